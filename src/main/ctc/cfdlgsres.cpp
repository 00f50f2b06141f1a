#include "main/ctc/cfdlgs.h"

#include "cfshared.h"

void cfdlgs_registerTemplates(HINSTANCE module)
{
    cfcreate_registerTemplate(module);
    cfunits_registerTemplates(module);
}

#include "main/status/statusres.h"

#include "statusdlgs.h"

void status_registerTemplates(HINSTANCE module)
{
    focushost_registerTemplate(module);
    skeldacmd_registerTemplate(module);
    opsprefs_registerTemplate(module);
}

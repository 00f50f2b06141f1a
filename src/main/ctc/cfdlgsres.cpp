/*
 * Registers the templates of the create, units and list dialogs together.
 */
#include "main/ctc/cfdlgs.h"

#include "cfshared.h"
#include "main/ctc/cflist.h"

void cfdlgs_registerTemplates(HINSTANCE module)
{
    cfcreate_registerTemplate(module);
    cfunits_registerTemplates(module);
    cflist_registerTemplate(module);
}

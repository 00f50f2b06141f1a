/*
 * Registers the templates of the OS configuration dialogs in one call, to be made before one is
 * opened by name.
 */
#include "main/opsys/opsysres.h"

#include "copyospages.h"
#include "opsysdlgs.h"

void opsys_registerTemplates(HINSTANCE module)
{
    moscfg_registerTemplate(module);
    opsysedit_registerTemplates(module);
    edtedit_registerTemplates(module);
    esotedit_registerTemplates(module);
    copyos_registerTemplates(module);
    osdevlst_registerTemplates(module);
}

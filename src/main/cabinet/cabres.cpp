/*
 * Registers the dialog templates of the cabinet and general box dialogs with one module, by
 * calling each dialog's own registration in turn.
 */
#include "cabmanip.h"
#include "main/cabinet/cabdlgs.h"
#include "main/cabinet/cabview.h"
#include "main/cabinet/paneldlgs.h"
#include "main/cabinet/ppattrs.h"

void cabdlgs_registerTemplates(HINSTANCE module)
{
    cabcreate_registerTemplates(module);
    gboxcreate_registerTemplate(module);
    cabedit_registerTemplate(module);
    ppattrs_registerTemplate(module);
    cabview_registerTemplate(module);
    paneldlgs_registerTemplates(module);
}

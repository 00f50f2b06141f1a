/*
 * Hands one module handle to the template registration functions of the device dialogs and lists,
 * so that a single call makes their dialog resources known.
 */
#include "main/dev/devres.h"

#include "devdlgs.h"
#include "main/dev/devlistdlg.h"

// Must run before one of these dialogs is opened by its id, as exceptdlg.cpp does with doModal.
void dev_registerTemplates(HINSTANCE module)
{
    fltrdlg_registerTemplate(module);
    colsdlg_registerTemplate(module);
    genlists_registerTemplates(module);
    gendevs_registerTemplate(module);
    genedit_registerTemplate(module);
    conslist_registerTemplate(module);
    consedit_registerTemplates(module);
    devproc_registerTemplate(module);
    devprocedit_registerTemplate(module);
    devlist_registerTemplates(module);
    devlist_registerListTemplates(module);
    devlistecl_registerTemplate(module);
    devosedit_registerTemplate(module);
    devoslist_registerTemplate(module);
    devosesot_registerTemplate(module);
    viewattrs_registerTemplate(module);
    exceptdlg_registerTemplate(module);
    schs_registerTemplates(module);
}

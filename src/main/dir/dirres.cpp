/*
 * Passes one module handle in turn to the registration functions of the switch dialogs, so that
 * their templates are known under that module before a dialog is opened from it.
 */
#include "main/dir/dirres.h"

#include "dirsmall.h"
#include "main/dir/matsets.h"
#include "main/dir/portmatrixdlg.h"

void dir_registerTemplates(HINSTANCE module)
{
    dircreate_registerTemplate(module);
    diredit_registerTemplate(module);
    dirports_registerTemplate(module);
    portattrs_registerTemplate(module);
    portcfgdlg_registerTemplate(module);
    savecfgas_registerTemplate(module);
    dcfglist_registerTemplate(module);
    portacts_registerTemplate(module);
    dirdlg_registerTemplate(module);
    dcfgedit_registerTemplates(module);
    pmxdlg_registerTemplate(module);
    matset_registerTemplates(module);
}

/*
 * Hands one module handle to the registration function of one dialog source after another, so that
 * the dialogs' templates are known to the platform under their names. The dialogs are later opened
 * by those names through doModal, so this has to run before the first of them opens. A new
 * template needs its registration reached from here.
 */
#include "main/ctrl/ctrlres.h"

#include "main/pcuphys.h"

#include "ctrlorder.h"
#include "ctrlsmall.h"
#include "cuprocattrs.h"
#include "cusmall.h"
#include "devdialog.h"
#include "strconn.h"
#include "strsmall.h"

void ctrl_registerTemplates(HINSTANCE module)
{
    cudialog_registerTemplates(module);
    cuchoose_registerTemplates(module);
    cuadd_registerTemplate(module);
    cuinternal_registerTemplate(module);
    cuprocdefs_registerTemplates(module);
    cuprocattrs_registerTemplates(module);
    unitadds_registerTemplate(module);
    cupending_registerTemplate(module);
    ctrledit_registerTemplate(module);
    ctrldlg_registerTemplate(module);
    ctrlorder_registerTemplates(module);
    pcuphys_registerTemplates(module);
    ctrlname_registerTemplate(module);
    devcreate_registerTemplates(module);
    devedit_registerTemplate(module);
    selectdevint_registerTemplate(module);
    reachcus_registerTemplate(module);
    strdialog_registerTemplate(module);
    stredit_registerTemplate(module);
    strints_registerTemplates(module);
    unitdlgs_registerTemplates(module);
    unitsdevs_registerTemplates(module);
}

/*
 * Registers the dialog templates of the host dialogs for one module by calling the registration
 * function of each dialog group in turn. It has to run before the first of these dialogs is
 * opened, because a dialog is created from its registered template.
 */
#include "main/host/hostres.h"

#include "main/host/nltrep.h"
#include "main/host/packageedit.h"
#include "main/host/packagelist.h"
#include "main/host/packagexmit.h"
#include "main/host/priming.h"
#include "main/host/procmach.h"
#include "main/host/reconcile.h"
#include "main/host/rusk.h"
#include "main/host/upkodetails.h"
#include "main/host/upkoexp.h"

void host_registerTemplates(HINSTANCE module)
{
    upkodetails_registerTemplate(module);
    nltrep_registerTemplates(module);
    nltoutput_registerTemplate(module);
    nltcomp_registerTemplates(module);
    procmach_registerTemplates(module);
    upkoexp_registerTemplates(module);
    rusk_registerTemplates(module);
    packagelist_registerTemplates(module);
    packageedit_registerTemplate(module);
    packagexmit_registerTemplates(module);
    reconcile_registerTemplates(module);
    priming_registerTemplates(module);
}

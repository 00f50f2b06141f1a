/*
 * Gathers the dialog template registration of the connect dialogs into one call, handing the same
 * module handle to each registration function.
 */
#include "main/connect/connectres.h"

#include "main/connect/cabledlg.h"
#include "main/connect/cablelist.h"
#include "main/connect/chgdla.h"
#include "main/connect/connectcmds.h"
#include "main/connect/convertr.h"
#include "main/connect/crossbar.h"
#include "main/connect/culist.h"
#include "main/connect/linkaddress.h"
#include "main/connect/portmove.h"
#include "main/connect/procconn.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/connect/tambolink.h"

// A dialog can be opened by its identifier only once its template is registered, so a new connect
// dialog needs its call here. The create, edit and replace converter templates all come in through
// convertr_registerTemplates.
void connect_registerTemplates(HINSTANCE module)
{
    cabledlg_registerTemplates(module);
    cablelist_registerTemplate(module);
    convertr_registerTemplates(module);
    crossbar_registerTemplates(module);
    linkaddr_registerTemplate(module);
    rchpids_registerTemplates(module);
    culist_registerTemplate(module);
    tambolink_registerTemplates(module);
    seltargets_registerTemplate(module);
    selmult_registerTemplate(module);
    dynswitch_registerTemplate(module);
    cablepos_registerTemplate(module);
    affectedcus_registerTemplate(module);
    chgdla_registerTemplates(module);
    portmove_registerTemplates(module);
}

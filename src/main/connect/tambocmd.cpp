/*
 * Opens the Edit Fiber Link dialog for the link that the selected connector or control unit
 * interface belongs to.
 */
#include "main/connect/tambocmd.h"

#include "di/cmint.h"
#include "di/conintf.h"
#include "di/panel.h"
#include "main/command.h"
#include "main/connect/tambolink.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/records.h"

int32_t tambocmd_editFiberLink(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && (selected->type == TYPE_CONNECTOR || selected->type == TYPE_CUINT));
    tagTAMBOLINK* link = nullptr;
    if (selected->type == TYPE_CUINT) {
        link = conintf_cuIntTamboLink(reinterpret_cast<tagCUINT*>(selected));
    } else {
        auto* connector = reinterpret_cast<tagCONNECTOR*>(selected);
        link = physObj_isPatchport(connector) ? patchport_getTamboLink(connector) : connector->cm.lpTamboLink;
    }
    // A selection may belong to no link. The dialog's entry function checks its record, so a null
    // link must stop here; the command returns 1 either way.
    if (link != nullptr)
        tambolink_runTamboLinkDialog(main_getHWndDisplay(), link);
    return 1;
}

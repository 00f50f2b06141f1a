/*
 * Carries out the commands for switches and their ports. Except for creation, each handler takes
 * the object from command_selection, asserts its type and passes it, or the socket or
 * configuration reached from it, to the dialog or function that does the work. Handlers return 1
 * whether or not the user went through with the action. Disconnecting is the one command that runs
 * its own unit of work here.
 */
#include "main/dir/dircmds.h"

#include "di/dirsoc.h"
#include "di/gen.h"
#include "main/command.h"
#include "main/delete.h"
#include "main/dir/dcfglist.h"
#include "main/dir/dircred.h"
#include "main/dir/dirdlg.h"
#include "main/dir/portmatrixdlg.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"

int32_t dircmd_createSwitch(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    // Null because the new switch is not needed here.
    dircred_runCreateDirector(main_getMainHwnd(), nullptr);
    return 1;
}

int32_t dircmd_editSwitch(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_DIR);
    dircred_runEditDirector(main_getHWndDisplay(), reinterpret_cast<tagDIR*>(selected));
    return 1;
}

int32_t dircmd_editPortAttributes(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && (selected->type == TYPE_DIRPORT || selected->type == TYPE_DIRLINK));
    dircred_runPortAttributes(main_getHWndDisplay(), dirPL_dirSoc(selected));
    return 1;
}

int32_t dircmd_listSwitchConfigs(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_DIR);
    // A switch without a host record has no configurations to list, so nothing opens.
    if (tagHSWITCH* hswitch = reinterpret_cast<tagDIR*>(selected)->lpHSwitch)
        main_listSwitchConfigs(main_getHWndDisplay(), hswitch);
    return 1;
}

int32_t dircmd_editPortMatrix(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    RECORD_CHECK(selected, TYPE_DIR);
    // The pop-up offers the command only for a switch that visualises one.
    tagHSWITCHCONFIG* config = reinterpret_cast<tagDIR*>(selected)->lpVisConfig;
    if (config != nullptr)
        main_editPortMatrix(main_getHWndDisplay(), config);
    return 1;
}

namespace {

// The socket of the switch port the pop-up menu was opened on.
tagDIRSOC* dircmd_selectedSocket()
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && (selected->type == TYPE_DIRPORT || selected->type == TYPE_DIRLINK));
    return dirPL_dirSoc(selected);
}

} // namespace

int32_t dircmd_disconnectPort(UINT /*id*/, int32_t* /*validate*/, int32_t* mayValidate)
{
    tagDIRSOC* socket = dircmd_selectedSocket();
    // Without a host port, or with fewer than two CHPIDs on it, the whole port object goes through
    // the ordinary deletion. With two or more, the user confirms and the port is disconnected in
    // one unit of work.
    if (socket->lpHPort == nullptr || dircred_countPortChpids(socket->lpHPort) < 2) {
        *mayValidate = 0;
        delete_deleteObject(socket->lpDirPL);
        return 1;
    }
    HWND display = main_getHWndDisplay();
    if (gen_confirmDisconnect(display, DIRDLG_DISCONNECT_WHAT) != 1)
        return 1;
    uow_start(__FILE_NAME__, __LINE__);
    if (dircred_disconnectPort(display, socket)) {
        // Marked only after success and before the unit ends; a failed disconnection is backed out
        // instead.
        uow_markForBuild();
        uow_end(DIRDLG_DISCONNECT_UNIT);
    } else {
        uow_backout();
    }
    return 1;
}

int32_t dircmd_editPortFiberLink(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    dircred_editPortFiberLink(main_getHWndDisplay(), dircmd_selectedSocket());
    return 1;
}

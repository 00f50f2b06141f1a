/*
 * Carries out the show and hide commands of the diagram's context menus. The handlers work on the
 * object that command_selection took when the command began and assert its type. They leave the
 * redrawing to the dispatcher, which they steer through the ShowHide and PositionDirty flags.
 * Returning 1 lets command_doMenuItem go on with its crop step and DAI check.
 */
#include "main/ctxcmds.h"

#include "di/connshow.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/subsystem.h"
#include "graf/graf.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"

namespace {

constexpr int32_t MODE_DOWN = 0;
constexpr int32_t MODE_UP = 1;

// The selection, which must be of the type.
tagHEADER* selectionOf(OBJTYPEID type)
{
    tagHEADER* selection = command_selection();
    // The null test comes first, so the type is read from a real object. Callers cast the result
    // to the struct of that type and rely on this match.
    LOCALASSERT(selection != nullptr && selection->type == type);
    return selection;
}

struct Target {
    tagHEADER* object;
    int32_t mode;
};

// The object a show or hide command works on, with its walking mode.
Target connectionTarget(UINT id)
{
    switch (id) {
    case IDM_POPUP_CHPID_SHOW_CONNECTION:
    case IDM_POPUP_CHPID_HIDE_CONNECTION:
        return {selectionOf(TYPE_PATH), MODE_DOWN};
    case IDM_POPUP_DIRPORT_SHOW_CONNECTION:
    case IDM_POPUP_DIRPORT_HIDE_CONNECTION: {
        tagHEADER* selection = command_selection();
        LOCALASSERT(selection != nullptr && (selection->type == TYPE_DIRPORT || selection->type == TYPE_DIRLINK));
        // Ports and links share these two commands, so the type decides the walk: up from a port,
        // down from a link.
        return {selection, selection->type == TYPE_DIRPORT ? MODE_UP : MODE_DOWN};
    }
    case IDM_POPUP_CUINT_SHOW_CONNECTION:
    case IDM_POPUP_CUINT_HIDE_CONNECTION:
        return {selectionOf(TYPE_CUINT), MODE_UP};
    case IDM_POPUP_CVTR_SHOW_CONNECTION:
    case IDM_POPUP_CVTR_HIDE_CONNECTION:
        return {selectionOf(TYPE_CONNECTOR), MODE_UP};
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// A crop that began on a connection follows whether it is shown.
void noteConnectionShown(UINT id, bool shown)
{
    const bool tracked = id == IDM_POPUP_CHPID_HIDE_CONNECTION || id == IDM_POPUP_DIRPORT_SHOW_CONNECTION ||
                         id == IDM_POPUP_DIRPORT_HIDE_CONNECTION;
    // command_doMenuItem reads connectionShown after the handler and runs crop2 only while it is
    // set, so hiding the connection turns that step off.
    CommandCrop& crop = command_crop();
    if (tracked && crop.cropFromConnection)
        crop.connectionShown = shown ? 1 : 0;
}

void showOrHide(UINT id, bool show)
{
    const Target target = connectionTarget(id);
    // Without this flag command_doMenuItem would skip its crop step and the click on the origin.
    setShowHide(1);
    if (show)
        connection_show(target.object, target.mode);
    else
        connection_hide(target.object, target.mode);
    noteConnectionShown(id, show);
}

// Leaves the controller's subsystem out of the diagram view.
void excludeController(tagCONTROLLER* controller)
{
    if (controller->lpSubsystem == nullptr)
        return;
    // Both flags are written, so a subsystem included by hand before is not left marked both ways.
    pcu_setbIncl(controller->lpSubsystem, 0);
    pcu_setbExcl(controller->lpSubsystem, 1);
}

void deselectForBuild(tagHEADER* object)
{
    // A hidden object must not stay selected; the dirty position then makes main_command rebuild
    // the diagram.
    gen_deselectObject(object);
    setPositionDirty(1);
}

} // namespace

int32_t ctxcmd_showConnection(UINT id, int32_t*, int32_t*)
{
    showOrHide(id, true);
    return 1;
}

int32_t ctxcmd_hideConnection(UINT id, int32_t*, int32_t*)
{
    showOrHide(id, false);
    return 1;
}

int32_t ctxcmd_hideObject(UINT id, int32_t*, int32_t*)
{
    switch (id) {
    case IDM_POPUP_PROC_HIDE: {
        auto* machine = reinterpret_cast<tagMACHINE*>(selectionOf(TYPE_MACHINE));
        machine->lVisible = 0;
        setShowHide(1);
        connection_hide(machine, MODE_DOWN);
        deselectForBuild(&machine->hdr);
        break;
    }
    case IDM_POPUP_PART_HIDE: {
        auto* lpar = reinterpret_cast<tagLPAR*>(selectionOf(TYPE_LPAR));
        // A partition needs just its own flag and a rebuild: no connections are walked and
        // ShowHide is left as it was.
        lpar->lVisible = 0;
        deselectForBuild(&lpar->hdr);
        break;
    }
    case IDM_POPUP_PCU_HIDE: {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(selectionOf(TYPE_CONTROLLER));
        setShowHide(1);
        connection_hide(controller, MODE_UP);
        excludeController(controller);
        deselectForBuild(&controller->hdr);
        break;
    }
    case IDM_POPUP_DIRLINK_HIDE: {
        // The way leads from the link to its socket, on to the director and from there to the
        // internal controller, which is what gets hidden.
        tagDIRSOC* socket = dirPL_dirSoc(selectionOf(TYPE_DIRLINK));
        LOCALASSERT(socket != nullptr && socket->lpDir != nullptr);
        // The menu offers Hide on a director without an internal
        // controller too: nothing to hide then.
        if (tagCONTROLLER* controller = dir_findInternalController(socket->lpDir)) {
            excludeController(controller);
            deselectForBuild(&controller->hdr);
        }
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return 1;
}

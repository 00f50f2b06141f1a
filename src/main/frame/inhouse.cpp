/*
 * Carries out the in-house menu's commands, which are either option switches or one-off actions. A
 * switch flips a stored option, brings the menu's check marks and greying into line and returns
 * with validation ruled out. An action breaks out of the switch statement instead, to the end
 * where validation is allowed again.
 */
#include "main/inhouse.h"

#include <plat/kernel.h>
#include <plat/menu.h>
#include <plat/msgbox.h>

#include "di/diupgrade.h"
#include "graf/diagram.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/comp.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/thorntree.h"
#include "objs/undocheck.h"

namespace {

void checkItem(UINT id, int32_t on)
{
    if (HMENU menu = objs_getThorntreeMenu())
        CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void enableItem(UINT id, int32_t on)
{
    if (HMENU menu = objs_getThorntreeMenu())
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// A switch that only debug checks make available.
void flipDebugSwitch(UINT id, int32_t (*get)(), int32_t (*set)(int32_t))
{
    if (!getDebug())
        return;
    // The mark shows what the setter returned, not the value asked for.
    checkItem(id, set(!get()));
}

void flipDebugging()
{
    const int32_t on = setDebug(!getDebug());
    checkItem(IDM_THRN_DEBUGGING, on);
    // These are the items flipDebugSwitch serves, which ignores them while debugging is off.
    for (UINT id : {IDM_THRN_AUTO_VALIDATE, IDM_THRN_UNDO_DOUBLE_CHECKING, IDM_THRN_UNDO_CHECKING})
        enableItem(id, on);
}

void flipMultiCus()
{
    if (getMultiCus()) {
        setMultiCus(0);
    } else {
        // Only switching on changes the model, so only that branch needs a unit of work; the
        // option is already set when the upgrade runs.
        uow_start(__FILE_NAME__, __LINE__);
        setMultiCus(1);
        diUpgradeDefCUADDs();
        uow_end("upgrading default CUADDs");
    }
    checkItem(IDM_THRN_MULTI_CUS, getMultiCus());
    enableItem(IDM_THRN_CREATE_SUBSYSTEM, getMultiCus());
}

} // namespace

int32_t main_thorntree_menuCommand(HWND window, UINT id, int32_t* validate, int32_t* mayValidate)
{
    LOCALASSERT(getInHouse());
    // Switching an option never triggers a validation; the actions below
    // allow it again.
    *mayValidate = 0;
    switch (id) {
    case IDM_THRN_AUTO_VALIDATE:
        flipDebugSwitch(id, &getAutoValidate, &setAutoValidate);
        return 1;
    case IDM_THRN_UNDO_DOUBLE_CHECKING:
        flipDebugSwitch(id, &getAutoUndoDoubleCheck, &setAutoUndoDoubleCheck);
        return 1;
    case IDM_THRN_UNDO_CHECKING:
        flipDebugSwitch(id, &getAutoUndoCheck, &setAutoUndoCheck);
        return 1;
    case IDM_THRN_DEBUGGING:
        flipDebugging();
        return 1;
    case IDM_THRN_MULTI_CUS:
        flipMultiCus();
        return 1;
    case IDM_THRN_VALIDATE:
        *validate = 1;
        // Returning here would leave *mayValidate at 0 alongside the validation just requested.
        break;
    case IDM_THRN_TAKE_NOTE:
        comp_freeNote();
        // A pending position change is built into the diagram first, so the note is taken after
        // it.
        if (getPositionDirty())
            diagram_build();
        comp_takeNote();
        break;
    case IDM_THRN_CHECK_NOTE:
        comp_checkNote();
        break;
    case IDM_THRN_USER_TEST:
        // Without a debugger, an unhandled breakpoint ends the program before the box appears.
        DebugBreak();
        MessageBox(window, "Test complete.", main_getCaption(), MB_OK | MB_ICONWARNING);
        break;
    default:
        // *mayValidate stays 0 for commands handed on here.
        return objs_thorntree_menuCommand(window, id);
    }
    *mayValidate = 1;
    return 1;
}

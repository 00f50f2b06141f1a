// GROUP_CONTROLLERS: controllers moved into or out of a controller's
// subsystem within the limits of its type. The whole dialog is one unit of
// work: every move is made at once inside it, OK ends it as one undoable
// change and Cancel backs all of them out.
#include <cstdint>
#include <cstdio>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlstruct.h"
#include "di/ctrlchange.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/pcuquery.h"
#include "di/subsystem.h"
#include "di/unbinders.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/pcuphys.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_phys.h"
#include "objs/vla.h"

namespace groupctl {
namespace {

// A communicator group takes at most this many controllers.
constexpr int32_t COMMUNICATOR_GROUP_AT_MOST = 4;

// The one open dialog's controller and the subsystem it had at the start
// of the grouping, whether the grouping's unit is open and whether a move
// was made in it.
struct GroupState {
    // Set once when the dialog opens and left alone by moves, so a restart can look up the
    // subsystem from it again.
    tagCONTROLLER* controller = nullptr;
    // The subsystem that every move works on. It is not read again after a move, so it stays the
    // same even when the controller above has been taken out of it.
    tagSUBSYSTEM* subsystem = nullptr;
    bool unitOpen = false;
    // Tells finish whether OK has anything to commit; each new start clears it.
    bool changed = false;
};
GroupState g_group;

// Null until the dialog's first unit has opened. The moves use the result without a test, so they
// must be reached only while unitOpen is set.
tagSUBSYSTEM* subsystem()
{
    return g_group.subsystem;
}

tagCONTROLLER* controllerAt(const tagVLA* list, int32_t i)
{
    return reinterpret_cast<tagCONTROLLER*>(vla_get(list, i));
}

void enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void refuse(HWND dialog, const char* text)
{
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text, di_caption(), MB_OK | MB_ICONERROR);
}

// The record's address goes in as item data, which selectedIn reads back. The line to select is
// found by address, not by name, and through the index the list box returned for it.
void addLine(HWND dialog, int id, tagCONTROLLER* controller, const tagCONTROLLER* selected)
{
    const LRESULT index =
        gen_addListboxItemWithData(dialog, id, controller->szName, reinterpret_cast<LPARAM>(controller));
    if (controller == selected)
        SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// The controllers that stand alone in another subsystem of the same type.
void fillIndependent(HWND dialog, const tagCONTROLLER* selected)
{
    SendDlgItemMessage(dialog, PCUPHYS_IDC_GC_INDEPENDENT, LB_RESETCONTENT, 0, 0);
    const tagSUBSYSTEM* own = subsystem();
    OclTemplate<tagCONTROLLER> all(64);
    pcu_controllerAllSet(all.getOclRef());
    for (tagCONTROLLER* each : all.toVector()) {
        const tagSUBSYSTEM* other = each->lpSubsystem;
        // The dialog's own subsystem is left out even when it has a single member: with only
        // controller A in it, A would otherwise show in both lists. Controllers of larger
        // subsystems are left out too.
        if (other != nullptr && other != own && other->lpSubsysType == own->lpSubsysType &&
            vla_size(other->vlaControllers) == 1)
            addLine(dialog, PCUPHYS_IDC_GC_INDEPENDENT, each, selected);
    }
    // Without a selection there is nothing to add. After a removal the moved controller is passed
    // in, so it can be put straight back.
    enable(dialog, PCUPHYS_IDC_GC_ADD, selected != nullptr);
}

void fillSubsystem(HWND dialog, const tagCONTROLLER* selected)
{
    SendDlgItemMessage(dialog, PCUPHYS_IDC_GC_MEMBERS, LB_RESETCONTENT, 0, 0);
    // Read from the model at each fill, so the lines follow the order that reorderAndRelabel left.
    const tagVLA* members = subsystem()->vlaControllers;
    for (int32_t i = 0; i < vla_size(members); ++i)
        addLine(dialog, PCUPHYS_IDC_GC_MEMBERS, controllerAt(members, i), selected);
    enable(dialog, PCUPHYS_IDC_GC_REMOVE, selected != nullptr);
}

// A new unit of work and the lists from the model as it stands; without a
// unit the dialog stays without lists.
void pcuphys2_startGrouping(HWND dialog)
{
    // Runs when the dialog opens and again when finish could not end the unit. If no unit opens,
    // this flag keeps the buttons and double clicks from changing the model outside one.
    g_group.unitOpen = uow_start(__FILE_NAME__, __LINE__) != 0;
    if (!g_group.unitOpen)
        return;
    g_group.changed = false;
    // Taken from the controller at each start, so a restart does not go on with the pointer from
    // the unit that was backed out.
    g_group.subsystem = g_group.controller->lpSubsystem;
    SetDlgItemText(dialog, PCUPHYS_IDC_GC_CONTROLLER, g_group.controller->szName);
    SetDlgItemText(dialog, PCUPHYS_IDC_GC_TYPE, subsystem()->lpSubsysType->szName);
    fillIndependent(dialog, nullptr);
    fillSubsystem(dialog, g_group.controller);
    SetFocus(GetDlgItem(dialog, PCUPHYS_IDC_GC_MEMBERS));
}

// Null when no line is selected, which add and remove take as nothing to do.
tagCONTROLLER* selectedIn(HWND dialog, int id)
{
    LPARAM data = 0;
    if (gen_listboxGetCurSelData(dialog, id, &data) == 0)
        return nullptr;
    return reinterpret_cast<tagCONTROLLER*>(data);
}

// A communicator group's controllers in their order, and every label of
// the subsystem from its type.
void reorderAndRelabel(tagSUBSYSTEM* changed)
{
    // Sorting comes first, so that the relabelling runs over the final order.
    if (changed->lpSubsysType->lComGroup != 0)
        subsystem_sortControllers(changed);
    pcu_subsystemRelabel(changed, changed->lpSubsysType);
}

// Both limits are tested before anything changes, so a refusal leaves the model and the lists as
// they were.
void add(HWND dialog)
{
    tagCONTROLLER* moved = selectedIn(dialog, PCUPHYS_IDC_GC_INDEPENDENT);
    if (moved == nullptr)
        return;
    tagSUBSYSTEM* own = subsystem();
    const tagSUBSYSTYPE* type = own->lpSubsysType;
    const int32_t members = vla_size(own->vlaControllers);
    // The count is taken before the move, hence >=: with a limit of 2, one member lets the move go
    // ahead and two refuse it, with 2 in the message.
    if (members >= type->lCtrlCount) {
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(MSGID_CONTROLLER_CANNOT_BE_ADDED_TO_3423),
                      static_cast<int>(type->lCtrlCount));
        refuse(dialog, text);
        return;
    }
    // A second limit on top of the type's own. A communicator type that allows 8 passes the test
    // above with 4 members and is refused here; with 3 members the move makes the fourth.
    if (type->lComGroup != 0 && members >= COMMUNICATOR_GROUP_AT_MOST) {
        refuse(dialog, RingString(MSGID_CONTROLLER_CANNOT_BE_ADDED_TO));
        return;
    }
    g_group.changed = true;
    controller_moveToSubsystem(moved, own);
    reorderAndRelabel(own);
    // Both lists are rebuilt, since the move takes a line from one and may reorder the other. The
    // moved controller ends up selected on the right, ready to be removed again.
    fillIndependent(dialog, nullptr);
    fillSubsystem(dialog, moved);
}

void remove(HWND dialog)
{
    tagCONTROLLER* moved = selectedIn(dialog, PCUPHYS_IDC_GC_MEMBERS);
    if (moved == nullptr)
        return;
    tagSUBSYSTEM* own = subsystem();
    // The subsystem must keep one member. A sole controller already stands alone, so removing it
    // would separate nothing.
    if (vla_size(own->vlaControllers) == 1) {
        refuse(dialog, RingString(MSGID_LAST_CONTROLLER_CANNOT_BE_REMOVED));
        return;
    }
    g_group.changed = true;
    // The dialog's own controller may go too; the lists stay those of the
    // subsystem the grouping started on.
    tagSUBSYSTEM* alone = controller_moveToSubsystem(moved, nullptr);
    // Both sides of the move need this: the old subsystem lost a member, and the controller now
    // belongs to the one the move returned.
    reorderAndRelabel(own);
    reorderAndRelabel(alone);
    fillIndependent(dialog, moved);
    fillSubsystem(dialog, nullptr);
}

// Ends the dialog with 1 only when changes were committed; without a unit, or without a move, the
// result is 0.
void finish(HWND dialog)
{
    if (!g_group.unitOpen) {
        EndDialog(dialog, 0);
        return;
    }
    // With no move made, the unit is backed out instead of ended, so OK alone commits nothing
    // under the undo text.
    if (!g_group.changed) {
        uow_backout();
        EndDialog(dialog, 0);
        return;
    }
    uow_markForBuild();
    // Cleared before the end is tried, because the unit is over whether that succeeds or not. If
    // the restart below cannot open a new one, OK and Cancel then just close the dialog.
    g_group.unitOpen = false;
    if (uow_end(RingString(MSGID_CHANGES_TO_CONTROLLER_GROUPING))) {
        EndDialog(dialog, 1);
        return;
    }
    // The unit was backed out: start again from the model as it is now.
    pcuphys2_startGrouping(dialog);
}

void cancel(HWND dialog)
{
    // The test matters after a failed restart, when the dialog is still up but there is no unit to
    // back out.
    if (g_group.unitOpen)
        uow_backout();
    g_group.unitOpen = false;
    EndDialog(dialog, 0);
}

// A line selected in one list: its arrow only.
void selected(HWND dialog, bool independent)
{
    // An index of -1 clears the other list, so at most one list has a selection. LB_SETCURSEL
    // sends no LBN_SELCHANGE, so this does not call itself again.
    SendDlgItemMessage(dialog, independent ? PCUPHYS_IDC_GC_MEMBERS : PCUPHYS_IDC_GC_INDEPENDENT, LB_SETCURSEL,
                       static_cast<WPARAM>(-1), 0);
    enable(dialog, PCUPHYS_IDC_GC_ADD, independent);
    enable(dialog, PCUPHYS_IDC_GC_REMOVE, !independent);
}

bool onCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case PCUPHYS_IDC_GC_INDEPENDENT:
    case PCUPHYS_IDC_GC_MEMBERS:
        // The first click of a double click has already selected the line, so the move finds its
        // controller. Other notifications count as handled and do nothing.
        if (code == LBN_SELCHANGE)
            selected(dialog, id == PCUPHYS_IDC_GC_INDEPENDENT);
        else if (code == LBN_DBLCLK && g_group.unitOpen)
            id == PCUPHYS_IDC_GC_INDEPENDENT ? add(dialog) : remove(dialog);
        return true;
    case PCUPHYS_IDC_GC_ADD:
        if (g_group.unitOpen)
            add(dialog);
        return true;
    case PCUPHYS_IDC_GC_REMOVE:
        if (g_group.unitOpen)
            remove(dialog);
        return true;
    case IDOK:
        finish(dialog);
        return true;
    case IDCANCEL:
        cancel(dialog);
        return true;
    case IDC_DIALOG_HELP:
        main_showHelp(HH_HELP_CONTEXT, PCUPHYS_GROUP_HELP);
        return true;
    default:
        return false;
    }
}

PlatDialog groupTemplate()
{
    // LBS_NOTIFY is what makes the lists send their selection and double-click messages. LBS_SORT
    // is absent, so members show in subsystem order, not by name.
    constexpr DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // SS_NOPREFIX shows an ampersand in a controller or type name as it is, not as an underline.
    return dlgtemplate_standard(PCUPHYS_GROUP_CONTROLLERS_DIALOG, "Group Controllers", 270, 160,
                                {
                                    DlgLText("Controller:", -1, 6, 6, 50, 8),
                                    DlgLText("", PCUPHYS_IDC_GC_CONTROLLER, 60, 6, 150, 8, SS_NOPREFIX),
                                    DlgLText("Type:", -1, 6, 18, 50, 8),
                                    DlgLText("", PCUPHYS_IDC_GC_TYPE, 60, 18, 200, 8, SS_NOPREFIX),
                                    DlgLText("&Independent Controllers:", -1, 6, 34, 100, 8),
                                    DlgListBox(PCUPHYS_IDC_GC_INDEPENDENT, 6, 44, 100, 90, list),
                                    DlgPushButton(">>", PCUPHYS_IDC_GC_ADD, 114, 64, 34, 14, WS_TABSTOP),
                                    DlgPushButton("<<", PCUPHYS_IDC_GC_REMOVE, 114, 84, 34, 14, WS_TABSTOP),
                                    DlgLText("Controllers in &Subsystem:", -1, 156, 34, 108, 8),
                                    DlgListBox(PCUPHYS_IDC_GC_MEMBERS, 156, 44, 108, 90, list),
                                },
                                DlgButtonRow{6, 140, 56, true});
}

} // namespace
} // namespace groupctl

INT_PTR pcuphys2_groupControllersProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (dlg_mayOpenForUpdate(dialog) == 0) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        // Registers only when no other dialog is current; WM_DESTROY clears the entry only if it
        // is this dialog's, so another dialog's entry survives.
        if (dlg_getCurrentDialog() == nullptr)
            dlg_setCurrentDialog(dialog);
        // The caller passes the controller in lParam. The whole state is replaced, so nothing is
        // left over from an earlier opening, and this must come before the start, which reads the
        // controller.
        groupctl::g_group = groupctl::GroupState{reinterpret_cast<tagCONTROLLER*>(lParam), nullptr, false, false};
        groupctl::pcuphys2_startGrouping(dialog);
        // FALSE because the start sets the focus itself; TRUE would let the system move it to the
        // default control.
        return FALSE;
    case WM_COMMAND:
        return groupctl::onCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
        if (dlg_getCurrentDialog() == dialog)
            dlg_clearCurrentDialog();
        return FALSE;
    default:
        return FALSE;
    }
}

void ctrlstruct_registerGroupTemplate(HINSTANCE module)
{
    plat_registerDialog(module, groupctl::groupTemplate());
}

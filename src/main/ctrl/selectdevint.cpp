// SELECT_DEVICE_INTERFACE: the controllers, those leading to the string's
// defined control units first, each opening onto its device interfaces;
// the device interface chosen is the target of a Standard, Custom or
// Physical Only connect of the string interface.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "hi/rhcallpath.h"
#include "main/dlgtemplate.h"
#include "main/listbox.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
#include "objs/utilwin.h"
#include "objs/vla.h"
#include "strconn.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;

// Returns its own copy, so the result can be used in a call's argument while the local buffer is
// already gone.
std::string nameOf(const void* object)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, name, sizeof name);
    return name;
}

bool reachesControlUnits(const tagDEVINT* devInt)
{
    OclTemplate<tagHCU> cus(16);
    return devInt_HCuComSet(devInt, cus.getOclRef()) > 0;
}

// toggle and selectStart both take the device interfaces from here, so they see them in the same
// order.
std::vector<tagDEVINT*> devIntsOf(const tagCONTROLLER* controller)
{
    OclTemplate<tagDEVINT> devInts(16);
    controller_devIntSet(controller, devInts.getOclRef());
    return devInts.toVector();
}

// The controllers a string can be cabled to: those leading to the defined
// control units first, each part in name order.
std::vector<tagCONTROLLER*> targetControllers()
{
    OclTemplate<tagCONTROLLER> all(64);
    pcu_controllerAllSet(all.getOclRef());
    std::vector<tagCONTROLLER*> out;
    // Controllers of these four kinds are never offered as targets. A device interface on one of
    // them therefore has no row, a case selectStart has to allow for.
    for (tagCONTROLLER* c : all.toVector())
        if (!controller_isInternalDirectorCU(c) && !controller_isLinkage(c) && !controller_isCFContainer(c) &&
            !controller_isSCTCContainer(c))
            out.push_back(c);
    // The order of the two steps matters: sorting by name comes first, and the partition, being
    // stable, then keeps that order within each part. With A, B, C and D of which B and D lead to
    // the control units, the result is B, D, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const tagCONTROLLER* a, const tagCONTROLLER* b) { return lstrcmpA(a->szName, b->szName) < 0; });
    std::stable_partition(out.begin(), out.end(), [](const tagCONTROLLER* c) { return devcre4_leadsToHostCU(c); });
    return out;
}

// The list box is a two-level tree held flat: controller rows, and below an open one the rows of
// its device interfaces, each row with its record as item data. expanded_ remembers which
// controllers are open. Buttons and double-click all end in connect, which opens or closes a
// controller row and connects to a device interface row; the dialog closes only once a connect has
// succeeded.
class SelectDeviceInterfaceDialog : public WinDialog {
public:
    SelectDeviceInterfaceDialog(tagHOSINT* hosInt, tagCONTROLLER* controller)
        : WinDialog(DEVCRE4_SELECT_DEVICE_INTERFACE_HELP, 1), hosInt_(hosInt), controller_(controller)
    {
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        // The interface is checked before its lpHos is followed. The controller is optional, so it
        // is checked only when given.
        RECORD_CHECK(hosInt_, TYPE_HOSINT);
        RECORD_CHECK(hosInt_->lpHos, TYPE_HOS);
        if (controller_ != nullptr)
            RECORD_CHECK(controller_, TYPE_CONTROLLER);
        SetDlgItemText(hwnd, DEVCRE4_IDC_TEXT,
                       RingStringFilled(MSGID_CHOOSE_CONNECTION_TARGET_FOR, nameOf(hosInt_).c_str()).c_str());
        SetWindowText(
            hwnd,
            RingStringFilled(MSGID_SELECT_CONTROLLER_DEVICE_INTERFACE_FOR, nameOf(hosInt_->lpHos).c_str()).c_str());
        {
            ScopedCursor wait(WAIT_CURSOR);
            setRedraw(false);
            // The list is not sorted by the control, so the order of targetControllers is kept by
            // giving each row its number. All controllers start closed.
            int row = 0;
            for (tagCONTROLLER* c : targetControllers())
                insertRow(row++, c);
            setRedraw(true);
        }
        // Selecting by message sends no LBN_SELCHANGE, so the buttons have to be updated by hand,
        // after the selection is made.
        selectStart();
        updateButtons();
        SetFocus(GetDlgItem(hwnd, DEVCRE4_IDC_TARGETS));
        return FALSE;
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM && wParam == DEVCRE4_IDC_TARGETS) {
            strconn_drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return 1;
        }
        return WinDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id == DEVCRE4_IDC_TARGETS && code == LBN_SELCHANGE) {
            updateButtons();
            return 1;
        }
        // A double-click counts as Standard even while that button is disabled, which is why
        // connect checks the target again. On a controller row it opens or closes the row.
        if (id == DEVCRE4_IDC_TARGETS && code == LBN_DBLCLK)
            id = DEVCRE4_IDC_STANDARD;
        if (id == DEVCRE4_IDC_STANDARD || id == DEVCRE4_IDC_CUSTOM || id == DEVCRE4_IDC_PHYSICAL) {
            connect(id);
            return 1;
        }
        return 0;
    }
    // The template has no OK: Enter connects nothing.
    LRESULT onOK() override { return 0; }

private:
    HWND listWindow() const { return GetDlgItem(hwnd, DEVCRE4_IDC_TARGETS); }
    void setRedraw(bool on) const { SendMessage(listWindow(), WM_SETREDRAW, on ? TRUE : FALSE, 0); }
    int rowCount() { return static_cast<int>(SendMessage(listWindow(), LB_GETCOUNT, 0, 0)); }
    // The row must exist: for any other number LB_GETITEMDATA answers with an error value that
    // would come back as a pointer.
    void* objectAt(int row)
    {
        return reinterpret_cast<void*>(SendMessage(listWindow(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    }
    // Works for both kinds of row because the records start with a tagHEADER, whose type tells
    // them apart.
    static bool isController(const void* object)
    {
        return static_cast<const tagHEADER*>(object)->type == TYPE_CONTROLLER;
    }
    // Compares pointers, not text, so equal names do not matter. -1 is also the answer for a
    // device interface whose controller is closed.
    int rowOf(const void* object)
    {
        for (int row = 0; row < rowCount(); ++row)
            if (objectAt(row) == object)
                return row;
        return -1;
    }
    // A controller's row with its expander as it stands, a device
    // interface's a level below without one.
    void insertRow(int row, void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        // The expander is taken from expanded_, so the set has to be brought up to date before a
        // controller's row is inserted.
        if (isController(object))
            listbox_buildListBoxString(text, sizeof text, object, 0, true,
                                       expanded_.count(static_cast<tagCONTROLLER*>(object)) != 0);
        else
            listbox_buildListBoxString(text, sizeof text, object, 1, false, false);
        SendMessage(listWindow(), LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        SendMessage(listWindow(), LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(object));
    }
    // Opens a closed controller row onto its device interfaces, closes an
    // open one; the row stays selected.
    void toggle(int row)
    {
        auto* controller = static_cast<tagCONTROLLER*>(objectAt(row));
        // Read from the set and not from the rows below: an open controller without device
        // interfaces looks just like a closed one there.
        const bool open = expanded_.count(controller) == 0;
        setRedraw(false);
        if (open) {
            expanded_.insert(controller);
            // With the controller in row 2 and three device interfaces, they go into rows 3, 4 and
            // 5, and the controllers below move down by three.
            int at = row + 1;
            for (tagDEVINT* devInt : devIntsOf(controller))
                insertRow(at++, devInt);
        } else {
            expanded_.erase(controller);
            // The row deleted is always the one right below, as the rest move up. The loop ends at
            // the next controller or, for the last controller, at the end of the list.
            while (row + 1 < rowCount() && !isController(objectAt(row + 1)))
                SendMessage(listWindow(), LB_DELETESTRING, static_cast<WPARAM>(row + 1), 0);
        }
        // The expander is part of the row's text, so the row is replaced to change it. Only rows
        // below it have come or gone, so its number still holds; the deletion drops the selection,
        // which is set again at the end.
        SendMessage(listWindow(), LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        insertRow(row, controller);
        setRedraw(true);
        SendMessage(listWindow(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    // The interface's device interface, else of the given controller the
    // one with the fewest string interfaces; its controller opened.
    void selectStart()
    {
        // An interface already connected starts on its present target, and the controller given is
        // then not looked at.
        tagDEVINT* target = hosInt_->lpDevInt;
        if (target == nullptr && controller_ != nullptr) {
            int32_t fewest = 0;
            for (tagDEVINT* devInt : devIntsOf(controller_)) {
                const int32_t attached = vla_size(devInt->vlaHosInts);
                // The strict comparison keeps the first of equals: with 3, 1 and 1 string
                // interfaces the second device interface is taken. A controller without any leaves
                // target null and nothing selected.
                if (target == nullptr || attached < fewest) {
                    target = devInt;
                    fewest = attached;
                }
            }
        }
        if (target == nullptr)
            return;
        if (rowOf(target) < 0) {
            tagCONTROLLER* owner = devInt_getController(target);
            const int row = rowOf(owner);
            // The owner can be missing from the list, as targetControllers leaves some kinds out;
            // the dialog then starts without a selection.
            if (row < 0)
                return;
            // toggle would close an open controller. As the target has no row though its owner has
            // one, the owner must be closed here.
            LOCALASSERT(expanded_.count(owner) == 0);
            toggle(row);
        }
        // Looked up again, since opening the controller has just given the target its row.
        SendMessage(listWindow(), LB_SETCURSEL, static_cast<WPARAM>(rowOf(target)), 0);
    }
    void updateButtons()
    {
        const int row = static_cast<int>(SendMessage(listWindow(), LB_GETCURSEL, 0, 0));
        const void* object = row >= 0 ? objectAt(row) : nullptr;
        const bool devInt = object != nullptr && !isController(object);
        // Standard and Custom need a device interface that reaches control units, Physical Only
        // just a device interface. With a controller or nothing selected all three are disabled.
        const bool reaching = devInt && reachesControlUnits(static_cast<const tagDEVINT*>(object));
        EnableWindow(GetDlgItem(hwnd, DEVCRE4_IDC_STANDARD), reaching ? TRUE : FALSE);
        EnableWindow(GetDlgItem(hwnd, DEVCRE4_IDC_CUSTOM), reaching ? TRUE : FALSE);
        EnableWindow(GetDlgItem(hwnd, DEVCRE4_IDC_PHYSICAL), devInt ? TRUE : FALSE);
    }
    void connect(int button)
    {
        // Cleared first, so that a try ending at a missing selection or at a controller row leaves
        // no pair from an earlier try behind.
        devcre4_resetPendingConnection();
        const int row = static_cast<int>(SendMessage(listWindow(), LB_GETCURSEL, 0, 0));
        if (row < 0) {
            int pressed = 0;
            gen_messageBox(&pressed, hwnd, RingString(MSGID_NO_CONNECTION_TARGET_IS_SELECTED), di_caption(),
                           MB_OK | MB_ICONWARNING);
            return;
        }
        // On a controller row the button pressed makes no difference: the row is opened or closed,
        // and the dialog goes on.
        if (isController(objectAt(row))) {
            toggle(row);
            updateButtons();
            return;
        }
        auto* devInt = static_cast<tagDEVINT*>(objectAt(row));
        // Set ahead of the two checks below, so the pair is already in place when one of them
        // refuses the target with a message.
        devcre4_setPendingConnection(hosInt_, devInt);
        if (devInt_onInternalDirController(devInt)) {
            gen_messageError(RingString(MSGID_YOU_MAY_NOT_CONNECT_DEVICE));
            return;
        }
        // A physical connect involves no control units, so only the other two need them reachable.
        if (button != DEVCRE4_IDC_PHYSICAL && !reachesControlUnits(devInt)) {
            gen_messageError(RingString(MSGID_STANDARD_OR_CUSTOM_CONNECT_IS));
            return;
        }
        bool done = false;
        if (button == DEVCRE4_IDC_STANDARD) {
            const std::string text = RingStringFilled(MSGID_CONNECT_OF_3513, nameOf(hosInt_).c_str());
            // Every message of the host is shown, a prompt's first only.
            const RHMessageSwitches shown(1, 0, 1);
            // shown is not passed on, but has to be a named object: it then lives until the
            // connect has returned, where a temporary would be gone before the call.
            done = devcre4_connectStringStandard(hosInt_, devInt, text.c_str(), hwnd) != 0;
        } else if (button == DEVCRE4_IDC_CUSTOM) {
            done = devcre4_connectStringCustom(hosInt_, devInt, hwnd) != 0;
        } else {
            done = connectPhysically(devInt);
        }
        // After a refused, cancelled or failed connect the dialog stays open for another choice.
        if (done)
            EndDialog(hwnd, IDOK);
    }
    bool connectPhysically(tagDEVINT* devInt)
    {
        // Already connected there: this counts as done without opening a unit of work.
        if (hosInt_->lpDevInt == devInt)
            return true;
        // Once the unit has started there is no way out before uow_end, whose result decides
        // whether the connect counts as done.
        if (!uow_start(__FILE_NAME__, __LINE__))
            return false;
        hosInt_physConnect(hosInt_, devInt);
        uow_markForBuild();
        return uow_end(RingStringFilled(MSGID_PHYSICAL_CONNECT_OF, nameOf(hosInt_).c_str()).c_str()) != 0;
    }

    tagHOSINT* hosInt_;
    tagCONTROLLER* controller_;
    // Must agree with the rows: a controller is in here exactly while its device interfaces are
    // listed below it. toggle alone changes it.
    std::set<tagCONTROLLER*> expanded_;
};

PlatDialog selectTemplate()
{
    // There is no OK button, in keeping with onOK. The list leaves out LBS_SORT, as sorted rows
    // would tear device interfaces from their controllers. Title and heading are set in
    // onInitDialog.
    return PlatDialog{
        DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG,
        0,
        "Select Controller Device Interface for 6639 String DE0-DFF",
        DLGTEMPLATE_STYLE,
        0,
        0,
        280,
        184,
        {
            DlgLText("", DEVCRE4_IDC_TEXT, 7, 7, 266, 8),
            DlgListBox(DEVCRE4_IDC_TARGETS, 7, 19, 266, 124,
                       LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgGroupBox("Connect", -1, 7, 147, 202, 30),
            DlgPushButton("&Standard", DEVCRE4_IDC_STANDARD, 14, 158, 56, 14, WS_TABSTOP),
            DlgPushButton("&Custom...", DEVCRE4_IDC_CUSTOM, 76, 158, 56, 14, WS_TABSTOP),
            DlgPushButton("&Physical Only", DEVCRE4_IDC_PHYSICAL, 138, 158, 64, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 223, 150, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 223, 166, 50, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void selectdevint_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, selectTemplate());
}

// hosInt and the string it belongs to are required; controller may be null and serves only to
// choose the row selected at the start.
int32_t devcre4_runSelectDeviceInterface(HWND owner, tagHOSINT* hosInt, tagCONTROLLER* controller)
{
    SelectDeviceInterfaceDialog dialog(hosInt, controller);
    return dialog.doModal(owner, DEVCRE4_SELECT_DEVICE_INTERFACE_DIALOG) ? IDOK : 0;
}

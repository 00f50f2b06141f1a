// STRING: a string's name, physical description and device count, the doors
// to its edit and its device list, and the connection of its interfaces:
// each selected one to a device interface chosen for it (for the device
// string inside a director, through the affected-device list of the
// interface it is on), or off its device interface in one unit of work.
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/strdialogs.h"
#include "main/ctrl/stringcus.h"
#include "main/devcre1.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "strsmall.h"

namespace {

// The interface list is the centre: its selected rows are what connect and disconnect work on, and
// what setButtons judges. Nothing waits for OK, since edits, connects and disconnects are stored
// as they happen, each followed by committed. After most of them refill reads the interfaces anew,
// as their connections may have changed.
class StringDialog : public WinDialog {
public:
    StringDialog(tagHOS* hos, tagHOSINT* hosInt, tagCONTROLLER* controller, bool selectAll)
        : WinDialog(DEVCRE_STRING_HELP, 1), hos_(hos), hosInt_(hosInt), controller_(controller), selectAll_(selectAll)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override
    {
        // There is nothing left to store here. The result is 1 even if nothing was changed.
        EndDialog(hwnd, 1);
        return 1;
    }

private:
    bool internal() const { return hos_isInternalDirectorDevice(hos_); }
    void showIdentity();
    void fillInterfaces();
    void setButtons();
    // Ends with the list filled again, the rows selected before selected
    // again.
    void refill();
    void connect();
    // One interface of the device string inside a director; false stops
    // the loop.
    bool connectInternal(tagHOSINT* hosInt);
    void disconnect();
    void committed() { cancelToClose(); }

    tagHOS* hos_;
    // Used only for the first selection, as is selectAll_; controller_ is handed on to the choice
    // of a device interface and may be null there.
    tagHOSINT* hosInt_;
    tagCONTROLLER* controller_;
    bool selectAll_;
};

void StringDialog::showIdentity()
{
    SetDlgItemText(hwnd, DEVCRE_IDC_STR_NAME, strsmall_name(hos_).c_str());
    const tagSTRINGTYPE* type = hos_->lpStringType;
    // The null test has to come first, as the comparison follows the pointer. Past this line a
    // type that is not built in is known to be non-null.
    const bool builtIn = type == nullptr || lstrcmp(type->szUnitType, RingString(MSGID_DEFAULT_3493)) == 0;
    SetDlgItemText(hwnd, DEVCRE_IDC_STR_TYPE, builtIn ? " " : type->szName);
    SetDlgItemText(hwnd, DEVCRE_IDC_STR_DEVICES, std::to_string(strsmall_deviceCount(hos_)).c_str());
}

void StringDialog::fillInterfaces()
{
    objrows_fill(hwnd, DEVCRE_IDC_STR_INTERFACES, objrows_records(strsmall_interfaces(hos_)));
}

void StringDialog::setButtons()
{
    // Connect needs only rows in the list, not a selection, so connect itself has to deal with an
    // empty one.
    EnableWindow(GetDlgItem(hwnd, DEVCRE_IDC_STR_CONNECT), objrows_count(hwnd, DEVCRE_IDC_STR_INTERFACES) > 0);
    bool connected = false;
    for (tagHOSINT* hosInt : objrows_selectedAs<tagHOSINT>(hwnd, DEVCRE_IDC_STR_INTERFACES))
        connected = connected || hosInt->lpDevInt != nullptr;
    // One connected interface among those selected is enough, as disconnect passes over the
    // others. Inside a director Disconnect is always disabled.
    if (connected && !internal())
        gen_cmenable(hwnd, DEVCRE_IDC_STR_DISCONNECT);
    else
        gen_cmdisable(hwnd, DEVCRE_IDC_STR_DISCONNECT);
}

BOOL StringDialog::onInitDialog(HWND)
{
    objrows_setTabStops(hwnd, DEVCRE_IDC_STR_INTERFACES);
    fillInterfaces();
    // The list was filled from the same call, so the index here is also the row number.
    const std::vector<tagHOSINT*> all = strsmall_interfaces(hos_);
    for (size_t i = 0; i < all.size(); ++i)
        if (selectAll_ || all[i] == hosInt_)
            SendDlgItemMessage(hwnd, DEVCRE_IDC_STR_INTERFACES, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
    // LB_SETSEL sends no LBN_SELCHANGE, so the buttons are set by hand once the selection stands.
    setButtons();
    showIdentity();
    SetFocus(GetDlgItem(hwnd, DEVCRE_IDC_STR_INTERFACES));
    return FALSE;
}

void StringDialog::refill()
{
    // The row numbers have to be saved before the list is filled again. The selection is restored
    // by position, not by record, and the buttons follow last because they depend on it.
    const std::vector<int> rows = objrows_selectedRows(hwnd, DEVCRE_IDC_STR_INTERFACES);
    fillInterfaces();
    objrows_selectRows(hwnd, DEVCRE_IDC_STR_INTERFACES, rows);
    setButtons();
}

bool StringDialog::connectInternal(tagHOSINT* hosInt)
{
    // No device interface is chosen here: the one the interface is already on is used for the
    // connect.
    devcre4_setPendingConnection(hosInt, hosInt->lpDevInt);
    OclTemplate<tagHDEV> devices(16);
    hos_HDevSet(hos_, devices.getOclRef());
    // Checked up front, since a string without devices has nothing to define to control units.
    if (devices.size() == 0) {
        gen_messageError(RingString(MSGID_CONNECT_IS_NOT_POSSIBLE_WHEN_3468));
        return false;
    }
    return devcre4_connectStringCustom(hosInt, hosInt->lpDevInt, hwnd) != 0;
}

void StringDialog::connect()
{
    // The records are collected before the loop, so it does not depend on the list's state while
    // other dialogs are open.
    const std::vector<tagHOSINT*> chosen = objrows_selectedAs<tagHOSINT>(hwnd, DEVCRE_IDC_STR_INTERFACES);
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    for (tagHOSINT* hosInt : chosen) {
        // Built for each choice, as the previous connect may have changed
        // what the string's first device is defined to.
        const StringCUsScope defined(hos_);
        const bool done =
            internal() ? connectInternal(hosInt) : devcre4_runSelectDeviceInterface(hwnd, hosInt, controller_) != 0;
        // The first cancel or failure ends the run, but what was done before it stays. With three
        // interfaces chosen and the second cancelled, the first remains connected and the third is
        // not offered.
        if (!done)
            break;
        committed();
    }
    // Reached after a cancel too, as earlier interfaces of the run may have been connected.
    refill();
}

void StringDialog::disconnect()
{
    const std::vector<tagHOSINT*> chosen = objrows_selectedAs<tagHOSINT>(hwnd, DEVCRE_IDC_STR_INTERFACES);
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // Asked once for the whole selection and before the unit of work starts, so declining leaves
    // nothing to back out.
    if (gen_confirmDisconnect(hwnd, RingString(MSGID_STRING_INTERFACE_S)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    int32_t disconnected = 0;
    bool failed = false;
    for (tagHOSINT* hosInt : chosen) {
        // Interfaces that are not connected are passed over and not counted.
        if (hosInt->lpDevInt == nullptr)
            continue;
        if (hosInt_disconnect(hosInt, hwnd) == 0) {
            failed = true;
            break;
        }
        ++disconnected;
    }
    // All or nothing: if the second of three fails, the first is backed out with it. If no
    // interface was connected the count is 0, and the backout ends the unit that was started for
    // nothing.
    if (disconnected > 0 && !failed) {
        uow_markForBuild();
        if (uow_end(RingString(MSGID_DISCONNECT_OF_STRING_INTERFACE_S)))
            committed();
    } else {
        uow_backout();
    }
    refill();
}

LRESULT StringDialog::onCommand(int id, HWND, int code)
{
    // The list's notifications are handled before the BN_CLICKED test, which would drop them.
    if (id == DEVCRE_IDC_STR_INTERFACES) {
        if (code == LBN_SELCHANGE)
            setButtons();
        else if (code == LBN_DBLCLK && IsWindowEnabled(GetDlgItem(hwnd, DEVCRE_IDC_STR_CONNECT)))
            connect();
        return 1;
    }
    if (code != BN_CLICKED)
        return 0;
    switch (id) {
    case DEVCRE_IDC_STR_EDIT:
        if (devcre_editString(hwnd, hos_) != 0) {
            showIdentity();
            refill();
            committed();
        }
        return 1;
    case DEVCRE_IDC_STR_DEVICE_LIST:
        if (devcre1_runStringDeviceList(hwnd, hos_) != 0)
            committed();
        // Shown again whatever the result, so the device count is always current after the list
        // closes.
        showIdentity();
        return 1;
    case DEVCRE_IDC_STR_CONNECT:
        connect();
        return 1;
    case DEVCRE_IDC_STR_DISCONNECT:
        disconnect();
        return 1;
    default:
        return 0;
    }
}

PlatDialog stringTemplate()
{
    // LBS_EXTENDEDSEL allows several interfaces to be connected or disconnected in one go;
    // LBS_USETABSTOPS is needed for the tab stops set in onInitDialog.
    constexpr DWORD list =
        LBS_NOTIFY | LBS_USETABSTOPS | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(
        DEVCRE_STRING_DIALOG, "String", 300, 186,
        {
            DlgLText("String:", -1, 6, 8, 80, 8),
            DlgLText("", DEVCRE_IDC_STR_NAME, 88, 8, 140, 8, SS_NOPREFIX),
            DlgLText("Physical Description:", -1, 6, 20, 80, 8),
            DlgLText("", DEVCRE_IDC_STR_TYPE, 88, 20, 140, 8, SS_NOPREFIX),
            DlgLText("Number of devices:", -1, 6, 32, 80, 8),
            DlgLText("", DEVCRE_IDC_STR_DEVICES, 88, 32, 60, 8, SS_NOPREFIX),
            DlgPushButton("&Edit...", DEVCRE_IDC_STR_EDIT, 6, 48, 64, 14, WS_TABSTOP),
            DlgPushButton("I/O De&vices...", DEVCRE_IDC_STR_DEVICE_LIST, 76, 48, 64, 14, WS_TABSTOP),
            DlgGroupBox("&Interfaces", -1, 6, 68, 232, 112),
            DlgListBox(DEVCRE_IDC_STR_INTERFACES, 12, 80, 220, 76, list),
            DlgPushButton("&Connect...", DEVCRE_IDC_STR_CONNECT, 12, 160, 64, 14, WS_TABSTOP),
            DlgPushButton("&Disconnect", DEVCRE_IDC_STR_DISCONNECT, 82, 160, 64, 14, WS_TABSTOP),
        },
        DlgButtonRow{244, 6, 18, false});
}

} // namespace

void strdialog_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, stringTemplate());
}

int32_t devcre_showString(HWND owner, tagHOS* hos, tagHOSINT* hosInt, tagCONTROLLER* controller, bool selectAll)
{
    // hos must be a valid string record; hosInt may be null or match no interface, and then
    // selects nothing.
    RECORD_CHECK(hos, TYPE_HOS);
    StringDialog dialog(hos, hosInt, controller, selectAll);
    return dialog.doModal(owner, DEVCRE_STRING_DIALOG) ? 1 : 0;
}

// CONTROLLER: one controller with its control-unit interfaces and the
// strings attached to it: the interfaces connected, disconnected in one
// unit of work, re-typed and their fibre links edited; the strings edited,
// created (and offered this controller at once), deleted in one unit of
// work and reordered on a device interface; the controller's own edit and
// its control units. Every unit of work ends inside its button press.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrlorder.h"
#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/cuint.h"
#include "di/deleters.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "main/connect/connectcmds.h"
#include "main/connect/culist.h"
#include "main/connect/disconncmds.h"
#include "main/connect/tambolink.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/dlgtemplate.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"
#include "strsmall.h"

namespace {

constexpr uint16_t STRING_DELETE_PARTS = 7;
constexpr size_t STRINGS_NAMED = 3;
constexpr char kDeleteOne[] = "delete %s";

std::string barText(const void* object, uint16_t parts)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, parts);
    return text;
}

// The fibre link on the serial link through the interface; none without.
tagTAMBOLINK* fibreLinkOf(tagCUINT* cuInt)
{
    // The link hangs on the interface that owns the cable, which may be another than the one asked
    // about; without an owner there is no link.
    tagCUINT* owner = cuInt_getCableOwningCuInt(cuInt);
    return owner != nullptr ? owner->cm.lpTamboLink : nullptr;
}

// The list rows carry record pointers as item data, so handlers work on the records behind the
// selected rows and refill the lists once records may have changed or gone. cuInt_ may be null and
// serves only to preselect a row. A handler that opens a unit of work ends it or backs it out
// before it returns.
class ControllerDialog : public WinDialog {
public:
    ControllerDialog(tagCONTROLLER* controller, tagCUINT* cuInt)
        : WinDialog(PCUHCU_CONTROLLER_HELP, 1), controller_(controller), cuInt_(cuInt)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override
    {
        EndDialog(hwnd, result);
        return 1;
    }

private:
    bool internal() const { return controller_isInternalDirectorCU(controller_); }
    void enable(int id, bool on) { on ? (void)gen_cmenable(hwnd, id) : gen_cmdisable(hwnd, id); }
    void showHeader();
    void fillInterfaces();
    void fillStrings();
    void setInterfaceButtons();
    void setStringButtons();
    void refillInterfaces();
    void refillStrings(const std::vector<int>& rows);
    std::vector<tagCUINT*> selectedInterfaces(bool complain) const;
    std::vector<tagHOS*> selectedStrings(bool complain) const;
    void connect();
    void disconnect();
    void editFibreLinks();
    void editStrings();
    void createString();
    void deleteStrings();
    void orderStrings();
    void listControlUnits();
    // Handlers call this only once their change has gone through, since leaving the dialog then no
    // longer takes it back.
    void committed() { cancelToClose(); }

    tagCONTROLLER* controller_;
    tagCUINT* cuInt_;
};

void ControllerDialog::showHeader()
{
    SetDlgItemText(hwnd, PCUHCU_IDC_CD_LABEL, controller_->szName);
    SetDlgItemText(hwnd, PCUHCU_IDC_CD_SERIAL, controller_->szSerial);
    SetDlgItemText(hwnd, PCUHCU_IDC_CD_DEVICE_TYPE, controller_getDeviceType(controller_));
    const tagSUBSYSTYPE* type = controller_->lpSubsystem != nullptr ? controller_->lpSubsystem->lpSubsysType : nullptr;
    // A controller without a subsystem or a type is treated like one of the built-in type: the
    // field shows a blank instead of a name.
    const bool builtIn = type == nullptr || lstrcmp(type->szUnitType, RingString(MSGID_DEFAULT)) == 0;
    SetDlgItemText(hwnd, PCUHCU_IDC_CD_TYPE, builtIn ? " " : type->szName);
}

void ControllerDialog::fillInterfaces()
{
    OclTemplate<tagCUINT> all(16);
    controller_cuIntSet(controller_, all.getOclRef());
    objrows_fill(hwnd, PCUHCU_IDC_CD_INTERFACES, objrows_records(all.toVector()));
}

void ControllerDialog::fillStrings()
{
    OclTemplate<tagHOS> all(16);
    controller_hosSet(controller_, all.getOclRef());
    // Resetting the list drops its selection as well, so a caller that wants it back has to read
    // the selected rows before this runs.
    SendDlgItemMessage(hwnd, PCUHCU_IDC_CD_STRINGS, LB_RESETCONTENT, 0, 0);
    for (tagHOS* hos : all.toVector()) {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(hos, text, sizeof text);
        gen_addListboxItemWithData(hwnd, PCUHCU_IDC_CD_STRINGS, text, reinterpret_cast<LPARAM>(hos));
    }
}

void ControllerDialog::setInterfaceButtons()
{
    // Connect and Type follow the number of rows, not the selection, so they can be pressed with
    // nothing selected, and selectedInterfaces(true) then gives the message. Disconnect and Fiber
    // Link need at least one selected interface they apply to: with one connected and one
    // unconnected interface selected Disconnect is on, and disconnect() passes over the
    // unconnected one.
    const bool any = objrows_count(hwnd, PCUHCU_IDC_CD_INTERFACES) > 0;
    bool upper = false;
    bool fibre = false;
    for (tagCUINT* cuInt : selectedInterfaces(false)) {
        upper = upper || cmInt_logSuper(cuInt) != nullptr;
        fibre = fibre || fibreLinkOf(cuInt) != nullptr;
    }
    enable(PCUHCU_IDC_CD_CONNECT, any);
    enable(PCUHCU_IDC_CD_TYPE_BUTTON, any && !internal());
    enable(PCUHCU_IDC_CD_DISCONNECT, !internal() && upper);
    enable(PCUHCU_IDC_CD_FIBRE_LINK, !internal() && fibre);
}

void ControllerDialog::setStringButtons()
{
    // These buttons depend on the row count and the kind of controller, not on the selection, so
    // onCommand need not act on a new selection in the string list. Ordering takes at least two
    // strings.
    const int32_t count = objrows_count(hwnd, PCUHCU_IDC_CD_STRINGS);
    enable(PCUHCU_IDC_CD_STRING_CREATE, !internal());
    enable(PCUHCU_IDC_CD_STRING_EDIT, count > 0);
    enable(PCUHCU_IDC_CD_STRING_DELETE, count > 0 && !internal());
    enable(PCUHCU_IDC_CD_STRING_ORDER, count >= 2);
}

BOOL ControllerDialog::onInitDialog(HWND)
{
    result = 0;
    objrows_setTabStops(hwnd, PCUHCU_IDC_CD_INTERFACES);
    objrows_setTabStops(hwnd, PCUHCU_IDC_CD_STRINGS);
    fillInterfaces();
    // The row is selected before the buttons are set because their state is read from the
    // selection, and selecting by code sends no LBN_SELCHANGE that would set them later.
    if (cuInt_ != nullptr)
        gen_selectListBoxItemMS(hwnd, PCUHCU_IDC_CD_INTERFACES, reinterpret_cast<LPARAM>(cuInt_));
    setInterfaceButtons();
    fillStrings();
    setStringButtons();
    showHeader();
    SetFocus(GetDlgItem(hwnd, PCUHCU_IDC_CD_INTERFACES));
    // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move the
    // focus to its own default control.
    return FALSE;
}

// complain is false where the selection is only looked at, as when the buttons are set, and true
// where a button press needs something selected.
std::vector<tagCUINT*> ControllerDialog::selectedInterfaces(bool complain) const
{
    std::vector<tagCUINT*> chosen = objrows_selectedAs<tagCUINT>(hwnd, PCUHCU_IDC_CD_INTERFACES);
    if (chosen.empty() && complain)
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return chosen;
}

std::vector<tagHOS*> ControllerDialog::selectedStrings(bool complain) const
{
    std::vector<tagHOS*> chosen = objrows_selectedAs<tagHOS>(hwnd, PCUHCU_IDC_CD_STRINGS);
    if (chosen.empty() && complain)
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return chosen;
}

void ControllerDialog::refillInterfaces()
{
    const std::vector<int> rows = objrows_selectedRows(hwnd, PCUHCU_IDC_CD_INTERFACES);
    fillInterfaces();
    objrows_selectRows(hwnd, PCUHCU_IDC_CD_INTERFACES, rows);
    setInterfaceButtons();
}

// The rows are positions, not records, read by the caller before its change. An empty list is
// passed after a creation, deletion or reordering, when an old position may stand for another
// string.
void ControllerDialog::refillStrings(const std::vector<int>& rows)
{
    fillStrings();
    objrows_selectRows(hwnd, PCUHCU_IDC_CD_STRINGS, rows);
    setStringButtons();
}

void ControllerDialog::connect()
{
    const std::vector<tagCUINT*> chosen = selectedInterfaces(true);
    if (chosen.empty())
        return;
    // For an internal controller all chosen interfaces are tested before the first is connected,
    // so a refusal leaves them as they were.
    if (internal()) {
        for (tagCUINT* cuInt : chosen) {
            OclTemplate<tagHCU> reached(4);
            if (cuInt_HCuSet(cuInt, reached.getOclRef()) == 0) {
                gen_messageError(RingString(MSGID_CONNECT_IS_NOT_POSSIBLE_WHEN));
                return;
            }
        }
    }
    int32_t stopped = 0;
    bool done = false;
    // One interface goes through the single connection call, several are gathered into a set for
    // the multiple one. The list is refilled whatever the result.
    if (chosen.size() == 1) {
        done = main_connectCmInt(hwnd, &chosen.front()->cm.hdr, &stopped);
    } else {
        OclTemplate<tagCUINT> interfaces(static_cast<int32_t>(chosen.size()));
        for (tagCUINT* cuInt : chosen)
            interfaces.add(cuInt);
        done = main_connectMultiple(hwnd, interfaces.getOcl(), interfaces.size(), &stopped,
                                    CONNECT_MULTIPLE_CU_INTERFACES) != 0;
    }
    if (done)
        committed();
    refillInterfaces();
}

void ControllerDialog::disconnect()
{
    const std::vector<tagCUINT*> chosen = selectedInterfaces(true);
    // The question comes before uow_start, so no unit of work stands open while it waits for an
    // answer.
    if (chosen.empty() || gen_confirmDisconnect(hwnd, RingString(MSGID_CHANNEL_INTERFACE_S)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    int32_t disconnected = 0;
    bool failed = false;
    for (tagCUINT* cuInt : chosen) {
        // Interfaces with nothing above them are passed over and not counted. With three chosen
        // and the second unconnected, disconnected ends at 2; if the third fails instead, the loop
        // stops and the backout undoes the first as well.
        if (cmInt_logSuper(cuInt) == nullptr)
            continue;
        if (!main_disconnectPhysObj(hwnd, &cuInt->cm.hdr)) {
            failed = true;
            break;
        }
        ++disconnected;
    }
    // A unit in which nothing was disconnected is backed out too, so a build is marked only for a
    // real change.
    if (disconnected > 0 && !failed) {
        uow_markForBuild();
        if (uow_end(RingString(MSGID_DISCONNECT_OF_CHANNEL_INTERFACE_S)))
            committed();
    } else {
        uow_backout();
    }
    refillInterfaces();
}

void ControllerDialog::editFibreLinks()
{
    for (tagCUINT* cuInt : selectedInterfaces(true)) {
        tagTAMBOLINK* link = fibreLinkOf(cuInt);
        if (link == nullptr)
            continue;
        // A zero result ends the whole round, but links edited before it stay changed.
        if (!eslink_runEsLinkDialog(hwnd, link))
            break;
        committed();
    }
    refillInterfaces();
}

void ControllerDialog::editStrings()
{
    const std::vector<int> rows = objrows_selectedRows(hwnd, PCUHCU_IDC_CD_STRINGS);
    for (tagHOS* hos : selectedStrings(true)) {
        if (devcre_showString(hwnd, hos, nullptr, controller_, false) == 0)
            break;
        committed();
    }
    refillStrings(rows);
}

void ControllerDialog::createString()
{
    tagHOS* hos = nullptr;
    if (devcre_createDevicesOrString(hwnd, &hos) == 0 || hos == nullptr)
        return;
    committed();
    // The string exists by now and committed() has been called, so the result of this second
    // dialog is not looked at and both lists are refilled in any case.
    devcre_showString(hwnd, hos, nullptr, controller_, true);
    refillStrings({});
    refillInterfaces();
}

void ControllerDialog::deleteStrings()
{
    const std::vector<tagHOS*> chosen = selectedStrings(true);
    if (chosen.empty())
        return;
    std::string question;
    std::string unitText;
    if (chosen.size() == 1) {
        question = barText(chosen.front(), STRING_DELETE_PARTS);
        char name[RINGSTRING_SIZE] = {};
        std::snprintf(name, sizeof name, kDeleteOne, strsmall_name(chosen.front()).c_str());
        unitText = name;
    } else {
        question = "\n";
        // Names at most three strings. With two, the first ends in a comma and a line break and
        // the second in nothing; with four, the third also ends in a comma and a line break, and
        // the MSGID_ETC text follows it.
        for (size_t i = 0; i < chosen.size() && i < STRINGS_NAMED; ++i)
            question += "    " + barText(chosen[i], STRING_DELETE_PARTS) + (i + 1 < chosen.size() ? ",\n" : "");
        if (chosen.size() > STRINGS_NAMED)
            question += RingString(MSGID_ETC);
        unitText = RingString(MSGID_STRING_DELETIONS);
    }
    if (gen_confirmDelete(hwnd, question.c_str()) == 0 || !uow_start(__FILE_NAME__, __LINE__))
        return;
    for (tagHOS* hos : chosen) {
        // One failed deletion undoes those made before it, so the chosen strings go together or
        // not at all.
        if (!hos_delete(hwnd, hos)) {
            uow_backout();
            refillStrings({});
            return;
        }
    }
    uow_markForBuild();
    if (uow_end(unitText.c_str()))
        committed();
    refillStrings({});
    refillInterfaces();
}

void ControllerDialog::orderStrings()
{
    OclTemplate<tagDEVINT> devInts(8);
    controller_devIntSet(controller_, devInts.getOclRef());
    // A lone device interface is ordered directly; with any other number the list goes to the
    // function that lets one be chosen.
    const bool changed = devInts.size() == 1 ? ctrlorder_reorder(hwnd, devInts.at(0))
                                             : ctrlorder_chooseDeviceInterface(hwnd, devInts.toVector());
    if (!changed)
        return;
    committed();
    refillStrings({});
}

void ControllerDialog::listControlUnits()
{
    const std::vector<int> rows = objrows_selectedRows(hwnd, PCUHCU_IDC_CD_STRINGS);
    if (pcuhcu_listControlUnits(hwnd, controller_))
        committed();
    // The list may have deleted the controller's last control unit, and
    // with it the controller.
    if (controller_->hdr.type != TYPE_CONTROLLER) {
        // The dialog must end here, as the refills below would read strings and interfaces through
        // controller_, which no longer names a controller.
        EndDialog(hwnd, result);
        return;
    }
    refillStrings(rows);
    refillInterfaces();
}

LRESULT ControllerDialog::onCommand(int id, HWND, int code)
{
    if (id == PCUHCU_IDC_CD_INTERFACES) {
        // A double click does what the button does and so obeys the button's state, which already
        // holds the rules for empty lists and internal controllers.
        if (code == LBN_SELCHANGE)
            setInterfaceButtons();
        else if (code == LBN_DBLCLK && IsWindowEnabled(GetDlgItem(hwnd, PCUHCU_IDC_CD_CONNECT)))
            connect();
        return 1;
    }
    if (id == PCUHCU_IDC_CD_STRINGS) {
        if (code == LBN_DBLCLK && IsWindowEnabled(GetDlgItem(hwnd, PCUHCU_IDC_CD_STRING_EDIT)))
            editStrings();
        return 1;
    }
    if (code != BN_CLICKED)
        return 0;
    switch (id) {
    case PCUHCU_IDC_CD_CONNECT:
        connect();
        break;
    case PCUHCU_IDC_CD_DISCONNECT:
        disconnect();
        break;
    case PCUHCU_IDC_CD_FIBRE_LINK:
        editFibreLinks();
        break;
    case PCUHCU_IDC_CD_TYPE_BUTTON: {
        const std::vector<tagCUINT*> chosen = selectedInterfaces(true);
        if (!chosen.empty() && ctrlorder_interfaceTypes(hwnd, chosen))
            committed();
        refillInterfaces();
        break;
    }
    case PCUHCU_IDC_CD_STRING_EDIT:
        editStrings();
        break;
    case PCUHCU_IDC_CD_STRING_CREATE:
        createString();
        break;
    case PCUHCU_IDC_CD_STRING_DELETE:
        deleteStrings();
        break;
    case PCUHCU_IDC_CD_STRING_ORDER:
        orderStrings();
        break;
    case PCUHCU_IDC_CD_EDIT:
        // The controller's own edit can change what the header shows as well as both lists, so all
        // three are read anew.
        if (pcuhcu7_editController(hwnd, controller_) != 0) {
            committed();
            showHeader();
            refillInterfaces();
            refillStrings({});
        }
        break;
    case PCUHCU_IDC_CD_CONTROL_UNITS:
        listControlUnits();
        break;
    default:
        return 0;
    }
    return 1;
}

PlatDialog controllerTemplate()
{
    // LBS_NOTIFY brings LBN_SELCHANGE and LBN_DBLCLK to onCommand, LBS_EXTENDEDSEL allows several
    // rows to be chosen, and LBS_USETABSTOPS makes the tabs in a row's text line up in columns.
    // The string list adds LBS_SORT, so its rows stand in text order.
    constexpr DWORD list =
        LBS_NOTIFY | LBS_USETABSTOPS | LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    // The value fields have SS_NOPREFIX so that an ampersand in a label or serial number is shown
    // as it is instead of underlining the next character.
    return dlgtemplate_standard(
        PCUHCU_CONTROLLER_DIALOG, "Controller", 346, 268,
        {
            DlgLText("Physical Label", -1, 6, 6, 76, 8),
            DlgLText("", PCUHCU_IDC_CD_LABEL, 86, 6, 150, 8, SS_NOPREFIX),
            DlgLText("Serial Number", -1, 6, 18, 76, 8),
            DlgLText("", PCUHCU_IDC_CD_SERIAL, 86, 18, 150, 8, SS_NOPREFIX),
            DlgLText("Device Type", -1, 6, 30, 76, 8),
            DlgLText("", PCUHCU_IDC_CD_DEVICE_TYPE, 86, 30, 150, 8, SS_NOPREFIX),
            DlgLText("Physical description", -1, 6, 42, 76, 8),
            DlgLText("", PCUHCU_IDC_CD_TYPE, 86, 42, 150, 8, SS_NOPREFIX),
            DlgGroupBox("&Interfaces", PCUHCU_IDC_CD_INTERFACE_GROUP, 6, 56, 268, 100),
            DlgListBox(PCUHCU_IDC_CD_INTERFACES, 12, 68, 256, 66, list),
            DlgPushButton("&Connect...", PCUHCU_IDC_CD_CONNECT, 12, 138, 60, 14, WS_TABSTOP),
            DlgPushButton("&Disconnect", PCUHCU_IDC_CD_DISCONNECT, 76, 138, 60, 14, WS_TABSTOP),
            DlgPushButton("Fiber &Link...", PCUHCU_IDC_CD_FIBRE_LINK, 140, 138, 60, 14, WS_TABSTOP),
            DlgPushButton("T&ype...", PCUHCU_IDC_CD_TYPE_BUTTON, 204, 138, 60, 14, WS_TABSTOP),
            DlgGroupBox("Strings/De&vices", PCUHCU_IDC_CD_STRING_GROUP, 6, 160, 268, 102),
            DlgListBox(PCUHCU_IDC_CD_STRINGS, 12, 172, 256, 68, list | LBS_SORT),
            DlgPushButton("Ed&it...", PCUHCU_IDC_CD_STRING_EDIT, 12, 244, 60, 14, WS_TABSTOP),
            DlgPushButton("C&reate...", PCUHCU_IDC_CD_STRING_CREATE, 76, 244, 60, 14, WS_TABSTOP),
            DlgPushButton("Dele&te", PCUHCU_IDC_CD_STRING_DELETE, 140, 244, 60, 14, WS_TABSTOP),
            DlgPushButton("&Order...", PCUHCU_IDC_CD_STRING_ORDER, 204, 244, 60, 14, WS_TABSTOP),
            DlgPushButton("&Edit...", PCUHCU_IDC_CD_EDIT, 280, 80, 60, 14, WS_TABSTOP),
            DlgPushButton("Control &Units...", PCUHCU_IDC_CD_CONTROL_UNITS, 280, 98, 60, 14, WS_TABSTOP),
        },
        DlgButtonRow{280, 6, 18, false});
}

} // namespace

void ctrldlg_registerTemplate(HINSTANCE module)
{
    // The dialog is opened by the number PCUHCU_CONTROLLER_DIALOG, so this has to run before
    // pcuhcu_editController is first called.
    plat_registerDialog(module, controllerTemplate());
}

int32_t pcuhcu_editController(HWND owner, tagCONTROLLER* controller, tagCUINT* cuInt)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    // The dialog object stays on the stack through the modal call, so its result can still be read
    // after the window has closed; that result starts at 0 in onInitDialog. A null cuInt opens the
    // dialog with no interface preselected.
    ControllerDialog dialog(controller, cuInt);
    dialog.doModal(owner, PCUHCU_CONTROLLER_DIALOG);
    return static_cast<int32_t>(dialog.getResult());
}

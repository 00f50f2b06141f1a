// The I/O device lists of one object on templates 506 and 507: the devices
// in a "DeviceListView", a summary of their numbers, and the commands on
// the selected ones, each refreshing the rows after a change.
#include "main/devcre1.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "devproc.h"
#include "di/deleters.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/sctcremove.h"
#include "di/sort.h"
#include "hi/hiframe.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "main/devcre5.h"
#include "main/devos.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/perf/tpxc.h"
#include "main/status/iostatus.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t DEVLIST_WAIT_CURSOR = 32514;
constexpr int32_t DEVLIST_ACCESS_KIND = 1;
// objectBarText parts of the titles.
constexpr uint16_t TITLE_STRING_PARTS = OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION;
constexpr uint16_t TITLE_PARTS = OBJBAR_ATTRIBUTES;
constexpr uint16_t TITLE_CHPID_PARTS = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES;

// The buttons that act on a selection.
constexpr int kSelectionButtons[] = {DEVLIST_IDC_EDIT, DEVLIST_IDC_DELETE, DEVLIST_IDC_PROCESSORS,
                                     DEVLIST_IDC_OS_CONFIGS};
// These commands work on the first device of the selection, so they are offered for exactly one.
constexpr int kSingleButtons[] = {DEVLIST_IDC_STATUS, DEVLIST_IDC_PERFORMANCE};

// The catalogue text serves as the format, so the message must take exactly one string. A result
// too long for the buffer is cut, not overrun.
std::string titled(int32_t message, const void* object, uint16_t parts)
{
    char name[RINGSTRING_SIZE] = {};
    objectBarText(object, name, sizeof name, parts);
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, RingString(message), name);
    return text;
}

// Copies the pointers into a list of the kind the dialogs called from here take. The caller owns
// the list and holds it in a unique_ptr until the call is over; the devices themselves are not
// owned. The capacity is one above the count, so it is never zero.
OclTemplate<tagHDEV>* newList(const std::vector<tagHDEV*>& devices)
{
    auto* list = new OclTemplate<tagHDEV>(static_cast<int32_t>(devices.size()) + 1);
    for (tagHDEV* device : devices)
        list->add(device);
    return list;
}

// A device list of one object: the base lists a string's devices.
class IODeviceListDialog : public WinDialog {
public:
    // The window classes are registered here because doModal, which comes later, creates the
    // controls that the template names by class.
    explicit IODeviceListDialog(int32_t helpId, tagHOS* hos = nullptr)
        : WinDialog(helpId, DEVLIST_ACCESS_KIND), object(hos)
    {
        HeaderListView::registerWindowClasses();
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    virtual std::vector<tagHDEV*> getDevices();
    virtual void updateControls();

    // The rows again from getDevices, and the summary over them.
    void refresh();
    // The summary of the rows: their count, lowest number and whether the
    // numbers have a gap, read at each selection change.
    void summarize(const std::vector<tagHDEV*>& devices);
    // Empty means that the user has already been told, so callers just return.
    std::vector<tagHDEV*> selectedOrComplain() const;
    void enable(int id, bool on) const { EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE); }
    void showSummary() const;
    void changed();
    virtual void create();
    virtual void deleteSelected();
    void editProcessorDefinitions();
    void editOsConfigs();
    void edit();
    void showStatus();
    void showPerformance();

    // Null until onInitDialog has found the control. Apart from refresh, the methods use it
    // without a test and so must not run earlier.
    ObjectListView<tagHDEV*>* listView = nullptr;
    // Set for the lists of a string only. The lists of a unit, controller, control unit or channel
    // path leave it null and must override getDevices; edit hands it on as it is.
    tagHOS* object;
    // To be set in a derived constructor: onInitDialog reads it once to hide the Create and Delete
    // buttons.
    bool mayCreateDelete = false;
    bool selectAllAtStart = true;
    // Filled by the derived constructors and put into the dialog at its start. The affected
    // devices list leaves it empty, and its template has no title control.
    std::string title;

private:
    int32_t rows_ = 0;
    // Means something only while rows_ is above 0: for an empty list summarize leaves the old
    // value standing.
    uint32_t lowest_ = 0;
    bool gap_ = false;
};

// The check also catches a derived list that has no string and forgot to override this method.
std::vector<tagHDEV*> IODeviceListDialog::getDevices()
{
    RECORD_CHECK(object, TYPE_HOS);
    std::vector<tagHDEV*> devices;
    hos_HDevList(object, devices);
    return devices;
}

// The order matters: the list control must be found and filled before a selection can be set, and
// summarize must run before updateControls, which shows the summary and reads the selection.
BOOL IODeviceListDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    const std::vector<tagHDEV*> devices = getDevices();
    ScopedCursor wait(DEVLIST_WAIT_CURSOR);
    if (!mayCreateDelete) {
        ShowWindow(GetDlgItem(hwnd, DEVLIST_IDC_CREATE), SW_HIDE);
        ShowWindow(GetDlgItem(hwnd, DEVLIST_IDC_DELETE), SW_HIDE);
    }
    // The cast yields null if the control is missing or is not a list of host devices, so the
    // template's class name and this type have to agree.
    listView = dynamic_cast<ObjectListView<tagHDEV*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, DEVLIST_IDC_LIST)));
    LOCALASSERT(listView != nullptr);
    listView->init(DEVCRE1_LIST_NAME, devices, true);
    SetDlgItemText(hwnd, DEVLIST_IDC_TITLE, title.c_str());
    if (selectAllAtStart)
        listView->selectObjects(devices);
    summarize(devices);
    updateControls();
    gen_addScreenReaderHint(hwnd, RingString(MSGID_PRESS_COLUMNS_BUTTON_TO_OPEN));
    return TRUE;
}

// Reads the devices afresh instead of patching the rows, because the dialogs opened from here may
// have added, removed or changed devices. The summary is recomputed before updateControls displays
// it.
void IODeviceListDialog::refresh()
{
    if (listView == nullptr)
        return;
    const std::vector<tagHDEV*> devices = getDevices();
    listView->setObjects(devices);
    summarize(devices);
    updateControls();
}

void IODeviceListDialog::summarize(const std::vector<tagHDEV*>& devices)
{
    rows_ = static_cast<int32_t>(devices.size());
    gap_ = false;
    if (devices.empty())
        return;
    // The sort gets a list of its own, so the order of the caller's vector stays as it was.
    std::unique_ptr<OclTemplate<tagHDEV>> list(newList(devices));
    tagHDEV* lowest = nullptr;
    gap_ = devcre5_sortAndCheckConsecutive(list->getOcl(), &lowest) != 0;
    // The device number is the upper half of ulDevId: 0x0A800000 gives 0x0A80. lowest is set by
    // the sort, which is only reached with at least one device.
    lowest_ = lowest->ulDevId >> 16;
}

void IODeviceListDialog::showSummary() const
{
    char text[32] = {};
    // With no rows the field is blanked rather than showing a number. The format pads with zeros
    // to four digits, so 0x80 appears as "0080".
    if (rows_ > 0)
        std::snprintf(text, sizeof text, "%4.4X", static_cast<unsigned>(lowest_));
    SetDlgItemText(hwnd, DEVLIST_IDC_LOWEST, text);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(rows_));
    SetDlgItemText(hwnd, DEVLIST_IDC_COUNT, text);
    SetDlgItemText(hwnd, DEVLIST_IDC_GAP, gap_ ? DEVCRE5_NOT_CONSECUTIVE : " ");
}

// With nothing selected all these buttons are off; with one device all are on; with three only the
// first group is. Performance needs its data as well, so that test comes last and can only switch
// the button off again.
void IODeviceListDialog::updateControls()
{
    const int n = listView->getSelectionCount();
    for (int id : kSelectionButtons)
        enable(id, n > 0);
    for (int id : kSingleButtons)
        enable(id, n == 1);
    if (!tpxc_isPerformanceDataAvailable())
        enable(DEVLIST_IDC_PERFORMANCE, false);
    showSummary();
}

std::vector<tagHDEV*> IODeviceListDialog::selectedOrComplain() const
{
    std::vector<tagHDEV*> chosen = listView->getSelectedObjects();
    if (chosen.empty())
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return chosen;
}

// For use after a change has been committed: the Cancel button is adapted first, as closing the
// dialog no longer takes the change back, then the rows are read again.
void IODeviceListDialog::changed()
{
    cancelToClose();
    refresh();
}

// Goes on with only those selected devices that have processor definitions. If 0A80, 0A81 and 0A82
// are selected and 0A81 has none, the question names 0A81, and Yes opens the dialog for the other
// two.
void IODeviceListDialog::editProcessorDefinitions()
{
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (chosen.empty())
        return;
    std::vector<tagHDEV*> defined;
    tagHDEV* without = nullptr;
    for (tagHDEV* device : chosen) {
        if (vla_size(device->vlaHDevProcs) > 0)
            defined.push_back(device);
        else if (without == nullptr)
            without = device;
    }
    if (defined.empty()) {
        di_beepMessage(hwnd, MSGID_NONE_OF_SELECTED_DEVICES_ARE);
        refresh();
        return;
    }
    if (without != nullptr) {
        MessageBeep(MB_ICONEXCLAMATION);
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(MSGID_NOT_ALL_SELECTED_DEVICES_HAVE),
                      static_cast<unsigned>(without->ulDevId >> 16));
        // Starting from No, with No as the default button too, a box that sets no answer or an
        // Enter pressed in haste leaves everything unchanged.
        int pressed = IDNO;
        gen_messageBox(&pressed, hwnd, text, hi_caption(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        if (pressed != IDYES)
            return;
    }
    std::unique_ptr<OclTemplate<tagHDEV>> list(newList(defined));
    if (devcre5_runDeviceProcessorDialog(hwnd, list->getOcl(), 0) != 0)
        cancelToClose();
    // Done whatever the dialog returned; only the Cancel button depends on a reported change.
    refresh();
}

// Unlike the processor dialog, this one gets the whole selection, including devices that have no
// OS definition yet.
void IODeviceListDialog::editOsConfigs()
{
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (chosen.empty())
        return;
    std::unique_ptr<OclTemplate<tagHDEV>> list(newList(chosen));
    if (devos_listDeviceOsConfigs(hwnd, list->getOcl()) != 0)
        cancelToClose();
    refresh();
}

// The edit works on physical devices, so each selected host device is replaced by the one it
// belongs to. Those without one are left out, and if none remain the command ends without a
// message.
void IODeviceListDialog::edit()
{
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (chosen.empty())
        return;
    OclTemplate<tagDEVICE> physical(static_cast<int32_t>(chosen.size()));
    for (tagHDEV* device : chosen)
        if (device->lpDevice != nullptr)
            physical.add(device->lpDevice);
    // A host device of no physical one has nothing the edit could show.
    if (physical.size() == 0)
        return;
    if (devcre1_runEditDevices(hwnd, object, physical.getOcl()) != 0)
        cancelToClose();
    refresh();
}

void IODeviceListDialog::showStatus()
{
    const std::vector<tagHDEV*> chosen = listView->getSelectedObjects();
    if (chosen.empty()) {
        di_beepMessage(hwnd, MSGID_NO_ITEM_IS_SELECTED);
        return;
    }
    // The button is enabled for a single device only, so a larger selection here means that
    // updateControls and the selection have come apart.
    LOCALASSERT(chosen.size() == 1);
    iostatus_runDeviceStatusSheet(hwnd, chosen.front());
    refresh();
}

void IODeviceListDialog::showPerformance()
{
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (!chosen.empty())
        tpxc_showPerformanceData(hwnd, chosen.front());
}

// Deletes the physical devices behind the selection in one unit of work. The user confirms before
// it starts, so no unit is open while the question stands.
void IODeviceListDialog::deleteSelected()
{
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (chosen.empty())
        return;
    OclTemplate<tagDEVICE> physical(static_cast<int32_t>(chosen.size()));
    for (tagHDEV* device : chosen)
        if (device->lpDevice != nullptr)
            physical.add(device->lpDevice);
    if (physical.size() == 0 || gen_confirmDelete(hwnd, RingString(MSGID_DEVICE_S)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    if (!device_deleteSet(hwnd, physical.getOcl())) {
        // A failed deletion may have done part of its work. Backing out undoes that part and
        // closes the unit; a plain return would leave it open.
        uow_backout();
        return;
    }
    // Has to come before uow_end, while the unit is still open. The rows are reread only if the
    // unit ends well.
    uow_markForBuild();
    if (uow_end(RingString(MSGID_DELETION_OF_DEVICE_S)))
        changed();
}

void IODeviceListDialog::create()
{
    // The call gets the address of a copy, so whatever it writes there leaves the dialog, and with
    // it the next getDevices, on its own string.
    tagHOS* hos = object;
    if (devcre_createDevicesOrString(hwnd, &hos) == 0)
        return;
    cancelToClose();
    refresh();
    // Brings the end of the list into view after new devices were made; refresh must come first,
    // or the new rows would not be there yet.
    listView->scrollToEnd();
    updateControls();
}

// Returns 1 for what was handled here and 0 for other notifications of the list. Ids not known
// here, OK, Cancel and Help among them, go to the base class.
LRESULT IODeviceListDialog::onCommand(int id, HWND controlWindow, int code)
{
    switch (id) {
    case DEVLIST_IDC_LIST:
        if (code == HLVN_DBLCLK) {
            // Sent as the press of the Edit button, so that a double click and the button take the
            // same path.
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_EDIT, BN_CLICKED), 0);
            return 1;
        }
        if (code == HLVN_SELCHANGE) {
            updateControls();
            return 1;
        }
        return 0;
    case DEVLIST_IDC_PROCESSORS:
        editProcessorDefinitions();
        return 1;
    case DEVLIST_IDC_STATUS:
        showStatus();
        return 1;
    case DEVLIST_IDC_PERFORMANCE:
        showPerformance();
        return 1;
    case DEVLIST_IDC_DELETE:
        deleteSelected();
        return 1;
    case DEVLIST_IDC_OS_CONFIGS:
        editOsConfigs();
        return 1;
    case DEVLIST_IDC_COLUMNS:
        listView->chooseColumns();
        return 1;
    case DEVLIST_IDC_EDIT:
        edit();
        return 1;
    case DEVLIST_IDC_CREATE:
        create();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, code);
    }
}

// The list of a string allows Create and Delete, as new devices have a string to go to. getDevices
// and the commands are those of the base.
class StringDeviceListDialog : public IODeviceListDialog {
public:
    explicit StringDeviceListDialog(tagHOS* hos) : IODeviceListDialog(DEVCRE1_DEVICE_LIST_HELP, hos)
    {
        mayCreateDelete = true;
        title = titled(MSGID_DEVICES_IN, hos, TITLE_STRING_PARTS);
    }
};

// The lists whose devices a collection of the object gives: the title is
// the message with the object's text.
template <class T, int32_t (*collect)(const T*, std::vector<tagHDEV*>&)>
class ObjectDeviceListDialog : public IODeviceListDialog {
public:
    ObjectDeviceListDialog(T* listed, int32_t message, uint16_t parts)
        : IODeviceListDialog(DEVCRE1_DEVICE_LIST_HELP), listed_(listed)
    {
        title = titled(message, listed, parts);
    }

protected:
    // collect is a template argument, so each kind of object gets its own class without further
    // code. It runs again at each refresh, which means the listed object must outlive the dialog.
    std::vector<tagHDEV*> getDevices() override
    {
        std::vector<tagHDEV*> devices;
        collect(listed_, devices);
        return devices;
    }

private:
    T* listed_;
};

using UnitDeviceListDialog = ObjectDeviceListDialog<tagUNIT, unit_HDevList>;
using ControllerDeviceListDialog = ObjectDeviceListDialog<tagCONTROLLER, controller_HDevList>;
using ChpidSCTCDeviceListDlg = ObjectDeviceListDialog<tagHCHPID, HChpid_representativeSCTCHDevList>;

class CuDeviceListDialog : public IODeviceListDialog {
public:
    explicit CuDeviceListDialog(tagHCU* hcu) : IODeviceListDialog(DEVCRE1_DEVICE_LIST_HELP), hcu_(hcu)
    {
        char text[RINGSTRING_SIZE] = {};
        // The message is used as the format and has to take one unsigned number, not a string as
        // in titled.
        std::snprintf(text, sizeof text, RingString(MSGID_DEVICES_CONNECTED_TO_CONTROL_UNIT),
                      static_cast<unsigned>(hcu->ulCuNumber));
        title = text;
    }

protected:
    // Reads the links of the control unit anew at each call, so devices connected or removed
    // meanwhile show up at the next refresh.
    std::vector<tagHDEV*> getDevices() override
    {
        std::vector<tagHDEV*> devices;
        for (int32_t i = 0, n = vla_size(hcu_->vlaHDevs); i < n; ++i)
            devices.push_back(reinterpret_cast<tagHDEV*>(vla_get(hcu_->vlaHDevs, i)));
        return devices;
    }

    tagHCU* hcu_;
};

// The list of a control unit with Create and Delete for a CTC connection. Both are replaced,
// because the base versions work on a string, which this list does not have, and on physical
// devices.
class IODeviceListSCTCDialog : public CuDeviceListDialog {
public:
    IODeviceListSCTCDialog(tagSCTCCPINFO* connection, tagHCU* hcu) : CuDeviceListDialog(hcu), connection_(connection)
    {
        mayCreateDelete = true;
    }
    // To be asked after doModal has returned; the dialog object must therefore still exist then.
    bool wasCancelled() const { return cancelled_; }

protected:
    // Notes the cancel before the base closes the dialog. It is noted even if devices were created
    // or deleted earlier in the same dialog, so it does not mean that nothing changed.
    LRESULT onCancel() override
    {
        cancelled_ = true;
        return CuDeviceListDialog::onCancel();
    }
    void create() override
    {
        if (devcre_createCtcDevices(hwnd, connection_, hcu_) == 0)
            return;
        cancelToClose();
        refresh();
        listView->scrollToEnd();
        updateControls();
    }
    // Same order as in the base: confirm, start, delete, then back out or mark and end. The host
    // devices go to the deletion themselves, so one without a physical device is not dropped from
    // the selection here.
    void deleteSelected() override
    {
        const std::vector<tagHDEV*> chosen = selectedOrComplain();
        if (chosen.empty())
            return;
        std::unique_ptr<OclTemplate<tagHDEV>> list(newList(chosen));
        if (gen_confirmDelete(hwnd, RingString(MSGID_DEVICE_S)) == 0)
            return;
        if (!uow_start(__FILE_NAME__, __LINE__))
            return;
        if (SCTC_deleteHDevs(list->getOcl(), hwnd) == 0) {
            uow_backout();
            return;
        }
        uow_markForBuild();
        if (uow_end(RingString(MSGID_DELETION_OF_DEVICE_S)))
            changed();
    }

private:
    tagSCTCCPINFO* connection_;
    bool cancelled_ = false;
};

// Lets the user pick devices of a string to connect to control units through the given interface.
// It runs on a smaller template, so it replaces the handling of buttons that are absent there.
class IODeviceListAffectedDialog : public IODeviceListDialog {
public:
    IODeviceListAffectedDialog(tagHOS* hos, tagDEVINT* devInt)
        : IODeviceListDialog(DEVCRE1_AFFECTED_DEVICES_HELP, hos), devInt_(devInt)
    {
    }

protected:
    // Does not call the base: this template has neither the summary fields nor the other selection
    // buttons, only Connect.
    void updateControls() override { enable(DEVLIST_IDC_CONNECT, listView->getSelectionCount() > 0); }
    LRESULT onCommand(int id, HWND controlWindow, int code) override
    {
        // Caught before the base sees it, as the base would answer a double click with Edit. Here
        // it stands for Connect.
        if (id == DEVLIST_IDC_LIST && (code == HLVN_DBLCLK || code == HLVN_SELCHANGE)) {
            if (code == HLVN_DBLCLK)
                SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_CONNECT, BN_CLICKED), 0);
            else
                updateControls();
            return 1;
        }
        if (id == DEVLIST_IDC_CONNECT) {
            connect();
            return 1;
        }
        return IODeviceListDialog::onCommand(id, controlWindow, code);
    }

private:
    void connect();

    tagDEVINT* devInt_;
};

// Connects the selected devices to control units in a unit of work whose text depends on how the
// dialog was reached: a pending connection is named by its string interface, otherwise a general
// text is used.
void IODeviceListAffectedDialog::connect()
{
    std::string unitText;
    if (devcre4_isConnectionPending()) {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(devcre4_pendingStringInterface(), name, sizeof name);
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(MSGID_CONNECT_OF), name);
        unitText = text;
    } else {
        unitText = RingString(MSGID_DEFINITION_OF_DEVICES_TO_CNTLUNIT);
    }
    const std::vector<tagHDEV*> chosen = selectedOrComplain();
    if (chosen.empty())
        return;
    // Checked at its first use, when Connect is pressed, and not when the dialog opens.
    RECORD_CHECK(devInt_, TYPE_DEVINT);
    std::unique_ptr<OclTemplate<tagHDEV>> list(newList(chosen));
    if (devcre4_connectDevicesToCUs(object, *list, devInt_, unitText.c_str(), nullptr, hwnd) != 0) {
        // The pending connection is cleared only on success, so after a failed or abandoned
        // attempt Connect can be pressed again with the same text. The devices just connected then
        // go straight on to the processor dialog.
        devcre4_clearConnectionPending();
        cancelToClose();
        devcre5_runDeviceProcessorDialog(hwnd, list->getOcl(), 1);
    }
    refresh();
}

PlatDialog deviceListTemplate()
{
    constexpr int x = 262;
    constexpr int w = 64;
    constexpr int h = 14;
    // Only the row varies. The buttons stand 18 units apart, 14 of height and 4 of space, so Edit
    // at 67 is followed by 85, 103 and so on down to 193.
    auto button = [](const char* text, int id, int y) { return DlgPushButton(text, id, x, y, w, h, WS_TABSTOP); };
    // One template serves all lists but the affected devices. Create and Delete are therefore
    // always in it and get hidden where not allowed, and the sample texts of the summary are
    // overwritten before the user sees them.
    return PlatDialog{nullptr,
                      static_cast<UINT>(DEVCRE1_DEVICE_LIST_DIALOG),
                      "I/O Device List",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      334,
                      236,
                      {
                          DlgLText("Select a set of de&vices to modify.", DEVLIST_IDC_TITLE, 7, 7, 248, 8),
                          DlgControl("", DEVLIST_IDC_LIST, "DeviceListView", WS_BORDER | WS_TABSTOP, 7, 19, 248, 166),
                          DlgLText("Starting device address:", -1, 7, 192, 90, 8),
                          DlgLText("AAAA", DEVLIST_IDC_LOWEST, 100, 192, 30, 8),
                          DlgLText("Number of devices:", -1, 7, 204, 90, 8),
                          DlgLText("0000", DEVLIST_IDC_COUNT, 100, 204, 30, 8),
                          DlgLText("(Device IDs are not consecutive.)", DEVLIST_IDC_GAP, 7, 216, 200, 8),
                          DlgDefPushButton("OK", IDOK, x, 7, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 25, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 43, w, h, WS_TABSTOP),
                          button("&Edit...", DEVLIST_IDC_EDIT, 67),
                          button("C&reate...", DEVLIST_IDC_CREATE, 85),
                          button("&Delete", DEVLIST_IDC_DELETE, 103),
                          button("Dev<=>&Proc...", DEVLIST_IDC_PROCESSORS, 121),
                          button("&OS Configs...", DEVLIST_IDC_OS_CONFIGS, 139),
                          button("&Status...", DEVLIST_IDC_STATUS, 157),
                          button("Per&formance...", DEVLIST_IDC_PERFORMANCE, 175),
                          button("Co&lumns...", DEVLIST_IDC_COLUMNS, 193),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// There is no OK button: Connect is the default and leaves the dialog open for further
// connections, and Cancel ends it. The list reaches from 19 to 193, which leaves a margin of 7 in
// the height of 200.
PlatDialog affectedTemplate()
{
    constexpr int x = 262;
    constexpr int w = 64;
    constexpr int h = 14;
    return PlatDialog{nullptr,
                      static_cast<UINT>(DEVCRE1_AFFECTED_DEVICES_DIALOG),
                      "Affected I/O Devices",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      334,
                      200,
                      {
                          DlgLText("Select I/O de&vice(s) for connection to control units.", -1, 7, 7, 248, 8),
                          DlgControl("", DEVLIST_IDC_LIST, "DeviceListView", WS_BORDER | WS_TABSTOP, 7, 19, 248, 174),
                          DlgDefPushButton("&Connect...", DEVLIST_IDC_CONNECT, x, 7, w, h, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 25, w, h, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 43, w, h, WS_TABSTOP),
                          DlgPushButton("Co&lumns...", DEVLIST_IDC_COLUMNS, x, 67, w, h, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// Takes the dialog by reference, so a caller can still question it after it has closed. The result
// is reduced to 1 or 0.
template <class Dialog> int32_t runList(HWND owner, Dialog& dialog, int templateId)
{
    return dialog.doModal(owner, templateId) ? 1 : 0;
}

} // namespace

// Must have run before any of the lists is opened, since doModal finds its template by number.
void devlist_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, deviceListTemplate());
    plat_registerDialog(module, affectedTemplate());
}

int32_t devcre1_runStringDeviceList(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    StringDeviceListDialog dialog(hos);
    return runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
}

// The record type is checked before the dialog is built, because the constructor already reads the
// object for the title.
int32_t devcre1_runUnitDeviceList(HWND owner, tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    UnitDeviceListDialog dialog(unit, MSGID_DEVICES_IN, TITLE_PARTS);
    return runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
}

int32_t devcre1_runControllerDeviceList(HWND owner, tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    ControllerDeviceListDialog dialog(controller, MSGID_DEVICES_IN, TITLE_PARTS);
    return runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
}

int32_t devcre1_runCuDeviceList(HWND owner, tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    CuDeviceListDialog dialog(hcu);
    return runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
}

// cancelled may be null if the caller does not care; otherwise it is set to 1 or 0 on every
// return, apart from the result.
int32_t devcre1_runSctcDeviceList(HWND owner, tagSCTCCPINFO* connection, tagHCU* cu, int32_t* cancelled)
{
    RECORD_CHECK(cu, TYPE_HCU);
    IODeviceListSCTCDialog dialog(connection, cu);
    const int32_t result = runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
    if (cancelled != nullptr)
        *cancelled = dialog.wasCancelled() ? 1 : 0;
    return result;
}

int32_t devcre1_runChpidSctcDeviceList(HWND owner, tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    ChpidSCTCDeviceListDlg dialog(chpid, MSGID_CTC_DEVICES_REPRESENTING, TITLE_CHPID_PARTS);
    return runList(owner, dialog, DEVCRE1_DEVICE_LIST_DIALOG);
}

// The string supplies the devices offered, the interface is kept for the moment Connect is
// pressed. Both must stay valid until the dialog closes.
int32_t devcre1_runAffectedDeviceList(HWND owner, tagHOS* hos, tagDEVINT* devInt)
{
    RECORD_CHECK(hos, TYPE_HOS);
    IODeviceListAffectedDialog dialog(hos, devInt);
    return runList(owner, dialog, DEVCRE1_AFFECTED_DEVICES_DIALOG);
}

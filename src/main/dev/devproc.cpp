// DEVICE_PROCESSOR: the attachments of a set of host devices, one row per
// processor or channel subsystem in the current view, edited one by one or
// as a group through EDIT_DEVICE_PROCESSOR.
#include "main/devcre5.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "devproc.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hsctc.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

uint32_t numberOf(const tagHDEV* device)
{
    // The device number is the upper half of the id: 0x01A00003 gives 0x01A0.
    return device->ulDevId >> 16;
}

// Whether a processor is in the current view, asked once per processor; the
// attachments of a device mostly name the processor the last one named.
class ViewTest {
public:
    // An answer is kept as long as the object lives, so make a new ViewTest for each pass over the
    // devices; an old one would not notice a changed view.
    bool shows(const tagHPROC* proc)
    {
        if (proc == nullptr)
            return false;
        if (proc == lastProc_)
            return lastShown_;
        const auto [at, added] = known_.try_emplace(proc, false);
        if (added)
            at->second = HProc_inCurrentView(proc);
        lastProc_ = proc;
        lastShown_ = at->second;
        return lastShown_;
    }

private:
    std::unordered_map<const tagHPROC*, bool> known_;
    const tagHPROC* lastProc_ = nullptr;
    bool lastShown_ = false;
};

// The device's attachments in view, in their stored order.
template <class Visit> void forEachAttachment(const tagHDEV* device, ViewTest& view, Visit visit)
{
    for (int32_t i = 0, n = vla_size(device->vlaHDevProcs); i < n; ++i) {
        auto* attachment = reinterpret_cast<tagHDEVPROC*>(vla_get(device->vlaHDevProcs, i));
        // Empty array slots and attachments of processors outside the view are passed over, so
        // visitors need not test for either.
        if (attachment != nullptr && view.shows(attachment->lpHProc))
            visit(attachment);
    }
}

// A processor or channel subsystem by its processor and channel-subsystem
// id, which name it without looking it up.
using Place = std::pair<const tagHPROC*, uint32_t>;

// The device's places in view, sorted, once each, into the caller's buffer.
void placesOf(const tagHDEV* device, ViewTest& view, std::vector<Place>& places)
{
    places.clear();
    forEachAttachment(device, view, [&places](tagHDEVPROC* attachment) {
        places.emplace_back(attachment->lpHProc, attachment->ulCssId);
    });
    // The order is by pointer and channel-subsystem id. It serves to compare two devices within
    // one run and means nothing to a user. std::unique drops only neighbours that are equal, so it
    // needs the sort first.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
}

} // namespace

// Returns 0 when the device numbers run without a gap, else 1, and sets lowest in both cases.
// Numbers 0100, 0101, 0103 give 1, and so does a number that occurs twice, since each must be
// exactly one above the one before.
int32_t devcre5_sortAndCheckConsecutive(OCL devices, tagHDEV** lowest)
{
    LOCALASSERT(ocl_size(devices) > 0 && lowest != nullptr);
    RECORD_CHECK(devproc_deviceAt(devices, 0), TYPE_HDEV);
    // The sort works on a set of its own, so the caller's order of devices stays as it was.
    OclTemplate<tagHDEV> sorted(ocl_size(devices));
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i)
        sorted.add(devproc_deviceAt(devices, i));
    sort_HDevSetById(sorted.getOcl());
    *lowest = sorted.at(0);
    for (int32_t i = 1; i < sorted.size(); ++i)
        if (numberOf(sorted.at(i)) != numberOf(sorted.at(i - 1)) + 1)
            return 1;
    return 0;
}

// Gives one row per place in view, in the order the places are first met. The row carries the
// attachment of the first device that has the place, so the values shown are that device's, even
// if later devices differ.
std::vector<DevProcRow> devcre5_processorRows(OCL devices)
{
    ViewTest view;
    std::vector<Place> listed;
    std::vector<DevProcRow> rows;
    for (int32_t d = 0, n = ocl_size(devices); d < n; ++d)
        forEachAttachment(devproc_deviceAt(devices, d), view, [&](tagHDEVPROC* attachment) {
            const Place place{attachment->lpHProc, attachment->ulCssId};
            // Few places: a sorted vector beats hashing them.
            const auto at = std::lower_bound(listed.begin(), listed.end(), place);
            // This return ends the visit of one attachment, not the walk over the devices.
            if (at != listed.end() && *at == place)
                return;
            // The insertion keeps listed sorted for the next search, while rows keeps the order of
            // discovery.
            listed.insert(at, place);
            rows.push_back({HDevProc_getHCP(attachment), attachment});
        });
    return rows;
}

// Builds the tab-separated line of the list box. A failed read does not stop it: the text is still
// returned and the code goes to rc, which may be null.
std::string devcre5_rowText(const DevProcRow& row, int32_t* rc)
{
    HDevProcData data{};
    const int32_t read = HDevProc_getData(row.attachment, &data);
    if (rc != nullptr)
        *rc = read;
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(row.hcp, name, sizeof name);
    std::string text = name;
    text += "\t";
    // The subchannel set digit shows only for a device that allows an alternate one; a blank holds
    // the column otherwise.
    text += HDev_isAlternateSCHSAllowed(row.attachment->lpHDev)
                ? devproc_format("%0.1lX", static_cast<unsigned long>(data.ulSCHS))
                : std::string(" ");
    text += "\t" + devproc_format("%0.2lX", static_cast<unsigned long>(devproc_unitAddressOf(row.attachment, data)));
    // These two columns show the reverse of the host's letter: 'N' appears as Y. The edit dialog
    // ticks its boxes by the same rule, so change both together.
    text += data.eTimeout == DEVPROC_LETTER_NO ? "\tY" : "\tN";
    text += data.eStatusDetection == DEVPROC_LETTER_NO ? "\tY" : "\tN";
    text += "\t";
    text += data.ePrefChpidGiven == DEVPROC_LETTER_YES
                ? devproc_format("%0.2lX", static_cast<unsigned long>(data.ulPrefChpid))
                : std::string(RingString(MSGID_NA));
    text += data.ulCandidateListKind == HDEVPROC_CANDIDATES_EXPLICIT ? "\tY" : "\tN";
    return text;
}

// Compares places in view only, regardless of their stored order: a device on P1 and P2 matches
// one on P2 and P1. No device, or a single one, counts as the same.
bool devcre5_sameProcessors(OCL devices)
{
    ViewTest view;
    const int32_t n = ocl_size(devices);
    if (n == 0)
        return true;
    std::vector<Place> first;
    std::vector<Place> other;
    // The first device is the yardstick; equality with it makes the others equal among themselves,
    // so one pass is enough.
    placesOf(devproc_deviceAt(devices, 0), view, first);
    for (int32_t d = 1; d < n; ++d) {
        placesOf(devproc_deviceAt(devices, d), view, other);
        if (other != first)
            return false;
    }
    return true;
}

uint32_t devproc_unitAddressOf(tagHDEVPROC* attachment, const HDevProcData& data)
{
    // A serial CTC attachment keeps its own unit address.
    return HDevProc_pertainsToSCTC(attachment) ? attachment->ulUnitAddr : data.ulUnitAddr;
}

namespace {

// 3000 the lowest number ("%04.4lX, ..." for more than one), 3001 the
// count, 1024 the gap.
void showDevices(HWND dialog, OCL devices)
{
    tagHDEV* lowest = nullptr;
    // This call also sets lowest, which the number field below needs.
    const int32_t gap = devcre5_sortAndCheckConsecutive(devices, &lowest);
    const int32_t count = ocl_size(devices);
    // Devices 01A0 to 01A3 show as "01A0, ...", a single device as "01A0".
    SetDlgItemText(
        dialog, DEVPROC_IDC_NUMBER,
        devproc_format(count > 1 ? "%04.4lX, ..." : "%04.4lX", static_cast<unsigned long>(numberOf(lowest))).c_str());
    SetDlgItemText(dialog, DEVPROC_IDC_COUNT, devproc_format("%d", static_cast<int>(count)).c_str());
    SetDlgItemText(dialog, DEVPROC_IDC_GAP, gap != 0 ? DEVCRE5_NOT_CONSECUTIVE : " ");
}

// Lists the places of the device set and hands the selected ones to devproc_editAttachments. The
// list box holds the state: each item carries its tagHCP pointer, from which selections are read
// and, after a refill, restored.
class DeviceProcessorDialog : public WinDialog {
public:
    DeviceProcessorDialog(OCL devices, int32_t alreadyChanged)
        : WinDialog(DEVCRE5_DEVICE_PROCESSOR_HELP, 1), devices_(devices), alreadyChanged_(alreadyChanged)
    {
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    // The template has no OK button; doing nothing here keeps the dialog open when IDOK arrives.
    LRESULT onOK() override { return 0; }

private:
    void fill();
    std::vector<tagHCP*> selectedHcps() const;
    void updateButtons();
    void edit(bool group);
    HWND list() const { return GetDlgItem(hwnd, DEVPROC_IDC_LIST); }

    OCL devices_;
    int32_t alreadyChanged_;
    // Whether the devices share the same places, worked out once in onInitDialog; group editing
    // depends on it.
    bool same_ = true;
};

BOOL DeviceProcessorDialog::onInitDialog(HWND)
{
    if (errmess_complainIfNoDeepData(hwnd)) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    showDevices(hwnd, devices_);
    // The stops follow the column headings of the template: 62 plus the list's left edge at 6 is
    // 68, next to the SCHS heading at 69. Move a heading and its stop together.
    int stops[] = {0, 62, 96, 132, 169, 192, 252};
    SendMessage(list(), LB_SETTABSTOPS, std::size(stops), reinterpret_cast<LPARAM>(stops));
    fill();
    const LRESULT rows = SendMessage(list(), LB_GETCOUNT, 0, 0);
    // The dialog opens with all rows selected. An empty list is left out, as its last index would
    // be -1.
    if (rows > 0)
        SendMessage(list(), LB_SELITEMRANGE, TRUE, MAKELPARAM(0, rows - 1));
    // updateButtons reads same_, so it must be set before that call.
    same_ = devcre5_sameProcessors(devices_);
    if (alreadyChanged_ != 0)
        cancelToClose();
    updateButtons();
    // The focus was set where the buttons put it.
    return FALSE;
}

void DeviceProcessorDialog::fill()
{
    // Redrawing is off while the rows are replaced, so the list paints once. The reset also drops
    // the selection, which the caller has to set again.
    SendMessage(list(), WM_SETREDRAW, FALSE, 0);
    SendMessage(list(), LB_RESETCONTENT, 0, 0);
    int32_t failed = 0;
    for (const DevProcRow& row : devcre5_processorRows(devices_)) {
        int32_t rc = 0;
        const std::string text = devcre5_rowText(row, &rc);
        // Keeps the first failure, so several unreadable records lead to one message.
        failed = failed != 0 ? failed : rc;
        const LRESULT at = SendMessage(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The item data is what selectedHcps and edit read back to learn which place a row stands
        // for.
        if (at >= 0)
            SendMessage(list(), LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(row.hcp));
    }
    SendMessage(list(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list(), nullptr, TRUE);
    // A record the host could not give is told once the dialog stands.
    if (failed != 0)
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(failed));
}

std::vector<tagHCP*> DeviceProcessorDialog::selectedHcps() const
{
    std::vector<tagHCP*> chosen;
    for (int i = 0, n = static_cast<int>(SendMessage(list(), LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (SendMessage(list(), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            chosen.push_back(reinterpret_cast<tagHCP*>(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return chosen;
}

void DeviceProcessorDialog::updateButtons()
{
    const LRESULT n = SendMessage(list(), LB_GETSELCOUNT, 0, 0);
    // A group edit needs each device attached to each chosen place, which holds only if the
    // devices share the same places.
    const bool group = n > 1 && same_;
    EnableWindow(GetDlgItem(hwnd, DEVPROC_IDC_GROUP_EDIT), group);
    EnableWindow(GetDlgItem(hwnd, DEVPROC_IDC_EDIT), n > 0);
    // The focus goes to a button that is usable in this state, so it is not left on one just
    // disabled; with nothing selected that is Cancel.
    SetFocus(GetDlgItem(hwnd, group ? DEVPROC_IDC_GROUP_EDIT : n > 0 ? DEVPROC_IDC_EDIT : IDCANCEL));
}

// Edits the chosen places together, or one dialog after another. Afterwards the list is rebuilt,
// because the edit may have changed the values it shows.
void DeviceProcessorDialog::edit(bool group)
{
    const std::vector<tagHCP*> chosen = selectedHcps();
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    int32_t changed = 0;
    // A group of one takes the other branch, which works out the devices to edit.
    if (group && chosen.size() > 1) {
        changed = devproc_editAttachments(hwnd, devices_, chosen);
    } else {
        for (tagHCP* hcp : chosen) {
            // Without a group the devices may differ, so each place gets just those attached to
            // it: of three devices with P2 on two, the P2 dialog edits two.
            OclTemplate<tagHDEV> attached(ocl_size(devices_));
            for (int32_t d = 0, n = ocl_size(devices_); d < n; ++d)
                if (HDevProc_find(devproc_deviceAt(devices_, d), hcp) != nullptr)
                    attached.add(devproc_deviceAt(devices_, d));
            // One changed place is enough to refresh the list, and leaving one dialog unchanged
            // does not keep the next from opening.
            changed |= devproc_editAttachments(hwnd, attached.getOcl(), {hcp});
        }
    }
    if (changed == 0)
        return;
    cancelToClose();
    fill();
    // Rows may have moved in the refill, so the selection is restored by tagHCP pointer and not by
    // index.
    for (int i = 0, n = static_cast<int>(SendMessage(list(), LB_GETCOUNT, 0, 0)); i < n; ++i) {
        auto* hcp = reinterpret_cast<tagHCP*>(SendMessage(list(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (std::find(chosen.begin(), chosen.end(), hcp) != chosen.end())
            SendMessage(list(), LB_SETSEL, TRUE, i);
    }
    updateButtons();
}

LRESULT DeviceProcessorDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case DEVPROC_IDC_LIST:
        // A double click edits place by place, even where a group edit would be possible.
        if (code == LBN_DBLCLK)
            edit(false);
        else if (code == LBN_SELCHANGE)
            updateButtons();
        break;
    case DEVPROC_IDC_EDIT:
    case DEVPROC_IDC_GROUP_EDIT:
        if (code == BN_CLICKED)
            edit(id == DEVPROC_IDC_GROUP_EDIT);
        break;
    default:
        break;
    }
    return 0;
}

PlatDialog deviceProcessorTemplate()
{
    // Group Edit is 6 wider than w, so it ends at 62 and leaves a gap of 6 before Edit at 68.
    constexpr int w = 50, h = 14;
    return PlatDialog{
        DEVCRE5_DEVICE_PROCESSOR_DIALOG,
        0,
        "I/O Device <=> Processor Definitions",
        DLGTEMPLATE_STYLE,
        0,
        0,
        316,
        176,
        {
            DlgLText("Device number:", -1, 6, 6, 60, 8),
            DlgLText("", DEVPROC_IDC_NUMBER, 82, 6, 60, 8),
            DlgLText("Number of devices:", -1, 6, 18, 72, 8),
            DlgLText("", DEVPROC_IDC_COUNT, 82, 18, 40, 8),
            DlgLText("", DEVPROC_IDC_GAP, 140, 18, 170, 8),
            DlgLText("&Proc ID", -1, 8, 34, 58, 8),
            DlgLText("SCHS", -1, 69, 34, 32, 8),
            DlgLText("Unit Add", -1, 103, 34, 34, 8),
            DlgLText("Timeout", -1, 139, 34, 34, 8),
            DlgLText("StaDet", -1, 176, 34, 22, 8),
            DlgLText("Pref CHPID", -1, 199, 34, 58, 8),
            DlgLText("ExplicitCand", -1, 259, 34, 50, 8),
            DlgListBox(DEVPROC_IDC_LIST, 6, 44, 304, 100,
                       LBS_NOTIFY | LBS_USETABSTOPS | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("&Group Edit...", DEVPROC_IDC_GROUP_EDIT, 6, 154, w + 6, h, WS_TABSTOP),
            DlgPushButton("&Edit...", DEVPROC_IDC_EDIT, 68, 154, w, h, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 200, 154, w, h, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 258, 154, w, h, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

void devproc_registerTemplate(HINSTANCE module)
{
    // The dialog is run by the name in this template, so register it before
    // devcre5_runDeviceProcessorDialog is called.
    plat_registerDialog(module, deviceProcessorTemplate());
}

int32_t devcre5_runDeviceProcessorDialog(HWND owner, OCL devices, int32_t alreadyChanged)
{
    // showDevices needs a lowest device, so an empty set is refused here, before a window exists.
    LOCALASSERT(ocl_size(devices) > 0);
    DeviceProcessorDialog dialog(devices, alreadyChanged);
    return dialog.doModal(owner, DEVCRE5_DEVICE_PROCESSOR_DIALOG) ? 1 : 0;
}

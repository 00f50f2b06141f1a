// "Change &SCHS": the devices moved into another subchannel set for the
// channel subsystems and the OS configurations the user chooses, in one
// unit of work; "SCHS_PROCESSOR_FOR_SCHS_LIST" and "IDD_EDIT_SCHS".
#include "main/dev/schs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "devdlgs.h"
#include "devosshared.h"
#include "devproc.h"
#include "di/devrnge.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/objname.h"
#include "di/sort.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "objs/vla.h"

namespace {

// Moves devices to another subchannel set by way of a list of targets and a one-digit edit box,
// for channel subsystems and for OS configurations. devlist_changeSchs checks the devices, opens a
// unit of work and runs a list for both modes; a list hands its selected rows to devlist_editSchs,
// whose dialog sends the change. The mode tells whether an untyped set holds tagHCP or tagHOPSYS
// pointers, so it must travel with that set. A failure after a partial send is passed up in
// SchsOutcome, and the unit of work is then backed out as a whole.
constexpr char HALF_SENT_BACKED_OUT[] =
    "The host refused part of the subchannel set change after the rest had been sent. The whole change is backed out.";
// Largest ID that fits one hexadecimal digit; currentId ignores anything above it.
constexpr uint32_t kSchsHighest = 15;

std::vector<tagHDEV*> devicesOf(OCL devices)
{
    return ocl_records<tagHDEV>(devices);
}

// Returns the device's link to this OS configuration, or null when it has none. The link array
// itself may be null, which counts as zero links.
const tagHDEVOS* definitionFor(const tagHDEV* device, const tagHOPSYS* opsys)
{
    for (int32_t i = 0, n = device->vlaDevOpsysLinks != nullptr ? vla_size(device->vlaDevOpsysLinks) : 0; i < n; ++i) {
        const auto* link = reinterpret_cast<const tagHDEVOS*>(vla_get(device->vlaDevOpsysLinks, i));
        if (link->lpHOpsys == opsys)
            return link;
    }
    return nullptr;
}

// The pattern must hold exactly one conversion for an unsigned long, as in "%4.4lX", which turns
// 0x1A0 into "01A0".
std::string formatted(const char* pattern, unsigned long value)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The channel subsystems the devices are attached to whose processor has
// several and is of neither small machine type, each once, by id.
std::vector<tagHCP*> channelSubsystemsOf(const std::vector<tagHDEV*>& devices)
{
    std::vector<tagHCP*> found;
    for (tagHDEV* device : devices) {
        OclTemplate<tagHCP> hcps(8);
        HDev_HCPAllSet(device, hcps.getOclRef());
        for (tagHCP* hcp : hcps.toVector()) {
            const tagHPROC* proc = HCP_getHProc(hcp);
            if (proc == nullptr || !HProc_isXMP(proc) || std::strcmp(proc->szProcUnit, "6436") == 0 ||
                std::strcmp(proc->szProcUnit, "6438") == 0)
                continue;
            // Two devices on the same channel subsystem both report it; the search keeps a single
            // row for it.
            if (std::find(found.begin(), found.end(), hcp) == found.end())
                found.push_back(hcp);
        }
    }
    // The characters of the ID decide, so "1A" precedes "A1" here, unlike in the EBCDIC order used
    // for OS configurations.
    std::sort(found.begin(), found.end(),
              [](tagHCP* a, tagHCP* b) { return std::string(HCP_getId(a)) < std::string(HCP_getId(b)); });
    return found;
}

// The OS configurations the devices are defined to, each once, in EBCDIC
// order of their ids.
std::vector<tagHOPSYS*> osConfigurationsOf(const std::vector<tagHDEV*>& devices)
{
    OclTemplate<tagHOPSYS> found(8);
    for (tagHDEV* device : devices) {
        for (int32_t i = 0, n = device->vlaDevOpsysLinks != nullptr ? vla_size(device->vlaDevOpsysLinks) : 0; i < n;
             ++i) {
            tagHOPSYS* opsys = reinterpret_cast<const tagHDEVOS*>(vla_get(device->vlaDevOpsysLinks, i))->lpHOpsys;
            // Read anew for each link, so that a configuration added a moment ago is found and not
            // added twice.
            const std::vector<tagHOPSYS*> listed = found.toVector();
            if (opsys != nullptr && std::find(listed.begin(), listed.end(), opsys) == listed.end())
                found.add(opsys);
        }
    }
    // In EBCDIC letters come before digits, so "A1" precedes "1A".
    sort_HOpsysSetByIdEBCDIC(found.getOcl());
    return found.toVector();
}

// Sends the change from inside onOK, so a refusal leaves the dialog open for another try. It keeps
// the two sets it is given, which must outlive the modal run; chosen_ holds tagHCP or tagHOPSYS
// pointers according to mode_.
class SchsEditDialog : public WinDialog {
public:
    SchsEditDialog(int32_t mode, OCL devices, OCL chosen)
        : WinDialog(SCHS_EDIT_HELP, 0), mode_(mode), devices_(devices), chosen_(chosen)
    {
    }

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;
    bool halfSent() const { return halfSent_; }

private:
    uint32_t currentId() const;
    // Each returns whether everything went; *sent counts what reached the
    // host before.
    bool sendForOsConfigurations(uint32_t id, int32_t* sent);
    bool sendForChannelSubsystems(uint32_t id, int32_t* sent);

    int32_t mode_;
    OCL devices_;
    OCL chosen_;
    // True once a failed attempt has left something at the host; an attempt that goes through
    // completely clears it.
    bool halfSent_ = false;
};

BOOL SchsEditDialog::onInitDialog(HWND focusControl)
{
    SetDlgItemText(hwnd, SCHS_IDC_EDIT_PROMPT,
                   mode_ == SCHS_MODE_CSS ? "Specify a subchannel set ID for the selected processor(s):"
                                          : "Specify a subchannel set ID for the selected operating system(s):");
    // EM_LIMITTEXT restricts typing but not SetDlgItemText, so the prefilled text must fit by
    // itself; currentId returns at most 15.
    SendDlgItemMessage(hwnd, SCHS_IDC_ID, EM_LIMITTEXT, 1, 0);
    // One hexadecimal digit, as it is read back.
    SetDlgItemText(hwnd, SCHS_IDC_ID, formatted("%lX", currentId()).c_str());
    return WinDialog::onInitDialog(focusControl);
}

// Finds the ID to prefill. For OS configurations it is the highest usable one among the links of
// the devices to the chosen entries: 0, 1 and 2 give 2, and no usable link gives 0. For channel
// subsystems just the first device and the first chosen entry count.
uint32_t SchsEditDialog::currentId() const
{
    const std::vector<tagHDEV*> devices = devicesOf(devices_);
    if (mode_ == SCHS_MODE_OS) {
        uint32_t highest = 0;
        for (const tagHOPSYS* opsys : ocl_records<tagHOPSYS>(chosen_))
            for (const tagHDEV* device : devices)
                if (const tagHDEVOS* link = definitionFor(device, opsys))
                    if (link->lpHDevOSTemp != nullptr && link->lpHDevOSTemp->ulSCHS <= kSchsHighest)
                        highest = std::max(highest, link->lpHDevOSTemp->ulSCHS);
        return highest;
    }
    // Both sets need an entry at index 0; devlist_editSchs returns before building the dialog when
    // one is empty.
    tagHDEVPROC* attachment = HDevProc_find(devices[0], reinterpret_cast<tagHCP*>(ocl_at(chosen_, 0)));
    HDevProcData data{};
    if (attachment == nullptr || HDevProc_getData(attachment, &data) != 0)
        return 0;
    return data.ulSCHS <= kSchsHighest ? data.ulSCHS : 0;
}

LRESULT SchsEditDialog::onOK()
{
    char text[8] = {};
    GetDlgItemText(hwnd, SCHS_IDC_ID, text, sizeof text);
    std::string id = text;
    // A lone blank becomes an empty string here and is turned down by the next test.
    id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; }), id.end());
    // Emptiness needs its own test, since all_of holds for an empty range and stoul throws when it
    // finds no digit.
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        gen_messageInfo(RingString(MSGID_SUBCHANNEL_SET_ID_IS_INVALID));
        SetFocus(GetDlgItem(hwnd, SCHS_IDC_ID));
        // With a limit of one character a full field takes no further digit; selecting its text
        // lets the next key replace it.
        SendDlgItemMessage(hwnd, SCHS_IDC_ID, EM_SETSEL, 0, -1);
        return 0;
    }
    // Base 16 reads "A" as 10. The digit test has already ruled out the signs and prefixes that
    // stoul would accept.
    const auto schs = static_cast<uint32_t>(std::stoul(id, nullptr, 16));
    // Counts this attempt alone; halfSent_ carries the finding from one attempt to the next.
    int32_t sent = 0;
    const bool done =
        mode_ == SCHS_MODE_OS ? sendForOsConfigurations(schs, &sent) : sendForChannelSubsystems(schs, &sent);
    // Suppose the second of three groups is refused: sent is 1 and halfSent_ becomes true. If the
    // retry is refused at the first group, sent is 0, yet the flag stays true.
    if (!done) {
        // A retry sends everything again; until then what went stays.
        halfSent_ = halfSent_ || sent > 0;
        return 0;
    }
    // A complete pass has covered each group again, so an earlier partial one no longer matters.
    halfSent_ = false;
    EndDialog(hwnd, IDOK);
    return 0;
}

// Leaves halfSent_ untouched, which is how devlist_editSchs learns that a cancelled dialog had
// already sent something.
LRESULT SchsEditDialog::onCancel()
{
    EndDialog(hwnd, 0);
    return 0;
}

// Sends one request per device range and skips ranges whose first device has none of the chosen
// configurations. It stops at the first refusal, with the earlier ranges already sent and counted
// in *sent.
bool SchsEditDialog::sendForOsConfigurations(uint32_t id, int32_t* sent)
{
    // The ranges of this selection, collected for each change.
    OclTemplate<tagHDEV> sorted(ocl_size(devices_) + 1);
    for (tagHDEV* device : devicesOf(devices_))
        sorted.add(device);
    // The devices are put in ID order before collectRanges groups them, with compareHDevsForHOpsys
    // as the comparison.
    sort_HDevSetById(sorted.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(sorted, compareHDevsForHOpsys);
    const std::vector<tagHOPSYS*> chosen = ocl_records<tagHOPSYS>(chosen_);
    auto block = std::make_unique<HDevOSAttrs>();
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        tagHDEV* first = ranges.getHDev(r, 0);
        OclTemplate<tagHOPSYS> configurations(static_cast<int32_t>(chosen.size()) + 1);
        // Just the first device is asked, so its answer stands for the whole range.
        for (tagHOPSYS* opsys : chosen)
            if (definitionFor(first, opsys) != nullptr)
                configurations.add(opsys);
        if (configurations.size() == 0)
            continue;
        OclTemplate<tagHDEV> members(ranges.countHDevsInRange(r) + 1);
        for (int32_t p = 0; p < ranges.countHDevsInRange(r); ++p)
            members.add(ranges.getHDev(r, p));
        *block = HDevOSAttrs{};
        // A new connection and a cleared block for each range keep the attributes of one range out
        // of the next.
        HDevConnection connection;
        if (!connection.start(configurations.at(0), first, block.get(), hwnd))
            return false;
        // Marks the subchannel set for update and clears the update marks of the entries, whatever
        // start left in the block.
        block->bUpdateSCHS = 1;
        for (HDevOSAttrsEntry& entry : block->aEntries)
            entry.bUpdate = 0;
        if (!HOpsysSet_makeHDevConnections(configurations.getOcl(), members.getOcl(), block.get(), id, hwnd))
            return false;
        // Counted once the host request has succeeded and before the model update, so *sent does
        // not depend on the latter.
        ++*sent;
        // What the model update reports does not stop the change.
        HOpsysSet_updateHDevConnections(configurations.getOcl(), members.getOcl(), block.get(), id, 1, hwnd);
    }
    return true;
}

// Sends one request per chosen channel subsystem for the devices attached to it. The first
// attachment found supplies the other settings of the single record, and the new ID is put in
// beside them.
bool SchsEditDialog::sendForChannelSubsystems(uint32_t id, int32_t* sent)
{
    const std::vector<tagHDEV*> devices = devicesOf(devices_);
    for (tagHCP* hcp : ocl_records<tagHCP>(chosen_)) {
        OclTemplate<tagHDEV> attached(static_cast<int32_t>(devices.size()) + 1);
        tagHDEVPROC* definition = nullptr;
        for (tagHDEV* device : devices) {
            tagHDEVPROC* attachment = HDevProc_find(device, hcp);
            // A device not attached to this channel subsystem is left out of the request.
            if (attachment == nullptr)
                continue;
            if (definition == nullptr)
                definition = attachment;
            attached.add(device);
        }
        // Without an attached device there is nothing to send, and *sent does not grow.
        if (definition == nullptr)
            continue;
        HDevProcData data{};
        HDevProc_getData(definition, &data);
        HDevProcAttrs record{};
        record.lpHProc = HCP_getHProc(hcp);
        record.ulCssId = HCP_getCSId(hcp);
        record.ulUnitAddr = devproc_unitAddressOf(definition, data);
        record.ePrefChpidGiven = data.ePrefChpidGiven;
        record.ulPrefChpid = data.ulPrefChpid;
        // DEVPROC_LETTER_NO becomes 1 and other values become 0; the timeout below follows the
        // same rule.
        record.ulStatusDetection = data.eStatusDetection == DEVPROC_LETTER_NO ? 1 : 0;
        record.ulTimeout = data.eTimeout == DEVPROC_LETTER_NO ? 1 : 0;
        // A value that is neither yes nor no goes out as no.
        record.eUnitAddrGiven = data.eUnitAddrGiven == DEVPROC_LETTER_YES ? DEVPROC_LETTER_YES : DEVPROC_LETTER_NO;
        record.eSCHSGiven = DEVPROC_LETTER_NO;
        record.ulSCHS = id;
        OclTemplate<HDevProcAttrs> entries(1);
        entries.add(&record);
        if (!HDev_updateHCPConnections(attached.getOcl(), entries.getOcl(), nullptr, hwnd, 0, 1))
            return false;
        ++*sent;
    }
    return true;
}

// Offers the targets of one mode and passes the selected rows to the edit dialog. It stays open
// when an edit ends without success, so several edits may report to the same outcome_ before it
// closes.
class SchsListDialog : public WinDialog {
public:
    SchsListDialog(OCL devices, int32_t mode, SchsOutcome* outcome)
        : WinDialog(SCHS_LIST_HELP, 0), devices_(devices), mode_(mode), outcome_(outcome)
    {
    }

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;
    LRESULT onCancel() override;

private:
    void showDevices();
    void fillRows();

    OCL devices_;
    int32_t mode_;
    SchsOutcome* outcome_;
    // Object behind each list row, in row order; its type follows mode_, hence the void pointers.
    std::vector<void*> rows_;
};

BOOL SchsListDialog::onInitDialog(HWND focusControl)
{
    // devlist_chooseSchsObjects can be called without going through devlist_changeSchs, so the
    // dialog makes the test itself. Ending with 0 looks like a cancel to the caller.
    if (errmess_complainIfNoDeepData(hwnd)) {
        EndDialog(hwnd, 0);
        return TRUE;
    }
    const bool css = mode_ == SCHS_MODE_CSS;
    SetDlgItemText(hwnd, SCHS_IDC_PROMPT,
                   css ? "Select that processor(s) for which the subchannel set ID needs to be modified."
                       : "Select that operating system(s) for which the subchannel set ID needs to be modified.");
    SetDlgItemText(hwnd, SCHS_IDC_HEAD_NAME, css ? "Processor" : "OS");
    SetDlgItemText(hwnd, SCHS_IDC_HEAD_TYPE, css ? "Type/Model" : "OS Type");
    SetDlgItemText(hwnd, SCHS_IDC_HEAD_DESCRIPTION, "Description");
    showDevices();
    fillRows();
    return WinDialog::onInitDialog(focusControl);
}

void SchsListDialog::showDevices()
{
    std::vector<uint32_t> numbers;
    // The device number is the upper half of ulDevId: 0x01A00000 gives 0x01A0, shown as "01A0".
    for (const tagHDEV* device : devicesOf(devices_))
        numbers.push_back(device->ulDevId >> 16);
    // Sorting puts the starting address first and lets the gap test compare neighbours only.
    std::sort(numbers.begin(), numbers.end());
    SetDlgItemText(hwnd, SCHS_IDC_FIRST, numbers.empty() ? "" : formatted("%4.4lX", numbers[0]).c_str());
    SetDlgItemText(hwnd, SCHS_IDC_COUNT, std::to_string(numbers.size()).c_str());
    bool gap = false;
    // 0100, 0101, 0103 count as a gap, and so would two equal numbers; with fewer than two devices
    // the loop does not run.
    for (size_t i = 1; i < numbers.size(); ++i)
        gap = gap || numbers[i] != numbers[i - 1] + 1;
    SetDlgItemText(hwnd, SCHS_IDC_GAP, gap ? "(Device IDs are not consecutive.)" : " ");
}

void SchsListDialog::fillRows()
{
    HWND list = GetDlgItem(hwnd, SCHS_IDC_LIST);
    // The stops 68 and 96 equal the distance of the headings at 76 and 104 from the name heading
    // at 8, so both must be moved together.
    const int tabs[] = {0, 68, 96};
    SendMessage(list, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    const std::vector<tagHDEV*> devices = devicesOf(devices_);
    std::vector<std::string> texts;
    // Each branch must push one text and one object per row, because the loop below pairs texts[i]
    // with rows_[i].
    if (mode_ == SCHS_MODE_CSS) {
        for (tagHCP* hcp : channelSubsystemsOf(devices)) {
            const tagHPROC* proc = HCP_getHProc(hcp);
            texts.push_back(std::string(nameObjectBarTextPtr(hcp)) + "\t" + proc->szProcUnit + "-" + proc->szProcModel +
                            "\t" + proc->szLocation);
            rows_.push_back(hcp);
        }
    } else {
        for (tagHOPSYS* opsys : osConfigurationsOf(devices)) {
            texts.push_back(std::string(opsys->szId) + (opsys->ulType == 2 ? "\tHollo" : "\tKRQ") + "\t\t" +
                            opsys->szDescription);
            rows_.push_back(opsys);
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // The returned index is used for the item data, so text and object stay together wherever
        // the list box puts the row.
        const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i].c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(rows_[i]));
    }
    // All rows start out selected: three rows give the range 0 to 2. Without rows, size() - 1
    // would wrap around.
    if (!texts.empty())
        SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, texts.size() - 1));
}

LRESULT SchsListDialog::onOK()
{
    HWND list = GetDlgItem(hwnd, SCHS_IDC_LIST);
    // A failure yields the negative LB_ERR, which must be caught with the empty selection before
    // the count becomes a vector size.
    const auto count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return 0;
    }
    std::vector<int> selected(static_cast<size_t>(count));
    SendMessage(list, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
    OclTemplate<void> chosen(static_cast<int32_t>(count));
    for (int row : selected)
        chosen.add(reinterpret_cast<void*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    // Zero, as after a cancelled edit, keeps the list open so that the user can choose again.
    if (devlist_editSchs(hwnd, mode_, devices_, chosen.getOcl(), outcome_) == 0)
        return 0;
    EndDialog(hwnd, 1);
    return 0;
}

LRESULT SchsListDialog::onCancel()
{
    EndDialog(hwnd, 0);
    return 0;
}

// onInitDialog fills the empty texts according to the mode. LBS_EXTENDEDSEL is required by the
// multiple-selection messages the dialog sends, and LBS_USETABSTOPS by the tabs in the rows.
PlatDialog schsListTemplate()
{
    constexpr DWORD listStyle = LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return PlatDialog{SCHS_LIST_DIALOG,
                      0,
                      "Object List for Subchannel Set ID Change",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      280,
                      176,
                      {
                          DlgLText("", SCHS_IDC_PROMPT, 6, 6, 268, 16),
                          DlgLText("Starting device address:", -1, 6, 26, 86, 8),
                          DlgLText("", SCHS_IDC_FIRST, 94, 26, 40, 8),
                          DlgLText("Number of devices:", -1, 6, 36, 86, 8),
                          DlgLText("", SCHS_IDC_COUNT, 94, 36, 40, 8),
                          DlgLText("", SCHS_IDC_GAP, 140, 36, 134, 8),
                          DlgLText("", SCHS_IDC_HEAD_NAME, 8, 50, 66, 8),
                          DlgLText("", SCHS_IDC_HEAD_TYPE, 76, 50, 26, 8),
                          DlgLText("", SCHS_IDC_HEAD_DESCRIPTION, 104, 50, 110, 8),
                          DlgListBox(SCHS_IDC_LIST, 6, 60, 210, 110, listStyle),
                          DlgDefPushButton("OK", IDOK, 224, 60, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 224, 78, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 224, 96, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// ES_UPPERCASE makes typed letters look like the prefilled ID, which "%lX" writes in capitals.
PlatDialog schsEditTemplate()
{
    return PlatDialog{SCHS_EDIT_DIALOG,
                      0,
                      "Edit Subchannel Set ID",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      236,
                      66,
                      {
                          DlgLText("", SCHS_IDC_EDIT_PROMPT, 6, 6, 224, 16),
                          DlgLText("Subchannel Set ID:", -1, 6, 28, 70, 8),
                          DlgEditText(SCHS_IDC_ID, 78, 26, 16, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
                          DlgDefPushButton("OK", IDOK, 38, 46, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 94, 46, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 150, 46, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Registers both templates under the names doModal is given, so it has to run before a dialog
// opens.
void schs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, schsListTemplate());
    plat_registerDialog(module, schsEditTemplate());
}

// Returns 1 when the list ended with a sent change, else 0; devlist_changeSchs relies on these two
// values when it joins results with |.
int32_t devlist_chooseSchsObjects(HWND owner, OCL devices, int32_t mode, SchsOutcome* outcome)
{
    SchsListDialog dialog(devices, mode, outcome);
    return dialog.doModal(owner, SCHS_LIST_DIALOG) ? 1 : 0;
}

// Returns IDOK only when the whole change went out. outcome may be null; its flag is set here but
// not reset, so a later successful edit from the same list does not hide an earlier partial one.
int32_t devlist_editSchs(HWND owner, int32_t mode, OCL devices, OCL chosen, SchsOutcome* outcome)
{
    if (devices == nullptr || chosen == nullptr || ocl_size(devices) == 0 || ocl_size(chosen) == 0)
        return 0;
    SchsEditDialog dialog(mode, devices, chosen);
    const bool sent = dialog.doModal(owner, SCHS_EDIT_DIALOG);
    if (outcome != nullptr && !sent && dialog.halfSent())
        outcome->halfSent = true;
    return sent ? IDOK : 0;
}

// *noDeepData tells the missing-data case from the other false returns, so the pointer must be
// valid.
bool devlist_changeSchs(HWND owner, OCL devices, bool* noDeepData)
{
    *noDeepData = false;
    if (errmess_complainIfNoDeepData(owner)) {
        *noDeepData = true;
        return false;
    }
    // One unsuitable device rejects the whole selection, before there is a unit of work to back
    // out.
    for (const tagHDEV* device : devicesOf(devices)) {
        if (!HDev_isAlternateSCHSAllowed(device)) {
            gen_messageError(RingString(MSGID_SOME_OF_SELECTED_DEVICES_ARE));
            return false;
        }
    }
    // Once this succeeds, each way out must back out or end the unit of work.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    SchsOutcome outcome;
    // The single | evaluates both calls; with || a success in the first list would keep the second
    // from opening.
    const int32_t result = devlist_chooseSchsObjects(owner, devices, SCHS_MODE_CSS, &outcome) |
                           devlist_chooseSchsObjects(owner, devices, SCHS_MODE_OS, &outcome);
    if (outcome.halfSent) {
        // No half-applied change is kept, whatever the other list did.
        uow_backout();
        gen_messageInfo(HALF_SENT_BACKED_OUT);
        return false;
    }
    // 1 | 0 is 1, so cancelling one list keeps the change made through the other; only 0 from both
    // gets here.
    if (result != 1) {
        uow_backout();
        return false;
    }
    uow_markForUpdate();
    return uow_end(RingString(MSGID_EDIT_SUBCHANNEL_SET_ID)) != 0;
}

// The UPKO compare reports dialog and the CSS/OS compare dialog, with their
// option dialogs: the open configuration's UPKO against an old UPKO of the
// qualifier, or one processor's CSS against an OS configuration, as NLT
// lists the differences.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "hi/rhreport.h"
#include "hi/rhver.h"
#include "main/dlgtemplate.h"
#include "main/host/nltrecords.h"
#include "main/host/nltrep.h"
#include "main/upkoask.h"
#include "nltcopies.h"
#include "nltdialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuupko.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t HELP_COMPARE = 5965;
constexpr int32_t HELP_COMPARE_OPTIONS = 5966;
constexpr int32_t HELP_CSS_OS = 5967;
constexpr int32_t HELP_CSS_OS_OPTIONS = 5968;
// The new name is cut to this length before the dialog shows it or compares the old name with it.
constexpr size_t NEW_UPKO_MAX = 47;
// Limits typing in the old name's field and says how much of a list line is the name. The lines
// give the name 45 columns, so a blank still follows a name of 44.
constexpr size_t UPKO_NAME_WIDTH = 44;
constexpr int COMPARE_ID_LIMIT = 8;
// A typed channel subsystem ID is thus one character, which readSide accepts only if it is a
// digit.
constexpr int COMPARE_CSS_LIMIT = 1;
constexpr int COMPARE_SWITCH_LIMIT = 2;
constexpr char MSG_SELECT_OLD[] = "Please select an UPKO to be compared";
constexpr char MSG_SAME[] = "New UPKO name and old UPKO name are the same - nothing to compare";
constexpr char MSG_NO_UPKOS[] = "No UPKOs found with qualifier %s";

// The report boxes of each group.
const std::vector<int> PROC_REPORTS = {4005, 4006, 4007, 4008, 4009, 4010, 4011, 4012};
// In each group the order counts: compareTemplate pairs the IDs with their labels by position, and
// request stores the check states under the same index.
const std::vector<int> SWITCH_REPORTS = {4014, 4015, 4016, 4017};
const std::vector<int> OS_REPORTS = {4019, 4020, 4021, 4022, 4023, 4024, 4025};
// The limitation fields and labels of each group.
const std::vector<int> PROC_LIMITS = {4026, 4027, 4028, 4031, 4032, 4033, 4034, 4035, 4036, 4055, 4056, 4057};
// Labels and lists stand together so that enableLimits can switch a whole row: 4029 and 4058 are
// the labels compareTemplate gives the switch row.
const std::vector<int> SWITCH_LIMITS = {4029, 4037, 4038, 4058};
const std::vector<int> OS_LIMITS = {4030, 4039, 4040, 4059};

// ids and texts must have the same length, since one index runs through both. Boxes are 11 units
// apart: the processor group starts at 72, so its eighth box is at 72 + 7 * 11 = 149 and ends just
// above the switch group at 160.
void addChecks(std::vector<PlatDialogItem>& items, const std::vector<int>& ids, const std::vector<const char*>& texts,
               int x, int y)
{
    for (size_t i = 0; i < ids.size(); ++i)
        items.push_back(DlgAutoCheckBox(texts[i], ids[i], x, y + 11 * static_cast<int>(i), 120, 10, WS_TABSTOP));
}

// One row of limits: its label, the new side's list and the old side's.
void addLimitRow(std::vector<PlatDialogItem>& items, int label, const char* text, const int (&ids)[2], int oldLabel,
                 int y)
{
    items.push_back(DlgLText(text, label, 150, y + 2, 54, 8));
    // CBS_DROPDOWN leaves the field editable, so an ID can be typed without opening the list,
    // which is filled only when it drops down.
    items.push_back(DlgComboBox(ids[0], 206, y, 56, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
    items.push_back(DlgLText("old:", oldLabel, 266, y + 2, 16, 8));
    items.push_back(DlgComboBox(ids[1], 284, y, 56, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
}

PlatDialog compareTemplate()
{
    // The old UPKO list has no CBS_SORT, unlike the limit lists, so its lines stay in the order in
    // which fillOldUpkos adds them.
    std::vector<PlatDialogItem> items = {
        DlgLText("New UPKO:", -1, 6, 8, 46, 8),
        DlgLText("", NLTCOMP_IDC_NEW_UPKO, 54, 7, 290, 10),
        DlgLText("Old UPKO:", -1, 6, 24, 46, 8),
        DlgComboBox(NLTCOMP_IDC_OLD_UPKO, 54, 22, 290, 90, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        DlgPushButton("&Qualifier...", NLTCOMP_IDC_QUALIFIER, 54, 38, 56, 14, WS_TABSTOP),
        DlgLText("", NLTCOMP_IDC_CURRENT, 116, 41, 120, 8),
        DlgAutoCheckBox("&Processor reports", NLTCOMP_IDC_PROC_GROUP, 6, 60, 130, 10, WS_TABSTOP),
        DlgAutoCheckBox("S&witch reports", NLTCOMP_IDC_SWITCH_GROUP, 6, 160, 130, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Operating system reports", NLTCOMP_IDC_OS_GROUP, 6, 218, 130, 10, WS_TABSTOP),
    };
    addChecks(items, PROC_REPORTS,
              {"Processor", "Channel subsystem", "Partition", "Channel path", "Control unit", "Control unit attachment",
               "Device", "Device attachment"},
              18, 72);
    addChecks(items, SWITCH_REPORTS, {"Switch", "Switch port", "Switch configuration", "Port configuration"}, 18, 172);
    addChecks(items, OS_REPORTS,
              {"Operating system", "EDT", "Generic", "Generic update", "Esoteric", "OS console", "OS device"}, 18, 230);
    addLimitRow(items, 4026, "Processor ID:", NLTCOMP_IDC_PROCESSOR, 4055, 72);
    addLimitRow(items, 4027, "CSS ID:", NLTCOMP_IDC_CSS, 4056, 90);
    addLimitRow(items, 4028, "Partition:", NLTCOMP_IDC_PARTITION, 4057, 108);
    addLimitRow(items, 4029, "Switch ID:", NLTCOMP_IDC_SWITCH, 4058, 172);
    addLimitRow(items, 4030, "OS config ID:", NLTCOMP_IDC_OS, 4059, 230);
    return dlgtemplate_standard(NLTCOMP_DIALOG, "UPKO Compare Reports", 350, 330, std::move(items),
                                DlgButtonRow{94, 310, 60, true});
}

PlatDialog compareOptionsTemplate()
{
    return dlgtemplate_standard(
        NLTCOMP_OPTION_DIALOG, "UPKO Compare Report Options", 200, 84,
        {
            DlgAutoCheckBox("Print &inserted data", NLTCOMP_IDC_PRINT[0], 10, 8, 150, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print &deleted data", NLTCOMP_IDC_PRINT[1], 10, 20, 150, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print &unchanged data", NLTCOMP_IDC_PRINT[2], 10, 32, 150, 10, WS_TABSTOP),
            DlgAutoCheckBox("Print unc&hanged item IDs", NLTCOMP_IDC_PRINT[3], 10, 44, 150, 10, WS_TABSTOP),
        },
        DlgButtonRow{16, 64, 60, true});
}

PlatDialog cssOsTemplate()
{
    return dlgtemplate_standard(
        NLTCOMPCO_DIALOG, "UPKO Compare CSS/OS Report", 230, 110,
        {
            DlgLText("UPKO:", -1, 8, 8, 50, 8),
            DlgLText("", NLTCOMPCO_IDC_UPKO, 62, 8, 160, 8),
            DlgLText("Processor ID:", -1, 8, 26, 52, 8),
            DlgComboBox(NLTCOMPCO_IDC_PROCESSOR, 62, 24, 70, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgLText("Partition:", -1, 8, 44, 52, 8),
            DlgComboBox(NLTCOMPCO_IDC_PARTITION, 62, 42, 70, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
            DlgLText("OS config ID:", -1, 8, 62, 52, 8),
            DlgComboBox(NLTCOMPCO_IDC_OS, 62, 60, 70, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{30, 88, 60, true});
}

PlatDialog cssOsOptionsTemplate()
{
    // WS_GROUP on the first button starts the group and the second joins it, so choosing one
    // clears the other.
    return dlgtemplate_standard(
        NLTCOMPCO_OPTION_DIALOG, "UPKO Compare CSS/OS Report Options", 200, 60,
        {
            DlgAutoRadioButton("Print &all data", NLTCOMPCO_IDC_ALL, 10, 8, 150, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("Print &different data", NLTCOMPCO_IDC_DIFFERENT, 10, 20, 150, 10),
        },
        DlgButtonRow{16, 40, 60, true});
}

// What is printed of the compare.
class CompareOptionsDialog : public WinDialog {
public:
    // Works on the caller's array, which must outlive the dialog. The boxes start from it and only
    // onOK writes it, so cancelling leaves it as it was.
    explicit CompareOptionsDialog(bool (&print)[NLT_CMP_PRINT_OPTIONS])
        : WinDialog(HELP_COMPARE_OPTIONS, 0), print_(print)
    {
    }
    BOOL onInitDialog(HWND focusControl) override
    {
        for (uint32_t i = 0; i < NLT_CMP_PRINT_OPTIONS; ++i)
            CheckDlgButton(hwnd, NLTCOMP_IDC_PRINT[i], print_[i] ? BST_CHECKED : BST_UNCHECKED);
        return WinDialog::onInitDialog(focusControl);
    }
    LRESULT onOK() override
    {
        for (uint32_t i = 0; i < NLT_CMP_PRINT_OPTIONS; ++i)
            print_[i] = IsDlgButtonChecked(hwnd, NLTCOMP_IDC_PRINT[i]) == BST_CHECKED;
        // IDOK is neither 0 nor -1, so doModal returns true and request goes on.
        EndDialog(hwnd, IDOK);
        return 0;
    }

private:
    bool (&print_)[NLT_CMP_PRINT_OPTIONS];
};

// Opens with the different data chosen, whatever printAll_ holds, and writes the reference only on
// OK.
class CssOsOptionsDialog : public WinDialog {
public:
    explicit CssOsOptionsDialog(bool& printAll) : WinDialog(HELP_CSS_OS_OPTIONS, 0), printAll_(printAll) {}
    BOOL onInitDialog(HWND focusControl) override
    {
        CheckRadioButton(hwnd, NLTCOMPCO_IDC_ALL, NLTCOMPCO_IDC_DIFFERENT, NLTCOMPCO_IDC_DIFFERENT);
        return WinDialog::onInitDialog(focusControl);
    }
    LRESULT onOK() override
    {
        printAll_ = IsDlgButtonChecked(hwnd, NLTCOMPCO_IDC_ALL) == BST_CHECKED;
        EndDialog(hwnd, IDOK);
        return 0;
    }

private:
    bool& printAll_;
};

// Collects the old UPKO, the reports and the limits, asks for the print options and requests the
// listing. In each pair of limit controls index 0 is the new side, filled by the inherited fill
// methods, and index 1 the old side, filled from the limit objects read for the old name. If both
// names are the same, the inherited methods fill the old side too.
class CompareDialog : public NltRequestDialog {
public:
    explicit CompareDialog(std::string newUpko) : NltRequestDialog(HELP_COMPARE, 0), newUpko_(std::move(newUpko)) {}
    // font_ is set only for the Courier font made in onInitDialog; the stock font is not kept
    // there, as stock objects need no deleting. The dialog object outlives its window, so no
    // control uses the font by now.
    ~CompareDialog() override
    {
        if (font_ != nullptr)
            DeleteObject(font_);
    }
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override
    {
        limits_.reset();
        return NltRequestDialog::onCancel();
    }

private:
    void enableLimits();
    void fillOldUpkos();
    void takeOldUpko();
    void fillOldSide(int id);
    // Ignores case: abc and ABC count as the same UPKO here.
    bool oldIsNew() const { return lstrcmpi(fieldText(NLTCOMP_IDC_OLD_UPKO).c_str(), newUpko_.c_str()) == 0; }
    // The old UPKO's limit objects, read once per old name.
    const rhReportLimitObjects* oldLimits();
    bool readSide(NltCompareSide& side, int s);
    // The entry chosen in the list, as the list holds it.
    std::string chosenText(int id) const;
    void offerCopies(int id);
    bool request();

    std::string newUpko_;
    HFONT font_ = nullptr;
    // Good only for the name in limitsOf_. While it is empty, oldLimits reads again even if the
    // name still matches.
    NltLimits limits_;
    std::string limitsOf_;
};

BOOL CompareDialog::onInitDialog(HWND focusControl)
{
    SetDlgItemText(hwnd, NLTCOMP_IDC_NEW_UPKO, newUpko_.c_str());
    SendDlgItemMessage(hwnd, NLTCOMP_IDC_OLD_UPKO, CB_LIMITTEXT, UPKO_NAME_WIDTH, 0);
    const bool hollo = rh_HostIsHollo() != 0;
    HFONT font = nullptr;
    if (hollo) {
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
        // Disabled as well as hidden, because a hidden button that is enabled still answers to its
        // mnemonic key.
        for (int id : {NLTCOMP_IDC_QUALIFIER, NLTCOMP_IDC_CURRENT}) {
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
            ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
        }
    } else {
        font = font_ = nlt_createCourierFont();
        SetDlgItemText(hwnd, NLTCOMP_IDC_CURRENT, ("(" + std::string(filedlg_qualifier()) + ")").c_str());
    }
    // Both fonts have a fixed width, which the list needs: fillOldUpkos lines up its columns with
    // blanks.
    for (int id : {NLTCOMP_IDC_NEW_UPKO, NLTCOMP_IDC_OLD_UPKO})
        SendDlgItemMessage(hwnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (int s = 0; s < 2; ++s) {
        // CB_LIMITTEXT holds back typing only; text chosen from the list or set by the program is
        // not cut.
        for (int id : {NLTCOMP_IDC_PROCESSOR[s], NLTCOMP_IDC_PARTITION[s], NLTCOMP_IDC_OS[s]})
            SendDlgItemMessage(hwnd, id, CB_LIMITTEXT, COMPARE_ID_LIMIT, 0);
        SendDlgItemMessage(hwnd, NLTCOMP_IDC_CSS[s], CB_LIMITTEXT, COMPARE_CSS_LIMIT, 0);
        SendDlgItemMessage(hwnd, NLTCOMP_IDC_SWITCH[s], CB_LIMITTEXT, COMPARE_SWITCH_LIMIT, 0);
    }
    // Check boxes start unchecked, so the limits are disabled until a report is chosen.
    enableLimits();
    util_centerWindow(hwnd);
    return NltRequestDialog::onInitDialog(focusControl);
}

// Has to run after each change of a report box. The group boxes are brought in line with their
// reports, then each group's limits are enabled if at least one of its reports is checked. With
// only Switch port (4015) checked, the four switch limit controls are enabled and the other
// groups' limits are not.
void CompareDialog::enableLimits()
{
    followMembers(NLTCOMP_IDC_PROC_GROUP, PROC_REPORTS);
    followMembers(NLTCOMP_IDC_SWITCH_GROUP, SWITCH_REPORTS);
    followMembers(NLTCOMP_IDC_OS_GROUP, OS_REPORTS);
    enable(PROC_LIMITS, anyChecked(PROC_REPORTS));
    enable(SWITCH_LIMITS, anyChecked(SWITCH_REPORTS));
    enable(OS_LIMITS, anyChecked(OS_REPORTS));
}

void CompareDialog::fillOldUpkos()
{
    const bool hollo = rh_HostIsHollo() != 0;
    const std::string qualifier = filedlg_qualifier();
    // The lines are gathered before the list is touched, so an error in the middle leaves the list
    // as it was.
    std::vector<std::string> lines;
    int32_t count = 0;
    // Must come before the loop, since it gives the number of hiNextUPKODescrip calls to make.
    if (!di_hiUPKODescripCount(qualifier.c_str(), &count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        LHIOI record = {};
        if (const int32_t rc = hiNextUPKODescrip(&record); rc != 0) {
            diDisplayHIError(hwnd, static_cast<uint32_t>(rc));
            return;
        }
        // A count of 0 shows as blanks of the same width, which keeps the next column in place.
        char blocks[24] = "      ";
        if (record.alField88[0] != 0)
            std::snprintf(blocks, sizeof blocks, "%6lu",
                          static_cast<unsigned long>(static_cast<uint32_t>(record.alField88[0])));
        // A negative width makes %*s pad on the right: -45 puts the name at the left in 45
        // columns. takeOldUpko relies on the name being the first column.
        char line[256];
        if (hollo)
            std::snprintf(line, sizeof line, "%*s %*s %*s", -45, record.szUpkoName, -7, blocks, -11, record.szField45);
        else
            std::snprintf(line, sizeof line, "%*s %*s %*s %*s", -45, record.szUpkoName, -9, record.szField141, -7,
                          blocks, -11, record.szField45);
        lines.emplace_back(line);
    }
    char complaint[128];
    std::snprintf(complaint, sizeof complaint, MSG_NO_UPKOS, qualifier.c_str());
    HWND list = GetDlgItem(hwnd, NLTCOMP_IDC_OLD_UPKO);
    // CB_RESETCONTENT also empties the edit field, so what the user has typed is saved here and
    // put back after the list is filled.
    char typed[64] = {};
    GetWindowText(list, typed, sizeof typed);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& l : lines)
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l.c_str()));
    SetWindowText(list, typed);
    if (lines.empty())
        complain(complaint);
}

// The chosen line's first 44 characters, its name, into the field.
void CompareDialog::takeOldUpko()
{
    HWND list = GetDlgItem(hwnd, NLTCOMP_IDC_OLD_UPKO);
    const auto index = SendMessage(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    char line[256] = {};
    // The length leaves out the terminating null, so 255 characters are the most that fit. The
    // lines of fillOldUpkos are built in a buffer of the same size and pass.
    if (SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= static_cast<LRESULT>(sizeof line))
        return;
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line));
    std::string name(line, strnlen(line, UPKO_NAME_WIDTH));
    // Takes off the column's padding: ABC followed by 41 blanks becomes ABC. For a line of blanks
    // only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole name goes.
    name.erase(name.find_last_not_of(' ') + 1);
    SetWindowText(list, name.c_str());
}

const rhReportLimitObjects* CompareDialog::oldLimits()
{
    const std::string old = fieldText(NLTCOMP_IDC_OLD_UPKO);
    // Both parts are needed: limits_ may have been released while limitsOf_ still holds the name.
    if (limits_ && limitsOf_ == old)
        return limits_.get();
    limits_.reset();
    rhReportLimitObjects* read = nullptr;
    const uint32_t rc = rhIOI_getReportLimitObjects(old.c_str(), &read, 1);
    limits_.reset(read);
    limitsOf_ = old;
    // Only the low 16 bits decide whether an error is shown. What was read is returned in either
    // case, and a null result makes the next call try again.
    if ((rc & 0xFFFF) != 0)
        diDisplayHIError(hwnd, rc);
    return limits_.get();
}

// Fills one list of the old side. onCommand sends here each drop-down that is not one of the new
// side's lists, so the old name is asked for before anything else.
void CompareDialog::fillOldSide(int id)
{
    if (fieldText(NLTCOMP_IDC_OLD_UPKO).empty()) {
        complain(MSG_SELECT_OLD);
        return;
    }
    const int s = 1;
    // Comparing within one UPKO needs no limit objects: the methods of the new side serve, but
    // with the old side's processor field.
    if (oldIsNew()) {
        if (id == NLTCOMP_IDC_PROCESSOR[s])
            fillProcessors(id);
        else if (id == NLTCOMP_IDC_CSS[s])
            fillChannelSubsystems(id, NLTCOMP_IDC_PROCESSOR[s]);
        else if (id == NLTCOMP_IDC_PARTITION[s])
            fillPartitions(id, NLTCOMP_IDC_PROCESSOR[s]);
        else if (id == NLTCOMP_IDC_SWITCH[s])
            fillSwitches(id);
        else
            fillOsConfigs(id);
        return;
    }
    const rhReportLimitObjects* limits = oldLimits();
    if (limits == nullptr)
        return;
    const std::string processor = fieldText(NLTCOMP_IDC_PROCESSOR[s]);
    // The two lookups by processor may give no value, which value_or turns into an empty list.
    std::vector<std::string> entries;
    if (id == NLTCOMP_IDC_PROCESSOR[s])
        entries = nltlimits_processors(*limits);
    else if (id == NLTCOMP_IDC_CSS[s])
        entries = nltlimits_channelSubsystems(*limits, processor).value_or(std::vector<std::string>{});
    else if (id == NLTCOMP_IDC_PARTITION[s])
        entries = nltlimits_partitions(*limits, processor).value_or(std::vector<std::string>{});
    else if (id == NLTCOMP_IDC_SWITCH[s])
        entries = nltlimits_switches(*limits);
    else if (id == NLTCOMP_IDC_OS[s])
        entries = nltlimits_osConfigs(*limits);
    // Channel subsystems and partitions are listed per processor, so without a processor ID the
    // user is asked for one and the list stays as it is.
    const bool perProcessor = id == NLTCOMP_IDC_CSS[s] || id == NLTCOMP_IDC_PARTITION[s];
    if (perProcessor && processor.empty()) {
        complain("Please specify Processor ID");
        return;
    }
    const char* complaint = id == NLTCOMP_IDC_PROCESSOR[s] ? "No processors defined"
                            : id == NLTCOMP_IDC_SWITCH[s]  ? "No switches defined"
                            : id == NLTCOMP_IDC_OS[s]      ? "No operating systems defined"
                            : id == NLTCOMP_IDC_CSS[s]     ? "Processor %s has no channel subsystems defined"
                                                           : "Processor %s has no partitions defined";
    char text2[160];
    // Three of the five texts have no %s, and snprintf ignores the surplus argument. For processor
    // P1 the last one reads: Processor P1 has no partitions defined.
    std::snprintf(text2, sizeof text2, complaint, processor.c_str());
    fillList(id, entries, text2);
}

LRESULT CompareDialog::onCommand(int id, HWND control, int code)
{
    if (id == NLTCOMP_IDC_PROC_GROUP || id == NLTCOMP_IDC_SWITCH_GROUP || id == NLTCOMP_IDC_OS_GROUP) {
        // The group's reports are set first, because enableLimits works from their state.
        setMembers(id, id == NLTCOMP_IDC_PROC_GROUP     ? PROC_REPORTS
                       : id == NLTCOMP_IDC_SWITCH_GROUP ? SWITCH_REPORTS
                                                        : OS_REPORTS);
        enableLimits();
        return 0;
    }
    // The report boxes have the IDs 4005 to 4025, so a click on one of them comes through here to
    // update its group box and the limits.
    if (id >= PROC_REPORTS.front() && id <= OS_REPORTS.back() && id != NLTCOMP_IDC_SWITCH_GROUP &&
        id != NLTCOMP_IDC_OS_GROUP) {
        enableLimits();
        return 0;
    }
    if (id == NLTCOMP_IDC_QUALIFIER) {
        // Only the label is refreshed, and only if the qualifier has changed; the list of old
        // UPKOs is read anew each time it drops down.
        BOOL changed = FALSE;
        if (filedlg_askQualifier(hwnd, &changed) && changed)
            SetDlgItemText(hwnd, NLTCOMP_IDC_CURRENT, ("(" + std::string(filedlg_qualifier()) + ")").c_str());
        return 0;
    }
    if (id == NLTCOMP_IDC_OLD_UPKO) {
        if (code == CBN_DROPDOWN)
            fillOldUpkos();
        else if (code == CBN_SELCHANGE)
            takeOldUpko();
        return 0;
    }
    // There is no return here: after the offer the selection still goes to the base class below.
    if (code == CBN_SELCHANGE)
        offerCopies(id);
    if (code != CBN_DROPDOWN)
        return NltRequestDialog::onCommand(id, control, code);
    // Filling at the drop-down makes a list fit the other fields as they are then, such as the
    // processor ID that the partition list depends on.
    if (id == NLTCOMP_IDC_PROCESSOR[0])
        fillProcessors(id);
    else if (id == NLTCOMP_IDC_CSS[0])
        fillChannelSubsystems(id, NLTCOMP_IDC_PROCESSOR[0]);
    else if (id == NLTCOMP_IDC_PARTITION[0])
        fillPartitions(id, NLTCOMP_IDC_PROCESSOR[0]);
    else if (id == NLTCOMP_IDC_SWITCH[0])
        fillSwitches(id);
    else if (id == NLTCOMP_IDC_OS[0])
        fillOsConfigs(id);
    else
        fillOldSide(id);
    return 0;
}

// At CBN_SELCHANGE the edit field may still show the previous text, so fieldText would not do for
// the entry just chosen. Gives an empty string when nothing is selected.
std::string CompareDialog::chosenText(int id) const
{
    HWND list = GetDlgItem(hwnd, id);
    const auto index = SendMessage(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return {};
    const auto length = SendMessage(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    // One more than the length, for the terminating null. The returned string ends at the first
    // null, so it is right even if the reported length was larger than the text.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

void CompareDialog::offerCopies(int id)
{
    if (!nltcopies_offered())
        return;
    // The changed list's new value goes in as the chosen text; the other values are what the
    // fields show at this moment.
    nltcopies_offer(hwnd,
                    NltCopyFields{id, chosenText(id), fieldText(NLTCOMP_IDC_PROCESSOR[0]),
                                  fieldText(NLTCOMP_IDC_PROCESSOR[1]), fieldText(NLTCOMP_IDC_CSS[0]), oldIsNew()});
}

// A side's limits; false, with the field selected, for a channel subsystem
// ID that is not decimal.
bool CompareDialog::readSide(NltCompareSide& side, int s)
{
    side.processor = fieldText(NLTCOMP_IDC_PROCESSOR[s]);
    side.partition = fieldText(NLTCOMP_IDC_PARTITION[s]);
    side.switchId = fieldText(NLTCOMP_IDC_SWITCH[s]);
    side.osConfig = fieldText(NLTCOMP_IDC_OS[s]);
    const std::string css = fieldText(NLTCOMP_IDC_CSS[s]);
    // An empty field is valid and leaves cssId as the request was created with.
    if (css.empty())
        return true;
    // Lets digits only through, no sign or blank, so std::stoi below has a number to read.
    if (css.find_first_not_of("0123456789") != std::string::npos) {
        gen_messageWarning(RingString(MSGID_INVALID_VALUE));
        gen_selectField(hwnd, NLTCOMP_IDC_CSS[s]);
        return false;
    }
    side.cssId = std::stoi(css);
    return true;
}

// nltcomp_requestCompare: true when the dialog may end.
bool CompareDialog::request()
{
    std::string old = fieldText(NLTCOMP_IDC_OLD_UPKO);
    if (old.empty()) {
        complain(MSG_SELECT_OLD);
        return false;
    }
    if (old == newUpko_) {
        complain(MSG_SAME);
        return false;
    }
    NltCompareRequest r;
    // Writes the choices straight into r.print. Cancelling here returns to the compare dialog with
    // its entries kept.
    if (!CompareOptionsDialog(r.print).doModal(hwnd, NLTCOMP_OPTION_DIALOG))
        return false;
    // The new side is read first and a bad ID there stops the test, so the user gets one warning
    // at a time, with its field selected.
    if (!readSide(r.newSide, 0) || !readSide(r.oldSide, 1))
        return false;
    // A hypervisor host's name of parts goes as the parts, run together.
    if (rh_HostIsHollo() && isHolloUpkoName(old.c_str())) {
        // Each part has room for a name of the field's full width. Parts A, B and C are sent as
        // ABC.
        char name[UPKO_NAME_WIDTH + 1] = {}, type[UPKO_NAME_WIDTH + 1] = {}, mode[UPKO_NAME_WIDTH + 1] = {};
        splitHolloUpkoName(old.c_str(), name, type, mode);
        old = std::string(name) + type + mode;
    }
    r.oldUpko = old;
    // The index ties a box to its place in the request: procReports[3] is box 4008, Channel path.
    for (size_t i = 0; i < PROC_REPORTS.size(); ++i)
        r.procReports[i] = checked(PROC_REPORTS[i]);
    for (size_t i = 0; i < SWITCH_REPORTS.size(); ++i)
        r.switchReports[i] = checked(SWITCH_REPORTS[i]);
    for (size_t i = 0; i < OS_REPORTS.size(); ++i)
        r.osReports[i] = checked(OS_REPORTS[i]);
    const bool shown = nlt_requestListing(hwnd, nltrec_compare(r));
    // Released whether or not the listing was shown. If the dialog stays open, the next old-side
    // list reads them again.
    limits_.reset();
    return shown;
}

LRESULT CompareDialog::onOK()
{
    if (request())
        EndDialog(hwnd, IDOK);
    return 0;
}

// Asks for a processor, a partition and an OS configuration of one UPKO. The UPKO name is only
// displayed; the request is built from the three fields and the print option.
class CssOsDialog : public NltRequestDialog {
public:
    explicit CssOsDialog(std::string upko) : NltRequestDialog(HELP_CSS_OS, 0), upko_(std::move(upko)) {}
    BOOL onInitDialog(HWND focusControl) override
    {
        SetDlgItemText(hwnd, NLTCOMPCO_IDC_UPKO, upko_.c_str());
        for (int id : {NLTCOMPCO_IDC_PROCESSOR, NLTCOMPCO_IDC_PARTITION, NLTCOMPCO_IDC_OS})
            SendDlgItemMessage(hwnd, id, CB_LIMITTEXT, COMPARE_ID_LIMIT, 0);
        util_centerWindow(hwnd);
        return NltRequestDialog::onInitDialog(focusControl);
    }
    LRESULT onCommand(int id, HWND control, int code) override
    {
        // The lists are filled as they drop down, the partitions by the processor ID then in the
        // field; other notifications go to the base class.
        if (code != CBN_DROPDOWN)
            return NltRequestDialog::onCommand(id, control, code);
        if (id == NLTCOMPCO_IDC_PROCESSOR)
            fillProcessors(id);
        else if (id == NLTCOMPCO_IDC_PARTITION)
            fillPartitions(id, NLTCOMPCO_IDC_PROCESSOR);
        else if (id == NLTCOMPCO_IDC_OS)
            fillOsConfigs(id);
        return 0;
    }
    LRESULT onOK() override
    {
        NltCssOsRequest r;
        // The options come first and the fields are read after them. Cancelling the options keeps
        // this dialog open.
        if (!CssOsOptionsDialog(r.printAll).doModal(hwnd, NLTCOMPCO_OPTION_DIALOG))
            return 0;
        r.processor = fieldText(NLTCOMPCO_IDC_PROCESSOR);
        r.partition = fieldText(NLTCOMPCO_IDC_PARTITION);
        r.osConfig = fieldText(NLTCOMPCO_IDC_OS);
        // Without a listing the dialog stays open, so the entries can be changed and tried again.
        if (nlt_requestListing(hwnd, nltrec_cssOsCompare(r)))
            EndDialog(hwnd, IDOK);
        return 0;
    }

private:
    std::string upko_;
};

} // namespace

// newUpko must not be null, as a std::string is built from it. Like doModal, this throws
// DialogException if the dialog failed.
bool nltcomp_runCompareDialog(HWND parent, LPCSTR newUpko)
{
    return CompareDialog(std::string(newUpko).substr(0, NEW_UPKO_MAX)).doModal(parent, NLTCOMP_DIALOG);
}

// upko must not be null, and here the name is not cut.
bool nltcompco_runDialog(HWND parent, LPCSTR upko)
{
    return CssOsDialog(upko).doModal(parent, NLTCOMPCO_DIALOG);
}

// The option dialogs are registered along with the two main ones, since doModal on them happens
// inside onOK and needs their templates by then.
void nltcomp_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, compareTemplate());
    plat_registerDialog(module, compareOptionsTemplate());
    plat_registerDialog(module, cssOsTemplate());
    plat_registerDialog(module, cssOsOptionsTemplate());
}

// The Compare KWB Files dialog: the new and the old configuration file (the
// open configuration is the new one), the reports in groups whose boxes
// tick and clear their members, and the run behind OK.
#include <initializer_list>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "di/gen.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/report.h"
#include "main/dlgtemplate.h"
#include "main/filedlg.h"
#include "main/mainlib.h"
#include "main/physmismatch.h"
#include "main/windialog.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/obufile.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr char kSelectConfiguration[] = "Please select a configuration";
constexpr char kSelectReport[] = "Please select a report";
constexpr int32_t kCompareWaitCursor = 32514;

// A report check box: its report and the tables that report reads.
struct ReportBox {
    int id;
    const char* text;
    // The number handed to KComp_SelectReport, so it has to agree with the one the compare itself
    // uses, such as 13 for panels.
    int32_t report;
    // Names looked up in the run's table list to flag them for export. Panel lists CABINET as
    // well, since its compare reads the cabinets to tell the general boxes apart.
    std::vector<const char*> tables;
};

const std::vector<ReportBox>& reportBoxes()
{
    // Built once, on the first call. The report numbers run on without a gap except for 16, which
    // has no box here.
    static const std::vector<ReportBox> boxes = {
        {4006, "&Processor", 0, {"PROC"}},
        {4007, "P&artition", 1, {"PART"}},
        {4008, "C&hannel Path", 2, {"CHPID"}},
        {4010, "Sw&itch", 3, {"DIR"}},
        {4011, "Switch P&ort", 4, {"PORT"}},
        {4013, "&Controller", 5, {"CONTRLLR", "CCI", "CDI"}},
        {4014, "Control &Unit", 6, {"CU"}},
        {4016, "&String", 7, {"STRING", "SI"}},
        {4017, "Uni&t", 8, {"UNIT"}},
        {4018, "De&vice", 9, {"DEVICE"}},
        {4020, "Crossbar S&witch", 10, {"XBAR", "XCI", "XCUI"}},
        {4021, "Na&med Crossbar Configuration", 11, {"XBARCFG"}},
        {4023, "Cabi&net", 12, {"CABINET"}},
        {4024, "Pane&l", 13, {"CABINET", "PANEL"}},
        {4025, "Patchpo&rt", 14, {"CABINET", "PATCHPRT"}},
        {4027, "&General Box", 15, {"CABINET"}},
        {4028, "&General Box Port", 17, {"CABINET", "PATCHPRT"}},
        {4030, "Ca&ble", 18, {"CABLE", "CONNECT"}},
        {4031, "Con&verter", 19, {"CONVERTR"}},
        {4032, "TWIL &Link", 20, {"TWILLINK"}},
    };
    return boxes;
}

// A group check box and its members, which follow the template's order.
struct ReportGroup {
    int id;
    const char* text;
    // Ids from reportBoxes. A member without an entry there would get an empty label, and ticking
    // it would select nothing.
    std::vector<int> members;
};

const std::vector<ReportGroup>& reportGroups()
{
    // The order is the layout: kwbcompTemplate places the groups as they come and starts its
    // second column after the device group.
    static const std::vector<ReportGroup> groups = {
        {KWBCOMP_IDC_PROCESSOR_GROUP, "&Processor Compare Reports", {4006, 4007, 4008}},
        {KWBCOMP_IDC_SWITCH_GROUP, "Sw&itch Compare Reports", {4010, 4011}},
        {KWBCOMP_IDC_CONTROLLER_GROUP, "&Controller Compare Reports", {4013, 4014}},
        {KWBCOMP_IDC_DEVICE_GROUP, "De&vice Compare Reports", {4016, 4017, 4018}},
        {KWBCOMP_IDC_CROSSBAR_GROUP, "Crossbar S&witch Compare Reports", {4020, 4021}},
        {KWBCOMP_IDC_PATCHPORT_GROUP, "Patchpo&rt Compare Reports", {4023, 4024, 4025}},
        {KWBCOMP_IDC_GENERAL_BOX_GROUP, "&General Box Compare Reports", {4027, 4028}},
        {KWBCOMP_IDC_CONNECTION_GROUP, "C&onnection Compare Reports", {4030, 4031, 4032}},
    };
    return groups;
}

const char* boxText(int id)
{
    for (const ReportBox& box : reportBoxes())
        if (box.id == id)
            return box.text;
    return "";
}

PlatDialog kwbcompTemplate()
{
    constexpr int left = 8;
    constexpr int right = 150;
    constexpr int rowHeight = 11;
    std::vector<PlatDialogItem> items = {
        DlgLText("n&ew KWB/KWR File:", -1, left, 8, 70, 8),
        DlgLText("(currently loaded)", KWBCOMP_IDC_LOADED, 80, 8, 70, 8),
        DlgEditText(KWBCOMP_IDC_NEW_FILE, left, 18, 256, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", KWBCOMP_IDC_NEW_BROWSE, 268, 17, 16, 14, WS_TABSTOP),
        DlgLText("ol&d KWB/KWR File:", -1, left, 36, 70, 8),
        DlgEditText(KWBCOMP_IDC_OLD_FILE, left, 46, 256, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgPushButton("...", KWBCOMP_IDC_OLD_BROWSE, 268, 45, 16, 14, WS_TABSTOP),
    };
    // Four groups a column, each box a row, a gap after each group.
    int y[2] = {68, 68};
    int column = 0;
    for (const ReportGroup& group : reportGroups()) {
        const int x = column == 0 ? left : right;
        items.push_back(DlgAutoCheckBox(group.text, group.id, x, y[column], 136, 10, WS_TABSTOP));
        y[column] += rowHeight;
        for (int member : group.members) {
            items.push_back(DlgAutoCheckBox(boxText(member), member, x + 12, y[column], 124, 10, WS_TABSTOP));
            y[column] += rowHeight;
        }
        y[column] += 4;
        if (group.id == KWBCOMP_IDC_DEVICE_GROUP)
            column = 1;
    }
    return dlgtemplate_standard(KWBCOMP_DIALOG, "KWB Compare Reports", 292, 266, std::move(items),
                                DlgButtonRow{63, 244, 60, true});
}

bool reportChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Keeps a group box and its members in step after a click. A group passes its state to its
// members; a member has the group worked out anew. With 4010 and 4011 ticked, clearing 4011 clears
// the switch group and leaves 4010 ticked. An id that belongs to no group changes nothing.
void onCheckBox(HWND dialog, int id)
{
    for (const ReportGroup& group : reportGroups()) {
        if (group.id == id) {
            // The boxes are automatic, so the state read here is already the one after the click.
            const UINT state = reportChecked(dialog, id) ? BST_CHECKED : BST_UNCHECKED;
            for (int member : group.members)
                CheckDlgButton(dialog, member, state);
            return;
        }
        for (int member : group.members) {
            if (member != id)
                continue;
            bool all = true;
            for (int other : group.members)
                all = all && reportChecked(dialog, other);
            CheckDlgButton(dialog, group.id, all ? BST_CHECKED : BST_UNCHECKED);
            return;
        }
    }
}

std::string compareFieldText(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    // Room for the text and its terminating null. GetWindowText returns the length without the
    // null, and the resize cuts the string to it: five characters need a buffer of 6, an empty
    // field a buffer of 1.
    std::string text(static_cast<size_t>(GetWindowTextLength(field)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(field, text.data(), static_cast<int>(text.size()))));
    return trim(text);
}

// The field's present text is the starting name, cut to FILEDLG_NAME_SIZE - 1 characters. The
// field keeps its text unless filedlg_chooseFile returns nonzero.
void browse(HWND dialog, int field)
{
    char name[FILEDLG_NAME_SIZE] = "";
    lstrcpyn(name, compareFieldText(dialog, field).c_str(), FILEDLG_NAME_SIZE);
    if (filedlg_chooseFile(name, static_cast<uint32_t>(field), 0))
        SetDlgItemText(dialog, field, name);
}

// With a configuration open the new file is fixed: read-only, without its browse button, and the
// focus goes to the old file. Otherwise the "(currently loaded)" label is hidden and both names
// can be entered.
void initCompareDialog(HWND dialog)
{
    if (fMgmt_CFGFileIsOpen()) {
        SetDlgItemText(dialog, KWBCOMP_IDC_NEW_FILE, fMgmt_getCFGName());
        SendDlgItemMessage(dialog, KWBCOMP_IDC_NEW_FILE, EM_SETREADONLY, TRUE, 0);
        ShowWindow(GetDlgItem(dialog, KWBCOMP_IDC_NEW_BROWSE), SW_HIDE);
        SetFocus(GetDlgItem(dialog, KWBCOMP_IDC_OLD_FILE));
    } else {
        ShowWindow(GetDlgItem(dialog, KWBCOMP_IDC_LOADED), SW_HIDE);
        SetFocus(GetDlgItem(dialog, KWBCOMP_IDC_NEW_FILE));
    }
    util_centerWindow(dialog);
}

// The two files must be named; false after the box, the focus on the first
// empty one.
bool filesNamed(HWND dialog)
{
    for (int id : {KWBCOMP_IDC_NEW_FILE, KWBCOMP_IDC_OLD_FILE}) {
        if (compareFieldText(dialog, id).empty()) {
            gen_messageError(kSelectConfiguration);
            SetFocus(GetDlgItem(dialog, id));
            return false;
        }
    }
    return true;
}

// The group boxes need no look: onCheckBox ticks a group only together with its members.
bool anyReportChecked(HWND dialog)
{
    for (const ReportBox& box : reportBoxes())
        if (reportChecked(dialog, box.id))
            return true;
    return false;
}

// Selects the report of every ticked box and flags the tables it reads. Flags are set and never
// cleared here, so reports can share a table: Cabinet and Panel both set CABINET to 1. The export
// is given these flags, so this has to run before kwbcomp_exportBoth.
void selectReports(HWND dialog, KComp_Report* context, CompareTableList& tables)
{
    for (const ReportBox& box : reportBoxes()) {
        if (!reportChecked(dialog, box.id))
            continue;
        KComp_SelectReport(context, box.report);
        for (const char* name : box.tables)
            for (CompareTableFlag& table : tables)
                if (table.name == name)
                    table.exportFlag = 1;
    }
}

// The modification time's text, or none when the file cannot be examined.
void setTimes(KComp_Report* context, const CompareWorkArea& work)
{
    char stamp[OBU_TIMESTAMP_SIZE] = "";
    KComp_SetOldConfigTime(context, obuGetModTimestamp(stamp, work.oldFile.c_str()));
    KComp_SetNewConfigTime(context, obuGetModTimestamp(stamp, work.newFile.c_str()));
}

// The context and the run's folders of one run, gone on every way out.
struct RunContext {
    KComp_Report* context = KComp_New(KCOMP_MODE_WINDOW);
    // Releases the context alone; run passes the folders to kwbcomp_cleanup itself.
    ~RunContext() { KComp_Delete(context); }
    RunContext() = default;
    // A copy would hand the same context to KComp_Delete twice.
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;
};

// A return before EndDialog leaves the dialog open with its entries, so they can be corrected and
// OK pressed again.
void run(HWND dialog)
{
    imt_printf("kwb compare -- entry");
    if (!filesNamed(dialog))
        return;
    // The resolution's test mode: the new file as local configuration, the
    // old one as master, no data set name; the run goes on whatever it gives.
    if (GetProfileBoolean(PROFILE_TRACE_SECTION, "PhysMisResOnCompare")) {
        // This comes before the report check, so the resolution runs even when no report is
        // ticked.
        const std::string local = compareFieldText(dialog, KWBCOMP_IDC_NEW_FILE);
        PhysMismatchResolution(local.c_str(), compareFieldText(dialog, KWBCOMP_IDC_OLD_FILE).c_str(), local.c_str(),
                               nullptr);
    }
    if (!anyReportChecked(dialog)) {
        gen_messageError(kSelectReport);
        return;
    }
    CompareWorkArea work;
    CompareTableList tables;
    kwbcomp_initWorkArea(work, tables);
    RunContext compare;
    if (kwbcomp_optionDialog(dialog, compare.context) != 0)
        return;
    work.newFile = compareFieldText(dialog, KWBCOMP_IDC_NEW_FILE);
    work.oldFile = compareFieldText(dialog, KWBCOMP_IDC_OLD_FILE);
    if (kwbcomp_prepareFolders(work) != 0)
        return;
    selectReports(dialog, compare.context, tables);
    void* report = nullptr;
    {
        // The block ends the cursor's scope before the output is shown.
        ScopedCursor wait(kCompareWaitCursor);
        if (!kwbcomp_exportBoth(main_getMainHwnd(), work, tables)) {
            // The folders are already prepared at this point, so this way out has to clear them
            // too.
            kwbcomp_cleanup(work, tables);
            return;
        }
        // EndDialog does not destroy the window at once; it lasts until the dialog procedure
        // returns, so its handle can still go to kwbcomp_showOutput below. From here on the
        // dialog's result is IDOK, whatever the compare gives.
        EndDialog(dialog, IDOK);
        KComp_SetOldConfigName(compare.context, work.oldFile.c_str());
        KComp_SetNewConfigName(compare.context, work.newFile.c_str());
        setTimes(compare.context, work);
        KComp_Compare(compare.context, work.oldFolder.c_str(), work.newFolder.c_str(), &report);
        // Has to wait for KComp_Compare, which is given both folders.
        kwbcomp_cleanup(work, tables);
    }
    // Without a report a trace entry is written instead, and the dialog closes all the same.
    if (report != nullptr)
        kwbcomp_showOutput(dialog, static_cast<OBUGB*>(report));
    else
        obuTrace(KWBCOMP_TRACE, __FILE__, __LINE__, "report output is NULL");
    imt_printf("kwb compare -- exit");
}

} // namespace

INT_PTR CALLBACK kwbcomp_dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        initCompareDialog(dialog);
        // FALSE keeps the focus that initCompareDialog has set; TRUE would give it to the default
        // control.
        return FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        switch (id) {
        case IDOK:
            run(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DIALOG_HELP:
            kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, KWBCOMP_HELP_DIALOG);
            return TRUE;
        case KWBCOMP_IDC_NEW_BROWSE:
            browse(dialog, KWBCOMP_IDC_NEW_FILE);
            return TRUE;
        case KWBCOMP_IDC_OLD_BROWSE:
            browse(dialog, KWBCOMP_IDC_OLD_FILE);
            return TRUE;
        default:
            // The range is a coarse test, as onCheckBox ignores an id that no group knows.
            // Notifications other than a click fall through to FALSE.
            if (id >= KWBCOMP_IDC_PROCESSOR_GROUP && id <= KWBCOMP_IDC_LAST_REPORT && HIWORD(wParam) == BN_CLICKED) {
                onCheckBox(dialog, id);
                return TRUE;
            }
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

// DialogBoxParam returns once the dialog has closed, so the flag also covers the run behind OK.
// The result is IDOK when a run got past its export, IDCANCEL after a cancel.
int32_t kwbcomp_command(HWND owner)
{
    // Set while the dialog is open, also when it ends by an exception.
    struct Comparing {
        Comparing() { setInKwbCompare(1); }
        ~Comparing() { setInKwbCompare(0); }
    } comparing;
    return static_cast<int32_t>(DialogBoxParam(main_getModule(), KWBCOMP_DIALOG, owner, &kwbcomp_dialogProc, 0));
}

// Has to come before kwbcomp_command, which opens the template by KWBCOMP_DIALOG.
void kwbcomp_registerDialogTemplate(HINSTANCE module)
{
    plat_registerDialog(module, kwbcompTemplate());
}

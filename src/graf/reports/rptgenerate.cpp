// The "Generate Reports" dialog: its opening, its commands and the steps of
// "OK" that check the choices before the dialog closes.
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/res.h>

#include "di/distart.h"
#include "di/genctl.h"
#include "graf/generatecd.h"
#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "graf/reportprogress.h"
#include "graf/reports.h"
#include "graf/reportupko.h"
#include "graf/rptdriver.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

// Section for the choices the dialog remembers in the profile. Option files use the next name, one
// letter longer, and the two must not be swapped, or stored choices would be looked for in the
// wrong section.
constexpr char DIALOG_SECTION[] = "Report";
constexpr char FILE_SECTION[] = "Reports";
constexpr char REPORT_DIR_KEY[] = "REPORTDIR";
constexpr DWORD GENERATE_HELP_TOPIC = 4001;
constexpr int32_t MSG_UPGRADE_FIRST = 3410;
constexpr int32_t MSG_UPGRADE_SECOND = 3411;
constexpr int32_t MSG_TEXT_CONTROLLERS = 7539;
constexpr int32_t MSG_NO_UPKO_DETAILS = 7540;
constexpr char RETURN_TO_DIALOG[] = "Press 'Cancel' to return to the Generate Reports dialog.";
constexpr char NOTHING_CHOSEN[] = "You have not set parameters for the report you are creating.";
constexpr char REPLACE_FILES[] =
    "This directory already contains some files.\n\nIf the files in the directory have the same name as files of "
    "the chosen reports, they will be replaced.\nDo you still want to replace these files?";
constexpr char CANT_OPEN[] = "can't open file %s";
constexpr char CANT_SAVE[] = "can't save file %s";
constexpr int32_t WAIT_CURSOR = 32514;

// Ties a check box to its report bit; readChoice goes through the table, so a box missing here has
// no effect on the reports.
struct ReportBox {
    int id;
    uint32_t bit;
};
constexpr ReportBox REPORT_BOXES[] = {
    {RPT_IDC_CABINET_BACK, RPT_BIT_BACK_VIEW},
    {RPT_IDC_CABINET_FRONT, RPT_BIT_FRONT_VIEW},
    {RPT_IDC_UNUSED_CABLES, RPT_BIT_UNUSED_CABLES},
    {RPT_IDC_PROCESSOR, RPT_BIT_PROCESSOR},
    {RPT_IDC_CHPID, RPT_BIT_CHPID},
    {RPT_IDC_FIBER, RPT_BIT_FIBER},
    {RPT_IDC_TITLE_PAGE, RPT_BIT_TITLE_PAGE},
    {RPT_IDC_USED_CABLES, RPT_BIT_USED_CABLES},
    {RPT_IDC_INDEX, RPT_BIT_INDEX},
    {RPT_IDC_CTC, RPT_BIT_CTC},
    {RPT_IDC_CROSSBAR_DIAGRAM, RPT_BIT_CROSSBAR_DIAGRAM},
    {RPT_IDC_CROSSBAR_REPORT, RPT_BIT_CROSSBAR_REPORT},
    {RPT_IDC_SWITCH_DIAGRAM, RPT_BIT_SWITCH_DIAGRAM},
    {RPT_IDC_SWITCH_REPORT, RPT_BIT_SWITCH_REPORT},
    {RPT_IDC_CONTROLLER_DIAGRAM, RPT_BIT_CONTROLLER_DIAGRAM},
    {RPT_IDC_CONTROLLER_REPORT, RPT_BIT_CONTROLLER_REPORT},
    {RPT_IDC_STRING_DIAGRAM, RPT_BIT_STRING_DIAGRAM},
    {RPT_IDC_STRING_REPORT, RPT_BIT_STRING_REPORT},
};
// Diagrams are drawn for the printer and not under limited scope; readChoice drops these bits
// otherwise.
constexpr uint32_t DIAGRAM_BITS =
    RPT_BIT_CROSSBAR_DIAGRAM | RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_CONTROLLER_DIAGRAM | RPT_BIT_STRING_DIAGRAM;
// These two have no entry in FILE_REPORTS, as no file is made for them.
constexpr uint32_t PRINTER_ONLY_BITS = RPT_BIT_TITLE_PAGE | RPT_BIT_INDEX;

// The structured reports in the order the confirmed dialog queues them.
struct FileReport {
    // Name without folder or extension; folderHasReports adds both.
    const char* fileName;
    // One of these bits is enough to queue the report, so a diagram chosen alone for the printer
    // also has its report built and checked for content.
    uint32_t bits;
    RptPrinted printed; // whose collector counts the objects
    // A result of 0 means that the report came out empty.
    int32_t (*run)();
};
constexpr FileReport FILE_REPORTS[] = {
    {"proc-summary-report", RPT_BIT_PROCESSOR, RPT_PRINT_PROCESSOR, runProcessorSummaryReport},
    {"chpid-report", RPT_BIT_CHPID, RPT_PRINT_CHPID, runChpidReport},
    {"ctc-report", RPT_BIT_CTC, RPT_PRINT_CTC, runCtcReport},
    {"fiber-link-report", RPT_BIT_FIBER, RPT_PRINT_FIBER, runFiberLinkReport},
    {"controller-report", RPT_BIT_CONTROLLER_DIAGRAM | RPT_BIT_CONTROLLER_REPORT, RPT_PRINT_CONTROLLERS,
     runControllerReport},
    {"string-report", RPT_BIT_STRING_DIAGRAM | RPT_BIT_STRING_REPORT, RPT_PRINT_STRINGS, runStringReport},
    {"crossbar-switch-report", RPT_BIT_CROSSBAR_DIAGRAM | RPT_BIT_CROSSBAR_REPORT, RPT_PRINT_CROSSBARS,
     runCrossbarSwitchReport},
    {"switch-report", RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_SWITCH_REPORT, RPT_PRINT_SWITCHES, runSwitchReport},
    {"cabinet-report", RPT_BIT_BACK_VIEW | RPT_BIT_FRONT_VIEW, RPT_PRINT_CABINETS, runCabinetReport},
    {"used-cable-report", RPT_BIT_USED_CABLES, RPT_PRINT_USED_CABLES, runUsedCableReport},
    {"unused-cable-report", RPT_BIT_UNUSED_CABLES, RPT_PRINT_UNUSED_CABLES, runUnusedCableReport},
};

// Pairs each "limited" button with the list it opens; the table below pairs the opposite buttons
// with the same lists.
constexpr int LIMITED_BUTTONS[][2] = {
    {RPT_IDC_PROC_LIMITED, RPT_IDC_PROC_LIST}, {RPT_IDC_SWITCH_LIMITED, RPT_IDC_SWITCH_LIST},
    {RPT_IDC_CTRL_LIMITED, RPT_IDC_CTRL_LIST}, {RPT_IDC_CAB_LIMITED, RPT_IDC_CAB_LIST},
    {RPT_IDC_XBAR_LIMITED, RPT_IDC_XBAR_LIST},
};
constexpr int NOT_LIMITED_BUTTONS[][2] = {
    {RPT_IDC_PROC_NOT_LIMITED, RPT_IDC_PROC_LIST}, {RPT_IDC_SWITCH_NOT_LIMITED, RPT_IDC_SWITCH_LIST},
    {RPT_IDC_CTRL_NOT_LIMITED, RPT_IDC_CTRL_LIST}, {RPT_IDC_CAB_NOT_LIMITED, RPT_IDC_CAB_LIST},
    {RPT_IDC_XBAR_NOT_LIMITED, RPT_IDC_XBAR_LIST},
};

bool buttonChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void setEnabled(HWND dialog, int id, bool enabled)
{
    EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
}

// Text beyond REPORT_TEXT_MAX characters is cut off, and the buffer starts empty so that a failed
// read gives an empty text.
std::string itemText(HWND dialog, int id)
{
    char text[REPORT_TEXT_MAX + 1] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void warningBox(const std::string& text)
{
    util_appMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
}

// The user's path stands as an argument, never as the format.
void fileErrorBox(const char* format, const std::string& path)
{
    // The format must contain "%s", since its place is looked up and replaced without a test. The
    // result reads, for instance, "can't open file D:\a.opt".
    std::string text = format;
    text.replace(text.find("%s"), 2, path);
    util_appMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
}

// Strings several catalogue messages together; an id of 0 stands for a line break.
std::string joined(std::initializer_list<int32_t> ids)
{
    std::string text;
    for (int32_t id : ids)
        text += id ? RingString(id) : "\r\n";
    return text;
}

// Only switches lists off. Switching them on is left to the "limited" buttons in command.
void syncLimitLists(HWND dialog)
{
    for (const auto& [notLimited, list] : NOT_LIMITED_BUTTONS)
        if (buttonChecked(dialog, notLimited))
            setEnabled(dialog, list, false);
}

void openDialog(HWND dialog)
{
    // Ending the dialog with IDCANCEL makes cm_printcd return without printing or writing files.
    if (rpt_checkUpgradeNeeded()) {
        util_appMessageBox(joined({MSG_UPGRADE_FIRST, MSG_UPGRADE_SECOND}).c_str(), MB_OK | MB_ICONWARNING);
        EndDialog(dialog, IDCANCEL);
        return;
    }
    reportOptions_openDialog(dialog, DIALOG_SECTION, getProfileName());
    // Set after the stored options are loaded, so the chart's own title and footnotes are what the
    // user sees. They are cut to the length that itemText can read back.
    SetDlgItemText(dialog, RPT_IDC_TITLE, std::string(getChartTitle()).substr(0, REPORT_TEXT_MAX).c_str());
    SetDlgItemText(dialog, RPT_IDC_NOTE1, std::string(getChartFoot1()).substr(0, REPORT_TEXT_MAX).c_str());
    SetDlgItemText(dialog, RPT_IDC_NOTE2, std::string(getChartFoot2()).substr(0, REPORT_TEXT_MAX).c_str());
}

void enablePrinterReports(HWND dialog)
{
    // The flag of rpt_enableDiagramReports works in reverse: FALSE is passed where diagrams may be
    // chosen and TRUE where they may not. Limited scope allows no diagrams, so they stay off there
    // even for the printer.
    if (!buttonChecked(dialog, RPT_IDC_SCOPE_LIMITED))
        rpt_enableDiagramReports(dialog, FALSE);
    setEnabled(dialog, RPT_IDC_TITLE_PAGE, true);
    setEnabled(dialog, RPT_IDC_INDEX, true);
    // The index options are open only while the index itself is ticked.
    setEnabled(dialog, RPT_IDC_INDEX_OPTIONS, buttonChecked(dialog, RPT_IDC_INDEX));
}

void disablePrinterReports(HWND dialog)
{
    rpt_enableDiagramReports(dialog, TRUE);
    for (int id : {RPT_IDC_TITLE_PAGE, RPT_IDC_INDEX, RPT_IDC_INDEX_OPTIONS})
        setEnabled(dialog, id, false);
}

void optionFile(HWND dialog, bool save)
{
    ScopedCursor wait(WAIT_CURSOR);
    std::string path;
    if (!rpt_chooseOptionFile(dialog, path, save))
        return;
    if (save) {
        // Tests that the path can be written before any options go there. CREATE_ALWAYS also
        // empties an existing file, so entries from an earlier save do not linger.
        HANDLE file =
            CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            fileErrorBox(CANT_SAVE, path);
            return;
        }
        // The file was opened without sharing, so it must be closed before reportOptions_saveFile
        // opens it by name.
        CloseHandle(file);
        reportOptions_saveFile(dialog, FILE_SECTION, path.c_str());
        return;
    }
    // OPEN_EXISTING makes a missing file fail here with a message, before the dialog's choices are
    // touched.
    HANDLE file =
        CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fileErrorBox(CANT_OPEN, path);
        return;
    }
    CloseHandle(file);
    reportOptions_loadFile(dialog, FILE_SECTION, path.c_str());
}

// What the dialog's choices come to, before anything is queued.
struct Choice {
    int32_t output = REPORT_OUTPUT_PRINTER;
    int32_t scope = REPORT_SCOPE_ALL;
    uint32_t reports = 0;
    std::string title, note1, note2;
};

Choice readChoice(HWND dialog)
{
    Choice c;
    // The printer is what remains when neither file format is checked; the visible scope below is
    // the same kind of fallback.
    c.output = buttonChecked(dialog, RPT_IDC_XML)   ? REPORT_OUTPUT_XML
               : buttonChecked(dialog, RPT_IDC_CSV) ? REPORT_OUTPUT_CSV
                                                    : REPORT_OUTPUT_PRINTER;
    c.title = itemText(dialog, RPT_IDC_TITLE);
    c.note1 = itemText(dialog, RPT_IDC_NOTE1);
    c.note2 = itemText(dialog, RPT_IDC_NOTE2);
    c.scope = buttonChecked(dialog, RPT_IDC_SCOPE_ALL)        ? REPORT_SCOPE_ALL
              : buttonChecked(dialog, RPT_IDC_SCOPE_SELECTED) ? REPORT_SCOPE_SELECTED
              : buttonChecked(dialog, RPT_IDC_SCOPE_LIMITED)  ? REPORT_SCOPE_LIMITED
                                                              : REPORT_SCOPE_VISIBLE;
    const bool printer = c.output == REPORT_OUTPUT_PRINTER;
    for (const ReportBox& box : REPORT_BOXES) {
        if (!buttonChecked(dialog, box.id))
            continue;
        // A box can be disabled and still ticked, so what counts is decided here again. An index
        // ticked before switching to CSV, for example, does not reach the reports.
        if ((box.bit & DIAGRAM_BITS) && (c.scope == REPORT_SCOPE_LIMITED || !printer))
            continue;
        if ((box.bit & PRINTER_ONLY_BITS) && !printer)
            continue;
        c.reports |= box.bit;
    }
    return c;
}

// The chosen reports queued and counted; the file names recorded.
struct Queued {
    std::vector<std::string> fileNames;
    // The scope holds no objects for at least one chosen report. The next flag means that a report
    // came out empty although this was not the reason.
    bool emptyByScope = false;
    bool emptyByLimitation = false;
};

Queued queueReports(const Choice& c, int32_t collectorScope)
{
    Queued q;
    int32_t chosen = 0;
    // The progress display needs its total beforehand; each chosen report adds 1.
    for (const FileReport& report : FILE_REPORTS)
        chosen += (c.reports & report.bits) != 0;
    ReportProgress progress(ReportProgress::BUILDING, chosen);
    for (const FileReport& report : FILE_REPORTS) {
        if (!(c.reports & report.bits))
            continue;
        progress.next();
        q.fileNames.push_back(report.fileName);
        // Reports without a counter, such as the unused cables, are judged by the result of run
        // alone.
        if (RptCountFn count = rpt_printedCount(report.printed))
            q.emptyByScope = q.emptyByScope || count(collectorScope) == 0;
        // An empty report does not stop the others, so one message can cover them all. Under a
        // scope other than limited, emptyByLimitation may be set as well, but confirmEmpty then
        // ignores it.
        if (report.run() != 0)
            continue;
        // The fibre links have no collector count: their tree says both.
        if (report.printed == RPT_PRINT_FIBER && c.scope != REPORT_SCOPE_LIMITED)
            q.emptyByScope = true;
        else
            q.emptyByLimitation = true;
    }
    return q;
}

// The box that lists every category when any is empty; false when the user
// cancelled.
bool confirmEmpty(const Choice& c, const Queued& q)
{
    // The wording depends on two things: whether limits could be the cause, and whether the output
    // is paper or files.
    const bool limited = c.scope == REPORT_SCOPE_LIMITED;
    const bool printer = c.output == REPORT_OUTPUT_PRINTER;
    std::string text;
    if (!limited && q.emptyByScope)
        text = printer ? joined({7535, 7538, 7542, 7543, 7537}) : joined({7544, 7538, 7542, 0, 7546});
    else if (limited && (q.emptyByScope || q.emptyByLimitation))
        text = printer ? joined({7536, 7538, 7542, 0, 7537}) : joined({7545, 7538, 7542, 0, 7546});
    // With nothing empty no box appears and the answer is yes. Otherwise the user may still go on
    // with the empty reports.
    return text.empty() || util_appMessageBox(text.c_str(), MB_OKCANCEL | MB_ICONERROR) != IDCANCEL;
}

bool folderHasReports(const std::string& folder, const Queued& q, int32_t output)
{
    const char* extension = output == REPORT_OUTPUT_CSV ? ".csv" : ".xml";
    // The parts are joined as they are, so the folder must end in a separator: "D:\out\" gives
    // "D:\out\ctc-report.csv". One match is enough to ask the user.
    for (const std::string& name : q.fileNames)
        if (GetFileAttributes((folder + name + extension).c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
    return false;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    // A text of blanks alone has no first character to start from. Otherwise both ends are cut: "
    // ab " has its first letter at 2 and its last at 3, which leaves two characters.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The confirmation steps; true when the dialog may close.
bool confirm(HWND dialog)
{
    const Choice c = readChoice(dialog);
    // Limited scope counts over everything, so a count of 0 means that the configuration has no
    // such objects, not that the limits removed them.
    const int32_t collectorScope = c.scope == REPORT_SCOPE_LIMITED ? REPORT_SCOPE_ALL : c.scope;
    if (getRunningStandalone() && !getConfigIsProd() && (c.reports & RPT_BIT_CONTROLLER_REPORT)) {
        const std::string text = std::string(RingString(MSG_TEXT_CONTROLLERS)) + RETURN_TO_DIALOG;
        // Cancel is the default button, so pressing Enter goes back to the dialog.
        if (util_appMessageBox(text.c_str(), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL)
            return false;
    }
    // Tested after readChoice has dropped what does not apply, so a title page ticked for XML
    // output alone also ends here.
    if (c.reports == 0) {
        warningBox(NOTHING_CHOSEN);
        return false;
    }
    if (!reportOptions_checkLimitations(dialog))
        return false;
    if (c.output == REPORT_OUTPUT_CSV) {
        char separator[2] = ",";
        // Room for one separator and its terminator. A nonzero result leaves the dialog open, and
        // nothing has been queued yet.
        if (csvSeparation(dialog, graf_resourceModule(), separator) != 0)
            return false;
        setCsvDelimiter(separator);
    }
    // Reports are built even for the printer, because that is how empty ones are found. From here
    // on, each return of false must first free the batch.
    const Queued q = queueReports(c, collectorScope);
    if (c.reports & RPT_BIT_TITLE_PAGE) {
        HIUPKOINFO info{};
        // Missing details bring a warning but do not stop the reports.
        if (!report_upkoDetails(fMgmt_getUPKOName(), info))
            warningBox(RingString(MSG_NO_UPKO_DETAILS));
    }
    if (!confirmEmpty(c, q)) {
        freeReportBatch();
        return false;
    }
    // A printer job keeps the folder already in the settings; file output replaces it below.
    std::string folder = rpt_settings().folder;
    if (c.output == REPORT_OUTPUT_PRINTER) {
        // The printed reports do not come from the batch, which has done its work once the check
        // for empty ones is over.
        freeReportBatch();
    } else {
        char* chosen = nullptr;
        if (!xmlBrowseFolder(dialog, &chosen)) {
            freeReportBatch();
            return false;
        }
        folder = trimmed(chosen);
        // Existing files are looked for before anything is written; Cancel, again the default,
        // leaves them as they are.
        if (folderHasReports(folder, q, c.output) &&
            util_appMessageBox(REPLACE_FILES, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL) {
            freeReportBatch();
            return false;
        }
    }
    // Saved only after the last question is answered, so backing out leaves the profile and the
    // settings as they were.
    reportOptions_saveDialog(dialog, DIALOG_SECTION, getProfileName());
    util_setPrivateProfileString(REPORT_DIR_KEY, folder.c_str());
    // The driver reads these after the dialog has gone. For file output the batch stays queued, to
    // be written by layoutFiles.
    RptSettings& settings = rpt_settings();
    settings.output = c.output;
    settings.scope = c.scope;
    settings.collectorScope = collectorScope;
    settings.reports = c.reports;
    settings.title = c.title;
    settings.note1 = c.note1;
    settings.note2 = c.note2;
    settings.folder = folder;
    return true;
}

void command(HWND dialog, int id)
{
    switch (id) {
    case RPT_IDC_SCOPE_ALL:
    case RPT_IDC_SCOPE_VISIBLE:
    case RPT_IDC_SCOPE_SELECTED:
        // This flag is reversed too: TRUE comes with the scopes that use no limits, FALSE with the
        // limited scope.
        rpt_enableLimitControls(dialog, TRUE);
        if (buttonChecked(dialog, RPT_IDC_PRINTER))
            rpt_enableDiagramReports(dialog, FALSE);
        return;
    case RPT_IDC_SCOPE_LIMITED:
        rpt_enableLimitControls(dialog, FALSE);
        // Has to follow the line above, which would otherwise open the empty lists again.
        rpt_disableEmptyLimitLists(dialog);
        rpt_enableDiagramReports(dialog, TRUE);
        return;
    case RPT_IDC_INDEX:
        setEnabled(dialog, RPT_IDC_INDEX_OPTIONS, buttonChecked(dialog, RPT_IDC_INDEX));
        return;
    case RPT_IDC_INDEX_OPTIONS:
        DialogBoxParam(graf_resourceModule(), INDEXCD_TEMPLATE, dialog, rpt_indexOptionsDlgProc, 0);
        return;
    case RPT_IDC_XML:
    case RPT_IDC_CSV:
        disablePrinterReports(dialog);
        return;
    case RPT_IDC_PRINTER:
        enablePrinterReports(dialog);
        return;
    case RPT_IDC_LOAD_OPTIONS:
    case RPT_IDC_SAVE_OPTIONS:
        optionFile(dialog, id == RPT_IDC_SAVE_OPTIONS);
        return;
    case RPT_IDC_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, GENERATE_HELP_TOPIC);
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    case IDOK:
        // When confirm says no, the dialog stays open with the user's choices intact.
        if (confirm(dialog))
            EndDialog(dialog, IDOK);
        return;
    default:
        // The limit buttons are handled through the tables, so a new pair needs no case of its
        // own. Other ids match nothing and are ignored.
        for (const auto& [notLimited, list] : NOT_LIMITED_BUTTONS)
            if (id == notLimited)
                syncLimitLists(dialog);
        // One click on a "limited" button brings up the lists of all the checked ones, not just
        // its own.
        for (const auto& [limited, list] : LIMITED_BUTTONS)
            if (id == limited)
                for (const auto& [other, otherList] : LIMITED_BUTTONS)
                    if (buttonChecked(dialog, other))
                        setEnabled(dialog, otherList, true);
        return;
    }
}

} // namespace

bool rpt_checkUpgradeNeeded()
{
    return objs_getCAIsNeedRefreshing() != 0;
}

INT_PTR CALLBACK rpt_generateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        openDialog(dialog);
        return TRUE;
    }
    // BN_CLICKED is 0, so the IDOK and IDCANCEL that Enter and Esc send pass this test as well.
    // Other notifications, such as edits in the text boxes, go back to the system.
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    command(dialog, LOWORD(wParam));
    return TRUE;
}

// The UPKO reports dialog: the reports to ask NLT for, their limitations
// and the output form; text is shown in the output dialog, XML and CSV are
// laid out as files into a chosen folder.
#include "main/host/nltrep.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "graf/graf.h"
#include "graf/reports.h"
#include "hi/hiframe.h"
#include "main/dlgtemplate.h"
#include "main/host/nltlisting.h"
#include "main/host/nltrecords.h"
#include "nltdialog.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t HELP_REPORTS = 5963;
constexpr int32_t FEATURE_STRUCTURED = 25;
constexpr char MSG_NONE_CHOSEN[] = "Select one or more report types.";
constexpr char MSG_REPLACE[] =
    "This directory already contains some files.\n\nIf the files in the directory have the same name as files of "
    "the chosen reports, they will be replaced.\nDo you still want to replace these files?";
constexpr char MSG_WRITE_FAILED[] = "Error writing to file(s) during generation the report(s).";
constexpr char REPORT_DIR_KEY[] = "REPORTDIR";
constexpr int REPORT_ID_LIMIT = 8;
constexpr int REPORT_SWITCH_LIMIT = 2;

const std::vector<int> CSS_MEMBERS = {NLTREP_IDC_CSS_SUMMARY, NLTREP_IDC_CHPID_DETAIL, NLTREP_IDC_CU_DETAIL,
                                      NLTREP_IDC_DEVICE_DETAIL};
const std::vector<int> OS_MEMBERS = {NLTREP_IDC_OS_DEVICE, NLTREP_IDC_OS_CONSOLE, NLTREP_IDC_EDT};
// The labels follow their fields' ids.
constexpr int LABEL_OFFSET = 6;

// The check box of each report flag of the request.
constexpr struct {
    int id;
    NltReport report;
} REPORT_BOXES[] = {
    {NLTREP_IDC_CSS_SUMMARY, NLT_CSS_SUMMARY},
    {NLTREP_IDC_CHPID_DETAIL, NLT_CHPID_DETAIL},
    {NLTREP_IDC_CU_DETAIL, NLT_CU_DETAIL},
    {NLTREP_IDC_DEVICE_DETAIL, NLT_DEVICE_DETAIL},
    {NLTREP_IDC_OS_DEVICE, NLT_OS_DEVICE},
    {NLTREP_IDC_EDT, NLT_EDT},
    {NLTREP_IDC_OS_CONSOLE, NLT_OS_CONSOLE},
    {NLTREP_IDC_SWITCH, NLT_SWITCH},
    {NLTREP_IDC_SUPPORTED_HARDWARE, NLT_SUPPORTED_HARDWARE},
    {NLTREP_IDC_CTC, NLT_CTC},
    {NLTREP_IDC_IO_PATH, NLT_IO_PATH},
};

PlatDialog reportsTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgGroupBox("Reports", -1, 6, 4, 170, 196),
        DlgAutoCheckBox("Channel Su&bsystem (CSS) Reports", NLTREP_IDC_CSS, 12, 16, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("&CSS Summary", NLTREP_IDC_CSS_SUMMARY, 24, 28, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("C&hannel Path Detail", NLTREP_IDC_CHPID_DETAIL, 24, 40, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("Control &Unit Detail", NLTREP_IDC_CU_DETAIL, 24, 52, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Device Detail", NLTREP_IDC_DEVICE_DETAIL, 24, 64, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Switch Report", NLTREP_IDC_SWITCH, 12, 78, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("&Operating System (OS) Reports", NLTREP_IDC_OS, 12, 92, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("OS De&vice", NLTREP_IDC_OS_DEVICE, 24, 104, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("OS Console (&NIP/Hollo)", NLTREP_IDC_OS_CONSOLE, 24, 116, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("EDT (&KRQ only)", NLTREP_IDC_EDT, 24, 128, 140, 10, WS_TABSTOP),
        DlgAutoCheckBox("C&TC Connection Report", NLTREP_IDC_CTC, 12, 142, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("I/O Path &Report", NLTREP_IDC_IO_PATH, 12, 156, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("Support&ed Hardware Report", NLTREP_IDC_SUPPORTED_HARDWARE, 12, 170, 160, 10, WS_TABSTOP),
        DlgAutoCheckBox("I/O Definition Re&ference Report", NLTREP_IDC_IODEF_REFERENCE, 12, 184, 160, 10, WS_TABSTOP),
        DlgGroupBox("Limit reports to", -1, 182, 4, 146, 130),
    };
    const struct {
        int id;
        const char* label;
        bool list;
    } limits[] = {{NLTREP_IDC_PROCESSOR, "Processor ID:", true}, {NLTREP_IDC_PARTITION, "Partition:", true},
                  {NLTREP_IDC_OS_CONFIG, "OS config ID:", true}, {NLTREP_IDC_SWITCH_ID, "Switch ID:", true},
                  {NLTREP_IDC_CLOWDER, "Clowder name:", false},  {NLTREP_IDC_SYSTEM, "System name:", false}};
    int y = 16;
    for (const auto& l : limits) {
        items.push_back(DlgLText(l.label, l.id + LABEL_OFFSET, 188, y + 2, 60, 8));
        items.push_back(l.list ? DlgComboBox(l.id, 250, y, 70, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP)
                               : DlgEditText(l.id, 250, y, 70, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP));
        y += 19;
    }
    items.push_back(DlgGroupBox("Output", -1, 182, 140, 146, 60));
    items.push_back(DlgAutoRadioButton("Sho&w text", NLTREP_IDC_TEXT, 190, 152, 120, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(DlgAutoRadioButton("&XML", NLTREP_IDC_XML, 190, 166, 120, 10));
    items.push_back(DlgAutoRadioButton("&CSV", NLTREP_IDC_CSV, 190, 180, 120, 10));
    return dlgtemplate_standard(NLTREP_DIALOG, "UPKO Reports", 334, 228, std::move(items),
                                DlgButtonRow{84, 208, 60, true});
}

enum class Output { text, xml, csv };

class NltReportDialog : public NltRequestDialog {
public:
    NltReportDialog() : NltRequestDialog(HELP_REPORTS, 0) {}
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND control, int code) override;
    LRESULT onOK() override;

private:
    void enableLimits();
    Output output() const;
    NltReportRequest collect(Output format, bool structuredHost) const;
    bool request();
    bool structuredHost_ = false;
};

BOOL NltReportDialog::onInitDialog(HWND focusControl)
{
    for (int id :
         {NLTREP_IDC_PROCESSOR, NLTREP_IDC_PARTITION, NLTREP_IDC_OS_CONFIG, NLTREP_IDC_CLOWDER, NLTREP_IDC_SYSTEM})
        SendDlgItemMessage(hwnd, id, id == NLTREP_IDC_CLOWDER || id == NLTREP_IDC_SYSTEM ? EM_LIMITTEXT : CB_LIMITTEXT,
                           REPORT_ID_LIMIT, 0);
    SendDlgItemMessage(hwnd, NLTREP_IDC_SWITCH_ID, CB_LIMITTEXT, REPORT_SWITCH_LIMIT, 0);
    CheckRadioButton(hwnd, NLTREP_IDC_TEXT, NLTREP_IDC_CSV, NLTREP_IDC_TEXT);
    structuredHost_ = hi_rhomSupports(FEATURE_STRUCTURED) == 0;
    enable({NLTREP_IDC_XML, NLTREP_IDC_CSV}, structuredHost_);
    enableLimits();
    util_centerWindow(hwnd);
    return NltRequestDialog::onInitDialog(focusControl);
}

void NltReportDialog::enableLimits()
{
    const bool processor = anyChecked(CSS_MEMBERS) || anyChecked({NLTREP_IDC_CTC, NLTREP_IDC_IO_PATH});
    const bool os = anyChecked(OS_MEMBERS) || checked(NLTREP_IDC_IO_PATH);
    const bool path = checked(NLTREP_IDC_IO_PATH);
    const struct {
        int id;
        bool on;
    } limits[] = {{NLTREP_IDC_PROCESSOR, processor}, {NLTREP_IDC_PARTITION, processor},
                  {NLTREP_IDC_OS_CONFIG, os},        {NLTREP_IDC_SWITCH_ID, checked(NLTREP_IDC_SWITCH)},
                  {NLTREP_IDC_CLOWDER, path},        {NLTREP_IDC_SYSTEM, path}};
    for (const auto& l : limits)
        enable({l.id, l.id + LABEL_OFFSET}, l.on);
}

LRESULT NltReportDialog::onCommand(int id, HWND control, int code)
{
    switch (id) {
    case NLTREP_IDC_CSS:
        setMembers(NLTREP_IDC_CSS, CSS_MEMBERS);
        break;
    case NLTREP_IDC_OS:
        setMembers(NLTREP_IDC_OS, OS_MEMBERS);
        break;
    case NLTREP_IDC_TEXT:
    case NLTREP_IDC_XML:
    case NLTREP_IDC_CSV:
        enable({NLTREP_IDC_IODEF_REFERENCE}, id == NLTREP_IDC_TEXT);
        return 0;
    case NLTREP_IDC_PROCESSOR:
    case NLTREP_IDC_PARTITION:
    case NLTREP_IDC_OS_CONFIG:
    case NLTREP_IDC_SWITCH_ID:
        if (code != CBN_DROPDOWN)
            return 0;
        if (id == NLTREP_IDC_PROCESSOR)
            fillProcessors(id);
        else if (id == NLTREP_IDC_PARTITION)
            fillPartitions(id, NLTREP_IDC_PROCESSOR);
        else if (id == NLTREP_IDC_OS_CONFIG)
            fillOsConfigs(id);
        else
            fillSwitches(id);
        return 0;
    default:
        if (id < NLTREP_IDC_CSS_SUMMARY || id > NLTREP_IDC_SUPPORTED_HARDWARE)
            return NltRequestDialog::onCommand(id, control, code);
        break;
    }
    followMembers(NLTREP_IDC_CSS, CSS_MEMBERS);
    followMembers(NLTREP_IDC_OS, OS_MEMBERS);
    enableLimits();
    return 0;
}

Output NltReportDialog::output() const
{
    if (checked(NLTREP_IDC_XML))
        return Output::xml;
    return checked(NLTREP_IDC_CSV) ? Output::csv : Output::text;
}

NltReportRequest NltReportDialog::collect(Output format, bool structuredHost) const
{
    NltReportRequest r;
    for (const auto& box : REPORT_BOXES)
        r.reports[box.report] = checked(box.id);
    r.ioDefinitionReference = checked(NLTREP_IDC_IODEF_REFERENCE) && (!structuredHost || format == Output::text);
    r.structured = structuredHost && format != Output::text;
    r.processor = fieldText(NLTREP_IDC_PROCESSOR);
    r.partition = fieldText(NLTREP_IDC_PARTITION);
    r.osConfig = fieldText(NLTREP_IDC_OS_CONFIG);
    r.switchId = fieldText(NLTREP_IDC_SWITCH_ID);
    r.systemName = fieldText(NLTREP_IDC_SYSTEM);
    r.clowderName = fieldText(NLTREP_IDC_CLOWDER);
    return r;
}

bool anyFileIn(const std::string& folder, const std::vector<std::string>& names, const char* extension)
{
    if (GetFileAttributes((folder + NLTREP_INDEX_FILE).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    for (const std::string& name : names)
        if (GetFileAttributes((folder + name + extension).c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
    return false;
}

// The structured files of the listing laid out into the folder by way of
// the index file, which goes again afterwards.
void layOut(const std::string& folder, const LHTXTI& listing, bool csv, const char* separator)
{
    const std::string index = folder + NLTREP_INDEX_FILE;
    if (!nltrep_writeIndexFile(index.c_str(), listing)) {
        gen_messageError(MSG_WRITE_FAILED);
        return;
    }
    const int failed = xmlNltWriteReport(folder.c_str(), NLTREP_INDEX_FILE, csv, separator);
    DeleteFile(index.c_str());
    if (failed != 0)
        gen_messageError((std::string(MSG_WRITE_FAILED) + " ").c_str());
}

// nltrep_requestReports: true when the dialog may end.
bool NltReportDialog::request()
{
    const Output format = output();
    const bool structured = structuredHost_ && format != Output::text;
    const NltReportRequest r = collect(format, structuredHost_);
    bool any = r.ioDefinitionReference;
    for (bool on : r.reports)
        any = any || on;
    if (!any) {
        gen_messageWarning(MSG_NONE_CHOSEN);
        return false;
    }
    char separator[4] = ",";
    std::string folder;
    if (structured) {
        if (format == Output::csv && csvSeparation(hwnd, graf_resourceModule(), separator) != 0)
            return false;
        char* chosen = nullptr;
        if (!xmlBrowseFolder(hwnd, &chosen))
            return false;
        folder = chosen;
        if (anyFileIn(folder, nltrec_reportNames(r), format == Output::csv ? ".csv" : ".xml") &&
            util_appMessageBox(MSG_REPLACE, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL)
            return false;
        util_setPrivateProfileString(REPORT_DIR_KEY, folder.c_str());
    }
    if (!structured)
        return nlt_requestListing(hwnd, nltrec_report(r));
    const NltListing listing = nlt_askListing(hwnd, nltrec_report(r));
    if (!listing)
        return false;
    layOut(folder, *listing, format == Output::csv, separator);
    return true;
}

LRESULT NltReportDialog::onOK()
{
    if (request())
        EndDialog(hwnd, IDOK);
    return 0;
}

} // namespace

bool nltrep_runReportDialog(HWND parent)
{
    return NltReportDialog().doModal(parent, NLTREP_DIALOG);
}

void nltrep_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, reportsTemplate());
}

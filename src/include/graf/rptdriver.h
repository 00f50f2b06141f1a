// The report generation driver: the "Generate Reports" dialog with its
// confirmation steps, the index options dialog, the option-file chooser,
// and the print job that runs the chosen printed reports in their fixed
// order. The printed reports and their collectors' counts are entries of one
// table that each report kind fills when it starts. User-interface thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>
#include <plat/wm.h>

inline constexpr char INDEXCD_TEMPLATE[] = "INDEXCD";
// INDEXCD: check boxes "U F 1" to "U F 20" at consecutive ids.
constexpr int RPT_IDC_INDEX_FIELD_FIRST = 1101;
constexpr int RPT_IDC_INDEX_HELP = 1121;

// Report bits of the report selection.
constexpr uint32_t RPT_BIT_BACK_VIEW = 0x2000;
constexpr uint32_t RPT_BIT_FRONT_VIEW = 0x4000;
constexpr uint32_t RPT_BIT_UNUSED_CABLES = 0x8000;
constexpr uint32_t RPT_BIT_PROCESSOR = 0x10000;
constexpr uint32_t RPT_BIT_CHPID = 0x20000;
constexpr uint32_t RPT_BIT_FIBER = 0x40000;
constexpr uint32_t RPT_BIT_TITLE_PAGE = 0x80000;
constexpr uint32_t RPT_BIT_USED_CABLES = 0x100000;
constexpr uint32_t RPT_BIT_INDEX = 0x200000;
constexpr uint32_t RPT_BIT_CTC = 0x400000;
constexpr uint32_t RPT_BIT_CROSSBAR_DIAGRAM = 0x1000000;
constexpr uint32_t RPT_BIT_CROSSBAR_REPORT = 0x2000000;
constexpr uint32_t RPT_BIT_SWITCH_DIAGRAM = 0x4000000;
constexpr uint32_t RPT_BIT_SWITCH_REPORT = 0x8000000;
constexpr uint32_t RPT_BIT_CONTROLLER_DIAGRAM = 0x10000000;
constexpr uint32_t RPT_BIT_CONTROLLER_REPORT = 0x20000000;
constexpr uint32_t RPT_BIT_STRING_DIAGRAM = 0x40000000;
constexpr uint32_t RPT_BIT_STRING_REPORT = 0x80000000;

// The driver's settings, kept from one run to the next.
struct RptSettings {
    int32_t output = 2;         // REPORT_OUTPUT_*
    int32_t scope = 1;          // REPORT_SCOPE_*
    int32_t collectorScope = 1; // the scope, Limited counted as All
    uint32_t reports = 0xFFFFFFFFu;
    std::string title;
    std::string note1;
    std::string note2;
    std::string folder; // of XML or CSV output, ending with a separator
};
RptSettings& rpt_settings();

// The printed reports, in their printing order.
enum RptPrinted : int32_t {
    RPT_PRINT_TITLE_PAGE,
    RPT_PRINT_PROCESSOR,
    RPT_PRINT_CHPID,
    RPT_PRINT_CTC,
    RPT_PRINT_CONTROLLERS,
    RPT_PRINT_STRINGS,
    RPT_PRINT_CROSSBARS,
    RPT_PRINT_SWITCHES,
    RPT_PRINT_CABINETS,
    RPT_PRINT_FIBER,
    RPT_PRINT_USED_CABLES,
    RPT_PRINT_UNUSED_CABLES,
    RPT_PRINT_INDEX,
    RPT_PRINT_CONTENTS,
    RPT_PRINT_COUNT
};
// One printed report on the open job: false when a page could not be
// started or the user cancelled.
using RptPrintFn = bool (*)(HDC dc);
// The number of objects its collector finds for the collector scope.
using RptCountFn = int32_t (*)(int32_t collectorScope);
// A report kind's entry; a kind without a print function prints nothing,
// one without a count is never taken as empty by scope.
void rpt_setPrintedReport(RptPrinted kind, RptPrintFn print, RptCountFn count);
RptCountFn rpt_printedCount(RptPrinted kind);
// Every entry back to the kinds built into the library.
void rpt_resetPrintedReports();

// The entry point of the reports: kind 0 the configuration reports, kind 1
// the cable labels, printed or written as the label file. The result means
// nothing to the caller.
int cm_printcd(int kind);

INT_PTR CALLBACK rpt_generateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK rpt_indexOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The file dialog of "&Load Options..." (save false) and "Save &Options...";
// true with the chosen path.
bool rpt_chooseOptionFile(HWND owner, std::string& path, bool save);
// A file dialog's filter from its message: "|" separators made the
// terminators the dialog reads, the list ended by one more.
std::string rpt_dialogFilter(int32_t messageId);
// The open configuration needs a database upgrade before it can report.
bool rpt_checkUpgradeNeeded();
// The chosen printed reports on the open print job, in their fixed order;
// the result of the last report that ran (true when none ran).
bool rpt_printReports(HDC dc);

// The sections that frame the printed reports: the title page (page 0, no
// number) and the contents (roman numbers), which list the contents lines
// the reports and the index collected; false when a page could not be
// started or the user cancelled.
bool rpt_printTitlePage(HDC dc);
bool rpt_printContents(HDC dc);

// Registers INDEXCD with the module.
void rpt_registerIndexDialog(HINSTANCE module);

// The "Generate Reports" dialog template GENERATECD: its control ids, shared
// by the report options' exchange, the dialog's driver and the tests, and
// the rules that set the enabled state of its control groups.
#pragma once

#include <plat/core.h>

inline constexpr char GENERATECD_TEMPLATE[] = "GENERATECD";

// Output format.
constexpr int RPT_IDC_XML = 1001;
constexpr int RPT_IDC_CSV = 1004;
constexpr int RPT_IDC_PRINTER = 1035;
// Title and notes.
constexpr int RPT_IDC_TITLE = 3043;
constexpr int RPT_IDC_NOTE1 = 3010;
constexpr int RPT_IDC_NOTE2 = 3011;
// Scope.
constexpr int RPT_IDC_SCOPE_ALL = 3040;
constexpr int RPT_IDC_SCOPE_VISIBLE = 3041;
constexpr int RPT_IDC_SCOPE_SELECTED = 3042;
constexpr int RPT_IDC_SCOPE_LIMITED = 3044;
// Printer-only reports.
constexpr int RPT_IDC_TITLE_PAGE = 3005;
constexpr int RPT_IDC_INDEX = 3015;
constexpr int RPT_IDC_INDEX_OPTIONS = 1032;
// Text reports.
constexpr int RPT_IDC_PROCESSOR = 3001;
constexpr int RPT_IDC_CHPID = 3002;
constexpr int RPT_IDC_CTC = 3003;
constexpr int RPT_IDC_FIBER = 3004;
constexpr int RPT_IDC_USED_CABLES = 3006;
constexpr int RPT_IDC_UNUSED_CABLES = 3007;
constexpr int RPT_IDC_SWITCH_REPORT = 3008;
constexpr int RPT_IDC_CONTROLLER_REPORT = 3012;
constexpr int RPT_IDC_STRING_REPORT = 3014;
constexpr int RPT_IDC_CROSSBAR_REPORT = 3017;
constexpr int RPT_IDC_CABINET_FRONT = 3019;
constexpr int RPT_IDC_CABINET_BACK = 3020;
// Diagram reports (printer only, never in scope Limited).
constexpr int RPT_IDC_SWITCH_DIAGRAM = 3009;
constexpr int RPT_IDC_CONTROLLER_DIAGRAM = 3013;
constexpr int RPT_IDC_STRING_DIAGRAM = 3016;
constexpr int RPT_IDC_CROSSBAR_DIAGRAM = 3018;
// Limitations: per kind "&Not Limited", "Li&mited to:" and the list box.
constexpr int RPT_IDC_PROC_NOT_LIMITED = 1012;
constexpr int RPT_IDC_PROC_LIMITED = 1017;
constexpr int RPT_IDC_PROC_LIST = 1025;
constexpr int RPT_IDC_SWITCH_NOT_LIMITED = 1013;
constexpr int RPT_IDC_SWITCH_LIMITED = 1014;
constexpr int RPT_IDC_SWITCH_LIST = 1027;
constexpr int RPT_IDC_CTRL_NOT_LIMITED = 1015;
constexpr int RPT_IDC_CTRL_LIMITED = 1016;
constexpr int RPT_IDC_CTRL_LIST = 1028;
constexpr int RPT_IDC_CAB_NOT_LIMITED = 1018;
constexpr int RPT_IDC_CAB_LIMITED = 1019;
constexpr int RPT_IDC_CAB_LIST = 1023;
constexpr int RPT_IDC_XBAR_NOT_LIMITED = 1021;
constexpr int RPT_IDC_XBAR_LIMITED = 1022;
constexpr int RPT_IDC_XBAR_LIST = 1024;
// "CA = Cabinet,  GB = General Box", enabled with the limitation lists.
constexpr int RPT_IDC_LIMIT_LEGEND = 1020;
// Option files and help.
constexpr int RPT_IDC_LOAD_OPTIONS = 1040;
constexpr int RPT_IDC_SAVE_OPTIONS = 1041;
constexpr int RPT_IDC_HELP = 1042;

// Registers GENERATECD with the module's resources.
void generatecd_registerDialog(HINSTANCE module);

// The 16 limitation controls (the five groups' buttons and lists and the
// legend) disabled, or enabled.
void rpt_enableLimitControls(HWND dialog, BOOL disable);
// Every group whose list is empty: "Li&mited to:" disabled and "&Not
// Limited" selected; then every group whose "&Not Limited" is selected has
// its list disabled.
void rpt_disableEmptyLimitLists(HWND dialog);
// The four diagram check boxes disabled, or enabled.
void rpt_enableDiagramReports(HWND dialog, BOOL disable);

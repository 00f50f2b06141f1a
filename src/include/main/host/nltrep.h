// The NLT report dialogs of the File menu: the UPKO reports, the UPKO
// compare reports and the CSS/OS compare report, each asking the host for
// a listing, and the output dialog that shows a listing.
#pragma once

#include <plat/core.h>

#include "hi/rhtxti.h"

constexpr char NLTREP_DIALOG[] = "NLTREP_DIALOG";
constexpr char NLTREP_OUTPUT_DIALOG[] = "NLTREP_OUTPUT_DIALOG";
constexpr char NLTCOMP_DIALOG[] = "NLTCOMP_DIALOG";
constexpr char NLTCOMP_OPTION_DIALOG[] = "NLTCOMP_OPTION_DIALOG";
constexpr char NLTCOMPCO_DIALOG[] = "NLTCOMPCO_DIALOG";
constexpr char NLTCOMPCO_OPTION_DIALOG[] = "NLTCOMPCO_OPTION_DIALOG";

// The reports dialog.
constexpr int NLTREP_IDC_CSS = 3041;
constexpr int NLTREP_IDC_CSS_SUMMARY = 3042;
constexpr int NLTREP_IDC_CHPID_DETAIL = 3043;
constexpr int NLTREP_IDC_CU_DETAIL = 3044;
constexpr int NLTREP_IDC_DEVICE_DETAIL = 3045;
constexpr int NLTREP_IDC_SWITCH = 3046;
constexpr int NLTREP_IDC_OS = 3047;
constexpr int NLTREP_IDC_OS_DEVICE = 3048;
constexpr int NLTREP_IDC_OS_CONSOLE = 3049;
constexpr int NLTREP_IDC_EDT = 3050;
constexpr int NLTREP_IDC_CTC = 3051;
constexpr int NLTREP_IDC_IO_PATH = 3052;
constexpr int NLTREP_IDC_SUPPORTED_HARDWARE = 3053;
constexpr int NLTREP_IDC_IODEF_REFERENCE = 3054;
constexpr int NLTREP_IDC_PROCESSOR = 3060;
constexpr int NLTREP_IDC_PARTITION = 3061;
constexpr int NLTREP_IDC_OS_CONFIG = 3062;
constexpr int NLTREP_IDC_SWITCH_ID = 3063;
constexpr int NLTREP_IDC_CLOWDER = 3064;
constexpr int NLTREP_IDC_SYSTEM = 3065;
constexpr int NLTREP_IDC_TEXT = 3075;
constexpr int NLTREP_IDC_XML = 3076;
constexpr int NLTREP_IDC_CSV = 3077;
// The output dialog.
constexpr int NLTREP_IDC_OUTPUT = 3073;
constexpr int NLTREP_IDC_SAVE_AS = 3074;
// The index file the structured layout reads, in the chosen folder.
constexpr char NLTREP_INDEX_FILE[] = "nlt-reports.xml";

// Runs NLTREP_DIALOG; true when a report was produced.
bool nltrep_runReportDialog(HWND parent);
// Runs NLTREP_OUTPUT_DIALOG on the listing.
void nltrep_runOutputDialog(HWND parent, const LHTXTI& listing);

void nltrep_registerTemplates(HINSTANCE module);
void nltoutput_registerTemplate(HINSTANCE module);

// The compare reports dialog.
constexpr int NLTCOMP_IDC_NEW_UPKO = 4000;
constexpr int NLTCOMP_IDC_OLD_UPKO = 4001;
constexpr int NLTCOMP_IDC_QUALIFIER = 4002;
constexpr int NLTCOMP_IDC_CURRENT = 4003;
constexpr int NLTCOMP_IDC_PROC_GROUP = 4004;
constexpr int NLTCOMP_IDC_SWITCH_GROUP = 4013;
constexpr int NLTCOMP_IDC_OS_GROUP = 4018;
// New side, then old side.
constexpr int NLTCOMP_IDC_PROCESSOR[2] = {4031, 4032};
constexpr int NLTCOMP_IDC_CSS[2] = {4033, 4034};
constexpr int NLTCOMP_IDC_PARTITION[2] = {4035, 4036};
constexpr int NLTCOMP_IDC_SWITCH[2] = {4037, 4038};
constexpr int NLTCOMP_IDC_OS[2] = {4039, 4040};
// The compare options: inserted, deleted, unchanged data, unchanged item IDs.
constexpr int NLTCOMP_IDC_PRINT[4] = {4061, 4062, 4063, 4064};
// The CSS/OS compare dialog and its options.
constexpr int NLTCOMPCO_IDC_UPKO = 4045;
constexpr int NLTCOMPCO_IDC_PROCESSOR = 4046;
constexpr int NLTCOMPCO_IDC_PARTITION = 4047;
constexpr int NLTCOMPCO_IDC_OS = 4048;
constexpr int NLTCOMPCO_IDC_ALL = 4065;
constexpr int NLTCOMPCO_IDC_DIFFERENT = 4066;

// Runs NLTCOMP_DIALOG for the new UPKO (at most 47 characters kept).
bool nltcomp_runCompareDialog(HWND parent, LPCSTR newUpko);
// Runs NLTCOMPCO_DIALOG for the UPKO.
bool nltcompco_runDialog(HWND parent, LPCSTR upko);
void nltcomp_registerTemplates(HINSTANCE module);

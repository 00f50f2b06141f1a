// Printing the diagram: the Print Diagram command with its print dialog, the
// job page by page with a modeless abort dialog, and the job's state, which
// the printed reports share. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Template names of the print dialog and of the abort dialog.
inline constexpr char PRINT_DLG_TEMPLATE[] = "KWBPRINT";
inline constexpr char PRINT_ABORT_TEMPLATE[] = "PRINTABORT";

// Controls of the print dialog beyond the standard ones (plat/printdlg.h).
inline constexpr int PRINT_IDC_SNAPSHOT = 610;
inline constexpr int PRINT_IDC_ONE_PAGE = 611;
inline constexpr int PRINT_IDC_FULL = 612;
inline constexpr int PRINT_IDC_ROWS_FIRST = 626;
inline constexpr int PRINT_IDC_COLUMNS_FIRST = 627;
inline constexpr int PRINT_IDC_ALL_PAGES = 628;
inline constexpr int PRINT_IDC_NO_EMPTY_PAGES = 629;
inline constexpr int PRINT_IDC_SCALE_SPIN = 1005;
inline constexpr int PRINT_IDC_SCALE = 1006;
inline constexpr int PRINT_IDC_PREVIEW = 1010;
inline constexpr int PRINT_IDC_OPTIMAL_SCALE = 1036;
inline constexpr int PRINT_IDC_HELP = 617;
// Controls of the abort dialog.
inline constexpr int PRINT_IDC_ABORT_PRINTER = 601;
inline constexpr int PRINT_IDC_ABORT_TITLE = 608;
inline constexpr int PRINT_IDC_ABORT_PAGE = 631;

// The scale range of diagram printing, in percent.
inline constexpr int32_t PRINT_MIN_SCALE = 20;
inline constexpr int32_t PRINT_MAX_SCALE = 100;

// Print Diagram: the print dialog, then the job. The view, the zoom, the
// page parameters and the page-break display are as before afterwards.
void cm_printScale();
// The abort procedure of a printer DC: dispatches waiting messages until
// the job is aborted; 0 once it is, else 1.
BOOL cm_abortProc(HDC dc, int code);

// The running job: pages started so far, the pages it will print (negative:
// no total shown), whether the user cancelled, the abort dialog (null when
// no job runs).
int32_t cm_getPagesPrinted();
int32_t cm_getTotalPages();
int32_t cm_isAborted();
HWND cm_getAbortDialog();

// The modeless print progress dialog over the disabled main window, not yet
// shown, for the document (at most 31 characters kept) whose pages so far
// and total (negative: unknown) are given; the abort flag is cleared. Null
// when it cannot be made.
HWND print_openProgressDialog(LPCSTR documentName, int32_t pagesPrinted, int32_t totalPages);
// Closes it and enables the main window again.
void print_closeProgressDialog();
// One more page printed: the counter, and the dialog repainted at once.
void print_countPage();
// After a page has ended: origins (0, 0), extents (1, 1), left-aligned text
// and no clip.
void print_resetPageDC(HDC dc);

// "<application> - <name after its last apostrophe>", or "<application> -
// (untitled)" for an empty name; at most 31 characters.
void print_documentTitle(LPCSTR appName, LPCSTR configName, char (&title)[32]);
// The scale that "Calculate optimal Scale" proposes for the smallest text
// height found on the page: the smallest integer not below 200 / height,
// within the scale range.
int32_t print_optimalScale(int32_t smallestFontHeight);
// Lowers the print scale until the diagram fits one page, rebuilding on the
// way.
void print_fitToOnePage();

// Registers the print and abort dialog templates with the module.
void print_registerDialogs(HINSTANCE module);

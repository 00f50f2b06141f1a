// What the print job and its print dialog's hook share: the view saved at
// the start of the job, the user's choices and the page geometry calls.
#pragma once

#include <cstdint>

#include <plat/printdlg.h>

#include "graf/pgparams.h"

// The global flag that shows page breaks in the diagram.
inline constexpr int32_t PRINT_PAGE_BREAKS_FLAG = 27;

// Taken at the start of every job, brought back at its end.
struct PrintSavedView {
    PageParams page;
    int32_t pageBreaks = 0;
    int32_t zoom = 1000;
    POINT centre{0, 0};
};
PrintSavedView& print_savedView();
// The page parameters and the page-break flag as saved.
void print_restorePageParams();

// The print dialog's results: the checked radio button of each group.
struct PrintChoice {
    int format;
    int order;
    int paper;
};
PrintChoice& print_choice();

// The page parameters take the chosen printer's geometry.
void print_takePrinterGeometry();

// The print dialog's hook and the abort dialog's procedure.
UINT_PTR print_dialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK print_abortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

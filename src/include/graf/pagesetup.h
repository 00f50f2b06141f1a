// The page setup dialog: paper, orientation and margins of the chosen
// printer with the diagram's print scale, and a miniature diagram in the
// sample page at the size it will have on paper. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/core.h>

inline constexpr char PAGESETUP_DLG_TEMPLATE[] = "KWBPAGESETUP";
inline constexpr int PAGESETUP_IDC_SCALE_SPIN = 1005;
inline constexpr int PAGESETUP_IDC_SCALE = 1006;
inline constexpr int PAGESETUP_IDC_HELP = 617;

// Runs the dialog owned by `owner`; on OK the chosen printer, the margins
// and the scale are kept. Either way the print commands' menu texts are
// brought up to date. Nonzero for OK.
BOOL graf_runPageSetupDlg(HWND owner);
// The scale the miniature was last drawn at (percent; 100 at first).
double pagesetup_previewScale();

void pagesetup_registerDialog(HINSTANCE module);

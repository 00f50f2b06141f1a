// The small dialogs on how the diagram looks: titles and footnotes so far.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr UINT DGMOPTS_CMD_TITLES = 2602;

constexpr char DGMOPTS_TITLES_DIALOG[] = "TITLEDLG";
constexpr int DGMOPTS_IDC_TITLE = 621;
constexpr int DGMOPTS_IDC_FOOT1 = 613;
constexpr int DGMOPTS_IDC_FOOT2 = 614;
constexpr int DGMOPTS_IDC_HELP = 617;
// What the edits of the titles dialog take.
constexpr int32_t DGMOPTS_TITLE_MAX = 64;

// "TITLEDLG": 1 when OK changed a text in a unit of work that ended, 0 when
// nothing changed or on Cancel; a refused unit keeps the dialog open.
INT_PTR titlesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Command 2602: the titles dialog; a change marks the positions dirty.
int32_t dgmopts_titles(UINT id, int32_t* validate, int32_t* mayValidate);

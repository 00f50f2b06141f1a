// The small dialogs on how the diagram looks: the processor order, titles
// and footnotes.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagMACHINE;

constexpr UINT DGMOPTS_CMD_ORDER = 2601;
constexpr UINT DGMOPTS_CMD_TITLES = 2602;

constexpr char DGMOPTS_ORDER_DIALOG[] = "REORDER";
constexpr int DGMOPTS_IDC_ADD = 600;
constexpr int DGMOPTS_IDC_CURRENT = 602;
constexpr int DGMOPTS_IDC_NEW = 604;
constexpr int DGMOPTS_IDC_REMOVE = 628;
constexpr char DGMOPTS_UNPLACED[] =
    "Some processors have not been processed.\r\nMove all processors to the right column, or Cancel.";

constexpr char DGMOPTS_TITLES_DIALOG[] = "TITLEDLG";
constexpr int DGMOPTS_IDC_TITLE = 621;
constexpr int DGMOPTS_IDC_FOOT1 = 613;
constexpr int DGMOPTS_IDC_FOOT2 = 614;
constexpr int DGMOPTS_IDC_HELP = 617;
// What the edits of the titles dialog take.
constexpr int32_t DGMOPTS_TITLE_MAX = 64;

// "REORDER": the processors move from the current order (602) to the new
// one (604); OK, once all are moved, makes 604's order the diagram's in one
// unit of work. 1 when that unit ended.
INT_PTR reorderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the current list with every processor not in the new list, in the
// diagram's order, and selects selectProcessor's entry (else the first).
void reorderFillCurrentList(HWND dialog, HWND currentList, HWND newList, tagMACHINE* selectProcessor);

// "TITLEDLG": 1 when OK changed a text in a unit of work that ended, 0 when
// nothing changed or on Cancel; a refused unit keeps the dialog open.
INT_PTR titlesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Command 2601: the processor order dialog.
int32_t dgmopts_order(UINT id, int32_t* validate, int32_t* mayValidate);
// Command 2602: the titles dialog; a change marks the positions dirty.
int32_t dgmopts_titles(UINT id, int32_t* validate, int32_t* mayValidate);

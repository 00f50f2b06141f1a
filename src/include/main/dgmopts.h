// The small dialogs on how the diagram looks: the processor order, titles
// and footnotes.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/cmdids.h"

struct tagMACHINE;

constexpr char DGMOPTS_PREFERENCES_DIALOG[] = "PREFERENCES";
constexpr int DGMOPTS_IDC_HORIZONTAL = 619;
constexpr int DGMOPTS_IDC_VERTICAL = 620;
constexpr int DGMOPTS_IDC_BY_SEGMENT = 803;
constexpr int DGMOPTS_IDC_BY_ADAPTER = 804;
constexpr int DGMOPTS_IDC_HEXAGON = 3000;
constexpr int DGMOPTS_IDC_PENTAGON = 3001;
constexpr int DGMOPTS_IDC_COMPRESS = 3002;
constexpr int DGMOPTS_IDC_MAX_ZOOM = 3003;
constexpr int DGMOPTS_IDC_STRAIGHT = 3004;
constexpr int DGMOPTS_IDC_DIAGONAL = 3005;
constexpr int32_t DGMOPTS_ZOOM_MIN = 615;
constexpr int32_t DGMOPTS_ZOOM_MAX = 2000;

constexpr char DGMOPTS_COLORS_DIALOG[] = "VISWARN_OPTIONS";
constexpr int DGMOPTS_IDC_DEFAULT_COLORS = 618;
constexpr char DGMOPTS_CHOOSE_COLOR_DIALOG[] = "CHOOSE_COLOR";
constexpr int DGMOPTS_IDC_SHOW_STATUS = 3023;
// The colour dialog's entries: warning bit, colour button, sample and check
// box (0: none, the warning is always shown).
struct DgmoptsColorEntry {
    uint32_t bit;
    int button;
    int sample;
    int check;
    const char* label;
};
constexpr DgmoptsColorEntry DGMOPTS_COLOR_ENTRIES[] = {
    {0x200, 3024, 3025, 0, "Highlighted"},
    {0x100, 3017, 3019, 0, "Port is blocked"},
    {0x2, 3002, 3005, 3008, "&Logical definition without a physical route"},
    {0x4, 3003, 3006, 3009, "&Physical route with no logical definitions"},
    {0x10, 3004, 3007, 3023, "Active"},
    {0x20, 3011, 3013, 3023, "Inactive"},
    {0x40, 3014, 3016, 3023, "Error"},
    {0x80, 3020, 3022, 3023, "Unknown"},
};

constexpr char DGMOPTS_TEXT_DETAIL_DIALOG[] = "TEXTDETAIL";
constexpr char DGMOPTS_INTERFACE_SELECTION_DIALOG[] = "INTSELECTION";
constexpr int DGMOPTS_IDC_EDIT_CABLE = 903;
constexpr int DGMOPTS_IDC_EDIT_CONTAINER = 904;
constexpr char DGMOPTS_FILE_COMPRESSION_DIALOG[] = "FILECOMPRESSION";
constexpr int DGMOPTS_IDC_COMPRESS_FILES = 1020;
constexpr int DGMOPTS_IDC_PLAIN_FILES = 1021;

// The text detail dialog's check boxes and the preferences they mirror.
struct DgmoptsTextDetail {
    int control;
    const char* label;
    int32_t preference;
};
constexpr DgmoptsTextDetail DGMOPTS_TEXT_DETAILS[] = {
    {955, "&Processor Description", 4},
    {956, "Pa&rtition Description", 5},
    {959, "Unit &Type", 6},
    {957, "&Label", 7},
    {958, "Serial &Number", 8},
    {951, "Control &Unit Number", 9},
    {952, "&Address", 10},
    {953, "De&vice Type", 11},
    {963, "De&vice Type", 12},
    {960, "&Address", 13},
    {961, "&Label", 14},
    {962, "Serial &Number", 15},
    {937, "&DASD Volsers ", 16},
    {954, "Ca&ble Description", 17},
};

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

// "PREFERENCES": views, grouping, converter shape, connector lines,
// compression and the maximum zoom; always 1 on OK.
INT_PTR preferencesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "VISWARN_OPTIONS": the colours of highlights and visual warnings and which
// warnings are shown; Cancel puts the colours back.
INT_PTR colorsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The system colour dialog on the library's template "CHOOSE_COLOR", with
// the colour preselected and the custom part closed; the colour chosen,
// or the given one when the user cancels.
COLORREF chooseColor(HWND owner, COLORREF color);
// "TEXTDETAIL": which texts the diagram shows.
INT_PTR textDetailDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "INTSELECTION": what a double click on an interface edits.
INT_PTR interfaceSelectionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// "FILECOMPRESSION": whether configuration files are saved compressed.
INT_PTR fileCompressionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Text Detail, Preferences, Colors, File Compression and Interface
// Selection: the dialog of the command.
int32_t dgmopts_options(UINT id, int32_t* validate, int32_t* mayValidate);

// Order Processors: the processor order dialog.
int32_t dgmopts_order(UINT id, int32_t* validate, int32_t* mayValidate);
// Titles & Footnotes: the titles dialog; a change marks the positions dirty.
int32_t dgmopts_titles(UINT id, int32_t* validate, int32_t* mayValidate);

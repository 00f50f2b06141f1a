// What the program's dialog templates share: the standard frame (a modal
// frame with caption and system menu in the 8-point dialog font) and the
// OK / Cancel / Help row, so that a template spells out only its own items.
#pragma once

#include <vector>

#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

constexpr DWORD DLGTEMPLATE_STYLE = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr char DLGTEMPLATE_FONT[] = "MS Sans Serif";
constexpr WORD DLGTEMPLATE_FONT_SIZE = 8;

// Where the OK / Cancel / Help row stands: the OK button's corner and the
// step to the next button, across the bottom or down the right edge.
struct DlgButtonRow {
    int x;
    int y;
    int step;
    bool across;
};

// The template of the dialog known by `name` in the standard frame: its own
// items, then OK (the default button), Cancel and Help (IDC_DIALOG_HELP,
// which WinDialog answers with the dialog's help topic), each 50 by 14.
PlatDialog dlgtemplate_standard(const char* name, const char* caption, short cx, short cy,
                                std::vector<PlatDialogItem> items, DlgButtonRow buttons);

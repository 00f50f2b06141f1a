// What a dialog window keeps beside its window data.
#pragma once

#include <string>

#include "outline.h"
#include "plat/dlg.h"
#include "plat/kernel.h"
#include "screen.h"
#include "wnd.h"

namespace plat {

struct DialogState : WindowState {
    std::string templateName; // "" for a template known by number
    UINT templateId = 0;
    bool ended = false;
    INT_PTR result = 0;
    int defId = 0;
    HFONT font = nullptr;
    HWND focusSave = nullptr;
};

inline DialogState* dlg_state(HWND hwnd)
{
    return wnd_state<DialogState>(hwnd);
}

// Dialog units to pixels with the dialog font's base units.
inline int dlg_toPixelsX(int units)
{
    return plat_mulDivRound(units, outline_dialogBaseUnits().cx, 4);
}

inline int dlg_toPixelsY(int units)
{
    return plat_mulDivRound(units, outline_dialogBaseUnits().cy, 8);
}

// Whether the path names a folder on the disk (the file dialogs' and the
// folder chooser's test).
inline bool dlg_isFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Gives a control the focus the way the dialog keys do: an edit control's
// whole text is selected.
void dlg_focusControl(HWND control);

} // namespace plat

// What a dialog window keeps beside its window data.
#pragma once

#include <string>

#include "outline.h"
#include "plat/dlg.h"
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

// Gives a control the focus the way the dialog keys do: an edit control's
// whole text is selected.
void dlg_focusControl(HWND control);

} // namespace plat

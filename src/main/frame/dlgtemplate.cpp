/*
 * Builds a dialog template from the caller's items plus OK, Cancel and Help, placed from one
 * starting point by a fixed step.
 */
#include "main/dlgtemplate.h"

#include <utility>

#include "main/windialog.h"

namespace {

constexpr int DLGTEMPLATE_BUTTON_WIDTH = 50;
constexpr int DLGTEMPLATE_BUTTON_HEIGHT = 14;

} // namespace

PlatDialog dlgtemplate_standard(const char* name, const char* caption, short cx, short cy,
                                std::vector<PlatDialogItem> items, DlgButtonRow buttons)
{
    constexpr int w = DLGTEMPLATE_BUTTON_WIDTH, h = DLGTEMPLATE_BUTTON_HEIGHT;
    // Only one axis gets the step: across, with x 10 and step 60, puts the buttons at x 10, 70 and
    // 130 on the same y.
    const int dx = buttons.across ? buttons.step : 0;
    const int dy = buttons.across ? 0 : buttons.step;
    const int x = buttons.x, y = buttons.y;
    items.push_back(DlgDefPushButton("OK", IDOK, x, y, w, h, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, x + dx, y + dy, w, h, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, x + 2 * dx, y + 2 * dy, w, h, WS_TABSTOP));
    return PlatDialog{
        name, 0, caption, DLGTEMPLATE_STYLE, 0, 0, cx, cy, std::move(items), DLGTEMPLATE_FONT, DLGTEMPLATE_FONT_SIZE};
}

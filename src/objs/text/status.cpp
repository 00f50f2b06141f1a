/*
 * Keeps the texts of a five-part status bar and lays its parts out. The control itself is the
 * store: setting a text sends it there, and the layout that follows reads parts 1 to 4 back to
 * measure them. Part 0 gets the width that remains.
 */
#include "objs/status.h"

#include <algorithm>
#include <string>
#include <vector>

#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "objs/utilwin.h"
#include "plat/controls.h"
#include "plat/text.h"

namespace {

constexpr int kFields = 5;

std::string fieldText(HWND status, int32_t field)
{
    // The low word is the length without the terminator, the high word the drawing type.
    auto length = LOWORD(SendMessage(status, SB_GETTEXTLENGTH, static_cast<WPARAM>(field), 0));
    std::vector<char> text(length + 1u, '\0');
    SendMessage(status, SB_GETTEXT, static_cast<WPARAM>(field), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

void checkField(int32_t field)
{
    LOCALASSERT(field >= 1 && field < kFields);
}

} // namespace

void status_setFieldText(int32_t field, LPCSTR text)
{
    checkField(field);
    SendMessage(objs_getHwndStatus(), SB_SETTEXT, static_cast<WPARAM>(field), reinterpret_cast<LPARAM>(text));
    status_resize();
}

LPSTR status_getFieldText(int32_t field)
{
    checkField(field);
    // Id 0 only clears the next ring buffer, so the answer is "" when there is no status window.
    LPSTR text = RingString(0);
    if (HWND status = objs_getHwndStatus())
        lstrcpyn(text, fieldText(status, field).c_str(), RINGSTRING_SIZE);
    return text;
}

void status_resize()
{
    HWND status = objs_getHwndStatus();
    if (!status)
        return;
    int widths[kFields] = {};
    HDC dc = GetDC(status);
    for (int i = 1; i < kFields; ++i)
        widths[i] = std::max<int>(STATUS_FIELD_MIN, util_getTextWidth(dc, fieldText(status, i).c_str()));
    ReleaseDC(status, dc);
    INT borders[3] = {};
    SendMessage(status, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const int vertical = borders[1];
    const int gap = borders[2];
    RECT client;
    GetClientRect(status, &client);
    // Five parts have four gaps between them, and the border counts on both sides.
    widths[0] = client.right - widths[1] - widths[2] - widths[3] - widths[4] - 4 * gap - 2 * vertical;
    widths[0] = std::max<int>(STATUS_FIELD0_MIN, widths[0]);
    INT edges[kFields];
    // SB_SETPARTS takes right edges, not widths. With border 2, gap 2 and widths 100 and 50, the
    // first edges are 102 and 154.
    int right = vertical;
    for (int i = 0; i < kFields; ++i) {
        right += widths[i];
        edges[i] = right;
        right += gap;
    }
    SendMessage(status, SB_SETPARTS, kFields, reinterpret_cast<LPARAM>(edges));
}

void status_setTLColor(int32_t, int32_t) {}

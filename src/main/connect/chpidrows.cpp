/*
 * Measures and paints the detail lines below a CHPID's row in a list: its partitions, its control
 * units and their device ranges. One set of functions serves both purposes, with measureOnly
 * leaving out the painting, so that row heights follow the same steps as the drawing. The layout
 * must have its font before chpidrows_measure fills in the indents, line height and width that the
 * drawing functions read. Each drawing function takes a starting y and returns the height it used,
 * which the caller adds up.
 */
#include "main/connect/chpidrows.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records.h"

namespace {

// The kinds of a CHPID's partition links.
constexpr uint32_t ROWS_CANDIDATE_LIST = 1;
constexpr uint32_t ROWS_ACCESS_LIST = 2;

int rowsTextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Returns the height of the wrapped text, which depends on the width between left and the item's
// right edge. A measuring call must therefore use the same edges as the drawing call. DT_CALCRECT
// makes DrawText work out that height without painting.
int rowsDrawWrapped(HDC dc, const std::string& text, const RECT& itemRect, int left, int y, bool measureOnly)
{
    RECT box{left, y, itemRect.right, y};
    return DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box,
                    DT_WORDBREAK | (measureOnly ? DT_CALCRECT : 0u));
}

} // namespace

// The height follows the menu check mark, so the text scales with the system's menu metrics. The
// caller owns the returned font and has to delete it.
HFONT chpidrows_createFont()
{
    return CreateFont(static_cast<int>(HIWORD(GetMenuCheckMarkDimensions())), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0,
                      0, GetSystemMetrics(SM_DBCSENABLED) ? "System" : "MS Sans Serif");
}

// Gives a dialog control's left or right edge in the list's client coordinates, so that columns
// can line up with controls outside the list. The way leads through screen coordinates: an edge at
// 300 with the list's client area starting at 120 gives 180.
int chpidrows_edgeInList(HWND dialog, int controlId, HWND list, bool right)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, controlId), &r);
    POINT p{right ? r.right : r.left, r.top};
    ScreenToClient(list, &p);
    return static_cast<int>(p.x);
}

void chpidrows_measure(HWND dialog, HWND list, int labelBase, const char* cuSample, ChpidRowLayout& layout)
{
    const HDC dc = GetDC(dialog);
    // Text extents depend on the selected font, so layout.font must be in place before anything is
    // measured, and be the font later used for drawing.
    const HGDIOBJ previous = SelectObject(dc, layout.font);
    layout.labelIndent = labelBase + rowsTextWidth(dc, "AA");
    // The text column starts after the label, the sample and nine X widths. With a label indent of
    // 36, a sample of 60 and an X of 8, it starts at 36 + 60 + 72 = 168.
    layout.textIndent = layout.labelIndent + rowsTextWidth(dc, cuSample) + 9 * rowsTextWidth(dc, "X");
    SIZE line{};
    GetTextExtentPoint32(dc, "Xy", 2, &line);
    layout.lineHeight = line.cy;
    RECT client{};
    GetClientRect(list, &client);
    layout.itemWidth =
        client.right - GetSystemMetrics(SM_CXVSCROLL) - static_cast<int>(LOWORD(GetMenuCheckMarkDimensions())) / 2;
    // The old font goes back before the device context is released, so layout.font is no longer
    // selected there and can be deleted later.
    SelectObject(dc, previous);
    ReleaseDC(dialog, dc);
}

int chpidrows_drawPartitionLines(HDC dc, const ChpidRowLayout& layout, const tagHCHPID* chpid, const RECT& itemRect,
                                 int y, bool measureOnly)
{
    const int top = y;
    const std::pair<int32_t, uint32_t> lines[] = {{MSGID_ACCESS, ROWS_ACCESS_LIST},
                                                  {MSGID_CANDIDATE, ROWS_CANDIDATE_LIST}};
    for (const auto& [label, kind] : lines) {
        const std::string names = rchpids_partitionNames(chpid, kind);
        // A kind without names takes up no line, not even for its label.
        if (names.empty())
            continue;
        if (!measureOnly) {
            const std::string text = RingString(label);
            TextOut(dc, itemRect.left + layout.labelIndent, y, text.c_str(), static_cast<int>(text.size()));
        }
        y += rowsDrawWrapped(dc, names, itemRect, itemRect.left + layout.textIndent, y, measureOnly);
    }
    return y - top;
}

int chpidrows_drawCuLines(HDC dc, const ChpidRowLayout& layout, const std::vector<tagHCU*>& cus, const RECT& itemRect,
                          int y, int bottom, int32_t moreMessage, bool measureOnly)
{
    const int top = y;
    size_t drawn = 0;
    for (; drawn < cus.size(); ++drawn) {
        // Two lines of room are kept for the line that counts the rest.
        if (drawn + 1 < cus.size() && bottom < y + 2 * layout.lineHeight)
            break;
        const tagHCU* cu = cus[drawn];
        if (!measureOnly) {
            const std::string text = rchpids_cuText(cu);
            TextOut(dc, itemRect.left + layout.labelIndent, y, text.c_str(), static_cast<int>(text.size()));
        }
        const std::string devices = rchpids_deviceRangesText(cu);
        // A control unit without devices still needs one line for its own text.
        y += devices.empty()
                 ? layout.lineHeight
                 : rowsDrawWrapped(dc, devices, itemRect, itemRect.left + layout.textIndent, y, measureOnly);
    }
    // With five control units and three drawn, this line reports 2. Its height counts when
    // measuring too.
    if (drawn < cus.size()) {
        if (!measureOnly) {
            char more[RINGSTRING_SIZE] = {};
            std::snprintf(more, sizeof more, RingString(moreMessage), static_cast<int>(cus.size() - drawn));
            TextOut(dc, itemRect.left + layout.labelIndent, y, more, static_cast<int>(std::strlen(more)));
        }
        y += layout.lineHeight;
    }
    return y - top;
}

int chpidrows_drawDetails(HDC dc, const ChpidRowLayout& layout, const tagHCHPID* chpid, const std::vector<tagHCU*>& cus,
                          const ChpidRowDetails& details, const RECT& itemRect, int y, HWND list, bool measureOnly)
{
    const int top = y;
    if (details.partitions)
        y += chpidrows_drawPartitionLines(dc, layout, chpid, itemRect, y, measureOnly);
    if (details.controlUnits) {
        RECT client{};
        GetClientRect(list, &client);
        // The limit is one list client height below the top of the item, so it does not depend on
        // where the item is scrolled to.
        y += chpidrows_drawCuLines(dc, layout, cus, itemRect, y, itemRect.top + client.bottom, details.moreMessage,
                                   measureOnly);
    }
    // A small gap closes the block, only if a kind of detail was asked for. Integer division makes
    // it 6 for a line height of 16.
    if (details.partitions || details.controlUnits)
        y += layout.lineHeight * 4 / 10;
    return y - top;
}

// Switch and port are padded to two hex digits, so switch 26 and port 5 read 1A.05. A CHPID
// without a port, or a port without a switch, gives an empty text.
std::string chpidrows_portText(const tagHCHPID* chpid)
{
    const tagHPORT* port = chpid->lpHPort;
    if (port == nullptr || port->lpHSwitch == nullptr)
        return "";
    return conntexts_hex("%2.2X", port->lpHSwitch->ulSwitchNum) + conntexts_hex(".%2.2X", port->ulPortNum);
}

// The attribute grid of the port matrix and its header: four columns (name,
// blocked, dedicated partner, connection text) measured once for the
// process from the drawing resources' fonts.
#include <plat/gdi.h>

#include <algorithm>
#include <array>

#include "di/dircfg.h"
#include "main/connect/portcells.h"
#include "main/dir/dcfgdraw.h"
#include "objs/fatal.h"

namespace {

// The minimum is counted in letters "X" of the attribute font, not in pixels.
struct AttributeColumn {
    const char* header;
    int minimumCharacters;
};

// The position in this array is the column number, which getAttributeText must follow in its
// switch.
constexpr std::array<AttributeColumn, 4> ATTRIBUTE_COLUMNS{
    {{"Name", 24}, {"Blkd", 1}, {"Ded", 2}, {"Connected to", 30}}};

// Pixel sizes shared by the grid and its header. They are all 0 until computed is set.
struct AttrColumnWidths {
    bool computed = false;
    std::array<int, 4> widths{};
    int total = 0;
    int margin = 0;
};

// A single copy for the process, so that header and grid cannot disagree on the widths.
AttrColumnWidths& attrColumnWidths()
{
    static AttrColumnWidths widths;
    return widths;
}

int attrTextWidth(HDC dc, const char* text)
{
    return portcell_textSize(dc, text).cx;
}

int attrTextHeight(HDC dc, const char* text)
{
    return portcell_textSize(dc, text).cy;
}

// The left edge of the column's text, from the start of the row.
int attrColumnLeft(int column)
{
    // With margin 4 and widths 100 and 20, the text of column 2 starts at 124.
    int x = PortAttributes::getMargin();
    for (int c = 0; c < column; ++c)
        x += PortAttributes::getColumnWidth(c);
    return x;
}

void attrCheckColumn(int column)
{
    LOCALASSERT(column >= 0 && column < PortAttributes::getColumnCount());
}

} // namespace

// Makes each column wide enough for its header and for its minimum of letters, with a blank on
// both sides. With a blank of 4 and a letter of 8, "Name" gets 8 + 24 * 8 = 200, while a "Blkd"
// header 28 wide gets 36, more than the 16 its one letter needs.
void PortAttributes::computeColumnWidths(HDC dc)
{
    AttrColumnWidths& w = attrColumnWidths();
    if (w.computed)
        return;
    // Headers are drawn in the legend font and cells in the attribute font, so each is measured in
    // its own. The first font is restored before the second is selected.
    dcfg_selectLegendFont(dc);
    std::array<int, 4> headers{};
    for (size_t c = 0; c < ATTRIBUTE_COLUMNS.size(); ++c)
        headers[c] = attrTextWidth(dc, ATTRIBUTE_COLUMNS[c].header);
    dcfg_restoreFont(dc);
    dcfg_selectAttributeFont(dc);
    const int blank = attrTextWidth(dc, " ");
    const int letter = attrTextWidth(dc, "X");
    dcfg_restoreFont(dc);
    w.total = 0;
    for (size_t c = 0; c < ATTRIBUTE_COLUMNS.size(); ++c) {
        w.widths[c] = std::max(headers[c] + 2 * blank, 2 * blank + ATTRIBUTE_COLUMNS[c].minimumCharacters * letter);
        w.total += w.widths[c];
    }
    w.margin = blank;
    w.computed = true;
}

// Needed when the fonts change. The next paint of the grid or the header measures again; until
// then the widths read as 0.
void PortAttributes::forgetColumnWidths()
{
    attrColumnWidths() = AttrColumnWidths{};
}

int PortAttributes::getColumnWidth(int column)
{
    attrCheckColumn(column);
    return attrColumnWidths().widths[static_cast<size_t>(column)];
}

int PortAttributes::getTotalWidth()
{
    return attrColumnWidths().total;
}

int PortAttributes::getMargin()
{
    return attrColumnWidths().margin;
}

// A port that is not blocked or not dedicated gives an empty text, which paintCell does not draw.
std::string PortAttributes::getAttributeText(int column, int32_t port)
{
    attrCheckColumn(column);
    switch (column) {
    case 0:
        return dircfg_getPortName(port);
    case 1:
        return dircfg_isPortBlocked(port) ? "B" : "";
    case 2:
        return dircfg_isPortDedicated(port) ? portcell_portText(dircfg_getPortDedicated(port)) : "";
    default:
        return portcell_connectionText(port);
    }
}

WinControl* PortAttributes::create(HWND hwnd)
{
    return new PortAttributes(hwnd);
}

// Draws all the attribute columns of a port inside the one cell, counted from its left edge.
void PortAttributes::paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused)
{
    const bool empty = getRowCount() == 0 || getColumnCount() == 0;
    const auto port = static_cast<int32_t>(getCellObject(row, column));
    if (!portcell_beginCell(dc, cell, empty, !empty && dircfg_isPortBlocked(port), selected, focused))
        return;
    // Comes before the font selection below because it selects and restores fonts itself.
    computeColumnWidths(dc);
    dcfg_selectAttributeFont(dc);
    SetBkMode(dc, TRANSPARENT);
    const int top = cell.top + (dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT) - attrTextHeight(dc, "X")) / 2;
    for (int c = 0; c < getColumnCount(); ++c) {
        const std::string text = getAttributeText(c, port);
        const int left = cell.left + attrColumnLeft(c);
        if (!text.empty())
            TextOut(dc, left, top, text.c_str(), static_cast<int>(text.size()));
        // The last pixel of the column: with margin 4 and width 100, the first text starts at 4
        // and the line is at 99.
        const int right = left - getMargin() + getColumnWidth(c) - 1;
        portcell_line(dc, right, cell.top, right, cell.bottom, selected);
    }
    dcfg_restoreFont(dc);
    // The line stops at the last column when the cell is wider than the columns together.
    portcell_line(dc, cell.left, cell.bottom - 1, std::min<int>(cell.right, cell.left + getTotalWidth() - 1),
                  cell.bottom - 1, selected);
    if (focused)
        portcell_drawFocus(dc, cell);
}

WinControl* PortAttrLegend::create(HWND hwnd)
{
    return new PortAttrLegend(hwnd);
}

const char* PortAttrLegend::getColumnName(int column)
{
    attrCheckColumn(column);
    return ATTRIBUTE_COLUMNS[static_cast<size_t>(column)].header;
}

// The offset moves the origin, so a negative one shifts the headers to the left. The background is
// erased because paint does not fill it.
void PortAttrLegend::setOffset(int x)
{
    offset_ = x;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT PortAttrLegend::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return WinControl::handleMessage(message, wParam, lParam);
    paint();
    return 0;
}

// Uses the same column positions as the grid, so that the separators of both line up.
void PortAttrLegend::paint()
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    // The header may be painted before a grid cell has had the widths measured.
    PortAttributes::computeColumnWidths(dc);
    RECT client{};
    GetClientRect(hwnd, &client);
    SetViewportOrgEx(dc, offset_, 0, nullptr);
    dcfg_selectLegendFont(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (int c = 0; c < PortAttributes::getColumnCount(); ++c) {
        const char* header = getColumnName(c);
        const int left = attrColumnLeft(c);
        TextOut(dc, left, (client.bottom - attrTextHeight(dc, header)) / 2, header,
                static_cast<int>(std::char_traits<char>::length(header)));
        const int right = left - PortAttributes::getMargin() + PortAttributes::getColumnWidth(c) - 1;
        portcell_line(dc, right, 0, right, client.bottom, false);
    }
    dcfg_restoreFont(dc);
    // Pairs with BeginPaint, which marks the area as painted; without that pair WM_PAINT would
    // keep coming.
    EndPaint(hwnd, &ps);
}

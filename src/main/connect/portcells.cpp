// What the port matrix's cell painters share, and the two legends: the strip
// of column ports and the column of row port addresses.
#include "main/connect/portcells.h"

#include <plat/gdi.h>

#include <algorithm>
#include <cstdio>

#include "di/dircfg.h"
#include "main/dir/dcfgdraw.h"

namespace {

// Centred across the cell, at its left edge when wider.
int portcellCentredLeft(const RECT& cell, int width)
{
    // In a cell from 10 to 50, a width of 20 starts at 20. A width of 60 would start at 0 and is
    // moved to 10.
    return std::max(cell.left, cell.left + (cell.right - cell.left - width) / 2);
}

} // namespace

// Fills the background and sets the text colours for the caller. Returns false when there is no
// port to draw; the cell is then finished, focus included, and the caller must stop.
bool portcell_beginCell(HDC dc, const RECT& cell, bool empty, bool blocked, bool selected, bool focused)
{
    if (empty) {
        const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        // Without the null brush, Rectangle would also fill the inside with the brush currently
        // selected.
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
        // The old objects go back first, since a pen must not be deleted while it is selected.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        if (focused) {
            RECT inside = cell;
            InflateRect(&inside, -1, -1);
            DrawFocusRect(dc, &inside);
        }
        return false;
    }
    // The pattern's dots take the text colour and its gaps the background.
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (blocked) {
        // This brush belongs to the drawing resources and is not deleted here, unlike the solid
        // one below.
        FillRect(dc, &cell, dcfg_getPatternBrush());
    } else {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
    }
    return true;
}

// Ends two pixels short on the right and at the bottom, to stay clear of the separators at the
// cell's last pixels. DrawFocusRect inverts, so a second call with the same cell removes the
// frame.
void portcell_drawFocus(HDC dc, const RECT& cell)
{
    const RECT inside{cell.left + 1, cell.top + 1, cell.right - 2, cell.bottom - 2};
    DrawFocusRect(dc, &inside);
}

// LineTo leaves out the end point, so a line down to cell.bottom stops at the cell's last pixel.
void portcell_line(HDC dc, int x0, int y0, int x1, int y1, bool selected)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNSHADOW));
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

std::string portcell_connectionText(int32_t port)
{
    std::string text(256, '\0');
    for (;;) {
        const int32_t length = dircfg_getPortConnectionText(port, text.data(), text.size());
        // A text that reaches the buffer's last usable place may have been cut, so it is fetched
        // again with twice the room: with 256 bytes, length 254 is accepted and 255 is not. A
        // negative length gives an empty text.
        if (length < static_cast<int32_t>(text.size()) - 1) {
            text.resize(static_cast<size_t>(std::max(length, 0)));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Measures with the font selected in the device context, so the caller selects its font first.
SIZE portcell_textSize(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Shows the low byte only: 5 gives "05" and 0x1C4 gives "C4".
std::string portcell_portText(int32_t port)
{
    char text[8] = {};
    std::snprintf(text, sizeof text, "%2.2X", static_cast<unsigned>(port) & 0xFFu);
    return text;
}

WinControl* MatrixLegend::create(HWND hwnd)
{
    return new MatrixLegend(hwnd);
}

// Shows the port address at the top of the cell and, below it, the short connection text if there
// is one.
void MatrixLegend::paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused)
{
    // With no rows or columns there is no port, so the blocked state is not looked up.
    const bool empty = getRowCount() == 0 || getColumnCount() == 0;
    const auto port = static_cast<int32_t>(getCellObject(row, column));
    if (!portcell_beginCell(dc, cell, empty, !empty && dircfg_isPortBlocked(port), selected, focused))
        return;
    portcell_line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom, selected);
    dcfg_selectLegendFont(dc);
    SetBkMode(dc, TRANSPARENT);
    const std::string address = portcell_portText(port);
    const SIZE addressSize = portcell_textSize(dc, address);
    TextOut(dc, portcellCentredLeft(cell, addressSize.cx), cell.top, address.c_str(), static_cast<int>(address.size()));
    // Starts as all zeros, so it reads as an empty text if nothing is written to it.
    char shortText[64] = {};
    dircfg_getPortShortConnectionText(port, shortText, sizeof shortText);
    const std::string below = shortText;
    if (!below.empty())
        TextOut(dc, portcellCentredLeft(cell, portcell_textSize(dc, below).cx), cell.top + addressSize.cy,
                below.c_str(), static_cast<int>(below.size()));
    dcfg_restoreFont(dc);
    if (focused)
        portcell_drawFocus(dc, cell);
}

WinControl* PortNumberLegend::create(HWND hwnd)
{
    return new PortNumberLegend(hwnd);
}

// Differs from the column strip in that its separator runs along the bottom and the address stands
// alone, centred both ways.
void PortNumberLegend::paintCell(HDC dc, const RECT& cell, int row, int column, bool selected, bool focused)
{
    const bool empty = getRowCount() == 0 || getColumnCount() == 0;
    const auto port = static_cast<int32_t>(getCellObject(row, column));
    if (!portcell_beginCell(dc, cell, empty, !empty && dircfg_isPortBlocked(port), selected, focused))
        return;
    portcell_line(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, selected);
    dcfg_selectLegendFont(dc);
    SetBkMode(dc, TRANSPARENT);
    const std::string address = portcell_portText(port);
    const SIZE size = portcell_textSize(dc, address);
    // In a cell 20 high, a text of 14 starts 3 down. One of 26 would start above the cell and is
    // put at its top.
    const int top = std::max(cell.top, cell.top + (cell.bottom - cell.top - size.cy) / 2);
    TextOut(dc, portcellCentredLeft(cell, size.cx), top, address.c_str(), static_cast<int>(address.size()));
    dcfg_restoreFont(dc);
    if (focused)
        portcell_drawFocus(dc, cell);
}

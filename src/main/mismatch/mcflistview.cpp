// The resolution list's view: the column of the last click, and the cell
// colours that show which variant each record takes and which records are
// disabled.
#include <cstring>
#include <string>

#include <plat/gdi.h>
#include <plat/wm.h>

#include "main/mismatch/mcflist.h"

namespace {

// Colours the cells of the resolution list and repaints the list after a horizontal scroll.
// registerClass hands create to the window class, which makes a view for a window. Draw messages
// pass through handleMessage, which compares the scroll origin with the last one seen before the
// base class handles them; drawCellDecoration turns the state found by cellState into colours.
enum class CellState { normal, grey, highlighted };

CellState cellState(const s_mismatch* p, const std::string& column)
{
    if (p == nullptr || column == "Object")
        return CellState::normal;
    // Disabled is tested before the selection, so a disabled record is grey in both configuration
    // columns even when one of them is selected.
    if (mcf_isDisabled(p))
        return CellState::grey;
    // The titles are compared exactly, so a column titled differently is not highlighted.
    if ((column == "Local Configuration" && p->selection == MISMATCH_SEL_LOCAL) ||
        (column == "Master Configuration" && p->selection == MISMATCH_SEL_MASTER))
        return CellState::highlighted;
    return CellState::normal;
}

} // namespace

MCFExpandableListView::MCFExpandableListView(HWND hwnd) : ExpandableListView(hwnd) {}

WinControl* MCFExpandableListView::create(HWND hwnd)
{
    return new MCFExpandableListView(hwnd);
}

void MCFExpandableListView::registerClass()
{
    registerWindowClass(MCFLIST_VIEW_CLASS, create);
}

LRESULT MCFExpandableListView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && lParam != 0) {
        // Cells are filled, not erased: after a horizontal scroll every row
        // is drawn anew.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        POINT origin{};
        GetWindowOrgEx(item->hDC, &origin);
        // Only a changed origin invalidates the list; doing so at each draw would make every
        // repaint ask for another.
        if (origin.x != lastOrigin_) {
            lastOrigin_ = origin.x;
            InvalidateRect(listBox_, nullptr, FALSE);
        }
    }
    return ExpandableListView::handleMessage(message, wParam, lParam);
}

void MCFExpandableListView::drawCellDecoration(HDC hdc, int row, const RECT& rect, int column)
{
    if (!validColumn(column))
        return;
    const auto* p = reinterpret_cast<const s_mismatch*>(getItemData(row));
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF back = GetSysColor(COLOR_WINDOW);
    switch (cellState(p, getColumnTitle(column))) {
    case CellState::highlighted:
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = GetSysColor(COLOR_HIGHLIGHT);
        break;
    case CellState::grey:
        text = GetSysColor(COLOR_GRAYTEXT);
        break;
    case CellState::normal:
        break;
    }
    // Set before the exit for an empty area, so the colours are in the device context even when
    // nothing is filled.
    SetTextColor(hdc, text);
    SetBkColor(hdc, back);
    const Column& c = columns_[column];
    RECT area{c.x, rect.top, c.x + c.width, rect.bottom};
    // The first column is indented by one width of "+ " per level plus one: at level 0 the fill
    // starts one mark in, at level 1 two. The width is measured in the row font, and the old font
    // is put back afterwards.
    if (column == 0) {
        HGDIOBJ old = SelectObject(hdc, rowFont_);
        SIZE mark{};
        GetTextExtentPoint32(hdc, "+ ", 2, &mark);
        SelectObject(hdc, old);
        area.left += (getItemLevel(row) + 1) * mark.cx;
    }
    // A narrow first column can be used up by its indent.
    if (area.left >= area.right)
        return;
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(hdc, &area, brush);
    DeleteObject(brush);
}

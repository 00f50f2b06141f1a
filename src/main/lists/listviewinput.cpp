// The list view's window messages: header buttons and divider dragging with
// the mouse, and the list box's owner-draw and sort requests.
#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "main/listview.h"

namespace {

// The words are signed because captured mouse moves can lie left of or above the window; a low
// word of 0xFFFB means -5.
POINT pointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

LRESULT ListView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        const RECT client = getClientRect();
        MoveWindow(listBox_, client.left, headerHeight_, client.right - client.left,
                   client.bottom - client.top - headerHeight_, TRUE);
        return 0;
    }
    case WM_SETFOCUS:
        SetFocus(listBox_);
        return 0;
    // Only the header is painted here; rows are drawn through WM_DRAWITEM.
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC hdc = BeginPaint(hwnd, &paint);
        paintHeader(hdc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(rowHeight_);
        return 1;
    case WM_DRAWITEM:
        return onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMPAREITEM:
        return onCompareItem(*reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam));
    case WM_MOUSEMOVE:
        onMouseMove(pointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        onButtonDown(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(pointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(pointOf(lParam));
        return 0;
    default:
        return WinControl::handleMessage(message, wParam, lParam);
    }
}

LRESULT ListView::onCompareItem(const COMPAREITEMSTRUCT& item)
{
    if (columnCount_ == 0)
        return 0;
    // The box passes items, not positions, and one being inserted has no row yet.
    currentRow_ = -1;
    // Owned copies: the parent's answer is only valid until the next request.
    requestCellText(static_cast<Item>(item.itemData1), 0);
    const std::string first = notifyText_;
    requestCellText(static_cast<Item>(item.itemData2), 0);
    // The order is that of column 0 by character codes, so capital letters sort before small ones.
    const int order = first.compare(notifyText_);
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

RECT ListView::headerRect(int column) const
{
    const Column& c = columns_[column];
    return RECT{toViewX(c.x), 0, toViewX(c.x + c.width), headerHeight_};
}

// Finds the right column edge nearest the pointer. With a tolerance of 3 and edges at 100 and 104,
// x 103 hits the second, at distance 1. On a tie the earlier column wins, because a later one must
// be strictly nearer.
int ListView::hitDivider(POINT point) const
{
    if (point.y < 0 || point.y > headerHeight_)
        return -1;
    int best = -1;
    int bestDistance = tolerance_ + 1;
    for (int i = 0; i < columnCount_; ++i) {
        const int distance = std::abs(point.x - toViewX(columns_[i].x + columns_[i].width));
        if (distance <= tolerance_ && distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void ListView::setPointerShape(POINT point)
{
    if (resizedColumn_ >= 0 || isOverDivider(point))
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
}

void ListView::onButtonDown(POINT point)
{
    if (pressedColumn_ >= 0 || resizedColumn_ >= 0)
        return;
    setPointerShape(point);
    // Dividers are tested first, since their tolerance zone overlaps the buttons on both sides.
    // They can be dragged even when headerButtons_ is off.
    const int divider = hitDivider(point);
    if (divider >= 0) {
        resizedColumn_ = divider;
        dragX_ = point.x;
        toggleResizeMark();
        // Capture keeps moves and the release coming when the pointer leaves the window.
        SetCapture(hwnd);
        return;
    }
    if (!headerButtons_)
        return;
    for (int i = 0; i < columnCount_; ++i) {
        const RECT r = headerRect(i);
        if (PtInRect(&r, point)) {
            pressedColumn_ = i;
            SetCapture(hwnd);
            columns_[i].state = 1;
            SetFocus(listBox_);
            InvalidateRect(hwnd, &r, FALSE);
            return;
        }
    }
}

void ListView::onMouseMove(POINT point)
{
    if (pressedColumn_ >= 0) {
        const RECT r = headerRect(pressedColumn_);
        // Leaving the button raises it while the press stays pending; coming back presses it
        // again.
        const int state = PtInRect(&r, point) ? 1 : 2;
        if (columns_[pressedColumn_].state != state) {
            columns_[pressedColumn_].state = state;
            InvalidateRect(hwnd, &r, FALSE);
        }
        return;
    }
    setPointerShape(point);
    if (resizedColumn_ < 0)
        return;
    toggleResizeMark();
    // The floor keeps the dragged column at least 4 units wide, 6 pixels when ten letters take 60,
    // and stops the bar at the window's left edge. The old bar is erased before dragX_ changes.
    const int floor = std::max(0, toViewX(columns_[resizedColumn_].x + unitsToPixels(4)));
    dragX_ = std::max(static_cast<int>(point.x), floor);
    toggleResizeMark();
}

void ListView::onButtonUp(POINT /*point*/)
{
    if (pressedColumn_ >= 0) {
        const int column = pressedColumn_;
        // Cleared before the parent is told, so messages arriving during its handler do not find a
        // press in progress.
        pressedColumn_ = -1;
        // Releasing outside the button leaves state 2 and cancels the click.
        if (columns_[column].state == 1)
            notifyColumnClick(column);
        columns_[column].state = 0;
        const RECT r = headerRect(column);
        InvalidateRect(hwnd, &r, FALSE);
        ReleaseCapture();
    }
    if (resizedColumn_ >= 0) {
        // The bar is erased before the new width repaints the window, as inverting fresh pixels
        // would draw it anew.
        toggleResizeMark();
        moveColumnEdge(resizedColumn_, dragX_);
        ReleaseCapture();
        resizedColumn_ = -1;
    }
}

// Fits the column to its contents. An optimum of 72 with a margin of 6 gives 84, and drawRow then
// passes on 78, so the widest text of a plain column is drawn without dots.
void ListView::onDoubleClick(POINT point)
{
    const int divider = hitDivider(point);
    if (divider >= 0)
        setColumnPixelWidth(divider, getOptimalColumnWidth(divider) + 2 * margin_);
}

/*
 * Gives a window a grid of selectable cells and turns its messages into scrolling, selection and
 * notifications to the parent. Cell sizes are in pixels, while a scroll position counts units that
 * may be smaller than a cell; the viewport origin made from the two underlies hit testing,
 * painting and invalidation. Key, mouse and timer input all end in selectTo, which changes the
 * selection and then invalidates the cells it reports as changed. Lists can be linked on an axis:
 * the owner works out the new position, and its followers read that from the owner's bar. Set the
 * dimensions before storing cell values, because setting them discards the values.
 */
#include "main/dir/matlist.h"

#include <plat/controls.h>

#include <algorithm>

#include "objs/fatal.h"

namespace {

// The cell size and scroll units a list starts with.
constexpr int MATLIST_INITIAL_SIZE = 10;

// Showing and hiding the bars sends WM_SIZE, which would start their
// update again.
struct ReentryGuard {
    // The flag is set without a look at its former state and cleared at scope end, so guards on
    // one flag must not nest; the caller tests it first.
    explicit ReentryGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ReentryGuard() { flag_ = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool& flag_;
};

// GetKeyState sets the high bit while the key is down, which makes the value negative; the toggle
// state in the low bit does not matter.
bool keyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

// A control of another class gives null, which ends the walk along linked lists in link.
MatrixList* listOf(HWND hwnd)
{
    return dynamic_cast<MatrixList*>(WinControl::fromHwnd(hwnd));
}

} // namespace

// Each axis starts as its own owner, so an unlinked list handles its own bars. Units and cell
// sizes start above zero because messages may divide by them before setCellSize is called.
MatrixList::MatrixList(HWND hwnd) : WinControl(hwnd)
{
    vertical_.owner = hwnd;
    horizontal_.owner = hwnd;
    vertical_.unit = MATLIST_INITIAL_SIZE;
    horizontal_.unit = MATLIST_INITIAL_SIZE;
    columnWidth_ = MATLIST_INITIAL_SIZE;
    rowHeight_ = MATLIST_INITIAL_SIZE;
    WinControl::addMouseLeaveWatch(hwnd);
}

MatrixList::~MatrixList()
{
    WinControl::removeMouseLeaveWatch(hwnd);
}

SIZE MatrixList::clientSize() const
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

// The origin is zero or negative: position 3 with a unit of 10 puts the content 30 pixels up or
// left of the client corner.
POINT MatrixList::getViewportOrigin() const
{
    return POINT{-horizontal_.position * horizontal_.unit, -vertical_.position * vertical_.unit};
}

// A row partly scrolled out still counts as the first: 39 pixels scrolled with rows of 50 gives
// row 0.
int MatrixList::getFirstVisibleRow() const
{
    return -getViewportOrigin().y / rowHeight_;
}

int MatrixList::getFirstVisibleColumn() const
{
    return -getViewportOrigin().x / columnWidth_;
}

// Counts only whole rows, so it is 0 when the view is lower than one row; callers that step or
// divide a page by it raise it to 1.
int MatrixList::getVisibleRowCount() const
{
    return std::min(static_cast<int>(clientSize().cy / rowHeight_), getRowCount());
}

int MatrixList::getVisibleColumnCount() const
{
    return std::min(static_cast<int>(clientSize().cx / columnWidth_), getColumnCount());
}

POINT MatrixList::clientToContent(POINT client) const
{
    const POINT origin = getViewportOrigin();
    return POINT{client.x - origin.x, client.y - origin.y};
}

// The right and bottom edges count as inside, matching the auto-scroll tick, which scrolls only
// for a pointer beyond them.
bool MatrixList::clientContains(POINT client) const
{
    const SIZE size = clientSize();
    return client.x >= 0 && client.x <= size.cx && client.y >= 0 && client.y <= size.cy;
}

// The result is not limited to the grid. Division rounds toward zero, so content at -5 also gives
// index 0; a caller that cares must test the sign of the point itself.
MatrixCell MatrixList::cellAt(POINT content) const
{
    return MatrixCell{content.y / rowHeight_, content.x / columnWidth_};
}

// Sent, not posted: the parent has handled the code by the time this returns, and may call back
// into the list meanwhile.
void MatrixList::notify(int code) const
{
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void MatrixList::setDimensions(int rows, int columns)
{
    selection_.resize(rows, columns);
    // The values are indexed by the column count, so they would belong to other cells after a
    // change of size. Until set again, each cell reads as 0.
    values_.clear();
    values_.reserve(static_cast<size_t>(selection_.rows()) * static_cast<size_t>(selection_.columns()));
    // The view goes back to the start only on an axis that scrolls by whole cells; one that
    // scrolls in smaller steps keeps its position for updateScrollBars to adjust.
    if (columnWidth_ == horizontal_.unit)
        horizontal_.position = 0;
    if (rowHeight_ == vertical_.unit)
        vertical_.position = 0;
    updateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// With keepView, a cell is picked before the change and scrolled back to the same client point
// after it. The pick is the selected cell nearest the client's top left corner, or else the cell
// under the middle of the view.
void MatrixList::setCellSize(int columnWidth, int rowHeight, bool keepView)
{
    // Every cell and scroll computation divides by them.
    LOCALASSERT(columnWidth > 0 && rowHeight > 0);
    // The cell to keep in view and its centre in client coordinates.
    MatrixCell anchor{};
    double offsetX = 0;
    double offsetY = 0;
    if (keepView) {
        const SIZE size = clientSize();
        const int offX = horizontal_.position * horizontal_.unit;
        const int offY = vertical_.position * vertical_.unit;
        // Half a cell is added so that a row more than half scrolled out is passed over: with rows
        // of 50, an offset of 24 starts at row 0 and one of 26 at row 1.
        const int firstRow = (offY + rowHeight_ / 2) / rowHeight_;
        const int firstColumn = (offX + columnWidth_ / 2) / columnWidth_;
        bool found = false;
        double nearest = 0;
        for (int row = firstRow; row <= firstRow + size.cy / rowHeight_; ++row)
            for (int column = firstColumn; column <= firstColumn + size.cx / columnWidth_; ++column) {
                if (!selection_.getBit(row, column))
                    continue;
                const double x = (column + 0.5) * columnWidth_ - offX;
                const double y = (row + 0.5) * rowHeight_ - offY;
                // Squared distances order the cells just as the distances would, so no root is
                // needed.
                if (!found || x * x + y * y < nearest) {
                    found = true;
                    nearest = x * x + y * y;
                    anchor = MatrixCell{row, column};
                    offsetX = x;
                    offsetY = y;
                }
            }
        // With no selected cell found, the middle cell's centre is brought to the middle of the
        // view.
        if (!found) {
            offsetX = size.cx / 2;
            offsetY = size.cy / 2;
            anchor = MatrixCell{(offY + size.cy / 2) / rowHeight_, (offX + size.cx / 2) / columnWidth_};
        }
    }
    // A position counted in steps of the old size means nothing in the new one, so the axis starts
    // again from 0.
    if (columnWidth != columnWidth_)
        horizontal_.position = 0;
    if (rowHeight != rowHeight_)
        vertical_.position = 0;
    columnWidth_ = columnWidth;
    rowHeight_ = rowHeight;
    // The units and ranges must be renewed before the positions below are worked out from them.
    updateScrollBars();
    if (keepView) {
        // Finds the position that puts the cell's centre back at its offset, rounded to the
        // nearest unit. Cell 4 of size 20 has its centre at 90; for an offset of 30 and a unit of
        // 20, (90 - 30 + 10) / 20 gives position 3.
        const auto positionOf = [](int index, int size, double offset, int unit) {
            return static_cast<int>(((index + 0.5) * size - offset + unit / 2.0) / unit);
        };
        const int v = positionOf(anchor.row, rowHeight_, offsetY, vertical_.unit);
        const int h = positionOf(anchor.column, columnWidth_, offsetX, horizontal_.unit);
        // The owner is asked, not this window, so that linked lists move together. A negative
        // position survives the 16-bit trip because onScroll reads it back signed and then limits
        // it to the range.
        SendMessage(vertical_.owner, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(v)), 0);
        SendMessage(horizontal_.owner, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(h)), 0);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void MatrixList::setCellObject(int row, int column, intptr_t value)
{
    // The values are one a cell: a cell beyond the grid would land in
    // another row's place.
    LOCALASSERT(row >= 0 && row < getRowCount() && column >= 0 && column < getColumnCount());
    // Cells are stored row by row: with 10 columns, row 2 and column 3 give index 23. The store
    // grows only as far as the highest cell set, and the gap is filled with 0.
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(getColumnCount()) + static_cast<size_t>(column);
    if (values_.size() <= index)
        values_.resize(index + 1, 0);
    values_[index] = value;
}

// A cell never set gives 0, the same as one set to 0, so callers cannot tell the two apart.
intptr_t MatrixList::getCellObject(int row, int column) const
{
    if (row < 0 || column < 0)
        return 0;
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(getColumnCount()) + static_cast<size_t>(column);
    return index < values_.size() ? values_[index] : 0;
}

// Changes made through this and the other selection setters repaint but do not notify the parent;
// only selectTo does.
void MatrixList::setCell(int row, int column, bool selected)
{
    selection_.setBit(row, column, selected);
    invalidateChangedCells();
}

void MatrixList::selectRow(int row, bool selected)
{
    selection_.setRow(row, selected);
    invalidateChangedCells();
}

void MatrixList::selectColumn(int column, bool selected)
{
    selection_.setColumn(column, selected);
    invalidateChangedCells();
}

void MatrixList::clearSelection()
{
    selection_.clearAll();
    invalidateChangedCells();
}

// Takes a snapshot for getSelectedCell to index. Later selection changes do not reach it until
// this is called again.
int MatrixList::collectSelectedCells()
{
    selected_.clear();
    selected_.reserve(static_cast<size_t>(getRowCount()) * static_cast<size_t>(getColumnCount()));
    selection_.collectSelected(selected_);
    return static_cast<int>(selected_.size());
}

MatrixCell MatrixList::getSelectedCell(int n) const
{
    LOCALASSERT(n >= 0 && static_cast<size_t>(n) < selected_.size());
    // The row is in the low 16 bits and the column in the high ones: 0x00020005 is row 5, column
    // 2.
    const uint32_t packed = selected_[static_cast<size_t>(n)];
    return MatrixCell{static_cast<int>(packed & 0xFFFFu), static_cast<int>(packed >> 16)};
}

MatrixCell MatrixList::getFocusCell()
{
    return selection_.cursorCell(getFirstVisibleRow(), getFirstVisibleColumn(), getVisibleRowCount(),
                                 getVisibleColumnCount());
}

void MatrixList::scrollToRow(int row)
{
    // Converts a row to scroll units, rounding down: row 4 of height 50 with a unit of 13 gives
    // position 15, or 195 pixels, so the row's top is less than a unit below the view's.
    const int position = row * rowHeight_ / vertical_.unit;
    SendMessage(vertical_.owner, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
}

void MatrixList::scrollToColumn(int column)
{
    const int position = column * columnWidth_ / horizontal_.unit;
    SendMessage(horizontal_.owner, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
}

// Scrolls no farther than needed: with columns 2 to 6 in view, column 9 makes column 5 the first,
// so that 9 becomes the last.
void MatrixList::ensureVisible(int row, int column)
{
    const int firstColumn = getFirstVisibleColumn();
    // A view narrower than one column counts as showing one; with 0, the column wanted would be
    // scrolled past.
    const int columns = std::max(getVisibleColumnCount(), 1);
    if (column < firstColumn)
        scrollToColumn(column);
    else if (column >= firstColumn + columns)
        scrollToColumn(column + 1 - columns);
    const int firstRow = getFirstVisibleRow();
    const int rows = std::max(getVisibleRowCount(), 1);
    if (row < firstRow)
        scrollToRow(row);
    else if (row >= firstRow + rows)
        scrollToRow(row + 1 - rows);
}

// Makes this list follow the other on one axis. The owner is settled here once, so link outward
// from the driving list: B to A first, then C to B, which leaves A as the owner of both. Each list
// has one follower an axis, and a later link replaces it.
void MatrixList::link(int bar, MatrixList& other)
{
    Axis& mine = axisOf(bar);
    mine.owner = other.hwnd;
    // Linking a list to itself makes it its own owner; were it also its own follower, onScroll
    // would send each scroll back to it.
    other.axisOf(bar).follower = other.hwnd == hwnd ? nullptr : hwnd;
    // The chain's first list drives all of them.
    for (MatrixList* owner = listOf(mine.owner); owner != nullptr; owner = listOf(mine.owner)) {
        const HWND next = owner->axisOf(bar).owner;
        if (next == nullptr || next == owner->hwnd)
            break;
        mine.owner = next;
    }
}

void MatrixList::linkVerticalScroll(MatrixList& other)
{
    link(SB_VERT, other);
}

void MatrixList::linkHorizontalScroll(MatrixList& other)
{
    link(SB_HORZ, other);
}

// The parent is told only when the selection reports a change, but changed cells are taken up for
// repainting either way.
void MatrixList::selectTo(MatrixCell cell, bool extend, bool toggle)
{
    if (selection_.select(cell.row, cell.column, extend, toggle))
        notify(MATLIST_SELECTION_CHANGED);
    invalidateChangedCells();
}

LRESULT MatrixList::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        updateScrollBars();
        return 1;
    // Without this the dialog manager would use the arrow keys to move between controls.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        getFocusCell();
        // The focus cell is painted differently only while the window has the focus, so both
        // gaining and losing it must repaint that cell.
        selection_.markCursorDirty();
        invalidateChangedCells();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        paint(dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_KEYDOWN:
        if (!dragging_ && onKeyDown(static_cast<UINT>(wParam)) != 0)
            return 1;
        break;
    case WM_LBUTTONDOWN:
        if (!dragging_)
            onLeftButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
        return 0;
    case WM_TIMER:
        // A tick already queued when the timer is killed can still arrive, so the drag state is
        // tested again here.
        if (wParam == MATLIST_AUTOSCROLL_TIMER && dragging_ && !pointerInside_)
            onAutoScrollTick();
        return 0;
    case WM_LBUTTONUP:
        // A click with Shift took no capture and started no drag, so there is nothing to end for
        // it.
        if (dragging_) {
            ReleaseCapture();
            dragging_ = false;
            stopAutoScroll();
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        notify(MATLIST_DOUBLE_CLICK);
        return 1;
    case WM_HSCROLL:
    case WM_VSCROLL:
        onScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, message, wParam, lParam);
        // Scrolling moves another cell under a pointer that stands still, and no mouse move
        // reports that.
        updateHotCell();
        return 1;
    case WM_MOUSELEFT:
        if (hot_.row != -1 || hot_.column != -1) {
            hot_ = MatrixCell{-1, -1};
            notify(MATLIST_HOT_CELL_CHANGED);
        }
        return 0;
    default:
        break;
    }
    return WinControl::handleMessage(message, wParam, lParam);
}

// Returns 0 for keys it does not use, which lets the message go on to the base class.
LRESULT MatrixList::onKeyDown(UINT key)
{
    if (key != VK_PRIOR && key != VK_NEXT && key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT)
        return 0;
    MatrixCell cell = getFocusCell();
    // The first key on a focus cell not selected selects it where it is.
    if (selection_.getBit(cell.row, cell.column)) {
        const int lastRow = std::max(getRowCount() - 1, 0);
        const int lastColumn = std::max(getColumnCount() - 1, 0);
        // A view lower than one row still pages by none, not backwards.
        const int page = std::max(getVisibleRowCount(), 1) - 1;
        switch (key) {
        case VK_PRIOR:
            cell.row = std::max(cell.row - page, 0);
            break;
        case VK_NEXT:
            cell.row = std::min(cell.row + page, lastRow);
            break;
        case VK_UP:
            cell.row = std::max(cell.row - 1, 0);
            break;
        case VK_DOWN:
            cell.row = std::min(cell.row + 1, lastRow);
            break;
        case VK_LEFT:
            cell.column = std::max(cell.column - 1, 0);
            break;
        // Only VK_RIGHT is left here, the other keys having been turned away at the top.
        default:
            cell.column = std::min(cell.column + 1, lastColumn);
            break;
        }
    }
    ensureVisible(cell.row, cell.column);
    selectTo(cell, keyDown(VK_SHIFT), false);
    return 1;
}

// Shift extends the selection and starts no drag; a click without it captures the mouse, so that
// moves outside the window still arrive.
void MatrixList::onLeftButtonDown(POINT client, WPARAM keys)
{
    const bool shift = (keys & MK_SHIFT) != 0;
    if (!shift) {
        SetCapture(hwnd);
        dragging_ = true;
        pointerInside_ = true;
    }
    selectTo(cellAt(clientToContent(client)), shift, (keys & MK_CONTROL) != 0);
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
}

void MatrixList::onMouseMove(POINT client, WPARAM keys)
{
    updateHotCell();
    if (!dragging_)
        return;
    const bool inside = clientContains(client);
    if (inside && !pointerInside_)
        stopAutoScroll();
    if (!inside && pointerInside_) {
        // The count starts at 1 and the tick raises it before testing, so slow scrolling first
        // moves on the second tick, when it reaches 3. The timer is started only on leaving, not
        // on each move outside.
        ticks_ = 1;
        SetTimer(hwnd, MATLIST_AUTOSCROLL_TIMER, MATLIST_AUTOSCROLL_MS, nullptr);
    }
    pointerInside_ = inside;
    // Kept for the timer tick, whose message carries no key state.
    toggle_ = (keys & MK_CONTROL) != 0;
    selectTo(cellAt(clientToContent(client)), true, toggle_);
}

void MatrixList::onAutoScrollTick()
{
    SetTimer(hwnd, MATLIST_AUTOSCROLL_TIMER, MATLIST_AUTOSCROLL_MS, nullptr);
    ++ticks_;
    // A pointer held still outside the window sends no moves, so its place is asked for on each
    // tick.
    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(hwnd, &pointer);
    const SIZE size = clientSize();
    const LONG check = GetMenuCheckMarkDimensions();
    // Near the edge it creeps, one line every third tick; farther away it
    // runs, one line every tick.
    const auto due = [this](int distance, int checkSize) { return distance >= checkSize || ticks_ % 3 == 0; };
    // The check mark's size is the limit between the two speeds: with a width of 15, a pointer 5
    // pixels out scrolls every third tick, one 20 out every tick. Both axes may move in one tick.
    if (pointer.x < 0 && due(-pointer.x, LOWORD(check)))
        SendMessage(horizontal_.owner, WM_HSCROLL, SB_LINELEFT, 0);
    if (pointer.x > size.cx && due(pointer.x - size.cx, LOWORD(check)))
        SendMessage(horizontal_.owner, WM_HSCROLL, SB_LINERIGHT, 0);
    if (pointer.y < 0 && due(-pointer.y, HIWORD(check)))
        SendMessage(vertical_.owner, WM_VSCROLL, SB_LINEUP, 0);
    if (pointer.y > size.cy && due(pointer.y - size.cy, HIWORD(check)))
        SendMessage(vertical_.owner, WM_VSCROLL, SB_LINEDOWN, 0);
    // Comes after the scrolling so that the cell is worked out from the new origin.
    selectTo(cellAt(clientToContent(pointer)), true, toggle_);
}

void MatrixList::stopAutoScroll()
{
    KillTimer(hwnd, MATLIST_AUTOSCROLL_TIMER);
}

// An owner works out and limits the new position from the request; a follower ignores the request
// and copies the position of the owner's bar.
void MatrixList::onScroll(int bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    Axis& axis = axisOf(bar);
    int position = axis.position;
    if (axis.owner == hwnd) {
        SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
        GetScrollInfo(hwnd, bar, &range);
        // The last position still shows a full page: steps 0 to 99 with a page of 20 give 80. A
        // page larger than the range gives 0.
        const int highest = std::max(range.nMax - axis.page + 1, 0);
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            --position;
            break;
        case SB_LINEDOWN:
            ++position;
            break;
        case SB_PAGEUP:
            position -= axis.page;
            break;
        case SB_PAGEDOWN:
            position += axis.page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            position = static_cast<SHORT>(HIWORD(wParam));
            break;
        case SB_TOP:
            position = range.nMin;
            break;
        case SB_BOTTOM:
            position = highest;
            break;
        default:
            break;
        }
        position = std::max(std::min(position, highest), range.nMin);
    } else {
        position = GetScrollPos(axis.owner, bar);
    }
    // A position that does not change ends the message here, for the followers too.
    if (position == axis.position)
        return;
    // Going back moves the content right or down: from position 5 to 3 with a unit of 10 is 20
    // pixels.
    const int moved = (axis.position - position) * axis.unit;
    ScrollWindow(hwnd, bar == SB_HORZ ? moved : 0, bar == SB_VERT ? moved : 0, nullptr, nullptr);
    // The frame shows the bar as it is set; a redraw would repaint the
    // whole client area that ScrollWindow leaves in place.
    if (axis.owner == hwnd)
        SetScrollPos(hwnd, bar, position, FALSE);
    axis.position = position;
    // The owner's bar must already hold the new position, because the follower reads it there. The
    // follower passes the message on in turn to its own.
    if (axis.follower)
        SendMessage(axis.follower, message, wParam, lParam);
    notify(bar == SB_VERT ? MATLIST_SCROLLED_VERTICALLY : MATLIST_SCROLLED_HORIZONTALLY);
}

void MatrixList::updateScrollBars()
{
    if (updatingScrollBars_)
        return;
    ReentryGuard guard(updatingScrollBars_);
    const int contentWidth = columnWidth_ * getColumnCount();
    const int contentHeight = rowHeight_ * getRowCount();
    // Both bars are hidden first so that the client size measured next is the whole area, with
    // nothing taken off for a bar.
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
    const SIZE size = clientSize();
    const bool ownHorizontal = horizontal_.owner == hwnd;
    const bool ownVertical = vertical_.owner == hwnd;
    int horizontalBar = size.cx < contentWidth && ownHorizontal ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    int verticalBar = 0;
    // One bar can make the other necessary. In a client area of 100 by 100 with content of 95 by
    // 120 and bars of 17, the height calls for a vertical bar, which leaves 83 of width and so
    // calls for a horizontal one.
    if (size.cy - horizontalBar < contentHeight && ownVertical) {
        verticalBar = GetSystemMetrics(SM_CXVSCROLL);
        if (horizontalBar == 0 && size.cx - verticalBar < contentWidth && ownHorizontal)
            horizontalBar = GetSystemMetrics(SM_CYHSCROLL);
    }
    const int width = size.cx - verticalBar;
    const int height = size.cy - horizontalBar;

    // A cell larger than the view scrolls in check-mark steps.
    const LONG check = GetMenuCheckMarkDimensions();
    // A view one pixel short of the cell still scrolls by whole cells: 49 for a cell of 50 keeps
    // the unit at 50, while 30 with a check mark of 15 gives 15.
    const auto unitOf = [](int view, int cell, int checkSize) {
        return view < cell - 1 && checkSize < cell ? checkSize : cell;
    };
    const auto setUnit = [](Axis& axis, int unit) {
        if (unit != axis.unit)
            axis.position = 0;
        axis.unit = unit;
    };
    setUnit(horizontal_, unitOf(width, columnWidth_, LOWORD(check)));
    setUnit(vertical_, unitOf(height, rowHeight_, HIWORD(check)));
    // Rounded up so that the last part of the content can be reached: 100 pixels in units of 15
    // make 7 steps.
    const int horizontalSteps = (contentWidth - 1) / horizontal_.unit + 1;
    const int verticalSteps = (contentHeight - 1) / vertical_.unit + 1;
    horizontal_.page = std::max(width / horizontal_.unit, 1);
    vertical_.page = std::max(height / vertical_.unit, 1);

    const auto setBar = [this](int bar, Axis& axis, int steps, bool shown) {
        if (shown)
            ShowScrollBar(hwnd, bar, TRUE);
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        steps - 1,
                        static_cast<UINT>(axis.page),
                        axis.position,
                        0};
        // SetScrollInfo returns the position after limiting it to the new range, so a grid that
        // has shrunk pulls the position back with it.
        axis.position = SetScrollInfo(hwnd, bar, &info, FALSE);
    };
    if (ownVertical)
        setBar(SB_VERT, vertical_, verticalSteps, verticalBar != 0);
    if (ownHorizontal)
        setBar(SB_HORZ, horizontal_, horizontalSteps, horizontalBar != 0);
}

void MatrixList::paint(HDC dc, RECT update)
{
    const POINT origin = getViewportOrigin();
    // From here on drawing is in content coordinates, so a cell's rectangle does not depend on
    // scrolling; the update rectangle is in client coordinates and has to be converted.
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    POINT corners[2] = {{update.left, update.top}, {update.right, update.bottom}};
    DPtoLP(dc, corners, 2);
    const bool empty = getRowCount() == 0 || getColumnCount() == 0;
    // The cells the update rectangle reaches into, its right and bottom
    // edges not included.
    const int firstRow = corners[0].y / rowHeight_;
    const int firstColumn = corners[0].x / columnWidth_;
    // An empty grid gives 0, not -1, so an update at the top left still asks paintCell for row 0,
    // column 0; paintCell must expect that.
    const int lastRow = empty ? 0 : std::min(getRowCount() - 1, (corners[1].y - 1) / rowHeight_);
    const int lastColumn = empty ? 0 : std::min(getColumnCount() - 1, (corners[1].x - 1) / columnWidth_);

    const auto background = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
    LOCALASSERT(background != nullptr);
    const SIZE size = clientSize();
    const RECT view{-origin.x, -origin.y, size.cx - origin.x, size.cy - origin.y};
    const int gridRight = getColumnCount() * columnWidth_;
    const int gridBottom = getRowCount() * rowHeight_;
    // Cells cover only the grid, so what the view shows to the right of it and below it is filled
    // here with the class's brush.
    if (gridRight < view.right) {
        const RECT right{gridRight, view.top, view.right, view.bottom};
        FillRect(dc, &right, background);
    }
    if (gridBottom < view.bottom) {
        const RECT below{view.left, gridBottom, view.right, view.bottom};
        FillRect(dc, &below, background);
    }

    const bool hasFocus = GetFocus() == hwnd;
    // Without the focus, -1, -1 matches no cell, so none is drawn as focused.
    const MatrixCell focus = hasFocus ? getFocusCell() : MatrixCell{-1, -1};
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const RECT cell{column * columnWidth_, row * rowHeight_, (column + 1) * columnWidth_,
                            (row + 1) * rowHeight_};
            paintCell(dc, cell, row, column, isCellSelected(row, column), focus == MatrixCell{row, column});
        }
}

void MatrixList::invalidateChangedCells()
{
    MatrixCell first{};
    MatrixCell last{};
    selection_.takeDirty(first, last);
    // A first cell past the last means that nothing has changed.
    if (first.row > last.row || first.column > last.column)
        return;
    const POINT origin = getViewportOrigin();
    // The edges lie one past the last cell: columns 2 to 3 of width 20 at an origin of -30 give 10
    // to 50. The background is not erased, so paintCell has to cover its whole cell.
    const RECT changed{first.column * columnWidth_ + origin.x, first.row * rowHeight_ + origin.y,
                       (last.column + 1) * columnWidth_ + origin.x, (last.row + 1) * rowHeight_ + origin.y};
    InvalidateRect(hwnd, &changed, FALSE);
}

void MatrixList::updateHotCell()
{
    MatrixCell hot{-1, -1};
    if (getRowCount() > 0 && getColumnCount() > 0) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(hwnd, &pointer);
        const POINT content = clientToContent(pointer);
        const MatrixCell cell = cellAt(content);
        // The signs are tested on the point, because a point just left of or above the grid would
        // round to cell 0.
        if (content.x >= 0 && content.y >= 0 && cell.row < getRowCount() && cell.column < getColumnCount())
            hot = cell;
    }
    if (hot == hot_)
        return;
    // Stored before the parent is told, so that it finds the new cell if it asks for it while
    // handling the code.
    hot_ = hot;
    notify(MATLIST_HOT_CELL_CHANGED);
}

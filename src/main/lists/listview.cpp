/*
 * Implements a multi-column list as a window that draws its own header above an owner-drawn list
 * box. The box stores one item value per row; cell text is requested from the parent through
 * notify and handed back by setNotifyText while that send is still running. Column positions are
 * kept in unscrolled pixels, each column starting where the previous one ends, and scrollOffset_
 * relates them to what is visible. For a bulk fill, call setRedraw(false), add the rows, then
 * setRedraw(true), because adding a row does not itself update the horizontal extent.
 */
#include "main/listview.h"

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/wm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main/mainlib.h"
#include "main/selectedrows.h"
#include "objs/fatal.h"

namespace {

constexpr int kListBoxId = 1;

SIZE textSize(HDC hdc, LPCSTR text, int length)
{
    SIZE size{};
    GetTextExtentPoint32(hdc, text, length, &size);
    return size;
}

HFONT makeFont(int height, int weight)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, GetSystemMetrics(SM_DBCSENABLED) ? "System" : "MS Sans Serif");
    return CreateFontIndirect(&font);
}

} // namespace

WinControl* ListView::create(HWND hwnd)
{
    return new ListView(hwnd);
}

void ListView::registerClass()
{
    registerWindowClass("ListView", create);
}

ListView::ListView(HWND hwnd) : WinControl(hwnd)
{
    const LONG check = GetMenuCheckMarkDimensions();
    const int checkWidth = LOWORD(check);
    const int checkHeight = HIWORD(check);
    // Sizes follow the system check mark: one 13 pixels square gives an 18-pixel header (18.2
    // truncated) and a divider tolerance of 3 (3.9 truncated).
    headerHeight_ = static_cast<int>(checkHeight * 1.4);
    tolerance_ = static_cast<int>(checkWidth * 0.3);
    rowHeight_ = checkHeight;

    windowPen_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
    highlightPen_ = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
    highlightBrush_ = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    headerFont_ = makeFont(checkHeight, 700);
    rowFont_ = makeFont(checkHeight, 400);

    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, headerFont_);
    // The width of ten letters is the base for column units and later a divisor, so it is kept at
    // least 1.
    w10_ = std::max(1, static_cast<int>(textSize(hdc, "xxxxxxxxxx", 10).cx));
    spaceWidth_ = textSize(hdc, " ", 1).cx;
    xWidth_ = textSize(hdc, "X", 1).cx;
    SelectObject(hdc, rowFont_);
    margin_ = textSize(hdc, "  ", 2).cx;
    ellipsisWidth_ = textSize(hdc, "...", 3).cx;
    if (GetSystemMetrics(SM_DBCSENABLED))
        rowHeight_ = textSize(hdc, "Xy", 2).cy;
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);

    // The box is created after rowHeight_ is final, since a fixed-height owner-drawn list box asks
    // for its row height during creation.
    createListBox();

    POINT pointer{};
    GetCursorPos(&pointer);
    ScreenToClient(hwnd, &pointer);
    const RECT client = getClientRect();
    if (pointer.x >= 0 && pointer.x <= client.right && pointer.y >= 0 && pointer.y <= headerHeight_)
        SendMessage(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pointer.x, pointer.y));
    addMouseLeaveWatch(hwnd);
}

ListView::~ListView()
{
    DeleteObject(headerFont_);
    DeleteObject(rowFont_);
    DeleteObject(windowPen_);
    DeleteObject(highlightPen_);
    DeleteObject(highlightBrush_);
    removeMouseLeaveWatch(hwnd);
}

void ListView::createListBox()
{
    const RECT client = getClientRect();
    listBox_ = CreateWindowEx(0, "listbox", "", listStyle_, client.left, headerHeight_, client.right - client.left,
                              client.bottom - client.top - headerHeight_, hwnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListBoxId)), main_getModule(), nullptr);
    LOCALASSERT(listBox_ != nullptr);
}

// The box is rebuilt because some list box styles take effect only at creation. Rows, selection
// and scroll position go with the old box, so set styles before filling the list.
void ListView::setStyleBits(DWORD bits, bool on)
{
    if (listBox_)
        DestroyWindow(listBox_);
    listStyle_ = on ? (listStyle_ | bits) : (listStyle_ & ~bits);
    createListBox();
}

LRESULT ListView::onDestroy()
{
    saveColumnWidths();
    return 1;
}

// Forty units equal the width of ten header-font x letters, and the result is rounded to the
// nearest pixel. If those letters take 60 pixels, 4 units become 6 pixels and 30 become 45.
int ListView::unitsToPixels(int units) const
{
    return static_cast<int>(units * w10_ / 40.0 + 0.5);
}

int ListView::pixelsToUnits(int pixels) const
{
    return static_cast<int>(pixels * 40.0 / w10_ + 0.5);
}

bool ListView::validColumn(int i) const
{
    const bool valid = i >= 0 && i < columnCount_;
    LOCALASSERT(valid);
    return valid;
}

void ListView::addColumn(LPCSTR title, int widthUnits, int alignment)
{
    LOCALASSERT(columnCount_ < LISTVIEW_MAX_COLUMNS);
    if (columnCount_ >= LISTVIEW_MAX_COLUMNS)
        return;
    Column& c = columns_[columnCount_];
    c = Column{};
    std::snprintf(c.title, sizeof c.title, "%s", title ? title : "");
    c.x = columnCount_ == 0 ? 0 : columns_[columnCount_ - 1].x + columns_[columnCount_ - 1].width;
    c.width = unitsToPixels(widthUnits);
    c.alignment = alignment;
    ++columnCount_;
    updateHorizontalExtent();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ListView::removeAllColumns()
{
    columnCount_ = 0;
    savedScroll_ = 0;
    scrollOffset_ = 0;
    sortColumn_ = -1;
    InvalidateRect(hwnd, nullptr, TRUE);
}

std::string ListView::getColumnTitle(int i) const
{
    return validColumn(i) ? columns_[i].title : "";
}

int ListView::getColumnX(int i) const
{
    return validColumn(i) ? columns_[i].x : 0;
}

int ListView::getColumnPixelWidth(int i) const
{
    return validColumn(i) ? columns_[i].width : 0;
}

int ListView::getColumnWidth(int i) const
{
    return validColumn(i) ? pixelsToUnits(columns_[i].width) : 0;
}

int ListView::getHeaderState(int i) const
{
    return validColumn(i) ? columns_[i].state : 0;
}

void ListView::setColumnPixelWidth(int i, int pixels)
{
    if (!validColumn(i))
        return;
    // Moving the later columns by the same amount keeps them adjacent: widening a column from 60
    // to 75 moves each one after it right by 15.
    const int difference = pixels - columns_[i].width;
    columns_[i].width = pixels;
    for (int k = i + 1; k < columnCount_; ++k)
        columns_[k].x += difference;
    updateHorizontalExtent();
    InvalidateRect(hwnd, nullptr, TRUE);
}

void ListView::moveColumnEdge(int i, int x)
{
    if (validColumn(i))
        setColumnPixelWidth(i, x - toViewX(columns_[i].x));
}

// In a check column each cell text is read as a flag, a tab and the text to show; drawCellText
// does the splitting.
void ListView::setColumnCheck(int i, bool flag)
{
    if (!validColumn(i))
        return;
    columns_[i].check = flag;
    repaint();
}

bool ListView::getColumnCheck(int i) const
{
    return validColumn(i) && columns_[i].check;
}

void ListView::setSortIndicator(int column, bool ascending)
{
    sortColumn_ = column;
    sortAscending_ = ascending;
    RECT strip = getClientRect();
    strip.bottom = headerHeight_;
    InvalidateRect(hwnd, &strip, TRUE);
}

// Measures the title with room for the sort arrow, then each row's text, and returns the widest
// without margins. A title of 50 with a space of 3 and an X of 7 needs 60, so a 72-pixel cell
// wins. Every row costs one request to the parent.
int ListView::getOptimalColumnWidth(int column)
{
    if (!validColumn(column))
        return 0;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, headerFont_);
    const char* title = columns_[column].title;
    int widest = textSize(hdc, title, static_cast<int>(std::strlen(title))).cx + spaceWidth_ + xWidth_;
    SelectObject(hdc, rowFont_);
    const int rows = getItemCount();
    for (int row = 0; row < rows; ++row) {
        fetchCellText(row, column);
        widest = std::max(widest, static_cast<int>(textSize(hdc, notifyText_, lstrlen(notifyText_)).cx));
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return widest;
}

// The returned row is where the box put the item, which in a sorted box need not be the end. Both
// list box failure codes are negative and come back as -1.
int ListView::addItem(Item item, bool selected)
{
    const int row = static_cast<int>(SendMessage(listBox_, LB_ADDSTRING, 0, static_cast<LPARAM>(item)));
    if (row < 0)
        return -1;
    if (selected)
        selectRow(row, true);
    return row;
}

void ListView::deleteItem(int row)
{
    SendMessage(listBox_, LB_DELETESTRING, row, 0);
}

void ListView::removeAllItems()
{
    SendMessage(listBox_, LB_RESETCONTENT, 0, 0);
}

int ListView::getItemCount() const
{
    return static_cast<int>(SendMessage(listBox_, LB_GETCOUNT, 0, 0));
}

ListView::Item ListView::getItemData(int row) const
{
    return static_cast<Item>(SendMessage(listBox_, LB_GETITEMDATA, row, 0));
}

int ListView::indexOfObject(Item item) const
{
    const int rows = getItemCount();
    for (int row = 0; row < rows; ++row)
        if (getItemData(row) == item)
            return row;
    return -1;
}

std::vector<ListView::Item> ListView::getAllObjects() const
{
    std::vector<Item> items;
    const int rows = getItemCount();
    items.reserve(rows > 0 ? rows : 0);
    for (int row = 0; row < rows; ++row)
        items.push_back(getItemData(row));
    return items;
}

int ListView::getTopIndex() const
{
    return static_cast<int>(SendMessage(listBox_, LB_GETTOPINDEX, 0, 0));
}

void ListView::setTopIndex(int row)
{
    SendMessage(listBox_, LB_SETTOPINDEX, row, 0);
}

void ListView::scrollToEnd()
{
    const int rows = getItemCount();
    if (rows > 0)
        setTopIndex(rows - 1);
}

RECT ListView::getClientRect() const
{
    RECT rect{};
    GetClientRect(hwnd, &rect);
    return rect;
}

RECT ListView::getListClientRect() const
{
    RECT rect{};
    GetClientRect(listBox_, &rect);
    return rect;
}

// In single-selection mode, switching a row off clears the selection, whichever row is selected.
void ListView::selectRow(int row, bool on)
{
    if (isMultipleSelection())
        SendMessage(listBox_, LB_SETSEL, on, row);
    else
        SendMessage(listBox_, LB_SETCURSEL, on ? row : -1, 0);
}

int ListView::getSelectionCount() const
{
    if (isMultipleSelection())
        return std::max(0, static_cast<int>(SendMessage(listBox_, LB_GETSELCOUNT, 0, 0)));
    return SendMessage(listBox_, LB_GETCURSEL, 0, 0) >= 0 ? 1 : 0;
}

int ListView::getSelectedIndexes(int* indexes, int capacity) const
{
    // Returning early lets a caller with nothing selected pass a null pointer, as an empty vector
    // may.
    if (capacity <= 0)
        return 0;
    if (isMultipleSelection())
        return std::max(
            0, static_cast<int>(SendMessage(listBox_, LB_GETSELITEMS, capacity, reinterpret_cast<LPARAM>(indexes))));
    const int row = static_cast<int>(SendMessage(listBox_, LB_GETCURSEL, 0, 0));
    if (row < 0)
        return 0;
    indexes[0] = row;
    return 1;
}

std::vector<int> ListView::getSelectedIndexVector() const
{
    std::vector<int> rows(static_cast<size_t>(getSelectionCount()));
    rows.resize(static_cast<size_t>(getSelectedIndexes(rows.data(), static_cast<int>(rows.size()))));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<int> ListView::takeSelectedRows(HWND owner) const
{
    return isMultipleSelection() ? selectedrows_get(listBox_, owner) : getSelectedIndexVector();
}

// Replaces the whole selection and then sets the scroll position. In single-selection mode just
// the first entry counts, and scrolling is left to the box. Otherwise duplicates collapse and
// out-of-range rows are ignored, because the list is first turned into one flag per row.
void ListView::selectRows(const std::vector<int>& rows)
{
    const int count = getItemCount();
    if (!isMultipleSelection()) {
        selectRow(rows.empty() ? -1 : rows.front(), !rows.empty());
        return;
    }
    // Selecting a row can scroll the box, so the old top is remembered and restored when nothing
    // ends up selected.
    const int top = getTopIndex();
    std::vector<bool> chosen(static_cast<size_t>(std::max(count, 0)), false);
    for (int row : rows)
        if (row >= 0 && row < count)
            chosen[static_cast<size_t>(row)] = true;
    int first = -1;
    int last = -1;
    for (int row = 0; row < count; ++row) {
        selectRow(row, chosen[static_cast<size_t>(row)]);
        if (chosen[static_cast<size_t>(row)]) {
            if (first < 0)
                first = row;
            last = row;
        }
    }
    int newTop = top;
    if (first >= 0) {
        const RECT client = getClientRect();
        const int visible = rowHeight_ > 0 ? (client.bottom - client.top) / rowHeight_ : 0;
        // A span no longer than visible is centred: with visible at 20 and rows 30 to 34 selected,
        // the top becomes 30 - (20 - 5) / 2 = 23. A longer span starts at the top.
        const int block = last - first + 1;
        newTop = first;
        if (block <= visible)
            newTop = std::max(0, first - (visible - block) / 2);
    }
    setTopIndex(newTop);
}

// Keeps the pointer and makes no copy, so the parent's text must stay valid until it has been
// drawn, measured or compared. Null becomes an empty string.
ListView* ListView::setNotifyText(LPCSTR text)
{
    notifyText_ = text ? text : "";
    return this;
}

// The send is synchronous, so an answer is in place on return. lParam carries this object's
// address, where an ordinary control would pass its window handle.
void ListView::notify(int code)
{
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(this));
}

// The parent must answer each request with setNotifyText, as the previous text is not cleared
// first.
void ListView::requestCellText(Item item, int column)
{
    notifyItem_ = item;
    notifyColumn_ = column;
    notify(HLVN_GETTEXT);
}

void ListView::fetchCellText(int row, int column)
{
    currentRow_ = row;
    requestCellText(getItemData(row), column);
}

void ListView::notifyColumnClick(int column)
{
    notifyColumn_ = column;
    notify(HLVN_COLUMNCLICK);
}

LRESULT ListView::onCommand(int id, HWND /*controlWindow*/, int notificationCode)
{
    if (id != kListBoxId)
        return 0;
    if (notificationCode == LBN_SELCHANGE) {
        POINT pointer{};
        GetCursorPos(&pointer);
        ScreenToClient(listBox_, &pointer);
        // Adding the scroll offset turns the box position into a column position: a pointer at 30
        // with the list scrolled by 50 falls in the column covering 80. Right of the last column,
        // LISTVIEW_NO_COLUMN stays.
        const int x = pointer.x + scrollOffset_;
        int column = LISTVIEW_NO_COLUMN;
        for (int i = 0; i < columnCount_; ++i)
            if (x >= columns_[i].x && x < columns_[i].x + columns_[i].width) {
                column = i;
                break;
            }
        onItemClicked(column);
        notify(HLVN_SELCHANGE);
        return 1;
    }
    if (notificationCode == LBN_DBLCLK) {
        notify(HLVN_DBLCLK);
        return 1;
    }
    return 0;
}

void ListView::updateHorizontalExtent()
{
    int extent = 0;
    if (columnCount_ > 0 && getItemCount() > 0)
        extent = columns_[columnCount_ - 1].x + columns_[columnCount_ - 1].width - 1;
    SendMessage(listBox_, LB_SETHORIZONTALEXTENT, extent, 0);
}

void ListView::repaint()
{
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ListView::setRedraw(bool on)
{
    if (!on) {
        savedScroll_ = GetScrollPos(listBox_, SB_HORZ);
        SendMessage(listBox_, WM_SETREDRAW, FALSE, 0);
        return;
    }
    // The extent has to be set first, or the box has no range in which to restore the position.
    // With rows present scrollOffset_ is not touched here, because onDrawItem picks up the new
    // position with the next row drawn.
    updateHorizontalExtent();
    if (getItemCount() > 0) {
        SendMessage(listBox_, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, savedScroll_), 0);
    } else {
        // Without rows no row drawing will bring the header up to date, so the offset and the
        // strip are reset here.
        scrollOffset_ = 0;
        RECT strip = getClientRect();
        strip.bottom = headerHeight_;
        InvalidateRect(hwnd, &strip, FALSE);
    }
    InvalidateRect(listBox_, nullptr, FALSE);
    SendMessage(listBox_, WM_SETREDRAW, TRUE, 0);
}

/*
 * Shows a tree of items as an indented list by registering the list box that ListView owns with
 * the explb functions. fill() makes that registration and sets filled_, which tells release()
 * whether there is one to give back. A row's object, level and expanded state are asked of the
 * registration whenever they are needed, so nothing about the tree is stored here. Drawing and
 * measuring both indent the first column by the width of "+ " per level and must stay in step.
 */
#include "main/explistview.h"

#include <plat/controls.h>
#include <plat/gdi.h>

#include <algorithm>
#include <cstring>

#include "di/genwin.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kExpViewWaitCursor = 32514;
constexpr int kExpViewListBoxId = 1;

int expViewTextWidth(HDC hdc, LPCSTR text)
{
    SIZE size{};
    GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

} // namespace

WinControl* ExpandableListView::create(HWND hwnd)
{
    return new ExpandableListView(hwnd);
}

void ExpandableListView::registerClass()
{
    registerWindowClass("ExpListView", create);
}

ExpandableListView::ExpandableListView(HWND hwnd) : ListView(hwnd)
{
    // The base made its list box before this class's own could run.
    DestroyWindow(listBox_);
    createListBox();
}

// The registration goes first, because the base destructor runs only after this body.
ExpandableListView::~ExpandableListView()
{
    release();
}

// filled_ turns a repeated call into a no-op, so callers need not know whether a registration
// exists.
void ExpandableListView::release()
{
    if (filled_)
        explb_free(listBox_);
    filled_ = false;
}

void ExpandableListView::createListBox()
{
    // A style change re-creates the list box: the old registration goes with
    // the old window.
    release();
    ListView::createListBox();
    gen_prepareCustomizedListbox(listBox_);
}

void ExpandableListView::fill(ExplbEnumChildren children)
{
    ScopedCursor wait(kExpViewWaitCursor);
    // Rows hold addresses of the registration's slots, so they are removed before release() gives
    // the slots up.
    if (filled_) {
        removeAllItems();
        release();
    }
    explb_init(listBox_, 0, children, nullptr);
    filled_ = true;
}

ListView::Item ExpandableListView::getItemData(int row) const
{
    return static_cast<Item>(explb_getItemObject(listBox_, row));
}

int ExpandableListView::getItemLevel(int row) const
{
    return explb_getItemLevel(listBox_, row);
}

LRESULT ExpandableListView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The key-down call receives keyRow_ by address and the key-up call by value, which carries
    // the row from one message to the other.
    if (message == EXPLB_KEYDOWN)
        return explb_canExpandKey(listBox_, wParam, &keyRow_);
    if (message == EXPLB_KEYUP)
        return explb_onExpandKey(listBox_, wParam, keyRow_);
    return ListView::handleMessage(message, wParam, lParam);
}

LRESULT ExpandableListView::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // A double click that toggles nothing falls through to the base like one in a plain list.
    if (id == kExpViewListBoxId && notificationCode == LBN_DBLCLK && filled_ && explb_toggle(listBox_, -1))
        return 1;
    return ListView::onCommand(id, controlWindow, notificationCode);
}

int ExpandableListView::getOptimalColumnWidth(int column)
{
    int widest = ListView::getOptimalColumnWidth(column);
    if (!validColumn(column))
        return widest;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, rowFont_);
    const int mark = expViewTextWidth(hdc, "+ ");
    const int rows = getItemCount();
    for (int row = 0; row < rows; ++row) {
        fetchCellText(row, column);
        int width = expViewTextWidth(hdc, notifyText_);
        // The first column also needs room for indent and mark: at level 2 with a mark 10 pixels
        // wide, 30 pixels are added.
        if (column == 0)
            width += mark * (getItemLevel(row) + 1);
        widest = std::max(widest, width);
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return widest;
}

void ExpandableListView::drawCellDecoration(HDC /*hdc*/, int /*row*/, const RECT& /*rect*/, int /*column*/) {}

void ExpandableListView::drawRow(HDC hdc, int row, const RECT& rect)
{
    HGDIOBJ old = SelectObject(hdc, rowFont_);
    const int mark = expViewTextWidth(hdc, "+ ");
    for (int column = 0; column < columnCount_; ++column) {
        drawCellDecoration(hdc, row, rect, column);
        const Column& c = columns_[column];
        int x = c.x;
        int width = c.width - margin_;
        if (column == 0) {
            const int indented = getItemLevel(row) * mark + c.x;
            if (explb_hasChildren(listBox_, row)) {
                const char* text = explb_isExpanded(listBox_, row) ? "- " : "+ ";
                // The clip ends at the column's right edge, so a deeply indented mark cannot run
                // into the next column.
                RECT clip{indented + margin_, rect.top, c.x + c.width, rect.bottom};
                ExtTextOut(hdc, clip.left, rect.top, ETO_CLIPPED, &clip, text, 2, nullptr);
            }
            // The text starts behind the mark even when none is drawn, so siblings line up. At
            // level 2 with a 10 pixel mark it starts 30 pixels into the column and has 30 fewer to
            // fill.
            x = indented + mark;
            width -= x - c.x;
        }
        fetchCellText(row, column);
        notifyColumn_ = column;
        drawCellText(hdc, x, rect.top, width, column);
    }
    SelectObject(hdc, old);
}

// Column scroll bars for owner-drawn lists: a column of a list box whose
// text is wider than the column gets a small horizontal scroll bar of its
// own just under the list, at the column's place and width, made only while
// the text does not fit. The list's drawing shifts the column's text left
// by the scroller's offset and clips it to the column. The dialog keeps one
// scroller per column and passes every WM_HSCROLL and layout change on.
#pragma once

#include <plat/wm.h>

struct PhScroller {
    HWND dialog = nullptr; // the bar's parent
    HWND list = nullptr;
    HWND bar = nullptr; // null while the text fits
    int x = 0;          // the column's left edge in the list's client area
    int width = 0;      // the column's visible width
    int contentWidth = 0;
    int unit = 1; // pixels a step: the menu check mark's width
    int page = 1; // pixels a page: whole units below the width
};

void phscroll_init(PhScroller* scroller, HWND dialog, int listId, int x, int width, int contentWidth);
// Takes the column's new place and text width: the bar goes while the text
// fits, else it is made or moved and its range set, its position kept
// within the range.
void phscroll_layout(PhScroller* scroller, int x, int width, int contentWidth);
// A WM_HSCROLL of the dialog (its wParam and lParam's bar): moves this
// scroller when the bar is its own and repaints the column's part of the
// list. Returns 0.
LRESULT phscroll_onHScroll(PhScroller* scroller, WPARAM request, HWND bar);
int phscroll_getX(const PhScroller* scroller);
int phscroll_getWidth(const PhScroller* scroller);
// The pixels by which the column's text is shifted left.
int phscroll_getOffset(const PhScroller* scroller);
bool phscroll_hasBar(const PhScroller* scroller);

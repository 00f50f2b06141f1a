/*
 * Manages a horizontal scroll bar under a list, for one column whose content can be wider than its
 * visible width. Layout creates, moves or destroys the bar and sets its step, page and range;
 * scroll requests then change the position and repaint the list. The position is kept in the bar
 * itself, in steps of unit pixels, so without a bar the offset is 0 and unit is not read.
 */
#include "main/connect/phscroll.h"

#include <algorithm>

#include <plat/controls.h>

#include "main/mainlib.h"
#include "objs/fatal.h"

namespace {

// Content steps rounded up, less the whole steps that fit in the width. Unit 16, content 300 and
// width 100 give 19 - 6 = 13, and 13 * 16 + 100 = 308 reaches the content's end.
int rangeMax(const PhScroller* s)
{
    return (s->contentWidth + s->unit - 1) / s->unit - s->width / s->unit;
}

// Just under the list, at the column's place, in the dialog's client area.
POINT barPlace(const PhScroller* s)
{
    POINT origin{0, 0};
    ClientToScreen(s->list, &origin);
    RECT window;
    GetWindowRect(s->list, &window);
    POINT place{origin.x + s->x, window.bottom};
    ScreenToClient(s->dialog, &place);
    return place;
}

void placeBar(PhScroller* s)
{
    const POINT at = barPlace(s);
    const int height = GetSystemMetrics(SM_CYHSCROLL);
    // An existing bar is only moved, so a new layout keeps its scroll position.
    if (s->bar != nullptr) {
        MoveWindow(s->bar, at.x, at.y, s->width, height, TRUE);
        return;
    }
    s->bar = CreateWindowEx(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, at.x, at.y, s->width, height,
                            s->dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), main_getModule(), nullptr);
    LOCALASSERT(s->bar != nullptr);
    SetScrollPos(s->bar, SB_CTL, 0, FALSE);
}

void destroyBar(PhScroller* s)
{
    if (s->bar != nullptr)
        DestroyWindow(s->bar);
    s->bar = nullptr;
}

int positionFor(const PhScroller* s, int code, int thumb)
{
    const int pos = GetScrollPos(s->bar, SB_CTL);
    const int pageSteps = s->page / s->unit;
    switch (code) {
    case SB_LINELEFT:
        return pos - 1;
    case SB_LINERIGHT:
        return pos + 1;
    case SB_PAGELEFT:
        return pos - pageSteps;
    case SB_PAGERIGHT:
        return pos + pageSteps;
    case SB_LEFT:
        return 0;
    case SB_RIGHT:
        return rangeMax(s);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    default:
        return pos;
    }
}

} // namespace

void phscroll_init(PhScroller* scroller, HWND dialog, int listId, int x, int width, int contentWidth)
{
    scroller->dialog = dialog;
    scroller->list = GetDlgItem(dialog, listId);
    // Must be null before the layout call, which picks between creating and moving the bar by it.
    scroller->bar = nullptr;
    phscroll_layout(scroller, x, width, contentWidth);
}

void phscroll_layout(PhScroller* scroller, int x, int width, int contentWidth)
{
    scroller->x = x;
    scroller->width = width;
    scroller->contentWidth = contentWidth;
    if (width >= contentWidth) {
        destroyBar(scroller);
        return;
    }
    placeBar(scroller);
    // Range, page and steps all divide by unit, so it may not be 0.
    scroller->unit = std::max(GetSystemMetrics(SM_CXMENUCHECK), 1);
    // Whole steps below the width, at least one: with unit 16, width 100 gives 96 and width 96
    // gives 80. Part of the old view thus stays visible after a page.
    scroller->page = std::max((width - 1) / scroller->unit * scroller->unit, scroller->unit);
    const int last = rangeMax(scroller);
    // The new range can be shorter than the old one, so the kept position is cut to its end.
    const int pos = std::min(GetScrollPos(scroller->bar, SB_CTL), last);
    SetScrollRange(scroller->bar, SB_CTL, 0, last, FALSE);
    SetScrollPos(scroller->bar, SB_CTL, pos, TRUE);
}

LRESULT phscroll_onHScroll(PhScroller* scroller, WPARAM request, HWND bar)
{
    if (scroller->bar == nullptr || bar != scroller->bar)
        return 0;
    const int before = GetScrollPos(bar, SB_CTL);
    const int pos = std::clamp(positionFor(scroller, LOWORD(request), HIWORD(request)), 0, rangeMax(scroller));
    // Covers both ends of the range and codes that move nothing, and saves a repaint.
    if (pos == before)
        return 0;
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    // The column's text is drawn by the list: from the column rightwards.
    RECT client;
    GetClientRect(scroller->list, &client);
    client.left = scroller->x;
    InvalidateRect(scroller->list, &client, FALSE);
    return 0;
}

int phscroll_getX(const PhScroller* scroller)
{
    return scroller->x;
}

int phscroll_getWidth(const PhScroller* scroller)
{
    return scroller->width;
}

int phscroll_getOffset(const PhScroller* scroller)
{
    return scroller->bar != nullptr ? GetScrollPos(scroller->bar, SB_CTL) * scroller->unit : 0;
}

bool phscroll_hasBar(const PhScroller* scroller)
{
    return scroller->bar != nullptr;
}

// List boxes: single, multiple and extended selection, sorted insertion,
// tab stops, item data and the owner-draw protocol.
#include <algorithm>

#include "ctl.h"
#include "dlgstate.h"
#include "items.h"
#include "plat/driver.h"
#include "screen.h"

namespace plat {

namespace {

// Used when the program has set no stops. At an average character width of 6 pixels it makes a
// stop every 32 * 6 / 4 = 48 pixels.
constexpr int kDefaultTabStop = 32; // dialog units

// What one list box keeps between messages. Item indexes here are positions in `list`, with -1 for
// none, and ownerOf's callback moves them when items come or go. The window owns this object, so a
// pointer to it is good only while the window lives.
struct ListBoxState : WindowState {
    ItemList list;
    // Not set in multiple-selection lists, where each item carries its own `selected` flag
    // instead.
    int curSel = -1; // single selection
    // Index of the first row shown. Row positions are counted from here, so changing it is all
    // that scrolling down the list takes.
    int top = 0;
    // The item the keyboard stands on. It can differ from the selection: in a list whose clicks
    // toggle, the arrow keys move it and select nothing.
    int caret = -1;
    // The fixed end of a Shift selection. A plain or Ctrl click moves it; a Shift click leaves it
    // where it is.
    int anchor = -1;
    // Height in pixels of every row, except in lists of variable height, where each item has its
    // own and this one serves for estimates.
    UINT itemHeight = PLAT_FONT_CY;
    std::vector<int> tabStops; // dialog units; empty: every kDefaultTabStop
    int horizontalExtent = 0;
    int left = 0; // pixels scrolled to the left
    int columnWidth = 0;
    // The scroll bars the style asked for: shown while the items do not fit.
    bool vertBar = false;
    bool horzBar = false;
    // Set while syncBars runs: showing or hiding a bar resizes the client area, and the messages
    // this sends come back through ListBoxWndProc.
    bool syncing = false;
    // Cleared by WM_SETREDRAW, so that a long fill does not paint at each step.
    bool redraw = true;
    bool focused = false;
    // A selection made with the mouse button down that the parent is told of when the button comes
    // up.
    bool selChangePending = false;
};

// Owner-drawn lists hold bare item data unless LBS_HASSTRINGS is given; other lists hold texts.
// Searching and typing a letter depend on this.
bool hasStrings(DWORD style)
{
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

bool multiSel(DWORD style)
{
    return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}

// Whether a click turns its item on or off: a multiple-selection list's
// way, unless the extended selection is asked as well, whose click selects
// the item alone (Ctrl and Shift add to it).
bool clickToggles(DWORD style)
{
    return (style & LBS_MULTIPLESEL) && !(style & LBS_EXTENDEDSEL);
}

// An index that is not in the list gets the common height, so callers need not check it first.
UINT heightOf(const ListBoxState* s, DWORD style, int index)
{
    if ((style & LBS_OWNERDRAWVARIABLE) && s->list.valid(index))
        return s->list.items[static_cast<size_t>(index)].height;
    return s->itemHeight;
}

// The item's rectangle in client coordinates, reached by adding up the heights between `top` and
// the item. Items above `top` get negative positions: with rows of 16 pixels and `top` at 3, item
// 1 lies from -32 to -16. Scrolling across is not taken into account; paint adds that itself.
RECT itemRect(HWND hwnd, const ListBoxState* s, int index)
{
    DWORD style = wnd_get(hwnd)->style;
    RECT client;
    GetClientRect(hwnd, &client);
    int y = 0;
    if (index >= s->top)
        for (int i = s->top; i < index; ++i)
            y += static_cast<int>(heightOf(s, style, i));
    else
        for (int i = index; i < s->top; ++i)
            y -= static_cast<int>(heightOf(s, style, i));
    return RECT{0, y, client.right, y + static_cast<int>(heightOf(s, style, index))};
}

// Whole rows of the common height that fit, at least 1 so that paging keeps moving in a very low
// window. A client area 100 pixels high with rows of 16 gives 6.
int visibleRows(HWND hwnd, const ListBoxState* s)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, static_cast<int>(client.bottom) / static_cast<int>(std::max<UINT>(s->itemHeight, 1)));
}

// Scrolls by the least that brings the row in. With 6 visible rows and `top` at 0, item 10 gives
// `top` = 10 - 6 + 1 = 5, which shows rows 5 to 10. A negative index, meaning no item, changes
// nothing.
void ensureVisible(HWND hwnd, ListBoxState* s, int index)
{
    if (index < 0)
        return;
    if (index < s->top)
        s->top = index;
    else if (index >= s->top + visibleRows(hwnd, s))
        s->top = index - visibleRows(hwnd, s) + 1;
}

// The item under a client point, or -1 above the first row shown or below the last item. With rows
// of 16 pixels and `top` at 3, a y of 20 falls in item 4, which covers 16 to 31.
int itemAt(HWND hwnd, const ListBoxState* s, POINT p)
{
    for (int i = s->top; i < s->list.count(); ++i) {
        RECT r = itemRect(hwnd, s, i);
        if (p.y < r.bottom)
            return p.y >= r.top ? i : -1;
    }
    return -1;
}

// The rows shown from `top` to the bottom of the client area.
int rowsFrom(HWND hwnd, const ListBoxState* s, int top)
{
    DWORD style = wnd_get(hwnd)->style;
    RECT client;
    GetClientRect(hwnd, &client);
    int rows = 0;
    for (int i = top, y = 0; i < s->list.count(); ++i, ++rows) {
        y += static_cast<int>(heightOf(s, style, i));
        // A row cut off by the bottom edge is not counted, so a page down brings it up whole.
        if (y > client.bottom)
            break;
    }
    // One row even when the first is taller than the window, or the list is empty: the page size
    // must not be 0.
    return std::max(rows, 1);
}

// The highest top row that still fills the client area.
int lastTop(HWND hwnd, const ListBoxState* s)
{
    DWORD style = wnd_get(hwnd)->style;
    RECT client;
    GetClientRect(hwnd, &client);
    // Counts back from the end as long as whole rows fit. Twenty rows of 16 pixels in 100 pixels
    // leave room for six, so the answer is 14; 0 means that every row fits.
    int top = s->list.count();
    for (int y = 0; top > 0;) {
        y += static_cast<int>(heightOf(s, style, top - 1));
        if (y > client.bottom)
            break;
        --top;
    }
    // When not even the last item fits, the loop stops at once with `top` equal to the count, and
    // this brings it back to the last item. An empty list gives 0.
    return std::min(top, std::max(s->list.count() - 1, 0));
}

// Brings one bar in line with the list: first whether it is shown, then its range, page and thumb.
// `wanted` is whether the list was created with this bar, `need` whether there is now something to
// scroll.
void setBar(HWND hwnd, int bar, bool wanted, bool need, int max, int page, int pos)
{
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!wanted)
        return;
    bool always = (wnd_get(hwnd)->style & LBS_DISABLENOSCROLL) != 0;
    // The style bit tells whether the bar is there now, so ShowScrollBar, which changes the client
    // area, is called only on a real change. LBS_DISABLENOSCROLL keeps the bar even with nothing
    // to scroll.
    if (((wnd_get(hwnd)->style & bit) != 0) != (need || always))
        ShowScrollBar(hwnd, bar, need || always);
    // Showing a bar sends messages, and a handler of those may have destroyed the window.
    if (!IsWindow(hwnd))
        return;
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &now);
    // This runs after almost every message, so unchanged values are not set again and the bar is
    // not redrawn for nothing.
    if (now.nMin == 0 && now.nMax == max && now.nPage == static_cast<UINT>(page) && now.nPos == pos)
        return;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, max, static_cast<UINT>(page), pos, 0};
    SetScrollInfo(hwnd, bar, &info, TRUE);
}

// The scroll bars follow the items: shown while they do not fit, their
// range the rows (the extent's pixels across), their page what the client
// area shows and their thumb where the list stands.
void syncBars(HWND hwnd, ListBoxState* s)
{
    // The second test ends the recursion that setBar's own messages would start.
    if ((!s->vertBar && !s->horzBar) || s->syncing)
        return;
    s->syncing = true;
    RECT client;
    GetClientRect(hwnd, &client);
    // Items may have gone or the window may have grown, so `top` is first pulled back to where the
    // last page is full. The page and thumb below are worked out from the corrected value.
    s->top = std::clamp(s->top, 0, lastTop(hwnd, s));
    int page = rowsFrom(hwnd, s, s->top);
    bool fits = s->top == 0 && lastTop(hwnd, s) == 0;
    setBar(hwnd, SB_VERT, s->vertBar, !fits, std::max(s->list.count() - 1, 0), page, s->top);
    if (IsWindow(hwnd)) {
        // The vertical bar may just have come or gone and changed the width, so the client area is
        // measured again before the horizontal bar is worked out.
        GetClientRect(hwnd, &client);
        int width = static_cast<int>(client.right);
        bool across = s->horizontalExtent > width;
        // When the whole extent fits, the list goes back to the left edge. Otherwise an extent of
        // 500 in a width of 200 allows `left` to go from 0 to 300.
        s->left = across ? std::clamp(s->left, 0, s->horizontalExtent - width) : 0;
        setBar(hwnd, SB_HORZ, s->horzBar, across, std::max(s->horizontalExtent - 1, 0), width, s->left);
    }
    // The state goes with its window, so it may be written only if the window is still there.
    if (IsWindow(hwnd))
        s->syncing = false;
}

// WM_VSCROLL and WM_HSCROLL: rows up and down, pixels across (a
// character's width a line).
void scrollBy(HWND hwnd, ListBoxState* s, int bar, WPARAM wParam)
{
    bool vertical = bar == SB_VERT;
    RECT client;
    GetClientRect(hwnd, &client);
    int at = vertical ? s->top : s->left;
    int line = vertical ? 1 : outline_dialogBaseUnits().cx;
    int page = vertical ? rowsFrom(hwnd, s, s->top) : static_cast<int>(client.right);
    int last = vertical ? lastTop(hwnd, s) : std::max(s->horizontalExtent - static_cast<int>(client.right), 0);
    at = ctl_scrollTarget(hwnd, bar, wParam, at, line, page, last);
    // A negative target means there is nothing to scroll to.
    if (at < 0)
        return;
    (vertical ? s->top : s->left) = at;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Hides where the selection is kept: in the items' flags for multiple selection, in `curSel` for
// single.
bool isSelected(const ListBoxState* s, DWORD style, int index)
{
    if (!s->list.valid(index))
        return false;
    return multiSel(style) ? s->list.items[static_cast<size_t>(index)].selected : index == s->curSel;
}

// Both ends are included and cut to the items there are, so callers may pass ranges reaching
// outside the list. An empty list or a `last` below `first` changes nothing. Repainting is left to
// the caller.
void setRange(ListBoxState* s, int first, int last, bool select)
{
    for (int i = std::max(first, 0); i <= last && i < s->list.count(); ++i)
        s->list.items[static_cast<size_t>(i)].selected = select;
}

// Describes this list to the shared item code. It is built anew for each use, so it reflects the
// current style, and its callback holds `s` and must not outlive it.
ItemOwner ownerOf(HWND hwnd, ListBoxState* s)
{
    DWORD style = wnd_get(hwnd)->style;
    return ItemOwner{hwnd,
                     ODT_LISTBOX,
                     (style & LBS_SORT) != 0,
                     hasStrings(style),
                     (style & LBS_OWNERDRAWVARIABLE) != 0,
                     [s](int index, int delta) {
                         // Keeps an index on the same item. When item 3 goes, an index of 5
                         // becomes 4 and one of 3 becomes -1; when an item comes in at 3, an index
                         // of 3 becomes 4. An index of -1 stays as it is.
                         auto shift = [&](int& i) {
                             if (index < 0)
                                 i = -1;
                             else if (delta < 0 && i == index)
                                 i = -1;
                             else if (i >= index && i >= 0)
                                 i += delta;
                         };
                         shift(s->curSel);
                         shift(s->caret);
                         shift(s->anchor);
                         // An emptied list, or one shortened to above the first row shown, starts
                         // again from the top.
                         if (index < 0 || s->top >= s->list.count())
                             s->top = 0;
                     }};
}

void notifySelChange(HWND hwnd)
{
    if (wnd_get(hwnd)->style & LBS_NOTIFY)
        ctl_notify(hwnd, LBN_SELCHANGE);
}

// A click (or a key) on item `index`: the selection a user makes.
void userSelect(HWND hwnd, ListBoxState* s, int index, UINT keys)
{
    DWORD style = wnd_get(hwnd)->style;
    if (!s->list.valid(index) || (style & LBS_NOSEL))
        return;
    if (clickToggles(style)) {
        ListItem& item = s->list.items[static_cast<size_t>(index)];
        item.selected = !item.selected;
    } else if (style & LBS_EXTENDEDSEL) {
        // Shift is tested before Ctrl, so with both held the range wins. The old selection is
        // cleared and the range runs from the anchor, which stays: with the anchor at 4, Shift on
        // 7 selects 4 to 7, and Shift on 2 then selects 2 to 4.
        if (keys & MK_SHIFT) {
            setRange(s, 0, s->list.count() - 1, false);
            int a = s->anchor < 0 ? index : s->anchor;
            setRange(s, std::min(a, index), std::max(a, index), true);
        } else if (keys & MK_CONTROL) {
            ListItem& item = s->list.items[static_cast<size_t>(index)];
            item.selected = !item.selected;
            s->anchor = index;
        } else {
            setRange(s, 0, s->list.count() - 1, false);
            s->list.items[static_cast<size_t>(index)].selected = true;
            s->anchor = index;
        }
    } else {
        s->curSel = index;
    }
    s->caret = index;
    ensureVisible(hwnd, s, index);
    s->selChangePending = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Where a navigation key leads from the caret, or -1 for other keys. No caret counts as item 0. In
// an empty list the answer may be 0 or -1, so the caller has to check it against the list.
int keyTarget(HWND hwnd, ListBoxState* s, WPARAM vk)
{
    int n = s->list.count();
    int at = s->caret < 0 ? 0 : s->caret;
    int page = visibleRows(hwnd, s);
    switch (vk) {
    case VK_UP:
        return std::max(at - 1, 0);
    case VK_DOWN:
        return std::min(at + 1, n - 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return n - 1;
    case VK_PRIOR:
        return std::max(at - page, 0);
    case VK_NEXT:
        return std::min(at + page, n - 1);
    default:
        return -1;
    }
}

void keyDown(HWND hwnd, ListBoxState* s, WPARAM vk)
{
    Window* w = wnd_get(hwnd);
    int target = -1;
    if (w->style & LBS_WANTKEYBOARDINPUT) {
        LRESULT r =
            SendMessage(GetParent(hwnd), WM_VKEYTOITEM, MAKEWPARAM(vk, s->caret), reinterpret_cast<LPARAM>(hwnd));
        // The parent's answer to WM_VKEYTOITEM: -2 means it has dealt with the key entirely, -1
        // asks for the usual handling, and 0 or more names the item to go to.
        if (r == -2)
            return;
        if (r >= 0)
            target = static_cast<int>(r);
    }
    // In a toggling list the space bar acts on the caret's own item, which userSelect then turns
    // on or off.
    if (target < 0 && vk == VK_SPACE && clickToggles(w->style))
        target = s->caret;
    if (target < 0)
        target = keyTarget(hwnd, s, vk);
    if (target < 0 || !s->list.valid(target))
        return;
    // The key state is turned into the mouse's flag, as userSelect takes the same flags as a
    // click.
    UINT keys = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0);
    // In a toggling list moving about must not change the selection, so keys other than the space
    // bar move just the caret and the parent is not told.
    if (clickToggles(w->style) && vk != VK_SPACE) {
        s->caret = target;
        ensureVisible(hwnd, s, target);
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    userSelect(hwnd, s, target, keys);
    // A key notifies at once. Left pending, the change would be reported a second time at the next
    // button release.
    s->selChangePending = false;
    notifySelChange(hwnd);
}

// The average character width of the font selected into the context, by
// the dialog base units' rule.
int averageCharWidth(HDC dc)
{
    const std::string& letters = outline_averageLetters();
    SIZE size{};
    GetTextExtentPoint32(dc, letters.c_str(), static_cast<int>(letters.size()), &size);
    return outline_averageFromLetters(size.cx);
}

void paint(HWND hwnd, ListBoxState* s)
{
    Window* w = wnd_get(hwnd);
    // The update region has to be validated even though nothing is drawn, or WM_PAINT would keep
    // coming. Turning redraw on again invalidates the whole list.
    if (!s->redraw) {
        ValidateRect(hwnd, nullptr);
        return;
    }
    ControlPaint p(hwnd, WM_CTLCOLORLISTBOX);
    bool ownerDraw = w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    // Tab stops count quarters of the list's own average character, so a
    // list in another font than its dialog's keeps its columns under the
    // headings laid out for that font.
    const int average = averageCharWidth(p.dc());
    std::vector<INT> stops;
    for (int t : s->tabStops)
        stops.push_back(plat_mulDivRound(t, average, 4));
    // A single stop is repeated across the line by TabbedTextOut, so one entry gives evenly spaced
    // columns.
    if (stops.empty())
        stops.push_back(plat_mulDivRound(kDefaultTabStop, average, 4));
    // Kept to be put back after each text row, since a selected row changes both colours.
    COLORREF text = GetTextColor(p.dc());
    COLORREF back = GetBkColor(p.dc());
    // Scrolled across, the rows are drawn further left: what an owner
    // draws lands there too.
    SetWindowOrgEx(p.dc(), s->left, 0, nullptr);
    // Begins at the first row shown and ends at the first that starts below the client area, so a
    // row cut off by the bottom edge is still drawn.
    for (int i = s->top; i < s->list.count(); ++i) {
        RECT r = itemRect(hwnd, s, i);
        if (r.top >= p.client().bottom)
            break;
        // Makes up for the moved origin. With `left` at 40 and a client width of 200, the row runs
        // from 0 to 240 and lands at -40 to 200, reaching the right edge.
        r.right += s->left;
        const ListItem& item = s->list.items[static_cast<size_t>(i)];
        bool selected = isSelected(s, w->style, i);
        if (ownerDraw) {
            UINT state = (selected ? ODS_SELECTED : 0) | (s->focused && i == s->caret ? ODS_FOCUS : 0);
            ctl_drawItem(hwnd, p.dc(), ODT_LISTBOX, static_cast<UINT>(i), state, r, item.data);
            continue;
        }
        if (selected) {
            FillRect(p.dc(), &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(p.dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
            SetBkColor(p.dc(), GetSysColor(COLOR_HIGHLIGHT));
        }
        if (w->style & LBS_USETABSTOPS)
            TabbedTextOut(p.dc(), r.left, r.top, item.text.c_str(), static_cast<int>(item.text.size()),
                          static_cast<int>(stops.size()), stops.data(), r.left);
        else
            TextOut(p.dc(), r.left, r.top, item.text.c_str(), static_cast<int>(item.text.size()));
        SetTextColor(p.dc(), text);
        SetBkColor(p.dc(), back);
    }
}

// The messages by which a program reads or sets the selection. None of them notifies the parent;
// LBN_SELCHANGE comes from clicks and keys.
LRESULT selectionMessage(HWND hwnd, ListBoxState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD style = wnd_get(hwnd)->style;
    bool multi = multiSel(style);
    int index = static_cast<int>(wParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    switch (message) {
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        // An index outside the list, such as -1, clears the selection. The answer is then -1,
        // which is also LB_ERR.
        s->curSel = s->list.valid(index) ? index : -1;
        s->caret = s->curSel;
        ensureVisible(hwnd, s, s->curSel);
        return s->curSel;
    case LB_GETCURSEL:
        // With multiple selection there is no single current item, so the caret's stands in for
        // it.
        return multi ? s->caret : s->curSel;
    case LB_SETSEL: {
        // Here wParam is the on or off flag and the item comes in lParam, where -1 stands for all
        // items.
        int item = static_cast<int>(lParam);
        if (!multi || (item != -1 && !s->list.valid(item)))
            return LB_ERR;
        if (item == -1)
            setRange(s, 0, s->list.count() - 1, wParam != 0);
        else
            setRange(s, item, item, wParam != 0);
        return 0;
    }
    case LB_GETSEL:
        return s->list.valid(index) ? (isSelected(s, style, index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: {
        if (!multi)
            return LB_ERR;
        LRESULT selected = 0;
        for (int i = 0; i < s->list.count(); ++i)
            selected += s->list.items[static_cast<size_t>(i)].selected ? 1 : 0;
        return selected;
    }
    case LB_GETSELITEMS: {
        if (!multi)
            return LB_ERR;
        auto* out = reinterpret_cast<INT*>(lParam);
        int n = 0;
        // wParam is the room in the caller's array, so filling stops there even when more items
        // are selected.
        for (int i = 0; i < s->list.count() && n < index; ++i)
            if (s->list.items[static_cast<size_t>(i)].selected)
                out[n++] = i;
        return n;
    }
    case LB_SELITEMRANGE:
        if (!multi)
            return LB_ERR;
        setRange(s, LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return 0;
    case LB_SELITEMRANGEEX:
        if (!multi)
            return LB_ERR;
        // The order of the ends carries the meaning: 2 and 5 select items 2 to 5, 5 and 2 deselect
        // the same items. Equal ends select one item.
        if (index <= static_cast<int>(lParam))
            setRange(s, index, static_cast<int>(lParam), true);
        else
            setRange(s, static_cast<int>(lParam), index, false);
        return 0;
    case LB_SELECTSTRING: {
        if (multi)
            return LB_ERR;
        // The search begins after item `index` and matches the start of the text. If nothing is
        // found, the selection stays as it was.
        int found = s->list.find(index, lParam, false, hasStrings(style));
        if (found >= 0) {
            s->curSel = s->caret = found;
            ensureVisible(hwnd, s, found);
        }
        return found;
    }
    default:
        return LB_ERR;
    }
}

LRESULT listBoxMessage(HWND hwnd, ListBoxState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    Window* w = wnd_get(hwnd);
    if (message == WM_NCCREATE) {
        // Read at creation because setBar later shows and hides the bars, after which the style
        // bits tell what is shown and no longer what was asked for.
        s->vertBar = (w->style & WS_VSCROLL) != 0;
        s->horzBar = (w->style & WS_HSCROLL) != 0;
    }
    // The shared item messages are answered first; what is left over reaches the switch.
    if (s->list.handle(ownerOf(hwnd, s), kListBoxItemMessages, message, wParam, lParam, result))
        return result;
    int index = static_cast<int>(wParam);
    switch (message) {
    case WM_CREATE:
        // Fixed-height owner-drawn items are measured once, before the
        // dialog's WM_INITDIALOG.
        if (w->style & LBS_OWNERDRAWFIXED) {
            // The height is filled in beforehand, so a parent that does not answer leaves the
            // font's height in place.
            MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                                  static_cast<UINT>(GetDlgCtrlID(hwnd)),
                                  0,
                                  static_cast<UINT>(w->rect.right - w->rect.left),
                                  PLAT_FONT_CY,
                                  0};
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
            s->itemHeight = mis.itemHeight;
        }
        return 0;
    case WM_DESTROY:
        // Done while the window still exists, since the WM_DELETEITEM messages for the items are
        // sent on its behalf.
        s->list.clear(ownerOf(hwnd, s));
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys to move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_SETSEL:
    case LB_GETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SELECTSTRING:
        return selectionMessage(hwnd, s, message, wParam, lParam);
    case LB_GETTOPINDEX:
        return s->top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted in an empty list too, so resetting the view does not fail there.
        if (!s->list.valid(index) && index != 0)
            return LB_ERR;
        s->top = index;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_SETTABSTOPS: {
        const INT* stops = reinterpret_cast<const INT*>(lParam);
        // A count of 0 leaves the stops empty, which brings back the default spacing.
        s->tabStops.clear();
        if (wParam == 1)
            s->tabStops.push_back(stops[0]);
        else
            s->tabStops.assign(stops, stops + wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LB_SETITEMHEIGHT:
        // wParam names an item in variable-height lists only; in the others it is ignored and the
        // height goes to all rows.
        if (w->style & LBS_OWNERDRAWVARIABLE) {
            if (!s->list.valid(index))
                return LB_ERR;
            s->list.items[static_cast<size_t>(index)].height = LOWORD(lParam);
        } else {
            s->itemHeight = LOWORD(lParam);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETITEMHEIGHT:
        return static_cast<LRESULT>(heightOf(s, w->style, index));
    case LB_GETITEMRECT:
        if (!s->list.valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<LPRECT>(lParam) = itemRect(hwnd, s, index);
        return 1;
    case LB_ITEMFROMPOINT: {
        int i = itemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // The high word is 1 for a point on no item, and the low word then holds the last item, or
        // 0 in an empty list.
        return i >= 0 ? MAKELRESULT(i, 0) : MAKELRESULT(std::max(s->list.count() - 1, 0), 1);
    }
    case LB_GETCARETINDEX:
        return s->caret;
    case LB_SETCARETINDEX:
        if (!s->list.valid(index))
            return LB_ERR;
        s->caret = index;
        ensureVisible(hwnd, s, index);
        return 0;
    case LB_GETANCHORINDEX:
        return s->anchor;
    case LB_SETANCHORINDEX:
        if (!s->list.valid(index))
            return LB_ERR;
        s->anchor = index;
        return 0;
    case LB_SETHORIZONTALEXTENT:
        s->horizontalExtent = index;
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return s->horizontalExtent;
    case LB_SETCOLUMNWIDTH:
        s->columnWidth = index;
        return 0;
    case LB_INITSTORAGE:
        s->list.items.reserve(s->list.items.size() + wParam);
        return static_cast<LRESULT>(s->list.items.capacity());
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        if (s->redraw)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(hwnd);
        int i = itemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Compared before userSelect overwrites `curSel`. In a single-selection list a click on
        // the item already selected is thus not reported as a change.
        bool changed = i >= 0 && (multiSel(w->style) || i != s->curSel);
        if (i >= 0)
            userSelect(hwnd, s, i, static_cast<UINT>(wParam));
        // Replaces the flag userSelect has set, which does not look at whether the item was
        // already selected.
        s->selChangePending = changed;
        if (message == WM_LBUTTONDBLCLK && i >= 0 && (w->style & LBS_NOTIFY))
            ctl_notify(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_LBUTTONUP:
        if (s->selChangePending) {
            s->selChangePending = false;
            notifySelChange(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        // F1 goes on to DefWindowProc, which makes a help request of it.
        if (wParam == VK_F1)
            break;
        keyDown(hwnd, s, wParam);
        return 0;
    case WM_CHAR: {
        if (!hasStrings(w->style))
            return 0;
        char prefix[2] = {static_cast<char>(wParam), 0};
        // The typed character is a prefix of length one, looked for after the caret, so typing the
        // same letter again moves on to the next match.
        int found = s->list.find(s->caret, reinterpret_cast<LPARAM>(prefix), false, true);
        // In a toggling list a letter does nothing, as selecting the match would turn it on or
        // off.
        if (found >= 0 && !clickToggles(w->style)) {
            userSelect(hwnd, s, found, 0);
            s->selChangePending = false;
            notifySelChange(hwnd);
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(hwnd, s);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        scrollBy(hwnd, s, message == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// The window procedure: finds the list's state, handles the message, then lets the scroll bars
// catch up. Handlers therefore need not update the bars themselves.
LRESULT ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<ListBoxState>(hwnd, message, wParam, lParam, result);
    // With no state there is no list to act on, and ctl_state has already set the answer.
    if (!s)
        return result;
    // Handling a message can run the parent's code, which may destroy the window and the state
    // with it. That is why `s` is fetched again below before it is used.
    result = listBoxMessage(hwnd, s, message, wParam, lParam);
    // Whatever the message changed of the items, the rows or the size, the
    // scroll bars follow.
    if (message != WM_NCCREATE && message != WM_PAINT && message != WM_NCPAINT && message != WM_DESTROY &&
        message != WM_NCDESTROY && (s = wnd_state<ListBoxState>(hwnd)))
        syncBars(hwnd, s);
    return result;
}

} // namespace plat

// A copy of the stops in dialog units, as they were set. It is empty for a null or unknown window,
// for a control that is not a list box, and for a list with the default spacing.
std::vector<int> plat_listTabStops(HWND listBox)
{
    plat::Window* w = plat::wnd_get(listBox);
    const auto* s = w != nullptr ? dynamic_cast<const plat::ListBoxState*>(w->state.get()) : nullptr;
    return s != nullptr ? s->tabStops : std::vector<int>{};
}

// Combo boxes: simple, drop-down and drop-down list.
#include <algorithm>

#include "caret.h"
#include "clipboard.h"
#include "ctl.h"
#include "items.h"
#include "ncdraw.h"
#include "plat/msgbox.h"
#include "screen.h"
#include "textfield.h"

namespace plat {

namespace {

// The state of one combo box, made at WM_NCCREATE. The text of the edit part is not kept here: it
// lives in the window's own text, and `field` holds the selection and limit that work on it.
// `curSel` is -1 or a row of `list`. `droppedWidth` of 0 means as wide as the field, and `top` is
// the first row a simple combo box paints.
struct ComboState : WindowState {
    ItemList list;
    int curSel = -1;
    TextField field;
    bool dropped = false;
    bool focused = false;
    bool extendedUI = false;
    UINT itemHeight = PLAT_FONT_CY;
    UINT editHeight = kFieldHeight;
    int droppedHeight = 0;
    int droppedWidth = 0;
    int top = 0;
};

// The list a drop-down combo box drops: a list box of its own on the
// screen, above every other window, showing the combo's rows. One stands
// open at a time.
struct DroppedList {
    HWND combo = nullptr;
    HWND list = nullptr;
};

// The single record shared by all combo boxes. It is returned by reference, so open, hide and the
// mouse code read and replace the same one; both handles are null while nothing is dropped.
DroppedList& dropped()
{
    static DroppedList d;
    return d;
}

// Notifications go to the parent by SendMessage, and the parent may destroy the combo box while it
// handles one. Code that goes on using the state after a notification therefore asks here again
// and stops on null.
ComboState* stateOf(HWND hwnd)
{
    return wnd_state<ComboState>(hwnd);
}

// The low two bits of the style hold a number, not flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
// CBS_DROPDOWNLIST 3. Compare the result for equality; testing for CBS_SIMPLE with & would also
// match a drop-down list.
DWORD kind(const Window* w)
{
    return w->style & 3;
}

// Rows are strings unless the combo box is owner-drawn without CBS_HASSTRINGS.
bool hasStrings(DWORD style)
{
    return !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (style & CBS_HASSTRINGS);
}

ItemOwner ownerOf(HWND hwnd, ComboState* s)
{
    DWORD style = wnd_get(hwnd)->style;
    return ItemOwner{hwnd,
                     ODT_COMBOBOX,
                     (style & CBS_SORT) != 0,
                     hasStrings(style),
                     (style & CBS_OWNERDRAWVARIABLE) != 0,
                     [s](int index, int delta) {
                         // Keeps `curSel` on the same row as rows come and go. With row 3
                         // selected, an insertion at 1 (delta 1) gives 4 and a removal at 1 (delta
                         // -1) gives 2. Removing row 3 itself, or a negative index, leaves no
                         // selection.
                         if (index < 0 || (delta < 0 && s->curSel == index))
                             s->curSel = -1;
                         else if (s->curSel >= index)
                             s->curSel += delta;
                     }};
}

// The selection shows its text in the edit part.
void select(HWND hwnd, ComboState* s, int index)
{
    Window* w = wnd_get(hwnd);
    s->curSel = s->list.valid(index) ? index : -1;
    w->text = s->curSel >= 0 ? s->list.items[static_cast<size_t>(s->curSel)].text : "";
    s->field.selStart = 0;
    s->field.selEnd = w->text.size();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The arrow button at the right end of the field of a drop-down combo box.
RECT arrowRect(HWND hwnd, const ComboState* s)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // The client area of a simple combo box also holds its rows, so the button is cut to the
    // height of the field.
    r.bottom = std::min<LONG>(r.bottom, static_cast<LONG>(s->editHeight));
    r.left = std::max<LONG>(r.right - kScrollBar, 0);
    return r;
}

// Below the field where the screen has room, else above it; as wide as the
// field (or the width asked for), as tall as its rows up to the height the
// combo box was made with; kept on the screen.
RECT dropPlace(HWND hwnd, const ComboState* s)
{
    RECT field;
    GetWindowRect(hwnd, &field);
    // With a made height of 120, a field of 20 and rows of 16, (120 - 20) / 16 gives 6 rows: a
    // list of 10 shows 6, a list of 4 shows 4, and an empty one still gets 1. The lower bound of 1
    // also keeps the limits of the clamp below in order.
    int fit = std::max(1, (s->droppedHeight - static_cast<int>(s->editHeight)) / static_cast<int>(s->itemHeight));
    int rows = std::clamp(s->list.count(), 1, fit);
    int height = rows * static_cast<int>(s->itemHeight) + 2 * kBorder;
    int width = std::max<int>(s->droppedWidth, field.right - field.left);
    LONG top = field.bottom;
    if (top + height > screen_height() && field.top - height >= 0)
        top = field.top - height;
    // A list taller than the screen would make the upper limit negative, and std::clamp needs its
    // limits in order; max with 0 pins such a list to the top edge. The left edge is treated the
    // same way.
    top = std::clamp<LONG>(top, 0, std::max(screen_height() - height, 0));
    LONG left = std::clamp<LONG>(field.left, 0, std::max(screen_width() - width, 0));
    return RECT{left, top, left + width, top + height};
}

void showList(HWND hwnd, ComboState* s)
{
    RECT at = dropPlace(hwnd, s);
    HWND list = CreateWindowEx(WS_EX_TOPMOST, kComboListClass, "", WS_POPUP | WS_BORDER | WS_VSCROLL, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, hwnd, nullptr, nullptr, nullptr);
    if (!list)
        return;
    // Recorded before the list is filled and shown, so that its mouse and key handling can find
    // the combo box it belongs to.
    dropped() = DroppedList{hwnd, list};
    SendMessage(list, WM_SETFONT, static_cast<WPARAM>(SendMessage(hwnd, WM_GETFONT, 0, 0)), FALSE);
    SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(s->itemHeight, 0));
    // The rows are copied as they stand now, and the selection can be set only once they are
    // there. A `curSel` of -1 leaves the list without a selected row.
    for (int i = 0; i < s->list.count(); ++i)
        SendMessage(list, LB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(s->list.items[static_cast<size_t>(i)].text.c_str()));
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(s->curSel), 0);
    // Shown without activation, so the combo box keeps the focus. Losing it would run
    // WM_KILLFOCUS, which closes the list at once.
    ShowWindow(list, SW_SHOWNA);
}

void hideList(HWND hwnd)
{
    // Works on a copy and empties the shared record before destroying the window, so code that
    // runs during the destruction finds no dropped list. A list dropped by another combo box is
    // left alone.
    DroppedList d = dropped();
    if (d.combo != hwnd)
        return;
    dropped() = DroppedList{};
    if (IsWindow(d.list))
        DestroyWindow(d.list);
}

void open(HWND hwnd, ComboState* s)
{
    if (s->dropped || kind(wnd_get(hwnd)) == CBS_SIMPLE)
        return;
    // Another combo box's list is closed by message, so that its own procedure updates its state
    // and tells its own parent before this one takes over the shared record.
    if (HWND other = dropped().combo)
        SendMessage(other, CB_SHOWDROPDOWN, FALSE, 0);
    // The parent hears CBN_DROPDOWN before the rows are read, so it can fill the list at this
    // moment and the new rows are shown.
    ctl_notify(hwnd, CBN_DROPDOWN);
    if (!(s = stateOf(hwnd)))
        return;
    s->dropped = true;
    showList(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Closing the list: chosen (SELENDOK) or given up (SELENDCANCEL).
void close(HWND hwnd, ComboState* s, bool chosen)
{
    if (!s->dropped)
        return;
    // Cleared before anything is destroyed or sent: a second close that arrives during the
    // notifications returns at the test above, and the parent hears of one closing only once.
    // SELENDOK or SELENDCANCEL comes first, then CLOSEUP.
    s->dropped = false;
    hideList(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    ctl_notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (stateOf(hwnd))
        ctl_notify(hwnd, CBN_CLOSEUP);
}

// The row shown selected in the dropped list, -1 for none.
int listRow()
{
    HWND list = dropped().list;
    return IsWindow(list) ? static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)) : -1;
}

// Turns the outcome of an edit into sound and notifications. Refused only beeps, Changed only
// repaints and notifies, and Full does both. CBN_EDITUPDATE goes out before CBN_EDITCHANGE.
void edited(HWND hwnd, TextField::Outcome outcome)
{
    if (outcome == TextField::Refused || outcome == TextField::Full)
        MessageBeep(0);
    if (outcome == TextField::Changed || outcome == TextField::Full) {
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, CBN_EDITUPDATE);
        ctl_notify(hwnd, CBN_EDITCHANGE);
    }
}

void userSelect(HWND hwnd, ComboState* s, int index)
{
    // Choosing the row already selected is no change, so CBN_SELCHANGE is not repeated. An invalid
    // row, such as the -1 of a list without selection, is ignored here too.
    if (!s->list.valid(index) || index == s->curSel)
        return;
    select(hwnd, s, index);
    ctl_notify(hwnd, CBN_SELCHANGE);
}

// The row chosen from the dropped list becomes the selection and the list
// closes.
void chooseRow(HWND hwnd, ComboState* s, int row)
{
    // CBN_SELCHANGE therefore reaches the parent before CBN_SELENDOK and CBN_CLOSEUP. With no
    // valid row the selection stays, but the list still closes as chosen.
    userSelect(hwnd, s, row);
    if ((s = stateOf(hwnd)))
        close(hwnd, s, true);
}

void typed(HWND hwnd, Window* w, ComboState* s, char ch)
{
    // A drop-down list has no edit part, so a typed character looks for a row beginning with it,
    // with the search given the current row to start from.
    if (kind(w) == CBS_DROPDOWNLIST) {
        char prefix[2] = {ch, 0};
        userSelect(hwnd, s, s->list.find(s->curSel, reinterpret_cast<LPARAM>(prefix), false, hasStrings(w->style)));
        return;
    }
    if (ch == 1) {
        s->field.select(w->text, 0, -1);
        InvalidateRect(hwnd, nullptr, TRUE);
    } else if (ch == 3 || ch == 0x18) {
        // Ctrl+C copies the selection, Ctrl+X cuts it.
        if (s->field.selStart != s->field.selEnd)
            clip_setText(s->field.selected(w->text));
        // The erase call is the same one the Delete key makes. Without the test for a selection,
        // Ctrl+X with nothing selected would act as Delete.
        if (ch == 0x18 && s->field.selStart != s->field.selEnd)
            edited(hwnd, s->field.erase(w->text, true));
    } else if (ch == 0x16) {
        // The field has one line, so a paste ends at the first line break: "ab\r\ncd" inserts
        // "ab". Text without a break is taken whole, since substr accepts npos as its length.
        std::string text = clip_text();
        edited(hwnd, s->field.insert(w->text, text.substr(0, text.find_first_of("\r\n"))));
    } else if (ch == '\b')
        edited(hwnd, s->field.erase(w->text, false));
    else if (static_cast<unsigned char>(ch) >= 0x20)
        edited(hwnd, s->field.insert(w->text, std::string(1, ch)));
}

// While the list stands dropped the arrows, the page keys, Home and End
// move its selected row, for Enter or a click to choose.
bool listKey(HWND hwnd, ComboState* s, WPARAM vk)
{
    if (!s->dropped || !IsWindow(dropped().list) || dropped().combo != hwnd)
        return false;
    if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT && vk != VK_HOME && vk != VK_END)
        return false;
    // Only the row shown in the list moves; `curSel` and the text stay until chooseRow reads the
    // row back through listRow. That is why Escape can give up without restoring anything.
    SendMessage(dropped().list, WM_KEYDOWN, vk, 0);
    return true;
}

void keyDown(HWND hwnd, Window* w, ComboState* s, WPARAM vk, bool alt)
{
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s->dropped)
            chooseRow(hwnd, s, listRow());
        else
            open(hwnd, s);
        return;
    }
    // Asked before the edit part, because Home and End mean something to both: while the list
    // stands dropped they move its row, otherwise the caret.
    if (listKey(hwnd, s, vk))
        return;
    // The edit part moves its caret and selection as an edit field does.
    if (kind(w) != CBS_DROPDOWNLIST &&
        s->field.move(w->text, vk, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    switch (vk) {
    case VK_UP:
    case VK_DOWN: {
        // With nothing selected either arrow picks row 0. At the last of 5 rows Down gives 5,
        // clamped back to 4, which userSelect ignores as no change. In an empty list the result is
        // 0, which is not a valid row, so nothing happens.
        int next = s->curSel < 0 ? 0 : s->curSel + (vk == VK_DOWN ? 1 : -1);
        userSelect(hwnd, s, std::clamp(next, 0, std::max(s->list.count() - 1, 0)));
        break;
    }
    case VK_RETURN:
        if (s->dropped)
            chooseRow(hwnd, s, listRow());
        break;
    case VK_ESCAPE:
        close(hwnd, s, false);
        break;
    case VK_DELETE:
        if (kind(w) != CBS_DROPDOWNLIST)
            edited(hwnd, s->field.erase(w->text, true));
        break;
    default:
        break;
    }
}

// The arrow button: a raised face with a small black triangle, pushed in
// while the list stands dropped.
void paintArrow(HDC dc, const RECT& r, bool pushed, bool enabled)
{
    nc_fill(dc, r, COLOR_BTNFACE);
    if (pushed)
        nc_bevel(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    else
        nc_raised(dc, r);
    int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
    int cy = (r.top + r.bottom) / 2 - 1 + (pushed ? 1 : 0);
    HBRUSH brush = CreateSolidBrush(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Four rows, each a pixel high, narrowing from 7 pixels to 5, 3 and 1 around `cx`, make a
    // triangle that points down.
    for (int i = 0; i < 4; ++i) {
        RECT row{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i};
        FillRect(dc, &row, brush);
    }
    DeleteObject(brush);
}

// Where the text of the edit part starts: centred on its height.
POINT fieldOrigin(HDC dc, const RECT& edit)
{
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return POINT{edit.left, edit.top + std::max<LONG>(0, (edit.bottom - edit.top - tm.tmHeight) / 2)};
}

// The edit part: its text, the selection while it has the focus, and the
// caret.
void paintField(HWND hwnd, HDC dc, const Window* w, const ComboState* s, const RECT& edit)
{
    POINT at = fieldOrigin(dc, edit);
    textfield_drawRow(dc, at.x, at.y, w->text, 0, w->text.size(), s->field, s->focused, false);
    if (!s->focused)
        return;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int x = at.x + textfield_width(dc, w->text, 0, s->field.caret());
    caret_show(hwnd, RECT{x, at.y, x + 1, at.y + tm.tmHeight});
}

// A press on the edit part places the caret there (Shift: extends the
// selection to it).
void placeCaret(HWND hwnd, const Window* w, ComboState* s, POINT at, bool extend)
{
    HDC dc = GetDC(hwnd);
    // A DC from GetDC does not carry the control's font, and measuring with another one would put
    // the caret between the wrong characters. The old font goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    RECT edit;
    GetClientRect(hwnd, &edit);
    edit.bottom = std::min<LONG>(edit.bottom, static_cast<LONG>(s->editHeight));
    POINT origin = fieldOrigin(dc, edit);
    s->field.place(textfield_positionAt(dc, w->text, 0, w->text.size(), origin.x, at.x), extend);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void paint(HWND hwnd, Window* w, ComboState* s)
{
    ControlPaint p(hwnd, WM_CTLCOLOREDIT);
    RECT edit = p.client();
    edit.bottom = std::min<LONG>(edit.bottom, static_cast<LONG>(s->editHeight));
    if (kind(w) != CBS_SIMPLE) {
        RECT arrow = arrowRect(hwnd, s);
        paintArrow(p.dc(), arrow, s->dropped, IsWindowEnabled(hwnd));
        edit.right = arrow.left;
    }
    bool ownerDraw = w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    // A text wider than the field ends at the arrow.
    const int saved = SaveDC(p.dc());
    IntersectClipRect(p.dc(), edit.left, edit.top, edit.right, edit.bottom);
    if (ownerDraw) {
        // With no selection the owner is still asked to draw the edit part, with an item id of -1
        // as unsigned and data 0.
        ULONG_PTR data = s->list.valid(s->curSel) ? s->list.items[static_cast<size_t>(s->curSel)].data : 0;
        UINT state = ODS_COMBOBOXEDIT | (s->focused ? ODS_SELECTED | ODS_FOCUS : 0);
        ctl_drawItem(hwnd, p.dc(), ODT_COMBOBOX, static_cast<UINT>(s->curSel), state, edit, data);
    } else if (kind(w) == CBS_DROPDOWNLIST && s->focused && IsWindowEnabled(hwnd)) {
        // The focused drop-down list shows its choice selected.
        RECT band{edit.left + 1, edit.top + 2, edit.right - 1, edit.bottom - 2};
        FillRect(p.dc(), &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        COLORREF text = SetTextColor(p.dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
        COLORREF back = SetBkColor(p.dc(), GetSysColor(COLOR_HIGHLIGHT));
        DrawText(p.dc(), w->text.c_str(), -1, &edit, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(p.dc(), text);
        SetBkColor(p.dc(), back);
    } else if (kind(w) == CBS_DROPDOWNLIST) {
        DrawText(p.dc(), w->text.c_str(), -1, &edit, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        paintField(hwnd, p.dc(), w, s, edit);
    }
    // Lifts the clip to the edit part; the rows of a simple combo box lie below it and would
    // otherwise not appear.
    RestoreDC(p.dc(), saved);
    if (kind(w) != CBS_SIMPLE)
        return;
    // A simple combo box shows its list below the edit part.
    int y = edit.bottom;
    for (int i = s->top; i < s->list.count() && y < p.client().bottom; ++i, y += static_cast<int>(s->itemHeight)) {
        const ListItem& item = s->list.items[static_cast<size_t>(i)];
        RECT r{0, y, p.client().right, y + static_cast<int>(s->itemHeight)};
        if (ownerDraw)
            ctl_drawItem(hwnd, p.dc(), ODT_COMBOBOX, static_cast<UINT>(i), i == s->curSel ? ODS_SELECTED : 0, r,
                         item.data);
        else
            TextOut(p.dc(), r.left, r.top, item.text.c_str(), static_cast<int>(item.text.size()));
    }
}

// Asks the parent for a height through WM_MEASUREITEM; the structure starts with the font height,
// which stands if there is no parent or it leaves the value alone. Item id -1 means the edit part,
// which gets 6 more than the answer: 16 gives 22. Another id sets the one row height shared by all
// rows.
void measure(HWND hwnd, ComboState* s, UINT itemId)
{
    Window* w = wnd_get(hwnd);
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)),
                          itemId,       static_cast<UINT>(w->rect.right - w->rect.left),
                          PLAT_FONT_CY, 0};
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (itemId == static_cast<UINT>(-1))
        s->editHeight = mis.itemHeight + 6;
    else
        s->itemHeight = mis.itemHeight;
}

LRESULT comboMessage(HWND hwnd, Window* w, ComboState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    bool droplist = kind(w) == CBS_DROPDOWNLIST;
    switch (message) {
    case CB_SETCURSEL:
        // select turns an invalid index into -1, which equals CB_ERR, so returning `curSel`
        // reports the failure as well.
        select(hwnd, s, index);
        return s->curSel;
    case CB_GETCURSEL:
        return s->curSel;
    case CB_SELECTSTRING: {
        int found = s->list.find(index, lParam, false, hasStrings(w->style));
        if (found >= 0)
            select(hwnd, s, found);
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            open(hwnd, s);
        else
            close(hwnd, s, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return s->dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam)
            return CB_ERR;
        auto* r = reinterpret_cast<LPRECT>(lParam);
        GetWindowRect(hwnd, r);
        // The rectangle is the one the combo box covers with its list down, reckoned from the
        // stored sizes whether or not the list is open. It does not follow dropPlace when that
        // puts the list above the field.
        r->bottom = r->top + std::max<LONG>(s->droppedHeight, static_cast<LONG>(s->editHeight));
        if (s->droppedWidth > r->right - r->left)
            r->right = r->left + s->droppedWidth;
        return TRUE;
    }
    case CB_LIMITTEXT:
        s->field.limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
        return TRUE;
    case CB_GETEDITSEL:
        return droplist ? CB_ERR : s->field.selection(wParam, lParam);
    case CB_SETEDITSEL:
        if (droplist)
            return CB_ERR;
        // Both ends are 16-bit halves of lParam; the cast to SHORT brings 0xFFFF back to -1.
        s->field.select(w->text, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return TRUE;
    case CB_SETITEMHEIGHT:
        if (index == -1)
            s->editHeight = LOWORD(lParam);
        else
            s->itemHeight = LOWORD(lParam);
        return 0;
    case CB_GETITEMHEIGHT:
        return index == -1 ? s->editHeight : s->itemHeight;
    case CB_SETEXTENDEDUI:
        s->extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return s->extendedUI;
    case CB_SETDROPPEDWIDTH:
        s->droppedWidth = index;
        return index;
    case CB_GETDROPPEDWIDTH:
        return std::max<LRESULT>(s->droppedWidth, w->rect.right - w->rect.left);
    case CB_GETTOPINDEX:
        return s->top;
    case CB_SETTOPINDEX:
        if (!s->list.valid(index))
            return CB_ERR;
        s->top = index;
        return 0;
    case CB_INITSTORAGE:
        s->list.items.reserve(s->list.items.size() + wParam);
        return static_cast<LRESULT>(s->list.items.capacity());
    default:
        return CB_ERR;
    }
}

} // namespace

bool combo_pressOutside(POINT screen)
{
    DroppedList d = dropped();
    if (!d.combo)
        return false;
    RECT list{};
    RECT field{};
    GetWindowRect(d.list, &list);
    GetWindowRect(d.combo, &field);
    // Presses on the list or on the combo box are left to their own procedures, which choose a row
    // or close the list. Closing here as well would let a press on the arrow drop the list again
    // straight away.
    if (PtInRect(&list, screen) || PtInRect(&field, screen))
        return false;
    ComboState* s = stateOf(d.combo);
    if (s)
        close(d.combo, s, false);
    return true;
}

// The dropped list: its selected row follows the mouse, and the release of
// a press on a row chooses it. The combo box keeps the focus meanwhile.
LRESULT ComboListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: {
        LRESULT at = SendMessage(hwnd, LB_ITEMFROMPOINT, 0, lParam);
        // A nonzero high word means the point is outside the list's client area; the low word
        // would then name the nearest row, which must not be chosen.
        if (HIWORD(at))
            return 0;
        SendMessage(hwnd, LB_SETCURSEL, LOWORD(at), 0);
        DroppedList d = dropped();
        if (message == WM_LBUTTONUP && d.list == hwnd)
            if (ComboState* s = stateOf(d.combo))
                chooseRow(d.combo, s, LOWORD(at));
        return 0;
    }
    default:
        return ListBoxWndProc(hwnd, message, wParam, lParam);
    }
}

HWND combo_droppedList(HWND combo)
{
    return combo && dropped().combo == combo && IsWindow(dropped().list) ? dropped().list : nullptr;
}

void combo_userChoose(HWND combo, int index)
{
    ComboState* s = stateOf(combo);
    if (!s)
        return;
    open(combo, s);
    if (!(s = stateOf(combo)))
        return;
    userSelect(combo, s, index);
    // A simple combo box never opens, so close would return without a word; CBN_SELENDOK is sent
    // directly instead, and there is no CBN_DROPDOWN or CBN_CLOSEUP.
    if ((s = stateOf(combo)) && kind(wnd_get(combo)) == CBS_SIMPLE)
        ctl_notify(combo, CBN_SELENDOK);
    else if (s)
        close(combo, s, true);
}

LRESULT ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    auto* s = ctl_state<ComboState>(hwnd, message, wParam, lParam, result);
    if (!s)
        return result;
    Window* w = wnd_get(hwnd);
    if (message == WM_NCCREATE) {
        // Must be noted here: WM_CREATE, which comes later, shrinks the window to the field, and
        // the height asked for at creation would be lost. dropPlace limits the list by it.
        s->droppedHeight = w->rect.bottom - w->rect.top;
        s->field.letterCase = (w->style & CBS_UPPERCASE)   ? TextField::Upper
                              : (w->style & CBS_LOWERCASE) ? TextField::Lower
                                                           : TextField::AsTyped;
    }
    if (s->list.handle(ownerOf(hwnd, s), kComboBoxItemMessages, message, wParam, lParam, result))
        return result;
    if (message >= CB_GETEDITSEL && message <= CB_INITSTORAGE)
        return comboMessage(hwnd, w, s, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        // Measured before the window is resized, because the parent's answer sets the `editHeight`
        // used below.
        if (w->style & CBS_OWNERDRAWFIXED) {
            measure(hwnd, s, static_cast<UINT>(-1));
            measure(hwnd, s, 0);
        }
        if (kind(w) != CBS_SIMPLE)
            MoveWindow(hwnd, w->rect.left, w->rect.top, w->rect.right - w->rect.left, static_cast<int>(s->editHeight),
                       FALSE);
        return 0;
    case WM_DESTROY:
        caret_hide(hwnd);
        // Uses hideList rather than close, so a combo box being destroyed sends no closing
        // notifications.
        hideList(hwnd);
        s->list.clear(ownerOf(hwnd, s));
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | (kind(w) == CBS_DROPDOWNLIST ? 0 : DLGC_HASSETSEL);
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // While the list is open, Enter and Escape belong to it. Without this the dialog would
        // take them for its default button and Cancel. lParam may be null when no particular key
        // is asked about.
        if (s->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT:
        // A drop-down list can only show one of its rows, so a text that matches none is refused
        // and the selection stays. The repaint for the other kinds was already requested by
        // ctl_state.
        if (kind(w) == CBS_DROPDOWNLIST) {
            int found = s->list.find(-1, lParam, true, hasStrings(w->style));
            if (found < 0)
                return CB_ERR;
            select(hwnd, s, found);
            return TRUE;
        }
        w->text = s->field.converted(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        s->field.selStart = s->field.selEnd = 0;
        return TRUE;
    case EM_SETSEL:
        // Dialogs send this to controls that report DLGC_HASSETSEL. The two ends are packed into
        // one lParam, so the usual 0 and -1 arrive in CB_SETEDITSEL as 0 and 0xFFFF, read back as
        // -1.
        return comboMessage(hwnd, w, s, CB_SETEDITSEL, 0, MAKELPARAM(wParam, lParam));
    case WM_CHAR:
        typed(hwnd, w, s, static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
        // F1 goes on to DefWindowProc, as do the Alt keys other than Up and Down below, so help
        // and the window's own shortcuts keep working.
        if (wParam == VK_F1)
            break;
        keyDown(hwnd, w, s, wParam, false);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam != VK_DOWN && wParam != VK_UP)
            break;
        keyDown(hwnd, w, s, wParam, true);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The arrow drops the list, and so does the field of a drop-down
        // list; a press while it stands dropped closes it.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT arrow = arrowRect(hwnd, s);
        bool drops = kind(w) == CBS_DROPDOWNLIST || PtInRect(&arrow, at);
        SetFocus(hwnd);
        // Moving the focus sends notifications to the parent, so the state is fetched again before
        // use.
        if (!(s = stateOf(hwnd)))
            return 0;
        if (s->dropped)
            close(hwnd, s, false);
        else if (drops)
            open(hwnd, s);
        else if (message == WM_LBUTTONDBLCLK)
            s->field.selectWord(w->text, s->field.caret());
        else
            placeCaret(hwnd, w, s, at, (wParam & MK_SHIFT) != 0);
        return 0;
    }
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
        caret_hide(hwnd);
        // Leaving the combo box gives up an open list: the row highlighted there is not taken.
        close(hwnd, s, false);
        if (stateOf(hwnd))
            ctl_notify(hwnd, CBN_KILLFOCUS);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        paint(hwnd, w, s);
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace plat

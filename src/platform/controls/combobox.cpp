// Combo boxes: simple, drop-down and drop-down list.
#include <algorithm>

#include "ctl.h"
#include "items.h"
#include "plat/msgbox.h"
#include "screen.h"
#include "textfield.h"

namespace plat {

namespace {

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

ComboState* stateOf(HWND hwnd)
{
    return wnd_state<ComboState>(hwnd);
}

DWORD kind(const Window* w)
{
    return w->style & 3;
}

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

void open(HWND hwnd, ComboState* s)
{
    if (s->dropped || kind(wnd_get(hwnd)) == CBS_SIMPLE)
        return;
    ctl_notify(hwnd, CBN_DROPDOWN);
    if ((s = stateOf(hwnd)))
        s->dropped = true;
}

// Closing the list: chosen (SELENDOK) or given up (SELENDCANCEL).
void close(HWND hwnd, ComboState* s, bool chosen)
{
    if (!s->dropped)
        return;
    s->dropped = false;
    ctl_notify(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (stateOf(hwnd))
        ctl_notify(hwnd, CBN_CLOSEUP);
}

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
    if (!s->list.valid(index) || index == s->curSel)
        return;
    select(hwnd, s, index);
    ctl_notify(hwnd, CBN_SELCHANGE);
}

void typed(HWND hwnd, Window* w, ComboState* s, char ch)
{
    if (kind(w) == CBS_DROPDOWNLIST) {
        char prefix[2] = {ch, 0};
        userSelect(hwnd, s, s->list.find(s->curSel, reinterpret_cast<LPARAM>(prefix), false, hasStrings(w->style)));
        return;
    }
    if (ch == '\b')
        edited(hwnd, s->field.erase(w->text, false));
    else if (static_cast<unsigned char>(ch) >= 0x20)
        edited(hwnd, s->field.insert(w->text, std::string(1, ch)));
}

void keyDown(HWND hwnd, Window* w, ComboState* s, WPARAM vk)
{
    switch (vk) {
    case VK_F4:
        if (s->dropped)
            close(hwnd, s, true);
        else
            open(hwnd, s);
        break;
    case VK_UP:
    case VK_DOWN: {
        int next = s->curSel < 0 ? 0 : s->curSel + (vk == VK_DOWN ? 1 : -1);
        userSelect(hwnd, s, std::clamp(next, 0, std::max(s->list.count() - 1, 0)));
        break;
    }
    case VK_RETURN:
    case VK_ESCAPE:
        close(hwnd, s, vk == VK_RETURN);
        break;
    case VK_DELETE:
        if (kind(w) != CBS_DROPDOWNLIST)
            edited(hwnd, s->field.erase(w->text, true));
        break;
    default:
        break;
    }
}

void paint(HWND hwnd, Window* w, ComboState* s)
{
    ControlPaint p(hwnd, WM_CTLCOLOREDIT);
    RECT edit = p.client();
    edit.bottom = std::min<LONG>(edit.bottom, static_cast<LONG>(s->editHeight));
    bool ownerDraw = w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    if (ownerDraw) {
        ULONG_PTR data = s->list.valid(s->curSel) ? s->list.items[static_cast<size_t>(s->curSel)].data : 0;
        UINT state = ODS_COMBOBOXEDIT | (s->focused ? ODS_SELECTED | ODS_FOCUS : 0);
        ctl_drawItem(hwnd, p.dc(), ODT_COMBOBOX, static_cast<UINT>(s->curSel), state, edit, data);
    } else {
        DrawText(p.dc(), w->text.c_str(), -1, &edit, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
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

void combo_userChoose(HWND combo, int index)
{
    ComboState* s = stateOf(combo);
    if (!s)
        return;
    open(combo, s);
    if (!(s = stateOf(combo)))
        return;
    userSelect(combo, s, index);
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
        if (w->style & CBS_OWNERDRAWFIXED) {
            measure(hwnd, s, static_cast<UINT>(-1));
            measure(hwnd, s, 0);
        }
        if (kind(w) != CBS_SIMPLE)
            MoveWindow(hwnd, w->rect.left, w->rect.top, w->rect.right - w->rect.left, static_cast<int>(s->editHeight),
                       FALSE);
        return 0;
    case WM_DESTROY:
        s->list.clear(ownerOf(hwnd, s));
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | (kind(w) == CBS_DROPDOWNLIST ? 0 : DLGC_HASSETSEL);
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        if (s->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT:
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
        return comboMessage(hwnd, w, s, CB_SETEDITSEL, 0, MAKELPARAM(wParam, lParam));
    case WM_CHAR:
        typed(hwnd, w, s, static_cast<char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F1)
            break;
        keyDown(hwnd, w, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (!(s = stateOf(hwnd)))
            return 0;
        if (s->dropped)
            close(hwnd, s, false);
        else
            open(hwnd, s);
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        ctl_notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s->focused = false;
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

// The dialog keys: Tab and arrows move the focus, Enter and Escape press
// the default and the Cancel button, a control's mnemonic reaches it.
#include <algorithm>
#include <cctype>

#include "dlgstate.h"
#include "input.h"
#include "ncdraw.h"
#include "plat/controls.h"
#include "plat/msgbox.h"

using namespace plat;

namespace {

bool usable(HWND h)
{
    Window* w = wnd_get(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

bool isPushButton(HWND h)
{
    return SendMessage(h, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

void command(HWND dlg, int id)
{
    HWND ctl = GetDlgItem(dlg, id);
    if (ctl && !IsWindowEnabled(ctl)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl));
}

// Enter: a focused push button, else the default button, else IDOK.
void pressDefault(HWND dlg)
{
    HWND focus = GetFocus();
    if (focus && IsChild(dlg, focus) && isPushButton(focus)) {
        command(dlg, GetDlgCtrlID(focus));
        return;
    }
    LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
    command(dlg, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
}

// The next control of `list` after `from` (cyclic) that passes `ok`.
template <typename F> HWND cycle(const std::vector<HWND>& list, HWND from, bool previous, F ok)
{
    if (list.empty())
        return nullptr;
    auto n = static_cast<std::ptrdiff_t>(list.size());
    auto pos = std::find(list.begin(), list.end(), from) - list.begin();
    if (pos == n)
        pos = previous ? 0 : n - 1;
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        std::ptrdiff_t i = ((pos + (previous ? -step : step)) % n + n) % n;
        if (ok(list[static_cast<size_t>(i)]))
            return list[static_cast<size_t>(i)];
    }
    return nullptr;
}

bool handleKey(HWND dlg, const MSG& msg)
{
    LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return false;
    bool shift = input_keys() & FSHIFT;
    HWND focus = GetFocus();
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        if (HWND next = GetNextDlgTabItem(dlg, focus, shift))
            dlg_focusControl(next);
        return true;
    case VK_RETURN:
        pressDefault(dlg);
        return true;
    case VK_ESCAPE:
        command(dlg, IDCANCEL);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return false;
        HWND next = GetNextDlgGroupItem(dlg, focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
        if (next && next != focus) {
            dlg_focusControl(next);
            if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
                SendMessage(next, BM_CLICK, 0, 0);
        }
        return true;
    }
    default:
        return false;
    }
}

bool swallowChar(const MSG& msg)
{
    WPARAM ch = msg.wParam;
    if (ch != '\t' && ch != '\r' && ch != 0x1B)
        return false;
    LRESULT code = SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (ch == '\t')
        return !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS));
    return !(code & DLGC_WANTALLKEYS);
}

bool mnemonicIs(HWND h, WPARAM ch)
{
    Window* w = wnd_get(h);
    char m = 0;
    size_t at = 0;
    if (!w || (w->cls == cls_find(WC_STATIC) && (w->style & SS_NOPREFIX)) || !nc_mnemonic(w->text, m, at))
        return false;
    return std::tolower(static_cast<unsigned char>(m)) == std::tolower(static_cast<int>(ch & 0xFF));
}

// A mnemonic (Alt with it, or alone where the focus takes no characters):
// a push button is pressed, a check box or radio button clicked, and a
// label or group box hands the focus to the control after it.
bool handleMnemonic(HWND dlg, const MSG& msg)
{
    if (msg.message == WM_CHAR && (SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                                   (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
        return false;
    Window* w = wnd_get(dlg);
    std::vector<HWND> kids = w ? w->children : std::vector<HWND>{};
    auto it = std::find_if(kids.begin(), kids.end(), [&](HWND h) { return usable(h) && mnemonicIs(h, msg.wParam); });
    if (it == kids.end())
        return false;
    LRESULT code = SendMessage(*it, WM_GETDLGCODE, 0, 0);
    bool label = (code & DLGC_STATIC) ||
                 (wnd_get(*it)->cls == cls_find(WC_BUTTON) && (wnd_get(*it)->style & BS_TYPEMASK) == BS_GROUPBOX);
    if (label) {
        if (HWND next = GetNextDlgTabItem(dlg, *it, FALSE); next && next != *it)
            dlg_focusControl(next);
    } else if (isPushButton(*it)) {
        command(dlg, GetDlgCtrlID(*it));
    } else {
        dlg_focusControl(*it);
        SendMessage(*it, BM_CLICK, 0, 0);
    }
    return true;
}

} // namespace

namespace plat {

std::vector<HWND> wnd_group(HWND control)
{
    Window* w = wnd_get(control);
    Window* parent = w ? wnd_get(w->parent) : nullptr;
    if (!parent)
        return {};
    const std::vector<HWND>& kids = parent->children;
    auto it = std::find(kids.begin(), kids.end(), control);
    if (it == kids.end())
        return {};
    auto start = it;
    while (start != kids.begin() && !(wnd_get(*start)->style & WS_GROUP))
        --start;
    auto end = it + 1;
    while (end != kids.end() && !(wnd_get(*end)->style & WS_GROUP))
        ++end;
    return std::vector<HWND>(start, end);
}

} // namespace plat

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!msg || !IsWindow(dialog) || !wnd_isSelfOrDescendant(dialog, msg->hwnd))
        return FALSE;
    if (msg->message == WM_KEYDOWN && handleKey(dialog, *msg))
        return TRUE;
    if (msg->message == WM_CHAR && swallowChar(*msg))
        return TRUE;
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && handleMnemonic(dialog, *msg))
        return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    Window* w = wnd_require(dialog);
    if (!w)
        return nullptr;
    HWND next =
        cycle(w->children, control, previous, [](HWND h) { return usable(h) && (wnd_get(h)->style & WS_TABSTOP); });
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    Window* w = wnd_require(dialog);
    if (!w)
        return nullptr;
    std::vector<HWND> group = wnd_group(control);
    HWND next = cycle(group, control, previous, usable);
    return next ? next : control;
}

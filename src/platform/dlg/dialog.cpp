// Dialogs from templates: creation, the modal loop and the default dialog
// procedure.
#include <algorithm>
#include <cstdio>

#include "dlgstate.h"
#include "plat/controls.h"
#include "plat/gdi.h"
#include "plat/msgbox.h"
#include "plat/res.h"
#include "resources.h"
#include "screen.h"
#include "transcript.h"
#include "user.h"

namespace plat {

namespace {

// Builds dialogs from templates, runs modal ones and handles what a dialog procedure leaves
// undone. createDialog makes the window, its DialogState and its controls, then sends
// WM_INITDIALOG; DialogBoxParam follows with runModal, which pumps messages until EndDialog has
// marked the state as ended. Messages reach the dialog procedure through DefDlgProc first and
// defaultDialogMessage after it. Any message may destroy the dialog, so the state is looked up
// again after sending one rather than kept.
bool isDefPushButton(HWND h)
{
    Window* w = wnd_get(h);
    return w && w->cls == cls_find(WC_BUTTON) && (w->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// A top-level dialog's place kept inside the work area, its top-left corner
// first where it is larger.
void keepInside(RECT& r, DWORD style)
{
    // A child dialog lies within its parent, so the work area does not limit it.
    if (style & WS_CHILD)
        return;
    RECT area = workArea();
    // The inner min pulls the right edge in, the outer max then puts the left edge first. In an
    // area from 0 to 1000, a dialog 300 wide at 900 moves by -200 to 700; one 1200 wide at 50 gets
    // min -200, then max 0, and moves by -50.
    int dx = std::max<int>(area.left, std::min<int>(r.left, area.right - (r.right - r.left))) - r.left;
    int dy = std::max<int>(area.top, std::min<int>(r.top, area.bottom - (r.bottom - r.top))) - r.top;
    OffsetRect(&r, dx, dy);
}

// The dialog is shown where its user can reach it, also after its
// WM_INITDIALOG moved or grew it.
void showInside(HWND dlg)
{
    RECT r{};
    GetWindowRect(dlg, &r);
    RECT inside = r;
    keepInside(inside, static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)));
    if (inside.left != r.left || inside.top != r.top)
        SetWindowPos(dlg, nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dlg, SW_SHOWNORMAL);
}

RECT placement(const DialogTemplate& t, DWORD exStyle, HWND owner)
{
    RECT r{0, 0, dlg_toPixelsX(t.cx), dlg_toPixelsY(t.cy)};
    // The template gives the client size, so the frame and caption are added before the dialog is
    // placed.
    AdjustWindowRectEx(&r, t.style, FALSE, exStyle);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    RECT area = workArea();
    int x, y;
    if (t.style & DS_CENTER) {
        x = (area.right - width) / 2;
        y = (area.bottom - height) / 2;
    } else {
        POINT origin{0, 0};
        if (owner && !(t.style & DS_ABSALIGN))
            ClientToScreen(owner, &origin);
        x = origin.x + dlg_toPixelsX(t.x);
        y = origin.y + dlg_toPixelsY(t.y);
    }
    RECT placed{x, y, x + width, y + height};
    keepInside(placed, t.style);
    return placed;
}

// A modeless dialog is shown after WM_INITDIALOG as its template says; a
// modal one when its loop first runs out of work.
HWND createDialog(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM initParam, bool modal)
{
    const DialogTemplate* t = res_findDialog(instance, name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (parent && !wnd_require(parent))
        return nullptr;
    // A top-level dialog is owned by the parent's top-level window, even if a control was passed
    // as parent; a child dialog keeps the parent itself.
    HWND owner = (t->style & WS_CHILD) ? parent : wnd_root(parent);
    DWORD exStyle = t->exStyle | ((t->style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) |
                    ((t->style & DS_CONTEXTHELP) ? WS_EX_CONTEXTHELP : 0);
    RECT r = placement(*t, exStyle, owner);
    // Created without WS_VISIBLE so that nobody sees it before its controls exist and
    // WM_INITDIALOG has run; showInside shows it later.
    HWND dlg = CreateWindowEx(exStyle, "#32770", t->caption.c_str(), t->style & ~static_cast<DWORD>(WS_VISIBLE), r.left,
                              r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, instance, nullptr);
    if (!dlg)
        return nullptr;
    // Destroys the half-built dialog on each early return below; release() at the end hands the
    // window to the caller.
    WindowGuard guard(dlg);
    Window* w = wnd_get(dlg);
    auto state = std::make_unique<DialogState>();
    state->templateName = t->name;
    state->templateId = t->id;
    if (t->style & DS_SETFONT)
        state->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // Copied out because `state` is moved into the window on the next line.
    HFONT font = state->font;
    w->state = std::move(state);
    // Set only after the window exists, so the procedure does not get the messages sent during its
    // creation.
    SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font)
        SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const DialogItemTemplate& item : t->items) {
        HWND ctl = CreateWindowEx(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
            dlg_toPixelsX(item.x), dlg_toPixelsY(item.y), dlg_toPixelsX(item.cx), dlg_toPixelsY(item.cy), dlg,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<UINT>(item.id))), instance, nullptr);
        // With DS_NOFAILCREATE a control that cannot be made is skipped; otherwise the whole
        // dialog fails.
        if (!ctl && !(t->style & DS_NOFAILCREATE)) {
            std::fprintf(stderr, "kwbplat: dialog %s: control %d of class \"%s\" cannot be created\n",
                         res_describe(name).c_str(), item.id, item.className.c_str());
            return nullptr;
        }
        if (ctl && font)
            SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first default push button in template order wins; later ones do not replace its id.
        if (ctl && !dlg_state(dlg)->defId && isDefPushButton(ctl))
            dlg_state(dlg)->defId = item.id;
    }

    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // The procedure returns zero when it has set the focus itself; a nonzero result asks for the
    // focus to be set below.
    LRESULT setFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    // Looked up after WM_INITDIALOG, whose handler may have destroyed the dialog; the guard's
    // window is then gone and creation fails.
    DialogState* s = dlg_state(dlg);
    if (!s)
        return nullptr;
    // Chosen again: WM_INITDIALOG may have hidden or disabled the first one.
    if (HWND focus = GetNextDlgTabItem(dlg, nullptr, FALSE); setFocus && !s->ended && focus)
        dlg_focusControl(focus);
    // Remembered so that WM_ACTIVATE can give the focus back to this control.
    if (HWND f = GetFocus(); f && IsChild(dlg, f))
        s->focusSave = f;
    if (!modal && (t->style & WS_VISIBLE) && !s->ended)
        showInside(dlg);
    return guard.release();
}

// The dialog must still exist with its state: neither pointer is checked here, so callers make
// sure first.
PlatWait waitOf(HWND dlg)
{
    Window* w = wnd_get(dlg);
    DialogState* s = dlg_state(dlg);
    return PlatWait{PlatWaitKind::Dialog, dlg, "", w->text, w->style, s->templateName, s->templateId, nullptr};
}

// The dialog has nothing left to do but wait for the user.
void waitForUser(HWND dlg)
{
    PlatWait wait = waitOf(dlg);
    INT_PTR ignored = 0;
    if (user_wait(wait, ignored))
        return;
    if (!plat_hasUser())
        std::fprintf(stderr, "kwbplat: %s has no display to run on; it ends with IDCANCEL\n",
                     plat_describeWait(wait).c_str());
    // Ending the dialog lets runModal return on its next pass instead of waiting again for a user
    // who cannot answer.
    if (dlg_state(dlg))
        EndDialog(dlg, IDCANCEL);
}

void runModal(HWND dlg)
{
    bool shown = false;
    for (;;) {
        // Fetched on every pass, since the message just dispatched may have ended or destroyed the
        // dialog.
        DialogState* s = dlg_state(dlg);
        if (!s || s->ended)
            return;
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Shown also when it hid itself; one that ended by a message it
            // posted to itself is never seen.
            if (!shown) {
                shown = true;
                // Showing may put new messages in the queue, so the loop drains it once more
                // before it waits for the user.
                showInside(dlg);
                continue;
            }
            waitForUser(dlg);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Posted again with the same exit code, because the message loop outside this dialog
            // has to see the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            EndDialog(dlg, IDCANCEL);
            return;
        }
        // Keyboard navigation gets the message first; only what it does not use is translated and
        // dispatched.
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

LRESULT defaultDialogMessage(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // There is no state while CreateWindowEx is still running, so those messages get the plain
    // window handling.
    DialogState* s = dlg_state(dlg);
    if (!s)
        return DefWindowProc(dlg, message, wParam, lParam);
    switch (message) {
    case WM_INITDIALOG:
        return 0;
    case DM_GETDEFID:
        // The id is in the low word and DC_HASDEFID in the high one; 0 means there is no default
        // button.
        return s->defId ? MAKELRESULT(s->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
        int old = s->defId;
        s->defId = static_cast<int>(wParam);
        if (HWND b = GetDlgItem(dlg, old); b && isDefPushButton(b))
            SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        // Only a push button that is not the default answers with this flag, so the id of an edit
        // is stored but its style is left alone.
        if (HWND b = GetDlgItem(dlg, s->defId); b && (SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(dlg, IDCANCEL);
        // A disabled Cancel button means the dialog may not be closed now, so the close box only
        // beeps.
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Closing is turned into a Cancel command, so the dialog procedure decides what happens;
        // without a Cancel button lParam is 0.
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_ACTIVATE:
        // Going inactive saves the focused control and becoming active restores it, or takes the
        // first tab stop if that control is gone. A focus already inside the dialog is left alone.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND f = GetFocus(); f && IsChild(dlg, f))
                s->focusSave = f;
        } else if (HWND f = GetFocus(); !f || !IsChild(dlg, f)) {
            HWND target = IsWindow(s->focusSave) ? s->focusSave : GetNextDlgTabItem(dlg, nullptr, FALSE);
            if (target)
                SetFocus(target);
        }
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_NEXTDLGCTL: {
        HWND f = GetFocus();
        // With a nonzero low word in lParam, wParam is the control itself; otherwise it gives the
        // direction, nonzero for the previous tab stop.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dlg, f, wParam != 0);
        if (target)
            dlg_focusControl(target);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The dialog procedure may choose the background (WM_CTLCOLORDLG).
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(dlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dlg)));
        return wnd_eraseWith(dlg, reinterpret_cast<HDC>(wParam), brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
        return DefWindowProc(dlg, message, wParam, lParam);
    }
}

} // namespace

void dlg_focusControl(HWND control)
{
    SetFocus(control);
    // Selects the whole text of an edit, so that typing replaces it.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

} // namespace plat

using namespace plat;

bool plat_dialogWait(HWND window, PlatWait* wait)
{
    if (window == nullptr || dlg_state(window) == nullptr)
        return false;
    *wait = waitOf(window);
    return true;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM initParam)
{
    HWND dlg = createDialog(instance, name, parent, proc, initParam, true);
    if (!dlg)
        return -1;
    WindowGuard destroy(dlg);
    // Taken before the loop, as the dialog may no longer exist when its end is logged.
    std::string what = plat_describeWait(waitOf(dlg));
    plat_logUser(PlatLogKind::Dialog, what + " opened");
    PlatWait opened = waitOf(dlg);
    std::string label = opened.templateName.empty() ? "#" + std::to_string(opened.templateId) : opened.templateName;
    transcript_line("dialog " + label + " " + plat_quote(opened.caption) + " opened");
    {
        // The inner block ends the modal scope before the result is read and before `destroy`
        // removes the dialog.
        ModalScope modal(wnd_get(dlg)->owner);
        runModal(dlg);
    }
    DialogState* s = dlg_state(dlg);
    // A dialog destroyed during the loop has no result left and counts as cancelled.
    INT_PTR result = s ? s->result : IDCANCEL;
    plat_logUser(PlatLogKind::Dialog, what + " ended with " + std::to_string(result));
    transcript_line("dialog " + label + " ended " + std::to_string(result));
    return result;
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc)
{
    return DialogBoxParam(instance, name, parent, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc, LPARAM initParam)
{
    return createDialog(instance, name, parent, proc, initParam, false);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND parent, DLGPROC proc)
{
    return CreateDialogParam(instance, name, parent, proc, 0);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState* s = dlg_state(dialog);
    if (!s) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only marks and hides the dialog: runModal sees the mark on its next pass, and DialogBoxParam
    // destroys the window. A modeless dialog stays in existence until its owner destroys it.
    s->ended = true;
    s->result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = wnd_get(dialog);
    // Without the extra bytes of a dialog class there is no place for the procedure and its
    // result, so the slots below must not be touched.
    if (!w || w->extra.size() < static_cast<size_t>(DLGWINDOWEXTRA))
        return DefWindowProc(dialog, message, wParam, lParam);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
    // Cleared before each call so that a result set for an earlier message is not returned for
    // this one.
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc ? proc(dialog, message, wParam, lParam) : 0;
    // The procedure may have destroyed the dialog, and then neither its result slot nor the
    // default handling can be used.
    if (!wnd_get(dialog))
        return handled;
    if (handled) {
        // These answer with the procedure's result; all others with DWLP_MSGRESULT.
        bool direct = message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
                      message == WM_INITDIALOG || wnd_isCtlColor(message);
        // A procedure that returns TRUE for WM_COMMAND thus yields 0 unless it set DWLP_MSGRESULT,
        // while its answer to WM_INITDIALOG goes straight back to createDialog as the focus
        // choice.
        return direct ? handled : GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    }
    return defaultDialogMessage(dialog, message, wParam, lParam);
}

#include "di/genwin.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/text.h>

#include "di/distart.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/utilwin.h"

namespace {

constexpr UINT LISTBOX_KEYDOWN = WM_APP;
constexpr UINT LISTBOX_KEYUP = WM_APP + 1;
constexpr int32_t CLASS_NAME_SIZE = 64;

struct SavedProcs {
    WNDPROC promptCombo = nullptr;
    WNDPROC customListbox = nullptr;
};

SavedProcs& savedProcs()
{
    static SavedProcs procs;
    return procs;
}

// Keeps the first control's previous procedure; a later one must equal it.
WNDPROC subclass(HWND control, WNDPROC replacement, WNDPROC& saved)
{
    auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement)));
    if (saved == nullptr)
        saved = previous;
    LOCALASSERT(saved == previous);
    return previous;
}

bool hasClass(HWND window, const char* name)
{
    char className[CLASS_NAME_SIZE] = {};
    return GetClassName(window, className, sizeof className) > 0 && lstrcmpi(className, name) == 0;
}

// The font selected for a measure or a draw, restored afterwards.
class FontScope {
public:
    FontScope(HDC dc, HFONT font) : dc_(dc), previous_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
    ~FontScope()
    {
        if (previous_ != nullptr)
            SelectObject(dc_, previous_);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

BOOL collectChild(HWND child, LPARAM list)
{
    auto* children = reinterpret_cast<OCL*>(list);
    LOCALASSERT(*children != nullptr);
    *children = ocl_add(*children, reinterpret_cast<intptr_t>(child));
    return TRUE;
}

} // namespace

void gen_rcScreenToClient(HWND window, LPRECT rect)
{
    auto* corners = reinterpret_cast<LPPOINT>(rect);
    ScreenToClient(window, &corners[0]);
    ScreenToClient(window, &corners[1]);
}

void gen_rcClientToScreen(HWND window, LPRECT rect)
{
    auto* corners = reinterpret_cast<LPPOINT>(rect);
    ClientToScreen(window, &corners[0]);
    ClientToScreen(window, &corners[1]);
}

void gen_moveWindowNormal(HWND window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    RECT current{};
    GetWindowRect(window, &current);
    if (x == -1)
        x = current.left;
    if (y == -1)
        y = current.top;
    if (width == -1)
        width = current.right - current.left;
    if (height == -1)
        height = current.bottom - current.top;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (x + width > work.right)
        x = work.right - width;
    if (y + height > work.bottom)
        y = work.bottom - height;
    MoveWindow(window, std::max(x, 0), std::max(y, 0), width, height, FALSE);
}

HWND gen_createControlFromTemplate(HWND dialog, int32_t templateId, int32_t newId, int32_t x, int32_t y)
{
    HWND model = GetDlgItem(dialog, templateId);
    LOCALASSERT(model != nullptr);
    char className[CLASS_NAME_SIZE] = {};
    LOCALASSERT(GetClassName(model, className, sizeof className) > 0);
    RECT rect{};
    GetWindowRect(model, &rect);
    DWORD style = static_cast<DWORD>(GetWindowLong(model, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLong(model, GWL_EXSTYLE));
    const auto font = static_cast<WPARAM>(SendMessage(model, WM_GETFONT, 0, 0));
    int32_t width = rect.right - rect.left;
    int32_t height = rect.bottom - rect.top;
    if (lstrcmpi(className, "combobox") == 0) {
        style |= WS_VSCROLL;
        RECT dropped{};
        SendMessage(model, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        width = dropped.right - rect.left;
        height = dropped.bottom - rect.top;
    }
    POINT origin{rect.left, rect.top};
    ScreenToClient(dialog, &origin);
    HWND control =
        CreateWindowEx(exStyle, className, "", style, x != -1 ? x : origin.x, y != -1 ? y : origin.y, width, height,
                       dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(newId)), di_moduleHandle(), nullptr);
    LOCALASSERT(control != nullptr);
    SendMessage(control, WM_SETFONT, font, FALSE);
    return control;
}

void gen_addStaticText(HWND dialog, LPCSTR text)
{
    OCL children = ocl_new(8);
    LOCALASSERT(EnumChildWindows(dialog, collectChild, reinterpret_cast<LPARAM>(&children)));
    HFONT font = nullptr;
    for (int32_t i = 0; i < ocl_size(children) && font == nullptr; ++i) {
        auto child = reinterpret_cast<HWND>(ocl_at(children, i));
        if (hasClass(child, "static"))
            font = reinterpret_cast<HFONT>(SendMessage(child, WM_GETFONT, 0, 0));
    }
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));

    const int32_t checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
    const int32_t checkHeight = GetSystemMetrics(SM_CYMENUCHECK);
    RECT client{};
    GetClientRect(dialog, &client);
    RECT box{client.left + checkWidth, checkHeight, client.right - checkWidth, checkHeight};
    HDC dc = GetDC(dialog);
    {
        FontScope selected(dc, font);
        DrawText(dc, text, -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    }
    ReleaseDC(dialog, dc);
    box.left = client.left + checkWidth;
    box.right = client.right - checkWidth;

    HWND label = CreateWindowEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_CENTER, box.left, box.top,
                                box.right - box.left, box.bottom - box.top, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(-1)), di_moduleHandle(), nullptr);
    SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    const int32_t shift = box.bottom;
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + shift,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int32_t i = 0; i < ocl_size(children); ++i) {
        auto child = reinterpret_cast<HWND>(ocl_at(children, i));
        RECT r{};
        GetWindowRect(child, &r);
        gen_rcScreenToClient(dialog, &r);
        SetWindowPos(child, nullptr, r.left, r.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ocl_del(children);
}

int32_t gen_addScreenReaderHint(HWND dialog, LPCSTR text)
{
    if (!util_isScreenReaderActive())
        return 0;
    RECT before{};
    GetClientRect(dialog, &before);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top + 2 * GetSystemMetrics(SM_CYMENU),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after{};
    GetClientRect(dialog, &after);
    HWND hint = CreateWindowEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, before.bottom,
                               after.right - after.left, after.bottom - before.bottom, dialog, nullptr,
                               di_moduleHandle(), nullptr);
    SendMessage(hint, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SetWindowPos(hint, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 1;
}

int32_t gen_getTextWidth(HDC dc, const std::string& text, HFONT font)
{
    FontScope selected(dc, font);
    return util_getTextWidth(dc, text.c_str());
}

int32_t gen_getTextHeight(HDC dc, const std::string& text, HFONT font)
{
    FontScope selected(dc, font);
    return util_getTextHeight(dc, text.c_str());
}

void gen_drawText(HDC dc, int32_t x, int32_t y, const std::string& text, HFONT font)
{
    FontScope selected(dc, font);
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

WNDPROC gen_preparePromptableCombo(HWND dialog, int32_t id)
{
    return subclass(GetDlgItem(dialog, id), processPromptComboMsg, savedProcs().promptCombo);
}

LRESULT processPromptComboMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC previous = savedProcs().promptCombo;
    if (message != WM_LBUTTONDOWN)
        return CallWindowProc(previous, window, message, wParam, lParam);
    CallWindowProc(previous, window, message, wParam, lParam);
    return SendMessage(window, WM_LBUTTONUP, wParam, lParam);
}

WNDPROC gen_prepareCustomizedListbox(HWND list)
{
    return subclass(list, processListboxMsg, savedProcs().customListbox);
}

WNDPROC gen_prepareCustomizedListboxById(HWND dialog, int32_t id)
{
    return gen_prepareCustomizedListbox(GetDlgItem(dialog, id));
}

LRESULT processListboxMsg(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        HWND parent = GetParent(window);
        LOCALASSERT(parent != nullptr);
        if (SendMessage(parent, message == WM_KEYDOWN ? LISTBOX_KEYDOWN : LISTBOX_KEYUP, wParam, lParam) != 0)
            return 0;
    }
    return CallWindowProc(savedProcs().customListbox, window, message, wParam, lParam);
}

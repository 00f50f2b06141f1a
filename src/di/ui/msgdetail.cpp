#include "di/msgdetail.h"

#include <algorithm>
#include <cstring>

#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/richedit.h>

#include "di/distart.h"
#include "di/gen.h"
#include "msgres.h"
#include "msgutil.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr const char* kRichEditLibrary = "RICHED32.DLL";

// The one details dialog open at a time.
MessageDetailsWindow* g_window = nullptr;

int32_t heightOf(uint32_t extent)
{
    return static_cast<int32_t>(extent >> 16);
}

int32_t widthOf(uint32_t extent)
{
    return static_cast<int32_t>(extent & 0xFFFFu);
}

void layOut(HWND dialog, MessageDetailsWindow& window)
{
    const RECT ok = msgutil_childRect(dialog, IDOK);
    const int32_t mx = ok.left;
    const int32_t my = ok.top;
    const int32_t okWidth = ok.right - ok.left;
    const int32_t okHeight = ok.bottom - ok.top;

    HDC dc = GetDC(dialog);
    const int32_t n = window.count();
    std::vector<int32_t> heights(static_cast<size_t>(n));
    int32_t widest = 0;
    int32_t total = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t extent = window.measureText(window.at(i), dc);
        widest = std::max(widest, widthOf(extent));
        heights[static_cast<size_t>(i)] = heightOf(extent);
        total += heightOf(extent);
    }
    ReleaseDC(dialog, dc);

    RECT client{};
    GetClientRect(dialog, &client);
    const int32_t visible = std::max(0, std::min(total, client.bottom - 4 * my - okHeight));
    int32_t leftOut = 0;
    for (int32_t rest = total; leftOut < n && rest > visible; ++leftOut)
        rest -= heights[static_cast<size_t>(leftOut)];
    const bool scrolls = leftOut > 0;

    const int32_t cxBorder = GetSystemMetrics(SM_CXBORDER);
    const int32_t cyBorder = GetSystemMetrics(SM_CYBORDER);
    const int32_t contentWidth =
        std::max(widest, okWidth) + 2 * mx + 2 * cxBorder + (scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int32_t contentHeight = 3 * my + visible + okHeight + 2 * cyBorder;

    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY | ES_MULTILINE | (scrolls ? WS_VSCROLL : 0);
    HWND edit = CreateWindowEx(WS_EX_STATICEDGE, "RichEdit", "", style, mx, my, contentWidth - 2 * mx + 2 * cxBorder,
                               visible + 4 * cyBorder, dialog, reinterpret_cast<HMENU>(IDC_DETAILS_TEXT),
                               di_moduleHandle(), nullptr);
    LOCALASSERT(edit != nullptr);
    SendMessage(edit, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(window.font()), FALSE);
    for (int32_t i = 0; i < n; ++i)
        window.appendLine(edit, window.at(i));
    SendMessage(edit, EM_SETSEL, 0, 0);

    MoveWindow(GetDlgItem(dialog, IDOK), (contentWidth - okWidth) / 2, contentHeight - my - okHeight, okWidth, okHeight,
               FALSE);
    RECT frame{0, 0, contentWidth, contentHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_EXSTYLE)));
    RECT now{};
    GetWindowRect(dialog, &now);
    gen_moveWindowNormal(dialog, window.x() == -1 ? now.left : window.x(), window.y() == -1 ? now.top : window.y(),
                         frame.right - frame.left, frame.bottom - frame.top);
    SetFocus(edit);
}

INT_PTR CALLBACK detailsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        g_window = reinterpret_cast<MessageDetailsWindow*>(lParam);
        if (LoadLibrary(kRichEditLibrary) == nullptr) {
            MessageBeep(0);
            int pressed = 0;
            gen_messageBox(&pressed, dialog, "can't load rich-edit control DLL (RICHED32.DLL)", di_caption(),
                           MB_OK | MB_ICONWARNING);
            return TRUE;
        }
        layOut(dialog, *g_window);
        return FALSE;
    case WM_COMMAND:
        return msgutil_endOnOkCancel(dialog, wParam);
    case WM_DESTROY:
        g_window = nullptr;
        return FALSE;
    }
    return FALSE;
}

} // namespace

MessageDetailsWindow::MessageDetailsWindow(int32_t copy) : lines_(copy, 256) {}

MessageDetailsWindow::~MessageDetailsWindow() = default;

HFONT MessageDetailsWindow::setFont(HFONT font)
{
    HFONT previous = font_;
    font_ = font;
    return previous;
}

INT_PTR MessageDetailsWindow::show(HWND owner, int32_t x, int32_t y)
{
    return showDialog(owner, DI_DLG_MESSAGE_DETAILS, x, y);
}

INT_PTR MessageDetailsWindow::showDialog(HWND owner, LPCSTR templateName, int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
    HFONT created = font_ == nullptr ? msgutil_createTextFont() : nullptr;
    if (created != nullptr)
        font_ = created;
    lineAppended_ = 0;
    INT_PTR result;
    {
        ScopedCursor cursor;
        result = DialogBoxParam(di_moduleHandle(), templateName, owner, detailsProc, reinterpret_cast<LPARAM>(this));
    }
    if (created != nullptr) {
        font_ = nullptr;
        DeleteObject(created);
    }
    return result;
}

int32_t MessageDetailsWindow::count()
{
    return lines_.count();
}

LPCSTR MessageDetailsWindow::at(int32_t index)
{
    return lines_.at(index);
}

uint32_t MessageDetailsWindow::extentIn(HFONT font, LPCSTR line, HDC dc)
{
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32(dc, line, static_cast<int>(std::strlen(line)), &size);
    if (size.cy == 0) {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        size.cy = tm.tmHeight;
    }
    SelectObject(dc, old);
    return (static_cast<uint32_t>(size.cy) << 16) | (static_cast<uint32_t>(size.cx) & 0xFFFFu);
}

uint32_t MessageDetailsWindow::measureText(LPCSTR line, HDC dc)
{
    return extentIn(font_, line, dc);
}

void MessageDetailsWindow::insert(HWND edit, LPCSTR text)
{
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

void MessageDetailsWindow::appendLine(HWND edit, LPCSTR line)
{
    if (lineAppended_)
        insert(edit, "\n");
    insert(edit, line);
    lineAppended_ = 1;
}

void MessageDetailsWindow::add(LPCSTR line)
{
    lines_.add(line);
}

int32_t MessageDetailsWindow::addAll(OCL lines)
{
    const int32_t n = ocl_size(lines);
    for (int32_t i = 0; i < n; ++i)
        add(reinterpret_cast<LPCSTR>(ocl_at(lines, i)));
    return n;
}

INT_PTR ParameterDetailsWindow::show(HWND owner, int32_t x, int32_t y)
{
    setFont(static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)));
    return showDialog(owner, DI_DLG_PARAMETER_DETAILS, x, y);
}

INT_PTR ProcessorSupportLevelDetailsWindow::show(HWND owner, int32_t x, int32_t y)
{
    setFont(static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)));
    return showDialog(owner, DI_DLG_PROCSUPPORT_DETAILS, x, y);
}

INT_PTR KeywordDetailsWindow::show(HWND owner, int32_t x, int32_t y)
{
    setFont(static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)));
    return showDialog(owner, DI_DLG_KEYWORD_DETAILS, x, y);
}

bool HOMMessageDetailsWindow::isHeading(LPCSTR line)
{
    const size_t n = std::strlen(line);
    return n > 0 && line[0] != ' ' && line[n - 1] == ':';
}

INT_PTR HOMMessageDetailsWindow::show(HWND owner, int32_t x, int32_t y)
{
    headingFont_ = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return showDialog(owner, DI_DLG_MESSAGE_DETAILS, x, y);
}

uint32_t HOMMessageDetailsWindow::measureText(LPCSTR line, HDC dc)
{
    return isHeading(line) ? extentIn(headingFont_, line, dc) : MessageDetailsWindow::measureText(line, dc);
}

void HOMMessageDetailsWindow::appendLine(HWND edit, LPCSTR line)
{
    if (!isHeading(line)) {
        MessageDetailsWindow::appendLine(edit, line);
        return;
    }
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    SendMessage(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    MessageDetailsWindow::appendLine(edit, line);
    format.dwEffects = 0;
    SendMessage(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

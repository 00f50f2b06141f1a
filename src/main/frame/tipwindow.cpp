/*
 * Shows small popup texts after a delay and hides them again after another. A tip's constructor
 * makes its hidden window and enters the tip in a shared slot table, through which windowProc()
 * finds the tip for a message. show() only stores and measures the text and starts a timer; the
 * WM_TIMER branch then sizes, places and reveals the window. All tips share the window class and
 * the font, which are set up when the first tip is made.
 */
#include "main/tipwindow.h"

#include <algorithm>

#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/utilwin.h"

namespace {

constexpr char TIP_CLASS[] = "TipWindow";
constexpr UINT_PTR TIMER_SHOW = 1;
constexpr UINT_PTR TIMER_HIDE = 2;
// Added once to the text's width and once to its height, so the centred text gets half of it on
// each side, border included.
constexpr int TIP_MARGIN = 4;

struct TipShared {
    TipWindow* tips[TIP_WINDOW_SLOTS] = {};
    HFONT font = nullptr;
    bool registered = false;
};

TipShared& shared()
{
    static TipShared s;
    return s;
}

bool registerTipClass()
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TipWindow::windowProc;
    wc.hInstance = main_getModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = TIP_CLASS;
    if (!RegisterClass(&wc))
        return false;
    TipShared& s = shared();
    for (TipWindow*& tip : s.tips)
        tip = nullptr;
    s.registered = true;
    s.font =
        CreateFont(HIWORD(GetMenuCheckMarkDimensions()), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    LOCALASSERT(s.font);
    return true;
}

// Empty lines are dropped: "a\n\nb" gives "a" and "b", and an empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            lines.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

TipWindow::TipWindow(int showDelay, int hideAfter) : showDelay(showDelay), hideAfter(hideAfter)
{
    TipShared& s = shared();
    // A failed registration leaves this tip without a window; the next tip
    // tries again.
    if (!s.registered && !registerTipClass())
        return;
    // Messages sent while the window is being created find no slot for it yet, so windowProc()
    // passes them to DefWindowProc.
    hwnd = CreateWindowEx(0, TIP_CLASS, "", WS_POPUP | WS_BORDER, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, nullptr, nullptr, main_getModule(), nullptr);
    LOCALASSERT(hwnd);
    TipWindow** freeSlot = nullptr;
    for (TipWindow*& tip : s.tips)
        if (!tip) {
            freeSlot = &tip;
            break;
        }
    if (!freeSlot)
        DestroyWindow(hwnd);
    LOCALASSERT(freeSlot);
    *freeSlot = this;
}

TipWindow::~TipWindow()
{
    // The slot is cleared before the window goes, so that the messages of its destruction no
    // longer reach this half-destroyed tip.
    for (TipWindow*& tip : shared().tips)
        if (tip == this)
            tip = nullptr;
    if (hwnd)
        DestroyWindow(hwnd);
}

std::string TipWindow::line(int n) const
{
    LOCALASSERT(n >= 0 && n < lineCount());
    return lines_[static_cast<size_t>(n)];
}

void TipWindow::show(const std::string& newText, int atX, int atY)
{
    if (!hwnd)
        return;
    // Stops the timers of the previous text too; otherwise its hide timer could close the new tip
    // early.
    hide();
    x = atX;
    y = atY;
    text = newText;
    lines_ = splitLines(text);
    // Has to run before the timer fires, since the window is sized from the measured values.
    measure();
    SetTimer(hwnd, TIMER_SHOW, static_cast<UINT>(showDelay > 0 ? showDelay : 0), nullptr);
}

void TipWindow::hide()
{
    if (!hwnd)
        return;
    KillTimer(hwnd, TIMER_SHOW);
    KillTimer(hwnd, TIMER_HIDE);
    ShowWindow(hwnd, SW_HIDE);
}

void TipWindow::measure()
{
    const HDC dc = GetDC(hwnd);
    // The same font as in paint(), or the measured size would not fit the drawn text.
    const HGDIOBJ previous = SelectObject(dc, shared().font);
    maxWidth = 0;
    totalHeight = 0;
    for (const std::string& l : lines_) {
        // The extent packs the width in the low word and the height in the high word. Lines of 80
        // by 13 and 50 by 13 give maxWidth 80 and totalHeight 26.
        const DWORD extent = GetTextExtent(dc, l.c_str(), static_cast<int32_t>(l.size()));
        maxWidth = std::max(maxWidth, static_cast<int>(LOWORD(extent)));
        totalHeight += HIWORD(extent);
    }
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
}

void TipWindow::paint()
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH background = CreateSolidBrush(RGB(255, 255, 224));
    FillRect(dc, &client, background);
    DeleteObject(background);
    const HGDIOBJ previous = SelectObject(dc, shared().font);
    SetBkMode(dc, TRANSPARENT);
    // The widest line sets the left edge for every line, so the block is centred as a whole and
    // shorter lines stay left-aligned.
    const int left = (client.right - maxWidth) / 2;
    int top = (client.bottom - totalHeight) / 2;
    for (const std::string& l : lines_) {
        TextOut(dc, left, top, l.c_str(), static_cast<int>(l.size()));
        top += HIWORD(GetTextExtent(dc, l.c_str(), static_cast<int32_t>(l.size())));
    }
    SelectObject(dc, previous);
    EndPaint(hwnd, &ps);
}

LRESULT TipWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_TIMER:
        if (wParam == TIMER_SHOW) {
            const int width = maxWidth + TIP_MARGIN;
            const int height = totalHeight + TIP_MARGIN;
            // x is the middle of the tip and y its top: with x 200 and a text 80 wide the window
            // is 84 wide and starts at 158. SWP_NOACTIVATE leaves the focus where the user is
            // working.
            SetWindowPos(hwnd, HWND_TOPMOST, x - width / 2, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
            // A hideAfter of 0 or less leaves the tip up until hide() is called.
            if (hideAfter > 0)
                SetTimer(hwnd, TIMER_HIDE, static_cast<UINT>(hideAfter), nullptr);
            // Windows timers repeat, so each one is stopped once it has done its work.
            KillTimer(hwnd, TIMER_SHOW);
        } else {
            LOCALASSERT(wParam == TIMER_HIDE);
            ShowWindow(hwnd, SW_HIDE);
            KillTimer(hwnd, TIMER_HIDE);
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT TipWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (TipWindow* tip : shared().tips)
        if (tip && tip->hwnd == hwnd)
            return tip->handleMessage(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

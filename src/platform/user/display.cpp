// The display behind the window manager: chosen at start, shown what
// changed on the screen whenever the program waits, and the person's input
// it brings posted as the platform's input messages.
#include "display_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "busywatch.h"
#include "caret.h"
#include "input.h"
#include "msgq.h"
#include "ncdraw.h"
#include "plat/clock.h"
#include "plat/codepage.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/screen.h"
#include "screen.h"
#include "wnd.h"

namespace plat {

namespace {

struct DisplayState {
    std::unique_ptr<PlatDisplay> backend;
    uint64_t shown = 0; // the screen generation presented, 0 before the first
    std::string title;
    // The menu took a key: the characters it gave are not typed.
    bool dropText = false;
    // Waiting for input, or pumping it: what the input does that pumps
    // again does not read more meanwhile.
    bool reading = false;
    std::chrono::steady_clock::time_point pumped{};
    WORD cursor = 32512; // the cursor the program set
    // After the backend: it goes first.
    std::unique_ptr<BusyWatch> busy;
};

std::chrono::milliseconds busyDelay{500};

// A loop that pumps its messages while it works shows what changed and
// takes the input that came, this often at most.
constexpr std::chrono::milliseconds kPumpEvery{20};

DisplayState& displayState()
{
    static DisplayState d;
    return d;
}

// The caption of the program's first visible frame names the window the
// screen stands in.
std::string frameTitle()
{
    for (HWND t : wnd_topLevel()) {
        Window* w = wnd_get(t);
        if (w && !w->owner && (w->style & WS_VISIBLE) && (w->style & WS_CAPTION) == WS_CAPTION)
            return w->text;
    }
    return "";
}

// KWB_DISPLAY_PNG names a file that receives each screen the display is
// shown, as plat_writeScreenPng writes it: the picture a test compares with
// the display's own. Written beside and renamed, so a reader never meets
// half a picture.
void keepPicture()
{
    const char* path = std::getenv("KWB_DISPLAY_PNG");
    if (!path || !*path)
        return;
    std::string part = std::string(path) + ".part";
    if (plat_writeScreenPng(part.c_str()))
        std::rename(part.c_str(), path);
}

// The program took input, or starts (waiting) or ends a wait for it.
void stamp(DisplayState& d, bool waiting)
{
    if (d.busy && d.busy->stamp(waiting))
        d.backend->setCursor(d.cursor);
}

void present(DisplayState& d)
{
    plat_composeScreen();
    if (d.shown == 0 || screen_generation() != d.shown) {
        const Surface& s = screen_surface();
        d.backend->present(s.pixels.data(), s.width, s.height);
        d.shown = screen_generation();
        keepPicture();
    }
    std::string title = frameTitle();
    if (title != d.title) {
        d.title = title;
        d.backend->setTitle(title.c_str());
    }
}

// Shows what changed and waits for input until the next timer falls due,
// or the caret blinks.
void waitForInput(DisplayState& d)
{
    stamp(d, true);
    present(d);
    uint64_t due = 0;
    uint64_t ms = caret_nextFlip();
    if (timer_nextDue(due)) {
        uint64_t now = plat_clockNow();
        ms = std::min(ms, due > now ? due - now : 0);
    }
    d.reading = true;
    d.backend->waitInput(ms == UINT64_MAX ? kPlatWaitForever : ms);
    d.reading = false;
    d.pumped = std::chrono::steady_clock::now();
    stamp(d, false);
}

// A popup menu at the cursor, tracked until the person chose from it or
// closed it; the program's other messages go on meanwhile.
UINT trackPopup(DisplayState& d, const PlatWait& wait)
{
    menu_openPopup(wait.hwnd, wait.menu, input_cursorPos());
    while (screen_dropOwner()) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            waitForInput(d);
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            screen_forgetDropDown();
            break;
        }
        msg_route(msg);
    }
    return menu_popupChoice();
}

// Where keys and characters go: the focus, else the active window.
HWND keyTarget()
{
    HWND f = GetFocus();
    return f ? f : GetActiveWindow();
}

// A window scrolls by the wheel when it, or a parent of it, shows a scroll
// bar.
bool scrollsByWheel(HWND hwnd)
{
    for (Window* w = wnd_get(hwnd); w; w = wnd_get(w->parent))
        if (w->style & (WS_VSCROLL | WS_HSCROLL))
            return true;
    return false;
}

bool isModifierKey(UINT vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

} // namespace

bool display_wait(const PlatWait& wait, INT_PTR& answer)
{
    DisplayState& d = displayState();
    if (!d.backend)
        return false;
    switch (wait.kind) {
    case PlatWaitKind::MessageLoop:
    case PlatWaitKind::Dialog:
        waitForInput(d);
        return true;
    case PlatWaitKind::MessageBox:
        answer = msgbox_runDialog(wait);
        return answer != 0;
    case PlatWaitKind::PopupMenu:
        answer = trackPopup(d, wait);
        return true;
    case PlatWaitKind::FileDialog:
        answer = filedlg_runDialog(wait);
        return answer != 0;
    case PlatWaitKind::FolderDialog:
        answer = folderdlg_runDialog(wait);
        return answer != 0;
    default:
        return false;
    }
}

void display_setClipboard(const std::string& text)
{
    DisplayState& d = displayState();
    if (!d.backend)
        return;
    d.backend->setClipboardText(plat_codePageToUtf8(text, false).c_str());
}

bool display_clipboard(std::string& text)
{
    DisplayState& d = displayState();
    std::string utf8;
    if (!d.backend || !d.backend->clipboardText(utf8))
        return false;
    // As the desktop's text reaches a single-byte program: what the code
    // page lacks becomes a question mark.
    text = plat_utf8ToCodePage(utf8, '?');
    return true;
}

void display_pump()
{
    DisplayState& d = displayState();
    auto now = std::chrono::steady_clock::now();
    if (!d.backend || d.reading || now - d.pumped < kPumpEvery)
        return;
    d.pumped = now;
    d.reading = true;
    present(d);
    d.backend->pollInput();
    d.reading = false;
}

void display_alive()
{
    stamp(displayState(), false);
}

void display_setMinimized(bool minimized)
{
    if (DisplayState& d = displayState(); d.backend)
        d.backend->setMinimized(minimized);
}

void display_setCursor(WORD id)
{
    DisplayState& d = displayState();
    d.cursor = id ? id : 32512;
    if (d.backend)
        d.backend->setCursor(d.cursor);
}

} // namespace plat

using namespace plat;

void plat_setDisplay(std::unique_ptr<PlatDisplay> display)
{
    DisplayState& d = displayState();
    d.busy.reset();
    d = DisplayState{};
    d.backend = std::move(display);
    if (d.backend)
        d.busy = std::make_unique<BusyWatch>(*d.backend, busyDelay);
}

void plat_setBusyCursorDelay(std::chrono::milliseconds delay)
{
    busyDelay = delay;
}

bool plat_hasDisplay()
{
    return static_cast<bool>(displayState().backend);
}

void plat_startDisplay()
{
    const char* asked = std::getenv("KWB_DISPLAY");
    std::string kind = asked ? asked : "";
    if (kind.empty()) {
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!x || !*x) && (!wayland || !*wayland))
            return;
        kind = "sdl";
    }
    if (kind == "none")
        return;
    if (kind != "sdl") {
        std::fprintf(stderr, "kwbplat: KWB_DISPLAY=%s is no display (none or sdl); it runs without a display\n",
                     kind.c_str());
        return;
    }
    std::string why;
    std::unique_ptr<PlatDisplay> sdl = display_openSdl(why);
    if (!sdl) {
        std::fprintf(stderr, "kwbplat: %s; it runs without a display\n", why.c_str());
        return;
    }
    plat_setDisplay(std::move(sdl));
}

void plat_displayMouse(UINT message, POINT screen, UINT keys)
{
    input_setModifiers(((keys & MK_SHIFT) ? FSHIFT : 0) | ((keys & MK_CONTROL) ? FCONTROL : 0) |
                       (input_modifiers() & FALT));
    input_setCursorPos(screen);
    if (menu_trackMouse(message, screen))
        return;
    UINT hit = HTNOWHERE;
    if (message == WM_MOUSEMOVE)
        if (HWND under = mouse_cursorWindowAt(screen, hit))
            SendMessage(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, message));
    mouse_postAt(message, screen, keys);
}

void plat_displayWheel(int delta, POINT screen, UINT keys)
{
    input_setCursorPos(screen);
    if (screen_dropOwner())
        return;
    // The window under the pointer where it scrolls, else the focus.
    HWND under = mouse_windowAt(screen);
    HWND target = under && scrollsByWheel(under) ? under : keyTarget();
    if (target)
        queue_post(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                   MAKELPARAM(screen.x, screen.y), input_modifiers());
}

void plat_displayKey(UINT vk, bool down, UINT modifiers)
{
    input_setModifiers(modifiers);
    displayState().dropText = false;
    if (isModifierKey(vk))
        return;
    if (down && menu_trackKey(vk)) {
        displayState().dropText = true;
        return;
    }
    HWND target = keyTarget();
    if (!target)
        return;
    // Alt makes a system key, unless Ctrl is held with it.
    bool sys = (modifiers & FALT) && !(modifiers & FCONTROL);
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM flags = kDisplayKey | (down ? 1 : static_cast<LPARAM>(0xC0000001u));
    queue_post(target, message, vk, flags, input_modifiers());
}

void plat_displayText(const char* utf8)
{
    DisplayState& d = displayState();
    bool drop = d.dropText || screen_dropOwner() || (input_modifiers() & (FCONTROL | FALT));
    d.dropText = false;
    HWND target = keyTarget();
    if (drop || !target)
        return;
    bool lacking = false;
    for (char c : plat_utf8ToCodePage(utf8 ? utf8 : "", 0, &lacking))
        if (static_cast<unsigned char>(c) >= ' ')
            queue_post(target, WM_CHAR, static_cast<unsigned char>(c), kDisplayKey | 1, input_modifiers());
    if (lacking)
        MessageBeep(0);
}

void plat_displayFocus(bool gained)
{
    if (gained)
        return;
    // Leaving the window ends what the mouse and keys were in the middle of.
    if (screen_dropOwner())
        plat_userCloseMenu();
    ReleaseCapture();
    input_setModifiers(0);
}

void plat_displayClose()
{
    HWND active = GetActiveWindow();
    HWND target = active ? wnd_root(active) : nullptr;
    if (target && IsWindowEnabled(target))
        PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void plat_displayRestored()
{
    for (HWND top : wnd_topLevel())
        if (IsIconic(top) && !GetWindow(top, GW_OWNER))
            ShowWindow(top, SW_RESTORE);
}

void plat_displayResize(int width, int height)
{
    int fixedWidth = 0;
    int fixedHeight = 0;
    if (plat_fixedScreen(fixedWidth, fixedHeight))
        return;
    screen_setSize(width, height);
}

bool plat_fixedScreen(int& width, int& height)
{
    const char* asked = std::getenv("KWB_SCREEN");
    int w = 0;
    int h = 0;
    char rest = 0;
    if (!asked || std::sscanf(asked, "%dx%d%c", &w, &h, &rest) != 2 || w < 640 || h < 480 || w > 8192 || h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}

double plat_displayScale(double fromDisplay)
{
    const char* asked = std::getenv("KWB_SCALE");
    char* end = nullptr;
    double scale = asked ? std::strtod(asked, &end) : 0;
    if (!asked || end == asked || *end != '\0' || !(scale >= 1 && scale <= 4))
        scale = std::isfinite(fromDisplay) ? std::round(fromDisplay * 4) / 4 : 1;
    return std::clamp(scale, 1.0, 4.0);
}

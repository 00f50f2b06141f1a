// The display on a Linux desktop through SDL2: one window of the virtual
// screen's size showing the composed screen as a streaming texture, scaled
// when the window is resized, and SDL's events turned into the platform's
// input. A module of its own, built only where SDL2 is installed and loaded
// by the platform when a window opens (user/display_open.cpp), so that a
// process that never opens one loads neither SDL nor what SDL brings.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <thread>
#include <type_traits>
#include <unistd.h>

#include "busycursor_x11.h"
#include "plat/menu.h"
#include "user/display_backend.h"
#include "user/screen.h"
#include "user/session.h"

namespace plat {

namespace {

// SDL's key to the virtual key, 0 for one the platform has none for.
UINT virtualKey(SDL_Keycode sym)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<UINT>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<UINT>('0' + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<UINT>(VK_F1 + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
        return VK_MENU;
    default:
        return 0;
    }
}

// The right Alt key stands for AltGr on many layouts: its characters come
// as text, so only the left one is Alt.
UINT modifiersOf(Uint16 mod)
{
    return ((mod & KMOD_SHIFT) ? FSHIFT : 0) | ((mod & KMOD_CTRL) ? FCONTROL : 0) | ((mod & KMOD_LALT) ? FALT : 0);
}

SDL_SystemCursor systemCursor(WORD id)
{
    switch (id) {
    case 32513:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
        return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
        return SDL_SYSTEM_CURSOR_NO;
    case 32649:
        return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// SDL's event wait watches only the desktop's connection and goes on
// waiting through a signal, so a SIGTERM that came while the program sat
// idle was never seen. A thread of its own watches the session and wakes
// the wait with an event of nobody's; the loop's next turn ends the session.
class SessionWatch {
public:
    SessionWatch()
    {
        if (session_watchFd() < 0 || ::pipe2(stop_, O_CLOEXEC) != 0)
            return;
        thread_ = std::thread([this] { run(); });
    }
    ~SessionWatch()
    {
        if (!thread_.joinable())
            return;
        char c = 0;
        [[maybe_unused]] ssize_t n = ::write(stop_[1], &c, 1);
        thread_.join();
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    SessionWatch(const SessionWatch&) = delete;
    SessionWatch& operator=(const SessionWatch&) = delete;

private:
    void run()
    {
        pollfd fds[2] = {{session_watchFd(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            char buf[16];
            while (::read(fds[0].fd, buf, sizeof buf) > 0) {
            }
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    }

    int stop_[2] = {-1, -1};
    std::thread thread_;
};

class SdlDisplay final : public PlatDisplay {
public:
    SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, SIZE screen, double scale, bool fixed)
        : window_(window), renderer_(renderer), texture_(texture), screen_(screen), scale_(scale), fixed_(fixed),
          busy_(X11BusyCursor::forWindow(window))
    {
    }
    ~SdlDisplay() override
    {
        watch_.reset();
        for (auto& [id, cursor] : cursors_)
            SDL_FreeCursor(cursor);
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void present(const uint32_t* pixels, int width, int height) override
    {
        if ((width != screen_.cx || height != screen_.cy) && !resizeTexture(width, height))
            return;
        SDL_UpdateTexture(texture_, nullptr, pixels, width * static_cast<int>(sizeof(uint32_t)));
        show();
    }

    void waitInput(uint64_t ms) override
    {
        SDL_Event e;
        int got = ms == kPlatWaitForever ? SDL_WaitEvent(&e)
                                         : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint64_t>(ms, INT_MAX)));
        // One event a wait: what it posts is handled before the next one is
        // read, so a key goes to the focus and a click to the window that
        // the events before it left there.
        if (got)
            handle(e);
    }

    void pollInput() override
    {
        SDL_Event e;
        if (SDL_PollEvent(&e))
            handle(e);
    }

    void setCursor(WORD id) override
    {
        SDL_Cursor*& cursor = cursors_[id];
        if (!cursor)
            cursor = SDL_CreateSystemCursor(systemCursor(id));
        if (cursor)
            SDL_SetCursor(cursor);
    }

    void showBusy() override
    {
        if (busy_)
            busy_->show();
    }

    void setTitle(const char* title) override { SDL_SetWindowTitle(window_, title); }

    void setClipboardText(const char* utf8) override { SDL_SetClipboardText(utf8); }

    bool clipboardText(std::string& utf8) override
    {
        if (!SDL_HasClipboardText())
            return false;
        char* text = SDL_GetClipboardText();
        if (!text)
            return false;
        utf8 = text;
        SDL_free(text);
        return true;
    }

private:
    void setMinimized(bool minimized) override
    {
        if (minimized)
            SDL_MinimizeWindow(window_);
        else
            SDL_RestoreWindow(window_);
    }

    // The screen took another size: a texture of it, and the mouse in its
    // points.
    bool resizeTexture(int width, int height)
    {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture)
            return false;
        SDL_DestroyTexture(texture_);
        texture_ = texture;
        screen_ = SIZE{width, height};
        SDL_RenderSetLogicalSize(renderer_, width, height);
        return true;
    }

    void show()
    {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    UINT mouseKeys(Uint32 buttons) const
    {
        Uint16 mod = static_cast<Uint16>(SDL_GetModState());
        return ((buttons & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) | ((buttons & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
               ((mod & KMOD_SHIFT) ? MK_SHIFT : 0) | ((mod & KMOD_CTRL) ? MK_CONTROL : 0);
    }

    void button(const SDL_MouseButtonEvent& b)
    {
        bool down = b.type == SDL_MOUSEBUTTONDOWN;
        UINT message = b.button == SDL_BUTTON_LEFT    ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                       : b.button == SDL_BUTTON_RIGHT ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP)
                                                      : 0;
        if (!message)
            return;
        mouse_ = POINT{b.x, b.y};
        plat_displayMouse(message, mouse_, mouseKeys(SDL_GetMouseState(nullptr, nullptr)));
    }

    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_MOUSEMOTION:
            mouse_ = POINT{e.motion.x, e.motion.y};
            plat_displayMouse(WM_MOUSEMOVE, mouse_, mouseKeys(e.motion.state));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            button(e.button);
            break;
        case SDL_MOUSEWHEEL: {
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (notches)
                plat_displayWheel(notches * WHEEL_DELTA, mouse_, mouseKeys(SDL_GetMouseState(nullptr, nullptr)));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (UINT vk = virtualKey(e.key.keysym.sym))
                plat_displayKey(vk, e.type == SDL_KEYDOWN, modifiersOf(e.key.keysym.mod));
            break;
        case SDL_TEXTINPUT:
            plat_displayText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            window(e.window);
            break;
        default:
            break;
        }
    }

    void window(const SDL_WindowEvent& w)
    {
        switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            plat_displayFocus(w.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The screen follows the window, unless its size is fixed.
            if (!fixed_)
                plat_displayResize(static_cast<int>(std::lround(w.data1 / scale_)),
                                   static_cast<int>(std::lround(w.data2 / scale_)));
            show();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            show();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            plat_displayRestored();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            plat_displayClose();
            break;
        default:
            break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    std::map<WORD, SDL_Cursor*> cursors_;
    SIZE screen_;
    double scale_;
    bool fixed_;
    std::unique_ptr<X11BusyCursor> busy_;
    POINT mouse_{kScreenWidth / 2, kScreenHeight / 2};
    // Stopped before SDL is.
    std::unique_ptr<SessionWatch> watch_ = std::make_unique<SessionWatch>();
};

// A named desktop that refuses the connection is asked this often, this
// far apart.
constexpr int kDesktopAttempts = 10;
constexpr int kDesktopRetryMs = 500;

std::string sdlError(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

PlatDisplay* openSdl(std::string& why)
{
    // The platform ends the session on SIGTERM itself; the window's close
    // box is its own event, not a quit of the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Pixels stay pixels when the window is scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a desktop SDL falls back on windows nobody sees. A desktop
    // that is named but refuses the connection may only be busy: it is
    // asked again for a few seconds before the program runs without it.
    const bool desktopNamed = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = sdlError("no display can be opened");
            return nullptr;
        }
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver != "offscreen" && driver != "dummy")
            break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!desktopNamed || attempt == kDesktopAttempts) {
            why = "no display can be opened: no desktop is reachable (DISPLAY or WAYLAND_DISPLAY)";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kDesktopRetryMs));
    }
    // The screen at its size (fixed, or as it stands now), the window that
    // many desktop pixels a screen pixel larger.
    SIZE screen{screen_width(), screen_height()};
    int fixedWidth = 0;
    int fixedHeight = 0;
    const bool fixed = plat_fixedScreen(fixedWidth, fixedHeight);
    if (fixed) {
        screen = SIZE{fixedWidth, fixedHeight};
        screen_setSize(fixedWidth, fixedHeight);
    }
    float dpi = 0;
    const double scale = plat_displayScale(SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 ? dpi / 96.0 : 1.0);
    SDL_Window* window = SDL_CreateWindow("KWB", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(std::lround(screen.cx * scale)),
                                          static_cast<int>(std::lround(screen.cy * scale)), SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                                        screen.cx, screen.cy)
                                    : nullptr;
    if (!texture) {
        why = sdlError("the display's window cannot be made");
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The mouse comes in the virtual screen's points, whatever the window's size.
    SDL_RenderSetLogicalSize(renderer, screen.cx, screen.cy);
    SDL_StartTextInput();
    return new SdlDisplay(window, renderer, texture, screen, scale, fixed);
}

} // namespace

} // namespace plat

// The module's entry, found by its name (kDisplayEntry).
extern "C" PlatDisplay* kwbdisplay_open(std::string* why)
{
    return plat::openSdl(*why);
}
static_assert(std::is_same_v<decltype(&kwbdisplay_open), plat::DisplayOpenEntry>);

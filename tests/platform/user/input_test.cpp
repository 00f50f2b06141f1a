#include "plat/windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/platform_root_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

std::vector<std::string> seen;

std::string hexWord(UINT v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%X", v);
    return buf;
}

// Records what a program's main window reacts to.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        seen.push_back("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return 0;
    case WM_KEYDOWN:
        seen.push_back("keydown " + std::to_string(wParam));
        break;
    case WM_CHAR:
        seen.push_back(std::string("char ") + static_cast<char>(wParam));
        return 0;
    case WM_MENUSELECT:
        if (HIWORD(wParam) == 0xFFFF)
            seen.push_back("menu closed");
        else
            seen.push_back("menuselect " + hexWord(LOWORD(wParam)) + ((HIWORD(wParam) & MF_POPUP) ? " popup" : ""));
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The shape of the program's accelerators: several entries per key, the
// first one wins.
const ACCEL kAccelerators[] = {
    {FVIRTKEY | FALT, VK_BACK, 2101},
    {FVIRTKEY, VK_DELETE, 2201},
    {FVIRTKEY | FCONTROL, VK_HOME, 3201},
    {FVIRTKEY, VK_HOME, 3202},
    {FVIRTKEY, VK_F9, 2301},
    {FVIRTKEY, VK_F9, 2303},
    {FVIRTKEY, VK_F9, 2304},
    {FVIRTKEY, VK_F9, 2305},
    {FVIRTKEY, VK_F9, 2306},
    {FVIRTKEY | FCONTROL | FSHIFT, 'D', 10000},
};

HMENU programMenu()
{
    HMENU bar = CreateMenu();
    const char* names[] = {"&File",       "&Edit",      "&View",    "&Locate", "&Create",
                           "&Operations", "&Utilities", "O&ptions", "&Help"};
    for (const char* name : names) {
        HMENU drop = CreatePopupMenu();
        if (std::string(name) == "&Edit")
            AppendMenu(drop, MF_STRING, 2201, "&Delete\tDel");
        if (std::string(name) == "&View") {
            AppendMenu(drop, MF_STRING, 3101, "&Previous View\tF12");
            AppendMenu(drop, MF_STRING, 3201, "&Fit to Window\tCtrl+Home or F2");
        }
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(drop), name);
    }
    return bar;
}

class ProgramLoop : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND window = kwbtest::makeTestWindow("KWB - Untitled", recordingProc);
    HACCEL accelerators = CreateAcceleratorTable(kAccelerators, static_cast<int>(std::size(kAccelerators)));

    void SetUp() override
    {
        seen.clear();
        SetMenu(window, programMenu());
    }
    void TearDown() override { DestroyAcceleratorTable(accelerators); }

    // The program's own loop, run until the script has acted once and the
    // loop has nothing left; "|" marks where the action returned.
    void runLoop(const std::function<void()>& act)
    {
        user.whenIdle([&] {
            act();
            seen.push_back("|");
        });
        user.whenIdle([] { PostQuitMessage(0); });
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_COMMAND)
                seen.push_back("loop takes command");
            if (!TranslateAccelerator(window, accelerators, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
};

TEST_F(ProgramLoop, ScriptedInputReachesTheWindowThroughTheLoopAndItsAccelerators)
{
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"Alt+Backspace", [](HWND w) { plat_userKey(w, VK_BACK, FALT); }, {"|", "command 2101 1"}},
        {"F9, bound to 2301 first", [](HWND w) { plat_userKey(w, VK_F9); }, {"|", "command 2301 1"}},
        {"Ctrl+Home", [](HWND w) { plat_userKey(w, VK_HOME, FCONTROL); }, {"|", "command 3201 1"}},
        {"Home", [](HWND w) { plat_userKey(w, VK_HOME); }, {"|", "command 3202 1"}},
        {"Ctrl+Shift+D", [](HWND w) { plat_userKey(w, 'D', FCONTROL | FSHIFT); }, {"|", "command 10000 1"}},
        {"Del, item greyed",
         [](HWND w) {
             EnableMenuItem(GetMenu(w), 2201, MF_BYCOMMAND | MF_GRAYED);
             plat_userKey(w, VK_DELETE);
         },
         {"|"}},
        {"Del, item enabled",
         [](HWND w) {
             EnableMenuItem(GetMenu(w), 2201, MF_BYCOMMAND | MF_ENABLED);
             plat_userKey(w, VK_DELETE);
         },
         {"|", "command 2201 1"}},
        {"a letter with no entry", [](HWND w) { plat_userKey(w, 'Q'); }, {"|", "keydown 81", "char q"}},
        {"View's item from the menu",
         [](HWND w) { plat_userMenuCommand(w, 3201); },
         {"menuselect 2 popup", "menuselect C81", "menu closed", "|", "loop takes command", "command 3201 0"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        runLoop([&] { c.act(window); });
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

// Where the mouse goes: window A on the right, window B on its left.
class Mouse : public kwbtest::PlatformRootTest {
protected:
    kwbtest::ScriptedUser user;
    HWND a = kwbtest::makeTestWindow("A", recordMouse);
    HWND b = kwbtest::makeTestWindow("B", recordMouse);

    struct Event {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        int x, y;
        bool control;
        bool left;
    };
    static std::vector<Event>& events()
    {
        static std::vector<Event> e;
        return e;
    }
    static LRESULT CALLBACK recordMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if ((message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) || message == WM_NCMOUSEMOVE)
            events().push_back(Event{hwnd, message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                                     GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_LBUTTON) < 0});
        if (message == WM_KEYDOWN)
            events().push_back(Event{hwnd, message, wParam, 0, 0, GetKeyState(VK_CONTROL) < 0, false});
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    void SetUp() override
    {
        events().clear();
        MoveWindow(a, 300, 100, 400, 300, FALSE);
        MoveWindow(b, 0, 100, 250, 300, FALSE);
    }
    // A's client point that lies in B's client area.
    static constexpr POINT kOverB{-200, 50};
};

struct HookCall {
    HWND hwnd;
    UINT hit;
    UINT message;
};
std::vector<HookCall> hookCalls;
HHOOK hook;

LRESULT CALLBACK mouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
    hookCalls.push_back(HookCall{info->hwnd, info->wHitTestCode, static_cast<UINT>(wParam)});
    return CallNextHookEx(hook, code, wParam, lParam);
}

TEST_F(Mouse, TheHookSeesTheWindowUnderThePointAndItsHitCodeBeforeDelivery)
{
    hookCalls.clear();
    hook = SetWindowsHookEx(WH_MOUSE, mouseHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    plat_userMouse(a, WM_MOUSEMOVE, 10, 10);
    plat_userMouse(a, WM_MOUSEMOVE, kOverB.x, kOverB.y);
    plat_userMouse(a, WM_MOUSEMOVE, 10, -10); // on A's caption
    ASSERT_EQ(hookCalls.size(), 3u);
    EXPECT_EQ(hookCalls[0].hwnd, a);
    EXPECT_EQ(hookCalls[0].hit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(hookCalls[1].hwnd, b);
    EXPECT_EQ(hookCalls[1].hit, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(hookCalls[2].hwnd, a);
    EXPECT_EQ(hookCalls[2].hit, static_cast<UINT>(HTCAPTION));
    EXPECT_EQ(hookCalls[2].message, static_cast<UINT>(WM_NCMOUSEMOVE));
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[1].hwnd, b);
    EXPECT_EQ(events()[2].message, static_cast<UINT>(WM_NCMOUSEMOVE));
    EXPECT_EQ(events()[2].wParam, static_cast<WPARAM>(HTCAPTION));

    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    plat_userMouse(a, WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(hookCalls.size(), 3u);
    EXPECT_EQ(events().size(), 4u);
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

LRESULT CALLBACK swallowingHook(int, WPARAM, LPARAM)
{
    return 1;
}

TEST_F(Mouse, AHookThatAnswersNonzeroKeepsTheMessageFromTheWindow)
{
    HHOOK h = SetWindowsHookEx(WH_MOUSE, swallowingHook, nullptr, 0);
    plat_userMouse(a, WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(events().empty());
    UnhookWindowsHookEx(h);
    EXPECT_EQ(SetWindowsHookEx(WH_MOUSE + 1, swallowingHook, nullptr, 0), nullptr);
}

TEST_F(Mouse, TheCaptureTakesMovesOutsideItsWindowWithSignedCoordinates)
{
    SetCapture(a);
    plat_userMouse(a, WM_MOUSEMOVE, kOverB.x, kOverB.y);
    ReleaseCapture();
    plat_userMouse(a, WM_MOUSEMOVE, kOverB.x, kOverB.y);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].hwnd, a);
    EXPECT_EQ(events()[0].x, kOverB.x);
    EXPECT_EQ(events()[0].y, kOverB.y);
    EXPECT_EQ(events()[1].hwnd, b);
    POINT p = kOverB;
    MapWindowPoints(a, b, &p, 1);
    EXPECT_EQ(events()[1].x, p.x);
    EXPECT_EQ(events()[1].y, p.y);
}

TEST_F(Mouse, TheControlKeyAndButtonReadDownWhileTheMessageThatCarriesThemIsHandled)
{
    plat_userMouse(a, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON | MK_CONTROL);
    plat_userMouse(a, WM_LBUTTONUP, 10, 10);
    plat_userKey(a, 'X', FCONTROL);
    plat_userKey(a, 'X');
    ASSERT_EQ(events().size(), 4u);
    EXPECT_TRUE(events()[0].control);
    EXPECT_TRUE(events()[0].left);
    EXPECT_FALSE(events()[1].control);
    EXPECT_FALSE(events()[1].left);
    EXPECT_TRUE(events()[2].control);
    EXPECT_FALSE(events()[3].control);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

LRESULT CALLBACK clickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message == WM_LBUTTONDOWN     ? "down"
                       : message == WM_LBUTTONUP     ? "up"
                       : message == WM_LBUTTONDBLCLK ? "double"
                                                     : nullptr;
    if (name)
        seen.push_back(name);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND clickWindow(UINT classStyle)
{
    std::string name = "KWBTEST:CLICK" + std::to_string(classStyle);
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = clickProc;
    wc.lpszClassName = name.c_str();
    RegisterClass(&wc);
    return CreateWindow(name.c_str(), "Clicks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                        nullptr, nullptr);
}

TEST(DoubleClick, ASecondPressAtOnePointWithinTheTimeOnAClassThatAsks)
{
    kwbtest::PlatformRoot root;
    kwbtest::ScriptedUser user;
    struct Case {
        UINT classStyle;
        uint64_t gapMs;
        int secondX;
        std::vector<std::string> expected;
    } cases[] = {
        {CS_DBLCLKS, 100, 20, {"down", "up", "double", "up"}},
        {0, 100, 20, {"down", "up", "down", "up"}},
        {CS_DBLCLKS, GetDoubleClickTime() + 1, 20, {"down", "up", "down", "up"}},
        {CS_DBLCLKS, 100, 21, {"down", "up", "down", "up"}},
    };
    for (const Case& c : cases) {
        HWND w = clickWindow(c.classStyle);
        seen.clear();
        plat_userMouse(w, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
        plat_userMouse(w, WM_LBUTTONUP, 20, 20);
        user.advanceClock(c.gapMs);
        plat_userMouse(w, WM_LBUTTONDOWN, c.secondX, 20, MK_LBUTTON);
        plat_userMouse(w, WM_LBUTTONUP, c.secondX, 20);
        EXPECT_EQ(seen, c.expected) << c.classStyle << " " << c.gapMs << " " << c.secondX;
        DestroyWindow(w);
    }
}

} // namespace

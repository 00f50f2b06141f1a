// The control base class: the class factories, the handle map over a
// window's life from WM_CREATE to WM_DESTROY, command dispatch, and the
// mouse-leave watch through the platform's thread mouse hook.
#include "main/wincontrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main_fixture.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

constexpr char kProbeClass[] = "FrameProbeControl";

struct Heard {
    std::vector<UINT> messages;
    int mouseLeft = 0;
    int command[3] = {};
    int factory = 0; // which factory made it
};

class ProbeControl : public WinControl {
public:
    ProbeControl(HWND hwnd, int factory) : WinControl(hwnd) { heardOf(hwnd).factory = factory; }

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        Heard& h = heardOf(hwnd);
        h.messages.push_back(message);
        if (message == WM_MOUSELEFT)
            ++h.mouseLeft;
        return WinControl::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND control, int code) override
    {
        Heard& h = heardOf(hwnd);
        h.command[0] = id;
        h.command[1] = static_cast<int>(reinterpret_cast<INT_PTR>(control));
        h.command[2] = code;
        return 5;
    }

    static std::map<HWND, Heard>& all()
    {
        static std::map<HWND, Heard> map;
        return map;
    }
    static Heard& heardOf(HWND hwnd) { return all()[hwnd]; }
};

WinControl* firstFactory(HWND hwnd)
{
    return new ProbeControl(hwnd, 1);
}

WinControl* secondFactory(HWND hwnd)
{
    return new ProbeControl(hwnd, 2);
}

class WinControlTest : public MainLibTest {
protected:
    void SetUp() override
    {
        MainLibTest::SetUp();
        ProbeControl::all().clear();
        WinControl::registerWindowClass(kProbeClass, firstFactory);
        WinControl::registerWindowClass(kProbeClass, secondFactory);
    }
    void TearDown() override
    {
        for (HWND w : watched_)
            WinControl::removeMouseLeaveWatch(w);
        MainLibTest::TearDown();
    }
    HWND control(int x, int y, int width = 100, int height = 80)
    {
        return CreateWindowEx(0, kProbeClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height, window(), nullptr,
                              main_getModule(), nullptr);
    }
    void watch(HWND w)
    {
        WinControl::addMouseLeaveWatch(w);
        watched_.push_back(w);
    }
    void moveTo(HWND w, int x, int y)
    {
        user.mouse(w, WM_MOUSEMOVE, x, y);
        plat_userPump();
    }
    static int left(HWND w) { return ProbeControl::heardOf(w).mouseLeft; }

private:
    std::vector<HWND> watched_;
};

TEST_F(WinControlTest, TheFirstFactoryOfAClassMakesItsControlsFromWMCreateOnUntilWMDestroy)
{
    const HWND w = control(0, 0);
    ASSERT_NE(w, nullptr);
    WinControl* made = WinControl::fromHwnd(w);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getHwnd(), w);
    const Heard& h = ProbeControl::heardOf(w);
    EXPECT_EQ(h.factory, 1);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.front(), static_cast<UINT>(WM_CREATE)) << "earlier messages get default handling";

    DestroyWindow(w);
    EXPECT_EQ(WinControl::fromHwnd(w), nullptr);
    EXPECT_EQ(ProbeControl::heardOf(w).messages.back(), static_cast<UINT>(WM_DESTROY));
    const size_t heard = ProbeControl::heardOf(w).messages.size();
    WinControl::windowProc(w, WM_NCDESTROY, 0, 0);
    EXPECT_EQ(ProbeControl::heardOf(w).messages.size(), heard) << "after WM_DESTROY no control hears it";
}

TEST_F(WinControlTest, ACommandReachesOnCommandWithIdControlAndCode)
{
    const HWND w = control(0, 0);
    const HWND sender = control(0, 100, 20, 20);
    EXPECT_EQ(SendMessage(w, WM_COMMAND, MAKEWPARAM(1001, 0x0300), reinterpret_cast<LPARAM>(sender)), 5);
    const Heard& h = ProbeControl::heardOf(w);
    EXPECT_EQ(h.command[0], 1001);
    EXPECT_EQ(h.command[1], static_cast<int>(reinterpret_cast<INT_PTR>(sender)));
    EXPECT_EQ(h.command[2], 0x0300);
}

TEST_F(WinControlTest, AClassWithoutAFactoryAndAHandleBoundTwiceAreInternalFailures)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = main_getModule();
    wc.lpszClassName = "FrameProbeNoFactory";
    RegisterClass(&wc);
    const HWND plain = CreateWindowEx(0, "FrameProbeNoFactory", "", WS_CHILD, 0, 0, 10, 10, window(), nullptr,
                                      main_getModule(), nullptr);
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(WinControl::windowProc(plain, WM_CREATE, 0, 0));
    EXPECT_EQ(WinControl::fromHwnd(plain), nullptr);

    const HWND w = control(0, 0);
    WinControl* bound = WinControl::fromHwnd(w);
    EXPECT_INTERNAL_FAILURE(std::unique_ptr<ProbeControl>(new ProbeControl(w, 3)));
    EXPECT_EQ(WinControl::fromHwnd(w), bound) << "the first binding stays";
}

TEST_F(WinControlTest, LeavingAWatchedClientAreaPostsOneMessageAndMovingInsideItNone)
{
    const HWND a = control(0, 0);
    const HWND b = control(200, 0);
    watch(a);
    moveTo(a, 10, 10);
    moveTo(a, 50, 40);
    EXPECT_EQ(left(a), 0);
    moveTo(b, 10, 10);
    EXPECT_EQ(left(a), 1);
    EXPECT_EQ(left(b), 0) << "b is not watched";
    moveTo(b, 20, 20);
    EXPECT_EQ(left(a), 1);
}

TEST_F(WinControlTest, AWindowWatchedTwiceHearsTwiceAndLosesBothSlotsOnOneRemove)
{
    const HWND a = control(0, 0);
    const HWND b = control(200, 0);
    watch(a);
    watch(a);
    moveTo(a, 10, 10);
    moveTo(b, 10, 10);
    EXPECT_EQ(left(a), 2);
    WinControl::removeMouseLeaveWatch(a);
    moveTo(a, 10, 10);
    moveTo(b, 10, 10);
    EXPECT_EQ(left(a), 2);
}

TEST_F(WinControlTest, TheHookGoesWithTheLastWatchAndComesBackWithTheNext)
{
    const HWND a = control(0, 0);
    const HWND b = control(200, 0);
    watch(a);
    moveTo(a, 10, 10);
    WinControl::removeMouseLeaveWatch(a);
    // Unhooked, the move into b goes unseen: the hook still remembers a.
    moveTo(b, 10, 10);
    EXPECT_EQ(left(a), 0);
    watch(a);
    moveTo(b, 20, 20);
    EXPECT_EQ(left(a), 1) << "the new hook sees the mouse away from a";
}

TEST_F(WinControlTest, ATwentyFirstWatchIsNotStoredAndTheOthersKeepTheirs)
{
    std::vector<HWND> first;
    for (int i = 0; i < MOUSE_LEAVE_SLOTS; ++i) {
        first.push_back(control(i * 20, 200, 18, 18));
        watch(first.back());
    }
    const HWND a = control(0, 0);
    const HWND b = control(200, 0);
    watch(a);
    moveTo(first[0], 5, 5);
    moveTo(a, 10, 10);
    moveTo(b, 10, 10);
    EXPECT_EQ(left(first[0]), 1);
    EXPECT_EQ(left(a), 0) << "not watched";
    moveTo(first[MOUSE_LEAVE_SLOTS - 1], 5, 5);
    moveTo(b, 10, 10);
    EXPECT_EQ(left(first[MOUSE_LEAVE_SLOTS - 1]), 1);
}

TEST_F(WinControlTest, GeometryIsInTheParentsAndTheControlsOwnClientCoordinates)
{
    const HWND outer = control(30, 40, 200, 150);
    const HWND inner = CreateWindowEx(0, kProbeClass, "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 30, outer,
                                      reinterpret_cast<HMENU>(77), main_getModule(), nullptr);
    WinControl* o = WinControl::fromHwnd(outer);
    WinControl* i = WinControl::fromHwnd(inner);
    const RECT inParent = o->getRectInParent();
    EXPECT_EQ(inParent.left, 30);
    EXPECT_EQ(inParent.top, 40);
    const RECT item = o->getDlgItemRect(77);
    EXPECT_EQ(item.left, 10);
    EXPECT_EQ(item.bottom, 50);
    EXPECT_EQ(o->getChildRect(*i).right, 60);
    i->moveTo(5, 6);
    EXPECT_EQ(o->getDlgItemRect(77).left, 5);
    EXPECT_EQ(o->getDlgItemRect(77).right, 55) << "the width is kept";
    i->setSize(20, 10);
    EXPECT_EQ(o->getDlgItemRect(77).left, 5) << "the position is kept";
    EXPECT_EQ(o->getDlgItemRect(77).bottom, 16);
}

} // namespace
} // namespace maintest

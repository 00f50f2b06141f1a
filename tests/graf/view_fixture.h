// The diagram's view in a test: a main window with a display child of a
// fixed client size whose size and scroll messages go to the graphics
// library, as the program's display window sends them.
#pragma once

#include <plat/wm.h>

#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "support/objs_start_fixture.h"
#include "support/test_window.h"

namespace kwbtest {

// Size and scroll messages are answered with 0 and go no further; the rest falls to DefWindowProc.
// The paint calls are not given hwnd, so SetUp must name the display to the graphics library for
// them to have a window to work on.
inline LRESULT CALLBACK viewDisplayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        paint_WM_SIZE();
        return 0;
    case WM_HSCROLL:
        paint_WM_HSCROLL(wParam, lParam);
        return 0;
    case WM_VSCROLL:
        paint_WM_VSCROLL(wParam, lParam);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class GrafViewTest : public ObjsStartedTest {
protected:
    // The diagram is five times the client area in both directions (5 * 400 = 2000, 5 * 300 =
    // 1500), so at full size it cannot fit and there is something to scroll.
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 300;
    static constexpr int32_t kDiagramWidth = 2000;
    static constexpr int32_t kDiagramHeight = 1500;

    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        // The static initializer runs once per process: a class name can be registered only once,
        // and SetUp runs again for each test.
        [[maybe_unused]] static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = viewDisplayProc;
            wc.lpszClassName = "KWBTEST:DISPLAY";
            return RegisterClass(&wc) != 0;
        }();
        main_ = makeTestWindow();
        graf_Init(nullptr, main_);
        setGlDiagramWidth(kDiagramWidth);
        setGlDiagramHt(kDiagramHeight);
        display_ = CreateWindow("KWBTEST:DISPLAY", "", WS_CHILD | WS_VISIBLE, 0, 0, kClientWidth, kClientHeight, main_,
                                nullptr, nullptr, nullptr);
        graf_setHWndDisplay(display_);
    }
    void TearDown() override
    {
        // DestroyWindow on the main window takes the display child with it, so the library has to
        // let go of the handle first.
        graf_setHWndDisplay(nullptr);
        DestroyWindow(main_);
        setGbPrinting(0);
        setGbOptimalScaling(0);
    }
    // True if any of the given style bits is set, read from the live window; meant for WS_HSCROLL
    // or WS_VSCROLL.
    bool showsBar(DWORD style) const { return (GetWindowLong(display_, GWL_STYLE) & style) != 0; }

    HWND main_ = nullptr;
    HWND display_ = nullptr;
};

} // namespace kwbtest

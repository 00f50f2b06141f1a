// The main window on the screen as a person sees it: the object bar, the
// diagram with its scroll bars and the status bar's fields stand where
// their windows' rectangles say.
#include "program_fixture.h"

#include <plat/controls.h>
#include <plat/menu.h>
#include <plat/screen.h>

#include "graf/zoom.h"
#include "support/ink.h"

namespace {

using marlocktest::ProgramTest;

class MainScreen : public ProgramTest {
protected:
    static RECT clientOnScreen(HWND w)
    {
        RECT r;
        GetClientRect(w, &r);
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    // Every pixel of the window's client area on the screen is the pixel its
    // own surface holds.
    static void expectClientOnScreen(HWND w, const char* what)
    {
        SCOPED_TRACE(what);
        const RECT r = clientOnScreen(w);
        ASSERT_LT(r.left, r.right);
        ASSERT_LT(r.top, r.bottom);
        HDC dc = GetDC(w);
        int wrong = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                wrong += plat_screenPixel(x, y) != GetPixel(dc, x - r.left, y - r.top);
        ReleaseDC(w, dc);
        EXPECT_EQ(wrong, 0) << "pixels that are not the window's own";
    }

    static int inkOnScreen(const RECT& r)
    {
        int n = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                n += kwbtest::inked(plat_screenPixel(x, y));
        return n;
    }

    static int countOnScreen(const RECT& r, COLORREF color)
    {
        int n = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                n += plat_screenPixel(x, y) == color;
        return n;
    }

    // An arrow button of a scroll bar: a raised square with a dark arrow.
    static void expectArrowButton(const RECT& b, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(plat_screenPixel(b.left, b.top), GetSysColor(COLOR_3DLIGHT));
        EXPECT_EQ(plat_screenPixel(b.left + 1, b.top + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(plat_screenPixel(b.right - 2, b.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
        RECT inside{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2};
        EXPECT_GT(countOnScreen(inside, GetSysColor(COLOR_BTNTEXT)), 0) << "the arrow";
    }
};

TEST_F(MainScreen, TheBarsTheDiagramAndItsScrollBarsStandWhereTheirRectanglesSay)
{
    const std::string path = tempDir() + "/plan.kwb";
    writeFile(path, readFile(KWB_SAMPLE_FILE));
    startStandalone();
    // As the sample opened: fitted to the window, the diagram has no scroll
    // bars; the status bar's fields stand within the bar.
    user.whenIdle([&] {
        MarlockState& s = state();
        EXPECT_FALSE(GetWindowLong(s.display, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) << "fitted to the window";
        plat_composeScreen();
        expectClientOnScreen(s.objectBar, "the object bar");
        expectClientOnScreen(s.display, "the diagram");
        expectClientOnScreen(s.status, "the status bar");
        // Each field's sunken border on its rectangle; "Standalone" inside
        // the second.
        RECT bar = clientOnScreen(s.status);
        const int parts = static_cast<int>(SendMessage(s.status, SB_GETPARTS, 0, 0));
        ASSERT_GE(parts, 2);
        for (int i = 0; i < parts; ++i) {
            SCOPED_TRACE("field " + std::to_string(i));
            RECT field;
            SendMessage(s.status, SB_GETRECT, i, reinterpret_cast<LPARAM>(&field));
            MapWindowPoints(s.status, nullptr, reinterpret_cast<POINT*>(&field), 2);
            EXPECT_LE(field.right, bar.right);
            const auto type = HIWORD(SendMessage(s.status, SB_GETTEXTLENGTH, i, 0));
            if (type & SBT_NOBORDERS)
                continue;
            EXPECT_EQ(plat_screenPixel(field.left, field.top), GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(plat_screenPixel(field.right - 1, field.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(plat_screenPixel(field.left - 1, field.top + 1), GetSysColor(COLOR_BTNFACE)) << "left of it";
            if (i == 1) {
                RECT inside{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
                EXPECT_GT(inkOnScreen(inside), 0) << "its text";
            }
        }
        // Zoomed in from the fit in a small window, the diagram scrolls both
        // ways. (The zoom that View > Zoom In will run: the menu does not
        // reach it yet.)
        MoveWindow(s.mainWindow, 0, 0, 260, 300, TRUE);
        for (int step = 0; step < 3; ++step)
            paint_ZoomIn();
    });
    user.whenIdle([&] {
        MarlockState& s = state();
        const LONG style = GetWindowLong(s.display, GWL_STYLE);
        ASSERT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL)) << "zoomed in, the display scrolls both ways";
        plat_composeScreen();
        expectClientOnScreen(s.display, "the zoomed diagram");
        // The bars stand between the client area and the display's border.
        RECT window;
        GetWindowRect(s.display, &window);
        const RECT client = clientOnScreen(s.display);
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        const int cy = GetSystemMetrics(SM_CYHSCROLL);
        EXPECT_EQ(client.right + cx, window.right - 1);
        EXPECT_EQ(client.bottom + cy, window.bottom - 1);
        expectArrowButton(RECT{client.right, client.top, client.right + cx, client.top + cx}, "up");
        expectArrowButton(RECT{client.right, client.bottom - cx, client.right + cx, client.bottom}, "down");
        expectArrowButton(RECT{client.left, client.bottom, client.left + cy, client.bottom + cy}, "left");
        expectArrowButton(RECT{client.right - cy, client.bottom, client.right, client.bottom + cy}, "right");
        EXPECT_EQ(plat_screenPixel(window.right - 1, (client.top + client.bottom) / 2), GetSysColor(COLOR_WINDOWFRAME))
            << "the border beyond the vertical bar";
        EXPECT_EQ(plat_screenPixel(client.right + cx / 2, client.bottom + cy / 2), GetSysColor(COLOR_BTNFACE))
            << "the corner between the bars";
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
}

} // namespace

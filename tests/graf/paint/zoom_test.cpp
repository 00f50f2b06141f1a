/*
 * Drives the view's zoom and scrolling through commands, window sizes and scroll messages, and
 * checks the resulting factor, flags, scroll bars and mapping. The factor counts in thousandths,
 * with 1000 as actual size, and commands keep it between the fit zoom and the configurable
 * maximum. Factor, diagram size and display window are shared state behind free functions, so each
 * test sets the size and zoom it depends on before it acts. The mapping is read back by preparing
 * a small memory device context just as for painting.
 */
#include "graf/zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/ini.h>

#include "objs/profile.h"
#include "support/memory_dc.h"
#include "view_fixture.h"

namespace {

class ZoomTest : public kwbtest::GrafViewTest {
protected:
    void SetUp() override
    {
        kwbtest::GrafViewTest::SetUp();
        // A fixed maximum of 2000 gives all tests the same upper end; the default depends on a
        // text height probe.
        paint_setMaxZoomFactor(2000);
    }
    // The flags the zoom sets, as "fit actual maximum".
    static std::string flags()
    {
        return std::to_string(getFitZoom()) + std::to_string(getActualSize()) + std::to_string(getMaximumSize());
    }
    // Diagram lengths of a device length in the view's mapping.
    static int32_t diagramLength(int device)
    {
        kwbtest::MemoryDc memory(1, 1);
        paint_initDC(memory.dc());
        // Two points are converted and subtracted, so the scrolled origin cancels out and a length
        // remains. The result is at least 1, because at 1000 a single pixel is less than one
        // diagram unit and would come out as 0.
        POINT p[2] = {{0, 0}, {device, device}};
        DPtoLP(memory.dc(), p, 2);
        return std::max(1, int(p[1].x - p[0].x));
    }
    static POINT windowOrigin()
    {
        // The window origin that paint_initDC sets is the scrolled position in diagram units, so
        // it can be checked without painting.
        kwbtest::MemoryDc memory(1, 1);
        paint_initDC(memory.dc());
        POINT origin{};
        GetWindowOrgEx(memory.dc(), &origin);
        return origin;
    }
};

// Far too large to fit the window at 4: the fit zoom lies below every step.
TEST_F(ZoomTest, ZoomInAndOutWalkTheSteps)
{
    // At 1000 this width is about 151,000 pixels; to fit into 400 the factor has to drop to
    // between 2 and 3, below the first step of 4.
    setGlDiagramWidth(40000);
    setGlDiagramHt(30000);
    paint_ZoomFitWind();
    const int32_t fit = getZoomFactor();
    ASSERT_LT(fit, 4);
    EXPECT_EQ(flags(), "100");
    // Up to 1000 each step is about 1.41 times the one before, so two steps double the zoom: 250,
    // 354, 500. Above 1000 the steps are 200 apart.
    const std::vector<int32_t> steps = {4,   6,   8,   11,  16,  22,   31,   44,   63,   88,   125,
                                        177, 250, 354, 500, 707, 1000, 1200, 1400, 1600, 1800, 2000};
    for (int32_t step : steps) {
        paint_ZoomIn();
        EXPECT_EQ(getZoomFactor(), step);
        // Leaving the fit clears its flag at the first step. The other two are set at exactly 1000
        // (\"010\") and 2000 (\"001\").
        EXPECT_EQ(flags(), std::string("0") + (step == 1000 ? "1" : "0") + (step == 2000 ? "1" : "0")) << step;
    }
    // The zoom already stands at 2000, so the walk down starts one entry later and the first step
    // must give 1800.
    for (auto down = steps.rbegin() + 1; down != steps.rend(); ++down) {
        paint_ZoomOut();
        EXPECT_EQ(getZoomFactor(), *down);
    }
    // Below the smallest step, zooming out lands on the fit zoom itself and switches fit mode on
    // again.
    paint_ZoomOut();
    EXPECT_EQ(getZoomFactor(), fit);
    EXPECT_EQ(flags(), "100");
    EXPECT_EQ(graf_getFitZoom(), fit);
}

TEST_F(ZoomTest, ActualAndMaximumSizeAndTheirLimits)
{
    paint_ZoomActual();
    EXPECT_EQ(getZoomFactor(), 1000);
    EXPECT_EQ(flags(), "010");
    paint_ZoomIn();
    EXPECT_EQ(getZoomFactor(), 1200);
    paint_ZoomActual();
    paint_ZoomOut();
    EXPECT_EQ(getZoomFactor(), 707);
    paint_ZoomMaximum();
    EXPECT_EQ(getZoomFactor(), 2000);
    EXPECT_EQ(flags(), "001");
    // Above the maximum is capped, below the fit zoom raised to it.
    paint_ZoomTo(5000, POINT{1000, 750});
    EXPECT_EQ(getZoomFactor(), 2000);
    // A request below the fit zoom does not just limit the number, it also enters fit mode, so a
    // later resize refits the view.
    paint_ZoomTo(2, POINT{1000, 750});
    EXPECT_EQ(flags(), "100");
    EXPECT_GT(getZoomFactor(), 2);
}

TEST_F(ZoomTest, ALowerMaximumTakesTheViewAlongAndIsWritten)
{
    paint_ZoomTo(1800, POINT{1000, 750});
    // The view stands at 1800, above the new maximum, so it is taken down to 1200 and from then on
    // counts as being at the maximum.
    paint_setMaxZoomFactor(1200);
    EXPECT_EQ(getZoomFactor(), 1200);
    EXPECT_EQ(flags(), "001");
    EXPECT_STREQ(util_getPrivateProfileString("MaxZoom", ""), "1200");
    // A view at the maximum follows it up.
    paint_setMaxZoomFactor(1600);
    EXPECT_EQ(getZoomFactor(), 1600);
    paint_ZoomActual();
    // At 1000 the view is not at the maximum, so moving the maximum leaves the zoom alone.
    paint_setMaxZoomFactor(1400);
    EXPECT_EQ(getZoomFactor(), 1000);
}

TEST_F(ZoomTest, TheMaximumIsReadOnceWithinItsRange)
{
    // Without a usable entry the maximum comes from the text height probe, held between 615 and
    // 2000. Entries are held to the same range: 100 becomes 615 and 5000 becomes 2000.
    const int32_t probed = std::clamp(drawtext_minZoomForHeight(3), 615, 2000);
    struct Case {
        const char* value; // null: no key
        int32_t maximum;
    } cases[] = {{nullptr, probed}, {"100", 615}, {"5000", 2000}, {"1500", 1500}, {"", probed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no key");
        // A null value deletes the key, while an empty string leaves a key without a number; both
        // must lead to the probed maximum.
        WritePrivateProfileString(getINISectionName(), "MaxZoom", c.value, getProfileName());
        paint_initZoom();
        EXPECT_EQ(paint_getMaxZoomFactor(), c.maximum);
        // 900 lies within the range, so it would be taken if the getter read the profile again.
        // The value from paint_initZoom has to stay.
        util_setPrivateProfileInt("MaxZoom", 900);
        EXPECT_EQ(paint_getMaxZoomFactor(), c.maximum);
    }
}

TEST_F(ZoomTest, LargeZoomsHalveTheExtentsAndKeepTheScale)
{
    // At 2000 a unit is about 7.56 pixels. A width of 2000 gives some 15,100 pixels and stays
    // below 32767, while 40000 gives over 302,000 and needs smaller extents.
    setZoomFactor(2000);
    const POINT points[] = {{0, 0}, {1000, 700}, {1999, 1499}};
    std::vector<POINT> small;
    for (int32_t size : {2000, 40000}) {
        SCOPED_TRACE(size);
        setGlDiagramWidth(size);
        setGlDiagramHt(size * 3 / 4);
        kwbtest::MemoryDc memory(1, 1);
        paint_initDC(memory.dc());
        SIZE window{};
        SIZE viewport{};
        GetWindowExtEx(memory.dc(), &window);
        GetViewportExtEx(memory.dc(), &viewport);
        EXPECT_LE(viewport.cx, 32767);
        EXPECT_LE(viewport.cy, 32767);
        EXPECT_EQ(window.cx<size, size> 2000) << "halved only when too large";
        std::vector<POINT> device(std::begin(points), std::end(points));
        LPtoDP(memory.dc(), device.data(), int(device.size()));
        // The first, small diagram supplies the reference positions; the large one must put the
        // same points at the same pixels.
        if (small.empty()) {
            small = device;
            continue;
        }
        // Within the pixel the extents' last bits can shift it by.
        for (size_t i = 0; i < device.size(); ++i) {
            EXPECT_NEAR(device[i].x, small[i].x, 1) << i;
            EXPECT_NEAR(device[i].y, small[i].y, 1) << i;
        }
    }
}

// The client is 400 x 300 pixels; at 1000 a diagram unit is 3.78 pixels.
TEST_F(ZoomTest, ScrollBarsFollowTheExtentOnAFixedClient)
{
    struct Case {
        int32_t width;
        int32_t height;
        int32_t zoom;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {2000, 50, 250, true, false},
        {50, 1000, 1000, false, true},
        {100, 1000, 1000, true, true}, // the vertical bar's width makes the horizontal one needed
        {2000, 1500, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.zoom);
        setGlDiagramWidth(c.width);
        setGlDiagramHt(c.height);
        paint_ZoomTo(c.zoom, POINT{c.width / 2, c.height / 2});
        EXPECT_EQ(flags().front(), '0');
        EXPECT_EQ(showsBar(WS_HSCROLL), c.horizontal);
        EXPECT_EQ(showsBar(WS_VSCROLL), c.vertical);
        RECT client{};
        GetClientRect(display_, &client);
        // A bar takes 16 pixels from the client across its direction: with the vertical one shown,
        // 400 becomes 384.
        EXPECT_EQ(client.right, kClientWidth - (c.vertical ? 16 : 0));
        EXPECT_EQ(client.bottom, kClientHeight - (c.horizontal ? 16 : 0));
        const POINT origin = windowOrigin();
        // Without a bar the user could not scroll back, so the view must start at 0 in that
        // direction.
        if (!c.horizontal) {
            EXPECT_EQ(origin.x, 0);
        }
        if (!c.vertical) {
            EXPECT_EQ(origin.y, 0);
        }

        paint_ZoomFitWind();
        EXPECT_FALSE(showsBar(WS_HSCROLL));
        EXPECT_FALSE(showsBar(WS_VSCROLL));
        EXPECT_EQ(windowOrigin().x, 0);
        EXPECT_EQ(windowOrigin().y, 0);
    }
}

TEST_F(ZoomTest, ResizingRefitsInFitMode)
{
    paint_ZoomFitWind();
    const int32_t fit = getZoomFactor();
    // In fit mode the factor follows the window, so doubling both sides must raise it with no
    // further zoom command.
    MoveWindow(display_, 0, 0, kClientWidth * 2, kClientHeight * 2, TRUE);
    EXPECT_GT(getZoomFactor(), fit);
    EXPECT_EQ(flags().front(), '1');
    // Outside fit mode the zoom stays and the bars go where none are needed.
    paint_ZoomActual();
    MoveWindow(display_, 0, 0, 8000, 8000, TRUE);
    EXPECT_EQ(getZoomFactor(), 1000);
    EXPECT_FALSE(showsBar(WS_HSCROLL));
}

TEST_F(ZoomTest, ScrollMessagesMoveByTheirSteps)
{
    // Starting from the middle leaves room for a page step both ways; the two assertions on start
    // and page below make sure of it.
    paint_ZoomTo(1000, POINT{1000, 750});
    ASSERT_TRUE(showsBar(WS_HSCROLL) && showsBar(WS_VSCROLL));
    const int32_t line = diagramLength(LOWORD(GetMenuCheckMarkDimensions()));
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCOPED_TRACE(bar);
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(display_, bar, &info);
        // A page step is one line shorter than the visible page, so a strip of the old view stays
        // in sight, and it is at least 1.
        const int32_t page = std::max(int32_t(info.nPage) - line, 1);
        // The last position leaves a full page visible: a range up to 99 with a page of 10 ends at
        // 90.
        const int32_t last = info.nMax - int32_t(info.nPage) + 1;
        const int32_t start = info.nPos;
        ASSERT_GT(start - page, info.nMin);
        ASSERT_LT(start + page, last);
        struct Case {
            UINT code;
            int32_t expected;
        } cases[] = {
            {SB_LINEUP, start - line},   {SB_LINEDOWN, start + line}, {SB_PAGEUP, start - page},
            {SB_PAGEDOWN, start + page}, {SB_THUMBTRACK, start + 7},  {SB_THUMBPOSITION, start + 9},
            {SB_TOP, info.nMin},         {SB_BOTTOM, last},           {SB_ENDSCROLL, start},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            // Each case begins from the same position, so the expected values do not depend on the
            // order of the table.
            plat_userScroll(display_, bar, SB_THUMBPOSITION, start);
            plat_userScroll(display_, bar, c.code, c.expected);
            EXPECT_EQ(GetScrollPos(display_, bar), c.expected);
            const POINT origin = windowOrigin();
            EXPECT_EQ(bar == SB_HORZ ? origin.x : origin.y, c.expected);
        }
        // Steps stop at the ends.
        plat_userScroll(display_, bar, SB_TOP);
        plat_userScroll(display_, bar, SB_PAGEUP);
        EXPECT_EQ(GetScrollPos(display_, bar), info.nMin);
        plat_userScroll(display_, bar, SB_BOTTOM);
        plat_userScroll(display_, bar, SB_LINEDOWN);
        EXPECT_EQ(GetScrollPos(display_, bar), last);
    }
}

TEST_F(ZoomTest, AScrollToThePositionItHasDoesNothingButTheThumbRelease)
{
    paint_ZoomTo(1000, POINT{1000, 750});
    plat_userScroll(display_, SB_HORZ, SB_TOP);
    const int32_t top = GetScrollPos(display_, SB_HORZ);
    for (UINT code : {SB_TOP, SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_ENDSCROLL, SB_THUMBPOSITION}) {
        SCOPED_TRACE(code);
        // Empties the update region first, so whatever is found in it afterwards was caused by
        // this one message.
        ValidateRect(display_, nullptr);
        plat_userScroll(display_, SB_HORZ, code, top);
        RECT update{};
        // All six codes lead to the position already held. Releasing the thumb repaints even so;
        // the others must leave the window untouched.
        EXPECT_EQ(GetUpdateRect(display_, &update, FALSE) != FALSE, code == SB_THUMBPOSITION);
        EXPECT_EQ(GetScrollPos(display_, SB_HORZ), top);
    }
}

TEST_F(ZoomTest, ANamedViewComesBackToItsCentre)
{
    struct Case {
        int32_t zoom;
        int32_t x;
        int32_t y;
    } cases[] = {{1000, 1000, 700}, {1400, 300, 1200}, {750, 1500, 400}, {2000, 1111, 333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " (" << c.x << ", " << c.y << ")");
        graf_setCenter(c.zoom, c.x, c.y);
        // The getter returns the factor the view was just given, 1400 in the second case, whether
        // or not the diagram fits at it.
        EXPECT_EQ(graf_getFitZoom(), c.zoom);
        const int32_t line = diagramLength(LOWORD(GetMenuCheckMarkDimensions()));
        // The centre may be off by up to one line step, the width of a menu check mark in diagram
        // units at this zoom.
        EXPECT_NEAR(graf_getScxPage(), c.x, line);
        EXPECT_NEAR(graf_getScyPage(), c.y, line);
    }
}

TEST_F(ZoomTest, WithoutDiagramOrDisplayTheFitIsOne)
{
    setGlDiagramWidth(0);
    paint_ZoomFitWind();
    EXPECT_EQ(getZoomFactor(), 1);
    // The width is restored so that the missing window alone is the reason for the second result
    // of 1.
    setGlDiagramWidth(kDiagramWidth);
    graf_setHWndDisplay(nullptr);
    paint_ZoomFitWind();
    EXPECT_EQ(getZoomFactor(), 1);
    // The size and scroll handlers are called directly, as there is no window to send them
    // messages; they must cope with that and leave the zoom at 1.
    paint_WM_SIZE();
    paint_WM_HSCROLL(MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(getZoomFactor(), 1);
}

} // namespace

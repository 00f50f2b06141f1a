/*
 * Paints directors into a 600 x 400 memory picture and checks the result in two ways: by the
 * pixels read back, or by the drawing records captured during a call. Most tests take a director
 * from laidOut, which binds ports, sizes, lays out and shifts it, then call one of the dir_paint
 * functions. The switch band's height and the title mode are globals that outlast a director, so
 * the fixture sets or resets them around each test. Pens are prepared after the mapping is set,
 * because the drawing shift depends on it.
 */
#include "graf/dirpaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "di/viswarn.h"
#include "graf/dirlayout.h"
#include "graf/selmarks.h"
#include "graf/selwalk.h"
#include "graf/visibility.h"
#include "procpaint_fixture.h"

namespace {

constexpr int32_t DIR_BAND = 150;

class DirectorPaintTest : public kwbtest::ProcessorPaintTest {
protected:
    // The band height has to be in place before laidOut runs, since a director is shifted to the
    // band as its last step.
    void SetUp() override
    {
        ProcessorPaintTest::SetUp();
        gnSwitchBandY = DIR_BAND;
        // The title mode survives from one director to the next, so without the reset a test would
        // start in the mode the previous one ended with.
        dir_resetTitleMode();
        // Lines drawn at the pass's finer steps need a scalable mapping to
        // reach the picture: one unit to one pixel.
        HDC dc = memory_.dc();
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 600, 400, nullptr);
        SetViewportExtEx(dc, 600, 400, nullptr);
        draw_preparePens(dc);
    }
    void TearDown() override
    {
        gnSwitchBandY = 0;
        dir_resetTitleMode();
        ProcessorPaintTest::TearDown();
    }
    // A director laid out by the layout and moved to the band: its first
    // `ports` sockets hold shown director ports, the next `links` links.
    tagDIR* laidOut(int32_t ports, int32_t links, int32_t left = 100)
    {
        // Each director gets a switch number of its own, counting up from 0x20, so two directors
        // in one test don't share ports.
        tagDIR* dir = director(nextSwitch_++, {});
        for (int32_t i = 0; i < ports + links; ++i) {
            HPort_bindToDir(host.port(dir->lpHSwitch, uint32_t(i)), dir);
            if (i < ports)
                dirPort(dir, i);
            else
                dirLink(dir, i);
            socketOf(dir, i)->place.wMarks |= VIS_SOCKET_SHOWN;
        }
        snk_sizeDirector(dir);
        // The half sizes come from the sizing just before. The box is first centred on y = 0: with
        // half-width 20 and left 100 it runs from x 100 to 140. Only then are the ports laid out
        // and the whole director moved to the band.
        dir->place.rc = RECT{left, -dir->lHalfHeight, left + 2 * dir->lHalfWidth, dir->lHalfHeight};
        snk_layoutDirectorPorts(dir);
        snk_shiftDirector(dir);
        return dir;
    }
    static POINT centre(const tagDIR* dir)
    {
        const RECT& b = dir->place.rc;
        return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    }
    COLORREF pixel(POINT p) const { return GetPixel(memory_.dc(), p.x, p.y); }
    // Rows follow each other from the top, so the pixel at x, y is element y * 600 + x; the shadow
    // test relies on this order.
    std::vector<COLORREF> picture() const
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                all.push_back(GetPixel(memory_.dc(), x, y));
        return all;
    }
    void clear() const
    {
        const RECT all{0, 0, 600, 400};
        FillRect(memory_.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    static tagHEADER* plugOf(const tagDIR* dir, int32_t i) { return socketOf(dir, i)->lpDirPL; }

private:
    uint32_t nextSwitch_ = 0x20;
};

TEST_F(DirectorPaintTest, TheEllipseFillFollowsSelectionOnScreenAndWarningsOnPaper)
{
    tagDIR* dir = laidOut(2, 2);
    const uint16_t warning = 0x1;
    struct Case {
        bool selected;
        bool printing;
        uint16_t warnings;
        COLORREF expected;
    };
    // Selection counts only on the screen: the selected director is white on paper unless it has a
    // warning, which then gives the colour.
    const Case cases[] = {
        {true, false, 0, paint_markColor()},
        {true, true, 0, RGB(255, 255, 255)},
        {true, true, warning, getVisWarnColorForIndex(visualWarningIndex(warning))},
        {false, false, 0, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        clear();
        dir->place.wMarks = c.selected ? SELMARK_SELECTED : 0;
        dir->place.wVisWarnings = c.warnings;
        setGbPrinting(c.printing);
        dir_paintGraphics(dir, memory_.dc());
        EXPECT_EQ(pixel(centre(dir)), c.expected) << c.selected << c.printing << c.warnings;
    }
}

TEST_F(DirectorPaintTest, TheShadowIsACrescentOutsideTheEllipse)
{
    tagDIR* dir = laidOut(2, 2);
    // The same director is painted without and with its shadow, so the pixels that differ between
    // the two pictures are the shadow's own.
    setGbSkipShadow(1);
    dir_paintGraphics(dir, memory_.dc());
    const std::vector<COLORREF> plain = picture();
    clear();
    setGbSkipShadow(0);
    dir_paintGraphics(dir, memory_.dc());
    const std::vector<COLORREF> shadowed = picture();
    const RECT& b = dir->place.rc;
    const double cx = (b.left + b.right) / 2.0;
    const double cy = (b.top + b.bottom) / 2.0;
    const double ax = (b.right - b.left) / 2.0;
    const double ay = (b.bottom - b.top) / 2.0;
    int32_t shadowPixels = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const size_t i = size_t(y) * 600 + size_t(x);
            if (plain[i] == shadowed[i])
                continue;
            ++shadowPixels;
            // Measures from the pixel's centre in units of the semi-axes: the sum of squares is 1
            // on the rim and less inside. The limit 0.97 allows for rim pixels, about 1.5 percent
            // of a semi-axis inward.
            const double dx = (x + 0.5 - cx) / ax;
            const double dy = (y + 0.5 - cy) / ay;
            EXPECT_GT(dx * dx + dy * dy, 0.97) << x << "," << y;
        }
    // Without this the test would also pass if no shadow were drawn at all.
    EXPECT_GT(shadowPixels, 0);
}

TEST_F(DirectorPaintTest, AnAssociationDrawnTwiceCancelsItself)
{
    tagDIR* dir = laidOut(2, 2);
    dir_setPortLabelHeight(dir, 3);
    tagDIRASSOC* assoc = select_dirAssoc(plugOf(dir, 0), plugOf(dir, 2), true);
    assoc->wFlags = DIRASSOC_ON_ROUTE;
    const std::vector<COLORREF> before = picture();
    dir_paintAssociations(dir, memory_.dc());
    // Guards the comparison below, which would hold as well if neither call drew anything.
    EXPECT_NE(picture(), before) << "one drawing shows the association";
    dir_paintAssociations(dir, memory_.dc());
    EXPECT_EQ(picture(), before);
}

TEST_F(DirectorPaintTest, AnAssociationIsDrawnOnceFromEitherEnd)
{
    tagDIR* dir = laidOut(2, 2);
    dir_setPortLabelHeight(dir, 3);
    select_dirAssoc(plugOf(dir, 0), plugOf(dir, 3), true)->wFlags = DIRASSOC_ON_ROUTE;
    const auto records = capture([dir](HDC dc) { dir_paintAssociations(dir, dc); });
    const auto lines = ofOp(records, PLAT_DRAW_LINE);
    // The association has two ends on this director. Drawing it once from each would make it
    // vanish, since the second drawing cancels the first, so exactly one line is required.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rop2, R2_NOTXORPEN);
    // Shortened by the label height at both ends.
    const POINT a = dirSoc_attachPoint(socketOf(dir, 0));
    const POINT b = dirSoc_attachPoint(socketOf(dir, 3));
    // The records hold shifted units; dividing by s, 8 at a shift of 3, brings them back to
    // diagram units.
    const int32_t s = 1 << draw_shift();
    const double full = std::hypot(b.x - a.x, b.y - a.y);
    const double drawn =
        std::hypot(lines[0].rect.right / s - lines[0].rect.left / s, lines[0].rect.bottom / s - lines[0].rect.top / s);
    // A label height of 3 is taken off at each end, 6 in all. The tolerance covers the rounding of
    // the end points.
    EXPECT_NEAR(drawn, full - 6, 2.0);
}

TEST_F(DirectorPaintTest, AFlatArcTakesItsFarLevelFromAThirdOfTheTitleOffset)
{
    tagDIR* dir = laidOut(4, 0);
    const int32_t labels = 3;
    dir_setPortLabelHeight(dir, labels);
    // Two ports at one height.
    int32_t first = -1;
    int32_t second = -1;
    // The break leaves only the inner loop; the outer one stops because second is no longer
    // negative.
    for (int32_t i = 0; i < 4 && second < 0; ++i)
        for (int32_t j = i + 1; j < 4; ++j)
            if (dirSoc_attachPoint(socketOf(dir, i)).y == dirSoc_attachPoint(socketOf(dir, j)).y) {
                first = i;
                second = j;
                break;
            }
    ASSERT_GE(second, 0);
    select_dirAssoc(plugOf(dir, first), plugOf(dir, second), true)->wFlags = DIRASSOC_ON_ROUTE;
    const int32_t ymax = dirSoc_attachPoint(socketOf(dir, first)).y + labels;
    // The band centre at the arc's level would make it flat.
    gnSwitchBandY = ymax;
    const auto records = capture([dir](HDC dc) { dir_paintAssociations(dir, dc); });
    const auto arcs = ofOp(records, PLAT_DRAW_ARC);
    ASSERT_EQ(arcs.size(), 1u);
    // The two levels lie evenly about ymax. With ymax 120 and a titleY of 30, m is 130 and o is
    // 110, so the arc keeps some height although the band is level with its ends.
    const int32_t m = dir_layout(dir).titleY / 3 + gnSwitchBandY;
    const int32_t o = 2 * ymax - m;
    const int32_t s = 1 << draw_shift();
    ASSERT_EQ(arcs[0].points.size(), 4u);
    EXPECT_EQ(arcs[0].points[0].y / s, o);
    EXPECT_EQ(arcs[0].points[1].y / s, m);
    EXPECT_EQ(arcs[0].points[2].y / s, ymax);
}

TEST_F(DirectorPaintTest, TitleModesAndTheTopEdgeTitle)
{
    EXPECT_TRUE(dir_titleMode().multiLine);
    EXPECT_EQ(dir_titleMode().firstLineOffset, 0);
    // A director built by hand has title offsets 0; with neither title
    // class legible it keeps the first director's mode.
    kwbtest::PlacedModel model(600, 400);
    tagDIR* dir = model.director(RECT{200, 100, 260, 140});
    dir->lpHSwitch = host.hswitch(0x5A);
    drawtext_setClassHeights(7, 0, 0);
    drawtext_setClassHeights(8, 0, 0);
    auto texts = ofOp(capture([dir](HDC dc) { dir_paintText(dir, dc); }), PLAT_DRAW_TEXT);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "5A");
    // The text's position is read from the record's first point if it has one, else from its box;
    // either way it is the director's top edge, 100.
    EXPECT_EQ(texts[0].points.empty() ? texts[0].rect.top : texts[0].points[0].y, 100);
    drawtext_setClassHeights(8, 8, 8);
    // The records are dropped here: painting the text is what chooses the title mode, and only the
    // mode is checked.
    capture([dir](HDC dc) { dir_paintText(dir, dc); });
    EXPECT_FALSE(dir_titleMode().multiLine);
    // Going back from one line to several shows that the mode follows the class heights at each
    // painting and is not fixed by the first choice.
    drawtext_setClassHeights(7, 8, 8);
    capture([dir](HDC dc) { dir_paintText(dir, dc); });
    EXPECT_TRUE(dir_titleMode().multiLine);
    EXPECT_EQ(dir_titleMode().firstLineOffset, 5);
}

TEST_F(DirectorPaintTest, TheOneLineCapFollowsTheFontZoom)
{
    drawtext_initFonts(memory_.dc(), 1000);
    EXPECT_EQ(cd_capTextHeight(120), 5);
    drawtext_initFonts(memory_.dc(), 40);
    // At the smaller zoom the asked height of 120 comes back unchanged, whereas at 1000 it was cut
    // to 5.
    EXPECT_EQ(cd_capTextHeight(120), 120);
}

} // namespace

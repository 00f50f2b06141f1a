/*
 * Checks the drawing layer through what reaches the device: captured records for lines, polylines
 * and symbols, pixels for the bitmap mark, and GDI object counts for the pens. A pass sets the
 * mapping, prepares the pens, which also fixes the drawing shift, draws, and deletes the pens
 * again. Printing, report drawing, diagonal lines and the Windows family are global switches;
 * those that affect the pens or the shift have to be set before the pens are prepared. The ellipse
 * tests at the end are plain arithmetic and need no device.
 */
#include "graf/draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/res.h>

#include "draw_fixture.h"
#include "graf/bands.h"
#include "graf/pagetest.h"
#include "objs/records.h"
#include "support/record_capture.h"

namespace {

using kwbtest::lineText;

class DrawTest : public kwbtest::GrafDrawTest {};

TEST_F(DrawTest, TheShiftFollowsTheLargestExtentOutsideTheNTFamily)
{
    // Outside the NT family the shift is the largest one, up to 3, that keeps the shifted extent
    // within a signed 16-bit coordinate: 4095 x 8 is 32760 and fits, 4096 x 8 is 32768 and does
    // not, so the shift drops to 2. The pairs sit on both sides of each such step.
    const struct {
        int32_t d;
        int32_t older;
    } cases[] = {{100, 3}, {4095, 3}, {4096, 2}, {8191, 2}, {8192, 1}, {16383, 1}, {16384, 0}, {40000, 0}};
    kwbtest::MemoryDc memory(4, 4);
    for (const auto& c : cases) {
        mapUnits(memory.dc(), c.d, 100);
        draw_setWindowsNTForTest(0);
        draw_preparePens(memory.dc());
        EXPECT_EQ(draw_shift(), c.older) << c.d;
        draw_setWindowsNTForTest(1);
        draw_preparePens(memory.dc());
        EXPECT_EQ(draw_shift(), 3) << c.d;
        draw_deletePens();
        // Deleting the pens ends the pass and takes the shift back to 0, so coordinates are no
        // longer scaled.
        EXPECT_EQ(draw_shift(), 0);
    }
    // The origin counts as well as the extent.
    mapUnits(memory.dc(), 100, 100, POINT{9000, 0});
    draw_setWindowsNTForTest(0);
    draw_preparePens(memory.dc());
    EXPECT_EQ(draw_shift(), 1);
}

TEST_F(DrawTest, ALongHorizontalLineIsClampedOutsideTheNTFamilyOnly)
{
    kwbtest::MemoryDc memory(100, 100);
    mapUnits(memory.dc(), 1000, 100);
    draw_setWindowsNTForTest(0);
    draw_preparePens(memory.dc());
    ASSERT_EQ(draw_shift(), 3);
    kwbtest::RecordCapture capture;
    // At shift 3 the line's ends become -400000 and 400000, and are cut to -128 and 1000 x 8 + 4 =
    // 8004. The vertical line is cut to the same bounds, and the short third line is only
    // multiplied by 8.
    draw_line(memory.dc(), -50000, 10, 50000, 10, draw_pen(DRAWPEN_CABLE));
    draw_line(memory.dc(), 20, -50000, 20, 50000, draw_pen(DRAWPEN_CABLE));
    draw_line(memory.dc(), 1, 2, 3, 4, draw_pen(DRAWPEN_CABLE));
    // Low clamp: origin - 128; high clamp: origin + extent x 8 + 4.
    auto records = ofOp(capture.finish(), PLAT_DRAW_LINE);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(lineText(records[0]), "-128,80-8004,80");
    EXPECT_EQ(lineText(records[1]), "160,-128-160,8004");
    EXPECT_EQ(lineText(records[2]), "8,16-24,32");
    // The mapping of the pass is back after each line.
    SIZE extent{};
    GetWindowExtEx(memory.dc(), &extent);
    EXPECT_EQ(extent.cx, 1000);

    // A polyline clamps every coordinate, drawn as moves and lines.
    const POINT far[] = {{-50000, 5}, {5, -50000}, {50000, 50000}};
    kwbtest::RecordCapture poly;
    draw_polyline(memory.dc(), far, 3, draw_pen(DRAWPEN_CABLE));
    records = ofOp(poly.finish(), PLAT_DRAW_LINE);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(lineText(records[0]), "-128,40-40,-128");
    EXPECT_EQ(lineText(records[1]), "40,-128-8004,8004");

    // Diagonal lines are never clamped.
    gbDiagonalLines = 1;
    kwbtest::RecordCapture diagonal;
    draw_line(memory.dc(), -50000, 10, 50000, 10, draw_pen(DRAWPEN_CABLE));
    gbDiagonalLines = 0;
    records = ofOp(diagonal.finish(), PLAT_DRAW_LINE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(lineText(records[0]), "-400000,80-400000,80");

    draw_setWindowsNTForTest(1);
    draw_preparePens(memory.dc());
    kwbtest::RecordCapture nt;
    draw_line(memory.dc(), -50000, 10, 50000, 10, draw_pen(DRAWPEN_CABLE));
    records = ofOp(nt.finish(), PLAT_DRAW_LINE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(lineText(records[0]), "-400000,80-400000,80");
}

// The pens' device widths (pixels) as lines drawn with them record them.
std::vector<int> penWidths(HDC dc)
{
    kwbtest::RecordCapture capture;
    for (int32_t p = 0; p < DRAWPEN_COUNT; ++p)
        draw_line(dc, 0, 0, 1, 0, draw_pen(static_cast<DrawPen>(p)));
    draw_line(dc, 0, 0, 1, 0, draw_warningPen(3));
    std::vector<int> widths;
    for (const PlatDrawRecord& r : capture.finish())
        if (r.op == PLAT_DRAW_LINE)
            widths.push_back(r.pen.width);
    return widths;
}

TEST_F(DrawTest, PenWidthsFollowTheWidthRule)
{
    kwbtest::MemoryDc memory(100, 100);
    // Order: highlight, highlight trunk, highlight dashed, marked connection,
    // cable, serial, serial trunk, permanent, permanent trunk, dashed,
    // dotted connection, warning.
    // s = 0 (older family, wide extent), four pixels a unit: the heavy pens
    // are one unit, the rest one pixel, on the screen and on paper.
    const std::vector<int> atZero = {4, 4, 1, 1, 1, 1, 1, 4, 4, 1, 1, 4};
    draw_setWindowsNTForTest(0);
    // With the shift at 0 both passes must give the same list, so printing makes no difference
    // here.
    for (int32_t printing : {0, 1}) {
        setGbPrinting(printing);
        mapUnits(memory.dc(), 20000, 80000);
        draw_preparePens(memory.dc());
        ASSERT_EQ(draw_shift(), 0);
        EXPECT_EQ(penWidths(memory.dc()), atZero) << "printing " << printing;
    }
    // s = 3, 16 pixels a unit, 2 a shifted unit: on the screen two pixels or
    // one; on paper wide (8 shifted units), normal (4) and thin (1, which
    // is below 4 pixels and becomes 4 pixels).
    draw_setWindowsNTForTest(1);
    setGbPrinting(0);
    mapUnits(memory.dc(), 1000, 16000);
    draw_preparePens(memory.dc());
    ASSERT_EQ(draw_shift(), 3);
    EXPECT_EQ(penWidths(memory.dc()), (std::vector<int>{2, 2, 1, 1, 2, 1, 1, 2, 2, 1, 1, 2}));
    setGbPrinting(1);
    // A pen's width is fixed when it is created, so a change of the printing flag shows only after
    // the pens have been prepared again.
    draw_preparePens(memory.dc());
    EXPECT_EQ(penWidths(memory.dc()), (std::vector<int>{16, 8, 16, 4, 8, 4, 4, 8, 8, 4, 4, 8}));
}

TEST_F(DrawTest, PenStylesAndColours)
{
    kwbtest::MemoryDc memory(100, 100);
    mapUnits(memory.dc(), 1000, 1000);
    // Reads the style and colour back from the pen object itself, so nothing has to be drawn.
    auto styleAndColour = [&](DrawPen pen) {
        LOGPEN logical{};
        GetObject(draw_pen(pen), sizeof logical, &logical);
        return std::make_pair(int(logical.lopnStyle), logical.lopnColor);
    };
    const COLORREF red = RGB(255, 0, 0);
    draw_preparePens(memory.dc());
    EXPECT_EQ(styleAndColour(DRAWPEN_HIGHLIGHT), std::make_pair(PS_SOLID, red));
    EXPECT_EQ(styleAndColour(DRAWPEN_HIGHLIGHT_DASHED), std::make_pair(PS_DASH, red));
    EXPECT_EQ(styleAndColour(DRAWPEN_MARKED_CONNECTION), std::make_pair(PS_DOT, red));
    EXPECT_EQ(styleAndColour(DRAWPEN_DOTTED_CONNECTION), std::make_pair(PS_DOT, RGB(0, 0, 0)));
    EXPECT_EQ(styleAndColour(DRAWPEN_DASHED), std::make_pair(PS_DASH, RGB(0, 0, 0)));
    setGbPrinting(1);
    draw_preparePens(memory.dc());
    // On paper the marked connection turns from dotted to solid; on a monochrome printer its red
    // becomes black as well.
    EXPECT_EQ(styleAndColour(DRAWPEN_MARKED_CONNECTION), std::make_pair(PS_SOLID, red));
    setGbHaveMonochromePrinter(1);
    draw_preparePens(memory.dc());
    EXPECT_EQ(styleAndColour(DRAWPEN_MARKED_CONNECTION), std::make_pair(PS_SOLID, RGB(0, 0, 0)));
    setGbHaveMonochromePrinter(0);
    LOGPEN warning{};
    GetObject(draw_warningPen(7), sizeof warning, &warning);
    EXPECT_EQ(warning.lopnColor, RGB(0, 0, 255));
    LOGBRUSH brush{};
    GetObject(draw_warningBrush(7), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(0, 0, 255));

    // The counts are compared before and after, because other pens and brushes may be alive.
    // Deleting must free the DRAWPEN_COUNT ordinary pens plus ten warning pens and ten warning
    // brushes.
    const int pens = plat_gdiLiveCount(OBJ_PEN);
    const int brushes = plat_gdiLiveCount(OBJ_BRUSH);
    draw_deletePens();
    EXPECT_EQ(plat_gdiLiveCount(OBJ_PEN), pens - DRAWPEN_COUNT - 10);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BRUSH), brushes - 10);
    // After the deletion draw_pen hands out null and not a stale handle.
    EXPECT_EQ(draw_pen(DRAWPEN_CABLE), nullptr);
}

TEST_F(DrawTest, SegmentMeetsRect)
{
    // The rectangle is 0,0 to 10,10 and its edges belong to it. The two diagonals that miss
    // overlap it in both x and y, so a comparison of bounding boxes would accept them: the one
    // from 8,-5 to 15,2 is at y = -3 when x reaches 10, passing outside the corner 10,0.
    const struct {
        const char* name;
        int32_t x1, y1, x2, y2;
        bool meets;
    } cases[] = {
        {"inside", 2, 2, 8, 8, true},
        {"crossing", -5, 5, 15, 5, true},
        {"through a corner", -1, 11, 11, -1, true},
        {"both ends left", -9, 1, -1, 9, false},
        {"both ends right", 11, 1, 19, 9, false},
        {"both ends above", 1, -9, 9, -1, false},
        {"both ends below", 1, 11, 9, 19, false},
        {"diagonal missing a corner", 8, -5, 15, 2, false},
        {"diagonal missing the lower left corner", -6, 3, 1, 12, false},
        {"touching the edge", 10, -5, 10, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(draw_segmentMeetsRect(c.x1, c.y1, c.x2, c.y2, 0, 0, 10, 10) != 0, c.meets) << c.name;
}

TEST_F(DrawTest, APrintedLineMeetingTheClipMarksThePage)
{
    kwbtest::MemoryDc memory(100, 100);
    mapUnits(memory.dc(), 1000, 100);
    paint_setTrivClipRect(100, 100, 200, 200);
    const POINT outside[] = {{0, 0}, {50, 0}, {50, 50}};
    // The first segment runs along y = 0, outside the clip; only the second one, down x = 150,
    // crosses it. So each segment has to be tested, not just the first.
    const POINT crossing[] = {{0, 0}, {150, 0}, {150, 300}};
    // One round has printing on and report drawing off, the other the reverse: either flag alone
    // is enough to mark the page.
    for (int32_t report : {0, 1}) {
        setGbPrinting(!report);
        setGbReportDrawing(report);
        setEmptyPage(1);
        // The pen is null on purpose of the test only in that no pen is needed: the page mark
        // depends on the coordinates alone.
        draw_line(memory.dc(), 0, 0, 90, 90, nullptr);
        draw_polyline(memory.dc(), outside, 3, nullptr);
        EXPECT_EQ(isEmptyPage(), 1);
        draw_line(memory.dc(), 0, 0, 300, 300, nullptr);
        EXPECT_EQ(isEmptyPage(), 0);
        // Drawing only ever clears the flag here, so it has to be set again before the polyline
        // can show its own effect.
        setEmptyPage(1);
        draw_polyline(memory.dc(), crossing, 3, nullptr);
        EXPECT_EQ(isEmptyPage(), 0);
    }
    // The screen has no pages.
    setGbPrinting(0);
    setGbReportDrawing(0);
    setEmptyPage(1);
    draw_line(memory.dc(), 0, 0, 300, 300, nullptr);
    EXPECT_EQ(isEmptyPage(), 1);
}

class CableLineTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // s = 0, so that the records hold diagram units.
        mapUnits(memory_.dc(), 20000, 20000);
        draw_setWindowsNTForTest(0);
        draw_preparePens(memory_.dc());
        ASSERT_EQ(draw_shift(), 0);
    }
    // Draws one cable path, down, across and down again, and returns its lines and polylines as
    // text in drawing order. Records of other kinds are left out. start and end ask for a fork at
    // the first and last point.
    std::vector<std::string> drawn(DrawPen pen, BOOL start, BOOL end)
    {
        const POINT points[] = {{10, 10}, {10, 50}, {60, 50}, {60, 90}};
        kwbtest::RecordCapture capture;
        draw_cablePolyline(memory_.dc(), points, 4, draw_pen(pen), start, end);
        std::vector<std::string> shapes;
        for (const PlatDrawRecord& r : capture.finish()) {
            if (r.op == PLAT_DRAW_LINE) {
                shapes.push_back("line " + lineText(r));
            } else if (r.op == PLAT_DRAW_POLYLINE) {
                std::string text = "polyline";
                for (const POINT& p : r.points)
                    text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
                shapes.push_back(text);
            }
        }
        return shapes;
    }
    kwbtest::MemoryDc memory_{100, 100};
};

// A fork has two prongs, 2 units to either side and 1 in from the end, which meet 4 units in: at
// the start 10,10 they run from 8,11 and 12,11 to 10,14. The polyline is shortened to that meeting
// point, so the cable does not run on between the prongs.
TEST_F(CableLineTest, TrunkPensForkTheAskedEnds)
{
    // Going down from the first point, up into the last.
    const std::vector<std::string> both = {"line 8,11-10,14", "line 12,11-10,14", "line 58,89-60,86",
                                           "line 62,89-60,86", "polyline 10,14 10,50 60,50 60,86"};
    for (DrawPen trunk : {DRAWPEN_SERIAL_TRUNK, DRAWPEN_HIGHLIGHT_TRUNK, DRAWPEN_PERMANENT_TRUNK})
        EXPECT_EQ(drawn(trunk, TRUE, TRUE), both) << trunk;
    // The end without a fork keeps its own point: the polyline starts at 10,10 and only its last
    // point moves from 90 to 86.
    EXPECT_EQ(drawn(DRAWPEN_SERIAL_TRUNK, FALSE, TRUE),
              (std::vector<std::string>{"line 58,89-60,86", "line 62,89-60,86", "polyline 10,10 10,50 60,50 60,86"}));
    EXPECT_EQ(drawn(DRAWPEN_SERIAL_TRUNK, FALSE, FALSE),
              (std::vector<std::string>{"polyline 10,10 10,50 60,50 60,90"}));
}

TEST_F(CableLineTest, OtherPensDrawThePointsUnchanged)
{
    // Both forks are asked for, yet these pens ignore the request.
    for (DrawPen pen : {DRAWPEN_CABLE, DRAWPEN_SERIAL, DRAWPEN_HIGHLIGHT, DRAWPEN_PERMANENT})
        EXPECT_EQ(drawn(pen, TRUE, TRUE), (std::vector<std::string>{"polyline 10,10 10,50 60,50 60,90"})) << pen;
}

class SymbolTest : public DrawTest {
protected:
    // Every shape drawn, as "op l,t,r,b brush" (lines without brush).
    std::vector<std::string> shapes(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        for (const PlatDrawRecord& r : records) {
            const std::string box = std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) + "," +
                                    std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom);
            // Only black is told apart; any other brush colour reads as white. A test about
            // another colour has to look at the record itself.
            const std::string brush = r.brush.color == RGB(0, 0, 0) ? "black" : "white";
            switch (r.op) {
            case PLAT_DRAW_LINE:
                out.push_back("line " + lineText(r));
                break;
            case PLAT_DRAW_RECTANGLE:
                out.push_back("rect " + box + " " + brush);
                break;
            case PLAT_DRAW_ELLIPSE:
                out.push_back("ellipse " + box + " " + brush);
                break;
            case PLAT_DRAW_POLYGON: {
                std::string text = "polygon";
                for (const POINT& p : r.points)
                    text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
                out.push_back(text + " " + brush);
                break;
            }
            case PLAT_DRAW_BLIT:
                out.push_back("blit");
                break;
            // An unexpected kind of record is kept as an entry, so that it breaks the comparison
            // and does not go unnoticed.
            default:
                out.push_back("other");
                break;
            }
        }
        return out;
    }
    kwbtest::MemoryDc memory_{100, 100};
};

TEST_F(SymbolTest, ArrowDirections)
{
    // Box 20 x 10: centre (10, 5), k = 44, arm 4, head length 3, half-width 2.
    const struct {
        int32_t direction;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {"line 10,9-10,1", "line 8,6-10,9", "line 12,6-10,9"}},
        {2, {"line 6,5-14,5", "line 9,3-6,5", "line 9,7-6,5"}},
        {3, {"line 6,5-14,5", "line 11,3-14,5", "line 11,7-14,5"}},
        {4, {"line 6,5-14,5"}},
    };
    for (const auto& c : cases) {
        kwbtest::RecordCapture capture;
        draw_arrow(memory_.dc(), 0, 0, 20, 10, c.direction);
        const auto records = capture.finish();
        EXPECT_EQ(shapes(records), c.lines) << c.direction;
        for (const PlatDrawRecord& r : records)
            EXPECT_EQ(r.pen.color, RGB(0, 0, 0));
    }
    // The values just outside 1 to 4 must raise an internal failure and draw nothing, not even the
    // shaft.
    for (int32_t direction : {0, 5}) {
        kwbtest::RecordCapture capture;
        EXPECT_INTERNAL_FAILURE(draw_arrow(memory_.dc(), 0, 0, 20, 10, direction));
        EXPECT_TRUE(capture.finish().empty());
    }
}

TEST_F(SymbolTest, AccessMarkShapes)
{
    // Box 32 x 30 in the horizontal view (inset 2): centre (16, 15), r = 10,
    // inner marks inset by 5.
    const RECT box{0, 0, 32, 30};
    // The outer mark spans the centre plus and minus 10, so 6,5 to 26,25, and the inner one 11,10
    // to 21,20. Filling shape 0 blackens the whole square; shapes 1, 2 and 4 stay white outside
    // and get a black inner mark, which for the diamond is an ellipse. Shape 3 is copied from a
    // bitmap in three steps.
    const struct {
        int32_t shape;
        BOOL filled;
        std::vector<std::string> drawn;
    } cases[] = {
        {0, FALSE, {"rect 6,5,26,25 white"}},
        {0, TRUE, {"rect 6,5,26,25 black"}},
        {1, FALSE, {"rect 6,5,26,25 white"}},
        {1, TRUE, {"rect 6,5,26,25 white", "rect 11,10,21,20 black"}},
        {2, FALSE, {"ellipse 6,5,26,25 white"}},
        {2, TRUE, {"ellipse 6,5,26,25 white", "ellipse 11,10,21,20 black"}},
        {3, FALSE, {"blit", "blit", "blit"}},
        {4, FALSE, {"polygon 16,5 26,15 16,25 6,15 white"}},
        {4, TRUE, {"polygon 16,5 26,15 16,25 6,15 white", "ellipse 11,10,21,20 black"}},
    };
    for (const auto& c : cases) {
        kwbtest::RecordCapture capture;
        draw_accessMark(memory_.dc(), box, c.shape, c.filled, FALSE);
        EXPECT_EQ(shapes(capture.finish()), c.drawn) << c.shape << " filled " << c.filled;
    }
    kwbtest::RecordCapture capture;
    // Shape 5 is the first number past the known ones; the failure must come before anything is
    // drawn.
    EXPECT_INTERNAL_FAILURE(draw_accessMark(memory_.dc(), box, 5, FALSE, FALSE));
    EXPECT_TRUE(capture.finish().empty());
}

TEST_F(SymbolTest, AHighlightedMarkTakesTheMarkBrush)
{
    paint_createPassObjects();
    kwbtest::RecordCapture capture;
    // Unfilled and not highlighted, this same shape has a white brush; the highlight changes the
    // brush and leaves a single rectangle.
    draw_accessMark(memory_.dc(), RECT{0, 0, 32, 30}, 1, FALSE, TRUE);
    const auto records = ofOp(capture.finish(), PLAT_DRAW_RECTANGLE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].brush.color, RGB(255, 0, 0));
}

TEST_F(SymbolTest, TheBitmapMarkPaintsOnlyTheStarsBlackPixels)
{
    // The ground is neither black nor white, so a white pixel of the bitmap painted by mistake
    // shows up just as a missing black one does.
    const COLORREF ground = RGB(0, 128, 255);
    kwbtest::MemoryDc picture(30, 30);
    const RECT all{0, 0, 30, 30};
    HBRUSH brush = CreateSolidBrush(ground);
    FillRect(picture.dc(), &all, brush);
    DeleteObject(brush);
    // The star as registered, for comparison.
    HBITMAP star = static_cast<HBITMAP>(
        LoadImage(plat_moduleHandle("qavgraf"), MAKEINTRESOURCE(DRAW_STAR_BITMAP), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(star, nullptr);
    BITMAP info{};
    GetObject(star, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 18);
    EXPECT_EQ(info.bmHeight, 19);
    HDC starDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(starDc, star);

    // The size asked for is the bitmap's own, so pixels match one to one: x, y in the picture is x
    // - 5, y - 4 in the star.
    draw_bitmapMark(picture.dc(), 5, 4, 18, 19);
    int black = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inStar = x >= 5 && x < 23 && y >= 4 && y < 23;
            const bool starBlack = inStar && GetPixel(starDc, x - 5, y - 4) == RGB(0, 0, 0);
            black += starBlack;
            ASSERT_EQ(GetPixel(picture.dc(), x, y), starBlack ? RGB(0, 0, 0) : ground) << x << "," << y;
        }
    // Keeps the comparison from being empty: the star must have some black pixels, but fewer than
    // half of its 342, as an inverted bitmap would have more.
    EXPECT_GT(black, 30);
    EXPECT_LT(black, 18 * 19 / 2);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(starDc, old);
    DeleteDC(starDc);
    DeleteObject(star);
}

TEST_F(SymbolTest, TheCheckMarkIsCopiedAtTheMenuCheckMarkSize)
{
    const LONG size = GetMenuCheckMarkDimensions();
    kwbtest::RecordCapture capture;
    draw_checkMark(memory_.dc(), 5, 6);
    const auto blits = ofOp(capture.finish(), PLAT_DRAW_BLIT);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].rop, DWORD(SRCCOPY));
    EXPECT_EQ(blits[0].rect.left, 5);
    EXPECT_EQ(blits[0].rect.top, 6);
    // The system packs the check mark's size into one value, the width in the low word and the
    // height in the high word.
    EXPECT_EQ(blits[0].rect.right - blits[0].rect.left, LOWORD(size));
    EXPECT_EQ(blits[0].rect.bottom - blits[0].rect.top, HIWORD(size));
}

TEST(EllipseTest, PolygonStartsAtTheTop)
{
    POINT points[5];
    // The box at 100,200 of 20 x 10 has its centre at 110,205. Offsets from the centre are cut
    // towards zero: 9.5 to the side gives 119 on the right and 101 on the left. The points run on
    // from the top by way of the right side.
    ellipse_polygon(points, 5, 20, 10, 100, 200);
    const POINT expected[] = {{110, 201}, {119, 204}, {115, 209}, {105, 209}, {101, 204}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }
}

TEST(EllipseTest, OffsetsAtTheCentreTheRimAndBeyond)
{
    // Offset along the semi-axis `axis`, result along `other`; the ratio
    // beyond the rim is clamped.
    const struct {
        int32_t axis, other, offset, result;
    } cases[] = {
        {10, 6, 0, 6}, {10, 6, 6, 4}, {10, 6, 10, 0}, {10, 6, 15, 0}, {10, 6, -15, 0}, {10, 6, -6, 4}, {20, 10, 10, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ellipse_yAtX(c.axis, c.other, c.offset), c.result) << c.axis << " " << c.offset;
        // Both functions take the horizontal semi-axis first, so the two arguments change places
        // here to describe the same curve.
        EXPECT_EQ(ellipse_xAtY(c.other, c.axis, c.offset), c.result) << c.axis << " " << c.offset;
    }
}

// A director of half-width 0 would divide 0 by 0.
TEST(EllipseTest, ASemiAxisOfZeroGivesOffsetZero)
{
    // At offset 0 any other axis would give the full 6; a zero axis gives 0 instead, whatever the
    // offset.
    EXPECT_EQ(ellipse_yAtX(0, 6, 0), 0);
    EXPECT_EQ(ellipse_yAtX(0, 6, 3), 0);
    EXPECT_EQ(ellipse_xAtY(6, 0, 0), 0);
    EXPECT_EQ(ellipse_xAtY(6, 0, -3), 0);
}

TEST(EllipseTest, LinksMeetTheLowerHalfAndPortsTheUpper)
{
    tagDIR dir{};
    // The box and the half sizes are set separately and have to agree: 40 x 20 around the centre
    // 120,60.
    dir.place.rc = RECT{100, 50, 140, 70};
    dir.lHalfWidth = 20;
    dir.lHalfHeight = 10;
    // Directly below the centre the offset is 0, so the full half-height is added: 60 + 10 = 70.
    const POINT link = ellipse_linkPoint(&dir, 120);
    EXPECT_EQ(link.x, 120);
    EXPECT_EQ(link.y, 70);
    // Ten units right of the centre the height is 10 x sqrt(0.75) = 8.66, cut to 8, and is taken
    // off the centre: 60 - 8 = 52.
    const POINT port = ellipse_portPoint(&dir, 130);
    EXPECT_EQ(port.x, 130);
    EXPECT_EQ(port.y, 52);
}

} // namespace

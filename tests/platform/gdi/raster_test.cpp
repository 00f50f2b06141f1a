/*
 * Draws through the GDI calls on small surfaces and reads the result back pixel by pixel. Each
 * test gets a white 64 x 64 memory DC from the fixture and may swap it for another size with
 * open(). Expected pictures are mostly worked out afresh for each pixel from coordinates, or come
 * from a snapshot taken earlier, so a stray pixel anywhere fails the test. Objects are selected,
 * used, put back and then deleted, in that order, because GDI does not delete an object that a DC
 * still holds. Some tests also look at the draw records, the last error and the count of live
 * bitmaps.
 */
#include "plat/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/ink.h"
#include "support/memory_dc.h"
#include "support/platform_root_fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A memory DC on a white bitmap of its own.
class Raster : public kwbtest::PlatformRootTest {
protected:
    // May be called again within a test: the new surface replaces the old one, whose DC handle
    // must not be used afterwards. Pens, clip and raster operation set on the old DC do not carry
    // over.
    void open(int width, int height)
    {
        memory = std::make_unique<kwbtest::MemoryDc>(width, height);
        w = width;
        h = height;
        dc = memory->dc();
    }
    Raster() { open(64, 64); }
    // The raster switch is not part of the surface, so it is turned on again here for the tests
    // that follow, even when a test ends early.
    ~Raster() override { plat_setRaster(true); }
    // Row by row from the top, so pixel (x, y) is at index y * w + x.
    std::vector<COLORREF> snapshot() const
    {
        std::vector<COLORREF> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
    // The rows (first, last) that hold a pixel of `color`; (-1, -1) for none.
    std::pair<int, int> rowsOf(COLORREF color) const
    {
        int first = -1;
        int last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (GetPixel(dc, x, y) == color) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        return {first, last};
    }
    // A positive height asks for the height of the whole cell, not of the characters alone. The
    // escapement is in tenths of a degree, and the orientation is given the same value so that the
    // letters turn with their line.
    static HFONT cellFont(int cell, int escapement = 0)
    {
        return CreateFont(cell, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    }

    std::unique_ptr<kwbtest::MemoryDc> memory;
    // Belongs to memory and is replaced together with it.
    HDC dc = nullptr;
    int w = 0;
    int h = 0;
};

TEST_F(Raster, PenDrawnTwiceBySelfInvertingRop2LeavesEveryPixelAsItWas)
{
    // A picture of lines, a box and text to draw over.
    HPEN blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
    HGDIOBJ oldPen = SelectObject(dc, blue);
    MoveToEx(dc, 0, 30, nullptr);
    LineTo(dc, 63, 40);
    Rectangle(dc, 5, 5, 30, 25);
    SetTextColor(dc, RGB(0, 128, 0));
    TextOut(dc, 8, 40, "CU 10", 5);
    SelectObject(dc, oldPen);
    DeleteObject(blue);
    const std::vector<COLORREF> before = snapshot();
    // The path ends where it starts and also crosses itself. Pixels met more than once do not
    // spoil the comparison, since both calls treat them alike and the total number of combinations
    // is even.
    const POINT path[] = {{2, 2}, {50, 10}, {20, 60}, {60, 60}, {2, 2}};
    // Each of these operations is its own inverse. With R2_NOTXORPEN, a white channel of 255 under
    // the pen's red of 200 becomes 200, and the second pass turns 200 back into 255.
    for (int rop2 : {R2_NOTXORPEN, R2_XORPEN, R2_NOT}) {
        HPEN pen = CreatePen(PS_SOLID, 0, RGB(200, 40, 90));
        oldPen = SelectObject(dc, pen);
        SetROP2(dc, rop2);
        Polyline(dc, path, 5);
        EXPECT_NE(snapshot(), before) << "rop2 " << rop2;
        // A corner is combined once: it shows the inverted picture, not the picture.
        EXPECT_NE(GetPixel(dc, 50, 10), before[10 * w + 50]) << "rop2 " << rop2;
        Polyline(dc, path, 5);
        EXPECT_EQ(snapshot(), before) << "rop2 " << rop2;
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

TEST_F(Raster, CrescentClipKeepsTheEllipseWhiteAndTheCornersBlack)
{
    HRGN crescent = CreateRectRgn(10, 10, 50, 40);
    HRGN ellipse = CreateEllipticRgn(10, 10, 50, 40);
    // The box less its ellipse leaves four corner pieces, which are all that the fill below can
    // reach.
    CombineRgn(crescent, crescent, ellipse, RGN_DIFF);
    SelectClipRgn(dc, crescent);
    RECT box{10, 10, 50, 40};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The box ends at 50 and 40 exclusive, so its last column is 49 and its last row 39.
    for (POINT corner : {POINT{10, 10}, POINT{49, 10}, POINT{10, 39}, POINT{49, 39}})
        EXPECT_EQ(GetPixel(dc, corner.x, corner.y), kBlack) << corner.x << "," << corner.y;
    for (POINT inside : {POINT{30, 25}, POINT{12, 25}, POINT{30, 11}, POINT{47, 25}})
        EXPECT_EQ(GetPixel(dc, inside.x, inside.y), kWhite) << inside.x << "," << inside.y;
    EXPECT_EQ(GetPixel(dc, 50, 25), kWhite); // the box's right edge is left out
    DeleteObject(crescent);
    DeleteObject(ellipse);
}

// Drawn through a clip of two spans a row, grayed or not, every kind of
// drawing that fills rows touches exactly the pixels that the box, the clip
// and the gray mask leave it, each pixel judged on its own.
TEST_F(Raster, RowFillsKeepToTheClipsSpansAndTheGrayMask)
{
    open(40, 24);
    kwbtest::MemoryDc black(40, 24);
    RECT all{0, 0, 40, 24};
    FillRect(black.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    struct Case {
        const char* what;
        void (*draw)(HDC dc, HDC black);
    };
    // All three cases have to cover the same pixels, columns 2 to 37 and rows 2 to 21, because one
    // expectation below serves them all.
    const Case cases[] = {
        {"FillRect",
         [](HDC dc, HDC) {
             RECT box{2, 2, 38, 22};
             FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         }},
        {"Rectangle without a pen",
         [](HDC dc, HDC) {
             // Without a pen the rectangle comes out one pixel smaller to the right and at the
             // bottom, so 39 and 23 are passed to match the 38 and 22 of the fill.
             SelectObject(dc, GetStockObject(NULL_PEN));
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             Rectangle(dc, 2, 2, 39, 23);
         }},
        {"BitBlt", [](HDC dc, HDC source) { BitBlt(dc, 2, 2, 36, 20, source, 0, 0, SRCCOPY); }},
    };
    for (const bool grayed : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (grayed ? " grayed" : ""));
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // Rows 5 to 16 meet both parts of the clip, rows 0 to 4 just the right one and rows 17
            // to 19 just the left one.
            HRGN clip = CreateRectRgn(0, 5, 13, 20);
            HRGN right = CreateRectRgn(21, 0, 33, 17);
            CombineRgn(clip, clip, right, RGN_OR);
            SelectClipRgn(dc, clip);
            // The callback is a plain function pointer and can capture nothing, so the case and
            // its source DC travel through the LPARAM. The job lives on this stack frame and is
            // read during the GrayString call.
            struct Job {
                const Case* c;
                HDC source;
            } job{&c, black.dc()};
            if (grayed)
                GrayString(
                    dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                    [](HDC target, LPARAM data, int) -> BOOL {
                        const Job* j = reinterpret_cast<const Job*>(data);
                        j->c->draw(target, j->source);
                        return TRUE;
                    },
                    reinterpret_cast<LPARAM>(&job), 1, 0, 0, 40, 24);
            else
                c.draw(dc, black.dc());
            // The clip must go before the next round, or the white fill at its start would leave
            // old pixels outside the clip.
            SelectClipRgn(dc, nullptr);
            DeleteObject(clip);
            DeleteObject(right);
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inBox = x >= 2 && x < 38 && y >= 2 && y < 22;
                    const bool inClip = (x < 13 && y >= 5 && y < 20) || (x >= 21 && x < 33 && y < 17);
                    // The gray mask keeps the pixels whose x + y is even. Grayed, (4, 6) is black
                    // and (5, 6) stays white; without the mask both are black.
                    const COLORREF expected = inBox && inClip && (!grayed || (x + y) % 2 == 0) ? kBlack : kWhite;
                    // The counter moves on a mismatch alone, so the first five are reported by
                    // position and the rest are just counted.
                    if (GetPixel(dc, x, y) != expected && wrong++ < 5)
                        ADD_FAILURE() << x << "," << y;
                }
            EXPECT_EQ(wrong, 0);
        }
}

// A rectangle from a damaged file can span the whole coordinate range; only
// the surface's pixels may cost anything.
TEST_F(Raster, AHugeFillCostsOnlyTheSurfacesPixels)
{
    open(20, 20);
    // The width, right minus left, is 2^31, one more than a 32-bit int can hold, so the box cannot
    // be measured in int before it is cut to the surface.
    RECT huge{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 19, 19), RGB(0, 0, 0));
    // Back to white, so that black found after the next shape was drawn by that shape.
    FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The same for the shapes with an outline: only their part on the
    // surface is worked out.
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, huge.left, huge.top, huge.right, huge.bottom);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
    FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // At the height of the surface the triangle reaches about 2^29 to either side of x = 0, so
    // (10, 10) lies deep inside it.
    POINT triangle[] = {{-(1 << 30), -(1 << 30)}, {1 << 30, -(1 << 30)}, {0, 1 << 30}};
    Polygon(dc, triangle, 3);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 0));
}

TEST_F(Raster, LetterEGrowsWithItsCellAndTurnsLegibleAtOneCell)
{
    open(20, 20);
    // The first cell height at which the E is at least 7 rows tall; 0 until one is found.
    int drawnLegible = 0;
    int lastRows = 0;
    for (int cell = 1; cell <= 20; ++cell) {
        RECT all{0, 0, 20, 20};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HFONT f = cellFont(cell);
        HGDIOBJ oldFont = SelectObject(dc, f);
        TextOut(dc, 0, 0, "E", 1);
        SelectObject(dc, oldFont);
        DeleteObject(f);
        // Both stay at -1 when the cell is too small to leave any ink, which counts as 0 rows and
        // still passes the check against the cell's bottom.
        int first = -1;
        int last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (kwbtest::inked(GetPixel(dc, x, y))) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        int inked = first < 0 ? 0 : last - first + 1;
        // The glyph stays inside its cell and never shrinks as the cell grows.
        EXPECT_LE(last, cell - 1) << "cell " << cell;
        EXPECT_GE(inked, lastRows) << "cell " << cell;
        lastRows = inked;
        if (!drawnLegible && inked >= 7)
            drawnLegible = cell;
    }
    ASSERT_GT(drawnLegible, 0);
    // The default maximum zoom: one more than the first zoom at which a font
    // of 3 diagram units gets that cell (1000 units across a viewport of
    // 1000 x zoom / 1000 x 960 / 254 pixels), kept within 615 .. 2000.
    auto cellAt = [](int zoom) { return plat_mulDivRound(3, 1000 * zoom / 1000 * 960 / 254, 1000); };
    // A plain upward search finds the first match because the cell never shrinks as the zoom
    // grows. At zoom 1000 the viewport is 1000 * 960 / 254 = 3779 pixels and the cell 3 * 3779 /
    // 1000, rounded to 11.
    int zoom = 1;
    while (zoom <= 2000 && cellAt(zoom) < drawnLegible)
        ++zoom;
    ASSERT_LE(zoom, 2000);
    // One step less must fall short, which proves that the zoom found is the first.
    EXPECT_LT(cellAt(zoom - 1), drawnLegible);
    int maxZoom = std::clamp(zoom + 1, 615, 2000);
    // Strictly between the limits: the value comes from the letter's legibility and not from the
    // clamp.
    EXPECT_GT(maxZoom, 615);
    EXPECT_LT(maxZoom, 2000);
}

TEST_F(Raster, PenPatternsSetTheDocumentedPixelsAndRunOnAcrossCorners)
{
    struct Case {
        int style;
        const char* pixels; // the 20 pixels of a line from x 0 to x 20
    };
    // A dot is 1 on, 1 off; a dash is 6 on, 2 off; a dash-dot is 6 on, 2 off, 1 on, 2 off and so
    // repeats after 11 pixels.
    const Case cases[] = {
        {PS_SOLID, "11111111111111111111"},
        {PS_DOT, "10101010101010101010"},
        {PS_DASH, "11111100111111001111"},
        {PS_DASHDOT, "11111100100111111001"},
    };
    int y = 2;
    for (const Case& c : cases) {
        HPEN pen = CreatePen(c.style, 0, kBlack);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, 20, y);
        std::string got;
        for (int x = 0; x < 20; ++x)
            got += GetPixel(dc, x, y) == kBlack ? '1' : '0';
        EXPECT_EQ(got, c.pixels) << "style " << c.style;
        EXPECT_EQ(GetPixel(dc, 20, y), kWhite) << "the end point, style " << c.style;
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        // Every line has a row of its own with a blank one between, so no pattern can be read from
        // its neighbour.
        y += 2;
    }
    // A dash goes on round the corner of a polyline: 5 pixels across, then down.
    HPEN dash = CreatePen(PS_DASH, 0, kBlack);
    HGDIOBJ oldPen = SelectObject(dc, dash);
    // Pixels 30 to 34 of row 10 are the first five of a dash, and the corner (35, 10) is its
    // sixth. The gap then falls on rows 11 and 12, so the 20 pixels read the same as on a straight
    // line.
    const POINT corner[] = {{30, 10}, {35, 10}, {35, 30}};
    Polyline(dc, corner, 3);
    std::string got;
    for (int x = 30; x < 35; ++x)
        got += GetPixel(dc, x, 10) == kBlack ? '1' : '0';
    for (int yy = 10; yy < 25; ++yy)
        got += GetPixel(dc, 35, yy) == kBlack ? '1' : '0';
    EXPECT_EQ(got, "11111100111111001111");
    SelectObject(dc, oldPen);
    DeleteObject(dash);
}

// The focus frame inverts exactly the border pixels of its checkerboard,
// whatever the rectangle's parity, and a second call takes them back.
TEST_F(Raster, FocusFrameInvertsTheBordersCheckerboardAndASecondCallRestoresIt)
{
    struct Case {
        RECT r;
    };
    // Sizes 10 x 7, 7 x 7, 1 x 10, 8 x 1, 2 x 2 and 3 x 3: odd and even sides, and frames so thin
    // that opposite borders are the same pixels. A pixel inverted once for each border it is on
    // would come out wrong there.
    const Case cases[] = {{{2, 2, 12, 9}},    {{20, 3, 27, 10}}, {{30, 30, 31, 40}},
                          {{40, 40, 48, 41}}, {{5, 30, 7, 32}},  {{10, 50, 13, 53}}};
    const std::vector<COLORREF> white = snapshot();
    // A wide red pen, a raster operation and a current position are set up as bait: the frame must
    // neither draw with them nor change them, as the checks after the loop show.
    HPEN red = CreatePen(PS_SOLID, 3, kRed);
    const HGDIOBJ oldPen = SelectObject(dc, red);
    SetROP2(dc, R2_XORPEN);
    MoveToEx(dc, 60, 60, nullptr);
    for (const Case& c : cases) {
        const RECT& r = c.r;
        ASSERT_TRUE(DrawFocusRect(dc, &r));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool border = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                                    (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                // The checkerboard starts at the rectangle's own top left corner, not at the
                // surface's. For {5, 30, 7, 32} the pixels (5, 30) and (6, 31) are inverted and
                // the other two are not.
                const bool inverted = border && (x - r.left + y - r.top) % 2 == 0;
                ASSERT_EQ(GetPixel(dc, x, y), inverted ? kBlack : kWhite)
                    << x << "," << y << " in " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            }
        ASSERT_TRUE(DrawFocusRect(dc, &r));
        ASSERT_EQ(snapshot(), white) << r.left << "," << r.top;
    }
    // No width at all: the call succeeds and draws nothing, whereas a null rectangle makes it
    // fail.
    const RECT empty{5, 5, 5, 20};
    EXPECT_TRUE(DrawFocusRect(dc, &empty));
    EXPECT_EQ(snapshot(), white);
    EXPECT_EQ(GetROP2(dc), R2_XORPEN);
    // SelectObject returns the object it replaces, so this checks that the red pen was still
    // selected and also frees it for deletion.
    EXPECT_EQ(SelectObject(dc, oldPen), red);
    POINT at{};
    GetCurrentPositionEx(dc, &at);
    EXPECT_EQ(at.x, 60);
    EXPECT_FALSE(DrawFocusRect(dc, nullptr));
    DeleteObject(red);
}

TEST_F(Raster, RectangleAndEllipseHaveThePenOnTheEdgeAndTheBrushInside)
{
    HPEN red = CreatePen(PS_SOLID, 0, kRed);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(dc, red);
    HGDIOBJ oldBrush = SelectObject(dc, blue);
    // Right and bottom are exclusive: the red edge runs through columns 2 and 11 and rows 2 and 7,
    // and column 12 and row 8 stay white.
    Rectangle(dc, 2, 2, 12, 8);
    EXPECT_EQ(GetPixel(dc, 2, 2), kRed);
    EXPECT_EQ(GetPixel(dc, 11, 7), kRed);
    EXPECT_EQ(GetPixel(dc, 6, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 12, 5), kWhite);
    EXPECT_EQ(GetPixel(dc, 6, 8), kWhite);
    Ellipse(dc, 20, 20, 40, 30);
    EXPECT_EQ(GetPixel(dc, 30, 25), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 20, 25), kRed);
    // The corner of the bounding box lies outside the curve and gets neither pen nor brush.
    EXPECT_EQ(GetPixel(dc, 20, 20), kWhite);
    // The upper half of an ellipse's edge, counter-clockwise from the right.
    Arc(dc, 20, 40, 40, 60, 40, 50, 20, 50);
    EXPECT_EQ(GetPixel(dc, 30, 40), kRed);
    EXPECT_EQ(GetPixel(dc, 30, 59), kWhite);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(red);
    DeleteObject(blue);
}

// A shape drawn with R2_NOT on white inverts each pixel of its outline and
// its inside once: black exactly where a black pen and brush paint it. A
// pixel of the outline combined twice, or filled by the brush as well,
// would be white again.
TEST_F(Raster, AShapeInvertsEachOfItsPixelsOnceWhateverThePensWidth)
{
    const POINT star[] = {{32, 2}, {40, 60}, {4, 20}, {60, 20}, {24, 60}};
    const struct {
        const char* name;
        void (*draw)(HDC, const POINT*);
    } shapes[] = {
        {"rectangle", [](HDC d, const POINT*) { Rectangle(d, 6, 4, 58, 50); }},
        {"ellipse", [](HDC d, const POINT*) { Ellipse(d, 3, 8, 61, 57); }},
        {"self-crossing polygon", [](HDC d, const POINT* p) { Polygon(d, p, 5); }},
    };
    for (const auto& shape : shapes) {
        // With the wider pens the outline's segments overlap at the joins and the outline covers
        // part of the inside, which is where a pixel could be combined twice.
        for (int width : {1, 4, 7}) {
            // Slot 0 holds the picture painted with R2_COPYPEN, slot 1 the one inverted with
            // R2_NOT.
            std::vector<COLORREF> pictures[2];
            for (int rop2 : {R2_COPYPEN, R2_NOT}) {
                // Both passes need a white surface to start from. It is opened before the pen and
                // brush are selected, since they go into the new DC.
                open(64, 64);
                HPEN pen = CreatePen(PS_SOLID, width, kBlack);
                HBRUSH brush = CreateSolidBrush(kBlack);
                HGDIOBJ oldPen = SelectObject(dc, pen);
                HGDIOBJ oldBrush = SelectObject(dc, brush);
                SetROP2(dc, rop2);
                shape.draw(dc, star);
                pictures[rop2 == R2_NOT] = snapshot();
                SelectObject(dc, oldPen);
                SelectObject(dc, oldBrush);
                DeleteObject(pen);
                DeleteObject(brush);
            }
            EXPECT_EQ(pictures[1], pictures[0]) << shape.name << ", pen " << width;
        }
    }
}

// A black six-armed star on white, 7 x 7.
PlatImage starImage()
{
    const char* rows[] = {"...#...", "#..#..#", ".#.#.#.", "..###..", ".#.#.#.", "#..#..#", "...#..."};
    PlatImage image{7, 7, {}};
    for (const char* row : rows)
        for (int x = 0; x < 7; ++x)
            image.pixels.push_back(row[x] == '#' ? kBlack : kWhite);
    return image;
}

// A block transfer from a source rectangle that reaches past the source's
// edges copies the part inside, each pixel to its place, and leaves the
// destination as it was where the source has no pixels.
TEST_F(Raster, ABlitReachingPastTheSourcesEdgesCopiesOnlyItsPartInside)
{
    constexpr int kSide = 8;
    kwbtest::MemoryDc source(kSide, kSide);
    // Each source pixel carries its own coordinates in red and green, so a pixel copied to the
    // wrong place has the wrong colour. The largest value is 10 + 20 * 7 = 150.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            SetPixel(source.dc(), x, y, RGB(10 + 20 * x, 10 + 20 * y, 100));
    // The 12 x 12 request is larger than the 8 x 8 source, so even {0, 0} runs over the right and
    // bottom edges. From {-3, 2}, source column 0 lands at x = 4. {7, 7} leaves the single pixel
    // (1, 2), and the last two offsets miss the source altogether.
    const POINT offsets[] = {{0, 0}, {-3, 2}, {5, -4}, {7, 7}, {-12, 0}, {0, 9}};
    for (const POINT& from : offsets) {
        SCOPED_TRACE(std::to_string(from.x) + "," + std::to_string(from.y));
        open(16, 16);
        RECT all{0, 0, 16, 16};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &all, red);
        DeleteObject(red);
        // Success is expected even when no source pixel is inside.
        ASSERT_TRUE(BitBlt(dc, 1, 2, 12, 12, source.dc(), from.x, from.y, SRCCOPY));
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int sx = x - 1 + from.x;
                const int sy = y - 2 + from.y;
                const bool inside =
                    x >= 1 && x < 13 && y >= 2 && y < 14 && sx >= 0 && sx < kSide && sy >= 0 && sy < kSide;
                const COLORREF expected = inside ? RGB(10 + 20 * sx, 10 + 20 * sy, 100) : kRed;
                if (GetPixel(dc, x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Raster, InvertAndInvertMakesTheWhiteOfALoadedImageTransparent)
{
    HINSTANCE lib = plat_moduleHandle("rastertest");
    plat_registerBitmap(lib, nullptr, 101, starImage());
    // Counted after the image is registered, so that the comparison at the end covers just the
    // bitmaps the loads create.
    int bitmaps = plat_gdiLiveCount(OBJ_BITMAP);
    // Loaded at twice its size, so each pixel of the star becomes a 2 x 2 block; the check below
    // halves x and y to find it again.
    auto star = static_cast<HBITMAP>(LoadImage(lib, MAKEINTRESOURCE(101), IMAGE_BITMAP, 14, 14, LR_LOADTRANSPARENT));
    ASSERT_NE(star, nullptr);
    BITMAP bm{};
    GetObject(star, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 14);
    HDC image = CreateCompatibleDC(dc);
    HGDIOBJ oldImage = SelectObject(image, star);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, red);
    // Under a white source pixel, red is inverted to cyan, kept by the AND and inverted back to
    // red. Under a black one, red passes the first step unchanged, the AND clears it to black, and
    // the last step leaves it black.
    for (DWORD rop : {SRCINVERT, SRCAND, SRCINVERT})
        ASSERT_TRUE(BitBlt(dc, 10, 10, 14, 14, image, 0, 0, rop));
    const char* rows[] = {"...#...", "#..#..#", ".#.#.#.", "..###..", ".#.#.#.", "#..#..#", "...#..."};
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_EQ(GetPixel(dc, 10 + x, 10 + y), rows[y / 2][x / 2] == '#' ? kBlack : kRed) << x << "," << y;
    EXPECT_EQ(GetPixel(dc, 24, 13), kRed); // outside the blit
    // A plain copy shows the image itself: its background is still white, and (46, 40) falls on
    // column 3 of the star's first row.
    ASSERT_TRUE(BitBlt(dc, 40, 40, 14, 14, image, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc, 40, 40), kWhite);
    EXPECT_EQ(GetPixel(dc, 46, 40), kBlack);
    // The bitmap has to leave the DC before it can be deleted, and the deletion is checked below.
    SelectObject(image, oldImage);
    DeleteDC(image);
    DeleteObject(red);
    EXPECT_TRUE(DeleteObject(star));
    // Each load is a bitmap of its own.
    HBITMAP first = LoadBitmap(lib, MAKEINTRESOURCE(101));
    HBITMAP second = LoadBitmap(lib, MAKEINTRESOURCE(101));
    EXPECT_NE(first, second);
    DeleteObject(first);
    DeleteObject(second);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BITMAP), bitmaps);
    EXPECT_EQ(LoadImage(lib, "missing", IMAGE_BITMAP, 0, 0, 0), nullptr);
    plat_unregisterResources(lib);
}

TEST_F(Raster, CheckMarkIsBlackOnWhiteAtTheCheckMarkSize)
{
    // With no module given, the bitmap is one of the system's own; the caller still deletes its
    // handle.
    HBITMAP mark = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECK));
    ASSERT_NE(mark, nullptr);
    BITMAP bm{};
    GetObject(mark, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, LOWORD(GetMenuCheckMarkDimensions()));
    EXPECT_EQ(bm.bmHeight, HIWORD(GetMenuCheckMarkDimensions()));
    HDC image = CreateCompatibleDC(dc);
    HGDIOBJ oldImage = SelectObject(image, mark);
    EXPECT_EQ(GetPixel(image, 0, 0), kWhite);
    int black = 0;
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            black += GetPixel(image, x, y) == kBlack;
    // More black pixels than the mark has columns: a thin stroke with one pixel a column would not
    // be enough.
    EXPECT_GT(black, bm.bmWidth);
    SelectObject(image, oldImage);
    DeleteDC(image);
    DeleteObject(mark);
}

TEST_F(Raster, TextAtEscapement2700InksOnlyItsTallNarrowBox)
{
    // 2700 tenths of a degree, counter-clockwise, make the text read straight down. The extent is
    // still measured along the text, so cx becomes the height of the inked box and cy its width.
    HFONT f = cellFont(12, 2700);
    HGDIOBJ oldFont = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SIZE extent{};
    GetTextExtentPoint32(dc, "CSS3", 4, &extent);
    TextOut(dc, 30, 5, "CSS3", 4);
    // Starts inside out so that the first inked pixel sets all four sides. Without any ink both
    // differences are -65, and the check that the box is taller than wide fails.
    RECT inked{64, 64, -1, -1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(dc, x, y) != kWhite) {
                inked.left = std::min<LONG>(inked.left, x);
                inked.top = std::min<LONG>(inked.top, y);
                inked.right = std::max<LONG>(inked.right, x + 1);
                inked.bottom = std::max<LONG>(inked.bottom, y + 1);
            }
    // The box runs down from the reference point, the cell wide, left of it.
    EXPECT_GE(inked.left, 30 - extent.cy);
    EXPECT_LE(inked.right, 30);
    EXPECT_GE(inked.top, 5);
    EXPECT_LE(inked.bottom, 5 + extent.cx);
    EXPECT_GT(inked.bottom - inked.top, inked.right - inked.left);
    EXPECT_GT(inked.bottom - inked.top, extent.cx / 2);
    SelectObject(dc, oldFont);
    DeleteObject(f);
}

TEST_F(Raster, SurfacesBeyondTheBoundsFailWithoutAllocating)
{
    int bitmaps = plat_gdiLiveCount(OBJ_BITMAP);
    struct Case {
        int width;
        int height;
    };
    // Too many pixels, a side one past the limit, an empty width and a negative one: all are
    // refused with the same error, and the live count shows that no bitmap object stays behind.
    for (Case c : {Case{20000, 20000}, Case{PLAT_SURFACE_MAX_SIDE + 1, 1}, Case{0, 5}, Case{-1, 5}}) {
        SetLastError(0);
        EXPECT_EQ(CreateCompatibleBitmap(dc, c.width, c.height), nullptr) << c.width;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    }
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BITMAP), bitmaps);
}

TEST_F(Raster, OffLeavesTheSurfaceWhiteAndStillRecords)
{
    plat_setRaster(false);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 10, 10);
    EXPECT_EQ(GetPixel(dc, 1, 1), kWhite);
    // The line is recorded although it left no pixel; the move before it adds no record.
    EXPECT_EQ(plat_dcRecords(dc).size(), 1u);
    plat_setRaster(true);
    LineTo(dc, 20, 20);
    // This pixel belongs to the second line alone, as the first ended short of (10, 10).
    EXPECT_EQ(GetPixel(dc, 11, 11), kBlack);
}

TEST_F(Raster, WindowSurfaceTakesWhatTheWindowDcDraws)
{
    HWND window = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HDC windowDc = GetDC(window);
    EXPECT_EQ(GetPixel(windowDc, 39, 29), kWhite);
    // The window is 40 pixels wide, so x = 40 is the first column outside and has no colour to
    // return.
    EXPECT_EQ(GetPixel(windowDc, 40, 29), CLR_INVALID);
    SetPixel(windowDc, 3, 4, kRed);
    EXPECT_EQ(GetPixel(windowDc, 3, 4), kRed);
    ReleaseDC(window, windowDc);
    DestroyWindow(window);
}

TEST_F(Raster, APatternBrushFromAOneBitBitmapOutlivesItAndPaintsInTheDcsTwoColours)
{
    // Rows padded to 16 bits: the second byte of each word is padding.
    const BYTE rows[16] = {0x0F, 0xAA, 0xF0, 0xAA, 0xFF, 0xAA, 0x00, 0xAA,
                           0x81, 0xAA, 0x7E, 0xAA, 0x3C, 0xAA, 0xC3, 0xAA};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    ASSERT_NE(bitmap, nullptr);
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_NE(brush, nullptr);
    // Deleted before the brush is first used, so the brush must hold its own copy of the pattern.
    DeleteObject(bitmap);
    LOGBRUSH described{};
    ASSERT_EQ(GetObject(brush, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lbStyle, static_cast<UINT>(BS_PATTERN));

    SetTextColor(dc, kRed);
    SetBkColor(dc, kBlack);
    plat_beginRecordCapture();
    const RECT area{0, 0, 16, 8};
    FillRect(dc, &area, brush);
    const std::vector<PlatDrawRecord> drawn = plat_endRecordCapture();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_TRUE(drawn[0].brush.patterned);
    // The record keeps one byte a row: the padding byte after each is dropped.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(drawn[0].brush.pattern[y], rows[2 * y]) << "row " << y;
    // A set bit is the background colour, a clear one the text colour, and
    // the pattern repeats every eight pixels.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // The highest bit is the leftmost pixel. Row 0 is 0x0F, so x 0 to 3 are red, 4 to 7
            // black, and 8 to 11 red again.
            const bool set = (rows[2 * y] >> (7 - x % 8) & 1) != 0;
            ASSERT_EQ(GetPixel(dc, x, y), set ? kBlack : kRed) << x << "," << y;
        }
    DeleteObject(brush);

    EXPECT_EQ(CreateBitmap(8, 8, 1, 8, rows), nullptr) << "only one bit a pixel";
    // A valid bitmap, but with fewer than the 8 x 8 pixels of the pattern above, and no brush is
    // made from it.
    HBITMAP small = CreateBitmap(4, 4, 1, 1, rows);
    EXPECT_EQ(CreatePatternBrush(small), nullptr);
    DeleteObject(small);
}

} // namespace

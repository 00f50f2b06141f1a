#include "plat/windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/memory_dc.h"
#include "support/platform_root_fixture.h"

namespace {

class GdiRegions : public kwbtest::PlatformRootTest {
protected:
    RECT clipBox()
    {
        RECT box{};
        GetClipBox(dc, &box);
        return box;
    }

    kwbtest::MemoryDc memory{200, 200};
    HDC dc = memory.dc();
};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(GdiRegions, CombinationsGiveTheirBoxAndKind)
{
    struct Case {
        int mode;
        int kind;
        RECT box;
    };
    // Two overlapping squares: (0, 0)-(10, 10) and (5, 5)-(15, 15).
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
        RECT box{};
        EXPECT_EQ(GetRgnBox(out, &box), c.kind);
        EXPECT_TRUE(sameRect(box, c.box)) << c.mode;
    }
    // Disjoint squares have nothing in common; a square less itself is empty.
    HRGN far = CreateRectRgn(50, 50, 60, 60);
    EXPECT_EQ(CombineRgn(out, a, far, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(out, a, a, RGN_DIFF), NULLREGION);
    // The union of the two halves of a square is the square again.
    HRGN left = CreateRectRgn(0, 0, 5, 10);
    HRGN right = CreateRectRgn(5, 0, 10, 10);
    EXPECT_EQ(CombineRgn(out, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(out, a, b, 99), RGN_ERROR);
    for (HRGN r : {a, b, out, far, left, right})
        EXPECT_TRUE(DeleteObject(r));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), RGN_ERROR);
}

TEST_F(GdiRegions, EllipticRegionHoldsThePixelsWhoseCentresLieInTheEllipse)
{
    HRGN circle = CreateEllipticRgn(0, 0, 10, 10);
    RECT box{};
    EXPECT_EQ(GetRgnBox(circle, &box), COMPLEXREGION);
    EXPECT_TRUE(sameRect(box, RECT{0, 0, 10, 10}));
    // Corner pixels lie outside, the middle rows span the whole width.
    HRGN corner = CreateRectRgn(0, 0, 1, 1);
    HRGN middle = CreateRectRgn(0, 4, 10, 6);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, corner, circle, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(out, middle, circle, RGN_DIFF), NULLREGION);
    for (HRGN r : {circle, corner, middle, out})
        DeleteObject(r);
}

TEST_F(GdiRegions, CrescentClipKeepsTheRectangleBoxUntilRemoved)
{
    // A rectangle less an ellipse inside it, as a director's shadow is clipped.
    HRGN crescent = CreateRectRgn(10, 10, 110, 60);
    HRGN ellipse = CreateEllipticRgn(10, 10, 108, 58);
    ASSERT_EQ(CombineRgn(crescent, crescent, ellipse, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(SelectClipRgn(dc, crescent), COMPLEXREGION);
    EXPECT_TRUE(DeleteObject(crescent)); // the DC keeps its own copy
    EXPECT_TRUE(sameRect(clipBox(), RECT{10, 10, 110, 60}));
    LineTo(dc, 100, 100);
    EXPECT_TRUE(sameRect(plat_dcRecords(dc).back().clip, RECT{10, 10, 110, 60}));
    // Intersecting with a rectangle inside the ellipse leaves nothing.
    EXPECT_EQ(IntersectClipRect(dc, 50, 30, 60, 40), NULLREGION);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_TRUE(sameRect(clipBox(), RECT{0, 0, 200, 200}));
    LineTo(dc, 0, 0);
    EXPECT_TRUE(sameRect(plat_dcRecords(dc).back().clip, RECT{0, 0, 200, 200}));
    DeleteObject(ellipse);
}

TEST_F(GdiRegions, ClipBoxIsInLogicalUnitsAndIntersectClipRectMapsItsRectangle)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 2, 2, nullptr);
    EXPECT_EQ(IntersectClipRect(dc, 10, 10, 20, 30), SIMPLEREGION);
    EXPECT_TRUE(sameRect(clipBox(), RECT{10, 10, 20, 30}));
    LineTo(dc, 1, 1);
    EXPECT_TRUE(sameRect(plat_dcRecords(dc).back().clip, RECT{20, 20, 40, 60}));
    // A clip beyond the surface is cut to it.
    SelectClipRgn(dc, nullptr);
    HRGN big = CreateRectRgn(-50, -50, 500, 500);
    SelectClipRgn(dc, big);
    EXPECT_TRUE(sameRect(clipBox(), RECT{0, 0, 100, 100}));
    DeleteObject(big);
}

} // namespace

#include "graf/pagetest.h"

#include <gtest/gtest.h>

#include <plat/gdi.h>

#include "graf/graf.h"
#include "graf/pgparams.h"

namespace {

TEST(PageTest, BoxTouchingTheClipTopWithItsBottomIsNotOnThePage)
{
    struct Case {
        RECT box;
        BOOL expected;
    };
    // Clip 0, 100 .. 200, 300.
    const Case cases[] = {
        {{10, 50, 20, 100}, FALSE},    // bottom at the clip top
        {{10, 50, 20, 101}, TRUE},     // bottom one below it
        {{10, 300, 20, 320}, FALSE},   // top at the clip bottom
        {{200, 150, 220, 160}, FALSE}, // left at the clip right
        {{-50, 150, 199, 160}, TRUE},
    };
    for (const Case& c : cases) {
        DIAGPLACE place{};
        place.rc = c.box;
        EXPECT_EQ(isOnPage(&place, 0, 100, 200, 300), c.expected) << c.box.left << "," << c.box.top;
    }
}

TEST(PageTest, TextAcrossAPageBoundary)
{
    setGbPrinting(1);
    const PageParams& page = PageParams::getInstance();
    const int32_t boundary = page.pageColumnToX(1, 0);
    const int32_t width = page.getPageWidth();
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const char* text = "A longer label";
    const int32_t textTop = page.getTopMargin() + 10;
    // Page 1 (column 0) and page 2 (column 1) as clip rectangles.
    const int32_t firstRight = boundary;
    const int32_t secondRight = boundary + width;
    const int32_t top = page.getTopMargin();
    const int32_t bottom = top + page.getPageHeight();

    SetTextAlign(dc, TA_CENTER | TA_TOP);
    EXPECT_TRUE(isTextOnPage(dc, text, boundary, textTop, 0, top, firstRight, bottom));
    EXPECT_TRUE(isTextOnPage(dc, text, boundary, textTop, boundary, top, secondRight, bottom));

    // Left-aligned from just right of the boundary: on the second page only.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    EXPECT_FALSE(isTextOnPage(dc, text, boundary + 1, textTop, 0, top, firstRight, bottom));
    EXPECT_TRUE(isTextOnPage(dc, text, boundary + 1, textTop, boundary, top, secondRight, bottom));

    // A text above the clip is on neither.
    EXPECT_FALSE(isTextOnPage(dc, text, 5, top - 100, 0, top, firstRight, bottom));
    DeleteDC(dc);
    setGbPrinting(0);
}

TEST(PageTest, PageState)
{
    EXPECT_EQ(setEmptyPage(1), 1);
    EXPECT_EQ(isEmptyPage(), 1);
    setPageRow(2);
    setPageColumn(3);
    EXPECT_EQ(getPageRow(), 2);
    EXPECT_EQ(getPageColumn(), 3);
    setEmptyPage(0);
}

} // namespace

#include "graf/picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graf/drawtext.h"
#include "graf/zoom.h"
#include "paint_fixture.h"
#include "support/imt_text.h"
#include "support/png_read.h"

namespace {

TEST(DiagramPngSizeTest, ActualSizeWithinTheBoundTheLargestSmallerZoomBeyondIt)
{
    struct Case {
        int32_t width, height, wanted;
        int32_t zoom, pixelsX, pixelsY;
    };
    const Case cases[] = {
        {109, 114, 1000, 1000, 419, 438},    // actual size
        {600, 400, 1000, 1000, 2275, 1519},  // the margin of two units holds the shadow
        {0, 0, 1000, 1000, 7, 7},            // an empty diagram still has its margin
        {10000, 100, 1000, 866, 32734, 332}, // too wide for a surface's side
        {3000, 3000, 1000, 722, 8190, 8190}, // too many pixels for a surface
        {810, 1088, 1001, 1001, 3068, 4123}, // the bundled sample where its units' texts are legible
        {3000, 3000, 1001, 722, 8190, 8190}, // beyond the bound a larger wanted zoom changes nothing
    };
    for (const Case& c : cases) {
        DiagramPng size;
        ASSERT_TRUE(graf_diagramPngSize(c.width, c.height, 960, 960, &size, c.wanted)) << c.width;
        EXPECT_EQ(size.zoom, c.zoom) << c.width;
        EXPECT_EQ(size.marginX, 2);
        EXPECT_EQ(size.marginY, 2);
        EXPECT_EQ(size.width, c.pixelsX) << c.width;
        EXPECT_EQ(size.height, c.pixelsY) << c.width;
    }
}

TEST(DiagramPngSizeTest, NothingFitsBeyondTheBoundAtZoomOneOrWithoutAResolution)
{
    DiagramPng size;
    EXPECT_FALSE(graf_diagramPngSize(20000000, 100, 960, 960, &size));
    EXPECT_FALSE(graf_diagramPngSize(100, 100, 0, 960, &size));
    EXPECT_FALSE(graf_diagramPngSize(100, -1, 960, 960, &size));
    EXPECT_EQ(size.width, 0);
}

class DiagramPngTest : public kwbtest::PaintTest {
protected:
    void TearDown() override
    {
        std::remove(path_.c_str());
        PaintTest::TearDown();
    }
    // Writes the picture and reads it back through libpng.
    std::vector<unsigned char> write(DiagramPng& size)
    {
        EXPECT_TRUE(graf_writeDiagramPng(path_.c_str(), &size));
        return kwbtest::readRgba(path_, width_, height_);
    }
    COLORREF pixel(const std::vector<unsigned char>& rgba, int32_t x, int32_t y) const
    {
        const size_t at = (size_t(y) * width_ + size_t(x)) * 4;
        return RGB(rgba.at(at), rgba.at(at + 1), rgba.at(at + 2));
    }
    // The last black pixel of row `at` (across) or of column `at`.
    int32_t lastBlack(const std::vector<unsigned char>& rgba, int32_t at, bool across) const
    {
        for (int32_t i = int32_t(across ? width_ : height_) - 1; i >= 0; --i)
            if (pixel(rgba, across ? i : at, across ? at : i) == RGB(0, 0, 0))
                return i;
        return -1;
    }
    std::string path_ = kwbtest::processTempPath("diagram.png");
    png_uint_32 width_ = 0;
    png_uint_32 height_ = 0;
};

TEST_F(DiagramPngTest, ActualSizeFromTheOriginWithFrameAndShadowAndTheViewKept)
{
    kwbtest::PlacedModel model(600, 400);
    ready();
    graf_setCenter(2000, 200, 150);
    const PaintView before = paint_getView();
    DiagramPng size;
    const auto rgba = write(size);
    ASSERT_FALSE(rgba.empty());
    // Just above actual size: the units' texts (height 3) are legible there.
    EXPECT_EQ(size.zoom, drawtext_legibleZoom(3));
    EXPECT_EQ(size.zoom, 1001);
    EXPECT_EQ(width_, 2275u);
    EXPECT_EQ(height_, 1519u);
    // The bottom edge of the page at y = 400 of 402 units, the shadow below
    // it, white inside.
    const int32_t edge = lastBlack(rgba, 1000, false);
    EXPECT_NEAR(edge, 400 * 1519 / 402, 1);
    EXPECT_EQ(pixel(rgba, 1000, edge + 1), RGB(0, 0, 48));
    EXPECT_EQ(pixel(rgba, 1000, 1000), RGB(255, 255, 255));
    const PaintView after = paint_getView();
    EXPECT_EQ(after.zoom, before.zoom);
    EXPECT_EQ(after.scroll.x, before.scroll.x);
    EXPECT_EQ(after.scroll.y, before.scroll.y);
    EXPECT_EQ(after.margin.x, before.margin.x);
}

TEST_F(DiagramPngTest, ADiagramBeyondTheSurfaceBoundIsWrittenSmaller)
{
    kwbtest::PlacedModel model(10000, 100);
    ready();
    DiagramPng size;
    const auto rgba = write(size);
    ASSERT_FALSE(rgba.empty());
    EXPECT_EQ(size.zoom, 866);
    EXPECT_EQ(width_, 32734u);
    EXPECT_EQ(height_, 332u);
    // The right edge of the page is still in the picture.
    // The right edge of the page is still in the picture, the shadow beside
    // it and white beyond the shadow.
    const int32_t edge = lastBlack(rgba, 100, true);
    EXPECT_GT(edge, int32_t(width_) * 99 / 100);
    EXPECT_EQ(pixel(rgba, edge + 1, 100), RGB(0, 0, 48));
}

TEST_F(DiagramPngTest, AFileThatCannotBeWrittenIsRefused)
{
    kwbtest::PlacedModel model(100, 100);
    ready();
    path_ = kwbtest::processTempPath("no-such-folder/diagram.png");
    DiagramPng size;
    EXPECT_FALSE(graf_writeDiagramPng(path_.c_str(), &size));
    EXPECT_EQ(size.width, 102 * 960 / 254);
}

} // namespace

// The matrix editor's shared fonts, cell size and pattern brush.
#include "main/dir/dcfgdraw.h"

#include <gtest/gtest.h>

#include <plat/driver.h>

#include <cstring>
#include <vector>

#include "main_fixture.h"
#include "support/memory_dc.h"

namespace maintest {
namespace {

// Builds the editor's shared drawing resources on a small memory DC and checks the fonts, metrics
// and brush that the dcfg functions then hand out. The resources are shared state: a test creates
// them before it selects a font or reads a metric, and TearDown releases them so that the next
// test starts without any. Each select is paired with dcfg_restoreFont, which puts back the font
// the DC had before.
class DrawingResourcesTest : public MainLibTest {
protected:
    void TearDown() override
    {
        dcfg_releaseDrawingResources();
        MainLibTest::TearDown();
    }
    // The font a select put in place, read back through the select that
    // takes it out again.
    static LOGFONT fontAfter(HDC dc, void (*select)(HDC))
    {
        select(dc);
        // SelectObject returns the font it replaces, so swapping in a stock font is the way to get
        // hold of the one just selected.
        const HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        LOGFONT described{};
        GetObject(font, sizeof described, &described);
        // Put back first, so that dcfg_restoreFont finds the DC as the select left it.
        SelectObject(dc, font);
        dcfg_restoreFont(dc);
        return described;
    }
    // Measures with the shared cell font, so the resources must have been created before.
    static int letterWidth(HDC dc)
    {
        SIZE letter{};
        dcfg_selectCellFont(dc);
        GetTextExtentPoint32(dc, "A", 1, &letter);
        dcfg_restoreFont(dc);
        return letter.cx;
    }

    kwbtest::MemoryDc memory{64, 64};
};

TEST_F(DrawingResourcesTest, TheFontsFollowTheDcsTextHeight)
{
    const HDC dc = memory.dc();
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    dcfg_createDrawingResources(dc);
    const LOGFONT cell = fontAfter(dc, dcfg_selectCellFont);
    EXPECT_STREQ(cell.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(cell.lfWeight, FW_BOLD);
    EXPECT_EQ(cell.lfHeight, metrics.tmHeight);
    for (void (*select)(HDC) : {dcfg_selectAttributeFont, dcfg_selectLegendFont}) {
        const LOGFONT small = fontAfter(dc, select);
        EXPECT_STREQ(small.lfFaceName, "MS Sans Serif");
        EXPECT_EQ(small.lfWeight, FW_NORMAL);
        // The product is cut, not rounded: a text height of 16 gives 6.4 and so a font height of
        // 6.
        EXPECT_EQ(small.lfHeight, static_cast<int>(metrics.tmHeight * 0.4));
    }
}

TEST_F(DrawingResourcesTest, TheMetricsComeFromTheCellFontsLetterA)
{
    const HDC dc = memory.dc();
    dcfg_createDrawingResources(dc);
    const int a = letterWidth(dc);
    ASSERT_GT(a, 0);
    // With a letter 7 wide, columns and rows are 17 and the letter width metric is 9.
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH), a + 10);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT), a + 10);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_LETTER_WIDTH), a + 2);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_LETTER_WIDTH_2), a + 2);
    // 0 and 5 are not valid metric numbers and give -1.
    EXPECT_EQ(dcfg_getMetric(0), -1);
    EXPECT_EQ(dcfg_getMetric(5), -1);

    dcfg_setColumnWidth(a);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH), a + 10) << "a narrow header keeps the minimum";
    dcfg_setColumnWidth(a + 30);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_COLUMN_WIDTH), a + 30);
    // The return value is the height now in force: 1 is below the minimum and gives a + 10, while
    // a + 12 is taken as it is.
    EXPECT_EQ(dcfg_setRowHeight(1), a + 10);
    EXPECT_EQ(dcfg_setRowHeight(a + 12), a + 12);
    EXPECT_EQ(dcfg_getMetric(DCFG_METRIC_ROW_HEIGHT), a + 12);
}

TEST_F(DrawingResourcesTest, ThePatternBrushHasTheDottedRows)
{
    const HDC dc = memory.dc();
    dcfg_createDrawingResources(dc);
    const HBRUSH brush = dcfg_getPatternBrush();
    ASSERT_NE(brush, nullptr);
    // The capture encloses a single FillRect, so exactly one record is expected; the assertion on
    // the size also guards the access to drawn[0].
    plat_beginRecordCapture();
    const RECT area{0, 0, 8, 8};
    FillRect(dc, &area, brush);
    const std::vector<PlatDrawRecord> drawn = plat_endRecordCapture();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_TRUE(drawn[0].brush.patterned);
    const BYTE expected[8] = {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF};
    EXPECT_EQ(std::memcmp(drawn[0].brush.pattern, expected, sizeof expected), 0);
}

TEST_F(DrawingResourcesTest, OneSetLivesAtATimeAndReleaseTwiceDoesNothingTheSecondTime)
{
    const HDC dc = memory.dc();
    // Counts are compared with these starting values, since other GDI objects may be alive
    // already.
    const int fonts = plat_gdiLiveCount(OBJ_FONT);
    const int brushes = plat_gdiLiveCount(OBJ_BRUSH);
    const int bitmaps = plat_gdiLiveCount(OBJ_BITMAP);
    dcfg_createDrawingResources(dc);
    // The second create must replace the first set: the font count rises by 3 and not by 6, the
    // brush count by 1 and not by 2.
    dcfg_createDrawingResources(dc);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts + 3);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BRUSH), brushes + 1);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BITMAP), bitmaps) << "the pattern's bitmap is gone";
    dcfg_releaseDrawingResources();
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);
    EXPECT_EQ(plat_gdiLiveCount(OBJ_BRUSH), brushes);
    EXPECT_EQ(dcfg_getPatternBrush(), nullptr);
    dcfg_releaseDrawingResources();
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);
}

TEST_F(DrawingResourcesTest, RestoreGivesBackTheFontTheSelectReplaced)
{
    const HDC dc = memory.dc();
    dcfg_createDrawingResources(dc);
    // A font of the test's own has a handle that can be told from the shared fonts when it comes
    // back.
    const HFONT mine = CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const HGDIOBJ original = SelectObject(dc, mine);
    for (void (*select)(HDC) : {dcfg_selectCellFont, dcfg_selectAttributeFont, dcfg_selectLegendFont}) {
        select(dc);
        dcfg_restoreFont(dc);
        // The returned handle is the font that was in the DC, so getting mine proves the restore;
        // selecting it again changes nothing for the next round.
        EXPECT_EQ(SelectObject(dc, mine), mine);
    }
    // A font must be out of the DC before it is deleted.
    SelectObject(dc, original);
    DeleteObject(mine);
}

} // namespace
} // namespace maintest

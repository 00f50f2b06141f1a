/*
 * Checks how page geometry follows from the printer's border, the user's margins and the scale,
 * and when it reaches the global diagram settings. Each test works on a PageParams of its own, so
 * a scale or margin set there ends with the test. The printing, report drawing and page break
 * settings are global, and marginsInEffect() reads them, so the fixture sets the first two and the
 * tests put back what else they change. The last tests take the geometry from a device context
 * instead of the defaults.
 */
#include "graf/pgparams.h"

#include <gtest/gtest.h>

#include <plat/print.h>

#include "graf/graf.h"
#include "objs/globalflags.h"
#include "support/assert_hook.h"
#include "support/objs_start_fixture.h"

namespace {

// With printing on and margins not switched off, the margins are in effect whatever global flag 27
// says, so the expected numbers hold without touching that flag.
class PageParamsTest : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        kwbtest::ObjsStartedTest::SetUp();
        // The one instance exists first, so that the private ones under test
        // never count as it.
        PageParams::getInstance();
        setGbPrinting(1);
        setGbReportDrawing(0);
    }
    void TearDown() override
    {
        setGbPrinting(0);
        kwbtest::ObjsStartedTest::TearDown();
    }
};

TEST_F(PageParamsTest, LetterDefaultsAtFullScale)
{
    PageParams p;
    p.setScale(100);
    // Minimum margins are in hundredths of a millimetre, the margin getters in page units: 200
    // gives 2 at full scale. The usable width is what the two borders leave of the paper, 216 - 2
    // - 3 = 211.
    EXPECT_EQ(p.getMinMargins().left, 200);
    EXPECT_EQ(p.getMinMargins().right, 300);
    EXPECT_EQ(p.getMinMargins().top, 200);
    EXPECT_EQ(p.getMinMargins().bottom, 300);
    EXPECT_EQ(p.getLeftMargin(), 2);
    EXPECT_EQ(p.getRightMargin(), 3);
    EXPECT_EQ(p.getTopMargin(), 2);
    EXPECT_EQ(p.getBottomMargin(), 3);
    EXPECT_EQ(p.getUsableWidthMM(), 211);
    EXPECT_EQ(p.getUsableHeightMM(), 275);
    EXPECT_EQ(p.getPageWidth(), 211);
    EXPECT_EQ(p.getPageHeight(), 275);
}

TEST_F(PageParamsTest, MarginsNotInEffectAreTenUnits)
{
    PageParams p;
    // Switching the margins off changes only the margin getters; the page size still has the
    // printer's border taken out.
    p.setMarginsOff(1);
    EXPECT_EQ(p.getPageWidth(), 211);
    EXPECT_EQ(p.getPageHeight(), 275);
    for (int32_t m : {p.getLeftMargin(), p.getTopMargin(), p.getRightMargin(), p.getBottomMargin()})
        EXPECT_EQ(m, 10);
}

TEST_F(PageParamsTest, HalfScaleDoublesThePage)
{
    PageParams p;
    // Page units grow as the scale shrinks: 211 * 100 / 50 = 422, and the margin of 2 becomes 4.
    p.setScale(50);
    EXPECT_EQ(p.getPageWidth(), 422);
    EXPECT_EQ(p.getPageHeight(), 550);
    EXPECT_EQ(p.getLeftMargin(), 4);
}

TEST_F(PageParamsTest, ScaleOfZeroIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd throwing;
    PageParams p;
    EXPECT_INTERNAL_FAILURE(p.setScale(0));
}

TEST_F(PageParamsTest, UserMarginsRoundTripInHundredths)
{
    PageParams p;
    // Margins are kept in whole millimetres, cut and not rounded: 2599 comes back as 2500 and 250
    // as 200.
    p.setMargins(RECT{2599, 1000, 500, 250});
    const RECT m = p.getMargins();
    EXPECT_EQ(m.left, 2500);
    EXPECT_EQ(m.top, 1000);
    EXPECT_EQ(m.right, 500);
    EXPECT_EQ(m.bottom, 200);
    EXPECT_EQ(p.getLeftMargin(), 25);
    // A user margin below the printer's border leaves the border.
    EXPECT_EQ(p.getBottomMargin(), 3);
    EXPECT_EQ(p.getUsableWidthMM(), 216 - 25 - 5);
}

TEST_F(PageParamsTest, PageArithmetic)
{
    PageParams p;
    // Columns start after the left margin: (213 - 2) / 211 is 1, while 212 is the last unit of
    // column 0.
    EXPECT_EQ(p.xToPageColumn(213), 1);
    EXPECT_EQ(p.xToPageColumn(212), 0);
    EXPECT_EQ(p.pageColumnToX(1, 0), 213);
    EXPECT_EQ(p.pageRowToY(2, 5), 2 * 275 + 2 + 5);
    EXPECT_EQ(p.yToPageRow(2 + 275), 1);
}

TEST_F(PageParamsTest, MarginsInEffect)
{
    struct Case {
        int32_t printing, reportDrawing, pageBreaks, marginsOff, expected;
    };
    // Any one of the first three settings puts the margins in effect, and marginsOff overrules
    // them all.
    const Case cases[] = {
        {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 0, 0},
        {1, 0, 0, 1, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 1, 0}, {1, 1, 1, 1, 0},
    };
    PageParams p;
    const int32_t pageBreaks = getGlobalFlag(27);
    for (const Case& c : cases) {
        setGbPrinting(c.printing);
        setGbReportDrawing(c.reportDrawing);
        setGlobalFlag(27, c.pageBreaks);
        p.setMarginsOff(c.marginsOff);
        EXPECT_EQ(p.marginsInEffect(), c.expected) << c.printing << c.reportDrawing << c.pageBreaks << c.marginsOff;
    }
    setGlobalFlag(27, pageBreaks);
    setGbReportDrawing(0);
}

TEST_F(PageParamsTest, OnlyTheOneInstanceWritesTheDiagramSettings)
{
    PageParams& one = PageParams::getInstance();
    // Fixes a known starting point, so that a write by the private instance at 50% would show in
    // the width and the percentage.
    one.setScale(100);
    const int32_t width = getGPaperWidth();
    PageParams p;
    p.setScale(50);
    EXPECT_EQ(getGPaperWidth(), width);
    EXPECT_EQ(getGnPrintPct(), 100);
    one.setScale(50);
    EXPECT_EQ(getGPaperWidth(), one.getPageWidth());
    EXPECT_EQ(getGPaperLength(), one.getPageHeight());
    EXPECT_EQ(getGBorderL(), one.getLeftMargin());
    EXPECT_EQ(getGBorderB(), one.getBottomMargin());
    EXPECT_EQ(getGnPrintPct(), 50);
    // This instance outlives the test, so the full scale is put back for the tests that follow.
    one.setScale(100);
}

TEST_F(PageParamsTest, DefaultPrinterGeometry)
{
    HDC dc = CreateDC(nullptr, PLAT_DEFAULT_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    PageParams p;
    p.setFromPrinter(dc);
    // Letter paper with a border of a sixth of an inch: 4 mm each way.
    EXPECT_EQ(p.getMinMargins().left, 400);
    EXPECT_EQ(p.getLeftMargin(), 4);
    // A user margin of 25 mm over that border moves the usable area 21 mm in.
    p.setMargins(RECT{2500, 0, 0, 0});
    EXPECT_EQ(p.getLeftMargin(), 25);
    p.preparePrinterDC(dc, 0, 0);
    POINT viewport{};
    GetViewportOrgEx(dc, &viewport);
    const double unitsPerMM = double(GetDeviceCaps(dc, HORZRES)) / GetDeviceCaps(dc, HORZSIZE);
    // The device context starts at the printer's border already, so only the 25 - 4 = 21 mm beyond
    // it are moved, in device units and cut to a whole number.
    EXPECT_EQ(viewport.x, int(unitsPerMM * 21));
    p.setMargins(RECT{0, 0, 0, 0});

    setGbPrinting(1);
    // Row 1, column 2, both from 0: the window origin moves two page widths across and one page
    // height down.
    p.preparePrinterDC(dc, 1, 2);
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, p.getLeftMargin() + 2 * p.getPageWidth());
    EXPECT_EQ(origin.y, p.getTopMargin() + p.getPageHeight());
    SIZE extent{};
    GetViewportExtEx(dc, &extent);
    EXPECT_EQ(extent.cx, int(double(p.getUsableWidthMM()) * GetDeviceCaps(dc, HORZRES) / GetDeviceCaps(dc, HORZSIZE)));
    DeleteDC(dc);
}

TEST_F(PageParamsTest, NoPhysicalPageFallsBackToLetterAndClearsUserMargins)
{
    HDC display = CreateCompatibleDC(nullptr);
    ASSERT_NE(display, nullptr);
    PageParams p;
    p.setMargins(RECT{2500, 2500, 2500, 2500});
    setGbHaveMonochromePrinter(0);
    p.setFromPrinter(display);
    EXPECT_EQ(p.getMargins().left, 0);
    EXPECT_EQ(p.getPageWidth(), 211);
    EXPECT_EQ(p.getPageHeight(), 275);
    // The display's NUMCOLORS of -1 says nothing about colours.
    EXPECT_EQ(getGbHaveMonochromePrinter(), 0);
    DeleteDC(display);
}

TEST_F(PageParamsTest, TwoColourPrinterIsMonochrome)
{
    HDC dc = CreateDC(nullptr, PLAT_DEFAULT_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2);
    // Cleared first, so that the 1 can only come from setFromPrinter(). The setting is global and
    // is cleared again afterwards.
    setGbHaveMonochromePrinter(0);
    PageParams p;
    p.setFromPrinter(dc);
    EXPECT_EQ(getGbHaveMonochromePrinter(), 1);
    setGbHaveMonochromePrinter(0);
    DeleteDC(dc);
}

} // namespace

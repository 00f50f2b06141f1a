/*
 * Checks how diagram texts get their fonts, are judged legible, are fitted into boxes and are
 * written. Class heights, the zoom of the fonts, the printing flags and the page scale outlive a
 * single call, so a test sets them first, calls drawtext_initFonts where the fonts or their zoom
 * matter, and then asks for a font or a verdict. Results are read back through GDI: the LOGFONT of
 * a font, the number of live fonts and the drawing records of a memory DC. For the screen, the
 * limits are worked out a second time by drawing an "E" and counting its rows.
 */
#include "graf/drawtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/print.h>

#include "graf/pgparams.h"
#include "graf/zoom.h"
#include "support/ink.h"
#include "support/memory_dc.h"
#include "support/record_capture.h"
#include "support/test_printer.h"
#include "view_fixture.h"

namespace {

using DrawTextTest = kwbtest::GrafViewTest;

// The struct starts zeroed, so a handle that GetObject rejects reads as height 0 with an empty
// face name. Only the description is copied; the font stays with its owner.
LOGFONT fontOf(HGDIOBJ font)
{
    LOGFONT f{};
    GetObject(font, sizeof f, &f);
    return f;
}

// The class's font as selectClassFont picks it.
LOGFONT classFont(int32_t fontClass, HDC dc)
{
    // Selecting the class font hands back the font that was in the DC. Putting that one back makes
    // SelectObject return the class font, which is how its handle is reached here without owning
    // it.
    HGDIOBJ before = drawtext_selectClassFont(fontClass, dc);
    return fontOf(SelectObject(dc, before));
}

TEST_F(DrawTextTest, FontSetsFollowTheClassesAndTheDevice)
{
    kwbtest::MemoryDc memory(10, 10);
    // Baseline for the counts below; fonts that were alive before the test must not be charged to
    // the class set.
    const int fonts = plat_gdiLiveCount(OBJ_FONT);
    // The classes still have height 0 here, so the call creates nothing and a class has no font to
    // select.
    drawtext_initFonts(memory.dc(), 1000);
    EXPECT_EQ(drawtext_selectClassFont(3, memory.dc()), nullptr) << "no font for a class of height 0";
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);

    // Each class gets its own pair of heights, so a font stored under the wrong class, or the
    // small height taken for the normal one, shows up in lfHeight.
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c)
        drawtext_setClassHeights(c, 20 + c, 10 + c);
    drawtext_initFonts(memory.dc(), 1000);
    // Two fonts per class: one of the normal height and one of the small-zoom height, both created
    // up front whatever the zoom.
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts + 2 * DRAWTEXT_CLASSES);
    for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c) {
        SCOPED_TRACE(c);
        const LOGFONT f = classFont(c, memory.dc());
        EXPECT_STREQ(f.lfFaceName, "Arial");
        EXPECT_EQ(f.lfHeight, 20 + c);
        EXPECT_EQ(f.lfWidth, 0);
        // GDI counts angles in tenths of a degree counterclockwise, so 2700 is 270 degrees and
        // class 14 runs downwards. Orientation has to match the escapement for the letters to turn
        // with the line.
        EXPECT_EQ(f.lfEscapement, c == 14 ? 2700 : 0);
        EXPECT_EQ(f.lfOrientation, c == 14 ? 2700 : 0);
        EXPECT_EQ(f.lfWeight, c == 12 ? FW_BOLD : FW_NORMAL);
    }

    // The plotter must be listed before CreateDC asks for it by name. The usual test printer is
    // kept in the list behind it.
    writeFile(root() + "/printers.txt",
              std::string("Plotter|kwbspool|out.prn|25.4|25.4|216|280|2|2|211|275|2|0|1\n") + kwbtest::kTestPrinter);
    HDC plotter = CreateDC("kwbspool", "Plotter", "out.prn", nullptr);
    ASSERT_NE(plotter, nullptr);
    // Fonts belong to the device they were made for: the same class that was Arial on the memory
    // DC is Modern on the plotter. The count after the single drawtext_destroyFonts is back at the
    // baseline, so the set made for the memory DC must be released as well.
    drawtext_initFonts(plotter, 1000);
    EXPECT_STREQ(classFont(0, plotter).lfFaceName, "Modern");
    DeleteDC(plotter);
    drawtext_destroyFonts();
    EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts);
}

TEST_F(DrawTextTest, SmallZoomFontsBelow750AndOnPaperAtHalfScaleOrLess)
{
    drawtext_setClassHeights(5, 8, 1);
    kwbtest::MemoryDc memory(10, 10);
    // The small height 1 replaces the normal height 8 when the zoom is below 750, or when printing
    // or report drawing is on and the print percentage is 50 or less. Thus 749 gives 1 even at 100
    // percent, while zoom 1000 at 50 percent gives 1 on paper and 8 on the screen.
    struct Case {
        int32_t zoom;
        int32_t printing;
        int32_t reportDrawing;
        int32_t printPct;
        int32_t height;
    } cases[] = {
        {1000, 0, 0, 20, 8}, {750, 0, 0, 20, 8},  {749, 0, 0, 100, 1}, {1000, 1, 0, 50, 1},
        {1000, 1, 0, 51, 8}, {1000, 0, 1, 50, 1}, {1000, 0, 0, 50, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.printing << c.reportDrawing << " " << c.printPct);
        setGbPrinting(c.printing);
        setGbReportDrawing(c.reportDrawing);
        setGnPrintPct(c.printPct);
        // The flags and the percentage are set before this call because the choice between the two
        // heights is tested on the font selected after it.
        drawtext_initFonts(memory.dc(), c.zoom);
        // A height below 2 is kept as 1.
        EXPECT_EQ(classFont(5, memory.dc()).lfHeight, c.height);
    }
    setGbReportDrawing(0);
    drawtext_destroyFonts();
}

TEST_F(DrawTextTest, OnPaperTheScaleTimesTheHeightMustReachFifty)
{
    PageParams& page = PageParams::getInstance();
    // The page parameters are one shared instance, so the scale is saved here and put back at the
    // end for the tests that follow.
    const double scale = page.getScale();
    setGbPrinting(1);
    // Scale times height must be at least 50: at 20 percent, height 2 gives 40 and fails while 3
    // gives 60; at 10 percent, height 5 gives exactly 50 and passes.
    struct Case {
        double scale;
        int32_t smallestLegible;
    } cases[] = {{50, 1}, {20, 3}, {10, 5}};
    for (const Case& c : cases) {
        page.setScale(c.scale);
        for (int32_t h = 1; h <= 25; ++h)
            EXPECT_EQ(drawtext_heightLegible(h), h >= c.smallestLegible) << c.scale << "% height " << h;
        // Zero and negative heights are refused at whatever scale the table sets.
        EXPECT_FALSE(drawtext_heightLegible(0));
        EXPECT_FALSE(drawtext_heightLegible(-4));
    }
    page.setScale(scale);
}

TEST_F(DrawTextTest, OptimalScalingMakesEveryHeightLegibleAndRecordsTheSmallest)
{
    setGbOptimalScaling(1);
    // Starts above the heights asked for, so that each smaller one can lower it: 50 becomes 9,
    // then 4, and 30 and 6 leave it at 4. The refused height 0 must not be recorded, or the
    // minimum would end at 0.
    setGnSmallestFontHeight(50);
    kwbtest::RecordCapture capture;
    for (int32_t h : {9, 4, 30, 6})
        EXPECT_TRUE(drawtext_heightLegible(h)) << h;
    EXPECT_FALSE(drawtext_heightLegible(0));
    EXPECT_EQ(getGnSmallestFontHeight(), 4);
    EXPECT_TRUE(capture.finish().empty()) << "no probe";
}

// The probe's answer by the platform's rules: the cell height the mapping of
// the painting gives the font, and the rows an "E" of that cell inks more
// than half in a 20 x 20 bitmap.
int32_t rowsOfE(int32_t height, int32_t zoom)
{
    // paint_initDC works from the global zoom factor, so the wanted zoom is in force just around
    // that call and the caller's value is back before anything is measured.
    const int32_t saved = getZoomFactor();
    setZoomFactor(zoom);
    kwbtest::MemoryDc memory(1, 1);
    paint_initDC(memory.dc());
    setZoomFactor(saved);
    SIZE window{};
    SIZE viewport{};
    GetWindowExtEx(memory.dc(), &window);
    GetViewportExtEx(memory.dc(), &viewport);
    // The extents turn the logical height into pixels of the mapped DC. The floor of 1 matters
    // because CreateFont takes a height of 0 as a request for its default size.
    const int cell = std::max(1, plat_mulDivRound(height, std::abs(viewport.cy), std::abs(window.cy)));
    kwbtest::MemoryDc sheet(20, 20);
    // A positive height asks GDI for a cell of that size, where a negative one would size the
    // character without its internal leading.
    HFONT font = CreateFont(cell, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(sheet.dc(), font);
    TextOut(sheet.dc(), 0, 0, "E", 1);
    // The font has to leave the DC before it is deleted, as GDI does not delete a selected font.
    SelectObject(sheet.dc(), old);
    DeleteObject(font);
    int first = -1;
    int last = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (kwbtest::inked(GetPixel(sheet.dc(), x, y))) {
                if (first < 0)
                    first = y;
                last = y;
            }
    // The span runs from the first to the last inked row, both included, so ink in rows 3 to 9
    // counts as 7. A sheet without ink gives 0.
    return first < 0 ? 0 : last - first + 1;
}

// Walks the zoom upwards until the "E" covers seven rows and answers one more than that zoom. The
// walk starts at 3000 / height, so height 10 begins at 300; height must not be 0. If zoom 2000 or
// a later start fails as well, the answer is 2002. Height 1 starts at 3000 and so gets a single
// try.
int32_t expectedMinZoom(int32_t height)
{
    for (int32_t zoom = 3000 / height;; ++zoom) {
        if (rowsOfE(height, zoom) >= 7)
            return zoom + 1;
        if (zoom + 1 > 2000)
            return 2002;
    }
}

TEST_F(DrawTextTest, TheScreenProbeFollowsTheFontAndIsRunOncePerHeight)
{
    kwbtest::MemoryDc memory(10, 10);
    for (int32_t h = 1; h <= DRAWTEXT_MAX_PROBED_HEIGHT; ++h) {
        SCOPED_TRACE(h);
        const int32_t expected = expectedMinZoom(h);
        EXPECT_EQ(drawtext_minZoomForHeight(h), expected);
        EXPECT_EQ(getZoomFactor(), 1000) << "the zoom is given back";
        // The zoom given to drawtext_initFonts is the one legibility is judged by. Asking at the
        // limit and then one below it pins the limit exactly.
        drawtext_initFonts(memory.dc(), expected);
        EXPECT_TRUE(drawtext_heightLegible(h));
        // The capture begins after the limit for this height has been asked for, so a repeated
        // probe would leave drawing records in it.
        kwbtest::RecordCapture capture;
        drawtext_initFonts(memory.dc(), expected - 1);
        EXPECT_FALSE(drawtext_heightLegible(h));
        EXPECT_TRUE(capture.finish().empty()) << "the answer is kept";
    }
    // Taller texts read as the tallest probed one.
    for (int32_t zoom : {expectedMinZoom(19) - 1, expectedMinZoom(19)}) {
        // The two zooms lie on either side of the limit for height 19, so height 40 is compared
        // once with a refusal and once with an acceptance.
        drawtext_initFonts(memory.dc(), zoom);
        EXPECT_EQ(drawtext_heightLegible(40), drawtext_heightLegible(19)) << zoom;
    }
    drawtext_destroyFonts();
}

TEST_F(DrawTextTest, ClassLegibilityTakesTheSmallZoomHeight)
{
    setGbPrinting(1);
    PageParams& page = PageParams::getInstance();
    const double scale = page.getScale();
    page.setScale(20);
    // At 20 percent a height needs 3 units. The small height 2 gives 40 and fails although the
    // normal height 8 would give 160; with the pair swapped to 2 and 3, the small height 3 gives
    // 60 and passes.
    drawtext_setClassHeights(9, 8, 2);
    EXPECT_FALSE(drawtext_classLegible(9));
    drawtext_setClassHeights(9, 2, 3);
    EXPECT_TRUE(drawtext_classLegible(9));
    page.setScale(scale);
}

// Texts drawn into the DC, in order.
std::vector<std::string> textsOf(HDC dc)
{
    std::vector<std::string> texts;
    for (const PlatDrawRecord& r : plat_dcRecords(dc))
        if (r.op == PLAT_DRAW_TEXT)
            texts.push_back(r.text);
    return texts;
}

// On paper at full scale every height is legible: in a one-unit-per-pixel
// DC a created font of height h advances max(h / 2, 1) per character, the
// DC's own font 8.
class WriteRowsTest : public DrawTextTest {
protected:
    void SetUp() override
    {
        DrawTextTest::SetUp();
        // Saved once the base has been set up and restored before the base is torn down, so the
        // base sees the same scale at both ends.
        scale_ = PageParams::getInstance().getScale();
        PageParams::getInstance().setScale(100);
        setGbPrinting(1);
    }
    void TearDown() override
    {
        PageParams::getInstance().setScale(scale_);
        DrawTextTest::TearDown();
    }
    double scale_ = 100;
};

TEST_F(WriteRowsTest, TextsThatDoNotFitAreShortenedDownToFourCharacters)
{
    // A letter is at least one unit wide, so ten letters cannot fit in 8 units and the text is cut
    // to eight letters. The three dots are added on top and are not counted against the width.
    // Four letters in 3 units are cut to two rather than three.
    struct Case {
        int32_t width;
        const char* text;
        const char* written; // null: nothing
    } cases[] = {
        {200, "ABC", "ABC"},
        {20, "ABCDEFGHIJ", "ABCDEFGHIJ"}, // a smaller font
        {8, "ABCDEFGHIJ", "ABCDEFGH..."},
        {4, "ABCDEFG", "ABCD..."},
        {3, "ABCDEFGHIJ", "ABC..."},
        {3, "ABCD", "AB..."},
        {2, "ABC", nullptr}, // too short to shorten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + std::to_string(c.width));
        // A fresh DC per case keeps the records of one case out of the next.
        kwbtest::MemoryDc memory(200, 50);
        drawtext_initFonts(memory.dc(), 1000);
        const int fonts = plat_gdiLiveCount(OBJ_FONT);
        setGbOptimalScaling(1);
        // With optimal scaling on, a legibility question lowers this value to the height asked
        // about. It must still be 50 afterwards, so the fitting may not ask its questions in that
        // mode, and the flag must be on again when the call returns.
        setGnSmallestFontHeight(50);
        const LPCSTR texts[] = {c.text};
        drawtext_writeRows(memory.dc(), texts, 1, RECT{0, 0, c.width, 4});
        EXPECT_EQ(getGbOptimalScaling(), 1);
        EXPECT_EQ(getGnSmallestFontHeight(), 50) << "the texts are not merely measured";
        setGbOptimalScaling(0);
        std::vector<std::string> expected;
        if (c.written)
            expected.push_back(c.written);
        EXPECT_EQ(textsOf(memory.dc()), expected);
        EXPECT_EQ(plat_gdiLiveCount(OBJ_FONT), fonts) << "the fitting font is deleted";
    }
}

TEST_F(WriteRowsTest, RowsAreCentredInTheBox)
{
    kwbtest::MemoryDc memory(200, 50);
    const LPCSTR texts[] = {"AB", "CDEF"};
    // The box is 100 wide and 40 high, so its two rows are centred on y 15 and y 35 and both on x
    // 60. At 8 units a letter, "AB" is 16 wide and starts at 52, "CDEF" is 32 wide and starts at
    // 44.
    drawtext_writeRows(memory.dc(), texts, 2, RECT{10, 5, 110, 45});
    const std::vector<PlatDrawRecord> records = plat_dcRecords(memory.dc());
    ASSERT_EQ(records.size(), 2u);
    // In the DC's font; the rows are 20 units high.
    SIZE ab{};
    SIZE cdef{};
    GetTextExtentPoint32(memory.dc(), "AB", 2, &ab);
    GetTextExtentPoint32(memory.dc(), "CDEF", 4, &cdef);
    EXPECT_EQ(records[0].rect.left, 10 + (100 - ab.cx) / 2);
    EXPECT_EQ(records[0].rect.top, 5 + 10 - ab.cy / 2);
    EXPECT_EQ(records[1].rect.left, 10 + (100 - cdef.cx) / 2);
    EXPECT_EQ(records[1].rect.top, 5 + 30 - cdef.cy / 2);
}

TEST_F(WriteRowsTest, TheFitFontIsTheLargestLegibleOneInWhichEveryTextFits)
{
    kwbtest::MemoryDc memory(10, 10);
    const LPCSTR texts[] = {"ABCD", "AB"};
    // Three limits meet here: the width of the longest text, the box height divided by the rows,
    // and 6000 divided by the font zoom. Two rows in 12 units get 6 each, which is also the cap at
    // zoom 1000; at zoom 2000 the cap falls to 3 although the box has room for more.
    struct Case {
        int32_t fontZoom;
        RECT box;
        int32_t count;
        LONG height; // 0: none
    } cases[] = {
        {1000, {0, 0, 8, 12}, 1, 3},   {1000, {0, 0, 40, 12}, 2, 6}, // the rows share the height
        {2000, {0, 0, 40, 12}, 1, 3},                                // at most 6000 / font zoom
        {1000, {0, 0, 3, 12}, 1, 0},                                 // too narrow at any height
        {1000, {0, 0, 40, 12}, 0, 0},                                // no rows
        {1000, {0, 0, 40, 12}, -1, 0},                               // no rows
    };
    // "ABCD" is 8 units wide at height 3 and 12 at height 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.right << " x " << c.box.bottom << " / " << c.count);
        // Must come before the fitting, as the cap on the height follows the zoom given here.
        drawtext_initFonts(memory.dc(), c.fontZoom);
        // The caller owns the returned font and deletes it. Null means that no height fits or that
        // there are no rows.
        HFONT font = drawtext_fitFont(memory.dc(), texts, c.count, c.box);
        EXPECT_EQ(font ? fontOf(font).lfHeight : 0, c.height);
        DeleteObject(font);
    }
    drawtext_destroyFonts();
}

TEST_F(DrawTextTest, MeasuringAndReportFonts)
{
    kwbtest::MemoryDc memory(10, 10);
    HFONT font = drawtext_createFont(memory.dc(), 7);
    LOGFONT f = fontOf(font);
    EXPECT_EQ(f.lfHeight, 7);
    EXPECT_EQ(f.lfWeight, FW_NORMAL);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_STREQ(f.lfFaceName, "Arial");
    DeleteObject(font);

    font = drawtext_createTimesFont(12, FW_BOLD);
    f = fontOf(font);
    // Size 12 becomes 12 x 20 = 240 units. The minus sign makes GDI take it as the character
    // height instead of the cell height.
    EXPECT_EQ(f.lfHeight, -240);
    EXPECT_EQ(f.lfWeight, FW_BOLD);
    EXPECT_EQ(f.lfCharSet, ANSI_CHARSET);
    EXPECT_STREQ(f.lfFaceName, "Times New Roman");
    DeleteObject(font);

    drawtext_setMetricMapping(memory.dc());
    SIZE window{};
    SIZE viewport{};
    GetWindowExtEx(memory.dc(), &window);
    GetViewportExtEx(memory.dc(), &viewport);
    // Isotropic mapping keeps a unit equally long in both directions, hence the equal extents
    // below; 1000 units cover 7559 pixels, about 7.56 pixels each.
    EXPECT_EQ(GetMapMode(memory.dc()), MM_ISOTROPIC);
    EXPECT_EQ(window.cx, 1000);
    EXPECT_EQ(window.cy, 1000);
    // Twice the millimetres of a 96 dpi display: 2000 x 960 / 254.
    EXPECT_EQ(viewport.cx, 7559);
    EXPECT_EQ(viewport.cy, 7559);
}

} // namespace

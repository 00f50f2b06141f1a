/*
 * Checks what painting the diagram produces on the screen and on a printed page, by reading
 * captured drawing records instead of pixels. Most tests build a PlacedModel, call ready, change
 * some global state, then paint and filter the returned records by operation, colour or text. The
 * printed-text tests call the text layer on a memory context themselves, and the pen tests compare
 * the pen handles returned for a connection without drawing it. Flags, titles and page sizes are
 * global, so several tests and fixtures set values back when they finish.
 */
#include "graf/paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>

#include "di/cmint.h"
#include "di/diview.h"
#include "di/viswarn.h"
#include "graf/pagebreak.h"
#include "graf/pagetest.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "paint_fixture.h"

namespace {

using kwbtest::lineText;

// Covers the paint cycle as a whole: when it redraws, when it copies the old picture and when it
// does nothing. The model is a local of SetUp while machine_ is used later, so the tests rely on
// the machine outliving the model.
class PaintDriverTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        kwbtest::PlacedModel model(600, 400);
        machine_ = model.machine(RECT{50, processorTop, 150, processorBottom});
        ready();
    }
    tagMACHINE* machine_ = nullptr;
};

TEST_F(PaintDriverTest, TheWindowGetsOneCopyOfTheClientArea)
{
    const auto records = paint();
    // The flag splits the records by target: true selects those made on the window, false those
    // made elsewhere. The picture is composed off the window and reaches it as a single SRCCOPY
    // blit, which avoids flicker.
    const auto window = onWindow(records, true);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].op, PLAT_DRAW_BLIT);
    EXPECT_EQ(window[0].rop, DWORD(SRCCOPY));
    EXPECT_EQ(lineText(window[0]), "0,0-400,300");
    EXPECT_FALSE(onWindow(records, false).empty());
    EXPECT_EQ(getTextDirty(), 0);
}

TEST_F(PaintDriverTest, APaintDuringACommandShowsThePreviousPictureAndWaits)
{
    // Leaves a finished picture behind, which the paint during the command then shows again.
    paint();
    setInCommand(1);
    const RECT asked{10, 20, 50, 60};
    InvalidateRect(display_, &asked, FALSE);
    kwbtest::RecordCapture capture;
    paint_WM_PAINT();
    const auto records = capture.finish();
    // One blit and nothing else: the model may be half changed during a command, so no painter
    // runs.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].op, PLAT_DRAW_BLIT);
    EXPECT_EQ(records[0].dcKind, PLAT_DC_WINDOW);
    // The command's rebuild invalidates the rectangle again.
    setInCommand(0);
    RECT pending{};
    // The paint has validated the window, or Windows would keep sending WM_PAINT for the length of
    // the command. The rectangle is remembered apart from the update region, and
    // invalidateAnyPendingRect hands it back.
    EXPECT_FALSE(GetUpdateRect(display_, &pending, FALSE));
    invalidateAnyPendingRect(display_);
    ASSERT_TRUE(GetUpdateRect(display_, &pending, FALSE));
    // The rectangle is wrapped in a record just to reuse lineText's formatting.
    EXPECT_EQ(lineText(PlatDrawRecord{PLAT_DRAW_LINE, pending, "", 0, 0, 0, nullptr}), "10,20-50,60");
}

TEST_F(PaintDriverTest, LoggedChangesMarkTheTextDirtyAndDrawNothingNew)
{
    paint();
    // A logged change to the machine is enough to hold back the redraw: the paint makes one record
    // and notes in the text dirty flag that a redraw is still owed.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    undo_save(&machine_->hdr);
    auto records = paint();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(getTextDirty(), 1);
    undo_redoInProgressPrivate();

    setTextDirty(0);
    // A cleared OK-to-paint flag has the same effect as a logged change, dirty mark included.
    setOKToPaint(0);
    records = paint();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(getTextDirty(), 1);
    setOKToPaint(1);

    setTextDirty(0);
    // Dirty positions also hold back the redraw, but this case leaves the text dirty flag at 0.
    setPositionDirty(1);
    records = paint();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(getTextDirty(), 0);
    setPositionDirty(0);

    // Printing and a fatal exit paint nothing at all.
    setGbPrinting(1);
    EXPECT_TRUE(paint().empty());
    setGbPrinting(0);
    setFatalErr(1);
    EXPECT_TRUE(paint().empty());
    setFatalErr(0);
    // With the flags cleared the full redraw is back, so the empty results above came from the
    // flags and not from a window with nothing to paint.
    EXPECT_EQ(paint().size() > 1, true);
}

TEST_F(PaintDriverTest, TenPaintsLeakNoObject)
{
    // Objects created once and then kept exist after this first paint, so they are not mistaken
    // for leaks.
    paint();
    const DWORD kinds[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION, OBJ_DC};
    std::vector<int> before;
    for (DWORD kind : kinds)
        before.push_back(plat_gdiLiveCount(kind));
    for (int i = 0; i < 10; ++i)
        paint();
    for (size_t k = 0; k < std::size(kinds); ++k)
        EXPECT_EQ(plat_gdiLiveCount(kinds[k]), before[k]) << "kind " << kinds[k];
}

TEST(TrivialClipTest, WidensByOneUnitWithinItsLimits)
{
    // Left and right move outwards by one, 10 to 9 and 300 to 301, while top and bottom pass
    // unchanged. The widening stops at 0 and 32767: a left of 0 stays, and one of -20 is raised to
    // 0. A right of 40000, already past the limit, is kept as it is.
    const struct {
        RECT given;
        RECT clip;
    } cases[] = {
        {{10, 20, 300, 400}, {9, 20, 301, 400}},
        {{1, 0, 32766, 5}, {0, 0, 32767, 5}},
        {{0, -5, 32767, 5}, {0, -5, 32767, 5}},
        {{-20, 0, 40000, 5}, {0, 0, 40000, 5}},
    };
    for (const auto& c : cases) {
        paint_setTrivClipRect(c.given.left, c.given.top, c.given.right, c.given.bottom);
        const RECT clip = paint_getTrivClipRect();
        EXPECT_EQ(clip.left, c.clip.left) << c.given.left;
        EXPECT_EQ(clip.top, c.clip.top);
        EXPECT_EQ(clip.right, c.clip.right) << c.given.right;
        EXPECT_EQ(clip.bottom, c.clip.bottom);
    }
}

// Paints an empty 600 by 400 diagram, so that the lines found belong to the page frame, its shadow
// or the page grid.
class FrameTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        kwbtest::PlacedModel model(600, 400);
        ready();
    }
    std::vector<std::string> lines(const std::vector<PlatDrawRecord>& records, int style)
    {
        std::vector<std::string> out;
        // Only records made off the window are looked at; the pen style then tells the solid frame
        // edges from the dotted page grid.
        for (const PlatDrawRecord& r : onWindow(records, false))
            if (r.op == PLAT_DRAW_LINE && r.pen.style == style)
                out.push_back(lineText(r));
        return out;
    }
    std::vector<PlatDrawRecord> shadows(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<PlatDrawRecord> out;
        // The shadow is recognised by being a polygon filled with this dark blue, so a change of
        // that colour has to be made here too.
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_POLYGON && r.brush.color == RGB(0, 0, 48))
                out.push_back(r);
        return out;
    }
};

TEST_F(FrameTest, AtTheOriginOnlyTheBottomAndRightEdgesAndTheShadow)
{
    ASSERT_EQ(paint_getScrollOrigin().x, 0);
    ASSERT_EQ(paint_getScrollOrigin().y, 0);
    const auto records = paint();
    EXPECT_EQ(lines(records, PS_SOLID), (std::vector<std::string>{"0,400-600,400", "600,400-600,0"}));
    const auto shadow = shadows(records);
    ASSERT_EQ(shadow.size(), 1u);
    const POINT m = paint_getPageMargin();
    EXPECT_EQ(m.x, 6);
    // An L-shaped outline around the right and bottom of the 600 by 400 page, 6 units wide. It
    // starts 6 below the top right corner, runs out to 606,406 and begins 6 in from the left, as a
    // shadow cast down and to the right would.
    const std::vector<POINT> expected = {{600, 6}, {606, 6}, {606, 406}, {6, 406}, {6, 400}, {600, 400}};
    ASSERT_EQ(shadow[0].points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shadow[0].points[i].x, expected[i].x) << i;
        EXPECT_EQ(shadow[0].points[i].y, expected[i].y) << i;
    }
}

TEST_F(FrameTest, ScrolledTheWholeFrameAndNoShadowAwayFromTheEdges)
{
    graf_setCenter(2000, 200, 150);
    // Guards the setup: without scrolling, the frame would be drawn as two separate edges and the
    // checks below would test the wrong case.
    ASSERT_NE(paint_getScrollOrigin().x, 0);
    const auto records = paint();
    std::vector<std::string> frames;
    // Scrolled, the frame is one rectangle with a null brush. It keeps its full size, 0,0-600,400,
    // even where it runs out of view.
    for (const PlatDrawRecord& r : onWindow(records, false))
        if (r.op == PLAT_DRAW_RECTANGLE && r.brush.null)
            frames.push_back(lineText(r));
    EXPECT_EQ(frames, std::vector<std::string>{"0,0-600,400"});
    EXPECT_TRUE(lines(records, PS_SOLID).empty());
    EXPECT_TRUE(shadows(records).empty());
}

TEST_F(FrameTest, ThePageGridWithPageBreaksShown)
{
    // The size fits the pages exactly: 10 + 3 * 200 + 10 = 620 across and 5 + 2 * 150 + 5 = 310
    // down.
    kwbtest::PlacedModel model(620, 310);
    setGBorderL(10);
    setGBorderT(5);
    setGBorderR(10);
    setGBorderB(5);
    setGPaperWidth(200);
    setGPaperLength(150);
    setGPagesX(3);
    setGPagesY(2);
    // Brings the whole diagram into view, so that no grid line is dropped by the clip.
    paint_ZoomFitWind();
    EXPECT_TRUE(lines(paint(), PS_DOT).empty());
    setGlobalFlag(27, 1);
    // Vertical lines stand at 10 + k * 200 for k from 0 to 3, horizontal ones at 5 + k * 150 for k
    // from 0 to 2. Both outer edges count, which gives 4 + 3 lines.
    EXPECT_EQ(lines(paint(), PS_DOT),
              (std::vector<std::string>{"10,5-10,305", "210,5-210,305", "410,5-410,305", "610,5-610,305", "10,5-610,5",
                                        "10,155-610,155", "10,305-610,305"}));
    // Only the lines inside the clip.
    graf_setCenter(1000, 50, 40);
    const RECT clip = paint_getTrivClipRect();
    const auto zoomed = lines(paint(), PS_DOT);
    // A line is kept or dropped as a whole: the two that remain still run their full length,
    // beyond the clip.
    EXPECT_EQ(zoomed, (std::vector<std::string>{"10,5-10,305", "10,5-610,5"}))
        << clip.left << " " << clip.top << " " << clip.right << " " << clip.bottom;
    setGlobalFlag(27, 0);
}

// Painters that write their kind's name, so that the records show the order,
// and note the selection's mark colour they paint on.
std::vector<std::pair<std::string, COLORREF>> g_markColours;
void nameOf(HDC dc, const char* name)
{
    TextOut(dc, 0, 0, name, lstrlen(name));
    g_markColours.emplace_back(name, paint_markColor());
}
// Defines a painter with the signature the table expects. The text starts with one letter and a
// space, G for the graphics pass and T for the text pass, which is the pattern layers looks for.
#define RECORDING_PAINTER(fn, text)                                                                                    \
    void fn(HDC dc)                                                                                                    \
    {                                                                                                                  \
        nameOf(dc, text);                                                                                              \
    }
RECORDING_PAINTER(connectorG, "G connectors")
RECORDING_PAINTER(connectorT, "T connectors")
RECORDING_PAINTER(dirG, "G directors")
RECORDING_PAINTER(dirT, "T directors")
RECORDING_PAINTER(switchG, "G crossbars")
RECORDING_PAINTER(switchT, "T crossbars")
RECORDING_PAINTER(cabinetG, "G cabinets")
RECORDING_PAINTER(cabinetT, "T cabinets")
RECORDING_PAINTER(pcuG, "G controllers")
RECORDING_PAINTER(pcuT, "T controllers")
RECORDING_PAINTER(hosG, "G strings")
RECORDING_PAINTER(hosT, "T strings")
void machineG(tagMACHINE*, HDC dc)
{
    // Machine painters take the machine as well, so the macro cannot produce them. They run once
    // for each machine in view, so two machines leave this name twice.
    nameOf(dc, "G machine");
}
void machineT(tagMACHINE*, HDC dc)
{
    nameOf(dc, "T machine");
}

// Replaces the real painters with the recording ones, so the tests see which kinds are visited and
// in what order without depending on how a kind is drawn.
class LayerTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // The initialisation is by position, so this order must match the fields of PaintPainters,
        // graphics before text within each kind. A swapped pair would show up as a wrong order in
        // the tests.
        paint_painters() = PaintPainters{machineG, machineT, connectorG, connectorT, dirG, dirT, switchG,
                                         switchT,  cabinetG, cabinetT,   pcuG,       pcuT, hosG, hosT};
    }
    static std::vector<std::string> layers(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        // Keeps "G machine" but drops a footer such as "Foot one", whose second character is not a
        // space.
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT && r.text.size() > 2 && r.text[1] == ' ')
                out.push_back(r.text);
        return out;
    }
    static std::vector<std::string> texts(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT)
                out.push_back(r.text);
        return out;
    }
};

TEST_F(LayerTest, TheKindsInTheirOrderThenTheirTexts)
{
    kwbtest::PlacedModel model(150, 110);
    model.machine(RECT{5, processorTop, 40, processorBottom});
    model.machine(RECT{50, processorTop, 90, processorBottom});
    ready();
    // All graphics come before the first text, so no shape can cover a label. The text pass has an
    // order of its own: the controllers' texts follow the machines' directly, ahead of the
    // connectors'.
    EXPECT_EQ(layers(paint()), (std::vector<std::string>{"G machine", "G machine", "G connectors", "G directors",
                                                         "G crossbars", "G cabinets", "G controllers", "G strings",
                                                         "T machine", "T machine", "T controllers", "T connectors",
                                                         "T directors", "T crossbars", "T cabinets", "T strings"}));
    // Processors hidden: their texts are left out.
    setViewFlag(1005, 1);
    const auto hidden = layers(paint());
    setViewFlag(1005, 0);
    // Just the text pass skips them; the graphics painter is still called for both machines.
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "T machine"), 0);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "G machine"), 2);
}

// A selected object's labels are painted opaque on the mark colour in the
// text pass, after the graphics pass has deleted its objects.
TEST_F(LayerTest, TheTextPassPaintsOnTheSameMarkColourAsTheGraphicsPass)
{
    kwbtest::PlacedModel model(150, 110);
    model.machine(RECT{5, processorTop, 40, processorBottom});
    ready();
    // The list is global and still holds what earlier tests recorded.
    g_markColours.clear();
    paint();
    const COLORREF mark = getVisWarnColorForWarning(0x200);
    // Rules out black, because a colour that was lost and reads as 0 would otherwise compare
    // equal.
    ASSERT_NE(mark, RGB(0, 0, 0));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(g_markColours.empty());
    for (const auto& [painter, colour] : g_markColours)
        EXPECT_EQ(colour, mark) << painter;
}

TEST_F(LayerTest, BandsOutsideTheClipAreNotVisited)
{
    kwbtest::PlacedModel model(600, 400);
    model.machine(RECT{5, processorTop, 40, processorBottom});
    ready();
    // The top left corner at actual size: only the processors' band.
    graf_setCenter(1000, 50, 40);
    const auto top = paint();
    // Confirms that the clip really ends above the directors' lanes, since the expected list
    // depends on that geometry.
    ASSERT_LT(paint_getTrivClipRect().bottom, directorPortLaneTop - 10);
    // Controllers and strings are missing because their bands lie below the clip. Connectors,
    // directors, crossbars and cabinets are called all the same.
    EXPECT_EQ(layers(top),
              (std::vector<std::string>{"G machine", "G connectors", "G directors", "G crossbars", "G cabinets",
                                        "T machine", "T connectors", "T directors", "T crossbars", "T cabinets"}));
    // The bottom: no processors.
    graf_setCenter(1000, 300, 360);
    const auto bottom = layers(paint());
    // The clip now starts below the row of CU interfaces, so the processors' band is out of sight
    // and the strings are in it.
    ASSERT_GT(paint_getTrivClipRect().top, cuInterfaceRowY);
    EXPECT_EQ(std::count(bottom.begin(), bottom.end(), "G machine"), 0);
    EXPECT_EQ(std::count(bottom.begin(), bottom.end(), "G strings"), 1);
}

// Sets up a small 100 by 75 diagram with two footers and no title; a test that needs a title sets
// its own.
class TitleTest : public LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        kwbtest::PlacedModel model(100, 75);
        ready();
        setChartFoot1("Foot one");
        setChartFoot2("Foot two");
    }
    // Titles, footers and block heights are global and would otherwise reach the tests that
    // follow.
    void TearDown() override
    {
        setChartTitle("");
        setChartFoot1("");
        setChartFoot2("");
        setGnTitleBlockHt(30);
        setGnFooterBlockHt(13);
        LayerTest::TearDown();
    }
    // Returns a pointer into the given vector, or null when the text was not drawn. It dangles
    // once that vector is reassigned or destroyed, so callers keep the records in a variable and
    // search again after each paint.
    static const PlatDrawRecord* find(const std::vector<PlatDrawRecord>& records, const std::string& text)
    {
        for (const PlatDrawRecord& r : records)
            if (r.op == PLAT_DRAW_TEXT && r.text == text)
                return &r;
        return nullptr;
    }
    // The device cell height of a font `units` high in the view's mapping.
    static int cellOf(int32_t units)
    {
        kwbtest::MemoryDc memory(1, 1);
        paint_initDC(memory.dc());
        // Two points are mapped and subtracted, so the scroll origin cancels out and the scale
        // alone remains.
        POINT p[2] = {{0, 0}, {0, units}};
        LPtoDP(memory.dc(), p, 2);
        return p[1].y - p[0].y;
    }
};

TEST_F(TitleTest, ATitleWiderThanThePageShrinksDownToHeightOne)
{
    setGPaperWidth(50);
    // No font height fits 255 wide letters into 50 units, so this runs the shrinking down to its
    // floor, which is 1 and not 0.
    setChartTitle(std::string(255, 'W').c_str());
    auto records = paint();
    const PlatDrawRecord* title = find(records, getChartTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.height, cellOf(1));
    EXPECT_EQ(title->rect.top, 0);

    setChartTitle("Chart");
    records = paint();
    title = find(records, "Chart");
    ASSERT_NE(title, nullptr);
    // A title that fits keeps the height of 15. The paper is still 50 wide, with its middle at 25,
    // so the centre of 50 checked next comes from the diagram's width of 100.
    EXPECT_EQ(title->font.height, cellOf(15));
    // Centred on the diagram's width.
    EXPECT_NEAR((title->rect.left + title->rect.right) / 2, 50, 1);
}

TEST_F(TitleTest, FootersSitAtTheBottomRightOnTheScreen)
{
    const auto records = paint();
    const PlatDrawRecord* one = find(records, "Foot one");
    const PlatDrawRecord* two = find(records, "Foot two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The line height is measured from the two records, so the check does not depend on the font.
    // One more line below the top of the second footer must reach the diagram's bottom at 75.
    const int32_t line = two->rect.top - one->rect.top;
    EXPECT_GT(line, 0);
    EXPECT_EQ(two->rect.top + line, 75);
    // One unit inside the right edge: 100 - 1.
    EXPECT_EQ(two->rect.right, 99);
    EXPECT_EQ(one->rect.right, 99);
    // No application name or date on the screen.
    for (const std::string& t : texts(records))
        EXPECT_EQ(t.find("Printed"), std::string::npos) << t;
}

TEST_F(TitleTest, AnIllegibleTitleHeightWritesNoFootersEither)
{
    setChartTitle("Chart");
    // A title block of 2 is too low to read, and that drops the footers as well, although their
    // own block is a generous 30.
    setGnTitleBlockHt(2);
    setGnFooterBlockHt(30);
    auto records = paint();
    EXPECT_EQ(find(records, "Chart"), nullptr);
    EXPECT_EQ(find(records, "Foot one"), nullptr);
    EXPECT_EQ(find(records, "Foot two"), nullptr);
    // Only the title height changes here, and the footers return with the title.
    setGnTitleBlockHt(30);
    records = paint();
    EXPECT_NE(find(records, "Chart"), nullptr);
    EXPECT_NE(find(records, "Foot two"), nullptr);
}

// A printed page: the printing calls the text layer itself on a DC mapped
// one unit to one pixel, the clip set to the page.
class PrintedTextTest : public TitleTest {
protected:
    // The printing flag switches the text layer to its printed form. Model and paper are both 266
    // by 202, so one page holds everything. The clip is given as 1 to 265 because setting it
    // widens each side by one, which makes it 0 to 266, the paper's width.
    void SetUp() override
    {
        TitleTest::SetUp();
        kwbtest::PlacedModel model(266, 202);
        setGPaperWidth(266);
        setGPaperLength(202);
        setGbPrinting(1);
        setGnPrintPct(100);
        paint_setTrivClipRect(1, 0, 265, 202);
    }
    std::vector<PlatDrawRecord> printText()
    {
        // The text layer needs its fonts on this context first. They are destroyed before the
        // caller sees the records, so the font heights read later have to come from the records
        // themselves.
        drawtext_initFonts(page_.dc(), 1000);
        kwbtest::RecordCapture capture;
        paint_allText(page_.dc());
        drawtext_destroyFonts();
        return capture.finish();
    }
    kwbtest::MemoryDc page_{300, 220};
};

TEST_F(PrintedTextTest, FootersOneAndTwoLinesAboveThePageBottom)
{
    const auto records = printText();
    const PlatDrawRecord* one = find(records, "Foot one");
    const PlatDrawRecord* two = find(records, "Foot two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->font.height, 4);
    // The lowest line is the page label's.
    EXPECT_EQ(two->rect.bottom, 202 - 4);
    EXPECT_EQ(one->rect.bottom, 202 - 8);
    EXPECT_EQ(two->rect.right, 265);
    {
        kwbtest::RecordCapture capture;
        paint_pageRowColumn(page_.dc());
        const auto label = capture.finish();
        ASSERT_EQ(label.size(), 1U);
        EXPECT_LE(label[0].rect.right, 265);
        // The label may touch the second footer but not overlap it.
        EXPECT_GE(label[0].rect.top, two->rect.bottom);
    }
    // The application name and the date on the left, bottom-aligned.
    bool printed = false;
    // The text is matched by its beginning, since the date behind it changes from run to run.
    for (const PlatDrawRecord& r : records)
        if (r.op == PLAT_DRAW_TEXT && r.text.rfind("Printed ", 0) == 0) {
            printed = true;
            EXPECT_EQ(r.rect.bottom, 202);
            EXPECT_EQ(r.rect.left, 0);
        }
    // Without this check the loop would pass even if no such line had been drawn.
    EXPECT_TRUE(printed);
    EXPECT_NE(find(records, graf_getAppName()), nullptr);
}

TEST_F(PrintedTextTest, PrintedFooterHeightFollowsThePrintScale)
{
    // The font grows as the print scale shrinks, so that the footer stays readable on paper: half
    // the scale doubles 4 to 8. The growth ends at 19, which is why 21 and 10 percent give the
    // same height.
    const struct {
        int32_t percent;
        int height;
    } cases[] = {{100, 4}, {50, 8}, {30, 14}, {21, 19}, {10, 19}};
    for (const auto& c : cases) {
        setGnPrintPct(c.percent);
        const PlatDrawRecord* two = nullptr;
        const auto records = printText();
        two = find(records, "Foot two");
        ASSERT_NE(two, nullptr) << c.percent;
        EXPECT_EQ(two->font.height, c.height) << c.percent;
    }
    // Footers too wide for the paper shrink: 255 characters (as long as a
    // footer gets) fit the 266 units only below the height of 4.
    setGnPrintPct(100);
    setChartFoot1(std::string(300, 'x').c_str());
    const auto records = printText();
    // Only the first footer is too wide, but the second is examined: both lines share one font
    // height and shrink together.
    const PlatDrawRecord* two = find(records, "Foot two");
    ASSERT_NE(two, nullptr);
    EXPECT_LT(two->font.height, 4);
    EXPECT_GE(two->font.height, 1);
}

TEST_F(PrintedTextTest, ThePageLabelGivesRowThenColumn)
{
    setPageRow(2);
    // Row and column differ, so a label that swapped them would read "[3/2]" and not be found.
    setPageColumn(3);
    // In the printed footers' font of the page's text pass.
    printText();
    kwbtest::RecordCapture capture;
    paint_pageRowColumn(page_.dc());
    const auto records = capture.finish();
    const PlatDrawRecord* label = find(records, "[2/3]");
    ASSERT_NE(label, nullptr);
    // The label is anchored at its bottom right corner, so it ends at 265,202 whatever its width.
    EXPECT_EQ(label->textAlign, UINT(TA_RIGHT | TA_BOTTOM));
    EXPECT_EQ(label->rect.right, 265);
    EXPECT_EQ(label->rect.bottom, 202);
    EXPECT_EQ(label->font.height, 4);
}

} // namespace

namespace {

// Asks which pen a cable end or interface line gets. One CU interface with a cable serves as the
// connection, and the tests vary its marks, warnings, flags and cable type and compare pen
// handles.
class LinePenTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Has to come before the tests call draw_pen, whose handles they compare with the pens
        // chosen.
        draw_preparePens(memory_.dc());
        setViewFlag(VIEWFLAG_PATCHPORTS, 1);
        controller_ = model_.controller(RECT{10, 20, 30, 50});
        end_ = model_.cuInterface(controller_, RECT{10, 10, 30, 20}, INTTYPE_SERIAL);
        cable_.sCableType = 1;
        // The interface keeps a plain pointer to the fixture's cable, so a test can change the
        // cable's type in place and ask again.
        end_->cm.lpCable = &cable_;
    }
    void TearDown() override
    {
        setViewFlag(VIEWFLAG_PATCHPORTS, 0);
        setGbPaintSelectedCablesOnly(0);
        PaintTest::TearDown();
    }
    kwbtest::MemoryDc memory_{10, 10};
    kwbtest::PlacedModel model_{600, 400};
    tagCONTROLLER* controller_ = nullptr;
    tagCUINT* end_ = nullptr;
    tagCABLE cable_{};
};

TEST_F(LinePenTest, OnASelectedConnection)
{
    // Mark 0x400 selects the marked pen and beats both dashing and the trunk types 11 and 12. With
    // 0x200 set as well, as in 0x600, the line falls back to the ordinary highlight.
    const struct {
        uint16_t marks;
        int16_t cableType;
        BOOL dashed;
        DrawPen pen;
    } cases[] = {
        {0, 1, TRUE, DRAWPEN_HIGHLIGHT_DASHED},  {0x400, 1, TRUE, DRAWPEN_MARKED_CONNECTION},
        {0, 1, FALSE, DRAWPEN_HIGHLIGHT},        {0x400, 1, FALSE, DRAWPEN_MARKED_CONNECTION},
        {0x600, 1, FALSE, DRAWPEN_HIGHLIGHT},    {0, 11, FALSE, DRAWPEN_HIGHLIGHT_TRUNK},
        {0, 12, FALSE, DRAWPEN_HIGHLIGHT_TRUNK}, {0x400, 12, FALSE, DRAWPEN_MARKED_CONNECTION},
    };
    for (const auto& c : cases) {
        end_->cm.place.wMarks = c.marks;
        cable_.sCableType = c.cableType;
        EXPECT_EQ(paint_cableEndPen(&end_->cm, TRUE, c.dashed), draw_pen(c.pen))
            << std::hex << c.marks << " cable " << std::dec << c.cableType << " dashed " << c.dashed;
    }
    // Trunks only show as such with the patchports.
    setViewFlag(VIEWFLAG_PATCHPORTS, 0);
    cable_.sCableType = 11;
    end_->cm.place.wMarks = 0;
    EXPECT_EQ(paint_cableEndPen(&end_->cm, TRUE, FALSE), draw_pen(DRAWPEN_HIGHLIGHT));
    EXPECT_EQ(paint_interfacePen(&end_->cm, TRUE, FALSE), draw_pen(DRAWPEN_HIGHLIGHT));
}

TEST_F(LinePenTest, OffTheSelection)
{
    // Warnings come first, even on a dashed line: 0x4 gives warning pen 7, and 0x6 gives pen 6
    // because the 0x2 in it takes precedence. 0x200 does not change the pen. Without a warning,
    // dashing beats the serial pen, and otherwise the permanent flag and the trunk types choose
    // among four pens.
    const struct {
        uint16_t warnings;
        int16_t cableType;
        bool permanent;
        BOOL dashed;
        HPEN pen;
    } cases[] = {
        {0, 1, false, FALSE, draw_pen(DRAWPEN_SERIAL)},
        {0, 1, true, FALSE, draw_pen(DRAWPEN_PERMANENT)},
        {0, 11, false, FALSE, draw_pen(DRAWPEN_SERIAL_TRUNK)},
        {0, 12, true, FALSE, draw_pen(DRAWPEN_PERMANENT_TRUNK)},
        {0, 1, false, TRUE, draw_pen(DRAWPEN_DASHED)},
        {0x4, 1, false, FALSE, draw_warningPen(7)},
        {0x6, 1, false, TRUE, draw_warningPen(6)},
        {0x200, 1, false, FALSE, draw_pen(DRAWPEN_SERIAL)},
    };
    for (const auto& c : cases) {
        end_->cm.place.wVisWarnings = c.warnings;
        cable_.sCableType = c.cableType;
        end_->cm.wCmIntFlags = c.permanent ? 0x8 : 0;
        EXPECT_EQ(paint_cableEndPen(&end_->cm, FALSE, c.dashed), c.pen)
            << std::hex << c.warnings << " cable " << std::dec << c.cableType << " permanent " << c.permanent;
    }
    end_->cm.wCmIntFlags = 0;
    end_->cm.place.wVisWarnings = 0;
    end_->cm.lInterfaceType = INTTYPE_PARALLEL;
    EXPECT_EQ(paint_cableEndPen(&end_->cm, FALSE, FALSE), draw_pen(DRAWPEN_CABLE));
    // Only selected cables: no pen off the selection, warnings or not.
    setGbPaintSelectedCablesOnly(1);
    // Null stands for a line that is not to be drawn, and the warning set next does not bring a
    // pen back.
    EXPECT_EQ(paint_cableEndPen(&end_->cm, FALSE, FALSE), nullptr);
    end_->cm.place.wVisWarnings = 0x4;
    EXPECT_EQ(paint_cableEndPen(&end_->cm, FALSE, FALSE), nullptr);
    // The selection is still drawn, and the warning 0x4 left from above does not replace its
    // highlight.
    EXPECT_EQ(paint_cableEndPen(&end_->cm, TRUE, FALSE), draw_pen(DRAWPEN_HIGHLIGHT));
}

TEST_F(LinePenTest, AnInterfaceLineKnowsNoTrunksButOpenEnds)
{
    // Trunk type and permanent flag are both set so that the test can show them being ignored: the
    // interface line still gets the plain serial pen.
    cable_.sCableType = 11;
    end_->cm.wCmIntFlags = 0x8;
    // Hung below a channel path.
    tagPATH* path = model_.path(RECT{10, 0, 20, 5});
    path->lInterfaceType = INTTYPE_SERIAL;
    // The link is made in both directions, in the path's list and through lpSuper. The removal
    // below likewise undoes both, so the interface really has nothing above it.
    logcableSrc_insertSubCmInt(path, end_, 0);
    end_->lpSuper = &path->hdr;
    EXPECT_EQ(paint_interfacePen(&end_->cm, FALSE, FALSE), draw_pen(DRAWPEN_SERIAL));
    // Nothing above and nothing further on the cable.
    logcableSrc_removeSubCmInt(path, end_);
    end_->lpSuper = nullptr;
    EXPECT_EQ(paint_interfacePen(&end_->cm, FALSE, FALSE), draw_warningPen(7));
    end_->cm.lInterfaceType = INTTYPE_PARALLEL;
    // An open end is flagged on serial lines; the same open end on a parallel interface gets the
    // ordinary cable pen.
    EXPECT_EQ(paint_interfacePen(&end_->cm, FALSE, FALSE), draw_pen(DRAWPEN_CABLE));
}

TEST_F(LinePenTest, AnOwnerDrawnDottedDotsItsLines)
{
    tagCONNECTOR* connector = model_.connector(RECT{10, 40, 18, 48}, CONNECTOR_PATCHPORT);
    connector->cm.lInterfaceType = INTTYPE_SERIAL;
    connector->cm.lpCable = &cable_;
    // Connects the patchport to something above it, so that it does not count as an open end and
    // get the warning pen.
    connector->lpUpper = &end_->cm.hdr;
    EXPECT_EQ(paint_interfacePen(&connector->cm, FALSE, FALSE), draw_pen(DRAWPEN_SERIAL));
    connector->cm.wDrawFlags = 0x1;
    EXPECT_EQ(paint_interfacePen(&connector->cm, FALSE, FALSE), draw_pen(DRAWPEN_DOTTED_CONNECTION));
    // Selected, a dotted line takes the marked pen instead of the highlight.
    EXPECT_EQ(paint_interfacePen(&connector->cm, TRUE, FALSE), draw_pen(DRAWPEN_MARKED_CONNECTION));
    // Dashed lines keep their pen.
    EXPECT_EQ(paint_interfacePen(&connector->cm, FALSE, TRUE), draw_pen(DRAWPEN_DASHED));
    // A CU interface's line follows its controller.
    controller_->wFlags = 0x1;
    // The interface's own draw flags are untouched; bit 0x1 on its controller is what dots the
    // line.
    EXPECT_EQ(paint_cableEndPen(&end_->cm, FALSE, FALSE), draw_pen(DRAWPEN_DOTTED_CONNECTION));
    EXPECT_EQ(paint_cableEndPen(&end_->cm, TRUE, FALSE), draw_pen(DRAWPEN_MARKED_CONNECTION));
}

} // namespace

namespace {

using PageBreakTest = kwbtest::PaintTest;

TEST_F(PageBreakTest, ASpanAcrossAPageColumnMovesPastIt)
{
    setGbPrinting(1);
    const PageParams& page = PageParams::getInstance();
    // The x at which the second page column begins; the spans below are placed around it.
    const int32_t boundary = page.pageColumnToX(1, 0);
    // A span from 5 before the boundary to 5 after it moves by 5 + 1 = 6, so that it starts just
    // past the boundary. Spans wholly on one side stay. The last one is one and a half pages wide
    // and fits on no page, so moving it would gain nothing.
    const struct {
        int32_t left, right, shift;
    } cases[] = {
        {boundary - 5, boundary + 5, 6},
        {boundary + 2, boundary + 20, 0},
        {boundary - 30, boundary - 3, 0},
        {boundary - page.getPageWidth() / 2, boundary + page.getPageWidth(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snk_pageBreakShiftX(c.left, c.right), c.shift) << c.left - boundary << " " << c.right - boundary;
    // The screen without page breaks has no pages.
    setGbPrinting(0);
    EXPECT_EQ(snk_pageBreakShiftX(boundary - 5, boundary + 5), 0);
}

TEST_F(PageBreakTest, InHouseRulersForPrintingHangFromEveryPageRow)
{
    kwbtest::PlacedModel model(100, 75);
    // Two page rows of 40 units fit the height of 75, so the second pair of rulers hangs 40 below
    // the first.
    setGPaperLength(40);
    setGPagesY(2);
    ready();
    setInHouse(1);
    // The test turns on the in-house flag together with this variable to get the rulers, and puts
    // both back after the paint.
    SetEnvironmentVariable("INHOUSE", "PRINTING");
    const auto records = paint();
    // Passing a null value deletes the variable, so later tests in the same process do not see it.
    SetEnvironmentVariable("INHOUSE", nullptr);
    setInHouse(0);
    // Ticks every 1.58 units: 63 across 100 units, on two rulers in each of
    // two page rows; the frame around the diagram.
    size_t ticks = 0;
    std::vector<std::string> numbers;
    for (const PlatDrawRecord& r : records) {
        // A tick is a vertical line of at most 25 units. The limit keeps out the frame's right
        // edge, which is 75 long.
        if (r.op == PLAT_DRAW_LINE && r.rect.left == r.rect.right && std::abs(r.rect.bottom - r.rect.top) <= 25)
            ++ticks;
        if (r.op == PLAT_DRAW_TEXT && r.text.size() == 1 && std::isdigit(static_cast<unsigned char>(r.text[0])))
            numbers.push_back(r.text + "@" + std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom));
    }
    EXPECT_EQ(ticks, 63u * 4);
    // Each entry is digit@right,bottom. A number stands every 25 units, at 25 and 15 for the two
    // rulers of the first page row and 40 lower, at 65 and 55, for the second.
    EXPECT_EQ(numbers, (std::vector<std::string>{"0@0,25", "0@0,15", "1@25,25", "1@25,15", "2@50,25", "2@50,15",
                                                 "3@75,25", "3@75,15", "0@0,65", "0@0,55", "1@25,65", "1@25,55",
                                                 "2@50,65", "2@50,55", "3@75,65", "3@75,55"}));
}

} // namespace

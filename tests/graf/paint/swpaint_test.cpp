/*
 * Paints crossbar switches into a recording device context and checks the recorded lines and dots
 * by position, colour and pen. Two painters are covered: the small matrix inside a switch's box,
 * and the drawing of one configuration for a report or for the diagram. Each test builds its own
 * switch, sets connections, selections or marks on it, paints, and then filters the records by
 * operation. The order of the records matters, because several tests pick a line or a dot by its
 * index.
 */
#include "graf/swpaint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/switch.h"
#include "graf/selmarks.h"
#include "procpaint_fixture.h"

namespace {

class CrossbarPaintTest : public kwbtest::ProcessorPaintTest {
protected:
    static RECT ellipseAt(const PlatDrawRecord& r) { return r.rect; }
    std::vector<PlatDrawRecord> matrix(tagSWITCH* crossbar, const RECT& box, BOOL selected)
    {
        return capture([&](HDC dc) { switch_paintConnectivity(dc, crossbar, box, selected); });
    }
    // Paints the whole configuration in one piece: from port 0 and link 0, with as many columns as
    // ports and as many rows as links. A 160 x 80 box with two of each therefore has cells of 80 x
    // 40.
    std::vector<PlatDrawRecord> config(tagSWITCH* crossbar, int32_t cfg, const RECT& box, BOOL forDiagram)
    {
        const int32_t ports = crossbar->lPortCount;
        const int32_t links = crossbar->lLinkCount;
        return capture([&](HDC dc) {
            switch_paintConfigConnectivity(dc, crossbar, cfg, box, 0, ports, ports, 0, links, links, 3, forDiagram);
        });
    }
};

// A single port and link leave one possible hop, so no dot is needed to tell which it is. The line
// runs from the box's lower left corner (100,90) to its upper right (160,50).
TEST_F(CrossbarPaintTest, OnePortAndOneLinkShowADottedDiagonal)
{
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    const auto records = matrix(crossbar, RECT{100, 50, 160, 90}, FALSE);
    const auto lines = ofOp(records, PLAT_DRAW_LINE);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(linesOf(records), std::vector<std::string>{"100,90-160,50"});
    EXPECT_EQ(lines[0].pen.style, PS_DOT);
    EXPECT_TRUE(ofOp(records, PLAT_DRAW_ELLIPSE).empty());
}

TEST_F(CrossbarPaintTest, APortsLineRunsDownToItsLowestDefinedConnection)
{
    // Port 0 to link 1 is the one defined hop. Its dot lies in the middle of the first column, x
    // 100 + 15, and of the second row, y 50 + 20 + 10, so at (115,80). Port 1 and links 0 and 2
    // have no connection and get no line.
    tagSWITCH* crossbar = switch_saveNew(2, 3);
    const int32_t cfg = switch_addConfig(crossbar, "A");
    swConfig_setConnection(crossbar, cfg, 0, 1);
    // The matrix draws the shown configuration, so the new one has to be made the shown one before
    // painting.
    crossbar->lShownConfig = cfg;
    // Columns 30 wide from x 115, rows 20 high from y 60.
    const auto records = matrix(crossbar, RECT{100, 50, 160, 110}, FALSE);
    const std::vector<std::string> expected = {// port 0 from link 1 up to the strip; port 1 has none
                                               "115,80-115,60", "115,60-115,50",
                                               // link 1 from port 0 to the right, each a unit left
                                               "114,80-145,80", "144,80-160,80"};
    EXPECT_EQ(linesOf(records), expected);
    const auto dots = ofOp(records, PLAT_DRAW_ELLIPSE);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].brush.color, RGB(0, 0, 0));
}

TEST_F(CrossbarPaintTest, ASelectedPermittedConnectionTakesTheMarkColourOrWhiteInAMarkedSwitch)
{
    // No configuration shown: nothing defined, everything permitted.
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    crossbar->lShownConfig = -1;
    // All four hops are permitted, yet one dot is expected: without a definition, a hop appears
    // because it is selected. Every recorded line must then belong to that hop and carry its
    // colour.
    switch_setConnectionSelected(crossbar, 1, 0);
    for (const BOOL selected : {FALSE, TRUE}) {
        const COLORREF expected = selected ? RGB(255, 255, 255) : paint_markColor();
        const auto records = matrix(crossbar, RECT{100, 50, 160, 90}, selected);
        const auto dots = ofOp(records, PLAT_DRAW_ELLIPSE);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0].brush.color, expected);
        const auto lines = ofOp(records, PLAT_DRAW_LINE);
        ASSERT_FALSE(lines.empty());
        for (const PlatDrawRecord& line : lines)
            EXPECT_EQ(line.pen.color, expected);
    }
}

// A report's dot is a third of the smaller of a column and a row across,
// centred on the middle of its column and row.
TEST_F(CrossbarPaintTest, TheReportMatrixDotIsAThirdOfACellOnTheMiddleOfItsColumnAndRow)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    const int32_t cfg = switch_addConfig(crossbar, "A");
    swConfig_setConnection(crossbar, cfg, 0, 0);
    const auto dots = ofOp(config(crossbar, cfg, RECT{0, 0, 160, 80}, FALSE), PLAT_DRAW_ELLIPSE);
    // A report draws a dot for each of the four cells, connected or not; the colour tells them
    // apart, black for the connection of port 0 to link 0 and white for the next cell.
    ASSERT_EQ(dots.size(), 4u);
    // Columns of 80 and rows of 40: radius 40 / 6, centre (40, 20).
    EXPECT_EQ(dots[0].rect.left, 34);
    // 40 / 6 is cut to a radius of 6, so the dot spans 34 to 46 across and 14 to 26 down.
    EXPECT_EQ(dots[0].rect.right, 46);
    EXPECT_EQ(dots[0].rect.top, 14);
    EXPECT_EQ(dots[0].rect.bottom, 26);
    EXPECT_EQ(dots[0].brush.color, RGB(0, 0, 0));
    EXPECT_EQ(dots[1].brush.color, RGB(255, 255, 255));
}

TEST_F(CrossbarPaintTest, HighlightMarksAreConsumedByOneDiagramDrawing)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    const int32_t cfg = switch_addConfig(crossbar, "A");
    // The marks go on port 0 and link 1, so the first and the last of the four lines are
    // highlighted: the two port lines are drawn before the two link lines.
    crossbar->lpPorts[0]->cm.place.wMarks |= SELMARK_CROSSBAR_HOP;
    crossbar->lpLinks[1]->place.wMarks |= SELMARK_CROSSBAR_HOP;
    const COLORREF highlight = paint_markColor();
    // Each call paints anew and so uses up the marks. The first result has to be kept in a
    // variable, as a second call already shows the plain colours.
    auto colours = [&] {
        std::vector<COLORREF> out;
        for (const PlatDrawRecord& r : ofOp(config(crossbar, cfg, RECT{0, 0, 160, 80}, TRUE), PLAT_DRAW_LINE))
            out.push_back(r.pen.color);
        return out;
    };
    const std::vector<COLORREF> first = colours();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], highlight);
    EXPECT_NE(first[1], highlight);
    EXPECT_NE(first[2], highlight);
    EXPECT_EQ(first[3], highlight);
    EXPECT_FALSE(crossbar->lpPorts[0]->cm.place.wMarks & SELMARK_CROSSBAR_HOP);
    EXPECT_FALSE(crossbar->lpLinks[1]->place.wMarks & SELMARK_CROSSBAR_HOP);
    for (COLORREF colour : colours())
        EXPECT_NE(colour, highlight);
}

TEST_F(CrossbarPaintTest, DiagramDotsAreOfRadius58InTwipsAndElse1)
{
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    const int32_t cfg = switch_addConfig(crossbar, "A");
    for (const int mode : {MM_TEXT, MM_TWIPS}) {
        const int old = SetMapMode(memory_.dc(), mode);
        const auto dots = ofOp(config(crossbar, cfg, RECT{0, 0, 1600, 800}, TRUE), PLAT_DRAW_ELLIPSE);
        // The old mapping mode is put back before the assertion, since a failing ASSERT leaves the
        // test at once.
        SetMapMode(memory_.dc(), old);
        ASSERT_EQ(dots.size(), 4u);
        // An ellipse may be recorded by two corner points or by its rectangle, so its width is
        // taken from whichever is there: twice the radius, 116 in twips and 2 otherwise.
        EXPECT_EQ(dots[0].points.size() == 2 ? dots[0].points[1].x - dots[0].points[0].x
                                             : dots[0].rect.right - dots[0].rect.left,
                  mode == MM_TWIPS ? 116 : 2);
    }
}

TEST_F(CrossbarPaintTest, NoPortsLinksRowsOrColumnsDrawNoMatrix)
{
    for (const auto& [ports, links] : {std::pair{0, 3}, std::pair{3, 0}}) {
        // As a damaged file may leave it.
        tagSWITCH* crossbar = switch_saveNew(3, 3);
        // The switch is made with three ports and links and its counts are changed afterwards, so
        // a zero count stands beside lists that are not empty.
        crossbar->lPortCount = ports;
        crossbar->lLinkCount = links;
        EXPECT_TRUE(matrix(crossbar, RECT{100, 50, 160, 90}, FALSE).empty());
        // Starts as FALSE, so that TRUE can come from the painter alone: having nothing to draw
        // counts as success.
        BOOL result = FALSE;
        const auto records = capture([&](HDC dc) {
            result = switch_paintConfigConnectivity(dc, crossbar, 0, RECT{0, 0, 160, 80}, 0, ports, ports, 0, links,
                                                    links, 3, FALSE);
        });
        EXPECT_TRUE(records.empty());
        EXPECT_TRUE(result);
    }
    tagSWITCH* crossbar = switch_saveNew(2, 2);
    const int32_t cfg = switch_addConfig(crossbar, "A");
    // Here the switch has ports and links, but the caller asks for no columns, then for no rows. A
    // cell's size comes from dividing the box by these numbers, so zero must end the drawing
    // early.
    const auto records = capture([&](HDC dc) {
        switch_paintConfigConnectivity(dc, crossbar, cfg, RECT{0, 0, 160, 80}, 0, 2, 0, 0, 2, 2, 3, FALSE);
        switch_paintConfigConnectivity(dc, crossbar, cfg, RECT{0, 0, 160, 80}, 0, 2, 2, 0, 2, 0, 3, FALSE);
    });
    EXPECT_TRUE(records.empty());
}

} // namespace

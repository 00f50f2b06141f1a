/*
 * Checks the shapes, lines, texts and clipping that the connector and cabinet painters produce.
 * Most tests place an object in model_, run one painter through capture on the memory DC, and sort
 * the records with ofOp and linesOf. The page test reads the empty-page flag instead, and the last
 * test goes through the whole paint driver. Preference 22 and the shadow, selection and printing
 * switches are global, so TearDown puts them back to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/text.h>

#include "di/cmint.h"
#include "graf/drawtext.h"
#include "graf/pagetest.h"
#include "graf/pgparams.h"
#include "objs/globalflags.h"
#include "paint_fixture.h"

namespace {

using kwbtest::lineText;
using kwbtest::PlacedModel;

// The connector and cabinet painters on a memory DC mapped one unit to one
// pixel, with the pens of a pass.
class BoxPaintTest : public kwbtest::PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        draw_preparePens(memory_.dc());
        paint_createPassObjects();
        // All font classes get the same height, so which text is written does not depend on the
        // class a painter picks.
        for (int32_t c = 0; c < DRAWTEXT_CLASSES; ++c)
            drawtext_setClassHeights(c, 8, 8);
        drawtext_initFonts(memory_.dc(), 2000);
        paint_setTrivClipRect(0, 0, 600, 400);
    }
    void TearDown() override
    {
        drawtext_destroyFonts();
        setGlobalFlag(22, 0);
        setGbPaintSelectedCablesOnly(0);
        setGbSkipShadow(0);
        setGbPrinting(0);
        PaintTest::TearDown();
    }
    // Recording lasts from the construction of records to finish(), so the callback should do
    // nothing but paint. The result is not filtered, which lets a test check that nothing at all
    // was drawn.
    template <class Paint> std::vector<PlatDrawRecord> capture(Paint paint)
    {
        kwbtest::RecordCapture records;
        paint(memory_.dc());
        return records.finish();
    }
    // The records of the painters' DC (the legibility probe draws on its own).
    std::vector<PlatDrawRecord> ofOp(const std::vector<PlatDrawRecord>& records, PlatDrawOp op) const
    {
        std::vector<PlatDrawRecord> out;
        for (const PlatDrawRecord& r : records)
            if (r.op == op && r.dc == memory_.dc())
                out.push_back(r);
        return out;
    }
    static std::vector<std::string> linesOf(const std::vector<PlatDrawRecord>& records)
    {
        std::vector<std::string> out;
        // The shift of the pass is divided out, so that lines compare as plain diagram units in
        // the form x,y-x,y from start to end.
        const int32_t s = 1 << draw_shift();
        for (PlatDrawRecord r : records) {
            if (r.op == PLAT_DRAW_LINE) {
                r.rect = RECT{r.rect.left / s, r.rect.top / s, r.rect.right / s, r.rect.bottom / s};
                out.push_back(lineText(r));
            }
        }
        return out;
    }
    kwbtest::MemoryDc memory_{600, 400};
    PlacedModel model_{600, 400};
};

TEST_F(BoxPaintTest, ConvertersArePentagonsWithThePreferenceElseLongHexagons)
{
    // The box is 7 wide and 14 high. With preference 22 on, the shape is a pentagon within the
    // upper 7 units; with it off, a hexagon may use all 14.
    tagCONNECTOR* converter = model_.connector(RECT{100, 100, 107, 114}, CONNECTOR_PARALLEL_TO_SERIAL);
    const struct {
        int32_t flag;
        size_t corners;
        int32_t height;
    } cases[] = {{1, 5, 7}, {0, 6, 14}};
    for (const auto& c : cases) {
        setGlobalFlag(22, c.flag);
        const auto polygons = ofOp(capture([&](HDC dc) { connector_paintGraphics(converter, dc); }), PLAT_DRAW_POLYGON);
        ASSERT_EQ(polygons.size(), 1u) << c.flag;
        ASSERT_EQ(polygons[0].points.size(), c.corners);
        // The start values lie outside the drawn range, so the first corner replaces both. The
        // corners are compared as recorded, without the division that linesOf makes.
        int32_t top = 1000, bottom = -1000;
        for (const POINT& p : polygons[0].points) {
            top = std::min<int32_t>(top, p.y);
            bottom = std::max<int32_t>(bottom, p.y);
        }
        EXPECT_GE(top, 100);
        EXPECT_LE(bottom, 100 + c.height);
        // The bounds above would also accept a flattened shape, so it must span more than half its
        // height: over 3 units for the pentagon and over 7 for the hexagon.
        EXPECT_GT(bottom - top, c.height / 2) << c.flag;
    }
    // A patchport is its box, with its edge line.
    tagCONNECTOR* patchport = model_.connector(RECT{200, 100, 208, 108}, CONNECTOR_PATCHPORT);
    patchport->wOrientation = 2;
    const auto records = capture([&](HDC dc) { connector_paintGraphics(patchport, dc); });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 4u);
    // The edge line lies on the box's bottom, y 108, and runs one unit past each side: 199 to 209
    // for a box from 200 to 208.
    EXPECT_EQ(linesOf(records), std::vector<std::string>{"199,108-209,108"});
}

TEST_F(BoxPaintTest, AnObjectBelowWithoutPenLeavesBothLinesOut)
{
    tagCONTROLLER* controller = model_.controller(RECT{90, 200, 130, 240});
    tagCUINT* below = model_.cuInterface(controller, RECT{90, 190, 110, 200}, INTTYPE_PARALLEL);
    tagPATH* path = model_.path(RECT{95, 20, 105, 30});
    path->lInterfaceType = INTTYPE_PARALLEL;
    // The converter carries two lines at its middle, x 103: one from the path's bottom at 30 to
    // its own top at 100, passed here, and ownLine from its bottom at 114 to the interface's top
    // at 190. Its painter draws both.
    tagCONNECTOR* converter =
        model_.connector(RECT{100, 100, 107, 114}, CONNECTOR_SERIAL_TO_PARALLEL, {{103, 30}, {103, 100}});
    converter->cm.lInterfaceType = INTTYPE_PARALLEL;
    converter->lpUpper = &path->hdr;
    converter->lpLower = &below->cm.hdr;
    PlacedModel::setLine(converter->ownLine, {{103, 114}, {103, 190}});
    below->lpSuper = &converter->cm.hdr;
    // The converter takes the path's first chain place; the interface below hangs on the converter
    // through lpSuper and is not inserted in the path's chain.
    logcableSrc_insertSubCmInt(path, converter, 0);

    const auto drawn = capture([&](HDC dc) { connector_paintGraphics(converter, dc); });
    EXPECT_EQ(ofOp(drawn, PLAT_DRAW_POLYGON).size(), 1u);
    const auto lines = linesOf(drawn);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "103,114-103,190"), lines.end()) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "103,30-103,100"), lines.end()) << ::testing::PrintToString(lines);

    // Nothing is selected, so neither line has a pen, yet the box itself must still be drawn.
    setGbPaintSelectedCablesOnly(1);
    const auto boxOnly = capture([&](HDC dc) { connector_paintGraphics(converter, dc); });
    EXPECT_EQ(ofOp(boxOnly, PLAT_DRAW_POLYGON).size(), 1u);
    EXPECT_TRUE(linesOf(boxOnly).empty()) << ::testing::PrintToString(linesOf(boxOnly));
}

TEST_F(BoxPaintTest, CabinetTextsShareOneRowBelowHeightEight)
{
    const struct {
        int32_t height;
        std::vector<int32_t> rows;
    } cases[] = {{40, {105, 115, 125}}, {7, {100, 100, 100}}};
    // At height 40 the texts stand 5, 15 and 25 units below the top; at height 7 there is no room
    // for three rows, and all of them start at the top edge, 100.
    for (const auto& c : cases) {
        tagCABINET* cabinet = model_.cabinet(RECT{100, 100, 200, 100 + c.height});
        lstrcpy(cabinet->szId, "CAB1");
        lstrcpy(cabinet->szDescription, "Patch room");
        lstrcpy(cabinet->szSerial, "S-42");
        std::vector<int32_t> rows;
        std::vector<std::string> texts;
        for (const PlatDrawRecord& r : ofOp(capture([&](HDC dc) { cabinet_paintText(cabinet, dc); }), PLAT_DRAW_TEXT)) {
            rows.push_back(r.rect.top);
            texts.push_back(r.text);
            // An odd width leaves the extra pixel on the right.
            EXPECT_EQ((r.rect.left + r.rect.right) / 2, 150) << "centred at the text x";
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"CAB1", "Patch room", "S-42"}));
        EXPECT_EQ(rows, c.rows) << c.height;
        // A right edge of 0 marks a cabinet as not placed, so this one does not stay in the model
        // on the spot where the next case puts its own.
        cabinet->place.rc.right = 0;
    }
}

TEST_F(BoxPaintTest, ACabinetsTextsAreCutAtItsEdges)
{
    tagCABINET* cabinet = model_.cabinet(RECT{100, 100, 140, 140});
    lstrcpy(cabinet->szId, "CAB1");
    lstrcpy(cabinet->szDescription, "Channel patching of the north hall");
    lstrcpy(cabinet->szSerial, "S-42");
    const auto texts = ofOp(capture([&](HDC dc) { cabinet_paintText(cabinet, dc); }), PLAT_DRAW_TEXT);
    ASSERT_EQ(texts.size(), 3u);
    // Makes sure that the text really overflows; if it fitted into the 40 units, the clip checks
    // below would prove little.
    EXPECT_LT(texts[1].rect.left, 100) << "the description is wider than the cabinet";
    for (const PlatDrawRecord& r : texts) {
        EXPECT_GE(r.clip.left, 100) << r.text;
        EXPECT_LE(r.clip.right, 140) << r.text;
        EXPECT_GE(r.clip.top, 100) << r.text;
        EXPECT_LE(r.clip.bottom, 140) << r.text;
    }
    cabinet->place.rc.right = 0;
}

TEST_F(BoxPaintTest, ACabinetWithoutShadowShowsItsFourEdges)
{
    tagCABINET* cabinet = model_.cabinet(RECT{100, 100, 200, 150});
    // The order counts, since whole lists are compared: left edge upwards, top, right edge
    // downwards, bottom. The same four are expected with and without the shadow polygon.
    const std::vector<std::string> edges = {"100,150-100,100", "100,100-200,100", "200,100-200,150", "100,150-200,150"};
    auto records = capture([&](HDC dc) { cabinet_paintGraphics(cabinet, dc); });
    auto shadow = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].points.size(), 6u);
    EXPECT_EQ(linesOf(records), edges);

    setGbSkipShadow(1);
    records = capture([&](HDC dc) { cabinet_paintGraphics(cabinet, dc); });
    EXPECT_TRUE(ofOp(records, PLAT_DRAW_POLYGON).empty());
    EXPECT_EQ(linesOf(records), edges);
    // Not placed: nothing.
    cabinet->place.rc.right = 0;
    // The unfiltered records are checked, so not even a probe on another DC may be drawn for an
    // unplaced cabinet.
    EXPECT_TRUE(capture([&](HDC dc) { cabinet_paintGraphics(cabinet, dc); }).empty());
}

TEST_F(BoxPaintTest, AConnectorOffThePageLeavesItEmpty)
{
    setGbPrinting(1);
    const PageParams& page = PageParams::getInstance();
    const int32_t boundary = page.pageColumnToX(1, 0);
    // The connector lies 20 units inside the second page column. No pointer is kept, because
    // connector_paintAllGraphics finds the connectors itself.
    model_.connector(RECT{boundary + 20, 100, boundary + 28, 108}, CONNECTOR_PATCHPORT);
    const struct {
        int32_t left, right;
        bool empty;
    } cases[] = {{boundary - page.getPageWidth(), boundary, true}, {boundary, boundary + page.getPageWidth(), false}};
    for (const auto& c : cases) {
        paint_setTrivClipRect(c.left, 0, c.right, 400);
        // The flag must be set again for each page, as painting only clears it. The first page
        // ends at the boundary, left of the connector, and so stays empty.
        setEmptyPage(1);
        capture([](HDC dc) { connector_paintAllGraphics(dc); });
        EXPECT_EQ(isEmptyPage() != 0, c.empty) << c.left;
    }
}

TEST_F(BoxPaintTest, TheDriverPaintsConnectorsAndCabinetsInItsLayers)
{
    tagCONNECTOR* patchport = model_.connector(RECT{100, 100, 108, 108}, CONNECTOR_PATCHPORT);
    lstrcpy(patchport->szName, "PP01");
    tagCABINET* cabinet = model_.cabinet(RECT{90, 90, 200, 150});
    lstrcpy(cabinet->szId, "CAB1");
    ready();
    // The point 120,110 lies inside the cabinet, which brings it into the painted view.
    graf_setCenter(2000, 120, 110);
    std::vector<std::string> texts;
    // The driver is not handed memory_'s DC, so the texts are collected without the DC filter of
    // ofOp.
    for (const PlatDrawRecord& r : paint())
        if (r.op == PLAT_DRAW_TEXT)
            texts.push_back(r.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CAB1"), texts.end()) << ::testing::PrintToString(texts);
}

} // namespace

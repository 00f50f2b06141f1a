#include "graf/pcupaint.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/ctrlsensed.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/objname.h"
#include "graf/compress.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/painters.h"
#include "graf/pcu.h"
#include "graf/vert.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procpaint_fixture.h"

namespace {

using kwbtest::ProcessorPaintTest;

// The controller band: box top 116, upper interface line 125, lower
// interface line 145, box bottom 150. Controllers 24 wide from x 10, 40
// apart.
class ControllerPaint : public ProcessorPaintTest {
protected:
    static constexpr int32_t kYt = 116;
    static constexpr int32_t kYc = 150;

    void SetUp() override
    {
        ProcessorPaintTest::SetUp();
        cuInterfaceRowY = kYt;
        controllerTop = kYt + 9;
        deviceInterfaceRowY = kYc;
        for (int32_t flag : {6, 7, 8, 9})
            setGlobalFlag(flag, 0);
    }
    void TearDown() override
    {
        for (int32_t flag : {6, 7, 8, 9, 20})
            setGlobalFlag(flag, 0);
        snk_resetCompressionForTest();
        setGbReportDrawing(0);
        if (OCL selected = setOCLSelected(nullptr))
            ocl_del(selected);
        ProcessorPaintTest::TearDown();
    }
    // Places the controller and its first segment's interfaces as box k.
    static tagCONTROLLER* placed(tagCONTROLLER* c, int32_t k, int32_t width = 24)
    {
        const int32_t left = 10 + 40 * k;
        const int32_t right = left + width;
        place(c, RECT{left, kYt, right, kYc});
        tagSEGMENT* s = segment(c, 0);
        place(s, RECT{left, kYt, right, kYc});
        place(first<tagCA>(s->vlaCAs), RECT{left, kYt, right, kYt + 9});
        place(cuInt(s), RECT{left, kYt, right, kYt + 9});
        place(first<tagDA>(s->vlaDAs), RECT{left, kYc - 5, right, kYc});
        place(devInt(s), RECT{left, kYc - 5, right, kYc});
        return c;
    }
    std::vector<tagCONTROLLER*> row(tagSUBSYSTEM* sub, int32_t n)
    {
        std::vector<tagCONTROLLER*> all;
        for (int32_t k = 0; k < n; ++k)
            all.push_back(placed(controller(sub), k));
        return all;
    }
};

TEST_F(ControllerPaint, EveryControllerButTheLastOfASubsystemHasOnlyTheBottomShadowStrip)
{
    const std::vector<tagCONTROLLER*> all = row(subsystem("3990", 0), 3);
    const auto records = capture([&](HDC dc) {
        for (tagCONTROLLER* c : all)
            controller_paintGraphics(c, dc);
    });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[1].points.size(), 4u);
    EXPECT_EQ(polygons[2].points.size(), 6u);
    EXPECT_EQ(polygons[2].points[3].y, kYt + 2);
}

TEST_F(ControllerPaint, ALoneControllerHasTheFullShadowAndTheBoxOutline)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0);
    const auto records = capture([&](HDC dc) { controller_paintGraphics(c, dc); });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 6u);
    EXPECT_TRUE(has(linesOf(records), "10,125-34,125"));
}

TEST_F(ControllerPaint, ADottedControllerDrawsItsInteriorsDotted)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0), 2), 0);
    // Two segments side by side, painted segment by segment.
    setGlobalFlag(20, 1);
    for (int32_t k = 0; k < 2; ++k) {
        tagSEGMENT* s = segment(c, k);
        const int32_t left = 10 + 12 * k;
        place(s, RECT{left, kYt, left + 12, kYc});
        place(first<tagCA>(s->vlaCAs), RECT{left, kYt, left + 12, kYt + 9});
        place(cuInt(s), RECT{left, kYt, left + 12, kYt + 9});
        place(first<tagDA>(s->vlaDAs), RECT{left, kYc - 5, left + 12, kYc});
        place(devInt(s), RECT{left, kYc - 5, left + 12, kYc});
    }
    c->wFlags |= 0x1;
    const auto records = capture([&](HDC dc) { controller_paintGraphics(c, dc); });
    const auto lines = linesOf(records);
    EXPECT_TRUE(has(lines, "22,116-22,150")) << "the second segment's left edge";
    EXPECT_TRUE(has(lines, "10,116-34,116")) << "the outline";
    for (const PlatDrawRecord& line : ofOp(records, PLAT_DRAW_LINE))
        EXPECT_EQ(line.pen.style, PS_DOT);
}

// Two controllers of a communication group, one segment each: link heights
// y1 = 145 and y2 = 140 between C0's right (34) and C1's left (50).
class ControllerGroupPaint : public ControllerPaint {
protected:
    void SetUp() override
    {
        ControllerPaint::SetUp();
        sub_ = subsystem("3990", 1);
        group_ = row(sub_, 2);
    }
    std::vector<std::string> links()
    {
        return linesOf(capture([&](HDC dc) { controllerGroup_paintGraphics(sub_, dc); }));
    }
    tagDEVINT* devIntOf(int32_t k) { return devInt(segment(group_[size_t(k)], 0)); }
    tagSUBSYSTEM* sub_ = nullptr;
    std::vector<tagCONTROLLER*> group_;
};

TEST_F(ControllerGroupPaint, SeparateStringsGetLinksAtBothHeights)
{
    string({}, devIntOf(0));
    string({}, devIntOf(1));
    const auto lines = links();
    EXPECT_TRUE(has(lines, "50,140-34,140"));
    EXPECT_TRUE(has(lines, "34,145-50,145"));
}

TEST_F(ControllerGroupPaint, OneSharedStringGetsOnlyTheUpperLink)
{
    tagHOS* hos = string({}, devIntOf(0));
    hosInt_joinToDevInt(hosInt_addToHos(hos, "H2"), devIntOf(1), nullptr);
    const auto lines = links();
    EXPECT_TRUE(has(lines, "50,140-34,140"));
    EXPECT_FALSE(has(lines, "34,145-50,145"));
}

TEST_F(ControllerGroupPaint, ARepaintClearsTheSegmentsLinkHighlights)
{
    tagSEGMENT* s0 = segment(group_[0], 0);
    tagSEGMENT* s1 = segment(group_[1], 0);
    s0->place.wMarks |= 0x10 | 0x1;
    s1->place.wMarks |= 0x2;
    const auto lit = ofOp(capture([&](HDC dc) { controllerGroup_paintGraphics(sub_, dc); }), PLAT_DRAW_LINE);
    EXPECT_EQ(s0->place.wMarks, 0x1);
    EXPECT_EQ(s1->place.wMarks, 0);
    const auto plain = ofOp(capture([&](HDC dc) { controllerGroup_paintGraphics(sub_, dc); }), PLAT_DRAW_LINE);
    ASSERT_FALSE(lit.empty());
    ASSERT_EQ(lit.size(), plain.size());
    // The link is the group's last line: highlighted once, then the cable pen.
    EXPECT_NE(lit.back().pen.width, 0);
    EXPECT_FALSE(lit.back().pen.color == plain.back().pen.color && lit.back().pen.width == plain.back().pen.width &&
                 lit.back().pen.style == plain.back().pen.style);
}

TEST_F(ControllerPaint, AGroupOfThreeRunsItsFarLinkOneLanePitchBelowTheBoxes)
{
    // A build on the screen leaves the lane pitch at 7; the band as above.
    showPageBreaks(false);
    layoutVertical();
    ASSERT_FLOAT_EQ(vert_lanePitch(), 7);
    cuInterfaceRowY = kYt;
    controllerTop = kYt + 9;
    deviceInterfaceRowY = kYc;
    tagSUBSYSTEM* sub = subsystem("3990", 1);
    row(sub, 3);
    const auto lines = linesOf(capture([&](HDC dc) { controllerGroup_paintGraphics(sub, dc); }));
    // Without strings, the shared form: C0 (right 34) to C2 (left 90) at y1
    // (145), down and across at L1 = 150 + 7, h = (90 - 74) / 2.
    EXPECT_TRUE(has(lines, "90,145-82,145"));
    EXPECT_TRUE(has(lines, "82,145-82,157"));
    EXPECT_TRUE(has(lines, "82,157-42,157"));
    EXPECT_TRUE(has(lines, "42,157-42,145"));
}

TEST_F(ControllerPaint, WithoutLabelOptionsTheLabelIsTheObjectBarText)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0);
    char label[80] = "";
    nameObjectBarText(c, label, sizeof label);
    const auto texts = textsOf(capture([&](HDC dc) { pcu_paintAllText(dc); }));
    EXPECT_TRUE(has(texts, label));
    EXPECT_FALSE(has(texts, "S"));
    setGlobalFlag(8, 1);
    EXPECT_FALSE(has(textsOf(capture([&](HDC dc) { pcu_paintAllText(dc); })), label));
}

TEST_F(ControllerPaint, LabelLinesStandInOrderBetweenTheInterfaceLines)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0);
    for (int32_t flag : {6, 7, 8})
        setGlobalFlag(flag, 1);
    char label[80] = "";
    nameObjectBarText(c, label, sizeof label);
    const auto texts = ofOp(capture([&](HDC dc) { pcu_paintAllText(dc); }), PLAT_DRAW_TEXT);
    // Three label rows from 126 down to 140, the CU number's row below them.
    int32_t above = 126;
    for (const std::string& line : {std::string(controller_getDeviceType(c)), std::string(label), std::string("S")}) {
        const auto found =
            std::find_if(texts.begin(), texts.end(), [&](const PlatDrawRecord& r) { return r.text == line; });
        ASSERT_NE(found, texts.end()) << line;
        EXPECT_GE(found->rect.top, above) << line;
        EXPECT_LE(found->rect.bottom, 140) << line;
        above = found->rect.bottom;
    }
}

TEST_F(ControllerPaint, TheReportsAsteriskStandsBesideTheSelectedBoxOverItsHeight)
{
    const std::vector<tagCONTROLLER*> all = row(subsystem("3990", 0), 2);
    OCL selected = ocl_new(1);
    selected = ocl_add(selected, intptr_t(all[0]));
    setOCLSelected(selected);
    setGbReportDrawing(1);
    const auto texts = ofOp(capture([&](HDC dc) { pcu_paintAllText(dc); }), PLAT_DRAW_TEXT);
    const auto stars = std::count_if(texts.begin(), texts.end(), [](const PlatDrawRecord& r) { return r.text == "*"; });
    ASSERT_EQ(stars, 1);
    const auto star = std::find_if(texts.begin(), texts.end(), [](const PlatDrawRecord& r) { return r.text == "*"; });
    EXPECT_EQ(star->rect.left, 36);
    EXPECT_EQ(star->rect.top, kYt);
    EXPECT_EQ(star->rect.bottom, kYc);
}

// The layout places the adapters of a controller that interleaves them by
// segment, not its segments: the first segment's CU number stands in the
// controller's box, across its middle.
TEST_F(ControllerPaint, AnInterleavedControllersCuNumberStandsUnderItsMiddle)
{
    tagSUBSYSTEM* sub = subsystem("3990", 0);
    sub->lpSubsysType->lCanGroupAdapters = 1;
    tagCONTROLLER* c = controller(sub, 2);
    HCu_joinToSegment(host.cu(0x1000), segment(c, 0));
    HCu_joinToSegment(host.cu(0x1100), segment(c, 1));
    c->place.wMarks |= VIS_INCLUDED;
    ASSERT_GT(graf_pcu_place(c, 100), 100);
    ASSERT_FALSE(dgm_isPlaced(segment(c, 0)->place));
    setGlobalFlag(9, 1);
    const auto texts = ofOp(capture([&](HDC dc) { pcu_paintAllText(dc); }), PLAT_DRAW_TEXT);
    const auto number =
        std::find_if(texts.begin(), texts.end(), [](const PlatDrawRecord& r) { return r.text == "1000"; });
    ASSERT_NE(number, texts.end());
    EXPECT_LE(number->rect.left, c->place.lTextX);
    EXPECT_GT(number->rect.right, c->place.lTextX);
    EXPECT_GE(number->rect.left, c->place.rc.left);
    EXPECT_LE(number->rect.right, c->place.rc.right);
}

// At a font zoom of 500 the smallest legible text is 7 units tall, 3 units
// a character: "9999 #9" needs 21 units, more than a compressed box's 16
// inside its edges but within the 26 of the wide label rectangle. The
// controller's name is 24 units wide in that font, so it fits the wide
// rectangle only; its CU number and interface names would be legible.
// Parameter: the three label options all on (fitted twice before the wide
// fallback) or all off (fitted once).
class ControllerLabelFit : public ControllerPaint, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ControllerPaint::SetUp();
        for (int32_t flag : {6, 7, 8})
            setGlobalFlag(flag, GetParam() ? 1 : 0);
        setGlobalFlag(9, 1);
        drawtext_initFonts(memory_.dc(), 500);
    }
    std::vector<PlatDrawRecord> paintTexts(int32_t width)
    {
        tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0, width);
        std::strcpy(c->szName, "CTRL0001");
        return ofOp(capture([&](HDC dc) { pcu_paintAllText(dc); }), PLAT_DRAW_TEXT);
    }
};

TEST_P(ControllerLabelFit, ACompressedBoxWhereNoLabelFitsGetsOneWideLabelLine)
{
    snk_setCompressed(TRUE);
    const auto texts = paintTexts(18);
    ASSERT_EQ(texts.size(), 1u) << "no CU number, adapter or interface name";
    EXPECT_EQ(texts[0].text, "CTRL0001");
    // The 27-unit rectangle centred on the box 10-28 runs from 6 to 33; the
    // name is written whole and centred in it, past the box's edges.
    EXPECT_GE(texts[0].rect.left, 6);
    EXPECT_LE(texts[0].rect.right, 33);
    EXPECT_GT(texts[0].rect.right - texts[0].rect.left, 18) << "wider than the box";
    EXPECT_NEAR(texts[0].rect.left + texts[0].rect.right, 6 + 33, 1);
    EXPECT_GE(texts[0].rect.top, 126);
    EXPECT_LE(texts[0].rect.bottom, 145);
}

TEST_P(ControllerLabelFit, AFullWidthBoxKeepsTheNarrowFitAndItsInterfaceTexts)
{
    std::vector<std::string> written;
    for (const PlatDrawRecord& r : paintTexts(24))
        written.push_back(r.text);
    // The name is shortened to the box's 22 units; the names stand below it.
    EXPECT_TRUE(has(written, "CTRL..."));
    EXPECT_TRUE(has(written, "CA"));
    EXPECT_TRUE(has(written, "A"));
    EXPECT_TRUE(has(written, "D"));
}

INSTANTIATE_TEST_SUITE_P(LabelOptions, ControllerLabelFit, ::testing::Bool());

} // namespace

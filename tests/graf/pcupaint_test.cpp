/*
 * Paints controllers of a hand-placed diagram into a recorded device context and checks the
 * polygons, lines and texts that come out. One fixture fixes the rows of the controller band and
 * gives each controller and its interfaces exact rectangles, so expected lines can be written as
 * literal coordinates. A derived fixture adds a two-controller group for the links drawn between
 * neighbours. Row positions and option flags are global, so the flags are cleared before and after
 * each test.
 */
#include "graf/pcupaint.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/join.h"
#include "di/join2.h"
#include "di/objname.h"
#include "graf/graf.h"
#include "graf/painters.h"
#include "objs/globalflags.h"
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
        // 116 + 9 = 125, the height of the upper interface line that the outline test expects.
        controllerTop = kYt + 9;
        deviceInterfaceRowY = kYc;
        for (int32_t flag : {6, 7, 8, 9})
            setGlobalFlag(flag, 0);
    }
    void TearDown() override
    {
        for (int32_t flag : {6, 7, 8, 9})
            setGlobalFlag(flag, 0);
        ProcessorPaintTest::TearDown();
    }
    // Places the controller and its first segment's interfaces as box k.
    static tagCONTROLLER* placed(tagCONTROLLER* c, int32_t k)
    {
        // Box 0 spans x 10 to 34 and box 1 spans 50 to 74, which leaves the gap from 34 to 50 that
        // the group links cross.
        const int32_t left = 10 + 40 * k;
        place(c, RECT{left, kYt, left + 24, kYc});
        tagSEGMENT* s = segment(c, 0);
        place(s, RECT{left, kYt, left + 24, kYc});
        place(first<tagCA>(s->vlaCAs), RECT{left, kYt, left + 24, kYt + 9});
        place(cuInt(s), RECT{left, kYt, left + 24, kYt + 9});
        // The device side takes the bottom 5 units, 145 to 150, so its top edge is the lower
        // interface line.
        place(first<tagDA>(s->vlaDAs), RECT{left, kYc - 5, left + 24, kYc});
        place(devInt(s), RECT{left, kYc - 5, left + 24, kYc});
        return c;
    }
    std::vector<tagCONTROLLER*> row(tagSUBSYSTEM* sub, int32_t n)
    {
        // The controllers are returned from left to right, so an index here is also the box
        // number.
        std::vector<tagCONTROLLER*> all;
        for (int32_t k = 0; k < n; ++k)
            all.push_back(placed(controller(sub), k));
        return all;
    }
};

TEST_F(ControllerPaint, EveryControllerButTheLastOfASubsystemHasOnlyTheBottomShadowStrip)
{
    // Painting follows the order of the row, so polygon i is the shadow of controller i.
    const std::vector<tagCONTROLLER*> all = row(subsystem("3990", 0), 3);
    const auto records = capture([&](HDC dc) {
        for (tagCONTROLLER* c : all)
            controller_paintGraphics(c, dc);
    });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points.size(), 4u);
    EXPECT_EQ(polygons[1].points.size(), 4u);
    // Only the last controller gets the six-point shadow; the four-point ones before it are the
    // bottom strip alone.
    EXPECT_EQ(polygons[2].points.size(), 6u);
    // The fourth point lies at 118, two below the box top, so the full shadow starts slightly
    // under the corner.
    EXPECT_EQ(polygons[2].points[3].y, kYt + 2);
}

TEST_F(ControllerPaint, ALoneControllerHasTheFullShadowAndTheBoxOutline)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0);
    const auto records = capture([&](HDC dc) { controller_paintGraphics(c, dc); });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 6u);
    // The line runs across the whole box, from its left 10 to its right 34.
    EXPECT_TRUE(has(linesOf(records), "10,125-34,125"));
}

// Two controllers of a communication group, one segment each: link heights
// y1 = 145 and y2 = 140 between C0's right (34) and C1's left (50).
class ControllerGroupPaint : public ControllerPaint {
protected:
    void SetUp() override
    {
        ControllerPaint::SetUp();
        // The second argument is 1 here, where the tests of plain controllers pass 0.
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
    // Each device interface gets a string of its own, so the two controllers share none and both
    // links are expected.
    string({}, devIntOf(0));
    string({}, devIntOf(1));
    const auto lines = links();
    EXPECT_TRUE(has(lines, "50,140-34,140"));
    EXPECT_TRUE(has(lines, "34,145-50,145"));
}

TEST_F(ControllerGroupPaint, OneSharedStringGetsOnlyTheUpperLink)
{
    tagHOS* hos = string({}, devIntOf(0));
    // The same string gets a second interface, joined to the other controller, so both controllers
    // now lead to one string and the link at 145 must be absent.
    hosInt_joinToDevInt(hosInt_addToHos(hos, "H2"), devIntOf(1), nullptr);
    const auto lines = links();
    EXPECT_TRUE(has(lines, "50,140-34,140"));
    EXPECT_FALSE(has(lines, "34,145-50,145"));
}

TEST_F(ControllerGroupPaint, ARepaintClearsTheSegmentsLinkHighlights)
{
    tagSEGMENT* s0 = segment(group_[0], 0);
    tagSEGMENT* s1 = segment(group_[1], 0);
    // Marks 0x10 and 0x2 are the ones the paint must clear. 0x1 is set beside them to show that
    // other bits survive: the first segment goes from 0x11 to 0x1, the second from 0x2 to 0.
    s0->place.wMarks |= 0x10 | 0x1;
    s1->place.wMarks |= 0x2;
    const auto lit = ofOp(capture([&](HDC dc) { controllerGroup_paintGraphics(sub_, dc); }), PLAT_DRAW_LINE);
    EXPECT_EQ(s0->place.wMarks, 0x1);
    EXPECT_EQ(s1->place.wMarks, 0);
    // The first paint used up the marks, so this one draws the same lines unlit and serves as the
    // reference.
    const auto plain = ofOp(capture([&](HDC dc) { controllerGroup_paintGraphics(sub_, dc); }), PLAT_DRAW_LINE);
    ASSERT_FALSE(lit.empty());
    // Equal counts make the last line of both paints the same link, and a non-empty list is needed
    // before back() may be called.
    ASSERT_EQ(lit.size(), plain.size());
    // The link is the group's last line: highlighted once, then the cable pen.
    EXPECT_NE(lit.back().pen.width, 0);
    // A difference in colour, width or style is enough; the test does not fix which of them shows
    // the highlight.
    EXPECT_FALSE(lit.back().pen.color == plain.back().pen.color && lit.back().pen.width == plain.back().pen.width &&
                 lit.back().pen.style == plain.back().pen.style);
}

TEST_F(ControllerPaint, WithoutLabelOptionsTheLabelIsTheObjectBarText)
{
    tagCONTROLLER* c = placed(controller(subsystem("3990", 0)), 0);
    char label[80] = "";
    // The expected label comes from the naming function itself, so the test follows any change in
    // how objects are named.
    nameObjectBarText(c, label, sizeof label);
    const auto texts = textsOf(capture([&](HDC dc) { pcu_paintAllText(dc); }));
    EXPECT_TRUE(has(texts, label));
    EXPECT_FALSE(has(texts, "S"));
    // With one label option on, the object bar text must disappear. TearDown clears the flag
    // again.
    setGlobalFlag(8, 1);
    EXPECT_FALSE(has(textsOf(capture([&](HDC dc) { pcu_paintAllText(dc); })), label));
}

} // namespace

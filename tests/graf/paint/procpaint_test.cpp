/*
 * Places processor, partition, CSS and path records by hand, runs their painters on the memory DC
 * and compares the recorded drawing calls with expected coordinates, texts and brushes. No bitmap
 * is looked at: capture() returns the records, and ofOp, linesOf and textsOf reduce them to what a
 * test compares. One fixture holds a single-CSS processor that is fully placed in SetUp, the other
 * a processor with four channel subsystems whose paths, partitions and CSS boxes each test adds as
 * it needs them. Boxes, marks, view flags and the clip have to be set before capture() runs,
 * because the painters read them while drawing. The expected numbers follow from the placed boxes,
 * so moving a box means recomputing them.
 */
#include "graf/procpaint.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/find.h"
#include "di/viswarn.h"

#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/pathpaint.h"
#include "objs/globalflags.h"
#include "procpaint_fixture.h"

namespace {

using kwbtest::ProcessorPaintTest;

// The kind of list a partition is on for a CHPID, as handed to host.chpidPart. SetUp puts LP1 on
// p1's access list and LP2 on its candidate list, so that one path shows both kinds of mark.
constexpr uint32_t CANDIDATE = 1;
constexpr uint32_t ACCESS = 2;

// A single-CSS processor with two partitions and two paths:
//
//   box (10, 20) - (110, 100), title row 20 - 32, partition rows 32 - 44 and
//   44 - 56 at the right, path columns 10 - 20 and 20 - 30 from 32 down to
//   the band bottom at 100.
class SingleProcessorPaint : public ProcessorPaintTest {
protected:
    void SetUp() override
    {
        // The base goes first: the model, the pens and fonts and the clip have to be there before
        // records are added and painted.
        ProcessorPaintTest::SetUp();
        proc = host.proc("PROC1");
        std::strcpy(proc->szProcUnit, "2064");
        std::strcpy(proc->szProcModel, "1C7");
        m = shownMachine(proc);
        lp1 = lpar(proc, "LP1");
        lp2 = lpar(proc, "LP2");
        p1 = pathOf(proc, 0x10, 0, 0x10, CHPID_ACCESS_SHR);
        p2 = pathOf(proc, 0x11, 0, 0x11, 1);
        host.chpidPart(path_findHChpid(p1), lp1->lpHPart, ACCESS);
        host.chpidPart(path_findHChpid(p1), lp2->lpHPart, CANDIDATE);
        // Rows are 12 units high and path columns 10 wide, and the tests' numbers derive from
        // that: p1's centre is x = (10 + 20) / 2 = 15, LP1's middle is y = (32 + 44) / 2 = 38, and
        // the partition area ends at y = 32 + 2 * 12 = 56.
        place(m, {10, kTop, 110, kBandBottom});
        place(lp1, {70, 32, 110, 44});
        place(lp2, {70, 44, 110, 56});
        place(p1, {10, 32, 20, kBandBottom});
        place(p2, {20, 32, 30, kBandBottom});
    }
    void TearDown() override
    {
        // The test that loops over this flag ends with it at 0; setting it to 1 here keeps that
        // value from reaching the tests that follow.
        setGlobalFlag(32, 1);
        ProcessorPaintTest::TearDown();
    }
    // A patchport cabled below the path, nothing below it; not routed.
    tagCONNECTOR* cable(tagPATH* path)
    {
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        hang(path, patchport);
        return patchport;
    }
    std::vector<PlatDrawRecord> paintBoth()
    {
        // Both painters run inside one capture, so the records hold the graphics first and the
        // texts after them.
        return capture([this](HDC dc) {
            machine_paintGraphics(m, dc);
            machine_paintText(m, dc);
        });
    }

    tagHPROC* proc = nullptr;
    tagMACHINE* m = nullptr;
    tagLPAR* lp1 = nullptr;
    tagLPAR* lp2 = nullptr;
    tagPATH* p1 = nullptr;
    tagPATH* p2 = nullptr;
};

TEST_F(SingleProcessorPaint, ABoxWithShadowTitleRowPartitionRowsAndPathColumns)
{
    const auto records = paintBoth();
    EXPECT_EQ(ofOp(records, PLAT_DRAW_POLYGON).size(), 1u) << "the shadow";
    const auto lines = linesOf(records);
    // Each line is compared with its direction: the column lines are recorded from the band bottom
    // up, so "20,32-20,100" would not be found.
    for (const char* expected : {"10,56-110,56", "10,32-110,32", "10,44-110,44", "20,100-20,32", "30,100-30,32"})
        EXPECT_TRUE(has(lines, expected)) << expected;
    EXPECT_FALSE(has(lines, "10,100-10,32")) << "the first path abuts the box's own edge";
    const auto texts = textsOf(records);
    for (const char* expected : {"PROC1 2064-1C7", "LP1", "LP2", "10", "11"})
        EXPECT_TRUE(has(texts, expected)) << expected;
}

TEST_F(SingleProcessorPaint, HiddenOrInvisibleProcessorsKeepOnlyWhatTheyMust)
{
    // Without a cable the hidden case would draw nothing at all and could not be told from the
    // invisible one.
    cable(p1);
    const struct Case {
        int32_t visible;
        int32_t hidden;
        std::vector<std::string> lines;
        size_t polygons;
        size_t texts;
    } cases[] = {
        {0, 0, {}, 0, 0},
        // Hidden: no box, shadow, grid or text, but the path's connection.
        {1, 1, {"15,100-15,105"}, 0, 0},
    };
    for (const Case& c : cases) {
        m->lVisible = c.visible;
        setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, c.hidden);
        const auto records = paintBoth();
        EXPECT_EQ(linesOf(records), c.lines) << "visible " << c.visible << " hidden " << c.hidden;
        // The three kinds of record a box, its shadow or a mark could leave are added up, so an
        // expected 0 rules out each of them.
        EXPECT_EQ(ofOp(records, PLAT_DRAW_POLYGON).size() + ofOp(records, PLAT_DRAW_POLYLINE).size() +
                      ofOp(records, PLAT_DRAW_FILL).size(),
                  c.polygons);
        EXPECT_EQ(ofOp(records, PLAT_DRAW_TEXT).size(), c.texts);
    }
}

TEST_F(SingleProcessorPaint, OutsideTheClipOnlyTheOutlineAndGridAreDrawn)
{
    // Processor and partition are both selected, so that fills would be due if the clip let them
    // through. The clip starts at x = 200, well to the right of the box's edge at 110.
    m->place.wMarks |= 0x1;
    lp1->place.wMarks |= 0x1;
    paint_setTrivClipRect(200, 0, 600, 400);
    const auto records = capture([this](HDC dc) { machine_paintGraphics(m, dc); });
    EXPECT_TRUE(ofOp(records, PLAT_DRAW_POLYGON).empty()) << "no shadow";
    EXPECT_TRUE(ofOp(records, PLAT_DRAW_FILL).empty()) << "no mark fill of processor or partition";
    const auto lines = linesOf(records);
    EXPECT_TRUE(has(lines, "10,100-10,20") && has(lines, "110,20-110,100")) << "the outline";
    EXPECT_TRUE(has(lines, "10,56-110,56")) << "the grid";
}

TEST_F(SingleProcessorPaint, ASelectedProcessorIsFilledOnTheScreenNotOnPaper)
{
    m->place.wMarks |= 0x1;
    auto fills = [this] {
        size_t boxFills = 0;
        // Only fills with the left, top and right of the processor's box count, which leaves out
        // fills of smaller parts. Fill rectangles are compared as recorded, whereas linesOf first
        // divides by 1 << draw_shift().
        for (const PlatDrawRecord& r : ofOp(capture([this](HDC dc) { machine_paintGraphics(m, dc); }), PLAT_DRAW_FILL))
            boxFills += r.rect.left == 10 && r.rect.top == kTop && r.rect.right == 110 ? 1 : 0;
        return boxFills;
    };
    EXPECT_EQ(fills(), 1u);
    setGbPrinting(1);
    // The page is declared empty before the second painting, so that the final check shows the
    // painter itself cleared the flag, even though it filled nothing.
    setEmptyPage(1);
    EXPECT_EQ(fills(), 0u);
    EXPECT_EQ(isEmptyPage(), 0) << "the processor put something on the page";
}

TEST_F(SingleProcessorPaint, WithoutASystemNameTheIdentifierStandsWhateverTheFlag)
{
    for (const int32_t flag : {1, 0}) {
        setGlobalFlag(32, flag);
        EXPECT_TRUE(has(textsOf(capture([this](HDC dc) { machine_paintText(m, dc); })), "PROC1 2064-1C7"))
            << "flag " << flag;
    }
}

TEST_F(SingleProcessorPaint, ARecordOfAnotherTypeIsAnInternalFailure)
{
    HDC dc = memory_.dc();
    // A valid record of the wrong type, not a wild pointer: the painter can read it and has to
    // refuse it by its type. Null is refused in the same way.
    auto* notAMachine = reinterpret_cast<tagMACHINE*>(lp1);
    EXPECT_INTERNAL_FAILURE(machine_paintGraphics(notAMachine, dc));
    EXPECT_INTERNAL_FAILURE(machine_paintText(nullptr, dc));
    EXPECT_INTERNAL_FAILURE(lpar_paintGraphics(reinterpret_cast<tagLPAR*>(p1), dc));
    EXPECT_INTERNAL_FAILURE(pcs_paintText(reinterpret_cast<tagPCS*>(m), dc));
    EXPECT_INTERNAL_FAILURE(path_paintText(reinterpret_cast<tagPATH*>(m), dc));
    EXPECT_INTERNAL_FAILURE(path_isOnMarkedRoute(nullptr, nullptr));
}

TEST_F(SingleProcessorPaint, AccessListMarksAreFilledCandidateListMarksOutlined)
{
    const auto records = capture([this](HDC dc) { path_paintGraphics(p1, dc); });
    // A shared CHPID's mark is a circle, with a black inner circle when
    // the partition is on the access list.
    size_t inRow1 = 0;
    size_t inRow2 = 0;
    const int32_t s = 1 << draw_shift();
    for (const PlatDrawRecord& r : ofOp(records, PLAT_DRAW_ELLIPSE)) {
        // The centre of the circle decides its row, scaled back to diagram units. The ranges are
        // half open, so a centre at y = 44 would count for LP2's row alone.
        const int32_t y = (r.rect.top + r.rect.bottom) / 2 / s;
        inRow1 += y >= 32 && y < 44 ? 1 : 0;
        inRow2 += y >= 44 && y < 56 ? 1 : 0;
    }
    EXPECT_EQ(inRow1, 2u) << "LP1 is on the access list";
    EXPECT_EQ(inRow2, 1u) << "LP2 is on the candidate list";
}

TEST_F(SingleProcessorPaint, AWarnedPathIsFilledInItsWarningsColourOnScreenAndPaper)
{
    p2->place.wVisWarnings = 0x200;
    // The brush is looked up by the index of the warning bit, not by the bit 0x200 itself.
    HBRUSH warning = draw_warningBrush(visualWarningIndex(0x200));
    for (const int32_t printing : {0, 1}) {
        setGbPrinting(printing);
        const auto fills = ofOp(capture([this](HDC dc) { path_paintGraphics(p2, dc); }), PLAT_DRAW_FILL);
        ASSERT_EQ(fills.size(), 1u) << "printing " << printing;
        EXPECT_EQ(fills[0].object, static_cast<HGDIOBJ>(warning));
    }
    // A selected path shows its mark on the screen instead.
    setGbPrinting(0);
    // The warning stays set, so the single fill expected below shows that the mark replaces the
    // warning's colour and is not painted on top of it.
    p2->place.wMarks |= 0x1;
    const auto fills = ofOp(capture([this](HDC dc) { path_paintGraphics(p2, dc); }), PLAT_DRAW_FILL);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].object, static_cast<HGDIOBJ>(paint_markBrush()));
}

TEST_F(SingleProcessorPaint, AnUnroutedConnectionShowsOnlyTheStubInTheSerialPen)
{
    cable(p1);
    const auto lines = ofOp(capture([this](HDC dc) { path_paintGraphics(p1, dc); }), PLAT_DRAW_LINE);
    ASSERT_EQ(lines.size(), 1u);
    // The stub starts at the path's centre on the band bottom and is 5 units long, the value the
    // fixture gives gnUnit.
    EXPECT_EQ(linesOf(lines), std::vector<std::string>{"15,100-15,105"});
    EXPECT_EQ(lines[0].object, static_cast<HGDIOBJ>(draw_pen(DRAWPEN_SERIAL)));
}

TEST_F(SingleProcessorPaint, WithPatchportsShownTheStubReachesAPatchportWithNothingBelow)
{
    setViewFlag(VIEWFLAG_PATCHPORTS, 1);
    tagCONNECTOR* patchport = cable(p1);
    // The second line is recorded from the patchport up to the end of the stub at y = 105, hence
    // its descending y.
    EXPECT_EQ(linesOf(capture([this](HDC dc) { path_paintGraphics(p1, dc); })),
              (std::vector<std::string>{"15,100-15,105", "15,144-15,105"}));
    // With a patchport below it the stub stops at the row spacing.
    hang(patchport, connector_saveNew(CONNECTOR_PATCHPORT));
    EXPECT_EQ(linesOf(capture([this](HDC dc) { path_paintGraphics(p1, dc); })),
              std::vector<std::string>{"15,100-15,105"});
}

TEST_F(SingleProcessorPaint, ASelectedPartitionLeadsAHighlightLineToItsPaths)
{
    setGbSelectCables(1);
    lp1->place.wMarks |= 0x1;
    // The highlight is shared between two painters: the partition draws the horizontal part at its
    // middle, y = 38, and the path draws the vertical part from there. LP2 is linked to the same
    // path but carries no mark, so it draws nothing.
    const auto lpar = capture([this](HDC dc) { lpar_paintGraphics(lp1, dc); });
    EXPECT_TRUE(has(linesOf(lpar), "15,38-70,38")) << "from the path's centre to the partition";
    const auto path = capture([this](HDC dc) { path_paintGraphics(p1, dc); });
    EXPECT_TRUE(has(linesOf(path), "15,38-15,56")) << "from the partition's middle down to the partition area";
    EXPECT_TRUE(linesOf(capture([this](HDC dc) { lpar_paintGraphics(lp2, dc); })).empty()) << "LP2 is not selected";
}

// A multi-CSS processor in the horizontal view.
class MultiCssPaint : public ProcessorPaintTest {
protected:
    void SetUp() override
    {
        ProcessorPaintTest::SetUp();
        // Only the machine gets a box here; CSS, partition and path records without one stay
        // unplaced until a test places them.
        proc = multiCssProc("PX", {0, 1, 2, 3});
        m = shownMachine(proc);
        place(m, {10, kTop, 200, kBandBottom});
    }
    // The instances of a CHPID spanned over CSSs 0 to 2, side by side.
    void spanned()
    {
        for (uint32_t css = 0; css < 3; ++css) {
            // The mask has subsystem 0 in the high bit: 0x80 + 0x40 + 0x20 = 0xE0 for CSSs 0, 1
            // and 2. The instances take the columns 10 - 20, 20 - 30 and 30 - 40.
            in[css] = pathOf(proc, 0x20, css, 0x20, CHPID_ACCESS_SPAN, 0xE0);
            path_findHChpid(in[css])->ulSpannedCount = 3;
            place(in[css], {10 + 10 * int32_t(css), 32, 20 + 10 * int32_t(css), kBandBottom});
        }
    }
    // The span marker's direction from its drawn lines: 1 down, 2 left, 3
    // right, 4 dash.
    int32_t arrowOf(tagPATH* path)
    {
        // The reading depends on the order of drawing: the shaft has to come first and the strokes
        // of the head after it. A vertical shaft means down; otherwise a first head stroke ending
        // at the shaft's left end means left. Any other number of lines gives 0, which no case
        // expects.
        const auto lines = ofOp(capture([path](HDC dc) { path_paintSpanMarker(path, dc); }), PLAT_DRAW_LINE);
        if (lines.size() == 1)
            return 4;
        if (lines.size() != 3)
            return 0;
        if (lines[0].rect.left == lines[0].rect.right)
            return 1;
        return lines[1].rect.right == lines[0].rect.left ? 2 : 3;
    }

    tagHPROC* proc = nullptr;
    tagMACHINE* m = nullptr;
    tagPATH* in[3] = {};
};

TEST_F(MultiCssPaint, SpanMarkersPointAtTheCabledInstance)
{
    spanned();
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    const struct Case {
        int32_t cabled; // -1: none
        bool cabledPlaced;
        int32_t arrows[3];
    } cases[] = {
        {1, true, {3, 1, 2}},
        {1, false, {4, 1, 4}},
        {-1, true, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        // The cable of the previous case is taken off by its count alone; otherwise two instances
        // could be cabled at once.
        for (tagPATH* path : in)
            path->lConnCount = 0;
        if (c.cabled >= 0) {
            in[c.cabled]->lpSubs[0] = &patchport->cm.hdr;
            in[c.cabled]->lConnCount = 1;
            place(in[c.cabled], c.cabledPlaced ? RECT{20, 32, 30, kBandBottom} : RECT{0, 0, 0, 0});
        }
        for (int32_t i = 0; i < 3; ++i) {
            // A cabled instance without a box is not asked for its marker, so the middle value of
            // the second case is never compared. In the last case nothing is cabled and the others
            // point left to the first instance.
            if (c.cabled != i || c.cabledPlaced) {
                EXPECT_EQ(arrowOf(in[i]), c.arrows[i]) << "cabled " << c.cabled << " instance " << i;
            }
        }
        // Gives instance 1 its column back after the case that emptied its box, as the next case
        // expects it to be placed.
        place(in[1], {20, 32, 30, kBandBottom});
    }
}

TEST_F(MultiCssPaint, PchidsReadAsThreeHexDigitsOrAStar)
{
    tagPATH* path = pathOf(proc, 0x30, 0, 0x30);
    place(path, {10, 32, 20, kBandBottom});
    tagHCHPID* chpid = path_findHChpid(path);
    chpid->ePCHIDPresent = 'Y';
    const struct Case {
        uint32_t pchid;
        const char* text;
    } cases[] = {{0x1A, "01A"}, {0xFFFF, "*"}, {0x1F0, "1F0"}};
    for (const Case& c : cases) {
        // Short numbers are padded, 0x1A to "01A", while 0xFFFF reads as a star. The search covers
        // all texts of the path, so its other texts do not matter.
        chpid->ulPCHID = c.pchid;
        EXPECT_TRUE(has(textsOf(capture([path](HDC dc) { path_paintText(path, dc); })), c.text)) << c.text;
    }
}

TEST_F(MultiCssPaint, CssNumbersSkipTheRowsOfMissingChannelSubsystems)
{
    vertical(true);
    // CSS 1 is missing: CSS 2 and 3 take the second and third rows.
    tagHPROC* gap = multiCssProc("PG", {0, 2, 3});
    tagMACHINE* machine = shownMachine(gap);
    place(machine, {10, kTop, 200, kBandBottom});
    tagPATH* spannedPath = pathOf(gap, 0x21, 0, 0x21, CHPID_ACCESS_SPAN, 0x90);
    pathOf(gap, 0x21, 3, 0x21, CHPID_ACCESS_SPAN, 0x90);
    tagPATH* plain = pathOf(gap, 0x22, 2, 0x22);
    // The top of the partition area, y = 32. The rows follow 5 units apart, so CSS 3 is written at
    // p + 15 as the third subsystem present; counted by its number it would stand a row lower.
    const int32_t p = kTop + 12;
    const struct Case {
        tagPATH* path;
        std::vector<std::pair<std::string, int32_t>> texts;
    } cases[] = {
        {spannedPath, {{"0.21", p + 5}, {"3.21", p + 15}}},
        {plain, {{"2.22", p + 10}}},
    };
    // The text pass aligns the texts at their bottom; drawn alone they hang
    // from their y.
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int32_t>> written;
        for (const PlatDrawRecord& r :
             ofOp(capture([&c](HDC dc) { path_paintCssNumbers(c.path, dc); }), PLAT_DRAW_TEXT))
            written.emplace_back(r.text, r.rect.top);
        EXPECT_EQ(written, c.texts);
    }
}

TEST_F(MultiCssPaint, InTheHorizontalViewEachCssBlockHasItsRowsAndItsPathStrip)
{
    tagPCS* css0 = pcsOf(proc, 0);
    // The grid is taken from the boxes of the CSS, its partition and its path, so all three are
    // placed before the machine is painted. The strip's bottom at 49 lies 5 units below the
    // partition row's bottom at 44.
    place(css0, {50, 32, 60, kBandBottom});
    place(lpar(proc, "LP0", 0), {30, 32, 50, 44});
    place(pathOf(proc, 0x40, 0, 0x40), {10, 32, 20, kBandBottom});
    const auto lines = linesOf(capture([this](HDC dc) { machine_paintGraphics(m, dc); }));
    for (const char* expected : {
             "10,32-200,32", // under the title row
             "10,49-50,49",  // the path strip's bottom
             "10,44-50,44",  // the partition area's bottom
             "50,32-50,100", // the block's left edge
             "60,32-60,100", // and its right edge
             "20,100-20,32", // the path column up to the partition rows' top
         })
        EXPECT_TRUE(has(lines, expected)) << expected;
}

TEST_F(MultiCssPaint, CssLabelsAreWrittenRotated)
{
    for (const uint32_t css : {0u, 3u}) {
        tagPCS* pcs = pcsOf(proc, css);
        place(pcs, {100, 32, 110, kBandBottom});
        const auto texts = ofOp(capture([pcs](HDC dc) { pcs_paintText(pcs, dc); }), PLAT_DRAW_TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "CSS" + std::to_string(css));
        // Escapement counts tenths of a degree, so 2700 is 270 degrees and the label reads from
        // top to bottom.
        EXPECT_EQ(texts[0].font.escapement, 2700);
    }
}

TEST_F(MultiCssPaint, TheVerticalViewDrawsASpannedChpidOnceAtItsFirstInstance)
{
    vertical(true);
    spanned();
    // All three instances are marked, so each would leave a fill if it were painted; the later two
    // have to leave no record of any kind.
    for (tagPATH* path : in)
        path->place.wMarks |= 0x1;
    EXPECT_EQ(ofOp(capture([this](HDC dc) { path_paintGraphics(in[0], dc); }), PLAT_DRAW_FILL).size(), 1u);
    for (int32_t i : {1, 2})
        EXPECT_TRUE(capture([this, i](HDC dc) { path_paintGraphics(in[i], dc); }).empty()) << "instance " << i;
    EXPECT_EQ(pnt_representativeHChpid(path_findHChpid(in[2])), path_findHChpid(in[0]));
}

TEST_F(MultiCssPaint, InTheVerticalViewAPartitionLeadsToItsSpannedChpidsOneColumn)
{
    vertical(true);
    spanned();
    // Only the CSS 0 instance keeps a box, so the line can end at x = 15 only if the painter goes
    // from the partition's own CSS 1 instance to the representative one.
    for (tagPATH* other : {in[1], in[2]})
        place(other, {0, 0, 0, 0});
    tagLPAR* lp = lpar(proc, "LP1", 1);
    place(lp, {100, 32, 150, 44});
    host.chpidPart(path_findHChpid(in[1]), lp->lpHPart, 2);
    setGbSelectCables(1);
    lp->place.wMarks |= 0x1;
    EXPECT_EQ(linesOf(capture([lp](HDC dc) { lpar_paintGraphics(lp, dc); })), std::vector<std::string>{"15,38-100,38"})
        << "to the column of the CSS-0 instance";
}

TEST_F(MultiCssPaint, InTheVerticalViewInnerColumnLinesShowOnlyWithoutShownPartitions)
{
    vertical(true);
    tagPCS* css0 = pcsOf(proc, 0);
    place(css0, {100, 32, 112, 80});
    tagPATH* path = pathOf(proc, 0x40, 0, 0x40);
    place(path, {10, 80, 22, kBandBottom});
    tagLPAR* lp = lpar(proc, "LP0", 0);
    const struct Case {
        bool partitionShown;
        bool inner;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        place(lp, c.partitionShown ? RECT{112, 68, 200, 80} : RECT{0, 0, 0, 0});
        // The partition's box has just changed, so the table is reset before painting and nothing
        // it held for the previous case can affect this one.
        MachineTable::reset();
        const auto lines = linesOf(capture([this](HDC dc) { machine_paintGraphics(m, dc); }));
        // The inner line ends at y = 80, where the path's box begins and the CSS box ends; the
        // full one runs on to the title row's bottom at 32. Both are at x = 22, the column's right
        // edge.
        EXPECT_EQ(has(lines, "22,100-22,80"), c.inner) << "partition shown " << c.partitionShown;
        EXPECT_TRUE(has(lines, "22,100-22,32")) << "the full column line always";
    }
}

} // namespace

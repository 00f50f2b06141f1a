/*
 * Paints strings, their headers, labels and interface lines into a capturing device context and
 * compares the recorded lines, polygons and texts with coordinates worked out by hand. StringPaint
 * fixes the row positions, grid lays out a string, and the derived fixtures add a split string or
 * an interface with a routed line. The paint takes part of its input from globals such as the row
 * positions, flags, lane tables and selection, so these are set before capture runs. Each SetUp
 * calls its base first and each TearDown calls its base last, so a derived fixture undoes its own
 * settings while the base still stands.
 */
#include "graf/hospaint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/join.h"
#include "di/join2.h"
#include "graf/cablabel.h"
#include "graf/graf.h"
#include "graf/hos.h"
#include "graf/lanes.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "procpaint_fixture.h"

namespace {

using kwbtest::ProcessorPaintTest;

// The string band: interface strip 200 - 205, header strip 205 - 215, unit
// rows from 215; the controllers' bottom at 150.
class StringPaint : public ProcessorPaintTest {
protected:
    static constexpr int32_t kYs = 200;
    // The 15 between the two values is one gnUnit of 5 plus one gnDoubleUnit of 10, as set in
    // SetUp. Unit rectangles count y from here, so a unit bottom of 20 is drawn at 235.
    static constexpr int32_t kYd = 215;

    void SetUp() override
    {
        ProcessorPaintTest::SetUp();
        gnUnit = 5;
        gnDoubleUnit = 10;
        stringInterfaceRowY = kYs;
        cuInterfaceRowY = 116;
        deviceInterfaceRowY = 150;
        paint_setTrivClipRect(0, 0, 600, 400);
        for (int32_t flag = 10; flag <= 16; ++flag)
            setGlobalFlag(flag, 0);
    }
    void TearDown() override
    {
        for (int32_t flag = 10; flag <= 16; ++flag)
            setGlobalFlag(flag, 0);
        setGbReportDrawing(0);
        // Setting a null selection hands back the list a test installed, and that list is deleted
        // here. A test that calls setOCLSelected therefore must not delete its own list.
        if (OCL selected = setOCLSelected(nullptr))
            ocl_del(selected);
        ProcessorPaintTest::TearDown();
    }
    // Binds the unit's devices to disk devices numbered from `number`, each
    // with the VOLSER "V" and its index.
    static void number(tagUNIT* unit, uint32_t number)
    {
        for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i) {
            tagDEVICE* device = reinterpret_cast<tagDEVICE*>(vla_get(unit->vlaDevices, i));
            // The modulo keeps the label at three characters; labels repeat from the hundredth
            // device on, which matters to a lookup by text.
            std::snprintf(device->szVOLSER, sizeof device->szVOLSER, "V%02d", i % 100);
            tagHDEV* hdev = hostDevice("S");
            // The device number sits in the upper 16 bits: number 0x1A0 with i = 1 gives
            // 0x01A10000.
            hdev->ulDevId = (number + uint32_t(i)) << 16;
            hdev->ulCategoryGroup = 1;
            HDev_bindToDevice(hdev, device);
        }
    }
    std::vector<PlatDrawRecord> paintTexts()
    {
        return ofOp(capture([&](HDC dc) { hos_paintAllText(dc); }), PLAT_DRAW_TEXT);
    }
    // Returns the first record with exactly this text, or null. The pointer leads into the
    // caller's vector, so the vector has to be a named variable that outlives it.
    static const PlatDrawRecord* find(const std::vector<PlatDrawRecord>& texts, const std::string& text)
    {
        const auto found =
            std::find_if(texts.begin(), texts.end(), [&](const PlatDrawRecord& r) { return r.text == text; });
        return found == texts.end() ? nullptr : &*found;
    }

    // A string of n units of one device each, COLUMNS columns, the units laid
    // out in rows of 10-unit cells 20 high from x 100.
    tagHOS* grid(int32_t n, int32_t columns)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        hos->lpStringType->lColumns = columns;
        // Only the layout is clamped to one column; lColumns keeps the raw value, so a zero still
        // reaches the paint code.
        const int32_t c = std::max(columns, 1);
        for (int32_t i = 0; i < n; ++i) {
            tagUNIT* unit = unit_addToHos(hos, "U");
            device_createInUnit(unit);
            const int32_t left = 100 + (i % c) * 10;
            place(unit, RECT{left, (i / c) * 20, left + 10, (i / c) * 20 + 20});
        }
        // The row count is rounded up: 4 units in 3 columns give (4 - 1) / 3 + 1 = 2 rows and a
        // bottom of 215 + 40 = 255.
        place(hos, RECT{100, kYs, 100 + c * 10, kYd + 20 * ((n - 1) / c + 1)});
        return hos;
    }
};

TEST_F(StringPaint, RowsFollowColumnsAndShortLastRowTakesSeparatorsFromAbove)
{
    tagHOS* hos = grid(4, 3);
    const auto lines = linesOf(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }));
    // Two row lines: under the first row and under the last.
    EXPECT_TRUE(has(lines, "100,235-130,235"));
    EXPECT_TRUE(has(lines, "100,255-130,255"));
    // Separators at the right of unit 3 in the last row, and of unit 1 from
    // the row above where the last row is short.
    EXPECT_TRUE(has(lines, "110,215-110,255"));
    EXPECT_TRUE(has(lines, "120,215-120,235"));
    // The separator at 110 belongs to the last row's unit and already spans both rows, so unit 0
    // above must not add a shorter one over it.
    EXPECT_FALSE(has(lines, "110,215-110,235"));
    // The box edges reach the bottom of the last row.
    EXPECT_TRUE(has(lines, "100,200-100,255"));
    EXPECT_TRUE(has(lines, "130,200-130,255"));
}

TEST_F(StringPaint, ZeroColumnsCountAsOne)
{
    tagHOS* hos = grid(3, 0);
    const auto lines = linesOf(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }));
    // One unit to a row puts the row bottoms at 215 + 20, + 40 and + 60, each line as wide as the
    // single 10-unit column.
    for (const char* row : {"100,235-110,235", "100,255-110,255", "100,275-110,275"})
        EXPECT_TRUE(has(lines, row)) << row;
}

TEST_F(StringPaint, A6649StringWithATwoDeviceLastUnitIsFilledAndShadowedAsAnL)
{
    tagHOS* hos = grid(2, 1);
    std::strcpy(hos->lpStringType->szUnitType, "6649");
    tagUNIT* last = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 1));
    device_createInUnit(last);
    // Narrowing the last unit from 110 to 105 leaves a step at its top right corner, (105, 235),
    // and that step makes the outline an L.
    last->place.rc.right = 105;
    hos->place.wMarks |= 0x1;
    const auto records = capture([&](HDC dc) { hos_paintGraphics(hos, dc); });
    const auto polygons = ofOp(records, PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].points.size(), 6u);
    // An L has six corners; the third is the bottom right of the narrowed unit, 215 + 40 = 255
    // down.
    EXPECT_EQ(polygons[0].points[2].x, 105);
    EXPECT_EQ(polygons[0].points[2].y, kYd + 40);
    EXPECT_EQ(polygons[1].points.size(), 10u);
    // The shadow lies 2 to the right of and 2 below the body, so the step at (105, 235) reappears
    // at (107, 237).
    EXPECT_EQ(polygons[1].points[3].x, 107);
    EXPECT_EQ(polygons[1].points[3].y, kYd + 22);
}

TEST_F(StringPaint, PlainStringShadowFollowsTheBodyBottomAndIsSkippedOnRequest)
{
    tagHOS* hos = grid(2, 2);
    auto polygons = ofOp(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }), PLAT_DRAW_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    // Two units in two columns make one row, so the shadow starts at the body's bottom, 215 + 20 =
    // 235.
    EXPECT_EQ(polygons[0].points[0].y, kYd + 20);
    setGbSkipShadow(1);
    EXPECT_TRUE(ofOp(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }), PLAT_DRAW_POLYGON).empty());
}

TEST_F(StringPaint, TheHeaderLineStandsInTheHeaderStrip)
{
    tagHOS* hos = grid(1, 1);
    number(reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0)), 0x1A0);
    hos->place.rc.right = 124;
    // At this zoom the line's font is the strip's full 9 units, not capped.
    drawtext_initFonts(memory_.dc(), 500);
    const auto texts = paintTexts();
    const PlatDrawRecord* line = find(texts, "01A0");
    ASSERT_NE(line, nullptr) << "number only: the first device number";
    // The header strip is 205 to 215; a font 9 high standing on its bottom edge leaves the top at
    // 206.
    EXPECT_EQ(line->rect.top, kYs + 6);
    EXPECT_EQ(line->rect.bottom, kYd);
}

TEST_F(StringPaint, TheReportsAsteriskHangsBesideTheSelectedStringAsTallAsAController)
{
    tagHOS* hos = grid(1, 1);
    grid(1, 1);
    OCL selected = ocl_new(1);
    // ocl_add returns the list to go on using, so its result is assigned back before the list is
    // installed.
    selected = ocl_add(selected, intptr_t(hos));
    setOCLSelected(selected);
    setGbReportDrawing(1);
    const auto texts = paintTexts();
    const PlatDrawRecord* star = find(texts, "*");
    ASSERT_NE(star, nullptr);
    // The string's right edge is 100 + 10 = 110, and the asterisk starts 2 beyond it.
    EXPECT_EQ(star->rect.left, 112);
    EXPECT_EQ(star->rect.top, kYs);
    // The height comes from the controller rows, 150 - 116 = 34, not from the string, whose own
    // bottom is at 235.
    EXPECT_EQ(star->rect.bottom, kYs + 150 - 116);
}

// One disk unit 100 wide of 40 devices, each its own label: two columns
// (K = 2, tw = 100 / 2 = 50), 32 labels in the first at 100 + 100 / 2.6 and
// the rest in the second at 100 + 180 / 2.6, each column from the first
// line's offset (215 + 4) in rows of four, 3 apart, 14 between the rows.
TEST_F(StringPaint, FortyVolsersFillTwoColumnsOfThirtyTwo)
{
    tagHOS* hos = hos_saveNew(stringtp_saveNew());
    std::strcpy(hos->lpStringType->szUnitType, "3390");
    hos->lpStringType->lColumns = 1;
    hos->lpStringType->lUnitCount = 1;
    // The type allows for 64 devices while the unit gets 40, so the two columns expected below
    // follow from the devices that exist.
    hos->lpStringType->aUnits[0].lDevices = 64;
    tagUNIT* unit = unit_addToHos(hos, "");
    for (int32_t i = 0; i < 40; ++i)
        device_createInUnit(unit);
    number(unit, 0x100);
    place(unit, RECT{100, 0, 200, 140});
    place(hos, RECT{100, kYs, 200, kYd + 140});
    // SetUp cleared this flag and TearDown clears it again, so the setting holds for this test
    // only.
    setGlobalFlag(16, 1);
    const auto texts = paintTexts();
    std::vector<int32_t> columns;
    for (const PlatDrawRecord& r : texts)
        if (r.text.starts_with("V"))
            columns.push_back(r.points[0].x);
    ASSERT_EQ(columns.size(), 40u);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), 138), 32);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), 169), 8);
    const struct {
        const char* volser;
        int32_t x, y;
    } cases[] = {{"V00", 138, 219}, {"V03", 138, 228}, {"V04", 138, 233},
                 {"V31", 138, 326}, {"V32", 169, 219}, {"V39", 169, 242}};
    // Within a column, label i stands at 219 + 14 * (i / 4) + 3 * (i % 4). V31 gives 219 + 98 + 9
    // = 326; V39 is the eighth label of the second column, so i is 7 and y is 219 + 14 + 9 = 242.
    for (const auto& c : cases) {
        const PlatDrawRecord* r = find(texts, c.volser);
        ASSERT_NE(r, nullptr) << c.volser;
        EXPECT_EQ(r->points[0].x, c.x) << c.volser;
        EXPECT_EQ(r->points[0].y, c.y) << c.volser;
    }
}

// Two heads of two units each, the first head 100 - 120, the second 130 - 150.
class TwoHeadedPaint : public StringPaint {
protected:
    // The number of units and the first head's size are separate arguments, so a test can claim a
    // larger head than there are units to fill it. Units 0 and 1 stack in the left head, later
    // ones in the right.
    tagHOS* twoHeaded(int32_t units, int32_t firstHead)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        hos->lpStringType->lTwoHeaded = 1;
        for (int32_t i = 0; i < units; ++i) {
            tagUNIT* unit = unit_addToHos(hos, "U");
            const int32_t left = i < 2 ? 100 : 130;
            place(unit, RECT{left, (i % 2) * 20, left + 20, (i % 2) * 20 + 20});
        }
        hos->alLayout[HOS_LAYOUT_FIRST_HALF_UNITS] = firstHead;
        hos->alLayout[HOS_LAYOUT_FIRST_HALF_RIGHT] = 120;
        hos->alLayout[HOS_LAYOUT_SECOND_HALF_LEFT] = 130;
        // The bottom is fixed at two rows whatever the number of units, so with a single unit the
        // rectangle reaches lower than the heads drawn in it.
        place(hos, RECT{100, kYs, 150, kYd + 40});
        return hos;
    }
};

TEST_F(TwoHeadedPaint, ShadowIsDrawnEvenWhenShadowsAreSkipped)
{
    tagHOS* hos = twoHeaded(4, 2);
    setGbSkipShadow(1);
    const auto polygons = ofOp(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }), PLAT_DRAW_POLYGON);
    // The same setting leaves a plain string without a single polygon; here three remain, and the
    // first starts at the body's bottom, 215 + 40 = 255.
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points[0].y, kYd + 40);
}

TEST_F(TwoHeadedPaint, FewerUnitsThanTheFirstHeadDrawsTheUnitsThatExist)
{
    // The layout says two units in the first head, but vlaUnits holds one. The paint has to bound
    // its unit index by the real count and end both heads at 215 + 20 = 235, not at the
    // rectangle's 255.
    tagHOS* hos = twoHeaded(1, 2);
    const auto lines = linesOf(capture([&](HDC dc) { hos_paintGraphics(hos, dc); }));
    // Both heads end at the one unit's bottom.
    EXPECT_TRUE(has(lines, "100,200-100,235"));
    EXPECT_TRUE(has(lines, "150,200-150,235"));
    EXPECT_TRUE(has(lines, "100,235-120,235"));
}

class StringInterfacePaint : public StringPaint {
protected:
    void SetUp() override
    {
        StringPaint::SetUp();
        hos_ = grid(1, 1);
        hosInt_ = hosInt_addToHos(hos_, "H");
        place(hosInt_, RECT{100, kYs, 110, kYs + 5});
        // The drop stands over the device interface, the string x at the
        // string; no chain below.
        lineDstX(&hosInt_->cm) = 60;
        lineSrcX(&hosInt_->cm) = 105;
        chainEndX(&hosInt_->cm) = 0;
        hosInt_->cm.lLane = 0;
        // One lane at y 170, between the device interface row at 150 and the strings at 200, gives
        // the line its horizontal run.
        stringLaneCount[0] = 1;
        stringLaneY[0][0] = 170;
    }
    void TearDown() override
    {
        setGbPaintSelectedCablesOnly(0);
        StringPaint::TearDown();
    }
    tagHOS* hos_ = nullptr;
    tagHOSINT* hosInt_ = nullptr;
};

TEST_F(StringInterfacePaint, LineRunsFromTheControllersThroughItsLane)
{
    // The route has three legs: down from 150 to the lane at 170, across from 60 to 105, then down
    // to the string at 200.
    const auto lines = linesOf(capture([&](HDC dc) { hosInterface_paintGraphics(hosInt_, dc); }));
    EXPECT_TRUE(has(lines, "60,150-60,170"));
    EXPECT_TRUE(has(lines, "60,170-105,170"));
    EXPECT_TRUE(has(lines, "105,170-105,200"));
}

TEST_F(StringInterfacePaint, AChainEndBelowTheLastStringIsDrawnWithTheConnectionLine)
{
    // Cabled to a device interface, the interface's line runs on from the
    // chain end: neither the pen's owner rule nor the terminator of channel
    // chains may stop the paint there.
    auto* devInt = reinterpret_cast<tagDEVINT*>(undo_saveNew(TYPE_DEVINT));
    // The link is made in both directions: the interface points to the device interface, whose
    // list in turn holds the interface.
    devInt->vlaHosInts = vla_saveNew(1);
    place(devInt, RECT{50, 140, 70, 150});
    hosInt_->lpDevInt = devInt;
    vla_append(devInt->vlaHosInts, reinterpret_cast<intptr_t>(hosInt_));
    for (const int32_t type : {INTTYPE_SERIAL, INTTYPE_PARALLEL}) {
        SCOPED_TRACE(type);
        hosInt_->cm.lInterfaceType = type;
        // A nonzero chain end marks a chain going on below; SetUp leaves it 0. It is set again on
        // each pass, so both interface types start alike.
        chainEndX(&hosInt_->cm) = 108;
        const auto lines = linesOf(capture([&](HDC dc) { hosInterface_paintGraphics(hosInt_, dc); }));
        EXPECT_TRUE(has(lines, "60,150-60,170"));
        EXPECT_TRUE(has(lines, "105,170-105,200"));
        // The tick is the 4 units just above the string row. Its x is asked from cmInt_hotXSource,
        // so the test does not repeat that calculation.
        const int32_t tickX = cmInt_hotXSource(hosInt_);
        EXPECT_TRUE(has(lines, std::to_string(tickX) + ",196-" + std::to_string(tickX) + ",200"));
    }
}

TEST_F(StringInterfacePaint, OnlySelectedCablesSkipsAnUnselectedLineAndKeepsTheStagger)
{
    setGbPaintSelectedCablesOnly(1);
    setGnStaggerLevels(3);
    cab_setStaggerCounter(0);
    auto lines = linesOf(capture([&](HDC dc) { hosInterface_paintGraphics(hosInt_, dc); }));
    EXPECT_FALSE(has(lines, "60,170-105,170"));
    // A line left out by the selection filter uses no stagger level, unlike one that is merely
    // outside the clip.
    EXPECT_EQ(cab_staggerCounter(), 0);
    hosInt_->cm.place.wMarks |= CAB_MARK_ON_SELECTED_CONNECTION;
    lines = linesOf(capture([&](HDC dc) { hosInterface_paintGraphics(hosInt_, dc); }));
    EXPECT_TRUE(has(lines, "60,170-105,170"));
    EXPECT_EQ(cab_staggerCounter(), 1);
}

TEST_F(StringInterfacePaint, ALineOutsideTheClipStillTakesItsStaggerLevel)
{
    // The later interfaces' cable texts keep their levels however the view
    // is scrolled.
    setGnStaggerLevels(3);
    cab_setStaggerCounter(0);
    // The line runs from x 60 to 105, wholly left of a clip that begins at 300.
    paint_setTrivClipRect(300, 0, 600, 400);
    const auto lines = linesOf(capture([&](HDC dc) { hosInterface_paintGraphics(hosInt_, dc); }));
    EXPECT_FALSE(has(lines, "60,170-105,170"));
    EXPECT_EQ(cab_staggerCounter(), 1);
}

TEST(HosVolserColumns, ThirtyTwoLabelsToAColumn)
{
    // The count is labels / 32 rounded up, tried on both sides of each boundary: 32 gives 1 and 33
    // gives 2, 64 gives 2 and 65 gives 3. No labels need no column.
    const struct {
        int32_t labels, columns;
    } cases[] = {{0, 0}, {1, 1}, {32, 1}, {33, 2}, {40, 2}, {64, 2}, {65, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(hospaint_volserColumns(c.labels), c.columns) << c.labels;
}

TEST_F(StringPaint, EllipsisCutsTheTextToTheWidth)
{
    HDC dc = memory_.dc();
    HGDIOBJ old = drawtext_selectClassFont(6, dc);
    SIZE five{};
    GetTextExtentPoint32(dc, "WWWWW", 5, &five);
    // The longest run of W that fits with the ellipsis.
    std::string cut;
    // The expected text is measured instead of written out, because glyph widths depend on the
    // installed font. Each pass asks whether one more W still fits together with the three dots;
    // the 4 counts that W and the dots.
    for (SIZE s{}; GetTextExtentPoint32(dc, (cut + "W...").c_str(), int(cut.size()) + 4, &s) && s.cx <= five.cx;)
        cut += "W";
    cut += "...";
    const struct {
        const char* text;
        const char* drawn;
    } cases[] = {{"WWWWWWWW", cut.c_str()}, {"WWWW", "WWWW"}, {"WWWWW", "WWWWW"}};
    // Five W's are exactly as wide as the limit and stay whole, so the limit is inclusive; eight
    // are cut.
    for (const auto& c : cases) {
        const auto texts = textsOf(capture([&](HDC d) { drawTextEllipsis(d, c.text, 0, 10, five.cx); }));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.drawn) << c.text;
    }
    // Even when the dots alone are wider than the limit they are still drawn, so a cut text never
    // vanishes.
    const auto none = textsOf(capture([&](HDC d) { drawTextEllipsis(d, "WWWWWWWW", 0, 10, 1); }));
    EXPECT_EQ(none, std::vector<std::string>{"..."});
    // The earlier font goes back into the shared context so that the class font is not left
    // selected there.
    SelectObject(dc, old);
}

} // namespace

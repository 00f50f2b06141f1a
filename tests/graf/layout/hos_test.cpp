/*
 * Checks where a string's box, its row of interfaces and its units are placed from a given left x,
 * and how a placed string is moved later. A test builds the string and its units through the box
 * fixture, then calls graf_hos_place, which returns the right edge, and compares the stored spans
 * and boxes. Units are stacked from y = 0, and placing them takes the global gnStringFloor down to
 * the lowest unit bottom. Widths come from an interface pitch of 12, or 6 in a compressed diagram.
 */
#include "graf/hos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "box_fixture.h"
#include "di/objname.h"
#include "graf/boxes.h"
#include "graf/pagebreak.h"
#include "graf/pcu.h"
#include "objs/fatal.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

// Reads placed results back as plain spans and boxes in list order, so that a whole row can be
// compared with one expected vector.
class StringBoxes : public kwbtest::BoxTest {
protected:
    // Not zero, so that an offset counted from the string's own left edge cannot pass for a
    // diagram x.
    static constexpr int32_t X = 100;
    static std::vector<Span> interfaceSpans(const tagHOS* hos)
    {
        std::vector<Span> spans;
        for (tagHOSINT* hosInt : elements<tagHOSINT>(hos->vlaHosInts))
            spans.push_back(span(hosInt));
        return spans;
    }
    static std::vector<RECT> unitBoxes(const tagHOS* hos)
    {
        std::vector<RECT> boxes;
        for (tagUNIT* unit : elements<tagUNIT>(hos->vlaUnits))
            boxes.push_back(box(unit));
        return boxes;
    }
    static tagUNIT* unitAt(const tagHOS* hos, int32_t i) { return elements<tagUNIT>(hos->vlaUnits)[size_t(i)]; }
};

TEST_F(StringBoxes, AStringWithoutUnitsGetsItsInterfaceRowOnly)
{
    tagHOS* hos = stringOf(stringType(), 2);
    // Without units there is no bottom to record, so this value must come out unchanged.
    gnStringFloor = 7;
    EXPECT_EQ(graf_hos_place(hos, X), X + 24);
    // Two pitches per column shared by the interfaces, one pitch at least each.
    EXPECT_EQ(interfaceSpans(hos), (std::vector<Span>{{X, X + 12}, {X + 12, X + 24}}));
    EXPECT_FALSE(graf_isLastInRow(elements<tagHOSINT>(hos->vlaHosInts)[0]));
    EXPECT_TRUE(graf_isLastInRow(elements<tagHOSINT>(hos->vlaHosInts)[1]));
    EXPECT_EQ(span(hos), (Span{X, X + 24}));
    // The line stands at the middle of the string, half of 24 from its left edge.
    EXPECT_EQ(lineX(hos->place), X + 12);
    EXPECT_EQ(gnStringFloor, 7);
}

TEST_F(StringBoxes, AUnitIsOneVolserRowHighPerFourLabels)
{
    struct Case {
        int32_t labels;
        int32_t rows;
    };
    // Below one label a unit still gets its row; above 32 labels count as 32.
    const Case cases[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {32, 8}, {33, 8}, {40, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        // Cleared so that the floor checked below comes from this case's string alone. Rows are
        // labels / 4 rounded up: 5 labels give 2 rows of 14, a floor of 28.
        gnStringFloor = 0;
        tagHOS* hos = stringOf(stringType(), 1);
        unitWithLabels(hos, c.labels);
        graf_hos_place(hos, X);
        EXPECT_EQ(box(unitAt(hos, 0)), (RECT{X, 0, X + 24, c.rows * 14}));
        EXPECT_EQ(gnStringFloor, c.rows * 14);
    }
}

TEST_F(StringBoxes, UnitsStandInRowsOfTheColumnsTheLastColumnToTheRightEdge)
{
    // Five interfaces share 3 x 24 units: 14 each, a string 70 wide whose
    // columns are 23 wide but for the last.
    tagHOS* hos = stringOf(stringType(3), 5);
    unitWithLabels(hos, 1);
    unitWithLabels(hos, 5);
    unitWithLabels(hos, 1);
    unitWithLabels(hos, 1);
    // 72 / 5 is cut to 14, so the string is 5 x 14 = 70 wide. A column is 70 / 3 = 23, and the
    // last one takes the unit left over, from 46 to 70. The five labels of the second unit need
    // two rows, which stretches its neighbours to 28 as well and starts the fourth unit there.
    EXPECT_EQ(graf_hos_place(hos, X), X + 70);
    // The row is as high as its highest unit.
    EXPECT_EQ(
        unitBoxes(hos),
        (std::vector<RECT>{{X, 0, X + 23, 28}, {X + 23, 0, X + 46, 28}, {X + 46, 0, X + 70, 28}, {X, 28, X + 23, 42}}));
    EXPECT_EQ(gnStringFloor, 42);
    // The three entries describe a string with two heads; with one head they stay zero.
    EXPECT_EQ(hos->alLayout[0], 0);
    EXPECT_EQ(hos->alLayout[1], 0);
    EXPECT_EQ(hos->alLayout[2], 0);
}

TEST_F(StringBoxes, ColumnsBelowOneCountAsOne)
{
    // A count of zero could not divide the string's width, and a negative one would give no usable
    // column. Taken as one column, the two units stack.
    for (int32_t columns : {0, -3}) {
        SCOPED_TRACE(columns);
        tagHOS* hos = stringOf(stringType(columns), 1);
        unitWithLabels(hos, 1);
        unitWithLabels(hos, 1);
        EXPECT_EQ(graf_hos_place(hos, X), X + 24);
        EXPECT_EQ(unitBoxes(hos), (std::vector<RECT>{{X, 0, X + 24, 14}, {X, 14, X + 24, 28}}));
    }
}

TEST_F(StringBoxes, TheInterfaceRowWidensByFourFifthsPerVolserColumn)
{
    struct Case {
        int32_t labels;
        bool shown;
        int32_t perColumn;
    };
    // k columns of 32 labels: 24 + trunc(0.8 x k x 24) per column.
    const Case cases[] = {{0, true, 24}, {1, true, 43}, {32, true, 43}, {33, true, 62}, {33, false, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        setGlobalFlag(PREF_DASD_VOLSERS, c.shown ? 1 : 0);
        tagHOS* hos = stringOf(stringType(), 1);
        unitWithLabels(hos, c.labels);
        // 33 labels make k = 2: 0.8 x 2 x 24 = 38.4 is cut to 38, and 24 + 38 = 62. The cut comes
        // before the columns are multiplied, so three columns give 186, where cutting last would
        // give 187. With the preference off the labels add nothing.
        EXPECT_EQ(graf_hos_interfaceWidth(hos, 1), c.perColumn);
        EXPECT_EQ(graf_hos_interfaceWidth(hos, 3), 3 * c.perColumn);
    }
}

TEST_F(StringBoxes, ACompressedDiagramWidensEachInterfaceByHalf)
{
    compressed(true);
    tagHOS* hos = stringOf(stringType(), 1);
    // Two pitches of 6, then half as much again.
    EXPECT_EQ(graf_hos_place(hos, X), X + 18);
}

TEST_F(StringBoxes, ATwoHeadedStringPutsTheOddUnitInItsFirstHead)
{
    tagSTRINGTYPE* type = stringType();
    type->lTwoHeaded = 1;
    tagHOS* hos = stringOf(type, 4);
    for (int32_t u = 0; u < 5; ++u)
        unitWithLabels(hos, 1);
    // Two interfaces of 12 a head, one pitch between the heads.
    EXPECT_EQ(graf_hos_place(hos, X), X + 60);
    EXPECT_EQ(interfaceSpans(hos),
              (std::vector<Span>{{X, X + 12}, {X + 12, X + 24}, {X + 36, X + 48}, {X + 48, X + 60}}));
    // Entry 0 is the number of units in the first head, (5 + 1) / 2 = 3. Entries 1 and 2 are the x
    // where the first head ends and the second begins, 12 apart.
    EXPECT_EQ(hos->alLayout[0], 3);
    EXPECT_EQ(hos->alLayout[1], X + 24);
    EXPECT_EQ(hos->alLayout[2], X + 36);
    EXPECT_EQ(unitBoxes(hos), (std::vector<RECT>{{X, 0, X + 24, 14},
                                                 {X, 14, X + 24, 28},
                                                 {X, 28, X + 24, 42},
                                                 {X + 36, 0, X + 60, 14},
                                                 {X + 36, 14, X + 60, 28}}));
    // Each head stacks its units from y = 0, so the deeper head sets the floor: 3 x 14 = 42, not 2
    // x 14.
    EXPECT_EQ(gnStringFloor, 42);
}

TEST_F(StringBoxes, A6649StringDoublesOneOrTwoInterfaces)
{
    struct Case {
        int32_t interfaces;
        std::vector<Span> spans;
    };
    const Case cases[] = {
        {1, {{X, X + 48}}},
        {2, {{X, X + 24}, {X + 24, X + 48}}},
        {3, {{X, X + 12}, {X + 12, X + 24}, {X + 24, X + 36}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interfaces);
        // The four columns of the type do not widen this style. One interface gets 24 doubled to
        // 48, two get 12 doubled to 24 each, and three keep 12 each, 36 in all.
        tagHOS* hos = stringOf(stringType(4, 32, 64, "6649"), c.interfaces);
        EXPECT_EQ(graf_hos_place(hos, X), c.spans.back().second);
        EXPECT_EQ(interfaceSpans(hos), c.spans);
    }
}

TEST_F(StringBoxes, A6649StringStacksItsUnitsAUnitOfTwoDevicesHalfWide)
{
    tagHOS* hos = stringOf(stringType(4, 32, 64, "6649"), 2);
    unitWithLabels(hos, 4);
    unitWithLabels(hos, 2);
    // In an ordinary string nine labels would take three rows; here the unit stays 14 high.
    unitWithLabels(hos, 9);
    EXPECT_EQ(graf_hos_place(hos, X), X + 48);
    // One VOLSER row each, whatever the labels.
    EXPECT_EQ(unitBoxes(hos), (std::vector<RECT>{{X, 0, X + 48, 14}, {X, 14, X + 24, 28}, {X, 28, X + 48, 42}}));
    EXPECT_EQ(gnStringFloor, 42);
}

TEST_F(StringBoxes, AStringAcrossAPageBoundaryMovesPastIt)
{
    showPageBreaks(true);
    const int32_t boundary = pageBoundary();
    tagHOS* hos = stringOf(stringType(), 2);
    unitWithLabels(hos, 1);
    // Unmoved, the string would run from 10 before the boundary to 14 after it. It starts one unit
    // past the boundary instead, and the returned edge includes that move, so a caller can go on
    // from it without overlapping the string.
    const int32_t right = graf_hos_place(hos, boundary - 10);
    EXPECT_EQ(span(hos), (Span{boundary + 1, boundary + 25}));
    EXPECT_EQ(right, boundary + 25);
    EXPECT_EQ(interfaceSpans(hos), (std::vector<Span>{{boundary + 1, boundary + 13}, {boundary + 13, boundary + 25}}));
    EXPECT_EQ(span(unitAt(hos, 0)), (Span{boundary + 1, boundary + 25}));
    EXPECT_EQ(lineX(hos->place), boundary + 13);
}

TEST_F(StringBoxes, AnOffsetMovesAPlacedStringWithItsInterfacesAndUnits)
{
    tagSTRINGTYPE* type = stringType();
    type->lTwoHeaded = 1;
    tagHOS* hos = stringOf(type, 2);
    unitWithLabels(hos, 1);
    unitWithLabels(hos, 1);
    // The width is 24 + 12 + 24 = 60, so the right edge is X + 60 before the move and X + 110
    // after it.
    graf_hos_place(hos, X);
    // A head of one interface 24 wide each, one pitch between them.
    EXPECT_EQ(graf_hos_offset(hos, 50), X + 110);
    EXPECT_EQ(span(hos), (Span{X + 50, X + 110}));
    EXPECT_EQ(lineX(hos->place), X + 80);
    // These entries are diagram x values and have to move with the boxes: 24 + 50 = 74 and 36 + 50
    // = 86. Left behind, they would no longer match the heads.
    EXPECT_EQ(hos->alLayout[1], X + 74);
    EXPECT_EQ(hos->alLayout[2], X + 86);
    EXPECT_EQ(interfaceSpans(hos), (std::vector<Span>{{X + 50, X + 74}, {X + 86, X + 110}}));
    EXPECT_EQ(span(unitAt(hos, 0)), (Span{X + 50, X + 74}));
    EXPECT_EQ(span(unitAt(hos, 1)), (Span{X + 86, X + 110}));
}

TEST_F(StringBoxes, AnOffsetLeavesAnUnplacedStringAlone)
{
    tagHOS* hos = stringOf(stringType(), 1);
    unitWithLabels(hos, 1);
    // The span is still {0, 0}, which stands for not placed. Adding 50 would leave boxes without
    // width at x = 50, so nothing moves and the result is 0.
    EXPECT_EQ(graf_hos_offset(hos, 50), 0);
    EXPECT_EQ(span(hos), (Span{0, 0}));
    EXPECT_EQ(interfaceSpans(hos), (std::vector<Span>{{0, 0}}));
    EXPECT_EQ(span(unitAt(hos, 0)), (Span{0, 0}));
}

TEST_F(StringBoxes, ARecordOfAnotherTypeIsAnInternalFailure)
{
    tagHOS* hos = stringOf(stringType(), 1);
    // A unit handed over as a string. Both routines must check the record type before they use its
    // fields, or they would take a unit's data for interface and unit lists.
    auto* unit = reinterpret_cast<tagHOS*>(unitWithLabels(hos, 1));
    EXPECT_INTERNAL_FAILURE(graf_hos_place(unit, X));
    EXPECT_INTERNAL_FAILURE(graf_hos_offset(unit, 5));
}

// The controller boxes trace through the same routine.
TEST_F(StringBoxes, PlacementsAreTracedUnderTheLayoutClass)
{
    tagSTRINGTYPE* twoHeaded = stringType();
    twoHeaded->lTwoHeaded = 1;
    tagHOS* plain = stringOf(stringType(), 1);
    tagHOS* heads = stringOf(twoHeaded, 2);
    tagHOS* tape = stringOf(stringType(1, 32, 64, "6649"), 1);
    tagCONTROLLER* controller = controllerOf(subsystem(), {{{1}, {}}});
    const std::string folder = root() + "/trace";
    std::filesystem::create_directories(folder);
    // Trace files are written to the working directory, so the test works in a folder of its own
    // and goes back before the checks, leaving later tests where they started.
    const std::string previous = std::filesystem::current_path();
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    // Placed once with the class still off; this call must leave no line.
    graf_hos_place(plain, X);
    const uint32_t classes = graf_getGdwTraceClassesEnabled();
    graf_setGdwTraceClassesEnabled(TC_SNAKE1);
    graf_hos_place(plain, X);
    graf_hos_place(heads, 200);
    graf_hos_place(tape, 300);
    // The string was last placed at 100, and the traced x is the one before the move.
    graf_hos_offset(plain, 7);
    graf_pcu_place(controller, 400);
    graf_setGdwTraceClassesEnabled(classes);
    ASSERT_EQ(::chdir(previous.c_str()), 0);

    std::string trace;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        trace += readFile(file.path());
    auto line = [](const char* text, const void* record) {
        return std::string(text) + " " + nameObjectBarTextPtr(record);
    };
    // First and last match being the same means the line occurs at most once. They would also
    // agree if it were missing altogether, so the next check asks for the line itself, with its
    // class name in front.
    EXPECT_EQ(trace.find(line("Placing hos", plain) + " at x=100"),
              trace.rfind(line("Placing hos", plain) + " at x=100"))
        << "traced before the class was on\n"
        << trace;
    EXPECT_NE(trace.find(line("TC_SNAKE1 Placing hos", plain) + " at x=100"), std::string::npos) << trace;
    EXPECT_NE(trace.find(line("Placing 2-headed hos", heads) + " at x=200"), std::string::npos) << trace;
    EXPECT_NE(trace.find(line("Placing 6649 style hos", tape) + " at x=300"), std::string::npos) << trace;
    EXPECT_NE(trace.find(line("Offsetting hos", plain) + " at x=100 by 7"), std::string::npos) << trace;
    EXPECT_NE(trace.find(line("Placing controller", controller) + " at x=400"), std::string::npos) << trace;
}

} // namespace

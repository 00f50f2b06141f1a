/*
 * Checks the widths and positions of controller boxes and of the segments, adapters and interfaces
 * inside them. A test describes the segments as lists of interface counts per upper and lower
 * adapter, places the controller at X and compares the spans with multiples of the interface
 * pitch. Adapters go through a PcuInterfaceTable, filled either from one segment or from the whole
 * controller with its segments interleaved; the subsystem type and a global preference decide
 * which. graf_pcu_place returns the x where the next box may start, so most expectations are X
 * plus a width.
 */
#include "graf/pcu.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "box_fixture.h"
#include "di/pcuquery.h"
#include "graf/boxes.h"
#include "graf/pcutable.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

class ControllerBoxes : public kwbtest::BoxTest {
protected:
    static constexpr int32_t X = 100;

    // A subsystem whose controllers interleave the adapters of their
    // segments (unless adapters are grouped by segment) or not.
    static tagSUBSYSTEM* subsystemOf(bool interleaving, int32_t comGroup = 0)
    {
        tagSUBSYSTEM* sub = subsystem("3990", comGroup);
        // This field of the type, together with the adapters-by-segment preference, chooses
        // between one table for the whole controller and one for each segment.
        sub->lpSubsysType->lCanGroupAdapters = interleaving ? 1 : 0;
        return sub;
    }
    static std::vector<tagCA*> cas(const tagCONTROLLER* c, int32_t segment)
    {
        return elements<tagCA>(kwbtest::PhysModelTest::segment(c, segment)->vlaCAs);
    }
    static std::vector<tagDA*> das(const tagCONTROLLER* c, int32_t segment)
    {
        return elements<tagDA>(kwbtest::PhysModelTest::segment(c, segment)->vlaDAs);
    }
    template <class T> static std::vector<Span> spans(const std::vector<T*>& records)
    {
        std::vector<Span> result;
        for (const T* r : records)
            result.push_back(span(r));
        return result;
    }
    static tagCUINT* cuIntOf(const tagCA* ca, int32_t i) { return elements<tagCUINT>(ca->vlaCuInts)[size_t(i)]; }
    static tagDEVINT* devIntOf(const tagDA* da, int32_t i) { return elements<tagDEVINT>(da->vlaDevInts)[size_t(i)]; }
};

TEST_F(ControllerBoxes, ControllersWithoutABox)
{
    tagCONTROLLER* excluded = controllerOf(subsystemOf(false), {{{1}, {1}}});
    // The complement is computed as int, so the cast brings it back to the 16 bits of the marks.
    excluded->place.wMarks &= uint16_t(~VIS_INCLUDED);
    // An excluded controller returns 0, while the two other controllers without a box return the x
    // they were given, so the running x is not lost.
    EXPECT_EQ(graf_pcu_place(excluded, X), 0);
    EXPECT_FALSE(dgm_isPlaced(excluded->place));

    tagCONTROLLER* linkage = controllerOf(subsystemOf(false), {{{1}, {}}, {{1}, {}}});
    linkage->wFlags |= CONTROLLER_LINKAGE;
    EXPECT_EQ(graf_pcu_place(linkage, X), X);
    EXPECT_FALSE(dgm_isPlaced(linkage->place));

    // The director's control-unit port hangs the controller's CU interface.
    tagCONTROLLER* internal = controllerOf(subsystemOf(false), {{{1}, {1}}});
    tagDIR* dir = director(0x20, {0xFE}, "9032", 0xFE);
    hang(dirLink(dir, 0xFE), cuIntOf(cas(internal, 0)[0], 0));
    // Makes sure that the cabling really produced an internal director CU; otherwise the
    // controller would be an ordinary one and get a box.
    ASSERT_TRUE(controller_isInternalDirectorCU(internal));
    EXPECT_EQ(graf_pcu_place(internal, X), X);
    EXPECT_FALSE(dgm_isPlaced(internal->place));
}

TEST_F(ControllerBoxes, TheSpacingOfTheAdapterRows)
{
    struct Case {
        const char* name;
        Seg segment;
        bool compressed;
        int32_t width;
        int32_t upperSpacing;
        int32_t lowerSpacing;
        int32_t upperMost;
        int32_t lowerMost;
    };
    // The width is the fuller row's interface count times the pitch, 12 or 6 when compressed, but
    // at least 24 or 18. A row's spacing is the width in pitches divided by its interfaces,
    // rounded down: four above and one below give 48, so 4 / 4 = 1 and 4 / 1 = 4. Two below when
    // compressed give 3 / 2 = 1. An empty row has spacing 0.
    const Case cases[] = {
        {"one upper interface", {{1}, {}}, false, 24, 2, 0, 1, 0},
        {"one upper interface, compressed", {{1}, {}}, true, 18, 3, 0, 1, 0},
        {"no adapters", {{}, {}}, false, 24, 0, 0, 0, 0},
        {"three above, two below", {{2, 1}, {1, 1}}, false, 36, 1, 1, 2, 1},
        {"four above, one below", {{4}, {1}}, false, 48, 1, 4, 4, 1},
        {"two below, compressed", {{}, {1, 1}}, true, 18, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        compressed(c.compressed);
        tagCONTROLLER* controller = controllerOf(subsystemOf(false), {c.segment});
        PcuInterfaceTable table;
        PcuInterfaceTable_fillFromSegment(kwbtest::PhysModelTest::segment(controller, 0), table);
        // The table has to be filled first: this call returns the width and leaves the spacings
        // and the largest interface count per adapter in it.
        EXPECT_EQ(PcuInterfaceTable_computeSpacing(table), c.width);
        EXPECT_EQ(table.upperSpacing, c.upperSpacing);
        EXPECT_EQ(table.lowerSpacing, c.lowerSpacing);
        EXPECT_EQ(table.upperMaxInterfaces, c.upperMost);
        EXPECT_EQ(table.lowerMaxInterfaces, c.lowerMost);
        EXPECT_EQ(graf_pcu_width(controller), c.width);
    }
}

TEST_F(ControllerBoxes, OneUpperInterfaceTakesTheWholeAdapterRow)
{
    for (bool squeezed : {false, true}) {
        SCOPED_TRACE(squeezed);
        compressed(squeezed);
        // The least width applies, since a single interface needs only 12 or 6. The line then sits
        // in the middle, at 112 or 109.
        const int32_t row = squeezed ? 18 : 24;
        tagCONTROLLER* controller = controllerOf(subsystemOf(false), {{{1}, {}}});
        EXPECT_EQ(graf_pcu_place(controller, X), X + row);
        tagCA* ca = cas(controller, 0)[0];
        tagCUINT* cuInt = cuIntOf(ca, 0);
        EXPECT_EQ(span(cuInt), (Span{X, X + row}));
        EXPECT_EQ(extentLeft(cuInt->cm.place), X);
        EXPECT_EQ(extentRight(cuInt->cm.place), X + row);
        EXPECT_EQ(lineX(cuInt->cm.place), X + row / 2);
        EXPECT_EQ(span(ca), (Span{X, X + row}));
        EXPECT_TRUE(graf_isLastInRow(ca));
        EXPECT_EQ(span(controller), (Span{X, X + row}));
        EXPECT_EQ(lineX(controller->place), X + row / 2);
    }
}

TEST_F(ControllerBoxes, BothRowsStartAtTheRunningXEachWithItsSpacing)
{
    // Two interfaces above, one below: the lower one is two pitches wide.
    tagCONTROLLER* controller = controllerOf(subsystemOf(false), {{{1, 1}, {1}}});
    EXPECT_EQ(graf_pcu_place(controller, X), X + 24);
    EXPECT_EQ(spans(cas(controller, 0)), (std::vector<Span>{{X, X + 12}, {X + 12, X + 24}}));
    // Only the rightmost adapter of a row is marked as the last one, here the second of two.
    EXPECT_FALSE(graf_isLastInRow(cas(controller, 0)[0]));
    EXPECT_TRUE(graf_isLastInRow(cas(controller, 0)[1]));
    EXPECT_EQ(span(das(controller, 0)[0]), (Span{X, X + 24}));
    EXPECT_EQ(span(devIntOf(das(controller, 0)[0], 0)), (Span{X, X + 24}));
    EXPECT_EQ(span(kwbtest::PhysModelTest::segment(controller, 0)), (Span{X, X + 24}));
}

TEST_F(ControllerBoxes, ASegmentWithoutAdaptersHasNoWidthAtTheRunningX)
{
    tagCONTROLLER* controller = controllerOf(subsystemOf(false), {{{1}, {}}, {{}, {}}, {{1}, {1}}});
    EXPECT_EQ(graf_pcu_place(controller, X), X + 48);
    tagSEGMENT* empty = kwbtest::PhysModelTest::segment(controller, 1);
    // An empty segment takes no room when placed between others, although an empty table on its
    // own is given the least width of 24. The third segment therefore starts at the same x, 124.
    EXPECT_EQ(span(empty), (Span{X + 24, X + 24}));
    EXPECT_EQ(lineX(empty->place), X + 24);
    EXPECT_EQ(span(kwbtest::PhysModelTest::segment(controller, 2)), (Span{X + 24, X + 48}));
    EXPECT_EQ(span(controller), (Span{X, X + 48}));
}

TEST_F(ControllerBoxes, TheWholeControllerTableInterleavesTheSegments)
{
    tagCONTROLLER* controller = controllerOf(subsystemOf(true), {{{1, 1}, {1}}, {{1}, {1, 1}}});
    PcuInterfaceTable table;
    PcuInterfaceTable_fillFromController(controller, table);
    // Slots go by adapter index first and segment second, and both rows get 2 x 2 slots. Segment 0
    // has no second lower adapter and segment 1 no second upper one, so null holds their places
    // and the order of the others stays right.
    EXPECT_EQ(table.upper,
              (std::vector<tagCA*>{cas(controller, 0)[0], cas(controller, 1)[0], cas(controller, 0)[1], nullptr}));
    EXPECT_EQ(table.lower,
              (std::vector<tagDA*>{das(controller, 0)[0], das(controller, 1)[0], nullptr, das(controller, 1)[1]}));

    // Three interfaces in each row: one pitch each, empty slots skipped.
    EXPECT_EQ(graf_pcu_place(controller, X), X + 36);
    EXPECT_EQ(span(cas(controller, 0)[0]), (Span{X, X + 12}));
    EXPECT_EQ(span(cas(controller, 1)[0]), (Span{X + 12, X + 24}));
    EXPECT_EQ(span(cas(controller, 0)[1]), (Span{X + 24, X + 36}));
    EXPECT_TRUE(graf_isLastInRow(cas(controller, 0)[1]));
    // Slot 3 of the lower row, yet it is drawn third, because the null in slot 2 takes no width.
    EXPECT_EQ(span(das(controller, 1)[1]), (Span{X + 24, X + 36}));
    EXPECT_EQ(span(controller), (Span{X, X + 36}));
}

TEST_F(ControllerBoxes, AnInterleaveOfMoreThan32SlotsIsPlacedWhole)
{
    const Seg twelve{std::vector<int32_t>(12, 1), {}};
    tagCONTROLLER* controller = controllerOf(subsystemOf(true), {twelve, twelve, twelve});
    PcuInterfaceTable table;
    PcuInterfaceTable_fillFromController(controller, table);
    // The loop below indexes up to slot 35, so a wrong size has to end the test here.
    ASSERT_EQ(table.upper.size(), 36u);
    EXPECT_EQ(graf_pcu_place(controller, X), X + 36 * 12);
    for (int32_t i = 0; i < 12; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            // Adapter i of segment j: for i = 1 and j = 2 this is slot 5, which spans 160 to 172.
            const int32_t slot = i * 3 + j;
            EXPECT_EQ(table.upper[size_t(slot)], cas(controller, j)[size_t(i)]);
            EXPECT_EQ(span(cas(controller, j)[size_t(i)]), (Span{X + 12 * slot, X + 12 * slot + 12})) << slot;
        }
}

TEST_F(ControllerBoxes, AdaptersGroupedBySegmentPlaceSegmentBySegment)
{
    tagCONTROLLER* controller = controllerOf(subsystemOf(true), {{{1, 1}, {}}, {{1}, {}}});
    setGlobalFlag(PREF_ADAPTERS_BY_SEGMENT, 1);
    PcuInterfaceTable table;
    // The preference overrides the type's ability to interleave, and filling a table from the
    // whole controller is then an internal failure.
    EXPECT_INTERNAL_FAILURE(PcuInterfaceTable_fillFromController(controller, table));
    // The first segment's two interfaces share its two pitches.
    EXPECT_EQ(graf_pcu_width(controller), 48);
    EXPECT_EQ(graf_pcu_place(controller, X), X + 48);
    EXPECT_EQ(spans(cas(controller, 0)), (std::vector<Span>{{X, X + 12}, {X + 12, X + 24}}));
    EXPECT_EQ(spans(cas(controller, 1)), (std::vector<Span>{{X + 24, X + 48}}));
    EXPECT_EQ(lineX(kwbtest::PhysModelTest::segment(controller, 1)->place), X + 36);
}

TEST_F(ControllerBoxes, TheSubsystemIsCheckedAgainstThePageAtItsFirstController)
{
    showPageBreaks(true);
    const int32_t b = pageBoundary();
    struct Case {
        const char* name;
        int32_t comGroup;
        int32_t which;
        int32_t x;
        int32_t left;
    };
    // A first controller is checked with the whole group. The first of a communication group moves
    // although its two boxes of 24 would end at b - 2, so it needs more room than their sum. Later
    // on, a plain group's controller stays even when it crosses the boundary, from b - 10 to b +
    // 14, while one of a communication group is checked again.
    const Case cases[] = {
        // The group's 48 units do not fit before the boundary, one 24 would.
        {"first of a group", 0, 0, b - 30, b + 1},
        {"first of a communication group", 1, 0, b - 50, b + 1},
        {"a later one of a group", 0, 1, b - 10, b - 10},
        {"a later one of a communication group", 1, 1, b - 10, b + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagSUBSYSTEM* sub = subsystemOf(false, c.comGroup);
        // Both controllers exist before either is placed, since the group's width depends on them,
        // and their order in the subsystem makes index 0 the first one.
        tagCONTROLLER* controllers[] = {controllerOf(sub, {{{1}, {}}}), controllerOf(sub, {{{1}, {}}})};
        EXPECT_EQ(graf_pcu_width(controllers[0]), 24);
        graf_pcu_place(controllers[c.which], c.x);
        EXPECT_EQ(dgmRect(controllers[c.which]->place).left, c.left);
    }
}

TEST_F(ControllerBoxes, AnOffsetMovesEveryBoxButNotTheExtents)
{
    tagCONTROLLER* controller = controllerOf(subsystemOf(false), {{{1}, {1}}, {{2}, {}}});
    graf_pcu_place(controller, X);
    // The offset returns the new right edge: 100 + 30 and two segments of 24 make 178.
    EXPECT_EQ(graf_pcu_offset(controller, 30), X + 30 + 48);
    EXPECT_EQ(span(controller), (Span{X + 30, X + 78}));
    EXPECT_EQ(lineX(controller->place), X + 54);
    tagSEGMENT* second = kwbtest::PhysModelTest::segment(controller, 1);
    EXPECT_EQ(span(second), (Span{X + 54, X + 78}));
    EXPECT_EQ(lineX(second->place), X + 66);
    EXPECT_EQ(span(cas(controller, 1)[0]), (Span{X + 54, X + 78}));
    // The second interface of the second segment was placed at 136 to 148 and moves to 166 to 178,
    // with its line at 172.
    tagCUINT* moved = cuIntOf(cas(controller, 1)[0], 1);
    EXPECT_EQ(span(moved), (Span{X + 66, X + 78}));
    EXPECT_EQ(lineX(moved->cm.place), X + 72);
    // The extents still hold the values from placing, 136 to 148, so after an offset they no
    // longer match the box.
    EXPECT_EQ(extentLeft(moved->cm.place), X + 36);
    EXPECT_EQ(extentRight(moved->cm.place), X + 48);
    tagDEVINT* devInt = devIntOf(das(controller, 0)[0], 0);
    EXPECT_EQ(span(devInt), (Span{X + 30, X + 54}));
    EXPECT_EQ(lineX(devInt->place), X + 42);
}

} // namespace

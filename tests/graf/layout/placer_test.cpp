/*
 * Builds small configurations from the fixture's records and checks how ObjectPlacer gathers them
 * into units and places them. A typical test hangs interfaces on paths, director ports or strings,
 * calls group(), and then runs placeObjects(), placeProcessors(), centre() or finish() and reads
 * the boxes, lanes and lists left behind. The x passed to the placing calls goes in as the left
 * edge and comes out as the right edge reached. What has been taken or counted is kept in globals
 * such as gPlacedControllerList, gStringRowStrings and the lane counts. Tests that build a
 * DirectorGroup or LogicalSubsystem directly from the same records more than once therefore call
 * VisitedRegistry::reset() in between.
 */
#include "graf/placer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/path.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "graf/dirgroup.h"
#include "graf/lanes.h"
#include "graf/logsub.h"
#include "graf/mc1.h"
#include "placer_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PlacerTest;

// Yields null when the unit has another type, and at() throws for an index past the end. The
// pointer is borrowed: the placer goes on owning the unit, so it must outlive the result.
template <class T> T* unitAs(const ObjectPlacer& placer, size_t index)
{
    return dynamic_cast<T*>(placer.units().at(index).get());
}

// Flattens the chain node by node, and within a node in the order of its subsystem's controllers.
// Comparing the result with a literal vector therefore checks the order along the chain as well as
// its members.
std::vector<tagCONTROLLER*> nodeControllers(const DaisyChainGroup& chain)
{
    std::vector<tagCONTROLLER*> controllers;
    for (const auto& node : chain.nodes()) {
        const auto* ls = dynamic_cast<const LSNode*>(node.get());
        EXPECT_NE(ls, nullptr);
        for (tagCONTROLLER* c : ls->subsystem().controllers())
            controllers.push_back(c);
    }
    return controllers;
}

// Grouping.

TEST_F(PlacerTest, AnEmptyConfigurationGivesNoUnitsAndLeavesXUnchanged)
{
    // With no units there is nothing to advance x, so the odd start value 123 has to come back as
    // it went in.
    ObjectPlacer placer;
    placer.group(false, true);
    EXPECT_TRUE(placer.units().empty());
    int32_t x = 123;
    placer.placeObjects(x);
    EXPECT_EQ(x, 123);
}

// Both interfaces of one controller hang on paths of their own. The walk from path 0x10 takes the
// controller, so path 0x11 finds nothing left to begin a second unit with.
TEST_F(PlacerTest, APathTakenByAnEarlierGroupStartsNoGroup)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagCONTROLLER* c = ctrl(subsystem(), 2);
    hang(shownPath(proc, 0x10), cuIntOf(c, 0));
    hang(shownPath(proc, 0x11), cuIntOf(c, 1));
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u) << "the second path was taken with the controller";
    const auto* group = unitAs<DirectorGroup>(placer, 0);
    ASSERT_EQ(group->chainGroups().size(), 1u);
    EXPECT_EQ(nodeControllers(*group->chainGroups()[0]), std::vector<tagCONTROLLER*>{c});
    // One entry although two paths lead to the controller: it is listed when taken, not once per
    // path.
    EXPECT_EQ(ocl_size(gPlacedControllerList), 1);
}

TEST_F(PlacerTest, ADirectorOfHalfWidthZeroMakesNoGroupAsARoot)
{
    tagDIR* dir = shownDirector(1, {0xC0});
    // Zero stands for a director that has not been given a size. The same record is tried directly
    // and through a placer, and neither takes it.
    dir->lHalfWidth = 0;
    DirectorGroup unsized;
    unsized.addDirectorRoot(&dir->hdr, false, true);
    EXPECT_TRUE(unsized.isEmpty());
    ObjectPlacer placer;
    placer.group(false, true);
    EXPECT_TRUE(placer.units().empty());

    // The nonzero width is the one change from the attempt above, so it alone explains why the
    // director is now accepted.
    dir->lHalfWidth = 20;
    DirectorGroup sized;
    sized.addDirectorRoot(&dir->hdr, false, true);
    EXPECT_EQ(sized.directors(), std::vector<tagDIR*>{dir});
    // The sized group has taken the director. Without the reset the next group could be empty for
    // that reason, and the check would say nothing about the cropped flag.
    VisitedRegistry::reset();
    DirectorGroup workListRoot;
    workListRoot.addDirectorRoot(&dir->hdr, true, true);
    EXPECT_TRUE(workListRoot.isEmpty()) << "a cropped work-list root";
}

TEST_F(PlacerTest, ThreeControllersOnOneParallelPathAreOneChainInCableOrder)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagPATH* path = shownPath(proc, 0x10);
    tagCONTROLLER* c1 = ctrl(subsystem());
    tagCONTROLLER* c2 = ctrl(subsystem());
    tagCONTROLLER* c3 = ctrl(subsystem());
    // Hung in another order than they were created, so that cable order (c2, c1, c3) can be told
    // from creation order (c1, c2, c3).
    for (tagCONTROLLER* c : {c2, c1, c3})
        hang(path, cuIntOf(c));
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u);
    const auto* group = unitAs<DirectorGroup>(placer, 0);
    ASSERT_EQ(group->chainGroups().size(), 1u);
    const DaisyChainGroup& chain = *group->chainGroups()[0];
    EXPECT_TRUE(chain.fromChannelPath());
    EXPECT_EQ(chain.nodes().size(), 3u);
    EXPECT_EQ(nodeControllers(chain), (std::vector<tagCONTROLLER*>{c2, c1, c3}));

    // Starting at 10, the first box begins at 10 and the next two each follow one gap after their
    // neighbour. No gap is added after the last, so x returns as c3's right edge and equals the
    // chain's own right edge.
    int32_t x = 10;
    placer.placeObjects(x);
    EXPECT_EQ(box(c2).left, 10);
    EXPECT_EQ(box(c1).left, box(c2).right + gap());
    EXPECT_EQ(box(c3).left, box(c1).right + gap());
    EXPECT_EQ(x, box(c3).right);
    EXPECT_EQ(chain.left, 10);
    EXPECT_EQ(chain.right, x);
}

// Neither controller hangs on a path or a director. The walk from the first one crosses the link
// and takes the second, which is why there is one unit with one chain and not two.
TEST_F(PlacerTest, ControllersCabledOnlyToEachOtherAreOneChainOfTheRestGroup)
{
    tagCONTROLLER* upper = ctrl(subsystem());
    tagCONTROLLER* lower = ctrl(subsystem());
    cuChain(cuIntOf(upper), cuIntOf(lower));
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u);
    const auto* rest = unitAs<DirectorGroup>(placer, 0);
    ASSERT_EQ(rest->chainGroups().size(), 1u);
    EXPECT_EQ(nodeControllers(*rest->chainGroups()[0]), (std::vector<tagCONTROLLER*>{upper, lower}));
    EXPECT_FALSE(rest->chainGroups()[0]->fromChannelPath());
    // The owner's end, its patchport hidden, pairs with the far end.
    EXPECT_EQ(pairsOf(LanePairFamily::CuChain), (Pairs{{hdr(cuIntOf(lower)), hdr(cuIntOf(upper))}}));
}

TEST_F(PlacerTest, AControllerLinkedToOneOnAShownPathJoinsThatPathsChain)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    // Interface 0 goes to the path and interface 1 to the link, so the second controller can be
    // reached from the path solely through the first.
    tagCONTROLLER* onPath = ctrl(subsystem(), 2);
    tagCONTROLLER* linked = ctrl(subsystem());
    hang(shownPath(proc, 0x10), cuIntOf(onPath, 0));
    cuChain(cuIntOf(onPath, 1), cuIntOf(linked));
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u) << "the controller roots find both taken";
    const auto* group = unitAs<DirectorGroup>(placer, 0);
    ASSERT_EQ(group->chainGroups().size(), 1u);
    EXPECT_EQ(nodeControllers(*group->chainGroups()[0]), (std::vector<tagCONTROLLER*>{onPath, linked}));
    // The origin belongs to the whole chain: it counts as coming from a path although one of its
    // controllers has no path itself.
    EXPECT_TRUE(group->chainGroups()[0]->fromChannelPath());
}

TEST_F(PlacerTest, ACrossbarSwitchBelowAPathStartsItsChainAtThePortsCableSources)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagPATH* path = shownPath(proc, 0x10);
    tagSWITCH* crossbar = cascade(1, 2).at(0);
    // Marks the switch as drawn with a box of its own, since this test wants it taken as a placed
    // object between the path and the controller.
    crossbar->place.wMarks |= VIS_BOX_SHOWN;
    hang(path, crossbar->lpPorts[0]);
    tagCONTROLLER* c = ctrl(subsystem());
    hang(crossbar->lpLinks[0], cuIntOf(c));
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u) << "the path's group takes the switch and what hangs below it";
    // One switch and one controller in the lists, with a single unit above, show that neither was
    // left over to become a root of its own.
    EXPECT_EQ(ocl_size(gPlacedSwitchList), 1);
    EXPECT_EQ(ocl_size(gPlacedControllerList), 1);
}

TEST_F(PlacerTest, ACupLinkIsNeitherWalkedNorGivenALane)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    // The last argument names 0xFE as the control-unit port, while 0xC0 leads up to the path and
    // 0xC1 is an ordinary link for comparison.
    tagDIR* dir = shownDirector(1, {0xC0, 0xC1, 0xFE}, 0xFE);
    hang(shownPath(proc, 0x10), dirPort(dir, 0xC0));
    tagCONTROLLER* c = ctrl(subsystem());
    hang(dirLink(dir, 0xFE), cuIntOf(c));
    dirLink(dir, 0xC1);
    // Set by hand because this test does not run snk_sizeDirectors(), and a director of half width
    // zero is not accepted as a root.
    dir->lHalfWidth = 20;
    ObjectPlacer placer;
    placer.group(false, true);
    // The controller below the control-unit port is the director's own,
    // which no root takes either.
    ASSERT_TRUE(controller_isInternalDirectorCU(c));
    ASSERT_EQ(placer.units().size(), 1u);
    const auto* group = unitAs<DirectorGroup>(placer, 0);
    EXPECT_EQ(group->directors(), std::vector<tagDIR*>{dir});
    EXPECT_TRUE(group->chainGroups().empty()) << "nothing was walked below the control-unit port";
    EXPECT_EQ(ocl_size(gPlacedControllerList), 0);
    // Give the other link a shown end too, so that both lines could be drawn.
    hang(dirLink(dir, 0xC1), cuIntOf(ctrl(subsystem())));
    // finish() is what gives the lines their points. With a shown end below both links, the
    // missing line at 0xFE can be put down to the kind of port and not to a missing end.
    placer.finish();
    EXPECT_GT(dirLink(dir, 0xC1)->line.lPointCount, 0) << "the other link's line";
    EXPECT_EQ(dirLink(dir, 0xFE)->line.lPointCount, 0) << "no line below the control-unit port";
    // One lane for the 0xC1 link; the 0xFE link would have made it two.
    EXPECT_EQ(gnDirectorLinkLaneCount, 1);
}

// Director groups.

struct ChainSide {
    const char* name;
    // When true, the controller's second interface hangs on a path of its own. That turns the
    // chain into one from a channel path and changes which side of the director it is placed on.
    bool alsoOnAPath;
};

// Runs the same director and controller twice, with the chain reached from a path and with it
// reached solely from the director.
class DirectorGroupPlacing : public PlacerTest, public testing::WithParamInterface<ChainSide> {};

TEST_P(DirectorGroupPlacing, ChainsFromPathsLeadAndOthersStartAtTheDirectors)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagDIR* dir = shownDirector(1, {0xC0, 0xC1});
    hang(shownPath(proc, 0x10), dirPort(dir, 0xC0));
    // Interface 0 hangs below the director's link in both cases; interface 1 is kept for the
    // optional path.
    tagCONTROLLER* c = ctrl(subsystem(), 2);
    hang(dirLink(dir, 0xC1), cuIntOf(c, 0));
    if (GetParam().alsoOnAPath)
        hang(shownPath(proc, 0x11), cuIntOf(c, 1));
    // Has to come before group(), because grouping looks at the half width that is computed here.
    // The assertion after it stops the test early if the director got no size.
    snk_sizeDirectors();
    ASSERT_GT(dir->lHalfWidth, 0);
    ObjectPlacer placer;
    placer.group(false, true);
    // One unit in both cases: the director's link ties the controller to the director even when a
    // second path reaches it as well.
    ASSERT_EQ(placer.units().size(), 1u);
    auto* group = unitAs<DirectorGroup>(placer, 0);
    ASSERT_EQ(group->chainGroups().size(), 1u);
    EXPECT_EQ(group->directors(), std::vector<tagDIR*>{dir});
    const DaisyChainGroup& chain = *group->chainGroups()[0];
    EXPECT_EQ(chain.fromChannelPath(), GetParam().alsoOnAPath);
    int32_t x = 10;
    placer.placeObjects(x);
    EXPECT_EQ(group->left, 10);
    EXPECT_EQ(group->right, x);
    if (GetParam().alsoOnAPath) {
        EXPECT_EQ(chain.left, 10);
        // A chain from a path stands beside the directors and is placed first. If the chain ends
        // at 90, the director begins at 90 plus one gap.
        EXPECT_EQ(box(dir).left, chain.right + gap()) << "the director follows the chain";
    } else {
        EXPECT_EQ(chain.left, 10) << "below the director, from the column's start";
        // Only a lower bound, since the director may be moved right of the column's start to stand
        // centred over a wider chain.
        EXPECT_GE(box(dir).left, 10);
    }
}

TEST_F(PlacerTest, ADirectorGroupIsSpreadOnlyWithinOnePageColumn)
{
    tagDIR* dir = shownDirector(1, {0xC0, 0xC1});
    dirPort(dir, 0xC0);
    // Made broad on purpose: the chain has to be wider than the director, or there would be no
    // free room to spread it in.
    tagCONTROLLER* wide = controllerOf(subsystem(), {{{4, 4, 4, 4}, {1}}});
    hang(dirLink(dir, 0xC1), cuIntOf(wide));
    snk_sizeDirectors();
    ASSERT_GT(dir->lHalfWidth, 0);
    for (bool acrossPages : {false, true}) {
        SCOPED_TRACE(acrossPages ? "across a page boundary" : "within one column");
        showPageBreaks(acrossPages);
        // The groups are built without a placer, so the director and controller taken in the first
        // round have to be released for the second.
        VisitedRegistry::reset();
        DirectorGroup group;
        group.addDirectorRoot(&dir->hdr, false, true);
        ASSERT_EQ(group.chainGroups().size(), 1u);
        // For the page case the start lies two half widths and 40 units before the boundary. The
        // director alone would fit in front of it, but the wide chain starting at the same x
        // reaches across, and that is what stops the spreading.
        const int32_t start = acrossPages ? pageBoundary() - 2 * dir->lHalfWidth - 40 : 10;
        int32_t x = start;
        group.place(x);
        const DaisyChainGroup& chain = *group.chainGroups()[0];
        if (acrossPages) {
            EXPECT_GE(chain.right, pageBoundary());
            EXPECT_EQ(box(dir).left, start) << "not spread";
        } else {
            EXPECT_EQ(chain.left, start);
            // The room left beside one director is shared equally on both sides. With a chain 300
            // wide and a director 100 wide, free is 200 and the director starts 100 right of the
            // chain.
            const int32_t free = chain.width() - (box(dir).right - box(dir).left);
            // Makes sure the expected shift is larger than an ordinary gap, so the centring check
            // cannot be met by a director that was merely set one gap in.
            ASSERT_GT(free / 2, gap());
            EXPECT_EQ(box(dir).left, start + free / 2) << "centred over the wider chain";
        }
    }
}

TEST_F(PlacerTest, ACroppedBuildTakesChainedDirectorsOnlyAsDirectorRoots)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagDIR* upper = shownDirector(1, {0xC0, 0xC1});
    // Created between the two chained directors, so that pool order (upper, alone, lower) differs
    // from the order in which a walk along the chain meets them.
    tagDIR* alone = shownDirector(2, {0xC0});
    tagDIR* lower = shownDirector(3, {0xD0});
    hang(shownPath(proc, 0x10), dirPort(upper, 0xC0));
    dirPort(alone, 0xC0);
    chain(dirPort(upper, 0xC1), dirPort(lower, 0xD0));
    // Both ends carry the mark, which makes the connection a chain between directors and not a
    // plain cable.
    for (tagDIRPORT* port : {dirPort(upper, 0xC1), dirPort(lower, 0xD0)})
        port->cm.place.wMarks |= DIRPORT_CHAINED;
    for (tagDIR* dir : {upper, alone, lower})
        dir->lHalfWidth = 20;
    // The same records are grouped twice, each round through a new placer. In the whole build the
    // walk from upper puts lower on the work list, ahead of alone; in the cropped build lower
    // waits for its own turn as a root.
    for (bool cropped : {false, true}) {
        SCOPED_TRACE(cropped ? "cropped" : "whole");
        ObjectPlacer placer;
        placer.group(cropped, true);
        // Collected across all units, since the number of units may differ between the two builds
        // while the order of the directors is what matters here.
        std::vector<tagDIR*> order;
        for (const auto& unit : placer.units())
            for (tagDIR* dir : dynamic_cast<DirectorGroup*>(unit.get())->directors())
                order.push_back(dir);
        if (cropped)
            EXPECT_EQ(order, (std::vector<tagDIR*>{upper, alone, lower})) << "taken in pool order";
        else
            EXPECT_EQ(order, (std::vector<tagDIR*>{upper, lower, alone})) << "taken from the work list";
        // The lower port holds the serial link; the pair's line is the upper's.
        EXPECT_EQ(pairsOf(LanePairFamily::DirectorPort),
                  (Pairs{{hdr(dirPort(lower, 0xD0)), hdr(dirPort(upper, 0xC1))}}));
        // Grouping registers the pair but draws nothing: the line still has no points because
        // finish() has not run.
        EXPECT_EQ(dirPort(upper, 0xC1)->cm.line.lPointCount, 0);
    }
}

// The lambda takes the test name's suffix from the case, so a name may hold only letters, digits
// and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Chains, DirectorGroupPlacing,
                         testing::Values(ChainSide{"FromAPath", true}, ChainSide{"BelowTheDirector", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Logical subsystems and orphan strings.

TEST_F(PlacerTest, TwoSubsystemsSharingAStringAreOneLogicalSubsystemFromEitherStart)
{
    tagSUBSYSTEM* s1 = subsystem();
    tagSUBSYSTEM* s2 = subsystem();
    tagCONTROLLER* c1 = ctrl(s1);
    tagCONTROLLER* c2 = ctrl(s2);
    tagHOS* shared = stringOn({devIntOf(c1), devIntOf(c2)});
    // Starting from s2 must still give c1 before c2, so the order of controllers does not depend
    // on which subsystem the walk began with.
    for (tagSUBSYSTEM* start : {s1, s2}) {
        VisitedRegistry::reset();
        LogicalSubsystem ls(start, false, true);
        EXPECT_EQ(ls.controllers(), (std::vector<tagCONTROLLER*>{c1, c2}));
        EXPECT_EQ(ls.strings(), std::vector<tagHOS*>{shared});
        // One in both rounds: the string is entered once and not per controller, and nothing from
        // the first round is left after the reset.
        EXPECT_EQ(ocl_size(gStringRowStrings), 1);
        int32_t x = 0;
        ls.place(x);
        // A right edge of zero is how a box that was never placed is recognised; the next test
        // relies on the opposite result.
        EXPECT_NE(box(shared).right, 0);
        EXPECT_EQ(ls.right, x);
    }
}

TEST_F(PlacerTest, AStringOfOneIntegratedControllerIsDrawnByTheController)
{
    tagCONTROLLER* c = ctrl(subsystem());
    // The flag, together with this being the string's one controller, decides who draws it. The
    // string is still collected below, but it stays out of the string row.
    c->wFlags |= CONTROLLER_INTEGRATED;
    tagHOS* own = stringOn({devIntOf(c)});
    LogicalSubsystem ls(c->lpSubsystem, false, true);
    EXPECT_EQ(ls.strings(), std::vector<tagHOS*>{own});
    EXPECT_FALSE(own->place.wMarks & STRING_IN_ROW);
    EXPECT_EQ(ocl_size(gStringRowStrings), 0);
    int32_t x = 0;
    ls.place(x);
    // Still zero after place(), so whoever changes the placing must not expect the string's box to
    // be set here.
    EXPECT_EQ(box(own).right, 0) << "not placed by the logical subsystem";
}

struct ComGroupCase {
    // Given to the subsystem's type; zero means the controllers touch, and the nonzero case puts a
    // gap between them.
    int32_t comGroup;
    bool gapped;
};

// Compares neighbours within one subsystem for a type with a communication group and for one
// without.
class ControllerSpacing : public PlacerTest, public testing::WithParamInterface<ComGroupCase> {};

TEST_P(ControllerSpacing, ControllersOfOneSubsystemTouchUnlessTheirTypeCommunicates)
{
    tagSUBSYSTEM* sub = subsystem("3990", GetParam().comGroup);
    // A braced list is evaluated from left to right, so cs holds the controllers in the order they
    // were created, which is also their order from left to right below.
    std::vector<tagCONTROLLER*> cs{ctrl(sub), ctrl(sub), ctrl(sub)};
    LogicalSubsystem ls(sub, false, true);
    int32_t x = 0;
    ls.place(x);
    // Starts at 1 because each step looks at a controller and its left neighbour; three
    // controllers give two distances.
    for (size_t i = 1; i < cs.size(); ++i)
        EXPECT_EQ(box(cs[i]).left - box(cs[i - 1]).right, GetParam().gapped ? gap() : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(ComGroup, ControllerSpacing, testing::Values(ComGroupCase{0, false}, ComGroupCase{1, true}));

// The string is connected, so the empty list comes from the arguments: cropped is true and the
// last one, which asks for strings, is false.
TEST_F(PlacerTest, ACroppedRestRootWithoutStringsCollectsNone)
{
    tagCONTROLLER* c = ctrl(subsystem());
    stringOn({devIntOf(c)});
    LogicalSubsystem ls(c->lpSubsystem, true, false);
    EXPECT_EQ(ls.controllers(), std::vector<tagCONTROLLER*>{c});
    EXPECT_TRUE(ls.strings().empty());
    EXPECT_EQ(ocl_size(gStringRowStrings), 0);
}

// Three attempts with one orphan: flag off, flag on in a cropped build, flag on in a whole build.
// Just the last gives a unit, so both conditions are needed.
TEST_F(PlacerTest, TheOrphanListFollowsViewFlag1001AndCroppedBuildsMakeNone)
{
    tagHOS* orphan = stringOf(stringType(), 1);
    addOCLHosOrphans(&orphan->hdr);
    EXPECT_TRUE(OrphanList().isEmpty());
    {
        ObjectPlacer placer;
        placer.group(false, true);
        EXPECT_TRUE(placer.units().empty());
    }
    setViewFlag(VIEWFLAG_UNCONNECTED, 1);
    {
        ObjectPlacer placer;
        // The flag is already on here, which leaves the cropped argument as the one reason for the
        // empty result.
        placer.group(true, true);
        EXPECT_TRUE(placer.units().empty()) << "cropped";
    }
    ObjectPlacer placer;
    placer.group(false, true);
    ASSERT_EQ(placer.units().size(), 1u);
    EXPECT_EQ(unitAs<OrphanList>(placer, 0)->strings(), std::vector<tagHOS*>{orphan});
    // An orphan takes a place in the string row like a connected string, although no controller
    // leads to it.
    EXPECT_EQ(ocl_size(gStringRowStrings), 1);
}

TEST_F(PlacerTest, AStringLeadingToNoIncludedControllerIsAnInternalFailure)
{
    tagCONTROLLER* c = ctrl(subsystem());
    tagHOS* string = stringOn({devIntOf(c)});
    // The string stays connected, but its one controller no longer counts as included. The cast is
    // needed because ~ widens the mark to int, and the result has to go back into 16 bits.
    c->place.wMarks &= static_cast<uint16_t>(~VIS_INCLUDED);
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(subsystemOfString(string));
}

TEST_F(PlacerTest, CuInterfacesOfAControllerTakeTheStaggerLevelsInTurn)
{
    // Six interfaces over four levels: the level is the interface's index modulo 4, so the fifth
    // and sixth start again at 0 and 1. More interfaces than levels are needed to see the wrap.
    setGnStaggerLevels(4);
    tagCONTROLLER* c = ctrl(subsystem(), 6);
    std::vector<tagCONNECTOR*> above;
    // One patchport per interface, collected in interface order, so index k names the same column
    // in both lists.
    for (tagCUINT* cuInt : cuIntsOf(c))
        above.push_back(shownPatchport(nullptr, cuInt, 25));
    LogicalSubsystem ls(c->lpSubsystem, false, true);
    int32_t x = 0;
    ls.place(x);
    const std::vector<int16_t> expected{0, 1, 2, 3, 0, 1};
    ASSERT_EQ(above.size(), expected.size());
    for (size_t k = 0; k < above.size(); ++k) {
        // Being owned by the interface is what lets the patchport take its level from that
        // interface's position.
        EXPECT_EQ(connectorOwner(above[k]), hdr(cuIntOf(c, k))) << k;
        EXPECT_EQ(staggerLevel(above[k]), expected[k]) << k;
    }
}

// Processors and centring.

TEST_F(PlacerTest, HiddenProcessorsAreNotPlacedButTheirPathsGetRows)
{
    setGnStaggerLevels(4);
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    const std::vector<tagCONNECTOR*> below{shownPatchport(shownPath(proc, 0x10), nullptr, 10),
                                           shownPatchport(shownPath(proc, 0x11), nullptr, 10)};
    setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1);
    // A right edge the placing would not produce by itself. Hidden processors are skipped, so the
    // box must keep it, and x jumps from 10 to this 77 without adding a width.
    m->place.rc = RECT{0, 0, 77, 0};
    ObjectPlacer placer;
    int32_t x = 10;
    placer.placeProcessors(x);
    EXPECT_EQ(box(m).left, 0) << "not placed";
    EXPECT_EQ(x, 77) << "the last processor's right edge";
    // The two paths take levels 0 and 1 although their processor is not drawn; all patchports fit
    // in row 0.
    for (int16_t k = 0; k < 2; ++k) {
        EXPECT_EQ(connectorOwner(below[k]), hdr(pathOf(proc, 0x10 + k))) << k;
        EXPECT_EQ(staggerLevel(below[k]), k) << "the paths take the levels in turn";
        EXPECT_EQ(connectorRow(below[k]), 0) << k;
    }
}

struct SpreadCase {
    int32_t processors;
    int32_t extra; // free room beyond a processor gap on either side of each
    // True when the room around the processors is shared out equally; false when they keep their
    // distances and move together.
    bool spread;
};

class ProcessorCentring : public PlacerTest, public testing::WithParamInterface<SpreadCase> {};

TEST_P(ProcessorCentring, OnOnePageColumnProcessorsAreSpreadOrCentredAsABlock)
{
    setGPagesX(1);
    std::vector<tagMACHINE*> ms;
    for (int32_t i = 0; i < GetParam().processors; ++i) {
        tagHPROC* proc = host.proc(i == 0 ? "P1" : "P2");
        ms.push_back(shownMachine(proc));
        shownPath(proc, 0x10);
    }
    ObjectPlacer placer;
    const PageParams& page = PageParams::getInstance();
    int32_t x = page.getLeftMargin();
    // Placing comes first because the widths below are read from the boxes, and centre() moves
    // boxes that already have their size.
    placer.placeProcessors(x);
    const int32_t processorGap = 3 * layoutParams().gnChpidPitch;
    int32_t widths = 0;
    for (tagMACHINE* m : ms)
        widths += box(m).right - box(m).left;
    const int32_t n = GetParam().processors;
    // n processors have n + 1 spaces around them. For two processors and an extra of 5, free is
    // three times the gap plus 15, so each space is the gap plus 5. With an extra of 0 each space
    // just equals the gap, which is not enough to spread.
    const int32_t free = (n + 1) * (processorGap + GetParam().extra);
    const int32_t lo = page.getLeftMargin();
    // The diagram is made exactly as wide as margins, boxes and free room together, so the room
    // centre() finds is the free computed here.
    setGlDiagramWidth(lo + widths + free + page.getRightMargin());
    // Taken before centre(), so that the check for a block move compares against the distances as
    // first placed.
    const int32_t blockWidth = box(ms.back()).right - box(ms.front()).left;
    placer.centre();
    if (GetParam().spread) {
        int32_t edge = lo;
        for (tagMACHINE* m : ms) {
            // free was built as a multiple of n + 1, so the division leaves no remainder and the
            // expected edges are exact.
            EXPECT_EQ(box(m).left, edge + free / (n + 1));
            edge = box(m).right;
        }
    } else {
        const int32_t hiMinusLo = widths + free;
        // The block is centred between the margins with its inner gaps counted as part of it. For
        // one processor the block is just its box, so it starts half of free right of lo.
        EXPECT_EQ(box(ms.front()).left, lo + (hiMinusLo - blockWidth) / 2);
        EXPECT_EQ(box(ms.back()).right - box(ms.front()).left, blockWidth) << "moved as one block";
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, ProcessorCentring,
                         testing::Values(SpreadCase{1, 0, false}, SpreadCase{1, 5, true}, SpreadCase{2, 0, false},
                                         SpreadCase{2, 5, true}));

struct PageShiftCase {
    int32_t pagesX;
    // Moves the processor half a page to the right before centring, which places it in the second
    // half of the first page column.
    bool secondHalf;
    int32_t pagesMoved;
};

class ProcessorPageShift : public PlacerTest, public testing::WithParamInterface<PageShiftCase> {};

// Moving by whole pages keeps a processor at the same place within its page, so one that did not
// cross a page break before does not cross one afterwards.
TEST_P(ProcessorPageShift, OverSeveralPageColumnsProcessorsMoveByWholePages)
{
    tagHPROC* proc = host.proc("P1");
    tagMACHINE* m = shownMachine(proc);
    shownPath(proc, 0x10);
    const PageParams& page = PageParams::getInstance();
    ObjectPlacer placer;
    int32_t x = page.getLeftMargin();
    placer.placeProcessors(x);
    if (GetParam().secondHalf)
        graf_mc1_offset(m, page.getPageWidth() / 2);
    const int32_t before = box(m).left;
    // Set after placing, so that the column count affects centre() alone, and put back to 1 right
    // after because it is a global.
    setGPagesX(GetParam().pagesX);
    placer.centre();
    setGPagesX(1);
    EXPECT_EQ(box(m).left - before, GetParam().pagesMoved * page.getPageWidth());
}

// With three columns the processor goes from the first to the middle one. With two, a processor in
// the first half moves one page and one in the second half stays; either way it ends in the half
// page next to the middle break.
INSTANTIATE_TEST_SUITE_P(Pages, ProcessorPageShift,
                         testing::Values(PageShiftCase{3, false, 1}, PageShiftCase{2, false, 1},
                                         PageShiftCase{2, true, 0}));

// Finishing.

TEST_F(PlacerTest, ALinkagePathRegistersItsPairOnlyWithAPlacedOwningPath)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagPATH* owning = shownPath(proc, 0x10);
    tagPATH* partner = shownPath(proc, 0x11);
    // Two segments, one for each path, so that the paths end at different interfaces of one
    // linkage controller.
    tagCONTROLLER* linkage = controller(subsystem(), 2);
    linkage->wFlags |= CONTROLLER_LINKAGE;
    hang(owning, cuInt(segment(linkage, 0)));
    hang(partner, cuInt(segment(linkage, 1)));
    ASSERT_EQ(path_getLinkageCableOwningPath(partner), owning);
    ObjectPlacer placer;
    int32_t x = PageParams::getInstance().getLeftMargin();
    placer.placeProcessors(x);
    placer.finish();
    // The partner's interface comes first and the owning path's interface second; the second is
    // the target, whose path carries the line.
    const Pairs pair{{hdr(cuInt(segment(linkage, 1))), hdr(cuInt(segment(linkage, 0)))}};
    EXPECT_EQ(pairsOf(LanePairFamily::Linkage), pair);
    EXPECT_EQ(gnPathLaneCount, 0) << "linkage paths take the linkage lanes, not the path lanes";
    EXPECT_EQ(owning->line.lPointCount, 4) << "the pair's one line, on its target's path";
    EXPECT_EQ(partner->line.lPointCount, 0);
    // Makes the owning path look unplaced again, since a right edge of zero means no place.
    owning->place.rc.right = 0;
    placer.finish();
    EXPECT_EQ(pairsOf(LanePairFamily::Linkage), pair) << "not again: the owning path is not placed";
}

TEST_F(PlacerTest, DiagonalLinesRunNoSweepAndCountTwoLanesWhenALineExists)
{
    tagHPROC* proc = host.proc("P1");
    shownMachine(proc);
    tagPATH* path = shownPath(proc, 0x10);
    hang(path, cuIntOf(ctrl(subsystem())));
    ObjectPlacer placer;
    // finish() works from placed boxes, so the processor and its path need their positions first.
    int32_t x = PageParams::getInstance().getLeftMargin();
    placer.placeProcessors(x);
    placer.finish();
    EXPECT_EQ(gnPathLaneCount, 1) << "the sweep put the line on one lane";
    ASSERT_EQ(path->line.lPointCount, 4);
    // Before the vertical layout, y of a middle point holds a lane number and not a coordinate,
    // hence the small values here and below.
    EXPECT_EQ(path->line.aPoints[2].y, 0) << "on lane 0";
    toggleDiagonal();
    ASSERT_TRUE(layoutParams().gbDiagonalLines);
    calllog_clear();
    placer.finish();
    // The count is not the result of a sweep: one line is enough to make it 2, where the sweep
    // above gave 1.
    EXPECT_EQ(gnPathLaneCount, 2);
    ASSERT_EQ(path->line.lPointCount, 4);
    EXPECT_EQ(path->line.aPoints[2].y, 1) << "a diagonal, on no lane";
    // Without this mark the path has no line to draw, and the diagonal count drops to 0 instead of
    // staying at 2.
    path->place.wMarks &= static_cast<uint16_t>(~VIS_PATH_LINE);
    placer.finish();
    EXPECT_EQ(gnPathLaneCount, 0) << "no line";
    // Undoes the toggle above.
    toggleDiagonal();
}

} // namespace

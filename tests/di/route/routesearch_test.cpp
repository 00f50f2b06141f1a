/*
 * Runs the route searchers over small cabled models and compares what they find with routes
 * written out as lists of element pointers. First come the choice of searcher, the first hop and
 * the collection of targets, then groups for the parallel, Tambo, floating and Lurke searchers,
 * and last models of chained directors. The parallel group also holds the searches that share
 * subtrees, getRouteElements and getRouteMarks, against the full listing of getRoutes. LurkeMesh
 * builds its expected routes with a recursive enumeration of its own. Expected lists are compared
 * in order, so a change in the order of routes fails a test unless it compares sets or counts.
 */
#include "di/routesearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>

#include "di/cuint.h"
#include "di/find.h"
#include "hi/hilink.h"
#include "route_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::Elements;

class RouteSearch : public kwbtest::RouteModel {};

TEST_F(RouteSearch, TheSearcherFollowsTheChpidType)
{
    // A type with neither flag must give a TamboRouteSearcher. Each case tries all three casts, so
    // a searcher that also passes for another kind fails as well.
    struct Case {
        uint32_t type;
        bool lurke, parallel;
    } cases[] = {{14, true, false}, {1, false, true},  {2, false, true},  {5, false, true},
                 {9, false, true},  {3, false, false}, {17, false, false}};
    for (const Case& c : cases) {
        std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(chpid(c.type), cu));
        EXPECT_EQ(dynamic_cast<LurkeRouteSearcher*>(s.get()) != nullptr, c.lurke) << c.type;
        EXPECT_EQ(dynamic_cast<ParallelRouteSearcher*>(s.get()) != nullptr, c.parallel) << c.type;
        EXPECT_EQ(dynamic_cast<TamboRouteSearcher*>(s.get()) != nullptr, !c.lurke && !c.parallel) << c.type;
    }
    // Type 1 takes the parallel search above. Asking for a floating searcher for it is an internal
    // failure, not a null result.
    EXPECT_INTERNAL_FAILURE(HChpidCu_createFloatingRouteSearcher(chpid(1), cu));
}

TEST_F(RouteSearch, ALinkAddressWithoutHostSwitchStillSelectsOnTheEntryDirector)
{
    // Switch 7 has no host switch: the address 0x20 is tried on the
    // candidate directors instead.
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* c = chpid(3, 7);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* link = linkToTarget(dir, 0x20);
    std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(c, cu, 0x20));
    std::vector<Elements> routes = run(*s);
    EXPECT_EQ(routes, (std::vector<Elements>{{c->lpPath, entry, link, targetInt()}}));
}

TEST_F(RouteSearch, ASpannedChpidReachesItsFirstHopThroughItsFirstInstance)
{
    auto [first, second] = spannedChpid();
    tagPATH* own = second->lpPath;
    // The path must lead back to the second instance. If it led to the first, the cable would be
    // its own and nothing would be borrowed.
    ASSERT_EQ(path_findHChpid(own), second);
    hang(first->lpPath, targetInt());
    EXPECT_EQ(BaseRouteSearcher::getFirstHop(hdr(own)), hdr(targetInt()));
    TamboRouteSearcher s(hdr(own), cu, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(s), (std::vector<Elements>{{own, targetInt()}})) << "the route starts at the own path";

    // Cabling and instances stay as they were; the access mode alone ends the spanning, and with
    // it the first hop.
    second->ulAccessMode = 1;
    EXPECT_EQ(BaseRouteSearcher::getFirstHop(hdr(own)), nullptr) << "only a spanned CHPID borrows the cable";
}

TEST_F(RouteSearch, ALinkageInterfaceLeadsToTheFarPath)
{
    tagPATH* a = chpid(3)->lpPath;
    tagPATH* b = chpid(4)->lpPath;
    linkage(a, b);
    // The first hop is the path at the other end; the linkage between the two paths does not
    // appear as an element.
    EXPECT_EQ(BaseRouteSearcher::getFirstHop(hdr(a)), hdr(b));
    EXPECT_EQ(BaseRouteSearcher::getFirstHop(hdr(targetInt())), nullptr) << "an uncabled CU interface";
}

TEST_F(RouteSearch, CtcTargetsAreThePartnerPathsOnTheHostPorts)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x30});
    tagHCU* ctc = boundCu(segment(target, 1), "SCTC");
    tagHCHPID* source = chpid(3);
    tagHCHPID* partner = chpid(4);
    tagHCHPID* sameType = chpid(3);
    hang(partner->lpPath, dirPort(dir, 0x20));
    hang(sameType->lpPath, dirPort(dir, 0x30));
    // Three ports are linked to the CTC control unit, but only 0x20 gives a target: 0x30 leads to
    // a CHPID of the source's own type 3, and nothing hangs at 0x10.
    for (int32_t port : {0x30, 0x20, 0x10})
        EXPECT_EQ(HObjs_link(ctc, socketOf(dir, port)->lpHPort), 0);
    std::vector<tagDIRSOC*> sockets;
    std::vector<tagHEADER*> targets;
    EXPECT_EQ(BaseRouteSearcher::collectRouteTargets(ctc, source, &sockets, &targets), 1);
    EXPECT_EQ(targets, (std::vector<tagHEADER*>{hdr(partner->lpPath)}));
    EXPECT_EQ(sockets, (std::vector<tagDIRSOC*>{socketOf(dir, 0x20)}));
}

TEST_F(RouteSearch, TargetsAreTheInterfacesThatHeadTheirLink)
{
    tagDIR* dir = director(1, {0x20, 0x21});
    tagDIRLINK* link = linkToTarget(dir, 0x20);
    std::vector<tagDIRSOC*> sockets;
    std::vector<tagHEADER*> targets;
    EXPECT_EQ(BaseRouteSearcher::collectRouteTargets(cu, nullptr, &sockets, &targets), 1);
    EXPECT_EQ(sockets, (std::vector<tagDIRSOC*>{link->lpDirSoc}));
    EXPECT_EQ(targets, (std::vector<tagHEADER*>{hdr(targetInt())}));

    // Hung second below another link, the interface no longer heads one.
    tagDIRLINK* second = dirLink(dir, 0x21);
    // The order matters: the other segment's interface goes first and heads the link, so the
    // target's interface comes second and is no longer collected.
    hang(second, targetInt(1));
    hang(second, targetInt());
    sockets.clear();
    targets.clear();
    EXPECT_EQ(BaseRouteSearcher::collectRouteTargets(cu, nullptr, &sockets, &targets), 0);
}

class ParallelSearch : public RouteSearch {};

TEST_F(ParallelSearch, DirectCableDedicatedPortAndWidening)
{
    tagHCHPID* direct = chpid(1);
    hang(direct->lpPath, targetInt());
    ParallelRouteSearcher straight(direct, cu);
    EXPECT_EQ(run(straight), (std::vector<Elements>{{direct->lpPath, targetInt()}}));

    tagDIR* dir = director(1, {0x10, 0x20, 0x21, 0x22});
    visualise(dir);
    tagHCHPID* c = chpid(5);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* a = linkToTarget(dir, 0x20);
    // This interface is on the same segment as the first, so the links 0x20 and 0x21 are both
    // valid exits. Link 0x22 leads to segment 1 and must not appear.
    tagCUINT* second = cuInt_addToCA(PhysModelTest::first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2);
    tagDIRLINK* b = dirLink(dir, 0x21);
    hang(b, second);
    hang(dirLink(dir, 0x22), targetInt(1));
    // No connection is defined for port 0x10, so the search widens: it tries the links of the
    // director one by one and marks the routes it finds as not defined.
    ParallelRouteSearcher widened(c, cu);
    RouteList list;
    widened.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list),
              (std::vector<Elements>{{c->lpPath, entry, a, targetInt()}, {c->lpPath, entry, b, second}}))
        << "one route per link of the director that reaches the segment";
    EXPECT_FALSE(list.at(0)->isDefined()) << "a widened hop is not defined";

    // Now port 0x10 has a defined partner. The links 0x21 and 0x22 are not tried any more and one
    // defined route remains.
    dedicate(dir, 0x10, 0x20);
    ParallelRouteSearcher dedicated(c, cu);
    RouteList again;
    dedicated.getRoutes(&again, nullptr);
    ASSERT_EQ(routesOf(&again), (std::vector<Elements>{{c->lpPath, entry, a, targetInt()}}))
        << "the dedicated connection leaves the widening unused";
    EXPECT_TRUE(again.at(0)->isDefined());
}

TEST_F(ParallelSearch, ACrossbarLoopEndsAndDefinedLinksComeFirst)
{
    std::vector<tagSWITCH*> cascade = this->cascade(2, 2);
    // The second switch's link 1 loops back to the first switch's port 1.
    hang(cascade[1]->lpLinks[1], cascade[0]->lpPorts[1]);
    hang(cascade[1]->lpLinks[0], targetInt());
    tagHCHPID* c = chpid(1);
    hang(c->lpPath, cascade[0]->lpPorts[0]);
    ParallelRouteSearcher s(c, cu);
    std::vector<Elements> routes = run(s);
    // Only the end of the first route is checked, since undefined hops leave more than one way
    // through the loop. The exact list is compared once connections are defined.
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front().back(), targetInt());

    // Port 0 of each switch now leads to its link 0 by definition, which leaves one way from the
    // CHPID to the target.
    swConfig_setConnection(cascade[0], 0, 0, 0);
    swConfig_setConnection(cascade[1], 0, 0, 0);
    ParallelRouteSearcher defined(c, cu);
    const std::vector<Elements> definedRoutes = run(defined);
    EXPECT_EQ(definedRoutes, (std::vector<Elements>{{c->lpPath, cascade[0]->lpPorts[0], cascade[0]->lpLinks[0],
                                                     cascade[1]->lpPorts[0], cascade[1]->lpLinks[0], targetInt()}}))
        << "undefined links are not tried once defined ones lead there";
    EXPECT_EQ(run(s), definedRoutes) << "a searcher asked again reads the connections again";
}

// What marking needs of the routes: every element, the second elements
// and the routes of two; the shared search must give exactly these.
struct ElementMarks {
    // Sets are used because the shared search may list fewer routes than the full one. What counts
    // is which elements occur, not how often or in what order.
    std::set<tagHEADER*> elements, seconds;
    std::set<Elements> pairs;
    bool operator==(const ElementMarks&) const = default;
};

ElementMarks marksOf(IRouteList* list)
{
    ElementMarks marks;
    for (int32_t r = 0; r < list->size(); ++r) {
        const IRoute& route = *list->at(r);
        for (int32_t e = 0; e < route.size(); ++e)
            marks.elements.insert(route.at(e));
        // A route of two elements is a direct cable and is kept as a pair. Of a route {path, port,
        // link, interface} the port goes into seconds and no pair is kept.
        if (route.size() >= 2)
            marks.seconds.insert(route.at(1));
        if (route.size() == 2)
            marks.pairs.insert({route.at(0), route.at(1)});
    }
    return marks;
}

TEST_F(ParallelSearch, TheElementsOfSharedSubtreesAreThoseOfEveryRoute)
{
    struct Case {
        const char* name;
        int depth;
        int32_t width;
        bool loop, defined, otherSegment;
    } cases[] = {
        {"an open cascade", 4, 3, false, false, false},
        {"a loop back to the first switch", 3, 3, true, false, false},
        {"a loop with defined connections", 3, 3, true, true, false},
        {"a branch into another segment", 3, 2, false, false, true},
        {"one switch", 1, 2, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own cascade and its own CHPID, so nothing built for an earlier case
        // can be reached from the start.
        std::vector<tagSWITCH*> cascade = this->cascade(c.depth, c.width);
        tagSWITCH* last = cascade.back();
        hang(last->lpLinks[0], targetInt());
        if (c.otherSegment)
            hang(last->lpLinks[1], targetInt(1));
        // With width 3 the loop runs from link 2 of the last switch to port 2 of the first. Link 0
        // stays free for the target and port 0 for the CHPID.
        if (c.loop)
            hang(last->lpLinks[c.width - 1], cascade[0]->lpPorts[c.width - 1]);
        if (c.defined)
            for (tagSWITCH* crossbar : cascade)
                swConfig_setConnection(crossbar, 0, 0, 0);
        tagHCHPID* start = chpid(1);
        hang(start->lpPath, cascade[0]->lpPorts[0]);
        // Two fresh searchers fill two lists, so the shared search cannot profit from anything the
        // full one has read.
        RouteList full, shared;
        ParallelRouteSearcher(start, cu).getRoutes(&full, nullptr);
        ParallelRouteSearcher(start, cu).getRouteElements(&shared);
        // Two empty lists would also agree; this makes sure that the comparison has something to
        // compare.
        ASSERT_GT(full.size(), 0) << c.name;
        EXPECT_EQ(marksOf(&shared), marksOf(&full)) << c.name;
        // Sharing may merge or leave out routes but must not add any. The sizes need not be equal
        // as long as the marks are.
        EXPECT_LE(shared.size(), full.size()) << c.name;
    }
}

// What the selection marks of routes: each entry element with its start,
// target and permission, and the hops of permitted routes.
struct SelectionFacts {
    // Start, entry, target and permission stay together in one tuple. The same entry reached by a
    // permitted and by a refused route therefore counts as two facts.
    std::set<std::tuple<tagHEADER*, tagHEADER*, tagHEADER*, bool>> entries;
    std::set<std::tuple<tagHEADER*, tagHEADER*, bool>> hops;
    bool operator==(const SelectionFacts&) const = default;
};

// Takes the groups apart into single facts. Two sets of marks may group their entries differently
// and still compare equal, which is what lets the shared search be held against single routes.
SelectionFacts factsOf(const RouteMarks& marks)
{
    SelectionFacts facts;
    for (const RouteMarkGroup& group : marks.groups()) {
        for (tagHEADER* entry : group.entries)
            facts.entries.insert({group.start, entry, group.target, group.permitted});
        EXPECT_TRUE(group.permitted || group.hops.empty()) << "hops of a refused route";
        for (const RouteHop& hop : group.hops)
            facts.hops.insert({hop.entry, hop.exit, hop.dynamic});
    }
    return facts;
}

// The reference side: every route of the full listing is added on its own, and the result goes
// through the same reduction as the marks of the shared search.
SelectionFacts factsOf(IRouteList* list)
{
    RouteMarks marks;
    for (int32_t r = 0; r < list->size(); ++r)
        marks.addRoute(*list->at(r));
    return factsOf(marks);
}

TEST_F(ParallelSearch, TheSelectionMarksOfSharedSubtreesAreThoseOfEveryRoute)
{
    // A switch shows configuration 0, in which only what is defined is
    // permitted, or none (-1), which permits every hop.
    struct Case {
        const char* name;
        int depth;
        int32_t width;
        bool loop, defined;
        int32_t firstShown, othersShown;
    } cases[] = {
        {"an open cascade", 4, 3, false, false, 0, 0},
        {"a loop back to the first switch", 3, 3, true, false, 0, 0},
        {"a loop with defined connections", 3, 3, true, true, 0, 0},
        {"every hop permitted", 3, 3, false, false, -1, -1},
        // Permitted and refused routes reach the same interfaces.
        {"only the defined hops permitted after the first switch", 3, 3, true, true, -1, 0},
        // Every route is refused, though the hops below the first switch
        // are permitted.
        {"the first switch refusing", 3, 3, false, false, 0, -1},
        {"one switch", 1, 2, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<tagSWITCH*> cascade = this->cascade(c.depth, c.width);
        tagSWITCH* last = cascade.back();
        hang(last->lpLinks[0], targetInt());
        // A second interface of the target segment gives the last switch two exits that count, so
        // the marks must keep two targets apart.
        hang(last->lpLinks[1], cuInt_addToCA(PhysModelTest::first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2));
        if (c.loop)
            hang(last->lpLinks[c.width - 1], cascade[0]->lpPorts[c.width - 1]);
        for (tagSWITCH* crossbar : cascade) {
            if (c.defined)
                swConfig_setConnection(crossbar, 0, 0, 0);
            // The first switch can show another configuration than the rest. In a cascade of one
            // switch, first and last are the same and only firstShown is used.
            crossbar->lShownConfig = crossbar == cascade.front() ? c.firstShown : c.othersShown;
        }
        tagHCHPID* start = chpid(1);
        hang(start->lpPath, cascade[0]->lpPorts[0]);
        RouteList full;
        ParallelRouteSearcher(start, cu).getRoutes(&full, nullptr);
        RouteMarks shared;
        ParallelRouteSearcher(start, cu).getRouteMarks(&shared);
        ASSERT_GT(full.size(), 0) << c.name;
        const SelectionFacts expected = factsOf(&full);
        EXPECT_EQ(factsOf(shared), expected) << c.name;
        // Collects the permissions that occur. The mixed case is worth running only if both values
        // are among them, which the check below makes sure of.
        std::set<bool> permissions;
        for (const auto& entry : expected.entries)
            permissions.insert(std::get<3>(entry));
        if (c.firstShown == -1 && c.othersShown == 0) {
            EXPECT_EQ(permissions.size(), 2u) << "the case has permitted and refused routes";
        }
    }
}

TEST_F(ParallelSearch, ASubtreeCutShortByAHeldSwitchIsSearchedAgainWhereItIsFree)
{
    // Reached through the second switch, link K leads back to it while it
    // is widened and finds nothing; reached through the third alone, K
    // widens the second switch and finds the target.
    tagSWITCH* first = switch_saveNew(2, 2);
    // Both ways from the first switch meet again: link 0 goes to the second switch, link 1 to the
    // third, and the second and the third are cabled to each other in both directions.
    tagSWITCH* second = switch_saveNew(2, 2);
    tagSWITCH* third = switch_saveNew(2, 2);
    hang(first->lpLinks[0], second->lpPorts[0]);
    hang(first->lpLinks[1], third->lpPorts[0]);
    hang(second->lpLinks[0], third->lpPorts[1]);
    hang(second->lpLinks[1], targetInt());
    tagLINK* k = third->lpLinks[0];
    hang(k, second->lpPorts[1]);
    tagHCHPID* start = chpid(1);
    hang(start->lpPath, first->lpPorts[0]);
    RouteList full, shared;
    ParallelRouteSearcher(start, cu).getRoutes(&full, nullptr);
    ParallelRouteSearcher(start, cu).getRouteElements(&shared);
    // K lies only on the route by the first switch's link 1: third switch, K, second switch,
    // target. If the full listing lacked it, the comparison below would not touch the case at all.
    ASSERT_TRUE(marksOf(&full).elements.count(hdr(k)));
    EXPECT_EQ(marksOf(&shared), marksOf(&full));
    RouteMarks selection;
    ParallelRouteSearcher(start, cu).getRouteMarks(&selection);
    EXPECT_EQ(factsOf(selection), factsOf(&full));
}

TEST_F(ParallelSearch, ASubtreeKeptWhereItsSwitchWasFreeIsSearchedAgainWhereItIsHeld)
{
    // Y's second port leads to its one link by definition. The subtree of
    // that link, first searched from there, reaches the target through Z,
    // widened there, and from Z's second link comes back to Y's first
    // port, widening Y. From A's second link the route widens Z itself and
    // comes to Y that way: the kept subtree then finds nothing, and Z's
    // second link and Y's first port are on no route. The lead-in of
    // switches between the CHPID and A numbers these ports and switches
    // beyond the first words of the search's sets.
    for (int leadIn : {0, 40}) {
        SCOPED_TRACE(leadIn);
        tagSWITCH* a = switch_saveNew(1, 2);
        tagSWITCH* y = switch_saveNew(2, 1);
        tagSWITCH* z = switch_saveNew(2, 2);
        hang(a->lpLinks[0], y->lpPorts[1]);
        hang(a->lpLinks[1], z->lpPorts[1]);
        hang(y->lpLinks[0], z->lpPorts[0]);
        hang(z->lpLinks[0], targetInt());
        hang(z->lpLinks[1], y->lpPorts[0]);
        // The defined connection is what leaves Y free: following it does not widen Y, so the way
        // back into port 0 still can.
        swConfig_setConnection(y, 0, 1, 0);
        tagPORT* entry = a->lpPorts[0];
        // Built from the back: the link of each new switch goes to the present entry, and its port
        // becomes the new entry. With leadIn 0 the CHPID hangs at A itself.
        for (int i = 0; i < leadIn; ++i) {
            tagSWITCH* before = switch_saveNew(1, 1);
            hang(before->lpLinks[0], entry);
            entry = before->lpPorts[0];
        }
        tagHCHPID* start = chpid(1);
        hang(start->lpPath, entry);
        RouteList full, shared;
        ParallelRouteSearcher(start, cu).getRoutes(&full, nullptr);
        ParallelRouteSearcher(start, cu).getRouteElements(&shared);
        // The two routes are A's link 0 through Y into Z, and A's link 1 straight into Z. Both
        // leave by Z's link 0, so Z's link 1 is on neither.
        ASSERT_EQ(full.size(), 2);
        EXPECT_FALSE(marksOf(&full).elements.count(hdr(z->lpLinks[1])));
        EXPECT_EQ(marksOf(&shared), marksOf(&full));
        RouteMarks selection;
        ParallelRouteSearcher(start, cu).getRouteMarks(&selection);
        EXPECT_EQ(factsOf(selection), factsOf(&full));
    }
}

TEST_F(ParallelSearch, AnotherSegmentEndsTheBranch)
{
    // The cable ends at an interface of the wrong segment. That is an empty result, not a failure.
    tagHCHPID* c = chpid(2);
    hang(c->lpPath, targetInt(1));
    ParallelRouteSearcher s(c, cu);
    EXPECT_TRUE(run(s).empty());
}

class TamboSearch : public RouteSearch {};

TEST_F(TamboSearch, TheDedicatedExitGivesOneRouteWithTheDynamicDirector)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    visualise(dir);
    dedicate(dir, 0x10, 0x20);
    tagHCHPID* c = chpid(3, 1);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* dedicated = linkToTarget(dir, 0x20);
    tagDIRLINK* addressed = linkToTarget(dir, 0x21, 0);
    (void)addressed;
    // The director has no port 0x99, so the address cannot choose the exit and the dedication of
    // 0x10 to 0x20 does.
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x99, dir);
    RouteList list;
    s.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, dedicated, targetInt()}}));
    EXPECT_EQ(list.at(0)->dynamicDir(), dir);
    // The list is back at its beginning after the run: the mark from which a search looks at its
    // own routes must not stay set for the next user of the list.
    EXPECT_EQ(list.searchStart(), 0u);
}

TEST_F(TamboSearch, ADedicatedExitLinkWithoutACableBelowLeadsNowhere)
{
    // A file can hold such a link; the program made none.
    tagDIR* dir = director(1, {0x10, 0x20});
    visualise(dir);
    dedicate(dir, 0x10, 0x20);
    tagHCHPID* c = chpid(3, 1);
    entryOf(c, dir, 0x10);
    // The link is made but nothing is hung below it, so the dedicated hop has an exit and no
    // element to go on to.
    dirLink(dir, 0x20);
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x99, dir);
    RouteList list;
    s.getRoutes(&list, nullptr);
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{}));
}

TEST_F(TamboSearch, OnTheDynamicSwitchTheLinkAddressBeatsTheDedication)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    visualise(dir);
    dedicate(dir, 0x10, 0x20);
    tagHCHPID* c = chpid(3, 1);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* dedicated = dirLink(dir, 0x20);
    // The dedicated exit leads to segment 1 and the addressed one to the target. A route can
    // therefore come out only if the address is followed and the dedication ignored.
    hang(dedicated, targetInt(1));
    tagDIRLINK* addressed = linkToTarget(dir, 0x21);
    std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(c, cu, 0x21));
    EXPECT_EQ(run(*s), (std::vector<Elements>{{c->lpPath, entry, addressed, targetInt()}}));
}

TEST_F(TamboSearch, ProposalsWithoutAddressOrDynamicSwitch)
{
    tagDIR* entryDir = director(1, {0x10, 0x20, 0x30});
    tagDIR* far = director(2, {0x40, 0x50});
    tagHCHPID* c = chpid(3);
    tagDIRPORT* entry = entryOf(c, entryDir, 0x10);
    tagDIRLINK* near = linkToTarget(entryDir, 0x20);
    tagDIRLINK* remote = dirLink(far, 0x50);
    hang(remote, targetInt(1));
    tagSEGMENT* second = segment(target, 1);
    tagHCU* both = cu;
    (void)second;
    tagDIRPORT* exitPort = dirPort(entryDir, 0x30);
    // chain returns the port at the far end, which stands in the route right after the exit port.
    tagDIRPORT* farPort = chain(exitPort, dirPort(far, 0x40));
    // Both segments' interfaces are targets of a second host CU on segment 1.
    tagHCU* farCu = boundCu(segment(target, 1));
    // Without an address the search works from the interfaces of the control unit. That of farCu
    // hangs on the second director, so the proposal must cross the chained connection from 0x30 to
    // 0x40.
    TamboRouteSearcher s(hdr(c->lpPath), farCu, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(s), (std::vector<Elements>{{c->lpPath, entry, exitPort, farPort, remote, targetInt(1)}}));
    // For this control unit the interface hangs on the entry director itself, so the proposal
    // needs one hop and no chained port.
    TamboRouteSearcher onEntry(hdr(c->lpPath), both, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(onEntry), (std::vector<Elements>{{c->lpPath, entry, near, targetInt()}}));
}

TEST_F(TamboSearch, AFailedSearchLeavesTheListAsBefore)
{
    // The director has port 0x10 alone, so the address 0x21 used below selects nothing and no port
    // is dedicated either.
    tagDIR* dir = director(1, {0x10});
    tagHCHPID* c = chpid(3, 1);
    entryOf(c, dir, 0x10);
    RouteList list;
    Route earlier;
    earlier.push(c->lpPath);
    earlier.push(targetInt());
    // The list already holds the route of somebody else. A search adds behind it, and one that
    // finds nothing must take back only what it added.
    list.append(earlier);
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x21, dir);
    s.getRoutes(&list, nullptr);
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, targetInt()}}));
    EXPECT_FALSE(s.hasARoute());
}

TEST_F(TamboSearch, CandidateDirectorsForALinkAddressWithoutDynamicSwitch)
{
    // The entry director's dedicated partner is chained to a second
    // director, which holds the addressed port: it is tried first and wins.
    tagDIR* entryDir = director(1, {0x10, 0x11, 0x21});
    tagDIR* chainedDir = director(2, {0x40, 0x21});
    visualise(entryDir);
    dedicate(entryDir, 0x10, 0x11);
    tagHCHPID* c = chpid(3);
    tagDIRPORT* entry = entryOf(c, entryDir, 0x10);
    tagDIRPORT* out = dirPort(entryDir, 0x11);
    tagDIRPORT* in = chain(out, dirPort(chainedDir, 0x40));
    tagDIRLINK* far = linkToTarget(chainedDir, 0x21);
    tagDIRLINK* near = linkToTarget(entryDir, 0x21, 1);
    (void)near;
    // Port 0x21 exists on both directors, but on the entry director it leads to segment 1. Only
    // the chained director gives a route.
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x21, nullptr);
    RouteList list;
    s.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, out, in, far, targetInt()}}));
    // No dynamic director was passed in; the route records the one on which the address was
    // applied.
    EXPECT_EQ(list.at(0)->dynamicDir(), chainedDir);
    EXPECT_TRUE(list.at(0)->isDefined());
}

TEST_F(TamboSearch, AnAddressSelectingNoPortLeavesTheDedication)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    visualise(dir);
    dedicate(dir, 0x10, 0x20);
    tagHCHPID* c = chpid(3, 1);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* dedicated = dirLink(dir, 0x20);
    // The dedicated link leads to the wrong segment first, so neither the dedication nor the
    // address 0x77, which names no port, can give a route.
    hang(dedicated, targetInt(1));
    std::unique_ptr<BaseRouteSearcher> none = HCuChpid_createRouteSearcher(attach(c, cu, 0x77));
    EXPECT_TRUE(run(*none).empty()) << "no proposal through a port that does not exist";
    hang(dedicated, targetInt());
    // The link is read again from its socket after the second hang, so that the expected route
    // names the record now at the port.
    dedicated = reinterpret_cast<tagDIRLINK*>(socketOf(dir, 0x20)->lpDirPL);
    std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(c, cu, 0x77));
    EXPECT_EQ(run(*s), (std::vector<Elements>{{c->lpPath, entry, dedicated, targetInt()}}));
}

TEST_F(TamboSearch, ChannelToChannelAndCouplingPartners)
{
    tagHCU* ctc = boundCu(segment(target, 1), "SCTC");
    tagHCHPID* a = chpid(3);
    tagHCHPID* b = chpid(4);
    linkage(a->lpPath, b->lpPath);
    TamboRouteSearcher s(hdr(a->lpPath), ctc, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(s), (std::vector<Elements>{{a->lpPath, b->lpPath}}));
    TamboRouteSearcher notCtc(hdr(a->lpPath), cu, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_TRUE(run(notCtc).empty()) << "a control unit that is no CTC";

    tagHCHPID* same = chpid(3);
    // The cabling is the same kind as above, but both CHPIDs are of type 3 and so are no
    // channel-to-channel partners.
    linkage(same->lpPath, chpid(3)->lpPath);
    TamboRouteSearcher notPartners(hdr(same->lpPath), ctc, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_TRUE(run(notPartners).empty());

    tagHCU* cf = boundCu(segment(target, 1), "CFS");
    cf->eCFFlag = 'Y';
    tagHCHPID* sender = chpid(8);
    tagHCHPID* receiver = chpid(7);
    linkage(sender->lpPath, receiver->lpPath);
    TamboRouteSearcher unpaired(hdr(sender->lpPath), cf, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_TRUE(run(unpaired).empty()) << "not the coupling partner";
    // The cable was there before; only this pointer to the partner turns the empty result into a
    // route. Cabling alone does not make a coupling pair.
    sender->lpHChpidCF = receiver;
    TamboRouteSearcher paired(hdr(sender->lpPath), cf, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(paired), (std::vector<Elements>{{sender->lpPath, receiver->lpPath}}));
}

TEST_F(TamboSearch, ACuInterfaceLinkThroughADirector)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    tagCUINT* source = targetInt(1);
    tagDIRLINK* entry = dirLink(dir, 0x10);
    hang(entry, source);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    // The route starts at a CU interface, so its entry into the director is a link and not a port.
    // The address 0x20 is applied on the dynamic director passed last.
    std::unique_ptr<IRouteList> routes = cuIntCu_getProposedRoutes(source, cu, 0x20, dir);
    ASSERT_EQ(routesOf(routes.get()), (std::vector<Elements>{{source, entry, exit, targetInt()}}));
    EXPECT_TRUE(routes->at(0)->isDynamicHop(routes->at(0)->at(1), routes->at(0)->at(2)));
    // The other director has a port 0x20 as well, but the source does not enter there, so the
    // matching number must not be enough.
    EXPECT_EQ(routesOf(cuIntCu_getProposedRoutes(source, cu, 0x20, director(2, {0x20})).get()),
              (std::vector<Elements>{}))
        << "the address on another dynamic director selects nothing here";
}

class FloatingSearch : public RouteSearch {};

TEST_F(FloatingSearch, ThroughTheDynamicSwitchAndItsPermissions)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* c = managedChpid(proc, 0x40, "CL");
    // There is no attachment to take an address or a switch from. The CHPID's own flag and number
    // name the dynamic switch, here director 1.
    c->eDynamicSwIdPresent = 'Y';
    c->ulDynamicSwId = 1;
    path(c);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* link = linkToTarget(dir, 0x20);
    FloatingTamboRouteSearcher s(c, cu);
    EXPECT_EQ(run(s), (std::vector<Elements>{{c->lpPath, entry, link, targetInt()}}));

    visualise(dir, "BASE", 'P');
    FloatingTamboRouteSearcher prohibited(c, cu);
    EXPECT_EQ(run(prohibited).size(), 1u) << "the second pass lists prohibited routes";

    // The switch number is still 1 and the cabling is unchanged. With the flag at 'N' the number
    // does not count and there is no floating route.
    c->eDynamicSwIdPresent = 'N';
    FloatingTamboRouteSearcher none(c, cu);
    EXPECT_TRUE(run(none).empty());
}

TEST_F(FloatingSearch, NoFloatingRouteWithoutAWayIntoTheDynamicSwitch)
{
    tagHCHPID* toCu = managedChpid(proc, 0x41, "CL");
    toCu->eDynamicSwIdPresent = 'Y';
    toCu->ulDynamicSwId = 1;
    path(toCu);
    // This cable would be a complete route for another searcher. A floating route needs a hop on
    // the dynamic switch, and here there is none.
    hang(toCu->lpPath, targetInt());
    FloatingTamboRouteSearcher direct(toCu, cu);
    EXPECT_TRUE(run(direct).empty());
    tagHCHPID* toCrossbar = managedChpid(proc, 0x45, "CL");
    toCrossbar->eDynamicSwIdPresent = 'Y';
    toCrossbar->ulDynamicSwId = 1;
    path(toCrossbar);
    // The path leads into a crossbar switch instead of a director, so the way in never reaches the
    // dynamic switch either.
    tagSWITCH* crossbar = switch_saveNew(1, 1);
    hang(toCrossbar->lpPath, crossbar->lpPorts[0]);
    hang(crossbar->lpLinks[0], targetInt(1));
    FloatingTamboRouteSearcher viaCrossbar(toCrossbar, cu);
    EXPECT_TRUE(run(viaCrossbar).empty());

    tagDIR* other = director(2, {0x10, 0x20});
    // Switch 1 must exist, or the result would be empty just because there is no dynamic switch.
    // The CHPID enters director 2, which holds the link to the target.
    director(1, {0x30});
    tagHCHPID* c = managedChpid(proc, 0x42, "CL");
    c->eDynamicSwIdPresent = 'Y';
    c->ulDynamicSwId = 1;
    path(c);
    entryOf(c, other, 0x10);
    linkToTarget(other, 0x20);
    FloatingTamboRouteSearcher elsewhere(c, cu);
    EXPECT_TRUE(run(elsewhere).empty()) << "the entry director is not the dynamic switch";
}

TEST_F(FloatingSearch, TheChainedRouteShapes)
{
    tagDIR* dyn = director(1, {0x10, 0x11, 0x12, 0x20});
    tagDIR* behind = director(2, {0x40, 0x41, 0x50});
    visualise(behind);
    tagHCHPID* c = managedChpid(proc, 0x43, "CL");
    c->eDynamicSwIdPresent = 'Y';
    c->ulDynamicSwId = 1;
    path(c);
    tagDIRPORT* entry = entryOf(c, dyn, 0x10);
    tagDIRLINK* onDyn = linkToTarget(dyn, 0x20);
    // A link behind a chained, dedicated connection: 0x11 on the dynamic
    // switch chained to 0x40, dedicated to link 0x41.
    tagDIRPORT* chainedIn = chain(dirPort(dyn, 0x11), dirPort(behind, 0x40));
    dedicate(behind, 0x41, 0x40);
    tagDIRLINK* behindLink = dirLink(behind, 0x41);
    hang(behindLink, targetInt(1));
    tagHCU* both = boundCu(segment(target, 1));
    // The interface of segment 1 hangs behind director 2, so this route has to leave the dynamic
    // switch through 0x11, cross to 0x40 and follow the dedication to 0x41.
    FloatingTamboRouteSearcher s(c, both);
    RouteList list;
    s.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, socketOf(dyn, 0x11)->lpDirPL, chainedIn,
                                                       behindLink, targetInt(1)}}));
    EXPECT_TRUE(list.at(0)->isDynamicHop(list.at(0)->at(1), list.at(0)->at(2)));
    FloatingTamboRouteSearcher onDynamic(c, cu);
    EXPECT_EQ(run(onDynamic), (std::vector<Elements>{{c->lpPath, entry, onDyn, targetInt()}}));

    // An entry chained into the dynamic switch.
    tagDIR* entryDir = director(3, {0x60, 0x61});
    visualise(entryDir);
    // The entry 0x60 is dedicated to 0x61, and 0x61 is chained to 0x12 on the dynamic switch. The
    // way into the dynamic switch is thus fixed and costs one chained connection.
    dedicate(entryDir, 0x60, 0x61);
    tagHCHPID* far = managedChpid(proc, 0x44, "CL");
    far->eDynamicSwIdPresent = 'Y';
    far->ulDynamicSwId = 1;
    path(far);
    tagDIRPORT* farEntry = entryOf(far, entryDir, 0x60);
    tagDIRPORT* out = dirPort(entryDir, 0x61);
    tagDIRPORT* into = chain(out, dirPort(dyn, 0x12));
    FloatingTamboRouteSearcher chainedEntry(far, cu);
    RouteList chained;
    chainedEntry.getRoutes(&chained, nullptr);
    ASSERT_EQ(routesOf(&chained), (std::vector<Elements>{{far->lpPath, farEntry, out, into, onDyn, targetInt()}}));
    EXPECT_FALSE(chained.at(0)->isDynamicHop(chained.at(0)->at(1), chained.at(0)->at(2)))
        << "the dedicated hop on the entry director is static";
    EXPECT_TRUE(chained.at(0)->isDynamicHop(chained.at(0)->at(3), chained.at(0)->at(4)));
    // From this CHPID one chained connection is spent on reaching the dynamic switch. Segment 1
    // lies behind a second one.
    FloatingTamboRouteSearcher notTwice(far, both);
    EXPECT_TRUE(run(notTwice).empty()) << "never a second chained connection";
}

class LurkeSearch : public RouteSearch {};

TEST_F(LurkeSearch, DirectCableAndAddressedPorts)
{
    tagHCHPID* direct = chpid(14);
    hang(direct->lpPath, targetInt());
    // The cable goes straight to the control unit, so there is no director on which the address
    // could be applied, and its value does not matter.
    LurkeRouteSearcher straight(attach(direct, cu, 0x1234, true));
    EXPECT_EQ(run(straight), (std::vector<Elements>{{direct->lpPath, targetInt()}}));

    tagDIR* entryDir = director(1, {0x10, 0x11, 0x12}, "6512");
    tagDIR* far = director(2, {0x20, 0x21, 0x30}, "6512");
    far->lpHSwitch->eSwitchAddrPresent = 'Y';
    far->lpHSwitch->ulSwitchAddr = 0x65;
    tagHCHPID* c = chpid(14, 1);
    tagDIRPORT* entry = entryOf(c, entryDir, 0x10);
    tagDIRLINK* link = linkToTarget(far, 0x30);
    tagDIRPORT* via1 = chain(dirPort(entryDir, 0x11), dirPort(far, 0x20));
    tagDIRPORT* via2 = chain(dirPort(entryDir, 0x12), dirPort(far, 0x21));
    // The address splits into a switch address and a port: 0x6530 is switch 0x65, set on the far
    // director above, and port 0x30, which holds the link to the target.
    LurkeRouteSearcher twoByte(attach(c, cu, 0x6530, true));
    std::vector<Elements> routes = run(twoByte);
    EXPECT_EQ(routes.size(), 2u) << "one route per inter-director port";
    ASSERT_FALSE(routes.empty());
    // The six elements are the path, the entry port, the exit port, the far port, the link and the
    // interface. Either of the two connections may come first.
    EXPECT_EQ(routes[0].size(), 6u);
    EXPECT_TRUE(routes[0][4] == link && (routes[0][3] == via1 || routes[0][3] == via2));
    (void)entry;

    // The port part 0x30 would fit, but no switch has the address 0x66.
    LurkeRouteSearcher wrongSwitch(attach(c, cu, 0x6630, true));
    EXPECT_TRUE(run(wrongSwitch).empty());
    // One byte gives only a port, and that is looked for on the CHPID's dynamic switch 1. Its
    // ports are 0x10, 0x11 and 0x12.
    LurkeRouteSearcher oneByte(attach(c, cu, 0x30));
    EXPECT_TRUE(run(oneByte).empty()) << "the addressed port is not on the dynamic switch";
    // Unlike the Tambo searcher, this one makes no proposals from the CU's interfaces when the
    // address is absent.
    LurkeRouteSearcher noAddress(attach(c, cu));
    EXPECT_TRUE(run(noAddress).empty());
}

} // namespace

namespace {

class LurkeFabric : public RouteSearch {
protected:
    // Three fibre-channel directors chained in a loop 1-2-3-1; the CHPID
    // enters director 1 and its dynamic switch is director 3, whose port
    // 0x30 leads to the target.
    void SetUp() override
    {
        RouteSearch::SetUp();
        for (uint32_t n = 1; n <= 3; ++n)
            dirs.push_back(director(n, {0x10, 0x11, 0x12, 0x30}, "6512"));
        // All three directors have a port 0x30, so the dynamic switch number 3 is what makes a
        // one-byte address mean the port with the target.
        c = chpid(14, 3);
        entry = entryOf(c, dirs[0], 0x10);
        link = linkToTarget(dirs[2], 0x30);
        // The ports follow one pattern: 0x11 of a director leads to 0x12 of the next, and 0x11 of
        // director 3 closes the loop at 0x12 of director 1.
        chain(dirPort(dirs[0], 0x11), dirPort(dirs[1], 0x12));
        chain(dirPort(dirs[1], 0x11), dirPort(dirs[2], 0x12));
        chain(dirPort(dirs[2], 0x11), dirPort(dirs[0], 0x12));
    }
    // The index counts from 0 while the directors count from 1: port(0, 0x12) is port 0x12 of
    // director 1.
    tagHEADER* port(int dir, int32_t number) const { return socketOf(dirs[dir], number)->lpDirPL; }

    std::vector<tagDIR*> dirs;
    tagHCHPID* c = nullptr;
    tagDIRPORT* entry = nullptr;
    tagDIRLINK* link = nullptr;
};

TEST_F(LurkeFabric, EverySimplePathThroughTheLoop)
{
    LurkeRouteSearcher s(attach(c, cu, 0x30));
    std::vector<Elements> routes = run(s);
    // Directly 1-3 and round by 2; no route visits a director twice.
    EXPECT_EQ(routes.size(), 2u);
    for (const Elements& route : routes) {
        std::set<const tagDIR*> seen;
        // The elements at odd places are the entries into directors. In a route of six these are 1
        // and 3; place 5 is the interface and the loop stops before it.
        for (size_t i = 1; i + 1 < route.size(); i += 2)
            EXPECT_TRUE(seen.insert(dirPL_dirSoc(static_cast<const tagHEADER*>(route[i]))->lpDir).second);
        EXPECT_EQ(route.back(), targetInt());
    }
    // The short way is checked by its elements: out at 0x12 of director 1 and in at 0x11 of
    // director 3, against the direction in which the two were chained.
    EXPECT_NE(std::find(routes.begin(), routes.end(),
                        Elements{c->lpPath, entry, port(0, 0x12), port(2, 0x11), link, targetInt()}),
              routes.end());
}

TEST_F(LurkeFabric, OnlyPermittedInterDirectorHopsUnlessThereIsNone)
{
    // Director 1 prohibits its way to 0x12 (straight to 3): only the way
    // round by 2 is listed. The hop inside director 3 is never tested.
    tagPORTCONFIGSET* config = visualise(dirs[0]);
    portConfigSet_setPortConnectionState(config, 0x10, 0x12, 'P');
    portConfigSet_setPortBlocked(visualise(dirs[2]), 0x30, true);
    LurkeRouteSearcher s(attach(c, cu, 0x30));
    std::vector<Elements> routes = run(s);
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0][2], port(0, 0x11));

    // With 0x12 already prohibited, this closes the second way out of director 1, and no permitted
    // route is left.
    portConfigSet_setPortConnectionState(config, 0x10, 0x11, 'P');
    LurkeRouteSearcher none(attach(c, cu, 0x30));
    EXPECT_EQ(run(none).size(), 2u) << "all prohibited: the second pass lists them all";
}

TEST_F(LurkeFabric, TheEntryDirectorHoldingTheTargetGivesOneHop)
{
    // The same port number as the target's on director 3, but on the entry director and leading to
    // segment 1. Which one the address means depends on the dynamic switch.
    tagDIRLINK* near = linkToTarget(dirs[0], 0x30, 1);
    tagHCU* nearCu = boundCu(segment(target, 1));
    // Set before the attachment is made and searched, so that the address 0x30 is looked up on
    // director 1.
    c->ulDynamicSwId = 1;
    LurkeRouteSearcher s(attach(c, nearCu, 0x30));
    RouteList list;
    s.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, near, targetInt(1)}}));
    EXPECT_TRUE(list.at(0)->isDynamicHop(list.at(0)->at(1), list.at(0)->at(2))) << "every switch is dynamic";
}

} // namespace

namespace {

class ChainedSearch : public RouteSearch {
protected:
    // Directors 1, 2 and 3 chained 1.0x11-2.0x40 and 2.0x41-3.0x50; the
    // CHPID enters director 1 at 0x10.
    void SetUp() override
    {
        RouteSearch::SetUp();
        for (uint32_t n = 1; n <= 3; ++n)
            dirs.push_back(director(n, {0x10, 0x11, 0x20, 0x40, 0x41, 0x50, 0x51}));
        // Both members hold the far end of their connection: first is port 0x40 of director 2,
        // second is port 0x50 of director 3.
        first = chain(dirPort(dirs[0], 0x11), dirPort(dirs[1], 0x40));
        second = chain(dirPort(dirs[1], 0x41), dirPort(dirs[2], 0x50));
    }
    tagHEADER* port(int dir, int32_t number) const { return socketOf(dirs[dir], number)->lpDirPL; }

    std::vector<tagDIR*> dirs;
    tagDIRPORT* first = nullptr;
    tagDIRPORT* second = nullptr;
};

TEST_F(ChainedSearch, AParallelWalkCrossesOneChainedConnection)
{
    tagHCHPID* c = chpid(5);
    tagDIRPORT* entry = entryOf(c, dirs[0], 0x10);
    tagDIRLINK* farLink = linkToTarget(dirs[2], 0x51);
    ParallelRouteSearcher tooFar(c, cu);
    EXPECT_TRUE(run(tooFar).empty()) << "the target lies behind two chained connections";

    // The far link now leads to segment 1. The route found next can only come from the link on
    // director 2, one chained connection away.
    hang(farLink, targetInt(1));
    tagDIRLINK* nearLink = linkToTarget(dirs[1], 0x20);
    ParallelRouteSearcher s(c, cu);
    EXPECT_EQ(run(s), (std::vector<Elements>{{c->lpPath, entry, port(0, 0x11), first, nearLink, targetInt()}}));
}

TEST_F(ChainedSearch, ADefinedTamboRouteCrossesTwoDirectors)
{
    for (tagDIR* dir : dirs)
        visualise(dir);
    portConfigSet_setPortDedicated(dirs[0]->lpVisPortConfigSet, 0x10, true, 0x11);
    portConfigSet_setPortDedicated(dirs[1]->lpVisPortConfigSet, 0x40, true, 0x41);
    portConfigSet_setPortDedicated(dirs[2]->lpVisPortConfigSet, 0x50, true, 0x51);
    tagHCHPID* c = chpid(3, 1);
    entryOf(c, dirs[0], 0x10);
    linkToTarget(dirs[2], 0x51);
    // No director has a port 0x77, so only the dedications can lead on. They run without a gap
    // from 0x10 on director 1 to 0x51 on director 3, and the route is still refused for its
    // length.
    TamboRouteSearcher threeDirectors(hdr(c->lpPath), cu, 0x77, dirs[0]);
    EXPECT_TRUE(run(threeDirectors).empty()) << "a third director only for a CTC control unit";

    // Port 0x40 gets 0x20 as its partner in place of 0x41, so the defined way now ends on the
    // second director.
    portConfigSet_setPortDedicated(dirs[1]->lpVisPortConfigSet, 0x40, true, 0x20);
    tagDIRLINK* link = linkToTarget(dirs[1], 0x20);
    TamboRouteSearcher two(hdr(c->lpPath), cu, 0x77, dirs[0]);
    RouteList list;
    two.getRoutes(&list, nullptr);
    ASSERT_EQ(list.size(), 1);
    // Element 4 is the exit on director 2: path, entry, 0x11 and 0x40 come before it, the
    // interface after it.
    EXPECT_EQ(list.at(0)->at(4), hdr(link));
    EXPECT_TRUE(list.at(0)->isDefined());
}

TEST_F(ChainedSearch, TamboProposalsThroughTheDynamicSwitch)
{
    // The dynamic switch is director 2; the address 0x20 there leads to the
    // target and the entry director reaches it through its chained port.
    tagHCHPID* c = chpid(3, 2);
    tagDIRPORT* entry = entryOf(c, dirs[0], 0x10);
    tagDIRLINK* link = linkToTarget(dirs[1], 0x20);
    std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(c, cu, 0x20));
    RouteList list;
    s->getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, port(0, 0x11), first, link, targetInt()}}));
    IRoute* route = list.at(0);
    EXPECT_FALSE(route->isDefined()) << "the hop on the entry director is not dedicated";
    EXPECT_TRUE(route->isDynamicHop(route->at(3), route->at(4)));

    // With the entry on the dynamic switch, the addressed port chained on
    // to another director's target.
    tagHCHPID* onDynamic = chpid(3, 1);
    // The entry takes port 0x20 of director 1 because the CHPID above already holds 0x10.
    tagDIRPORT* dynEntry = entryOf(onDynamic, dirs[0], 0x20);
    std::unique_ptr<BaseRouteSearcher> through = HCuChpid_createRouteSearcher(attach(onDynamic, cu, 0x11));
    EXPECT_EQ(run(*through),
              (std::vector<Elements>{{onDynamic->lpPath, dynEntry, port(0, 0x11), first, link, targetInt()}}));
}

TEST_F(ChainedSearch, TheRecordToPassFiltersOnlyThisRun)
{
    tagHCHPID* c = chpid(3);
    tagDIRPORT* entry = entryOf(c, dirs[0], 0x10);
    linkToTarget(dirs[0], 0x20);
    // A second interface of the target segment goes behind director 2. The control unit then has
    // one proposal that passes that director and one that does not.
    tagCUINT* other = cuInt_addToCA(PhysModelTest::first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2);
    tagDIRLINK* behind = dirLink(dirs[1], 0x20);
    hang(behind, other);
    RouteList list;
    Route earlier;
    earlier.push(c->lpPath);
    earlier.push(targetInt(1));
    list.append(earlier);
    TamboRouteSearcher s(hdr(c->lpPath), cu, ROUTE_NO_LINK_ADDRESS, nullptr);
    // The earlier route does not pass director 2 either. It stays because the filter applies only
    // to what this run has added.
    s.getRoutes(&list, dirs[1]);
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, targetInt(1)},
                                                      {c->lpPath, entry, port(0, 0x11), first, behind, other}}))
        << "the proposal on director 1 alone is dropped, the earlier route stays";
    EXPECT_EQ(list.searchStart(), 0u);
}

TEST_F(ChainedSearch, LinkAddressesOfACuInterfaceLink)
{
    tagCUINT* source = targetInt(1);
    hang(dirLink(dirs[0], 0x10), source);
    tagCUINT* other = cuInt_addToCA(PhysModelTest::first<tagCA>(segment(target, 0)->vlaCAs), "B", 1, 2);
    linkToTarget(dirs[0], 0x20);
    hang(dirLink(dirs[0], 0x51), other);
    std::vector<int32_t> addresses;
    // With neither an interface nor a director given, all ports that lead to the control unit
    // count: 0x20 with its first interface and 0x51 with its second.
    cuIntCu_getValidDLAs(source, cu, nullptr, nullptr, &addresses);
    EXPECT_EQ(addresses, (std::vector<int32_t>{0x20, 0x51}));
    addresses.clear();
    // The third argument narrows the answer to one interface of the control unit, so 0x20 drops
    // out.
    cuIntCu_getValidDLAs(source, cu, other, nullptr, &addresses);
    EXPECT_EQ(addresses, (std::vector<int32_t>{0x51}));
    addresses.clear();
    // The source enters director 1, so no address on director 3 can serve it.
    cuIntCu_getValidDLAs(source, cu, nullptr, dirs[2], &addresses);
    EXPECT_TRUE(addresses.empty()) << "another director";
}

} // namespace

namespace {

// Fibre-channel directors 1..n, every two of them chained once; the CHPID
// enters director 1 and the target hangs at port 0x30 of director n.
class LurkeMesh : public RouteSearch {
protected:
    void mesh(uint32_t n)
    {
        for (uint32_t d = 1; d <= n; ++d) {
            std::vector<int32_t> ports{0x10, 0x30};
            // Port 0x40 + o leads to director o, so 0x43 is the way to director 3 on every other
            // director. A director's port with its own number stays uncabled.
            for (uint32_t o = 1; o <= n; ++o)
                ports.push_back(static_cast<int32_t>(0x40 + o));
            // The number of ports depends on n, so the director starts without any and they are
            // bound to it one by one below.
            dirs.push_back(director(d, {}, "6512"));
            for (int32_t p : ports)
                HPort_bindToDir(host.port(dirs.back()->lpHSwitch, static_cast<uint32_t>(p)), dirs.back());
        }
        // Each pair is taken once, with a below b. For a = 0 and b = 1, port 0x42 of director 1 is
        // chained to port 0x41 of director 2; the reverse pair would cable the same ports again.
        for (uint32_t a = 0; a < n; ++a)
            for (uint32_t b = a + 1; b < n; ++b)
                chain(dirPort(dirs[a], static_cast<int32_t>(0x41 + b)),
                      dirPort(dirs[b], static_cast<int32_t>(0x41 + a)));
        c = chpid(14, n);
        entry = entryOf(c, dirs[0], 0x10);
        link = linkToTarget(dirs[n - 1], 0x30);
    }
    // Every simple path from the entry to the target director, depth first:
    // the enumeration the searcher must agree with below its cap.
    void everyPath(std::vector<Elements>* out, Elements* route, const tagDIRSOC* socket, std::set<const tagDIR*>* seen)
    {
        // On entry the route ends just before this socket. The element pushed here is popped at
        // the end, so the caller gets the route back as it was.
        route->push_back(socket->lpDirPL);
        // The target director ends the path. Going on through it would lead to routes that pass it
        // and come back, which are not simple.
        if (socket->lpDir == dirs.back()) {
            Elements done = *route;
            done.push_back(link);
            done.push_back(targetInt());
            out->push_back(done);
        } else {
            // The set holds the directors of the present path only. It is cleared again on the way
            // back so that another branch may pass the same director.
            seen->insert(socket->lpDir);
            std::vector<tagDIR*> next;
            dir_getChainedDirs(socket->lpDir, &next);
            for (tagDIR* d : next) {
                if (seen->count(d) != 0)
                    continue;
                std::vector<tagDIRPORT*> ports;
                // Every port towards the next director would give a path of its own; the mesh has
                // one for each pair.
                dir_getDirPortsToDir(socket->lpDir, d, &ports);
                for (tagDIRPORT* p : ports) {
                    route->push_back(p);
                    // The route holds the exit port; the call adds the port at the far end as the
                    // entry into the next director.
                    everyPath(out, route, dirPort_findChainedDirPort(p)->lpDirSoc, seen);
                    route->pop_back();
                }
            }
            seen->erase(socket->lpDir);
        }
        route->pop_back();
    }

    std::vector<tagDIR*> dirs;
    tagHCHPID* c = nullptr;
    tagDIRPORT* entry = nullptr;
    tagDIRLINK* link = nullptr;
};

TEST_F(LurkeMesh, BelowTheCapEveryRouteIsListedFewestHopsFirst)
{
    mesh(6);
    LurkeRouteSearcher s(attach(c, cu, 0x30));
    std::vector<Elements> routes = run(s);
    std::vector<Elements> expected;
    // The enumeration adds elements from the entry port onward, so the CHPID's path has to be
    // there before it starts.
    Elements route{c->lpPath};
    std::set<const tagDIR*> seen;
    everyPath(&expected, &route, entry->lpDirSoc, &seen);
    ASSERT_EQ(expected.size(), 65u) << "1 + 4 + 12 + 24 + 24 simple paths";
    // At the cap the searcher could cut routes off, and the comparison with the full enumeration
    // would no longer be fair.
    ASSERT_LT(expected.size(), ROUTE_MAX_FABRIC_ROUTES);
    for (size_t i = 1; i < routes.size(); ++i)
        EXPECT_LE(routes[i - 1].size(), routes[i].size()) << "route " << i;
    // The old order within each hop count.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Elements& a, const Elements& b) { return a.size() < b.size(); });
    // The stable sort kept the depth-first order among routes of equal length, so this compares
    // the order within a length as well as the lengths.
    EXPECT_EQ(routes, expected);
}

TEST_F(LurkeMesh, RoutesThroughARecordAreCappedAfterTheFilterNotBefore)
{
    // 1957 simple paths, of which 522 pass director 4's port to director 5
    // (either way); many of those are longer than the first 1024 routes.
    mesh(8);
    std::vector<Elements> every;
    Elements route{c->lpPath};
    std::set<const tagDIR*> seen;
    everyPath(&every, &route, entry->lpDirSoc, &seen);
    ASSERT_GT(every.size(), ROUTE_MAX_FABRIC_ROUTES);
    std::stable_sort(every.begin(), every.end(),
                     [](const Elements& a, const Elements& b) { return a.size() < b.size(); });
    // The port is an exit on the way from director 4 to 5 and an entry on the way from 5 to 4.
    // Searching for this one element therefore finds both directions.
    const tagDIRPORT* toFive = dirPort(dirs[3], 0x45);
    std::vector<Elements> expected;
    std::copy_if(every.begin(), every.end(), std::back_inserter(expected),
                 [&](const Elements& e) { return std::find(e.begin(), e.end(), toFive) != e.end(); });
    ASSERT_EQ(expected.size(), 522u);
    LurkeRouteSearcher s(attach(c, cu, 0x30));
    RouteList list;
    // The 522 routes are fewer than the cap, so all must be listed. If the cap were applied first,
    // the long ones among them would be lost.
    s.getRoutes(&list, toFive);
    EXPECT_EQ(routesOf(&list), expected);
}

TEST_F(LurkeMesh, AFullMeshListsTheCapOfShortestRoutesAndAnUnreachableTargetIsNoRoute)
{
    mesh(12);
    LurkeRouteSearcher s(attach(c, cu, 0x30));
    std::vector<Elements> routes = run(s);
    ASSERT_EQ(routes.size(), ROUTE_MAX_FABRIC_ROUTES);
    EXPECT_EQ(routes.front().size(), 6u) << "straight from the entry to the target director";
    // 1 + 10 + 90 + 720 routes of up to four chained hops, then five-hop
    // ones up to the cap.
    EXPECT_EQ(routes[100].size(), 10u);
    // A route has 6 elements and 2 more for each director in between. The first 1 + 10 + 90 = 101
    // routes end at index 100, the 720 with three directors between at 820, and those with four
    // begin at 821.
    EXPECT_EQ(routes[101].size(), 12u);
    EXPECT_EQ(routes[820].size(), 12u);
    EXPECT_EQ(routes[821].size(), 14u);
    EXPECT_EQ(routes.back().size(), 14u);

    // This director is chained to none of the others. Its switch address and port are valid, so
    // the address 0x7730 finds the target port, and only the way there is lacking.
    tagDIR* lonely = director(99, {0x30}, "6512");
    lonely->lpHSwitch->eSwitchAddrPresent = 'Y';
    lonely->lpHSwitch->ulSwitchAddr = 0x77;
    tagCUINT* behind = targetInt(1);
    hang(dirLink(lonely, 0x30), behind);
    tagHCU* far = boundCu(segment(target, 1));
    LurkeRouteSearcher unreachable(attach(c, far, 0x7730, true));
    // Asked without listing: the search has to come to an end in a mesh of twelve directors
    // although no path leads to the target.
    EXPECT_FALSE(unreachable.hasARoute());
}

} // namespace

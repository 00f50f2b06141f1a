/*
 * Checks single routes, then lists of them. A route is a row of element pointers from a start to a
 * target, with the two plugs of each switch hop next to each other, and it is judged against the
 * model's port configurations and crossbar connections. A list marks where the current search
 * begins; filtering and cutting back touch only the routes from that mark on. Many of the tests
 * change the model or the list between checks, so their steps depend on order.
 */
#include "di/route.h"

#include <gtest/gtest.h>

#include "route_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::Elements;

class Routes : public kwbtest::RouteModel {
protected:
    // The elements are pushed in the order given. With no dynamic director named, null is set and
    // a director hop counts as static, unless all switches are made dynamic later.
    static Route routeOf(std::initializer_list<const void*> elements, tagDIR* dynamicDir = nullptr)
    {
        Route route;
        for (const void* e : elements)
            route.push(e);
        route.setDynamicDir(dynamicDir);
        return route;
    }
    // The pair is entered from both sides, a naming b and b naming a.
    static void dedicate(tagPORTCONFIGSET* config, int32_t a, int32_t b)
    {
        portConfigSet_setPortDedicated(config, a, true, b);
        portConfigSet_setPortDedicated(config, b, true, a);
    }
};

TEST_F(Routes, ADirectConnectionIsPermittedAndDefined)
{
    Route route = routeOf({chpid(17)->lpPath, targetInt()});
    EXPECT_TRUE(route.isPermitted());
    EXPECT_TRUE(route.isDefined());
    EXPECT_FALSE(route.startsAtManagedChpid());
}

TEST_F(Routes, DirectorHopsAgainstThePortConfiguration)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x30});
    tagPATH* p = chpid(17)->lpPath;
    tagDIRPORT* entry = dirPort(dir, 0x10);
    tagDIRLINK* dedicatedExit = dirLink(dir, 0x20);
    tagDIRLINK* otherExit = dirLink(dir, 0x30);

    // Without a port configuration every hop is permitted, but only a
    // dynamic hop is defined.
    Route dynamic = routeOf({p, entry, otherExit, targetInt()}, dir);
    // Element 0 is the path and element 3 the target, so the hop tested below lies at positions 1
    // and 2.
    Route fixed = routeOf({p, entry, otherExit, targetInt()});
    EXPECT_TRUE(fixed.isPermitted());
    EXPECT_FALSE(fixed.isDefined());
    EXPECT_TRUE(dynamic.isDefined());
    EXPECT_TRUE(dynamic.isDynamicHop(dynamic.at(1), dynamic.at(2)));
    EXPECT_FALSE(fixed.isDynamicHop(fixed.at(1), fixed.at(2)));

    tagPORTCONFIGSET* config = visualise(dir);
    dedicate(config, 0x10, 0x20);
    Route dedicated = routeOf({p, entry, dedicatedExit, targetInt()}, dir);
    EXPECT_FALSE(dedicated.isDynamicHop(dedicated.at(1), dedicated.at(2)))
        << "a dedicated hop is static even on the dynamic director";
    EXPECT_TRUE(routeOf({p, entry, dedicatedExit, targetInt()}).isDefined());
    EXPECT_TRUE(routeOf({p, entry, dedicatedExit, targetInt()}).isPermitted());
    // This same route was permitted before the configuration existed. Port 10 is now dedicated to
    // 20 while the route leaves by 30, so the answer follows the present configuration and not the
    // one at the time the route was built.
    EXPECT_FALSE(fixed.isPermitted()) << "a static hop other than the dedicated one";

    Route all = routeOf({p, entry, otherExit, targetInt()});
    all.setAllSwitchesDynamic(true);
    EXPECT_TRUE(all.isDynamicHop(all.at(1), all.at(2)));
}

TEST_F(Routes, AProhibitedFirstHopEndsTheTest)
{
    tagDIR* first = director(1, {0x10, 0x20});
    tagDIR* second = director(2, {0x30, 0x40});
    portConfigSet_setPortBlocked(visualise(first), 0x10, true);
    // The second hop is not even consistent: it is never looked at.
    Route route = routeOf({chpid(17)->lpPath, dirPort(first, 0x10), dirLink(first, 0x20), dirPort(second, 0x30),
                           dirLink(first, 0x20), targetInt()},
                          first);
    // A hop with plugs of two directors raises an internal failure when it is examined. A plain
    // false therefore shows that the test stopped at the blocked port 10.
    EXPECT_FALSE(route.isPermitted());
}

TEST_F(Routes, CrossbarHopsAreDefinedOnlyForDefinedLinks)
{
    tagSWITCH* sw = switch_saveNew(2, 2);
    // The connection joins port 0 with link 1. That pair is defined below, while port 0 with link
    // 0 of the same switch is not.
    swConfig_setConnection(sw, 0, 0, 1);
    tagPATH* p = chpid(1)->lpPath;
    EXPECT_TRUE(routeOf({p, sw->lpPorts[0], sw->lpLinks[1], targetInt()}).isDefined());
    EXPECT_FALSE(routeOf({p, sw->lpPorts[0], sw->lpLinks[0], targetInt()}).isDefined());
    tagSWITCH* other = switch_saveNew(2, 2);
    EXPECT_INTERNAL_FAILURE(routeOf({p, sw->lpPorts[0], other->lpLinks[0], targetInt()}).isDefined());
}

TEST_F(Routes, PlugsOfTwoDirectorsInOneHopAreAnInternalFailure)
{
    tagDIR* a = director(1, {0x10});
    tagDIR* b = director(2, {0x20});
    Route route = routeOf({chpid(17)->lpPath, dirPort(a, 0x10), dirLink(b, 0x20), targetInt()});
    EXPECT_INTERNAL_FAILURE(route.isPermitted());
    EXPECT_INTERNAL_FAILURE(route.isDefined());
    EXPECT_INTERNAL_FAILURE(route.isDynamicHop(route.at(1), route.at(2)));
}

TEST_F(Routes, OnlyAManagedChpidInTheCurrentView)
{
    tagHCHPID* managed = managedChpid(proc, 0x40, "CL");
    path(managed);
    EXPECT_TRUE(routeOf({managed->lpPath, targetInt()}).startsAtManagedChpid());
    // The route starts at a control unit interface, so there is no CHPID that could be managed.
    EXPECT_FALSE(routeOf({targetInt(), targetInt(1)}).startsAtManagedChpid());
    // The route and the CHPID stay as they were; with the domain's view at -1 the CHPID no longer
    // counts.
    HProc_domain(proc)->lCurrentView = -1;
    EXPECT_FALSE(routeOf({managed->lpPath, targetInt()}).startsAtManagedChpid());
}

class RouteLists : public Routes {};

TEST_F(RouteLists, KeepingTheRoutesThroughADirector)
{
    tagDIR* a = director(1, {0x10, 0x11, 0x12});
    tagDIR* b = director(2, {0x20, 0x21});
    tagDIR* c = director(3, {0x30, 0x31});
    tagPATH* p = chpid(17)->lpPath;
    tagCUINT* source = targetInt(1);
    RouteList list;
    list.append(routeOf({source, dirLink(a, 0x10), dirLink(a, 0x11), targetInt()}));
    list.append(routeOf({p, dirPort(b, 0x20), dirPort(b, 0x21), dirPort(a, 0x12), dirLink(a, 0x11), targetInt()}));
    list.append(routeOf({p, dirPort(c, 0x30), dirLink(c, 0x31), targetInt()}));
    // Filtering changes a list in place, so the copy is taken first to try a second director on
    // all three routes.
    RouteList chained = list;
    list.keepRoutesThrough(a);
    EXPECT_EQ(list.size(), 2) << "a hop entered at a director link counts";
    chained.keepRoutesThrough(b);
    ASSERT_EQ(chained.size(), 1);
    // Six elements identify the route that crosses both b and a, the only one of that length.
    EXPECT_EQ(chained.at(0)->size(), 6);
    // The route through c was already dropped when the list was filtered for a, so nothing is left
    // to keep.
    RouteList none = list;
    none.keepRoutesThrough(c);
    EXPECT_EQ(none.size(), 0);
}

TEST_F(RouteLists, OnlyTheRoutesOfTheCurrentSearchAreFiltered)
{
    tagPATH* p = chpid(17)->lpPath;
    RouteList list;
    list.append(routeOf({p, targetInt(1)}));
    // The route appended before this call lies outside the search, and the filter below must leave
    // it alone.
    list.beginSearch();
    list.keepRoutesThrough(targetInt()); // nothing added: nothing changes
    EXPECT_EQ(list.size(), 1);
    list.append(routeOf({p, targetInt()}));
    list.append(routeOf({p, targetInt(1)}));
    list.keepRoutesThrough(targetInt());
    // The first route does not reach the target either, but it precedes the search. Of the two
    // added since, only the one that ends at the target stays.
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{{p, targetInt(1)}, {p, targetInt()}}));

    tagCONNECTOR* bare = connector_saveNew(CONNECTOR_PATCHPORT);
    list.keepRoutesThrough(bare);
    EXPECT_EQ(list.size(), 2) << "a connector without logical interface";

    list.truncate();
    EXPECT_EQ(list.size(), 1);
    // After the cut the only route left lies before the search's start, so there is no route that
    // may grow.
    EXPECT_INTERNAL_FAILURE(list.push(p)) << "only a route of the current search grows";
    // Once the start is reset, the older route belongs to the search again and the next push
    // extends it.
    list.resetSearchStart();
    list.push(p);
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{{p, targetInt(1), p}}));
    RouteList shorter;
    shorter.append(routeOf({p, targetInt()}));
    shorter.beginSearch();
    EXPECT_INTERNAL_FAILURE(shorter.keepRoutesThrough(nullptr));
}

// Routes grown element by element as the searchers grow them, and whole,
// some empty, fill many of the list's blocks; a route that outgrows its block moves
// whole. Filtering, cutting back and copying keep every other route as it
// was, and so does what is appended after them.
TEST_F(RouteLists, ThousandsOfRoutesKeepTheirElementsThroughEveryChange)
{
    tagDIR* dir = director(1, {0x10, 0x11});
    const std::vector<const void*> records{chpid(17)->lpPath, targetInt(), targetInt(1), dirPort(dir, 0x10),
                                           dirLink(dir, 0x11)};
    // Lengths run from 0 to 40, and each multiple of 41 gives an empty route. Route 2 has two
    // elements, records 14 % 5 = 4 and 17 % 5 = 2. The step of 3 shares no factor with the 5
    // records, so five elements in a row hold all of them.
    const auto elementsOfRoute = [&](size_t r) {
        Elements elements;
        for (size_t e = 0; e < r % 41; ++e)
            elements.push_back(records[(r * 7 + e * 3) % records.size()]);
        return elements;
    };
    RouteList list;
    std::vector<Elements> expected;
    const auto add = [&](size_t from, size_t to) {
        for (size_t r = from; r < to; ++r) {
            const Elements elements = elementsOfRoute(r);
            // Even routes grow inside the list by single pushes, odd ones are built outside and
            // appended whole, so both ways alternate throughout.
            if (r % 2 == 0) {
                list.appendEmpty();
                for (const void* e : elements)
                    list.push(e);
            } else {
                Route route;
                for (const void* e : elements)
                    route.push(e);
                list.append(route);
            }
            expected.push_back(elements);
        }
    };
    add(0, 3000);
    ASSERT_EQ(routesOf(&list), expected);

    list.beginSearch();
    add(3000, 6000);
    // A route of five or more elements holds this record, so the filter can drop only shorter
    // ones. Route 3034 is empty and route 3035 holds just record 0; both go.
    const void* through = records[1];
    list.keepRoutesThrough(through);
    std::erase_if(expected, [&](const Elements& route) {
        // The distance from the start of the vector is the route's number, because each element is
        // examined at its old place and kept ones only move forward. Routes below 3000 precede the
        // search and are spared.
        return &route - expected.data() >= 3000 && std::find(route.begin(), route.end(), through) == route.end();
    });
    ASSERT_EQ(routesOf(&list), expected) << "the kept routes of the search";
    add(6000, 7000);
    ASSERT_EQ(routesOf(&list), expected) << "appended after the kept routes";

    RouteList copy = list;
    const std::vector<Elements> copied = expected;
    list.truncate();
    // The cut removes the kept routes of the search as well as those numbered 6000 to 6999, which
    // were appended after filtering but in the same search.
    expected.resize(3000);
    ASSERT_EQ(routesOf(&list), expected) << "cut back to the search's start";
    list.resetSearchStart();
    add(7000, 9000);
    EXPECT_EQ(routesOf(&list), expected) << "appended after the cut";
    // The copy is compared only after the original was cut and filled again, so storage shared
    // between the two would show here.
    EXPECT_EQ(routesOf(&copy), copied) << "the copy keeps its own";
}

} // namespace

/*
 * Checks which routes the searchers find from a CHPID's path to the host CU's interface, and in
 * which cases they find none. A test cables a small model, builds a searcher directly or through
 * HCuChpid_createRouteSearcher, and compares its routes as lists of element addresses from the
 * path to the CU interface. Most searches go through run, which also holds hasARoute to the same
 * result. Tests that need the route objects, or a list filled beforehand, call getRoutes on a
 * RouteList of their own. Cabling and switch settings must be in place before the search that is
 * to see them.
 */
#include "di/routesearch.h"

#include <gtest/gtest.h>

#include "route_fixture.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::Elements;

// The three helpers here hide the inherited ones of the same name. Tests in this file call these,
// while managedFloatingToTarget in the base still calls its own, so a change to one set does not
// reach the other.
class RouteSearch : public kwbtest::RouteModel {
protected:
    // A director link of the director, cabled to the target CU interface.
    tagDIRLINK* linkToTarget(tagDIR* dir, int32_t port, int s = 0)
    {
        tagDIRLINK* link = dirLink(dir, port);
        hang(link, targetInt(s));
        return link;
    }
    tagDIRPORT* entryOf(tagHCHPID* c, tagDIR* dir, int32_t port)
    {
        tagDIRPORT* entry = dirPort(dir, port);
        hang(c->lpPath, entry);
        return entry;
    }
    // Writes the pair in both directions, so a search entering at either port finds its partner.
    // It works on the director's lpVisPortConfigSet, and the tests call visualise on the director
    // before it.
    static void dedicate(tagDIR* dir, int32_t a, int32_t b)
    {
        tagPORTCONFIGSET* config = dir->lpVisPortConfigSet;
        portConfigSet_setPortDedicated(config, a, true, b);
        portConfigSet_setPortDedicated(config, b, true, a);
    }
};

// The third expectation follows from the two flags: a type that is neither lurke nor parallel,
// such as 3 or 17, must give a Tambo searcher. Exactly one of the three casts may therefore
// succeed per case.
TEST_F(RouteSearch, TheSearcherFollowsTheChpidType)
{
    struct Case {
        uint32_t type;
        bool lurke, parallel;
    } cases[] = {{14, true, false}, {1, false, true},  {2, false, true},  {5, false, true},
                 {9, false, true},  {3, false, false}, {17, false, false}};
    for (const Case& c : cases) {
        // Attached without a link address, so the cases differ in the CHPID type alone.
        std::unique_ptr<BaseRouteSearcher> s = HCuChpid_createRouteSearcher(attach(chpid(c.type), cu));
        EXPECT_EQ(dynamic_cast<LurkeRouteSearcher*>(s.get()) != nullptr, c.lurke) << c.type;
        EXPECT_EQ(dynamic_cast<ParallelRouteSearcher*>(s.get()) != nullptr, c.parallel) << c.type;
        EXPECT_EQ(dynamic_cast<TamboRouteSearcher*>(s.get()) != nullptr, !c.lurke && !c.parallel) << c.type;
    }
    // Type 1 gets a parallel searcher above; asking for a floating one for it must end in an
    // internal failure.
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
    // The order makes the case: targetInt(1) takes the head of the link and targetInt() comes
    // behind it. The count then drops to 0, as the interface now at the head belongs to segment 1
    // and cu is bound to segment 0.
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

    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    visualise(dir);
    tagHCHPID* c = chpid(5);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* a = linkToTarget(dir, 0x20);
    tagDIRLINK* b = dirLink(dir, 0x21);
    hang(b, cuInt(segment(target, 0)) == targetInt() ? targetInt(1) : nullptr);
    // Port 0x10 has no dedicated partner yet, so the search widens to the director's other links.
    // Link 0x20 reaches the target; link 0x21 ends at segment 1 and adds no route.
    ParallelRouteSearcher widened(c, cu);
    // run returns bare element lists, so getRoutes is called directly to keep the route object for
    // isDefined.
    RouteList list;
    widened.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, a, targetInt()}}));
    EXPECT_FALSE(list.at(0)->isDefined()) << "a widened hop is not defined";

    // The elements of the route stay the same, but the hop from 0x10 to 0x20 now rests on a
    // dedication, which turns isDefined to true.
    dedicate(dir, 0x10, 0x20);
    ParallelRouteSearcher dedicated(c, cu);
    RouteList again;
    dedicated.getRoutes(&again, nullptr);
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again.at(0)->isDefined());
}

TEST_F(ParallelSearch, ACrossbarLoopEndsAndDefinedLinksComeFirst)
{
    // The explicit this-> is needed: the new variable already hides the inherited method of the
    // same name within its own initializer.
    std::vector<tagSWITCH*> cascade = this->cascade(2, 2);
    // The second switch's link 1 loops back to the first switch's port 1.
    hang(cascade[1]->lpLinks[1], cascade[0]->lpPorts[1]);
    hang(cascade[1]->lpLinks[0], targetInt());
    tagHCHPID* c = chpid(1);
    hang(c->lpPath, cascade[0]->lpPorts[0]);
    ParallelRouteSearcher s(c, cu);
    std::vector<Elements> routes = run(s);
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front().back(), targetInt());

    swConfig_setConnection(cascade[0], 0, 0, 0);
    swConfig_setConnection(cascade[1], 0, 0, 0);
    ParallelRouteSearcher defined(c, cu);
    EXPECT_EQ(run(defined), (std::vector<Elements>{{c->lpPath, cascade[0]->lpPorts[0], cascade[0]->lpLinks[0],
                                                    cascade[1]->lpPorts[0], cascade[1]->lpLinks[0], targetInt()}}))
        << "undefined links are not tried once defined ones lead there";
}

TEST_F(ParallelSearch, AnotherSegmentEndsTheBranch)
{
    tagHCHPID* c = chpid(2);
    // The cable ends at the right controller but at segment 1, while cu is bound to segment 0.
    // Reaching the controller is not enough for a route.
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
    // No port of the director matches 0x99, so the address cannot pick the exit. The dedication
    // does, and link 0x21 stays out of the result although it reaches the same interface.
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x99, dir);
    RouteList list;
    s.getRoutes(&list, nullptr);
    ASSERT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, entry, dedicated, targetInt()}}));
    Route* route = static_cast<Route*>(list.at(0));
    EXPECT_EQ(route->dynamicDir(), dir);
    EXPECT_EQ(list.searchStart(), 0u);
}

TEST_F(TamboSearch, OnTheDynamicSwitchTheLinkAddressBeatsTheDedication)
{
    tagDIR* dir = director(1, {0x10, 0x20, 0x21});
    visualise(dir);
    dedicate(dir, 0x10, 0x20);
    tagHCHPID* c = chpid(3, 1);
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* dedicated = dirLink(dir, 0x20);
    // The dedicated exit leads to segment 1, so a search that followed the dedication would miss
    // cu. The expected route can come only from the address 0x21.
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
    hang(remote, cuInt(segment(target, 0)) != nullptr ? targetInt(1) : nullptr);
    tagSEGMENT* second = segment(target, 1);
    tagHCU* both = cu;
    (void)second;
    tagDIRPORT* exitPort = dirPort(entryDir, 0x30);
    // Joins the two directors. Both ports of the joint appear in the route, which makes it six
    // elements long instead of the four of a single director.
    tagDIRPORT* farPort = chain(exitPort, dirPort(far, 0x40));
    // Both segments' interfaces are targets of a second host CU on segment 1.
    tagHCU* farCu = boundCu(segment(target, 1));
    // Both searches start at the same path and differ in the CU: farCu on segment 1 is reached
    // through the second director, the CU on segment 0 from the entry director itself.
    TamboRouteSearcher s(hdr(c->lpPath), farCu, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(s), (std::vector<Elements>{{c->lpPath, entry, exitPort, farPort, remote, targetInt(1)}}));
    TamboRouteSearcher onEntry(hdr(c->lpPath), both, ROUTE_NO_LINK_ADDRESS, nullptr);
    EXPECT_EQ(run(onEntry), (std::vector<Elements>{{c->lpPath, entry, near, targetInt()}}));
}

TEST_F(TamboSearch, AFailedSearchLeavesTheListAsBefore)
{
    tagDIR* dir = director(1, {0x10});
    tagHCHPID* c = chpid(3, 1);
    entryOf(c, dir, 0x10);
    RouteList list;
    Route earlier;
    earlier.push(c->lpPath);
    earlier.push(targetInt());
    list.append(earlier);
    // The director has port 0x10 only, so address 0x21 leads nowhere. The list must still hold the
    // one route put in by hand, which is why run, with its own empty list, does not serve here.
    TamboRouteSearcher s(hdr(c->lpPath), cu, 0x21, dir);
    s.getRoutes(&list, nullptr);
    EXPECT_EQ(routesOf(&list), (std::vector<Elements>{{c->lpPath, targetInt()}}));
    EXPECT_FALSE(s.hasARoute());
}

class FloatingSearch : public RouteSearch {};

TEST_F(FloatingSearch, ThroughTheDynamicSwitchAndItsPermissions)
{
    tagDIR* dir = director(1, {0x10, 0x20});
    tagHCHPID* c = managedChpid(proc, 0x40, "CL");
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

    // Only the flag changes and ulDynamicSwId stays 1, which shows that the number counts only
    // while the flag is 'Y'.
    c->eDynamicSwIdPresent = 'N';
    FloatingTamboRouteSearcher none(c, cu);
    EXPECT_TRUE(run(none).empty());
}

class LurkeSearch : public RouteSearch {};

TEST_F(LurkeSearch, DirectCableAndAddressedPorts)
{
    tagHCHPID* direct = chpid(14);
    hang(direct->lpPath, targetInt());
    LurkeRouteSearcher straight(attach(direct, cu, 0x1234, true));
    EXPECT_EQ(run(straight), (std::vector<Elements>{{direct->lpPath, targetInt()}}));

    tagDIR* entryDir = director(1, {0x10, 0x11, 0x12}, "6512");
    tagDIR* far = director(2, {0x20, 0x21, 0x30}, "6512");
    far->lpHSwitch->eSwitchAddrPresent = 'Y';
    // The high byte of a two-byte link address is compared with this value, the low byte with the
    // port: 0x6530 means switch 0x65, port 0x30.
    far->lpHSwitch->ulSwitchAddr = 0x65;
    tagHCHPID* c = chpid(14, 1);
    tagDIRPORT* entry = entryOf(c, entryDir, 0x10);
    tagDIRLINK* link = linkToTarget(far, 0x30);
    tagDIRPORT* via1 = chain(dirPort(entryDir, 0x11), dirPort(far, 0x20));
    tagDIRPORT* via2 = chain(dirPort(entryDir, 0x12), dirPort(far, 0x21));
    LurkeRouteSearcher twoByte(attach(c, cu, 0x6530, true));
    std::vector<Elements> routes = run(twoByte);
    EXPECT_EQ(routes.size(), 2u) << "one route per inter-director port";
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes[0].size(), 6u);
    // Either inter-director port may come first, so the test accepts both at index 3 and fixes the
    // exit link at index 4.
    EXPECT_TRUE(routes[0][4] == link && (routes[0][3] == via1 || routes[0][3] == via2));
    (void)entry;

    // The port byte 0x30 still fits, but no switch here was given the address 0x66.
    LurkeRouteSearcher wrongSwitch(attach(c, cu, 0x6630, true));
    EXPECT_TRUE(run(wrongSwitch).empty());
    // A one-byte address is looked up on the dynamic switch, director 1, whose ports are 0x10 to
    // 0x12; port 0x30 exists on director 2 only.
    LurkeRouteSearcher oneByte(attach(c, cu, 0x30));
    EXPECT_TRUE(run(oneByte).empty()) << "the addressed port is not on the dynamic switch";
    // Without an address this searcher proposes nothing, unlike the Tambo search above, which
    // still finds routes.
    LurkeRouteSearcher noAddress(attach(c, cu));
    EXPECT_TRUE(run(noAddress).empty());
}

} // namespace

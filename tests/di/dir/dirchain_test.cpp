// Chained directors, fabrics and duplicate fabric ports as the port-to-port
// cache answers them, and the cache's life between drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "di/dirchain.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/route.h"
#include "objs/op.h"
#include "route_fixture.h"
#include "support/imt_text.h"
#include "type_list.h"

namespace {

// Each test builds directors through the route fixture, cables some of their ports together and
// then asks the dir_ functions who is chained, who shares a fabric or which plugs collide. The
// first question fills the cache, so a test that changes a record afterwards by hand calls
// dir_clearPortPortCache before it asks again. Sets are compared as vectors sorted by address,
// which leaves the order of an answer open; the test of pool order compares unsorted vectors
// instead.
class DirChain : public kwbtest::RouteModel {
protected:
    // The list comes from the caller, so it may already hold directors, and the result then covers
    // those as well as what this query adds.
    static std::vector<tagDIR*> related(const tagDIR* dir, kwbtest::TypeList& list)
    {
        dir_dirSet(dir, list.handle());
        std::vector<tagDIR*> dirs = list.records<tagDIR>();
        std::sort(dirs.begin(), dirs.end());
        return dirs;
    }
    // Starts from an empty list, so the result is the answer to this one query; it holds pointers
    // to pool records and outlives the list.
    static std::vector<tagDIR*> related(const tagDIR* dir)
    {
        kwbtest::TypeList list;
        return related(dir, list);
    }
    static std::vector<tagDIR*> sorted(std::vector<tagDIR*> dirs)
    {
        std::sort(dirs.begin(), dirs.end());
        return dirs;
    }
    // Address and flag are written straight into the switch record, which does not drop the cache.
    // With 'N' the address stays filled in but counts as not present.
    tagDIR* addressed(uint32_t number, uint32_t switchAddress, std::initializer_list<int32_t> ports,
                      uint32_t present = 'Y')
    {
        tagDIR* dir = director(number, ports, "9032");
        dir->lpHSwitch->eSwitchAddrPresent = present;
        dir->lpHSwitch->ulSwitchAddr = switchAddress;
        return dir;
    }
    // Sorting does not remove repeats, so a plug reported twice makes the comparison with plugs()
    // fail.
    static std::vector<tagHEADER*> duplicates()
    {
        std::vector<tagHEADER*> plugs;
        dir_getAllDupFabricPorts(&plugs);
        std::sort(plugs.begin(), plugs.end());
        return plugs;
    }
    // Takes the plug each socket holds at the moment of the call, so it has to run after any
    // dirLink that turns a port into a link.
    static std::vector<tagHEADER*> plugs(std::initializer_list<const tagDIRSOC*> sockets)
    {
        std::vector<tagHEADER*> result;
        for (const tagDIRSOC* s : sockets)
            result.push_back(s->lpDirPL);
        std::sort(result.begin(), result.end());
        return result;
    }
};

TEST_F(DirChain, AChainBetweenALurkeAndAnotherDirectorIsNotRecorded)
{
    tagDIR* lurke = director(0x10, {1, 2}, "6512");
    tagDIR* plain = director(0x11, {1, 2}, "9032");
    chain(dirPort(lurke, 1), dirPort(plain, 1));

    EXPECT_FALSE(dir_canConnectToDir(lurke, plain));
    EXPECT_FALSE(dir_canConnectToDir(plain, lurke));
    // The count comes back as 0 because nothing was appended to the empty vector.
    std::vector<tagDIRPORT*> ports;
    EXPECT_EQ(dir_getDirPortsToDir(lurke, plain, &ports), 0);
    std::vector<tagDIR*> dirs;
    EXPECT_EQ(dir_getChainedDirs(plain, &dirs), 0);
    EXPECT_EQ(related(lurke), std::vector<tagDIR*>{lurke}) << "a fabric of its own";
    // Unlike the Lurke director, a plain one without a recorded chain is not even listed as
    // related to itself.
    EXPECT_EQ(related(plain), std::vector<tagDIR*>{});
}

TEST_F(DirChain, DirectorsOfOneKindAreChainedBothWaysAndFormOneFabric)
{
    // D1 - D2 - D3, D1 and D2 through two ports.
    std::vector<tagDIR*> d;
    for (uint32_t i = 0; i < 3; ++i)
        d.push_back(director(0x20 + i, {1, 2, 3, 4}, "6512"));
    // The pairs are D1 port 1 with D2 port 3, D1 port 2 with D2 port 4, and D2 port 1 with D3 port
    // 3.
    chain(dirPort(d[0], 1), dirPort(d[1], 3));
    chain(dirPort(d[0], 2), dirPort(d[1], 4));
    chain(dirPort(d[1], 1), dirPort(d[2], 3));

    EXPECT_TRUE(dir_canConnectToDir(d[0], d[1]));
    EXPECT_TRUE(dir_canConnectToDir(d[2], d[1]));
    EXPECT_FALSE(dir_canConnectToDir(d[0], d[2])) << "only direct chains";
    // The vector starts with an unrelated port to show that the call keeps it. The return value is
    // the new size, 1 held + 2 found = 3, not the number found.
    std::vector<tagDIRPORT*> ports{dirPort(d[0], 4)};
    EXPECT_EQ(dir_getDirPortsToDir(d[1], d[0], &ports), 3) << "appended";
    std::sort(ports.begin() + 1, ports.end());
    // The answer holds the ports of the first director passed, here D2, that lead to the second,
    // not the ports at the far end.
    std::vector<tagDIRPORT*> toD1{dirPort(d[1], 3), dirPort(d[1], 4)};
    std::sort(toD1.begin(), toD1.end());
    EXPECT_EQ(std::vector<tagDIRPORT*>(ports.begin() + 1, ports.end()), toD1);
    std::vector<tagDIR*> chained;
    // D1 counts once although two pairs of ports lead to it, so D2 has two chained directors and
    // not three.
    EXPECT_EQ(dir_getChainedDirs(d[1], &chained), 2);
    EXPECT_EQ(sorted(chained), sorted({d[0], d[2]}));

    // A list that holds entries gets each related director once.
    kwbtest::TypeList list;
    // This query already puts all three directors into the list; the second one, from D1, finds
    // the same three and must leave it at three, not six.
    dir_dirSet(d[2], list.handle());
    EXPECT_EQ(related(d[0], list), sorted(d));
}

TEST_F(DirChain, PlugsRepeatingAFabricAddressAreDuplicates)
{
    // Three switches of address 0x61 in one fabric; their port 5 collides
    // three times (c's as a link), port 6 twice. A fourth of that address
    // in a fabric of its own, and a fifth in the fabric whose address is not
    // present, never collide.
    tagDIR* a = addressed(0x30, 0x61, {1, 5, 6});
    tagDIR* b = addressed(0x31, 0x61, {2, 3, 7, 5, 6});
    tagDIR* c = addressed(0x32, 0x61, {4, 5});
    // Never chained, so its ports 5 and 6 have no partner in a shared fabric.
    addressed(0x33, 0x61, {5, 6});
    tagDIR* absent = addressed(0x34, 0x61, {8, 5}, 'N');
    dirLink(c, 5);
    chain(dirPort(a, 1), dirPort(b, 2));
    chain(dirPort(b, 3), dirPort(c, 4));
    chain(dirPort(b, 7), dirPort(absent, 8));

    // Five plugs: port 5 of a, b and c, and port 6 of a and b. Port 5 of the switch without a
    // present address is left out although it is in the same fabric.
    const std::vector<tagHEADER*> expected =
        plugs({socketOf(a, 5), socketOf(b, 5), socketOf(c, 5), socketOf(a, 6), socketOf(b, 6)});
    EXPECT_EQ(duplicates(), expected) << "each plug once";
}

TEST_F(DirChain, ALurkeDirectorMadeAfterTheBuildIsAStaleCache)
{
    tagDIR* known = director(0x40, {1}, "6512");
    // This question builds the cache while the first director is the only one, and making another
    // does not drop it.
    EXPECT_EQ(related(known), std::vector<tagDIR*>{known});
    tagDIR* late = director(0x41, {1}, "6512");
    // A Lurke director must have a fabric in the cache, so its absence ends the run instead of
    // giving an empty answer.
    EXPECT_THROW(related(late), kwbtest::FatalEnd);
    EXPECT_NE(kwbtest::imtText().find("fabric not found for Lurke director - stale PortPortCache?"), std::string::npos);

    // After the drop the next query builds the cache anew and finds the late director in a fabric
    // of its own.
    dir_clearPortPortCache();
    EXPECT_EQ(related(late), std::vector<tagDIR*>{late});
}

TEST_F(DirChain, CuttingAChainDropsTheLinksThatRanThroughItWithTheCacheWarm)
{
    // A CU-interface link from the second segment through 01.10, dedicated
    // to the chained 01.11, into 02.40, dedicated to 02.20 above the target.
    tagDIR* d1 = director(1, {0x10, 0x11});
    tagDIR* d2 = director(2, {0x40, 0x20});
    for (tagDIR* dir : {d1, d2})
        visualise(dir);
    dedicate(d1, 0x10, 0x11);
    dedicate(d2, 0x40, 0x20);
    tagDIRPORT* lower = chain(dirPort(d1, 0x11), dirPort(d2, 0x40));
    linkToTarget(d1, 0x10, 1);
    linkToTarget(d2, 0x20, 0);
    tagCUINTCU* link = cuIntCu_create(targetInt(1), cu->lpCtrlunit);
    link->lDLA = 0x20;
    // Drops whatever was cached during the set-up, so that the route question below builds the
    // cache from the finished cabling.
    dir_clearPortPortCache();
    ASSERT_TRUE(cuIntCu_hasARoute(link)) << "the cache is built with the chain";

    // The test drops no cache after this call, so the answers below hold only if disconnecting
    // leaves no stale chain behind.
    physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(lower->lpDirSoc));
    EXPECT_FALSE(dir_canConnectToDir(d1, d2));
    EXPECT_EQ(op_recordsOf(TYPE_CUINTCU), std::vector<tagHEADER*>{}) << "its route went with the chain";
}

TEST_F(DirChain, TwoChainedPairsGiveTwoPortsEachWayInPoolOrderBuildAfterBuild)
{
    tagDIR* a = director(0x50, {1, 2}, "9032");
    tagDIR* b = director(0x51, {4, 5}, "9032");
    tagDIR* alone = director(0x52, {7}, "9032");
    // Cabled in the reverse of the port order, so an answer that followed the order of cabling
    // would differ from pool order.
    chain(dirPort(a, 2), dirPort(b, 5));
    chain(dirPort(a, 1), dirPort(b, 4));
    // Both calls append to one vector: the ports of a come first, then those of b.
    auto portsBothWays = [&] {
        std::vector<tagDIRPORT*> ports;
        dir_getDirPortsToDir(a, b, &ports);
        dir_getDirPortsToDir(b, a, &ports);
        return ports;
    };
    const std::vector<tagDIRPORT*> first = portsBothWays();
    // The slices below cut at begin() + 2, so the size must be certain before they are taken.
    ASSERT_EQ(first.size(), 4u);
    std::vector<tagDIRPORT*> ofA, ofB;
    // Walking the pool itself gives the expected order; ports of the third director fall through
    // both branches.
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        auto* port = reinterpret_cast<tagDIRPORT*>(record);
        if (port->lpDirSoc->lpDir == a)
            ofA.push_back(port);
        else if (port->lpDirSoc->lpDir == b)
            ofB.push_back(port);
    }
    EXPECT_EQ(std::vector<tagDIRPORT*>(first.begin(), first.begin() + 2), ofA) << "a's ports in pool order";
    EXPECT_EQ(std::vector<tagDIRPORT*>(first.begin() + 2, first.end()), ofB);
    dir_clearPortPortCache();
    EXPECT_EQ(portsBothWays(), first) << "the same after a rebuild";

    // Asking about an unchained pair must not leave an entry that later lists the two as chained.
    EXPECT_FALSE(dir_canConnectToDir(a, alone));
    EXPECT_FALSE(dir_canConnectToDir(alone, a));
    std::vector<tagDIR*> chained;
    EXPECT_EQ(dir_getChainedDirs(a, &chained), 1);
    EXPECT_EQ(chained, std::vector<tagDIR*>{b}) << "unaffected by the question";
    std::vector<tagDIR*> none;
    EXPECT_EQ(dir_getChainedDirs(alone, &none), 0);
}

TEST_F(DirChain, ASwitchWithoutItsAddressContributesNoDuplicates)
{
    // Two chained switches of address 0x62 whose port 5 would collide; the
    // second's address flag is not 'Y'.
    tagDIR* a = addressed(0x60, 0x62, {1, 5});
    tagDIR* b = addressed(0x61, 0x62, {2, 5}, 'N');
    chain(dirPort(a, 1), dirPort(b, 2));
    // The first switch would need a second present address 0x62 to collide with, so neither plug
    // is reported.
    EXPECT_EQ(duplicates(), std::vector<tagHEADER*>{});
    // The flag is changed behind the cache's back, so the drop on the next line is needed for it
    // to be seen.
    b->lpHSwitch->eSwitchAddrPresent = 'Y';
    dir_clearPortPortCache();
    EXPECT_EQ(duplicates(), plugs({socketOf(a, 5), socketOf(b, 5)})) << "with it they collide";
}

} // namespace

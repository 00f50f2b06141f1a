#include "support/large_install.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/switch.h"
#include "di/twilconn.h"
#include "hi/hswitch.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "phys_model.h"
#include "type_list.h"

namespace {

class LargeInstall : public kwbtest::PhysModelTest {};

TEST_F(LargeInstall, TheQuarterHasTheShapeOfTheWhole)
{
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1);
    EXPECT_EQ(big.machines.size(), 2u);
    EXPECT_EQ(big.chpids, 2048);
    EXPECT_EQ(big.directors.size(), 8u);
    EXPECT_EQ(big.fabrics.size(), 2u);
    EXPECT_EQ(big.controllers.size(), 63u);
    EXPECT_EQ(big.controlUnits, 1008);
    EXPECT_EQ(big.devices, 16128);
    EXPECT_GT(big.attachments, 20000);
    EXPECT_NEAR(static_cast<double>(big.unroutedAttachments) / big.attachments, 0.05, 0.01);

    // Every fabric is a ring: two neighbours each, or the whole fabric for
    // fibre-channel directors.
    for (const std::vector<tagDIR*>& fabric : big.fabrics)
        for (const tagDIR* dir : fabric) {
            kwbtest::TypeList related;
            const size_t expected = HSwitch_isLurke(dir->lpHSwitch) ? fabric.size() : 2;
            EXPECT_EQ(static_cast<size_t>(dir_dirSet(dir, related.handle())), expected);
        }
    // A director with its chained ones reaches the CU interfaces of every
    // controller of its fabric: 28 controllers of 12 such interfaces.
    kwbtest::TypeList cuInts;
    EXPECT_EQ(dir_cuIntSet(big.fabrics[1][0], cuInts.handle(), true), 28 * 12);
    kwbtest::TypeList paths;
    EXPECT_EQ(machine_pathSet(big.machines[0], paths.handle()), 1024);
    kwbtest::TypeList deep;
    EXPECT_EQ(path_cuIntSet(big.crossbarPaths.back(), deep.handle()), 8) << "through a cascade";
}

// What the layout needs beyond the shape, each option on its own part.
TEST_F(LargeInstall, TheLayoutOptionsAddPatchportsDaisyChainsVolsersAndManagedChpids)
{
    const kwbtest::LargeInstallation plain = kwbtest::buildLargeInstallation(host, 1);
    const kwbtest::LargeInstallation big =
        kwbtest::buildLargeInstallation(host, 1, kwbtest::LargeInstallationOptions{true, true, true, true});
    EXPECT_TRUE(plain.cabinets.empty());
    EXPECT_EQ(plain.patchedCables, 0);
    EXPECT_TRUE(plain.managedPairs.empty());
    // Three of the seven parallel controllers lie below cascades of depth 1
    // or 2 (the first, second and seventh); each has one daisy-chained
    // below it.
    EXPECT_EQ(big.controllers.size(), plain.controllers.size() + 3);
    EXPECT_EQ(big.chpids, plain.chpids) << "no CHPID more";

    // Serial cables from paths and links: every CHPID port, every director
    // link to a CU interface and every direct cable.
    const int32_t cables = 2 * 4 * 156 + 56 * 4 * 4;
    EXPECT_EQ(big.patchedCables, (cables + 9) / 10);
    EXPECT_EQ(big.cabinets.size(), static_cast<size_t>((big.patchedCables + 31) / 32));
    const tagPATH* first = big.directorPaths.front();
    const auto* patchport = reinterpret_cast<const tagCONNECTOR*>(first->lpSubs[0]);
    ASSERT_EQ(patchport->cm.hdr.type, TYPE_CONNECTOR) << "the first cable runs through a patchport";
    EXPECT_EQ(patchport->lpLower->type, TYPE_DIRPORT);
    EXPECT_EQ(patchport->wOrientation, SUPER_IS_BACK) << "a linked patchport faces one way";

    // A daisy chain: two CU interfaces of two controllers on one link.
    const tagCONTROLLER* chained = big.controllers[static_cast<size_t>(56 + 1)];
    kwbtest::TypeList chainedInts;
    ASSERT_GT(controller_cuIntSet(chained, chainedInts.handle()), 0);
    const tagCUINT* cuInt = chainedInts.records<tagCUINT>().front();
    EXPECT_EQ(cmInt_superObj(cuInt)->type, TYPE_LINK);
    EXPECT_TRUE(cmInt_isDaisyChained(cuInt));

    // Volsers on the DASD devices of serial controllers only.
    int32_t volsers = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DEVICE))
        volsers += reinterpret_cast<const tagDEVICE*>(record)->szVOLSER[0] != '\0' ? 1 : 0;
    EXPECT_EQ(volsers, 56 * 4 * 4 * 16) << "every device of the serial controllers";

    EXPECT_EQ(big.managedPairs.size(), 2u * 8 * 16) << "8 CHPIDs to 16 control units on each processor";
    for (const auto& [chpid, cu] : big.managedPairs)
        EXPECT_EQ(chpid->eManaged, 'Y');
}

// The remote-copy links join DASD control units of two controllers, each
// through a director that both reach, so that every link has its route.
TEST_F(LargeInstall, TheRemoteCopyOptionLinksPairsOfDasdControlUnitsWithUpToEightRoutedLinks)
{
    kwbtest::buildLargeInstallation(host, 1);
    EXPECT_EQ(op_recordsOf(TYPE_CUINTCU).size(), 0u) << "none by default";
    kwbtest::LargeInstallationOptions options;
    options.remoteCopyLinks = true;
    setInHouse(1); // every link address checked as it is set
    const kwbtest::LargeInstallation big = kwbtest::buildLargeInstallation(host, 1, options);
    setInHouse(0);
    ASSERT_EQ(big.remoteCopyLinks.size(), op_recordsOf(TYPE_CUINTCU).size());
    std::map<std::pair<const tagHCU*, const tagHCU*>, int32_t> pairs;
    int32_t withoutCuadd = 0;
    int32_t withoutDevn = 0;
    for (const tagCUINTCU* link : big.remoteCopyLinks) {
        const tagHCU* source = cuIntCu_getSourceHCu(link);
        const tagHCU* target = cuIntCu_getHCu(link);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->eDASDFlag, 'Y');
        EXPECT_EQ(target->eDASDFlag, 'Y');
        EXPECT_TRUE(cuIntCu_hasARoute(link)) << cuIntCu_getLink(link);
        EXPECT_NE(std::string(cuIntCu_getLink(link)).substr(0, 4), "????") << "every interface has a SAID";
        EXPECT_NE(std::string(cuIntCu_getPrimarySSID(link)), cuIntCu_getSecondarySSID(link));
        ++pairs[{source, target}];
        withoutCuadd += link->lCUADD == -1 ? 1 : 0;
        withoutDevn += link->lDEVN == -1 ? 1 : 0;
    }
    // Two controllers of each fabric to a pair, their 16 CUs each; less
    // those of the segments whose interfaces meet on no director.
    EXPECT_EQ(pairs.size(), 28u * 16 - 24);
    std::set<int32_t> counts;
    for (const auto& [pair, links] : pairs) {
        EXPECT_EQ(HCuPair_getLinkCount(pair.first, pair.second), links);
        counts.insert(links);
    }
    EXPECT_EQ(*counts.rbegin(), 8);
    EXPECT_GE(counts.size(), 6u) << "from one link to eight";
    EXPECT_GT(withoutCuadd, 0);
    EXPECT_GT(withoutDevn, 0);
    EXPECT_LT(withoutDevn, static_cast<int32_t>(big.remoteCopyLinks.size()) / 4);
}

} // namespace

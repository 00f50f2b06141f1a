#include "support/large_install.h"

#include <gtest/gtest.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirchain.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "hi/hswitch.h"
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

} // namespace

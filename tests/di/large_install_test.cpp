#include "support/large_install.h"

#include <gtest/gtest.h>

#include "di/dirchain.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "hi/hswitch.h"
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

} // namespace

/*
 * Builds small plants of paths, directors and crossbars and checks how PlantRegions::ofStore()
 * numbers them: records that cabling joins share a region number, separate pieces get different
 * ones, and a record outside the plant gives -1. A PlantRegions value is a snapshot, so the second
 * test takes one before and one after it adds a cable. plant_reachedRegions() then turns a list of
 * changed records into a set of regions for either snapshot, and returns false when a record has
 * no region.
 */
#include "graf/cmreach.h"

#include <gtest/gtest.h>

#include <vector>

#include "../di/route_fixture.h"

namespace {

using kwbtest::RouteModel;

class PlantRegionsTest : public RouteModel {
protected:
    static constexpr uint32_t CHPID_CNC = 17;
    static constexpr uint32_t CHPID_PARALLEL = 1;
};

// Cables, connectors, directors (chained through patchports) and crossbar
// cascades join what they connect; a controller, where routes end, joins
// nothing.
TEST_F(PlantRegionsTest, CablesDirectorsAndSwitchesJoinButControllersDoNot)
{
    tagDIR* upper = director(1, {0x10, 0x20, 0x28});
    tagDIR* lower = director(2, {0x30, 0x40});
    tagHCHPID* a = chpid(CHPID_CNC, 1);
    tagHCHPID* b = chpid(CHPID_CNC, 1);
    entryOf(a, upper, 0x10);
    entryOf(b, upper, 0x28);
    // This chain is the only link between the two directors, so the check on `lower` fails if
    // regions stop at a patchport.
    chain(dirPort(upper, 0x20), dirPort(lower, 0x30), 2);
    linkToTarget(lower, 0x40);
    tagHCHPID* parallel = chpid(CHPID_PARALLEL);
    const std::vector<tagSWITCH*> switches = cascade(2, 2);
    hang(parallel->lpPath, switches.front()->lpPorts[0]);
    hang(switches.back()->lpLinks[0], targetInt(1));
    tagHCHPID* loose = chpid(CHPID_CNC);

    const PlantRegions regions = PlantRegions::ofStore();
    const int32_t fabric = regions.regionOf(a->lpPath);
    ASSERT_GE(fabric, 0);
    EXPECT_EQ(regions.regionOf(b->lpPath), fabric);
    EXPECT_EQ(regions.regionOf(lower), fabric) << "chained directors";
    EXPECT_EQ(regions.regionOf(targetInt(0)), fabric);
    const int32_t cascaded = regions.regionOf(parallel->lpPath);
    EXPECT_EQ(regions.regionOf(targetInt(1)), cascaded);
    EXPECT_EQ(regions.regionOf(switches.back()), cascaded);
    // The two targets lie in different regions; a controller that joined what ends at it would
    // make the numbers equal.
    EXPECT_NE(cascaded, fabric) << "joined through the controller";
    EXPECT_GE(regions.regionOf(loose->lpPath), 0);
    EXPECT_NE(regions.regionOf(loose->lpPath), fabric);
    EXPECT_EQ(regions.regionOf(target), -1);
    EXPECT_EQ(regions.regionOf(cu), -1);
}

// A change reaches the regions of its records before and after it; one
// record outside the plant and the change may reach anything.
TEST_F(PlantRegionsTest, AChangeReachesTheRegionsOfItsRecordsBeforeAndAfter)
{
    tagHCHPID* cabled = chpid(CHPID_CNC);
    tagHCHPID* loose = chpid(CHPID_CNC);
    hang(cabled->lpPath, targetInt(0));
    const PlantRegions before = PlantRegions::ofStore();
    hang(loose->lpPath, targetInt(1));
    const PlantRegions now = PlantRegions::ofStore();

    ReachedRegions reached;
    ASSERT_TRUE(plant_reachedRegions(before, now, {hdr(loose->lpPath), hdr(targetInt(1))}, &reached));
    EXPECT_EQ(reached.before.size(), 2u) << "the path and the end stood apart";
    EXPECT_EQ(reached.now.size(), 1u);
    // The other cable stays out of both sets.
    EXPECT_FALSE(reached.before.contains(before.regionOf(cabled->lpPath)));
    EXPECT_FALSE(reached.now.contains(now.regionOf(cabled->lpPath)));

    EXPECT_FALSE(plant_reachedRegions(before, now, {hdr(loose->lpPath), hdr(cu)}, &reached)) << "a host CU";
}

} // namespace

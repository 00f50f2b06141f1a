/*
 * Checks when path_isOnMarkedRoute counts a path as touched by the selection, for a chpid routed
 * through a director and for one with a partner. Each test marks one record at a time and asks
 * about the path of c, so a true answer can be traced to that record.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "di/cuint.h"
#include "graf/pathpaint.h"
#include "select_fixture.h"

namespace {

using kwbtest::SelectTest;

class MarkedRoute : public SelectTest {
protected:
    static void select(tagHEADER* record, bool on) { select_setMarks(record, SELMARK_SELECTED, on); }
};

TEST_F(MarkedRoute, AnySelectedObjectOnARouteOfTheCuLinksCounts)
{
    include(target);
    tagDIR* dir = director(1, {0x10, 0x20});
    visualise(dir, "BASE", 'A');
    tagHCHPID* c = chpid(3, 1);
    // The route enters the director at port 0x10 and leaves at 0x20, the same exit port that
    // attach is given.
    tagDIRPORT* entry = entryOf(c, dir, 0x10);
    tagDIRLINK* exit = linkToTarget(dir, 0x20);
    attach(c, cu, 0x20);
    tagCUINT* end = targetInt();
    const std::vector<std::pair<tagHEADER*, bool>> cases = {
        {h(entry), true},
        {h(dir), true},
        {h(exit), true},
        {h(end), true},
        {h(cuInt_getSegment(end)), true},
        {h(target), true},
        // Another controller is on no route of the path.
        {h(controller(subsystem(), 1)), false},
    };
    EXPECT_FALSE(path_isOnMarkedRoute(c->lpPath, nullptr)) << "nothing selected";
    for (const auto& [record, expected] : cases) {
        select(record, true);
        EXPECT_EQ(path_isOnMarkedRoute(c->lpPath, nullptr), expected) << "record type " << record->type;
        // A mark left set would make the last case, which expects false, come out true.
        select(record, false);
    }
}

TEST_F(MarkedRoute, APartneredChpidAsksOnlyItsPartnersSideAndBothChains)
{
    tagHCHPID* c = chpid(kwbtest::CHPID_CFS);
    tagHCHPID* partner = chpid(kwbtest::CHPID_CFR);
    // The test sets the link on c only, and asks only from c's side.
    c->lpHChpidCF = partner;
    tagCONTROLLER* link = linkage(c->lpPath, partner->lpPath);
    EXPECT_FALSE(path_isOnMarkedRoute(c->lpPath, nullptr));
    select(h(partner->lpPath), true);
    EXPECT_TRUE(path_isOnMarkedRoute(c->lpPath, nullptr)) << "the partner's path";
    select(h(partner->lpPath), false);
    select(h(link), true);
    EXPECT_FALSE(path_isOnMarkedRoute(c->lpPath, nullptr)) << "a linkage controller is no connector of a chain";
    select(h(link), false);
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    // Hung on the partner's path, not on c's, so a true answer must come through the partner.
    hang(partner->lpPath, patchport);
    select(h(patchport), true);
    EXPECT_TRUE(path_isOnMarkedRoute(c->lpPath, nullptr)) << "a connector on the partner's chain";
}

} // namespace

/*
 * Checks that diCTCsync_connectPointToPoint joins the paths of CHPID pairs whose control units
 * have the same serial and whose CUADDs fit the other side. Each test builds the CHPIDs and their
 * units, runs the sync over the whole model and asks the paths who their partner is. A table
 * covers the matching rules; the second test covers cabled paths and several candidates for one
 * serial.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "di/ctcsync.h"
#include "di/path.h"
#include "sctc_fixture.h"

namespace {

// Unlinked, unswitched CHPIDs whose CTC control units carry CU serials:
// the sync links the paths of the pairs that match.
class CtcSync : public kwbtest::SctcFixture {
protected:
    tagHCHPID* chpid(uint32_t number, uint32_t type, uint32_t mode = 1)
    {
        tagHCHPID* c = host.chpid(proc(), number, 0, type, mode);
        PhysModelTest::path(c);
        return c;
    }
    tagHCU* cu(tagHCHPID* on, const char* serial, uint32_t cuAddr)
    {
        tagHCU* u = host.cu(nextCu_++, "SCTC");
        std::strcpy(u->szCuSerial, serial);
        // The CUADD belongs to the link between control unit and processor in the CHPID's own CSS,
        // so it is set there and not on the unit.
        host.cuProc(u, on->lpChpidProc, on->ulCssId)->ulCuAddr = cuAddr;
        host.cuChpid(u, on);
        return u;
    }
    static bool linked(const tagHCHPID* a, const tagHCHPID* b) { return path_otherSCTCPath(a->lpPath) == b->lpPath; }

private:
    // Counts up with each unit, so no two units of a test share a number.
    uint32_t nextCu_ = 0x7000;
};

TEST_F(CtcSync, PairsWithOneSerialAndFittingCuAddsAreLinked)
{
    struct Case {
        const char* what;
        uint32_t modeH;
        const char* serialH;
        uint32_t cuAddrH; // on H, naming D's partitions
        const char* serialD;
        uint32_t cuAddrD; // on D, naming H's partitions
        bool linked;
    };
    const Case cases[] = {
        {"dedicated both ways, 255 each", 1, "S1", 255, "S1", 255, true},
        {"other serials", 1, "S1", 255, "S2", 255, false},
        {"an empty serial", 1, "", 255, "", 255, false},
        {"a partition number towards a dedicated CHPID", 1, "S1", 0, "S1", 255, false},
        {"shared H, dedicated D: D's CU names H's partition 2", 3, "S1", 255, "S1", 2, true},
        {"shared H, dedicated D: no partition 3 on H", 3, "S1", 255, "S1", 3, false},
        {"shared H, dedicated D: H's CU must say 255", 3, "S1", 1, "S1", 2, false},
    };
    uint32_t number = 0x20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagHCHPID* h = chpid(number, 4, c.modeH);
        tagHCHPID* d = chpid(number + 1, 3);
        // Pairs of earlier rows stay in the model, so each row takes two new numbers: 0x20 and
        // 0x21, then 0x22 and 0x23.
        number += 2;
        // A shared H gets partitions 1 and 2, so D's CUADD 2 finds one and 3 does not. The running
        // number keeps the names distinct: the fifth row uses 0x28 and 0x29 and names its first
        // partition LA42.
        if (c.modeH == 3) {
            host.chpidPart(h, host.part(proc(), ("LA" + std::to_string(number)).c_str(), 0, 1));
            host.chpidPart(h, host.part(proc(), ("LB" + std::to_string(number)).c_str(), 0, 2));
        }
        cu(h, c.serialH, c.cuAddrH);
        cu(d, c.serialD, c.cuAddrD);
        diCTCsync_connectPointToPoint();
        EXPECT_EQ(linked(h, d), c.linked);
    }
}

TEST_F(CtcSync, ACabledPathIsNeverLinkedAndEachChpidGetsOnePartner)
{
    auto [a, b] = linkedPair(0x10, 4, 3);
    tagHCHPID* h = chpid(0x30, 4);
    tagHCHPID* first = chpid(0x31, 3);
    tagHCHPID* second = chpid(0x32, 3);
    // All four units carry one serial, so the serial alone cannot explain the outcome: a is passed
    // over because its path is already joined, and second because h is taken.
    cu(a, "S9", 255);
    cu(h, "S9", 255);
    cu(first, "S9", 255);
    cu(second, "S9", 255);
    diCTCsync_connectPointToPoint();
    EXPECT_TRUE(linked(a, b)) << "the cabled pair stays as it was";
    EXPECT_TRUE(linked(h, first)) << "the first candidate in serial order wins";
    EXPECT_FALSE(linked(h, second));
    EXPECT_FALSE(linked(first, second));
}

} // namespace

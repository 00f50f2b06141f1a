/*
 * Checks how VOLSERs supplied by the host reach the physical devices in two steps: keys of the
 * devices whose VOLSER the user left alone are collected first, and the copy later looks each key
 * up again. Between the two steps the host's value may change or the device may vanish.
 */
#include "di/volsercopy.h"

#include <gtest/gtest.h>

#include <cstring>

#include "di/resync.h"
#include "hi/hifind.h"
#include "resync_fixture.h"
#include "support/imt_text.h"

namespace {

constexpr uint16_t kHostVolser = 0x1;

class VolserCopy : public kwbtest::ResyncTest {
protected:
    // A null physical VOLSER leaves the device unbound. Otherwise string binds it, and only then
    // may lpDevice be written.
    tagHDEV* device(uint32_t id, const char* hostVolser, uint16_t flags, const char* physical)
    {
        tagHDEV* d = host.dev(id);
        std::strcpy(d->szVOLSER, hostVolser);
        d->wHDevFlags = flags;
        if (physical != nullptr) {
            string({d});
            std::strcpy(d->lpDevice->szVOLSER, physical);
        }
        return d;
    }
};

// Only VOLSERs the host supplied and the user left as they were are listed;
// an unbound device counts as unchanged.
TEST_F(VolserCopy, TheListHoldsTheKeysOfUnchangedHostVolsers)
{
    tagHDEV* same = device(0x0A000000, "VOL001", kHostVolser, "VOL001");
    // USER02 differs from the host's VOL002, so it counts as the user's change; the next device
    // matches but lacks the host flag.
    device(0x0A010000, "VOL002", kHostVolser, "USER02");
    device(0x0A020000, "VOL003", 0, "VOL003");
    tagHDEV* unbound = device(0x0A030000, "VOL004", kHostVolser, nullptr);
    EXPECT_EQ(resync_collectVOLSERCopyKeys(), (std::vector<uint32_t>{same->ulDevId, unbound->ulDevId}));
}

TEST_F(VolserCopy, AHostVolserReachesThePhysicalDeviceUndoablyAndOneWithoutIsSkipped)
{
    tagHDEV* copied = device(0x0A000000, "OLD001", kHostVolser, "OLD001");
    tagHDEV* skipped = device(0x0A010000, "HOST02", 0, "KEEP02");
    const std::vector<uint32_t> keys{copied->ulDevId, skipped->ulDevId};
    std::strcpy(copied->szVOLSER, "NEW001");
    backedOut([&] {
        // The result is 2 although one VOLSER was copied: a skipped key counts as well.
        EXPECT_EQ(resync_copyLogicalVOLSERsToPhysical(keys), 2);
        EXPECT_STREQ(copied->lpDevice->szVOLSER, "NEW001");
        EXPECT_STREQ(skipped->lpDevice->szVOLSER, "KEEP02");
    });
    EXPECT_STREQ(copied->lpDevice->szVOLSER, "OLD001");
}

// The end of a refresh destroys the devices the host deleted: a key of one
// finds nothing, and the copy goes on with the others.
TEST_F(VolserCopy, ADeviceTheRefreshDestroyedIsSkippedWithATraceLine)
{
    tagHDEV* gone = device(0x0A000000, "VOL001", kHostVolser, "VOL001");
    tagHDEV* kept = device(0x0A010000, "VOL002", kHostVolser, "VOL002");
    // Keys are device numbers, not pointers, so they can outlive the device they name.
    const std::vector<uint32_t> keys = resync_collectVOLSERCopyKeys();
    ASSERT_EQ(keys.size(), 2u);
    markDeleted(gone);
    resync_processDeletions(nullptr);
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    ASSERT_EQ(hiHDev_find(0x0A000000), nullptr);
    std::strcpy(kept->szVOLSER, "NEW002");
    EXPECT_EQ(resync_copyLogicalVOLSERsToPhysical(keys), 2);
    EXPECT_STREQ(kept->lpDevice->szVOLSER, "NEW002");
    bool traced = false;
    for (const std::string& line : kwbtest::imtLines())
        traced = traced || line.find("device 0A000000 is gone, its VOLSER not copied") != std::string::npos;
    EXPECT_TRUE(traced);
}

} // namespace

// Devices with their attachments (a compressed group among them), the OS
// tree and a switch with its ports read from the HOM server stand-in
// in-process and loaded into host objects: the model then says what the
// store says.
#include <gtest/gtest.h>

#include "hi/lhcache.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "standin_fixture.h"
#include "support/devfamily_store.h"

namespace {

constexpr char DEV_UPKO[] = "USER1.UPKO02.WORK";

class DevHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(DEV_UPKO);
        kwbtest::devstore::seed(server().store(), DEV_UPKO);
        server().clearLog();
    }
    void TearDown() override
    {
        lh_termCaches();
        StandInTest::TearDown();
    }
};

TEST_F(DevHost, TheDeviceOSAndSwitchGetsBecomeTheModelTheStoreDescribes)
{
    kwbtest::devstore::readAll();
    kwbtest::devstore::expectModelEqualsStore(server().store(), DEV_UPKO);
    // The devices came as one get-all with attachments, in compressed groups.
    bool grouped = false;
    for (const HomLoggedRequest& r : server().requests()) {
        if (r.function != HRB_GET || r.object != HRB_DEV)
            continue;
        for (uint32_t q = 0; q < HRB_QUAL_ENTRIES; ++q)
            grouped = grouped || le_get32(r.hrb.data() + HRB_QUAL + q * HRB_ENTRY_SIZE + HRB_QUAL_CODE) == 114u;
    }
    EXPECT_TRUE(grouped);
}

} // namespace

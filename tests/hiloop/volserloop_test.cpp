// VOLSER reconciliation over loopback: the devices whose physical VOLSER
// differs from the stand-in UPKO's listed, a row that keeps the file's
// value sent to the host and committed, a row that keeps the host's copied
// into the physical device, and the list resolved.
#include "diloop_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/disclst.h"
#include "di/resync.h"
#include "di/volser.h"
#include "discrepancylist.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiuow.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/undo.h"
#include "support/host_model.h"
#include "support/scripted_user.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace volserloop {

class VOLSERReconciliationOverLoopback : public DiLoopback {
protected:
    void SetUp() override
    {
        DiLoopback::SetUp();
        lh_initCaches();
        UpkoBuilder(store(), UPKO).devices(0x0A00, 3);
        for (uint32_t k = 0; k < 3; ++k) {
            // The device number sits in the upper 16 bits: k = 1 gives 0x0A010000.
            tagHDEV* hdev = model.dev((0x0A00 + k) << 16);
            std::snprintf(hdev->szVOLSER, sizeof hdev->szVOLSER, "HOST%02X", k);
            resync_createStringForHDev(hdev);
            // Devices 0 and 1 get FILE00 and FILE01 against HOST00 and HOST01. Device 2 gets
            // HOST02 on both sides, so it must not appear in the list.
            std::snprintf(hdev->lpDevice->szVOLSER, sizeof hdev->lpDevice->szVOLSER, k == 2 ? "HOST%02X" : "FILE%02X",
                          k);
            devices.push_back(hdev);
        }
    }
    void TearDown() override
    {
        // The list goes before the update ends and the model is destroyed. It stays null when a
        // test stops before making it.
        if (list != nullptr)
            disclst_delete(list);
        // An answer scripted for a prompt that never came would still be pending and fails the
        // test.
        EXPECT_EQ(user.pending(), 0u);
        endUpdate();
        DiLoopback::TearDown();
    }
    void start() { startUpdate(""); }

    ScriptedUser user;
    HostModel model;
    std::vector<tagHDEV*> devices;
    DiscrepancyList* list = nullptr;
};

TEST_F(VOLSERReconciliationOverLoopback, TheFilesValueGoesToTheHostAndTheHostsIntoTheFile)
{
    start();
    list = diVOLSER_newReconciliationDiscLst();
    // Three devices give two rows, because the third has equal values.
    ASSERT_EQ(disclst_countObjects(list), 2);
    EXPECT_STREQ(disclst_getObjectText(list, 0), "0A00\t3390\t");
    // Column 0 accepts the file's value and column 1 the host's. The call takes a pointer to row
    // numbers and their count, here one row at a time.
    int32_t row = 0;
    disclst_setAcceptedColumn(list, &row, 1, 0);
    row = 1;
    disclst_setAcceptedColumn(list, &row, 1, 1);
    ASSERT_TRUE(disclst_resolveDiscrepancies(list, window)) << host().homLog();
    EXPECT_EQ(list->getResolvedCount(), 2u);
    EXPECT_EQ(requests(HRB_UPDATE, HRB_DEV), 1u) << "the file's value of the first row alone";
    // Row 1 took the host's value, so its physical device changes from FILE01 to HOST01. Row 0
    // keeps FILE00, and that value travels to the host instead.
    EXPECT_STREQ(devices[1]->lpDevice->szVOLSER, "HOST01");
    EXPECT_STREQ(devices[0]->lpDevice->szVOLSER, "FILE00");
    // The unit of work is ended first and committed next. The saved UPKO is looked at after both
    // and after the logoff.
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    EXPECT_TRUE(savedHolds("DVI ", "FILE00"));
    // FILE01 lost against the host's value, so it must not have been sent along with the first
    // row.
    EXPECT_FALSE(savedHolds("DVI ", "FILE01"));
}

} // namespace volserloop
} // namespace kwbtest

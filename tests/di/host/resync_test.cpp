#include "di/resync.h"

#include <gtest/gtest.h>

#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "objs/op.h"
#include "objs/status.h"
#include "phys_model.h"
#include "support/test_window.h"

namespace {

class ProcessDeletions : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
    }
    void TearDown() override
    {
        hiImpUpdate_drop();
        PhysModelTest::TearDown();
    }
    static void markDeleted(void* object)
    {
        tagHOBJ* hobj = HObj_check(object);
        hobj->wStatus |= HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK;
        GstaHiUpdates = sta_setAdd(GstaHiUpdates, hobj);
    }
};

// Only while the deleting status text is up does an emptied numbered path
// go with its last CHPID; every object is acknowledged either way, so that
// the clean-up can destroy it.
TEST_F(ProcessDeletions, ANumberedPathGoesWithItsLastChpidOnlyUnderAWindow)
{
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "silent");
        tagHPROC* proc = host.proc(withWindow ? "PW" : "PS");
        machine(MACHINE_STYLE_CORVELL, {proc});
        tagHCHPID* chpid = host.chpid(proc, 0x20, 0);
        tagPATH* numbered = path(chpid);
        tagHDEV* device = host.dev(0x0A000000);
        tagHOS* hos = string({device});
        const int32_t paths = op_countObjs(TYPE_PATH);
        const int32_t devices = op_countObjs(TYPE_DEVICE);
        markDeleted(device);
        markDeleted(chpid);
        const HWND window = withWindow ? kwbtest::makeTestWindow("Owner") : nullptr;
        EXPECT_EQ(resync_processDeletions(window), 0);
        EXPECT_EQ(msgstack_top(), nullptr) << "the status text is down again";
        EXPECT_EQ(chpid->lpPath, nullptr);
        EXPECT_EQ(device->lpDevice, nullptr);
        EXPECT_EQ(op_countObjs(TYPE_DEVICE), devices - 1);
        EXPECT_EQ(op_countObjs(TYPE_PATH), withWindow ? paths - 1 : paths);
        if (!withWindow) {
            EXPECT_EQ(numbered->lNumber, 0x20);
        }
        EXPECT_EQ(chpid->wStatus & HOBJS_DELETE_PENDING_DI_ACK, 0);
        EXPECT_EQ(hos->hdr.type, TYPE_HOS) << "a plain string stays for its user";
        ASSERT_EQ(hiImpUpdate_cleanup(), 0);
        EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
        if (window != nullptr)
            DestroyWindow(window);
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    }
}

} // namespace

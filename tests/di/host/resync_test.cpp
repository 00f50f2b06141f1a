/*
 * Builds small host models, marks objects in them as deleted and checks what
 * resync_processDeletions does with them. One test compares a silent call with a call under a
 * window; the other reads the call log to pin the order of the passes. Both set up the physical
 * side first, because a deletion also has to undo the links between host objects and their
 * physical counterparts.
 */
#include "di/resync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objs/calllog.h"
#include "objs/op.h"
#include "objs/status.h"
#include "plat/wm.h"
#include "resync_fixture.h"
#include "support/test_window.h"

namespace {

class ProcessDeletions : public kwbtest::ResyncTest {};

// Only while the deleting status text is up does an emptied numbered path
// go with its last CHPID; every object is acknowledged either way, so that
// the clean-up can destroy it.
TEST_F(ProcessDeletions, ANumberedPathGoesWithItsLastChpidOnlyUnderAWindow)
{
    // The silent round's processor is not marked as deleted, so the second round needs a processor
    // of another name.
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "silent");
        tagHPROC* proc = host.proc(withWindow ? "PW" : "PS");
        machine(MACHINE_STYLE_CORVELL, {proc});
        tagHCHPID* chpid = host.chpid(proc, 0x20, 0);
        tagPATH* numbered = path(chpid);
        tagHDEV* device = host.dev(0x0A000000);
        tagHOS* hos = string({device});
        // Counted before the call and compared by difference, because the numbered path that the
        // silent round keeps may still be in the model when the second round counts.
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
        // A cleared bit is the acknowledgement. The clean-up two steps further down relies on it,
        // and after that no CHPID record may be left.
        EXPECT_EQ(chpid->wStatus & HOBJS_DELETE_PENDING_DI_ACK, 0);
        EXPECT_EQ(hos->hdr.type, TYPE_HOS) << "a plain string stays for its user";
        ASSERT_EQ(hiImpUpdate_cleanup(), 0);
        EXPECT_EQ(op_countObjs(TYPE_HCHPID), 0);
        if (window != nullptr)
            DestroyWindow(window);
        // Starts an empty update array, so that nothing marked in this round carries over into the
        // next.
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    }
}

// Devices before their units, then the reachability cache, ports before
// switches, CHPIDs before partitions, channel subsystems and processors;
// the links and OS objects last. Each pass walks the set in record order.
TEST_F(ProcessDeletions, ThePassesRunInTheirOrderWhateverOrderTheObjectsWereMarkedIn)
{
    tagHPROC* proc = host.proc("P1");
    machine(MACHINE_STYLE_CORVELL, {proc});
    tagHCHPID* chpid = host.chpid(proc, 0x20, 0);
    path(chpid);
    tagHPART* part = host.part(proc, "LP1", 0, 1);
    tagHCS* hcs = host.cs(proc, 0);
    tagHCU* cu = host.cu(0x100);
    tagCONTROLLER* c = controller(subsystem());
    HCu_joinToSegment(cu, segment(c, 0));
    tagHCUCHPID* link = host.cuChpid(cu, chpid);
    tagHDEV* device = host.dev(0x0A000000);
    string({device});
    tagDIR* dir = director(1, {0x10});
    tagHPORT* port = socketOf(dir, 0x10)->lpHPort;
    tagHOPSYS* opsys = host.opsys("OS1");
    // Marked nearly backwards: the OS object comes first and the device last, while the log must
    // begin with the device. Passes that followed the marking order would fail the comparison.
    for (void* object :
         std::initializer_list<void*>{opsys, proc, link, hcs, part, chpid, dir->lpHSwitch, port, cu, device})
        markDeleted(object);
    const HWND window = kwbtest::makeTestWindow("Owner");
    // Cleared only after the model is built, so that the log holds nothing but the lines of the
    // deletion run.
    calllog_clear();
    const HCURSOR cursor = GetCursor();
    EXPECT_EQ(resync_processDeletions(window), 0);
    EXPECT_EQ(GetCursor(), cursor) << "the wait cursor is gone again";
    // The figure after each type is the number of objects its pass handled, here one of each. The
    // cache line has no figure, and its place between units and ports is part of what is checked.
    EXPECT_EQ(calllog_entries(), (std::vector<std::string>{
                                     "resync_processDeletions: TYPE_HDEV 1",
                                     "resync_processDeletions: TYPE_HCU 1",
                                     "resync_processDeletions: dir_clearPortPortCache",
                                     "resync_processDeletions: TYPE_HPORT 1",
                                     "resync_processDeletions: TYPE_HSWITCH 1",
                                     "resync_processDeletions: TYPE_HCHPID 1",
                                     "resync_processDeletions: TYPE_HPART 1",
                                     "resync_processDeletions: TYPE_HCS 1",
                                     "resync_processDeletions: TYPE_HPROC 1",
                                     "resync_processDeletions: TYPE_HCUCHPID 1",
                                     "resync_processDeletions: TYPE_HOPSYS 1",
                                 }));
    EXPECT_EQ(op_countObjs(TYPE_DIR), 0) << "the switch took its director";
    EXPECT_EQ(proc->lpView, nullptr);
    EXPECT_EQ(msgstack_top(), nullptr);
    DestroyWindow(window);
}

} // namespace

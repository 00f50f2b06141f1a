// Host devices changed as groups and created in ranges for a string: one
// request per group, nothing for one unchanged device, the host's implied
// additions taken into the list; discovered devices the host sent badly.
#include "di/hdevupdate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "di/join2.h"
#include "di/newdel.h"
#include "di/resync.h"
#include "di/stringtp.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/rhhrb.h"
#include "hi/rhresult.h"
#include "hi/sta.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "sent_updates.h"

namespace {

// Runs group updates and string creation against a small model of host devices and a scripted
// host. SetUp gives two neighbouring devices the same description, collects them and only then
// fills the host from the model, so both sides start equal. The tests call the device interface
// and judge it by the requests caught in sent, the errors shown and the state of the update list.
// Where the host is to imply changes, the test sets up that list and the host state by hand before
// the call, because the scripted answer carries only a return code.
class DeviceGroups : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override
    {
        SentUpdatesTest::SetUp();
        // The device number sits in the upper half of the id: 0x0100 becomes 0x01000000, and the
        // two ids are those of consecutive numbers.
        for (uint32_t n : {0x0100u, 0x0101u}) {
            tagHDEV* dev = model.dev(n << 16);
            lstrcpy(dev->szLocation, "Same");
            devices = ocl_add(devices, reinterpret_cast<intptr_t>(dev));
        }
        // The host is filled after the descriptions are set. Filled earlier, its records would
        // lack "Same" and the unchanged device would count as changed.
        model.fillHost(host);
    }
    void TearDown() override
    {
        ocl_del(devices);
        SentUpdatesTest::TearDown();
    }
    OCL devices = ocl_new(2);
};

TEST_F(DeviceGroups, OneUnchangedDeviceSendsNothingTwoDevicesOneRequest)
{
    OCL one = ocl_add(ocl_new(1), ocl_at(devices, 0));
    // The null values stand for fields left alone, and "Same" is what the host already has. The
    // result is 1, success, although no request goes out.
    EXPECT_EQ(HDev_updateGroup(one, "Same", nullptr, nullptr, nullptr, nullptr, nullptr, mainWindow()), 1);
    EXPECT_EQ(updates(), 0);
    ocl_del(one);
}

TEST_F(DeviceGroups, TwoDevicesAreOneRangedRequestEvenWithEveryValueEqual)
{
    for (int32_t i = 0; i < ocl_size(devices); ++i)
        resync_createStringForHDev(reinterpret_cast<tagHDEV*>(ocl_at(devices, i)));
    EXPECT_EQ(HDev_updateGroup(devices, "Same", nullptr, "3", nullptr, nullptr, nullptr, mainWindow()), 1);
    EXPECT_EQ(updates(), 1);
    ASSERT_EQ(sent.size(), 1u);
    // The two consecutive numbers travel as a start and a length: first id 0x01000000, range 2.
    EXPECT_EQ(sent[0].range, 2u);
    const LHDVI& dvi = sent[0].as<LHDVI>();
    EXPECT_EQ(static_cast<uint32_t>(dvi.ulDevId), 0x0100u << 16) << "the group is found by its first device";
    EXPECT_STREQ(dvi.szDescription, "Same");
    EXPECT_STREQ(dvi.szDevModel, "3");
    EXPECT_STREQ(dvi.szDevUnit, "") << "a null value is not sent";
}

TEST_F(DeviceGroups, ARefusedGroupIsShownOnceAndBacksOutToTheModelBefore)
{
    // The refusal is queued before the call and applies to the request it sends. Its low half,
    // 0x000C, is not zero, which is what makes the code a failure.
    refuseNext(static_cast<int32_t>(0x8000000Cu));
    backedOut([&] {
        EXPECT_EQ(HDev_updateGroup(devices, "Other", nullptr, nullptr, nullptr, nullptr, nullptr, mainWindow()), 0);
    });
    expectShownOnce(static_cast<int32_t>(0x8000000Cu), mainWindow());
}

// The host made the range's devices by implication only: they come into the
// created list sorted, their additions acknowledged and the change closed.
TEST_F(DeviceGroups, APopulatedStringTakesTheHostsImpliedDevicesSorted)
{
    tagSTRINGTYPE* type = stringtp_createDefault();
    tagHOS* hos = hos_saveNew(type);
    unit_addToHos(hos, "U");
    std::vector<tagHDEV*> made;
    // The update list must stand before hos_populate runs: the scripted call returns a code and
    // adds no objects itself.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    hi_setHostState(HISTATE_IMPLIED);
    // The numbers go in as 0x0302, 0x0300, 0x0301, so an ascending result shows that the call
    // sorts and does not just copy the list's order.
    for (uint32_t n : {0x0302u, 0x0300u, 0x0301u}) {
        tagHDEV* dev = model.dev(n << 16);
        dev->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
        GstaHiUpdates = sta_add(GstaHiUpdates, dev);
        made.push_back(dev);
    }
    host.script("hiUpdate", 1, static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    OCL created = ocl_new(4);
    ASSERT_TRUE(hos_populate(hos, 0x0300, 3, "3390", "9", "New", "SER", "N", &created, mainWindow()));
    ASSERT_EQ(ocl_size(created), 3);
    for (int32_t i = 0; i < 3; ++i) {
        const auto* dev = reinterpret_cast<const tagHDEV*>(ocl_at(created, i));
        // Position decides the expected id: i = 0 gives 0x03000000, i = 2 gives 0x03020000.
        EXPECT_EQ(dev->ulDevId, (0x0300u + static_cast<uint32_t>(i)) << 16);
        EXPECT_EQ(dev->wStatus & HOBJS_ADD_PENDING_DI_ACK, 0) << i;
        EXPECT_NE(dev->lpDevice, nullptr) << "given to the string";
    }
    EXPECT_EQ(GstaHiUpdates, nullptr) << "the change closed";
    ocl_del(created);
}

// The host's implied change may also delete, and may add what is no
// device: the deletions are processed before the clean-up, which would
// refuse them unacknowledged; another kind added is the host's bad data,
// shown once, with the change dropped for the backout.
TEST_F(DeviceGroups, APopulatedStringsImpliedDeletionsAreProcessedAndOtherAdditionsRefused)
{
    tagSTRINGTYPE* type = stringtp_createDefault();
    for (bool otherKind : {false, true}) {
        SCOPED_TRACE(otherKind ? "a CHPID added" : "a device deleted");
        // Both rounds use device 0 as the one deleted, and the first round sees it destroyed. The
        // second can only start over because the change is backed out in between.
        backedOut([&] {
            tagHOS* hos = hos_saveNew(type);
            unit_addToHos(hos, "U");
            tagHDEV* gone = reinterpret_cast<tagHDEV*>(ocl_at(devices, 0));
            // The device gets a string first, so that a null lpDevice after the call shows that
            // the deletion was processed.
            resync_createStringForHDev(gone);
            tagHDEV* made = model.dev(0x0300u << 16);
            GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
            hi_setHostState(HISTATE_IMPLIED);
            hiImpUpd_markForImpliedDelete(gone);
            std::vector<tagHOBJ*> added{reinterpret_cast<tagHOBJ*>(made)};
            if (otherKind)
                added.push_back(reinterpret_cast<tagHOBJ*>(model.chpid(model.proc("P9"), 0x40, 0)));
            for (tagHOBJ* object : added) {
                object->wStatus |= HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK;
                GstaHiUpdates = sta_add(GstaHiUpdates, object);
            }
            // The script names the call by its ordinal. The second round goes on with the same
            // host, so the next call is counted on from those already made; a fixed 1 would name
            // one that is past.
            host.script("hiUpdate", host.calls("hiUpdate") + 1, static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
            if (otherKind)
                user.answerBox(IDOK);
            OCL created = ocl_new(4);
            EXPECT_EQ(hos_populate(hos, 0x0300, 1, "3390", "9", "New", "SER", "N", &created, mainWindow()), !otherKind);
            // This holds in both rounds: the deletion is processed even when the other kind of
            // addition makes the call fail.
            EXPECT_EQ(gone->lpDevice, nullptr) << "the deletion processed";
            EXPECT_EQ(GstaHiUpdates, nullptr);
            EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
            if (otherKind) {
                expectShownOnce(RH_RC_BAD_HOST_DATA, mainWindow());
                EXPECT_EQ(ocl_size(created), 0) << "nothing taken";
            } else {
                EXPECT_EQ(gone->hdr.type, TYPE_FREE) << "the clean-up destroys what the host deleted";
                ASSERT_EQ(ocl_size(created), 1);
                EXPECT_NE(made->lpDevice, nullptr) << "given to the string";
            }
            ocl_del(created);
        });
    }
}

// A discovery area whose only record reaches beyond its data: the host's
// bad data, shown with no owner.
TEST_F(DeviceGroups, DiscoveredDevicesTheHostSentBadlyAreShownWithoutAnOwner)
{
    std::vector<uint8_t> record(64, 0);
    std::memcpy(record.data(), "HSI ", 4);
    // The record is 64 bytes long but claims 65, the smallest overrun there can be. The data size
    // in the header below stays at the true 64, so the record's own length is the only
    // contradiction.
    le_put32(record.data() + HOMREC_LENGTH, 65);
    auto* area = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + static_cast<uint32_t>(record.size())));
    rhInitHRB(area + IOBUF_HRB_OFFSET, HRB_QUERY, HRB_PROC);
    le_put32(area + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(record.size()));
    std::memcpy(area + IOBUF_RECORDS_OFFSET, record.data(), record.size());
    // The setter takes the address of the pointer, so area has to stay in scope until the update
    // has run. The test frees the memory itself at the end.
    rhNubo_SetHOMArea(&area);
    user.answerBox(IDOK);
    EXPECT_EQ(HDev_Nubo_update(), RH_RC_BAD_HOST_DATA);
    expectShownOnce(RH_RC_BAD_HOST_DATA, nullptr);
    op_freeMem(area);
}

} // namespace

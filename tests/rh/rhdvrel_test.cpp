// The device relations and attachments over the HOM server stand-in: what
// the control-unit, esoteric and partition requests send for lists of
// devices, and how the attachment range is read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "standin_host.h"
#include "support/assert_hook.h"

// Named, so that its helpers stay apart from those of the other files of
// the unity batch.
namespace dvreltest {
namespace {

// The cast is unchecked: T has to be the structure that belongs to the type code, or the fields
// written later land in the wrong places.
template <typename T> T* hostObject(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

// An object collection list of these objects.
template <typename T> OCL listOf(const std::vector<T*>& objects)
{
    // ocl_add hands back the list to go on with, so its result has to replace the old handle on
    // each round.
    OCL list = ocl_new(static_cast<int32_t>(objects.size()));
    for (T* o : objects)
        list = ocl_add(list, reinterpret_cast<intptr_t>(o));
    return list;
}

HomRecord attachment(uint32_t key)
{
    HomRecord r(RH_DAI_SIZE, 0);
    std::memcpy(r.data(), "DAI ", 4);
    le_put32(r.data() + 4, RH_DAI_SIZE);
    le_put32(r.data() + 8, key);
    return r;
}

uint32_t field(const std::vector<uint8_t>& bytes, uint32_t offset)
{
    return le_get32(bytes.data() + offset);
}

// Takes the full width of a fixed field, padding included, so an expected name has to be written
// with its blanks, as in "TAPES   ".
std::string text(const std::vector<uint8_t>& bytes, uint32_t offset, uint32_t width)
{
    return std::string(bytes.begin() + offset, bytes.begin() + offset + width);
}

class DeviceRelations : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_.openForUpdate("USER1.UPKO01.WORK");
        // The host objects are made inside a null unit of work, as the
        // program makes them.
        op_allocPools();
        // The pools come first, then the undo chains, then the unit of work; only after that can
        // hostObject make anything. TearDown takes them down in the opposite direction.
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        for (uint32_t n = 0; n < 10; ++n) {
            auto* hdev = hostObject<tagHDEV>(TYPE_HDEV);
            hdev->ulDevId = (0x0200 + n) << 16;
            devices_.push_back(hdev);
        }
        opsys_ = hostObject<tagHOPSYS>(TYPE_HOPSYS);
        std::strcpy(opsys_->szId, "OS1");
        edt_ = hostObject<tagHEDT>(TYPE_HEDT);
        std::strcpy(edt_->szId, "E1");
        // The links upwards matter: a request is given just the esoteric, and the names E1 and OS1
        // in its path come from following esoteric to EDT to operating system.
        edt_->lpHOpsys = opsys_;
        for (const char* name : {"TAPES", "DISKS"}) {
            auto* eso = hostObject<tagHESOTERIC>(TYPE_HESOTERIC);
            std::strcpy(eso->szName, name);
            eso->lpHEDT = edt_;
            esoterics_.push_back(eso);
        }
    }
    void TearDown() override
    {
        rhDAI_release();
        // The lists go before the pools are freed. Objects still in the unit in progress are moved
        // to the menu chain first, because that is the chain undo_freeMenu empties.
        for (OCL list : lists_)
            ocl_del(list);
        undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        undo_chainSearchClear();
        op_freePools();
    }
    // The first n devices as a list.
    OCL devices(size_t n)
    {
        // The fixture keeps each list and deletes it in TearDown, so a test must not delete one
        // itself. At most 10 devices can be asked for.
        lists_.push_back(listOf(std::vector<tagHDEV*>(devices_.begin(), devices_.begin() + n)));
        return lists_.back();
    }
    template <typename T> OCL list(const std::vector<T*>& objects)
    {
        lists_.push_back(listOf(objects));
        return lists_.back();
    }
    void can(uint32_t function, std::vector<HomRecord> records = {})
    {
        HomCanned canned;
        canned.match.function = function;
        canned.records = std::move(records);
        // The answer serves a single request, so a test that sends several has to can one for
        // each.
        canned.uses = 1;
        host_.server().can(std::move(canned));
    }
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    // The keys of a sent CII record's entries, after its count.
    static std::vector<uint32_t> listed(const HomRecord& cii)
    {
        // The count is at offset 12 and the entries follow from offset 16, 12 bytes each with the
        // key at offset 8: the second key is at 16 + 12 + 8 = 36.
        std::vector<uint32_t> keys;
        for (uint32_t i = 0; i < field(cii, 12); ++i)
            keys.push_back(field(cii, 16 + 12 * i + 8));
        return keys;
    }
    uint32_t key(size_t i) const { return devices_[i]->ulDevId; }

    kwbtest::StandInHost host_;
    std::vector<tagHDEV*> devices_;
    std::vector<tagHESOTERIC*> esoterics_;
    tagHOPSYS* opsys_ = nullptr;
    tagHEDT* edt_ = nullptr;
    std::vector<OCL> lists_;
};

TEST_F(DeviceRelations, EsotericRangesNameTheFirstDeviceAndListTheOthers)
{
    struct Case {
        bool connect;
        size_t devices;
        bool cii;
        const char* text;
    };
    // The two directions differ for a single device: a connect sends no list at all, a disconnect
    // sends one with no entries. With three devices the first is named in the header and the list
    // holds the other two.
    const Case cases[] = {
        {true, 1, false, "HRB_CONNECT(DEV-ESO) RANGE"},
        {false, 1, true, "HRB_DISCONNECT(DEV-ESO) RANGE"},
        {true, 3, true, "HRB_CONNECT(DEV-ESO) RANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.devices));
        can(c.connect ? HRB_CONNECT : HRB_DISCONNECT);
        OCL hdevs = devices(c.devices);
        ASSERT_EQ(c.connect ? rhDVI_connectESORange(esoterics_[0], hdevs) : rhDVI_disconESORange(esoterics_[0], hdevs),
                  0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, c.text);
        EXPECT_EQ(field(r.hrb, HRB_OBJ_NR), key(0));
        EXPECT_EQ(field(r.hrb, HRB_SOBJ_CODE), static_cast<uint32_t>(HRB_ESOTERIC));
        EXPECT_EQ(text(r.hrb, HRB_SOBJ_NAME, 8), "TAPES   ");
        // The path runs from the inside out: the EDT is the first entry and the operating system
        // the next, one HRB_ENTRY_SIZE further on.
        EXPECT_EQ(field(r.hrb, HRB_SOBJ_PATH), static_cast<uint32_t>(HRB_EDT));
        EXPECT_EQ(text(r.hrb, HRB_SOBJ_PATH + HRB_PATH_NAME, 8), "E1      ");
        EXPECT_EQ(text(r.hrb, HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NAME, 8), "OS1     ");
        ASSERT_EQ(r.records.size(), c.cii ? 1u : 0u);
        if (c.cii) {
            EXPECT_EQ(field(r.records[0], 8), static_cast<uint32_t>(HRB_DEV));
            std::vector<uint32_t> others;
            for (size_t i = 1; i < c.devices; ++i)
                others.push_back(key(i));
            EXPECT_EQ(listed(r.records[0]), others);
        }
    }
}

TEST_F(DeviceRelations, SettingEsotericConnectionsSendsOneGroupRecordPerEsotericAndTheOtherDevices)
{
    can(HRB_SET);
    ASSERT_EQ(rhDVI_setESOConnections(opsys_, list(esoterics_), devices(3)), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.function, static_cast<uint32_t>(HRB_SET));
    EXPECT_EQ(text(r.hrb, HRB_OBJ_PATH + HRB_PATH_NAME, 8), "OS1     ");
    // Two esoterics give two group records, followed by one device list. The first device is
    // absent from that list, as in the range requests.
    ASSERT_EQ(r.records.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        const HomRecord& egi = r.records[i];
        EXPECT_EQ(egi.size(), RH_EGI_SIZE);
        EXPECT_EQ(text(egi, 8, 8),
                  std::string(esoterics_[i]->szName) + std::string(8 - std::strlen(esoterics_[i]->szName), ' '));
        EXPECT_EQ(text(egi, 16, 8), "OS1     ");
        EXPECT_EQ(text(egi, 24, 2), "E1");
    }
    EXPECT_EQ(listed(r.records[2]), (std::vector<uint32_t>{key(1), key(2)}));

    kwbtest::ThrowingFatalEnd fatal;
    // These are errors of the calling program and not of the host, so they end as internal
    // failures and not as return codes: an EDT passed where an operating system is expected, and a
    // range without a first device.
    EXPECT_INTERNAL_FAILURE(rhDVI_setESOConnections(reinterpret_cast<tagHOPSYS*>(edt_), list(esoterics_), devices(1)));
    EXPECT_INTERNAL_FAILURE(rhDVI_connectESORange(esoterics_[0], devices(0)));
}

TEST_F(DeviceRelations, PartitionAccessSendsAPartitionListPerChannelSubsystem)
{
    auto* proc = hostObject<tagHPROC>(TYPE_HPROC);
    std::strcpy(proc->szProcId, "PROC1");
    proc->eMultiCSS = 'Y';
    std::vector<tagHCS*> css;
    for (uint32_t id : {0u, 1u}) {
        css.push_back(hostObject<tagHCS>(TYPE_HCS));
        css.back()->ulCssId = id;
        css.back()->lpHProc = proc;
    }
    std::vector<tagHPART*> partitions;
    for (const char* name : {"LPA", "LPB", "LPC"}) {
        partitions.push_back(hostObject<tagHPART>(TYPE_HPART));
        std::strcpy(partitions.back()->szName, name);
        partitions.back()->lpHProc = proc;
    }
    can(HRB_SET);
    // Two subsystems give two partition records, and the device list comes last as the third.
    ASSERT_EQ(rhDVI_connectPartRange(devices(4), list(css), list(partitions), 1), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_SETCONNECT(DEV-PART)");
    EXPECT_EQ(field(r.hrb, HRB_OBJ_NR), key(0));
    EXPECT_EQ(text(r.hrb, HRB_OBJ_PATH + HRB_PATH_NAME, 8), "PROC1   ");
    EXPECT_EQ(field(r.hrb, HRB_OBJ_PATH + HRB_ENTRY_SIZE), static_cast<uint32_t>(HRB_CSS));
    EXPECT_EQ(field(r.hrb, HRB_QUAL), 88u);
    ASSERT_EQ(r.records.size(), 3u);
    const HomRecord& first = r.records[0];
    const HomRecord& second = r.records[1];
    // The fixed part is 124 bytes and each partition name adds 8: 124 + 3 * 8 = 148. Subsystem 1
    // has no partition but still gets its record, 124 bytes long with a count of 0.
    EXPECT_EQ(first.size(), 148u);
    EXPECT_EQ(field(first, 16), 3u);
    EXPECT_EQ(text(first, 124, 24), "LPA     LPB     LPC     ");
    EXPECT_EQ(text(first, 8, 8), "PROC1   ");
    EXPECT_EQ(field(first, 20), static_cast<uint32_t>(HRB_CSS));
    EXPECT_EQ(second.size(), 124u);
    EXPECT_EQ(field(second, 16), 0u);
    EXPECT_EQ(field(second, 32), 1u);
    EXPECT_EQ(listed(r.records[2]), (std::vector<uint32_t>{key(1), key(2), key(3)}));
}

TEST_F(DeviceRelations, AControlUnitRangeDisconnectSendsTheUnitAndTheListAlsoWhenEmpty)
{
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(4)));
    list->lObjCode = HRB_DEV;
    for (uint32_t entries : {2u, 0u}) {
        SCOPED_TRACE(entries);
        list->ulCount = entries;
        // Entries start with the second device because the first is passed on its own and goes
        // into the header.
        for (uint32_t i = 0; i < entries; ++i)
            set_LHCII_OBJ_NR(list, i, key(i + 1));
        can(HRB_DISCONNECT);
        ASSERT_EQ(rhDVI_disconCURange(0x1200, key(0), list), 0u);
        const HomLoggedRequest& r = last();
        EXPECT_EQ(r.application, "HRB_DISCONNECT(DEV-PCU) RANGE");
        EXPECT_EQ(field(r.hrb, HRB_OBJ_NR), key(0));
        EXPECT_EQ(field(r.hrb, HRB_SOBJ_CODE), static_cast<uint32_t>(HRB_PCU));
        EXPECT_EQ(field(r.hrb, HRB_SOBJ_NR), 0x1200u);
        ASSERT_EQ(r.records.size(), 1u);
        // Two entries make 16 + 24 = 40 bytes. With none, the bare 16-byte header is still sent,
        // so the request has one record in either case.
        EXPECT_EQ(r.records[0].size(), 16u + 12 * entries);
        EXPECT_EQ(field(r.records[0], 12), entries);
    }
    op_freeMem(list);
}

TEST_F(DeviceRelations, AnAttachmentRangeHoldsOneAttachmentPerDevice)
{
    std::vector<HomRecord> answer;
    for (size_t i = 0; i < 10; ++i)
        answer.push_back(attachment(key(i)));
    can(HRB_GETLINK, answer);
    ASSERT_EQ(rhDAI_getlinkRange("PROC1", 1, devices(10)), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_GETLINKRANGE(DAI)");
    // The text is 21 characters long, so the byte at 21 is the first one behind it.
    EXPECT_EQ(r.hrb[HRB_APPLICATION + 21], 0) << "the text goes terminated";
    EXPECT_EQ(field(r.hrb, HRB_SOBJ_PATH + HRB_PATH_NR), 1u);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(listed(r.records[0]).size(), 9u);
    for (size_t i = 0; i < 10; ++i) {
        LHDAI out{};
        rhDAI_next(&out);
        EXPECT_EQ(static_cast<uint32_t>(out.ulDevId), key(i));
    }
    kwbtest::ThrowingFatalEnd fatal;
    LHDAI out{};
    // Ten attachments have been read, so an eleventh step is a mistake of the caller and ends as
    // an internal failure.
    EXPECT_INTERNAL_FAILURE(rhDAI_next(&out));
    rhDAI_release();

    // The host's data, not ours: one short is refused with nothing held,
    // a record of another type fails its step and the reply waits for the
    // release.
    answer.pop_back();
    can(HRB_GETLINK, answer);
    EXPECT_EQ(rhDAI_getlinkRange("PROC1", 1, devices(10)), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    HomRecord stray(RH_DVI_SIZE, 0);
    std::memcpy(stray.data(), "DVI ", 4);
    le_put32(stray.data() + 4, RH_DVI_SIZE);
    // The stray record brings the reply back to ten, so the count check at the request passes and
    // the wrong type is found only when the tenth step reaches it.
    answer.push_back(stray);
    can(HRB_GETLINK, answer);
    ASSERT_EQ(rhDAI_getlinkRange("PROC1", 1, devices(10)), 0u) << "nothing was held";
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(rhDAI_next(&out), 0);
    EXPECT_EQ(rhDAI_next(&out), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(rhDAI_release(), 0);
}

TEST_F(DeviceRelations, AnAttachmentMadeIsReadBackAndQueuedInAnOpenGroup)
{
    LHDAI made{};
    made.ulDevId = static_cast<int32_t>(key(0));
    std::strcpy(made.szProcId, "PROC1");
    made.ulCssId = 2;
    made.alField16[0] = 0x42;
    ASSERT_EQ(rhDAI_connect(&made), 0u);
    EXPECT_EQ(last().application, "HRB_CONNECT(DEV-PROC)");
    EXPECT_EQ(last().hrb[HRB_APPLICATION + std::strlen("HRB_CONNECT(DEV-PROC)")], 0);
    LHDAI read{};
    ASSERT_EQ(rhDAI_getlinkFromHost("PROC1", 2, key(0), 0, &read), 0u);
    EXPECT_EQ(read.alField16[0], 0x42);

    kwbtest::ThrowingFatalEnd fatal;
    ASSERT_EQ(rhGroupActionStart(1), 0);
    // In an open group a change is queued and reports so at once. A range read needs its answer
    // immediately, which a queue cannot give, so it ends as an internal failure.
    EXPECT_EQ(rhDAI_putlink(&made), RH_STATUS_QUEUED);
    EXPECT_INTERNAL_FAILURE(rhDAI_getlinkRange("PROC1", 2, devices(2)));
    uint32_t queued = 0;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&queued));
}

} // namespace
} // namespace dvreltest

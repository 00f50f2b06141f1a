// Device attachments to processors on the host, against the HOM server
// stand-in in-process: one ranged putlink per attribute entry with the
// record bytes the host receives, the read-back of serial CTC devices, and
// ghost attachments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/upko_builder.h"

// Named inside: the test files are compiled together.
namespace {
namespace devproc {

using kwbtest::UpkoBuilder;

constexpr char UPKO[] = "USER1.UPKO01.WORK";
constexpr uint32_t kCu = 0x100;
// A ranged request sends the first id in its attachment record and the other two in the list
// record behind it.
const uint32_t kDevices[] = {0x0A010000, 0x0A020000, 0x0A030000};
const char* const kProcs[] = {"P1", "P2", "P3", "P4"};

// Host layout of "DAI " (local form).
constexpr uint32_t DAI_DEVICE = 8;
constexpr uint32_t DAI_UNIT_ADDR = 20;
constexpr uint32_t DAI_STATUS = 25;
constexpr uint32_t DAI_TIMEOUT = 26;
constexpr uint32_t DAI_FLAG = 28;
constexpr uint32_t DAI_MODE = 36;
constexpr uint32_t DAI_SCHS = 44;

// Builds an attachment record as the host stores it, with the processor id in the 8 bytes from
// offset 12. The CSS id is not set here; the tests look these attachments up under CSS 0.
HomRecord dai(uint32_t device, const char* proc, uint32_t unitAddr)
{
    HomRecord r = UpkoBuilder::record("DAI ", 72);
    UpkoBuilder::number(r, DAI_DEVICE, device);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, DAI_UNIT_ADDR, unitAddr);
    return r;
}

// Sets up the same four processors, one control unit and three devices twice: in the server's
// store and as model objects. Neither side has an attachment at first, so each test decides which
// ones the host knows and can tell what an update or a read added.
class DevProcHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        UpkoBuilder build(server().store(), UPKO);
        for (const char* proc : kProcs)
            build.processor(proc);
        build.controlUnit(kCu).devices(0x0A01, 3);
        // Loading a processor record creates the model object that hiHProc_find returns later in
        // on() and in the tests.
        for (const char* proc : kProcs) {
            LHPRI pri{};
            std::strcpy(pri.szProcId, proc);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        cu_ = HCu_saveNew(kCu);
        devices_ = ocl_new(3);
        for (uint32_t id : kDevices) {
            tagHDEV* device = HDev_saveNew(id);
            // The ghost search and the semilite reads reach the devices through this link to the
            // control unit.
            ASSERT_EQ(HObjs_link(device, cu_), 0);
            devices_ = ocl_add(devices_, reinterpret_cast<intptr_t>(device));
        }
        // The previous calls are kept so that TearDown can put them back for the tests that
        // follow.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    // Undoes SetUp backwards: the lists and entries go first, then the host calls are restored,
    // the caches ended, and the base fixture torn down last.
    void TearDown() override
    {
        ocl_del(devices_);
        for (HDevProcAttrs* a : attrs_)
            delete a;
        rh_installHostCalls(previous_);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // Usable only once SetUp has built the configuration, since the result of the find is
    // dereferenced at once.
    HomUpko& upko() { return *server().store().find(UPKO); }
    // Every device attached to the processor in the store.
    void attachedOnHost(const char* proc)
    {
        for (uint32_t id : kDevices)
            host().put(dai(id, proc, 0));
    }
    // The list holds only addresses as integers, so each entry is copied to the heap and owned by
    // attrs_ until TearDown. The caller deletes the returned list, which leaves the entries
    // themselves alone.
    OCL entries(std::vector<HDevProcAttrs> attrs)
    {
        OCL list = ocl_new(4);
        for (const HDevProcAttrs& a : attrs) {
            attrs_.push_back(new HDevProcAttrs(a));
            list = ocl_add(list, reinterpret_cast<intptr_t>(attrs_.back()));
        }
        return list;
    }
    // The processor must already be in the model, as the result of the find goes straight into the
    // entry. The closing 1 is the subchannel set that the first test expects at DAI_SCHS.
    static HDevProcAttrs on(const char* proc, uint32_t unitAddr, uint32_t status = 0, uint32_t timeout = 0)
    {
        return {hiHProc_find(proc), 0, unitAddr, 'N', status, timeout, 'Y', 0, 'Y', 1};
    }
    // Returns copies of the requests logged since the last clearLog, in log order, so they outlast
    // a later clearing of the log.
    std::vector<HomLoggedRequest> requestsOf(uint32_t function)
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == function)
                out.push_back(r);
        return out;
    }
    // Compares only as many bytes as the given name has. That is enough here because none of P1 to
    // P4 is a prefix of another. Returns null if the host has no such attachment; otherwise the
    // pointer leads into the store itself.
    const HomRecord* stored(uint32_t device, const char* proc)
    {
        for (const auto& [key, r] : upko().families["DAI "])
            if (le_get32(r.data() + DAI_DEVICE) == device && std::memcmp(r.data() + 12, proc, std::strlen(proc)) == 0)
                return &r;
        return nullptr;
    }
    // Changes the unit in the model only, not in the store. This alone makes HDev_updateHProcSet
    // read the attachments back after each putlink.
    void makeSCTC()
    {
        for (int32_t i = 0; i < ocl_size(devices_); ++i)
            std::strcpy(reinterpret_cast<tagHDEV*>(ocl_at(devices_, i))->szDevUnit, "SCTC");
    }

    tagHCU* cu_ = nullptr;
    // Holds the model's devices in the order of kDevices, so position 1 is device 0x0A020000. The
    // fixture owns the list, not the devices.
    OCL devices_ = nullptr;

private:
    std::vector<HDevProcAttrs*> attrs_;
    RHHostCalls* previous_ = nullptr;
};

// The two cases use opposite settings. In the first, status 1 is sent as 'N' and timeout 0 as 'Y',
// so both are inverted, while flag 1 goes out plainly as 'Y' and mode 1 becomes 3. In the second,
// mode 0 stays 0.
TEST_F(DevProcHost, EachEntryPutsOneAttachmentForAllDevicesWithTheInvertedCheckBoxes)
{
    attachedOnHost("P1");
    attachedOnHost("P2");
    struct Case {
        uint32_t status, timeout;
        int32_t mode, flag;
        uint8_t sentStatus, sentTimeout;
        uint32_t sentMode;
        uint8_t sentFlag;
    };
    const Case cases[] = {
        {1, 0, 1, 1, 'N', 'Y', 3, 'Y'},
        {0, 1, 0, 0, 'Y', 'N', 0, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared for each case, so the count of two putlinks covers this update alone.
        server().clearLog();
        OCL list = entries({on("P1", 0x10, c.status, c.timeout), on("P2", 0x20, c.status, c.timeout)});
        ASSERT_EQ(HDev_updateHProcSet(devices_, list, c.mode, c.flag), 0);
        ocl_del(list);
        const std::vector<HomLoggedRequest> puts = requestsOf(HRB_PUTLINK);
        ASSERT_EQ(puts.size(), 2u) << "one per entry";
        EXPECT_TRUE(requestsOf(HRB_GETLINK).empty()) << "no serial CTC device: nothing read back";
        for (size_t i = 0; i < puts.size(); ++i) {
            // One request serves all three devices: the attachment record for the first, then a
            // "CII " record listing the rest.
            ASSERT_EQ(puts[i].records.size(), 2u);
            const uint8_t* sent = puts[i].records[0].data();
            EXPECT_EQ(le_get32(sent + DAI_DEVICE), kDevices[0]);
            EXPECT_EQ(std::memcmp(sent + 12, kProcs[i], 2), 0);
            EXPECT_EQ(le_get32(sent + DAI_UNIT_ADDR), i == 0 ? 0x10u : 0x20u);
            EXPECT_EQ(sent[DAI_STATUS], c.sentStatus);
            EXPECT_EQ(sent[DAI_TIMEOUT], c.sentTimeout);
            EXPECT_EQ(sent[DAI_FLAG], c.sentFlag);
            EXPECT_EQ(le_get32(sent + DAI_MODE), c.sentMode);
            EXPECT_EQ(le_get32(sent + DAI_SCHS), 1u) << "the subchannel set reaches the host";
            const uint8_t* list = puts[i].records[1].data();
            EXPECT_EQ(std::memcmp(list, "CII ", 4), 0);
            EXPECT_EQ(le_get32(list + 12), 2u) << "the second to last device";
            // Entries start at offset 16 and are 12 bytes long with the id 8 bytes in, so the two
            // ids are at 24 and 36.
            EXPECT_EQ(le_get32(list + 16 + 8), kDevices[1]);
            EXPECT_EQ(le_get32(list + 28 + 8), kDevices[2]);
        }
        // The last device and the last entry together show that the attributes reached the end of
        // the range.
        const HomRecord* last = stored(kDevices[2], "P2");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(le_get32(last->data() + DAI_UNIT_ADDR), 0x20u) << "the host kept it for every device";
    }
}

// The store starts with unit address 0 and the model with no attachments. Finding 0x10 and 0x20 in
// the model therefore shows that each read came after its putlink.
TEST_F(DevProcHost, SerialCTCDevicesAreReadBackAfterEachRequestAndLoaded)
{
    attachedOnHost("P1");
    attachedOnHost("P2");
    makeSCTC();
    OCL list = entries({on("P1", 0x10), on("P2", 0x20)});
    ASSERT_EQ(HDev_updateHProcSet(devices_, list, 0, 0), 0);
    ocl_del(list);
    EXPECT_EQ(requestsOf(HRB_GETLINK).size(), 2u);
    for (const char* proc : {"P1", "P2"})
        for (uint32_t i = 0; i < 3; ++i) {
            tagHDEVPROC* a = hiHDevProc_find(proc, kDevices[i], 0);
            ASSERT_NE(a, nullptr) << proc << " " << i;
            EXPECT_EQ(a->ulLiteData, 1u);
            EXPECT_EQ(a->ulUnitAddr, proc[1] == '1' ? 0x10u : 0x20u) << "as the host now keeps it";
        }
}

TEST_F(DevProcHost, AReadBackTheLoaderRefusesIsTheHostsFaultAndTheReplyIsReleased)
{
    attachedOnHost("P1");
    makeSCTC();
    // A device the model does not know.
    answer(HRB_GETLINK, HRB_DEV, {dai(kDevices[0], "P1", 0), dai(0x0B000000, "P1", 0), dai(kDevices[2], "P1", 0)});
    OCL list = entries({on("P1", 0x10)});
    // The putlink itself succeeds; the error comes from loading the second record of the reply,
    // whose device 0x0B000000 has no model object.
    EXPECT_EQ(HDev_updateHProcSet(devices_, list, 0, 0), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
    EXPECT_EQ(HDev_updateHProcSet(devices_, list, 0, 0), 0) << "the next read-back finds no reply held";
    // The prepared reply carried unit address 0, so 0x10 must come from the second read, which the
    // store answered.
    EXPECT_EQ(hiHDevProc_find("P1", kDevices[2], 0)->ulUnitAddr, 0x10u);
    ocl_del(list);
}

TEST_F(DevProcHost, ARangeNamingADeviceTheHostDoesNotAttachIsRefusedWhole)
{
    // The third device stays unattached, so the range holds two devices the host could change and
    // one it must refuse.
    for (uint32_t id : {kDevices[0], kDevices[1]})
        host().put(dai(id, "P1", 0));
    OCL list = entries({on("P1", 0x10)});
    EXPECT_EQ(HDev_updateHProcSet(devices_, list, 0, 0), static_cast<int32_t>(0xA0000008u));
    ocl_del(list);
    for (uint32_t id : {kDevices[0], kDevices[1]})
        EXPECT_EQ(le_get32(stored(id, "P1")->data() + DAI_UNIT_ADDR), 0u) << "nothing kept";
    EXPECT_EQ(stored(kDevices[2], "P1"), nullptr);
}

TEST_F(DevProcHost, EmptyListsAreTheCallersFault)
{
    OCL none = ocl_new(1);
    OCL list = entries({on("P1", 0x10)});
    EXPECT_INTERNAL_FAILURE(HDev_updateHProcSet(none, list, 0, 0));
    EXPECT_INTERNAL_FAILURE(HDev_updateHProcSet(devices_, none, 0, 0));
    // Both failures come before anything is sent to the host.
    EXPECT_TRUE(server().requests().empty());
    ocl_del(none);
    ocl_del(list);
}

// The third of four requests refused: its code comes back, the first two
// are in the store and the model, the fourth is never sent.
TEST_F(DevProcHost, ARefusedThirdRequestEndsTheUpdatesAfterTheFirstTwo)
{
    // P3 is left out, which is what makes the host refuse the third request.
    for (const char* proc : {"P1", "P2", "P4"})
        attachedOnHost(proc);
    makeSCTC();
    OCL list = entries({on("P1", 0x30), on("P2", 0x30), on("P3", 0x30), on("P4", 0x30)});
    EXPECT_EQ(HDev_updateHProcSet(devices_, list, 0, 0), static_cast<int32_t>(0xA0000008u));
    ocl_del(list);
    EXPECT_EQ(requestsOf(HRB_PUTLINK).size(), 3u);
    // The devices are serial CTC ones, so each accepted request was also read back: the model's
    // second device and the store's third both show 0x30.
    for (const char* proc : {"P1", "P2"}) {
        ASSERT_NE(hiHDevProc_find(proc, kDevices[1], 0), nullptr) << proc;
        EXPECT_EQ(hiHDevProc_find(proc, kDevices[1], 0)->ulUnitAddr, 0x30u);
        EXPECT_EQ(le_get32(stored(kDevices[2], proc)->data() + DAI_UNIT_ADDR), 0x30u);
    }
    EXPECT_EQ(hiHDevProc_find("P4", kDevices[1], 0), nullptr);
    // P4 is attached on the host, so its request would have succeeded; the 0 left from
    // attachedOnHost shows it was not sent.
    EXPECT_EQ(le_get32(stored(kDevices[2], "P4")->data() + DAI_UNIT_ADDR), 0u);
}

TEST_F(DevProcHost, AnAttachmentReachedOnlyThroughADeletedChpidIsAGhostAndDeleted)
{
    // Gives each processor its own path to the first device: a CHPID, that CHPID's link to the
    // control unit, and the attachment. P1 goes through CHPID 0x20 and P2 through 0x30, so
    // deleting one path leaves the other whole.
    for (auto [proc, chpid] : {std::pair{"P1", 0x20}, {"P2", 0x30}}) {
        LHCPI cpi{};
        cpi.ulChpid = chpid;
        std::strcpy(cpi.szProcId, proc);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        LHCOI coi{};
        coi.ulChpid = chpid;
        std::strcpy(coi.szProcId, proc);
        coi.ulCuNumber = kCu;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &coi), 0);
        LHDAI attachment{};
        attachment.ulDevId = static_cast<int32_t>(kDevices[0]);
        std::strcpy(attachment.szProcId, proc);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_DAI, &attachment), 0);
    }
    tagHDEVPROC* live = hiHDevProc_find("P1", kDevices[0], 0);
    tagHDEVPROC* ghost = hiHDevProc_find("P2", kDevices[0], 0);
    ASSERT_TRUE(live && ghost);
    OCL ghosts = ocl_new(2);
    // Both CHPIDs are live, so nothing is found and the list stays empty. The result is the number
    // of ghosts.
    EXPECT_EQ(HDevProc_ghostSet(devices_, &ghosts), 0);
    // Setting the deleted bit is enough to cut the path; the CHPID object itself stays where it
    // is.
    hiHChpid_find("P2", 0, 0x30)->wStatus |= HOBJS_DELETED;
    EXPECT_EQ(HDevProc_ghostSet(devices_, &ghosts), 1);
    EXPECT_EQ(ocl_at(ghosts, 0), reinterpret_cast<intptr_t>(ghost));
    ocl_del(ghosts);

    // Here 0 means success and not a count, since one ghost is removed by this call.
    EXPECT_EQ(HDevSet_deleteGhostHDevProcs(devices_), 0);
    EXPECT_EQ(hiHDevProc_find("P2", kDevices[0], 0), nullptr);
    EXPECT_EQ(hiHDevProc_find("P1", kDevices[0], 0), live) << "reached through a live CHPID";
    // The processor's own list must let go of the deleted attachment too.
    EXPECT_EQ(vla_size(hiHProc_find("P2")->vlaHDevProcs), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 1);
}

// Adds what the semilite read needs: a control unit and devices that all have the unit "SCTC", and
// one container each for P1 and P2 as the places to read from.
class SemiliteHost : public DevProcHost {
protected:
    void SetUp() override
    {
        DevProcHost::SetUp();
        std::strcpy(cu_->szCuUnit, "SCTC");
        makeSCTC();
        containers_ = ocl_new(2);
        for (const char* proc : {"P1", "P2"})
            containers_ = ocl_add(containers_, reinterpret_cast<intptr_t>(HProc_getHCP(hiHProc_find(proc), 0)));
    }
    void TearDown() override
    {
        // Deleted before the base TearDown ends the caches; only the list is freed here, not the
        // containers in it.
        ocl_del(containers_);
        DevProcHost::TearDown();
    }
    OCL containers_ = nullptr;
};

TEST_F(SemiliteHost, OneRangedReadPerContainerLoadsTheUnitAddresses)
{
    // Each attachment gets a different unit address, up to 0x22 for P2's third device, so values
    // loaded into the wrong device or processor would show.
    for (uint32_t i = 0; i < 3; ++i) {
        host().put(dai(kDevices[i], "P1", 0x10 + i));
        host().put(dai(kDevices[i], "P2", 0x20 + i));
    }
    EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), 0);
    EXPECT_EQ(requestsOf(HRB_GETLINK).size(), 2u);
    for (const char* proc : {"P1", "P2"})
        for (uint32_t i = 0; i < 3; ++i) {
            tagHDEVPROC* a = hiHDevProc_find(proc, kDevices[i], 0);
            ASSERT_NE(a, nullptr) << proc << " " << i;
            EXPECT_EQ(a->ulUnitAddr, (proc[1] == '1' ? 0x10u : 0x20u) + i);
        }
}

TEST_F(SemiliteHost, AnAttachmentOfNoSerialCTCDeviceIsTheHostsFaultAndTheReplyIsReleased)
{
    attachedOnHost("P1");
    attachedOnHost("P2");
    struct Case {
        const char* name;
        uint32_t second;
    };
    for (const Case c : {Case{"a device the model lacks", 0x0B000000}, Case{"no serial CTC device", kDevices[1]}}) {
        SCOPED_TRACE(c.name);
        // For the second case the model's middle device becomes a "3390" while the store still
        // returns its attachment, so no prepared reply is needed. In the first case the device
        // stays "SCTC" and the prepared reply names an unknown one.
        std::strcpy(reinterpret_cast<tagHDEV*>(ocl_at(devices_, 1))->szDevUnit,
                    c.second == kDevices[1] ? "3390" : "SCTC");
        server().clearLog();
        // The host's own store knows only the model's devices.
        if (c.second != kDevices[1])
            answer(HRB_GETLINK, HRB_DEV,
                   {dai(kDevices[0], "P1", 0), dai(c.second, "P1", 0), dai(kDevices[2], "P1", 0)});
        EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        // The read for P1 fails, so the container of P2 is not asked for.
        EXPECT_EQ(requestsOf(HRB_GETLINK).size(), 1u) << "the walk ends";
    }
    // A reply left held would refuse the next read.
    std::strcpy(reinterpret_cast<tagHDEV*>(ocl_at(devices_, 1))->szDevUnit, "SCTC");
    EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), 0);
}

// A reply whose n-th record is no attachment: the code comes back, the reply
// is released, and the attachments loaded before it stay as they were,
// nothing new made.
TEST_F(SemiliteHost, AnNthRecordOfAnotherTypeEndsTheReadWithTheHostsFault)
{
    attachedOnHost("P1");
    attachedOnHost("P2");
    // Loads the attachments of both processors first, so a later read has existing objects to
    // update and the comparison below can show that a refused one left them alone.
    ASSERT_EQ(hiFetchHDevProcSemilite(containers_, cu_), 0);
    // The stray record names a device the model knows, so an unknown id is not what gets it
    // refused.
    HomRecord stray = UpkoBuilder::record("DVI ", 140);
    UpkoBuilder::number(stray, 8, kDevices[0]);
    // Puts the stray record first, in the middle and last; in the last position two good records
    // come before it.
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        std::vector<HomRecord> records = {dai(kDevices[0], "P1", 0), dai(kDevices[1], "P1", 0),
                                          dai(kDevices[2], "P1", 0)};
        records[n] = stray;
        answer(HRB_GETLINK, HRB_DEV, records);
        // Noted just before the failing read, so the comparison covers that read alone and not the
        // successful one after it.
        StoreNote* note = comp_noteStore();
        EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), RH_RC_BAD_HOST_DATA);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), 0) << "no reply left held";
    }
    // Both records are proper attachments, but the range asked for three devices, so a reply of
    // two is refused as well.
    answer(HRB_GETLINK, HRB_DEV, {dai(kDevices[0], "P1", 0), dai(kDevices[1], "P1", 0)});
    EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), RH_RC_BAD_HOST_DATA) << "one short";
    EXPECT_EQ(hiFetchHDevProcSemilite(containers_, cu_), 0);
}

TEST_F(SemiliteHost, AControlUnitWithoutDevicesSendsNothingAndANonCTCOneIsAnInternalFailure)
{
    // No device is linked to this control unit, so there is no range to ask for, although two
    // containers are passed.
    tagHCU* bare = HCu_saveNew(0x200);
    std::strcpy(bare->szCuUnit, "SCTC");
    EXPECT_EQ(hiFetchHDevProcSemilite(containers_, bare), 0);
    EXPECT_TRUE(requestsOf(HRB_GETLINK).empty());
    // The control unit still has no devices, so its unit is checked before the early return for an
    // empty one.
    std::strcpy(bare->szCuUnit, "3990");
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(hiFetchHDevProcSemilite(containers_, bare));
}

} // namespace devproc
} // namespace

// Control-unit attachments to processors on the host, against the HOM
// server stand-in in-process: the defaults of a new attachment, attaching
// through a CHPID, the attribute updates, ghost attachments and the
// refresh of every attachment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuchpidset.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/calllog.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "support/status_line.h"
#include "support/upko_builder.h"

// Named inside: the test files are compiled together.
namespace {
namespace cuproc {

using kwbtest::UpkoBuilder;

// The one file the tests work on: opened for update, filled by the builder and looked up again by
// upko().
constexpr char UPKO[] = "USER1.UPKO01.WORK";
constexpr uint32_t kCu = 0x100;
constexpr uint32_t kTypeParallel = 1;  // BL
constexpr uint32_t kTypeSerial = 0x11; // not one of the parallel codes
// Host layout of "CAI " (local form).
constexpr uint32_t CAI_RANGES = 32;
// Each range takes eight bytes, the start address and then the range value. Eight of them fill
// offsets 36 to 99, right up to the control-unit address at 100.
constexpr uint32_t CAI_FIRST_RANGE = 36;
constexpr uint32_t CAI_CU_ADDR = 100;
constexpr uint32_t CAI_MANAGED = 108;
constexpr uint32_t CAI_GIVEN = 116;

// Builds a host attachment record for the store. Range i starts at 0x10 * i with the value 7, so
// two ranges give (0, 7) and (0x10, 7). The managed count is 2, which the update test expects to
// find unchanged.
HomRecord cai(uint32_t cu, const char* proc, uint32_t cuAddr, uint32_t ranges = 1)
{
    HomRecord r = UpkoBuilder::record("CAI ", 156);
    UpkoBuilder::number(r, 8, cu);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 28, 1);
    UpkoBuilder::number(r, CAI_RANGES, ranges);
    // Stops at eight ranges whatever the count says, since a ninth would overwrite the
    // control-unit address at offset 100.
    for (uint32_t i = 0; i < ranges && i < 8; ++i) {
        UpkoBuilder::number(r, CAI_FIRST_RANGE + 8 * i, 0x10 * i);
        UpkoBuilder::number(r, CAI_FIRST_RANGE + 8 * i + 4, 7);
    }
    UpkoBuilder::number(r, CAI_CU_ADDR, cuAddr);
    UpkoBuilder::number(r, CAI_MANAGED, 2);
    r[CAI_GIVEN] = 0xD5;
    return r;
}

// Sets up processor P1 with CHPIDs 0x20 and 0x21, P2 with CHPID 0x30, and a control unit attached
// to neither. The host's store and the client's model are filled separately, so a test can make
// them differ on purpose; attached() fills both.
class CuProcHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        UpkoBuilder(server().store(), UPKO)
            .processor("P1")
            .processor("P2")
            .chpid("P1", 0, 0x20)
            .chpid("P1", 0, 0x21)
            .chpid("P2", 0, 0x30)
            .controlUnit(kCu);
        // The processors are loaded before the CHPIDs, whose records refer to them by name.
        for (const char* id : {"P1", "P2"}) {
            LHPRI pri{};
            std::strcpy(pri.szProcId, id);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        for (auto [proc, chpid] : {std::pair{"P1", 0x20}, {"P1", 0x21}, {"P2", 0x30}}) {
            LHCPI cpi{};
            cpi.ulChpid = chpid;
            std::strcpy(cpi.szProcId, proc);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        }
        serial_ = hiHChpid_find("P1", 0, 0x20);
        parallel_ = hiHChpid_find("P1", 0, 0x21);
        other_ = hiHChpid_find("P2", 0, 0x30);
        ASSERT_TRUE(serial_ && parallel_ && other_);
        // The loaded CHPID records carry no type. It is set by hand here because the default unit
        // address range depends on it.
        serial_->ulType = kTypeSerial;
        parallel_->ulType = kTypeParallel;
        cu_ = HCu_saveNew(kCu);
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    // Also resets the production and refresh settings, which are global and would otherwise reach
    // later tests. Being here rather than at the end of a test, the reset happens even when an
    // ASSERT ends that test early.
    void TearDown() override
    {
        rh_installHostCalls(previous_);
        setConfigIsProd(0);
        objs_setCAIsNeedRefreshing(0);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // Dereferences the result of find() unchecked, so the file must be in the store; SetUp puts it
    // there.
    HomUpko& upko() { return *server().store().find(UPKO); }
    tagHCP* p1() { return HChpid_getHCP(serial_); }
    tagHCP* p2() { return HChpid_getHCP(other_); }

    // An attachment in the store and the model, its record in the cache.
    tagHCUPROC* attached(const char* proc, uint32_t cuAddr, uint32_t ranges = 1)
    {
        // The record takes the host's way into the model: put in the store, read back with
        // getlink, loaded as an object, then cached. Store, model and cache therefore agree when
        // the test starts.
        host().put(cai(kCu, proc, cuAddr, ranges));
        LHCAI record{};
        record.ulCuNumber = kCu;
        std::strcpy(record.szProcId, proc);
        EXPECT_EQ(rhCAI_getlink(proc, 0, kCu, 0, &record), 0);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CAI, &record), 0);
        lh_addLHCAI(&record);
        // The getlink above was logged; cleared so that tests count their own requests alone.
        server().clearLog();
        // Any name other than "P1" is looked up on P2's container, so proc must be one of these
        // two.
        return HCuProc_find(cu_, HChpid_getHCP(std::string(proc) == "P1" ? serial_ : other_));
    }
    void linkDevices(std::initializer_list<uint32_t> numbers)
    {
        // The device number goes in the upper half of the key: 0x0A02 becomes 0x0A020000, the
        // value the connect test later looks up.
        for (uint32_t number : numbers)
            ASSERT_EQ(HObjs_link(HDev_saveNew(number << 16), cu_), 0);
    }
    // The caller owns the list and releases it with ocl_del.
    static OCL listOf(std::initializer_list<const void*> objects)
    {
        OCL list = ocl_new(4);
        // The list that ocl_add returns replaces the old one, so its result must not be dropped.
        for (const void* o : objects)
            list = ocl_add(list, reinterpret_cast<intptr_t>(o));
        return list;
    }
    // Filters by function alone, whatever the object. For HRB_CONNECT it thus returns both the
    // attachment and the CHPID connection, in the order sent.
    std::vector<HomLoggedRequest> requestsOf(uint32_t function)
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == function)
                out.push_back(r);
        return out;
    }
    // The session's host taken for one of version 2.3, below level 16.
    void onOlderHost()
    {
        objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(2, 3)));
        server().clearLog();
    }

    tagHCU* cu_ = nullptr;
    tagHCHPID* serial_ = nullptr;
    tagHCHPID* parallel_ = nullptr;
    tagHCHPID* other_ = nullptr;

private:
    RHHostCalls* previous_ = nullptr;
};

// With devices, the range is their count less one: three devices give 2, although 0x43 and 0x40
// lie 3 apart. The start is the low byte of the lowest device number on a parallel CHPID and 0 on
// a serial one. Without devices, the range is 255 for serial and 15 for parallel or no CHPID.
TEST_F(CuProcHost, DefaultsOfANewAttachmentFollowTheDevicesAndTheFirstChpidsType)
{
    struct Case {
        const char* name;
        tagHCHPID* chpid;
        std::vector<uint32_t> devices;
        uint32_t start;
        uint32_t range;
    };
    // The devices are listed out of order, so the start 0x40 shows that the lowest is searched for
    // and not the first taken.
    const Case cases[] = {
        {"no devices, serial CHPID", serial_, {}, 0, 255},
        {"no devices, parallel CHPID", parallel_, {}, 0, 15},
        {"no CHPID", nullptr, {}, 0, 15},
        {"three devices, parallel CHPID", parallel_, {0x1A43, 0x1A40, 0x1A41}, 0x40, 2},
        {"three devices, serial CHPID", serial_, {0x1A43, 0x1A40, 0x1A41}, 0, 2},
    };
    uint32_t number = 0x200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control unit for each case, numbered from 0x201, so no devices or attachments
        // carry over.
        tagHCU* cu = HCu_saveNew(++number);
        // The control unit's number fills the lower half of the key. Device 0x1A43 is therefore
        // 0x1A430204 in the fourth case and 0x1A430205 in the fifth, two separate objects.
        for (uint32_t d : c.devices)
            ASSERT_EQ(HObjs_link(HDev_saveNew(d << 16 | number), cu), 0);
        // A case without a CHPID passes an empty list, not a null one.
        OCL chpids = c.chpid ? listOf({c.chpid}) : ocl_new(1);
        HCuProcAttrs attrs{};
        server().clearLog();
        ASSERT_EQ(HCuProc_getDefaultAttrs(cu, p1(), chpids, &attrs), 0);
        ocl_del(chpids);
        ASSERT_EQ(server().requests().size(), 1u);
        const HomLoggedRequest& asked = server().requests()[0];
        EXPECT_EQ(asked.function, static_cast<uint32_t>(HRB_GETLINK));
        EXPECT_EQ(asked.object, static_cast<uint32_t>(HRB_PCU));
        EXPECT_EQ(le_get32(asked.hrb.data() + HRB_OBJ_NR), number);
        EXPECT_EQ(le_get32(asked.hrb.data() + HRB_SCOPE), 1u);
        EXPECT_EQ(le_get32(asked.hrb.data() + HRB_QUAL + HRB_QUAL_CODE), 68u) << "the defaults qualifier";
        EXPECT_EQ(std::memcmp(asked.hrb.data() + HRB_SOBJ_NAME, "P1      ", 8), 0);
        // The defaults leave the control-unit address open; the caller has to supply it.
        EXPECT_EQ(attrs.ulCuAddr, HCUPROCLINK_CUA_NOTSET);
        EXPECT_EQ(attrs.bCuAddrGiven, HCUPROC_GIVEN_NO);
        ASSERT_EQ(attrs.ulUnitAddrNum, 1u);
        EXPECT_EQ(attrs.aRanges[0].ulUnitAddr, c.start);
        EXPECT_EQ(attrs.aRanges[0].ulUnitAddrRange, c.range);
    }
}

// Three sources in turn: the cached record when the attachment exists; the host's defaults, with
// the ranges of an attachment to another container, when it does not; and an untouched record when
// the host refuses.
TEST_F(CuProcHost, AnExistingAttachmentOrOneToAnotherContainerGivesTheRanges)
{
    tagHCUPROC* onP2 = attached("P2", 0x06, 2);
    ASSERT_NE(onP2, nullptr);
    HCuProcAttrs attrs{};
    OCL chpids = listOf({serial_});
    ASSERT_EQ(HCuProc_getDefaultAttrs(cu_, p2(), chpids, &attrs), 0);
    EXPECT_EQ(attrs.ulCuAddr, 0x06u) << "the attachment's own attributes";
    EXPECT_TRUE(requestsOf(HRB_GETLINK).empty()) << "taken from the cache";

    HCuProcAttrs fresh{};
    ASSERT_EQ(HCuProc_getDefaultAttrs(cu_, p1(), chpids, &fresh), 0);
    EXPECT_EQ(fresh.ulCuAddr, HCUPROCLINK_CUA_NOTSET) << "the host's new attachment";
    // The host's defaults have a single range, as the test above shows, so two ranges can only
    // come from P2's attachment.
    ASSERT_EQ(fresh.ulUnitAddrNum, 2u) << "the ranges of the attachment to P2";
    EXPECT_EQ(fresh.aRanges[1].ulUnitAddr, 0x10u);
    EXPECT_EQ(fresh.aRanges[1].ulUnitAddrRange, 7u);

    HCuProcAttrs kept{};
    // Filled with a pattern so that the comparison below notices a write to any field, even one
    // that writes zero.
    std::memset(&kept, 0x5A, sizeof kept);
    const HCuProcAttrs before = kept;
    answer(HRB_GETLINK, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(HCuProc_getDefaultAttrs(cu_, p1(), chpids, &kept)));
    EXPECT_EQ(std::memcmp(&kept, &before, sizeof kept), 0) << "a failing getlink leaves the record";
    ocl_del(chpids);
}

// Runs the connect twice from a clean state and follows it through the two requests, the model,
// the cache and the store.
TEST_F(CuProcHost, AttachingThroughAChpidSendsTheAttachmentThenTheConnection)
{
    linkDevices({0x0A01, 0x0A02});
    struct Case {
        uint32_t cuAddr;
        uint8_t given;
        uint8_t sent;
    };
    // The caller says the address is given both times. That goes out as it is for 255, while for
    // 0x10 it is sent as not given.
    const Case cases[] = {{255, HCUPROC_GIVEN_YES, HCUPROC_GIVEN_YES}, {0x10, HCUPROC_GIVEN_YES, HCUPROC_GIVEN_NO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuAddr);
        // The host refuses an attachment it already has, so the records of the previous round must
        // go first.
        upko().families["CAI "].clear();
        upko().families["COI "].clear();
        // Looks the attachment up again after each destroy, as the old pointer is dead by then,
        // and ends when none is found.
        for (tagHCUPROC* a = HCuProc_find(cu_, p1()); a != nullptr; a = HCuProc_find(cu_, p1())) {
            HObj_unlinkAll(a);
            HObj_destroy(a);
        }
        // The number of links is read once, then the first is removed that many times. Unlinking
        // shortens the list, so an index counting upward would skip entries.
        for (int32_t i = vla_size(cu_->vlaHCuChpids); i > 0; --i) {
            void* link = reinterpret_cast<void*>(vla_get(cu_->vlaHCuChpids, 0));
            HObj_unlinkAll(link);
            HObj_destroy(link);
        }
        // The cache is emptied as well, so the record found in it below was put there by this
        // round's connect.
        lh_clearCaches();
        server().clearLog();
        HCuChpidConnEntry entry{serial_, 'Y', 0x1C, 'N'};
        HCuProcAttrs attrs{c.cuAddr, -1, 1, 1, {{0, 31}}, 2, c.given};
        ASSERT_EQ(HCuProc_connect(cu_, &entry, &attrs), 0);

        const std::vector<HomLoggedRequest> connects = requestsOf(HRB_CONNECT);
        // Two requests in a fixed order: first the attachment with its CAI record, then the CHPID
        // connection with its COI record.
        ASSERT_EQ(connects.size(), 2u);
        ASSERT_EQ(connects[0].records.size(), 1u);
        EXPECT_EQ(connects[0].records[0][CAI_GIVEN], c.sent);
        EXPECT_EQ(le_get32(connects[0].records[0].data() + CAI_CU_ADDR), c.cuAddr);
        const HomLoggedRequest& chpid = connects[1];
        const uint8_t* hrb = chpid.hrb.data();
        EXPECT_EQ(chpid.object, static_cast<uint32_t>(HRB_PCU));
        EXPECT_EQ(chpid.application, "HRB_CONNECT");
        EXPECT_EQ(le_get32(hrb + HRB_OBJ_NR), kCu);
        EXPECT_EQ(le_get32(hrb + HRB_SOBJ_CODE), static_cast<uint32_t>(HRB_CHPID));
        EXPECT_EQ(le_get32(hrb + HRB_SOBJ_NR), 0x20u);
        EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_PATH_CODE), static_cast<uint32_t>(HRB_PROC));
        // Names in a request are padded with blanks to eight characters, so the comparison takes
        // all eight.
        EXPECT_EQ(std::memcmp(hrb + HRB_SOBJ_PATH + HRB_PATH_NAME, "P1      ", 8), 0);
        // The path has two entries: the processor, and one HRB_ENTRY_SIZE further on the channel
        // subsystem, number 0.
        EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_CODE), static_cast<uint32_t>(HRB_CSS));
        EXPECT_EQ(le_get32(hrb + HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 0u);
        EXPECT_EQ(le_get32(hrb + HRB_QUAL + HRB_QUAL_CODE), 97u);
        ASSERT_EQ(chpid.records.size(), 1u);
        EXPECT_EQ(chpid.records[0].size(), 52u);
        EXPECT_EQ(std::memcmp(chpid.records[0].data(), "COI ", 4), 0);
        EXPECT_EQ(le_get32(chpid.records[0].data() + 24), 0x1Cu) << "the link address";

        tagHCUPROC* a = HCuProc_find(cu_, p1());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->lpHProc, hiHProc_find("P1"));
        // The model takes the value that was sent, not the one the caller passed; the two differ
        // for 0x10.
        EXPECT_EQ(a->bCuAddrGiven, c.sent);
        EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 1) << "the CU-CHPID link from the reply";
        EXPECT_NE(lh_findCachedLHObj(a, &lhCAICache), nullptr);
        EXPECT_NE(hiHDevProc_find("P1", 0x0A020000, 0), nullptr) << "the implied device attachments";
        EXPECT_EQ(upko().families["CAI "].size(), 1u);
        EXPECT_EQ(upko().families["COI "].size(), 1u);
    }
    // The text shows how the numbers are written: 0x100 as 0100, the CHPID as processor, subsystem
    // and number, and link address 0x1C as 001C.
    const std::string line = "$cu$ connect cu 0100 to chpid P1.0.20 with linkaddress 001C";
    EXPECT_NE(kwbtest::imtText().find(line), std::string::npos) << kwbtest::imtText();
}

TEST_F(CuProcHost, ARefusedAttachmentOrConnectionLeavesNoAttachmentAndNoLink)
{
    HCuChpidConnEntry entry{serial_, 'N', 0, 'N'};
    HCuProcAttrs attrs{0x01, -1, 1, 1, {{0, 31}}, 2, HCUPROC_GIVEN_NO};
    // Stored on the host but not in the model, so the client tries to attach and the host turns it
    // down. The single connect counted below shows that the CHPID connection is not tried after
    // that.
    host().put(cai(kCu, "P1", 0x05));
    EXPECT_TRUE(rh_failed(HCuProc_connect(cu_, &entry, &attrs))) << "attached on the host already";
    EXPECT_EQ(requestsOf(HRB_CONNECT).size(), 1u);
    // With the record gone, the attachment itself now succeeds and the failure moves on to the
    // second request.
    upko().families["CAI "].clear();
    HomCanned refusal;
    refusal.match.function = HRB_CONNECT;
    refusal.match.object = HRB_PCU;
    // Qualifier 97 is on the CHPID connection, so the refusal passes over the attachment and hits
    // the second connect.
    refusal.match.qualifiers = {97};
    refusal.returnCode = HOM_FAILED;
    refusal.messages = {"CBDA000I no such path"};
    refusal.uses = 1;
    server().can(refusal);
    EXPECT_EQ(HCuProc_connect(cu_, &entry, &attrs), static_cast<int32_t>(0xC0000008u));
    // The attachment had been accepted by then, so these checks show that nothing of it stays
    // behind in the model.
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 0);
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 0);
    // Counts the objects themselves, which would also reveal an attachment that was unlinked but
    // not destroyed.
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
}

TEST_F(CuProcHost, UpdatesSendEachAttachmentAndKeepTheManagedCountWhereTheHostCounts)
{
    tagHCUPROC* a = attached("P1", 0x05);
    tagHCUPROC* b = attached("P2", 0x06);
    ASSERT_TRUE(a && b);
    OCL both = listOf({p1(), p2()});
    // The managed count 9 differs from the 2 in the stored records, so each request shows which of
    // the two was sent.
    HCuProcAttrs attrs{0x07, 9, 1, 2, {{0, 15}, {0x40, 3}}, 4, HCUPROC_GIVEN_NO};
    ASSERT_EQ(HCu_updateHProcSet(cu_, both, &attrs), 0);
    std::vector<HomLoggedRequest> sent = requestsOf(HRB_PUTLINK);
    ASSERT_EQ(sent.size(), 2u);
    for (const HomLoggedRequest& r : sent) {
        EXPECT_EQ(le_get32(r.records[0].data() + CAI_CU_ADDR), 0x07u);
        EXPECT_EQ(le_get32(r.records[0].data() + CAI_RANGES), 2u);
        EXPECT_EQ(le_get32(r.records[0].data() + CAI_MANAGED), 2u) << "level 16 counts them itself";
    }
    EXPECT_EQ(a->ulCuAddr, 0x07u);
    for (const auto& [key, kept] : upko().families["CAI "])
        EXPECT_EQ(le_get32(kept.data() + CAI_CU_ADDR), 0x07u) << "the host kept both";
    EXPECT_EQ(b->ulUnitAddrNum, 2u);
    EXPECT_EQ(b->ulUnitAddr[1], 0x40u);
    HCuProcAttrs cached{};
    // Reads the attributes back through the cache; the concurrency 4 comes from this update.
    ASSERT_EQ(HCuProc_getAttrs(b, &cached), 0);
    EXPECT_EQ(cached.ulConcurrency, 4u) << "the cache holds what was sent";

    // From here the host is below level 16, and the caller's managed count is sent instead of the
    // stored one.
    onOlderHost();
    OCL one = listOf({p1()});
    ASSERT_EQ(HCuProc_update(a, &attrs), 0);
    sent = requestsOf(HRB_PUTLINK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(le_get32(sent[0].records[0].data() + CAI_MANAGED), 9u);
    // A count of -1 means no change: the request repeats the 9 that the update just before left in
    // the record, not the 2 it began with.
    attrs.lMngdChpidCount = -1;
    server().clearLog();
    ASSERT_EQ(HCu_updateHProcSet(cu_, one, &attrs), 0);
    EXPECT_EQ(le_get32(requestsOf(HRB_PUTLINK)[0].records[0].data() + CAI_MANAGED), 9u) << "-1 leaves the count";
    ocl_del(one);
    ocl_del(both);
}

// Each call breaks one precondition: the list of containers must not be empty, the control unit
// must be attached to each container in it, there may be at most eight ranges, and a connect needs
// an entry. No putlink goes out and the model keeps address 0x05.
TEST_F(CuProcHost, UpdatesRefuseTheCallersFaultsBeforeSending)
{
    tagHCUPROC* a = attached("P1", 0x05);
    ASSERT_NE(a, nullptr);
    HCuProcAttrs attrs{0x07, -1, 1, 1, {{0, 15}}, 4, HCUPROC_GIVEN_NO};
    OCL empty = ocl_new(1);
    EXPECT_INTERNAL_FAILURE(HCu_updateHProcSet(cu_, empty, &attrs));
    OCL missing = listOf({p2()});
    EXPECT_INTERNAL_FAILURE(HCu_updateHProcSet(cu_, missing, &attrs));
    OCL one = listOf({p1()});
    attrs.ulUnitAddrNum = 9;
    EXPECT_INTERNAL_FAILURE(HCu_updateHProcSet(cu_, one, &attrs));
    EXPECT_INTERNAL_FAILURE(HCuProc_connect(cu_, nullptr, &attrs));
    EXPECT_TRUE(requestsOf(HRB_PUTLINK).empty());
    EXPECT_EQ(a->ulCuAddr, 0x05u);
    for (OCL l : {empty, missing, one})
        ocl_del(l);
}

// The first putlink is refused, so the one for P2 is not sent. The model changes only after the
// host accepts, and both attachments keep their old addresses.
TEST_F(CuProcHost, TheCodeOfTheFailingPutlinkEndsTheUpdates)
{
    tagHCUPROC* a = attached("P1", 0x05);
    tagHCUPROC* b = attached("P2", 0x06);
    OCL both = listOf({p1(), p2()});
    HCuProcAttrs attrs{0x07, -1, 1, 1, {{0, 15}}, 4, HCUPROC_GIVEN_NO};
    answer(HRB_PUTLINK, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_EQ(HCu_updateHProcSet(cu_, both, &attrs), static_cast<int32_t>(0xA0000008u));
    EXPECT_EQ(requestsOf(HRB_PUTLINK).size(), 1u);
    EXPECT_EQ(a->ulCuAddr, 0x05u);
    EXPECT_EQ(b->ulCuAddr, 0x06u);
    ocl_del(both);
}

// A ghost still exists as an attachment but has no live CHPID link to its processor. P2's link
// gets marked deleted and P1's stays live, so just the attachment to P2 is reported.
TEST_F(CuProcHost, AnAttachmentWhoseLastChpidLinkIsDeletedIsAGhost)
{
    tagHCUPROC* a = attached("P1", 0x05);
    tagHCUPROC* b = attached("P2", 0x06);
    // Links the control unit to one CHPID of each processor; without these links neither
    // attachment would have a live one.
    for (tagHCHPID* chpid : {serial_, other_}) {
        LHCOI coi{};
        coi.ulChpid = static_cast<int32_t>(chpid->ulChpid);
        std::strcpy(coi.szProcId, chpid == serial_ ? "P1" : "P2");
        coi.ulCuNumber = kCu;
        ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &coi), 0);
    }
    OCL ghosts = ocl_new(2);
    // A null set of control units is allowed and yields no ghosts.
    EXPECT_EQ(HCuProc_ghostSet(nullptr, &ghosts), 0);
    // The link is only marked and stays in the list. Ghosts must therefore be found by the status
    // of the links, not by their number.
    for (int32_t i = 0; i < vla_size(cu_->vlaHCuChpids); ++i) {
        auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu_->vlaHCuChpids, i));
        if (link->lpHChpid == other_)
            link->wStatus |= HOBJS_DELETED;
    }
    OCL cus = listOf({cu_});
    EXPECT_EQ(HCuProc_ghostSet(cus, &ghosts), 1);
    EXPECT_EQ(ocl_at(ghosts, 0), reinterpret_cast<intptr_t>(b));
    // A negative index means that the object is not in the list.
    EXPECT_LT(ocl_getIndex(ghosts, reinterpret_cast<intptr_t>(a)), 0) << "a live link to P1";
    EXPECT_FALSE(HCuProc_pertainsToSCTC(a));
    ocl_del(cus);
    ocl_del(ghosts);
}

TEST_F(CuProcHost, TheRefreshLoadsTheCacheInAProductionFileAndTheHostsRecordsOtherwise)
{
    EXPECT_INTERNAL_FAILURE(HCuProc_refreshAllOnHost()) << "only when the records need refreshing";
    // Set once for both refreshes below; the second one runs without setting it again.
    objs_setCAIsNeedRefreshing(1);
    kwbtest::StatusLineInCallLog status;
    calllog_clear();
    tagHCUPROC* a = attached("P1", 0x05);
    // Only the store has this attachment, so the model can learn of it from the refresh alone.
    host().put(cai(kCu, "P2", 0x06));

    // A work file: all control units with their attachments, one slot each.
    a->ulCuAddr = 0x77;
    // With the cache empty and the model's address changed to 0x77, the 0x05 expected below can
    // only come from the host's record.
    lh_clearCaches();
    ASSERT_EQ(HCuProc_refreshAllOnHost(), 0);
    // A single request brings in all attachments, rather than one getlink for each.
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].function, static_cast<uint32_t>(HRB_GET));
    EXPECT_EQ(a->ulCuAddr, 0x05u);
    EXPECT_EQ(ll_countUsed(&lhCAICache), 2);
    EXPECT_NE(HCuProc_find(cu_, p2()), nullptr);

    // A production file: the cache alone; a record of nine ranges from the
    // file is passed over and the others still load.
    setConfigIsProd(1);
    server().clearLog();
    // Nine ranges are one more than a record has room for. It goes into the cache beside the good
    // records left by the first refresh, to show that it is skipped without ending the load.
    LHCAI bad{};
    bad.ulCuNumber = kCu;
    std::strcpy(bad.szProcId, "P2");
    bad.ulRangeCount = 9;
    lh_addLHCAI(&bad);
    // Made wrong again: with no request sent, the 0x05 below has to come from the cache.
    a->ulCuAddr = 0x77;
    ASSERT_EQ(HCuProc_refreshAllOnHost(), 0);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(a->ulCuAddr, 0x05u);
    EXPECT_NE(kwbtest::imtText().find("skipped: 9 ranges"), std::string::npos);
    // Collects the entries that begin with "status "; the call log can hold other calls as well.
    std::vector<std::string> lines;
    for (const std::string& line : calllog_entries())
        if (line.rfind("status ", 0) == 0)
            lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "status Refreshing CUADD and unitadd range data...");
    EXPECT_EQ(msgstack_top(), nullptr) << "popped at the end";
}

} // namespace cuproc
} // namespace

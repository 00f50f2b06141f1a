// A UPKO's processors, CHPIDs, control units, CU-CHPID links and
// attachments read over loopback and loaded into host objects: the model
// then says what the stand-in's store says, object by object.
#include "hiloop_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuchpidset.h"
#include "hi/hcuproc.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/histate.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhkey.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hi/sta.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "support/upko_builder.h"

namespace kwbtest {
namespace {

// A link as the host stores it: 52 bytes with the CHPID at 8, the blank-padded processor at 12,
// the control unit at 20 and the link address at 24. A link address of 0 stands for none, so the
// indicator at 32 becomes 'N'.
HomRecord coi(uint32_t cu, const char* proc, uint32_t chpid, uint32_t linkAddress)
{
    HomRecord r = UpkoBuilder::record("COI ", 52);
    UpkoBuilder::number(r, 8, chpid);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 20, cu);
    UpkoBuilder::number(r, 24, linkAddress);
    r[32] = linkAddress != 0 ? 'Y' : 'N';
    r[33] = 'N';
    return r;
}

// An attachment in the host's layout of 156 bytes. The ranges lie from offset 36 in steps of 8, so
// at most eight fit before the control unit address at 100.
HomRecord cai(uint32_t cu, const char* proc, uint32_t cuAddr, uint32_t ranges)
{
    HomRecord r = UpkoBuilder::record("CAI ", 156);
    UpkoBuilder::number(r, 8, cu);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 28, 1);
    UpkoBuilder::number(r, 32, ranges);
    for (uint32_t k = 0; k < ranges; ++k) {
        // Start and extent of a range. The extent counts the addresses after the first: range 1
        // lies at offsets 44 and 48 and covers 0x40 to 0x4F, which is sixteen addresses with 0x0F
        // stored.
        UpkoBuilder::number(r, 36 + 8 * k, 0x40 * k);
        UpkoBuilder::number(r, 40 + 8 * k, 0x0F);
    }
    UpkoBuilder::number(r, 100, cuAddr);
    UpkoBuilder::number(r, 108, 0);
    r[116] = 'N';
    return r;
}

// The store is filled before logon, read into the model by readAll() as the program would load it,
// and then compared by expectModelEqualsStore(). The fixture for connecting builds on the same
// reading but seeds its own, smaller store.
class CuFamiliesOverLoopback : public HiLoopback {
protected:
    void seed()
    {
        UpkoBuilder(store(), UPKO)
            .processor("P1")
            .processor("P2")
            .chpid("P1", 0, 0x20, "TO DASD")
            .chpid("P1", 0, 0x21)
            .chpid("P2", 0, 0x30, "TO TAPE")
            .controlUnit(0x100)
            .controlUnit(0x200, "3590");
        HomUpko& upko = *store().find(UPKO);
        // Control unit 0x100 reaches P1 through two CHPIDs, one with a link address and one
        // without; 0x200 reaches P2 through one. The attachments have two ranges and one, so that
        // the comparison also covers a list of more than one.
        for (const HomRecord& r :
             {coi(0x100, "P1", 0x20, 0x1C), coi(0x100, "P1", 0x21, 0), coi(0x200, "P2", 0x30, 0x05),
              cai(0x100, "P1", 0x01, 2), cai(0x200, "P2", 0x02, 1)}) {
            std::string error;
            ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
        }
    }

    // Everything the stand-in holds, each family's records through the
    // loader in the order of their families.
    static void readAll()
    {
        // Reading follows one pattern: a call that fetches a family and gives its count, one call
        // per record to step through the reply, then the release. The counts must be kept to
        // exactly, since the stepping calls report no end here.
        uint32_t procs = 0;
        ASSERT_EQ(rhPRI_all(&procs), 0u);
        std::vector<LHPRI> pris(procs);
        for (LHPRI& p : pris)
            rhPRI_next(&p);
        // The processors are copied out and their reply released before the loop below, which
        // fetches a separate CHPID reply for each of them.
        rhPRI_release();
        for (const LHPRI& p : pris) {
            // A processor is loaded before its CHPIDs, which belong to it.
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &p), 0);
            uint32_t chpids = 0;
            ASSERT_EQ(rhCPI_all(p.szProcId, &chpids), 0u);
            for (uint32_t i = 0; i < chpids; ++i) {
                LHCPI c{};
                rhCPI_next(&c);
                ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &c), 0);
            }
            rhCPI_release();
        }
        uint32_t cus = 0, cais = 0;
        // One reply holds three families: each control unit followed by its own links, and after
        // the last control unit all attachments together. The loops have to take them in just that
        // order. The seeded store gives two control units, with two links and one, and then two
        // attachments.
        ASSERT_EQ(rhCUI_allWithCAIs(&cus, &cais, nullptr), 0u);
        for (uint32_t i = 0; i < cus; ++i) {
            LHCUI cu{};
            uint32_t lists = 0, cois = 0;
            rhCUI_nextCUI(&cu, &lists, &cois);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CUI, &cu), 0);
            for (uint32_t k = 0; k < cois; ++k) {
                LHCOI link{};
                rhCUI_nextCOI(&link);
                ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &link), 0);
            }
        }
        for (uint32_t i = 0; i < cais; ++i) {
            LHCAI attachment{};
            rhCUI_nextCAI(&attachment);
            // Loaded last, when the control units and processors that an attachment joins are both
            // in the model.
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CAI, &attachment), 0);
        }
        rhCUI_release();
    }

    // The stand-in's record of the object's key, as its LH record.
    template <typename LH> LH storeRecordOf(const void* object, const char* type, void (*toLH)(const uint8_t*, LH*))
    {
        RHKey key;
        HObj_RHKeyOf(object, key);
        const auto& family = store().find(UPKO)->families[type];
        // The length is given because the key is binary and may contain zero bytes, at which a
        // plain conversion from a character pointer would stop.
        const auto found = family.find(std::string(reinterpret_cast<const char*>(key.ab), RHKEY_SIZE));
        LH lh{};
        // A fatal check is not possible in a function that returns a value, so a missing record is
        // reported and the zeroed structure returned; the caller's comparison then runs against
        // that.
        EXPECT_NE(found, family.end()) << type;
        if (found != family.end())
            toLH(found->second.data(), &lh);
        return lh;
    }

    template <typename Each> static void forEachOf(OBJTYPEID type, Each each)
    {
        // The objects are collected into a list first, which is passed by address so that it can
        // be replaced as it grows, and visited afterwards.
        OCL all = ocl_new(8);
        HObj_allSet(type, &all);
        for (int32_t i = 0; i < ocl_size(all); ++i)
            each(reinterpret_cast<void*>(ocl_at(all, i)));
        ocl_del(all);
    }

    // Every loaded object against the store's record of its key, and as many
    // objects of each family as the store has records.
    void expectModelEqualsStore()
    {
        // The objects are looked up in the store and not the reverse, so a record that was never
        // loaded would go unnoticed. The counts close that gap.
        const HomUpko& upko = *store().find(UPKO);
        EXPECT_EQ(op_countObjs(TYPE_HCHPID), static_cast<int32_t>(upko.families.at("CPI ").size()));
        EXPECT_EQ(op_countObjs(TYPE_HCU), static_cast<int32_t>(upko.families.at("CUI ").size()));
        EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), static_cast<int32_t>(upko.families.at("COI ").size()));
        EXPECT_EQ(op_countObjs(TYPE_HCUPROC), static_cast<int32_t>(upko.families.at("CAI ").size()));
        forEachOf(TYPE_HCHPID, [&](void* o) {
            LHCPI stored = storeRecordOf<LHCPI>(o, "CPI ", rh2lh_CPI);
            // Starting from a copy of the stored record makes the bytes that HChpid_toLHCPI does
            // not write, padding included, equal in both. The memcmp therefore judges just what
            // the model supplies.
            LHCPI mine = stored;
            HChpid_toLHCPI(&mine, static_cast<tagHCHPID*>(o));
            // The model's record carries the CHPID's own number as the new one too, so the stored
            // side is given the same before comparing.
            stored.ulNewChpid = stored.ulChpid;
            EXPECT_EQ(std::memcmp(&mine, &stored, sizeof mine), 0) << stored.szDescription;
        });
        forEachOf(TYPE_HCU, [&](void* o) {
            LHCUI stored = storeRecordOf<LHCUI>(o, "CUI ", rh2lh_CUI);
            LHCUI mine = stored;
            HCu_toLHCUI(&mine, static_cast<tagHCU*>(o));
            stored.ulNewCuNumber = stored.ulCuNumber;
            EXPECT_EQ(std::memcmp(&mine, &stored, sizeof mine), 0) << stored.szCuUnit;
        });
        forEachOf(TYPE_HCUCHPID, [&](void* o) {
            const auto* link = static_cast<tagHCUCHPID*>(o);
            const LHCOI stored = storeRecordOf<LHCOI>(o, "COI ", rh2lh_COI);
            EXPECT_EQ(link->eDLAFlg, static_cast<uint32_t>(stored.eDLAFlg));
            EXPECT_EQ(link->ulDLA, static_cast<uint32_t>(stored.ulDLA));
            EXPECT_EQ(link->eDLA2ByteFlg, static_cast<uint32_t>(stored.eDLA2ByteFlg));
        });
        forEachOf(TYPE_HCUPROC, [&](void* o) {
            const auto* a = static_cast<tagHCUPROC*>(o);
            const LHCAI stored = storeRecordOf<LHCAI>(o, "CAI ", rh2lh_CAI);
            EXPECT_EQ(a->ulCuAddr, static_cast<uint32_t>(stored.ulCuAddr));
            // Fatal, because the loop below indexes both range lists by the model's count. It
            // leaves only this object's call, and the next object is still checked.
            ASSERT_EQ(a->ulUnitAddrNum, static_cast<uint32_t>(stored.ulRangeCount));
            for (uint32_t k = 0; k < a->ulUnitAddrNum; ++k) {
                EXPECT_EQ(a->ulUnitAddr[k], static_cast<uint32_t>(stored.alRanges[k][0]));
                EXPECT_EQ(a->ulUnitAddrRange[k], static_cast<uint32_t>(stored.alRanges[k][1]));
            }
            EXPECT_EQ(a->bCuAddrGiven, stored.bCuAddrGiven);
        });
    }
};

TEST_F(CuFamiliesOverLoopback, TheSeededStoreReadIsTheModel)
{
    seed();
    dropUnits();
    ASSERT_EQ(logon(), 0u) << host().log();
    openForUpdate();
    // Loading creates objects, so a unit of work has to be open before the records are read.
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    readAll();
    expectModelEqualsStore();
    tagHCU* cu = hiHCu_find(0x100);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 2);
    OCL containers = ocl_new(4);
    // Both links of 0x100 lead to CHPIDs of P1, so the container appears once and not once per
    // link. Without channel subsystems it is the processor itself.
    EXPECT_EQ(hiHCu_HCPSetViaHChpids(cu, &containers), 1);
    EXPECT_EQ(ocl_at(containers, 0), reinterpret_cast<intptr_t>(hiHProc_find("P1")));
    ocl_del(containers);
}

// Control unit 0x100 on P1's CHPIDs 0x20 and 0x21, read into the model with
// a change open; `linked` CHPID 0x21 connected already.
class CuConnectOverLoopback : public CuFamiliesOverLoopback {
protected:
    void start(bool linked)
    {
        // The program's caches, which the connect's loaded reply fills.
        lh_initCaches();
        UpkoBuilder(store(), UPKO).processor("P1").chpid("P1", 0, 0x20).chpid("P1", 0, 0x21).controlUnit(0x100);
        // The link and attachment seeded here make a later connect of the same set collide with
        // what the host already has.
        if (linked)
            for (const HomRecord& r : {coi(0x100, "P1", 0x21, 0), cai(0x100, "P1", 0x01, 1)}) {
                std::string error;
                ASSERT_TRUE(HomStore::put(*store().find(UPKO), r.data(), static_cast<uint32_t>(r.size()), error));
            }
        dropUnits();
        ASSERT_EQ(logon("logRecords=1\n"), 0u) << host().log();
        openForUpdate();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        readAll();
        cu_ = hiHCu_find(0x100);
        ASSERT_NE(cu_, nullptr);
        // The entries can be completed only now, since their CHPIDs exist in the model only after
        // the reading.
        set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
        set_[1].chpid = hiHChpid_find("P1", 0, 0x21);
        entries_ = ocl_new(2);
        // The list holds the addresses of the fixture's own entries, so they must stay in place as
        // long as the list is used, and deleting the list does not delete them.
        for (HCuChpidConnEntry& e : set_)
            entries_ = ocl_add(entries_, reinterpret_cast<intptr_t>(&e));
    }
    void TearDown() override
    {
        // Still null when start() failed before making the list.
        if (entries_ != nullptr)
            ocl_del(entries_);
        lh_termCaches();
        CuFamiliesOverLoopback::TearDown();
    }

    tagHCU* cu_ = nullptr;
    // The first entry gives link address 0x1C with its indicator 'Y', the second gives none. The
    // two differ so that each can be recognised in the host's log.
    HCuChpidConnEntry set_[2] = {{nullptr, 'Y', 0x1C, 'N'}, {nullptr, 'N', 0, 'N'}};
    OCL entries_ = nullptr;
};

TEST_F(CuConnectOverLoopback, TwoChpidsOfOneProcessorAreCommittedWithTheImpliedAttachment)
{
    start(false);
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0) << host().homLog();
    // Changes reach the saved store through these steps in order: the unit is ended, the menu's
    // unit is committed, and the session is logged off before the file is read.
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    // Type and length, CHPID, processor, CU number, link address and its
    // indicators, in set order.
    const std::string log = host().homLog();
    // The bytes follow the layout in coi(), low byte first: 34000000 is the length 52, 20000000
    // the CHPID, 5031 and six blanks the processor, 00010000 control unit 0x100, 1C000000 the link
    // address. The last two bytes are the indicators 'Y' and 'N'.
    const size_t first = log.find("  > COI  434F492034000000200000005031202020202020000100001C00000000000000594E");
    const size_t second = log.find("  > COI  434F4920340000002100000050312020202020200001000000000000000000004E4E");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_EQ(kept.find(UPKO)->families["COI "].size(), 2u);
    // Both CHPIDs belong to P1, so they share one attachment. The test did not ask for it: the
    // host adds it with the connection, and the model has to show it as well.
    EXPECT_EQ(kept.find(UPKO)->families["CAI "].size(), 1u);
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 2);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 2);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
}

TEST_F(CuConnectOverLoopback, ARangeDisconnectSendsTheFirstInItsRequestBlockAndTakesAllAway)
{
    start(false);
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0) << host().homLog();
    // Zeroed, then filled with only the three values that identify a link; the link address is not
    // needed to take one away.
    LHCOI cois[2] = {};
    for (uint32_t i = 0; i < 2; ++i) {
        cois[i].ulChpid = static_cast<int32_t>(0x20 + i);
        std::strcpy(cois[i].szProcId, "P1");
        cois[i].ulCuNumber = 0x100;
    }
    // Calls the request layer directly instead of going through the control unit object, so the
    // checks that follow are on the log and the saved store and not on the model.
    ASSERT_EQ(rhCOI_disconRange(2, cois), 0u) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    const std::string log = host().homLog();
    const size_t range =
        log.find("application \"HRB_DISCONNECT(PCU-CHPID) RANGE\" records 1: remote rc 0, rc 0, reason 0\n");
    ASSERT_NE(range, std::string::npos) << log;
    // The text searched for ends with its newline, so the next character starts the record's line.
    // The 33 characters are the 9 of the prefix and 24 hex digits: type, length and CHPID 0x21.
    // CHPID 0x20 is the one in the request block, which is why the log counts one record for two
    // links.
    EXPECT_EQ(log.compare(log.find('\n', range) + 1, 33, "  > COI  434F49203400000021000000"), 0)
        << "only the second travels as a record\n"
        << log;
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_TRUE(kept.find(UPKO)->families["COI "].empty());
    EXPECT_TRUE(kept.find(UPKO)->families["CAI "].empty()) << "the last connection took the attachment";
}

// The control unit's delete comes back as its one implied delete; its two
// connections and its attachment go with it in the model and on the host.
TEST_F(CuConnectOverLoopback, ADeletedControlUnitIsCommittedWithoutItsConnectionsAndAttachment)
{
    start(false);
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0) << host().homLog();
    ASSERT_EQ(op_countObjs(TYPE_HCUCHPID), 2);
    ASSERT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    // The table for the host's updates has to exist before the reply to the delete is processed.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    uint32_t implied = 0;
    // The delete does not return 0 although it worked: the status says that implied records came
    // back, and the count must be handed on so that they are processed.
    ASSERT_EQ(rhCUI_del(0x100, &implied), RH_STATUS_IMPLIED) << host().homLog();
    ASSERT_EQ(implied, 1u);
    // Here too the expected result is a code of its own, which tells the caller that the model was
    // changed by implied updates.
    ASSERT_EQ(hiImpUpd_processRecords(implied), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    STA* deleted = sta_new(8, HI_UPDATES_GROWTH, 0);
    // At this point the objects are only marked as deleted: 1 control unit, 2 links and 1
    // attachment make 4. They are still there to be listed.
    EXPECT_EQ(hiDeletedHObjSet(&deleted), 4u) << "the control unit, its two links and its attachment";
    for (uint32_t i = 0; i < sta_size(deleted); ++i)
        hiHObj_clearDeletePending(sta_at(deleted, i));
    sta_del(deleted);
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_TRUE(kept.find(UPKO)->families["CUI "].empty());
    EXPECT_TRUE(kept.find(UPKO)->families["COI "].empty());
    EXPECT_TRUE(kept.find(UPKO)->families["CAI "].empty());
    // The CHPIDs were only connected to the control unit, so both remain, in the store and in the
    // model.
    EXPECT_EQ(kept.find(UPKO)->families["CPI "].size(), 2u);
    EXPECT_EQ(hiHCu_find(0x100), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 2);
}

TEST_F(CuConnectOverLoopback, ARefusedConnectLeavesModelAndSavedStore)
{
    // CHPID 0x21 is connected already while 0x20 is free, so only one entry of the set is at
    // fault.
    start(true);
    const std::string before = PlatformRoot::readFile(storeFile());
    EXPECT_TRUE(rh_failed(HCu_connectHChpidSet(cu_, entries_)));
    // The set is accepted or refused as a whole: 0x20 was not connected although nothing stood
    // against it, and the link that existed is still there.
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    // Compared as a whole file, so any trace of the refused connect would show, not just a changed
    // number of links.
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

// The host-object library's online backend, as a configuration's start has
// it (the fixture's start makes the record caches), for the calls that read
// through the seam and keep what the host accepted.
class OnlineBackend {
public:
    // The backend in use before is remembered and put back by the destructor, so that it returns
    // even when a fatal check leaves the test early.
    OnlineBackend() : previous_(rh_installHostCalls(&hi_hostCalls())) {}
    ~OnlineBackend() { rh_installHostCalls(previous_); }
    // A copy would put the earlier backend back a second time, at a moment of its own.
    OnlineBackend(const OnlineBackend&) = delete;
    OnlineBackend& operator=(const OnlineBackend&) = delete;

private:
    RHHostCalls* previous_;
};

// Attached to P1 through CHPID 0x20 with unit addresses 0x00 to 0x0F.
TEST_F(CuConnectOverLoopback, AnAttachmentThroughOneChpidIsCommittedWithItsConnection)
{
    start(false);
    // Installed after start(), so the reading of the store still went through the backend that was
    // in place before.
    OnlineBackend online;
    HCuProcAttrs attrs{0x01, -1, 1, 1, {{0x00, 0x0F}}, 2, HCUPROC_GIVEN_NO};
    // Unlike the connect of a set, this sends the attachment itself, with its addresses, instead
    // of leaving it to be implied by the connection.
    ASSERT_EQ(HCuProc_connect(cu_, &set_[0], &attrs), 0) << host().homLog();
    ASSERT_EQ(hiUOWEnd(), 0u);
    ASSERT_EQ(hiUOWCommitMenuUOW(1), 0u);
    logoff();
    // CU number, processor, CSS 0, protocol, one range of 16 from 0, CU
    // address, concurrency level, the given byte 0xD5; then the connection.
    const std::string log = host().homLog();
    const size_t attachment = log.find("  > CAI  434149209C00000000010000503120202020202000000000");
    const size_t connection = log.find("  > COI  434F492034000000200000005031202020202020000100001C00000000000000594E");
    ASSERT_NE(attachment, std::string::npos) << log;
    ASSERT_NE(connection, std::string::npos) << log;
    EXPECT_LT(attachment, connection);
    // Searched from the attachment's record on, since short runs of digits could occur earlier. By
    // the layout in cai() these are offsets 28 to 43: protocol 1, one range, start 0, extent 0x0F.
    EXPECT_NE(log.find("010000000100000000000000"
                       "0F000000",
                       attachment),
              std::string::npos)
        << log;
    HomStore kept = saved();
    ASSERT_NE(kept.find(UPKO), nullptr);
    EXPECT_EQ(kept.find(UPKO)->families["CAI "].size(), 1u);
    EXPECT_EQ(kept.find(UPKO)->families["COI "].size(), 1u);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    // The model keeps the extent as it was given, 0x0F for sixteen addresses, and not the number
    // of addresses.
    EXPECT_EQ(HCuProc_find(cu_, HChpid_getHCP(set_[0].chpid))->ulUnitAddrRange[0], 0x0Fu);
}

TEST_F(CuConnectOverLoopback, ARefusedAttachmentLeavesModelAndSavedStore)
{
    start(true);
    OnlineBackend online;
    const std::string before = PlatformRoot::readFile(storeFile());
    HCuProcAttrs attrs{0x01, -1, 1, 1, {{0x00, 0x0F}}, 2, HCUPROC_GIVEN_NO};
    // CHPID 0x20 itself is free; the existing attachment came with the link through 0x21. The
    // refusal therefore concerns the attachment, and the connection that would have followed it
    // must not be made either.
    EXPECT_TRUE(rh_failed(HCuProc_connect(cu_, &set_[0], &attrs))) << "P1 has the attachment already";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 1);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    EXPECT_EQ(HCuProc_find(cu_, HChpid_getHCP(set_[0].chpid))->ulCuAddr, 0x01u);
    ASSERT_EQ(hiUOWBackout(), 0u);
    dropUnits();
    logoff();
    EXPECT_EQ(PlatformRoot::readFile(storeFile()), before);
}

} // namespace
} // namespace kwbtest

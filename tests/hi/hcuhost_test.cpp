// Control units with their CHPID links and attachments read from the HOM
// server stand-in in-process, loaded into host objects, and their cached
// records fetched from the host when the cache lacks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuchpidset.h"
#include "hi/hcudevset.h"
#include "hi/hcuproc.h"
#include "hi/hcureload.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/sta.h"
#include "objs/comp.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "standin_fixture.h"
#include "support/upko_builder.h"
#include "work_upko.h"

namespace {

using kwbtest::UpkoBuilder;

using hitest::UPKO;

// Builds a 52-byte connection record: CHPID at offset 8, processor name padded to eight characters
// at 12, control unit number at 20, link address at 24. The indicator at 32 is 'Y' whatever the
// address is, so coi(0x100, "P2", 0x30, 0) still carries it. The channel subsystem at offset 36 is
// not set here.
HomRecord coi(uint32_t cu, const char* proc, uint32_t chpid, uint32_t linkAddress)
{
    HomRecord r = UpkoBuilder::record("COI ", 52);
    UpkoBuilder::number(r, 8, chpid);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 20, cu);
    UpkoBuilder::number(r, 24, linkAddress);
    r[32] = 'Y';
    r[33] = 'N';
    return r;
}

// Builds the attachment of a control unit to a processor. The unit address range is held as a
// start and a distance, not as a count: 0 and 31 cover the addresses 0 to 31. The attribute and
// model tests expect these same values back, so a change here has to be made there too.
HomRecord cai(uint32_t cu, const char* proc, uint32_t cuAddr)
{
    HomRecord r = UpkoBuilder::record("CAI ", 156);
    UpkoBuilder::number(r, 8, cu);
    UpkoBuilder::text(r, 12, 8, proc);
    UpkoBuilder::number(r, 28, 1);  // protocol
    UpkoBuilder::number(r, 32, 1);  // one range
    UpkoBuilder::number(r, 36, 0);  // from 0
    UpkoBuilder::number(r, 40, 31); // 32 addresses
    UpkoBuilder::number(r, 100, cuAddr);
    UpkoBuilder::number(r, 104, 2); // concurrency level
    r[116] = 'N';
    return r;
}

// Seeds the host's store with processor P1, its CHPID 0x20 and control unit 0x100 with one
// connection and one attachment. The model stays empty until a test calls loadUpko or loads
// objects itself, so a test can choose which partners exist when a record arrives.
class CuHost : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because server() and host() are used right after it.
        // Clearing the log comes last, so a test that calls loadUpko straight away finds its
        // requests counted from index 0.
        StandInTest::SetUp();
        lh_initCaches();
        host().openForUpdate(UPKO);
        UpkoBuilder(server().store(), UPKO).processor("P1").chpid("P1", 0, 0x20, "TO DASD").controlUnit(0x100);
        host().put(coi(0x100, "P1", 0x20, 0x1C));
        host().put(cai(0x100, "P1", 0x05));
        // The host-object library's online backend, as its start-up installs.
        previous_ = rh_installHostCalls(&hi_hostCalls());
        server().clearLog();
    }
    void TearDown() override
    {
        // Drops the list of control units that loadUpko leaves open when one of its assertions
        // returns early. The production flag is reset here because some tests set it and end
        // without taking it back. The base class goes last, mirroring the set-up.
        rhCUI_release();
        rh_installHostCalls(previous_);
        setConfigIsProd(0);
        lh_termCaches();
        StandInTest::TearDown();
    }

    // Processor and CHPIDs by their single gets, then the control units with
    // what hangs on them, each record through the loader.
    void loadUpko(std::initializer_list<uint32_t> chpids = {0x20})
    {
        // Partners are loaded before the records that name them: processor, CHPIDs, control unit,
        // then connections and attachment. A connection whose CHPID is not in the model is
        // rejected with RH_RC_BAD_HOST_DATA, so this order cannot be turned round.
        LHPRI pri{};
        ASSERT_EQ(rhPRI_get("P1", &pri), 0u);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        for (uint32_t chpid : chpids) {
            LHCPI cpi{};
            ASSERT_EQ(rhCPI_get("P1", 0, chpid, &cpi), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        }
        uint32_t count = 0, cais = 0;
        // One request brings the control units with everything on them. The calls below then step
        // through the kept reply in a fixed order: the control unit, its connections, its
        // attachment.
        ASSERT_EQ(rhCUI_allWithCAIs(&count, &cais, nullptr), 0u);
        ASSERT_EQ(count, 1u);
        ASSERT_EQ(cais, 1u);
        LHCUI cu{};
        uint32_t lists = 0, cois = 0;
        rhCUI_nextCUI(&cu, &lists, &cois);
        // The host's connections must match the CHPIDs passed in one for one. A test that adds a
        // connection to the store also has to name its CHPID in the call, as loadUpko({0x20,
        // 0x21}) does.
        ASSERT_EQ(cois, chpids.size());
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CUI, &cu), 0);
        for (uint32_t i = 0; i < cois; ++i) {
            LHCOI link{};
            rhCUI_nextCOI(&link);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_COI, &link), 0);
        }
        LHCAI attachment{};
        rhCUI_nextCAI(&attachment);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_CAI, &attachment), 0);
        rhCUI_release();
    }

private:
    RHHostCalls* previous_ = nullptr;
};

// The host deletes the control unit with its two connections and its
// attachment and reports only the control unit; the model's implied
// deletes take the links and the attachment along.
TEST_F(CuHost, ADeletedControlUnitIsReportedAloneAndItsLinksAndAttachmentFollow)
{
    // The second CHPID and its connection go into the store before the load, so the model ends up
    // with two links and one attachment, since both CHPIDs belong to P1.
    UpkoBuilder(server().store(), UPKO).chpid("P1", 0, 0x21, "TO TAPE");
    host().put(coi(0x100, "P1", 0x21, 0x1D));
    loadUpko({0x20, 0x21});
    tagHCU* cu = hiHCu_find(0x100);
    ASSERT_NE(cu, nullptr);
    ASSERT_EQ(vla_size(cu->vlaHCuChpids), 2);
    ASSERT_EQ(vla_size(cu->vlaHCuProcs), 1);
    const auto item = [](const tagVLA* links, int32_t i) { return reinterpret_cast<const void*>(vla_get(links, i)); };
    // The addresses are noted while the lists still hold them. After the delete they are looked up
    // among the marked objects, and they must not be used once the clean-up has run.
    const std::vector<const void*> along{cu, item(cu->vlaHCuChpids, 0), item(cu->vlaHCuChpids, 1),
                                         item(cu->vlaHCuProcs, 0)};
    // The table of updates has to exist before the delete, whose implied change is processed from
    // it further down. The clean-up takes it away again, which the null check near the end
    // confirms.
    GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    server().clearLog();

    uint32_t implied = 0;
    // Success with implied changes has its own status, not 0. The count is 1 although four objects
    // will leave the model, because the host names only the control unit.
    ASSERT_EQ(rhCUI_del(0x100, &implied), RH_STATUS_IMPLIED);
    ASSERT_EQ(implied, 1u);
    ASSERT_EQ(server().requests().size(), 1u);
    const std::vector<HomRecord>& reply = server().requests()[0].replyRecords;
    ASSERT_EQ(reply.size(), 1u);
    const HomRecord& idi = reply[0];
    ASSERT_EQ(idi.size(), 124u);
    EXPECT_EQ(std::memcmp(idi.data(), "IDI ", 4), 0);
    EXPECT_EQ(le_get32(idi.data() + 4), 124u);
    EXPECT_EQ(le_get32(idi.data() + 8), static_cast<uint32_t>(HRB_DELETE));
    EXPECT_EQ(le_get32(idi.data() + 12), static_cast<uint32_t>(HRB_PCU));
    EXPECT_EQ(le_get32(idi.data() + 24), 0x100u);
    // Everything after the control unit number at offset 24 is zero, so the record itself gives no
    // hint of the links. The model has to find them through the control unit's own lists.
    EXPECT_TRUE(std::all_of(idi.begin() + 28, idi.end(), [](uint8_t b) { return b == 0; })) << "no qualifiers";

    ASSERT_EQ(hiImpUpd_processRecords(implied), static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    STA* deleted = sta_new(8, HI_UPDATES_GROWTH, 0);
    // The expected count is four: the control unit, its two CHPID links and its one attachment.
    // The equal count together with the search below shows that nothing else was marked, the
    // CHPIDs and the processor included.
    ASSERT_EQ(hiDeletedHObjSet(&deleted), along.size());
    std::vector<const void*> marked;
    for (uint32_t i = 0; i < sta_size(deleted); ++i)
        marked.push_back(sta_at(deleted, i));
    for (const void* object : along) {
        EXPECT_NE(std::find(marked.begin(), marked.end(), object), marked.end())
            << HObj_typeName(HObj_check(object)->hdr.type);
        // The status is masked and compared with both flags, so an object that is marked deleted
        // but not pending, or the reverse, fails the check.
        EXPECT_EQ(HObj_check(object)->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK),
                  HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    }
    // The pending mark is taken off each object before the clean-up, standing for the
    // acknowledgement of the delete. Only after both steps are the pools expected to be empty.
    for (uint32_t i = 0; i < sta_size(deleted); ++i)
        hiHObj_clearDeletePending(sta_at(deleted, i));
    sta_del(deleted);
    ASSERT_EQ(hiImpUpdate_cleanup(), 0);
    EXPECT_EQ(hiHCu_find(0x100), nullptr);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 2) << "the CHPIDs stay";
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    HomUpko& upko = *server().store().find(UPKO);
    EXPECT_TRUE(upko.families["CUI "].empty());
    EXPECT_TRUE(upko.families["COI "].empty());
    EXPECT_TRUE(upko.families["CAI "].empty());
}

// Follows one load from the request on the wire to the finished objects. The links are checked
// from both ends, since a link that hangs only on the control unit would be missed by code that
// starts at the CHPID.
TEST_F(CuHost, AllControlUnitsWithAttachmentsBecomeLinkedHostObjects)
{
    loadUpko();
    // One request each for the processor and the CHPID, then a single one for the control unit
    // with its connection and attachment, which is why index 2 is looked at.
    ASSERT_EQ(server().requests().size(), 3u);
    const HomLoggedRequest& all = server().requests()[2];
    EXPECT_EQ(all.function, HRB_GET);
    EXPECT_EQ(all.object, 13u);
    EXPECT_EQ(le_get32(all.hrb.data() + HRB_SCOPE), 4u);
    // The code 92 stands in the third qualifier entry here. When a single control unit is read
    // again, the same code stands in the first entry.
    EXPECT_EQ(le_get32(all.hrb.data() + HRB_QUAL + 2 * HRB_ENTRY_SIZE + HRB_QUAL_CODE), 92u);

    tagHPROC* proc = hiHProc_find("P1");
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x20);
    tagHCU* cu = hiHCu_find(0x100);
    ASSERT_NE(proc, nullptr);
    ASSERT_NE(chpid, nullptr);
    ASSERT_NE(cu, nullptr);
    EXPECT_STREQ(chpid->szLocation, "TO DASD");
    EXPECT_STREQ(cu->szCuUnit, "2107");
    EXPECT_EQ(op_countObjs(TYPE_HCU), 1);
    ASSERT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    ASSERT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    // The lists hold plain integers, so each element is cast back to its object type. The cast
    // checks nothing, and the type has to fit the list it is read from.
    auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0));
    EXPECT_EQ(link->lpHChpid, chpid);
    EXPECT_EQ(link->lpHCu, cu);
    EXPECT_EQ(link->eDLAFlg, static_cast<uint32_t>('Y'));
    EXPECT_EQ(link->ulDLA, 0x1Cu);
    // The CHPID's list holds the very same link object, not a second one for the other direction.
    EXPECT_EQ(vla_get(chpid->vlaHCuChpids, 0), reinterpret_cast<intptr_t>(link));
    auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(cu->vlaHCuProcs, 0));
    EXPECT_EQ(attachment->lpHCu, cu);
    EXPECT_EQ(attachment->lpHProc, proc);
    EXPECT_EQ(attachment->ulCuAddr, 0x05u);
    EXPECT_EQ(attachment->ulUnitAddrRange[0], 31u);
}

TEST_F(CuHost, AControlUnitsRecordIsReadOnceFromTheHostAndThenCached)
{
    loadUpko();
    tagHCU* cu = hiHCu_find(0x100);
    server().clearLog();
    void* record = nullptr;
    // Loading the model does not fill this cache, so the first call still costs one request. The
    // log was cleared just before so that this request stands alone.
    ASSERT_EQ(HObj_getLHObj(cu, &record, &lhCUICache), 0);
    ASSERT_EQ(server().requests().size(), 1u);
    const HomLoggedRequest& get = server().requests()[0];
    EXPECT_EQ(get.function, HRB_GET);
    EXPECT_EQ(get.object, 13u);
    EXPECT_EQ(le_get32(get.hrb.data() + HRB_OBJ_NR), 0x100u);
    ASSERT_EQ(get.replyRecords.size(), 1u);
    const auto* cui = static_cast<const LHCUI*>(record);
    EXPECT_EQ(cui->ulCuNumber, 0x100);
    EXPECT_STREQ(cui->szCuUnit, "2107");
    EXPECT_EQ(le_get32(get.replyRecords[0].data() + 8), 0x100u);
    // In the reply the unit type is padded with blanks to eight characters and has no terminator,
    // while the cached record holds it as the C string "2107". Hence the two kinds of comparison.
    EXPECT_EQ(std::memcmp(get.replyRecords[0].data() + 12, "2107    ", 8), 0);

    void* again = nullptr;
    ASSERT_EQ(HObj_getLHObj(cu, &again, &lhCUICache), 0);
    // The second call returns the same address and sends nothing, so a caller gets the cached
    // record itself and not a copy of its own.
    EXPECT_EQ(again, record);
    EXPECT_EQ(server().requests().size(), 1u);
}

// Goes through three sources in turn: the host, the cache, and neither. The last case needs both
// an empty cache and the production flag, because a cached record would answer without asking the
// host.
TEST_F(CuHost, AttachmentAttributesComeFromTheCacheOrOneGetlinkAndNotFromAProductionFile)
{
    loadUpko();
    auto* attachment = reinterpret_cast<tagHCUPROC*>(vla_get(hiHCu_find(0x100)->vlaHCuProcs, 0));
    server().clearLog();
    HCuProcAttrs attrs{};
    ASSERT_EQ(HCuProc_getAttrs(attachment, &attrs), 0);
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests()[0].function, HRB_GETLINK);
    EXPECT_EQ(server().requests()[0].object, 13u);
    EXPECT_EQ(attrs.ulCuAddr, 0x05u);
    EXPECT_EQ(attrs.ulProtocol, 1u);
    EXPECT_EQ(attrs.ulUnitAddrNum, 1u);
    EXPECT_EQ(attrs.aRanges[0].ulUnitAddrRange, 31u);
    EXPECT_EQ(attrs.ulConcurrency, 2u);
    HCuProcAttrs cached{};
    ASSERT_EQ(HCuProc_getAttrs(attachment, &cached), 0);
    EXPECT_EQ(server().requests().size(), 1u);
    // Compares the whole structure, so the fields not checked one by one above must agree as well.
    EXPECT_EQ(std::memcmp(&cached, &attrs, sizeof attrs), 0);

    lh_clearCaches();
    setConfigIsProd(1);
    HCuProcAttrs untouched;
    // A fill pattern rather than zeros shows that the failing call writes nothing into the
    // caller's structure. Clearing it to zero would go unnoticed if the structure had started out
    // zeroed.
    std::memset(&untouched, 0x5A, sizeof untouched);
    HCuProcAttrs kept = untouched;
    EXPECT_EQ(HCuProc_getAttrs(attachment, &kept), RH_RC_PROD_FILE);
    EXPECT_EQ(std::memcmp(&kept, &untouched, sizeof kept), 0);
    // Still the one request from the first read: the refusal happens before anything is sent.
    EXPECT_EQ(server().requests().size(), 1u);
}

TEST_F(CuHost, ARecordWhosePartnerTheHostLacksLeavesNoObject)
{
    loadUpko();
    LHCOI stray{};
    // Processor P1 and control unit 0x100 are both in the model, so the missing CHPID 0x21 is the
    // only cause of the failure.
    stray.ulChpid = 0x21;
    std::strcpy(stray.szProcId, "P1");
    stray.ulCuNumber = 0x100;
    EXPECT_EQ(HCuChpid_loadAndLink(&stray), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    // A later key search of the pool finds what is there.
    LHCOI known{};
    known.ulChpid = 0x20;
    std::strcpy(known.szProcId, "P1");
    known.ulCuNumber = 0x100;
    // The key is that of the link already loaded with 'Y'. The load must find this link and change
    // it in place: the count stays 1 and the flag turns to 'N'.
    known.eDLAFlg = 'N';
    EXPECT_EQ(HCuChpid_loadAndLink(&known), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
    EXPECT_EQ(reinterpret_cast<tagHCUCHPID*>(vla_get(hiHCu_find(0x100)->vlaHCuChpids, 0))->eDLAFlg,
              static_cast<uint32_t>('N'));
}

TEST_F(CuHost, AControlUnitReadAgainBringsItsConnectionsAndAttachmentsIntoTheModel)
{
    LHPRI pri{};
    ASSERT_EQ(rhPRI_get("P1", &pri), 0u);
    ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
    LHCPI cpi{};
    ASSERT_EQ(rhCPI_get("P1", 0, 0x20, &cpi), 0u);
    ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
    // The control unit is made from its number alone, with no unit type and no links. The
    // processor and the CHPID are loaded beforehand, as the reload brings only the control unit's
    // records and must find their partners.
    tagHCU* cu = HCu_saveNew(0x100);
    server().clearLog();
    ASSERT_EQ(HCu_reloadWithAttachments(cu), 0);
    ASSERT_EQ(server().requests().size(), 1u);
    const HomLoggedRequest& get = server().requests()[0];
    EXPECT_EQ(get.function, HRB_GET);
    EXPECT_EQ(get.object, 13u);
    EXPECT_EQ(get.application, "get CUI (with attachm)");
    EXPECT_EQ(le_get32(get.hrb.data() + HRB_OBJ_NR), 0x100u);
    // The read of one control unit has scope 1 and an object count of 1, where the read of all
    // control units uses scope 4.
    EXPECT_EQ(le_get32(get.hrb.data() + HRB_SCOPE), 1u);
    EXPECT_EQ(le_get32(get.hrb.data() + HRB_OBJ_COUNT), 1u);
    EXPECT_EQ(le_get32(get.hrb.data() + HRB_QUAL + HRB_QUAL_CODE), 92u);
    // The control unit, its one connection and its one attachment, all in the same reply.
    EXPECT_EQ(get.replyRecords.size(), 3u);
    EXPECT_STREQ(cu->szCuUnit, "2107");
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 1);
    EXPECT_EQ(vla_size(cu->vlaHCuProcs), 1);

    // A control unit the host lacks: its code, nothing loaded.
    tagHCU* unknown = HCu_saveNew(0x200);
    EXPECT_TRUE(rh_failed(HCu_reloadWithAttachments(unknown)));
    EXPECT_EQ(vla_size(unknown->vlaHCuChpids), 0);

    // A read, sent without the update flag: a production file does not
    // stop it as it stops every update.
    setConfigIsProd(1);
    server().clearLog();
    EXPECT_EQ(HCu_reloadWithAttachments(cu), 0);
    EXPECT_EQ(server().requests().size(), 1u);
}

// The devices exist only in the model, so each read needs a prepared answer. An empty answer
// without an error counts as success, which lets the test look at the requests alone.
TEST_F(CuHost, EachDeviceIsReadAgainUntilTheFirstFailure)
{
    tagHCU* cu = HCu_saveNew(0x100);
    for (uint32_t id : {0x0A010000u, 0x0A010001u})
        ASSERT_EQ(HObjs_link(HDev_saveNew(id), cu), 0);
    answer(HRB_GET, HRB_DEV, {});
    answer(HRB_GET, HRB_DEV, {});
    ASSERT_EQ(HCu_reloadHDevsWithAttachments(cu), 0);
    ASSERT_EQ(server().requests().size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        const HomLoggedRequest& get = server().requests()[i];
        EXPECT_EQ(get.object, HRB_DEV);
        EXPECT_EQ(get.application, "get DVI (with attachm)");
        // One request per device in the order they were linked: 0x0A010000 first, then 0x0A010001.
        EXPECT_EQ(le_get32(get.hrb.data() + HRB_OBJ_NR), 0x0A010000u + i);
        EXPECT_EQ(le_get32(get.hrb.data() + HRB_QUAL + HRB_QUAL_CODE), 92u);
    }
    server().clearLog();
    // One refusal is enough for two devices, because the second must not be asked for.
    answer(HRB_GET, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(HCu_reloadHDevsWithAttachments(cu)));
    EXPECT_EQ(server().requests().size(), 1u) << "the loop ends at the first failure";
}

// A control unit connected to CHPIDs of two processors that the model has
// no attachment of yet: the host's store holds what the host makes of it.
class CuChpidSetHost : public CuHost {
protected:
    void SetUp() override
    {
        // The base class has stored the connection and attachment for P1, and those for P2 are
        // added here. The model gets none of them, so a test can tell what came from the connect
        // reply and what from reading the control unit again.
        CuHost::SetUp();
        UpkoBuilder(server().store(), UPKO).processor("P2").chpid("P2", 0, 0x30).partition("P1", 0, "LP1", 1);
        host().put(coi(0x100, "P2", 0x30, 0x2C));
        host().put(cai(0x100, "P2", 0x06));
        for (const char* id : {"P1", "P2"}) {
            LHPRI pri{};
            ASSERT_EQ(rhPRI_get(id, &pri), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        }
        for (auto [proc, chpid] : {std::pair{"P1", 0x20u}, {"P2", 0x30u}}) {
            LHCPI cpi{};
            ASSERT_EQ(rhCPI_get(proc, 0, chpid, &cpi), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
        }
        LHPAI pai{};
        ASSERT_EQ(rhPAI_get("P1", 0, "LP1", &pai), 0u);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        cu_ = HCu_saveNew(0x100);
        dev_ = HDev_saveNew(0x0A010000);
        // The device hangs on the control unit and also directly on partition LP1. The second link
        // is the one a successful connect removes and a refused one has to keep.
        ASSERT_EQ(HObjs_link(dev_, cu_), 0);
        ASSERT_EQ(HObjs_link(dev_, hiHPart_find("P1", 0, "LP1", 0)), 0);
        // The list holds the addresses of the fixture's own entries. Their CHPIDs are still null
        // here; a test fills them in afterwards and the list sees the change without being
        // rebuilt.
        entries_ = ocl_new(2);
        for (HCuChpidConnEntry& e : set_)
            entries_ = ocl_add(entries_, reinterpret_cast<intptr_t>(&e));
        server().clearLog();
    }
    void TearDown() override
    {
        entries_ = ocl_del(entries_);
        CuHost::TearDown();
    }
    // Picks out the control unit requests, so that others sent on the way do not disturb the
    // counts. The result is a copy and stays usable after the log is cleared.
    std::vector<HomLoggedRequest> cuRequests()
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object == HRB_PCU)
                out.push_back(r);
        return out;
    }

    tagHCU* cu_ = nullptr;
    tagHDEV* dev_ = nullptr;
    // Each entry gives the CHPID, the link address indicator, the link address and a second
    // indicator. They are sent at offsets 32, 24 and 33 of the connection record, the CHPID
    // supplying its number, processor and channel subsystem.
    HCuChpidConnEntry set_[2] = {{nullptr, 'Y', 0x1C, 'N'}, {nullptr, 'N', 0, 'N'}};
    OCL entries_ = nullptr;
};

// The prepared reply lists both connections but no attachments. The control unit has none in the
// model either, so the connect has to read it again, and that read brings the attachments for P1
// and P2 from the store.
TEST_F(CuChpidSetHost, EachEntryIsSentAndOnlyTheFirstNewProcessorGetsItsImpliedAttachments)
{
    set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
    set_[1].chpid = hiHChpid_find("P2", 0, 0x30);
    answer(HRB_CONNECT, HRB_PCU, {coi(0x100, "P1", 0x20, 0x1C), coi(0x100, "P2", 0x30, 0)});
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0);
    const std::vector<HomLoggedRequest> sent = cuRequests();
    // Both entries travel as two records of a single connect request. The second request is the
    // read that follows it.
    ASSERT_EQ(sent.size(), 2u);
    ASSERT_EQ(sent[0].records.size(), 2u);
    const HomRecord& first = sent[0].records[0];
    EXPECT_EQ(le_get32(first.data() + 8), 0x20u);
    EXPECT_EQ(std::memcmp(first.data() + 12, "P1      ", 8), 0);
    EXPECT_EQ(le_get32(first.data() + 20), 0x100u);
    EXPECT_EQ(le_get32(first.data() + 24), 0x1Cu);
    EXPECT_EQ(first[32], 'Y');
    EXPECT_EQ(le_get32(sent[0].records[1].data() + 8), 0x30u);
    EXPECT_EQ(std::memcmp(sent[0].records[1].data() + 12, "P2      ", 8), 0);
    EXPECT_EQ(sent[1].application, "get CUI (with attachm)") << "read again once";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 2);
    // The control unit is attached to both processors, yet the device gets an attachment to P1
    // only, the processor of the first entry that was new.
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 2);
    EXPECT_NE(hiHDevProc_find("P1", 0x0A010000, 0), nullptr);
    EXPECT_EQ(hiHDevProc_find("P2", 0x0A010000, 0), nullptr) << "the second processor is left to the caller";
    EXPECT_EQ(vla_size(dev_->vlaHParts), 0) << "level 8: the partitions come from the attachments now";
}

// Three outcomes short of a full connect: a refusal, which changes nothing; a reply with fewer
// connections than were asked for, which is reported; and an empty list, which succeeds without a
// request.
TEST_F(CuChpidSetHost, ARefusedOrShortAnswerLeavesThePartitionLinksOrIsReported)
{
    set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
    set_[1].chpid = hiHChpid_find("P2", 0, 0x30);
    answer(HRB_CONNECT, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(HCu_connectHChpidSet(cu_, entries_)));
    EXPECT_EQ(vla_size(dev_->vlaHParts), 1) << "the host still has them";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 0);
    EXPECT_EQ(cuRequests().size(), 1u);

    // Two entries are sent and one connection comes back, so the call fails although the host did
    // not refuse.
    answer(HRB_CONNECT, HRB_PCU, {coi(0x100, "P1", 0x20, 0x1C)});
    EXPECT_EQ(HCu_connectHChpidSet(cu_, entries_), static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS));

    OCL empty = ocl_new(1);
    server().clearLog();
    EXPECT_EQ(HCu_connectHChpidSet(cu_, empty), 0);
    EXPECT_TRUE(server().requests().empty());
    ocl_del(empty);
}

// Adds a connected starting state for the disconnect tests, and a helper that makes CHPID lists.
// The caller has to delete each list it gets.
class CuChpidDisconnectHost : public CuChpidSetHost {
protected:
    // The control unit connected to both CHPIDs, its devices attached to P1.
    void connectBoth()
    {
        set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
        set_[1].chpid = hiHChpid_find("P2", 0, 0x30);
        answer(HRB_CONNECT, HRB_PCU, {coi(0x100, "P1", 0x20, 0x1C), coi(0x100, "P2", 0x30, 0)});
        ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0);
        // Guards the starting state: without this device attachment, the later checks that it has
        // gone would pass without proving anything.
        ASSERT_NE(hiHDevProc_find("P1", 0x0A010000, 0), nullptr);
        server().clearLog();
    }
    OCL chpidSet(std::initializer_list<tagHCHPID*> chpids)
    {
        OCL set = ocl_new(2);
        for (tagHCHPID* c : chpids)
            set = ocl_add(set, reinterpret_cast<intptr_t>(c));
        return set;
    }
};

// CHPID 0x20 is the control unit's only way to P1. Taking it away removes the link, then the
// control unit's attachment to P1, and with it the device's. The link to P2 stays, hence one
// remaining.
TEST_F(CuChpidDisconnectHost, EachLinkedChpidIsDisconnectedAndTheUnreachableAttachmentsGo)
{
    connectBoth();
    tagHCHPID* p1 = hiHChpid_find("P1", 0, 0x20);
    OCL set = chpidSet({p1});
    answer(HRB_DISCONNECT, HRB_PCU, {});
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, set), 0);
    const std::vector<HomLoggedRequest> sent = cuRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].function, static_cast<uint32_t>(HRB_DISCONNECT));
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 1);
    EXPECT_EQ(HCuProc_find(cu_, HChpid_getHCP(p1)), nullptr) << "its last link to P1 went";
    EXPECT_EQ(hiHDevProc_find("P1", 0x0A010000, 0), nullptr) << "the device no longer reaches P1";

    server().clearLog();
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, set), 0) << "no longer linked: skipped";
    EXPECT_TRUE(cuRequests().empty());
    ocl_del(set);
}

// The clean-up of attachments does not depend on a disconnect having been sent. The attachment is
// built by hand here because the control unit was never connected in this test.
TEST_F(CuChpidDisconnectHost, AnUnlinkedChpidSendsNothingButTheGhostsAreStillDeleted)
{
    // An attachment left to P1 although the control unit reaches no CHPID there.
    LHDAI record{};
    record.ulDevId = 0x0A010000;
    std::memcpy(record.szProcId, "P1      ", 8);
    tagHDEVPROC* ghost = nullptr;
    ASSERT_EQ(HDevProc_updateFromLHDAI(&ghost, &record), 0);
    ASSERT_EQ(HObjs_link(ghost, dev_), 0);
    // The attachment needs both ends, the device and the processor side taken from the CHPID,
    // before it can be found by processor and device number.
    ASSERT_EQ(HObjs_link(ghost, hiHChpid_find("P1", 0, 0x20)->lpChpidProc), 0);
    OCL set = chpidSet({hiHChpid_find("P1", 0, 0x20)});
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, set), 0);
    EXPECT_TRUE(cuRequests().empty());
    EXPECT_EQ(hiHDevProc_find("P1", 0x0A010000, 0), nullptr);
    ocl_del(set);

    OCL empty = ocl_new(1);
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, empty), 0);
    ocl_del(empty);
}

// Only one refusal is prepared for two linked CHPIDs. The single request shows that the second is
// not tried, and the model keeps both links and the device's attachment.
TEST_F(CuChpidDisconnectHost, ARefusedDisconnectLeavesTheModel)
{
    connectBoth();
    OCL set = chpidSet({hiHChpid_find("P1", 0, 0x20), hiHChpid_find("P2", 0, 0x30)});
    answer(HRB_DISCONNECT, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(HCu_disconnectHChpidSet(cu_, set)));
    EXPECT_EQ(cuRequests().size(), 1u) << "stops at the first refusal";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 2);
    EXPECT_NE(hiHDevProc_find("P1", 0x0A010000, 0), nullptr);
    ocl_del(set);
}

// The stand-in's own answers: the connections kept, the attachments they
// imply made and taken away again.
class CuChpidStandIn : public CuChpidDisconnectHost {
protected:
    void SetUp() override
    {
        CuChpidDisconnectHost::SetUp();
        upko().families["COI "].clear();
        upko().families["CAI "].clear();
    }
    HomUpko& upko() { return *server().store().find(UPKO); }
};

TEST_F(CuChpidStandIn, ConnectionsImplyAttachmentsAndTheLastDisconnectTakesThemAway)
{
    set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
    set_[1].chpid = hiHChpid_find("P2", 0, 0x30);
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries_), 0);
    EXPECT_EQ(upko().families["COI "].size(), 2u);
    EXPECT_EQ(upko().families["CAI "].size(), 2u) << "one per processor that had none";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 2);
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 2);

    // A copy of the whole configuration, not a reference, so that the comparison after the refused
    // second connect can show any change.
    const HomUpko before = upko();
    EXPECT_TRUE(rh_failed(HCu_connectHChpidSet(cu_, entries_))) << "connected already";
    EXPECT_TRUE(upko() == before);

    OCL set = chpidSet({hiHChpid_find("P1", 0, 0x20)});
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, set), 0);
    ocl_del(set);
    EXPECT_EQ(upko().families["COI "].size(), 1u);
    EXPECT_EQ(upko().families["CAI "].size(), 1u);
    const std::vector<HomLoggedRequest> sent = cuRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.back().replyRecords.empty()) << "the attachment taken along is no host object";
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 1);
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 1);
}

// Fails the connect at each of its two steps. The codes tell them apart: 0xC0000008 comes from the
// connect and 0xA0000008 from the read that follows. After the first nothing has changed; after
// the second the accepted connections remain, without attachments.
TEST_F(CuChpidStandIn, AFailingRequestOrReloadFailsTheConnectAndLeavesTheModel)
{
    set_[0].chpid = hiHChpid_find("P1", 0, 0x20);
    set_[1].chpid = hiHChpid_find("P2", 0, 0x30);
    answer(HRB_CONNECT, HRB_PCU, {}, HOM_FAILED, {"CBDA000I refused"});
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(HCu_connectHChpidSet(cu_, entries_), static_cast<int32_t>(0xC0000008u)) << "the refused connect's code";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_TRUE(upko().families["COI "].empty());

    // The connections answered without attachments: the reload is asked
    // for, and refused.
    answer(HRB_CONNECT, HRB_PCU, {coi(0x100, "P1", 0x20, 0x1C), coi(0x100, "P2", 0x30, 0)});
    answer(HRB_GET, HRB_PCU, {}, HOM_FAILED, {"CBDA000I no control unit"});
    EXPECT_EQ(HCu_connectHChpidSet(cu_, entries_), static_cast<int32_t>(0xA0000008u)) << "the refused reload's code";
    EXPECT_EQ(cuRequests().back().application, "get CUI (with attachm)");
    EXPECT_EQ(vla_size(cu_->vlaHCuChpids), 2) << "the accepted connections";
    EXPECT_EQ(vla_size(cu_->vlaHCuProcs), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEVPROC), 0) << "no implied attachments after a failed reload";
}

// A control unit on both instances of CHPID 0x20, spanned into the
// channel subsystems 0 and 1 of P1, through the stand-in's own answers.
class CuSpannedChpidStandIn : public CuHost {
protected:
    // Builds the same CHPID number in two channel subsystems. Each subsystem is loaded before its
    // CHPID, and both instances are then marked as spanned into 0 and 1 in the model by hand.
    void SetUp() override
    {
        CuHost::SetUp();
        HomUpko& upko = *server().store().find(UPKO);
        upko.families["COI "].clear();
        upko.families["CAI "].clear();
        UpkoBuilder(server().store(), UPKO).css("P1", 0).css("P1", 1).chpid("P1", 1, 0x20);
        LHPRI pri{};
        ASSERT_EQ(rhPRI_get("P1", &pri), 0u);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PRI, &pri), 0);
        for (uint32_t css : {0u, 1u}) {
            LHCSSI cs{};
            ASSERT_EQ(rhCSS_get("P1", css, &cs), 0);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CSS, &cs), 0);
            LHCPI cpi{};
            ASSERT_EQ(rhCPI_get("P1", css, 0x20, &cpi), 0u);
            ASSERT_EQ(LHOBJ_loadRecord(LHT_CPI, &cpi), 0);
            tagHCHPID* instance = hiHChpid_find("P1", css, 0x20);
            ASSERT_NE(instance, nullptr);
            instance->ulAccessMode = CHPID_ACCESS_SPAN;
            obuSetChpidSpannedIn(instance, 0, true);
            obuSetChpidSpannedIn(instance, 1, true);
        }
        cu_ = HCu_saveNew(0x100);
        server().clearLog();
    }

    tagHCU* cu_ = nullptr;
};

TEST_F(CuSpannedChpidStandIn, EachInstanceIsConnectedInItsSubsystemAndDisconnectedThereOnly)
{
    tagHCHPID* own = hiHChpid_find("P1", 0, 0x20);
    tagHCHPID* other = hiHChpid_find("P1", 1, 0x20);
    // The two entries differ in every field, so a value taken from the wrong entry shows up in the
    // record check below.
    HCuChpidConnEntry set[2] = {{own, 'N', 0, 'N'}, {other, 'Y', 0x1234, 'Y'}};
    OCL entries = ocl_new(2);
    for (HCuChpidConnEntry& e : set)
        entries = ocl_add(entries, reinterpret_cast<intptr_t>(&e));
    ASSERT_EQ(HCu_connectHChpidSet(cu_, entries), 0);
    ocl_del(entries);
    const auto sent = std::find_if(server().requests().begin(), server().requests().end(),
                                   [](const HomLoggedRequest& r) { return r.function == HRB_CONNECT; });
    ASSERT_NE(sent, server().requests().end());
    const HomLoggedRequest connect = *sent;
    ASSERT_EQ(connect.records.size(), 2u);
    // CHPID, processor, CU number, link address, its two indicators and
    // the channel subsystem, as the second entry names them.
    const HomRecord& second = connect.records[1];
    EXPECT_EQ(le_get32(second.data() + 8), 0x20u);
    EXPECT_EQ(std::memcmp(second.data() + 12, "P1      ", 8), 0);
    EXPECT_EQ(le_get32(second.data() + 20), 0x100u);
    EXPECT_EQ(le_get32(second.data() + 24), 0x1234u);
    EXPECT_EQ(second[32], 'Y');
    EXPECT_EQ(second[33], 'Y');
    EXPECT_EQ(le_get32(second.data() + 36), 1u);
    // Both records name CHPID 0x20 of P1. The subsystem at offset 36 is what tells the two
    // instances apart.
    EXPECT_EQ(le_get32(connect.records[0].data() + 36), 0u);
    ASSERT_EQ(vla_size(cu_->vlaHCuChpids), 2);

    server().clearLog();
    OCL chpids = ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(own));
    EXPECT_EQ(HCu_disconnectHChpidSet(cu_, chpids), 0);
    ocl_del(chpids);
    std::vector<HomLoggedRequest> disconnects;
    for (const HomLoggedRequest& r : server().requests())
        if (r.function == HRB_DISCONNECT)
            disconnects.push_back(r);
    ASSERT_EQ(disconnects.size(), 1u);
    // The subsystem stands in the second path entry of the secondary object. It must be 0, that of
    // the instance passed in, and the link that remains must be the one in subsystem 1.
    EXPECT_EQ(le_get32(disconnects[0].hrb.data() + HRB_SOBJ_PATH + HRB_ENTRY_SIZE + HRB_PATH_NR), 0u);
    ASSERT_EQ(vla_size(cu_->vlaHCuChpids), 1);
    EXPECT_EQ(reinterpret_cast<tagHCUCHPID*>(vla_get(cu_->vlaHCuChpids, 0))->lpHChpid, other);
    EXPECT_EQ(server().store().find(UPKO)->families["COI "].size(), 1u);
}

// Five devices of the control unit's processor, the first in partition LP1.
class CuDevSetHost : public CuHost {
protected:
    // The control unit is loaded with its attachment to P1, from which the attachments of its
    // devices are derived later. The five devices are in the store and in the model but not yet
    // linked to it, and only the first has a partition link.
    void SetUp() override
    {
        CuHost::SetUp();
        UpkoBuilder(server().store(), UPKO).partition("P1", 0, "LP1", 1).devices(0x0A00, 5);
        loadUpko();
        LHPAI pai{};
        ASSERT_EQ(rhPAI_get("P1", 0, "LP1", &pai), 0u);
        ASSERT_EQ(LHOBJ_loadRecord(LHT_PAI, &pai), 0);
        cu_ = hiHCu_find(0x100);
        ASSERT_NE(cu_, nullptr);
        ASSERT_EQ(vla_size(cu_->vlaHCuProcs), 1);
        devices_ = ocl_new(5);
        for (uint32_t i = 0; i < 5; ++i)
            devices_ = ocl_add(devices_, reinterpret_cast<intptr_t>(HDev_saveNew(devId(i))));
        ASSERT_EQ(HObjs_link(device(0), hiHPart_find("P1", 0, "LP1", 0)), 0);
        server().clearLog();
    }
    void TearDown() override
    {
        devices_ = ocl_del(devices_);
        CuHost::TearDown();
    }
    // The device number takes the upper 16 bits of the id: index 0 gives 0x0A000000 and index 4
    // gives 0x0A040000.
    static uint32_t devId(uint32_t i) { return (0x0A00u + i) << 16; }
    tagHDEV* device(int32_t i) { return reinterpret_cast<tagHDEV*>(ocl_at(devices_, i)); }
    std::vector<HomLoggedRequest> deviceRequests(uint32_t function)
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == function && r.object == HRB_DEV)
                out.push_back(r);
        return out;
    }
    size_t stored(const char* type) { return server().store().find(UPKO)->families[type].size(); }
    void connectAll()
    {
        ASSERT_EQ(HCu_connectHDevSet(cu_, devices_), 0);
        server().clearLog();
    }

    tagHCU* cu_ = nullptr;
    OCL devices_ = nullptr;
};

// All five devices go in one request. The first is named in the request header and the other four
// in the record that comes with it, so a reader of the log has to look in both places.
TEST_F(CuDevSetHost, ConnectSendsTheFirstDeviceApartAndFollowsTheHostAfterItsYes)
{
    ASSERT_EQ(HCu_connectHDevSet(cu_, devices_), 0);
    const std::vector<HomLoggedRequest> sent = deviceRequests(HRB_CONNECT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(le_get32(sent[0].hrb.data() + HRB_OBJ_NR), devId(0));
    EXPECT_EQ(le_get32(sent[0].hrb.data() + HRB_SOBJ_CODE), static_cast<uint32_t>(HRB_PCU));
    EXPECT_EQ(le_get32(sent[0].hrb.data() + HRB_SOBJ_NR), 0x100u);
    ASSERT_EQ(sent[0].records.size(), 1u);
    const uint8_t* list = sent[0].records[0].data();
    EXPECT_EQ(std::memcmp(list, "CII ", 4), 0);
    EXPECT_EQ(le_get32(list + 12), 4u) << "the second to last device";
    // The entries start at offset 16, are 12 bytes long and hold the device id 8 bytes in. The
    // first id is thus at 24 and is 0x0A010000; the fourth is at 16 + 36 + 8 = 60 and is
    // 0x0A040000.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(le_get32(list + 16 + 12 * i + 8), devId(i + 1));
    EXPECT_EQ(vla_size(cu_->vlaHDevs), 5);
    EXPECT_EQ(vla_size(device(0)->vlaHParts), 0) << "level 8: the partitions come from the attachments";
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_NE(hiHDevProc_find("P1", devId(i), 0), nullptr) << "implied by the control unit's attachment";
    EXPECT_EQ(stored("DCU "), 5u) << "the host links each";
    EXPECT_EQ(stored("DAI "), 5u) << "and attaches each where the unit is";
}

TEST_F(CuDevSetHost, ARefusedConnectLeavesTheModelAndAnEmptyListSendsNothing)
{
    answer(HRB_CONNECT, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    // The note is taken after the fixture has linked the first device to LP1, so an equal
    // comparison also covers that link.
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(HCu_connectHDevSet(cu_, devices_)));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(vla_size(device(0)->vlaHParts), 1) << "the host still has it";
    EXPECT_EQ(vla_size(cu_->vlaHDevs), 0);
    EXPECT_EQ(stored("DCU ") + stored("DAI "), 0u);

    OCL empty = ocl_new(1);
    server().clearLog();
    EXPECT_EQ(HCu_connectHDevSet(cu_, empty), 0);
    EXPECT_EQ(HCu_disconnectHDevSet(cu_, empty), 0);
    EXPECT_TRUE(server().requests().empty());
    ocl_del(empty);
}

// The host checks every device of a range before it keeps any.
TEST_F(CuDevSetHost, ARangeNamingADeviceTheHostLacksIsRefusedWhole)
{
    // Index 9 gives 0x0A090000. The model has this device but the store holds only indexes 0 to 4,
    // so the host refuses the request, and the five devices it does know stay unconnected as well.
    devices_ = ocl_add(devices_, reinterpret_cast<intptr_t>(HDev_saveNew(devId(9))));
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(HCu_connectHDevSet(cu_, devices_), static_cast<int32_t>(0xC0000008u));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(stored("DCU ") + stored("DAI "), 0u);
    // The list is rebuilt without the extra device. The devices themselves are still in the model
    // and are found by id, as making them anew is not needed.
    devices_ = ocl_del(devices_);
    devices_ = ocl_new(5);
    for (uint32_t i = 0; i < 5; ++i)
        devices_ = ocl_add(devices_, reinterpret_cast<intptr_t>(hiHDev_find(devId(i))));
    connectAll();
    EXPECT_EQ(HCu_connectHDevSet(cu_, devices_), static_cast<int32_t>(0xC0000008u)) << "connected already";
    EXPECT_EQ(stored("DCU "), 5u);
}

TEST_F(CuDevSetHost, DisconnectUnlinksAfterTheHostsYesAndTheGhostAttachmentsGo)
{
    connectAll();
    answer(HRB_DISCONNECT, HRB_DEV, {}, HOM_FAILED, {"CBDA000I refused"});
    const int32_t refused = HCu_disconnectHDevSet(cu_, devices_);
    EXPECT_EQ(refused, static_cast<int32_t>(0xC0000008u)) << "the host's code as it came";
    EXPECT_EQ(vla_size(cu_->vlaHDevs), 5);
    EXPECT_NE(hiHDevProc_find("P1", devId(4), 0), nullptr);
    EXPECT_EQ(stored("DCU "), 5u);

    server().clearLog();
    EXPECT_EQ(HCu_disconnectHDevSet(cu_, devices_), 0);
    const std::vector<HomLoggedRequest> sent = deviceRequests(HRB_DISCONNECT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(le_get32(sent[0].hrb.data() + HRB_OBJ_NR), devId(0));
    EXPECT_EQ(le_get32(sent[0].hrb.data() + HRB_SOBJ_NR), 0x100u);
    EXPECT_EQ(vla_size(cu_->vlaHDevs), 0);
    // The control unit was the only way these devices had to P1, so their attachments go with the
    // links, in the model and in the store.
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(hiHDevProc_find("P1", devId(i), 0), nullptr) << "no longer reached";
    EXPECT_EQ(stored("DCU ") + stored("DAI "), 0u) << "and the host took the implied attachments";
}

} // namespace

// CHPIDs on the host against the HOM server stand-in in-process: partitions
// connected one by one or as whole lists (spanned instances included),
// instances made in another CSS, type and mode changes with the CHPIDs they
// affect, descriptions, aggregation, the link-address format and the
// coupling partners a change reaches. The model follows only what the host
// accepted, and a reply naming what the model lacks is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hpart.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhchpid.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhswitch.h"
#include "implied_reply.h"
#include "objs/comp.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "rh_builder_fixture.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"
#include "support/store_model.h"
#include "work_upko.h"

namespace {

using hitest::membersOf;
using hitest::v;
using kwbtest::builderText;

using hitest::UPKO;
// Link types as they stand both in a CHI record and in the ulLinkType of a model link.
constexpr uint32_t CANDIDATE = 1, ACCESS = 2;
// Host-form offsets of the CPI fields these tests read.
constexpr uint32_t CPI_TYPE = 20, CPI_MODE = 24, CPI_DESCRIPTION = 36, CPI_MANAGED = 29, CPI_CLUSTER_GIVEN = 30,
                   CPI_CLUSTER = 92;

// A CHI record as it goes to the host, local form.
HomRecord chiRecord(uint32_t chpid, const char* proc, const char* part, uint32_t type, uint32_t css)
{
    // The tests compare whole records with this one, so a byte set by the code under test outside
    // these five fields makes the comparison fail too. An empty partition name with type 0 is the
    // record of a request that names no partition.
    HomRecord r = kwbtest::builderRecord("CHI ", RH_CHI_SIZE);
    le_put32(r.data() + 8, chpid);
    builderText(r, 12, proc);
    builderText(r, 20, part);
    le_put32(r.data() + 28, type);
    le_put32(r.data() + 32, css);
    return r;
}

// A CHPID record with its access mode and CSS mask set. The mask counts CSSs from the high bit:
// 0x80 is CSS 0, 0x40 is CSS 1 and 0xC0 is both. The tests pass mode 4 for a spanned CHPID.
HomRecord cpiWith(uint32_t chpid, uint32_t css, uint32_t mode, uint8_t mask)
{
    HomRecord r = kwbtest::chpidRecord("P1", css, chpid);
    le_put32(r.data() + CPI_MODE, mode);
    r[101] = mask;
    return r;
}

// Processor P1 with CSSs 0 and 1, two partitions in each, CHPIDs 20 and 21
// in CSS 0, 20 in CSS 1 and 30 in CSS 0, in the stand-in's store and the
// model.
class ChpidHost : public hitest::StandInTest {
protected:
    // Fills the store and leaves loading the model to load(), so a test can still add, replace or
    // clear records before it calls that. A record put after load() is in the store but not in the
    // model.
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate(UPKO);
        lh_initCaches();
        hiuow_clear();
        put(kwbtest::processorRecord("P1"));
        for (uint32_t css : {0u, 1u})
            put(kwbtest::cssRecordOf("P1", css));
        for (const char* name : {"LP01", "LP02"})
            put(kwbtest::partitionRecord("P1", 0, name));
        for (const char* name : {"LP11", "LP12"})
            put(kwbtest::partitionRecord("P1", 1, name));
        for (uint32_t id : {0x20u, 0x21u, 0x30u})
            put(kwbtest::chpidRecord("P1", 0, id));
        put(kwbtest::chpidRecord("P1", 1, 0x20));
    }
    // A type change left pending and a held CPI reply outlast a test that ends early, so both are
    // dropped here. Otherwise the next test's query would run into the pending one.
    void TearDown() override
    {
        HChpidSet_cancelUpdate();
        rhCPI_release();
        for (OCL* list : lists_)
            if (*list != nullptr)
                ocl_del(*list);
        lh_termCaches();
        StandInTest::TearDown();
    }

    void put(const HomRecord& r) { host().put(r); }
    // The find result is dereferenced at once, so this holds only after SetUp has opened the UPKO
    // for update.
    HomUpko& upko() { return *server().store().find(UPKO); }
    // The model of the store as it stands; the log starts empty.
    void load()
    {
        // The log is cleared after the loading, so a test that counts requests sees its own alone.
        kwbtest::loadUpkoIntoModel(upko());
        server().clearLog();
    }
    // Looked up afresh on each call, so a test sees the object the model has now, or null once it
    // is gone.
    static tagHCHPID* chpid(uint32_t id, uint32_t css = 0) { return hiHChpid_find("P1", css, id); }
    static tagHPART* part(const char* name, uint32_t css = 0) { return hiHPart_find("P1", css, name, 0); }
    // A list that the fixture frees.
    OCL& list(std::vector<const void*> members = {})
    {
        // ocl_add hands back the list to go on with, so the handle itself may change. It lives on
        // the heap, and the reference returned here stays valid while more lists are made in the
        // same test, even within one call's arguments.
        auto* l = new OCL(ocl_new(8));
        owned_.emplace_back(l);
        lists_.push_back(l);
        for (const void* m : members)
            *l = ocl_add(*l, v(m));
        return *l;
    }
    // Copies in the order sent, so the result outlives a later clearLog().
    std::vector<HomLoggedRequest> sent(uint32_t function)
    {
        std::vector<HomLoggedRequest> out;
        for (const HomLoggedRequest& r : server().requests())
            if (r.function == function)
                out.push_back(r);
        return out;
    }
    // The partitions of the instance's links with their link types.
    static std::vector<std::pair<tagHPART*, uint32_t>> linksOf(const tagHCHPID* c)
    {
        // The links come in the order the CHPID holds them, so a comparison with an expected
        // vector also checks the order in which they were made. Each link must point back to the
        // CHPID it was reached from.
        std::vector<std::pair<tagHPART*, uint32_t>> out;
        for (int32_t i = 0; i < vla_size(c->vlaHChpidParts); ++i) {
            auto* link = reinterpret_cast<tagHCHPIDPART*>(vla_get(c->vlaHChpidParts, i));
            EXPECT_EQ(link->lpHChpid, c);
            out.emplace_back(link->lpHPart, link->ulLinkType);
        }
        return out;
    }
    // Counts the CHI records of the whole store, whichever CHPID or CSS they belong to.
    size_t storedLinks() { return upko().families["CHI "].size(); }

private:
    // owned_ frees the handles and lists_ reaches them in TearDown, which frees the lists behind
    // them. The lists go first, while the handles still exist.
    std::vector<std::unique_ptr<OCL>> owned_;
    std::vector<OCL*> lists_;
};

// Follows one link through the four places it has to appear in and vanish from: the request, the
// store, the model at both ends and the record cache. The disconnect is checked everywhere but in
// the cache.
TEST_F(ChpidHost, AConnectThenADisconnectLeaveNeitherLinkNorRecordBehind)
{
    load();
    tagHCHPID* c = chpid(0x20);
    tagHPART* lp = part("LP01");
    ASSERT_EQ(HChpid_connectHPart(c, lp, ACCESS), 0);
    auto connects = sent(HRB_CONNECT);
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].application, "HRB_CONNECT(CHI-PART)");
    ASSERT_EQ(connects[0].records.size(), 1u);
    // The whole record is compared: CHPID 20, processor P1, partition LP01, access type 2, CSS 0.
    EXPECT_EQ(connects[0].records[0], chiRecord(0x20, "P1", "LP01", ACCESS, 0));
    EXPECT_EQ(storedLinks(), 1u);
    ASSERT_EQ(linksOf(c), (std::vector<std::pair<tagHPART*, uint32_t>>{{lp, ACCESS}}));
    // The link hangs on the partition as well as on the CHPID. A link missing at one end would be
    // found from one side and not from the other.
    ASSERT_EQ(vla_size(lp->vlaHChpidParts), 1);
    int cached = 0;
    // Counts the cached records that match CHPID, partition and link type, so a record cached
    // twice fails the test just as a missing one does.
    lh_forAllCachedRecords(
        &lhCHICache, true,
        [](void* record, void* count, void*, void*) {
            const auto* chi = static_cast<const LHCHI*>(record);
            if (chi->ulChpid == 0x20 && std::strcmp(chi->szPartName, "LP01") == 0 && chi->ulLinkType == 2)
                ++*static_cast<int*>(count);
            return 1;
        },
        &cached, nullptr, nullptr);
    EXPECT_EQ(cached, 1) << "the host's record is cached";
    EXPECT_TRUE(rh_failed(HChpid_connectHPart(c, lp, ACCESS))) << "the host has the link already";
    // The refused second connect has left no extra link object beside the first.
    EXPECT_EQ(op_countObjs(TYPE_HCHPIDPART), 1);

    ASSERT_EQ(HChpid_disconnectHPart(c, lp), 0);
    auto disconnects = sent(HRB_DISCONNECT);
    ASSERT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(disconnects[0].application, "HRB_DISCONNECT(CHI-PART)");
    // A disconnect carries its key in the request block rather than in a record: the CHPID as a
    // number and the partition name padded with blanks to eight bytes.
    EXPECT_EQ(le_get32(disconnects[0].hrb.data() + HRB_OBJ_NR), 0x20u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(disconnects[0].hrb.data()) + HRB_SOBJ_NAME, 8), "LP01    ");
    // The link object is destroyed and gone from both ends, not just unhooked from the CHPID.
    EXPECT_EQ(op_countObjs(TYPE_HCHPIDPART), 0);
    EXPECT_EQ(vla_size(c->vlaHChpidParts), 0);
    EXPECT_EQ(vla_size(lp->vlaHChpidParts), 0);
    EXPECT_EQ(storedLinks(), 0u);
}

// Two ways to fail: the host says no to a link that exists, or the model has no such link to begin
// with. The first reaches the host and the second must not.
TEST_F(ChpidHost, ARefusedDisconnectLeavesTheLinkAndOneTheModelLacksIsAnInternalFailure)
{
    put(chiRecord(0x20, "P1", "LP01", ACCESS, 0));
    load();
    answer(HRB_DISCONNECT, HRB_CHPID, {}, HOM_FAILED, {"CBDA000I refused"});
    // The note records the model as it stands, and comparing with it gives COMP_OK when nothing
    // has changed since. It is taken just before the operation so that the setup does not count as
    // a change.
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(HChpid_disconnectHPart(chpid(0x20), part("LP01"))));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(storedLinks(), 1u);

    // Cleared so that the empty log below speaks for the second disconnect alone. LP02 has no link
    // to CHPID 20, and this is found before a request goes out.
    server().clearLog();
    EXPECT_INTERNAL_FAILURE(HChpid_disconnectHPart(chpid(0x20), part("LP02")));
    EXPECT_TRUE(server().requests().empty());
}

// Reads a link straight from the host, past the model: once one that is stored and once one that
// is not.
TEST_F(ChpidHost, TheStandInReadsOneLinkByItsChpidAndPartition)
{
    put(chiRecord(0x20, "P1", "LP01", CANDIDATE, 0));
    load();
    LHCHI link{};
    ASSERT_EQ(rhCHI_getlink("P1", 0, 0x20, "LP01", &link), 0u);
    EXPECT_EQ(link.ulLinkType, static_cast<int32_t>(CANDIDATE));
    EXPECT_STREQ(link.szPartName, "LP01");
    // The marker value 7 shows that a failed read leaves the caller's record as it was.
    LHCHI untouched{};
    untouched.ulLinkType = 7;
    EXPECT_TRUE(rh_failed(static_cast<int32_t>(rhCHI_getlink("P1", 0, 0x20, "LP02", &untouched))));
    EXPECT_EQ(untouched.ulLinkType, 7);
}

TEST_F(ChpidHost, AHostAnsweringAConnectWithAnotherLinkIsRefused)
{
    load();
    // The reply is well formed and names a CHPID the model does hold, 21, but the request was for
    // 20. The reply's key has to be compared with the request; finding the object in the model is
    // not enough.
    answer(HRB_CONNECT, HRB_CHPID, {chiRecord(0x21, "P1", "LP01", ACCESS, 0)});
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(HChpid_connectHPart(chpid(0x20), part("LP01"), ACCESS), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

// Both CHPIDs get the same two lists. The partition records name the first CHPID alone, and the
// second travels in one extra record behind them.
TEST_F(ChpidHost, ListsOfTwoChpidsGoAccessFirstWithTheOthersListed)
{
    put(chiRecord(0x21, "P1", "LP02", ACCESS, 0));
    load();
    // LP02 goes in the access list and LP01 in the candidate list. The mask 0x80 covers CSS 0
    // alone.
    ASSERT_EQ(hiHChpid_setHPartConnections(list({chpid(0x20), chpid(0x21)}), list({part("LP02")}), list({part("LP01")}),
                                           0, 0x80),
              0);
    auto sets = sent(HRB_SET);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].application, "HRB_SET(CHI-PART)");
    ASSERT_EQ(sets[0].records.size(), 3u);
    EXPECT_EQ(sets[0].records[0], chiRecord(0x20, "P1", "LP02", ACCESS, 0));
    EXPECT_EQ(sets[0].records[1], chiRecord(0x20, "P1", "LP01", CANDIDATE, 0));
    // The CX2 record lists the CHPIDs beyond the first: here a count of 1 at offset 128 and the id
    // 21 at offset 140.
    EXPECT_EQ(std::string(sets[0].records[2].begin(), sets[0].records[2].begin() + 4), "CX2 ");
    EXPECT_EQ(le_get32(sets[0].records[2].data() + 128), 1u);
    EXPECT_EQ(le_get32(sets[0].records[2].data() + 140), 0x21u);
    const std::vector<std::pair<tagHPART*, uint32_t>> expected{{part("LP02"), ACCESS}, {part("LP01"), CANDIDATE}};
    EXPECT_EQ(linksOf(chpid(0x20)), expected);
    EXPECT_EQ(linksOf(chpid(0x21)), expected);
    // Two CHPIDs times two partitions make four links. The access link CHPID 21 had to LP02
    // beforehand is replaced, not added to.
    EXPECT_EQ(op_countObjs(TYPE_HCHPIDPART), 4);
    EXPECT_EQ(storedLinks(), 4u);

    // One CHPID sends no list.
    server().clearLog();
    // The lists given are the complete new state: CHPID 21 had LP02 and LP01, and with LP01 alone
    // in the access list the link to LP02 goes.
    ASSERT_EQ(hiHChpid_setHPartConnections(list({chpid(0x21)}), list({part("LP01")}), list(), 0, 0x80), 0);
    ASSERT_EQ(sent(HRB_SET).size(), 1u);
    EXPECT_EQ(sent(HRB_SET)[0].records.size(), 1u);
    EXPECT_EQ(linksOf(chpid(0x21)), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP01"), ACCESS}}));
}

TEST_F(ChpidHost, EmptyListsAreOnlyForASpannedChpidAndSendOneRecordWithoutAPartition)
{
    // Rebuilds the CHPIDs so that 20 is spanned over CSS 0 and 1 while 21 is not. Each instance
    // starts with one partition of its own CSS, so clearing just one of them would show.
    upko().families["CPI "].clear();
    put(cpiWith(0x20, 0, 4, 0xC0));
    put(cpiWith(0x20, 1, 4, 0xC0));
    put(kwbtest::chpidRecord("P1", 0, 0x21));
    put(chiRecord(0x20, "P1", "LP01", ACCESS, 0));
    put(chiRecord(0x20, "P1", "LP11", ACCESS, 1));
    load();
    // Refused before a request goes out: a call without a CHPID, then empty lists for CHPID 21,
    // which is not spanned.
    EXPECT_INTERNAL_FAILURE(hiHChpid_setHPartConnections(list(), list({part("LP01")}), list(), 0, 0x80));
    EXPECT_INTERNAL_FAILURE(hiHChpid_setHPartConnections(list({chpid(0x21)}), list(), list(), 0, 0x80));
    EXPECT_TRUE(server().requests().empty());

    ASSERT_EQ(hiHChpid_setHPartConnections(list({chpid(0x20)}), list(), list(), 0, 0xC0), 0);
    ASSERT_EQ(sent(HRB_SET).size(), 1u);
    ASSERT_EQ(sent(HRB_SET)[0].records.size(), 1u);
    // With no partition to name, the record still has to say which CHPID is meant, so it goes out
    // with a blank partition and link type 0.
    EXPECT_EQ(sent(HRB_SET)[0].records[0], chiRecord(0x20, "P1", "", 0, 0));
    EXPECT_EQ(op_countObjs(TYPE_HCHPIDPART), 0) << "both instances cleared";
    EXPECT_EQ(storedLinks(), 0u);
}

// The mask in the call, 0xC0, spans the CHPID over both CSSs while the model still holds two
// separate CHPIDs. The partitions are divided by their CSS: LP01 goes to the instance in CSS 0,
// LP11 and LP12 to the one in CSS 1.
TEST_F(ChpidHost, AChpidBecomingSpannedGetsEachInstanceFilledWithItsOwnCssPartitions)
{
    put(chiRecord(0x20, "P1", "LP02", ACCESS, 0));
    put(chiRecord(0x20, "P1", "LP12", ACCESS, 1));
    load();
    tagHCHPID* own = chpid(0x20, 0);
    tagHCHPID* other = chpid(0x20, 1);
    // Kept to show that the call changes links and no attributes, although it is told of a mask
    // the CHPID does not have yet.
    const uint32_t mode = own->ulAccessMode;
    ASSERT_EQ(hiHChpid_setHPartConnections(list({own}), list({part("LP01"), part("LP11", 1)}), list({part("LP12", 1)}),
                                           0, 0xC0),
              0);
    EXPECT_EQ(linksOf(own), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP01"), ACCESS}}));
    // LP12 had an access link and now comes second as a candidate: the links of this instance were
    // rebuilt from the lists, not added to.
    EXPECT_EQ(linksOf(other),
              (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP11", 1), ACCESS}, {part("LP12", 1), CANDIDATE}}));
    EXPECT_EQ(own->ulAccessMode, mode) << "the lookup's spanned mode is put back";
    // The mask of the call is not stored in the CHPID either.
    EXPECT_EQ(own->bCssMask, 0u);
}

// Here the mask 0x80 leaves CSS 1 out, so its CHPID 20 is not an instance of the one being set.
// Its link to LP12 therefore stays and LP11 is added behind it, whereas under 0xC0 that link would
// be replaced.
TEST_F(ChpidHost, APartitionOfACssOutsideTheMaskFillsThatCssChpidOfTheSameId)
{
    put(chiRecord(0x20, "P1", "LP12", ACCESS, 1));
    load();
    ASSERT_EQ(hiHChpid_setHPartConnections(list({chpid(0x20)}), list({part("LP01"), part("LP11", 1)}), list(), 0, 0x80),
              0);
    EXPECT_EQ(linksOf(chpid(0x20)), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP01"), ACCESS}}));
    EXPECT_EQ(linksOf(chpid(0x20, 1)),
              (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP12", 1), ACCESS}, {part("LP11", 1), ACCESS}}))
        << "filled, not cleared";
}

TEST_F(ChpidHost, ARefusedListRequestLeavesEveryLink)
{
    put(chiRecord(0x20, "P1", "LP02", ACCESS, 0));
    load();
    // The refusal comes for one request that covers both CHPIDs, so the comparison checks that
    // neither of them lost or gained a link.
    answer(HRB_SET, HRB_CHPID, {}, HOM_FAILED, {"CBDA000I refused"});
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(
        hiHChpid_setHPartConnections(list({chpid(0x20), chpid(0x21)}), list({part("LP01")}), list(), 0, 0x80)));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

// The same connections seen from the partition: the second argument holds the CHPIDs to be set,
// the next two those whose access or candidate list the partition joins, and the fifth those whose
// access list it leaves.
TEST_F(ChpidHost, APartitionJoinsTheListsOfSeveralChpidsInOneRequest)
{
    put(chiRecord(0x20, "P1", "LP02", ACCESS, 0));
    put(chiRecord(0x21, "P1", "LP02", CANDIDATE, 0));
    load();
    // Without a CHPID there is nothing to do, which counts as success and sends nothing.
    EXPECT_EQ(hiHPart_setHChpidConnections(part("LP01"), list(), list(), list(), list(), list(), 0), 0);
    EXPECT_TRUE(server().requests().empty());
    // CHPID 30 has no links, and no list adds the partition to it, so both its lists would go out
    // empty.
    EXPECT_INTERNAL_FAILURE(
        hiHPart_setHChpidConnections(part("LP01"), list({chpid(0x30)}), list(), list(), list(), list(), 0))
        << "nothing would be left in either list";

    tagHCHPID* a = chpid(0x20);
    tagHCHPID* b = chpid(0x21);
    ASSERT_EQ(hiHPart_setHChpidConnections(part("LP01"), list({a, b}), list({a}), list({b}), list(), list(), 0), 0);
    auto sets = sent(HRB_SET);
    ASSERT_EQ(sets.size(), 1u);
    // A set request replaces the lists of a CHPID, so the partitions already there are sent again
    // with the new one behind them. Leaving LP02 out would disconnect it.
    EXPECT_EQ(sets[0].records, (std::vector<HomRecord>{chiRecord(0x20, "P1", "LP02", ACCESS, 0),
                                                       chiRecord(0x20, "P1", "LP01", ACCESS, 0),
                                                       chiRecord(0x21, "P1", "LP02", CANDIDATE, 0),
                                                       chiRecord(0x21, "P1", "LP01", CANDIDATE, 0)}))
        << "no list of CHPIDs";
    EXPECT_EQ(linksOf(a),
              (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP02"), ACCESS}, {part("LP01"), ACCESS}}));
    EXPECT_EQ(linksOf(b),
              (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP02"), CANDIDATE}, {part("LP01"), CANDIDATE}}));

    // Taken out of the access list again.
    ASSERT_EQ(hiHPart_setHChpidConnections(part("LP01"), list({a}), list(), list(), list({a}), list(), 0), 0);
    // LP01 is gone and LP02 stays: leaving a list sends the rest of it rather than clearing it.
    EXPECT_EQ(linksOf(a), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP02"), ACCESS}}));
}

// The request has to name the partitions of both instances, since it sets the lists of the spanned
// CHPID as a whole. The model, though, rebuilds just the links of the instance in the partition's
// own CSS.
TEST_F(ChpidHost, ASpannedChpidsLinksAreRebuiltOnlyInItsOwnCss)
{
    upko().families["CPI "].clear();
    put(cpiWith(0x20, 0, 4, 0xC0));
    put(cpiWith(0x20, 1, 4, 0xC0));
    put(chiRecord(0x20, "P1", "LP12", ACCESS, 1));
    load();
    tagHCHPID* own = chpid(0x20, 0);
    ASSERT_EQ(hiHPart_setHChpidConnections(part("LP01"), list({own}), list({own}), list(), list(), list(), 0), 0);
    ASSERT_EQ(sent(HRB_SET).size(), 1u);
    // Two records: LP12, which the instance in CSS 1 already has, and the new LP01. Without the
    // first the host would drop the link to LP12.
    EXPECT_EQ(sent(HRB_SET)[0].records.size(), 2u) << "the access partitions of every instance";
    EXPECT_EQ(linksOf(own), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP01"), ACCESS}}));
    EXPECT_EQ(linksOf(chpid(0x20, 1)), (std::vector<std::pair<tagHPART*, uint32_t>>{{part("LP12", 1), ACCESS}}));
}

TEST_F(ChpidHost, AnInstanceInAnotherCssTakesEveryAttributeAndNoRequestGoesOut)
{
    load();
    // The attributes are written straight into the model object, with values that are not zero, so
    // one that the copy leaves out shows up as a difference.
    tagHCHPID* source = chpid(0x21);
    source->ulType = 0x24;
    source->ulAccessMode = 4;
    source->eDynamicSwIdPresent = 'Y';
    source->ulDynamicSwId = 0x61;
    std::strcpy(source->szLocation, "TO THE HUB");
    source->eManaged = 'Y';
    std::strcpy(source->szIOCluster, "CLUST1");
    source->ulMFS = 3;
    source->ePCHIDPresent = 'Y';
    source->ulPCHID = 0x1C0;
    source->ulSpannedCount = 2;
    source->bCssMask = 0xA0;
    source->eOSDPrio = 'Y';
    source->eOccupied = 'N';
    source->eHCAPresent = 'Y';
    source->ulAdapterId = 7;
    source->ulAdapterPort = 2;
    source->ulIQDFunction = 4;
    tagHPROC* proc = hiHProc_find("P1");
    // Taken before the copy, so the count afterwards tells one new CHPID from none or two.
    const int32_t before = vla_size(proc->vlaHChpids);

    tagHCHPID* made = nullptr;
    ASSERT_EQ(hiHChpid_createInstanceFromHChpid(&made, source, 2), 0);
    ASSERT_NE(made, nullptr);
    // The new instance must also be found by its key, P1 with CSS 2 and id 21, and not merely be
    // handed back.
    EXPECT_EQ(made, chpid(0x21, 2));
    EXPECT_EQ(vla_size(proc->vlaHChpids), before + 1);
    EXPECT_EQ(made->lpChpidProc, proc);
    EXPECT_EQ(made->ulCssId, 2u);
    LHCPI fromSource{}, fromMade{};
    HChpid_toLHCPI(&fromSource, source);
    HChpid_toLHCPI(&fromMade, made);
    // The CSS is the one field meant to differ, so it is made equal before the records are
    // compared byte by byte.
    fromMade.ulCssId = fromSource.ulCssId;
    EXPECT_EQ(std::memcmp(&fromSource, &fromMade, sizeof fromMade), 0) << "every attribute, the function too";
    EXPECT_TRUE(server().requests().empty());

    // The instance of that key is taken again, not made twice.
    tagHCHPID* again = nullptr;
    ASSERT_EQ(hiHChpid_createInstanceFromHChpid(&again, source, 2), 0);
    EXPECT_EQ(again, made);
    EXPECT_EQ(vla_size(proc->vlaHChpids), before + 1);
}

// A type change takes two steps. HChpid_affectedHChpidSet asks the host which CHPIDs change along
// with this one and keeps their records pending; HChpidSet_update then sends them, or
// HChpidSet_cancelUpdate drops them. One change can be pending at a time.
TEST_F(ChpidHost, ATypeChangePendsTheChpidsTheHostNamesUntilTheUpdate)
{
    load();
    OCL& set = list();
    ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set), 0);
    uint32_t count = 0;
    ASSERT_NE(HChpidSet_pendingRecords(&count), nullptr);
    EXPECT_EQ(count, 1u) << "only the CHPID itself";
    EXPECT_EQ(membersOf(set), (std::vector<intptr_t>{v(chpid(0x20))}));
    // The second query is refused while the first is open, so the caller has to update or cancel
    // before it asks again.
    EXPECT_INTERNAL_FAILURE(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set)) << "one is pending";
    HChpidSet_cancelUpdate();
    EXPECT_EQ(HChpidSet_pendingRecords(&count), nullptr);
    EXPECT_INTERNAL_FAILURE(HChpidSet_update(HChpidNewAttrs{})) << "none is pending";

    // Tells the server which other CHPIDs a type change of CHPID 20 affects. With two named, three
    // records are pending, the CHPID itself first.
    server().settings().typeChangeAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x21}, {"P1", 0, 0x30}};
    OCL& three = list();
    ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &three), 0);
    ASSERT_NE(HChpidSet_pendingRecords(&count), nullptr);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(membersOf(three), (std::vector<intptr_t>{v(chpid(0x20)), v(chpid(0x21)), v(chpid(0x30))}));
}

// The first pending record is the CHPID the user changes and takes all the new attributes. The
// others came along because of it, so they take the type and mode and keep the rest.
TEST_F(ChpidHost, TheUpdateSetsEveryAttributeOnTheFirstRecordAndTypeAndModeOnTheRest)
{
    struct Case {
        const char* cluster;
        char clusterGiven;
    };
    // The second round starts from a store the first has changed already. Its empty cluster name
    // must turn the flag to N instead of sending a blank name as one that was given.
    for (const Case& k : {Case{"CLUST1", 'Y'}, Case{"", 'N'}}) {
        SCOPED_TRACE(k.cluster);
        server().settings().typeChangeAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x21}};
        load();
        OCL& set = list();
        ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set), 0);
        server().clearLog();
        HChpidNewAttrs attrs;
        // The id the CHPID has already, so the change does not renumber it.
        attrs.newChpidId = 0x20;
        attrs.description = "NEW PATH";
        attrs.managed = true;
        attrs.ioClusterName = k.cluster;
        attrs.type = 0x11;
        attrs.mode = 3;
        attrs.pchidPresent = true;
        attrs.pchid = 0x1C0;
        ASSERT_EQ(HChpidSet_update(attrs), 0);
        uint32_t count = 9;
        // A successful update uses the pending records up; a further update would need a new
        // query.
        EXPECT_EQ(HChpidSet_pendingRecords(&count), nullptr);
        const auto sets = sent(HRB_SET);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].application, "HRB_SET_CHPIDTYPMODCHG");
        ASSERT_EQ(sets[0].records.size(), 2u);
        const HomRecord& first = sets[0].records[0];
        const HomRecord& second = sets[0].records[1];
        for (const HomRecord* r : {&first, &second}) {
            EXPECT_EQ(le_get32(r->data() + CPI_TYPE), 0x11u);
            EXPECT_EQ(le_get32(r->data() + CPI_MODE), 3u);
        }
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.data()) + CPI_DESCRIPTION, 8), "NEW PATH");
        EXPECT_EQ(first[CPI_MANAGED], 'Y');
        EXPECT_EQ(first[CPI_CLUSTER_GIVEN], k.clusterGiven);
        // Blank, as the CHPID had it: the new description belongs to the first record alone.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data()) + CPI_DESCRIPTION, 8), std::string(8, ' '));
        EXPECT_NE(second[CPI_MANAGED], 'Y') << "the rest keep their attributes";
        EXPECT_EQ(chpid(0x20)->ulType, 0x11u);
        EXPECT_STREQ(chpid(0x20)->szLocation, "NEW PATH");
        EXPECT_EQ(chpid(0x21)->ulType, 0x11u);
        EXPECT_EQ(chpid(0x21)->ulAccessMode, 3u);
        // CHPID 30 was not named by the host, so its type stays 0.
        EXPECT_EQ(chpid(0x30)->ulType, 0u);
    }
}

// Goes through the failures in the order they can occur: the host refuses the update, the query is
// answered wrongly, or the model changes between query and update. None of them may leave a
// pending record behind.
TEST_F(ChpidHost, ARefusedOrBadTypeChangeDropsThePendingRecordsAndLeavesTheModel)
{
    server().settings().typeChangeAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x21}};
    load();
    // Refused.
    OCL& set = list();
    ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set), 0);
    answer(HRB_SET, HRB_CHPID, {}, HOM_FAILED, {"CBDA000I refused"});
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(HChpidSet_update(HChpidNewAttrs{})));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    uint32_t count = 0;
    // The refusal drops the pending records too, so the queries below are not turned away as a
    // second change.
    EXPECT_EQ(HChpidSet_pendingRecords(&count), nullptr);

    // The query names a CHPID the model lacks, or not the CHPID first.
    const struct {
        const char* what;
        std::vector<HomRecord> reply;
        int32_t rc;
    } bad[] = {
        {"unknown",
         {kwbtest::chpidRecord("P1", 0, 0x20), kwbtest::chpidRecord("P1", 0, 0x77)},
         static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
        {"another first", {kwbtest::chpidRecord("P1", 0, 0x21)}, static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
        {"none", {}, static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS)},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        answer(HRB_QUERY, HRB_CHPID, b.reply);
        OCL& named = list();
        EXPECT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &named), b.rc);
        EXPECT_EQ(HChpidSet_pendingRecords(&count), nullptr);
        // The reply's records have to be released on the failure path as well as the pending ones.
        EXPECT_EQ(rhCPI_holdsReply(), 0);
    }

    // A pending record whose CHPID left the model since.
    ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set), 0);
    // The query has just made CHPID 21 pending. Destroying the object leaves a pending record that
    // matches nothing in the model, so the update has to look its CHPIDs up again.
    ASSERT_EQ(hiHObj_isolateLogicallyAndDestroy(chpid(0x21)), 0);
    // Taken after the CHPID is destroyed, so that its loss does not count as a change made by the
    // update.
    note = comp_noteStore();
    EXPECT_EQ(HChpidSet_update(HChpidNewAttrs{}), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(HChpidSet_pendingRecords(&count), nullptr);
}

// Objects and texts are two lists matched by position. CHPIDs in the list are updated together in
// one request, and an object of another type is passed over along with its text.
TEST_F(ChpidHost, DescriptionsOfTheChpidsGoInOneRequestUnderTheStatusText)
{
    load();
    // One object and no text: the lists must be equally long.
    EXPECT_INTERNAL_FAILURE(hiHChpids_updateDescriptions(list({chpid(0x20)}), list(), "Updating"));
    tagHPART* other = part("LP01");
    const char* texts[] = {"NEW A", "not a CHPID's", "NEW B"};
    OCL& objects = list({chpid(0x20), other, chpid(0x21)});
    std::vector<std::string> shown;
    // The handler runs while the request is under way, the one moment at which the status text can
    // be seen. It answers with the records it was sent, as a host that accepts them would.
    server().route({HRB_UPDATE, HRB_CHPID, {}, {}, {}, [&](HomServer&, const HomRequest& r) {
                        shown.push_back(msgstack_top() != nullptr ? msgstack_top() : "");
                        HomReply reply;
                        reply.records = r.records;
                        return reply;
                    }});
    ASSERT_EQ(hiHChpids_updateDescriptions(objects, list({texts[0], texts[1], texts[2]}), "Updating"), 0);
    // The entries that were dealt with are set to 0 in the caller's own list, and the partition
    // stays where it is. A caller can thus see which objects are left for it, but must not use the
    // list as it was.
    EXPECT_EQ(membersOf(objects), (std::vector<intptr_t>{0, v(other), 0}));
    const auto updates = sent(HRB_UPDATE);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].records.size(), 2u);
    EXPECT_EQ(shown, std::vector<std::string>{"Updating"});
    // The status text is taken down again once the request is over.
    EXPECT_EQ(msgstack_top(), nullptr);
    EXPECT_STREQ(chpid(0x20)->szLocation, "NEW A");
    EXPECT_STREQ(chpid(0x21)->szLocation, "NEW B");

    // The host deleted CHPID 30 along with the update: read and marked.
    tagHCHPID* gone = chpid(0x30);
    answer(HRB_UPDATE, HRB_CHPID,
           {kwbtest::chpidRecord("P1", 0, 0x20), kwbtest::chpidRecord("P1", 0, 0x21),
            hitest::impliedChange(HRB_DELETE, HRB_CHPID, "", 0x30, {{HRB_PROC, "P1", 0}, {HRB_CSS, "", 0}})});
    // The return code is not a plain 0: the update went through, but the host changed more than it
    // was asked to, and the caller has to deal with that.
    EXPECT_EQ(hiHChpids_updateDescriptions(list({chpid(0x20), chpid(0x21)}), list({texts[0], texts[2]}), "Updating"),
              static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    EXPECT_EQ(hitest::impliedDeletes(), std::vector<void*>{gone});
    // The deleted CHPID is marked at first and leaves the model when the implied change is closed,
    // so the pointer taken above can still be looked at here.
    EXPECT_TRUE(hitest::markedDeleted(gone));
    EXPECT_EQ(hitest::closeImpliedChange(), 0);
    EXPECT_EQ(chpid(0x30), nullptr);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    // One record for the two that were sent. The count is checked, so a CHPID without an answer is
    // not taken as updated.
    answer(HRB_UPDATE, HRB_CHPID, {kwbtest::chpidRecord("P1", 0, 0x20)});
    EXPECT_EQ(hiHChpids_updateDescriptions(list({chpid(0x20), chpid(0x21)}), list({texts[0], texts[2]}), "Updating"),
              static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS))
        << "fewer CHPIDs came back than went";
    // The failure path takes the status text down as well.
    EXPECT_EQ(msgstack_top(), nullptr);
}

// Control unit 100 on CHPID 21 with a device in partition LP01; CHPID 21
// on a switch port that a channel-to-channel control unit 200 hangs on.
class ChpidAggregation : public ChpidHost {
protected:
    // The control unit and its connection come from the store. The device, the port and the second
    // control unit are linked in the model by hand, which needs the objects that load() makes, so
    // they follow it.
    void SetUp() override
    {
        ChpidHost::SetUp();
        HomRecord cui = kwbtest::builderRecord("CUI ", 124);
        le_put32(cui.data() + 8, 0x100);
        put(cui);
        HomRecord coi = kwbtest::builderRecord("COI ", 52);
        // The connection record: CHPID number at offset 8, processor at 12 and control unit number
        // at 20.
        le_put32(coi.data() + 8, 0x21);
        builderText(coi, 12, "P1");
        le_put32(coi.data() + 20, 0x100);
        put(coi);
        load();
        cu_ = hiHCu_find(0x100);
        ASSERT_NE(cu_, nullptr);
        device_ = HDev_saveNew(0x01000000);
        ASSERT_EQ(HObjs_link(device_, cu_), 0);
        ASSERT_EQ(HObjs_link(device_, part("LP01")), 0);
        port_ = make<tagHPORT>(TYPE_HPORT);
        ASSERT_EQ(HObjs_link(port_, chpid(0x21)), 0);
        ctc_ = cu(0x200, "SCTC");
        ASSERT_EQ(HObjs_link(ctc_, port_), 0);
        // The requests the tests look at start here, after the setup.
        server().clearLog();
    }

    tagHCU* cu_ = nullptr;
    tagHDEV* device_ = nullptr;
    tagHPORT* port_ = nullptr;
    tagHCU* ctc_ = nullptr;
};

TEST_F(ChpidAggregation, TheQueryAppendsTheAffectedChpidsTheHostNames)
{
    OCL& affected = list();
    // Without a setting the server names the source CHPIDs themselves as affected.
    ASSERT_EQ(hiHChpid_aggregateQuery(chpid(0x20), 0x11, list({chpid(0x21), chpid(0x30)}), &affected), 0);
    EXPECT_EQ(membersOf(affected), (std::vector<intptr_t>{v(chpid(0x21)), v(chpid(0x30))}));
    ASSERT_EQ(sent(HRB_QUERY).size(), 1u);
    EXPECT_EQ(le_get32(sent(HRB_QUERY)[0].records[0].data() + CPI_TYPE), 0x11u) << "under the new type";

    // With a setting the host's answer alone counts: CHPID 30 is appended, and the source 21 is
    // not added on its own account.
    server().settings().aggregationAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x30}};
    OCL& seeded = list();
    ASSERT_EQ(hiHChpid_aggregateQuery(chpid(0x20), 0x11, list({chpid(0x21)}), &seeded), 0);
    EXPECT_EQ(membersOf(seeded), (std::vector<intptr_t>{v(chpid(0x30))}));

    // CHPID 30 is known and comes first, 77 is not in the model. The whole reply must be resolved
    // before the list is touched, or 30 would already be in it.
    server().settings().aggregationAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x30}, {"P1", 0, 0x77}};
    OCL& unknown = list();
    EXPECT_EQ(hiHChpid_aggregateQuery(chpid(0x20), 0x11, list({chpid(0x21)}), &unknown),
              static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(ocl_size(unknown), 0) << "none appended";

    // The sources have to belong to the processor of the target, so a CHPID of P2 is turned away.
    tagHPROC* p2 = proc("P2");
    tagHCHPID* foreign = hitest::HiTest::chpid(p2, 0x40, 0);
    EXPECT_INTERNAL_FAILURE(hiHChpid_aggregateQuery(chpid(0x20), 0x11, list({foreign}), &unknown));
}

TEST_F(ChpidAggregation, AnAgreedAggregationTakesTheSourcesControlUnitsAndLoadsTheReply)
{
    // The refusal comes first, on the full configuration: links may be cut only once the host has
    // agreed, since the comparison expects all of them still there.
    answer(HRB_SET, HRB_CHPID, {}, HOM_FAILED, {"CBDA000I refused"});
    StoreNote* note = comp_noteStore();
    EXPECT_TRUE(rh_failed(hiHChpid_aggregate(chpid(0x20), list({chpid(0x21)}))));
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);

    ASSERT_EQ(hiHChpid_aggregate(chpid(0x20), list({chpid(0x21)})), 0);
    EXPECT_EQ(vla_size(chpid(0x21)->vlaHCuChpids), 0);
    EXPECT_EQ(vla_size(device_->vlaHParts), 0) << "the control unit's devices leave their partitions";
    // The port of the source loses its channel-to-channel control unit, at both ends of the link.
    EXPECT_EQ(vla_size(port_->vlaHCus), 0);
    EXPECT_EQ(vla_size(ctc_->vlaHPorts), 0);
    ASSERT_EQ(vla_size(chpid(0x20)->vlaHCuChpids), 1) << "the host moved the connection to the target";
    EXPECT_EQ(reinterpret_cast<tagHCUCHPID*>(vla_get(chpid(0x20)->vlaHCuChpids, 0))->lpHCu, cu_);
    // One connection in the whole model: it was moved from CHPID 21 to 20, not copied.
    EXPECT_EQ(op_countObjs(TYPE_HCUCHPID), 1);
}

TEST_F(ChpidAggregation, APortWithAControlUnitOtherThanChannelToChannelIsAnInternalFailure)
{
    // The unit type is the one difference from the aggregation that succeeds above.
    std::strcpy(ctc_->szCuUnit, "3990");
    EXPECT_INTERNAL_FAILURE(hiHChpid_aggregate(chpid(0x20), list({chpid(0x21)})));
}

// CHPID 21 enters switch 0A, whose address is 61: control unit 100 on it
// through port 18 in the one-byte form, 101 without a link address; CHPID
// 20's connection to 100 is another CHPID's.
class LinkAddressFormat : public ChpidHost {
protected:
    static constexpr uint32_t SWITCH = 0x0A, SWITCH_ADDRESS = 0x61;

    void SetUp() override
    {
        ChpidHost::SetUp();
        // Stored under the key of the CHPID 21 that the base fixture put, now with a dynamic
        // switch: the flag at offset 28 and the switch id at 32.
        HomRecord cpi = kwbtest::chpidRecord("P1", 0, 0x21);
        cpi[28] = 'Y';
        le_put32(cpi.data() + 32, SWITCH);
        put(cpi);
        HomRecord sw = kwbtest::builderRecord("SWI ", RH_SWI_SIZE);
        le_put32(sw.data() + 8, SWITCH);
        // The switch's address: the flag at offset 70 says that it is given, the value is at 80.
        sw[70] = 'Y';
        le_put32(sw.data() + 80, SWITCH_ADDRESS);
        put(sw);
        for (uint32_t cu : {0x100u, 0x101u}) {
            HomRecord cui = kwbtest::builderRecord("CUI ", RH_CUI_SIZE);
            le_put32(cui.data() + 8, cu);
            put(cui);
        }
        put(connection(0x21, 0x100, 0x18, false));
        put(connection(0x21, 0x101, -1, false));
        put(connection(0x20, 0x100, 0x18, false));
    }
    // A negative link address means none: the number goes in as 0 and the flag at offset 32 as N.
    // The flag at 33 tells the two-byte form from the one-byte form.
    static HomRecord connection(uint32_t chpid, uint32_t cu, int32_t linkAddress, bool twoByte)
    {
        HomRecord coi = kwbtest::builderRecord("COI ", RH_COI_SIZE);
        le_put32(coi.data() + 8, chpid);
        builderText(coi, 12, "P1");
        le_put32(coi.data() + 20, cu);
        le_put32(coi.data() + 24, linkAddress >= 0 ? static_cast<uint32_t>(linkAddress) : 0);
        coi[32] = linkAddress >= 0 ? 'Y' : 'N';
        coi[33] = twoByte ? 'Y' : 'N';
        return coi;
    }
    // The link addresses of the CHPID's connections in the model, in
    // control-unit order.
    static std::vector<std::string> linkAddresses(uint32_t id)
    {
        // Gives text such as 256:18, with the control unit in decimal and the address in hex, so
        // unit 100 reads 256. A connection without an address ends at the colon, as in 257: for
        // unit 101.
        std::vector<std::string> out;
        const tagHCHPID* c = chpid(id);
        for (int32_t i = 0; i < vla_size(c->vlaHCuChpids); ++i) {
            const auto* link = reinterpret_cast<const tagHCUCHPID*>(vla_get(c->vlaHCuChpids, i));
            char text[16] = {};
            if (link->eDLAFlg == 'Y')
                std::snprintf(text, sizeof text, link->eDLA2ByteFlg == 'Y' ? "%04X" : "%02X", link->ulDLA);
            out.push_back(std::to_string(link->lpHCu->ulCuNumber) + ":" + text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Loads first, because the tests change the store before they call this. The addresses, the
    // model and a copy of the store are compared separately, so a change that was half carried out
    // shows wherever it stopped.
    void expectRefused(bool twoByte)
    {
        load();
        const std::vector<std::string> before = linkAddresses(0x21);
        const HomUpko stored = upko();
        StoreNote* note = comp_noteStore();
        EXPECT_TRUE(rh_failed(HChpid_changeLAFormat(chpid(0x21), twoByte)));
        EXPECT_EQ(linkAddresses(0x21), before);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_EQ(upko(), stored);
    }
};

// The host rewrites every link address of the CHPID in the form the
// qualifier names and answers the CHPID with its connections, which the
// model takes; the other CHPID's connection to the same unit is left.
TEST_F(LinkAddressFormat, EachConnectionOfTheChpidComesBackInTheNewForm)
{
    load();
    struct Case {
        bool twoByte;
        uint32_t qualifier;
        std::vector<std::string> links;
    };
    // The rounds build on each other. The first puts the address of the switch in front, 61 and 18
    // giving 6118; the second takes it off again. Unit 101 has no address and gets none in either
    // form.
    const Case cases[] = {{true, 109, {"256:6118", "257:"}}, {false, 110, {"256:18", "257:"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.qualifier);
        server().clearLog();
        ASSERT_EQ(HChpid_changeLAFormat(chpid(0x21), k.twoByte), 0);
        // Requests for other objects are left out, so the positions below hold for the CHPID
        // requests alone.
        std::vector<const HomLoggedRequest*> chpidRequests;
        for (const HomLoggedRequest& r : server().requests())
            if (r.object == HRB_CHPID)
                chpidRequests.push_back(&r);
        ASSERT_EQ(chpidRequests.size(), 2u);
        const HomLoggedRequest& get = *chpidRequests[0];
        const HomLoggedRequest& update = *chpidRequests[1];
        EXPECT_EQ(get.function, static_cast<uint32_t>(HRB_GET));
        EXPECT_EQ(le_get32(get.hrb.data() + HRB_SCOPE), 1u);
        EXPECT_EQ(le_get32(get.hrb.data() + HRB_OBJ_NR), 0x21u);
        EXPECT_EQ(update.function, static_cast<uint32_t>(HRB_UPDATE));
        EXPECT_EQ(le_get32(update.hrb.data() + HRB_QUAL + HRB_QUAL_CODE), k.qualifier);
        EXPECT_EQ(le_get32(update.hrb.data() + HRB_OBJ_NR), 0x21u);
        ASSERT_EQ(update.records.size(), 1u);
        ASSERT_EQ(get.replyRecords.size(), 1u);
        // The new form travels in the qualifier, not in the record, which goes back exactly as the
        // host gave it.
        EXPECT_EQ(update.records[0], get.replyRecords[0]) << "the host's record as it came";
        EXPECT_EQ(linkAddresses(0x21), k.links);
        EXPECT_EQ(linkAddresses(0x20), std::vector<std::string>{"256:18"});
    }
}

// A connection the new form cannot address refuses the whole change: the
// store and the model stay as they were.
TEST_F(LinkAddressFormat, TwoBytesNeedTheAddressOfTheSwitchTheChpidEnters)
{
    // The store keys its records by the raw key bytes, so the string is built with its full length
    // and does not end at a zero byte. Without the switch's address there is nothing to put in
    // front of 18.
    RHKey key;
    RHKey_switch(key, SWITCH);
    upko().families["SWI "][std::string(reinterpret_cast<char*>(key.ab), RHKEY_SIZE)][70] = 'N';
    expectRefused(true);
}

TEST_F(LinkAddressFormat, OneByteCannotReachPastTheSwitchTheChpidEnters)
{
    // The switch entered has address 61, so 6118 could be cut to 18, but 6218 leads to another
    // switch. The second connection alone is enough to refuse the change for both.
    put(connection(0x21, 0x100, 0x6118, true));
    put(connection(0x21, 0x101, 0x6218, true));
    expectRefused(false);
}

TEST_F(ChpidHost, ALinkAddressFormatChangeTheHostRefusesOrAnswersWrongFails)
{
    load();
    answer(HRB_UPDATE, HRB_CHPID, {}, HOM_FAILED, {"CBDA000I refused"});
    EXPECT_TRUE(rh_failed(HChpid_changeLAFormat(chpid(0x21), true)));
    // One CHPID was asked for and two come back. The right one stands first, so the count has to
    // be checked and not just the first record.
    answer(HRB_GET, HRB_CHPID, {kwbtest::chpidRecord("P1", 0, 0x21), kwbtest::chpidRecord("P1", 0, 0x20)});
    EXPECT_EQ(HChpid_changeLAFormat(chpid(0x21), true), static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS));
}

TEST_F(ChpidHost, TheFirstChpidWithACouplingPartnerIsTheOneACouplingChangeReaches)
{
    // CHPID 20 is spanned with the mask 0x40, which stands for CSS 1, so its partner is to be
    // found on the instance there and not on the object in the list.
    upko().families["CPI "].clear();
    put(cpiWith(0x20, 0, 4, 0x40));
    put(cpiWith(0x20, 1, 4, 0x40));
    put(kwbtest::chpidRecord("P1", 0, 0x21));
    put(kwbtest::chpidRecord("P1", 0, 0x30));
    load();
    tagHCHPID* spanned = chpid(0x20, 0);
    tagHCHPID* instance = chpid(0x20, 1);
    tagHCHPID* plain = chpid(0x21);
    tagHCHPID* partner = chpid(0x30);
    // No CHPID in the list or among the instances has a partner yet, so the answer is null.
    EXPECT_EQ(checkCFConsAffected(list({spanned, plain})), nullptr);
    plain->lpHChpidCF = partner;
    instance->lpHChpidCF = partner;
    // CHPID 21 has a partner too, but CHPID 20 comes first in the list. What comes back is the
    // instance that holds the partner, not the list entry that led to it.
    EXPECT_EQ(checkCFConsAffected(list({spanned, plain})), instance) << "the instance of CSS 1, in the mask";
    spanned->bCssMask = 0x80;
    EXPECT_EQ(checkCFConsAffected(list({spanned, plain})), plain) << "CSS 1 is outside the mask now";
    // The partners were set by hand on one side only, so they are taken away by hand before the
    // fixture ends.
    plain->lpHChpidCF = nullptr;
    instance->lpHChpidCF = nullptr;
}

// Each request of an operation refused in turn: the code comes back and the
// model is as it was.
class ChpidFaults : public ChpidAggregation {
protected:
    // Runs the operation again and again, letting k requests through and refusing the next. With
    // two requests, round 0 refuses the first, round 1 the second, and in round 2 the log has no
    // more than two entries, so no fault was met and the operation must succeed.
    void eachRequestFailing(const std::function<void()>& prepare, const std::function<int32_t()>& operation)
    {
        int faulted = 0;
        // The unit's host change stands already: the requests are the
        // operation's own.
        ASSERT_EQ(hiUOWBeginHOMUpdate(), 0u);
        // An upper bound, so that an operation that goes on failing ends in a test failure and not
        // in an endless loop.
        for (int k = 0; k < 32; ++k) {
            prepare();
            // Cleared after the preparation, so that k counts the operation's own requests. The
            // fault is set later still, so it cannot hit the preparation.
            server().clearLog();
            HomFaults fault;
            fault.count = 1;
            fault.returnCode = HOM_FAILED;
            fault.skip = k;
            server().setFaults(fault);
            StoreNote* note = comp_noteStore();
            const int32_t rc = operation();
            HomFaults none;
            none.count = 0;
            // The faults are taken away before anything is judged, so they cannot reach the next
            // round's preparation.
            server().setFaults(none);
            if (server().requests().size() <= static_cast<size_t>(k)) {
                // Every request went through.
                comp_deleteNote(note);
                EXPECT_EQ(rc, 0);
                // Guards against an operation that sent no request or passed over each refusal,
                // which would have tested nothing.
                EXPECT_GT(faulted, 0);
                HChpidSet_cancelUpdate();
                return;
            }
            // A request whose refusal the operation may pass over.
            if (rc == 0) {
                comp_deleteNote(note);
                continue;
            }
            ++faulted;
            EXPECT_TRUE(rh_failed(rc)) << "request " << k;
            EXPECT_EQ(comp_compareWithNote(note), COMP_OK) << "request " << k;
        }
        ADD_FAILURE() << "the operation never got through";
    }
};

TEST_F(ChpidFaults, EachFailingRequestOfTheListsTypeChangeAndAggregationLeavesTheModel)
{
    // No preparation is needed: a refused round leaves the model as it was, so the next one starts
    // from the same state.
    eachRequestFailing([] {},
                       [&] {
                           return hiHChpid_setHPartConnections(list({chpid(0x20), chpid(0x21)}), list({part("LP01")}),
                                                               list({part("LP02")}), 0, 0x80);
                       });
    server().settings().typeChangeAffects[{"P1", 0, 0x20}] = {{"P1", 0, 0x21}};
    eachRequestFailing(
        [&] {
            // A refused update drops its pending records, so each round has to query again.
            // Cancelling first covers a round that left some, as a query with a change pending is
            // an internal failure.
            HChpidSet_cancelUpdate();
            OCL& set = list();
            ASSERT_EQ(HChpid_affectedHChpidSet(chpid(0x20), 0x11, 3, &set), 0);
        },
        [] {
            HChpidNewAttrs attrs;
            attrs.type = 0x11;
            attrs.mode = 3;
            return HChpidSet_update(attrs);
        });
    // Comes last because its successful round moves the connections off CHPID 21, which the runs
    // before it still find in place.
    eachRequestFailing([] {}, [&] { return hiHChpid_aggregate(chpid(0x20), list({chpid(0x21)})); });
}

} // namespace

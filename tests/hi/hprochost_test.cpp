// Processors created on the host, their partitions, channel subsystems and
// CHPIDs read again, the CHPID renumbering of a type change and the
// maximum-values update, against the HOM server stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/procsupport.h"
#include "hi/rhfamily.h"
#include "hi_fixture.h"
#include "implied_reply.h"
#include "rh_builder_fixture.h"

namespace {

using hitest::HiTest;
using kwbtest::builderText;

using hitest::CPI_PROPOSED, hitest::CPI_SIDE;
using hitest::PRI_TYPE, hitest::PRI_MODEL, hitest::PRI_LEVEL, hitest::PRQ_LEVEL, hitest::PRQ_EC, hitest::PRQ_OXIM;
// Host-form offsets of the further fields these tests set.
constexpr uint32_t PRQ_FIXED_HSA = 168;
// The number of a partition counts when the flag byte before it is 'Y'; tests that need a number
// set both.
constexpr uint32_t PAI_NUMBER_GIVEN = 24, PAI_NUMBER = 28;

// Builds the host's description of one processor type at one support level. The shared-channel
// flag ends up in the created processor, and the fixed-system-area flag decides whether the reload
// accepts partitions for it.
HomRecord supportLevel(const char* type, const char* model, const char* level, const char* ec, bool oxim, bool fixedHSA)
{
    HomRecord r = kwbtest::processorTypeRecord(type, model);
    builderText(r, PRQ_LEVEL, level, 64);
    builderText(r, PRQ_EC, ec);
    r[PRQ_OXIM] = oxim ? 'Y' : 'N';
    r[PRQ_FIXED_HSA] = fixedHSA ? 'Y' : 'N';
    return r;
}

class ProcHost : public HiTest {
protected:
    void SetUp() override
    {
        host_ = std::make_unique<kwbtest::StandInHost>();
        HiTest::SetUp();
        host_->openForUpdate("USER1.UPKO01.WORK");
        host_->server().clearLog();
        lh_initCaches();
        hiuow_clear();
        hiProcSupport_discard();
    }
    void TearDown() override
    {
        // Replies that a test left loaded, CHPID records still pending and kept support levels are
        // all program-wide state. They are dropped here, before the caches end, so that the next
        // test starts without them.
        for (auto release : {rhPRI_release, rhCSS_release, rhPAI_release, rhCPI_release, rhPRQ_release})
            release();
        HProc_updateCleanup();
        hiProcSupport_discard();
        lh_termCaches();
        HiTest::TearDown();
        host_.reset();
    }
    void put(const HomRecord& r) { host_->put(r); }
    void putType(const char* type = "2964", const char* level = "L1", bool oxim = true)
    {
        // The key is type plus level, for instance "2964L1", and storing the same pair again
        // replaces the description. Types put this way have a fixed system area, which loading
        // partitions requires.
        auto& types = host_->server().openUpko()->families["PRQ "];
        types[std::string(type) + level] = supportLevel(type, "N30", level, "EC1", oxim, true);
    }
    // A processor of the host's store, in the model too.
    tagHPROC* hostProc(const char* id)
    {
        HomRecord r = kwbtest::processorRecord(id);
        builderText(r, PRI_TYPE, "2964");
        builderText(r, PRI_MODEL, "N30");
        builderText(r, PRI_LEVEL, "L1", 64);
        put(r);
        // The model processor gets the same type, model and level as the host's record, since the
        // support level is looked up by these values.
        tagHPROC* p = proc(id);
        std::strcpy(p->szProcUnit, "2964");
        std::strcpy(p->szProcModel, "N30");
        std::strcpy(p->szSupportLevel, "L1");
        return p;
    }
    // A CHPID record in subsystem 0 with the new id the host proposes for a type change. A
    // proposal of -1 means that the host names no new id.
    static HomRecord cpi(const char* proc, uint32_t id, int32_t proposed, char side)
    {
        HomRecord r = kwbtest::chpidRecord(proc, 0, id);
        le_put32(r.data() + CPI_PROPOSED, static_cast<uint32_t>(proposed));
        r[CPI_SIDE] = static_cast<uint8_t>(side);
        return r;
    }
    // Copies the entries for comparison. The list keeps its own, so a test that wants to change an
    // entry must go through the list.
    std::vector<HChpidRenumberEntry> entriesOf(OCL list)
    {
        std::vector<HChpidRenumberEntry> out;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            out.push_back(*reinterpret_cast<HChpidRenumberEntry*>(ocl_at(list, i)));
        return out;
    }
    // The entries of a renumbering list belong to the caller and are freed one by one before the
    // list, which does not free them itself.
    static void freeEntries(OCL& list)
    {
        for (int32_t i = 0; i < ocl_size(list); ++i)
            op_freeMem(reinterpret_cast<void*>(ocl_at(list, i)));
        list = ocl_del(list);
    }

    std::unique_ptr<kwbtest::StandInHost> host_;
};

TEST_F(ProcHost, ACreatedProcessorComesBackFromTheHostWithItsSupportLevelAnswers)
{
    putType("2964", "L1", true);
    tagHPROC* proc = nullptr;
    ASSERT_EQ(HProc_create("PROC1", "a description longer than thirty-two characters", "12345", "2964", "N30", "L1", 2,
                           1, "NET", "CPC", "LOCAL", &proc),
              0);
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc, hiHProc_find("PROC1"));
    // The location holds 32 characters, so the description of 47 is cut after "thirty".
    EXPECT_STREQ(proc->szLocation, "a description longer than thirty");
    EXPECT_STREQ(proc->szSupportLevel, "L1");
    EXPECT_EQ(proc->ulOXIM, 1u);
    EXPECT_EQ(proc->ulOXIMKnown, 1u);
    // The creation opens the change and does nothing more with the unit of work; ending it is left
    // to the caller.
    EXPECT_EQ(hiuow_calls(), std::vector<std::string>{"hiUOWBeginHOMUpdate"});
    // The host got the support level's EC level with the processor.
    auto& kept = host_->server().openUpko()->families["PRI "];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.begin()->second.data()) + 52, 3), "EC1");
}

TEST_F(ProcHost, ACreationWithImpliedChangesReadsTheProcessorAgainAndAnUnknownLevelHasNoSharedChannels)
{
    HomRecord pri = kwbtest::processorRecord("PROC7");
    builderText(pri, PRI_TYPE, "9999");
    put(pri);
    // The canned reply to the add carries the new processor and an implied update of it. The
    // record is also put into the store, because the implied update makes the program fetch it
    // with a get.
    host_->can(HRB_ADD, {pri, hitest::impliedChange(HRB_UPDATE, HRB_PROC, "PROC7", 0)});
    const hitest::OnlineHostCalls online;
    tagHPROC* proc = nullptr;
    EXPECT_EQ(HProc_create("PROC7", "", "", "9999", "A1", "none", 2, 1, "", "", "", &proc),
              static_cast<int32_t>(HI_RC_IMPLIED_CHANGES));
    ASSERT_NE(proc, nullptr);
    // The support levels were asked and know nothing of the type.
    EXPECT_EQ(proc->ulOXIM, 0u);
    EXPECT_EQ(proc->ulOXIMKnown, 1u);
    // The host's implied update was read: the processor asked for again
    // after the add, and the open change holds it.
    bool added = false, readAgain = false;
    for (const HomLoggedRequest& r : host_->server().requests()) {
        added = added || (r.function == HRB_ADD && r.object == HRB_PROC);
        // A get counts only after the add has been seen, so a processor read earlier would not
        // satisfy the test.
        readAgain = readAgain || (added && r.function == HRB_GET && r.object == HRB_PROC);
    }
    EXPECT_TRUE(readAgain);
    // A non-null table means that the implied change is still open. Closing it releases the table
    // but leaves the processor in the model.
    ASSERT_NE(GstaHiUpdates, nullptr);
    ASSERT_EQ(sta_size(GstaHiUpdates), 1u);
    EXPECT_EQ(sta_at(GstaHiUpdates, 0), proc);
    EXPECT_EQ(hi_getHostState(), HISTATE_IMPLIED);
    EXPECT_EQ(hitest::closeImpliedChange(), 0);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hiHProc_find("PROC7"), proc);
}

TEST_F(ProcHost, AnImpliedRecordOfAKindWithoutARuleLeavesNoChangeOpen)
{
    HomRecord pri = kwbtest::processorRecord("PROC7");
    host_->can(HRB_ADD, {pri, kwbtest::impliedRecord()});
    tagHPROC* proc = nullptr;
    // The return code is 0 and not the one for implied changes, as the extra record led to nothing
    // that the caller would have to close.
    EXPECT_EQ(HProc_create("PROC7", "", "", "", "", "", 2, 1, "", "", "", &proc), 0);
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(GstaHiUpdates, nullptr);
    EXPECT_EQ(hi_getHostState(), HISTATE_IDLE);
    EXPECT_EQ(rhFamily_impliedHeld(), false) << "the records were read and released";
}

TEST_F(ProcHost, ACreationTheHostRefusesOrThatCannotOpenTheChangeLeavesNoProcessor)
{
    hostProc("PROC1");
    OCL all = ocl_new(4);
    const int32_t before = HProc_allSet(&all);
    // A pointer that is not null goes in, so that the null afterwards proves the function cleared
    // it on failure.
    tagHPROC* proc = reinterpret_cast<tagHPROC*>(1);
    hiuow_setFailure("hiUOWBeginHOMUpdate", 0x80001234u);
    EXPECT_EQ(HProc_create("PROC2", "", "", "2964", "N30", "L1", 2, 1, "", "", "", &proc),
              static_cast<int32_t>(0x80001234u));
    EXPECT_EQ(proc, nullptr);
    // The injected failure has to go first, or the second attempt would stop at the opening of the
    // change and never reach the host's refusal.
    hiuow_clear();
    proc = reinterpret_cast<tagHPROC*>(1);
    // The stand-in refuses a processor it has already.
    EXPECT_NE(HProc_create("PROC1", "", "", "2964", "N30", "L1", 2, 1, "", "", "", &proc), 0);
    EXPECT_EQ(proc, nullptr);
    ocl_del(all);
    // A new list is needed because the set function appends; the old one would count the earlier
    // processors twice.
    all = ocl_new(4);
    EXPECT_EQ(HProc_allSet(&all), before);
    ocl_del(all);
}

// Each reload runs twice to show that objects already linked are found again and not added a
// second time. The partition stored for PROC2 must stay out of PROC1's list.
TEST_F(ProcHost, ReloadingLinksNewPartitionsAndChannelSubsystemsOnceAndLoadsChpids)
{
    putType();
    tagHPROC* p = hostProc("PROC1");
    HomRecord lp1 = kwbtest::partitionRecord("PROC1", 0, "LP1");
    lp1[PAI_NUMBER_GIVEN] = 'Y';
    le_put32(lp1.data() + PAI_NUMBER, 1);
    put(lp1);
    put(kwbtest::partitionRecord("PROC1", 0, "LP2"));
    put(kwbtest::partitionRecord("PROC2", 0, "OTHER"));
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(hiHProc_reloadHParts(p), 0);
    ASSERT_EQ(vla_size(p->vlaHParts), 2);
    tagHPART* first = reinterpret_cast<tagHPART*>(vla_get(p->vlaHParts, 0));
    EXPECT_STREQ(first->szName, "LP1");
    EXPECT_EQ(first->ulImageNum, 1u);
    EXPECT_EQ(first->lpHProc, p);

    tagHPROC* x = hostProc("PROC3");
    x->eMultiCSS = 'Y';
    // Subsystem 2 is stored before 0, so the lowest id does not follow from the order in which the
    // records were put.
    put(kwbtest::cssRecordOf("PROC3", 2));
    put(kwbtest::cssRecordOf("PROC3", 0));
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(hiHProc_reloadCss(x), 0);
    ASSERT_EQ(HProc_getNumberOfCSs(x), 2);
    EXPECT_EQ(HProc_getLowestCSId(x), 0u);

    // The CHPID has to be in the model beforehand; the refresh then brings its location up to date
    // from the host's record.
    tagHCHPID* c = chpid(p, 0x20, 0);
    HomRecord record = kwbtest::chpidRecord("PROC1", 0, 0x20);
    builderText(record, 36, "fresh", 32);
    put(record);
    ASSERT_EQ(HProc_refreshChpids("PROC1"), 0);
    EXPECT_STREQ(c->szLocation, "fresh");
}

// A reply that mixes record lengths is the host's bad data at the odd
// record: the reload stops there with what it linked before.
TEST_F(ProcHost, AReloadAnsweredWithRecordsOfMixedLengthsStopsAtTheOddOne)
{
    kwbtest::ThrowingFatalEnd fatal;
    putType();
    tagHPROC* p = hostProc("PROC1");
    // Adds 16 zero bytes and corrects the length field at offset 4. The record is thus consistent
    // in itself and differs just from the length of the first record in the reply.
    const auto longer = [](HomRecord r) {
        r.resize(r.size() + 16, 0);
        le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
        return r;
    };
    host_->can(HRB_GET,
               {kwbtest::partitionRecord("PROC1", 0, "LP1"), longer(kwbtest::partitionRecord("PROC1", 0, "LP2"))});
    EXPECT_EQ(hiHProc_reloadHParts(p), RH_RC_BAD_HOST_DATA);
    ASSERT_EQ(vla_size(p->vlaHParts), 1);
    EXPECT_STREQ(reinterpret_cast<tagHPART*>(vla_get(p->vlaHParts, 0))->szName, "LP1");

    tagHPROC* x = hostProc("PROC3");
    x->eMultiCSS = 'Y';
    host_->can(HRB_GET, {kwbtest::cssRecordOf("PROC3", 0), longer(kwbtest::cssRecordOf("PROC3", 1))});
    EXPECT_EQ(hiHProc_reloadCss(x), RH_RC_BAD_HOST_DATA);
    // The subsystem before the odd record stays linked, as with the partitions above.
    EXPECT_EQ(HProc_getNumberOfCSs(x), 1);
}

// Partitions the host sends for a processor whose type has no fixed system
// area, or whose type it cannot describe, or for a CSS the processor lacks,
// are its bad data: none is kept.
TEST_F(ProcHost, AReloadOfPartitionsTheProcessorCannotTakeIsRefusedAndKeepsNone)
{
    struct Row {
        const char* what;
        bool described;
    };
    for (const Row& row : {Row{"a type without a fixed system area", true}, Row{"a type not described", false}}) {
        SCOPED_TRACE(row.what);
        // The first row's description would still be held for the second, which has the same type
        // and level, so the kept levels are dropped and the host's table is emptied for each row.
        hiProcSupport_discard();
        host_->server().openUpko()->families["PRQ "].clear();
        if (row.described)
            host_->server().openUpko()->families["PRQ "]["2964L1"] =
                supportLevel("2964", "N30", "L1", "EC1", true, false);
        tagHPROC* p = hostProc(row.described ? "PROC1" : "PROC2");
        host_->can(HRB_GET, {kwbtest::partitionRecord(p->szProcId, 0, "LP1")});
        EXPECT_TRUE(rh_failed(hiHProc_reloadHParts(p)));
        EXPECT_EQ(vla_size(p->vlaHParts), 0);
        // The object count also finds a partition that was created but never linked, which the
        // processor's list would not show.
        EXPECT_EQ(op_countObjs(TYPE_HPART), 0) << "none kept";
    }
    hiProcSupport_discard();
    putType();
    tagHPROC* x = hostProc("PROC3");
    x->eMultiCSS = 'Y';
    // The processor has subsystem 0 alone, while the partition names subsystem 1. The type is now
    // described with a fixed system area, so the subsystem is the one reason left for the refusal.
    cs(x, 0);
    host_->can(HRB_GET, {kwbtest::partitionRecord("PROC3", 1, "LP1")});
    EXPECT_EQ(hiHProc_reloadHParts(x), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)) << "a CSS not held";
    EXPECT_EQ(op_countObjs(TYPE_HPART), 0);
}

// The host proposing new ids for a CHPID the model lacks: its bad data,
// nothing pending, and the next query runs as usual.
TEST_F(ProcHost, ATypeChangeProposingIdsForACHPIDNotHeldKeepsNothing)
{
    putType();
    putType("3906", "L9");
    tagHPROC* p = hostProc("PROC1");
    // The model has 0x10 while the host's store has 0x10 and 0x12. The query is refused as a
    // whole: the usable entry for 0x10 is not handed out either.
    chpid(p, 0x10, 0);
    put(cpi("PROC1", 0x10, 0x11, 'A'));
    put(cpi("PROC1", 0x12, -1, 'A'));
    OCL entries = ocl_new(4);
    EXPECT_EQ(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &entries),
              static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
    EXPECT_EQ(ocl_size(entries), 0);
    // Starts at 1 so that the 0 below must have been written by the call.
    uint32_t pendingCount = 1;
    EXPECT_EQ(HProc_pendingChpidRecords(&pendingCount), nullptr);
    EXPECT_EQ(pendingCount, 0u);

    // With the missing CHPID added the same query succeeds, which it could not do if the refused
    // one had left records pending.
    chpid(p, 0x12, 0);
    ASSERT_EQ(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &entries), 0);
    EXPECT_EQ(entriesOf(entries).size(), 2u);
    freeEntries(entries);
}

TEST_F(ProcHost, ATypeChangeRenumbersChpidsThatExchangeIdsWithoutMeetingHalfway)
{
    putType();
    putType("3906", "L9");
    tagHPROC* p = hostProc("PROC1");
    tagHCHPID* a = chpid(p, 0x10, 0);
    tagHCHPID* b = chpid(p, 0x11, 0);
    tagHCHPID* same = chpid(p, 0x12, 0);
    put(cpi("PROC1", 0x10, 0x11, 'A'));
    put(cpi("PROC1", 0x11, 0x10, 'B'));
    put(cpi("PROC1", 0x12, -1, 'A'));
    OCL entries = ocl_new(4);
    ASSERT_EQ(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &entries), 0);
    std::vector<HChpidRenumberEntry> got = entriesOf(entries);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].chpid, a);
    EXPECT_EQ(got[0].side, 'A');
    EXPECT_EQ(got[0].oldId, 0x10);
    EXPECT_EQ(got[0].newId, 0x11);
    EXPECT_EQ(got[1].side, 'B');
    // An entry with -1 has no new id yet. The caller must fill one in before saving, here the old
    // id 0x12 itself.
    EXPECT_EQ(got[2].newId, -1);
    // The user keeps the third where it is.
    reinterpret_cast<HChpidRenumberEntry*>(ocl_at(entries, 2))->newId = 0x12;
    // Carries the new ids from the entries into the pending records, where the renumbering takes
    // them from. The entries stay with the caller and are freed at the end.
    HProc_saveNewHChpidIndices(entries);
    uint32_t count = 0;
    const LHCPI* pendingRecords = HProc_pendingChpidRecords(&count);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(pendingRecords[0].ulNewChpid, 0x11);
    {
        // While records are pending a second query is a programming error and ends in the fatal
        // path. The block limits the catching of fatal ends to this one call.
        kwbtest::ThrowingFatalEnd fatal;
        OCL again = ocl_new(2);
        EXPECT_INTERNAL_FAILURE(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &again));
        ocl_del(again);
    }
    // The CHPIDs at 0x10 and 0x11 swap ids. Moving one after the other would put both on the same
    // id for a moment, so the renumbering must treat them together.
    HChpids_applyRenumbering();
    EXPECT_EQ(a->ulChpid, 0x11u);
    EXPECT_EQ(b->ulChpid, 0x10u);
    EXPECT_EQ(same->ulChpid, 0x12u);
    // Applying the new ids does not drop the pending records; the cleanup does.
    HProc_updateCleanup();
    EXPECT_EQ(HProc_pendingChpidRecords(&count), nullptr);
    freeEntries(entries);
}

TEST_F(ProcHost, ATypeChangeWithoutChpidsLeavesNothingPending)
{
    putType();
    tagHPROC* p = hostProc("PROC1");
    OCL entries = ocl_new(4);
    ASSERT_EQ(HProc_getChpidChangesForTypeChange(p, "2964", "N30", "L1", &entries), 0);
    EXPECT_EQ(ocl_size(entries), 0);
    // Saving an empty list is allowed and leaves nothing pending; the count is set from 9 to 0.
    HProc_saveNewHChpidIndices(entries);
    uint32_t count = 9;
    EXPECT_EQ(HProc_pendingChpidRecords(&count), nullptr);
    EXPECT_EQ(count, 0u);
    // A second query is allowed: nothing was pending.
    EXPECT_EQ(HProc_getChpidChangesForTypeChange(p, "2964", "N30", "L1", &entries), 0);
    ocl_del(entries);
}

TEST_F(ProcHost, MaxOutLoadsTheProcessorAndAddsOnlyTheNewPartitionsAndChannelSubsystems)
{
    tagHPROC* p = proc("PROC1", true);
    cs(p, 0);
    tagHPART* old = part(p, "OLD", 0, 1);
    HomRecord pri = kwbtest::processorRecord("PROC1");
    builderText(pri, 60, "maxed", 32);
    HomRecord oldRecord = kwbtest::partitionRecord("PROC1", 0, "OLD");
    oldRecord[PAI_NUMBER_GIVEN] = 'Y';
    le_put32(oldRecord.data() + PAI_NUMBER, 1);
    HomRecord newRecord = kwbtest::partitionRecord("PROC1", 0, "NEW");
    newRecord[PAI_NUMBER_GIVEN] = 'Y';
    le_put32(newRecord.data() + PAI_NUMBER, 2);
    // One reply mixes what the model already has (OLD with number 1 and subsystem 0) with what is
    // new (NEW with number 2 and subsystem 1). The processor's own record comes first.
    host_->can(HRB_UPDATE,
               {pri, oldRecord, newRecord, kwbtest::cssRecordOf("PROC1", 0), kwbtest::cssRecordOf("PROC1", 1)});
    // Cleared first, so that the 1 at the end can be put down to the update.
    setChanged(0);
    OCL added = ocl_new(4);
    ASSERT_EQ(hiHProcMaxOut(&added), 0);
    EXPECT_STREQ(p->szLocation, "maxed");
    // The list receives just the new objects, in the order of the reply: the partition, then the
    // subsystem. The old ones are loaded again but not reported.
    ASSERT_EQ(ocl_size(added), 2);
    auto* newPart = reinterpret_cast<tagHPART*>(ocl_at(added, 0));
    EXPECT_STREQ(newPart->szName, "NEW");
    EXPECT_EQ(newPart->lpHProc, p);
    auto* newCss = reinterpret_cast<tagHCS*>(ocl_at(added, 1));
    EXPECT_EQ(newCss->ulCssId, 1u);
    EXPECT_EQ(newCss->lpHProc, p);
    EXPECT_EQ(vla_size(p->vlaHParts), 2);
    // The old partition must still be the same object, since others may hold pointers to it.
    EXPECT_NE(vla_findObjIndex(p->vlaHParts, reinterpret_cast<intptr_t>(old)), -1);
    EXPECT_EQ(getChanged(), 1);
    ocl_del(added);
}

// Replies that name what the model lacks, or break the request's protocol,
// are refused as the host's faults and never end the program.
TEST_F(ProcHost, ACreationAnsweredWithoutExactlyOneProcessorIsRefused)
{
    struct Case {
        const char* what;
        std::vector<HomRecord> reply;
    };
    // Three replies that the creation cannot use: no processor, two of them, or a single one with
    // another name than was asked for. All give the same return code.
    for (const Case& c :
         {Case{"none", {}}, Case{"two", {kwbtest::processorRecord("PROC5"), kwbtest::processorRecord("PROC6")}},
          Case{"another", {kwbtest::processorRecord("PROC6")}}}) {
        SCOPED_TRACE(c.what);
        backedOut([&] {
            host_->can(HRB_ADD, c.reply);
            tagHPROC* proc = reinterpret_cast<tagHPROC*>(1);
            EXPECT_EQ(HProc_create("PROC5", "", "", "", "", "", 2, 1, "", "", "", &proc),
                      static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS));
            EXPECT_EQ(proc, nullptr);
        });
    }
}

TEST_F(ProcHost, MaxOutRecordsNamingWhatTheModelLacksOrOfAnotherTypeAreRefused)
{
    tagHPROC* p = proc("PROC1", true);
    cs(p, 0);
    HomRecord pri = kwbtest::processorRecord("PROC1");
    builderText(pri, 60, "maxed", 32);
    const HomRecord newPart = kwbtest::partitionRecord("PROC1", 0, "NEW");
    struct Case {
        const char* what;
        HomRecord bad;
        int32_t rc;
    };
    for (const Case& c :
         {Case{"processor", kwbtest::processorRecord("GONE"), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
          Case{"partition's processor", kwbtest::partitionRecord("GONE", 0, "LP"),
               static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
          Case{"partition's CSS", kwbtest::partitionRecord("PROC1", 3, "LP"),
               static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
          Case{"CSS's processor", kwbtest::cssRecordOf("GONE", 1), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID)},
          Case{"CHPID", kwbtest::chpidRecord("PROC1", 0, 0x20), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT)}}) {
        SCOPED_TRACE(c.what);
        backedOut([&] {
            // The bad record sits third of four. The processor and the partition before it take
            // effect, and subsystem 1 after it is never reached, so the list of added objects
            // holds one entry.
            host_->can(HRB_UPDATE, {pri, newPart, c.bad, kwbtest::cssRecordOf("PROC1", 1)});
            OCL added = ocl_new(4);
            EXPECT_EQ(hiHProcMaxOut(&added), c.rc);
            EXPECT_STREQ(p->szLocation, "maxed") << "what came before stays in the unit";
            EXPECT_EQ(ocl_size(added), 1) << "the records after it are not loaded";
            ocl_del(added);
        });
        // The failed function does not undo its own work. The location and the new partition
        // disappear when the surrounding unit is backed out.
        EXPECT_STREQ(p->szLocation, "") << "the backout restores";
        EXPECT_EQ(vla_size(p->vlaHParts), 0);
    }
}

TEST_F(ProcHost, PendingRecordsThatDisagreeWithTheEntriesAreRefusedAndDropped)
{
    putType();
    putType("3906", "L9");
    tagHPROC* p = hostProc("PROC1");
    chpid(p, 0x10, 0);
    chpid(p, 0x11, 0);
    put(cpi("PROC1", 0x10, 0x11, 'A'));
    put(cpi("PROC1", 0x11, 0x10, 'B'));
    // Two ways to make the entries disagree with the two pending records: an old id that no record
    // has, and one entry too few. The second frees the entry first, because removing it from the
    // list does not release its memory.
    const std::vector<std::function<void(OCL&)>> spoil = {
        [](OCL& entries) { reinterpret_cast<HChpidRenumberEntry*>(ocl_at(entries, 1))->oldId = 0x12; },
        [](OCL& entries) {
            op_freeMem(reinterpret_cast<void*>(ocl_at(entries, 1)));
            ocl_remove_at(&entries, 1);
        },
    };
    for (const auto& change : spoil) {
        OCL entries = ocl_new(4);
        // In the second round this also proves that the refused save dropped the pending records,
        // as a query with records pending would end in an internal failure.
        ASSERT_EQ(HProc_getChpidChangesForTypeChange(p, "3906", "N30", "L9", &entries), 0);
        change(entries);
        EXPECT_EQ(HProc_saveNewHChpidIndices(entries), static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID));
        uint32_t count = 9;
        EXPECT_EQ(HProc_pendingChpidRecords(&count), nullptr);
        EXPECT_EQ(count, 0u);
        freeEntries(entries);
    }
}

} // namespace

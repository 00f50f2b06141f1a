// The reply mechanism every request builder shares: walks that stay inside
// the bytes received, the implied-change reply of updates, the feature
// check of multiple updates, and queuing in an open group action.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "standin_host.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

// Only the record type is filled in and the pointers stay null, so these walks pick records by the
// four characters alone. The trailing blank belongs to the type.
const RHFamily TEST_FAMILY = {"CUI ", nullptr, {{nullptr}, {nullptr}}};

// Builds a zeroed record with the envelope the walks read: type at 0, length at 4, number at 8.
// The type needs four characters and size at least 12, or the writes run past the vector.
HomRecord record(const char* type, uint32_t size, uint32_t number = 0)
{
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    le_put32(r.data() + 8, number);
    return r;
}

// A reply buffer of the call path's shape holding these records, with
// HRB_DATA_NR and HRB_DATA_SIZE as given.
uint8_t* replyOf(const std::vector<HomRecord>& records, uint32_t dataNr, uint32_t* capacity)
{
    // The sum uses the real vector sizes, not the length fields inside the records. A test can
    // therefore falsify a length field while the capacity still tells how many bytes are there.
    uint32_t size = 0;
    for (const HomRecord& r : records)
        size += static_cast<uint32_t>(r.size());
    // The memory comes from op_allocMem because the walk tests hand it to a reply and leave it to
    // rhFamily_release. A test that builds no reply frees it with op_freeMem.
    auto* buffer = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size));
    le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR, dataNr);
    le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    uint32_t at = IOBUF_RECORDS_OFFSET;
    // Records are packed without gaps, so a walk finds the next one only through the length field
    // of the one before.
    for (const HomRecord& r : records) {
        std::memcpy(buffer + at, r.data(), r.size());
        at += static_cast<uint32_t>(r.size());
    }
    *capacity = size;
    return buffer;
}

// Matches the untyped callback the family functions take. The cast holds only while the caller
// passes an LHCUI as the target.
void fillCUI(const uint8_t* host, void* lh)
{
    rh2lh_CUI(host, static_cast<LHCUI*>(lh));
}

TEST(FamilyReplyWalk, RecordsOfOtherTypesAreSkippedInReplyOrder)
{
    // Has to live through the whole test: the third walk ends in an internal failure, and the test
    // must still go on to release the reply.
    kwbtest::ThrowingFatalEnd fatal;
    uint32_t capacity = 0;
    uint8_t* buffer = replyOf({record("CUI ", 124, 1), record("COI ", 52), record("CUI ", 124, 2)}, 3, &capacity);
    rhFamilyReply reply{};
    rhFamily_hold(&reply, TEST_FAMILY, buffer, capacity);
    // rhFamily_hold counts the family's own records and not HRB_DATA_NR: three records came, one
    // of them a COI, so two are left to walk.
    EXPECT_EQ(reply.recordCount, 2u);
    LHCUI out{};
    rhFamily_next(&reply, TEST_FAMILY, fillCUI, &out);
    EXPECT_EQ(out.ulCuNumber, 1);
    rhFamily_next(&reply, TEST_FAMILY, fillCUI, &out);
    EXPECT_EQ(out.ulCuNumber, 2);
    // Walking on after the counted records are used up is the caller's mistake, hence an internal
    // failure and not a return value.
    EXPECT_INTERNAL_FAILURE(rhFamily_next(&reply, TEST_FAMILY, fillCUI, &out));
    rhFamily_release(&reply);
    // A second release finds no buffer and does nothing, so cleanup code may call it without
    // checking first.
    rhFamily_release(&reply);
    EXPECT_EQ(reply.replyBuffer, nullptr);
}

TEST(FamilyReplyWalk, ARecordReachingPastTheBytesReceivedIsAnInternalFailure)
{
    kwbtest::ThrowingFatalEnd fatal;
    struct Case {
        const char* what;
        uint32_t secondLength;
    };
    // Two records of 124 bytes make a capacity of 248. The second starts at 124, so a length of
    // 4000 would end at 4124; a length of 4 does not even cover the type and length fields, which
    // take eight bytes.
    for (const Case& c : {Case{"longer than the reply", 4000}, Case{"shorter than its envelope", 4}}) {
        SCOPED_TRACE(c.what);
        HomRecord second = record("CUI ", 124, 2);
        // Only the length field changes; the vector keeps its 124 bytes, so the capacity stays
        // true.
        le_put32(second.data() + 4, c.secondLength);
        uint32_t capacity = 0;
        uint8_t* buffer = replyOf({record("CUI ", 124, 1), second}, 2, &capacity);
        rhFamilyReply reply{};
        EXPECT_INTERNAL_FAILURE(rhFamily_hold(&reply, TEST_FAMILY, buffer, capacity));
        // The reply was taken over before the walk refused it.
        EXPECT_EQ(reply.replyBuffer, buffer);
        // Since the reply owns the buffer even after the refusal, the release is still due.
        rhFamily_release(&reply);
    }
}

// A count taken from HRB_DATA_NR takes in every record of the reply: with
// records of another kind among them the reply holds fewer of the family
// than counted. The walk hands out those it holds, then the host's bad data,
// leaving the caller's record as it was.
TEST(FamilyReplyWalk, FewerRecordsOfTheFamilyThanCountedAreTheHostsBadData)
{
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
        int32_t handedOut;
    };
    const Case cases[] = {
        {"another kind behind the family's", {record("CUI ", 124, 1), record("COI ", 52)}, 1},
        {"none of the family", {record("COI ", 52), record("COI ", 52)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t capacity = 0;
        rhFamilyReply reply{};
        // The reply is filled by hand because rhFamily_hold would count only the family's records,
        // and the count could then never exceed what the walk finds.
        reply.replyBuffer = replyOf(c.records, 2, &capacity);
        reply.replyEnd = rhFamily_replyEnd(reply.replyBuffer, capacity);
        // Both counters say 2, as HRB_DATA_NR does, while the reply holds one CUI record in the
        // first case and none in the second.
        reply.recordCount = reply.recordsLeft = 2;
        LHCUI out{};
        for (int32_t i = 0; i < c.handedOut; ++i) {
            EXPECT_TRUE(rhFamily_next(&reply, TEST_FAMILY, fillCUI, &out));
            EXPECT_EQ(out.ulCuNumber, i + 1);
        }
        // No record carries 77, so the value shows whether the failing walk wrote to the caller's
        // record.
        out.ulCuNumber = 77;
        // Records are still counted as left here, so the shortage comes from the host: the walk
        // returns false where an exhausted count would be an internal failure.
        EXPECT_FALSE(rhFamily_next(&reply, TEST_FAMILY, fillCUI, &out));
        EXPECT_EQ(out.ulCuNumber, 77);
        rhFamily_release(&reply);
    }
}

class FamilyRequests : public ::testing::Test {
protected:
    void SetUp() override { host_.openForUpdate("USER1.UPKO01.WORK"); }
    void TearDown() override
    {
        // Both releases run after every test, including those that hold nothing, so they must be
        // harmless on an empty family.
        rhIDI_release();
        rhCUI_release();
    }
    // Cans one reply for a single request of this function, matched by the function code alone. A
    // test that sends the same function twice has to can it twice.
    void can(uint32_t function, std::vector<HomRecord> records)
    {
        HomCanned canned;
        canned.match.function = function;
        canned.records = std::move(records);
        canned.uses = 1;
        host_.server().can(std::move(canned));
    }
    // An update of one control unit sent through the implied-change path.
    uint32_t updateImplied(LHCUI* cu, uint32_t* implied)
    {
        // Room for the buffer overhead and exactly one record; the record starts at
        // IOBUF_RECORDS_OFFSET, behind the header.
        uint8_t request[IOBUF_OVERHEAD + RH_CUI_SIZE] = {};
        rhInitHRB(request + IOBUF_HRB_OFFSET, HRB_UPDATE, HRB_PCU);
        rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CUI ", RH_CUI_SIZE);
        lh2rh_CUI(cu, request + IOBUF_RECORDS_OFFSET);
        // The same record is source and target: it is converted into the request first, and the
        // host's answer is then filled back over it.
        return rhFamily_updateImplied(request, RH_CUI_SIZE, "CUI ", fillCUI, cu, implied);
    }

    // As a member it outlives TearDown, so the releases there still run with the host in place.
    kwbtest::StandInHost host_;
};

// A qualified get counts the whole reply; its walk refuses what is not
// there as the host's bad data.
TEST_F(FamilyRequests, AQualifiedGetCountingRecordsOfAnotherKindWalksOnlyTheFamilysOwn)
{
    can(HRB_GET, {record("CUI ", 124, 1), record("COI ", 52)});
    uint32_t count = 0;
    ASSERT_EQ(rhCUI_allPort(0x61, 0xC0, &count), 0u);
    ASSERT_EQ(count, 2u);
    LHCUI out{};
    EXPECT_EQ(rhCUI_next(&out), 0);
    EXPECT_EQ(out.ulCuNumber, 1);
    // The count of 2 included the COI record, so a second walk was allowed and the missing record
    // is reported by return code.
    EXPECT_EQ(rhCUI_next(&out), RH_RC_BAD_HOST_DATA);
}

TEST_F(FamilyRequests, AnUpdateWithImpliedChangesKeepsThemForTheIDIWalk)
{
    kwbtest::ThrowingFatalEnd fatal;
    // In an IDI record the word at offset 8 carries the function of the implied change, here a
    // delete.
    HomRecord idi = record("IDI ", 124, HRB_DELETE);
    can(HRB_UPDATE, {record("CUI ", 124, 5), idi, idi});
    LHCUI cu{};
    cu.ulCuNumber = 5;
    // Starts at a value no reply produces, so the check below proves that the call set it.
    uint32_t implied = 9;
    const uint32_t rc = updateImplied(&cu, &implied);
    EXPECT_EQ(rc, RH_STATUS_IMPLIED);
    // RH_STATUS_IMPLIED is nonzero yet not a failure, so callers must test with rh_failed and not
    // compare with zero.
    EXPECT_FALSE(rh_failed(static_cast<int32_t>(rc)));
    EXPECT_EQ(implied, 2u);
    // While implied changes are held, another update is refused as an internal failure; the caller
    // has to release them first.
    EXPECT_INTERNAL_FAILURE(updateImplied(&cu, &implied));
    LHIDI change{};
    EXPECT_EQ(rhIDI_next(&change), 0);
    EXPECT_EQ(rhIDI_next(&change), 0);
    EXPECT_INTERNAL_FAILURE(rhIDI_next(&change));
    // Walking to the end does not free the reply. Only this release clears the way for the next
    // update.
    EXPECT_EQ(rhIDI_release(), 0);

    can(HRB_UPDATE, {record("CUI ", 124, 5)});
    EXPECT_EQ(updateImplied(&cu, &implied), 0u);
    EXPECT_EQ(implied, 0u);

    // Only the implied changes behind the own record are counted: records
    // of other kinds among them are passed over, and without one nothing
    // is kept.
    can(HRB_UPDATE, {record("CUI ", 124, 5), record("DVI ", 140), idi, record("CUI ", 124, 6)});
    EXPECT_EQ(updateImplied(&cu, &implied), RH_STATUS_IMPLIED);
    EXPECT_EQ(implied, 1u);
    EXPECT_EQ(rhIDI_next(&change), 0);
    EXPECT_INTERNAL_FAILURE(rhIDI_next(&change)) << "one was promised";
    rhIDI_release();
    can(HRB_UPDATE, {record("CUI ", 124, 5), record("DVI ", 140)});
    EXPECT_EQ(updateImplied(&cu, &implied), 0u);
    EXPECT_EQ(implied, 0u);
    // With no IDI record in the reply nothing stays held, so no release is needed before the next
    // request.
    EXPECT_FALSE(rhFamily_impliedHeld());
}

// Every delete keeps a reply with implied deletes for the IDI walk, whatever
// other records stand before them, and holds nothing without one.
TEST_F(FamilyRequests, DeletesKeepTheirImpliedDeletesForTheIDIWalk)
{
    const LHCII* none = nullptr;
    // Wraps the deletes in one signature, so that a single loop puts the same two replies to each
    // of them.
    const std::vector<std::pair<const char*, std::function<uint32_t(uint32_t*)>>> deletes = {
        {"control unit", [](uint32_t* n) { return rhCUI_del(0x100, n); }},
        {"CHPID", [](uint32_t* n) { return rhCPI_del("PROC1", 0, 0x40, n); }},
        {"partition", [](uint32_t* n) { return rhPAI_del("PROC1", 0, "LP01", n); }},
        {"device", [](uint32_t* n) { return rhDVI_del(0x10000000, n); }},
        {"device range", [none](uint32_t* n) { return rhDVI_delRange(0x10000000, none, n); }},
    };
    HomRecord idi = record("IDI ", 124, HRB_DELETE);
    // The words at offsets 12 and 24 are set to values the walk must deliver, in alField0[2] and
    // lField24.
    le_put32(idi.data() + 12, HRB_PCU);
    le_put32(idi.data() + 24, 0x100);
    for (const auto& [what, del] : deletes) {
        SCOPED_TRACE(what);
        // The leading MSI record is passed over: unlike an update, a delete does not need a record
        // of its own at the front of the reply.
        can(HRB_DELETE, {record("MSI ", 76, 0), idi});
        uint32_t implied = 9;
        EXPECT_EQ(del(&implied), RH_STATUS_IMPLIED);
        EXPECT_EQ(implied, 1u);
        LHIDI out{};
        ASSERT_EQ(rhIDI_next(&out), 0);
        EXPECT_EQ(out.alField0[2], static_cast<int32_t>(HRB_PCU));
        EXPECT_EQ(out.lField24, 0x100);
        rhIDI_release();

        // An empty reply is a plain success for a delete, while an update answered without its
        // record is bad host data.
        can(HRB_DELETE, {});
        EXPECT_EQ(del(&implied), 0u);
        EXPECT_EQ(implied, 0u);
        EXPECT_FALSE(rhFamily_impliedHeld());
    }
}

TEST_F(FamilyRequests, AChangeAnsweredWithoutItsRecordFirstIsTheHostsBadDataAndNothingIsKept)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The IDI record is as long as the CUI record, 124 bytes, so in that case only the type can
    // tell that the wrong one came first.
    const struct {
        const char* what;
        std::vector<HomRecord> reply;
        bool single; // the first record fits a single-record reply
    } cases[] = {
        {"no record", {}, true},
        {"another record first", {record("DVI ", 140), record("CUI ", 124, 5)}, false},
        {"an implied change first", {record("IDI ", 124, HRB_DELETE), record("CUI ", 124, 5)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LHCUI cu{};
        // The replies carry number 5 and the request 7, so a record filled in spite of the failure
        // would show.
        cu.ulCuNumber = 7;
        can(HRB_UPDATE, c.reply);
        uint32_t implied = 9;
        EXPECT_EQ(updateImplied(&cu, &implied), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // The count is set to zero on failure too, although an implied change stood in one of the
        // replies.
        EXPECT_EQ(implied, 0u);
        EXPECT_FALSE(rhFamily_impliedHeld());
        EXPECT_EQ(cu.ulCuNumber, 7);

        // The same through a single-record change.
        if (!c.single)
            continue;
        // The first request used up its canned reply, so the same one is canned again.
        can(HRB_UPDATE, c.reply);
        uint8_t request[IOBUF_OVERHEAD + RH_CUI_SIZE] = {};
        rhInitHRB(request + IOBUF_HRB_OFFSET, HRB_UPDATE, HRB_PCU);
        rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CUI ", RH_CUI_SIZE);
        lh2rh_CUI(&cu, request + IOBUF_RECORDS_OFFSET);
        EXPECT_EQ(rhFamily_single(request, RH_CUI_SIZE, RHSingle{"CUI ", RH_CUI_SIZE, nullptr, 1, false}, fillCUI, &cu),
                  static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(cu.ulCuNumber, 7);
    }
}

TEST_F(FamilyRequests, AMultipleUpdateWithoutLevelSixSendsNothing)
{
    objs_setCurrentHOMVersion(0);
    // Emptying the log makes the later check speak of this call alone.
    host_.server().clearLog();
    LHCUI cus[2] = {};
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhCUI_updateMultiple(&ctxt, cus, 2), static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
    // A context is handed out even when the request is refused, and the caller must free it in
    // either case.
    ASSERT_NE(ctxt, nullptr);
    EXPECT_TRUE(host_.server().requests().empty());
    rhCtxt_free(&ctxt);
}

TEST_F(FamilyRequests, AMultipleUpdateSendsEveryRecordUnderItsCountedText)
{
    can(HRB_UPDATE, {record("CUI ", 124, 1), record("CUI ", 124, 2)});
    LHCUI cus[2] = {};
    cus[0].ulCuNumber = 1;
    cus[1].ulCuNumber = 2;
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhCUI_updateMultiple(&ctxt, cus, 2), 0u);
    const HomLoggedRequest& sent = host_.server().requests().back();
    // The application text carries the number of records, which must agree with the records sent
    // and with the count in the context.
    EXPECT_EQ(sent.application, "rhCUI_updateMultiple count=2");
    EXPECT_EQ(sent.records.size(), 2u);
    EXPECT_EQ(rhCtxt_count(ctxt), 2u);
    rhCtxt_free(&ctxt);
}

TEST_F(FamilyRequests, InAnOpenGroupSingleRecordRequestsAreQueued)
{
    kwbtest::ThrowingFatalEnd fatal;
    host_.server().clearLog();
    ASSERT_EQ(rhGroupActionStart(4), 0);
    LHCAI cai{};
    cai.ulCuNumber = 3;
    std::strcpy(cai.szProcId, "PROC1");
    LHCOI coi{};
    coi.ulChpid = 7;
    // A queued request has no reply yet, so not even the two reads may touch the caller's records;
    // this copy proves it for the CAI record.
    const LHCAI before = cai;
    EXPECT_EQ(rhCAI_connect(&cai), RH_STATUS_QUEUED);
    EXPECT_EQ(rhCAI_putlink(&cai), RH_STATUS_QUEUED);
    EXPECT_EQ(rhCAI_getlinkFromHost("PROC1", 0, 3, 1, &cai), RH_STATUS_QUEUED);
    EXPECT_EQ(rhCOI_getlinkFromHost("PROC1", 0, 7, 3, &coi), RH_STATUS_QUEUED);
    EXPECT_EQ(std::memcmp(&cai, &before, sizeof cai), 0);
    EXPECT_EQ(coi.ulChpid, 7);
    EXPECT_TRUE(host_.server().requests().empty());
    uint32_t count = 0;
    // With four requests still queued, closing the group is expected to end in an internal
    // failure; the next test closes one with an empty queue and gets 0.
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&count));
}

TEST_F(FamilyRequests, InAnOpenGroupDeletesAndGetAllsGoOutAtOnce)
{
    host_.server().clearLog();
    ASSERT_EQ(rhGroupActionStart(4), 0);
    uint32_t implied = 0;
    rhCUI_del(0x0100, &implied);
    // The delete may have kept implied changes, which would otherwise stay held after this check.
    rhIDI_release();
    // The request is in the log before the group is closed, so it was sent and not queued.
    ASSERT_EQ(host_.server().requests().size(), 1u);
    EXPECT_EQ(host_.server().requests().back().function, HRB_DELETE);
    uint32_t all = 0;
    uint32_t attachments = 0;
    EXPECT_FALSE(rh_failed(static_cast<int32_t>(rhCUI_all(&all, &attachments))));
    EXPECT_EQ(host_.server().requests().size(), 2u);
    rhCUI_release();
    // Neither request went into the queue, which is why the group can be closed with 0 just below.
    EXPECT_EQ(rhGroupActionQueued(), 0u);
    uint32_t count = 0;
    EXPECT_EQ(rhGroupActionEnd(&count), 0);
}

TEST_F(FamilyRequests, InHouseAReplyOfAnotherSizeIsShownSystemModal)
{
    uint32_t capacity = 0;
    // The COI record is 48 bytes where 52 are expected, the two numbers the message has to show.
    uint8_t* buffer = replyOf({record("COI ", 48)}, 1, &capacity);
    setInHouse(1);
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"INHOUSE WARNING:\nUnexpected size of COI block: 48 (expected: 52).\n(Call to DebugBreak "
                          "will follow on OK.)",
                          std::nullopt, MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL});
    rhFamily_checkSize(buffer, "COI", RH_COI_SIZE);
    setInHouse(0);
    // Outside in-house mode nothing is checked.
    rhFamily_checkSize(buffer, "COI", RH_COI_SIZE);
    // This buffer never passed to a reply, so the test frees it itself.
    op_freeMem(buffer);
}

TEST_F(FamilyRequests, TheInHouseSizeCheckLetsTheRecordThrough)
{
    HomRecord cu = record("CUI ", 124, 8);
    can(HRB_GET, {cu});
    // In-house mode is a global switch, so it is turned off again once the request has returned.
    // The reply has the expected size and no message box is scripted.
    setInHouse(1);
    LHCUI out{};
    EXPECT_EQ(rhCUI_getFromHost(8, &out), 0u);
    setInHouse(0);
    EXPECT_EQ(out.ulCuNumber, 8);
}

} // namespace

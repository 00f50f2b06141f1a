// The control-unit requests over the HOM server stand-in: what they send,
// how their replies are walked, and what the stand-in's UPKO makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "standin_host.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"

namespace {

// Zero-filled record with its type at offset 0 and its length at offset 4. The type needs four
// characters, blank included ("CUI "), and the size must be at least 8.
HomRecord hostRecord(const char* type, uint32_t size)
{
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    return r;
}

HomRecord cu(uint32_t number)
{
    HomRecord r = hostRecord("CUI ", RH_CUI_SIZE);
    le_put32(r.data() + 8, number);
    return r;
}

// The processor name is padded with blanks to eight bytes and has no terminator: "PROC1" is
// followed by three blanks up to offset 20, where the channel subsystem number starts. A name
// longer than eight characters would run into that field.
HomRecord cai(uint32_t cuNumber, const char* proc, uint32_t css)
{
    HomRecord r = hostRecord("CAI ", RH_CAI_SIZE);
    le_put32(r.data() + 8, cuNumber);
    std::memset(r.data() + 12, ' ', 8);
    std::memcpy(r.data() + 12, proc, std::strlen(proc));
    le_put32(r.data() + 20, css);
    return r;
}

// The parameters come in the opposite order to the record, which has the channel path at offset 8
// and the control unit at offset 20. The processor is fixed to PROC1.
HomRecord coi(uint32_t cuNumber, uint32_t chpid)
{
    HomRecord r = hostRecord("COI ", RH_COI_SIZE);
    le_put32(r.data() + 8, chpid);
    std::memset(r.data() + 12, ' ', 8);
    std::memcpy(r.data() + 12, "PROC1", 5);
    le_put32(r.data() + 20, cuNumber);
    return r;
}

// A list record has 16 bytes in front and 12 for each entry, so two entries make 40 bytes. The
// entries themselves stay zero; the tests look at the record kinds and counts.
HomRecord cii(uint32_t entries)
{
    HomRecord r = hostRecord("CII ", 16 + 12 * entries);
    le_put32(r.data() + 8, HRB_PCU);
    le_put32(r.data() + 12, entries);
    return r;
}

class ControlUnitRequests : public ::testing::Test {
protected:
    void SetUp() override { host_.openForUpdate("USER1.UPKO01.WORK"); }
    void TearDown() override
    {
        // The control units, logical control units and implied changes that a request holds are
        // not members of the fixture, so they are released here lest the next test start with
        // them. Releasing with nothing held is allowed.
        rhCUI_release();
        rhLCI_release();
        rhIDI_release();
    }
    void put(const HomRecord& record) { host_.put(record); }
    // The next request answered with these records.
    void can(uint32_t function, std::vector<HomRecord> records) { host_.can(function, std::move(records)); }
    // Needs at least one logged request, since back() of an empty log is undefined. Tests that
    // expect no request look at requests().empty() instead.
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    uint32_t qualifier(const HomLoggedRequest& r, uint32_t entry)
    {
        return le_get32(r.hrb.data() + HRB_QUAL + entry * HRB_ENTRY_SIZE);
    }

    kwbtest::StandInHost host_;
};

TEST_F(ControlUnitRequests, AllWithAttachmentsAndAFilterSendsItsTextQualifiersAndFilter)
{
    for (uint32_t n : {0x100u, 0x200u, 0x300u})
        put(cu(n));
    // Spreads five attachments over three control units: subsystems 0 and 3 go to 0x100, 1 and 4
    // to 0x200, and 2 to 0x300.
    for (uint32_t css = 0; css < 5; ++css)
        put(cai(0x100 + 0x100 * (css % 3), "PROC1", css));
    LHCUF filter{};
    std::strcpy(filter.szUnit, "3990");
    // The counts start at 9 so that a call which leaves them alone cannot pass for one that sets
    // them.
    uint32_t count = 9, cais = 9;
    ASSERT_EQ(rhCUI_allWithCAIs(&count, &cais, &filter), 0u);
    const HomLoggedRequest& r = last();
    EXPECT_EQ(r.application, "HRB_GET(all CUIs)PBACK/CAIs/filt");
    // The text comes to exactly 32 characters with all its parts: 17 for the request, then 5 each
    // for PBACK, /CAIs and /filt.
    EXPECT_EQ(r.application.size(), 32u);
    EXPECT_EQ(qualifier(r, 0), 83u);
    EXPECT_EQ(qualifier(r, 1), 90u);
    EXPECT_EQ(qualifier(r, 2), 92u);
    EXPECT_EQ(r.hrb[HRB_FORCE_FLAG], 'Y');
    // The filter travels as the one record behind the request block, in its host size and not as
    // the LHCUF passed in.
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].size(), RH_CUF_SIZE);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(cais, 5u);

    // One step of the control-unit walk is taken and two units are left unread; the attachment
    // walk below must start at its own first record all the same.
    LHCUI first{};
    rhCUI_next(&first);
    EXPECT_EQ(first.ulCuNumber, 0x100);
    // The attachments come in reply order (the stand-in's by control unit)
    // whatever the control-unit walk did.
    for (int32_t css : {0, 3, 1, 4, 2}) {
        LHCAI a{};
        rhCUI_nextCAI(&a);
        EXPECT_EQ(a.ulCssId, css);
    }
}

TEST_F(ControlUnitRequests, AnEmptyReplyHoldsNothingAndOnlyAttachmentsGivePrimaryZero)
{
    kwbtest::ThrowingFatalEnd fatal;
    uint32_t count = 9, cais = 9;
    ASSERT_EQ(rhCUI_all(&count, &cais), 0u);
    EXPECT_EQ(count, 0u);
    LHCUI out{};
    // With no records held, asking for the next one is an internal failure and not a return code,
    // so callers have to go by the count.
    EXPECT_INTERNAL_FAILURE(rhCUI_next(&out));

    // The primary count covers control units alone: two attachments give 0 there and 2 in the
    // second count.
    can(HRB_GET, {cai(1, "P", 0), cai(2, "P", 1)});
    ASSERT_EQ(rhCUI_all(&count, &cais), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(cais, 2u);
    // A null target is an internal failure even though two attachments are waiting.
    EXPECT_INTERNAL_FAILURE(rhCUI_nextCAI(nullptr));
    EXPECT_EQ(rhCUI_release(), 0);
    // A second release finds nothing to free and still returns 0.
    EXPECT_EQ(rhCUI_release(), 0);
}

TEST_F(ControlUnitRequests, TheGroupWalkCountsListsAndConnectionsBehindEachControlUnit)
{
    kwbtest::ThrowingFatalEnd fatal;
    // A CXI with one entry: 28 bytes in front, 12 for the entry, and the entry count at offset 24.
    HomRecord cxi = hostRecord("CXI ", 28 + 12);
    le_put32(cxi.data() + 24, 1);
    // Lists and connections are mixed on purpose behind control unit 1. It owns all that follows
    // up to the next CUI record, while control unit 2 has nothing behind it.
    can(HRB_GET, {cu(1), cii(2), coi(1, 0x10), cii(1), cxi, coi(1, 0x11), coi(1, 0x12), cu(2)});
    uint32_t count = 0;
    ASSERT_EQ(rhCUI_all(&count, nullptr), 0u);
    ASSERT_EQ(count, 2u);
    LHCUI out{};
    uint32_t lists = 0, cois = 0;
    // The step to a control unit also gives the number of lists and connections behind it, which
    // tells the caller how often to call rhCUI_nextCII and rhCUI_nextCOI before the next step. CII
    // and CXI both count as lists: 2 + 1 = 3.
    rhCUI_nextCUI(&out, &lists, &cois);
    EXPECT_EQ(out.ulCuNumber, 1);
    EXPECT_EQ(lists, 3u);
    EXPECT_EQ(cois, 3u);
    const char* kinds[] = {"CII", "CII", "CXI"};
    for (const char* kind : kinds) {
        // The pointer is null before each call, and the list that comes back belongs to the
        // caller, who frees it with op_freeMem.
        void* list = nullptr;
        rhCUI_nextCII(&list);
        ASSERT_NE(list, nullptr);
        // The type is compared as a C string of three letters: the local form has a terminator
        // where the host type has its blank.
        EXPECT_STREQ(static_cast<const char*>(list), kind);
        op_freeMem(list);
    }
    void* notNull = &out;
    EXPECT_INTERNAL_FAILURE(rhCUI_nextCII(&notNull));
    // The connections are read in reply order, with the lists that stood between them left out.
    for (uint32_t chpid : {0x10, 0x11, 0x12}) {
        LHCOI c{};
        rhCUI_nextCOI(&c);
        EXPECT_EQ(c.ulChpid, static_cast<int32_t>(chpid));
    }
    rhCUI_nextCUI(&out, &lists, &cois);
    EXPECT_EQ(out.ulCuNumber, 2);
    // The counts describe the current control unit and are set anew by each step, so the 3 and 3
    // of the first one do not linger.
    EXPECT_EQ(lists + cois, 0u);
}

TEST_F(ControlUnitRequests, AQualifiedAllForAnEmptyPortCountsZero)
{
    // An empty reply is no failure here: the call returns 0 and sets the count from 7 to 0.
    can(HRB_GET, {});
    uint32_t count = 7;
    ASSERT_EQ(rhCUI_allPort(1, 2, &count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(last().application, "HRB_GETALLCUIs(PORT)");
    // Two control units and one connection count as 3, whereas rhCUI_all above counts the control
    // units by themselves.
    can(HRB_GET, {cu(1), coi(1, 2), cu(3)});
    ASSERT_EQ(rhCUI_allSwitch(1, &count), 0u);
    EXPECT_EQ(count, 3u) << "every record of a qualified reply counts";
}

TEST_F(ControlUnitRequests, ARangeUpdateFillsTheFirstAndCountsTheOthers)
{
    // The first of the four replies goes into the caller's record, replacing the 9, and the other
    // three are held for rhCUI_next.
    can(HRB_UPDATE, {cu(1), cu(2), cu(3), cu(4)});
    LHCUI record{};
    record.ulCuNumber = 9;
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(2)));
    list->ulCount = 2;
    uint32_t further = 0;
    ASSERT_EQ(rhCUI_updateRange(&record, list, &further), 0u);
    // The list stays the caller's and may be freed right after the call; the control units read
    // below do not depend on it.
    op_freeMem(list);
    EXPECT_EQ(record.ulCuNumber, 1);
    EXPECT_EQ(further, 3u);
    for (int32_t n : {2, 3, 4}) {
        rhCUI_next(&record);
        EXPECT_EQ(record.ulCuNumber, n);
    }
    EXPECT_EQ(last().application, "HRB_UPDATE(PCU) RANGE");
}

TEST_F(ControlUnitRequests, ARangeUpdateAnsweredWithoutAControlUnitIsTheHostsBadDataAndNothingIsHeld)
{
    kwbtest::ThrowingFatalEnd fatal;
    HomRecord implied = hostRecord("IDI ", 124);
    le_put32(implied.data() + 8, HRB_DELETE);
    auto* list = static_cast<LHCII*>(op_allocMem(rhLHCIISize(2)));
    list->ulCount = 2;
    // Neither reply has a CUI record: one is a lone connection, the other a lone implied delete.
    // Both must give the same return code.
    for (const std::vector<HomRecord>& reply : {std::vector<HomRecord>{coi(1, 2)}, std::vector<HomRecord>{implied}}) {
        SCOPED_TRACE(std::string(reply[0].begin(), reply[0].begin() + 4));
        can(HRB_UPDATE, reply);
        LHCUI record{};
        record.ulCuNumber = 9;
        uint32_t further = 7;
        EXPECT_EQ(rhCUI_updateRange(&record, list, &further), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        // On bad data the caller's record keeps its 9, while the further count is set from 7 to 0,
        // so no caller starts a walk over records that are not there.
        EXPECT_EQ(record.ulCuNumber, 9);
        EXPECT_EQ(further, 0u);
    }
    // Nothing was held: the next range update is read as ever.
    can(HRB_UPDATE, {cu(1)});
    // The list of the failed calls is used again, now with a proper reply of one control unit.
    LHCUI record{};
    uint32_t further = 7;
    EXPECT_EQ(rhCUI_updateRange(&record, list, &further), 0u);
    EXPECT_EQ(record.ulCuNumber, 1);
    op_freeMem(list);
}

TEST_F(ControlUnitRequests, ConnectionRangesSendTheirRecords)
{
    LHCOI cois[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        cois[i].ulCuNumber = 0x100;
        cois[i].ulChpid = 0x10 + i;
        std::strcpy(cois[i].szProcId, "PROC1");
    }
    struct Case {
        uint32_t count;
        size_t disconRecords;
    };
    // A disconnect carries the first connection in the request block and the others as records, so
    // three connections give two records and one gives none.
    for (const Case& c : {Case{3, 2}, Case{1, 0}}) {
        // The log is cleared in each round so that the size check below proves a single request
        // for the whole range.
        host_.server().clearLog();
        can(HRB_DISCONNECT, {});
        ASSERT_EQ(rhCOI_disconRange(c.count, cois), 0u);
        ASSERT_EQ(host_.server().requests().size(), 1u);
        EXPECT_EQ(last().records.size(), c.disconRecords);
        EXPECT_EQ(le_get32(last().hrb.data() + HRB_SOBJ_NR), 0x10u);
    }
    host_.server().clearLog();
    // A range of none succeeds without a request and takes a null array.
    EXPECT_EQ(rhCOI_disconRange(0, nullptr), 0u);
    rhCtxt* ctxt = nullptr;
    // The connect of none still creates a context, which the caller has to free.
    EXPECT_EQ(rhCOI_connectRange(&ctxt, 0, nullptr), 0u);
    EXPECT_TRUE(host_.server().requests().empty());
    int32_t type = 0;
    // The context comes back ready to step: rhCtxt_nextLHObj would fail before a seek, and none is
    // made here.
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);

    can(HRB_CONNECT, {});
    rhCOI_connectRange(&ctxt, 3, cois);
    rhCtxt_free(&ctxt);
    // Unlike the disconnect, a connect sends a record for the first connection too: three
    // connections give three records, although the request block also names the first.
    EXPECT_EQ(last().records.size(), 3u);
    EXPECT_EQ(le_get32(last().hrb.data() + HRB_SOBJ_NR), 0x10u) << "the HRB names the first";
}

TEST_F(ControlUnitRequests, AnOpenGroupQueuesSingleRecordRequestsAndLeavesTheRecord)
{
    kwbtest::ThrowingFatalEnd fatal;
    // Control unit 5 exists at the host, so an unchanged record below shows that the request was
    // queued and not answered.
    put(cu(5));
    ASSERT_EQ(rhGroupActionStart(2), 0);
    LHCUI record{};
    record.ulCuNumber = 77;
    // RH_STATUS_QUEUED is neither success nor failure: the output record has not been filled and
    // still holds 77.
    EXPECT_EQ(rhCUI_getFromHost(5, &record), RH_STATUS_QUEUED);
    EXPECT_EQ(rhCUI_update(&record), RH_STATUS_QUEUED);
    EXPECT_EQ(record.ulCuNumber, 77);
    uint32_t queued = 0;
    EXPECT_INTERNAL_FAILURE(rhGroupActionEnd(&queued));
}

TEST_F(ControlUnitRequests, AMultipleUpdateOfNoneSendsNothing)
{
    host_.server().clearLog();
    rhCtxt* ctxt = nullptr;
    EXPECT_EQ(rhCUI_updateMultiple(&ctxt, nullptr, 0), 0u);
    // Even with nothing to send the caller receives a context, empty and ready to step, and must
    // free it.
    ASSERT_NE(ctxt, nullptr);
    EXPECT_TRUE(host_.server().requests().empty());
    int32_t type = 0;
    EXPECT_EQ(rhCtxt_nextLHObj(ctxt, &type), 0);
    rhCtxt_free(&ctxt);
}

TEST_F(ControlUnitRequests, LogicalControlUnitsAreReadByTheFirstLength)
{
    kwbtest::ThrowingFatalEnd fatal;
    std::vector<HomRecord> lcis;
    for (uint32_t i = 0; i < 3; ++i) {
        HomRecord r = hostRecord("LCI ", 36);
        // The number at offset 8 of the host record is read back as lField0.
        le_put32(r.data() + 8, 10 + i);
        lcis.push_back(r);
    }
    can(HRB_GET, lcis);
    uint32_t count = 0;
    ASSERT_EQ(rhLCI_allCU("PROC1", 1, &count), 0u);
    ASSERT_EQ(count, 3u);
    LHLCI out{};
    for (int32_t i = 0; i < 3; ++i) {
        rhLCI_next(&out);
        EXPECT_EQ(out.lField0, 10 + i);
    }
    // Three records were counted, so the fourth step goes past the end and is an internal failure.
    EXPECT_INTERNAL_FAILURE(rhLCI_next(&out));
}

TEST_F(ControlUnitRequests, LogicalControlUnitsOfMixedLengthsAreTheHostsBadData)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The first record is longer than the others: stepping by its length
    // lands inside the third, then leaves the reply.
    can(HRB_GET, {hostRecord("LCI ", 72), hostRecord("LCI ", 36), hostRecord("LCI ", 36)});
    uint32_t count = 0;
    ASSERT_EQ(rhLCI_allChpid("PROC1", 0x10, &count), 0u);
    // The mismatch is not noticed by the request, which counts three records and succeeds. Three
    // steps of the first length would need 216 bytes, but the records take 144.
    ASSERT_EQ(count, 3u);
    LHLCI out{};
    EXPECT_EQ(rhLCI_next(&out), 0);
    // Marks the record, so that the failing steps are seen to leave it as it was.
    out.lField0 = 77;
    EXPECT_EQ(rhLCI_next(&out), RH_RC_BAD_HOST_DATA);
    // The bad reply gives the same return code again when the caller goes on, and no internal
    // failure.
    EXPECT_EQ(rhLCI_next(&out), RH_RC_BAD_HOST_DATA);
    EXPECT_EQ(out.lField0, 77);
}

TEST_F(ControlUnitRequests, DeletingAControlUnitDeletesItsConnectionsAndAttachments)
{
    put(cu(1));
    put(cu(2));
    put(coi(1, 0x10));
    put(coi(1, 0x11));
    put(coi(2, 0x12));
    put(cai(1, "PROC1", 0));
    uint32_t implied = 0;
    // The delete went through, yet the return code is not 0: RH_STATUS_IMPLIED tells the caller
    // that implied changes are waiting in rhIDI_next.
    ASSERT_EQ(rhCUI_del(1, &implied), RH_STATUS_IMPLIED);
    HomUpko& upko = *host_.server().openUpko();
    // What remains is control unit 2 with its connection 0x12; both connections and the attachment
    // of control unit 1 are gone.
    EXPECT_EQ(upko.families["CUI "].size(), 1u);
    EXPECT_EQ(upko.families["COI "].size(), 1u);
    EXPECT_EQ(upko.families["CAI "].size(), 0u);
    // The control unit itself comes back as the one implied delete, held for
    // the implied-change reader.
    ASSERT_EQ(implied, 1u);
    LHIDI idi{};
    ASSERT_EQ(rhIDI_next(&idi), 0);
    EXPECT_EQ(idi.alField0[0], static_cast<int32_t>(HRB_DELETE));
    EXPECT_EQ(idi.alField0[2], static_cast<int32_t>(HRB_PCU));
    EXPECT_EQ(idi.lField24, 1);
    // The implied changes stay held until this release, even after the last one has been read.
    rhIDI_release();
    EXPECT_FALSE(rhFamily_impliedHeld());

    // Only the control unit is reported: its connections and attachments
    // are no host objects of their own.
    uint8_t request[IOBUF_OVERHEAD] = {};
    rhInitHRB(request + IOBUF_HRB_OFFSET, HRB_DELETE, HRB_PCU);
    // The second delete, of control unit 2, goes straight through the call path with a bare
    // request block and no records, so the raw reply can be looked at.
    le_put32(request + IOBUF_HRB_OFFSET + HRB_OBJ_NR, 2);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    ASSERT_EQ(rhCallHOMWithOutput(request, 0, &reply, 1, &capacity), 0u);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR), 1u);
    EXPECT_TRUE(rhHOMRecTypeIs(reply + IOBUF_RECORDS_OFFSET, "IDI "));
    // In the reply record the change stands at offset 8, the object type at 12 and the object
    // number at 24.
    EXPECT_EQ(le_get32(reply + IOBUF_RECORDS_OFFSET + 8), static_cast<uint32_t>(HRB_DELETE));
    EXPECT_EQ(le_get32(reply + IOBUF_RECORDS_OFFSET + 12), static_cast<uint32_t>(HRB_PCU));
    EXPECT_EQ(le_get32(reply + IOBUF_RECORDS_OFFSET + 24), 2u);
    // The reply buffer is handed to the caller, who frees it.
    op_freeMem(reply);
    EXPECT_TRUE(upko.families["COI "].empty());
}

// The stand-in's own answer: the first connection of a range comes from the
// request block, every further one from its record.
TEST_F(ControlUnitRequests, ARangeDisconnectTakesTheConnectionsOfTheRequestBlockAndOfEachRecord)
{
    put(cu(1));
    for (uint32_t chpid : {0x10u, 0x11u, 0x12u})
        put(coi(1, chpid));
    put(cai(1, "PROC1", 0));
    LHCOI cois[2] = {};
    for (LHCOI& c : cois) {
        // Both connections are of control unit 1 and PROC1; the channel paths are filled in below
        // for each request.
        c.ulCuNumber = 1;
        std::strcpy(c.szProcId, "PROC1");
    }
    HomUpko& upko = *host_.server().openUpko();
    // A range naming a connection the host lacks is refused whole.
    cois[0].ulChpid = 0x10;
    cois[1].ulChpid = 0x13;
    const HomUpko before = upko;
    EXPECT_EQ(rhCOI_disconRange(2, cois), 0xC0000008u);
    EXPECT_TRUE(upko == before);

    // Now both connections exist. The single attachment must stay as long as 0x12 still joins the
    // control unit to the channel subsystem.
    cois[1].ulChpid = 0x11;
    ASSERT_EQ(rhCOI_disconRange(2, cois), 0u);
    EXPECT_EQ(upko.families["COI "].size(), 1u) << "0x10 from the request block, 0x11 from its record";
    EXPECT_EQ(upko.families["CAI "].size(), 1u) << "0x12 still reaches the channel subsystem";
    EXPECT_TRUE(last().replyRecords.empty());

    cois[0].ulChpid = 0x12;
    // A range of one sends no records, so the connection can come from the request block alone.
    ASSERT_EQ(rhCOI_disconRange(1, cois), 0u);
    EXPECT_TRUE(last().records.empty());
    EXPECT_TRUE(upko.families["COI "].empty());
    EXPECT_TRUE(upko.families["CAI "].empty()) << "the last connection takes the attachment";
    EXPECT_TRUE(last().replyRecords.empty()) << "an attachment is no host object: no implied change";
}

// Connection requests leave a line of trace class 40000 before they are sent.
TEST_F(ControlUnitRequests, ConnectionRequestsTraceWhatTheyAskFor)
{
    struct Case {
        uint32_t function;
        std::function<uint32_t()> call;
        const char* text;
    };
    LHCAI attachment{};
    // The small values show the padding in the traced text: 0x0ABC appears as 0ABC and 0x0E as 0E.
    attachment.ulCuNumber = 0x0ABC;
    std::strcpy(attachment.szProcId, "PROCT");
    attachment.ulCssId = 2;
    attachment.ulCuAddr = 0x0E;
    const Case cases[] = {
        {HRB_DISCONNECT, [] { return rhCOI_disconnect("PROCT", 2, 0x1A, 0x0ABC); },
         "$cu$ disconnect cu 0ABC from chpid PROCT.2.1A"},
        {HRB_CONNECT, [&] { return rhCAI_connect(&attachment); }, "$cu$ connect cu 0ABC to css PROCT.2 with cuadd 0E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Refused, so that no reply record is needed: the line comes first.
        host_.can(c.function, {}, HOM_FAILED);
        EXPECT_EQ(c.call(), 0xC0000008u);
        // "time: (040000) source\line: text", the line number four digits.
        const std::string prefix = "(040000) hi\\rh\\rhcui.cpp\\";
        const std::string suffix = std::string(": ") + c.text + "\r";
        // The lines still end in a carriage return, which is why the suffix has one.
        const std::vector<std::string> lines = kwbtest::imtLines();
        const bool traced = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            const size_t at = line.find(prefix);
            // The length must match exactly: prefix, four characters, suffix. The time in front
            // and the four characters of the line number are left open, so moving code in the
            // traced source does not break the test.
            return at != std::string::npos && line.size() == at + prefix.size() + 4 + suffix.size() &&
                   line.compare(at + prefix.size() + 4, suffix.size(), suffix) == 0;
        });
        EXPECT_TRUE(traced) << kwbtest::imtText();
    }
}

TEST(ListRecordAccessors, ANameAndNumberReadBackAsStored)
{
    LHCII list{};
    set_LHCII_OBJ_NAME(&list, 1, "ABC");
    set_LHCII_OBJ_NR(&list, 1, 42);
    // Entries are numbered from 0, and setting the number of an entry leaves its name in place.
    EXPECT_STREQ(get_LHCII_OBJ_NAME(&list, 1), "ABC");
    EXPECT_EQ(get_LHCII_OBJ_NR(&list, 1), 42u);
    // A name keeps its first eight characters: the eleven of LONGERTHAN8 are cut to LONGERTH.
    set_LHCII_OBJ_NAME(&list, 0, "LONGERTHAN8");
    EXPECT_STREQ(get_LHCII_OBJ_NAME(&list, 0), "LONGERTH");
    // LHCII has room for four entries built in. Shorter or longer lists must be allocated by
    // rhLHCIISize and not by sizeof.
    EXPECT_EQ(rhLHCIISize(4), sizeof(LHCII));
}

} // namespace

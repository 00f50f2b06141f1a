// The host report, the report-limit objects and the change log over the
// HOM server stand-in's canned replies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "hi/rhreport.h"
#include "objs/fmgmt.h"
#include "objs/op.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"
#include "support/imt_text.h"
#include "upko_fixture.h"

namespace {

using kwbtest::homRecord;
using kwbtest::txtiRecord;

// Builds a record whose name field is the eight bytes at offset 8. The blanks go in first and the
// name over them, so "PROC1" becomes "PROC1" and three blanks, without a terminating zero. A name
// of more than eight characters would run into the fields behind.
HomRecord named(const char* type, uint32_t length, const char* name)
{
    HomRecord r = homRecord(type, length);
    std::memset(r.data() + 8, ' ', 8);
    std::memcpy(r.data() + 8, name, std::strlen(name));
    return r;
}

// The same position as in named(), but holding a 32-bit little-endian number, for records that are
// identified by a number.
HomRecord numbered(const char* type, uint32_t length, uint32_t number)
{
    HomRecord r = homRecord(type, length);
    le_put32(r.data() + 8, number);
    return r;
}

class HostReports : public kwbtest::UpkoRequestTest {};

TEST_F(HostReports, TheRecordTypeSelectsTheQualifierAndNoDataGivesANullText)
{
    kwbtest::ThrowingFatalEnd fatal;
    const struct {
        const char* type;
        uint32_t length;
        uint32_t qualifier;
    } cases[] = {{"REI ", 876, 0}, {"CMI ", 608, 117}, {"CSI ", 488, 118}};
    for (const auto& c : cases) {
        can(canned(HRB_GETTEXT));
        const HomRecord request = homRecord(c.type, c.length);
        // Starts at a real address, so the null expected below can only have been written by the
        // call.
        LHTXTI* text = reinterpret_cast<LHTXTI*>(&shown_);
        ASSERT_EQ(rhIOI_get_report(request.data(), &text), 0u) << c.type;
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(last().object, HRB_REPORT);
        EXPECT_EQ(qualifier(last(), 0), c.qualifier) << c.type;
        // The type is put in with its trailing blank, so the first case reads "HRB_GETTEXT(NLT
        // report (REI ))".
        EXPECT_EQ(last().application, "HRB_GETTEXT(NLT report (" + std::string(c.type) + "))");
        ASSERT_EQ(last().records.size(), 1u);
        EXPECT_EQ(last().records[0].size(), c.length);
    }
    // A type outside the three in the table is a caller's mistake: it ends as an internal failure,
    // not as a return code.
    const HomRecord other = homRecord("PRI ", 220);
    LHTXTI* text = nullptr;
    EXPECT_INTERNAL_FAILURE(rhIOI_get_report(other.data(), &text));
}

TEST_F(HostReports, AWarningShowsItsMessagesAndTheTextIsCopiedWithAZeroTail)
{
    // Three lines of ten characters and six bytes more, under return code 4. The warning shows its
    // message but reaches the caller as 0.
    can(canned(HRB_GETTEXT, {txtiRecord(3, 10, 6)}, 4, {"CBDR001W partial report"}));
    const HomRecord request = homRecord("REI ", 876);
    LHTXTI* text = nullptr;
    ASSERT_EQ(rhIOI_get_report(request.data(), &text), 0u);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(shown_.size(), 1u);
    // 32 bytes of head, 3 x 10 of lines and the tail of 6 give 68, so ulLength counts the tail
    // although ulLines and ulLineLen do not account for it.
    EXPECT_EQ(text->ulLength, 32u + 30 + 6);
    EXPECT_EQ(text->ulLines, 3u);
    EXPECT_EQ(text->ulLineLen, 10u);
    const auto* bytes = reinterpret_cast<const char*>(text);
    EXPECT_EQ(std::string(bytes + 32, 30), std::string(10, 'a') + std::string(10, 'b') + std::string(10, 'c'));
    // The tail begins at 32 + 30 = 62.
    EXPECT_EQ(std::string(bytes + 62, 6), std::string(6, '\0'));
    // The text is an allocation of its own that the caller has to release.
    op_freeMem(text);
    EXPECT_NE(kwbtest::imtText().find("pTXTI->TXTINORECS = 3"), std::string::npos);
}

TEST_F(HostReports, AReplyThatIsNoConsistentTextIsRefusedAsTheHostsBadData)
{
    // Binary lines travel unconverted, so the host can send a header
    // promising more lines than the record holds.
    HomRecord shortText = txtiRecord(2, 10);
    shortText[10] = 'Y';
    // The record was built for two lines of ten. With the count raised to 3 the lines would need
    // 32 + 3 * 10 = 62 bytes, more than it has, and copying by the count would read past its end.
    le_put32(shortText.data() + 16, 3);
    // The first reply fails on its type, the second has the right type and fails on its size. Each
    // must leave its own line in the trace, followed by the dump and the refusal.
    const struct {
        HomRecord reply;
        const char* line;
    } cases[] = {
        {homRecord("PRI ", 220), "rhIOI_get_report: received output is not a TXTI!"},
        {shortText, "rhIOI_get_report: received TXTI has TXTILGTH   < 32 + TXTINORECS * TXTIRECL..."},
    };
    for (const auto& c : cases) {
        can(canned(HRB_GETTEXT, {c.reply}));
        const HomRecord request = homRecord("REI ", 876);
        LHTXTI* text = nullptr;
        // The host's return code is good in both cases; the refusal comes from checking the data
        // itself.
        EXPECT_EQ(rhIOI_get_report(request.data(), &text), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA)) << c.line;
        EXPECT_EQ(text, nullptr);
        const std::string trace = kwbtest::imtText();
        EXPECT_NE(trace.find(c.line), std::string::npos) << c.line;
        EXPECT_NE(trace.find("rhIOI_get_report: dump HOM output area:"), std::string::npos);
        EXPECT_NE(trace.find("rhIOI_get_report: unsafe - refused"), std::string::npos);
    }
}

class ReportLimits : public kwbtest::UpkoRequestTest {
protected:
    // Matching on the object as well as the function lets several HRB_GET replies wait side by
    // side. Replies for the same object are used in the order they were added.
    static HomCanned listOf(uint32_t object, std::vector<HomRecord> records, uint32_t returnCode = 0)
    {
        HomCanned c = canned(HRB_GET, std::move(records), returnCode);
        c.match.object = object;
        return c;
    }
    void TearDown() override
    {
        // Since limits_ is released here after every test, a test must leave it null or pointing
        // at a result not yet freed.
        UpkoRequestTest::TearDown();
        rhIOI_freeReportLimitObjects(limits_);
    }
    // Two processors, the first with two partitions and ten channel
    // subsystems, the second with neither; no switches, one OS.
    void canTheLists()
    {
        // The partition and channel subsystem lists are asked for once per processor, so each of
        // them needs two replies here. The first of each pair goes to PROC1, the empty second one
        // to PROC2.
        can(listOf(HRB_PROC, {named("PRI ", 220, "PROC1"), named("PRI ", 220, "PROC2")}));
        can(listOf(HRB_PART, {named("PAI ", 96, "LP01"), named("PAI ", 96, "LP02")}));
        can(listOf(HRB_PART, {}));
        std::vector<HomRecord> css;
        // Identifiers 0 to 9, two more than a processor entry has room for, so 8 and 9 are
        // dropped.
        for (uint32_t id = 0; id < 10; ++id)
            css.push_back(numbered("CSSI", 104, id));
        can(listOf(HRB_CSS, css));
        can(listOf(HRB_CSS, {}));
        can(listOf(HRB_SWITCH, {}));
        can(listOf(HRB_OPSYS, {named("OSI ", 76, "OS1")}));
    }
    rhReportLimitObjects* limits_ = nullptr;
};

TEST_F(ReportLimits, TheListsAreReadInOrderAndEmptyOnesAreNull)
{
    canTheLists();
    // With 0 as the last argument the UPKO is left open after a successful read.
    ASSERT_EQ(rhIOI_getReportLimitObjects(UPKO, &limits_, 0), 0u);
    ASSERT_NE(limits_, nullptr);
    EXPECT_STREQ(limits_->szUpkoName, UPKO);
    ASSERT_EQ(limits_->ulProcCount, 2u);
    const rhReportLimitProc& first = limits_->pProcs[0];
    EXPECT_STREQ(first.szProcId, "PROC1");
    ASSERT_EQ(first.ulPartCount, 2u);
    EXPECT_STREQ(first.pPartNames[1], "LP02");
    // Room for eight channel subsystems: the first eight are kept.
    EXPECT_EQ(first.ulCssCount, 8u);
    // The identifiers are kept in the order received, so the last slot, index 7, holds 7.
    EXPECT_EQ(first.aulCssIds[7], 7u);
    EXPECT_NE(kwbtest::imtText().find("processor PROC1: channel subsystem 9 left out"), std::string::npos);
    const rhReportLimitProc& second = limits_->pProcs[1];
    EXPECT_EQ(second.ulPartCount, 0u);
    EXPECT_EQ(second.pPartNames, nullptr);
    EXPECT_EQ(second.ulCssCount, 0u);
    EXPECT_EQ(limits_->ulSwitchCount, 0u);
    EXPECT_EQ(limits_->pSwitches, nullptr);
    ASSERT_EQ(limits_->ulOsCount, 1u);
    EXPECT_STREQ(limits_->pOsIds[0], "OS1");

    // The partitions were asked for under their processor; the UPKO stays
    // open.
    const HomLoggedRequest& partitions = sent()[sent().size() - 6];
    EXPECT_EQ(partitions.application, "HRB_GET(all PAIs)");
    EXPECT_EQ(hrbWord(partitions, HRB_OBJ_PATH + HRB_PATH_CODE), HRB_PROC);
    EXPECT_EQ(hrbText(partitions, HRB_OBJ_PATH + HRB_PATH_NAME, 8), "PROC1   ");
    EXPECT_EQ(hrbText(partitions, HRB_USE_UPKO, 17), UPKO);
    EXPECT_EQ(host_.server().openUpkoName(), UPKO);
}

TEST_F(ReportLimits, WithCloseAfterTheCodeIsThatOfTheViewOfTheConfigurationsOwnUpko)
{
    // A close that fails does not show in the return code, while a view that fails does. The third
    // case names an UPKO that the view cannot open.
    const struct {
        const char* ownUpko;
        bool closeFails;
        bool viewFails;
    } cases[] = {{UPKO, false, false}, {UPKO, true, false}, {"USER1.GONE", false, true}};
    for (const auto& c : cases) {
        canTheLists();
        if (c.closeFails)
            can(canned(HRB_CLOSE, {}, 8));
        // This name, not the one passed to the call, is what the view after the close has to use.
        fMgmt_setUPKOName(c.ownUpko);
        // Releases the result of the previous round before the call overwrites the pointer; in the
        // first round it is still null.
        rhIOI_freeReportLimitObjects(limits_);
        const uint32_t rc = rhIOI_getReportLimitObjects(UPKO, &limits_, 1);
        EXPECT_EQ(rh_failed(static_cast<int32_t>(rc)), c.viewFails) << c.ownUpko << c.closeFails;
        // The lists were complete before the close, so they are handed back even with a failing
        // code, and the caller must free them in that case too.
        EXPECT_NE(limits_, nullptr);
        // The view is the last request, after the close.
        EXPECT_EQ(last().function, HRB_IVIEW);
        EXPECT_EQ(hrbText(last(), HRB_USE_UPKO, std::strlen(c.ownUpko)), c.ownUpko);
    }
}

TEST_F(ReportLimits, AFailingListClosesTheUpkoAndHandsBackNothing)
{
    can(listOf(HRB_PROC, {named("PRI ", 220, "PROC1")}));
    can(listOf(HRB_PART, {}, 8));
    // A non-null start shows that the call itself clears the pointer when a list fails.
    limits_ = reinterpret_cast<rhReportLimitObjects*>(&shown_);
    // The low 16 bits carry the host's return code; the bits above are masked off.
    EXPECT_EQ(rhIOI_getReportLimitObjects(UPKO, &limits_, 0) & 0xFFFF, 8u);
    EXPECT_EQ(limits_, nullptr);
    // The last argument is 0, which keeps the UPKO open on success, yet a failure closes it all
    // the same.
    EXPECT_EQ(last().function, HRB_CLOSE);
    EXPECT_TRUE(host_.server().openUpkoName().empty());

    // An open that fails returns at once.
    EXPECT_NE(rhIOI_getReportLimitObjects("USER1.NONE", &limits_, 0), 0u);
    // The open is the last request seen, so no close follows an open that did not succeed.
    EXPECT_EQ(last().function, HRB_OPEN);
}

TEST_F(ReportLimits, ARecordOfAnotherKindInAListIsPassedOver)
{
    kwbtest::ThrowingFatalEnd fatal;
    // The stray "PAI " stands between two processors, which shows that reading goes on behind it
    // and does not stop there.
    can(listOf(HRB_PROC, {named("PRI ", 220, "PROC1"), named("PAI ", 96, "LP01"), named("PRI ", 220, "PROC2")}));
    // Two partition and two channel subsystem replies are enough, one per processor kept; the
    // stray record causes no request.
    can(listOf(HRB_PART, {}));
    can(listOf(HRB_PART, {}));
    can(listOf(HRB_CSS, {}));
    can(listOf(HRB_CSS, {}));
    can(listOf(HRB_SWITCH, {}));
    can(listOf(HRB_OPSYS, {}));
    ASSERT_EQ(rhIOI_getReportLimitObjects(UPKO, &limits_, 0), 0u);
    ASSERT_EQ(limits_->ulProcCount, 2u);
    // PROC2 sits at index 1 although it was the third record, so a passed-over record leaves no
    // hole in the array.
    EXPECT_STREQ(limits_->pProcs[1].szProcId, "PROC2");
    EXPECT_NE(kwbtest::imtText().find("a \"PAI \" record in a \"PRI \" list passed over"), std::string::npos);
}

// A CLGI record logging the change of one control unit ("CUI ").
HomRecord clgi(uint32_t function)
{
    // A head of 144 bytes is followed by the logged record of 124, 268 in all. That sum is the
    // offset of the second record in the tests below.
    HomRecord r = homRecord("CLGI", 144 + 124);
    le_put32(r.data() + 8, function);
    le_put32(r.data() + 16, HRB_PCU);
    std::memset(r.data() + 20, ' ', 8);
    // The logged record has its own type and length at its start. The length must be what really
    // follows the head, as the trace prints it as 124 = 0x007c.
    std::memcpy(r.data() + 144, "CUI ", 4);
    le_put32(r.data() + 148, 124);
    return r;
}

class ChangeLog : public kwbtest::UpkoRequestTest {
protected:
    // Another name for the reply_ of the base fixture, so what a test stores or clears here
    // changes that member.
    uint8_t*& area_ = reply_;
    uint32_t length_ = 0;
    // Eight characters padded with blanks, then eight binary bytes. The zero in the middle would
    // cut the token short if it were handled as a string.
    const uint8_t token_[16] = {'U', 'S', 'E', 'R', '1', ' ', ' ', ' ', 0, 1, 2, 3, 4, 5, 6, 7};
};

TEST_F(ChangeLog, AFailingReplyWithDataStillHandsItBack)
{
    // Return code 8 together with two records: the caller gets the failure and the data, and has
    // to release the data.
    can(canned(HRB_RESYNC, {clgi(HRB_UPDATE), clgi(HRB_ADD)}, 8, {"CBDC001E log incomplete"}));
    const uint32_t rc = rhIOI_get_chglog(token_, &area_, &length_);
    EXPECT_EQ(rc & 0xFFFF, 8u);
    ASSERT_NE(area_, nullptr);
    EXPECT_EQ(length_, 2u * 268);
    // The second record starts at 268 and has its function at offset 8, so this proves that both
    // records are there, in order.
    EXPECT_EQ(le_get32(area_ + 268 + 8), HRB_ADD);
    // The request: one CLI with the token, traced by the host.
    EXPECT_EQ(last().object, HRB_CLOG);
    EXPECT_EQ(last().application, "HRB_RESYNC(HRB_CLOG)");
    EXPECT_EQ(last().hrb[HRB_TRACE_FLAG], 'Y');
    ASSERT_EQ(last().records.size(), 1u);
    EXPECT_EQ(last().records[0].size(), RH_CLI_SIZE);
    EXPECT_EQ(std::memcmp(last().records[0].data() + 8, token_, 16), 0);
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("CLGI #2 at offset 268 = 0x010c:"), std::string::npos);
    EXPECT_NE(trace.find("obj 1, length = 124 = 0x007c"), std::string::npos);

    // No data: nothing.
    can(canned(HRB_RESYNC));
    // Released before the next call, which writes the pointer anew; otherwise the first log would
    // be lost.
    op_freeMem(area_);
    area_ = nullptr;
    EXPECT_EQ(rhIOI_get_chglog(token_, &area_, &length_), 0u);
    EXPECT_EQ(area_, nullptr);
    EXPECT_EQ(length_, 0u);
}

TEST_F(ChangeLog, ARecordTooShortStopsTheTraceAndTheWholeDataComesBack)
{
    // The second CLGI of 100 bytes as the host sends it: type and length in
    // host form, which the conversion takes; the warning lets the rest of
    // the reply through unconverted.
    HomCanned reply = canned(HRB_RESYNC, {clgi(HRB_DELETE)}, 4);
    // The type is in EBCDIC because these bytes are placed in the reply as the wire carries them,
    // not built in local form.
    const std::string type = kwbtest::ebcdicOf("CLGI");
    reply.wire.assign(100, 0);
    std::memcpy(reply.wire.data(), type.data(), 4);
    // The length is big-endian on the wire, and 100 fits its lowest byte, the last of the four at
    // offset 4.
    reply.wire[7] = 100;
    // Counts the record from the list and the raw one behind it.
    reply.dataNr = 2;
    can(reply);
    ASSERT_EQ(rhIOI_get_chglog(token_, &area_, &length_), 0u);
    ASSERT_NE(area_, nullptr);
    // The short record is included: 268 + 100 = 368 bytes. Only the trace stops at it, because 100
    // bytes cannot hold the head of 144.
    EXPECT_EQ(length_, 268u + 100);
    const std::string trace = kwbtest::imtText();
    EXPECT_NE(trace.find("pCLGI->CLGILGTH too small: "), std::string::npos);
    EXPECT_NE(trace.find("CLGI #2 at offset 268"), std::string::npos);
    EXPECT_EQ(trace.find("CLGI #3"), std::string::npos);
}

TEST_F(ChangeLog, AReplyThatIsNoChangeLogIsRefusedAsTheHostsBadData)
{
    // A complete record of another type under a good return code, so only the type check can
    // refuse it.
    can(canned(HRB_RESYNC, {txtiRecord(1, 8)}));
    EXPECT_EQ(rhIOI_get_chglog(token_, &area_, &length_), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
    EXPECT_EQ(area_, nullptr);
    EXPECT_NE(kwbtest::imtText().find("rhIOI_get_chglog: received output is not a CLGI!"), std::string::npos);
}

} // namespace

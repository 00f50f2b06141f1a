#include "hi/homcall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/lebytes.h"
#include "rh_fixture.h"
#include "support/assert_hook.h"
#include "support/fake_host.h"
#include "support/host_session.h"

namespace {

class HOMCalls : public kwbtest::RhTest {
protected:
    void SetUp() override
    {
        RhTest::SetUp();
        host(2, 7, 0x801);
    }

    // The request as the host got it: HRB fields and parameter bytes.
    const std::vector<uint8_t>& sent() const { return fake.homRequests.back(); }
    uint32_t hrb(uint32_t field) const { return le_get32(sent().data() + IOBUF_HRB_OFFSET + field); }
    uint32_t param(uint32_t offset) const { return le_get32(sent().data() + IOBUF_RECORDS_OFFSET + offset); }
    std::string paramText(uint32_t offset, uint32_t n) const
    {
        return std::string(reinterpret_cast<const char*>(sent().data()) + IOBUF_RECORDS_OFFSET + offset, n);
    }
    std::vector<uint32_t> qualifiers() const
    {
        std::vector<uint32_t> codes;
        for (uint32_t k = 0; k < HRB_QUAL_ENTRIES; ++k)
            if (uint32_t code = hrb(HRB_QUAL + k * HRB_ENTRY_SIZE + HRB_QUAL_CODE))
                codes.push_back(code);
        return codes;
    }

    kwbtest::FakeHost fake;
    kwbtest::FakeHostScope scope{fake};
};

TEST_F(HOMCalls, AnUnchangedScopedQueryAsksAllHostsAndNeedsLevelThirteen)
{
    ScopedQueryCall call(60, 13, "Query Entity CNTLUNIT");
    EXPECT_EQ(call.issueCall(0), 0);
    EXPECT_EQ(fake.log(), std::vector<std::string>{"rhCallHOMWithOutput(0x3C,0xD,0x0)"});
    EXPECT_EQ(qualifiers(), std::vector<uint32_t>{101});
    EXPECT_EQ(hrb(HRB_SCOPE), 4u);
    EXPECT_EQ(hrb(HRB_OBJ_PATH + HRB_PATH_CODE), 26u);
    EXPECT_EQ(sent().size(), IOBUF_OVERHEAD) << "no parameter records";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent().data()) + IOBUF_HRB_OFFSET + HRB_APPLICATION, 32),
              "Query Entity CNTLUNIT           ");

    kwbtest::HostSession::end();
    host(1, 13, 0x801);
    ScopedQueryCall old(60, 13, "Query Entity CNTLUNIT");
    try {
        old.issueCall(0);
        FAIL() << "a host below level 13 refuses";
    } catch (uint32_t code) {
        EXPECT_EQ(code, static_cast<uint32_t>(RH_RC_NOT_SUPPORTED));
    }
    EXPECT_EQ(fake.calls("rhCallHOMWithOutput"), 1) << "nothing sent";
}

TEST_F(HOMCalls, TheObjectsRecordStaysFirstAndTheScopeMovesBehindIt)
{
    ScopedQueryCall call(60, 13, "Q");
    call.setScope({"SYSA", "SYSBLONGNAME"});
    call.setObjects(8, std::vector<uint32_t>{1, 2, 3});
    call.issueCall(0);
    ASSERT_EQ(call.paramSize(), 52 + 40);
    EXPECT_EQ(paramText(0, 4), "CII ");
    EXPECT_EQ(param(4), 52u);
    EXPECT_EQ(param(8), 8u);
    EXPECT_EQ(param(12), 3u);
    EXPECT_EQ(param(16 + 2 * 12 + 8), 3u);
    EXPECT_EQ(paramText(52, 4), "CII ");
    EXPECT_EQ(param(52 + 4), 40u);
    EXPECT_EQ(param(52 + 8), 26u);
    EXPECT_EQ(param(52 + 12), 2u);
    EXPECT_EQ(paramText(52 + 16, 8), "SYSA    ");
    EXPECT_EQ(paramText(52 + 28, 8), "SYSBLONG") << "cut to 8";
    EXPECT_EQ(hrb(HRB_SCOPE), 1u);
    EXPECT_TRUE(qualifiers().empty()) << "a scope replaces the query of all hosts";
}

TEST_F(HOMCalls, AShorterObjectsRecordMovesTheScopeDownAndDropsStaleEntries)
{
    ScopedQueryCall call(60, 13, "Q");
    call.setObjects(13, std::vector<std::string>{"ONE", "TWO", "THREE"});
    call.setScope({"SYSA"});
    call.setObjects(13, std::vector<uint32_t>{0x1234});
    call.issueCall(0);
    ASSERT_EQ(call.paramSize(), 28 + 28);
    EXPECT_EQ(param(16 + 8), 0x1234u);
    EXPECT_EQ(paramText(16, 8), std::string(8, '\0')) << "names left zero";
    EXPECT_EQ(paramText(28 + 16, 8), "SYSA    ");
}

TEST_F(HOMCalls, TheRelationQueryOfAControlUnit)
{
    QRCUCall call;
    call.setRelatedHosts({"SYSA"});
    call.setObjectKey(0x0120);
    call.issueCall(0);
    EXPECT_EQ(hrb(HRB_OBJ_CODE), 13u);
    EXPECT_EQ(hrb(HRB_SOBJ_CODE), 26u);
    EXPECT_EQ(hrb(HRB_SOBJ_PATH + HRB_PATH_CODE), 26u);
    EXPECT_EQ(qualifiers(), std::vector<uint32_t>{101}) << "105 goes with the related hosts";
    EXPECT_EQ(param(8), 13u);
    EXPECT_EQ(param(16 + 8), 0x120u);
}

TEST_F(HOMCalls, OutputRecordsByTypeAndAFailureIsThrownWithTheReplyKept)
{
    fake.homReplies.push_back({{kwbtest::FakeHost::homRecord("MSI ", 80), kwbtest::FakeHost::homRecord("TXTI", 20),
                                kwbtest::FakeHost::homRecord("MSI ", 80), kwbtest::FakeHost::homRecord("TXTI", 20),
                                kwbtest::FakeHost::homRecord("MSI ", 80)},
                               0});
    HOMCall call(66, 3, "HRB_EXECUTE", 0);
    call.issueCall(0);
    EXPECT_EQ(call.getOutputObjectCount("MSI "), 3);
    EXPECT_EQ(call.getOutputObjectCount(), 5);
    const std::vector<const uint8_t*> texts = call.getOutputObjects("TXTI");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1] - texts[0], 100);

    fake.homReplies.push_back({{kwbtest::FakeHost::homRecord("MSI ", 80)}, static_cast<int32_t>(0x80000008u)});
    HOMCall failing(66, 3, "HRB_EXECUTE", 0);
    EXPECT_THROW(failing.issueCall(0), uint32_t);
    EXPECT_EQ(failing.getOutputObjectCount(), 1);
}

TEST_F(HOMCalls, ARecordThatRunsPastTheReplyEndsTheWalk)
{
    std::vector<uint8_t> longer = kwbtest::FakeHost::homRecord("ICUQ", 4000);
    longer.resize(16);
    std::vector<uint8_t> empty = kwbtest::FakeHost::homRecord("ICUQ", 0);
    fake.homReplies.push_back({{kwbtest::FakeHost::homRecord("ICUQ", 16), longer}, 0});
    fake.homReplies.push_back({{empty, kwbtest::FakeHost::homRecord("ICUQ", 16)}, 0});
    HOMCall first(60, 13, "Q", 0);
    first.issueCall(0);
    EXPECT_EQ(first.getOutputObjectCount("ICUQ"), 1);
    HOMCall second(60, 13, "Q", 0);
    second.issueCall(0);
    EXPECT_EQ(second.getOutputObjectCount(), 0) << "a record shorter than its header";
}

TEST_F(HOMCalls, AppendedRecordsFollowEachOther)
{
    HOMCall call(18, 15, "UPDATE", 0);
    uint8_t* a = call.appendObject("DVI ", 24);
    a[8] = 7;
    uint8_t* b = call.appendObject("ODI ", 16);
    b[8] = 9;
    call.issueCall(0);
    ASSERT_EQ(call.paramSize(), 40);
    EXPECT_EQ(paramText(0, 4), "DVI ");
    EXPECT_EQ(param(4), 24u);
    EXPECT_EQ(sent()[IOBUF_RECORDS_OFFSET + 8], 7);
    EXPECT_EQ(paramText(24, 4), "ODI ");
    EXPECT_EQ(sent()[IOBUF_RECORDS_OFFSET + 32], 9);
}

TEST_F(HOMCalls, MoreObjectsMoveTheScopeUpAndZeroTheGap)
{
    ScopedQueryCall call(60, 13, "Q");
    call.setScope({"SYSA", "SYSB"});
    call.setObjects(8, std::vector<uint32_t>{1});
    call.setObjects(8, std::vector<uint32_t>{0, 0, 0, 0});
    call.issueCall(0);
    ASSERT_EQ(call.paramSize(), 64 + 40);
    EXPECT_EQ(param(12), 4u);
    for (uint32_t at = 16; at < 64; at += 4)
        EXPECT_EQ(param(at), 0u) << "the gap at " << at;
    EXPECT_EQ(paramText(64, 4), "CII ") << "moved up by 12 bytes for each of three more objects";
    EXPECT_EQ(paramText(64 + 16, 8), "SYSA    ");
    EXPECT_EQ(paramText(64 + 28, 8), "SYSB    ");
}

TEST_F(HOMCalls, TheDeviceRelationQueryOfTheRelatedCHPIDsOnly)
{
    // Over a scope of hosts, as its callers ask: the scope replaces the
    // query of all hosts, the CHPIDs the relation query of all objects.
    struct Case {
        bool only;
        std::vector<uint32_t> codes;
    } cases[] = {{true, {106}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.only);
        QRDCall call;
        call.setScope({"SYSA"});
        call.setRelatedCHPIDs({0x40, 0x41}, c.only);
        call.issueCall(0);
        EXPECT_EQ(qualifiers(), c.codes);
        EXPECT_EQ(hrb(HRB_OBJ_CODE), 15u);
        EXPECT_EQ(hrb(HRB_SOBJ_CODE), 8u);
        EXPECT_EQ(hrb(HRB_SCOPE), 0u);
        EXPECT_EQ(param(8), 8u);
        EXPECT_EQ(param(16 + 12 + 8), 0x41u);
    }
    QEDStatusCall status;
    status.issueCall(0);
    EXPECT_EQ(qualifiers(), (std::vector<uint32_t>{101, 102}));
}

TEST_F(HOMCalls, AnInputCXIHoldsItsNamesBlankPadded)
{
    HOMCall call(22, 15, "GETLINK", 0);
    call.appendInputCXI(26, 7, {});
    call.appendInputCXI(26, 9, {"SYSA", "SYSTEMLONG"});
    call.issueCall(0);
    ASSERT_EQ(call.paramSize(), 28 + 52);
    EXPECT_EQ(paramText(0, 4), "CXI ");
    EXPECT_EQ(param(4), 28u);
    EXPECT_EQ(param(8), 26u);
    EXPECT_EQ(paramText(12, 8), std::string(8, '\0'));
    EXPECT_EQ(param(20), 7u);
    EXPECT_EQ(param(24), 0u);
    EXPECT_EQ(param(28 + 24), 2u);
    EXPECT_EQ(paramText(28 + 28, 8), "SYSA    ");
    EXPECT_EQ(paramText(28 + 40, 8), "SYSTEMLO");
    EXPECT_EQ(param(28 + 36), 0u) << "entry numbers stay 0";
}

TEST_F(HOMCalls, SASIsPairWithTheSLIsBehindThemFromLevelTwentyTwo)
{
    auto sasi = [](uint8_t mark) {
        std::vector<uint8_t> r = kwbtest::FakeHost::homRecord("SASI", 196);
        r[8] = mark;
        return r;
    };
    auto sli = [](uint8_t mark) {
        std::vector<uint8_t> r = kwbtest::FakeHost::homRecord("SLI ", 200);
        r[8] = mark;
        return r;
    };
    kwbtest::HostSession::end();
    host(2, 7, 0x80); // the feature bit of level 22
    fake.homReplies.push_back(
        {{sasi(1), sli(2), sli(3), kwbtest::FakeHost::homRecord("MSI ", 76), sasi(4), sasi(5), sli(6)}, 0});
    GetAllSASIsWithSLIsCall call;
    call.issueCall();
    EXPECT_EQ(qualifiers(), std::vector<uint32_t>{97});
    EXPECT_EQ(hrb(HRB_FUNCTION), 42u);
    EXPECT_EQ(hrb(HRB_OBJ_CODE), 25u);
    const std::vector<SASIwithSLI> pairs = call.getOutputSASIsWithSLIs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].sasi[8], 1);
    EXPECT_EQ(pairs[0].sli[8], 3) << "a later SLI replaces an earlier one";
    EXPECT_EQ(pairs[1].sasi[8], 4);
    EXPECT_EQ(pairs[1].sli, nullptr);
    EXPECT_EQ(pairs[2].sli[8], 6);

    kwbtest::HostSession::end();
    host(2, 7, 0);
    GetAllSASIsWithSLIsCall older;
    older.issueCall();
    EXPECT_TRUE(qualifiers().empty()) << "a host below level 22 gets no query code";

    fake.homReplies.push_back({{sli(1), sasi(2)}, 0});
    GetAllSASIsWithSLIsCall stray;
    stray.issueCall();
    kwbtest::ThrowingFatalEnd hook;
    EXPECT_INTERNAL_FAILURE(stray.getOutputSASIsWithSLIs());
}

TEST_F(HOMCalls, ASkeldaCommandHidesHostErrorsOnlyWhileItRuns)
{
    int32_t during = -1;
    fake.onCall = [&](const std::string&) { during = getShowAllMsgs(); };
    fake.homReplies.push_back({{}, static_cast<int32_t>(0xA0000008u)});
    SkeldaCommandCall command;
    EXPECT_THROW(command.issueCall("D M=CPU"), uint32_t);
    EXPECT_EQ(during, 0);
    EXPECT_EQ(getShowAllMsgs(), 1) << "shown again after a failed command";
    EXPECT_EQ(hrb(HRB_FUNCTION), 66u);
    EXPECT_EQ(hrb(HRB_OBJ_PATH + HRB_PATH_CODE), 26u);
    EXPECT_EQ(paramText(0, 4), "EXI ");
    EXPECT_EQ(param(4), 48u + 7u);
    EXPECT_EQ(paramText(48, 7), "D M=CPU");

    setShowAllMsgs(0);
    SkeldaCommandCall quiet;
    quiet.issueCall("D A");
    EXPECT_EQ(getShowAllMsgs(), 0) << "left as the caller had it";
    setShowAllMsgs(1);
}

TEST_F(HOMCalls, TheRequiredLevelIsTheCallers)
{
    HOMCall call(37, 8, "Q", 0);
    call.setRequiredLevel(27);
    kwbtest::HostSession::end();
    host(2, 7, 0);
    EXPECT_THROW(call.issueCall(0), uint32_t);
    EXPECT_EQ(fake.calls("rhCallHOMWithOutput"), 0);
    EXPECT_STRNE(rhLastUnsupportedFeatureName(), "");
}

} // namespace

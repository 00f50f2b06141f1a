// Faults on demand: return and reason codes, remote return codes, replies
// whose records break the protocol, and the faults applied to the reply
// bytes (delay, drop, truncation, byte flips, a wrong session key).
#include "hom_fixture.h"
#include "support/virtual_clock.h"

namespace kwbtest {
namespace {

class FaultsTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
    }

    HomAnswer cannedGet(HomCanned canned)
    {
        canned.match.function = HRB_GET;
        canned.match.object = HRB_PROC;
        canned.uses = 1;
        server_.can(canned);
        return client_.call(HRB_GET, HRB_PROC);
    }

    // A record in host form, as the host would send it.
    static std::vector<uint8_t> onWire(HomRecord r)
    {
        EXPECT_EQ(rhomConvertRecords(r.data(), static_cast<uint32_t>(r.size()), RHOM_TO_HOST), RHOM_CONV_OK);
        return r;
    }

    static std::vector<uint8_t> rawRecord(const char* type, uint32_t length, uint32_t size)
    {
        std::vector<uint8_t> r(size, 0);
        for (int i = 0; i < 4; ++i)
            r[i] = static_cast<uint8_t>(ebcdic(static_cast<uint8_t>(type[i])));
        be_put32(r.data() + 4, length);
        return r;
    }
};

TEST_F(FaultsTest, ReturnAndReasonCodesAndRemoteRcs)
{
    HomCanned inactive;
    inactive.returnCode = HOM_NOT_ACTIVE;
    EXPECT_EQ(cannedGet(inactive).returnCode(), HOM_NOT_ACTIVE);
    HomCanned abend;
    abend.returnCode = HOM_FAILED;
    abend.reasonCode = HOM_REASON_ABEND;
    const HomAnswer a = cannedGet(abend);
    EXPECT_EQ(a.returnCode(), HOM_FAILED);
    EXPECT_EQ(a.reason(), HOM_REASON_ABEND);
    for (int32_t rc = 1100; rc <= 1107; ++rc) {
        HomCanned remote;
        remote.remoteRc = rc;
        EXPECT_EQ(cannedGet(remote).rc, rc);
    }
    // Each was used once: the request is served again.
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).records.size(), 1u);
}

TEST_F(FaultsTest, RepliesThatBreakTheRecordProtocol)
{
    HomRecord exi = UpkoBuilder::record("EXI ", 52);
    UpkoBuilder::number(exi, 12, 4);
    UpkoBuilder::text(exi, 48, 4, "LIST");
    std::vector<uint8_t> ddi = onWire(UpkoBuilder::record("DDI ", 20));
    be_put32(ddi.data() + 8, 50); // fifty integers in room for one
    struct Case {
        const char* what;
        std::vector<uint8_t> wire;
        uint32_t conversion;
    } cases[] = {
        {"unknown type", rawRecord("ZZZ ", 16, 16), RHOM_CONV_UNKNOWN_TYPE},
        {"to-host type", onWire(exi), RHOM_CONV_NO_CONVERTER},
        {"count beyond its record", ddi, RHOM_CONV_BAD_LENGTH},
        {"length 0", rawRecord("PRI ", 0, 220), RHOM_CONV_BAD_LENGTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomCanned canned;
        canned.wire = c.wire;
        canned.dataNr = 1;
        const HomAnswer a = cannedGet(canned);
        EXPECT_EQ(a.rc, 0);
        EXPECT_EQ(a.field(HRB_DATA_NR), 1u);
        EXPECT_EQ(a.field(HRB_DATA_SIZE), c.wire.size());
        EXPECT_EQ(a.conversion, c.conversion);
    }

    HomCanned more;
    more.records = {UpkoBuilder::record("PRI ", 220)};
    more.dataNr = 3;
    const HomAnswer a = cannedGet(more);
    EXPECT_EQ(a.field(HRB_DATA_NR), 3u);
    EXPECT_EQ(a.records.size(), 1u);
}

TEST_F(FaultsTest, DelayMovesThePlatformClock)
{
    VirtualClock clock;
    HomFaults faults;
    faults.count = 1;
    faults.delayMs = 7000;
    server_.setFaults(faults);
    const DWORD before = GetTickCount();
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).rc, 0);
    EXPECT_EQ(GetTickCount() - before, 7000u);
    client_.call(HRB_GET, HRB_PROC);
    EXPECT_EQ(GetTickCount() - before, 7000u);
}

TEST_F(FaultsTest, SkippedRequestsGoThroughBeforeTheFaultedOne)
{
    HomFaults faults;
    faults.count = 1;
    faults.returnCode = HOM_FAILED;
    faults.skip = 2;
    server_.setFaults(faults);
    std::vector<uint32_t> codes;
    for (int i = 0; i < 4; ++i)
        codes.push_back(client_.call(HRB_GET, HRB_PROC).field(HRB_RETURN_CODE));
    EXPECT_EQ(codes, (std::vector<uint32_t>{HOM_OK, HOM_OK, HOM_FAILED, HOM_OK}));
}

TEST_F(FaultsTest, FaultsOnTheReplyBytes)
{
    const uint32_t key = server_.sessionKey();
    struct Case {
        const char* what;
        HomFaults faults;
        std::function<void(const HomAnswer&)> check;
    } cases[] = {
        {"drop after 100 bytes", HomFaults{1, 0, 100, {}, {}, false, {}, {}, 0, {}, {}},
         [](const HomAnswer& a) { EXPECT_EQ(a.bytes.size(), 100u); }},
        {"truncated output", HomFaults{1, 0, {}, 100, {}, false, {}, {}, 0, {}, {}},
         [](const HomAnswer& a) {
             EXPECT_EQ(a.bytes.size(), 1104u);
             EXPECT_EQ(a.field(HRB_DATA_SIZE), 220u);
             EXPECT_EQ(a.conversion, RHOM_CONV_BAD_LENGTH);
         }},
        {"byte flips", HomFaults{1, 0, {}, {}, {1004, 1005}, false, {}, {}, 0, {}, {}},
         [](const HomAnswer& a) { EXPECT_EQ(a.conversion, RHOM_CONV_UNKNOWN_TYPE); }},
        {"wrong key", HomFaults{1, 0, {}, {}, {}, true, {}, {}, 0, {}, {}},
         [key](const HomAnswer& a) {
             EXPECT_NE(a.key(), key);
             EXPECT_NE(a.key(), 0u);
         }},
        {"remote rc", HomFaults{1, 0, {}, {}, {}, false, 1104, {}, 0, {}, {}},
         [](const HomAnswer& a) { EXPECT_EQ(a.rc, 1104); }},
        {"request-block code", HomFaults{1, 0, {}, {}, {}, false, {}, HOM_FAILED, 0, {}, {}},
         [](const HomAnswer& a) {
             EXPECT_EQ(a.rc, 0);
             EXPECT_EQ(a.field(HRB_RETURN_CODE), HOM_FAILED);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.setFaults(c.faults);
        c.check(client_.call(HRB_GET, HRB_PROC));
        // Only the one request.
        const HomAnswer clean = client_.call(HRB_GET, HRB_PROC);
        EXPECT_EQ(clean.rc, 0);
        EXPECT_EQ(clean.key(), key);
        EXPECT_EQ(clean.records.size(), 1u);
    }
}

TEST_F(FaultsTest, AShareOfTheReplyIsCutOnlyFromRequestsOnTheObjectNamed)
{
    const size_t whole = client_.call(HRB_GET, HRB_PROC).bytes.size();
    HomFaults faults;
    faults.count = 1;
    faults.dropPercent = 60;
    faults.object = HRB_SWITCH;
    server_.setFaults(faults);
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).bytes.size(), whole) << "a request on another object goes whole";
    faults.object = HRB_PROC;
    server_.setFaults(faults);
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).bytes.size(), whole * 60 / 100);
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).bytes.size(), whole) << "only the one request";
}

TEST_F(FaultsTest, RequestRecordsThatBreakTheProtocolAnswerRc12)
{
    std::vector<uint8_t> good = client_.request(HRB_GET, HRB_PROC, {UpkoBuilder::record("PRI ", 220)});
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"length 0", [](std::vector<uint8_t>& in) { be_put32(in.data() + 1008, 0); }},
        {"beyond the records", [](std::vector<uint8_t>& in) { be_put32(in.data() + 1008, 224); }},
        {"beyond HRB_DATA_SIZE", [](std::vector<uint8_t>& in) { be_put32(in.data() + 256 + HRB_DATA_SIZE, 200); }},
        {"unknown type", [](std::vector<uint8_t>& in) { in[1004] = 0xE9; }},
        {"from-host type", [](std::vector<uint8_t>& in) { std::memcpy(in.data() + 1004, "\xe2\xd3\xc9\x40", 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> in = good;
        c.spoil(in);
        const HomAnswer a = client_.send(in);
        EXPECT_EQ(a.rc, 0);
        EXPECT_EQ(a.returnCode(), HOM_BAD_INPUT);
        EXPECT_EQ(a.field(HRB_MSG_NR), 1u);
        messages();
    }
}

} // namespace
} // namespace kwbtest

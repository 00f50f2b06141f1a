// Output that does not fit the reply, fetched with a data get; messages
// waiting for a message get; the abnormal end on demand and the queries
// answered only from canned replies.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

class OutputTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        UpkoBuilder(server_.store(), "SYS1.IODF01").devices(0x3000, 96);
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
    }
};

TEST_F(OutputTest, CountsTellTheWholeOutputAndDataGetReturnsIt)
{
    constexpr uint32_t all = 100; // the fixture's 4 devices and 96 more
    const HomAnswer part = client_.call(HRB_GET, HRB_DEV, {}, {}, 10 * 140 + 139);
    EXPECT_EQ(part.returnCode(), 0u);
    EXPECT_EQ(part.field(HRB_DATA_NR), all);
    EXPECT_EQ(part.field(HRB_DATA_SIZE), all * 140);
    EXPECT_EQ(part.records.size(), 10u);
    EXPECT_EQ(part.bytes.size(), 1004u + 10 * 140);

    const HomAnswer rest = client_.call(HRB_DGET, HRB_DATA, {}, {}, all * 140);
    EXPECT_EQ(rest.returnCode(), 0u);
    EXPECT_EQ(rest.field(HRB_DATA_NR), all);
    ASSERT_EQ(rest.records.size(), all);
    EXPECT_EQ(rest.records[0], part.records[0]);
    EXPECT_EQ(le_get32(rest.records.back().data() + 8), 0x305Fu << 16);
    // Converted both ways, the volume serial is what the store holds.
    EXPECT_EQ(std::string(rest.records.back().begin() + 98, rest.records.back().begin() + 104), "V0305F");
}

TEST_F(OutputTest, DataGetWithNothingWaitingFails)
{
    // The open's description record waits until a request without output.
    client_.call(HRB_OPEN, HRB_UPKO, {}, [](uint8_t* hrb) { setUpko(hrb, "SYS1.IODF01"); });
    client_.call(HRB_INITCHANGE, HRB_UPKO);
    EXPECT_EQ(client_.call(HRB_DGET, HRB_DATA).returnCode(), HOM_FAILED);
}

TEST_F(OutputTest, OpenAndCloseAnswerWithTheUpkosDescriptionRecord)
{
    const HomAnswer opened = client_.call(
        HRB_OPEN, HRB_UPKO, {}, [](uint8_t* hrb) { setUpko(hrb, "SYS1.IODF01"); }, 720);
    ASSERT_EQ(opened.records.size(), 1u);
    EXPECT_EQ(std::string(opened.records[0].begin(), opened.records[0].begin() + 4), "IOI ");
    EXPECT_EQ(std::string(opened.records[0].begin() + 88, opened.records[0].begin() + 99), "SYS1.IODF01");
    const HomAnswer closed = client_.call(HRB_CLOSE, HRB_UPKO, {}, {}, 720);
    EXPECT_EQ(closed.records.size(), 1u);
    EXPECT_EQ(client_.call(HRB_CLOSE, HRB_UPKO, {}, {}, 720).records.size(), 0u) << "none open";
}

TEST_F(OutputTest, ThreeMessagesComeWithAMessageGet)
{
    HomCanned canned;
    canned.match.function = HRB_GET;
    canned.match.object = HRB_PROC;
    canned.returnCode = HOM_WARNING;
    canned.messages = {"first", "second", std::string(300, 't')};
    canned.uses = 1;
    server_.can(canned);
    const HomAnswer a = client_.call(HRB_GET, HRB_PROC);
    EXPECT_EQ(a.returnCode(), HOM_WARNING);
    EXPECT_EQ(a.field(HRB_MSG_NR), 3u);
    EXPECT_EQ(a.field(HRB_MSG_SIZE), 80u + 80u + 372u);

    const HomAnswer m = client_.call(HRB_MGET, HRB_MSG, {}, {}, a.field(HRB_MSG_SIZE));
    EXPECT_EQ(m.returnCode(), 0u);
    EXPECT_EQ(m.field(HRB_DATA_NR), 3u);
    ASSERT_EQ(m.records.size(), 3u);
    for (const HomRecord& r : m.records)
        EXPECT_EQ(std::string(r.begin(), r.begin() + 4), "MSI ");
    EXPECT_EQ(std::string(m.records[2].begin() + 72, m.records[2].begin() + 372), std::string(300, 't'));
    // The message get's counts describe the records it carries, as the
    // workstation converts them by those.
    EXPECT_EQ(m.field(HRB_MSG_NR), 3u);
    EXPECT_EQ(m.field(HRB_MSG_SIZE), a.field(HRB_MSG_SIZE));
    // They can be fetched again until the next request, which drops them.
    EXPECT_EQ(client_.call(HRB_MGET, HRB_MSG).records.size(), 3u);
    const HomAnswer next = client_.openUpko("SYS1.IODF01");
    EXPECT_EQ(next.field(HRB_MSG_NR), 0u);
    EXPECT_EQ(client_.call(HRB_MGET, HRB_MSG).records.size(), 0u);
}

TEST_F(OutputTest, IntTestWithQualifier89EndsTheComponentAbnormally)
{
    const HomAnswer a = client_.call(HRB_INT_TEST, HRB_PROC, {}, [](uint8_t* hrb) { setQualifier(hrb, 0, 89); });
    EXPECT_EQ(a.returnCode(), HOM_FAILED);
    EXPECT_EQ(a.reason(), HOM_REASON_ABEND);
    const HomAnswer other = client_.call(HRB_INT_TEST, HRB_PROC, {}, [](uint8_t* hrb) { setQualifier(hrb, 0, 90); });
    EXPECT_EQ(other.returnCode(), HOM_FAILED);
    EXPECT_EQ(other.reason(), 0u);
}

TEST_F(OutputTest, QueriesAreAnsweredFromCannedRepliesByTheirMatcher)
{
    EXPECT_EQ(client_.call(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ).returnCode(), HOM_FAILED);
    messages();
    // The activity status of a host without a status table: no image.
    const HomAnswer none = client_.call(HRB_ACT_STATUS, HRB_SASI);
    EXPECT_EQ(none.returnCode(), 0u);
    EXPECT_TRUE(none.records.empty());

    HomCanned canned;
    canned.match = {HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, {101, 105}, {HRB_PROC}};
    HomRecord sasi = UpkoBuilder::record("SCQ ", 36);
    UpkoBuilder::text(sasi, 8, 8, "PROC1");
    canned.records = {sasi};
    canned.uses = 1;
    server_.can(canned);
    const auto query = [&](uint32_t second, uint32_t path) {
        return client_.call(HRB_SCOPED_QUERY, HRB_SCOPE_OBJ, {}, [=](uint8_t* hrb) {
            setQualifier(hrb, 0, 101);
            setQualifier(hrb, 1, second);
            le_put32(hrb + HRB_OBJ_PATH + HRB_PATH_CODE, path);
        });
    };
    EXPECT_EQ(query(102, HRB_PROC).returnCode(), HOM_FAILED);
    EXPECT_EQ(query(105, HRB_CSS).returnCode(), HOM_FAILED);
    const HomAnswer a = query(105, HRB_PROC);
    EXPECT_EQ(a.returnCode(), 0u);
    ASSERT_EQ(a.records.size(), 1u);
    EXPECT_EQ(a.records[0], sasi);
    // Used once.
    EXPECT_EQ(query(105, HRB_PROC).returnCode(), HOM_FAILED);
}

} // namespace
} // namespace kwbtest

// The texts of the I/O configuration program: listings of what was sent,
// and the refusal of requests whose records are not what they must be.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

// A text of `lines` lines of 80 characters, `claimed` of them in its head.
// Lines marked binary travel unconverted, so that a text claiming more
// than it holds reaches the host.
HomRecord deckText(uint32_t lines, uint32_t claimed)
{
    HomRecord r = UpkoBuilder::record("TXTI", 32 + 80 * lines);
    r[8] = r[9] = 'N';
    r[10] = claimed > lines ? 'Y' : 'N';
    le_put32(r.data() + 12, 80);
    le_put32(r.data() + 16, claimed);
    for (uint32_t k = 0; k < lines; ++k)
        std::memset(r.data() + 32 + 80 * k, 'A' + static_cast<int>(k), 80);
    return r;
}

class TextsTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        setUp();
    }
};

TEST_F(TextsTest, ADeckOrStatementsSentAreListed)
{
    const HomRecord deck = deckText(2, 2);
    const HomAnswer listed = client_.call(HRB_SETTEXT, HRB_RUSKDECK, {deck});
    EXPECT_EQ(listed.returnCode(), 0u);
    ASSERT_EQ(listed.records.size(), 1u);
    EXPECT_EQ(listed.records[0], deck);
    const HomAnswer migrated =
        client_.call(HRB_SETTEXT, HRB_IOSTMT, {UpkoBuilder::record("MGI ", 240), deckText(1, 1)});
    ASSERT_EQ(migrated.records.size(), 1u);
    EXPECT_EQ(migrated.records[0], deckText(1, 1));
    EXPECT_EQ(client_.call(HRB_TERMNUBO, HRB_NOO).returnCode(), 0u);
}

TEST_F(TextsTest, RequestsWithoutTheirRecordsAreRefused)
{
    const struct {
        const char* what;
        uint32_t function;
        uint32_t object;
        std::vector<HomRecord> records;
    } cases[] = {
        {"deck without a text", HRB_SETTEXT, HRB_RUSKDECK, {}},
        {"deck whose lines run past it", HRB_SETTEXT, HRB_RUSKDECK, {deckText(2, 3)}},
        {"migration without its record", HRB_SETTEXT, HRB_IOSTMT, {deckText(1, 1)}},
        {"migration of a broken text", HRB_SETTEXT, HRB_IOSTMT, {UpkoBuilder::record("MGI ", 240), deckText(1, 9)}},
        {"data set without its record", HRB_GETTEXT, HRB_RUSKDS, {UpkoBuilder::record("VBI ", 176)}},
        {"statements without their record", HRB_GETTEXT, HRB_IOSTMT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HomAnswer a = client_.call(c.function, c.object, c.records);
        EXPECT_EQ(a.returnCode(), HOM_BAD_INPUT);
        EXPECT_TRUE(a.records.empty());
        EXPECT_EQ(messages().size(), 1u);
    }
}

} // namespace
} // namespace kwbtest

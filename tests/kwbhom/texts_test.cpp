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
    // A text is a head of 32 bytes followed by lines of 80 without separators, so line k starts at
    // 32 + 80 * k.
    HomRecord r = UpkoBuilder::record("TXTI", 32 + 80 * lines);
    r[8] = r[9] = 'N';
    // The binary mark is set just when more lines are claimed than held. For such a text, say
    // deckText(2, 3), the third line would lie from 192 to 272, past the record's 192 bytes.
    r[10] = claimed > lines ? 'Y' : 'N';
    le_put32(r.data() + 12, 80);
    le_put32(r.data() + 16, claimed);
    // Gives line k its own letter, A, B and so on, so that lines swapped or shifted on the way
    // would show in a comparison.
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
    // A migration needs its MGI record in front of the text. The listing that comes back has the
    // text alone.
    const HomAnswer migrated =
        client_.call(HRB_SETTEXT, HRB_IOSTMT, {UpkoBuilder::record("MGI ", 240), deckText(1, 1)});
    ASSERT_EQ(migrated.records.size(), 1u);
    EXPECT_EQ(migrated.records[0], deckText(1, 1));
    EXPECT_EQ(client_.call(HRB_TERMNUBO, HRB_NOO).returnCode(), 0u);
}

TEST_F(TextsTest, ACHPIDStatementWithoutItsPhysicalChannelIsRefusedWithTheListingNamingIt)
{
    // The letters are replaced by three real cards. The CHPID card for 10 has a PCHID and starts
    // in column 3, the one for 11 has none, so exactly one error is due.
    HomRecord deck = deckText(3, 3);
    const char* cards[] = {"ID    MSG1='P1'", "  CHPID PATH=(CSS(0),10),PCHID=1C0", "CHPID PATH=(CSS(0),11)"};
    for (uint32_t k = 0; k < 3; ++k) {
        // Cards are filled up with blanks to 80 columns, and the text is then copied without its
        // terminating null, which has no place in a card.
        std::memset(deck.data() + 32 + 80 * k, ' ', 80);
        std::memcpy(deck.data() + 32 + 80 * k, cards[k], std::strlen(cards[k]));
    }
    const HomAnswer a = client_.call(HRB_SETTEXT, HRB_RUSKDECK, {deck});
    EXPECT_EQ(a.returnCode(), HOM_FAILED);
    ASSERT_EQ(a.records.size(), 1u);
    const HomRecord& listing = a.records[0];
    ASSERT_EQ(le_get32(listing.data() + 16), 4u) << "one error line";
    const std::string last(reinterpret_cast<const char*>(listing.data()) + 32 + 3 * 80, 80);
    EXPECT_EQ(last.substr(0, 41), " *** ERROR: CHPID STATEMENT WITHOUT PCHID");
    // The faulty statement stands directly above its error line, so the reader of the listing sees
    // which one is meant.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(listing.data()) + 32 + 2 * 80, 22), "CHPID PATH=(CSS(0),11)");
}

TEST_F(TextsTest, RequestsWithoutTheirRecordsAreRefused)
{
    // Besides missing records, two rows send a text that claims more lines than it holds, 3 for 2
    // and 9 for 1. Both must be refused before the lines are read.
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
        // Reading the messages in each turn also empties the list, so the count of 1 belongs to
        // this request alone.
        EXPECT_EQ(messages().size(), 1u);
    }
}

} // namespace
} // namespace kwbtest

// Units of work on the open UPKO: updates need an open UPKO and a change,
// a commit hands out a token with a new time stamp, a backout restores
// what the change's updates did.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

class UowTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        setUp();
    }

    // A control-unit record with its number at 8 and its type at 12. Updates and deletes find the
    // stored record by the number, so a delete can leave the type empty.
    static HomRecord cu(uint32_t number, const char* type)
    {
        HomRecord r = UpkoBuilder::record("CUI ", 124);
        UpkoBuilder::number(r, 8, number);
        UpkoBuilder::text(r, 12, 8, type);
        return r;
    }

    // Returns a copy. A reference would change along with the store, and the comparisons with
    // "before" would then hold whatever a request did.
    HomStore stored() { return server_.store(); }
};

TEST_F(UowTest, UpdateOutsideAChangeNamesWhatIsMissing)
{
    // The order of the rows matters: the first needs no UPKO open, and the second opens one that
    // stays open for the commit and backout after the loop.
    struct Case {
        bool open;
        const char* message;
    } cases[] = {{false, "no UPKO open"}, {true, "no change open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.open) {
            ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
        }
        const HomStore before = stored();
        const HomAnswer a = client_.call(HRB_UPDATE, HRB_PCU, {cu(0x1000, "3990")});
        EXPECT_EQ(a.returnCode(), HOM_FAILED);
        // The answer's own count of messages has to agree with the one message read below.
        EXPECT_EQ(a.field(HRB_MSG_NR), 1u);
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(stored() == before);
    }
    // The UPKO is open now but has no change, so commit and backout have nothing to act on and
    // fail as well.
    EXPECT_EQ(client_.call(HRB_COMMIT, HRB_UPKO).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"no change open"});
    EXPECT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), HOM_FAILED);
    // Takes the backout's message off the list; its wording is not checked.
    messages();
}

TEST_F(UowTest, CommitTokensCarryATimeStampThatChanges)
{
    ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
    std::vector<std::vector<uint8_t>> tokens;
    for (int i = 0; i < 3; ++i) {
        // Needed in each turn, because a plain commit ends the change and opens no new one, as the
        // check at the end of the turn confirms.
        ASSERT_EQ(client_.call(HRB_INITCHANGE, HRB_UPKO).returnCode(), 0u);
        ASSERT_EQ(client_.call(HRB_ADD, HRB_PCU, {cu(0x2000 + i, "3990")}).returnCode(), 0u);
        const HomAnswer a = client_.call(HRB_COMMIT, HRB_UPKO);
        ASSERT_EQ(a.returnCode(), 0u);
        // The token has 16 bytes: the first 8 are the same for each commit of this UPKO, the last
        // 8 are the time stamp.
        tokens.emplace_back(a.hrb.begin() + HRB_PTOK, a.hrb.begin() + HRB_PTOK + 16);
        EXPECT_FALSE(server_.changeOpen());
    }
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(std::equal(tokens[i].begin(), tokens[i].begin() + 8, tokens[0].begin()));
        // Vectors of unsigned bytes compare from the left, so this orders the stamps as numbers
        // with the highest byte first. Strictly greater is required, even though the commits
        // follow each other so quickly that a clock may not have moved.
        EXPECT_GT(std::vector<uint8_t>(tokens[i].begin() + 8, tokens[i].end()),
                  std::vector<uint8_t>(tokens[i - 1].begin() + 8, tokens[i - 1].end()));
    }
    // One control unit was there from the start, and the three commits added 2000 to 2002.
    EXPECT_EQ(server_.store().find("SYS1.IODF01")->families["CUI "].size(), 4u);
}

TEST_F(UowTest, AnUpdateMarkedToCommitWithInitChangeCommitsItAndOpensTheNextChange)
{
    ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    // The mark travels in the head of an ordinary add. One request thus adds, commits, answers
    // with the token and opens the next change.
    const HomAnswer a =
        client_.call(HRB_ADD, HRB_PCU, {cu(0x2100, "3990")}, [](uint8_t* hrb) { hrb[HRB_COMMIT_INITCHANGE] = 'Y'; });
    ASSERT_EQ(a.returnCode(), 0u);
    // The first 8 bytes of the token are the start of the UPKO's name, SYS1.IODF01 cut to 8
    // characters.
    EXPECT_EQ(std::string(a.hrb.begin() + HRB_PTOK, a.hrb.begin() + HRB_PTOK + 8), "SYS1.IOD");
    EXPECT_TRUE(server_.changeOpen());
    // The add is committed: a backout of the new change keeps it.
    ASSERT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    // The control unit of the start and the committed 2100 make 2. Had the add fallen into the new
    // change, the backout would have left 1.
    EXPECT_EQ(server_.store().find("SYS1.IODF01")->families["CUI "].size(), 2u);
}

TEST_F(UowTest, CommitWithInitChangeOpensTheNextChange)
{
    ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    EXPECT_TRUE(server_.changeOpen());
    const HomAnswer a = client_.call(HRB_COMMIT, HRB_UPKO, {}, [](uint8_t* hrb) { hrb[HRB_COMMIT_INITCHANGE] = 'Y'; });
    EXPECT_EQ(a.returnCode(), 0u);
    EXPECT_TRUE(server_.changeOpen());
}

TEST_F(UowTest, BackoutRestoresTheStoreAfterTwoUpdates)
{
    const HomStore before = stored();
    ASSERT_EQ(client_.openUpko("SYS1.IODF01").returnCode(), 0u);
    ASSERT_EQ(client_.call(HRB_INITCHANGE, HRB_UPKO).returnCode(), 0u);
    // Changes a control unit that exists, then adds a new one, so the backout has to restore an
    // old value and also remove a record.
    ASSERT_EQ(client_.call(HRB_UPDATE, HRB_PCU, {cu(0x1000, "3990")}).returnCode(), 0u);
    ASSERT_EQ(client_.call(HRB_ADD, HRB_PCU, {cu(0x1001, "3990")}).returnCode(), 0u);
    // Makes sure the updates reached the store; without this, the comparison after the backout
    // would hold even if they had done nothing.
    EXPECT_FALSE(stored() == before);
    EXPECT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    EXPECT_TRUE(stored() == before);
    EXPECT_FALSE(server_.changeOpen());
}

TEST_F(UowTest, TerminateBacksOutTheOpenChange)
{
    const HomStore before = stored();
    ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    ASSERT_EQ(client_.call(HRB_DELETE, HRB_PCU, {cu(0x1000, "")}).returnCode(), 0u);
    // Checks rc, the code of the call itself, and not returnCode(), which is read from the answer.
    // The change is left open on purpose before this.
    ASSERT_EQ(client_.call(HRB_TERMINATE, HRB_SESSION).rc, 0);
    EXPECT_TRUE(stored() == before);
}

TEST_F(UowTest, UpdatesAreCheckedWholeBeforeAnyIsApplied)
{
    ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
    // Taken with the change already open, and valid for every row because a refused update must
    // not alter the store or leave a part behind.
    const HomStore before = stored();
    // In the first two rows the first record is good and the second is not. An update applied
    // record by record would leave 1100 added, or 1000 changed, before it failed.
    struct Case {
        uint32_t function;
        std::vector<HomRecord> records;
        uint32_t rc;
    } cases[] = {
        {HRB_ADD, {cu(0x1100, "3990"), cu(0x1000, "3990")}, HOM_FAILED},    // the second is there
        {HRB_UPDATE, {cu(0x1000, "3990"), cu(0x1101, "3990")}, HOM_FAILED}, // the second is not
        {HRB_ADD, {UpkoBuilder::record("SWI ", 100)}, HOM_BAD_INPUT},       // another family's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(client_.call(c.function, HRB_PCU, c.records).returnCode(), c.rc);
        EXPECT_TRUE(stored() == before);
    }
}

TEST_F(UowTest, OpenOfAnUnknownUpkoFails)
{
    EXPECT_EQ(client_.openUpko("SYS1.NONE").returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"UPKO SYS1.NONE is not defined"});
    // The failed open leaves no UPKO open, so there is nothing to close.
    EXPECT_EQ(client_.call(HRB_CLOSE, HRB_UPKO).returnCode(), HOM_FAILED);
}

} // namespace
} // namespace kwbtest

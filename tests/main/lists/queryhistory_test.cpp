/*
 * Checks the ring of ten query texts that a history holds, the walk through it and its storage in
 * a profile file. historyText() makes distinct texts, newestFirst() lists what is held, and
 * storedHistory() reads the profile without the history's help. A history has one position, which
 * rewind, previous and next move; newestFirst() moves it too, so the order of calls matters
 * wherever a test looks at the position.
 */
#include <gtest/gtest.h>

#include <plat/ini.h>

#include <string>
#include <vector>

#include "listrows_fixture.h"
#include "main/queryhistory.h"
#include "support/platform_root_fixture.h"

namespace liststest {
namespace {

std::string historyText(int i)
{
    return "(0,=,\"" + std::to_string(i) + "\")";
}

// The texts from the newest to the oldest, walked from a rewind.
std::vector<std::string> newestFirst(QueryHistory& history)
{
    // Copies, so that a list taken before a change can serve as the expected one after it.
    std::vector<std::string> texts;
    for (const char* t = history.rewind(); t != nullptr; t = history.previous())
        texts.push_back(t);
    return texts;
}

// Reads one key through the profile functions, so that save is checked apart from load. A missing
// key gives an empty text.
std::string storedHistory(int n)
{
    char value[LIST_PROFILE_BUFFER];
    GetPrivateProfileString(kListSection, ("Device filter " + std::to_string(n)).c_str(), "", value, sizeof value,
                            kListProfile);
    return value;
}

using QueryHistoryTest = kwbtest::PlatformRootTest;

TEST_F(QueryHistoryTest, TenTextsAreHeldAndTheEleventhDropsTheOldest)
{
    QueryHistory history;
    EXPECT_EQ(history.rewind(), nullptr);
    // Eleven texts for ten places: the first is dropped, which leaves 11 down to 2.
    for (int i = 1; i <= 11; ++i)
        history.add(historyText(i).c_str());
    std::vector<std::string> expected;
    for (int i = 11; i >= 2; --i)
        expected.push_back(historyText(i));
    EXPECT_EQ(newestFirst(history), expected);

    // Adding the newest text once more changes nothing.
    history.add(historyText(11).c_str());
    EXPECT_EQ(newestFirst(history), expected);
    // Only the newest is compared: an older text is added again.
    history.add(historyText(10).c_str());
    // Text 10 is now held twice, as 10, 11, 10, 9 and so on down to 3; text 2 made room for it.
    EXPECT_EQ(newestFirst(history).size(), 10u);
    EXPECT_EQ(newestFirst(history)[0], historyText(10));
    EXPECT_EQ(newestFirst(history)[1], historyText(11));
}

TEST_F(QueryHistoryTest, RememberMovesAHeldTextToTheNewest)
{
    // Around the ring at every head position, with the text above and below it.
    for (int added = 3; added <= 14; ++added) {
        QueryHistory history;
        for (int i = 1; i <= added; ++i)
            history.add(historyText(i).c_str());
        // After more than ten adds the oldest text held is added - 9: of 14 texts, 5 to 14 remain.
        const int oldest = added > 10 ? added - 9 : 1;
        // The picks move one after another in the same history, so the expected list is taken anew
        // each time. With three texts the last two picks are both 2, which also covers remembering
        // the text that is already newest.
        for (int pick : {oldest, oldest + 1, added - 1}) {
            std::vector<std::string> expected = newestFirst(history);
            std::erase(expected, historyText(pick));
            expected.insert(expected.begin(), historyText(pick));
            history.remember(historyText(pick).c_str());
            EXPECT_EQ(newestFirst(history), expected) << added << " " << pick;
        }
        history.remember("new");
        EXPECT_EQ(newestFirst(history)[0], "new");
    }
}

TEST_F(QueryHistoryTest, PreviousAndNextWalkTheTexts)
{
    QueryHistory history;
    for (int i = 1; i <= 3; ++i)
        history.add(historyText(i).c_str());
    // After an add the position lies beyond the newest text, so the first previous() gives 3
    // itself.
    EXPECT_FALSE(history.hasNext());
    EXPECT_TRUE(history.hasPrevious());
    // Asked twice, because asking must not move the position.
    EXPECT_TRUE(history.hasPrevious());
    EXPECT_EQ(history.previous(), historyText(3));
    EXPECT_TRUE(history.hasPrevious());
    EXPECT_FALSE(history.hasNext());
    EXPECT_EQ(history.previous(), historyText(2));
    EXPECT_TRUE(history.hasNext());
    EXPECT_TRUE(history.hasPrevious());
    EXPECT_EQ(history.previous(), historyText(1));
    EXPECT_FALSE(history.hasPrevious());
    // Failing at the oldest text leaves the position there: the following next() gives 2, not 1.
    EXPECT_EQ(history.previous(), nullptr);
    EXPECT_EQ(history.next(), historyText(2));
    EXPECT_EQ(history.next(), historyText(3));
    EXPECT_EQ(history.next(), nullptr);
    // Unlike an add, rewind stands on the newest text, so the previous() after it gives 2.
    EXPECT_EQ(history.rewind(), historyText(3));
    EXPECT_EQ(history.previous(), historyText(2));
    history.clear();
    EXPECT_EQ(history.rewind(), nullptr);
    EXPECT_FALSE(history.hasPrevious());
    EXPECT_FALSE(history.hasNext());
}

TEST_F(QueryHistoryTest, SavedNewestFirstAndLoadedBack)
{
    QueryHistory history;
    for (int i = 1; i <= 5; ++i)
        history.add(historyText(i).c_str());
    // Key 0 takes the newest text, so key n holds text 5 - n.
    history.save(kListSection, kListProfile, "Device");
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(storedHistory(n), historyText(5 - n));

    // Three texts over five: keys 3 and 4 stay and load as the oldest.
    QueryHistory shorter;
    for (int i : {7, 8, 9})
        shorter.add(historyText(i).c_str());
    shorter.save(kListSection, kListProfile, "Device");
    QueryHistory loaded;
    // A load replaces what the history held, so this text must not show up below.
    loaded.add("dropped by the load");
    loaded.load(kListSection, kListProfile, "Device");
    EXPECT_EQ(newestFirst(loaded), (std::vector<std::string>{historyText(9), historyText(8), historyText(7),
                                                             historyText(2), historyText(1)}));

    // The eleventh key is read as the oldest; a repeated key is held once.
    WritePrivateProfileString(kListSection, "Device filter 10", "eleventh", kListProfile);
    // Key 4 held text 1 and now repeats key 0, whose newer place wins. Keys 5 to 9 do not exist;
    // the gap does not keep key 10 from being read.
    WritePrivateProfileString(kListSection, "Device filter 4", historyText(9).c_str(), kListProfile);
    loaded.load(kListSection, kListProfile, "Device");
    EXPECT_EQ(newestFirst(loaded),
              (std::vector<std::string>{historyText(9), historyText(8), historyText(7), historyText(2), "eleventh"}));
}

} // namespace
} // namespace liststest

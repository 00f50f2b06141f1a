// The discrepancy list's rows, texts and choices through the exported
// functions, the resolved count, and what is an internal failure.
#include "di/disclst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "discrepancylist.h"
#include "objs/fatal.h"
#include "support/assert_hook.h"
#include "support/pools_fixture.h"

namespace disclsttest {

// A list whose resolve only counts its calls.
class CountingList : public DiscrepancyList {
public:
    // The window handle is ignored and the result is always true, so the tests can pass nullptr
    // and judge the call by the counter and the resolved count.
    bool resolve(HWND) override
    {
        ++resolves;
        advanceResolved();
        return true;
    }
    int resolves = 0;
};

// Holds one fresh list for each test and deletes it in TearDown. A test that frees the list itself
// must set the pointer to null.
class DiscrepancyLists : public kwbtest::PoolsTest {
protected:
    void TearDown() override
    {
        if (list != nullptr)
            disclst_delete(list);
        PoolsTest::TearDown();
    }
    // More rows, for the first n objects, each at the next index.
    void rows(int n)
    {
        // Read before the loop, as the count grows with each row added: after rows(2), a call of
        // rows(3) expects the indexes 2, 3 and 4 for objects 0, 1 and 2. n may be at most 8, the
        // size of the objects array.
        const int32_t start = disclst_countObjects(list);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(disclst_addObject(list, &objects[i]), start + i);
    }
    std::vector<int32_t> choices() const
    {
        std::vector<int32_t> all;
        for (int32_t i = 0; i < disclst_countObjects(list); ++i)
            all.push_back(disclst_getAcceptedColumn(list, i));
        return all;
    }

    // Made with new because the list is freed through its pointer, by disclst_delete or by a
    // test's own delete.
    CountingList* list = new CountingList;
    // Only the addresses matter: a row hands back the pointer it was given, and the numbers are
    // not read.
    int objects[8] = {};
};

TEST_F(DiscrepancyLists, ANewRowReadsBackItsObjectAndNothingElse)
{
    rows(2);
    EXPECT_EQ(disclst_countObjects(list), 2);
    EXPECT_EQ(disclst_getObject(list, 1), &objects[1]);
    EXPECT_EQ(disclst_getObjectText(list, 1), nullptr);
    EXPECT_EQ(disclst_getColumnText(list, 1, 0), nullptr);
    EXPECT_EQ(disclst_getColumnText(list, 1, 1), nullptr);
    // -1 stands for no choice yet; 0 and 1 are the two columns.
    EXPECT_EQ(disclst_getAcceptedColumn(list, 1), -1);
    EXPECT_EQ(list->getResolvedCount(), 0u);
}

TEST_F(DiscrepancyLists, TextsAreCopiesAndASecondSettingShowsTheSecond)
{
    rows(1);
    std::string text = "PROC P1";
    disclst_setObjectText(list, 0, text.c_str());
    EXPECT_EQ(disclst_setColumnText(list, 0, 1, "HOST01"), 1);
    EXPECT_EQ(disclst_setColumnText(list, 0, 0, "FILE01"), 0);
    // Changed after the call, so a list that kept the caller's pointer would now show "XROC P1".
    text[0] = 'X';
    EXPECT_STREQ(disclst_getObjectText(list, 0), "PROC P1");
    // Taken before the second setting, so that the earlier copy can still be read once the row
    // shows the new one.
    LPCSTR first = disclst_getColumnText(list, 0, 0);
    disclst_setColumnText(list, 0, 0, "FILE02");
    EXPECT_STREQ(disclst_getColumnText(list, 0, 0), "FILE02");
    EXPECT_STREQ(first, "FILE01") << "the first copy stays until the list goes";
    EXPECT_STREQ(disclst_getColumnText(list, 0, 1), "HOST01");
}

TEST_F(DiscrepancyLists, ATextBeyondABlocksFreeRoomGoesToANewBlockAndAnOverlongOneIsAFailure)
{
    rows(2);
    const std::string big(14000, 'A');
    const std::string more(2000, 'B');
    disclst_setColumnText(list, 0, 0, big.c_str());
    disclst_setColumnText(list, 1, 0, more.c_str());
    LPCSTR first = disclst_getColumnText(list, 0, 0);
    LPCSTR second = disclst_getColumnText(list, 1, 0);
    EXPECT_EQ(first, big);
    EXPECT_EQ(second, more);
    // The address compared is the byte after the first text's terminator, 14001 bytes from its
    // start, where a text stored in the same block would follow.
    EXPECT_NE(second, first + big.size() + 1) << "not carved behind the first text";
    // Rows after the chained block still come back whole.
    rows(3);
    EXPECT_EQ(disclst_countObjects(list), 5);
    // Row 4 is the third of the three later rows, hence objects[2].
    EXPECT_EQ(disclst_getObject(list, 4), &objects[2]);
    EXPECT_INTERNAL_FAILURE(disclst_setObjectText(list, 0, std::string(15000, 'C').c_str()));
}

TEST_F(DiscrepancyLists, SettingAColumnChangesOnlyRowsWithoutAChoiceAndReturnsTheCountGiven)
{
    rows(4);
    const int32_t first[] = {1, 3};
    EXPECT_EQ(disclst_setAcceptedColumn(list, first, 2, 1), 2);
    const int32_t all[] = {0, 1, 2, 3};
    EXPECT_EQ(disclst_setAcceptedColumn(list, all, 4, 0), 4) << "the indices given, not the rows changed";
    // Rows 1 and 3 keep column 1 from the first call; only rows 0 and 2 were free to take column
    // 0.
    EXPECT_EQ(choices(), (std::vector<int32_t>{0, 1, 0, 1}));
    const int32_t reset[] = {1};
    EXPECT_EQ(disclst_resetAccepted(list, reset, 1), 1);
    EXPECT_EQ(disclst_setAcceptedColumn(list, reset, 1, 0), 1);
    EXPECT_EQ(choices(), (std::vector<int32_t>{0, 0, 0, 1})) << "reset, the other column takes";
}

TEST_F(DiscrepancyLists, TheResolvedCountMovesOverLeadingChosenRowsOnly)
{
    rows(4);
    // Row 2 is left out on purpose, making a gap before the chosen row 3. Each row number is
    // passed as an array of one index.
    for (const auto& [row, column] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {3, 0}})
        disclst_setAcceptedColumn(list, &row, 1, column);
    EXPECT_EQ(choices(), (std::vector<int32_t>{0, 1, -1, 0}));
    EXPECT_TRUE(disclst_resolveDiscrepancies(list, nullptr));
    EXPECT_EQ(list->resolves, 1);
    // Rows 0 and 1 count; the gap at row 2 stops the count, so the choice in row 3 is not reached.
    EXPECT_EQ(list->getResolvedCount(), 2u);
    list->advanceResolved();
    EXPECT_EQ(list->getResolvedCount(), 2u) << "row 2 still has no choice";
    // With the gap filled, one advance passes row 2 and the already chosen row 3, from 2 to 4.
    const int32_t third = 2;
    disclst_setAcceptedColumn(list, &third, 1, 1);
    list->advanceResolved();
    EXPECT_EQ(list->getResolvedCount(), 4u) << "to the end of the list";
}

TEST_F(DiscrepancyLists, AStaleListABadRowOrABadColumnIsAnInternalFailure)
{
    rows(2);
    // With two rows, 2 is the first index past the end.
    const int32_t bad[] = {2};
    const int32_t negative[] = {-1};
    EXPECT_INTERNAL_FAILURE(disclst_getObject(list, 2));
    EXPECT_INTERNAL_FAILURE(disclst_getAcceptedColumn(list, -1));
    EXPECT_INTERNAL_FAILURE(disclst_setObjectText(list, 2, "x"));
    EXPECT_INTERNAL_FAILURE(disclst_setAcceptedColumn(list, bad, 1, 0));
    EXPECT_INTERNAL_FAILURE(disclst_resetAccepted(list, negative, 1));
    // Columns run from 0 to 1, so 2 and -1 are the nearest values outside on either side.
    EXPECT_INTERNAL_FAILURE(disclst_setColumnText(list, 0, 2, "x"));
    EXPECT_INTERNAL_FAILURE(disclst_getColumnText(list, 0, -1));
    const int32_t zero[] = {0};
    EXPECT_INTERNAL_FAILURE(disclst_setAcceptedColumn(list, zero, 1, 2));
    EXPECT_INTERNAL_FAILURE(disclst_countObjects(nullptr));

    // Destroyed, the list's stamp is gone: every function refuses it.
    list->destroy();
    // The object itself outlives destroy(), so its members can still be called until the delete
    // below.
    EXPECT_FALSE(list->isValid());
    EXPECT_EQ(list->getResolvedCount(), 0u);
    EXPECT_INTERNAL_FAILURE(disclst_countObjects(list));
    EXPECT_INTERNAL_FAILURE(disclst_addObject(list, &objects[0]));
    EXPECT_INTERNAL_FAILURE(disclst_resolveDiscrepancies(list, nullptr));
    EXPECT_INTERNAL_FAILURE(disclst_delete(list));
    // The refused call did not get as far as the list's own resolve.
    EXPECT_EQ(list->resolves, 0);
    delete list; // the destructor of a destroyed list frees nothing twice
    // Keeps TearDown from passing the freed list to disclst_delete.
    list = nullptr;
}

TEST_F(DiscrepancyLists, AListOfManyRowsKeepsEveryRowAndTextUntilItIsDeleted)
{
    constexpr int32_t kRows = 3000;
    for (int32_t i = 0; i < kRows; ++i) {
        // The eight objects repeat, so many rows share one object and only their texts tell them
        // apart.
        const int32_t row = disclst_addObject(list, &objects[i % 8]);
        disclst_setObjectText(list, row, ("DEVICE " + std::to_string(i)).c_str());
        disclst_setColumnText(list, row, 0, std::to_string(i * 2).c_str());
    }
    ASSERT_EQ(disclst_countObjects(list), kRows);
    // Samples seven rows from 0 to 2994; the last must give objects[2], "DEVICE 2994" and "5988".
    for (int32_t i = 0; i < kRows; i += 499) {
        EXPECT_EQ(disclst_getObject(list, i), &objects[i % 8]);
        EXPECT_EQ(std::string(disclst_getObjectText(list, i)), "DEVICE " + std::to_string(i));
        EXPECT_EQ(std::string(disclst_getColumnText(list, i, 0)), std::to_string(i * 2));
    }
}

} // namespace disclsttest

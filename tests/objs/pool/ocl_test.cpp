#include "objs/ocl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <plat/shell.h>

#include "collections_fixture.h"
#include "objs/ocllog.h"
#include "objs/vla.h"

namespace {

using Values = std::vector<intptr_t>;

class Lists : public kwbtest::CollectionsTest {};

TEST_F(Lists, CapacityIsRoundedUpToItsClass)
{
    struct Case {
        int32_t requested;
        int32_t capacity;
    } cases[] = {
        {-3, 5}, {0, 5}, {5, 5}, {6, 33}, {33, 33}, {34, 256}, {256, 256}, {257, 257}, {1000, 1000},
    };
    for (const Case& c : cases) {
        OCL list = ocl_new(c.requested);
        EXPECT_EQ(ocl_capacity(list), c.capacity) << c.requested;
        EXPECT_EQ(ocl_size(list), 0);
        ocl_del(list);
    }
    EXPECT_EQ(ocl_bigListCount(), 0);
}

TEST_F(Lists, GrowthGivesNewHandlesAndKillsTheOldOnes)
{
    OCL list = ocl_new(0);
    std::vector<OCL> dead;
    Values added;
    std::vector<int32_t> capacities;
    for (intptr_t v = 1; v <= 300; ++v) {
        OCL before = list;
        list = ocl_add(list, v * 10);
        added.push_back(v * 10);
        if (list != before) {
            dead.push_back(before);
            capacities.push_back(ocl_capacity(list));
        }
    }
    // A ring of c slots is full when the tail meets the head, at c elements.
    EXPECT_EQ(capacities, (std::vector<int32_t>{33, 256, 385}));
    EXPECT_EQ(elements(list), added);
    for (OCL old : dead)
        EXPECT_INTERNAL_FAILURE(ocl_size(old));
    EXPECT_INTERNAL_FAILURE(ocl_add(nullptr, 1));
}

TEST_F(Lists, OrderHoldsAcrossRemoveFirstAWrappedRingAndAGrowth)
{
    auto wrapped = [&] {
        OCL list = listOf({1, 2, 3});
        EXPECT_EQ(ocl_removeFirst(list), 1);
        EXPECT_EQ(ocl_removeFirst(list), 2);
        // Five slots: 4 and 5 fill the end, 6 wraps to the start.
        for (intptr_t v : {4, 5, 6})
            list = ocl_add(list, v);
        return list;
    };

    OCL read = wrapped();
    EXPECT_EQ(ocl_capacity(read), 5);
    EXPECT_EQ(ocl_last(read), 6);
    EXPECT_EQ(elements(read), (Values{3, 4, 5, 6}));
    EXPECT_EQ(ocl_getIndex(read, 6), 3);

    OCL grown = wrapped();
    OCL before = grown;
    grown = ocl_add(grown, 7);
    EXPECT_NE(grown, before);
    EXPECT_EQ(ocl_capacity(grown), 33);
    EXPECT_EQ(elements(grown), (Values{3, 4, 5, 6, 7}));
}

TEST_F(Lists, EmptyListsGiveZeroForFirstAndLast)
{
    OCL list = ocl_new(0);
    EXPECT_EQ(ocl_removeFirst(list), 0);
    EXPECT_EQ(ocl_last(list), 0);
    EXPECT_EQ(ocl_isNulls(list), 1);
    list = ocl_add(list, 9);
    EXPECT_EQ(ocl_last(list), 9);
    EXPECT_EQ(ocl_removeFirst(list), 9);
    EXPECT_EQ(ocl_removeFirst(list), 0);
    EXPECT_EQ(ocl_size(list), 0);
}

TEST_F(Lists, PositionsAreCheckedAndPutReplaces)
{
    OCL list = listOf({5, 6, 7});
    ocl_put(list, 1, 60);
    EXPECT_EQ(elements(list), (Values{5, 60, 7}));
    EXPECT_INTERNAL_FAILURE(ocl_at(list, 3));
    EXPECT_INTERNAL_FAILURE(ocl_at(list, -1));
    EXPECT_INTERNAL_FAILURE(ocl_put(list, 3, 1));
    EXPECT_EQ(ocl_getIndex(list, 8), -1);
    EXPECT_EQ(ocl_isNulls(list), 0);
    OCL zeros = listOf({0, 0});
    EXPECT_EQ(ocl_isNulls(zeros), 1);
}

int32_t descending(intptr_t a, intptr_t b)
{
    return ocl_compareValues(b, a);
}

TEST_F(Lists, SortOrdersByTheComparison)
{
    constexpr intptr_t big = intptr_t{1} << 40;
    struct Case {
        Values in;
        OCLCOMPARE compare;
        Values out;
    } cases[] = {
        {{5, -1, 3}, nullptr, {-1, 3, 5}},
        {{}, nullptr, {}},
        {{4}, nullptr, {4}},
        {{2, 1}, nullptr, {1, 2}},
        {{1, 3, 2}, descending, {3, 2, 1}},
        // Values are pointer-sized: the built-in order does not cut them to 32 bits.
        {{big, 1, -big}, nullptr, {-big, 1, big}},
    };
    for (const Case& c : cases) {
        OCL list = ocl_new(0);
        for (intptr_t v : c.in)
            list = ocl_add(list, v);
        ocl_sort(list, c.compare);
        EXPECT_EQ(elements(list), c.out);
    }

    std::mt19937 random(7);
    Values many(3000);
    for (intptr_t& v : many)
        v = static_cast<intptr_t>(random() % 500) - 250;
    OCL list = ocl_new(0);
    for (intptr_t v : many)
        list = ocl_add(list, v);
    ocl_sort(list, nullptr);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(elements(list), many);
}

// Compares the key in the high bits only; the low 16 bits tell entries of
// one key apart.
int32_t byKeyOnly(intptr_t a, intptr_t b)
{
    return ocl_compareValues(a >> 16, b >> 16);
}

TEST_F(Lists, SortKeepsEqualKeysInTheirOrder)
{
    // Lengths around the sorted run and merge widths, few keys so that most
    // entries share their key with others.
    std::mt19937 random(11);
    for (int32_t n : {2, 15, 16, 17, 33, 100, 1000, 5000}) {
        Values in(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            in[static_cast<size_t>(i)] = static_cast<intptr_t>(random() % 7) << 16 | i;
        OCL list = ocl_new(0);
        for (intptr_t v : in)
            list = ocl_add(list, v);
        ocl_sort(list, byKeyOnly);
        std::stable_sort(in.begin(), in.end(), [](intptr_t a, intptr_t b) { return (a >> 16) < (b >> 16); });
        EXPECT_EQ(elements(list), in) << n;
        ocl_del(list);
    }
}

TEST_F(Lists, SortByAComparatorObjectUsesItsState)
{
    // Ordered by distance from a point the comparator holds.
    struct ByDistance : OclComparator {
        intptr_t from = 0;
        int32_t compare(intptr_t a, intptr_t b) const override
        {
            intptr_t da = a > from ? a - from : from - a;
            intptr_t db = b > from ? b - from : from - b;
            return da > db ? 1 : da < db ? -1 : 0;
        }
    } byDistance;
    byDistance.from = 10;
    OCL list = listOf({1, 12, 30, 9});
    ocl_sort(list, byDistance);
    EXPECT_EQ(elements(list), (Values{9, 12, 1, 30}));
    ocl_del(list);
}

TEST_F(Lists, SortAndSearchSeeAListWhoseHeadMoved)
{
    OCL list = listOf({9, 8, 3, 1});
    ocl_removeFirst(list);
    list = ocl_add(list, 2);
    ocl_sort(list, nullptr);
    EXPECT_EQ(elements(list), (Values{1, 2, 3, 8}));
    EXPECT_EQ(ocl_findIndexBinary(list, nullptr, 8), 3);
}

TEST_F(Lists, BinarySearchFindsTheFirstOfEqualKeys)
{
    struct Case {
        Values sorted;
        intptr_t key;
        int32_t index;
    } cases[] = {
        {{1, 2, 2, 2, 3}, 2, 1}, {{2, 2, 2}, 2, 0},  {{1, 2, 3}, 3, 2}, {{1, 2, 3}, 1, 0},
        {{1, 2, 3}, 0, -1},      {{1, 2, 3}, 4, -1}, {{1, 3}, 2, -1},   {{}, 1, -1},
    };
    for (const Case& c : cases) {
        OCL list = ocl_new(0);
        for (intptr_t v : c.sorted)
            list = ocl_add(list, v);
        EXPECT_EQ(ocl_findIndexBinary(list, nullptr, c.key), c.index) << c.key;
    }
}

TEST_F(Lists, CondenseAndRemoveAtRebuildInOrder)
{
    OCL list = listOf({0, 11, 0, 22});
    OCL old = list;
    EXPECT_EQ(ocl_condense(&list), 2);
    EXPECT_EQ(elements(list), (Values{11, 22}));
    EXPECT_INTERNAL_FAILURE(ocl_size(old));

    OCL many = ocl_new(0);
    for (intptr_t v = 1; v <= 40; ++v)
        many = ocl_add(many, v % 3 ? v : 0);
    EXPECT_EQ(ocl_condense(&many), 27);
    EXPECT_EQ(ocl_at(many, 26), 40);

    OCL abc = listOf({1, 2, 3});
    EXPECT_EQ(ocl_remove_at(&abc, 1), 2);
    EXPECT_EQ(elements(abc), (Values{1, 3}));
    EXPECT_INTERNAL_FAILURE(ocl_remove_at(&abc, 2));
    EXPECT_EQ(ocl_remove_at(&abc, 0), 1);
    EXPECT_EQ(ocl_remove_at(&abc, 0), 0);
    EXPECT_EQ(ocl_capacity(abc), 5);
}

TEST_F(Lists, AddOclAppendsAnotherListOrItself)
{
    OCL list = listOf({1, 2, 3});
    OCL other = listOf({4, 5});
    EXPECT_EQ(ocl_addOcl(&list, other), 5);
    EXPECT_EQ(elements(list), (Values{1, 2, 3, 4, 5}));
    // The list grows while it is read: the copy follows the moving handle.
    EXPECT_EQ(ocl_addOcl(&list, list), 10);
    EXPECT_EQ(elements(list), (Values{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
}

TEST_F(Lists, SmallListsAreRecycledWithoutHeapCalls)
{
    OCL first = ocl_new(0);
    ocl_del(first);
    op_setAllocFailure(1);
    OCL again = ocl_new(0);
    EXPECT_EQ(again, first);
    op_setAllocFailure(0);

    std::vector<OCL> lists;
    for (int32_t i = 1; i < oclListsPerPage[1]; ++i)
        lists.push_back(ocl_new(33));
    EXPECT_EQ(ocl_pageCount(1), 1);
    lists.push_back(ocl_new(33));
    EXPECT_EQ(ocl_pageCount(1), 1);
    lists.push_back(ocl_new(33));
    EXPECT_EQ(ocl_pageCount(1), 2);
}

TEST_F(Lists, TablesOfPagesAndBigListsHaveLimits)
{
    for (int32_t i = 0; i < OCL_MAX_BIG_LISTS; ++i)
        ocl_new(257);
    EXPECT_EQ(ocl_bigListCount(), OCL_MAX_BIG_LISTS);
    EXPECT_INTERNAL_FAILURE(ocl_new(257));

    for (int32_t i = 0; i < OCL_MAX_PAGES * oclListsPerPage[2]; ++i)
        ocl_new(256);
    EXPECT_EQ(ocl_pageCount(2), OCL_MAX_PAGES);
    EXPECT_INTERNAL_FAILURE(ocl_new(256));
}

TEST_F(Lists, DelFreesUnlessTheProgramCannotContinue)
{
    OCL list = listOf({1});
    setCannotContinue(1);
    EXPECT_EQ(ocl_del(list), nullptr);
    EXPECT_EQ(ocl_size(list), 1);
    setCannotContinue(0);
    EXPECT_EQ(ocl_del(list), nullptr);
    EXPECT_INTERNAL_FAILURE(ocl_size(list));
    EXPECT_EQ(ocl_countOutstanding(nullptr), 0);
}

TEST_F(Lists, DeepDeleteGivesTheElementsBack)
{
    OCL list = ocl_new(0);
    list = ocl_add(list, reinterpret_cast<intptr_t>(op_allocMem(16)));
    list = ocl_add(list, 0);
    list = ocl_add(list, reinterpret_cast<intptr_t>(op_allocMem(32)));
    EXPECT_EQ(ocl_deepDelete(list), nullptr);
    EXPECT_EQ(ocl_countOutstanding(nullptr), 0);
}

TEST_F(Lists, FreeallGivesBackEveryPage)
{
    ocl_new(0);
    ocl_new(10);
    ocl_new(100);
    ocl_new(1000);
    ocl_freeall();
    for (int32_t c = 0; c < OCL_CLASS_COUNT; ++c)
        EXPECT_EQ(ocl_pageCount(c), 0);
    EXPECT_EQ(ocl_bigListCount(), 0);
    EXPECT_EQ(ocl_countOutstanding(nullptr), 0);
}

TEST_F(Lists, AutomaticValidationMovesTheListOnEveryAdd)
{
    OCL list = listOf({1, 2, 3});
    ocl_removeFirst(list);
    setAutoValidate(1);
    OCL before = list;
    list = ocl_add(list, 4);
    EXPECT_NE(list, before);
    EXPECT_INTERNAL_FAILURE(ocl_size(before));
    EXPECT_EQ(elements(list), (Values{2, 3, 4}));
    EXPECT_EQ(ocl_countOutstanding(nullptr), 1);
}

TEST_F(Lists, CopyToVlaReplacesTheArraysElements)
{
    tagVLA* array = vla_saveNew(0);
    vla_append(array, 99);
    OCL list = listOf({1, 2, 3});
    EXPECT_EQ(ocl_copyToVla(list, array), 3);
    EXPECT_EQ(vla_get(array, 0), 1);
    EXPECT_EQ(vla_get(array, 2), 3);
}

class InHouseLists : public kwbtest::CollectionsTest {
protected:
    void SetUp() override
    {
        CollectionsTest::SetUp();
        setInHouse(1);
    }
};

TEST_F(InHouseLists, TheLogKeepsTheCreatorAcrossGrowthAndForgetsFreedLists)
{
    OCL list = ocl_new_(0, "maker.cpp", 42, nullptr);
    OCL other = ocl_new(0);
    EXPECT_EQ(oclLog_entriesInUse(), 2);
    for (intptr_t v = 0; v < 300; ++v)
        list = ocl_add(list, v);
    ocl_condense(&list);
    ASSERT_NE(oclLog_creatorOf(list), nullptr);
    EXPECT_STREQ(oclLog_creatorOf(list), "maker.cpp\\42");
    EXPECT_EQ(oclLog_entriesInUse(), 2);
    ocl_del(other);
    EXPECT_EQ(oclLog_entriesInUse(), 1);
    ocl_delWithNoLogging(list);
    EXPECT_EQ(oclLog_entriesInUse(), 1);

    std::string longName(200, 'f');
    OCL named = ocl_new_(0, longName.c_str(), 7, nullptr);
    EXPECT_EQ(std::string(oclLog_creatorOf(named)), longName.substr(0, OCLLOG_CREATOR_MAX));
}

TEST_F(InHouseLists, ReportNamesEveryListAlive)
{
    oclLog_reportOnOutstandingOCLs();
    EXPECT_EQ(rootFile("OCLRPT.TXT"), "No ocls outstanding.");

    OCL full = ocl_new_(0, "a.cpp", 1, nullptr);
    full = ocl_add(full, 5);
    OCL empty = ocl_new_(0, "b.cpp", 2, nullptr);
    EXPECT_EQ(ocl_report(), 2);
    EXPECT_EQ(getFatalErr(), 0);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "An OCL (addr %" PRIXPTR ") obtained at a.cpp\\1 is active.\r\n"
                  "An OCL (addr %" PRIXPTR ") obtained at b.cpp\\2 is active.\r\n",
                  reinterpret_cast<uintptr_t>(full), reinterpret_cast<uintptr_t>(empty));
    EXPECT_EQ(rootFile("OCLRPT.TXT"), expected);
    EXPECT_EQ(std::string(ocl_reportText(2, 1)),
              "Outstanding OCLs 2\n(1 empty)\n(1 non-empty)\nMore information is being dumped to file OCLRPT.TXT "
              "in this application's working directory.");
}

TEST_F(InHouseLists, AFullLogEndsTheProgramAfterTheReport)
{
    for (int32_t i = 0; i < OCLLOG_ENTRIES; ++i)
        ocl_new(0);
    EXPECT_INTERNAL_FAILURE(ocl_new(0));
    std::string report = rootFile("OCLRPT.TXT");
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), OCLLOG_ENTRIES);
}

TEST_F(Lists, OutsideInHouseModeNothingIsLoggedOrReported)
{
    OCL list = ocl_new(0);
    EXPECT_EQ(oclLog_entriesInUse(), 0);
    EXPECT_EQ(ocl_report(), 1);
    EXPECT_FALSE(PathFileExists("OCLRPT.TXT"));
    ocl_del(list);
}

TEST_F(Lists, CheckComparesWithTheSnapshotWhenDeveloperChecksAreOn)
{
    uint32_t snapshot = 0xDEAD;
    OCL kept = listOf({1});
    EXPECT_EQ(ocl_check(nullptr, &snapshot, TRUE), 1);
    EXPECT_EQ(snapshot, 0xDEADu) << "checks are off";

    setDebug(1);
    ocl_new(0);
    EXPECT_EQ(ocl_check(nullptr, &snapshot, TRUE), 1);
    EXPECT_EQ(snapshot, 0x00010002u);
    EXPECT_EQ(ocl_check(nullptr, &snapshot, FALSE), 1);
    ocl_del(kept);
    EXPECT_EQ(ocl_check(nullptr, &snapshot, FALSE), 0);
    EXPECT_EQ(getFatalErr(), 0);
    EXPECT_EQ(std::string(ocl_checkText(1, 2, 1, 1)),
              "Found 1 outstanding ocls when expecting 2.\nFound 1 empty ocls when expecting 1");
}

} // namespace

/*
 * Tests sets kept as lists of distinct values behind an OCL handle. Changing calls either return
 * the handle to use from then on or update it through a pointer, since a set may be rebuilt
 * elsewhere. The comparisons report bits, the combining calls report a count, and SetCollector
 * adds many values to one set while following its handle.
 */
#include "objs/set.h"

#include <gtest/gtest.h>

#include <vector>

#include "collections_fixture.h"
#include "objs/vla.h"

namespace {

using Values = std::vector<intptr_t>;

class Sets : public kwbtest::CollectionsTest {
protected:
    static OCL setOf(Values values)
    {
        OCL set = set_new(0);
        for (intptr_t v : values)
            set = set_add(set, v);
        // The handle from the last set_add is the one to keep; earlier ones may be dead.
        return set;
    }

    static tagVLA* arrayOf(Values values)
    {
        tagVLA* array = vla_saveNew(0);
        for (intptr_t v : values)
            vla_append(array, v);
        return array;
    }
};

constexpr intptr_t p = 0x1000;
constexpr intptr_t q = 0x2000;
constexpr intptr_t r = 0x3000;

TEST_F(Sets, CompareGivesTheSharedAndOneSidedBits)
{
    // Bit 1 means a shared member, 2 one only in a, 4 one only in b, and 8 that the sets are
    // equal. So {p, q} against {q, p} gives 1 + 8 = 9, {p} against {p, q} gives 1 + 4 = 5, and two
    // empty sets give 8 alone.
    struct Case {
        Values a;
        Values b;
        uint16_t bits;
    } cases[] = {
        {{}, {}, 8}, {{p, q}, {q, p}, 9}, {{p}, {q}, 6}, {{p}, {p, q}, 5}, {{p, q}, {p}, 3}, {{}, {p}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_compare(setOf(c.a), setOf(c.b)), c.bits) << c.a.size() << " " << c.b.size();
}

TEST_F(Sets, CompareToVlaNeverSaysEqual)
{
    // The bits are those of set_compare without the 8, so equal contents give 1 and two empty
    // sides give 0. A caller must not read 0 as a difference.
    struct Case {
        Values set;
        Values array;
        uint16_t bits;
    } cases[] = {
        {{p}, {p}, 1},
        {{}, {}, 0},
        {{p}, {q}, 6},
        {{p}, {p, p}, 1},
        // A repeated array element does not stand for a missing set member.
        {{p, q}, {p, p}, 3},
        {{p}, {p, q}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_compareToVla(setOf(c.set), arrayOf(c.array)), c.bits);
}

TEST_F(Sets, MembersAreDistinctAndRemovalRebuilds)
{
    OCL set = setOf({p, q, p, r});
    EXPECT_EQ(elements(set), (Values{p, q, r}));
    EXPECT_EQ(set_in(set, q), 1);
    EXPECT_EQ(set_in(set, 0), 0);
    OCL before = set;
    set = set_remove(set, q);
    EXPECT_NE(set, before);
    // The old handle no longer names a list once a member has been removed.
    EXPECT_INTERNAL_FAILURE(ocl_size(before));
    EXPECT_EQ(elements(set), (Values{p, r}));
    // Removing an absent value leaves the members as they were.
    set = set_remove(set, q);
    EXPECT_EQ(elements(set), (Values{p, r}));
}

TEST_F(Sets, UnionIntersectionAndDifference)
{
    OCL a = setOf({p, q});
    EXPECT_EQ(set_union(&a, setOf({q, r})), 3);
    EXPECT_EQ(elements(a), (Values{p, q, r}));

    OCL c = setOf({r});
    // The shared values are added to what c already holds, in the order of the first operand, and
    // the result is the size of c. The zeros given to both sides do not arrive in it.
    EXPECT_EQ(set_intersection(setOf({p, 0, q}), setOf({0, q, p}), &c), 3);
    EXPECT_EQ(elements(c), (Values{r, p, q}));

    EXPECT_EQ(set_difference(&a, setOf({p, r})), 1);
    EXPECT_EQ(elements(a), (Values{q}));
    // A set taken from itself is emptied, though it is rebuilt while read.
    EXPECT_EQ(set_difference(&a, a), 0);
}

TEST_F(Sets, EquivalenceAndAddingAnArray)
{
    EXPECT_EQ(set_equiv(setOf({p, q}), setOf({q, p})), 1);
    EXPECT_EQ(set_equiv(setOf({p, q}), setOf({p, r})), 0);
    EXPECT_EQ(set_equiv(setOf({p}), setOf({p, q})), 0);
    EXPECT_EQ(set_equiv(setOf({}), setOf({})), 1);

    OCL set = setOf({p});
    // The result 6 is the number of array elements, not the size of the set, which ends with 5
    // members because p and the second q add nothing.
    EXPECT_EQ(set_addVla(&set, arrayOf({q, p, q, r, 0x4000, 0x5000})), 6);
    EXPECT_EQ(elements(set), (Values{p, q, r, 0x4000, 0x5000}));
}

// A collector adds what the set lacks, in the order first added, and
// knows what the set held before it.
TEST_F(Sets, ACollectorAddsEachValueOnceInTheOrderFirstAdded)
{
    OCL set = setOf({q});
    {
        // The collector's scope ends before the set is read again.
        SetCollector collector(&set);
        EXPECT_TRUE(collector.contains(q));
        const bool added[] = {collector.add(p), collector.add(q), collector.add(r), collector.add(p)};
        EXPECT_EQ((std::vector<bool>(std::begin(added), std::end(added))),
                  (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(collector.size(), 3);
    }
    EXPECT_EQ(elements(set), (Values{q, p, r}));
    // The set may move as it grows; the collector follows its handle.
    Values many;
    {
        SetCollector collector(&set);
        // The remainder runs 1 to 2499 and then 0, so the first 2500 rounds bring new values and
        // the second 2500 repeat them. Only the first half goes into the expected order.
        for (intptr_t v = 1; v <= 5000; ++v) {
            collector.add(v % 2500 + 0x10000);
            if (v <= 2500)
                many.push_back(v % 2500 + 0x10000);
        }
    }
    Values expected{q, p, r};
    expected.insert(expected.end(), many.begin(), many.end());
    EXPECT_EQ(elements(set), expected);
}

} // namespace

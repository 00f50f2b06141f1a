/*
 * Directors are put into an otherwise bare pool to check three questions: which one has a given
 * switch number, which number is the lowest unused, and which directors exist. The number sits on
 * the switch record, so the searches go from director to switch.
 */
#include "di/dirpool.h"

#include <gtest/gtest.h>

#include "objs/set.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

class DirPool : public kwbtest::PoolsTest {
protected:
    // Sets the pointers both ways between the two records and does not check the number, so tests
    // can make duplicates and numbers out of range.
    static tagDIR* director(uint32_t number)
    {
        auto* dir = reinterpret_cast<tagDIR*>(undo_saveNew(TYPE_DIR));
        auto* sw = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        sw->ulSwitchNum = number;
        sw->lpDir = dir;
        dir->lpHSwitch = sw;
        return dir;
    }
};

TEST_F(DirPool, WithoutDirectorsTheSetIsEmptyAndNumberOneIsFree)
{
    // The handle is passed by address because filling can move the set; the caller still has to
    // delete it.
    OCL set = set_new(4);
    EXPECT_EQ(dir_allSet(&set), 0);
    EXPECT_EQ(dirPool_findDir(1), nullptr);
    EXPECT_EQ(dir_findFirstFreeSwitchNum(), 1);
    ocl_del(set);
}

TEST_F(DirPool, TheFirstFreeNumberIsTheLowestGap)
{
    tagDIR* one = director(1);
    director(2);
    tagDIR* four = director(4);
    EXPECT_EQ(dirPool_findDir(1), one);
    EXPECT_EQ(dirPool_findDir(4), four);
    EXPECT_EQ(dirPool_findDir(3), nullptr);
    // With 1, 2 and 4 taken the gap at 3 wins over 5.
    EXPECT_EQ(dir_findFirstFreeSwitchNum(), 3);
}

TEST_F(DirPool, TheFirstDirectorInPoolOrderAnswersAndOneWithoutSwitchIsPassed)
{
    // Made first, so each search meets a director without a switch before the others. It must be
    // skipped, and it does not answer for number 0 either.
    tagDIR* bare = reinterpret_cast<tagDIR*>(undo_saveNew(TYPE_DIR));
    tagDIR* first = director(7);
    director(7);
    EXPECT_EQ(dirPool_findDir(7), first);
    EXPECT_EQ(dirPool_findDir(0), nullptr);
    EXPECT_NE(bare, nullptr);
}

TEST_F(DirPool, WithEverySwitchNumberTakenNoneIsFree)
{
    // Stops one short, so the highest number is the only one left; taking that too gives -1.
    for (uint32_t n = 1; n < DIR_MAX_SWITCH_NUM; ++n)
        director(n);
    EXPECT_EQ(dir_findFirstFreeSwitchNum(), static_cast<int32_t>(DIR_MAX_SWITCH_NUM));
    director(DIR_MAX_SWITCH_NUM);
    EXPECT_EQ(dir_findFirstFreeSwitchNum(), -1);
    // A number beyond two digits does not count as a free one.
    director(DIR_MAX_SWITCH_NUM + 1);
    EXPECT_EQ(dir_findFirstFreeSwitchNum(), -1);
}

TEST_F(DirPool, EveryDirectorOnceInPoolOrderWhateverTheSetHeld)
{
    tagDIR* a = director(1);
    tagDIR* b = director(2);
    // The set already holds b, and the count of 2 shows that it is not entered twice.
    OCL set = set_add(set_new(1), reinterpret_cast<intptr_t>(b));
    EXPECT_EQ(dir_allSet(&set), 2);
    EXPECT_TRUE(set_in(set, reinterpret_cast<intptr_t>(a)));
    EXPECT_TRUE(set_in(set, reinterpret_cast<intptr_t>(b)));
    // Enough directors to move the set to a larger list.
    for (uint32_t n = 3; n <= 40; ++n)
        director(n);
    // The set still holds the first two, and 38 more directors make 40, not 42.
    EXPECT_EQ(dir_allSet(&set), 40);
    ocl_del(set);
}

} // namespace

/*
 * Checks how a free number is picked for controller names such as "ABC #2", by searching the
 * existing controllers or through a cache that the caller starts and ends. Tests create
 * controllers in one subsystem and compare the number and the text handed back. Choosing creates
 * no controller, so a number stays free until a controller takes it.
 */
#include "di/ctrlname.h"

#include <gtest/gtest.h>

#include <string>

#include "di/join.h"
#include "di/newdel.h"
#include "objs/oglobals.h"
#include "phys_fixture.h"

namespace {

class ControllerNames : public kwbtest::PhysTest {
protected:
    void SetUp() override
    {
        PhysTest::SetUp();
        subsystem_ = subsystem_saveNew(subsystemType());
    }
    void named(const char* name) { controller_createInSubsystem(subsystem_, name, ""); }
    // The number chosen for the base and the name written.
    std::pair<uint32_t, std::string> choose(const char* base)
    {
        char buffer[17] = {};
        uint32_t number = pcu_chooseControllerName(base, buffer, sizeof buffer);
        return {number, buffer};
    }

    tagSUBSYSTEM* subsystem_ = nullptr;
};

TEST_F(ControllerNames, TheFirstFreeNumberFillsAGap)
{
    named("ABC #1");
    named("ABC #3");
    named("abc #2"); // letter case counts
    EXPECT_EQ(choose("ABC"), std::make_pair(2u, std::string("ABC #2")));
    EXPECT_EQ(choose("XYZ"), std::make_pair(1u, std::string("XYZ #1")));
}

TEST_F(ControllerNames, OnlyANameWrittenAsTheSystemWritesItTakesItsNumber)
{
    // None of these takes number 1 from "ABC": leading zero, trailing text, missing or doubled
    // space, longer base, negative number and zero all fail to match.
    for (const char* name : {"ABC #01", "ABC #1x", "ABC#1", "ABC  #1", "ABCD #1", "ABC #-1", "ABC #0"})
        named(name);
    EXPECT_EQ(choose("ABC").first, 1u);
    named("ABC #1");
    named("ABC #2");
    EXPECT_EQ(choose("ABC").first, 3u);
    // A base so long that the number does not fit the name field: no
    // controller's name can carry the number.
    named("ABCDEFGHIJKLMN #");
    EXPECT_EQ(choose("ABCDEFGHIJKLMN").first, 1u);
}

TEST_F(ControllerNames, TheCacheContinuesAfterTheLastNumberGiven)
{
    named("ABC #1");
    named("ABC #3");
    pcu_startControllerNameCache();
    EXPECT_EQ(choose("ABC").first, 2u);
    // The cache gave 2 last, so the search goes on at 3, which is taken, and ends at 4. After the
    // cache ends, 2 is free again.
    EXPECT_EQ(choose("ABC"), std::make_pair(4u, std::string("ABC #4")));
    EXPECT_EQ(choose("DEF").first, 1u);
    pcu_endControllerNameCache();
    EXPECT_EQ(choose("ABC").first, 2u);
}

TEST_F(ControllerNames, AWholeUpkoLoadTakesTheStartUnsearched)
{
    named("ABC #1");
    // In this mode the first number is 1 even though "ABC #1" exists; with a cache the second call
    // still moves on to 2.
    setUPKOLoad(1);
    EXPECT_EQ(choose("ABC").first, 1u);
    pcu_startControllerNameCache();
    choose("ABC");
    EXPECT_EQ(choose("ABC").first, 2u);
    pcu_endControllerNameCache();
    setUPKOLoad(0);
}

TEST_F(ControllerNames, TheNameIsCutToTheBuffer)
{
    char buffer[8] = {};
    EXPECT_EQ(pcu_chooseControllerName("LONGBASE", buffer, sizeof buffer), 1u);
    // Seven characters and the terminator fit, so even the base loses its last letter, while the
    // number returned is still 1.
    EXPECT_STREQ(buffer, "LONGBAS");
}

TEST_F(ControllerNames, TheCacheStartsOnceAndEndsOnce)
{
    EXPECT_INTERNAL_FAILURE(pcu_endControllerNameCache());
    pcu_startControllerNameCache();
    EXPECT_INTERNAL_FAILURE(pcu_startControllerNameCache());
    pcu_endControllerNameCache();
}

} // namespace

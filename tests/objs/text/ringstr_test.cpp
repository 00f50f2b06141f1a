/*
 * Pins down how RingString hands out texts: each call fills the next of RINGSTRING_COUNT shared
 * buffers, so a returned pointer keeps its text only until the ring comes round. The tests measure
 * from their own first call and assume no starting position. Ids without a text give a placeholder
 * that names the number.
 */
#include "objs/msgcat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "objs/objsres.h"
#include "plat/res.h"

namespace {

TEST(RingString, IdZeroIsAnEmptyBufferOfTheRing)
{
    LPSTR first = RingString(0);
    EXPECT_STREQ(first, "");
    std::set<LPSTR> seen{first};
    for (int i = 1; i < RINGSTRING_COUNT; ++i)
        EXPECT_TRUE(seen.insert(RingString(0)).second) << "call " << i << " handed out a buffer still in use";
    EXPECT_EQ(RingString(0), first);
}

TEST(RingString, IdZeroEmptiesAReusedBuffer)
{
    LPSTR first = RingString(2012);
    for (int i = 1; i < RINGSTRING_COUNT; ++i)
        RingString(0);
    // The first call and the loop have used every buffer once, so this call lands in the one that
    // held text 2012 and has to clear it.
    EXPECT_STREQ(RingString(0), "");
    EXPECT_STREQ(first, "");
}

TEST(RingString, CatalogueTexts)
{
    struct Case {
        int32_t id;
        const char* text;
    } cases[] = {
        {2012, "Invalid value. Reenter."},      {2608, "Undo %s\tAlt+Backspace"},
        {7122, "%s %ld (%ld%% complete)"},      {2015, "-message #2015- text missing"},
        {9999, "-message #9999- text missing"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(RingString(c.id), c.text) << c.id;
}

TEST(RingString, AnEmptyTextCountsAsMissing)
{
    const PlatString empty[] = {{9001, ""}};
    plat_registerStrings(objs_registerResources(), empty);
    EXPECT_STREQ(RingString(9001), "-message #9001- text missing");
}

TEST(RingString, TextsAreCutTo2047Characters)
{
    // Static strings stay valid after the test ends; the table handed over holds only bare
    // pointers to them.
    static const std::string exact(RINGSTRING_SIZE - 1, 'x');
    static const std::string longer(3000, 'y');
    const PlatString texts[] = {{9002, exact.c_str()}, {9003, longer.c_str()}};
    plat_registerStrings(objs_registerResources(), texts);
    EXPECT_EQ(std::string(RingString(9002)), exact);
    EXPECT_EQ(std::string(RingString(9003)), longer.substr(0, RINGSTRING_SIZE - 1));
}

TEST(MessageCatalogue, RegistersIntoAnotherLibrary)
{
    HINSTANCE other = plat_moduleHandle("qavmain");
    msgcat_registerStrings(other);
    char text[64];
    // The returned length leaves out the terminating null.
    EXPECT_EQ(LoadString(other, 2012, text, sizeof text), 23);
    EXPECT_STREQ(text, "Invalid value. Reenter.");
}

} // namespace

/*
 * Checks the texts that name a configuration object, by writing them into caller-owned buffers and
 * comparing content and returned length. One test pins exact strings for a channel path shared by
 * several channel subsystems. The others compare the texts of one record with each other, so they
 * hold without fixing the wording.
 */
#include "di/objname.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/objbar.h"
#include "objs/msgcat.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"

namespace {

using ObjectNames = kwbtest::PoolsTest;

TEST_F(ObjectNames, TheVerticalTextOfASpannedChpidNamesItsChannelSubsystems)
{
    auto* processor = reinterpret_cast<tagHPROC*>(undo_saveNew(TYPE_HPROC));
    std::strcpy(processor->szProcId, "P1");
    auto* chpid = reinterpret_cast<tagHCHPID*>(undo_saveNew(TYPE_HCHPID));
    chpid->lpChpidProc = processor;
    // The mask is read from its top bit down: 0xD0 is 1101 0000, which gives 0, 1 and 3, while
    // 0x81 gives 0 and 7. The count is set by hand to the number of set bits and has to match the
    // mask.
    const struct {
        uint8_t mask;
        uint32_t spanned;
        const char* text;
    } cases[] = {
        {0xD0, 3, "P1.[0/1/3]"},
        {0x81, 2, "P1.[0/7]"},
        {0xFF, 8, "P1.[0/1/2/3/4/5/6/7]"},
        {0x00, 0, "P1.[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        chpid->bCssMask = c.mask;
        chpid->ulSpannedCount = c.spanned;
        char text[RINGSTRING_SIZE];
        const int32_t length = spanCHPIDtext_vertical(chpid, text);
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(ObjectNames, TheTextsOfOneRecordAreStableAndTellTheirKindApart)
{
    tagHEADER* controller = undo_saveNew(TYPE_CONTROLLER);
    char name[RINGSTRING_SIZE], shortName[RINGSTRING_SIZE], full[RINGSTRING_SIZE], again[RINGSTRING_SIZE];
    const int32_t length = nameObjectBarText(controller, name);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(name)));
    EXPECT_GT(length, 0);
    const int32_t shortLength = shortNameObjectBarText(controller, shortName);
    EXPECT_EQ(shortLength, static_cast<int32_t>(std::strlen(shortName)));
    EXPECT_NE(std::string(name).find(shortName), std::string::npos);
    const int32_t fullLength = fullObjectBarText(controller, full);
    EXPECT_EQ(fullLength, static_cast<int32_t>(std::strlen(full)));
    fullObjectBarText(controller, again);
    EXPECT_STREQ(full, again);

    const uint16_t flags[] = {1, 3, 7, 19, 531};
    for (uint16_t f : flags) {
        char text[RINGSTRING_SIZE];
        const int32_t textLength = objectBarText(controller, text, f);
        EXPECT_EQ(textLength, static_cast<int32_t>(std::strlen(text)));
        // Searching backwards from position 0 can match at the start alone, so this tests that the
        // text begins with the plain name.
        EXPECT_EQ(std::string(text).rfind(name, 0), 0u) << text;
        // One side must be a std::string, as two char arrays would be compared by address and
        // differ whatever they hold.
        EXPECT_NE(text, std::string(full));
    }
    char connection[RINGSTRING_SIZE];
    connectionText(controller, connection);
    EXPECT_NE(std::string(connection), std::string(full));
    EXPECT_EQ(std::string(connection).rfind(name, 0), 0u);
}

TEST_F(ObjectNames, NoSystemImageIsKnown)
{
    tagHEADER* processor = undo_saveNew(TYPE_HPROC);
    // Filled beforehand, so that the empty string below proves the call cleared the buffer
    // although it returned 0.
    char text[8] = "garbage";
    EXPECT_EQ(diGetSystemName(processor, text, 1), 0);
    EXPECT_STREQ(text, "");
}

} // namespace

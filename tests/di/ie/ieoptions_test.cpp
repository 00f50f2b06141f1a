/*
 * Checks the table options of the import and export (delimiter, concatenator, field names, CSV
 * file type) against the settings file. A test writes raw text under a key, has the options
 * forgotten so that the next getter reads the file again, and compares what the getter makes of
 * the text. The other way round, it calls a setter and reads the raw text back. The options live
 * in process-wide state, so the fixture forgets them before and after each test.
 */
#include "di/ieoptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <plat/ini.h>
#include <plat/root.h>

#include "di_fixture.h"
#include "objs/oglobals.h"
#include "objs/profile.h"

namespace {

class TableOptions : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        kwbtest::DiTest::SetUp();
        // Values read by an earlier test would otherwise still be in memory and hide this test's
        // settings file.
        ieForgetOptions();
    }
    void TearDown() override
    {
        ieForgetOptions();
        // This switch is global too and overrides the options, so a test that stops halfway must
        // not leave it on.
        setInMcfMismatchResolution(0);
        kwbtest::DiTest::TearDown();
    }

    // As a new process finds the settings file.
    static void setting(LPCSTR key, LPCSTR value)
    {
        // A null value deletes the key, which is how the tables below produce a missing key. The
        // options are then forgotten, as a write alone does not reach values already in memory.
        WritePrivateProfileString(getINISectionName(), key, value, getProfileName());
        ieForgetOptions();
    }
    static std::string setting(LPCSTR key)
    {
        char value[64];
        // The default text tells a missing key from a key with an empty value, which reads as "".
        GetPrivateProfileString(getINISectionName(), key, "(missing)", value, sizeof value, getProfileName());
        return value;
    }
};

TEST_F(TableOptions, ADelimiterIsReadFromTheSettingsFileAsWritten)
{
    EXPECT_TRUE(ieSetDelimiter('\t'));
    // The tab is stored as the two characters backslash and t, not as a raw tab.
    EXPECT_EQ(setting("IEDELIMITER"), "\\t");
    const struct {
        const char* value; // null: no such key
        char delimiter;
    } cases[] = {
        {"\\t", '\t'},  {"\\T", '\t'}, {"", '\t'}, {";", ';'}, {"|x", '|'},
        {nullptr, ','}, {"\"", ','},   {"'", ','}, {".", ','}, // the concatenator's own
    };
    // Only the first character counts, so "|x" gives '|'. An empty value means tab while a missing
    // key means comma. A quote or the concatenator's '.' falls back to the comma, and the
    // concatenator is unaffected throughout.
    for (const auto& c : cases) {
        setting("IEDELIMITER", c.value);
        EXPECT_EQ(ieGetDelimiter(), c.delimiter) << (c.value ? c.value : "(missing)");
        EXPECT_EQ(ieGetConcatenator(), '.');
    }
}

TEST_F(TableOptions, AConcatenatorIsReadFromTheSettingsFileAsWritten)
{
    // Unlike the delimiter, an empty value here gives the same default as a missing key. The comma
    // is turned down because the delimiter holds it.
    const struct {
        const char* value;
        char concatenator;
    } cases[] = {
        {"-", '-'}, {"/x", '/'}, {nullptr, '.'}, {"", '.'}, {"(", '.'}, {")", '.'}, {"\"", '.'}, {",", '.'},
    };
    for (const auto& c : cases) {
        setting("IECONCATENATOR", c.value);
        EXPECT_EQ(ieGetConcatenator(), c.concatenator) << (c.value ? c.value : "(missing)");
        EXPECT_EQ(ieGetDelimiter(), ',');
    }
    // Both on one character: neither could be told apart.
    setting("IEDELIMITER", "-");
    setting("IECONCATENATOR", "-");
    // Neither setting wins the clash: both go back to their defaults.
    EXPECT_EQ(ieGetDelimiter(), ',');
    EXPECT_EQ(ieGetConcatenator(), '.');
}

TEST_F(TableOptions, FieldNamesAreOnForAYesAndForAMissingKey)
{
    // A value beginning with Y in either case means on. An empty value is off although a missing
    // key is on, and "1" does not count as a yes.
    const struct {
        const char* value;
        BOOL on;
    } cases[] = {
        {"Y", TRUE},   {"yes", TRUE}, {"y", TRUE}, {nullptr, TRUE},
        {"no", FALSE}, {"N", FALSE},  {"", FALSE}, {"1", FALSE},
    };
    for (const auto& c : cases) {
        setting("IEADDFIELDNAMES", c.value);
        EXPECT_EQ(ieGetFieldNames(), c.on) << (c.value ? c.value : "(missing)");
    }
    EXPECT_TRUE(ieSetFieldNames(FALSE));
    EXPECT_EQ(setting("IEADDFIELDNAMES"), "N");
    EXPECT_FALSE(ieGetFieldNames());
    EXPECT_TRUE(ieSetFieldNames(TRUE));
    EXPECT_EQ(setting("IEADDFIELDNAMES"), "Y");
}

TEST_F(TableOptions, ASeparatorThatWouldMisSplitTheFilesIsRefused)
{
    // The last character of each list is the one the other separator holds at that moment: '.' for
    // the delimiter, ',' for the concatenator.
    for (char c : {'"', '\'', ' ', '\r', '\n', '\0', '.'}) {
        EXPECT_FALSE(ieSetDelimiter(c)) << int(c);
        EXPECT_EQ(ieGetDelimiter(), ',');
    }
    for (char c : {'"', '\'', ' ', '\r', '\n', '\0', '(', ')', ','}) {
        EXPECT_FALSE(ieSetConcatenator(c)) << int(c);
        EXPECT_EQ(ieGetConcatenator(), '.');
    }
    // A refused character must not reach the file either, so both keys are still absent.
    EXPECT_EQ(setting("IEDELIMITER"), "(missing)");
    EXPECT_EQ(setting("IECONCATENATOR"), "(missing)");
    EXPECT_TRUE(ieSetConcatenator('-'));
    EXPECT_EQ(setting("IECONCATENATOR"), "-");
    // The old concatenator is free now.
    EXPECT_TRUE(ieSetDelimiter('.'));
    // The delimiter has just taken '.', so the concatenator can't go back to it.
    EXPECT_FALSE(ieSetConcatenator('.'));
    EXPECT_EQ(ieGetDelimiter(), '.');
    EXPECT_EQ(ieGetConcatenator(), '-');
}

TEST_F(TableOptions, CompareAndMismatchResolutionFixTheFileForms)
{
    setting("IEDELIMITER", ";");
    setting("IECONCATENATOR", "-");
    setting("IEADDFIELDNAMES", "N");
    EXPECT_TRUE(ieSetUseFileTypeCSV(TRUE));
    // Both modes run against the same stored options, so the second round also shows that the
    // first left them intact.
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode ? "mismatch resolution" : "compare");
        if (mode)
            setInMcfMismatchResolution(1);
        else
            EXPECT_TRUE(ieSetKWBComparing(TRUE));
        EXPECT_EQ(ieGetDelimiter(), ',');
        EXPECT_EQ(ieGetConcatenator(), '.');
        EXPECT_TRUE(ieGetFieldNames());
        EXPECT_FALSE(ieGetUseFileTypeCSV());
        // The setter reports success while the mode is on, but the getter keeps answering FALSE
        // until the mode ends.
        EXPECT_TRUE(ieSetUseFileTypeCSV(TRUE));
        EXPECT_FALSE(ieGetUseFileTypeCSV());
        setInMcfMismatchResolution(0);
        // The return value is the new state and not a success flag, hence FALSE here and TRUE when
        // comparing is switched on.
        EXPECT_FALSE(ieSetKWBComparing(FALSE));
        EXPECT_FALSE(ieGetKWBComparing());
        EXPECT_EQ(ieGetDelimiter(), ';');
        EXPECT_EQ(ieGetConcatenator(), '-');
        EXPECT_FALSE(ieGetFieldNames());
        EXPECT_TRUE(ieGetUseFileTypeCSV());
    }
}

TEST_F(TableOptions, TheSettingsAreReadOncePerProcess)
{
    // This first getter loads the options, so the two writes that follow go unnoticed until the
    // options are forgotten.
    EXPECT_EQ(ieGetDelimiter(), ',');
    WritePrivateProfileString(getINISectionName(), "IEDELIMITER", ";", getProfileName());
    WritePrivateProfileString(getINISectionName(), "IEADDFIELDNAMES", "N", getProfileName());
    EXPECT_EQ(ieGetDelimiter(), ',');
    EXPECT_TRUE(ieGetFieldNames());
    ieForgetOptions();
    EXPECT_EQ(ieGetDelimiter(), ';');
    EXPECT_FALSE(ieGetFieldNames());
}

TEST_F(TableOptions, AnUnwritableSettingsFileKeepsTheChangeInMemoryOnly)
{
    // A folder where the file should be: it can be neither read nor written.
    std::string file;
    ASSERT_TRUE(plat_resolvePath(getProfileName(), file));
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    ieForgetOptions();
    // FALSE says that the file was not written. The new value applies all the same, as the getters
    // below show.
    EXPECT_FALSE(ieSetDelimiter(';'));
    EXPECT_FALSE(ieSetConcatenator('-'));
    EXPECT_FALSE(ieSetFieldNames(FALSE));
    EXPECT_EQ(ieGetDelimiter(), ';');
    EXPECT_EQ(ieGetConcatenator(), '-');
    EXPECT_FALSE(ieGetFieldNames());
    std::filesystem::remove(file);
}

} // namespace

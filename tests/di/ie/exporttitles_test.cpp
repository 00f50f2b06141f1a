/*
 * Checks the two tables that carry the chart's own texts: the names of the user fields and the
 * title with its footnotes. These texts outlive a single test, so the fixture empties them before
 * and after each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/export.h"
#include "export_fixture.h"
#include "objs/oglobals.h"

namespace exporttitlestest {

class TitleExport : public kwbtest::ExportTest {
protected:
    // A configuration made new earlier in the process names its user fields
    // "User Field NN"; these cases start from empty titles.
    void SetUp() override
    {
        kwbtest::ExportTest::SetUp();
        clearTitles();
    }
    void TearDown() override
    {
        // Cleared while the base fixture is still up, so that later tests in the process don't
        // meet these titles.
        clearTitles();
        kwbtest::ExportTest::TearDown();
    }
    static void clearTitles()
    {
        setChartTitle("");
        setChartFoot1("");
        setChartFoot2("");
        // The getter hands out the title's own buffer, so a terminator in its first byte empties
        // it.
        for (int32_t i = 0; i < OBJ_USER_FIELD_TITLES; ++i)
            getSZUserFieldTitle(i)[0] = '\0';
    }
    // The records of the table's file, without its header and line ends.
    std::vector<std::string> records(int32_t table, const char* file)
    {
        EXPECT_EQ(exportQuiet({table}), 1);
        return fileRecords(file);
    }
};

TEST_F(TitleExport, TwentyUserFieldNamesWithEmptyTitlesWhereUnset)
{
    std::strcpy(getSZUserFieldTitle(0), "Owner");
    // A quote inside a text is doubled in the file: Last "one" is written as "Last ""one""".
    std::strcpy(getSZUserFieldTitle(19), "Last \"one\"");
    const std::vector<std::string> lines = records(IETABLE_UFINM, "UFINM.txt");
    // ASSERT, since the lines below are indexed up to 19.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "UFINM,\"User Field 01\",\"Owner\"");
    EXPECT_EQ(lines[1], "UFINM,\"User Field 02\",\"\"");
    EXPECT_EQ(lines[9], "UFINM,\"User Field 10\",\"\"");
    EXPECT_EQ(lines[19], "UFINM,\"User Field 20\",\"Last \"\"one\"\"\"");
}

TEST_F(TitleExport, OneTitleRecordWithTheTitleAndBothFootnotes)
{
    // Empty titles still give one record. The second export must replace this file, not add to it,
    // as one record is expected again.
    EXPECT_EQ(records(IETABLE_TITLE, "TITLE.txt"),
              (std::vector<std::string>{"TITLE,\"Title and Footnotes\",\"\",\"\",\"\""}))
        << "an empty title";
    setChartTitle("Main site");
    setChartFoot1("Drawn by planning");
    setChartFoot2("Rev 3");
    EXPECT_EQ(
        records(IETABLE_TITLE, "TITLE.txt"),
        (std::vector<std::string>{"TITLE,\"Title and Footnotes\",\"Main site\",\"Drawn by planning\",\"Rev 3\""}));
}

} // namespace exporttitlestest

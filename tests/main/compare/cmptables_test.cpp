// The report compares of single tables: each renames and orders its
// columns as planned, finds user fields under the titles the export gave
// them, and fails with a status while the other reports still run.
#include <cstdio>
#include <filesystem>
#include <map>

#include "compare_fixture.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "plat/fault.h"

namespace {

// Runs the window-mode compare on pairs of "old" and "new" table files and checks three things:
// the status text of a report, the lines of its printed table, and what was traced meanwhile. The
// tables come from ready fixture folders, from rows written into the test's root, or from the
// exported sample. Most tests get a finished context from compareOf or run, read status and text
// from it, and then delete it. The open-file test drives the context step by step instead, because
// its fault has to fall in the middle, and it relies on the descriptor count taken during set-up.
class CompareReports : public comparetest::CompareTest {
protected:
    void SetUp() override
    {
        comparetest::CompareTest::SetUp();
        // Counted after the base set-up, so files which that leaves open belong to the baseline
        // and only a file opened later and not closed changes the number.
        openDescriptorsAtStart_ = openDescriptors();
    }
    // The process's open files.
    static size_t openDescriptors()
    {
        size_t count = 0;
        // Walking the folder needs a descriptor of its own, which is listed too. It is there in
        // the count at the start and in the one at the end, so it cancels out when the two are
        // compared.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            ++count;
        return count;
    }
    size_t openDescriptorsAtStart_ = 0;
};

TEST_F(CompareReports, EachSingleTableReportWritesItsColumnsUnderTheirShownNamesInItsOrder)
{
    // Rules and rows are all 115 characters wide. The cells of 20, 30, 30 and 22 characters each
    // gain two spaces and a bar, which makes 114, and the bar in front is one more. An expected
    // text must fit its cell, because the padding is the width less the text's length.
    const std::string corner = comparetest::cornerRule();
    const std::string rule = comparetest::ruleLine();
    const std::string sub = comparetest::subRule();
    const struct {
        // Names a data folder that holds an "old" and a "new" subfolder; compareOf appends those
        // two names itself.
        const char* fixture;
        int32_t report;
        std::vector<std::string> table;
    } cases[] = {
        {"proc",
         0,
         {corner, comparetest::rowLine("Processor", "New Data", "Old Data", "Description"), rule,
          comparetest::rowLine("PROCA", "Modified", "Modified", ""), sub,
          comparetest::rowLine("", "CX", "CA", "Short name"),
          comparetest::rowLine("", "LSYS", "SYSA", "Local system name"),
          comparetest::rowLine("", "Bob", "Ann", "Owner"), corner}},
        {"chpid",
         2,
         {corner, comparetest::rowLine("Proc.[CssId.]CHPID", "New Data", "Old Data", "Description"), rule,
          comparetest::rowLine("PROCA.10", "Modified", "Modified", ""), sub,
          comparetest::rowLine("", "0002", "0001", "HCA adapter ID"),
          comparetest::rowLine("", "2", "1", "HCA adapter port"), corner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        // The context comes back with the compare already run, so options and reports have to go
        // in here. Just one report is selected, which makes the lines found by tableOf those of a
        // single table.
        KComp_Report* ctx = comparetest::compareOf(dataFile(c.fixture), {c.report}, {0, 1, 4});
        // A report that did not run has a null status. EXPECT_STREQ counts that as a plain
        // mismatch, where building a std::string from it would not be allowed.
        EXPECT_STREQ(ctx->getReportStatus(c.report), "successfully written");
        EXPECT_EQ(comparetest::tableOf(ctx), c.table);
        KComp_Delete(ctx);
    }
    // Checked once after the loop, so a message traced by either case fails the test.
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

using SingleTableReport = comparetest::FixtureFolderTest;
using comparetest::joined;
using comparetest::Lines;
using comparetest::userFieldRows;

// Each report of one table against a fixture pair: the deleted, added and
// modified rows in key order, a modified row's differing columns in the
// report's order (not the file's), under their shown names.
TEST_F(SingleTableReport, EachWritesItsFixturePairAsItsExactTable)
{
    using comparetest::rowLine;
    const std::string corner = comparetest::cornerRule();
    const std::string rule = comparetest::ruleLine();
    const std::string sub = comparetest::subRule();
    // Rows are keyed by the catalogue's column names, not by the names shown. "User field 2" as a
    // key is written under the title "User Field 02", and the report prints that title. A column
    // missing from a row is written as an empty value, while a key the catalogue does not have is
    // left out of the file without notice, so a misspelt key shows up only as a missing line.
    const struct {
        int32_t report;
        // Has to be a table known to KComp_TableInfo, since tableText takes the columns from its
        // description. It also names the file: PART gives PART.txt in both folders.
        const char* table;
        std::vector<comparetest::Values> oldRows;
        std::vector<comparetest::Values> newRows;
        // A modified object lists just the columns that differ, an added or deleted one lists
        // empty columns as well. In the PART case PROCA.0.PRODA keeps Number 1, so only Usage and
        // Description appear, while the added PROCA.0.DEVA shows its empty Description and twenty
        // user-field rows, of which number 4 alone has a value.
        Lines expected;
    } cases[] = {
        {1,
         "PART",
         {{{"ID", "PROCA.0.PRODA"}, {"Number", "1"}, {"Usage", "CF"}, {"Description", "Production"}},
          {{"ID", "PROCA.0.TESTA"}, {"Number", "2"}, {"Usage", "OS"}}},
         {{{"ID", "PROCA.0.PRODA"}, {"Number", "1"}, {"Usage", "OS"}, {"Description", "Production A"}},
          {{"ID", "PROCA.0.DEVA"}, {"Number", "3"}, {"Usage", "OS"}, {"User field 4", "Team B"}}},
         joined({{corner, rowLine("Proc.[CssId.]Part", "New Data", "Old Data", "Description"), rule,
                  rowLine("PROCA.0.DEVA", "Added", "", ""), sub, rowLine("", "3", "", "Number"),
                  rowLine("", "OS", "", "Usage"), rowLine("", "", "", "Description")},
                 userFieldRows(true, {{4, "Team B"}}),
                 {rule, rowLine("PROCA.0.PRODA", "Modified", "Modified", ""), sub, rowLine("", "OS", "CF", "Usage"),
                  rowLine("", "Production A", "Production", "Description"), rule,
                  rowLine("PROCA.0.TESTA", "", "Deleted", ""), sub, rowLine("", "", "2", "Number"),
                  rowLine("", "", "OS", "Usage"), rowLine("", "", "", "Description")},
                 userFieldRows(false, {}),
                 {corner}})},
        {3,
         "DIR",
         {{{"ID", "61"},
           {"Serial number", "SW-1"},
           {"Model", "2032"},
           {"Description", "Core"},
           {"Controller Label", "DIRC"}}},
         {{{"ID", "61"},
           {"Serial number", "SW-2"},
           {"Model", "2042"},
           {"Description", "Core"},
           {"Controller Label", "DIRC2"},
           {"User field 2", "Hall"}}},
         {corner, rowLine("Switch", "New Data", "Old Data", "Description"), rule,
          rowLine("61", "Modified", "Modified", ""), sub, rowLine("", "2042", "2032", "Model"),
          rowLine("", "SW-2", "SW-1", "Serial number"), rowLine("", "DIRC2", "DIRC", "Controller Label"),
          rowLine("", "Hall", "", "User Field 02"), corner}},
        {4,
         "PORT",
         {{{"ID", "61.04"}, {"Unique Key", "K1"}, {"Interface type", "FICON"}, {"Name", "to PROCA"}},
          {{"ID", "61.05"}, {"Name", "spare"}}},
         {{{"ID", "61.04"}, {"Unique Key", "K1"}, {"Interface type", "ESCON"}, {"Name", "to PROCB"}},
          {{"ID", "61.06"}, {"Interface type", "FICON"}}},
         {corner, rowLine("Switch.Port", "New Data", "Old Data", "Description"), rule,
          rowLine("61.04", "Modified", "Modified", ""), sub, rowLine("", "to PROCB", "to PROCA", "Name"),
          rowLine("", "ESCON", "FICON", "Interface type"), rule, rowLine("61.05", "", "Deleted", ""), sub,
          rowLine("", "", "spare", "Name"), rowLine("", "", "", "Interface type"), rule,
          rowLine("61.06", "Added", "", ""), sub, rowLine("", "", "", "Name"),
          rowLine("", "FICON", "", "Interface type"), corner}},
        {6,
         "CU",
         {{{"ID", "1000"}, {"Container", "DASD01.0"}, {"Serial number", "S1"}, {"Type", "3990"}, {"SSID", "0001"}}},
         {{{"ID", "1000"}, {"Container", "DASD02.0"}, {"Serial number", "S1"}, {"Type", "2105"}, {"SSID", "0002"}}},
         {corner, rowLine("Control Unit", "New Data", "Old Data", "Description"), rule,
          rowLine("1000", "Modified", "Modified", ""), sub, rowLine("", "2105", "3990", "Type"),
          rowLine("", "DASD02.0", "DASD01.0", "Container"), rowLine("", "0002", "0001", "SSID"), corner}},
        {8,
         "UNIT",
         {{{"Tag", "DASD01-0.0"}, {"Label", "A0"}, {"Installed", "Yes"}}},
         {{{"Tag", "DASD01-0.0"}, {"Label", "A9"}, {"Installed", "No"}, {"User field 5", "Rack 3"}}},
         {corner, rowLine("Unit", "New Data", "Old Data", "Description"), rule,
          rowLine("DASD01-0.0", "Modified", "Modified", ""), sub, rowLine("", "A9", "A0", "Label"),
          rowLine("", "No", "Yes", "Installed"), rowLine("", "Rack 3", "", "User Field 05"), corner}},
        {9,
         "DEVICE",
         {{{"ID-Suffix", "0FFF"}, {"Type", "3390"}},
          {{"ID-Suffix", "1000"},
           {"Container", "DASD01-0.A0"},
           {"Description", "vol"},
           {"VOLSER", "VL1000"},
           {"Type", "3390"}}},
         {{{"ID-Suffix", "1000"},
           {"Container", "DASD01-0.A0"},
           {"Description", "volume"},
           {"VOLSER", "VL2000"},
           {"Type", "3390-9"}},
          {{"ID-Suffix", "1001"}, {"Type", "3390"}, {"VOLSER", "VL1001"}}},
         {corner,
          rowLine("Device", "New Data", "Old Data", "Description"),
          rule,
          rowLine("0FFF", "", "Deleted", ""),
          sub,
          rowLine("", "", "3390", "Type"),
          rowLine("", "", "", "Serial number"),
          rowLine("", "", "", "Container"),
          rowLine("", "", "", "VOLSER"),
          rowLine("", "", "", "Description"),
          rule,
          rowLine("1000", "Modified", "Modified", ""),
          sub,
          rowLine("", "3390-9", "3390", "Type"),
          rowLine("", "VL2000", "VL1000", "VOLSER"),
          rowLine("", "volume", "vol", "Description"),
          rule,
          rowLine("1001", "Added", "", ""),
          sub,
          rowLine("", "3390", "", "Type"),
          rowLine("", "", "", "Serial number"),
          rowLine("", "", "", "Container"),
          rowLine("", "VL1001", "", "VOLSER"),
          rowLine("", "", "", "Description"),
          corner}},
        {11,
         "XBARCFG",
         {{{"Name", "CFG1"}, {"Row 1 Channel Int.", "A"}, {"Row 2 Channel Int.", "B"}, {"Row 31 Channel Int.", "C"}}},
         {{{"Name", "CFG1"}, {"Row 1 Channel Int.", "A"}, {"Row 2 Channel Int.", "D"}, {"Row 32 Channel Int.", "E"}}},
         {corner, rowLine("Crossbar Config", "New Data", "Old Data", "Description"), rule,
          rowLine("CFG1", "Modified", "Modified", ""), sub, rowLine("", "D", "B", "Row 2 Channel Int."),
          rowLine("", "", "C", "Row 31 Channel Int."), rowLine("", "E", "", "Row 32 Channel Int."), corner}},
        {19,
         "CONVERTR",
         {{{"Label", "P->S #1"},
           {"Unique Key", "CONVERTR:1"},
           {"Type", "9034"},
           {"Position", "Rack 1"},
           {"Serial number", "S1"}}},
         {{{"Label", "P->S #1"},
           {"Unique Key", "CONVERTR:1"},
           {"Type", "9036"},
           {"Position", "Rack 2"},
           {"Serial number", "S1"},
           {"User field 3", "blue"}}},
         {corner, rowLine("Converter", "New Data", "Old Data", "Description"), rule,
          rowLine("P->S #1", "Modified", "Modified", ""), sub, rowLine("", "9036", "9034", "Type"),
          rowLine("", "Rack 2", "Rack 1", "Position"), rowLine("", "blue", "", "User Field 03"), corner}},
        {20,
         "TWILLINK",
         {{{"Source interface", "DASD01.0.A"},
           {"Source control unit", "1000"},
           {"Target control unit", "2000"},
           {"Link address", "0A"},
           {"DEVN", "1000"},
           {"Link", "L1"}}},
         {{{"Source interface", "DASD01.0.A"},
           {"Source control unit", "1000"},
           {"Target control unit", "2000"},
           {"Link address", "0B"},
           {"DEVN", "1010"},
           {"Link", "L2"}}},
         {corner, rowLine("TWIL Source", "New Data", "Old Data", "Description"), rule,
          rowLine("DASD01.0.A", "Modified", "Modified", ""), sub, rowLine("", "0B", "0A", "Link address"),
          rowLine("", "1010", "1000", "DEVN"), rowLine("", "L2", "L1", "Link"), corner}},
        {23,
         "TITLE",
         {{{"Title and Footnotes", "Title and Footnotes"}, {"Title", "Sample plant"}, {"Footnote 1", "Bundled"}}},
         {{{"Title and Footnotes", "Title and Footnotes"},
           {"Title", "Sample plant, changed"},
           {"Footnote 1", "Bundled"},
           {"Footnote 2", "Rev 2"}}},
         {corner, rowLine("Title and Footnotes", "New Data", "Old Data", "Description"), rule,
          rowLine("Title and Footnotes", "Modified", "Modified", ""), sub,
          rowLine("", "Sample plant, changed", "Sample plant", "Title"), rowLine("", "Rev 2", "", "Footnote 2"),
          corner}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Clears the tables of the case before, so each compare finds only its own file on either
        // side. For the first case there is nothing to remove, which remove_all accepts.
        std::filesystem::remove_all(root() + "/old");
        std::filesystem::remove_all(root() + "/new");
        // The file name is in capitals here, whereas the compare asks for lower-case names, as the
        // message about part.txt in the failure test shows. The case therefore also depends on
        // files being found regardless of case.
        write("old", c.table, c.oldRows);
        write("new", c.table, c.newRows);
        // Looks in the folders just written, though it names them with a backslash before "old"
        // and "new" where the lines above use a slash.
        KComp_Report* ctx = run({c.report}, {0, 1, 4});
        EXPECT_STREQ(ctx->getReportStatus(c.report), "successfully written");
        EXPECT_EQ(comparetest::tableOf(ctx), c.expected);
        KComp_Delete(ctx);
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

TEST_F(CompareReports, AFailingReportSaysWhyInTheSummaryWhileTheOthersRun)
{
    const struct {
        const char* fixture;
        std::vector<int32_t> reports;
        // One line for each selected report, in the order of the selection. The marks <old> and
        // <new> stand for folders whose full path is known only at run time.
        std::vector<std::string> summary;
    } cases[] = {
        {"fail",
         {0, 1},
         {"Processor Compare Reports       - Processor                   : failed: read/format error on file "
          "<new>\\proc.txt",
          "Processor Compare Reports       - Partition                   : failed: can't open file <old>\\part.txt"}},
        {"nomodel",
         {0},
         {"Processor Compare Reports       - Processor                   : failed: required column \"Model\" not "
          "found in list PROC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string folder = dataFile(c.fixture);
        KComp_Report* ctx = comparetest::compareOf(folder, c.reports, {0, 1});
        const std::vector<std::string> lines = comparetest::reportLines(ctx);
        // The summary closes the report, so its lines are the last ones: two for the "fail"
        // fixture, one for "nomodel". The report must have at least that many lines. The cast
        // keeps the subtraction from the iterator signed.
        std::vector<std::string> summary(lines.end() - static_cast<long>(c.reports.size()), lines.end());
        std::vector<std::string> expected;
        for (std::string line : c.summary) {
            // Both marks are five characters long, which is the 5 in the replace below. With the
            // fixture "fail", <old>\part.txt becomes the data folder's path followed by
            // \old\part.txt. A line without a mark, such as the one about the column "Model",
            // stays as it is.
            for (const auto& [mark, side] : {std::pair{"<old>", "\\old"}, std::pair{"<new>", "\\new"}})
                if (size_t at = line.find(mark); at != std::string::npos)
                    line.replace(at, 5, folder + side);
            expected.push_back(line);
        }
        EXPECT_EQ(summary, expected);
        KComp_Delete(ctx);
    }
    // Fetches what the failing reports traced without checking it; the summary lines are what this
    // test is about.
    traced();
}

TEST_F(CompareReports, AFileThatCannotBeOpenedAfterTheTimeProbeFailsItsReportAndNothingStaysOpen)
{
    // Built by hand and not with compareOf, which would run the whole compare before a fault could
    // be set between the time probe and the reading.
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    KComp_SelectReport(ctx, 21);
    ctx->setOldDir(dataFile("ufinm\\old").c_str());
    ctx->setNewDir(dataFile("ufinm\\new").c_str());
    // A folder without any exported file has a null time. Stopping here keeps the test from going
    // on with a fixture that was not found, where the open would fail for another reason than the
    // planned one.
    ASSERT_NE(ctx->getOldConfigTime(), nullptr);
    // The new side's file goes between the probe and the read.
    plat_failFileCall(PlatFileCall::Open, 2, ERROR_FILE_NOT_FOUND);
    ctx->runReports();
    // The old file is the first open and succeeds, the new file is the second and fails. Exactly
    // two opens also show that the failed one is not tried again.
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Open), 2u);
    // Zero names no open call, so the fault set above does not reach the opens made after this
    // point.
    plat_failFileCall(PlatFileCall::Open, 0, 0);
    EXPECT_EQ(std::string(ctx->getReportStatus(21)),
              "failed: can't open file " + dataFile("ufinm\\new") + "\\ufinm.txt");
    // The context goes before the descriptors are counted, so that nothing it may still hold is
    // part of the number. Its status has been copied into a string by then.
    KComp_Delete(ctx);
    // Every file the run opened is closed again.
    EXPECT_EQ(openDescriptors(), openDescriptorsAtStart_);
    traced();
}

TEST_F(CompareReports, TheSampleComparedWithItselfHasNoRowsInAnyReport)
{
    const std::string folder = root() + "/sample";
    // An empty text means that the export succeeded; otherwise the text says what went wrong and
    // appears in the failure message. Without the exported files the checks below would have no
    // meaning.
    ASSERT_EQ(comparetest::exportSample(folder), "");
    // With no differing rows a table shrinks to its opening corner rule, its heading line and its
    // closing corner rule. Thirteen reports thus give 13 * 3 = 39 lines, and a single unexpected
    // row raises that number. tableOf gathers all the tables, since it starts and stops at every
    // corner rule and skips the lines in between.
    const std::vector<int32_t> reports = {0, 1, 2, 3, 4, 6, 8, 9, 11, 19, 20, 21, 23};
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t report : reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    // The same folder serves as both sides, so each row meets its own copy and any row in a table
    // would be a false difference.
    KComp_Compare(ctx, folder.c_str(), folder.c_str(), &result);
    for (int32_t report : reports)
        EXPECT_STREQ(ctx->getReportStatus(report), "successfully written") << report;
    // Each report's table is its corner rules and its column headings alone.
    EXPECT_EQ(comparetest::tableOf(ctx).size(), reports.size() * 3);
    KComp_Delete(ctx);
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

} // namespace

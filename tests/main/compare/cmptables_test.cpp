// The report compares of single tables: each renames and orders its
// columns as planned, finds user fields under the titles the export gave
// them, and fails with a status while the other reports still run.
#include <filesystem>

#include "compare_fixture.h"
#include "main/compare/report.h"
#include "main/compare/tableinfo.h"
#include "plat/fault.h"

namespace {

class CompareReports : public comparetest::CompareTest {
protected:
    void SetUp() override
    {
        comparetest::CompareTest::SetUp();
        openDescriptorsAtStart_ = openDescriptors();
    }
    // The process's open files.
    static size_t openDescriptors()
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            ++count;
        return count;
    }
    size_t openDescriptorsAtStart_ = 0;
};

TEST_F(CompareReports, EachSingleTableReportWritesItsColumnsUnderTheirShownNamesInItsOrder)
{
    const std::string corner = "+" + std::string(113, '-') + "+";
    const std::string rule = "|" + std::string(113, '-') + "|";
    const std::string sub = "|" + std::string(22, ' ') + "|" + std::string(90, '-') + "|";
    const struct {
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
        KComp_Report* ctx = comparetest::compareOf(dataFile(c.fixture), {c.report}, {0, 1, 4});
        EXPECT_STREQ(ctx->getReportStatus(c.report), "successfully written");
        EXPECT_EQ(comparetest::tableOf(ctx), c.table);
        KComp_Delete(ctx);
    }
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

TEST_F(CompareReports, AFailingReportSaysWhyInTheSummaryWhileTheOthersRun)
{
    const struct {
        const char* fixture;
        std::vector<int32_t> reports;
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
        std::vector<std::string> summary(lines.end() - static_cast<long>(c.reports.size()), lines.end());
        std::vector<std::string> expected;
        for (std::string line : c.summary) {
            for (const auto& [mark, side] : {std::pair{"<old>", "\\old"}, std::pair{"<new>", "\\new"}})
                if (size_t at = line.find(mark); at != std::string::npos)
                    line.replace(at, 5, folder + side);
            expected.push_back(line);
        }
        EXPECT_EQ(summary, expected);
        KComp_Delete(ctx);
    }
    traced();
}

TEST_F(CompareReports, AFileThatCannotBeOpenedAfterTheTimeProbeFailsItsReportAndNothingStaysOpen)
{
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    KComp_SelectReport(ctx, 21);
    ctx->setOldDir(dataFile("ufinm\\old").c_str());
    ctx->setNewDir(dataFile("ufinm\\new").c_str());
    ASSERT_NE(ctx->getOldConfigTime(), nullptr);
    // The new side's file goes between the probe and the read.
    plat_failFileCall(PlatFileCall::Open, 2, ERROR_FILE_NOT_FOUND);
    ctx->runReports();
    EXPECT_EQ(plat_fileCallCount(PlatFileCall::Open), 2u);
    plat_failFileCall(PlatFileCall::Open, 0, 0);
    EXPECT_EQ(std::string(ctx->getReportStatus(21)),
              "failed: can't open file " + dataFile("ufinm\\new") + "\\ufinm.txt");
    KComp_Delete(ctx);
    // Every file the run opened is closed again.
    EXPECT_EQ(openDescriptors(), openDescriptorsAtStart_);
    traced();
}

TEST_F(CompareReports, TheSampleComparedWithItselfHasNoRowsInAnyReport)
{
    const std::string folder = root() + "/sample";
    ASSERT_EQ(comparetest::exportSample(folder), "");
    const std::vector<int32_t> reports = {0, 1, 2, 3, 4, 6, 8, 9, 11, 19, 20, 21, 23};
    KComp_Report* ctx = KComp_New(KCOMP_MODE_WINDOW);
    for (int32_t report : reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, folder.c_str(), folder.c_str(), &result);
    for (int32_t report : reports)
        EXPECT_STREQ(ctx->getReportStatus(report), "successfully written") << report;
    // Each report's table is its corner rules and its column headings alone.
    EXPECT_EQ(comparetest::tableOf(ctx).size(), reports.size() * 3);
    KComp_Delete(ctx);
    EXPECT_EQ(traced(), std::vector<std::string>{});
}

} // namespace

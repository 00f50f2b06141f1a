// What the spool keeps of a job of the sample's printed reports, byte for
// byte: every page's op file and the job's PDF, against the files of the
// same job before pages were dropped from memory once spooled.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "graf/rptdriver.h"
#include "graf/rpthos.h"
#include "graf/rptmac.h"
#include "graf/rptpcu.h"
#include "sample_report_fixture.h"

namespace kwbtest {
namespace {

std::string fileBytes(const std::string& path)
{
    // Through the stream buffer in one copy: a character at a time took a
    // tenth of the graphics tests' time on the spool's pages.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// FNV-1a, 64 bits.
uint64_t digest(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// The PDF without the time it was made at, the one part that is not the
// pages'.
std::string withoutCreationDate(std::string pdf)
{
    const std::string key = "/CreationDate (";
    for (size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at)) {
        const size_t end = pdf.find(')', at);
        pdf.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return pdf;
}

class SpoolFilesTest : public SampleReportTest {};

TEST_F(SpoolFilesTest, TheSamplesReportPagesAndPdfAreThoseOfAJobThatKeptEveryPage)
{
    rpt_settings() = RptSettings{};
    rpt_settings().collectorScope = REPORT_SCOPE_ALL;
    rpt_settings().reports = RPT_BIT_PROCESSOR | RPT_BIT_CHPID | RPT_BIT_CONTROLLER_DIAGRAM |
                             RPT_BIT_CONTROLLER_REPORT | RPT_BIT_STRING_DIAGRAM | RPT_BIT_STRING_REPORT;
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_mac_printProcessorSummary(job.dc()));
    ASSERT_TRUE(rpt_mac_printChannelPathConnections(job.dc()));
    ASSERT_TRUE(rpt_pcu_printControllerReport(job.dc()));
    ASSERT_TRUE(rpt_hos_printStringReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    ASSERT_TRUE(spooled.complete());
    std::string ops;
    for (int page = 1; page <= spooled.pages; ++page) {
        char name[32];
        std::snprintf(name, sizeof name, "/page-%03d.ops", page);
        ops += fileBytes(spooled.folder + name);
    }
    EXPECT_FALSE(std::filesystem::exists(spooled.folder + "/job.pdf.part"));
    EXPECT_EQ(spooled.pages, 78);
    EXPECT_EQ(digest(ops), 10779071225880301273u);
    EXPECT_EQ(digest(withoutCreationDate(fileBytes(spooled.folder + "/job.pdf"))), 12324590628104903714u);
}

} // namespace
} // namespace kwbtest

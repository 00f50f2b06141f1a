// The printed controller and string reports as the spool's PDF holds them,
// read back with poppler's tools: the sample's plant with both pages of
// every controller and string, and the large installation's controller
// text pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/hos.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/rpthos.h"
#include "graf/rptpcu.h"
#include "objs/oclcpp.h"
#include "sample_report_fixture.h"
#include "support/large_install.h"
#include "support/pdf_read.h"

namespace kwbtest {
namespace pcuhospdf {

// The print calls take nothing but the job's device context, so a test chooses its pages through
// the shared rpt_settings() before it prints.
class ControllerStringPdfTest : public SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        // The settings outlive a test, so they go back to their defaults here; otherwise one
        // test's report bits would still be set in the next.
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
    }
    // Both reports on one job; its folder.
    SpoolJob printBoth()
    {
        // EXPECT rather than ASSERT: gtest's fatal assertions return without a value and so don't
        // compile in a function that returns one.
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(rpt_pcu_printControllerReport(job.dc()));
        EXPECT_TRUE(rpt_hos_printStringReport(job.dc()));
        EXPECT_TRUE(job.finish());
        return lastJob();
    }
    static std::string pdfText(const SpoolJob& job)
    {
        std::string text;
        // The lone dash sends the text to standard output, which runTool gathers in text; no file
        // is left in the job's folder.
        EXPECT_TRUE(runTool({"pdftotext", "-layout", job.folder + "/job.pdf", "-"}, text));
        return text;
    }
};

TEST_F(ControllerStringPdfTest, TheSamplesPagesNameEveryControllerAndEveryStringsFirstDevice)
{
    rpt_settings().reports =
        RPT_BIT_CONTROLLER_DIAGRAM | RPT_BIT_CONTROLLER_REPORT | RPT_BIT_STRING_DIAGRAM | RPT_BIT_STRING_REPORT;
    const SpoolJob job = printBoth();
    ASSERT_TRUE(job.complete());
    EXPECT_EQ(pdfInfo(job.folder + "/job.pdf").pages, job.pages);
    const std::string text = pdfText(job);
    for (const tagCONTROLLER* controller : plant_.controllers)
        EXPECT_NE(text.find(controller->szName), std::string::npos) << controller->szName;
    EXPECT_NE(text.find("Control Units:"), std::string::npos);
    OclTemplate<tagHOS> strings(32);
    rpt_hos_collectStrings(REPORT_SCOPE_ALL, strings.getOclRef());
    // Without a string the loop below would pass having checked nothing.
    ASSERT_GT(strings.size(), 0);
    for (const tagHOS* string : strings.toVector()) {
        const tagHDEV* first = hos_firstHDev(string);
        ASSERT_NE(first, nullptr);
        char number[8];
        // The upper 16 bits of ulDevId as four hex digits with leading zeros: 0x01A00005 gives
        // "01A0".
        std::snprintf(number, sizeof number, "%04X", first->ulDevId >> 16);
        EXPECT_NE(text.find(number), std::string::npos) << number;
    }
}

TEST_F(ControllerStringPdfTest, TheLargeInstallationsControllerPagesAreAsManyAsItsManifestCounts)
{
    HostModel host;
    const LargeInstallation large = buildLargeInstallation(host, 1);
    rpt_settings().reports = RPT_BIT_CONTROLLER_REPORT;
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_pcu_printControllerReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const SpoolJob spooled = lastJob();
    // Strictly more pages than controllers; a job of just one page for each would fail.
    EXPECT_GT(spooled.pages, static_cast<int>(large.controllers.size()));
    EXPECT_EQ(pdfInfo(spooled.folder + "/job.pdf").pages, spooled.pages);
}

} // namespace pcuhospdf
} // namespace kwbtest

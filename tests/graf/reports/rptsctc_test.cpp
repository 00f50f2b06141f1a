// The printed serial CTC report on the sample's plant, with connection
// records the test makes between new dedicated CHPIDs of PROCA and PROCB,
// read back from the spool.
#include "graf/rptsctc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "graf/ctcreportgenerator.h"
#include "graf/ctcreportlimiter.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "hi/chpidtype.h"
#include "hi/hilink.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_fixture.h"
#include "sample_report_fixture.h"
#include "sampleplant.h"
#include "support/large_install.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Connections made through connection() belong to the fixture, which destroys them in TearDown.
// They can be printed on a job of their own through print() or handed straight to the report's
// functions.
class CtcPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        SCTC_init();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the connections go first, while the plant whose CHPIDs they were
        // made from still stands, and the base class comes last.
        for (tagSCTCCPINFO* made : made_)
            SCTCCPInfo_destroy(made);
        SCTC_init();
        SampleReportTest::TearDown();
    }
    tagHPROC* proc(size_t machine) const { return machine_firstCurrentHProc(plant_.machines[machine]); }
    // The CHPID of the machine's channel path at the index.
    tagHCHPID* chpidAt(size_t machine, int32_t index) const
    {
        return path_findHChpid(reinterpret_cast<tagPATH*>(vla_get(plant_.machines[machine]->vlaPaths, index)));
    }
    // Between the channel paths at the indexes of PROCA and PROCB.
    tagSCTCCPINFO* connection(int32_t ctc, int32_t cnc)
    {
        // The first index picks the CTC side on machine 0, the second the CNC side on machine 1.
        tagSCTCCPINFO* made = SCTCCPInfo_new(chpidAt(0, ctc), chpidAt(1, cnc));
        // With neither an entry nor an exit port the connection passes no switch, which the report
        // prints as a "Point-to-Point" route.
        made->lpEntryPort = made->lpExitPort = nullptr;
        made_.push_back(made);
        return made;
    }
    // The pages the connections printed on, after the job's first one.
    std::vector<SpoolPage> print(const std::vector<tagSCTCCPINFO*>& connections)
    {
        ReportJob job("A4");
        EXPECT_TRUE(job.start());
        EXPECT_TRUE(rpt_newPage(job.dc()));
        // One y serves the whole run of connections, starting at the top margin of the new page.
        int32_t y = rpt_page().topMargin;
        for (const tagSCTCCPINFO* made : connections)
            EXPECT_TRUE(rpt_sctc_printConnection(made, job.dc(), y));
        EXPECT_TRUE(job.finish());
        std::vector<SpoolPage> pages = lastJob().pageViews;
        // rpt_newPage left the job's first page behind, so the connections start on the second;
        // one connection therefore gives a result of one page.
        pages.erase(pages.begin());
        return pages;
    }

    std::vector<tagSCTCCPINFO*> made_;
};

TEST_F(CtcPrintTest, AConnectionPrintsItsChpidsRouteAndDetailHeadings)
{
    tagSCTCCPINFO* made = connection(0, 0);
    const std::vector<SpoolPage> pages = print({made});
    ASSERT_EQ(pages.size(), 1u);
    const SpoolPage& page = pages[0];
    ASSERT_NE(page.find("CTC Connection"), nullptr);
    const SpoolText* label = page.find("Route:");
    const SpoolText* value = page.find("Point-to-Point");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    // The value stands in a fixed column on the same row as its label, and the label at the left
    // margin.
    EXPECT_EQ(value->x, 3000);
    EXPECT_EQ(value->y, label->y);
    EXPECT_EQ(label->x, rpt_page().leftMargin);
    ASSERT_NE(page.find("From CTC or FC CHPID:"), nullptr);
    ASSERT_NE(page.find("From CNC/FCV or FC CHPID:"), nullptr);
    ASSERT_NE(page.find("Details:"), nullptr);
    // These words may be parts of longer texts, so they are looked for in the page's joined text
    // rather than as texts of their own.
    const std::string joined = page.textLine();
    EXPECT_NE(joined.find("Image on"), std::string::npos) << joined;
    EXPECT_NE(joined.find("PROCA"), std::string::npos) << joined;
    EXPECT_NE(joined.find("PROCB"), std::string::npos) << joined;
}

TEST_F(CtcPrintTest, ConnectionsAreOrderedByTheCtcChpidThenTheCncChpid)
{
    // Index 0 or 1 of each processor, whichever's CHPID text sorts first.
    const int32_t lowA = rpt_sctc_ctcChpidText(connection(0, 0)) < rpt_sctc_ctcChpidText(connection(1, 0)) ? 0 : 1;
    // Worked out with the report's own text, so the test doesn't depend on which CHPIDs the sample
    // puts at index 0 and 1. The trial connections stay in made_ as well.
    const int32_t lowB = rpt_sctc_cncChpidText(connection(0, 0)) < rpt_sctc_cncChpidText(connection(0, 1)) ? 0 : 1;
    // Higher CTC but lower CNC CHPID, so the order shows which key leads. With both low indexes 0
    // the expected order is (0,0), (0,1), (1,0); a comparison by CNC first would give (0,0),
    // (1,0), (0,1).
    tagSCTCCPINFO* later = connection(1 - lowA, lowB);
    tagSCTCCPINFO* first = connection(lowA, lowB);
    tagSCTCCPINFO* second = connection(lowA, 1 - lowB);
    OCL list = ocl_new(4);
    // Added in reverse of the expected order, so a sort that did nothing would fail. The list is
    // assigned back from ocl_add at each step.
    for (tagSCTCCPINFO* made : {later, second, first})
        list = ocl_add(list, reinterpret_cast<intptr_t>(made));
    ocl_sort(list, rpt_sctc_compareConnections);
    EXPECT_EQ(reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list, 0)), first);
    EXPECT_EQ(reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list, 1)), second);
    EXPECT_EQ(reinterpret_cast<tagSCTCCPINFO*>(ocl_at(list, 2)), later);
    // Drops the list; the records are still in made_ for TearDown to destroy.
    ocl_del(list);
}

TEST_F(CtcPrintTest, WithoutConnectionsTheReportIsItsTitleAndTheDialogCountsNone)
{
    EXPECT_EQ(rpt_sctc_countConnections(REPORT_SCOPE_ALL), 0);
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_sctc_printCtcReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const std::vector<SpoolPage> pages = lastJob().pageViews;
    // The job's first page and the one with the title; an empty report still prints that.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Channel-to-Channel Connections"), nullptr);
    EXPECT_EQ(pages[1].find("CTC Connection"), nullptr);
}

// The large installation with serial CTC connections added: every one
// prints, on the pages the manifest counts, and the CTC file holds each.
TEST_F(CtcPrintTest, TheLargeInstallationsConnectionsPrintOnThePagesItsManifestCounts)
{
    constexpr int32_t kConnections = 200;
    kwbtest::HostModel host;
    const kwbtest::LargeInstallation large = kwbtest::buildLargeInstallation(host, 1);
    kwbtest::addSerialCtcPairs(host, large.controllers[0], kConnections, true);
    kwbtest::PlacedModel::closeUnit();
    // SetUp made its call before these pairs existed, so it is repeated once the model is complete
    // and before anything counts or prints.
    SCTC_init();
    ASSERT_EQ(rpt_sctc_countConnections(REPORT_SCOPE_ALL), kConnections);
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_sctc_printCtcReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const kwbtest::SpoolJob spooled = lastJob();
    // Counted text by text, because several connections may share a page and a find on the page
    // would show just one of them.
    int32_t printed = 0;
    for (const SpoolPage& page : spooled.pageViews)
        for (const SpoolText& text : page.texts)
            printed += text.text == "CTC Connection" ? 1 : 0;
    EXPECT_EQ(printed, kConnections);
    const std::string command = "pdfinfo '" + spooled.folder + "/job.pdf' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string info;
    // An int holds EOF apart from the byte 0xFF, which a char could not.
    for (int c; (c = fgetc(pipe)) != EOF;)
        info += static_cast<char>(c);
    pclose(pipe);
    const size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // "Pages:" is six characters long, and stoi skips the blanks after it: "Pages:   12" gives 12.
    EXPECT_EQ(std::stoi(info.substr(at + 6)), spooled.pages) << info;

    // The file report takes its scope from these options, not from rpt_settings(), so it is set
    // separately.
    reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((runReport<CtcReportLimiter, CtcReportGenerator>()), kConnections);
    int32_t written = 0;
    for (const ReportNode* child : reports_pending()->root->children)
        written += child->name == "ctc-connection" ? 1 : 0;
    EXPECT_EQ(written, kConnections);
    // Comes last, since the nodes counted above belong to the pending batch.
    freeReportBatch();
}

} // namespace

// The printed fibre link report on the sample's plant, read back from the
// spool: the four section pages with their headings and contents lines, a
// patched link's composition line with its losses, and the line breaks of
// a composition too wide for one line.
#include "graf/rpteslk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/objname.h"
#include "elements_fixture.h"
#include "fiberlink_fixture.h"
#include "graf/reportoptions.h"
#include "graf/rptdriver.h"
#include "graf/select.h"
#include "objs/op.h"
#include "report_lines.h"
#include "sample_report_fixture.h"
#include "support/large_install.h"
#include "support/pdf_read.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// The name as the report shows it, without the blanks around it. A name of blanks only comes out
// empty: the first erase removes everything, and npos + 1 is 0 for the second.
std::string trimmedName(const void* object)
{
    char text[256] = {};
    nameObjectBarText(object, text, sizeof text);
    std::string name = text;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// One step of a composition line, such as "   -T1-   " followed by the name of the object the
// cable leads to. Expected lines are a first name with hops appended.
std::string hop(const std::string& cable, const void* reached)
{
    return "   -" + cable + "-   " + trimmedName(reached);
}

class FiberLinkPrintTest : public kwbtest::SampleReportTest {
protected:
    void SetUp() override
    {
        SampleReportTest::SetUp();
        rpt_settings() = RptSettings{};
        rpt_settings().collectorScope = REPORT_SCOPE_ALL;
        rpt_settings().reports = RPT_BIT_FIBER;
        reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
        // Each test starts without serial links, so the only link in a report is the one
        // patchLink() adds.
        kwbtest::dropSerialLinks();
    }
    void TearDown() override
    {
        sel_clearSelections();
        SampleReportTest::TearDown();
    }
    // The report's pages after the job's first one, and its contents lines.
    std::vector<SpoolPage> print()
    {
        return kwbtest::printedPages(root(), [this](HDC dc) {
            const bool printed = rpt_eslk_printFiberLinkReport(dc);
            // Copied inside the callback, while the page state still holds the lines this report
            // added.
            contents_ = rpt_page().contents;
            return printed;
        });
    }
    // Patches one link with the given transmit and receive losses; 0 stands for a loss that is not
    // known and prints as "n/a". The assertion ends only this helper, not the test that called it.
    void patchLink(float transmit, float receive)
    {
        link_ = kwbtest::patchSerialLink(plant_.machines, transmit, receive);
        ASSERT_NE(link_.path, nullptr);
    }
    // Returns pointers into the page, in spool order, so the page must outlive the result.
    static std::vector<const SpoolText*> onLine(const SpoolPage& page, int y)
    {
        std::vector<const SpoolText*> line;
        for (const SpoolText& text : page.texts)
            if (text.y == y)
                line.push_back(&text);
        return line;
    }

    std::vector<std::string> contents_;
    kwbtest::PatchedLink link_;
};

TEST_F(FiberLinkPrintTest, WithoutSerialLinksEachSectionTakesAPageWithItsTitleAndHeadingsUnderTheContentsLines)
{
    const std::vector<SpoolPage> pages = print();
    ASSERT_EQ(pages.size(), 4u);
    const char* titles[] = {"Fiber Link Report (CHPID Section)", "Fiber Link Report (Switch Section)",
                            "Fiber Link Report (Controller Section)", "Fiber Link Report (Converter Section)"};
    const ReportPage& page = rpt_page();
    for (size_t i = 0; i < pages.size(); ++i) {
        const SpoolText* title = pages[i].find(titles[i]);
        ASSERT_NE(title, nullptr) << titles[i];
        EXPECT_EQ(title->y, page.topMargin);
        const SpoolText* tx = pages[i].find("Tx (dB)");
        const SpoolText* composition = pages[i].find("Composition");
        ASSERT_NE(tx, nullptr);
        ASSERT_NE(composition, nullptr);
        // The multiplication comes first because the arithmetic is in integers: 13 * indent / 10
        // is 1.3 indents. The text is right-aligned, so this is its right edge.
        EXPECT_EQ(tx->x, page.leftMargin + 13 * page.indent / 10);
        EXPECT_EQ(tx->align & TA_RIGHT, static_cast<unsigned>(TA_RIGHT));
        EXPECT_EQ(composition->x, page.leftMargin + 3 * page.indent);
        EXPECT_EQ(pages[i].find("n/a"), nullptr) << "no link line";
    }
    ASSERT_EQ(contents_.size(), 6u);
    const char* entries[] = {"Fiber Links \t", "    CHPIDs \t", "    Switches \t", "    Controllers \t",
                             "    Converters \t"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(contents_[i].rfind(entries[i], 0), 0u) << contents_[i];
    // The heading entry carries the same page number as its first section, so the parts from the
    // tab on must be equal.
    EXPECT_EQ(contents_[0].substr(contents_[0].find('\t')), contents_[1].substr(contents_[1].find('\t')))
        << "the CHPID section's page";
    EXPECT_EQ(contents_[5], " ");
}

TEST_F(FiberLinkPrintTest, APatchedLinkPrintsOneCompositionLineBehindItsLossesInBothSections)
{
    patchLink(0, 1.5f);
    const std::vector<SpoolPage> pages = print();
    ASSERT_EQ(pages.size(), 4u);
    const std::string own = link_.interface->cm.lpCable->szName;
    // The CHPID section reads the link from the path down to the interface, the controller section
    // from the interface up. Both name the same three cables, in opposite order.
    const std::string down =
        trimmedName(link_.path) + hop("T1", link_.upper) + hop("T2", link_.lower) + hop(own, link_.interface);
    const std::string up =
        trimmedName(link_.interface) + hop(own, link_.lower) + hop("T2", link_.upper) + hop("T1", link_.path);
    const ReportPage& page = rpt_page();
    for (const auto& [section, text] : {std::pair{0, down}, std::pair{2, up}}) {
        const SpoolText* line = pages[section].find(text);
        ASSERT_NE(line, nullptr) << text;
        EXPECT_EQ(line->x, page.leftMargin + 3 * page.indent);
        std::vector<std::string> losses;
        for (const SpoolText* each : onLine(pages[section], line->y))
            if (each != line) {
                losses.push_back(each->text);
                EXPECT_EQ(each->align & TA_RIGHT, static_cast<unsigned>(TA_RIGHT));
            }
        // The losses keep their columns in both directions: the transmit loss of 0 prints as
        // "n/a", and 1.5 prints with three decimals, padded to the column width.
        EXPECT_EQ(losses, (std::vector<std::string>{"n/a", " 1.500"}));
    }
    EXPECT_EQ(pages[1].find("n/a"), nullptr) << "no director on the link";
}

TEST_F(FiberLinkPrintTest, AWideCompositionBreaksBeforeTheHopThatOverflowsAndGoesOnFromThePatchport)
{
    patchLink(2.25f, 0);
    // Labels of sixteen characters make the line wider than 15 indents.
    for (tagCMINT* end : {&link_.upper->cm, &link_.lower->cm, &link_.interface->cm})
        std::snprintf(end->lpCable->szName, sizeof end->lpCable->szName, "%s", "LONGCABLELABEL16");
    const std::vector<SpoolPage> pages = print();
    ASSERT_EQ(pages.size(), 4u);
    const ReportPage& page = rpt_page();
    const SpoolPage& chpids = pages[0];
    const SpoolText* first = nullptr;
    // rfind with position 0 tests for a prefix: the link's first line is the one that begins with
    // the path's name.
    for (const SpoolText& text : chpids.texts)
        if (text.text.rfind(trimmedName(link_.path), 0) == 0)
            first = &text;
    ASSERT_NE(first, nullptr);
    std::vector<const SpoolText*> continuations;
    // Continuations are indented by 4.5 indents against 3 for the first line, which tells them
    // apart from other text further down the page.
    for (const SpoolText& text : chpids.texts)
        if (text.y > first->y && text.x == page.leftMargin + 45 * page.indent / 10)
            continuations.push_back(&text);
    ASSERT_FALSE(continuations.empty()) << first->text;
    EXPECT_EQ(continuations.front()->y, first->y + page.lineHeight[RPT_FONT_BODY]);
    EXPECT_EQ(onLine(chpids, continuations.front()->y).size(), 1u) << "no losses on a continuation";
    // Together the lines hold the whole link, each continuation starting
    // at the object the one before it ended with.
    std::string joined = first->text;
    for (const SpoolText* line : continuations) {
        const std::string& text = line->text;
        const size_t start = text.find("   -");
        ASSERT_NE(start, std::string::npos) << text;
        // If the first line ends in "U", the next reads "U   -label-   W". Here start is the
        // length of "U", so the overlap is compared and only the part behind it is appended; the
        // repeated name enters the joined text once.
        EXPECT_EQ(joined.substr(joined.size() - start), text.substr(0, start)) << text;
        joined += text.substr(start);
    }
    const std::string label = "LONGCABLELABEL16";
    EXPECT_EQ(joined, trimmedName(link_.path) + hop(label, link_.upper) + hop(label, link_.lower) +
                          hop(label, link_.interface));
}

// The large installation's serial links are those of its chained director
// ports, each held by the lower port: one line each in the switch section.
TEST_F(FiberLinkPrintTest, TheLargeInstallationsLinksPrintOneLineEachOnThePagesItsManifestCounts)
{
    kwbtest::HostModel host;
    kwbtest::buildLargeInstallation(host, 1);
    kwbtest::PlacedModel::closeUnit();
    // The expected number comes from the model itself: a port counts when it holds a link, so each
    // link is counted at its holder alone.
    size_t held = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT))
        held += reinterpret_cast<tagDIRPORT*>(record)->cm.lpTamboLink != nullptr ? 1 : 0;
    ASSERT_GT(held, 0u);
    // Runs the job directly instead of through print(), since the comparison with the manifest and
    // the PDF needs the whole job, its first page included.
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(rpt_eslk_printFiberLinkReport(job.dc()));
    ASSERT_TRUE(job.finish());
    const kwbtest::SpoolJob spooled = lastJob();
    const ReportPage& page = rpt_page();
    size_t links = 0;
    for (const SpoolPage& each : spooled.pageViews)
        for (const SpoolText& text : each.texts)
            links += text.x == page.leftMargin + 3 * page.indent && text.text != "Composition" ? 1 : 0;
    EXPECT_EQ(links, held);
    EXPECT_GT(spooled.pages, 4) << "more than the four sections' first pages";
    EXPECT_EQ(kwbtest::pdfInfo(spooled.folder + "/job.pdf").pages, spooled.pages);
}

} // namespace

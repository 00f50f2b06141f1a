// The index on a print job of the A4 test printer, read back from the
// spool.
#include "graf/rptindex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "graf/graf.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "report_fixture.h"

namespace {

using kwbtest::ReportJob;
using kwbtest::SpoolPage;
using kwbtest::SpoolText;

// Prints the index on jobs of the A4 test printer and checks the spooled pages for headings, entry
// order, bold references and wrapping. A test places objects in the model, attaches page
// references with setRefs after the job has started, and calls printIndex, which prints, finishes
// the job and returns what follows the first page. Two tests call rptindex_printEntry directly and
// read the first page instead. The report mask is global, so the fixture clears it before a test
// and puts the former value back afterwards.
class IndexTest : public kwbtest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        mask_ = getGnReportSet();
        setGnReportSet(0);
    }
    void TearDown() override
    {
        setGnReportSet(mask_);
        ReportTest::TearDown();
    }
    // The pages the index printed, after the job's own first page.
    std::vector<SpoolPage> printIndex(ReportJob& job)
    {
        // These are EXPECTs because the method returns a value, and a failing ASSERT could not
        // return from it. The job has to be finished before its pages are read from the spool.
        EXPECT_TRUE(rptindex_printIndex(job.dc()));
        EXPECT_TRUE(job.finish());
        std::vector<SpoolPage> pages = lastJob().pageViews;
        // Erasing the front needs at least one page; a test that expects one index page therefore
        // expects two in the whole job.
        pages.erase(pages.begin());
        return pages;
    }
    static void setRefs(const void* object, const char* refs)
    {
        // The references are keyed by the object's address as a header and replace what was stored
        // for that object before.
        rpt_page().pageRefs[static_cast<const tagHEADER*>(object)] = refs;
    }
    int32_t mask_ = 0;
    kwbtest::PlacedModel model_{1000, 1000};
};

TEST_F(IndexTest, WithoutReferencesOnlyTheTitleAndTheFooter)
{
    // The controller gets no page references, so its presence in the model must not bring up its
    // section heading.
    model_.controller(RECT{0, 0, 10, 10});
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const std::vector<SpoolPage> pages = printIndex(job);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolText* title = pages[0].find("Index");
    ASSERT_TRUE(title);
    EXPECT_EQ(pages[0].find("Controllers, by label"), nullptr);
    EXPECT_EQ(pages[0].textLine().find("Processors"), std::string::npos);
    ASSERT_FALSE(rpt_page().contents.empty());
    // The index also enters itself in the table of contents: the title, then a tab between blanks.
    // rfind with position 0 tests only the start, leaving the rest of the entry open.
    EXPECT_EQ(rpt_page().contents[0].rfind("Index \t ", 0), 0u);
}

TEST_F(IndexTest, AnEntryPrintsItsPagesAndTheBoldOnesInBold)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    int32_t y = page.topMargin;
    const int32_t x0 = page.leftMargin + page.indent;
    // In "3,B7" the B marks page 7 as bold and is not printed itself. The entry comes out as
    // "PART1 ", "3", ", " and "7", each a text of its own on the spool.
    ASSERT_TRUE(rptindex_printEntry(job.dc(), "PART1", "3,B7", y, x0));
    // y is passed by reference and moves down by one body line for an entry that fits on one line.
    EXPECT_EQ(y, page.topMargin + page.lineHeight[RPT_FONT_BODY]);
    EXPECT_TRUE(job.finish());
    const SpoolPage printed = lastJob().pageViews.at(0);
    const SpoolText* name = printed.find("PART1 ");
    const SpoolText* three = printed.find("3");
    const SpoolText* seven = printed.find("7");
    ASSERT_TRUE(name && three && seven && printed.find(", "));
    EXPECT_EQ(name->x, x0);
    EXPECT_LT(three->x, seven->x);
    EXPECT_GT(seven->weight, three->weight);
}

TEST_F(IndexTest, ALongNameAndManyPagesWrapWithinThePage)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const ReportPage& page = rpt_page();
    std::string refs;
    // Builds "1,2,3" and so on up to 200, with no comma before the first number.
    for (int i = 1; i <= 200; ++i)
        refs += (i > 1 ? "," : "") + std::to_string(i);
    int32_t y = page.topMargin;
    ASSERT_TRUE(rptindex_printEntry(job.dc(), "CONTROLLER ONE", refs, y, page.leftMargin + page.indent));
    // More than two line heights means that the list wrapped at least twice.
    EXPECT_GT(y, page.topMargin + 2 * page.lineHeight[RPT_FONT_BODY]);
    EXPECT_TRUE(job.finish());
    const SpoolPage printed = lastJob().pageViews.at(0);
    // The check covers where each text starts, not where it ends.
    for (const SpoolText& text : printed.texts)
        EXPECT_LT(text.x, page.pageWidth - page.rightMargin) << text.text;
}

// Patchports are connectors too, but only converters have this heading.
TEST_F(IndexTest, TheConvertersHeadingListsConvertersOnly)
{
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    const struct {
        uint16_t kind;
        const char* refs;
    } connectors[] = {{CONNECTOR_PATCHPORT, "91"}, {CONNECTOR_PARALLEL_TO_SERIAL, "92"}};
    // Both connectors get references, so the patchport's absence below cannot come from a lack of
    // page numbers.
    for (const auto& c : connectors)
        setRefs(model_.connector(RECT{0, 0, 10, 10}, c.kind), c.refs);
    const std::vector<SpoolPage> pages = printIndex(job);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolText* heading = pages[0].find("Converters, by label");
    const SpoolText* serials = pages[0].find("Serial numbers");
    ASSERT_TRUE(heading && serials) << pages[0].textLine();
    int converters = 0;
    // Entries are assigned to the section by height: below its heading and above the next one,
    // "Serial numbers".
    for (const SpoolText& text : pages[0].texts)
        if (text.y > heading->y && text.y < serials->y) {
            EXPECT_NE(text.text, "91") << pages[0].textLine();
            converters += text.text == "92";
        }
    EXPECT_EQ(converters, 1) << pages[0].textLine();
}

TEST_F(IndexTest, DirectorsFollowTheirHostSwitchNumbers)
{
    // The directors are made in descending order of switch number, so creation order would give
    // the wrong result: 0x20 carries page 41 and 0x10 page 42, hence 42 has to stand above 41.
    const uint32_t numbers[] = {0x20, 0x10};
    const char* refs[] = {"41", "42"};
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    for (int i = 0; i < 2; ++i) {
        tagDIR* dir = model_.director(RECT{0, 0, 10, 10});
        auto* hswitch = reinterpret_cast<tagHSWITCH*>(undo_saveNew(TYPE_HSWITCH));
        hswitch->ulSwitchNum = numbers[i];
        // Director and host switch are linked in both directions, and the number to sort by is in
        // the switch.
        hswitch->lpDir = dir;
        dir->lpHSwitch = hswitch;
        setRefs(dir, refs[i]);
    }
    const std::vector<SpoolPage> pages = printIndex(job);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolText* lower = pages[0].find("42");
    const SpoolText* higher = pages[0].find("41");
    ASSERT_TRUE(pages[0].find("Switches") && lower && higher);
    EXPECT_LT(lower->y, higher->y);
}

TEST_F(IndexTest, UserFieldSectionsFollowTheIndexMask)
{
    std::strcpy(getSZUserFieldTitle(0), "Owner");
    std::strcpy(getSZUserFieldTitle(1), "Room");
    // Given in reverse alphabetical order, so that the sorted output differs from the order of
    // creation.
    const char* owners[] = {"zeta", "alpha"};
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    for (const char* owner : owners) {
        tagCONTROLLER* controller = model_.controller(RECT{0, 0, 10, 10});
        // As the program makes controllers: with a segment array.
        controller->vlaSegments = vla_saveNew(0);
        std::string text = owner;
        controller->lpUserFields[0] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(text.data()));
        std::string room = "R1";
        controller->lpUserFields[1] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(room.data()));
        setRefs(controller, "2");
    }
    // Bit 0 selects user field 0, "Owner". Field 1 stays unselected, so neither its title "Room"
    // nor its value "R1" may appear, although both controllers have it filled in.
    setGnReportSet(1);
    const std::vector<SpoolPage> pages = printIndex(job);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolText* heading = pages[0].find("Owner");
    const SpoolText* alpha = pages[0].find("alpha, ");
    const SpoolText* zeta = pages[0].find("zeta, ");
    ASSERT_TRUE(heading && alpha && zeta);
    EXPECT_LT(heading->y, alpha->y);
    EXPECT_LT(alpha->y, zeta->y);
    EXPECT_EQ(pages[0].find("Room"), nullptr);
    EXPECT_EQ(pages[0].find("R1, "), nullptr);
}

// A processor's user fields live in its view, which the pools keep without
// a user-field block: the index reads them there and lists the processor.
TEST_F(IndexTest, AProcessorsUserFieldIsReadFromItsView)
{
    std::strcpy(getSZUserFieldTitle(0), "Owner");
    ReportJob job("A4");
    ASSERT_TRUE(job.start());
    tagMACHINE* machine = model_.machine(RECT{0, 0, 10, 10});
    tagHPROC* hproc = model_.hostProcessor(machine, false);
    // Points the host processor at the first view of the machine's first domain; the owner text is
    // then stored in that view.
    hproc->lpView =
        reinterpret_cast<tagVIEW*>(vla_get(reinterpret_cast<tagDOMAIN*>(vla_get(machine->vlaDomains, 0))->vlaViews, 0));
    // As the program makes views: with a partition array.
    hproc->lpView->vlaLpars = vla_saveNew(0);
    std::string owner = "lab";
    hproc->lpView->lpUserFields[0] = reinterpret_cast<tagHEADER*>(string_saveAndAdd(owner.data()));
    // The page reference belongs to the machine, not to the host processor, and the lookup below
    // starts from the machine's header too.
    setRefs(machine, "1");
    EXPECT_EQ(rptindex_userFieldText(&machine->hdr, 0), "lab");
    setGnReportSet(1);
    const std::vector<SpoolPage> pages = printIndex(job);
    ASSERT_EQ(pages.size(), 1u);
    const SpoolText* heading = pages[0].find("Owner");
    ASSERT_NE(heading, nullptr) << pages[0].textLine();
}

} // namespace

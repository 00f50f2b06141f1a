// The processor copy wizard against the HOM server stand-in in-process:
// the pages each source gets, the entry functions, the copy each summary
// activation makes with the targets chosen on the target pages (the "SMI "
// mapping record read back whole), and a copy the host refuses once.
#include "main/copywiz/copyprocwiz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "copyproc_fixture.h"
#include "main/copywiz.h"
#include "main/copywiz/copychpids.h"
#include "main/copywiz/copycncts.h"
#include "main/copywiz/copymaps.h"
#include "main/copywiz/copytargets.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

using CopyProcWizardTest = CopyProcFixture;

// The wizard is built but not run here: its page list already exists once the constructor returns.
// The last step hands the constructor a CHPID's header, a kind of object without a page list.
TEST_F(CopyProcWizardTest, EachSourceGetsItsPagesInSheetOrderAndAnyOtherObjectIsAnInternalFailure)
{
    struct Case {
        const char* name;
        tagHEADER* object;
        int capacity;
        std::vector<int> pages;
        const char* firstTitle;
    };
    // Nine pages shared by the SMP processor and the channel subsystem cases. With the overview
    // put in front they make ten, the value of both capacity constants.
    const std::vector<int> processorPages = {1004, 1005, 1006, 1007, 1008, 1009, 1011, 1012, 1010};
    // The list is taken by value, so inserting the overview changes a copy and the next case still
    // starts from the nine shared pages.
    auto with = [](int first, std::vector<int> rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    const Case cases[] = {
        {"XMP processor",
         &x1->hdr,
         COPYPROC_XMP_PAGES,
         {1001, 1005, 1009, 1011, 1012, 1010},
         "Copy XMP Processor - Overview"},
        {"SMP processor", &p1->hdr, COPYPROC_PROCESSOR_PAGES, with(1002, processorPages),
         "Copy SMP Processor - Overview"},
        {"channel subsystem", &HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES, with(1003, processorPages),
         "Copy Channel Subsystem - Overview"},
        {"partition",
         &lp1->hdr,
         COPYPROC_PARTITION_PAGES,
         {1013, 1014, 1008, 1009, 1011, 1012, 1010},
         "Copy Partition - Overview"},
    };
    // The constants are pinned to the lengths of the lists above: six ids, one and nine, one and
    // nine, seven. A page added to a sheet needs its list and its constant changed together.
    EXPECT_EQ(COPYPROC_XMP_PAGES, 6);
    EXPECT_EQ(COPYPROC_PROCESSOR_PAGES, 10);
    EXPECT_EQ(COPYPROC_CSS_PAGES, 10);
    EXPECT_EQ(COPYPROC_PARTITION_PAGES, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyProcessorWizard wizard(c.object, c.capacity);
        EXPECT_EQ(pageIds(wizard), c.pages) << "the capacity holds them all";
        EXPECT_EQ(static_cast<CopyWizardPage*>(wizard.getPage(0))->getPageTitle(), c.firstTitle);
    }
    kwbtest::ThrowingFatalEnd throwing;
    tagHCHPID* chpid = hiHChpid_find("P1", 0, 0x40);
    // The next statement takes the address of a member through this pointer, so the test has to
    // stop here if the CHPID is not found.
    ASSERT_NE(chpid, nullptr);
    EXPECT_INTERNAL_FAILURE(CopyProcessorWizard(&chpid->hdr, 10));
}

TEST_F(CopyProcWizardTest, TheEntryFunctionsRunTheSheetFromItsOverviewToItsFirstTargetPageAndCancelChangesNothing)
{
    // The entry functions do not share a result type: the channel subsystem's result is compared
    // with 0 here, so that one table of bool functions can hold the four.
    struct Case {
        const char* name;
        std::function<bool()> run;
        int overview;
        int targetControl;
    };
    // One entry function serves both kinds of processor. P1 must open with overview 1002 and X1
    // with 1001, so the sheet follows the processor's kind and not the function called.
    const Case cases[] = {
        {"processor", [&] { return runCopyProcessorWizard(window(), p1); }, 1002, COPYTGT_IDC_INTO_SMP},
        {"XMP processor", [&] { return runCopyProcessorWizard(window(), x1); }, 1001, COPYTGT_IDC_ID},
        {"channel subsystem", [&] { return runCopyChannelSubsystemWizard(window(), HProc_getHCP(x1, 1)) != 0; }, 1003,
         COPYTGT_IDC_INTO_CSS},
        {"partition", [&] { return runCopyPartitionWizard(window(), lp1); }, 1013, COPYTGT_IDC_PART_PROCESSOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the units and the request log left by the set-up or the case before, so that the
        // zero copies and empty unit list below speak for this case alone.
        ready();
        kwbtest::expectStoreUnchanged([&] {
            // The answer is registered before the run, because the sheet is driven from inside the
            // entry function's call, which returns once the sheet is cancelled.
            user.answerDialog(c.overview, [&](kwbtest::Dialog& sheet) {
                sheet.click(ID_WIZNEXT);
                user.pump();
                EXPECT_TRUE(sheet.visible(c.targetControl));
                sheet.cancel();
            });
            EXPECT_FALSE(c.run());
        });
        EXPECT_EQ(copies(), 0u);
        // A sheet cancelled before its summary has not even started a unit of work, unlike one
        // that goes back from the summary, which leaves a start and a backout.
        EXPECT_TRUE(unitLog.units().empty());
    }
}

TEST_F(CopyProcWizardTest, APartitionCopySendsItsTargetAndMappedChpidsOnceAnActivation)
{
    // The context belongs to the wizard and is read through a reference, both while the sheet runs
    // and after run() has returned, so the wizard must outlive those checks.
    CopyProcessorWizard wizard(&lp1->hdr, COPYPROC_PARTITION_PAGES);
    CopyProcPartContext& c = wizard.context();
    ASSERT_EQ(c.chpidCount, 2);
    user.answerDialog(COPYPROC_PARTITION_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.items(COPYTGT_IDC_PART_PROCESSOR)[sheet.selection(COPYTGT_IDC_PART_PROCESSOR)], "P1");
        // The fixture gave P1 the partitions LP1 and LP2 with numbers 1 and 2, so LP3 and 3 are
        // the first free name and number.
        sheet.setText(COPYTGT_IDC_PART_NAME, "LP3");
        sheet.setText(COPYTGT_IDC_PART_DESCRIPTION, "copy of LP1");
        sheet.select(COPYTGT_IDC_PART_NUMBER, "3");
        user.pump();
        sheet.click(ID_WIZNEXT);
        // P1's own CHPIDs are dedicated: neither keeps its number.
        sheet.setText(COPYCHP_IDC_TARGET, "50");
        // Five counts the mapping page itself, so Next is clicked four times: from 1008 through
        // 1009, 1011 and 1012 to the summary 1010.
        walkToSummary(sheet, 5);
        // The stand-in makes no CHPIDs for a partition's copy: no mapping.
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT),
                  "The partition P1.LP1 was copied successfully to partition LP3 in processor P1.\r\n"
                  "The selected scenario was a 'repeat' scenario.\r\n\r\n"
                  "The following partition has been created in processor P1:\r\n"
                  "Name      ZOV-ID  Usage  Description\r\n"
                  "LP3          1                                           \r\n\r\n");
        // The copy goes out when the summary is shown, before Finish is clicked, so it is already
        // counted here.
        EXPECT_EQ(copies(), 1u);
        // Back returns along the recorded path: to the controller page.
        sheet.click(ID_WIZBACK);
        EXPECT_TRUE(sheet.visible(COPYCNC_IDC_CU_NO_ENTRIES));
        walkToSummary(sheet, 2);
        EXPECT_EQ(copies(), 2u) << "a new copy on each activation";
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.run(window()), 1);
    // The chosen number is checked in the context because the processor's partition list cannot
    // show it: the summary above lists LP3 with 1.
    EXPECT_EQ(c.targetPartitionNumber, 3);
    EXPECT_EQ(c.targetPartitionNumberGiven, 'Y');
    // The first summary starts a unit, Back backs it out, the second summary starts another, and
    // Finish ends that one under the name 'Copy'. Two copies are sent, yet one stays.
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout", "start", "end 'Copy'"}));
    // The stand-in keeps the source's number; the copy is known by its name.
    tagHPART* copy = nullptr;
    // The loop walks the whole list and keeps a match once found. The pointer stays null if no
    // partition bears the name.
    for (tagHPART* part : listOf(p1))
        copy = std::strcmp(part->szName, "LP3") == 0 ? part : copy;
    ASSERT_NE(copy, nullptr) << "the copy stands";
    const std::vector<HomRecord> smi = mappingRecords();
    ASSERT_EQ(smi.size(), 2u);
    // CHPID 41 was given no target, so it has no entry and the record holds 40 to 50 alone. With
    // no partition pairs its size is 104 + 9 = 113 bytes.
    EXPECT_EQ(smi.back(), expectedMapping({}, {{0x40, 0x50, 255, 255, 255, 255, 0, 'N', 0}}));
}

TEST_F(CopyProcWizardTest, AChannelSubsystemCopyIntoAnXMPProcessorSendsThePartitionMap)
{
    CopyProcessorWizard wizard(&HCP_getHCS(HProc_getHCP(x1, 1))->hdr, COPYPROC_CSS_PAGES);
    CopyProcPartContext& c = wizard.context();
    // Both counts decide which rows the mapping pages offer, so the test stops here if the source
    // was not read as the fixture built it.
    ASSERT_EQ(c.partitionCount, 2);
    ASSERT_EQ(c.chpidCount, 1);
    user.answerDialog(COPYPROC_CSS_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(sheet.checked(COPYTGT_IDC_INTO_CSS));
        // P1 is missing from the choice because it is not an XMP processor and cannot take a
        // further channel subsystem.
        EXPECT_EQ(sheet.items(COPYTGT_IDC_PROCESSOR), (std::vector<std::string>{"X1"}));
        sheet.click(ID_WIZNEXT);
        // X1's limit of four channel subsystems gives ids 0 to 3. Subsystem 0 stays in the list
        // although it exists already; just the source, 1, is left out.
        EXPECT_EQ(sheet.items(COPYTGT_IDC_CSS_ID), (std::vector<std::string>{"0", "2", "3"}))
            << "not the source itself";
        sheet.select(COPYTGT_IDC_CSS_ID, "2");
        sheet.setText(COPYTGT_IDC_CSS_DESCRIPTION, "copy of X1.1");
        sheet.setText(COPYTGT_IDC_SET_DEVICES, "65280");
        sheet.click(ID_WIZNEXT);
        // The name is put together from the processor and the chosen id, X1 and 2, and is read
        // after Next has left the page where the id was chosen.
        EXPECT_STREQ(c.targetName, "X1.2");
        // X1 has LX1 and LX2 already.
        sheet.setText(COPYMAP_IDC_EDIT, "LXB");
        // Row n's edit field has the id of the first plus n. The fixture made LX2 before LX1, yet
        // row 0 stands for LX1, as the pairs in the mapping record confirm.
        sheet.setText(COPYMAP_IDC_EDIT + 1, "LXC");
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.text(COPYCHP_IDC_TARGET), "10") << "its own number, free in CSS 2";
        // A number other than the proposed one is typed, so that the record proves the entered
        // target is sent and not the default.
        sheet.setText(COPYCHP_IDC_TARGET, "11");
        walkToSummary(sheet, 5);
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT),
                  "The channel subsystem X1.1 was copied successfully to channel subsystem X1.2.\r\n"
                  "The selected scenario was a 'repeat' scenario.\r\n\r\n"
                  "The following channel subsystem has been created:\r\n"
                  "ID  Description\r\n"
                  "02                                  \r\n\r\n"
                  "Maximum number of devices:\r\n"
                  "in subchannel set 0:  00000\r\n"
                  "in subchannel set 1:  00000\r\n"
                  "in subchannel set 2:  00000\r\n\r\n"
                  "Partitions of the source channel subsystem/processor have been mapped to partitions on the target "
                  "channel subsystem as follows:\r\n"
                  "Source Partition  Target Partition\r\n"
                  "LX1               LXB             \r\n"
                  "LX2               LXC             \r\n\r\n"
                  "The following list shows all partitions on the target channel subsystem:\r\n"
                  "Name      CSS-ID  ZOV-ID  Usage  Description\r\n"
                  "LXB          2       1                                           \r\n"
                  "LXC          2       2                                           \r\n\r\n\r\n"
                  "CHPIDs of the source channel subsystem/processor have been mapped to CHPIDs on the target channel "
                  "subsystem as follows:\r\n"
                  "Source CHPID                Target CHPID           Spanned with\r\n"
                  "X1.1.10 S CBR               X1.2.11 S ???          ------     \r\n\r\n\r\n"
                  "The following list shows all CHPIDs on the target channel subsystem.\r\n"
                  "Also, the selected CHPID<->switch port connections and CHPID<->controller interface connections "
                  "are shown in the list:\r\n"
                  "X1.2.11 S ???  Not connected \r\n\r\n\r\n\r\n")
            << "the partitions renamed and CHPID 10 made 11 by the mapping";
        // This has to be checked while the sheet is open: the new subsystem exists from the
        // summary's copy until Cancel backs the unit out.
        EXPECT_NE(hiHCS_find("X1", 2), nullptr);
        sheet.cancel();
    });
    // Cancel gives 0 even though a copy was sent and had succeeded; the partition test gets 1 by
    // Finish.
    EXPECT_EQ(wizard.run(window()), 0);
    EXPECT_EQ(sent(HRB_COPY, HRB_CSS), 1u);
    const std::vector<HomRecord> smi = mappingRecords();
    ASSERT_EQ(smi.size(), 1u);
    // Two partition pairs and one CHPID make 104 + 32 + 9 = 145 bytes. The entry's channel
    // subsystem byte is 1, that of the source, and not the target's 2.
    EXPECT_EQ(smi[0],
              expectedMapping({{"LX1", "LXB"}, {"LX2", "LXC"}}, {{0x10, 0x11, 255, 255, 255, 255, 1, 'N', 0x20}}));
    EXPECT_EQ(hiHCS_find("X1", 2), nullptr) << "Cancel backed it out";
}

TEST_F(CopyProcWizardTest, AProcessorCopyRefusedOnceShowsTheFailureAndBackThenNextCopiesOnce)
{
    CopyProcessorWizard wizard(&p1->hdr, COPYPROC_PROCESSOR_PAGES);
    // Set before the sheet runs, this refuses the first copy request and lets the second through,
    // so one run shows both outcomes.
    failNext(HRB_COPY);
    user.answerDialog(COPYPROC_SMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        // The reply to the host's message is registered ahead of the walk, since the message comes
        // up while the summary page is making its copy.
        answerHostMessage();
        sheet.click(ID_WIZNEXT);
        sheet.click(COPYTGT_IDC_INTO_SMP);
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "P9");
        user.pump();
        sheet.click(ID_WIZNEXT);
        // The Next above and three more here reach the summary. Sheet order from page 1005 to 1010
        // would take seven steps, so three pages are passed over for a copy into a new SMP
        // processor.
        walkToSummary(sheet, 4);
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_SUMMARY_TEXT), "The processor P1 was not copied to the processor P9.\r\n"
                                                        "The selected scenario was a 'repeat' scenario.\r\n\r\n");
        EXPECT_EQ(sheet.text(COPYWIZ_IDC_STATUS), "Click  Back or Cancel.");
        // After a refusal there is nothing to keep, so Finish stays disabled until a later
        // activation of the summary succeeds.
        EXPECT_FALSE(sheet.enabled(ID_WIZFINISH));
        // The count is of requests sent, not of copies that succeeded, so the refused one is
        // included.
        EXPECT_EQ(copies(), 1u);
        sheet.click(ID_WIZBACK);
        EXPECT_TRUE(sheet.visible(COPYCNC_IDC_CU_NO_ENTRIES)) << "back to the controller page";
        walkToSummary(sheet, 2);
        // Finding the text at position 0 is a test of the beginning alone; the lists that follow
        // in the summary are not compared.
        EXPECT_EQ(
            sheet.text(COPYWIZ_IDC_SUMMARY_TEXT).rfind("The processor P1 was copied successfully to processor P9.", 0),
            0u);
        EXPECT_TRUE(sheet.enabled(ID_WIZFINISH));
        sheet.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.run(window()), 1);
    EXPECT_EQ(copies(), 2u);
    EXPECT_EQ(sent(HRB_COPY, HRB_PROC), 2u);
    // The refused copy's unit is backed out as well, so the order is the same as for a copy that
    // succeeded and was then left by Back.
    EXPECT_EQ(unitLog.units(), (std::vector<std::string>{"start", "backout", "start", "end 'Copy'"}));
    EXPECT_NE(hiHProc_find("P9"), nullptr);
    // The undo entry takes its label from the name under which the unit ended, 'Copy'.
    EXPECT_EQ(undoText(), "Undo Copy\tAlt+Backspace");
}

} // namespace
} // namespace maintest

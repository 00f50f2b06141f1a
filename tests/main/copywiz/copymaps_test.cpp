// The map-partitions and scenario pages of the copy wizard, driven as the
// user drives them: the names each source partition gets in the target
// processor with their checks in row order, the hint of the suggested
// names, and the scenario's resets once per change.
#include "main/copywiz/copymaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "copyproc_fixture.h"
#include "main/copywiz/copytargets.h"

namespace maintest {
namespace {

// Every test but the scenario one goes through onMapPartitions, which walks the sheet up to the
// page and passes it to the test. Rows are numbered from 0, and the edit of a row has the id
// COPYMAP_IDC_EDIT plus the row.
class CopyMapsTest : public CopyProcFixture {
protected:
    // The sheet of the source on its map-partitions page (the copy into a
    // new channel subsystem of X1), acted on and cancelled.
    void onMapPartitions(tagHEADER* source, int pages, const std::function<void(kwbtest::Dialog&)>& act)
    {
        wizard_ = std::make_unique<CopyProcessorWizard>(source, pages);
        // The overview differs by kind of source, so its id is taken from the wizard's first page
        // and one helper serves all of them.
        const int overview = static_cast<CopyWizardPage*>(wizard_->getPage(0))->getPageId();
        user.answerDialog(overview, [&](kwbtest::Dialog& sheet) {
            sheet.click(ID_WIZNEXT);
            sheet.click(COPYTGT_IDC_INTO_CSS);
            // Chosen before Next, since the following pages take their names from this target.
            // Without a name here the processor already offered stays, which is X1.
            if (!intoProcessor_.empty())
                sheet.select(COPYTGT_IDC_PROCESSOR, intoProcessor_);
            sheet.click(ID_WIZNEXT);
            sheet.click(ID_WIZNEXT);
            user.pump();
            act(sheet);
            sheet.cancel();
        });
        wizard_->run(window());
    }
    // Lets a test ask the page for state that no control shows, such as needsAttention().
    CopyProcWizardMapPartitionsPage& page()
    {
        for (int i = 0; i < wizard_->getPageCount(); ++i)
            if (auto* p = dynamic_cast<CopyProcWizardMapPartitionsPage*>(wizard_->getPage(i)))
                return *p;
        throw std::logic_error("no map-partitions page");
    }
    // Next is refused with the error text; the row's edit has the focus.
    void refused(kwbtest::Dialog& sheet, const std::string& text, int row)
    {
        // The answer is given before the click, because the message box is modal and the click
        // does not return until it is closed.
        user.answerBox(IDOK, {text, std::nullopt, MB_OK | MB_ICONERROR});
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(GetFocus(), sheet.item(COPYMAP_IDC_EDIT + row));
    }
    static void clear(kwbtest::Dialog& sheet, int id)
    {
        sheet.setText(id, "");
        sheet.key(VK_DELETE);
    }
    tagHCS* css(uint32_t id) { return HCP_getHCS(HProc_getHCP(x1, id)); }

    // Kept after the sheet opens, so that the callbacks can read the context and the page.
    std::unique_ptr<CopyProcessorWizard> wizard_;
    // The XMP processor chosen on the target type page; none: as offered.
    std::string intoProcessor_;
};

TEST_F(CopyMapsTest, ASourceWithoutPartitionsOnlySaysSoAndNextPassesWithAnEmptyMap)
{
    onMapPartitions(&css(0)->hdr, COPYPROC_CSS_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(COPYMAP_IDC_TEXT), "No partition is defined in the source channel subsystem or SMP "
                                                "processor. Hence, partition mapping does not apply.");
        // Relies on the ids of the headers and names being consecutive. A control given an id in
        // between is checked as well.
        for (int id = COPYMAP_IDC_SOURCE_HEADER; id <= COPYMAP_IDC_TARGET_NAME2; ++id)
            EXPECT_FALSE(sheet.visible(id)) << id;
        EXPECT_FALSE(sheet.visible(COPYMAP_IDC_EDIT));
        EXPECT_FALSE(sheet.visible(COPYMAP_IDC_HINT));
        // An empty map has no name to check, so Next must go on without a message box.
        sheet.click(ID_WIZNEXT);
        EXPECT_EQ(sheet.caption(), "Copy Channel Subsystem - Map CHPIDs");
        EXPECT_TRUE(wizard_->context().partitionMap.empty());
    });
}

TEST_F(CopyMapsTest, OnePartitionHidesTheSecondColumnAndTheSuggestedNamesShowTheHintOnce)
{
    // Into another XMP processor, where the source's names are free.
    changeModel([&] {
        // A third channel subsystem of X1 holds the one partition. Copied within X1, LY1 would
        // clash with itself; X2 has no such name, so it can be suggested unchanged.
        HCS_bindToNewPCS(model.cs(x1, 2));
        model.part(x1, "LY1", 2, 1);
        HCS_bindToNewPCS(model.cs(proc("X2", true, "2964", "N30"), 0));
    });
    intoProcessor_ = "X2";
    onMapPartitions(&css(2)->hdr, COPYPROC_CSS_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_TRUE(sheet.visible(COPYMAP_IDC_SOURCE_HEADER));
        for (int id = COPYMAP_IDC_SOURCE_HEADER2; id <= COPYMAP_IDC_TARGET_NAME2; ++id)
            EXPECT_FALSE(sheet.visible(id)) << id;
        EXPECT_EQ(sheet.text(COPYMAP_IDC_LABEL), "X1.2.LY1");
        EXPECT_EQ(sheet.text(COPYMAP_IDC_EDIT), "LY1");
        EXPECT_EQ(sheet.text(COPYMAP_IDC_TARGET_NAME), "X2.0");
        EXPECT_TRUE(sheet.visible(COPYMAP_IDC_HINT));
        EXPECT_TRUE(page().isHintShown());
        // The hint belongs to untouched suggestions. After this edit it stays away even when the
        // page is shown anew, while the typed name is kept.
        sheet.setText(COPYMAP_IDC_EDIT, "LYZ");
        EXPECT_FALSE(sheet.visible(COPYMAP_IDC_HINT)) << "the first change hides it";
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_FALSE(sheet.visible(COPYMAP_IDC_HINT)) << "once after a reset";
        EXPECT_EQ(sheet.text(COPYMAP_IDC_EDIT), "LYZ") << "Back kept it";
    });
}

// The cases share one sheet and each must be refused, so the page never moves on in between. Each
// has one fault, and the row given is where the focus must land.
TEST_F(CopyMapsTest, TheNamesAreCheckedInRowOrderAndAReservedPartitionStaysReserved)
{
    // P1's partitions LP1, LP2 and a reserved one; X1 has LX1 and LX2.
    changeModel([&] { model.part(p1, "*", 0, 0); });
    struct Case {
        std::vector<const char*> names; // LP1's and LP2's
        const char* refusal;
        int row;
    };
    // The map runs in name order: "*", LP1, LP2.
    const Case cases[] = {
        {{"", "LP2"}, "The partition name must not be blank.", 1},
        {{"9AB", "LP2"}, "Target partition ID 9AB is invalid. Please, respecify it.", 1},
        {{"*", "LP2"}, "Named partition may not be reserved when copying.", 1},
        {{"LX1", "LP2"}, "The partition name LX1 is not unique for processor X1.\nPlease respecify.", 1},
        {{"LPX", "lpx"},
         "The target partition ID LPX has been already specified for another source partition.\nPlease respecify.",
         2},
    };
    onMapPartitions(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(COPYMAP_IDC_LABEL), "P1.*");
        EXPECT_EQ(sheet.text(COPYMAP_IDC_EDIT), "*");
        EXPECT_FALSE(sheet.enabled(COPYMAP_IDC_EDIT)) << "a reserved partition stays reserved";
        for (const Case& k : cases) {
            SCOPED_TRACE(k.refusal);
            for (int row = 0; row < 2; ++row) {
                // Row 0 is the reserved partition, whose edit is disabled, so typing starts one
                // row further down.
                clear(sheet, COPYMAP_IDC_EDIT + 1 + row);
                sheet.setText(COPYMAP_IDC_EDIT + 1 + row, k.names[static_cast<size_t>(row)]);
            }
            refused(sheet, k.refusal, k.row);
        }
        // Row 1 still holds LPX from the last case, so changing row 2 is enough to make the map
        // valid.
        sheet.setText(COPYMAP_IDC_EDIT + 2, "LPY");
        sheet.click(ID_WIZNEXT);
        const std::vector<PartitionMapEntry>& map = wizard_->context().partitionMap;
        ASSERT_EQ(map.size(), 3u);
        EXPECT_STREQ(map[0].targetPartName, "*");
        EXPECT_STREQ(map[1].targetPartName, "LPX");
        EXPECT_STREQ(map[2].targetPartName, "LPY");
    });
}

TEST_F(CopyMapsTest, ASourceOfMorePartitionsThanThePageHasRowsIsRefusedOnNext)
{
    // P1's LP1 and LP2 and 15 more: one over the page's 16 rows.
    changeModel([&] {
        // LQ10 to LQ24, which with LP1 and LP2 makes 17 partitions.
        for (int i = 0; i < 15; ++i)
            model.part(p1, ("LQ" + std::to_string(10 + i)).c_str(), 0, 0);
    });
    onMapPartitions(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
        const std::string caption = sheet.caption();
        EXPECT_TRUE(sheet.visible(COPYMAP_IDC_EDIT + COPYMAP_ROWS - 1));
        user.answerBox(IDOK, {"The source has 17 partitions, more than the 16 a copy can map.\n"
                              "The partitions cannot be copied.",
                              std::nullopt, MB_OK | MB_ICONERROR});
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), caption) << "the page stays";
        // The refusal does not cut the map to the rows shown: all 17 entries are still there.
        EXPECT_EQ(wizard_->context().partitionMap.size(), 17u);
    });
}

TEST_F(CopyMapsTest, ANameOfTheTargetProcessorOrTwiceGivenNeedsAttentionOnActivation)
{
    // P1 has an LP2 as well, so its suggestion collides with a partition of the target processor.
    // The page then leaves that row blank and does not offer a name that Next would refuse.
    changeModel([&] { model.part(x1, "LP2", 1, 3); });
    onMapPartitions(&p1->hdr, COPYPROC_PROCESSOR_PAGES, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(COPYMAP_IDC_EDIT + 1), "") << "LP2 is X1's";
        EXPECT_TRUE(page().needsAttention());
        EXPECT_FALSE(sheet.visible(COPYMAP_IDC_HINT));
        sheet.setText(COPYMAP_IDC_EDIT + 1, "LP1");
        // Back and Next activate the page again, which is when the names are looked at. This time
        // the fault is LP1 in rows 0 and 1.
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_TRUE(page().needsAttention()) << "LP1 twice";
        refused(sheet,
                "The target partition ID LP1 has been already specified for another source partition.\n"
                "Please respecify.",
                1);
    });
}

TEST_F(CopyMapsTest, UpgradeAndRepeatApplyTheContextsDefaultsOncePerChange)
{
    // An expectedPage of 0 means that the page after Next is not checked in that step.
    struct Step {
        int choice;
        int expectedPage; // a control of the page Next goes to
        int switchDefaultDone;
    };
    // Starts from Repeat, the wizard's default. Each step builds on the scenario the one before
    // left, so the steps cannot be reordered.
    const Step steps[] = {
        {COPYMAP_IDC_UPGRADE, COPYWIZ_IDC_SUMMARY_TEXT, 0}, // Repeat to Upgrade: applied
        {COPYMAP_IDC_UPGRADE, COPYWIZ_IDC_SUMMARY_TEXT, 1}, // the same again: nothing
        {COPYMAP_IDC_REPEAT, 0, 0},                         // Upgrade to Repeat: applied
        {COPYMAP_IDC_REPEAT, 0, 1},
    };
    // For an XMP source the scenario page comes right after the target page, as there is no
    // partition to map. Its CHPID map must not be empty, since the steps use entry 0.
    wizard_ = std::make_unique<CopyProcessorWizard>(&x1->hdr, COPYPROC_XMP_PAGES);
    CopyProcPartContext& c = wizard_->context();
    user.answerDialog(COPYPROC_XMP_OVERVIEW_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        sheet.setText(COPYTGT_IDC_ID, "X9");
        user.pump();
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(sheet.checked(COPYMAP_IDC_REPEAT));
        for (const Step& s : steps) {
            SCOPED_TRACE(s.choice);
            // Marks the default as done. A real change of scenario sets it back to 0, and
            // repeating the choice leaves the 1, so the value after Next tells whether the resets
            // ran.
            c.chpidMap[0].switchDefaultDone = 1;
            sheet.click(s.choice);
            sheet.click(ID_WIZNEXT);
            user.pump();
            EXPECT_EQ(c.chpidMap[0].switchDefaultDone, s.switchDefaultDone);
            EXPECT_EQ(c.scenario, s.choice == COPYMAP_IDC_UPGRADE ? COPYCTX_UPGRADE : COPYCTX_REPEAT);
            if (s.expectedPage != 0) {
                EXPECT_TRUE(sheet.visible(s.expectedPage));
            }
            sheet.click(ID_WIZBACK);
            EXPECT_TRUE(sheet.checked(s.choice)) << "the page shows the context's scenario";
        }
        sheet.cancel();
    });
    wizard_->run(window());
}

} // namespace
} // namespace maintest

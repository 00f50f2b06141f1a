// The source-CHPID page in the aggregation wizard on the small connection
// model against the HOM server stand-in: the candidates of the target's
// subsystem and switch, grey unless the host lists them, the chosen list
// headed by the target; Add and Remove asking the host again and reverting
// when it refuses; a grey CHPID's trial backed out whatever the host says;
// Next with nothing chosen; Back emptying the chosen set; the rows' heights
// by the view flags.
#include "main/utilities/getschps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/gdi.h>
#include <plat/prsht.h>

#include "chpaggr_fixture.h"
#include "hi/hilink.h"
#include "hi/rhhrb.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "support/imt_text.h"

namespace maintest {
namespace {

// Works the page's two lists as a user would and checks both the lists and the requests that reach
// the host. A CHPID the host lists as eligible is moved after a query, while a grey one sets off a
// trial change that must leave model and host as they were. A refusal armed with refuseChpid meets
// one request only, so the moment it is armed decides which step fails. Since entering the page
// already sends a query, most tests arm it afterwards.
class SourceChpidsTest : public AggregationWizardTest {
protected:
    // Every text the page draws for the row, line after line.
    static std::string drawnTexts(HWND list, int row)
    {
        // Nothing needs to be on the screen: the page is asked to draw into a memory context, and
        // the drawing calls recorded there are read back.
        const HDC dc = CreateCompatibleDC(nullptr);
        RECT client{};
        GetClientRect(list, &client);
        // Rows differ in height, so the drawing area takes the height of this very row; a wrong
        // one could change how many lines the page fits in.
        const auto height = static_cast<LONG>(SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(row), 0));
        DRAWITEMSTRUCT drawn{ODT_LISTBOX,
                             static_cast<UINT>(GetDlgCtrlID(list)),
                             static_cast<UINT>(row),
                             ODA_DRAWENTIRE,
                             0,
                             list,
                             dc,
                             RECT{0, 0, client.right, height},
                             static_cast<ULONG_PTR>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0))};
        // An owner-drawn list has its rows drawn by its parent, so the message goes to the page.
        // SendMessage returns only when the drawing is done, so the local structure lives long
        // enough.
        SendMessage(GetParent(list), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(list)),
                    reinterpret_cast<LPARAM>(&drawn));
        std::string texts;
        // The records belong to the context and have to be read before it is deleted.
        for (const PlatDrawRecord& r : plat_dcRecords(dc))
            if (r.op == PLAT_DRAW_TEXT)
                texts += r.text + "\n";
        DeleteDC(dc);
        return texts;
    }
};

TEST_F(SourceChpidsTest, CandidatesAreTheTargetsSwitchNeighboursWithControlUnitsGreyUnlessTheHostListsThem)
{
    // 21 and 22 qualify; P1's spanned CHPID has control units but no switch.
    ready();
    // Only 22 is listed by the host, so of the two candidates 21 is grey and 22 is not.
    eligible({0x22});
    std::vector<tagHCHPID*> candidates, chosen;
    std::vector<bool> grey;
    // Starts as true so that the later check cannot pass without the button having been looked at.
    bool removeEnabled = true;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        candidates = listed(sheet, GETSCHPS_IDC_CANDIDATES);
        chosen = listed(sheet, GETSCHPS_IDC_CHOSEN);
        grey = greyRows(sheet, GETSCHPS_IDC_CANDIDATES);
        sheet.select(GETSCHPS_IDC_CHOSEN, 0);
        removeEnabled = sheet.enabled(GETSCHPS_IDC_REMOVE);
        // A double click moves other rows to the opposite list, so it is tried here as a second
        // way of removing the target, besides the button.
        sheet.doubleClick(GETSCHPS_IDC_CHOSEN, 0);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN).size(), 1u) << "the target stays";
        sheet.cancel();
    });
    EXPECT_EQ(candidates, (std::vector<tagHCHPID*>{model.switched[1], model.switched[2]}));
    EXPECT_EQ(grey, (std::vector<bool>{true, false}));
    EXPECT_EQ(chosen, std::vector<tagHCHPID*>{target});
    EXPECT_FALSE(removeEnabled);
}

TEST_F(SourceChpidsTest, AddAndRemoveMoveACandidateWhenTheHostAnswersAndRevertWhenItRefuses)
{
    ready();
    eligible({0x21, 0x22});
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        // Armed after the page is up; earlier, the query made on entering would have used the
        // refusal.
        refuseChpid(HRB_QUERY);
        sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 1);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN).size(), 1u) << "refused: not chosen";
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CANDIDATES).size(), 2u);

        // The refusal left both candidates in place, so row 1 is still 22, and this time the query
        // is answered.
        sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 1);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN), (std::vector<tagHCHPID*>{target, model.switched[2]}));
        EXPECT_EQ(sheet.selection(GETSCHPS_IDC_CHOSEN), 1) << "selected where it went";
        // With 22 gone, 21 is the only candidate and stands in row 0. Adding it second shows that
        // the chosen list goes by number and not by the order of adding.
        sheet.select(GETSCHPS_IDC_CANDIDATES, 0);
        sheet.click(GETSCHPS_IDC_ADD);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN),
                  (std::vector<tagHCHPID*>{target, model.switched[1], model.switched[2]}))
            << "the target first, then by number";

        refuseChpid(HRB_QUERY);
        sheet.select(GETSCHPS_IDC_CHOSEN, 2);
        sheet.click(GETSCHPS_IDC_REMOVE);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN).size(), 3u) << "refused: still chosen";
        // Clicked again without a new selection, so the refused removal must also have left row 2
        // selected.
        sheet.click(GETSCHPS_IDC_REMOVE);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CANDIDATES), std::vector<tagHCHPID*>{model.switched[2]});
        EXPECT_EQ(sheet.selection(GETSCHPS_IDC_CANDIDATES), 0);
        sheet.cancel();
    });
    // One query on entering, three for adding (22 refused, 22 taken, 21 taken) and two for
    // removing 22 (refused, then taken) make 6.
    EXPECT_EQ(sent(HRB_QUERY, HRB_CHPID), 6u) << "activation, two adds and two removes, a refused one each";
}

TEST_F(SourceChpidsTest, AGreyChpidsTrialIsAlwaysBackedOutAndOnlyTheHostsReasonIsShown)
{
    ready();
    // An empty list turns both candidates grey, so each double click below takes the way of the
    // trial.
    eligible({});
    const auto linksBefore = hostLinks();
    // A note is used up by its comparison.
    StoreNote* note = comp_noteStore();
    StoreNote* again = comp_noteStore();
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        // Forgets the requests made on entering the page, so the counts below belong to the trial
        // alone.
        host().server().clearLog();
        refuseChpid(HRB_SET);
        sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 0);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN).size(), 1u);
        EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
        EXPECT_EQ(sent(HRB_SET, HRB_CHPID), 1u) << "the trial";

        // A host that takes the trial is backed out all the same, asked
        // again, and the lists drawn anew.
        host().server().clearLog();
        sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 0);
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CHOSEN).size(), 1u);
        // Both candidates are still offered, although the host accepted the change.
        EXPECT_EQ(listed(sheet, GETSCHPS_IDC_CANDIDATES).size(), 2u);
        EXPECT_EQ(comp_compareWithNote(again), COMP_OK);
        EXPECT_EQ(hostLinks(), linksBefore) << "the host backed out";
        EXPECT_EQ(sent(HRB_QUERY, HRB_CHPID), 1u) << "asked again";
        sheet.cancel();
    });
    // The lists look the same after a refused and an accepted trial; this trace entry shows that
    // the accepted case was really reached.
    EXPECT_NE(kwbtest::imtText().find("was accepted and backed out"), std::string::npos);
}

TEST_F(SourceChpidsTest, NextNeedsAChosenChpidAndBackEmptiesTheChosenSet)
{
    ready();
    eligible({0x21});
    size_t chosenAfterBack = 0;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        // The answer is queued before the click, because the message box has to be answered while
        // the click is still being handled.
        user.answerBox(IDOK, box(RingString(MSGID_CHOOSE_CHPIDS_TO_AGGREGATE)));
        sheet.click(ID_WIZNEXT);
        EXPECT_TRUE(showing(sheet, GETSCHPS_IDC_CANDIDATES)) << "the page stays";
        sheet.doubleClick(GETSCHPS_IDC_CANDIDATES, 0);
        sheet.click(ID_WIZBACK);
        sheet.click(ID_WIZNEXT);
        // Lets the waiting messages be handled first, so that the list is read after the page has
        // been set up again.
        user.pump();
        chosenAfterBack = listed(sheet, GETSCHPS_IDC_CHOSEN).size();
        sheet.cancel();
    });
    EXPECT_EQ(chosenAfterBack, 1u) << "the target alone";
}

TEST_F(SourceChpidsTest, AFailingFirstQueryGoesBack)
{
    ready();
    bool backOnTargets = false;
    runWizard([&](kwbtest::Dialog& sheet) {
        // Armed before the page is entered, so the very first query is the one refused.
        refuseChpid(HRB_QUERY);
        toSourcePage(sheet);
        backOnTargets = showing(sheet, CHPAGGR_IDC_TARGETS);
        sheet.cancel();
    });
    EXPECT_TRUE(backOnTargets);
}

TEST_F(SourceChpidsTest, RowsAreOneLineWithoutTheViewsAndCutTheirControlUnitsToTheList)
{
    // 21 serves 30 control units more.
    model.moreControlUnits(30, model.switched[1]);
    ready();
    eligible({0x21, 0x22});
    std::vector<int> heights, viewless;
    int listHeight = 0;
    std::string cut;
    runWizard([&](kwbtest::Dialog& sheet) {
        toSourcePage(sheet);
        const HWND list = sheet.item(GETSCHPS_IDC_CANDIDATES);
        RECT client{};
        GetClientRect(list, &client);
        listHeight = client.bottom;
        for (int i = 0; i < 2; ++i)
            heights.push_back(static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0)));
        // Drawn while the control units are still shown; once the views are off, the line that
        // stands for the units left out would be gone.
        cut = drawnTexts(list, 0);
        sheet.check(GETSCHPS_IDC_PARTITIONS, false);
        sheet.check(GETSCHPS_IDC_CONTROL_UNITS, false);
        for (int i = 0; i < 2; ++i)
            viewless.push_back(static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0)));
        sheet.cancel();
    });
    // The sizes are asserted first because the checks below index into the vectors.
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GT(heights[0], heights[1]) << "21's control units";
    EXPECT_LE(heights[0], listHeight) << "cut to the list";
    EXPECT_NE(cut.find("more control units..."), std::string::npos) << cut;
    ASSERT_EQ(viewless.size(), 2u);
    // Equal heights show that the 30 additional units no longer count once their view is off.
    EXPECT_EQ(viewless[0], viewless[1]) << "one line each";
    EXPECT_LT(viewless[1], heights[1]);
    // Asked of the class after the wizard has closed, so the flag cannot have come from the page
    // itself.
    EXPECT_FALSE(GetSourceChpidsDialog::viewFlags().controlUnits) << "kept for the run of the program";
}

} // namespace
} // namespace maintest

// The proposed control-unit and device lists standalone, on the discovery
// context's sample: the controller's header and ports, the buttons by the
// selection, Include and Exclude that set the flags without a host, the
// edit dialogs' refusals, Next from one list to the other and on, and
// Cancel that returns to the controller list with the controller as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/prsht.h>

#include "main/nubo/nubocontext.h"
#include "nuboproposal_fixture.h"

namespace maintest {
namespace nubopages {

constexpr char kCuCaption[] = "Autoconfiguration - Proposed Control Unit List";
constexpr char kDeviceCaption[] = "Autoconfiguration - Proposed Device List";
constexpr char kControllerCaption[] = "Autoconfiguration - Discovered Controller List";
constexpr char kSummaryCaption[] = "Autoconfiguration - Summary";
constexpr char kHexOnly[] = "Specify only hexadecimal data. Only hexadecimal data (0-9, A-F) is valid.";
constexpr char kInvalid[] = "Invalid value. Reenter.";

// Each test starts from a fresh discovery of the sample controllers and opens a page through
// onCuList or onDeviceList. These propose the controller first and then hand the open sheet to a
// callback, so what a test checks after them is the state the run left in wizard_.
class NuboProposalStandaloneTest : public NuboProposalTest {
protected:
    NuboProposalStandaloneTest() : NuboProposalTest(DialogConfig::standalone) {}

    void SetUp() override
    {
        NuboProposalTest::SetUp();
        discover();
    }
    // The sample's controller whose serial starts with 4: its ranges find
    // their control units.
    s_NuboController* proposed()
    {
        // The first digit of the serial decides the sample numbers: with 4 the control units
        // become 4010, 4020, 4030 and 4040, the numbers that the sample's device ranges name. With
        // a controller of another first digit the ranges would have no control unit.
        s_NuboController* c = controller("43560");
        propose(c);
        return c;
    }
    void onCuList(const std::function<void(kwbtest::Dialog&)>& act)
    {
        proposed();
        runOn(NUBOWIZ_CU_LIST_PAGE, act);
    }
    void onDeviceList(const std::function<void(kwbtest::Dialog&)>& act)
    {
        s_NuboController* c = proposed();
        // A failed ASSERT leaves only this helper, not the test that called it: the page is then
        // not run, act is never called, and any checks the test makes after the call still run.
        ASSERT_EQ(wizard_->proposeDevices(c), 0);
        runOn(NUBOWIZ_DEVICE_LIST_PAGE, act);
    }
    // A value typed into the first field and a group, refused with the
    // box and the focus on the field; then Help and Cancel.
    struct Refusal {
        // Typed into the number or count field; group goes into the access group field of the same
        // dialog.
        const char* first;
        const char* group;
        const char* box;
        // The control that must have the focus once the box is answered, so that the user can
        // correct the refused value at once.
        int field;
    };
    // A refusal must leave the dialog open, because the next case types over the values of the one
    // before in the same dialog. Taking the cases as a reference to an array lets N be deduced, so
    // a table can grow without a count to maintain.
    template <size_t N> void refuseEach(kwbtest::Dialog& d, const Refusal (&cases)[N], int firstField, int groupField)
    {
        for (const Refusal& k : cases) {
            SCOPED_TRACE(k.first);
            d.setText(firstField, k.first);
            d.setText(groupField, k.group);
            // The answer has to be in place before OK is pressed, since the box comes up inside
            // that call.
            user.answerBox(IDOK, box(k.box));
            d.ok();
            EXPECT_EQ(focused(d), k.field);
        }
        // The callers count on exactly one Help entry in the log from here. Cancel then ends the
        // dialog, so none of the typed values may reach the records.
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    }
    // The edit dialog over the only selected row, acted on.
    void edit(kwbtest::Dialog& sheet, int button, const char* dialog, const std::function<void(kwbtest::Dialog&)>& act)
    {
        // What to do in the dialog is registered before the click that opens it; the pump
        // afterwards handles the messages still waiting before the caller reads the list again.
        user.answerDialog(dialog, act);
        sheet.click(button);
        user.pump();
    }
};

TEST_F(NuboProposalStandaloneTest, TheControlUnitListShowsTheControllerItsPortsAndItsProposals)
{
    onCuList([&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.caption(), kCuCaption);
        EXPECT_EQ(sheet.text(NUBOCULIST_IDC_TYPE), "6604 - 522");
        EXPECT_EQ(sheet.text(NUBOCULIST_IDC_SERIAL), "43560");
        // Ten ports as switch address and port, each followed by two blanks, the last one too. The
        // switch address takes the serial's first digit: 47 for the first five ports, and 47 + 5 =
        // 4C in hexadecimal for the other five.
        EXPECT_EQ(sheet.text(NUBOCULIST_IDC_PORTS),
                  "47.11  47.17  47.1C  47.CC  47.CA  4C.71  4C.7A  4C.81  4C.8C  4C.AF  ");
        EXPECT_EQ(sheet.text(NUBOPROPOSAL_IDC_COUNT), "Number of objects listed: 5");
        // Four numbers follow from the serial, while ABCD is the same for every sample controller.
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 2), (Strings{"4010", "4020", "4030", "4040", "ABCD"}));
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"Y", "Y", "Y", "Y", "Y"}));
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 7), (Strings{"Yes", "Yes", "Yes", "Yes", "Yes"}));
        // The columns up to the LP access stand in the list at its default
        // widths, without scrolling.
        const HeaderListView* list = view(sheet, NUBOCULIST_IDC_LIST);
        // The right edge of column 6 is its left edge plus its width; if that went beyond the
        // client area, the user would have to scroll to see the column.
        EXPECT_LE(list->getColumnX(6) + list->getColumnPixelWidth(6), list->getListClientRect().right);
        // A control-unit type takes up to 13 characters (the sample's last
        // row has as many): its column shows them whole.
        InvalidateRect(list->getListBox(), nullptr, TRUE);
        UpdateWindow(list->getListBox());
        Strings drawn;
        for (const PlatDrawRecord& r : plat_paintRecords(list->getListBox()))
            if (r.op == PLAT_DRAW_TEXT)
                drawn.push_back(r.text);
        // Both checks are needed: the full type must have been drawn as one text, and no cell may
        // have been shortened to an ellipsis.
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), "1234567890123"), drawn.end());
        EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "..."), drawn.end()) << "no cell is cut";
        EXPECT_TRUE(sheet.enabled(ID_WIZNEXT));
        // Back may be either hidden or disabled; only a button that is both visible and enabled
        // fails.
        EXPECT_FALSE(sheet.visible(ID_WIZBACK) && sheet.enabled(ID_WIZBACK)) << "no Back from the proposals";
        EXPECT_EQ(GetFocus(), sheet.item(ID_WIZNEXT));
    });
}

TEST_F(NuboProposalStandaloneTest, EditIncludeAndExcludeFollowTheSelection)
{
    struct Case {
        std::vector<int> rows;
        bool edit;
        bool includeExclude;
    };
    // With no row all three buttons are off, with one row all are on. With two rows Edit goes off,
    // as it works on a single row, while Include and Exclude take the whole selection.
    const Case cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 3}, false, true}};
    // The ids of each page stand in a fixed order, list, Edit, Include, Exclude, because the
    // callback addresses them as ids[0] to ids[3] for both pages.
    for (const auto& [templateId, ids] :
         {std::pair{NUBOWIZ_CU_LIST_PAGE, std::vector<int>{NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT,
                                                           NUBOCULIST_IDC_INCLUDE, NUBOCULIST_IDC_EXCLUDE}},
          std::pair{NUBOWIZ_DEVICE_LIST_PAGE, std::vector<int>{NUBODEVLIST_IDC_LIST, NUBODEVLIST_IDC_EDIT,
                                                               NUBODEVLIST_IDC_INCLUDE, NUBODEVLIST_IDC_EXCLUDE}}}) {
        SCOPED_TRACE(templateId);
        // The pass for the device list must not start from the records that the pass before has
        // already proposed, so the controllers are discovered anew.
        discover();
        auto act = [&](kwbtest::Dialog& sheet) {
            for (const Case& k : cases) {
                SCOPED_TRACE(k.rows.size());
                choose(sheet, ids[0], k.rows);
                EXPECT_EQ(sheet.enabled(ids[1]), k.edit);
                EXPECT_EQ(sheet.enabled(ids[2]), k.includeExclude);
                EXPECT_EQ(sheet.enabled(ids[3]), k.includeExclude);
                // Messages that the selection has queued are handled first, so the check of Next
                // sees the settled state.
                user.pump();
                EXPECT_TRUE(sheet.enabled(ID_WIZNEXT)) << "Next whatever is chosen";
            }
        };
        if (templateId == NUBOWIZ_CU_LIST_PAGE)
            onCuList(act);
        else
            onDeviceList(act);
    }
}

TEST_F(NuboProposalStandaloneTest, WithoutAHostIncludeAndExcludeSetTheFlagsOfTheSelection)
{
    onCuList([&](kwbtest::Dialog& sheet) {
        choose(sheet, NUBOCULIST_IDC_LIST, {0, 2});
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"N", "Y", "N", "Y", "Y"}));
        // This selection overlaps the first one only in row 2, which goes back to Y. Row 3 was Y
        // already, and row 0 keeps its N because Include touches nothing outside the selection.
        choose(sheet, NUBOCULIST_IDC_LIST, {2, 3});
        sheet.click(NUBOCULIST_IDC_INCLUDE);
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"N", "Y", "Y", "Y", "Y"}));
        EXPECT_TRUE(sheet.enabled(NUBOCULIST_IDC_EXCLUDE)) << "the selection stays";
    });
    // Setting the flags standalone must not leave an entry in the error log.
    EXPECT_TRUE(diDisplayHIErrorLog().empty());
}

// As every list of multiple selection: more than 512 rows are told, and the
// first 512 taken.
TEST_F(NuboProposalStandaloneTest, MoreThan512SelectedRowsAreToldAndTheFirst512Taken)
{
    s_NuboController* c = proposed();
    // With the five control units of the sample this makes 605 rows, well beyond the limit. The
    // numbers 5000 to 5257 do not meet those of the sample.
    for (unsigned i = 0; i < 600; ++i) {
        auto* cu = new s_NuboCu;
        cu->number = 0x5000 + i;
        cu->controller = c;
        wizard_->cus(c).push_back(cu);
    }
    // Taken before the page runs, so that the selection and the expected counts below rest on the
    // same number.
    const int rows = static_cast<int>(wizard_->cus(c).size());
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        std::vector<int> all(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            all[static_cast<size_t>(i)] = i;
        choose(sheet, NUBOCULIST_IDC_LIST, all);
        user.answerBox(IDOK, {"Too many items selected.", std::string(""), std::nullopt});
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        const Strings flags = column(sheet, NUBOCULIST_IDC_LIST, 0);
        ASSERT_EQ(flags.size(), static_cast<size_t>(rows));
        // Rows 0 to 511 are excluded and the remaining 605 - 512 = 93 keep their Y, which shows
        // that the rows beyond the limit are left out and the action is not dropped as a whole.
        EXPECT_EQ(std::count(flags.begin(), flags.begin() + 512, "N"), 512);
        EXPECT_EQ(std::count(flags.begin() + 512, flags.end(), "Y"), rows - 512);
    });
}

TEST_F(NuboProposalStandaloneTest, TheControlUnitEditRefusesWhatIsNoControlUnitNumberOrGroup)
{
    // Blanks are refused as not hexadecimal, whereas FFFF passes that check and is refused as a
    // value. The last case needs a good number, as otherwise the box would be about the number and
    // the group would never be reached.
    const Refusal cases[] = {
        {"G1", "XXXGROUP", kHexOnly, NUBOCUEDIT_IDC_NUMBER},
        {"  ", "XXXGROUP", kHexOnly, NUBOCUEDIT_IDC_NUMBER},
        {"FFFF", "XXXGROUP", kInvalid, NUBOCUEDIT_IDC_NUMBER},
        {"4010", "  ", kInvalid, NUBOCUEDIT_IDC_LPAR_ACCESS},
    };
    onCuList([&](kwbtest::Dialog& sheet) {
        choose(sheet, NUBOCULIST_IDC_LIST, {0});
        edit(sheet, NUBOCULIST_IDC_EDIT, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit Proposed Control Unit");
            // The fields must show the selected row, 4010, before the refusals start to overwrite
            // them.
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_CUADD), "00");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_NUMBER), "4010");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_TYPE), "6617");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_DEVICES), "160");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_LPAR_ACCESS), "XXXGROUP");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_DESCRIPTION), "desc 4010");
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_NEW), "Yes");
            refuseEach(d, cases, NUBOCUEDIT_IDC_NUMBER, NUBOCUEDIT_IDC_LPAR_ACCESS);
        });
    });
    // Read after the dialog was cancelled and the sheet has closed, so a value stored by mistake
    // along the way would show here.
    EXPECT_EQ(wizard_->cus(controller("43560"))[0]->number, 0x4010u) << "nothing refused is applied";
    // The single entry comes from the Help click at the end of refuseEach; the refusals themselves
    // open no help.
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("data 6064"), std::string::npos);
}

TEST_F(NuboProposalStandaloneTest, TheDeviceEditRefusesCountsAndGroupsItCannotTake)
{
    // The order of the checks shows in the last two cases: a count of 0 with a blank group is
    // refused for the group, so the group is looked at before the count is tested for being
    // greater than 0.
    const Refusal cases[] = {
        {"x1", "XXGROUP", kInvalid, NUBODEVEDIT_IDC_COUNT},
        {"  ", "XXGROUP", kInvalid, NUBODEVEDIT_IDC_COUNT},
        {"0", "XXGROUP", "device count must be > 0", NUBODEVEDIT_IDC_COUNT},
        {"16", "  ", kInvalid, NUBODEVEDIT_IDC_OS_ACCESS},
        {"0", "  ", kInvalid, NUBODEVEDIT_IDC_OS_ACCESS},
    };
    onDeviceList([&](kwbtest::Dialog& sheet) {
        choose(sheet, NUBODEVLIST_IDC_LIST, {0});
        edit(sheet, NUBODEVLIST_IDC_EDIT, NUBODEVEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Edit Proposed Devices");
            EXPECT_EQ(d.text(NUBODEVEDIT_IDC_NUMBER), "4200");
            EXPECT_EQ(d.text(NUBODEVEDIT_IDC_COUNT), "64");
            EXPECT_EQ(d.text(NUBODEVEDIT_IDC_CU_NUMBER), "4010");
            // 64 devices from unit address 00 end at 3F, since 64 is 40 in hexadecimal and the
            // last address is one less.
            EXPECT_EQ(d.text(NUBODEVEDIT_IDC_UA_RANGE), "00-3F");
            EXPECT_EQ(d.text(NUBODEVEDIT_IDC_OS_ACCESS), "XXGROUP");
            refuseEach(d, cases, NUBODEVEDIT_IDC_COUNT, NUBODEVEDIT_IDC_OS_ACCESS);
        });
    });
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("data 6066"), std::string::npos);
}

TEST_F(NuboProposalStandaloneTest, AnEditedNumberAndCountShowInTheListsAfterTheDialogs)
{
    onCuList([&](kwbtest::Dialog& sheet) {
        choose(sheet, NUBOCULIST_IDC_LIST, {1});
        edit(sheet, NUBOCULIST_IDC_EDIT, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            // Fewer than four digits are a number still.
            d.setText(NUBOCUEDIT_IDC_NUMBER, "fff");
            d.ok();
        });
        // The typed fff is shown in upper case and filled up to four digits, and the other rows
        // stay as they were.
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 2), (Strings{"4010", "0FFF", "4030", "4040", "ABCD"}));
        // The same sheet goes on to the device list; the pump lets the change of page finish
        // before its controls are used.
        sheet.click(ID_WIZNEXT);
        user.pump();
        choose(sheet, NUBODEVLIST_IDC_LIST, {0});
        edit(sheet, NUBODEVLIST_IDC_EDIT, NUBODEVEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(NUBODEVEDIT_IDC_COUNT, "16");
            d.ok();
        });
        // The range follows the new count: 16 devices from 00 end at 0F, where the 64 before ended
        // at 3F.
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 1)[0], "4200,16");
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 5)[0], "00-0F");
    });
}

TEST_F(NuboProposalStandaloneTest, TheSubchannelSetNoteShowsOnlyWithAnUnassignedSet)
{
    for (bool unassigned : {false, true}) {
        SCOPED_TRACE(unassigned);
        // Each pass works on fresh records, so a set marked in one pass cannot show in another.
        discover();
        s_NuboController* c = proposed();
        ASSERT_EQ(wizard_->proposeDevices(c), 0);
        if (unassigned) {
            // The device is marked by hand before the page opens, with both the asterisk and the
            // changed flag, and one such device among the eight has to be enough for the note.
            std::strcpy(wizard_->devices(c)[3]->subchannelSet, "*");
            wizard_->devices(c)[3]->subchannelSetChanged = 1;
        }
        runOn(NUBOWIZ_DEVICE_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
            // Without an unassigned set the note is a lone line end, not an empty text.
            EXPECT_EQ(sheet.text(NUBOPROPOSAL_IDC_NOTE),
                      unassigned ? "* SCHS values could not be assigned according to policy.\n" : "\n");
            EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 1)[1], "4240,96");
            // 96 devices from unit address 40 end at 9F: 40 + 60 - 1 in hexadecimal.
            EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 5)[1], "40-9F");
            EXPECT_EQ(sheet.text(NUBOPROPOSAL_IDC_COUNT), "Number of objects listed: 8");
        });
    }
}

TEST_F(NuboProposalStandaloneTest, NextLeadsFromTheControlUnitsToTheDevicesOfTheIncludedOnesAndOnToTheSummary)
{
    onCuList([&](kwbtest::Dialog& sheet) {
        // The last two control units out: their ranges are not proposed.
        choose(sheet, NUBOCULIST_IDC_LIST, {3, 4});
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        sheet.click(ID_WIZNEXT);
        user.pump();
        ASSERT_EQ(sheet.caption(), kDeviceCaption);
        EXPECT_EQ(sheet.text(NUBODEVLIST_IDC_TYPE), "6604 - 522");
        // Nothing is selected on the new page yet, so Edit is off although the list before had a
        // selection.
        EXPECT_FALSE(sheet.enabled(NUBODEVLIST_IDC_EDIT));
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), kSummaryCaption);
    });
    // Going as far as the summary leaves the unit of work open, even after the sheet has closed.
    EXPECT_TRUE(wizard_->workOpen()) << "the summary ends the unit of work";
}

TEST_F(NuboProposalStandaloneTest, CancelAsksAndOnYesReturnsToTheControllerListWithTheControllerAsBefore)
{
    for (const auto& [templateId, answer] :
         {std::pair{NUBOWIZ_CU_LIST_PAGE, IDNO}, {NUBOWIZ_CU_LIST_PAGE, IDYES}, {NUBOWIZ_DEVICE_LIST_PAGE, IDYES}}) {
        SCOPED_TRACE(std::to_string(templateId) + (answer == IDYES ? " yes" : " no"));
        discover();
        // Fetched after the discovery, which replaces the controllers of the pass before. The
        // helpers below look up the same serial, so c is the record that the page works on.
        s_NuboController* c = controller("43560");
        auto act = [&](kwbtest::Dialog& sheet) {
            user.answerBox(answer, box("Stop configuration of controller 43560 and return to controller list?"));
            sheet.click(IDCANCEL);
            user.pump();
            // Yes leads to the controller list from either page; No has to leave the sheet on the
            // page where Cancel was pressed.
            EXPECT_EQ(sheet.caption(), answer == IDYES                      ? kControllerCaption
                                       : templateId == NUBOWIZ_CU_LIST_PAGE ? kCuCaption
                                                                            : kDeviceCaption);
        };
        if (templateId == NUBOWIZ_CU_LIST_PAGE)
            onCuList(act);
        else
            onDeviceList(act);
        EXPECT_STREQ(c->state, answer == IDYES ? "F" : "Y") << "the sample's state before the run, else the run's";
        // Only Yes ends the unit of work; after No it is still open when the run is over.
        EXPECT_EQ(wizard_->workOpen(), answer != IDYES);
        EXPECT_FALSE(wizard_->page(templateId) == nullptr);
    }
}

} // namespace nubopages
} // namespace maintest

// The proposed control-unit and device lists against the HOM server
// stand-in with a fabric of one new controller: Include and Exclude as the
// host decides them, the edit dialogs' changes recalculated by the host and
// shown in the list, a change the host refuses keeping the dialog on its
// field, Cancel taking the applied changes back (and naming one the host
// no longer takes), the group lists from the host, and a device proposal
// the host refuses failing the controller.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhioi.h"
#include "homfabric.h"
#include "main/nubo/nubocontext.h"
#include "nuboproposal_fixture.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "support/upko_builder.h"

namespace maintest {
namespace nuboonline {

// The tests count on these numbers: unit E000 has 32 + 16 = 48 devices in two ranges, E100 has 64
// in one, 112 together. Both units start in LPGRP1 and OSGRP1, so a change to LPGRP2 is visible.
constexpr char FABRIC[] = R"(# one new controller of two logical subsystems
controller 2107 961 XYZ 75 ABCDE Y
switch 0x61 0x18
switch 0x62 0x18
chpid PROCA 0x0 0x20
lss 0x00 0xE000 2107 LPGRP1 OSGRP1 N first unit
range 0xE000 32 3390 0x00
range 0xE020 16 3390A 0x20
lss 0x01 0xE100 2107 LPGRP1 OSGRP1 N second unit
range 0xE100 64 3390 0x00
)";

constexpr char kControllerCaption[] = "Autoconfiguration - Discovered Controller List";

// Each test starts with the controller's proposal made and the server's log empty. Tests that loop
// call start again for a new wizard, so no round builds on the proposal the previous one edited.
class NuboProposalOnlineTest : public NuboProposalTest {
protected:
    NuboProposalOnlineTest() : NuboProposalTest(DialogConfig::online) {}

    // The fabric and the groups have to be on the server before start, whose discovery is answered
    // from them; a controller missing there would fail the check for exactly one.
    void SetUp() override
    {
        NuboProposalTest::SetUp();
        std::string error;
        ASSERT_TRUE(homParseFabric(FABRIC, "fabric", host().server().fabric(), error)) << error;
        for (const auto& [name, kind] : {std::pair{"LPGRP1", HRB_LPGROUP},
                                         {"LPGRP2", HRB_LPGROUP},
                                         {"OSGRP1", HRB_OSGROUP},
                                         {"OSGRP2", HRB_OSGROUP}}) {
            // A group is an 80-byte "DAGI" record with its name at offset 8 and its kind at 48.
            // The kind separates the two drop-downs: the LP list must show only the LPGRP names,
            // the OS list only the OSGRP ones.
            HomRecord group = kwbtest::UpkoBuilder::record("DAGI", 80);
            kwbtest::UpkoBuilder::text(group, 8, 8, name);
            kwbtest::UpkoBuilder::number(group, 48, kind);
            ASSERT_TRUE(HomStore::put(*host().server().store().find(kUpko), group.data(), 80, error)) << error;
        }
        start();
    }
    // A new run: the discovery, the controller's proposal.
    void start(bool resync = false)
    {
        discover();
        // Set after discover, which makes a new wizard; set earlier, the choice would be lost with
        // the old one.
        wizard_->setResyncOnExit(resync);
        ASSERT_EQ(wizard_->controllers().size(), 1u);
        controller_ = wizard_->controllers()[0];
        propose(controller_);
        // The requests of the discovery and the first proposal are dropped, so the counts in the
        // tests hold only what the user's actions sent.
        host().server().clearLog();
    }
    void TearDown() override
    {
        wizard_.reset();
        NuboProposalTest::TearDown();
    }
    // The host devices numbered from `from` up to before `to`.
    static size_t hostDevices(uint32_t from, uint32_t to)
    {
        // Counts a half-open range: 0xE000 to 0xE200 takes in 0xE000 up to 0xE1FF, which covers
        // both units.
        size_t n = 0;
        for (tagHEADER* r : op_recordsOf(TYPE_HDEV)) {
            // The device number is the upper half of the id: 0xE0000000 >> 16 is 0xE000.
            const uint32_t number = reinterpret_cast<tagHDEV*>(r)->ulDevId >> 16;
            n += number >= from && number < to ? 1 : 0;
        }
        return n;
    }
    // Read from the wizard's control units and not from the list view, so it can be asked while an
    // edit dialog is still open and after the sheet has closed.
    std::vector<uint32_t> numbers() const
    {
        std::vector<uint32_t> out;
        for (const s_NuboCu* cu : wizard_->cus(controller_))
            out.push_back(cu->number);
        return out;
    }
    // The act is registered before the click that opens the dialog, and it must leave the dialog
    // by an accepted OK or by Cancel. The pump afterwards lets posted updates reach the list, so
    // the caller can read the new texts at once.
    void editRow(kwbtest::Dialog& sheet, int list, int button, int row, const char* dialog,
                 const std::function<void(kwbtest::Dialog&)>& act)
    {
        choose(sheet, list, {row});
        user.answerDialog(dialog, act);
        sheet.click(button);
        user.pump();
    }

    s_NuboController* controller_ = nullptr;
};

TEST_F(NuboProposalOnlineTest, IncludeAndExcludeGoToTheHostForTheRowsWhoseFlagChanges)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        EXPECT_EQ(sheet.text(NUBOCULIST_IDC_PORTS), "61.18  62.18  ");
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 2), (Strings{"E000", "E100"}));
        choose(sheet, NUBOCULIST_IDC_LIST, {1});
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"Y", "N"}));
        EXPECT_EQ(sent(HRB_RECALC_PROPOSE), 1u);
        // The first is included already: only the second goes.
        choose(sheet, NUBOCULIST_IDC_LIST, {0, 1});
        sheet.click(NUBOCULIST_IDC_INCLUDE);
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"Y", "Y"}));
        EXPECT_EQ(sent(HRB_RECALC_PROPOSE), 2u);
        // Both rows are still chosen and both already say Y, so the count stays at 2.
        sheet.click(NUBOCULIST_IDC_INCLUDE);
        EXPECT_EQ(sent(HRB_RECALC_PROPOSE), 2u) << "nothing to change, nothing sent";
        // A refused recalculation leaves the flags.
        failNext(HRB_RECALC_PROPOSE);
        answerHostMessage();
        choose(sheet, NUBOCULIST_IDC_LIST, {0});
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        user.pump();
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 0), (Strings{"Y", "Y"}));
        // Next proposes the devices of the included units only.
        choose(sheet, NUBOCULIST_IDC_LIST, {1});
        // Unit E100 is now out, so its range "E100,64" is missing from the device list while both
        // ranges of E000 remain.
        sheet.click(NUBOCULIST_IDC_EXCLUDE);
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 1), (Strings{"E000,32", "E020,16"}));
    });
}

TEST_F(NuboProposalOnlineTest, AControlUnitsNumberGroupAndDescriptionChangeOnTheHostAndShowInTheList)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        editRow(sheet, NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT, 0, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            // The host's groups, listed on the first drop-down.
            dropDown(d, NUBOCUEDIT_IDC_LPAR_ACCESS);
            EXPECT_EQ(d.items(NUBOCUEDIT_IDC_LPAR_ACCESS), (Strings{"LPGRP1", "LPGRP2"}));
            d.select(NUBOCUEDIT_IDC_LPAR_ACCESS, 1);
            user.pump();
            EXPECT_EQ(d.text(NUBOCUEDIT_IDC_LPAR_ACCESS), "LPGRP2");
            // The number is read as hexadecimal and shown with four digits, hence "0FFF" in the
            // list and 0x0FFF in the wizard's data.
            d.setText(NUBOCUEDIT_IDC_NUMBER, "fff");
            // The blanks around the text are removed before it is stored.
            d.setText(NUBOCUEDIT_IDC_DESCRIPTION, "  the first unit  ");
            d.ok();
        });
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 2), (Strings{"0FFF", "E100"}));
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 6)[0], "LPGRP2");
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 8)[0], "the first unit");
        // Another case is no change.
        editRow(sheet, NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT, 0, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(NUBOCUEDIT_IDC_LPAR_ACCESS, "lpgrp2");
            d.setText(NUBOCUEDIT_IDC_DESCRIPTION, "THE FIRST UNIT");
            d.ok();
        });
    });
    // Number, group and description of the first edit are sent one by one, which makes 3; the
    // second edit differs in case only and adds none.
    EXPECT_EQ(sent(HRB_RECALC_PROPOSE), 3u) << "one recalculation per change";
    EXPECT_EQ(numbers(), (std::vector<uint32_t>{0x0FFF, 0xE100}));
}

TEST_F(NuboProposalOnlineTest, AChangeTheHostRefusesKeepsTheDialogOnItsFieldWithTheEarlierChangesApplied)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        editRow(sheet, NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT, 0, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            // The second unit's number.
            d.setText(NUBOCUEDIT_IDC_NUMBER, "E100");
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), NUBOCUEDIT_IDC_NUMBER);
            EXPECT_EQ(numbers(), (std::vector<uint32_t>{0xE000, 0xE100}));
            // A group the host does not know, after a number it takes.
            d.setText(NUBOCUEDIT_IDC_NUMBER, "1234");
            d.setText(NUBOCUEDIT_IDC_LPAR_ACCESS, "NOGROUP");
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), NUBOCUEDIT_IDC_LPAR_ACCESS);
            EXPECT_EQ(numbers()[0], 0x1234u);
            d.setText(NUBOCUEDIT_IDC_LPAR_ACCESS, "LPGRP2");
            d.ok();
        });
        EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 6)[0], "LPGRP2");
    });
}

TEST_F(NuboProposalOnlineTest, CancelTakesBackTheAppliedChangesAndNamesOneTheHostRefusesToTakeBack)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        start();
        runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
            editRow(sheet, NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT, 0, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
                // The changes go in the order number, group, description. 1234 is accepted and
                // NOGROUP refused, which stops the rest: Cancel then has only the number to take
                // back, and "renamed" was not sent.
                d.setText(NUBOCUEDIT_IDC_NUMBER, "1234");
                d.setText(NUBOCUEDIT_IDC_DESCRIPTION, "renamed");
                d.setText(NUBOCUEDIT_IDC_LPAR_ACCESS, "NOGROUP");
                answerHostMessage();
                d.ok();
                EXPECT_EQ(numbers()[0], 0x1234u);
                // Armed after OK, so it meets the request with which Cancel sets the number back
                // to E000. The unit then keeps 1234, and the box names the old and the new number.
                if (refused) {
                    failNext(HRB_RECALC_PROPOSE);
                    answerHostMessage();
                    user.answerBox(IDOK, box("cannot reverse change of CU id (e000 --> 1234),\nplease adjust "
                                             "manually later"));
                }
                d.cancel();
            });
            EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 2)[0], refused ? "1234" : "E000");
            EXPECT_EQ(column(sheet, NUBOCULIST_IDC_LIST, 8)[0], "first unit") << "the description never went";
        });
    }
}

TEST_F(NuboProposalOnlineTest, TheGroupListIsAskedAgainAfterTheHostFailedIt)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        editRow(sheet, NUBOCULIST_IDC_LIST, NUBOCULIST_IDC_EDIT, 1, NUBOCUEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            const auto open = [&] {
                dropDown(d, NUBOCUEDIT_IDC_LPAR_ACCESS);
                user.pump();
            };
            // The first opening fails and leaves the list empty with one logged error. An empty
            // list is asked for again at the next opening, a filled one is not, so three openings
            // send 2 requests, the failed one included.
            failNext(HRB_PROMPT);
            answerHostMessage();
            open();
            EXPECT_TRUE(d.items(NUBOCUEDIT_IDC_LPAR_ACCESS).empty());
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
            open();
            EXPECT_EQ(d.items(NUBOCUEDIT_IDC_LPAR_ACCESS), (Strings{"LPGRP1", "LPGRP2"}));
            open();
            EXPECT_EQ(sent(HRB_PROMPT), 2u) << "a filled list is not asked again";
            d.cancel();
        });
    });
}

TEST_F(NuboProposalOnlineTest, ADeviceRangesCountChangesOnTheHostWithinWhatTheFabricHolds)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        sheet.click(ID_WIZNEXT);
        user.pump();
        ASSERT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 1), (Strings{"E000,32", "E020,16", "E100,64"}));
        editRow(sheet, NUBODEVLIST_IDC_LIST, NUBODEVLIST_IDC_EDIT, 0, NUBODEVEDIT_DIALOG, [&](kwbtest::Dialog& d) {
            dropDown(d, NUBODEVEDIT_IDC_OS_ACCESS);
            EXPECT_EQ(d.items(NUBODEVEDIT_IDC_OS_ACCESS), (Strings{"OSGRP1", "OSGRP2"}));
            // The first range holds 32 devices in the fabric: 40 is refused and the dialog stays
            // on the count, 16 is accepted.
            d.setText(NUBODEVEDIT_IDC_COUNT, "40");
            answerHostMessage();
            d.ok();
            EXPECT_EQ(focused(d), NUBODEVEDIT_IDC_COUNT) << "the fabric's range holds 32";
            d.setText(NUBODEVEDIT_IDC_COUNT, "16");
            d.ok();
        });
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 1)[0], "E000,16");
        // The range starts at unit address 00, so 16 devices end at 0F; with the original 32 they
        // would end at 1F.
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 5)[0], "00-0F");
        choose(sheet, NUBODEVLIST_IDC_LIST, {2});
        sheet.click(NUBODEVLIST_IDC_EXCLUDE);
        EXPECT_EQ(column(sheet, NUBODEVLIST_IDC_LIST, 0), (Strings{"Y", "Y", "N"}));
    });
}

TEST_F(NuboProposalOnlineTest, ADeviceProposalTheHostRefusesFailsTheControllerAndReturnsToTheControllerList)
{
    runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
        // Next asks the host for the devices by the same recalculation request, so this failure
        // meets the step to the device page.
        failNext(HRB_RECALC_PROPOSE);
        answerHostMessage();
        sheet.click(ID_WIZNEXT);
        user.pump();
        EXPECT_EQ(sheet.caption(), kControllerCaption);
    });
    // propose left the state at "Y"; the refusal turns it to "F" and closes the controller's unit
    // of work, so nothing of the proposal stays open.
    EXPECT_STREQ(controller_->state, "F");
    EXPECT_FALSE(wizard_->workOpen());
}

TEST_F(NuboProposalOnlineTest, NextOnTheDevicesAppliesTheProposalUnlessTheRunResynchronisesAtItsEnd)
{
    for (bool resync : {false, true}) {
        SCOPED_TRACE(resync);
        start(resync);
        runOn(NUBOWIZ_CU_LIST_PAGE, [&](kwbtest::Dialog& sheet) {
            // The first Next proposes the devices, the second leaves the device list. In both runs
            // it leads to the summary; only the host's devices tell whether the proposal was
            // applied.
            sheet.click(ID_WIZNEXT);
            user.pump();
            sheet.click(ID_WIZNEXT);
            user.pump();
            EXPECT_EQ(sheet.caption(), "Autoconfiguration - Summary");
        });
        // All three ranges applied give 32 + 16 + 64 = 112 devices. With resynchronisation chosen,
        // this step writes none.
        EXPECT_EQ(hostDevices(0xE000, 0xE200), resync ? 0u : 112u);
        EXPECT_TRUE(wizard_->workOpen()) << "the summary ends the unit";
        // Works only because the unit is still open on the summary. It also clears the devices out
        // before the next round, whose count has to start from 0.
        wizard_->backoutWork();
        EXPECT_EQ(hostDevices(0xE000, 0xE200), 0u) << "the backout takes the apply back";
        // The run's end resynchronises nothing here.
        wizard_->setResyncOnExit(false);
    }
}

} // namespace nuboonline
} // namespace maintest

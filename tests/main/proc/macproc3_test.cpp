// The CHPID renumbering of a processor type change against the HOM server
// stand-in in-process: the host's proposals 16 rows a page, each row's
// prompt list without the numbers other rows take, OK applying the new
// type and numbers in one unit of work, the refusals of blank and invalid
// numbers, the host rejecting a CHPID number or a processor field, Cancel,
// and an XMP processor renumbered without the dialog.
#include "main/macproc3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/hprocupd.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/himsg.h"
#include "hi/hiprompt.h"
#include "hi/hiuow.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhreply.h"
#include "hi/procsupport.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hostdlg_fixture.h"
#include "main/filmain.h"
#include "main/macproc.h"
#include "main/uow.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "rh_builder_fixture.h"
#include "support/host_session.h"

namespace maintest {
namespace {

constexpr uint32_t CHPID_TYPE_CNC = 3;
// Byte offsets in a CPI record: chpids() stores the proposed number at the first as 32 bits and
// the side letter at the second as one byte.
constexpr uint32_t CPI_PROPOSED = 72, CPI_SIDE = 76;

// Sets up processor P1 as a 6497-E10 at level L1 and asks for its change to a 6498-E20 at level
// L2. A test calls chpids() to fill changes_ with the host's proposals, queues its answers, and
// then calls run().
class RenumberTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        level("6497", "E10", "L1");
        level("6498", "E20", "L2");
        uow_start(__FILE_NAME__, __LINE__);
        proc_ =
            HProc_addToMachine(nullptr, "P1", "M1", "first", "SER1", "6497", "E10", "L1", 2, 0, "", "", "", window());
        ASSERT_NE(proc_, nullptr);
        ASSERT_TRUE(uow_end("setup"));
        // Closing the setup here keeps it out of a later undo, which then takes back the
        // renumbering and leaves P1 in place.
        uow_commitMenuUOW();
        changes_ = ocl_new(32);
    }
    void TearDown() override
    {
        // The deep delete frees the entries along with the list, and is done while the fixture
        // below is still up.
        ocl_deepDelete(changes_);
        HProc_updateCleanup();
        HostDialogTest::TearDown();
    }
    void level(const char* type, const char* model, const char* name)
    {
        HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
        kwbtest::builderText(r, 8, type);
        kwbtest::builderText(r, 16, model);
        kwbtest::builderText(r, 24, name, 64);
        r[168] = 'N';
        host().server().openUpko()->families["PRQ "][std::string(type) + model + name] = r;
    }
    // CHPIDs 0x10 onwards of P1, the host proposing 0x40 onwards (or none
    // from `noneFrom` on), the first with the side letter given.
    std::vector<tagHCHPID*> chpids(int n, char firstSide = 'A', int noneFrom = 1000)
    {
        std::vector<tagHCHPID*> made;
        uow_startNull(__FILE_NAME__, __LINE__);
        for (int i = 0; i < n; ++i) {
            const uint32_t id = 0x10 + static_cast<uint32_t>(i);
            LHCPI record{};
            std::strcpy(record.szProcId, "P1");
            record.ulChpid = static_cast<int32_t>(id);
            record.ulType = CHPID_TYPE_CNC;
            record.ulAccessMode = 1;
            record.ulNewChpid = record.ulChpid;
            // Each CHPID is needed twice: as a local object that the change will renumber, and as
            // a host record that carries the proposal.
            EXPECT_EQ(LHOBJ_loadRecord(LHT_CPI, &record), 0);
            tagHCHPID* chpid = hiHChpid_find("P1", 0, id);
            EXPECT_NE(chpid, nullptr);
            made.push_back(chpid);
            HomRecord cpi = kwbtest::chpidRecord("P1", 0, id);
            // -1 marks a CHPID without a proposal, which the dialog shows as a blank number. With
            // 20 CHPIDs and noneFrom 18 these are the last two.
            le_put32(cpi.data() + CPI_PROPOSED, static_cast<uint32_t>(i >= noneFrom ? -1 : 0x40 + i));
            cpi[CPI_SIDE] = static_cast<uint8_t>(i == 0 ? firstSide : 'B');
            host().put(cpi);
        }
        uow_end("");
        // The host answers the query in a change, which nothing keeps.
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_EQ(hiUOWBeginHOMUpdate(), 0u);
        // The list goes in by address because the query fills it and may replace it.
        EXPECT_EQ(HProc_getChpidChangesForTypeChange(proc_, "6498", "E20", "L2", &changes_), 0);
        uow_backout();
        // The queries made so far must not count, since the tests check how many requests the
        // dialog itself sends.
        host().server().clearLog();
        return made;
    }
    // Gives the entry in the list itself, so a test sees what the dialog stored there.
    HChpidRenumberEntry& entry(int i) { return *reinterpret_cast<HChpidRenumberEntry*>(ocl_at(changes_, i)); }
    int32_t run(const char* newId = "P1")
    {
        // 7 is a value the tests don't expect back, so a 0 found later was set by the call and not
        // left over.
        fieldInError_ = 7;
        return macproc_renumberChpids(window(), proc_, "6498", "E20", "L2", changes_, newId, "Q1", "renumbered", "SER2",
                                      2, "", "", "", &fieldInError_);
    }
    size_t updates() { return sent(HRB_UPDATE); }
    // The next update is refused with the host's last message naming the
    // field (the stand-in's messages name none).
    void refuse() { host().can(HRB_UPDATE, {}, HOM_FAILED); }
    static void dropDown(kwbtest::Dialog& d, int row)
    {
        const int id = MACPROC_IDC_RENUMBER_NEW_ID + row;
        // Sends the notice a combo box gives when the user opens its list, which is when the
        // dialog builds the prompt list.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_DROPDOWN), reinterpret_cast<LPARAM>(d.item(id)));
    }
    static std::vector<std::string> row(kwbtest::Dialog& d, int i)
    {
        return {d.text(MACPROC_IDC_RENUMBER_SIDE + i), d.text(MACPROC_IDC_RENUMBER_TYPE + i),
                d.text(MACPROC_IDC_RENUMBER_OLD_ID + i), d.text(MACPROC_IDC_RENUMBER_NEW_ID + i)};
    }

    tagHPROC* proc_ = nullptr;
    OCL changes_ = nullptr;
    int32_t fieldInError_ = 0;
};

TEST_F(RenumberTest, SeventeenChpidsShowSixteenRowsAndThenOneWithTheOthersEmptiedAndDisabled)
{
    // Seventeen is one more than a page holds. The side X is neither A nor B and so has to be
    // shown as an asterisk.
    chpids(17, 'X');
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "CHPID Renumbering");
        EXPECT_EQ(d.text(MACPROC_IDC_RENUMBER_PROC), "P1 (being renamed to P2)");
        EXPECT_EQ(d.text(MACPROC_IDC_RENUMBER_CURRENT), "6497-E10, L1");
        EXPECT_EQ(d.text(MACPROC_IDC_RENUMBER_NEW), "6498-E20, L2");
        EXPECT_EQ(row(d, 0), (std::vector<std::string>{"*", "CNC", "10", "40"})) << "another side letter is '*'";
        // Row 15 is the last of the first page: 0x10 + 15 is 1F and 0x40 + 15 is 4F. The next
        // entry, 20 to 50, opens the second page.
        EXPECT_EQ(row(d, 15), (std::vector<std::string>{"B", "CNC", "1F", "4F"}));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_RENUMBER_NEW_ID + 15));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_RENUMBER_PRIOR));
        EXPECT_TRUE(d.enabled(MACPROC_IDC_RENUMBER_NEXT));
        d.click(MACPROC_IDC_RENUMBER_NEXT);
        EXPECT_EQ(row(d, 0), (std::vector<std::string>{"B", "CNC", "20", "50"}));
        // Rows without an entry must lose the texts of the page before and take no input, or a
        // number could be typed for a CHPID that isn't there.
        for (int i = 1; i < MACPROC_RENUMBER_ROWS; ++i) {
            EXPECT_EQ(row(d, i), (std::vector<std::string>{"", "", "", ""}));
            EXPECT_FALSE(d.enabled(MACPROC_IDC_RENUMBER_NEW_ID + i));
        }
        EXPECT_TRUE(d.enabled(MACPROC_IDC_RENUMBER_PRIOR));
        EXPECT_FALSE(d.enabled(MACPROC_IDC_RENUMBER_NEXT));
        d.click(MACPROC_IDC_RENUMBER_PRIOR);
        EXPECT_EQ(row(d, 1)[2], "11");
        d.cancel();
    });
    EXPECT_EQ(run("P2"), 0);
    // The asterisk replaces the letter in the entry too, not just on the screen.
    EXPECT_EQ(entry(0).side, '*') << "stored as shown";
    EXPECT_EQ(updates(), 0u);
    EXPECT_STREQ(proc_->szProcUnit, "6497");
}

TEST_F(RenumberTest, ARowsPromptListLeavesOutTheNumbersOtherRowsTakeOnAnyPage)
{
    chpids(17);
    // The host allows 40 to 44 and 50, unsorted and once twice.
    host().canPrompt({"44", "40", "41", "50", "42", "43", "41"});
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        // Row 2 gives up its proposal 42 by this, so 42 becomes free for other rows and 44 is
        // taken, although the text has not been confirmed by OK.
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 2, "44");
        dropDown(d, 0);
        // 41 and 43 are rows 1 and 3, 44 row 2 as typed, 50 the entry on
        // the next page.
        EXPECT_EQ(d.items(MACPROC_IDC_RENUMBER_NEW_ID), (std::vector<std::string>{"40", "42"}));
        EXPECT_EQ(d.selection(MACPROC_IDC_RENUMBER_NEW_ID), 0) << "the edit text's item";
        EXPECT_EQ(sent(HRB_PROMPT), 1u);
        dropDown(d, 0);
        // Opening the same list again must not send the host a second prompt request.
        EXPECT_EQ(sent(HRB_PROMPT), 1u) << "built once a page";
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(RenumberTest, AHostFailureOfThePromptListIsShown)
{
    chpids(1);
    host().can(HRB_PROMPT, {}, HOM_FAILED, {"no prompt"});
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        dropDown(d, 0);
        user.pump();
        // The failure costs just the list. The dialog stays open, and one entry in the error log
        // tells of it.
        EXPECT_TRUE(d.items(MACPROC_IDC_RENUMBER_NEW_ID).empty());
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(diDisplayHIErrorLog().size(), 1u);
}

TEST_F(RenumberTest, OKAppliesTheNewTypeAndNumbersInOneUnitOfWork)
{
    std::vector<tagHCHPID*> made = chpids(3);
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        // Lower case is accepted and read as hexadecimal, so CHPID 11 ends up as 0x6A while its
        // neighbours take the proposals 40 and 42.
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 1, "6a");
        d.ok();
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(fieldInError_, 0);
    // Type, level, location, machine and all three numbers travel in a single update, so the host
    // takes or refuses them together.
    EXPECT_EQ(updates(), 1u);
    EXPECT_STREQ(proc_->szProcUnit, "6498");
    EXPECT_STREQ(proc_->szProcModel, "E20");
    EXPECT_STREQ(proc_->szSupportLevel, "L2");
    EXPECT_STREQ(proc_->szLocation, "renumbered");
    EXPECT_STREQ(HProc_machine(proc_)->szAbbrev, "Q1");
    EXPECT_EQ(made[0]->ulChpid, 0x40u);
    EXPECT_EQ(made[1]->ulChpid, 0x6Au);
    EXPECT_EQ(made[2]->ulChpid, 0x42u);
    EXPECT_TRUE(uow_hasEnded());
    // One undo takes it all back.
    uow_backoutMenuUOW();
    EXPECT_STREQ(HProc_machine(proc_)->szAbbrev, "M1");
}

TEST_F(RenumberTest, ABlankNumberOnAnotherPageIsShownSelectedAndAnInvalidOneStopsPaging)
{
    // Entries 18 and 19 have no proposal. They are rows 2 and 3 of the second page, out of sight
    // when OK is pressed on the first.
    chpids(20, 'A', 18);
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        // G is no hexadecimal digit. The numbers of a page are checked before it is left, so Next
        // is refused and the row gets the focus.
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 4, "G1");
        d.click(MACPROC_IDC_RENUMBER_NEXT);
        EXPECT_EQ(d.text(MACPROC_IDC_RENUMBER_OLD_ID), "10") << "the page stays";
        EXPECT_EQ(focused(d), MACPROC_IDC_RENUMBER_NEW_ID + 4);
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 4, "44");
        d.ok();
        EXPECT_EQ(d.text(MACPROC_IDC_RENUMBER_OLD_ID), "20") << "the page of the blank entry";
        // Entry 18 is the first blank one: 18 - 16 gives row 2 on the second page.
        EXPECT_EQ(focused(d), MACPROC_IDC_RENUMBER_NEW_ID + 2);
        d.cancel();
    });
    // The boxes are queued in the order they come up: the bad number at Next first, then the blank
    // one at OK.
    user.answerBox(IDOK, box("Uninterpretable, invalid, or illegal channel path ID."));
    user.answerBox(IDOK, box("New id has not been supplied for one or more CHPIDs."));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(updates(), 0u);
}

// The host proposes 40 to 42: a number another row takes, typed or
// proposed twice, is refused at OK with its field selected, and nothing is
// sent.
TEST_F(RenumberTest, ANumberAnotherRowTakesIsRefusedAtOK)
{
    std::vector<tagHCHPID*> made = chpids(3);
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        // 40 is the proposal of row 0. The later of the two rows gets the focus, and 43 then frees
        // the clash.
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 2, "40");
        d.ok();
        EXPECT_EQ(focused(d), MACPROC_IDC_RENUMBER_NEW_ID + 2);
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID + 2, "43");
        d.ok();
    });
    user.answerBox(IDOK, box("Uninterpretable, invalid, or illegal channel path ID."));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(updates(), 1u) << "once the numbers differ";
    EXPECT_EQ(made[0]->ulChpid, 0x40u);
    EXPECT_EQ(made[2]->ulChpid, 0x43u);
}

TEST_F(RenumberTest, TheHostRejectingACHPIDNumberKeepsTheDialogAndAProcessorFieldEndsItFlagged)
{
    std::vector<tagHCHPID*> made = chpids(2);
    // One refusal for each of the two OKs below. The field the host objects to is set separately
    // just before each OK, as it decides what the dialog does next.
    refuse();
    refuse();
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) {
        hiSetErrFieldStr("CPICPID");
        d.ok();
        EXPECT_EQ(updates(), 1u) << "the dialog stays for other numbers";
        d.setText(MACPROC_IDC_RENUMBER_NEW_ID, "50");
        hiSetErrFieldStr("PRIUNIT");
        d.ok();
    });
    user.answerBox(IDOK);
    user.answerBox(IDOK);
    // The result is 1 although nothing was changed: the dialog has ended, and the caller learns of
    // the refused field from fieldInError_.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(fieldInError_, 1);
    EXPECT_EQ(updates(), 2u);
    // The new values were already set when the host refused, so the type, the machine and the
    // CHPID number all have to return to their old state.
    EXPECT_STREQ(proc_->szProcUnit, "6497") << "backed out";
    EXPECT_STREQ(HProc_machine(proc_)->szAbbrev, "M1");
    EXPECT_EQ(made[0]->ulChpid, 0x10u);
}

TEST_F(RenumberTest, AnXMPProcessorKeepsItsNumbersWithoutTheDialog)
{
    std::vector<tagHCHPID*> made = chpids(2);
    // This makes P1 an XMP processor. No dialog answer is queued, as none may be asked for.
    proc_->eMultiCSS = 'Y';
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(updates(), 1u);
    // The entry gets the CHPID's present number, not the host's proposal of 40.
    EXPECT_EQ(entry(0).newId, 0x10);
    EXPECT_EQ(made[0]->ulChpid, 0x10u);
    EXPECT_EQ(made[1]->ulChpid, 0x11u);
    EXPECT_STREQ(proc_->szProcUnit, "6498");
}

TEST_F(RenumberTest, AnXMPProcessorWhoseNumbersTheHostRejectsShowsTheDialogAndCancelChangesNothing)
{
    chpids(1);
    proc_->eMultiCSS = 'Y';
    // The first update is sent without a dialog and refused for a CHPID number, so the user gets
    // the dialog after all to choose others.
    refuse();
    hiSetErrFieldStr("CPICPID");
    user.answerBox(IDOK);
    user.answerDialog(MACPROC_RENUMBER_DIALOG, [&](kwbtest::Dialog& d) { d.cancel(); });
    EXPECT_EQ(run(), 0);
    // The rejected CHPID number is not reported as a field in error: the 7 set by run() has become
    // 0.
    EXPECT_EQ(fieldInError_, 0);
    EXPECT_STREQ(proc_->szProcUnit, "6497");
}

} // namespace
} // namespace maintest

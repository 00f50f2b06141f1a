// The Create CHPIDs dialog against the HOM server stand-in in-process: the
// refusals of OK in their order with the field selected, the type list the
// host allows for the range, the range created with its partitions in one
// unit of work (Cancel of the partitions backs it out), the follow-up
// dialogs of IQD and OSD types, the numbers that exist already, the field
// the host names and a host failure at every request of the chain.
#include "main/addchpids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/bind.h"
#include "di/find.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/himsg.h"
#include "hi/hpart.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "main/assignparts.h"
#include "main/chpidparms.h"
#include "main/filmain.h"
#include "main/macchan.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/undo.h"
#include "rh_builder_fixture.h"
#include "support/fake_host.h"
#include "support/host_model.h"
#include "support/host_session.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Each test builds its processor with proc(), calls ready(), queues the user's answers and then
// calls run(). The order matters: run() comes back once the dialog has closed, so an answer queued
// after it would be too late. Nested dialogs and boxes follow the same rule and are queued inside
// the outer script just before the click that opens them.
class CreateChpidsTest : public ChpidDialogTest {
protected:
    // P1, one channel subsystem in LPAR mode with partitions PROD and TEST
    // (and the reserved "*"), on a machine of the MDF style or not; its
    // support level has PCHIDs and OSD priority queuing.
    tagHPROC* proc(bool mdf = false, bool xmp = false)
    {
        proc_ = model.proc("P1", xmp);
        std::strcpy(proc_->szProcUnit, "2964");
        std::strcpy(proc_->szProcModel, "N30");
        std::strcpy(proc_->szSupportLevel, "L1");
        proc_->ulConfigMode = 2;
        if (xmp)
            HCS_bindToNewPCS(model.cs(proc_, 0));
        model.part(proc_, "PROD", 0, 1);
        model.part(proc_, "TEST", 0, 2);
        model.part(proc_, "*", 0, 0);
        // The style decides how wide a CHPID number may be: the tests below expect two digits and
        // FF as the maximum for CORVELL, three digits and 1FF for MDF.
        HProc_bindToMachine(proc_, machine_saveNew(mdf ? MACHINE_STYLE_MDF : MACHINE_STYLE_CORVELL, "M1"));
        setCurrentView(proc_);
        HomRecord r = kwbtest::builderRecord("PRQ ", RH_PRQ_SIZE);
        kwbtest::builderText(r, 8, "2964");
        kwbtest::builderText(r, 16, "N30");
        kwbtest::builderText(r, 24, "L1", 64);
        r[PRQ_PCHID] = 'Y';
        r[PRQ_OSDPRIO] = 'Y';
        // The key is unit, model and support level joined without separators, the same three
        // values put on proc_ and into the record above. Change one of them and the other places
        // must follow, or the PCHID and OSD priority flags are no longer found for this processor.
        host().server().openUpko()->families["PRQ "]["2964N30L1"] = r;
        return proc_;
    }
    // The processor pointer itself seen as a tagHCP, so it is null until proc() has run.
    tagHCP* hcp() const { return reinterpret_cast<tagHCP*>(proc_); }
    // The tests expect 1 when CHPIDs were created and 0 when the dialog was left by Cancel with
    // nothing kept.
    int32_t run() { return main_runDlgCreateChpids(window(), hcp()); }
    // ASSIGNCHPIDS of the new CHPIDs: PROD given access, then OK.
    void assignProd()
    {
        // Only queues the script, so call it before the OK that leads to the partitions. PROD has
        // to be selected before the access button is clicked, as the button works on the
        // selection.
        user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& d) {
            d.select(ASSIGNPARTS_IDC_UNASSIGNED, "PROD");
            d.click(ASSIGNPARTS_IDC_ADD_ACCESS);
            d.ok();
        });
    }
    // A number typed, or one longer than the field takes put in as a paste
    // past the limit would; an empty text clears the field.
    static void put(kwbtest::Dialog& d, int id, const std::string& t)
    {
        // Typing "100" into a two-digit field leaves "10", a valid number, and the check against
        // FF would not be reached. Setting the window text gets the third digit past the typing
        // limit.
        if (t.empty() || t.size() > 2)
            SetWindowText(d.item(id), t.c_str());
        else
            d.setText(id, t);
    }

    tagHPROC* proc_ = nullptr;
};

TEST_F(CreateChpidsTest, OKRefusesInTheOrderOfItsChecksAndSelectsTheField)
{
    // Each row gives all five inputs, so nothing is left over from the row before. Some rows are
    // wrong in two ways to prove the order: 10 to 0F also has no type, yet the range is what gets
    // refused. In the PCHID range row, 00 to 1F are 32 numbers, and starting at 6F0 they would end
    // at 70F, past 6FF.
    const struct {
        const char* what;
        const char* from;
        const char* to;
        const char* type;
        int mode;
        const char* pchid;
        std::string message;
        UINT icon;
        int field;
    } cases[] = {
        {"no From", "", "", "FC", ADDCHPIDS_IDC_DEDICATED, "", text(MSGID_FROM_CHPID_NUMBER_IS_INVALID),
         MB_ICONINFORMATION, ADDCHPIDS_IDC_FROM},
        {"From not hexadecimal", "G", "", "FC", ADDCHPIDS_IDC_DEDICATED, "", text(MSGID_FROM_CHPID_NUMBER_IS_INVALID),
         MB_ICONINFORMATION, ADDCHPIDS_IDC_FROM},
        {"To not hexadecimal", "10", "X", "FC", ADDCHPIDS_IDC_DEDICATED, "", text(MSGID_TO_CHPID_NUMBER_IS_INVALID),
         MB_ICONINFORMATION, ADDCHPIDS_IDC_TO},
        {"To below From", "10", "0F", "", ADDCHPIDS_IDC_DEDICATED, "", text(MSGID_TO_CHPID_NUMBER_IS_LESS),
         MB_ICONINFORMATION, ADDCHPIDS_IDC_TO},
        {"above FF", "100", "", "FC", ADDCHPIDS_IDC_DEDICATED, "",
         "The maximum value for a CHPID number is FF. Respecify.", MB_ICONEXCLAMATION, ADDCHPIDS_IDC_FROM},
        {"To above FF", "F0", "100", "FC", ADDCHPIDS_IDC_DEDICATED, "",
         "The maximum value for a CHPID number is FF. Respecify.", MB_ICONEXCLAMATION, ADDCHPIDS_IDC_TO},
        {"unknown type", "10", "", "XX", ADDCHPIDS_IDC_DEDICATED, "", "Invalid CHPID type", MB_ICONEXCLAMATION,
         ADDCHPIDS_IDC_TYPE},
        {"a 4-character type is not cut to FC", "10", "", "FCXY", ADDCHPIDS_IDC_DEDICATED, "", "Invalid CHPID type",
         MB_ICONEXCLAMATION, ADDCHPIDS_IDC_TYPE},
        {"spanned on SMP", "10", "", "FC", ADDCHPIDS_IDC_SPANNED, "", text(MSGID_CHPID_MODE_SPANNED_IS_NOT),
         MB_ICONINFORMATION, 0},
        {"PCHID range past 6FF", "00", "1F", "FC", ADDCHPIDS_IDC_DEDICATED, "6F0",
         text(MSGID_PCHID_NUMBER_IS_INVALID_RESPECIFY), MB_ICONINFORMATION, ADDCHPIDS_IDC_PCHID},
        {"PCHID not hexadecimal", "00", "", "FC", ADDCHPIDS_IDC_DEDICATED, "G",
         text(MSGID_PCHID_NUMBER_IS_INVALID_RESPECIFY), MB_ICONINFORMATION, ADDCHPIDS_IDC_PCHID},
    };
    proc();
    ready();
    // The store is compared around the whole run, so a refusal that left something behind in any
    // row fails here.
    expectStoreUnchanged([&] {
        user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(ADDCHPIDS_IDC_TITLE), "CHPIDs on P1");
            EXPECT_TRUE(d.checked(ADDCHPIDS_IDC_DEDICATED));
            EXPECT_TRUE(d.visible(ADDCHPIDS_IDC_PCHID)) << "the processor has PCHIDs";
            d.setText(ADDCHPIDS_IDC_FROM, "100");
            EXPECT_EQ(d.text(ADDCHPIDS_IDC_FROM), "10") << "two digits without the MDF style";
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                put(d, ADDCHPIDS_IDC_FROM, c.from);
                put(d, ADDCHPIDS_IDC_TO, c.to);
                d.setText(ADDCHPIDS_IDC_TYPE, c.type);
                d.click(c.mode);
                d.setText(ADDCHPIDS_IDC_PCHID, c.pchid);
                // Queued before OK because the box opens inside that click. The icon is matched
                // too, since some refusals are information and others exclamations.
                user.answerBox(IDOK, kwbtest::BoxMatch{c.message, std::nullopt, MB_OK | c.icon});
                d.ok();
                // Field 0 marks a refusal for which no focus is checked, the spanned mode.
                if (c.field != 0) {
                    EXPECT_EQ(focused(d), c.field);
                }
            }
            d.cancel();
        });
        EXPECT_EQ(run(), 0);
    });
    EXPECT_EQ(sent(HRB_ADD), 0u) << "every refusal before any host request";
}

TEST_F(CreateChpidsTest, AnMDFMachineTakesThreeDigitNumbers)
{
    proc(true);
    ready();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(ADDCHPIDS_IDC_FROM, "100");
        d.setText(ADDCHPIDS_IDC_TO, "101");
        EXPECT_EQ(d.text(ADDCHPIDS_IDC_FROM), "100");
        d.setText(ADDCHPIDS_IDC_TYPE, "XX");
        // Past the numbers: the type is the next refusal.
        user.answerBox(IDOK, box("Invalid CHPID type"));
        d.ok();
        d.setText(ADDCHPIDS_IDC_FROM, "200");
        // To still holds 101, which is below the new From of 200 and could bring up the range
        // refusal instead of the one about the maximum.
        put(d, ADDCHPIDS_IDC_TO, "");
        user.answerBox(IDOK, box("The maximum value for a CHPID number is 1FF. Respecify."));
        d.ok();
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(CreateChpidsTest, TheTypeListOffersTheKnownTypesTheHostAllowsForTheRange)
{
    proc();
    ready();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        // No box while the list is down: it comes once the drop-down closed.
        d.setText(ADDCHPIDS_IDC_FROM, "G");
        // A wrong From leaves the list empty and the message waiting. That is why the answer is
        // queued after the drop-down and the box appears only in the pump that follows.
        dropDown(d, ADDCHPIDS_IDC_TYPE);
        EXPECT_TRUE(d.items(ADDCHPIDS_IDC_TYPE).empty());
        user.answerBox(IDOK, kwbtest::BoxMatch{text(MSGID_FROM_CHPID_NUMBER_IS_INVALID), std::nullopt,
                                               MB_OK | MB_ICONEXCLAMATION});
        user.pump();
        EXPECT_EQ(focused(d), ADDCHPIDS_IDC_FROM);
        // From is made valid first, so that the next drop-down gets as far as the wrong To.
        d.setText(ADDCHPIDS_IDC_FROM, "10");
        d.setText(ADDCHPIDS_IDC_TO, "X");
        dropDown(d, ADDCHPIDS_IDC_TYPE);
        user.answerBox(IDOK, box(text(MSGID_TO_CHPID_NUMBER_IS_INVALID)));
        user.pump();
        EXPECT_EQ(focused(d), ADDCHPIDS_IDC_TO);
        // Neither wrong number led to a request: the host is asked for types only with a usable
        // range.
        EXPECT_EQ(sent(HRB_PROMPT), 0u);
        d.setText(ADDCHPIDS_IDC_TO, "13");
        d.setText(ADDCHPIDS_IDC_TYPE, "cnc");
        // ZZZ and OSDXY are not known types and must be dropped from the list even though the host
        // offers them.
        answerPrompt({"FC", "ZZZ", "CNC", "OSDXY"});
        dropDown(d, ADDCHPIDS_IDC_TYPE);
        EXPECT_EQ(d.items(ADDCHPIDS_IDC_TYPE), Strings({"FC", "CNC"})) << "in the host's order, known types only";
        // The item data is not the position in the list: FC comes first here but carries 11, and
        // CNC comes second with 2.
        EXPECT_EQ(static_cast<uint32_t>(d.itemData(ADDCHPIDS_IDC_TYPE, 0)), 11u) << "the type table's index";
        EXPECT_EQ(static_cast<uint32_t>(d.itemData(ADDCHPIDS_IDC_TYPE, 1)), 2u);
        // The text was typed as "cnc", so the match with the item CNC must not depend on case.
        EXPECT_EQ(d.selection(ADDCHPIDS_IDC_TYPE), 1) << "the edit text's item";
        d.cancel();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(sent(HRB_PROMPT), 1u);
}

TEST_F(CreateChpidsTest, OneChpidIsCreatedWithItsPartitionsInOneUnitAndCancelOfThemBacksItOut)
{
    proc();
    ready();
    // Kept for comparison after the cancelled attempt, which must leave the undo text as it was.
    const std::string before = undoText();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(ADDCHPIDS_IDC_FROM, "10");
        d.setText(ADDCHPIDS_IDC_TYPE, "fc");
        d.click(ADDCHPIDS_IDC_SHARED);
        // An asterisk is accepted in place of a PCHID number. It is stored as FFFF with the PCHID
        // marked present, as checked at the end.
        d.setText(ADDCHPIDS_IDC_PCHID, "*");
        expectStoreUnchanged([&] {
            user.answerDialog(ASSIGNPARTS_DIALOG, [&](kwbtest::Dialog& a) {
                EXPECT_EQ(a.items(ASSIGNPARTS_IDC_UNASSIGNED), Strings({"PROD", "TEST"}));
                EXPECT_NE(HCP_findHChpidWithID(hcp(), 0x10), nullptr) << "created before the partitions";
                a.cancel();
            });
            d.ok();
        });
        EXPECT_EQ(HCP_findHChpidWithID(hcp(), 0x10), nullptr);
        EXPECT_EQ(undoText(), before);
        // The same dialog is still open with its fields filled in, so the second OK repeats the
        // creation, this time with a partition given access.
        assignProd();
        d.ok();
    });
    EXPECT_EQ(run(), 1);
    tagHCHPID* made = HCP_findHChpidWithID(hcp(), 0x10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ulType, CHPID_TYPE_LURKE);
    EXPECT_EQ(made->ulAccessMode, 3u);
    EXPECT_EQ(made->ulPCHID, 0xFFFFu);
    EXPECT_EQ(made->ePCHIDPresent, static_cast<uint32_t>('Y'));
    EXPECT_NE(made->lpPath, nullptr) << "on its path";
    EXPECT_EQ(HCP_findHChpidWithID(hcp(), 0x11), nullptr) << "an empty To is From";
    EXPECT_EQ(undoText(), "Undo Create CHPIDs\tAlt+Backspace");
    EXPECT_TRUE(undo_inProgressIsEmpty());
    // Backing out restores the store but does not take back the request already sent, so the host
    // has seen both adds.
    EXPECT_EQ(sent(HRB_ADD, HRB_CHPID), 2u) << "the backed-out add and the kept one";
}

TEST_F(CreateChpidsTest, AHostWithoutLevel24RefusesUnmanagedChpidsBeforeAnyUnit)
{
    proc();
    ready();
    kwbtest::HostSession old;
    old.start(1, 0, 0);
    // A nonzero result means the level is not supported. Checked first, because against a host
    // that has the level the test would prove nothing about the refusal.
    ASSERT_NE(hi_rhomSupports(ASSIGNPARTS_HOST_LEVEL), 0);
    expectStoreUnchanged([&] {
        user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(ADDCHPIDS_IDC_FROM, "10");
            d.setText(ADDCHPIDS_IDC_TYPE, "FC");
            std::string t = text(MSGID_FUNCTION_IN_KWB_THAT_YOU);
            // The expected text needs its %s filled in by hand. If the message had no %s, find
            // would return npos and replace would throw.
            t.replace(t.find("%s"), 2, ASSIGNPARTS_HOST_FIX_REPORT);
            user.answerBox(IDOK, box(t));
            d.ok();
            EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit";
            d.cancel();
        });
        EXPECT_EQ(run(), 0);
    });
}

TEST_F(CreateChpidsTest, NumbersThatExistAreToldAndTheOthersCreated)
{
    proc();
    // Numbers 00 to 2F, 48 in all, exist before the dialog opens. The range asked for, 00 to 3F,
    // therefore leaves 30 to 3F to create.
    for (uint32_t n = 0; n < 0x30; ++n)
        HChpid_bindToMachine(model.chpid(proc_, n, 0, CHPID_TYPE_LURKE, 1), HProc_machine(proc_), false);
    ready();
    std::string existing = "The following CHPIDs already exist and were not created:";
    // The message names the first 40 of the 48 existing numbers, 00 to 27, and ends in dots for
    // the rest.
    for (uint32_t n = 0; n < 40; ++n) {
        char item[8];
        wsprintf(item, " %2.2X", n);
        existing += item;
    }
    existing += " ...";
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(ADDCHPIDS_IDC_FROM, "00");
        d.setText(ADDCHPIDS_IDC_TO, "3F");
        d.setText(ADDCHPIDS_IDC_TYPE, "FC");
        user.answerBox(IDOK, box(existing));
        assignProd();
        d.ok();
    });
    EXPECT_EQ(run(), 1);
    EXPECT_NE(HCP_findHChpidWithID(hcp(), 0x3F), nullptr);
    // The 16 numbers left over are contiguous and go to the host in a single add.
    EXPECT_EQ(sent(HRB_ADD, HRB_CHPID), 1u) << "one range";
}

TEST_F(CreateChpidsTest, AFailedAddFocusesTheFieldTheHostNames)
{
    proc();
    ready();
    host().can(HRB_ADD, {}, 12);
    // The field name comes from the host layer's error state, not from the canned answer. CPITYPE
    // must lead the dialog to its type field.
    hiSetErrFieldStr("CPITYPE");
    expectStoreUnchanged([&] {
        user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            d.setText(ADDCHPIDS_IDC_FROM, "10");
            d.setText(ADDCHPIDS_IDC_TYPE, "FC");
            user.answerBox(IDOK);
            d.ok();
            EXPECT_EQ(focused(d), ADDCHPIDS_IDC_TYPE);
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown once";
            d.cancel();
        });
        EXPECT_EQ(run(), 0);
    });
}

TEST_F(CreateChpidsTest, AnIqdTypeRunsTheFrameSizeDialogForEveryNewChpidAndItsFailureBacksOut)
{
    proc();
    hostTypesWithIqd();
    ready();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(ADDCHPIDS_IDC_FROM, "20");
        d.setText(ADDCHPIDS_IDC_TO, "21");
        d.setText(ADDCHPIDS_IDC_TYPE, "IQD");
        // For managed CHPIDs the partitions dialog does not come up, so no answer is queued for
        // it.
        d.check(ADDCHPIDS_IDC_MANAGED);
        // The update of the first CHPID fails: nothing is kept.
        expectStoreUnchanged([&] {
            user.answerDialog(CHPIDPARMS_IQD_DIALOG, [&](kwbtest::Dialog& q) {
                EXPECT_EQ(q.text(CHPIDPARMS_IDC_FRAME_SIZE), "16") << "the type's default";
                // Armed inside the frame size dialog, when the add has already gone through, so
                // that the failure strikes an update and there are created CHPIDs to back out.
                failNext(HRB_UPDATE);
                q.setText(CHPIDPARMS_IDC_FRAME_SIZE, "24");
                q.ok();
            });
            d.ok();
        });
        EXPECT_EQ(HCP_findHChpidWithID(hcp(), 0x20), nullptr);
        // One answer is queued for two CHPIDs: the size entered once must reach both 20 and 21.
        user.answerDialog(CHPIDPARMS_IQD_DIALOG, [&](kwbtest::Dialog& q) {
            q.setText(CHPIDPARMS_IDC_FRAME_SIZE, "24");
            q.ok();
        });
        d.ok();
    });
    EXPECT_EQ(run(), 1);
    for (uint32_t n : {0x20u, 0x21u}) {
        tagHCHPID* made = HCP_findHChpidWithID(hcp(), n);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ulMFS, 24u);
    }
    // The first attempt stops at its failed update for 20 and sends none for 21. The second sends
    // two, which makes three.
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 3u) << "one update per CHPID, and the failed one";
}

TEST_F(CreateChpidsTest, AnOsdPriorityTypeAsksForTheTcpIpStacks)
{
    proc();
    ready();
    user.answerDialog(ADDCHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(ADDCHPIDS_IDC_FROM, "30");
        d.setText(ADDCHPIDS_IDC_TYPE, "OSD");
        d.check(ADDCHPIDS_IDC_MANAGED);
        user.answerDialog(CHPIDPARMS_OSD_DIALOG, [&](kwbtest::Dialog& o) {
            // The box starts cleared, so the 'Y' found on the CHPID afterwards can only come from
            // checking it here.
            EXPECT_FALSE(o.checked(CHPIDPARMS_IDC_MORE_STACKS));
            o.check(CHPIDPARMS_IDC_MORE_STACKS);
            o.ok();
        });
        d.ok();
    });
    EXPECT_EQ(run(), 1);
    tagHCHPID* made = HCP_findHChpidWithID(hcp(), 0x30);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->eOSDPrio, static_cast<uint32_t>('Y'));
    EXPECT_EQ(sent(HRB_UPDATE, HRB_CHPID), 1u);
}

// A host failure at any request of the chain (the add, the partitions'
// requests): backed out, the store as before OK, the error shown once, the
// dialog open. Each run creates another number.
TEST_F(CreateChpidsTest, AHostFailureAtEveryRequestOfTheChainIsBackedOut)
{
    proc();
    ready();
    auto create = [&](uint32_t number, bool failing, bool addFails) {
        // The three parameters are captured by value because the script runs later, inside run(),
        // when create() has returned and references to them would dangle.
        user.answerDialog(ADDCHPIDS_DIALOG, [&, number, failing, addFails](kwbtest::Dialog& d) {
            char from[4];
            wsprintf(from, "%02X", number);
            d.setText(ADDCHPIDS_IDC_FROM, from);
            d.setText(ADDCHPIDS_IDC_TYPE, "FC");
            if (!failing) {
                assignProd();
                d.ok();
                return;
            }
            // The partitions are asked for only when the add got through;
            // their failed OK keeps them open.
            if (!addFails)
                user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& a) {
                    a.select(ASSIGNPARTS_IDC_UNASSIGNED, "PROD");
                    a.click(ASSIGNPARTS_IDC_ADD_ACCESS);
                    a.ok();
                    // After the failed OK the partitions dialog is still open, and Cancel is
                    // needed to get back to the outer dialog.
                    a.cancel();
                });
            d.ok();
            EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown once";
            d.cancel();
        });
    };
    // The second good run's requests: the first one also fetched what the
    // host layers keep (the processor's support level).
    create(0x10, false, false);
    ASSERT_EQ(run(), 1);
    // Clears the first run's requests, so that the list taken below is that of one complete run
    // and each position in it is a request to fail.
    host().server().clearLog();
    create(0x11, false, false);
    ASSERT_EQ(run(), 1);
    const std::vector<uint32_t> functions = requestedFunctions();
    const auto add = std::find(functions.begin(), functions.end(), HRB_ADD);
    ASSERT_NE(add, functions.end());
    EXPECT_NE(std::find(add, functions.end(), HRB_SET), functions.end()) << "the partitions' lists after the add";
    failEachOf(functions, [&](size_t k) {
        // Numbers 10 and 11 are taken by the good runs. Counting up from 12 gives each failing run
        // a free number, so it is not refused as existing.
        const auto number = static_cast<uint32_t>(0x12 + k);
        expectStoreUnchanged([&] {
            // A failure at or before the add means the partitions dialog does not open, and an
            // answer queued for it would be left over. With the add at index 2, runs 0 to 2 queue
            // none and run 3 is the first that does.
            create(number, true, functions.begin() + static_cast<std::ptrdiff_t>(k) <= add);
            EXPECT_EQ(run(), 0);
        });
        EXPECT_EQ(HCP_findHChpidWithID(hcp(), number), nullptr);
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    });
}

TEST(MacchanSwap, TheFourBytesGoInReverseOrder)
{
    // Four different bytes, so that any byte in the wrong place shows.
    EXPECT_EQ(macchan_swapBytes32(0x11223344u), 0x44332211u);
    // The low byte must arrive at the top, where it sets the sign bit, with zeros in the other
    // three.
    EXPECT_EQ(macchan_swapBytes32(0x000000FFu), 0xFF000000u);
}

} // namespace
} // namespace maintest

// The processor dialog of a processor with several channel subsystems
// against the HOM server stand-in in-process: what it shows, the refresh of
// the channel subsystems online only, Copy by selection and host level, the
// end result of its own changes against the dialogs it opens, Create on a
// processor without channel subsystems, and Delete in the alternate
// processors with a host failure at every request backed out.
#include "main/procdlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/bind.h"
#include "di/dierror.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "hi/hifind.h"
#include "hi/hproc.h"
#include "main/choosecols.h"
#include "main/chpidsdlg.h"
#include "main/csdlgs.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/machpart.h"
#include "main/macproc.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/undo.h"
#include "standin_answers.h"
#include "support/host_session.h"

namespace maintest {
namespace {

// Adds to the CHPID dialogs' fixture a way to read and select in the list of channel subsystems,
// and processors that share a machine. A test builds its objects, calls ready, queues the dialog
// and calls run.
class ProcessorDlgTest : public ChpidDialogTest {
protected:
    void TearDown() override
    {
        // One test switches the production setting on. It is set through a free function and would
        // outlast the fixture, so it goes off again here.
        setConfigIsProd(0);
        ChpidDialogTest::TearDown();
    }
    static ObjectListView<tagHCP*>* view(kwbtest::Dialog& d)
    {
        auto* v = dynamic_cast<ObjectListView<tagHCP*>*>(WinControl::fromHwnd(d.item(PROCDLG_IDC_LIST)));
        EXPECT_NE(v, nullptr);
        return v;
    }
    // Sets the selection and then sends the dialog the list's notice of a changed selection, with
    // the list's handle, as the control would. SendMessage returns when the dialog has dealt with
    // it, so the caller can look at the buttons at once.
    static void choose(kwbtest::Dialog& d, const std::vector<tagHCP*>& css)
    {
        view(d)->selectObjects(css);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(PROCDLG_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(PROCDLG_IDC_LIST)));
    }
    bool run(tagHPROC* p)
    {
        // Opens the dialog on the processor's first channel subsystem, or with null when it has
        // none. The result does not tell which button was pressed: tests below get true after
        // Cancel, because the dialog had made a change of its own.
        OclTemplate<tagHCP> css(8);
        HProc_HCSSet(p, css.getOclRef());
        return macproc_runProcessorDialog(window(), css.size() > 0 ? css.at(0) : nullptr, p);
    }
    // A processor of CSS 1 on P2's machine.
    tagHPROC* alternate(tagHPROC* p2, const char* id)
    {
        tagHPROC* p = model.proc(id, true);
        p->ulConfigMode = 2;
        // CSS 1 alone, the one that the delete tests take out of P2. Sharing P2's machine, bound
        // next, is what makes this processor an alternate of P2.
        HCS_bindToNewPCS(model.cs(p, 1));
        HProc_bindToMachine(p, HProc_machine(p2));
        return p;
    }
};

TEST_F(ProcessorDlgTest, TheProcessorIsShownOverItsChannelSubsystemsRefreshedFromTheHost)
{
    tagHPROC* p = proc("P2", true);
    std::strcpy(p->szLocation, "two subsystems");
    std::strcpy(p->szSerial, "SER2");
    std::strcpy(p->szNetwork, "NET");
    std::strcpy(p->szSystem, "CPC2");
    std::strcpy(p->szLocalSystem, "LOC2");
    // The counts differ by channel subsystem and by place, 100 and 200 in CSS 0, 101 and 201 in
    // CSS 1, so a refresh that mixed them up would fail the checks after the run.
    for (uint32_t id : {0u, 1u}) {
        tagHCS* hcs = HCP_getHCS(HProc_getHCP(p, id));
        hcs->aulDevCounts[0] = 100 + id;
        hcs->aulDevCounts[1] = 200 + id;
    }
    ready();
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Processor");
        const std::pair<int, const char*> shown[] = {
            {PROCDLG_IDC_ID, "P2"},
            {PROCDLG_IDC_SHORT_NAME, "P2"},
            {PROCDLG_IDC_DESCRIPTION, "two subsystems"},
            {PROCDLG_IDC_SERIAL, "SER2"},
            {PROCDLG_IDC_TYPE, "2964"},
            {PROCDLG_IDC_MODEL, "N30"},
            {PROCDLG_IDC_MODE, "LPAR"},
            {PROCDLG_IDC_LEVEL, "L1"},
            {PROCDLG_IDC_NETWORK, "NET"},
            {PROCDLG_IDC_CPC, "CPC2"},
            {PROCDLG_IDC_LOCAL_SYSTEM, "LOC2"},
        };
        for (const auto& [id, text] : shown)
            EXPECT_EQ(d.text(id), text) << id;
        EXPECT_EQ(view(d)->getAllObjects(), (std::vector<tagHCP*>{HProc_getHCP(p, 0), HProc_getHCP(p, 1)}));
        EXPECT_EQ(view(d)->getSelectedObjects(), (std::vector<tagHCP*>{HProc_getHCP(p, 0)}));
        EXPECT_FALSE(d.enabled(PROCDLG_IDC_STATUS)) << "an LPAR processor";
        // Help leaves the dialog open, so Cancel is still needed; the help call is checked in the
        // log after the run.
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_FALSE(run(p));
    EXPECT_GT(requestedFunctions().size(), 0u) << "the channel subsystems read from the host";
    for (uint32_t id : {0u, 1u}) {
        const tagHCS* hcs = HCP_getHCS(HProc_getHCP(p, id));
        EXPECT_EQ(hcs->aulDevCounts[0], 100 + id);
        EXPECT_EQ(hcs->aulDevCounts[1], 200 + id);
    }
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("command 15 data 5950"), std::string::npos);
    EXPECT_TRUE(undo_inProgressIsEmpty());
}

TEST_F(ProcessorDlgTest, AProductionFileIsNotRefreshedAndABasicProcessorHasStatus)
{
    tagHPROC* p = proc("P2", true);
    p->ulConfigMode = 1;
    ready();
    setConfigIsProd(1);
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PROCDLG_IDC_MODE), "BASIC");
        EXPECT_TRUE(d.enabled(PROCDLG_IDC_STATUS));
        // Checked before the click on Status, as that sends requests of its own and would fill the
        // list.
        EXPECT_TRUE(requestedFunctions().empty()) << "no refresh";
        d.click(PROCDLG_IDC_STATUS);
        d.cancel();
    });
    EXPECT_FALSE(run(p));
    EXPECT_GT(sent(HRB_ACT_STATUS), 0u) << "Status asked the hosts for the system images";
}

TEST_F(ProcessorDlgTest, CopyNeedsOneSelectedChannelSubsystemAndTheHostsCopyLevel)
{
    tagHPROC* p = proc("P2", true);
    ready();
    kwbtest::HostSession session;
    // Two hosts that differ in one bit, 0x80. With it, Copy follows the selection: on at open, off
    // with nothing selected, on again for CSS 1. Without it, Copy stays off in all three states.
    for (const uint32_t features : {0x80u, 0u}) {
        session.start(2, 7, features);
        user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.enabled(PROCDLG_IDC_CS_COPY), features != 0) << "the first selected at open";
            choose(d, {});
            EXPECT_FALSE(d.enabled(PROCDLG_IDC_CS_COPY));
            choose(d, {HProc_getHCP(p, 1)});
            EXPECT_EQ(d.enabled(PROCDLG_IDC_CS_COPY), features != 0);
            d.cancel();
        });
        EXPECT_FALSE(run(p));
    }
}

TEST_F(ProcessorDlgTest, OnlyItsOwnChangesEndItWithOneTheOpenedDialogsRelabelCancel)
{
    tagHPROC* p = proc("P2", true);
    store(HCP_getHCS(HProc_getHCP(p, 1)));
    ready();
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, {HProc_getHCP(p, 1)});
        // The answer for an inner dialog is queued from within the outer one, before the click
        // that opens it. Ending the CHPIDs dialog with 1 stands for a change applied there, which
        // turns Cancel into Close but does not count in the result.
        user.answerDialog(CHPIDS_DIALOG, [](kwbtest::Dialog& c) {
            EXPECT_EQ(c.text(CHPIDS_IDC_TITLE), "CHPIDs on P2.1");
            EndDialog(c.hwnd(), 1);
        });
        d.click(PROCDLG_IDC_CHPIDS);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        user.answerDialog(MACPART_LIST_DIALOG, [](kwbtest::Dialog& l) {
            EXPECT_EQ(l.text(MACPART_IDC_TITLE), "Partitions on P2.1");
            l.cancel();
        });
        d.click(PROCDLG_IDC_PARTITIONS);
        user.answerDialog(CSDLGS_EDIT_DIALOG, [](kwbtest::Dialog& e) {
            EXPECT_EQ(e.text(CSDLGS_IDC_ID), "1");
            e.cancel();
        });
        d.click(PROCDLG_IDC_CS_EDIT);
        d.cancel();
    });
    EXPECT_FALSE(run(p)) << "a change in the CHPIDs dialog is not the dialog's own";

    // The same edit dialog, now ended with OK after a new description. That change is the
    // processor dialog's own, so run gives true although Cancel closes the dialog.
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, {HProc_getHCP(p, 1)});
        user.answerDialog(CSDLGS_EDIT_DIALOG, [](kwbtest::Dialog& e) {
            e.setText(CSDLGS_IDC_DESCRIPTION, "changed");
            e.ok();
        });
        d.click(PROCDLG_IDC_CS_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_TRUE(run(p));
}

// Edit shows the changed processor and closes with Close; a change that
// takes the processor off several channel subsystems leaves nothing the
// dialog can still act on but its (now empty) list and OK, Cancel and Help.
TEST_F(ProcessorDlgTest, EditShowsTheChangeAndASwitchToOneChannelSubsystemTurnsOffTheCommands)
{
    tagHPROC* p = proc("P2", true);
    ready();
    // Dialog answers are used in the order queued: this one first, then the two for Edit queued
    // further down. The first click on Edit gets "first edit" and keeps 'Y', the second gets "now
    // SMP" and 'N', after which the commands have to be off.
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(PROCDLG_IDC_EDIT);
        EXPECT_EQ(d.text(PROCDLG_IDC_DESCRIPTION), "first edit") << "shown again";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_TRUE(d.enabled(PROCDLG_IDC_EDIT)) << "still several channel subsystems";
        d.click(PROCDLG_IDC_EDIT);
        for (int id : {PROCDLG_IDC_EDIT, PROCDLG_IDC_STATUS, PROCDLG_IDC_PERFORMANCE, PROCDLG_IDC_PARTITIONS,
                       PROCDLG_IDC_CHPIDS, PROCDLG_IDC_CS_EDIT, PROCDLG_IDC_CS_CREATE, PROCDLG_IDC_CS_DELETE})
            EXPECT_FALSE(d.enabled(id)) << id;
        for (int id : {IDOK, IDCANCEL, IDC_DIALOG_HELP, PROCDLG_IDC_LIST})
            EXPECT_TRUE(d.enabled(id)) << id;
        EXPECT_TRUE(view(d)->getAllObjects().empty()) << "the list filled again: a processor of one lists none";
        d.cancel();
    });
    // EDITPROC's own work is its tests'; here it ends as after an applied
    // change, the processor as the host then reports it.
    const std::pair<const char*, char> edits[] = {{"first edit", 'Y'}, {"now SMP", 'N'}};
    // The handlers run after this loop has ended, so description and multi are captured by value.
    for (const auto& [description, multi] : edits)
        user.answerDialog(MACPROC_EDIT_DIALOG, [&, description, multi](kwbtest::Dialog& d) {
            std::strcpy(p->szLocation, description);
            p->eMultiCSS = multi;
            EndDialog(d.hwnd(), 1);
        });
    EXPECT_FALSE(run(p)) << "Edit relabels Cancel only";
    // The handler wrote the flag straight into the object, so the test puts it back itself.
    p->eMultiCSS = 'Y';
}

// Performance data of the processor shown, refused outside the active
// clowder unless the profile allows it; Columns chooses the list's columns
// and the list keeps them.
TEST_F(ProcessorDlgTest, PerformanceIsForTheActiveClowderAndColumnsChangeTheList)
{
    tagHPROC* p = proc("P2", true);
    ready();
    // Sends a button's command straight to the dialog. The Performance button is disabled here,
    // for want of data, so a user's click would not produce the command; this way the check of the
    // active clowder behind it is reached.
    auto command = [](kwbtest::Dialog& d, int id) {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.item(id)));
    };
    std::vector<std::string> included;
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.enabled(PROCDLG_IDC_PERFORMANCE)) << "no performance data";
        user.answerBox(IDOK, box("'P2' does not belong to the active clowder.\nPerformance data is only available "
                                 "for the active clowder."));
        command(d, PROCDLG_IDC_PERFORMANCE);
        // With the profile entry set, the same command is expected to raise no box, so none is
        // queued for it.
        util_setPrivateProfileString("TPX_ALL_IS_ACTIVE_CLOWDER", "true");
        command(d, PROCDLG_IDC_PERFORMANCE);
        util_setPrivateProfileString("TPX_ALL_IS_ACTIVE_CLOWDER", "");
        user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& c) {
            included = c.items(CHOOSECOLS_IDC_INCLUDE);
            // At least two columns, so that one can be removed and one is left. A failed ASSERT in
            // here leaves only this handler and not the test.
            ASSERT_GT(included.size(), 1u);
            c.select(CHOOSECOLS_IDC_INCLUDE, static_cast<int>(included.size()) - 1);
            c.click(CHOOSECOLS_IDC_REMOVE);
            c.ok();
        });
        d.click(PROCDLG_IDC_COLUMNS);
        user.answerDialog(CHOOSECOLS_DIALOG, [&](kwbtest::Dialog& c) {
            // The same removal on the test's own copy: the last title goes, and the dialog opened
            // a second time has to list the rest.
            included.pop_back();
            EXPECT_EQ(c.items(CHOOSECOLS_IDC_INCLUDE), included) << "the list's columns now";
            c.cancel();
        });
        d.click(PROCDLG_IDC_COLUMNS);
        d.cancel();
    });
    EXPECT_FALSE(run(p));
}

TEST_F(ProcessorDlgTest, CreateOnAProcessorWithoutChannelSubsystemsMakesTheFirstCurrent)
{
    tagHPROC* p = model.proc("P5", false);
    p->ulConfigMode = 2;
    HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, "M5"));
    ready();
    // Several channel subsystems to come, none yet.
    p->eMultiCSS = 'Y';
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(view(d)->getAllObjects().empty());
        user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
        d.click(PROCDLG_IDC_CS_EDIT);
        user.answerDialog(CSDLGS_CREATE_DIALOG, [](kwbtest::Dialog& c) {
            c.setText(CSDLGS_IDC_ID, "0");
            c.ok();
        });
        d.click(PROCDLG_IDC_CS_CREATE);
        // Looked up by processor name and number rather than taken from the list, so that the list
        // is compared with a second source.
        auto* made = reinterpret_cast<tagHCP*>(hiHCS_find("P5", 0));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(view(d)->getAllObjects(), (std::vector<tagHCP*>{made}));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_TRUE(macproc_runProcessorDialog(window(), nullptr, p));
}

TEST_F(ProcessorDlgTest, DeleteGoesInEveryAlternateProcessorAfterOneQuestion)
{
    tagHPROC* p = proc("P2", true);
    tagHPROC* p3 = alternate(p, "PROC3");
    tagHPROC* p4 = alternate(p, "PROC4");
    ready();
    const std::string question =
        "Processor P2 has at least one alternate processor assigned. Channel subsystem 1 will be deleted for all "
        "alternate processors as well. Press 'Yes' to continue processing, and press 'No' to cancel the delete "
        "action.";
    // Queues the dialog and runs it, with Yes to the ordinary question and the given answer to the
    // one about the alternates. No gives false and leaves the three processors as they were, so
    // the same call can follow with Yes.
    auto deleteCss1 = [&](int answer) {
        user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
            choose(d, {HProc_getHCP(p, 1)});
            user.answerBox(IDYES, box("Delete " + std::string("P2.1") + "?"));
            user.answerBox(answer, box(question));
            d.click(PROCDLG_IDC_CS_DELETE);
            d.cancel();
        });
        return run(p);
    };
    expectStoreUnchanged([&] { EXPECT_FALSE(deleteCss1(IDNO)); });
    EXPECT_TRUE(deleteCss1(IDYES));
    // P2 keeps CSS 0. The alternates had CSS 1 alone, so their sets should be empty now and the
    // inner loop has nothing to visit.
    for (tagHPROC* each : {p, p3, p4}) {
        OclTemplate<tagHCP> css(8);
        HProc_HCSSet(each, css.getOclRef());
        for (tagHCP* cs : css.toVector())
            EXPECT_NE(HCP_getCSId(cs), 1u) << each->szProcId;
    }
    EXPECT_EQ(undoText(), "Undo delete of Channel Subsystem\tAlt+Backspace");
}

// A host failure at any request of the delete here and in the alternate
// processors: the error shown, backed out, the store as before, no unit
// open.
TEST_F(ProcessorDlgTest, AHostFailureAtEveryRequestOfTheAlternatesDeleteIsBackedOut)
{
    // A measuring run deletes for good, so it gets a processor of its own: P6 without an alternate
    // shows the requests of the delete itself, P7 with PROC8 those of the delete and its
    // alternate. P2 with PROC3 is built like P7 and kept whole for the failures.
    tagHPROC* p = proc("P2", true);
    alternate(p, "PROC3");
    tagHPROC* lone = proc("P6", true);
    tagHPROC* measured = proc("P7", true);
    alternate(measured, "PROC8");
    ready();
    // The delete's requests (not the opening's); with `fail` the host fails
    // its k-th, and `alternateFails` says whether that one is the
    // alternate's.
    std::vector<uint32_t> functions;
    auto deleteCss1 = [&](tagHPROC* on, std::optional<size_t> fail, bool alternateFails) {
        user.answerDialog(PROCDLG_DIALOG, [&, on, fail, alternateFails](kwbtest::Dialog& d) {
            choose(d, {HProc_getHCP(on, 1)});
            host().server().clearLog();
            diClearHIErrorLog();
            // The second argument is the number of earlier requests with the same function. With
            // functions A, B, A and fail at 2, the function is A and one A precedes it, so the
            // second A is the one to fail.
            if (fail)
                failNext(functions[*fail],
                         static_cast<int>(std::count(functions.begin(), functions.begin() + *fail, functions[*fail])));
            user.answerBox(IDYES);
            // The question about the alternates comes only after the processor's own requests have
            // gone through. A failure among those ends the delete earlier, so an answer queued for
            // the question would be left over. P6 has no alternate and is not asked.
            if (on != lone && (!fail || alternateFails))
                user.answerBox(IDYES);
            if (alternateFails)
                user.answerBox(IDOK, box("Channel subsystem 1 can not be deleted in the alternate processor PROC3."));
            d.click(PROCDLG_IDC_CS_DELETE);
            // The requests are recorded in a good run only; a failing run is cut short and has to
            // leave the list that fail indexes as it is.
            if (fail) {
                EXPECT_EQ(diDisplayHIErrorLog().size(), 1u) << "the host error shown once";
            } else {
                functions = requestedFunctions();
            }
            d.cancel();
        });
        return run(on);
    };
    ASSERT_TRUE(deleteCss1(lone, std::nullopt, false));
    // The length of P6's list marks where the alternate's requests begin in the longer one. With 3
    // of its own and 5 in all, k from 0 to 2 would fail in P2, and 3 or 4 in PROC3, where the box
    // about the alternate is expected as well.
    const size_t own = functions.size();
    ASSERT_GT(own, 0u);
    ASSERT_TRUE(deleteCss1(measured, std::nullopt, false));
    ASSERT_GT(functions.size(), own) << "the alternate's requests follow";
    const std::vector<uint32_t> all = functions;
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE("request " + std::to_string(k + 1));
        functions = all;
        expectStoreUnchanged([&] { EXPECT_FALSE(deleteCss1(p, k, k >= own)); });
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    }
}

} // namespace
} // namespace maintest

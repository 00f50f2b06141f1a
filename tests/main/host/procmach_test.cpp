// Which host processor belongs to which machine, standalone on a small
// model: the list's order and rows, the buttons of "Processors" and
// "Machines", the primary change with its refusals, the style change, the
// delete, "Machines"' OK and Cancel, and "Assign Machine".
#include "main/host/procmach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <plat/dlg.h>
#include <plat/msgbox.h>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/view.h"
#include "hi/hobj.h"
#include "hostdlg_fixture.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/recblocks.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Rows = std::vector<std::string>;

constexpr UINT kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr UINT kError = MB_OK | MB_ICONHAND;
// The configuration mode proc() gives its processors; the list shows it as "LPAR" in the third
// column.
constexpr uint32_t kLpar = 2;

// Fixture for both dialogs. A test builds its machines and processors inside the unit that SetUp
// opens, calls ready() to close it, scripts the user's answers, and only then runs a dialog,
// because the run blocks until the script has ended it.
class ProcMachTest : public HostDialogTest {
protected:
    ProcMachTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // Building the model changes stored objects, so a unit must be open before the first
        // machine or processor is made; ready() is its counterpart.
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    // The model is built, outside the undo: the user's turn.
    void ready()
    {
        uow_end("");
        dropUnits();
    }
    // Adds a processor with one channel subsystem for each id in css and binds it to the machine.
    // The order of calls matters on a Corvell machine: the first processor bound is its primary,
    // later ones are alternates.
    tagHPROC* proc(const char* id, tagMACHINE* machine, std::initializer_list<uint32_t> css = {0})
    {
        // The second argument is true from two channel subsystems on, so {0} gives an SMP
        // processor and {0, 1} an XMP one.
        tagHPROC* p = host.proc(id, css.size() > 1);
        p->ulConfigMode = kLpar;
        for (uint32_t c : css)
            host.cs(p, c);
        HProc_bindToMachine(p, machine);
        return p;
    }
    // The name "M" is the same for all machines and never shows in a row; the dialogs name a
    // machine by its primary processor, so tests expect "A1" or "P2" there.
    static tagMACHINE* machine(uint16_t style = MACHINE_STYLE_CORVELL) { return machine_saveNew(style, "M"); }
    // Adds status bits and keeps those already set, so a processor can be both added and deleted.
    static void mark(tagHPROC* p, uint16_t status) { p->wStatus |= status; }
    // Finds a row by the processor pointer in its item data, not by its text, because the text and
    // the sorted position change with the primary, the machine and the status. A processor that is
    // not listed fails the test and gives -1.
    static int rowOf(kwbtest::Dialog& d, const tagHPROC* p)
    {
        const auto n = static_cast<int>(d.items(PROCMACH_IDC_LIST).size());
        for (int i = 0; i < n; ++i)
            if (d.itemData(PROCMACH_IDC_LIST, i) == reinterpret_cast<LPARAM>(p))
                return i;
        ADD_FAILURE() << p->szProcId << " not listed";
        return -1;
    }
    // Runs "Processors" modally, with no unit open around it; the dialog opens units itself for
    // the changes it makes. The answer for ASSIGN_HPROCS_MENU must have been scripted before the
    // call.
    INT_PTR runMenu()
    {
        return DialogBoxParam(main_getModule(), ASSIGN_HPROCS_MENU, window(), procmach_menuDlgProc, 0);
    }
    // Inside the resynchronisation's changes, as the refresh opens it.
    INT_PTR runLoad()
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        const INT_PTR result = DialogBoxParam(main_getModule(), ASSIGN_HPROCS_LOAD, window(), procmach_loadDlgProc, 0);
        uow_end("");
        return result;
    }
    // Expects the exact text, the application's name as caption and the complete style, so that a
    // wrong icon, button set or default button fails too.
    static kwbtest::BoxMatch box(const std::string& text, UINT style)
    {
        return {text, std::string(oglobals_getAppName()), style};
    }

    kwbtest::HostModel host;
};

TEST_F(ProcMachTest, TheListIsByMachineThenIdByBytesWithModePrimaryAndTheDeletedStatusFirst)
{
    tagMACHINE* m1 = machine();
    // P2 is bound before P10 and so becomes the primary that names their machine, although P10
    // sorts first.
    tagHPROC* p2 = proc("P2", m1);
    tagHPROC* p10 = proc("P10", m1);
    tagHPROC* a1 = proc("A1", machine());
    mark(p10, HOBJS_ADDED);
    // Both bits are set to show which one wins: the status column must say DELETED, not NEW.
    mark(a1, HOBJS_ADDED | HOBJS_DELETED);
    ready();
    user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Processors");
        // Columns are machine, processor, mode, role and status, parted by tabs. Machine A1 comes
        // before P2; within P2, "P10" precedes "P2" because '1' is less than '2'. A processor
        // without a status still ends with the tab.
        EXPECT_EQ(d.items(PROCMACH_IDC_LIST),
                  (Rows{"A1\tA1\tLPAR\tPrimary\tDELETED", "P2\tP10\tLPAR\t----------Alternate\tNEW",
                        "P2\tP2\tLPAR\tPrimary\t"}))
            << "the machine of P2 and P10 is named by its primary P2; P10 before P2 by bytes";
        // The item data must follow the sorting: row 1 belongs to P10, although it was made
        // second.
        EXPECT_EQ(d.itemData(PROCMACH_IDC_LIST, 1), reinterpret_cast<LPARAM>(p10));
        d.cancel();
    });
    EXPECT_EQ(runMenu(), IDCANCEL);
    (void)p2;
}

// The buttons of "Processors" and "Machines" for the processor selected.
TEST_F(ProcMachTest, EachDialogsButtonsFollowTheSelectedProcessorAndItsMachine)
{
    tagMACHINE* corvell = machine();
    tagHPROC* primary = proc("C1", corvell);
    tagHPROC* alternate = proc("C2", corvell);
    tagHPROC* alone = proc("S1", machine());
    // In this style several processors of one machine can be primary at once; D1 and D2 both are,
    // and only D2 is deleted.
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF);
    tagHPROC* onlyPrimary = proc("D1", mdf);
    tagHPROC* deletedPrimary = proc("D2", mdf);
    // Added makes the alternate eligible for Create and Assign in "Machines"; deleted keeps it
    // from becoming primary there, while "Processors" still allows that.
    mark(alternate, HOBJS_ADDED | HOBJS_DELETED);
    mark(deletedPrimary, HOBJS_DELETED);
    // The partition is what blocks the style change for the Corvell machine; S1's machine has none
    // and may change.
    host.part(primary, "LP1", 0, 1);
    ready();
    struct Case {
        tagHPROC* selected;
        bool menu;
        // Expected state of each button. assign is compared only in "Machines" and remove only in
        // "Processors", so the value in the other column has no effect on a case.
        bool create, assign, style, makePrimary, remove;
    };
    const Case cases[] = {
        // Corvell machine with partitions: no style change; the primary not again.
        {primary, true, false, false, false, false, true},
        {alternate, true, false, false, false, true, true},
        {alternate, false, true, true, false, false, false},
        {alone, true, false, false, true, false, false},
        // One processor per partition: the only undeleted primary not again,
        // a deleted primary again in "Machines" not, in "Processors" yes.
        {onlyPrimary, false, false, false, true, false, false},
        {deletedPrimary, false, false, false, true, false, false},
        {deletedPrimary, true, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected->szProcId) + (c.menu ? " in Processors" : " in Machines"));
        user.answerDialog(c.menu ? ASSIGN_HPROCS_MENU : ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
            // Nothing is selected when the dialog opens, so these buttons must be disabled until
            // the selection below.
            for (int id : {PROCMACH_IDC_CREATE, PROCMACH_IDC_STYLE, PROCMACH_IDC_PRIMARY})
                EXPECT_FALSE(d.enabled(id)) << id << " without a selection";
            d.select(PROCMACH_IDC_LIST, rowOf(d, c.selected));
            EXPECT_EQ(d.enabled(PROCMACH_IDC_CREATE), c.create);
            if (c.menu)
                EXPECT_EQ(d.enabled(PROCMACH_IDC_DELETE), c.remove);
            else
                EXPECT_EQ(d.enabled(PROCMACH_IDC_ASSIGN), c.assign);
            EXPECT_EQ(d.enabled(PROCMACH_IDC_STYLE), c.style);
            EXPECT_EQ(d.enabled(PROCMACH_IDC_PRIMARY), c.makePrimary);
            if (c.menu) {
                d.cancel();
            } else {
                // Cancel in "Machines" asks whether to abandon, so Yes is scripted first;
                // "Processors" closes without a question.
                user.answerBox(IDYES);
                d.cancel();
            }
        });
        if (c.menu)
            runMenu();
        else
            EXPECT_EQ(runLoad(), 0);
    }
}

// The checks of a new primary processor, each refusing with its box; the
// processors of one machine, the second selected.
TEST_F(ProcMachTest, APrimaryChangeIsRefusedForMixedKindsOrChannelSubsystemsAndMadeInAUnitOtherwise)
{
    struct Case {
        const char* what;
        std::initializer_list<uint32_t> current, candidate;
        // The text of the expected error box; empty means that the change must go through.
        std::string refusal;
    };
    // The messages call the candidate the primary, as it would be after the change. For {0, 1}
    // against {0, 1, 2} the text therefore gives 3 for the primary and 2 for the alternate, though
    // X1 with its two is still the primary.
    const Case cases[] = {
        {"SMP and XMP", {0}, {0, 1}, RingString(MSGID_ALL_PRIMARY_AND_ALTERNATE_PROCESSORS)},
        {"two against three channel subsystems",
         {0, 1},
         {0, 1, 2},
         "Primary processor and alternate processor must have the same number of channel subsystems defined, but "
         "the number of channel subsystems of the primary processor is 3, and it is 2 for the alternate processor. "
         "Action is prohibited."},
        {"other ids",
         {0, 1},
         {0, 2},
         "The IDs of the channel subsystem(s) defined for the primary processor and alternate processor differ, but "
         "they must be equal. The channel subsystem IDs are 0, 2 for the primary processor, and 0, 1 for the "
         "alternate processor."},
        {"alike", {0, 1}, {0, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass builds on a new machine, inside the unit from SetUp for the first case and
        // from the end of the loop body for the others. The ids X1 and X2 recur, so rowOf must
        // look for the pointer.
        tagMACHINE* m = machine();
        tagHPROC* current = proc("X1", m, c.current);
        tagHPROC* candidate = proc("X2", m, c.candidate);
        ready();
        user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
            d.select(PROCMACH_IDC_LIST, rowOf(d, candidate));
            if (!c.refusal.empty())
                user.answerBox(IDOK, box(c.refusal, kError));
            d.click(PROCMACH_IDC_PRIMARY);
            // The button's text tells whether a change has been made: it reads "Close" after a
            // successful one and stays "Cancel" after a refusal.
            EXPECT_EQ(d.text(IDCANCEL), c.refusal.empty() ? "Close" : "Cancel");
            d.ok();
        });
        runMenu();
        // The roles swap together: either the candidate is primary and the former primary is not,
        // or both are as before.
        EXPECT_EQ(HProc_isPrimary(candidate), c.refusal.empty());
        EXPECT_EQ(HProc_isPrimary(current), !c.refusal.empty());
        if (c.refusal.empty()) {
            EXPECT_EQ(undoText(), "Undo change primary processor\tAlt+Backspace");
        }
        // Opens the unit in which the next case builds its model. After the last case it is still
        // open, and the ready() behind the loop ends it.
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    ready();
}

// The candidate's CHPID 40 spanned into channel subsystems 0 and 1; the
// instance of channel subsystem 1, not the first, on a path of its own.
TEST_F(ProcMachTest, APrimaryChangeIsRefusedWhereTheCandidateHasASpannedChpidsLaterInstanceOnAPath)
{
    tagMACHINE* m = machine();
    proc("X1", m, {0, 1});
    tagHPROC* candidate = proc("X2", m, {0, 1});
    // After the loop this is the instance in channel subsystem 1, the last one made.
    tagHCHPID* later = nullptr;
    for (uint32_t css : {0u, 1u}) {
        tagHCHPID* instance = host.chpid(candidate, 0x40, css, 17, 4, 0xC0);
        instance->ulSpannedCount = 2;
        later = instance;
    }
    // Only the second instance gets a path. A check that looked at the first instance alone would
    // find nothing and let the change through; the box names CHPID 1.40, channel subsystem 1 and
    // the number in hexadecimal.
    HChpid_bindToPath(later, path_addToMachine(0x40, INTTYPE_SERIAL, m));
    ready();
    user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
        d.select(PROCMACH_IDC_LIST, rowOf(d, candidate));
        user.answerBox(IDOK, box("Due to the spanned CHPID definition of the current primary processor X1 and the "
                                 "selected new primary processor X2, the request is prohibited. Select a different "
                                 "primary processor, or change the CHPID definition, e.g. for CHPID 1.40.",
                                 kError));
        d.click(PROCMACH_IDC_PRIMARY);
        d.cancel();
    });
    runMenu();
    EXPECT_FALSE(HProc_isPrimary(candidate));
}

TEST_F(ProcMachTest, AStyleChangeAsksWithTheMachinesNameAndIsAUnitOfItsOwn)
{
    tagMACHINE* m = machine();
    tagHPROC* p = proc("S1", m);
    ready();
    // The machine appears as S1, the id of its primary, not under the name it was created with.
    const std::string question =
        "Do you really wish to change machine S1\r\nfrom Corvell style to one-processor-per-partition style?";
    user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
        d.select(PROCMACH_IDC_LIST, 0);
        // The same question is answered twice, first with Cancel, which must leave the style
        // alone, then with OK.
        user.answerBox(IDCANCEL, box(question, MB_OKCANCEL | MB_ICONEXCLAMATION));
        d.click(PROCMACH_IDC_STYLE);
        EXPECT_TRUE(machine_CorvellActive(m)) << "Cancel changes nothing";
        user.answerBox(IDOK, box(question, MB_OKCANCEL | MB_ICONEXCLAMATION));
        d.click(PROCMACH_IDC_STYLE);
        EXPECT_EQ(d.selection(PROCMACH_IDC_LIST), 0) << "the processor stays selected";
        d.ok();
    });
    runMenu();
    EXPECT_TRUE(machine_MDFActive(m));
    EXPECT_EQ(undoText(), "Undo change machine style\tAlt+Backspace");
    // The change keeps the machine object and its binding; only the style differs.
    EXPECT_EQ(HProc_machine(p), m);
}

TEST_F(ProcMachTest, MachinesOKWantsAnUndeletedPrimaryOnEveryMachineThatHasUndeletedProcessors)
{
    // Its sole processor is deleted, so this machine needs no primary and must not stop OK.
    tagMACHINE* gone = machine();
    mark(proc("G1", gone), HOBJS_DELETED);
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF);
    tagHPROC* d1 = proc("D1", mdf);
    tagHPROC* d2 = proc("D2", mdf);
    // D1 an alternate, D2 the only primary and deleted.
    setCurrentView(d1);
    mark(d2, HOBJS_DELETED);
    ready();
    user.answerDialog(ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Machines");
        // The warning names the machine by D2, which is still its primary although deleted. The
        // dialog stays open, so D1 can be made primary and OK tried again.
        user.answerBox(IDOK, box(RingStringFilled(MSGID_MACHINE_HAS_NO_UNDELETED_PRIMARY, "D2"), kWarning));
        d.ok();
        d.select(PROCMACH_IDC_LIST, rowOf(d, d1));
        d.click(PROCMACH_IDC_PRIMARY);
        d.ok();
    });
    EXPECT_EQ(runLoad(), 1) << "a machine of deleted processors alone passes";
    EXPECT_TRUE(HProc_isPrimary(d1));
}

TEST_F(ProcMachTest, MachinesCancelAsksWhetherToAbandonTheResynchronisationWithNoPreselected)
{
    proc("P1", machine());
    ready();
    // MB_DEFBUTTON2 is the No button, so pressing Enter by mistake does not abandon the work.
    const kwbtest::BoxMatch abandon =
        box(RingString(MSGID_ABANDON_RESYNCHRONIZATION), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    user.answerDialog(ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
        // No must leave the dialog open, or the second Cancel would have no dialog to act on.
        user.answerBox(IDNO, abandon);
        d.cancel();
        user.answerBox(IDYES, abandon);
        d.cancel();
    });
    EXPECT_EQ(runLoad(), 0);
}

TEST_F(ProcMachTest, AssignListsTheMachinesWithTheirStylesAndRefusesWhatItCannotDo)
{
    tagMACHINE* home = machine();
    tagHPROC* first = proc("H1", home);
    tagHPROC* added = proc("H2", home);
    tagMACHINE* mdf = machine(MACHINE_STYLE_MDF);
    proc("D1", mdf);
    tagMACHINE* other = machine();
    proc("O1", other);
    mark(added, HOBJS_ADDED);
    // The partition makes the one-processor-per-partition machine impossible for H2, while the
    // Corvell machine O1 remains open to it.
    host.part(added, "LP1", 0, 1);
    ready();
    user.answerDialog(ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
        d.select(PROCMACH_IDC_LIST, rowOf(d, added));
        // Scripted inside the outer handler and before the click, since the click opens "Assign
        // Machine" modally.
        user.answerDialog(ASSIGN_HPROC_TO_MACHINE, [&](kwbtest::Dialog& a) {
            EXPECT_EQ(a.caption(), "Assign Machine");
            const Rows rows = a.items(PROCMACH_IDC_LIST);
            EXPECT_NE(std::find(rows.begin(), rows.end(), "D1\tOne processor per partition"), rows.end());
            EXPECT_NE(std::find(rows.begin(), rows.end(), "O1\tCorvell"), rows.end());
            EXPECT_EQ(a.items(PROCMACH_IDC_LIST)[static_cast<size_t>(a.selection(PROCMACH_IDC_LIST))], "H1\tCorvell")
                << "the present machine";
            a.select(PROCMACH_IDC_LIST, "D1\tOne processor per partition");
            user.answerBox(IDOK, box(RingStringFilled(MSGID_PROCESSOR_HAS_PARTITIONS_AND_CANNOT, "H2"), kWarning));
            // Refused: "Assign Machine" stays open, and the next choice is made in the same
            // dialog.
            a.ok();
            a.select(PROCMACH_IDC_LIST, "O1\tCorvell");
            a.ok();
        });
        d.click(PROCMACH_IDC_ASSIGN);
        // The row is read again after the move. H2 now stands under O1 and is an alternate there,
        // because O1 was that machine's primary already.
        EXPECT_EQ(d.items(PROCMACH_IDC_LIST)[static_cast<size_t>(rowOf(d, added))],
                  "O1\tH2\tLPAR\t----------Alternate\tNEW");
        d.ok();
    });
    EXPECT_EQ(runLoad(), 1);
    EXPECT_EQ(HProc_machine(added), other);
    EXPECT_EQ(HProc_machine(first), home);
}

TEST_F(ProcMachTest, CreateGivesTheNewProcessorAMachineOfItsOwnNamedByIt)
{
    tagMACHINE* home = machine();
    proc("H1", home);
    tagHPROC* added = proc("H2", home);
    mark(added, HOBJS_ADDED);
    ready();
    // Counted after the model is built, so the difference is the one machine that Create adds.
    const int32_t before = getNMachines();
    user.answerDialog(ASSIGN_HPROCS_LOAD, [&](kwbtest::Dialog& d) {
        d.select(PROCMACH_IDC_LIST, rowOf(d, added));
        d.click(PROCMACH_IDC_CREATE);
        // As the only processor of its new machine H2 is its primary, so its id is also the
        // machine's name.
        EXPECT_EQ(d.items(PROCMACH_IDC_LIST)[static_cast<size_t>(rowOf(d, added))], "H2\tH2\tLPAR\tPrimary\tNEW");
        EXPECT_FALSE(d.enabled(PROCMACH_IDC_CREATE)) << "alone on its machine";
        d.ok();
    });
    EXPECT_EQ(runLoad(), 1);
    EXPECT_EQ(getNMachines(), before + 1);
    EXPECT_NE(HProc_machine(added), home);
    EXPECT_TRUE(machine_CorvellActive(HProc_machine(added)));
}

// Standalone the host part of the deletion refuses: its message shows,
// the unit is backed out and the list stays.
TEST_F(ProcMachTest, ARefusedDeleteIsBackedOutAndTheListStays)
{
    tagMACHINE* m = machine();
    proc("K1", m);
    tagHPROC* alternate = proc("K2", m);
    ready();
    // Compares the store around the whole dialog run, so anything the refused deletion left behind
    // fails the test.
    expectStoreUnchanged([&] {
        user.answerDialog(ASSIGN_HPROCS_MENU, [&](kwbtest::Dialog& d) {
            d.select(PROCMACH_IDC_LIST, rowOf(d, alternate));
            // Two boxes come in this order: the question whether to delete, then the refusal's
            // message.
            user.answerBox(IDYES);
            user.answerBox(IDOK);
            d.click(PROCMACH_IDC_DELETE);
            EXPECT_EQ(d.items(PROCMACH_IDC_LIST).size(), 2u);
            // Still "Cancel": a deletion that was backed out does not count as a change made.
            EXPECT_EQ(d.text(IDCANCEL), "Cancel");
            d.cancel();
        });
        runMenu();
    });
    EXPECT_NE(alternate->lpView, nullptr);
}

} // namespace
} // namespace maintest

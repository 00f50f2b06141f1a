// The CHPIDs dialog against the HOM server stand-in in-process: the paths
// of a channel subsystem all selected, the partition legend, the buttons by
// selection and machine, Edit walking the selection past paths it cannot
// edit, Partitions as a group or refused, Interface Type, Create refused
// without partitions, Delete with its questions and a host failure at
// every request backed out, and the context items that open it.
#include "main/chpidsdlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "chpid_fixture.h"
#include "di/bind.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/subsystp.h"
#include "graf/select.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/addchpids.h"
#include "main/assignparts.h"
#include "main/chpiddlg.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/headerlistview.h"
#include "main/listview.h"
#include "main/macchan.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "main/procdlg.h"
#include "main/windialog.h"
#include "objs/globalflags.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

using Paths = std::vector<tagPATH*>;

// The list control is turned back into its C++ object, and the dynamic cast checks that it is a
// list of paths. The tests use it to read rows and selections as objects instead of texts.
ObjectListView<tagPATH*>* view(kwbtest::Dialog& d)
{
    auto* v = dynamic_cast<ObjectListView<tagPATH*>*>(WinControl::fromHwnd(d.item(CHPIDS_IDC_LIST)));
    EXPECT_NE(v, nullptr);
    return v;
}

// The tests give the dialog a channel subsystem and compare paths, since its rows are paths and
// not CHPIDs. choose() and command() stand for the user's mouse, and the result of
// main_runDlgChpids tells whether something was changed.
class ChpidsDlgTest : public ChpidDialogTest {
protected:
    void TearDown() override
    {
        // Flag 28 turns the delete confirmation on. One test clears it, so it is set again here
        // for the tests that follow.
        setGlobalFlag(28, 1);
        sel_clearSelections();
        ChpidDialogTest::TearDown();
    }
    // The selection as the user makes it, told to the dialog.
    static void choose(kwbtest::Dialog& d, const Paths& paths)
    {
        // Selecting through the object does not replace the notification a user's click causes. It
        // is sent after the selection is in place, because the dialog sets its buttons from the
        // selection at that moment.
        view(d)->selectObjects(paths);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(CHPIDS_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(CHPIDS_IDC_LIST)));
    }
    static Paths pathsOf(std::initializer_list<tagHCHPID*> chpids)
    {
        Paths paths;
        for (tagHCHPID* c : chpids)
            paths.push_back(c->lpPath);
        return paths;
    }
    // P2 (CSS 0 and 1) with PRODC, TESTC in CSS 1.
    tagHPROC* xmp()
    {
        // The partitions are added after proc() has made and bound the processor, so each is given
        // its logical partition explicitly.
        tagHPROC* p = proc("P2", true);
        for (auto [name, image] : {std::pair{"PRODC", 3u}, std::pair{"TESTC", 4u}})
            HPart_bindToNewLpar(model.part(p, name, 1, image), p->lpView);
        return p;
    }
    // A processor in LPAR mode with the partitions given, on a machine of
    // its own.
    tagHPROC* bare(const char* id, const std::vector<std::pair<const char*, uint32_t>>& parts)
    {
        tagHPROC* p = model.proc(id, false);
        p->ulConfigMode = 2;
        std::vector<tagHPART*> made;
        // The partitions exist before the processor is bound to its machine. The loop after the
        // binding gives a logical partition to those that have none by then, and leaves the others
        // alone.
        for (const auto& [name, image] : parts)
            made.push_back(model.part(p, name, 0, image));
        HProc_bindToMachine(p, machine_saveNew(MACHINE_STYLE_CORVELL, id));
        for (tagHPART* part : made)
            if (part->lpLpar == nullptr)
                HPart_bindToNewLpar(part, p->lpView);
        return p;
    }
    // Names are compared exactly, and null is returned when the channel subsystem has no such
    // partition, so a caller has to check before using it.
    static tagHPART* partNamed(tagHCP* hcp, const char* name)
    {
        OclTemplate<tagHPART> parts(8);
        HCP_HPartSet(hcp, parts.getOclRef());
        for (tagHPART* part : parts.toVector())
            if (std::string(part->szName) == name)
                return part;
        return nullptr;
    }
    tagHCP* css(tagHPROC* p, uint32_t id) { return HProc_getHCP(p, id); }
    // The command goes straight to the dialog, so it arrives even if the button is disabled. This
    // is how the tests reach the refusals behind a disabled button.
    static void command(kwbtest::Dialog& d, int id)
    {
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.item(id)));
    }
};

TEST_F(ChpidsDlgTest, TheChannelSubsystemsPathsAreListedAllSelectedAndTheButtonsFollowTheSelection)
{
    tagHPROC* p = xmp();
    // This CHPID is in CSS 0 and must not turn up in the list for CSS 1.
    chpid(p, 0x10, CHPID_TYPE_LURKE, 3, 0);
    tagHCHPID* b = chpid(p, 0x21, CHPID_TYPE_LURKE, 3, 1);
    // CHPID 20 is made after 21, so the order found below can come only from sorting by
    // identifier.
    tagHCHPID* a = chpid(p, 0x20, CHPID_TYPE_LURKE, 3, 1);
    // A path whose channel subsystem the processor does not have.
    tagHCHPID* stray = chpid(p, 0x30, CHPID_TYPE_LURKE, 3, 0);
    ready();
    // P2 has CSS 0 and 1, so 5 matches neither. Such a path is still listed with those of CSS 1.
    // The number is changed after ready(), when the model has been built in the regular way.
    stray->lpPath->lCssId = 5;
    const Paths expected = {a->lpPath, b->lpPath, stray->lpPath};
    EXPECT_EQ(chpids_collectPaths(css(p, 1)), expected) << "by id";
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "CHPIDs");
        EXPECT_EQ(d.text(CHPIDS_IDC_TITLE), "CHPIDs on P2.1");
        EXPECT_EQ(view(d)->getAllObjects(), expected);
        EXPECT_EQ(view(d)->getSelectedObjects(), expected) << "all selected at open";
        // The numbers are the image numbers 3 and 4 given in xmp(), and each entry is followed by
        // a space, also the last one.
        EXPECT_EQ(d.text(CHPIDS_IDC_LEGEND), "Partition legend by image number:  3=PRODC 4=TESTC ");
        for (int id :
             {CHPIDS_IDC_EDIT, CHPIDS_IDC_PARTITIONS, CHPIDS_IDC_INTERFACE, CHPIDS_IDC_CREATE, CHPIDS_IDC_DELETE})
            EXPECT_TRUE(d.enabled(id)) << id;
        // Without a selection Create stays enabled, as it is the one button that does not work on
        // selected paths.
        choose(d, {});
        for (int id : {CHPIDS_IDC_EDIT, CHPIDS_IDC_PARTITIONS, CHPIDS_IDC_INTERFACE, CHPIDS_IDC_DELETE})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(CHPIDS_IDC_CREATE));
        // Each command that needs a selection says there is none.
        for (int id : {CHPIDS_IDC_EDIT, CHPIDS_IDC_PARTITIONS, CHPIDS_IDC_INTERFACE, CHPIDS_IDC_DELETE}) {
            // The box is queued per command, and the selection stays empty in between, so each of
            // the four commands has to check for itself.
            user.answerBox(IDOK, box(RingString(MSGID_NO_ITEM_IS_SELECTED)));
            command(d, id);
        }
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 1)), 0);
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    // 5030 is the topic of this dialog. The Create CHPIDs dialog opened from it has its own topic,
    // 5031.
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("command 15 data 5030"), std::string::npos);
}

TEST_F(ChpidsDlgTest, AnMDFMachineKeepsPartitionsOff)
{
    tagHPROC* p = proc("P1", false);
    chpid(p, 0x10);
    ready();
    // The style is changed once the model is ready and set back at the end, so it differs only
    // while the dialog is open.
    HProc_machine(p)->wStyle = MACHINE_STYLE_MDF;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_TRUE(d.enabled(CHPIDS_IDC_EDIT));
        EXPECT_FALSE(d.enabled(CHPIDS_IDC_PARTITIONS));
        d.cancel();
    });
    main_runDlgChpids(window(), css(p, 0));
    HProc_machine(p)->wStyle = MACHINE_STYLE_CORVELL;
}

// The legend: by label without image numbers, by number with them, the
// processor's name without partitions.
TEST_F(ChpidsDlgTest, TheLegendNamesThePartitionsByNumberOrPosition)
{
    struct Case {
        const char* id;
        std::vector<std::pair<const char*, uint32_t>> parts;
        const char* legend;
    };
    // PA has no image numbers, so its partitions are sorted by name and counted: LPA is 1 and LPB
    // is 2. PB is sorted by image number, which gives 1 and 3 with a gap. PROC1 has no partitions
    // and stands for itself as 1.
    const Case cases[] = {
        {"PA", {{"LPB", 0}, {"LPA", 0}}, "Partition legend by ID:  1=LPA 2=LPB "},
        {"PB", {{"LPB", 3}, {"LPA", 1}}, "Partition legend by image number:  1=LPA 3=LPB "},
        {"PROC1", {}, "1=PROC1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chpids_legend(css(bare(c.id, c.parts), 0)), c.legend) << c.id;
}

TEST_F(ChpidsDlgTest, EditWarnsOfPathsItCannotEditGoesOnAndStopsAtTheFirstUnchangedDialog)
{
    tagHPROC* p = xmp();
    tagHCHPID* first = chpid(p, 0x20, CHPID_TYPE_LURKE, 3, 1);
    tagHCHPID* second = chpid(p, 0x22, CHPID_TYPE_LURKE, 3, 1);
    tagHCHPID* unnumbered = chpid(p, 0x24, CHPID_TYPE_LURKE, 3, 1);
    tagHCHPID* other = chpid(p, 0x26, CHPID_TYPE_LURKE, 3, 0);
    ready();
    // The two paths are spoilt in different ways: CHPID 26 now belongs to no channel subsystem of
    // P2, and CHPID 24 has no physical number. Each gives its own warning.
    other->lpPath->lCssId = 5;
    unnumbered->lpPath->lNumber = -1;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        // In list order: 20, 24, 26.
        choose(d, pathsOf({other, unnumbered, first}));
        // The answers are queued in the order the walk needs them: the CHPID dialog for 20, then
        // the warnings for 24 and 26. The paths were chosen in the opposite order, which has no
        // influence.
        user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& c) { c.ok(); });
        user.answerBox(IDOK, box(RingStringFilled(MSGID_CHPID_HAS_NO_PHYSICAL_CHANNEL, "P2.1.24")));
        user.answerBox(IDOK, box(RingStringFilled(MSGID_PHYSICAL_CHANNEL_HAS_NO_CHPID, "26")));
        command(d, CHPIDS_IDC_EDIT);
        // The button reads Close instead of Cancel as soon as something was changed, since leaving
        // the dialog no longer takes that back.
        EXPECT_EQ(d.text(IDCANCEL), "Close") << "the CHPID dialog ended with 1";
        // A double click edits too; the first 0 stops the walk.
        choose(d, pathsOf({first, second}));
        // Two paths are selected but one dialog is answered. Its Cancel gives 0, and the walk ends
        // before CHPID 22.
        user.answerDialog(CHPIDDLG_DIALOG, [](kwbtest::Dialog& c) { c.cancel(); });
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(CHPIDS_IDC_LIST, HLVN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(CHPIDS_IDC_LIST)));
        d.cancel();
    });
    // The result is 1 because of the first edit, although the later one was cancelled and the
    // dialog was left with IDCANCEL.
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 1)), 1);
}

TEST_F(ChpidsDlgTest, PartitionsRunForAGroupWithTheSameAssignmentsOnly)
{
    tagHPROC* p = proc("P1", false);
    tagHPART* prod = partNamed(css(p, 0), "PROD");
    ASSERT_NE(prod, nullptr);
    tagHCHPID* a = chpid(p, 0x10);
    tagHCHPID* b = chpid(p, 0x11);
    tagHCHPID* c = chpid(p, 0x12);
    // CHPIDs 10 and 11 are both assigned to PROD while 12 is assigned to nothing, so 10 and 11 can
    // be edited as a group and 10 and 12 cannot.
    for (tagHCHPID* x : {a, b})
        model.chpidPart(x, prod);
    ready();
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, pathsOf({a, c}));
        user.answerBox(IDOK, box(RingString(MSGID_SELECTED_CHPIDS_DO_NOT_HAVE)));
        command(d, CHPIDS_IDC_PARTITIONS);
        choose(d, pathsOf({a, b}));
        user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& s) {
            // The group has one common assignment, and the dialog shows PROD once for both CHPIDs.
            EXPECT_EQ(s.items(ASSIGNPARTS_IDC_ACCESS), (std::vector<std::string>{"PROD"}));
            s.cancel();
        });
        command(d, CHPIDS_IDC_PARTITIONS);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 0)), 0);
    // The other checks take the message from the same table as the dialog does, so they would not
    // notice a changed text. This one compares the words themselves.
    EXPECT_EQ(std::string(RingString(MSGID_SELECTED_CHPIDS_DO_NOT_HAVE)),
              "The selected CHPIDs do not have the same mode, type, or partitions. In case spanned CHPIDs have "
              "been selected, it might be that the CHPIDs are spanned over different channel subsystems. The "
              "CHPIDs cannot be edited as a group. Select them individually.");
}

TEST_F(ChpidsDlgTest, APathWithoutAChpidHereRefusesPartitionsAndWithoutNumberTheInterfaceType)
{
    tagHPROC* p = xmp();
    tagHCHPID* a = chpid(p, 0x20, CHPID_TYPE_LURKE, 3, 1);
    tagHCHPID* other = chpid(p, 0x26, CHPID_TYPE_LURKE, 3, 0);
    tagHCHPID* unnumbered = chpid(p, 0x24, CHPID_TYPE_LURKE, 3, 1);
    ready();
    other->lpPath->lCssId = 5;
    unnumbered->lpPath->lNumber = -1;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        // CHPID 20 alone could be edited, but one path without a CHPID in this channel subsystem
        // is enough to refuse the whole selection.
        choose(d, pathsOf({a, other}));
        user.answerBox(IDOK, box(RingString(MSGID_SELECTION_CONTAINS_PHYSICAL_CHANNEL_WITH)));
        command(d, CHPIDS_IDC_PARTITIONS);
        // The same holds for the interface type and a path without a number. Unlike Edit, this
        // command does not skip the path and go on with the rest.
        choose(d, pathsOf({a, unnumbered}));
        user.answerBox(IDOK, kwbtest::BoxMatch{RingString(MSGID_ONE_OR_MORE_OF_SELECTED_3262), std::nullopt,
                                               MB_OK | MB_ICONASTERISK});
        command(d, CHPIDS_IDC_INTERFACE);
        choose(d, pathsOf({a}));
        user.answerDialog(MACCHAN_PATH_TYPE_DIALOG, [](kwbtest::Dialog& t) {
            EXPECT_EQ(t.text(MACCHAN_IDC_AFFECTED), "Channels affected: 20 ");
            t.cancel();
        });
        command(d, CHPIDS_IDC_INTERFACE);
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 1)), 0);
}

TEST_F(ChpidsDlgTest, CreateNeedsPartitionsOnAnLPARProcessorAndOpensCreateChpids)
{
    // P2 is made with proc() and not xmp(), so its CSS 1 has no partitions while its CSS 0 has
    // some.
    tagHPROC* p = proc("P2", true);
    tagHPROC* single = bare("P1", {});
    ready();
    struct Case {
        tagHCP* hcp;
        const char* name;
    };
    // P2.1 is refused and P2.0 is accepted further down, so the partitions are looked for in the
    // channel subsystem shown and not in the whole processor. P1 is refused by its plain name, as
    // it has no channel subsystems to tell apart.
    for (const Case& c : {Case{css(p, 1), "P2.1"}, Case{css(single, 0), "P1"}}) {
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            user.answerBox(IDOK, box(RingStringFilled(MSGID_PROCESSOR_IS_IN_OPERATING_MODE, c.name)));
            d.click(CHPIDS_IDC_CREATE);
            d.cancel();
        });
        EXPECT_EQ(main_runDlgChpids(window(), c.hcp), 0);
    }
    // The script for the Create dialog is queued inside that of the CHPIDs dialog, because the
    // second opens while the first is still running.
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerDialog(ADDCHPIDS_DIALOG, [](kwbtest::Dialog& a) {
            EXPECT_EQ(a.text(ADDCHPIDS_IDC_TITLE), "CHPIDs on P2.0");
            a.click(IDC_DIALOG_HELP);
            a.cancel();
        });
        d.click(CHPIDS_IDC_CREATE);
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 0)), 0);
    ASSERT_EQ(user.log(PlatLogKind::Help).size(), 1u);
    EXPECT_NE(user.log(PlatLogKind::Help)[0].find("command 15 data 5031"), std::string::npos);
}

TEST_F(ChpidsDlgTest, DeleteAsksTheSpannedQuestionAndDeletesInTheDeletesUnit)
{
    tagHPROC* p = xmp();
    // The two objects are one CHPID 30 spanned over CSS 0 and 1. Choosing the instance in CSS 1 is
    // enough to get the question for spanned CHPIDs.
    tagHCHPID* spanned = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0, 0xC0);
    tagHCHPID* instance = chpid(p, 0x30, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 1, 0xC0);
    spanned->ulSpannedCount = instance->ulSpannedCount = 2;
    tagHCHPID* plain = chpid(p, 0x31, CHPID_TYPE_LURKE, 3, 1);
    ready();
    // The path is remembered before the delete. Its header is read afterwards to see that it was
    // marked as free, when it can no longer be reached through the CHPID.
    tagPATH* plainPath = plain->lpPath;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, pathsOf({instance}));
        const std::string spannedText = RingStringFilled(MSGID_DELETE_SPANNED_CHPID, "CHPID(s)");
        user.answerBox(IDNO, kwbtest::BoxMatch{spannedText, std::nullopt, std::nullopt});
        d.click(CHPIDS_IDC_DELETE);
        // CSS 1 lists CHPIDs 30 and 31, and both rows are still there after No.
        EXPECT_EQ(view(d)->getAllObjects().size(), 2u) << "No keeps them";
        choose(d, pathsOf({plain}));
        user.answerBox(IDYES, box("Delete CHPID(s)?"));
        d.click(CHPIDS_IDC_DELETE);
        // The list is updated while the dialog is open, so a second delete could not pick the
        // deleted path again.
        EXPECT_EQ(view(d)->getAllObjects(), pathsOf({instance})) << "the row is gone";
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 1)), 1);
    EXPECT_EQ(plainPath->hdr.type, TYPE_FREE);
    EXPECT_EQ(HCP_findHChpidWithID(css(p, 1), 0x31), nullptr);
    // The delete leaves one named entry for Undo.
    EXPECT_EQ(undoText(), "Undo CHPID deletes\tAlt+Backspace");
}

TEST_F(ChpidsDlgTest, WithoutTheConfirmationNothingIsAskedAndACouplingQuestionsNoStops)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* sender = chpid(p, 0x50, kwbtest::CHPID_CFS);
    tagHCHPID* receiver = chpid(p, 0x51, kwbtest::CHPID_CFR);
    // The pointers are set in both directions, so the delete finds the partner from whichever side
    // is selected.
    sender->lpHChpidCF = receiver;
    receiver->lpHChpidCF = sender;
    tagHCHPID* plain = chpid(p, 0x52);
    ready();
    tagPATH* plainPath = plain->lpPath;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, pathsOf({sender}));
        // The general question comes first and the one about the coupling partner second. A No to
        // the second must stop the delete although the first was answered with Yes.
        user.answerBox(IDYES, box("Delete CHPID(s)?"));
        user.answerBox(IDNO, kwbtest::BoxMatch{RingString(MSGID_DELETING_SELECTED_CHPID_S_INVOLVES_3292), std::nullopt,
                                               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
        expectStoreUnchanged([&] { d.click(CHPIDS_IDC_DELETE); });
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        // With the flag cleared no answer is queued for the next delete, because no question is
        // expected for a plain CHPID.
        setGlobalFlag(28, 0);
        choose(d, pathsOf({plain}));
        d.click(CHPIDS_IDC_DELETE);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    // The first delete was stopped, and the second alone makes the result 1.
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 0)), 1);
    EXPECT_EQ(plainPath->hdr.type, TYPE_FREE);
    EXPECT_EQ(sender->lpHChpidCF, receiver);
}

// A CHPID in a serial CTC connection (each side addressing the other
// through a CTC control unit): its question's No stops the delete.
TEST_F(ChpidsDlgTest, ACtcConnectionsQuestionsNoStops)
{
    tagHPROC* p = proc("P1", false);
    tagHCHPID* ctc = chpid(p, 0x40, 4);
    tagHCHPID* cnc = chpid(p, 0x41, 3);
    // The linkage's controller is of the default subsystem type.
    subsystp_createDefault();
    ASSERT_TRUE(path_connectSCTCPath(ctc->lpPath, cnc->lpPath));
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, "SCTC");
    tagSEGMENT* segment =
        segment_createInController(controller_createInSubsystem(subsystem_saveNew(type), "C", "S"), "SEG");
    // The control units get the numbers 4000 and 4001, one for each side, and both sit in the same
    // segment. Each is linked to the processor and to the CHPID of its side.
    uint32_t number = 0x4000;
    for (tagHCHPID* side : {ctc, cnc}) {
        tagHCU* cu = model.cu(number++, "SCTC");
        HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
        model.cuProc(cu, p, 0)->ulCuAddr = 0;
        model.cuChpid(cu, side);
    }
    ready();
    // The CTC connections are worked out from the control units and cables, so this has to run
    // after the last of them is in place.
    SCTC_init();
    // The setup is checked first: if the CHPID did not take part in a connection, the second
    // question would not be asked and the test would show nothing.
    ASSERT_TRUE(bChpidParticipatesInCTCConnection(ctc));
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, pathsOf({ctc}));
        user.answerBox(IDYES, box("Delete CHPID(s)?"));
        user.answerBox(IDNO, kwbtest::BoxMatch{RingString(MSGID_DELETING_SELECTED_CHPID_S_INVOLVES), std::nullopt,
                                               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2});
        expectStoreUnchanged([&] { d.click(CHPIDS_IDC_DELETE); });
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), css(p, 0)), 0);
    SCTC_init();
}

// A host failure at any request of deleting two CHPIDs, one spanned: backed
// out, the store as before, no unit open.
TEST_F(ChpidsDlgTest, AHostFailureAtEveryRequestOfADeleteIsBackedOut)
{
    tagHPROC* p = proc("P2", true);
    std::vector<std::pair<tagHCHPID*, tagHCHPID*>> pairs;
    // The loop makes 16 pairs, from 50/51 to 6E/6F. Each run uses up a pair of its own, as a CHPID
    // deleted in one run cannot be chosen in the next.
    for (uint32_t n = 0x50; n < 0x70; n += 2) {
        tagHCHPID* spanned = chpid(p, n, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 0, 0xC0);
        tagHCHPID* instance = chpid(p, n, CHPID_TYPE_LURKE, CHPID_ACCESS_SPAN, 1, 0xC0);
        spanned->ulSpannedCount = instance->ulSpannedCount = 2;
        pairs.emplace_back(spanned, chpid(p, n + 1, CHPID_TYPE_LURKE, 3, 0));
    }
    ready();
    size_t next = 0;
    // One complete run of the dialog on the next pair. The same steps serve for success and
    // failure, and the expected button text, error count and result follow from the argument.
    auto remove = [&](bool fails) {
        const auto [spanned, plain] = pairs.at(next++);
        const Paths chosen = pathsOf({spanned, plain});
        user.answerDialog(CHPIDS_DIALOG, [&, chosen, fails](kwbtest::Dialog& d) {
            choose(d, chosen);
            // One spanned CHPID in the selection turns the question for the whole selection into
            // the one for spanned CHPIDs.
            user.answerBox(IDYES, box(RingStringFilled(MSGID_DELETE_SPANNED_CHPID, "CHPID(s)")));
            d.click(CHPIDS_IDC_DELETE);
            EXPECT_EQ(d.text(IDCANCEL), fails ? "Cancel" : "Close");
            EXPECT_EQ(diDisplayHIErrorLog().size(), fails ? 1u : 0u) << "the host error shown once";
            d.cancel();
        });
        return main_runDlgChpids(window(), css(p, 0));
    };
    host().server().clearLog();
    ASSERT_EQ(remove(false), 1);
    // The list of requests is taken from the second delete, so the log is emptied between the two
    // and holds the requests of a single run.
    host().server().clearLog();
    ASSERT_EQ(remove(false), 1);
    const std::vector<uint32_t> functions = requestedFunctions();
    ASSERT_FALSE(functions.empty());
    // Two pairs are used by now and each request to fail needs another, so with 16 pairs there may
    // be at most 14 requests.
    ASSERT_LE(functions.size() + next, pairs.size());
    // The delete is run once per recorded request, with that request failing. The comparison of
    // the store shows that nothing done before the failure is left over.
    failEachOf(functions, [&](size_t) {
        expectStoreUnchanged([&] { EXPECT_EQ(remove(true), 0); });
        EXPECT_TRUE(undo_inProgressIsEmpty()) << "no unit left open";
    });
}

// A CHPID cabled to a director: its path is disconnected in the model first,
// in the Delete's own unit, so that one Undo brings back CHPID and cable.
TEST_F(ChpidsDlgTest, ACabledChpidIsDisconnectedFirstInTheDeletesUnit)
{
    tagHPROC* proca = proc("P1", false);
    tagHCHPID* cabled = chpid(proca, 0x21);
    // A controller's CU interface cabled to the CHPID's path.
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, "3990");
    std::strcpy(type->szDevType, "3390-A");
    type->wClass = 1;
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
    // The cable needs an interface at its other end, so the chain from subsystem type through
    // controller, segment and adapter is built down to one serial interface.
    tagCUINT* cuInt =
        cuInt_addToCA(CA_addToSegment(segment_createInController(controller, "SEG"), "CA"), "A", 0, INTTYPE_SERIAL);
    connectObjs(reinterpret_cast<tagHEADER*>(cuInt), &cabled->lpPath->hdr);
    // The cable is checked before the delete, as otherwise the check after Undo would not prove
    // that it was restored.
    ASSERT_TRUE(ConnectionInterface(cabled->lpPath).isConnected());
    ready();
    tagPATH* path = cabled->lpPath;
    // The number is kept in a variable because the CHPID object is gone after the delete, and both
    // lookups below need it.
    const uint32_t number = cabled->ulChpid;
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, {path});
        // The cable brings no question of its own, just the usual one.
        user.answerBox(IDYES, box("Delete CHPID(s)?"));
        d.click(CHPIDS_IDC_DELETE);
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    EXPECT_EQ(main_runDlgChpids(window(), HProc_getHCP(proca, 0)), 1);
    EXPECT_EQ(HCP_findHChpidWithID(HProc_getHCP(proca, 0), number), nullptr);
    EXPECT_EQ(undoText(), "Undo CHPID deletes\tAlt+Backspace");
    int32_t validate = 0;
    int32_t mayValidate = 1;
    // Undo is run once through its menu command, the way a user does it. If cable and CHPID were
    // in separate units, one of them would still be missing afterwards.
    command_doMenuItem(IDM_EDIT_UNDO, &validate, &mayValidate);
    // The CHPID is looked up again by its number and not taken from the old pointer.
    tagHCHPID* back = HCP_findHChpidWithID(HProc_getHCP(proca, 0), number);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->lpPath, nullptr);
    EXPECT_TRUE(ConnectionInterface(back->lpPath).isConnected()) << "the cable back with the CHPID";
}

TEST_F(ChpidsDlgTest, TheContextItemsOpenTheDialogOnTheProcessorOrChannelSubsystem)
{
    tagHPROC* p = proc("P2", true);
    tagHPROC* single = proc("P1", false);
    ready();
    struct Case {
        UINT id;
        tagHEADER* selection;
        const char* title;
    };
    // The item for a processor opens a processor with channel subsystems on its CSS 0. The
    // numbered item takes the subsystem from the command and the machine from the selection, while
    // the last item takes the subsystem from the selected object.
    const Case cases[] = {
        {IDM_POPUP_PROC_CHPIDS, &HProc_machine(single)->hdr, "CHPIDs on P1"},
        {IDM_POPUP_PROC_CHPIDS, &HProc_machine(p)->hdr, "CHPIDs on P2.0"},
        {IDM_POPUP_CS1_CHPIDS, &HProc_machine(p)->hdr, "CHPIDs on P2.1"},
        {IDM_POPUP_CS_CHPIDS, &HCP_getHCS(css(p, 1))->lpPcs->hdr, "CHPIDs on P2.1"},
    };
    for (const Case& c : cases) {
        sel_clearSelections();
        sel_selectObj(c.selection);
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(CHPIDS_IDC_TITLE), c.title) << c.id;
            d.cancel();
        });
        main_command(c.id);
    }
    // A channel subsystem the processor does not have: nothing opens.
    sel_clearSelections();
    sel_selectObj(&HProc_machine(p)->hdr);
    // P2 has CSS 0 and 1, so the item for CSS 3 finds nothing. No dialog answer is queued for it.
    main_command(IDM_POPUP_CS3_CHPIDS);
}

// The bundled sample, standalone: PROCB's processor dialog, the CHPIDs of
// its channel subsystem 1 and their partitions; its context item.
class ChpidsOnSampleTest : public HostDialogTest {
protected:
    // The fixture is started without the host session, because this test just reads the sample and
    // leaves each dialog with Cancel.
    ChpidsOnSampleTest() : HostDialogTest(DialogConfig::standalone) {}
    void TearDown() override
    {
        sel_clearSelections();
        HostDialogTest::TearDown();
    }
};

TEST_F(ChpidsOnSampleTest, ProcbsSecondChannelSubsystemListsItsChpidsAndOpensTheirPartitions)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    ASSERT_TRUE(kwbtest::readSampleFile());
    uow_end("");
    dropUnits();
    tagHPROC* procb = hiHProc_find("PROCB");
    ASSERT_NE(procb, nullptr);
    tagHCP* css1 = HProc_getHCP(procb, 1);
    // The expected rows come from the function the dialog's own list is checked against elsewhere,
    // so they are tested here to be present and to belong to CSS 1 before they are used.
    const std::vector<tagPATH*> expected = chpids_collectPaths(css1);
    ASSERT_FALSE(expected.empty());
    for (tagPATH* path : expected)
        EXPECT_EQ(path->lCssId, 1) << path_szPhysicalNumber(path);
    user.answerDialog(PROCDLG_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PROCDLG_IDC_ID), "PROCB");
        auto* list = dynamic_cast<ObjectListView<tagHCP*>*>(WinControl::fromHwnd(d.item(PROCDLG_IDC_LIST)));
        ASSERT_NE(list, nullptr);
        // The processor dialog lists its channel subsystems in order of number, so row 1, selected
        // next, is CSS 1.
        EXPECT_EQ(list->getAllObjects(), (std::vector<tagHCP*>{HProc_getHCP(procb, 0), css1}));
        d.select(PROCDLG_IDC_LIST, 1);
        // The scripts are nested like the dialogs: each is queued while the dialog that opens the
        // next one is running.
        user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& c) {
            EXPECT_EQ(c.text(CHPIDS_IDC_TITLE), "CHPIDs on PROCB.1");
            EXPECT_EQ(view(c)->getAllObjects(), expected);
            EXPECT_EQ(c.text(CHPIDS_IDC_LEGEND), "Partition legend by image number:  3=PRODC 4=TESTC ");
            // The dialog opens with all paths selected, and a group needs equal assignments. One
            // path is chosen so that Partitions opens whatever the sample assigns to the others.
            view(c)->selectObjects({expected.front()});
            SendMessage(c.hwnd(), WM_COMMAND, MAKEWPARAM(CHPIDS_IDC_LIST, HLVN_SELCHANGE),
                        reinterpret_cast<LPARAM>(c.item(CHPIDS_IDC_LIST)));
            user.answerDialog(ASSIGNPARTS_DIALOG, [](kwbtest::Dialog& a) {
                // On a processor with channel subsystems the partition names carry the subsystem's
                // number in front, unlike the plain PROD of P1.
                EXPECT_EQ(a.items(ASSIGNPARTS_IDC_ACCESS), (std::vector<std::string>{"1.PRODC", "1.TESTC"}));
                a.cancel();
            });
            c.click(CHPIDS_IDC_PARTITIONS);
            c.cancel();
        });
        d.click(PROCDLG_IDC_CHPIDS);
        d.cancel();
    });
    // All three dialogs were left with Cancel, so the processor is reported as unchanged.
    EXPECT_FALSE(macproc_editProcessor(window(), HProc_machine(procb), HProc_view(procb)));
    // The context item of the channel subsystem opens the same list.
    sel_clearSelections();
    sel_selectObj(&HProc_machine(procb)->hdr);
    user.answerDialog(CHPIDS_DIALOG, [&](kwbtest::Dialog& c) {
        EXPECT_EQ(view(c)->getAllObjects(), expected);
        c.cancel();
    });
    main_command(IDM_POPUP_CS1_CHPIDS);
}

} // namespace
} // namespace maintest

// The command dispatcher: the steps after a command, the steps before it,
// the fallback, the trace names, the attachment check and Exit.
#include "command_fixture.h"
#include "di/namedview.h"
#include "di/viswarn.h"
#include "main/cmdids.h"
#include "objs/undo.h"

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/distart.h"
#include "hi/rhdaicount.h"
#include "main/optcmds.h"
#include "support/fake_host.h"
#include "support/test_window.h"

namespace {

using maintest::CommandTest;
using Lines = std::vector<std::string>;

// The status bar's text arrives as the status refresh writes it.
LRESULT CALLBACK recordStatusText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The entry goes into the same call log as diagram_build and main_setMenuItems, so a test can
    // compare where the status refresh falls among them. The message still goes on to the default
    // handling.
    if (message == SB_SETTEXT)
        calllog_record("status_refresh");
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Takes the place of a command's handler through command_setTestHandler. It leaves both out
// parameters alone, and its 1 is the result main_command is expected to hand back.
int32_t doNothing(UINT, int32_t*, int32_t*)
{
    return 1;
}

// The handler is replaced by one that does nothing, so what the call log holds afterwards comes
// from the dispatcher's own steps. The log is compared as a whole, which makes an extra entry, a
// second rebuild or a changed order fail alike.
TEST_F(CommandTest, DirtyPositionsAreRebuiltOnceBeforeTheStatusAndTheMenuAreBroughtUpToDate)
{
    const HWND previousStatus = di_getHwndStatus();
    // The recording window is in place only while the command runs; the handle read before it is
    // put back ahead of the checks.
    di_setHwndStatus(kwbtest::makeTestWindow("Status", &recordStatusText));
    // With the wait cursor set first and the user log cleared after it, the arrow found as the
    // last cursor entry can only have been set by the command.
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    plat_clearUserLog();
    setPositionDirty(1);
    // The list the command opens is left out: what counts are the steps around it.
    command_setTestHandler(IDM_LOCATE_GENERAL_BOX_PORT, &doNothing);
    EXPECT_EQ(main_command(IDM_LOCATE_GENERAL_BOX_PORT), 1);
    // Id 0 with a null handler takes the replacement out again. Left in, it would answer for this
    // command in whatever runs next.
    command_setTestHandler(0, nullptr);
    di_setHwndStatus(previousStatus);
    EXPECT_EQ(calllog_entries(), (Lines{"CheckDAIMatch(command_doMenuItem(CMIDM_GOTO_GENERAL_BOX_PORT))",
                                        "diagram_build", "snk_tellUSerIfCompressActivated", "op_memWarnIfNecessary",
                                        "status_refresh", "main_setMenuItems"}));
    const auto& cursors = user.log(PlatLogKind::Cursor);
    // back() on an empty vector is undefined, so the test has to stop here if no cursor was
    // logged.
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors.back(), "cursor " + std::to_string(reinterpret_cast<ULONG_PTR>(IDC_ARROW)));
    // The menu state was recomputed: with nothing selected the CHPID popup
    // after Edit Selected is grey.
    EXPECT_TRUE(GetMenuState(GetSubMenu(GetMenu(window()), MAINMENU_EDIT), 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(command_getCurrentCommand(), IDM_LOCATE_GENERAL_BOX_PORT);
    // The rebuild has used up the flag, so positions do not stay dirty for the next command.
    EXPECT_EQ(getPositionDirty(), 0);
}

// Shows the lighter of the two refreshes: with only the text flag set, the warnings are computed
// anew while diagram_build stays out of the log.
TEST_F(CommandTest, DirtyTextsOnlyRepaintTheWarningsAndRebuildNothing)
{
    // A shown crossbar port cabled on no defined route gains its warning
    // when the warnings are recomputed.
    uow_startNull(__FILE_NAME__, __LINE__);
    // The two records are made inside a unit of work and then joined by hand: the crossbar gets
    // one port, and its rectangle a right edge other than 0, which is how a placed object is told
    // from one left out of the diagram.
    auto* crossbar = reinterpret_cast<tagSWITCH*>(undo_saveNew(TYPE_SWITCH));
    auto* port = reinterpret_cast<tagPORT*>(undo_saveNew(TYPE_PORT));
    uow_end("");
    crossbar->place.rc.right = 10;
    crossbar->lPortCount = 1;
    crossbar->lpPorts[0] = port;
    port->cm.wCmIntFlags = 0x20;
    const uint32_t options = getVisWarnOptions(0);
    // The option bit and the warning bit have the same value: 0x4 is switched on here, and 0x4 is
    // what the port must carry afterwards. The options are shared by the whole program, so the old
    // value is put back as soon as the command has run.
    setVisWarnOptions(0x4);
    setTextDirty(1);
    command_setTestHandler(IDM_LOCATE_GENERAL_BOX_PORT, &doNothing);
    main_command(IDM_LOCATE_GENERAL_BOX_PORT);
    command_setTestHandler(0, nullptr);
    setVisWarnOptions(options);
    EXPECT_EQ(port->cm.place.wVisWarnings, 0x4);
    EXPECT_EQ(count("diagram_build"), 0u);
}

// Puts the marks on before each command and lets a replaced handler note whether they are still
// valid when it is reached.
TEST_F(CommandTest, TheSelectionMarksGoForEveryCommandButGenerateReports)
{
    // The handlers are left out: what counts is what they find.
    static bool marksSeen = false;
    for (UINT id : {IDM_FILE_PAGE_SETUP, IDM_FILE_REPORTS}) {
        // A handler is a plain function, so this lambda cannot capture anything; that is why
        // marksSeen has to be static.
        command_setTestHandler(id, [](UINT, int32_t*, int32_t*) -> int32_t {
            marksSeen = select_marksAreValid();
            return 1;
        });
        putMarksOn();
        main_command(id);
        // The expected value depends on the id: false for Page Setup, true for Reports.
        EXPECT_EQ(marksSeen, id == IDM_FILE_REPORTS) << id;
        // Reports leaves the marks on, so they are taken off by hand before the next round or the
        // next test.
        select_unMarkSelections();
    }
    command_setTestHandler(0, nullptr);
    // The marks go even when no handler exists for the id, so clearing them does not depend on
    // finding one.
    putMarksOn();
    main_command(12345u);
    EXPECT_FALSE(select_marksAreValid());
    select_unMarkSelections();
}

// The handler clears the current selection and only then asks for the command's object. It must
// still get the object that was selected when main_command was called.
TEST_F(CommandTest, TheSelectionAtTheStartIsKeptForTheCommandWhateverItsHandlerSelects)
{
    // A context-menu command works on the object right-clicked, which its
    // handler may deselect before it looks.
    static tagHEADER* seen = nullptr;
    tagCABLE* first = newCable("C1");
    tagCABLE* second = newCable("C2");
    command_setTestHandler(IDM_FILE_PAGE_SETUP, [](UINT, int32_t*, int32_t*) -> int32_t {
        setCurSelection(nullptr);
        seen = command_selection();
        return 1;
    });
    // Two cables are used so that an object remembered from the first round would show up as a
    // wrong answer in the second.
    for (tagCABLE* cable : {first, second}) {
        setCurSelection(&cable->hdr);
        main_command(IDM_FILE_PAGE_SETUP);
        EXPECT_EQ(seen, &cable->hdr);
    }
    command_setTestHandler(0, nullptr);
    setCurSelection(nullptr);
}

TEST_F(CommandTest, AViewMovingCommandSavesThePreviousViewAndClearsTheCrop)
{
    // Creating a cable leaves a unit to undo. Without it, the later check that the menu has
    // nothing to undo would hold from the start and prove nothing.
    newCable("C1");
    ASSERT_EQ(undoText(), "Undo create cable\tAlt+Backspace");
    // All four fields start at 1, so the three that the command resets can be told from
    // connectionShown, which has to keep its 1.
    command_crop() = CommandCrop{1, 1, 1, 1};
    calllog_clear();
    main_command(IDM_LOCATE_SELECTED);
    tagNAMEDVIEW* previous = findSpecialView(getPreviousViewName());
    ASSERT_NE(previous, nullptr) << "the view was saved as the previous view";
    EXPECT_EQ(previous->lExplicitLists, 1);
    EXPECT_EQ(command_crop().cropActive, 0);
    EXPECT_EQ(command_crop().cropNested, 0);
    EXPECT_EQ(command_crop().cropFromConnection, 0);
    EXPECT_EQ(command_crop().connectionShown, 1);
    EXPECT_EQ(getPreviousView(), 1);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    EXPECT_TRUE(undoGreyed());
    EXPECT_TRUE(undo_menuIsEmpty()) << "saving the view committed the menu unit";
    // These two commands must not save the view. lExplicitLists serves as the marker: a save sets
    // it to 1, as seen above, so a 0 that is still there after the command means no save took
    // place.
    for (UINT id : {IDM_LOCATE_GENERAL_BOX_PORT, IDM_LOCATE_USER_FIELDS}) {
        previous->lExplicitLists = 0;
        command_setTestHandler(id, &doNothing);
        main_command(id);
        EXPECT_EQ(previous->lExplicitLists, 0) << id << " saved the view";
    }
    command_setTestHandler(0, nullptr);
}

// The first call has no answer scripted and the second has one, so the pair shows that the box
// depends on the in-house switch alone.
TEST_F(CommandTest, AnIdWithoutAHandlerShowsItselfOnlyInInHouseMode)
{
    main_command(12345); // a box would fail the script
    setInHouse(1);
    // The answer also states what the box must look like: its text, caption, buttons and owner
    // window. It has to be scripted before the command, which does not return until the box is
    // answered.
    user.answerBox(IDOK, {"Command = 12345", std::string(main_getCaption()), MB_OK, window()});
    main_command(12345);
}

// The range of named views is tried at its first id, its last id and one past the last, where an
// off-by-one would show.
TEST_F(CommandTest, TheDispatcherHandlesTheIdsOfItsTableAndOfTheViewsRangesOnly)
{
    const std::pair<UINT, bool> cases[] = {
        {IDM_FILE_OPEN, true},
        {IDM_POPUP_PROC_EDIT, true},
        {IDM_VIEW_PREVIOUS, true},
        {IDM_VIEW_NAMED_VIEW_FIRST, true},
        {IDM_VIEW_NAMED_VIEW_LAST, true},
        {IDM_VIEW_NAMED_VIEW_LAST + 1, false},
        {IDM_VIEW_MATRIX_SET_LAST, true},
        {1201, true}, // UPKO Details
        {12345, false},
    };
    for (const auto& [id, handled] : cases)
        EXPECT_EQ(command_handles(id), handled) << id;
}

// An id in the table gives its name exactly as entered, a doubled prefix included. An id without
// an entry gives a text made from its number, so 693 becomes "command item #693".
TEST_F(CommandTest, TheTraceNamesComeFromOneTable)
{
    const std::pair<UINT, const char*> cases[] = {
        {1101, "CMIDM_OPEN"},
        {2101, "CMIDM_UNDO"},
        {693, "command item #693"},
        {3302, "CMIDM_CMIDM_VIEW_CONNECTEDOBJECTS"},
        {600, "POPUP_PROC"},
        {777, "POPUP_CS3_CHPIDS"},
        {2305, "CMIDM_SELECTION_CS2"},
        {40016, "IDM_CLEAR_EXCEPTIONS"},
        {34012, "command item #34012"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_STREQ(command_itemName(id), name) << id;
}

TEST_F(CommandTest, CloseDropsTheAttachmentCountAndOtherCommandsCheckTheAttachments)
{
    // Close takes the count message off the stack and also leaves the stored count undefined, so
    // both are set up here.
    msgstack_pushMessage("DAIs: 3");
    rhSetDAICount(3);
    main_command(IDM_FILE_CLOSE);
    EXPECT_EQ(msgstack_top(), nullptr);
    // Filtering out the attachment check leaves the log as long as before, so there was no such
    // entry: Close skips the check that Save makes below.
    EXPECT_EQ(without(calllog_entries(), "CheckDAIMatch").size(), calllog_entries().size());
    EXPECT_EQ(rhGetDAICountDefined(), 0);

    msgstack_pushMessage("DAI"); // too short to be the count
    main_command(IDM_FILE_CLOSE);
    EXPECT_STREQ(msgstack_top(), "DAI");

    calllog_clear();
    main_command(IDM_FILE_SAVE);
    EXPECT_EQ(count("CheckDAIMatch(command_doMenuItem(CMIDM_SAVE))"), 1u);
    EXPECT_EQ(count("hiUOWBackout"), 0u) << "no resynchronisation ran";
}

TEST_F(CommandTest, AResynchronisationAskedForThatFailsIsBackedOutAndTheDiagramRebuilt)
{
    // The cable's unit must outlive the failed resynchronisation; it is the one looked for in the
    // undo menu at the end.
    newCable("C1");
    daimatch_setStandInResult(DAI_RESYNC_NOW);
    calllog_clear();
    // Online without a conversation: the refresh's first request fails,
    // shown once.
    user.answerBox(IDOK);
    main_command(IDM_FILE_SAVE);
    // Nothing left pending means that the one scripted box did appear.
    EXPECT_EQ(user.pending(), 0u);
    const Lines& log = calllog_entries();
    // Guards the line below, which reads four entries from the start of the log and would run past
    // the end of a shorter one.
    ASSERT_GE(log.size(), 4u);
    // What the failed step changed stays: the rebuild keeps nothing of the
    // model before it.
    EXPECT_EQ(Lines(log.begin(), log.begin() + 4), (Lines{"CheckDAIMatch(command_doMenuItem(CMIDM_SAVE))",
                                                          "hiUOWBackout", "snake_clearCmInts", "diagram_build"}));
    EXPECT_FALSE(undo_menuIsEmpty()) << "the unit before stays the one to undo";
    // The failure path has to reset both flags. If either kept its value, the program would go on
    // as if the resynchronisation were still running, or would not paint.
    EXPECT_EQ(getResyncInProgress(), 0);
    EXPECT_EQ(getOKToPaint(), 1);
}

// Two units exist, the cable's creation and its renaming. Undo takes back only the later one, so
// the cable remains and its name goes from C2 back to C1.
TEST_F(CommandTest, UndoFromTheMenuTakesTheLastUnitBackAndGreysTheItem)
{
    tagCABLE* cable = newCable("C1");
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    ASSERT_EQ(uow_end("change title"), 1);
    hiuow_clear();
    main_command(IDM_EDIT_UNDO);
    EXPECT_STREQ(cable->szName, "C1");
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWBackoutMenuUOW"});
    // The creation is not offered next although it came before the renaming: the menu goes back
    // one unit and is then empty.
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    EXPECT_TRUE(undoGreyed());
    EXPECT_EQ(getOKToPaint(), 1);
    hiuow_clear();
    // A greyed item does not keep the command from arriving by another way, so the handler itself
    // must cope with an empty undo menu. No backout is requested then.
    main_command(IDM_EDIT_UNDO); // by its accelerator, with nothing left to undo
    EXPECT_TRUE(hiuow_calls().empty());
}

TEST_F(CommandTest, ExitAsksTheMainWindowToClose)
{
    main_command(IDM_FILE_EXIT);
    MSG msg;
    // Both filter bounds are WM_CLOSE, so other messages are left alone. Finding the message in
    // the queue shows that it was posted, not sent, and PM_REMOVE takes it out before a message
    // loop can close the test's window.
    ASSERT_TRUE(PeekMessage(&msg, window(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

TEST_F(CommandTest, TheTraceSwitchChecksItsItemAndARefusalEndsTheCommandEarly)
{
    // The fixture's menu bar gets a popup holding the item. GetMenuState with MF_BYCOMMAND
    // searches submenus too, so the bar's handle is enough to find it.
    HMENU options = CreatePopupMenu();
    AppendMenu(options, MF_STRING, IDM_OPTIONS_NLT_TRACE, "Activate NLT &Trace");
    AppendMenu(GetMenu(window()), MF_POPUP, reinterpret_cast<UINT_PTR>(options), "&Options");
    auto checked = [&] {
        return (GetMenuState(GetMenu(window()), IDM_OPTIONS_NLT_TRACE, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    const std::string check = "CheckDAIMatch(command_doMenuItem(CMIDM_ACTIVATE_NLTTRACE))";
    // Puts the earlier host calls back when the test ends, also when an ASSERT leaves it early.
    // host must stay declared before previous, because members are initialised in that order and
    // the second initialiser installs the first.
    struct Installed {
        kwbtest::FakeHost host;
        RHHostCalls* previous = rh_installHostCalls(&host);
        ~Installed() { rh_installHostCalls(previous); }
    } fake;
    kwbtest::FakeHost& host = fake.host;
    // The command is a toggle: the first run checks the item and the second clears it, with one
    // attachment check for each.
    for (bool on : {true, false}) {
        calllog_clear();
        main_command(IDM_OPTIONS_NLT_TRACE);
        EXPECT_EQ(checked(), on);
        EXPECT_EQ(count(check), 1u);
    }
    // Refused: the item stays, and neither the click of a show-or-hide
    // command nor the attachment check runs.
    main_command(IDM_OPTIONS_NLT_TRACE);
    ASSERT_TRUE(checked());
    // Only the next request is meant to be refused, so the item is first switched on under the
    // unscripted host; a refusal must then leave it checked.
    host.script("rhSetNLTTrace", 0, RH_RC_STANDALONE);
    // Makes the command look like the click of a show-or-hide command, whose extra steps a refusal
    // has to skip.
    setShowHide(1);
    calllog_clear();
    main_command(IDM_OPTIONS_NLT_TRACE);
    EXPECT_TRUE(checked());
    EXPECT_EQ(count(check), 0u);
    EXPECT_EQ(getInCommand(), 0);
    EXPECT_EQ(count("main_setMenuItems"), 1u) << "the dispatcher's own after-steps run, the click's do not";
}

} // namespace

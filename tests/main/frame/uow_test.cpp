// Units of work: refusals, the Undo item, the host seam's order, host
// failures, the reopen for update, the trace lines and the diagram steps.
#include "uow_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <plat/msgbox.h>

#include "di/dierror.h"
#include "di/distart.h"
#include "main/filmain.h"
#include "objs/comp.h"
#include "objs/imt.h"
#include "objs/undocheck.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"

namespace {

using maintest::UowTest;
using Lines = std::vector<std::string>;

// Starts units of work, changes a cable inside them and ends, backs out or undoes them, then
// checks the model, the Undo item and the calls made to the host. A unit is first in progress and,
// once ended, becomes the menu unit that Undo takes back; the menu unit before it is committed.
// newCable itself ends such a unit, which is why many tests commit or clear the logs before the
// part they measure. Null units skip the checks and leave nothing to undo.
const std::string kCantUndo = "Can't Undo\tAlt+Backspace";

size_t count(const Lines& lines, const std::string& line)
{
    // Whole lines are compared, so a longer call that merely begins with the same name is not
    // counted.
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// One state of the configuration with the message it must lead to. The first three numbers
// describe the configuration, while connectChange describes what the unit itself did.
struct Refusal {
    const char* name;
    int32_t readOnly;
    int32_t production;
    int32_t standalone;
    int32_t connectChange;
    const char* text; // null: accepted
};

TEST_F(UowTest, TheConfigurationRefusesAnUndoableUnitByItsStateAndTheModelStaysAsBefore)
{
    // The combined rows fix which reason wins when several hold: production comes before
    // read-only, and read-only before standalone. Standalone mode alone refuses nothing; it takes
    // a connection change as well.
    const Refusal cases[] = {
        {"read-only", 1, 0, 0, 0, "QAV0214E This configuration is open in Read-Only mode. Updates are not allowed."},
        {"read-only production", 1, 1, 0, 0, "QAV0213E Operation not allowed for production PWS files."},
        {"production", 0, 1, 0, 0, "QAV0213E Operation not allowed for production PWS files."},
        {"standalone with a connection change", 0, 0, 1, 1, "QAV0212E Operation not allowed in Standalone Mode."},
        {"read-only standalone with a connection change", 1, 0, 1, 1,
         "QAV0214E This configuration is open in Read-Only mode. Updates are not allowed."},
        {"standalone without one", 0, 0, 1, 0, nullptr},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        dropUnits();
        tagCABLE* cable = newCable("C1");
        uow_commitMenuUOW();
        // Noted after the cable is committed under its first name, so this is the state that a
        // refused unit has to return to.
        StoreNote* before = comp_noteStore();
        setTreatPWSAsReadOnly(c.readOnly);
        setConfigIsProd(c.production);
        setKWBMode(c.standalone ? KWBMODE_STANDALONE : KWBMODE_NORMAL);
        plat_clearUserLog();
        hiuow_clear();
        calllog_clear();
        // A box is expected only for a refusal. An accepted unit has no answer queued, so any box
        // it showed would fail the test.
        if (c.text)
            user.answerBox(IDOK, {c.text, std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        uow_start(__FILE_NAME__, __LINE__);
        rename(cable, "C2"); // not saveable in a production file
        di_setGbUOWContainsConnectChange(c.connectChange);
        const int32_t ended = uow_end("change title");
        // Cleared before the next case, because newCable ends a unit of its own and would be
        // refused in these states.
        setTreatPWSAsReadOnly(0);
        setConfigIsProd(0);
        if (c.text) {
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(uow_hasEnded(), 0);
            EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
            // The host is told only to back out. A hiUOWEnd before it would mean that the unit had
            // been ended there before it was checked.
            EXPECT_EQ(hiuow_calls(), Lines{"hiUOWBackout"});
            EXPECT_STREQ(cable->szName, "C1");
            EXPECT_EQ(comp_compareWithNote(before), COMP_OK);
            EXPECT_TRUE(undo_inProgressIsEmpty());
        } else {
            EXPECT_EQ(ended, 1);
            EXPECT_STREQ(cable->szName, "C2");
            EXPECT_EQ(hiuow_calls(), Lines{"hiUOWEnd"});
            // The store differs from the note by design here, so nothing is compared and the note
            // is simply released.
            comp_deleteNote(before);
        }
    }
}

// The resynchronisation of an open runs in a null unit.
TEST_F(UowTest, AProductionFileTakesANullUnitButRefusesTheUsersNextOne)
{
    tagCABLE* cable = newCable("C1");
    uow_commitMenuUOW();
    setConfigIsProd(1);
    hiuow_clear();
    // The null unit is not checked against the production state, so its change stays and the host
    // ends it as usual.
    uow_startNull(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    EXPECT_EQ(uow_end(""), 1);
    EXPECT_STREQ(cable->szName, "C2");
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWEnd"});
    // A change of the user's is refused as before.
    user.answerBox(IDOK, {"QAV0213E Operation not allowed for production PWS files.", std::nullopt, std::nullopt});
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C3");
    EXPECT_EQ(uow_end("change title"), 0);
    setConfigIsProd(0);
    EXPECT_STREQ(cable->szName, "C2");
}

TEST_F(UowTest, ANullUnitEndsUncheckedCommitsTheMenuUnitOnTheHostAndLeavesNothingToUndo)
{
    newCable("C1");
    // There has to be a menu unit to begin with, or the empty menu at the end would show nothing.
    ASSERT_FALSE(undo_menuIsEmpty());
    hiuow_clear();
    // An undoable unit would be refused in this state. The null unit must end without a message
    // box.
    setTreatPWSAsReadOnly(1);
    uow_startNull(__FILE_NAME__, __LINE__);
    EXPECT_EQ(uow_end(""), 1);
    // The host's end commits and frees the previous menu unit, then the null
    // unit that took its place is dropped.
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWEnd"});
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_EQ(undoText(), kCantUndo);
    EXPECT_TRUE(undoGreyed());
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty());
}

TEST_F(UowTest, UndoRestoresTheStoreAsBeforeTheUnitAndGreysTheItem)
{
    tagCABLE* cable = newCable("C1");
    uow_commitMenuUOW();
    // The mark is cleared so that the end of the unit has to set it again.
    setChanged(0);
    StoreNote* before = comp_noteStore();
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    // The unit now holds both a changed cable and a new one, so Undo has to put back the old name
    // and also remove the added record.
    undo_saveNew(TYPE_CABLE);
    ASSERT_EQ(uow_end("change title"), 1);
    EXPECT_EQ(uow_hasEnded(), 1);
    EXPECT_EQ(undoText(), "Undo change title\tAlt+Backspace");
    EXPECT_FALSE(undoGreyed());
    EXPECT_EQ(getChanged(), 1);

    hiuow_clear();
    uow_backoutMenuUOW();
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWBackoutMenuUOW"});
    EXPECT_STREQ(cable->szName, "C1");
    EXPECT_EQ(comp_compareWithNote(before), COMP_OK);
    EXPECT_EQ(undoText(), kCantUndo);
    EXPECT_TRUE(undoGreyed());
}

TEST_F(UowTest, EndingASecondUnitCommitsTheFirstOnTheHostBeforeItTakesTheMenu)
{
    tagCABLE* cable = newCable("C1");
    // The one call so far comes from newCable, whose unit now stands in the menu.
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWEnd"});
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    ASSERT_EQ(uow_end("rename"), 1);
    // Undo now takes back only the second unit: the first was committed.
    uow_backoutMenuUOW();
    EXPECT_STREQ(cable->szName, "C1");
    // The second hiUOWEnd is also what commits the first unit on the host; no separate commit call
    // is made for it.
    EXPECT_EQ(hiuow_calls(), (Lines{"hiUOWEnd", "hiUOWEnd", "hiUOWBackoutMenuUOW"}));
}

TEST_F(UowTest, CommittingTheMenuUnitFreesItOnTheHostAndGreysUndo)
{
    newCable("C1");
    hiuow_clear();
    uow_commitMenuUOW();
    // Only the commit is called, since no unit is in progress that the host would have to end.
    EXPECT_EQ(hiuow_calls(), Lines{"hiUOWCommitMenuUOW(1)"});
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_EQ(undoText(), kCantUndo);
    EXPECT_TRUE(undoGreyed());
}

// A shared configuration's commit writes the host's new token into the
// model; between units (a Save, a Delete before its own unit) that write
// must not be refused, nor become undoable.
TEST_F(UowTest, ACommitBetweenUnitsTakesWhatTheHostWritesInANullUnit)
{
    // Static, so that the observer below can use it without a capture.
    static tagCABLE* written;
    written = newCable("C1");
    // Plays the host writing into the model during the commit, at a moment when the caller has no
    // unit open.
    hiuow_setObserver([](const std::string& call) {
        if (call == "hiUOWCommitMenuUOW(1)")
            rename(written, "C9");
    });
    uow_commitMenuUOW();
    // Removed before the next unit. The observer would otherwise go on looking at every later host
    // call.
    hiuow_setObserver(nullptr);
    EXPECT_STREQ(written->szName, "C9");
    EXPECT_TRUE(undo_inProgressIsEmpty());
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_TRUE(undoGreyed());
    // The next unit starts as ever.
    uow_start(__FILE_NAME__, __LINE__);
    rename(written, "C2");
    ASSERT_EQ(uow_end("rename"), 1);
    uow_backoutMenuUOW();
    // Undo returns to C9 and not to C1: what the host wrote during the commit is the base that
    // later units start from.
    EXPECT_STREQ(written->szName, "C9");
}

TEST_F(UowTest, AUnitEndedTwiceWithoutANewStartIsAnInternalFailure)
{
    newCable("C1");
    uow_startNull(__FILE_NAME__, __LINE__);
    ASSERT_EQ(uow_end(""), 1);
    // The first end left no unit in progress, so ending again is a fault of the program and not
    // something to tell the user. Here the fatal end arrives as an exception.
    EXPECT_THROW(uow_endWork("again"), kwbtest::FatalEnd);
}

TEST_F(UowTest, AFileNotOpenForUpdateIsReopenedAndReadAccessBacksTheUnitOut)
{
    const std::string path = root() + "/plan.kwb";
    writeFile(path, "plan");
    // The value is also the expected result: 1 means the reopen succeeds and the unit ends with
    // C2, 0 means it fails and the cable is C1 again.
    for (int32_t access : {1, 0}) {
        SCOPED_TRACE(access ? "update access" : "read access only");
        dropUnits();
        tagCABLE* cable = newCable("C1");
        uow_commitMenuUOW();
        // The file is known by name but has no open handle, so the end of the unit has to open it
        // for update by itself.
        fMgmt_setCFGFileData(path.c_str(), HFILE_ERROR, FALSE);
        fMgmt_setCFGFileOpenForUpdate(FALSE);
        // Another program reading the file refuses the update access.
        OFSTRUCT info;
        HFILE reader = access ? HFILE_ERROR : OpenFile(path.c_str(), &info, OF_READ);
        if (!access)
            user.answerBox(IDOK, {"QAV0203E Error opening PWS config file " + path +
                                      " for update: Access denied.\n\nThe file may be in use by another user or be "
                                      "write-protected.",
                                  std::nullopt, std::nullopt});
        uow_start(__FILE_NAME__, __LINE__);
        rename(cable, "C2");
        EXPECT_EQ(uow_end("rename"), access);
        EXPECT_EQ(fMgmt_getCFGFileOpenForUpdate(), access);
        EXPECT_STREQ(cable->szName, access ? "C2" : "C1");
        if (reader != HFILE_ERROR)
            _lclose(reader);
        // The file is forgotten and the update mark is set again. Without the mark the next
        // newCable, which ends a unit, would itself try to reopen a file.
        fMgmt_closeCFGFile();
        fMgmt_reset();
        fMgmt_setCFGFileOpenForUpdate(TRUE);
    }
}

TEST_F(UowTest, TheUnitsWriteTheirLinesToTheInMemoryTrace)
{
    tagCABLE* cable = newCable("C1");
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "x");
    uow_end("x");
    // The first unit was accepted and gave the rc=TRUE line. From here a unit is refused, which
    // adds the backout line and the one with rc=FALSE.
    setTreatPWSAsReadOnly(1);
    user.answerBox(IDOK);
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "y");
    uow_end("x");
    const std::string trace = kwbtest::imtText();
    // Each line is searched for by itself, so the test does not depend on what else the trace
    // holds or on the order.
    for (const char* line :
         {"(100000) uow_end - start processing: 'x'", "(100000) uow_end - end processing: 'x', rc=TRUE",
          "(100000) uow_backout - start processing", "(100000) uow_end - end processing: 'x', rc=FALSE"})
        EXPECT_NE(trace.find(line), std::string::npos) << line;
}

TEST_F(UowTest, AUnitMarkedForBuildRebuildsTheDiagramOnceAtItsEndItsBackoutAndItsUndo)
{
    tagCABLE* cable = newCable("C1");
    enum Ending { End, Backout, Undo };
    for (Ending ending : {End, Backout, Undo}) {
        SCOPED_TRACE(ending);
        uow_commitMenuUOW();
        setPositionDirty(0);
        uow_start(__FILE_NAME__, __LINE__);
        rename(cable, "C2");
        uow_markForBuild();
        // When the unit ends normally both reasons for a build hold, the mark and the dirty
        // positions, and still only one build may follow.
        setPositionDirty(ending == End); // a backout or undo restores it
        calllog_clear();
        if (ending == Backout) {
            uow_backout();
        } else {
            ASSERT_EQ(uow_end("rename"), 1);
            setPositionDirty(0);
            if (ending == Undo) {
                // The end of the unit has already built once. Clearing the log leaves only the
                // builds of the Undo to be counted.
                calllog_clear();
                uow_backoutMenuUOW();
            }
        }
        EXPECT_EQ(count(calllog_entries(), "diagram_build"), 1u);
    }
}

// The diagram's options change the order of processors in a unit marked for
// a rebuild: on a read-only configuration that unit is refused at its end,
// and neither the mark nor the refusal may end the program.
TEST_F(UowTest, AUnitMarkedForBuildOnAReadOnlyConfigurationIsRefusedAndLeavesItUnchanged)
{
    tagCABLE* cable = newCable("C1");
    uow_commitMenuUOW();
    setChanged(0);
    setTreatPWSAsReadOnly(1);
    user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                          std::string(main_getCaption()), MB_OK | MB_ICONERROR});
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    uow_markForBuild();
    // Marking for a build is not a change to the configuration, so the changed mark must stay
    // clear before the refusal as well as after it.
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(uow_end("rename"), 0);
    setTreatPWSAsReadOnly(0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(cable->szName, "C1");
    EXPECT_EQ(getChanged(), 0);
}

TEST_F(UowTest, TheDescriptionIsTextCutSoThatTheItemKeepsItsAccelerator)
{
    struct Case {
        std::string description;
        std::string text;
    };
    // The item holds at most 255 bytes. "Undo " takes 5 and the tab with "Alt+Backspace" takes 14,
    // so 236 bytes are left for the description, and of the 400 letters here 164 are cut.
    const std::string longName(400, 'n');
    // The first case has a percent sign in the name: the description must be shown as it stands
    // and not be read as a format.
    const Case cases[] = {
        {"deletion of named view a%sb", "Undo deletion of named view a%sb\tAlt+Backspace"},
        {longName, "Undo " + std::string(255 - 5 - 14, 'n') + "\tAlt+Backspace"},
        // A two-byte character at the cut is left out whole.
        {std::string(240, 'a') + "\xC3\xA9" + "z", "Undo " + std::string(236, 'a') + "\tAlt+Backspace"},
    };
    tagCABLE* cable = newCable("C1");
    for (const Case& c : cases) {
        uow_start(__FILE_NAME__, __LINE__);
        rename(cable, "C2");
        ASSERT_EQ(uow_end(c.description.c_str()), 1);
        EXPECT_EQ(undoText(), c.text);
        // Counts bytes and not characters, which matters for names that hold characters of more
        // than one byte.
        EXPECT_LE(undoText().size(), 255u);
    }
}

TEST_F(UowTest, TheAutomaticUndoCheckUndoesAndRedoesTheEndedUnitAndRepaintsBetween)
{
    tagCABLE* cable = newCable("C1");
    setAutoUndoCheck(1);
    uow_commitMenuUOW(); // takes the note the next check compares with
    calllog_clear();
    uow_start(__FILE_NAME__, __LINE__);
    rename(cable, "C2");
    uow_markForBuild();
    // A store that differed after the undo, or after the redo, would show
    // the check's error box, which the script refuses.
    ASSERT_EQ(uow_end("rename"), 1);
    setAutoUndoCheck(0);
    EXPECT_STREQ(cable->szName, "C2");
    EXPECT_EQ(getAutoUndoCheckInProgress(), 0);
    // Each build after a change of the model: what was kept of the model
    // before it (its searches, marks and label counts) is cleared first.
    Lines steps;
    // Only these two calls are kept, in their order, so other logged calls may come between them.
    for (const std::string& line : calllog_entries())
        if (line == "diagram_build" || line == "snake_clearCmInts")
            steps.push_back(line);
    EXPECT_EQ(steps, (Lines{"snake_clearCmInts", "diagram_build", "snake_clearCmInts", "diagram_build",
                            "snake_clearCmInts", "diagram_build"}))
        << "at the end, after the undo and after the redo";
    // After the check has undone and redone the unit, it must still be the menu unit, so that the
    // user's own Undo works on it.
    EXPECT_EQ(undoText(), "Undo rename\tAlt+Backspace");
    uow_backoutMenuUOW();
    EXPECT_STREQ(cable->szName, "C1");
}

using UowDeathTest = UowTest;

TEST_F(UowDeathTest, AHostFailureIsShownAndEndsTheProgram)
{
    // In this style the child starts the test program afresh and runs only this test, so it does
    // not inherit threads in an unknown state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* seam;
        void (*run)();
    };
    // Each entry runs the shortest path to its host call. The last two work on the menu unit that
    // newCable left, so they start none themselves.
    const Case cases[] = {
        {"hiUOWEnd",
         [] {
             uow_start(__FILE_NAME__, __LINE__);
             uow_end("x");
         }},
        {"hiUOWBackout",
         [] {
             uow_start(__FILE_NAME__, __LINE__);
             uow_backout();
         }},
        {"hiUOWCommitMenuUOW", [] { uow_commitMenuUOW(); }},
        {"hiUOWBackoutMenuUOW", [] { uow_backoutMenuUOW(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seam);
        // All of this runs in the child process. The failure is set only after newCable, because
        // newCable ends a unit and would already fail in the hiUOWEnd case. If the program did not
        // end by itself, _Exit(3) would skip the exit handler, and both the exit code and the
        // expected text would be wrong.
        EXPECT_EXIT(
            {
                newCable("C1");
                kwbtest::ScriptedUser user;
                user.answerBox(IDOK); // the host error box
                hiuow_setFailure(c.seam, 0x00010005u);
                diClearHIErrorLog();
                std::atexit([] {
                    // Runs while the program ends and writes the error log to stderr, the only way
                    // for the parent to see it. One entry with code 0x00010005 is printed as
                    // "shown 1 code 10005".
                    const auto& shown = diDisplayHIErrorLog();
                    std::fprintf(stderr, "shown %zu code %x\n", shown.size(), shown.empty() ? 0u : shown[0].code);
                });
                c.run();
                std::_Exit(3); // not reached
            },
            ::testing::ExitedWithCode(0), "shown 1 code 10005");
    }
}

} // namespace

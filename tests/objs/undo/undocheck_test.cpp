// The registry of undo logs and the automatic undo check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "undo_fixture.h"
#include "undolog.h"
#include "undoreg.h"

namespace {

using Texts = std::vector<std::string>;

// Text of the box that follows a Cancel. Where it is expected it comes last, since the check shows
// nothing more once it is off.
const std::string kOff = "AutoUndoChecking turned OFF.\r\nIt can be restarted manually.";

// Fixture with the check switched on and a note of the store taken. The check then works on the
// unit in the menu slot: part 1 undoes it, part 2 redoes it, part 3 finishes the comparison and
// part 4 takes the note for the next unit.
class AutoCheck : public kwbtest::UndoTest {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        startUnit();
        cable_ = make<tagCABLE>(TYPE_CABLE);
        array_ = vla_saveNew(0);
        vla_append(array_, 1);
        commit();
        // Switched on after the setup is committed, so that the setup is part of the noted state
        // and not of a unit to be checked.
        setAutoUndoCheck(1);
        undo_autoUndoCheck_part4();
    }

    // Runs the check of the menu unit as the user interface does.
    void check()
    {
        ASSERT_EQ(undo_autoUndoCheck_ready(), 1);
        undo_autoUndoCheck_part1();
        undo_autoUndoCheck_part2();
        undo_autoUndoCheck_part3();
        undo_autoUndoCheck_part4();
        // The fatal error flag is up while the check runs, so it must be down again by the last
        // step.
        EXPECT_EQ(getFatalErr(), 0);
    }

    // Unlike commit(), this leaves the unit in the menu slot, where the check finds it.
    static void endUnit()
    {
        undo_moveInProgressToMenu();
        undo_chainSearchClear();
    }

    tagCABLE* cable_ = nullptr;
    tagVLA* array_ = nullptr;
};

TEST_F(AutoCheck, AUnitThatLoggedEveryChangePassesAndStaysUndoable)
{
    setAutoUndoDoubleCheck(1);
    StoreNote* before = comp_noteStore();
    startUnit();
    undo_save(&cable_->hdr);
    lstrcpy(cable_->szName, "RENAMED");
    // Appends 2 to 39 to an array that holds the element 1, which makes the 39 elements expected
    // after the redo.
    for (intptr_t v = 2; v < 40; ++v)
        vla_append(array_, v); // moves the elements to larger blocks
    // Takes the pool from no blocks to two, so undo and redo must also handle growth.
    while (op_getPoolHdr(TYPE_HOPSYS)->blockCount < 2)
        make(TYPE_HOPSYS);
    tagHEADER* controller = make(TYPE_CONTROLLER);
    undo_savePCuOrphans();
    addOCLPCuOrphans(controller);
    undo_markForBuildPrivate();
    endUnit();
    StoreNote* after = comp_noteStore();

    ASSERT_EQ(undo_autoUndoCheck_ready(), 1);
    EXPECT_EQ(undo_autoUndoCheck_part1(), UNDO_APPLIED_BUILD);
    // Raised between the steps, while the store is in its undone state.
    EXPECT_EQ(getFatalErr(), 1);
    // The cable was created without a name, so an empty one shows that the undo has really run.
    EXPECT_STREQ(cable_->szName, "");
    EXPECT_EQ(getOCLPCuOrphans(), nullptr);
    EXPECT_EQ(undo_autoUndoCheck_part2(), UNDO_APPLIED_BUILD);
    EXPECT_STREQ(cable_->szName, "RENAMED");
    EXPECT_EQ(vla_size(array_), 39);
    EXPECT_EQ(ocl_size(getOCLPCuOrphans()), 1);
    undo_autoUndoCheck_part3();
    undo_autoUndoCheck_part4();
    EXPECT_TRUE(boxes().empty());
    // Undo followed by redo must end exactly where the unit ended. The older note is used below,
    // for the undo from the menu.
    EXPECT_EQ(comp_compareWithNote(after), COMP_OK);

    // The menu unit still undoes the whole unit.
    EXPECT_EQ(undo_redoMenuPrivate(), UNDO_APPLIED_BUILD);
    EXPECT_EQ(op_getPoolHdr(TYPE_HOPSYS)->blockCount, 0);
    EXPECT_EQ(comp_compareWithNote(before), COMP_OK);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(AutoCheck, ADiagramMovePassesAlsoTheDoubleCheck)
{
    setAutoUndoDoubleCheck(1);
    startUnit();
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    commit();
    // The note from the fixture's setup does not know this controller. Without a new one its
    // creation would look like a change that the next unit failed to log.
    undo_autoUndoCheck_part4();
    startUnit();
    undo_save(&controller->hdr);
    controller->place.rc.left = 300;
    endUnit();
    check();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(controller->place.rc.left, 300);
}

TEST_F(AutoCheck, AChangeNotLoggedFirstFailsTheUndo)
{
    startUnit();
    // With no undo_save before it, undo has no old name to put back, and the undone store differs
    // from the note.
    lstrcpy(cable_->szName, "UNLOGGED");
    endUnit();
    check();
    ASSERT_FALSE(boxes().empty());
    const kwbtest::Box& last = boxes().back();
    EXPECT_EQ(last.text, "Undo Checker: redo COMP_FAIL.");
    EXPECT_EQ(last.caption, "");
    EXPECT_EQ(last.style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_STREQ(cable_->szName, "UNLOGGED"); // redone all the same
}

TEST_F(AutoCheck, TheDoubleCheckFindsARedoThatMissesTheStateAfterTheUnit)
{
    setAutoUndoDoubleCheck(1);
    startUnit();
    undo_save(&cable_->hdr);
    endUnit();
    undo_autoUndoCheck_part1();
    undo_autoUndoCheck_part2();
    // The unit logged the cable without changing it, so undo and redo agree so far. This write
    // makes the store differ from the state after the unit, which the double check finds.
    lstrcpy(cable_->szName, "LATER"); // between the steps, behind the redo's back
    undo_autoUndoCheck_part3();
    EXPECT_EQ(boxes().back().text, "Undo DOUBLE Checker: Failed COMP_FAIL.");
    EXPECT_EQ(getFatalErr(), 0);
}

TEST_F(AutoCheck, StartingAUnitInsideAUnitListsTheActiveLogs)
{
    startUnit();
    // One answer for the heading; the box for the active log gets the default OK. As nobody
    // cancels, the check stays on.
    answers() = {IDOK};
    EXPECT_INTERNAL_FAILURE(undo_startFunctionUOW("second.cpp", 2));
    EXPECT_EQ(boxTexts(), (Texts{"Expected 0 or 1 active LPUs", "LPU obtained at unit.cpp\\1 is active."}));
    EXPECT_EQ(getAutoUndoCheck(), 1);
}

TEST_F(AutoCheck, CancelInTheListingTurnsTheCheckOff)
{
    startUnit();
    undo_moveInProgressToMenu();
    // Raises no box: one active log, that of the menu unit, is allowed when a unit starts. The
    // third start finds two.
    undo_startFunctionUOW("second.cpp", 2);
    // OK for the heading and for second.cpp, Cancel for unit.cpp. The listing runs from the newest
    // log to the oldest.
    answers() = {IDOK, IDOK, IDCANCEL};
    EXPECT_INTERNAL_FAILURE(undo_startFunctionUOW("third.cpp", 3));
    EXPECT_EQ(boxTexts(), (Texts{"Expected 0 or 1 active LPUs", "LPU obtained at second.cpp\\2 is active.",
                                 "LPU obtained at unit.cpp\\1 is active.", kOff}));
    EXPECT_EQ(boxes()[1].style, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    EXPECT_EQ(getAutoUndoCheck(), 0);
}

TEST_F(AutoCheck, LoggingOutsideAUnitNamesTheExpectedCount)
{
    tagHEADER* record = &cable_->hdr;
    EXPECT_INTERNAL_FAILURE(undo_save(record));
    // The allowed logs are the one in progress and perhaps the menu unit. None is active here, so
    // no listing follows the heading.
    EXPECT_EQ(boxTexts(), Texts{"Expected 1 or 2 active LPUs"});
}

TEST_F(AutoCheck, WritingALogThatIsNotTheNewestAsksToStop)
{
    UndoLog* older = undolog_new(false, "older.cpp", 10);
    UndoLog* newer = undolog_new(false, "newer.cpp", 20);
    int32_t word = 0;
    // Writing to the newest log is in order and shows no box.
    undolog_push(newer, UNDO_DATA_CHAIN, reinterpret_cast<intptr_t>(&word), &word, sizeof word, UNDO_KIND_DATA);
    EXPECT_TRUE(boxes().empty());

    answers() = {IDCANCEL};
    undolog_push(older, UNDO_DATA_CHAIN, reinterpret_cast<intptr_t>(&word), &word, sizeof word, UNDO_KIND_DATA);
    EXPECT_EQ(boxTexts(), (Texts{"Probably using out of sequence LPU:\r\n\r\nUsing: older.cpp\\10\r\nExpected to be "
                                 "using: newer.cpp\\20",
                                 kOff}));
    EXPECT_EQ(getAutoUndoCheck(), 0);
    // The logs are still registered and go as usual.
    undolog_free(older);
    undolog_free(newer);
    EXPECT_EQ(undoreg_activeCount(), 0);
}

TEST_F(AutoCheck, ANullUnitWithAnotherLogActiveIsNamed)
{
    UndoLog* menu = undolog_new(false, "menu.cpp", 1);
    UndoLog* other = undolog_new(false, "other.cpp", 2);
    UndoLog* nullLog = undolog_new(true, "null.cpp", 3);
    // Neither the menu log nor a redo log accounts for the third one, so it is reported. The
    // second call passes the same log as the redo log and must stay silent.
    undoreg_checkNullUse(nullLog, menu, nullptr);
    EXPECT_EQ(boxTexts(), Texts{"Attempting to use a null LPU with an LPU active.\r\n\r\nThe null LPU was obtained at "
                                "null.cpp\\3.\r\nThe active LPU was obtained at other.cpp\\2."});
    boxes().clear();
    undoreg_checkNullUse(nullLog, menu, other); // the redo log is no offence
    EXPECT_TRUE(boxes().empty());
    for (UndoLog* log : {nullLog, other, menu})
        undolog_free(log);
}

TEST_F(AutoCheck, TheRegistryWrapsOntoAnActiveEntry)
{
    // Stand for logs by their addresses alone and are static so that these stay valid. The extra
    // one is for the registration that wraps.
    static int32_t fakes[UNDOREG_ENTRIES + 1];
    for (int32_t i = 0; i < UNDOREG_ENTRIES; ++i)
        undoreg_register(reinterpret_cast<UndoLog*>(&fakes[i]), "fake.cpp", i);
    // OK to the wrap message, then Cancel at the first log listed. That is the newest, number
    // 11999, and the Cancel spares the boxes for the others.
    answers() = {IDOK, IDCANCEL};
    EXPECT_INTERNAL_FAILURE(undoreg_register(reinterpret_cast<UndoLog*>(&fakes[UNDOREG_ENTRIES]), "fake.cpp", -1));
    EXPECT_EQ(boxTexts(), (Texts{"Undo log buffer wrap", "LPU obtained at fake.cpp\\11999 is active.", kOff}));

    // undoLog_delete has an effect in in-house mode only. It empties the registry of the made-up
    // logs and drops the note as well, so no check is ready.
    setInHouse(1);
    undoLog_delete();
    EXPECT_EQ(undoreg_activeCount(), 0);
    EXPECT_EQ(undo_autoUndoCheck_ready(), 0);
}

TEST_F(AutoCheck, TheNoteForTheNextCheck)
{
    EXPECT_EQ(undo_autoUndoCheck_ready(), 1);
    undo_autoUndoCheck_reset();
    EXPECT_EQ(undo_autoUndoCheck_ready(), 0);
    undo_takeFinalNotePrivate();
    EXPECT_EQ(undo_autoUndoCheck_ready(), 1);
    // Noting again leaves nothing ready while the check is off; after it is switched on, the same
    // call does.
    setAutoUndoCheck(0);
    comp_noteAgainQuietly();
    EXPECT_EQ(undo_autoUndoCheck_ready(), 0);
    setAutoUndoCheck(1);
    comp_noteAgainQuietly();
    EXPECT_EQ(undo_autoUndoCheck_ready(), 1);
    undoLog_delete(); // outside in-house mode: nothing
    EXPECT_EQ(undo_autoUndoCheck_ready(), 1);
    EXPECT_TRUE(boxes().empty());
}

} // namespace

// Visualised matrices and matrix sets on the small connection model:
// directors 1A (UPKO configuration CFG1) and 2B, crossbar switches made by
// the tests; Define Matrix Set's rows, scrolling, the switch-held box and
// OK, then saving, restoring and deleting sets.
#include "main/dir/matsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dcfgdlg_fixture.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/switch.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Dialogs here are modal, so a test first queues a script with user.answerDialog and then calls
// the function that opens the dialog; the script works the controls while that call is running.
// Checks on the controls belong inside the script, checks on the model after the call returns.
// Three things tell what a dialog changed: the shown configuration of each switch, the two dirty
// flags, and the Undo text, which reveals whether a unit of work was left behind.
class MatrixSetTest : public SwitchConfigDialogTest {
protected:
    void SetUp() override
    {
        SwitchConfigDialogTest::SetUp();
        dircfg_cancelEdit();
        // Both flags start at zero so that a 1 read later comes from the test's own action.
        setPositionDirty(0);
        setTextDirty(0);
    }
    void TearDown() override
    {
        // The flags are cleared before the base takes its fixture down, so a test that dirtied
        // them does not pass that state on.
        setPositionDirty(0);
        setTextDirty(0);
        SwitchConfigDialogTest::TearDown();
    }
    // A crossbar switch with configurations named by the list.
    tagSWITCH* crossbar(const char* label, const Strings& configs)
    {
        tagSWITCH* made = nullptr;
        changeModel([&] {
            made = switch_saveNew(2, 2);
            // lstrcpyn cuts a label that is too long to the field's size and still terminates it.
            lstrcpyn(made->szName, label, sizeof made->szName);
            for (const std::string& name : configs)
                switch_addConfig(made, name.c_str());
        });
        return made;
    }
    // A configuration that switch 1A holds itself, read into the model.
    tagHSWITCHCONFIG* heldOnSwitch(const char* name)
    {
        // The configuration is entered twice: with the fake host, where a re-read of the switch
        // finds it, and in the model as kind 'S', where the dialog finds it before any re-read.
        // The kind is what the lists show as the prefix (S), as against (I).
        fake.remoteConfigs.push_back({0x1A, name, "", {}});
        tagHSWITCHCONFIG* made = nullptr;
        changeModel([&] { made = model.host.switchConfig(hswitch, name, 'S'); });
        return made;
    }
    static void openList(kwbtest::Dialog& d, int id)
    {
        // Opening the list is what makes the dialog refill it. It is closed again at once, leaving
        // the new items to be read.
        SendMessage(d.item(id), CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(d.item(id), CB_SHOWDROPDOWN, FALSE, 0);
    }
    // The Undo item's text without its accelerator.
    std::string undoLine() const
    {
        const std::string text = undoText();
        // Without a tab, find returns npos and substr keeps the whole text.
        return text.substr(0, text.find('\t'));
    }
    bool define()
    {
        // A fresh dialog for each call, so nothing carries over but the model. The result is true
        // after OK and false after Cancel.
        ChooseMatrixSetDialog dialog;
        return dialog.run(window());
    }
};

TEST_F(MatrixSetTest, DefineListsDirectorsByNumberThenCrossbarsByLabelEachWithItsChoice)
{
    // XB2 is created before XB1 so that the order of the rows can come from the labels and not
    // from creation.
    crossbar("XB2", {"Night"});
    tagSWITCH* first = crossbar("XB1", {"Day", "Alt"});
    changeModel([&] { model.dir1A->lpVisConfig = cfg1; });
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Define Matrix Set");
        for (int id : {MATSET_IDC_ROW_LABEL, MATSET_IDC_ROW_COMBO, MATSET_IDC_NEXT_ROW_LABEL})
            EXPECT_FALSE(d.visible(id)) << id;
        EXPECT_FALSE(d.visible(MATSET_IDC_SCROLL)) << "four rows fit";
        Strings labels;
        for (int row = 0; row < 4; ++row)
            labels.push_back(d.text(matset_labelId(row)));
        const char* names[] = {"1A", "2B", "XB1", "XB2"};
        for (int row = 0; row < 4; ++row)
            EXPECT_NE(labels[static_cast<size_t>(row)].find(names[row]), std::string::npos) << labels[row];
        EXPECT_EQ(d.items(matset_comboId(0)), (Strings{"(I) CFG1", "<none>"}));
        EXPECT_EQ(d.text(matset_comboId(0)), "(I) CFG1");
        EXPECT_EQ(d.text(matset_comboId(1)), "<none>");
        EXPECT_EQ(d.items(matset_comboId(2)), (Strings{"Alt", "Day", "Normal", "<none>"}));
        EXPECT_EQ(d.text(matset_comboId(2)), "Normal") << "a new crossbar shows its first";
        EXPECT_EQ(GetFocus(), d.item(matset_comboId(0)));
        // Choosing again what is already shown counts as no change, which is why the position flag
        // is still 0 at the end.
        d.select(matset_comboId(1), "<none>");
        d.select(matset_comboId(2), "Day");
        d.ok();
    });
    EXPECT_TRUE(define());
    // The index follows the order in which configurations were added, not the sorted list: Normal
    // is 0, Day 1 and Alt 2, although the box lists Alt first.
    EXPECT_EQ(switch_getVisualizedConfig(first), 1);
    EXPECT_EQ(model.dir1A->lpVisConfig, cfg1);
    EXPECT_EQ(getPositionDirty(), 0) << "no director changed";
    EXPECT_EQ(getTextDirty(), 1) << "a crossbar changed";
}

TEST_F(MatrixSetTest, RowsThatDoNotFitScrollWithinTheirRange)
{
    // Labels XA to XL make twelve crossbars, which with the two directors gives the fourteen rows
    // asserted below.
    for (int n = 0; n < 12; ++n)
        crossbar(("X" + std::string(1, static_cast<char>('A' + n))).c_str(), {"C"});
    // Kept outside the script, and not made by define(), so that the script can ask the dialog for
    // its row counts and first row while it runs.
    ChooseMatrixSetDialog dialog;
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) {
        const int32_t rows = dialog.rowCount();
        const int32_t fit = dialog.rowsThatFit();
        ASSERT_EQ(rows, 14);
        ASSERT_LT(fit, rows);
        ASSERT_GT(fit, 1);
        EXPECT_TRUE(d.visible(MATSET_IDC_SCROLL));
        SCROLLINFO bar{};
        bar.cbSize = sizeof bar;
        bar.fMask = SIF_RANGE;
        GetScrollInfo(d.item(MATSET_IDC_SCROLL), SB_CTL, &bar);
        EXPECT_EQ(bar.nMin, 0);
        // The maximum is itself the last valid first row: with six rows fitting, position 8 shows
        // rows 8 to 13.
        EXPECT_EQ(bar.nMax, rows - fit);
        const auto shown = [&] {
            std::vector<int> rowsShown;
            for (int row = 0; row < rows; ++row)
                if (d.visible(matset_comboId(row)))
                    rowsShown.push_back(row);
            return rowsShown;
        };
        const auto range = [](int from, int count) {
            std::vector<int> r;
            for (int i = 0; i < count; ++i)
                r.push_back(from + i);
            return r;
        };
        EXPECT_EQ(shown(), range(0, fit));
        // Each step starts where the one before ended. A page is one row less than fits, so one
        // row stays in sight. With six fitting, the first rows run 0, 5, 6, 8, 8, 3, 8, 0, 2. The
        // table needs the number that fits to be at most half of the rows, or the line down after
        // the page would already be clamped.
        const struct {
            int request;
            int position;
            int first;
        } steps[] = {
            {SB_LINEUP, 0, 0},
            {SB_PAGEDOWN, 0, fit - 1},
            {SB_LINEDOWN, 0, fit},
            {SB_BOTTOM, 0, rows - fit},
            {SB_LINEDOWN, 0, rows - fit},
            {SB_PAGEUP, 0, rows - fit - (fit - 1)},
            {SB_THUMBTRACK, 99, rows - fit},
            {SB_TOP, 0, 0},
            {SB_THUMBPOSITION, 2, 2},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.request);
            user.scroll(d.item(MATSET_IDC_SCROLL), SB_CTL, static_cast<UINT>(step.request), step.position);
            EXPECT_EQ(dialog.firstShown(), step.first);
            // The bar's thumb, the dialog's own first row and the visible boxes are compared
            // separately, since any one of them could lag behind the others.
            EXPECT_EQ(GetScrollPos(d.item(MATSET_IDC_SCROLL), SB_CTL), step.first);
            EXPECT_EQ(shown(), range(step.first, fit));
        }
        // The rows stand a pitch apart from the frame's top, each centred
        // in its pitch.
        const RECT a = dialog.getChildRect(d.item(matset_comboId(2)));
        // The last step left row 2 at the top, so rows 2 and 3 are the first two shown and their
        // distance is one pitch.
        const RECT b = dialog.getChildRect(d.item(matset_comboId(3)));
        EXPECT_EQ(b.top - a.top, dialog.pitch());
        const RECT frame = dialog.getChildRect(d.item(MATSET_IDC_FRAME));
        EXPECT_GE(a.top, frame.top);
        // Counting from row 2, the last row shown is 2 + fit - 1. Hidden rows are left out because
        // their position says nothing about the layout.
        const RECT last = dialog.getChildRect(d.item(matset_comboId(2 + fit - 1)));
        EXPECT_LE(last.top + dialog.pitch() / 2, frame.bottom) << "the last row shown lies inside the frame";
        d.cancel();
    });
    EXPECT_FALSE(dialog.run(window()));
}

TEST_F(MatrixSetTest, ASwitchHeldChoiceTicksAndLocksTheBoxAndItsReadFailureKeepsTheDialog)
{
    heldOnSwitch("X");
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) {
        const int combo = matset_comboId(0);
        EXPECT_EQ(d.items(combo), (Strings{"(I) CFG1", "(S) X", "<none>"})) << "at first every one";
        EXPECT_FALSE(d.checked(MATSET_IDC_SHOW_SWITCH_HELD));
        EXPECT_TRUE(d.enabled(MATSET_IDC_SHOW_SWITCH_HELD));
        // A clear box: opening lists the UPKO's alone, the switch not asked.
        fake.clearLog();
        // The log was cleared just before, so an empty one proves that opening the list made no
        // call to the host.
        openList(d, combo);
        EXPECT_TRUE(fake.log().empty());
        EXPECT_EQ(d.items(combo), (Strings{"(I) CFG1", "<none>"}));
        // Ticked: opening re-reads the switch, in a unit that leaves no undo.
        d.check(MATSET_IDC_SHOW_SWITCH_HELD, true);
        openList(d, combo);
        EXPECT_EQ(fake.log().size(), 1u);
        // The re-read also brings in *Active*, which was missing from the first list because the
        // test had put just X into the model.
        EXPECT_EQ(d.items(combo), (Strings{"(I) CFG1", "(S) *Active*", "(S) X", "<none>"}));
        EXPECT_EQ(d.text(combo), "<none>") << "the choice stays";
        d.select(combo, "(S) X");
        // The box is updated after the selection's messages have been handled, so they are pumped
        // before its state is read.
        user.pump();
        EXPECT_TRUE(d.checked(MATSET_IDC_SHOW_SWITCH_HELD));
        EXPECT_FALSE(d.enabled(MATSET_IDC_SHOW_SWITCH_HELD));
        d.select(combo, "(I) CFG1");
        user.pump();
        EXPECT_TRUE(d.enabled(MATSET_IDC_SHOW_SWITCH_HELD));
        EXPECT_TRUE(d.checked(MATSET_IDC_SHOW_SWITCH_HELD)) << "the tick stays";
        // A failed re-read lists the UPKO's alone.
        fake.script("HSwitch_refreshSwitchConfigsRemote", fake.calls("HSwitch_refreshSwitchConfigsRemote") + 1,
                    kHostSaysNo);
        openList(d, combo);
        EXPECT_EQ(d.items(combo), (Strings{"(I) CFG1", "<none>"}));
        // The failure was scripted for a single call, the count so far plus one. This opening
        // therefore succeeds and brings (S) X back to be chosen.
        openList(d, combo);
        d.select(combo, "(S) X");
        user.pump();
        // OK reads the chosen switch-held configuration first: a failure
        // keeps the dialog on its row with nothing set.
        fake.script("HSwitchConfig_refreshPortConfigsRemote", fake.calls("HSwitchConfig_refreshPortConfigsRemote") + 1,
                    kHostSaysNo);
        // The answer to the error box has to be queued before OK, because the box opens and waits
        // inside that call.
        user.answerBox(IDOK);
        d.ok();
        EXPECT_EQ(model.dir1A->lpVisConfig, nullptr);
        EXPECT_EQ(GetFocus(), d.item(matset_comboId(0)));
        // The second OK meets no scripted failure, reads the configuration and closes the dialog.
        d.ok();
    });
    EXPECT_TRUE(define());
    EXPECT_STREQ(model.dir1A->lpVisConfig->szId, "X");
    EXPECT_EQ(getPositionDirty(), 1);
    EXPECT_EQ(undoLine(), std::string("Can't Undo")) << "choices are view settings";
}

TEST_F(MatrixSetTest, ADirectorsNewChoiceCommitsTheChangeBeforeItWhoseUndoWouldFreeTheConfigurationShown)
{
    // Opens a unit by hand rather than through changeModel, so that the creation stays behind as
    // something that can be undone.
    uow_start(__FILE_NAME__, __LINE__);
    tagHSWITCHCONFIG* made = model.host.switchConfig(hswitch, "CFG2", 'I');
    ASSERT_TRUE(uow_end("creation of CFG2"));
    ASSERT_EQ(undoLine(), std::string("Undo creation of CFG2"));
    // OK without a new choice for a director keeps the Undo.
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_TRUE(define());
    EXPECT_EQ(undoLine(), std::string("Undo creation of CFG2"));
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) {
        // Director 1A would now point at CFG2, and undoing its creation would leave that pointer
        // dangling. The creation is therefore committed and the Undo text falls back to "Can't
        // Undo".
        d.select(matset_comboId(0), "(I) CFG2");
        d.ok();
    });
    EXPECT_TRUE(define());
    EXPECT_EQ(model.dir1A->lpVisConfig, made);
    EXPECT_EQ(undoLine(), std::string("Can't Undo"));
}

TEST_F(MatrixSetTest, ClearChoosesNoneEverywhereAndNoRowsLeaveTheFocusOnTheDefault)
{
    tagSWITCH* x = crossbar("XB1", {"Day"});
    // Gives one director and the crossbar a choice to lose; 2B has none from the start. Index 0 is
    // the crossbar's first configuration, so it is a real choice, and having none is -1.
    changeModel([&] {
        model.dir1A->lpVisConfig = cfg1;
        x->lShownConfig = 0;
    });
    user.answerDialog(MATSET_CHOOSE_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(MATSET_IDC_CLEAR);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(d.text(matset_comboId(row)), "<none>") << row;
        d.ok();
    });
    EXPECT_TRUE(define());
    EXPECT_EQ(model.dir1A->lpVisConfig, nullptr);
    EXPECT_EQ(switch_getVisualizedConfig(x), -1);
    EXPECT_EQ(getPositionDirty(), 1);
}

class MatrixSetsTest : public MatrixSetTest {
protected:
    // A set saved from the choices as they stand, used at the time given.
    tagMATRIXSET* saved(const char* name, int32_t lastUse)
    {
        tagMATRIXSET* set = nullptr;
        changeModel([&] {
            set = matrixSet_saveNew(name);
            // Saving records the choices in force at this moment, so a test sets the model up
            // before calling. The time is written after the save, so the save cannot replace it.
            matrixSet_save(set);
            set->lTimeStamp = lastUse;
        });
        return set;
    }
    static Strings names()
    {
        // The list is passed by address because the call may have to replace it as it grows.
        // Deleting it afterwards frees the list and not the sets, and the names have been copied
        // out by then.
        OCL list = ocl_new(1);
        Strings out;
        for (int32_t i = 0, n = matrixSet_allSet(&list); i < n; ++i)
            out.push_back(reinterpret_cast<tagMATRIXSET*>(ocl_at(list, i))->szName);
        ocl_del(list);
        // Sorted so that comparisons do not depend on the order in which the sets are kept.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Checks the text alone; the two empty optionals leave the box's other properties open. It
    // must be called before the action that raises the box.
    void expectError(const std::string& text) { user.answerBox(IDOK, {text, std::nullopt, std::nullopt}); }
};

TEST_F(MatrixSetsTest, SaveNamesNewSetsInOneUnitAndOverwritesOnlyAfterYes)
{
    saved("old", 10);
    saved("recent", 20);
    tagMATRIXSET* created = nullptr;
    user.answerDialog(MATSET_SAVE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Save Matrix Set");
        // The set used last comes first, 20 before 10, and its name is the one offered.
        EXPECT_EQ(d.items(MATSET_IDC_NAME), (Strings{"recent", "old"}));
        EXPECT_EQ(d.text(MATSET_IDC_NAME), "recent");
        // Typing a letter and deleting it empties the box by way of a keystroke. OK then reports
        // an error and the dialog stays open for a second try.
        d.setText(MATSET_IDC_NAME, "x");
        d.key(VK_BACK);
        expectError("Enter a matrix set name");
        d.ok();
        d.setText(MATSET_IDC_NAME, "day");
        d.ok();
    });
    ASSERT_TRUE(main_saveMatrixSet(window(), &created));
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->szName, "day");
    EXPECT_EQ(undoLine(), std::string("Undo creation of matrix set"));

    // An existing name: No stays; Yes on a set equal to the choices closes
    // without a unit; a changed choice is saved as a change.
    const std::string question = "Do you want to overwrite the contents of matrix set 'day'?";
    dropUnits();
    user.answerDialog(MATSET_SAVE_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MATSET_IDC_NAME, "day");
        // After No the dialog is still open with the name in place, so the next OK asks the same
        // question again.
        user.answerBox(IDNO, {question, std::nullopt, MB_YESNO | MB_ICONQUESTION});
        d.ok();
        user.answerBox(IDYES, {question, std::nullopt, std::nullopt});
        d.ok();
    });
    EXPECT_TRUE(main_saveMatrixSet(window(), &created));
    // The pointer still held the set from the first call, so null shows that the function resets
    // it when no set is created.
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(undoLine(), std::string("Undo creation of matrix set")) << "no unit of its own";
    // Makes the choices differ from what 'day' holds. Without a difference Yes would again close
    // without a unit.
    changeModel([&] { model.dir1A->lpVisConfig = cfg1; });
    user.answerDialog(MATSET_SAVE_DIALOG, [&](kwbtest::Dialog& d) {
        d.setText(MATSET_IDC_NAME, "day");
        user.answerBox(IDYES, {question, std::nullopt, std::nullopt});
        d.ok();
    });
    EXPECT_TRUE(main_saveMatrixSet(window(), &created));
    EXPECT_EQ(undoLine(), std::string("Undo change to matrix set"));
    EXPECT_TRUE(matrixSet_isCurrent(matrixSet_find("day")));
}

TEST_F(MatrixSetsTest, RestoreAsksForAChoiceAndMakesTheSetCurrentWithoutAUnit)
{
    saved("night", 10);
    changeModel([&] { model.dir1A->lpVisConfig = cfg1; });
    saved("day", 20);
    // Night was saved with nothing chosen and day with CFG1. Going back to none means that
    // restoring day has something to change.
    changeModel([&] { model.dir1A->lpVisConfig = nullptr; });
    calllog_clear();
    user.answerDialog(MATSET_RESTORE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Restore a Matrix Set");
        EXPECT_EQ(d.items(MATSET_IDC_LIST), (Strings{"day", "night"}));
        expectError("No Item is selected. Select an item from the list box first.");
        d.ok();
        // A double click on row 0 both selects and confirms. Row 0 is day, the set used last.
        d.doubleClick(MATSET_IDC_LIST, 0);
    });
    EXPECT_TRUE(main_chooseMatrixSet(window()));
    EXPECT_EQ(model.dir1A->lpVisConfig, cfg1);
    const Strings& log = calllog_entries();
    EXPECT_NE(std::find(log.begin(), log.end(), "diagram_build"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "paint_ZoomFitWind"), log.end());
    EXPECT_EQ(undoLine(), std::string("Can't Undo"));
    // The current set again: nothing to rebuild.
    calllog_clear();
    // Called directly, without the dialog: the choices already equal the set, so the diagram must
    // not be built again.
    main_restoreMatrixSet(window(), matrixSet_find("day"));
    EXPECT_EQ(std::count(calllog_entries().begin(), calllog_entries().end(), "diagram_build"), 0);
}

TEST_F(MatrixSetsTest, DeleteConfirmsOnceForOneOrSeveralAndIsOneUnit)
{
    for (const char* name : {"a", "b", "c"})
        saved(name, 1);
    struct Case {
        std::vector<int> rows;
        const char* question;
        const char* undo;
        Strings left;
    };
    // The cases run on the same model one after the other. The first removes a, so rows 0 and 1 of
    // the second are b and c. One set is named in the question and in the Undo text, several are
    // not.
    const Case cases[] = {
        {{0}, "Delete matrix set a?", "Undo deletion of matrix set a", {"b", "c"}},
        {{0, 1}, "Delete matrix sets?", "Undo deletion of matrix sets", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        user.answerDialog(MATSET_DELETE_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "Delete One or More Matrix Sets");
            // OK comes before any row is selected, so it must raise the error and leave the dialog
            // open.
            expectError("No Item is selected. Select an item from the list box first.");
            d.ok();
            d.select(MATSET_IDC_LIST, c.rows[0]);
            for (size_t i = 1; i < c.rows.size(); ++i)
                d.ctrlSelect(MATSET_IDC_LIST, c.rows[i]);
            // After No the dialog keeps its selection, since the following OK asks the same
            // question without anything being selected again.
            user.answerBox(IDNO, {c.question, std::nullopt, std::nullopt});
            d.ok();
            user.answerBox(IDYES, {c.question, std::nullopt, std::nullopt});
            d.ok();
        });
        EXPECT_TRUE(main_deleteMatrixSets(window()));
        EXPECT_EQ(names(), c.left);
        // One text for both sets shows that deleting several is a single step to undo.
        EXPECT_EQ(undoLine(), std::string(c.undo));
    }
}

} // namespace
} // namespace maintest

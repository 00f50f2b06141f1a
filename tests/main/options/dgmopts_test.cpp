// The diagram option dialogs: which unit a change ends, Undo, limits and
// refusals that keep a dialog open, and the processor order's two lists.
#include "main/dgmopts.h"

#include <algorithm>
#include <string>
#include <vector>

#include <plat/colordlg.h>
#include <plat/controls.h>
#include <plat/driver.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>

#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/viswarn.h"
#include "graf/diagram.h"
#include "graf/zoom.h"
#include "main/uow.h"
#include "objs/globalflags.h"
#include "objs/kwbfile.h"
#include "support/host_model.h"
#include "uow_fixture.h"

namespace {

// Counts whole lines that equal the given one, not lines that contain it. The cast turns the
// signed result of std::count into size_t, so it compares with 0u and 1u without mixing signs.
size_t countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Gives every title test the same three starting texts, the last one empty. The texts are set
// through free functions and outlive the fixture object, so TearDown clears them again while the
// base fixture is still in place.
class TitlesTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        setChartTitle("Sample plant");
        setChartFoot1("Bundled with the system");
        setChartFoot2("");
    }
    void TearDown() override
    {
        setChartTitle(nullptr);
        setChartFoot1(nullptr);
        setChartFoot2(nullptr);
        UowTest::TearDown();
    }

    // Runs the command with the three edits set as given; null leaves an edit.
    void runTitles(const char* title, const char* foot1, const char* foot2, int button = IDOK)
    {
        // The answer is queued before the command runs, because the dialog opens and closes inside
        // the dgmopts_titles call below. The pointers are captured by value, and the strings they
        // point to must live until that call returns.
        user.answerDialog(DGMOPTS_TITLES_DIALOG, [=](kwbtest::Dialog& d) {
            // These two checks run each time the dialog opens. In a loop over several cases they
            // also prove that the undo of the case before really restored the texts.
            EXPECT_EQ(d.text(DGMOPTS_IDC_TITLE), "Sample plant");
            EXPECT_EQ(d.text(DGMOPTS_IDC_FOOT1), "Bundled with the system");
            if (title)
                d.setText(DGMOPTS_IDC_TITLE, title);
            if (foot1)
                d.setText(DGMOPTS_IDC_FOOT1, foot1);
            if (foot2)
                d.setText(DGMOPTS_IDC_FOOT2, foot2);
            d.click(button);
        });
        int32_t validate = 0;
        int32_t mayValidate = 1;
        // The command returns 1 whether the dialog ends with OK or Cancel, as both kinds of test
        // come through here.
        EXPECT_EQ(dgmopts_titles(IDM_EDIT_TITLES, &validate, &mayValidate), 1);
        // Nothing left pending means that the dialog really opened and used its answer. Without
        // this, a command that opened no dialog would pass the tests that expect no change.
        EXPECT_EQ(user.pending(), 0u);
    }
};

// One row of edits and the outcome expected. A null text leaves that edit alone, so its starting
// text must survive. The unit is the part of the Undo menu text between "Undo " and the tab.
struct TitlesCase {
    const char* name;
    const char* title;
    const char* foot1;
    const char* foot2;
    const char* unit; // null: no unit
};

TEST_F(TitlesTest, OkEndsTheUnitThatNamesWhatChangedAndMarksThePositionsDirty)
{
    // The second row sets the title to what it already is, which must count as no change. The last
    // row changes a title and a footnote together and must give a single unit with the combined
    // name, not two units.
    const TitlesCase cases[] = {
        {"nothing changed", nullptr, nullptr, nullptr, nullptr},
        {"the same text typed again", "Sample plant", nullptr, nullptr, nullptr},
        {"the title", "Road test", nullptr, nullptr, "change title"},
        {"the first footnote", nullptr, "Moved", nullptr, "change footnotes"},
        {"the second footnote", nullptr, nullptr, "Second", "change footnotes"},
        {"title and a footnote", "Road test", nullptr, "Second", "change title and footnotes"},
    };
    for (const TitlesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without units, with the empty Undo text, a clear dirty flag and an empty
        // call record. Leftovers of the previous row could otherwise decide this row's result.
        dropUnits();
        uow_setCantUndo();
        setPositionDirty(0);
        hiuow_clear();
        runTitles(c.title, c.foot1, c.foot2);
        // With nothing changed, OK must not start a unit at all, so the Undo menu gains no entry
        // without effect. The row ends here because there is nothing for the undo below to take
        // back.
        if (!c.unit) {
            EXPECT_EQ(getPositionDirty(), 0);
            EXPECT_TRUE(undo_menuIsEmpty()) << "no unit was started";
            EXPECT_TRUE(hiuow_calls().empty());
            EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
            continue;
        }
        EXPECT_EQ(getPositionDirty(), 1);
        // For the title row this is "Undo change title", a tab and "Alt+Backspace". The tab parts
        // the label from the key shown at the right of the menu item.
        EXPECT_EQ(undoText(), std::string("Undo ") + c.unit + "\tAlt+Backspace");
        EXPECT_FALSE(undoGreyed());
        // A null in the row falls back to the starting text, so this also catches an OK that
        // blanks or overwrites an edit nobody touched.
        EXPECT_STREQ(getChartTitle(), c.title ? c.title : "Sample plant");
        EXPECT_STREQ(getChartFoot1(), c.foot1 ? c.foot1 : "Bundled with the system");
        EXPECT_STREQ(getChartFoot2(), c.foot2 ? c.foot2 : "");
        uow_backoutMenuUOW();
        EXPECT_STREQ(getChartTitle(), "Sample plant") << "Undo brings the old texts back";
        EXPECT_STREQ(getChartFoot1(), "Bundled with the system");
        EXPECT_STREQ(getChartFoot2(), "");
        // Undo has to bring getChanged() back to 0 as well, not only the three texts.
        EXPECT_EQ(getChanged(), 0);
    }
}

TEST_F(TitlesTest, CancelChangesNothing)
{
    // Two edits are altered before Cancel, so a dialog that stored texts while they were typed
    // would be caught here.
    runTitles("Road test", "Moved", nullptr, IDCANCEL);
    EXPECT_STREQ(getChartTitle(), "Sample plant");
    EXPECT_TRUE(undo_menuIsEmpty());
    EXPECT_EQ(getPositionDirty(), 0);
}

TEST_F(TitlesTest, EachEditTakesSixtyFourCharacters)
{
    // Seventy characters are six more than an edit takes. All are the same letter, so the test
    // shows how many are kept but not which ones.
    const std::string typed(70, 'T');
    user.answerDialog(DGMOPTS_TITLES_DIALOG, [&](kwbtest::Dialog& d) {
        for (int id : {DGMOPTS_IDC_TITLE, DGMOPTS_IDC_FOOT1, DGMOPTS_IDC_FOOT2}) {
            // The edit is emptied first, since the 12 characters of "Sample plant" would use up
            // part of the limit. The long text is then typed, because a Windows edit control
            // applies its text limit to typing and not to text set by the program.
            d.setText(id, "");
            d.type(id, typed);
        }
        d.ok();
    });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    dgmopts_titles(IDM_EDIT_TITLES, &validate, &mayValidate);
    const std::string kept(DGMOPTS_TITLE_MAX, 'T');
    EXPECT_EQ(getChartTitle(), kept);
    EXPECT_EQ(getChartFoot1(), kept);
    EXPECT_EQ(getChartFoot2(), kept);
}

TEST_F(TitlesTest, ARefusedUnitKeepsTheDialogOpenAndTheTexts)
{
    // This makes the start of a unit fail, which is the refusal the dialog has to survive. It is
    // reset below, before the checks, so that later changes are not refused too.
    setTreatPWSAsReadOnly(1);
    bool stayed = false;
    user.answerDialog(DGMOPTS_TITLES_DIALOG, [&](kwbtest::Dialog& d) {
        // The message box opens while OK is being handled, so its answer must be queued before
        // d.ok() and from within the dialog's own handler.
        user.answerBox(IDOK, {"QAV0214E This configuration is open in Read-Only mode. Updates are not allowed.",
                              std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        d.setText(DGMOPTS_IDC_TITLE, "Road test");
        d.ok();
        // This is read after OK has returned. The window must still exist and still hold the typed
        // title, so the user loses nothing through the refusal.
        stayed = IsWindow(d.hwnd()) && d.text(DGMOPTS_IDC_TITLE) == "Road test";
        // OK left the dialog open, so Cancel is what ends it and lets dgmopts_titles return.
        d.cancel();
    });
    int32_t validate = 0;
    int32_t mayValidate = 1;
    dgmopts_titles(IDM_EDIT_TITLES, &validate, &mayValidate);
    setTreatPWSAsReadOnly(0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_STREQ(getChartTitle(), "Sample plant");
    EXPECT_EQ(getPositionDirty(), 0);
}

} // namespace

namespace {

// Three processors P1, P2, P3 in that diagram order.
class ReorderTest : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        // The processors are created inside a unit, which is ended and committed below before the
        // tests begin.
        uow_start(__FILE_NAME__, __LINE__);
        for (const char* name : {"P1", "P2", "P3"}) {
            tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, name);
            HProc_bindToMachine(model_.proc(name), machine);
            // The pointers are kept in creation order, so processors_[0] is P1. The tests compare
            // them with the item data of the list rows.
            processors_.push_back(machine);
        }
        uow_end("create processors");
        uow_commitMenuUOW();
        // The units are dropped and the Undo text is reset after the commit, so the creation
        // cannot be undone and any Undo text a test sees comes from the order command.
        dropUnits();
        uow_setCantUndo();
        setPositionDirty(0);
        // The log is cleared last, so a "diagram_build" counted later can only stem from the
        // command under test.
        calllog_clear();
    }
    void TearDown() override
    {
        // The test's own units go first. The machine count is then set to 0 within a unit of its
        // own, before the base fixture is taken down.
        dropUnits();
        uow_startNull(__FILE_NAME__, __LINE__);
        setNMachines(0);
        uow_end("");
        UowTest::TearDown();
    }

    // Reads the order from the machine table and not from the dialog, so it shows what was really
    // stored. After SetUp it gives P1, P2, P3.
    static std::vector<std::string> orderNow()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < getNMachines(); ++i)
            names.push_back(getLPMachine(i)->szAbbrev);
        return names;
    }
    // The dialog runs inside this call, so a test has to queue its answer first.
    static int32_t runOrder()
    {
        int32_t validate = 0;
        int32_t mayValidate = 1;
        return dgmopts_order(IDM_EDIT_ORDER_PROCESSORS, &validate, &mayValidate);
    }
    // Moves one processor through the list and the Add button. The rows are read anew on each call
    // because every Add shortens the list: once P2 is gone, P3 moves from row 2 to row 1.
    static void addByName(kwbtest::Dialog& d, const char* name)
    {
        const std::vector<std::string> items = d.items(DGMOPTS_IDC_CURRENT);
        // The name is looked for anywhere in the row's text and the first match wins. Names used
        // here must therefore not contain one another, as "P1" would also match a row for "P10".
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].find(name) != std::string::npos) {
                d.select(DGMOPTS_IDC_CURRENT, static_cast<int>(i));
                d.click(DGMOPTS_IDC_ADD);
                return;
            }
        // This failure is recorded without leaving the handler, so the caller still goes on to
        // close its dialog.
        ADD_FAILURE() << name << " is not in the current list";
    }

    kwbtest::HostModel model_;
    std::vector<tagMACHINE*> processors_;
};

TEST_F(ReorderTest, OpensWithThePresentOrderAndItsCaption)
{
    user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Build new processor order for the diagram");
        // A wrong count ends the handler here, as the loop below would otherwise ask for rows that
        // do not exist.
        ASSERT_EQ(d.items(DGMOPTS_IDC_CURRENT).size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.itemData(DGMOPTS_IDC_CURRENT, i), reinterpret_cast<LPARAM>(processors_[i]));
        EXPECT_EQ(d.selection(DGMOPTS_IDC_CURRENT), 0);
        EXPECT_TRUE(d.items(DGMOPTS_IDC_NEW).empty());
        // A row is selected in the present order, so Add can act on it. The new order is still
        // empty, so there is nothing to remove.
        EXPECT_TRUE(d.enabled(DGMOPTS_IDC_ADD));
        EXPECT_FALSE(d.enabled(DGMOPTS_IDC_REMOVE));
        d.cancel();
    });
    runOrder();
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_TRUE(undo_menuIsEmpty());
}

TEST_F(ReorderTest, OkWithAProcessorLeftShowsTheErrorAndTheDialogStays)
{
    bool stayed = false;
    user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        // P3 is left out on purpose. An incomplete new order must be refused instead of dropping
        // the processor or appending it.
        addByName(d, "P2");
        addByName(d, "P1");
        user.answerBox(IDOK, {DGMOPTS_UNPLACED, std::string(main_getCaption()), MB_OK | MB_ICONERROR});
        d.ok();
        // The two processors already placed must still be in the new list, so the user can go on
        // from there.
        stayed = IsWindow(d.hwnd()) && d.items(DGMOPTS_IDC_NEW).size() == 2u;
        d.cancel();
    });
    runOrder();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(orderNow(), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_TRUE(undo_menuIsEmpty());
}

TEST_F(ReorderTest, AllAddedBecomeTheDiagramOrderInOneUnitWithARebuild)
{
    user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        // Taking P3 out leaves P1 and P2 in the present order. Row 1, double-clicked below, is
        // therefore P2, and P1 is the last one left.
        addByName(d, "P3");
        EXPECT_FALSE(d.enabled(DGMOPTS_IDC_ADD));
        EXPECT_TRUE(d.enabled(DGMOPTS_IDC_REMOVE));
        // A double click adds as Add does.
        d.doubleClick(DGMOPTS_IDC_CURRENT, 1); // P2
        addByName(d, "P1");
        d.ok();
    });
    runOrder();
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(orderNow(), (std::vector<std::string>{"P3", "P2", "P1"}));
    EXPECT_EQ(undoText(), "Undo changes to Processor order\tAlt+Backspace");
    // The diagram is built once for the whole new order, not once for each processor that moved.
    EXPECT_EQ(countOf(calllog_entries(), "diagram_build"), 1u);
    // A single undo restores all three places, which proves that the reorder was one unit.
    uow_backoutMenuUOW();
    EXPECT_EQ(orderNow(), (std::vector<std::string>{"P1", "P2", "P3"}));
}

TEST_F(ReorderTest, RemoveGivesTheProcessorBackInItsPlaceSelected)
{
    user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& d) {
        addByName(d, "P1");
        addByName(d, "P2");
        // The new order now holds P1 and P2, and only P3 is left in the present order. Selecting
        // in one list must clear the selection of the other, as the next check shows.
        d.select(DGMOPTS_IDC_NEW, 0); // P1
        EXPECT_EQ(d.selection(DGMOPTS_IDC_CURRENT), -1);
        d.click(DGMOPTS_IDC_REMOVE);
        ASSERT_EQ(d.items(DGMOPTS_IDC_CURRENT).size(), 2u);
        // P1 comes back to row 0, ahead of P3. It returns to its place in the diagram order and is
        // not appended at the end.
        EXPECT_EQ(d.itemData(DGMOPTS_IDC_CURRENT, 0), reinterpret_cast<LPARAM>(processors_[0]));
        EXPECT_EQ(d.selection(DGMOPTS_IDC_CURRENT), 0);
        EXPECT_EQ(d.selection(DGMOPTS_IDC_NEW), -1);
        EXPECT_TRUE(d.enabled(DGMOPTS_IDC_ADD));
        EXPECT_FALSE(d.enabled(DGMOPTS_IDC_REMOVE));
        // A double click in the new order removes.
        d.doubleClick(DGMOPTS_IDC_NEW, 0); // P2
        // P1 had already left the new order, so row 0 there was P2, and giving it back makes the
        // present order complete with three rows.
        EXPECT_EQ(d.items(DGMOPTS_IDC_CURRENT).size(), 3u);
        d.cancel();
    });
    runOrder();
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(orderNow(), (std::vector<std::string>{"P1", "P2", "P3"}));
}

} // namespace

namespace {

// Runs any option command through dgmopts_options, where the command id picks the dialog. The
// colour tests build on it as well. The text dirty flag is cleared at the end, since several of
// these dialogs set it.
class OptionsTest : public maintest::UowTest {
protected:
    static void run(UINT command)
    {
        int32_t validate = 0;
        int32_t mayValidate = 1;
        EXPECT_EQ(dgmopts_options(command, &validate, &mayValidate), 1);
    }
    void TearDown() override
    {
        setTextDirty(0);
        UowTest::TearDown();
    }
};

TEST_F(OptionsTest, PreferencesStoreTheMaximumZoomEvenWhenNothingChanged)
{
    // The second value differs from the slider's maximum, so a slider that always opened at its
    // end would fail.
    for (int32_t zoom : {DGMOPTS_ZOOM_MAX, 700}) {
        SCOPED_TRACE(zoom);
        paint_setMaxZoomFactor(zoom);
        // The flag and the log are cleared after the zoom is set, so only what the dialog does is
        // seen.
        setPositionDirty(0);
        calllog_clear();
        user.answerDialog(DGMOPTS_PREFERENCES_DIALOG, [&](kwbtest::Dialog& d) {
            HWND slider = d.item(DGMOPTS_IDC_MAX_ZOOM);
            EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMIN, 0, 0), DGMOPTS_ZOOM_MIN);
            EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), DGMOPTS_ZOOM_MAX);
            EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), zoom);
            EXPECT_TRUE(d.enabled(DGMOPTS_IDC_DIAGONAL)) << "never greyed on this system";
            d.ok();
        });
        run(IDM_VIEW_PREFERENCES);
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(paint_getMaxZoomFactor(), zoom);
        // The zoom is the same as before, so OK must neither mark the positions dirty nor turn
        // compression on.
        EXPECT_EQ(getPositionDirty(), 0);
        EXPECT_EQ(countOf(calllog_entries(), "snk_setCompressed(1)"), 0u);
    }
}

TEST_F(OptionsTest, EachChangedPreferenceIsStoredAndMovesThePositions)
{
    // The test clicks whichever orientation is not in force, so the click is a real change from
    // either starting mode.
    const BOOL vertical = isVerticalViewMode();
    user.answerDialog(DGMOPTS_PREFERENCES_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(vertical ? DGMOPTS_IDC_HORIZONTAL : DGMOPTS_IDC_VERTICAL);
        d.click(DGMOPTS_IDC_PENTAGON);
        d.click(DGMOPTS_IDC_DIAGONAL);
        d.check(DGMOPTS_IDC_COMPRESS);
        // Moves the slider as a program would. TRUE asks the control to redraw at the new
        // position.
        SendMessage(d.item(DGMOPTS_IDC_MAX_ZOOM), TBM_SETPOS, TRUE, 900);
        d.ok();
    });
    run(IDM_VIEW_PREFERENCES);
    EXPECT_EQ(isVerticalViewMode(), !vertical);
    EXPECT_EQ(getGlobalFlag(22), 1);
    EXPECT_EQ(getGlobalFlag(33), 1);
    EXPECT_TRUE(snk_compressed());
    EXPECT_EQ(paint_getMaxZoomFactor(), 900);
    EXPECT_EQ(getPositionDirty(), 1);
    // View mode and compression are global, so they are put back for the tests that follow.
    setVerticalViewMode(vertical);
    snk_setCompressed(FALSE);
}

TEST_F(OptionsTest, TextDetailMarksTextsPositionsOrBothByThePreference)
{
    struct Case {
        int box;
        int32_t preference;
        int32_t textDirty;
        int32_t positionDirty;
    };
    // The rows cover positions only, both, and texts only. Ticking box 955, for example, sets
    // preference 4 and the text flag but must leave the positions alone.
    const Case cases[] = {{954, 17, 0, 1}, {937, 16, 1, 1}, {955, 4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The preference is cleared first so that the box opens unticked and ticking it is a
        // change.
        setGlobalFlag(c.preference, 0);
        setTextDirty(0);
        setPositionDirty(0);
        user.answerDialog(DGMOPTS_TEXT_DETAIL_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_FALSE(d.checked(c.box));
            d.check(c.box);
            d.ok();
        });
        run(IDM_VIEW_TEXT_DETAIL);
        EXPECT_EQ(getGlobalFlag(c.preference), 1);
        EXPECT_EQ(getTextDirty(), c.textDirty);
        EXPECT_EQ(getPositionDirty(), c.positionDirty);
    }
}

TEST_F(OptionsTest, InterfaceSelectionAndFileCompressionStoreTheirRadioButton)
{
    const BOOL compression = file_isCompressionOn();
    // On comes before off, so whatever the settings were at the start, the second round is a real
    // change in both dialogs.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        user.answerDialog(DGMOPTS_INTERFACE_SELECTION_DIALOG, [&](kwbtest::Dialog& d) {
            d.click(on ? DGMOPTS_IDC_EDIT_CABLE : DGMOPTS_IDC_EDIT_CONTAINER);
            d.ok();
        });
        run(IDM_OPTIONS_INTERFACE_SELECTION);
        EXPECT_EQ(getGlobalFlag(30), on ? 1 : 0);
        user.answerDialog(DGMOPTS_FILE_COMPRESSION_DIALOG, [&](kwbtest::Dialog& d) {
            // The dialog must open on the present setting. In the second round the compression
            // button is checked, because the first round turned it on.
            EXPECT_EQ(d.checked(DGMOPTS_IDC_COMPRESS_FILES), file_isCompressionOn() != FALSE);
            d.click(on ? DGMOPTS_IDC_COMPRESS_FILES : DGMOPTS_IDC_PLAIN_FILES);
            d.ok();
        });
        run(IDM_OPTIONS_FILE_COMPRESSION);
        EXPECT_EQ(file_isCompressionOn() != FALSE, on);
    }
    // The loop left flag 30 at 0, so a Cancel that stored the cable choice would show up as 1.
    user.answerDialog(DGMOPTS_INTERFACE_SELECTION_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(DGMOPTS_IDC_EDIT_CABLE);
        d.cancel();
    });
    run(IDM_OPTIONS_INTERFACE_SELECTION);
    EXPECT_EQ(getGlobalFlag(30), 0) << "Cancel stores nothing";
    file_setCompression(compression);
}

} // namespace

namespace {

// Starts each colour test with all ten low warning bits on and every entry at its default colour.
// The option bits found at the start are kept in options_ and put back at the end.
class ColorsTest : public OptionsTest {
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        options_ = getVisWarnOptions(0);
        setVisWarnOptions(0x3FF);
        for (const DgmoptsColorEntry& e : DGMOPTS_COLOR_ENTRIES)
            setVisWarnColorForWarning(e.bit, getVisWarnDefaultColorForWarning(e.bit));
    }
    // Every warning on would decide what a later test's changes warn of.
    void TearDown() override
    {
        setVisWarnOptions(options_);
        OptionsTest::TearDown();
    }
    // The colour button of the entry chooses the colour in the colour dialog.
    void choose(kwbtest::Dialog& d, int button, COLORREF color)
    {
        // The colour dialog opens during the click below, so its answer is queued first. That is
        // also why choose works from inside the handler of the colours dialog.
        user.answerDialog(DGMOPTS_CHOOSE_COLOR_DIALOG, [color](kwbtest::Dialog& c) {
            EXPECT_FALSE(c.enabled(COLOR_MIX));
            plat_userChooseColor(c.hwnd(), color);
        });
        d.click(button);
    }

private:
    uint32_t options_ = 0;
};

TEST_F(ColorsTest, CancelPutsTheKeptColoursBack)
{
    const COLORREF error = getVisWarnColorForWarning(0x40);
    user.answerDialog(DGMOPTS_COLORS_DIALOG, [&](kwbtest::Dialog& d) {
        choose(d, 3014, RGB(1, 2, 3));
        // The colour is stored while the dialog is still open. Cancel therefore has to write the
        // old colour back and cannot simply skip storing.
        EXPECT_EQ(getVisWarnColorForWarning(0x40), RGB(1, 2, 3)) << "stored at once";
        d.cancel();
    });
    run(IDM_VIEW_COLORS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(getVisWarnColorForWarning(0x40), error);
}

TEST_F(ColorsTest, DefaultThenOkKeepsTheDefaultsAndOkSetsTheBitsOfTheBoxes)
{
    setVisWarnColorForWarning(0x4, RGB(7, 7, 7));
    // With all bits off, box 3008 opens unticked, and each bit found after OK was set by OK
    // itself.
    setVisWarnOptions(0);
    user.answerDialog(DGMOPTS_COLORS_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_FALSE(d.checked(3008));
        d.check(3008);
        d.click(DGMOPTS_IDC_DEFAULT_COLORS);
        d.ok();
    });
    run(IDM_VIEW_COLORS);
    EXPECT_EQ(getVisWarnColorForWarning(0x4), getVisWarnDefaultColorForWarning(0x4));
    // The sum is 0x302: 0x200 and 0x100 are set whatever the boxes say, and 0x2 comes from ticking
    // box 3008.
    EXPECT_EQ(getVisWarnOptions(0), 0x200u | 0x100u | 0x2u) << "the always-shown bits and the ticked box";
    EXPECT_EQ(getTextDirty(), 1);
}

TEST_F(ColorsTest, ASampleIsPaintedWithABrushOfItsEntrysColour)
{
    setVisWarnColorForWarning(0x10, RGB(10, 20, 30));
    user.answerDialog(DGMOPTS_COLORS_DIALOG, [&](kwbtest::Dialog& d) {
        HDC dc = GetDC(d.item(3007));
        // The test sends the message Windows sends before a static control is drawn: the device
        // context goes in wParam and the control in lParam. The dialog answers with the brush for
        // the background.
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(d.hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(d.item(3007))));
        ASSERT_NE(brush, nullptr);
        LOGBRUSH info{};
        // Reads the brush back into a LOGBRUSH, which gives its colour without painting anything.
        GetObject(brush, sizeof info, &info);
        EXPECT_EQ(info.lbColor, RGB(10, 20, 30));
        // The background colour of the device context must match the brush, or text drawn in the
        // sample would stand on a patch of another colour.
        EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
        ReleaseDC(d.item(3007), dc);
        d.cancel();
    });
    run(IDM_VIEW_COLORS);
}

} // namespace

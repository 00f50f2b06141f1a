// The cabinet and general box create and edit dialogs on a small model:
// cabinet CAB1 with a 2 x 4 panel P1 of the first built-in format, and
// general box BOX1 with a 1 x 2 panel A. The name checks of each kind, the
// creation in one unit with its undo name and goto object, the first panel
// of a general box and its checks, "Create and Connect", and an edit that
// changes nothing opening no unit.
#include "main/cabinet/cabdlgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>

#include "di/cabinet.h"
#include "di/panel.h"
#include "hostdlg_fixture.h"
#include "main/cabinet/cabview.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "support/assert_hook.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// The buttons and icon of the boxes that refuse a name or a panel id. The boxes about rows,
// columns and format use other icons and are spelled out where they are expected.
constexpr UINT kError = MB_OK | MB_ICONERROR;

// Runs the real dialogs against scripted answers: a test queues what the user does, then create()
// or edit() starts the dialog, which takes the queued answers while it runs. Results are read from
// the model, the Undo item, the goto object and the call log.
class CabinetDialogTest : public HostDialogTest {
protected:
    CabinetDialogTest() : HostDialogTest(DialogConfig::standalone) {}
    void SetUp() override
    {
        HostDialogTest::SetUp();
        // The model can be changed just within a unit, so the test objects are built in one, which
        // is then dropped. What a test finds in the Undo item is therefore its own doing.
        uow_startNull(__FILE_NAME__, __LINE__);
        // CAB1 is at position 2 and BOX1 at 0, both unlike the preselected 1 of the create
        // dialogs, so an edit that showed a preselection instead of the stored position would be
        // noticed.
        cab1 = cabinet_create("CAB1", "Row 1", "M1", "S1", 2);
        cabinet_addPanel(cab1, "P1", 2, 4, CABINET_BUILTIN_FORMATS[0], "", true);
        box1 = generalBox_create("BOX1", "Box", "Notes", 0, 1);
        cabinet_addPanel(box1, "A", 1, 2, CABINET_BUILTIN_FORMATS[1], "", true);
        uow_end("");
        dropUnits();
        // The build itself marks the model as changed and may leave a goto object and log entries.
        // All three are reset, because tests expect no change, a certain goto object or a certain
        // number of diagram builds.
        setChanged(0);
        setGotoObject(nullptr);
        calllog_clear();
        // Read last, after the units are dropped, so that it is the text a refused dialog has to
        // leave behind.
        before = undoText();
    }
    void TearDown() override
    {
        // The goto object can point at a cabinet a test made, so it is cleared before the base
        // class takes its state down.
        setGotoObject(nullptr);
        HostDialogTest::TearDown();
    }
    // The dialog answered by act, and the boxes it shows each with OK.
    bool create(bool generalBox, std::function<void(kwbtest::Dialog&)> act,
                const std::vector<kwbtest::BoxMatch>& boxes = {})
    {
        // The answer is queued before the dialog starts, since main_createCabinet returns just
        // after the dialog has ended. Its result tells whether something was created.
        user.answerDialog(generalBox ? CABDLGS_CREATE_GENERAL_BOX_DIALOG : CABDLGS_CREATE_CABINET_DIALOG,
                          std::move(act));
        // Boxes are answered in the order given, and each has to match its text.
        for (const kwbtest::BoxMatch& box : boxes)
            user.answerBox(IDOK, box);
        return main_createCabinet(window(), generalBox);
    }
    bool edit(tagCABINET* record, std::function<void(kwbtest::Dialog&)> act,
              const std::vector<kwbtest::BoxMatch>& boxes = {})
    {
        // The record's kind decides which of the two edit dialogs is expected to open.
        user.answerDialog(record->lGeneralBox != 0 ? CABDLGS_EDIT_GENERAL_BOX_DIALOG : CABDLGS_EDIT_CABINET_DIALOG,
                          std::move(act));
        for (const kwbtest::BoxMatch& box : boxes)
            user.answerBox(IDOK, box);
        return main_editCabinet(window(), record);
    }
    // Counts the diagram builds logged since the set-up. Creating, renaming or moving needs one
    // build, other edits none.
    static int builds()
    {
        int n = 0;
        for (const std::string& call : calllog_entries())
            n += call == "diagram_build" ? 1 : 0;
        return n;
    }
    // The general box fields of a box with a 2 x 4 panel "A" that is
    // accepted as it stands.
    static void fillBoxWithPanel(kwbtest::Dialog& d)
    {
        put(d, CABDLGS_IDC_BOX_NAME, "BOX2");
        // Comes before the panel fields are filled, because they are locked until this box is
        // checked.
        d.check(CABDLGS_IDC_CREATE_PANEL);
        put(d, CABDLGS_IDC_PANEL_ID, "A");
        put(d, CABDLGS_IDC_ROWS, "2");
        put(d, CABDLGS_IDC_COLUMNS, "4");
        put(d, CABDLGS_IDC_FORMAT, CABINET_BUILTIN_FORMATS[0]);
    }
    static kwbtest::BoxMatch error(const std::string& text) { return kwbtest::BoxMatch{text, std::nullopt, kError}; }

    // Both point into the model, which owns the records.
    tagCABINET* cab1 = nullptr;
    tagCABINET* box1 = nullptr;
    // The Undo item after the set-up.
    std::string before;
};

TEST_F(CabinetDialogTest, CreateCabinetOffersThePositionsWithCentralAndMakesTheCabinetInOneUnit)
{
    ASSERT_TRUE(create(false, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Cabinet");
        EXPECT_EQ(d.items(CABDLGS_IDC_POSITION), (Strings{"Near processors", "Central", "Near devices"}));
        // Entry 1, Central, is preselected. The entry's index is also the value stored as
        // lGraphPos.
        EXPECT_EQ(d.selection(CABDLGS_IDC_POSITION), 1);
        // The greatest number of characters each field takes. Below, 80 characters are put in,
        // more than the largest limit of 64, and the field has to cut them by itself.
        const std::pair<int, size_t> limits[] = {
            {CABDLGS_IDC_CABINET_ID, 16},
            {CABDLGS_IDC_CABINET_DESCRIPTION, 32},
            {CABDLGS_IDC_MODEL, 64},
            {CABDLGS_IDC_SERIAL, 16},
        };
        for (const auto& [id, limit] : limits) {
            // The long texts are replaced again further down, so nothing of them reaches the new
            // cabinet.
            d.setText(id, std::string(80, 'A'));
            EXPECT_EQ(d.text(id).size(), limit) << id;
        }
        d.click(IDC_DIALOG_HELP);
        put(d, CABDLGS_IDC_CABINET_ID, "  CAB02 ");
        put(d, CABDLGS_IDC_CABINET_DESCRIPTION, "Spare room");
        put(d, CABDLGS_IDC_MODEL, "R42");
        put(d, CABDLGS_IDC_SERIAL, "SN9");
        d.ok();
    }));
    tagCABINET* made = cabinet_find("CAB02");
    ASSERT_NE(made, nullptr) << "stored without its blanks";
    EXPECT_STREQ(made->szDescription, "Spare room");
    EXPECT_STREQ(made->szModel, "R42");
    EXPECT_STREQ(made->szSerial, "SN9");
    // The position was not touched in the dialog, so this is the index of the preselected Central.
    EXPECT_EQ(made->lGraphPos, 1);
    EXPECT_EQ(made->lGeneralBox, 0);
    EXPECT_EQ(getGotoObject(), &made->hdr);
    EXPECT_EQ(builds(), 1) << "the diagram is built again";
    EXPECT_EQ(undoText(), "Undo create Cabinet\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5320"});
    // A single undo removes the cabinet, which shows that its creation was one unit.
    uow_backoutMenuUOW();
    EXPECT_EQ(cabinet_find("CAB02"), nullptr);
}

TEST_F(CabinetDialogTest, NoPositionSelectedTakesTheFirst)
{
    ASSERT_TRUE(create(false, [](kwbtest::Dialog& d) {
        put(d, CABDLGS_IDC_CABINET_ID, "CAB02");
        // An index of -1 clears the selection of a combo box. The dialog then has no index to
        // store and must fall back to 0 instead of storing -1.
        SendMessage(d.item(CABDLGS_IDC_POSITION), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        d.ok();
    }));
    EXPECT_EQ(cabinet_find("CAB02")->lGraphPos, 0);
}

// Each row: the kind, the record edited (none: created), the name typed and
// the error box; the dialog stays open with the name's text selected and
// nothing changed.
TEST_F(CabinetDialogTest, TheNameChecksOfEachKindRefuseAndKeepTheDialogOpen)
{
    struct Case {
        const char* what;
        bool generalBox;
        bool editing;
        const char* name;
        const char* box;
    };
    // Cabinets and general boxes share one set of names, hence the rows that cross the kinds. "
    // CAB1" shows that blanks are taken off before the comparison. The two long names have 16
    // characters, which the name field accepts; they fail because the port labels add the panel id
    // and a number to them.
    const Case cases[] = {
        {"a cabinet of blanks", false, false, "   ", "Cabinet must have an id"},
        {"a cabinet named like a cabinet", false, false, " CAB1", "Cabinet id must be unique"},
        {"a cabinet named like a general box", false, false, "BOX1", "Cabinet id must be unique"},
        {"a renamed cabinet named like a general box", false, true, "BOX1", "Cabinet id must be unique"},
        {"a rename too long for P1's labels", false, true, "CABINET123456789",
         "This cabinet id causes patchport names to be too long"},
        {"a general box of blanks", true, false, "  ", "General Box must have a name"},
        {"a general box named like a cabinet", true, false, "CAB1", "General Box name must be unique"},
        {"a renamed general box named like a cabinet", true, true, "CAB1", "General Box name must be unique"},
        {"a general box rename too long for A's labels", true, true, "BOX123456789ABCD",
         "General Box name and/or panel id cause port names to be too long"},
    };
    for (const Case& c : cases) {
        // The cabinet dialogs use the same control for the name when creating and editing, while
        // those for general boxes have one each.
        SCOPED_TRACE(c.what);
        const int nameId =
            c.generalBox ? (c.editing ? CABDLGS_IDC_EDIT_BOX_NAME : CABDLGS_IDC_BOX_NAME) : CABDLGS_IDC_CABINET_ID;
        auto act = [&](kwbtest::Dialog& d) {
            put(d, nameId, c.name);
            d.ok();
            // Reached just because the refusal left the dialog open. The focus has to be back on
            // the name, so the user can type over it.
            EXPECT_EQ(focused(d), nameId);
            // Ends the dialog that is still open; the cancel is also why create() and edit()
            // return false.
            d.cancel();
        };
        expectStoreUnchanged([&] {
            EXPECT_FALSE(c.editing ? edit(c.generalBox ? box1 : cab1, act, {error(c.box)})
                                   : create(c.generalBox, act, {error(c.box)}));
        });
    }
    // After all the refusals the Undo item is still that of the set-up, so none of them left a
    // unit behind.
    EXPECT_EQ(undoText(), before);
}

TEST_F(CabinetDialogTest, ARenameRelabelsThePanelAndIsUndoneWhole)
{
    ASSERT_TRUE(edit(cab1, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit Cabinet");
        EXPECT_EQ(d.text(CABDLGS_IDC_CABINET_ID), "CAB1");
        EXPECT_EQ(d.text(CABDLGS_IDC_CABINET_DESCRIPTION), "Row 1");
        EXPECT_EQ(d.text(CABDLGS_IDC_MODEL), "M1");
        EXPECT_EQ(d.text(CABDLGS_IDC_SERIAL), "S1");
        EXPECT_EQ(d.selection(CABDLGS_IDC_POSITION), 2);
        // The trailing blank is taken off before the name is stored and before the labels are made
        // from it.
        put(d, CABDLGS_IDC_CABINET_ID, "CAB9 ");
        d.ok();
    }));
    tagPANEL* panel = cabinet_getPanel(cab1, 0);
    EXPECT_STREQ(cab1->szId, "CAB9");
    // Row 1, column 3 of a 2 x 4 panel numbered row first is port 1 * 4 + 3 + 1 = 8. Its label is
    // cabinet, panel and two digits: CAB9, P1, 08.
    EXPECT_STREQ(patchport_szLabel(panel_getPatchport(panel, 1, 3)), "CAB9P108");
    EXPECT_EQ(builds(), 1);
    EXPECT_EQ(undoText(), "Undo changes to Cabinet CAB9\tAlt+Backspace");
    uow_backoutMenuUOW();
    // The undo has to bring back the labels of the ports as well as the cabinet's name, as both
    // changed in the same unit.
    EXPECT_STREQ(patchport_szLabel(panel_getPatchport(panel, 1, 3)), "CAB1P108");
}

TEST_F(CabinetDialogTest, AGeneralBoxEditShowsItsFieldsAndStoresTheNewOnes)
{
    ASSERT_TRUE(edit(box1, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Edit General Box");
        EXPECT_EQ(d.text(CABDLGS_IDC_EDIT_BOX_NAME), "BOX1");
        EXPECT_EQ(d.text(CABDLGS_IDC_EDIT_BOX_DESCRIPTION), "Box");
        EXPECT_EQ(d.text(CABDLGS_IDC_EDIT_BOX_COMMENTS), "Notes");
        // The edit dialog of a general box uses the position control of the cabinets, whereas its
        // create dialog has one of its own.
        EXPECT_EQ(d.selection(CABDLGS_IDC_POSITION), 0);
        d.click(IDC_DIALOG_HELP);
        put(d, CABDLGS_IDC_EDIT_BOX_COMMENTS, "Moved to the lab");
        d.ok();
    }));
    EXPECT_STREQ(box1->szComments, "Moved to the lab");
    EXPECT_EQ(box1->lGeneralBox, 1);
    // The box in the diagram shows the name at its position, so a new comment does not call for a
    // rebuild.
    EXPECT_EQ(builds(), 0) << "neither name nor position changed: an update, no build";
    EXPECT_EQ(undoText(), "Undo changes to General Box BOX1\tAlt+Backspace");
    EXPECT_EQ(helpTopics(), Strings{"5329"});
}

// Either kind: OK without a change ends with 0, opens no unit, marks
// nothing changed and builds nothing.
TEST_F(CabinetDialogTest, AnEditWithoutChangeEndsWithNothingDone)
{
    // Both kinds are run because they use different dialogs and controls.
    for (tagCABINET* record : {cab1, box1}) {
        SCOPED_TRACE(record->szId);
        expectStoreUnchanged([&] { EXPECT_FALSE(edit(record, [](kwbtest::Dialog& d) { d.ok(); })); });
        EXPECT_EQ(undoText(), before);
        // The changed mark matters beside the Undo item: set without need, it would make the model
        // count as modified.
        EXPECT_EQ(getChanged(), 0);
        EXPECT_EQ(builds(), 0);
    }
}

// A name a file holds that the formats would refuse today is kept as it
// stands when only another field changes.
TEST_F(CabinetDialogTest, AnUnchangedNameIsNotCheckedAgainstTheFormats)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    // Written straight into the record, past the dialog's checks. It is the same 16-character name
    // that is refused as a rename further up, because P1's labels become too long.
    lstrcpy(cab1->szId, "CABINET123456789");
    uow_end("");
    dropUnits();
    // The name is left as it is and just the description is typed, so the edit has to go through
    // even though the name would not pass the check today.
    ASSERT_TRUE(edit(cab1, [](kwbtest::Dialog& d) {
        put(d, CABDLGS_IDC_CABINET_DESCRIPTION, "Row 2");
        d.ok();
    }));
    EXPECT_STREQ(cab1->szDescription, "Row 2");
    EXPECT_EQ(undoText(), "Undo changes to Cabinet CABINET123456789\tAlt+Backspace");
}

TEST_F(CabinetDialogTest, CreateGeneralBoxStartsWithThePanelFieldsLocked)
{
    EXPECT_FALSE(create(true, [](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create General Box");
        EXPECT_EQ(d.selection(CABDLGS_IDC_BOX_POSITION), 1);
        const Strings formats = d.items(CABDLGS_IDC_FORMAT);
        // Both formats are in use by the panels of the set-up and also built in, yet each is
        // listed once.
        EXPECT_EQ(formats, (Strings{CABINET_BUILTIN_FORMATS[0], CABINET_BUILTIN_FORMATS[1]}))
            << "the built-in formats, which the panels use";
        const Strings sizes = d.items(CABDLGS_IDC_ROWS);
        ASSERT_EQ(sizes.size(), 99u);
        EXPECT_EQ(sizes.front(), "1");
        EXPECT_EQ(sizes.back(), "99");
        EXPECT_EQ(d.items(CABDLGS_IDC_COLUMNS), sizes);
        // The fields start with 4 rows and 4 columns even while they are locked.
        EXPECT_EQ(d.text(CABDLGS_IDC_ROWS), "4");
        EXPECT_EQ(d.text(CABDLGS_IDC_COLUMNS), "4");
        // The lock takes two forms: the size and format fields and the connect button are
        // disabled, while the two text fields are made read-only. Each group is asked in its own
        // way.
        const auto locked = [&](bool on) {
            for (int id : {CABDLGS_IDC_ROWS, CABDLGS_IDC_COLUMNS, CABDLGS_IDC_FORMAT, CABDLGS_IDC_CREATE_AND_CONNECT})
                EXPECT_EQ(d.enabled(id), !on) << id;
            for (int id : {CABDLGS_IDC_PANEL_ID, CABDLGS_IDC_PANEL_DESCRIPTION})
                EXPECT_EQ((GetWindowLong(d.item(id), GWL_STYLE) & ES_READONLY) != 0, on) << id;
        };
        locked(true);
        d.check(CABDLGS_IDC_CREATE_PANEL);
        locked(false);
        // Clearing the check box again has to lock the fields a second time; checking it just once
        // would not show that.
        d.check(CABDLGS_IDC_CREATE_PANEL, false);
        locked(true);
        d.cancel();
    }));
}

TEST_F(CabinetDialogTest, AGeneralBoxWithoutPanelNeedsNoFormat)
{
    ASSERT_TRUE(create(true, [](kwbtest::Dialog& d) {
        // The check box for a panel stays clear, so no format is typed and none may be asked for.
        // The name is stored without its blanks.
        put(d, CABDLGS_IDC_BOX_NAME, " BOX2 ");
        put(d, CABDLGS_IDC_BOX_DESCRIPTION, "Lab");
        put(d, CABDLGS_IDC_BOX_COMMENTS, "Free-standing");
        d.select(CABDLGS_IDC_BOX_POSITION, 2);
        d.ok();
    }));
    tagCABINET* made = cabinet_find("BOX2");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lGeneralBox, 1);
    EXPECT_STREQ(made->szComments, "Free-standing");
    EXPECT_EQ(made->lGraphPos, 2);
    // Without the check mark no panel is made, although the dialog shows a size of 4 by 4.
    EXPECT_EQ(cabinet_getPanelCount(made), 0);
    EXPECT_EQ(getGotoObject(), &made->hdr);
    EXPECT_EQ(undoText(), "Undo create General Box\tAlt+Backspace");
}

// Each row: what is typed over an accepted box with a panel, the box shown
// and the control that gets the focus; nothing is created.
TEST_F(CabinetDialogTest, ThePanelFieldsAreRefusedInTheOrderOfTheirChecks)
{
    // A text typed into one control over the accepted values, so a row differs from a good box in
    // just that field.
    struct Field {
        int id;
        const char* text;
    };
    struct Case {
        std::vector<Field> typed;
        kwbtest::BoxMatch box;
        int focus;
    };
    // For text that is not a number, the empty field included. A number outside 1 to 99 gets one
    // of the two boxes below, which names the field and its bounds.
    const kwbtest::BoxMatch invalid{"Invalid value. Reenter.", std::nullopt, std::nullopt};
    const kwbtest::BoxMatch rows{"The number of rows must be between 1 and 99.", std::nullopt,
                                 MB_OK | MB_ICONEXCLAMATION};
    const kwbtest::BoxMatch columns{"The number of columns must be between 1 and 99.", std::nullopt,
                                    MB_OK | MB_ICONEXCLAMATION};
    // 0 and 100 are the nearest values outside the bounds. In the last row the 16-character name
    // is unique but too long once panel and port number are added; the focus then goes to the
    // format, not to the name as in the edit dialog.
    const Case cases[] = {
        {{{CABDLGS_IDC_PANEL_ID, "  "}}, error("Enter a panel id."), CABDLGS_IDC_PANEL_ID},
        {{{CABDLGS_IDC_ROWS, ""}}, invalid, CABDLGS_IDC_ROWS},
        {{{CABDLGS_IDC_ROWS, "x"}}, invalid, CABDLGS_IDC_ROWS},
        {{{CABDLGS_IDC_ROWS, "0"}}, rows, CABDLGS_IDC_ROWS},
        {{{CABDLGS_IDC_ROWS, "100"}}, rows, CABDLGS_IDC_ROWS},
        {{{CABDLGS_IDC_COLUMNS, "x"}}, invalid, CABDLGS_IDC_COLUMNS},
        {{{CABDLGS_IDC_COLUMNS, "0"}}, columns, CABDLGS_IDC_COLUMNS},
        {{{CABDLGS_IDC_COLUMNS, "100"}}, columns, CABDLGS_IDC_COLUMNS},
        {{{CABDLGS_IDC_FORMAT, ""}},
         kwbtest::BoxMatch{"General Box port naming format must be provided", std::nullopt, MB_OK | MB_ICONINFORMATION},
         CABDLGS_IDC_FORMAT},
        {{{CABDLGS_IDC_BOX_NAME, "BOX123456789ABCD"}},
         error("General Box name and/or panel id cause port names to be too long"),
         CABDLGS_IDC_FORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto act = [&](kwbtest::Dialog& d) {
            // Filled anew for each row, because each one starts a dialog of its own.
            fillBoxWithPanel(d);
            for (const Field& f : c.typed)
                put(d, f.id, f.text);
            d.ok();
            EXPECT_EQ(focused(d), c.focus);
            d.cancel();
        };
        expectStoreUnchanged([&] { EXPECT_FALSE(create(true, act, {c.box})); });
    }
}

// 1 and 99 are the bounds a panel may have.
TEST_F(CabinetDialogTest, AGeneralBoxGetsItsFirstPanelSequencedRowFirst)
{
    ASSERT_TRUE(create(true, [](kwbtest::Dialog& d) {
        fillBoxWithPanel(d);
        // The leading blank is taken off, as the stored id and the label further down show.
        put(d, CABDLGS_IDC_PANEL_ID, " B");
        put(d, CABDLGS_IDC_PANEL_DESCRIPTION, "Front");
        // The two bounds at once: 1 is the smallest and 99 the largest size accepted.
        put(d, CABDLGS_IDC_ROWS, "1");
        put(d, CABDLGS_IDC_COLUMNS, "99");
        d.ok();
    }));
    tagCABINET* made = cabinet_find("BOX2");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(cabinet_getPanelCount(made), 1);
    tagPANEL* panel = cabinet_getPanel(made, 0);
    EXPECT_STREQ(panel->szId, "B");
    EXPECT_STREQ(panel->szDescription, "Front");
    EXPECT_EQ(panel_getRowCount(panel), 1);
    EXPECT_EQ(panel_getColumnCount(panel), 99);
    EXPECT_TRUE(panel_isSequencedRowFirst(panel));
    EXPECT_STREQ(panel->szFormat, CABINET_BUILTIN_FORMATS[0]);
    // The last port, row 0 and column 98, has number 0 * 99 + 98 + 1 = 99, so its label is BOX2, B
    // and 99.
    EXPECT_STREQ(patchport_szLabel(panel_getPatchport(panel, 0, 98)), "BOX2B99");
    EXPECT_EQ(helpTopics(), Strings{});
    EXPECT_EQ(undoText(), "Undo create General Box\tAlt+Backspace");
    // Box and panel were made in one unit, so a single undo removes both.
    uow_backoutMenuUOW();
    EXPECT_EQ(cabinet_find("BOX2"), nullptr);
}

// The view of the new box opens only once it was made.
TEST_F(CabinetDialogTest, CreateAndConnectOpensTheNewBoxsViewOnlyWhenItWasMade)
{
    // The first attempt takes a name that exists. No answer is queued for the view here, since it
    // must not open after a refusal, and the cancel closes the dialog that stayed open.
    EXPECT_FALSE(create(true,
                        [](kwbtest::Dialog& d) {
                            fillBoxWithPanel(d);
                            put(d, CABDLGS_IDC_BOX_NAME, "BOX1");
                            d.click(CABDLGS_IDC_CREATE_AND_CONNECT);
                            d.cancel();
                        },
                        {error("General Box name must be unique")}));
    std::string viewed;
    // No ok() follows the click: "Create and Connect" itself accepts the fields and ends the
    // dialog.
    user.answerDialog(CABDLGS_CREATE_GENERAL_BOX_DIALOG, [](kwbtest::Dialog& d) {
        fillBoxWithPanel(d);
        d.click(CABDLGS_IDC_CREATE_AND_CONNECT);
    });
    // Queued second because the view opens after the create dialog has ended, and it has to be
    // cancelled before main_createCabinet returns.
    user.answerDialog(CABVIEW_DIALOG, [&](kwbtest::Dialog& d) {
        viewed = d.caption() + " " + d.text(CABVIEW_IDC_NAME);
        d.cancel();
    });
    ASSERT_TRUE(main_createCabinet(window(), true));
    ASSERT_NE(cabinet_find("BOX2"), nullptr);
    // The text stays empty unless the view was opened, so this checks both that it came up and
    // that it shows the new box.
    EXPECT_EQ(viewed, "General Box BOX2");
}

} // namespace
} // namespace maintest

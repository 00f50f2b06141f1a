// Named views: the save, delete and restore dialogs, the previous view's
// refresh, and the View, Locate, Help and background-menu commands.
#include "main/nmv.h"

#include <functional>
#include <string>

#include <plat/driver.h>
#include <plat/msgbox.h>

#include "command_fixture.h"
#include "di/distart.h"
#include "di/diview.h"
#include "main/cmdids.h"
#include "main/mainlib.h"
#include "objs/globalflags.h"
#include "objs/undo.h"

namespace {

using maintest::CommandTest;

// Drives the named-view commands as a user would, mostly through main_command, and checks the
// stored views, the crop state and the Undo text they leave. Answers to dialogs and boxes are
// queued on the scripted user before the command runs, because the command opens and closes them
// before it returns; a pending count of zero afterwards shows that they were really asked for. The
// call log tells how often the menu items were set, which separates a command that changed the
// list of views from one that did not.
class NamedViewTest : public CommandTest {
protected:
    // A view made outside any unit the test looks at.
    static tagNAMEDVIEW* view(const char* name)
    {
        // The view is created inside a null unit, which is moved to the menu and freed at once.
        // Nothing is then in progress when the tested command starts its own unit, and the Undo
        // text stays that of an empty menu.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        tagNAMEDVIEW* made = namedView_saveNew(name);
        undo_moveInProgressToMenu();
        undo_freeMenu();
        return made;
    }
    kwbtest::BoxMatch error(const char* text) const
    {
        // Text, caption and style are all given, so an error shown with another icon or title does
        // not match. Tests that care only about the text leave the other parts as nullopt.
        return {std::string(text), std::string(main_getCaption()), MB_OK | MB_ICONERROR};
    }
    void save(const std::function<void(kwbtest::Dialog&)>& answer)
    {
        // The script must be queued first: the dialog runs inside main_command, and the answer is
        // called while it is open. Whatever the answer needs later has to be copied out of it,
        // since the dialog is closed on return.
        user.answerDialog(NMV_SAVE_DIALOG, answer);
        main_command(IDM_VIEW_SAVE_NAMED_VIEW);
        EXPECT_EQ(user.pending(), 0u);
    }
    void remove(const std::function<void(kwbtest::Dialog&)>& answer)
    {
        user.answerDialog(NMV_DELETE_DIALOG, answer);
        main_command(IDM_VIEW_DELETE_NAMED_VIEW);
        EXPECT_EQ(user.pending(), 0u);
    }
};

TEST_F(NamedViewTest, SaveRefusesAnEmptyNameAndAsksBeforeOverwriting)
{
    view("V1");
    const std::string before = undoText();
    // Set inside the dialog's script and checked after it, because the window can only be tested
    // while the dialog is still open.
    bool kept = false;
    save([&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(NMV_IDC_NAME), "V1") << "the most recent view is offered";
        // The offered name is removed first, so that OK meets an empty field. The refusal must
        // leave the dialog open, as the script goes on to use it.
        d.setText(NMV_IDC_NAME, "");
        d.type(NMV_IDC_NAME, "\b");
        user.answerBox(IDOK, error("Enter a view name"));
        d.ok();
        // The fourth part is the dialog's window: the question has to belong to the dialog, not to
        // the main window. Answering No must return to the dialog with the name still in its
        // field.
        user.answerBox(IDNO, {std::string("Do you want to overwrite the contents of named view V1?"), std::nullopt,
                              std::nullopt, d.hwnd()});
        d.setText(NMV_IDC_NAME, "V1");
        d.ok();
        kept = IsWindow(d.hwnd()) && d.text(NMV_IDC_NAME) == "V1";
        d.cancel();
    });
    EXPECT_TRUE(kept);
    EXPECT_EQ(undoText(), before) << "no unit ended";
    // The dispatcher sets the menu items once for a command. A second call would mean that the
    // save went through and refreshed the list of views.
    EXPECT_EQ(count("main_setMenuItems"), 1u) << "only the dispatcher's";
}

TEST_F(NamedViewTest, SaveCreatesOrOverwritesAndNamesTheUnit)
{
    save([&](kwbtest::Dialog& d) {
        d.setText(NMV_IDC_NAME, "");
        // The name is typed, not set, because an edit control's length limit holds for typed input
        // and not for text set by the program. Of the 40 characters typed, the first 32 stay.
        d.type(NMV_IDC_NAME, std::string(40, 'N'));
        d.ok();
    });
    const std::string name(NMV_NAME_LENGTH, 'N');
    tagNAMEDVIEW* made = namedView_find(name.c_str());
    ASSERT_NE(made, nullptr) << "the name takes 32 characters";
    EXPECT_EQ(undoText(), "Undo creation of named view\tAlt+Backspace");
    EXPECT_EQ(count("main_setMenuItems"), 2u) << "the new view joins the menu";

    // The log is cleared so that the second save is counted alone. Its dialog already offers the
    // view just made, so OK without typing leads straight to the overwrite question.
    calllog_clear();
    save([&](kwbtest::Dialog& d) {
        user.answerBox(IDYES);
        d.ok();
    });
    EXPECT_EQ(undoText(), "Undo change to named view\tAlt+Backspace");
    // An overwritten view keeps its name and so its menu entry: only the dispatcher's call is
    // left, against two calls for a new view.
    EXPECT_EQ(count("main_setMenuItems"), 1u);
}

TEST_F(NamedViewTest, ASavedCroppedViewCropsAgainToItsSelection)
{
    // The previous view gets a flag of its own here. While the diagram is cropped a save copies
    // the flags from this view, so finding the flag in the saved view tells where it came from.
    tagNAMEDVIEW* previous = view(getPreviousViewName());
    previous->lPrevious = 1;
    previous->alViewFlags[2] = 1;
    setDiagramIsCropped(1);
    save([&](kwbtest::Dialog& d) {
        d.setText(NMV_IDC_NAME, "Cropped");
        d.ok();
    });
    tagNAMEDVIEW* saved = namedView_find("Cropped");
    ASSERT_NE(saved, nullptr);
    // The crop is stored as explicit lists, which is what lets a restore crop again. lPrevious
    // must not be copied along with the flags, or there would be two previous views.
    EXPECT_EQ(saved->lExplicit2, 1);
    EXPECT_EQ(saved->lExplicitLists, 1);
    EXPECT_EQ(saved->lPrevious, 0);
    EXPECT_EQ(saved->alViewFlags[2], 1) << "the flags come from the previous view";

    // The crop is switched off before the restore, so that the checks below can only pass if the
    // restore itself turns it on again.
    setDiagramIsCropped(0);
    user.answerDialog(NMV_RESTORE_DIALOG, [&](kwbtest::Dialog& d) {
        d.select(NMV_IDC_LIST, "Cropped");
        d.ok();
    });
    main_command(IDM_VIEW_MORE_NAMED_VIEWS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(getDiagramIsCropped(), 1);
    EXPECT_EQ(command_crop().cropActive, 1);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1);
}

TEST_F(NamedViewTest, RestoreWithoutAChoiceSaysSoAndAnUncroppedRestoreClearsTheCrop)
{
    // Saved while nothing is cropped, so the view carries no selection. The crop state is set by
    // hand only later, and the restore has to clear it.
    view("Plain");
    // The first OK has no choice in the list and must only show the error. The same dialog then
    // stays usable: a view is selected and the second OK restores it.
    user.answerDialog(NMV_RESTORE_DIALOG, [&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, error("No Item is selected. Select an item from the list box first."));
        d.ok();
        d.select(NMV_IDC_LIST, "Plain");
        d.ok();
    });
    command_crop().cropActive = 1;
    setGbPaintSelectedCablesOnly(1);
    main_command(IDM_VIEW_MORE_NAMED_VIEWS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(command_crop().cropActive, 0);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 0);
    EXPECT_NE(findSpecialView(getPreviousViewName()), nullptr) << "the display was kept as the previous view";
}

TEST_F(NamedViewTest, DeleteEndsOneUnitForTheChosenViewsAndNothingWithoutAChoice)
{
    // Three views, so that deleting the first and the last also shows that the one between them is
    // spared.
    view("A");
    view("B");
    view("C");
    const std::string before = undoText();
    remove([&](kwbtest::Dialog& d) {
        user.answerBox(IDOK, error("No Item is selected. Select an item from the list box first."));
        d.ok();
        d.cancel();
    });
    // An OK without a choice followed by Cancel must leave no trace: the Undo text is the same and
    // the menu was set by the dispatcher alone.
    EXPECT_EQ(undoText(), before);
    EXPECT_EQ(count("main_setMenuItems"), 1u);

    calllog_clear();
    remove([&](kwbtest::Dialog& d) {
        // The second select adds to the first, since the list takes several choices. One question
        // then covers both views, and both go in one unit, so a single Undo would bring them back
        // together.
        d.select(NMV_IDC_LIST, "A");
        d.select(NMV_IDC_LIST, "C");
        user.answerBox(IDYES, {std::string("Delete named views?"), std::nullopt, std::nullopt});
        d.ok();
    });
    EXPECT_EQ(namedView_find("A"), nullptr);
    EXPECT_EQ(namedView_find("C"), nullptr);
    EXPECT_NE(namedView_find("B"), nullptr);
    EXPECT_EQ(undoText(), "Undo deletion of named views\tAlt+Backspace");
    EXPECT_EQ(count("main_setMenuItems"), 2u);
}

TEST_F(NamedViewTest, ThePreviousViewTakesTheDisplayAndDropsItsCrop)
{
    // The update only refreshes a view that exists. Called without one, it must not create it.
    nmv_updatePreviousView();
    EXPECT_EQ(findSpecialView(getPreviousViewName()), nullptr) << "nothing without a previous view";

    tagNAMEDVIEW* previous = view(getPreviousViewName());
    // Every field that the update should reset starts with a value other than zero. Otherwise the
    // zeros checked below would prove nothing.
    previous->lPrevious = 1;
    previous->lExplicitLists = 1;
    previous->lExplicit2 = 1;
    previous->lZoom = 7;
    // The display is changed after the view was made, so the view can get these values only from
    // the update. The boxes flag is looked for at index 4 of the view's flags.
    setViewFlag(VIEWFLAG_BOXES, 1);
    setWControllerClasses(CTRLCLASS_DASD);
    nmv_updatePreviousView();
    EXPECT_EQ(previous->wCtrlClasses, CTRLCLASS_DASD);
    EXPECT_EQ(previous->alViewFlags[4], 1);
    // The mark of the previous view has to survive the reset of the other fields, or the next
    // update would not find the view by it.
    EXPECT_EQ(previous->lPrevious, 1);
    EXPECT_EQ(previous->lInitial, 0);
    EXPECT_EQ(previous->lExplicitLists, 0);
    EXPECT_EQ(previous->lExplicit2, 0);
    EXPECT_EQ(previous->lZoom, 0);
    EXPECT_EQ(previous->vlaExplicit1, nullptr);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace") << "the unit is not undoable and shows no text";
}

TEST_F(NamedViewTest, ConnectedObjectsNeedsASelectionAndNestsTheSecondTime)
{
    // Without a selection there is nothing to crop to, so the command ends at the error box and
    // the crop state stays untouched.
    user.answerBox(IDOK, error("No objects are selected.\r\n\r\nMake a selection with the mouse before cropping "
                               "the diagram."));
    main_command(IDM_VIEW_CONNECTED_OBJECTS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(command_crop().cropActive, 0);

    tagCABLE* cable = newCable("C1");
    setCurSelection(&cable->hdr);
    main_command(IDM_VIEW_CONNECTED_OBJECTS);
    EXPECT_EQ(command_crop().cropActive, 1);
    EXPECT_EQ(command_crop().cropNested, 0);
    EXPECT_EQ(command_crop().cropFromConnection, 0) << "a cable is no connection to follow";
    // The selection is set again before the second command. A crop made while one is active is
    // marked as nested: cropNested is 0 after the first command and 1 after the second.
    setCurSelection(&cable->hdr);
    main_command(IDM_VIEW_CONNECTED_OBJECTS);
    EXPECT_EQ(command_crop().cropNested, 1);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
    EXPECT_TRUE(undoGreyed());
    // The selection points into the cable made by this test, so it is dropped before the test
    // ends.
    setCurSelection(nullptr);
}

TEST_F(NamedViewTest, PageBreaksTwiceReturnToTheFirstState)
{
    // The starting state is read, not assumed, so the test holds whether page breaks are shown at
    // first or not.
    const int32_t first = getGlobalFlag(27);
    main_command(IDM_VIEW_PAGE_BREAKS);
    EXPECT_NE(getGlobalFlag(27), first);
    main_command(IDM_VIEW_PAGE_BREAKS);
    EXPECT_EQ(getGlobalFlag(27), first);
}

TEST_F(NamedViewTest, HelpOpensItsTopicsAndSaysOnceThatNoHelpFileIsInstalled)
{
    const std::string file = getGszHelpFileName();
    // The box names the file without its directory. If the path has no separator, find_last_of
    // gives npos, and npos + 1 wraps to 0, so the whole string is taken.
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    // One answer is queued for two commands. The second command must therefore stay silent, while
    // its help calls still reach the log below.
    user.answerBox(IDOK, {"No help file (" + name +
                              ") is installed with this program.\n\nREADME.md, which comes with the program, describes "
                              "how to use it.",
                          std::nullopt, MB_OK | MB_ICONINFORMATION});
    main_command(IDM_HELP_INDEX);
    main_command(IDM_HELP_KEYS);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(user.log(PlatLogKind::Help), (std::vector<std::string>{"help \"" + file + "\" command 2 data none",
                                                                     "help \"" + file + "\" command 15 data 6050",
                                                                     "help \"" + file + "\" command 15 data 5085"}));
}

TEST_F(NamedViewTest, TheBackgroundMenuSwitchesViewFlagsAndClearsExceptions)
{
    // The flags do not all have the sense of their commands: showing processors is tested on a
    // flag that hides them. Each handler is expected to switch its flag to 1, whatever the menu
    // text says.
    const struct {
        UINT id;
        int32_t flag;
    } cases[] = {{IDM_POPUP_SHOW_PROCESSORS, VIEWFLAG_PROCESSORS_HIDDEN},
                 {IDM_POPUP_SHOW_ALL_CHPIDS, VIEWFLAG_NOT_ALL_CHPIDS},
                 {IDM_POPUP_SHOW_CABINETS, VIEWFLAG_BOXES},
                 {IDM_POPUP_SHOW_PATCHPORTS, VIEWFLAG_PATCHPORTS}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that every handler has to ask for the new layout itself and
        // cannot pass on the mark left by the one before.
        setPositionDirty(0);
        int32_t validate = 0, mayValidate = 1;
        command_findHandler(c.id)(c.id, &validate, &mayValidate);
        EXPECT_EQ(getViewFlag(c.flag), 1);
        EXPECT_EQ(getPositionDirty(), 1);
    }
    setPositionDirty(0);
    int32_t validate = 0, mayValidate = 1;
    command_findHandler(IDM_POPUP_CLEAR_EXCEPTIONS)(IDM_POPUP_CLEAR_EXCEPTIONS, &validate, &mayValidate);
    EXPECT_EQ(getPositionDirty(), 0) << "there were no exceptions";
}

TEST_F(NamedViewTest, ASpecialViewNeedsANameAndEndsAUnitWithoutText)
{
    // The empty name is refused before any unit starts, which the unchanged Undo text shows. The
    // second call, with the previous view's name, creates the view and marks it as previous.
    const std::string before = undoText();
    user.answerBox(IDOK, error("Enter a view name"));
    nmv_saveSpecialView(main_getMainHwnd(), "");
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(undoText(), before) << "no unit";

    nmv_saveSpecialView(main_getMainHwnd(), getPreviousViewName());
    tagNAMEDVIEW* kept = findSpecialView(getPreviousViewName());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->lPrevious, 1);
    EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
}

TEST_F(NamedViewTest, HighlightedObjectsNeedsASelection)
{
    user.answerBox(IDOK, error("No objects are selected.\r\n\r\nMake a selection with the mouse before cropping "
                               "the diagram."));
    main_command(IDM_VIEW_HIGHLIGHTED_OBJECTS);
    EXPECT_EQ(user.pending(), 0u);
    // The refusal must come before the display is switched to the selected cables only.
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 0);
}

TEST_F(NamedViewTest, PreviousViewAfterConnectedObjectsTwiceReturnsToTheFirstCrop)
{
    tagCABLE* cable = newCable("C1");
    // The second round crops within the first crop, which the nesting mark confirms before the
    // step back is tried.
    for (int i = 0; i < 2; ++i) {
        setCurSelection(&cable->hdr);
        main_command(IDM_VIEW_CONNECTED_OBJECTS);
    }
    ASSERT_EQ(command_crop().cropNested, 1);
    main_command(IDM_VIEW_PREVIOUS);
    // Going back removes only the inner crop: the diagram is still cropped and still paints only
    // the selected cables, as after the first command.
    EXPECT_EQ(command_crop().cropActive, 1);
    EXPECT_EQ(getDiagramIsCropped(), 1);
    EXPECT_EQ(getGbPaintSelectedCablesOnly(), 1);
    setCurSelection(nullptr);
}

} // namespace

/*
 * Checks the message boxes, the yes/no confirmations and the handling of the current selection. A
 * ScriptedUser holds the expected boxes with their answers and must exist before the call that
 * opens one; its log then shows the beeps. The confirmations depend on global flag 28, which the
 * test sets itself. The selection tests add a real status bar to the main window, then follow one
 * record through the current selection, the selected set, the go-to object and the text shown in
 * field 0.
 */
#include "di/gen.h"

#include <gtest/gtest.h>

#include <string>

#include "di/objbar.h"
#include "di_fixture.h"
#include "objs/globalflags.h"
#include "objs/ocl.h"
#include "objs/status.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "plat/controls.h"
#include "plat/driver.h"
#include "plat/msgbox.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

using GenBoxes = kwbtest::DiTest;

TEST_F(GenBoxes, OkBoxesAreOwnedByTheMainWindowsLastPopupWithTheLibrarysCaption)
{
    const struct {
        void (*show)(LPCSTR);
        UINT icon;
    } cases[] = {
        {gen_messageInfo, MB_ICONINFORMATION},
        {gen_messageError, MB_ICONERROR},
        {gen_messageWarning, MB_ICONWARNING},
    };
    // One user for all: the end of a user clears the desk, the main window
    // included.
    kwbtest::ScriptedUser user;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // A cursor known to the test is set before each call, so that a cursor left behind by the
        // box would show in the comparison below.
        HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
        SetCursor(wait);
        plat_clearUserLog();
        user.answerBox(IDOK, {"Careful", kAppName, MB_OK | c.icon, mainWindow()});
        c.show("Careful");
        // The beep is the same for all three icons: the sound does not follow the icon of the box.
        EXPECT_EQ(user.log(PlatLogKind::Beep), (std::vector<std::string>{"beep 0x0"}));
        // The cursor came back and the stack is empty again.
        EXPECT_EQ(GetCursor(), wait);
        // Popping from an empty stack is an internal failure, so a failure here proves that the
        // box popped every cursor it pushed.
        EXPECT_INTERNAL_FAILURE(popCursor());
    }
}

TEST_F(GenBoxes, TheBoxFollowsTheCaptionKeptAtStartUp)
{
    // The base library's name changing later does not change the caption.
    lstrcpy(oglobals_getAppName(), "Other");
    kwbtest::ScriptedUser user;
    // The title must still be kAppName although the library's name now reads "Other". The empty
    // braces leave buttons and owner unchecked.
    user.answerBox(IDOK, {"Done", kAppName, {}, {}});
    gen_messageInfo("Done");
}

TEST_F(GenBoxes, ABoxThatCannotBeShownEndsAsOutOfMemory)
{
    kwbtest::ScriptedUser user;
    // The answer 0 plays a box that could not be shown. Plain messages end the program then,
    // unlike the confirmations below, which take it as a refusal.
    user.answerBox(0, {"Careful", {}, {}});
    EXPECT_OUT_OF_MEMORY(gen_messageWarning("Careful"));
}

TEST_F(GenBoxes, TheMessageBoxHandsBackThePressedButton)
{
    kwbtest::ScriptedUser user;
    const HWND owner = kwbtest::makeTestWindow("Owner");
    user.answerBox(IDRETRY, {"Again?", "Title", MB_RETRYCANCEL | MB_ICONQUESTION, owner});
    // 0 is no button id, so IDRETRY can only have been written by the call.
    int pressed = 0;
    gen_messageBox(&pressed, owner, "Again?", "Title", MB_RETRYCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(pressed, IDRETRY);
}

class GenConfirm : public kwbtest::DiTest {};

TEST_F(GenConfirm, ConfirmationsAskOnlyWithThePreferenceOnAndOnlyYesCounts)
{
    const HWND owner = kwbtest::makeTestWindow("Owner");
    const struct {
        int32_t (*ask)(HWND, LPCSTR);
        const char* argument;
        std::string question;
        UINT buttons;
    } confirmations[] = {
        {gen_confirmCancel, "Do you really want to exit KWB ?", "Do you really want to exit KWB ?", MB_YESNOCANCEL},
        {gen_confirmDelete, "C1", "Delete C1?", MB_YESNOCANCEL},
        {gen_confirmDisconnect, "C1", "Disconnect C1?", MB_YESNOCANCEL},
        {gen_confirmSpannedDelete, "P1.1A",
         "Delete P1.1A? Note: at least one involved CHPID is a spanned CHPID. Deleting a spanned CHPID deletes the "
         "CHPID in all channel subsystems.",
         MB_YESNO},
    };
    // 0: the box could not be shown.
    const int answers[] = {IDYES, IDNO, IDCANCEL, 0};
    for (const auto& c : confirmations) {
        SCOPED_TRACE(c.question);
        // With the flag at 0 the answer is 1 at once: the action goes ahead with no box and no
        // beep, as the empty log shows.
        setGlobalFlag(28, 0);
        {
            kwbtest::ScriptedUser user;
            EXPECT_EQ(c.ask(owner, c.argument), 1);
            EXPECT_TRUE(user.log().empty());
        }
        setGlobalFlag(28, 1);
        for (int answer : answers) {
            // A box with only Yes and No has no Cancel button, so this answer cannot come from the
            // spanned delete.
            if (answer == IDCANCEL && c.buttons == MB_YESNO)
                continue;
            SCOPED_TRACE(answer);
            kwbtest::ScriptedUser user;
            // MB_DEFBUTTON2 puts the default on No, so pressing Enter without reading does not
            // confirm. The owner is the window passed in, not the main window.
            user.answerBox(answer, {c.question, kAppName, c.buttons | MB_ICONWARNING | MB_DEFBUTTON2, owner});
            // Everything but IDYES gives 0, the box that could not be shown included, so a failure
            // never counts as consent.
            EXPECT_EQ(c.ask(owner, c.argument), answer == IDYES ? 1 : 0);
            EXPECT_EQ(user.log(PlatLogKind::Beep).size(), 1u);
        }
    }
}

TEST_F(GenConfirm, ALongQuestionIsCutTo511Characters)
{
    const std::string name(600, 'n');
    kwbtest::ScriptedUser user;
    // "Delete " takes 7 characters, so 504 of the 600 letters remain and the closing question mark
    // is lost. The cancel question is the argument itself and keeps 511 letters. The boxes are
    // answered in the order they are queued: Yes for the delete, No for the cancel.
    user.answerBox(IDYES, {("Delete " + name).substr(0, 511), {}, {}});
    user.answerBox(IDNO, {name.substr(0, 511), {}, {}});
    EXPECT_EQ(gen_confirmDelete(nullptr, name.c_str()), 1);
    EXPECT_EQ(gen_confirmCancel(nullptr, name.c_str()), 0);
}

TEST_F(GenConfirm, ANameIsNeverTakenAsFormat)
{
    kwbtest::ScriptedUser user;
    // The percent signs must come out as they went in. Taken as a format, %s and %n would read and
    // write through arguments that were never passed.
    user.answerBox(IDYES, {"Delete %s%d%n?", {}, {}});
    EXPECT_EQ(gen_confirmDelete(nullptr, "%s%d%n"), 1);
}

class GenSelection : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the status bar is created as a child of the main
        // window.
        DiTest::SetUp();
        status_ = CreateStatusWindow(WS_CHILD | WS_VISIBLE, "", mainWindow(), 100);
        di_setHwndStatus(status_);
    }
    std::string field0() const { return kwbtest::ScriptedUser::statusText(status_, 0); }
    static tagHEADER* controller() { return undo_saveNew(TYPE_CONTROLLER); }

    HWND status_ = nullptr;
};

TEST_F(GenSelection, TheStatusBarShowsTheSelectionWhileNoMessageIsStacked)
{
    tagHEADER* record = controller();
    char expected[2048];
    fullObjectBarText(record, expected, sizeof expected);

    status_refresh();
    EXPECT_EQ(field0(), "");
    setCurSelection(record);
    status_refresh();
    EXPECT_EQ(field0(), expected);
    EXPECT_STREQ(getGszSelectionText(), expected);

    // A stacked message covers the selection text; popping it brings the same text back without
    // selecting again.
    msgstack_pushMessage("Reading the file");
    status_refresh();
    EXPECT_EQ(field0(), "Reading the file");
    msgstack_popMessage();
    status_refresh();
    EXPECT_EQ(field0(), expected);

    gen_setCurSelectionToNull();
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_STREQ(getGszSelectionText(), "");
    // No status_refresh comes before this check, so clearing the selection must update the bar
    // itself.
    EXPECT_EQ(field0(), "");
}

TEST_F(GenSelection, DeselectingClearsTheSelectionTheSelectedSetAndTheGoToObject)
{
    tagHEADER* record = controller();
    tagHEADER* other = controller();
    addOCLSelected(record);
    addOCLSelected(other);
    setCurSelection(record);
    setGotoObject(record);
    // A leftover text makes it visible whether the deselection really empties the buffer.
    lstrcpy(getGszSelectionText(), "old");

    // This record is in the selected set but is neither current nor the go-to object, so it leaves
    // the set and nothing else changes.
    gen_deselectObject(other);
    EXPECT_EQ(getCurSelection(), record);
    EXPECT_EQ(getGotoObject(), record);
    EXPECT_EQ(ocl_getIndex(getOCLSelected(), reinterpret_cast<intptr_t>(other)), -1);

    // Now the record holds all three roles, and one call has to clear them together with the text.
    gen_deselectObject(record);
    EXPECT_EQ(getCurSelection(), nullptr);
    EXPECT_EQ(getGotoObject(), nullptr);
    EXPECT_STREQ(getGszSelectionText(), "");
    EXPECT_EQ(ocl_size(getOCLSelected()), 0);
}

TEST_F(GenSelection, DeletingTheCurrentSelectionOutsideTheSelectedSetClearsIt)
{
    tagHEADER* record = controller();
    setCurSelection(record);
    // The record was never added to the selected set, so the current selection must be cleared
    // without relying on that set.
    gen_deleteObject(record);
    EXPECT_EQ(getCurSelection(), nullptr);
    // The record can still be read after the delete; its type marks it as free.
    EXPECT_EQ(record->type, TYPE_FREE);
}

} // namespace

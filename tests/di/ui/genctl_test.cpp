/*
 * Drives the helpers for dialog controls against real windows: reading numbers and texts,
 * reporting bad input, filling and selecting in lists, and enabling or hiding controls. Each test
 * gets a fresh dialog with two buttons, edits, a combo box and list boxes, and looks at the
 * controls afterwards through plain window messages. Where a helper reports an error, the expected
 * boxes are queued first, in the order of the calls. The focus tests depend on the order in which
 * the fixture creates the controls.
 */
#include "di/genctl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/gennum.h"
#include "di_fixture.h"
#include "hi/himsg.h"
#include "plat/controls.h"
#include "plat/dlg.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"

namespace {

// kMissing is given to no control, so it serves for the calls on a control that does not exist.
enum : int32_t { kEdit = 100, kCombo = 101, kList = 102, kMulti = 103, kTarget = 104, kNext = 105, kMissing = 999 };

class GenControls : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        dialog_ = kwbtest::makeTestWindow("Dialog");
        // Creation order is also tab order: OK, Cancel, the edit, then the lists. OK starts as the
        // default button, and the tests on disabling rely on both facts.
        add("BUTTON", IDOK, BS_DEFPUSHBUTTON);
        add("BUTTON", IDCANCEL, BS_PUSHBUTTON);
        add("EDIT", kEdit, ES_AUTOHSCROLL);
        add("COMBOBOX", kCombo, CBS_DROPDOWN);
        add("LISTBOX", kList, 0);
        add("LISTBOX", kMulti, LBS_MULTIPLESEL);
        add("LISTBOX", kTarget, LBS_MULTIPLESEL);
        add("EDIT", kNext, 0);
    }
    void TearDown() override
    {
        // Destroying the dialog takes its child controls along, and it happens before the base
        // class clears up what it built.
        DestroyWindow(dialog_);
        DiTest::TearDown();
    }
    HWND add(const char* className, int32_t id, DWORD style)
    {
        // WS_TABSTOP lets the dialog's tab search stop at the control. For a child window the menu
        // argument carries the control id.
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 80, 20, dialog_,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
    HWND item(int32_t id) const { return GetDlgItem(dialog_, id); }
    void setText(int32_t id, const char* text) const { SetDlgItemText(dialog_, id, text); }
    std::vector<std::string> items(int32_t id) const { return kwbtest::ScriptedUser::items(item(id)); }
    // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so testing the bit is enough for these two
    // buttons. It would not tell apart other button styles.
    bool isDefault(int32_t id) const { return (GetWindowLong(item(id), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0; }

    HWND dialog_ = nullptr;
};

TEST_F(GenControls, NumberReadersAsOneTable)
{
    const VALUETEXT table[] = {{7, "DASD"}, {9, "TAPE"}};
    enum Reader { Decimal, Hex, Lookup };
    // Blanks around a number are dropped, but a tab, a sign or a blank inside makes it invalid.
    // Decimal stops at the upper limit: 99999999999 is valid and gives 2147483647. Hex refuses
    // instead: nine digits fail, and so does FFFFFFFF, while FFFFFFFE passes. An empty field is
    // invalid for both number readers, yet valid with value 0 for the lookup, which also ignores
    // case.
    const struct {
        Reader reader;
        const char* text;
        uint32_t value;
        int32_t valid;
        int32_t empty;
    } cases[] = {
        {Decimal, " 42 ", 42, 1, 0},
        {Decimal, "4 2", 0, 0, 0},
        {Decimal, "-1", 0, 0, 0},
        {Decimal, "+5", 0, 0, 0},
        {Decimal, "99999999999", 2147483647u, 1, 0},
        {Decimal, "2147483647", 2147483647u, 1, 0},
        {Decimal, "", 0, 0, 1},
        {Decimal, "   ", 0, 0, 1},
        {Decimal, "\t1", 0, 0, 0},
        {Hex, "ff", 255, 1, 0},
        {Hex, " 1aB ", 0x1AB, 1, 0},
        {Hex, "123456789", 0, 0, 0},
        {Hex, "0x1F", 0, 0, 0},
        {Hex, "FFFFFFFF", 0, 0, 0},
        {Hex, "FFFFFFFE", 0xFFFFFFFEu, 1, 0},
        {Hex, "", 0, 0, 1},
        {Lookup, "", 0, 1, 1},
        {Lookup, "dasd", 7, 1, 0},
        {Lookup, " TAPE ", 9, 1, 0},
        {Lookup, "DISK", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " reader " + std::to_string(c.reader));
        setText(kEdit, c.text);
        // -1 is no possible result, so a reader that forgets to set one of the two flags is
        // noticed.
        int32_t valid = -1, empty = -1;
        uint32_t value = 0;
        if (c.reader == Decimal)
            value = gen_ulGetDlgItemDecimal(dialog_, kEdit, &valid, &empty);
        else if (c.reader == Hex)
            value = gen_ulGetDlgItemHex(dialog_, kEdit, &valid, &empty);
        else
            value = gen_ulGetDlgItemLookup(dialog_, kEdit, table, 2, &valid, &empty);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(empty, c.empty);
    }
}

TEST_F(GenControls, ControlTextsAreTrimmedAndCut)
{
    setText(kEdit, "  abc def  ");
    char text[6];
    // The text is cut before it is trimmed: a buffer of 6 takes "  abc", and trimming leaves "abc"
    // with length 3. Trimming first would have given "abc d".
    EXPECT_EQ(gen_GetDlgItemText(dialog_, kEdit, text, sizeof text), 3);
    EXPECT_STREQ(text, "abc");
    const std::string longText(2000, 'x');
    gen_SetDlgItemString(dialog_, kEdit, longText);
    // Of 2000 characters 1535 come back, so a longer text does not survive the round trip through
    // the control.
    EXPECT_EQ(gen_GetDlgItemString(dialog_, kEdit), longText.substr(0, 1535));
}

TEST_F(GenControls, ReportersShowTheMessageAndFocusTheControl)
{
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"Invalid value. Reenter.", kAppName, MB_OK | MB_ICONERROR, mainWindow()});
    user.answerBox(IDOK, {"Specify only hexadecimal data. Only hexadecimal data (0-9, A-F) is valid.", kAppName,
                          MB_OK | MB_ICONERROR, mainWindow()});
    user.answerBox(IDOK, {"Invalid value. Reenter.", kAppName, MB_OK | MB_ICONERROR});
    setText(kEdit, "12x");
    // Besides the message and the focus, the whole text is selected: "12x" gives the range 0 to 3,
    // so the next typed character replaces it.
    gen_invalidEditValue(dialog_, kEdit);
    EXPECT_EQ(GetFocus(), item(kEdit));
    // The start values are the wrong way round, so they cannot pass for the answer of the control.
    DWORD start = 1, end = 0;
    SendMessage(item(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    gen_invalidHexEditValue(dialog_, kNext);
    EXPECT_EQ(GetFocus(), item(kNext));
    gen_invalidComboValue(dialog_, kCombo);
    EXPECT_EQ(GetFocus(), item(kCombo));
}

TEST_F(GenControls, ItemDataKeepsARecordPointerAboveFourGigabytes)
{
    // The value needs more than 32 bits. Passing it through a 32-bit integer would leave
    // 0x34567890 and lose the upper part, and the pointer could not be used again.
    const auto record = static_cast<LPARAM>(0x00007F1234567890ll);
    gen_addComboItemWithData(dialog_, kCombo, "first", 1);
    gen_addComboItemWithData(dialog_, kCombo, "record", record);
    gen_addListboxItemWithData(dialog_, kList, "first", 1);
    EXPECT_EQ(gen_addListboxItemWithData(dialog_, kList, "record", record), 1);

    LPARAM data = 5;
    // Without a selection the readers answer 0 and leave the caller's variable alone, so it still
    // holds 5.
    EXPECT_EQ(gen_comboGetCurSelData(dialog_, kCombo, &data), 0);
    EXPECT_EQ(gen_listboxGetCurSelData(dialog_, kList, &data), 0);
    EXPECT_EQ(data, 5);
    SendDlgItemMessage(dialog_, kCombo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(gen_comboGetCurSelData(dialog_, kCombo, &data), 1);
    EXPECT_EQ(data, record);
    EXPECT_EQ(gen_selectListBoxItem(dialog_, kList, record), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kList, LB_GETCURSEL, 0, 0), 1);
    data = 0;
    EXPECT_EQ(gen_listboxGetCurSelData(dialog_, kList, &data), 1);
    EXPECT_EQ(data, record);
    data = 0;
    EXPECT_EQ(gen_getCurSelData(dialog_, kList, &data), 1);
    EXPECT_EQ(data, record);
    // The search compares the full data value, so a neighbour one higher finds nothing.
    EXPECT_EQ(gen_selectListBoxItem(dialog_, kList, record + 1), 0);
}

TEST_F(GenControls, ComboSelectionByTextAndTheSelectedText)
{
    gen_addComboItemWithData(dialog_, kCombo, "Alpha", 1);
    gen_addComboItemWithData(dialog_, kCombo, "Beta", 2);
    // Room for three letters and the closing zero, so "Beta" is read back as "Bet".
    char text[4];
    EXPECT_EQ(gen_comboGetCurSelText(dialog_, kCombo, text, sizeof text), 0);
    EXPECT_EQ(gen_comboSelText(dialog_, kCombo, "BETA"), 1);
    EXPECT_EQ(gen_comboGetCurSelText(dialog_, kCombo, text, sizeof text), 1);
    EXPECT_STREQ(text, "Bet");
    // A failed search does not keep the old choice: "Beta" was selected before, and now nothing
    // is.
    EXPECT_EQ(gen_comboSelText(dialog_, kCombo, "Gamma"), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);

    // Setting the text only fills the edit field. The next call looks it up in the list, ignoring
    // case, and selects entry 0.
    setText(kCombo, "alpha");
    EXPECT_EQ(gen_comboSelEditFieldInList(dialog_, kCombo), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kCombo, CB_GETCURSEL, 0, 0), 0);

    // The answer is the number of entries that were in the list.
    EXPECT_EQ(gen_comboClearListbox(dialog_, kCombo), 2);
    EXPECT_TRUE(items(kCombo).empty());
    // The text becomes a list entry of its own and is selected, rather than being written into the
    // edit field alone.
    gen_comboSetEditControlText(dialog_, kCombo, "Only");
    EXPECT_EQ(items(kCombo), (std::vector<std::string>{"Only"}));
    EXPECT_EQ(SendDlgItemMessage(dialog_, kCombo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(GenControls, DisablingTheFocusedOkHandsDefaultAndFocusToCancel)
{
    SetFocus(item(IDOK));
    // A disabled window gets no keys, so the focus must not stay on OK. The default style moves
    // along, or Enter would still point at a button that cannot be pressed.
    gen_cmdisable(dialog_, IDOK);
    EXPECT_FALSE(IsWindowEnabled(item(IDOK)));
    EXPECT_FALSE(isDefault(IDOK));
    EXPECT_TRUE(isDefault(IDCANCEL));
    EXPECT_EQ(GetFocus(), item(IDCANCEL));
}

TEST_F(GenControls, WithCancelDisabledNoDefaultIsSetAndTheFocusMovesOn)
{
    EnableWindow(item(IDCANCEL), FALSE);
    SetFocus(item(IDOK));
    gen_cmdisable(dialog_, IDOK);
    EXPECT_FALSE(isDefault(IDOK));
    EXPECT_FALSE(isDefault(IDCANCEL));
    // The tab search skips disabled controls, so starting from OK it passes Cancel and reaches the
    // edit.
    EXPECT_EQ(GetFocus(), GetNextDlgTabItem(dialog_, item(IDOK), FALSE));
    EXPECT_NE(GetFocus(), item(IDOK));
}

TEST_F(GenControls, DisablingAFocusedEditMovesTheFocusOn)
{
    SetFocus(item(kEdit));
    // The neighbour is looked up while the edit is still enabled, so the expected window does not
    // depend on what the call changes.
    const HWND next = GetNextDlgTabItem(dialog_, item(kEdit), FALSE);
    gen_cmdisable(dialog_, kEdit);
    EXPECT_FALSE(IsWindowEnabled(item(kEdit)));
    EXPECT_EQ(GetFocus(), next);
    // Only disabling a default button moves the default; an edit leaves OK as it was.
    EXPECT_TRUE(isDefault(IDOK));
}

TEST_F(GenControls, EnableHideAndShowAnswerZeroForAMissingControl)
{
    EXPECT_EQ(gen_cmenable(dialog_, kMissing), 0);
    EXPECT_EQ(gen_hideControl(dialog_, kMissing), 0);
    EXPECT_EQ(gen_showControl(dialog_, kMissing), 0);
    // This helper is called without looking at an answer; the test only asks that a missing
    // control does no harm.
    gen_cmdisable(dialog_, kMissing);
    EXPECT_EQ(gen_hideControl(dialog_, kEdit), 1);
    EXPECT_FALSE(IsWindowVisible(item(kEdit)));
    // Hiding also disables, so that the keyboard cannot reach a control nobody sees. Showing
    // therefore has to enable it again.
    EXPECT_FALSE(IsWindowEnabled(item(kEdit)));
    EXPECT_EQ(gen_showControl(dialog_, kEdit), 1);
    EXPECT_TRUE(IsWindowVisible(item(kEdit)));
    EXPECT_TRUE(IsWindowEnabled(item(kEdit)));
}

TEST_F(GenControls, CancelBecomesCloseOnce)
{
    // The caller keeps this flag. The first call sets it to 1, and from then on the button text is
    // left alone, as the text put back to "Cancel" shows.
    int32_t once = 0;
    gen_cancelToClose(dialog_, &once);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(kwbtest::ScriptedUser::text(item(IDCANCEL)), "Close");
    SetDlgItemText(dialog_, IDCANCEL, "Cancel");
    gen_cancelToClose(dialog_, &once);
    EXPECT_EQ(kwbtest::ScriptedUser::text(item(IDCANCEL)), "Cancel");
}

TEST_F(GenControls, DualListsMoveTheSelectionInSourceOrder)
{
    for (int i = 0; i < 4; ++i)
        gen_addListboxItemWithData(dialog_, kMulti, ("item" + std::to_string(i)).c_str(), 100 + i);
    gen_addListboxItemWithData(dialog_, kTarget, "kept", 7);
    // The target gets a selection of its own, which matters for the button states checked further
    // down.
    SendDlgItemMessage(dialog_, kTarget, LB_SETSEL, TRUE, 0);

    // Nothing selected: nothing moves.
    gen_dualListBoxes_transferSelections(dialog_, kMulti, kTarget, 1);
    EXPECT_EQ(items(kMulti).size(), 4u);
    EXPECT_EQ(items(kTarget), (std::vector<std::string>{"kept"}));

    // The indexes are given backwards on purpose. The items still arrive as item1, item3, because
    // the move follows the order of the source list.
    const int32_t picked[] = {3, 1};
    gen_listboxSetSelItems(dialog_, kMulti, picked, 2, 1);
    gen_dualListBoxes_setButtonStates(dialog_, IDOK, IDCANCEL, kMulti, kTarget);
    EXPECT_TRUE(IsWindowEnabled(item(IDOK)));
    EXPECT_TRUE(IsWindowEnabled(item(IDCANCEL)));

    gen_dualListBoxes_transferSelections(dialog_, kMulti, kTarget, 1);
    EXPECT_EQ(items(kMulti), (std::vector<std::string>{"item0", "item2"}));
    EXPECT_EQ(items(kTarget), (std::vector<std::string>{"kept", "item1", "item3"}));
    // Each item takes its data along: 101 and 103 now stand at positions 1 and 2, behind the entry
    // that was there before.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kTarget, LB_GETITEMDATA, 1, 0), 101);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kTarget, LB_GETITEMDATA, 2, 0), 103);
    // Moved items arrive selected, so they can be sent straight back.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kTarget, LB_GETSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kTarget, LB_GETSEL, 2, 0), 1);

    // The first button follows the selection in the target and the second the one in the source.
    // The move left the source without a selection, though not without items, so only the second
    // is disabled.
    gen_dualListBoxes_setButtonStates(dialog_, IDOK, IDCANCEL, kMulti, kTarget);
    EXPECT_TRUE(IsWindowEnabled(item(IDOK)));
    EXPECT_FALSE(IsWindowEnabled(item(IDCANCEL)));

    // Without data the moved items carry none.
    SendDlgItemMessage(dialog_, kMulti, LB_SETSEL, TRUE, 0);
    gen_dualListBoxes_transferSelections(dialog_, kMulti, kTarget, 0);
    EXPECT_EQ(items(kTarget).back(), "item0");
    // item0 had the data 100 in the source; with the last argument 0 it arrives at position 3 with
    // 0.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kTarget, LB_GETITEMDATA, 3, 0), 0);
}

TEST_F(GenControls, MultipleSelectionHelpers)
{
    for (int i = 0; i < 3; ++i)
        gen_addListboxItemWithData(dialog_, kMulti, "x", 10 + i);
    // A null array is accepted together with a count of 0 and selects nothing.
    gen_listboxSetSelItems(dialog_, kMulti, nullptr, 0, 1);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kMulti, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(gen_selectListBoxItemMS(dialog_, kMulti, 12), 1);
    // Selecting by data adds to what is selected already: 12 and then 10 give two items. The
    // unknown 99 answers 0 and changes neither.
    EXPECT_EQ(gen_selectListBoxItemMS(dialog_, kMulti, 10), 1);
    EXPECT_EQ(gen_selectListBoxItemMS(dialog_, kMulti, 99), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kMulti, LB_GETSELCOUNT, 0, 0), 2);
    gen_listboxClearSelections(dialog_, kMulti);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kMulti, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(GenControls, TheFieldInErrorGetsTheFocus)
{
    const VALUETEXT table[] = {{kEdit, "CUNUMBR"}, {kNext, "PRIPRID"}};
    const struct {
        const char* field;
        int32_t found;
        int32_t focused;
    } cases[] = {
        {"CUNUMBR", 1, kEdit}, {"CUNUMBR  ", 1, kEdit}, {"PRIPNID", 1, kNext},
        {"cunumbr", 0, 0},     {"NOTSET", 0, 0},        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The focus starts on OK each time, so a name that is not found can be seen to leave it
        // there.
        SetFocus(item(IDOK));
        hiSetErrFieldStr(c.field);
        EXPECT_EQ(gen_focusOnFieldInError(dialog_, table, 2), c.found);
        EXPECT_EQ(GetFocus(), c.found ? item(c.focused) : item(IDOK));
    }
    // The field name is kept outside the dialog, so it is left at a value that finds no control.
    hiSetErrFieldStr("NOTSET");
}

} // namespace

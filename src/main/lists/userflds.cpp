/*
 * Runs two modal dialogs, one for the titles of the user fields and one for the texts stored with
 * a single object. Both entry points register the templates and then open a dialog, whose
 * procedure fills the controls at initialisation and hands button presses to a shared handler. OK
 * writes the edits inside a unit of work, which is backed out when nothing differs. The object
 * being edited reaches its dialog through one static target, so that target must be set before the
 * dialog opens.
 */
#include "main/userflds.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gennum.h"
#include "di/objname.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MSG_DEFAULT_TITLE = 5696;
constexpr int32_t MSG_TITLES_CHANGED = 5697;
constexpr int32_t MSG_USER_DATA_CHANGED = 5698;
constexpr DWORD HELP_FIELD_NAMES = 5070;
constexpr DWORD HELP_USER_DATA = 5071;
constexpr char DUPLICATE_TITLES[] = "Duplicate user field names are prohibited. As user fields %02d and %02d are "
                                    "equal, please change one of them.";
// A saved string holds up to 255 characters: a text pasted past the edit's
// limit is cut to that, never written past the buffer.
constexpr int32_t USER_TEXT_BUFFER = 256;
// Ties the buffer to the string record: 256 bytes leave 255 characters and the terminator, so a
// changed STRING_MAXLEN stops the build before userDataOk could pass on a text too long to store.
static_assert(USER_TEXT_BUFFER - 1 == STRING_MAXLEN);
static_assert(OBJS_USER_FIELD_TITLE_SIZE == USERFLDS_TITLE_MAX + 1);

// Two columns of ten fields each.
constexpr int ROWS = USERFLDS_COUNT / 2;
constexpr int ROW_HEIGHT = 16;

// Whole division picks the column. With ten rows, field 13 gives 13 / 10 = 1, so at a column width
// of 170 it starts at 8 + 170 = 178.
int fieldX(int field, int columnWidth)
{
    return 8 + (field / ROWS) * columnWidth;
}

// The remainder picks the row: field 13 lies in row 3 at 8 + 3 * 16 = 56, and field 10 is back at
// 8, the top of the second column.
int fieldY(int field)
{
    return 8 + (field % ROWS) * ROW_HEIGHT;
}

PlatDialog namesTemplate(const std::array<std::string, USERFLDS_COUNT>& labels)
{
    constexpr int column = 170;
    PlatDialog d{USERFLDS_NAMES_DIALOG,
                 0,
                 "Customize Field Names",
                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 0,
                 0,
                 2 * column + 64,
                 8 + ROWS * ROW_HEIGHT + 4,
                 {},
                 "MS Sans Serif",
                 8};
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        // The label goes in directly before its edit, because the dialog manager moves the focus
        // from a label's mnemonic to the next control that takes it. The offset of 2 centres the
        // 8-high label on the 12-high edit.
        d.items.push_back(DlgLText(labels[static_cast<size_t>(i)].c_str(), USERFLDS_IDC_NAME_LABEL + i,
                                   fieldX(i, column), fieldY(i) + 2, 58, 8));
        d.items.push_back(DlgEditText(USERFLDS_IDC_NAME_EDIT + i, fieldX(i, column) + 60, fieldY(i), 100, 12,
                                      ES_AUTOHSCROLL | WS_TABSTOP));
    }
    const int buttons = 2 * column + 8;
    d.items.push_back(DlgDefPushButton("OK", IDOK, buttons, 8, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("Cancel", IDCANCEL, buttons, 26, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Help", USERFLDS_IDC_HELP, buttons, 44, 50, 14, WS_TABSTOP));
    return d;
}

// The texts of the labels and of the object line stay empty here, as they depend on the object and
// on the current titles; userDataInitialise sets them.
PlatDialog dataTemplate()
{
    constexpr int column = 230;
    constexpr int top = 22;
    PlatDialog d{USERFLDS_DATA_DIALOG,
                 0,
                 "User Data",
                 DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 0,
                 0,
                 2 * column + 64,
                 top + 8 + ROWS * ROW_HEIGHT + 4,
                 {DlgLText("", USERFLDS_IDC_OBJECT, 8, 8, 2 * column - 8, 8, SS_NOPREFIX)},
                 "MS Sans Serif",
                 8};
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        // Titles are free text, so SS_NOPREFIX shows an ampersand in one as typed instead of
        // turning it into a mnemonic.
        d.items.push_back(
            DlgLText("", USERFLDS_IDC_DATA_LABEL + i, fieldX(i, column), top + fieldY(i) + 2, 78, 8, SS_NOPREFIX));
        d.items.push_back(DlgEditText(USERFLDS_IDC_DATA_EDIT + i, fieldX(i, column) + 80, top + fieldY(i), 140, 12,
                                      ES_AUTOHSCROLL | WS_TABSTOP));
    }
    const int buttons = 2 * column + 8;
    d.items.push_back(DlgDefPushButton("OK", IDOK, buttons, top + 8, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("Cancel", IDCANCEL, buttons, top + 26, 50, 14, WS_TABSTOP));
    d.items.push_back(DlgPushButton("&Help", USERFLDS_IDC_HELP, buttons, top + 44, 50, 14, WS_TABSTOP));
    return d;
}

// The dialogs carry their own templates; registering again replaces them.
void registerUserFieldDialogs()
{
    std::array<std::string, USERFLDS_COUNT> labels;
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        // The shown number is one above the index: 0 gives "User Field &01:" and 16 gives "User
        // Field 17:".
        char label[32];
        // The seventeenth has no mnemonic.
        std::snprintf(label, sizeof label, i == 16 ? "User Field %02d:" : "User Field &%02d:", i + 1);
        labels[static_cast<size_t>(i)] = label;
    }
    plat_registerDialog(main_getModule(), namesTemplate(labels));
    plat_registerDialog(main_getModule(), dataTemplate());
}

void namesInitialise(HWND dialog)
{
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        SendDlgItemMessage(dialog, USERFLDS_IDC_NAME_EDIT + i, EM_LIMITTEXT, USERFLDS_TITLE_MAX, 0);
        SetDlgItemText(dialog, USERFLDS_IDC_NAME_EDIT + i, getSZUserFieldTitle(i));
    }
}

// The numbers of the first pair of equal titles, or false.
bool findDuplicateTitles(int& first, int& second)
{
    // Starting k after j compares each pair once and no title with itself. The comparison is
    // case-sensitive, and the results count from one: equal titles at indexes 2 and 6 are reported
    // as 3 and 7.
    for (int j = 0; j < USERFLDS_COUNT; ++j)
        for (int k = j + 1; k < USERFLDS_COUNT; ++k)
            if (std::strcmp(getSZUserFieldTitle(j), getSZUserFieldTitle(k)) == 0) {
                first = j + 1;
                second = k + 1;
                return true;
            }
    return false;
}

void namesOk(HWND dialog)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    bool changed = false;
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        // This points at the live title, not at a copy, so the old text must be saved for undo
        // before either of the writes below.
        LPSTR title = getSZUserFieldTitle(i);
        undo_saveText(title, OBJS_USER_FIELD_TITLE_SIZE);
        char text[OBJS_USER_FIELD_TITLE_SIZE];
        gen_GetDlgItemText(dialog, USERFLDS_IDC_NAME_EDIT + i, text, sizeof text);
        if (std::strcmp(text, title) != 0) {
            lstrcpyn(title, text, OBJS_USER_FIELD_TITLE_SIZE);
            changed = true;
        }
        // A cleared title gets the default text with its own number, so none stays empty. That
        // default may equal a title typed for another field, which is one reason the duplicate
        // check waits until the loop is done.
        if (title[0] == '\0') {
            wsprintf(title, RingString(MSG_DEFAULT_TITLE), i + 1);
            changed = true;
        }
    }
    if (!changed) {
        uow_backout();
        EndDialog(dialog, 0);
        return;
    }
    int first = 0;
    int second = 0;
    // The check reads the live titles, so the new ones must already be in place. On a clash the
    // unit is backed out but the dialog stays open with the typed texts, ready for correction.
    if (findDuplicateTitles(first, second)) {
        char message[sizeof DUPLICATE_TITLES + 8];
        std::snprintf(message, sizeof message, DUPLICATE_TITLES, first, second);
        MessageBox(dialog, message, main_getCaption(), MB_OK | MB_ICONERROR);
        uow_backout();
        return;
    }
    // When the unit cannot be ended the dialog stays open; 1 tells the caller that titles changed.
    if (uow_end(RingString(MSG_TITLES_CHANGED)))
        EndDialog(dialog, 1);
}

// The object whose user data the open dialog edits.
struct UserDataTarget {
    tagHEADER** userData;
    tagHEADER* object;
};

UserDataTarget& userDataTarget()
{
    static UserDataTarget target{};
    return target;
}

// Gives a reference to the object's own pointer, so an assignment through it changes the object.
// Null stands for a field without text.
tagPSTR*& userText(int field)
{
    return reinterpret_cast<tagPSTR*&>(userDataTarget().userData[field]);
}

void userDataInitialise(HWND dialog)
{
    char name[256];
    nameObjectBarText(userDataTarget().object, name, sizeof name);
    SetDlgItemText(dialog, USERFLDS_IDC_OBJECT, name);
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        SendDlgItemMessage(dialog, USERFLDS_IDC_DATA_EDIT + i, EM_LIMITTEXT, USERFLDS_TEXT_MAX, 0);
        if (const tagPSTR* text = userText(i))
            SetDlgItemText(dialog, USERFLDS_IDC_DATA_EDIT + i, string_text(text));
        SetDlgItemText(dialog, USERFLDS_IDC_DATA_LABEL + i, getSZUserFieldTitle(i));
    }
}

void userDataOk(HWND dialog)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    bool changed = false;
    for (int i = 0; i < USERFLDS_COUNT; ++i) {
        char text[USER_TEXT_BUFFER];
        gen_GetDlgItemText(dialog, USERFLDS_IDC_DATA_EDIT + i, text, sizeof text);
        tagPSTR*& stored = userText(i);
        // A null pointer and an empty edit count as equal, so untouched empty fields cause no
        // change. With "abc" stored and the edit cleared, the string is deleted and no new one is
        // added.
        if (stored == nullptr ? text[0] == '\0' : std::strcmp(string_text(stored), text) == 0)
            continue;
        // The object is saved before its pointer changes, so that undo can bring the old pointer
        // back.
        undo_save(userDataTarget().object);
        if (stored != nullptr)
            string_saveAndDelete(&stored);
        if (text[0] != '\0')
            stored = string_saveAndAdd(text);
        changed = true;
    }
    if (!changed)
        uow_backout();
    else if (!uow_end(RingString(MSG_USER_DATA_CHANGED)))
        return;
    dlg_end(dialog, changed ? 1 : 0);
}

// OK, Cancel and Help of both dialogs.
INT_PTR buttonCommand(HWND dialog, int button, void (*ok)(HWND), DWORD helpTopic)
{
    switch (button) {
    case IDOK:
        // The handler closes the dialog itself, because a refused unit or duplicate titles must
        // leave it open.
        ok(dialog);
        return TRUE;
    case IDCANCEL:
        dlg_end(dialog, 0);
        return TRUE;
    case USERFLDS_IDC_HELP:
        main_showHelp(MAIN_HELP_TOPIC, helpTopic);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR userflds_customizeNamesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        namesInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        return buttonCommand(dialog, LOWORD(wParam), &namesOk, HELP_FIELD_NAMES);
    default:
        return FALSE;
    }
}

INT_PTR userflds_customizeNames(HWND parent)
{
    registerUserFieldDialogs();
    return DialogBox(main_getModule(), USERFLDS_NAMES_DIALOG, parent, userflds_customizeNamesProc);
}

INT_PTR userflds_editUserDataProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // A refusal ends the dialog with 0 before any control is filled, which the caller sees as
        // no change.
        if (!dlg_mayOpen(dialog)) {
            dlg_end(dialog, 0);
            return TRUE;
        }
        userDataInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        return buttonCommand(dialog, LOWORD(wParam), &userDataOk, HELP_USER_DATA);
    default:
        return FALSE;
    }
}

int32_t userflds_editUserData(HWND parent, tagHEADER** userData, tagHEADER* object)
{
    // The pointer array must not lie below the object's own address.
    LOCALASSERT(userData != nullptr && object != nullptr &&
                reinterpret_cast<uintptr_t>(userData) >= reinterpret_cast<uintptr_t>(object));
    registerUserFieldDialogs();
    // WM_INITDIALOG arrives while DialogBox is still running, so the target has to be in place
    // before the call. It is cleared afterwards so that no pointer to the object outlives the
    // dialog.
    userDataTarget() = UserDataTarget{userData, object};
    const INT_PTR result = DialogBox(main_getModule(), USERFLDS_DATA_DIALOG, parent, userflds_editUserDataProc);
    userDataTarget() = UserDataTarget{};
    // Cancel gives 0 and a dialog that could not be created gives -1 or 0; these all come back as
    // 0.
    return result == 1 ? 1 : 0;
}

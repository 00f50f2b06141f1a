// "List System-defined Generics" and "List User-defined Generics": one
// dialog procedure over the generic list of an OS configuration, the EDT
// (user list) or none (system list) in its parameter.
#include "main/dev/generics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/generic.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"

#include "devdlgs.h"
#include "devtext.h"

namespace {

enum class ViewChoice { byName = 1, byPreference = 2 };

// Shared by both list dialogs for the rest of the run.
ViewChoice& viewChoice()
{
    static ViewChoice choice = ViewChoice::byName;
    return choice;
}

// edt decides which of the two dialogs this is: the template, the Edit button, the help topic and
// the double click all follow from whether it is null.
struct GenericListParams {
    tagHOPSYS* opsys;
    tagHEDT* edt; // null for the system list
    // Becomes the dialog's result, so that the caller learns of edits however the dialog is
    // closed.
    int32_t changed = 0;
    int32_t count = 0;
};

GenericListParams* listParamsOf(HWND dialog)
{
    return reinterpret_cast<GenericListParams*>(GetWindowLongPtr(dialog, DWLP_USER));
}

// The user list gets an EDT line, the VIO heading, the note on (*) and the Edit button in
// addition. Code that touches these controls must first test that edt is not null.
PlatDialog genericListTemplate(bool user)
{
    std::vector<PlatDialogItem> items = {
        DlgLText("OS Config:", -1, 6, 6, 40, 8),
        DlgLText("", GENERIC_IDC_OPSYS, 48, 6, 60, 8),
    };
    if (user) {
        items.push_back(DlgLText("EDT:", -1, 112, 6, 20, 8));
        items.push_back(DlgLText("", GENERIC_IDC_EDT, 134, 6, 40, 8));
    }
    // Above the list's tab stops.
    items.push_back(DlgLText("Name", -1, 8, 20, 40, 8));
    // The list starts at 6 and its tab stops are 44 and 91, so the headings belong near 6 + 44 =
    // 50 and 6 + 91 = 97. Moving one means moving the other.
    items.push_back(DlgLText("Preference", -1, 50, 20, 44, 8));
    if (user)
        items.push_back(DlgLText("VIO Eligible", -1, 97, 20, 60, 8));
    items.push_back(DlgListBox(GENERIC_IDC_LIST, 6, 30, 170, 100,
                               LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
    if (user)
        items.push_back(DlgLText("Preference values marked with (*) are user-defined", -1, 6, 134, 180, 8));
    items.push_back(DlgGroupBox("View", -1, 6, 146, 170, 24));
    items.push_back(DlgAutoRadioButton("by &Name", GENERIC_IDC_BY_NAME, 12, 156, 60, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(DlgAutoRadioButton("by &Preference", GENERIC_IDC_BY_PREFERENCE, 80, 156, 70, 10));
    items.push_back(DlgPushButton("I/O &Devices...", GENERIC_IDC_DEVICES, 184, 30, 60, 14, WS_GROUP | WS_TABSTOP));
    if (user)
        items.push_back(DlgPushButton("&Edit...", GENERIC_IDC_EDIT, 184, 48, 60, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 184, 138, 60, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", IDC_DIALOG_HELP, 184, 156, 60, 14, WS_TABSTOP));
    return PlatDialog{user ? GENERIC_USER_DIALOG : GENERIC_SYSTEM_DIALOG,
                      0,
                      user ? "List User-defined Generics" : "List System-defined Generics",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      252,
                      176,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The row's name: its text up to the first tab, at most 8 characters.
std::string genericRowName(HWND list, LRESULT row)
{
    char text[RINGSTRING_SIZE] = {};
    // LB_GETTEXT takes no buffer size, so the length is asked first. A row too long for the buffer
    // yields an empty name, which fillGenericList treats as no selection.
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0) >= static_cast<LRESULT>(sizeof text))
        return {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    const std::string whole = text;
    // "ABC\t*200\tYes" gives "ABC". Without a tab find returns the largest size_t, and min then
    // takes the length limit.
    return whole.substr(0, std::min(whole.find('\t'), static_cast<size_t>(GENERIC_NAME_SIZE - 1)));
}

// Must be called after each change of selection, from the user or from code, because both buttons
// act on the selected row.
void enableGenericButtons(HWND dialog, const GenericListParams& p)
{
    const bool chosen = SendDlgItemMessage(dialog, GENERIC_IDC_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
    EnableWindow(GetDlgItem(dialog, GENERIC_IDC_DEVICES), chosen ? TRUE : FALSE);
    if (p.edt != nullptr)
        EnableWindow(GetDlgItem(dialog, GENERIC_IDC_EDIT), chosen ? TRUE : FALSE);
}

// One row per generic in the list's order; with keepSelection the selected
// generic is selected again by name, and made the top row when it moved.
void fillGenericList(HWND dialog, const GenericListParams& p, bool keepSelection)
{
    HWND list = GetDlgItem(dialog, GENERIC_IDC_LIST);
    std::string selectedName;
    LRESULT selectedRow = LB_ERR;
    // The name is taken before the list is emptied, since that removes both the rows and the
    // selection.
    if (keepSelection) {
        selectedRow = SendMessage(list, LB_GETCURSEL, 0, 0);
        if (selectedRow != LB_ERR)
            selectedName = genericRowName(list, selectedRow);
    }
    // Drawing is off while the rows are replaced, to avoid flicker; it has to be turned on again
    // before the InvalidateRect below can show the result.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (int32_t i = 0; i < p.count; ++i) {
        char name[GENERIC_NAME_SIZE] = {};
        uint32_t preference = 0;
        int32_t given = 0;
        int32_t vio = 0;
        generic_get(i, name, &preference, &given, &vio);
        char row[RINGSTRING_SIZE] = {};
        // A generic ABC with a preference of its own of 200 and VIO set becomes "ABC\t*200\tYes",
        // given the English texts. Without a preference of its own the star is missing.
        std::snprintf(row, sizeof row, "%s\t%s%lu\t%s", name, given ? "*" : "", static_cast<unsigned long>(preference),
                      RingString(vio ? MSGID_YES : MSGID_NO));
        // The item data is the generic's index in the current order. Sorting changes these
        // indexes, so a sort must be followed by a refill, or a row would open another generic.
        gen_addListboxItemWithData(dialog, GENERIC_IDC_LIST, row, i);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    if (!selectedName.empty()) {
        const auto rows = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < rows; ++row) {
            if (genericRowName(list, row) != selectedName)
                continue;
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            // A row that kept its place is left where it is, without being scrolled to the top.
            if (row != selectedRow)
                SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
            break;
        }
    }
    InvalidateRect(list, nullptr, TRUE);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the buttons have to be brought up to date here.
    enableGenericButtons(dialog, p);
}

void initGenericList(HWND dialog, GenericListParams& p)
{
    p.changed = 0;
    p.count = 0;
    if (generic_startList(p.opsys, nullptr, &p.count) && viewChoice() == ViewChoice::byPreference)
        generic_sortByPreference();
    SetDlgItemText(dialog, GENERIC_IDC_OPSYS, devtext_slot(p.opsys->szId).c_str());
    if (p.edt != nullptr)
        SetDlgItemText(dialog, GENERIC_IDC_EDT, devtext_slot(p.edt->szId).c_str());
    // Shows the view chosen last, which may come from an earlier dialog.
    CheckDlgButton(dialog, viewChoice() == ViewChoice::byName ? GENERIC_IDC_BY_NAME : GENERIC_IDC_BY_PREFERENCE,
                   BST_CHECKED);
    const int tabs[] = {44, 91};
    SendDlgItemMessage(dialog, GENERIC_IDC_LIST, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
    fillGenericList(dialog, p, false);
}

// The selected generic's index, or -1 after telling that none is.
int32_t selectedGenericIndex(HWND dialog)
{
    LPARAM data = 0;
    if (!gen_listboxGetCurSelData(dialog, GENERIC_IDC_LIST, &data)) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return -1;
    }
    return static_cast<int32_t>(data);
}

// Any result other than 1 means that the generic was not changed, so neither the rows nor
// p.changed is touched.
void editSelectedGeneric(HWND dialog, GenericListParams& p)
{
    const int32_t index = selectedGenericIndex(dialog);
    if (index < 0 || generic_runEdit(dialog, index) != 1)
        return;
    // Refilled with the selection kept, so the user finds the edited generic still selected.
    fillGenericList(dialog, p, true);
    gen_cancelToClose(dialog, &p.changed);
}

void showGenericDevices(HWND dialog)
{
    if (const int32_t index = selectedGenericIndex(dialog); index >= 0)
        generic_runListDevices(dialog, index);
}

// Sorts the generic list itself and then rebuilds the rows from it. The selection is not kept, so
// the buttons become disabled until a row is chosen again.
void chooseGenericView(HWND dialog, GenericListParams& p, int id)
{
    // Only the button that is now checked decides the view; a click that leaves it unchecked is
    // ignored.
    if (IsDlgButtonChecked(dialog, id) != BST_CHECKED)
        return;
    viewChoice() = id == GENERIC_IDC_BY_NAME ? ViewChoice::byName : ViewChoice::byPreference;
    // An empty list has nothing to sort, but the choice is stored all the same and holds for the
    // next dialog.
    if (p.count > 0) {
        if (viewChoice() == ViewChoice::byName)
            generic_sortByName();
        else
            generic_sortByPreference();
    }
    fillGenericList(dialog, p, false);
}

void genericListCommand(HWND dialog, GenericListParams& p, int id, int code)
{
    switch (id) {
    // OK and Cancel do the same, because each edit was already completed on the host in its own
    // dialog and cannot be undone from here.
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, p.changed);
        return;
    case IDC_DIALOG_HELP:
        main_showHelp(MAIN_HELP_TOPIC, p.edt != nullptr ? GENERIC_USER_HELP : GENERIC_SYSTEM_HELP);
        return;
    case GENERIC_IDC_LIST:
        if (code == LBN_SELCHANGE)
            enableGenericButtons(dialog, p);
        else if (code == LBN_DBLCLK)
            p.edt != nullptr ? editSelectedGeneric(dialog, p) : showGenericDevices(dialog);
        return;
    case GENERIC_IDC_DEVICES:
        showGenericDevices(dialog);
        return;
    case GENERIC_IDC_EDIT:
        if (p.edt != nullptr)
            editSelectedGeneric(dialog, p);
        return;
    case GENERIC_IDC_BY_NAME:
    case GENERIC_IDC_BY_PREFERENCE:
        if (code == BN_CLICKED)
            chooseGenericView(dialog, p, id);
        return;
    default:
        return;
    }
}

INT_PTR CALLBACK genericListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initGenericList(dialog, *listParamsOf(dialog));
        return TRUE;
    case WM_COMMAND:
        genericListCommand(dialog, *listParamsOf(dialog), LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    // Ends the list begun by generic_startList at WM_INITDIALOG, whichever way the dialog closes.
    // These calls take no handle, so the list is shared state and must stay open as long as rows
    // refer to its indexes.
    case WM_DESTROY:
        generic_endList();
        return FALSE;
    default:
        return FALSE;
    }
}

// Only a result of exactly 1 counts as changed, so a dialog that could not be opened is reported
// as 0.
int32_t runGenericList(HWND owner, GenericListParams& p)
{
    const INT_PTR result =
        DialogBoxParam(main_getModule(), p.edt != nullptr ? GENERIC_USER_DIALOG : GENERIC_SYSTEM_DIALOG, owner,
                       genericListProc, reinterpret_cast<LPARAM>(&p));
    return result == 1 ? 1 : 0;
}

} // namespace

// Both forms must be registered before either list is run, as runGenericList opens them by id.
void genlists_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, genericListTemplate(false));
    plat_registerDialog(module, genericListTemplate(true));
}

int32_t generic_runListSystemGenerics(HWND owner, tagHOPSYS* opsys)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    GenericListParams p{opsys, nullptr};
    return runGenericList(owner, p);
}

int32_t generic_runListUserGenerics(HWND owner, tagHEDT* edt)
{
    // The EDT is checked before its operating system pointer is followed, and that record is
    // checked in turn before the dialog uses it.
    RECORD_CHECK(edt, TYPE_HEDT);
    RECORD_CHECK(edt->lpHOpsys, TYPE_HOPSYS);
    GenericListParams p{edt->lpHOpsys, edt};
    return runGenericList(owner, p);
}

// Sets back the choice that otherwise lasts for the whole run; the next list to open starts by
// name.
void generic_forgetViewChoice()
{
    viewChoice() = ViewChoice::byName;
}

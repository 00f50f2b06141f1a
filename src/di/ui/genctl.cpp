#include "di/genctl.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gennum.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

constexpr int32_t COMBO_COMPARE_SIZE = 256;

bool isClass(HWND control, const char* name)
{
    char className[32] = {};
    return GetClassName(control, className, sizeof className) > 0 && lstrcmpi(className, name) == 0;
}

void setDefaultStyle(HWND button, bool on)
{
    const LONG style = GetWindowLong(button, GWL_STYLE);
    const LONG changed = on ? (style | BS_DEFPUSHBUTTON) : (style & ~static_cast<LONG>(BS_DEFPUSHBUTTON));
    SendMessage(button, BM_SETSTYLE, static_cast<WPARAM>(changed), TRUE);
}

HWND enabledButton(HWND dialog, int32_t id)
{
    HWND button = GetDlgItem(dialog, id);
    return button != nullptr && IsWindowEnabled(button) ? button : nullptr;
}

std::string listText(HWND list, int32_t index)
{
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<int32_t> selectedIndexes(HWND list)
{
    const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count == LB_ERR || count <= 0)
        return {};
    std::vector<int32_t> indexes(static_cast<size_t>(count));
    const LRESULT got =
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(indexes.data()));
    indexes.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
    return indexes;
}

int32_t findItemData(HWND control, UINT countMessage, UINT dataMessage, LPARAM data)
{
    const LRESULT count = SendMessage(control, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessage(control, dataMessage, static_cast<WPARAM>(i), 0) == data)
            return static_cast<int32_t>(i);
    return -1;
}

// Enabled and shown, or disabled and hidden; 0 without the control.
int32_t showEnabled(HWND dialog, int32_t id, bool on)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    EnableWindow(control, on ? TRUE : FALSE);
    ShowWindow(control, on ? SW_SHOW : SW_HIDE);
    return 1;
}

} // namespace

int32_t gen_cmenable(HWND dialog, int32_t id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    EnableWindow(control, TRUE);
    return 1;
}

void gen_cmdisable(HWND dialog, int32_t id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr && GetFocus() == control) {
        HWND next = nullptr;
        if (isClass(control, "button")) {
            setDefaultStyle(control, false);
            next = id != IDOK ? enabledButton(dialog, IDOK) : nullptr;
            if (next == nullptr)
                next = enabledButton(dialog, IDCANCEL);
            if (next != nullptr)
                setDefaultStyle(next, true);
        }
        if (next == nullptr)
            next = GetNextDlgTabItem(dialog, control, FALSE);
        if (next != nullptr)
            SetFocus(next);
    }
    if (control != nullptr)
        EnableWindow(control, FALSE);
}

int32_t gen_hideControl(HWND dialog, int32_t id)
{
    return showEnabled(dialog, id, false);
}

int32_t gen_showControl(HWND dialog, int32_t id)
{
    return showEnabled(dialog, id, true);
}

LRESULT gen_addComboItemWithData(HWND dialog, int32_t id, LPCSTR text, LPARAM data)
{
    const LRESULT index = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (index == CB_ERR || index == CB_ERRSPACE)
        return CB_ERR;
    return SendDlgItemMessage(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

LRESULT gen_addListboxItemWithData(HWND dialog, int32_t id, LPCSTR text, LPARAM data)
{
    const LRESULT index = SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (index != LB_ERR && index != LB_ERRSPACE)
        SendDlgItemMessage(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return index;
}

int32_t gen_comboGetCurSelData(HWND dialog, int32_t id, LPARAM* data)
{
    const LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return 0;
    *data = SendDlgItemMessage(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return 1;
}

int32_t gen_listboxGetCurSelData(HWND dialog, int32_t id, LPARAM* data)
{
    const LRESULT index = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR)
        return 0;
    *data = SendDlgItemMessage(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    return 1;
}

int32_t gen_getCurSelData(HWND dialog, int32_t id, LPARAM* data)
{
    return gen_listboxGetCurSelData(dialog, id, data);
}

int32_t gen_comboGetCurSelText(HWND dialog, int32_t id, LPSTR text, int32_t size)
{
    const LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return 0;
    const LRESULT length = SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::string item(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0)
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.data()));
    lstrcpyn(text, item.c_str(), size);
    return 1;
}

void gen_comboSetEditControlText(HWND dialog, int32_t id, LPCSTR text)
{
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, 0, 0);
}

int32_t gen_comboSelText(HWND dialog, int32_t id, LPCSTR text)
{
    const LRESULT count = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length == CB_ERR)
            break;
        if (length >= COMBO_COMPARE_SIZE)
            continue;
        char item[COMBO_COMPARE_SIZE] = {};
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        if (lstrcmpi(item, text) == 0) {
            SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            return 1;
        }
    }
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return 0;
}

int32_t gen_comboSelEditFieldInList(HWND dialog, int32_t id)
{
    char text[COMBO_COMPARE_SIZE];
    gen_GetDlgItemText(dialog, id, text, sizeof text);
    const LRESULT index =
        SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (index == CB_ERR)
        return 0;
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return 1;
}

int32_t gen_comboClearListbox(HWND dialog, int32_t id)
{
    const LRESULT count = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
        SendDlgItemMessage(dialog, id, CB_DELETESTRING, 0, 0);
    return count > 0 ? static_cast<int32_t>(count) : 0;
}

int32_t gen_selectComboEdit(HWND dialog, int32_t id)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr || !IsWindowEnabled(control))
        return 0;
    SendMessage(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SetFocus(control);
    return 1;
}

void gen_selectEdit(HWND dialog, int32_t id)
{
    HWND control = GetDlgItem(dialog, id);
    SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void gen_selectField(HWND dialog, int32_t id)
{
    char name[32] = {};
    GetClassName(GetDlgItem(dialog, id), name, sizeof name);
    if (lstrcmpi(name, WC_COMBOBOX) == 0)
        gen_selectComboEdit(dialog, id);
    else
        gen_selectEdit(dialog, id);
}

int32_t gen_selectListBoxItem(HWND dialog, int32_t id, LPARAM data)
{
    HWND list = GetDlgItem(dialog, id);
    const int32_t index = findItemData(list, LB_GETCOUNT, LB_GETITEMDATA, data);
    if (index < 0)
        return 0;
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return 1;
}

int32_t gen_selectListBoxItemMS(HWND dialog, int32_t id, LPARAM data)
{
    HWND list = GetDlgItem(dialog, id);
    const int32_t index = findItemData(list, LB_GETCOUNT, LB_GETITEMDATA, data);
    if (index < 0)
        return 0;
    SendMessage(list, LB_SETSEL, TRUE, index);
    return 1;
}

void gen_listboxSetSelItems(HWND dialog, int32_t id, const int32_t* indexes, int32_t count, int32_t select)
{
    if (count == 0)
        return;
    HWND list = GetDlgItem(dialog, id);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int32_t i = 0; i < count; ++i) {
        if (i == count - 1)
            SendMessage(list, WM_SETREDRAW, TRUE, 0);
        SendMessage(list, LB_SETSEL, static_cast<WPARAM>(select), indexes[i]);
    }
}

void gen_listboxClearSelections(HWND dialog, int32_t id)
{
    const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    if (count > 0)
        SendDlgItemMessage(dialog, id, LB_SELITEMRANGE, FALSE, MAKELPARAM(0, count - 1));
}

void gen_cancelToClose(HWND dialog, int32_t* once)
{
    if (*once != 0)
        return;
    *once = 1;
    SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
}

void gen_dualListBoxes_setButtonStates(HWND dialog, int32_t toFirst, int32_t toSecond, int32_t first, int32_t second)
{
    const bool secondSelected = SendDlgItemMessage(dialog, second, LB_GETSELCOUNT, 0, 0) > 0;
    const bool firstSelected = SendDlgItemMessage(dialog, first, LB_GETSELCOUNT, 0, 0) > 0;
    if (secondSelected)
        gen_cmenable(dialog, toFirst);
    else
        gen_cmdisable(dialog, toFirst);
    if (firstSelected)
        gen_cmenable(dialog, toSecond);
    else
        gen_cmdisable(dialog, toSecond);
}

void gen_dualListBoxes_transferSelections(HWND dialog, int32_t source, int32_t target, int32_t withData)
{
    HWND from = GetDlgItem(dialog, source);
    HWND to = GetDlgItem(dialog, target);
    const std::vector<int32_t> indexes = selectedIndexes(from);
    if (indexes.empty())
        return;
    SendMessage(from, WM_SETREDRAW, FALSE, 0);
    SendMessage(to, WM_SETREDRAW, FALSE, 0);
    for (int32_t index : indexes) {
        const std::string text = listText(from, index);
        LRESULT added;
        if (withData != 0)
            added = gen_addListboxItemWithData(dialog, target, text.c_str(),
                                               SendMessage(from, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        else
            added = SendMessage(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(to, LB_SETSEL, TRUE, added);
    }
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        SendMessage(from, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
    SendMessage(from, WM_SETREDRAW, TRUE, 0);
    SendMessage(to, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(from, nullptr, TRUE);
    InvalidateRect(to, nullptr, TRUE);
}

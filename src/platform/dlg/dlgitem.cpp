// Dialog items by id, and dialog units.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "dlgstate.h"
#include "plat/controls.h"
#include "screen.h"

using namespace plat;

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item && SetWindowText(item, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    int length = GetWindowTextLength(item);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(item, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    bool negative = isSigned && text[i] == '-';
    if (negative)
        ++i;
    if (i == text.size())
        return 0;
    unsigned long long value = 0;
    unsigned long long limit = isSigned ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > limit)
            return 0;
    }
    if (translated)
        *translated = TRUE;
    return negative ? static_cast<UINT>(0U - static_cast<UINT>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char buf[16];
    if (isSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    return SetDlgItemText(dialog, id, buf);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    Window* w = wnd_require(dialog);
    if (!w)
        return FALSE;
    for (HWND k : std::vector<HWND>(w->children)) {
        int id = GetDlgCtrlID(k);
        if (id >= first && id <= last)
            SendMessage(k, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!dlg_state(dialog) || !rect)
        return FALSE;
    *rect = RECT{dlg_toPixelsX(rect->left), dlg_toPixelsY(rect->top), dlg_toPixelsX(rect->right),
                 dlg_toPixelsY(rect->bottom)};
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    SIZE units = outline_dialogBaseUnits();
    return MAKELONG(units.cx, units.cy);
}

bool plat_dialogTemplate(HWND dialog, std::string& name, UINT& id)
{
    DialogState* s = dlg_state(dialog);
    if (!s)
        return false;
    name = s->templateName;
    id = s->templateId;
    return true;
}

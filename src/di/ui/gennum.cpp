#include "di/gennum.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/distart.h"
#include "di/gen.h"
#include "di/gentext.h"
#include "hi/himsg.h"
#include "objs/kwbctype.h"
#include "objs/msgcat.h"
#include "objs/pstring.h"

namespace {

constexpr int32_t MSG_INVALID_VALUE = 2012;
constexpr int32_t MSG_ONLY_HEX = 3085;
constexpr int32_t NUMBER_TEXT_SIZE = 257;
constexpr int32_t ITEM_STRING_SIZE = 1536;
constexpr uint32_t DECIMAL_LARGEST = 2147483647u;

struct NumberText {
    char text[NUMBER_TEXT_SIZE];
    int32_t length;
};

NumberText readNumberText(HWND dialog, int32_t id, bool upper)
{
    NumberText t{};
    t.length = gen_GetDlgItemText(dialog, id, t.text, NUMBER_TEXT_SIZE);
    if (upper)
        CharUpper(t.text);
    return t;
}

uint32_t report(int32_t* valid, int32_t* empty, int32_t isValid, int32_t isEmpty, uint32_t value)
{
    *valid = isValid;
    *empty = isEmpty;
    return value;
}

void invalidBox(int32_t messageId)
{
    int pressed = 0;
    gen_messageBox(&pressed, di_boxOwner(), RingString(messageId), di_caption(), MB_OK | MB_ICONERROR);
}

} // namespace

int32_t gen_GetDlgItemText(HWND dialog, int32_t id, LPSTR buffer, int32_t size)
{
    GetDlgItemText(dialog, id, buffer, size);
    gen_trimBlanks(buffer);
    return lstrlen(buffer);
}

std::string gen_GetDlgItemString(HWND dialog, int32_t id)
{
    char text[ITEM_STRING_SIZE];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void gen_SetDlgItemString(HWND dialog, int32_t id, const std::string& text)
{
    SetDlgItemText(dialog, id, text.c_str());
}

uint32_t gen_ulGetDlgItemDecimal(HWND dialog, int32_t id, int32_t* valid, int32_t* empty)
{
    const NumberText t = readNumberText(dialog, id, false);
    if (t.length == 0)
        return report(valid, empty, 0, 1, 0);
    uint64_t value = 0;
    for (int32_t i = 0; i < t.length; ++i) {
        if (!kwb_isdigit(t.text[i]))
            return report(valid, empty, 0, 0, 0);
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(t.text[i] - '0'), DECIMAL_LARGEST);
    }
    return report(valid, empty, 1, 0, static_cast<uint32_t>(value));
}

uint32_t gen_ulGetDlgItemHex(HWND dialog, int32_t id, int32_t* valid, int32_t* empty)
{
    const NumberText t = readNumberText(dialog, id, true);
    if (t.length == 0)
        return report(valid, empty, 0, 1, 0);
    // The conversion's failure value cannot be told from FFFFFFFF.
    const uint32_t value = aToUnsignedLong(t.text);
    if (value == 0xFFFFFFFFu)
        return report(valid, empty, 0, 0, 0);
    return report(valid, empty, 1, 0, value);
}

uint32_t gen_ulGetDlgItemLookup(HWND dialog, int32_t id, const VALUETEXT* table, int32_t count, int32_t* valid,
                                int32_t* empty)
{
    const NumberText t = readNumberText(dialog, id, true);
    if (t.length == 0)
        return report(valid, empty, 1, 1, 0);
    uint32_t value = 0;
    if (convert_szValue2ulValue(table, count, t.text, &value) == 0)
        return report(valid, empty, 0, 0, 0);
    return report(valid, empty, 1, 0, value);
}

void gen_invalidEditValue(HWND dialog, int32_t id)
{
    invalidBox(MSG_INVALID_VALUE);
    HWND control = GetDlgItem(dialog, id);
    char className[32] = {};
    GetClassName(control, className, sizeof className);
    if (lstrcmpi(className, "edit") == 0)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void gen_invalidComboValue(HWND dialog, int32_t id)
{
    invalidBox(MSG_INVALID_VALUE);
    HWND control = GetDlgItem(dialog, id);
    SendMessage(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SetFocus(control);
}

void gen_invalidHexEditValue(HWND dialog, int32_t id)
{
    invalidBox(MSG_ONLY_HEX);
    HWND control = GetDlgItem(dialog, id);
    SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

int32_t gen_focusOnFieldInError(HWND dialog, const VALUETEXT* table, int32_t count)
{
    std::string field = hiGetErrFieldStr();
    // The dialogs know the host's field PRIPNID as PRIPRID.
    if (field == "PRIPNID")
        field = "PRIPRID";
    while (!field.empty() && field.back() == ' ')
        field.pop_back();
    uint32_t id = 0;
    if (convert_szValue2ulValue(table, count, field.c_str(), &id) == 0)
        return 0;
    SetFocus(GetDlgItem(dialog, static_cast<int32_t>(id)));
    return 1;
}

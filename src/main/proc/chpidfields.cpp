// The fields of the CHPID dialogs as both read and show them.
#include "main/chpidfields.h"

#include <cctype>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/chpidtype.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

constexpr uint32_t MAX_SWITCH = 0xFF;

std::string trimmed(HWND dialog, int32_t id)
{
    // The buffer takes 63 characters and the terminating null, far more than the fields read
    // through here need.
    char text[64] = {};
    gen_GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace

std::string chpid_typeName(const std::string& text)
{
    std::string name = text.substr(0, CHPID_TYPE_CHARS);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

uint32_t chpid_typeOfField(HWND dialog, int32_t id)
{
    const std::string name = chpid_typeName(trimmed(dialog, id));
    // An empty field yields 0 without a table lookup.
    return name.empty() ? 0 : chpidtype_atoul(name.c_str());
}

uint32_t chpid_modeOfButtons(HWND dialog)
{
    uint32_t mode = 0;
    const int buttons[] = {CHPID_IDC_DEDICATED, CHPID_IDC_RECONFIGURABLE, CHPID_IDC_SHARED, CHPID_IDC_SPANNED};
    // The mode is the button's place in the array plus one, so shared gives 3, and 0 means that
    // none is checked.
    for (uint32_t i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(dialog, buttons[i]) == BST_CHECKED)
            mode = i + 1;
    return mode;
}

bool chpid_readSwitch(HWND dialog, int32_t id, uint32_t* present, uint32_t* switchId)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t value = gen_ulGetDlgItemHex(dialog, id, &valid, &empty);
    // Emptiness is tested before validity, because a blank field means "no switch" and is no
    // error.
    if (empty) {
        *present = CHPID_NO;
        *switchId = 0;
        return true;
    }
    // FF is the highest number taken; 100 is refused, and both outputs then stay as they were.
    if (!valid || value > MAX_SWITCH) {
        gen_invalidComboValue(dialog, id);
        return false;
    }
    *present = CHPID_YES;
    *switchId = value;
    return true;
}

bool chpid_readPchid(HWND dialog, int32_t id, uint32_t count, uint32_t maxPchid, uint32_t* pchid, uint32_t* present)
{
    const std::string text = trimmed(dialog, id);
    // The asterisk must be handled before the hex test, which would refuse it.
    if (text == "*") {
        *pchid = CHPID_PCHID_ANY;
        *present = CHPID_YES;
        return true;
    }
    // Four digits at most keep stoul from overflowing. Empty text also passes, as it has no wrong
    // character, and counts as 0.
    const bool hex = text.size() <= 4 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    const uint32_t value = hex && !text.empty() ? static_cast<uint32_t>(std::stoul(text, nullptr, 16)) : 0;
    // The whole run must fit, not just its start: 1F0 with a count of 16 ends at 1FF. A count of 0
    // adds nothing.
    if (!hex || value + (count > 0 ? count - 1 : 0) > maxPchid) {
        chpid_refuse(dialog, id, MSGID_PCHID_NUMBER_IS_INVALID_RESPECIFY);
        return false;
    }
    *pchid = value;
    *present = text.empty() ? CHPID_NO : CHPID_YES;
    return true;
}

void chpid_setComboValue(HWND dialog, int32_t comboId, uint32_t value)
{
    gen_comboClearListbox(dialog, comboId);
    const std::string text = std::to_string(value);
    const LRESULT at = SendDlgItemMessage(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessage(dialog, comboId, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(value));
    SendDlgItemMessage(dialog, comboId, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void chpid_hideControl(HWND dialog, int32_t id)
{
    gen_hideControl(dialog, id);
    HWND control = GetDlgItem(dialog, id);
    // A hidden control that kept WS_GROUP would still start a new group and so split its
    // neighbours for the arrow keys.
    if (control != nullptr)
        SetWindowLong(control, GWL_STYLE, GetWindowLong(control, GWL_STYLE) & ~static_cast<LONG>(WS_GROUP));
}

void chpid_refuse(HWND dialog, int32_t id, int32_t messageId)
{
    gen_messageInfo(RingString(messageId));
    gen_selectField(dialog, id);
}

/*
 * Field handling shared by the crossbar switch dialogs: limiting, showing and reading the texts,
 * checking the label, and filling and reading the count combos. The read functions return what was
 * entered and show no message for it. Callers report a bad count themselves, while
 * crossbr1_checkLabel shows its own error box.
 */
#include "xbarfields.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/objbar.h"
#include "main/connect/crossbar.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"

namespace {

// The limits count characters; the read buffers below add one for the terminating null, so a full
// 16 character label needs 17.
constexpr int kLabelLimit = 16;
constexpr int kSerialLimit = 16;
constexpr int kShortNameLimit = 2;
constexpr char kLabelWithDot[] = "crossbar switch label must not contain \".\"";

bool labelTaken(const std::string& label, const tagSWITCH* edited)
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        const auto* other = reinterpret_cast<const tagSWITCH*>(record);
        // With `edited` null, as when creating, no record is left out. lstrcmp is case sensitive,
        // so labels differing just in case count as different.
        if (other != edited && lstrcmp(other->szName, label.c_str()) == 0)
            return true;
    }
    return false;
}

} // namespace

void xbarfields_limitTexts(HWND dialog)
{
    SendDlgItemMessage(dialog, CROSSBAR_IDC_LABEL, EM_LIMITTEXT, kLabelLimit, 0);
    SendDlgItemMessage(dialog, CROSSBAR_IDC_SERIAL, EM_LIMITTEXT, kSerialLimit, 0);
    SendDlgItemMessage(dialog, CROSSBAR_IDC_SHORT_NAME, EM_LIMITTEXT, kShortNameLimit, 0);
}

void xbarfields_showTexts(HWND dialog, const tagSWITCH* crossbar)
{
    SetDlgItemText(dialog, CROSSBAR_IDC_LABEL, crossbar->szName);
    SetDlgItemText(dialog, CROSSBAR_IDC_SHORT_NAME, crossbar->szShortName);
    SetDlgItemText(dialog, CROSSBAR_IDC_SERIAL, crossbar->szSerial);
}

CrossbarTexts xbarfields_readTexts(HWND dialog)
{
    CrossbarTexts texts;
    char text[kLabelLimit + 1] = {};
    gen_GetDlgItemText(dialog, CROSSBAR_IDC_LABEL, text, sizeof text);
    texts.label = text;
    char shortName[kShortNameLimit + 1] = {};
    GetDlgItemText(dialog, CROSSBAR_IDC_SHORT_NAME, shortName, sizeof shortName);
    texts.shortName = shortName;
    char serial[kSerialLimit + 1] = {};
    GetDlgItemText(dialog, CROSSBAR_IDC_SERIAL, serial, sizeof serial);
    texts.serial = serial;
    return texts;
}

bool crossbr1_checkLabel(HWND dialog, const std::string& label, const tagSWITCH* edited)
{
    // The first rule broken decides the message: empty, then taken, then the full stop. One box is
    // shown at most.
    const char* refusal = nullptr;
    if (label.empty())
        refusal = RingString(MSGID_CROSSBAR_SWITCH_LABEL_MAY_NOT);
    else if (labelTaken(label, edited))
        refusal = RingString(MSGID_CROSSBAR_SWITCH_LABEL_ALREADY_IN);
    else if (label.find('.') != std::string::npos)
        refusal = kLabelWithDot;
    if (refusal == nullptr)
        return true;
    gen_messageError(refusal);
    SetFocus(GetDlgItem(dialog, CROSSBAR_IDC_LABEL));
    return false;
}

void xbarfields_fillCount(HWND dialog, int id, int32_t from, int32_t shown)
{
    // Entries run upward from `from`; a value above 32 adds none. The temporary string lives until
    // the message call returns.
    for (int32_t n = from; n <= 32; ++n)
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(n).c_str()));
    // The text is set directly instead of selecting a row, so `shown` need not be among the
    // entries.
    SetDlgItemText(dialog, id, std::to_string(shown).c_str());
}

int32_t xbarfields_readCount(HWND dialog, int id)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t count = gen_ulGetDlgItemDecimal(dialog, id, &valid, &empty);
    // The range is tested while the value is unsigned, so a huge number cannot turn negative in
    // the cast. Thus 1 and 32 are returned, while 0, 33 and an empty field give -1.
    if (!valid || empty || count < 1 || count > 32)
        return -1;
    return static_cast<int32_t>(count);
}

std::string xbarfields_interfaceText(const void* portOrLink)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(portOrLink, text, sizeof text, OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION);
    return text;
}

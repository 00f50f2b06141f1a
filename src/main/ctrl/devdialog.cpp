/*
 * Runs the type, filter and usage controls that device dialogs have in common. prepareCombos has
 * to come first, since selectClass searches the filter items it adds. The type and usage lists are
 * filled on each drop-down, the type list from typeSources_ or class_ as they stand at that
 * moment. Where a combo's edit field must change, onCommand posts a message that handleMessage
 * carries out later.
 */
#include "devdialog.h"

#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/wm.h>

#include "cuprompts.h"
#include "di/gen.h"
#include "hi/hiframe.h"
#include "main/ctrl/devchoice.h"
#include "main/ctrl/devdialogs.h"
#include "main/dlgtemplate.h"

namespace {

// The host level that knows remote-copy usages of devices.
constexpr int32_t TWIL_USAGE_LEVEL = 31;
// Posted to the dialog so that they happen after the combo's notification:
// the usage code (wParam) put into the usage combo's edit field, the type
// text cleared after a filter change.
constexpr UINT WM_USAGE_CHOSEN = WM_APP;
constexpr UINT WM_CLEAR_TYPE = WM_APP + 1;

constexpr DWORD kDevPromptCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP;

// The text of the combo's selected item; empty without one.
std::string comboSelectedText(HWND dialog, int id)
{
    const LRESULT at = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR)
        return {};
    const LRESULT length = SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
    if (length <= 0)
        return {};
    // One character more than the length leaves room for the terminating null, which the resize
    // below drops again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

} // namespace

void DeviceDialog::prepareCombos()
{
    devcre_fillClassFilterCombo(hwnd, DEVCRE_IDC_FILTER);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_FILTER, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so class_ is set by hand to match the first item,
    // whose data is "0".
    class_ = "0";
    SendDlgItemMessage(hwnd, DEVCRE_IDC_TYPE, CB_LIMITTEXT, DEVCRE_TYPE_MODEL_SIZE, 0);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_TWIL, CB_LIMITTEXT, DEVCRE_USAGE_SIZE, 0);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_DESCRIPTION, EM_LIMITTEXT, DEVCRE_DESCRIPTION_SIZE, 0);
    gen_preparePromptableCombo(hwnd, DEVCRE_IDC_TYPE);
    gen_preparePromptableCombo(hwnd, DEVCRE_IDC_TWIL);
    if (hi_rhomSupports(TWIL_USAGE_LEVEL) != 0)
        EnableWindow(GetDlgItem(hwnd, DEVCRE_IDC_TWIL), FALSE);
}

// Compares the value's decimal text with each item's data, so 3 matches the item holding "3".
// Without a match, both the selection and class_ stay as they were.
void DeviceDialog::selectClass(uint32_t value)
{
    const std::string wanted = std::to_string(value);
    const LRESULT count = SendDlgItemMessage(hwnd, DEVCRE_IDC_FILTER, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const auto* data = reinterpret_cast<const char*>(
            SendDlgItemMessage(hwnd, DEVCRE_IDC_FILTER, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (data != nullptr && wanted == data) {
            SendDlgItemMessage(hwnd, DEVCRE_IDC_FILTER, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            class_ = wanted;
            return;
        }
    }
}

std::string DeviceDialog::read(int id, int32_t size) const
{
    std::string text(static_cast<size_t>(size) + 1, '\0');
    gen_GetDlgItemText(hwnd, id, text.data(), size + 1);
    // Cuts the buffer at its first null, so that the trim sees the real end of the text and not
    // the padding.
    text.resize(std::char_traits<char>::length(text.c_str()));
    cuprompt_trim(text);
    return text;
}

LRESULT DeviceDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USAGE_CHOSEN) {
        const char code[2] = {static_cast<char>(wParam), '\0'};
        SetDlgItemText(hwnd, DEVCRE_IDC_TWIL, code);
        return 1;
    }
    if (message == WM_CLEAR_TYPE) {
        SetDlgItemText(hwnd, DEVCRE_IDC_TYPE, "");
        return 1;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

LRESULT DeviceDialog::onCommand(int id, HWND, int code)
{
    if (id == DEVCRE_IDC_FILTER && code == CBN_SELCHANGE) {
        LPARAM data = 0;
        if (gen_comboGetCurSelData(hwnd, id, &data) && data != 0)
            class_ = reinterpret_cast<const char*>(data);
        // The type typed so far may not belong to the new class, so it is cleared along with the
        // filter change.
        PostMessage(hwnd, WM_CLEAR_TYPE, 0, 0);
    } else if (id == DEVCRE_IDC_TYPE && code == CBN_DROPDOWN) {
        // Control units given through offerTypesOf take precedence; the filter's class counts only
        // when there are none.
        if (!typeSources_.empty())
            devcre1_fillDeviceTypeCombo(hwnd, id, typeSources_);
        else
            devcre_fillTypeModelCombo(hwnd, id, class_.c_str());
    } else if (id == DEVCRE_IDC_TWIL && code == CBN_DROPDOWN) {
        devcre_fillTwilUsageCombo(hwnd, id);
    } else if (id == DEVCRE_IDC_TWIL && (code == CBN_SELCHANGE || code == CBN_CLOSEUP)) {
        // Picking "X  some text" would leave that whole entry in the edit field; the posted
        // message replaces it with "X".
        const std::string chosen = comboSelectedText(hwnd, id);
        if (!chosen.empty())
            PostMessage(hwnd, WM_USAGE_CHOSEN, static_cast<WPARAM>(static_cast<unsigned char>(chosen[0])), 0);
    }
    return 0;
}

// Labels sit 2 units below their fields' top to line up with the text. With top 52 the fields
// start at 52, 70 and 88, so the next free row is top + 3 * DEVDIALOG_ROW.
std::vector<PlatDialogItem> devdialog_commonRows(int top)
{
    return {
        DlgLText("Device Ty&pe:", -1, 6, top + 2, 80, 8),
        DlgComboBox(DEVCRE_IDC_TYPE, 90, top, 80, 100, kDevPromptCombo),
        DlgLText("&Filter:", -1, 6, top + DEVDIALOG_ROW + 2, 80, 8),
        DlgComboBox(DEVCRE_IDC_FILTER, 90, top + DEVDIALOG_ROW, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("&Description:", -1, 6, top + 2 * DEVDIALOG_ROW + 2, 80, 8),
        DlgEditText(DEVCRE_IDC_DESCRIPTION, 90, top + 2 * DEVDIALOG_ROW, 152, 12, ES_AUTOHSCROLL | WS_TABSTOP),
    };
}

std::vector<PlatDialogItem> devdialog_usageRow(int top)
{
    return {
        DlgLText("TWIL &Usage:", -1, 6, top + 2, 80, 8),
        DlgComboBox(DEVCRE_IDC_TWIL, 90, top, 100, 100, kDevPromptCombo),
    };
}

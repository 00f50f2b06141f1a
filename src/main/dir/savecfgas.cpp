// SAVE_DIRECTOR_CONFIG_AS: the working copy of the configuration being
// edited written to another configuration: another ID, another switch, or
// the other location (the UPKO or the switch itself).
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <cstdio>
#include <string>
#include <vector>

#include "di/dircfg.h"
#include "di/dircfgr.h"
#include "di/gen.h"
#include "dirsmall.h"
#include "hi/hswitch.h"
#include "main/dir/dcfgcollect.h"
#include "main/dir/dcfgdlgs.h"
#include "main/dir/dcfglist.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

namespace {

// CB_LIMITTEXT takes this as a count of characters, without a terminating null.
constexpr int32_t SAVEAS_ID_SIZE = 8;
// This is the limit for the UPKO and also for the edit field itself, so the field can hold a text
// that is too long for the switch; onOK tests for that.
constexpr int32_t SAVEAS_DESCRIPTION_SIZE = 32;
// The switch itself keeps shorter descriptions than the UPKO.
constexpr int32_t SAVEAS_SWITCH_DESCRIPTION_SIZE = 24;
constexpr char SAVEAS_TOO_LONG[] =
    "The description is too long.\r\n\r\nRe-enter the description using %d or fewer characters.";
constexpr char SAVEAS_EXISTS_IN_UPKO[] =
    "A configuration with this name already exists in the UPKO. Do you want to overwrite it?";
constexpr char SAVEAS_EXISTS_ON_SWITCH[] =
    "A configuration with this name already exists on the switch. Do you want to overwrite it?";

// WS_GROUP on the first radio button opens the pair and WS_GROUP on the check box closes it, so
// the arrow keys stay between the two locations. The switch can only be picked from its list,
// while the configuration box also takes a typed ID, which is how a new configuration gets its
// name.
PlatDialog saveAsTemplate()
{
    return dlgtemplate_standard(
        DCFG_SAVE_AS_DIALOG, "Save This Switch Configuration As", 262, 126,
        {
            DlgLText("S&witch:", -1, 6, 8, 64, 8),
            DlgComboBox(DCFG_IDC_SWITCH, 72, 6, 40, 96, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&Configuration:", -1, 6, 26, 64, 8),
            DlgComboBox(DCFG_IDC_CONFIG_ID, 72, 24, 60, 96, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&Description:", -1, 6, 44, 64, 8),
            DlgEditText(DCFG_IDC_DESCRIPTION, 72, 42, 184, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgGroupBox("Save in", -1, 6, 60, 120, 38),
            DlgAutoRadioButton("&UPKO", DCFG_IDC_IN_UPKO, 12, 72, 100, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Switch", DCFG_IDC_ON_SWITCH, 12, 84, 100, 10),
            DlgAutoCheckBox("Co&py port names", DCFG_IDC_COPY_NAMES, 136, 72, 100, 10, WS_GROUP | WS_TABSTOP),
        },
        DlgButtonRow{50, 106, 56, true});
}

} // namespace

// The template carries the ID DCFG_SAVE_AS_DIALOG, the one run passes to doModal.
void savecfgas_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, saveAsTemplate());
}

SaveDircfgAsDialog::SaveDircfgAsDialog() : WinDialog(DCFG_SAVE_AS_HELP, 0) {}

// Both members are set before doModal because onInitDialog reads them to preselect the switch and
// the location. After that, location_ follows the radio buttons, while hswitch_ stays as the
// fallback of selectedSwitch.
bool SaveDircfgAsDialog::run(HWND owner, tagHSWITCH* hswitch, uint32_t location)
{
    hswitch_ = hswitch;
    location_ = location;
    return doModal(owner, DCFG_SAVE_AS_DIALOG);
}

BOOL SaveDircfgAsDialog::onInitDialog(HWND focusControl)
{
    const HWND switches = GetDlgItem(hwnd, DCFG_IDC_SWITCH);
    std::vector<tagHSWITCH*> all;
    collectObjectsOfType(TYPE_HSWITCH, all);
    for (tagHSWITCH* s : all) {
        char number[8] = {};
        // The number is shown as at least two hexadecimal digits: switch 10 appears as 0A.
        std::snprintf(number, sizeof number, "%2.2X", static_cast<unsigned>(s->ulSwitchNum));
        const auto index = SendMessage(switches, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number));
        // The item carries the object's pointer, so selectedSwitch needs no search by number. The
        // list only borrows it: the switch objects have to outlive the dialog.
        SendMessage(switches, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s));
        if (s == hswitch_)
            SendMessage(switches, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    SendDlgItemMessage(hwnd, DCFG_IDC_CONFIG_ID, CB_LIMITTEXT, SAVEAS_ID_SIZE, 0);
    // The longer limit applies here whatever the starting location, since the user can still
    // change the location while the dialog is open.
    SendDlgItemMessage(hwnd, DCFG_IDC_DESCRIPTION, EM_LIMITTEXT, SAVEAS_DESCRIPTION_SIZE, 0);
    // A location other than HSWITCHCONFIG_IN_SWITCH is shown as the UPKO.
    CheckRadioButton(hwnd, DCFG_IDC_IN_UPKO, DCFG_IDC_ON_SWITCH,
                     location_ == HSWITCHCONFIG_IN_SWITCH ? DCFG_IDC_ON_SWITCH : DCFG_IDC_IN_UPKO);
    CheckDlgButton(hwnd, DCFG_IDC_COPY_NAMES, BST_UNCHECKED);
    return WinDialog::onInitDialog(focusControl);
}

// Without a selection, as when hswitch_ was not among the collected switches, the answer is the
// switch given to run.
tagHSWITCH* SaveDircfgAsDialog::selectedSwitch() const
{
    const auto index = SendDlgItemMessage(hwnd, DCFG_IDC_SWITCH, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return hswitch_;
    return reinterpret_cast<tagHSWITCH*>(SendDlgItemMessage(hwnd, DCFG_IDC_SWITCH, CB_GETITEMDATA, index, 0));
}

// Runs at each drop-down of the list and not when the switch or location changes, so the list is
// built from whatever is selected at that moment.
void SaveDircfgAsDialog::fillConfigurations()
{
    const HWND combo = GetDlgItem(hwnd, DCFG_IDC_CONFIG_ID);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    tagHSWITCH* target = selectedSwitch();
    // For the switch location the configurations are read again first; if that fails, the list
    // stays empty and shows no outdated entries.
    if (location_ == HSWITCHCONFIG_IN_SWITCH && !dircred_rereadSwitchConfigs(target, nullptr))
        return;
    std::vector<tagHSWITCHCONFIG*> configs;
    copyVlaToVector(target->vlaHSwitchConfigs, configs);
    for (tagHSWITCHCONFIG* c : configs) {
        // Only inactive configurations of the chosen location are offered. With the UPKO chosen,
        // one stored on the switch is left out even if it belongs to the same switch.
        if (c->ulLocation != location_ || HSwitchConfig_isActive(c))
            continue;
        const auto index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c->szId));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(c));
    }
}

// Looks the configuration up by the ID in the edit field, within the selected switch and location.
// If there is no match, a description already typed is kept.
void SaveDircfgAsDialog::showChosenDescription()
{
    const std::string id = dcfg_configIdText(hwnd, DCFG_IDC_CONFIG_ID);
    if (const tagHSWITCHCONFIG* c =
            HSwitchConfig_find(selectedSwitch(), id.c_str(), static_cast<E_MAT_LOCATION>(location_)))
        SetDlgItemText(hwnd, DCFG_IDC_DESCRIPTION, c->szDescription);
}

LRESULT SaveDircfgAsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // onCommand posts this message to the dialog itself, so it is handled once the combo box has
    // finished its own selection change.
    if (message == WM_DCFG_ID_CHOSEN) {
        showChosenDescription();
        return 0;
    }
    return WinDialog::handleMessage(message, wParam, lParam);
}

// Keeps location_ in step with the radio buttons, so the other methods read the member and need
// not query the buttons.
LRESULT SaveDircfgAsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case DCFG_IDC_IN_UPKO:
    case DCFG_IDC_ON_SWITCH:
        if (notificationCode == BN_CLICKED)
            location_ = id == DCFG_IDC_ON_SWITCH ? HSWITCHCONFIG_IN_SWITCH : HSWITCHCONFIG_IN_UPKO;
        return 0;
    case DCFG_IDC_CONFIG_ID:
        if (notificationCode == CBN_DROPDOWN)
            fillConfigurations();
        // The edit field takes the chosen ID only after this notification.
        if (notificationCode == CBN_SELCHANGE)
            PostMessage(hwnd, WM_DCFG_ID_CHOSEN, 0, 0);
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Checks run from the cheapest to the one that may need the switch: description, ID, then the
// question about overwriting. A return without EndDialog leaves the dialog open with the user's
// input, so a failed check or save can be corrected and tried again.
LRESULT SaveDircfgAsDialog::onOK()
{
    const std::string description = dircred_itemText(hwnd, DCFG_IDC_DESCRIPTION);
    const int32_t limit =
        location_ == HSWITCHCONFIG_IN_SWITCH ? SAVEAS_SWITCH_DESCRIPTION_SIZE : SAVEAS_DESCRIPTION_SIZE;
    // A description of 30 characters passes for the UPKO, where the limit is 32, but is refused
    // for the switch, where it is 24.
    if (static_cast<int32_t>(description.size()) > limit) {
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, SAVEAS_TOO_LONG, static_cast<int>(limit));
        int pressed = 0;
        gen_messageBox(&pressed, hwnd, text, oglobals_getAppName(), MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(hwnd, DCFG_IDC_DESCRIPTION));
        return 0;
    }
    const std::string id = dcfg_readConfigId(hwnd, DCFG_IDC_CONFIG_ID);
    if (id.empty())
        return 0;
    tagHSWITCH* target = selectedSwitch();
    // The list may never have been dropped down for this switch, so its configurations are read
    // again before the search for an existing one.
    if (location_ == HSWITCHCONFIG_IN_SWITCH)
        dircred_rereadSwitchConfigs(target, nullptr);
    // The search is tied to the location: the same ID in the other location raises no question.
    if (HSwitchConfig_find(target, id.c_str(), static_cast<E_MAT_LOCATION>(location_)) != nullptr) {
        int pressed = 0;
        gen_messageBox(&pressed, hwnd,
                       location_ == HSWITCHCONFIG_IN_SWITCH ? SAVEAS_EXISTS_ON_SWITCH : SAVEAS_EXISTS_IN_UPKO,
                       oglobals_getAppName(), MB_YESNO | MB_ICONQUESTION);
        if (pressed != IDYES)
            return 0;
    }
    if (save(target, id.c_str(), description.c_str()))
        EndDialog(hwnd, 1);
    return 0;
}

// Returns true only when the copy went through, which is what lets onOK close the dialog.
bool SaveDircfgAsDialog::save(tagHSWITCH* target, const char* id, const char* description)
{
    const BOOL copyNames = IsDlgButtonChecked(hwnd, DCFG_IDC_COPY_NAMES) == BST_CHECKED;
    // The switch is written at once, outside any unit; the UPKO through one.
    if (location_ == HSWITCHCONFIG_IN_SWITCH)
        return dircfg_copyTo(target, id, description, location_, copyNames, hwnd) != 0;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    // A failed copy must back out the unit started above, or it would stay open after the return.
    if (!dircfg_copyTo(target, id, description, location_, copyNames, hwnd)) {
        uow_backout();
        return false;
    }
    // The result of ending the unit counts too: if it fails, the save is reported as failed
    // although the copy itself succeeded.
    return uow_end(RingString(MSGID_SAVE_SWITCH_CONFIGURATION_AS)) != 0;
}

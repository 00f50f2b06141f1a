// The create and edit dialogs of the switch configuration list, one pair
// per location: a UPKO configuration is made and changed through the host
// in a unit of work, one held in the switch is written to the switch at
// once.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "di/dircfg.h"
#include "di/dircfgr.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "dirsmall.h"
#include "hi/hswitch.h"
#include "hi/portconfig.h"
#include "main/dir/dcfglist.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"

namespace {

constexpr char DCFGEDIT_CREATE_CAPTION[] = "Create Configuration for Switch %2.2lX";
constexpr char DCFGEDIT_EDIT_CAPTION[] = "Edit Configuration for Switch %2.2lX";
constexpr int32_t DCFGEDIT_ID_SIZE = 8;
constexpr int32_t DCFGEDIT_UPKO_DESCRIPTION_SIZE = 32;
// The switch keeps shorter descriptions than the UPKO.
constexpr int32_t DCFGEDIT_SWITCH_DESCRIPTION_SIZE = 24;

void setCaption(HWND dialog, const char* pattern, const tagHSWITCH* hswitch)
{
    char caption[64] = {};
    std::snprintf(caption, sizeof caption, pattern, static_cast<unsigned long>(hswitch->ulSwitchNum));
    SetWindowText(dialog, caption);
}

void limitFields(HWND dialog, int32_t descriptionSize)
{
    SendDlgItemMessage(dialog, DCFG_IDC_ID, EM_LIMITTEXT, DCFGEDIT_ID_SIZE, 0);
    SendDlgItemMessage(dialog, DCFG_IDC_CONFIG_DESCRIPTION, EM_LIMITTEXT, static_cast<WPARAM>(descriptionSize), 0);
}

// The ID field's text is taken as the user typed it: an ID the switch or the
// UPKO already has is found again whatever its case.
bool readNewId(HWND dialog, const tagHSWITCH* hswitch, uint32_t location, std::string* id)
{
    *id = dcfg_readConfigId(dialog, DCFG_IDC_ID);
    if (id->empty())
        return false;
    if (HSwitchConfig_find(hswitch, id->c_str(), static_cast<E_MAT_LOCATION>(location)) != nullptr) {
        gen_messageInfo(RingString(MSGID_ID_IS_NOT_UNIQUE));
        gen_selectField(dialog, DCFG_IDC_ID);
        return false;
    }
    return true;
}

std::vector<PlatDialogItem> idAndDescription(bool editableId)
{
    return {
        DlgLText("&ID:", -1, 6, 8, 50, 8),
        editableId ? DlgEditText(DCFG_IDC_ID, 58, 6, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP)
                   : DlgEditText(DCFG_IDC_ID, 58, 6, 60, 12, ES_AUTOHSCROLL | ES_READONLY),
        DlgLText("&Description:", -1, 6, 26, 50, 8),
        DlgEditText(DCFG_IDC_CONFIG_DESCRIPTION, 58, 24, 170, 12, ES_AUTOHSCROLL | WS_TABSTOP),
    };
}

std::vector<PlatDialogItem> withStateButtons(std::vector<PlatDialogItem> items, const char* group, bool generate)
{
    items.push_back(DlgGroupBox(group, -1, 6, 42, 222, 38));
    items.push_back(DlgAutoRadioButton("&Allowed", DCFG_IDC_ALLOWED, 12, 54, 100, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(DlgAutoRadioButton("&Prohibited", DCFG_IDC_PROHIBITED, 12, 66, 100, 10));
    if (generate)
        items.push_back(
            DlgAutoCheckBox("&Generate default matrix", DCFG_IDC_GENERATE, 6, 86, 150, 10, WS_GROUP | WS_TABSTOP));
    return items;
}

PlatDialog configTemplate(const char* name, const char* caption, std::vector<PlatDialogItem> items, short height)
{
    return dlgtemplate_standard(name, caption, 234, height, std::move(items),
                                DlgButtonRow{36, static_cast<int>(height - 20), 56, true});
}

} // namespace

void dcfgedit_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(
        module, configTemplate(DCFG_CREATE_I_DIALOG, "Create Configuration",
                               withStateButtons(idAndDescription(true), "Default connection state", true), 122));
    plat_registerDialog(module, configTemplate(DCFG_CREATE_S_DIALOG, "Create Configuration",
                                               withStateButtons(idAndDescription(true),
                                                                "Initial setting for dynamic connections", false),
                                               106));
    plat_registerDialog(
        module, configTemplate(DCFG_EDIT_I_DIALOG, "Edit Configuration",
                               withStateButtons(idAndDescription(false), "Default connection state", false), 106));
    plat_registerDialog(module, configTemplate(DCFG_EDIT_S_DIALOG, "Edit Configuration", idAndDescription(false), 62));
}

std::string dcfg_configIdText(HWND dialog, int id)
{
    std::string text = dircred_trimmed(dircred_itemText(dialog, id));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text.substr(0, DCFGEDIT_ID_SIZE);
}

std::string dcfg_readConfigId(HWND dialog, int id)
{
    std::string text = dcfg_configIdText(dialog, id);
    if (text.empty()) {
        gen_messageError(RingString(MSGID_ENTER_CONFIGURATION_NAME));
        gen_selectField(dialog, id);
    }
    return text;
}

void dcfg_fillNewSwitchSet(tagPORTCONFIGSET* set, bool allowed)
{
    portConfigSet_setDefConnectionState(set, 'N');
    const uint32_t state = allowed ? 'A' : 'P';
    for (int32_t a = 0; a < PORTCONFIG_PORTS; ++a)
        for (int32_t b = 0; b < PORTCONFIG_PORTS; ++b)
            portConfigSet_setRowState(set, a, b, state);
}

CreateDircfgInUPKODialog::CreateDircfgInUPKODialog(tagHSWITCH* hswitch)
    : WinDialog(DCFG_CREATE_I_HELP, 0), hswitch_(hswitch)
{
}

bool CreateDircfgInUPKODialog::run(HWND owner)
{
    return doModal(owner, DCFG_CREATE_I_DIALOG);
}

BOOL CreateDircfgInUPKODialog::onInitDialog(HWND focusControl)
{
    setCaption(hwnd, DCFGEDIT_CREATE_CAPTION, hswitch_);
    limitFields(hwnd, DCFGEDIT_UPKO_DESCRIPTION_SIZE);
    remembered_ = DCFG_IDC_ALLOWED;
    CheckRadioButton(hwnd, DCFG_IDC_ALLOWED, DCFG_IDC_PROHIBITED, remembered_);
    return WinDialog::onInitDialog(focusControl);
}

LRESULT CreateDircfgInUPKODialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (notificationCode != BN_CLICKED)
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    switch (id) {
    case DCFG_IDC_GENERATE:
        // A generated matrix takes its states from the other switches: the
        // default chosen waits until the box is cleared again.
        if (IsDlgButtonChecked(hwnd, DCFG_IDC_GENERATE) == BST_CHECKED)
            CheckDlgButton(hwnd, remembered_, BST_UNCHECKED);
        else
            CheckRadioButton(hwnd, DCFG_IDC_ALLOWED, DCFG_IDC_PROHIBITED, remembered_);
        return 0;
    case DCFG_IDC_ALLOWED:
    case DCFG_IDC_PROHIBITED:
        remembered_ = id;
        CheckDlgButton(hwnd, DCFG_IDC_GENERATE, BST_UNCHECKED);
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

LRESULT CreateDircfgInUPKODialog::onOK()
{
    std::string id;
    if (!readNewId(hwnd, hswitch_, HSWITCHCONFIG_IN_UPKO, &id))
        return 0;
    const std::string description = dircred_itemText(hwnd, DCFG_IDC_CONFIG_DESCRIPTION);
    const BOOL generate = IsDlgButtonChecked(hwnd, DCFG_IDC_GENERATE) == BST_CHECKED;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    tagHSWITCHCONFIG* made = nullptr;
    if (!dircfg_create(hswitch_, id.c_str(), description.c_str(), remembered_ == DCFG_IDC_ALLOWED ? 'A' : 'P', generate,
                       &made, hwnd)) {
        uow_backout();
        return 0;
    }
    if (uow_end(RingString(MSGID_CREATE_SWITCH_CONFIGURATION)))
        EndDialog(hwnd, 1);
    return 0;
}

CreateDircfgOnSwitchDialog::CreateDircfgOnSwitchDialog(tagHSWITCH* hswitch)
    : WinDialog(DCFG_CREATE_S_HELP, 0), hswitch_(hswitch)
{
}

bool CreateDircfgOnSwitchDialog::run(HWND owner)
{
    return doModal(owner, DCFG_CREATE_S_DIALOG);
}

BOOL CreateDircfgOnSwitchDialog::onInitDialog(HWND focusControl)
{
    setCaption(hwnd, DCFGEDIT_CREATE_CAPTION, hswitch_);
    limitFields(hwnd, DCFGEDIT_SWITCH_DESCRIPTION_SIZE);
    CheckRadioButton(hwnd, DCFG_IDC_ALLOWED, DCFG_IDC_PROHIBITED, DCFG_IDC_ALLOWED);
    return WinDialog::onInitDialog(focusControl);
}

LRESULT CreateDircfgOnSwitchDialog::onOK()
{
    std::string id;
    if (!readNewId(hwnd, hswitch_, HSWITCHCONFIG_IN_SWITCH, &id))
        return 0;
    const std::string description = dircred_itemText(hwnd, DCFG_IDC_CONFIG_DESCRIPTION);
    const auto set = std::make_unique<tagPORTCONFIGSET>();
    dcfg_fillNewSwitchSet(set.get(), IsDlgButtonChecked(hwnd, DCFG_IDC_ALLOWED) == BST_CHECKED);
    // The switch takes it at once: no unit of work.
    if (dircfgr_createOrUpdate(hswitch_, id.c_str(), description.c_str(), set.get(), DirCfgPortNames(PORTCONFIG_PORTS),
                               hwnd))
        EndDialog(hwnd, 1);
    return 0;
}

EditDircfgDialog::EditDircfgDialog(tagHSWITCHCONFIG* config)
    : WinDialog(config->ulLocation == HSWITCHCONFIG_IN_SWITCH ? DCFG_EDIT_S_HELP : DCFG_EDIT_I_HELP, 0), config_(config)
{
}

bool EditDircfgDialog::run(HWND owner)
{
    switch (config_->ulLocation) {
    case HSWITCHCONFIG_IN_UPKO:
        return doModal(owner, DCFG_EDIT_I_DIALOG);
    case HSWITCHCONFIG_IN_SWITCH:
        return doModal(owner, DCFG_EDIT_S_DIALOG);
    default:
        LOCALASSERT(!"a switch configuration is held in the UPKO or in the switch");
        return false;
    }
}

BOOL EditDircfgDialog::onInitDialog(HWND focusControl)
{
    const bool inUpko = config_->ulLocation == HSWITCHCONFIG_IN_UPKO;
    setCaption(hwnd, DCFGEDIT_EDIT_CAPTION, config_->lpHSwitch);
    limitFields(hwnd, inUpko ? DCFGEDIT_UPKO_DESCRIPTION_SIZE : DCFGEDIT_SWITCH_DESCRIPTION_SIZE);
    SetDlgItemText(hwnd, DCFG_IDC_ID, config_->szId);
    SetDlgItemText(hwnd, DCFG_IDC_CONFIG_DESCRIPTION, config_->szDescription);
    // A configuration without a default ('N', saved from the switch) shows
    // neither button.
    const uint32_t state = config_->portConfigSet.ulDefaultState;
    if (inUpko && (state == 'A' || state == 'P'))
        CheckRadioButton(hwnd, DCFG_IDC_ALLOWED, DCFG_IDC_PROHIBITED,
                         state == 'A' ? DCFG_IDC_ALLOWED : DCFG_IDC_PROHIBITED);
    return WinDialog::onInitDialog(focusControl);
}

LRESULT EditDircfgDialog::onOK()
{
    const std::string description = dircred_itemText(hwnd, DCFG_IDC_CONFIG_DESCRIPTION);
    if (config_->ulLocation == HSWITCHCONFIG_IN_SWITCH) {
        if (dircfgr_createOrUpdate(config_->lpHSwitch, config_->szId, description.c_str(), nullptr, {}, hwnd))
            EndDialog(hwnd, 1);
        return 0;
    }
    const uint32_t old = config_->portConfigSet.ulDefaultState;
    const uint32_t state = IsDlgButtonChecked(hwnd, DCFG_IDC_ALLOWED) == BST_CHECKED      ? 'A'
                           : IsDlgButtonChecked(hwnd, DCFG_IDC_PROHIBITED) == BST_CHECKED ? 'P'
                                                                                          : old;
    if (description == config_->szDescription && state == old) {
        EndDialog(hwnd, 0);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    if (!dircfg_update(config_, description.c_str(), state, hwnd)) {
        uow_backout();
        return 0;
    }
    if (uow_end(RingString(MSGID_EDIT_SWITCH_CONFIGURATION)))
        EndDialog(hwnd, 1);
    return 0;
}

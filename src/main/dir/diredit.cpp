// EDIT_DIRECTOR: the host attributes of a switch, its port counts and
// internal control unit and device, and the dialogs of its user data, its
// ports and its internal controller; the switch id stays as it is.
#include "dirsmall.h"

#include <cstdio>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/gen.h"
#include "di/hswitchupd.h"
#include "hi/swqinfo.h"
#include "main/dir/dircred.h"
#include "main/dlgtemplate.h"
#include "main/pcuhcu.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"

namespace {

// Takes an unsigned long and writes at least two digits: switch 5 gives "changes to Switch 05".
constexpr char UNDO_CHANGES[] = "changes to Switch %2.2lX";
// Stands in the template in the shape of the real text, four digits, a space and a plus sign;
// dircred_showInternalCuDevice replaces it while the dialog is being set up.
constexpr char UNKNOWN_UNIT[] = "DDDD +";

// Leads from the field names of a refused update to the control to focus. Type and model are typed
// into one combo box, so two names lead to the same control.
const VALUETEXT kEditFields[] = {
    {DIRCRED_IDC_TYPE_MODEL, "SWIUNIT"}, {DIRCRED_IDC_TYPE_MODEL, "SWIMODL"},     {DIRCRED_IDC_SERIAL, "SWISER"},
    {DIRCRED_IDC_DESCRIPTION, "SWILOC"}, {DIRCRED_IDC_SWITCH_ADDRESS, "SWISWAD"},
};

std::string switchHex(uint32_t value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(value));
    return text;
}

class EditDirectorDialog : public WinDialog {
public:
    // The switch record is read from dir while the members are being set, so dir has to be checked
    // before construction, as dircred_runEditDirector does.
    explicit EditDirectorDialog(tagDIR* dir) : WinDialog(DIRCRED_EDIT_HELP, 1), dir_(dir), hswitch_(dir->lpHSwitch)
    {
        RECORD_CHECK(hswitch_, TYPE_HSWITCH);
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    // The first call counts every possible port, the second the installed ones. A range id of 0
    // asks for the count alone, as the dialog has no range field for installed ports.
    void showPortSummaries()
    {
        dircred_showPortSummary(hwnd, DIRCRED_IDC_PORT_COUNT, DIRCRED_IDC_PORT_RANGE, dir_, false);
        dircred_showPortSummary(hwnd, DIRCRED_IDC_INSTALLED_COUNT, 0, dir_, true);
    }
    bool readAddress(bool* present, uint32_t* address);

    tagDIR* dir_;
    tagHSWITCH* hswitch_;
};

// The text limits are the same constants that size the buffers in onOK, so what the user can type
// fits there uncut. Change both together.
BOOL EditDirectorDialog::onInitDialog(HWND)
{
    SetDlgItemText(hwnd, DIRCRED_IDC_SWITCH_ID, switchHex(hswitch_->ulSwitchNum).c_str());
    SendDlgItemMessage(hwnd, DIRCRED_IDC_TYPE_MODEL, CB_LIMITTEXT, DIRCRED_TYPE_MODEL_SIZE, 0);
    SetDlgItemText(hwnd, DIRCRED_IDC_TYPE_MODEL,
                   SWQInfo_typeModel(hswitch_->ulSwitchUnit, hswitch_->ulSwitchModel).c_str());
    SendDlgItemMessage(hwnd, DIRCRED_IDC_DESCRIPTION, EM_LIMITTEXT, DIRCRED_DESCRIPTION_SIZE, 0);
    SetDlgItemText(hwnd, DIRCRED_IDC_DESCRIPTION, hswitch_->ulSwitchLocation);
    SendDlgItemMessage(hwnd, DIRCRED_IDC_SERIAL, EM_LIMITTEXT, DIRCRED_SERIAL_SIZE, 0);
    SetDlgItemText(hwnd, DIRCRED_IDC_SERIAL, hswitch_->ulSwitchSerial);
    showPortSummaries();
    dircred_showInternalCuDevice(hwnd, dir_);
    // onCommand hands the internal controller to its editor without a null test, so the button is
    // disabled when the switch has none.
    if (dir_findInternalController(dir_) == nullptr)
        gen_cmdisable(hwnd, DIRCRED_IDC_CONTROLLER);
    dircred_fillTypeModelCombo(hwnd, DIRCRED_IDC_TYPE_MODEL);
    SendDlgItemMessage(hwnd, DIRCRED_IDC_SWITCH_ADDRESS, EM_LIMITTEXT, DIRCRED_ADDRESS_SIZE, 0);
    SetDlgItemText(hwnd, DIRCRED_IDC_SWITCH_ADDRESS,
                   hswitch_->eSwitchAddrPresent == 'Y' ? switchHex(hswitch_->ulSwitchAddr).c_str() : "");
    result = 0;
    return TRUE;
}

// Changes in the edit fields and the combo box arrive with other codes and are dropped here; their
// text is not read until OK.
LRESULT EditDirectorDialog::onCommand(int id, HWND, int code)
{
    if (code != BN_CLICKED)
        return 0;
    switch (id) {
    case DIRCRED_IDC_INFO:
        if (userflds_editUserData(hwnd, dir_->lpUserFields, &dir_->hdr) != 0)
            cancelToClose();
        return 1;
    case DIRCRED_IDC_CONTROLLER:
        if (pcuhcu_editController(hwnd, dir_findInternalController(dir_), nullptr) != 0) {
            cancelToClose();
            dircred_showInternalCuDevice(hwnd, dir_);
        }
        return 1;
    case DIRCRED_IDC_EDIT_PORTS:
        // The ports dialog ends a unit of work for each change of its own, so Cancel here cannot
        // take those back. The button becomes Close, and both counts are shown again.
        if (dircred_runSwitchPorts(hwnd, dir_) != 0) {
            cancelToClose();
            showPortSummaries();
        }
        return 1;
    default:
        return 0;
    }
}

// There are three outcomes. "1F" gives a present address of 0x1F, an empty field an absent one,
// and text that is no hex number is reported and returns false. The outputs are written in the
// last case too, so the caller must not use them after false.
bool EditDirectorDialog::readAddress(bool* present, uint32_t* address)
{
    int32_t valid = 0;
    int32_t empty = 0;
    *address = gen_ulGetDlgItemHex(hwnd, DIRCRED_IDC_SWITCH_ADDRESS, &valid, &empty);
    *present = !empty;
    if (empty) {
        // An absent address keeps the value the switch has, so that only
        // the flag tells the host of the change.
        *address = hswitch_->ulSwitchAddr;
        return true;
    }
    if (valid)
        return true;
    gen_invalidHexEditValue(hwnd, DIRCRED_IDC_SWITCH_ADDRESS);
    return false;
}

// Each path returns 0, and the dialog closes only through EndDialog. Any refusal therefore leaves
// it open with the user's input in place.
LRESULT EditDirectorDialog::onOK()
{
    // Each buffer has one byte more than its field's text limit, for the terminating null.
    char typeModel[DIRCRED_TYPE_MODEL_SIZE + 1] = {};
    char description[DIRCRED_DESCRIPTION_SIZE + 1] = {};
    char serial[DIRCRED_SERIAL_SIZE + 1] = {};
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_TYPE_MODEL, typeModel, sizeof typeModel);
    // Only the type and model are raised to uppercase, in place; the description and the serial
    // number keep the case they were typed in.
    CharUpper(typeModel);
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_DESCRIPTION, description, sizeof description);
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_SERIAL, serial, sizeof serial);
    std::string type;
    std::string model;
    dircred_splitTypeModel(typeModel, type, model);
    // A type is required but a model is not: "1234" passes with an empty model, while "-5" splits
    // into an empty type and is refused.
    if (type.empty()) {
        gen_messageError(DIRCRED_TYPE_REQUIRED);
        gen_selectField(hwnd, DIRCRED_IDC_TYPE_MODEL);
        return 0;
    }
    bool present = false;
    uint32_t address = 0;
    if (!readAddress(&present, &address))
        return 0;
    const uint32_t id = hswitch_->ulSwitchNum;
    // With nothing changed the dialog closes as after a success, but no unit of work is started,
    // so there is nothing to build or to undo.
    if (!HSwitch_hasChanged(hswitch_, id, description, serial, type.c_str(), model.c_str(), present, address)) {
        EndDialog(hwnd, 1);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    // A refused update puts the focus on the field at fault and backs the unit out, so the user
    // can correct the entry and press OK again from unchanged records.
    if (!HSwitch_update(hswitch_, id, description, serial, type.c_str(), model.c_str(), present, address, hwnd)) {
        gen_focusOnFieldInError(hwnd, kEditFields, static_cast<int32_t>(std::size(kEditFields)));
        uow_backout();
        return 0;
    }
    uow_markForBuild();
    char undoText[RINGSTRING_SIZE] = {};
    std::snprintf(undoText, sizeof undoText, UNDO_CHANGES, static_cast<unsigned long>(id));
    // The dialog closes only when the unit has ended; otherwise it stays open with the input as
    // typed.
    if (uow_end(undoText))
        EndDialog(hwnd, 1);
    return 0;
}

PlatDialog dirEditTemplate()
{
    // Without ES_AUTOHSCROLL an edit control takes no more text than its width shows, which would
    // cut a long description before its text limit is reached.
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(
        DIRCRED_EDIT_DIALOG, "Edit Switch", 288, 178,
        {
            DlgLText("Switch ID:", -1, 6, 8, 76, 8),
            DlgLText("", DIRCRED_IDC_SWITCH_ID, 84, 8, 24, 8),
            DlgLText("Switch &Address:", -1, 116, 8, 56, 8),
            DlgEditText(DIRCRED_IDC_SWITCH_ADDRESS, 174, 6, 24, 12, edit | ES_UPPERCASE),
            DlgLText("&Type-Model:", -1, 6, 26, 76, 8),
            DlgComboBox(DIRCRED_IDC_TYPE_MODEL, 84, 24, 70, 80,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&Description:", -1, 6, 44, 76, 8),
            DlgEditText(DIRCRED_IDC_DESCRIPTION, 84, 42, 140, 12, edit),
            DlgLText("Serial &No.:", -1, 6, 62, 76, 8),
            DlgEditText(DIRCRED_IDC_SERIAL, 84, 60, 60, 12, edit),
            DlgGroupBox("Ports", -1, 6, 78, 218, 42),
            DlgLText("Possible:", -1, 12, 92, 50, 8),
            DlgLText("", DIRCRED_IDC_PORT_COUNT, 64, 92, 24, 8),
            DlgLText("", DIRCRED_IDC_PORT_RANGE, 92, 92, 60, 8),
            DlgLText("Installed:", -1, 12, 106, 50, 8),
            DlgLText("", DIRCRED_IDC_INSTALLED_COUNT, 64, 106, 24, 8),
            DlgPushButton("&Edit...", DIRCRED_IDC_EDIT_PORTS, 168, 100, 50, 14, WS_TABSTOP),
            DlgGroupBox("Internal control unit", -1, 6, 124, 218, 48),
            DlgLText("Control Unit:", -1, 12, 138, 50, 8),
            DlgLText(UNKNOWN_UNIT, DIRCRED_IDC_INTERNAL_CU, 64, 138, 40, 8),
            DlgLText("Device:", -1, 12, 154, 50, 8),
            DlgLText(UNKNOWN_UNIT, DIRCRED_IDC_INTERNAL_DEVICE, 64, 154, 40, 8),
            DlgPushButton("&Controller...", DIRCRED_IDC_CONTROLLER, 160, 146, 58, 14, WS_TABSTOP),
            DlgPushButton("In&fo...", DIRCRED_IDC_INFO, 232, 66, 50, 14, WS_TABSTOP),
        },
        DlgButtonRow{232, 6, 18, false});
}

} // namespace

void diredit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, dirEditTemplate());
}

// The record check has to come before the constructor, which reads the switch through dir. The
// result is 1 or 0, and DirectorDialog::edit takes 0 to mean that nothing needs to be refreshed.
int32_t dircred_runEditDirector(HWND owner, tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    EditDirectorDialog dialog(dir);
    return dialog.doModal(owner, DIRCRED_EDIT_DIALOG) ? 1 : 0;
}

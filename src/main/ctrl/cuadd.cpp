// ADD_CONTROL_UNIT: after a new controller of several segments, one further
// control unit for one of its further segments, in a unit of work of its
// own, of the first control unit's type, model and serial number.
#include <cstdio>
#include <iterator>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprompts.h"
#include "cusmall.h"
#include "di/gen.h"
#include "di/hcuupd.h"
#include "main/ctrl/cudialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

// Leads from the host's field names to this dialog's controls, to put the focus on the field an
// addition failed on. Type, model and serial number have no row because they come from the
// parameters and not from a control.
const VALUETEXT kAddFields[] = {
    {PCUHCU_IDC_NUMBER, "CUICUID"},
    {PCUHCU_IDC_DESCRIPTION, "CUILOC"},
};

class AddControlUnitDialog : public WinDialog {
public:
    // Only a reference to the parameters is kept, so they must outlive the dialog;
    // cuadd_addControlUnit guarantees this by running it modally within its own call.
    explicit AddControlUnitDialog(const CuAddParams& params) : WinDialog(PCUHCU_ADD_CONTROL_UNIT_HELP, 1), p_(params) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        SendDlgItemMessage(hwnd, PCUHCU_IDC_NUMBER, CB_LIMITTEXT, CU_NUMBER_SIZE, 0);
        SendDlgItemMessage(hwnd, PCUHCU_IDC_SSID, EM_LIMITTEXT, CU_NUMBER_SIZE, 0);
        SendDlgItemMessage(hwnd, PCUHCU_IDC_DESCRIPTION, EM_LIMITTEXT, CU_DESCRIPTION_SIZE, 0);
        // The description is proposed from the first control unit's location and may be overtyped;
        // without a first control unit the field starts empty.
        SetDlgItemText(hwnd, PCUHCU_IDC_DESCRIPTION, p_.first != nullptr ? p_.first->szLocation : "");
        gen_selectComboEdit(hwnd, PCUHCU_IDC_NUMBER);
        gen_preparePromptableCombo(hwnd, PCUHCU_IDC_NUMBER);
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        // The number list is filled when it is first dropped down, not when the dialog opens. A
        // fill that returns 0 leaves the flag false, so the next drop-down tries again.
        if (id == PCUHCU_IDC_NUMBER && code == CBN_DROPDOWN && !numbersFilled_)
            numbersFilled_ = pcuhcu_fillCuNumberCombo(hwnd, id, nullptr) != 0;
        return 0;
    }
    LRESULT onOK() override
    {
        char description[CU_DESCRIPTION_SIZE + 1] = {};
        cuprompt_readText(hwnd, PCUHCU_IDC_DESCRIPTION, description, CU_DESCRIPTION_SIZE);
        uint32_t number = 0;
        int32_t ssid = -1;
        // Both fields are read before the unit of work starts, so refused input only returns to
        // the open dialog and there is nothing to back out.
        if (!cuprompt_readNumber(hwnd, &number) || !cuprompt_readSsid(hwnd, &ssid))
            return 0;
        if (!uow_start(__FILE_NAME__, __LINE__))
            return 0;
        // The two empty strings stand where the create dialog passes the physical label and the
        // device type, which are asked for only with a new controller.
        const tagHCU* made =
            HCu_addToSubsystem(nullptr, p_.subsystem, p_.controller, p_.segment, p_.description, number, ssid,
                               p_.unitType, p_.model, p_.serial, description, "", "", hwnd);
        if (made == nullptr) {
            gen_focusOnFieldInError(hwnd, kAddFields, static_cast<int32_t>(std::size(kAddFields)));
            uow_backout();
            return 0;
        }
        uow_markForBuild();
        char undoText[RINGSTRING_SIZE] = {};
        std::snprintf(undoText, sizeof undoText, RingString(MSGID_CREATION_OF_CONTROL_UNIT_3403),
                      static_cast<unsigned long>(made->ulCuNumber));
        // The dialog closes only when the unit of work ended successfully; otherwise it stays open
        // with the input in place.
        if (uow_end(undoText))
            EndDialog(hwnd, 1);
        return 0;
    }

private:
    const CuAddParams& p_;
    bool numbersFilled_ = false;
};

PlatDialog addControlUnitTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_ADD_CONTROL_UNIT_DIALOG, "Add Control Unit", 306, 84,
        {
            DlgLText("The Controller has more than one Segment.\nThis Control Unit will go into an additional "
                     "Segment.",
                     -1, 6, 6, 236, 18),
            DlgLText("Control &Unit Number:", -1, 6, 32, 80, 8),
            DlgComboBox(PCUHCU_IDC_NUMBER, 90, 30, 50, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&SSID (optional):", -1, 150, 32, 60, 8),
            DlgEditText(PCUHCU_IDC_SSID, 212, 30, 30, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
            DlgLText("&Description:", -1, 6, 50, 80, 8),
            DlgEditText(PCUHCU_IDC_DESCRIPTION, 90, 48, 152, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{250, 6, 18, false});
}

} // namespace

void cuadd_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, addControlUnitTemplate());
}

// Returns 1 only when a control unit was added. The loop over the further segments in
// ControlUnitDialog stops at any other value.
int32_t cuadd_addControlUnit(HWND owner, const CuAddParams& params)
{
    AddControlUnitDialog dialog(params);
    return dialog.doModal(owner, PCUHCU_ADD_CONTROL_UNIT_DIALOG) ? 1 : 0;
}

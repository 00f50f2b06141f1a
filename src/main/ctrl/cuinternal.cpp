// ADD_EXISTING_CONTROL_UNIT: an existing host control unit made internal to
// a director, connected on the host to the switch port behind the
// director's control-unit port; the director's CUP then brings its internal
// controller in line.
#include <cstdio>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprompts.h"
#include "cusmall.h"
#include "di/dierror.h"
#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hiwrap.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "hi/hcu.h"
#include "main/ctrl/cudialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace {

const VALUETEXT kExistingFields[] = {{PCUHCU_IDC_NUMBER, "CUICUID"}};

class AddExistingCuDialog : public WinDialog {
public:
    explicit AddExistingCuDialog(tagDIR* dir) : WinDialog(PCUHCU_ADD_EXISTING_HELP, 1), dir_(dir)
    {
        if (dir->lpHSwitch != nullptr)
            unitType_ = std::string(dir->lpHSwitch->ulSwitchUnit).substr(0, CU_SWITCH_TYPE_SIZE);
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        char name[RINGSTRING_SIZE] = {};
        shortNameObjectBarText(dir_, name, sizeof name);
        char format[RINGSTRING_SIZE] = {};
        GetDlgItemText(hwnd, PCUHCU_IDC_SWITCH_TEXT, format, sizeof format);
        char text[2 * RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, format, name);
        SetDlgItemText(hwnd, PCUHCU_IDC_SWITCH_TEXT, text);
        SendDlgItemMessage(hwnd, PCUHCU_IDC_NUMBER, CB_LIMITTEXT, CU_NUMBER_SIZE, 0);
        gen_selectComboEdit(hwnd, PCUHCU_IDC_NUMBER);
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id == PCUHCU_IDC_NUMBER && code == CBN_DROPDOWN && !filled_)
            fillNumbers();
        return 0;
    }
    LRESULT onOK() override;

private:
    // The control units of the switch's type that no switch port has.
    void fillNumbers()
    {
        filled_ = true;
        OclTemplate<tagHCU> ofType(16);
        hiHCu_allSetByType(ofType.getOclRef(), unitType_.c_str());
        for (const tagHCU* hcu : ofType.toVector()) {
            if (vla_size(hcu->vlaHPorts) > 0)
                continue;
            char number[20] = {};
            std::snprintf(number, sizeof number, "%04lX", static_cast<unsigned long>(hcu->ulCuNumber));
            SendDlgItemMessage(hwnd, PCUHCU_IDC_NUMBER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number));
        }
    }
    tagHPORT* cupPort() const
    {
        const tagDIRLINK* link = dir_findInternalDirLink(dir_);
        const tagDIRSOC* socket = link != nullptr ? dirPL_dirSoc(&link->hdr) : nullptr;
        return socket != nullptr ? socket->lpHPort : nullptr;
    }

    tagDIR* dir_;
    std::string unitType_;
    bool filled_ = false;
};

LRESULT AddExistingCuDialog::onOK()
{
    uint32_t number = 0;
    if (!cuprompt_readNumber(hwnd, &number))
        return 0;
    tagHCU* hcu = HCu_find(number);
    if (hcu == nullptr) {
        gen_invalidEditValue(hwnd, PCUHCU_IDC_NUMBER);
        return 0;
    }
    if (vla_size(hcu->vlaHPorts) > 0) {
        di_beepMessage(hwnd, MSGID_CONTROL_UNIT_IS_ALREADY_ATTACHED);
        gen_selectComboEdit(hwnd, PCUHCU_IDC_NUMBER);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    tagHPORT* port = cupPort();
    if (port == nullptr || !di_hiHCu_connectHPort(hcu, port)) {
        gen_focusOnFieldInError(hwnd, kExistingFields, static_cast<int32_t>(std::size(kExistingFields)));
        uow_backout();
        return 0;
    }
    dir_reevaluateCUP(dir_);
    uow_markForBuild();
    char undoText[RINGSTRING_SIZE] = {};
    std::snprintf(undoText, sizeof undoText, RingString(MSGID_MOVEMENT_OF_CONTROL_UNIT),
                  static_cast<unsigned long>(hcu->ulCuNumber));
    if (uow_end(undoText))
        EndDialog(hwnd, 1);
    return 0;
}

PlatDialog addExistingTemplate()
{
    return dlgtemplate_standard(
        PCUHCU_ADD_EXISTING_DIALOG, "Add Existing Control Unit to Internal Controller", 236, 62,
        {
            DlgLText("Specify a control unit to make internal to switch %s.", PCUHCU_IDC_SWITCH_TEXT, 6, 6, 224, 16),
            DlgLText("Control &Unit Number:", -1, 6, 26, 80, 8),
            DlgComboBox(PCUHCU_IDC_NUMBER, 90, 24, 50, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        },
        DlgButtonRow{32, 44, 64, true});
}

} // namespace

void cuinternal_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, addExistingTemplate());
}

int32_t pcuhcu_addExistingCuToInternalController(HWND owner, tagCONTROLLER* controller)
{
    tagDIR* dir = controller != nullptr && controller_isInternalDirectorCU(controller)
                      ? controller_findOwnerDir(controller)
                      : nullptr;
    if (dir == nullptr) {
        // The list's button is there for every controller; only a director's
        // internal controller takes a control unit this way.
        imt_printf("pcuhcu_addExistingCuToInternalController: %s is no director's internal controller",
                   controller != nullptr ? controller->szName : "(none)");
        return 0;
    }
    AddExistingCuDialog dialog(dir);
    return dialog.doModal(owner, PCUHCU_ADD_EXISTING_DIALOG) ? 1 : 0;
}

// The change of a string's physical description: CHOOSE_PHYSICAL_DESCRIPTION
// over every string type, the model's check of the one chosen, and the
// change in a unit of work of its own.
#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hos.h"
#include "di/stringtp.h"
#include "main/ctrl/cudialogs.h"
#include "main/ctrl/devdialogs.h"
#include "main/ctrl/strdialogs.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "strsmall.h"

namespace {

// Room for what the model's check says.
constexpr size_t STRING_VERDICT_TEXT_SIZE = 1536;

// Lists every string type with the present one selected. On OK the choice passes through the check
// and then the change, and the dialog closes only when both succeed, so a refused choice can be
// replaced by another.
class StringTypeChange : public WinDialog {
public:
    explicit StringTypeChange(tagHOS* hos) : WinDialog(DEVCRE_CHOOSE_STRING_TYPE_HELP, 1), hos_(hos) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, PCUHCU_IDC_HEADING, strsmall_name(hos_).c_str());
        devcre_fillStringTypeList(hos_, hwnd, PCUHCU_IDC_DESCRIPTIONS);
        SetFocus(GetDlgItem(hwnd, PCUHCU_IDC_DESCRIPTIONS));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        // A double click on a description counts as OK, provided a row is selected. Windows sends
        // CBN_DBLCLK only for a simple combo box, whose list is permanently open.
        if (id == PCUHCU_IDC_DESCRIPTIONS && code == CBN_DBLCLK &&
            SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0) != CB_ERR)
            return onOK();
        return 0;
    }
    LRESULT onOK() override
    {
        LPARAM data = 0;
        // The item data is the type's pointer, so no selection and a null pointer are refused
        // alike, before the cast.
        if (gen_comboGetCurSelData(hwnd, PCUHCU_IDC_DESCRIPTIONS, &data) == 0 || data == 0) {
            gen_messageError(RingString(MSGID_SELECT_PHYSICAL_DESCRIPTION_3460));
            return 0;
        }
        auto* type = reinterpret_cast<tagSTRINGTYPE*>(data);
        // The order matters: the change opens its unit of work only after the check has passed.
        if (!devcre_confirmStringTypeChange(hos_, type, hwnd) || !devcre_changeStringType(hos_, type, hwnd))
            return 0;
        EndDialog(hwnd, 1);
        return 0;
    }

private:
    tagHOS* hos_;
};

} // namespace

// Empties the control first, so it can be filled again without doubling the rows. Each row carries
// its type's pointer, which onOK reads back.
void devcre_fillStringTypeList(const tagHOS* hos, HWND window, int control)
{
    SendDlgItemMessage(window, control, CB_RESETCONTENT, 0, 0);
    OclTemplate<tagSTRINGTYPE> all(16);
    stringtp_allSet(all.getOclRef());
    for (tagSTRINGTYPE* type : all.toVector()) {
        const int32_t at = objrows_addComboItem(window, control, type->szName, type);
        // A negative row means there is no item to select.
        if (at >= 0 && type == hos->lpStringType)
            SendDlgItemMessage(window, control, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

// Asks the model without changing the string. On a refusal the model's reason comes first in a box
// owned by the window, then the general message.
bool devcre_confirmStringTypeChange(const tagHOS* hos, const tagSTRINGTYPE* type, HWND window)
{
    char reason[STRING_VERDICT_TEXT_SIZE] = {};
    if (hos_canChangeStringType(hos, type, false, nullptr, reason, sizeof reason))
        return true;
    // The box beeps first.
    int pressed = 0;
    gen_messageBox(&pressed, window, reason, oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
    gen_messageError(RingString(MSGID_SELECTED_PHYSICAL_DESCRIPTION_IS_NOT));
    return false;
}

// Makes the change without repeating the check, so call devcre_confirmStringTypeChange first. A
// change that reports 0 is backed out and gives false.
bool devcre_changeStringType(tagHOS* hos, tagSTRINGTYPE* type, HWND window)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    if (hos_changeStringType(hos, type, window) == 0) {
        uow_backout();
        return false;
    }
    uow_markForBuild();
    // The name for the unit's text is read after the change, so it is the string's name as it then
    // stands.
    uow_end(RingStringFilled(MSGID_CHANGES_TO_3500, strsmall_name(hos).c_str()).c_str());
    return uow_hasEnded() != 0;
}

bool devcre_runStringTypeChange(HWND owner, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    StringTypeChange dialog(hos);
    return dialog.doModal(owner, PCUHCU_CHOOSE_DESCRIPTION_DIALOG);
}

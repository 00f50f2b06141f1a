// A controller's display class and physical description: the class list,
// the subsystem types to choose from, and the change of its subsystem to
// another type, checked first and made in a unit of work of its own.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "ctrlsmall.h"
#include "di/ctrlchange.h"
#include "di/gen.h"
#include "di/subsystp.h"
#include "main/ctrl/ctrledit.h"
#include "main/ctrl/cudialogs.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objrows.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace {

// Both class codes are named because code below treats them apart: this one is skipped when the
// list is filled, and CLASS_OTHER is the fallback text.
constexpr uint16_t CLASS_TAMBO_CTC = 256;
constexpr uint16_t CLASS_OTHER = 128;
// Room for what the change check says.
constexpr int32_t VERDICT_TEXT_SIZE = 1536;
// These two verdicts of the change check open a message box; any other value lets the change go on
// without one.
constexpr int32_t VERDICT_REFUSED = 1;
constexpr int32_t VERDICT_ASK = 2;

// One row of the class table. Codes are compared whole and not as bits, so 3 matches neither DASD
// (1) nor Tape (2).
struct DisplayClass {
    uint16_t code;
    const char* text;
};

// In list order; the list leaves out the CTC class.
constexpr DisplayClass kDisplayClasses[] = {
    {1, "DASD"},
    {2, "Tape"},
    {4, "Terminal"},
    {8, "Unit record"},
    {16, "Telecommunications"},
    {32, "MICR/OCR"},
    {64, "Graphics"},
    {CLASS_TAMBO_CTC, "Tambo CTC"},
    {CLASS_OTHER, "Other"},
};

// The vector holds pointers to the type records and not copies, so a row's item data can be used
// as the record itself.
std::vector<tagSUBSYSTYPE*> allTypes()
{
    OclTemplate<tagSUBSYSTYPE> all(16);
    subsystp_allSet(all.getOclRef());
    return all.toVector();
}

// CHOOSE_PHYSICAL_DESCRIPTION over every type, for a controller whose
// subsystem takes the one chosen.
class DescriptionChange : public WinDialog {
public:
    explicit DescriptionChange(tagCONTROLLER* controller)
        : WinDialog(PCUHCU_CHOOSE_DESCRIPTION_HELP, 1), controller_(controller)
    {
    }
    // Null until onOK has made the change, so it is meant to be read only after doModal reports
    // success.
    tagSUBSYSTYPE* chosen() const { return chosen_; }

protected:
    // Returns FALSE because the focus has been set here by hand; TRUE would let the dialog manager
    // move it to its default control.
    BOOL onInitDialog(HWND) override
    {
        SetDlgItemText(hwnd, PCUHCU_IDC_HEADING, RingStringFilled(MSGID_CONTROLLER, controller_->szName).c_str());
        pcuhcu7_fillSubsystemTypes(controller_, hwnd, PCUHCU_IDC_DESCRIPTIONS);
        SetFocus(GetDlgItem(hwnd, PCUHCU_IDC_DESCRIPTIONS));
        return FALSE;
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (id == PCUHCU_IDC_DESCRIPTIONS && code == CBN_DBLCLK)
            return onOK();
        return 0;
    }
    LRESULT onOK() override
    {
        LPARAM data = 0;
        // A missing selection and a row without a record are treated alike: the message appears
        // and the dialog stays open.
        if (gen_comboGetCurSelData(hwnd, PCUHCU_IDC_DESCRIPTIONS, &data) == 0 || data == 0) {
            gen_messageError(RingString(MSGID_SELECT_PHYSICAL_DESCRIPTION));
            return 0;
        }
        auto* type = reinterpret_cast<tagSUBSYSTYPE*>(data);
        tagSUBSYSTEM* subsystem = controller_->lpSubsystem;
        // The check comes before the change, and either one failing leaves the dialog open with
        // chosen_ still null, so the user can pick another type or cancel.
        if (!pcuhcu7_confirmSubsystemTypeChange(type, subsystem, hwnd))
            return 0;
        if (!pcuhcu7_changeSubsystemType(subsystem, type, hwnd))
            return 0;
        chosen_ = type;
        EndDialog(hwnd, 1);
        return 0;
    }

private:
    tagCONTROLLER* controller_;
    tagSUBSYSTYPE* chosen_ = nullptr;
};

} // namespace

const char* ctrltype_classText(uint16_t code)
{
    // A code outside the table, such as 3, falls through to a second call with CLASS_OTHER. That
    // row must stay in the table, since it is what ends the recursion.
    for (const DisplayClass& c : kDisplayClasses)
        if (c.code == code)
            return c.text;
    return ctrltype_classText(CLASS_OTHER);
}

// Refills the list box and selects the row of the given code. Each row carries its class code as
// item data, so a reader need not go by row position.
void pcuhcu7_fillDisplayClasses(uint16_t code, HWND dialog, int id)
{
    SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
    for (const DisplayClass& c : kDisplayClasses) {
        // With code 256 no row is selected, although ctrltype_classText still gives that class its
        // text.
        if (c.code == CLASS_TAMBO_CTC)
            continue;
        const LRESULT at = gen_addListboxItemWithData(dialog, id, c.text, c.code);
        if (c.code == code)
            SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

void pcuhcu7_fillSubsystemTypes(const tagCONTROLLER* controller, HWND dialog, int id)
{
    // A controller without a subsystem has no current type, and then the combo is filled with
    // nothing selected.
    const tagSUBSYSTYPE* current = controller->lpSubsystem != nullptr ? controller->lpSubsystem->lpSubsysType : nullptr;
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    for (tagSUBSYSTYPE* type : allTypes()) {
        const int32_t at = objrows_addComboItem(dialog, id, type->szName, type);
        if (at >= 0 && type == current)
            SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

// Runs the change check without changing anything. False means that the check refused, or that it
// asked and the user did not answer Yes.
bool pcuhcu7_confirmSubsystemTypeChange(tagSUBSYSTYPE* type, tagSUBSYSTEM* subsystem, HWND window)
{
    char text[VERDICT_TEXT_SIZE] = {};
    const int32_t verdict =
        pcu_canChangeSubsysType(subsystem, type, false, nullptr, false, nullptr, text, VERDICT_TEXT_SIZE);
    if (verdict != VERDICT_REFUSED && verdict != VERDICT_ASK)
        return true;
    // The box beeps first.
    int pressed = 0;
    // A refusal offers only OK. A question offers Yes and No with No as the default, so pressing
    // Enter by reflex does not start the change.
    const UINT style =
        verdict == VERDICT_REFUSED ? MB_OK | MB_ICONEXCLAMATION : MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2;
    gen_messageBox(&pressed, window, text, oglobals_getAppName(), style);
    // The verdict is tested again because a refusal's box also returns a button, and that must not
    // count as consent.
    return verdict == VERDICT_ASK && pressed == IDYES;
}

// Makes the change as one unit of work: started first, backed out if the change fails, otherwise
// marked for build and ended under a text naming the controller.
bool pcuhcu7_changeSubsystemType(tagSUBSYSTEM* subsystem, tagSUBSYSTYPE* type, HWND window)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    if (!pcu_changeSubsysType(subsystem, type, window)) {
        uow_backout();
        return false;
    }
    uow_markForBuild();
    // The undo text names the subsystem's first controller. An empty controller list gives an
    // empty name instead of a read at index 0.
    const auto* first = vla_size(subsystem->vlaControllers) > 0
                            ? reinterpret_cast<const tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0))
                            : nullptr;
    char undoText[RINGSTRING_SIZE] = {};
    std::snprintf(undoText, sizeof undoText, RingString(MSGID_CHANGES_TO_CONTROLLER),
                  first != nullptr ? first->szName : "");
    uow_end(undoText);
    return uow_hasEnded() != 0;
}

bool ctrltype_changeDescription(HWND owner, tagCONTROLLER* controller, tagSUBSYSTYPE** type)
{
    // On Cancel *type keeps the caller's value. By the time doModal succeeds the change has
    // already been made in onOK, so the caller only takes over the result.
    DescriptionChange dialog(controller);
    if (!dialog.doModal(owner, PCUHCU_CHOOSE_DESCRIPTION_DIALOG))
        return false;
    *type = dialog.chosen();
    return true;
}

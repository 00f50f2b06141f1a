// "Edit Proposed Control Unit" of the proposed control-unit list.
#include <cstdio>

#include "di/gennum.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpageculist.h"

namespace {

// Four hex digits can still spell FFFF, so the length limit does not replace the range check in
// readFirst.
constexpr int32_t CUEDIT_NUMBER_CHARS = 4;
// FFFF names no control unit.
constexpr uint32_t CUEDIT_HIGHEST_NUMBER = 0xFFFE;

} // namespace

NuboCuEditDialog::NuboCuEditDialog(NuboWizard* wizard, s_NuboCu* cu)
    : NuboProposalEditDialog(wizard, NUBOCUEDIT_HELP, NUBOCUEDIT_IDC_LPAR_ACCESS, NUBOCUEDIT_IDC_DESCRIPTION,
                             NuboGroupKind::Lp, "LPAR access"),
      cu_(cu)
{
}

bool NuboCuEditDialog::run(HWND parent)
{
    return doModal(parent, NUBOCUEDIT_DIALOG);
}

void NuboCuEditDialog::fillFields()
{
    char number[16];
    // Padded to four digits: 0x1A0 is shown as 01A0.
    std::snprintf(number, sizeof number, "%04X", cu_->number);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_CUADD, cu_->cuadd);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_NUMBER, number);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_TYPE, cu_->type);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_SERIAL, cu_->serial);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_DEVICES, cu_->deviceCount);
    SetDlgItemText(hwnd, NUBOCUEDIT_IDC_NEW, newText(cu_->isNew));
    // Limits what the user types; text set by the program is not cut by it.
    SendDlgItemMessage(hwnd, NUBOCUEDIT_IDC_NUMBER, EM_LIMITTEXT, CUEDIT_NUMBER_CHARS, 0);
}

// Parses the field into newNumber_ and leaves the record alone. On false the user has been told
// and newNumber_ keeps its former value.
bool NuboCuEditDialog::readFirst()
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t number = gen_ulGetDlgItemHex(hwnd, NUBOCUEDIT_IDC_NUMBER, &valid, &empty);
    if (!valid || empty) {
        gen_invalidHexEditValue(hwnd, NUBOCUEDIT_IDC_NUMBER);
        return false;
    }
    // FFFE passes and FFFF is refused, though it is valid hex.
    if (number > CUEDIT_HIGHEST_NUMBER) {
        gen_invalidEditValue(hwnd, NUBOCUEDIT_IDC_NUMBER);
        return false;
    }
    newNumber_ = number;
    return true;
}

bool NuboCuEditDialog::firstDiffers() const
{
    return newNumber_ != cu_->number;
}

// Has to run while the record still holds the number from before the edit; sendFirst(true) sends
// this value to undo the change.
void NuboCuEditDialog::rememberFirst()
{
    oldNumber_ = cu_->number;
}

// Sends the new number, or the remembered one when going back. The group and description go along
// as the record holds them, so this call carries no edit of those two.
int32_t NuboCuEditDialog::sendFirst(bool back)
{
    return wizard_->context().editCu(NUBO_EDIT_CUNUMBER, cu_, back ? oldNumber_ : newNumber_, cu_->lparAccess,
                                     cu_->description);
}

int32_t NuboCuEditDialog::firstField() const
{
    return NUBOCUEDIT_IDC_NUMBER;
}

// The right-hand number comes from the record, not from newNumber_, so the text is correct while
// the record holds the changed number: 0100 changed to 0200 reads "(0100 --> 0200)".
std::string NuboCuEditDialog::firstReversalFailure() const
{
    char text[128];
    std::snprintf(text, sizeof text, "cannot reverse change of CU id (%04x --> %04x),\nplease adjust manually later",
                  oldNumber_, cu_->number);
    return text;
}

const char* NuboCuEditDialog::recordGroup() const
{
    return cu_->lparAccess;
}

const char* NuboCuEditDialog::recordDescription() const
{
    return cu_->description;
}

// Takes the number from the record at the time of the call, so a number edit that the record has
// already taken is not sent back to its old value here.
int32_t NuboCuEditDialog::sendGroup(const std::string& group)
{
    return wizard_->context().editCu(NUBO_EDIT_LPGROUP, cu_, cu_->number, group.c_str(), cu_->description);
}

int32_t NuboCuEditDialog::sendDescription(const std::string& description)
{
    return wizard_->context().editCu(NUBO_EDIT_DESCRIPTION, cu_, cu_->number, cu_->lparAccess, description.c_str());
}

// "Edit Proposed Devices" of the proposed device list.
#include <cstdio>

#include "di/gen.h"
#include "di/gennum.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nubowizard.h"
#include "main/nubo/nubowizardpagedevicelist.h"

namespace {

// At most 999 can be typed. The limit set in fillFields applies to typing alone, so checkFirst
// still tests the value.
constexpr int32_t DEVEDIT_COUNT_CHARS = 3;
// Exclusive: 65535 is the highest count that passes.
constexpr uint32_t DEVEDIT_COUNT_LIMIT = 65536;

} // namespace

NuboDeviceEditDialog::NuboDeviceEditDialog(NuboWizard* wizard, s_NuboDevice* range)
    : NuboProposalEditDialog(wizard, NUBODEVEDIT_HELP, NUBODEVEDIT_IDC_OS_ACCESS, NUBODEVEDIT_IDC_DESCRIPTION,
                             NuboGroupKind::Os, "OS access"),
      range_(range)
{
}

bool NuboDeviceEditDialog::run(HWND parent)
{
    return doModal(parent, NUBODEVEDIT_DIALOG);
}

void NuboDeviceEditDialog::fillFields()
{
    // One buffer serves all the numbers, as SetDlgItemText copies the text before the next one is
    // formatted.
    char text[32];
    std::snprintf(text, sizeof text, "%04X", range_->number);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_NUMBER, text);
    std::snprintf(text, sizeof text, "%u", range_->count);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_COUNT, text);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_TYPE, range_->type);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_SCHS, range_->subchannelSet);
    std::snprintf(text, sizeof text, "%04X", range_->cuNumber);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_CU_NUMBER, text);
    // The last address is the first plus the count less one: address 0x10 with 16 devices shows
    // 10-1F.
    std::snprintf(text, sizeof text, "%02X-%02X", range_->unitAddress, range_->unitAddress + range_->count - 1);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_UA_RANGE, text);
    SetDlgItemText(hwnd, NUBODEVEDIT_IDC_NEW, newText(range_->isNew));
    SendDlgItemMessage(hwnd, NUBODEVEDIT_IDC_COUNT, EM_LIMITTEXT, DEVEDIT_COUNT_CHARS, 0);
}

// Tests the form alone; the range is left to checkFirst. newCount_ is overwritten even when the
// field is refused, so it must not be used after false.
bool NuboDeviceEditDialog::readFirst()
{
    int32_t valid = 0;
    int32_t empty = 0;
    newCount_ = gen_ulGetDlgItemDecimal(hwnd, NUBODEVEDIT_IDC_COUNT, &valid, &empty);
    if (!valid || empty) {
        gen_invalidEditValue(hwnd, NUBODEVEDIT_IDC_COUNT);
        return false;
    }
    return true;
}

// Relies on newCount_ from a successful readFirst. Zero and a count of 65536 or more get messages
// of their own, and the focus goes back to the field for correction.
bool NuboDeviceEditDialog::checkFirst()
{
    if (newCount_ > 0 && newCount_ < DEVEDIT_COUNT_LIMIT)
        return true;
    gen_messageError(newCount_ == 0 ? "device count must be > 0" : "device count is too large");
    SetFocus(GetDlgItem(hwnd, NUBODEVEDIT_IDC_COUNT));
    return false;
}

bool NuboDeviceEditDialog::firstDiffers() const
{
    return newCount_ != range_->count;
}

// Must be taken before the record's count changes, as it is the value that sendFirst(true)
// restores.
void NuboDeviceEditDialog::rememberFirst()
{
    oldCount_ = range_->count;
}

// The count to send depends on the direction; the access group and description are passed as the
// record has them, so they are not edited along with it.
int32_t NuboDeviceEditDialog::sendFirst(bool back)
{
    return wizard_->context().editDevice(NUBO_EDIT_COUNT, range_, back ? oldCount_ : newCount_, range_->osAccess,
                                         range_->description);
}

int32_t NuboDeviceEditDialog::firstField() const
{
    return NUBODEVEDIT_IDC_COUNT;
}

std::string NuboDeviceEditDialog::firstReversalFailure() const
{
    // Old count on the left, the record's present one on the right: a change from 16 to 32 that
    // cannot be undone reads "(16 --> 32)". The record must hold the changed count at that point.
    char text[128];
    std::snprintf(text, sizeof text, "cannot reverse change of device count (%u --> %u),\nplease adjust manually later",
                  oldCount_, range_->count);
    return text;
}

const char* NuboDeviceEditDialog::recordGroup() const
{
    return range_->osAccess;
}

const char* NuboDeviceEditDialog::recordDescription() const
{
    return range_->description;
}

// Passes the record's count rather than newCount_, so the group edit does not bring in a count the
// record has not taken.
int32_t NuboDeviceEditDialog::sendGroup(const std::string& group)
{
    return wizard_->context().editDevice(NUBO_EDIT_OSGROUP, range_, range_->count, group.c_str(), range_->description);
}

// As with the group, the other values come from the record and the description alone is new.
int32_t NuboDeviceEditDialog::sendDescription(const std::string& description)
{
    return wizard_->context().editDevice(NUBO_EDIT_DESCRIPTION, range_, range_->count, range_->osAccess,
                                         description.c_str());
}

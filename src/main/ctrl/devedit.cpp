// The edit of one device or a group of devices, EDIT_DEVICE: type,
// description and remote-copy usage of all, serial number and VOLSER of a
// single one, sent to the host in one request; a standalone change of a
// VOLSER alone stays on the physical device.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "devdialog.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/objname.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "main/ctrl/devdialogs.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/savehdr.h"
#include "objs/util.h"

namespace {

// The host's field names, by the control that holds them.
const VALUETEXT kDevEditFields[] = {
    {DEVCRE_IDC_TYPE, "DVIUNIT"},  {DEVCRE_IDC_TYPE, "DVIMODL"},    {DEVCRE_IDC_DESCRIPTION, "DVILOC"},
    {DEVCRE_IDC_SERIAL, "DVISER"}, {DEVCRE_IDC_VOLSER, "DVIVOLUM"}, {DEVCRE_IDC_TWIL, "DVITWILU"},
};

// A device's values as the dialog shows them.
struct DeviceValues {
    std::string type;
    std::string model;
    std::string description;
    std::string serial;
    std::string volser;
    std::string usage;
};

// A value the host takes: an empty one as a single blank.
const char* hostValue(const std::string& value)
{
    // The result may point into the argument's own buffer, so the string must outlive its use.
    return value.empty() ? " " : value.c_str();
}

// Edits the devices as one set: the fields start with the first device's values, and onOK reads
// them back with readValues and hands them to apply inside a unit of work. The dialog ends with 1
// only after a completed change, and with 0 when a single device was left as it was.
class EditDevicesDialog : public DeviceDialog {
public:
    EditDevicesDialog(tagHOS* hos, std::vector<tagDEVICE*> devices)
        : DeviceDialog(DEVCRE_EDIT_DEVICE_HELP, 1), hos_(hos), devices_(std::move(devices))
    {
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    // Needs a non-empty list, which devcre1_runEditDevices asserts before it builds the dialog.
    tagHDEV* first() const { return devices_.front()->lpHDev; }
    bool single() const { return devices_.size() == 1; }
    bool readValues(DeviceValues& v, bool& changed);
    void apply(const DeviceValues& v);

    tagHOS* hos_;
    std::vector<tagDEVICE*> devices_;
    // The first device's values at opening, the baseline for telling whether anything changed.
    DeviceValues start_;
    // True once one of the devices is an SCTC; readValues then accepts an SCTC type.
    bool anySctc_ = false;
};

BOOL EditDevicesDialog::onInitDialog(HWND)
{
    prepareCombos();
    SendDlgItemMessage(hwnd, DEVCRE_IDC_SERIAL, EM_LIMITTEXT, DEVCRE_SERIAL_SIZE, 0);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_VOLSER, EM_LIMITTEXT, DEVCRE_VOLSER_SIZE, 0);
    const tagHDEV* hdev = first();
    // The order must follow the members of DeviceValues. The usage comes from szAttr, the field
    // that devcre_isStandaloneVolserOnly compares it with later.
    start_ = {hdev->szDevUnit, hdev->szDevModel,           hdev->szLocation,
              hdev->szSerial,  devices_.front()->szVOLSER, hdev->szAttr};
    char typeModel[RINGSTRING_SIZE] = {};
    makeTypeModelString(typeModel, hdev->szDevUnit, hdev->szDevModel);
    SetDlgItemText(hwnd, DEVCRE_IDC_TYPE, typeModel);
    SetDlgItemText(hwnd, DEVCRE_IDC_DESCRIPTION, start_.description.c_str());
    SetDlgItemText(hwnd, DEVCRE_IDC_SERIAL, start_.serial.c_str());
    SetDlgItemText(hwnd, DEVCRE_IDC_VOLSER, start_.volser.c_str());
    SetDlgItemText(hwnd, DEVCRE_IDC_TWIL, start_.usage.c_str());
    selectClass(hdev->ulCategoryGroup);
    OclTemplate<tagHCU> controlUnits(8);
    hiHDev_HCuSet(hdev, controlUnits.getOclRef());
    // With control units attached, their allowed types fill the type list and the filter would
    // have no effect, so it is disabled.
    if (controlUnits.size() > 0) {
        EnableWindow(GetDlgItem(hwnd, DEVCRE_IDC_FILTER), FALSE);
        std::vector<const tagHCU*> sources;
        for (const tagHCU* hcu : controlUnits.toVector())
            sources.push_back(hcu);
        offerTypesOf(std::move(sources));
    }
    char heading[RINGSTRING_SIZE] = " ";
    if (hos_ != nullptr)
        nameObjectBarText(hos_, heading, sizeof heading);
    SetDlgItemText(hwnd, DEVCRE_IDC_LABEL, heading);
    char number[16] = {};
    // The device number is the upper half of ulDevId: 0x01A40000 shows as "01A4".
    std::snprintf(number, sizeof number, "%04X", static_cast<unsigned>(hdev->ulDevId >> 16));
    SetDlgItemText(hwnd, DEVCRE_IDC_NUMBER, number);
    SetDlgItemText(hwnd, DEVCRE_IDC_COUNT, std::to_string(devices_.size()).c_str());
    // Serial number and VOLSER belong to one device, so a group cannot edit them.
    if (!single()) {
        for (int id : {DEVCRE_IDC_SERIAL_LABEL, DEVCRE_IDC_SERIAL, DEVCRE_IDC_VOLSER_LABEL, DEVCRE_IDC_VOLSER})
            EnableWindow(GetDlgItem(hwnd, id), FALSE);
    }
    for (const tagDEVICE* device : devices_)
        anySctc_ = anySctc_ || HDev_isSCTC(device->lpHDev);
    return TRUE;
}

// Fills v and changed from the controls, then checks the type. On false the user has been shown
// the field at fault and the dialog stays open; v must not be applied.
bool EditDevicesDialog::readValues(DeviceValues& v, bool& changed)
{
    v.description = read(DEVCRE_IDC_DESCRIPTION, DEVCRE_DESCRIPTION_SIZE);
    // A group keeps the starting serial and VOLSER, so these two never count as changed for it.
    v.serial = start_.serial;
    v.volser = start_.volser;
    if (single()) {
        v.serial = read(DEVCRE_IDC_SERIAL, DEVCRE_SERIAL_SIZE);
        v.volser = read(DEVCRE_IDC_VOLSER, DEVCRE_VOLSER_SIZE);
    }
    v.usage = read(DEVCRE_IDC_TWIL, DEVCRE_USAGE_SIZE);
    CharUpper(v.usage.data());
    std::string typeModel = read(DEVCRE_IDC_TYPE, DEVCRE_TYPE_MODEL_SIZE);
    CharUpper(typeModel.data());
    // The field holds type and model together: "1234-ab" is upper-cased to "1234-AB" and split
    // into "1234" and "AB". Without a hyphen the model is empty.
    const CuTypeModel split = devcre_splitTypeModel(typeModel.c_str());
    v.type = split.type;
    v.model = split.model;
    changed = v.description != start_.description || v.serial != start_.serial || v.volser != start_.volser ||
              v.usage != start_.usage || v.type != start_.type || v.model != start_.model;
    if (v.type.empty()) {
        gen_invalidComboValue(hwnd, DEVCRE_IDC_TYPE);
        return false;
    }
    // An SCTC type is accepted only if the set already contains such a device; it cannot be
    // introduced here.
    if (HDevType_isSCTC(v.type.c_str()) && !anySctc_) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473));
        gen_selectComboEdit(hwnd, DEVCRE_IDC_TYPE);
        return false;
    }
    return true;
}

// Runs inside the unit of work that onOK started, and either backs it out or passes it to uow_end.
// The dialog closes only if uow_end succeeds.
void EditDevicesDialog::apply(const DeviceValues& v)
{
    // Decided before anything is written, because the test compares the new values with the device
    // record itself. If just the VOLSER went from "AAA" to "BBB" while running standalone, this is
    // true and the host request is skipped.
    const bool volserOnly =
        devcre_isStandaloneVolserOnly(static_cast<int32_t>(devices_.size()), first(), v.description.c_str(),
                                      v.type.c_str(), v.model.c_str(), v.serial.c_str(), v.usage.c_str());
    if (volserOnly) {
        // Standalone, the VOLSER is the model's alone: the file no longer
        // holds the host's VOLSERs only. A configuration never read or
        // loaded has no header yet.
        if (savehdr_get() != nullptr)
            savehdr_setVOLSERSafe(FALSE);
        objs_setVOLSERSafe(0);
    } else {
        // One request covers the whole set, with serial and VOLSER passed as null for a group.
        OclTemplate<tagHDEV> hostDevices(64);
        for (const tagDEVICE* device : devices_)
            hostDevices.add(device->lpHDev);
        if (HDev_updateGroup(hostDevices.getOcl(), hostValue(v.description), v.type.c_str(), hostValue(v.model),
                             single() ? hostValue(v.serial) : nullptr, single() ? hostValue(v.volser) : nullptr,
                             hostValue(v.usage), hwnd) == 0) {
            // The field table turns the host's field name into the control to focus. The backout
            // then ends this attempt, and the dialog stays open so that the user can correct the
            // value and press OK again.
            gen_focusOnFieldInError(hwnd, kDevEditFields, static_cast<int32_t>(std::size(kDevEditFields)));
            uow_backout();
            return;
        }
    }
    // Both paths come here, so the physical device's VOLSER also follows a change the host has
    // accepted. It is done before uow_end, as part of the same unit of work.
    if (single())
        devcre_setVolser(first(), v.volser.c_str());
    uow_markForUpdate();
    std::string text = RingString(MSGID_CHANGES_TO_DEVICES);
    if (hos_ != nullptr) {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(hos_, name, sizeof name);
        text = RingStringFilled(MSGID_CHANGES_TO_DEVICES_IN, name);
    }
    if (uow_end(text.c_str()))
        EndDialog(hwnd, 1);
}

LRESULT EditDevicesDialog::onOK()
{
    // Validation comes before uow_start, so a rejected field leaves no unit of work open.
    DeviceValues v;
    bool changed = false;
    if (!readValues(v, changed))
        return 0;
    // Nothing changed is no change for the caller to show.
    if (single() && !changed) {
        EndDialog(hwnd, 0);
        return 0;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    apply(v);
    return 0;
}

// Rows are counted from top in steps of DEVDIALOG_ROW: the common rows take steps 0 to 2, serial
// number 3, VOLSER 4 and usage 5, which puts the usage row at 52 + 90 = 142. A new row also has to
// move the rows below it and the height, now 52 + 108 + 2 = 162.
PlatDialog editDeviceTemplate()
{
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    std::vector<PlatDialogItem> items = {
        DlgLText("", DEVCRE_IDC_LABEL, 6, 6, 236, 8),   DlgLText("Device Number:", -1, 6, 22, 80, 8),
        DlgLText("", DEVCRE_IDC_NUMBER, 90, 22, 40, 8), DlgLText("Number of devices:", -1, 6, 36, 80, 8),
        DlgLText("", DEVCRE_IDC_COUNT, 90, 36, 40, 8),
    };
    constexpr int top = 52;
    for (PlatDialogItem& item : devdialog_commonRows(top))
        items.push_back(std::move(item));
    // The serial and VOLSER labels have ids of their own, unlike most labels, so that onInitDialog
    // can disable them with their fields.
    items.push_back(DlgLText("Serial &Number:", DEVCRE_IDC_SERIAL_LABEL, 6, top + 3 * DEVDIALOG_ROW + 2, 80, 8));
    items.push_back(DlgEditText(DEVCRE_IDC_SERIAL, 90, top + 3 * DEVDIALOG_ROW, 60, 12, edit));
    items.push_back(DlgLText("&Volume serial:", DEVCRE_IDC_VOLSER_LABEL, 6, top + 4 * DEVDIALOG_ROW + 2, 80, 8));
    items.push_back(DlgEditText(DEVCRE_IDC_VOLSER, 90, top + 4 * DEVDIALOG_ROW, 40, 12, edit | ES_UPPERCASE));
    for (PlatDialogItem& item : devdialog_usageRow(top + 5 * DEVDIALOG_ROW))
        items.push_back(std::move(item));
    return dlgtemplate_standard(DEVCRE_EDIT_DEVICE_DIALOG, "Edit I/O Device(s)", 306, top + 6 * DEVDIALOG_ROW + 2,
                                items, DlgButtonRow{250, 6, 18, false});
}

} // namespace

void devedit_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editDeviceTemplate());
}

// Returns 1 when the devices were changed and 0 otherwise, so the caller knows whether to refresh.
// The list holds pointers to the caller's records, which must stay valid while the dialog runs.
int32_t devcre1_runEditDevices(HWND owner, tagHOS* hos, OCL devices)
{
    LOCALASSERT(ocl_size(devices) > 0);
    std::vector<tagDEVICE*> list;
    for (int32_t i = 0; i < ocl_size(devices); ++i) {
        auto* device = reinterpret_cast<tagDEVICE*>(ocl_at(devices, i));
        RECORD_CHECK(device, TYPE_DEVICE);
        LOCALASSERT(device->lpHDev != nullptr);
        list.push_back(device);
    }
    EditDevicesDialog dialog(hos, std::move(list));
    return dialog.doModal(owner, DEVCRE_EDIT_DEVICE_DIALOG) ? 1 : 0;
}

// CREATE_DIRECTOR: a new switch with its type-model, the range of ports
// installed at once and, on request, its internal control unit and device,
// checked in the order the fields stand and created on the host in one unit
// of work.
#include "dirsmall.h"

#include <cstdio>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dirpool.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hswitchupd.h"
#include "main/ctrl/cudialogs.h"
#include "main/dir/dircred.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/vla.h"

namespace {

constexpr char PORT_REQUIRED[] = "Enter a valid hex port number";
// The limit is filled in as at least two hex digits, so 4 reads "04".
constexpr char PORT_NOT_BELOW[] = "Enter a valid hex port number no less than %2.2lX";
constexpr char PORT_NOT_ABOVE[] = "Enter a valid hex port number no greater than %2.2lX";
constexpr char CU_REQUIRED[] = "If Device Number is specified, then Control Unit Number must also be specified.";
constexpr char DEVICE_REQUIRED[] = "If Control Unit Number is specified, then Device Number must also be specified.";
constexpr char SEVERAL_DEVICES[] = "More than one Device is attached to the Control Unit.";
constexpr char DEVICE_SHARED[] = "Device is attached to more than one Control Unit.";
constexpr char OTHER_DEVICE[] = "Control Unit is attached to another Device.";
constexpr char NO_DEVICE[] = "No Device is attached to the Control Unit.";
// Unpadded, unlike the port messages: switch 5 gives "creation of Switch 5".
constexpr char UNDO_CREATION[] = "creation of Switch %lX";

// No ports to install: first and last port with every bit set.
constexpr uint32_t NO_PORT = 0xFFFFFFFF;

// The host's field names, by the control that holds them.
const VALUETEXT kCreateFields[] = {
    {DIRCRED_IDC_SWITCH_ID, "SWISWR"},      {DIRCRED_IDC_TYPE_MODEL, "SWIUNIT"},
    {DIRCRED_IDC_TYPE_MODEL, "SWIMODL"},    {DIRCRED_IDC_SERIAL, "SWISER"},
    {DIRCRED_IDC_DESCRIPTION, "SWILOC"},    {DIRCRED_IDC_CU_NUMBER, "CUICUID"},
    {DIRCRED_IDC_DEVICE_NUMBER, "DVIDVID"}, {DIRCRED_IDC_SWITCH_ADDRESS, "SWISWAD"},
};

// What OK read, in the order of its checks.
struct CreateValues {
    // One set is made for each press of OK, so nothing from a refused attempt carries over to the
    // next.
    uint32_t switchId = 0;
    std::string type;
    std::string model;
    char typeModel[DIRCRED_TYPE_MODEL_SIZE + 1] = {};
    char description[DIRCRED_DESCRIPTION_SIZE + 1] = {};
    char serial[DIRCRED_SERIAL_SIZE + 1] = {};
    // Both ports stay NO_PORT unless readPorts accepts a pair, so they are either both set or both
    // unset.
    uint32_t firstPort = NO_PORT;
    uint32_t lastPort = NO_PORT;
    std::string cuText;
    std::string deviceText;
    // Null when the number fields are blank or the host does not know the control unit. hdev is
    // set only along with hcu, by dircred_checkInternalCu.
    tagHCU* hcu = nullptr;
    tagHDEV* hdev = nullptr;
    // Tells a blank address from a typed 0, as address is 0 in both cases.
    bool addressPresent = false;
    uint32_t address = 0;
};

// Only shows the message and moves the user to the field. The caller must still return false to
// stop the checks. warnField differs only in showing a warning instead of an error.
void refuseField(HWND dialog, const char* text, int id)
{
    gen_messageError(text);
    gen_selectField(dialog, id);
}

void warnField(HWND dialog, const char* text, int id)
{
    gen_messageWarning(text);
    gen_selectField(dialog, id);
}

// The format must take exactly one unsigned long. A result longer than the buffer is cut.
std::string createText(const char* format, uint32_t value)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(value));
    return text;
}

// The whole text, upper-cased and trimmed: a text longer than the field
// takes is refused as it stands, not cut to a valid one.
std::string unitText(HWND dialog, int id)
{
    // Worked example: "  1a0 " becomes "  1A0 ", the first kept character is at 2 and the last at
    // 4, so 4 - 2 + 1 = 3 characters give "1A0". A text of blanks alone comes back empty and
    // counts as not filled in.
    std::string text = gen_GetDlgItemString(dialog, id);
    CharUpper(text.data());
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Collects and checks the fields on OK, then creates the switch and closes only if the unit of
// work ends well. created_ points to the caller's variable, which must outlive the dialog. It
// holds the new switch after success and null after a cancel or a failed end of the unit.
class CreateDirectorDialog : public WinDialog {
public:
    explicit CreateDirectorDialog(tagDIR** created) : WinDialog(DIRCRED_CREATE_HELP, 1), created_(created) {}

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;
    LRESULT onCancel() override
    {
        *created_ = nullptr;
        EndDialog(hwnd, 0);
        return 0;
    }

private:
    bool readSwitchId(CreateValues& v);
    bool readTypeModel(CreateValues& v);
    bool readPorts(CreateValues& v);
    bool readUnits(CreateValues& v);
    bool readAddress(CreateValues& v);
    void create(CreateValues& v);

    tagDIR** created_;
};

BOOL CreateDirectorDialog::onInitDialog(HWND)
{
    *created_ = nullptr;
    // Proposes the first free number; the user may type over it.
    SetDlgItemText(hwnd, DIRCRED_IDC_SWITCH_ID,
                   createText("%lX", static_cast<uint32_t>(dir_findFirstFreeSwitchNum())).c_str());
    const std::pair<int, int32_t> edits[] = {
        {DIRCRED_IDC_SWITCH_ID, DIRCRED_SWITCH_ID_SIZE},    {DIRCRED_IDC_DESCRIPTION, DIRCRED_DESCRIPTION_SIZE},
        {DIRCRED_IDC_SERIAL, DIRCRED_SERIAL_SIZE},          {DIRCRED_IDC_DEVICE_NUMBER, DIRCRED_UNIT_NUMBER_SIZE},
        {DIRCRED_IDC_SWITCH_ADDRESS, DIRCRED_ADDRESS_SIZE},
    };
    // Edit controls and combo boxes take different messages for their length limit, hence the two
    // tables.
    for (const auto& [id, size] : edits)
        SendDlgItemMessage(hwnd, id, EM_LIMITTEXT, static_cast<WPARAM>(size), 0);
    const std::pair<int, int32_t> combos[] = {
        {DIRCRED_IDC_FIRST_PORT, DIRCRED_PORT_SIZE},
        {DIRCRED_IDC_LAST_PORT, DIRCRED_PORT_SIZE},
        {DIRCRED_IDC_CU_NUMBER, DIRCRED_UNIT_NUMBER_SIZE},
    };
    for (const auto& [id, size] : combos)
        SendDlgItemMessage(hwnd, id, CB_LIMITTEXT, static_cast<WPARAM>(size), 0);
    dircred_fillTypeModelCombo(hwnd, DIRCRED_IDC_TYPE_MODEL);
    gen_preparePromptableCombo(hwnd, DIRCRED_IDC_CU_NUMBER);
    gen_selectEdit(hwnd, DIRCRED_IDC_SWITCH_ID);
    // FALSE keeps the focus that gen_selectEdit has just set. With TRUE the dialog manager would
    // set it to its own default control.
    return FALSE;
}

// Fills the port and control unit lists only when they are dropped down. The ports depend on the
// type-model in the field at that moment, so a list filled earlier could belong to another model.
LRESULT CreateDirectorDialog::onCommand(int id, HWND, int code)
{
    if (code != CBN_DROPDOWN)
        return 0;
    if (id == DIRCRED_IDC_FIRST_PORT || id == DIRCRED_IDC_LAST_PORT) {
        std::string typeModel = gen_GetDlgItemString(hwnd, DIRCRED_IDC_TYPE_MODEL);
        CharUpper(typeModel.data());
        dircred_fillPortCombo(hwnd, id, typeModel.c_str(), id == DIRCRED_IDC_LAST_PORT);
    } else if (id == DIRCRED_IDC_CU_NUMBER) {
        pcuhcu_fillCuNumberCombo(hwnd, id, nullptr);
    }
    return 0;
}

// The switch number is required: a blank field is refused with the same message as a text that is
// not hex.
bool CreateDirectorDialog::readSwitchId(CreateValues& v)
{
    int32_t valid = 0;
    int32_t empty = 0;
    v.switchId = gen_ulGetDlgItemHex(hwnd, DIRCRED_IDC_SWITCH_ID, &valid, &empty);
    if (valid && !empty)
        return true;
    gen_invalidHexEditValue(hwnd, DIRCRED_IDC_SWITCH_ID);
    return false;
}

// Also reads the plain texts that need no check of their own here. It must run before readPorts,
// which looks up the range by v.typeModel, and before readUnits, which works on v.cuText and
// v.deviceText.
bool CreateDirectorDialog::readTypeModel(CreateValues& v)
{
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_TYPE_MODEL, v.typeModel, sizeof v.typeModel);
    // The combo box has no upper-case style, so the text is raised here. Description and serial
    // number stay as typed.
    CharUpper(v.typeModel);
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_DESCRIPTION, v.description, sizeof v.description);
    gen_GetDlgItemText(hwnd, DIRCRED_IDC_SERIAL, v.serial, sizeof v.serial);
    v.cuText = unitText(hwnd, DIRCRED_IDC_CU_NUMBER);
    v.deviceText = unitText(hwnd, DIRCRED_IDC_DEVICE_NUMBER);
    dircred_splitTypeModel(v.typeModel, v.type, v.model);
    // Only the type is required; an empty model passes this check.
    if (!v.type.empty())
        return true;
    refuseField(hwnd, DIRCRED_TYPE_REQUIRED, DIRCRED_IDC_TYPE_MODEL);
    return false;
}

bool CreateDirectorDialog::readPorts(CreateValues& v)
{
    int32_t valid[2] = {};
    int32_t empty[2] = {};
    const int ids[2] = {DIRCRED_IDC_FIRST_PORT, DIRCRED_IDC_LAST_PORT};
    uint32_t ports[2] = {};
    // Both fields are checked for valid hex before either is checked for being blank. A bad last
    // port is therefore reported ahead of a missing first one.
    for (int k = 0; k < 2; ++k) {
        ports[k] = gen_ulGetDlgItemHex(hwnd, ids[k], &valid[k], &empty[k]);
        if (!empty[k] && !valid[k]) {
            gen_invalidHexEditValue(hwnd, ids[k]);
            return false;
        }
    }
    // Both blank is a valid answer: v keeps NO_PORT and no ports are asked for. Past this point at
    // most one field is blank, and that one is pointed out.
    if (empty[0] && empty[1])
        return true;
    for (int k = 0; k < 2; ++k) {
        if (empty[k]) {
            warnField(hwnd, PORT_REQUIRED, ids[k]);
            return false;
        }
    }
    uint32_t low = 0;
    uint32_t high = 0;
    // Without a known range for the type-model only the order of the two ports is checked.
    if (dircred_getPortRange(v.typeModel, &low, &high)) {
        // The first port is held against the lower limit and the last against the upper one.
        // Together with the order check below, this puts both inside the range.
        if (ports[0] < low) {
            warnField(hwnd, createText(PORT_NOT_BELOW, low).c_str(), DIRCRED_IDC_FIRST_PORT);
            return false;
        }
        if (ports[1] > high) {
            warnField(hwnd, createText(PORT_NOT_ABOVE, high).c_str(), DIRCRED_IDC_LAST_PORT);
            return false;
        }
    }
    // Catches a pair that passes both limits. With a range of 04 to 1F, first port 10 and last
    // port 0C get this far, and the first is refused as greater than 0C.
    if (ports[0] > ports[1]) {
        warnField(hwnd, createText(PORT_NOT_ABOVE, ports[1]).c_str(), DIRCRED_IDC_FIRST_PORT);
        return false;
    }
    v.firstPort = ports[0];
    v.lastPort = ports[1];
    return true;
}

// Control unit and device go together: both blank means none is wanted, and one without the other
// is refused at the blank field.
bool CreateDirectorDialog::readUnits(CreateValues& v)
{
    if (v.cuText.empty() && v.deviceText.empty())
        return true;
    if (v.cuText.empty()) {
        refuseField(hwnd, CU_REQUIRED, DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    if (v.deviceText.empty()) {
        refuseField(hwnd, DEVICE_REQUIRED, DIRCRED_IDC_DEVICE_NUMBER);
        return false;
    }
    const uint32_t cuNumber = aToUnsignedLong(v.cuText.c_str());
    // aToUnsignedLong's result with every bit set is taken as a failed conversion, so that value
    // can't be used as a number. The device number below is treated the same way.
    if (cuNumber == 0xFFFFFFFF) {
        gen_invalidEditValue(hwnd, DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    const uint32_t deviceNumber = aToUnsignedLong(v.deviceText.c_str());
    if (deviceNumber == 0xFFFFFFFF) {
        gen_invalidEditValue(hwnd, DIRCRED_IDC_DEVICE_NUMBER);
        return false;
    }
    v.hcu = HCu_find(cuNumber);
    // A control unit the host does not know is made with the switch.
    return v.hcu == nullptr || dircred_checkInternalCu(hwnd, v.hcu, deviceNumber, &v.hdev);
}

// The address is optional. Blank gives 0 with addressPresent false, while a typed 0 gives 0 with
// addressPresent true.
bool CreateDirectorDialog::readAddress(CreateValues& v)
{
    int32_t valid = 0;
    int32_t empty = 0;
    v.address = gen_ulGetDlgItemHex(hwnd, DIRCRED_IDC_SWITCH_ADDRESS, &valid, &empty);
    if (empty) {
        v.address = 0;
        return true;
    }
    if (valid) {
        v.addressPresent = true;
        return true;
    }
    gen_invalidHexEditValue(hwnd, DIRCRED_IDC_SWITCH_ADDRESS);
    return false;
}

// Expects values that have passed all the read methods. If anything fails, the dialog stays open
// with its fields as they are, so that the user can correct them and press OK again.
void CreateDirectorDialog::create(CreateValues& v)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    // With no ports chosen, NO_PORT becomes -1 in the casts to int32_t. The number texts go along
    // with hcu and hdev, because for a control unit the host does not know both pointers are null.
    tagHSWITCH* made = HSwitch_createDirector(v.switchId, v.type.c_str(), v.model.c_str(), v.serial, v.description,
                                              static_cast<int32_t>(v.firstPort), static_cast<int32_t>(v.lastPort),
                                              v.hcu, v.hdev, v.cuText.c_str(), v.deviceText.c_str(),
                                              v.addressPresent ? TRUE : FALSE, v.address, hwnd);
    // A host record without its lpDir counts as failure too, since lpDir is what the caller gets.
    // The field in error is looked up through kCreateFields, where type and model both lead to the
    // one combo box.
    if (made == nullptr || made->lpDir == nullptr) {
        gen_focusOnFieldInError(hwnd, kCreateFields, static_cast<int32_t>(std::size(kCreateFields)));
        uow_backout();
        return;
    }
    *created_ = made->lpDir;
    setGotoObject(&made->lpDir->hdr);
    uow_markForBuild();
    // The dialog closes with 1 only once the unit has ended well. Otherwise the caller's pointer
    // is cleared again, so that it does not refer to a switch that was not kept.
    if (uow_end(createText(UNDO_CREATION, v.switchId).c_str()))
        EndDialog(hwnd, 1);
    else
        *created_ = nullptr;
}

LRESULT CreateDirectorDialog::onOK()
{
    CreateValues v;
    // The order matters twice: the first refusal ends the chain, so the user sees one message at a
    // time, and the later methods use what readTypeModel has stored.
    if (readSwitchId(v) && readTypeModel(v) && readPorts(v) && readUnits(v) && readAddress(v))
        create(v);
    return 0;
}

PlatDialog createTemplate()
{
    // The ID, address and device edits raise letters as they are typed. The combo boxes do not,
    // which is why the code raises the type-model and the control unit number itself.
    constexpr DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    constexpr DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    return dlgtemplate_standard(DIRCRED_CREATE_DIALOG, "Create Switch", 288, 150,
                                {
                                    DlgLText("Switch &ID:", -1, 6, 8, 76, 8),
                                    DlgEditText(DIRCRED_IDC_SWITCH_ID, 84, 6, 24, 12, edit | ES_UPPERCASE),
                                    DlgLText("Switch &Address:", -1, 116, 8, 56, 8),
                                    DlgEditText(DIRCRED_IDC_SWITCH_ADDRESS, 174, 6, 24, 12, edit | ES_UPPERCASE),
                                    DlgLText("&Type-Model:", -1, 6, 26, 76, 8),
                                    DlgComboBox(DIRCRED_IDC_TYPE_MODEL, 84, 24, 70, 80, combo),
                                    DlgLText("&Description:", -1, 6, 44, 76, 8),
                                    DlgEditText(DIRCRED_IDC_DESCRIPTION, 84, 42, 140, 12, edit),
                                    DlgLText("Serial &No.:", -1, 6, 62, 76, 8),
                                    DlgEditText(DIRCRED_IDC_SERIAL, 84, 60, 60, 12, edit),
                                    DlgLText("Installed &Ports:", -1, 6, 80, 76, 8),
                                    DlgComboBox(DIRCRED_IDC_FIRST_PORT, 84, 78, 34, 80, combo),
                                    DlgLText("to", -1, 124, 80, 10, 8),
                                    DlgComboBox(DIRCRED_IDC_LAST_PORT, 138, 78, 34, 80, combo),
                                    DlgGroupBox("Internal control unit (optional)", -1, 6, 96, 218, 48),
                                    DlgLText("Control &Unit Number:", -1, 12, 110, 72, 8),
                                    DlgComboBox(DIRCRED_IDC_CU_NUMBER, 86, 108, 50, 80, combo),
                                    DlgLText("De&vice Number:", -1, 12, 128, 72, 8),
                                    DlgEditText(DIRCRED_IDC_DEVICE_NUMBER, 86, 126, 50, 12, edit | ES_UPPERCASE),
                                },
                                DlgButtonRow{232, 6, 18, false});
}

} // namespace

// Tells whether an existing control unit can serve as the switch's internal one: attached to no
// port, with exactly one device, which has the given number and belongs to no other control unit.
// On success that device is returned through device. On refusal the message has been shown and
// *device is null.
bool dircred_checkInternalCu(HWND dialog, const tagHCU* hcu, uint32_t deviceNumber, tagHDEV** device)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    *device = nullptr;
    if (vla_size(hcu->vlaHPorts) > 0) {
        refuseField(dialog, RingString(MSGID_CONTROL_UNIT_IS_ALREADY_ATTACHED), DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    // None and several are refused with separate messages, so the entry at index 0 below is the
    // only one.
    const int32_t devices = vla_size(hcu->vlaHDevs);
    if (devices == 0) {
        refuseField(dialog, NO_DEVICE, DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    if (devices > 1) {
        refuseField(dialog, SEVERAL_DEVICES, DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    auto* only = reinterpret_cast<tagHDEV*>(vla_get(hcu->vlaHDevs, 0));
    RECORD_CHECK(only, TYPE_HDEV);
    // The device number is the upper half of ulDevId: 0x01A00003 >> 16 gives 0x01A0. A typed
    // number above 0xFFFF can never match and is refused here as another device.
    if (only->ulDevId >> 16 != deviceNumber) {
        refuseField(dialog, OTHER_DEVICE, DIRCRED_IDC_CU_NUMBER);
        return false;
    }
    // The device must list exactly one control unit. This message goes to the device field, unlike
    // the ones before it.
    if (vla_size(only->vlaHCus) != 1) {
        refuseField(dialog, DEVICE_SHARED, DIRCRED_IDC_DEVICE_NUMBER);
        return false;
    }
    *device = only;
    return true;
}

// Has to run before dircred_runCreateDirector, which opens the dialog by its id.
void dircreate_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, createTemplate());
}

// Returns 1 if the switch was created and 0 otherwise. created may be null; if given, it is always
// written, with null when no switch was made. The dialog writes to the local made, so it never has
// to deal with a null pointer itself.
int32_t dircred_runCreateDirector(HWND owner, tagDIR** created)
{
    tagDIR* made = nullptr;
    CreateDirectorDialog dialog(&made);
    const int32_t result = dialog.doModal(owner, DIRCRED_CREATE_DIALOG) ? 1 : 0;
    if (created != nullptr)
        *created = made;
    return result;
}

// A new string with its first range of devices, a further range of a
// string's devices, and the devices of a serial CTC connection's image
// control unit: CREATE_STRING and CREATE_IO_DEVICES, each made in one unit
// of work that leaves nothing behind when a step fails.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "cusmall.h"
#include "devdialog.h"
#include "di/gen.h"
#include "di/hdevupdate.h"
#include "di/hos.h"
#include "di/newdel.h"
#include "di/sctcimage.h"
#include "di/stringtp.h"
#include "hi/hsctc.h"
#include "main/ctrl/devchoice.h"
#include "main/ctrl/devcre6.h"
#include "main/ctrl/devdialogs.h"
#include "main/devcre5.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t STRING_LABEL_SIZE = 16;
constexpr int32_t DEVICE_NUMBER_SIZE = 4;
constexpr int32_t DEVICE_COUNT_SIZE = 3;
constexpr uint32_t HIGHEST_DEVICE_NUMBER = 0xFFFF;
constexpr uint32_t DEVICE_CLASS_OTHER = 255;
constexpr size_t DEV_SWITCH_TYPE_SIZE = 8;
constexpr size_t DEV_SWITCH_MODEL_SIZE = 4;
constexpr int32_t CREATE_WAIT_CURSOR = 32514;

// The host's field names, by the control that holds them.
const VALUETEXT kDevCreateFields[] = {
    {DEVCRE_IDC_NUMBER, "DVIDVID"},     {DEVCRE_IDC_TYPE, "DVIUNIT"},  {DEVCRE_IDC_TYPE, "DVIMODL"},
    {DEVCRE_IDC_DESCRIPTION, "DVILOC"}, {DEVCRE_IDC_TWIL, "DVITWILU"},
};

enum class CreateMode { string, addToString, serialCtc };

struct CreateRequest {
    tagHOS* hos = nullptr;
    tagSCTCCPINFO* connection = nullptr;
    tagHCU* hcu = nullptr;

    CreateMode mode() const
    {
        if (connection != nullptr)
            return CreateMode::serialCtc;
        return hos == nullptr ? CreateMode::string : CreateMode::addToString;
    }
};

// What OK read, in the order of its checks.
struct DeviceCreateValues {
    std::string description;
    std::string label;
    uint32_t number = 0;
    int32_t count = 1;
    std::string usage;
    std::string typeModel;
    CuTypeModel split;
    tagSTRINGTYPE* stringType = nullptr;
};

std::string firstChars(const char* text, size_t size)
{
    return std::string(text).substr(0, size);
}

// The string types of a new string: the whole type-model's, else the
// type's, else the default ones. A type that a file left without units
// places no device and is not offered.
std::vector<tagSTRINGTYPE*> stringTypesFor(const std::string& typeModel, const std::string& type)
{
    const char* defaultType = RingString(MSGID_DEFAULT_3480);
    for (const char* unitType : {typeModel.c_str(), type.c_str(), defaultType}) {
        OclTemplate<tagSTRINGTYPE> found(8);
        stringtp_unitTypeSet(found.getOclRef(), unitType);
        std::vector<tagSTRINGTYPE*> usable = found.toVector();
        std::erase_if(usable, [](const tagSTRINGTYPE* t) { return stringtp_getMaxUnits(t) == 0; });
        if (!usable.empty())
            return usable;
    }
    return {};
}

// The count field: empty is one device, else its leading digits.
int32_t typedDeviceCount(const std::string& text)
{
    if (text.empty())
        return 1;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value < 0 || value > HIGHEST_DEVICE_NUMBER + 1 ? 0 : static_cast<int32_t>(value);
}

class CreateDevicesDialog : public DeviceDialog {
public:
    explicit CreateDevicesDialog(CreateRequest& request)
        : DeviceDialog(request.hos != nullptr ? DEVCRE_CREATE_DEVICES_HELP : DEVCRE_CREATE_STRING_HELP, 1), r_(request),
          mode_(request.mode())
    {
    }
    const char* templateName() const
    {
        return mode_ == CreateMode::string ? DEVCRE_CREATE_STRING_DIALOG : DEVCRE_CREATE_DEVICES_DIALOG;
    }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    bool internalSwitchString() const
    {
        return mode_ == CreateMode::addToString && hos_isInternalDirectorDevice(r_.hos);
    }
    void showStartValues();
    bool readValues(DeviceCreateValues& v);
    bool chooseStringType(DeviceCreateValues& v);
    void createCtcDevices(const DeviceCreateValues& v);
    void createInString(const DeviceCreateValues& v);

    CreateRequest& r_;
    CreateMode mode_;
    // The internal switch string's serial number, which its devices take.
    std::string serial_;
};

void CreateDevicesDialog::showStartValues()
{
    std::string typeModel;
    std::string description;
    if (internalSwitchString()) {
        if (const tagHSWITCH* hswitch = hos_findInternalHSwitch(r_.hos)) {
            char text[RINGSTRING_SIZE] = {};
            makeTypeModelString(text, firstChars(hswitch->ulSwitchUnit, DEV_SWITCH_TYPE_SIZE).c_str(),
                                firstChars(hswitch->ulSwitchModel, DEV_SWITCH_MODEL_SIZE).c_str());
            typeModel = text;
            description = firstChars(hswitch->ulSwitchLocation, DEVCRE_DESCRIPTION_SIZE);
            serial_ = firstChars(hswitch->ulSwitchSerial, DEVCRE_SERIAL_SIZE);
        }
    }
    if (mode_ == CreateMode::addToString) {
        SetDlgItemText(hwnd, DEVCRE_IDC_LABEL, r_.hos->szName);
        if (const tagHDEV* first = hos_firstHDev(r_.hos)) {
            char text[RINGSTRING_SIZE] = {};
            makeTypeModelString(text, first->szDevUnit, first->szDevModel);
            typeModel = text;
            description = first->szLocation;
            selectClass(first->ulCategoryGroup);
        }
    }
    SetDlgItemText(hwnd, DEVCRE_IDC_TYPE, typeModel.c_str());
    if (mode_ == CreateMode::serialCtc) {
        SetDlgItemText(hwnd, DEVCRE_IDC_LABEL, "");
        devcre1_presetDeviceType(hwnd, DEVCRE_IDC_TYPE, r_.hcu);
        selectClass(DEVICE_CLASS_OTHER);
        EnableWindow(GetDlgItem(hwnd, DEVCRE_IDC_FILTER), FALSE);
        offerTypesOf({r_.hcu});
    }
    SetDlgItemText(hwnd, DEVCRE_IDC_DESCRIPTION, description.c_str());
    SetDlgItemText(hwnd, DEVCRE_IDC_TWIL, "");
}

BOOL CreateDevicesDialog::onInitDialog(HWND)
{
    prepareCombos();
    SendDlgItemMessage(hwnd, DEVCRE_IDC_NUMBER, EM_LIMITTEXT, DEVICE_NUMBER_SIZE, 0);
    SendDlgItemMessage(hwnd, DEVCRE_IDC_COUNT, EM_LIMITTEXT, DEVICE_COUNT_SIZE, 0);
    if (mode_ == CreateMode::string)
        SendDlgItemMessage(hwnd, DEVCRE_IDC_LABEL, EM_LIMITTEXT, STRING_LABEL_SIZE, 0);
    showStartValues();
    SetFocus(GetDlgItem(hwnd, mode_ == CreateMode::string ? DEVCRE_IDC_LABEL : DEVCRE_IDC_NUMBER));
    return FALSE;
}

bool CreateDevicesDialog::readValues(DeviceCreateValues& v)
{
    v.description = read(DEVCRE_IDC_DESCRIPTION, DEVCRE_DESCRIPTION_SIZE);
    if (mode_ == CreateMode::string) {
        v.label = read(DEVCRE_IDC_LABEL, STRING_LABEL_SIZE);
        if (v.label.find('.') != std::string::npos) {
            gen_messageError(DEVCRE_LABEL_WITH_DOT);
            gen_selectEdit(hwnd, DEVCRE_IDC_LABEL);
            return false;
        }
    }
    int32_t valid = 0;
    int32_t empty = 0;
    v.number = gen_ulGetDlgItemHex(hwnd, DEVCRE_IDC_NUMBER, &valid, &empty);
    if (empty) {
        gen_invalidComboValue(hwnd, DEVCRE_IDC_NUMBER);
        return false;
    }
    if (!valid || v.number > HIGHEST_DEVICE_NUMBER) {
        gen_invalidEditValue(hwnd, DEVCRE_IDC_NUMBER);
        return false;
    }
    // A range past FFFF would wrap to the lowest device numbers.
    v.count = typedDeviceCount(read(DEVCRE_IDC_COUNT, DEVICE_COUNT_SIZE));
    if (v.count <= 0 || v.number + static_cast<uint32_t>(v.count) - 1 > HIGHEST_DEVICE_NUMBER) {
        gen_invalidEditValue(hwnd, DEVCRE_IDC_COUNT);
        return false;
    }
    v.usage = read(DEVCRE_IDC_TWIL, DEVCRE_USAGE_SIZE);
    CharUpper(v.usage.data());
    v.typeModel = read(DEVCRE_IDC_TYPE, DEVCRE_TYPE_MODEL_SIZE);
    CharUpper(v.typeModel.data());
    v.split = devcre_splitTypeModel(v.typeModel.c_str());
    if (v.split.type.empty()) {
        gen_invalidComboValue(hwnd, DEVCRE_IDC_TYPE);
        return false;
    }
    if (mode_ != CreateMode::serialCtc && HDevType_isSCTC(v.split.type.c_str())) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473));
        gen_selectComboEdit(hwnd, DEVCRE_IDC_TYPE);
        return false;
    }
    return true;
}

bool CreateDevicesDialog::chooseStringType(DeviceCreateValues& v)
{
    const std::vector<tagSTRINGTYPE*> candidates = stringTypesFor(v.typeModel, v.split.type);
    if (candidates.empty()) {
        // Even the built-in string type is gone: nothing can be built.
        imt_printf("CREATE_STRING: no string type for %s", v.typeModel.c_str());
        gen_invalidComboValue(hwnd, DEVCRE_IDC_TYPE);
        return false;
    }
    if (candidates.size() == 1) {
        v.stringType = candidates.front();
        return true;
    }
    return cuchoose_stringType(hwnd, v.typeModel.c_str(), candidates, &v.stringType);
}

void CreateDevicesDialog::createCtcDevices(const DeviceCreateValues& v)
{
    OclTemplate<tagHDEV> made(16);
    if (SCTCCPInfo_createHDevs(r_.connection, r_.hcu, v.number << 16, v.count, v.split.type.c_str(),
                               v.description.c_str(), made.getOclRef(), hwnd) == 0) {
        uow_backout();
        return;
    }
    if (!uow_end(RingString(MSGID_CREATION_OF_DEVICES)))
        return;
    if (made.size() == v.count) {
        devcre5_runDeviceProcessorDialog(hwnd, made.getOcl(), 1);
    } else {
        // The host answered with another number of devices than it was
        // asked for: what it made stands, the user is told.
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, "The host created %d devices where %d were asked for.",
                      static_cast<int>(made.size()), static_cast<int>(v.count));
        imt_printf("CREATE_IO_DEVICES: %s", text);
        gen_messageError(text);
    }
    EndDialog(hwnd, 1);
}

void CreateDevicesDialog::createInString(const DeviceCreateValues& v)
{
    tagHOS* hos = r_.hos;
    if (mode_ == CreateMode::string)
        hos = hos_create(v.stringType, v.label.c_str());
    OclTemplate<tagHDEV> made(64);
    if (!hos_populate(hos, v.number, static_cast<uint32_t>(v.count), v.split.type.c_str(), v.split.model.c_str(),
                      v.description.c_str(), serial_.c_str(), v.usage.c_str(), made.getOclRef(), hwnd)) {
        gen_focusOnFieldInError(hwnd, kDevCreateFields, static_cast<int32_t>(std::size(kDevCreateFields)));
        uow_backout();
        return;
    }
    uow_markForBuild();
    char text[RINGSTRING_SIZE] = {};
    if (mode_ == CreateMode::string)
        lstrcpyn(text, RingStringFilled(MSGID_CREATION_OF_STRING, v.label.c_str()).c_str(), sizeof text);
    else
        lstrcpyn(text, RingString(MSGID_CREATION_OF_DEVICES), sizeof text);
    if (internalSwitchString() && devcre6_connectInternalSwitchDevices(hwnd, made, text, sizeof text) == 0) {
        uow_backout();
        return;
    }
    if (!uow_end(text))
        return;
    r_.hos = hos;
    setGotoObject(&hos->hdr);
    EndDialog(hwnd, 1);
}

LRESULT CreateDevicesDialog::onOK()
{
    DeviceCreateValues v;
    if (!readValues(v))
        return 0;
    if (mode_ == CreateMode::string && !chooseStringType(v))
        return 0;
    ScopedCursor wait(CREATE_WAIT_CURSOR);
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    if (mode_ == CreateMode::serialCtc)
        createCtcDevices(v);
    else
        createInString(v);
    return 0;
}

int32_t runCreateDialog(HWND owner, CreateRequest& request)
{
    CreateDevicesDialog dialog(request);
    return dialog.doModal(owner, dialog.templateName()) ? 1 : 0;
}

std::vector<PlatDialogItem> createItems(bool labelEdit)
{
    std::vector<PlatDialogItem> items;
    if (labelEdit) {
        items.push_back(DlgLText("String &Label:", -1, 6, 8, 80, 8));
        items.push_back(DlgEditText(DEVCRE_IDC_LABEL, 90, 6, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    } else {
        items.push_back(DlgLText("String Label:", -1, 6, 8, 80, 8));
        items.push_back(DlgLText("", DEVCRE_IDC_LABEL, 90, 8, 152, 8));
    }
    items.push_back(DlgLText("De&vice Number:", -1, 6, 26, 80, 8));
    items.push_back(DlgEditText(DEVCRE_IDC_NUMBER, 90, 24, 30, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(DlgLText("&Number of devices:", -1, 6, 44, 80, 8));
    items.push_back(DlgEditText(DEVCRE_IDC_COUNT, 90, 42, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    for (PlatDialogItem& item : devdialog_commonRows(60))
        items.push_back(std::move(item));
    for (PlatDialogItem& item : devdialog_usageRow(60 + 3 * DEVDIALOG_ROW))
        items.push_back(std::move(item));
    return items;
}

} // namespace

void devcreate_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, dlgtemplate_standard(DEVCRE_CREATE_STRING_DIALOG, "Create String", 306, 136,
                                                     createItems(true), DlgButtonRow{250, 6, 18, false}));
    plat_registerDialog(module, dlgtemplate_standard(DEVCRE_CREATE_DEVICES_DIALOG, "Create I/O Devices", 306, 136,
                                                     createItems(false), DlgButtonRow{250, 6, 18, false}));
}

int32_t devcre_createDevicesOrString(HWND owner, tagHOS** hos)
{
    LOCALASSERT(hos != nullptr);
    if (*hos != nullptr)
        RECORD_CHECK(*hos, TYPE_HOS);
    CreateRequest request;
    request.hos = *hos;
    const int32_t result = runCreateDialog(owner, request);
    if (result == 1)
        *hos = request.hos;
    return result;
}

int32_t devcre_createCtcDevices(HWND owner, tagSCTCCPINFO* connection, tagHCU* hcu)
{
    LOCALASSERT(connection != nullptr);
    RECORD_CHECK(hcu, TYPE_HCU);
    CreateRequest request;
    request.connection = connection;
    request.hcu = hcu;
    return runCreateDialog(owner, request);
}

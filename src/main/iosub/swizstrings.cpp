// The strings page: the filter list of the device classes, the type list
// from the host's prompt list, the string types of the chosen type, the
// starting number, and the selected string's fields.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "hi/hienum.h"
#include "hi/hiprompt.h"
#include "main/iosub/subsystempages.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/objhdr.h"
#include "objs/pstring.h"

namespace swstr {
namespace {

// The Filter list's class codes, "All" first, in the host enumeration's
// order.
constexpr const char* kClassCodes[] = {"0", "1", "2", "7", "8", "5", "3", "9", "10", "4", "6", "255"};
constexpr uint32_t DEVICE_CLASS_ATTRIBUTE = 112;
constexpr const char* kRefusedTypes[] = {"BCTC", "FCTC", "SCTC", "6512", "6535", "6535-3", "6535-5", "6536"};
constexpr int LABEL_CHARS = 16;
constexpr int LABEL_GIVEN_CHARS = 13;
constexpr int TEXT_CHARS = 32;
constexpr int REPEAT_CHARS = 3;
constexpr int TYPE_CHARS = 13;
constexpr size_t STRING_TYPE_NAME_CHARS = 49;

} // namespace
} // namespace swstr

bool subsystemWizard_isRefusedDeviceType(const std::string& typeModel)
{
    return std::any_of(std::begin(swstr::kRefusedTypes), std::end(swstr::kRefusedTypes),
                       [&](const char* refused) { return typeModel == refused; });
}

BOOL SubsystemWizardPage5::onInitDialog(HWND focusControl)
{
    const std::pair<int, int> limits[] = {
        {SWSTR_IDC_LABEL, swstr::LABEL_CHARS},         {SWSTR_IDC_START, SUBSYSWIZ_NUMBER_CHARS},
        {SWSTR_IDC_DEVICES, SUBSYSWIZ_NUMBER_CHARS},   {SWSTR_IDC_OFFSET, SUBSYSWIZ_NUMBER_CHARS},
        {SWSTR_IDC_DESCRIPTION, swstr::TEXT_CHARS},    {SWSTR_IDC_REPEAT, swstr::REPEAT_CHARS},
        {SWSTR_IDC_SEL_LABEL, swstr::LABEL_CHARS},     {SWSTR_IDC_SEL_DEVICES, SUBSYSWIZ_NUMBER_CHARS},
        {SWSTR_IDC_SEL_START, SUBSYSWIZ_NUMBER_CHARS}, {SWSTR_IDC_SEL_DESCRIPTION, swstr::TEXT_CHARS}};
    for (const auto& [id, chars] : limits)
        SendDlgItemMessage(hwnd, id, EM_LIMITTEXT, static_cast<WPARAM>(chars), 0);
    SendDlgItemMessage(hwnd, SWSTR_IDC_LABEL, EM_SETREADONLY, FALSE, 0);
    const int tabs[] = {0, 105, 133, 160, 200};
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    SubsystemPage::onInitDialog(focusControl);
    return TRUE;
}

LRESULT SubsystemWizardPage5::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    // Filled when first shown, not when made: the sheet may make its pages
    // before the earlier ones built the model.
    if (context_->changeMarker < 5 || !initialised_)
        initialisePage();
    initialised_ = true;
    if (fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS).empty())
        clearType();
    setButtons(true, true);
    return result;
}

LRESULT SubsystemWizardPage5::onWizNext(PSHNOTIFY*)
{
    if (context_->changeMarker == 5) {
        context_->subsystem.setStrings(context_->strings);
        context_->subsystem.setRemovedStrings(context_->removedStrings);
    }
    return 0;
}

void SubsystemWizardPage5::runAction(const std::string& action)
{
    if (action == "ADD")
        addStrings();
    else if (action == "REMOVE")
        removeStrings();
    else if (action == "SELECT")
        showSelectedString();
    else if (action == "UPDATE")
        updateSelectedString();
    else if (action == "RESET")
        context_->strings.clear();
}

void SubsystemWizardPage5::clearType()
{
    enable(SWSTR_IDC_ADD, false);
    typeChosen_ = false;
    typeEntered_ = false;
}

void SubsystemWizardPage5::updateAdd()
{
    enable(SWSTR_IDC_ADD, typeChosen_ && startValid_);
}

void SubsystemWizardPage5::initialisePage()
{
    current_ = -1;
    if (describedByFile())
        for (int id : {SWSTR_IDC_FILTER, SWSTR_IDC_TYPE, SWSTR_IDC_STRING_TYPES, SWSTR_IDC_LABEL, SWSTR_IDC_START,
                       SWSTR_IDC_DEVICES, SWSTR_IDC_OFFSET, SWSTR_IDC_DESCRIPTION, SWSTR_IDC_ADD, SWSTR_IDC_REPEAT,
                       SWSTR_IDC_REMOVE, SWSTR_IDC_RESET, SWSTR_IDC_UPDATE})
            enable(id, true);
    fillDeviceTypes(fillDeviceClassFilter());
    if (!isEdit())
        fillStringTypes();
    label_.clear();
    setField(SWSTR_IDC_LABEL, "");
    if (fieldsWork())
        setField(SWSTR_IDC_DEVICES, "1");
    startValid_ = true;
    startText_ = "0000";
    if (!context_->controlUnits.empty())
        startText_ = context_->controlUnits.front().getNumber();
    setField(SWSTR_IDC_START, startText_);
    updateAdd();
    setField(SWSTR_IDC_OFFSET, "0");
    description_.clear();
    setField(SWSTR_IDC_DESCRIPTION, "");
    repeat_ = 1;
    setField(SWSTR_IDC_REPEAT, "1");
    enable(SWSTR_IDC_REMOVE, false);
    enable(SWSTR_IDC_UPDATE, false);
    if (describedByFile()) {
        context_->strings.clear();
        context_->subsystem.clearStrings();
    }
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_RESETCONTENT, 0, 0);
    selectedRows_.clear();
    emptySelectedFields();
    rowStarts_.clear();
    updateAdd();
    if (!describedByFile())
        loadExistingStrings();
}

int32_t SubsystemWizardPage5::fillDeviceClassFilter()
{
    SendDlgItemMessage(hwnd, SWSTR_IDC_FILTER, CB_RESETCONTENT, 0, 0);
    const std::string className = context_->subsystem.getDisplayClassName();
    std::vector<std::string> names{RingString(MSGID_ALL)};
    const uint32_t n = hiEnum_getValueCount(TYPE_HDEV, swstr::DEVICE_CLASS_ATTRIBUTE);
    for (uint32_t i = 0; i < n && names.size() < std::size(swstr::kClassCodes); ++i)
        names.emplace_back(hiEnum_getStringByIndex(TYPE_HDEV, swstr::DEVICE_CLASS_ATTRIBUTE, i));
    int32_t chosen = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        SendDlgItemMessage(hwnd, SWSTR_IDC_FILTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
        if (chosen == 0 && i > 0 && names[i] == className)
            chosen = static_cast<int32_t>(i);
    }
    filling_ = true;
    SendDlgItemMessage(hwnd, SWSTR_IDC_FILTER, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    filling_ = false;
    filterIndex_ = chosen;
    return chosen;
}

void SubsystemWizardPage5::fillDeviceTypes(int32_t filter)
{
    const std::string own = context_->subsystem.getDefaultDeviceType();
    filling_ = true;
    SendDlgItemMessage(hwnd, SWSTR_IDC_TYPE, CB_RESETCONTENT, 0, 0);
    filling_ = false;
    const int32_t position = std::clamp(filter, 0, static_cast<int32_t>(std::size(swstr::kClassCodes)) - 1);
    int32_t count = 0;
    const int32_t rc = hiDevTypeModelCount(swstr::kClassCodes[position], &count);
    std::vector<std::string> values;
    int32_t failure = 0;
    // What the list read before a failing step stays listed.
    const bool read = subsystemWizard_readPromptList(rc, count, hiNextDevTypeModel, values, &failure);
    if (!read)
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(failure));
    int32_t found = -1;
    int32_t shown = 0;
    for (const std::string& value : values) {
        const std::string typeModel = value.substr(0, swstr::TYPE_CHARS);
        if (subsystemWizard_isRefusedDeviceType(typeModel))
            continue;
        SendDlgItemMessage(hwnd, SWSTR_IDC_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(typeModel.c_str()));
        typeChosen_ = true;
        if (found < 0 && typeModel == own)
            found = shown;
        ++shown;
    }
    filling_ = true;
    gen_comboSelEditFieldInList(hwnd, SWSTR_IDC_TYPE);
    if (found >= 0) {
        SendDlgItemMessage(hwnd, SWSTR_IDC_TYPE, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        typeChosen_ = true;
        typeText_ = fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS);
    } else if (typeText_.empty()) {
        clearType();
    }
    filling_ = false;
    updateAdd();
}

void SubsystemWizardPage5::fillStringTypes()
{
    SendDlgItemMessage(hwnd, SWSTR_IDC_STRING_TYPES, WM_SETREDRAW, FALSE, 0);
    SendDlgItemMessage(hwnd, SWSTR_IDC_STRING_TYPES, LB_RESETCONTENT, 0, 0);
    stringTypeRows_.clear();
    const std::string type = fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS);
    IOSubsystem& subsystem = context_->subsystem;
    const int32_t n = subsystem.stringTypes();
    for (int32_t i = 0; i < n; ++i) {
        // Listing moves no selection: the type is read, not chosen.
        const tagSTRINGTYPE* stringType = subsystem.stringTypeAt(i);
        if (ioField(stringType->szUnitType) != type)
            continue;
        typeChosen_ = true;
        SendDlgItemMessage(hwnd, SWSTR_IDC_STRING_TYPES, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(ioField(stringType->szName).c_str()));
        stringTypeRows_.push_back(i);
    }
    SendDlgItemMessage(hwnd, SWSTR_IDC_STRING_TYPES, WM_SETREDRAW, TRUE, 0);
}

void SubsystemWizardPage5::chooseStringType()
{
    const auto row = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWSTR_IDC_STRING_TYPES, LB_GETCURSEL, 0, 0));
    if (row < 0 || row >= static_cast<int32_t>(stringTypeRows_.size()))
        return;
    const tagSTRINGTYPE* chosen = context_->subsystem.selectStringType(stringTypeRows_[static_cast<size_t>(row)]);
    description_ = ioField(chosen->szName).substr(0, swstr::STRING_TYPE_NAME_CHARS);
    setField(SWSTR_IDC_DESCRIPTION, description_);
}

void SubsystemWizardPage5::onTypeChange(int notificationCode)
{
    if (notificationCode == CBN_SELCHANGE) {
        const auto index = SendDlgItemMessage(hwnd, SWSTR_IDC_TYPE, CB_GETCURSEL, 0, 0);
        filling_ = true;
        SendDlgItemMessage(hwnd, SWSTR_IDC_TYPE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        filling_ = false;
        fillStringTypes();
        typeText_ = fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS);
    }
    if (fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS).empty()) {
        clearType();
    } else {
        fillStringTypes();
        enable(SWSTR_IDC_ADD, true);
        typeChosen_ = true;
        typeEntered_ = true;
    }
    typeText_ = fieldText(SWSTR_IDC_TYPE, swstr::TYPE_CHARS);
}

void SubsystemWizardPage5::onStartChange()
{
    const std::string text = fieldText(SWSTR_IDC_START, SUBSYSWIZ_NUMBER_CHARS);
    if (!text.empty() && aToUnsignedLong(text.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWSTR_IDC_START);
        startValid_ = false;
        enable(SWSTR_IDC_ADD, false);
        return;
    }
    if (text.size() == SUBSYSWIZ_NUMBER_CHARS) {
        startValid_ = true;
        startText_ = text;
    }
    enable(SWSTR_IDC_ADD, startValid_ && (typeChosen_ || typeEntered_));
}

void SubsystemWizardPage5::onSelectedStartChange()
{
    enable(SWSTR_IDC_UPDATE, false);
    if (current_ >= 0)
        startValid_ = false;
    const std::string text = fieldText(SWSTR_IDC_SEL_START, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return;
    const uint32_t value = aToUnsignedLong(text.c_str());
    if (value == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWSTR_IDC_SEL_START);
        return;
    }
    startText_ = text;
    if (text.size() == SUBSYSWIZ_NUMBER_CHARS) {
        startValid_ = true;
        enable(SWSTR_IDC_UPDATE, true);
    }
    if (current_ >= 0 && value != context_->strings[static_cast<size_t>(current_)].startingNumberValue())
        startChanged_ = true;
}

void SubsystemWizardPage5::emptySelectedFields()
{
    for (int id : {SWSTR_IDC_SEL_LABEL, SWSTR_IDC_SEL_TYPE, SWSTR_IDC_SEL_DEVICES, SWSTR_IDC_SEL_START,
                   SWSTR_IDC_SEL_DESCRIPTION}) {
        SendDlgItemMessage(hwnd, id, EM_SETREADONLY, TRUE, 0);
        setField(id, "");
    }
    labelChanged_ = typeChanged_ = devicesChanged_ = startChanged_ = descriptionChanged_ = false;
}

void SubsystemWizardPage5::onListSelection()
{
    selectedRows_ = listSelection(SWSTR_IDC_LIST);
    if (!fieldsWork())
        return;
    const auto taken = static_cast<int32_t>(selectedRows_.size());
    if (taken == 1) {
        enable(SWSTR_IDC_REMOVE, true);
        enable(SWSTR_IDC_UPDATE, true);
        for (int id : {SWSTR_IDC_SEL_LABEL, SWSTR_IDC_SEL_TYPE, SWSTR_IDC_SEL_DEVICES, SWSTR_IDC_SEL_DESCRIPTION})
            SendDlgItemMessage(hwnd, id, EM_SETREADONLY, FALSE, 0);
        if (isEdit()) {
            SendDlgItemMessage(hwnd, SWSTR_IDC_SEL_START, EM_SETREADONLY, FALSE, 0);
            enable(SWSTR_IDC_SEL_START, true);
        }
        singleStringShown_ = true;
        runAction("SELECT");
    } else if (taken > 1) {
        enable(SWSTR_IDC_REMOVE, true);
        enable(SWSTR_IDC_UPDATE, false);
        emptySelectedFields();
    }
}

void SubsystemWizardPage5::showSelectedString()
{
    if (selectedRows_.empty() || selectedRows_.front() >= static_cast<int32_t>(context_->strings.size()))
        return;
    current_ = selectedRows_.front();
    const IOString& string = context_->strings[static_cast<size_t>(current_)];
    if (string.getDeviceRangeCount() > 1) {
        gen_messageError("Selected string not changeable (reason: string does not match wizard rules)");
        enable(SWSTR_IDC_REMOVE, false);
        enable(SWSTR_IDC_UPDATE, false);
        emptySelectedFields();
        return;
    }
    setField(SWSTR_IDC_SEL_LABEL, string.getLabel());
    setField(SWSTR_IDC_SEL_TYPE, subsystemWizard_typeModelText(string));
    setField(SWSTR_IDC_SEL_DEVICES, std::to_string(string.getDeviceCount()));
    setField(SWSTR_IDC_SEL_START, string.followsFirstControlUnit() ? "first CU" : string.getStartingNumber());
    setField(SWSTR_IDC_SEL_DESCRIPTION, string.getDescription());
    SendDlgItemMessage(hwnd, SWSTR_IDC_SEL_LABEL, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(hwnd, SWSTR_IDC_SEL_LABEL));
    labelChanged_ = devicesChanged_ = typeChanged_ = descriptionChanged_ = false;
}

void SubsystemWizardPage5::resetPage()
{
    if (MessageBox(hwnd, RingString(MSGID_DO_YOU_REALLY_WANT_TO), main_getCaption(), MB_YESNO) != IDYES)
        return;
    runAction("RESET");
    if (isEdit())
        revertExistingStrings();
    initialisePage();
    context_->changeMarker = 5;
    if (isEdit())
        enable(SWSTR_IDC_ADD, false);
}

LRESULT SubsystemWizardPage5::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (filling_)
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    switch (id) {
    case SWSTR_IDC_FILTER:
        if (notificationCode == CBN_SELCHANGE) {
            filterIndex_ = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWSTR_IDC_FILTER, CB_GETCURSEL, 0, 0));
            fillDeviceTypes(filterIndex_);
            fillStringTypes();
        }
        return 1;
    case SWSTR_IDC_TYPE:
        if (notificationCode == CBN_SELCHANGE || notificationCode == CBN_EDITCHANGE)
            onTypeChange(notificationCode);
        return 1;
    case SWSTR_IDC_STRING_TYPES:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            chooseStringType();
        return 1;
    case SWSTR_IDC_LABEL:
        if (notificationCode == EN_CHANGE)
            label_ = fieldText(SWSTR_IDC_LABEL, swstr::LABEL_CHARS).substr(0, swstr::LABEL_GIVEN_CHARS);
        return 1;
    case SWSTR_IDC_START:
        if (notificationCode == EN_CHANGE)
            onStartChange();
        return 1;
    case SWSTR_IDC_DEVICES:
        if (notificationCode == EN_CHANGE &&
            std::atoi(fieldText(SWSTR_IDC_DEVICES, SUBSYSWIZ_NUMBER_CHARS).c_str()) < 1)
            setField(SWSTR_IDC_DEVICES, "1");
        return 1;
    case SWSTR_IDC_OFFSET:
        if (notificationCode == EN_CHANGE && typeEntered_)
            enable(SWSTR_IDC_ADD, true);
        return 1;
    case SWSTR_IDC_DESCRIPTION:
        if (notificationCode == EN_CHANGE)
            description_ = fieldText(SWSTR_IDC_DESCRIPTION, swstr::TEXT_CHARS);
        return 1;
    case SWSTR_IDC_REPEAT:
        if (notificationCode == EN_CHANGE)
            repeat_ = std::atoi(fieldText(SWSTR_IDC_REPEAT, swstr::REPEAT_CHARS).c_str());
        return 1;
    case SWSTR_IDC_ADD:
    case SWSTR_IDC_REMOVE:
        if (notificationCode == BN_CLICKED) {
            emptySelectedFields();
            runAction(id == SWSTR_IDC_ADD ? "ADD" : "REMOVE");
            context_->changeMarker = 5;
        }
        return 1;
    case SWSTR_IDC_RESET:
        if (notificationCode == BN_CLICKED)
            resetPage();
        return 1;
    case SWSTR_IDC_LIST:
        if (notificationCode == LBN_SELCHANGE)
            onListSelection();
        else if (notificationCode == LBN_DBLCLK)
            SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_SETSEL, FALSE, -1);
        return 1;
    case SWSTR_IDC_SEL_LABEL:
    case SWSTR_IDC_SEL_TYPE:
    case SWSTR_IDC_SEL_DESCRIPTION:
        if (notificationCode == EN_CHANGE)
            (id == SWSTR_IDC_SEL_LABEL  ? labelChanged_
             : id == SWSTR_IDC_SEL_TYPE ? typeChanged_
                                        : descriptionChanged_) = true;
        return 1;
    case SWSTR_IDC_SEL_DEVICES:
        if (notificationCode == EN_CHANGE) {
            devicesChanged_ = true;
            if (singleStringShown_ && fieldText(SWSTR_IDC_SEL_DEVICES, SUBSYSWIZ_NUMBER_CHARS) == "0")
                setField(SWSTR_IDC_SEL_DEVICES, "1");
        }
        return 1;
    case SWSTR_IDC_SEL_START:
        if (notificationCode == EN_CHANGE)
            onSelectedStartChange();
        return 1;
    case SWSTR_IDC_UPDATE:
        if (notificationCode == BN_CLICKED) {
            runAction("UPDATE");
            context_->changeMarker = 5;
        }
        return 1;
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

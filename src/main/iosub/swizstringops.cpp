// The strings page's operations on its rows: Add of like strings, Remove,
// the selected string's Update, an Edit's revert of the loaded strings,
// and the rows of a run modelled on a controller.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "main/iosub/subsystempages.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/pstring.h"

namespace swstrops {

constexpr uint32_t DEVICE_MAX = 0xFFFF;
constexpr int32_t MAX_REPEAT = 256;
constexpr int LABEL_CHARS = 16;
constexpr int TYPE_CHARS = 7;
constexpr int COMBO_TYPE_CHARS = 13;
constexpr int TEXT_CHARS = 32;
constexpr char kNotChangeable[] = "(NOT CHANGEABLE)";

std::string defaultLabel(uint32_t start, int32_t devices)
{
    char text[48];
    if (devices < 2)
        std::snprintf(text, sizeof text, "String %.4X", start);
    else
        std::snprintf(text, sizeof text, "String %.4X-%.4X", start, start + static_cast<uint32_t>(devices) - 1);
    return text;
}

int32_t deviceCountOf(const std::string& text)
{
    return std::max(std::atoi(text.c_str()), 1);
}

} // namespace swstrops

std::string SubsystemWizardPage5::rowText(const IOString& string) const
{
    std::string mark = " ";
    if (isEdit())
        mark += string.isNew() ? "+" : string.isChanged() ? "~" : "";
    return string.getLabel() + " " + mark + "\t" + subsystemWizard_typeModelText(string) + "\t" +
           string.getStartingNumber() + "\t" + std::to_string(string.getDeviceCount()) + "\t" +
           string.getDescription() + "\t";
}

void SubsystemWizardPage5::refillStringList()
{
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_RESETCONTENT, 0, 0);
    for (const IOString& string : context_->strings)
        SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rowText(string).c_str()));
}

void SubsystemWizardPage5::addStrings()
{
    context_->changeMarker = 5;
    const bool hadRows = !context_->strings.empty();
    const std::string type = fieldText(SWSTR_IDC_TYPE, swstrops::COMBO_TYPE_CHARS);
    if (subsystemWizard_isRefusedDeviceType(type)) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473));
        return;
    }
    if (repeat_ < 1) {
        repeat_ = 1;
        setField(SWSTR_IDC_REPEAT, "1");
        return;
    }
    if (repeat_ > swstrops::MAX_REPEAT) {
        gen_messageError(RingString(MSGID_MAXIMUM_NUMBER_OF_STRING_ADDITION));
        gen_selectEdit(hwnd, SWSTR_IDC_REPEAT);
        return;
    }
    const auto hexOf = [&](int id) {
        const uint32_t value = aToUnsignedLong(fieldText(id, SUBSYSWIZ_NUMBER_CHARS).c_str());
        return value == SUBSYSWIZ_NOT_HEX ? 0u : value;
    };
    uint32_t start = hexOf(SWSTR_IDC_START);
    const uint32_t offset = hexOf(SWSTR_IDC_OFFSET);
    // Every string of the Add takes the devices the field shows.
    const int32_t devices = swstrops::deviceCountOf(fieldText(SWSTR_IDC_DEVICES, SUBSYSWIZ_NUMBER_CHARS));
    int32_t row = 0;
    for (int32_t k = 0; k < repeat_; ++k) {
        // The string's last device, not only its first, must stay a number.
        if (start > swstrops::DEVICE_MAX || start + static_cast<uint32_t>(devices) - 1 > swstrops::DEVICE_MAX) {
            MessageBox(hwnd, (std::string(RingString(MSGID_DEVICE_NUMBERS_WILL_EXCEED_FFFF)) + "\n").c_str(),
                       main_getCaption(), MB_OK);
            break;
        }
        if (hadRows) {
            for (size_t r = static_cast<size_t>(row); r < rowStarts_.size(); ++r)
                if (rowStarts_[r] < start)
                    row = static_cast<int32_t>(r) + 1;
        } else {
            row = static_cast<int32_t>(rowStarts_.size());
        }
        startText_ = hex4(start);
        const std::string label = !label_.empty() ? label_ : swstrops::defaultLabel(start, devices);
        IOString string(type, label, devices, false, startText_, description_, context_->subsystem.getStringType());
        string.setState(ObjectState::New);
        string.setRunId(++context_->lastStringRunId);
        const auto at = static_cast<std::ptrdiff_t>(row);
        SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_INSERTSTRING, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(rowText(string).c_str()));
        context_->strings.insert(context_->strings.begin() + at, string);
        rowStarts_.insert(rowStarts_.begin() + at, start);
        start += offset;
        setField(SWSTR_IDC_START, start > swstrops::DEVICE_MAX ? "0000" : hex4(start));
    }
    if (context_->strings.empty())
        enable(SWSTR_IDC_REMOVE, false);
    repeat_ = 1;
    setField(SWSTR_IDC_REPEAT, "1");
}

std::vector<IOString*> SubsystemWizardPage5::loadedCopiesOf(const IOString& string)
{
    std::vector<IOString*> copies;
    IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() == 0)
        return copies;
    IOController& controller = subsystem.controllerAt(0);
    for (int32_t s = 0; s < controller.segmentCount(); ++s) {
        IOSegment& segment = controller.segmentAt(s);
        for (int32_t g = 0; g < segment.getStringCount(); ++g)
            if (subsystemWizard_sameString(segment.stringAt(g), string))
                copies.push_back(&segment.stringAt(g));
        const int32_t unit = string.getControlUnitIndex();
        if (unit < 0 || unit >= segment.getControlUnitCount())
            continue;
        IOControlUnit& holder = segment.controlUnitAt(unit);
        for (int32_t g = 0; g < holder.getStringCount(); ++g)
            if (subsystemWizard_sameString(holder.stringAt(g), string))
                copies.push_back(&holder.stringAt(g));
    }
    return copies;
}

void SubsystemWizardPage5::removeStrings()
{
    std::vector<int32_t> rows = selectedRows_;
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int32_t row = *it;
        if (row < 0 || row >= static_cast<int32_t>(context_->strings.size()))
            continue;
        SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        IOString copy = context_->strings[static_cast<size_t>(row)];
        // The string is deleted wherever the first controller holds it.
        if (isEdit() && !copy.isNew())
            for (IOString* loaded : loadedCopiesOf(copy))
                if (!loaded->isNew())
                    loaded->setState(ObjectState::Deleted);
        copy.setState(ObjectState::Deleted);
        context_->removedStrings.push_back(copy);
        context_->strings.erase(context_->strings.begin() + row);
        if (static_cast<size_t>(row) < rowStarts_.size())
            rowStarts_.erase(rowStarts_.begin() + row);
    }
    selectedRows_.clear();
    current_ = -1;
    refillStringList();
    if (typeChosen_ && startValid_)
        enable(SWSTR_IDC_ADD, true);
    enable(SWSTR_IDC_UPDATE, false);
    enable(SWSTR_IDC_REMOVE, false);
}

void SubsystemWizardPage5::updateSelectedString()
{
    if (current_ < 0 || current_ >= static_cast<int32_t>(context_->strings.size()))
        return;
    IOString& current = context_->strings[static_cast<size_t>(current_)];
    // An Edit's loaded string is changed where the model holds it: with
    // its control unit, else at its place in its segment.
    IOString* target = nullptr;
    IOString* unitCopy = nullptr;
    IOSubsystem& subsystem = context_->subsystem;
    IOString* placed = nullptr;
    if (subsystem.controllerCount() > 0) {
        IOController& controller = subsystem.controllerAt(0);
        const int32_t s = current.getSegmentIndex();
        if (s >= 0 && s < controller.segmentCount()) {
            IOSegment& segment = controller.segmentAt(s);
            if (current.getPosition() >= 0 && current.getPosition() < segment.getStringCount())
                placed = &segment.stringAt(current.getPosition());
        }
        if (isEdit() && !current.isNew() && controller.segmentCount() > 0) {
            IOSegment& first = controller.segmentAt(0);
            const int32_t u = current.getControlUnitIndex();
            if (u >= 0 && u < first.getControlUnitCount()) {
                IOControlUnit& unit = first.controlUnitAt(u);
                for (int32_t g = 0; g < unit.getStringCount() && unitCopy == nullptr; ++g)
                    if (subsystemWizard_sameString(unit.stringAt(g), current))
                        unitCopy = &unit.stringAt(g);
            }
        }
    }
    IOString scratch;
    target = unitCopy != nullptr ? unitCopy : isEdit() && !current.isNew() && placed != nullptr ? placed : &scratch;
    if (unitCopy != nullptr) {
        unitCopy->setLabel(current.getLabel());
        unitCopy->setDeviceCount(current.getDeviceCount());
        unitCopy->setDescription(current.getDescription());
    }
    bool changed = false;
    const int32_t devices = swstrops::deviceCountOf(fieldText(SWSTR_IDC_SEL_DEVICES, SUBSYSWIZ_NUMBER_CHARS));
    if (startChanged_) {
        current.setStartingNumber(startText_);
        target->setState(ObjectState::Changed);
        target->setStartingNumber(startText_);
        changed = true;
    }
    if (devicesChanged_) {
        current.setDeviceCount(devices);
        target->setState(ObjectState::Changed);
        target->setLoadedDeviceCount(target->getDeviceCount());
        target->setDeviceCount(devices);
        changed = true;
    }
    if (labelChanged_) {
        std::string label = fieldText(SWSTR_IDC_SEL_LABEL, swstrops::LABEL_CHARS);
        if (label.empty())
            label = swstrops::defaultLabel(current.startingNumberValue(), devices);
        current.setLabel(label);
        if (!current.isNew() && !target->isNew()) {
            target->setState(ObjectState::Changed);
            target->setLabel(label);
        }
        changed = true;
    }
    if (typeChanged_) {
        const std::string type = ioUpper(fieldText(SWSTR_IDC_SEL_TYPE, swstrops::TYPE_CHARS));
        if (subsystemWizard_isRefusedDeviceType(type)) {
            gen_messageError(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE_3473));
            return;
        }
        current.setDeviceType(type);
        current.setModel(type);
        target->setState(ObjectState::Changed);
        target->setDeviceType(type);
        target->setModel(type);
        changed = true;
    }
    if (descriptionChanged_) {
        const std::string description = fieldText(SWSTR_IDC_SEL_DESCRIPTION, swstrops::TEXT_CHARS);
        current.setDescription(description);
        target->setState(ObjectState::Changed);
        target->setDescription(description);
        changed = true;
    }
    if (changed) {
        if (!describedByFile() && placed != nullptr) {
            placed->setLabel(current.getLabel());
            placed->setDeviceType(subsystemWizard_typeModelText(current));
            placed->setModel(subsystemWizard_typeModelText(current));
            placed->setDeviceCount(current.getDeviceCount());
            placed->setDescription(current.getDescription());
            if (!placed->isNew())
                placed->setState(ObjectState::Changed);
            if (!current.isNew())
                current.setState(ObjectState::Changed);
        }
        refillStringList();
    }
    emptySelectedFields();
    enable(SWSTR_IDC_UPDATE, false);
    singleStringShown_ = false;
}

void SubsystemWizardPage5::revertExistingStrings()
{
    context_->strings.clear();
    IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() == 0)
        return;
    IOController& controller = subsystem.controllerAt(0);
    const auto revert = [](IOString& string) {
        string.revertLabel();
        string.revertDeviceType();
        string.revertModel();
        string.revertStartingNumber();
        string.revertDeviceCount();
        string.revertDescription();
        string.setState(ObjectState::Unchanged);
    };
    for (int32_t s = 0; s < controller.segmentCount(); ++s) {
        IOSegment& segment = controller.segmentAt(s);
        for (int32_t g = 0; g < segment.getStringCount();) {
            IOString& string = segment.stringAt(g);
            if (string.isNew()) {
                segment.removeString(g);
                continue;
            }
            // The control unit's copy goes back with it.
            for (IOString* copy : loadedCopiesOf(string))
                if (!copy->isNew())
                    revert(*copy);
            revert(string);
            ioString_addOrdered(context_->strings, string, false);
            ++g;
        }
    }
    setButtons(true, true);
}

void SubsystemWizardPage5::loadExistingStrings()
{
    context_->changeMarker = 5;
    rowStarts_.clear();
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, WM_SETREDRAW, FALSE, 0);
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_RESETCONTENT, 0, 0);
    context_->removedStrings.clear();
    for (IOString& string : context_->strings) {
        std::string mark = " ";
        if (isEdit()) {
            if (string.isNew()) {
                mark += "+";
            } else if (string.loadedStartingNumberValue() != string.startingNumberValue() || string.isChanged()) {
                mark += "~";
                string.setState(ObjectState::Changed);
            }
        }
        // A string the wizard cannot change as one: its devices under two
        // control units, or more than one range of numbers.
        const bool fixed = subsystemWizard_stringOnTwoControlUnits(string) || string.getDeviceRangeCount() > 1;
        const std::string text = (fixed ? std::string(swstrops::kNotChangeable) : string.getLabel() + " " + mark) +
                                 "\t" + subsystemWizard_typeModelText(string) + "\t" + string.getStartingNumber() +
                                 "\t" + std::to_string(string.getDeviceCount());
        SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        rowStarts_.push_back(string.startingNumberValue());
    }
    SendDlgItemMessage(hwnd, SWSTR_IDC_LIST, WM_SETREDRAW, TRUE, 0);
    if (isCopy()) {
        SendDlgItemMessage(hwnd, SWSTR_IDC_FILTER, CB_RESETCONTENT, 0, 0);
        setField(SWSTR_IDC_REPEAT, std::to_string(context_->strings.size()));
        for (int id : {SWSTR_IDC_FILTER, SWSTR_IDC_TYPE, SWSTR_IDC_STRING_TYPES, SWSTR_IDC_LABEL, SWSTR_IDC_START,
                       SWSTR_IDC_DEVICES, SWSTR_IDC_OFFSET, SWSTR_IDC_DESCRIPTION, SWSTR_IDC_ADD, SWSTR_IDC_REPEAT,
                       SWSTR_IDC_REMOVE, SWSTR_IDC_RESET, SWSTR_IDC_LIST, SWSTR_IDC_SEL_LABEL, SWSTR_IDC_SEL_TYPE,
                       SWSTR_IDC_SEL_DEVICES, SWSTR_IDC_SEL_START, SWSTR_IDC_SEL_DESCRIPTION, SWSTR_IDC_UPDATE})
            enable(id, false);
    }
}

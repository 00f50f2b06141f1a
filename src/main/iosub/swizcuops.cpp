// The control-unit page's operations on its rows: Add of like control
// units checked with the host, Remove, the selected row's Update, Reset,
// and the control-unit index the strings of an Edit carry on Next.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hiprompt.h"
#include "main/iosub/subsystempages.h"
#include "main/mainlib.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/pstring.h"

namespace swcuops {

constexpr uint32_t CU_HIGHEST = 0xFFFE;
constexpr uint32_t CU_FIELD_MAX = 0xFFFF;
constexpr uint32_t MAX_REPEAT = 256;
constexpr int TYPE_CHARS = 13;
constexpr int TEXT_CHARS = 32;
constexpr char kResetQuestion[] = "Do you really want to reset all contents of this page to its initial state?";
constexpr char kOffsetZeroRest[] = "\nPlease change accordingly.\n";

std::string validatingText(int32_t k, uint32_t number)
{
    char text[96];
    if (number > CU_HIGHEST)
        std::snprintf(text, sizeof text, "...validating Control Unit...");
    else
        std::snprintf(text, sizeof text, "...validating Control Unit %d - number %.4X", k, number);
    return text;
}

bool contains(const std::vector<uint32_t>& numbers, uint32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace swcuops

// The first number the host names as free from `number` on; FFFFFFFF
// when the list fails or names none.
uint32_t SubsystemWizardPage3::firstFreeFrom(uint32_t number, bool* failed)
{
    int32_t count = 0;
    const int32_t rc = hiCUNumberCount(hex4(number).c_str(), nullptr, &count);
    std::vector<std::string> values;
    int32_t failure = 0;
    const bool read = subsystemWizard_readPromptList(rc, count, hiNextCUNumber, values, &failure);
    if (failed != nullptr)
        *failed = !read;
    return read && !values.empty() ? aToUnsignedLong(values.front().c_str()) : SUBSYSWIZ_NOT_HEX;
}

void SubsystemWizardPage3::createControlUnit(bool inUse, const std::string& number, int32_t row)
{
    const IOControlUnit unit(serialNumber_, inUse, filterName_, typeModel_, number, ssid_, description_);
    const auto at = static_cast<std::ptrdiff_t>(row);
    context_->controlUnits.insert(context_->controlUnits.begin() + at, unit);
    rowNumbers_.insert(rowNumbers_.begin() + at, unit.numberValue());
    context_->cuSegments.insert(context_->cuSegments.begin() + at, 0);
    context_->cuPositions.insert(context_->cuPositions.begin() + at, row);
}

int32_t SubsystemWizardPage3::rowFor(uint32_t number) const
{
    return static_cast<int32_t>(
        std::count_if(rowNumbers_.begin(), rowNumbers_.end(), [&](uint32_t n) { return n < number; }));
}

void SubsystemWizardPage3::addControlUnits()
{
    context_->changeMarker = 3;
    const bool hadRows = !context_->controlUnits.empty();
    typeModel_ = fieldText(SWCU_IDC_TYPE, swcuops::TYPE_CHARS);
    if (subsystemWizard_isRefusedCuType(typeModel_)) {
        gen_messageError(RingString(MSGID_YOU_MAY_NOT_MANUALLY_CREATE));
        return;
    }
    if (typeModel_.empty()) {
        enable(SWCU_IDC_ADD, false);
        gen_messageError(RingString(MSGID_UNIT_TYPE_MUST_BE_SPECIFIED));
        gen_selectComboEdit(hwnd, SWCU_IDC_TYPE);
        return;
    }
    if (repeat_ < 1) {
        repeat_ = 1;
        setField(SWCU_IDC_REPEAT, "1");
        return;
    }
    if (repeat_ > swcuops::MAX_REPEAT) {
        gen_messageError(RingString(MSGID_MAXIMUM_NUMBER_OF_CONTROL_UNIT));
        gen_selectEdit(hwnd, SWCU_IDC_REPEAT);
        return;
    }
    workingNumber_ = fieldText(SWCU_IDC_START, SUBSYSWIZ_NUMBER_CHARS);
    const uint32_t start = aToUnsignedLong(workingNumber_.c_str());
    // A start that is no number would count on from FFFFFFFF.
    if (start == SUBSYSWIZ_NOT_HEX) {
        gen_invalidComboValue(hwnd, SWCU_IDC_START);
        return;
    }
    // Equal numbers every time: refused before the host is asked.
    if (offset_ == 0) {
        gen_messageError(
            (std::string(RingString(MSGID_MULTIPLE_ADDITION_OF_CONTROL_UNITS)) + swcuops::kOffsetZeroRest).c_str());
        gen_selectEdit(hwnd, SWCU_IDC_OFFSET);
        return;
    }
    const std::string message = fieldText(SWCU_IDC_MESSAGE, 255);
    // The numbers the host has taken join the in-use list only once the
    // whole Add goes on.
    std::vector<uint32_t> taken;
    for (uint32_t k = 0; k < repeat_; ++k) {
        const uint32_t number = start + k * offset_;
        showMessage(swcuops::validatingText(static_cast<int32_t>(k) + 1, number));
        if (swcuops::contains(rowNumbers_, number)) {
            subsystemWizard_showCuNumberInUse(number, hwnd);
            showMessage(message);
            return;
        }
        // A number past FFFE becomes FFFE below, taken anyway.
        if (number > swcuops::CU_HIGHEST)
            continue;
        if (firstFreeFrom(number, nullptr) > number) {
            subsystemWizard_showCuNumberInUse(number, hwnd);
            taken.push_back(number);
            setButtons(true, false);
        }
    }
    inUse_.insert(inUse_.end(), taken.begin(), taken.end());
    numbersInUsePresent_ = !inUse_.empty();
    checkSsid();
    bool warned = false;
    uint32_t last = start;
    for (uint32_t k = 0; k < repeat_; ++k) {
        uint32_t number = start + k * offset_;
        if (number > swcuops::CU_HIGHEST) {
            if (!warned)
                MessageBox(hwnd, (std::string(RingString(MSGID_CONTROL_UNIT_NUMBER_EXCEEDS_FFFE)) + "\n").c_str(),
                           main_getCaption(), MB_OK);
            warned = true;
            number = swcuops::CU_HIGHEST;
            inUse_.push_back(number);
            setButtons(true, false);
        }
        last = start + k * offset_;
        ++listed_;
        moreUnitsNeeded_ = listed_ < required_;
        const int32_t row = hadRows ? rowFor(number) : static_cast<int32_t>(k);
        createControlUnit(swcuops::contains(inUse_, number), hex4(number), row);
        refillList();
    }
    numbersInUsePresent_ = !inUse_.empty();
    updateNextState();
    setField(SWCU_IDC_START, hex4(std::min(last + offset_, swcuops::CU_FIELD_MAX)));
    repeat_ = 1;
    setField(SWCU_IDC_REPEAT, "1");
}

IOControlUnit* SubsystemWizardPage3::loadedUnitOf(int32_t row)
{
    IOSubsystem& subsystem = context_->subsystem;
    const size_t r = static_cast<size_t>(row);
    if (subsystem.controllerCount() == 0 || r >= context_->cuSegments.size())
        return nullptr;
    IOController& controller = subsystem.controllerAt(0);
    const int32_t s = context_->cuSegments[r];
    if (s < 0 || s >= controller.segmentCount())
        return nullptr;
    IOSegment& segment = controller.segmentAt(s);
    // The row's host control unit finds it also after a later page put new
    // control units before it.
    const tagHCU* hcu = context_->controlUnits[r].getHostControlUnit();
    for (int32_t u = 0; u < segment.getControlUnitCount(); ++u)
        if (hcu != nullptr && segment.controlUnitAt(u).getHostControlUnit() == hcu)
            return &segment.controlUnitAt(u);
    const int32_t position = context_->cuPositions[r];
    return position >= 0 && position < segment.getControlUnitCount() ? &segment.controlUnitAt(position) : nullptr;
}

void SubsystemWizardPage3::removeRow(int32_t row)
{
    const size_t r = static_cast<size_t>(row);
    SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_DELETESTRING, r, 0);
    IOControlUnit copy = context_->controlUnits[r];
    if (isEdit() && copy.getState() != ObjectState::New)
        if (IOControlUnit* loaded = loadedUnitOf(row)) {
            if (loaded->getState() != ObjectState::New)
                loaded->setState(ObjectState::Deleted);
            for (int32_t s = 0; s < loaded->getStringCount(); ++s)
                loaded->stringAt(s).setState(ObjectState::Deleted);
        }
    copy.setState(ObjectState::Deleted);
    context_->removedControlUnits.push_back(copy);
    const auto at = static_cast<std::ptrdiff_t>(row);
    context_->controlUnits.erase(context_->controlUnits.begin() + at);
    context_->cuSegments.erase(context_->cuSegments.begin() + at);
    context_->cuPositions.erase(context_->cuPositions.begin() + at);
    rowNumbers_.erase(rowNumbers_.begin() + at);
    if (numbersInUsePresent_) {
        const auto found = std::find(inUse_.begin(), inUse_.end(), copy.numberValue());
        if (found != inUse_.end())
            inUse_.erase(found);
        numbersInUsePresent_ = !inUse_.empty();
    }
    --listed_;
    moreUnitsNeeded_ = listed_ < required_;
    updateNextState();
}

void SubsystemWizardPage3::removeControlUnits()
{
    std::vector<int32_t> rows = selectedRows_;
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int32_t>(context_->controlUnits.size()))
            removeRow(*it);
    selectedRows_.clear();
    context_->changeMarker = 3;
    refillList();
    if (describedByFile())
        enable(SWCU_IDC_ADD, true);
    enable(SWCU_IDC_UPDATE, false);
    enable(SWCU_IDC_REMOVE, false);
}

void SubsystemWizardPage3::updateSelectedControlUnit()
{
    if (selectedRows_.empty())
        return;
    context_->changeMarker = 3;
    numbersInUsePresent_ = false;
    const std::string number = ioUpper(workingNumber_);
    const uint32_t value = aToUnsignedLong(number.c_str());
    char text[96];
    if (value > swcuops::CU_HIGHEST)
        std::snprintf(text, sizeof text, "...validating Control Unit...");
    else
        std::snprintf(text, sizeof text, "...validating Control Unit - number %s", number.c_str());
    showMessage(text);
    if (swcuops::contains(inUse_, value)) {
        subsystemWizard_showCuNumberInUse(value, hwnd);
        return;
    }
    bool failed = false;
    const uint32_t first = firstFreeFrom(value, &failed);
    if (failed && selectedNumberChanged_) {
        subsystemWizard_showCuNumberInUse(value, hwnd);
        return;
    }
    bool inUse = false;
    if (first > value && selectedNumberChanged_) {
        subsystemWizard_showCuNumberInUse(value, hwnd);
        inUse = true;
        inUse_.push_back(value);
        numbersInUsePresent_ = true;
    }
    const int32_t row = selectedRows_.front();
    if (selectedNumberChanged_ && !inUse)
        for (size_t r = 0; r < context_->controlUnits.size(); ++r)
            if (static_cast<int32_t>(r) != row && context_->controlUnits[r].getNumber() == number) {
                subsystemWizard_showCuNumberInUse(value, hwnd);
                return;
            }
    if (const auto shown = std::find(inUse_.begin(), inUse_.end(), shownNumber_); shown != inUse_.end())
        inUse_.erase(shown);
    if (const auto shown = std::find(rowNumbers_.begin(), rowNumbers_.end(), shownNumber_); shown != rowNumbers_.end())
        *shown = value;
    selectedNumberChanged_ = false;
    const std::string ssid = fieldText(SWCU_IDC_SEL_SSID, SUBSYSWIZ_NUMBER_CHARS);
    if (!ssid.empty() && aToUnsignedLong(ssid.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWCU_IDC_SEL_SSID);
        enable(SWCU_IDC_UPDATE, false);
        return;
    }
    const std::string description = fieldText(SWCU_IDC_SEL_DESCRIPTION, swcuops::TEXT_CHARS);
    if (describedByFile()) {
        // A new row in its ascending place, from what the fields hold.
        removeRow(row);
        ++listed_;
        ssid_ = ssid;
        description_ = description;
        createControlUnit(inUse, number, rowFor(value));
    } else {
        const auto take = [&](IOControlUnit& unit) {
            if (unit.getState() != ObjectState::New)
                unit.setState(ObjectState::Changed);
            unit.setNumber(number, numbersInUsePresent_);
            unit.setSsid(ssid);
            unit.setDescription(description);
            unit.setType(typeModel_);
            unit.setModel(typeModel_);
            unit.setFilter(filterName_);
        };
        IOControlUnit& unit = context_->controlUnits[static_cast<size_t>(row)];
        if (unit.getState() != ObjectState::New)
            if (IOControlUnit* loaded = loadedUnitOf(row))
                take(*loaded);
        take(unit);
    }
    refillList();
    emptySelectedFields(true);
    enable(SWCU_IDC_UPDATE, false);
    enable(SWCU_IDC_REMOVE, false);
    moreUnitsNeeded_ = listed_ < required_;
    numbersInUsePresent_ = !inUse_.empty();
    updateNextState();
}

void SubsystemWizardPage3::resetPage()
{
    if (MessageBox(hwnd, swcuops::kResetQuestion, main_getCaption(), MB_YESNO) != IDYES)
        return;
    if (isEdit()) {
        IOSubsystem& subsystem = context_->subsystem;
        const std::string className = subsystem.getDisplayClassName();
        const int32_t classIndex = subsystem.getDisplayClassIndex();
        subsystem.reset();
        subsystem.setState(ObjectState::Changed);
        subsystem.setDisplayClassName(className);
        subsystem.setDisplayClassIndex(classIndex);
        subsystem.loadFromController(context_->subsystemRead(className));
        context_->rebuildStringList();
    }
    context_->changeMarker = 3;
    initialisePage();
}

// The index each string of an Edit's control unit carries: its place once
// the new control units stand among the loaded ones by number, -1 for a
// removed one; the same strings in the segment's and the run's lists follow.
void SubsystemWizardPage3::renumberStringIndexes()
{
    IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() == 0)
        return;
    IOController& controller = subsystem.controllerAt(0);
    for (int32_t s = 0; s < controller.segmentCount(); ++s) {
        IOSegment& segment = controller.segmentAt(s);
        int32_t earlier = 0;
        for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
            IOControlUnit& unit = segment.controlUnitAt(u);
            if (unit.getState() == ObjectState::New)
                continue;
            int32_t p = earlier++;
            const bool deleted = unit.getState() == ObjectState::Deleted;
            if (!deleted)
                p += static_cast<int32_t>(std::count_if(
                    context_->controlUnits.begin(), context_->controlUnits.end(), [&](const IOControlUnit& c) {
                        return c.getState() == ObjectState::New && c.numberValue() < unit.numberValue();
                    }));
            context_->setControlUnitIndex(unit, segment, deleted ? -1 : p);
        }
    }
}

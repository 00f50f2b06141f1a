// The control-unit page: the filter and type lists and the free numbers
// from the host's prompt lists, the control units loaded from the model's
// controller, the rows ascending by number, and the message line that says
// what keeps Next disabled.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hiprompt.h"
#include "main/iosub/iodisplayclass.h"
#include "main/iosub/subsystempages.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/pstring.h"

namespace swcu {
namespace {

// The number filled in is the count of segments in the subsystem, worked out by
// countRequiredUnits.
constexpr char kNeededFormat[] =
    "To enable <Next> pushbutton at least add %d CUs for segments in subsystem (each segment must have at least one).";
constexpr char kOneWrongFormat[] = "To enable <Next> pushbutton please correct invalid CU number (%d CU number wrong.)";
constexpr char kWrongFormat[] = "To enable <Next> pushbutton please correct invalid CU numbers (%d CU numbers wrong.)";
// Types of channel-to-channel units and directors, which this page never
// offers.
constexpr const char* kRefusedTypes[] = {"FCTC", "SCTC", "6512", "6535", "6535-3", "6535-5", "6536"};
// The Filter list's entries: the display classes but the Tambo CTC.
constexpr int32_t kFilterClasses[] = {0, 1, 2, 3, 4, 5, 6, 7, IODISPLAYCLASS_OTHER};
// Highest number a control unit may carry on this page; loadControlUnits cuts a larger one to it
// and marks the row as wrong.
constexpr uint32_t CU_MAX = 0xFFFE;
// Default step between added numbers for the two types named in setDefaultOffset; other types step
// by 1.
constexpr uint32_t WIDE_OFFSET = 0x100;
constexpr int TYPE_CHARS = 13;
constexpr int TEXT_CHARS = 32;
constexpr int REPEAT_CHARS = 3;
// The host's functions receive just the pointer and no length, so this size has to cover the
// longest value they write.
constexpr int PROMPT_VALUE_CHARS = 32;

// Looks at the low 16 bits alone: 0x00010000 counts as success, 0x00010004 as failure.
bool promptListFailed(int32_t rc)
{
    return (static_cast<uint32_t>(rc) & 0xFFFFu) != 0;
}

// The format has to contain exactly one %d, as the three message formats above do.
std::string formatCount(const char* format, int32_t n)
{
    char text[256];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Translates a class index into a row of the Filter list. The two agree from 0 to 7, but
// IODISPLAYCLASS_OTHER sits in row 8 whatever its index is. A class the list leaves out gives -1,
// which as a combo box selection means none.
int32_t filterPosition(int32_t classIndex)
{
    const auto* found = std::find(std::begin(kFilterClasses), std::end(kFilterClasses), classIndex);
    return found != std::end(kFilterClasses) ? static_cast<int32_t>(found - std::begin(kFilterClasses)) : -1;
}

// The subsystem's class as the lists take it: an undefined one as "All".
int32_t usableClass(int32_t index)
{
    return index >= 0 && index < IODISPLAYCLASS_COUNT ? index : IODISPLAYCLASS_ALL;
}

} // namespace
} // namespace swcu

using namespace swcu;

// Shared by the type and number lists: rc and count come from the host call that opened the list,
// and next fetches one value per call. On failure the host's code is left in failure for the error
// message, and values may hold what was read before it.
bool subsystemWizard_readPromptList(int32_t rc, int32_t count, int32_t (*next)(char*), std::vector<std::string>& values,
                                    int32_t* failure)
{
    *failure = rc;
    if (swcu::promptListFailed(rc))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        // Cleared for each value, so a shorter one cannot keep the tail of its predecessor.
        char value[swcu::PROMPT_VALUE_CHARS] = {};
        const int32_t read = next(value);
        // Means the list ended sooner than count promised. It is tested ahead of the general
        // failure check so that the values read so far still count as a good list.
        if (read == HI_RC_BAD_PROMPT)
            break;
        if (swcu::promptListFailed(read)) {
            *failure = read;
            return false;
        }
        values.emplace_back(value);
    }
    return true;
}

// Compares the whole text, which is why the table spells out the models of 6535 one by one; a
// model it lacks would be offered.
bool subsystemWizard_isRefusedCuType(const std::string& typeModel)
{
    return std::any_of(std::begin(swcu::kRefusedTypes), std::end(swcu::kRefusedTypes),
                       [&](const char* refused) { return typeModel == refused; });
}

void SubsystemWizardPage3::showMessage(const std::string& text)
{
    SetDlgItemText(hwnd, SWCU_IDC_MESSAGE, text.c_str());
}

BOOL SubsystemWizardPage3::onInitDialog(HWND focusControl)
{
    // Limits what can be typed into each field; later reads with fieldText use the same sizes.
    const std::pair<int, int> limits[] = {{SWCU_IDC_SERIAL, SUBSYSWIZ_SERIAL_CHARS},
                                          {SWCU_IDC_OFFSET, SUBSYSWIZ_NUMBER_CHARS},
                                          {SWCU_IDC_SSID, SUBSYSWIZ_NUMBER_CHARS},
                                          {SWCU_IDC_DESCRIPTION, TEXT_CHARS},
                                          {SWCU_IDC_REPEAT, REPEAT_CHARS},
                                          {SWCU_IDC_NUMBER, SUBSYSWIZ_NUMBER_CHARS},
                                          {SWCU_IDC_SEL_SSID, SUBSYSWIZ_NUMBER_CHARS},
                                          {SWCU_IDC_SEL_DESCRIPTION, TEXT_CHARS}};
    for (const auto& [id, chars] : limits)
        SendDlgItemMessage(hwnd, id, EM_LIMITTEXT, static_cast<WPARAM>(chars), 0);
    SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_LIMITTEXT, TYPE_CHARS, 0);
    SendDlgItemMessage(hwnd, SWCU_IDC_START, CB_LIMITTEXT, SUBSYSWIZ_NUMBER_CHARS, 0);
    // Column positions for the tabs rowText puts between number, type, filter and SSID.
    const int tabs[] = {0, 34, 71, 130};
    SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    SubsystemPage::onInitDialog(focusControl);
    return TRUE;
}

LRESULT SubsystemWizardPage3::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    // The attributes page sets 2 when something the rows depend on has changed. With another value
    // the rows already on the page are kept.
    if (context_->changeMarker == 2)
        initialisePage();
    setButtons(true, true);
    // Has the last word on Next and overrides the button state set in the line before.
    updateNextState();
    return result;
}

// Each segment needs at least one control unit, so the minimum is the number of segments: two
// controllers of two segments each require 4.
int32_t SubsystemWizardPage3::countRequiredUnits() const
{
    const IOSubsystem& subsystem = context_->subsystem;
    int32_t segments = 0;
    for (int32_t i = 0; i < subsystem.controllerCount() && i < IOSUBSYSTEM_MAX_CONTROLLERS; ++i)
        segments += subsystem.controllerAt(i).segmentCount();
    return segments;
}

// Brings the page back to its starting state and then loads the control units if the model came
// from a controller. Order matters: the required count and the empty lists have to be in place
// before loadControlUnits compares against them and adds rows.
void SubsystemWizardPage3::initialisePage()
{
    IOSubsystem& subsystem = context_->subsystem;
    if (fieldsWork())
        for (int id : {SWCU_IDC_SERIAL, SWCU_IDC_FILTER, SWCU_IDC_TYPE, SWCU_IDC_START, SWCU_IDC_OFFSET, SWCU_IDC_SSID,
                       SWCU_IDC_DESCRIPTION, SWCU_IDC_REPEAT, SWCU_IDC_ADD, SWCU_IDC_REMOVE, SWCU_IDC_UPDATE})
            enable(id, true);
    setField(SWCU_IDC_SERIAL, "");
    serialNumber_.clear();
    filterChangedByUser_ = filterChangeConfirmed_ = false;
    initialFilter_ = filterName_ = subsystem.getDisplayClassName();
    displayClassIndex_ = subsystem.getDisplayClassIndex();
    initialType_ = subsystem.getDefaultDeviceType();
    // A model loaded from a controller shows the type its first control unit really has, in place
    // of the subsystem's default. The nested tests cover a subsystem without controllers, segments
    // or units.
    if (!describedByFile() && subsystem.controllerCount() > 0 && subsystem.controllerAt(0).segmentCount() > 0) {
        IOSegment& first = subsystem.controllerAt(0).segmentAt(0);
        if (first.getControlUnitCount() > 0)
            initialType_ = first.controlUnitAt(0).getType();
    }
    typeModel_ = initialType_;
    // A copy takes the control units as they are and has its entry fields disabled later, so it
    // needs neither list from the host.
    if (!isCopy()) {
        fillFilterAndTypes();
        fillStartNumbers();
    }
    setField(SWCU_IDC_SSID, "");
    setField(SWCU_IDC_DESCRIPTION, "");
    ssid_.clear();
    description_.clear();
    repeat_ = 1;
    setField(SWCU_IDC_REPEAT, "1");
    enable(SWCU_IDC_REMOVE, false);
    enable(SWCU_IDC_UPDATE, false);
    emptySelectedFields(true);
    listed_ = 0;
    SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_RESETCONTENT, 0, 0);
    selectedRows_.clear();
    currentRow_ = -1;
    // Counted before loadControlUnits, which decides by it whether enough units are listed.
    required_ = countRequiredUnits();
    neededText_ = formatCount(kNeededFormat, required_);
    // Assumed until shown otherwise. For a model from the description files this stands and Next
    // stays disabled, as there are no units yet.
    moreUnitsNeeded_ = true;
    numbersInUsePresent_ = false;
    rowNumbers_.clear();
    inUse_.clear();
    // controlUnits, cuSegments, cuPositions and rowNumbers_ are parallel: entry i of each belongs
    // to row i of the list. They have to be emptied, filled and cut together.
    context_->controlUnits.clear();
    context_->cuSegments.clear();
    context_->cuPositions.clear();
    if (!describedByFile())
        loadControlUnits();
    // Comes after the load because that leaves the type of the last unit it read in typeModel_.
    setDefaultOffset(typeModel_);
    updateNextState();
}

void SubsystemWizardPage3::fillFilterAndTypes()
{
    SendDlgItemMessage(hwnd, SWCU_IDC_FILTER, CB_RESETCONTENT, 0, 0);
    for (int32_t index : kFilterClasses) {
        const IODisplayClass& entry = ioDisplayClass_at(index);
        // The mask is text in hexadecimal; its numeric value travels with the entry as item data.
        gen_addComboItemWithData(hwnd, SWCU_IDC_FILTER, entry.name,
                                 static_cast<LPARAM>(std::strtoul(entry.mask, nullptr, 16)));
    }
    const int32_t index = usableClass(displayClassIndex_);
    filterName_ = ioDisplayClass_at(index).name;
    // The list is addressed by row and not by class index, hence the translation.
    SendDlgItemMessage(hwnd, SWCU_IDC_FILTER, CB_SETCURSEL, static_cast<WPARAM>(filterPosition(index)), 0);
    fillTypeList(ioDisplayClass_at(index).mask);
}

// Asks the host for the types that fit the mask and selects the initial type if it is among them.
// Should the host fail, the old list stays and the error is posted, to be shown once this call has
// returned.
void SubsystemWizardPage3::fillTypeList(const char* mask)
{
    int32_t count = 0;
    const int32_t rc = hiCUTypeModelCount(mask, &count);
    std::vector<std::string> values;
    int32_t failure = 0;
    if (!subsystemWizard_readPromptList(rc, count, hiNextCUTypeModel, values, &failure)) {
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(failure));
        return;
    }
    SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_RESETCONTENT, 0, 0);
    // Counts entries actually added, not values read, since refused types are skipped. If the
    // second of three values is refused, the third gets index 1.
    int32_t chosen = -1;
    int32_t added = 0;
    for (const std::string& value : values) {
        // Cut to the length the type field accepts, so that the comparison and the field see the
        // same text.
        const std::string typeModel = value.substr(0, TYPE_CHARS);
        if (subsystemWizard_isRefusedCuType(typeModel))
            continue;
        SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(typeModel.c_str()));
        if (chosen < 0 && typeModel == initialType_)
            chosen = added;
        ++added;
    }
    // After the user has changed the filter the initial type no longer matters, and the first
    // entry is taken.
    if (filterChangedByUser_ || chosen < 0)
        chosen = 0;
    // Keeps onCommand from treating the program's own selection as input from the user.
    filling_ = true;
    SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    gen_comboSelEditFieldInList(hwnd, SWCU_IDC_TYPE);
    filling_ = false;
    // Read back here because the handler that would normally do it was held off by filling_.
    typeModel_ = fieldText(SWCU_IDC_TYPE, TYPE_CHARS);
}

// Offers start numbers from the host without naming one to begin at, and takes the first as the
// working number. If the host returns none, the working number stays as it was.
void SubsystemWizardPage3::fillStartNumbers()
{
    int32_t count = 0;
    const int32_t rc = hiCUNumberCount("", nullptr, &count);
    std::vector<std::string> values;
    int32_t failure = 0;
    if (!subsystemWizard_readPromptList(rc, count, hiNextCUNumber, values, &failure)) {
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(failure));
        return;
    }
    filling_ = true;
    gen_comboClearListbox(hwnd, SWCU_IDC_START);
    for (const std::string& value : values)
        SendDlgItemMessage(hwnd, SWCU_IDC_START, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(value.substr(0, SUBSYSWIZ_NUMBER_CHARS).c_str()));
    if (!values.empty()) {
        // Set directly, since the selection below happens under filling_ and onStartNumberChange
        // does not run.
        workingNumber_ = values.front().substr(0, SUBSYSWIZ_NUMBER_CHARS);
        SendDlgItemMessage(hwnd, SWCU_IDC_START, CB_SETCURSEL, 0, 0);
        gen_comboSelEditFieldInList(hwnd, SWCU_IDC_START);
    }
    filling_ = false;
}

// Asks the host for numbers starting from the given one and looks at the first it returns. For
// 1200, a list beginning with 1200 means free, while one beginning with 1204 means 1200 is taken.
bool SubsystemWizardPage3::isNumberFree(uint32_t number)
{
    // An Edit that does not shift its numbers keeps the ones the controller already has, so there
    // is nothing to ask.
    if (isEdit() && context_->cuNumberOffset == 0)
        return true;
    int32_t count = 0;
    const int32_t rc = hiCUNumberCount(hex4(number).c_str(), nullptr, &count);
    std::vector<std::string> values;
    int32_t failure = 0;
    // A list that fails or holds nothing leaves the number taken.
    uint32_t first = SUBSYSWIZ_NOT_HEX;
    if (subsystemWizard_readPromptList(rc, count, hiNextCUNumber, values, &failure) && !values.empty())
        first = aToUnsignedLong(values.front().c_str());
    return first <= number;
}

// Sets the step between added numbers by type and shows it as four hexadecimal digits: 0100 for
// 6617 and 6604, 0001 for the rest. Where the entry fields are out of use the value changes but
// not the display.
void SubsystemWizardPage3::setDefaultOffset(const std::string& typeModel)
{
    offset_ = typeModel == "6617" || typeModel == "6604" ? WIDE_OFFSET : 1;
    if (fieldsWork()) {
        char text[16];
        std::snprintf(text, sizeof text, "%04x", offset_);
        setField(SWCU_IDC_OFFSET, text);
    }
}

// Builds one list row. A star marks a number in use, and in an Edit a plus marks a new unit and a
// tilde a changed one, so unit 1200 in use and changed begins with "1200 *~".
std::string SubsystemWizardPage3::rowText(const IOControlUnit& unit) const
{
    std::string marks = unit.isNumberInUse() ? "*" : " ";
    if (isEdit()) {
        if (unit.getState() == ObjectState::New)
            marks += "+";
        else if (unit.getState() == ObjectState::Changed)
            marks += "~";
    }
    return unit.getNumber() + " " + marks + "\t" + subsystemWizard_typeModelText(unit) + "\t" + unit.getFilter() +
           "\t" + unit.getSsid();
}

void SubsystemWizardPage3::refillList()
{
    SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_RESETCONTENT, 0, 0);
    for (IOControlUnit& unit : context_->controlUnits) {
        // A shift renumbers each existing unit, so those rows count as changed; new ones stay New.
        // This has to precede rowText, which derives its mark from the state.
        if (context_->cuNumberOffset != 0 && unit.getState() != ObjectState::New)
            unit.setState(ObjectState::Changed);
        SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rowText(unit).c_str()));
    }
    listed_ = static_cast<int32_t>(context_->controlUnits.size());
}

// Decides Next and the message line together. Missing units are reported first and numbers in use
// after them; Next comes on if neither applies.
void SubsystemWizardPage3::updateNextState()
{
    setButtons(true, false);
    if (moreUnitsNeeded_) {
        showMessage(neededText_);
        return;
    }
    if (!inUse_.empty())
        numbersInUsePresent_ = true;
    if (numbersInUsePresent_) {
        const auto wrong = static_cast<int32_t>(inUse_.size());
        // inUse_ holds one entry per wrong number, so its size is the number shown and also
        // chooses between singular and plural.
        showMessage(formatCount(wrong == 1 ? kOneWrongFormat : kWrongFormat, wrong));
        return;
    }
    showMessage("");
    setButtons(true, true);
}

// Copies the control units of the loaded controller into the page's rows, sorted by number, and
// notes which numbers cannot be used. The filter name and the required count must be set before
// the call.
void SubsystemWizardPage3::loadControlUnits()
{
    moreUnitsNeeded_ = false;
    context_->cuSegments.clear();
    context_->cuPositions.clear();
    IOSubsystem& subsystem = context_->subsystem;
    // A controller as the model yields a subsystem of one controller, whatever count was set
    // before.
    subsystem.setControllerCount(1);
    serialNumber_ = context_->serialNumber;
    setField(SWCU_IDC_SERIAL, serialNumber_);
    setField(SWCU_IDC_SSID, context_->ssid);
    ssid_ = context_->ssid;
    if (isCreate())
        setField(SWCU_IDC_OFFSET, "0000");
    listed_ = 0;
    // Kept unsigned so that a negative shift works by wrapping round; the mask applied to the sum
    // below brings it back to four digits.
    const uint32_t offset = static_cast<uint32_t>(context_->cuNumberOffset);
    for (int32_t c = 0; c < subsystem.controllerCount(); ++c) {
        IOController& controller = subsystem.controllerAt(c);
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            IOSegment& segment = controller.segmentAt(s);
            listed_ += segment.getControlUnitCount();
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
                IOControlUnit& unit = segment.controlUnitAt(u);
                unit.setState(ObjectState::Unchanged);
                // The shift is applied to the number as loaded and not to the current one, so
                // coming back to this page does not add it twice. Without a shift the loaded
                // number is restored.
                if (isEdit() && unit.getNumber() != unit.getLoadedNumber()) {
                    if (offset != 0) {
                        unit.setState(ObjectState::Changed);
                        // Loaded as 1200 with a shift of -0x100, the sum wraps to 0x1100 and the
                        // text becomes 1100.
                        unit.setNumberText(hex4((unit.loadedNumberValue() + offset) & 0xFFFF));
                    } else {
                        unit.setNumberText(unit.getLoadedNumber());
                    }
                }
                uint32_t value = unit.numberValue();
                bool cut = false;
                if (value > CU_MAX) {
                    value = CU_MAX;
                    // The unit no longer has its own number after the cut, so it is treated as
                    // wrong even if the substitute happens to be free.
                    cut = true;
                }
                workingNumber_ = hex4(value);
                typeModel_ = unit.getType();
                // One of three reasons is enough: the host does not offer the number, it was cut,
                // or the unit already carries the mark.
                if (!isNumberFree(value) || cut || unit.isNumberInUse()) {
                    numbersInUsePresent_ = true;
                    inUse_.push_back(value);
                    unit.setNumber(workingNumber_, true);
                } else {
                    unit.setNumber(workingNumber_, false);
                }
                unit.setFilter(filterName_);
                // The row is the count of smaller numbers already listed: with 1000 and 1002
                // present, 1001 goes to row 1. An equal number is placed ahead of the ones already
                // there.
                const auto row = static_cast<size_t>(
                    std::count_if(rowNumbers_.begin(), rowNumbers_.end(), [&](uint32_t n) { return n < value; }));
                // The list receives a copy of the unit, so state, number and filter have to be set
                // before this point. The four insertions use the same row to keep the lists
                // parallel.
                context_->controlUnits.insert(context_->controlUnits.begin() + static_cast<std::ptrdiff_t>(row), unit);
                rowNumbers_.insert(rowNumbers_.begin() + static_cast<std::ptrdiff_t>(row), value);
                // Segment and position lead from a sorted row back to the unit's place in the
                // controller.
                context_->cuSegments.insert(context_->cuSegments.begin() + static_cast<std::ptrdiff_t>(row), s);
                context_->cuPositions.insert(context_->cuPositions.begin() + static_cast<std::ptrdiff_t>(row), u);
            }
        }
    }
    if (!context_->controlUnits.empty()) {
        refillList();
        // For a new subsystem the repeat field shows how many units the model brought along; an
        // Edit keeps the 1 set by initialisePage.
        if (!isEdit()) {
            repeat_ = static_cast<uint32_t>(context_->controlUnits.size());
            setField(SWCU_IDC_REPEAT, std::to_string(repeat_));
        }
    } else {
        moreUnitsNeeded_ = true;
    }
    // refillList has set listed_ to the number of rows, which must reach one per segment before
    // Next can come on.
    moreUnitsNeeded_ = moreUnitsNeeded_ || listed_ < required_;
    // The units of a copy follow its model, so the fields and buttons for adding, removing and
    // resetting are switched off.
    if (isCopy())
        for (int id :
             {SWCU_IDC_SERIAL, SWCU_IDC_FILTER, SWCU_IDC_TYPE, SWCU_IDC_START, SWCU_IDC_OFFSET, SWCU_IDC_SSID,
              SWCU_IDC_DESCRIPTION, SWCU_IDC_REPEAT, SWCU_IDC_ADD, SWCU_IDC_REMOVE, SWCU_IDC_RESET, SWCU_IDC_UPDATE})
            enable(id, false);
}

// Applies a choice in the Filter list. The first step away from the subsystem's own class needs a
// confirmation; once given, later changes go through without a question.
void SubsystemWizardPage3::changeFilter(int32_t position)
{
    // Also catches the -1 that CB_GETCURSEL returns when nothing is selected.
    if (position < 0 || position >= static_cast<int32_t>(std::size(kFilterClasses)))
        return;
    const IODisplayClass& entry = ioDisplayClass_at(kFilterClasses[position]);
    filterName_ = entry.name;
    if (filterName_ != initialFilter_ && !filterChangeConfirmed_) {
        const std::string question = RingStringFilled(MSGID_SELECTED_FILTER_IS_DIFFERENT_FROM, initialFilter_.c_str());
        if (MessageBox(hwnd, question.c_str(), main_getCaption(), MB_YESNO) == IDYES) {
            filterChangedByUser_ = filterChangeConfirmed_ = true;
            fillTypeList(entry.mask);
        } else {
            // The refusal puts back name and selection, and the type list was not touched yet.
            // Setting the selection by message raises no CBN_SELCHANGE, so the question does not
            // come up again.
            filterChangedByUser_ = filterChangeConfirmed_ = false;
            filterName_ = initialFilter_;
            SendDlgItemMessage(hwnd, SWCU_IDC_FILTER, CB_SETCURSEL,
                               static_cast<WPARAM>(filterPosition(usableClass(displayClassIndex_))), 0);
        }
        return;
    }
    fillTypeList(entry.mask);
}

// Clears the details of the selected unit. The filter and type fields are left out of the second
// loop, as this page does not switch them between read-only and editable.
void SubsystemWizardPage3::emptySelectedFields(bool readOnly)
{
    for (int id :
         {SWCU_IDC_NUMBER, SWCU_IDC_SEL_FILTER, SWCU_IDC_SEL_TYPE, SWCU_IDC_SEL_SSID, SWCU_IDC_SEL_DESCRIPTION})
        setField(id, "");
    for (int id : {SWCU_IDC_NUMBER, SWCU_IDC_SEL_SSID, SWCU_IDC_SEL_DESCRIPTION})
        SendDlgItemMessage(hwnd, id, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

// Expects at least one entry in selectedRows_, since it takes the first; onListSelection calls it
// for exactly one selected row.
void SubsystemWizardPage3::showSelectedControlUnit()
{
    if (describedByFile())
        enable(SWCU_IDC_REMOVE, true);
    enable(SWCU_IDC_UPDATE, true);
    currentRow_ = selectedRows_.front();
    // Protects the access to controlUnits below from a row that is not in the list.
    if (currentRow_ < 0 || currentRow_ >= static_cast<int32_t>(context_->controlUnits.size()))
        return;
    const IOControlUnit& unit = context_->controlUnits[static_cast<size_t>(currentRow_)];
    setField(SWCU_IDC_NUMBER, unit.getNumber());
    // An Update that leaves the number as shown keeps it.
    workingNumber_ = unit.getNumber();
    // Kept with the changed flag as the record of what was displayed. The flag is cleared after
    // the number field is written, so filling the field does not count as an edit.
    shownNumber_ = unit.numberValue();
    selectedNumberChanged_ = false;
    setField(SWCU_IDC_SEL_TYPE, subsystemWizard_typeModelText(unit));
    setField(SWCU_IDC_SEL_FILTER, unit.getFilter());
    setField(SWCU_IDC_SEL_SSID, unit.getSsid());
    setField(SWCU_IDC_SEL_DESCRIPTION, unit.getDescription());
}

// One selected row is shown for editing. Several can be removed together but not updated, so their
// details are emptied. With none selected, neither branch runs and the fields stay as they are.
void SubsystemWizardPage3::onListSelection()
{
    selectedRows_ = listSelection(SWCU_IDC_LIST);
    const auto taken = static_cast<int32_t>(selectedRows_.size());
    if (taken == 1) {
        if (fieldsWork())
            enable(SWCU_IDC_REMOVE, true);
        for (int id : {SWCU_IDC_NUMBER, SWCU_IDC_SEL_SSID, SWCU_IDC_SEL_DESCRIPTION})
            SendDlgItemMessage(hwnd, id, EM_SETREADONLY, FALSE, 0);
        showSelectedControlUnit();
    } else if (taken >= 2) {
        if (fieldsWork())
            enable(SWCU_IDC_REMOVE, true);
        enable(SWCU_IDC_UPDATE, false);
        emptySelectedFields(true);
    }
}

// Switches Add off first and back on just for a full-length hexadecimal number, so a half-typed
// "12" keeps it off without raising an error.
void SubsystemWizardPage3::onStartNumberChange()
{
    enable(SWCU_IDC_ADD, false);
    workingNumber_ = fieldText(SWCU_IDC_START, SUBSYSWIZ_NUMBER_CHARS);
    if (!workingNumber_.empty() && aToUnsignedLong(workingNumber_.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWCU_IDC_START);
        return;
    }
    if (workingNumber_.size() == SUBSYSWIZ_NUMBER_CHARS)
        enable(SWCU_IDC_ADD, true);
}

// Reads the step for added numbers and couples it to the Add button. Where the entry fields are
// out of use it reports success without reading anything.
bool SubsystemWizardPage3::checkOffset()
{
    if (!fieldsWork())
        return true;
    std::string text = fieldText(SWCU_IDC_OFFSET, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty()) {
        // An emptied field is filled with a step of 1 at once, so that a usable value is there in
        // any case.
        text = "0001";
        setField(SWCU_IDC_OFFSET, text);
    }
    const uint32_t value = aToUnsignedLong(text.c_str());
    if (value == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWCU_IDC_OFFSET);
        enable(SWCU_IDC_ADD, false);
        return false;
    }
    offset_ = value;
    enable(SWCU_IDC_ADD, true);
    return true;
}

// Checks the SSID for added units. A single blank stands for none; bad text disables Add until the
// field is corrected.
bool SubsystemWizardPage3::checkSsid()
{
    const std::string text = fieldText(SWCU_IDC_SSID, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return true;
    if (text == " ") {
        setField(SWCU_IDC_SSID, "");
        ssid_.clear();
        return true;
    }
    if (aToUnsignedLong(text.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWCU_IDC_SSID);
        enable(SWCU_IDC_ADD, false);
        return false;
    }
    ssid_ = text;
    // An earlier bad SSID may have switched Add off. It comes back provided the offset is valid
    // too.
    if (checkOffset() && describedByFile())
        enable(SWCU_IDC_ADD, true);
    return true;
}

LRESULT SubsystemWizardPage3::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // While the program fills the combo boxes their notifications bypass the handlers below, which
    // would otherwise overwrite the working values.
    if (filling_)
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    switch (id) {
    case SWCU_IDC_SERIAL:
        if (notificationCode == EN_CHANGE)
            serialNumber_ = fieldText(SWCU_IDC_SERIAL, SUBSYSWIZ_SERIAL_CHARS);
        return 1;
    case SWCU_IDC_FILTER:
        if (notificationCode == CBN_SELCHANGE)
            changeFilter(static_cast<int32_t>(SendDlgItemMessage(hwnd, SWCU_IDC_FILTER, CB_GETCURSEL, 0, 0)));
        return 1;
    case SWCU_IDC_TYPE:
        if (notificationCode == CBN_SELCHANGE || notificationCode == CBN_EDITCHANGE) {
            if (notificationCode == CBN_SELCHANGE) {
                const auto index = SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_GETCURSEL, 0, 0);
                // At CBN_SELCHANGE the edit part still shows the old text. Setting the selection
                // again brings it up to date, so that the read below gets the new type; the flag
                // holds off the notifications this causes.
                filling_ = true;
                SendDlgItemMessage(hwnd, SWCU_IDC_TYPE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
                filling_ = false;
            }
            typeModel_ = fieldText(SWCU_IDC_TYPE, TYPE_CHARS);
            if (describedByFile())
                enable(SWCU_IDC_ADD, true);
            // The step depends on the type, so a value typed earlier is replaced when the type
            // changes.
            setDefaultOffset(typeModel_);
        }
        return 1;
    case SWCU_IDC_START:
        if (notificationCode == CBN_DROPDOWN) {
            // Saved before the list is rebuilt, because selecting an entry overwrites the edit
            // part; the text is handed back at the end.
            const std::string typed = fieldText(SWCU_IDC_START, SUBSYSWIZ_NUMBER_CHARS);
            int32_t count = 0;
            // Opening the list refreshes it from the typed number onward, so the host's current
            // free numbers are offered.
            const int32_t rc = hiCUNumberCount(typed.c_str(), nullptr, &count);
            std::vector<std::string> values;
            int32_t failure = 0;
            if (!subsystemWizard_readPromptList(rc, count, hiNextCUNumber, values, &failure)) {
                PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(failure));
                return 1;
            }
            filling_ = true;
            gen_comboClearListbox(hwnd, SWCU_IDC_START);
            for (const std::string& value : values)
                SendDlgItemMessage(hwnd, SWCU_IDC_START, CB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(value.substr(0, SUBSYSWIZ_NUMBER_CHARS).c_str()));
            if (!values.empty())
                SendDlgItemMessage(hwnd, SWCU_IDC_START, CB_SETCURSEL, 0, 0);
            gen_comboSelText(hwnd, SWCU_IDC_START, typed.c_str());
            filling_ = false;
        } else if (notificationCode == CBN_SELCHANGE || notificationCode == CBN_EDITCHANGE) {
            onStartNumberChange();
        }
        return 1;
    case SWCU_IDC_OFFSET:
        if (notificationCode == EN_CHANGE)
            checkOffset();
        return 1;
    case SWCU_IDC_SSID:
        // A valid SSID is followed by a check of the offset, since Add depends on both.
        if (notificationCode == EN_CHANGE && checkSsid())
            checkOffset();
        return 1;
    case SWCU_IDC_DESCRIPTION:
        if (notificationCode == EN_CHANGE)
            description_ = fieldText(SWCU_IDC_DESCRIPTION, TEXT_CHARS);
        return 1;
    case SWCU_IDC_REPEAT:
        // Read as decimal, unlike the other number fields. Empty or non-numeric text gives 0.
        if (notificationCode == EN_CHANGE)
            repeat_ =
                static_cast<uint32_t>(std::strtoul(fieldText(SWCU_IDC_REPEAT, REPEAT_CHARS).c_str(), nullptr, 10));
        return 1;
    case SWCU_IDC_ADD:
    case SWCU_IDC_REMOVE:
    case SWCU_IDC_RESET:
        if (notificationCode == BN_CLICKED) {
            // These buttons change the rows, so the details of the former selection are cleared
            // before any of them acts.
            emptySelectedFields(true);
            if (id == SWCU_IDC_ADD)
                addControlUnits();
            else if (id == SWCU_IDC_REMOVE)
                removeControlUnits();
            else
                resetPage();
        }
        return 1;
    case SWCU_IDC_UPDATE:
        if (notificationCode == BN_CLICKED)
            updateSelectedControlUnit();
        return 1;
    case SWCU_IDC_NUMBER:
        if (notificationCode == EN_CHANGE)
            onSelectedNumberChange();
        return 1;
    case SWCU_IDC_SEL_SSID:
        if (notificationCode == EN_CHANGE)
            onSelectedSsidChange();
        return 1;
    case SWCU_IDC_LIST:
        if (notificationCode == LBN_SELCHANGE)
            onListSelection();
        else if (notificationCode == LBN_DBLCLK)
            SendDlgItemMessage(hwnd, SWCU_IDC_LIST, LB_SETSEL, FALSE, -1);
        return 1;
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

// Update goes off at once and returns when the number is hexadecimal and of full length. An
// incomplete number is still noted in workingNumber_, but an empty or bad one is not.
void SubsystemWizardPage3::onSelectedNumberChange()
{
    selectedNumberChanged_ = true;
    enable(SWCU_IDC_UPDATE, false);
    const std::string text = fieldText(SWCU_IDC_NUMBER, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return;
    if (aToUnsignedLong(text.c_str()) == SUBSYSWIZ_NOT_HEX) {
        gen_invalidEditValue(hwnd, SWCU_IDC_NUMBER);
        return;
    }
    workingNumber_ = text;
    if (text.size() == SUBSYSWIZ_NUMBER_CHARS)
        enable(SWCU_IDC_UPDATE, true);
}

// Text that is not hexadecimal switches Update off and valid text switches it on; an empty field
// leaves the button as it is.
void SubsystemWizardPage3::onSelectedSsidChange()
{
    const std::string text = fieldText(SWCU_IDC_SEL_SSID, SUBSYSWIZ_NUMBER_CHARS);
    if (text.empty())
        return;
    const bool hex = aToUnsignedLong(text.c_str()) != SUBSYSWIZ_NOT_HEX;
    if (!hex)
        gen_invalidEditValue(hwnd, SWCU_IDC_SEL_SSID);
    enable(SWCU_IDC_UPDATE, hex);
}

// Hands the page's results to the model before the wizard moves on; returning 0 lets the change of
// page proceed.
LRESULT SubsystemWizardPage3::onWizNext(PSHNOTIFY*)
{
    // A model from the description files has no serial number of its own, so the one typed here
    // goes to each of its controllers.
    if (describedByFile()) {
        IOSubsystem& subsystem = context_->subsystem;
        for (int32_t i = 0; i < subsystem.controllerCount(); ++i)
            subsystem.controllerAt(i).setSerialNumber(serialNumber_);
    }
    if (isEdit())
        renumberStringIndexes();
    return 0;
}

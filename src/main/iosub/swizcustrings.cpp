// The control-unit to string page: every control unit with the strings
// attached to it, the strings of the run, the control units the selected
// string reaches through its string interfaces, the even assignment of a
// description-file run of one controller, and the binding of every string
// to its control unit on Next.
#include <algorithm>
#include <cstdio>
#include <iterator>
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

namespace swcustr {

// Shown by onWizNext in a message box, after the strings have been bound.
constexpr char kVerification[] = "Verification of Subsystem definitions will take some time... Press OK to start the "
                                 "validation";
constexpr char kVerificationStarted[] = "Verification of subsystem started... Please hold until finished.";
// Given at most once per binding, when a copied controller has more string rows than the run lists
// strings.
constexpr char kNotCreatedByWizard[] = "I/O Subsystem model hasn't been created by I/O Subsystem wizard. It includes "
                                       "strings whose devices are connected to more than 1 Control Unit.\nPlease "
                                       "check result for correctness.";
// Added to the catalog message when connectSelected is refused.
constexpr char kIgnored[] = "\n\nConnection request ignored.";
// attachString takes this many characters from the start of a control-unit row as the number; a
// longer number would not match its own row.
constexpr size_t UNIT_NUMBER_CHARS = 5;

} // namespace swcustr

void SubsystemWizardPage7::showMessage(const std::string& text)
{
    SetDlgItemText(hwnd, SWCUSTR_IDC_MESSAGE, text.c_str());
}

// perUnit_ and the symmetric flag start neutral and are worked out by buildLists on activation.
BOOL SubsystemWizardPage7::onInitDialog(HWND focusControl)
{
    listsBuilt_ = false;
    context_->symmetric = false;
    perUnit_ = 0;
    for (int id : {SWCUSTR_IDC_CONNECT, SWCUSTR_IDC_DISCONNECT, SWCUSTR_IDC_CONNECT_ALL})
        enable(id, false);
    if (copiesController())
        enable(SWCUSTR_IDC_DISCONNECT_ALL, false);
    if (isEdit()) {
        gen_hideControl(hwnd, SWCUSTR_IDC_CONNECT_ALL);
        gen_hideControl(hwnd, SWCUSTR_IDC_DISCONNECT_ALL);
    }
    SubsystemPage::onInitDialog(focusControl);
    return TRUE;
}

LRESULT SubsystemWizardPage7::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    IOSubsystem& subsystem = context_->subsystem;
    // Next binds the strings afresh.
    if (context_->changeMarker == 7)
        for (int32_t string : right_)
            if (string >= 0 && string < subsystem.stringCount())
                subsystem.stringAt(string).setControlUnitIndex(-1);
    showMessage("");
    // A lower marker makes the page rebuild its lists from the context, and the reachable units
    // shown for the last selection go too.
    if (context_->changeMarker < 7) {
        listsBuilt_ = false;
        SendDlgItemMessage(hwnd, SWCUSTR_IDC_REACHABLE, LB_RESETCONTENT, 0, 0);
    }
    if (!listsBuilt_) {
        left_.clear();
        right_.clear();
        buildLists();
    }
    // Read after buildLists, which decides the symmetric flag.
    const bool both = context_->symmetric && !isEdit();
    for (int id : {SWCUSTR_IDC_CONNECT_ALL, SWCUSTR_IDC_DISCONNECT_ALL})
        both ? gen_showControl(hwnd, id) : gen_hideControl(hwnd, id);
    // Lists from an even assignment leave nothing for Connect All. In a description-file run
    // Disconnect All keeps its state, as there may be strings to release.
    if (both) {
        enable(SWCUSTR_IDC_CONNECT_ALL, false);
        if (!context_->fromDescriptionFile)
            enable(SWCUSTR_IDC_DISCONNECT_ALL, false);
    }
    enable(SWCUSTR_IDC_CONNECT, false);
    enable(SWCUSTR_IDC_DISCONNECT, false);
    setButtons(true, true);
    return result;
}

// The binding is done before the message box, which then holds the page until the user confirms.
LRESULT SubsystemWizardPage7::onWizNext(PSHNOTIFY*)
{
    bindStringsToControlUnits();
    MessageBox(hwnd, swcustr::kVerification, "Verification", MB_OK);
    showMessage(swcustr::kVerificationStarted);
    return 0;
}

// Empty outside an Edit and for an unchanged string.
std::string SubsystemWizardPage7::mark(const IOString& string) const
{
    if (!isEdit())
        return "";
    return string.isNew() ? "+" : string.isChanged() ? "~" : "";
}

// lead + "label mark\ttype\tstart\tdevices".
std::string SubsystemWizardPage7::stringRow(const IOString& string, const char* lead, bool marked) const
{
    // With `marked` set, a blank follows the label even when the mark is empty.
    std::string label = string.getLabel();
    if (marked)
        label += " " + mark(string);
    // Sixteen characters hold any 32-bit count, which needs at most eleven and the terminator.
    char devices[16];
    std::snprintf(devices, sizeof devices, "%d", string.getDeviceCount());
    return lead + label + "\t" + subsystemWizard_typeModelText(string) + "\t" + string.getStartingNumber() + "\t" +
           devices;
}

// left_ mirrors the list box row by row, so both take the row at the same index. A string row
// belongs to the nearest control-unit row above it, which makes the position part of the data.
void SubsystemWizardPage7::insertLeft(int32_t at, const Row& row, const std::string& text)
{
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    left_.insert(left_.begin() + at, row);
}

void SubsystemWizardPage7::removeLeft(int32_t row)
{
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    left_.erase(left_.begin() + row);
}

bool SubsystemWizardPage7::hasStringRows() const
{
    return std::any_of(left_.begin(), left_.end(), [](const Row& row) { return !row.controlUnit; });
}

// The order matters: canDistributeEvenly counts the rows in right_, and fillControlUnitList uses
// right_, the symmetric flag and perUnit_.
void SubsystemWizardPage7::buildLists()
{
    controlUnitSelected_ = false;
    stringSelected_ = false;
    leftRow_ = rightRow_ = -1;
    fillStringList();
    // Each fill replaces the one before. A description-file run and an Edit thus end with the
    // context's strings, any other run with those of the subsystem.
    if (!context_->fromDescriptionFile) {
        fillStringListFromSubsystem();
        if (isEdit())
            fillStringList();
    }
    context_->symmetric = canDistributeEvenly();
    fillControlUnitList();
    listsBuilt_ = true;
}

// right_ gives for each row the string's index in context_->strings. Deleted strings get no row,
// so the two differ: with string 1 of three deleted, right_ is {0, 2}.
void SubsystemWizardPage7::fillStringList()
{
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_RESETCONTENT, 0, 0);
    const int tabs[] = {0, 103, 130, 155};
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    right_.clear();
    for (size_t s = 0; s < context_->strings.size(); ++s) {
        const IOString& string = context_->strings[s];
        if (string.isDeleted())
            continue;
        // Rows and right_ agree as long as the list box appends; a sorted list would break the
        // match.
        SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(stringRow(string, "   ", true).c_str()));
        right_.push_back(static_cast<int32_t>(s));
    }
}

// Reads the first controller only. The entries in right_ are a running number across its segments,
// so two strings in the first and three in the second give 0 to 4; onStringSelection uses them as
// indexes for subsystem.stringAt.
void SubsystemWizardPage7::fillStringListFromSubsystem()
{
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_RESETCONTENT, 0, 0);
    right_.clear();
    const IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() == 0)
        return;
    const IOController& controller = subsystem.controllerAt(0);
    int32_t k = 0;
    for (int32_t s = 0; s < controller.segmentCount(); ++s)
        for (int32_t g = 0; g < controller.segmentAt(s).getStringCount(); ++g) {
            const IOString& string = controller.segmentAt(s).stringAt(g);
            if (string.isDeleted())
                continue;
            SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(stringRow(string, " ", true).c_str()));
            right_.push_back(k++);
        }
}

// Needs exactly one controller and right_ already filled. With 4 control units, 16 strings give
// perUnit_ = 4; 18 leave a remainder, the answer is false and perUnit_ keeps its value.
bool SubsystemWizardPage7::canDistributeEvenly()
{
    const IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() != 1)
        return false;
    const IOController& controller = subsystem.controllerAt(0);
    int32_t units = 0;
    for (int32_t s = 0; s < controller.segmentCount(); ++s)
        units += controller.segmentAt(s).getControlUnitCount();
    const auto strings = static_cast<int32_t>(right_.size());
    // The zero test guards the modulo. No strings at all count as even, with 0 for each unit.
    if (units == 0 || strings % units != 0)
        return false;
    perUnit_ = strings / units;
    return true;
}

// Lists each control unit with its strings right below. `next` runs on across controllers and
// segments, so that an even assignment hands out consecutive strings.
void SubsystemWizardPage7::fillControlUnitList()
{
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_RESETCONTENT, 0, 0);
    left_.clear();
    IOSubsystem& subsystem = context_->subsystem;
    int32_t next = 0;
    for (int32_t c = 0; c < subsystem.controllerCount(); ++c) {
        IOController& controller = subsystem.controllerAt(c);
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            IOSegment& segment = controller.segmentAt(s);
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
                const IOControlUnit& unit = segment.controlUnitAt(u);
                // Deleted units get no row, but the row stores u itself, so it still addresses the
                // unit in its segment.
                if (unit.isDeleted())
                    continue;
                // The text is the bare number, because attachString reads it back from the list
                // box.
                insertLeft(static_cast<int32_t>(left_.size()), {true, c, s, u, -1}, unit.getNumber());
                // A description-file run without an even split shows the units alone; the user
                // connects the strings.
                if (context_->fromDescriptionFile && context_->symmetric)
                    assignStringsToControlUnit(next);
                else if (!context_->fromDescriptionFile)
                    listAttachedStrings(unit);
            }
        }
    }
}

// The next strings of the run, as many as each control unit takes, below
// the control unit listed last; their right-list rows take the same text.
void SubsystemWizardPage7::assignStringsToControlUnit(int32_t& next)
{
    const int tabs[] = {0, 30, 80, 160, 180};
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_SETTABSTOPS, std::size(tabs),
                       reinterpret_cast<LPARAM>(tabs));
    // A copy, not a reference: insertLeft grows left_ and may move its elements.
    const Row unit = left_.back();
    // `next` carries over to the following unit. With perUnit_ = 2 the first unit takes rows 0 and
    // 1 of the right list, the second rows 2 and 3.
    for (int32_t k = 0; k < perUnit_ && next < static_cast<int32_t>(right_.size()); ++k, ++next) {
        const int32_t string = right_[static_cast<size_t>(next)];
        const std::string text = stringRow(context_->strings[static_cast<size_t>(string)], "  ", false);
        insertLeft(static_cast<int32_t>(left_.size()), {false, unit.controller, unit.segment, unit.unit, string}, text);
        // Deleting and inserting at the same index swaps the text and leaves right_ valid. The
        // string stays in the right list although it is now assigned.
        SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_DELETESTRING, static_cast<WPARAM>(next), 0);
        SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_INSERTSTRING, static_cast<WPARAM>(next),
                           reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The control unit's own strings below it; an Edit finds each in the run's
// list by its identity.
void SubsystemWizardPage7::listAttachedStrings(const IOControlUnit& unit)
{
    // Copied for the same reason as in assignStringsToControlUnit, as rows are added below while
    // it is in use.
    const Row above = left_.back();
    for (int32_t g = 0; g < unit.getStringCount(); ++g) {
        const IOString& string = unit.stringAt(g);
        if (string.isDeleted())
            continue;
        // Stays -1 outside an Edit or without a match. The row then shows the unit's own string,
        // and bindStringsToControlUnits skips it unless a controller is copied, where it counts
        // rows instead.
        int32_t index = -1;
        if (isEdit())
            for (size_t s = 0; s < context_->strings.size() && index < 0; ++s)
                if (subsystemWizard_sameString(context_->strings[s], string))
                    index = static_cast<int32_t>(s);
        const IOString& shown = index >= 0 ? context_->strings[static_cast<size_t>(index)] : string;
        insertLeft(static_cast<int32_t>(left_.size()), {false, above.controller, above.segment, above.unit, index},
                   stringRow(shown, "   ", true));
    }
}

// Goes from the string's interfaces to their segments and lists the control units there.
// shownNumbers_ starts empty for each string.
void SubsystemWizardPage7::fillReachableList(const IOString& string)
{
    shownNumbers_.clear();
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_REACHABLE, LB_RESETCONTENT, 0, 0);
    IOSubsystem& subsystem = context_->subsystem;
    for (int32_t i = 0; i < string.getInterfaceCount(); ++i) {
        const IOStringInterface& interface = string.interfaceAt(i);
        const int32_t c = interface.getControllerIndex();
        const int32_t s = interface.getSegmentIndex();
        // The controller index is checked before controllerAt uses it; the segment index can be
        // checked only afterwards. An interface without device interfaces reaches nothing.
        if (c < 0 || c >= subsystem.controllerCount() || interface.deviceInterfaceCount() == 0)
            continue;
        IOController& controller = subsystem.controllerAt(c);
        if (s < 0 || s >= controller.segmentCount())
            continue;
        IOSegment& segment = controller.segmentAt(s);
        for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
            const std::string& number = segment.controlUnitAt(u).getNumber();
            // Several interfaces may lead to the same segment. Two of them into a segment of two
            // units give two rows, not four; the number alone decides, whichever segment it came
            // from.
            if (std::find(shownNumbers_.begin(), shownNumbers_.end(), number) != shownNumbers_.end())
                continue;
            const std::string text = number + "\t" + controller.getLabel() + " / " + segment.getName();
            SendDlgItemMessage(hwnd, SWCUSTR_IDC_REACHABLE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            shownNumbers_.push_back(number);
        }
    }
}

// Remembers the row for connectSelected, shows what the string can reach and decides whether
// Connect is available. Without a valid row nothing changes, the message included.
void SubsystemWizardPage7::onStringSelection()
{
    std::string message = "connected String selected";
    const auto row = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_GETCURSEL, 0, 0));
    if (row < 0 || row >= static_cast<int32_t>(right_.size()))
        return;
    rightRow_ = row;
    stringSelected_ = true;
    if (fieldsWork())
        enable(SWCUSTR_IDC_CONNECT, controlUnitSelected_);
    const int32_t string = right_[static_cast<size_t>(row)];
    IOSubsystem& subsystem = context_->subsystem;
    // The value from right_ serves as an index into the subsystem's strings here and into the
    // context's strings below, so it is checked against each size separately.
    if (string >= 0 && string < subsystem.stringCount())
        fillReachableList(subsystem.stringAt(string));
    if (isEdit() && string >= 0 && string < static_cast<int32_t>(context_->strings.size())) {
        const IOString& listed = context_->strings[static_cast<size_t>(string)];
        if (!listed.isNew()) {
            // For onControlUnitSelection a loaded string does not count as selected, so picking a
            // unit afterwards does not turn Connect on.
            stringSelected_ = false;
            enable(SWCUSTR_IDC_CONNECT, controlUnitSelected_);
        }
        // This has the last word on the button in an Edit: an unbound string can be connected if a
        // unit is selected, a bound one cannot.
        if (listed.getControlUnitIndex() < 0) {
            message = "unconnected String selected";
            enable(SWCUSTR_IDC_CONNECT, controlUnitSelected_);
        } else {
            enable(SWCUSTR_IDC_CONNECT, false);
        }
    }
    showMessage(message);
}

// leftRow_ is what both connectSelected and disconnectSelected work on. A control-unit row is a
// target for Connect, a string row a candidate for Disconnect.
void SubsystemWizardPage7::onControlUnitSelection()
{
    const auto row = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_GETCURSEL, 0, 0));
    if (row < 0 || row >= static_cast<int32_t>(left_.size()))
        return;
    leftRow_ = row;
    const bool unitRow = left_[static_cast<size_t>(row)].controlUnit;
    if (unitRow) {
        controlUnitSelected_ = true;
        if (stringSelected_ && fieldsWork())
            enable(SWCUSTR_IDC_CONNECT, true);
        enable(SWCUSTR_IDC_DISCONNECT, false);
        showMessage("Control Unit selected.");
    } else {
        controlUnitSelected_ = false;
        enable(SWCUSTR_IDC_CONNECT, false);
        if (fieldsWork())
            enable(SWCUSTR_IDC_DISCONNECT, true);
        showMessage("connected String selected.");
    }
    // In an Edit the kind of row alone decides, whatever fieldsWork() answered above.
    if (isEdit())
        enable(SWCUSTR_IDC_DISCONNECT, !unitRow);
}

// The control unit on the row is one of the segments the string's
// interfaces are connected to: the run's string takes its index there. A
// refusal changes nothing.
bool SubsystemWizardPage7::attachString(int32_t string, int32_t unitRow)
{
    IOSubsystem& subsystem = context_->subsystem;
    // The index has to be valid in both places: the interfaces are read from the subsystem's
    // string, the result is written to the context's.
    if (string < 0 || string >= subsystem.stringCount() || string >= static_cast<int32_t>(context_->strings.size()))
        return false;
    IOString& modelled = subsystem.stringAt(string);
    // The row's number is taken from its text, with one character more than the length for the
    // terminator; an error length of -1 ends as an empty number.
    const auto length = SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_GETTEXTLEN, unitRow, 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendDlgItemMessage(hwnd, SWCUSTR_IDC_CONTROL_UNITS, LB_GETTEXT, unitRow, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    const std::string number = text.substr(0, swcustr::UNIT_NUMBER_CHARS);
    for (int32_t i = 0; i < modelled.getInterfaceCount(); ++i) {
        const IOStringInterface& interface = modelled.interfaceAt(i);
        const int32_t c = interface.getControllerIndex();
        const int32_t s = interface.getSegmentIndex();
        if (c < 0 || c >= subsystem.controllerCount() || s < 0 || s >= subsystem.controllerAt(c).segmentCount())
            continue;
        IOSegment& segment = subsystem.controllerAt(c).segmentAt(s);
        for (int32_t u = 0; u < segment.getControlUnitCount(); ++u)
            if (segment.controlUnitAt(u).getNumber() == number) {
                // A new string stays new; others become changed, so that the mark of an addition
                // is not lost.
                if (!modelled.isNew())
                    modelled.setState(ObjectState::Changed);
                // u is the position within its segment, not across the controller. The first unit
                // with the number wins.
                context_->strings[static_cast<size_t>(string)].setControlUnitIndex(u);
                return true;
            }
    }
    // Nothing has been written up to here, so the caller can report the refusal and leave both
    // lists alone.
    return false;
}

// Works on the rows remembered by the two selection handlers and checks them again, as the lists
// may have changed since.
void SubsystemWizardPage7::connectSelected()
{
    const int32_t unitRow = leftRow_;
    const int32_t stringRow = rightRow_;
    if (unitRow < 0 || unitRow >= static_cast<int32_t>(left_.size()) || stringRow < 0 ||
        stringRow >= static_cast<int32_t>(right_.size()) || !left_[static_cast<size_t>(unitRow)].controlUnit)
        return;
    // Copied because the insert below may move the elements of left_.
    const Row unit = left_[static_cast<size_t>(unitRow)];
    const int32_t string = right_[static_cast<size_t>(stringRow)];
    // fieldsWork() is asked first; when it says no, attachString is not called and the request is
    // reported as refused.
    if (fieldsWork() && attachString(string, unitRow)) {
        const auto length = SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_GETTEXTLEN, stringRow, 0);
        std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        SendDlgItemMessage(hwnd, SWCUSTR_IDC_STRINGS, LB_GETTEXT, stringRow, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
        // The string goes directly below its unit, so the one connected last stands first. The
        // right list keeps its row.
        insertLeft(unitRow + 1, {false, unit.controller, unit.segment, unit.unit, string}, text);
    } else {
        // The selection is still in place after a refusal, so Connect becomes available again for
        // another try.
        enable(SWCUSTR_IDC_CONNECT, true);
        const std::string number = context_->subsystem.controllerAt(unit.controller)
                                       .segmentAt(unit.segment)
                                       .controlUnitAt(unit.unit)
                                       .getNumber();
        gen_messageError(
            (RingStringFilled(MSGID_SELECTED_STRING_NOT_CONNECTABLE_WITH, number.c_str()) + swcustr::kIgnored).c_str());
    }
    // With this marker the next onSetActive keeps the lists and clears the old indexes.
    context_->changeMarker = 7;
    if (context_->fromDescriptionFile)
        enable(SWCUSTR_IDC_DISCONNECT_ALL, true);
}

// Takes away the left row and nothing else: the string is still in the right list, and its index
// in the model is not touched here.
void SubsystemWizardPage7::disconnectSelected()
{
    const int32_t row = leftRow_;
    if (row < 0 || row >= static_cast<int32_t>(left_.size()) || left_[static_cast<size_t>(row)].controlUnit)
        return;
    removeLeft(row);
    // The remembered row is gone, and whatever moved into its place was not selected.
    leftRow_ = -1;
    enable(SWCUSTR_IDC_CONNECT_ALL, true);
    if (!hasStringRows())
        enable(SWCUSTR_IDC_DISCONNECT_ALL, false);
    context_->changeMarker = 7;
}

// Rebuilds both lists from the context, so manual changes are lost; in an evenly divisible
// description-file run this brings back the even assignment.
void SubsystemWizardPage7::connectAll()
{
    listsBuilt_ = false;
    left_.clear();
    right_.clear();
    buildLists();
    enable(SWCUSTR_IDC_DISCONNECT_ALL, true);
    enable(SWCUSTR_IDC_CONNECT_ALL, false);
}

void SubsystemWizardPage7::disconnectAll()
{
    // From the bottom up, so that a removal does not shift rows still to be visited. Control-unit
    // rows remain as targets.
    for (auto row = static_cast<int32_t>(left_.size()) - 1; row >= 0; --row)
        if (!left_[static_cast<size_t>(row)].controlUnit)
            removeLeft(row);
    leftRow_ = -1;
    enable(SWCUSTR_IDC_CONNECT, false);
    enable(SWCUSTR_IDC_DISCONNECT, false);
    enable(SWCUSTR_IDC_CONNECT_ALL, true);
    // No string row is left after the loop, so this turns the button off.
    enable(SWCUSTR_IDC_DISCONNECT_ALL, hasStringRows());
}

// Reads left_ from top to bottom: a control-unit row becomes the target for the string rows after
// it, until the next control-unit row. The result depends entirely on that order.
void SubsystemWizardPage7::bindStringsToControlUnits()
{
    IOSubsystem& subsystem = context_->subsystem;
    const auto listed = static_cast<int32_t>(context_->strings.size());
    IOControlUnit* current = nullptr;
    int32_t unitIndex = -1;
    std::string number;
    int32_t rank = 0;
    bool told = false;
    for (const Row& row : left_) {
        if (row.controlUnit) {
            current = &subsystem.controllerAt(row.controller).segmentAt(row.segment).controlUnitAt(row.unit);
            unitIndex = row.unit;
            number = current->getNumber();
            continue;
        }
        int32_t index = row.string;
        // When a controller is copied, the rows are numbered in turn instead of using row.string,
        // which is -1 for attached strings outside an Edit.
        if (copiesController()) {
            index = rank++;
            // Surplus rows all fall on the last string: with 4 listed, the fifth row has rank 4
            // and becomes index 3. With none listed the index is -1 and the check below skips the
            // row.
            if (index >= listed) {
                index = listed - 1;
                if (!told)
                    gen_messageError(swcustr::kNotCreatedByWizard);
                told = true;
            }
        }
        if (current == nullptr || index < 0 || index >= subsystem.stringCount())
            continue;
        IOString& string = subsystem.stringAt(index);
        // A new string alters a loaded unit, so an unchanged one becomes changed; a unit that is
        // new or changed keeps its state.
        if (string.isNew() && current->isUnchanged())
            current->setState(ObjectState::Changed);
        // Such a string takes the number of the control unit it is bound to as its starting
        // number.
        if (string.followsFirstControlUnit())
            string.setStartingNumber(number);
        // The index counts within the unit's segment, as in attachString.
        string.setControlUnitIndex(unitIndex);
    }
}

// Answers 1 for the page's own controls, whatever the notification, and passes the rest to the
// base class.
LRESULT SubsystemWizardPage7::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case SWCUSTR_IDC_CONTROL_UNITS:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onControlUnitSelection();
        return 1;
    case SWCUSTR_IDC_STRINGS:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onStringSelection();
        return 1;
    case SWCUSTR_IDC_CONNECT:
        if (notificationCode == BN_CLICKED) {
            // Connect is left to connectSelected, which turns it on again after a refusal.
            enable(SWCUSTR_IDC_DISCONNECT, false);
            connectSelected();
        }
        return 1;
    case SWCUSTR_IDC_DISCONNECT:
        if (notificationCode == BN_CLICKED) {
            enable(SWCUSTR_IDC_CONNECT, false);
            enable(SWCUSTR_IDC_DISCONNECT, false);
            disconnectSelected();
        }
        return 1;
    case SWCUSTR_IDC_CONNECT_ALL:
    case SWCUSTR_IDC_DISCONNECT_ALL:
        if (notificationCode == BN_CLICKED) {
            // Set here for the two All buttons; connectSelected and disconnectSelected set the
            // marker themselves, once their rows have passed the checks.
            context_->changeMarker = 7;
            if (id == SWCUSTR_IDC_CONNECT_ALL)
                connectAll();
            else
                disconnectAll();
        }
        return 1;
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

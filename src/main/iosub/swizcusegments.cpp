// The control-unit to segment page: every segment of every controller as
// a heading with the control units connected to it, the control units
// still to connect, the even distribution of a description-file run, and
// the new control units an Edit places into the first segment on Next.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "main/iosub/subsystempages.h"

namespace swcuseg {

// Used in a description-file run, where updateNextState also wants applyConnections to have found
// a unit under each heading.
constexpr char kFileText[] = "<Next> button enabled if all segments have a least 1 associated control unit.";
// Used in the other runs, where Next asks no more than an empty connectable list.
constexpr char kOtherText[] = "Press <Next> to continue.";

} // namespace swcuseg

// Leaves the lists empty; with linesBuilt_ false the first onSetActive fills them.
BOOL SubsystemWizardPage4::onInitDialog(HWND focusControl)
{
    linesBuilt_ = false;
    // Both lists get the same stops, in dialog template units, so the columns of unitLine stay
    // aligned when a row's text is moved from one list to the other.
    const int tabs[] = {0, 34, 71, 115};
    for (int id : {SWSEG_IDC_SEGMENTS, SWSEG_IDC_CONNECTABLE})
        SendDlgItemMessage(hwnd, id, LB_SETTABSTOPS, std::size(tabs), reinterpret_cast<LPARAM>(tabs));
    for (int id : {SWSEG_IDC_CONNECT, SWSEG_IDC_CONNECT_ALL, SWSEG_IDC_DISCONNECT, SWSEG_IDC_DISCONNECT_ALL})
        enable(id, false);
    SubsystemPage::onInitDialog(focusControl);
    return TRUE;
}

const char* SubsystemWizardPage4::modeText() const
{
    return context_->fromDescriptionFile ? swcuseg::kFileText : swcuseg::kOtherText;
}

// Markers 2 and 3 force a refill from the context. This page's own buttons write 4, and with that
// value the lists stay as the user arranged them.
LRESULT SubsystemWizardPage4::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    if (context_->changeMarker == 2 || context_->changeMarker == 3)
        linesBuilt_ = false;
    if (!linesBuilt_) {
        segmentLines_.clear();
        fillLists();
    }
    SetDlgItemText(hwnd, SWSEG_IDC_MESSAGE, modeText());
    // Runs even when the lists were kept, so that Next matches what they hold now.
    updateNextState();
    return result;
}

// The number and its marks share the first column; type, filter and SSID follow after one tab
// each. The result is stored as the row's text and later moved between the lists unchanged.
std::string SubsystemWizardPage4::unitLine(const IOControlUnit& unit, const std::string& marks) const
{
    return "  " + unit.getNumber() + " " + marks + "\t" + subsystemWizard_typeModelText(unit) + "\t" +
           unit.getFilter() + "\t" + unit.getSsid();
}

// Finds the unit by its number text, the first match winning. The result is -1 for a unit that is
// not among the context's units; applyConnections does not insert such a line.
int32_t SubsystemWizardPage4::unitIndexOf(const IOControlUnit& unit) const
{
    const std::vector<IOControlUnit>& units = context_->controlUnits;
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].getNumber() == unit.getNumber())
            return static_cast<int32_t>(i);
    return -1;
}

// The segment list has to come first: fillConnectableList reads segmentLines_, either for the
// headings to distribute under or for the units already placed. The Next state comes last because
// it depends on what both fills left behind.
void SubsystemWizardPage4::fillLists()
{
    headingSelected_ = false;
    connectableSelected_ = false;
    connectableRows_.clear();
    fillSegmentList();
    fillConnectableList();
    linesBuilt_ = true;
    updateNextState();
}

// Row i of the list box and segmentLines_[i] describe the same line, so both inserts use the same
// index. `at` may run from 0 to the current size, where the size means append.
void SubsystemWizardPage4::addSegmentLine(const std::string& text, const SegmentLine& line, int32_t at)
{
    SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    segmentLines_.insert(segmentLines_.begin() + at, line);
}

// Rebuilds headings and unit lines from the model, then sets the buttons that depend on whether an
// even distribution is possible.
void SubsystemWizardPage4::fillSegmentList()
{
    SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_RESETCONTENT, 0, 0);
    segmentLines_.clear();
    IOSubsystem& subsystem = context_->subsystem;
    for (int32_t c = 0; c < subsystem.controllerCount(); ++c) {
        IOController& controller = subsystem.controllerAt(c);
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            IOSegment& segment = controller.segmentAt(s);
            // The shown numbers count from one while the stored line keeps zero-based indexes: c =
            // 0 and s = 1 give "Ctr 1 (...) - Sgm 2 (...)". Long names are cut to the buffer by
            // snprintf.
            char heading[160];
            std::snprintf(heading, sizeof heading, "Ctr %d (%s) - Sgm %d (%s)", c + 1, controller.getLabel().c_str(),
                          s + 1, segment.getName().c_str());
            addSegmentLine(heading, {true, c, s, -1, -1}, static_cast<int32_t>(segmentLines_.size()));
            // In a description-file run the headings stand alone here; fillConnectableList puts
            // the units below them.
            if (context_->fromDescriptionFile)
                continue;
            for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
                const IOControlUnit& unit = segment.controlUnitAt(u);
                // Because deleted units are left out, a line's distance from its heading is not
                // the unit's index in the segment.
                if (unit.getState() == ObjectState::Deleted)
                    continue;
                // In an Edit, + marks a new unit and ~ a changed one; other units get just the
                // blank.
                std::string marks = " ";
                if (isEdit())
                    marks += unit.getState() == ObjectState::New       ? "+"
                             : unit.getState() == ObjectState::Changed ? "~"
                                                                       : "";
                // The number is stored beside the index because the index can be -1, and
                // fillConnectableList recognises placed units by number.
                addSegmentLine(unitLine(unit, marks),
                               {false, c, s, unitIndexOf(unit), static_cast<int64_t>(unit.numberValue())},
                               static_cast<int32_t>(segmentLines_.size()));
            }
        }
    }
    // The call also sets perSegment_ in a description-file run, which the distribution in
    // fillConnectableList uses.
    if (canDistributeEvenly()) {
        gen_showControl(hwnd, SWSEG_IDC_CONNECT_ALL);
        gen_showControl(hwnd, SWSEG_IDC_DISCONNECT_ALL);
        enable(SWSEG_IDC_CONNECT_ALL, false);
        // A description-file run is about to have its units distributed, so there will be
        // something to disconnect. An Edit leaves the button's state alone.
        if (!isEdit())
            enable(SWSEG_IDC_DISCONNECT_ALL, context_->fromDescriptionFile);
        enable(SWSEG_IDC_CONNECT, false);
        enable(SWSEG_IDC_DISCONNECT, false);
    } else {
        gen_hideControl(hwnd, SWSEG_IDC_CONNECT_ALL);
        gen_hideControl(hwnd, SWSEG_IDC_DISCONNECT_ALL);
    }
}

// Outside a description-file run the answer is true and perSegment_ is not touched. In such a run,
// 2 controllers of 2 segments make 4 segments: 8 units give perSegment_ = 2, while 6 units leave a
// remainder of 2 and the answer is false.
bool SubsystemWizardPage4::canDistributeEvenly()
{
    if (!context_->fromDescriptionFile)
        return true;
    const IOSubsystem& subsystem = context_->subsystem;
    const int32_t segments = subsystem.controllerCount() * subsystem.segmentsPerController();
    const auto units = static_cast<int32_t>(context_->controlUnits.size());
    // The segment test has to precede the modulo, which would otherwise divide by zero. Zero units
    // are refused explicitly, since 0 divides evenly by any count.
    if (segments <= 0 || units == 0 || units % segments != 0)
        return false;
    perSegment_ = units / segments;
    return true;
}

// `unit` is an index into context_->controlUnits and must be valid. connectable_ holds that index
// at the same position as the row in the list box.
void SubsystemWizardPage4::addConnectableLine(int32_t unit, int32_t at)
{
    const IOControlUnit& cu = context_->controlUnits[static_cast<size_t>(unit)];
    const std::string text = unitLine(cu, isEdit() ? " +" : "");
    SendDlgItemMessage(hwnd, SWSEG_IDC_CONNECTABLE, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    connectable_.insert(connectable_.begin() + at, unit);
}

// A description-file run lists all units and tries to spread them; an Edit lists new units not yet
// under a segment; any other run leaves the list empty.
void SubsystemWizardPage4::fillConnectableList()
{
    SendDlgItemMessage(hwnd, SWSEG_IDC_CONNECTABLE, LB_RESETCONTENT, 0, 0);
    connectable_.clear();
    const std::vector<IOControlUnit>& units = context_->controlUnits;
    if (context_->fromDescriptionFile) {
        for (size_t i = 0; i < units.size(); ++i)
            addConnectableLine(static_cast<int32_t>(i), static_cast<int32_t>(connectable_.size()));
        // Without an even split the units stay in this list for the user to connect, and the
        // non-empty list keeps Next off.
        context_->symmetric = canDistributeEvenly();
        if (!context_->symmetric)
            return;
        // Segment after segment takes the next lines from the top.
        for (size_t h = 0; h < segmentLines_.size(); ++h) {
            if (!segmentLines_[h].heading)
                continue;
            // Row 0 is taken each time because the erase moves the next unit up; the growing
            // target row keeps the units in their order.
            for (int32_t k = 0; k < perSegment_ && !connectable_.empty(); ++k)
                moveToSegments(0, static_cast<int32_t>(h) + 1 + k);
        }
        afterConnect();
        return;
    }
    if (!isEdit())
        return;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].getState() != ObjectState::New)
            continue;
        const auto number = static_cast<int64_t>(units[i].numberValue());
        // The comparison is by number and not by index, so that a unit already shown from the
        // segment is not offered a second time.
        if (std::none_of(segmentLines_.begin(), segmentLines_.end(),
                         [&](const SegmentLine& line) { return !line.heading && line.number == number; }))
            addConnectableLine(static_cast<int32_t>(i), static_cast<int32_t>(connectable_.size()));
    }
}

// LB_GETTEXTLEN does not count the terminator that LB_GETTEXT writes, hence the extra character,
// which the resize drops again. An error length of -1 is raised to 0 and yields an empty text.
std::string SubsystemWizardPage4::lineText(int id, int32_t index) const
{
    const auto length = SendDlgItemMessage(hwnd, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendDlgItemMessage(hwnd, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
    return text;
}

// The connectable line goes to the segment list at `at`, under the
// heading or line above it, with its text.
void SubsystemWizardPage4::moveToSegments(int32_t line, int32_t at)
{
    // Text and unit index are read before the row is deleted, as both are looked up by its
    // position.
    const std::string text = lineText(SWSEG_IDC_CONNECTABLE, line);
    const int32_t unit = connectable_[static_cast<size_t>(line)];
    // The new line inherits controller and segment from the line above, so `at` must be at least
    // 1. The values are copied into the argument before the insert, which may leave this reference
    // dangling.
    const SegmentLine& above = segmentLines_[static_cast<size_t>(at - 1)];
    const auto number = static_cast<int64_t>(context_->controlUnits[static_cast<size_t>(unit)].numberValue());
    addSegmentLine(text, {false, above.controller, above.segment, unit, number}, at);
    SendDlgItemMessage(hwnd, SWSEG_IDC_CONNECTABLE, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    connectable_.erase(connectable_.begin() + line);
}

// The reverse of moveToSegments. `line` must be a unit line, which both callers check, because a
// heading has no unit index to hand over.
void SubsystemWizardPage4::moveToConnectable(int32_t line, int32_t at)
{
    const std::string text = lineText(SWSEG_IDC_SEGMENTS, line);
    SendDlgItemMessage(hwnd, SWSEG_IDC_CONNECTABLE, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    connectable_.insert(connectable_.begin() + at, segmentLines_[static_cast<size_t>(line)].unit);
    SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    segmentLines_.erase(segmentLines_.begin() + line);
}

// The remembered rows no longer fit after a move and are dropped. answer_ has to be renewed before
// updateNextState, which reads it.
void SubsystemWizardPage4::afterConnect()
{
    connectableRows_.clear();
    connectableSelected_ = false;
    answer_ = applyConnections();
    updateNextState();
    if (context_->fromDescriptionFile)
        enable(SWSEG_IDC_DISCONNECT_ALL, true);
    if (connectable_.empty())
        enable(SWSEG_IDC_CONNECT_ALL, false);
}

// The units go directly below the line selected in the segment list; LB_GETCURSEL gives -1 when
// there is none, and nothing happens.
void SubsystemWizardPage4::connectSelected()
{
    const auto heading = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_GETCURSEL, 0, 0));
    if (heading < 0 || heading >= static_cast<int32_t>(segmentLines_.size()))
        return;
    std::vector<int32_t> rows = connectableRows_;
    std::sort(rows.begin(), rows.end());
    // Going from the highest row down keeps the lower row numbers valid after each erase. As all
    // are inserted at the same place, the order survives: for rows 1 and 3, row 3 goes first and
    // row 1 lands above it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int32_t>(connectable_.size()))
            moveToSegments(*it, heading + 1);
    afterConnect();
}

// A selected heading, or no selection, is ignored. The freed unit is appended to the end of the
// connectable list.
void SubsystemWizardPage4::disconnectSelected()
{
    const auto line = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= static_cast<int32_t>(segmentLines_.size()) ||
        segmentLines_[static_cast<size_t>(line)].heading)
        return;
    moveToConnectable(line, static_cast<int32_t>(connectable_.size()));
    answer_ = applyConnections();
    updateNextState();
    enable(SWSEG_IDC_CONNECT_ALL, true);
}

void SubsystemWizardPage4::disconnectAll()
{
    // Bottom to top, so that an erase does not shift lines still to be visited. Inserting at 0
    // restores the order: of A above B, B moves first and A then goes in front of it.
    for (auto line = static_cast<int32_t>(segmentLines_.size()) - 1; line >= 0; --line)
        if (!segmentLines_[static_cast<size_t>(line)].heading)
            moveToConnectable(line, 0);
    answer_ = applyConnections();
    updateNextState();
    enable(SWSEG_IDC_CONNECT_ALL, true);
    for (int id : {SWSEG_IDC_DISCONNECT_ALL, SWSEG_IDC_CONNECT, SWSEG_IDC_DISCONNECT})
        enable(id, false);
}

// Starts over instead of moving what is left. In an Edit applyConnections does not alter the
// segments, so the refill shows their units again and offers the new ones.
void SubsystemWizardPage4::connectAll()
{
    disconnectAll();
    linesBuilt_ = false;
    segmentLines_.clear();
    SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(hwnd, SWSEG_IDC_CONNECTABLE, LB_RESETCONTENT, 0, 0);
    connectable_.clear();
    fillLists();
    // An Edit places the offered units straight below the first heading, in order, at rows 1, 2, 3
    // and so on. There must be a line at row 0, since moveToSegments reads the one above the
    // target.
    if (isEdit() && !segmentLines_.empty())
        for (int32_t k = 0; !connectable_.empty(); ++k)
            moveToSegments(0, 1 + k);
    // These come after fillLists, because fillSegmentList sets the same two buttons.
    enable(SWSEG_IDC_DISCONNECT_ALL, true);
    enable(SWSEG_IDC_CONNECT_ALL, false);
    updateNextState();
}

// Tells whether each heading has at least one unit line and, outside an Edit, rewrites the
// segments from the lines. An Edit gets just the check here; onWizNext changes its segment.
bool SubsystemWizardPage4::applyConnections()
{
    IOSubsystem& subsystem = context_->subsystem;
    // The segments are emptied first, since this runs after every move and would otherwise insert
    // the same units again.
    if (!isEdit())
        for (int32_t c = 0; c < subsystem.controllerCount(); ++c)
            for (int32_t s = 0; s < subsystem.controllerAt(c).segmentCount(); ++s)
                subsystem.controllerAt(c).segmentAt(s).clearControlUnits();
    IOSegment* current = nullptr;
    bool gotOne = false;
    for (const SegmentLine& line : segmentLines_) {
        if (line.heading) {
            // An empty segment shows up when the next heading arrives. The return also ends the
            // inserting, so later segments remain cleared until another call gets past this point.
            if (current != nullptr && !gotOne)
                return false;
            current = &subsystem.controllerAt(line.controller).segmentAt(line.segment);
            gotOne = false;
            continue;
        }
        gotOne = true;
        // A line without an index counts as a unit for the check but has nothing to insert.
        if (!isEdit() && current != nullptr && line.unit >= 0)
            current->insertControlUnit(context_->controlUnits[static_cast<size_t>(line.unit)],
                                       current->getControlUnitCount());
    }
    // No heading follows the last segment, so its result is returned here; with no lines at all it
    // is false.
    return gotOne;
}

// Units left unconnected block Next in all runs; answer_, the last result of applyConnections,
// counts only in a description-file run.
void SubsystemWizardPage4::updateNextState()
{
    const bool next = connectable_.empty() && (!context_->fromDescriptionFile || answer_);
    setButtons(true, next);
}

// A heading is a target for Connect, a unit line a candidate for Disconnect, so the two buttons
// exclude each other. A run that is neither an Edit nor from a description file gets the message
// alone.
void SubsystemWizardPage4::onSegmentSelection()
{
    SetDlgItemText(hwnd, SWSEG_IDC_MESSAGE, modeText());
    if (!context_->fromDescriptionFile && !isEdit())
        return;
    const auto line = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWSEG_IDC_SEGMENTS, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= static_cast<int32_t>(segmentLines_.size()))
        return;
    if (segmentLines_[static_cast<size_t>(line)].heading) {
        headingSelected_ = true;
        if (connectableSelected_)
            enable(SWSEG_IDC_CONNECT, true);
        enable(SWSEG_IDC_DISCONNECT, false);
    } else {
        headingSelected_ = false;
        enable(SWSEG_IDC_CONNECT, false);
        enable(SWSEG_IDC_DISCONNECT, true);
    }
}

// Several rows may be selected; they are kept for connectSelected, and Connect waits until a
// heading is selected too.
void SubsystemWizardPage4::onConnectableSelection()
{
    connectableRows_ = listSelection(SWSEG_IDC_CONNECTABLE);
    connectableSelected_ = true;
    enable(SWSEG_IDC_CONNECT, headingSelected_);
    SetDlgItemText(hwnd, SWSEG_IDC_MESSAGE, modeText());
}

LRESULT SubsystemWizardPage4::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case SWSEG_IDC_SEGMENTS:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onSegmentSelection();
        return 1;
    case SWSEG_IDC_CONNECTABLE:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onConnectableSelection();
        return 1;
    case SWSEG_IDC_CONNECT:
    case SWSEG_IDC_DISCONNECT:
        if (notificationCode == BN_CLICKED) {
            // Both go off before the move, which changes the rows the selection referred to; a new
            // selection turns them on again.
            enable(SWSEG_IDC_CONNECT, false);
            enable(SWSEG_IDC_DISCONNECT, false);
            context_->changeMarker = 4;
            if (id == SWSEG_IDC_CONNECT)
                connectSelected();
            else
                disconnectSelected();
        }
        return 1;
    case SWSEG_IDC_CONNECT_ALL:
    case SWSEG_IDC_DISCONNECT_ALL:
        if (notificationCode == BN_CLICKED) {
            context_->changeMarker = 4;
            if (id == SWSEG_IDC_CONNECT_ALL)
                connectAll();
            else
                disconnectAll();
        }
        return 1;
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

// An Edit's new control units go into the first segment by number, once;
// then each loaded one's strings take its place there, a removed one's
// none, and the removed ones leave the segment.
LRESULT SubsystemWizardPage4::onWizNext(PSHNOTIFY*)
{
    // In other runs applyConnections has written the segments already.
    if (!isEdit() || context_->subsystem.controllerCount() == 0 ||
        context_->subsystem.controllerAt(0).segmentCount() == 0)
        return 0;
    IOSegment& segment = context_->subsystem.controllerAt(0).segmentAt(0);
    for (const IOControlUnit& unit : context_->controlUnits) {
        if (unit.getState() != ObjectState::New)
            continue;
        // The count stands for "no place found yet". With 10, 20 and 40 present, a new 30 stops at
        // index 2 and goes before 40; a new 50 keeps 3 and is appended.
        int32_t before = segment.getControlUnitCount();
        bool placed = false;
        for (int32_t u = 0; u < segment.getControlUnitCount(); ++u) {
            const IOControlUnit& there = segment.controlUnitAt(u);
            // A new unit of this number is there from an earlier Next, and is not inserted again.
            placed = placed || (there.getState() == ObjectState::New && there.getNumber() == unit.getNumber());
            if (before == segment.getControlUnitCount() && there.numberValue() >= unit.numberValue())
                before = u;
        }
        if (!placed)
            segment.insertControlUnit(unit, before);
    }
    // The index advances only past units that stay, because a removal moves the next unit into the
    // same place.
    for (int32_t u = 0; u < segment.getControlUnitCount();) {
        IOControlUnit& unit = segment.controlUnitAt(u);
        const bool deleted = unit.getState() == ObjectState::Deleted;
        // Must precede the removal, while the reference still names this unit. Deleted units ahead
        // are gone by now, so u is the final position.
        context_->setControlUnitIndex(unit, segment, deleted ? -1 : u);
        if (deleted)
            segment.removeControlUnit(u);
        else
            ++u;
    }
    return 0;
}

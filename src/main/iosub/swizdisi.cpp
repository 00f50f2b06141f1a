// The device-interface to string-interface page: every device interface of
// every segment with the string interfaces connected to it, the string
// interfaces still to connect, the even distribution of a description-file
// run, the connections written into the model's strings on Next, and an
// Edit's new strings placed into the first segment once.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/genctl.h"
#include "main/iosub/subsystempages.h"

namespace swdisi {

constexpr char kOtherText[] = "Press <Next> to continue.";
// In pixels: a device-interface row with labels of 16 characters.
constexpr WPARAM LEFT_EXTENT = 340;

// The format must hold exactly one %d. snprintf ends the text at 95 characters, so a longer
// message is shortened and never overruns the buffer.
std::string formatCount(const char* format, int32_t n)
{
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Name and number must both agree; two device interfaces with the same name but different numbers
// count as different.
bool sameDeviceInterface(const IODeviceInterface& a, const IODeviceInterface& b)
{
    return a.getName() == b.getName() && a.getNumber() == b.getNumber();
}

// The segment's first device interface that an interface of the string is
// connected to, and the first such interface: {-1, -1} for none.
std::pair<int32_t, int32_t> firstConnection(const IOSegment& segment, const IOString& string)
{
    // The device interface is the outer loop, so its position in the segment decides first and the
    // string's own interface order second. If interface 0 of the string is on device interface 2
    // and interface 1 is on device interface 0, the result is {0, 1}.
    for (int32_t d = 0; d < segment.heldDeviceInterfaces(); ++d)
        for (int32_t i = 0; i < string.getInterfaceCount(); ++i) {
            const IOStringInterface& interface = string.interfaceAt(i);
            for (int32_t k = 0; k < interface.deviceInterfaceCount(); ++k)
                if (sameDeviceInterface(interface.deviceInterfaceAt(k), segment.deviceInterfaceAt(d)))
                    return {d, i};
        }
    return {-1, -1};
}

} // namespace swdisi

void SubsystemWizardPage6::showMessage(const std::string& text)
{
    SetDlgItemText(hwnd, SWDISI_IDC_MESSAGE, text.c_str());
}

BOOL SubsystemWizardPage6::onInitDialog(HWND focusControl)
{
    // Makes the first onSetActive build both lists, whatever the change marker holds by then.
    listsBuilt_ = false;
    context_->symmetric = false;
    perDeviceInterface_ = 0;
    rightSelection_.clear();
    for (int id : {SWDISI_IDC_CONNECT, SWDISI_IDC_DISCONNECT, SWDISI_IDC_CONNECT_ALL})
        enable(id, false);
    if (!context_->fromDescriptionFile && !isEdit())
        enable(SWDISI_IDC_DISCONNECT_ALL, false);
    // Long controller and segment labels scroll instead of being cut.
    SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_SETHORIZONTALEXTENT, swdisi::LEFT_EXTENT, 0);
    SubsystemPage::onInitDialog(focusControl);
    updateWizardButtons();
    return TRUE;
}

LRESULT SubsystemWizardPage6::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = SubsystemPage::onSetActive(notification);
    const int32_t marker = context_->changeMarker;
    // These marker values force a rebuild even if the lists exist. buildLists itself leaves the
    // marker at 6, so returning here without one of these values keeps the rows as the user
    // arranged them.
    if (marker == 2 || marker == 3 || marker == 5)
        listsBuilt_ = false;
    if (!listsBuilt_) {
        left_.clear();
        right_.clear();
        buildLists();
    }
    // Must follow buildLists, because canDistributeEvenly may blank the message field on its way.
    showMessage(context_->fromDescriptionFile ? "\n" : swdisi::kOtherText);
    updateWizardButtons();
    return result;
}

LRESULT SubsystemWizardPage6::onWizNext(PSHNOTIFY*)
{
    // Marker 6 is set by building the lists and by connecting or disconnecting rows. With any
    // other value the connections already in the model stay untouched.
    if (context_->changeMarker == 6)
        writeConnections();
    if (isEdit())
        addNewStringsToSegment();
    return 0;
}

void SubsystemWizardPage6::updateWizardButtons()
{
    // A single entry left in right_ makes the second argument false, so every change to right_ has
    // to be followed by a call of this method.
    setButtons(true, right_.empty());
}

// The leading blanks indent the row below its device interface. For an interface A of a string
// labelled S1 the text is "A (S1)", or "A (S1 +)" when marked. Neither index is checked here, so
// callers must pass valid ones.
std::string SubsystemWizardPage6::interfaceText(int32_t string, int32_t stringInterface, bool marked) const
{
    const IOString& s = context_->strings[static_cast<size_t>(string)];
    return "   " + s.interfaceAt(stringInterface).getName() + " (" + s.getLabel() + (marked ? " +)" : ")");
}

// Keeps the list box and left_ in step: row n of the control is described by left_[n], and
// selections are looked up that way. LB_INSERTSTRING is used because it puts the text at the given
// index without sorting. The index may run from 0 to left_.size(), the latter appending.
void SubsystemWizardPage6::insertLeft(int32_t at, const Row& row, const std::string& text)
{
    SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    left_.insert(left_.begin() + at, row);
}

// The same pairing for the right list: a list box index is also an index into right_, which
// rightSelection_ relies on.
void SubsystemWizardPage6::insertRight(int32_t at, const Connectable& entry, const std::string& text)
{
    SendDlgItemMessage(hwnd, SWDISI_IDC_CONNECTABLE, LB_INSERTSTRING, static_cast<WPARAM>(at),
                       reinterpret_cast<LPARAM>(text.c_str()));
    right_.insert(right_.begin() + at, entry);
}

void SubsystemWizardPage6::buildLists()
{
    // Has to come first: the even distribution counts the device interface rows in left_.
    buildDeviceInterfaceList();
    if (canDistributeEvenly()) {
        gen_showControl(hwnd, SWDISI_IDC_CONNECT_ALL);
        gen_showControl(hwnd, SWDISI_IDC_DISCONNECT_ALL);
        enable(SWDISI_IDC_CONNECT_ALL, false);
        enable(SWDISI_IDC_DISCONNECT_ALL, context_->fromDescriptionFile || isEdit());
        enable(SWDISI_IDC_CONNECT, false);
        enable(SWDISI_IDC_DISCONNECT, false);
    } else {
        gen_hideControl(hwnd, SWDISI_IDC_CONNECT_ALL);
        gen_hideControl(hwnd, SWDISI_IDC_DISCONNECT_ALL);
    }
    fillConnectableList();
    if (context_->fromDescriptionFile && context_->symmetric && !context_->strings.empty()) {
        // The last string's interface count stands for that of every string. With 2 device
        // interfaces and 4 strings of 2 interfaces, perDeviceInterface_ is 2 and perRow is 4: rows
        // 1 to 4 go below row 0, and the second device interface, now at row 5, gets rows 6 to 9.
        const int32_t perRow = perDeviceInterface_ * context_->strings.back().getInterfaceCount();
        // left_ grows inside the loop, so its size is read again on each pass; the rows just
        // connected are then stepped over as they are not device interfaces.
        for (int32_t r = 0; r < static_cast<int32_t>(left_.size()) && !right_.empty(); ++r) {
            if (!left_[static_cast<size_t>(r)].deviceInterface)
                continue;
            // Entry 0 is taken each time since connectRow removes it and the next one moves up,
            // which keeps the strings in their order.
            for (int32_t k = 0; k < perRow && !right_.empty(); ++k)
                connectRow(r + 1 + k, 0);
        }
    }
    // Replaces the right list that fillConnectableList has just filled. Outside an Edit it stays
    // empty afterwards.
    if (!context_->fromDescriptionFile)
        showConnectionsOfController();
    // Old selection indexes mean nothing in the new lists. With the selection empty,
    // connectSelected moves no row but still sets the marker to 6 and refreshes the buttons, so a
    // Next straight after a build writes the connections.
    rightSelection_.clear();
    connectSelected();
    listsBuilt_ = true;
}

void SubsystemWizardPage6::buildDeviceInterfaceList()
{
    SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_RESETCONTENT, 0, 0);
    left_.clear();
    const IOSubsystem& subsystem = context_->subsystem;
    for (int32_t c = 0; c < subsystem.controllerCount(); ++c) {
        const IOController& controller = subsystem.controllerAt(c);
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            const IOSegment& segment = controller.segmentAt(s);
            for (int32_t d = 0; d < segment.heldDeviceInterfaces(); ++d) {
                char text[200];
                std::snprintf(text, sizeof text, "Ctr %d (%s) - Sgm %d (%s) - Device Interface (%s)", c + 1,
                              controller.getLabel().c_str(), s + 1, segment.getName().c_str(),
                              segment.deviceInterfaceAt(d).getName().c_str());
                // The text counts controllers and segments from 1 while the row keeps indexes from
                // 0: c = 0 and s = 1 read as "Ctr 1" and "Sgm 2". The two -1 values say that no
                // string interface belongs to this row.
                insertLeft(static_cast<int32_t>(left_.size()), {true, c, s, d, -1, -1}, text);
            }
        }
    }
}

// More than a test: it blanks the message outside a description-file run and sets
// perDeviceInterface_ within one. When the answer is false, perDeviceInterface_ keeps its former
// value.
bool SubsystemWizardPage6::canDistributeEvenly()
{
    if (!context_->fromDescriptionFile) {
        showMessage("");
        return true;
    }
    const auto strings = static_cast<int32_t>(context_->strings.size());
    const auto interfaces = static_cast<int32_t>(
        std::count_if(left_.begin(), left_.end(), [](const Row& row) { return row.deviceInterface; }));
    // The zero test must stand first, as it protects the remainder from a division by zero. 8
    // strings on 4 device interfaces give 2 each; 6 on 4 leave a remainder of 2 and are refused.
    if (interfaces == 0 || strings % interfaces != 0) {
        updateWizardButtons();
        return false;
    }
    perDeviceInterface_ = strings / interfaces;
    return true;
}

void SubsystemWizardPage6::fillConnectableList()
{
    SendDlgItemMessage(hwnd, SWDISI_IDC_CONNECTABLE, LB_RESETCONTENT, 0, 0);
    right_.clear();
    for (size_t s = 0; s < context_->strings.size(); ++s) {
        const IOString& string = context_->strings[s];
        // Deleted strings get no entry but still count in s, so an entry holds the string's index
        // in context_->strings and not its position among the rows.
        if (string.isDeleted())
            continue;
        for (int32_t i = 0; i < string.getInterfaceCount(); ++i)
            insertRight(static_cast<int32_t>(right_.size()), {static_cast<int32_t>(s), i},
                        interfaceText(static_cast<int32_t>(s), i, false));
    }
    context_->symmetric = canDistributeEvenly();
}

// A controller's strings under the first device interface they are
// connected to, each once; an Edit's new strings to connect.
void SubsystemWizardPage6::showConnectionsOfController()
{
    SendDlgItemMessage(hwnd, SWDISI_IDC_CONNECTABLE, LB_RESETCONTENT, 0, 0);
    right_.clear();
    IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() > 0) {
        const IOController& controller = subsystem.controllerAt(0);
        for (int32_t s = 0; s < controller.segmentCount(); ++s) {
            const IOSegment& segment = controller.segmentAt(s);
            for (int32_t g = 0; g < segment.getStringCount(); ++g) {
                const IOString& string = segment.stringAt(g);
                if (string.isDeleted())
                    continue;
                // The segment holds its own string objects, while a row needs an index into
                // context_->strings. The string is therefore looked up there, and one that is not
                // found gets no row.
                const auto listed =
                    std::find_if(context_->strings.begin(), context_->strings.end(),
                                 [&](const IOString& l) { return subsystemWizard_sameString(l, string); });
                if (listed == context_->strings.end())
                    continue;
                const auto index = static_cast<int32_t>(listed - context_->strings.begin());
                const auto [d, i] = swdisi::firstConnection(segment, string);
                // The connection was read from the segment's string but the row's text comes from
                // the listed one, so the interface index must be valid there too.
                if (d < 0 || i >= listed->getInterfaceCount())
                    continue;
                // Below the device interface's row and the rows placed there.
                auto at = std::find_if(left_.begin(), left_.end(), [&](const Row& row) {
                    return row.deviceInterface && row.controller == 0 && row.segment == s &&
                           row.deviceInterfaceIndex == d;
                });
                if (at == left_.end())
                    continue;
                // Steps past the rows already below the device interface. With the device
                // interface at row 0 and strings at rows 1 and 2, the new row becomes row 3, so
                // the strings keep the segment's order.
                ++at;
                while (at != left_.end() && !at->deviceInterface)
                    ++at;
                // The iterator is turned into an index before the call, because the insertion into
                // left_ makes it invalid.
                insertLeft(static_cast<int32_t>(at - left_.begin()), {false, 0, s, d, index, i},
                           interfaceText(index, i, false));
            }
        }
    }
    if (!isEdit())
        return;
    for (size_t s = 0; s < context_->strings.size(); ++s) {
        const IOString& string = context_->strings[s];
        if (!string.isNew())
            continue;
        for (int32_t i = 0; i < string.getInterfaceCount(); ++i)
            insertRight(static_cast<int32_t>(right_.size()), {static_cast<int32_t>(s), i},
                        interfaceText(static_cast<int32_t>(s), i, true));
    }
}

// The right list's row goes to the left list at `left`, under the row
// above it.
void SubsystemWizardPage6::connectRow(int32_t left, int32_t right)
{
    const Connectable entry = right_[static_cast<size_t>(right)];
    // There must be a row above, so left is at least 1. It may be a device interface or a row
    // already connected to it; both carry the same three indexes. The reference is read before
    // insertLeft, which may move the elements of left_.
    const Row& above = left_[static_cast<size_t>(left - 1)];
    insertLeft(
        left, {false, above.controller, above.segment, above.deviceInterfaceIndex, entry.string, entry.stringInterface},
        interfaceText(entry.string, entry.stringInterface, false));
    SendDlgItemMessage(hwnd, SWDISI_IDC_CONNECTABLE, LB_DELETESTRING, static_cast<WPARAM>(right), 0);
    right_.erase(right_.begin() + right);
}

void SubsystemWizardPage6::disconnectRow(int32_t left, int32_t right)
{
    // The row must be a connected one: a device interface row has string -1, which would index
    // outside context_->strings. Both disconnectSelected and disconnectAll test for this first.
    const Row row = left_[static_cast<size_t>(left)];
    const IOString& string = context_->strings[static_cast<size_t>(row.string)];
    insertRight(right, {row.string, row.stringInterface},
                interfaceText(row.string, row.stringInterface, isEdit() && string.isNew()));
    SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_DELETESTRING, static_cast<WPARAM>(left), 0);
    left_.erase(left_.begin() + left);
}

int32_t SubsystemWizardPage6::leftSelection() const
{
    const auto row = static_cast<int32_t>(SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives LB_ERR, which is negative, when nothing is selected; the caller then sees
    // -1 as it does for an index beyond left_.
    return row >= 0 && row < static_cast<int32_t>(left_.size()) ? row : -1;
}

bool SubsystemWizardPage6::hasConnectedRows() const
{
    return std::any_of(left_.begin(), left_.end(), [](const Row& row) { return !row.deviceInterface; });
}

void SubsystemWizardPage6::connectSelected()
{
    const int32_t target = leftSelection();
    // Rows are connected only when a device interface itself is selected. Otherwise nothing moves,
    // but the state and buttons below are still brought up to date.
    if (target >= 0 && left_[static_cast<size_t>(target)].deviceInterface) {
        std::vector<int32_t> rows = rightSelection_;
        std::sort(rows.begin(), rows.end());
        // Going from the highest index down keeps the remaining indexes valid while rows are
        // deleted. It also preserves the order on the left: with target 0 and rows 1 and 3
        // selected, row 3 goes to position 1, then row 1 goes there and pushes it to position 2.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if (*it >= 0 && *it < static_cast<int32_t>(right_.size()))
                connectRow(target + 1, *it);
    }
    rightSelection_.clear();
    context_->changeMarker = 6;
    connectableSelected_ = false;
    if (context_->fromDescriptionFile)
        enable(SWDISI_IDC_DISCONNECT_ALL, true);
    if (right_.empty())
        enable(SWDISI_IDC_CONNECT_ALL, false);
    updateWizardButtons();
}

void SubsystemWizardPage6::disconnectSelected()
{
    const int32_t row = leftSelection();
    if (row < 0 || left_[static_cast<size_t>(row)].deviceInterface)
        return;
    // The freed string interface goes to the end of the right list.
    disconnectRow(row, static_cast<int32_t>(right_.size()));
    context_->changeMarker = 6;
    enable(SWDISI_IDC_CONNECT_ALL, true);
    if (!hasConnectedRows())
        enable(SWDISI_IDC_DISCONNECT_ALL, false);
    updateWizardButtons();
}

// Starts again from the model, so an arrangement made by hand is dropped. In a description-file
// run buildLists does the even distribution itself.
void SubsystemWizardPage6::connectAll()
{
    listsBuilt_ = false;
    left_.clear();
    right_.clear();
    SendDlgItemMessage(hwnd, SWDISI_IDC_DEVICE_INTERFACES, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(hwnd, SWDISI_IDC_CONNECTABLE, LB_RESETCONTENT, 0, 0);
    buildLists();
    // An Edit puts every remaining new string interface below the first device interface, at rows
    // 1, 2, 3 and so on in their right-list order. Without a row 0 there would be nothing to
    // connect to, hence the test for an empty list.
    if (isEdit() && !left_.empty())
        for (int32_t k = 0; !right_.empty(); ++k)
            connectRow(1 + k, 0);
    enable(SWDISI_IDC_DISCONNECT_ALL, true);
    enable(SWDISI_IDC_CONNECT_ALL, false);
    updateWizardButtons();
}

void SubsystemWizardPage6::disconnectAll()
{
    // From the bottom up, so that erasing a row does not shift those still to be visited. Each
    // goes in at the top of the right list, which restores the order: B from row 2 is inserted
    // first, then A from row 1 before it.
    for (auto row = static_cast<int32_t>(left_.size()) - 1; row >= 0; --row)
        if (!left_[static_cast<size_t>(row)].deviceInterface)
            disconnectRow(row, 0);
    enable(SWDISI_IDC_CONNECT_ALL, true);
    for (int id : {SWDISI_IDC_CONNECT, SWDISI_IDC_DISCONNECT, SWDISI_IDC_DISCONNECT_ALL})
        enable(id, false);
    updateWizardButtons();
}

void SubsystemWizardPage6::writeConnections()
{
    IOSubsystem& subsystem = context_->subsystem;
    for (int32_t s = 0; s < subsystem.stringCount(); ++s) {
        IOString& string = subsystem.stringAt(s);
        for (int32_t i = 0; i < string.getInterfaceCount(); ++i) {
            IOStringInterface& interface = string.interfaceAt(i);
            // All old connections go before any is written, so a repeated Next does not add the
            // same one twice.
            interface.clearDeviceInterfaces();
            interface.setControllerIndex(-1);
            interface.setSegmentIndex(-1);
        }
    }
    const IODeviceInterface* current = nullptr;
    int32_t controller = -1;
    int32_t segment = -1;
    // The list is replayed from top to bottom: a device interface row becomes the current one and
    // the rows up to the next belong to it. Position in left_ thus decides the connection, not the
    // indexes stored in the connected row.
    for (const Row& row : left_) {
        if (row.deviceInterface) {
            current = &subsystem.controllerAt(row.controller)
                           .segmentAt(row.segment)
                           .deviceInterfaceAt(row.deviceInterfaceIndex);
            controller = row.controller;
            segment = row.segment;
            continue;
        }
        if (row.stringInterface < 0)
            break;
        if (current == nullptr || row.string < 0 || row.string >= subsystem.stringCount())
            continue;
        // row.string was taken from context_->strings and is used here for the subsystem's
        // strings, so the two must run in the same order.
        IOString& string = subsystem.stringAt(row.string);
        if (row.stringInterface >= string.getInterfaceCount())
            continue;
        IOStringInterface& interface = string.interfaceAt(row.stringInterface);
        // The present count serves as the position, so the first device interface of a cleared
        // string interface goes to 0 and a further one follows it.
        interface.addDeviceInterface(*current, interface.deviceInterfaceCount(), controller, segment);
    }
}

// Each new string once: one this run placed before is passed over, so
// that Back and Next again leave the segment's strings as they were.
void SubsystemWizardPage6::addNewStringsToSegment()
{
    IOSubsystem& subsystem = context_->subsystem;
    if (subsystem.controllerCount() == 0 || subsystem.controllerAt(0).segmentCount() == 0)
        return;
    IOSegment& segment = subsystem.controllerAt(0).segmentAt(0);
    for (size_t s = 0; s < context_->strings.size(); ++s) {
        const IOString& string = context_->strings[s];
        if (!string.isNew())
            continue;
        bool placed = false;
        // A run id of 0 identifies nothing and never counts as a match, so two strings without an
        // id are not taken for the same one.
        for (int32_t g = 0; g < segment.getStringCount() && !placed; ++g)
            placed = string.getRunId() != 0 && segment.stringAt(g).getRunId() == string.getRunId();
        if (placed)
            continue;
        // One place before the string's index in the list, kept within the segment: index 0 gives
        // -1 and becomes 0, while index 5 in a segment of 3 strings gives 4 and becomes 3, the
        // end.
        const auto position = std::clamp(static_cast<int32_t>(s) - 1, 0, segment.getStringCount());
        segment.insertString(string, position);
    }
}

void SubsystemWizardPage6::onConnectableSelection()
{
    // The selection is remembered here because connectSelected works from rightSelection_ and does
    // not ask the list box again.
    rightSelection_ = listSelection(SWDISI_IDC_CONNECTABLE);
    connectableSelected_ = true;
    enable(SWDISI_IDC_CONNECT, deviceInterfaceSelected_);
    showMessage(
        swdisi::formatCount("%d connectable String Interfaces selected", static_cast<int32_t>(rightSelection_.size())));
}

void SubsystemWizardPage6::onDeviceListSelection()
{
    const int32_t row = leftSelection();
    if (row < 0)
        return;
    if (left_[static_cast<size_t>(row)].deviceInterface) {
        deviceInterfaceSelected_ = true;
        // Connect needs a choice on both sides, made in either order; onConnectableSelection does
        // the matching test for the other order.
        if (connectableSelected_)
            enable(SWDISI_IDC_CONNECT, true);
        enable(SWDISI_IDC_DISCONNECT, false);
        showMessage(swdisi::formatCount("%d Device Interface selected.", 1));
    } else {
        deviceInterfaceSelected_ = false;
        enable(SWDISI_IDC_CONNECT, false);
        // In other runs the connected rows are for viewing and cannot be taken off one by one.
        if (context_->fromDescriptionFile || isEdit())
            enable(SWDISI_IDC_DISCONNECT, true);
        showMessage(swdisi::formatCount("%d connected String Interfaces selected.", 1));
    }
}

LRESULT SubsystemWizardPage6::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case SWDISI_IDC_DEVICE_INTERFACES:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onDeviceListSelection();
        return 1;
    case SWDISI_IDC_CONNECTABLE:
        if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_DBLCLK)
            onConnectableSelection();
        return 1;
    case SWDISI_IDC_CONNECT:
    case SWDISI_IDC_DISCONNECT:
        if (notificationCode == BN_CLICKED) {
            // Both buttons go off before the move, so a new selection is needed to enable them
            // again.
            enable(SWDISI_IDC_CONNECT, false);
            enable(SWDISI_IDC_DISCONNECT, false);
            if (id == SWDISI_IDC_CONNECT)
                connectSelected();
            else
                disconnectSelected();
        }
        return 1;
    case SWDISI_IDC_CONNECT_ALL:
    case SWDISI_IDC_DISCONNECT_ALL:
        if (notificationCode == BN_CLICKED) {
            // disconnectAll does not set the marker itself, so this is what makes a later Next
            // write the changed connections.
            context_->changeMarker = 6;
            if (id == SWDISI_IDC_CONNECT_ALL)
                connectAll();
            else
                disconnectAll();
        }
        return 1;
    default:
        return SubsystemPage::onCommand(id, controlWindow, notificationCode);
    }
}

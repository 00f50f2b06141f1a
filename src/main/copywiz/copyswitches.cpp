// The switch connection page: each listed new CHPID gets a switch and a
// free port of it, by default a port of its source's switch (or of its
// dynamic switch when that one is full); the user may choose another
// switch of the same kind, another free port, or none.
#include <algorithm>
#include <cstdio>

#include <plat/controls.h>
#include <plat/prsht.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/genctl.h"
#include "hi/hswitch.h"
#include "main/copywiz/copycncts.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace copyswitches {

constexpr char kSwitchNoEntries[] =
    "The source configuration does not contain CHPIDs connected to switch ports, or you did not select any of "
    "those CHPIDs to be copied. Therefore, you can not establish such connections in the target configuration. "
    "Use 'Next' to continue copying.";
constexpr char kNotAvailable[] = "NOT AVAILABLE";
constexpr char kYes = 'Y';

// Keeps only the low byte, so the text has exactly two digits: 5 gives "05".
std::string hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

// A box without items shows no text either.
void emptyBox(HWND box)
{
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

} // namespace copyswitches

using namespace copyswitches;

// Three controls per row in two column groups: the target CHPID's text, the switch box and the
// port box, which rowControl and onCommand know as columns 0, 1 and 2.
CopyProcWizardAssignSwitchCncts::CopyProcWizardAssignSwitchCncts()
    : CopyConnectionPage("Assign Switch Ports", 6004,
                         CopyRowGrid{3,
                                     2,
                                     {COPYCNC_IDC_SWITCH_TARGET, COPYCNC_IDC_SWITCH, COPYCNC_IDC_PORT},
                                     COPYCNC_IDC_SWITCH,
                                     COPYCNC_IDC_SWITCH_HEADER,
                                     COPYCNC_IDC_SWITCH_NO_ENTRIES})
{
}

BOOL CopyProcWizardAssignSwitchCncts::onInitDialog(HWND focusControl)
{
    // The distance between the two column groups is read from their headings, whose ids must be
    // consecutive in column order. createRows needs these offsets later.
    for (int column = 0; column < 3; ++column)
        setGroupOffset(column,
                       columnGroupOffset(COPYCNC_IDC_SWITCH_HEADERS + column, COPYCNC_IDC_SWITCH_HEADERS2 + column));
    const BOOL result = CopyConnectionPage::onInitDialog(focusControl);
    SetDlgItemText(hwnd, COPYCNC_IDC_SWITCH_NO_ENTRIES, kSwitchNoEntries);
    gen_hideControl(hwnd, COPYCNC_IDC_SWITCH_NO_ENTRIES);
    return result;
}

// A port must be installed and have no occupant, CHPID, control unit or partner port. One without
// a socket record passes on that alone; otherwise the socket must also have a port number of at
// least 0, not be a CUP and have no connection, logical ones included.
bool CopyProcWizardAssignSwitchCncts::isFreePort(const tagHPORT* port)
{
    if (port->eInstalled != kYes || port->eOccupied == kYes || vla_size(port->vlaHChpids) > 0 ||
        port->lpHPortPartner != nullptr || vla_size(port->vlaHCus) > 0)
        return false;
    const tagDIRSOC* socket = port->lpDirSoc;
    return socket == nullptr || (!dirSoc_isCUP(socket) && socket->lPortNum >= 0 && !dirSoc_isConnected(socket) &&
                                 !dirSoc_isLogicallyConnected(socket));
}

// Reads the configuration's own state only, so ports assigned on this page are still free here and
// onSetActive must take them again. Rows refer to switches by their index in switches_, so the
// table must not be reordered or rebuilt while rows hold such an index.
void CopyProcWizardAssignSwitchCncts::buildSwitchTable()
{
    switches_.clear();
    OclTemplate<tagHSWITCH> all(64);
    HSwitch_allSet(all.getOclRef());
    for (tagHSWITCH* sw : all.toVector()) {
        CopySwitchInfo info;
        info.hswitch = sw;
        info.lurke = HSwitch_isLurke(sw);
        OclTemplate<tagHPORT> ports(256);
        info.portCount = HSwitch_HPortSet(sw, ports.getOclRef());
        // Port numbers from COPYCNC_PORTS up don't fit the free list and are never offered.
        for (const tagHPORT* port : ports.toVector())
            if (port->ulPortNum < COPYCNC_PORTS && isFreePort(port))
                info.ports.giveBack(static_cast<int>(port->ulPortNum));
        // Kept apart from ports because that count changes with each connection made on the page.
        info.freeAtStart = info.ports.count();
        switches_.push_back(std::move(info));
    }
}

int CopyProcWizardAssignSwitchCncts::switchRowOf(uint8_t switchId) const
{
    for (size_t i = 0; i < switches_.size(); ++i)
        if (switches_[i].hswitch->ulSwitchNum == switchId)
            return static_cast<int>(i);
    return -1;
}

// Takes the lowest free port: with 05 and 0A free, the row gets 05. The switch must have a free
// port and the row must not be connected, or its former port would stay taken.
void CopyProcWizardAssignSwitchCncts::connect(CopySwitchRow& row, int switchRow)
{
    CopySwitchInfo& sw = switches_[static_cast<size_t>(switchRow)];
    CopyChpidMapEntry& entry = entryOf(row);
    const int port = sw.ports.lowest();
    entry.targetSwitchId = static_cast<uint8_t>(sw.hswitch->ulSwitchNum);
    entry.targetPortAddress = static_cast<uint8_t>(port);
    entry.targetHasSwitchConnection = kYes;
    sw.ports.take(port);
    entry.targetPort = HPort_find(sw.hswitch, static_cast<uint32_t>(port));
    row.switchRow = switchRow;
}

// Also works for a row without a connection, which just has its fields reset.
void CopyProcWizardAssignSwitchCncts::disconnect(CopySwitchRow& row)
{
    CopyChpidMapEntry& entry = entryOf(row);
    // The port must go back before targetPortAddress is overwritten below, as that field is the
    // only record of which one to free.
    if (row.switchRow >= 0)
        switches_[static_cast<size_t>(row.switchRow)].ports.giveBack(entry.targetPortAddress);
    entry.targetPort = nullptr;
    entry.targetSwitchId = COPYCTX_NONE;
    entry.targetPortAddress = COPYCTX_NONE;
    entry.targetHasSwitchConnection = 'N';
    row.switchRow = -1;
}

// Puts just the current port into the box; fillPortList adds the free ones when the box gets the
// focus, since other rows may change them until then.
void CopyProcWizardAssignSwitchCncts::showPortBox(int row)
{
    const CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    const CopyChpidMapEntry& entry = context_->chpidMap[static_cast<size_t>(r.entry)];
    const HWND portBox = rowControl(2, row);
    emptyBox(portBox);
    const bool connected = r.available && r.switchRow >= 0;
    if (connected)
        addSelected(portBox, hex2(entry.targetPortAddress), entry.targetPortAddress);
    EnableWindow(portBox, connected);
}

// As with the port box, only the current choice is put in here. An item's data is the index in
// switches_, or -1 for none.
void CopyProcWizardAssignSwitchCncts::showBoxes(int row)
{
    const CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    const CopyChpidMapEntry& entry = context_->chpidMap[static_cast<size_t>(r.entry)];
    const HWND switchBox = rowControl(1, row);
    emptyBox(switchBox);
    if (!r.available)
        addSelected(switchBox, kNotAvailable, -1);
    else if (r.switchRow >= 0)
        addSelected(switchBox, hex2(entry.targetSwitchId), r.switchRow);
    else
        addSelected(switchBox, "", -1);
    EnableWindow(switchBox, r.available);
    showPortBox(row);
}

void CopyProcWizardAssignSwitchCncts::fillSwitchList(int row)
{
    const CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    const CopyChpidMapEntry& entry = context_->chpidMap[static_cast<size_t>(r.entry)];
    const HWND box = rowControl(1, row);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    // A fibre-channel CHPID that uses one-byte link addresses reaches no
    // switch but its own.
    if (!(entry.isLurke != 0 && entry.oneByteLinkAddresses != 0))
        for (size_t i = 0; i < switches_.size(); ++i) {
            const CopySwitchInfo& sw = switches_[i];
            // Offers other switches of the CHPID's kind that have a free port. The row's own
            // switch is left out here and added at the end, so it stays in the list even when its
            // ports are used up.
            if (sw.ports.count() > 0 && sw.lurke == (entry.isLurke != 0) && static_cast<int>(i) != r.switchRow)
                addItem(box, hex2(sw.hswitch->ulSwitchNum), static_cast<LPARAM>(i));
        }
    if (r.switchRow < 0) {
        addSelected(box, "", -1);
        return;
    }
    // The blank item lets the user give up the connection: its data of -1 makes chooseSwitch
    // disconnect without connecting again.
    addItem(box, "", -1);
    addSelected(box, hex2(entry.targetSwitchId), r.switchRow);
}

void CopyProcWizardAssignSwitchCncts::fillPortList(int row)
{
    const CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    if (r.switchRow < 0)
        return;
    const CopyChpidMapEntry& entry = context_->chpidMap[static_cast<size_t>(r.entry)];
    const CopyFreeSlots& ports = switches_[static_cast<size_t>(r.switchRow)].ports;
    const HWND box = rowControl(2, row);
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    for (int port = ports.lowest(); port < ports.size(); ++port)
        if (ports.isFree(port))
            addItem(box, hex2(static_cast<unsigned>(port)), port);
    // The row's own port counts as taken, so the loop has skipped it and it must be added here to
    // remain selectable.
    addSelected(box, hex2(entry.targetPortAddress), entry.targetPortAddress);
}

// Changes the connection only if another switch was chosen, so a repeated call for the same choice
// does nothing and keeps the port.
void CopyProcWizardAssignSwitchCncts::chooseSwitch(int row, HWND box)
{
    CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    const LRESULT item = SendMessage(box, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR) {
        // With nothing selected, goes back to the last item; fillSwitchList adds the row's current
        // choice after all others.
        SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(SendMessage(box, CB_GETCOUNT, 0, 0) - 1), 0);
        return;
    }
    const auto chosen = static_cast<int>(SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    if (chosen == r.switchRow)
        return;
    // Frees the old port before a new one is taken, so that the row never holds two. A choice of
    // -1 ends here with the row unconnected.
    if (r.switchRow >= 0)
        disconnect(r);
    if (chosen >= 0)
        connect(r, chosen);
    // The port has changed with the switch, so the port box must show the new one, or be emptied
    // and disabled.
    showPortBox(row);
}

void CopyProcWizardAssignSwitchCncts::choosePort(int row, HWND box)
{
    CopySwitchRow& r = rows_[static_cast<size_t>(row)];
    if (r.switchRow < 0)
        return;
    const LRESULT item = SendMessage(box, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR) {
        SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(SendMessage(box, CB_GETCOUNT, 0, 0) - 1), 0);
        return;
    }
    const auto chosen = static_cast<int>(SendMessage(box, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    CopyChpidMapEntry& entry = entryOf(r);
    // Choosing the same port again, as a second notification does, changes nothing.
    if (chosen == entry.targetPortAddress || chosen < 0 || chosen >= COPYCNC_PORTS)
        return;
    CopySwitchInfo& sw = switches_[static_cast<size_t>(r.switchRow)];
    // The address, the port record and the free list must change together; disconnect later frees
    // whatever address stands in the entry.
    sw.ports.giveBack(entry.targetPortAddress);
    sw.ports.take(chosen);
    entry.targetPortAddress = static_cast<uint8_t>(chosen);
    entry.targetPort = HPort_find(sw.hswitch, static_cast<uint32_t>(chosen));
}

// The steps build on each other: the entry count comes before createRows, the row windows before
// their texts, and the switch table before availability, earlier connections and defaults. The
// boxes are filled when all connections are settled.
LRESULT CopyProcWizardAssignSwitchCncts::onSetActive(PSHNOTIFY* notification)
{
    CopyProcPartContext& c = *context_;
    rows_.clear();
    std::vector<int> listed = copycnc_listedEntries(c, false);
    listed.resize(std::min<size_t>(listed.size(), static_cast<size_t>(mostEntries())));
    for (int entry : listed)
        rows_.push_back(CopySwitchRow{entry, -1, false});
    setEntryCount(static_cast<int>(rows_.size()));
    if (rows_.empty()) {
        showNoEntries();
    } else {
        gen_hideControl(hwnd, COPYCNC_IDC_SWITCH_NO_ENTRIES);
        createRows();
        for (size_t row = 0; row < rows_.size(); ++row)
            SetWindowText(rowControl(0, static_cast<int>(row)),
                          targetChpidText(c.chpidMap[static_cast<size_t>(rows_[row].entry)]).c_str());
        buildSwitchTable();
        for (CopySwitchRow& row : rows_) {
            const CopyChpidMapEntry& entry = entryOf(row);
            const bool lurke = entry.isLurke != 0;
            // A row is available if some switch had a free port at the start and is the source's
            // own or of the CHPID's kind; with one-byte link addresses, a fibre-channel CHPID can
            // use only its own. This isn't worked out again during the visit, so a row stays
            // enabled when other rows use up the ports.
            row.available = std::any_of(switches_.begin(), switches_.end(), [&](const CopySwitchInfo& sw) {
                return sw.freeAtStart > 0 && (sw.hswitch->ulSwitchNum == entry.switchId || (!sw.lurke && !lurke) ||
                                              (sw.lurke && lurke && entry.oneByteLinkAddresses == 0));
            });
        }
        // Takes the ports of all connections made earlier before any default is given. In a single
        // loop, a default for the first row could get a port that a later row already holds.
        for (CopySwitchRow& row : rows_) {
            const CopyChpidMapEntry& entry = entryOf(row);
            if (entry.targetHasSwitchConnection != kYes)
                continue;
            row.switchRow = switchRowOf(entry.targetSwitchId);
            if (row.switchRow >= 0)
                switches_[static_cast<size_t>(row.switchRow)].ports.take(entry.targetPortAddress);
        }
        for (CopySwitchRow& row : rows_) {
            CopyChpidMapEntry& entry = entryOf(row);
            if (entry.switchDefaultDone != 0)
                continue;
            if (row.switchRow < 0) {
                int sw = switchRowOf(entry.switchId);
                // The dynamic switch is tried only if the source's switch isn't in the table or
                // has no free port: with switch 10 full and dynamic switch 20, the row gets the
                // lowest free port of 20.
                if ((sw < 0 || switches_[static_cast<size_t>(sw)].ports.count() == 0) &&
                    entry.dynamicSwitchId != entry.switchId)
                    sw = switchRowOf(entry.dynamicSwitchId);
                if (sw >= 0 && switches_[static_cast<size_t>(sw)].ports.count() > 0)
                    connect(row, sw);
            }
            // Set even if no port was found. On a later visit a row the user has left unconnected
            // must not get a default again.
            entry.switchDefaultDone = 1;
        }
        for (int row = 0; row < getEntryCount(); ++row)
            showBoxes(row);
        setUpScrollBar();
        showVisibleRows();
    }
    // No box is active yet, so the first one to get the focus has its full list filled in.
    activeControlId = 0;
    PostMessage(hwnd, WM_COPYPAGE_ACTIVE, 0, 0);
    if (!rows_.empty())
        postSetFocus(COPYCNC_IDC_SWITCH);
    return CopyConnectionPage::onSetActive(notification);
}

LRESULT CopyProcWizardAssignSwitchCncts::onCommand(int id, HWND controlWindow, int notificationCode)
{
    int column = 0;
    const int row = entryOfControl(id, &column);
    // Column 0 is text only, and an unavailable row has no choices, so both are left to the base
    // class.
    if (row < 0 || row >= getEntryCount() || column == 0 || !rows_[static_cast<size_t>(row)].available)
        return CopyConnectionPage::onCommand(id, controlWindow, notificationCode);
    switch (notificationCode) {
    case CBN_SETFOCUS:
        // Filling the list again would drop a selection the user is just making. scrollRows also
        // sends this notification itself before it sets the focus, so it can arrive twice.
        if (activeControlId == id)
            return 1;
        if (column == 1)
            fillSwitchList(row);
        else
            fillPortList(row);
        activeControlId = id;
        setFocusControlId(id);
        return 1;
    case CBN_CLOSEUP:
    // One choice can cause both notifications; the second finds the choice already made and
    // changes nothing.
    case CBN_SELENDOK:
        if (column == 1)
            chooseSwitch(row, controlWindow);
        else
            choosePort(row, controlWindow);
        return 1;
    case CBN_KILLFOCUS:
        // Cleared only if the focus went to one of the sheet's known buttons. Another box of the
        // grid replaces the id when it gets the focus.
        if (activeControlId == id && wizardButtonWithFocus(controlWindow) != 0)
            activeControlId = 0;
        return 1;
    case CBN_DROPDOWN:
        return 1;
    default:
        return CopyConnectionPage::onCommand(id, controlWindow, notificationCode);
    }
}

// leaveGrid needs the entry count to destroy the rows, so the count is reset after it. The choices
// aren't lost, as they stand in the context's chpidMap and onSetActive builds rows_ and switches_
// anew from there.
void CopyProcWizardAssignSwitchCncts::leave()
{
    leaveGrid();
    setEntryCount(0);
    rows_.clear();
    switches_.clear();
}

LRESULT CopyProcWizardAssignSwitchCncts::onWizNext(PSHNOTIFY*)
{
    leave();
    return goToPage(COPYPROC_CONTROLLERS_PAGE);
}

LRESULT CopyProcWizardAssignSwitchCncts::onWizBack(PSHNOTIFY*)
{
    // Going back keeps the connections too, just as Next does.
    leave();
    return goBack();
}

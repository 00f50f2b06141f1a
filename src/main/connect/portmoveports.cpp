// Page 3 of the port move wizard: every switch with its used ports in an
// expandable list, the chosen ports beside it, the ports a choice implies
// on the same switch (so that every CHPID-to-control-unit definition keeps
// a route) marked and chosen with it, the refusals of ports that cannot
// move, and on Next the target switch's free ports of each kind.
#include "portmoveports.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/prsht.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "di/connect.h"
#include "di/dirpool.h"
#include "di/dirsoc.h"
#include "di/dirsocroute.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/route.h"
#include "di/sort.h"
#include "main/connect/conntexts.h"
#include "main/connect/portmove.h"
#include "main/connect/selectintf.h"
#include "main/utilities/gettargs.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

constexpr int32_t PORTMOVE_TEXT_SIZE = 256;

// Kept outside the page, so the choice outlasts one run of the wizard; onInitDialog puts it back
// into the check box.
bool g_portmoveImplied = true;
// The page whose eligible list the enumeration callback fills.
const PortMoveDialog3* g_portmovePage = nullptr;

// A missing directory or switch record counts as number 0, so callers need no test of their own.
uint32_t pmSwitchNumber(const tagDIR* dir)
{
    return dir != nullptr && dir->lpHSwitch != nullptr ? dir->lpHSwitch->ulSwitchNum : 0;
}

bool pmHostLinked(const tagHPORT* port)
{
    return vla_size(port->vlaHChpids) > 0 || vla_size(port->vlaHCus) > 0 || port->lpHPortPartner != nullptr;
}

// The port record is tested for null before its state is read. pmIsUsed reads the same record
// without a test, so pmIsUsable has to be asked first, as enumPorts does.
bool pmIsUsable(const tagDIRSOC* socket)
{
    return !dirSoc_isCUP(socket) && socket->lPortNum >= 0 && socket->lpHPort != nullptr &&
           socket->lpHPort->eInstalled == 'Y';
}

// Wider than pmIsConnected: a port linked to a host object alone counts as used too. Such a port
// is listed, yet it can't be moved, and reportUnconnectedSelection tells the user so.
bool pmIsUsed(const tagDIRSOC* socket)
{
    return dirSoc_isLogicallyConnected(socket) || pmHostLinked(socket->lpHPort);
}

bool pmIsConnected(tagDIRSOC* socket)
{
    return ConnectionInterface(socket).hasLogicalConnection();
}

bool pmIsLaser(const tagDIRSOC* socket)
{
    return (socket->wFlags & DIRSOC_LASER) != 0;
}

// The ports in the order of their switch's number, then their own.
std::vector<tagDIRSOC*> pmByNumber(const std::vector<tagDIRSOC*>& ports)
{
    // One more than the number of ports, so that an empty input still asks for room for one.
    // ocl_add returns the list to go on with, and its result must be stored each time.
    OCL list = ocl_new(static_cast<int32_t>(ports.size()) + 1);
    for (tagDIRSOC* socket : ports)
        list = ocl_add(list, reinterpret_cast<intptr_t>(socket));
    sort_dirSocsByNumber(list);
    std::vector<tagDIRSOC*> sorted = ocl_records<tagDIRSOC>(list);
    ocl_del(list);
    return sorted;
}

std::vector<int32_t> pmSelectedRows(HWND list)
{
    const auto count = static_cast<int32_t>(SendMessage(list, LB_GETSELCOUNT, 0, 0));
    // LB_GETSELCOUNT gives LB_ERR, which is negative, when it fails. Raising it to 0 keeps the
    // conversion to size_t from asking for a huge vector.
    std::vector<int> rows(static_cast<size_t>(std::max(count, 0)));
    if (count > 0)
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
    return {rows.begin(), rows.end()};
}

// Level 1 rows are ports and level 0 rows are switches, whose object is a tagDIR. The level is
// checked before the cast, and a switch row gives null.
tagDIRSOC* pmEligiblePort(HWND list, int32_t row)
{
    return explb_getItemLevel(list, row) == 1 ? reinterpret_cast<tagDIRSOC*>(explb_getItemObject(list, row)) : nullptr;
}

int pmTextWidth(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, lstrlen(text), &size);
    return static_cast<int>(size.cx);
}

} // namespace

// The expandable list calls a plain function that has no page argument, so the current page is
// found through `g_portmovePage`. With no page set there are no children.
int32_t portmove_enumPorts(ExplbObject object, int32_t level, OCL* children)
{
    return g_portmovePage != nullptr ? g_portmovePage->enumPorts(object, level, children) : 0;
}

// Level 0 shows the switch number and its location, other levels the port's object text. lstrcpyn
// cuts a text that is too long for the caller's buffer and still ends it with a zero.
void portmove_itemText(ExplbObject object, int32_t level, LPSTR buffer, int32_t size)
{
    std::string text;
    if (level == 0) {
        const auto* dir = reinterpret_cast<const tagDIR*>(object);
        text = conntexts_hex("%2.2X", pmSwitchNumber(dir)) + "\t" +
               (dir->lpHSwitch != nullptr ? dir->lpHSwitch->ulSwitchLocation : "");
    } else {
        char bar[RINGSTRING_SIZE] = {};
        objectBarText(reinterpret_cast<const void*>(object), bar, sizeof bar, OBJBAR_DEFAULTS);
        text = bar;
    }
    lstrcpyn(buffer, text.c_str(), size);
}

int32_t portmove_freePorts(const tagDIR* dir)
{
    int32_t freePorts = 0, used = 0, laser = 0;
    gettargs_countFreePorts(dir, &freePorts, &used, &laser);
    return freePorts;
}

// Free ports that are not laser ports are counted as LED ports: 12 free ports with 4 laser ports
// among them leave 8. This holds because the laser count is part of the free count.
int32_t portmove_freeLedPorts(const tagDIR* dir)
{
    return portmove_freePorts(dir) - portmove_freeLaserPorts(dir);
}

int32_t portmove_freeLaserPorts(const tagDIR* dir)
{
    int32_t freePorts = 0, used = 0, laser = 0;
    gettargs_countFreePorts(dir, &freePorts, &used, &laser);
    return laser;
}

bool portmove_selectsImpliedPorts()
{
    return g_portmoveImplied;
}

void portmove_setSelectsImpliedPorts(bool on)
{
    g_portmoveImplied = on;
}

PortMoveDialog3::PortMoveDialog3(tagDIR** target, DirSocPairSet* pairs)
    : WizDialog(PORTMOVE_PORTS_HELP), target_(target), pairs_(pairs)
{
}

BOOL PortMoveDialog3::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    char text[PORTMOVE_TEXT_SIZE] = {};
    // The prompt's format must be saved now, as the first onSetActive overwrites the control with
    // the finished sentence.
    GetDlgItemText(hwnd, PORTMOVE_IDC_PROMPT, text, sizeof text);
    promptFormat_ = text;
    eligible_ = GetDlgItem(hwnd, PORTMOVE_IDC_ELIGIBLE);
    chosenList_ = GetDlgItem(hwnd, PORTMOVE_IDC_CHOSEN);
    gen_prepareCustomizedListbox(eligible_);
    filled_ = false;
    CheckDlgButton(hwnd, PORTMOVE_IDC_IMPLIED, g_portmoveImplied ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT PortMoveDialog3::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keys for opening and closing switches mean nothing until explb_init has run, hence the test
    // of `filled_`. The answer goes out as the dialog's message result, with 1 for handled.
    if (LRESULT value = 0; filled_ && selectintf_answerExpandKey(eligible_, message, wParam, &expanderState_, &value)) {
        setMessageResult(value);
        return 1;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT PortMoveDialog3::onDestroy()
{
    if (filled_) {
        // The expandable list's data is freed while its window still exists. Clearing `filled_`
        // keeps it from being freed twice or used afterwards.
        explb_free(eligible_);
        filled_ = false;
    }
    // Another page may have registered itself meanwhile; just this page's own entry is removed, so
    // the callback never reaches a destroyed page.
    if (g_portmovePage == this)
        g_portmovePage = nullptr;
    return WizDialog::onDestroy();
}

LRESULT PortMoveDialog3::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT result = WizDialog::onSetActive(notification);
    char prompt[RINGSTRING_SIZE] = {};
    wsprintf(prompt, promptFormat_.c_str(), pmSwitchNumber(*target_));
    SetDlgItemText(hwnd, PORTMOVE_IDC_PROMPT, prompt);
    // Must be set before explb_init, whose callback would otherwise find no page and report no
    // switches.
    g_portmovePage = this;
    // Returning from the target-port page keeps the list and the chosen ports. A change of the
    // target goes through onWizBack, which clears both.
    if (!filled_) {
        implied_.clear();
        explb_init(eligible_, 0, portmove_enumPorts, portmove_itemText);
        filled_ = true;
    }
    updateControls();
    return result;
}

// Answers the list's question for children: level -1 asks for the switches, level 0 for one
// switch's ports, and ports have none. Ports already chosen are left out, so refilling the list
// after a change of `chosen_` is enough to make them vanish or come back.
int32_t PortMoveDialog3::enumPorts(ExplbObject object, int32_t level, OCL* children) const
{
    if (level == -1) {
        OCL dirs = ocl_new(16);
        dir_allSet(&dirs);
        sort_dirsByNumber(dirs);
        for (int32_t i = 0; i < ocl_size(dirs); ++i)
            *children = ocl_add(*children, ocl_at(dirs, i));
        // The count has to be read before the list is deleted.
        const int32_t n = ocl_size(dirs);
        ocl_del(dirs);
        return n;
    }
    if (level != 0)
        return 0;
    const auto* dir = reinterpret_cast<const tagDIR*>(object);
    std::vector<tagDIRSOC*> ports;
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (pmIsUsable(socket) && pmIsUsed(socket) && chosen_.count(socket) == 0)
            ports.push_back(socket);
    }
    for (tagDIRSOC* socket : pmByNumber(ports))
        *children = ocl_add(*children, reinterpret_cast<intptr_t>(socket));
    return static_cast<int32_t>(ports.size());
}

// Switch rows and ports without a logical connection are dropped silently here, so a selection
// made of such rows alone leaves the Add button disabled.
std::vector<tagDIRSOC*> PortMoveDialog3::getEligibleSelection() const
{
    std::vector<tagDIRSOC*> ports;
    for (int32_t row : pmSelectedRows(eligible_))
        if (tagDIRSOC* socket = pmEligiblePort(eligible_, row); socket != nullptr && pmIsConnected(socket))
            ports.push_back(socket);
    return ports;
}

std::vector<tagDIRSOC*> PortMoveDialog3::getChosenSelection() const
{
    std::vector<tagDIRSOC*> ports;
    // The item data is the port record itself, as add() handed it to LB_ADDSTRING.
    for (int32_t row : pmSelectedRows(chosenList_))
        ports.push_back(reinterpret_cast<tagDIRSOC*>(SendMessage(chosenList_, LB_GETITEMDATA, row, 0)));
    return ports;
}

// Finds the ports that must go along with `ports` and leaves them in `implied_`, which drawItem
// marks and which add() and remove() act on. Ports of the target switch itself are passed over.
// With the option off the set ends up empty, so old marks disappear.
void PortMoveDialog3::computeImpliedPorts(const std::vector<tagDIRSOC*>& ports)
{
    implied_.clear();
    if (!g_portmoveImplied)
        return;
    std::vector<tagDIRSOC*> others;
    std::copy_if(ports.begin(), ports.end(), std::back_inserter(others),
                 [&](const tagDIRSOC* socket) { return socket->lpDir != *target_; });
    const std::vector<tagDIRSOC*> sorted = pmByNumber(others);
    // The matrix works on one switch at a time, so the sorted ports are cut into runs of the same
    // switch. Ports 01.04, 01.07 and 03.02 give the runs [0, 2) and [2, 3). The sorting matters,
    // because it brings the ports of a switch together.
    for (size_t first = 0; first < sorted.size();) {
        size_t end = first;
        OCL run = ocl_new(33);
        for (; end < sorted.size() && sorted[end]->lpDir == sorted[first]->lpDir; ++end)
            run = ocl_add(run, reinterpret_cast<intptr_t>(sorted[end]));
        // The matrix must be set to the run's switch before it is asked for the implied ports of
        // that run.
        matrix_.setDir(sorted[first]->lpDir);
        OCL implied = ocl_new(33);
        cMatrix_impliedDirSocSet(&matrix_, run, &implied);
        for (tagDIRSOC* socket : ocl_records<tagDIRSOC>(implied))
            implied_.insert(socket);
        ocl_del(implied);
        ocl_del(run);
        first = end;
    }
}

// A change of `implied_` alters the marks but no list item, so the lists would not repaint by
// themselves.
void PortMoveDialog3::repaintLists() const
{
    InvalidateRect(eligible_, nullptr, TRUE);
    InvalidateRect(chosenList_, nullptr, TRUE);
}

// Whatever changed while redrawing was off has not been painted, so switching it on also
// invalidates both lists. Each call with false needs a later one with true.
void PortMoveDialog3::setRedraw(bool on) const
{
    SendMessage(eligible_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    SendMessage(chosenList_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on)
        repaintLists();
}

void PortMoveDialog3::updateControls()
{
    EnableWindow(GetDlgItem(hwnd, PORTMOVE_IDC_ADD), getEligibleSelection().empty() ? FALSE : TRUE);
    EnableWindow(GetDlgItem(hwnd, PORTMOVE_IDC_REMOVE), getChosenSelection().empty() ? FALSE : TRUE);
    const int32_t others = countFromOtherSwitches();
    SetDlgItemText(hwnd, PORTMOVE_IDC_FROM_OTHERS, std::to_string(others).c_str());
    SetDlgItemText(hwnd, PORTMOVE_IDC_FROM_TARGET,
                   std::to_string(static_cast<int32_t>(chosen_.size()) - others).c_str());
}

// Ports that already belong to the target switch are left out, as checkFreePorts compares this
// number with the target's free ports. The two counts below split the same ports into LED and
// laser, so they add up to this one.
int32_t PortMoveDialog3::countFromOtherSwitches() const
{
    return static_cast<int32_t>(std::count_if(chosen_.begin(), chosen_.end(),
                                              [&](const tagDIRSOC* socket) { return socket->lpDir != *target_; }));
}

int32_t PortMoveDialog3::countLedFromOtherSwitches() const
{
    return static_cast<int32_t>(std::count_if(chosen_.begin(), chosen_.end(), [&](const tagDIRSOC* socket) {
        return socket->lpDir != *target_ && !pmIsLaser(socket);
    }));
}

int32_t PortMoveDialog3::countLaserFromOtherSwitches() const
{
    return static_cast<int32_t>(std::count_if(chosen_.begin(), chosen_.end(), [&](const tagDIRSOC* socket) {
        return socket->lpDir != *target_ && pmIsLaser(socket);
    }));
}

LRESULT PortMoveDialog3::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == PORTMOVE_IDC_ELIGIBLE && notificationCode == LBN_SELCHANGE) {
        // Selecting in one list clears the other, so one list at most decides the implied ports
        // and which button is enabled. An index of -1 addresses all rows. LB_SETSEL sends no
        // LBN_SELCHANGE, so the two branches do not set each other off.
        SendMessage(chosenList_, LB_SETSEL, FALSE, -1);
        computeImpliedPorts(getEligibleSelection());
        repaintLists();
        updateControls();
        return 1;
    }
    if (id == PORTMOVE_IDC_ELIGIBLE && notificationCode == LBN_DBLCLK) {
        // On a switch row the double click opens or closes it; a result of 0 means there was
        // nothing to toggle, and the port is added instead.
        if (explb_toggle(eligible_, -1) == 0)
            add();
        return 1;
    }
    if (id == PORTMOVE_IDC_CHOSEN && notificationCode == LBN_SELCHANGE) {
        SendMessage(eligible_, LB_SETSEL, FALSE, -1);
        computeImpliedPorts(getChosenSelection());
        repaintLists();
        updateControls();
        return 1;
    }
    if (id == PORTMOVE_IDC_CHOSEN && notificationCode == LBN_DBLCLK) {
        remove();
        return 1;
    }
    if (id == PORTMOVE_IDC_ADD && notificationCode == BN_CLICKED) {
        add();
        return 1;
    }
    if (id == PORTMOVE_IDC_REMOVE && notificationCode == BN_CLICKED) {
        remove();
        return 1;
    }
    if (id == PORTMOVE_IDC_IMPLIED && notificationCode == BN_CLICKED) {
        // The option takes effect at once: the implied ports are worked out again from whichever
        // list has the selection.
        g_portmoveImplied = IsDlgButtonChecked(hwnd, PORTMOVE_IDC_IMPLIED) == BST_CHECKED;
        const std::vector<tagDIRSOC*> chosen = getChosenSelection();
        computeImpliedPorts(chosen.empty() ? getEligibleSelection() : chosen);
        repaintLists();
        return 1;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

// Tells the user that selected ports without a logical connection are left behind. The search ends
// at the first one that has host links, since that port is named in the message; if there is none,
// the text goes without that line. Switch rows are ignored, and with no such port nothing is
// shown.
void PortMoveDialog3::reportUnconnectedSelection() const
{
    bool unconnected = false;
    tagDIRSOC* remembered = nullptr;
    for (int32_t row : pmSelectedRows(eligible_)) {
        tagDIRSOC* socket = pmEligiblePort(eligible_, row);
        if (socket == nullptr || pmIsConnected(socket))
            continue;
        unconnected = true;
        if (pmHostLinked(socket->lpHPort)) {
            remembered = socket;
            break;
        }
    }
    if (!unconnected)
        return;
    std::string text = RingString(MSGID_SWITCH_PORTS_WHICH_HAVE_NO);
    if (remembered != nullptr) {
        char line[RINGSTRING_SIZE] = {};
        wsprintf(line, RingString(MSGID_AT_LEAST_ONE_SELECTED_SWITCH), pmSwitchNumber(remembered->lpDir),
                 remembered->lpHPort->ulPortNum);
        text += line;
    }
    text += RingString(MSGID_KWB_CONTINUES_PROCESSING_WITH_ALL);
    gen_messageInfo(text.c_str());
}

// Adds the selected ports and those they imply, all or none: one refused candidate stops the whole
// addition before anything changes. The set of implied ports is ordered by address, so it is
// sorted by number first to be added in a steady order.
void PortMoveDialog3::add()
{
    reportUnconnectedSelection();
    std::vector<tagDIRSOC*> candidates = getEligibleSelection();
    for (tagDIRSOC* socket : pmByNumber({implied_.begin(), implied_.end()}))
        if (std::find(candidates.begin(), candidates.end(), socket) == candidates.end())
            candidates.push_back(socket);
    if (candidates.empty() || !validateCandidates(candidates))
        return;
    setRedraw(false);
    for (tagDIRSOC* socket : candidates) {
        // An implied port may have been chosen earlier; insert() then reports false and the port
        // is not listed a second time.
        if (!chosen_.insert(socket).second)
            continue;
        const auto row = SendMessage(chosenList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(socket));
        // LB_ADDSTRING returns the sorted position, so the new row itself is selected and not the
        // last one.
        SendMessage(chosenList_, LB_SETSEL, TRUE, row);
    }
    // Must follow the insertions, because the refill calls enumPorts, which leaves out what is in
    // `chosen_`.
    explb_refill(eligible_, -1);
    setRedraw(true);
    updateControls();
}

void PortMoveDialog3::remove()
{
    // Taken before any row is deleted, since deletion would change what is selected.
    const std::vector<tagDIRSOC*> selection = getChosenSelection();
    setRedraw(false);
    // Runs from the last row to the first, because a deletion moves the later rows up. Going
    // forward, deleting row 2 would bring row 3 to its place and the loop would skip it.
    for (auto row = static_cast<int32_t>(SendMessage(chosenList_, LB_GETCOUNT, 0, 0)) - 1; row >= 0; --row) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(SendMessage(chosenList_, LB_GETITEMDATA, row, 0));
        if (std::find(selection.begin(), selection.end(), socket) == selection.end() && implied_.count(socket) == 0)
            continue;
        SendMessage(chosenList_, LB_DELETESTRING, row, 0);
        chosen_.erase(socket);
    }
    explb_refill(eligible_, -1);
    const auto rows = static_cast<int32_t>(SendMessage(eligible_, LB_GETCOUNT, 0, 0));
    for (int32_t row = 0; row < rows; ++row) {
        tagDIRSOC* socket = pmEligiblePort(eligible_, row);
        // The removed ports are selected again in the eligible list, so they can be added back
        // with one click. This finds those whose switch is expanded, as the others have no row.
        // Ports that were merely implied are not selected.
        if (socket != nullptr && std::find(selection.begin(), selection.end(), socket) != selection.end())
            SendMessage(eligible_, LB_SETSEL, TRUE, row);
    }
    setRedraw(true);
    updateControls();
}

// Checks in three passes and shows one message at most. Ports that cannot move are gathered first
// and named together, as in "01.0A 03.1F "; after that, the first port with a problem ends the
// check. The sorting makes this the lowest-numbered one.
bool PortMoveDialog3::validateCandidates(const std::vector<tagDIRSOC*>& candidates) const
{
    const std::vector<tagDIRSOC*> sorted = pmByNumber(candidates);
    std::string immovable;
    for (const tagDIRSOC* socket : sorted)
        if (!isMovable(socket))
            immovable += conntexts_hex("%2.2X", pmSwitchNumber(socket->lpDir)) + "." +
                         conntexts_hex("%2.2X", socket->lpHPort->ulPortNum) + " ";
    if (!immovable.empty()) {
        gen_messageError(conntexts_withTexts(RingString(MSGID_FOLLOWING_PORT_S_CANNOT_BE), {immovable}).c_str());
        return false;
    }
    for (const tagDIRSOC* socket : sorted) {
        char text[RINGSTRING_SIZE] = {};
        // Routing problems matter just when implied ports are worked out, so with the option off
        // this test is skipped.
        if (g_portmoveImplied && dirSoc_hasRoutingProblems(socket, text, sizeof text)) {
            gen_messageError(text);
            return false;
        }
        if (dirSoc_hasPhysLogInconsistencies(socket, text, sizeof text)) {
            gen_messageError((std::string(text) + RingString(MSGID_PLEASE_CORRECT_THIS_BEFORE_ATTEMPTING)).c_str());
            return false;
        }
    }
    for (tagDIRSOC* socket : sorted) {
        const ConnectionInterface port(socket);
        // No position at which the connection could be undone means the port can't be released
        // from its present place.
        if (getDisconnectPositions(port).empty()) {
            gen_messageError(RingStringFilled(MSGID_CONNECTION_TO_MAY_NOT_BE, port.getShortName().c_str()).c_str());
            return false;
        }
    }
    return true;
}

// A port is held back when it is the way to its own switch's internal controller: if a route runs
// from the controller's control units through the connected side, the port has to stay. Ports on
// the target switch, unconnected ports and links to other switches always pass.
bool PortMoveDialog3::isMovable(const tagDIRSOC* socket) const
{
    // The order protects the last test: `lpDirPL` is read after the port has been found to be
    // logically connected.
    if (socket->lpDir == *target_ || !dirSoc_isLogicallyConnected(socket) || socket->lpDirPL->type == TYPE_DIRLINK)
        return true;
    const tagCONTROLLER* controller = dir_findInternalController(socket->lpDir);
    if (controller == nullptr)
        return true;
    OCL cus = ocl_new(33);
    controller_HCuSet(controller, &cus);
    OCL links = ocl_new(33);
    for (const tagHCU* cu : ocl_records<tagHCU>(cus))
        for (int32_t i = 0; i < vla_size(cu->vlaHCuChpids); ++i)
            links = ocl_add(links, vla_get(cu->vlaHCuChpids, i));
    const std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(links, socket->lpDirPL);
    ocl_del(links);
    ocl_del(cus);
    // One route is enough to refuse the port; no routes means that the controller does not depend
    // on it.
    return routes->size() == 0;
}

// Looks at the total first, then at each kind. Say the target has 6 free ports, 2 of them laser,
// and 5 ports come from elsewhere, 3 of them laser: 5 of 6 passes, 2 of 4 LED passes, 3 of 2 laser
// is refused with the count 2 in the message.
bool PortMoveDialog3::checkFreePorts() const
{
    const uint32_t number = pmSwitchNumber(*target_);
    // All three messages take the same arguments in the same order: switch number, free count,
    // switch number. Returning false lets the callers refuse and leave in one statement.
    const auto refuse = [&](int32_t id, int32_t count) {
        char text[RINGSTRING_SIZE] = {};
        wsprintf(text, RingString(id), number, count, number);
        gen_messageError(text);
        return false;
    };
    if (chosen_.empty()) {
        gen_messageError(RingString(MSGID_CHOOSE_PORTS_TO_MOVE));
        return false;
    }
    if (const int32_t n = portmove_freePorts(*target_); n < countFromOtherSwitches())
        return refuse(MSGID_SWITCH_HAS_ONLY_FREE_PORTS, n);
    if (const int32_t n = portmove_freeLedPorts(*target_); n < countLedFromOtherSwitches())
        return refuse(MSGID_SWITCH_HAS_ONLY_FREE_LED, n);
    if (const int32_t n = portmove_freeLaserPorts(*target_); n < countLaserFromOtherSwitches())
        return refuse(MSGID_SWITCH_HAS_ONLY_FREE_LASER, n);
    return true;
}

LRESULT PortMoveDialog3::onWizNext(PSHNOTIFY* /*notification*/)
{
    if (!checkFreePorts()) {
        setMessageResult(-1);
        return 1;
    }
    *pairs_ = DirSocPairSet();
    // The pairs are built anew on each Next, with no target port yet; the next page supplies them.
    // Targets assigned on an earlier visit are dropped.
    for (tagDIRSOC* socket : pmByNumber({chosen_.begin(), chosen_.end()}))
        pairs_->add(socket, nullptr);
    setMessageResult(0);
    return 1;
}

// The target switch may be changed on the page before, and both the implied ports and the counts
// depend on it, so everything chosen here is thrown away. The flag is cleared so that the next
// onSetActive fills the list again.
LRESULT PortMoveDialog3::onWizBack(PSHNOTIFY* /*notification*/)
{
    implied_.clear();
    chosen_.clear();
    setRedraw(false);
    if (filled_)
        explb_free(eligible_);
    filled_ = false;
    SendMessage(chosenList_, LB_RESETCONTENT, 0, 0);
    setRedraw(true);
    setMessageResult(0);
    return 1;
}

void PortMoveDialog3::drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData)
{
    // An empty list asks for its focus to be drawn with item -1, and there is no record to read
    // then.
    if (itemId < 0 || itemData == 0)
        return;
    // The tab stops are measured once, on the first drawing, because that is when a device context
    // is at hand. Neither is 0 afterwards, so the test holds for one call.
    if (markTab_ == 0) {
        markTab_ = pmTextWidth(dc, "+ ");
        textTab_ = markTab_ + pmTextWidth(dc, ">> ");
    }
    if (controlId == PORTMOVE_IDC_ELIGIBLE) {
        const auto* item = reinterpret_cast<const ExplbItem*>(itemData);
        char text[PORTMOVE_TEXT_SIZE] = {};
        explb_itemText(eligible_, item, text, sizeof text);
        std::string row = text;
        // An implied port's mark stands at the first tab stop, before its text.
        if (item->level == 1 && implied_.count(reinterpret_cast<tagDIRSOC*>(item->object)) != 0)
            row.insert(row.find('\t') + 1, ">>");
        // Stops count from the row's left edge, which is passed as the tab origin. If "+ " is 10
        // wide and ">> " 15, the mark begins at 10 and the text at 25, so marked and unmarked rows
        // line up.
        const INT stops[] = {markTab_, textTab_};
        TabbedTextOut(dc, itemRect.left, itemRect.top, row.c_str(), static_cast<int>(row.size()), 2, stops,
                      itemRect.left);
        return;
    }
    if (controlId == PORTMOVE_IDC_CHOSEN) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(itemData);
        char bar[RINGSTRING_SIZE] = {};
        objectBarText(socket, bar, sizeof bar, OBJBAR_DEFAULTS);
        const std::string text = conntexts_hex("%2.2X", pmSwitchNumber(socket->lpDir)) + "." + bar;
        // The room for the mark is kept in unmarked rows as well, so the texts don't shift when
        // marks come and go.
        const int lead = pmTextWidth(dc, "<< ");
        if (implied_.count(socket) != 0)
            TextOut(dc, itemRect.left, itemRect.top, "<<", 2);
        TextOut(dc, itemRect.left + lead, itemRect.top, text.c_str(), static_cast<int>(text.size()));
    }
}

// Gives the sorted chosen list its order: by switch number, then by port, so port 9 of switch 1
// stands before port 0 of switch 2. The values are compared and not subtracted, because the switch
// numbers are unsigned and 1 - 2 would wrap to a large positive number.
int PortMoveDialog3::onCompareItem(int /*controlId*/, int /*itemId1*/, ULONG_PTR itemData1, int /*itemId2*/,
                                   ULONG_PTR itemData2)
{
    const auto* a = reinterpret_cast<const tagDIRSOC*>(itemData1);
    const auto* b = reinterpret_cast<const tagDIRSOC*>(itemData2);
    const uint32_t sa = pmSwitchNumber(a->lpDir), sb = pmSwitchNumber(b->lpDir);
    if (sa != sb)
        return sa < sb ? -1 : 1;
    return a->lPortNum < b->lPortNum ? -1 : (a->lPortNum > b->lPortNum ? 1 : 0);
}

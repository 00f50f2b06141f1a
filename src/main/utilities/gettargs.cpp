/*
 * Runs a wizard page that gives each connection being moved to a switch a new port. The page works
 * on a list of source and target pairs passed in by the caller. Its first activation loads the
 * CHPID type rules, proposes targets, then builds and fills a scrolling table of rows. What the
 * user types lives in texts_, indexed by pair, and is copied there from the visible rows before
 * scrolling and before Next. The same validateTarget rules decide the proposals, the drop-down
 * lists and the final check on Next, which stores the accepted targets in the pairs.
 */
#include "main/utilities/gettargs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "hi/rhcalls.h"
#include "main/dlgtemplate.h"
#include "main/scrollrows.h"
#include "main/utilities/fcmigrports.h"
#include "main/utilities/utilres.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

constexpr size_t GETTARGS_LONGEST_TEXT = 256;

// A null array counts as empty, so the loops below need no null check of their own.
int32_t gettargsSize(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

// Two digits is a minimum, not a limit: 5 gives "05", 0x1A gives "1A" and 0x100 gives "100".
std::string gettargsHex2(uint32_t value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// The rule's text with its values in order, each a two-digit hex number or
// a text.
std::string gettargsText(const char* format, uint32_t a, uint32_t b, uint32_t c = 0)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Keeps the order of the directory's array, which makes findFreeTarget pick the first suitable
// socket in that order.
std::vector<tagDIRSOC*> gettargsSockets(const tagDIR* dir)
{
    std::vector<tagDIRSOC*> sockets;
    for (int32_t i = 0, n = gettargsSize(dir->vlaDirSocs); i < n; ++i)
        sockets.push_back(reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i)));
    return sockets;
}

std::vector<tagHCHPID*> gettargsChpids(const tagDIRSOC* socket)
{
    std::vector<tagHCHPID*> chpids;
    const tagHPORT* port = socket->lpHPort;
    // A socket without a host port yields an empty list, so it puts no CHPID type condition on a
    // target.
    for (int32_t i = 0, n = port != nullptr ? gettargsSize(port->vlaHChpids) : 0; i < n; ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(vla_get(port->vlaHChpids, i));
        RECORD_CHECK(chpid, TYPE_HCHPID);
        chpids.push_back(chpid);
    }
    return chpids;
}

uint32_t gettargsSwitchOf(const tagDIRSOC* socket)
{
    // Falls back to 0 when the socket has no host port or the port has no switch, so a message can
    // still be formatted.
    return socket->lpHPort != nullptr && socket->lpHPort->lpHSwitch != nullptr ? socket->lpHPort->lpHSwitch->ulSwitchNum
                                                                               : 0;
}

uint32_t gettargsPortOf(const tagDIRSOC* socket)
{
    return static_cast<uint32_t>(socket->lPortNum);
}

// Row i's controls are 1045 + 4i + 0..3, made from the hidden templates.
TemplateRows gettargsRowTemplates()
{
    // The order of the four templates sets the column numbers used throughout the page: 0 port, 1
    // name, 2 target combo box, 3 connection.
    return TemplateRows(
        {GETTARGS_IDC_ROW_PORT, GETTARGS_IDC_ROW_NAME, GETTARGS_IDC_ROW_TARGET, GETTARGS_IDC_ROW_CONNECTION},
        GETTARGS_IDC_NEXT_ROW, GETTARGS_IDC_FRAME, GETTARGS_IDC_SCROLL, GETTARGS_IDC_FIRST_ROW);
}

bool gettargsContains(const std::vector<tagDIRSOC*>* set, const tagDIRSOC* socket)
{
    return std::find(set->begin(), set->end(), socket) != set->end();
}

} // namespace

// True for a socket that can carry a connection: not the CUP, not internal, and with a host port
// marked installed. A true result also guarantees that lpHPort is not null.
bool gettargs_isInstalled(const tagDIRSOC* socket)
{
    return !dirSoc_isCUP(socket) && (socket->wFlags & DIRSOC_INTERNAL) == 0 && socket->lpHPort != nullptr &&
           socket->lpHPort->eInstalled == 'Y';
}

// Either side can make a port used: a logical connection of the socket itself, or a host port that
// has CHPIDs, control units or a partner port. A socket with no host port is judged by its logical
// connection alone.
bool gettargs_isInUse(const tagDIRSOC* socket)
{
    const tagHPORT* port = socket->lpHPort;
    return dirSoc_isLogicallyConnected(socket) ||
           (port != nullptr &&
            (gettargsSize(port->vlaHChpids) > 0 || gettargsSize(port->vlaHCus) > 0 || port->lpHPortPartner != nullptr));
}

bool gettargs_sameInterfaceType(const tagDIRSOC* a, const tagDIRSOC* b)
{
    // Compares the laser flag alone, so two laser ports match, two non-laser ports match, and a
    // mixed pair does not.
    return (a->wFlags & DIRSOC_LASER) == (b->wFlags & DIRSOC_LASER);
}

// Ports that are not installed enter none of the counts. The laser count is a subset of the free
// count: with 3 used ports and 5 free ones, 2 of them laser, the results are 5, 3 and 2.
void gettargs_countFreePorts(const tagDIR* dir, int32_t* freePorts, int32_t* usedPorts, int32_t* freeLaserPorts)
{
    *freePorts = *usedPorts = *freeLaserPorts = 0;
    for (const tagDIRSOC* socket : gettargsSockets(dir)) {
        if (!gettargs_isInstalled(socket))
            continue;
        if (gettargs_isInUse(socket)) {
            ++*usedPorts;
            continue;
        }
        ++*freePorts;
        if ((socket->wFlags & DIRSOC_LASER) != 0)
            ++*freeLaserPorts;
    }
}

// Accepts hex digits with spaces around them, so " 1a " gives 26, while "1 a", "0x1A" and a blank
// text are refused. On false the caller's port is left as it was.
bool gettargs_parsePortAddress(const std::string& text, uint32_t* port)
{
    if (text.size() > GETTARGS_LONGEST_TEXT)
        return false;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // The cast to unsigned char matters, since isxdigit is undefined for negative char values.
    if (!std::all_of(trimmed.begin(), trimmed.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    // Eight hex digits are exactly 32 bits, so the conversion below cannot overflow the result.
    if (trimmed.size() > 8)
        return false;
    *port = static_cast<uint32_t>(std::strtoul(trimmed.c_str(), nullptr, 16));
    return true;
}

// For a move that disconnects and displaces nothing: both lists point at the empty none_ member,
// so validateTarget can search them without a null check.
GetTargetPortsDialog::GetTargetPortsDialog(int32_t helpId, tagDIR** dir, DirSocPairSet* pairs, bool* moveNames)
    : WizDialog(helpId), dir_(dir), disconnect_(&none_), displaced_(&none_), pairs_(pairs), moveNames_(moveNames),
      rows_(gettargsRowTemplates())
{
}

// Keeps the pointers and not copies, so both lists, the pairs and the flag must outlive the page.
GetTargetPortsDialog::GetTargetPortsDialog(int32_t helpId, tagDIR** dir, const std::vector<tagDIRSOC*>* disconnect,
                                           const std::vector<tagDIRSOC*>* displaced, DirSocPairSet* pairs,
                                           bool* moveNames)
    : WizDialog(helpId), dir_(dir), disconnect_(disconnect), displaced_(displaced), pairs_(pairs),
      moveNames_(moveNames), rows_(gettargsRowTemplates())
{
}

BOOL GetTargetPortsDialog::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    // Read while the control still holds the template's format string. onSetActive later
    // overwrites the control with the finished title, so the format must be kept for a second
    // visit.
    titleFormat_ = gen_GetDlgItemString(hwnd, GETTARGS_IDC_TITLE).substr(0, 256);
    *moveNames_ = true;
    // Defers proposing and row building to onSetActive, since the pairs are read at activation.
    // rows_.init must still run now, as it measures the templates that createRows later relies on.
    needsInit_ = true;
    rows_.init(*this);
    return TRUE;
}

// Asks the host once per CHPID type found on the sources which ports of the target switch may take
// it, and records each answer as a port and type entry. Returns 0 on success, also when no rule
// applies, or the host's error code. Every source must have a host port.
int32_t GetTargetPortsDialog::buildTypeMap()
{
    typeMap_.clear();
    // Standalone the host's rules are not at hand: no type rule is set.
    typeRules_ = getKWBMode() != KWBMODE_STANDALONE;
    if (!typeRules_)
        return 0;
    std::vector<uint32_t> handled;
    for (int32_t i = 0; i < pairs_->size(); ++i) {
        const tagDIRSOC* source = pairs_->getFromDirSoc(i);
        RECORD_CHECK(source, TYPE_DIRSOC);
        LOCALASSERT(source->lpHPort != nullptr);
        for (const tagHCHPID* chpid : gettargsChpids(source)) {
            // Several sources often share a type. Skipping a handled one avoids a repeated host
            // request and duplicate map entries.
            if (std::find(handled.begin(), handled.end(), chpid->ulType) != handled.end())
                continue;
            handled.push_back(chpid->ulType);
            std::vector<std::pair<uint32_t, uint32_t>> ranges;
            const int32_t rc = fcmigr_portRanges((*dir_)->lpHSwitch, chpidtype_ultoa(chpid->ulType), ranges);
            // A host below the level that has port ranges sets no rule.
            if (rc == RH_RC_NOT_SUPPORTED) {
                // Entries gathered for earlier types are dropped as well. The 0 returned counts as
                // success, so the page goes on with allowsChpidType accepting any port.
                typeRules_ = false;
                typeMap_.clear();
                return 0;
            }
            if (rc != 0)
                return rc;
            // A range is a first port and a count: first 0x10 with 4 ports adds 0x10 to 0x13. A
            // port may get several entries, one for each type it allows.
            for (const auto& [first, ports] : ranges)
                for (uint32_t port = first; port < first + ports; ++port)
                    typeMap_.emplace(port, chpid->ulType);
        }
    }
    return 0;
}

// With rules in force, a port that has no map entry allows no type at all. Without rules each port
// passes.
bool GetTargetPortsDialog::allowsChpidType(const tagDIRSOC* socket, uint32_t type) const
{
    if (!typeRules_)
        return true;
    const auto [from, to] = typeMap_.equal_range(gettargsPortOf(socket));
    return std::any_of(from, to, [type](const auto& entry) { return entry.second == type; });
}

// Pairs without a target hold null and so never match a real socket.
bool GetTargetPortsDialog::isTarget(const tagDIRSOC* socket) const
{
    for (int32_t i = 0; i < pairs_->size(); ++i)
        if (pairs_->getToDirSoc(i) == socket)
            return true;
    return false;
}

// Checks one source and target combination and stops at the first rule broken. The message pointer
// may be null when just the answer is wanted, as in proposals and drop-down lists. The target must
// not be null. Whether another pair already has this target is not checked here; callers use
// isTarget, or the duplicate check in onWizNext.
bool GetTargetPortsDialog::validateTarget(const tagDIRSOC* target, const tagDIRSOC* source, std::string* message) const
{
    const uint32_t sw = gettargsSwitchOf(source);
    const uint32_t sourcePort = gettargsPortOf(source);
    const uint32_t targetPort = gettargsPortOf(target);
    auto fail = [message](const std::string& text) {
        if (message != nullptr)
            *message = text;
        return false;
    };
    if (!gettargs_isInstalled(target))
        return fail(gettargsText("A valid target port must be specified for port %02X.%02X.", sw, sourcePort));
    if (target == source)
        return fail(gettargsText(
            "A valid target port must be specified for port %02X.%02X (source and target must be different).", sw,
            sourcePort));
    if (gettargsContains(displaced_, target))
        return fail(gettargsText("The target port (%02X) selected for port %02X.%02X is being displaced by this "
                                 "operation.  Please select another port.",
                                 targetPort, sw, sourcePort));
    // A port that is itself the source of some pair will be vacated by the move, so its present
    // connection does not rule it out. This allows swaps, such as 05 to 07 together with 07 to 05.
    bool movingAway = false;
    for (int32_t i = 0; i < pairs_->size(); ++i)
        movingAway = movingAway || pairs_->getFromDirSoc(i) == target;
    if (gettargs_isInUse(target) && !gettargsContains(disconnect_, target) && !movingAway)
        return fail(
            gettargsText("The target port (%02X) selected for port %02X.%02X is used.", targetPort, sw, sourcePort));
    if (!gettargs_sameInterfaceType(target, source))
        return fail(
            gettargsText("The target port (%02X) selected for port %02X.%02X does not have the correct interface type.",
                         targetPort, sw, sourcePort));
    // Each CHPID on the source moves along with the connection, so the target must allow all of
    // their types. The first type refused is named in the message.
    for (const tagHCHPID* chpid : gettargsChpids(source))
        if (!allowsChpidType(target, chpid->ulType)) {
            char text[RINGSTRING_SIZE] = {};
            std::snprintf(
                text, sizeof text,
                "The target port (%02X) selected for port %02X.%02X cannot be connected to CHPIDs of type %s.",
                targetPort, sw, sourcePort, chpidtype_ultoa(chpid->ulType));
            return fail(text);
        }
    return true;
}

// Returns null when no socket both passes the rules and is still unclaimed by the other pairs.
tagDIRSOC* GetTargetPortsDialog::findFreeTarget(const tagDIRSOC* source) const
{
    for (tagDIRSOC* socket : gettargsSockets(*dir_))
        if (!isTarget(socket) && validateTarget(socket, source, nullptr))
            return socket;
    return nullptr;
}

// Proposes targets in two passes, the same port address first and then the first free port. A pair
// that finds none keeps a null target and an empty text, which onWizNext reports unless the user
// fills it in.
void GetTargetPortsDialog::proposeTargets()
{
    texts_.assign(static_cast<size_t>(pairs_->size()), "");
    std::vector<int32_t> proposed;
    for (int32_t i = 0; i < pairs_->size(); ++i) {
        const tagDIRSOC* source = pairs_->getFromDirSoc(i);
        // A source already on this switch gets no proposal: its text starts empty, and the pair
        // keeps whatever target it holds.
        if (source->lpDir == *dir_)
            continue;
        proposed.push_back(i);
        // All proposed pairs are cleared before any is assigned, otherwise targets from an earlier
        // visit would still count as taken in isTarget.
        pairs_->setToDirSoc(i, nullptr);
    }
    // This pass must finish before free ports are handed out. Take sources 05 and 07 with port 05
    // busy: 07 keeps its address here, and 05 then gets another port. In a single pass, source 05
    // could have taken 07 first.
    for (int32_t i : proposed) {
        const tagDIRSOC* source = pairs_->getFromDirSoc(i);
        tagDIRSOC* same = dir_findDirSoc(*dir_, source->lPortNum);
        if (same != nullptr && !isTarget(same) && validateTarget(same, source, nullptr)) {
            pairs_->setToDirSoc(i, same);
            texts_[static_cast<size_t>(i)] = gettargsHex2(gettargsPortOf(same));
        }
    }
    for (int32_t i : proposed) {
        // A non-empty text marks a pair that the first pass has settled.
        if (!texts_[static_cast<size_t>(i)].empty())
            continue;
        if (tagDIRSOC* free = findFreeTarget(pairs_->getFromDirSoc(i))) {
            pairs_->setToDirSoc(i, free);
            texts_[static_cast<size_t>(i)] = gettargsHex2(gettargsPortOf(free));
        }
    }
}

void GetTargetPortsDialog::createRows()
{
    rows_.create(*this, pairs_->size());
    // Two characters hold the largest two-digit address, FF, and match the cut made in saveTexts.
    for (int row = 0; row < rows_.created(); ++row)
        SendDlgItemMessage(hwnd, rows_.id(row, 2), CB_LIMITTEXT, 2, 0);
    CheckDlgButton(hwnd, GETTARGS_IDC_MOVE_NAMES, *moveNames_ ? BST_CHECKED : BST_UNCHECKED);
    if (rows_.created() > 0)
        postSetFocus(rows_.id(0, 2));
}

// Gives the switch number, a dot and the object bar's text for the source port.
std::string GetTargetPortsDialog::sourceText(const tagDIRSOC* source) const
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(source, text, sizeof text, OBJBAR_ATTRIBUTES);
    return gettargsHex2(gettargsSwitchOf(source)) + "." + text;
}

// Rewrites the visible rows from the pairs and texts_, starting at rows_.first(). Anything typed
// since the last saveTexts is overwritten, so callers save first.
void GetTargetPortsDialog::fillRows()
{
    for (int row = 0; row < rows_.created(); ++row) {
        const int32_t pair = rows_.first() + row;
        const tagDIRSOC* source = pairs_->getFromDirSoc(pair);
        const int base = rows_.id(row, 0);
        SetDlgItemText(hwnd, base, sourceText(source).c_str());
        SetDlgItemText(hwnd, base + 1, source->lpHPort != nullptr ? source->lpHPort->szName : "");
        const HWND combo = GetDlgItem(hwnd, base + 2);
        // Emptying the list makes onCommand refill it for the pair now shown in this row. It must
        // come before the text is set, because a reset clears the edit field too.
        SendMessage(combo, CB_RESETCONTENT, 0, 0);
        SetWindowText(combo, texts_[static_cast<size_t>(pair)].c_str());
        char connection[RINGSTRING_SIZE] = {};
        connectionText(source, connection, sizeof connection);
        SetDlgItemText(hwnd, base + 3, connection);
    }
}

// Covers the visible rows alone; texts of rows scrolled out of view were stored when they left.
void GetTargetPortsDialog::saveTexts()
{
    for (int row = 0; row < rows_.created(); ++row)
        texts_[static_cast<size_t>(rows_.first() + row)] = gen_GetDlgItemString(hwnd, rows_.id(row, 2)).substr(0, 2);
}

void GetTargetPortsDialog::onScroll(int code, int position)
{
    // The highest first row that still fills the table: 20 pairs in 7 rows give 13. The step
    // passed below is one less than the visible rows, 6 here, and at least 1.
    const int last = static_cast<int>(pairs_->size()) - rows_.created();
    const std::optional<int> to =
        scrollrows_firstRow(code, position, rows_.first(), std::max(1, rows_.created() - 1), last);
    if (!to || *to == rows_.first())
        return;
    // Must run before setFirst, since saveTexts uses the current first row to find each text's
    // pair. In the other order the texts would land on the wrong pairs.
    saveTexts();
    rows_.setFirst(*this, *to);
    fillRows();
}

LRESULT GetTargetPortsDialog::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, GETTARGS_IDC_SCROLL)) {
        // The position is narrowed to a signed 16-bit value before it is widened to int.
        onScroll(LOWORD(wParam), static_cast<int>(static_cast<short>(HIWORD(wParam))));
        return 0;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT GetTargetPortsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    int row = 0;
    int column = 0;
    // Fills a target list when it is first opened, not when the row is drawn, which spares
    // validating every socket for each row. The list stays until fillRows empties it. It can offer
    // a port that another pair has already chosen; onWizNext catches that.
    if (rows_.cellOf(id, &row, &column) && column == 2 && notificationCode == CBN_DROPDOWN &&
        SendMessage(controlWindow, CB_GETCOUNT, 0, 0) == 0) {
        const tagDIRSOC* source = pairs_->getFromDirSoc(rows_.first() + row);
        for (const tagDIRSOC* socket : gettargsSockets(*dir_))
            if (validateTarget(socket, source, nullptr))
                SendMessage(controlWindow, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(gettargsHex2(gettargsPortOf(socket)).c_str()));
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

// Does the set-up on the first activation and after Back. On a return from a later page needsInit_
// is false, so the rows and texts are left as the user had them.
LRESULT GetTargetPortsDialog::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT answer = WizDialog::onSetActive(notification);
    if (!needsInit_) {
        // With nothing to choose the page passes the user through: back when returning from a
        // later page, forward below on first arrival.
        if (pairs_->size() == 0)
            utilities_pressButton(hwnd, PSBTN_BACK);
        return answer;
    }
    needsInit_ = false;
    if (pairs_->size() == 0) {
        utilities_pressButton(hwnd, PSBTN_NEXT);
        return answer;
    }
    LOCALASSERT(pairs_->size() <= GETTARGS_MAX_PAIRS);
    // The rules must be loaded before proposeTargets, which validates against them. On failure
    // needsInit_ is set again, so the next visit retries the host request.
    if (const int32_t rc = buildTypeMap(); rc != 0) {
        diDisplayHIError(hwnd, static_cast<uint32_t>(rc));
        needsInit_ = true;
        utilities_pressButton(hwnd, PSBTN_BACK);
        return answer;
    }
    // The template's "%02lX" counts 32 bits, as the platform formats it.
    char title[RINGSTRING_SIZE] = {};
    wsprintf(title, titleFormat_.c_str(), (*dir_)->lpHSwitch->ulSwitchNum);
    SetDlgItemText(hwnd, GETTARGS_IDC_TITLE, title);
    proposeTargets();
    createRows();
    fillRows();
    return answer;
}

// Checks every pair in order, visible or not, and stores each accepted target at once. The first
// error is shown and a result of -1 keeps the wizard on this page; 0 lets it move on.
LRESULT GetTargetPortsDialog::onWizNext(PSHNOTIFY*)
{
    *moveNames_ = IsDlgButtonChecked(hwnd, GETTARGS_IDC_MOVE_NAMES) == BST_CHECKED;
    if (pairs_->size() == 0) {
        setMessageResult(0);
        return 1;
    }
    saveTexts();
    for (int32_t i = 0; i < pairs_->size(); ++i) {
        const tagDIRSOC* source = pairs_->getFromDirSoc(i);
        const uint32_t sw = gettargsSwitchOf(source);
        const uint32_t sourcePort = gettargsPortOf(source);
        const std::string& text = texts_[static_cast<size_t>(i)];
        std::string error;
        uint32_t port = 0;
        tagHPORT* hostPort = nullptr;
        // The chain runs from blank text through bad hex and unknown port to the target rules.
        // Once it leaves the error empty, hostPort and its socket are known to be non-null.
        // validateTarget writes its own message, hence the empty branch.
        if (text.find_first_not_of(' ') == std::string::npos)
            error = gettargsText("Please specify a target port address for port %02X.%02X.", sw, sourcePort);
        else if (!gettargs_parsePortAddress(text, &port))
            error = gettargsText("The target port address specified for port %02X.%02X is not a valid hex number.", sw,
                                 sourcePort);
        else if ((hostPort = HPort_find((*dir_)->lpHSwitch, port)) == nullptr || hostPort->lpDirSoc == nullptr)
            error = gettargsText("A valid target port must be specified for port %02X.%02X.", sw, sourcePort);
        else if (!validateTarget(hostPort->lpDirSoc, source, &error)) {
        } else {
            // Just the earlier pairs are compared, since those already hold targets accepted in
            // this run, while later ones may still hold old proposals. A clash between pairs 1 and
            // 3 is thus found when pair 3 is checked.
            for (int32_t k = 0; k < i && error.empty(); ++k)
                if (pairs_->getToDirSoc(k) == hostPort->lpDirSoc)
                    error = gettargsText("Port %02X appears more than once as a target port.", port, 0);
        }
        if (!error.empty()) {
            gen_messageError(error.c_str());
            setMessageResult(-1);
            return 1;
        }
        pairs_->setToDirSoc(i, hostPort->lpDirSoc);
    }
    setMessageResult(0);
    return 1;
}

// Discards the choices, as the pairs may differ on the next visit. The rows must be destroyed
// here, because the next activation creates controls with the same ids again.
LRESULT GetTargetPortsDialog::onWizBack(PSHNOTIFY*)
{
    *moveNames_ = true;
    needsInit_ = true;
    rows_.destroy(*this);
    setMessageResult(0);
    return 1;
}

namespace {

// The four row templates and the next-row marker are never shown; they set the geometry of the
// real rows. The marker sits at 57 and the port template at 41, so a row is 16 units high and the
// 114-unit frame holds 7.
PlatDialog gettargsPage(int id, const char* caption, const char* title)
{
    return PlatDialog{
        nullptr,
        static_cast<UINT>(id),
        caption,
        WS_CHILD | DS_SETFONT,
        0,
        0,
        320,
        180,
        {
            DlgLText(title, GETTARGS_IDC_TITLE, 7, 7, 306, 18),
            DlgLText("Current port", -1, 10, 28, 60, 8),
            DlgLText("Port name", -1, 72, 28, 70, 8),
            DlgLText("New port", -1, 144, 28, 36, 8),
            DlgLText("Connection", -1, 184, 28, 110, 8),
            DlgControl("", GETTARGS_IDC_FRAME, WC_STATIC, SS_ETCHEDFRAME, 7, 38, 290, 114),
            DlgControl("", GETTARGS_IDC_SCROLL, WC_SCROLLBAR, SBS_VERT, 299, 38, 10, 114),
            DlgLText("", GETTARGS_IDC_ROW_PORT, 10, 41, 60, 8),
            DlgLText("", GETTARGS_IDC_ROW_NAME, 72, 41, 70, 8),
            DlgComboBox(GETTARGS_IDC_ROW_TARGET, 144, 39, 34, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
            DlgLText("", GETTARGS_IDC_ROW_CONNECTION, 184, 41, 110, 8),
            DlgLText("", GETTARGS_IDC_NEXT_ROW, 10, 57, 60, 8),
            DlgAutoCheckBox("Move port names with connections", GETTARGS_IDC_MOVE_NAMES, 7, 160, 200, 10, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Both pages share one layout and differ in id, caption and title. Each title needs exactly one
// %02lX, which onSetActive fills with the switch number.
void gettargs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, gettargsPage(120, "Move Port Connections",
                                             "Accept or choose new ports for the connections being moved to switch "
                                             "%02lX"));
    plat_registerDialog(module,
                        gettargsPage(GETTARGS_CONVERT_PAGE, RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326),
                                     "Accept or choose new ports for the connections being displaced by the FC port "
                                     "card on switch %02lX"));
}

// EDIT_PORT_CONFIG: one port of the switch configuration being edited, its
// name, blocked flag and dedicated partner, set in the working copy.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "di/dircfg.h"
#include "di/gen.h"
#include "dirsmall.h"
#include "main/dir/dcfgdlgs.h"
#include "main/dlgtemplate.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"

namespace {

// Lets the user edit one port of a switch configuration through the dircfg functions, which hold
// the working copy. run stores the port number, onInitDialog places the window and fills the
// controls from the copy, and onOK writes them back after readPartner has accepted the typed
// partner. A partner of -1 means none throughout. The window's position is kept in one static
// shared by all instances, so that editing port after port stays in one place.
constexpr int32_t EDITPORT_NAME_SIZE = 24;
constexpr char EDITPORT_CAPTION[] = "Edit Switch Port %2.2X";
constexpr char EDITPORT_NOT_HEX[] = "Port address must be a valid hex number";
constexpr char EDITPORT_SELF[] = "Invalid port address -- port may not be dedicated to itself";
constexpr char EDITPORT_NO_SUCH_PORT[] = "Invalid dedicated port address -- no such port";
constexpr char EDITPORT_CONFLICT[] =
    "Port %2.2X has a dedicated connection to %2.2X.  Break this conflicting connection, or choose another port.";

// Where the last dialog closed with OK stood, for the next port edited.
struct EditPortPosition {
    bool known = false;
    POINT topLeft{};
};

// A function-local static, so the position outlives each dialog but not the program.
EditPortPosition& remembered()
{
    static EditPortPosition position;
    return position;
}

// A pattern with one conversion simply ignores b. Addresses are printed with at least two hex
// digits: 5 gives "05" and 26 gives "1A".
std::string portText(const char* pattern, int32_t a, int32_t b = 0)
{
    char text[RINGSTRING_SIZE] = {};
    std::snprintf(text, sizeof text, pattern, static_cast<unsigned>(a), static_cast<unsigned>(b));
    return text;
}

// The edited switch's installed ports but its internal one, ascending.
std::vector<int32_t> installedPorts()
{
    OCL list = ocl_new(16);
    dircfg_getPortNumbers(&list);
    std::vector<int32_t> ports;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        ports.push_back(static_cast<int32_t>(ocl_at(list, i)));
    ocl_del(list);
    std::sort(ports.begin(), ports.end());
    return ports;
}

std::string portConnectionText(int32_t port)
{
    char text[RINGSTRING_SIZE] = {};
    dircfg_getPortConnectionText(port, text, sizeof text);
    return text;
}

PlatDialog editPortTemplate()
{
    return dlgtemplate_standard(
        DCFG_EDIT_PORT_DIALOG, "Edit Switch Port", 262, 104,
        {
            DlgLText("Connected to:", -1, 6, 8, 56, 8),
            DlgLText("", DCFG_IDC_CONNECTED_TO, 64, 8, 192, 8),
            DlgLText("&Name:", -1, 6, 26, 56, 8),
            DlgEditText(DCFG_IDC_PORT_NAME, 64, 24, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("Dedicated &connection to port:", -1, 6, 44, 104, 8),
            DlgComboBox(DCFG_IDC_DEDICATED_TO, 112, 42, 144, 96,
                        CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("&Blocked:", DCFG_IDC_BLOCKED, 6, 62, 60, 10, BS_LEFTTEXT | WS_TABSTOP),
        },
        DlgButtonRow{50, 84, 56, true});
}

} // namespace

void portcfgdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, editPortTemplate());
}

EditPortConfigDialog::EditPortConfigDialog() : WinDialog(DCFG_EDIT_PORT_HELP, 0) {}

bool EditPortConfigDialog::run(HWND owner, int32_t port, bool useRememberedPosition)
{
    // Both members must be set before doModal, because onInitDialog reads them.
    port_ = port;
    useRememberedPosition_ = useRememberedPosition;
    return doModal(owner, DCFG_EDIT_PORT_DIALOG);
}

void EditPortConfigDialog::place()
{
    const RECT frame = getWindowRect();
    if (useRememberedPosition_ && remembered().known) {
        gen_moveWindowNormal(hwnd, remembered().topLeft.x, remembered().topLeft.y, -1, -1);
        return;
    }
    POINT pointer{};
    GetCursorPos(&pointer);
    // Centres the window on the mouse: a 400 by 200 window with the pointer at (700, 500) goes to
    // (500, 400).
    gen_moveWindowNormal(hwnd, pointer.x - (frame.right - frame.left) / 2, pointer.y - (frame.bottom - frame.top) / 2,
                         -1, -1);
}

void EditPortConfigDialog::fillPartners()
{
    const HWND combo = GetDlgItem(hwnd, DCFG_IDC_DEDICATED_TO);
    // The empty first entry lets the user choose no partner; readPartner takes a blank field as
    // -1.
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    // -1 equals no installed port, so without a partner the loop selects no entry.
    const int32_t partner = dircfg_isPortDedicated(port_) ? dircfg_getPortDedicated(port_) : -1;
    for (int32_t other : installedPorts()) {
        if (other == port_)
            continue;
        std::string connection = portConnectionText(other);
        if (connection.empty())
            connection = RingString(MSGID_NOT_CONNECTED);
        // The address must stay the first word, followed by a space, because readPartner parses
        // the text up to there: "1A - ..." gives 0x1A.
        const std::string entry = portText("%2.2X - ", other) + connection;
        const auto index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(other));
        if (other == partner)
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

BOOL EditPortConfigDialog::onInitDialog(HWND focusControl)
{
    place();
    SetWindowText(hwnd, portText(EDITPORT_CAPTION, port_).c_str());
    SetDlgItemText(hwnd, DCFG_IDC_CONNECTED_TO, portConnectionText(port_).c_str());
    // Limits what the user can type but not text set by the program, which is why onOK cuts the
    // name again.
    SendDlgItemMessage(hwnd, DCFG_IDC_PORT_NAME, EM_LIMITTEXT, EDITPORT_NAME_SIZE, 0);
    SetDlgItemText(hwnd, DCFG_IDC_PORT_NAME, dircfg_getPortName(port_));
    fillPartners();
    CheckDlgButton(hwnd, DCFG_IDC_BLOCKED, dircfg_isPortBlocked(port_) ? BST_CHECKED : BST_UNCHECKED);
    return WinDialog::onInitDialog(focusControl);
}

void EditPortConfigDialog::warn(const char* text)
{
    int pressed = 0;
    gen_messageBox(&pressed, hwnd, text, oglobals_getAppName(), MB_OK | MB_ICONWARNING);
}

// Accepts either a list entry or a typed address, since the combo box is editable. Returns true
// with -1 for a blank field, true with the port for a valid one, and false after a warning. The
// output is -1 whenever the check fails.
bool EditPortConfigDialog::readPartner(int32_t* partner)
{
    *partner = -1;
    const std::string text = dircred_itemText(hwnd, DCFG_IDC_DEDICATED_TO);
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return true;
    // Without a further space find gives npos, and the huge length then means the rest of the
    // text, so a bare "1A" works too.
    std::string word = text.substr(start, text.find(' ', start) - start);
    // Set before the checks so that the user is back in the field after any of the warnings.
    SetFocus(GetDlgItem(hwnd, DCFG_IDC_DEDICATED_TO));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
    if (!std::all_of(word.begin(), word.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
        warn(EDITPORT_NOT_HEX);
        return false;
    }
    // A number beyond any port is no port of the switch.
    uint32_t value = UINT32_MAX;
    // On overflow from_chars leaves value as it was, so "123456789" keeps UINT32_MAX and is turned
    // down below as no such port.
    std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (value == static_cast<uint32_t>(port_)) {
        warn(EDITPORT_SELF);
        return false;
    }
    const std::vector<int32_t> ports = installedPorts();
    // The bound comes first so that the cast to a signed number cannot change the value: 1FF is
    // 511 and is rejected before the search.
    if (value > UINT8_MAX || std::find(ports.begin(), ports.end(), static_cast<int32_t>(value)) == ports.end()) {
        warn(EDITPORT_NO_SUCH_PORT);
        return false;
    }
    const auto candidate = static_cast<int32_t>(value);
    // A candidate already dedicated to this very port is no conflict, so an unchanged partner
    // passes.
    if (dircfg_isPortDedicated(candidate) && dircfg_getPortDedicated(candidate) != port_) {
        warn(portText(EDITPORT_CONFLICT, candidate, dircfg_getPortDedicated(candidate)).c_str());
        return false;
    }
    *partner = candidate;
    return true;
}

LRESULT EditPortConfigDialog::onOK()
{
    // The cut to 24 characters comes before the trim, so spaces at the cut are removed as well.
    const std::string name = dircred_trimmed(dircred_itemText(hwnd, DCFG_IDC_PORT_NAME).substr(0, EDITPORT_NAME_SIZE));
    int32_t partner = -1;
    // Nothing has been written up to here, so a rejected partner leaves the working copy and the
    // remembered position untouched and the dialog open.
    if (!readPartner(&partner))
        return 0;
    const RECT frame = getWindowRect();
    // Kept only on OK; Cancel leaves the earlier position in force.
    remembered() = EditPortPosition{true, POINT{frame.left, frame.top}};
    dircfg_setPortName(port_, name.c_str());
    // With no partner the flag is false and -1 is passed along, which ends an existing dedication.
    dircfg_setPortDedicated(port_, partner >= 0, partner);
    dircfg_setPortBlocked(port_, IsDlgButtonChecked(hwnd, DCFG_IDC_BLOCKED) == BST_CHECKED);
    EndDialog(hwnd, 1);
    return 0;
}

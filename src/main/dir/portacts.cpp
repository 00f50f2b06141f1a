// The actions on single switch ports that the Switch dialog and the
// diagram's switch-port pop-up run: connect one or several, disconnect one
// (choosing among its CHPIDs in CHPIDS_DISCONNECT when it has several), its
// fibre link, and the warning before ports whose CHPIDs take part in CTC
// connections are disconnected.
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/conintf.h"
#include "di/dierror.h"
#include "di/dirsoc.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/hportconn.h"
#include "di/objbar.h"
#include "di/sctc.h"
#include "dirsmall.h"
#include "hi/hport.h"
#include "main/connect/connectcmds.h"
#include "main/connect/disconncmds.h"
#include "main/connect/rchpids.h"
#include "main/connect/tambolink.h"
#include "main/dir/dirdlg.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

// Connects and disconnects switch ports, edits a port's fibre link and asks before ports tied to
// CTC connections go. Connecting first runs portacts_refused, then hands over to the connect
// commands. Disconnecting counts the port's distinct CHPIDs: two or more open a dialog whose OK
// runs portacts_disconnectChosen, and fewer are handled in dircred_disconnectPort itself. The
// dialog procedure finds its port through g_chpidsSocket, which is set just for the dialog's run.
// The host port's vlaHChpids list feeds the count, the list box and the CTC check alike.
constexpr int32_t PORTACTS_ACCESS_SPANNED = 4;
constexpr uint32_t PORTACTS_CSS_COUNT = 8;
constexpr uint16_t PORTACTS_DISPLAY_TEXT = 3;

constexpr char PORTACTS_INTERNAL[] =
    "Port %s is an internal port.\r\n\r\nIt cannot be connected to a CHPID or to a switch port.";
constexpr char PORTACTS_LINK_IN_USE[] =
    "Port %s already has control units connected to it.\r\n\r\nIt cannot be connected to a CHPID or to a switch port.";
constexpr char PORTACTS_CHPIDS_TEXT[] = "Select one or more CHPIDs which you want to disconnect from switch port %s";
constexpr char PORTACTS_PHYSICALLY_CONNECTED[] = " (physically connected)";
constexpr char PORTACTS_CTC_CHPID[] =
    "CHPID %s is involved in a CTC connection. Disconnecting this CHPID only disconnects CHPID from the switch "
    "port, not the control unit(s). Press 'Yes' to continue, and 'No' to cancel the action and to delete the CTC "
    "connection(s).";
constexpr char PORTACTS_CTC_ONE[] =
    "Switch port %2.2lX.%2.2lX is involved in a CTC connection. Disconnecting this switch port only disconnects the "
    "CHPID, not the control unit(s). Press 'Yes' to continue, and 'No' to cancel the action and to delete the CTC "
    "connection(s) first.";
constexpr char PORTACTS_CTC_MORE[] = "Switch port %2.2lX.%2.2lX and other switch ports are involved in CTC "
                                     "connections. Disconnecting these switch ports only disconnects the CHPIDs, not "
                                     "the control units. %s";
constexpr char PORTACTS_CTC_MORE_ASK[] =
    "Press 'Yes' to continue and to disconnect all involved switch ports without further notification, and 'No' to "
    "cancel the action and to delete the CTC connections first.";

// Formats in two passes: the first snprintf only measures, the second writes. "Port %s" with
// "1A.05" measures 10, so the string gets 10 characters and the terminator lands on the string's
// own. The format must hold exactly one %s, and a failed measurement gives an empty string.
std::string portacts_format(const char* format, const std::string& text)
{
    const int length = std::snprintf(nullptr, 0, format, text.c_str());
    std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    std::snprintf(out.data(), out.size() + 1, format, text.c_str());
    return out;
}

// Copies the pointers out of the host port's array, so callers can loop over the result while the
// array itself shrinks. A null array gives an empty list, but hport must not be null.
std::vector<tagHCHPID*> portacts_chpidsOf(const tagHPORT* hport)
{
    std::vector<tagHCHPID*> chpids;
    for (int32_t i = 0; hport->vlaHChpids != nullptr && i < vla_size(hport->vlaHChpids); ++i)
        chpids.push_back(reinterpret_cast<tagHCHPID*>(vla_get(hport->vlaHChpids, i)));
    return chpids;
}

bool portacts_isSpanned(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == PORTACTS_ACCESS_SPANNED;
}

// A spanned CHPID stands for itself through its first instance.
const tagHCHPID* portacts_distinct(tagHCHPID* chpid)
{
    // Mapping every instance to one pointer lets callers tell CHPIDs apart by comparing addresses.
    return portacts_isSpanned(chpid) ? rchpids_firstSpannedInstance(chpid) : chpid;
}

// The connect refusals; true (and the message shown) when the port is
// refused.
bool portacts_refused(const tagDIRSOC* socket)
{
    const char* format = nullptr;
    // The internal port is refused whatever is attached to it. Otherwise a port is refused when
    // its object is a link that is already connected; a socket without an object passes.
    if ((socket->wFlags & DIRSOC_CUP) != 0)
        format = PORTACTS_INTERNAL;
    else if (socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRLINK &&
             ConnectionInterface(const_cast<tagDIRSOC*>(socket)).isConnected())
        format = PORTACTS_LINK_IN_USE;
    if (format == nullptr)
        return false;
    MessageBeep(MB_ICONHAND);
    gen_messageError(portacts_format(format, dirSoc_viewAddressStr(socket->lPortNum)).c_str());
    return true;
}

std::string portacts_barText(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, PORTACTS_DISPLAY_TEXT);
    return text;
}

bool portacts_askYes(HWND owner, const std::string& text, UINT defaultButton)
{
    // Starts as No, so a message box that stores no answer counts as a refusal.
    int pressed = IDNO;
    MessageBeep(MB_ICONEXCLAMATION);
    gen_messageBox(&pressed, owner, text.c_str(), di_caption(), MB_YESNO | MB_ICONEXCLAMATION | defaultButton);
    return pressed == IDYES;
}

// CHPIDS_DISCONNECT's port, while it runs.
tagDIRSOC* g_chpidsSocket = nullptr;

std::vector<tagHCHPID*> portacts_selectedChpids(HWND dialog)
{
    HWND list = GetDlgItem(dialog, DIRDLG_IDC_CHPIDS);
    std::vector<tagHCHPID*> chosen;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and LB_ERR,
    // which is negative, on failure, so the test for more than 0 drops both of the latter.
    for (int i = 0; i < count; ++i)
        if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            chosen.push_back(
                reinterpret_cast<tagHCHPID*>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return chosen;
}

void portacts_initChpids(HWND dialog, tagDIRSOC* socket)
{
    SetDlgItemText(dialog, DIRDLG_IDC_CHPIDS_TEXT,
                   portacts_format(PORTACTS_CHPIDS_TEXT, portacts_barText(socket->lpDirPL)).c_str());
    HWND list = GetDlgItem(dialog, DIRDLG_IDC_CHPIDS);
    for (tagHCHPID* chpid : portacts_chpidsOf(socket->lpHPort)) {
        // A spanned CHPID gets one row, that of its first instance; the others are dealt with in
        // portacts_unlinkOtherInstances after the disconnect.
        if (portacts_isSpanned(chpid) && rchpids_firstSpannedInstance(chpid) != chpid)
            continue;
        std::string row = portacts_barText(chpid);
        if (chpid->lpPath != nullptr && ConnectionInterface(chpid->lpPath).isConnected())
            row += PORTACTS_PHYSICALLY_CONNECTED;
        const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        // The list box sorts its rows, so the record is tied to the index LB_ADDSTRING returned
        // and not to the loop's position. portacts_selectedChpids reads the same pointer back.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chpid));
    }
}

// The instances of a disconnected spanned CHPID in its other channel
// subsystems leave the host port in the model too.
void portacts_unlinkOtherInstances(tagHPORT* hport, tagHCHPID* chpid)
{
    // Bit 0x80 of the mask stands for subsystem 0 and each lower bit for the next: a mask of 0xA0
    // visits subsystems 0 and 2.
    for (uint32_t css = 0; css < PORTACTS_CSS_COUNT; ++css) {
        if ((chpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        tagHCHPID* instance = rchpids_chpidInCss(chpid, css);
        // The chosen CHPID is skipped because HPort_disconnectHObj has already dealt with it, and
        // an instance without a host port has nothing to unlink.
        if (instance != nullptr && instance != chpid && instance->lpHPort != nullptr)
            HPort_unlinkHChpid(hport, instance);
    }
}

// Works in two loops so that every question and check is settled before the first CHPID is
// disconnected from the host port. A No or a refused path in the first loop returns with the
// dialog still open, and the user can change the selection.
void portacts_disconnectChosen(HWND dialog, tagDIRSOC* socket)
{
    const std::vector<tagHCHPID*> chosen = portacts_selectedChpids(dialog);
    if (chosen.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    for (tagHCHPID* chpid : chosen) {
        // No is the default button here, so pressing Enter by reflex does not disconnect a CHPID
        // with a CTC connection.
        if (bChpidParticipatesInCTCConnection(chpid) &&
            !portacts_askYes(dialog, portacts_format(PORTACTS_CTC_CHPID, portacts_barText(chpid)), MB_DEFBUTTON2))
            return;
        // The last argument is true in this checking loop and false in the loop below that does
        // the work.
        if (chpid->lpPath != nullptr && !main_disconnectSelectedPath(dialog, chpid->lpPath, true))
            return;
    }
    tagHPORT* hport = socket->lpHPort;
    int32_t code = 0;
    for (tagHCHPID* chpid : chosen) {
        // The records must be saved before the calls below change them, or undo would restore the
        // changed state.
        undo_save(&chpid->hdr);
        if (chpid->lpPath != nullptr) {
            undo_save(&chpid->lpPath->hdr);
            main_disconnectSelectedPath(dialog, chpid->lpPath, false);
        }
        code = HPort_disconnectHObj(hport, chpid);
        // Stops at the first failure; the code is shown after the loop and the dialog ends with 0,
        // which the caller sees as it sees a cancel.
        if (code != 0)
            break;
        if (portacts_isSpanned(chpid))
            portacts_unlinkOtherInstances(hport, chpid);
    }
    if (code != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(code));
        EndDialog(dialog, 0);
        return;
    }
    EndDialog(dialog, 1);
}

INT_PTR CALLBACK portacts_chpidsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        portacts_initChpids(dialog, g_chpidsSocket);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            portacts_disconnectChosen(dialog, g_chpidsSocket);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, DIRDLG_CHPIDS_DISCONNECT_HELP);
            setGbHelpCalled(1);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// The socket reaches the dialog procedure through the global, not through the dialog's parameter,
// so two of these dialogs cannot run at once; the assertion guards that. Clearing it afterwards
// lets the next run pass.
bool portacts_runChpidsDisconnect(HWND window, tagDIRSOC* socket)
{
    LOCALASSERT(g_chpidsSocket == nullptr);
    g_chpidsSocket = socket;
    const INT_PTR ended =
        DialogBoxParam(main_getModule(), DIRDLG_CHPIDS_DISCONNECT_DIALOG, window, portacts_chpidsProc, 0);
    g_chpidsSocket = nullptr;
    // Only the successful end passes 1. Cancel and a failed disconnect end with 0, and a dialog
    // that could not be created gives -1, so all of these return false.
    return ended == 1;
}

// The director port's fibre link, or that of the port chained to it.
tagTAMBOLINK* portacts_fiberLink(const tagDIRSOC* socket)
{
    // The type must be checked before the cast below, as lpDirPL can also point to other records,
    // such as a TYPE_DIRLINK one.
    if ((socket->wFlags & DIRSOC_CUP) != 0 || socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT)
        return nullptr;
    const auto* port = reinterpret_cast<const tagDIRPORT*>(socket->lpDirPL);
    // The port's own link wins; the chained port is looked up only when there is none.
    if (port->cm.lpTamboLink != nullptr)
        return port->cm.lpTamboLink;
    const tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    return chained != nullptr ? chained->cm.lpTamboLink : nullptr;
}

// LBS_EXTENDEDSEL lets several CHPIDs be chosen, which the OK path relies on, and SS_NOPREFIX
// shows an ampersand in the port's text as it is. The button IDs are those portacts_chpidsProc
// handles.
PlatDialog portacts_chpidsTemplate()
{
    return PlatDialog{DIRDLG_CHPIDS_DISCONNECT_DIALOG,
                      0,
                      "Select CHPIDs for Disconnect",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      260,
                      150,
                      {
                          DlgLText("", DIRDLG_IDC_CHPIDS_TEXT, 7, 7, 180, 20, SS_NOPREFIX),
                          DlgListBox(DIRDLG_IDC_CHPIDS, 7, 30, 180, 113,
                                     LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                          DlgDefPushButton("OK", IDOK, 196, 7, 57, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 196, 25, 57, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 196, 43, 57, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// False means that the user cancelled. A refused port returns true, since its message has already
// been shown and nothing was cancelled.
bool dircred_connectPort(HWND window, tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    if (portacts_refused(socket))
        return true;
    int32_t cancelled = 0;
    main_connectCmInt(window, socket->lpDirPL, &cancelled);
    return cancelled == 0;
}

bool dircred_connectPorts(HWND window, OCL hostPorts, int32_t count)
{
    // All ports are checked before any is connected, so a single refused port stops the whole
    // group. Host ports without a socket skip the check.
    for (int32_t i = 0; i < ocl_size(hostPorts); ++i) {
        const auto* hport = reinterpret_cast<const tagHPORT*>(ocl_at(hostPorts, i));
        if (hport->lpDirSoc != nullptr && portacts_refused(hport->lpDirSoc))
            return true;
    }
    int32_t cancelled = 0;
    main_connectMultiple(window, hostPorts, count, &cancelled, CONNECT_MULTIPLE_SWITCH_PORTS);
    return cancelled == 0;
}

// Counts a spanned CHPID once however many of its instances hang on the port: two instances of one
// spanned CHPID plus one unspanned CHPID give 2. dircred_disconnectPort uses the result to decide
// whether to ask which CHPID is meant.
int32_t dircred_countPortChpids(const tagHPORT* hport)
{
    // Instances of one spanned CHPID need not stand next to each other.
    std::set<const tagHCHPID*> distinct;
    for (tagHCHPID* chpid : portacts_chpidsOf(hport))
        distinct.insert(portacts_distinct(chpid));
    return static_cast<int32_t>(distinct.size());
}

// Returns true when the disconnect succeeded or there was nothing to disconnect, and false on
// cancel or failure. The order of cases matters: several CHPIDs need a choice first, then a
// logical connection goes through the general command, and a lone CHPID left on the host port is
// removed directly.
bool dircred_disconnectPort(HWND window, tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    tagHPORT* hport = socket->lpHPort;
    // A missing host port counts as 0 CHPIDs, so hport is not used further down unless it exists.
    const int32_t chpids = hport != nullptr ? dircred_countPortChpids(hport) : 0;
    if (chpids >= 2)
        return portacts_runChpidsDisconnect(window, socket);
    if (socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT)
        return true;
    if (dirSoc_isLogicallyConnected(socket))
        return main_disconnectPhysObj(window, socket->lpDirPL);
    if (chpids == 0)
        return true;
    // front() is valid because a count of 0 has already returned, so the list holds at least one
    // CHPID.
    const int32_t code = HPort_disconnectHObj(hport, portacts_chpidsOf(hport).front());
    if (code != 0) {
        diDisplayHIError(window, static_cast<uint32_t>(code));
        return false;
    }
    return true;
}

bool dircred_portHasFiberLink(const tagDIRSOC* socket)
{
    return portacts_fiberLink(socket) != nullptr;
}

bool dircred_editPortFiberLink(HWND window, tagDIRSOC* socket)
{
    tagTAMBOLINK* link = portacts_fiberLink(socket);
    // A port without a link has nothing to edit and counts as success, so callers need not ask
    // dircred_portHasFiberLink first.
    return link == nullptr || eslink_runEsLinkDialog(window, link);
}

// Returns 0 to go ahead and 1 to stop. Sockets that are not logically connected director ports
// with a host port are passed over, and without a CTC connection no question is asked.
int32_t dircred_confirmDeletePorts(HWND window, OCL sockets)
{
    int32_t involved = 0;
    const tagHPORT* first = nullptr;
    for (int32_t i = 0; i < ocl_size(sockets); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(ocl_at(sockets, i));
        if (socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRPORT ||
            !dirSoc_isLogicallyConnected(socket) || socket->lpHPort == nullptr)
            continue;
        for (tagHCHPID* chpid : portacts_chpidsOf(socket->lpHPort)) {
            if (!bChpidParticipatesInCTCConnection(chpid))
                continue;
            ++involved;
            if (first == nullptr)
                first = socket->lpHPort;
        }
    }
    if (involved == 0)
        return 0;
    // first is set here, since it is filled together with the first count. The values are unsigned
    // long to match %lX: switch 0x1A and port 5 read "1A.05".
    const unsigned long switchId = first->lpHSwitch != nullptr ? first->lpHSwitch->ulSwitchNum : 0;
    const unsigned long port = first->ulPortNum;
    char text[RINGSTRING_SIZE * 2] = {};
    if (involved == 1)
        std::snprintf(text, sizeof text, PORTACTS_CTC_ONE, switchId, port);
    else
        std::snprintf(text, sizeof text, PORTACTS_CTC_MORE, switchId, port, PORTACTS_CTC_MORE_ASK);
    // The flag 0 leaves Yes as the default button, unlike the question for a single CHPID in the
    // dialog.
    return portacts_askYes(window, text, 0) ? 0 : 1;
}

void portacts_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, portacts_chpidsTemplate());
}

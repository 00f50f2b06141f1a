// The port names of the edit session and of whole switches: the names
// written to the host, the proposed default names with their question, and
// the short connection texts of the ports.
#include <cstdio>
#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/dircfg.h"
#include "di/dirsoc.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hswitchupd.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/path.h"
#include "dircfgsession.h"
#include "hi/portconfig.h"
#include "hi/rhcalls.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr DWORD HELP_YESNOALL = 3051;
// Proposed names and names sent to the host are both cut to this length.
constexpr size_t PORT_NAME_LENGTH = 24;
// The port address that never gets a name of its own.
constexpr uint32_t UNNAMED_PORT = 0xFE;
constexpr size_t QUESTION_SIZE = 512;

// One group update of the ports' names, with its status text.
int32_t setNames(const std::vector<tagHPORT*>& ports, const std::vector<std::string>& names)
{
    // The two lists run in parallel, name i for port i. The name list holds pointers into the
    // strings of names, so that vector must stay unchanged until HPortSet_setNames has returned.
    OCL portList = ocl_new(static_cast<int32_t>(ports.size()));
    OCL nameList = ocl_new(static_cast<int32_t>(ports.size()));
    for (size_t i = 0; i < ports.size(); ++i) {
        portList = ocl_add(portList, reinterpret_cast<intptr_t>(ports[i]));
        nameList = ocl_add(nameList, reinterpret_cast<intptr_t>(names[i].c_str()));
    }
    msgstack_pushMessage(RingString(7371));
    const int32_t rc = HPortSet_setNames(portList, nameList);
    msgstack_popMessage();
    ocl_del(nameList);
    ocl_del(portList);
    return rc;
}

// True when a new name is still the current name of a later changed port:
// written in one pass, the two would hold one name at once.
bool needsTwoPasses(const std::vector<tagHPORT*>& ports, const std::vector<std::string>& names)
{
    // Blank names do not clash. With port 4 going from A to B and port 5, later in the list, from
    // B to C, B is still held by port 5 when port 4 is written, so two passes are needed. If port
    // 4 goes from B to C and port 5 from A to B, port 4 has given up B in time and one pass will
    // do.
    for (size_t i = 0; i < ports.size(); ++i)
        for (size_t j = i + 1; j < ports.size() && !names[i].empty(); ++j)
            if (names[i] == fieldText(ports[j]->szName))
                return true;
    return false;
}

// Lives in runDlgYesNoAll's frame. The dialog keeps a pointer to it, which stays valid because
// DialogBoxParam returns only after the dialog has ended.
struct YesNoAll {
    LPCSTR message;
    bool helpUsed;
};

INT_PTR CALLBACK yesNoAllProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        SetDlgItemText(dialog, IDC_YESNOALL_TEXT, reinterpret_cast<const YesNoAll*>(lParam)->message);
        return TRUE;
    case WM_COMMAND: {
        auto* state = reinterpret_cast<YesNoAll*>(GetWindowLongPtr(dialog, DWLP_USER));
        INT_PTR answer = 0;
        switch (LOWORD(wParam)) {
        case IDOK:
            answer = DIRCFG_YES;
            break;
        case IDC_YESNOALL_YES_TO_ALL:
            answer = DIRCFG_YES_TO_ALL;
            break;
        case IDC_YESNOALL_NO:
            answer = DIRCFG_NO;
            break;
        case IDC_YESNOALL_NO_TO_ALL:
            answer = DIRCFG_NO_TO_ALL;
            break;
        // Windows also sends IDCANCEL for Esc and for the close box, so leaving the dialog that
        // way is a cancel as well.
        case IDCANCEL:
            answer = DIRCFG_CANCEL;
            break;
        case IDC_YESNOALL_HELP:
            kwbHelp(di_getMainWindow(), getGszHelpFileName(), HH_HELP_CONTEXT, HELP_YESNOALL);
            state->helpUsed = true;
            return TRUE;
        default:
            return FALSE;
        }
        // One number carries the answer plus DIRCFG_HELP_USED if Help was pressed.
        // dircfg_setDefaultPortNames takes them apart by comparing with that constant, so the
        // answers have to stay above 0 and must not exceed it.
        EndDialog(dialog, answer + (state->helpUsed ? DIRCFG_HELP_USED : 0));
        return TRUE;
    }
    }
    return FALSE;
}

// "NN - <connection text>", cut to a port name's length.
std::string proposal(int32_t port)
{
    // A port without a socket gives an empty connection text. For port 1F the prefix "1F - " takes
    // 5 of the 24 characters, which leaves 19 for the connection text.
    char connection[RINGSTRING_SIZE];
    dircfg_getPortConnectionText(port, connection, sizeof connection);
    return (formatString("%2.2X - ", static_cast<unsigned>(port)) + connection).substr(0, PORT_NAME_LENGTH);
}

// "ABC-1F", or "ABC-1.1F" on a processor of several channel subsystems.
void pathText(TextBuf& text, const tagPATH* path)
{
    const tagMACHINE* machine = path->lpMachine;
    text.field(machine->szAbbrev).append('-');
    if (machine_isXMP(machine)) {
        const tagHCHPID* hchpid = path_findHChpid(path);
        if (hchpid != nullptr)
            text.format("%lX.", static_cast<unsigned long>(hchpid->ulCssId));
        else
            text.append("??.");
    }
    text.append(path_szPhysicalNumber(path));
}

} // namespace

// Takes one name per port number and sends only those that differ from the port records, leaving
// out ports not installed. With nothing to change it returns 0 without calling the host; otherwise
// it returns the host's code, and showing a failure is left to the caller.
int32_t dircfg_writePortNames(tagHSWITCH* hswitch, const std::vector<std::string>& names)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    LOCALASSERT(names.size() == static_cast<size_t>(PORTCONFIG_PORTS));
    std::vector<tagHPORT*> ports;
    std::vector<std::string> wanted;
    for (int32_t i = 0; i < physrec_count(hswitch->vlaHPorts); ++i) {
        auto* port = reinterpret_cast<tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
        if (port->eInstalled != 'Y' || port->ulPortNum >= static_cast<uint32_t>(PORTCONFIG_PORTS))
            continue;
        const std::string& name = names[port->ulPortNum];
        if (name != fieldText(port->szName)) {
            ports.push_back(port);
            wanted.push_back(name.substr(0, PORT_NAME_LENGTH));
        }
    }
    if (ports.empty())
        return 0;
    // The first pass blanks the changed ports, so none of their old names is left to clash with a
    // new one in the second. If it fails, the second is not tried.
    if (needsTwoPasses(ports, wanted)) {
        const int32_t rc = setNames(ports, std::vector<std::string>(ports.size()));
        if (rh_failed(rc))
            return rc;
    }
    return setNames(ports, wanted);
}

// Help opens the library's own help file, whatever file the caller names.
INT_PTR runDlgYesNoAll(LPCSTR message, HWND owner, LPCSTR /*helpFile*/)
{
    YesNoAll state{message, false};
    return DialogBoxParam(di_moduleHandle(), DI_DLG_YESNOALL, owner, yesNoAllProc, reinterpret_cast<LPARAM>(&state));
}

// Questions come first and changes last: accepted names are gathered in marked and set only after
// the loop, so Cancel at the last port still leaves the names as they were. The result is 1 in
// both cases.
int32_t dircfg_setDefaultPortNames(HWND owner, OCL ports, LPCSTR helpFile)
{
    dircfg_openSession();
    std::vector<std::pair<int32_t, std::string>> marked;
    INT_PTR last = 0;
    for (int32_t i = 0; i < ocl_size(ports); ++i) {
        const auto port = static_cast<int32_t>(ocl_at(ports, i));
        std::string proposed = proposal(port);
        const std::string current = dircfg_getPortName(port);
        if (current == proposed)
            continue;
        INT_PTR answer = DIRCFG_YES;
        // A port without a name takes its proposal unasked, even after No to all. With ports 01
        // and 04 blank and 02 and 03 named, No to all at 02 still names 01 and 04 and leaves 02
        // and 03 as they are.
        if (!current.empty()) {
            if (last == DIRCFG_YES_TO_ALL || last == DIRCFG_NO_TO_ALL) {
                answer = last;
            } else {
                char question[QUESTION_SIZE];
                // The text behind 7123 has to take port, current name, port and proposed name in
                // this order, as number, string, number and string.
                std::snprintf(question, sizeof question, RingString(7123), static_cast<unsigned>(port), current.c_str(),
                              static_cast<unsigned>(port), proposed.c_str());
                answer = runDlgYesNoAll(question, owner, helpFile);
                if (answer > DIRCFG_HELP_USED) {
                    setGbHelpCalled(1);
                    answer -= DIRCFG_HELP_USED;
                }
                last = answer;
            }
        }
        if (answer == DIRCFG_CANCEL)
            return 1;
        if (answer == DIRCFG_YES || answer == DIRCFG_YES_TO_ALL)
            marked.emplace_back(port, std::move(proposed));
    }
    for (const auto& [port, name] : marked)
        dircfg_setPortName(port, name.c_str());
    return 1;
}

int32_t dircfg_getPortShortConnectionText(int32_t port, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    const tagDIRSOC* socket = dircfg_getPortDirSoc(port);
    if (socket == nullptr || socket->lpDirPL == nullptr)
        return 0;
    if (cmrec_type(socket->lpDirPL) == TYPE_DIRLINK) {
        text.append("...");
        return text.length();
    }
    const tagHEADER* far = cmInt_logSuper(socket->lpDirPL);
    if (far == nullptr)
        return 0;
    if (far->type == TYPE_PATH) {
        pathText(text, reinterpret_cast<const tagPATH*>(far));
    } else if (far->type == TYPE_DIRPORT) {
        const tagDIRSOC* other = reinterpret_cast<const tagDIRPORT*>(far)->lpDirSoc;
        const tagHSWITCH* otherSwitch = other->lpDir->lpHSwitch;
        // The far port is written as its switch number in hex with the port address in brackets;
        // the number is 0 when the far director has no switch.
        text.format("%lX(%s)", static_cast<unsigned long>(otherSwitch != nullptr ? otherSwitch->ulSwitchNum : 0),
                    dirSoc_viewAddressStr(other->lPortNum));
    }
    return text.length();
}

// Works on the port records, without an edit session. The names start blank for each switch, so an
// installed port without a socket, or port UNNAMED_PORT, loses a name it holds. A failed host call
// is thrown as uint32_t, after the switches before it have been dealt with.
int32_t updateAllPortNames(OCL hswitches)
{
    int32_t named = 0;
    std::vector<std::string> names;
    for (int32_t s = 0; s < ocl_size(hswitches); ++s) {
        auto* hswitch = reinterpret_cast<tagHSWITCH*>(ocl_at(hswitches, s));
        RECORD_CHECK(hswitch, TYPE_HSWITCH);
        names.assign(PORTCONFIG_PORTS, std::string());
        for (int32_t i = 0; i < physrec_count(hswitch->vlaHPorts); ++i) {
            const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(hswitch->vlaHPorts, i));
            if (port->eInstalled != 'Y' || port->ulPortNum >= static_cast<uint32_t>(PORTCONFIG_PORTS) ||
                port->ulPortNum == UNNAMED_PORT)
                continue;
            if (port->lpDirSoc != nullptr)
                names[port->ulPortNum] = NameText(connectionText, port->lpDirSoc).text;
            // Counts the installed ports handled, also those whose name was already right or
            // becomes blank.
            ++named;
        }
        const int32_t rc = dircfg_writePortNames(hswitch, names);
        if (rh_failed(rc))
            throw static_cast<uint32_t>(rc);
    }
    return named;
}

// The control ids have to match those yesNoAllProc handles, and the dialog has to be registered
// before runDlgYesNoAll opens it.
void dircfg_register(HINSTANCE module)
{
    // SS_NOPREFIX shows an ampersand in a port name as it is instead of underlining the next
    // letter. Yes is the default button, so Enter accepts the question.
    plat_registerDialog(
        module, PlatDialog{DI_DLG_YESNOALL,
                           0,
                           "KWB Message",
                           DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           0,
                           0,
                           247,
                           95,
                           {
                               DlgLText("Caller's message goes here, several lines allowed.", IDC_YESNOALL_TEXT, 7, 7,
                                        233, 56, SS_NOPREFIX),
                               DlgDefPushButton("&Yes", IDOK, 7, 74, 36, 14, WS_TABSTOP),
                               DlgPushButton("Yes to &all", IDC_YESNOALL_YES_TO_ALL, 47, 74, 44, 14, WS_TABSTOP),
                               DlgPushButton("&No", IDC_YESNOALL_NO, 95, 74, 36, 14, WS_TABSTOP),
                               DlgPushButton("No &to all", IDC_YESNOALL_NO_TO_ALL, 135, 74, 44, 14, WS_TABSTOP),
                               DlgPushButton("&Help", IDC_YESNOALL_HELP, 183, 74, 26, 14, WS_TABSTOP),
                               DlgPushButton("Cancel", IDCANCEL, 213, 74, 27, 14, WS_TABSTOP),
                           },
                           "MS Sans Serif",
                           8});
}

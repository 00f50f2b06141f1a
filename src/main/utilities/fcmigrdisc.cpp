// The conversion's disconnect page: the chosen CHPIDs with the ports they
// are connected to, of which the user ticks those that leave the switch
// so that the displaced connections find free ports.
#include <algorithm>
#include <cstdio>
#include <optional>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/prsht.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/find.h"
#include "di/gen.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "main/dlgtemplate.h"
#include "main/scrollrows.h"
#include "main/utilities/fcmigr.h"
#include "main/utilities/gettargs.h"
#include "main/utilities/utilres.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

namespace {

// The format must hold one int conversion, such as %d; the cast gives the value the type that %d
// expects.
std::string fcmigrFormatted(const char* format, int32_t value)
{
    // snprintf cuts a longer text to this buffer and still terminates it, so an overlong message
    // loses its tail.
    char text[RINGSTRING_SIZE * 2] = {};
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

// Compares pointers: a socket is found when the set holds the very same record, not one with equal
// contents.
bool fcmigrContains(const std::vector<tagDIRSOC*>& set, const tagDIRSOC* socket)
{
    return std::find(set.begin(), set.end(), socket) != set.end();
}

} // namespace

// The order of the three row controls sets the column numbers: 0 is the CHPID, 1 the port and 2
// the check box, which onCommand tests for and fillRows reaches as base + 2.
FCMigrationDialog4::FCMigrationDialog4(FCMigrationState& state)
    : WizDialog(FCMIGR_DISCONNECT_HELP), state_(state),
      rows_({FCMIGR_IDC_ROW_CHPID, FCMIGR_IDC_ROW_PORT, FCMIGR_IDC_ROW_CHECK}, FCMIGR_IDC_NEXT_ROW, FCMIGR_IDC_FRAME,
            FCMIGR_IDC_SCROLL, FCMIGR_IDC_FIRST_ROW)
{
}

BOOL FCMigrationDialog4::onInitDialog(HWND focusControl)
{
    WizDialog::onInitDialog(focusControl);
    // Kept as the format, since onSetActive writes the text with its number filled in back to the
    // same control; read from there later, the %d would be gone.
    instruction_ = gen_GetDlgItemString(hwnd, FCMIGR_IDC_INSTRUCTION).substr(0, 256);
    needsInit_ = true;
    rows_.init(*this);
    return TRUE;
}

// Works out how many connections must move and how many ports are free for them, and refuses when
// even disconnecting the whole choice would not make room. With 3 free ports and 4 displaced
// sockets, 2 of them in use, needed_ is 2 and free_ drops to 1, so one chosen CHPID is enough.
bool FCMigrationDialog4::count()
{
    int32_t used = 0;
    int32_t laser = 0;
    needed_ = 0;
    gettargs_countFreePorts(state_.director, &free_, &used, &laser);
    for (const tagDIRSOC* socket : state_.displaced) {
        // A connection in use must move; a free port goes with the card.
        if (gettargs_isInUse(socket))
            ++needed_;
        else
            --free_;
    }
    const int32_t chosen = state_.chosen.size();
    if (needed_ <= chosen + free_)
        return true;
    gen_messageError(fcmigrFormatted("At least %d more free port(s) are needed to make room for the FC port.  Please "
                                     "choose more CHPIDs to be aggregated with the target CHPID, or exit this utility "
                                     "to increase the number of free ports by installing more ports or moving port "
                                     "connections to another switch.",
                                     needed_ - (chosen + free_))
                         .c_str());
    return false;
}

// Lays the page out on the first arrival and again after Back; a return from the following page
// keeps the rows and ticks. With nothing chosen there is nothing to tick, so the page passes
// itself over in the direction the user is going.
LRESULT FCMigrationDialog4::onSetActive(PSHNOTIFY* notification)
{
    const LRESULT answer = WizDialog::onSetActive(notification);
    if (!needsInit_) {
        if (state_.chosen.size() == 0)
            utilities_pressButton(hwnd, PSBTN_BACK);
        return answer;
    }
    // needsInit_ stays set on this way out, so the next arrival counts afresh.
    if (!count()) {
        utilities_pressButton(hwnd, PSBTN_BACK);
        return answer;
    }
    // Cleared before Next is pressed, so that a return to the page with nothing chosen takes the
    // branch above and goes on back.
    needsInit_ = false;
    if (state_.chosen.size() == 0) {
        utilities_pressButton(hwnd, PSBTN_NEXT);
        return answer;
    }
    const HWND instruction = GetDlgItem(hwnd, FCMIGR_IDC_INSTRUCTION);
    // The instruction names the shortage, for instance 2 when 5 connections must move and 3 ports
    // are free. With enough free ports a disconnection is optional and the text is hidden.
    if (free_ < needed_) {
        SetWindowText(instruction, fcmigrFormatted(instruction_.c_str(), needed_ - free_).c_str());
        ShowWindow(instruction, SW_SHOW);
    } else {
        ShowWindow(instruction, SW_HIDE);
    }
    rows_.create(*this, state_.chosen.size());
    fillRows();
    return answer;
}

// The rows are a window onto the chosen list: with first() at 3, row 2 stands for entry 5. Callers
// must allow for null, a CHPID without a connected socket.
tagDIRSOC* FCMigrationDialog4::socketOfRow(int row) const
{
    return HChpid_getConnectedDirSoc(state_.chosen.at(rows_.first() + row));
}

void FCMigrationDialog4::fillRows()
{
    // The same controls serve other CHPIDs after a scroll, so each tick is set again from
    // state_.disconnect, which is where the choice is kept.
    for (int row = 0; row < rows_.created(); ++row) {
        const int base = rows_.id(row, 0);
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(state_.chosen.at(rows_.first() + row), name, sizeof name);
        SetDlgItemText(hwnd, base, name);
        const tagDIRSOC* socket = socketOfRow(row);
        std::string port;
        if (socket != nullptr) {
            char text[RINGSTRING_SIZE] = {};
            objectBarText(socket, text, sizeof text, OBJBAR_ATTRIBUTES);
            char prefix[16] = {};
            std::snprintf(prefix, sizeof prefix, "%2.2lX.",
                          static_cast<unsigned long>(state_.director->lpHSwitch->ulSwitchNum));
            port = std::string(prefix) + text;
        }
        SetDlgItemText(hwnd, base + 1, port.c_str());
        EnableWindow(GetDlgItem(hwnd, base + 2), socket != nullptr);
        CheckDlgButton(hwnd, base + 2,
                       socket != nullptr && fcmigrContains(state_.disconnect, socket) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void FCMigrationDialog4::onScroll(int code, int position)
{
    // The last argument is the highest first row that still fills the rows: with 12 CHPIDs and 8
    // rows it is 4. Beyond it, at() would be asked for entries past the end.
    const std::optional<int> to = scrollrows_firstRow(code, position, rows_.first(), rows_.created() - 1,
                                                      static_cast<int>(state_.chosen.size()) - rows_.created());
    if (!to || *to == rows_.first())
        return;
    rows_.setFirst(*this, *to);
    fillRows();
}

LRESULT FCMigrationDialog4::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A scroll bar control passes its own window in lParam, which tells its messages from those of
    // other scroll bars.
    if (message == WM_VSCROLL && reinterpret_cast<HWND>(lParam) == GetDlgItem(hwnd, FCMIGR_IDC_SCROLL)) {
        onScroll(LOWORD(wParam), static_cast<int>(static_cast<short>(HIWORD(wParam))));
        return 0;
    }
    return WizDialog::handleMessage(message, wParam, lParam);
}

LRESULT FCMigrationDialog4::onCommand(int id, HWND controlWindow, int notificationCode)
{
    int row = 0;
    int column = 0;
    if (rows_.cellOf(id, &row, &column) && column == 2 && notificationCode == BN_CLICKED) {
        tagDIRSOC* socket = socketOfRow(row);
        if (socket == nullptr)
            return 0;
        auto& set = state_.disconnect;
        // Removed first in either case, so a socket is in the set at most once; onWizNext relies
        // on the set's size as a count.
        set.erase(std::remove(set.begin(), set.end(), socket), set.end());
        if (IsDlgButtonChecked(hwnd, id) == BST_CHECKED)
            set.push_back(socket);
        return 0;
    }
    return WizDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT FCMigrationDialog4::onWizNext(PSHNOTIFY*)
{
    // A ticked CHPID lowers the shortage by one, either by freeing its port or, if that port is
    // itself displaced, by needing no new one. With 5 needed, 2 free and 1 ticked, 2 are missing.
    const int32_t missing = needed_ - static_cast<int32_t>(state_.disconnect.size()) - free_;
    if (missing > 0) {
        gen_messageError(
            fcmigrFormatted("Please choose at least %d more CHPID(s) to be disconnected.", missing).c_str());
        // The result -1 keeps the wizard on this page; the returned 1 just says that the
        // notification was handled.
        setMessageResult(-1);
        return 1;
    }
    // Built anew on each Next, so ticks changed after a return leave no stale pairs. The partner
    // is null because no new port is picked on this page.
    state_.pairs = DirSocPairSet();
    for (tagDIRSOC* socket : state_.displaced)
        if (gettargs_isInUse(socket) && !fcmigrContains(state_.disconnect, socket))
            state_.pairs.add(socket, nullptr);
    setMessageResult(0);
    return 1;
}

LRESULT FCMigrationDialog4::onWizBack(PSHNOTIFY*)
{
    // Rows and ticks belong to the choice made on the earlier pages, which may now change, so both
    // are dropped and the next arrival starts over.
    if (!needsInit_) {
        needsInit_ = true;
        rows_.destroy(*this);
        state_.disconnect.clear();
    }
    setMessageResult(0);
    return 1;
}

// The %d in the instruction is the one onSetActive fills in. The three row controls at y 56 and 57
// and the empty label 14 units below the first of them are those the constructor hands to rows_.
void fcmigr_registerDisconnectTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module,
        PlatDialog{nullptr,
                   static_cast<UINT>(FCMIGR_DISCONNECT_PAGE),
                   RingString(MSGID_CONVERT_TAMBO_PORT_TO_FC_5326),
                   WS_CHILD | DS_SETFONT,
                   0,
                   0,
                   320,
                   180,
                   {
                       DlgLText("Check the aggregated CHPIDs that you would like to have disconnected from the "
                                "target switch after aggregation is complete.  At least %d of these CHPIDs must be "
                                "disconnected to make room for connections displaced by the FC port card.",
                                FCMIGR_IDC_INSTRUCTION, 7, 7, 306, 32),
                       DlgLText("CHPID", -1, 10, 44, 96, 8),
                       DlgLText("Current port connection", -1, 110, 44, 120, 8),
                       DlgLText("Disconnect", -1, 240, 44, 50, 8),
                       DlgControl("", FCMIGR_IDC_FRAME, WC_STATIC, SS_ETCHEDFRAME, 7, 54, 290, 114),
                       DlgControl("", FCMIGR_IDC_SCROLL, WC_SCROLLBAR, SBS_VERT, 299, 54, 10, 114),
                       DlgLText("", FCMIGR_IDC_ROW_CHPID, 10, 57, 96, 8),
                       DlgLText("", FCMIGR_IDC_ROW_PORT, 110, 57, 120, 8),
                       DlgAutoCheckBox("", FCMIGR_IDC_ROW_CHECK, 254, 56, 12, 10, WS_TABSTOP),
                       DlgLText("", FCMIGR_IDC_NEXT_ROW, 10, 71, 96, 8),
                   },
                   DLGTEMPLATE_FONT,
                   DLGTEMPLATE_FONT_SIZE});
}

// DIRECTORPORTS: the port positions of a switch that have a host port, the
// uninstalled ones grey; the selected ones installed with the fibre type
// chosen, or uninstalled when nothing is plugged into them, each change in
// a unit of work of its own.
#include "dirsmall.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/hswitchupd.h"
#include "di/objbar.h"
#include "graf/ownrtext.h"
#include "main/dir/dircred.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace {

// This row carries item data 0, by which selectedSockets and drawRow tell it from a port.
constexpr char EMPTY_ROW[] = " Empty ";
constexpr char UNDO_PORTS[] = "changes to Switch Ports";
constexpr char SOME_CONNECTED[] =
    "At least one selected port is physically connected.\r\nOnly unused ports will be uninstalled.";
constexpr char ALL_CONNECTED[] = "All selected ports are physically connected.\nOnly unused ports can be uninstalled.";

// The item data of every selected row, in row order.
std::vector<LPARAM> selectedRowData(HWND list)
{
    // A list box without multiple selection answers LB_ERR, which is negative, so the count is
    // held at zero before it sizes the vector.
    const auto count = static_cast<int>(SendMessage(list, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rows.data()));
    std::vector<LPARAM> data;
    for (int row : rows)
        data.push_back(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    return data;
}

// The sockets of the selected rows; the row without one is left out.
std::vector<tagDIRSOC*> selectedSockets(HWND list)
{
    std::vector<tagDIRSOC*> sockets;
    for (LPARAM data : selectedRowData(list)) {
        // The check for the row without a port must come before the record checks, which read
        // through the pointer. Every other row has a host port, because dircred_fillPortList lists
        // no socket without one.
        if (data == 0)
            continue;
        auto* socket = reinterpret_cast<tagDIRSOC*>(data);
        RECORD_CHECK(socket, TYPE_DIRSOC);
        RECORD_CHECK(socket->lpHPort, TYPE_HPORT);
        sockets.push_back(socket);
    }
    return sockets;
}

// Install and Remove each run a complete unit of work at the click, so nothing is left to commit
// when the dialog closes. The list is filled again after each one that succeeded.
class SwitchPortsDialog : public WinDialog {
public:
    explicit SwitchPortsDialog(tagDIR* dir) : WinDialog(DIRCRED_PORTS_HELP, 1), dir_(dir) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        // The uninstalled ports are listed as well, since they are the ones Install is for.
        dircred_fillPortList(hwnd, DIRCRED_IDC_PORTS, dir_, false);
        CheckRadioButton(hwnd, DIRCRED_IDC_LED, DIRCRED_IDC_LASER, DIRCRED_IDC_LED);
        result = 0;
        return TRUE;
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The list box is owner-drawn, so its rows are painted through this message, whose wParam
        // is the control id. Everything else goes on to WinDialog.
        if (message == WM_DRAWITEM && wParam == DIRCRED_IDC_PORTS)
            return drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return WinDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        if (code != BN_CLICKED || (id != DIRCRED_IDC_INSTALL && id != DIRCRED_IDC_REMOVE))
            return 0;
        HWND list = GetDlgItem(hwnd, DIRCRED_IDC_PORTS);
        // Covers both an empty selection and the negative error answer. The "Empty" row can be
        // selected too and passes this test; install and remove deal with it.
        if (SendMessage(list, LB_GETSELCOUNT, 0, 0) <= 0) {
            gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
            return 1;
        }
        // The selection is read before the list is filled again, so both methods work on sockets
        // and not on row numbers that may no longer fit.
        const bool changed = id == DIRCRED_IDC_INSTALL ? install(selectedSockets(list)) : remove(selectedSockets(list));
        if (changed) {
            cancelToClose();
            dircred_fillPortList(hwnd, DIRCRED_IDC_PORTS, dir_, false);
        }
        return 1;
    }

private:
    LRESULT drawRow(const DRAWITEMSTRUCT& item)
    {
        // The list box asks for an item of -1 when it has no row, only a focus to draw.
        if (item.itemID == static_cast<UINT>(-1))
            return 1;
        // The length leaves out the terminating null that LB_GETTEXT writes, hence the added one.
        // An error answer is negative and counts as zero.
        const auto length = SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
        std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
        SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(item.itemData);
        // The "Empty" row has no socket and is drawn in the normal colour; a port is grey unless
        // its host port is marked 'Y'.
        const bool grey = socket != nullptr && socket->lpHPort != nullptr && socket->lpHPort->eInstalled != 'Y';
        OwnerText(&item, text.c_str(), grey ? TRUE : FALSE);
        return 1;
    }
    bool install(const std::vector<tagDIRSOC*>& sockets);
    bool remove(const std::vector<tagDIRSOC*>& sockets);
    // The unit's end; whether it ended.
    static bool endUnit(bool updated)
    {
        if (!updated) {
            uow_backout();
            return false;
        }
        uow_end(UNDO_PORTS);
        // Whether the unit ended is asked of uow_hasEnded and not taken from uow_end, and only a
        // true result makes the caller refresh the list.
        return uow_hasEnded() != 0;
    }

    tagDIR* dir_;
};

bool SwitchPortsDialog::install(const std::vector<tagDIRSOC*>& sockets)
{
    // Only the " Empty " row: no port to install and no unit to undo.
    if (sockets.empty())
        return false;
    // The fibre type is read once and goes to every selected port, so a port that was already
    // installed takes the chosen type too.
    const bool laser = IsDlgButtonChecked(hwnd, DIRCRED_IDC_LASER) == BST_CHECKED;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    OclTemplate<tagHPORT> ports(static_cast<int32_t>(sockets.size()));
    for (tagDIRSOC* socket : sockets) {
        // Removing before adding keeps each host port in the set once, even if two of the selected
        // sockets led to the same one.
        ports.remove(socket->lpHPort);
        ports.add(socket->lpHPort);
        // The socket is saved before its flags change; saved afterwards, a backout or an Undo
        // would bring back the new fibre type and not the old.
        undo_save(&socket->hdr);
        // Only the single-mode bit is set or cleared and the other flags stay. The operators widen
        // the value to int, so it is cast back to the width of the field.
        socket->wFlags =
            static_cast<uint16_t>(laser ? socket->wFlags | DIRSOC_SINGLE_MODE : socket->wFlags & ~DIRSOC_SINGLE_MODE);
    }
    return endUnit(update_portGroupInstalled(ports.getOcl(), TRUE, hwnd));
}

// Connected ports are passed over and the rest uninstalled, with one message for the whole
// selection. The fibre type in the flags is not touched.
bool SwitchPortsDialog::remove(const std::vector<tagDIRSOC*>& sockets)
{
    OclTemplate<tagHPORT> ports(static_cast<int32_t>(sockets.size()));
    bool someConnected = false;
    for (tagDIRSOC* socket : sockets) {
        // The internal port is never refused as connected.
        if (dirSoc_isConnected(socket) && !dirSoc_isCUP(socket)) {
            someConnected = true;
            continue;
        }
        ports.remove(socket->lpHPort);
        ports.add(socket->lpHPort);
    }
    // With three ports selected and one of them connected, the user is told that only unused ones
    // go, and the other two are uninstalled. With all three connected the second text appears and
    // no unit is started.
    if (someConnected)
        gen_messageError(ports.size() > 0 ? SOME_CONNECTED : ALL_CONNECTED);
    // An empty set also results when only the "Empty" row was selected; then there is no message
    // either.
    if (ports.size() == 0 || !uow_start(__FILE_NAME__, __LINE__))
        return false;
    return endUnit(update_portGroupInstalled(ports.getOcl(), FALSE, hwnd));
}

PlatDialog portsTemplate()
{
    // The list styles belong to the code above: owner drawing brings the messages drawRow answers,
    // LBS_HASSTRINGS makes LB_GETTEXT return the row's text, and LBS_EXTENDEDSEL allows several
    // rows to be selected.
    return dlgtemplate_standard(
        DIRCRED_PORTS_DIALOG, "Switch Ports", 262, 170,
        {
            DlgListBox(DIRCRED_IDC_PORTS, 6, 6, 180, 112,
                       LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                           WS_HSCROLL | WS_TABSTOP),
            DlgPushButton("&Install", DIRCRED_IDC_INSTALL, 6, 124, 50, 14, WS_TABSTOP),
            DlgPushButton("&Remove", DIRCRED_IDC_REMOVE, 62, 124, 50, 14, WS_TABSTOP),
            DlgGroupBox("Newly installed ports are", -1, 118, 120, 138, 44),
            DlgAutoRadioButton("&Multimode (LED)", DIRCRED_IDC_LED, 124, 134, 120, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Single-mode (LASER)", DIRCRED_IDC_LASER, 124, 148, 120, 10),
        },
        DlgButtonRow{198, 6, 18, false});
}

} // namespace

void dirports_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, portsTemplate());
}

// Can be called again at any time: rows still listed keep their selection, and the list returns to
// its scroll position. The sockets are stored as plain pointers in the item data, so the list must
// be filled again once sockets have been replaced.
void dircred_fillPortList(HWND dialog, int id, const tagDIR* dir, bool installedOnly)
{
    HWND list = GetDlgItem(dialog, id);
    // The selection and the top row must be read before the reset, which loses both.
    const std::vector<LPARAM> selected = selectedRowData(list);
    const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
    // Painting is held back until all rows are in, so the user does not see the list empty and
    // fill again.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    int rows = 0;
    for (int32_t i = 0; i < vla_size(dir->vlaDirSocs); ++i) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(vla_get(dir->vlaDirSocs, i));
        if (!dircred_isListedPort(socket, installedOnly))
            continue;
        char text[RINGSTRING_SIZE] = {};
        objectBarText(socket, text, sizeof text, OBJBAR_ATTRIBUTES | OBJBAR_CONNECTION);
        const LPARAM data = reinterpret_cast<LPARAM>(socket);
        const LRESULT row = gen_addListboxItemWithData(dialog, id, text, data);
        ++rows;
        // The selection is matched by socket and not by row number, since rows can move when a
        // port joins or leaves the list. The 0 of a selected "Empty" row matches no socket.
        for (LPARAM was : selected)
            if (was == data)
                SendMessage(list, LB_SETSEL, TRUE, row);
    }
    if (rows == 0)
        gen_addListboxItemWithData(dialog, id, EMPTY_ROW, 0);
    // An error answer for the top row is negative and becomes the first row.
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top > 0 ? top : 0), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not paint what changed meanwhile, so the whole list is
    // invalidated.
    InvalidateRect(list, nullptr, TRUE);
}

// The result is 1 or 0; the Edit dialog shows its port counts again only on 1.
int32_t dircred_runSwitchPorts(HWND owner, tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    SwitchPortsDialog dialog(dir);
    return dialog.doModal(owner, DIRCRED_PORTS_DIALOG) ? 1 : 0;
}

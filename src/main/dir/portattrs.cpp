// DIRECTORPORTATTRIBUTES: one switch port's host name and occupied flag,
// and the fibre type of its position, changed in one unit of work.
#include "dirsmall.h"

#include <cstdio>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/hswitchupd.h"
#include "di/objbar.h"
#include "main/dir/dircred.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/undo.h"

namespace {

// Shows one port's name, occupied flag and fibre type and writes back what the user changed.
// onInitDialog keeps the loaded flags in members, and onOK compares the controls with them to
// decide whether there is work at all. Host port changes go through HPort_update, while the fibre
// type is a bit set directly in the socket's flags. Both happen between uow_start and uow_end, so
// a failed host update can be backed out, and the dialog closes only once the unit has ended well.
constexpr char UNDO_PORT[] = "changes to Switch Port %2.2lX.%2.2lX";
// Serves as both the edit field's limit and the read buffer's size, which adds one for the
// terminator; the two must stay in step or names would be cut.
constexpr int32_t NAME_SIZE = 24;

class PortAttributesDialog : public WinDialog {
public:
    // The socket must have a host port, since onInitDialog and onOK use hport_ without a null
    // test.
    explicit PortAttributesDialog(tagDIRSOC* socket)
        : WinDialog(DIRCRED_PORT_ATTRIBUTES_HELP, 1), socket_(socket), hport_(socket->lpHPort),
          internal_(dirSoc_isCUP(socket))
    {
        RECORD_CHECK(hport_, TYPE_HPORT);
    }

protected:
    BOOL onInitDialog(HWND) override
    {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(socket_, text, sizeof text);
        SetDlgItemText(hwnd, DIRCRED_IDC_PORT_TEXT, text);
        SendDlgItemMessage(hwnd, DIRCRED_IDC_PORT_NAME, EM_LIMITTEXT, NAME_SIZE, 0);
        SetDlgItemText(hwnd, DIRCRED_IDC_PORT_NAME, hport_->szName);
        laser_ = (socket_->wFlags & DIRSOC_SINGLE_MODE) != 0;
        CheckRadioButton(hwnd, DIRCRED_IDC_LED, DIRCRED_IDC_LASER, laser_ ? DIRCRED_IDC_LASER : DIRCRED_IDC_LED);
        if (internal_) {
            // The internal port has no fibre of its own.
            gen_cmdisable(hwnd, DIRCRED_IDC_LED);
            gen_cmdisable(hwnd, DIRCRED_IDC_LASER);
        }
        occupied_ = hport_->eOccupied == 'Y';
        CheckDlgButton(hwnd, DIRCRED_IDC_OCCUPIED, occupied_ ? BST_CHECKED : BST_UNCHECKED);
        // While this holds, the box is greyed and onOK keeps the loaded flag rather than reading
        // the control.
        occupiedFixed_ = objs_getOccupiedNeedsRefreshing() != 0;
        if (occupiedFixed_)
            gen_cmdisable(hwnd, DIRCRED_IDC_OCCUPIED);
        return TRUE;
    }
    LRESULT onOK() override;
    LRESULT onCancel() override
    {
        EndDialog(hwnd, 0);
        return 0;
    }

private:
    tagDIRSOC* socket_;
    tagHPORT* hport_;
    bool internal_;
    // The states as loaded, not as edited: onOK needs them to see what has changed.
    bool laser_ = false;
    bool occupied_ = false;
    bool occupiedFixed_ = false;
};

LRESULT PortAttributesDialog::onOK()
{
    char name[NAME_SIZE + 1] = {};
    GetDlgItemText(hwnd, DIRCRED_IDC_PORT_NAME, name, sizeof name);
    // For the internal port the loaded value is reused, so its fibre type can never count as
    // changed.
    const bool laser = internal_ ? laser_ : IsDlgButtonChecked(hwnd, DIRCRED_IDC_LASER) == BST_CHECKED;
    const bool occupied = occupiedFixed_ ? occupied_ : IsDlgButtonChecked(hwnd, DIRCRED_IDC_OCCUPIED) == BST_CHECKED;
    const bool hostChange = lstrcmp(name, hport_->szName) != 0 || occupied != occupied_;
    // With nothing changed the dialog still ends with 1, but no unit of work is opened and so no
    // undo entry is made.
    if (!hostChange && laser == laser_) {
        EndDialog(hwnd, 1);
        return 0;
    }
    // If the unit cannot start, the dialog stays open with the user's input intact.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return 0;
    // Skipped when just the fibre type differs. On failure the unit is backed out before the
    // socket is touched, and the dialog stays open for another try.
    if (hostChange && !HPort_update(hport_, hport_->ulPortNum, name, occupied ? TRUE : FALSE, hwnd)) {
        uow_backout();
        return 0;
    }
    // Must come before the flags change, so that undo holds the old fibre type.
    undo_save(&socket_->hdr);
    // The bit operations yield an int, hence the cast back to 16 bits; the other flags are kept.
    socket_->wFlags =
        static_cast<uint16_t>(laser ? socket_->wFlags | DIRSOC_SINGLE_MODE : socket_->wFlags & ~DIRSOC_SINGLE_MODE);
    // A host port without a switch shows as 0 in the undo text, so port 5 reads "00.05".
    const uint32_t switchId = hport_->lpHSwitch != nullptr ? hport_->lpHSwitch->ulSwitchNum : 0;
    char undoText[RINGSTRING_SIZE] = {};
    std::snprintf(undoText, sizeof undoText, UNDO_PORT, static_cast<unsigned long>(switchId),
                  static_cast<unsigned long>(hport_->ulPortNum));
    if (uow_end(undoText))
        EndDialog(hwnd, 1);
    return 0;
}

PlatDialog attributesTemplate()
{
    return dlgtemplate_standard(
        DIRCRED_PORT_ATTRIBUTES_DIALOG, "Port Attributes", 288, 98,
        {
            DlgLText("", DIRCRED_IDC_PORT_TEXT, 6, 6, 218, 18),
            DlgLText("&Name:", -1, 6, 30, 40, 8),
            DlgEditText(DIRCRED_IDC_PORT_NAME, 48, 28, 120, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgGroupBox("Fiber type", -1, 6, 46, 140, 44),
            DlgAutoRadioButton("&Multimode (LED)", DIRCRED_IDC_LED, 12, 60, 120, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Single-mode (LASER)", DIRCRED_IDC_LASER, 12, 74, 120, 10),
            DlgAutoCheckBox("&Occupied", DIRCRED_IDC_OCCUPIED, 156, 60, 60, 10, WS_GROUP | WS_TABSTOP),
        },
        DlgButtonRow{232, 6, 18, false});
}

} // namespace

void portattrs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, attributesTemplate());
}

// Returns 1 after OK, even if nothing was changed, and 0 after Cancel.
int32_t dircred_runPortAttributes(HWND owner, tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    PortAttributesDialog dialog(socket);
    return dialog.doModal(owner, DIRCRED_PORT_ATTRIBUTES_DIALOG) ? 1 : 0;
}

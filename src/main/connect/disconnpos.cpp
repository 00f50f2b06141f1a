// Disconnect ("CHOOSEDISCONNECTPOS"): the cable of a fibre link at which a
// connection is broken, chosen among those whose connection is not
// permanent; the dialog itself changes nothing.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/gen.h"
#include "di/pcuquery.h"
#include "main/connect/tambobase.h"
#include "main/connect/tambolink.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

constexpr char SELECT_A_MARKED_POSITION[] = "Please select one of the marked cable positions.";
constexpr int ARROW_INSET = 3;

// A cable row at which the connection may be broken.
bool breakable(const TamboLinkRow& row)
{
    // The permanence query is made only for cable rows; the order of the two tests keeps other
    // rows' objects out of it.
    return row.cable && !cmInt_isConnectionPermanent(row.object);
}

// Shows the composition of a link, marks the breakable cables with an arrow and grays the other
// rows. chosen() holds a position only after onOK has accepted a row.
class ChooseDisconnectPositionDialog : public BaseTamboLinkDialog {
public:
    explicit ChooseDisconnectPositionDialog(tagTAMBOLINK* link) : BaseTamboLinkDialog(DISCONNECTPOS_HELP, link) {}
    const ConnectionInterface& chosen() const { return chosen_; }

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    void drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;
    void drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId, ULONG_PTR itemData) override;

private:
    ConnectionInterface chosen_;
};

// Fills the list and preselects the lowest breakable cable. Cable rows alternate with the other
// rows, so the loop goes in steps of two: with 7 rows it tries 5, 3 and 1. With fewer than three
// rows it does not run.
BOOL ChooseDisconnectPositionDialog::onInitDialog(HWND focusControl)
{
    BaseTamboLinkDialog::onInitDialog(focusControl);
    fillComposition();
    const auto rows = static_cast<int32_t>(SendMessage(composition_, LB_GETCOUNT, 0, 0));
    // The lowest cable row first.
    for (int32_t row = rows - 2; row >= 1; row -= 2)
        if (breakable(tambolink_row(composition_, row))) {
            // LB_SETCURSEL sends no LBN_SELCHANGE, so the OK button is not recomputed by this
            // call.
            SendMessage(composition_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            break;
        }
    SetFocus(composition_);
    // FALSE tells Windows to leave the focus on the list, where it was just set.
    return FALSE;
}

// OK follows the selected row as the user moves through the list. A double-click goes straight to
// onOK whether the button is enabled or not, which is why onOK tests the row again.
LRESULT ChooseDisconnectPositionDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id != TAMBOLINK_IDC_COMPOSITION)
        return BaseTamboLinkDialog::onCommand(id, controlWindow, notificationCode);
    if (notificationCode == LBN_SELCHANGE || notificationCode == LBN_SELCANCEL)
        EnableWindow(GetDlgItem(hwnd, IDOK), breakable(tambolink_selectedRow(hwnd)) ? TRUE : FALSE);
    else if (notificationCode == LBN_DBLCLK)
        onOK();
    return 1;
}

LRESULT ChooseDisconnectPositionDialog::onOK()
{
    const TamboLinkRow row = tambolink_selectedRow(hwnd);
    // A row that cannot be broken gives a message and leaves the dialog open with nothing stored.
    if (!breakable(row)) {
        int pressed = 0;
        gen_messageBox(&pressed, hwnd, SELECT_A_MARKED_POSITION, main_getCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }
    // Stored before EndDialog, because the caller reads chosen() as soon as doModal returns.
    chosen_ = tambolink_interfaceBelowCable(row.object);
    result = 1;
    EndDialog(hwnd, 1);
    return 1;
}

// Draws the breakable rows only and leaves the rest to drawItemGrayed. Both use the same test with
// opposite outcome, so it must be changed in both together, or rows are drawn twice or not at all.
void ChooseDisconnectPositionDialog::drawItem(HDC dc, const RECT& itemRect, int controlId, int itemId,
                                              ULONG_PTR itemData)
{
    if (controlId != TAMBOLINK_IDC_COMPOSITION || !breakable(tambolink_row(composition_, itemId)))
        return;
    drawRow(dc, itemRect, itemId, itemData, false);
    const RECT marker = markerRect(itemRect);
    // The previous text colour is put back afterwards, since the device context belongs to the
    // caller.
    const COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    tambolink_drawArrowMarker(dc,
                              RECT{marker.left + ARROW_INSET, marker.top + ARROW_INSET, marker.right - ARROW_INSET,
                                   marker.bottom - ARROW_INSET},
                              true);
    SetTextColor(dc, previous);
}

void ChooseDisconnectPositionDialog::drawItemGrayed(HDC dc, const RECT& itemRect, int controlId, int itemId,
                                                    ULONG_PTR itemData)
{
    if (controlId == TAMBOLINK_IDC_COMPOSITION && !breakable(tambolink_row(composition_, itemId)))
        drawRow(dc, itemRect, itemId, itemData, true);
}

} // namespace

// Finds the interface on the lower side of a cable from the object at the cable's end. The object
// must be a cable end; the result is null for a converter with nothing below it.
ConnectionInterface tambolink_interfaceBelowCable(tagHEADER* object)
{
    LOCALASSERT(cmInt_isCableEnd(object));
    auto* phys = reinterpret_cast<tagPHYSOBJ*>(object);
    if (object->type == TYPE_CUINT) {
        const auto* cuInt = reinterpret_cast<const tagCUINT*>(object);
        if (cuInt_onLinkageController(cuInt)) {
            tagPATH* paths[2] = {};
            controller_getLinkagePaths(cuInt_getController(cuInt), paths);
            // Only a second linkage path replaces the interface. If there is none, the object
            // falls through to the general cases below.
            if (paths[1] != nullptr)
                return ConnectionInterface(paths[1]);
        }
    }
    if (physObj_isPatchport(object)) {
        // A patchport has two sides, and the one facing down is needed: side 0 if its back is
        // down, otherwise side 1.
        const bool backDown = (reinterpret_cast<const tagCONNECTOR*>(object)->wOrientation & SUB_IS_BACK) != 0;
        return ConnectionInterface(phys, backDown ? 0 : 1);
    }
    if (physObj_isConverter(object)) {
        tagHEADER* below = reinterpret_cast<tagCONNECTOR*>(object)->lpLower;
        // A converter is passed over by going on with its lower neighbour, which must itself be a
        // cable end.
        return below != nullptr ? tambolink_interfaceBelowCable(below) : ConnectionInterface();
    }
    return ConnectionInterface(phys);
}

// The side matters only for a patchport; for other objects it is ignored. On cancel the function
// returns false and leaves *result as it was.
bool tambolink_runChooseDisconnectPosition(HWND parent, tagPHYSOBJ* object, int side, ConnectionInterface* result)
{
    LOCALASSERT(object != nullptr && result != nullptr);
    const ConnectionInterface through =
        physObj_isPatchport(object) ? ConnectionInterface(object, side) : ConnectionInterface(object);
    tagTAMBOLINK* link = through.getTamboLink();
    // The dialog works on this link throughout, so the record is checked before the dialog is
    // built.
    RECORD_CHECK(link, TYPE_TAMBOLINK);
    ChooseDisconnectPositionDialog dialog(link);
    if (!dialog.doModal(parent, DISCONNECTPOS_DIALOG))
        return false;
    *result = dialog.chosen();
    return true;
}

void tambolink_registerDisconnectTemplate(HINSTANCE module)
{
    // LBS_NOTIFY is needed for the selection and double-click notifications that onCommand
    // handles. The owner-draw style brings the rows to drawItem and drawItemGrayed.
    constexpr DWORD list =
        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module, dlgtemplate_standard(
                    DISCONNECTPOS_DIALOG, "Disconnect", 200, 170,
                    {
                        DlgLText("Choose the position where the connection should be broken", -1, 7, 7, 186, 18),
                        DlgListBox(TAMBOLINK_IDC_COMPOSITION, 7, 27, 186, 115, list),
                    },
                    DlgButtonRow{18, 150, 56, true}));
}

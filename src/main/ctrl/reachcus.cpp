// REACHABLE_CONTROL_UNITS: the control units a device interface reaches,
// split into those the string's devices are defined to (Include) and the
// others (Exclude); OK defines them so.
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/hos.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "graf/ownrtext.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "strconn.h"

namespace {

constexpr int ROW_TEXT_SIZE = 64;

std::string rowText(const tagHCU* hcu)
{
    // A host control unit without a control unit, or one without a segment, keeps the empty name,
    // so the text below is formed without following a null pointer.
    const char* segment = "";
    if (hcu->lpCtrlunit != nullptr && hcu->lpCtrlunit->lpCtrlunitSegment != nullptr)
        segment = hcu->lpCtrlunit->lpCtrlunitSegment->szName;
    char text[ROW_TEXT_SIZE] = {};
    wsprintf(text, RingString(MSGID_IN), hcu->ulCuNumber, segment);
    return text;
}

// Each row carries its tagHCU pointer as item data, and the two lists themselves hold the user's
// choice: nothing is kept beside them while rows move. onInitDialog deals the reachable control
// units out to the lists, move shifts one row at a time, and onOK reads both lists back and hands
// them to devcre4_defineDevicesToCUs. No definition is changed before OK.
class ReachableCUsDialog : public WinDialog {
public:
    explicit ReachableCUsDialog(ReachableRequest& request) : WinDialog(DEVCRE4_REACHABLE_CUS_HELP, 1), r_(request) {}

protected:
    BOOL onInitDialog(HWND) override
    {
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(r_.hos, name, sizeof name);
        SetDlgItemText(hwnd, DEVCRE4_IDC_STRING, name);
        // The control's own text from the template is the format string: its %s takes the
        // interface's name, and the result goes back into the same control. Done twice, the second
        // pass would find no %s left.
        char pattern[RINGSTRING_SIZE] = {};
        GetDlgItemText(hwnd, DEVCRE4_IDC_TEXT, pattern, sizeof pattern);
        char bar[RINGSTRING_SIZE] = {};
        objectBarText(r_.hosInt != nullptr ? static_cast<const void*>(r_.hosInt) : r_.hos, bar, sizeof bar, 0);
        // Pattern and name are each cut to RINGSTRING_SIZE, so the filled text can be nearly twice
        // as long.
        char text[2 * RINGSTRING_SIZE] = {};
        wsprintf(text, pattern, bar);
        SetDlgItemText(hwnd, DEVCRE4_IDC_TEXT, text);

        // The first device stands for the whole string: its control units alone decide which rows
        // start in Include. With no devices every row starts in Exclude.
        const tagHDEV* first = r_.devices.size() > 0 ? r_.devices.at(0) : nullptr;
        for (int id : {DEVCRE4_IDC_EXCLUDE, DEVCRE4_IDC_INCLUDE})
            SendDlgItemMessage(hwnd, id, WM_SETREDRAW, FALSE, 0);
        for (tagHCU* hcu : r_.reachable) {
            const bool attached =
                first != nullptr && vla_findObjIndex(first->vlaHCus, reinterpret_cast<intptr_t>(hcu)) >= 0;
            gen_addListboxItemWithData(hwnd, attached ? DEVCRE4_IDC_INCLUDE : DEVCRE4_IDC_EXCLUDE, rowText(hcu).c_str(),
                                       reinterpret_cast<LPARAM>(hcu));
        }
        for (int id : {DEVCRE4_IDC_EXCLUDE, DEVCRE4_IDC_INCLUDE})
            SendDlgItemMessage(hwnd, id, WM_SETREDRAW, TRUE, 0);
        // Both buttons start disabled because selectIn enables one of them only when there is a
        // row to select; with both lists empty they stay so.
        EnableWindow(GetDlgItem(hwnd, DEVCRE4_IDC_ADD), FALSE);
        EnableWindow(GetDlgItem(hwnd, DEVCRE4_IDC_REMOVE), FALSE);
        if (rows(DEVCRE4_IDC_EXCLUDE) > 0)
            selectIn(DEVCRE4_IDC_EXCLUDE, 0);
        else if (rows(DEVCRE4_IDC_INCLUDE) > 0)
            selectIn(DEVCRE4_IDC_INCLUDE, 0);
        // FALSE tells the dialog manager to leave the focus where it was just set.
        SetFocus(GetDlgItem(hwnd, DEVCRE4_IDC_EXCLUDE));
        return FALSE;
    }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM && (wParam == DEVCRE4_IDC_EXCLUDE || wParam == DEVCRE4_IDC_INCLUDE)) {
            strconn_drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return 1;
        }
        return WinDialog::handleMessage(message, wParam, lParam);
    }
    LRESULT onCommand(int id, HWND, int code) override
    {
        const bool list = id == DEVCRE4_IDC_EXCLUDE || id == DEVCRE4_IDC_INCLUDE;
        if (list && code == LBN_SELCHANGE) {
            // A negative answer means that no row is selected, and then the buttons stay as they
            // are. The -1 passed on keeps the row the user has just clicked.
            if (SendDlgItemMessage(hwnd, id, LB_GETCURSEL, 0, 0) >= 0)
                selectIn(id, -1);
            return 1;
        }
        if (list && code == LBN_DBLCLK) {
            move(id);
            return 1;
        }
        if (id == DEVCRE4_IDC_ADD || id == DEVCRE4_IDC_REMOVE) {
            // The button names the direction, move wants the source: Add takes from Exclude,
            // Remove from Include.
            move(id == DEVCRE4_IDC_ADD ? DEVCRE4_IDC_EXCLUDE : DEVCRE4_IDC_INCLUDE);
            return 1;
        }
        return 0;
    }
    LRESULT onOK() override
    {
        // A device inside a director must keep at least one control unit, so an empty Include list
        // is refused and the dialog stays open. For other strings an empty list goes through.
        if (hos_isInternalDirectorDevice(r_.hos) && rows(DEVCRE4_IDC_INCLUDE) == 0) {
            di_beepMessage(hwnd, MSGID_EACH_INTERNAL_DEVICE_OF_SWITCH);
            return 0;
        }
        // Exclude is passed as well, so that definitions to the control units moved out can be
        // taken off. On a zero result the dialog stays open with both lists as the user left them.
        if (devcre4_defineDevicesToCUs(hwnd, r_.devices, controlUnits(DEVCRE4_IDC_INCLUDE),
                                       controlUnits(DEVCRE4_IDC_EXCLUDE), r_.unitText, r_.record) != 0)
            EndDialog(hwnd, IDOK);
        return 0;
    }

private:
    static int other(int list) { return list == DEVCRE4_IDC_EXCLUDE ? DEVCRE4_IDC_INCLUDE : DEVCRE4_IDC_EXCLUDE; }
    static int buttonOf(int list) { return list == DEVCRE4_IDC_EXCLUDE ? DEVCRE4_IDC_ADD : DEVCRE4_IDC_REMOVE; }
    int rows(int list) const { return static_cast<int>(SendDlgItemMessage(hwnd, list, LB_GETCOUNT, 0, 0)); }
    // The row selected in the list (-1: the one selected there already),
    // the other list's selection cleared; the list's button alone enabled.
    void selectIn(int list, int row)
    {
        // Setting a selection by message sends no LBN_SELCHANGE, so this does not come back
        // through onCommand, and the buttons have to be set here too.
        if (row >= 0)
            SendDlgItemMessage(hwnd, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendDlgItemMessage(hwnd, other(list), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EnableWindow(GetDlgItem(hwnd, buttonOf(list)), TRUE);
        EnableWindow(GetDlgItem(hwnd, buttonOf(other(list))), FALSE);
    }
    // The selected row of the list to the other one, selected there.
    void move(int from)
    {
        const auto row = static_cast<int>(SendDlgItemMessage(hwnd, from, LB_GETCURSEL, 0, 0));
        if (row < 0)
            return;
        // LB_GETTEXTLEN leaves out the terminating null, hence the extra character. Text and item
        // data are both read before the delete, after which the row number means another row or
        // none.
        std::string text(static_cast<size_t>(SendDlgItemMessage(hwnd, from, LB_GETTEXTLEN, row, 0)) + 1, '\0');
        SendDlgItemMessage(hwnd, from, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        const LPARAM data = SendDlgItemMessage(hwnd, from, LB_GETITEMDATA, row, 0);
        SendDlgItemMessage(hwnd, from, LB_DELETESTRING, row, 0);
        const int to = other(from);
        // The lists are sorted, so the new row may land anywhere and its number has to come from
        // the insertion. Moving B from Exclude into an Include of A and C gives row 1, which is
        // then selected with Remove enabled and Add disabled.
        const auto added = static_cast<int>(gen_addListboxItemWithData(hwnd, to, text.c_str(), data));
        selectIn(to, added);
    }
    std::vector<tagHCU*> controlUnits(int list) const
    {
        std::vector<tagHCU*> out;
        for (int row = 0; row < rows(list); ++row)
            out.push_back(reinterpret_cast<tagHCU*>(SendDlgItemMessage(hwnd, list, LB_GETITEMDATA, row, 0)));
        return out;
    }

    // Held by reference: the caller's request has to outlive the dialog, which it does as doModal
    // runs within the caller's call.
    ReachableRequest& r_;
};

PlatDialog reachableTemplate()
{
    // LBS_HASSTRINGS makes the owner-drawn lists keep their text, which move and strconn_drawRow
    // read back; LBS_NOTIFY brings the selection and double-click codes that onCommand handles.
    constexpr DWORD listStyle =
        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    return dlgtemplate_standard(
        DEVCRE4_REACHABLE_CUS_DIALOG, "Reachable Control Units", 300, 176,
        {
            DlgLText("Select Control Units for String:", -1, 7, 7, 112, 8),
            DlgLText("", DEVCRE4_IDC_STRING, 120, 7, 173, 8),
            DlgLText("One or more control units can be reached by interface %s.\r\nEdit the Include list so that it "
                     "contains the control units that the I/O devices should have definitions for.",
                     DEVCRE4_IDC_TEXT, 7, 20, 286, 26),
            DlgLText("E&xclude:", -1, 7, 50, 100, 8),
            DlgListBox(DEVCRE4_IDC_EXCLUDE, 7, 60, 112, 88, listStyle),
            DlgPushButton("&Add >>", DEVCRE4_IDC_ADD, 124, 82, 52, 14, WS_TABSTOP),
            DlgPushButton("<< &Remove", DEVCRE4_IDC_REMOVE, 124, 102, 52, 14, WS_TABSTOP),
            DlgLText("&Include:", -1, 181, 50, 100, 8),
            DlgListBox(DEVCRE4_IDC_INCLUDE, 181, 60, 112, 88, listStyle),
        },
        DlgButtonRow{70, 154, 56, true});
}

} // namespace

void reachcus_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, reachableTemplate());
}

int32_t strconn_runReachableCUs(HWND owner, ReachableRequest& request)
{
    // onOK ends the dialog with IDOK only after the definitions succeeded; a zero result from
    // doModal is passed on as 0.
    ReachableCUsDialog dialog(request);
    return dialog.doModal(owner, DEVCRE4_REACHABLE_CUS_DIALOG) ? IDOK : 0;
}

void strconn_drawRow(const DRAWITEMSTRUCT& item)
{
    // An empty list box asks for its focus to be drawn with item number -1, for which there is
    // neither text nor record.
    if (static_cast<int>(item.itemID) < 0)
        return;
    std::string text(static_cast<size_t>(SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0)) + 1, '\0');
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    // The item data must be the record's pointer, as both dialogs set it. Grey is worked out at
    // each drawing and not stored, so a redrawn row follows the current definitions.
    const bool grey = !devcre4_leadsToHostCU(reinterpret_cast<const void*>(item.itemData));
    OwnerText(&item, text.c_str(), grey ? TRUE : FALSE);
}

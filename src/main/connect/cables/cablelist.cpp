/*
 * Shows connections or kept cables in a multiple-selection list and lets the user assign, delete
 * or mark them as inventory. The view, the type boxes and the sort order are turned into a filter,
 * and cabledlg_fillCableList rebuilds the rows from it whenever one of them changes. Each row
 * carries the address of its record, a cable in the view of unused cables and a cable end in the
 * other two, and the actions work on those addresses. Changes run inside units of work, after
 * which the list is filled again. Type boxes and order outlast the dialog; the view does not.
 */
#include "main/connect/cablelist.h"

#include <iterator>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/gen.h"
#include "di/sort.h"
#include "main/connect/cabledlg.h"
#include "main/dlgtemplate.h"
#include "main/listbox.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t kWaitCursor = 32514;
constexpr int32_t kSetRoom = 300;

// What the list keeps for the process: the type boxes and the order.
struct CableListChoices {
    bool busAndTag = true;
    bool jumpers = true;
    bool trunks = true;
    // Also the index into kOrderButtons, so it has to stay within that table.
    int32_t order = CABLELIST_BY_USE;
};
// Shared by every opening of the dialog in this process until cabledlg_forgetCableListChoices
// resets it.
CableListChoices g_choices;

// Ties a check box to the choice it sets, so that onInitDialog and onCommand work from one table.
struct TypeBox {
    int id;
    bool CableListChoices::*kept;
};
constexpr TypeBox kTypeBoxes[] = {{CABLELIST_IDC_BUS_AND_TAG, &CableListChoices::busAndTag},
                                  {CABLELIST_IDC_JUMPERS, &CableListChoices::jumpers},
                                  {CABLELIST_IDC_TRUNKS, &CableListChoices::trunks}};
// The place in this table is the order value itself: CABLELIST_BY_USE, CABLELIST_BY_ID and
// CABLELIST_BY_COMMENT must number the buttons in this sequence.
constexpr int kOrderButtons[] = {CABLELIST_IDC_BY_USE, CABLELIST_IDC_BY_ID, CABLELIST_IDC_BY_COMMENT};

class CableListDialog : public WinDialog {
public:
    CableListDialog() : WinDialog(CABLELIST_HELP, 1) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int code) override;
    LRESULT onOK() override;

private:
    // True when the rows are cables, false when they are cable ends; it decides the texts, the
    // buttons and whether a double click edits.
    bool keptView() const { return view_ == CABLELIST_KEPT_CABLES; }
    void fill() const;
    void showView(uint32_t view);
    // The selected rows' objects in list order; none after 5241.
    std::vector<tagHEADER*> selected() const;
    void reselect(const std::vector<tagHEADER*>& objects) const;
    void changed();
    void edit();
    void remove();
    void toInventory();

    // Goes together with textFlags_: showView changes both before it fills the list.
    uint32_t view_ = CABLELIST_ALL_CONNECTIONS;
    uint32_t textFlags_ = CABLELIST_CONNECTION_TEXT;
};

BOOL CableListDialog::onInitDialog(HWND)
{
    result = 0;
    // Matches the initial value of view_, so the dialog opens on all connections whatever was
    // shown last time.
    CheckRadioButton(hwnd, CABLELIST_IDC_WITHOUT_CABLES, CABLELIST_IDC_ALL, CABLELIST_IDC_ALL);
    for (const TypeBox& box : kTypeBoxes)
        CheckDlgButton(hwnd, box.id, g_choices.*box.kept ? BST_CHECKED : BST_UNCHECKED);
    for (int button : kOrderButtons)
        CheckDlgButton(hwnd, button, button == kOrderButtons[g_choices.order] ? BST_CHECKED : BST_UNCHECKED);
    // Tab stops in dialog units, counted from the list's text. The template's headings stand 9
    // units further right, as the list begins at 7: stop 80 goes with the heading at 89, 108 with
    // 117, 152 with 161 and 288 with 297. Move a stop and its heading together.
    const int stops[] = {80, 108, 152, 288, 308};
    SendDlgItemMessage(hwnd, CABLELIST_IDC_LIST, LB_SETTABSTOPS, std::size(stops), reinterpret_cast<LPARAM>(stops));
    fill();
    return TRUE;
}

// Joins the view's bits and those of the type boxes into one filter; the order is passed
// separately.
void CableListDialog::fill() const
{
    const uint32_t filter = view_ | cabledlg_typeFilterBits(g_choices.busAndTag, g_choices.jumpers, g_choices.trunks);
    cabledlg_fillCableList(hwnd, CABLELIST_IDC_LIST, textFlags_, filter, g_choices.order);
}

void CableListDialog::showView(uint32_t view)
{
    // A click on the button already chosen would otherwise rebuild the list and lose the
    // selection.
    if (view == view_)
        return;
    view_ = view;
    // view_ has to be set by now, since keptView() reads it, and fill() in turn needs both values.
    textFlags_ = keptView() ? CABLELIST_KEPT_TEXT : CABLELIST_CONNECTION_TEXT;
    fill();
    SetDlgItemText(hwnd, CABLELIST_IDC_LAST_COLUMN,
                   RingString(keptView() ? MSGID_LAST_USED_TO_CONNECT : MSGID_CONNECTING));
    // Editing applies to connections, deleting and inventory to cables, so the buttons swap with
    // the view. The template starts with the last two disabled, in line with the first view.
    EnableWindow(GetDlgItem(hwnd, CABLELIST_IDC_EDIT), keptView() ? FALSE : TRUE);
    for (int id : {CABLELIST_IDC_DELETE, CABLELIST_IDC_INVENTORY})
        EnableWindow(GetDlgItem(hwnd, id), keptView() ? TRUE : FALSE);
}

// Tells the user when nothing is selected, so callers can simply stop on an empty result.
std::vector<tagHEADER*> CableListDialog::selected() const
{
    // The list box answers LB_ERR, a negative number, on failure; that counts as no selection.
    const auto count = static_cast<int>(SendDlgItemMessage(hwnd, CABLELIST_IDC_LIST, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(static_cast<size_t>(count > 0 ? count : 0));
    if (!rows.empty())
        SendDlgItemMessage(hwnd, CABLELIST_IDC_LIST, LB_GETSELITEMS, rows.size(),
                           reinterpret_cast<LPARAM>(rows.data()));
    std::vector<tagHEADER*> objects;
    for (int row : rows)
        objects.push_back(reinterpret_cast<tagHEADER*>(
            SendDlgItemMessage(hwnd, CABLELIST_IDC_LIST, LB_GETITEMDATA, static_cast<WPARAM>(row), 0)));
    if (objects.empty())
        gen_messageInfo(RingString(MSGID_SELECT_CABLES_FIRST));
    return objects;
}

// Each object found again is selected and scrolled to the top in turn, the
// list drawn once at the end.
void CableListDialog::reselect(const std::vector<tagHEADER*>& objects) const
{
    HWND list = GetDlgItem(hwnd, CABLELIST_IDC_LIST);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (tagHEADER* object : objects) {
        // Looks the row up by the address alone and never reads the object, so one deleted since
        // is simply not found. The same goes for an object the filter now leaves out.
        const int32_t row = listbox_getListBoxIndex(hwnd, CABLELIST_IDC_LIST, reinterpret_cast<LPARAM>(object));
        if (row < 0)
            continue;
        SendMessage(list, LB_SETSEL, TRUE, row);
        // Each pass moves the top row again, so the last object found decides where the list ends
        // up.
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Follows a finished unit of work. The rows are rebuilt because their texts and even their records
// may be out of date, and result becomes IDOK so that the caller of cabledlg_runCableList can
// learn of the change.
void CableListDialog::changed()
{
    fill();
    cancelToClose();
    result = IDOK;
}

// Runs the assignment dialog for the selected rows one after another, each in its own unit of
// work. If the second of three is cancelled, the first stays assigned and the third is not
// offered.
void CableListDialog::edit()
{
    const std::vector<tagHEADER*> rows = selected();
    bool ended = false;
    for (tagHEADER* end : rows) {
        // An earlier edit of the loop may have deleted the row's object.
        if (end->type == 0)
            continue;
        if (!uow_start(__FILE_NAME__, __LINE__))
            break;
        // A cancelled dialog must still close its unit of work, or the next uow_start would find
        // it open.
        if (!cable_runAssignCableDialog(hwnd, end, false)) {
            uow_backout();
            break;
        }
        uow_markForUpdate();
        if (!uow_end(RingString(MSGID_CHANGES_TO_CABLE_ASSIGNMENTS)))
            break;
        // Set once a unit has ended well, so the list is refreshed even if a later row stops the
        // loop.
        ended = true;
    }
    if (!ended)
        return;
    changed();
    // Comes after changed(), because filling the list clears its selection.
    reselect(rows);
}

// Deletes the selected cables in a single unit of work, so they are kept or undone together. The
// confirmation is asked before the unit starts, and rows that are not cables are passed over.
void CableListDialog::remove()
{
    const std::vector<tagHEADER*> rows = selected();
    if (rows.empty() || gen_confirmDelete(hwnd, RingString(MSGID_UNUSED_OR_INVENTORY_CABLE_S)) == 0)
        return;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    int32_t deleted = 0;
    for (tagHEADER* cable : rows)
        if (cable->type == TYPE_CABLE) {
            cable_delete(reinterpret_cast<tagCABLE*>(cable));
            ++deleted;
        }
    // With no cable among the rows there is nothing to record: the unit is backed out and the list
    // left alone.
    if (deleted == 0) {
        uow_backout();
        return;
    }
    uow_markForUpdate();
    if (uow_end(RingString(MSGID_CHANGES_TO_CABLE_ASSIGNMENTS_5246)))
        changed();
}

// Gives the selected cables the inventory text as their kept text, in one unit of work, and then
// selects the last of them again.
void CableListDialog::toInventory()
{
    const std::vector<tagHEADER*> rows = selected();
    if (rows.empty() || !uow_start(__FILE_NAME__, __LINE__))
        return;
    // Serves as the sign that something was changed as well as the row to return to.
    tagHEADER* last = nullptr;
    for (tagHEADER* cable : rows)
        if (cable->type == TYPE_CABLE) {
            cable_setKeptText(reinterpret_cast<tagCABLE*>(cable), RingString(MSGID_INVENTORY));
            last = cable;
        }
    if (last == nullptr) {
        uow_backout();
        return;
    }
    uow_markForUpdate();
    if (!uow_end(RingString(MSGID_CHANGES_TO_CABLE_ASSIGNMENTS_5246)))
        return;
    changed();
    reselect({last});
}

LRESULT CableListDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case CABLELIST_IDC_ALL:
        showView(CABLELIST_ALL_CONNECTIONS);
        return 1;
    case CABLELIST_IDC_WITHOUT_CABLES:
        showView(CABLELIST_WITHOUT_CABLES);
        return 1;
    case CABLELIST_IDC_UNUSED:
        showView(CABLELIST_KEPT_CABLES);
        return 1;
    case CABLELIST_IDC_BUS_AND_TAG:
    case CABLELIST_IDC_JUMPERS:
    case CABLELIST_IDC_TRUNKS:
        for (const TypeBox& box : kTypeBoxes) {
            // Compared with the kept choice, so the list is filled again only when the clicked box
            // really changed.
            const bool on = IsDlgButtonChecked(hwnd, box.id) == BST_CHECKED;
            if (box.id == id && on != g_choices.*box.kept) {
                g_choices.*box.kept = on;
                fill();
            }
        }
        return 1;
    case CABLELIST_IDC_BY_USE:
    case CABLELIST_IDC_BY_ID:
    case CABLELIST_IDC_BY_COMMENT:
        // The index of the clicked button is the new order. Clicking the one already in force
        // changes nothing.
        for (int32_t order = 0; order < static_cast<int32_t>(std::size(kOrderButtons)); ++order)
            if (kOrderButtons[order] == id && order != g_choices.order) {
                g_choices.order = order;
                fill();
            }
        return 1;
    case CABLELIST_IDC_LIST:
        // The Edit button is disabled in the view of unused cables, but a double click still
        // arrives, so the view is checked here.
        if (code == LBN_DBLCLK && !keptView())
            edit();
        return 1;
    case CABLELIST_IDC_EDIT:
        edit();
        return 1;
    case CABLELIST_IDC_DELETE:
        remove();
        return 1;
    case CABLELIST_IDC_INVENTORY:
        toInventory();
        return 1;
    default:
        return 0;
    }
}

LRESULT CableListDialog::onOK()
{
    EndDialog(hwnd, IDOK);
    return 1;
}

} // namespace

// Adds one family bit for each box that is on: bus and tag with trunks gives CABLE_SET_PARALLEL |
// CABLE_SET_TRUNKS, and no box gives 0.
uint32_t cabledlg_typeFilterBits(bool busAndTag, bool jumpers, bool trunks)
{
    return (busAndTag ? CABLE_SET_PARALLEL : 0u) | (jumpers ? CABLE_SET_JUMPERS : 0u) |
           (trunks ? CABLE_SET_TRUNKS : 0u);
}

// Replaces the content of the list box with the set the filter selects. It takes the dialog and
// control as arguments and uses no state of CableListDialog.
void cabledlg_fillCableList(HWND dialog, int id, uint32_t textFlags, uint32_t filter, int32_t order)
{
    ScopedCursor wait(kWaitCursor);
    OCL set = ocl_new(kSetRoom);
    const int32_t count = cable_getFilteredSet(filter, &set);
    // The set holds cables only when the filter asks for kept ones and for neither kind of
    // connection; otherwise it is sorted as cable ends. The two need different sort functions, as
    // their records differ.
    const bool kept = (filter & CABLE_SET_KEPT) != 0 && (filter & (CABLE_SET_DEFINED | CABLE_SET_UNDEFINED)) == 0;
    // By use needs no sort: the rows keep the order in which the set was delivered.
    if (order == CABLELIST_BY_ID)
        kept ? sort_cableSetByLabel(set) : sort_cmIntSet(set);
    else if (order == CABLELIST_BY_COMMENT)
        kept ? sort_cableSetByComment(set) : sort_cmIntSetByComment(set);
    HWND list = GetDlgItem(dialog, id);
    // Done even for an empty set, so that rows of the previous filter do not stay.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    if (count > 0) {
        // Drawing is off while rows are added, so the list is painted once and not per row.
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        char text[RINGSTRING_SIZE] = {};
        for (int32_t i = 0; i < count; ++i) {
            const auto* object = reinterpret_cast<const void*>(ocl_at(set, i));
            cable_show(object, text, sizeof text, textFlags);
            gen_addListboxItemWithData(dialog, id, text, reinterpret_cast<LPARAM>(object));
        }
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    }
    // Frees the set alone; the rows keep pointing at the records.
    ocl_del(set);
}

int32_t cabledlg_runCableList(HWND parent)
{
    CableListDialog dialog;
    dialog.doModal(parent, CABLELIST_DIALOG);
    return static_cast<int32_t>(dialog.getResult());
}

int32_t cabledlg_cableListCommand(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    cabledlg_runCableList(main_getMainHwnd());
    return 1;
}

// Takes effect when a dialog is next opened or filled; the boxes of one already open are not
// updated.
void cabledlg_forgetCableListChoices()
{
    g_choices = CableListChoices{};
}

void cablelist_registerTemplate(HINSTANCE module)
{
    constexpr DWORD list = LBS_NOTIFY | LBS_USETABSTOPS | LBS_EXTENDEDSEL | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT |
                           WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    // WS_GROUP is given to the first button of each set and not here: automatic radio buttons
    // clear the others of their group, so View and Sorting need separate ones. The first check box
    // also has it, which ends the View group.
    constexpr DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    plat_registerDialog(
        module,
        dlgtemplate_standard(
            CABLELIST_DIALOG, "Cable Assignments", 440, 250,
            {
                // Over the list's tab stops.
                DlgLText("ID", -1, 9, 7, 78, 8),
                DlgLText("Length", -1, 89, 7, 26, 8),
                DlgLText("Type", -1, 117, 7, 42, 8),
                DlgLText("Comment", -1, 161, 7, 130, 8),
                DlgLText("Connecting", CABLELIST_IDC_LAST_COLUMN, 297, 7, 120, 8),
                DlgListBox(CABLELIST_IDC_LIST, 7, 17, 426, 150, list),
                DlgGroupBox("View", -1, 7, 172, 130, 52),
                DlgControl("&All connections", CABLELIST_IDC_ALL, WC_BUTTON, radio | WS_GROUP, 14, 183, 118, 10),
                DlgControl("Connections &without cables", CABLELIST_IDC_WITHOUT_CABLES, WC_BUTTON, radio, 14, 196, 118,
                           10),
                DlgControl("&Unused cables", CABLELIST_IDC_UNUSED, WC_BUTTON, radio, 14, 209, 118, 10),
                DlgAutoCheckBox("&Bus and Tag", CABLELIST_IDC_BUS_AND_TAG, 146, 183, 80, 10, WS_TABSTOP | WS_GROUP),
                DlgAutoCheckBox("Fiber &Jumpers", CABLELIST_IDC_JUMPERS, 146, 196, 80, 10, WS_TABSTOP),
                DlgAutoCheckBox("Fiber &Trunks", CABLELIST_IDC_TRUNKS, 146, 209, 80, 10, WS_TABSTOP),
                DlgGroupBox("Sorting", -1, 232, 172, 100, 52),
                DlgControl("B&y Use", CABLELIST_IDC_BY_USE, WC_BUTTON, radio | WS_GROUP, 239, 183, 88, 10),
                DlgControl("By Cable &ID", CABLELIST_IDC_BY_ID, WC_BUTTON, radio, 239, 196, 88, 10),
                DlgControl("By Cable &Comment", CABLELIST_IDC_BY_COMMENT, WC_BUTTON, radio, 239, 209, 88, 10),
                DlgPushButton("&Edit...", CABLELIST_IDC_EDIT, 363, 172, 70, 14, WS_TABSTOP),
                DlgPushButton("To I&nventory", CABLELIST_IDC_INVENTORY, 363, 190, 70, 14, WS_TABSTOP | WS_DISABLED),
                DlgPushButton("&Delete", CABLELIST_IDC_DELETE, 363, 208, 70, 14, WS_TABSTOP | WS_DISABLED),
            },
            DlgButtonRow{137, 230, 56, true}));
}

// The CHPID dialog: the objects on a CHPID physically or logically, and the
// dialogs that change the CHPID or the objects, each in a unit of its own.
#include "main/chpiddlg.h"

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "di/path.h"
#include "di/route.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/rhkey.h"
#include "main/assignparts.h"
#include "main/command.h"
#include "main/connect/chainorder.h"
#include "main/connect/objedit.h"
#include "main/connect/rchpids.h"
#include "main/dlgtemplate.h"
#include "main/editchpid.h"
#include "main/listbox.h"
#include "main/mainlib.h"
#include "main/perf/tpxc.h"
#include "main/status/iostatus.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "objs/records.h"

namespace {

// Lets the user look at one CHPID and start changes to it, with the list of objects rebuilt by
// fill from the path's interfaces or from the control units. The view lives in a state shared by
// successive openings, and fill and the button logic read it from there, not from the radio
// buttons. Actions that report a change go through changed(), which sets the result the caller
// gets back, so even a later Cancel tells of it. Assigning partitions can remove the CHPID itself,
// after which the dialog stays up with little more than OK and Cancel to use.
constexpr int32_t VIEW_PHYSICAL = 1;
constexpr int32_t VIEW_LOGICAL = 2;
constexpr uint16_t LONG_TEXT = 7;
constexpr int32_t PARALLEL = 1;
constexpr uint32_t CU_TEXT = 0x01 | 0x02 | 0x08;
// The leading asterisk explains the mark that fillLogical puts before an item without a route, so
// the two must stay alike.
constexpr char NO_ROUTE_TEXT[] = "*There is no physical route for this logical connection";
constexpr char DELETED_TEXT[] = "This CHPID instance has been deleted. Press OK or Close.";
constexpr char ALL_ACTIVE_KEY[] = "TPX_ALL_IS_ACTIVE_CLOWDER";

// What the dialog remembers between openings: the view chosen last.
struct ChpidDialogRun {
    int32_t view = VIEW_PHYSICAL;
};

// The object is created on first use and lives until the program ends. Dialogs for different
// CHPIDs share it, so the view chosen for one is the view the next one opens with.
ChpidDialogRun& chpidDialogRun()
{
    static ChpidDialogRun run;
    return run;
}

PlatDialog chpidTemplate()
{
    // The two radio buttons form one group because WS_GROUP stands on Physical and next on
    // Partitions. CheckRadioButton in onInitDialog takes the first and last id as a range, so no
    // other control's id should lie between them.
    return dlgtemplate_standard(
        CHPIDDLG_DIALOG, "CHPID", 330, 196,
        {
            DlgLText("", CHPIDDLG_IDC_DESCRIPTION, 8, 6, 314, 16),
            DlgGroupBox("O&bjects on this CHPID", -1, 8, 24, 240, 118),
            DlgListBox(CHPIDDLG_IDC_OBJECTS, 14, 36, 170, 100, LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP),
            DlgPushButton("E&dit Object...", CHPIDDLG_IDC_EDIT_OBJECT, 190, 36, 52, 14, WS_TABSTOP),
            DlgPushButton("&Order...", CHPIDDLG_IDC_ORDER, 190, 54, 52, 14, WS_TABSTOP),
            DlgGroupBox("View", -1, 256, 24, 66, 44),
            DlgAutoRadioButton("Ph&ysical", CHPIDDLG_IDC_PHYSICAL, 262, 36, 56, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadioButton("&Logical", CHPIDDLG_IDC_LOGICAL, 262, 50, 56, 10),
            DlgLText(NO_ROUTE_TEXT, CHPIDDLG_IDC_NO_ROUTE, 8, 146, 314, 8, 0, WS_VISIBLE),
            DlgPushButton("&Partitions...", CHPIDDLG_IDC_PARTITIONS, 256, 76, 66, 14, WS_GROUP | WS_TABSTOP),
            DlgPushButton("&Edit...", CHPIDDLG_IDC_EDIT, 256, 94, 66, 14, WS_TABSTOP),
            DlgPushButton("&Status...", CHPIDDLG_IDC_STATUS, 256, 112, 66, 14, WS_TABSTOP),
            DlgPushButton("Per&formance...", CHPIDDLG_IDC_PERFORMANCE, 256, 130, 66, 14, WS_TABSTOP),
        },
        DlgButtonRow{70, 172, 64, true});
}

std::string barText(const void* object, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, flags);
    return text;
}

class ChpidDialog : public WinDialog {
public:
    // The CHPID is held by pointer and not owned.
    explicit ChpidDialog(tagHCHPID* chpid) : WinDialog(CHPIDDLG_HELP, 0), chpid_(chpid) {}

protected:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

private:
    // A spanned CHPID's physical side is its first instance's.
    tagHCHPID* shown() const { return rchpids_firstSpannedInstance(chpid_); }
    // Looked up afresh at each call, not cached, and it can be null, which the callers test for.
    tagPATH* path() const { return HChpid_findPath(shown(), HChpid_machine(shown())); }
    void fill();
    void fillPhysical();
    void fillLogical();
    void updateButtons();
    void changed();
    void editObject_();
    void order();
    void edit();
    void partitions();
    void performance();

    tagHCHPID* chpid_;
};

// The note about missing routes belongs to the logical view and is hidden first.
void ChpidDialog::fillPhysical()
{
    ShowWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_NO_ROUTE), SW_HIDE);
    tagPATH* p = path();
    std::vector<void*> interfaces;
    // The null test has to stand before the interface count, which is asked of the path. Without a
    // path the vector stays empty and the list is filled with zero interfaces.
    for (int32_t i = 0; p != nullptr && i < logcableSrc_getnSubCmInts(p); ++i)
        interfaces.push_back(logcableSrc_getSubCmInt(p, i));
    listbox_fillConnectionTargets(hwnd, CHPIDDLG_IDC_OBJECTS, p, interfaces.data(),
                                  static_cast<int32_t>(interfaces.size()));
}

void ChpidDialog::fillLogical()
{
    HWND list = GetDlgItem(hwnd, CHPIDDLG_IDC_OBJECTS);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Drawing is switched off while items are added to avoid flicker. It must be switched on again
    // below, and the explicit InvalidateRect then paints what was added meanwhile.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    OclTemplate<tagHCU> cus(16);
    // The control units come from the CHPID the dialog was opened for, while their routes are
    // judged by the first spanned instance, which stands for the physical side.
    HChpid_HCuSet(chpid_, cus.getOclRef());
    sort_HCuSetById(cus.getOcl());
    tagHCHPID* first = shown();
    for (tagHCU* cu : cus.toVector()) {
        // The route is asked of the link as the first instance's.
        tagHCUCHPID* link = HCuChpid_find(cu, chpid_);
        bool routed = false;
        if (link != nullptr) {
            // The link is changed in place just for the route query and put back right after it.
            // An early exit between the two assignments would leave the control unit linked to the
            // wrong instance.
            tagHCHPID* own = link->lpHChpid;
            link->lpHChpid = first;
            routed = HCuChpid_hasARoute(link) != 0;
            link->lpHChpid = own;
        }
        char text[HOST_TEXT_SIZE] = {};
        HCu_text(cu, text, CU_TEXT);
        // An asterisk marks a control unit with no route, and also one for which no link to this
        // CHPID was found, because routed then keeps its false.
        const std::string item = (routed ? "" : "*") + std::string(text);
        gen_addListboxItemWithData(hwnd, CHPIDDLG_IDC_OBJECTS, item.c_str(), reinterpret_cast<LPARAM>(cu));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetDlgItemText(hwnd, CHPIDDLG_IDC_NO_ROUTE, NO_ROUTE_TEXT);
    // Whether the note appears is asked of the first instance as a whole and not derived from the
    // asterisks set in the loop.
    ShowWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_NO_ROUTE), HChpid_hasMissingRoutes(first) ? SW_SHOW : SW_HIDE);
}

void ChpidDialog::fill()
{
    if (chpidDialogRun().view == VIEW_LOGICAL)
        fillLogical();
    else
        fillPhysical();
    // Has to follow the filling, since the buttons depend on the number of items.
    updateButtons();
}

// Editing needs at least one object. Ordering needs two or more, the physical view and a path of
// type PARALLEL; with one object there is nothing to reorder.
void ChpidDialog::updateButtons()
{
    const LRESULT count = SendDlgItemMessage(hwnd, CHPIDDLG_IDC_OBJECTS, LB_GETCOUNT, 0, 0);
    tagPATH* p = path();
    EnableWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_EDIT_OBJECT), count > 0);
    EnableWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_ORDER),
                 count > 1 && chpidDialogRun().view == VIEW_PHYSICAL && p != nullptr && path_isType(p, PARALLEL));
}

BOOL ChpidDialog::onInitDialog(HWND focusControl)
{
    CheckRadioButton(hwnd, CHPIDDLG_IDC_PHYSICAL, CHPIDDLG_IDC_LOGICAL,
                     chpidDialogRun().view == VIEW_LOGICAL ? CHPIDDLG_IDC_LOGICAL : CHPIDDLG_IDC_PHYSICAL);
    // The selection is set after filling, because the items do not exist before. In an empty list
    // LB_SETCURSEL merely returns an error.
    fill();
    SendDlgItemMessage(hwnd, CHPIDDLG_IDC_OBJECTS, LB_SETCURSEL, 0, 0);
    SetDlgItemText(hwnd, CHPIDDLG_IDC_DESCRIPTION, barText(chpid_, LONG_TEXT).c_str());
    // Keeps the user away from partitions(), which asserts that MDF is not active on the machine.
    EnableWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_PARTITIONS), !machine_MDFActive(HChpid_machine(chpid_)));
    EnableWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_PERFORMANCE), tpxc_isPerformanceDataAvailable());
    return WinDialog::onInitDialog(focusControl);
}

// After a committed change made from here: the dialog ends with 1 and
// Cancel reads "Close".
void ChpidDialog::changed()
{
    // Kept apart from the way the dialog is closed: main_runDlgChpid returns this value, so a
    // change followed by Cancel still gives 1.
    result = 1;
    SetDlgItemText(hwnd, IDCANCEL, RingString(MSGID_CLOSE));
}

void ChpidDialog::editObject_()
{
    const LRESULT at = SendDlgItemMessage(hwnd, CHPIDDLG_IDC_OBJECTS, LB_GETCURSEL, 0, 0);
    // This can happen with a filled list, for example after a switch to the logical view, which
    // rebuilds the items and leaves none selected.
    if (at == LB_ERR) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    // Items in either view must carry a pointer to an object that starts with a tagHEADER, as
    // editObject works on that. fillLogical stores the control unit itself.
    auto* object = reinterpret_cast<tagHEADER*>(SendDlgItemMessage(hwnd, CHPIDDLG_IDC_OBJECTS, LB_GETITEMDATA, at, 0));
    if (editObject(object, hwnd)) {
        fill();
        // Refilling discards the selection, so the edited object is searched again by its pointer,
        // which still fits if its text or position has changed.
        gen_selectListBoxItem(hwnd, CHPIDDLG_IDC_OBJECTS, reinterpret_cast<LPARAM>(object));
        updateButtons();
        changed();
    }
}

void ChpidDialog::order()
{
    tagPATH* p = path();
    // A nonzero result means the order was changed, and then the list is rebuilt. Without a path
    // there is nothing to order.
    if (p != nullptr && main_reorderConnections(hwnd, &p->hdr) != 0) {
        fill();
        changed();
    }
}

void ChpidDialog::edit()
{
    if (main_runDlgEditChpid(hwnd, chpid_) != 0) {
        // The description is built from the CHPID's current data and has to be made again after an
        // edit.
        SetDlgItemText(hwnd, CHPIDDLG_IDC_DESCRIPTION, barText(chpid_, LONG_TEXT).c_str());
        changed();
    }
}

void ChpidDialog::partitions()
{
    LOCALASSERT(!machine_MDFActive(HChpid_machine(chpid_)));
    // The CHPID's key as it was: the assignment may take its instance away.
    RHKey key;
    // The key is taken before the dialog runs, because afterwards the CHPID may be gone and its
    // fields could not be read.
    RHKey_chpid(key, chpid_->lpChpidProc->szProcId, chpid_->ulChpid, chpid_->ulCssId);
    tagHCHPID* chpid = chpid_;
    if (main_runDlgAssignPartitions(1, &chpid, 1, hwnd) == 0)
        return;
    // Reported before the check for deletion, as the change is committed whether or not the CHPID
    // still exists.
    changed();
    // The lookup goes by the saved key and does not touch chpid_. If the CHPID is found, the
    // dialog carries on as before.
    if (HFind(key) != nullptr)
        return;
    // These controls lead to code that uses chpid_, so they are disabled together. A new button
    // that works on the CHPID must be added to this list.
    for (int id : {CHPIDDLG_IDC_PARTITIONS, CHPIDDLG_IDC_EDIT, CHPIDDLG_IDC_STATUS, CHPIDDLG_IDC_PERFORMANCE,
                   CHPIDDLG_IDC_EDIT_OBJECT, CHPIDDLG_IDC_ORDER, CHPIDDLG_IDC_PHYSICAL, CHPIDDLG_IDC_LOGICAL})
        EnableWindow(GetDlgItem(hwnd, id), FALSE);
    SendDlgItemMessage(hwnd, CHPIDDLG_IDC_OBJECTS, LB_RESETCONTENT, 0, 0);
    // The line for missing routes is reused for this message. It may be hidden at this point, as
    // in the physical view, and so is shown explicitly.
    SetDlgItemText(hwnd, CHPIDDLG_IDC_NO_ROUTE, DELETED_TEXT);
    ShowWindow(GetDlgItem(hwnd, CHPIDDLG_IDC_NO_ROUTE), SW_SHOW);
}

void ChpidDialog::performance()
{
    tagPATH* p = path();
    // The data is shown if the path lies in the active clowder or the profile switch is set. The
    // switch also covers a CHPID without a path, since the path is tested for null first.
    if ((p != nullptr && path_isInActiveClowder(p)) || GetProfileBoolean(getINISectionName(), ALL_ACTIVE_KEY)) {
        tpxc_showPerformanceData(hwnd, chpid_);
        return;
    }
    char number[8] = {};
    // At least two hex digits with a leading zero: number 5 becomes "05" and 26 becomes "1A".
    wsprintf(number, "%02lX", static_cast<unsigned long>(chpid_->ulChpid));
    gen_messageWarning(RingStringFilled(MSGID_NOT_IN_ACTIVE_CLOWDER, number).c_str());
}

LRESULT ChpidDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CHPIDDLG_IDC_PHYSICAL:
    case CHPIDDLG_IDC_LOGICAL:
        // An automatic radio button has already changed its state when its notification arrives.
        // Testing the state means the view follows the button that is now on, and a notification
        // from the other one is ignored.
        if (IsDlgButtonChecked(hwnd, id) == BST_CHECKED) {
            chpidDialogRun().view = id == CHPIDDLG_IDC_LOGICAL ? VIEW_LOGICAL : VIEW_PHYSICAL;
            fill();
        }
        return 0;
    case CHPIDDLG_IDC_OBJECTS:
        if (notificationCode == LBN_DBLCLK)
            editObject_();
        return 0;
    case CHPIDDLG_IDC_EDIT_OBJECT:
        editObject_();
        return 0;
    case CHPIDDLG_IDC_ORDER:
        order();
        return 0;
    case CHPIDDLG_IDC_EDIT:
        edit();
        return 0;
    case CHPIDDLG_IDC_PARTITIONS:
        partitions();
        return 0;
    case CHPIDDLG_IDC_STATUS:
        iostatus_runChpidStatusSheet(hwnd, chpid_);
        return 0;
    case CHPIDDLG_IDC_PERFORMANCE:
        performance();
        return 0;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// OK yields 1 even if nothing was changed, while Cancel does so just after a change.
// main_editPathChpid relies on this to tell "go on" from "stop".
LRESULT ChpidDialog::onOK()
{
    result = 1;
    EndDialog(hwnd, 1);
    return 0;
}

// Asserts that a path is selected, but that path may have no CHPID, so callers must check for
// null.
tagHCHPID* selectedChpid()
{
    tagHEADER* selected = command_selection();
    LOCALASSERT(selected != nullptr && selected->type == TYPE_PATH);
    return path_findHChpid(record_as<tagPATH>(selected));
}

} // namespace

// The value of doModal is dropped in favour of the dialog's own result, which also records changes
// made before a Cancel.
int32_t main_runDlgChpid(HWND owner, tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID);
    imt_printf("main_runDlgChpid: %s", barText(chpid, OBJBAR_DEFAULTS).c_str());
    ChpidDialog dialog(chpid);
    dialog.doModal(owner, CHPIDDLG_DIALOG);
    return static_cast<int32_t>(dialog.getResult());
}

int32_t main_editPathChpid(HWND owner, tagPATH* path)
{
    LOCALASSERT(path != nullptr && path->hdr.type == TYPE_PATH);
    OclTemplate<tagHCHPID> chpids(4);
    path_HChpidSet(path, chpids.getOclRef());
    // Such a path has no physical channel to show, so the user gets a message naming its one CHPID
    // and no dialog opens.
    if (path_isNAPath(path)) {
        LOCALASSERT(chpids.size() == 1);
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(chpids.toVector().front(), name, sizeof name);
        MessageBox(owner, RingStringFilled(MSGID_CHPID_HAS_NO_PHYSICAL_CHANNEL, name).c_str(), main_getCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (chpids.size() == 0) {
        MessageBox(owner, RingStringFilled(MSGID_PHYSICAL_CHANNEL_HAS_NO_CHPID, path_szPhysicalNumber(path)).c_str(),
                   main_getCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    int32_t result = 0;
    // The CHPIDs of the path are shown one after the other until a dialog returns 0. With three
    // CHPIDs, OK on the first and a plain Cancel on the second, the third is not opened and the
    // result is 1.
    for (tagHCHPID* chpid : chpids.toVector()) {
        if (main_runDlgChpid(owner, chpid) == 0)
            break;
        result = 1;
    }
    return result;
}

// Returns 1 whether or not a dialog was opened, and the dialog's own result is not passed on.
int32_t chpidcmd_showChpid(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (tagHCHPID* chpid = selectedChpid())
        main_runDlgChpid(main_getHWndDisplay(), chpid);
    return 1;
}

// Must run before main_runDlgChpid, which opens the template by the id CHPIDDLG_DIALOG.
void chpiddlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, chpidTemplate());
}

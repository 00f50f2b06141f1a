/*
 * Runs the modal list of control units for a controller, or for one segment of it, and starts the
 * commands on the selected rows. The two pcuhcu_ entry points check the records and open the
 * dialog; onInitDialog then finds the list control, fills it and preselects rows, and onCommand
 * passes clicks and list notifications to the handlers. Handlers that alter data call changed(),
 * which queries the control units again and recomputes the buttons. A command can remove the
 * controller itself, so its record type is tested before it is queried for control units.
 */
#include "main/connect/culist.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/route.h"
#include "hi/hiframe.h"
#include "main/connect/conncontext.h"
#include "main/connect/conntexts.h"
#include "main/connect/procconn.h"
#include "main/connect/rchpids.h"
#include "main/ctrl/cudialogs.h"
#include "main/devcre1.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/perf/tpxc.h"
#include "main/status/iostatus.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t CULIST_ACCESS_KIND = 1;
constexpr int32_t CULIST_WAIT_CURSOR = 32514;
constexpr int32_t CULIST_INITIAL_CAPACITY = 32;
// HCu_text: the CU number.
constexpr uint32_t CULIST_CU_NUMBER_TEXT = 0x01;

// The buttons that need a controller.
constexpr int kCuListCommandButtons[] = {
    CULIST_IDC_CREATE,  CULIST_IDC_EDIT,   CULIST_IDC_CONNECTIONS, CULIST_IDC_DELETE,
    CULIST_IDC_DEVICES, CULIST_IDC_STATUS, CULIST_IDC_PERFORMANCE, CULIST_IDC_ADD_EXISTING,
};

// The buttons form one column in steps of 18 units, from y 7 to y 211, so the last ends at 225
// within the height of 230. One more button would end at 243 and needs a taller dialog.
PlatDialog cuListTemplate()
{
    constexpr int x = 250;
    constexpr int w = 66;
    auto button = [](const char* text, int id, int y) { return DlgPushButton(text, id, x, y, w, 14, WS_TABSTOP); };
    return PlatDialog{nullptr,
                      static_cast<UINT>(CULIST_DIALOG),
                      "Control Unit List",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      324,
                      230,
                      {
                          DlgLText("", CULIST_IDC_HEADING, 7, 7, 236, 10),
                          DlgControl("", CULIST_IDC_LIST, "CUListView", WS_BORDER | WS_TABSTOP, 7, 20, 236, 188),
                          DlgLText("*Has one or more connections to CHPIDs without a physical route",
                                   CULIST_IDC_NO_ROUTE, 7, 212, 236, 10),
                          DlgDefPushButton("OK", IDOK, x, 7, w, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 25, w, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 43, w, 14, WS_TABSTOP),
                          button("&Edit...", CULIST_IDC_EDIT, 67),
                          button("C&reate...", CULIST_IDC_CREATE, 85),
                          button("&Delete", CULIST_IDC_DELETE, 103),
                          button("&Add Existing...", CULIST_IDC_ADD_EXISTING, 121),
                          button("I/O De&vices...", CULIST_IDC_DEVICES, 139),
                          button(CULIST_CONNECTIONS, CULIST_IDC_CONNECTIONS, 157),
                          button("&Status...", CULIST_IDC_STATUS, 175),
                          button("&Performance...", CULIST_IDC_PERFORMANCE, 193),
                          button("Co&lumns...", CULIST_IDC_COLUMNS, 211),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// A null segment means that the whole controller is listed. The subsystem is taken from the
// controller here, for the edit and create handlers to pass on.
ControlUnitListDialog::ControlUnitListDialog(tagCONTROLLER* controller, tagSEGMENT* segment)
    : WinDialog(CULIST_HELP, CULIST_ACCESS_KIND), controller_(controller), segment_(segment),
      subsystem_(controller != nullptr ? controller->lpSubsystem : nullptr)
{
    // The template names the window class CUListView, and Windows can create a dialog control only
    // when its class is registered, so this has to precede doModal.
    HeaderListView::registerWindowClasses();
}

// Goes by the type tag of the record, because addExisting can merge the controller away while the
// dialog is open. controller_ must not be null here.
bool ControlUnitListDialog::controllerExists() const
{
    return reinterpret_cast<const tagHEADER*>(controller_)->type == TYPE_CONTROLLER;
}

void ControlUnitListDialog::enable(int id, bool on) const
{
    EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

// A segment, when set, narrows the query to its own control units. A controller that is gone gives
// an empty vector without any query. The collection is local, so the pointers are handed out in a
// vector.
std::vector<tagHCU*> ControlUnitListDialog::getControlUnits()
{
    OclTemplate<tagHCU> cus(CULIST_INITIAL_CAPACITY);
    if (!controllerExists())
        return {};
    if (segment_ != nullptr)
        segment_HCuSet(segment_, cus.getOclRef());
    else
        controller_HCuSet(controller_, cus.getOclRef());
    return cus.toVector();
}

// Must run after every change of the list or the selection. The order matters: buttons are first
// set by the selection count, and the later steps only switch buttons off again.
void ControlUnitListDialog::updateControls()
{
    ScopedCursor wait(CULIST_WAIT_CURSOR);
    const std::vector<tagHCU*> listed = list_->getAllObjects();
    // A control unit deleted with its controller is no record any more.
    const bool noRoute = std::any_of(listed.begin(), listed.end(), [](const tagHCU* cu) {
        // The type test has to come first, so that HCu_hasMissingRoutes is not asked about a
        // deleted record that the list still holds.
        return reinterpret_cast<const tagHEADER*>(cu)->type == TYPE_HCU && HCu_hasMissingRoutes(cu) != 0;
    });
    ShowWindow(GetDlgItem(hwnd, CULIST_IDC_NO_ROUTE), noRoute ? SW_SHOW : SW_HIDE);
    const int selected = list_->getSelectionCount();
    SetDlgItemText(hwnd, CULIST_IDC_CONNECTIONS, selected > 1 ? CULIST_CONNECT_ALIKE : CULIST_CONNECTIONS);
    enable(CULIST_IDC_CREATE, true);
    // With no row selected these four are off and Create stays on; with one row they are on; with
    // three rows only Create, the connections button and Delete remain usable.
    for (int id : {CULIST_IDC_EDIT, CULIST_IDC_DEVICES, CULIST_IDC_STATUS, CULIST_IDC_PERFORMANCE})
        enable(id, selected == 1);
    // Delete takes the whole selection, so it follows any selection.
    enable(CULIST_IDC_CONNECTIONS, selected > 0);
    enable(CULIST_IDC_DELETE, selected > 0);
    if (!tpxc_isPerformanceDataAvailable())
        enable(CULIST_IDC_PERFORMANCE, false);
    // Comes last so that it overrides whatever the selection allowed. OK, Cancel, Help and Columns
    // are not in the array and keep working.
    if (!controllerExists())
        for (int id : kCuListCommandButtons)
            enable(id, false);
}

// Selects the first control unit and, if getMultiCus() allows several, those that can be grouped
// with it. For default addresses 0, 0, 1, 1 the second unit is skipped as a duplicate, the third
// is taken if it passes the group check, and the fourth gets its chance only if the third failed.
void ControlUnitListDialog::preselect(const std::vector<tagHCU*>& cus)
{
    if (cus.empty())
        return;
    std::vector<tagHCU*> chosen{cus.front()};
    if (getMultiCus() != 0)
        for (size_t i = 1; i < cus.size(); ++i) {
            tagHCU* cu = cus[i];
            const bool distinct = std::none_of(chosen.begin(), chosen.end(), [cu](const tagHCU* other) {
                return other->ulDefaultCuAddr == cu->ulDefaultCuAddr;
            });
            // The check pairs the candidate with the first unit only, not with the others chosen
            // so far.
            if (distinct && rchpids_checkCuGroup({cus.front(), cu}, false))
                chosen.push_back(cu);
        }
    list_->selectObjects(chosen);
}

BOOL ControlUnitListDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    ScopedCursor wait(CULIST_WAIT_CURSOR);
    // The cast yields null both when the control is absent and when it is another kind of list.
    // list_ has to be set before preselect and updateControls, which use it untested.
    list_ = dynamic_cast<ObjectListView<tagHCU*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, CULIST_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the control-unit list is not a control-unit list view");
    // The heading names the segment if there is one, otherwise the controller.
    const void* named = segment_ != nullptr ? static_cast<const void*>(segment_) : controller_;
    SetDlgItemText(hwnd, CULIST_IDC_HEADING,
                   conntexts_withTexts(RingString(MSGID_LIST_OF_CONTROL_UNITS_FOR), {conntexts_name(named)}).c_str());
    const std::vector<tagHCU*> cus = getControlUnits();
    // The rows must be in the list before preselect can select any of them.
    list_->init(CULIST_LIST_NAME, cus, true);
    preselect(cus);
    ShowWindow(GetDlgItem(hwnd, CULIST_IDC_ADD_EXISTING),
               controller_isInternalDirectorCU(controller_) ? SW_SHOW : SW_HIDE);
    updateControls();
    return TRUE;
}

// Reports an empty selection itself, so callers just stop on an empty vector or let their loop run
// zero times.
std::vector<tagHCU*> ControlUnitListDialog::selectedOrComplain() const
{
    std::vector<tagHCU*> chosen = list_->getSelectedObjects();
    if (chosen.empty())
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
    return chosen;
}

// The common end of a successful change: new rows first, then the buttons, which depend on those
// rows and their selection.
void ControlUnitListDialog::changed()
{
    list_->setObjects(getControlUnits());
    updateControls();
    cancelToClose();
}

void ControlUnitListDialog::edit()
{
    for (tagHCU* cu : selectedOrComplain())
        if (pcuhcu_editControlUnit(hwnd, cu, segment_, controller_, subsystem_, nullptr) != 0)
            changed();
}

void ControlUnitListDialog::create()
{
    if (pcuhcu_createControlUnit(hwnd, segment_, controller_, subsystem_) != 0)
        changed();
}

// Deletes the selected control units as one undoable step: either all deletions are kept or
// uow_backout takes them back together.
void ControlUnitListDialog::deleteSelected()
{
    const std::vector<tagHCU*> cus = selectedOrComplain();
    if (cus.empty())
        return;
    const bool internal = controller_isInternalDirectorCU(controller_);
    if (internal) {
        int pressed = IDNO;
        gen_messageBox(&pressed, hwnd, RingString(MSGID_THIS_CONTROL_UNIT_IS_INTERNAL), hi_caption(),
                       MB_YESNO | MB_ICONEXCLAMATION);
        if (pressed != IDYES)
            return;
    }
    char name[HOST_TEXT_SIZE] = {};
    HCu_text(cus.front(), name, CULIST_CU_NUMBER_TEXT, sizeof name);
    // Both questions come before uow_start, so a refusal leaves nothing to back out.
    if (gen_confirmDelete(hwnd, name) == 0)
        return;
    char undo[RINGSTRING_SIZE] = {};
    std::snprintf(undo, sizeof undo, RingString(MSGID_DELETE_OF_CU),
                  static_cast<unsigned long>(cus.front()->ulCuNumber));
    uow_start(__FILE_NAME__, __LINE__);
    // Stops painting while records shown in the list disappear. The loop below leaves by break,
    // not return, so that painting is switched on again on failure too.
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
    bool failed = false;
    for (tagHCU* cu : cus) {
        tagCTRLUNIT* unit = cu->lpCtrlunit;
        RECORD_CHECK(unit, TYPE_CTRLUNIT);
        if (internal) {
            OclTemplate<tagDEVICE> devices(CULIST_INITIAL_CAPACITY);
            ctrlunit_deviceSet(unit, devices.getOclRef());
            // For an internal director the devices of the unit go before the unit itself. An empty
            // set is skipped and does not count as a failure.
            if (devices.size() > 0 && !device_deleteSet(hwnd, devices.getOcl())) {
                failed = true;
                break;
            }
        }
        if (!ctrlunit_delete(hwnd, unit)) {
            failed = true;
            break;
        }
    }
    if (failed) {
        uow_backout();
    } else {
        uow_markForBuild();
        // The list is reloaded only when uow_end reports success; after a backout the rows already
        // match the data.
        if (uow_end(undo) != 0)
            changed();
    }
    SendMessage(hwnd, WM_SETREDRAW, TRUE, 0);
    // WM_SETREDRAW with TRUE does not repaint by itself, so the whole window is invalidated.
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Has three outcomes: nothing added, the list reloaded, or the dialog closed because the
// controller no longer exists.
void ControlUnitListDialog::addExisting()
{
    if (pcuhcu_addExistingCuToInternalController(hwnd, controller_) == 0)
        return;
    if (controllerExists()) {
        changed();
        return;
    }
    // Merged away: nothing is left to list.
    updateControls();
    cancelToClose();
    EndDialog(hwnd, result);
}

void ControlUnitListDialog::editDevices()
{
    for (tagHCU* cu : selectedOrComplain())
        if (devcre1_runCuDeviceList(hwnd, cu) != 0)
            changed();
}

// Edits the connections of one or several control units. A group must first pass the address order
// check and then be confirmed by the user; if the check fails, the confirmation is not asked for.
void ControlUnitListDialog::editConnections()
{
    const std::vector<tagHCU*> cus = selectedOrComplain();
    if (cus.empty())
        return;
    if (cus.size() > 1 && (!rchpids_checkCuaddOrder(cus, hwnd) || !rchpids_confirmCuGroup(cus, hwnd)))
        return;
    ConnectionContext context;
    context.begin();
    const bool applied = rchpids_editProcessorConnections(hwnd, cus, &context);
    // The context may already have been ended during the edit, so end() is called only while it is
    // still active.
    if (context.isActive())
        context.end();
    // A commit made on the way counts as a change even if the edit itself returned false.
    if (applied || context.isCommitted())
        changed();
}

void ControlUnitListDialog::showStatus()
{
    const std::vector<tagHCU*> cus = selectedOrComplain();
    if (cus.empty())
        return;
    LOCALASSERT(cus.size() == 1);
    if (iostatus_showCuStatus(hwnd, cus.front())) {
        // Reloads as changed() does but without cancelToClose, so viewing the status does not turn
        // Cancel into Close.
        list_->setObjects(getControlUnits());
        updateControls();
    }
}

void ControlUnitListDialog::showPerformance()
{
    const std::vector<tagHCU*> cus = selectedOrComplain();
    if (!cus.empty())
        tpxc_showPerformanceData(hwnd, cus.front());
}

// Returns 1 for the ids handled here. Others, such as OK, Cancel and Help, go to the base class.
LRESULT ControlUnitListDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case CULIST_IDC_EDIT:
        edit();
        return 1;
    case CULIST_IDC_CREATE:
        create();
        return 1;
    case CULIST_IDC_DELETE:
        deleteSelected();
        return 1;
    case CULIST_IDC_ADD_EXISTING:
        addExisting();
        return 1;
    case CULIST_IDC_DEVICES:
        editDevices();
        return 1;
    case CULIST_IDC_CONNECTIONS:
        editConnections();
        return 1;
    case CULIST_IDC_STATUS:
        showStatus();
        return 1;
    case CULIST_IDC_PERFORMANCE:
        showPerformance();
        return 1;
    case CULIST_IDC_COLUMNS:
        list_->chooseColumns();
        return 1;
    case CULIST_IDC_LIST:
        // A double-click does the same as the connections button; a selection change only
        // recomputes the buttons.
        if (notificationCode == HLVN_DBLCLK)
            editConnections();
        else if (notificationCode == HLVN_SELCHANGE)
            updateControls();
        return 1;
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Lists all control units of the controller. The subsystem is checked too, because the dialog
// hands it to the edit and create commands.
bool pcuhcu_listControlUnits(HWND parent, tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RECORD_CHECK(controller->lpSubsystem, TYPE_SUBSYSTEM);
    ControlUnitListDialog dialog(controller, nullptr);
    return dialog.doModal(parent, CULIST_DIALOG);
}

// The chain from segment to controller to subsystem is checked link by link, as each check follows
// the pointer verified before it.
void pcuhcu_listSegmentControlUnits(HWND parent, tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RECORD_CHECK(segment->lpController, TYPE_CONTROLLER);
    RECORD_CHECK(segment->lpController->lpSubsystem, TYPE_SUBSYSTEM);
    ControlUnitListDialog dialog(segment->lpController, segment);
    dialog.doModal(parent, CULIST_DIALOG);
}

void culist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, cuListTemplate());
}

// The Switch dialog (604): the header of one switch, the list of its
// installed ports, the port actions over the selection, the configuration
// the diagram visualises, and the switch's own dialogs.
#include "main/dir/dirdlg.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/dircfgr.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "dirsmall.h"
#include "main/dir/dcfglist.h"
#include "main/dir/dircred.h"
#include "main/dlgtemplate.h"
#include "main/headerlistview.h"
#include "main/savedlist.h"
#include "main/status/iostatus.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr int32_t DIRDLG_ACCESS_KIND = 1;
constexpr int32_t DIRDLG_WAIT_CURSOR = 32514;

// The value is shown in uppercase hex with no prefix and no leading zeros: 0x0A gives "A" and zero
// gives "0".
std::string dirdlg_hex(unsigned long value)
{
    char text[16] = {};
    std::snprintf(text, sizeof text, "%lX", value);
    return text;
}

// The port logic record may be null, so that test has to stand before the read of its type. The
// socket itself is not tested, and updateButtons rules out a null one before calling.
bool dirdlg_isDirectorPort(const tagDIRSOC* socket)
{
    return (socket->wFlags & DIRSOC_CUP) == 0 && socket->lpDirPL != nullptr && socket->lpDirPL->type == TYPE_DIRPORT;
}

// The action buttons share one column at x 318 and differ only in y: 17 units apart inside a
// group, 23 between groups, as from 132 to 155. A button added to a group moves all those below
// it, and the last must stay within the height of 262.
PlatDialog dirdlgTemplate()
{
    constexpr int x = 318;
    constexpr int w = 70;
    auto button = [](const char* text, int id, int y) { return DlgPushButton(text, id, x, y, w, 14, WS_TABSTOP); };
    auto label = [](const char* text, int x0, int y) { return DlgLText(text, -1, x0, y, 58, 8); };
    // SS_NOPREFIX shows an ampersand in a value, such as one in the description, as a character;
    // without it the control would take it as the mark of an underlined letter.
    auto field = [](int id, int x0, int y, int width) { return DlgLText("", id, x0, y, width, 8, SS_NOPREFIX); };
    return PlatDialog{nullptr,
                      static_cast<UINT>(DIRDLG_DIALOG),
                      "Switch",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      396,
                      262,
                      {
                          label("Switch ID:", 7, 7),
                          field(DIRDLG_IDC_SWITCH_ID, 66, 7, 40),
                          label("Switch address:", 110, 7),
                          field(DIRDLG_IDC_SWITCH_ADDRESS, 170, 7, 40),
                          label("Type-model:", 7, 18),
                          field(DIRDLG_IDC_TYPE_MODEL, 66, 18, 80),
                          label("Description:", 7, 29),
                          field(DIRDLG_IDC_DESCRIPTION, 66, 29, 240),
                          label("Internal CU:", 7, 40),
                          field(DIRDLG_IDC_INTERNAL_CU, 66, 40, 40),
                          label("Internal device:", 110, 40),
                          field(DIRDLG_IDC_INTERNAL_DEVICE, 170, 40, 40),
                          label("Ports:", 7, 51),
                          field(DIRDLG_IDC_PORT_COUNT, 66, 51, 40),
                          label("Port range:", 110, 51),
                          field(DIRDLG_IDC_PORT_RANGE, 170, 51, 60),
                          label("Visualized configuration:", 7, 65),
                          DlgComboBox(DIRDLG_IDC_CONFIG, 90, 63, 140, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                          DlgControl("", DIRDLG_IDC_LIST, "PortListView", WS_BORDER | WS_TABSTOP, 7, 80, 304, 175),
                          DlgDefPushButton("OK", IDOK, x, 7, w, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, x, 24, w, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, x, 41, w, 14, WS_TABSTOP),
                          button("&Connect...", DIRDLG_IDC_CONNECT, 64),
                          button("&Disconnect", DIRDLG_IDC_DISCONNECT, 81),
                          button("Port &Attributes...", DIRDLG_IDC_PORT_ATTRIBUTES, 98),
                          button("Fiber &Link...", DIRDLG_IDC_FIBER_LINK, 115),
                          button("Port S&tatus...", DIRDLG_IDC_PORT_STATUS, 132),
                          button("&Edit...", DIRDLG_IDC_EDIT, 155),
                          button("&Status...", DIRDLG_IDC_STATUS, 172),
                          button("Con&figs...", DIRDLG_IDC_CONFIGS, 189),
                          button("Sa&ve Port List...", DIRDLG_IDC_SAVE, 212),
                          button("Col&umns...", DIRDLG_IDC_COLUMNS, 229),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

} // namespace

// Fills the header both when the dialog opens and after edit(), so each field is written every
// time, the blank ones too. The dialog passed must hold all the controls named here.
void dircred_showSwitchHeader(HWND dialog, const tagDIR* dir)
{
    const tagHSWITCH* hswitch = dir->lpHSwitch;
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    SetDlgItemText(dialog, DIRDLG_IDC_SWITCH_ID, dirdlg_hex(hswitch->ulSwitchNum).c_str());
    // The flag decides, not the number: ulSwitchAddr can hold a value while the switch has no
    // address, as the Edit dialog leaves the old one there when the field is blanked. The
    // temporary string lives until the call returns, so its c_str() stays valid.
    SetDlgItemText(dialog, DIRDLG_IDC_SWITCH_ADDRESS,
                   hswitch->eSwitchAddrPresent == 'Y' ? dirdlg_hex(hswitch->ulSwitchAddr).c_str() : "");
    std::string typeModel = hswitch->ulSwitchUnit;
    // The dash comes only with a model: unit "1234" and model "5" show as "1234-5", unit "1234"
    // alone as "1234".
    if (hswitch->ulSwitchModel[0] != '\0')
        typeModel += std::string("-") + hswitch->ulSwitchModel;
    SetDlgItemText(dialog, DIRDLG_IDC_TYPE_MODEL, typeModel.c_str());
    SetDlgItemText(dialog, DIRDLG_IDC_DESCRIPTION, hswitch->ulSwitchLocation);
    dircred_showInternalCuDevice(dialog, dir);
    // The last argument is false so that uninstalled ports count too, while the list below holds
    // the installed ones only.
    dircred_showPortSummary(dialog, DIRDLG_IDC_PORT_COUNT, DIRDLG_IDC_PORT_RANGE, dir, false);
}

// The template names its list by window class, so the classes are registered here, before run()
// can create the dialog and its controls.
DirectorDialog::DirectorDialog() : WinDialog(DIRDLG_HELP, DIRDLG_ACCESS_KIND)
{
    HeaderListView::registerWindowClasses();
}

// The ports come in the order of the socket array, the internal port among them, since
// dircred_isListedPort lets it through. That test also refuses a socket without a host port, so
// the result holds no null pointer.
std::vector<tagHPORT*> DirectorDialog::collectPorts()
{
    std::vector<tagHPORT*> ports;
    // The null test stands in the loop condition, so a switch without a socket array gives an
    // empty list and vla_size is not reached.
    for (int32_t i = 0; dir_->vlaDirSocs != nullptr && i < vla_size(dir_->vlaDirSocs); ++i) {
        const auto* socket = reinterpret_cast<const tagDIRSOC*>(vla_get(dir_->vlaDirSocs, i));
        if (dircred_isListedPort(socket, true))
            ports.push_back(socket->lpHPort);
    }
    return ports;
}

// The vector is the caller's own copy, so a loop over it goes on undisturbed when an action
// changes the list's selection. The records it points to are not owned by it.
std::vector<tagHPORT*> DirectorDialog::selectedPorts() const
{
    return list_->getSelectedObjects();
}

// The buttons are worked out afresh from the selection and the records, so this has to run after
// whatever changes either. One fitting port is enough to enable an action for a mixed selection:
// an internal port selected with an unconnected director port still enables Connect.
void DirectorDialog::updateButtons()
{
    ScopedCursor wait(DIRDLG_WAIT_CURSOR);
    const std::vector<tagHPORT*> selected = selectedPorts();
    bool connect = false;
    bool disconnect = false;
    bool fiber = false;
    for (const tagHPORT* hport : selected) {
        const tagDIRSOC* socket = hport->lpDirSoc;
        // The internal port, or a port without a socket, counts for Port Attributes and Port
        // Status only, which ask for no more than a selection.
        if (socket == nullptr || !dirdlg_isDirectorPort(socket))
            continue;
        connect = true;
        // Host CHPIDs count as a connection here even when the socket has no logical one, so such
        // a port can be disconnected too. Once one port has set the flag, the later ones are not
        // looked at for it.
        disconnect = disconnect || dirSoc_isLogicallyConnected(socket) ||
                     (hport->vlaHChpids != nullptr && vla_size(hport->vlaHChpids) > 0);
        fiber = fiber || dircred_portHasFiberLink(socket);
    }
    const bool any = !selected.empty();
    const std::pair<int, bool> states[] = {{DIRDLG_IDC_PORT_ATTRIBUTES, any},
                                           {DIRDLG_IDC_PORT_STATUS, any},
                                           {DIRDLG_IDC_CONNECT, connect},
                                           {DIRDLG_IDC_DISCONNECT, disconnect},
                                           {DIRDLG_IDC_FIBER_LINK, fiber}};
    for (auto [id, on] : states)
        EnableWindow(GetDlgItem(hwnd, id), on ? TRUE : FALSE);
}

// The combo is emptied before each fill, so no entry of an earlier fill stays behind. Callers pass
// false after the configurations held by the switch could not be read.
void DirectorDialog::fillConfigs(bool includeSwitchResident)
{
    SendMessage(configCombo_, CB_RESETCONTENT, 0, 0);
    dir_fillVConfigCombo(dir_, configCombo_, includeSwitchResident);
}

// The order matters: the list must be found and filled before a port can be preselected,
// configCombo_ must be set before fillConfigs uses it, and updateButtons comes last because it
// reads the list's selection.
BOOL DirectorDialog::onInitDialog(HWND focusControl)
{
    WinDialog::onInitDialog(focusControl);
    ScopedCursor wait(DIRDLG_WAIT_CURSOR);
    // A null pointer casts to null, so the one test below covers both a control that was not found
    // and one of another class. Every later method uses list_ without a test and relies on this.
    list_ = dynamic_cast<ObjectListView<tagHPORT*>*>(WinControl::fromHwnd(GetDlgItem(hwnd, DIRDLG_IDC_LIST)));
    if (list_ == nullptr)
        throw DialogException("the port list is not a port list view");
    list_->init(DIRDLG_LIST_NAME, collectPorts(), true);
    // The preselected socket is optional, and one without a host port selects nothing, as the list
    // holds host ports and not sockets.
    if (preselect_ != nullptr) {
        RECORD_CHECK(preselect_, TYPE_DIRSOC);
        if (preselect_->lpHPort != nullptr)
            list_->selectObjects({preselect_->lpHPort});
    }
    dircred_showSwitchHeader(hwnd, dir_);
    configCombo_ = GetDlgItem(hwnd, DIRDLG_IDC_CONFIG);
    fillConfigs(true);
    updateButtons();
    // TRUE leaves the first focus to the dialog manager.
    return TRUE;
}

// Runs the action port by port and stops at the first refusal. The result tells whether at least
// one port was done, not whether all were: with three ports and the second refused, the first
// stays done, the third is not tried and the result is true.
bool DirectorDialog::forEachSelectedPort(PortAction action)
{
    const std::vector<tagHPORT*> selected = selectedPorts();
    if (selected.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return false;
    }
    bool any = false;
    for (tagHPORT* hport : selected) {
        if (!action(hwnd, hport->lpDirSoc))
            break;
        any = true;
    }
    return any;
}

// Hands the whole selection to one call of the action, unlike forEachSelectedPort. It reports
// nothing for an empty selection; connect() comes here only with two or more ports.
bool DirectorDialog::forSelectedPorts(PortListAction action)
{
    const std::vector<tagHPORT*> selected = selectedPorts();
    // The added one keeps the size asked for above zero, whatever the selection.
    OclTemplate<tagHPORT> ports(static_cast<int32_t>(selected.size()) + 1);
    for (tagHPORT* hport : selected)
        ports.add(hport);
    return action(hwnd, ports.getOcl(), static_cast<int32_t>(selected.size()));
}

// Only ports with a socket and exactly one CHPID are put to the user; the others go without this
// question. A result of 1 makes disconnect() stop before it has changed anything.
int32_t DirectorDialog::confirmCtcDisconnect()
{
    const std::vector<tagHPORT*> selected = selectedPorts();
    if (selected.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return 0;
    }
    OclTemplate<tagDIRSOC> sockets(static_cast<int32_t>(selected.size()) + 1);
    for (tagHPORT* hport : selected)
        if (hport->lpDirSoc != nullptr && dircred_countPortChpids(hport) == 1)
            sockets.add(hport->lpDirSoc);
    return dircred_confirmDeletePorts(hwnd, sockets.getOcl());
}

// The selection can differ once the rows are replaced, so the buttons are worked out again after
// the list is set.
void DirectorDialog::reload()
{
    list_->setObjects(collectPorts());
    updateButtons();
}

// For actions whose change is already in the records: Cancel could not take it back, so the button
// is turned to Close before the list is rebuilt.
void DirectorDialog::changed()
{
    cancelToClose();
    reload();
}

void DirectorDialog::connect()
{
    // Two or more ports are connected as one group by a single call. None or one goes through
    // forEachSelectedPort, which also gives the message for an empty selection.
    const bool done = list_->getSelectionCount() > 1 ? forSelectedPorts(&dircred_connectPorts)
                                                     : forEachSelectedPort(&dircred_connectPort);
    if (done)
        reload();
    updateButtons();
}

void DirectorDialog::disconnect()
{
    // Both questions come before uow_start, so a refusal leaves no unit to back out. The second is
    // not asked once the first is declined.
    if (gen_confirmDisconnect(hwnd, DIRDLG_DISCONNECT_WHAT) != 1 || confirmCtcDisconnect() == 1) {
        updateButtons();
        return;
    }
    uow_start(__FILE_NAME__, __LINE__);
    // The unit is backed out only when not even the first port was disconnected. A stop at a later
    // port still ends the unit with those done so far.
    if (forEachSelectedPort(&dircred_disconnectPort)) {
        uow_markForBuild();
        // Zero from uow_end means the unit did not end, and then the list is left as it was.
        if (uow_end(DIRDLG_DISCONNECT_UNIT) != 0)
            changed();
    } else {
        uow_backout();
    }
    updateButtons();
}

void DirectorDialog::portAttributes()
{
    // The lambda turns the dialog's integer result into the bool an action returns, so zero from
    // one port's dialog also stops the run through the rest of the selection.
    if (forEachSelectedPort(
            [](HWND window, tagDIRSOC* socket) { return dircred_runPortAttributes(window, socket) != 0; })) {
        cancelToClose();
        // reload() renews only the list and the buttons, so the count and range in the header are
        // written here.
        dircred_showPortSummary(hwnd, DIRDLG_IDC_PORT_COUNT, DIRDLG_IDC_PORT_RANGE, dir_, false);
        reload();
    }
    updateButtons();
}

void DirectorDialog::fiberLink()
{
    if (forEachSelectedPort(&dircred_editPortFiberLink))
        changed();
    updateButtons();
}

// Only the first selected port is shown, though the button is enabled for a selection of any size.
void DirectorDialog::portStatus()
{
    const std::vector<tagHPORT*> selected = selectedPorts();
    if (selected.empty()) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return;
    }
    iostatus_showPortStatus(hwnd, selected.front());
}

// The Edit dialog ends with 1 even when OK found nothing to change, so this refresh may write the
// same values again. The list is rebuilt as well, because ports can be installed or removed from
// there.
void DirectorDialog::edit()
{
    if (dircred_runEditDirector(hwnd, dir_) == 0)
        return;
    cancelToClose();
    dircred_showSwitchHeader(hwnd, dir_);
    reload();
}

void DirectorDialog::configs()
{
    if (!main_listSwitchConfigs(hwnd, dir_->lpHSwitch))
        return;
    fillConfigs(true);
    cancelToClose();
}

// The configurations are read again each time the list drops down, so the choice offered is a
// current one. When that read fails, its false result leaves out those held by the switch.
void DirectorDialog::configDropDown()
{
    fillConfigs(dircred_rereadSwitchConfigs(dir_->lpHSwitch, hwnd));
}

void DirectorDialog::configChosen()
{
    if (!dir_setVConfigFromCombo(dir_, configCombo_))
        return;
    // The director shows its new configuration without a log, as the read
    // of a switch-held one writes its matrix: the null unit's end commits
    // the last change, whose Undo could otherwise take away the
    // configuration now shown.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Only a configuration whose location is 'S' is read from the switch; any other is shown from
    // the records at once. The null test comes first, as the director may have no configuration to
    // visualise.
    tagHSWITCHCONFIG* config = dir_->lpVisConfig;
    const bool unread =
        config != nullptr && config->ulLocation == 'S' && dircfgr_refreshPortConfigs(config, nullptr, hwnd) == 0;
    if (unread) {
        // What the switch keeps cannot be read: it is not visualised, nor
        // the matrix the failed read left.
        dir_->lpVisConfig = nullptr;
        dir_->lpVisPortConfigSet = nullptr;
    }
    uow_end("");
    // After a failed read the combo is filled again without the configurations of the switch, so
    // that it does not go on showing one that was just dropped.
    if (unread)
        fillConfigs(false);
    reload();
    cancelToClose();
    setPositionDirty(1);
}

// Returns 1 for what is handled here. OK, Cancel and Help have no case of their own and reach
// WinDialog through the default.
LRESULT DirectorDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    switch (id) {
    case DIRDLG_IDC_LIST:
        // A double click does what the Connect button does, on the selection as it stands.
        if (notificationCode == HLVN_DBLCLK)
            connect();
        else if (notificationCode == HLVN_SELCHANGE)
            updateButtons();
        return 1;
    case DIRDLG_IDC_CONNECT:
        connect();
        return 1;
    case DIRDLG_IDC_DISCONNECT:
        disconnect();
        return 1;
    case DIRDLG_IDC_PORT_ATTRIBUTES:
        portAttributes();
        return 1;
    case DIRDLG_IDC_FIBER_LINK:
        fiberLink();
        return 1;
    case DIRDLG_IDC_PORT_STATUS:
        portStatus();
        return 1;
    case DIRDLG_IDC_STATUS:
        iostatus_showSwitchStatus(hwnd, dir_->lpHSwitch);
        return 1;
    case DIRDLG_IDC_EDIT:
        edit();
        return 1;
    case DIRDLG_IDC_CONFIGS:
        configs();
        return 1;
    case DIRDLG_IDC_CONFIG:
        // CBN_DROPDOWN arrives before the list is shown, so what configDropDown fills in is
        // already there when it opens.
        if (notificationCode == CBN_DROPDOWN)
            configDropDown();
        else if (notificationCode == CBN_SELCHANGE)
            configChosen();
        return 1;
    case DIRDLG_IDC_COLUMNS:
        list_->chooseColumns();
        return 1;
    // The braces end the life of the local object inside this case; without them the jump to the
    // default label would cross its initialisation, which C++ does not allow.
    case DIRDLG_IDC_SAVE: {
        SavedFilteredList saved(list_->getFilterContext(), list_->getListCache());
        saved.saveToTextFile(hwnd);
        return 1;
    }
    default:
        return WinDialog::onCommand(id, controlWindow, notificationCode);
    }
}

// Both members must be set before doModal, as onInitDialog reads them while the dialog is being
// created. A null socket means no port is preselected.
bool DirectorDialog::run(HWND owner, tagDIR* dir, tagDIRSOC* socket)
{
    dir_ = dir;
    preselect_ = socket;
    return doModal(owner, DIRDLG_DIALOG);
}

bool runDirectorDialog(HWND owner, tagDIR* dir, tagDIRSOC* socket)
{
    RECORD_CHECK(dir, TYPE_DIR);
    DirectorDialog dialog;
    return dialog.run(owner, dir, socket);
}

void dirdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, dirdlgTemplate());
}

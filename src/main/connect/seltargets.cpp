// The connection-target dialogs and the regular connect of one source
// interface ("SELECT_TARGETS").
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/hostconnect.h"
#include "di/reach.h"
#include "main/connect/cabledlg.h"
#include "main/connect/conncontext.h"
#include "main/connect/connectcmds.h"
#include "main/connect/conntexts.h"
#include "main/connect/disconncmds.h"
#include "main/connect/rchpids.h"
#include "main/connect/selectintf.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"

namespace {

constexpr char SELTARGETS_NO_CHPIDS[] =
    "No CHPIDs are accessible via this connection.\r\n\r\n Please use \"Physical only...\" to connect.";
// The interface type both ends must have before connect accepts an anonymous trunk or a permanent
// connection.
constexpr int32_t SELTARGETS_SERIAL = 2;
constexpr uint32_t SELTARGETS_CSS_COUNT = 8;
constexpr int32_t SELTARGETS_PATH_CHPIDS = 8;

// Disabled by onSelectionChanged when the selected target is already the source's connection.
constexpr int kSeltargetsCableControls[] = {SELTARGETS_IDC_ANONYMOUS_CABLE, SELTARGETS_IDC_ANONYMOUS_TRUNK,
                                            SELTARGETS_IDC_LABELED_CABLE, SELTARGETS_IDC_PERMANENT};

PlatDialog seltargets_template()
{
    constexpr DWORD list = LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    // The right-hand column: the list ends at 7 + 218 = 225, and 7 units of margin give 232.
    constexpr int x = 232;
    constexpr int w = 100;
    // The %s in the heading and the %d of the check box are placeholders that onInitDialog fills
    // in. WS_GROUP on the first radio button and on the check box after the third bounds the
    // group, so the three cable kinds exclude one another.
    return PlatDialog{
        SELTARGETS_DIALOG,
        0,
        "Select Connection Target(s)",
        DLGTEMPLATE_STYLE,
        0,
        0,
        340,
        232,
        {
            DlgLText("Select the target to be connected to %s", SELTARGETS_IDC_HEADING, 7, 7, 326, 10, SS_NOPREFIX),
            DlgListBox(SELECTINTF_IDC_LIST, 7, 20, 218, 186, list),
            DlgGroupBox("Connect", SELTARGETS_IDC_CONNECT_GROUP, x, 16, w, 50),
            DlgPushButton("&Standard", SELECTINTF_IDC_STANDARD, x + 8, 28, w - 16, 14, WS_TABSTOP),
            DlgPushButton("&Physical Only...", SELECTINTF_IDC_CHOOSE, x + 8, 46, w - 16, 14, WS_TABSTOP),
            DlgGroupBox("Connect using", -1, x, 72, w, 52),
            DlgAutoRadioButton("Anonymous &Cable", SELTARGETS_IDC_ANONYMOUS_CABLE, x + 8, 84, w - 16, 10,
                               WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("Anonymous &Trunk", SELTARGETS_IDC_ANONYMOUS_TRUNK, x + 8, 96, w - 16, 10),
            DlgAutoRadioButton("&Labeled Cable", SELTARGETS_IDC_LABELED_CABLE, x + 8, 108, w - 16, 10),
            DlgAutoCheckBox("Connection is &Permanent", SELTARGETS_IDC_PERMANENT, x, 130, w, 10, WS_TABSTOP | WS_GROUP),
            DlgAutoCheckBox("Connect &all %d interfaces", SELTARGETS_IDC_CONNECT_ALL, x, 144, w, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Suppress ineligble targets", SELTARGETS_IDC_SUPPRESS, x, 158, w, 10, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, x, 192, w, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, x, 210, w, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

bool seltargets_isChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::string seltargets_windowText(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    const int length = GetWindowTextLength(control);
    // One character more than the text, for the terminator GetWindowText writes: a text of 5 needs
    // 6. The resize below cuts it off again, and a control without text gives an empty string.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// The cable end that carries the interface's connection.
tagCMINT* seltargets_cableEnd(const ConnectionInterface& ci)
{
    // Callers must pass an interface that has a connection, since the end found here is used
    // without a further test.
    tagCMINT* end = ci.getConnectionCmInt();
    LOCALASSERT(end != nullptr && cmInt_isCableEnd(end));
    return end;
}

void seltargets_warnAt(HWND dialog, int32_t message, int focus)
{
    gen_messageWarning(RingString(message));
    // The focus moves to the control that caused the warning, so the user can correct it at once.
    SetFocus(GetDlgItem(dialog, focus));
}

} // namespace

// Has to run before the dialog is opened, because run names it only by SELTARGETS_DIALOG.
void seltargets_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, seltargets_template());
}

// Returns true if the cable was replaced or assigned. A false has two meanings, told apart by
// cancelled: the anonymous cable was wanted and stays as connected, or the user left the cable
// dialog and the caller must give up the connection.
bool seltargets_applyCableKind(HWND dialog, const ConnectionInterface& connected, bool remember, bool* cancelled)
{
    *cancelled = false;
    if (seltargets_isChecked(dialog, SELTARGETS_IDC_ANONYMOUS_CABLE))
        return false;
    tagCMINT* end = seltargets_cableEnd(connected);
    if (seltargets_isChecked(dialog, SELTARGETS_IDC_ANONYMOUS_TRUNK)) {
        // The end is saved for undo before it is changed, and its present cable is taken off
        // before the trunk is put in its place.
        undo_save(&end->hdr);
        cable_disconnect(end);
        cable_addAnonymousTrunk(end);
        return true;
    }
    if (!cable_runAssignCableDialog(dialog, end, remember)) {
        *cancelled = true;
        return false;
    }
    return true;
}

// Lets a path over a spanned CHPID through for one instance only, the one in the lowest CSS where
// an instance is found, so the same channel is not offered once per CSS.
bool seltargets_isLowestSpanInstance(const ConnectionInterface& target)
{
    if (target.getObjectType() != TYPE_PATH)
        return true;
    OclTemplate<tagHCHPID> chpids(SELTARGETS_PATH_CHPIDS);
    path_HChpidSet(reinterpret_cast<const tagPATH*>(target.getObject()), chpids.getOclRef());
    for (tagHCHPID* chpid : chpids.toVector()) {
        if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            continue;
        for (uint32_t css = 0; css < SELTARGETS_CSS_COUNT; ++css) {
            // CSS 0 is the highest bit. A mask of 0x60 names CSS 1 and 2: if CSS 1 has an
            // instance, only that one is accepted and the one in CSS 2 is refused.
            if ((chpid->bCssMask & (0x80u >> css)) == 0)
                continue;
            // A CSS without an instance is passed over and the next one tried; the first instance
            // found decides for the whole path.
            if (tagHCHPID* instance = rchpids_chpidInCss(chpid, css); instance != nullptr)
                return instance == chpid;
        }
    }
    // Without a spanned CHPID, or without any instance found, the path stays on offer.
    return true;
}

SelectConnectionTargetsDialog::SelectConnectionTargetsDialog(int32_t helpId) : SelectInterfaceDialog(helpId) {}

BOOL SelectConnectionTargetsDialog::onInitDialog(HWND focusControl)
{
    // The caller fills sources before opening the dialog. source has to be set before eligibility
    // is asked for, as targets are tested against it.
    LOCALASSERT(!sources.empty());
    source = sources.front();
    std::string text;
    // Index 1 of a patchport is its back, any other index its front. An interface plugged into a
    // patchport gets the longer text that names the port too.
    if (source.isPatchport())
        text = std::string(RingString(source.getIndex() == 1 ? MSGID_BACK_OF : MSGID_FRONT_OF)) + source.getShortName();
    else if (source.getTargetInterface().isPatchport())
        text = getInterfaceText(source);
    else
        text = source.getShortName();
    SetDlgItemText(hwnd, SELTARGETS_IDC_HEADING,
                   conntexts_withTexts(seltargets_windowText(hwnd, SELTARGETS_IDC_HEADING), {text}).c_str());
    if (sources.size() < 2) {
        ShowWindow(GetDlgItem(hwnd, SELTARGETS_IDC_CONNECT_ALL), SW_HIDE);
    } else {
        std::string all = seltargets_windowText(hwnd, SELTARGETS_IDC_CONNECT_ALL);
        const size_t at = all.find("%d");
        // Only the two characters of the placeholder are replaced, which keeps the access key: for
        // 4 sources the text becomes "Connect &all 4 interfaces".
        if (at != std::string::npos)
            all.replace(at, 2, std::to_string(sources.size()));
        SetDlgItemText(hwnd, SELTARGETS_IDC_CONNECT_ALL, all.c_str());
    }
    CheckDlgButton(hwnd, SELTARGETS_IDC_PERMANENT, initialPermanent() ? BST_CHECKED : BST_UNCHECKED);
    // 0 means that no cable kind is preselected.
    if (const int button = initialCableButton(); button != 0)
        CheckDlgButton(hwnd, button, BST_CHECKED);
    connectAll = false;
    return SelectInterfaceDialog::onInitDialog(focusControl);
}

LRESULT SelectConnectionTargetsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == SELTARGETS_IDC_CONNECT_ALL) {
        // An automatic check box has changed its state before it notifies, so this reads the new
        // state.
        connectAll = seltargets_isChecked(hwnd, SELTARGETS_IDC_CONNECT_ALL);
        if (connectAll && !allowConnectAll) {
            gen_messageWarning(RingString(MSGID_COMPLETE_RANGE_OF_INTERFACES_CHOSEN));
            // Setting the check from code sends no click, so onCommand is not entered again and
            // the flag has to be reset by hand.
            CheckDlgButton(hwnd, SELTARGETS_IDC_CONNECT_ALL, BST_UNCHECKED);
            connectAll = false;
        } else {
            explb_refill(list, -1);
            InvalidateRect(list, nullptr, TRUE);
            // The refill may leave another row selected, so the buttons are set anew.
            onSelectionChanged();
        }
        return 1;
    }
    if (id == SELECTINTF_IDC_STANDARD) {
        onStandard();
        return 1;
    }
    return SelectInterfaceDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT SelectConnectionTargetsDialog::onCancel()
{
    // Lets the caller tell a cancel from a dialog that ended without a commit; the dialog's result
    // alone does not show it.
    cancelled = true;
    connectAll = false;
    EndDialog(hwnd, result);
    return 1;
}

void SelectConnectionTargetsDialog::onSelectionChanged()
{
    const ConnectionInterface target = getSelectedInterface();
    const bool eligible = rowEligible(explb_getCurSel(list));
    EnableWindow(GetDlgItem(hwnd, SELECTINTF_IDC_CHOOSE), eligible ? TRUE : FALSE);
    // Standard is for a TYPE_CUINT source with a target of another type; between two TYPE_CUINT
    // interfaces only the physical connect remains.
    const bool standard = eligible && source.getObjectType() == TYPE_CUINT && target.getObjectType() != TYPE_CUINT;
    EnableWindow(GetDlgItem(hwnd, SELECTINTF_IDC_STANDARD), standard ? TRUE : FALSE);
    // For a connection that already exists, connect leaves the cable and its permanence alone, so
    // their controls would have no effect.
    const bool present = !source.isPatchport() && !target.isNull() && source.getLogicalConnection() == target;
    for (int id : kSeltargetsCableControls)
        EnableWindow(GetDlgItem(hwnd, id), present ? FALSE : TRUE);
}

SelectRegularTargetDialog::SelectRegularTargetDialog() : SelectConnectionTargetsDialog(SELTARGETS_HELP) {}

// Returns 1 if the connection was committed, otherwise 0. cancelledOut may be null when the caller
// does not need to know about a cancel.
int SelectRegularTargetDialog::run(HWND owner, tagPHYSOBJ* object, bool* cancelledOut)
{
    LOCALASSERT(object != nullptr);
    ConnectionInterface ci;
    switch (object->hdr.type) {
    case TYPE_CUINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
        ci = ConnectionInterface(object);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    sources = {ci};
    // Paths and TYPE_DIRSOC objects are shown for every source. Links are left out for a
    // TYPE_DIRSOC source, and other TYPE_CUINT objects are added only for a source of that type.
    shownTypes = {TYPE_PATH, TYPE_DIRSOC};
    if (ci.getObjectType() != TYPE_DIRSOC)
        shownTypes.insert(TYPE_LINK);
    if (ci.getObjectType() == TYPE_CUINT)
        shownTypes.insert(TYPE_CUINT);
    // Reset here because only onCancel sets it, and a value from an earlier run would otherwise
    // remain.
    cancelled = false;
    const bool committed = doModal(owner, SELTARGETS_DIALOG);
    if (cancelledOut != nullptr)
        *cancelledOut = cancelled;
    return committed ? 1 : 0;
}

BOOL SelectRegularTargetDialog::onInitDialog(HWND focusControl)
{
    // The base class sets up the list first; only then can the present connection be selected in
    // it.
    const BOOL focus = SelectConnectionTargetsDialog::onInitDialog(focusControl);
    const ConnectionInterface present = source.getLogicalConnection();
    if (!present.isNull())
        selectInterface(present);
    return focus;
}

bool SelectRegularTargetDialog::isEligible(const ConnectionInterface& target, HWND window)
{
    return canConnectPhysically(source, target, window) && seltargets_isLowestSpanInstance(target);
}

std::string SelectRegularTargetDialog::getInterfaceText(const ConnectionInterface& ci)
{
    if (ci.isPatchport() && !ci.isConnected()) {
        // A free patchport is named with what its other side leads to, as the port's own name does
        // not tell where a connection would end.
        const ConnectionInterface destination = ci.getOtherSideOfPatchport().getDestinationInterface();
        if (!destination.isNull() && destination != ci)
            return ci.getShortName() + RingString(MSGID_LEADING_TO) + destination.getShortName();
    }
    // The null interface is answered here, before its target would be asked for.
    if (ci.isPatchport() || ci.isNull())
        return ci.getSpanName();
    const ConnectionInterface target = ci.getTargetInterface();
    if (!target.isPatchport())
        return ci.getSpanName();
    return ci.getShortName() + RingString(target.getIndex() == 1 ? MSGID_VIA_BACK_OF : MSGID_VIA_FRONT_OF) +
           target.getShortName();
}

// Physical only differs from the standard connect in that the confirmation of the affected control
// units is skipped.
void SelectRegularTargetDialog::onChoose()
{
    connect(true);
}

// The result says whether a connect was tried, not whether it was committed: connect can still
// stop at a warning or a cancel.
bool SelectRegularTargetDialog::onStandard()
{
    const ConnectionInterface target = getSelectedInterface();
    if (target.isNull())
        return false;
    if (target.getObjectType() != TYPE_PATH) {
        std::vector<tagHCP*> reached;
        // A path is accepted without this search. For other targets, reaching no CHPID stops the
        // standard connect and points the user to the physical one.
        if (connTarg_reachableHCPSet(target.getConnectionObject(), reached) == 0) {
            gen_messageWarning(SELTARGETS_NO_CHPIDS);
            return false;
        }
    }
    connect(false);
    return true;
}

// Makes the connection as one unit: the steps run between begin and end of the context, each only
// if the ones before it succeeded. A refused step leads to a backout and leaves the dialog open
// for another choice.
void SelectRegularTargetDialog::connect(bool physicalOnly)
{
    const ConnectionInterface target = getSelectedInterface();
    if (target.isNull() || !isEligible(target, hwnd))
        return;
    const bool serial =
        source.getInterfaceType() == SELTARGETS_SERIAL && target.getInterfaceType() == SELTARGETS_SERIAL;
    // Both checks come before the context begins, so a warning leaves nothing to back out.
    if (!serial && seltargets_isChecked(hwnd, SELTARGETS_IDC_ANONYMOUS_TRUNK)) {
        seltargets_warnAt(hwnd, MSGID_ANONYMOUS_TRUNKS_MAY_ONLY_BE, SELTARGETS_IDC_ANONYMOUS_TRUNK);
        return;
    }
    if (!serial && seltargets_isChecked(hwnd, SELTARGETS_IDC_PERMANENT)) {
        seltargets_warnAt(hwnd, MSGID_ONLY_SERIAL_CONNECTIONS_MAY_BE, SELTARGETS_IDC_PERMANENT);
        return;
    }
    ConnectionContext context(source.getObject(), source.getIndex(), false);
    try {
        context.begin();
        context.setTarget(target.getObject(), target.getIndex());
        // Read before the old connection is removed, since that changes the answer. Choosing the
        // present target again skips the disconnect, connect and cable steps but still runs the
        // updates, the cable position and, for a standard connect, the confirmation.
        const bool isNew = source.getLogicalConnection() != target;
        bool done = true;
        ConnectionInterface replaced;
        if (isNew) {
            done = main_disconnectInterface(hwnd, source);
            if (done) {
                replaced = source.getTargetInterface();
                context.setReplacedInterface(replaced.getObject(), replaced.getIndex());
                connectPhysically(source, target);
            }
        }
        std::vector<unsigned long> answers;
        done = done && updateUPKOOnConnect(hwnd, source, true, answers) != 0;
        if (done)
            context.setUpdateAnswers(answers);
        if (done) {
            int32_t position = -1;
            bool positionCancelled = false;
            // There are three outcomes: a position is chosen and recorded, none is chosen and the
            // work goes on without one, or the user cancels and the connection is given up.
            if (main_chooseCablePosition(hwnd, source, &position, &positionCancelled))
                context.setCablePosition(position);
            done = !positionCancelled;
        }
        if (done && isNew) {
            // Other connections skip this; a checked permanent box has already turned them away
            // above.
            if (serial)
                cmInt_setConnectionPermanent(seltargets_cableEnd(replaced),
                                             seltargets_isChecked(hwnd, SELTARGETS_IDC_PERMANENT));
            bool cableCancelled = false;
            seltargets_applyCableKind(hwnd, replaced, false, &cableCancelled);
            // Taken over for every new connection, so that a restart puts
            // back the permanence of an anonymous cable too.
            context.takeOverCable();
            done = !cableCancelled;
        }
        // The order matters: the confirmation comes before end, so a refusal there still finds the
        // context open and can be backed out.
        if (done && (physicalOnly || main_confirmAffectedCUs(hwnd, context)) && context.end()) {
            EndDialog(hwnd, context.isCommitted() ? 1 : 0);
            return;
        }
        // end may have closed the context although it answered false, so its state is asked for
        // before backing out.
        if (context.isActive())
            context.backout();
        // A context committed in spite of that still counts as a success and closes the dialog.
        if (context.isCommitted())
            EndDialog(hwnd, 1);
    } catch (const DialogException& e) {
        // After a failed restart the dialog stays open; exceptions with any other reason go on to
        // the caller.
        if (e.getReason() != CONNCONTEXT_RESTART_FAILURE)
            throw;
    }
}

// The multiple connect's target dialog ("SELECT_MULTIPLE"): its template,
// the headings named after the sources' controller or switch, the state of
// its buttons by the pairs and the selections, and the check before a
// Standard connect that every pending target reaches some processor.
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/cuint.h"
#include "di/gen.h"
#include "di/reach.h"
#include "main/connect/conntexts.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "objs/fatal.h"

namespace {

// The cable choices that updateControls switches on and off together.
constexpr int kMulttargetsCableControls[] = {SELTARGETS_IDC_ANONYMOUS_CABLE, SELTARGETS_IDC_ANONYMOUS_TRUNK,
                                             SELTARGETS_IDC_LABELED_CABLE, SELTARGETS_IDC_PERMANENT};

// Lays the dialog out in three columns: the candidates on the left, the two assign buttons in the
// middle, the pairs and the connect options on the right. Positions are in dialog units and derive
// from middle, right and w.
PlatDialog multtargets_template()
{
    // The candidate rows are drawn by the owner, all at one height, while the pairs list is drawn
    // by the system and can scroll sideways.
    constexpr DWORD candidates =
        LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr DWORD pairs = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int middle = 216;
    constexpr int right = 282;
    constexpr int w = 100;
    // The second options column starts at 282 + 100 + 11 = 393 and ends at 493, level with the 211
    // wide pairs list and 7 short of the dialog's 500. WS_GROUP on the first radio button opens
    // their group and WS_GROUP on the permanent check box closes it, so exactly the three cable
    // choices exclude one another. A control put between them would join or split that group.
    return PlatDialog{
        SELMULT_DIALOG,
        0,
        "Select Multiple Connection Target(s)",
        DLGTEMPLATE_STYLE,
        0,
        0,
        500,
        262,
        {
            DlgLText("Select the target interface(s) to be connected", SELTARGETS_IDC_HEADING, 7, 7, 205, 18,
                     SS_NOPREFIX),
            DlgListBox(SELECTINTF_IDC_LIST, 7, 28, 205, 200, candidates),
            DlgPushButton("<< Connect", SELMULT_IDC_ASSIGN, middle, 80, 62, 14, WS_TABSTOP),
            DlgPushButton("&Disconnect >>", SELMULT_IDC_UNASSIGN, middle, 100, 62, 14, WS_TABSTOP),
            DlgLText("Selected interfaces to be connected", SELMULT_IDC_SOURCE_HEADING, right, 7, 211, 18, SS_NOPREFIX),
            DlgListBox(SELMULT_IDC_SOURCES, right, 28, 211, 112, pairs),
            DlgLText("*The source interface is already connected. You can not connect it to another target "
                     "interface using this dialog.",
                     SELMULT_IDC_NOTE, right, 144, 211, 18, SS_NOPREFIX),
            DlgGroupBox("Connect", SELTARGETS_IDC_CONNECT_GROUP, right, 166, w, 50),
            DlgPushButton("&Standard", SELECTINTF_IDC_STANDARD, right + 8, 178, w - 16, 14, WS_TABSTOP),
            DlgPushButton("&Physical Only...", SELECTINTF_IDC_CHOOSE, right + 8, 196, w - 16, 14, WS_TABSTOP),
            DlgGroupBox("Connect using", -1, right + w + 11, 166, w, 50),
            DlgAutoRadioButton("Anonymous &Cable", SELTARGETS_IDC_ANONYMOUS_CABLE, right + w + 19, 178, w - 16, 10,
                               WS_TABSTOP | WS_GROUP),
            DlgAutoRadioButton("Anonymous &Trunk", SELTARGETS_IDC_ANONYMOUS_TRUNK, right + w + 19, 190, w - 16, 10),
            DlgAutoRadioButton("&Labeled Cable", SELTARGETS_IDC_LABELED_CABLE, right + w + 19, 202, w - 16, 10),
            DlgAutoCheckBox("Connection is &Permanent", SELTARGETS_IDC_PERMANENT, right, 222, w, 10,
                            WS_TABSTOP | WS_GROUP),
            DlgAutoCheckBox("Connect &all %d interfaces", SELTARGETS_IDC_CONNECT_ALL, right, 234, w, 10, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, right + w + 11, 222, 48, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, right + w + 63, 222, 48, 14, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

void multtargets_enable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

} // namespace

void selmult_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, multtargets_template());
}

// Sets the defaults, the source list and the headings, and leaves the rest to the base class at
// the end. The sources must be filled in before the dialog opens, because the switch heading reads
// source 0.
BOOL SelectMultConnectionTargetsDialog::onInitDialog(HWND focusControl)
{
    LOCALASSERT(!sources.empty());
    // The whole-range connect is for a range of patchport sides, which these
    // sources never are.
    ShowWindow(GetDlgItem(hwnd, SELTARGETS_IDC_CONNECT_ALL), SW_HIDE);
    CheckDlgButton(hwnd, SELTARGETS_IDC_PERMANENT, isPermanentDefault() ? BST_CHECKED : BST_UNCHECKED);
    // A button of 0 means there is no default, and the radio buttons all stay clear.
    if (const int button = getDefaultCableButton(); button != 0)
        CheckDlgButton(hwnd, button, BST_CHECKED);
    fillSourceList();
    std::string sourcesHeading;
    std::string targetsHeading;
    // The headings name the controller or switch of the source. For any other source type both
    // strings stay empty and the template's headings remain.
    if (source.getObjectType() == TYPE_CUINT) {
        const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(source.getObject()));
        // A control unit interface without a controller leaves the name blank in both headings.
        const std::string name = controller != nullptr ? controller->szName : "";
        sourcesHeading = "Selected Controller Interfaces of Controller " + name + " to be connected";
        targetsHeading = "Select the target interface(s) to be connected to Controller " + name;
    } else if (source.getObjectType() == TYPE_DIRSOC) {
        // Although source is a socket here, the source objects are host ports, hence the cast to
        // tagHPORT.
        const auto* first = reinterpret_cast<const tagHPORT*>(getSourceObject(0));
        // The number is written in hexadecimal: switch 26 becomes "SWCH_1A", and a port without a
        // host switch "SWCH_0".
        const std::string id =
            "SWCH_" + conntexts_hex("%X", first->lpHSwitch != nullptr ? first->lpHSwitch->ulSwitchNum : 0);
        sourcesHeading = "Selected Ports of Switch " + id + " to be connected";
        targetsHeading = "Select the target interface(s) to be connected to Switch " + id;
    }
    if (!sourcesHeading.empty()) {
        SetDlgItemText(hwnd, SELMULT_IDC_SOURCE_HEADING, sourcesHeading.c_str());
        SetDlgItemText(hwnd, SELTARGETS_IDC_HEADING, targetsHeading.c_str());
    }
    return SelectMultInterfaceDialog::onInitDialog(focusControl);
}

// Only the Standard button is handled here. One unreached target stops the whole connect: the
// warning names it and none of the pairs is connected. Every other command goes to the base class.
LRESULT SelectMultConnectionTargetsDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    if (id == SELECTINTF_IDC_STANDARD) {
        if (const ConnectionInterface* unreached = firstUnreachedEntry(); unreached != nullptr)
            warnNotReached(*unreached);
        else
            connectStandard();
        return 1;
    }
    return SelectMultInterfaceDialog::onCommand(id, controlWindow, notificationCode);
}

LRESULT SelectMultConnectionTargetsDialog::onCancel()
{
    // Set before the base class handles the cancel, so the flag already holds while that runs.
    cancelled = 1;
    return SelectMultInterfaceDialog::onCancel();
}

// Walks the table in source order and returns the first pending target that fails the check, or
// null if none does. The result points to the entry's own target and not to a copy, so it is to be
// used before the table changes.
const ConnectionInterface* SelectMultConnectionTargetsDialog::firstUnreachedEntry() const
{
    for (const MultTargetEntry& entry : table) {
        // A path is not tested, since it is itself a channel path of a machine. Sources with an
        // existing connection are left out, as they take no part in the connect.
        if (entry.pending != nullptr && !entry.existing && entry.pending->getObjectType() != TYPE_PATH &&
            !reachesAProcessor(*entry.pending))
            return entry.pending;
    }
    return nullptr;
}

// The collected set is thrown away; only whether the search found something matters.
bool SelectMultConnectionTargetsDialog::reachesAProcessor(const ConnectionInterface& ci)
{
    std::vector<tagHCP*> reached;
    return connTarg_reachableHCPSet(ci.getConnectionObject(), reached) != 0;
}

void SelectMultConnectionTargetsDialog::warnNotReached(const ConnectionInterface& ci)
{
    gen_messageWarning(conntexts_withTexts(SELMULT_NOT_REACHED, {ci.getShortName()}).c_str());
}

// Compares connection objects rather than interfaces, so a candidate counts as taken when it
// shares its connection object with an existing target.
bool SelectMultConnectionTargetsDialog::isExistingConnection(const ConnectionInterface& ci) const
{
    for (const MultTargetEntry& entry : table) {
        if (entry.existing && entry.existing->getConnectionObject() == ci.getConnectionObject())
            return true;
    }
    return false;
}

// Tells whether a candidate lies on the side of source s, where it can't be its target. Unless the
// source kind is 2, that is just the source object itself.
bool SelectMultConnectionTargetsDialog::isOwnSide(const ConnectionInterface& ci, int32_t s) const
{
    tagHEADER* object = getSourceObject(s);
    if (sourceKind != 2)
        return ci.getObject() == reinterpret_cast<tagPHYSOBJ*>(object);
    // For a port source only sockets can lie on its own side; a control unit interface or path
    // never does.
    if (ci.getObjectType() != TYPE_DIRSOC)
        return false;
    const auto* port = reinterpret_cast<const tagHPORT*>(object);
    const auto* socket = reinterpret_cast<const tagDIRSOC*>(ci.getObject());
    // The whole director counts as the port's own side, not just its own socket.
    if (socket == port->lpDirSoc || socket->lpDir == port->lpDirSoc->lpDir)
        return true;
    // Another director also counts if its host switch has the same number: with a port on switch
    // 1A, the sockets of a second director on switch 1A are refused too. A missing host switch on
    // either side means no match.
    const tagHSWITCH* theirs = socket->lpDir != nullptr ? socket->lpDir->lpHSwitch : nullptr;
    return theirs != nullptr && port->lpHSwitch != nullptr && theirs->ulSwitchNum == port->lpHSwitch->ulSwitchNum;
}

// Derives the button states anew from the table and the two selections, so it has to run after a
// change to any of them.
void SelectMultConnectionTargetsDialog::updateControls()
{
    bool pending = false;
    bool existing = false;
    for (const MultTargetEntry& entry : table) {
        existing = existing || entry.existing.has_value();
        // An entry with an existing connection doesn't count as pending, even if it holds a
        // pending target. With existing connections alone the note appears, but both connect
        // buttons stay disabled.
        pending = pending || (entry.pending != nullptr && !entry.existing);
    }
    ShowWindow(GetDlgItem(hwnd, SELMULT_IDC_NOTE), existing ? SW_SHOW : SW_HIDE);
    multtargets_enable(hwnd, SELECTINTF_IDC_CHOOSE, pending);
    // Standard needs source kind 1 as well as a pending pair; for the other kinds only the
    // physical connect is offered.
    multtargets_enable(hwnd, SELECTINTF_IDC_STANDARD, pending && sourceKind == 1);
    const int32_t s = selectedSource();
    const ConnectionInterface* candidate = getSelectedInterfacePtr();
    // The test for s >= 0 must come first: without a selection, -1 cast to size_t would make at()
    // throw. The uses of s further down rely on free for the same protection.
    const bool free = s >= 0 && !table.at(static_cast<size_t>(s)).existing;
    // All conditions must hold to pair the two selections: the source is not yet connected, the
    // candidate is eligible for it, is not the target of an existing connection and does not lie
    // on the source's own side.
    const bool assign = free && candidate != nullptr && isEligible(*candidate, s, nullptr) &&
                        !isExistingConnection(*candidate) && !isOwnSide(*candidate, s);
    multtargets_enable(hwnd, SELMULT_IDC_ASSIGN, assign);
    multtargets_enable(hwnd, SELMULT_IDC_UNASSIGN, free && table.at(static_cast<size_t>(s)).pending != nullptr);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so restoring the selection does not cause another
    // update.
    if (s >= 0)
        SendMessage(sourceList, LB_SETCURSEL, static_cast<WPARAM>(s), 0);
    // True when the selected candidate is already the source's logical connection. The cable
    // controls are then disabled, as that choice is not open here. A patchport source is left out
    // of this test.
    const bool present = !source.isPatchport() && candidate != nullptr && source.getLogicalConnection() == *candidate;
    for (int id : kMulttargetsCableControls)
        multtargets_enable(hwnd, id, !present);
    // A candidate's row text names the pair it is in, so one changed pair can alter several rows.
    // The whole list is refilled and then repainted, not just the selected row.
    explb_refill(list, -1);
    InvalidateRect(list, nullptr, TRUE);
}

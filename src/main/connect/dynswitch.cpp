// The host step of a multiple connect: the dynamic switch of the Tambo
// CHPIDs that switch ports now reach, chosen in "CHPID's Dynamic Switch
// Modification" (DYNAMICSWITCHCHANGE, sixteen CHPIDs a page) and sent to
// the host, then every source's host switch-port connections.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/chpidtambo.h"
#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hchpidupd.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/hportconn.h"
#include "di/objname.h"
#include "main/connect/connectcmds.h"
#include "main/connect/selmult.h"
#include "main/dlgtemplate.h"
#include "main/editchpid.h"
#include "main/macchan.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr char DYNSWITCH_DIALOG[] = "DYNAMICSWITCHCHANGE";
// Rows per page. A row's control id is the column's base id plus the row number, so the old ids
// use 3110 to 3125 and the new ones 3130 to 3145. More than 20 rows would make these two ranges
// overlap.
constexpr int DYNSWITCH_ROWS = 16;
constexpr int DYNSWITCH_IDC_NAME = 3190;
constexpr int DYNSWITCH_IDC_TYPE = 3170;
constexpr int DYNSWITCH_IDC_OLD = 3110;
constexpr int DYNSWITCH_IDC_NEW = 3130;
constexpr int DYNSWITCH_IDC_PRIOR = 3103;
constexpr int DYNSWITCH_IDC_NEXT = 3104;
constexpr int DYNSWITCH_IDC_RESET = 3105;
constexpr int DYNSWITCH_IDC_TARGET_TEXT = 1023;
// "Set Target Switch Id" has the id -1: its clicks arrive as 0xFFFF.
constexpr int DYNSWITCH_IDC_SET_TARGET = 0xFFFF;
constexpr DWORD DYNSWITCH_HELP_TOPIC = 5035;
constexpr uint32_t DYNSWITCH_GIVEN = 'Y';
constexpr int32_t DYNSWITCH_PATH_CHPIDS = 8;
// The status word's bit that goes before the CHPID's dynamic switch is
// changed on the host.
constexpr uint16_t DYNSWITCH_STATUS_SENT = 0x10;

// The running dialog's records and page.
struct DynSwitchState {
    std::vector<DynamicSwitchChange>* changes = nullptr;
    uint32_t target = 0;
    size_t firstRow = 0;
    bool cancelled = false;
    int32_t result = 1;
};
// Null unless the dialog is running. The dialog procedure and multtarg_readNewSwitchIds reach the
// records through it.
DynSwitchState* g_dynSwitch = nullptr;

// Two upper-case digits of the low byte: 5 gives 05 and 0x1A gives 1A. Higher bits are cut off, so
// 0x123 would give 23.
std::string dynswitch_hex(uint32_t value)
{
    char text[8] = {};
    std::snprintf(text, sizeof text, "%2.2X", static_cast<unsigned>(value & 0xFF));
    return text;
}

// The CHPID sent to the host with its attributes as they are but for the
// dynamic switch (-1: none); a spanned one is then read back in each of its
// channel subsystems.
bool dynswitch_sendSwitch(HWND window, tagHCHPID* c, int32_t switchId)
{
    // Apart from the dynamic switch, the arguments repeat the CHPID's present values, so the
    // update leaves its other attributes unchanged.
    uint8_t mask = c->bCssMask;
    const bool none = switchId < 0;
    if (!HChpid_update(c, c->ulChpid, c->szLocation, c->ulType, c->ulAccessMode, none ? 'N' : DYNSWITCH_GIVEN,
                       none ? 0 : static_cast<uint32_t>(switchId), c->eManaged, c->szIOCluster, c->ulMFS, c->ulPCHID,
                       c->ePCHIDPresent, c->ulSpannedCount, mask, c->eOSDPrio, c->eOccupied, c->eHCAPresent,
                       c->ulAdapterId, c->ulAdapterPort, c->ulIQDFunction, 0, window))
        return false;
    if (c->ulAccessMode == CHPID_ACCESS_SPAN)
        editCHPID_HandleSpannedCHPIDs(c);
    return true;
}

void dynswitch_setText(HWND dialog, int id, const std::string& text)
{
    SetDlgItemText(dialog, id, text.c_str());
}

// Writes the current page from the records and overwrites what was typed, so entries worth keeping
// must be read first. With 20 records and firstRow 16, rows 0 to 3 show records 16 to 19, the
// other twelve are blank and disabled, Prior is on and Next is off.
void dynswitch_showRows(HWND dialog, DynSwitchState& s)
{
    std::vector<DynamicSwitchChange>& changes = *s.changes;
    for (int r = 0; r < DYNSWITCH_ROWS; ++r) {
        const size_t index = s.firstRow + static_cast<size_t>(r);
        const bool present = index < changes.size();
        for (int id : {DYNSWITCH_IDC_NAME, DYNSWITCH_IDC_TYPE, DYNSWITCH_IDC_OLD, DYNSWITCH_IDC_NEW})
            EnableWindow(GetDlgItem(dialog, id + r), present ? TRUE : FALSE);
        if (!present) {
            for (int id : {DYNSWITCH_IDC_NAME, DYNSWITCH_IDC_TYPE, DYNSWITCH_IDC_OLD, DYNSWITCH_IDC_NEW})
                dynswitch_setText(dialog, id + r, "");
            continue;
        }
        DynamicSwitchChange& change = changes[index];
        tagHCHPID* chpid = change.chpid;
        // An earlier showing's update changed it on the host: put it back
        // before its old id is shown as the present one.
        if (change.flag == DYNSWITCH_GIVEN && change.oldId != chpid->ulDynamicSwId)
            dynswitch_sendSwitch(dialog, chpid, static_cast<int32_t>(change.oldId));
        char name[RINGSTRING_SIZE] = {};
        nameObjectBarText(chpid, name, sizeof name);
        dynswitch_setText(dialog, DYNSWITCH_IDC_NAME + r, name);
        dynswitch_setText(dialog, DYNSWITCH_IDC_TYPE + r, HChpid_szType(chpid));
        // A CHPID without a dynamic switch shows dashes as its old id, whereas a missing new id is
        // shown as an empty field.
        dynswitch_setText(dialog, DYNSWITCH_IDC_OLD + r,
                          change.flag == DYNSWITCH_GIVEN ? dynswitch_hex(change.oldId) : "--");
        dynswitch_setText(dialog, DYNSWITCH_IDC_NEW + r,
                          change.newId < 0 ? "" : dynswitch_hex(static_cast<uint32_t>(change.newId)));
    }
    EnableWindow(GetDlgItem(dialog, DYNSWITCH_IDC_PRIOR), s.firstRow != 0 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, DYNSWITCH_IDC_NEXT), s.firstRow + DYNSWITCH_ROWS < changes.size() ? TRUE : FALSE);
}

// The drop-down lists of every row emptied, their edit texts kept.
void dynswitch_freeSwitchIdLists(HWND dialog)
{
    for (int r = 0; r < DYNSWITCH_ROWS; ++r)
        gen_comboClearListbox(dialog, DYNSWITCH_IDC_NEW + r);
}

// Changes the records of all pages, not just the visible one. Typed entries are not read first,
// because every new id is replaced anyway: by the target, or by the old id, with -1 where there
// was none.
void dynswitch_setAll(HWND dialog, DynSwitchState& s, bool toTarget)
{
    for (DynamicSwitchChange& change : *s.changes) {
        if (toTarget)
            change.newId = static_cast<int32_t>(change.target);
        else
            change.newId = change.flag == DYNSWITCH_GIVEN ? static_cast<int32_t>(change.oldId) : -1;
    }
    dynswitch_showRows(dialog, s);
    dynswitch_freeSwitchIdLists(dialog);
}

// Moves by one page after storing the entries of the present one. An invalid entry keeps the user
// on the page.
void dynswitch_page(HWND dialog, DynSwitchState& s, bool forward)
{
    if (!multtarg_readNewSwitchIds(dialog))
        return;
    // firstRow may change only after the read above, since it decides which records the visible
    // fields belong to.
    if (forward)
        s.firstRow = std::min(s.firstRow + DYNSWITCH_ROWS, s.changes->size());
    else
        s.firstRow = s.firstRow >= DYNSWITCH_ROWS ? s.firstRow - DYNSWITCH_ROWS : 0;
    dynswitch_showRows(dialog, s);
    dynswitch_freeSwitchIdLists(dialog);
}

// Sends the changed ids to the host and closes the dialog. Only the visible page has to be read
// here, as paging has already stored the others.
void dynswitch_ok(HWND dialog, DynSwitchState& s)
{
    if (!multtarg_readNewSwitchIds(dialog))
        return;
    s.result = 1;
    for (DynamicSwitchChange& change : *s.changes) {
        const int32_t old = change.flag == DYNSWITCH_GIVEN ? static_cast<int32_t>(change.oldId) : -1;
        // Compares numbers, not text: an old id of 05 with 5 typed in is no change and sends
        // nothing. No old id and an empty field are both -1 and also match.
        if (change.newId == old)
            continue;
        change.chpid->wStatus &= static_cast<uint16_t>(~DYNSWITCH_STATUS_SENT);
        if (!dynswitch_sendSwitch(dialog, change.chpid, change.newId)) {
            s.result = 0;
            // The first failure stops the sending and closes the dialog with 0. Updates already
            // sent are put back when the rows are shown again.
            break;
        }
    }
    dynswitch_freeSwitchIdLists(dialog);
    EndDialog(dialog, s.result);
}

void dynswitch_init(HWND dialog, DynSwitchState& s)
{
    for (int r = 0; r < DYNSWITCH_ROWS; ++r) {
        // Two characters are enough for the largest id, FF.
        SendDlgItemMessage(dialog, DYNSWITCH_IDC_NEW + r, CB_LIMITTEXT, 2, 0);
        gen_preparePromptableCombo(dialog, DYNSWITCH_IDC_NEW + r);
    }
    dynswitch_setText(dialog, DYNSWITCH_IDC_TARGET_TEXT,
                      "Set the target switch SWCH_" + dynswitch_hex(s.target) + " as dynamic switch for all CHPIDs:");
    // Rows are always first shown from the top of the list, even when the dialog is opened again
    // after a failure.
    s.firstRow = 0;
    dynswitch_showRows(dialog, s);
}

void dynswitch_command(HWND dialog, DynSwitchState& s, int id, int code)
{
    // Handles every notification of the sixteen combo boxes and returns, so their codes never
    // reach the button handling below.
    if (id >= DYNSWITCH_IDC_NEW && id < DYNSWITCH_IDC_NEW + DYNSWITCH_ROWS) {
        if (code == CBN_DROPDOWN) {
            // All lists are emptied before the opened one is filled, so at most one row holds a
            // filled list.
            dynswitch_freeSwitchIdLists(dialog);
            macchan_fillDynSwitchCombo(dialog, id, nullptr);
        }
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case DYNSWITCH_IDC_SET_TARGET:
        dynswitch_setAll(dialog, s, true);
        break;
    case DYNSWITCH_IDC_RESET:
        dynswitch_setAll(dialog, s, false);
        break;
    case DYNSWITCH_IDC_NEXT:
        dynswitch_page(dialog, s, true);
        break;
    case DYNSWITCH_IDC_PRIOR:
        dynswitch_page(dialog, s, false);
        break;
    case IDC_DIALOG_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, DYNSWITCH_HELP_TOPIC);
        setGbHelpCalled(1);
        break;
    case IDOK:
        dynswitch_ok(dialog, s);
        break;
    case IDCANCEL:
        // Sets the flag as well as result 0, so that updateHostPorts gives up instead of showing
        // the dialog again.
        s.cancelled = true;
        s.result = 0;
        dynswitch_freeSwitchIdLists(dialog);
        EndDialog(dialog, 0);
        break;
    default:
        break;
    }
}

// Builds the page as two columns of eight rows. The control ids count through both columns,
// matching the row numbers used by dynswitch_showRows.
PlatDialog dynswitch_template()
{
    std::vector<PlatDialogItem> items{
        DlgLText("Set the target switch SWCH_%lX as dynamic switch for all CHPIDs:", DYNSWITCH_IDC_TARGET_TEXT, 8, 9,
                 236, 8, SS_NOPREFIX),
        DlgPushButton("Set Target Switch Id", -1, 250, 6, 90, 14, WS_TABSTOP),
    };
    constexpr int columnWidth = 186;
    for (int column = 0; column < 2; ++column) {
        const int x = 8 + column * columnWidth;
        // The headings below both buttons of the top row.
        items.push_back(DlgLText("CHPID", -1, x, 44, 72, 8));
        items.push_back(DlgLText("Type", -1, x + 74, 44, 30, 8));
        items.push_back(DlgLText("Old dyn. Switch Id", -1, x + 104, 40, 38, 16));
        items.push_back(DlgLText("New dyn. Switch Id", -1, x + 144, 40, 38, 16));
    }
    for (int r = 0; r < DYNSWITCH_ROWS; ++r) {
        // Row 10 lies in the second column as its third row: x is 8 + 186 = 194 and y is 60 + 2 *
        // 16 = 92.
        const int x = 8 + (r / 8) * columnWidth;
        const int y = 60 + (r % 8) * 16;
        items.push_back(DlgLText("", DYNSWITCH_IDC_NAME + r, x, y + 2, 72, 8, SS_NOPREFIX));
        items.push_back(DlgLText("", DYNSWITCH_IDC_TYPE + r, x + 74, y + 2, 30, 8, SS_NOPREFIX));
        items.push_back(DlgLText("", DYNSWITCH_IDC_OLD + r, x + 104, y + 2, 30, 8, SS_NOPREFIX));
        // The height of 80 includes the opened list, which is why it exceeds the row step of 16.
        items.push_back(DlgComboBox(DYNSWITCH_IDC_NEW + r, x + 144, y, 34, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));
    }
    for (const PlatDialogItem& button :
         {DlgDefPushButton("OK", IDOK, 8, 196, 50, 14, WS_TABSTOP),
          DlgPushButton("Cancel", IDCANCEL, 62, 196, 50, 14, WS_TABSTOP),
          DlgPushButton("&Help", IDC_DIALOG_HELP, 116, 196, 50, 14, WS_TABSTOP),
          DlgPushButton("Prior 16 CHPIDs", DYNSWITCH_IDC_PRIOR, 178, 196, 64, 14, WS_TABSTOP),
          DlgPushButton("Next 16 CHPIDs", DYNSWITCH_IDC_NEXT, 246, 196, 64, 14, WS_TABSTOP),
          DlgPushButton("Reset to old dyn. Switch Id", DYNSWITCH_IDC_RESET, 250, 22, 90, 14, WS_TABSTOP)})
        items.push_back(button);
    return PlatDialog{DYNSWITCH_DIALOG,
                      0,
                      "CHPID's Dynamic Switch Modification",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      380,
                      216,
                      items,
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The taking-part sources' channel-path targets.
std::vector<const tagPATH*> dynswitch_pathTargets(const std::vector<MultTargetEntry>& table)
{
    std::vector<const tagPATH*> paths;
    for (const MultTargetEntry& entry : table) {
        // Entries without a pending target and those marked existing are left out. The type has to
        // be checked before the cast to a path.
        if (entry.pending != nullptr && !entry.existing && entry.pending->getObjectType() == TYPE_PATH)
            paths.push_back(reinterpret_cast<const tagPATH*>(entry.pending->getObject()));
    }
    return paths;
}

std::vector<tagHCHPID*> dynswitch_chpidsOf(const tagPATH* path)
{
    OclTemplate<tagHCHPID> chpids(DYNSWITCH_PATH_CHPIDS);
    path_HChpidSet(path, chpids.getOclRef());
    return chpids.toVector();
}

} // namespace

// Without a running state all messages go to the default handling. TRUE marks a message as
// handled; host errors arrive as WM_SHOWHIERROR with the error in lParam.
INT_PTR multtarg_dynSwitchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_dynSwitch == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        dynswitch_init(dialog, *g_dynSwitch);
        return TRUE;
    case WM_COMMAND:
        dynswitch_command(dialog, *g_dynSwitch, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SHOWHIERROR:
        diDisplayHIError(dialog, static_cast<uint32_t>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

// Stores the new ids of the visible rows in the records and stops at the end of the list, so blank
// rows of a last page are not read. At the first invalid field it reports the error, selects that
// field and returns false; the rows above it are already stored by then.
bool multtarg_readNewSwitchIds(HWND dialog)
{
    LOCALASSERT(g_dynSwitch != nullptr);
    DynSwitchState& s = *g_dynSwitch;
    for (int r = 0; r < DYNSWITCH_ROWS && s.firstRow + static_cast<size_t>(r) < s.changes->size(); ++r) {
        int32_t valid = 0;
        int32_t empty = 0;
        const uint32_t value = gen_ulGetDlgItemHex(dialog, DYNSWITCH_IDC_NEW + r, &valid, &empty);
        DynamicSwitchChange& change = (*s.changes)[s.firstRow + static_cast<size_t>(r)];
        // An empty field is tested before validity, because it is a legal entry that means no
        // dynamic switch.
        if (empty != 0) {
            change.newId = -1;
            continue;
        }
        if (valid == 0 || value > 0xFF) {
            gen_messageError(RingString(MSGID_UNINTERPRETABLE_INVALID_OR_ILLEGAL_CHANNEL));
            gen_selectEdit(dialog, DYNSWITCH_IDC_NEW + r);
            return false;
        }
        change.newId = static_cast<int32_t>(value);
    }
    return true;
}

// Shows the dialog once. It returns 1 when the changes were sent and 0 on a cancel or a failed
// update; the user's entries stay in changes, so a later call shows them again.
int32_t multtarg_askDynamicSwitches(HWND owner, std::vector<DynamicSwitchChange>& changes, uint32_t target,
                                    bool* cancelled)
{
    // One at a time: the rows' commands reach the records through it.
    LOCALASSERT(g_dynSwitch == nullptr);
    DynSwitchState state;
    state.changes = &changes;
    state.target = target;
    g_dynSwitch = &state;
    // Does not return until the dialog has ended, so the local state outlives its use through the
    // global pointer, which is cleared right afterwards.
    DialogBoxParam(main_getModule(), DYNSWITCH_DIALOG, owner, multtarg_dynSwitchDlgProc, 0);
    g_dynSwitch = nullptr;
    *cancelled = state.cancelled;
    return state.result;
}

void dynswitch_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, dynswitch_template());
}

// Returns 1 if the connect can stand and 0 if it has to be backed out. The dynamic switches are
// settled first, then the host port connections are updated; a failure in either returns to the
// dialog if there is one.
int32_t SelectMultRegularTargetDialog::updateHostPorts(HWND window, bool ask, std::vector<unsigned long>& switchIds)
{
    // The question is put only in standalone mode with getInHouse() set. Yes skips all host work
    // and still counts as success.
    if (getKWBMode() == KWBMODE_STANDALONE && getInHouse() &&
        util_appMessageBox(RingString(MSGID_DO_YOU_WANT_TO_SKIP), MB_YESNO) == IDYES)
        return 1;
    const bool ports = sourceKind == CONNECT_MULTIPLE_SWITCH_PORTS;
    std::vector<DynamicSwitchChange> changes;
    uint32_t target = 0;
    if (ports && ask) {
        const auto* first = reinterpret_cast<const tagHPORT*>(getSourceObject(0));
        // The target switch comes from the first source port, or is 0 if that port has no switch.
        target = first->lpHSwitch != nullptr ? first->lpHSwitch->ulSwitchNum : 0;
        for (const tagPATH* path : dynswitch_pathTargets(table)) {
            for (tagHCHPID* chpid : dynswitch_chpidsOf(path)) {
                if (!HChpid_isTambo(chpid))
                    continue;
                const bool given = chpid->eDynamicSwIdPresent == DYNSWITCH_GIVEN;
                // The new id starts out equal to the old one, or -1 if none is given, so a row the
                // user leaves alone sends nothing to the host.
                changes.push_back({chpid, given ? DYNSWITCH_GIVEN : 'N', chpid->ulDynamicSwId,
                                   given ? static_cast<int32_t>(chpid->ulDynamicSwId) : -1, target});
            }
        }
    }
    // False also when no Tambo CHPID was found; the loop then runs once, without a dialog, and
    // leaves switchIds untouched.
    const bool asking = ports && !changes.empty();
    for (;;) {
        if (asking) {
            bool cancelled = false;
            if (multtarg_askDynamicSwitches(window, changes, target, &cancelled) == 0) {
                if (cancelled)
                    return 0;
                // A host update in the dialog failed: it is shown again.
                continue;
            }
            // Cleared in every round, so that a retry does not add the ids twice. They are read
            // from the CHPIDs after the dialog, not from changes, and include CHPIDs that are not
            // Tambo.
            switchIds.clear();
            for (const tagPATH* path : dynswitch_pathTargets(table)) {
                for (tagHCHPID* chpid : dynswitch_chpidsOf(path))
                    switchIds.push_back(chpid->ulDynamicSwId);
            }
        }
        bool updated = true;
        // The entry and its source share the index i. The first failed update ends the loop.
        for (size_t i = 0; i < table.size() && updated; ++i) {
            if (table[i].pending == nullptr || table[i].existing)
                continue;
            // A source without an own interface is passed over and does not count as a failure.
            if (tagCMINT* end = sources[i].getOwnCmInt(); end != nullptr)
                updated = cmInt_updateHPortConnections(end, window);
        }
        if (updated)
            return 1;
        // Without the dialog the user has nothing to change before a retry:
        // the connect is backed out instead of asking the host again and
        // again.
        if (!asking)
            return 0;
    }
}

// The CHPID to channel mapping of a machine in MDF style: the user maps a
// run of CHPIDs from a starting channel; only a complete table is taken.
#include "main/chpidmap.h"

#include <array>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hprocupd.h"
#include "di/view.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

constexpr DWORD CHPIDMAP_HELP_ID = 5040;
constexpr int32_t MSG_RANGE_TOO_LONG = 3240;
constexpr int32_t MSG_NOT_ALL_MAPPED = 3241;
constexpr int32_t MSG_UNMAPPED = 3265;
constexpr int32_t MSG_PROCESSOR_CHANGES = 3266;
constexpr int32_t CHPID_COUNT = 256;
constexpr int32_t CHANNEL_COUNT = 512;
// No valid number is negative, so -1 can mark a free entry in both tables and serve as item data.
constexpr int32_t UNMAPPED = -1;
constexpr int CHPID_TAB_STOP = 35;

// The working state of one open dialog. The two tables are inverses of each other, so a change to
// one needs the matching change in the other. The records are only pointed to, and the processor's
// own table stays untouched until OK.
struct MappingDialog {
    tagMACHINE* machine = nullptr;
    tagHPROC* proc = nullptr;
    std::array<int32_t, CHPID_COUNT> channelOf{};
    std::array<int32_t, CHANNEL_COUNT> chpidOn{};
};

// The dialog procedure reaches its state through this pointer, which is set only while
// macproc_runChannelMapping is running. Hence only one such dialog can be open at a time.
MappingDialog* g_mapping = nullptr;

bool validChannel(int32_t channel)
{
    return channel >= 0 && channel < CHANNEL_COUNT;
}

// The channel-to-CHPID table from the CHPID-to-channel one; a channel
// outside 000 to 1FF (a damaged file) counts as unmapped.
void deriveChannels(MappingDialog& m)
{
    // Everything is cleared first because the loop sets only channels in use: 256 CHPIDs leave at
    // least 256 of the 512 channels free.
    m.chpidOn.fill(UNMAPPED);
    for (int32_t chpid = 0; chpid < CHPID_COUNT; ++chpid) {
        if (!validChannel(m.channelOf[chpid]))
            m.channelOf[chpid] = UNMAPPED;
        else
            m.chpidOn[m.channelOf[chpid]] = chpid;
    }
}

// Fills a list with one "number\tpartner" row per entry, keeping its
// selection; the item data is the partner or -1.
template <size_t N> void fillList(HWND dialog, int id, const std::array<int32_t, N>& partners, bool multiple)
{
    HWND list = GetDlgItem(dialog, id);
    const int32_t count = static_cast<int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0));
    std::vector<int> selected(static_cast<size_t>(count > 0 ? count : 0));
    // The selection is read before the reset below, which discards it. On a single-selection list
    // this message returns LB_ERR, so that case relies on the current row instead.
    const int32_t kept =
        count > 0
            ? static_cast<int32_t>(SendMessage(list, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(selected.data())))
            : 0;
    const int current = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    // Redrawing is off while up to 512 rows are replaced, so the list does not flicker; it is
    // switched on again and invalidated at the end.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < N; ++i) {
        char partner[16] = {};
        if (partners[i] == UNMAPPED)
            lstrcpyn(partner, RingString(MSG_UNMAPPED), sizeof partner);
        else
            wsprintf(partner, "%0.2X", partners[i]);
        char row[32] = {};
        // Numbers have at least two digits: CHPID 0A on channel 1FF becomes "0A", a tab and "1FF".
        // The tab lines up with the stop set in initDialog.
        wsprintf(row, "%0.2X\t%s", static_cast<int>(i), partner);
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        // Row number and entry number must stay equal, because mapSelection uses row indexes
        // directly as CHPID and channel numbers.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(partners[i]));
    }
    if (multiple) {
        for (int32_t i = 0; i < kept && selected[static_cast<size_t>(i)] < static_cast<int>(N); ++i)
            SendMessage(list, LB_SETSEL, TRUE, selected[static_cast<size_t>(i)]);
    } else if (current != LB_ERR) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void updateMapButton(HWND dialog)
{
    const bool chpids = SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHPIDS, LB_GETCOUNT, 0, 0) > 0;
    // A single-selection list reports LB_ERR until a row is chosen, and without a starting channel
    // there is nothing to map to.
    const bool channel = SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHANNELS, LB_GETCURSEL, 0, 0) != LB_ERR;
    EnableWindow(GetDlgItem(dialog, CHPIDMAP_IDC_MAP), chpids && channel ? TRUE : FALSE);
}

void refill(HWND dialog, const MappingDialog& m)
{
    fillList(dialog, CHPIDMAP_IDC_CHPIDS, m.channelOf, true);
    fillList(dialog, CHPIDMAP_IDC_CHANNELS, m.chpidOn, false);
    // This comes last because it asks the lists for the state that refilling them has just
    // rebuilt.
    updateMapButton(dialog);
}

void initDialog(HWND dialog, MappingDialog& m)
{
    tagVIEW* view = HProc_view(m.proc);
    LOCALASSERT(view != nullptr);
    // The dialog works on a copy, so Cancel needs no undoing.
    std::copy(std::begin(view->alChpidMap), std::end(view->alChpidMap), m.channelOf.begin());
    deriveChannels(m);
    int tabStop = CHPID_TAB_STOP;
    SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHPIDS, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHANNELS, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    refill(dialog, m);
    SetDlgItemText(dialog, CHPIDMAP_IDC_PROCESSOR, m.proc->szProcId);
}

// The k-th selected CHPID takes channel c + k; whoever held those channels
// before, and the selected CHPIDs' old channels, become unmapped.
void mapSelection(HWND dialog, MappingDialog& m)
{
    const int32_t n = static_cast<int32_t>(SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHPIDS, LB_GETSELCOUNT, 0, 0));
    const int32_t c = static_cast<int32_t>(SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHANNELS, LB_GETCURSEL, 0, 0));
    // The button state does not prove that a CHPID is selected, so an empty selection ends here
    // with no change.
    if (n <= 0 || c < 0)
        return;
    // The last channel used is c + n - 1. Two CHPIDs from 1FF give 511 + 2 = 513 and are refused,
    // while one gives 512 and fits.
    if (c + n > CHANNEL_COUNT) {
        gen_messageInfo(RingString(MSG_RANGE_TOO_LONG));
        return;
    }
    std::vector<int> chpids(static_cast<size_t>(n));
    SendDlgItemMessage(dialog, CHPIDMAP_IDC_CHPIDS, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(chpids.data()));
    // All changes are made in a copy and taken over together at the end.
    MappingDialog next = m;
    // First the target channels are freed. Say CHPID 00 is on 10 and 01 on 11, and both are to go
    // to 11 onward: channels 11 and 12 are cleared, which unmaps 01.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t holder = next.chpidOn[c + k];
        if (holder != UNMAPPED)
            next.channelOf[holder] = UNMAPPED;
        next.chpidOn[c + k] = UNMAPPED;
    }
    // Next the selected CHPIDs give up their old channels; in the example 00 leaves 10, and 01 has
    // none left. This must finish before the new pairs are written, or it could wipe out one of
    // them.
    for (int chpid : chpids) {
        const int32_t old = next.channelOf[chpid];
        if (old != UNMAPPED)
            next.chpidOn[old] = UNMAPPED;
        next.channelOf[chpid] = UNMAPPED;
    }
    // Now both tables are written pair by pair: 00 takes 11 and 01 takes 12, while channel 10
    // stays free.
    for (int32_t k = 0; k < n; ++k) {
        next.channelOf[chpids[static_cast<size_t>(k)]] = c + k;
        next.chpidOn[c + k] = chpids[static_cast<size_t>(k)];
    }
    m.channelOf = next.channelOf;
    m.chpidOn = next.chpidOn;
    refill(dialog, m);
}

void onOK(HWND dialog, MappingDialog& m)
{
    // The first CHPID without a channel is reported and the dialog stays open, so a partial table
    // never reaches the record.
    for (int32_t chpid = 0; chpid < CHPID_COUNT; ++chpid) {
        if (m.channelOf[chpid] != UNMAPPED)
            continue;
        char text[RINGSTRING_SIZE] = {};
        wsprintf(text, RingString(MSG_NOT_ALL_MAPPED), chpid);
        int pressed = 0;
        gen_messageBox(&pressed, dialog, text, oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // If no unit of work can be started, nothing has been changed and the dialog stays open.
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    tagVIEW* view = HProc_view(m.proc);
    // The record must be saved before the copy below overwrites the table, or undo would keep the
    // new values.
    undo_save(&view->hdr);
    std::copy(m.channelOf.begin(), m.channelOf.end(), std::begin(view->alChpidMap));
    // Rebinding follows the copy because it has to see the new table.
    machine_rebindAllHChpids(m.machine);
    uow_markForBuild();
    char name[RINGSTRING_SIZE] = {};
    wsprintf(name, RingString(MSG_PROCESSOR_CHANGES), m.proc->szProcId);
    // The dialog closes only when the unit of work ends well; otherwise it stays open with the
    // user's mapping.
    if (uow_end(name))
        EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK mappingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Without a state there is nothing to work on, so the message is left to the default handling.
    if (g_mapping == nullptr)
        return FALSE;
    MappingDialog& m = *g_mapping;
    switch (message) {
    case WM_INITDIALOG:
        // A refused dialog ends with 0 before its lists are filled, which the caller sees as no
        // change.
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        initDialog(dialog, m);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case CHPIDMAP_IDC_CHPIDS:
        case CHPIDMAP_IDC_CHANNELS:
            // Only a changed selection can alter the button; other notifications from the lists
            // are taken without action.
            if (HIWORD(wParam) == LBN_SELCHANGE)
                updateMapButton(dialog);
            return TRUE;
        case CHPIDMAP_IDC_MAP:
            mapSelection(dialog, m);
            return TRUE;
        case IDOK:
            onOK(dialog, m);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, CHPIDMAP_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, CHPIDMAP_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Returns 1 only after a completed OK. Cancel, a refused opening and a dialog that could not be
// created all give 0.
int32_t macproc_runChannelMapping(HWND owner, tagMACHINE* machine, tagHPROC* proc)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RECORD_CHECK(proc, TYPE_HPROC);
    LOCALASSERT(g_mapping == nullptr);
    MappingDialog m;
    m.machine = machine;
    m.proc = proc;
    // The pointer must be set before the call below, which sends WM_INITDIALOG before it returns,
    // and be cleared after it, since the state lives on this stack frame.
    g_mapping = &m;
    const INT_PTR result = DialogBoxParam(main_getModule(), CHPIDMAP_DIALOG, owner, mappingDialogProc, 0);
    g_mapping = nullptr;
    return result == IDOK ? 1 : 0;
}

void chpidmap_registerTemplate(HINSTANCE module)
{
    // Neither list has LBS_SORT, which keeps row i at entry i; sorted as text, channel 100 would
    // come before 11. Only the CHPID list allows several rows to be selected, matching the
    // fillList calls.
    plat_registerDialog(module,
                        PlatDialog{
                            CHPIDMAP_DIALOG,
                            0,
                            "CHPID <> Channel Mapping",
                            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            0,
                            0,
                            250,
                            180,
                            {
                                DlgLText("&CHPID", -1, 8, 6, 40, 10),
                                DlgLText("> Channel", -1, 44, 6, 40, 10),
                                DlgListBox(CHPIDMAP_IDC_CHPIDS, 8, 18, 80, 120,
                                           LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
                                DlgPushButton("&Map >>", CHPIDMAP_IDC_MAP, 94, 70, 50, 14, WS_TABSTOP),
                                DlgLText("Cha&nnel", -1, 150, 6, 40, 10),
                                DlgLText("> CHPID", -1, 186, 6, 40, 10),
                                DlgListBox(CHPIDMAP_IDC_CHANNELS, 150, 18, 80, 120,
                                           LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
                                DlgLText("Processor:", -1, 8, 144, 40, 10),
                                DlgLText("", CHPIDMAP_IDC_PROCESSOR, 50, 144, 60, 10),
                                DlgDefPushButton("OK", IDOK, 80, 160, 50, 14, WS_TABSTOP),
                                DlgPushButton("Cancel", IDCANCEL, 136, 160, 50, 14, WS_TABSTOP),
                                DlgPushButton("&Help", IDC_DIALOG_HELP, 192, 160, 50, 14, WS_TABSTOP),
                            },
                            "MS Sans Serif",
                            8,
                        });
}

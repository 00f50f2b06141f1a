#include "di/chpidupd.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/dienum.h"
#include "di/distart.h"
#include "di/hitext.h"
#include "hi/hproc.h"
#include "msgutil.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr DWORD HELP_SHOW_CHPID_UPDATE = 3050;
// Under the column headings, in dialog units from the list's left edge.
constexpr INT TAB_STOPS[] = {27, 51, 76, 99};
constexpr const char* MODE_TEXTS[] = {"   ", "DED", "REC", "SHR", "SPAN"};
constexpr size_t ROW_SIZE = 128;

const char* modeText(uint32_t mode)
{
    return mode < sizeof MODE_TEXTS / sizeof MODE_TEXTS[0] ? MODE_TEXTS[mode] : "";
}

void fillList(HWND dialog, const ChpidUpdateParms& parms)
{
    HWND list = GetDlgItem(dialog, IDC_CHPIDUPD_LIST);
    SendMessage(list, LB_SETTABSTOPS, sizeof TAB_STOPS / sizeof TAB_STOPS[0], reinterpret_cast<LPARAM>(TAB_STOPS));
    char newType[64];
    diHChpidType_uLongToString(newType, sizeof newType, parms.type);
    const char* newMode = modeText(parms.mode);
    for (int32_t i = 0; i < ocl_size(parms.hchpids); ++i) {
        const auto* hchpid = reinterpret_cast<const tagHCHPID*>(ocl_at(parms.hchpids, i));
        char row[ROW_SIZE];
        if (HProc_isXMP(hchpid->lpChpidProc))
            wsprintf(row, "%lX.%2.2lX\t%s\t%s\t%s\t%s", hchpid->ulCssId, hchpid->ulChpid, HChpid_szType(hchpid),
                     HChpid_szAccessMode(hchpid), newType, newMode);
        else
            wsprintf(row, "%2.2lX\t%s\t%s\t%s\t%s", hchpid->ulChpid, HChpid_szType(hchpid), HChpid_szAccessMode(hchpid),
                     newType, newMode);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
}

} // namespace

INT_PTR CALLBACK dlgShowChpidUpdate(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        fillList(dialog, *reinterpret_cast<const ChpidUpdateParms*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_CHPIDUPD_HELP) {
            kwbHelp(di_getMainWindow(), getGszHelpFileName(), HH_HELP_CONTEXT, HELP_SHOW_CHPID_UPDATE);
            setGbHelpCalled(1);
            return TRUE;
        }
        return msgutil_endOnOkCancel(dialog, wParam) ? TRUE : FALSE;
    }
    return FALSE;
}

void chpidupd_register(HINSTANCE module)
{
    plat_registerDialog(
        module,
        PlatDialog{DI_DLG_SHOW_CHPID_UPDATE,
                   0,
                   "CHPIDs to be Updated",
                   DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   6,
                   6,
                   203,
                   162,
                   {
                       DlgLText("The following &CHPIDs are about to be updated:", -1, 12, 4, 168, 8),
                       DlgLText("CHPID\n#", -1, 12, 19, 24, 16),
                       DlgLText("Old\nType", -1, 39, 19, 20, 16),
                       DlgLText("Old\nMode", -1, 63, 19, 20, 16),
                       DlgLText("New\nType", -1, 87, 19, 20, 16),
                       DlgLText("New\nMode", -1, 111, 19, 20, 16),
                       DlgListBox(IDC_CHPIDUPD_LIST, 12, 43, 128, 108,
                                  WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS),
                       DlgDefPushButton("OK", IDOK, 151, 44, 40, 15, WS_TABSTOP),
                       DlgPushButton("Cancel", IDCANCEL, 151, 64, 40, 15, WS_TABSTOP),
                       DlgPushButton("&Help", IDC_CHPIDUPD_HELP, 151, 88, 40, 15, WS_TABSTOP),
                   },
                   "MS Sans Serif",
                   8});
}

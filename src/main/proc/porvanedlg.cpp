#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "main/dlgaccess.h"
#include "main/macproc2.h"
#include "main/mainlib.h"
#include "main/procdlgs.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

// Named: its helpers share names with the Tolvar dialog's.
namespace porvanedlg {
namespace {

constexpr DWORD PORVANE_HELP_ID = 5935;
constexpr size_t PROC_NAME_KEPT = 8;
constexpr char KEY_PROC[] = "wwpnprocname";
constexpr char KEY_LOAD[] = "wwpnloadfile";
constexpr char DEFAULT_FILE[] = "processor.csv";

// The processor given to the open dialog.
tagHPROC* g_porvaneProc = nullptr;

void enableExport(HWND dialog, bool on)
{
    macproc_enableControls(
        dialog, {MACPROC_IDC_PORVANE_OUTPUT_LABEL, MACPROC_IDC_PORVANE_OUTPUT, MACPROC_IDC_PORVANE_OUTPUT_BROWSE}, on);
}

void enableLaunch(HWND dialog, bool on)
{
    macproc_enableControls(
        dialog, {MACPROC_IDC_PORVANE_INPUT_LABEL, MACPROC_IDC_PORVANE_INPUT, MACPROC_IDC_PORVANE_INPUT_BROWSE}, on);
}

bool ticked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void porvaneInit(HWND dialog)
{
    macproc_fillProcessorList(dialog, MACPROC_IDC_PORVANE_PROC, g_porvaneProc, false, KEY_PROC);
    const std::string proc = macproc_chosenProcessor(dialog, MACPROC_IDC_PORVANE_PROC);
    const std::string load = util_getPrivateProfileString(KEY_LOAD, "");
    const std::string file = !load.empty() ? load : !proc.empty() ? proc + ".csv" : DEFAULT_FILE;
    SendDlgItemMessage(dialog, MACPROC_IDC_PORVANE_OUTPUT, EM_LIMITTEXT, MACPROC_EXPORT_NAME_MAX, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_PORVANE_INPUT, EM_LIMITTEXT, MACPROC_TOOL_NAME_MAX, 0);
    SetDlgItemText(dialog, MACPROC_IDC_PORVANE_OUTPUT, file.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_PORVANE_INPUT, file.c_str());
    CheckDlgButton(dialog, MACPROC_IDC_PORVANE_EXPORT, BST_CHECKED);
    enableExport(dialog, true);
    std::string startUp, startIn;
    const bool startable = macproc_readToolStart(MacprocTool::Porvane, startUp, startIn);
    CheckDlgButton(dialog, MACPROC_IDC_PORVANE_LAUNCH, startable ? BST_CHECKED : BST_UNCHECKED);
    macproc_enableControls(dialog, {MACPROC_IDC_PORVANE_LAUNCH}, startable);
    enableLaunch(dialog, startable);
}

// A name without a folder goes where FCP data is kept, else where the
// configuration files are.
std::string dataFolder()
{
    const std::string fcp = util_getPrivateProfileString("FCPDIR", "");
    return !fcp.empty() ? fcp : util_getPrivateProfileString("CONFGDIR", "");
}

bool exportData(HWND dialog)
{
    std::string path;
    if (!macproc_exportFileReady(dialog, MACPROC_IDC_PORVANE_OUTPUT, dataFolder(), path))
        return false;
    const std::string proc = macproc_chosenProcessor(dialog, MACPROC_IDC_PORVANE_PROC);
    util_setPrivateProfileString(KEY_LOAD, path.c_str());
    util_setPrivateProfileString(KEY_PROC, proc.substr(0, PROC_NAME_KEPT).c_str());
    uint8_t* data = nullptr;
    const int32_t rc = HProc_getWWPN(proc.c_str(), &data);
    if (rh_failed(rc)) {
        op_freeMem(data);
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return false;
    }
    if (data == nullptr) {
        util_appMessageBox("No WWPN data file was downloaded", MB_OK | MB_ICONSTOP);
        return false;
    }
    const bool written = macproc_writeRecords(path, data);
    op_freeMem(data);
    return written;
}

bool launch(HWND dialog)
{
    const std::string input = macproc_fieldText(dialog, MACPROC_IDC_PORVANE_INPUT, MACPROC_TOOL_NAME_MAX);
    if (input.empty()) {
        util_appMessageBox("Please provide an input filename for the WWPN", MB_OK | MB_ICONSTOP);
        return false;
    }
    return macproc_launchPorvane(input);
}

void porvaneOk(HWND dialog)
{
    if (ticked(dialog, MACPROC_IDC_PORVANE_EXPORT)) {
        if (!exportData(dialog))
            return;
        // Exported once: a second OK only starts the tool.
        CheckDlgButton(dialog, MACPROC_IDC_PORVANE_EXPORT, BST_UNCHECKED);
        macproc_enableControls(dialog, {MACPROC_IDC_PORVANE_EXPORT}, false);
        enableExport(dialog, false);
    }
    if (ticked(dialog, MACPROC_IDC_PORVANE_LAUNCH) && !launch(dialog))
        return;
    EndDialog(dialog, 1);
}

void porvaneCommand(HWND dialog, int id)
{
    switch (id) {
    case MACPROC_IDC_PORVANE_EXPORT:
        enableExport(dialog, ticked(dialog, id));
        return;
    case MACPROC_IDC_PORVANE_LAUNCH:
        enableLaunch(dialog, ticked(dialog, id));
        return;
    case MACPROC_IDC_PORVANE_OUTPUT_BROWSE:
        macproc_browse(dialog, MACPROC_IDC_PORVANE_OUTPUT, MACPROC_IDC_PORVANE_OUTPUT, id);
        return;
    case MACPROC_IDC_PORVANE_INPUT_BROWSE:
        macproc_browse(dialog, MACPROC_IDC_PORVANE_INPUT, MACPROC_IDC_PORVANE_INPUT, id);
        return;
    case IDOK:
        porvaneOk(dialog);
        return;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return;
    case MACPROC_IDC_PORVANE_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PORVANE_HELP_ID);
        return;
    default:
        return;
    }
}

INT_PTR porvaneProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        porvaneInit(dialog);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            porvaneCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PORVANE_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace
} // namespace porvanedlg

int32_t macproc_runPorvaneSupport(HWND owner, tagHPROC* proc)
{
    tagHPROC* outer = porvanedlg::g_porvaneProc;
    porvanedlg::g_porvaneProc = proc;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_PORVANE_DIALOG, owner, porvanedlg::porvaneProc, 0);
    porvanedlg::g_porvaneProc = outer;
    return result == 1 ? 1 : 0;
}

void macproc_registerPorvaneTemplate(HINSTANCE module)
{
    constexpr DWORD fileStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module,
        PlatDialog{
            MACPROC_PORVANE_DIALOG,
            0,
            "Porvane Support",
            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            0,
            290,
            142,
            {
                DlgLText("&Processor:", -1, 8, 9, 44, 8),
                DlgComboBox(MACPROC_IDC_PORVANE_PROC, 56, 7, 80, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                DlgAutoCheckBox("&Export FCP data for the Porvane", MACPROC_IDC_PORVANE_EXPORT, 8, 28, 200, 10,
                                WS_TABSTOP),
                DlgLText("Output File", MACPROC_IDC_PORVANE_OUTPUT_LABEL, 20, 41, 200, 8),
                DlgEditText(MACPROC_IDC_PORVANE_OUTPUT, 20, 51, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_PORVANE_OUTPUT_BROWSE, 230, 50, 52, 14, WS_TABSTOP),
                DlgAutoCheckBox("Launch the Porvane", MACPROC_IDC_PORVANE_LAUNCH, 8, 72, 200, 10, WS_TABSTOP),
                DlgLText("Input File", MACPROC_IDC_PORVANE_INPUT_LABEL, 20, 85, 200, 8),
                DlgEditText(MACPROC_IDC_PORVANE_INPUT, 20, 95, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_PORVANE_INPUT_BROWSE, 230, 94, 52, 14, WS_TABSTOP),
                DlgDefPushButton("OK", IDOK, 118, 120, 52, 14, WS_TABSTOP),
                DlgPushButton("Cancel", IDCANCEL, 174, 120, 52, 14, WS_TABSTOP),
                DlgPushButton("&Help", MACPROC_IDC_PORVANE_HELP, 230, 120, 52, 14, WS_TABSTOP),
            },
            "MS Sans Serif",
            8,
        });
}

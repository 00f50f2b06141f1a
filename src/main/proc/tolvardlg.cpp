#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/hiwrap.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "main/dlgaccess.h"
#include "main/filsave.h"
#include "main/macproc2.h"
#include "main/mainlib.h"
#include "main/procdlgs.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

namespace {

constexpr DWORD TOLVAR_HELP_ID = 5955;
constexpr size_t TOLVAR_PROC_NAME_KEPT = 8;
constexpr char TOLVAR_KEY_PROC[] = "tolvarprocname";
constexpr char TOLVAR_KEY_LOAD[] = "tolvarloadfile";
constexpr char KEY_SAVE[] = "tolvarsavefile";
constexpr char DEFAULT_IN[] = "p6436_in.rusk";
constexpr char DEFAULT_OUT[] = "p6436_out.rusk";

struct TolvarDialog {
    tagHPROC* given = nullptr;
    // The host's listing of the last deck sent, for Show Listing.
    uint8_t* listing = nullptr;
};

TolvarDialog* g_tolvar = nullptr;

void forgetListing(HWND dialog, TolvarDialog& t)
{
    op_freeMem(t.listing);
    t.listing = nullptr;
    macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_SHOW_LISTING}, false);
}

void errorText(const char* text)
{
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

// The three operations behave as radio buttons: the chosen one's controls
// alone are enabled.
void choose(HWND dialog, const TolvarDialog& t, int choice)
{
    for (const int id : {MACPROC_IDC_TOLVAR_EXPORT, MACPROC_IDC_TOLVAR_IMPORT, MACPROC_IDC_TOLVAR_LAUNCH})
        CheckDlgButton(dialog, id, id == choice ? BST_CHECKED : BST_UNCHECKED);
    macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_EXPORT_FILE, MACPROC_IDC_TOLVAR_EXPORT_BROWSE},
                           choice == MACPROC_IDC_TOLVAR_EXPORT);
    macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_IMPORT_FILE, MACPROC_IDC_TOLVAR_IMPORT_BROWSE},
                           choice == MACPROC_IDC_TOLVAR_IMPORT);
    macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_SHOW_LISTING},
                           choice == MACPROC_IDC_TOLVAR_IMPORT && t.listing != nullptr);
    macproc_enableControls(dialog,
                           {MACPROC_IDC_TOLVAR_INPUT_LABEL, MACPROC_IDC_TOLVAR_INPUT, MACPROC_IDC_TOLVAR_INPUT_BROWSE,
                            MACPROC_IDC_TOLVAR_OUTPUT_LABEL, MACPROC_IDC_TOLVAR_OUTPUT,
                            MACPROC_IDC_TOLVAR_OUTPUT_BROWSE},
                           choice == MACPROC_IDC_TOLVAR_LAUNCH);
}

void tolvarInit(HWND dialog, TolvarDialog& t)
{
    macproc_fillProcessorList(dialog, MACPROC_IDC_TOLVAR_PROC, t.given, true, TOLVAR_KEY_PROC);
    const std::string proc = macproc_chosenProcessor(dialog, MACPROC_IDC_TOLVAR_PROC);
    const std::string load = util_getPrivateProfileString(TOLVAR_KEY_LOAD, "");
    const std::string save = util_getPrivateProfileString(KEY_SAVE, "");
    const std::string input = !load.empty() ? load : !proc.empty() ? proc + ".rusk" : DEFAULT_IN;
    const std::string output = !save.empty() ? save : !proc.empty() ? proc + ".rusk" : DEFAULT_OUT;
    SendDlgItemMessage(dialog, MACPROC_IDC_TOLVAR_EXPORT_FILE, EM_LIMITTEXT, MACPROC_EXPORT_NAME_MAX, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_TOLVAR_IMPORT_FILE, EM_LIMITTEXT, MACPROC_EXPORT_NAME_MAX, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_TOLVAR_INPUT, EM_LIMITTEXT, MACPROC_TOOL_NAME_MAX, 0);
    SendDlgItemMessage(dialog, MACPROC_IDC_TOLVAR_OUTPUT, EM_LIMITTEXT, MACPROC_TOOL_NAME_MAX, 0);
    SetDlgItemText(dialog, MACPROC_IDC_TOLVAR_EXPORT_FILE, input.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_TOLVAR_INPUT, input.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_TOLVAR_IMPORT_FILE, output.c_str());
    SetDlgItemText(dialog, MACPROC_IDC_TOLVAR_OUTPUT, output.c_str());
    forgetListing(dialog, t);
    choose(dialog, t, MACPROC_IDC_TOLVAR_EXPORT);
    std::string startUp, startIn;
    if (!macproc_readToolStart(MacprocTool::Tolvar, startUp, startIn))
        macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_LAUNCH}, false);
}

void rememberProcessor(const std::string& proc)
{
    util_setPrivateProfileString(TOLVAR_KEY_PROC, proc.substr(0, TOLVAR_PROC_NAME_KEPT).c_str());
}

// The processors given their maximum channel subsystems and partitions
// before the host builds the deck, and a configuration that this changed
// saved; the Undo menu's unit is committed first, since a null unit
// follows it.
bool maxOutBeforeExport()
{
    uow_commitMenuUOW();
    uow_startNull(__FILE_NAME__, __LINE__);
    if (di_hiHProcMaxOut() == FALSE) {
        uow_backout();
        return false;
    }
    if (!uow_end(""))
        return false;
    if (getChanged())
        filmain_save();
    return true;
}

bool exportDeck(HWND dialog, TolvarDialog& t)
{
    std::string path;
    if (!macproc_exportFileReady(dialog, MACPROC_IDC_TOLVAR_EXPORT_FILE, std::string(), path))
        return false;
    const std::string proc = macproc_chosenProcessor(dialog, MACPROC_IDC_TOLVAR_PROC);
    util_setPrivateProfileString(TOLVAR_KEY_LOAD, path.c_str());
    rememberProcessor(proc);
    forgetListing(dialog, t);
    if (!maxOutBeforeExport())
        return false;
    uint8_t* deck = nullptr;
    const int32_t rc = HProc_getRUSK(proc.c_str(), &deck);
    if (rh_failed(rc)) {
        op_freeMem(deck);
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return false;
    }
    if (deck == nullptr) {
        errorText("No RUSK file was downloaded");
        return false;
    }
    setChanged(1);
    const bool written = macproc_writeRecords(path, deck);
    op_freeMem(deck);
    return written;
}

bool importDeck(HWND dialog, TolvarDialog& t)
{
    const std::string name = macproc_fieldText(dialog, MACPROC_IDC_TOLVAR_IMPORT_FILE, MACPROC_EXPORT_NAME_MAX);
    if (name.empty()) {
        errorText(RingString(MSGID_PLEASE_ENTER_VALID_FILE_NAME));
        return false;
    }
    const std::string path = macproc_makeAbsolutePath(name);
    const std::string proc = macproc_chosenProcessor(dialog, MACPROC_IDC_TOLVAR_PROC);
    util_setPrivateProfileString(KEY_SAVE, path.c_str());
    rememberProcessor(proc);
    uint8_t* deck = macproc_readDeckFile(path);
    if (deck == nullptr)
        return false;
    forgetListing(dialog, t);
    const int32_t rc = HProc_putRUSK(proc.c_str(), deck, &t.listing);
    op_freeMem(deck);
    setChanged(1);
    if (rh_failed(rc)) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        // The host's complaints about the deck are in its listing.
        macproc_enableControls(dialog, {MACPROC_IDC_TOLVAR_SHOW_LISTING}, t.listing != nullptr);
        return false;
    }
    uow_startNull(__FILE_NAME__, __LINE__);
    const int32_t refreshed = HProc_refreshChpids(proc.c_str());
    if (rh_failed(refreshed)) {
        uow_backout();
        diDisplayHIError(dialog, static_cast<uint32_t>(refreshed));
        return false;
    }
    return uow_end("") != 0;
}

bool launchTolvar(HWND dialog)
{
    return macproc_launchTolvar(macproc_fieldText(dialog, MACPROC_IDC_TOLVAR_INPUT, MACPROC_TOOL_NAME_MAX),
                                macproc_fieldText(dialog, MACPROC_IDC_TOLVAR_OUTPUT, MACPROC_TOOL_NAME_MAX));
}

bool runChosen(HWND dialog, TolvarDialog& t)
{
    if (IsDlgButtonChecked(dialog, MACPROC_IDC_TOLVAR_EXPORT) == BST_CHECKED)
        return exportDeck(dialog, t);
    if (IsDlgButtonChecked(dialog, MACPROC_IDC_TOLVAR_IMPORT) == BST_CHECKED)
        return importDeck(dialog, t);
    return IsDlgButtonChecked(dialog, MACPROC_IDC_TOLVAR_LAUNCH) == BST_CHECKED && launchTolvar(dialog);
}

void tolvarCommand(HWND dialog, TolvarDialog& t, int id)
{
    switch (id) {
    case MACPROC_IDC_TOLVAR_EXPORT:
    case MACPROC_IDC_TOLVAR_IMPORT:
    case MACPROC_IDC_TOLVAR_LAUNCH:
        choose(dialog, t, id);
        return;
    case MACPROC_IDC_TOLVAR_EXPORT_BROWSE:
        macproc_browse(dialog, MACPROC_IDC_TOLVAR_EXPORT_FILE, MACPROC_IDC_TOLVAR_EXPORT_FILE, id);
        return;
    case MACPROC_IDC_TOLVAR_IMPORT_BROWSE:
        // The deck Tolvar wrote lies where the one it read was put.
        macproc_browse(dialog, MACPROC_IDC_TOLVAR_EXPORT_FILE, MACPROC_IDC_TOLVAR_IMPORT_FILE, id);
        return;
    case MACPROC_IDC_TOLVAR_INPUT_BROWSE:
        macproc_browse(dialog, MACPROC_IDC_TOLVAR_INPUT, MACPROC_IDC_TOLVAR_INPUT, id);
        return;
    case MACPROC_IDC_TOLVAR_OUTPUT_BROWSE:
        macproc_browse(dialog, MACPROC_IDC_TOLVAR_OUTPUT, MACPROC_IDC_TOLVAR_OUTPUT, id);
        return;
    case MACPROC_IDC_TOLVAR_SHOW_LISTING:
        if (t.listing != nullptr && macproc_showListing(dialog, t.listing))
            SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
        return;
    case IDOK:
        if (runChosen(dialog, t))
            EndDialog(dialog, 1);
        return;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return;
    case MACPROC_IDC_TOLVAR_HELP:
        main_showHelp(MAIN_HELP_TOPIC, TOLVAR_HELP_ID);
        return;
    default:
        return;
    }
}

INT_PTR tolvarProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_tolvar == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        tolvarInit(dialog, *g_tolvar);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            tolvarCommand(dialog, *g_tolvar, LOWORD(wParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, TOLVAR_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int32_t macproc_runTolvarSupport(HWND owner, tagHPROC* proc)
{
    if (dlg_isMultiUserAccess()) {
        util_appMessageBox(RingString(MSGID_QAV0216E_OPERATION_IS_NOT_ALLOWED), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    TolvarDialog dialog;
    dialog.given = proc;
    TolvarDialog* outer = g_tolvar;
    g_tolvar = &dialog;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_TOLVAR_DIALOG, owner, tolvarProc, 0);
    g_tolvar = outer;
    // The listing is shown only from this dialog: it goes with it.
    op_freeMem(dialog.listing);
    return result == 1 ? 1 : 0;
}

void macproc_registerTolvarTemplate(HINSTANCE module)
{
    constexpr DWORD fileStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    plat_registerDialog(
        module,
        PlatDialog{
            MACPROC_TOLVAR_DIALOG,
            0,
            "Tolvar (Tolvar) Support",
            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            0,
            290,
            204,
            {
                DlgLText("&Processor:", -1, 8, 9, 44, 8),
                DlgComboBox(MACPROC_IDC_TOLVAR_PROC, 56, 7, 80, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                DlgRadioButton("&Export RUSK File for Tolvar", MACPROC_IDC_TOLVAR_EXPORT, 8, 28, 200, 10,
                               WS_GROUP | WS_TABSTOP),
                DlgEditText(MACPROC_IDC_TOLVAR_EXPORT_FILE, 20, 40, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_TOLVAR_EXPORT_BROWSE, 230, 39, 52, 14, WS_TABSTOP),
                DlgRadioButton("&Import RUSK File from Tolvar", MACPROC_IDC_TOLVAR_IMPORT, 8, 60, 200, 10, WS_TABSTOP),
                DlgEditText(MACPROC_IDC_TOLVAR_IMPORT_FILE, 20, 72, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_TOLVAR_IMPORT_BROWSE, 230, 71, 52, 14, WS_TABSTOP),
                DlgPushButton("Show &Listing", MACPROC_IDC_TOLVAR_SHOW_LISTING, 230, 88, 52, 14, WS_TABSTOP),
                DlgRadioButton("Launch Tolvar", MACPROC_IDC_TOLVAR_LAUNCH, 8, 106, 200, 10, WS_TABSTOP),
                DlgLText("Input  RUSK File for Tolvar", MACPROC_IDC_TOLVAR_INPUT_LABEL, 20, 119, 200, 8),
                DlgEditText(MACPROC_IDC_TOLVAR_INPUT, 20, 129, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_TOLVAR_INPUT_BROWSE, 230, 128, 52, 14, WS_TABSTOP),
                DlgLText("Output RUSK File for Tolvar", MACPROC_IDC_TOLVAR_OUTPUT_LABEL, 20, 146, 200, 8),
                DlgEditText(MACPROC_IDC_TOLVAR_OUTPUT, 20, 156, 202, 12, fileStyle),
                DlgPushButton("Browse...", MACPROC_IDC_TOLVAR_OUTPUT_BROWSE, 230, 155, 52, 14, WS_TABSTOP),
                DlgDefPushButton("OK", IDOK, 118, 182, 52, 14, WS_TABSTOP),
                DlgPushButton("Cancel", IDCANCEL, 174, 182, 52, 14, WS_TABSTOP),
                DlgPushButton("&Help", MACPROC_IDC_TOLVAR_HELP, 230, 182, 52, 14, WS_TABSTOP),
            },
            "MS Sans Serif",
            8,
        });
}

#include "main/upkolist.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/genctl.h"
#include "di/upkosession.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "hi/rhver.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/filedlg.h"
#include "main/host/rusk.h"
#include "main/host/upkodetails.h"
#include "main/host/upkoexp.h"
#include "main/mainlib.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkoprod.h"
#include "main/upkowork.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr uint32_t HELP_ALTERNATE = 5050;
constexpr uint32_t HELP_UPKOS = 5051;
constexpr uint32_t HELP_COPY = 5057;
constexpr uint32_t HELP_IMPORT_CHOICE = 5596;
constexpr uint32_t HELP_IMPORT_PLAIN = 5595;
constexpr char CAPTION_PLAIN[] = "Select UPKO";
constexpr int32_t FEATURE_UPKO_EXPORT_IMPORT = 22;
constexpr int32_t FEATURE_CONFIG_STATEMENTS = 26;
constexpr int32_t MSG_MUA_REFUSED = 3876;
constexpr size_t QUALIFIER_MAX = 8;
constexpr char MSG_DELETE[] = "Do you really want to delete \r\n'%s'?\r\n\r\n";
constexpr char MSG_NO_INFO[] = "Error getting information for UPKO %s";
constexpr char MSG_PRODUCTION[] = "%s is production UPKO. The UPKO in access must not be a production UPKO ";

// What the caller hands the dialog, and the dialog's own state.
struct ListParams {
    LPSTR upko;
    LPSTR file;
    LPCSTR caption;
    uint32_t helpId;
    int32_t closes = 0; // Cancel reads "Close" after a change to the host's UPKOs
};

ListParams* paramsOf(HWND dialog)
{
    return reinterpret_cast<ListParams*>(GetWindowLongPtr(dialog, DWLP_USER));
}

UINT command()
{
    return command_getCurrentCommand();
}

void tell(LPCSTR format, LPCSTR name, UINT style)
{
    char text[256];
    std::snprintf(text, sizeof text, format, name);
    util_appMessageBox(text, style);
}

void changedHost(HWND dialog)
{
    gen_cancelToClose(dialog, &paramsOf(dialog)->closes);
}

void selectName(HWND dialog, LPCSTR name)
{
    HWND list = GetDlgItem(dialog, UPKOLIST_IDC_LIST);
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    char current[FMGMT_UPKO_MAX + 1];
    for (int i = 0; i < count; ++i) {
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        if (filedlg_getSelectedUPKO(dialog, current, FALSE) && lstrcmpi(current, name) == 0)
            return;
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// After a host operation that may have left the list behind.
void refill(HWND dialog, LPCSTR reselect)
{
    const std::string name = reselect;
    filedlg_fillUPKOList(dialog, filedlg_qualifier());
    selectName(dialog, name.c_str());
}

BOOL initList(HWND dialog, ListParams* params)
{
    SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(params));
    params->closes = 0;
    filedlg_qualifier();
    if (rh_HostIsHollo()) {
        SendDlgItemMessage(dialog, UPKOLIST_IDC_LIST, WM_SETFONT,
                           reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        filedlg_disableControl(GetDlgItem(dialog, UPKOLIST_IDC_QUALIFIER));
        filedlg_disableControl(GetDlgItem(dialog, UPKOLIST_IDC_CURRENT));
    } else {
        BOOL changed = FALSE;
        if (!filedlg_askQualifier(dialog, &changed)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
    }
    const bool exportImport = hi_rhomSupports(FEATURE_UPKO_EXPORT_IMPORT) == 0 || getEnableUPKOExportImport();
    const bool statements = hi_rhomSupports(FEATURE_CONFIG_STATEMENTS) == 0;
    for (const auto& [id, enabled] :
         {std::pair{UPKOLIST_IDC_EXPORT, exportImport}, std::pair{UPKOLIST_IDC_IMPORT, exportImport},
          std::pair{UPKOLIST_IDC_STMT_IMPORT, statements}, std::pair{UPKOLIST_IDC_STMT_EXPORT, statements}})
        if (HWND control = GetDlgItem(dialog, id); control != nullptr)
            EnableWindow(control, enabled ? TRUE : FALSE);
    if (!filedlg_fillUPKOList(dialog, filedlg_qualifier())) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (params->caption != nullptr)
        SetWindowText(dialog, params->caption);
    if (command() == IDM_FILE_IMPORT_DATA)
        util_centerWindow(dialog);
    return TRUE;
}

// The file of a chosen target, until it is not the open configuration's;
// false when the user cancelled.
bool chooseCopyFile(ListParams* params)
{
    for (;;) {
        if (!filedlg_proposeFileName(params->upko, params->file, IDM_FILE_COPY_FILES))
            return false;
        if (!fMgmt_CFGFileIsOpen() || lstrcmpi(params->file, fMgmt_getCFGName()) != 0)
            return true;
        util_appMessageBox(UPKOLIST_MSG_SAME, MB_OK | MB_ICONINFORMATION);
    }
}

void onOK(HWND dialog, ListParams* params)
{
    if (!filedlg_getSelectedUPKO(dialog, params->upko, TRUE))
        return;
    if (command() == IDM_FILE_COPY_FILES) {
        if (lstrcmpi(params->upko, fMgmt_getUPKOName()) == 0) {
            util_appMessageBox(UPKOLIST_MSG_SAME, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (!chooseCopyFile(params))
            return;
    }
    EndDialog(dialog, IDOK);
}

void onDelete(HWND dialog)
{
    char name[FMGMT_UPKO_MAX + 1];
    if (!filedlg_getSelectedUPKO(dialog, name, TRUE))
        return;
    char question[sizeof MSG_DELETE + FMGMT_UPKO_MAX];
    std::snprintf(question, sizeof question, MSG_DELETE, name);
    if (util_appMessageBox(question, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    if (!di_hiUPKODel(name))
        return;
    filedlg_removeListEntry(dialog, name);
    changedHost(dialog);
}

void onLoad(HWND dialog, ListParams* params)
{
    if (filedlg_getSelectedUPKO(dialog, params->upko, TRUE) &&
        filedlg_proposeFileName(params->upko, params->file, command()))
        EndDialog(dialog, IDOK);
}

void onCopy(HWND dialog)
{
    char source[FMGMT_UPKO_MAX + 1];
    char target[UPKOASK_NAME_SIZE];
    char volume[UPKOCREATE_VOLUME_SIZE];
    if (!filedlg_getSelectedUPKO(dialog, source, TRUE) || !filedlg_copyUPKO(source, target, volume, dialog))
        return;
    if (target[0] != 0)
        filedlg_addListEntry(dialog, target, volume);
    changedHost(dialog);
}

// After an operation that makes a UPKO of the selected one: the new UPKO's
// line, or, when it changed the host and then failed, the list as the host
// now has it.
static_assert(UPKOWORK_COPIED == UPKOPROD_BUILT && UPKOWORK_DELETED == UPKOPROD_HOST_CHANGED);
void showMade(HWND dialog, int32_t result, LPCSTR made, LPCSTR volume, LPCSTR source)
{
    if (result == UPKOPROD_BUILT)
        filedlg_addListEntry(dialog, made, volume);
    else if (result == UPKOPROD_HOST_CHANGED)
        refill(dialog, source);
    else
        return;
    changedHost(dialog);
}

void onMakeWork(HWND dialog)
{
    char production[FMGMT_UPKO_MAX + 1];
    char work[UPKOASK_NAME_SIZE];
    char volume[UPKOCREATE_VOLUME_SIZE];
    uint8_t token[HI_TIMESTAMP_SIZE];
    if (filedlg_getSelectedUPKO(dialog, production, TRUE))
        showMade(dialog, filedlg_makeWorkUPKO(production, work, volume, token, dialog), work, volume, production);
}

void onBuildProd(HWND dialog)
{
    char work[FMGMT_UPKO_MAX + 1];
    char production[UPKOASK_NAME_SIZE];
    char volume[UPKOCREATE_VOLUME_SIZE] = {};
    if (!filedlg_getSelectedUPKO(dialog, work, TRUE))
        return;
    if (rh_HostIsHollo())
        filedlg_getSelectedVolume(dialog, volume);
    showMade(dialog, filedlg_askProdUPKO(work, FALSE, production, volume, nullptr, dialog), production, volume, work);
}

// In the copy dialog the new UPKO is the copy's target: it is proposed the
// blocks of the configuration's UPKO, the copy's source.
void onCreate(HWND dialog)
{
    std::string source;
    HIUPKOINFO info = {};
    if (command() == IDM_FILE_COPY_FILES) {
        source = fMgmt_getUPKOName();
        if (const int32_t rc = hiUPKOGetInfo(source.c_str(), &info); rh_failed(rc)) {
            tell(MSG_NO_INFO, source.c_str(), MB_OK | MB_ICONEXCLAMATION);
            diDisplayHIError(dialog, static_cast<uint32_t>(rc));
            return;
        }
    }
    char created[UPKOASK_NAME_SIZE];
    char volume[UPKOCREATE_VOLUME_SIZE];
    if (!filedlg_createUPKO(source.c_str(), info.lBlocksAllocated, info.lBlocksUsed, nullptr, created, volume, TRUE,
                            dialog))
        return;
    filedlg_addListEntry(dialog, created, volume);
    changedHost(dialog);
}

void onImport(HWND dialog)
{
    char name[FMGMT_UPKO_MAX + 1];
    filedlg_getSelectedUPKO(dialog, name, FALSE);
    upkoexp_runImportDialog(dialog, name);
    if (!rh_HostIsHollo()) {
        const std::string imported = name;
        const std::string qualifier = imported.substr(0, imported.find('.')).substr(0, QUALIFIER_MAX);
        if (!qualifier.empty())
            filedlg_setQualifier(qualifier.c_str());
    }
    refill(dialog, name);
}

void onImportStatements(HWND dialog)
{
    char name[FMGMT_UPKO_MAX + 1];
    HIUPKOINFO info = {};
    if (!filedlg_getSelectedUPKO(dialog, name, TRUE) || !di_hiUPKOGetInfo(name, &info, TRUE))
        return;
    if (info.chType == 'P')
        tell(MSG_PRODUCTION, name, MB_OK | MB_ICONEXCLAMATION);
    else if (info.chMUA == 'Y')
        util_appMessageBox(RingString(MSG_MUA_REFUSED), MB_OK | MB_ICONEXCLAMATION);
    else
        runMigrateIoStmtsDialog(dialog, name);
}

// The buttons that act on the selected UPKO alone.
template <typename Run> void withSelection(HWND dialog, Run run)
{
    char name[FMGMT_UPKO_MAX + 1];
    if (filedlg_getSelectedUPKO(dialog, name, TRUE))
        run(name);
}

BOOL onCommand(HWND dialog, int id, int code)
{
    ListParams* params = paramsOf(dialog);
    switch (id) {
    case IDOK:
        onOK(dialog, params);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case UPKOLIST_IDC_DELETE:
        onDelete(dialog);
        return TRUE;
    case UPKOLIST_IDC_HELP:
        main_showHelp(MAIN_HELP_TOPIC, params->helpId);
        return TRUE;
    case UPKOLIST_IDC_LIST:
        // The manager has no OK to stand for.
        if (code == LBN_DBLCLK && command() != IDM_FILE_UPKOS)
            onOK(dialog, params);
        return TRUE;
    case UPKOLIST_IDC_LOAD:
        onLoad(dialog, params);
        return TRUE;
    case UPKOLIST_IDC_QUALIFIER: {
        BOOL changed = FALSE;
        if (filedlg_askQualifier(dialog, &changed) && changed)
            filedlg_fillUPKOList(dialog, filedlg_qualifier());
        return TRUE;
    }
    case UPKOLIST_IDC_COPY:
        onCopy(dialog);
        return TRUE;
    case UPKOLIST_IDC_MAKE_WORK:
        onMakeWork(dialog);
        return TRUE;
    case UPKOLIST_IDC_BUILD_PROD:
        onBuildProd(dialog);
        return TRUE;
    case UPKOLIST_IDC_CREATE:
        onCreate(dialog);
        return TRUE;
    case UPKOLIST_IDC_DETAILS:
        withSelection(dialog, [&](LPCSTR name) { runUPKODetailsDialog(dialog, name); });
        return TRUE;
    case UPKOLIST_IDC_EXPORT:
        withSelection(dialog, [&](LPCSTR name) { upkoexp_runExportDialog(dialog, name); });
        return TRUE;
    case UPKOLIST_IDC_IMPORT:
        onImport(dialog);
        return TRUE;
    case UPKOLIST_IDC_STMT_IMPORT:
        onImportStatements(dialog);
        return TRUE;
    case UPKOLIST_IDC_STMT_EXPORT:
        withSelection(dialog, [&](LPCSTR name) { runCreateRuskDialog(dialog, name, FALSE); });
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR runList(const char* templateName, HWND owner, ListParams& params)
{
    return DialogBoxParam(main_getModule(), templateName, owner, filedlg_upkoListProc,
                          reinterpret_cast<LPARAM>(&params));
}

// The three templates: the list with its column labels and the qualifier,
// and the buttons of each.
enum class ListKind { manager, alternate, copy };

PlatDialog listTemplate(const char* name, const char* caption, ListKind kind)
{
    const bool manager = kind == ListKind::manager;
    std::vector<PlatDialogItem> items = {
        DlgPushButton("&Qualifier...", UPKOLIST_IDC_QUALIFIER, 8, 6, 60, 14, WS_TABSTOP),
        DlgLText("", UPKOLIST_IDC_CURRENT, 74, 9, 120, 10),
        DlgLText("", UPKOLIST_IDC_LABEL, 8, 26, 120, 10),
        DlgLText("Volume:", -1, 210, 26, 40, 10),
        DlgListBox(UPKOLIST_IDC_LIST, 8, 38, 380, manager ? 190 : 150,
                   LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    };
    if (manager) {
        items.push_back(DlgLText("Size:", -1, 252, 26, 30, 10));
        items.push_back(DlgLText("Created:", UPKOLIST_IDC_DATE_LABEL, 285, 26, 50, 10));
        items.push_back(DlgLText("MUA:", -1, 345, 26, 30, 10));
    } else {
        items.push_back(DlgLText("MUA:", -1, 252, 26, 30, 10));
    }
    struct Button {
        const char* text;
        int id;
    };
    std::vector<Button> buttons;
    switch (kind) {
    case ListKind::manager:
        buttons = {{"&Load...", UPKOLIST_IDC_LOAD},
                   {"&Copy...", UPKOLIST_IDC_COPY},
                   {"Make &Work...", UPKOLIST_IDC_MAKE_WORK},
                   {"Build &Prod...", UPKOLIST_IDC_BUILD_PROD},
                   {"C&reate...", UPKOLIST_IDC_CREATE},
                   {"&Delete", UPKOLIST_IDC_DELETE},
                   {"De&tails...", UPKOLIST_IDC_DETAILS},
                   {"&Export...", UPKOLIST_IDC_EXPORT},
                   {"&Import...", UPKOLIST_IDC_IMPORT},
                   {"Import State&ments...", UPKOLIST_IDC_STMT_IMPORT},
                   {"Export Stat&ements...", UPKOLIST_IDC_STMT_EXPORT},
                   {"Cancel", IDCANCEL}};
        break;
    case ListKind::alternate:
        buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}};
        break;
    case ListKind::copy:
        buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}, {"C&reate...", UPKOLIST_IDC_CREATE}};
        break;
    }
    buttons.push_back({"&Help", UPKOLIST_IDC_HELP});
    short y = 6;
    for (const Button& b : buttons) {
        items.push_back(b.id == IDOK ? DlgDefPushButton(b.text, b.id, 396, y, 76, 14, WS_TABSTOP)
                                     : DlgPushButton(b.text, b.id, 396, y, 76, 14, WS_TABSTOP));
        y = static_cast<short>(y + 18);
    }
    return PlatDialog{
        name,    0,
        caption, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,       0,
        480,     static_cast<short>(manager ? 236 : 196),
        items,   "MS Sans Serif",
        8,
    };
}

} // namespace

BOOL filedlg_selectUPKO(LPSTR upkoName, LPSTR fileName)
{
    ListParams params{upkoName, fileName, nullptr, 0};
    const char* templateName = nullptr;
    switch (command()) {
    case IDM_FILE_OPEN_SPECIAL:
        templateName = UPKOLIST_ALTERNATE_DIALOG;
        params.helpId = HELP_ALTERNATE;
        break;
    case IDM_FILE_COPY_FILES:
        templateName = UPKOLIST_COPY_DIALOG;
        params.helpId = HELP_COPY;
        upkoName[0] = 0;
        break;
    case IDM_FILE_UPKOS:
        templateName = UPKOLIST_NEW_DIALOG;
        params.helpId = HELP_UPKOS;
        upkoName[0] = 0;
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return runList(templateName, main_getMainHwnd(), params) == IDOK ? TRUE : FALSE;
}

INT_PTR filedlg_selectAlternateUPKO(HWND owner, LPSTR upkoName, BOOL withHelpOnly)
{
    ListParams params{upkoName, nullptr, withHelpOnly ? nullptr : CAPTION_PLAIN,
                      withHelpOnly ? HELP_IMPORT_CHOICE : HELP_IMPORT_PLAIN};
    return runList(UPKOLIST_ALTERNATE_DIALOG, owner, params);
}

INT_PTR CALLBACK filedlg_upkoListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return initList(dialog, reinterpret_cast<ListParams*>(lParam));
    case WM_COMMAND:
        return onCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default:
        return FALSE;
    }
}

void upkolist_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, listTemplate(UPKOLIST_NEW_DIALOG, "UPKOs", ListKind::manager));
    plat_registerDialog(module,
                        listTemplate(UPKOLIST_ALTERNATE_DIALOG, "Select an Alternate UPKO", ListKind::alternate));
    plat_registerDialog(module, listTemplate(UPKOLIST_COPY_DIALOG, "Select Target UPKO for Copy", ListKind::copy));
}

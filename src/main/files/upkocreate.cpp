#include "main/upkocreate.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/convert.h"
#include "di/dierror.h"
#include "di/gennum.h"
#include "di/upkosession.h"
#include "hi/hiprompt.h"
#include "hi/rhver.h"
#include "main/mainlib.h"
#include "main/upkoask.h"
#include "main/upkonames.h"
#include "objs/oglobals.h"
#include "statustext.h"
#include "upkofields.h"

namespace {

constexpr char CREATE_SOURCE_BLOCKS[] = "Source UPKO has %ld blocks allocated, %ld blocks used.";
constexpr char CREATE_BLOCKS_INVALID[] = "Number of blocks must be a valid integer";
constexpr char CREATE_RECREATE[] = "UPKO '%s' already exists!\r\nIt will be deleted and recreated.";
constexpr char CREATE_CREATING[] = "Creating %s...";
// What hiNextVolser gives: the serial, a blank and the catalogue's start.
constexpr size_t CREATE_VOLSER_TEXT_SIZE = 32;
constexpr size_t CREATE_BLOCKS_TEXT_SIZE = 16;

// The host's field names of a definition, by the control that holds them.
const VALUETEXT kCreateFields[] = {
    {UPKOCREATE_IDC_NAME, "IOIUPKO"},
    {UPKOCREATE_IDC_VOLUME, "IOIVOL"},
    {UPKOCREATE_IDC_BLOCKS, "IOIBLKS"},
};

struct CreateParams {
    const char* source = "";
    int32_t allocated = 0;
    int32_t used = 0;
    const char* proposal = "";
    BOOL multiUserAllowed = FALSE;
    // What OK read.
    char created[UPKOASK_NAME_SIZE] = {};
    char volume[UPKOCREATE_VOLUME_SIZE] = {};
    int32_t blocks = 0;
    BOOL activityLogging = FALSE;
    BOOL multiUser = FALSE;
};
// The dialog's record and the volume list's mark while "CREATE_UPKO" runs.
CreateParams* g_create = nullptr;
bool g_createVolumesFilled = false;

// A count of blocks as typed: digits only, within 31 bits.
bool createParseBlocks(const char* text, int32_t* blocks)
{
    uint64_t value = 0;
    const char* c = text;
    while (*c == ' ')
        ++c;
    if (*c == 0)
        return false;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        value = value * 10 + static_cast<uint64_t>(*c - '0');
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return false;
    }
    while (*c == ' ')
        ++c;
    if (*c != 0)
        return false;
    *blocks = static_cast<int32_t>(value);
    return true;
}

void filedlg_initCreateUPKO(HWND dialog)
{
    const CreateParams& p = *g_create;
    g_createVolumesFilled = false;
    upkofields_initNameAndVolume(dialog, UPKOCREATE_IDC_NAME, UPKOCREATE_IDC_VOLUME);
    const bool hasSource = p.allocated > 0;
    if (hasSource) {
        char text[96];
        std::snprintf(text, sizeof text, CREATE_SOURCE_BLOCKS, static_cast<long>(p.allocated),
                      static_cast<long>(p.used));
        SetDlgItemText(dialog, UPKOCREATE_IDC_SOURCE, text);
    }
    SetDlgItemInt(dialog, UPKOCREATE_IDC_BLOCKS, static_cast<UINT>(filedlg_proposedBlocks(hasSource, p.allocated)),
                  FALSE);
    CheckDlgButton(dialog, UPKOCREATE_IDC_ACTLOG, BST_CHECKED);
    HWND multiUser = GetDlgItem(dialog, UPKOCREATE_IDC_MULTIUSER);
    if (rhom_isMUACapable() && p.multiUserAllowed) {
        EnableWindow(multiUser, TRUE);
        CheckDlgButton(dialog, UPKOCREATE_IDC_MULTIUSER, BST_CHECKED);
    } else {
        ShowWindow(multiUser, SW_HIDE);
    }
    upkofields_showProposal(dialog, UPKOCREATE_IDC_NAME, p.proposal);
}

bool filedlg_readCreateUPKO(HWND dialog)
{
    CreateParams& p = *g_create;
    std::string name;
    if (!upkofields_readName(dialog, UPKOCREATE_IDC_NAME, p.source, &name))
        return false;
    upkofields_readVolume(dialog, UPKOCREATE_IDC_VOLUME, p.volume);
    char blocks[CREATE_BLOCKS_TEXT_SIZE] = {};
    GetDlgItemText(dialog, UPKOCREATE_IDC_BLOCKS, blocks, sizeof blocks);
    if (!createParseBlocks(blocks, &p.blocks)) {
        upkofields_warn(dialog, CREATE_BLOCKS_INVALID);
        return false;
    }
    p.activityLogging = IsDlgButtonChecked(dialog, UPKOCREATE_IDC_ACTLOG) == BST_CHECKED;
    p.multiUser = IsWindowVisible(GetDlgItem(dialog, UPKOCREATE_IDC_MULTIUSER)) &&
                  IsDlgButtonChecked(dialog, UPKOCREATE_IDC_MULTIUSER) == BST_CHECKED;
    lstrcpyn(p.created, name.c_str(), sizeof p.created);
    return true;
}

// OK: the fields read, an existing UPKO replaced after the user agreed, and
// the UPKO defined; true when the dialog may end.
bool createOnHost(HWND dialog)
{
    if (!filedlg_readCreateUPKO(dialog))
        return false;
    CreateParams& p = *g_create;
    const StatusText status(CREATE_CREATING, p.created);
    int32_t exists = 0;
    di_hiUPKOExists(p.created, &exists);
    if (exists && filedlg_confirmRecreate(dialog, p.created) != UPKOCREATE_DELETED)
        return false;
    if (di_hiUPKODefine(p.volume, p.created, p.blocks, p.activityLogging, p.multiUser))
        return true;
    gen_focusOnFieldInError(dialog, kCreateFields, static_cast<int32_t>(std::size(kCreateFields)));
    return false;
}

INT_PTR filedlg_createUPKOProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        filedlg_initCreateUPKO(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (createOnHost(dialog))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case UPKOCREATE_IDC_HELP:
            main_showHelp(0, UPKOCREATE_HELP_ID);
            return TRUE;
        case UPKOCREATE_IDC_VOLUME:
            if (HIWORD(wParam) == CBN_DROPDOWN)
                filedlg_fillVolumeCombo(GetDlgItem(dialog, UPKOCREATE_IDC_VOLUME), &g_createVolumesFilled);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

PlatDialog createDialogTemplate()
{
    return PlatDialog{
        UPKOCREATE_DIALOG,
        0,
        "Create UPKO",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        130,
        {
            DlgLText("", UPKOCREATE_IDC_SOURCE, 8, 6, 190, 10),
            DlgLText("&Data set name:", -1, 8, 22, 80, 10),
            DlgEditText(UPKOCREATE_IDC_NAME, 90, 20, 108, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("&Volume:", -1, 8, 40, 80, 10),
            DlgComboBox(UPKOCREATE_IDC_VOLUME, 90, 38, 108, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
            DlgLText("&Number of blocks:", -1, 8, 58, 80, 10),
            DlgEditText(UPKOCREATE_IDC_BLOCKS, 90, 56, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgAutoCheckBox("&Activity logging", UPKOCREATE_IDC_ACTLOG, 8, 76, 120, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Multi-user access", UPKOCREATE_IDC_MULTIUSER, 8, 90, 120, 10, WS_TABSTOP, WS_DISABLED),
            DlgDefPushButton("OK", IDOK, 204, 6, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 204, 24, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", UPKOCREATE_IDC_HELP, 204, 42, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

bool filedlg_createUPKO(LPCSTR source, int32_t allocated, int32_t used, LPCSTR proposal, LPSTR created, LPSTR volume,
                        BOOL multiUserAllowed, HWND owner)
{
    CreateParams params;
    params.source = source != nullptr ? source : "";
    params.allocated = allocated;
    params.used = used;
    params.proposal = proposal != nullptr ? proposal : "";
    params.multiUserAllowed = multiUserAllowed;
    g_create = &params;
    const INT_PTR result = DialogBoxParam(main_getModule(), UPKOCREATE_DIALOG, owner, filedlg_createUPKOProc, 0);
    g_create = nullptr;
    if (result != IDOK)
        return false;
    lstrcpyn(created, params.created, UPKOASK_NAME_SIZE);
    lstrcpyn(volume, params.volume, UPKOCREATE_VOLUME_SIZE);
    return true;
}

void filedlg_fillVolumeCombo(HWND combo, bool* filled)
{
    if (*filled)
        return;
    *filled = true;
    int32_t count = 0;
    if (!di_hiVolserCount(&count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        char text[CREATE_VOLSER_TEXT_SIZE] = {};
        // A list that ends early is the host's fault: shown, the rest kept.
        if (const int32_t rc = hiNextVolser(text); rc != 0) {
            diDisplayHIError(GetParent(combo), static_cast<uint32_t>(rc));
            return;
        }
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

int32_t filedlg_confirmRecreate(HWND owner, LPCSTR name)
{
    char text[160];
    std::snprintf(text, sizeof text, CREATE_RECREATE, name);
    if (MessageBox(owner, text, oglobals_getAppName(), MB_OKCANCEL | MB_ICONSTOP | MB_DEFBUTTON2) != IDOK)
        return UPKOCREATE_KEPT;
    return di_hiUPKODel(name) ? UPKOCREATE_DELETED : UPKOCREATE_NOT_DELETED;
}

void upkocreate_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, createDialogTemplate());
}

#include "macproclevel.h"

#include <cstring>
#include <memory>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hiprompt.h"
#include "hi/procsupport.h"
#include "main/macproc.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace {

constexpr int32_t MSG_PROC_SELECT_SUPPORT_LEVEL = 3160;
constexpr int32_t MSG_PROC_TYPE_MODEL_INVALID = 3164;
constexpr int32_t MSG_PROC_NO_LEVEL_DETAILS = 3170;
constexpr DWORD PROC_LEVEL_HELP_ID = 5006;
constexpr char PROC_NO_PROCESSOR_ID[] = "        ";
constexpr size_t PROC_HELP_PANEL_LENGTH = 8;

struct LevelParams {
    tagHPROC* proc = nullptr;
    bool creating = false;
    int32_t count = 0;
    const char* preselection = "";
    char helpKey[HI_HELP_KEY_SIZE] = {};
    char* level = nullptr;
};
// The chooser's record while "SUPPORTLEVEL" runs.
LevelParams* g_level = nullptr;

void levelInit(HWND dialog)
{
    const LevelParams& p = *g_level;
    LOCALASSERT(p.count >= 2);
    int32_t selected = 0;
    for (int32_t i = 0; i < p.count; ++i) {
        char level[HI_SUPPORT_LEVEL_SIZE] = {};
        hiNextProcSupportLevel(level);
        SendDlgItemMessage(dialog, MACPROC_IDC_LEVELS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level));
        if (std::strcmp(level, p.preselection) == 0)
            selected = i;
    }
    SendDlgItemMessage(dialog, MACPROC_IDC_LEVELS, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SetFocus(GetDlgItem(dialog, MACPROC_IDC_LEVELS));
}

void levelOK(HWND dialog)
{
    const LRESULT selected = SendDlgItemMessage(dialog, MACPROC_IDC_LEVELS, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        gen_messageError(RingString(MSG_PROC_SELECT_SUPPORT_LEVEL));
        return;
    }
    char text[MACPROC_LEVEL_SIZE] = {};
    if (SendDlgItemMessage(dialog, MACPROC_IDC_LEVELS, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0) <
        static_cast<LRESULT>(sizeof text))
        SendDlgItemMessage(dialog, MACPROC_IDC_LEVELS, LB_GETTEXT, static_cast<WPARAM>(selected),
                           reinterpret_cast<LPARAM>(text));
    lstrcpyn(g_level->level, text, MACPROC_LEVEL_SIZE);
    EndDialog(dialog, 1);
}

// The host's help panel on the type-model's levels, when it has one.
void levelDetails(HWND dialog)
{
    const LevelParams& p = *g_level;
    uow_startNull(__FILE_NAME__, __LINE__);
    const char* helpId = nullptr;
    const char* procId = p.creating ? PROC_NO_PROCESSOR_ID : p.proc->szProcId;
    const int32_t rc = hiProcSupportLevelHelpId(procId, p.helpKey, &helpId);
    char panel[PROC_HELP_PANEL_LENGTH + 1] = {};
    if (rc == 0 && helpId != nullptr)
        std::memcpy(panel, helpId, PROC_HELP_PANEL_LENGTH);
    // A blank panel id is the host's "none".
    if (rc == 0 && std::strspn(panel, " ") < std::strlen(panel))
        diDisplayHelpPanelText(dialog, panel, 1);
    else if (rc == 0)
        gen_messageWarning(RingString(MSG_PROC_NO_LEVEL_DETAILS));
    uow_end("");
}

INT_PTR levelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message == WM_INITDIALOG) {
        levelInit(dialog);
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        levelOK(dialog);
        return TRUE;
    case MACPROC_IDC_LEVELS:
        if (HIWORD(wParam) == LBN_DBLCLK)
            levelOK(dialog);
        return TRUE;
    case MACPROC_IDC_DETAILS:
        levelDetails(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case MACPROC_IDC_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PROC_LEVEL_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool macproc_chooseSupportLevel(HWND dialog, tagHPROC* proc, const char* type, const char* model, bool creating,
                                char* level)
{
    LOCALASSERT(creating || (proc != nullptr && proc->hdr.type == TYPE_HPROC));
    int32_t legit = 0;
    if (const int32_t rc = hiIsProcTypeModelLegit(type, model, &legit); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return false;
    }
    if (!legit) {
        gen_messageError(RingString(MSG_PROC_TYPE_MODEL_INVALID));
        SetFocus(GetDlgItem(dialog, MACPROC_IDC_TYPE_MODEL));
        return false;
    }
    LevelParams params;
    params.proc = proc;
    params.creating = creating;
    params.level = level;
    params.preselection = creating ? level : proc->szSupportLevel;
    if (const int32_t rc = hiProcSupportLevelCount(type, model, &params.count, params.helpKey); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return false;
    }
    LOCALASSERT(params.count >= 1);
    if (params.count == 1) {
        char only[HI_SUPPORT_LEVEL_SIZE] = {};
        hiNextProcSupportLevel(only);
        lstrcpyn(level, only, MACPROC_LEVEL_SIZE);
        return true;
    }
    // The preselection may be the buffer the choice is written to.
    char preselection[MACPROC_LEVEL_SIZE] = {};
    lstrcpyn(preselection, params.preselection, MACPROC_LEVEL_SIZE);
    params.preselection = preselection;
    const std::unique_ptr<LevelParams, void (*)(LevelParams*)> open(&params, [](LevelParams*) { g_level = nullptr; });
    g_level = &params;
    return DialogBoxParam(main_getModule(), MACPROC_LEVEL_DIALOG, dialog, levelProc, 0) == 1;
}

PlatDialog macproc_levelTemplate()
{
    return PlatDialog{
        MACPROC_LEVEL_DIALOG,
        0,
        "Choose Support Level",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        250,
        110,
        {
            DlgListBox(MACPROC_IDC_LEVELS, 8, 8, 176, 94, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 192, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 192, 26, 50, 14, WS_TABSTOP),
            DlgPushButton("&Details", MACPROC_IDC_DETAILS, 192, 44, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", MACPROC_IDC_HELP, 192, 62, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

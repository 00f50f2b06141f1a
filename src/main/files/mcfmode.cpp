#include "main/mcfmode.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>

#include "hi/rhver.h"
#include "main/dlgaccess.h"
#include "main/filmcf.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"

namespace {

constexpr UINT MCFMODE_HELP_CONTEXT = 15;

// The button of a mode; 0 for the modes without one.
int mcfmodeButtonOf(int32_t mode)
{
    switch (mode) {
    case DLG_ACCESS_SINGLE_USER:
        return MCFMODE_IDC_SINGLE_USER;
    case DLG_ACCESS_MCF:
        return MCFMODE_IDC_MCF;
    case DLG_ACCESS_MULTI_USER:
        return MCFMODE_IDC_MULTI_USER;
    default:
        return 0;
    }
}

// The current mode, as the dialog starts from it.
int32_t mcfmodeCurrentMode()
{
    const int32_t mode = dlg_getAccessMode();
    LOCALASSERT(mode == DLG_ACCESS_STANDALONE || mode == 0 || mode == DLG_ACCESS_MCF || mode == DLG_ACCESS_SINGLE_USER);
    return mode;
}

struct McfModeChoice {
    int32_t initial = 0;
    int32_t chosen = 0;
};
McfModeChoice g_mcfModeChoice;

void mcfmodeInit(HWND dialog)
{
    g_mcfModeChoice.initial = mcfmodeCurrentMode();
    g_mcfModeChoice.chosen = g_mcfModeChoice.initial;
    if (HWND multiUser = GetDlgItem(dialog, MCFMODE_IDC_MULTI_USER); multiUser != nullptr && !rhom_isMUACapable())
        EnableWindow(multiUser, FALSE);
    if (const int button = mcfmodeButtonOf(g_mcfModeChoice.initial); button != 0)
        CheckRadioButton(dialog, MCFMODE_IDC_SINGLE_USER, MCFMODE_IDC_MULTI_USER, button);
}

PlatDialog mcfmodeTemplate()
{
    return PlatDialog{
        MCFMODE_DIALOG,
        0,
        "Set Access Mode",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        260,
        112,
        {
            DlgAutoRadioButton("&Single-user mode", MCFMODE_IDC_SINGLE_USER, 8, 10, 180, 10, WS_GROUP | WS_TABSTOP),
            DlgLText("Your configuration is kept in your local configuration file only.", -1, 20, 22, 170, 16),
            DlgAutoRadioButton("&Master configuration file mode", MCFMODE_IDC_MCF, 8, 46, 180, 10),
            DlgLText("Your configuration is shared through a master configuration file kept on the host with the "
                     "UPKO; it is uploaded when you close the configuration.",
                     -1, 20, 58, 170, 40),
            DlgDefPushButton("OK", IDOK, 202, 8, 50, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 202, 26, 50, 14, WS_TABSTOP),
            DlgPushButton("&Help", MCFMODE_IDC_HELP, 202, 44, 50, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

} // namespace

INT_PTR filedlg_setAccessModeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        mcfmodeInit(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case MCFMODE_IDC_SINGLE_USER:
            g_mcfModeChoice.chosen = DLG_ACCESS_SINGLE_USER;
            return TRUE;
        case MCFMODE_IDC_MCF:
            g_mcfModeChoice.chosen = DLG_ACCESS_MCF;
            return TRUE;
        case MCFMODE_IDC_MULTI_USER:
            g_mcfModeChoice.chosen = DLG_ACCESS_MULTI_USER;
            return TRUE;
        case IDOK:
            EndDialog(dialog, g_mcfModeChoice.chosen != g_mcfModeChoice.initial ? g_mcfModeChoice.chosen : 0);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case MCFMODE_IDC_HELP:
            main_showHelp(MCFMODE_HELP_CONTEXT, MCFMODE_HELP_ID);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int32_t filedlg_setAccessMode()
{
    LOCALASSERT(!dlg_isMultiUserAccess());
    const int32_t initial = mcfmodeCurrentMode();
    const INT_PTR chosen =
        DialogBoxParam(main_getModule(), MCFMODE_DIALOG, main_getMainHwnd(), filedlg_setAccessModeProc, 0);
    LOCALASSERT(chosen != DLG_ACCESS_MULTI_USER);
    int32_t enable = -1;
    if (initial == DLG_ACCESS_MCF && chosen == DLG_ACCESS_SINGLE_USER)
        enable = 0;
    else if (initial == DLG_ACCESS_SINGLE_USER && chosen == DLG_ACCESS_MCF)
        enable = 1;
    if (enable != -1) {
        // The sharing state is no model record: the change is not undoable.
        uow_startNull(__FILE_NAME__, __LINE__);
        filmain_setMCFEnabled(enable);
        uow_end("");
    }
    return 1;
}

void mcfmode_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, mcfmodeTemplate());
}

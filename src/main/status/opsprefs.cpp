// Operations Preferences: how Skelda hosts are named, whether the diagram
// shows their Skelda names, and the automatic refresh of the live status.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/diagstat.h"
#include "di/distart.h"
#include "di/osystem.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/status/skelda.h"
#include "main/status/statusres.h"
#include "main/windialog.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "statusdlgs.h"

namespace {

constexpr int32_t GLOBAL_FLAG_SKELDA_NAME_IN_DIAGRAM = 32;
constexpr UINT HELP_CONTEXT = 15;

int namingButton(uint16_t naming)
{
    return naming == 1   ? OPSPREFS_IDC_BY_SARNET_NAME
           : naming == 2 ? OPSPREFS_IDC_BY_CLOWDER_AND_SYSTEM
                         : OPSPREFS_IDC_BY_SYSTEM_NAME;
}

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void initialise(HWND dialog)
{
    CheckRadioButton(dialog, OPSPREFS_IDC_BY_SARNET_NAME, OPSPREFS_IDC_BY_SYSTEM_NAME,
                     namingButton(getAssocSystemName()));
    CheckDlgButton(dialog, OPSPREFS_IDC_SKELDA_NAME_IN_DIAGRAM,
                   getGlobalFlagWithDefault(GLOBAL_FLAG_SKELDA_NAME_IN_DIAGRAM, 1) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, OPSPREFS_IDC_AUTO_REFRESH, diagramStatus_getAutoRefresh() ? BST_CHECKED : BST_UNCHECKED);
}

void apply(HWND dialog)
{
    const uint16_t naming = checked(dialog, OPSPREFS_IDC_BY_SARNET_NAME)          ? 1
                            : checked(dialog, OPSPREFS_IDC_BY_CLOWDER_AND_SYSTEM) ? 2
                                                                                  : 3;
    const uint16_t oldNaming = getAssocSystemName();
    setAssocSystemName(naming);
    if (naming != oldNaming) {
        if (const OSystem* focus = OSystem::getFocusHost())
            status_setFieldText(SKELDA_FIELD_FOCUS_HOST, skelda_focusHostName(focus).c_str());
        setTextDirty(1);
    }
    const int32_t inDiagram = checked(dialog, OPSPREFS_IDC_SKELDA_NAME_IN_DIAGRAM) ? 1 : 0;
    const int32_t oldInDiagram = getGlobalFlagWithDefault(GLOBAL_FLAG_SKELDA_NAME_IN_DIAGRAM, 1) ? 1 : 0;
    setGlobalFlag(GLOBAL_FLAG_SKELDA_NAME_IN_DIAGRAM, inDiagram);
    if (inDiagram != oldInDiagram)
        setPositionDirty(1);
    diagramStatus_setAutoRefresh(checked(dialog, OPSPREFS_IDC_AUTO_REFRESH));
}

} // namespace

void opsprefs_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module,
        dlgtemplate_standard(
            OPSPREFS_DIALOG, "Operations Preferences", 220, 150,
            {
                DlgGroupBox("Identify Skelda Hosts by", -1, 6, 4, 208, 52),
                DlgAutoRadioButton("Skelda &Sarnet Name", OPSPREFS_IDC_BY_SARNET_NAME, 12, 16, 190, 10,
                                   WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("C&lowder and system name", OPSPREFS_IDC_BY_CLOWDER_AND_SYSTEM, 12, 28, 190, 10),
                DlgAutoRadioButton("&System name", OPSPREFS_IDC_BY_SYSTEM_NAME, 12, 40, 190, 10),
                DlgAutoCheckBox("Use Skelda name in &diagram", OPSPREFS_IDC_SKELDA_NAME_IN_DIAGRAM, 12, 64, 190, 10,
                                WS_GROUP | WS_TABSTOP),
                DlgAutoCheckBox("&Refresh status automatically when focus host changes", OPSPREFS_IDC_AUTO_REFRESH, 12,
                                80, 204, 10, WS_TABSTOP),
                DlgLText("or when new objects become visible.", -1, 24, 92, 180, 8),
            },
            DlgButtonRow{27, 126, 58, true}));
}

INT_PTR CALLBACK skelda_preferencesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        initialise(dialog);
        // The focus on the naming kind that is set, not the group's first.
        SetFocus(GetDlgItem(dialog, namingButton(getAssocSystemName())));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            apply(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DIALOG_HELP:
            kwbHelp(dialog, getGszHelpFileName(), HELP_CONTEXT, OPSPREFS_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

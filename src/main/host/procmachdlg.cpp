// The dialogs "Machines", "Processors" and "Assign Machine": their
// templates, their procedures and the menu command that opens "Processors".
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/view.h"
#include "main/dlgaccess.h"
#include "main/host/procmach.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "procmachstate.h"

namespace {

constexpr int LIST_WIDTH = 280;
constexpr int BUTTON_X = 296;
constexpr int BUTTON_WIDTH = 60;

void warn(HWND dialog, const std::string& text)
{
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text.c_str(), oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
}

void initList(HWND dialog, bool menu)
{
    ProcMachState& state = procmach_state();
    state = ProcMachState{};
    state.menu = menu;
    procmach_setTabStops(GetDlgItem(dialog, PROCMACH_IDC_LIST), 4);
    procmach_fillProcessorList(dialog);
    procmach_updateButtons(dialog);
}

void emptyList(HWND dialog)
{
    SendDlgItemMessage(dialog, PROCMACH_IDC_LIST, LB_RESETCONTENT, 0, 0);
    procmach_state() = ProcMachState{};
}

// Assign... of either list: the processor on another machine.
void assign(HWND dialog)
{
    tagHPROC* proc = procmach_selected(dialog);
    if (proc == nullptr)
        return;
    if (DialogBoxParam(main_getModule(), ASSIGN_HPROC_TO_MACHINE, dialog, procmach_assignDlgProc,
                       reinterpret_cast<LPARAM>(proc)) != IDOK)
        return;
    procmach_fillProcessorList(dialog);
    procmach_updateButtons(dialog);
}

// What the two lists share; true when the command was theirs.
bool listCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case PROCMACH_IDC_LIST:
        if (code == LBN_SELCHANGE) {
            procmach_state().remembered = procmach_selected(dialog);
            procmach_updateButtons(dialog);
        }
        return true;
    case PROCMACH_IDC_ASSIGN:
        assign(dialog);
        return true;
    case PROCMACH_IDC_STYLE:
        procmach_changeStyle(dialog);
        return true;
    case PROCMACH_IDC_PRIMARY:
        procmach_makePrimary(dialog);
        return true;
    default:
        return false;
    }
}

std::vector<PlatDialogItem> listItems(bool menu)
{
    std::vector<PlatDialogItem> items{
        DlgLText("&Machine", -1, 8, 6, 56, 10),
        DlgLText("Processor", -1, 8 + 60, 6, 56, 10),
        DlgLText("Status", -1, 8 + 150, 6, 56, 10),
        DlgListBox(PROCMACH_IDC_LIST, 8, 18, LIST_WIDTH, 120, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
        DlgDefPushButton("OK", IDOK, BUTTON_X, 18, BUTTON_WIDTH, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, BUTTON_X, 36, BUTTON_WIDTH, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, BUTTON_X, 54, BUTTON_WIDTH, 14, WS_TABSTOP),
        DlgPushButton(menu ? "&Create..." : "&Create", PROCMACH_IDC_CREATE, BUTTON_X, 78, BUTTON_WIDTH, 14, WS_TABSTOP),
    };
    // Only "Machines" places a new processor on another machine.
    int y = 96;
    if (!menu) {
        items.push_back(DlgPushButton("&Assign...", PROCMACH_IDC_ASSIGN, BUTTON_X, y, BUTTON_WIDTH, 14, WS_TABSTOP));
        y += 18;
    }
    items.push_back(DlgPushButton("Change &style...", PROCMACH_IDC_STYLE, BUTTON_X, y, BUTTON_WIDTH, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Primary", PROCMACH_IDC_PRIMARY, BUTTON_X, y + 18, BUTTON_WIDTH, 14, WS_TABSTOP));
    if (menu)
        items.push_back(DlgPushButton("&Delete", PROCMACH_IDC_DELETE, BUTTON_X, y + 36, BUTTON_WIDTH, 14, WS_TABSTOP));
    return items;
}

PlatDialog listTemplate(const char* name, const char* caption, bool menu)
{
    return PlatDialog{
        name,
        0,
        caption,
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        364,
        154,
        listItems(menu),
        "MS Sans Serif",
        8,
    };
}

PlatDialog assignTemplate()
{
    return PlatDialog{
        ASSIGN_HPROC_TO_MACHINE,
        0,
        "Assign Machine",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        236,
        110,
        {
            DlgLText("&Machine", -1, 8, 6, 56, 10),
            DlgLText("Partitioning style", -1, 68, 6, 100, 10),
            DlgListBox(PROCMACH_IDC_LIST, 8, 18, 160, 84, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 176, 18, 52, 14, WS_TABSTOP),
            DlgPushButton("Cancel", IDCANCEL, 176, 36, 52, 14, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 176, 54, 52, 14, WS_TABSTOP),
        },
        "MS Sans Serif",
        8,
    };
}

void fillMachines(HWND dialog, tagHPROC* proc)
{
    HWND list = GetDlgItem(dialog, PROCMACH_IDC_LIST);
    procmach_setTabStops(list, 2);
    const tagMACHINE* present = proc->lpView != nullptr ? HProc_machine(proc) : nullptr;
    for (int32_t i = 0; i < getNMachines(); ++i) {
        tagMACHINE* machine = getLPMachine(i);
        const std::string row =
            procmach_machineName(machine) + "\t" +
            RingString(machine_MDFActive(machine) ? MSGID_ONE_PROCESSOR_PER_PARTITION : MSGID_CORVELL);
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(machine));
        if (machine == present)
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

void assignOK(HWND dialog, tagHPROC* proc)
{
    HWND list = GetDlgItem(dialog, PROCMACH_IDC_LIST);
    const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) {
        warn(dialog, RingString(MSGID_PLEASE_MAKE_SELECTION_OR_CHOOSE));
        return;
    }
    auto* chosen = reinterpret_cast<tagMACHINE*>(SendMessage(list, LB_GETITEMDATA, at, 0));
    if (proc->lpView != nullptr && chosen == HProc_machine(proc)) {
        EndDialog(dialog, IDOK);
        return;
    }
    if (machine_MDFActive(chosen) && procmach_hasPartitions(proc)) {
        warn(dialog, RingStringFilled(MSGID_PROCESSOR_HAS_PARTITIONS_AND_CANNOT, proc->szProcId));
        return;
    }
    HProc_unbindFromView(dialog, proc);
    HProc_bindToMachine(proc, chosen);
    EndDialog(dialog, IDOK);
}

} // namespace

INT_PTR CALLBACK procmach_loadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        initList(dialog, false);
        return TRUE;
    case WM_COMMAND:
        if (listCommand(dialog, LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        switch (LOWORD(wParam)) {
        case PROCMACH_IDC_CREATE:
            procmach_createMachine(dialog);
            return TRUE;
        case IDOK:
            if (procmach_checkPrimaries(dialog)) {
                emptyList(dialog);
                EndDialog(dialog, 1);
            }
            return TRUE;
        case IDCANCEL: {
            int pressed = 0;
            gen_messageBox(&pressed, dialog, RingString(MSGID_ABANDON_RESYNCHRONIZATION), oglobals_getAppName(),
                           MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
            if (pressed == IDYES) {
                emptyList(dialog);
                EndDialog(dialog, 0);
            }
            return TRUE;
        }
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, PROCMACH_LOAD_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PROCMACH_LOAD_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK procmach_menuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        initList(dialog, true);
        return TRUE;
    case WM_COMMAND:
        if (listCommand(dialog, LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        switch (LOWORD(wParam)) {
        case PROCMACH_IDC_DELETE:
            procmach_deleteProcessor(dialog);
            return TRUE;
        case IDOK:
            procmach_deselectAlternates();
            emptyList(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            emptyList(dialog);
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, PROCMACH_MENU_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PROCMACH_MENU_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK procmach_assignDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        fillMachines(dialog, reinterpret_cast<tagHPROC*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            assignOK(dialog, reinterpret_cast<tagHPROC*>(GetWindowLongPtr(dialog, DWLP_USER)));
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, PROCMACH_ASSIGN_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, PROCMACH_ASSIGN_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

void procmach_runShadowProcessors(HWND owner)
{
    DialogBoxParam(main_getModule(), ASSIGN_HPROCS_MENU, owner, procmach_menuDlgProc, 0);
}

void procmach_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, listTemplate(ASSIGN_HPROCS_LOAD, "Machines", false));
    plat_registerDialog(module, listTemplate(ASSIGN_HPROCS_MENU, "Processors", true));
    plat_registerDialog(module, assignTemplate());
}

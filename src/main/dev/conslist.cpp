// "List Consoles": the consoles of an OS configuration in console order,
// with the add, edit and removal of one.
#include "main/dev/consoles.h"

#include <cstdio>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hdevosocl.h"
#include "di/hopsysupd.h"
#include "di/opsysops.h"
#include "hi/hopsys.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"

#include "consshared.h"
#include "devdlgs.h"
#include "devtext.h"

namespace {

ConsoleList*& openConsoleList()
{
    static ConsoleList* open = nullptr;
    return open;
}

PlatDialog consoleListTemplate()
{
    return PlatDialog{CONSOLE_LIST_DIALOG,
                      0,
                      "List Consoles",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      236,
                      150,
                      {
                          DlgLText("Consoles for OS Configuration", -1, 6, 6, 110, 8),
                          DlgLText("", CONSOLE_IDC_OPSYS, 118, 6, 50, 8),
                          DlgLText("Device", -1, 8, 20, 34, 8),
                          DlgLText("Type", -1, 42, 20, 40, 8),
                          DlgLText("Order", -1, 90, 20, 40, 8),
                          DlgListBox(CONSOLE_IDC_LIST, 6, 30, 160, 112,
                                     LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                          DlgPushButton("&Add...", CONSOLE_IDC_ADD, 176, 30, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Edit...", CONSOLE_IDC_EDIT, 176, 48, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Remove", CONSOLE_IDC_REMOVE, 176, 66, 50, 14, WS_TABSTOP),
                          DlgPushButton("Cancel", IDCANCEL, 176, 110, 50, 14, WS_TABSTOP),
                          DlgPushButton("&Help", IDC_DIALOG_HELP, 176, 128, 50, 14, WS_TABSTOP),
                      },
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

ConsoleList* consoleListOf(HWND dialog)
{
    return reinterpret_cast<ConsoleList*>(GetWindowLongPtr(dialog, DWLP_USER));
}

void enableConsoleButtons(HWND dialog)
{
    const bool chosen = SendDlgItemMessage(dialog, CONSOLE_IDC_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
    for (int id : {CONSOLE_IDC_EDIT, CONSOLE_IDC_REMOVE})
        EnableWindow(GetDlgItem(dialog, id), chosen ? TRUE : FALSE);
}

// The consoles in the host's order; a console whose definition the
// workstation has not loaded is traced and left out.
void fillConsoles(HWND dialog, ConsoleList& list)
{
    LPARAM selected = 0;
    gen_listboxGetCurSelData(dialog, CONSOLE_IDC_LIST, &selected);
    HWND box = GetDlgItem(dialog, CONSOLE_IDC_LIST);
    SendMessage(box, WM_SETREDRAW, FALSE, 0);
    SendMessage(box, LB_RESETCONTENT, 0, 0);
    list.consoles.clear();
    OCL consoles = ocl_new(16);
    if (HOpsys_consoleDevSet(list.opsys, 0, &consoles, dialog)) {
        for (int32_t i = 0; i < ocl_size(consoles); ++i) {
            const auto number = static_cast<uint32_t>(static_cast<uintptr_t>(ocl_at(consoles, i)) >> 16 & 0xFFFF);
            const int32_t at = HDevOSOcl_find(list.definitions, number);
            if (at < 0) {
                imt_printf("console %04X of %s has no definition loaded", number,
                           devtext_slot(list.opsys->szId).c_str());
                continue;
            }
            auto* definition = reinterpret_cast<tagHDEVOS*>(ocl_at(list.definitions, at));
            char row[RINGSTRING_SIZE] = {};
            std::snprintf(row, sizeof row, "%04X\t%s\t%d", number, devtext_definitionType(definition).c_str(),
                          static_cast<int>(list.consoles.size()) + 1);
            const LRESULT added =
                gen_addListboxItemWithData(dialog, CONSOLE_IDC_LIST, row, reinterpret_cast<LPARAM>(definition));
            if (selected != 0 && reinterpret_cast<LPARAM>(definition) == selected)
                SendMessage(box, LB_SETCURSEL, static_cast<WPARAM>(added), 0);
            list.consoles.push_back(definition);
        }
    }
    ocl_del(consoles);
    SendMessage(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    enableConsoleButtons(dialog);
}

void initConsoleList(HWND dialog, ConsoleList& list)
{
    SetDlgItemText(dialog, CONSOLE_IDC_OPSYS, devtext_slot(list.opsys->szId).c_str());
    const int tabs[] = {36, 84};
    SendDlgItemMessage(dialog, CONSOLE_IDC_LIST, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
    fillConsoles(dialog, list);
}

void consoleChanged(HWND dialog, ConsoleList& list)
{
    fillConsoles(dialog, list);
    gen_cancelToClose(dialog, &list.changed);
}

// The selected console's definition and row, or null after telling that
// none is selected.
tagHDEVOS* selectedConsole(HWND dialog, int32_t* row)
{
    LPARAM data = 0;
    if (!gen_listboxGetCurSelData(dialog, CONSOLE_IDC_LIST, &data)) {
        gen_messageError(RingString(MSGID_NO_ITEM_IS_SELECTED));
        return nullptr;
    }
    *row = static_cast<int32_t>(SendDlgItemMessage(dialog, CONSOLE_IDC_LIST, LB_GETCURSEL, 0, 0));
    return reinterpret_cast<tagHDEVOS*>(data);
}

void editConsole(HWND dialog, ConsoleList& list)
{
    int32_t row = 0;
    if (tagHDEVOS* definition = selectedConsole(dialog, &row))
        if (console_editConsole(dialog, definition, row + 1))
            consoleChanged(dialog, list);
}

void removeConsole(HWND dialog, ConsoleList& list)
{
    int32_t row = 0;
    tagHDEVOS* definition = selectedConsole(dialog, &row);
    if (definition == nullptr)
        return;
    int pressed = IDNO;
    gen_messageBox(&pressed, dialog, RingString(MSGID_ARE_YOU_SURE_YOU_WANT_5681), main_getCaption(),
                   MB_YESNO | MB_ICONQUESTION);
    if (pressed != IDYES)
        return;
    uow_start(__FILE_NAME__, __LINE__);
    if (!HDevOS_setConsole(definition, false, 0, dialog)) {
        uow_backout();
        return;
    }
    if (uow_end(RingString(MSGID_REMOVE_CONSOLE)))
        consoleChanged(dialog, list);
}

void consoleListCommand(HWND dialog, ConsoleList& list, int id, int code)
{
    switch (id) {
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, list.changed);
        return;
    case IDC_DIALOG_HELP:
        main_showHelp(MAIN_HELP_TOPIC, CONSOLE_LIST_HELP);
        return;
    case CONSOLE_IDC_LIST:
        if (code == LBN_SELCHANGE)
            enableConsoleButtons(dialog);
        else if (code == LBN_DBLCLK)
            editConsole(dialog, list);
        return;
    case CONSOLE_IDC_ADD:
        if (console_addConsole(dialog, list.opsys))
            consoleChanged(dialog, list);
        return;
    case CONSOLE_IDC_EDIT:
        editConsole(dialog, list);
        return;
    case CONSOLE_IDC_REMOVE:
        removeConsole(dialog, list);
        return;
    default:
        return;
    }
}

INT_PTR CALLBACK consoleListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initConsoleList(dialog, *consoleListOf(dialog));
        return TRUE;
    case WM_COMMAND:
        consoleListCommand(dialog, *consoleListOf(dialog), LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

const ConsoleList* console_openList()
{
    return openConsoleList();
}

void conslist_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, consoleListTemplate());
}

bool console_listConsoles(HWND owner, tagHOPSYS* opsys)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    uint32_t snapshot = 0;
    if (getDebug())
        ocl_check(owner, &snapshot, TRUE);
    bool changed = false;
    {
        ConsoleList list{opsys, ocl_new(64), 0, {}};
        hiHOpsys_HDevOSSet(opsys, &list.definitions);
        HDevOSOcl_sort(list.definitions);
        openConsoleList() = &list;
        changed = DialogBoxParam(main_getModule(), CONSOLE_LIST_DIALOG, owner, consoleListProc,
                                 reinterpret_cast<LPARAM>(&list)) == 1;
        openConsoleList() = nullptr;
        ocl_del(list.definitions);
    }
    if (getDebug())
        ocl_check(owner, &snapshot, FALSE);
    return changed;
}

// "Add Console" and "Edit Console": a device of the configuration made a
// console at an order, or a console's order changed, on the host.
#include "main/dev/consoles.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/convert.h"
#include "di/dierror.h"
#include "di/gen.h"
#include "di/hopsysupd.h"
#include "di/opsysops.h"
#include "main/dlgaccess.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "consshared.h"
#include "devdlgs.h"
#include "devtext.h"

namespace {

const VALUETEXT kAddFields[] = {
    {CONSOLE_IDC_DEVICE, "ODINCFL"},
    {CONSOLE_IDC_ORDER, "ODINCID"},
};
const VALUETEXT kEditFields[] = {
    {CONSOLE_IDC_ORDER, "ODINCID"},
};

struct ConsoleEdit {
    tagHOPSYS* opsys;
    tagHDEVOS* definition; // the edited console; null when adding
    int32_t order;
};

ConsoleEdit* consoleEditOf(HWND dialog)
{
    return reinterpret_cast<ConsoleEdit*>(GetWindowLongPtr(dialog, DWLP_USER));
}

PlatDialog consoleTemplate(bool adding)
{
    std::vector<PlatDialogItem> items = {
        DlgLText("OS Configuration:", -1, 6, 6, 64, 8),
        DlgLText("", CONSOLE_IDC_OPSYS, 72, 6, 50, 8),
        DlgLText(adding ? "&Device:" : "Device:", -1, 6, 24, 40, 8),
    };
    if (adding)
        items.push_back(DlgComboBox(CONSOLE_IDC_DEVICE, 50, 22, 50, 100,
                                    CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP));
    else
        items.push_back(DlgLText("", CONSOLE_IDC_DEVICE, 50, 24, 50, 8));
    items.push_back(DlgLText("&Order:", -1, 6, 42, 40, 8));
    items.push_back(DlgEditText(CONSOLE_IDC_ORDER, 50, 40, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    return dlgtemplate_standard(adding ? CONSOLE_ADD_DIALOG : CONSOLE_EDIT_DIALOG,
                                adding ? "Add Console" : "Edit Console", 186, 62, std::move(items),
                                DlgButtonRow{130, 6, 18, false});
}

// The order field: a signed whole number; false after telling why not.
bool readOrder(HWND dialog, int32_t* order)
{
    char text[32] = {};
    gen_GetDlgItemText(dialog, CONSOLE_IDC_ORDER, text, sizeof text);
    if (text[0] == '\0') {
        gen_invalidEditValue(dialog, CONSOLE_IDC_ORDER);
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        gen_messageInfo(RingString(MSGID_ENTER_VALID_ORDER_NUMBER));
        gen_selectEdit(dialog, CONSOLE_IDC_ORDER);
        return false;
    }
    *order = static_cast<int32_t>(value);
    return true;
}

// One of the consoles the list shows.
bool isConsole(const ConsoleList& list, uint32_t number)
{
    for (const tagHDEVOS* d : list.consoles)
        if (d->lpHDev != nullptr && d->lpHDev->ulDevId >> 16 == number)
            return true;
    return false;
}

// The console-eligible devices that are no console yet.
void fillEligible(HWND dialog, const ConsoleList& list)
{
    gen_comboClearListbox(dialog, CONSOLE_IDC_DEVICE);
    OCL eligible = ocl_new(16);
    int32_t listed = 0;
    if (HOpsys_consoleDevSet(list.opsys, 1, &eligible, dialog)) {
        for (int32_t i = 0; i < ocl_size(eligible); ++i) {
            const auto number = static_cast<uint32_t>(static_cast<uintptr_t>(ocl_at(eligible, i)) >> 16 & 0xFFFF);
            if (isConsole(list, number))
                continue;
            char text[8] = {};
            std::snprintf(text, sizeof text, "%04X", number);
            SendDlgItemMessage(dialog, CONSOLE_IDC_DEVICE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            ++listed;
        }
        if (listed == 0)
            gen_messageInfo(RingString(!list.consoles.empty() ? MSGID_ALL_CONSOLE_ELIGIBLE_DEVICES_ARE
                                                              : MSGID_THERE_ARE_NO_CONSOLE_ELIGIBLE));
    }
    ocl_del(eligible);
}

// The definition of the device among the configuration's two lists.
tagHDEVOS* definitionOf(const tagHOPSYS* opsys, uint32_t number)
{
    for (const tagVLA* links : {opsys->vlaHDevOSs, opsys->vlaHDevOSs2})
        for (int32_t i = 0; links != nullptr && i < vla_size(links); ++i) {
            auto* d = reinterpret_cast<tagHDEVOS*>(vla_get(links, i));
            if (d != nullptr && d->lpHDev != nullptr && d->lpHDev->ulDevId >> 16 == number)
                return d;
        }
    return nullptr;
}

void warnAboutDevice(HWND dialog, int32_t message, uint32_t number)
{
    // The catalogue's "%04.4lX" takes a 32-bit number.
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, RingString(message), number);
    gen_messageWarning(text);
    gen_selectComboEdit(dialog, CONSOLE_IDC_DEVICE);
}

// The definition the add names, or null after telling why there is none.
tagHDEVOS* deviceToAdd(HWND dialog, const ConsoleEdit& e)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t number = gen_ulGetDlgItemHex(dialog, CONSOLE_IDC_DEVICE, &valid, &empty);
    if (!valid || empty || number > 0xFFFF) {
        gen_invalidEditValue(dialog, CONSOLE_IDC_DEVICE);
        return nullptr;
    }
    tagHDEVOS* definition = definitionOf(e.opsys, number);
    if (definition == nullptr) {
        warnAboutDevice(dialog, MSGID_DEVICE_IS_NOT_DEFINED_TO, number);
        return nullptr;
    }
    if (definition->eConsole == 'Y') {
        warnAboutDevice(dialog, MSGID_DEVICE_IS_ALREADY_DEFINED_AS, number);
        return nullptr;
    }
    return definition;
}

void okConsole(HWND dialog, const ConsoleEdit& e)
{
    const bool adding = e.definition == nullptr;
    if (adding && errmess_complainIfNoDeepData(dialog))
        return;
    tagHDEVOS* definition = adding ? deviceToAdd(dialog, e) : e.definition;
    int32_t order = 0;
    if (definition == nullptr || !readOrder(dialog, &order))
        return;
    uow_start(__FILE_NAME__, __LINE__);
    // The order goes to the host as the user wrote it, -1 included.
    if (!HDevOS_setConsole(definition, true, static_cast<uint32_t>(order), dialog)) {
        if (adding)
            gen_focusOnFieldInError(dialog, kAddFields, static_cast<int32_t>(std::size(kAddFields)));
        else
            gen_focusOnFieldInError(dialog, kEditFields, static_cast<int32_t>(std::size(kEditFields)));
        uow_backout();
        return;
    }
    if (uow_end(RingString(adding ? MSGID_ADD_CONSOLE : MSGID_EDIT_CONSOLE)))
        EndDialog(dialog, IDOK);
}

void initConsole(HWND dialog, const ConsoleEdit& e)
{
    SetDlgItemText(dialog, CONSOLE_IDC_OPSYS, devtext_slot(e.opsys->szId).c_str());
    char text[16] = {};
    std::snprintf(text, sizeof text, "%d", e.order);
    SetDlgItemText(dialog, CONSOLE_IDC_ORDER, text);
    if (e.definition != nullptr) {
        std::snprintf(text, sizeof text, "%04X", e.definition->lpHDev->ulDevId >> 16);
        SetDlgItemText(dialog, CONSOLE_IDC_DEVICE, text);
        return;
    }
    SendDlgItemMessage(dialog, CONSOLE_IDC_DEVICE, CB_LIMITTEXT, 4, 0);
    gen_preparePromptableCombo(dialog, CONSOLE_IDC_DEVICE);
}

INT_PTR CALLBACK consoleEditProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initConsole(dialog, *consoleEditOf(dialog));
        return TRUE;
    case WM_COMMAND: {
        const ConsoleEdit& e = *consoleEditOf(dialog);
        switch (LOWORD(wParam)) {
        case IDOK:
            okConsole(dialog, e);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, e.definition == nullptr ? CONSOLE_ADD_HELP : CONSOLE_EDIT_HELP);
            return TRUE;
        case CONSOLE_IDC_DEVICE:
            if (HIWORD(wParam) == CBN_DROPDOWN && e.definition == nullptr)
                fillEligible(dialog, *console_openList());
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

bool runConsoleEdit(HWND owner, const char* templateName, ConsoleEdit& e)
{
    return DialogBoxParam(main_getModule(), templateName, owner, consoleEditProc, reinterpret_cast<LPARAM>(&e)) == IDOK;
}

} // namespace

void consedit_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, consoleTemplate(true));
    plat_registerDialog(module, consoleTemplate(false));
}

bool console_addConsole(HWND owner, tagHOPSYS* opsys)
{
    RECORD_CHECK(opsys, TYPE_HOPSYS);
    const ConsoleList* list = console_openList();
    LOCALASSERT(list != nullptr && list->opsys == opsys);
    ConsoleEdit e{opsys, nullptr, static_cast<int32_t>(list->consoles.size()) + 1};
    return runConsoleEdit(owner, CONSOLE_ADD_DIALOG, e);
}

bool console_editConsole(HWND owner, tagHDEVOS* definition, int32_t order)
{
    RECORD_CHECK(definition, TYPE_HDEVOS);
    RECORD_CHECK(definition->lpHOpsys, TYPE_HOPSYS);
    ConsoleEdit e{definition->lpHOpsys, definition, order};
    return runConsoleEdit(owner, CONSOLE_EDIT_DIALOG, e);
}

#include "main/macprocprops.h"

#include <cstdio>
#include <memory>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "di/phystext.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "main/chpidmap.h"
#include "main/chpidsdlg.h"
#include "main/dlgaccess.h"
#include "main/machpart.h"
#include "main/macproc.h"
#include "main/mainlib.h"
#include "main/perf/tpxc.h"
#include "main/procdlg.h"
#include "main/status/iostatus.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"

namespace {

constexpr char PROPS_ALL_IS_ACTIVE_CLOWDER[] = "TPX_ALL_IS_ACTIVE_CLOWDER";
constexpr DWORD PROPS_HELP_ID = 5007;
constexpr DWORD PROPS_MDF_HELP_ID = 5008;
constexpr DWORD PROPS_XMP_HELP_ID = 5950;
constexpr size_t PROPS_SYSTEM_NAME_SIZE = 64;
// The command buttons that an SMP/XMP change leaves unusable: the dialog
// no longer fits the processor until it is opened again.
const int kPropsCommands[] = {
    MACPROC_PROPS_IDC_PARTITIONS, MACPROC_PROPS_IDC_CHPIDS,      MACPROC_PROPS_IDC_EDIT,
    MACPROC_PROPS_IDC_STATUS,     MACPROC_PROPS_IDC_PERFORMANCE, MACPROC_PROPS_IDC_MAPPING,
};

// The working values of PROC or PROCMDF.
struct PropsDialog {
    tagMACHINE* machine = nullptr;
    // The processor shown; in PROCMDF the one the list selects.
    tagHPROC* proc = nullptr;
    bool mdf = false;
    int32_t result = 0;
};
// The one dialog open.
PropsDialog* g_props = nullptr;

bool propsIsBasic(const tagHPROC* proc)
{
    return std::string(HProc_szConfigMode(proc)) == "BASIC";
}

// The processor the list selects; null without a selection.
tagHPROC* propsSelected(HWND dialog)
{
    const LRESULT index = SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return nullptr;
    return reinterpret_cast<tagHPROC*>(SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_GETITEMDATA, index, 0));
}

void propsFillProcessors(tagMACHINE* machine, tagHPROC* shown, HWND dialog)
{
    SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_RESETCONTENT, 0, 0);
    OclTemplate<tagHPROC> procs(8);
    machine_HProcCurrentSet(machine, procs.getOclRef());
    for (int32_t i = 0; i < procs.size(); ++i) {
        tagHPROC* proc = procs.at(i);
        const LRESULT index =
            SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(proc->szProcId));
        SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_SETITEMDATA, index, reinterpret_cast<LPARAM>(proc));
        if (proc == shown)
            SendDlgItemMessage(dialog, MACPROC_PROPS_IDC_ID, CB_SETCURSEL, index, 0);
    }
}

void propsChanged(HWND dialog, PropsDialog& p, int32_t changed)
{
    if (changed == 0)
        return;
    p.result = 1;
    SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
}

void propsInitDialog(HWND dialog, PropsDialog& p)
{
    macproc_showProcessor(p.machine, p.proc, true, dialog);
    if (p.mdf)
        SetFocus(GetDlgItem(dialog, MACPROC_PROPS_IDC_ID));
}

void propsEdit(HWND dialog, PropsDialog& p)
{
    tagHPROC* proc = p.mdf ? propsSelected(dialog) : machine_firstCurrentHProc(p.machine);
    if (proc == nullptr)
        return;
    const bool wasXMP = HProc_isXMP(proc);
    const int32_t changed = macproc_editProcessorAttributes(dialog, p.machine, proc);
    propsChanged(dialog, p, changed);
    if (changed == 0)
        return;
    p.proc = proc;
    macproc_showProcessor(p.machine, proc, true, dialog);
    if (HProc_isXMP(proc) != wasXMP)
        for (int id : kPropsCommands)
            EnableWindow(GetDlgItem(dialog, id), FALSE);
}

DWORD propsHelpId(const PropsDialog& p)
{
    if (p.mdf)
        return PROPS_MDF_HELP_ID;
    const tagHPROC* first = machine_firstCurrentHProc(p.machine);
    return first != nullptr && HProc_isXMP(first) ? PROPS_XMP_HELP_ID : PROPS_HELP_ID;
}

void propsOnCommand(HWND dialog, PropsDialog& p, int id, int code)
{
    switch (id) {
    case IDOK:
    case IDCANCEL:
        EndDialog(dialog, p.result);
        return;
    case MACPROC_PROPS_IDC_ID:
        if (code == CBN_SELCHANGE)
            if (tagHPROC* proc = propsSelected(dialog)) {
                p.proc = proc;
                macproc_showProcessor(p.machine, proc, false, dialog);
            }
        return;
    case MACPROC_PROPS_IDC_PARTITIONS:
        propsChanged(dialog, p, macpart_editPartitions(dialog, HProc_getHCP(p.proc, 0)) ? 1 : 0);
        return;
    case MACPROC_PROPS_IDC_CHPIDS:
        propsChanged(dialog, p, main_runDlgChpids(dialog, HProc_getHCP(p.proc, 0)));
        return;
    case MACPROC_PROPS_IDC_EDIT:
        propsEdit(dialog, p);
        return;
    case MACPROC_PROPS_IDC_MAPPING:
        if (p.mdf)
            propsChanged(dialog, p, macproc_mapChannels(dialog, p.machine, p.proc));
        return;
    case MACPROC_PROPS_IDC_STATUS:
        iostatus_showSystemStatus(dialog, p.proc);
        return;
    case MACPROC_PROPS_IDC_PERFORMANCE:
        macproc_showPerformance(dialog, p.machine, p.proc);
        return;
    case MACPROC_PROPS_IDC_HELP:
        main_showHelp(MAIN_HELP_TOPIC, propsHelpId(p));
        return;
    default:
        return;
    }
}

INT_PTR propsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_props == nullptr)
        return FALSE;
    PropsDialog& p = *g_props;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        propsInitDialog(dialog, p);
        // The focus set for PROCMDF stays.
        return p.mdf ? FALSE : TRUE;
    case WM_COMMAND:
        propsOnCommand(dialog, p, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, propsHelpId(p));
        return TRUE;
    default:
        return FALSE;
    }
}

int32_t propsRunDialog(HWND owner, PropsDialog& p)
{
    LOCALASSERT(g_props == nullptr);
    // Cleared however the dialog ends, also by an exception through it.
    const std::unique_ptr<PropsDialog, void (*)(PropsDialog*)> open(&p, [](PropsDialog*) { g_props = nullptr; });
    g_props = &p;
    const INT_PTR result = DialogBoxParam(main_getModule(), p.mdf ? MACPROC_PROPS_MDF_DIALOG : MACPROC_PROPS_DIALOG,
                                          owner, propsDialogProc, 0);
    return result == 1 ? 1 : 0;
}

// A label and its value, one row of the left or right column.
void propsRow(std::vector<PlatDialogItem>& items, const char* label, int id, int x, int y)
{
    items.push_back(DlgLText(label, -1, x, y, 56, 10));
    items.push_back(DlgLText("", id, x + 58, y, 70, 10));
}

PlatDialog propsTemplate(bool mdf)
{
    std::vector<PlatDialogItem> items;
    items.push_back(DlgLText("ID:", -1, 8, 8, 56, 10));
    if (mdf)
        items.push_back(DlgComboBox(MACPROC_PROPS_IDC_ID, 66, 6, 70, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    else
        items.push_back(DlgLText("", MACPROC_PROPS_IDC_ID, 66, 8, 70, 10));
    propsRow(items, "Short name:", MACPROC_PROPS_IDC_SHORT_NAME, 140, 8);
    propsRow(items, "System Name:", MACPROC_PROPS_IDC_SYSTEM, 8, 22);
    propsRow(items, "Description:", MACPROC_PROPS_IDC_DESCRIPTION, 8, 36);
    propsRow(items, "Serial No.:", MACPROC_PROPS_IDC_SERIAL, 8, 50);
    propsRow(items, "Type:", MACPROC_PROPS_IDC_TYPE, 8, 64);
    propsRow(items, "Model:", MACPROC_PROPS_IDC_MODEL, 140, 64);
    propsRow(items, "Mode:", MACPROC_PROPS_IDC_MODE, 8, 78);
    propsRow(items, "Support Level:", MACPROC_PROPS_IDC_LEVEL, 8, 92);
    items.push_back(DlgGroupBox("SNA address (Kestrel microprocessor cluster)", -1, 4, 108, 268, 30));
    propsRow(items, "Network name:", MACPROC_PROPS_IDC_NETWORK, 8, 120);
    propsRow(items, "CPC name:", MACPROC_PROPS_IDC_CPC, 140, 120);
    if (mdf)
        items.push_back(DlgPushButton("&Mapping...", MACPROC_PROPS_IDC_MAPPING, 8, 146, 50, 14, WS_TABSTOP));
    else
        items.push_back(DlgPushButton("&Partitions...", MACPROC_PROPS_IDC_PARTITIONS, 8, 146, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&CHPIDs...", MACPROC_PROPS_IDC_CHPIDS, 62, 146, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Edit...", MACPROC_PROPS_IDC_EDIT, 116, 146, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Status...", MACPROC_PROPS_IDC_STATUS, 170, 146, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton(mdf ? "&Performance..." : "Per&formance...", MACPROC_PROPS_IDC_PERFORMANCE, 224, 146,
                                  54, 14, WS_TABSTOP));
    items.push_back(DlgDefPushButton("OK", IDOK, 280, 6, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 280, 24, 50, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("&Help", MACPROC_PROPS_IDC_HELP, 280, 42, 50, 14, WS_TABSTOP));
    return PlatDialog{
        mdf ? MACPROC_PROPS_MDF_DIALOG : MACPROC_PROPS_DIALOG,
        0,
        "Processor",
        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,
        0,
        338,
        168,
        items,
        "MS Sans Serif",
        8,
    };
}

} // namespace

void macproc_showProcessor(tagMACHINE* machine, tagHPROC* proc, bool refill, HWND dialog)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    const bool mdf = machine_MDFActive(machine);
    if (mdf && refill)
        propsFillProcessors(machine, proc, dialog);
    else if (!mdf)
        SetDlgItemText(dialog, MACPROC_PROPS_IDC_ID, proc->szProcId);
    char system[PROPS_SYSTEM_NAME_SIZE] = {};
    diGetSystemName(proc, system, sizeof system, 0);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_SHORT_NAME, machine_szAbbrev(machine));
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_SYSTEM, system);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_DESCRIPTION, proc->szLocation);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_SERIAL, proc->szSerial);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_TYPE, proc->szProcUnit);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_MODEL, proc->szProcModel);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_MODE, HProc_szConfigMode(proc));
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_LEVEL, proc->szSupportLevel);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_NETWORK, proc->szNetwork);
    SetDlgItemText(dialog, MACPROC_PROPS_IDC_CPC, proc->szSystem);
    EnableWindow(GetDlgItem(dialog, MACPROC_PROPS_IDC_STATUS), propsIsBasic(proc) ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, MACPROC_PROPS_IDC_PERFORMANCE), tpxc_isPerformanceDataAvailable() ? TRUE : FALSE);
}

bool macproc_editProcessor(HWND parent, tagMACHINE* machine, tagVIEW* view)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    LOCALASSERT(view != nullptr && view->lpHProc != nullptr);
    tagHPROC* proc = view->lpHProc;
    PropsDialog p;
    p.machine = machine;
    p.proc = proc;
    if (machine_CorvellActive(machine)) {
        if (HProc_isXMP(proc)) {
            OclTemplate<tagHCP> css(4);
            HProc_HCSSet(proc, css.getOclRef());
            return macproc_runProcessorDialog(parent, css.size() > 0 ? css.at(0) : nullptr, proc);
        }
    } else if (machine_MDFActive(machine)) {
        p.mdf = true;
    } else {
        return false;
    }
    return propsRunDialog(parent, p) == 1;
}

void macproc_showPerformance(HWND owner, tagMACHINE* machine, tagHPROC* proc)
{
    if (machine_isInActiveClowder(machine) || GetProfileBoolean(getINISectionName(), PROPS_ALL_IS_ACTIVE_CLOWDER)) {
        tpxc_showPerformanceData(owner, proc);
        return;
    }
    char text[256];
    std::snprintf(text, sizeof text, RingString(MSGID_NOT_IN_ACTIVE_CLOWDER), proc->szProcId);
    gen_messageWarning(text);
}

int32_t macproc_mapChannels(HWND owner, tagMACHINE* machine, tagHPROC* proc)
{
    LOCALASSERT(machine != nullptr && machine_MDFActive(machine));
    return macproc_runChannelMapping(owner, machine, proc);
}

void macproc_registerPropsTemplates(HINSTANCE module)
{
    plat_registerDialog(module, propsTemplate(false));
    plat_registerDialog(module, propsTemplate(true));
}

// "Operating System Configurations": the tree of configurations, EDTs and
// esoteric groups, the details of the selected one (quick at once, with
// its host record once the selection rests), and its commands.
#include "main/opsys/moscfg.h"

#include <cstdio>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/gen.h"
#include "hi/hiframe.h"
#include "hi/hopsys.h"
#include "main/dev/consoles.h"
#include "main/dev/generics.h"
#include "main/dlgtemplate.h"
#include "main/explb.h"
#include "main/mainlib.h"
#include "main/opsys/copyoswiz.h"
#include "main/opsys/osdevlst.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"

#include "opsysdlgs.h"

namespace {

constexpr UINT_PTR kDetailsTimer = 0;

struct MoscfgState {
    HWND list = nullptr;
    int32_t changed = 0; // also the once-flag of Cancel's renaming
    bool inTimer = false;
    int32_t keyRow = -1;
};

// How the tree follows a change.
enum class Refresh { rebuild, rebuildKeeping, expand };

MoscfgState* stateOf(HWND dialog)
{
    return reinterpret_cast<MoscfgState*>(GetWindowLongPtr(dialog, DWLP_USER));
}

PlatDialog moscfgTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgListBox(MOSCFG_IDC_LIST, 6, 6, 330, 112,
                   LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    };
    for (int i = 0; i < MOSCFG_DETAIL_ROWS; ++i) {
        items.push_back(DlgLText("", MOSCFG_IDC_LABEL_FIRST + i, 6, 124 + 12 * i, 60, 8));
        items.push_back(DlgLText("", MOSCFG_IDC_VALUE_FIRST + i, 68, 124 + 12 * i, 268, 8, SS_NOPREFIX));
    }
    struct Button {
        const char* text;
        int id;
    };
    const Button buttons[] = {
        {"&I/O Devices...", MOSCFG_IDC_DEVICES},
        {"&Generics...", MOSCFG_IDC_GENERICS},
        {"Co&nsoles...", MOSCFG_IDC_CONSOLES},
        {"&Edit...", MOSCFG_IDC_EDIT},
        {"Create &OS Config...", MOSCFG_IDC_CREATE_OPSYS},
        {"Create ED&T...", MOSCFG_IDC_CREATE_EDT},
        {"Create E&soteric...", MOSCFG_IDC_CREATE_ESOTERIC},
        {"&Delete", MOSCFG_IDC_DELETE},
        {"&Copy...", MOSCFG_IDC_COPY},
    };
    int y = 6;
    for (const Button& b : buttons) {
        items.push_back(DlgPushButton(b.text, b.id, 344, y, 70, 14, WS_TABSTOP));
        y += 17;
    }
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 344, 166, 70, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Help", IDC_DIALOG_HELP, 344, 183, 70, 14, WS_TABSTOP));
    return PlatDialog{MOSCFG_DIALOG,
                      0,
                      "Operating System Configurations",
                      DLGTEMPLATE_STYLE,
                      0,
                      0,
                      420,
                      204,
                      std::move(items),
                      DLGTEMPLATE_FONT,
                      DLGTEMPLATE_FONT_SIZE};
}

// The label and value of a detail row.
void showDetail(HWND dialog, int row, const char* label, const std::string& value)
{
    SetDlgItemText(dialog, MOSCFG_IDC_LABEL_FIRST + row, label);
    SetDlgItemText(dialog, MOSCFG_IDC_VALUE_FIRST + row, value.c_str());
}

void enableButtons(HWND dialog, OBJTYPEID kind)
{
    const bool opsys = kind == TYPE_HOPSYS;
    const bool edt = kind == TYPE_HEDT;
    const bool esoteric = kind == TYPE_HESOTERIC;
    const bool any = opsys || edt || esoteric;
    const struct {
        int id;
        bool enabled;
    } states[] = {
        {MOSCFG_IDC_DEVICES, opsys || esoteric},
        {MOSCFG_IDC_GENERICS, opsys || edt},
        {MOSCFG_IDC_CONSOLES, opsys},
        {MOSCFG_IDC_CREATE_EDT, opsys},
        {MOSCFG_IDC_CREATE_ESOTERIC, edt},
        {MOSCFG_IDC_EDIT, any},
        {MOSCFG_IDC_DELETE, any},
        {MOSCFG_IDC_COPY, any && hi_rhomSupports(MOSCFG_COPY_LEVEL) == 0},
    };
    for (const auto& s : states)
        EnableWindow(GetDlgItem(dialog, s.id), s.enabled ? TRUE : FALSE);
}

void showOpsysDetails(HWND dialog, const tagHOPSYS* opsys)
{
    std::string generated = "Unknown";
    std::string drSite = "Unknown";
    if (opsysdlg_drSiteKnown())
        if (const LHOSI* record = opsysdlg_opsysRecord(opsys)) {
            generated = record->szGenerated[0] == 'Y' ? "Yes" : "No ";
            drSite = record->szDRSite;
        }
    showDetail(dialog, 0, "OS Config:", opsys->szId);
    showDetail(dialog, 1, "Type:", moscfg_typeText(opsys->ulType));
    showDetail(dialog, 2, "Description:", opsys->szDescription);
    showDetail(dialog, 3, "Generated:", generated);
    showDetail(dialog, 4, "D/R OS config:", drSite);
}

void showEdtDetails(HWND dialog, const tagHEDT* edt, bool full)
{
    const LHEDI* record = full ? opsysdlg_edtRecord(edt) : nullptr;
    showDetail(dialog, 0, "EDT:", edt->szId);
    showDetail(dialog, 1, "OS Config:", edt->lpHOpsys != nullptr ? edt->lpHOpsys->szId : "");
    showDetail(dialog, 2, "Description:", edt->szDescription);
    showDetail(dialog, 3, "Last Updated:", record != nullptr ? record->szLastUpdate : "");
    showDetail(dialog, 4, "User:", record != nullptr ? record->szUserId : "");
}

const char* esotericStateText(int32_t state)
{
    static const char* const texts[] = {"no devices", "has devices", "no DASD devices, but VIO=YES", "No EDT defined"};
    return state >= 1 && state <= 4 ? texts[state - 1] : "";
}

void showEsotericDetails(HWND dialog, const tagHESOTERIC* esoteric, bool full)
{
    const tagHEDT* edt = esoteric->lpHEDT;
    const LHEGI* record = full ? opsysdlg_esotericRecord(esoteric) : nullptr;
    std::string token;
    if (record != nullptr && record->eTokenPresent == 'Y') {
        char text[16] = {};
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(record->ulToken));
        token = text;
    }
    showDetail(dialog, 0, "Esoteric:", std::string(edt != nullptr ? edt->szId : "") + "." + esoteric->szName);
    showDetail(dialog, 1, "OS Config:", edt != nullptr && edt->lpHOpsys != nullptr ? edt->lpHOpsys->szId : "");
    showDetail(dialog, 2, "State:", record != nullptr ? esotericStateText(record->lState) : "");
    showDetail(dialog, 3, "VIO Eligible:", record == nullptr ? "" : record->eVIO == 'Y' ? "Yes" : "No");
    showDetail(dialog, 4, "Token:", token);
}

// The full details read the EDT's or group's host record; the quick ones
// only what the model holds.
void showDetails(HWND dialog, const MoscfgState& s, bool full)
{
    const ExplbObject object = explb_getSelectedObject(s.list);
    const OBJTYPEID kind = moscfg_kindOf(object);
    switch (kind) {
    case TYPE_HOPSYS:
        showOpsysDetails(dialog, reinterpret_cast<const tagHOPSYS*>(object));
        break;
    case TYPE_HEDT:
        showEdtDetails(dialog, reinterpret_cast<const tagHEDT*>(object), full);
        break;
    case TYPE_HESOTERIC:
        showEsotericDetails(dialog, reinterpret_cast<const tagHESOTERIC*>(object), full);
        break;
    default:
        for (int row = 0; row < MOSCFG_DETAIL_ROWS; ++row)
            showDetail(dialog, row, "", "");
        break;
    }
    enableButtons(dialog, kind);
}

void selectionChanged(HWND dialog, MoscfgState& s)
{
    KillTimer(dialog, kDetailsTimer);
    showDetails(dialog, s, false);
    SetTimer(dialog, kDetailsTimer, GetDoubleClickTime() * 11 / 10, nullptr);
}

void timerFired(HWND dialog, MoscfgState& s)
{
    KillTimer(dialog, kDetailsTimer);
    if (s.inTimer)
        return;
    s.inTimer = true;
    showDetails(dialog, s, true);
    s.inTimer = false;
}

void refresh(HWND dialog, MoscfgState& s, Refresh how, ExplbObject selected)
{
    const int32_t row = explb_getCurSel(s.list);
    if (how == Refresh::expand && row >= 0 && !explb_isExpanded(s.list, row))
        explb_toggle(s.list, row);
    else if (how == Refresh::expand && row >= 0)
        explb_refill(s.list, row);
    else
        explb_refill(s.list, -1);
    if (how != Refresh::rebuild && selected != 0)
        moscfgtree_select(s.list, selected);
    showDetails(dialog, s, true);
    gen_cancelToClose(dialog, &s.changed);
}

// Deletes the selected object in a unit of work of its own; true when the
// unit ended.
bool deleteSelected(HWND dialog, ExplbObject object)
{
    const OBJTYPEID kind = moscfg_kindOf(object);
    const char* kindText = kind == TYPE_HOPSYS ? "OS config" : kind == TYPE_HEDT ? "EDT" : "Esoteric";
    if (!gen_confirmDelete(dialog, kindText))
        return false;
    // The record goes with the deletion: its name is kept for the undo text.
    std::string name;
    int32_t undoMessage = 0;
    switch (kind) {
    case TYPE_HOPSYS:
        name = reinterpret_cast<const tagHOPSYS*>(object)->szId;
        undoMessage = MSGID_DELETION_OF_OS_CONFIG;
        break;
    case TYPE_HEDT:
        name = reinterpret_cast<const tagHEDT*>(object)->szId;
        undoMessage = MSGID_DELETION_OF_EDT;
        break;
    default:
        name = reinterpret_cast<const tagHESOTERIC*>(object)->szName;
        undoMessage = MSGID_DELETION_OF_ESOTERIC;
        break;
    }
    uow_start(__FILE_NAME__, __LINE__);
    bool deleted = false;
    if (kind == TYPE_HOPSYS)
        deleted = HOpsys_delete(dialog, reinterpret_cast<tagHOPSYS*>(object));
    else if (kind == TYPE_HEDT)
        deleted = HEDT_delete(dialog, reinterpret_cast<tagHEDT*>(object));
    else
        deleted = HEsoteric_delete(dialog, reinterpret_cast<tagHESOTERIC*>(object));
    if (!deleted) {
        uow_backout();
        return false;
    }
    return uow_end(RingStringFilled(undoMessage, name.c_str()).c_str()) != 0;
}

bool listDevices(HWND dialog, ExplbObject object)
{
    switch (moscfg_kindOf(object)) {
    case TYPE_HOPSYS:
        return osdevlst_listOsDevices(dialog, reinterpret_cast<tagHOPSYS*>(object));
    case TYPE_HESOTERIC:
        return osdevlst_listEsotericDevices(dialog, reinterpret_cast<tagHESOTERIC*>(object));
    default:
        gen_messageInfo(RingString(MSGID_SELECT_OS_CONFIG_OR_ESOTERIC));
        return false;
    }
}

bool listGenerics(HWND dialog, ExplbObject object)
{
    switch (moscfg_kindOf(object)) {
    case TYPE_HOPSYS: {
        auto* opsys = reinterpret_cast<tagHOPSYS*>(object);
        if (opsys->ulType != MOSCFG_TYPE_KRQ) {
            gen_messageInfo(RingString(MSGID_GENERICS_ARE_APPLICABLE_ONLY_TO));
            return false;
        }
        return generic_runListSystemGenerics(dialog, opsys) != 0;
    }
    case TYPE_HEDT:
        return generic_runListUserGenerics(dialog, reinterpret_cast<tagHEDT*>(object)) != 0;
    default:
        gen_messageInfo(RingString(MSGID_SELECT_OS_CONFIG_OR_EDT));
        return false;
    }
}

bool editSelected(HWND dialog, ExplbObject object)
{
    switch (moscfg_kindOf(object)) {
    case TYPE_HOPSYS:
        return opsysedit_edit(dialog, reinterpret_cast<tagHOPSYS*>(object));
    case TYPE_HEDT:
        return edtedit_edit(dialog, reinterpret_cast<tagHEDT*>(object));
    default:
        return esotedit_edit(dialog, reinterpret_cast<tagHESOTERIC*>(object));
    }
}

bool createEdt(HWND dialog, ExplbObject object)
{
    LOCALASSERT(moscfg_kindOf(object) == TYPE_HOPSYS);
    auto* opsys = reinterpret_cast<tagHOPSYS*>(object);
    if (opsys->ulType != MOSCFG_TYPE_KRQ) {
        gen_messageInfo(RingString(MSGID_EDTS_MAY_ONLY_BE_ADDED));
        return false;
    }
    return edtedit_create(dialog, opsys);
}

bool copySelected(HWND dialog, ExplbObject object)
{
    switch (moscfg_kindOf(object)) {
    case TYPE_HOPSYS:
        return runCopyOSWizard(dialog, reinterpret_cast<tagHOPSYS*>(object)) != 0;
    case TYPE_HEDT:
        return runCopyEDTWizard(dialog, reinterpret_cast<tagHEDT*>(object)) != 0;
    default:
        return runCopyEDGWizard(dialog, reinterpret_cast<tagHESOTERIC*>(object)) != 0;
    }
}

// A button of the dialog: the timer stopped and the full details shown
// first, then the command on the selected object.
void buttonCommand(HWND dialog, MoscfgState& s, int id)
{
    KillTimer(dialog, kDetailsTimer);
    showDetails(dialog, s, true);
    const ExplbObject object = explb_getSelectedObject(s.list);
    bool changed = false;
    Refresh how = Refresh::rebuildKeeping;
    switch (id) {
    case MOSCFG_IDC_DEVICES:
        changed = listDevices(dialog, object);
        break;
    case MOSCFG_IDC_GENERICS:
        changed = listGenerics(dialog, object);
        break;
    case MOSCFG_IDC_CONSOLES:
        LOCALASSERT(moscfg_kindOf(object) == TYPE_HOPSYS);
        changed = console_listConsoles(dialog, reinterpret_cast<tagHOPSYS*>(object));
        how = Refresh::rebuild;
        break;
    case MOSCFG_IDC_EDIT:
        changed = object != 0 && editSelected(dialog, object);
        break;
    case MOSCFG_IDC_CREATE_OPSYS:
        changed = opsysedit_create(dialog);
        how = Refresh::rebuild;
        break;
    case MOSCFG_IDC_CREATE_EDT:
        changed = createEdt(dialog, object);
        how = Refresh::expand;
        break;
    case MOSCFG_IDC_CREATE_ESOTERIC:
        LOCALASSERT(moscfg_kindOf(object) == TYPE_HEDT);
        changed = esotedit_create(dialog, reinterpret_cast<tagHEDT*>(object));
        how = Refresh::expand;
        break;
    case MOSCFG_IDC_DELETE:
        changed = object != 0 && deleteSelected(dialog, object);
        how = Refresh::rebuild;
        break;
    case MOSCFG_IDC_COPY:
        changed = object != 0 && copySelected(dialog, object);
        how = Refresh::rebuild;
        break;
    default:
        return;
    }
    if (changed)
        refresh(dialog, s, how, object);
}

// A double click that neither expands nor collapses opens the device list
// of a configuration or a group.
void doubleClicked(HWND dialog, MoscfgState& s)
{
    if (explb_toggle(s.list, -1) != 0)
        return;
    const OBJTYPEID kind = moscfg_kindOf(explb_getSelectedObject(s.list));
    if (kind == TYPE_HOPSYS || kind == TYPE_HESOTERIC)
        buttonCommand(dialog, s, MOSCFG_IDC_DEVICES);
}

void initMoscfg(HWND dialog, MoscfgState& s)
{
    s.list = GetDlgItem(dialog, MOSCFG_IDC_LIST);
    // The configurations' host records are read once, so that their rows
    // and details are at hand.
    OclTemplate<tagHOPSYS> all(16);
    HOpsys_allSet(all.getOclRef());
    for (const tagHOPSYS* opsys : all.toVector())
        opsysdlg_opsysRecord(opsys);
    moscfgtree_init(s.list);
    showDetails(dialog, s, true);
}

void moscfgCommand(HWND dialog, MoscfgState& s, int id, int code)
{
    switch (id) {
    case IDOK:
    case IDCANCEL:
        KillTimer(dialog, kDetailsTimer);
        EndDialog(dialog, s.changed);
        return;
    case IDC_DIALOG_HELP:
        main_showHelp(MAIN_HELP_TOPIC, MOSCFG_HELP);
        return;
    case MOSCFG_IDC_LIST:
        if (code == LBN_SELCHANGE)
            selectionChanged(dialog, s);
        else if (code == LBN_DBLCLK)
            doubleClicked(dialog, s);
        return;
    default:
        buttonCommand(dialog, s, id);
        return;
    }
}

// An arrow key of the list box's, answered in the dialog's result slot.
INT_PTR keyAnswer(HWND dialog, LRESULT value)
{
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, value);
    return TRUE;
}

INT_PTR CALLBACK moscfgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Asked while the list box is made, before the dialog starts.
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = moscfgtree_rowHeight();
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        initMoscfg(dialog, *stateOf(dialog));
        return TRUE;
    }
    MoscfgState* s = stateOf(dialog);
    if (s == nullptr || s->list == nullptr)
        return FALSE;
    switch (message) {
    case WM_DRAWITEM:
        moscfgtree_drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == kDetailsTimer)
            timerFired(dialog, *s);
        return TRUE;
    case EXPLB_KEYDOWN:
        return keyAnswer(dialog, explb_canExpandKey(s->list, wParam, &s->keyRow));
    case EXPLB_KEYUP:
        return keyAnswer(dialog, explb_onExpandKey(s->list, wParam, s->keyRow));
    case WM_COMMAND:
        moscfgCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_DESTROY:
        KillTimer(dialog, kDetailsTimer);
        explb_free(s->list);
        s->list = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void moscfg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, moscfgTemplate());
}

const char* moscfg_typeText(uint32_t type)
{
    switch (type) {
    case MOSCFG_TYPE_KRQ:
        return "KRQ";
    case MOSCFG_TYPE_HOLLO:
        return "Hollo";
    default:
        return "";
    }
}

bool moscfg_showOsConfigurations(HWND parent)
{
    uint32_t snapshot = 0;
    if (getDebug())
        ocl_check(parent, &snapshot, TRUE);
    MoscfgState s;
    const bool changed =
        DialogBoxParam(main_getModule(), MOSCFG_DIALOG, parent, moscfgProc, reinterpret_cast<LPARAM>(&s)) == 1;
    if (getDebug())
        ocl_check(parent, &snapshot, FALSE);
    return changed;
}

int32_t moscfg_command(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    moscfg_showOsConfigurations(main_getMainHwnd());
    return 1;
}

#include "main/macproc3.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hitext.h"
#include "di/hprocupd.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/himsg.h"
#include "hi/hiprompt.h"
#include "hi/hproc.h"
#include "main/dlgaccess.h"
#include "main/macproc.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

constexpr int32_t RENUM_MSG_NO_NEW_ID = 3165;
constexpr int32_t RENUM_MSG_BAD_ID = 3166;
constexpr int32_t RENUM_MSG_RENAMED = 3169;
constexpr DWORD RENUM_HELP_ID = 5035;
constexpr int RENUM_HELP_BUTTON = 617;
constexpr int32_t RENUM_NO_ID = -1;
constexpr int32_t RENUM_MAX_ID = 0xFF;
// The host field of a CHPID's number: its rejection leaves the user to
// change the numbers.
constexpr char RENUM_CHPID_FIELD[] = "CPICPID";

// What the caller hands over: the processor's new values.
struct RenumberValues {
    tagHPROC* proc;
    const char* type;
    const char* model;
    const char* level;
    OCL changes;
    const char* procId;
    const char* shortName;
    const char* description;
    const char* serial;
    uint32_t configMode;
    const char* network;
    const char* cpc;
    const char* localSystem;
    int32_t* fieldInError;
};

// The working values of the one dialog open.
struct RenumberDialog {
    RenumberValues v{};
    // The entry shown in the first row, a multiple of 16.
    int32_t first = 0;
    // Each row's numbers the new type allows, sorted, once dropped down.
    std::array<std::optional<std::vector<uint32_t>>, MACPROC_RENUMBER_ROWS> prompts;
};
RenumberDialog* g_renum = nullptr;

int32_t renumCount(const RenumberDialog& r)
{
    return ocl_size(r.v.changes);
}

HChpidRenumberEntry* renumEntry(const RenumberDialog& r, int32_t index)
{
    return reinterpret_cast<HChpidRenumberEntry*>(ocl_at(r.v.changes, index));
}

bool renumRowShown(const RenumberDialog& r, int row)
{
    return r.first + row < renumCount(r);
}

void renumFreePrompts(RenumberDialog& r)
{
    for (auto& list : r.prompts)
        list.reset();
}

bool renumOnXMP(tagHCHPID* chpid)
{
    return HProc_isXMP(chpid->lpChpidProc);
}

std::string renumHex(uint32_t value)
{
    char text[12];
    std::snprintf(text, sizeof text, "%2.2X", static_cast<unsigned>(value));
    return text;
}

void renumShowPage(HWND dialog, const RenumberDialog& r)
{
    for (int row = 0; row < MACPROC_RENUMBER_ROWS; ++row) {
        const bool shown = renumRowShown(r, row);
        const HChpidRenumberEntry* e = shown ? renumEntry(r, r.first + row) : nullptr;
        const std::string side = shown ? std::string(1, e->side) : "";
        const std::string type = shown ? HChpid_szType(e->chpid) : "";
        const std::string oldId = shown ? renumHex(static_cast<uint32_t>(e->oldId)) : "";
        const std::string newId = shown && e->newId != RENUM_NO_ID ? renumHex(static_cast<uint32_t>(e->newId)) : "";
        const std::pair<int, const std::string*> cells[] = {
            {MACPROC_IDC_RENUMBER_SIDE + row, &side},
            {MACPROC_IDC_RENUMBER_TYPE + row, &type},
            {MACPROC_IDC_RENUMBER_OLD_ID + row, &oldId},
            {MACPROC_IDC_RENUMBER_NEW_ID + row, &newId},
        };
        for (const auto& [id, text] : cells) {
            SetDlgItemText(dialog, id, text->c_str());
            EnableWindow(GetDlgItem(dialog, id), shown ? TRUE : FALSE);
        }
        if (!shown)
            gen_comboClearListbox(dialog, MACPROC_IDC_RENUMBER_NEW_ID + row);
    }
    EnableWindow(GetDlgItem(dialog, MACPROC_IDC_RENUMBER_PRIOR), r.first > 0 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, MACPROC_IDC_RENUMBER_NEXT),
                 r.first + MACPROC_RENUMBER_ROWS < renumCount(r) ? TRUE : FALSE);
}

// The page's new numbers into the entries; strict reading stops at the
// first field that is no number, tells so and selects it.
bool renumReadPage(HWND dialog, RenumberDialog& r, bool strict)
{
    for (int row = 0; row < MACPROC_RENUMBER_ROWS && renumRowShown(r, row); ++row) {
        const int id = MACPROC_IDC_RENUMBER_NEW_ID + row;
        int32_t valid = 0;
        int32_t empty = 0;
        const uint32_t value = gen_ulGetDlgItemHex(dialog, id, &valid, &empty);
        HChpidRenumberEntry* e = renumEntry(r, r.first + row);
        e->newId = !empty && valid ? static_cast<int32_t>(value) : RENUM_NO_ID;
        if (strict && !empty && !valid) {
            gen_messageError(RingString(RENUM_MSG_BAD_ID));
            gen_selectComboEdit(dialog, id);
            return false;
        }
    }
    return true;
}

void renumMovePage(HWND dialog, RenumberDialog& r, int32_t first)
{
    r.first = first;
    renumShowPage(dialog, r);
    renumFreePrompts(r);
}

// The numbers the host allows for the row's CHPID type; false after a host
// failure, which is posted to the dialog.
bool renumBuildPrompt(HWND dialog, RenumberDialog& r, int row)
{
    if (r.prompts[row].has_value())
        return true;
    const HChpidRenumberEntry* e = renumEntry(r, r.first + row);
    int32_t count = 0;
    int32_t rc = hiChpidCount(HChpid_szType(e->chpid), r.v.type, r.v.model, r.v.level, &count);
    std::vector<uint32_t> ids;
    for (int32_t i = 0; rc == 0 && i < count; ++i) {
        uint32_t id = 0;
        rc = hiNextChpid(&id);
        if (rc == 0)
            ids.push_back(id);
    }
    if (rc != 0) {
        PostMessage(dialog, MACPROC_WM_HOST_ERROR, 0, rc);
        return false;
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    r.prompts[row] = std::move(ids);
    return true;
}

// The row's list: every allowed number that no other entry takes.
void renumDropDown(HWND dialog, RenumberDialog& r, int row)
{
    if (!renumRowShown(r, row) || !renumBuildPrompt(dialog, r, row))
        return;
    renumReadPage(dialog, r, false);
    const int id = MACPROC_IDC_RENUMBER_NEW_ID + row;
    const int32_t own = r.first + row;
    std::vector<bool> taken(static_cast<size_t>(RENUM_MAX_ID) + 1, false);
    for (int32_t i = 0; i < renumCount(r); ++i)
        if (i != own && renumEntry(r, i)->newId != RENUM_NO_ID)
            taken[static_cast<size_t>(renumEntry(r, i)->newId)] = true;
    gen_comboClearListbox(dialog, id);
    for (uint32_t number : *r.prompts[row])
        if (!taken[number])
            SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(renumHex(number).c_str()));
    gen_comboSelEditFieldInList(dialog, id);
}

std::string renumFormatted(int32_t message, const char* a, const char* b = "")
{
    char text[256];
    std::snprintf(text, sizeof text, RingString(message), a, b);
    return text;
}

// The page of the entry shown, its new number selected.
void renumShowEntry(HWND dialog, RenumberDialog& r, int32_t entry)
{
    renumMovePage(dialog, r, entry / MACPROC_RENUMBER_ROWS * MACPROC_RENUMBER_ROWS);
    gen_selectComboEdit(dialog, MACPROC_IDC_RENUMBER_NEW_ID + entry % MACPROC_RENUMBER_ROWS);
}

void renumEnd(HWND dialog, RenumberDialog& r, INT_PTR result)
{
    renumFreePrompts(r);
    EndDialog(dialog, result);
}

// The processor's new values and the new numbers in one unit of work.
void renumApply(HWND dialog, RenumberDialog& r)
{
    if (!renumReadPage(dialog, r, true))
        return;
    const int32_t n = renumCount(r);
    if (n > 0 && renumOnXMP(renumEntry(r, 0)->chpid))
        for (int32_t i = 0; i < n; ++i)
            renumEntry(r, i)->newId = renumEntry(r, i)->oldId;
    for (int32_t i = 0; i < n; ++i) {
        if (renumEntry(r, i)->newId != RENUM_NO_ID || renumOnXMP(renumEntry(r, i)->chpid))
            continue;
        gen_messageError(RingString(RENUM_MSG_NO_NEW_ID));
        renumShowEntry(dialog, r, i);
        return;
    }
    // Two CHPIDs of the processor never share a number: the lists offer
    // none another row takes, and one typed or proposed twice is refused.
    std::vector<bool> taken(static_cast<size_t>(RENUM_MAX_ID) + 1, false);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = renumEntry(r, i)->newId;
        if (id == RENUM_NO_ID)
            continue;
        if (!taken[static_cast<size_t>(id)]) {
            taken[static_cast<size_t>(id)] = true;
            continue;
        }
        gen_messageError(RingString(RENUM_MSG_BAD_ID));
        renumShowEntry(dialog, r, i);
        return;
    }
    if (const int32_t rc = HProc_saveNewHChpidIndices(r.v.changes); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    tagMACHINE* machine = HProc_machine(r.v.proc);
    undo_save(&machine->hdr);
    lstrcpyn(machine->szAbbrev, r.v.shortName, MACPROC_SHORT_NAME_SIZE);
    if (!HProc_update(r.v.proc, r.v.procId, r.v.description, r.v.serial, r.v.type, r.v.model, r.v.level, r.v.configMode,
                      r.v.network, r.v.cpc, r.v.localSystem, r.v.changes, true, dialog)) {
        uow_backout();
        std::string field = hiGetErrFieldStr();
        field.erase(field.find_last_not_of(' ') + 1);
        if (field == RENUM_CHPID_FIELD)
            return;
        *r.v.fieldInError = 1;
        renumEnd(dialog, r, 1);
        return;
    }
    char type[MACPROC_TYPE_SIZE];
    char model[MACPROC_MODEL_SIZE];
    lstrcpyn(type, r.v.type, sizeof type);
    lstrcpyn(model, r.v.model, sizeof model);
    if (macproc_hasFixedHSA(type, model))
        uow_markForBuild();
    else
        uow_markForUpdate();
    if (uow_end(renumFormatted(MSGID_CHANGES_TO_PROCESSOR, r.v.proc->szProcId).c_str()))
        renumEnd(dialog, r, 1);
}

void renumInit(HWND dialog, RenumberDialog& r)
{
    const tagHPROC* proc = r.v.proc;
    SetDlgItemText(dialog, MACPROC_IDC_RENUMBER_PROC,
                   std::strcmp(proc->szProcId, r.v.procId) == 0
                       ? proc->szProcId
                       : renumFormatted(RENUM_MSG_RENAMED, proc->szProcId, r.v.procId).c_str());
    char text[3 * MACPROC_LEVEL_SIZE];
    std::snprintf(text, sizeof text, "%s-%s, %s", proc->szProcUnit, proc->szProcModel, proc->szSupportLevel);
    SetDlgItemText(dialog, MACPROC_IDC_RENUMBER_CURRENT, text);
    std::snprintf(text, sizeof text, "%s-%s, %s", r.v.type, r.v.model, r.v.level);
    SetDlgItemText(dialog, MACPROC_IDC_RENUMBER_NEW, text);
    for (int32_t i = 0; i < renumCount(r); ++i) {
        HChpidRenumberEntry* e = renumEntry(r, i);
        if (e->side != 'A' && e->side != 'B')
            e->side = '*';
        // The host's proposal is taken only as a CHPID number.
        if (e->newId < 0 || e->newId > RENUM_MAX_ID)
            e->newId = RENUM_NO_ID;
    }
    for (int row = 0; row < MACPROC_RENUMBER_ROWS; ++row) {
        SendDlgItemMessage(dialog, MACPROC_IDC_RENUMBER_NEW_ID + row, CB_LIMITTEXT, 2, 0);
        gen_preparePromptableCombo(dialog, MACPROC_IDC_RENUMBER_NEW_ID + row);
    }
    renumMovePage(dialog, r, 0);
    // An XMP processor keeps its numbers: applied without asking.
    if (HProc_isXMP(r.v.proc))
        renumApply(dialog, r);
}

void renumOnCommand(HWND dialog, RenumberDialog& r, int id, int code)
{
    if (id >= MACPROC_IDC_RENUMBER_NEW_ID && id < MACPROC_IDC_RENUMBER_NEW_ID + MACPROC_RENUMBER_ROWS) {
        if (code == CBN_DROPDOWN)
            renumDropDown(dialog, r, id - MACPROC_IDC_RENUMBER_NEW_ID);
        return;
    }
    switch (id) {
    case MACPROC_IDC_RENUMBER_PRIOR:
    case MACPROC_IDC_RENUMBER_NEXT:
        if (renumReadPage(dialog, r, true))
            renumMovePage(dialog, r,
                          std::max(0, r.first + (id == MACPROC_IDC_RENUMBER_NEXT ? 1 : -1) * MACPROC_RENUMBER_ROWS));
        return;
    case IDOK:
        renumApply(dialog, r);
        return;
    case IDCANCEL:
        renumEnd(dialog, r, 0);
        return;
    case RENUM_HELP_BUTTON:
        main_showHelp(MAIN_HELP_TOPIC, RENUM_HELP_ID);
        return;
    default:
        return;
    }
}

INT_PTR renumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_renum == nullptr)
        return FALSE;
    RenumberDialog& r = *g_renum;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        renumInit(dialog, r);
        return TRUE;
    case WM_COMMAND:
        renumOnCommand(dialog, r, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case MACPROC_WM_HOST_ERROR:
        diDisplayHIError(dialog, static_cast<uint32_t>(lParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, RENUM_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

std::vector<PlatDialogItem> renumItems()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("CHPID renumbering due to change of processor type, model, or support level.", -1, 8, 6, 260, 10),
        DlgLText("Processor :", -1, 8, 20, 56, 10),
        DlgLText("", MACPROC_IDC_RENUMBER_PROC, 66, 20, 200, 10),
        DlgLText("Current type :", -1, 8, 32, 56, 10),
        DlgLText("", MACPROC_IDC_RENUMBER_CURRENT, 66, 32, 200, 10),
        DlgLText("New type :", -1, 8, 44, 56, 10),
        DlgLText("", MACPROC_IDC_RENUMBER_NEW, 66, 44, 200, 10),
        DlgLText("Side", -1, 8, 60, 24, 10),
        DlgLText("Type", -1, 36, 60, 30, 10),
        DlgLText("Old ID", -1, 70, 60, 30, 10),
        DlgLText("New ID", -1, 104, 60, 40, 10),
    };
    for (int row = 0; row < MACPROC_RENUMBER_ROWS; ++row) {
        const int y = 72 + row * 14;
        items.push_back(DlgLText("", MACPROC_IDC_RENUMBER_SIDE + row, 8, y + 2, 24, 10));
        items.push_back(DlgLText("", MACPROC_IDC_RENUMBER_TYPE + row, 36, y + 2, 30, 10));
        items.push_back(DlgLText("", MACPROC_IDC_RENUMBER_OLD_ID + row, 70, y + 2, 30, 10));
        items.push_back(
            DlgComboBox(MACPROC_IDC_RENUMBER_NEW_ID + row, 104, y, 40, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP));
    }
    const int buttons = 72 + MACPROC_RENUMBER_ROWS * 14 + 6;
    items.push_back(DlgPushButton("Prior 16 CHPIDs", MACPROC_IDC_RENUMBER_PRIOR, 8, buttons, 70, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Next 16 CHPIDs", MACPROC_IDC_RENUMBER_NEXT, 82, buttons, 70, 14, WS_TABSTOP));
    items.push_back(DlgDefPushButton("OK", IDOK, 200, 72, 60, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Cancel", IDCANCEL, 200, 90, 60, 14, WS_TABSTOP));
    items.push_back(DlgPushButton("Help", RENUM_HELP_BUTTON, 200, 108, 60, 14, WS_TABSTOP));
    return items;
}

} // namespace

int32_t macproc_renumberChpids(HWND owner, tagHPROC* proc, const char* type, const char* model,
                               const char* supportLevel, OCL changes, const char* procId, const char* shortName,
                               const char* description, const char* serial, uint32_t configMode,
                               const char* networkName, const char* cpcName, const char* localSystemName,
                               int32_t* fieldInError)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    LOCALASSERT(fieldInError != nullptr && g_renum == nullptr);
    *fieldInError = 0;
    RenumberDialog r;
    r.v = RenumberValues{proc,        type,   model,      supportLevel, changes, procId,          shortName,
                         description, serial, configMode, networkName,  cpcName, localSystemName, fieldInError};
    g_renum = &r;
    const INT_PTR result = DialogBoxParam(main_getModule(), MACPROC_RENUMBER_DIALOG, owner, renumberDialogProc, 0);
    g_renum = nullptr;
    return result == 1 ? 1 : 0;
}

void macproc_registerRenumberTemplate(HINSTANCE module)
{
    plat_registerDialog(module, PlatDialog{
                                    MACPROC_RENUMBER_DIALOG,
                                    0,
                                    "CHPID Renumbering",
                                    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    0,
                                    0,
                                    272,
                                    static_cast<short>(72 + MACPROC_RENUMBER_ROWS * 14 + 28),
                                    renumItems(),
                                    "MS Sans Serif",
                                    8,
                                });
}

/*
 * Runs the dialogs that create and edit a processor, which share one dialog procedure and one set
 * of working values, reached through g_proc while a dialog is open. Opening copies the record into
 * those values and then into the controls; OK reads the controls back, refuses what is missing or
 * mixed, and then adds a processor or updates the edited one. Changes made here are bracketed by
 * uow_start and uow_end, with uow_backout on failure, while a type change on a processor with
 * CHPIDs goes through macproc_renumberChpids.
 */
#include "main/macproc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hprocupd.h"
#include "di/machine.h"
#include "di/view.h"
#include "hi/hiframe.h"
#include "hi/hproc.h"
#include "hi/procsupport.h"
#include "main/dlgaccess.h"
#include "main/macproc3.h"
#include "main/macproccheck.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "main/procdlgs.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/util.h"
#include "objs/vla.h"

#include "macproclevel.h"

namespace {

constexpr int32_t MSG_PROC_SELECT_TYPE = 3163;
constexpr int32_t MSG_PROC_ENTER_ID = 3161;
constexpr int32_t MSG_PROC_CREATED = 3167;
constexpr int32_t MSG_PROC_CSS_CREATED = 3330;
constexpr char PROC_SMP_FOR_XMP[] =
    "No mix of SMP and XMP processors is allowed for shadow processors. You are attempting "
    "to define a new SMP shadow processor for an XMP machine.";
constexpr char PROC_XMP_FOR_SMP[] =
    "No mix of SMP and XMP processors is allowed for shadow processors. You are attempting "
    "to define a new XMP shadow processor for an SMP machine.";
constexpr DWORD PROC_NEW_HELP_ID = 5004;
constexpr DWORD PROC_EDIT_HELP_ID = 5005;
// Posted by the type-model's notifications: its fixed hardware system area
// decides the channel-subsystem count.
constexpr UINT PROC_WM_TYPE_MODEL_CHANGED = 1527;
constexpr uint32_t PROC_MODE_BASIC = 1;
constexpr uint32_t PROC_MODE_LPAR = 2;
constexpr int32_t PROC_RENUMBER_CAPACITY = 32;
// The level asked of hi_rhomSupports; a reply of 0 there lets the Porvane button be enabled.
constexpr int32_t PROC_PORVANE_LEVEL = 28;
constexpr char PROC_PRODUCTION_UPKO = 'P';

// The host's field names, by the control that holds them.
const VALUETEXT kProcFields[] = {
    {MACPROC_IDC_ID, "PRIPRID"},         {MACPROC_IDC_LPAR, "PRICONFM"},      {MACPROC_IDC_TYPE_MODEL, "PRIUNIT"},
    {MACPROC_IDC_TYPE_MODEL, "PRIMODL"}, {MACPROC_IDC_DESCRIPTION, "PRILOC"}, {MACPROC_IDC_SERIAL, "PRISER"},
    {MACPROC_IDC_NETWORK, "PRINETWN"},   {MACPROC_IDC_CPC, "PRISYSTN"},       {MACPROC_IDC_LOCAL_SYSTEM, "PRILSYSN"},
};

// Sizes count the terminating zero, so procInitDialog sets each limit one lower. The
// channel-subsystem count has size 2 and therefore takes a single digit.
struct ProcLimit {
    int id;
    uint32_t size;
};
const ProcLimit kProcLimits[] = {
    {MACPROC_IDC_ID, MACPROC_ID_SIZE},
    {MACPROC_IDC_SHORT_NAME, MACPROC_SHORT_NAME_SIZE},
    {MACPROC_IDC_DESCRIPTION, MACPROC_DESCRIPTION_SIZE},
    {MACPROC_IDC_SERIAL, MACPROC_SERIAL_SIZE},
    {MACPROC_IDC_LOCAL_SYSTEM, MACPROC_NAME_SIZE},
    {MACPROC_IDC_CSS_COUNT, 2},
};

// The working values of NEWPROC or EDITPROC.
struct ProcDialog {
    // Selects the template, the help topic and the path OK takes. When it is set, a null machine
    // asks for a new machine and a non-null one gets a shadow processor.
    bool creating = false;
    tagMACHINE* machine = nullptr;
    // The processor edited, or (shadow processor) the machine's first.
    tagHPROC* proc = nullptr;
    char id[MACPROC_ID_SIZE] = {};
    char shortName[MACPROC_SHORT_NAME_SIZE] = {};
    // The short name as the dialog opened with it. It belongs to the machine, and HProc_hasChanged
    // is not given it, so procApplyEdit compares against this copy.
    char startShortName[MACPROC_SHORT_NAME_SIZE] = {};
    char description[MACPROC_DESCRIPTION_SIZE] = {};
    char serial[MACPROC_SERIAL_SIZE] = {};
    char typeModel[MACPROC_TYPE_MODEL_SIZE] = {};
    // Type and model are split from typeModel by procReadTypeModel and stay empty until it first
    // runs, even when a record was loaded.
    char type[MACPROC_TYPE_SIZE] = {};
    char model[MACPROC_MODEL_SIZE] = {};
    char network[MACPROC_NAME_SIZE] = {};
    char cpc[MACPROC_NAME_SIZE] = {};
    char localSystem[MACPROC_NAME_SIZE] = {};
    // Running standalone skips macproc_chooseSupportLevel, so this then stays as procTakeValues
    // left it, or empty for a new machine.
    char level[MACPROC_LEVEL_SIZE] = {};
    uint32_t configMode = PROC_MODE_LPAR;
    uint32_t cssCount = 1;
    // What Cancel ends the dialog with. It becomes 1 once a side dialog reports a change, so that
    // closing still tells the caller that something was altered.
    int32_t result = 0;
    // Lets the type-model list be filled on its first drop-down; the reply of
    // macproc_fillTypeModelCombo decides whether a later one tries again.
    bool typeModelsFilled = false;
};
// The one dialog open.
ProcDialog* g_proc = nullptr;

// GetDlgItemText writes at most size bytes with the terminating zero, so a longer text is cut to
// fit.
void procReadText(HWND dialog, int id, char* out, uint32_t size, bool upper)
{
    GetDlgItemText(dialog, id, out, static_cast<int>(size));
    if (upper)
        CharUpper(out);
}

// The combo box can change without p.type and p.model following, so steps that depend on the type
// call this first instead of relying on an earlier read.
void procReadTypeModel(HWND dialog, ProcDialog& p)
{
    procReadText(dialog, MACPROC_IDC_TYPE_MODEL, p.typeModel, sizeof p.typeModel, true);
    macproc_splitTypeModel(p.typeModel, p.type, p.model);
}

void procRefuse(HWND dialog, const char* text, int focus)
{
    gen_messageError(text);
    SetFocus(GetDlgItem(dialog, focus));
}

void procEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// With hostNames false, as for a shadow processor, the type-model and the network names start
// empty instead of repeating those of the machine's first processor. The short name comes from the
// machine in both cases, so p.machine must not be null.
void procTakeValues(ProcDialog& p, const tagHPROC* proc, bool hostNames)
{
    lstrcpyn(p.id, proc->szProcId, sizeof p.id);
    lstrcpyn(p.description, proc->szLocation, sizeof p.description);
    lstrcpyn(p.serial, proc->szSerial, sizeof p.serial);
    lstrcpyn(p.level, proc->szSupportLevel, sizeof p.level);
    lstrcpyn(p.shortName, p.machine->szAbbrev, sizeof p.shortName);
    p.configMode = proc->ulConfigMode;
    // A processor without channel-subsystem records still counts as one: a size of 0 gives max(1,
    // 0) = 1.
    p.cssCount = static_cast<uint32_t>(std::max<int32_t>(1, vla_size(proc->vlaHCSs)));
    if (!hostNames)
        return;
    // One combo box holds both parts, so unit AAAA and model B01 become AAAA-B01;
    // macproc_splitTypeModel takes the text apart again on reading.
    std::snprintf(p.typeModel, sizeof p.typeModel, "%s-%s", proc->szProcUnit, proc->szProcModel);
    lstrcpyn(p.network, proc->szNetwork, sizeof p.network);
    lstrcpyn(p.cpc, proc->szSystem, sizeof p.cpc);
    lstrcpyn(p.localSystem, proc->szLocalSystem, sizeof p.localSystem);
}

// "Channel Subsystem ID(s) %s will be created." with the sibling's ids.
void procShowCssToCreate(HWND dialog, tagHPROC* sibling)
{
    std::string ids;
    for (int32_t i = 0; i < vla_size(sibling->vlaHCSs); ++i) {
        char id[4];
        const auto* css = reinterpret_cast<const tagHCS*>(vla_get(sibling->vlaHCSs, i));
        // The id is written in hexadecimal, so ids 0, 1 and 10 are listed as 0, 1, A.
        std::snprintf(id, sizeof id, "%1X", static_cast<unsigned>(css->ulCssId));
        ids += (i == 0 ? "" : ", ") + std::string(id);
    }
    SetDlgItemText(dialog, MACPROC_IDC_CSS_LIST, RingStringFilled(MSG_PROC_CSS_CREATED, ids.c_str()).c_str());
    procEnable(dialog, MACPROC_IDC_CSS_LIST, true);
}

void procShowValues(HWND dialog, const ProcDialog& p)
{
    SetDlgItemText(dialog, MACPROC_IDC_ID, p.id);
    SetDlgItemText(dialog, MACPROC_IDC_SHORT_NAME, p.shortName);
    SetDlgItemText(dialog, MACPROC_IDC_DESCRIPTION, p.description);
    SetDlgItemText(dialog, MACPROC_IDC_SERIAL, p.serial);
    SetDlgItemText(dialog, MACPROC_IDC_TYPE_MODEL, p.typeModel);
    SetDlgItemText(dialog, MACPROC_IDC_NETWORK, p.network);
    SetDlgItemText(dialog, MACPROC_IDC_CPC, p.cpc);
    SetDlgItemText(dialog, MACPROC_IDC_LOCAL_SYSTEM, p.localSystem);
    CheckDlgButton(dialog, MACPROC_IDC_BASIC, p.configMode == PROC_MODE_BASIC ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, MACPROC_IDC_LPAR, p.configMode == PROC_MODE_LPAR ? BST_CHECKED : BST_UNCHECKED);
    if (p.creating)
        SetDlgItemInt(dialog, MACPROC_IDC_CSS_COUNT, p.cssCount, FALSE);
    else
        SetDlgItemText(dialog, MACPROC_IDC_SUPPORT_LEVEL, p.level);
}

void procInitEdit(HWND dialog, ProcDialog& p)
{
    const bool xmp = HProc_isXMP(p.proc);
    const tagHUPKO* upko = objs_getHUPKOPtr();
    // Without a UPKO record the setting counts as not production, so a null pointer does not by
    // itself disable Tolvar.
    const bool production = upko != nullptr && upko->chType == PROC_PRODUCTION_UPKO;
    procEnable(dialog, MACPROC_IDC_TOLVAR, !getRunningStandalone() && xmp && !production);
    procEnable(dialog, MACPROC_IDC_PORVANE, !getRunningStandalone() && hi_rhomSupports(PROC_PORVANE_LEVEL) == 0);
    // The controls are hidden, not removed, so procReadValues still reads back the name that was
    // set from the record.
    if (!xmp) {
        ShowWindow(GetDlgItem(dialog, MACPROC_IDC_LOCAL_SYSTEM), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, MACPROC_IDC_LOCAL_SYSTEM_LABEL), SW_HIDE);
    }
}

// The order matters: values are taken from the record first, then the starting short name is
// noted, then the controls are filled. A new machine takes neither branch and opens with the
// defaults of ProcDialog.
void procInitDialog(HWND dialog, ProcDialog& p)
{
    for (const ProcLimit& l : kProcLimits)
        SendDlgItemMessage(dialog, l.id, EM_LIMITTEXT, l.size - 1, 0);
    // Combo boxes need CB_LIMITTEXT instead of EM_LIMITTEXT, which is why these three are not in
    // kProcLimits.
    for (int id : {MACPROC_IDC_TYPE_MODEL, MACPROC_IDC_NETWORK, MACPROC_IDC_CPC})
        SendDlgItemMessage(dialog, id, CB_LIMITTEXT,
                           id == MACPROC_IDC_TYPE_MODEL ? MACPROC_TYPE_MODEL_SIZE - 1 : MACPROC_NAME_SIZE - 1, 0);
    procEnable(dialog, MACPROC_IDC_CSS_LIST, false);
    if (p.creating && p.machine != nullptr) {
        // The first current processor serves as the reference for the class check in
        // procReadValues and for the number of channel subsystems in procApplyCreate, so it must
        // be set before either runs.
        p.proc = machine_firstCurrentHProc(p.machine);
        RECORD_CHECK(p.proc, TYPE_HPROC);
        procTakeValues(p, p.proc, false);
        for (int id : {MACPROC_IDC_SHORT_NAME, MACPROC_IDC_SHORT_NAME_LABEL, MACPROC_IDC_CSS_COUNT})
            procEnable(dialog, id, false);
        if (HProc_isXMP(p.proc)) {
            // The disabled buttons keep the mode copied from the first processor, and
            // IsDlgButtonChecked still reads it from them on OK.
            procEnable(dialog, MACPROC_IDC_BASIC, false);
            procEnable(dialog, MACPROC_IDC_LPAR, false);
            procShowCssToCreate(dialog, p.proc);
        }
    } else if (!p.creating) {
        RECORD_CHECK(p.proc, TYPE_HPROC);
        procTakeValues(p, p.proc, true);
        procInitEdit(dialog, p);
    }
    lstrcpyn(p.startShortName, p.shortName, sizeof p.startShortName);
    procShowValues(dialog, p);
    SendDlgItemMessage(dialog, MACPROC_IDC_ID, EM_SETSEL, 0, -1);
    for (int id : {MACPROC_IDC_TYPE_MODEL, MACPROC_IDC_NETWORK, MACPROC_IDC_CPC})
        gen_preparePromptableCombo(dialog, id);
    p.typeModelsFilled = false;
}

// The button is renamed because leaving through it does not take back what the side dialog
// changed; it merely ends this dialog with p.result.
void procSideDialogChanged(HWND dialog, ProcDialog& p, int32_t changed)
{
    if (changed == 0)
        return;
    p.result = 1;
    SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
}

// A new machine's channel-subsystem count follows the type-model: none to
// type for a fixed hardware system area, else one.
void procTypeModelChanged(HWND dialog, ProcDialog& p)
{
    if (!p.creating || p.machine != nullptr)
        return;
    procReadTypeModel(dialog, p);
    const bool fixed = macproc_hasFixedHSA(p.type, p.model);
    procEnable(dialog, MACPROC_IDC_CSS_COUNT, !fixed);
    if (fixed)
        SetDlgItemText(dialog, MACPROC_IDC_CSS_COUNT, "");
    else
        SetDlgItemInt(dialog, MACPROC_IDC_CSS_COUNT, 1, FALSE);
}

// What OK reads, with its refusals; true when the values may be applied.
bool procReadValues(HWND dialog, ProcDialog& p)
{
    procReadText(dialog, MACPROC_IDC_ID, p.id, sizeof p.id, false);
    procReadText(dialog, MACPROC_IDC_DESCRIPTION, p.description, sizeof p.description, false);
    procReadText(dialog, MACPROC_IDC_SERIAL, p.serial, sizeof p.serial, false);
    procReadText(dialog, MACPROC_IDC_SHORT_NAME, p.shortName, sizeof p.shortName, false);
    // Basic is tested first. With neither button checked the mode is 0, which is neither of the
    // two named modes.
    p.configMode = IsDlgButtonChecked(dialog, MACPROC_IDC_BASIC) == BST_CHECKED  ? PROC_MODE_BASIC
                   : IsDlgButtonChecked(dialog, MACPROC_IDC_LPAR) == BST_CHECKED ? PROC_MODE_LPAR
                                                                                 : 0;
    procReadTypeModel(dialog, p);
    // An empty type is told as such below, not as a mix of classes.
    if (p.creating && p.machine != nullptr && p.type[0] != '\0') {
        const bool machineXMP = HProc_isXMP(p.proc);
        // Equal flags mean a mix. An XMP machine with an SMP type gives true twice and is refused
        // with PROC_SMP_FOR_XMP; an SMP machine with an XMP type gives false twice and
        // PROC_XMP_FOR_SMP.
        if (machineXMP == macproc_isSMPType(p.typeModel)) {
            procRefuse(dialog, machineXMP ? PROC_SMP_FOR_XMP : PROC_XMP_FOR_SMP, MACPROC_IDC_TYPE_MODEL);
            return false;
        }
    }
    // A shadow processor keeps the count procTakeValues set. For a new machine a blank box reads
    // as 0, since no success flag is asked for.
    if (p.creating && p.machine == nullptr)
        p.cssCount = GetDlgItemInt(dialog, MACPROC_IDC_CSS_COUNT, nullptr, FALSE);
    procReadText(dialog, MACPROC_IDC_NETWORK, p.network, sizeof p.network, true);
    procReadText(dialog, MACPROC_IDC_CPC, p.cpc, sizeof p.cpc, true);
    procReadText(dialog, MACPROC_IDC_LOCAL_SYSTEM, p.localSystem, sizeof p.localSystem, true);
    if (p.id[0] == '\0') {
        procRefuse(dialog, RingString(MSG_PROC_ENTER_ID), MACPROC_IDC_ID);
        return false;
    }
    // The default is derived from the ID, so it has to wait until the ID is known not to be empty.
    // A shadow processor gets none, because its machine already has a short name.
    if (p.creating && p.machine == nullptr && p.shortName[0] == '\0')
        util_setDefaultAbbrev(p.shortName, p.id, sizeof p.shortName);
    if (p.type[0] == '\0') {
        procRefuse(dialog, RingString(MSG_PROC_SELECT_TYPE), MACPROC_IDC_TYPE_MODEL);
        return false;
    }
    if (getRunningStandalone())
        return true;
    // Comes last because it needs the type. A false return makes procOnOK stop, so the dialog
    // stays open and nothing has been applied.
    return macproc_chooseSupportLevel(dialog, p.creating ? nullptr : p.proc, p.type, p.model, p.creating, p.level);
}

// For a call that failed inside a unit of work: the focus goes to the control holding the host
// field in error, found through kProcFields, and the unit is backed out. Unit and model are two
// host fields in one combo box, hence its two entries in that table.
void procFailed(HWND dialog)
{
    gen_focusOnFieldInError(dialog, kProcFields, static_cast<int32_t>(std::size(kProcFields)));
    uow_backout();
}

// Once uow_start has run, a failing step has to leave through procFailed so that the unit is
// backed out. The dialog then stays open with the typed values.
void procApplyCreate(HWND dialog, ProcDialog& p)
{
    uow_start(__FILE_NAME__, __LINE__);
    // A shadow processor takes the machine's channel subsystems, whatever
    // its type-model allows.
    if (p.machine == nullptr && macproc_hasFixedHSA(p.type, p.model)) {
        // The count box was disabled and blanked for such a type, so p.cssCount is normally 0 here
        // and the number to use is the one hiProcMaxCSSNum leaves in limit.
        uint8_t limit = static_cast<uint8_t>(p.cssCount);
        if (const int32_t rc = hiProcMaxCSSNum(p.type, p.model, p.level, &limit); rc != 0) {
            diDisplayHIError(dialog, static_cast<uint32_t>(rc));
            procFailed(dialog);
            return;
        }
        p.cssCount = limit;
    }
    // A shadow processor is made with as many as the machine's processor has.
    const auto cssCount = p.machine != nullptr ? static_cast<uint32_t>(vla_size(p.proc->vlaHCSs)) : p.cssCount;
    tagHPROC* made = HProc_addToMachine(p.machine, p.id, p.shortName, p.description, p.serial, p.type, p.model, p.level,
                                        p.configMode, cssCount, p.network, p.cpc, p.localSystem, dialog);
    if (made == nullptr) {
        procFailed(dialog);
        return;
    }
    uow_markForBuild();
    if (!uow_end(RingStringFilled(MSG_PROC_CREATED, made->szProcId).c_str()))
        return;
    // The machine is taken from the new processor because p.machine is null when a new machine was
    // asked for. A failed uow_end returns before this, with the dialog open and the goto object
    // untouched.
    setGotoObject(reinterpret_cast<tagHEADER*>(HProc_machine(made)));
    EndDialog(dialog, IDOK);
}

// Whether the machine's box is too narrow for the processor's new texts.
bool procBoxTooNarrow(HWND dialog, const ProcDialog& p)
{
    HDC dc = GetDC(dialog);
    SIZE id = {};
    SIZE description = {};
    GetTextExtentPoint32(dc, p.id, lstrlen(p.id), &id);
    GetTextExtentPoint32(dc, p.description, lstrlen(p.description), &description);
    ReleaseDC(dialog, dc);
    const RECT& box = p.machine->place.rc;
    // The wider text decides: a box 100 wide with an ID of 60 and a description of 130 gives 100 <
    // 130, so procApplyChanges asks for a build instead of an update.
    return box.right - box.left < std::max(id.cx, description.cx);
}

// The renumbering of the type change's CHPIDs does the update itself.
void procApplyTypeChange(HWND dialog, ProcDialog& p, OCL* changes)
{
    *changes = ocl_new(PROC_RENUMBER_CAPACITY);
    // The list was stored in *changes before this first call that can fail, so procApplyEdit can
    // delete it after an early return too.
    if (const int32_t rc = HProc_getChpidChangesForTypeChange(p.proc, p.type, p.model, p.level, changes); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return;
    }
    if (getInHouse())
        LOCALASSERT(ocl_size(*changes) > 0);
    int32_t fieldInError = 0;
    const int32_t result =
        macproc_renumberChpids(dialog, p.proc, p.type, p.model, p.level, *changes, p.id, p.shortName, p.description,
                               p.serial, p.configMode, p.network, p.cpc, p.localSystem, &fieldInError);
    // A field in error leaves p.result as it was. Otherwise the result is kept, and a 0 leaves the
    // dialog open for another try.
    if (fieldInError) {
        gen_focusOnFieldInError(dialog, kProcFields, static_cast<int32_t>(std::size(kProcFields)));
        return;
    }
    p.result = result;
    if (result != 0)
        EndDialog(dialog, result);
}

// Handles edits that need no renumbering, including one where the short name alone differs;
// changed is then false and HProc_update is skipped. Both kinds of change share one unit of work,
// so they end or are backed out together.
void procApplyChanges(HWND dialog, ProcDialog& p, bool shortNameChanged, bool changed, bool typeChanged)
{
    uow_start(__FILE_NAME__, __LINE__);
    if (shortNameChanged) {
        // Must come before the write, while the record still holds its old short name.
        undo_save(reinterpret_cast<tagHEADER*>(p.machine));
        lstrcpyn(p.machine->szAbbrev, p.shortName, MACPROC_SHORT_NAME_SIZE);
    }
    if (changed && !HProc_update(p.proc, p.id, p.description, p.serial, p.type, p.model, p.level, p.configMode,
                                 p.network, p.cpc, p.localSystem, nullptr, typeChanged, dialog)) {
        procFailed(dialog);
        return;
    }
    if (procBoxTooNarrow(dialog, p) || (typeChanged && macproc_hasFixedHSA(p.type, p.model)))
        uow_markForBuild();
    else
        uow_markForUpdate();
    if (uow_end(RingStringFilled(MSGID_CHANGES_TO_PROCESSOR, p.proc->szProcId).c_str()))
        EndDialog(dialog, 1);
}

// There are three ways out: nothing differs and the dialog ends with p.result, the type differs
// and existing CHPIDs may need new numbers, or a plain update. A type change on a processor
// without CHPIDs takes the plain update.
void procApplyEdit(HWND dialog, ProcDialog& p)
{
    const bool shortNameChanged = std::strcmp(p.shortName, p.startShortName) != 0;
    int32_t typeChanged = 0;
    const bool changed = HProc_hasChanged(p.proc, p.id, p.description, p.serial, p.type, p.model, p.level, p.configMode,
                                          p.network, p.cpc, p.localSystem, &typeChanged);
    if (!changed && !shortNameChanged) {
        EndDialog(dialog, p.result);
        return;
    }
    OCL changes = nullptr;
    if (typeChanged && vla_size(p.proc->vlaHChpids) > 0)
        procApplyTypeChange(dialog, p, &changes);
    else
        procApplyChanges(dialog, p, shortNameChanged, changed, typeChanged != 0);
    if (changes != nullptr)
        ocl_deepDelete(changes);
    // Follows both ways of applying, whether they succeeded or not. The early return above
    // attempted no update and skips it.
    HProc_updateCleanup();
}

void procOnOK(HWND dialog, ProcDialog& p)
{
    if (!procReadValues(dialog, p))
        return;
    if (p.creating)
        procApplyCreate(dialog, p);
    else
        procApplyEdit(dialog, p);
}

void procOnCommand(HWND dialog, ProcDialog& p, int id, int code)
{
    switch (id) {
    case IDOK:
        procOnOK(dialog, p);
        return;
    case IDCANCEL:
        EndDialog(dialog, p.result);
        return;
    case MACPROC_IDC_HELP:
        main_showHelp(MAIN_HELP_TOPIC, p.creating ? PROC_NEW_HELP_ID : PROC_EDIT_HELP_ID);
        return;
    case MACPROC_IDC_TYPE_MODEL:
        // These notifications can arrive while the combo box is still changing its text. Posting
        // the message delays the read until the notification has returned and the box holds the
        // new text.
        if (code == CBN_DROPDOWN && !p.typeModelsFilled)
            p.typeModelsFilled = macproc_fillTypeModelCombo(dialog, id, true, true);
        else if (code == CBN_KILLFOCUS || code == CBN_EDITUPDATE || code == CBN_CLOSEUP)
            PostMessage(dialog, PROC_WM_TYPE_MODEL_CHANGED, 0, 0);
        return;
    case MACPROC_IDC_NETWORK:
        if (code == CBN_DROPDOWN) {
            // The names offered depend on the type-model as it stands now, so this list is filled
            // at each drop-down, unlike the type-model list.
            procReadTypeModel(dialog, p);
            macproc_fillNetworkCombo(p.type, p.model, "", dialog, id);
        }
        return;
    case MACPROC_IDC_CPC:
        if (code == CBN_DROPDOWN) {
            procReadTypeModel(dialog, p);
            procReadText(dialog, MACPROC_IDC_NETWORK, p.network, sizeof p.network, true);
            macproc_fillSystemCombo(p.type, p.model, p.network, dialog, id);
        }
        return;
    case MACPROC_IDC_INFO: {
        // The buttons of this case and the next two exist in the edit template alone, where
        // macproc_editProcessorAttributes has already set p.proc.
        tagVIEW* view = HProc_view(p.proc);
        procSideDialogChanged(dialog, p,
                              userflds_editUserData(dialog, view->lpUserFields, reinterpret_cast<tagHEADER*>(view)));
        return;
    }
    case MACPROC_IDC_TOLVAR:
        procSideDialogChanged(dialog, p, macproc_runTolvarSupport(dialog, p.proc));
        return;
    case MACPROC_IDC_PORVANE:
        procSideDialogChanged(dialog, p, macproc_runPorvaneSupport(dialog, p.proc));
        return;
    default:
        return;
    }
}

INT_PTR procDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_proc == nullptr)
        return FALSE;
    ProcDialog& p = *g_proc;
    switch (message) {
    case WM_INITDIALOG:
        // A refused opening ends with 0, which the caller sees as no change, and procInitDialog is
        // not run.
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        procInitDialog(dialog, p);
        return TRUE;
    case WM_COMMAND:
        procOnCommand(dialog, p, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case PROC_WM_TYPE_MODEL_CHANGED:
        procTypeModelChanged(dialog, p);
        return TRUE;
    case MACPROC_WM_HOST_ERROR:
        diDisplayHIError(dialog, static_cast<uint32_t>(lParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, p.creating ? PROC_NEW_HELP_ID : PROC_EDIT_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

// DialogBoxParam blocks until the dialog ends, so p may live on the caller's stack. Because g_proc
// is a single pointer, a second of these dialogs must not be opened from within the first.
int32_t procRunDialog(HWND owner, ProcDialog& p)
{
    LOCALASSERT(g_proc == nullptr);
    // Cleared however the dialog ends, also by an exception through it.
    const std::unique_ptr<ProcDialog, void (*)(ProcDialog*)> open(&p, [](ProcDialog*) { g_proc = nullptr; });
    g_proc = &p;
    const INT_PTR result = DialogBoxParam(main_getModule(), p.creating ? MACPROC_NEW_DIALOG : MACPROC_EDIT_DIALOG,
                                          owner, procDialogProc, 0);
    // IDOK from creating and the 1 from editing are the same value. Other results count as no
    // change, among them the -1 of a dialog that could not be created.
    return result == 1 ? 1 : 0;
}

// The fields both templates share, the ID row first.
std::vector<PlatDialogItem> procCommonItems()
{
    return {
        DlgLText("&ID:", -1, 8, 8, 60, 10),
        DlgEditText(MACPROC_IDC_ID, 72, 6, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("&Short name:", MACPROC_IDC_SHORT_NAME_LABEL, 140, 8, 50, 10),
        DlgEditText(MACPROC_IDC_SHORT_NAME, 192, 6, 24, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("&Description:", -1, 8, 24, 60, 10),
        DlgEditText(MACPROC_IDC_DESCRIPTION, 72, 22, 144, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("Serial &No.:", -1, 8, 40, 60, 10),
        DlgEditText(MACPROC_IDC_SERIAL, 72, 38, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("&Type-Model:", -1, 8, 56, 60, 10),
        DlgComboBox(MACPROC_IDC_TYPE_MODEL, 72, 54, 90, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadioButton("&Basic", MACPROC_IDC_BASIC, 8, 74, 50, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("&LPAR", MACPROC_IDC_LPAR, 60, 74, 50, 10),
        DlgGroupBox("SNA address", -1, 4, 108, 216, 64),
        DlgLText("Specify SNA address only if part of an Kestrel microprocessor cluster:", -1, 8, 118, 208, 18),
        DlgLText("Net&work name:", -1, 8, 138, 60, 10),
        DlgComboBox(MACPROC_IDC_NETWORK, 72, 136, 60, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DlgLText("&CPC name:", -1, 8, 154, 60, 10),
        DlgComboBox(MACPROC_IDC_CPC, 72, 152, 60, 80, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP),
        DlgEditText(MACPROC_IDC_LOCAL_SYSTEM, 192, 38, 28, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgDefPushButton("OK", IDOK, 228, 6, 50, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 228, 24, 50, 14, WS_TABSTOP),
        DlgPushButton("&Help", MACPROC_IDC_HELP, 228, 42, 50, 14, WS_TABSTOP),
    };
}

// Item order is tab order, so a template's own controls are reached after the shared ones, OK,
// Cancel and Help included.
PlatDialog procTemplate(const char* name, const char* caption, std::vector<PlatDialogItem> own)
{
    std::vector<PlatDialogItem> items = procCommonItems();
    items.insert(items.end(), own.begin(), own.end());
    return PlatDialog{
        name,    0,
        caption, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,       0,
        286,     180,
        items,   "MS Sans Serif",
        8,
    };
}

} // namespace

// A null machine asks for a new one. Otherwise p.proc is still null here, and procInitDialog fills
// it from the machine.
int32_t macproc_newProcessor(HWND owner, tagMACHINE* machine)
{
    LOCALASSERT(machine == nullptr || machine->hdr.type == TYPE_MACHINE);
    ProcDialog p;
    p.creating = true;
    p.machine = machine;
    return procRunDialog(owner, p);
}

// Returns 1 when something changed, also when a side dialog did it and the user then left without
// OK.
int32_t macproc_editProcessorAttributes(HWND owner, tagMACHINE* machine, tagHPROC* proc)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RECORD_CHECK(proc, TYPE_HPROC);
    ProcDialog p;
    p.machine = machine;
    p.proc = proc;
    return procRunDialog(owner, p);
}

void macproc_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, procTemplate(MACPROC_NEW_DIALOG, "Create Processor",
                                             {
                                                 DlgLText("Channel subsystems:", -1, 8, 90, 78, 10),
                                                 DlgEditText(MACPROC_IDC_CSS_COUNT, 88, 88, 16, 12,
                                                             ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP),
                                                 DlgLText("", MACPROC_IDC_CSS_LIST, 108, 90, 112, 10),
                                                 DlgLText("Local s&ystem name:", -1, 140, 36, 50, 18),
                                             }));
    // The local system label has an id in this template so that procInitEdit can find and hide it;
    // the create template leaves it visible and gives it -1.
    plat_registerDialog(
        module, procTemplate(MACPROC_EDIT_DIALOG, "Edit Processor",
                             {
                                 DlgLText("Support Level:", -1, 8, 90, 60, 10),
                                 DlgLText("", MACPROC_IDC_SUPPORT_LEVEL, 72, 90, 148, 10),
                                 DlgLText("Local s&ystem name:", MACPROC_IDC_LOCAL_SYSTEM_LABEL, 140, 36, 50, 18),
                                 DlgPushButton("In&fo...", MACPROC_IDC_INFO, 228, 60, 50, 14, WS_TABSTOP),
                                 DlgPushButton("Tolvar...", MACPROC_IDC_TOLVAR, 228, 78, 50, 14, WS_TABSTOP),
                                 DlgPushButton("Porvane...", MACPROC_IDC_PORVANE, 228, 96, 50, 14, WS_TABSTOP),
                             }));
    plat_registerDialog(module, macproc_levelTemplate());
    macproc_registerRenumberTemplate(module);
    macproc_registerPropsTemplates(module);
    macproc_registerCheckTemplate(module);
}

// The processor list of "Machines" and "Processors" and what their buttons
// do: the machine's partitioning style, the primary processor, a new
// machine for a new processor, and the deletion of a processor's view.
#include "main/host/procmach.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/deleters.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hitext.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "di/view.h"
#include "graf/select.h"
#include "hi/hchpid.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "main/connect/rchpids.h"
#include "main/copywiz/copywizard.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/ocl.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "procmachstate.h"

namespace {

// Positions in dialog units for the four tabs in a row built by rowText, which has five fields. A
// field added to the row needs a stop here.
constexpr int TAB_STOPS[] = {60, 120, 150, 210};

// Runs a collecting function on a temporary set and returns the records as a vector. The caller
// names T, and it must be the record type that the function collects.
template <typename T> std::vector<T*> members(int32_t (*collect)(OCL*))
{
    OclTemplate<T> set(16);
    collect(set.getOclRef());
    return ocl_records<T>(set.getOcl());
}

// The same for records that hang on another record. Of is deduced from both the function and the
// argument, so the two must agree, including const.
template <typename T, typename Of> std::vector<T*> membersOf(int32_t (*collect)(Of*, OCL*), Of* of)
{
    OclTemplate<T> set(16);
    collect(of, set.getOclRef());
    return ocl_records<T>(set.getOcl());
}

// A processor without a view belongs to no machine. The view is tested first, so HProc_machine is
// never asked about an unbound processor.
tagMACHINE* machineOf(const tagHPROC* proc)
{
    return proc->lpView != nullptr ? HProc_machine(proc) : nullptr;
}

// A machine goes by the id of its first current processor, so its shown name can change when
// another processor becomes primary. No machine, or one without a current processor, gives an
// empty name.
std::string displayName(const tagMACHINE* machine)
{
    const tagHPROC* first = machine != nullptr ? machine_firstCurrentHProc(machine) : nullptr;
    return first != nullptr ? first->szProcId : "";
}

std::vector<tagHPROC*> processorsOf(const tagMACHINE* machine)
{
    return machine != nullptr ? membersOf<tagHPROC>(machine_HProcSet, machine) : std::vector<tagHPROC*>{};
}

bool primary(const tagHPROC* proc)
{
    return proc->lpView != nullptr && HProc_isPrimary(proc);
}

// The machine's primary processors, the deleted ones too or not.
int primaries(const tagMACHINE* machine, bool deletedToo)
{
    int n = 0;
    for (const tagHPROC* p : processorsOf(machine))
        n += primary(p) && (deletedToo || !HObj_isDeleted(p)) ? 1 : 0;
    return n;
}

std::vector<uint32_t> cssIds(tagHPROC* proc)
{
    std::vector<uint32_t> ids;
    for (const tagHCS* cs : membersOf<tagHCS>(HProc_HCSSet, proc))
        ids.push_back(cs->ulCssId);
    return ids;
}

// Ids are written as hexadecimal digits with a comma between them: 0, 1 and 10 become "0, 1, A".
std::string joined(const std::vector<uint32_t>& ids)
{
    std::string text;
    for (uint32_t id : ids)
        text += (text.empty() ? "" : ", ") + copywiz_format("%1X", static_cast<unsigned>(id));
    return text;
}

void errorBox(HWND dialog, const std::string& text)
{
    int pressed = 0;
    gen_messageBox(&pressed, dialog, text.c_str(), oglobals_getAppName(), MB_OK | MB_ICONHAND);
}

// Makes one list row of five fields separated by tabs: machine, processor, mode, primary or
// alternate, status. Deleted is tested before new, so a processor that is both shows as deleted.
std::string rowText(tagHPROC* proc)
{
    const char* status = HObj_isDeleted(proc) ? RingString(MSGID_DELETED)
                         : HObj_isNew(proc)   ? RingString(MSGID_NEW)
                                              : "";
    return displayName(machineOf(proc)) + "\t" + proc->szProcId + "\t" + HProc_szConfigMode(proc) + "\t" +
           RingString(primary(proc) ? MSGID_PRIMARY : MSGID_ALTERNATE) + "\t" + status;
}

// A spanned CHPID that is not its first instance keeps the primary change
// from the path; the alternate's own conflict is named first.
tagHCHPID* spannedConflict(tagHCHPID* chpid)
{
    // A null CHPID, meaning the path has none for this processor, passes as no conflict. Otherwise
    // the CHPID itself is returned, so that the caller can name it in the message.
    return chpid != nullptr && rchpids_firstSpannedInstance(chpid) != chpid ? chpid : nullptr;
}

// The refusals of a primary change, each with its box; true when none.
bool primaryAllowed(HWND dialog, tagHPROC* proc)
{
    tagMACHINE* machine = machineOf(proc);
    tagHPROC* current = machine != nullptr ? machine_firstCurrentHProc(machine) : nullptr;
    // With no machine, no current processor, or the current one chosen again, there is nothing to
    // compare and the change is allowed.
    if (current == nullptr || current == proc)
        return true;
    if (HProc_isXMP(current) != HProc_isXMP(proc)) {
        errorBox(dialog, RingString(MSGID_ALL_PRIMARY_AND_ALTERNATE_PROCESSORS));
        return false;
    }
    // Both processors have the same mode by now, so a non-XMP choice means that neither is XMP,
    // and the channel subsystem checks below do not apply.
    if (!HProc_isXMP(proc))
        return true;
    const std::vector<uint32_t> mine = cssIds(proc);
    const std::vector<uint32_t> theirs = cssIds(current);
    // The counts are compared before the ids, so that a different number of subsystems gets its
    // own message. The id check then deals with equal counts such as 0, 1 against 0, 2.
    if (mine.size() != theirs.size()) {
        errorBox(dialog, copywiz_format(RingString(MSGID_PRIMARY_PROCESSOR_AND_ALTERNATE_PROCESSOR),
                                        static_cast<int>(mine.size()), static_cast<int>(theirs.size())));
        return false;
    }
    if (mine != theirs) {
        errorBox(dialog, copywiz_format(RingString(MSGID_IDS_OF_CHANNEL_SUBSYSTEM_S), joined(mine).c_str(),
                                        joined(theirs).c_str()));
        return false;
    }
    // The cast to const lets the template deduce the same type from the argument as from
    // machine_pathSet. The loop ends at the first conflict, so the user sees one box even if
    // several paths are affected.
    for (tagPATH* path : membersOf<tagPATH>(machine_pathSet, static_cast<const tagMACHINE*>(machine))) {
        tagHCHPID* chpid = spannedConflict(path_findHChpidForHProc(path, proc));
        if (chpid == nullptr)
            chpid = spannedConflict(path_findHChpidForHProc(path, current));
        if (chpid == nullptr)
            continue;
        errorBox(dialog, copywiz_format(RingString(MSGID_DUE_TO_SPANNED_CHPID_DEFINITION), current->szProcId,
                                        proc->szProcId, static_cast<unsigned>(chpid->ulCssId), HChpid_szChpid(chpid)));
        return false;
    }
    return true;
}

// "Processors" changes in a unit of work of their own; "Machines" inside
// the resynchronisation's.
bool changeInUnit(const std::function<void()>& change, int32_t undoText)
{
    // Without the menu flag the change is made directly and counts as done, since the surrounding
    // unit of work will commit it or drop it. With the flag, false means that the unit could not
    // be started or ended, and callers then leave the dialog as it is.
    if (!procmach_state().menu) {
        change();
        return true;
    }
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    change();
    uow_markForBuild();
    return uow_end(RingString(undoText)) != 0;
}

// The list is refilled first, because the button states are read from its current selection. From
// the menu the change is already committed, so Cancel has nothing left to take back and its button
// is relabelled Close.
void afterChange(HWND dialog)
{
    procmach_fillProcessorList(dialog);
    procmach_updateButtons(dialog);
    if (procmach_state().menu)
        SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
}

} // namespace

// One state for the whole program, created at the first call. It outlives the dialogs, so the menu
// flag and the remembered processor must suit the dialog that is now open.
ProcMachState& procmach_state()
{
    static ProcMachState state;
    return state;
}

// Returns the record stored with the selected row by procmach_fillProcessorList, or null if no row
// is selected.
tagHPROC* procmach_selected(HWND dialog)
{
    HWND list = GetDlgItem(dialog, PROCMACH_IDC_LIST);
    const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
    return at == LB_ERR ? nullptr : reinterpret_cast<tagHPROC*>(SendMessage(list, LB_GETITEMDATA, at, 0));
}

// The count may be at most 4, the size of TAB_STOPS, since the list box reads that many entries
// from the array.
void procmach_setTabStops(HWND list, int count)
{
    SendMessage(list, LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(TAB_STOPS));
}

bool procmach_hasPartitions(tagHPROC* proc)
{
    return !membersOf<tagHPART>(HProc_HPartSet, proc).empty();
}

std::string procmach_machineName(const tagMACHINE* machine)
{
    return displayName(machine);
}

// Sorts by machine name and then by processor id, both compared byte by byte. Processors without a
// machine have an empty name and therefore come first.
std::vector<tagHPROC*> procmach_sortProcessors()
{
    struct Keyed {
        std::string machine;
        tagHPROC* proc;
    };
    // Each machine's name worked out once, not at every comparison.
    std::vector<Keyed> keyed;
    for (tagHPROC* proc : members<tagHPROC>(HProc_allSet))
        keyed.push_back({displayName(machineOf(proc)), proc});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int byMachine = a.machine.compare(b.machine);
        if (byMachine != 0)
            return byMachine < 0;
        return std::strcmp(a.proc->szProcId, b.proc->szProcId) < 0;
    });
    std::vector<tagHPROC*> procs;
    for (const Keyed& k : keyed)
        procs.push_back(k.proc);
    return procs;
}

void procmach_fillProcessorList(HWND dialog)
{
    ProcMachState& state = procmach_state();
    HWND list = GetDlgItem(dialog, PROCMACH_IDC_LIST);
    // Redrawing is off while the list is rebuilt, to avoid flicker. It must be switched on again
    // before the list is invalidated, or the new rows would not appear.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    bool found = false;
    for (tagHPROC* proc : procmach_sortProcessors()) {
        const std::string row = rowText(proc);
        const LRESULT at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        // The row index returned by the add is used for the data and the selection, so both stay
        // right even if the list box places the row elsewhere than at the end.
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(proc));
        if (proc == state.remembered) {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
            found = true;
        }
    }
    // A remembered processor that is no longer listed is forgotten. The loop only compares the
    // pointer and does not read through it, so a processor deleted meanwhile does no harm here.
    if (!found)
        state.remembered = nullptr;
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// Works out every button from the selected processor and its machine. With nothing selected all
// are disabled. A processor without a machine leaves n at 0, so at most Assign can be enabled.
void procmach_updateButtons(HWND dialog)
{
    const ProcMachState& state = procmach_state();
    tagHPROC* p = procmach_selected(dialog);
    tagMACHINE* m = p != nullptr ? machineOf(p) : nullptr;
    const std::vector<tagHPROC*> onMachine = processorsOf(m);
    const auto n = onMachine.size();
    bool create = false, assign = false, style = false, makePrimary = false, remove = false;
    if (p != nullptr) {
        const bool isNew = HObj_isNew(p);
        const bool deleted = HObj_isDeleted(p);
        // A new machine makes sense only if the processor shares its present one; alone on it, n
        // is 1 and the button stays off.
        create = !state.menu && isNew && n > 1;
        assign = !state.menu && isNew;
        // A machine in the Corvell style can change style only while none of its processors has
        // partitions; in the other style there is no such condition.
        style = m != nullptr &&
                (!machine_CorvellActive(m) || std::none_of(onMachine.begin(), onMachine.end(),
                                                           [](tagHPROC* q) { return procmach_hasPartitions(q); }));
        // In the Corvell style, just an alternate can be made primary, and outside the menu it
        // must not be deleted. In the other style several primaries can exist. There the button is
        // off for a primary that is the only one: with two primaries either can be chosen, with
        // one only the alternates. Outside the menu deleted primaries are not counted and cannot
        // be chosen.
        if (m != nullptr && machine_CorvellActive(m))
            makePrimary = n > 0 && !primary(p) && (state.menu || !deleted);
        else if (m != nullptr)
            makePrimary =
                n > 0 && !(primary(p) && (state.menu ? primaries(m, true) == 1 : deleted || primaries(m, false) == 1));
        remove = state.menu && n > 1;
    }
    EnableWindow(GetDlgItem(dialog, PROCMACH_IDC_CREATE), create ? TRUE : FALSE);
    // The Assign and Delete buttons are not in every dialog that uses this function, so each is
    // looked up before it is enabled or disabled.
    if (HWND button = GetDlgItem(dialog, PROCMACH_IDC_ASSIGN))
        EnableWindow(button, assign ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, PROCMACH_IDC_STYLE), style ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, PROCMACH_IDC_PRIMARY), makePrimary ? TRUE : FALSE);
    if (HWND del = GetDlgItem(dialog, PROCMACH_IDC_DELETE))
        EnableWindow(del, remove ? TRUE : FALSE);
}

bool procmach_createMachine(HWND dialog)
{
    tagHPROC* proc = procmach_selected(dialog);
    if (proc == nullptr)
        return false;
    // The machine is created before the processor is unbound, so a failure here leaves the
    // processor on its old machine. After that the old binding has to go before the new one is
    // made.
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, proc->szProcId);
    if (machine == nullptr)
        return false;
    HProc_unbindFromView(dialog, proc);
    HProc_bindToMachine(proc, machine);
    afterChange(dialog);
    return true;
}

bool procmach_changeStyle(HWND dialog)
{
    tagHPROC* proc = procmach_selected(dialog);
    tagMACHINE* machine = proc != nullptr ? machineOf(proc) : nullptr;
    if (machine == nullptr)
        return false;
    // The question depends on the present style, because the command switches to the other one.
    // Any answer but OK, closing the box included, leaves everything unchanged.
    const int32_t question =
        machine_CorvellActive(machine) ? MSGID_DO_YOU_REALLY_WISH_TO : MSGID_DO_YOU_REALLY_WISH_TO_3311;
    int pressed = 0;
    gen_messageBox(&pressed, dialog, RingStringFilled(question, displayName(machine).c_str()).c_str(),
                   oglobals_getAppName(), MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (pressed != IDOK)
        return false;
    if (!changeInUnit([machine] { machine_changeStyle(machine); }, MSGID_CHANGE_MACHINE_STYLE))
        return false;
    afterChange(dialog);
    return true;
}

bool procmach_makePrimary(HWND dialog)
{
    tagHPROC* proc = procmach_selected(dialog);
    // primaryAllowed comes last, because it shows its own message box and should do so only for a
    // processor that is bound to a machine.
    if (proc == nullptr || machineOf(proc) == nullptr || !primaryAllowed(dialog, proc))
        return false;
    if (!changeInUnit([proc] { setCurrentView(proc); }, MSGID_CHANGE_PRIMARY_PROCESSOR))
        return false;
    afterChange(dialog);
    return true;
}

bool procmach_deleteProcessor(HWND dialog)
{
    tagHPROC* proc = procmach_selected(dialog);
    // The user is asked only if there is a view to delete. The confirmation comes before the unit
    // of work is opened, so a refusal leaves nothing to back out.
    if (proc == nullptr || proc->lpView == nullptr || gen_confirmDelete(dialog, proc->szProcId) == 0)
        return false;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    // A failed deletion may have removed part of the view already, so the unit is backed out
    // instead of ended.
    if (!view_delete(dialog, proc->lpView)) {
        uow_backout();
        return false;
    }
    uow_markForBuild();
    if (uow_end(RingString(MSGID_PROCESSOR_DELETE)) == 0)
        return false;
    afterChange(dialog);
    return true;
}

// Checks that each machine with at least one undeleted processor also has an undeleted primary. It
// stops at the first machine that fails, names it in a message and returns false.
bool procmach_checkPrimaries(HWND dialog)
{
    for (tagMACHINE* machine : members<tagMACHINE>(machine_allSet)) {
        const std::vector<tagHPROC*> procs = processorsOf(machine);
        const bool undeleted = std::any_of(procs.begin(), procs.end(), [](tagHPROC* p) { return !HObj_isDeleted(p); });
        // A machine whose processors are all deleted needs no primary and is skipped. One with a
        // deleted primary and an undeleted alternate is reported.
        if (!undeleted || primaries(machine, false) > 0)
            continue;
        int pressed = 0;
        gen_messageBox(&pressed, dialog,
                       RingStringFilled(MSGID_MACHINE_HAS_NO_UNDELETED_PRIMARY, displayName(machine).c_str()).c_str(),
                       oglobals_getAppName(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Takes the views of alternate processors out of the selection, leaving those of primaries as they
// are. Processors without a view have nothing to unselect, and the test also guards
// HProc_isPrimary.
void procmach_deselectAlternates()
{
    for (tagHPROC* proc : members<tagHPROC>(HProc_allSet))
        if (proc->lpView != nullptr && !HProc_isPrimary(proc))
            sel_unSelectObj(reinterpret_cast<tagHEADER*>(proc->lpView));
}

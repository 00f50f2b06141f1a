// The processor collectors and order of the processor reports, and their
// counts for the report dialog.
#include "graf/rptmac.h"

#include <plat/text.h>

#include "di/find.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "di/view.h"
#include "graf/pathpaint.h"
#include "graf/reportoptions.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

namespace {

// The diagram gives every record it shows a rectangle.
template <class Record> bool mac_shown(const Record* record)
{
    return record->place.rc.right != 0;
}

bool mac_selected(const void* record)
{
    const OCL selection = getOCLSelected();
    return selection != nullptr && ocl_getIndex(selection, reinterpret_cast<intptr_t>(record)) >= 0;
}

// Drops nulls and records already on the list, so callers may pass a machine pointer unchecked and
// reach the same processor by several routes. The result of ocl_add is stored through list, so the
// caller goes on with the handle it returned.
void mac_addOnce(OCL* list, const void* record)
{
    const auto value = reinterpret_cast<intptr_t>(record);
    if (record != nullptr && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

// Runs the collector on a scratch list, so a count follows the same rules as the list it stands
// for.
int32_t mac_countOf(int32_t (*collect)(int32_t, OCL*), int32_t scope)
{
    OclTemplate<tagMACHINE> list(8);
    return collect(scope, list.getOclRef());
}

// A machine without a current host processor still gives a string, so the comparison needs no null
// check.
const char* mac_processorId(intptr_t machine)
{
    const tagHPROC* proc = machine_firstCurrentHProc(reinterpret_cast<const tagMACHINE*>(machine));
    return proc != nullptr ? proc->szProcId : "";
}

} // namespace

// Adds to what the list already holds and returns its whole size, so a caller that wants the count
// for this scope alone passes an empty list. In the selected scope other record types are ignored.
int32_t rpt_mac_collectProcessors(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected()))
            if (record->type == TYPE_MACHINE)
                mac_addOnce(list, record);
        return ocl_size(*list);
    }
    OclTemplate<tagMACHINE> machines(8);
    machine_allSet(machines.getOclRef());
    for (int32_t i = 0; i < machines.size(); ++i)
        if (scope != REPORT_SCOPE_VISIBLE || mac_shown(machines.at(i)))
            mac_addOnce(list, machines.at(i));
    return ocl_size(*list);
}

// A selected path or channel subsystem stands for its processor: two selected paths and the
// subsystem of one machine give a single entry.
int32_t rpt_mac_collectPathProcessors(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected())) {
            if (record->type == TYPE_MACHINE)
                mac_addOnce(list, record);
            else if (record->type == TYPE_PATH)
                mac_addOnce(list, reinterpret_cast<const tagPATH*>(record)->lpMachine);
            else if (record->type == TYPE_PCS)
                mac_addOnce(list, rpt_mac_machineOfCss(reinterpret_cast<const tagPCS*>(record)));
        }
        return ocl_size(*list);
    }
    OclTemplate<tagMACHINE> machines(8);
    machine_allSet(machines.getOclRef());
    for (int32_t i = 0; i < machines.size(); ++i) {
        const tagMACHINE* machine = machines.at(i);
        // Scopes other than visible take the machine even when it has no paths. For the visible
        // scope the first path shown is enough and ends the search.
        bool wanted = scope != REPORT_SCOPE_VISIBLE;
        if (!wanted) {
            OclTemplate<tagPATH> paths(16);
            machine_pathSet(machine, paths.getOclRef());
            for (int32_t k = 0; k < paths.size() && !wanted; ++k)
                wanted = rpt_mac_isPathVisible(paths.at(k));
        }
        if (wanted)
            mac_addOnce(list, machine);
    }
    return ocl_size(*list);
}

int32_t rpt_mac_collectPaths(const tagHEADER* owner, int32_t scope, OCL* list)
{
    OclTemplate<tagPATH> paths(16);
    const tagMACHINE* machine = nullptr;
    const tagPCS* css = nullptr;
    if (owner->type == TYPE_MACHINE) {
        machine = reinterpret_cast<const tagMACHINE*>(owner);
        machine_pathSet(machine, paths.getOclRef());
    } else if (owner->type == TYPE_PCS) {
        css = reinterpret_cast<const tagPCS*>(owner);
        machine = rpt_mac_machineOfCss(css);
        PCS_pathSet(css, paths.getOclRef());
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // Choosing the owner or its machine takes in all the owner's paths. With one path of subsystem
    // 0 selected and nothing else, subsystem 0 lists that path alone and subsystem 1 none.
    const bool ownerChosen = mac_selected(owner) || (machine != nullptr && mac_selected(machine));
    for (int32_t i = 0; i < paths.size(); ++i) {
        const tagPATH* path = paths.at(i);
        bool wanted = true;
        if (scope == REPORT_SCOPE_VISIBLE)
            wanted = rpt_mac_isPathVisible(path);
        else if (scope == REPORT_SCOPE_SELECTED)
            wanted = ownerChosen || mac_selected(path);
        if (wanted)
            mac_addOnce(list, path);
    }
    return ocl_size(*list);
}

// In the vertical view a path is judged by the path behind the record that
// pnt_representativeHChpid returns for it, and a null anywhere in that chain means not visible.
// Otherwise its own rectangle decides.
bool rpt_mac_isPathVisible(const tagPATH* path)
{
    if (!isVerticalViewMode())
        return mac_shown(path);
    tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr)
        return false;
    const tagHCHPID* drawn = pnt_representativeHChpid(chpid);
    return drawn != nullptr && drawn->lpPath != nullptr && mac_shown(drawn->lpPath);
}

// Null when the subsystem has no host record or that record has no processor; mac_addOnce ignores
// the null and rpt_mac_collectPaths tests for it.
tagMACHINE* rpt_mac_machineOfCss(const tagPCS* css)
{
    const tagHCS* hostCss = css->lpHCs;
    if (hostCss == nullptr || hostCss->lpHProc == nullptr)
        return nullptr;
    return HProc_machine(hostCss->lpHProc);
}

int32_t rpt_mac_compareProcessors(intptr_t a, intptr_t b)
{
    return lstrcmp(mac_processorId(a), mac_processorId(b));
}

void rpt_mac_sortProcessors(OCL list)
{
    if (list != nullptr && ocl_size(list) > 1)
        ocl_sort(list, rpt_mac_compareProcessors);
}

int32_t rpt_mac_countProcessors(int32_t scope)
{
    return mac_countOf(rpt_mac_collectProcessors, scope);
}

int32_t rpt_mac_countPathProcessors(int32_t scope)
{
    return mac_countOf(rpt_mac_collectPathProcessors, scope);
}

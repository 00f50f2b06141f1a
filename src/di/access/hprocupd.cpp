/*
 * Adds processors to machines, sends edited processor data to the host, and then brings the local
 * records for partitions, CHPID paths and I/O clusters into step. Adding and updating both bind
 * the parts that came with the host's answer, and the I/O clusters are re-evaluated once the
 * CHPIDs are in their final place. A failed host call is shown over the owner window and ends the
 * function with null or false, so the later steps do not run. The other functions compare a
 * processor with dialog values, settle the OXIM flags and rebind the CHPIDs of a machine.
 */
#include "di/hprocupd.h"

#include <cstring>
#include <vector>

#include "di/bind.h"
#include "di/dierror.h"
#include "di/iocluster.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hostfield.h"
#include "hostrecs.h"
#include "hupdone.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace hprocupd {
namespace {

constexpr int32_t CHPID_MAP_SIZE = 256;
constexpr uint32_t ACCESS_SHARED = 3;
constexpr uint32_t ACCESS_SPANNED = 4;

tagHPROC* checkedProc(tagHOBJ* object)
{
    RECORD_CHECK(object, TYPE_HPROC);
    return reinterpret_cast<tagHPROC*>(object);
}

// Copies the pointers out of the array, so a loop over the result stays steady while its body
// binds or detaches records. The elements are cast unchecked: T must be the record type the array
// really holds.
template <class T> std::vector<T*> elementsOf(const tagVLA* array)
{
    std::vector<T*> elements;
    for (int32_t i = 0, n = vla_size(array); i < n; ++i)
        elements.push_back(reinterpret_cast<T*>(vla_get(array, i)));
    return elements;
}

// Channel subsystems and partitions the host added get their records.
void bindNewParts(tagHPROC* proc)
{
    // A null lpPcs, like a null lpLpar below, marks a part still without its record. Parts bound
    // earlier are passed over, which is why this can run again after every reload.
    for (tagHCS* css : elementsOf<tagHCS>(proc->vlaHCSs))
        if (css->lpPcs == nullptr)
            HCS_bindToNewPCS(css);
    for (tagHPART* part : elementsOf<tagHPART>(proc->vlaHParts))
        if (part->lpLpar == nullptr)
            HPart_bindToNewLpar(part, HProc_view(proc));
}

// The CHPID's path goes to the channel its view maps the new number to; the
// path's other CHPIDs each move to an unnumbered path of their own.
void followRenumbering(const HChpidRenumberEntry& entry)
{
    tagHCHPID* chpid = entry.chpid;
    RECORD_CHECK(chpid, TYPE_HCHPID);
    // The update has already been sent, so the CHPID must carry its new number by now; what is
    // left is to let its path follow.
    LOCALASSERT(static_cast<int32_t>(chpid->ulChpid) == entry.newId);
    if (entry.oldId == entry.newId)
        return;
    tagPATH* path = chpid->lpPath;
    if (path == nullptr)
        return;
    undo_save(&path->hdr);
    const std::vector<tagHCHPID*> bound = elementsOf<tagHCHPID>(path->vlaPathHChpids);
    // With CHPIDs A, B and C on the path and B renumbered, C and then A move to paths of their
    // own, and B stays alone on the path. Otherwise the new channel number would apply to A and C
    // as well.
    for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
        if (*it == chpid)
            continue;
        tagPATH* alone = path_addToMachine(-1, 0, path->lpMachine);
        HChpid_detachFromPath(*it);
        HChpid_bindToPath(*it, alone);
    }
    const tagVIEW* view = HChpid_findCurrentView(chpid);
    // The new number is used as the index into the view's map, so it must lie in 0 to 255 before
    // the next line reads it.
    LOCALASSERT(view != nullptr && entry.newId >= 0 && entry.newId < CHPID_MAP_SIZE);
    // For a CHPID renumbered from 10 to 20 the path takes the channel number found in
    // alChpidMap[20], not 20 itself.
    path_setNumber(path, view->alChpidMap[entry.newId]);
}

bool hasSharedChpid(const tagHPROC* proc)
{
    for (const tagHCHPID* chpid : elementsOf<tagHCHPID>(proc->vlaHChpids))
        if (chpid->ulAccessMode == ACCESS_SHARED || chpid->ulAccessMode == ACCESS_SPANNED)
            return true;
    return false;
}

} // namespace
} // namespace hprocupd

using namespace hprocupd;

// A null machine means that a new one is made first. Returns the bound processor, or null as soon
// as the machine, the processor or one of the copied channel subsystems cannot be made.
tagHPROC* HProc_addToMachine(tagMACHINE* machine, const char* procId, const char* machineName, const char* description,
                             const char* serial, const char* type, const char* model, const char* supportLevel,
                             uint32_t configMode, uint32_t numberOfCSs, const char* networkName, const char* cpcName,
                             const char* localSystemName, HWND owner)
{
    // Another processor of a machine gets the channel subsystems of the
    // machine's first one, each made on its own.
    const bool joining = machine != nullptr;
    // The machine name is used only here; a processor joining an existing machine ignores it.
    if (!joining && (machine = machine_saveNew(MACHINE_STYLE_CORVELL, machineName)) == nullptr)
        return nullptr;
    LOCALASSERT(machine->hdr.type == TYPE_MACHINE);
    std::vector<tagHCS*> sources;
    if (joining) {
        // Read before the new processor is bound to the machine, so that the first one found is
        // one that was already there.
        const tagHPROC* first = machine_firstCurrentHProc(machine);
        LOCALASSERT(first != nullptr);
        sources = elementsOf<tagHCS>(first->vlaHCSs);
        LOCALASSERT(sources.size() == numberOfCSs);
    }
    tagHPROC* proc = nullptr;
    // When joining, the processor is made with no channel subsystems and the loop at the end adds
    // them. With numberOfCSs 2, the host call gets 0 and the loop makes two, taking number,
    // description and four device limits from the first processor.
    const int32_t rc = HProc_create(procId, description, serial, type, model, supportLevel, configMode,
                                    joining ? 0 : numberOfCSs, networkName, cpcName, localSystemName, &proc);
    if (!diHISucceeded(owner, rc))
        return nullptr;
    // Binding to the machine must come first: new partitions are bound through the processor's
    // view, and the cluster re-evaluation returns at once for a processor without one.
    HProc_bindToMachine(proc, machine);
    bindNewParts(proc);
    HProc_reevaluateIOClusters(proc);
    for (const tagHCS* css : sources) {
        const uint32_t* limits = css->aulDevLimits;
        if (HCS_addToHProc(proc, css->ulCssId, css->szDescription, static_cast<int32_t>(limits[0]),
                           static_cast<int32_t>(limits[1]), static_cast<int32_t>(limits[2]),
                           static_cast<int32_t>(limits[3]), owner) == nullptr)
            return nullptr;
    }
    return proc;
}

// Works in stages: look up the EC level, take and fill the update handle, send it, reload if
// asked, then let the paths follow the renumbered CHPIDs. The first failing stage returns false.
// The number of channel subsystems is no parameter; the processor's present count is written back.
bool HProc_update(tagHPROC* proc, const char* procId, const char* description, const char* serial, const char* type,
                  const char* model, const char* supportLevel, uint32_t configMode, const char* networkName,
                  const char* cpcName, const char* localSystemName, OCL renumberings, bool reload, HWND owner)
{
    checkedProc(reinterpret_cast<tagHOBJ*>(proc));
    // Sized from the record's own field, so that the level looked up fits where hostrecs_fillPRI
    // puts it.
    char ecLevel[sizeof LHPRI{}.szECLevel];
    // Looked up before anything is taken for update: a failure sends nothing.
    if (!hostrecs_lookUpECLevel(ecLevel, type, model, supportLevel, owner))
        return false;
    undo_save(&proc->hdr);
    HHObj* handle = hupdone_access(proc, owner);
    if (handle == nullptr)
        return false;
    hostrecs_fillPRI(hupdone_record<LHPRI>(handle), procId, description, serial, type, model, ecLevel, supportLevel,
                     configMode, static_cast<uint32_t>(HProc_getNumberOfCSs(proc)), networkName, cpcName,
                     localSystemName);
    tagHOBJ* back = hupdone_send(handle, TYPE_HPROC, owner);
    if (back == nullptr)
        return false;
    // The update must come back in the same record, since the steps below go on working with proc.
    LOCALASSERT(back == reinterpret_cast<tagHOBJ*>(proc));
    if (reload) {
        int32_t rc = hiHProc_reloadCss(proc);
        // Partitions are reloaded only after the channel subsystems came back, and rc keeps the
        // first failure for the one message below.
        if (!rh_failed(rc))
            rc = hiHProc_reloadHParts(proc);
        if (!diHISucceeded(owner, rc))
            return false;
        bindNewParts(proc);
    }
    // Comes after the send, because followRenumbering expects the new numbers in the CHPID
    // records. A null or empty list also skips the cluster re-evaluation.
    if (renumberings != nullptr && ocl_size(renumberings) > 0) {
        for (const auto* entry : ocl_records<HChpidRenumberEntry>(renumberings))
            followRenumbering(*entry);
        HProc_reevaluateIOClusters(proc);
    }
    return true;
}

// Any differing value gives true, while typeChanged reports type, model and support level alone. A
// new serial number gives true with typeChanged 0; a new model gives true with typeChanged 1.
// typeChanged is written on every call and must not be null.
bool HProc_hasChanged(const tagHPROC* proc, const char* procId, const char* description, const char* serial,
                      const char* type, const char* model, const char* supportLevel, uint32_t configMode,
                      const char* networkName, const char* cpcName, const char* localSystemName, int32_t* typeChanged)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    LOCALASSERT(typeChanged != nullptr);
    const bool kind = !hostfield_equals(proc->szProcUnit, type) || !hostfield_equals(proc->szProcModel, model) ||
                      !hostfield_equals(proc->szSupportLevel, supportLevel);
    *typeChanged = kind ? 1 : 0;
    return kind || !hostfield_equals(proc->szProcId, procId) || !hostfield_equals(proc->szLocation, description) ||
           !hostfield_equals(proc->szSerial, serial) || proc->ulConfigMode != configMode ||
           !hostfield_equals(proc->szNetwork, networkName) || !hostfield_equals(proc->szSystem, cpcName) ||
           !hostfield_equals(proc->szLocalSystem, localSystemName);
}

// Settles the flag of processors where it is not yet known and leaves known answers as they are.
void HProc_updateAllOXIMFlags()
{
    OclTemplate<tagHPROC> procs(16);
    HProc_allSet(procs.getOclRef());
    for (tagHPROC* proc : procs.toVector()) {
        if (proc->ulOXIMKnown != 0)
            continue;
        // Shared or spanned CHPIDs show the support without asking.
        if (hasSharedChpid(proc)) {
            proc->ulOXIM = 1;
            proc->ulOXIMKnown = 1;
            continue;
        }
        // When running standalone, a processor without shared or spanned CHPIDs is left unknown,
        // so a later call looks at it again.
        if (!getRunningStandalone())
            HProc_updateOXIMFlag(proc);
    }
}

void machine_rebindAllHChpids(tagMACHINE* machine)
{
    OclTemplate<tagHCHPID> chpids(64);
    // Without active MDF the list stays empty: no CHPID is moved, yet the SCTC change mark at the
    // end is still set.
    if (machine_MDFActive(machine))
        machine_HChpidAllSetForMDF(machine, chpids.getOclRef());
    // All of them leave their paths first, so that a view's new map may
    // hand one CHPID's old channel to another.
    const std::vector<tagHCHPID*> all = chpids.toVector();
    for (tagHCHPID* chpid : all)
        HChpid_unbindFromPath(chpid);
    for (tagHCHPID* chpid : all)
        HChpid_bindToMachine(chpid, machine, false);
    setSCTCChanged(1);
}

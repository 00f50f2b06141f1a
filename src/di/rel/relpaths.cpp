// Relationship iterators of machines, partitions and channel paths, and the
// paths that control units and strings reach.
#include <vector>

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/dirchain.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/iocluster.h"
#include "di/machine.h"
#include "di/relsets.h"
#include "di/switch.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "objs/oglobals.h"
#include "physrec.h"
#include "relset.h"

namespace {

// Calls visit with the logical lower end of each cable end of the path.
template <class Visit> void forEachPathEnd(const tagPATH* path, Visit visit)
{
    RECORD_CHECK(path, TYPE_PATH);
    // An end with no logical lower end yields null and is skipped, so visit can read the type of
    // its argument without a test of its own.
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(path); ++i)
        if (tagHEADER* end = cmInt_logSub(logcableSrc_getSubCmInt(path, i)))
            visit(end);
}

// Gives null when lCurrentView lies outside the array. With three views, 0 to 2 select one, while
// -1 and 3 give null; addLpars takes that null as a view without partitions.
tagVIEW* currentView(const tagDOMAIN* domain)
{
    const int32_t current = domain->lCurrentView;
    if (current < 0 || current >= physrec_count(domain->vlaViews))
        return nullptr;
    return reinterpret_cast<tagVIEW*>(vla_get(domain->vlaViews, current));
}

void addLpars(const tagVIEW* view, RelList& out)
{
    if (view != nullptr)
        rel_forEach<const tagLPAR>(view->vlaLpars, [&out](const tagLPAR* lpar) { out.add(lpar); });
}

// The physical partitions bound to the host partitions of the list.
void addBoundLpars(OCL hostParts, RelList& out)
{
    rel_forEachIn<const tagHPART>(hostParts, [&out](const tagHPART* part) {
        if (part->lpLpar != nullptr)
            out.add(part->lpLpar);
    });
}

// The counterpart of addBoundLpars for channel paths: a CHPID with no path bound to it is passed
// over, so no null enters the list.
void addBoundPaths(OCL chpids, RelList& out)
{
    rel_forEachIn<const tagHCHPID>(chpids, [&out](const tagHCHPID* chpid) {
        if (chpid->lpPath != nullptr)
            out.add(chpid->lpPath);
    });
}

tagHCP* hcpOf(const tagHCHPID* chpid)
{
    return HChpid_getHCP(const_cast<tagHCHPID*>(chpid));
}

// The segments a path's cable end reaches through its logical lower end.
void addSegmentsBelow(const tagHEADER* end, OCL* list)
{
    switch (end->type) {
    case TYPE_CUINT:
        // The temporary RelList is in SET mode, so under a caller's RelList over the same list it
        // uses that one's index, and a segment reached through several ends is listed once.
        if (const tagSEGMENT* segment = cuInt_findSegment(cmrec_as<tagCUINT>(end)))
            RelList(list).add(segment);
        break;
    case TYPE_DIRPORT:
        dirPort_segmentSet(cmrec_as<tagDIRPORT>(end), list, true);
        break;
    case TYPE_PORT:
        port_segmentSet(cmrec_as<tagPORT>(end), list);
        break;
    default:
        break;
    }
}

} // namespace

// Appends without looking for duplicates, so machines already in the list are repeated. As with
// the other iterators here, the result is the size of the whole list, including what it held on
// entry.
int32_t machine_allSet(OCL* list)
{
    RelList out(list, RelList::APPEND);
    for (int32_t i = 0; i < getNMachines(); ++i)
        out.add(getLPMachine(i));
    return out.size();
}

// Takes the partitions of one view per domain, the current one. A domain whose current view index
// is out of range adds nothing; machine_lparAllSet takes the partitions of all views instead.
int32_t machine_lparSet(const tagMACHINE* machine, OCL* list)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RelList out(list);
    rel_forEach<const tagDOMAIN>(machine->vlaDomains,
                                 [&out](const tagDOMAIN* domain) { addLpars(currentView(domain), out); });
    return out.size();
}

int32_t machine_lparAllSet(const tagMACHINE* machine, OCL* list)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RelList out(list);
    rel_forEach<const tagDOMAIN>(machine->vlaDomains, [&out](const tagDOMAIN* domain) {
        rel_forEach<const tagVIEW>(domain->vlaViews, [&out](const tagVIEW* view) { addLpars(view, out); });
    });
    return out.size();
}

// Lists the machine's own paths unconditionally, but a floating path only if a CHPID is found for
// it. Callers that need the remaining floating paths too use machine_pathAllSet.
int32_t machine_pathSet(const tagMACHINE* machine, OCL* list)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RelList out(list);
    rel_forEach<const tagPATH>(machine->vlaPaths, [&out](const tagPATH* path) { out.add(path); });
    rel_forEach<const tagPATH>(machine->vlaFloatingPaths, [&out](const tagPATH* path) {
        if (path_findHChpid(path) != nullptr)
            out.add(path);
    });
    return out.size();
}

int32_t machine_pathAllSet(const tagMACHINE* machine, OCL* list)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RelList out(list);
    rel_forEach<const tagPATH>(machine->vlaPaths, [&out](const tagPATH* path) { out.add(path); });
    rel_forEach<const tagPATH>(machine->vlaFloatingPaths, [&out](const tagPATH* path) { out.add(path); });
    return out.size();
}

int32_t machine_PCSSet(const tagMACHINE* machine, OCL* list)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    RelList out(list);
    // Only the first current processor is consulted. Without one the list stays as it came, and
    // its size is still returned.
    tagHPROC* proc = machine_firstCurrentHProc(machine);
    if (proc == nullptr)
        return out.size();
    RelTemp css;
    HProc_HCSSet(proc, css.handle());
    rel_forEachIn<const tagHCS>(css.get(), [&out](const tagHCS* hcs) {
        if (hcs->lpPcs != nullptr)
            out.add(hcs->lpPcs);
    });
    return out.size();
}

// Requires a machine on which MDF is active. Additions are unconditional, so the caller must
// expect repeats if the list already holds some of these CHPIDs.
int32_t machine_HChpidAllSetForMDF(const tagMACHINE* machine, OCL* list)
{
    LOCALASSERT(machine_MDFActive(machine));
    RelList out(list, RelList::APPEND);
    RelTemp procs;
    machine_HProcSet(machine, procs.handle());
    rel_forEachIn<tagHPROC>(procs.get(), [&out](tagHPROC* proc) {
        RelTemp chpids;
        // The processor record is handed on as a tagHCP, so this relies on a tagHPROC being usable
        // as one. Each processor gets a fresh temporary list, freed before the next one is taken.
        HCP_HChpidSet(reinterpret_cast<tagHCP*>(proc), chpids.handle());
        rel_forEachIn<const tagHCHPID>(chpids.get(), [&out](const tagHCHPID* chpid) { out.add(chpid); });
    });
    return out.size();
}

// Works in two steps over the same list: first the partitions bound to the host partitions, as a
// set, then those that stand for I/O clusters.
int32_t PCS_lparSet(const tagPCS* pcs, OCL* list)
{
    RECORD_CHECK(pcs, TYPE_PCS);
    RECORD_CHECK(pcs->lpHCs, TYPE_HCS);
    auto* hcp = reinterpret_cast<tagHCP*>(pcs->lpHCs);
    RelList out(list);
    RelTemp parts;
    HCP_HPartSet(hcp, parts.handle());
    addBoundLpars(parts.get(), out);
    RelTemp clusters;
    HCP_getIOClusterLpars(hcp, clusters.handle());
    // A second RelList over the same list, this time appending: cluster partitions go in
    // unchecked, even if already present. The size returned through out counts them too, since it
    // is read from the shared list and not from a counter.
    RelList appended(list, RelList::APPEND);
    rel_forEachIn<const tagLPAR>(clusters.get(), [&appended](const tagLPAR* lpar) { appended.add(lpar); });
    return out.size();
}

// Filters the result of machine_pathSet by channel subsystem, so floating paths without a CHPID
// are left out here as well. The temporary list is free of duplicates, but paths the caller's list
// already holds are repeated.
int32_t PCS_pathSet(const tagPCS* pcs, OCL* list)
{
    RECORD_CHECK(pcs, TYPE_PCS);
    const tagHCS* hcs = pcs->lpHCs;
    RECORD_CHECK(hcs, TYPE_HCS);
    RelList out(list, RelList::APPEND);
    RelTemp paths;
    machine_pathSet(HProc_machine(hcs->lpHProc), paths.handle());
    rel_forEachIn<const tagPATH>(paths.get(), [&out, hcs](const tagPATH* path) {
        // The signed lCssId is compared as unsigned: 2 matches ulCssId 2, whereas -1 becomes
        // 4294967295 and so matches no ordinary subsystem number.
        if (static_cast<uint32_t>(path->lCssId) == hcs->ulCssId)
            out.add(path);
    });
    return out.size();
}

// Has two ways to the partitions, chosen by the machine. With Corvell active they come from the
// path's one CHPID, otherwise MDF must be active and they come from the views of the CHPIDs in
// vlaPathHChpids.
int32_t path_lparSet(const tagPATH* path, OCL* list, uint16_t flags)
{
    RECORD_CHECK(path, TYPE_PATH);
    LOCALASSERT(flags >= HCHPIDPART_ACCESS);
    RelList out(list);
    const tagMACHINE* machine = path->lpMachine;
    if (machine_CorvellActive(machine)) {
        const tagHCHPID* chpid = path_findHChpid(path);
        if (chpid == nullptr)
            return out.size();
        // A managed CHPID belongs to an I/O cluster and not to single partitions, so at most one
        // record is added: the partition that stands for the cluster named in szIOCluster.
        if (chpid->eManaged == 'Y') {
            if (tagLPAR* cluster = HCP_findIOClusterLpar(hcpOf(chpid), chpid->szIOCluster))
                out.add(cluster);
            return out.size();
        }
        RelTemp parts;
        HChpid_HPartSet(chpid, parts.handle(), flags);
        addBoundLpars(parts.get(), out);
        return out.size();
    }
    LOCALASSERT(machine_MDFActive(machine));
    // Each CHPID contributes at most one partition, the first of its current view. The count is
    // tested first because element 0 is read directly.
    rel_forEach<const tagHCHPID>(path->vlaPathHChpids, [&out](const tagHCHPID* chpid) {
        const tagVIEW* view = HChpid_findCurrentView(chpid);
        if (view != nullptr && physrec_count(view->vlaLpars) > 0)
            out.add(reinterpret_cast<const tagLPAR*>(vla_get(view->vlaLpars, 0)));
    });
    return out.size();
}

// The reverse of path_lparSet, with the same split between Corvell and MDF. In either case a CHPID
// with no path bound to it contributes nothing.
int32_t lpar_pathSet(const tagLPAR* lpar, OCL* list, uint16_t flags)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    LOCALASSERT(flags >= HCHPIDPART_ACCESS);
    RelList out(list);
    const tagMACHINE* machine = lpar_machine(lpar);
    if (machine_CorvellActive(machine)) {
        RelTemp chpids;
        // A bound host partition settles the answer through its CHPIDs and the access flags; what
        // follows is reached only by a partition without one, which must therefore carry a cluster
        // name.
        if (lpar->lpHPart != nullptr) {
            HPart_HChpidSet(lpar->lpHPart, chpids.handle(), flags);
            addBoundPaths(chpids.get(), out);
            return out.size();
        }
        // A partition that stands for an I/O cluster: the managed CHPIDs.
        LOCALASSERT(lpar->szClusterName[0] != '\0');
        tagHPROC* proc = machine_firstCurrentHProc(machine);
        if (proc == nullptr)
            return out.size();
        HCP_HChpidSet(reinterpret_cast<tagHCP*>(proc), chpids.handle());
        // When ulConfigMode is 1 the cluster name is not compared, so all managed CHPIDs with a
        // path count. Otherwise the names must agree, and lstrcmpi ignores case: "plexa" matches
        // "PLEXA".
        const bool basic = proc->ulConfigMode == 1;
        rel_forEachIn<const tagHCHPID>(chpids.get(), [&](const tagHCHPID* chpid) {
            if (chpid->eManaged == 'Y' && chpid->lpPath != nullptr &&
                (basic || lstrcmpi(chpid->szIOCluster, lpar->szClusterName) == 0))
                out.add(chpid->lpPath);
        });
        return out.size();
    }
    LOCALASSERT(machine_MDFActive(machine));
    tagHPROC* proc = lpar_findHProc(lpar);
    if (proc == nullptr)
        return out.size();
    RelTemp chpids;
    // Under MDF the partition leads to a processor, and the CHPIDs are those of the HCP obtained
    // for index 0.
    HCP_HChpidSet(HProc_getHCP(proc, 0), chpids.handle());
    addBoundPaths(chpids.get(), out);
    return out.size();
}

int32_t path_dirPortSet(const tagPATH* path, OCL* list)
{
    RelList out(list);
    forEachPathEnd(path, [&out](const tagHEADER* end) {
        if (end->type == TYPE_DIRPORT)
            out.add(end);
    });
    return out.size();
}

// Collects the directors of the path's ports and, for each, the directors dir_dirSet reports for
// it. A director met both ways, or through two ports, is listed once because out is a set.
int32_t path_dirSet(const tagPATH* path, OCL* list)
{
    RelList out(list);
    RelTemp ports;
    path_dirPortSet(path, ports.handle());
    rel_forEachIn<const tagDIRPORT>(ports.get(), [&out](const tagDIRPORT* port) {
        RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
        const tagDIR* dir = port->lpDirSoc->lpDir;
        out.add(dir);
        RelTemp chained;
        dir_dirSet(dir, chained.handle());
        rel_forEachIn<const tagDIR>(chained.get(), [&out](const tagDIR* other) { out.add(other); });
    });
    return out.size();
}

// Interfaces cabled straight to the path are added here; those behind a director port or another
// port are added by the nested builders. These get list itself, not a copy of the handle, because
// an addition stores a new handle there and the shared index is looked up by that address.
int32_t path_cuIntSet(const tagPATH* path, OCL* list)
{
    RelList out(list);
    forEachPathEnd(path, [&out, list](const tagHEADER* end) {
        switch (end->type) {
        case TYPE_CUINT:
            out.add(end);
            break;
        case TYPE_DIRPORT:
            dirPort_cuIntSet(cmrec_as<tagDIRPORT>(end), list, true);
            break;
        case TYPE_PORT:
            port_cuIntSet(cmrec_as<tagPORT>(end), list);
            break;
        default:
            break;
        }
    });
    return out.size();
}

int32_t path_segmentSet(const tagPATH* path, OCL* list)
{
    RelList out(list);
    forEachPathEnd(path, [list](const tagHEADER* end) { addSegmentsBelow(end, list); });
    return out.size();
}

// Goes by way of segments: they are gathered in a temporary list first, so a segment reached
// through several cable ends is expanded into devices once.
int32_t path_deviceSet(const tagPATH* path, OCL* list)
{
    // Adds nothing itself, but must outlive the walk: it owns the index that the nested builders
    // over the same list share. Without it each of them would build an index of its own from the
    // start.
    const RelList out(list);
    RelTemp segments;
    path_segmentSet(path, segments.handle());
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_deviceSet(segment, list); });
    return out.size();
}

int32_t path_hosSet(const tagPATH* path, OCL* list)
{
    const RelList out(list);
    RelTemp segments;
    path_segmentSet(path, segments.handle());
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_hosSet(segment, list); });
    return out.size();
}

// Extends a list of paths in place: for each one whose CHPID is spanned, the paths of that CHPID's
// instances in the other channel subsystems are appended. Nothing is checked for duplicates, so
// two listed paths of one spanned CHPID bring in the same paths twice.
int32_t segment_addSpannedPathSet(const tagSEGMENT*, OCL* list)
{
    RelList out(list, RelList::APPEND);
    // The finds are held back until the walk is over. Appending at once would lengthen the list
    // being walked, so the new paths would be expanded too, and could replace the handle the walk
    // still uses.
    std::vector<const tagPATH*> noted;
    rel_forEachIn<const tagPATH>(*list, [&noted](const tagPATH* path) {
        tagHCHPID* chpid = path_findHChpid(path);
        if (chpid == nullptr || chpid->ulAccessMode != CHPID_ACCESS_SPAN)
            return;
        for (uint32_t css = 0; css < 8; ++css) {
            // The highest bit stands for subsystem 0. A mask of 0xA0 has 0x80 and 0x20 set, so css
            // 0 and css 2 are looked up and the other six are skipped.
            if ((chpid->bCssMask & (0x80U >> css)) == 0)
                continue;
            const tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
            if (instance != nullptr && instance->lpPath != nullptr)
                noted.push_back(instance->lpPath);
        }
    });
    for (const tagPATH* path : noted)
        out.add(path);
    return out.size();
}

// Finds the paths above whatever a cable leads to. A null target adds nothing and returns the
// present size.
int32_t connTarg_pathSet(const void* target, OCL* list)
{
    RelList out(list);
    if (target == nullptr)
        return out.size();
    // A director port is answered for its whole director, through the socket it sits in; other
    // targets are followed to their logical upper end, whose type then picks the builder. Types
    // not named in the switch add nothing.
    if (cmrec_type(target) == TYPE_DIRPORT) {
        const auto* port = cmrec_as<tagDIRPORT>(target);
        RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
        return dir_pathSet(port->lpDirSoc->lpDir, list, true);
    }
    const tagHEADER* source = cableSrc_logSuper(target);
    switch (cmrec_type(source)) {
    case TYPE_PATH:
        out.add(source);
        break;
    case TYPE_DIRLINK:
        dirLink_pathSet(cmrec_as<tagDIRLINK>(source), list);
        break;
    case TYPE_LINK:
        link_pathSet(cmrec_as<tagLINK>(source), list);
        break;
    default:
        break;
    }
    return out.size();
}

// An interface with nothing above it, or with another control unit interface above it, has no path
// of its own to report: the list is left alone and its size returned.
int32_t cuInt_pathSet(const tagCUINT* cuInt, OCL* list)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    if (upper == nullptr || upper->type == TYPE_CUINT)
        return RelList(list).size();
    return connTarg_pathSet(cuInt->lpSuper, list);
}

int32_t segment_pathSet(const tagSEGMENT* segment, OCL* list)
{
    const RelList out(list);
    RelTemp cuInts;
    segment_cuIntSet(segment, cuInts.handle());
    rel_forEachIn<const tagCUINT>(cuInts.get(), [list](const tagCUINT* cuInt) { cuInt_pathSet(cuInt, list); });
    return out.size();
}

// Merges the paths of the segments into one set, so a path that reaches two segments of the
// controller is listed once.
int32_t controller_pathSet(const tagCONTROLLER* controller, OCL* list)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const RelList out(list);
    rel_forEach<const tagSEGMENT>(controller->vlaSegments,
                                  [list](const tagSEGMENT* segment) { segment_pathSet(segment, list); });
    return out.size();
}

int32_t hos_pathSet(const tagHOS* hos, OCL* list)
{
    const RelList out(list);
    RelTemp segments;
    hos_segmentSet(hos, segments.handle());
    rel_forEachIn<const tagSEGMENT>(segments.get(),
                                    [list](const tagSEGMENT* segment) { segment_pathSet(segment, list); });
    return out.size();
}

// Turns the string's paths into machines. Several paths usually share a machine, and set semantics
// reduce them to one entry; a path without a machine is skipped.
int32_t hos_machineSet(const tagHOS* hos, OCL* list)
{
    RelTemp paths;
    hos_pathSet(hos, paths.handle());
    RelList out(list);
    rel_forEachIn<const tagPATH>(paths.get(), [&out](const tagPATH* path) {
        if (path->lpMachine != nullptr)
            out.add(path->lpMachine);
    });
    return out.size();
}

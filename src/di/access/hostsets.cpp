/*
 * Collects the host objects related to a unit, string, controller, segment, host CU, device or
 * path by walking the link arrays in their records. The set functions write into the caller's OCL
 * through a RelList and return the size of that list; the list functions append to a vector and
 * return its size. Where no direct link exists, an intermediate set goes into a RelTemp first, and
 * its entries are then expanded into the caller's collection. Several functions drop links whose
 * processor or CHPID is outside the current view, while those with All in their names leave that
 * test out.
 */
#include <algorithm>

#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "objs/recordcheck.h"
#include "physrec.h"
#include "relset.h"

namespace {

// A link without a processor counts as out of view, so callers pass lpHProc on without a null test
// of their own.
bool procInView(const tagHPROC* proc)
{
    return proc != nullptr && HProc_inCurrentView(proc);
}

// Each CHPID of the paths in the current view, a spanned one followed by its
// instances in the other CSSs of its mask (those without a further view test).
int32_t addChpidsOfPaths(OCL paths, OCL* set)
{
    RelList out(set);
    rel_forEachIn<const tagPATH>(paths, [&out](const tagPATH* path) {
        RECORD_CHECK(path, TYPE_PATH);
        rel_forEach<tagHCHPID>(path->vlaPathHChpids, [&out](tagHCHPID* chpid) {
            if (!HChpid_inCurrentView(chpid))
                return;
            out.add(chpid);
            // Other access modes end here; the search of the other CSSs is for spanned CHPIDs.
            if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
                return;
            // The CHPID's own CSS is not left out, so the same CHPID can come up again; this
            // relies on a repeated add leaving the set unchanged. A CSS in the mask for which no
            // instance is found is passed over.
            for (uint32_t css = 0; css < CSS_COUNT; ++css)
                if (obuChpidIsSpannedInCSS(chpid, css))
                    if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
                        out.add(instance);
        });
    });
    return out.size();
}

// The shared body of HCu_HCPSet and HCu_HCPAllSet: with all set, the view is not asked at all and
// each link contributes its HCP.
int32_t addHCPsOf(const tagHCU* hcu, OCL* set, bool all)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RelList out(set);
    rel_forEach<tagHCUPROC>(hcu->vlaHCuProcs, [&](tagHCUPROC* link) {
        if (all || procInView(link->lpHProc))
            out.add(HCuProc_getHCP(link));
    });
    return out.size();
}

// The iterator applied to each host CU of the segment, into one collection.
int32_t eachHCuOf(const tagSEGMENT* segment, OCL* out, int32_t (*each)(const tagHCU*, OCL*))
{
    // The results of the single calls are running sizes of the shared list, so they are ignored
    // rather than summed. If two host CUs bring the list to 3 and then to 5 entries, the answer is
    // 5, read from the list at the end.
    const RelList indexed(out);
    RelTemp hostCus;
    segment_HCuSet(segment, hostCus.handle());
    rel_forEachIn<const tagHCU>(hostCus.get(), [out, each](const tagHCU* hcu) { each(hcu, out); });
    return indexed.size();
}

} // namespace

// Appends without clearing the vector or looking for duplicates, and returns the total length: a
// vector that came in with 3 entries and gains 2 gives 5. hos_HDevList and controller_HDevList
// depend on this to gather several units and strings into one vector.
int32_t unit_HDevList(const tagUNIT* unit, std::vector<tagHDEV*>& vector)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    rel_forEach<const tagDEVICE>(unit->vlaDevices, [&vector](const tagDEVICE* device) {
        RECORD_CHECK(device, TYPE_DEVICE);
        // A physical device with no host device connected has nothing to contribute.
        if (device->lpHDev != nullptr)
            vector.push_back(device->lpHDev);
    });
    return static_cast<int32_t>(vector.size());
}

int32_t hos_HDevList(const tagHOS* hos, std::vector<tagHDEV*>& vector)
{
    RECORD_CHECK(hos, TYPE_HOS);
    rel_forEach<const tagUNIT>(hos->vlaUnits, [&vector](const tagUNIT* unit) { unit_HDevList(unit, vector); });
    return static_cast<int32_t>(vector.size());
}

// The strings are collected first, then hos_HDevList expands each into its units and their
// devices, all into the same vector.
int32_t controller_HDevList(const tagCONTROLLER* controller, std::vector<tagHDEV*>& vector)
{
    RelTemp strings;
    controller_hosSet(controller, strings.handle());
    rel_forEachIn<const tagHOS>(strings.get(), [&vector](const tagHOS* hos) { hos_HDevList(hos, vector); });
    return static_cast<int32_t>(vector.size());
}

int32_t dir_internalHCuSet(const tagDIR* dir, OCL* set)
{
    const tagCONTROLLER* controller = dir_findInternalController(dir);
    // Without an internal controller nothing is added, and the result is the size of the list as
    // it stands, so callers need no separate error case.
    return controller != nullptr ? controller_HCuSet(controller, set) : RelList(set).size();
}

int32_t dir_internalHDevSet(const tagDIR* dir, OCL* set)
{
    const tagHOS* hos = dir_findInternalHos(dir);
    return hos != nullptr ? hos_HDevSet(hos, set) : RelList(set).size();
}

int32_t segment_HCuHDevSet(const tagSEGMENT* segment, OCL* list)
{
    return eachHCuOf(segment, list, HCu_HDevSet);
}

// The sort runs over the whole list, not just over the devices of this host CU, so entries that
// were there before are reordered too.
int32_t HCu_sortedHDevSet(const tagHCU* hcu, OCL* list)
{
    const int32_t result = HCu_HDevSet(hcu, list);
    // The number word compared unsigned: the device number sits in its high half.
    ocl_sort(*list, [](intptr_t a, intptr_t b) -> int32_t {
        const uint32_t left = reinterpret_cast<const tagHDEV*>(a)->ulDevId;
        const uint32_t right = reinterpret_cast<const tagHDEV*>(b)->ulDevId;
        // The values are compared, not subtracted, because a difference may not fit the signed
        // result. With 0x90000000 on the left and 0x10000000 on the right, the difference
        // 0x80000000 would read as negative and put the larger number first.
        return left < right ? -1 : (left > right ? 1 : 0);
    });
    return result;
}

// Gives the physical devices behind the host devices attached to one HCP. The attachments hang on
// the processor, so those of its other channel subsystems are filtered out by CSS id. There is no
// view test here.
int32_t HCP_deviceSet(tagHCP* hcp, OCL* list)
{
    tagHPROC* proc = HCP_getHProc(hcp);
    RECORD_CHECK(proc, TYPE_HPROC);
    const uint32_t cssId = HCP_getCSId(hcp);
    RelList out(list, RelList::APPEND);
    auto visit = [&out, cssId](const tagHDEVPROC* link) {
        if (link->ulCssId == cssId && link->lpHDev != nullptr && link->lpHDev->lpDevice != nullptr)
            out.add(link->lpHDev->lpDevice);
    };
    // Attachments are spread over two arrays of the processor, and both have to be walked for a
    // complete answer.
    rel_forEach<const tagHDEVPROC>(proc->vlaHDevProcs, visit);
    rel_forEach<const tagHDEVPROC>(proc->vlaHDevProcs2, visit);
    return out.size();
}

int32_t HCu_HCPSet(const tagHCU* hcu, OCL* set)
{
    return addHCPsOf(hcu, set, false);
}

int32_t HCu_HCPAllSet(const tagHCU* hcu, OCL* set)
{
    return addHCPsOf(hcu, set, true);
}

int32_t HCu_HCuHProcSet(const tagHCU* hcu, OCL* set)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RelList out(set);
    rel_forEach<const tagHCUPROC>(hcu->vlaHCuProcs, [&out](const tagHCUPROC* link) {
        if (procInView(link->lpHProc))
            out.add(link);
    });
    return out.size();
}

// Reaches the processors through the CHPIDs of the host CU, not through its processor links as
// HCu_HCuHProcSet does. Two CHPIDs of one processor therefore offer the same processor twice.
int32_t HCu_HChpidHProcSet(const tagHCU* hcu, OCL* set)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RelList out(set);
    rel_forEach<const tagHCUCHPID>(hcu->vlaHCuChpids, [&out](const tagHCUCHPID* link) {
        if (link->lpHChpid != nullptr && procInView(link->lpHChpid->lpChpidProc))
            out.add(link->lpHChpid->lpChpidProc);
    });
    return out.size();
}

int32_t segment_HCuHCPSet(const tagSEGMENT* segment, OCL* set)
{
    return eachHCuOf(segment, set, HCu_HCPSet);
}

int32_t segment_HCuHCPAllSet(const tagSEGMENT* segment, OCL* set)
{
    return eachHCuOf(segment, set, HCu_HCPAllSet);
}

int32_t HDev_HCPSet(const tagHDEV* hdev, OCL* set)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    RelList out(set);
    rel_forEach<tagHDEVPROC>(hdev->vlaHDevProcs, [&out](tagHDEVPROC* link) {
        if (procInView(link->lpHProc))
            out.add(HDevProc_getHCP(link));
    });
    return out.size();
}

int32_t HDev_HDevProcSet(const tagHDEV* hdev, OCL* set)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    RelList out(set);
    rel_forEach<const tagHDEVPROC>(hdev->vlaHDevProcs, [&out](const tagHDEVPROC* link) {
        if (procInView(link->lpHProc))
            out.add(link);
    });
    return out.size();
}

int32_t HCu_HChpidAllSet(const tagHCU* hcu, OCL* set)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RelList out(set);
    rel_forEach<const tagHCUCHPID>(hcu->vlaHCuChpids, [&out](const tagHCUCHPID* link) {
        if (link->lpHChpid != nullptr)
            out.add(link->lpHChpid);
    });
    return out.size();
}

// Narrows the result of HCu_HChpidSet, which goes into a temporary set so that CHPIDs of other
// HCPs never enter the caller's. HCPs are matched by address, so hcp must be the very object
// HChpid_getHCP returns.
int32_t HCu_HChpidSetForHCP(const tagHCU* hcu, const tagHCP* hcp, OCL* set)
{
    RelTemp chpids;
    HCu_HChpidSet(hcu, chpids.handle());
    RelList out(set);
    rel_forEachIn<tagHCHPID>(chpids.get(), [&out, hcp](tagHCHPID* chpid) {
        if (HChpid_getHCP(chpid) == hcp)
            out.add(chpid);
    });
    return out.size();
}

int32_t HCu_HCuChpidSet(const tagHCU* hcu, OCL* set)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RelList out(set);
    rel_forEach<const tagHCUCHPID>(hcu->vlaHCuChpids, [&out](const tagHCUCHPID* link) {
        if (link->lpHChpid != nullptr && HChpid_inCurrentView(link->lpHChpid))
            out.add(link);
    });
    return out.size();
}

int32_t path_HChpidAllSet(const tagPATH* path, OCL* set)
{
    RECORD_CHECK(path, TYPE_PATH);
    RelList out(set);
    rel_forEach<const tagHCHPID>(path->vlaPathHChpids, [&out](const tagHCHPID* chpid) { out.add(chpid); });
    return out.size();
}

int32_t connTarg_HChpidSet(const void* target, OCL* set)
{
    RelTemp paths;
    connTarg_pathSet(target, paths.handle());
    return addChpidsOfPaths(paths.get(), set);
}

int32_t dir_HChpidSet(const tagDIR* dir, OCL* set)
{
    RelTemp paths;
    dir_pathSet(dir, paths.handle(), true);
    return addChpidsOfPaths(paths.get(), set);
}

int32_t cuInt_HChpidSet(const tagCUINT* cuInt, OCL* set)
{
    // cuInt_pathSet leaves out a missing upper end and a CU-to-CU linkage.
    RelTemp paths;
    cuInt_pathSet(cuInt, paths.handle());
    return addChpidsOfPaths(paths.get(), set);
}

// Starts from the physical side: the interfaces of the CU's segment are followed along their paths
// to CHPIDs, whether or not the host CU is defined to them. A host CU without a segment adds
// nothing.
int32_t HCu_reachableHChpidSet(const tagHCU* hcu, OCL* set)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    const RelList out(set);
    const tagSEGMENT* segment = HCu_findSegment(hcu);
    if (segment == nullptr)
        return out.size();
    RelTemp cuInts;
    segment_cuIntSet(segment, cuInts.handle());
    rel_forEachIn<const tagCUINT>(cuInts.get(), [set](const tagCUINT* cuInt) { cuInt_HChpidSet(cuInt, set); });
    return out.size();
}

int32_t HCu_HPartSetForHCP(const tagHCU* hcu, const tagHPROC* hproc, OCL* set, uint32_t flags)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    const RelList out(set);
    RelTemp chpids;
    // The cast treats the processor itself as the HCP, so a CHPID counts when HChpid_getHCP
    // returns the processor record, not one of its channel subsystems.
    HCu_HChpidSetForHCP(hcu, reinterpret_cast<const tagHCP*>(hproc), chpids.handle());
    rel_forEachIn<const tagHCHPID>(chpids.get(), [set, flags](const tagHCHPID* chpid) {
        // Only the low 16 bits of flags are passed on: 0x10003 arrives as 0x0003.
        HChpid_HPartSet(chpid, set, static_cast<uint16_t>(flags & 0xFFFF));
    });
    return out.size();
}

int32_t HDev_HPartECLSet(const tagHDEV* hdev, OCL* set)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    RelList out(set);
    // Adding the list once per attachment in view gives the same set as
    // adding it once: it counts only whether such an attachment exists.
    bool anyInView = false;
    rel_forEach<const tagHDEVPROC>(hdev->vlaHDevProcs,
                                   [&anyInView](const tagHDEVPROC* link) { anyInView |= procInView(link->lpHProc); });
    // The partitions belong to the device, not to a single attachment, so one processor in view is
    // enough to bring in the complete list, and with none in view nothing is added.
    if (anyInView)
        rel_forEach<const tagHPART>(hdev->vlaHParts, [&out](const tagHPART* part) { out.add(part); });
    return out.size();
}

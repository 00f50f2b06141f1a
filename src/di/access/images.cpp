/*
 * Works out which partitions and BASIC mode processors reach a device, and in what way. Entries
 * are gathered from the CHPIDs of the device's control units, sorted, merged to one per partition,
 * and then adjusted by the device's explicit candidate list before they go to the caller's lists.
 * The kind is a letter: 'A' for the access list, 'C' for the candidate list, '-' for a partition
 * the explicit list excludes and '+' for one it names although no CHPID reaches it. The last
 * function collects devices of the control units that face a CHPID over CTC connections.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/sctc.h"
#include "hi/chpidtype.h"
#include "hi/hdev.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/records.h"
#include "relset.h"

namespace {

constexpr uint32_t kBasicMode = 1;
constexpr uint32_t kLparMode = 2;
constexpr uint32_t kCandidateList = 1;
constexpr uint32_t kAccessList = 2;
constexpr uint32_t kReconfigurable = 2;
constexpr int32_t kImageTrace = 1317;

bool isShared(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode == 3 || chpid->ulAccessMode == 4;
}

// The CHPID-partition records speak for themselves unless the CHPID is
// reconfigurable on a processor that cannot share channels.
bool recordsSpeak(const tagHCHPID* chpid)
{
    return chpid->ulAccessMode != kReconfigurable || HProc_supportsOXIM(chpid->lpChpidProc);
}

} // namespace

// Appends the partitions that one CHPID reaches, and none for a processor outside LPAR mode.
// Partitions already in the vector are not looked for; imageEntries_sortAndMerge removes the
// repeats.
void HChpid_addImageEntries(const tagHCHPID* hchpid, std::vector<ImageEntry>& entries)
{
    LOCALASSERT(hchpid != nullptr && hchpid->lpChpidProc != nullptr);
    tagHPROC* proc = hchpid->lpChpidProc;
    if (proc->ulConfigMode != kLparMode)
        return;
    if (recordsSpeak(hchpid)) {
        rel_forEach<const tagHCHPIDPART>(hchpid->vlaHChpidParts, [&](const tagHCHPIDPART* link) {
            if (link->lpHPart == nullptr)
                return;
            if (link->ulLinkType != kCandidateList && link->ulLinkType != kAccessList) {
                // The list kind comes from the host: an unknown one is skipped.
                obuTrace(kImageTrace, __FILE__, __LINE__, "CHPID %02lX: partition link of list kind %lu skipped",
                         static_cast<unsigned long>(hchpid->ulChpid), static_cast<unsigned long>(link->ulLinkType));
                return;
            }
            entries.push_back({link->lpHPart, link->ulLinkType == kAccessList ? 'A' : 'C', isShared(hchpid)});
        });
        return;
    }
    // Here all partitions of the processor become entries, whether linked or not. The first access
    // list link decides the one 'A': with partitions P1, P2 and P3 and an access link to P2, the
    // kinds are C, A, C. Without such a link all are 'C'. The shared mark is false, so the
    // explicit candidate list never excludes these entries.
    const tagHPART* access = nullptr;
    rel_forEach<const tagHCHPIDPART>(hchpid->vlaHChpidParts, [&access](const tagHCHPIDPART* link) {
        if (access == nullptr && link->ulLinkType == kAccessList)
            access = link->lpHPart;
    });
    rel_forEach<tagHPART>(proc->vlaHParts, [&](tagHPART* part) {
        entries.push_back({part, part == access ? 'A' : 'C', false});
    });
}

void imageEntries_sortAndMerge(std::vector<ImageEntry>& entries)
{
    // Ordering by processor and partition name brings the entries of one partition together, which
    // the merge needs because it compares with the last kept entry alone. Stability keeps the
    // gathering order within a partition, so the shared mark that survives is that of the first
    // entry gathered.
    std::stable_sort(entries.begin(), entries.end(), [](const ImageEntry& a, const ImageEntry& b) {
        const int byProc = std::strcmp(a.part->lpHProc->szProcId, b.part->lpHProc->szProcId);
        return byProc != 0 ? byProc < 0 : std::strcmp(a.part->szName, b.part->szName) < 0;
    });
    std::vector<ImageEntry> merged;
    for (const ImageEntry& entry : entries) {
        if (!merged.empty() && merged.back().part == entry.part) {
            // Access outranks candidacy: P1 'C', P1 'A', P2 'C' becomes P1 'A', P2 'C'. An 'A' is
            // never turned back.
            if (entry.kind == 'A')
                merged.back().kind = 'A';
            continue;
        }
        merged.push_back(entry);
    }
    entries.swap(merged);
}

namespace {

// A shared entry is excluded when the explicit candidate list names other
// partitions of its processor or CSS and not itself before naming one of
// another processor or CSS.
bool excludedByList(const ImageEntry& entry, const tagHDEV* hdev)
{
    tagHCP* own = HPart_getHCP(entry.part);
    bool excluded = false;
    for (int32_t i = 0; hdev->vlaHParts != nullptr && i < vla_size(hdev->vlaHParts); ++i) {
        auto* member = reinterpret_cast<tagHPART*>(vla_get(hdev->vlaHParts, i));
        // The order of the list counts. For entry P1, a list of P2 and P3 from the same processor
        // or CSS excludes it; P2 followed by P1, or by a partition from elsewhere, does not. An
        // empty or null list excludes nothing.
        if (member == entry.part || HPart_getHCP(member) != own)
            return false;
        excluded = true;
    }
    return excluded;
}

} // namespace

namespace {

// Counts calls of HDev_imageAllSet; direct calls of HDev_imageAllSetFrom are not included.
int64_t g_imageAllSetCalls = 0;

} // namespace

int64_t HDev_imageAllSetCalls()
{
    return g_imageAllSetCalls;
}

// Goes from the device to its control units, their CHPID links and the CHPIDs. A partition reached
// over several CHPIDs is gathered several times and comes out once after the merge.
std::vector<ImageEntry> HDev_imageEntriesViaHCus(const tagHDEV* hdev)
{
    LOCALASSERT(hdev != nullptr);
    std::vector<ImageEntry> entries;
    for (intptr_t cu : vla_records(hdev->vlaHCus))
        for (intptr_t link : vla_records(reinterpret_cast<const tagHCU*>(cu)->vlaHCuChpids))
            if (const tagHCHPID* chpid = reinterpret_cast<const tagHCUCHPID*>(link)->lpHChpid)
                HChpid_addImageEntries(chpid, entries);
    imageEntries_sortAndMerge(entries);
    return entries;
}

int32_t HDev_imageAllSet(const tagHDEV* hdev, OCL* images, OCL* kinds)
{
    ++g_imageAllSetCalls;
    return HDev_imageAllSetFrom(hdev, HDev_imageEntriesViaHCus(hdev), images, kinds);
}

// True when none of the three sources of images has anything: entries over CHPIDs, the explicit
// partition list, and the device's processor records. The caller's lists then stay untouched.
bool HDev_reachesNoImage(const tagHDEV* hdev, const std::vector<ImageEntry>& entries)
{
    return entries.empty() && vla_records(hdev->vlaHParts).empty() && vla_size(hdev->vlaHDevProcs) == 0;
}

// Appends to lists that may already hold elements. If kinds is given, it grows in step with
// images, one letter per image. The entries come by value, so the marks set here do not reach the
// caller's copy.
int32_t HDev_imageAllSetFrom(const tagHDEV* hdev, std::vector<ImageEntry> entries, OCL* images, OCL* kinds)
{
    LOCALASSERT(hdev != nullptr && images != nullptr && *images != nullptr);
    if (HDev_reachesNoImage(hdev, entries))
        return 1;
    for (ImageEntry& entry : entries)
        if (entry.shared && excludedByList(entry, hdev))
            entry.kind = '-';
    // Fixed before the loop, so that the search covers the entries reached over CHPIDs and not the
    // '+' entries being added behind them.
    const size_t reached = entries.size();
    rel_forEach<tagHPART>(hdev->vlaHParts, [&](tagHPART* member) {
        for (size_t i = 0; i < reached; ++i)
            if (entries[i].part == member)
                return;
        entries.push_back({member, '+', false});
    });
    RelList outImages(images, RelList::APPEND);
    const int32_t before = outImages.size();
    const int32_t kindsBefore = kinds != nullptr ? ocl_size(*kinds) : 0;
    for (const ImageEntry& entry : entries) {
        // Without kinds a caller could not tell an excluded or unreached partition from a usable
        // one, so those are left out. For P1 'A', P2 '-' and P3 '+', images gets three partitions
        // with kinds and P1 alone without.
        if (kinds == nullptr && entry.kind != 'A' && entry.kind != 'C')
            continue;
        outImages.add(entry.part);
        if (kinds != nullptr)
            *kinds = ocl_add(*kinds, entry.kind);
    }
    // A BASIC mode processor is itself the image. Its CHPIDs gave no entries above, so it is added
    // here from the device's containers.
    OCL containers = ocl_new(4);
    HDev_HCPAllSet(hdev, &containers);
    rel_forEachIn<tagHCP>(containers, [&](tagHCP* hcp) {
        tagHPROC* proc = HCP_getHProc(hcp);
        if (proc->ulConfigMode != kBasicMode)
            return;
        outImages.add(proc);
        if (kinds != nullptr)
            *kinds = ocl_add(*kinds, 'A');
    });
    ocl_del(containers);
    LOCALASSERT(kinds == nullptr || ocl_size(*kinds) - kindsBefore == outImages.size() - before);
    return 1;
}

// Passes no kinds, so only 'A' and 'C' entries count: a partition that the explicit list excludes,
// or names without any path, gets false.
bool HPart_hasAccessToHDev(const tagHPART* hpart, const tagHDEV* hdev)
{
    OCL images = ocl_new(32);
    HDev_imageAllSet(hdev, &images, nullptr);
    const bool has = ocl_getIndex(images, reinterpret_cast<intptr_t>(hpart)) >= 0;
    ocl_del(images);
    return has;
}

namespace {

bool linksToACtcCu(const tagHCHPID* hchpid)
{
    bool found = false;
    rel_forEach<const tagHCUCHPID>(hchpid->vlaHCuChpids, [&found](const tagHCUCHPID* link) {
        found = found || (link->lpHCu != nullptr && HCu_isCTC(link->lpHCu));
    });
    return found;
}

} // namespace

// Appends to the vector and returns its whole size, including devices that were in it before the
// call.
int32_t HChpid_representativeSCTCHDevList(const tagHCHPID* hchpid, std::vector<tagHDEV*>& vector)
{
    LOCALASSERT(hchpid != nullptr);
    // A CHPID without a CTC control unit takes part in no connection either,
    // which spares building the connection list.
    if (!HChpidtype_canParticipateInSCTC(hchpid->ulType) || !linksToACtcCu(hchpid))
        return static_cast<int32_t>(vector.size());
    OCL connections = nullptr;
    SCTC_getAllConnections(&connections);
    // Kept across all connections, so that a control unit met again through another image or
    // connection does not give its devices twice.
    std::vector<const tagHCU*> met;
    for (int32_t i = 0; i < ocl_size(connections); ++i) {
        const auto* connection = reinterpret_cast<const tagSCTCCPINFO*>(ocl_at(connections, i));
        if (connection->lpCNCChpid != hchpid && connection->lpCTCChpid != hchpid)
            continue;
        // The control units facing the CHPID are the other side's, one per
        // image of the CHPID's processor that the other side addresses.
        const tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, hchpid);
        OCL images = ocl_new(8);
        SCTCCPInfo_getImageSet(connection, other, &images);
        rel_forEachIn<const tagHEADER>(images, [&](const tagHEADER* image) {
            const tagHCU* cu = SCTCCPInfo_getImageHCu(connection, other, image);
            if (cu == nullptr || std::find(met.begin(), met.end(), cu) != met.end())
                return;
            met.push_back(cu);
            rel_forEach<tagHDEV>(cu->vlaHDevs, [&vector](tagHDEV* device) { vector.push_back(device); });
        });
        ocl_del(images);
    }
    SCTC_releaseAll(&connections);
    return static_cast<int32_t>(vector.size());
}

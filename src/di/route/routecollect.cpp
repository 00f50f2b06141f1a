/*
 * Gathers into a caller's list the records that connect host CUs with channel paths, starting from
 * host CUs, segments, CU interfaces, a director plug or a whole director. Entries are CU-interface
 * links, host CU attachments and, for managed CHPIDs, two neighbouring records: the CHPID, then
 * its host CU. The public functions wrap the list in a Collection and hand it down through the
 * helpers. A chained port instead takes the entries of its whole director and keeps those with a
 * route through the port. The returned counts are the size of the whole list, earlier entries
 * included.
 */
#include "di/routecollect.h"

#include <memory>
#include <unordered_set>

#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/route.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hsctc.h"
#include "physrec.h"
#include "relset.h"

namespace {

// The caller's list: entries appended, CU-interface links only when not
// yet there (those already in the list counted too).
class Collection {
public:
    explicit Collection(OCL* list) : list_(list)
    {
        // Both the handle and the list behind it must exist; an empty list will do.
        LOCALASSERT(list != nullptr && *list != nullptr);
        for (int32_t i = 0; i < ocl_size(*list); ++i) {
            const auto* entry = reinterpret_cast<const tagHEADER*>(ocl_at(*list, i));
            if (entry != nullptr && entry->type == TYPE_CUINTCU)
                links_.insert(entry);
        }
    }
    // The result of ocl_add is written back, so the caller's handle follows the list. There is no
    // check for duplicates here: a host CU has to be repeated after each of its managed CHPIDs.
    void append(const void* entry) { *list_ = ocl_add(*list_, reinterpret_cast<intptr_t>(entry)); }
    void addLink(const void* link)
    {
        if (links_.insert(link).second)
            append(link);
    }
    // Every CU-interface link of the list.
    void addLinks(OCL links)
    {
        rel_forEachIn<const tagCUINTCU>(links, [this](const tagCUINTCU* link) { addLink(link); });
    }
    OCL* handle() const { return list_; }
    int32_t size() const { return ocl_size(*list_); }

private:
    OCL* list_;
    std::unordered_set<const void*> links_;
};

void collectCuIntCus(OCL cuInts, Collection* out)
{
    rel_forEachIn<const tagCUINT>(cuInts, [out](const tagCUINT* cuInt) {
        RelTemp links;
        cuInt_getCuIntCus(cuInt, links.handle());
        out->addLinks(links.get());
    });
}

// Links come first, then the attachments whose CHPID is in the current view, then the managed
// CHPIDs as pairs. With leaveOutManaged no pair is written.
void collectHCu(const tagHCU* hostCu, Collection* out, bool leaveOutManaged)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    RelTemp links;
    HCu_getCuIntCus(hostCu, links.handle());
    HCu_getSourceCuIntCus(hostCu, links.handle());
    out->addLinks(links.get());
    rel_forEach<const tagHCUCHPID>(hostCu->vlaHCuChpids, [out](const tagHCUCHPID* attachment) {
        if (HChpid_inCurrentView(attachment->lpHChpid))
            out->append(attachment);
    });
    if (leaveOutManaged)
        return;
    rel_forEach<tagHCUPROC>(hostCu->vlaHCuProcs, [&](tagHCUPROC* cuProc) {
        if (cuProc->ulMngdChpidCount == 0 || !HProc_inCurrentView(cuProc->lpHProc))
            return;
        RelTemp managed;
        HCP_getManagedHChpids(HCuProc_getHCP(cuProc), managed.handle());
        rel_forEachIn<const tagHCHPID>(managed.get(), [&](const tagHCHPID* chpid) {
            // The host CU directly follows each managed CHPID. For managed CHPIDs A and B the list
            // gets A, CU, B, CU, and collectChainedPort relies on that order.
            out->append(chpid);
            out->append(hostCu);
        });
    });
}

void collectHCuSet(OCL hostCus, Collection* out, bool leaveOutManaged)
{
    rel_forEachIn<const tagHCU>(hostCus, [&](const tagHCU* hostCu) { collectHCu(hostCu, out, leaveOutManaged); });
}

// Links come both from the segment's CU interfaces and from its host CUs; one found both ways is
// added once.
void collectSegment(const tagSEGMENT* segment, Collection* out, bool leaveOutManaged)
{
    RelTemp cuInts;
    segment_cuIntSet(segment, cuInts.handle());
    collectCuIntCus(cuInts.get(), out);
    RelTemp hostCus;
    segment_HCuSet(segment, hostCus.handle());
    collectHCuSet(hostCus.get(), out, leaveOutManaged);
}

// The entries are copied in order and without a duplicate check, so a CHPID and its host CU stay
// together. Taking the same path twice would list its entries twice.
void collectPath(const tagPATH* path, Collection* out, bool leaveOutManaged)
{
    RelTemp entries;
    path_HCuChpidSet(path, entries.handle(), leaveOutManaged);
    rel_forEachIn<const tagHEADER>(entries.get(), [out](const tagHEADER* entry) { out->append(entry); });
}

bool hasRouteThrough(OCL pair, const tagDIRPORT* port)
{
    return HCuChpids_getRoutes(pair, port)->size() > 0;
}

// The entries of the chained port's director that have a route through the
// port itself.
void collectChainedPort(const tagDIRPORT* port, Collection* out, bool leaveOutManaged)
{
    RelTemp entries;
    // A temporary list is filled first, as only entries that pass the route test may reach the
    // caller's. The last argument limits the CHPIDs to the current view.
    dir_collectHCuChpids(port->lpDirSoc->lpDir, entries.handle(), leaveOutManaged, false);
    const int32_t count = ocl_size(entries.get());
    for (int32_t i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const tagHEADER*>(ocl_at(entries.get(), i));
        // An entry that is no CHPID stands alone, while a CHPID is the first half of a pair. For
        // link, CHPID, host CU, attachment the rounds start at 0, 1 and 3.
        if (entry->type != TYPE_HCHPID) {
            if (HCuChpids_getRoutesForOne(entry, port)->size() > 0)
                out->append(entry);
            continue;
        }
        LOCALASSERT(i + 1 < count);
        // The increment steps over the host CU, which the loop would otherwise take for an entry
        // of its own.
        const auto* hostCu = reinterpret_cast<const tagHEADER*>(ocl_at(entries.get(), ++i));
        RECORD_CHECK(hostCu, TYPE_HCU);
        RelTemp pair;
        RelList both(pair.handle(), RelList::APPEND);
        both.add(entry);
        both.add(hostCu);
        // Both halves go in or neither does, so that the pairs stay whole for the next reader.
        if (hasRouteThrough(pair.get(), port)) {
            out->append(entry);
            out->append(hostCu);
        }
    }
}

// For a chained port routes decide what belongs to it. An unchained one gives the connections of
// its paths and, if its socket has a host port, those of that port's host CUs.
void collectDirPort(const tagDIRPORT* port, Collection* out, bool leaveOutManaged)
{
    RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
    if (dirPort_findChainedDirPort(port) != nullptr) {
        collectChainedPort(port, out, leaveOutManaged);
        return;
    }
    RelTemp paths;
    dirPort_pathSet(port, paths.handle(), false);
    rel_forEachIn<const tagPATH>(paths.get(), [&](const tagPATH* path) { collectPath(path, out, leaveOutManaged); });
    const tagHPORT* hostPort = port->lpDirSoc->lpHPort;
    if (hostPort == nullptr)
        return;
    RelTemp hostCus;
    rel_forEach<const tagHCU>(hostPort->vlaHCus,
                              [&hostCus](const tagHCU* hostCu) { RelList(hostCus.handle()).add(hostCu); });
    collectHCuSet(hostCus.get(), out, leaveOutManaged);
}

// Whether a director link of this director reaches the CU's segment.
bool segmentHangsOn(const tagHCU* hostCu, const tagDIR* dir)
{
    const tagSEGMENT* segment = HCu_findSegment(hostCu);
    if (segment == nullptr)
        return false;
    RelTemp links;
    segment_dirLinkSet(segment, links.handle());
    for (int32_t i = 0; i < ocl_size(links.get()); ++i)
        if (dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(ocl_at(links.get(), i)))->lpDir == dir)
            return true;
    return false;
}

} // namespace

// The result is the size of the list, not the number added: three entries before and two new ones
// give five.
int32_t HCuSet_collectHCuChpids(OCL hostCus, OCL* hostLinks, bool leaveOutManaged)
{
    Collection out(hostLinks);
    collectHCuSet(hostCus, &out, leaveOutManaged);
    return out.size();
}

int32_t segment_collectHCuChpids(const tagSEGMENT* segment, OCL* hostLinks, bool leaveOutManaged)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    Collection out(hostLinks);
    collectSegment(segment, &out, leaveOutManaged);
    return out.size();
}

// One Collection serves all the segments, so a link shared by two of them is added once.
int32_t segmentSet_collectHCuChpids(OCL segments, OCL* hostLinks, bool leaveOutManaged)
{
    Collection out(hostLinks);
    rel_forEachIn<const tagSEGMENT>(segments,
                                    [&](const tagSEGMENT* segment) { collectSegment(segment, &out, leaveOutManaged); });
    return out.size();
}

// Each CU interface is widened to its segment, so connections of the segment's other interfaces
// are collected too.
int32_t cuIntSet_collectHCuChpids(OCL cuInts, OCL* hostLinks, bool leaveOutManaged)
{
    RelTemp segments;
    rel_forEachIn<const tagCUINT>(
        cuInts, [&segments](const tagCUINT* cuInt) { RelList(segments.handle()).add(cuInt_findSegment(cuInt)); });
    return segmentSet_collectHCuChpids(segments.get(), hostLinks, leaveOutManaged);
}

int32_t dirPL_collectHCuChpids(const tagHEADER* plug, OCL* hostLinks, bool leaveOutManaged)
{
    LOCALASSERT(plug != nullptr && (plug->type == TYPE_DIRLINK || plug->type == TYPE_DIRPORT));
    if (plug->type == TYPE_DIRLINK) {
        RelTemp cuInts;
        dirLink_cuIntSet(reinterpret_cast<const tagDIRLINK*>(plug), cuInts.handle());
        return cuIntSet_collectHCuChpids(cuInts.get(), hostLinks, leaveOutManaged);
    }
    Collection out(hostLinks);
    collectDirPort(reinterpret_cast<const tagDIRPORT*>(plug), &out, leaveOutManaged);
    return out.size();
}

// Sorts the CHPIDs by how they reach the director: by dynamic switch number, by entering it, or by
// entering another director of the set from dir_dirSet. The first two bring the whole path, the
// third only chosen attachments.
int32_t dir_collectHCuChpids(const tagDIR* dir, OCL* hostLinks, bool, bool allChpids)
{
    RECORD_CHECK(dir, TYPE_DIR);
    Collection out(hostLinks);
    RelTemp fabricList;
    dir_dirSet(dir, fabricList.handle());
    std::unordered_set<const tagDIR*> fabric;
    rel_forEachIn<const tagDIR>(fabricList.get(), [&fabric](const tagDIR* other) { fabric.insert(other); });
    const bool hasSwitch = dir->lpHSwitch != nullptr;
    // The zero for a director without a host switch is never compared, since hasSwitch is tested
    // first.
    const uint32_t switchNumber = hasSwitch ? dir->lpHSwitch->ulSwitchNum : 0;
    // A path shared by several CHPIDs (a spanned CHPID's instances) brings
    // its connections once.
    std::unordered_set<const tagPATH*> pathsTaken;
    auto takePath = [&](const tagPATH* path) {
        if (pathsTaken.insert(path).second)
            collectPath(path, &out, false);
    };
    RelTemp chpids;
    HChpid_allSet(chpids.handle());
    rel_forEachIn<const tagHCHPID>(chpids.get(), [&](const tagHCHPID* chpid) {
        if (chpid->lpPath == nullptr || (!allChpids && !HChpid_inCurrentView(chpid)))
            return;
        // The switch number counts even if the path enters elsewhere: with dynamic switch 5 and an
        // entry at switch 3, the path is still taken whole for director 5. Tested after the entry
        // director, such a CHPID would still need this case before the narrower one below.
        if (hasSwitch && HChpid_isTambo(chpid) && chpid->eDynamicSwIdPresent == 'Y' &&
            chpid->ulDynamicSwId == switchNumber) {
            takePath(chpid->lpPath);
            return;
        }
        const tagDIRPORT* entry = path_findFirstDirPort(chpid->lpPath);
        if (entry == nullptr)
            return;
        const tagDIR* entryDir = entry->lpDirSoc->lpDir;
        if (entryDir == dir) {
            takePath(chpid->lpPath);
            return;
        }
        if (fabric.count(entryDir) == 0)
            return;
        rel_forEach<const tagHCUCHPID>(chpid->vlaHCuChpids, [&](const tagHCUCHPID* attachment) {
            // The CHPID enters elsewhere, so an attachment counts only if its CU's segment has a
            // link on this director; CTCs count without that test.
            if (HCu_isCTC(attachment->lpHCu) || segmentHangsOn(attachment->lpHCu, dir))
                out.append(attachment);
        });
    });
    RelTemp cuInts;
    dir_cuIntSet(dir, cuInts.handle(), true);
    collectCuIntCus(cuInts.get(), &out);
    return out.size();
}

// Ends are tried in index order and a null one is passed over. The result is null when no end is a
// director port.
tagDIRPORT* path_findFirstDirPort(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(path); ++i) {
        tagHEADER* below = cmInt_logSubOrPatchport(logcableSrc_getSubCmInt(path, i));
        if (below != nullptr && below->type == TYPE_DIRPORT)
            return reinterpret_cast<tagDIRPORT*>(below);
    }
    return nullptr;
}

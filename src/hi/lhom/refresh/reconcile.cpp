// The links one host record named, as triples, against the links its object
// has: those the host no longer names go, the named ones are made, and those
// new to the configuration go into the refresh's new link sets.
#include <cstring>

#include "savedlinks.h"

#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kTraceRefresh = 10000;

HObjLinkTriple* tripleAt(OCL triples, int32_t index)
{
    return reinterpret_cast<HObjLinkTriple*>(ocl_at(triples, index));
}

// A null list counts as empty, so the loops over triples need no null test of their own.
int32_t count(OCL triples)
{
    return triples != nullptr ? ocl_size(triples) : 0;
}

void* member(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<void*>(vla_get(array, index));
}

// Unlinks every member of the object's array that no triple names, last to
// first; the first failing code.
int32_t unlinkUnnamed(void* object, tagVLA* array, OCL triples)
{
    // Going down keeps the indexes still to be visited valid when an unlink takes a member out:
    // after the one at 2 has gone, those at 1 and 0 have not moved.
    for (int32_t i = vla_size(array) - 1; i >= 0; --i) {
        void* other = member(array, i);
        // Without a triple list nothing is named, and every member of the array is unlinked.
        if (triples != nullptr && hiRefresh_findTriple(object, other, triples) != nullptr)
            continue;
        if (const int32_t rc = HObjs_unlink(object, other); rh_failed(rc))
            return rc;
    }
    return 0;
}

OCL appended(OCL set, const HObjLinkTriple& triple)
{
    // The set gets a copy of its own because readLists deletes the triples it passed in as soon as
    // the reconciling is done.
    HObjLinkTriple* copy = hiRefresh_newTriple();
    *copy = triple;
    // The set is created with its first triple, so callers must store the returned pointer back
    // into the set they passed.
    return ocl_add(set != nullptr ? set : ocl_new(256), reinterpret_cast<intptr_t>(copy));
}

// The host named an object of a kind the record's object does not link.
int32_t refused(const char* owner, const void* second)
{
    // The trace gives the numeric type of the object refused; the code returned ends the read.
    // Links made for earlier triples of the same list are not taken back here.
    obuTrace(kTraceRefresh, __FILE__, __LINE__, "%s links refused: an object of type %lu", owner,
             static_cast<unsigned long>(static_cast<const tagHEADER*>(second)->type));
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

uint32_t typeOf(const void* object)
{
    return HObj_check(object)->hdr.type;
}

// Each triple must start at the object whose record was read, since the reconciling below looks
// only at the second object and takes the first for granted.
void checkOwner(void* object, uint32_t type, OCL triples)
{
    HObj_check(object, type);
    for (int32_t i = 0, n = count(triples); i < n; ++i)
        LOCALASSERT(tripleAt(triples, i)->first == object);
}

// The object's own triples checked and the members of its array that no
// triple names unlinked.
int32_t dropUnnamed(void* object, uint32_t type, tagVLA* array, OCL triples)
{
    checkOwner(object, type, triples);
    return unlinkUnnamed(object, array, triples);
}

} // namespace

// Only the coupling-facility devices are pruned against the triples; links to partitions and to
// other CHPIDs that the host does not name are not removed here. What follows depends on the type
// of the second object, and an unexpected type ends the read.
int32_t hiRefresh_reconcileChpidLinks(tagHCHPID* chpid, OCL triples)
{
    int32_t rc = dropUnnamed(chpid, TYPE_HCHPID, chpid->vlaCFHDevs, triples);
    if (rh_failed(rc))
        return rc;
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    for (int32_t i = 0, n = count(triples); i < n; ++i) {
        const HObjLinkTriple& t = *tripleAt(triples, i);
        switch (typeOf(t.second)) {
        case TYPE_HCHPID:
            // Whether a pair is new is judged by the links saved for the refresh, not by what the
            // CHPID is linked to at this moment.
            if (!hiRefresh_isSaved(SavedKind::CFPair, chpid, t.second))
                sets.cfHChpidHChpid = appended(sets.cfHChpidHChpid, t);
            if (rc = HObjs_link(chpid, t.second); rh_failed(rc))
                return rc;
            break;
        case TYPE_HDEV:
            HObjs_link(chpid, t.second);
            break;
        case TYPE_HPART:
            // The triple's qualifier goes along with this pair, which the plain two-object link of
            // the other cases does not carry.
            HChpidPart_createAndLink(chpid, static_cast<tagHPART*>(t.second), t.qualifier);
            break;
        default:
            return refused("CHPID", t.second);
        }
    }
    return rc;
}

// A control unit may be linked to ports only through its lists; ports the triples do not name are
// unlinked first.
int32_t hiRefresh_reconcileCuLinks(tagHCU* cu, OCL triples)
{
    int32_t rc = dropUnnamed(cu, TYPE_HCU, cu->vlaHPorts, triples);
    if (rh_failed(rc))
        return rc;
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    for (int32_t i = 0, n = count(triples); i < n; ++i) {
        const HObjLinkTriple& t = *tripleAt(triples, i);
        if (typeOf(t.second) != TYPE_HPORT)
            return refused("control unit", t.second);
        // Must come before the link below, which would put the port into the array and make it
        // look old. The pruning above does not disturb the test, as it removes only ports that no
        // triple names.
        if (vla_findObjIndex(cu->vlaHPorts, reinterpret_cast<intptr_t>(t.second)) < 0)
            sets.hcuHPort = appended(sets.hcuHPort, t);
        if (rc = HObjs_link(cu, t.second); rh_failed(rc))
            return rc;
    }
    return rc;
}

// Gives the device an attachment to each processor its control unit is attached to, by filling a
// record as the host would send it and passing it through the usual update and link calls. It may
// run only in the refresh state.
int32_t hiRefresh_attachDeviceToCuProcessors(tagHDEV* device, tagHCU* cu)
{
    LOCALASSERT(hi_getHostState() == HISTATE_REFRESH);
    // Does nothing, with a good code, unless the device is already linked to the control unit and
    // that unit's status is known.
    if (vla_findObjIndex(device->vlaHCus, reinterpret_cast<intptr_t>(cu)) < 0 ||
        (cu->wStatus & HOBJS_STATUS_UNKNOWN) != 0)
        return 0;
    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        auto* attachment = reinterpret_cast<tagHCUPROC*>(HObj_check(member(cu->vlaHCuProcs, i), TYPE_HCUPROC));
        // An attachment or processor of unknown status is passed over and the rest are still
        // handled; during a UPKO load neither is expected.
        if ((attachment->wStatus & HOBJS_STATUS_UNKNOWN) != 0) {
            LOCALASSERT(!getUPKOLoad());
            continue;
        }
        tagHCP* hcp = HCuProc_getHCP(attachment);
        tagHPROC* proc = HCP_getHProc(hcp);
        if ((proc->wStatus & HOBJS_STATUS_UNKNOWN) != 0) {
            LOCALASSERT(!getUPKOLoad());
            continue;
        }
        // Starts zeroed, so fields other than the device number, processor name and channel
        // subsystem reach the update as 0.
        LHDAI record{};
        record.ulDevId = static_cast<int32_t>(device->ulDevId);
        std::memcpy(record.szProcId, proc->szProcId, sizeof record.szProcId);
        record.ulCssId = static_cast<int32_t>(HCP_getCSId(hcp));
        tagHDEVPROC* made = nullptr;
        if (const int32_t rc = HDevProc_updateFromLHDAI(&made, &record); rh_failed(rc))
            return rc;
        // Through its record's partners: the link of a multi-CSS
        // processor's attachment is to the processor, under its CSS.
        if (const int32_t rc = HDevProc_linkLoaded(made, &record); rh_failed(rc))
            return rc;
    }
    return 0;
}

int32_t hiRefresh_reconcileDeviceLinks(tagHDEV* device, OCL triples)
{
    int32_t rc = dropUnnamed(device, TYPE_HDEV, device->vlaHCus, triples);
    if (rh_failed(rc))
        return rc;
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    for (int32_t i = 0, n = count(triples); i < n; ++i) {
        const HObjLinkTriple& t = *tripleAt(triples, i);
        switch (typeOf(t.second)) {
        case TYPE_HCU:
            // Tested before the link is made, while the array still shows the state from before
            // this triple; a control unit named twice is therefore recorded as new once.
            if (vla_findObjIndex(device->vlaHCus, reinterpret_cast<intptr_t>(t.second)) < 0) {
                HObjLinkTriple* copy = hiRefresh_newTriple();
                *copy = t;
                // Created on first use, so the pointer stays null when the refresh finds no new
                // link of this kind.
                if (sets.hdevHCu == nullptr)
                    sets.hdevHCu = sta_new(32, 2.0f, 0);
                sets.hdevHCu = sta_add(sets.hdevHCu, copy);
            }
            if (rc = HObjs_link(device, t.second); rh_failed(rc))
                return rc;
            // Has to follow the link above: for a control unit not yet among the device's own, the
            // call returns without attaching anything.
            if (rc = hiRefresh_attachDeviceToCuProcessors(device, static_cast<tagHCU*>(t.second)); rh_failed(rc))
                return rc;
            break;
        case TYPE_HPART:
            if (rc = HObjs_link(device, t.second); rh_failed(rc))
                return rc;
            break;
        default:
            return refused("device", t.second);
        }
    }
    return rc;
}

// One instance serves the whole program; it is built on the first call, and readers see its
// initial values until hiRefresh_readSettings has run.
HiRefreshSettings& hiRefresh_settings()
{
    static HiRefreshSettings settings;
    return settings;
}

void hiRefresh_readSettings()
{
    // Comparing with FALSE turns any nonzero profile value into true.
    hiRefresh_settings().reconsiderAllPortChpids = GetProfileBoolean("KWB", "ResyncReconsiderAllPortChpids") != FALSE;
}

// Unlike the other reconcilers, this one only checks the triples' owner and unlinks nothing, so a
// port keeps links that its lists do not name.
int32_t hiRefresh_reconcilePortLinks(tagHPORT* port, OCL triples)
{
    checkOwner(port, TYPE_HPORT, triples);
    const bool allNew = hiRefresh_settings().reconsiderAllPortChpids;
    int32_t rc = 0;
    HiNewLinkSets& sets = hiRefresh_newLinkSets();
    for (int32_t i = 0, n = count(triples); i < n; ++i) {
        const HObjLinkTriple& t = *tripleAt(triples, i);
        switch (typeOf(t.second)) {
        case TYPE_HCHPID:
            // With the setting on, every port-CHPID pair the host names goes into the new set,
            // even a saved one. With it off, only pairs that were not saved do. Port-to-port pairs
            // below do not depend on it.
            if (allNew || !hiRefresh_isSaved(SavedKind::PortChpid, port, t.second))
                sets.hportHChpid = appended(sets.hportHChpid, t);
            break;
        case TYPE_HPORT:
            if (!hiRefresh_isSaved(SavedKind::PortPort, port, t.second))
                sets.hportHPort = appended(sets.hportHPort, t);
            break;
        default:
            return refused("port", t.second);
        }
        // Reached for both accepted types, new or not, so a saved link is made again as well; a
        // refused type has already returned.
        if (rc = HObjs_link(port, t.second); rh_failed(rc))
            return rc;
    }
    return rc;
}

// Cable sources: the objects chains hang from, and their lists of chain
// heads.
#include "cmrec.h"
#include "di/cmint.h"
#include "di/dirsoc.h"
#include "objs/array.h"
#include "physrec.h"

namespace {

// The fixed head array and count of a channel path or crossbar link.
struct FixedHeads {
    // Both members point into the source record itself, so a write through them changes that
    // record and a later read of the count sees the change.
    tagHEADER** heads = nullptr;
    int32_t* count = nullptr;
};

// Null members for another kind.
FixedHeads fixedHeads(const void* source)
{
    switch (cmrec_type(source)) {
    case TYPE_PATH:
        return {cmrec_as<tagPATH>(source)->lpSubs, &cmrec_as<tagPATH>(source)->lConnCount};
    case TYPE_LINK:
        return {cmrec_as<tagLINK>(source)->lpSubs, &cmrec_as<tagLINK>(source)->lSubCount};
    default:
        return {};
    }
}

// The heads of a channel path, crossbar link, director link or device
// interface; their number. Another kind is an internal failure.
int32_t sourceHeads(const void* source, tagHEADER* const** heads)
{
    // Path and link records keep their heads in fixed arrays and are settled here; the null member
    // sends the other kinds on to the switch, where the heads come from a vla.
    if (FixedHeads fixed = fixedHeads(source); fixed.heads != nullptr) {
        *heads = fixed.heads;
        return *fixed.count;
    }
    switch (cmrec_type(source)) {
    case TYPE_DIRLINK:
        return cmrec_vlaHeads(cmrec_as<tagDIRLINK>(source)->vlaSubs, heads);
    case TYPE_DEVINT:
        return cmrec_vlaHeads(cmrec_as<tagDEVINT>(source)->vlaHosInts, heads);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Narrower than sourceHeads, which also takes a device interface: the logcableSrc functions serve
// only these three kinds.
void checkLogicalSource(const void* source)
{
    const OBJTYPEID type = cmrec_type(source);
    LOCALASSERT(type == TYPE_PATH || type == TYPE_LINK || type == TYPE_DIRLINK);
}

} // namespace

// Starts at the object itself, not at its upper neighbour, so a source passed in comes straight
// back. From a connector it climbs lpUpper until a source turns up; null means the topmost
// connector hangs from nothing. A start at a HOSINT, PORT or DIRPORT is an internal failure.
tagHEADER* cableSrc_logSuper(const void* object)
{
    for (auto* q = cmrec_hdr(object); q != nullptr; q = cmrec_as<tagCONNECTOR>(q)->lpUpper) {
        switch (q->type) {
        case TYPE_CONNECTOR:
            break;
        case TYPE_CUINT:
        case TYPE_DEVINT:
        case TYPE_DIRLINK:
        case TYPE_LINK:
        case TYPE_PATH:
            return q;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return nullptr;
}

tagHEADER* cableSrc_subObj(const void* source, int32_t index)
{
    tagHEADER* const* heads;
    const int32_t count = sourceHeads(source, &heads);
    // One index past the end is accepted: with 3 heads, 0 to 2 give a head, 3 gives null and 4
    // fails. This is also what lets a caller ask an empty source for head 0.
    LOCALASSERT(index >= 0 && index <= count);
    return index < count ? heads[index] : nullptr;
}

tagHEADER* cableSrc_logSub(const void* source, int32_t index)
{
    return cmInt_logSub(cableSrc_subObj(source, index));
}

// Reaches the same cable end as cableSrc_logSub, but walks the connectors itself to see whether
// object is the source, a connector on the way or the end. The answer in via holds even when an
// open chain makes the result null.
tagHEADER* cableSrc_logSubVia(const void* source, int32_t index, const void* object, int32_t* via)
{
    LOCALASSERT(via != nullptr);
    *via = source == object ? 1 : 0;
    tagHEADER* q = cableSrc_subObj(source, index);
    while (q != nullptr) {
        if (q == object)
            *via = 1;
        if (q->type != TYPE_CONNECTOR)
            return cmInt_logSub(q);
        q = cmrec_as<tagCONNECTOR>(q)->lpLower;
    }
    return nullptr;
}

// Swaps one downward reference and returns 1, or returns 0 when oldObject does not hang directly
// from source. The upward pointers of both objects stay untouched, so the caller has to set them
// separately.
int32_t cableSrc_replaceSubOnce(void* source, void* newObject, const void* oldObject)
{
    const auto old = cmrec_hdr(oldObject);
    switch (cmrec_type(source)) {
    case TYPE_CONNECTOR: {
        auto* connector = static_cast<tagCONNECTOR*>(source);
        LOCALASSERT(connector->wKind == CONNECTOR_PATCHPORT);
        // The save precedes the comparison, so a call that returns 0 has saved the connector as
        // well.
        physrec_save(connector);
        if (connector->lpLower != old)
            return 0;
        connector->lpLower = cmrec_hdr(newObject);
        return 1;
    }
    case TYPE_DIRLINK: {
        auto* link = static_cast<tagDIRLINK*>(source);
        const int32_t at = vla_findObjIndex(link->vlaSubs, reinterpret_cast<intptr_t>(old));
        if (at < 0)
            return 0;
        dirLink_putSub(link, at, newObject);
        return 1;
    }
    case TYPE_PATH:
    case TYPE_LINK: {
        FixedHeads fixed = fixedHeads(source);
        undo_save(cmrec_hdr(source));
        for (int32_t i = 0; i < *fixed.count; ++i) {
            // Stops at the first match; a second entry for the same object would stay in the list.
            if (fixed.heads[i] == old) {
                fixed.heads[i] = cmrec_hdr(newObject);
                return 1;
            }
        }
        return 0;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

tagHEADER* cableSrc_usOrOurConnectorBelow(const void* source, int32_t x, int32_t y)
{
    const tagHEADER* candidate = nullptr;
    switch (cmrec_type(source)) {
    case TYPE_CONNECTOR:
        candidate = cmrec_hdr(source);
        break;
    case TYPE_DIRLINK:
    case TYPE_PATH:
    case TYPE_LINK:
        // Index 0 is allowed at count 0, so an empty source leaves the candidate null and the
        // source itself becomes the answer.
        candidate = cableSrc_subObj(source, 0);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    if (cmrec_type(candidate) == TYPE_CONNECTOR) {
        const auto* connector = cmrec_as<tagCONNECTOR>(candidate);
        const RECT& rc = connector->cm.place.rc;
        // The layout's line values run x, y, x, y...: the fourth is the
        // second point's y.
        if (rc.left < x && x < rc.right && connector->ownLine.lPointCount != 0 && y < connector->ownLine.aPoints[1].y)
            return cmrec_hdr(candidate);
    }
    return cmrec_hdr(source);
}

int32_t logcableSrc_getnSubCmInts(const void* source)
{
    checkLogicalSource(source);
    tagHEADER* const* heads;
    return sourceHeads(source, &heads);
}

tagHEADER* logcableSrc_getSubCmInt(const void* source, int32_t index)
{
    checkLogicalSource(source);
    tagHEADER* const* heads;
    const int32_t count = sourceHeads(source, &heads);
    LOCALASSERT(index >= 0 && index < count);
    return heads[index];
}

void logcableSrc_insertSubCmInt(void* source, void* head, int32_t index)
{
    checkLogicalSource(source);
    if (cmrec_type(source) == TYPE_DIRLINK) {
        dirLink_addSub(static_cast<tagDIRLINK*>(source), head, index);
        return;
    }
    FixedHeads fixed = fixedHeads(source);
    // An index equal to the count appends. The count must be below the maximum beforehand, as the
    // array has to hold one more: inserting at 3 into 3 heads makes 4.
    LOCALASSERT(index >= 0 && index <= *fixed.count && *fixed.count < CABLESRC_MAX_HEADS);
    undo_save(cmrec_hdr(source));
    // Takes the count as it was before the insertion, so the increment has to come after this
    // call.
    array_insertAt(reinterpret_cast<intptr_t>(head), reinterpret_cast<intptr_t*>(fixed.heads), index, *fixed.count);
    ++*fixed.count;
}

// The head must be in the list: for a path or link the count drops by one without a check that
// anything was found. Only the list changes; the upward pointer of the head is left alone.
void logcableSrc_removeSubCmInt(void* source, const void* head)
{
    checkLogicalSource(source);
    if (cmrec_type(source) == TYPE_DIRLINK) {
        vla_removeObj(static_cast<tagDIRLINK*>(source)->vlaSubs, reinterpret_cast<intptr_t>(head));
        return;
    }
    FixedHeads fixed = fixedHeads(source);
    undo_save(cmrec_hdr(source));
    array_removeObjFromArray(reinterpret_cast<intptr_t>(head), reinterpret_cast<intptr_t*>(fixed.heads), *fixed.count);
    --*fixed.count;
}

tagHEADER* logcableSrc_getSPConverter(const void* source)
{
    // This test has to come first, because logcableSrc_getSubCmInt fails on index 0 of an empty
    // source.
    if (logcableSrc_getnSubCmInts(source) == 0)
        return nullptr;
    // Only the first chain is examined, and only down to its first object that is not a patch
    // port. A converter of the opposite direction there gives null.
    tagHEADER* top = skipAllPatchportsDownwards(logcableSrc_getSubCmInt(source, 0));
    return physObj_isConverter(top) && cmrec_as<tagCONNECTOR>(top)->wKind == CONNECTOR_SERIAL_TO_PARALLEL ? top
                                                                                                          : nullptr;
}

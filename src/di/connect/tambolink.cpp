// Serial links and the patchport runs of fibre connections.
#include "di/tambolink.h"

#include "cmrec.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "objs/imt.h"
#include "physrec.h"

namespace {

tagCONNECTOR* asConnector(void* object)
{
    RECORD_CHECK(object, TYPE_CONNECTOR);
    return static_cast<tagCONNECTOR*>(object);
}

tagCONNECTOR* asPatchport(void* object)
{
    LOCALASSERT(physObj_isPatchport(object));
    return static_cast<tagCONNECTOR*>(object);
}

void clearOrientation(tagCONNECTOR* connector)
{
    connector->wOrientation &= static_cast<uint16_t>(~CONNECTOR_ORIENTATION);
}

void clearPermanent(void* cableEnd)
{
    static_cast<tagCMINT*>(cableEnd)->wCmIntFlags &= static_cast<uint16_t>(~CMINT_PERMANENT);
}

// For neighbours that may be missing. Like the other saves, it has to come before the record is
// changed.
void logIf(void* record)
{
    if (record != nullptr)
        undo_save(cmrec_hdr(record));
}

// Puts newObject in oldObject's place directly below the object above.
void replaceBelow(tagHEADER* above, void* newObject, const void* oldObject)
{
    // The caller saves the object above first. A CU interface or director port at the top of a run
    // holds its neighbour in its super link, although that neighbour lies below it. Director links
    // and paths have several slots, and each one that holds the old object is changed.
    switch (cmrec_type(above)) {
    case TYPE_CONNECTOR:
        cmrec_as<tagCONNECTOR>(above)->lpLower = cmrec_hdr(newObject);
        break;
    case TYPE_CUINT:
    case TYPE_DIRPORT:
        cmInt_setSuperObj(above, newObject);
        break;
    case TYPE_DIRLINK: {
        auto* link = cmrec_as<tagDIRLINK>(above);
        for (int32_t i = 0; i < physrec_count(link->vlaSubs); ++i)
            if (vla_get(link->vlaSubs, i) == reinterpret_cast<intptr_t>(oldObject))
                dirLink_putSub(link, i, newObject);
        break;
    }
    case TYPE_PATH: {
        auto* path = cmrec_as<tagPATH>(above);
        for (int32_t i = 0; i < path->lConnCount; ++i)
            if (path->lpSubs[i] == oldObject)
                path->lpSubs[i] = cmrec_hdr(newObject);
        break;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Takes the object out from directly below the object above, leaving a gap.
void removeBelow(tagHEADER* above, const void* object)
{
    // Unlike replaceBelow, this does not take a CU interface above; that ends in the assertion.
    switch (cmrec_type(above)) {
    case TYPE_CONNECTOR:
        cmrec_as<tagCONNECTOR>(above)->lpLower = nullptr;
        break;
    case TYPE_DIRLINK:
        dirLink_delSub(cmrec_as<tagDIRLINK>(above), object);
        break;
    case TYPE_DIRPORT:
        cmrec_as<tagDIRPORT>(above)->lpSuper = nullptr;
        break;
    case TYPE_PATH:
        logcableSrc_removeSubCmInt(above, object);
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The types at which a walk over connectors stops. The type is read from the object, so callers
// test for null first.
bool endsPositionWalk(OBJTYPEID type)
{
    return type == TYPE_CUINT || type == TYPE_DIRLINK || type == TYPE_DIRPORT || type == TYPE_LINK || type == TYPE_PATH;
}

// The first non-zero lane of a connector above the patchport; 0 at a cable
// source or the top.
int32_t nextAssignedPositionAbove(const tagCONNECTOR* patchport)
{
    CmIntWalk walk("nextAssignedPositionAbove");
    // Starts above the patchport, so its own lane does not count: lanes 0, 0, 53 going up give 53.
    for (tagHEADER* q = patchport->lpUpper; q != nullptr && !endsPositionWalk(q->type);) {
        walk.step();
        const tagCONNECTOR* connector = asConnector(q);
        if (connector->lLogicalPos != 0)
            return connector->lLogicalPos;
        q = connector->lpUpper;
    }
    return 0;
}

// Where the patchport's cabinet stands: 0 near processors, 1 central, 2 near
// devices; a patchport without a panel counts as near processors.
int32_t cabinetPosition(const tagCONNECTOR* patchport)
{
    const tagPANEL* panel = patchport->lpPanel;
    if (panel == nullptr || panel->lpCabinet == nullptr)
        return 0;
    return panel->lpCabinet->lGraphPos;
}

// Lanes get smaller from the bottom of a run to its top, so a new lane is sought between prev
// below and f above.
struct LaneInputs {
    int32_t prev; // lane of the connector below
    int32_t f;    // first assigned lane above
    int32_t pos;  // cabinet position
};

// Reached only when the tests at the head of computeLane have not settled the lane. If the
// neighbours leave it open, the cabinet decides: with limit 91, prev 114 and f 0, positions 0, 1
// and 2 give 17, 53 and 91. Lanes already assigned narrow the choice: with f 37, position 0 gives
// 37 instead of 17. A linkage controller overrides all of this.
int32_t laneRuleA(const LaneInputs& in, int32_t limit, int32_t entry, bool linkage)
{
    if (linkage)
        return 17;
    if (in.f >= entry)
        return limit;
    if (in.prev <= 37)
        return in.pos == 0 ? 17 : 37;
    if (in.prev <= 53 && in.f >= 21)
        return 53;
    if (in.prev <= 53)
        return in.pos == 0 ? 17 : 53;
    if (in.f >= 53)
        return in.pos <= 1 ? 53 : limit;
    if (in.f >= 37)
        return in.pos == 0 ? 37 : in.pos == 1 ? 53 : limit;
    return in.pos == 0 ? 17 : in.pos == 1 ? 53 : limit;
}

// Never goes below 53, even near processors: prev 114, f 37 and position 0 give 53.
int32_t laneRuleD(const LaneInputs& in, int32_t limit)
{
    if (in.prev <= 55)
        return 53;
    if (in.f >= limit)
        return limit;
    return in.pos <= 1 ? 53 : limit;
}

int32_t computeLane(const tagCONNECTOR* patchport, int32_t prev, const tagHEADER* top, const tagHEADER* bottom,
                    int32_t linkage)
{
    const LaneInputs in{prev, nextAssignedPositionAbove(patchport), cabinetPosition(patchport)};
    // Where the lanes below and above already fix the band, the types of the two ends do not
    // matter: prev 91 with f 75 gives 91. The order counts, since each test relies on the smaller
    // values of prev having been dealt with.
    if (in.prev <= 19)
        return 17;
    if (in.prev <= 37 && in.f >= 21)
        return 37;
    if (in.prev <= 53 && in.f >= 53)
        return 53;
    if (in.prev <= 71 && in.f >= 55)
        return 71;
    if (in.prev <= 91 && in.f >= 73)
        return 91;
    if (in.f >= 95)
        return 111;
    const OBJTYPEID below = cmrec_type(bottom);
    switch (cmrec_type(top)) {
    case TYPE_PATH:
        if (below == TYPE_CUINT)
            return laneRuleA(in, 91, 91, linkage != 0);
        if (below == TYPE_PORT)
            return laneRuleA(in, 71, 55, false);
        if (below == TYPE_DIRPORT)
            return in.f >= 21 || in.pos != 0 ? 37 : 17;
        if (below == TYPE_CONNECTOR) {
            if (patchport->cm.lpCable == nullptr || patchport->cm.lpTamboLink == nullptr)
                return 2;
            return laneRuleA(in, 91, 91, false);
        }
        break;
    case TYPE_DIRLINK:
        if (below == TYPE_CUINT)
            return laneRuleD(in, 91);
        if (below == TYPE_PORT)
            return laneRuleD(in, 71);
        break;
    case TYPE_LINK:
        if (below == TYPE_CUINT)
            return 111;
        break;
    case TYPE_DIRPORT:
        if (below == TYPE_DIRPORT)
            return 37;
        break;
    case TYPE_CUINT:
        if (below == TYPE_CUINT)
            return 111;
        break;
    case TYPE_FREE:
        return below == TYPE_CONNECTOR || below == TYPE_CUINT ? 76 : 0;
    default:
        break;
    }
    // No value is returned after this, so LocalAssertFail must not come back. A new pairing of
    // ends needs its own case above.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

} // namespace

tagTAMBOLINK* tamboLink_build(tagCMINT* bottom)
{
    int32_t linkage = 0;
    switch (cmrec_type(bottom)) {
    case TYPE_CONNECTOR:
        LOCALASSERT(asConnector(bottom)->wKind == CONNECTOR_SERIAL_TO_PARALLEL);
        break;
    case TYPE_CUINT:
        linkage = cuInt_onLinkageController(cmrec_as<tagCUINT>(bottom)) ? 1 : 0;
        break;
    case TYPE_DIRPORT:
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    auto* link = physrec_new<tagTAMBOLINK>(TYPE_TAMBOLINK);
    link->vlaMembers = vla_saveNew(4);
    link->fXmitLoss = 0;
    link->fRecvLoss = 0;
    bool metDirPort = false;
    bool metCuInt = false;
    CmIntWalk walk("tamboLink_build");
    // Walks up from the bottom end and puts each object at the front, so the members are listed
    // from top to bottom: a CU interface under patchports p1 and p2 and a path gives path, p2, p1,
    // interface. Patchports become members but do not point to the link.
    for (tagHEADER* q = &bottom->hdr; q != nullptr;) {
        walk.step();
        vla_insert(link->vlaMembers, 0, reinterpret_cast<intptr_t>(q));
        undo_save(q);
        tagHEADER* next = nullptr;
        switch (q->type) {
        case TYPE_CONNECTOR: {
            auto* connector = cmrec_as<tagCONNECTOR>(q);
            switch (connector->wKind) {
            case CONNECTOR_PATCHPORT:
                connector->cm.lpTamboLink = nullptr;
                next = connector->lpUpper;
                break;
            case CONNECTOR_SERIAL_TO_PARALLEL:
                connector->cm.lpTamboLink = link;
                next = connector->lpUpper;
                break;
            case CONNECTOR_PARALLEL_TO_SERIAL:
                connector->cm.lpTamboLink = nullptr;
                break;
            default:
                LocalAssertFail(__FILE_NAME__, __LINE__);
            }
            break;
        }
        case TYPE_CUINT:
        case TYPE_DIRPORT: {
            bool& met = q->type == TYPE_CUINT ? metCuInt : metDirPort;
            // Two ends of the same type can face each other, and the upper one's super link then
            // points back down the run. So the second one becomes a member but does not get the
            // link, and the walk stops there.
            if (met)
                break;
            met = true;
            cmrec_as<tagCMINT>(q)->lpTamboLink = link;
            next = cmInt_superObj(q);
            break;
        }
        case TYPE_DIRLINK:
        case TYPE_PATH:
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
        q = next;
    }
    // Done last, when the ends already carry the new link, which the lane rules look at. All lanes
    // are worked out afresh.
    if (tagHEADER* up = cmInt_superObj(bottom); physObj_isPatchport(up))
        assignPatchportLogicalPositions(cmrec_as<tagCMINT>(up), linkage, 1);
    return link;
}

void tamboLink_destroy(tagCMINT* owner)
{
    LOCALASSERT(cmInt_isCableEnd(owner));
    tagTAMBOLINK* link = owner->lpTamboLink;
    if (link == nullptr)
        return;
    RECORD_CHECK(link, TYPE_TAMBOLINK);
    physrec_save(link);
    // Empties the list from the front and clears the pointer of each member that has one, so
    // nothing still refers to the link when it is freed. Paths and director links only leave the
    // list.
    while (physrec_count(link->vlaMembers) > 0) {
        auto* member = reinterpret_cast<tagHEADER*>(vla_get(link->vlaMembers, 0));
        vla_remove(link->vlaMembers, 0);
        undo_save(member);
        switch (member->type) {
        case TYPE_CONNECTOR:
        case TYPE_CUINT:
        case TYPE_DIRPORT:
            cmrec_as<tagCMINT>(member)->lpTamboLink = nullptr;
            break;
        case TYPE_DIRLINK:
        case TYPE_PATH:
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    // The array goes first, because its handle is stored in the link.
    physrec_freeArray(link->vlaMembers);
    physrec_free(link);
}

void tamboLink_removeMember(tagTAMBOLINK* link, void* object)
{
    RECORD_CHECK(link, TYPE_TAMBOLINK);
    physrec_save(link);
    const int32_t at = vla_findObjIndex(link->vlaMembers, reinterpret_cast<intptr_t>(object));
    // The object must be a member; removing it twice fails here.
    LOCALASSERT(at >= 0);
    vla_remove(link->vlaMembers, at);
    undo_save(cmrec_hdr(object));
    if (cmInt_isCableEnd(object))
        static_cast<tagCMINT*>(object)->lpTamboLink = nullptr;
}

tagCONNECTOR* tamboLink_insertPatchport(tagTAMBOLINK* link, tagCONNECTOR* patchport, const void* before)
{
    RECORD_CHECK(link, TYPE_TAMBOLINK);
    physrec_save(link);
    // Members run from top to bottom, so inserting at the index of "before" puts the patchport
    // directly above it. If "before" is not a member, the list stays as it is, but the lane is
    // still reset to 0, ready for assignPatchportLogicalPositions.
    const int32_t at = vla_findObjIndex(link->vlaMembers, reinterpret_cast<intptr_t>(before));
    if (at >= 0)
        vla_insert(link->vlaMembers, at, reinterpret_cast<intptr_t>(patchport));
    physrec_save(patchport);
    patchport->lLogicalPos = 0;
    return patchport;
}

// Inserts a whole run, already linked upwards from its lowest patchport. The run's top takes the
// cable end's place below the object above; if there is none, the run stays open at the top.
void tambolink_insertPatchportAboveX(tagTAMBOLINK* link, tagCMINT* cableEnd, tagCONNECTOR* lowest)
{
    asPatchport(lowest);
    physrec_save(cableEnd);
    physrec_save(lowest);
    // Read before the next line overwrites the super link.
    tagHEADER* above = cmInt_superObj(cableEnd);
    cmInt_setSuperObj(cableEnd, lowest);
    lowest->lpLower = &cableEnd->hdr;
    tagCONNECTOR* top = lowest;
    CmIntWalk walk("tambolink_insertPatchportAboveX");
    while (top->lpUpper != nullptr) {
        walk.step();
        top = asPatchport(top->lpUpper);
    }
    physrec_save(top);
    if (above != nullptr) {
        undo_save(above);
        replaceBelow(above, top, cableEnd);
        top->lpUpper = above;
        LOCALASSERT((top->wOrientation & CONNECTOR_ORIENTATION) != 0);
    }
    if (link == nullptr)
        return;
    // Each patchport goes in front of the one below it, which keeps the list in the order of the
    // run.
    tamboLink_insertPatchport(link, lowest, cableEnd);
    for (tagCONNECTOR* s = lowest; s != top;) {
        auto* upper = asPatchport(s->lpUpper);
        tamboLink_insertPatchport(link, upper, s);
        s = upper;
    }
}

tagHEADER* disconnect_patchportsFromContext(tagTAMBOLINK* link, tagCONNECTOR* patchport)
{
    tagCONNECTOR* top = asPatchport(patchport);
    CmIntWalk upWalk("disconnect_patchportsFromContext");
    // The permanent mark and the cable of a connection sit on its lower end. So the climb tests
    // the patchport itself, while the descent below tests the one underneath. In a run a, b, c
    // with only b and c joined permanently, asking for either takes out both.
    while (cmInt_isConnectionPermanent(top) && physObj_isPatchport(top->lpUpper)) {
        upWalk.step();
        top = cmrec_as<tagCONNECTOR>(top->lpUpper);
    }
    tagHEADER* above = top->lpUpper;
    LOCALASSERT(above != nullptr);
    tagCONNECTOR* bottom = patchport;
    CmIntWalk downWalk("disconnect_patchportsFromContext");
    while (physObj_isPatchport(bottom->lpLower) && cmInt_isConnectionPermanent(bottom->lpLower)) {
        downWalk.step();
        bottom = cmrec_as<tagCONNECTOR>(bottom->lpLower);
    }
    tagHEADER* below = bottom->lpLower;
    undo_save(above);
    physrec_save(top);
    physrec_save(bottom);
    logIf(below);

    // The two cables to cut are the top's, towards the object above, and the lower neighbour's,
    // towards the run. Those inside the run stay.
    cable_disconnect(top);
    if (below != nullptr)
        cable_disconnect(below);
    top->lpUpper = nullptr;
    clearPermanent(top);
    bottom->lpLower = nullptr;
    // A longer run keeps its orientation, which its inner connections still need; a single
    // patchport has no neighbour left.
    if (top == bottom)
        clearOrientation(top);

    if (below != nullptr) {
        // Closes the gap by joining the two neighbours directly. The mark on the lower one
        // belonged to the connection just cut.
        replaceBelow(above, below, top);
        cmInt_setSuperObj(below, above);
        if (below->type == TYPE_CONNECTOR)
            clearPermanent(below);
    } else {
        removeBelow(above, top);
    }
    if (link != nullptr) {
        CmIntWalk runWalk("disconnect_patchportsFromContext");
        // Ends at the run's top only because its upper link was cleared above; otherwise the
        // objects beyond would lose their membership too.
        for (tagHEADER* n = &bottom->cm.hdr; n != nullptr; n = cmrec_as<tagCONNECTOR>(n)->lpUpper) {
            runWalk.step();
            tamboLink_removeMember(link, n);
        }
    }
    return above;
}

tagCONNECTOR* disconnect_patchport(tagCONNECTOR* patchport)
{
    imt_trace(TRACESTRING("%s: *****", "disconnect_patchport"));
    tagCONNECTOR* c = asConnector(patchport);
    tagHEADER* above = c->lpUpper;
    tagHEADER* below = c->lpLower;
    logIf(above);
    physrec_save(c);
    logIf(below);
    if (above != nullptr)
        cable_disconnect(c);
    if (below != nullptr)
        cable_disconnect(below);

    // Only a run that is complete from end to end is joined again around the patchport. In an open
    // run the parts above and below stay apart.
    if (cmInt_logSub(c) != nullptr && cmInt_logSuper(c) != nullptr) {
        replaceBelow(above, below, c);
        cmInt_setSuperObj(below, above);
        clearPermanent(below);
    } else {
        if (physObj_isPatchport(above)) {
            auto* upper = cmrec_as<tagCONNECTOR>(above);
            upper->lpLower = nullptr;
            // With a further neighbour the patchport keeps its orientation; it loses it only when
            // it stands alone.
            if (upper->lpUpper == nullptr)
                clearOrientation(upper);
        } else if (above != nullptr) {
            removeBelow(above, c);
        }
        if (below != nullptr) {
            clearPermanent(below);
            cmInt_setSuperObj(below, nullptr);
            if (below->type == TYPE_CONNECTOR && cmrec_as<tagCONNECTOR>(below)->lpLower == nullptr)
                clearOrientation(cmrec_as<tagCONNECTOR>(below));
        }
    }
    if (below != nullptr) {
        // The link is looked up from the object below, because that still leads to the cable end
        // after the patchport has been cut out.
        if (tagHEADER* end = cmInt_tamboLinkOwnerBelow(below); end != nullptr) {
            LOCALASSERT(cmInt_isCableEnd(end));
            if (tagTAMBOLINK* link = cmrec_as<tagCMINT>(end)->lpTamboLink; link != nullptr)
                tamboLink_removeMember(link, c);
        }
    }
    clearPermanent(c);
    // Cleared last, since the tests for a complete run above follow these links.
    c->lpUpper = nullptr;
    c->lpLower = nullptr;
    clearOrientation(c);
    return c;
}

void patchportSegmentReverse(tagCONNECTOR* patchport)
{
    LOCALASSERT(cmInt_logSub(patchport) == nullptr && cmInt_logSuper(patchport) == nullptr);
    tagCABLE* carriedCable = nullptr;
    uint16_t carriedMark = 0;
    CmIntWalk walk("patchportSegmentReverse");
    // Goes from the bottom patchport up. A cable and its permanent mark belong to the connection
    // above their holder, so turning the run over moves each one patchport on. With a, b, c going
    // up, a holding X and b holding Y, c ends up with Y, b with X and a with none.
    for (tagHEADER* q = cmInt_logSubOrPatchport(patchport); q != nullptr;) {
        walk.step();
        tagCONNECTOR* c = asPatchport(q);
        physrec_save(c);
        std::swap(c->cm.lpCable, carriedCable);
        const uint16_t mark = c->cm.wCmIntFlags & CMINT_PERMANENT;
        c->cm.wCmIntFlags = static_cast<uint16_t>((c->cm.wCmIntFlags & ~CMINT_PERMANENT) | carriedMark);
        carriedMark = mark;
        // Read before the swap, which would send the walk back down.
        q = c->lpUpper;
        std::swap(c->lpUpper, c->lpLower);
        const uint16_t old = c->wOrientation;
        LOCALASSERT((old & CONNECTOR_ORIENTATION) != CONNECTOR_ORIENTATION);
        c->wOrientation = 0;
        // The neighbours have changed sides, so a back that faced up now faces down, and the other
        // way round.
        if ((old & SUPER_IS_BACK) != 0)
            c->wOrientation |= SUB_IS_BACK;
        if ((old & SUB_IS_BACK) != 0)
            c->wOrientation |= SUPER_IS_BACK;
    }
    LOCALASSERT(cmInt_logSub(patchport) == nullptr && cmInt_logSuper(patchport) == nullptr);
}

tagCONNECTOR* findDanglingPatchport(const void* object)
{
    if (cmrec_type(object) != TYPE_PATH)
        return nullptr;
    const auto* path = cmrec_as<tagPATH>(object);
    // The slots are tried in order and the first one whose run ends below in a connector wins.
    for (int32_t i = 0; i < path->lConnCount; ++i) {
        tagHEADER* end = cmInt_logSubOrPatchport(path->lpSubs[i]);
        if (cmrec_type(end) == TYPE_CONNECTOR)
            return cmrec_as<tagCONNECTOR>(end);
    }
    return nullptr;
}

void assignPatchportLogicalPositions(tagCMINT* cableEnd, int32_t linkage, int32_t reset)
{
    tagHEADER* bottom = cmInt_logSubOrPatchport(cableEnd);
    tagHEADER* top = cmInt_logSuper(cableEnd);
    // If the lowest object is not a connector itself, the walk begins with the one above it.
    tagHEADER* start = cmrec_type(bottom) == TYPE_CONNECTOR ? bottom : cmInt_superObj(bottom);
    // All old lanes are cleared in a pass of their own, as computeLane also looks at those above.
    // Without reset, the lanes already set stay and limit the new ones.
    if (reset != 0) {
        CmIntWalk walk("assignPatchportLogicalPositions");
        for (tagHEADER* q = start; q != nullptr && !endsPositionWalk(q->type);) {
            walk.step();
            tagCONNECTOR* c = asConnector(q);
            if (c->wKind == CONNECTOR_PATCHPORT) {
                physrec_save(c);
                c->lLogicalPos = 0;
            } else {
                LOCALASSERT(physObj_isConverter(c));
            }
            q = c->lpUpper;
        }
    }
    // Larger than any value of prev the lane rules test for, so nothing limits the lowest
    // patchport from below.
    int32_t prev = 114;
    CmIntWalk walk("assignPatchportLogicalPositions");
    for (tagHEADER* q = start; q != nullptr && !endsPositionWalk(q->type);) {
        walk.step();
        tagCONNECTOR* c = asConnector(q);
        if (c->wKind == CONNECTOR_PARALLEL_TO_SERIAL)
            break;
        if (c->wKind == CONNECTOR_PATCHPORT) {
            if (c->cm.lpCable == nullptr && c->cm.lpTamboLink == nullptr) {
                physrec_save(c);
                c->lLogicalPos = 0;
            }
            // After a reset, three patchports between a CU interface and a path, in cabinets at
            // positions 2, 1 and 0 going up, get 91, then 53 and then 17, each becoming prev for
            // the next. One that already has a lane keeps it.
            if (c->lLogicalPos == 0) {
                physrec_save(c);
                c->lLogicalPos = computeLane(c, prev, top, bottom, linkage);
            }
        } else {
            LOCALASSERT(c->wKind == CONNECTOR_SERIAL_TO_PARALLEL);
        }
        prev = c->lLogicalPos;
        q = c->lpUpper;
    }
}

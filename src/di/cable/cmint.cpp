// Cable ends: the common view, the walks along a chain, the neighbours on a
// cable, the diagram attachment points and the marks.
#include "di/cmint.h"

#include <unordered_map>
#include <vector>

#include "cmrec.h"
#include "di/diview.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "physrec.h"

// Connectors count as cable ends although they sit in the middle of a chain. Functions below
// assert this before they cast a record to tagCMINT.
bool cmInt_isCableEnd(const void* object)
{
    switch (cmrec_type(object)) {
    case TYPE_CUINT:
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CONNECTOR:
        return true;
    default:
        return false;
    }
}

bool physObj_isPatchport(const void* object)
{
    return cmrec_type(object) == TYPE_CONNECTOR &&
           static_cast<const tagCONNECTOR*>(object)->wKind == CONNECTOR_PATCHPORT;
}

bool physObj_isConverter(const void* object)
{
    // The type has to be tested before wKind is read, since that field belongs to connector
    // records only.
    if (cmrec_type(object) != TYPE_CONNECTOR)
        return false;
    const uint16_t kind = static_cast<const tagCONNECTOR*>(object)->wKind;
    return kind == CONNECTOR_SERIAL_TO_PARALLEL || kind == CONNECTOR_PARALLEL_TO_SERIAL;
}

// One step up the chain, whatever the field is called in each record. Another kind gives null
// here, whereas cmInt_setSuperObj treats it as an internal failure.
tagHEADER* cmInt_superObj(const void* cableEnd)
{
    switch (cmrec_type(cableEnd)) {
    case TYPE_CUINT:
        return static_cast<const tagCUINT*>(cableEnd)->lpSuper;
    case TYPE_HOSINT:
        return cmrec_hdr(static_cast<const tagHOSINT*>(cableEnd)->lpDevInt);
    case TYPE_PORT:
        return static_cast<const tagPORT*>(cableEnd)->lpSuper;
    case TYPE_DIRPORT:
        return static_cast<const tagDIRPORT*>(cableEnd)->lpSuper;
    case TYPE_CONNECTOR:
        return static_cast<const tagCONNECTOR*>(cableEnd)->lpUpper;
    default:
        return nullptr;
    }
}

// Writes only the upward pointer: the matching lpLower or head entry of the upper object has to be
// set separately, and nothing is saved here. A HOSINT is refused, although cmInt_superObj can read
// its upper object.
void cmInt_setSuperObj(void* cableEnd, void* upper)
{
    auto* object = cmrec_hdr(upper);
    switch (cmrec_type(cableEnd)) {
    case TYPE_CUINT:
        static_cast<tagCUINT*>(cableEnd)->lpSuper = object;
        break;
    case TYPE_DIRPORT:
        static_cast<tagDIRPORT*>(cableEnd)->lpSuper = object;
        break;
    case TYPE_PORT:
        static_cast<tagPORT*>(cableEnd)->lpSuper = object;
        break;
    case TYPE_CONNECTOR:
        static_cast<tagCONNECTOR*>(cableEnd)->lpUpper = object;
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

namespace {

// Climbs from the object above p to the first one that is not a connector. With
// stopAtOpenConnector, a topmost connector that hangs from nothing is returned instead of null.
// The walk name appears in the trace when the chain turns out to be a cycle.
tagHEADER* logSuper(const void* p, bool stopAtOpenConnector, const char* walkName)
{
    CmIntWalk walk(walkName);
    tagHEADER* q = cmInt_superObj(p);
    while (q != nullptr) {
        walk.step();
        switch (q->type) {
        case TYPE_CONNECTOR: {
            tagHEADER* up = cmrec_as<tagCONNECTOR>(q)->lpUpper;
            if (up == nullptr && stopAtOpenConnector)
                return q;
            q = up;
            break;
        }
        case TYPE_CUINT:
        case TYPE_DIRPORT:
            // In a linked pair the upper end's lpSuper points down at the chain. Say A points to
            // connector C, and C has A above and B below. From B the walk meets A, which is not p,
            // and returns it; from A it comes back to A itself.
            if (q != p)
                return q;
            // The chain loops back: p is the upper end of a pair, which
            // owns no serial link; the other end is at the chain's bottom.
            LOCALASSERT(static_cast<const tagCMINT*>(p)->lpTamboLink == nullptr);
            // Goes down from the object p points to, so for A in the example it passes C and
            // returns B. Each end of a pair thus gets the other as its logical superior.
            return cmInt_logSub(cmInt_superObj(p));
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

// The downward counterpart starts at the object itself, so a cable end other than a connector is
// returned at once. An object that is not a cable end, such as a path, is an internal failure.
tagHEADER* logSub(const void* object, bool stopAtOpenConnector, const char* walkName)
{
    CmIntWalk walk(walkName);
    auto* q = cmrec_hdr(object);
    while (q != nullptr) {
        walk.step();
        switch (q->type) {
        case TYPE_CONNECTOR: {
            tagHEADER* down = cmrec_as<tagCONNECTOR>(q)->lpLower;
            if (down == nullptr && stopAtOpenConnector)
                return q;
            q = down;
            break;
        }
        case TYPE_CUINT:
        case TYPE_DIRPORT:
        case TYPE_HOSINT:
        case TYPE_PORT:
            return q;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return nullptr;
}

// The object must be a connector. A right edge of 0 stands for a patch port without a place in the
// diagram, which is hidden even while the view shows patch ports.
bool patchportHidden(const tagHEADER* object)
{
    return getViewFlag(VIEWFLAG_PATCHPORTS) == 0 || cmrec_as<tagCONNECTOR>(object)->cm.place.rc.right == 0;
}

// True when the walk from head down through connectors meets the object.
bool elementHolds(const tagHEADER* head, const void* object)
{
    // The object is compared before the type, so the end at the bottom is found as well as the
    // connectors over it.
    for (const tagHEADER* q = head; q != nullptr;) {
        if (q == object)
            return true;
        if (q->type != TYPE_CONNECTOR)
            return false;
        q = cmrec_as<tagCONNECTOR>(q)->lpLower;
    }
    return false;
}

// The index of the element that holds the cable end, -1 when none does.
int32_t elementIndex(const void* cableEnd, tagHEADER* const* heads, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (elementHolds(heads[i], cableEnd))
            return i;
    }
    return -1;
}

// A null object gets 0, the same value as an unplaced one, so the visibility loops below pass over
// both.
int32_t rectRight(const void* object)
{
    return object != nullptr ? static_cast<const tagCMINT*>(object)->place.rc.right : 0;
}

} // namespace

// Call once per object visited. The walk fails once it has taken more steps than there are cable
// ends, because it must then have met one of them twice.
void CmIntWalk::step()
{
    // Short walks are the rule: the pools are counted only for a long one.
    constexpr int32_t kUncounted = 64;
    if (++steps_ <= kUncounted)
        return;
    if (limit_ < 0) {
        // The extra 1 allows for the source on top of a chain, whose type is not among the pools
        // counted. With 99 cable ends the limit is 100, and step 101 fails. The negative value
        // marks the limit as not yet counted, so the pools are counted once per walk.
        limit_ = 1;
        for (OBJTYPEID type : {TYPE_CUINT, TYPE_HOSINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR})
            limit_ += op_countObjs(type);
    }
    if (steps_ > limit_) {
        imt_trace(TRACESTRING("%s: the chain runs in a cycle", name_));
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

tagHEADER* cmInt_logSuper(const void* cableEnd)
{
    return logSuper(cableEnd, false, "cmInt_logSuper");
}

tagHEADER* cmInt_logSuperOrPatchport(const void* cableEnd)
{
    return logSuper(cableEnd, true, "cmInt_logSuperOrPatchport");
}

tagHEADER* cmInt_logSub(const void* object)
{
    return logSub(object, false, "cmInt_logSub");
}

tagHEADER* cmInt_logSubOrPatchport(const void* object)
{
    return logSub(object, true, "cmInt_logSubOrPatchport");
}

// Returns the first connector from the object downwards that has a serial link of its own. When
// none has one, the result is the end at the bottom, whether or not that end has a link, or null
// for an open chain.
tagHEADER* cmInt_tamboLinkOwnerBelow(const void* object)
{
    CmIntWalk walk("cmInt_tamboLinkOwnerBelow");
    for (auto* q = cmrec_hdr(object); q != nullptr && q->type == TYPE_CONNECTOR;) {
        walk.step();
        auto* connector = cmrec_as<tagCONNECTOR>(q);
        if (connector->cm.lpTamboLink != nullptr)
            return q;
        q = connector->lpLower;
    }
    return cmInt_logSub(object);
}

// Looks at the object itself first, then climbs. Only a DIRLINK, LINK or PATH, or an open top, may
// end the search without a converter; reaching another kind, such as a CUINT, is an internal
// failure.
tagHEADER* lookUpwardsForConverter(const void* object)
{
    for (auto* q = cmrec_hdr(object); q != nullptr;) {
        switch (q->type) {
        case TYPE_CONNECTOR: {
            auto* connector = cmrec_as<tagCONNECTOR>(q);
            if (physObj_isConverter(connector))
                return q;
            LOCALASSERT(connector->wKind == CONNECTOR_PATCHPORT);
            q = connector->lpUpper;
            break;
        }
        case TYPE_DIRLINK:
        case TYPE_LINK:
        case TYPE_PATH:
            return nullptr;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return nullptr;
}

tagHEADER* skipAllPatchportsDownwards(const void* object)
{
    auto* q = cmrec_hdr(object);
    while (physObj_isPatchport(q))
        q = cmrec_as<tagCONNECTOR>(q)->lpLower;
    return q;
}

// Unlike skipAllPatchportsDownwards, this stops at a patch port that is shown. Converters stop
// both walks, and null comes back when a patch port that was skipped has nothing below it.
tagHEADER* skipHiddenPatchportsDownwards(const void* object)
{
    auto* q = cmrec_hdr(object);
    while (physObj_isPatchport(q) && patchportHidden(q))
        q = cmrec_as<tagCONNECTOR>(q)->lpLower;
    return q;
}

tagHEADER* skipHiddenPatchportsUpwards(const void* object)
{
    auto* q = cmrec_hdr(object);
    while (physObj_isPatchport(q) && patchportHidden(q))
        q = cmrec_as<tagCONNECTOR>(q)->lpUpper;
    return q;
}

namespace {

// Whether following next() from connector to connector ever comes back to
// one already on the way; each connector is looked at once.
template <class Next> bool connectorsEnd(Next next)
{
    // An entry that seen creates on first access holds 0, which means not visited yet and so needs
    // no name here.
    enum : uint8_t { kOnTheWay = 1, kEnds = 2 };
    std::unordered_map<const tagHEADER*, uint8_t> seen;
    std::vector<const tagHEADER*> way;
    for (const tagHEADER* start : op_recordsOf(TYPE_CONNECTOR)) {
        way.clear();
        for (const tagHEADER* q = start; q != nullptr && q->type == TYPE_CONNECTOR;
             q = next(reinterpret_cast<const tagCONNECTOR*>(q))) {
            uint8_t& mark = seen[q];
            // An earlier start already followed the rest of this way to its end. With A, B and C
            // in a row, starting at A settles all three, and the starts at B and C stop at once.
            if (mark == kEnds)
                break;
            // Earlier ways were all turned to kEnds, so this mark can only come from the present
            // way: the walk has returned to its own track.
            if (mark == kOnTheWay)
                return false;
            mark = kOnTheWay;
            way.push_back(q);
        }
        // Reached only when the way ended, so every connector on it is known to end too.
        for (const tagHEADER* q : way)
            seen[q] = kEnds;
    }
    return true;
}

} // namespace

// Both directions are followed because lpUpper and lpLower are separate pointers: one may form a
// cycle while the other ends properly. The result is returned instead of raising a failure, as
// CmIntWalk does.
bool cmInt_chainsEnd()
{
    return connectorsEnd([](const tagCONNECTOR* c) { return c->lpUpper; }) &&
           connectorsEnd([](const tagCONNECTOR* c) { return c->lpLower; });
}

// Yields the list of chain heads that the cable end belongs to, found through its logical
// superior, and the length of that list. The pointer leads into the source record or its vla, not
// to a copy. Without a superior the count is 0 and heads is null.
int32_t cmInt_addrOfSubArray(const void* cableEnd, tagHEADER* const** heads)
{
    LOCALASSERT(heads != nullptr);
    *heads = nullptr;
    tagHEADER* source = cmInt_logSuper(cableEnd);
    if (source == nullptr)
        return 0;
    switch (source->type) {
    // A partner end has no list, so the address of its single lpSuper field serves as an array of
    // one. That field points at the chain below it, as in the pair handled by logSuper.
    case TYPE_CUINT:
        *heads = &cmrec_as<tagCUINT>(source)->lpSuper;
        return 1;
    // A linkage partner, as chained directors' ports are: the one element
    // of the cable hangs below it.
    case TYPE_DIRPORT:
        *heads = &cmrec_as<tagDIRPORT>(source)->lpSuper;
        return 1;
    case TYPE_DEVINT:
        return cmrec_vlaHeads(cmrec_as<tagDEVINT>(source)->vlaHosInts, heads);
    case TYPE_DIRLINK:
        return cmrec_vlaHeads(cmrec_as<tagDIRLINK>(source)->vlaSubs, heads);
    case TYPE_LINK:
        *heads = cmrec_as<tagLINK>(source)->lpSubs;
        return cmrec_as<tagLINK>(source)->lSubCount;
    case TYPE_PATH:
        *heads = cmrec_as<tagPATH>(source)->lpSubs;
        return cmrec_as<tagPATH>(source)->lConnCount;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Returns the head of the next chain, which may be a connector; cmInt_logSub leads from there to
// the end itself. The preceding neighbour, by contrast, is returned as an end or a converter.
tagHEADER* cmInt_nextCmIntOnCable(const void* cableEnd)
{
    tagHEADER* const* heads;
    const int32_t count = cmInt_addrOfSubArray(cableEnd, &heads);
    const int32_t i = elementIndex(cableEnd, heads, count);
    // The test for i >= 0 matters: with -1 for not found, i + 1 would be 0 and the first head
    // would pass for a neighbour.
    return i >= 0 && i + 1 < count ? heads[i + 1] : nullptr;
}

tagHEADER* cmInt_prevCmIntOnCable(const void* cableEnd, int32_t flag)
{
    tagHEADER* const* heads;
    const int32_t count = cmInt_addrOfSubArray(cableEnd, &heads);
    // Starts at 1 because the first element has nothing before it. An end held by heads[2] gets
    // its result from heads[1].
    for (int32_t i = 1; i < count; ++i) {
        if (elementHolds(heads[i], cableEnd))
            return cmInt_daisyCmInt(cmInt_logSub(heads[i - 1]), flag);
    }
    return nullptr;
}

// Chooses what stands for a cable end towards the next one: the nearest converter over it, or the
// end itself. Connectors are not accepted as input, and null gives null.
tagHEADER* cmInt_daisyCmInt(const void* cableEnd, int32_t flag)
{
    if (cableEnd == nullptr)
        return nullptr;
    LOCALASSERT(cmInt_isCableEnd(cableEnd) && cmrec_type(cableEnd) != TYPE_CONNECTOR);
    tagHEADER* up = cmInt_superObj(cableEnd);
    if (cmrec_type(up) == TYPE_CONNECTOR) {
        tagHEADER* converter = lookUpwardsForConverter(up);
        if (converter != nullptr) {
            const uint16_t kind = cmrec_as<tagCONNECTOR>(converter)->wKind;
            // A parallel-to-serial converter is chosen whatever the flag; a serial-to-parallel one
            // only when the flag is 0. With flag 1 the latter is passed over and the cable end is
            // returned.
            if (kind == CONNECTOR_PARALLEL_TO_SERIAL || flag == 0)
                return converter;
        }
    }
    return cmrec_hdr(cableEnd);
}

tagHEADER* cmInt_nextVisibleCmIntOnCable(const void* cableEnd)
{
    tagHEADER* q = cmInt_nextCmIntOnCable(cableEnd);
    // Visibility is judged by the end at the bottom of the chain, while the head is what gets
    // returned and what the next round starts from.
    while (q != nullptr && rectRight(cmInt_logSub(q)) == 0)
        q = cmInt_nextCmIntOnCable(q);
    return q;
}

// Flag 1 keeps serial-to-parallel converters out of the result, so the right edge tested is that
// of the end or of a parallel-to-serial converter.
tagHEADER* cmInt_prevVisibleCmIntOnCable(const void* cableEnd)
{
    tagHEADER* q = cmInt_prevCmIntOnCable(cableEnd, 1);
    while (q != nullptr && rectRight(q) == 0)
        q = cmInt_prevCmIntOnCable(q, 1);
    return q;
}

bool cmInt_firstOnCable(const void* cableEnd)
{
    const OBJTYPEID upper = cmrec_type(cmInt_logSuper(cableEnd));
    // Below a partner end the cable has exactly one element, so whatever hangs there is the first.
    if (upper == TYPE_DIRPORT || upper == TYPE_CUINT)
        return true;
    tagHEADER* const* heads;
    return cmInt_addrOfSubArray(cableEnd, &heads) > 0 && elementHolds(heads[0], cableEnd);
}

// True when the cable has another element before or after this one. Linked pairs and ends without
// a superior are ruled out beforehand.
bool cmInt_isDaisyChained(const void* cableEnd)
{
    const OBJTYPEID upper = cmrec_type(cmInt_logSuper(cableEnd));
    if (upper == TYPE_FREE || upper == TYPE_DIRPORT || upper == TYPE_CUINT)
        return false;
    return cmInt_nextCmIntOnCable(cableEnd) != nullptr || cmInt_prevCmIntOnCable(cableEnd, 1) != nullptr;
}

// The x where a cable meets this end from above: the middle for a serial interface, otherwise a
// third of the width in from the right. For left 10 and right 40 that is 25 or 30.
int32_t cmInt_hotX(const void* cableEnd)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    const RECT& rc = static_cast<const tagCMINT*>(cableEnd)->place.rc;
    if (cmInt_isSerial(cableEnd))
        return rc.left + ((rc.right - rc.left) >> 1);
    return rc.right - (rc.right - rc.left) / 3;
}

// The x for the outgoing side mirrors cmInt_hotX: a third in from the left unless serial, so 20
// for left 10 and right 40. The two thus differ for a parallel end.
int32_t cmInt_hotXSource(const void* cableEnd)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    const RECT& rc = static_cast<const tagCMINT*>(cableEnd)->place.rc;
    if (!cmInt_isSerial(cableEnd))
        return rc.left + (rc.right - rc.left) / 3;
    // A serial director port takes its position from its socket, so it must have a valid one by
    // the time this is called.
    if (cmrec_type(cableEnd) == TYPE_DIRPORT) {
        const tagDIRSOC* socket = static_cast<const tagDIRPORT*>(cableEnd)->lpDirSoc;
        RECORD_CHECK(socket, TYPE_DIRSOC);
        return socket->lHotX;
    }
    return rc.left + ((rc.right - rc.left) >> 1);
}

tagHEADER* cmInt_usOrOurConnector(const void* cableEnd, int32_t x, int32_t y)
{
    const OBJTYPEID type = cmrec_type(cableEnd);
    LOCALASSERT(type == TYPE_CUINT || type == TYPE_PORT || type == TYPE_DIRPORT);
    tagHEADER* up = cmInt_superObj(cableEnd);
    if (cmrec_type(up) == TYPE_CONNECTOR) {
        const RECT& rc = cmrec_as<tagCONNECTOR>(up)->cm.place.rc;
        // As in cableSrc_usOrOurConnectorBelow, the side edges are excluded and y has no upper
        // limit; here the connector's bottom edge is the bound. Only the connector directly over
        // the end is considered.
        if (rc.left < x && x < rc.right && y < rc.bottom)
            return up;
    }
    return cmrec_hdr(cableEnd);
}

// Marks cableEnd and the first object from it downwards that is not a hidden patch port, then
// returns that object, or null if there is none. otherEnd is only compared, never marked.
tagHEADER* processHighestVisibleCmInt(void* cableEnd, void* otherEnd, uint16_t bits)
{
    LOCALASSERT(cableEnd != nullptr && otherEnd != nullptr);
    tagHEADER* r = skipHiddenPatchportsDownwards(cableEnd);
    tagHEADER* o = skipHiddenPatchportsDownwards(otherEnd);
    // Replaces the class bits and keeps the other draw flags. The bits passed in must lie within
    // the mask, since others would be set here and not cleared by a later call.
    auto classify = [bits](void* end) {
        auto* cm = static_cast<tagCMINT*>(end);
        cm->wDrawFlags = static_cast<uint16_t>((cm->wDrawFlags & ~CMINT_DRAW_CLASS_MASK) | bits);
    };
    auto mark = [](void* end, bool on) {
        auto* cm = static_cast<tagCMINT*>(end);
        if (on)
            cm->wDrawFlags |= CMINT_DRAW_HIGHEST_DIFFERS;
        else
            cm->wDrawFlags &= static_cast<uint16_t>(~CMINT_DRAW_HIGHEST_DIFFERS);
    };
    // A null on either side counts as no difference. If a hidden patch port and the port below it
    // are passed, both lead to the same port and the mark is cleared.
    const bool differs = r != nullptr && o != nullptr && r != o;
    classify(cableEnd);
    mark(cableEnd, differs);
    // Without hidden patch ports r is cableEnd itself; marking it twice then gives the same flags.
    if (r != nullptr) {
        classify(r);
        mark(r, differs);
    }
    return r;
}

bool cmInt_isParallel(const void* cableEnd)
{
    return cmInt_isType(cableEnd, INTTYPE_PARALLEL);
}

bool cmInt_isSerial(const void* cableEnd)
{
    return cmInt_isType(cableEnd, INTTYPE_SERIAL);
}

bool cmInt_isType(const void* cableEnd, int32_t type)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    return static_cast<const tagCMINT*>(cableEnd)->lInterfaceType == type;
}

void cmInt_setType(tagCMINT* cableEnd, int32_t type)
{
    LOCALASSERT(cableEnd != nullptr);
    // Saved ahead of the write, so that the old interface type is still in the record at that
    // moment.
    physrec_save(cableEnd);
    cableEnd->lInterfaceType = type;
}

bool cmInt_isConnectionPermanent(const void* cableEnd)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    return (static_cast<const tagCMINT*>(cableEnd)->wCmIntFlags & CMINT_PERMANENT) != 0;
}

void cmInt_setConnectionPermanent(void* cableEnd, bool on)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    auto* cm = static_cast<tagCMINT*>(cableEnd);
    // The save also happens when the flag already has the wanted value, and has to stay ahead of
    // both branches.
    physrec_save(cm);
    if (on)
        cm->wCmIntFlags |= CMINT_PERMANENT;
    else
        cm->wCmIntFlags &= static_cast<uint16_t>(~CMINT_PERMANENT);
}

/*
 * Creates, looks up and queries controller types, a hierarchy of controllers, segments, adapters
 * and interfaces stored in flat tables. A position is resolved from the top down: each parent
 * entry gives the first index and count of its children, and the result leads to the next level.
 * Labels, SAIDs and the index functions need the exact position, while maximum and default counts
 * fall back on the nearest entry when a position lies beyond the type. Channel and device sides
 * share their templates through two small traits structs.
 */
#include "di/subsystp.h"

#include "objs/undo.h"
#include "subsystp_index.h"
#include "typeset.h"

namespace {

// The two sides of a segment: channel adapters with their CU interfaces,
// device adapters with their device interfaces.
struct CuSide {
    // Both traits structs must offer the same member names, since the templates below use them
    // without knowing the side.
    static constexpr int32_t TYPESEG::*first = &TYPESEG::lFirstCA;
    static constexpr int32_t TYPESEG::*count = &TYPESEG::lCACount;
    static constexpr int32_t TYPESEG::*def = &TYPESEG::lDefaultCAs;
    static constexpr int32_t TYPESEG::*implicit = &TYPESEG::lCAImplicit;
    // Returns the array by reference, not a pointer, so that its size survives for templates that
    // deduce the capacity.
    static const auto& adapters(const tagSUBSYSTYPE* type) { return type->aCAs; }
    static const auto& interfaces(const tagSUBSYSTYPE* type) { return type->aCuInts; }
};

// The device counterpart of CuSide; a change to the members of one has to be made in the other.
struct DevSide {
    static constexpr int32_t TYPESEG::*first = &TYPESEG::lFirstDA;
    static constexpr int32_t TYPESEG::*count = &TYPESEG::lDACount;
    static constexpr int32_t TYPESEG::*def = &TYPESEG::lDefaultDAs;
    static constexpr int32_t TYPESEG::*implicit = &TYPESEG::lDAImplicit;
    static const auto& adapters(const tagSUBSYSTYPE* type) { return type->aDAs; }
    static const auto& interfaces(const tagSUBSYSTYPE* type) { return type->aDevInts; }
};

// typeset_childIndex (the exact position) or typeset_nearestChildIndex.
using PickChild = int32_t (*)(int32_t first, int32_t count, int32_t position, int32_t capacity);

// The index of the child at position of the parent entry at parentIndex
// (-1: no parent), the parent naming its children through first and count.
template <class Parent, int32_t P, class Child, int32_t N>
int32_t childOf(const Parent (&parents)[P], int32_t parentIndex, int32_t Parent::*first, int32_t Parent::*count,
                const Child (&)[N], int32_t position, PickChild pick)
{
    // Checked before the parent, so a negative position is caught even when the parent does not
    // exist.
    LOCALASSERT(position >= 0);
    // A missing parent makes the child missing too, and -1 passes down through all lower levels.
    if (parentIndex < 0)
        return -1;
    // The child table is passed only for its capacity N; its entries are not read here.
    return pick(parents[parentIndex].*first, parents[parentIndex].*count, position, N);
}

// Controllers are the top level, so their children range starts at index 0 and there is no parent
// to resolve.
int32_t controllerIndex(const tagSUBSYSTYPE* type, int32_t c, PickChild pick)
{
    return pick(0, type->lCtrlCount, c, typeset_capacity(type->aCtrls));
}

// The same pick is used for the controller and the segment, so a lookup is either exact or nearest
// at every level, not a mixture.
int32_t segmentIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, PickChild pick)
{
    return childOf(type->aCtrls, controllerIndex(type, c, pick), &TYPEGROUP::lFirst, &TYPEGROUP::lCount, type->aSegs, s,
                   pick);
}

template <class Side> int32_t adapterIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, PickChild pick)
{
    return childOf(type->aSegs, segmentIndex(type, c, s, pick), Side::first, Side::count, Side::adapters(type), a,
                   pick);
}

// Always exact, unlike the levels above: interface counts and defaults are stored in the adapter,
// so no query here needs a nearest interface.
template <class Side> int32_t interfaceIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    return childOf(Side::adapters(type), adapterIndex<Side>(type, c, s, a, typeset_childIndex), &TYPEGROUP::lFirst,
                   &TYPEGROUP::lCount, Side::interfaces(type), k, typeset_childIndex);
}

// Uses the nearest controller, so a position beyond the type still gets a value from an existing
// entry.
int32_t controllerValue(const tagSUBSYSTYPE* type, int32_t c, int32_t TYPEGROUP::*field)
{
    return typeset_valueAt(type->aCtrls, controllerIndex(type, c, typeset_nearestChildIndex), field);
}

int32_t segmentValue(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t TYPESEG::*field)
{
    return typeset_valueAt(type->aSegs, segmentIndex(type, c, s, typeset_nearestChildIndex), field);
}

template <class Side>
int32_t adapterValue(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t TYPEGROUP::*field)
{
    return typeset_valueAt(Side::adapters(type), adapterIndex<Side>(type, c, s, a, typeset_nearestChildIndex), field);
}

// The allowed child counts of a parent, given the index of its nearest
// entry and of its exact position (-1 when beyond the type).
template <class Parent, int32_t P, class Child, int32_t N>
int32_t allowedChildren(OCL* list, const Parent (&parents)[P], int32_t nearest, int32_t exact, int32_t Parent::*first,
                        int32_t Parent::*count, const Child (&children)[N])
{
    // If even the nearest parent has no children, no count is offered and the list stays as it
    // was.
    if (typeset_valueAt(parents, nearest, count) <= 0)
        return 0;
    // The nearest parent has children but the position itself is beyond the type, so there are no
    // flags of its own to consult. The only count offered is 1.
    if (exact < 0) {
        *list = ocl_add(*list, 1);
        return 1;
    }
    // The position exists, so its own first and count select the child entries whose flags decide.
    return typeset_appendAllowed(list, children, parents[exact].*first, parents[exact].*count);
}

// Passes the segment index twice, nearest and exact, so that allowedChildren() can tell a position
// beyond the type from one within it.
template <class Side> int32_t allowedAdapters(const tagSUBSYSTYPE* type, int32_t c, int32_t s, OCL* list)
{
    return allowedChildren(list, type->aSegs, segmentIndex(type, c, s, typeset_nearestChildIndex),
                           segmentIndex(type, c, s, typeset_childIndex), Side::first, Side::count,
                           Side::adapters(type));
}

template <class Side> int32_t allowedInterfaces(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, OCL* list)
{
    return allowedChildren(list, Side::adapters(type), adapterIndex<Side>(type, c, s, a, typeset_nearestChildIndex),
                           adapterIndex<Side>(type, c, s, a, typeset_childIndex), &TYPEGROUP::lFirst,
                           &TYPEGROUP::lCount, Side::interfaces(type));
}

} // namespace

tagSUBSYSTYPE* subsystp_saveNew()
{
    auto* type = reinterpret_cast<tagSUBSYSTYPE*>(undo_saveNew(TYPE_SUBSYSTYPE));
    // Zero is a SAID the parser accepts, so entries without one need -1 and cannot be left at
    // zero.
    for (int32_t& said : type->alSAIDs)
        said = -1;
    return type;
}

// Builds one controller with one segment that has eight adapters on each side, each adapter with a
// single lettered interface.
tagSUBSYSTYPE* subsystp_createDefault()
{
    constexpr int32_t ADAPTERS = 8;
    // The same code the parser assigns to the class name OTHER.
    constexpr uint16_t CLASS_OTHER = 128;
    tagSUBSYSTYPE* type = subsystp_saveNew();
    typeset_makeBuiltIn(type, SUBSYSTP_DEFAULT_NAME);
    type->wClass = CLASS_OTHER;
    type->lCtrlCount = 1;
    type->lDefaultCtrls = 1;
    type->aCtrls[0] = TYPEGROUP{"", 1, 0, 1, 1};
    TYPESEG& segment = type->aSegs[0];
    segment = TYPESEG{"", 1, 1, 1, 0, ADAPTERS, 1, 0, ADAPTERS, 1};
    // Adapter i starts at interface i and has just that one, on both sides: adapter 3 owns the
    // interface at index 3.
    for (int32_t i = 0; i < ADAPTERS; ++i) {
        type->aCAs[i] = TYPEGROUP{"", 1, i, 1, 1};
        type->aDAs[i] = TYPEGROUP{"", 1, i, 1, 1};
        typeset_setLetterLabel(type->aCuInts[i].szLabel, i);
        type->aCuInts[i].lAllowed = 1;
        typeset_setLetterLabel(type->aDevInts[i].szLabel, i);
        type->aDevInts[i].lAllowed = 1;
    }
    return type;
}

int32_t subsystp_compare(intptr_t a, intptr_t b)
{
    // The last argument is 0 because this type adds no comparison of its own to the shared one.
    return typeset_compare(reinterpret_cast<const tagSUBSYSTYPE*>(a), reinterpret_cast<const tagSUBSYSTYPE*>(b), 0);
}

int32_t subsystp_allSet(OCL* list)
{
    return typeset_allSet<tagSUBSYSTYPE>(list, TYPE_SUBSYSTYPE, subsystp_compare);
}

int32_t subsystp_unitTypeSet(OCL* list, const char* unitType)
{
    return typeset_unitTypeSet<tagSUBSYSTYPE>(list, unitType, TYPE_SUBSYSTYPE, subsystp_compare);
}

tagSUBSYSTYPE* subsystp_find(const char* name)
{
    return typeset_find<tagSUBSYSTYPE>(name, TYPE_SUBSYSTYPE, subsystp_compare);
}

tagSUBSYSTYPE* subsystp_findByAbbrevId(const char* id)
{
    return typeset_findByAbbrevId<tagSUBSYSTYPE>(id, TYPE_SUBSYSTYPE, subsystp_compare);
}

// The exported index functions use the exact pick, so they give -1 for a position beyond the type
// instead of a neighbouring entry.
int32_t subsystp_segmentIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return segmentIndex(type, c, s, typeset_childIndex);
}

int32_t subsystp_caIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return adapterIndex<CuSide>(type, c, s, a, typeset_childIndex);
}

int32_t subsystp_daIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return adapterIndex<DevSide>(type, c, s, a, typeset_childIndex);
}

int32_t subsystp_cuIntIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    return interfaceIndex<CuSide>(type, c, s, a, k);
}

int32_t subsystp_devIntIndex(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    return interfaceIndex<DevSide>(type, c, s, a, k);
}

int32_t subsystp_getAllowedControllers(const tagSUBSYSTYPE* type, OCL* list)
{
    return typeset_appendAllowed(list, type->aCtrls, 0, type->lCtrlCount);
}

const char* subsystp_getControllerLabel(const tagSUBSYSTYPE* type, int32_t c)
{
    return typeset_entryLabel(type->aCtrls, type->lCtrlCount, c);
}

// The bound is the capacity of the whole segment table, not the parser's limit per controller.
int32_t subsystp_getMaxSegments(const tagSUBSYSTYPE* type, int32_t c)
{
    return typeset_bounded(controllerValue(type, c, &TYPEGROUP::lCount), typeset_capacity(type->aSegs));
}

// Both the default and its bound come from the nearest controller, so the two stay consistent for
// a position beyond the type.
int32_t subsystp_getDefSegments(const tagSUBSYSTYPE* type, int32_t c)
{
    return typeset_bounded(controllerValue(type, c, &TYPEGROUP::lDefault), subsystp_getMaxSegments(type, c));
}

int32_t subsystp_getAllowedSegments(const tagSUBSYSTYPE* type, int32_t c, OCL* list)
{
    return allowedChildren(list, type->aCtrls, controllerIndex(type, c, typeset_nearestChildIndex),
                           controllerIndex(type, c, typeset_childIndex), &TYPEGROUP::lFirst, &TYPEGROUP::lCount,
                           type->aSegs);
}

// The label needs the exact segment, so for a position beyond the type typeset_labelAt() receives
// -1, although the count queries still answer for it.
const char* subsystp_getSegmentLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return typeset_labelAt(type->aSegs, subsystp_segmentIndex(type, c, s));
}

// Read from the nearest segment, so a segment position beyond the type takes over the form of an
// existing one.
bool subsystp_CAsAreImplicit(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return segmentValue(type, c, s, CuSide::implicit) != 0;
}

int32_t subsystp_getMaxCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return typeset_bounded(segmentValue(type, c, s, CuSide::count), typeset_capacity(type->aCAs));
}

int32_t subsystp_getDefCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return typeset_bounded(segmentValue(type, c, s, CuSide::def), subsystp_getMaxCAs(type, c, s));
}

int32_t subsystp_getAllowedCAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s, OCL* list)
{
    return allowedAdapters<CuSide>(type, c, s, list);
}

const char* subsystp_getCALabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return typeset_labelAt(type->aCAs, subsystp_caIndex(type, c, s, a));
}

bool subsystp_DAsAreImplicit(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return segmentValue(type, c, s, DevSide::implicit) != 0;
}

int32_t subsystp_getMaxDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return typeset_bounded(segmentValue(type, c, s, DevSide::count), typeset_capacity(type->aDAs));
}

// A stored default larger than the bounded adapter count is limited by that count.
int32_t subsystp_getDefDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s)
{
    return typeset_bounded(segmentValue(type, c, s, DevSide::def), subsystp_getMaxDAs(type, c, s));
}

int32_t subsystp_getAllowedDAs(const tagSUBSYSTYPE* type, int32_t c, int32_t s, OCL* list)
{
    return allowedAdapters<DevSide>(type, c, s, list);
}

const char* subsystp_getDALabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return typeset_labelAt(type->aDAs, subsystp_daIndex(type, c, s, a));
}

int32_t subsystp_getMaxCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    // The count belongs to one adapter, but it is bounded by the interface table that all channel
    // adapters share.
    return typeset_bounded(adapterValue<CuSide>(type, c, s, a, &TYPEGROUP::lCount), typeset_capacity(type->aCuInts));
}

int32_t subsystp_getDefCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return typeset_bounded(adapterValue<CuSide>(type, c, s, a, &TYPEGROUP::lDefault),
                           subsystp_getMaxCuInts(type, c, s, a));
}

int32_t subsystp_getAllowedCuInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, OCL* list)
{
    return allowedInterfaces<CuSide>(type, c, s, a, list);
}

const char* subsystp_getCuIntLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    return typeset_labelAt(type->aCuInts, subsystp_cuIntIndex(type, c, s, a, k));
}

int32_t subsystp_getCuIntSAID(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    int32_t index = subsystp_cuIntIndex(type, c, s, a, k);
    // alSAIDs runs parallel to aCuInts, so the interface index serves both. A result of -1 means
    // either that the position does not exist or that its interface has no SAID; callers that need
    // to know which must check the index.
    return index < 0 ? -1 : type->alSAIDs[index];
}

int32_t subsystp_getMaxDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return typeset_bounded(adapterValue<DevSide>(type, c, s, a, &TYPEGROUP::lCount), typeset_capacity(type->aDevInts));
}

int32_t subsystp_getDefDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a)
{
    return typeset_bounded(adapterValue<DevSide>(type, c, s, a, &TYPEGROUP::lDefault),
                           subsystp_getMaxDevInts(type, c, s, a));
}

// For an adapter position beyond the type this offers just the count 1, provided the nearest
// device adapter has interfaces.
int32_t subsystp_getAllowedDevInts(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, OCL* list)
{
    return allowedInterfaces<DevSide>(type, c, s, a, list);
}

// Resolves the exact position through all four levels; if any of them is beyond the type, the
// index passed on is -1.
const char* subsystp_getDevIntLabel(const tagSUBSYSTYPE* type, int32_t c, int32_t s, int32_t a, int32_t k)
{
    return typeset_labelAt(type->aDevInts, subsystp_devIntIndex(type, c, s, a, k));
}

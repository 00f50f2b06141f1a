/*
 * Changes the adapters and interfaces of storage controllers: it grows or shrinks their numbers,
 * reorders them, rebuilds them in a given order and moves a whole subsystem to another type. A
 * type change relabels the existing records by position, sets the new type, then takes each
 * controller in turn: the slot order of its segments is recorded, the segments are emptied, and
 * adapters are added and filled from that order. A separate query works out beforehand, without
 * altering the subsystem's own records, whether such a change is denied, needs a question or can
 * go ahead. What ties the two together is the notion of a connected interface: connected ones are
 * kept and placed again, unconnected ones are deleted and created anew. Slot position decides
 * label and SAID throughout, so counts are read before a record is added.
 */
#include "di/ctrlchange.h"

#include <plat/msgbox.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "di/deleters.h"
#include "di/gen.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "di/pcutype.h"
#include "di/subsystp.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/safestr.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

// The arrays hold records as plain integers, so the caller picks T and nothing here checks it; a
// wrong T compiles and misreads the record.
template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

tagCUINT* addCuInt(tagCA* ca, int32_t interfaceType)
{
    // The count before the addition is the zero-based index the new interface will have, and both
    // its label and its SAID are derived from it. With three interfaces present, n is 3 and the
    // fourth slot's values are used.
    const int32_t n = vla_size(ca->vlaCuInts);
    return cuInt_addToCA(ca, CA_getCuIntLabel(ca, n), pcu_CA_getCuIntSAID(ca, n), interfaceType);
}

// The adapter gets no interfaces here; callers fill it, each with the number it needs.
tagCA* addCA(tagSEGMENT* segment)
{
    return CA_addToSegment(segment, segment_getCALabel(segment, vla_size(segment->vlaCAs)));
}

// Among the adapters [from, to), the first with the fewest CU interfaces
// of those that can take one more.
tagCA* leastUsed(const tagSEGMENT* segment, int32_t from, int32_t to)
{
    // Stays null when the range is empty or when every adapter in it is full, which callers use as
    // the signal to look elsewhere or give up.
    tagCA* best = nullptr;
    for (int32_t i = from; i < to; ++i) {
        tagCA* ca = at<tagCA>(segment->vlaCAs, i);
        const int32_t used = vla_size(ca->vlaCuInts);
        // The strict comparison keeps the earlier adapter on a tie: with counts 3, 1, 1 the second
        // adapter wins, not the third.
        if (used < CA_MAX_CUINTS && (best == nullptr || used < vla_size(best->vlaCuInts)))
            best = ca;
    }
    return best;
}

} // namespace

// Brings both sides to the wanted numbers. Adapters that are already there and stay keep the
// interfaces they have; only added ones are given their default number. The result is true even if
// a deletion was refused, so a caller that needs the exact number has to count again.
bool segment_changeAdapterNumbers(tagSEGMENT* segment, int32_t caCount, int32_t daCount, HWND hwnd)
{
    while (vla_size(segment->vlaCAs) < caCount) {
        tagCA* ca = addCA(segment);
        // The default is asked of the adapter itself, so it must have been added to the segment
        // first. As it is still empty, this call only adds interfaces.
        CA_changeInterfaceNumber(ca, CA_getDefaultCuIntCount(ca), hwnd);
    }
    // A refused deletion is left standing; the walk goes on below it.
    for (int32_t i = vla_size(segment->vlaCAs) - 1; i >= caCount && i >= 0; --i)
        CA_delete(hwnd, at<tagCA>(segment->vlaCAs, i));
    while (vla_size(segment->vlaDAs) < daCount) {
        tagDA* da = DA_addToSegment(segment, segment_getDALabel(segment, vla_size(segment->vlaDAs)));
        DA_changeInterfaceNumber(da, DA_getDefDevInts(da), hwnd);
    }
    // Going from the end keeps the lower indices valid while adapters disappear. With five
    // adapters and daCount 3, indices 4 and 3 are tried; if 4 is refused, 3 is still tried. The i
    // >= 0 test stops the walk if daCount is negative.
    for (int32_t i = vla_size(segment->vlaDAs) - 1; i >= daCount && i >= 0; --i)
        DA_delete(hwnd, at<tagDA>(segment->vlaDAs, i));
    return true;
}

// A segment with room gets a new, empty adapter, and start plays no part then. Only a segment that
// has reached SEGMENT_MAX_CAS shares its existing adapters; null means that all of them are full.
tagCA* segment_chooseCAForNewCuInt(tagSEGMENT* segment, int32_t start)
{
    const int32_t count = vla_size(segment->vlaCAs);
    if (count < SEGMENT_MAX_CAS)
        return addCA(segment);
    // Clamping to count as well as to 0 lets any start be passed in. A start at or past the end
    // makes the first range empty, so the second search covers all adapters.
    start = start < 0 ? 0 : (start > count ? count : start);
    tagCA* ca = leastUsed(segment, start, count);
    // The search wraps round: with 8 adapters and start 5 it looks at 5 to 7 and then at 0 to 4.
    // An adapter from start onwards that has room is preferred even when an earlier one is
    // emptier.
    return ca != nullptr ? ca : leastUsed(segment, 0, start);
}

// Adds exactly one interface, so an adapter newly made for it holds just that one and not its
// default number. Null is passed on when no adapter can take it.
tagCUINT* segment_insertExtCUINT(tagSEGMENT* segment, int32_t start)
{
    tagCA* ca = segment_chooseCAForNewCuInt(segment, start);
    return ca != nullptr ? addCuInt(ca, segment_getDefaultCUINTType(segment)) : nullptr;
}

bool CA_changeInterfaceNumber(tagCA* ca, int32_t count, HWND hwnd)
{
    // Read through the owning segment, so the adapter must already be linked to one.
    const int32_t type = segment_getDefaultCUINTType(ca->lpCASegment);
    while (vla_size(ca->vlaCuInts) < count)
        addCuInt(ca, type);
    // A refused deletion is left standing, as with the adapters.
    for (int32_t i = vla_size(ca->vlaCuInts) - 1; i >= count && i >= 0; --i)
        cuInt_delete(hwnd, at<tagCUINT>(ca->vlaCuInts, i));
    return true;
}

// Works like its channel adapter counterpart, but a device interface takes only a label, without a
// type or SAID.
bool DA_changeInterfaceNumber(tagDA* da, int32_t count, HWND hwnd)
{
    while (vla_size(da->vlaDevInts) < count)
        devInt_addToDA(da, DA_getDevIntLabel(da, vla_size(da->vlaDevInts)));
    for (int32_t i = vla_size(da->vlaDevInts) - 1; i >= count && i >= 0; --i)
        devInt_delete(hwnd, at<tagDEVINT>(da->vlaDevInts, i));
    return true;
}

namespace {

// These overloads let reorderSlots serve both kinds of interface with one body. Only channel
// interfaces carry a SAID; for device interfaces the -1 is a filler that the matching setSaid
// drops.
int32_t saidOf(const tagCUINT* cuInt)
{
    return cuInt->lSAID;
}
int32_t saidOf(const tagDEVINT*)
{
    return -1;
}
void setSaid(tagCUINT* cuInt, int32_t said)
{
    cuInt->lSAID = said;
}
void setSaid(tagDEVINT*, int32_t) {}

// A snapshot of one position, taken before anything moves. The label is a copy because the szName
// it comes from is overwritten once that interface lands in another slot.
struct Slot {
    intptr_t adapter;
    std::string label;
    int32_t said;
};

// Puts the interfaces of `order` into the slots of the adapters, slot by
// slot, each taking the label (and SAID) its slot had. All leave their
// adapters first, so that joining them again in slot order refills every
// adapter to its former count.
template <class Adapter, class Interface>
void reorderSlots(const tagVLA* adapters, tagVLA* Adapter::*interfaces, OCL order, void (*remove)(Interface*),
                  void (*join)(Interface*, Adapter*))
{
    // Both vectors grow in step: present[i] is the interface that sat in slots[i] before the move.
    std::vector<Slot> slots;
    std::vector<Interface*> present;
    for (int32_t a = 0; a < vla_size(adapters); ++a) {
        const Adapter* adapter = at<Adapter>(adapters, a);
        for (int32_t k = 0; k < vla_size(adapter->*interfaces); ++k) {
            Interface* slot = at<Interface>(adapter->*interfaces, k);
            slots.push_back({vla_get(adapters, a), slot->szName, saidOf(slot)});
            present.push_back(slot);
        }
    }
    // The order must name every present interface exactly once. Length and membership are tested
    // here, ahead of the first removal; that no entry occurs twice is left to the caller.
    LOCALASSERT(static_cast<size_t>(ocl_size(order)) == slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        LOCALASSERT(std::find(present.begin(), present.end(), reinterpret_cast<Interface*>(ocl_at(order, i))) !=
                    present.end());
    for (Interface* slot : present)
        remove(slot);
    // Take adapter A with x, y and adapter B with z, and the order z, x, y. Then z joins A under
    // x's old label, x joins A under y's, and y joins B under z's. Labels and SAIDs stay with the
    // positions while the interfaces move.
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* moved = reinterpret_cast<Interface*>(ocl_at(order, static_cast<int32_t>(i)));
        join(moved, reinterpret_cast<Adapter*>(slots[i].adapter));
        physrec_save(moved);
        physrec_copyName(moved->szName, slots[i].label.c_str());
        setSaid(moved, slots[i].said);
    }
}

} // namespace

// The two sides are independent: a null or empty order leaves its side as it is, so a caller can
// reorder just one. A non-empty order must cover the whole side, across all adapters of the
// segment.
bool segment_reorderInterfaces(tagSEGMENT* segment, OCL cuIntOrder, OCL devIntOrder)
{
    if (cuIntOrder != nullptr && ocl_size(cuIntOrder) > 0)
        reorderSlots<tagCA, tagCUINT>(segment->vlaCAs, &tagCA::vlaCuInts, cuIntOrder, cuInt_removeFromCA,
                                      cuInt_joinToCA);
    if (devIntOrder != nullptr && ocl_size(devIntOrder) > 0)
        reorderSlots<tagDA, tagDEVINT>(segment->vlaDAs, &tagDA::vlaDevInts, devIntOrder, devInt_removeFromDA,
                                       devInt_joinToDA);
    return true;
}

// Rewrites names and SAIDs purely by position (controller, segment, adapter, interface) and
// neither adds nor removes records. The type is passed in and need not yet be the one the
// subsystem points to. Returns the number of controllers visited.
int32_t pcu_subsystemRelabel(tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type)
{
    const int32_t controllers = vla_size(subsystem->vlaControllers);
    for (int32_t c = 0; c < controllers; ++c) {
        const auto* controller = at<tagCONTROLLER>(subsystem->vlaControllers, c);
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            auto* segment = at<tagSEGMENT>(controller->vlaSegments, s);
            physrec_save(segment);
            physrec_copyName(segment->szName, subsystp_getSegmentLabel(type, c, s));
            for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
                auto* ca = at<tagCA>(segment->vlaCAs, a);
                physrec_save(ca);
                physrec_copyName(ca->szName, subsystp_getCALabel(type, c, s, a));
                for (int32_t k = 0; k < vla_size(ca->vlaCuInts); ++k) {
                    auto* cuInt = at<tagCUINT>(ca->vlaCuInts, k);
                    physrec_save(cuInt);
                    physrec_copyName(cuInt->szName, subsystp_getCuIntLabel(type, c, s, a, k));
                    // The SAID belongs to the position as the label does, so both are taken from
                    // the same indices and must change together.
                    cuInt->lSAID = subsystp_getCuIntSAID(type, c, s, a, k);
                }
            }
            for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a) {
                auto* da = at<tagDA>(segment->vlaDAs, a);
                physrec_save(da);
                physrec_copyName(da->szName, subsystp_getDALabel(type, c, s, a));
                for (int32_t k = 0; k < vla_size(da->vlaDevInts); ++k) {
                    auto* devInt = at<tagDEVINT>(da->vlaDevInts, k);
                    physrec_save(devInt);
                    physrec_copyName(devInt->szName, subsystp_getDevIntLabel(type, c, s, a, k));
                }
            }
        }
    }
    return controllers;
}

namespace {

// Empties the segment for a rebuild: connected interfaces only leave their
// adapters, so that the rebuild can place them again; the rest go.
void segment_clearForArrange(tagSEGMENT* segment)
{
    // The walks in this function run from the end because entries leave the array being walked;
    // going forwards would skip records as later ones move down.
    for (int32_t a = vla_size(segment->vlaCAs) - 1; a >= 0; --a) {
        auto* ca = at<tagCA>(segment->vlaCAs, a);
        for (int32_t k = vla_size(ca->vlaCuInts) - 1; k >= 0; --k) {
            auto* cuInt = at<tagCUINT>(ca->vlaCuInts, k);
            if (cuInt_isConnected(cuInt))
                cuInt_removeFromCA(cuInt);
            else
                cuInt_delete(nullptr, cuInt);
        }
        // Comes after the inner loop so that the connected interfaces have already been detached
        // and do not go with their adapter.
        CA_delete(nullptr, ca);
    }
    // Control units are only unlinked, never deleted. They return to a segment only through the
    // list given to segment_relinkCtrlUnits.
    for (int32_t u = vla_size(segment->vlaCtrlunits) - 1; u >= 0; --u)
        ctrlunit_removeFromSegment(at<tagCTRLUNIT>(segment->vlaCtrlunits, u));
    for (int32_t a = vla_size(segment->vlaDAs) - 1; a >= 0; --a) {
        auto* da = at<tagDA>(segment->vlaDAs, a);
        for (int32_t k = vla_size(da->vlaDevInts) - 1; k >= 0; --k) {
            auto* devInt = at<tagDEVINT>(da->vlaDevInts, k);
            if (devInt_isConnected(devInt))
                devInt_removeFromDA(devInt);
            else
                devInt_delete(nullptr, devInt);
        }
        DA_delete(nullptr, da);
    }
}

// Shares the integer type of the order entries with record pointers, so it has to be a value that
// no record's address can have.
constexpr intptr_t NEW_SLOT = -1;

// The limits and steps of one side of a segment rebuild.
template <class Adapter> struct RebuildSide {
    tagVLA* tagSEGMENT::*adapters;
    int32_t maxAdapters;
    // Limits the entries taken from the order. Slots filled up with new interfaces after the order
    // has run out do not count towards it.
    int32_t maxEntries;
    int32_t adapterLimitCode;
    int32_t interfaceLimitCode;
    Adapter* (*add)(tagSEGMENT* segment);
    int32_t (*defaultInterfaces)(const Adapter* adapter);
    int32_t (*defaultAdapters)(const tagSEGMENT* segment);
    // Puts an entry of the order (or a new interface for NEW_SLOT) into the
    // adapter's next slot.
    void (*place)(Adapter* adapter, intptr_t entry);
    // Used for adapters that get nothing from the order, where place would otherwise have to be
    // called once per slot.
    bool (*fill)(Adapter* adapter, int32_t count, HWND hwnd);
};

// Adds adapters to the empty side, filling their slots from the order in
// turn; then the type's default adapters. 0, or the side's limit code.
template <class Adapter> int32_t rebuildAdapters(tagSEGMENT* segment, OCL order, const RebuildSide<Adapter>& side)
{
    // The loops count adapters from zero and labels follow the count, so leftovers would upset
    // both the limit test and the names.
    LOCALASSERT(vla_size(segment->*side.adapters) == 0);
    const int32_t entries = order != nullptr ? ocl_size(order) : 0;
    int32_t i = 0;
    int32_t j = 0;
    while (i < entries) {
        // Tested before adding, so the limit is not exceeded. It also ends the loop if adapters
        // report no default interfaces, since i would then stand still.
        if (j == side.maxAdapters)
            return side.adapterLimitCode;
        Adapter* adapter = side.add(segment);
        // Each adapter is filled to its default even when the order ends midway. With 6 entries
        // and a default of 4, the first adapter takes entries 0 to 3, the second takes 4 and 5 and
        // two new interfaces.
        for (int32_t k = side.defaultInterfaces(adapter); k > 0; --k) {
            if (i < entries && i == side.maxEntries)
                return side.interfaceLimitCode;
            side.place(adapter, i < entries ? ocl_at(order, i++) : NEW_SLOT);
        }
        ++j;
    }
    // j goes on from the adapters the order needed: if it needed 2 and the default is 4, two more
    // are added; if it needed 5, none are, and the segment keeps more than its default.
    for (; j < side.defaultAdapters(segment); ++j) {
        Adapter* adapter = side.add(segment);
        side.fill(adapter, side.defaultInterfaces(adapter), nullptr);
    }
    return 0;
}

void placeCuInt(tagCA* ca, intptr_t entry)
{
    if (entry == NEW_SLOT) {
        addCuInt(ca, segment_getDefaultCUINTType(ca->lpCASegment));
        return;
    }
    auto* cuInt = reinterpret_cast<tagCUINT*>(entry);
    // Read before the join, when the count still equals the index of the slot about to be taken.
    // After the join it would give the label and SAID of the next slot.
    const int32_t k = vla_size(ca->vlaCuInts);
    cuInt_joinToCA(cuInt, ca);
    physrec_save(cuInt);
    physrec_copyName(cuInt->szName, CA_getCuIntLabel(ca, k));
    cuInt->lSAID = pcu_CA_getCuIntSAID(ca, k);
}

void placeDevInt(tagDA* da, intptr_t entry)
{
    if (entry == NEW_SLOT) {
        devInt_addToDA(da, DA_getDevIntLabel(da, vla_size(da->vlaDevInts)));
        return;
    }
    auto* devInt = reinterpret_cast<tagDEVINT*>(entry);
    // As for channel interfaces, the index has to be taken before the join changes the count.
    const int32_t k = vla_size(da->vlaDevInts);
    devInt_joinToDA(devInt, da);
    physrec_save(devInt);
    physrec_copyName(devInt->szName, DA_getDevIntLabel(da, k));
}

tagDA* addDA(tagSEGMENT* segment)
{
    return DA_addToSegment(segment, segment_getDALabel(segment, vla_size(segment->vlaDAs)));
}

// The initialisers are positional, so they must follow the field order of RebuildSide. Several
// neighbouring fields are plain int32_t, and swapping two of those would still compile.
const RebuildSide<tagCA> CA_SIDE = {&tagSEGMENT::vlaCAs,     SEGMENT_MAX_CAS,           SEGMENT_MAX_CA_ENTRIES,
                                    ARRANGE_TOO_MANY_CAS,    ARRANGE_TOO_MANY_CUINTS,   addCA,
                                    CA_getDefaultCuIntCount, segment_getDefaultCACount, placeCuInt,
                                    CA_changeInterfaceNumber};
const RebuildSide<tagDA> DA_SIDE = {&tagSEGMENT::vlaDAs,     SEGMENT_MAX_DAS,           SEGMENT_MAX_DA_ENTRIES,
                                    ARRANGE_TOO_MANY_DAS,    ARRANGE_TOO_MANY_DEVINTS,  addDA,
                                    DA_getDefDevInts,        segment_getDefaultDACount, placeDevInt,
                                    DA_changeInterfaceNumber};

void segment_relinkCtrlUnits(tagSEGMENT* segment, OCL ctrlUnits)
{
    LOCALASSERT(vla_size(segment->vlaCtrlunits) == 0);
    for (int32_t u = 0; ctrlUnits != nullptr && u < ocl_size(ctrlUnits); ++u) {
        auto* ctrlUnit = reinterpret_cast<tagCTRLUNIT*>(ocl_at(ctrlUnits, u));
        // The list holds bare integers, so the record's type is checked before it is used as a
        // control unit.
        RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
        ctrlunit_joinToSegment(ctrlUnit, segment);
    }
}

} // namespace

// Returns 0, or the limit code of the side that could not take its order. Entries must be
// connected interfaces or NEW_SLOT, since unconnected ones are handed to deletion before the
// rebuild. A connected interface left out of the lists stays without an adapter. On a limit the
// rebuild stops at once: the failing segment is part-filled and a later one is still empty.
int32_t controller_arrangeCUs(tagCONTROLLER* controller, OCL cuInts1, OCL ctrlUnits1, OCL devInts1, OCL cuInts2,
                              OCL ctrlUnits2, OCL devInts2, int32_t* failedSegment)
{
    const int32_t segments = vla_size(controller->vlaSegments);
    // Orders exist for two segments only, and the loops below index them by segment.
    LOCALASSERT(segments == 1 || segments == 2);
    const struct {
        OCL cuInts, ctrlUnits, devInts;
    } orders[2] = {{cuInts1, ctrlUnits1, devInts1}, {cuInts2, ctrlUnits2, devInts2}};
    physrec_save(controller);
    // Both segments are emptied before either is rebuilt: an interface may
    // move from one to the other.
    for (int32_t s = 0; s < segments; ++s) {
        auto* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        physrec_save(segment);
        segment_clearForArrange(segment);
    }
    for (int32_t s = 0; s < segments; ++s) {
        auto* segment = at<tagSEGMENT>(controller->vlaSegments, s);
        int32_t code = rebuildAdapters(segment, orders[s].cuInts, CA_SIDE);
        if (code == 0) {
            segment_relinkCtrlUnits(segment, orders[s].ctrlUnits);
            code = rebuildAdapters(segment, orders[s].devInts, DA_SIDE);
        }
        if (code != 0) {
            // Written only on failure, so a caller must not read it after a result of 0. The index
            // is zero-based.
            if (failedSegment != nullptr)
                *failedSegment = s;
            return code;
        }
    }
    return 0;
}

namespace {

// What a segment brings into a controller rebuild: its control units and
// its interfaces in slot order up to the last connected one, a connected
// interface standing for itself and any other for a new one.
struct SegmentOrders {
    // The struct owns its three lists and frees them when it goes out of scope. Copying is
    // disabled because two owners would free the same list twice.
    OCL ctrlUnits = nullptr;
    OCL cuInts = nullptr;
    OCL devInts = nullptr;

    SegmentOrders() = default;
    SegmentOrders(const SegmentOrders&) = delete;
    SegmentOrders& operator=(const SegmentOrders&) = delete;
    ~SegmentOrders()
    {
        for (OCL list : {ctrlUnits, cuInts, devInts})
            if (list != nullptr)
                ocl_del(list);
    }
};

template <class Adapter, class Interface>
OCL slotOrder(const tagVLA* adapters, tagVLA* Adapter::*interfaces, bool (*connected)(const Interface*))
{
    std::vector<intptr_t> slots;
    // The length up to and including the last connected slot. For slots new, A, new, B, new it
    // ends at 4 and the order is -1, A, -1, B: gaps before a connected interface are held so that
    // it keeps its position, while the tail is left to the type's defaults.
    size_t kept = 0;
    for (int32_t a = 0; a < vla_size(adapters); ++a) {
        const Adapter* adapter = at<Adapter>(adapters, a);
        for (int32_t k = 0; k < vla_size(adapter->*interfaces); ++k) {
            const Interface* slot = at<Interface>(adapter->*interfaces, k);
            slots.push_back(connected(slot) ? vla_get(adapter->*interfaces, k) : NEW_SLOT);
            if (connected(slot))
                kept = slots.size();
        }
    }
    // One more than needed, so that the requested size is not zero when nothing is connected.
    OCL order = ocl_new(static_cast<int32_t>(kept) + 1);
    for (size_t i = 0; i < kept; ++i)
        order = ocl_add(order, slots[i]);
    return order;
}

// Has to run before the segment is emptied, because it reads the links that the clearing cuts. All
// control units are listed, whereas interfaces are cut off after the last connected one.
void fillOrders(const tagSEGMENT* segment, SegmentOrders& orders)
{
    orders.ctrlUnits = ocl_new(4);
    for (int32_t u = 0; u < vla_size(segment->vlaCtrlunits); ++u)
        orders.ctrlUnits = ocl_add(orders.ctrlUnits, vla_get(segment->vlaCtrlunits, u));
    orders.cuInts = slotOrder<tagCA, tagCUINT>(segment->vlaCAs, &tagCA::vlaCuInts, cuInt_isConnected);
    orders.devInts = slotOrder<tagDA, tagDEVINT>(segment->vlaDAs, &tagDA::vlaDevInts, devInt_isConnected);
}

const char* limitSubject(int32_t code)
{
    // The default branch stands for the device interface limit, so a new code needs its own case
    // here. The result 0 is no limit and must not be passed in.
    switch (code) {
    case ARRANGE_TOO_MANY_CAS:
        return "channel adapters";
    case ARRANGE_TOO_MANY_CUINTS:
        return "channel adapter interfaces";
    case ARRANGE_TOO_MANY_DAS:
        return "device adapters";
    default:
        return "device adapter interfaces";
    }
}

// Gives controller c of the subsystem the make-up of the type; 0 or the
// limit its rebuild hit.
int32_t controller_changeType(tagCONTROLLER* controller, int32_t c, const tagSUBSYSTYPE* type, HWND hwnd)
{
    physrec_save(controller);
    controller->wClass = type->wClass;
    // The integrated setting and the device type are taken over only where the type provides them;
    // otherwise the controller keeps what it had.
    if (type->lIntegratedGiven != 0)
        controller_setIntegrated(controller, nullptr);
    if (type->szDevType[0] != '\0')
        physrec_copyName(controller->szDevType, type->szDevType);
    // Read before any segment is created, so the loop can tell the segments that were there from
    // those it adds.
    const int32_t kept = vla_size(controller->vlaSegments);
    const int32_t wanted = subsystp_getDefSegments(type, c);
    SegmentOrders orders[2];
    for (int32_t s = 0; s < wanted; ++s) {
        if (s >= kept) {
            tagSEGMENT* segment = segment_createInController(controller, subsystp_getSegmentLabel(type, c, s));
            segment_changeAdapterNumbers(segment, segment_getDefaultCACount(segment),
                                         segment_getDefaultDACount(segment), hwnd);
        }
        // A rebuild takes at most two segments; more is the assertion's.
        if (s < 2)
            fillOrders(at<tagSEGMENT>(controller->vlaSegments, s), orders[s]);
    }
    for (int32_t s = vla_size(controller->vlaSegments) - 1; s >= wanted; --s)
        LOCALASSERT(segment_delete(hwnd, at<tagSEGMENT>(controller->vlaSegments, s)));
    return controller_arrangeCUs(controller, orders[0].cuInts, orders[0].ctrlUnits, orders[0].devInts, orders[1].cuInts,
                                 orders[1].ctrlUnits, orders[1].devInts);
}

} // namespace

// Expects a type that pcu_canChangeSubsysType has not denied; a type with too few controllers
// trips the assertion below. It stops at the first controller that hits a limit, shows the message
// and returns false, by which time the names, the type pointer and earlier controllers have
// already been changed.
bool pcu_changeSubsysType(tagSUBSYSTEM* subsystem, tagSUBSYSTYPE* type, HWND hwnd)
{
    pcu_subsystemRelabel(subsystem, type);
    physrec_save(subsystem);
    // Set before the controllers are rebuilt: the rebuild helpers ask for defaults with just a
    // segment or an adapter and are not handed the type.
    subsystem->lpSubsysType = type;
    const int32_t controllers = vla_size(subsystem->vlaControllers);
    LOCALASSERT(type->lCtrlCount >= controllers);
    for (int32_t c = 0; c < controllers; ++c) {
        const int32_t code = controller_changeType(at<tagCONTROLLER>(subsystem->vlaControllers, c), c, type, hwnd);
        if (code != 0) {
            const std::string what = limitSubject(code);
            const std::string text = "The selected physical description file can not be applied. The total number of " +
                                     what +
                                     " that need to be created due to the selected physical description file exceeds "
                                     "the maximum number of allowed " +
                                     what + ".";
            int pressed = 0;
            gen_messageBox(&pressed, hwnd, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    return true;
}

std::string controller_arrangeLimitText(int32_t code)
{
    // Indexed by the distance from the first limit code, so this sequence must match that of the
    // codes. The assertion keeps the index within the table.
    const int32_t limits[] = {SEGMENT_MAX_CAS, SEGMENT_MAX_CA_ENTRIES, SEGMENT_MAX_DAS, SEGMENT_MAX_DA_ENTRIES};
    LOCALASSERT(code >= ARRANGE_TOO_MANY_CAS && code <= ARRANGE_TOO_MANY_DEVINTS);
    return std::to_string(limits[code - ARRANGE_TOO_MANY_CAS]) + " " + limitSubject(code);
}

namespace {

// What a type change would take away, and how far the connected
// interfaces reach.
struct TypeChangeLoss {
    // A subset of lostSegments: the ones that would take control units with them.
    std::vector<const tagSEGMENT*> segmentsWithUnits;
    std::vector<const tagSEGMENT*> lostSegments;
    std::vector<tagCUINT*> cuInts;
    std::vector<tagDEVINT*> devInts;
    // A one-based position counted over the whole subsystem; 0 means that no interface is
    // connected.
    int32_t highestCuInt = 0;
    int32_t highestDevInt = 0;
};

TypeChangeLoss lossOf(const tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type)
{
    TypeChangeLoss loss;
    // The numbering runs on across segments and controllers. With two segments of 4 channel
    // interfaces each, the second interface of the second segment is number 6.
    int32_t cuNumber = 0;
    int32_t devNumber = 0;
    for (int32_t c = 0; c < vla_size(subsystem->vlaControllers); ++c) {
        const auto* controller = at<tagCONTROLLER>(subsystem->vlaControllers, c);
        const int32_t keptSegments = subsystp_getDefSegments(type, c);
        for (int32_t s = 0; s < vla_size(controller->vlaSegments); ++s) {
            const auto* segment = at<tagSEGMENT>(controller->vlaSegments, s);
            // Segments are dropped from the end, so the index alone decides which ones the new
            // type has no place for.
            const bool lost = s >= keptSegments;
            if (lost) {
                loss.lostSegments.push_back(segment);
                if (vla_size(segment->vlaCtrlunits) > 0)
                    loss.segmentsWithUnits.push_back(segment);
            }
            for (int32_t a = 0; a < vla_size(segment->vlaCAs); ++a) {
                const auto* ca = at<tagCA>(segment->vlaCAs, a);
                for (int32_t k = 0; k < vla_size(ca->vlaCuInts); ++k) {
                    auto* cuInt = at<tagCUINT>(ca->vlaCuInts, k);
                    // Counted before the connection test, because unconnected interfaces take up a
                    // position too.
                    ++cuNumber;
                    if (!cuInt_isConnected(cuInt))
                        continue;
                    // Numbers only rise during the walk, so the last assignment is the highest.
                    // Interfaces in lost segments count as well.
                    loss.highestCuInt = cuNumber;
                    if (lost)
                        loss.cuInts.push_back(cuInt);
                }
            }
            for (int32_t a = 0; a < vla_size(segment->vlaDAs); ++a) {
                const auto* da = at<tagDA>(segment->vlaDAs, a);
                for (int32_t k = 0; k < vla_size(da->vlaDevInts); ++k) {
                    auto* devInt = at<tagDEVINT>(da->vlaDevInts, k);
                    ++devNumber;
                    if (!devInt_isConnected(devInt))
                        continue;
                    loss.highestDevInt = devNumber;
                    if (lost)
                        loss.devInts.push_back(devInt);
                }
            }
        }
    }
    return loss;
}

template <class T> void appendNames(std::string& text, const char* heading, const std::vector<T*>& records)
{
    text += heading;
    for (const T* record : records) {
        // Cleared for each record, so a name that is not filled in appears as blank and not as the
        // previous one.
        char name[256] = "";
        shortNameObjectBarText(record, name, sizeof name);
        text += name;
        text += ' ';
    }
}

// The sum of the defaults of a type's table entries, each kept within the
// table its children live in: the entries come from a file.
template <size_t N> int32_t defaultSum(const TYPEGROUP (&entries)[N], int32_t childCapacity)
{
    int32_t sum = 0;
    for (const TYPEGROUP& entry : entries)
        sum += std::clamp(entry.lDefault, 0, childCapacity);
    return sum;
}

std::string format(const char* pattern, int32_t a, int32_t b)
{
    char text[640] = "";
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

const char DENIED[] = "Requested physical description change is denied.";

int32_t typeChangeAnswer(const tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type, bool deleteConnected,
                         OCL* affectedInts, bool deleteSegmentsWithUnits, OCL* affectedHCus, std::string& text)
{
    const tagSUBSYSTYPE* old = subsystem->lpSubsysType;
    const int32_t controllers = vla_size(subsystem->vlaControllers);
    if (controllers > type->lCtrlCount) {
        text = format("Requested physical description change is denied.  This controller belongs to a subsystem "
                      "containing %d controllers, whereas the target physical description allows a maximum of only "
                      "%d.",
                      controllers, type->lCtrlCount);
        return 1;
    }
    if (controllers > 1 && old != nullptr && (old->lComGroup != 0) != (type->lComGroup != 0)) {
        text = old->lComGroup != 0
                   ? "Requested physical description change is denied.  Target physical description does not use "
                     "communicator cables, whereas this controller belongs to a subsystem using communicator cables."
                   : "Requested physical description change is denied.  Target physical description uses "
                     "communicator cables, whereas this controller belongs to a subsystem not using communicator "
                     "cables.";
        return 1;
    }
    const TypeChangeLoss loss = lossOf(subsystem, type);
    if (affectedInts != nullptr) {
        for (tagCUINT* cuInt : loss.cuInts)
            *affectedInts = ocl_add(*affectedInts, reinterpret_cast<intptr_t>(cuInt));
        for (tagDEVINT* devInt : loss.devInts)
            *affectedInts = ocl_add(*affectedInts, reinterpret_cast<intptr_t>(devInt));
    }
    if (affectedHCus != nullptr)
        for (const tagSEGMENT* segment : loss.lostSegments)
            segment_HCuSet(segment, affectedHCus);
    const bool unitsBlock = !loss.segmentsWithUnits.empty() && !deleteSegmentsWithUnits;
    const bool interfacesBlock = (!loss.cuInts.empty() || !loss.devInts.empty()) && !deleteConnected;
    if (unitsBlock || interfacesBlock) {
        text = DENIED;
        if (unitsBlock)
            appendNames(text, "\n\nThe following segment(s) containing control units would get deleted:\n  ",
                        loss.segmentsWithUnits);
        if (interfacesBlock && !loss.cuInts.empty())
            appendNames(text, "\n\nThe following connected channel interface(s) would get deleted:\n  ", loss.cuInts);
        if (interfacesBlock && !loss.devInts.empty())
            appendNames(text, "\n\nThe following connected device interface(s) would get deleted:\n  ", loss.devInts);
        return 1;
    }
    if (const int32_t available = defaultSum(type->aCAs, SEGMENT_MAX_CA_ENTRIES); available < loss.highestCuInt) {
        text = format("The number of available controller interfaces (%d) for the new controller physical "
                      "description is lower than the index of the highest connected interface (%d) for the current "
                      "physical description. The new controller will therefore contain more controller interfaces "
                      "than the default for the new controller physical description. Press 'Yes' if this is what "
                      "you want, and press 'No' otherwise.",
                      available, loss.highestCuInt);
        return 2;
    }
    if (const int32_t available = defaultSum(type->aDAs, SEGMENT_MAX_DA_ENTRIES); available < loss.highestDevInt) {
        text = format("The number of available controller device interfaces (%d) for the new controller physical "
                      "description is lower than the index of the highest connected controller device interface "
                      "(%d) for the current physical description. The new controller will therefore contain more "
                      "controller device interfaces than the default for the new controller physical description. "
                      "Press 'Yes' if this is what you want, and press 'No' otherwise.",
                      available, loss.highestDevInt);
        return 2;
    }
    return 0;
}

} // namespace

int32_t pcu_canChangeSubsysType(const tagSUBSYSTEM* subsystem, const tagSUBSYSTYPE* type, bool deleteConnected,
                                OCL* affectedInts, bool deleteSegmentsWithUnits, OCL* affectedHCus, LPSTR text,
                                int32_t textSize)
{
    std::string answer;
    const int32_t result =
        typeChangeAnswer(subsystem, type, deleteConnected, affectedInts, deleteSegmentsWithUnits, affectedHCus, answer);
    if (result != 0 && text != nullptr)
        safe_lstrcpy(text, answer.c_str(), textSize);
    return result;
}

bool cuInt_isConnected(const tagCUINT* cuInt)
{
    return cuInt->lpSuper != nullptr;
}

bool devInt_isConnected(const tagDEVINT* devInt)
{
    return vla_size(devInt->vlaHosInts) > 0;
}

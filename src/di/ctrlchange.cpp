/*
 * Changes the number, order and labels of the adapters and interfaces in a controller's segments.
 * Growing adds at the end, with labels taken from the position, and shrinking deletes from the
 * end, so the remaining positions do not shift. Adding an adapter also gives it its default number
 * of interfaces when the adapter count is changed, but not when an adapter is chosen for one new
 * interface. Reordering moves interfaces between the adapters while labels stay with the places,
 * and relabelling rewrites labels from a subsystem type.
 */
#include "di/ctrlchange.h"

#include <algorithm>
#include <string>
#include <vector>

#include "di/deleters.h"
#include "di/join.h"
#include "di/pcu.h"
#include "di/pcutype.h"
#include "di/subsystp.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

tagCUINT* addCuInt(tagCA* ca, int32_t interfaceType)
{
    // The present count is the index of the new interface, so it is read before the addition: with
    // two interfaces present, the label and SAID are those of index 2.
    const int32_t n = vla_size(ca->vlaCuInts);
    return cuInt_addToCA(ca, CA_getCuIntLabel(ca, n), pcu_CA_getCuIntSAID(ca, n), interfaceType);
}

tagCA* addCA(tagSEGMENT* segment)
{
    return CA_addToSegment(segment, segment_getCALabel(segment, vla_size(segment->vlaCAs)));
}

// Among the adapters [from, to), the first with the fewest CU interfaces
// of those that can take one more.
tagCA* leastUsed(const tagSEGMENT* segment, int32_t from, int32_t to)
{
    // Adapters that are full are passed over, and the strict comparison keeps the earlier one on a
    // tie: with 3, 1 and 1 interfaces the second adapter wins. The result is null for an empty
    // range or when all in it are full.
    tagCA* best = nullptr;
    for (int32_t i = from; i < to; ++i) {
        tagCA* ca = at<tagCA>(segment->vlaCAs, i);
        const int32_t used = vla_size(ca->vlaCuInts);
        if (used < CA_MAX_CUINTS && (best == nullptr || used < vla_size(best->vlaCuInts)))
            best = ca;
    }
    return best;
}

} // namespace

// Brings both kinds of adapters to the given counts. For each kind either the adding or the
// deleting loop runs, never both. Going from four adapters to two tries index 3, then 2. The
// result is true even if a deletion was refused, so a caller who needs the exact count must look
// at the arrays.
bool segment_changeAdapterNumbers(tagSEGMENT* segment, int32_t caCount, int32_t daCount, HWND hwnd)
{
    while (vla_size(segment->vlaCAs) < caCount) {
        tagCA* ca = addCA(segment);
        CA_changeInterfaceNumber(ca, CA_getDefaultCuIntCount(ca), hwnd);
    }
    // A refused deletion is left standing; the walk goes on below it.
    for (int32_t i = vla_size(segment->vlaCAs) - 1; i >= caCount && i >= 0; --i)
        CA_delete(hwnd, at<tagCA>(segment->vlaCAs, i));
    while (vla_size(segment->vlaDAs) < daCount) {
        tagDA* da = DA_addToSegment(segment, segment_getDALabel(segment, vla_size(segment->vlaDAs)));
        DA_changeInterfaceNumber(da, DA_getDefDevInts(da), hwnd);
    }
    // The index falls on each pass whether or not the deletion worked, so a refusal cannot make
    // the loop endless. The second condition stops it at 0 if the count is negative.
    for (int32_t i = vla_size(segment->vlaDAs) - 1; i >= daCount && i >= 0; --i)
        DA_delete(hwnd, at<tagDA>(segment->vlaDAs, i));
    return true;
}

// Prefers a new adapter as long as the segment may have more, and `start` plays no part then. In a
// full segment it takes the least used adapter from `start` on, and turns to those before `start`
// if none there has room. Null means that every adapter is full.
tagCA* segment_chooseCAForNewCuInt(tagSEGMENT* segment, int32_t start)
{
    const int32_t count = vla_size(segment->vlaCAs);
    if (count < SEGMENT_MAX_CAS)
        return addCA(segment);
    // Clamped into 0 to count. A start beyond the end makes the first range empty, so the second
    // search covers all adapters; with four adapters and start 2, the order is 2 and 3, then 0 and
    // 1.
    start = start < 0 ? 0 : (start > count ? count : start);
    tagCA* ca = leastUsed(segment, start, count);
    return ca != nullptr ? ca : leastUsed(segment, 0, start);
}

// The new interface gets the segment's default type. When an adapter had to be added for it, it is
// the first interface there.
tagCUINT* segment_insertExtCUINT(tagSEGMENT* segment, int32_t start)
{
    tagCA* ca = segment_chooseCAForNewCuInt(segment, start);
    return ca != nullptr ? addCuInt(ca, segment_getDefaultCUINTType(segment)) : nullptr;
}

bool CA_changeInterfaceNumber(tagCA* ca, int32_t count, HWND hwnd)
{
    // Read once from the owning segment, so the adapter must already belong to one.
    const int32_t type = segment_getDefaultCUINTType(ca->lpCASegment);
    while (vla_size(ca->vlaCuInts) < count)
        addCuInt(ca, type);
    // A refused deletion is left standing, as with the adapters.
    for (int32_t i = vla_size(ca->vlaCuInts) - 1; i >= count && i >= 0; --i)
        cuInt_delete(hwnd, at<tagCUINT>(ca->vlaCuInts, i));
    return true;
}

bool DA_changeInterfaceNumber(tagDA* da, int32_t count, HWND hwnd)
{
    while (vla_size(da->vlaDevInts) < count)
        devInt_addToDA(da, DA_getDevIntLabel(da, vla_size(da->vlaDevInts)));
    for (int32_t i = vla_size(da->vlaDevInts) - 1; i >= count && i >= 0; --i)
        devInt_delete(hwnd, at<tagDEVINT>(da->vlaDevInts, i));
    return true;
}

namespace {

// These overloads let reorderSlots() treat both kinds of interfaces alike. Device interfaces have
// no SAID here: reading gives -1 and writing does nothing.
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

// One place on an adapter, noted before the interfaces move. The label is a copy, because the
// szName it comes from is overwritten when its interface takes another slot.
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
    // Example: adapter A holds a0 and a1, B holds b0, and the order is b0, a0, a1. A then gets b0
    // and a0 under the labels of a0 and a1, and B gets a1 under the label of b0.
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
    // The order must name each present interface once. Count and membership are checked before
    // anything is removed, while the adapters are still intact.
    LOCALASSERT(static_cast<size_t>(ocl_size(order)) == slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
        LOCALASSERT(std::find(present.begin(), present.end(), reinterpret_cast<Interface*>(ocl_at(order, i))) !=
                    present.end());
    for (Interface* slot : present)
        remove(slot);
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* moved = reinterpret_cast<Interface*>(ocl_at(order, static_cast<int32_t>(i)));
        join(moved, reinterpret_cast<Adapter*>(slots[i].adapter));
        // The record is saved before its name and SAID are written, as in pcu_subsystemRelabel();
        // keep that order when adding fields.
        physrec_save(moved);
        physrec_copyName(moved->szName, slots[i].label.c_str());
        setSaid(moved, slots[i].said);
    }
}

} // namespace

// A null or empty order leaves that kind of interface as it is. Otherwise the order must cover the
// whole segment, not just the interfaces that move.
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

// Rewrites each label below the controllers from its position in the type: controller c, segment
// s, adapter a, interface k. Present names are overwritten, while the names of the controllers
// themselves stay. Returns the number of controllers, which a caller can use as the next free
// controller index.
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
                    // The SAID depends on the position just as the label does, so both are set
                    // together.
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

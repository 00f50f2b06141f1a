/*
 * Places host CUs into physical segments by binding each to a new control unit in a segment of a
 * controller found or made for it. resync_placeHCu tries the neighbours on shared CHPIDs and
 * ports, then the serial or a neighbour on the first device, and has a controller made when none
 * fits. resync_processAddedHCus prepares the added records, has them placed and acknowledges them.
 * While a ControllerSerialPass lives, serial lookups go through an index instead of a walk. CUs
 * that cannot be placed are traced and counted in unplacedCount.
 */
#include "di/hcuplace.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "di/bind.h"
#include "di/chpidtambo.h"
#include "di/find.h"
#include "di/hcuhost.h"
#include "di/hcuserial.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "hi/chpidtype.h"
#include "hi/hiimpupd.h"
#include "hi/hsctc.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "physrec.h"
#include "relset.h"

namespace {

constexpr int32_t kPlaceTrace = 1327;
constexpr const char* kCuProgressText = "UPKO resynchronization: CU";
constexpr uint32_t kCuProgressStep = 100;

// Runs on across passes until it is cleared, which is why resync_processAddedHCus returns a
// difference.
int32_t unplacedCount = 0;

using RecordSet = std::unordered_set<const void*>;

// Copied into a vector so that callers can leave their loops early, which a callback given to
// rel_forEach could not do for them.
template <class T> std::vector<T*> vlaRecords(const tagVLA* array)
{
    std::vector<T*> records;
    rel_forEach<T>(array, [&](T* record) { records.push_back(record); });
    return records;
}

// collect gets the list by reference, as adding may replace the list; the set then drops
// duplicates and makes membership a hash lookup.
template <class Collect> RecordSet collected(Collect collect)
{
    OclTemplate<const void> list(16);
    collect(list.getOclRef());
    RecordSet set;
    for (int32_t i = 0; i < list.size(); ++i)
        set.insert(list.at(i));
    return set;
}

bool meet(const RecordSet& a, const RecordSet& b)
{
    return std::any_of(a.begin(), a.end(), [&](const void* member) { return b.count(member) != 0; });
}

size_t sharedCount(const RecordSet& a, const RecordSet& b)
{
    return static_cast<size_t>(std::count_if(a.begin(), a.end(), [&](const void* member) { return b.count(member); }));
}

RecordSet devicesOf(const tagHCU* hcu)
{
    RecordSet devices;
    rel_forEach<tagHDEV>(hcu->vlaHDevs, [&](tagHDEV* device) { devices.insert(device); });
    return devices;
}

bool hasDevices(const tagHCU* hcu)
{
    return hcu->vlaHDevs != nullptr && vla_size(hcu->vlaHDevs) > 0;
}

int32_t devIntCount(const tagSEGMENT* segment)
{
    OclTemplate<tagDEVINT> devInts(8);
    return segment_devIntSet(segment, devInts.getOclRef());
}

std::vector<tagHCU*> hostCusOf(const tagSEGMENT* segment)
{
    OclTemplate<tagHCU> set(8);
    segment_HCuSet(segment, set.getOclRef());
    return set.toVector();
}

// Judged, as the host does, by the CHPID of the first attachment.
bool attachedThroughTamboOrLurke(const tagHCU* hcu)
{
    if (hcu->vlaHCuChpids == nullptr || vla_size(hcu->vlaHCuChpids) == 0)
        return false;
    const tagHCHPID* chpid = reinterpret_cast<tagHCUCHPID*>(vla_get(hcu->vlaHCuChpids, 0))->lpHChpid;
    return chpid != nullptr && (HChpid_isTambo(chpid) || HChpid_isLurke(chpid));
}

bool isTamboOrLurke(const tagHCHPID* chpid)
{
    return chpid != nullptr && (HChpid_isTambo(chpid) || HChpid_isLurke(chpid));
}

// A neighbour's controller takes the host CU when it is the prescribed one
// (or none is), carries the host CU's own serial and is not special.
bool neighbourQualifies(const tagCONTROLLER* controller, const tagCONTROLLER* prescribed, const tagHCU* hcu)
{
    return controller != nullptr && (prescribed == nullptr || controller == prescribed) &&
           std::strcmp(controller->szSerial, hcu->szCuSerial) == 0 && !controller_isSpecial(controller);
}

tagSEGMENT* sharedChpidSegment(const tagHCU* hcu, const tagCONTROLLER* prescribed)
{
    // CHPIDs are tried in link order and the first fitting neighbour wins. With a dynamic switch
    // present, link addresses 1A and 1A qualify while 1A and 1B do not, nor does a pair in which
    // one link has no address; without one, any neighbour that passes neighbourQualifies will do.
    for (tagHCUCHPID* own : vlaRecords<tagHCUCHPID>(hcu->vlaHCuChpids)) {
        const tagHCHPID* chpid = own->lpHChpid;
        if (!isTamboOrLurke(chpid))
            continue;
        for (tagHCUCHPID* other : vlaRecords<tagHCUCHPID>(chpid->vlaHCuChpids)) {
            // The CU itself and units not yet placed have no segment to offer.
            if (other->lpHCu == hcu || other->lpHCu->lpCtrlunit == nullptr)
                continue;
            tagSEGMENT* segment = other->lpHCu->lpCtrlunit->lpCtrlunitSegment;
            if (segment == nullptr || !neighbourQualifies(segment->lpController, prescribed, hcu))
                continue;
            // Behind a dynamic switch only a unit at the same link address
            // is the same box.
            if (chpid->eDynamicSwIdPresent != 'Y' ||
                (own->eDLAFlg == 'Y' && other->eDLAFlg == 'Y' && own->ulDLA == other->ulDLA))
                return segment;
        }
    }
    return nullptr;
}

tagSEGMENT* portNeighbourSegment(tagHCU* hcu, const tagCONTROLLER* prescribed)
{
    // seen starts with the CU itself, which keeps it out of its own neighbours, and lets each CU
    // in only once, so the walk ends even where ports and CUs form a ring.
    std::unordered_set<const tagHCU*> seen{hcu};
    std::vector<tagHCU*> neighbours;
    std::vector<const tagHCU*> follow{hcu};
    while (!follow.empty()) {
        const tagHCU* from = follow.back();
        follow.pop_back();
        for (tagHPORT* port : vlaRecords<tagHPORT>(from->vlaHPorts))
            for (tagHCU* next : vlaRecords<tagHCU>(port->vlaHCus)) {
                if (!seen.insert(next).second)
                    continue;
                neighbours.push_back(next);
                // Every neighbour is a candidate, but the walk goes on only through those attached
                // by Tambo or Lurke CHPIDs.
                if (attachedThroughTamboOrLurke(next))
                    follow.push_back(next);
            }
    }
    // In store order, the same in every run.
    std::sort(neighbours.begin(), neighbours.end(),
              [](const tagHCU* a, const tagHCU* b) { return op_slotPosition(&a->hdr) < op_slotPosition(&b->hdr); });
    for (const tagHCU* neighbour : neighbours) {
        if (neighbour->lpCtrlunit == nullptr || neighbour->lpCtrlunit->lpCtrlunitSegment == nullptr)
            continue;
        tagSEGMENT* segment = neighbour->lpCtrlunit->lpCtrlunitSegment;
        if (neighbourQualifies(segment->lpController, prescribed, hcu))
            return segment;
    }
    return nullptr;
}

// The segment the CHPID or port neighbours of a Tambo or Lurke attached
// host CU use, within the prescribed controller when one is given.
tagSEGMENT* neighbourSegment(tagHCU* hcu, const tagCONTROLLER* prescribed)
{
    if (!attachedThroughTamboOrLurke(hcu))
        return nullptr;
    // Shared CHPIDs go before shared ports, as the port walk can reach units several steps away.
    if (tagSEGMENT* segment = sharedChpidSegment(hcu, prescribed))
        return segment;
    return portNeighbourSegment(hcu, prescribed);
}

bool inStoreOrder(const tagCONTROLLER* a, const tagCONTROLLER* b)
{
    return op_slotPosition(&a->hdr) < op_slotPosition(&b->hdr);
}

// The controllers of each serial in store order while a placement pass
// lives: taken once, and joined by those the pass makes, so that a pass of
// thousands of host CUs does not walk every controller per CU. Whether a
// controller is special is asked at each lookup, as the units placed into
// it may change it; the pass changes no controller's serial.
class SerialIndex {
public:
    SerialIndex()
    {
        // The walk goes in store order.
        for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
            auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
            // Appending keeps each serial's list in the order of the walk, on which lower_bound in
            // add depends.
            bySerial_[controller->szSerial].push_back(controller);
        }
    }

    tagCONTROLLER* find(const char* serial) const
    {
        const auto at = bySerial_.find(serial);
        if (at == bySerial_.end())
            return nullptr;
        // The first controller in store order that is not special wins, and a special one does not
        // hide a later one of the same serial.
        for (tagCONTROLLER* controller : at->second)
            if (std::strcmp(controller->szSerial, serial) == 0 && !controller_isSpecial(controller))
                return controller;
        return nullptr;
    }

    void add(tagCONTROLLER* controller)
    {
        std::vector<tagCONTROLLER*>& controllers = bySerial_[controller->szSerial];
        // Inserting at the sorted place keeps the order for the next search, and a controller
        // already listed is not added again. That matters because indexNewControllers offers all
        // controllers of the subsystem, whether listed or not.
        const auto at = std::lower_bound(controllers.begin(), controllers.end(), controller, inStoreOrder);
        if (at == controllers.end() || *at != controller)
            controllers.insert(at, controller);
    }

private:
    std::unordered_map<std::string, std::vector<tagCONTROLLER*>> bySerial_;
};

// Empty outside a ControllerSerialPass; controllerBySerial then walks the live records instead,
// and indexNewControllers does nothing.
std::unique_ptr<SerialIndex> g_serials;

tagCONTROLLER* controllerBySerial(const char* serial)
{
    if (g_serials)
        return g_serials->find(serial);
    tagCONTROLLER* found = nullptr;
    op_forEachLive(op_getPoolHdr(TYPE_CONTROLLER), [&](tagHEADER* record) {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(record);
        if (std::strcmp(controller->szSerial, serial) == 0 && !controller_isSpecial(controller))
            found = controller;
        return found == nullptr;
    });
    return found;
}

// The controllers of a subsystem the pass made join the index.
void indexNewControllers(const tagCONTROLLER* made)
{
    if (g_serials && made->lpSubsystem != nullptr)
        rel_forEach<tagCONTROLLER>(made->lpSubsystem->vlaControllers,
                                   [](tagCONTROLLER* controller) { g_serials->add(controller); });
}

const tagSUBSYSTYPE* typeOf(const tagCONTROLLER* controller)
{
    if (controller == nullptr || controller->lpSubsystem == nullptr)
        return nullptr;
    return controller->lpSubsystem->lpSubsysType;
}

// A host CU without a serial joins the controller of a neighbour on its
// first device, when that controller owns all the devices of its strings.
tagCONTROLLER* ownsAllDevicesNeighbour(const tagHCU* hcu)
{
    // The caller must have checked hasDevices, as the first device is read without a test.
    const auto* first = reinterpret_cast<const tagHDEV*>(vla_get(hcu->vlaHDevs, 0));
    for (tagHCU* other : vlaRecords<tagHCU>(first->vlaHCus)) {
        if (other == hcu || other->lpCtrlunit == nullptr || HCu_probableSerial(other)[0] != '\0')
            continue;
        tagCONTROLLER* controller = HCu_findController(other);
        const tagSUBSYSTYPE* type = typeOf(controller);
        if (controller != nullptr && !controller_isSpecial(controller) && type != nullptr && type->lOwnsAllDevices)
            return controller;
    }
    return nullptr;
}

// Step 1 of the segment choice: only for a host CU that shares a processor
// with the controller's. A host CU of no processor shares none, so the
// controller's units are not walked for it.
tagSEGMENT* segmentByProcessors(const tagHCU* hcu, const RecordSet& processors,
                                const std::vector<tagSEGMENT*>& segments)
{
    if (processors.empty())
        return nullptr;
    std::vector<size_t> shared;
    // shared runs parallel to segments, so an index into one is valid for the other; the last
    // statement turns the smallest count back into its segment. Counts of 2, 1 and 1 choose the
    // second segment, since min_element gives the first of equal values.
    for (const tagSEGMENT* segment : segments)
        shared.push_back(sharedCount(collected([&](OCL* set) { segment_HCuHCPAllSet(segment, set); }), processors));
    // All counts at zero means that the processors give no reason to choose, and the other rules
    // decide.
    if (std::all_of(shared.begin(), shared.end(), [](size_t count) { return count == 0; }))
        return nullptr;
    const RecordSet devices = devicesOf(hcu);
    int32_t withDevices = 0;
    int32_t sharing = 0;
    const tagHCU* lastSharing = nullptr;
    for (const tagSEGMENT* segment : segments)
        for (const tagHCU* other : hostCusOf(segment)) {
            if (!hasDevices(other))
                continue;
            // Host CUs are counted, not segments: two CUs of one segment that share devices make
            // sharing 2, and the choice falls to the fewest shared processors.
            ++withDevices;
            if (meet(devicesOf(other), devices)) {
                ++sharing;
                lastSharing = other;
            }
        }
    if (!devices.empty() && withDevices > 0) {
        // One sharer: the other head of its devices; none: a fresh first
        // segment, if it can take more than one string.
        if (sharing == 1) {
            // With segments S1 and S2 and the sharer in S1, the CU goes to S2. If S1 is the only
            // segment, no other is found and the last rule decides.
            const tagSEGMENT* taken = lastSharing->lpCtrlunit->lpCtrlunitSegment;
            for (tagSEGMENT* segment : segments)
                if (segment != taken)
                    return segment;
        } else if (sharing == 0 && devIntCount(segments.front()) >= 2) {
            return segments.front();
        }
    }
    // The first of the segments that share the fewest.
    return segments[static_cast<size_t>(std::min_element(shared.begin(), shared.end()) - shared.begin())];
}

tagSEGMENT* segmentByDevices(const tagHCU* hcu, const std::vector<tagSEGMENT*>& segments)
{
    const RecordSet devices = devicesOf(hcu);
    std::vector<RecordSet> segmentDevices;
    for (const tagSEGMENT* segment : segments)
        segmentDevices.push_back(collected([&](OCL* list) { segment_HCuHDevSet(segment, list); }));
    // Three rules in order of strength: a segment that shares a device, then one with a device of
    // the same upper half in its ID, then one without devices. The first two accept only a segment
    // with exactly one device interface.
    for (size_t s = 0; s < segments.size(); ++s)
        if (meet(segmentDevices[s], devices) && devIntCount(segments[s]) == 1)
            return segments[s];
    // Device IDs are compared by their upper 16 bits: 0x0A800001 and 0x0A800007 both give 0x0A80.
    // The caller has checked that a first device exists.
    const uint32_t number = reinterpret_cast<const tagHDEV*>(vla_get(hcu->vlaHDevs, 0))->ulDevId >> 16;
    for (size_t s = 0; s < segments.size(); ++s) {
        const bool sameNumber = std::any_of(segmentDevices[s].begin(), segmentDevices[s].end(), [&](const void* d) {
            return (static_cast<const tagHDEV*>(d)->ulDevId >> 16) == number;
        });
        if (sameNumber && devIntCount(segments[s]) == 1)
            return segments[s];
    }
    for (size_t s = 0; s < segments.size(); ++s)
        if (segmentDevices[s].empty())
            return segments[s];
    return nullptr;
}

tagSEGMENT* chooseSegment(const tagHCU* hcu, const tagCONTROLLER* controller)
{
    const std::vector<tagSEGMENT*> segments = vlaRecords<tagSEGMENT>(controller->vlaSegments);
    if (segments.empty())
        return nullptr;
    const RecordSet processors = collected([&](OCL* set) { HCu_HCPAllSet(hcu, set); });
    // Processors are asked first, devices second, and only a CU for which both stay silent gets a
    // default: the first segment if it has processors, else the first with the fewest control
    // units.
    if (tagSEGMENT* segment = segmentByProcessors(hcu, processors, segments))
        return segment;
    if (hasDevices(hcu))
        if (tagSEGMENT* segment = segmentByDevices(hcu, segments))
            return segment;
    if (!processors.empty())
        return segments.front();
    auto fewest = std::min_element(segments.begin(), segments.end(), [](const tagSEGMENT* a, const tagSEGMENT* b) {
        return vla_size(a->vlaCtrlunits) < vla_size(b->vlaCtrlunits);
    });
    return *fewest;
}

tagSEGMENT* onlyOrChosenSegment(const tagHCU* hcu, const tagCONTROLLER* controller)
{
    // A single segment leaves no choice, and the sets that chooseSegment gathers are not needed.
    if (controller->vlaSegments != nullptr && vla_size(controller->vlaSegments) == 1)
        return reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    return chooseSegment(hcu, controller);
}

void leaveUnplaced(const tagHCU* hcu, const char* why)
{
    ++unplacedCount;
    obuTrace(kPlaceTrace, __FILE__, __LINE__, "CU %04X left unplaced: %s", static_cast<unsigned>(hcu->ulCuNumber), why);
}

void acknowledge(tagHCU* hcu)
{
    LOCALASSERT(!rh_failed(hiHObj_clearAddPending(hcu)));
}

// The controller a placed host CU went into, when its subsystem type forms
// a communication group.
tagCONTROLLER* comGroupController(const tagHCU* hcu)
{
    // Works only on a placed CU: lpCtrlunit is followed without a test, and
    // resync_processAddedHCus asks after checking it.
    const tagSEGMENT* segment = hcu->lpCtrlunit->lpCtrlunitSegment;
    tagCONTROLLER* controller = segment != nullptr ? segment->lpController : nullptr;
    const tagSUBSYSTYPE* type = typeOf(controller);
    if (type == nullptr) {
        obuTrace(kPlaceTrace, __FILE__, __LINE__, "CU %04X placed without a controller type",
                 static_cast<unsigned>(hcu->ulCuNumber));
        return nullptr;
    }
    return type->lComGroup == 1 ? controller : nullptr;
}

} // namespace

// Only the pass that finds no index makes one and later drops it. A pass begun inside another uses
// the outer index and leaves it alone, so the index lasts until the outer pass ends.
ControllerSerialPass::ControllerSerialPass() : started_(!g_serials)
{
    if (started_)
        g_serials = std::make_unique<SerialIndex>();
}

ControllerSerialPass::~ControllerSerialPass()
{
    if (started_)
        g_serials.reset();
}

bool controller_isSpecial(const tagCONTROLLER* controller)
{
    return controller_isInternalDirectorCU(controller) || controller_isSCTCContainer(controller) ||
           controller_isCFContainer(controller);
}

tagSEGMENT* HCu_chooseSegmentInController(tagHCU* hostCu, tagCONTROLLER* controller)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    // The controller is fixed here, so the neighbours count only where their segment belongs to
    // it.
    tagSEGMENT* segment = neighbourSegment(hostCu, controller);
    if (segment == nullptr)
        segment = onlyOrChosenSegment(hostCu, controller);
    if (segment == nullptr)
        obuTrace(kPlaceTrace, __FILE__, __LINE__, "controller %s has no segment for CU %04X", controller->szName,
                 static_cast<unsigned>(hostCu->ulCuNumber));
    return segment;
}

void resync_placeHCu(tagHCU* hostCu)
{
    RECORD_CHECK(hostCu, TYPE_HCU);
    LOCALASSERT(hostCu->lpCtrlunit == nullptr);
    tagCONTROLLER* controller = nullptr;
    tagSEGMENT* segment = nullptr;
    // Coupling facilities and CTC units always get a box of their own.
    if (hostCu->eCFFlag != 'Y' && !HCu_isCTC(hostCu)) {
        // A neighbour gives the segment as well as the controller, so the segment choice further
        // down is skipped for it.
        segment = neighbourSegment(hostCu, nullptr);
        if (segment != nullptr)
            controller = segment->lpController;
        const char* serial = HCu_probableSerial(hostCu);
        // The device neighbour is tried only for a CU without a serial. One whose serial matches
        // no controller goes straight on to having a controller made.
        if (controller == nullptr && serial[0] != '\0')
            controller = controllerBySerial(serial);
        else if (controller == nullptr && hasDevices(hostCu))
            controller = ownsAllDevicesNeighbour(hostCu);
    }
    if (controller == nullptr) {
        controller = resync_createControllerForHCu(hostCu);
        // Without this, a later CU of the same serial in the pass would miss the controller just
        // made, and would get another one.
        if (controller != nullptr)
            indexNewControllers(controller);
    }
    if (controller == nullptr) {
        leaveUnplaced(hostCu, "no controller type, not even for \"Default\"");
        return;
    }
    if (segment == nullptr)
        segment = onlyOrChosenSegment(hostCu, controller);
    if (segment == nullptr) {
        leaveUnplaced(hostCu, "no segment");
        return;
    }
    HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(segment));
}

int32_t resync_processAddedHCus(STA* added, OCL* comGroupList)
{
    LOCALASSERT(comGroupList != nullptr && *comGroupList != nullptr);
    const int32_t unplacedBefore = unplacedCount;
    startProgressIndicator(kCuProgressText, 0, PROGRESS_COUNT, kCuProgressStep);
    uint32_t done = 0;
    OclTemplate<tagHCU> unbound(64);
    // Records of other types stay in the array. Each CU taken has its slot set to null instead of
    // being removed, so the indexes and the size hold during the loop.
    for (uint32_t i = 0; i < sta_size(added); ++i) {
        auto* hcu = static_cast<tagHCU*>(sta_at(added, i));
        if (hcu == nullptr || hcu->hdr.type != TYPE_HCU)
            continue;
        HCu_initializeDefCUADD(hcu);
        if (hcu->lpCtrlunit != nullptr) {
            // CUs already placed are counted first, and resync_placeHCus is given that count so
            // that progress can carry on from there.
            updateProgressIndicator(++done);
            acknowledge(hcu);
        } else {
            unbound.add(hcu);
        }
        sta_put(added, i, nullptr);
    }
    resync_placeHCus(unbound.getOcl(), true, done);
    for (tagHCU* hcu : unbound.toVector()) {
        // ocl_add may hand back another list, so the caller's pointer is updated through
        // comGroupList; the index test keeps a controller from entering twice.
        if (hcu->lpCtrlunit != nullptr)
            if (tagCONTROLLER* controller = comGroupController(hcu))
                if (ocl_getIndex(*comGroupList, reinterpret_cast<intptr_t>(controller)) < 0)
                    *comGroupList = ocl_add(*comGroupList, reinterpret_cast<intptr_t>(controller));
        // The acknowledgement does not depend on the placement: a CU left unplaced is acknowledged
        // as well.
        acknowledge(hcu);
    }
    endProgressIndicator();
    return unplacedCount - unplacedBefore;
}

int32_t resync_unplacedHCuCount()
{
    return unplacedCount;
}

void resync_clearUnplacedHCuCount()
{
    unplacedCount = 0;
}

/*
 * Finds records from other records: by following links upward, by walking a parent's array, or by
 * searching a whole pool. The look-ups that go through firstIn and firstInPool answer with the
 * first match in array or pool order, or null. Host switches and their ports can also be found
 * through tables kept in one static object. These are used only while an HSwitchNumbersHeld lives,
 * are filled at the first look-up, and are built to give the same answers as the walks.
 */
#include "di/find.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/relsets.h"
#include "di/view.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hdevproc.h"
#include "hi/hifind.h"
#include "hi/hswitch.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "physrec.h"

namespace {

constexpr int32_t kFindTrace = 1321;

template <class T> T* elementAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// The first element of the array that passes the test, or null.
template <class T, class Test> T* firstIn(const tagVLA* array, Test test)
{
    // The tests change no array. A route search asks for a director's port
    // by number thousands of times, each a walk over its ports.
    for (const intptr_t element : vla_records(array))
        if (T* candidate = reinterpret_cast<T*>(element); test(candidate))
            return candidate;
    return nullptr;
}

// The first live record of the type, in pool order, that passes the test.
template <class T, class Test> T* firstInPool(OBJTYPEID type, Test test)
{
    // The callback is a plain function without captures, so the test and the result travel through
    // the data pointer.
    struct Search {
        Test& test;
        T* found;
    } search{test, nullptr};
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* s = static_cast<Search*>(data);
            // 1 goes on with the next record, 0 ends the walk.
            if (!s->test(reinterpret_cast<T*>(record)))
                return 1;
            s->found = reinterpret_cast<T*>(record);
            return 0;
        },
        &search);
    return search.found;
}

tagSEGMENT* segmentOf(const tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    return ctrlUnit->lpCtrlunitSegment;
}

} // namespace

// Climbs from interface to CA to segment; each link is type-checked before the next is followed,
// so there is no null answer.
tagSEGMENT* cuInt_findSegment(const tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    RECORD_CHECK(cuInt->lpCuIntCA, TYPE_CA);
    RECORD_CHECK(cuInt->lpCuIntCA->lpCASegment, TYPE_SEGMENT);
    return cuInt->lpCuIntCA->lpCASegment;
}

tagSEGMENT* devInt_findSegment(const tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    RECORD_CHECK(devInt->lpDevIntDA, TYPE_DA);
    RECORD_CHECK(devInt->lpDevIntDA->lpDASegment, TYPE_SEGMENT);
    return devInt->lpDevIntDA->lpDASegment;
}

tagSUBSYSTEM* segment_findSubsystem(const tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RECORD_CHECK(segment->lpController, TYPE_CONTROLLER);
    RECORD_CHECK(segment->lpController->lpSubsystem, TYPE_SUBSYSTEM);
    return segment->lpController->lpSubsystem;
}

// Only the first control unit of the segment is asked, and its lpHCu is handed back as it is, null
// included.
tagHCU* cuInt_findFirstHCu(const tagCUINT* cuInt)
{
    tagSEGMENT* segment = cuInt_findSegment(cuInt);
    if (segment->vlaCtrlunits == nullptr || vla_size(segment->vlaCtrlunits) == 0)
        return nullptr;
    auto* ctrlUnit = elementAt<tagCTRLUNIT>(segment->vlaCtrlunits, 0);
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    return ctrlUnit->lpHCu;
}

// Goes from the director's internal link through its single interface to the segment and
// controller. No link, no interface or several interfaces give null.
tagCONTROLLER* dir_findInternalController(const tagDIR* dir)
{
    tagDIRLINK* link = dir_findInternalDirLink(dir);
    if (link == nullptr || link->vlaSubs == nullptr || vla_size(link->vlaSubs) == 0)
        return nullptr;
    // The program links one interface there; a file may hold more, and then
    // none of them stands for the internal controller.
    if (vla_size(link->vlaSubs) > 1) {
        obuTrace(kFindTrace, __FILE__, __LINE__, "switch %02lX: internal link has %d interfaces, none used",
                 static_cast<unsigned long>(dir->lpHSwitch != nullptr ? dir->lpHSwitch->ulSwitchNum : 0),
                 static_cast<int>(vla_size(link->vlaSubs)));
        return nullptr;
    }
    tagSEGMENT* segment = cuInt_findSegment(elementAt<tagCUINT>(link->vlaSubs, 0));
    RECORD_CHECK(segment->lpController, TYPE_CONTROLLER);
    return segment->lpController;
}

// Answers 1 at the first segment of an internal controller that holds two or more control units,
// and 0 if no director has one.
int32_t diConfigHasMultipleDirCUs()
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        const tagCONTROLLER* controller = dir_findInternalController(reinterpret_cast<tagDIR*>(record));
        if (controller == nullptr || controller->vlaSegments == nullptr)
            continue;
        for (int32_t i = 0; i < vla_size(controller->vlaSegments); ++i) {
            const auto* segment = elementAt<tagSEGMENT>(controller->vlaSegments, i);
            if (segment->vlaCtrlunits != nullptr && vla_size(segment->vlaCtrlunits) > 1)
                return 1;
        }
    }
    return 0;
}

tagHOS* dir_findInternalHos(const tagDIR* dir)
{
    tagCONTROLLER* controller = dir_findInternalController(dir);
    if (controller == nullptr)
        return nullptr;
    OCL strings = ocl_new(1);
    controller_hosSet(controller, &strings);
    // A file may hold the internal controller without its string, or with
    // more than the one the program builds: the first then stands for it.
    if (ocl_size(strings) > 1)
        obuTrace(kFindTrace, __FILE__, __LINE__, "switch %02lX: internal controller has %d strings, the first used",
                 static_cast<unsigned long>(dir->lpHSwitch != nullptr ? dir->lpHSwitch->ulSwitchNum : 0),
                 static_cast<int>(ocl_size(strings)));
    auto* hos = ocl_size(strings) > 0 ? reinterpret_cast<tagHOS*>(ocl_at(strings, 0)) : nullptr;
    ocl_del(strings);
    return hos;
}

// A host control unit without a local one, or one without a segment, gives null here;
// HCu_findSegment instead expects both to be there.
tagCONTROLLER* HCu_findController(const tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    if (hcu->lpCtrlunit == nullptr)
        return nullptr;
    tagSEGMENT* segment = segmentOf(hcu->lpCtrlunit);
    if (segment == nullptr)
        return nullptr;
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RECORD_CHECK(segment->lpController, TYPE_CONTROLLER);
    return segment->lpController;
}

tagSEGMENT* HCu_findSegment(const tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    tagSEGMENT* segment = segmentOf(hcu->lpCtrlunit);
    RECORD_CHECK(segment, TYPE_SEGMENT);
    return segment;
}

// The strict form of HDev_findHos: for callers that know the device is placed, a missing device or
// string is an assertion.
tagHOS* HDev_getHos(const tagHDEV* hdev)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    LOCALASSERT(hdev->lpDevice != nullptr);
    tagHOS* hos = HDev_findHos(hdev);
    LOCALASSERT(hos != nullptr);
    return hos;
}

// Null when the host device has no device or the device no unit; a unit, once found, must have its
// string.
tagHOS* HDev_findHos(const tagHDEV* hdev)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    if (hdev->lpDevice == nullptr)
        return nullptr;
    RECORD_CHECK(hdev->lpDevice, TYPE_DEVICE);
    tagUNIT* unit = hdev->lpDevice->lpUnit;
    if (unit == nullptr)
        return nullptr;
    RECORD_CHECK(unit, TYPE_UNIT);
    RECORD_CHECK(unit->lpHos, TYPE_HOS);
    return unit->lpHos;
}

tagVIEW* HChpid_view(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return HProc_view(hchpid->lpChpidProc);
}

// The channel path's own number indexes the map of its view, which gives the physical number; the
// assert keeps the index within 0 to 255.
int32_t HChpid_physicalNumber(const tagHCHPID* hchpid)
{
    tagVIEW* view = HChpid_view(hchpid);
    LOCALASSERT(hchpid->ulChpid < 256);
    return view->alChpidMap[hchpid->ulChpid];
}

// Both keys must match, as a number alone does not tell the channel subsystems apart. The cast
// makes a negative lCssId huge: -1 becomes 0xFFFFFFFF and does not match id 0.
tagPATH* machine_findPath(const tagMACHINE* machine, uint32_t cssId, int32_t physicalNumber)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    return firstIn<tagPATH>(machine->vlaPaths, [cssId, physicalNumber](const tagPATH* path) {
        RECORD_CHECK(path, TYPE_PATH);
        return path->lNumber == physicalNumber && static_cast<uint32_t>(path->lCssId) == cssId;
    });
}

tagPATH* HChpid_findPath(const tagHCHPID* hchpid, const tagMACHINE* machine)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return machine_findPath(machine, hchpid->ulCssId, HChpid_physicalNumber(hchpid));
}

tagHCHPID* machine_findHChpidWithID(const tagMACHINE* machine, uint32_t cssId, int32_t physicalNumber)
{
    tagPATH* path = machine_findPath(machine, cssId, physicalNumber);
    return path != nullptr ? path_findHChpid(path) : nullptr;
}

// A path can carry several channel paths, so the first with a current view is taken, not simply
// the first.
tagHCHPID* path_findHChpid(const tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    return firstIn<tagHCHPID>(path->vlaPathHChpids,
                              [](const tagHCHPID* hchpid) { return HChpid_findCurrentView(hchpid) != nullptr; });
}

tagHCHPID* path_findHChpidForHCP(const tagPATH* path, tagHCP* hcp)
{
    RECORD_CHECK(path, TYPE_PATH);
    ISHCP(hcp);
    return firstIn<tagHCHPID>(path->vlaPathHChpids, [hcp](tagHCHPID* hchpid) { return HChpid_getHCP(hchpid) == hcp; });
}

tagHCHPID* path_findHChpidForHProc(const tagPATH* path, const tagHPROC* hproc)
{
    RECORD_CHECK(path, TYPE_PATH);
    return firstIn<tagHCHPID>(path->vlaPathHChpids, [hproc](const tagHCHPID* hchpid) {
        RECORD_CHECK(hchpid, TYPE_HCHPID);
        return hchpid->lpChpidProc == hproc;
    });
}

// A match ends the loop through its condition rather than a return, so the set is deleted in every
// case.
tagHCHPID* HCP_findHChpidWithID(tagHCP* hcp, uint32_t chpidNumber)
{
    OCL chpids = ocl_new(64);
    HCP_HChpidSet(hcp, &chpids);
    tagHCHPID* found = nullptr;
    for (int32_t i = 0; found == nullptr && i < ocl_size(chpids); ++i) {
        auto* hchpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        if (hchpid->ulChpid == chpidNumber)
            found = hchpid;
    }
    ocl_del(chpids);
    return found;
}

// Unlisted types fall to the default: type 22 gives 5, type 6 gives 4 and type 9 gives 2.
int32_t HChpid_theoreticalPathType(const tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    switch (hchpid->ulType) {
    case 1:
    case 2:
        return 1; // parallel
    case 6:
        return 4;
    case 10:
    case 21:
    case 22:
    case 27:
    case 30:
    case 33:
    case 34:
        return 5; // no physical interface
    default:
        return 2; // serial
    }
}

// Compares the link record's pointer, not numbers, so it finds the join between exactly these two
// records.
tagHCUCHPID* HCuChpid_find(const tagHCU* hcu, const tagHCHPID* hchpid)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    return firstIn<tagHCUCHPID>(hcu->vlaHCuChpids,
                                [hchpid](const tagHCUCHPID* link) { return link->lpHChpid == hchpid; });
}

tagHDEVPROC* HDevProc_find(const tagHDEV* hdev, const tagHCP* hcp)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    return firstIn<tagHDEVPROC>(hdev->vlaHDevProcs, [hcp](tagHDEVPROC* link) { return HDevProc_getHCP(link) == hcp; });
}

tagHCHPIDPART* HChpid_findHChpidPartForHPart(const tagHCHPID* hchpid, const tagHPART* hpart)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    return firstIn<tagHCHPIDPART>(hchpid->vlaHChpidParts,
                                  [hpart](const tagHCHPIDPART* link) { return link->lpHPart == hpart; });
}

// If two control units share a number, the first in pool order is returned.
tagHCU* HCu_find(uint32_t cuNumber)
{
    return firstInPool<tagHCU>(TYPE_HCU, [cuNumber](const tagHCU* hcu) { return hcu->ulCuNumber == cuNumber; });
}

// Links to channel paths outside the current view are passed over, so null can also mean that none
// is in view.
tagHCHPID* HCu_findFirstHChpid(tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    tagHCUCHPID* link =
        firstIn<tagHCUCHPID>(hcu->vlaHCuChpids, [](const tagHCUCHPID* l) { return HChpid_inCurrentView(l->lpHChpid); });
    return link != nullptr ? link->lpHChpid : nullptr;
}

// strcmp compares the whole text, trailing blanks and letter case included.
tagHCU* HCuPool_findHCuBySerial(const char* serial)
{
    return firstInPool<tagHCU>(TYPE_HCU,
                               [serial](const tagHCU* hcu) { return std::strcmp(hcu->szCuSerial, serial) == 0; });
}

// A null serial matches any. The matches join what the list already holds, and the returned size
// counts both.
int32_t HDev_findSet(uint32_t deviceNumber, const char* serial, OCL* list)
{
    struct Search {
        uint32_t number;
        const char* serial;
        OCL* list;
    } search{deviceNumber, serial, list};
    op_forAllObjects(
        TYPE_HDEV,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* s = static_cast<Search*>(data);
            auto* hdev = reinterpret_cast<tagHDEV*>(record);
            // The device number sits in the upper 16 bits: 0x12340002 >> 16 is 0x1234, whatever
            // the lower half holds.
            if ((hdev->ulDevId >> 16) == s->number &&
                (s->serial == nullptr || std::strcmp(hdev->szSerial, s->serial) == 0))
                *s->list = ocl_add(*s->list, reinterpret_cast<intptr_t>(hdev));
            return 1;
        },
        &search);
    return ocl_size(*list);
}

namespace {

// A switch's ports by number, in array order within a number.
using PortNumbers = std::vector<std::pair<uint32_t, tagHPORT*>>;

// The held tables: the first host switch of each number in pool order, the
// pool walk's answer; and each switch asked for its ports, made at its
// first look-up.
struct SwitchNumbers {
    // Counts the living holders, so holds may nest; the tables go with the last one.
    int32_t holds = 0;
    // Kept apart from byNumber, as an empty map can also mean a pool without switches.
    bool made = false;
    std::unordered_map<uint32_t, tagHSWITCH*> byNumber;
    std::unordered_map<const tagHSWITCH*, PortNumbers> portsOf;
};

SwitchNumbers& switchNumbers()
{
    static SwitchNumbers numbers;
    return numbers;
}

void makeSwitchNumbers(SwitchNumbers& numbers)
{
    numbers.byNumber.clear();
    op_forAllObjects(
        TYPE_HSWITCH,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* hswitch = reinterpret_cast<tagHSWITCH*>(record);
            // A later switch of a number already entered is not the answer.
            static_cast<SwitchNumbers*>(data)->byNumber.emplace(hswitch->ulSwitchNum, hswitch);
            return 1;
        },
        &numbers);
    numbers.made = true;
}

PortNumbers portNumbersOf(const tagHSWITCH* hswitch)
{
    PortNumbers ports;
    for (const intptr_t element : vla_records(hswitch->vlaHPorts)) {
        auto* port = reinterpret_cast<tagHPORT*>(element);
        ports.emplace_back(port->ulPortNum, port);
    }
    // Stable: the first of a number in the array stays first, the walk's
    // answer.
    std::stable_sort(ports.begin(), ports.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return ports;
}

} // namespace

// Only counts; the tables are filled when a look-up first needs them. A switch or port added,
// removed or renumbered after that is not noticed, so switches and ports must stay as they are
// while a hold lives.
HSwitchNumbersHeld::HSwitchNumbersHeld()
{
    ++switchNumbers().holds;
}

HSwitchNumbersHeld::~HSwitchNumbersHeld()
{
    SwitchNumbers& numbers = switchNumbers();
    // An inner hold that ends leaves the tables to the outer ones. The last clears them all and
    // resets made, so that the next hold reads the pool afresh.
    if (--numbers.holds > 0)
        return;
    numbers.byNumber.clear();
    numbers.portsOf.clear();
    numbers.made = false;
}

// Without a hold the pool is walked at each call; under one the table answers, with the same first
// switch for a repeated number.
tagHSWITCH* HSwitch_find(uint32_t switchId)
{
    SwitchNumbers& numbers = switchNumbers();
    if (numbers.holds == 0)
        return firstInPool<tagHSWITCH>(TYPE_HSWITCH,
                                       [switchId](const tagHSWITCH* sw) { return sw->ulSwitchNum == switchId; });
    if (!numbers.made)
        makeSwitchNumbers(numbers);
    const auto at = numbers.byNumber.find(switchId);
    return at != numbers.byNumber.end() ? at->second : nullptr;
}

tagHPORT* HPort_find(const tagHSWITCH* hswitch, uint32_t portNumber)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    SwitchNumbers& numbers = switchNumbers();
    if (numbers.holds == 0)
        return firstIn<tagHPORT>(hswitch->vlaHPorts,
                                 [portNumber](const tagHPORT* port) { return port->ulPortNum == portNumber; });
    // added is true only for a switch not asked before, so one without ports keeps its empty table
    // and is not read again.
    auto [held, added] = numbers.portsOf.try_emplace(hswitch);
    if (added)
        held->second = portNumbersOf(hswitch);
    const PortNumbers& ports = held->second;
    // lower_bound gives the first entry not below the number, hence the equality test: with ports
    // 4, 8, 8, 12, asking for 8 gives the first 8, while 6 also lands there and gives null.
    const auto at = std::lower_bound(ports.begin(), ports.end(), portNumber,
                                     [](const auto& entry, uint32_t number) { return entry.first < number; });
    return at != ports.end() && at->first == portNumber ? at->second : nullptr;
}

namespace {

// The host port of the switch's CUP, or null.
tagHPORT* internalHPort(const tagHSWITCH* hswitch)
{
    // The switch's own information decides when there is some; the CUP socket is asked only
    // without it, even if that port is then not found.
    if (const SWQInfo* info = HSwitch_getSWQInfo(hswitch))
        return HPort_find(hswitch, static_cast<uint32_t>(info->getInternalPort()));
    const tagDIRSOC* cup = hswitch->lpDir != nullptr ? dir_findCUPDirSoc(hswitch->lpDir) : nullptr;
    return cup != nullptr ? cup->lpHPort : nullptr;
}

// The link leads to an HCP, not to the processor, so each is resolved through HCP_getHProc before
// comparing.
bool seenBy(const tagHDEV* hdev, const tagHPROC* hproc)
{
    for (int32_t i = 0; i < physrec_count(hdev->vlaHDevProcs); ++i) {
        auto* link = reinterpret_cast<tagHDEVPROC*>(vla_get(hdev->vlaHDevProcs, i));
        if (HCP_getHProc(HDevProc_getHCP(link)) == hproc)
            return true;
    }
    return false;
}

} // namespace

// Walks the internal port's control units and their devices and returns the first device that
// hproc sees; a null processor gives null.
tagHDEV* HSwitch_findHDevForImage(const tagHSWITCH* hswitch, const tagHPROC* hproc)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    const tagHPORT* port = internalHPort(hswitch);
    if (port == nullptr || hproc == nullptr)
        return nullptr;
    for (int32_t c = 0; c < physrec_count(port->vlaHCus); ++c) {
        auto* hcu = reinterpret_cast<const tagHCU*>(vla_get(port->vlaHCus, c));
        for (int32_t d = 0; d < physrec_count(hcu->vlaHDevs); ++d) {
            auto* hdev = reinterpret_cast<tagHDEV*>(vla_get(hcu->vlaHDevs, d));
            if (seenBy(hdev, hproc))
                return hdev;
        }
    }
    return nullptr;
}

// A port is looked for only if the channel path has a dynamic switch id and the link's own address
// flag is set, both as 'Y'; the DLA then serves as port number.
tagHPORT* HCuChpid_dynamicHPort(const tagHCUCHPID* hcuchpid)
{
    RECORD_CHECK(hcuchpid, TYPE_HCUCHPID);
    const tagHCHPID* hchpid = hcuchpid->lpHChpid;
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    if (hchpid->eDynamicSwIdPresent != 'Y' || hcuchpid->eDLAFlg != 'Y')
        return nullptr;
    tagHSWITCH* hswitch = HSwitch_find(hchpid->ulDynamicSwId);
    return hswitch != nullptr ? HPort_find(hswitch, hcuchpid->ulDLA) : nullptr;
}

tagHPORT* HProc_findHPortForSpannedChpid(const tagHPROC* hproc, uint32_t chpidNumber, uint8_t cssMask)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    for (uint32_t css = 0; css < 8; ++css) {
        // Bit 0x80 stands for channel subsystem 0 and the rest follow downward: mask 0xA0 visits 0
        // and 2.
        if ((cssMask & (0x80u >> css)) == 0)
            continue;
        tagHCHPID* instance = hiHChpid_find(hproc->szProcId, css, chpidNumber);
        if (instance == nullptr)
            continue;
        LOCALASSERT(instance->lpChpidProc == hproc);
        LOCALASSERT(instance->ulCssId == css && instance->ulChpid == chpidNumber);
        LOCALASSERT(instance->ulAccessMode == CHPID_ACCESS_SHR ||
                    (instance->ulAccessMode == CHPID_ACCESS_SPAN && instance->bCssMask == cssMask));
        // An instance without a port does not end the search, since another subsystem's instance
        // may have one.
        if (instance->lpHPort != nullptr)
            return instance->lpHPort;
    }
    return nullptr;
}

tagDIRSOC* path_connectedDirSoc(const tagPATH* path)
{
    // Tested before lpSubs[0] is read, as there is no entry to rely on without a connection.
    if (path == nullptr || path->lConnCount == 0)
        return nullptr;
    tagHEADER* end = cmInt_logSub(path->lpSubs[0]);
    return end != nullptr && end->type == TYPE_DIRPORT ? reinterpret_cast<tagDIRPORT*>(end)->lpDirSoc : nullptr;
}

// A spanned channel path needs its instances in the other subsystems searched; any other has a
// single path to ask.
tagDIRSOC* HChpid_getConnectedDirSoc(tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    if (hchpid->ulAccessMode == CHPID_ACCESS_SPAN)
        return HChpidSpanned_getConnectedDirSoc(hchpid);
    return path_connectedDirSoc(hchpid->lpPath);
}

// The first instance whose path ends at a director port decides; instances without a path are
// skipped.
tagDIRSOC* HChpidSpanned_getConnectedDirSoc(tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    for (uint32_t css = 0; css < 8; ++css) {
        if ((hchpid->bCssMask & (0x80u >> css)) == 0)
            continue;
        const tagHCHPID* instance = HChpid_instanceInCSS(hchpid, css);
        if (instance == nullptr || instance->lpPath == nullptr)
            continue;
        if (tagDIRSOC* socket = path_connectedDirSoc(instance->lpPath))
            return socket;
    }
    return nullptr;
}

// Host devices placed in the units of strings: ranges of consecutive device
// numbers, the unit each range starts in (by serial, by a twin device of the
// same number, or a new string), the units the string type gives the
// positions that follow, and a one-headed string grown to two heads when the
// next sixteen devices belong to its second head.
#include "di/hdevstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "di/bind.h"
#include "di/devrnge.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "di/resync.h"
#include "di/sctc.h"
#include "di/sort.h"
#include "di/stringtp.h"
#include "hi/hicf.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "physrec.h"
#include "poolset.h"

namespace hdevstring {
namespace {

constexpr int32_t kPlaceTrace = 1327;
constexpr const char* kCollectingText = "UPKO resynchronization: Collecting device ranges...";
constexpr const char* kRangeTitle = "UPKO resynchronization: Device range";
constexpr uint32_t kRangeStep = 10;
// The second head of a two-headed string starts sixteen devices on, from a
// first device on a boundary of 32.
constexpr uint32_t kSecondHeadOffset = 16;
constexpr uint32_t kTwoHeadAlignMask = 0x1F;

using Segments = std::vector<const tagSEGMENT*>;

uint32_t numberOf(const tagHDEV* hdev)
{
    return hdev->ulDevId >> 16;
}

template <class T> T* elementOf(const tagVLA* array, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(array, i));
}

bool hasSerial(const tagHDEV* hdev)
{
    return hdev->szSerial[0] != '\0';
}

bool sameDeviceType(const tagHDEV* a, const tagHDEV* b)
{
    return std::strncmp(a->szDevUnit, b->szDevUnit, sizeof a->szDevUnit) == 0;
}

bool isCF(const tagHDEV* hdev)
{
    return hdev->eCFFlag == 'Y';
}

// The segments of the physical control units of the device's host CUs.
Segments segmentsOf(const tagHDEV* hdev)
{
    Segments segments;
    for (int32_t i = 0; i < physrec_count(hdev->vlaHCus); ++i) {
        const tagCTRLUNIT* unit = elementOf<tagHCU>(hdev->vlaHCus, i)->lpCtrlunit;
        if (unit != nullptr && unit->lpCtrlunitSegment != nullptr &&
            std::find(segments.begin(), segments.end(), unit->lpCtrlunitSegment) == segments.end())
            segments.push_back(unit->lpCtrlunitSegment);
    }
    return segments;
}

std::vector<const tagCONTROLLER*> controllersOf(const tagHDEV* hdev)
{
    std::vector<const tagCONTROLLER*> controllers;
    for (const tagSEGMENT* segment : segmentsOf(hdev))
        if (std::find(controllers.begin(), controllers.end(), segment->lpController) == controllers.end())
            controllers.push_back(segment->lpController);
    return controllers;
}

template <class T> bool sameMembers(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&b](const T& member) {
               return std::find(b.begin(), b.end(), member) != b.end();
           });
}

bool shareMember(const Segments& a, const Segments& b)
{
    return std::any_of(a.begin(), a.end(),
                       [&b](const tagSEGMENT* member) { return std::find(b.begin(), b.end(), member) != b.end(); });
}

// Strings inside directors and the containers of serial CTC and coupling
// devices are never chosen for a host device.
bool isSpecial(const tagHOS* hos)
{
    return hos_isInternalDirectorDevice(hos) || hos_isSCTCContainer(hos) || hos_isCFContainer(hos);
}

// The most specific string type of the device's unit names whose two-headed
// attribute is the one asked for; null when none (or one without units).
tagSTRINGTYPE* chooseStringType(const tagHDEV* hdev, bool twoHeaded)
{
    OclTemplate<tagSTRINGTYPE> types(8);
    if (hdev->szDevModel[0] != '\0') {
        char unitModel[sizeof hdev->szDevUnit + sizeof hdev->szDevModel + 1];
        std::snprintf(unitModel, sizeof unitModel, "%s-%s", hdev->szDevUnit, hdev->szDevModel);
        stringtp_unitTypeSet(types.getOclRef(), unitModel);
    }
    stringtp_unitTypeSet(types.getOclRef(), hdev->szDevUnit);
    stringtp_unitTypeSet(types.getOclRef(), "Default");
    for (int32_t i = 0; i < types.size(); ++i) {
        tagSTRINGTYPE* type = types.at(i);
        if ((type->lTwoHeaded != 0) == twoHeaded && stringtp_getMaxUnits(type) > 0)
            return type;
    }
    return nullptr;
}

void bindInUnit(tagHDEV* hdev, tagUNIT* unit)
{
    HDev_bindToDevice(hdev, device_createInUnit(unit));
}

// Unit u of the string (the last its type allows for -1), the units before
// it added with empty labels; null, traced, for a unit the type lacks.
tagUNIT* unitAt(tagHOS* hos, int32_t u)
{
    const int32_t maxUnits = stringtp_getMaxUnits(hos->lpStringType);
    if (u == -1)
        u = maxUnits - 1;
    if (u < 0 || u >= maxUnits) {
        obuTrace(kPlaceTrace, __FILE__, __LINE__, "string type %s has no unit %ld", hos->lpStringType->szName,
                 static_cast<long>(u));
        return nullptr;
    }
    while (physrec_count(hos->vlaUnits) <= u)
        unit_addToHos(hos, "");
    return elementOf<tagUNIT>(hos->vlaUnits, u);
}

bool placeAtUnit(tagHDEV* hdev, tagHOS* hos, int32_t u)
{
    tagUNIT* unit = unitAt(hos, u);
    if (unit != nullptr)
        bindInUnit(hdev, unit);
    return unit != nullptr;
}

// The unit the string type gives a position of a range; -1 for none.
int32_t positionUnit(const tagSTRINGTYPE* type, size_t position)
{
    return position < STRINGTP_DEVICE_POSITIONS ? stringtp_getDeviceUnitIndex(type, static_cast<int32_t>(position))
                                                : -1;
}

int32_t unitIndexOf(const tagHOS* hos, const tagHDEV* hdev)
{
    for (int32_t u = 0; u < physrec_count(hos->vlaUnits); ++u)
        if (elementOf<tagUNIT>(hos->vlaUnits, u) == hdev->lpDevice->lpUnit)
            return u;
    return -1;
}

enum class Fit { Fits, Not, EndOfString };

// A unit fits the device when it holds a twin of it (same number and type)
// that shares a segment with it, or either has none; a unit or device of
// another serial ends the search in its string.
Fit unitFits(const tagUNIT* unit, const tagHDEV* hdev, const Segments& segments)
{
    const bool serial = hasSerial(hdev);
    if (serial && unit->szSerial[0] != '\0' && std::strcmp(unit->szSerial, hdev->szSerial) != 0)
        return Fit::EndOfString;
    bool twin = false;
    for (int32_t i = 0; i < physrec_count(unit->vlaDevices); ++i) {
        const tagHDEV* other = elementOf<tagDEVICE>(unit->vlaDevices, i)->lpHDev;
        if (other == nullptr)
            continue;
        if (serial && hasSerial(other) && std::strcmp(other->szSerial, hdev->szSerial) != 0)
            return Fit::EndOfString;
        if (!twin && numberOf(other) == numberOf(hdev) && sameDeviceType(other, hdev)) {
            const Segments theirs = segmentsOf(other);
            twin = theirs.empty() || segments.empty() || shareMember(theirs, segments);
        }
    }
    return twin ? Fit::Fits : Fit::Not;
}

tagUNIT* fittingUnitIn(const tagHOS* hos, const tagHDEV* hdev, const Segments& segments)
{
    for (int32_t u = 0; u < physrec_count(hos->vlaUnits); ++u) {
        tagUNIT* unit = elementOf<tagUNIT>(hos->vlaUnits, u);
        const Fit fit = unitFits(unit, hdev, segments);
        if (fit == Fit::EndOfString)
            return nullptr;
        if (fit == Fit::Fits)
            return unit;
    }
    return nullptr;
}

// The host devices by number and by serial, so that the units holding a
// device's twins or its serial are found without walking every string.
class DeviceIndex {
public:
    DeviceIndex()
    {
        for (tagHDEV* hdev : poolset_records<tagHDEV>(TYPE_HDEV)) {
            byNumber_[numberOf(hdev)].push_back(hdev);
            if (hasSerial(hdev))
                bySerial_[hdev->szSerial].push_back(hdev);
        }
    }
    const std::vector<tagHDEV*>& withNumber(uint32_t number) const { return find(byNumber_, number); }
    const std::vector<tagHDEV*>& withSerial(const char* serial) const { return find(bySerial_, serial); }

private:
    template <class Map, class Key> static const std::vector<tagHDEV*>& find(const Map& map, const Key& key)
    {
        static const std::vector<tagHDEV*> none;
        const auto found = map.find(key);
        return found != map.end() ? found->second : none;
    }
    std::unordered_map<uint32_t, std::vector<tagHDEV*>> byNumber_;
    std::unordered_map<std::string, std::vector<tagHDEV*>> bySerial_;
};

// The first of the candidate units in store order: by their string's pool
// position, then by their place in it; special strings never count.
class FirstUnit {
public:
    void offer(tagUNIT* unit)
    {
        const tagHOS* hos = unit->lpHos;
        if (hos == nullptr)
            return;
        const uint64_t key = uint64_t{op_slotPosition(&hos->hdr)} << 32 |
                             static_cast<uint32_t>(vla_findObjIndex(hos->vlaUnits, reinterpret_cast<intptr_t>(unit)));
        if ((best_ == nullptr || key < key_) && !isSpecial(hos)) {
            best_ = unit;
            key_ = key;
        }
    }
    tagUNIT* best() const { return best_; }

private:
    tagUNIT* best_ = nullptr;
    uint64_t key_ = 0;
};

tagUNIT* unitOf(const tagHDEV* hdev)
{
    return hdev->lpDevice != nullptr ? hdev->lpDevice->lpUnit : nullptr;
}

// The first unit of the device's serial: its own serial, or a device bound
// to a host device of it.
tagUNIT* unitBySerial(const tagHDEV* hdev, const DeviceIndex& index)
{
    FirstUnit first;
    for (tagHOS* hos : poolset_records<tagHOS>(TYPE_HOS)) {
        for (int32_t u = 0; u < physrec_count(hos->vlaUnits); ++u)
            if (std::strcmp(elementOf<tagUNIT>(hos->vlaUnits, u)->szSerial, hdev->szSerial) == 0) {
                first.offer(elementOf<tagUNIT>(hos->vlaUnits, u));
                break;
            }
    }
    for (const tagHDEV* other : index.withSerial(hdev->szSerial))
        if (tagUNIT* unit = unitOf(other))
            first.offer(unit);
    return first.best();
}

// The first unit that fits the device, as a walk of every string would
// find it: only a unit holding a twin can, and only when no unit up to it
// in its string ends the walk there.
tagUNIT* unitByTwin(const tagHDEV* hdev, const DeviceIndex& index)
{
    const Segments segments = segmentsOf(hdev);
    FirstUnit first;
    for (const tagHDEV* twin : index.withNumber(numberOf(hdev))) {
        tagUNIT* unit = unitOf(twin);
        if (twin == hdev || unit == nullptr || unit->lpHos == nullptr || !sameDeviceType(twin, hdev))
            continue;
        const tagHOS* hos = unit->lpHos;
        for (int32_t u = 0; u < physrec_count(hos->vlaUnits); ++u) {
            tagUNIT* at = elementOf<tagUNIT>(hos->vlaUnits, u);
            const Fit fit = unitFits(at, hdev, segments);
            if (fit == Fit::Fits)
                first.offer(at);
            if (fit != Fit::Not || at == unit)
                break;
        }
    }
    return first.best();
}

// The unit a device starting a range goes to in the strings there are: the
// first of its serial, else the first that fits it; null for none.
tagUNIT* unitForDevice(const tagHDEV* hdev, const DeviceIndex& index)
{
    tagUNIT* unit = hasSerial(hdev) ? unitBySerial(hdev, index) : nullptr;
    return unit != nullptr ? unit : unitByTwin(hdev, index);
}

// The string of the device after placing it; null, with the device left
// unbound, when no string type takes it.
tagHOS* placeFirstOfRange(tagHDEV* hdev, const DeviceIndex& index)
{
    if (!isCF(hdev)) {
        if (tagUNIT* unit = unitForDevice(hdev, index)) {
            bindInUnit(hdev, unit);
            return unit->lpHos;
        }
    }
    return resync_createStringForHDev(hdev);
}

// The devices of the working list that follow those already in the string
// placed in the units the string type gives their positions. Returns how
// many of the list are not in the string; nothing is placed when a leading
// device sits in another unit than its position's.
size_t extendString(tagHOS* hos, const std::vector<tagHDEV*>& list)
{
    const tagSTRINGTYPE* type = hos->lpStringType;
    size_t leading = 0;
    bool misplaced = false;
    for (; leading < list.size() && HDev_findHos(list[leading]) == hos; ++leading)
        misplaced |= unitIndexOf(hos, list[leading]) != positionUnit(type, leading);
    if (misplaced || leading == 0)
        return list.size() - leading;
    for (size_t i = leading; i < list.size(); ++i) {
        const int32_t u = positionUnit(type, i);
        if (u < 0 || list[i]->lpDevice != nullptr || !placeAtUnit(list[i], hos, u))
            return list.size() - i;
    }
    return 0;
}

bool servedByTwoHeadedControllers(const tagHDEV* first, const tagHDEV* next)
{
    const auto controllers = controllersOf(next);
    if (controllers.empty() || !sameMembers(controllers, controllersOf(first)))
        return false;
    return std::all_of(controllers.begin(), controllers.end(), controller_segmentsShareDeviceRange);
}

// When the device starts the second head of the string's range, the string
// becomes two-headed; the unit the device then goes to, else null.
tagUNIT* growToTwoHeads(tagHOS* hos, const tagHDEV* next)
{
    const tagHDEV* first = hos_firstHDev(hos);
    if (first == nullptr || (numberOf(first) & kTwoHeadAlignMask) != 0 ||
        numberOf(next) != numberOf(first) + kSecondHeadOffset || !sameDeviceType(first, next) ||
        !servedByTwoHeadedControllers(first, next))
        return nullptr;
    tagSTRINGTYPE* type = chooseStringType(next, true);
    if (type == nullptr)
        return nullptr;
    if (physrec_count(hos->vlaHosInts) < stringtp_getDefHosInts(type))
        hos_changeNumberOfHosInts(hos, stringtp_getDefHosInts(type), nullptr);
    const int32_t units = stringtp_getDefUnits(type);
    while (physrec_count(hos->vlaUnits) < units)
        unit_addToHos(hos, "");
    physrec_save(hos);
    hos->lpStringType = type;
    hos_hosRelabel(hos, type);
    // The first unit past the first head's sixteen positions.
    int32_t positions = 0;
    for (int32_t u = 0; u < units; ++u) {
        if (positions >= static_cast<int32_t>(kSecondHeadOffset))
            return elementOf<tagUNIT>(hos->vlaUnits, u);
        positions += stringtp_getMaxDevices(type, u);
    }
    return units > 0 ? elementOf<tagUNIT>(hos->vlaUnits, units - 1) : nullptr;
}

// One range: its first device placed, the string extended over the rest,
// and what the string has no room for taken as the next working list.
void placeRange(std::vector<tagHDEV*> work, const DeviceIndex& index)
{
    while (!work.empty()) {
        tagHDEV* first = work.front();
        tagHOS* hos = first->lpDevice == nullptr ? placeFirstOfRange(first, index) : HDev_findHos(first);
        size_t left = hos != nullptr ? extendString(hos, work) : work.size();
        if (left > 0 && left < work.size()) {
            tagHDEV* next = work[work.size() - left];
            if (tagUNIT* unit = next->lpDevice == nullptr ? growToTwoHeads(hos, next) : nullptr) {
                bindInUnit(next, unit);
                left = extendString(hos, work);
            }
        }
        // A list whose first device found no string goes on without it.
        if (left >= work.size())
            left = work.size() - 1;
        work.erase(work.begin(), work.end() - static_cast<std::ptrdiff_t>(left));
    }
}

uint32_t cfSourceAndTargetDiffer(const tagHDEV* a, const tagHDEV* b)
{
    tagHCHPID* sourceA = nullptr;
    tagHCHPID* targetA = nullptr;
    tagHCHPID* sourceB = nullptr;
    tagHCHPID* targetB = nullptr;
    hiCFSourceAndTarget(const_cast<tagHDEV*>(a), &sourceA, &targetA);
    hiCFSourceAndTarget(const_cast<tagHDEV*>(b), &sourceB, &targetB);
    return sourceA != sourceB || targetA != targetB ? 1 : 0;
}

// Where ranges of unbound devices break: another string, another first
// control unit, other segments, another coupling pair.
int32_t breaksUnboundRange(const tagHDEV* a, const tagHDEV* b)
{
    if (b->lpDevice != nullptr && HDev_findHos(b) != HDev_findHos(a))
        return 1;
    if (physrec_count(a->vlaHCus) > 0 && physrec_count(b->vlaHCus) > 0 &&
        elementOf<tagHCU>(a->vlaHCus, 0)->ulCuNumber != elementOf<tagHCU>(b->vlaHCus, 0)->ulCuNumber)
        return 1;
    if (!sameMembers(segmentsOf(a), segmentsOf(b)))
        return 1;
    return isCF(b) ? cfSourceAndTargetDiffer(a, b) : 0;
}

// Where ranges of one string's devices break: from unbound to bound
// devices, other segments, another coupling pair.
int32_t breaksStringRange(const tagHDEV* a, const tagHDEV* b)
{
    if (a->lpDevice == nullptr && b->lpDevice != nullptr)
        return 1;
    if (physrec_count(b->vlaHCus) > 0 && !sameMembers(segmentsOf(a), segmentsOf(b)))
        return 1;
    return isCF(b) ? cfSourceAndTargetDiffer(a, b) : 0;
}

std::vector<tagHDEV*> rangeOf(const DeviceRangeList& ranges, int32_t r)
{
    std::vector<tagHDEV*> devices;
    for (int32_t i = 0; i < ranges.countHDevsInRange(r); ++i)
        devices.push_back(ranges.getHDev(r, i));
    return devices;
}

int32_t countUnplaced(const std::vector<tagHDEV*>& devices)
{
    int32_t unplaced = 0;
    for (const tagHDEV* hdev : devices) {
        if (hdev->lpDevice != nullptr)
            continue;
        ++unplaced;
        obuTrace(kPlaceTrace, __FILE__, __LINE__, "device %04lX (%s) left without a string",
                 static_cast<unsigned long>(numberOf(hdev)), hdev->szDevUnit);
    }
    return unplaced;
}

int32_t placeUnbound(const std::vector<tagHDEV*>& candidates)
{
    tagUNIT* sctcUnit = SCTC_findSCTCUnit();
    msgstack_pushMessage(kCollectingText);
    std::vector<tagHDEV*> tried;
    OclTemplate<tagHDEV> collected(64);
    for (tagHDEV* hdev : candidates) {
        if (HObj_isDeleted(hdev) || hdev->lpDevice != nullptr)
            continue;
        tried.push_back(hdev);
        if (!HDev_isSCTC(hdev)) {
            collected.add(hdev);
        } else if (sctcUnit != nullptr) {
            bindInUnit(hdev, sctcUnit);
        } else if (resync_createStringForHDev(hdev) != nullptr) {
            sctcUnit = hdev->lpDevice->lpUnit;
        }
    }
    sort_HDevSetById(collected.getOcl());
    DeviceRangeList ranges;
    ranges.collectRanges(collected, breaksUnboundRange);
    msgstack_popMessage();

    const DeviceIndex index;
    startProgressIndicator(kRangeTitle, 0, PROGRESS_COUNT, kRangeStep);
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        placeRange(rangeOf(ranges, r), index);
        updateProgressIndicator(static_cast<uint32_t>(r + 1));
    }
    endProgressIndicator();
    return countUnplaced(tried);
}

// The given devices placed in the string, with those it holds.
void assignToString(const std::vector<tagHDEV*>& given, tagHOS* hos)
{
    std::vector<tagHDEV*> all;
    hos_HDevList(hos, all);
    if (!all.empty()) {
        for (tagHDEV* hdev : given)
            if (hdev->lpDevice == nullptr)
                if (tagUNIT* unit = fittingUnitIn(hos, hdev, segmentsOf(hdev)))
                    bindInUnit(hdev, unit);
    } else if (!given.empty() && given.front()->lpDevice == nullptr) {
        placeAtUnit(given.front(), hos, stringtp_getDeviceUnitIndex(hos->lpStringType, 0));
    }
    for (tagHDEV* hdev : given)
        if (std::find(all.begin(), all.end(), hdev) == all.end())
            all.push_back(hdev);
    // By number; of one number, the device of more control units first.
    std::stable_sort(all.begin(), all.end(), [](const tagHDEV* a, const tagHDEV* b) {
        if (a->ulDevId != b->ulDevId)
            return a->ulDevId < b->ulDevId;
        return physrec_count(a->vlaHCus) > physrec_count(b->vlaHCus);
    });
    OclTemplate<tagHDEV> sorted(static_cast<int32_t>(all.size()) + 1);
    for (tagHDEV* hdev : all)
        sorted.add(hdev);
    DeviceRangeList ranges;
    ranges.collectRanges(sorted, breaksStringRange);

    std::vector<tagHDEV*> leftOver;
    for (int32_t r = 0; r < ranges.rangeCount(); ++r) {
        const std::vector<tagHDEV*> range = rangeOf(ranges, r);
        const size_t left = range.front()->lpDevice != nullptr ? extendString(hos, range) : range.size();
        for (size_t i = range.size() - left; i < range.size(); ++i)
            if (range[i]->lpDevice == nullptr)
                leftOver.push_back(range[i]);
    }
    if (leftOver.empty())
        return;
    // One unit takes every device left over: the first empty one, else a
    // new one while the type allows, else the last.
    tagUNIT* unit = nullptr;
    for (int32_t u = 0; u < physrec_count(hos->vlaUnits) && unit == nullptr; ++u)
        if (physrec_count(elementOf<tagUNIT>(hos->vlaUnits, u)->vlaDevices) == 0)
            unit = elementOf<tagUNIT>(hos->vlaUnits, u);
    if (unit == nullptr && physrec_count(hos->vlaUnits) < stringtp_getMaxUnits(hos->lpStringType))
        unit = unit_addToHos(hos, "");
    if (unit == nullptr && physrec_count(hos->vlaUnits) > 0)
        unit = elementOf<tagUNIT>(hos->vlaUnits, physrec_count(hos->vlaUnits) - 1);
    if (unit == nullptr) {
        countUnplaced(leftOver);
        return;
    }
    for (tagHDEV* hdev : leftOver)
        bindInUnit(hdev, unit);
}

} // namespace
} // namespace hdevstring

tagHOS* resync_createStringForHDev(tagHDEV* hostDevice)
{
    RECORD_CHECK(hostDevice, TYPE_HDEV);
    LOCALASSERT(hostDevice->lpDevice == nullptr);
    tagSTRINGTYPE* type = hdevstring::chooseStringType(hostDevice, false);
    if (type == nullptr) {
        obuTrace(hdevstring::kPlaceTrace, __FILE__, __LINE__, "device %04lX: no string type for %s",
                 static_cast<unsigned long>(hdevstring::numberOf(hostDevice)), hostDevice->szDevUnit);
        return nullptr;
    }
    tagHOS* hos = hos_create(type, "");
    hdevstring::placeAtUnit(hostDevice, hos, stringtp_getDeviceUnitIndex(type, 0));
    return hos;
}

void resync_assignHDevsToString(OCL hostDevices, tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    hdevstring::assignToString(ocl_records<tagHDEV>(hostDevices), hos);
}

int32_t resync_assignAllHDevsToStrings()
{
    return hdevstring::placeUnbound(poolset_records<tagHDEV>(TYPE_HDEV));
}

int32_t resync_assignListedHDevsToStrings(OCL hostDevices)
{
    return hdevstring::placeUnbound(ocl_records<tagHDEV>(hostDevices));
}

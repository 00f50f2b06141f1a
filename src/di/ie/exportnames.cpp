#include "di/exportnames.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "di/cmint.h"
#include "di/export.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/op.h"
#include "objs/vla.h"
#include "textbuf.h"

#include "exportint.h"

namespace {

struct ExportNames {
    std::unordered_map<const void*, std::string> made;
    std::unordered_map<const tagHOS*, std::string> stringTags;
    std::unique_ptr<std::vector<ExportDeviceKey>> deviceKeys;
    // The texts of the device keys found twice, told before the others.
    std::vector<std::string> devicesNotUnique;
    // Each OS configuration's place in the EBCDIC order of their ids, equal
    // ids sharing one: a device's key names its first.
    std::unordered_map<const tagHOPSYS*, uint32_t> opsysRanks;
    // The numbers that two or more live host devices share, ascending, once
    // counted (by the export, whose key index then has no DEVICE table yet),
    // and every live host device in pool order, taken in the same walk.
    std::unique_ptr<std::vector<uint32_t>> sharedNumbers;
    std::vector<const tagHDEV*> devices;
    long parallelToSerial = 1;
    long serialToParallel = 1;
    long strings = 1;
};

std::unique_ptr<ExportNames>& exportNamesHeld()
{
    static std::unique_ptr<ExportNames> names;
    return names;
}

ExportNames& exportNames()
{
    LOCALASSERT(exportNamesHeld() != nullptr);
    return *exportNamesHeld();
}

// A STRING key other than one string's label may name strings through the
// devices it names: the export fills the index's DEVICE table only once
// such a key is asked.
void exportNeedDevices(int32_t tableId)
{
    if (tableId == IETABLE_STRING)
        ieHashTbl_populate(IETABLE_DEVICE);
}

bool exportKeyHeld(int32_t tableId, const std::string& name)
{
    exportNeedDevices(tableId);
    return ieHash_findObject(tableId, name, nullptr) > 0;
}

// The next name of the pattern that the index does not hold yet.
std::string exportNextFree(int32_t tableId, const char* pattern, long& counter)
{
    for (;;) {
        std::string name = formatString(pattern, counter++);
        if (!exportKeyHeld(tableId, name))
            return name;
    }
}

// Whether the export counted the host devices' numbers and no other live
// host device holds this one.
bool exportNumberAlone(uint32_t number)
{
    const std::vector<uint32_t>* shared = exportNames().sharedNumbers.get();
    return shared != nullptr && !std::binary_search(shared->begin(), shared->end(), number);
}

// True when the index resolves the text, as a STRING key, to this string
// alone: the label of one string names that string, else the strings of the
// devices the text names as a DEVICE key. `keyOf` is a host device whose key
// the text is, or null: a device whose number no other holds is the one
// device its key names, answered without the index's DEVICE table, which
// otherwise every string's tag would fill.
bool exportNamesOnly(const std::string& text, const tagHOS* hos, const tagHDEV* keyOf = nullptr)
{
    ieHashEntry* labelled = nullptr;
    if (ieHashTbl_countEntries(IETABLE_STRING, text, &labelled) == 1)
        return labelled->object == hos;
    if (keyOf != nullptr && exportNumberAlone(keyOf->ulDevId)) {
        const tagDEVICE* device = keyOf->lpDevice;
        return device != nullptr && device->lpUnit != nullptr && device->lpUnit->lpHos == hos;
    }
    exportNeedDevices(IETABLE_STRING);
    void* first = nullptr;
    return ieHash_findObject(IETABLE_STRING, text, &first) == 1 && first == hos;
}

// The string's host devices in the order of hos_HDevSet, walked in place
// (a device holds one host device at most) until a visit returns false:
// every string of an export is asked, and its set would search itself for
// each device.
template <class Visit> void exportEachHDev(const tagHOS* hos, Visit visit)
{
    for (intptr_t u : vla_records(hos->vlaUnits))
        for (intptr_t d : vla_records(reinterpret_cast<const tagUNIT*>(u)->vlaDevices))
            if (const tagHDEV* hdev = reinterpret_cast<const tagDEVICE*>(d)->lpHDev)
                if (!visit(hdev))
                    return;
}

// The key of the string's lowest host device, where it names the string alone.
std::string exportDeviceTag(const tagHOS* hos)
{
    uint32_t lowest = 0xFFFFFFFFu;
    exportEachHDev(hos, [&](const tagHDEV* hdev) {
        lowest = std::min(lowest, hdev->ulDevId);
        return true;
    });
    std::string tag;
    exportEachHDev(hos, [&](const tagHDEV* hdev) {
        if (hdev->ulDevId != lowest)
            return true;
        std::string key = export_deviceKey(hdev);
        if (exportNamesOnly(key, hos, hdev))
            tag = std::move(key);
        return tag.empty();
    });
    return tag;
}

// The string's label where it names the string alone; empty otherwise.
std::string exportOwnLabel(const tagHOS* hos)
{
    std::string label = fieldText(hos->szName);
    return !label.empty() && exportNamesOnly(label, hos) ? label : std::string();
}

std::string exportMadeStringName(ExportNames& names, const tagHOS* hos)
{
    auto made = names.made.find(hos);
    if (made != names.made.end())
        return made->second;
    std::string name;
    if (const tagHSWITCH* hswitch = hos_findInternalHSwitch(hos))
        name = formatString("SWCH_%lX", static_cast<unsigned long>(hswitch->ulSwitchNum));
    if (name.empty() || exportKeyHeld(IETABLE_STRING, name))
        name = exportNextFree(IETABLE_STRING, "String #%ld", names.strings);
    names.made.emplace(hos, name);
    return name;
}

} // namespace

void export_resetNames()
{
    exportNamesHeld() = std::make_unique<ExportNames>();
    // Ranked once, here: the devices' keys are made on a worker thread,
    // which makes no list of the pools. One alone needs no order.
    OCL opsyses = export_allOf(TYPE_HOPSYS);
    const std::vector<uint32_t> ranks =
        ocl_size(opsyses) > 1 ? sort_HOpsysSetRankedByIdEBCDIC(opsyses) : std::vector<uint32_t>(1, 0);
    for (int32_t i = 0; i < ocl_size(opsyses); ++i)
        exportNames().opsysRanks.emplace(reinterpret_cast<const tagHOPSYS*>(ocl_at(opsyses, i)),
                                         ranks[static_cast<size_t>(i)]);
    ocl_del(opsyses);
}

void export_freeNames()
{
    exportNamesHeld().reset();
}

namespace {

void exportNameStrings()
{
    op_forEachLive(op_getPoolHdr(TYPE_HOS), [](tagHEADER* hos) {
        export_stringTag(reinterpret_cast<const tagHOS*>(hos));
        return true;
    });
}

void exportNameConverters()
{
    op_forEachLive(op_getPoolHdr(TYPE_CONNECTOR), [](tagHEADER* connector) {
        const auto* converter = reinterpret_cast<const tagCONNECTOR*>(connector);
        if (converter->wKind == CONNECTOR_PARALLEL_TO_SERIAL || converter->wKind == CONNECTOR_SERIAL_TO_PARALLEL)
            export_converterLabel(converter);
        return true;
    });
}

// The made-up names of the strings the import files them for, as the
// export would make them: where every device key names its own string
// alone, a string without a label of its own has a device tag whenever it
// holds a host device, and its devices are not searched for the lowest
// one (the import asks every string, and that search touched every device
// of the configuration).
void exportNameStringsForImport()
{
    if (!ieHashTbl_deviceKeysNameTheirStrings()) {
        exportNameStrings();
        return;
    }
    op_forEachLive(op_getPoolHdr(TYPE_HOS), [](tagHEADER* object) {
        const auto* hos = reinterpret_cast<const tagHOS*>(object);
        if (exportOwnLabel(hos).empty() && export_firstHDev(hos) == nullptr)
            exportMadeStringName(exportNames(), hos);
        return true;
    });
}

} // namespace

void export_fileMadeUpNames(int32_t tableId)
{
    LOCALASSERT(tableId == IETABLE_CONVERTER || tableId == IETABLE_STRING);
    LOCALASSERT(exportNamesHeld() == nullptr);
    export_resetNames();
    // The names of strings and of converters count apart, so each kind is
    // named alone: a string's tag walks its devices.
    if (tableId == IETABLE_STRING)
        exportNameStringsForImport();
    else
        exportNameConverters();
    const OBJTYPEID kind = tableId == IETABLE_STRING ? TYPE_HOS : TYPE_CONNECTOR;
    // In pool order, so that the index's chains do not depend on the heap.
    op_forEachLive(op_getPoolHdr(kind), [tableId](tagHEADER* object) {
        auto made = exportNames().made.find(object);
        if (made != exportNames().made.end())
            ieHashTbl_addEntry(tableId, made->second, object);
        return true;
    });
    export_freeNames();
}

namespace {

// The device's OS configuration that its key names: the first of its
// links of the lowest rank, as a stable sort of them would put first.
const tagHOPSYS* exportKeyOpsys(const tagHDEV* hdev)
{
    const tagVLA* links = hdev->vlaDevOpsysLinks;
    const std::unordered_map<const tagHOPSYS*, uint32_t>& ranks = exportNames().opsysRanks;
    const tagHOPSYS* first = nullptr;
    uint32_t lowest = 0;
    for (int32_t i = 0, count = links != nullptr ? vla_size(links) : 0; i < count; ++i)
        if (const tagHOPSYS* opsys = reinterpret_cast<const tagHDEVOS*>(vla_get(links, i))->lpHOpsys) {
            const auto ranked = ranks.find(opsys);
            LOCALASSERT(ranked != ranks.end());
            if (first == nullptr || ranked->second < lowest) {
                first = opsys;
                lowest = ranked->second;
            }
        }
    return first;
}

// The numbers in ascending order, by three passes of 11 bits each: pool
// order is often number order already, and a comparison sort of every
// device grows faster than the devices.
void exportSortNumbers(std::vector<uint32_t>& numbers)
{
    if (std::is_sorted(numbers.begin(), numbers.end()))
        return;
    constexpr uint32_t kDigit = 11;
    constexpr uint32_t kBuckets = 1u << kDigit;
    std::vector<uint32_t> spare(numbers.size());
    std::vector<uint32_t> starts(kBuckets);
    for (uint32_t shift = 0; shift < 32; shift += kDigit) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const uint32_t number : numbers)
            ++starts[(number >> shift) & (kBuckets - 1)];
        uint32_t at = 0;
        for (uint32_t& start : starts)
            at += std::exchange(start, at);
        for (const uint32_t number : numbers)
            spare[starts[(number >> shift) & (kBuckets - 1)]++] = number;
        numbers.swap(spare);
    }
}

// The key index holds every live host device under its number alone: the
// numbers it holds more than once, counted once per export.
const std::vector<uint32_t>& exportSharedNumbers()
{
    ExportNames& names = exportNames();
    std::unique_ptr<std::vector<uint32_t>>& shared = names.sharedNumbers;
    if (shared != nullptr)
        return *shared;
    // Grown as the walk goes: a count first would walk every device again.
    std::vector<uint32_t> numbers;
    op_forEachLive(op_getPoolHdr(TYPE_HDEV), [&numbers, &names](tagHEADER* object) {
        const auto* hdev = reinterpret_cast<const tagHDEV*>(object);
        numbers.push_back(hdev->ulDevId);
        names.devices.push_back(hdev);
        return true;
    });
    exportSortNumbers(numbers);
    shared = std::make_unique<std::vector<uint32_t>>();
    for (size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == numbers[i - 1] && (shared->empty() || shared->back() != numbers[i]))
            shared->push_back(numbers[i]);
    return *shared;
}

} // namespace

void export_countHostDevices()
{
    exportSharedNumbers();
}

void export_nameAll()
{
    // Counted first: the strings' tags are answered from the count.
    exportSharedNumbers();
    exportNameStrings();
    exportNameConverters();
}

std::string export_deviceKey(const tagHDEV* hdev)
{
    return iegen_deviceKey(hdev, exportKeyOpsys(hdev));
}

namespace {

// What the key of a device ahead reads, fetched in stages, each as far
// ahead as the lines it reads have come in: the device's record, its OS
// links' array, the array's block, the first links. The arrays of a deleted
// device are not read (its flag is read as HObj_isDeleted reads it, without
// the type test that every step would pay again); the walk's last few
// devices are not fetched.
void exportFetchKeyAhead(const std::vector<const tagHDEV*>& devices, size_t i)
{
    constexpr size_t kAhead = 3;
    constexpr size_t kLinks = 4;
    if (i + 4 * kAhead >= devices.size())
        return;
    prefetch_record(devices[i + 4 * kAhead]);
    prefetch_line(devices[i + 3 * kAhead]->vlaDevOpsysLinks);
    if (const tagHDEV* hdev = devices[i + 2 * kAhead]; (hdev->wStatus & HOBJS_DELETED) == 0)
        export_fetchArray(hdev->vlaDevOpsysLinks);
    if (const tagHDEV* hdev = devices[i + kAhead]; (hdev->wStatus & HOBJS_DELETED) == 0) {
        const std::span<const intptr_t> links = vla_records(hdev->vlaDevOpsysLinks);
        for (const intptr_t link : links.first(std::min(links.size(), kLinks)))
            prefetch_line(reinterpret_cast<const void*>(link));
    }
}

} // namespace

const std::vector<ExportDeviceKey>& export_deviceKeys()
{
    std::unique_ptr<std::vector<ExportDeviceKey>>& keys = exportNames().deviceKeys;
    if (keys != nullptr)
        return *keys;
    keys = std::make_unique<std::vector<ExportDeviceKey>>();
    // A key is held twice when two devices share the number and it names no
    // OS configuration: counted rather than asked a key at a time.
    const std::vector<uint32_t>& shared = exportSharedNumbers();
    const std::vector<const tagHDEV*>& devices = exportNames().devices;
    keys->reserve(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        exportFetchKeyAhead(devices, i);
        const tagHDEV* hdev = devices[i];
        ExportDeviceKey& keyed = keys->emplace_back(ExportDeviceKey{hdev, std::string(), false, false});
        if (HObj_isDeleted(hdev))
            continue;
        const tagHOPSYS* opsys = exportKeyOpsys(hdev);
        keyed.key = iegen_deviceKey(hdev, opsys);
        keyed.plain = export_keyText(keyed.key).plain;
        keyed.unique = opsys != nullptr || !std::binary_search(shared.begin(), shared.end(), hdev->ulDevId);
        if (!keyed.unique)
            exportNames().devicesNotUnique.push_back(export_notUniqueText(IETABLE_DEVICE, keyed.key));
    }
    return *keys;
}

const std::vector<std::string>& export_devicesNotUnique()
{
    return exportNames().devicesNotUnique;
}

std::string export_converterLabel(const tagCONNECTOR* converter)
{
    ExportNames& names = exportNames();
    const IeKey own = iegen_objectKey(IETABLE_CONVERTER, converter);
    LOCALASSERT(own.has_value());
    if (!own->empty())
        return *own;
    auto made = names.made.find(converter);
    if (made != names.made.end())
        return made->second;
    if (!export_mayMakeNames())
        return std::string();
    const bool toSerial = converter->wKind == CONNECTOR_PARALLEL_TO_SERIAL;
    std::string name = toSerial ? exportNextFree(IETABLE_CONVERTER, "P->S #%ld", names.parallelToSerial)
                                : exportNextFree(IETABLE_CONVERTER, "S->P #%ld", names.serialToParallel);
    names.made.emplace(converter, name);
    return name;
}

std::string export_stringTag(const tagHOS* hos)
{
    ExportNames& names = exportNames();
    LOCALASSERT(hos != nullptr && hos->hdr.type == TYPE_HOS);
    auto given = names.stringTags.find(hos);
    if (given != names.stringTags.end())
        return given->second;
    // A string named now may take a made-up name.
    if (!export_mayMakeNames())
        return std::string();
    std::string tag = exportOwnLabel(hos);
    if (tag.empty())
        tag = exportDeviceTag(hos);
    if (tag.empty())
        tag = exportMadeStringName(names, hos);
    names.stringTags.emplace(hos, tag);
    return tag;
}

const tagHDEV* export_firstHDev(const tagHOS* hos)
{
    const tagHDEV* first = nullptr;
    exportEachHDev(hos, [&first](const tagHDEV* hdev) {
        first = hdev;
        return false;
    });
    return first;
}

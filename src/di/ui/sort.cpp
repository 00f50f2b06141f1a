/*
 * Sorts lists of records in place by many different keys and splits sets of host devices into
 * ranges of consecutive device numbers. The list entries are record pointers held as integers. A
 * sort either gives keyedSort a key function and a comparison of keys, or gives ocl_sort a
 * comparison of two entries. The range functions depend on the order of sort_HDevSetById:
 * splitIntoRanges sorts a copy itself, while HDevSet_collectRange expects a list already sorted.
 */
#include "di/sort.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <plat/text.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/hosdev.h"
#include "di/join.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/phystext.h"
#include "di/view.h"
#include "hi/hiframe.h"
#include "keyedsort.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// A plain cast without a look at the record; typed adds the check of the type.
template <class T> const T* as(intptr_t value)
{
    return reinterpret_cast<const T*>(value);
}

// An entry of a sort that names its type.
template <class T> const T* typed(intptr_t value, OBJTYPEID type)
{
    RECORD_CHECK(as<tagHEADER>(value), type);
    return as<T>(value);
}

template <class N> int32_t compareNumbers(N a, N b)
{
    // Gives -1, 0 or 1. A subtraction would wrap for unsigned numbers and could overflow for
    // signed ones.
    return (a > b) - (a < b);
}

int32_t compareTexts(const std::string& a, const std::string& b)
{
    return lstrcmp(a.c_str(), b.c_str());
}

// Orders records by a signed time stamp, the newest first.
template <class T, int32_t T::*stamp> int32_t compareNewestFirst(intptr_t a, intptr_t b)
{
    // The operands are swapped: with stamps 200 in a and 100 in b this compares 100 with 200,
    // gives -1, and a comes first.
    return compareNumbers(as<T>(b)->*stamp, as<T>(a)->*stamp);
}

template <class KeyOf> void keyedSortByText(OCL list, KeyOf keyOf)
{
    keyedSort<std::string>(list, keyOf, compareTexts);
}

template <class N, class KeyOf> void keyedSortByNumber(OCL list, KeyOf keyOf)
{
    keyedSort<N>(list, keyOf, compareNumbers<N>);
}

// The text in EBCDIC, whose order the host shows.
std::string ebcdicOf(std::string text)
{
    // Converts in place, which touches only this function's own copy as the text is passed by
    // value. In EBCDIC letters come before digits, the reverse of ASCII: A is 0xC1 and 1 is 0xF1.
    hi_rhCvtASCIItoEBCDIC(text.data());
    return text;
}

// memcmp compares unsigned bytes, which matters because EBCDIC letters and digits lie above 0x7F
// and would be negative as signed chars. If one text begins with the other, the shorter comes
// first.
int32_t compareBytes(const std::string& a, const std::string& b)
{
    const int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return r != 0 ? (r > 0) - (r < 0) : compareNumbers(a.size(), b.size());
}

// Strings: first host device ("with one" before "without"), then a key.
struct StringKey {
    // Only whether it is null counts in the comparison.
    const tagHDEV* first;
    std::string type;
    uint32_t lowest;
};

// Gives 0 both when the two devices exist and when both are missing, so a caller has to test for
// null before it reads them.
int32_t compareFirstDevices(const tagHDEV* a, const tagHDEV* b)
{
    if (a == nullptr || b == nullptr)
        return (a == nullptr) - (b == nullptr);
    return 0;
}

// Reads ulMachineMask, which sort_hosSetByMA fills in beforehand. The larger mask goes first: the
// machine at place 0 has the bit 0x8000 and the one at place 1 has 0x4000, so strings of the first
// machine lead. Strings with an empty mask come after those with bits set.
int32_t compareByMask(intptr_t a, intptr_t b)
{
    const uint32_t x = as<tagHOS>(a)->ulMachineMask;
    const uint32_t y = as<tagHOS>(b)->ulMachineMask;
    if (x != y)
        return x > y ? -1 : 1;
    const tagHDEV* p = hos_firstHDev(as<tagHOS>(a));
    const tagHDEV* q = hos_firstHDev(as<tagHOS>(b));
    // When r is 0 and p is null, q is null as well, and nothing is left to compare.
    if (const int32_t r = compareFirstDevices(p, q); r != 0 || p == nullptr)
        return r;
    return compareNumbers(p->ulDevId >> 16, q->ulDevId >> 16);
}

int32_t machinePlace(const tagMACHINE* machine)
{
    for (int32_t k = 0; k < getNMachines(); ++k) {
        if (getLPMachine(k) == machine)
            return k;
    }
    return -1;
}

// The machines of the processors the first device of the string is
// defined to, as a mask over the machine order.
uint32_t machineMask(const tagHOS* hos)
{
    const tagUNIT* unit = nullptr;
    // Units without devices are passed over; the first device of the first remaining unit stands
    // for the whole string.
    for (int32_t u = 0; u < physrec_count(hos->vlaUnits) && unit == nullptr; ++u) {
        const auto* candidate = reinterpret_cast<const tagUNIT*>(vla_get(hos->vlaUnits, u));
        if (physrec_count(candidate->vlaDevices) > 0)
            unit = candidate;
    }
    if (unit == nullptr)
        return 0;
    const tagHDEV* hdev = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 0))->lpHDev;
    if (hdev == nullptr)
        return 0;
    uint32_t mask = 0;
    for (int32_t i = 0; i < physrec_count(hdev->vlaHDevProcs); ++i) {
        const tagHPROC* hproc = reinterpret_cast<const tagHDEVPROC*>(vla_get(hdev->vlaHDevProcs, i))->lpHProc;
        // HProc_machine checks the view's record type, so processors without a view have to be
        // left out before the call.
        if (hproc == nullptr || hproc->lpView == nullptr)
            continue;
        const int32_t k = machinePlace(HProc_machine(hproc));
        if (k >= 0)
            mask |= 0x8000u >> (k % 32);
    }
    return mask;
}

// Paths for which path_isNAPath holds are numbered by their HCHPID, which must exist; the others
// use their physical number.
int32_t pathNumber(intptr_t value)
{
    const auto* path = typed<tagPATH>(value, TYPE_PATH);
    if (!path_isNAPath(path))
        return path_physicalNumber(path);
    const tagHCHPID* chpid = path_findHChpid(path);
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return static_cast<int32_t>(chpid->ulChpid);
}

// Lets one list mix several record types, as the type is read from the common header. A DIR takes
// the serial of its host switch and a MACHINE that of its first current processor; where that
// record is missing the serial is empty. A type without a case here is an internal failure.
std::string serialOf(intptr_t value)
{
    const auto* header = as<tagHEADER>(value);
    LOCALASSERT(header != nullptr);
    switch (header->type) {
    case TYPE_CONNECTOR:
        return fieldText(as<tagCONNECTOR>(value)->szSerial);
    case TYPE_CONTROLLER:
        return fieldText(as<tagCONTROLLER>(value)->szSerial);
    case TYPE_DIR: {
        const tagHSWITCH* hswitch = as<tagDIR>(value)->lpHSwitch;
        return hswitch != nullptr ? fieldText(hswitch->ulSwitchSerial) : std::string();
    }
    case TYPE_MACHINE: {
        const tagHPROC* first = machine_firstCurrentHProc(as<tagMACHINE>(value));
        return first != nullptr ? fieldText(first->szSerial) : std::string();
    }
    case TYPE_SWITCH:
        return fieldText(as<tagSWITCH>(value)->szSerial);
    case TYPE_UNIT:
        return fieldText(as<tagUNIT>(value)->szSerial);
    case TYPE_CABINET:
        return fieldText(as<tagCABINET>(value)->szSerial);
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The shorter serial goes first, so serials of plain digits without leading zeros come in numeric
// order: "99" before "100", which a text comparison would reverse. Empty serials lead the list.
int32_t compareSerials(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return compareNumbers(a.size(), b.size());
    return compareTexts(a, b);
}

// A missing directory or host switch counts as number 0, so such entries sort to the front.
uint32_t switchNumber(const tagDIR* dir)
{
    return dir != nullptr && dir->lpHSwitch != nullptr ? dir->lpHSwitch->ulSwitchNum : 0;
}

int32_t compareDirs(intptr_t a, intptr_t b)
{
    return compareNumbers(switchNumber(typed<tagDIR>(a, TYPE_DIR)), switchNumber(typed<tagDIR>(b, TYPE_DIR)));
}

// The entry has to be a cable end. The cable may be null, which cableText turns into an empty
// text.
const tagCABLE* cableOf(intptr_t value)
{
    LOCALASSERT(cmInt_isCableEnd(as<tagHEADER>(value)));
    return as<tagCMINT>(value)->lpCable;
}

template <size_t N> std::string cableText(const tagCABLE* cable, const char (tagCABLE::*field)[N])
{
    return cable != nullptr ? fieldText(cable->*field) : std::string();
}

// Null entries go last. The order has to stay the same as that of sort_HDevSetById, because
// _HDevOcl_find searches with this comparison in lists sorted that way.
int32_t compareHDevs(intptr_t a, intptr_t b)
{
    if (a == 0 || b == 0)
        return (a == 0) - (b == 0);
    return compareNumbers(as<tagHDEV>(a)->ulDevId, as<tagHDEV>(b)->ulDevId);
}

// The device number is the upper half of ulDevId: 0x01230001 gives 0x0123. Entries that differ
// only in the lower half share a number and lie next to each other after sorting.
uint32_t deviceNumber(const tagHDEV* hdev)
{
    return hdev->ulDevId >> 16;
}

// The order of the control units does not matter. With equal counts it is enough to look up those
// of a in b, provided that none is listed twice.
bool sameCUs(const tagHDEV* a, const tagHDEV* b)
{
    const int32_t n = physrec_count(a->vlaHCus);
    if (n != physrec_count(b->vlaHCus))
        return false;
    for (int32_t i = 0; i < n; ++i) {
        if (vla_findObjIndex(b->vlaHCus, vla_get(a->vlaHCus, i)) < 0)
            return false;
    }
    return true;
}

template <size_t N> bool sameField(const char (&a)[N], const char (&b)[N])
{
    // The limit of N keeps the comparison inside the arrays even when a text fills its field and
    // has no closing null.
    return std::strncmp(a, b, N) == 0;
}

bool sameTypeAndModel(const tagHDEV* a, const tagHDEV* b)
{
    return sameField(a->szDevUnit, b->szDevUnit) && sameField(a->szDevModel, b->szDevModel);
}

// The range that starts at index start: take(index) for each of its
// entries, in order.
template <class Take> void collect(OCL sorted, int32_t start, HDEVCRITERION criterion, Take take)
{
    // The entry at start must not be null. From here on q is the entry taken last and c its
    // number, while r stays the string of the first entry.
    const auto* q = as<tagHDEV>(ocl_at(sorted, start));
    take(start);
    uint32_t c = deviceNumber(q);
    const tagHOS* r = q->lpDevice != nullptr ? HDev_findHos(q) : nullptr;
    const int32_t n = ocl_size(sorted);
    for (int32_t i = start + 1; i < n; ++i) {
        const auto* entry = as<tagHDEV>(ocl_at(sorted, i));
        // splitIntoRanges clears the entries of finished ranges, so gaps in the list are normal.
        if (entry == nullptr)
            continue;
        const uint32_t h = deviceNumber(entry);
        // A second entry with the number just taken is left for a later range. With 0100, 0101,
        // 0101, 0102 all alike, the first range takes 0100, the first 0101 and 0102; the other
        // 0101 starts its own range.
        if (h == c)
            continue;
        // The list is sorted, so once a number is missing nothing further on can continue the
        // range: after 0100 the entry 0102 ends it.
        if (h > c + 1)
            break;
        // Only entries that have an lpDevice are held to the string of the first one.
        if (entry->lpDevice != nullptr && HDev_findHos(entry) != r)
            continue;
        // An entry that does not fit is passed over without ending the range, since another with
        // the same number may follow. The comparison is with the entry taken last, not with the
        // first of the range.
        if (!sameTypeAndModel(q, entry) || !sameCUs(q, entry))
            continue;
        if (criterion != nullptr && criterion(q, entry) != 0)
            continue;
        take(i);
        c = h;
        q = entry;
    }
}

// Splits the set into ranges and calls ranged(first device) for each. The
// entries of a range are cleared at the indices the collection took them
// from, so the splitting stays linear in the size of the set.
template <class Ranged>
int32_t splitIntoRanges(OCL set, HDEVCRITERION criterion, OCL* firsts, OCL* counts, Ranged ranged)
{
    const int32_t n = ocl_size(set);
    // One slot more than the set, so that filling it does not grow it.
    OCL sorted = ocl_new(n + 1);
    // Sorting and clearing work on this copy, so the caller's set keeps its order and its entries.
    ocl_addOcl(&sorted, set);
    sort_HDevSetById(sorted);
    std::vector<int32_t> taken;
    for (int32_t i = 0; i < n; ++i) {
        const intptr_t entry = ocl_at(sorted, i);
        // Either the entry already belongs to an earlier range or the set itself held a null.
        if (entry == 0)
            continue;
        taken.clear();
        collect(sorted, i, criterion, [&taken](int32_t index) { taken.push_back(index); });
        *firsts = ocl_add(*firsts, entry);
        *counts = ocl_add(*counts, static_cast<intptr_t>(taken.size()));
        ranged(as<tagHDEV>(entry));
        for (int32_t index : taken)
            ocl_put(sorted, index, 0);
    }
    ocl_delWithNoLogging(sorted);
    // firsts and counts grow in step, one entry each per range. The result is the whole size of
    // firsts, so it equals the number of ranges only if that list was empty at the start.
    return ocl_size(*firsts);
}

} // namespace

// All masks are computed before the sort starts, because compareByMask reads them from both
// records. They remain stored in the records afterwards.
void sort_hosSetByMA(OCL list)
{
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        auto* hos = reinterpret_cast<tagHOS*>(ocl_at(list, i));
        RECORD_CHECK(hos, TYPE_HOS);
        hos->ulMachineMask = machineMask(hos);
    }
    ocl_sort(list, compareByMask);
}

void sort_hosSet(OCL list)
{
    keyedSortByNumber<uint32_t>(list, [](intptr_t v) { return hos_lowestDevId(typed<tagHOS>(v, TYPE_HOS)); });
}

void sort_hosSetByUnitNumber(OCL list)
{
    keyedSort<StringKey>(
        list,
        [](intptr_t v) {
            const auto* hos = typed<tagHOS>(v, TYPE_HOS);
            const tagHDEV* first = hos_firstHDev(hos);
            return StringKey{first, first != nullptr ? fieldText(first->szDevUnit) : std::string(),
                             hos_lowestDevId(hos)};
        },
        [](const StringKey& a, const StringKey& b) {
            // Two strings without a device are equal here, and their lowest ids are not looked at.
            if (const int32_t r = compareFirstDevices(a.first, b.first); r != 0 || a.first == nullptr)
                return r;
            if (const int32_t r = compareTexts(a.type, b.type); r != 0)
                return r;
            return compareNumbers(a.lowest, b.lowest);
        });
}

// Uses the physical number for all paths, also for those that sort_pathSetByID orders by their
// HCHPID.
void sort_pathsByPhysicalNumber(OCL list)
{
    keyedSortByNumber<int32_t>(list, [](intptr_t v) { return path_physicalNumber(typed<tagPATH>(v, TYPE_PATH)); });
}

void sort_pathSetByID(OCL list)
{
    keyedSortByNumber<int32_t>(list, pathNumber);
}

void sort_pcuSetByLabel(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return fieldText(typed<tagCONTROLLER>(v, TYPE_CONTROLLER)->szName); });
}

// The key is szName, as in sort_pcuSetByLabel, but it is read again at each comparison instead of
// once per entry.
void sort_controllersByDeviceType(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareTexts(fieldText(typed<tagCONTROLLER>(a, TYPE_CONTROLLER)->szName),
                            fieldText(typed<tagCONTROLLER>(b, TYPE_CONTROLLER)->szName));
    });
}

void sort_switchesByLabel(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareTexts(fieldText(typed<tagSWITCH>(a, TYPE_SWITCH)->szName),
                            fieldText(typed<tagSWITCH>(b, TYPE_SWITCH)->szName));
    });
}

void sort_connectorSetByLabel(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return fieldText(typed<tagCONNECTOR>(v, TYPE_CONNECTOR)->szName); });
}

// The list may mix the record types that serialOf knows.
void sort_objSetBySerial(OCL list)
{
    keyedSort<std::string>(list, serialOf, compareSerials);
}

void sort_lparSetByLabel(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return std::string(lpar_szPartitionLabel(as<tagLPAR>(v))); });
}

void sort_lparSetByPartNumber(OCL list)
{
    keyedSortByNumber<int32_t>(list, [](intptr_t v) { return static_cast<int32_t>(lpar_partNumber(as<tagLPAR>(v))); });
}

void sort_HPartSetByID(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return fieldText(typed<tagHPART>(v, TYPE_HPART)->szName); });
}

void sort_HCuSetById(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareNumbers(as<tagHCU>(a)->ulCuNumber, as<tagHCU>(b)->ulCuNumber);
    });
}

void sort_HDevSetById(OCL list)
{
    // compareHDevs' order with each number read once: a large set's devices
    // lie all over the pools, and reading them at every comparison misses
    // the cache each time. Null entries, numbered past every device, last.
    keyedSortByNumber<int64_t>(list, [](intptr_t v) {
        // The 64-bit key leaves room for a value above every device id, even 0xFFFFFFFF, and keeps
        // large ids from turning negative.
        return v == 0 ? std::numeric_limits<int64_t>::max() : int64_t{as<tagHDEV>(v)->ulDevId};
    });
}

void sort_HCPSetByIdEBCDIC(OCL list)
{
    // The ids are built and converted once per entry, not per comparison.
    keyedSort<std::string>(
        list, [](intptr_t v) { return ebcdicOf(HCP_getId(as<tagHEADER>(v))); }, compareBytes);
}

namespace {

// Used for both sorting and ranking, so that ids are equal in the ranks exactly when they are
// equal in the sort.
std::string opsysIdEBCDIC(intptr_t v)
{
    return ebcdicOf(fieldText(typed<tagHOPSYS>(v, TYPE_HOPSYS)->szId));
}

} // namespace

void sort_HOpsysSetByIdEBCDIC(OCL list)
{
    keyedSort<std::string>(list, opsysIdEBCDIC, compareBytes);
}

// Sorts the list itself and returns one rank per position in the new order. Equal ids share a rank
// and no rank is left out: the ids A, A, B, C get 0, 0, 1, 2.
std::vector<uint32_t> sort_HOpsysSetRankedByIdEBCDIC(OCL list)
{
    sort_HOpsysSetByIdEBCDIC(list);
    std::vector<uint32_t> ranks;
    std::string before;
    for (int32_t i = 0; i < ocl_size(list); ++i) {
        std::string id = opsysIdEBCDIC(ocl_at(list, i));
        // The first entry is handled apart because ranks.back() needs an element. Comparing with
        // the entry before is enough, as sorting has put equal ids side by side.
        ranks.push_back(i == 0 ? 0 : ranks.back() + (id != before ? 1 : 0));
        before = std::move(id);
    }
    return ranks;
}

void sort_namedViewsMRU(OCL list)
{
    ocl_sort(list, &compareNewestFirst<tagNAMEDVIEW, &tagNAMEDVIEW::lLastUse>);
}

void sort_matrixSetsMRU(OCL list)
{
    ocl_sort(list, &compareNewestFirst<tagMATRIXSET, &tagMATRIXSET::lTimeStamp>);
}

void sort_dirsByNumber(OCL list)
{
    ocl_sort(list, compareDirs);
}

void sort_dirSocsByNumber(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        const auto* x = typed<tagDIRSOC>(a, TYPE_DIRSOC);
        const auto* y = typed<tagDIRSOC>(b, TYPE_DIRSOC);
        // The port decides only between sockets of the same switch number; a socket without a
        // directory counts as switch 0.
        if (const int32_t r = compareNumbers(switchNumber(x->lpDir), switchNumber(y->lpDir)); r != 0)
            return r;
        // Unsigned, so a socket without a port (-1) comes last.
        return compareNumbers(static_cast<uint32_t>(x->lPortNum), static_cast<uint32_t>(y->lPortNum));
    });
}

void sort_cabinetSetById(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareTexts(fieldText(typed<tagCABINET>(a, TYPE_CABINET)->szName),
                            fieldText(typed<tagCABINET>(b, TYPE_CABINET)->szName));
    });
}

void sort_machineSetById(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        return compareTexts(machine_szId(typed<tagMACHINE>(a, TYPE_MACHINE)),
                            machine_szId(typed<tagMACHINE>(b, TYPE_MACHINE)));
    });
}

void sort_cableSetByLabel(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return fieldText(typed<tagCABLE>(v, TYPE_CABLE)->szName); });
}

void sort_cableSetByComment(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return fieldText(typed<tagCABLE>(v, TYPE_CABLE)->szComment); });
}

void sort_cableLIFOSet(OCL list)
{
    ocl_sort(list, [](intptr_t a, intptr_t b) {
        // Called only for the type check, since compareNewestFirst casts its entries without one.
        typed<tagCABLE>(a, TYPE_CABLE);
        typed<tagCABLE>(b, TYPE_CABLE);
        return compareNewestFirst<tagCABLE, &tagCABLE::lTimeStamp>(a, b);
    });
}

// The cable ends by their cables' texts, each taken once: a comparison
// that read both ends' records would walk the whole installation's records
// again for every step of the sort.
void sort_cmIntSet(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return cableText(cableOf(v), &tagCABLE::szName); });
}

void sort_cmIntSetByComment(OCL list)
{
    keyedSortByText(list, [](intptr_t v) { return cableText(cableOf(v), &tagCABLE::szComment); });
}

// The list has to be in the order of sort_HDevSetById. The search compares ulDevId and not the
// pointers, so the index found may belong to another record with the same id.
int32_t _HDevOcl_find(OCL list, const tagHDEV* hdev)
{
    return ocl_findIndexBinary(list, compareHDevs, reinterpret_cast<intptr_t>(hdev));
}

int32_t HDevSet_collectRange(OCL sorted, int32_t start, HDEVCRITERION criterion, OCL* range)
{
    // collect reads the entry at start without a test, so a bad index or a cleared entry has to be
    // caught here. The range is then left as it was.
    if (start < 0 || start >= ocl_size(sorted) || ocl_at(sorted, start) == 0)
        return 0;
    collect(sorted, start, criterion,
            [sorted, range](int32_t index) { *range = ocl_add(*range, ocl_at(sorted, index)); });
    return ocl_size(*range);
}

int32_t HDevSet_rangeSet(OCL set, HDEVCRITERION criterion, OCL* firsts, OCL* counts)
{
    return splitIntoRanges(set, criterion, firsts, counts, [](const tagHDEV*) {});
}

// Returns how often the string changes from one range to the next, not the number of ranges.
// Ranges on the strings H1, H1, H2, H1 give 3, as a string met again later counts again.
int32_t HDevSet_getNrOfStrings(OCL set, HDEVCRITERION criterion, OCL* firsts, OCL* counts)
{
    int32_t changes = 0;
    const tagHOS* previous = nullptr;
    splitIntoRanges(set, criterion, firsts, counts, [&](const tagHDEV* first) {
        const tagHOS* hos = HDev_getHos(first);
        if (hos != previous)
            ++changes;
        previous = hos;
    });
    return changes;
}

// Tells only alike (0) from different (1), so it serves as a range criterion but not as the
// comparison of a sort. The links may be in any order. Devices without links never match, not even
// each other.
int32_t compareHDevsForHOpsys(const tagHDEV* a, const tagHDEV* b)
{
    const int32_t n = physrec_count(a->vlaDevOpsysLinks);
    if (!sameTypeAndModel(a, b) || n != physrec_count(b->vlaDevOpsysLinks) || n == 0)
        return 1;
    for (int32_t i = 0; i < n; ++i) {
        const tagHOPSYS* opsys = reinterpret_cast<const tagHDEVOS*>(vla_get(a->vlaDevOpsysLinks, i))->lpHOpsys;
        bool found = false;
        // n bounds the list of b as well, since both counts were found equal above.
        for (int32_t j = 0; j < n && !found; ++j)
            found = reinterpret_cast<const tagHDEVOS*>(vla_get(b->vlaDevOpsysLinks, j))->lpHOpsys == opsys;
        if (!found)
            return 1;
    }
    return 0;
}

// Recognizes the criterion by its address, so a caller can tell this one from others without
// calling it.
int32_t isCompareHDevsForHOpsys(HDEVCRITERION criterion)
{
    return criterion == compareHDevsForHOpsys ? 1 : 0;
}

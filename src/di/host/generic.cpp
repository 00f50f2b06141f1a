#include "di/generic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "di/dierror.h"
#include "di/hdevosocl.h"
#include "di/hiopsys.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t YES = 'Y';
constexpr int32_t NO = 'N';
// The 32-bit fields from offset 24 of an entry.
constexpr int32_t FIELD_VIO = 0;
constexpr int32_t FIELD_GIVEN = 1;
constexpr int32_t FIELD_USER = 2;
constexpr int32_t FIELD_DEFAULT = 3;

enum class Order { ByName, ByPreference };

struct GenericList {
    bool open = false;
    tagHOPSYS* opsys = nullptr;
    std::vector<LHGGI> entries;
    // The entries in the current order.
    std::vector<LHGGI*> index;
    Order order = Order::ByName;
};

GenericList& list()
{
    static GenericList generics;
    return generics;
}

LHGGI& entry(int32_t i)
{
    GenericList& l = list();
    LOCALASSERT(l.open);
    LOCALASSERT(i >= 0 && static_cast<size_t>(i) < l.index.size());
    return *l.index[static_cast<size_t>(i)];
}

uint32_t effectivePreference(const LHGGI& e)
{
    return static_cast<uint32_t>(e.alField24[e.alField24[FIELD_GIVEN] == YES ? FIELD_USER : FIELD_DEFAULT]);
}

int nameOrder(const LHGGI* a, const LHGGI* b)
{
    return std::strncmp(a->szName, b->szName, GENERIC_NAME_SIZE);
}

void copyText(char* out, const char* field, size_t size)
{
    std::memcpy(out, field, size);
    out[size - 1] = '\0';
}

} // namespace

bool generic_startList(tagHOPSYS* opsys, const char* generic, int32_t* count)
{
    GenericList& l = list();
    LOCALASSERT(!l.open);
    l = GenericList{};
    l.open = true;
    l.opsys = opsys;
    uint32_t announced = 0;
    bool ok = !rh_failed(di_hi_rhGGI_all(opsys->szId, generic, &announced));
    // The count is the host's: the entries grow as they are read, and no
    // more are read than an index can hold.
    if (ok && announced > static_cast<uint32_t>(INT32_MAX)) {
        diDisplayHIError(nullptr, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        ok = false;
    }
    for (uint32_t k = 0; ok && k < announced; ++k) {
        LHGGI record{};
        ok = !rh_failed(di_hi_rhGGI_next(&record));
        if (ok) {
            record.szName[GENERIC_NAME_SIZE - 1] = '\0';
            l.entries.push_back(record);
        }
    }
    di_hi_rhGGI_release();
    if (!ok) {
        generic_endList();
        *count = 0;
        return false;
    }
    for (LHGGI& e : l.entries)
        l.index.push_back(&e);
    generic_sortByName();
    *count = static_cast<int32_t>(l.index.size());
    return true;
}

void generic_get(int32_t i, char* name, uint32_t* preference, int32_t* given, int32_t* vio)
{
    const LHGGI& e = entry(i);
    copyText(name, e.szName, GENERIC_NAME_SIZE);
    *given = e.alField24[FIELD_GIVEN] == YES ? 1 : 0;
    *preference = effectivePreference(e);
    *vio = e.alField24[FIELD_VIO] == YES ? 1 : 0;
}

void generic_getId(int32_t i, char* first, char* second, char* name)
{
    const LHGGI& e = entry(i);
    copyText(first, e.szOpsysId, GENERIC_ID1_SIZE);
    copyText(second, e.szEDTId, GENERIC_ID2_SIZE);
    copyText(name, e.szName, GENERIC_NAME_SIZE);
}

bool generic_update(int32_t i, uint32_t preference, int32_t useDefault, int32_t vio, HWND window)
{
    LHGGI& e = entry(i);
    const LHGGI kept = e;
    if (useDefault) {
        e.alField24[FIELD_GIVEN] = NO;
    } else {
        e.alField24[FIELD_GIVEN] = YES;
        e.alField24[FIELD_USER] = static_cast<int32_t>(preference);
    }
    e.alField24[FIELD_VIO] = vio ? YES : NO;
    const int32_t code = HOpsys_updateGeneric(&e);
    if (rh_failed(code)) {
        e = kept;
        diDisplayHIError(window, static_cast<uint32_t>(code));
        return false;
    }
    if (list().order == Order::ByPreference)
        generic_sortByPreference();
    return true;
}

int32_t generic_find(const char* name)
{
    GenericList& l = list();
    LOCALASSERT(l.open && l.order == Order::ByName);
    LHGGI key{};
    std::strncpy(key.szName, name, GENERIC_NAME_SIZE - 1);
    auto at = std::lower_bound(l.index.begin(), l.index.end(), &key,
                               [](const LHGGI* a, const LHGGI* b) { return nameOrder(a, b) < 0; });
    if (at == l.index.end() || nameOrder(*at, &key) != 0)
        return -1;
    return static_cast<int32_t>(at - l.index.begin());
}

int32_t generic_HDevOSSet(int32_t i, OCL* hdevOSs)
{
    const int32_t count = di_hi_generic_HDevOSSet(&entry(i), hdevOSs);
    if (count > 0)
        HDevOSOcl_sort(*hdevOSs);
    return count;
}

void generic_sortByName()
{
    GenericList& l = list();
    LOCALASSERT(l.open);
    std::stable_sort(l.index.begin(), l.index.end(),
                     [](const LHGGI* a, const LHGGI* b) { return nameOrder(a, b) < 0; });
    l.order = Order::ByName;
}

void generic_sortByPreference()
{
    GenericList& l = list();
    LOCALASSERT(l.open);
    std::stable_sort(l.index.begin(), l.index.end(),
                     [](const LHGGI* a, const LHGGI* b) { return effectivePreference(*a) < effectivePreference(*b); });
    l.order = Order::ByPreference;
}

void generic_endList()
{
    list() = GenericList{};
}

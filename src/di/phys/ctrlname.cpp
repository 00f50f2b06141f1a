#include "di/ctrlname.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_phys.h"

namespace {

// The last number given per base during a refresh, which creates many
// controllers of one base: it spares a scan of all controllers per name.
std::unique_ptr<std::map<std::string, uint32_t>> g_nameCache;

void formatName(char* buffer, size_t size, const char* base, uint32_t number)
{
    std::snprintf(buffer, size, "%s #%lu", base, static_cast<unsigned long>(number));
}

// The first number from start that no controller's name "<base> #<n>"
// carries. The names are read as numbers rather than compared one by one
// for every candidate: a base may have thousands of controllers. A name cut
// to its field's size carries no number.
uint32_t firstFreeNumber(OCL controllers, const char* base, uint32_t start)
{
    const size_t length = std::strlen(base);
    const int32_t count = ocl_size(controllers);
    // Of the count + 1 numbers from start, count names can take no more than count.
    std::vector<bool> taken(static_cast<size_t>(count) + 1);
    for (int32_t i = 0; i < count; ++i) {
        const char* name = reinterpret_cast<const tagCONTROLLER*>(ocl_at(controllers, i))->szName;
        if (std::strncmp(name, base, length) != 0 || name[length] != ' ' || name[length + 1] != '#')
            continue;
        const char* p = name + length + 2;
        if (*p < '1' || *p > '9') // as the number is written: no leading zero
            continue;
        uint64_t n = 0;
        for (; *p >= '0' && *p <= '9' && n <= UINT32_MAX; ++p)
            n = n * 10 + static_cast<uint64_t>(*p - '0');
        if (*p == '\0' && n >= start && n - start <= static_cast<uint64_t>(count))
            taken[n - start] = true;
    }
    size_t free = 0;
    while (taken[free])
        ++free;
    return start + static_cast<uint32_t>(free);
}

} // namespace

int32_t pcu_collectControllersNamedLike(const char* base, OCL* list)
{
    size_t length = std::strlen(base);
    int32_t added = 0;
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        if (std::strncmp(reinterpret_cast<const tagCONTROLLER*>(record)->szName, base, length) == 0) {
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
            ++added;
        }
    }
    return added;
}

uint32_t pcu_chooseControllerName(const char* base, char* buffer, size_t size)
{
    LOCALASSERT(base != nullptr && buffer != nullptr && size > 0);
    uint32_t* cached = nullptr;
    uint32_t number = 1;
    if (g_nameCache) {
        cached = &(*g_nameCache)[base];
        number = *cached + 1;
    }
    if (getUPKOLoad() == 0) {
        OCL named = ocl_new(16);
        pcu_collectControllersNamedLike(base, &named);
        number = firstFreeNumber(named, base, number);
        ocl_del(named);
    }
    formatName(buffer, size, base, number);
    if (cached != nullptr)
        *cached = number;
    return number;
}

void pcu_startControllerNameCache()
{
    LOCALASSERT(!g_nameCache);
    g_nameCache = std::make_unique<std::map<std::string, uint32_t>>();
}

void pcu_endControllerNameCache()
{
    LOCALASSERT(g_nameCache);
    g_nameCache.reset();
}

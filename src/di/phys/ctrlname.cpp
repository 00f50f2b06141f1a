#include "di/ctrlname.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_phys.h"

namespace {

// The numbers of one base in use while the cache lives: those the
// controllers' names carried when the base was first asked for, and every
// number given since. Taken once, they spare a scan of all controllers per
// name: a refresh or a placement pass creates thousands of one base.
struct BaseNumbers {
    uint32_t last = 0;
    std::set<uint32_t> taken;
    bool read = false;
};

std::unique_ptr<std::map<std::string, BaseNumbers>> g_nameCache;
// Placement passes that run outside a refresh and started the cache.
int32_t g_passes = 0;

void formatName(char* buffer, size_t size, const char* base, uint32_t number)
{
    std::snprintf(buffer, size, "%s #%lu", base, static_cast<unsigned long>(number));
}

// The number a controller's name "<base> #<n>" carries, or 0. A name cut to
// its field's size carries no number.
uint32_t numberOf(const char* name, const char* base, size_t length)
{
    if (std::strncmp(name, base, length) != 0 || name[length] != ' ' || name[length + 1] != '#')
        return 0;
    const char* p = name + length + 2;
    if (*p < '1' || *p > '9') // as the number is written: no leading zero
        return 0;
    uint64_t n = 0;
    for (; *p >= '0' && *p <= '9' && n <= UINT32_MAX; ++p)
        n = n * 10 + static_cast<uint64_t>(*p - '0');
    return *p == '\0' && n <= UINT32_MAX ? static_cast<uint32_t>(n) : 0;
}

void collectNumbers(const char* base, std::set<uint32_t>& taken)
{
    OCL named = ocl_new(16);
    pcu_collectControllersNamedLike(base, &named);
    const size_t length = std::strlen(base);
    for (int32_t i = 0; i < ocl_size(named); ++i)
        if (const uint32_t n = numberOf(reinterpret_cast<const tagCONTROLLER*>(ocl_at(named, i))->szName, base, length))
            taken.insert(n);
    ocl_del(named);
}

// The first number from start that the set does not hold.
uint32_t firstFreeNumber(const std::set<uint32_t>& taken, uint32_t start)
{
    uint32_t number = start;
    for (auto it = taken.lower_bound(start); it != taken.end() && *it == number; ++it)
        ++number;
    return number;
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
    uint32_t number = 1;
    if (!g_nameCache) {
        if (getUPKOLoad() == 0) {
            std::set<uint32_t> taken;
            collectNumbers(base, taken);
            number = firstFreeNumber(taken, number);
        }
    } else {
        BaseNumbers& numbers = (*g_nameCache)[base];
        number = numbers.last + 1;
        if (getUPKOLoad() == 0) {
            if (!numbers.read)
                collectNumbers(base, numbers.taken);
            numbers.read = true;
            number = firstFreeNumber(numbers.taken, number);
            numbers.taken.insert(number);
        }
        numbers.last = number;
    }
    formatName(buffer, size, base, number);
    return number;
}

void pcu_startControllerNameCache()
{
    LOCALASSERT(!g_nameCache && g_passes == 0);
    g_nameCache = std::make_unique<std::map<std::string, BaseNumbers>>();
}

void pcu_endControllerNameCache()
{
    LOCALASSERT(g_nameCache && g_passes == 0);
    g_nameCache.reset();
}

ControllerNamePass::ControllerNamePass() : started_(!g_nameCache)
{
    if (started_) {
        g_nameCache = std::make_unique<std::map<std::string, BaseNumbers>>();
        ++g_passes;
    }
}

ControllerNamePass::~ControllerNamePass()
{
    if (started_) {
        --g_passes;
        g_nameCache.reset();
    }
}

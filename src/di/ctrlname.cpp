/*
 * Gives controllers names of the form "base #number", choosing a number that is not taken. A
 * candidate is compared with the existing names that begin with the base, and between starting and
 * ending the cache the search resumes behind the last number given for that base.
 */
#include "di/ctrlname.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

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

// Whole, whatever the length of the base, so that no cut name compares.
std::string nameOf(const char* base, uint32_t number)
{
    return std::string(base) + " #" + std::to_string(number);
}

bool nameIsTaken(OCL controllers, const std::string& name)
{
    for (int32_t i = 0; i < ocl_size(controllers); ++i) {
        if (name == reinterpret_cast<const tagCONTROLLER*>(ocl_at(controllers, i))->szName)
            return true;
    }
    return false;
}

} // namespace

// Appends to the caller's list without clearing it and returns just the number added. The match is
// by prefix, so base "AB" also finds "ABC #1"; the exact comparison in nameIsTaken() sorts such
// names out.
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
        // A base that is new to the map starts at 0, so its first number is 1. The pointer stays
        // good until the end, as nothing else is inserted meanwhile.
        cached = &(*g_nameCache)[base];
        number = *cached + 1;
    }
    // With "X #1" and "X #2" present and no cache, the result is 3. If getUPKOLoad() is not 0, no
    // names are compared and the starting number is used as it is.
    if (getUPKOLoad() == 0) {
        OCL named = ocl_new(16);
        pcu_collectControllersNamedLike(base, &named);
        while (nameIsTaken(named, nameOf(base, number)))
            ++number;
        ocl_del(named);
    }
    formatName(buffer, size, base, number);
    if (cached != nullptr)
        *cached = number;
    return number;
}

void pcu_startControllerNameCache()
{
    // Caches do not nest: each start needs its matching end before the next one.
    LOCALASSERT(!g_nameCache);
    g_nameCache = std::make_unique<std::map<std::string, uint32_t>>();
}

void pcu_endControllerNameCache()
{
    LOCALASSERT(g_nameCache);
    g_nameCache.reset();
}

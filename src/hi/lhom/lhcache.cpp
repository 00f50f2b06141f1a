/*
 * Sets up, sizes, empties and frees the caches of host records, one for each record type. The
 * table kCaches drives all the loops, while the GGI cache is created on request and handled apart
 * from it. gInitialised guards the life cycle: lh_initCaches must not run twice without
 * lh_termCaches between, and hiReinitCacheToSmallAndEmpty may be called in either state.
 */
#include "hi/lhcache.h"

#include <cstring>

#include <plat/text.h>

#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/profile.h"

LLCache lhPRICache, lhCSSCache, lhPAICache, lhCHICache, lhCPICache, lhSWICache, lhPOICache, lhCUICache, lhCOICache,
    lhCAICache, lhOSICache, lhEDICache, lhEGICache, lhODICache, lhDAICache, lhDVICache, lhSCICache, lhPCICache,
    lhGGICache;

namespace {

struct CacheRow {
    LLCache* cache;
    const char* name;
    uint32_t recordSize;
    int32_t defaultSlots;
    int32_t saved;
};

// A cache with a row here is created, cleared, resized and freed with the others. GGI has no row,
// so each of those functions has to deal with it by itself.
const CacheRow kCaches[] = {
    {&lhPRICache, "PRI", sizeof(LHPRI), 16, 0},   {&lhCSSCache, "CSS", sizeof(LHCSSI), 2, 0},
    {&lhPAICache, "PAI", sizeof(LHPAI), 128, 0},  {&lhCHICache, "CHI", sizeof(LHCHI), 2, 0},
    {&lhCPICache, "CPI", sizeof(LHCPI), 512, 0},  {&lhSWICache, "SWI", sizeof(LHSWI), 6, 0},
    {&lhPOICache, "POI", sizeof(LHPOI), 1536, 0}, {&lhCUICache, "CUI", sizeof(LHCUI), 256, 0},
    {&lhCOICache, "COI", sizeof(LHCOI), 512, 0},  {&lhCAICache, "CAI", sizeof(LHCAI), 512, 1},
    {&lhOSICache, "OSI", sizeof(LHOSI), 200, 1},  {&lhEDICache, "EDI", sizeof(LHEDI), 20, 1},
    {&lhEGICache, "EGI", sizeof(LHEGI), 200, 1},  {&lhODICache, "ODI", sizeof(LHODI), 16, 0},
    {&lhDAICache, "DAI", sizeof(LHDAI), 1024, 1}, {&lhDVICache, "DVI", sizeof(LHDVI), 512, 0},
    {&lhSCICache, "SCI", sizeof(LHSCI), 12, 0},   {&lhPCICache, "PCI", sizeof(LHPCI), 720, 0},
};

bool gInitialised = false;

} // namespace

bool lh_isInitialised()
{
    return gInitialised;
}

int32_t lh_getCacheLength(int32_t def, const char* name)
{
    // The three-letter length keeps the key within its buffer: "LHRO_PRI_LEN" takes 12 characters
    // and a terminator out of 16.
    LOCALASSERT(name != nullptr && std::strlen(name) == 3);
    char key[16];
    wsprintf(key, "LHRO_%s_LEN", name);
    const int32_t slots = util_getPrivateProfileInt(key, def);
    // Two slots are the least a cache gets, so a setting of 0, 1 or a negative number gives 2.
    if (slots < 2)
        return 2;
    // The setting is outside input: it sizes one allocation.
    return slots > LH_MAX_CACHE_SLOTS ? LH_MAX_CACHE_SLOTS : slots;
}

int32_t lh_initCaches()
{
    LOCALASSERT(!gInitialised);
    gInitialised = true;
    for (const CacheRow& row : kCaches)
        ll_createCache(lh_getCacheLength(row.defaultSlots, row.name), row.cache, row.recordSize, row.name, row.saved);
    return 0;
}

int32_t lh_termCaches()
{
    if (!gInitialised)
        return 0;
    for (const CacheRow& row : kCaches)
        ll_freeCache(row.cache);
    lh_freeGGICache();
    gInitialised = false;
    return 0;
}

int32_t lh_clearCaches()
{
    for (const CacheRow& row : kCaches)
        ll_clearCache(row.cache);
    // The GGI cache may not exist at this point, so its own flag is asked first.
    if (lhGGICache.initialised)
        ll_clearCache(&lhGGICache);
    return 0;
}

// A cache still at its configured size is reset in its own memory, and one
// that handed out no record is left as it is: a production file's load
// resets them all, and fresh blocks would cost a first touch of every page.
void hiReinitCacheToSmallAndEmpty()
{
    if (!gInitialised) {
        lh_initCaches();
        return;
    }
    // The GGI cache is dropped, not remade; lh_createGGICache has to be called before it is used
    // again.
    lh_freeGGICache();
    for (const CacheRow& row : kCaches)
        ll_remakeCache(row.cache, lh_getCacheLength(row.defaultSlots, row.name));
}

void lh_createGGICache()
{
    ll_createCache(2, &lhGGICache, sizeof(LHGGI), "GGI", 1);
}

void lh_freeGGICache()
{
    if (lhGGICache.initialised)
        ll_freeCache(&lhGGICache);
}

/*
 * Writes the state of the local caches to a text file for in-house diagnosis. llDump picks the
 * initialised caches, all of them or those with one name, and dumpCache prints the totals of each
 * and then its entries. The entries come in physical order rather than ring order; the printed
 * lpNext and lpPrev let a reader follow the ring. The caches themselves are only read.
 */
#include "hi/lhcache.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/status.h"

namespace {

// The dump's order, which is not the order of creation.
LLCache* const kDumpOrder[] = {&lhPRICache, &lhCSSCache, &lhPAICache, &lhCHICache, &lhCPICache,
                               &lhSWICache, &lhPOICache, &lhCOICache, &lhCAICache, &lhCUICache,
                               &lhOSICache, &lhEDICache, &lhEGICache, &lhODICache, &lhDAICache,
                               &lhDVICache, &lhSCICache, &lhPCICache, &lhGGICache};

// Addresses print as their low 32 bits.
uint32_t low32(const void* address)
{
    // 0x00007FF612345678 prints as 12345678, so addresses that differ only in the upper half look
    // the same.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

const char* statusName(ROITEMSTATUS status)
{
    switch (status) {
    case ROI_Avail:
        return "ROI_Avail";
    case ROI_InUse:
        return "ROI_InUse";
    }
    // Reached when the stored value is none of the enumerators, which a dump of damaged memory has
    // to survive.
    return "<garbage value>";
}

void put(FILE* file, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    std::fputs(line, file);
}

void dumpCache(FILE* file, const LLCache* cache)
{
    put(file, "--------------------Next object type-------------------\n");
    put(file, "Dumping %s cache.\n", cache->name);
    put(file,
        "Size: %u items.  Each item = %u bytes.\nCurrent number of items marked used: %lu.\n"
        "Current size of cache in bytes: %lu.\n",
        cache->slotCount, cache->slotSize, static_cast<uint32_t>(ll_countUsed(cache)),
        static_cast<uint32_t>(cache->slotCount) * cache->slotSize);
    put(file, "Physical location: @%08lX\n", low32(cache->slots));
    // Head, tail and links print as slot addresses, not as addresses of ROItem entries, so they
    // can be matched with the "Phys item" lines.
    put(file, "lpHead = @%08lX\n", low32(ll_slotAddress(cache->lpHead)));
    put(file, "lpTail = @%08lX\n", low32(ll_slotAddress(cache->lpTail)));
    put(file, "Dump of array elements in physical order:\n");
    for (int32_t k = 0; k < cache->slotCount; ++k) {
        const ROItem* item = &cache->items[k];
        put(file, "\n+++ %s Phys item #%d, address @%08lX\n", cache->name, k, low32(ll_slotAddress(item)));
        if (item->lpCacheDesc != cache)
            put(file, "Warning: lpCacheDesc incorrect! @%08lX\n", low32(item->lpCacheDesc));
        put(file, "lpNext = @%08lX  lpPrev = @%08lX\n", low32(ll_slotAddress(ll_next(item))),
            low32(ll_slotAddress(ll_prev(item))));
        put(file, "eROItemStatus = %s\n", statusName(item->eROItemStatus));
        // For an intact entry lpLHObj lies LLCACHE_HEADER bytes past the slot address printed
        // above.
        put(file, "lpHObj = @%08lX  lpLHObj = @%08lX\n", low32(item->lpHObj), low32(item->lpLHObj));
    }
}

} // namespace

// A null typeName selects every initialised cache. An existing file of that name is overwritten.
void llDump(const char* fileName, const char* typeName)
{
    char status[300];
    wsprintf(status, "INHOUSE dump of local HOM cache to %s...", fileName);
    msgstack_pushMessage(status);
    FILE* file = std::fopen(fileName, "w");
    LOCALASSERT(file != nullptr);
    int32_t dumped = 0;
    for (const LLCache* cache : kDumpOrder) {
        if (!cache->initialised || (typeName != nullptr && std::strcmp(cache->name, typeName) != 0))
            continue;
        dumpCache(file, cache);
        ++dumped;
    }
    LOCALASSERT(std::fclose(file) == 0);
    // A typeName that matches no initialised cache ends here, after the empty file has been
    // created.
    LOCALASSERT(dumped > 0);
    msgstack_popMessage();
}

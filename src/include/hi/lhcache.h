// The typed local caches, one per cached LH record type, and the LH layer's
// start and end.
#pragma once

#include <cstdint>

#include "hi/llcache.h"

// The caches by their 3-letter names, in creation order: PRI, CSS, PAI,
// CHI, CPI, SWI, POI, CUI, COI, CAI, OSI, EDI, EGI, ODI, DAI, DVI, SCI, PCI;
// GGI exists only between lh_createGGICache and lh_freeGGICache.
extern LLCache lhPRICache, lhCSSCache, lhPAICache, lhCHICache, lhCPICache, lhSWICache, lhPOICache, lhCUICache,
    lhCOICache, lhCAICache, lhOSICache, lhEDICache, lhEGICache, lhODICache, lhDAICache, lhDVICache, lhSCICache,
    lhPCICache, lhGGICache;

bool lh_isInitialised();
// Marks the LH layer initialised (it must not be) and creates the eighteen
// caches at their configured sizes. Returns 0.
int32_t lh_initCaches();
// "LHRO_<name>_LEN" of the program's settings, `def` when absent; at least
// 2 and at most LH_MAX_CACHE_SLOTS.
constexpr int32_t LH_MAX_CACHE_SLOTS = 65536;
int32_t lh_getCacheLength(int32_t def, const char* name);
// Frees every cache, GGI included; clears the initialised flag. Returns 0.
int32_t lh_termCaches();
// Empties every slot of every cache. Returns 0.
int32_t lh_clearCaches();
// Every cache back at its configured size and empty.
void hiReinitCacheToSmallAndEmpty();
// The GGI cache of 2 slots, for as long as generic groups are read.
void lh_createGGICache();
void lh_freeGGICache();
// Writes the caches (the one named `typeName`, or all for null) to a text
// file; in-house diagnostics.
void llDump(const char* fileName, const char* typeName);

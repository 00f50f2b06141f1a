// The host-record cache section of a production configuration file: the
// saved caches, the host session record and the console lists, appended
// after the configuration data so that the file can be worked on without a
// host.
#pragma once

#include <cstdint>

#include <plat/core.h>

// What a failed save or load returns: local error 10006 with the severity bit.
constexpr int32_t HI_RC_CACHE_IO = static_cast<int32_t>(0x80002716u);

// The cache version this program writes; a file's older version is refused.
constexpr int32_t HI_CACHE_VERSION = 70;

// The first multiple of 512 at or after the end of the configuration data.
uint32_t hiCacheSectionStart(uint32_t dataEnd);

// Writes the section at hiCacheSectionStart(dataEnd). 0 or HI_RC_CACHE_IO;
// a system error of the file is shown.
int32_t hiCacheSave(HFILE file, uint32_t dataEnd);

// Reads the section into emptied caches and builds the console and generic
// lists. An obsolete file's section is read past and nothing kept. 0 or
// HI_RC_CACHE_IO; on a failure or an obsolete file the caches are empty and
// the production-file resources released, and what was wrong is shown.
int32_t hiCacheLoad(HFILE file, uint32_t dataEnd, bool obsolete);

// Fuzz target of the host-record cache section's reader. The model holds a
// production configuration set up once for the process (its UPKO name and
// time stamp, one OS configuration); each input is a flag byte (low bit: read
// as a 16-bit file) and then the bytes that follow the configuration data,
// read from memory. A load ends in 0 or the cache I/O code, and a refused one
// leaves the caches and the production lists empty; a crash, a sanitizer
// report, an internal failure (which aborts) or any other result is a
// finding.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <plat/gdi.h>
#include <plat/kernel.h>

#include "fuzz_root.h"
#include "hi/conslist.h"
#include "hi/genericlist.h"
#include "hi/hicache.h"
#include "hi/hiprod.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "marlock/startobjs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "objs/undo.h"

namespace {

// The configuration data the section follows; its section starts at 1024.
constexpr uint32_t kDataEnd = 700;

bool cachesEmpty()
{
    for (const LLCache* cache : {&lhCAICache, &lhOSICache, &lhEDICache, &lhEGICache, &lhDAICache})
        if (ll_countUsed(cache) != 0)
            return false;
    return !consList_exists() && !genericList_exists();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_startRoot();
    // The refusals' boxes take their default answers and are not drawn.
    plat_setRaster(false);
    // The cache lengths are settings: the library starts as the program
    // starts it.
    marlock_startObjs(nullptr);
    op_allocPools();
    // The model is built and read into outside any undo: one null unit.
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    setConfigIsProd(1);
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    std::strcpy(upko->szUpkoName, "SYS1.IODF01");
    upko->abUpkoToken[15] = 9;
    auto* opsys = reinterpret_cast<tagHOPSYS*>(HObj_saveNew(TYPE_HOPSYS));
    std::strcpy(opsys->szId, "OSA");
    lh_initCaches();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string image(kDataEnd, 'D');
    image.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    HFILE file = plat_openMemoryFile(image.data(), image.size());
    if (file == HFILE_ERROR)
        abort();
    objs_setInputFileIs16Bit(data[0] & 1);
    const int32_t result = hiCacheLoad(file, kDataEnd, false);
    _lclose(file);
    if (result != 0 && (result != HI_RC_CACHE_IO || !cachesEmpty()))
        abort();
    // A refused load has already released and reset everything it read.
    if (result == 0) {
        hiReleaseProdFileResources();
        hiReinitCacheToSmallAndEmpty();
    }
    return 0;
}

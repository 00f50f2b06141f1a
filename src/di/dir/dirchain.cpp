/*
 * Answers which directors and ports are chained to each other by copying results out of the shared
 * PortPortCache. The vector queries append to what the caller already holds and return the new
 * total, not the number added. dir_clearPortPortCache drops the cache and also counts the call, in
 * a counter that lives until it is reset and is separate from the cache's contents.
 */
#include "di/dirchain.h"

#include "di/portportcache.h"
#include "objs/imt.h"
#include "physrec.h"
#include "relset.h"

namespace {

int32_t& portPortCacheClears()
{
    static int32_t calls = 0;
    return calls;
}

} // namespace

void dir_clearPortPortCache()
{
    ++portPortCacheClears();
    PortPortCache::drop();
}

int32_t dir_clearPortPortCacheCalls()
{
    return portPortCacheClears();
}

void dir_resetPortPortCacheCalls()
{
    portPortCacheClears() = 0;
}

// With 2 directors already in the vector and 3 chained ones, the result is 5; pass an empty vector
// to get the chained count alone.
int32_t dir_getChainedDirs(const tagDIR* dir, std::vector<tagDIR*>* dirs)
{
    RECORD_CHECK(dir, TYPE_DIR);
    const std::vector<tagDIR*>& chained = PortPortCache::get().chainedDirs(dir);
    dirs->insert(dirs->end(), chained.begin(), chained.end());
    return static_cast<int32_t>(dirs->size());
}

int32_t dir_getDirPortsToDir(const tagDIR* dir, const tagDIR* other, std::vector<tagDIRPORT*>* ports)
{
    RECORD_CHECK(dir, TYPE_DIR);
    RECORD_CHECK(other, TYPE_DIR);
    const std::vector<tagDIRPORT*>& chained = PortPortCache::get().dirPortsToDir(dir, other);
    ports->insert(ports->end(), chained.begin(), chained.end());
    return static_cast<int32_t>(ports->size());
}

bool dir_canConnectToDir(const tagDIR* dir, const tagDIR* other)
{
    RECORD_CHECK(dir, TYPE_DIR);
    RECORD_CHECK(other, TYPE_DIR);
    return PortPortCache::get().canConnectToDir(dir, other);
}

int32_t dir_getAllDupFabricPorts(std::vector<tagHEADER*>* plugs)
{
    const std::vector<tagHEADER*>& duplicates = PortPortCache::get().dupFabricPorts();
    plugs->insert(plugs->end(), duplicates.begin(), duplicates.end());
    return static_cast<int32_t>(plugs->size());
}

int32_t dir_dirSet(const tagDIR* dir, OCL* list)
{
    RECORD_CHECK(dir, TYPE_DIR);
    const PortPortCache& cache = PortPortCache::get();
    const std::vector<tagDIR*>* related = &cache.chainedDirs(dir);
    // For such a director the whole fabric replaces the chained directors. A cache without its
    // fabric is an internal failure, not an empty answer.
    if (PortPortCache::isLurke(dir)) {
        related = cache.fabricOf(dir);
        if (related == nullptr) {
            imt_printf("fabric not found for Lurke director - stale PortPortCache?");
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    // The mode is fixed from the list's size before the first add, so it does not shift as the
    // list fills.
    RelList out(list, ocl_size(*list) == 0 ? RelList::APPEND : RelList::SET);
    for (const tagDIR* other : *related)
        out.add(other);
    return out.size();
}

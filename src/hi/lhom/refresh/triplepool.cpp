// The link triples of a refresh, handed out from blocks of a fixed count and
// freed all at once when the refresh ends.
#include <vector>

#include "hi/hirefresh.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/op.h"

namespace {

struct TriplePool {
    std::vector<HObjLinkTriple*> blocks;
    uint32_t used = 0; // triples handed out of the last block
};

TriplePool g_pool;

} // namespace

HObjLinkTriple* hiRefresh_newTriple()
{
    if (g_pool.blocks.empty() || g_pool.used == HI_TRIPLES_PER_BLOCK) {
        g_pool.blocks.push_back(
            static_cast<HObjLinkTriple*>(op_allocMemNZ(HI_TRIPLES_PER_BLOCK * sizeof(HObjLinkTriple))));
        g_pool.used = 0;
    }
    HObjLinkTriple* triple = g_pool.blocks.back() + g_pool.used++;
    *triple = HObjLinkTriple{};
    return triple;
}

void hiRefresh_freeTriples()
{
    for (HObjLinkTriple* block : g_pool.blocks)
        op_freeMem(block);
    g_pool = TriplePool{};
}

uint32_t hiRefresh_tripleBlockCount()
{
    return static_cast<uint32_t>(g_pool.blocks.size());
}

HObjLinkTriple* hiRefresh_findTriple(const void* first, const void* second, OCL list)
{
    HObj_check(first);
    HObj_check(second);
    const int32_t size = ocl_size(list);
    for (int32_t i = 0; i < size; ++i) {
        auto* triple = reinterpret_cast<HObjLinkTriple*>(ocl_at(list, i));
        if (triple->first == first && triple->second == second)
            return triple;
    }
    return nullptr;
}

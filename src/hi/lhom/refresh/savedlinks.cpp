#include "savedlinks.h"

#include <unordered_set>
#include <utility>

#include "objs/fatal.h"
#include "objs/pairhash.h"

namespace {

using Pair = std::pair<const void*, const void*>;

std::unordered_set<Pair, AddressPairHash> g_index[3];

OCL& listOf(SavedKind kind)
{
    HiSavedLinks& saved = hiRefresh_savedLinks();
    switch (kind) {
    case SavedKind::PortChpid:
        return saved.hportHChpid;
    case SavedKind::CFPair:
        return saved.cfHChpidHChpid;
    case SavedKind::PortPort:
        break;
    }
    return saved.hportHPort;
}

} // namespace

HiSavedLinks& hiRefresh_savedLinks()
{
    static HiSavedLinks saved;
    return saved;
}

void hiRefresh_saveLink(SavedKind kind, void* first, void* second)
{
    OCL& list = listOf(kind);
    if (list == nullptr)
        list = ocl_new(256);
    HObjLinkTriple* triple = hiRefresh_newTriple();
    triple->first = first;
    triple->second = second;
    list = ocl_add(list, reinterpret_cast<intptr_t>(triple));
    g_index[static_cast<int>(kind)].emplace(first, second);
}

bool hiRefresh_isSaved(SavedKind kind, const void* first, const void* second)
{
    return g_index[static_cast<int>(kind)].count(Pair(first, second)) != 0;
}

void hiRefresh_freeSavedLinks()
{
    for (SavedKind kind : {SavedKind::PortChpid, SavedKind::CFPair, SavedKind::PortPort}) {
        OCL& list = listOf(kind);
        if (list != nullptr)
            list = ocl_del(list);
        g_index[static_cast<int>(kind)].clear();
    }
}

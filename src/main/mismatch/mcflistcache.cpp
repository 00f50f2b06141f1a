// The rows of the resolution list: one group of mismatch records per row,
// and the children the expandable list box asks the open list for.
#include <new>

#include "main/mismatch/mcflist.h"
#include "objs/fatal.h"

namespace {

// Keeps the mismatch records of the groups in one flat array, where a null closes the newest run,
// and gives each row an entry with its run's start and length. Rows are built in order: addGroup
// opens a run and addToLastGroup extends only the newest one. The list box's child requests arrive
// without a cache, so enumChildren answers from the shared current_ and adds nothing when that is
// null.
constexpr size_t kMcfCacheRoom = 1024;

} // namespace

MCFListCache* MCFListCache::current_ = nullptr;

MCFListCache::MCFListCache()
{
    records_.reserve(kMcfCacheRoom);
}

MCFListCache::~MCFListCache()
{
    if (current_ == this)
        current_ = nullptr;
}

void MCFListCache::clear()
{
    records_.clear();
    records_.reserve(kMcfCacheRoom);
    groups_.clear();
    last_ = nullptr;
    load(nullptr);
}

void MCFListCache::addGroup(s_mismatch* m)
{
    auto* g = new (allocEntry(sizeof(Group))) Group{};
    g->object = m;
    g->start = static_cast<int32_t>(records_.size());
    g->members = 1;
    appendEntry(g);
    records_.push_back(m);
    records_.push_back(nullptr);
    // A second group with the same head takes over this lookup, while the earlier row stays in the
    // list.
    groups_[m] = g;
    last_ = g;
}

void MCFListCache::addToLastGroup(s_mismatch* m)
{
    LOCALASSERT(last_ != nullptr);
    // The new member overwrites the closing null and a fresh one follows: head A with B and C
    // added leaves A, B, C, null and a member count of 3.
    records_.back() = m;
    records_.push_back(nullptr);
    ++last_->members;
}

int32_t MCFListCache::getMemberCount(int32_t row) const
{
    return group(row).members;
}

s_mismatch* MCFListCache::getMember(int32_t row, int32_t n) const
{
    const size_t at = static_cast<size_t>(group(row).start + n);
    LOCALASSERT(n >= 0 && at < records_.size());
    return records_[at];
}

int32_t MCFListCache::enumChildren(ExplbObject object, int32_t level, OCL* children)
{
    const MCFListCache* cache = current_;
    if (cache == nullptr)
        return 0;
    int32_t added = 0;
    // Level -1 asks for the rows themselves, level 0 for a row's members; deeper levels have no
    // children.
    if (level == -1) {
        for (int32_t row = 0; row < cache->getCount(); ++row, ++added)
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(cache->getObject(row)));
        return added;
    }
    if (level != 0)
        return 0;
    const auto found = cache->groups_.find(reinterpret_cast<const s_mismatch*>(object));
    if (found == cache->groups_.end())
        return 0;
    const Group& g = *found->second;
    // Starts at 1 because member 0 is the head, which is the row itself.
    for (int32_t n = 1; n < g.members; ++n, ++added)
        *children = ocl_add(*children, reinterpret_cast<intptr_t>(cache->records_[static_cast<size_t>(g.start + n)]));
    return added;
}

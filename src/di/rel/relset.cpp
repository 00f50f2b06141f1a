// The relationship iterators' set semantics: the index of a list's members
// that the builders nested over the same list share.
#include "relset.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Below this size a search of the list costs less than keeping an index.
constexpr int32_t kIndexedFrom = 32;

// The indexes of the set builders now running, innermost last.
std::vector<std::pair<OCL*, RelIndex*>>& running()
{
    thread_local std::vector<std::pair<OCL*, RelIndex*>> indexes;
    return indexes;
}

} // namespace

bool RelIndex::contains(OCL list, intptr_t value)
{
    const int32_t n = ocl_size(list);
    if (n < known_) {
        members_.clear();
        known_ = 0;
    }
    for (; known_ < n; ++known_)
        members_.insert(reinterpret_cast<const void*>(ocl_at(list, known_)));
    return members_.find(reinterpret_cast<const void*>(value)) != nullptr;
}

RelList::RelList(OCL* list, Mode mode) : list_(list), mode_(mode)
{
    LOCALASSERT(list != nullptr && *list != nullptr);
    if (mode_ != SET)
        return;
    auto& indexes = running();
    const auto outer =
        std::find_if(indexes.rbegin(), indexes.rend(), [list](const auto& entry) { return entry.first == list; });
    if (outer != indexes.rend()) {
        index_ = outer->second;
        return;
    }
    indexes.emplace_back(list, &own_);
}

RelList::~RelList()
{
    if (mode_ != SET || index_ != nullptr)
        return;
    auto& indexes = running();
    const auto mine =
        std::find_if(indexes.rbegin(), indexes.rend(), [this](const auto& entry) { return entry.second == &own_; });
    if (mine != indexes.rend())
        indexes.erase(std::next(mine).base());
}

void RelList::add(const void* record)
{
    const auto value = reinterpret_cast<intptr_t>(record);
    if (mode_ == APPEND) {
        *list_ = ocl_add(*list_, value);
        return;
    }
    RelIndex& index = index_ != nullptr ? *index_ : own_;
    if (ocl_size(*list_) < kIndexedFrom) {
        *list_ = set_add(*list_, value);
        return;
    }
    if (index.contains(*list_, value))
        return;
    *list_ = ocl_add(*list_, value);
    index.added(value);
}

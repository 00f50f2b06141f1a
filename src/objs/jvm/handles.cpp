#include "objs/handles.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include "objs/fatal.h"

namespace {

struct HandleTable {
    std::unordered_map<const void*, int32_t> byObject;
    std::unordered_map<int32_t, const void*> byHandle;
    // The handles of each open scope, innermost last.
    std::vector<std::vector<int32_t>> scopes;
    // Never reset: a stale handle stays unknown for the whole process.
    int32_t next = 1;
};

HandleTable& handleTable()
{
    static HandleTable table;
    return table;
}

} // namespace

void objs_handleScopeOpen()
{
    handleTable().scopes.emplace_back();
}

void objs_handleScopeClose()
{
    HandleTable& t = handleTable();
    LOCALASSERT(!t.scopes.empty());
    for (int32_t handle : t.scopes.back()) {
        auto it = t.byHandle.find(handle);
        t.byObject.erase(it->second);
        t.byHandle.erase(it);
    }
    t.scopes.pop_back();
}

int32_t objs_handleOf(const void* object)
{
    if (!object)
        return 0;
    HandleTable& t = handleTable();
    LOCALASSERT(!t.scopes.empty());
    auto known = t.byObject.find(object);
    if (known != t.byObject.end())
        return known->second;
    LOCALASSERT(t.next < std::numeric_limits<int32_t>::max());
    int32_t handle = t.next++;
    t.byObject.emplace(object, handle);
    t.byHandle.emplace(handle, object);
    t.scopes.back().push_back(handle);
    return handle;
}

const void* objs_pointerOf(int32_t handle)
{
    const HandleTable& t = handleTable();
    auto it = t.byHandle.find(handle);
    return it == t.byHandle.end() ? nullptr : it->second;
}

size_t objs_handleCount()
{
    return handleTable().byHandle.size();
}

#include "objs/handles.h"

#include <limits>
#include <vector>

#include "objs/addresstable.h"
#include "objs/fatal.h"

namespace {

// A report hands the Java side one handle per node, a million at four times
// the large installation: the handles are numbered in order, so that each
// names its slot, and the objects' table is flat.
struct HandleTable {
    // The handle last given to each object; one since forgotten no longer
    // names it in byHandle.
    AddressTable<int32_t> byObject;
    // The object of each handle from `first` on, null once forgotten.
    std::vector<const void*> byHandle;
    // The first handle of each open scope, innermost last: what a scope
    // registered is everything numbered since it opened.
    std::vector<int32_t> scopes;
    int32_t first = 1;
    size_t known = 0;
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
    handleTable().scopes.push_back(handleTable().next);
}

void objs_handleScopeClose()
{
    HandleTable& t = handleTable();
    LOCALASSERT(!t.scopes.empty());
    for (size_t at = static_cast<size_t>(t.scopes.back() - t.first); at < t.byHandle.size(); ++at)
        if (t.byHandle[at]) {
            t.byHandle[at] = nullptr;
            --t.known;
        }
    t.scopes.pop_back();
    if (t.scopes.empty()) {
        t.byObject = AddressTable<int32_t>();
        t.byHandle = {};
        t.first = t.next;
    }
}

int32_t objs_handleOf(const void* object)
{
    if (!object)
        return 0;
    HandleTable& t = handleTable();
    LOCALASSERT(!t.scopes.empty());
    int32_t& handle = t.byObject.at(object);
    if (handle != 0 && t.byHandle[static_cast<size_t>(handle - t.first)] == object)
        return handle;
    LOCALASSERT(t.next < std::numeric_limits<int32_t>::max());
    handle = t.next++;
    t.byHandle.push_back(object);
    ++t.known;
    return handle;
}

const void* objs_pointerOf(int32_t handle)
{
    const HandleTable& t = handleTable();
    if (handle < t.first || handle >= t.next)
        return nullptr;
    return t.byHandle[static_cast<size_t>(handle - t.first)];
}

size_t objs_handleCount()
{
    return handleTable().known;
}

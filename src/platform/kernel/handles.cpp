#include <mutex>
#include <unistd.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/kernel.h"

namespace plat {

namespace {

// Handle values are multiples of 4 from 4 on, like the original's, so that
// they fit an HFILE and are never null or INVALID_HANDLE_VALUE.
struct HandleTable {
    std::mutex lock;
    std::vector<std::shared_ptr<KernelObject>> slots;
};

HandleTable& table()
{
    static HandleTable t;
    return t;
}

size_t slotOf(HANDLE handle)
{
    uintptr_t v = reinterpret_cast<uintptr_t>(handle);
    return v >= 4 && v % 4 == 0 ? v / 4 - 1 : SIZE_MAX;
}

} // namespace

FileObject::~FileObject()
{
    ::close(fd);
}

HANDLE addHandle(std::shared_ptr<KernelObject> object)
{
    HandleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    size_t slot = 0;
    while (slot < t.slots.size() && t.slots[slot])
        ++slot;
    if (slot == t.slots.size())
        t.slots.emplace_back();
    t.slots[slot] = std::move(object);
    return reinterpret_cast<HANDLE>((slot + 1) * 4);
}

std::shared_ptr<KernelObject> findHandle(HANDLE handle)
{
    HandleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    size_t slot = slotOf(handle);
    return slot < t.slots.size() ? t.slots[slot] : nullptr;
}

bool removeHandle(HANDLE handle)
{
    std::shared_ptr<KernelObject> removed;
    HandleTable& t = table();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        size_t slot = slotOf(handle);
        if (slot >= t.slots.size() || !t.slots[slot]) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        removed.swap(t.slots[slot]);
    }
    // The object ends here, outside the lock, unless a call still uses it.
    return true;
}

HANDLE handleOfHfile(HFILE file)
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(file));
}

HFILE hfileOfHandle(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? HFILE_ERROR : static_cast<HFILE>(reinterpret_cast<intptr_t>(handle));
}

} // namespace plat

BOOL CloseHandle(HANDLE object)
{
    std::shared_ptr<plat::KernelObject> found = plat::findHandle(object);
    if (!found || !found->closesWithCloseHandle()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A failed close of a file still closes it.
    bool failed = std::dynamic_pointer_cast<plat::FileObject>(found) && plat::fileCallFails(PlatFileCall::Close);
    return plat::removeHandle(object) && !failed ? TRUE : FALSE;
}

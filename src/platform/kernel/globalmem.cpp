// Movable global memory over kernel handles.
#include "plat/globalmem.h"

#include <new>
#include <vector>

#include "kernel_internal.h"

namespace {

// Room for a whole device mode or name block and then some; more is a fault.
constexpr size_t kMaxGlobalBytes = 64u * 1024u * 1024u;

// The vector is sized once and zero-filled, and nothing here resizes it, so a pointer from
// GlobalLock holds until the object ends. locks is only a count for GlobalUnlock's answer.
class GlobalObject : public plat::KernelObject {
public:
    explicit GlobalObject(size_t bytes) : bytes(bytes) {}
    bool closesWithCloseHandle() const override { return false; }
    std::vector<unsigned char> bytes;
    int locks = 0;
};

} // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    // Checked before the allocation, so an oversized request never reaches the vector.
    if (bytes > kMaxGlobalBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        return plat::addHandle(std::make_shared<GlobalObject>(bytes));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

LPVOID GlobalLock(HGLOBAL memory)
{
    auto block = plat::handleAs<GlobalObject>(memory);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    auto block = plat::handleAs<GlobalObject>(memory);
    if (!block)
        return FALSE;
    if (block->locks > 0)
        --block->locks;
    // FALSE also means that the last lock is gone; the cleared error tells this from a bad handle.
    // After two locks the first unlock gives TRUE, the second FALSE.
    SetLastError(0);
    return block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL memory)
{
    auto block = plat::handleAs<GlobalObject>(memory);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    // Null means success; a failure gives the handle back. Locks still held are not asked about.
    return plat::closeHandleAs<GlobalObject>(memory) ? nullptr : memory;
}

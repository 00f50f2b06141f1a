#include "opmem.h"

#include <cstdlib>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr size_t LAST_RESORT_BYTES = 32768;
constexpr int32_t REGISTER_SIZE = 4096;

void* g_lastResort = nullptr;
int32_t g_failCountdown = 0;

// Blocks handed out while developer checks are on, so that giving back a
// block never handed out is caught. A block request with the checks off
// switches the register off for good: it could no longer be complete.
void* g_register[REGISTER_SIZE];
int32_t g_registered = 0;
bool g_registerOff = false;

bool injectedFailure()
{
    return g_failCountdown > 0 && --g_failCountdown == 0;
}

void* systemAlloc(size_t bytes, bool zeroed)
{
    void* m = injectedFailure() ? nullptr : zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!m)
        fatalErrOutOfMemory();
    return m;
}

void enterInRegister(void* block)
{
    if (!getDebug()) {
        g_registerOff = true;
        return;
    }
    if (g_registerOff)
        return;
    if (g_registered == REGISTER_SIZE) {
        std::free(block);
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    g_register[g_registered++] = block;
}

// False when the register is on and does not hold the block.
bool takeFromRegister(void* block)
{
    if (g_registerOff)
        return true;
    for (int32_t i = 0; i < g_registered; ++i) {
        if (g_register[i] == block) {
            g_register[i] = g_register[--g_registered];
            return true;
        }
    }
    return false;
}

} // namespace

void* opmem_getBlockMem(size_t bytes)
{
    void* block = systemAlloc(bytes ? bytes : 4, true);
    enterInRegister(block);
    return block;
}

void opmem_giveBackBlockMem(void* block)
{
    // A block the register does not know is kept: freeing it could corrupt the heap.
    LOCALASSERT(takeFromRegister(block));
    std::free(block);
}

void opmem_takeLastResortMem()
{
    if (!g_lastResort)
        g_lastResort = opmem_getBlockMem(LAST_RESORT_BYTES);
}

void op_freeLastResortMem()
{
    void* block = g_lastResort;
    g_lastResort = nullptr;
    if (block)
        opmem_giveBackBlockMem(block);
}

int32_t op_holdsLastResortMem()
{
    return g_lastResort != nullptr;
}

int32_t op_getnRS()
{
    return 0;
}

void* op_allocMem(uint32_t bytes)
{
    return bytes ? systemAlloc(bytes, true) : nullptr;
}

void* op_allocMemNZ(uint32_t bytes)
{
    return bytes ? systemAlloc(bytes, false) : nullptr;
}

void* op_reallocMemNZ(void* block, uint32_t bytes)
{
    void* m = injectedFailure() ? nullptr : std::realloc(block, bytes ? bytes : 1);
    if (!m)
        fatalErrOutOfMemory();
    return m;
}

void op_freeMem(void* block)
{
    std::free(block);
}

int32_t op_setAllocFailure(int32_t nth)
{
    int32_t previous = g_failCountdown;
    g_failCountdown = nth > 0 ? nth : 0;
    return previous;
}

// Fuzz target of the configuration file reader. Each input is a file image,
// read from memory through the reader's entry that File > Open takes, into
// the store the library set up once for the process; when the reader accepts
// it, it is saved again (a file that opens must be one that can be saved)
// and the save read back. A refusal is fine; a crash, a sanitizer report or
// an internal failure (which aborts) is a finding.
#include <stdlib.h>

#include <cstdint>

#include <plat/gdi.h>
#include <plat/kernel.h>

#include "fuzz_root.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

namespace {

// Pools stop at 64 blocks each, so that one input takes at most a few
// hundred megabytes, within the fuzzer's memory limit.
constexpr int32_t kBlockLimit = 64;

void freshStore()
{
    op_freePools();
    op_allocPools();
    rdwrt_init();
}

// The input and the save each go to a memory file made once and refilled
// for every input: a file made and closed for each cost the system the
// making and freeing of its pages.
HFILE g_in = HFILE_ERROR;
HFILE g_out = HFILE_ERROR;

HFILE memoryFile()
{
    HFILE file = plat_openMemoryFile(nullptr, 0);
    if (file == HFILE_ERROR)
        abort();
    return file;
}

void refill(HFILE file, const void* data, size_t size)
{
    if (!plat_refillMemoryFile(file, data, size))
        abort();
}

bool read(HFILE file, LPCSTR name)
{
    uint32_t bytes = 0;
    return rdwrt_readFile(file, name, &bytes) != FALSE;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_startRoot();
    // The boxes and dialogs a file calls for take their default answers;
    // nobody looks at them, so they are not drawn.
    plat_setRaster(false);
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    op_setBlockLimit(kBlockLimit);
    // Nothing here is undone: every input is read in one null unit.
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
    g_in = memoryFile();
    g_out = memoryFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    refill(g_in, data, size);
    const bool accepted = read(g_in, "input.kwb");
    // A refused file leaves the empty store behind it (the reader's own
    // reset); only an accepted one is saved, read back and cleared here.
    if (!accepted)
        return 0;
    refill(g_out, nullptr, 0);
    uint32_t bytes = 0;
    if (!rdwrt_writeFile(g_out, "output.kwb", FALSE, &bytes) || _llseek(g_out, 0, FILE_BEGIN) != 0)
        abort();
    freshStore();
    if (!read(g_out, "output.kwb"))
        abort();
    freshStore();
    return 0;
}

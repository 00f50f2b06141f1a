// Fuzz target of the configuration file reader. Each input is a file: read
// into an empty store, and when the reader accepts it, saved again (a file
// that opens must be one that can be saved) and the save read back. A
// refusal is fine; a crash, a sanitizer report or an internal failure (which
// aborts) is a finding.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "fuzz_root.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/undo.h"

namespace {

// Pools stop at 64 blocks each, so that one input takes at most a few
// hundred megabytes, within the fuzzer's memory limit.
constexpr int32_t kBlockLimit = 64;

std::string g_input;
std::string g_output;

void freshStore()
{
    op_freePools();
    op_allocPools();
    rdwrt_init();
}

bool readFile(const std::string& path)
{
    OFSTRUCT info;
    HFILE file = OpenFile(path.c_str(), &info, OF_READ);
    if (file == HFILE_ERROR)
        abort();
    uint32_t bytes = 0;
    BOOL ok = rdwrt_readFile(file, "input.kwb", &bytes);
    _lclose(file);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string folder = fuzz_startRoot();
    g_input = folder + "/input.kwb";
    g_output = folder + "/output.kwb";
    setKWBMode(KWBMODE_STANDALONE);
    op_allocPools();
    op_setBlockLimit(kBlockLimit);
    // Nothing here is undone: every input is read in one null unit.
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    rdwrt_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(g_input.c_str(), "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        abort();
    if (readFile(g_input)) {
        OFSTRUCT info;
        HFILE out = OpenFile(g_output.c_str(), &info, OF_CREATE);
        uint32_t bytes = 0;
        if (out == HFILE_ERROR || !rdwrt_writeFile(out, "output.kwb", FALSE, &bytes))
            abort();
        _lclose(out);
        freshStore();
        if (!readFile(g_output))
            abort();
    }
    freshStore();
    return 0;
}

// The bundled sample's file (KWB_SAMPLE_FILE, which the test program
// defines) read into a fresh configuration, as a user opens it.
#pragma once

#include <cstdint>

#include <plat/kernel.h>

#include "objs/rdwrt.h"

namespace kwbtest {

inline bool readSampleFile()
{
    OFSTRUCT info;
    const HFILE file = OpenFile(KWB_SAMPLE_FILE, &info, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    rdwrt_init();
    uint32_t bytes = 0;
    const BOOL read = rdwrt_readFile(file, "sample.kwb", &bytes);
    _lclose(file);
    return read != FALSE;
}

} // namespace kwbtest

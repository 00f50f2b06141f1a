// The bundled sample's file (KWB_SAMPLE_FILE, which the test program
// defines), or another configuration file, read into a fresh
// configuration, as a user opens it.
#pragma once

#include <cstdint>

#include <plat/kernel.h>

#include "objs/rdwrt.h"

namespace kwbtest {

// A configuration file read into a fresh configuration; `name` is the one
// its messages give.
inline bool readConfigFile(const char* path, const char* name)
{
    OFSTRUCT info;
    const HFILE file = OpenFile(path, &info, OF_READ);
    if (file == HFILE_ERROR)
        return false;
    rdwrt_init();
    uint32_t bytes = 0;
    const BOOL read = rdwrt_readFile(file, name, &bytes);
    _lclose(file);
    return read != FALSE;
}

inline bool readSampleFile()
{
    return readConfigFile(KWB_SAMPLE_FILE, "sample.kwb");
}

} // namespace kwbtest

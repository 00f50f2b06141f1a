// The start of every fuzz target: a fresh platform root in a temporary
// folder and the program's name; returns the folder.
#pragma once

#include <stdlib.h>

#include <string>

#include <plat/root.h>
#include <plat/text.h>

#include "objs/oglobals.h"

inline std::string fuzz_startRoot()
{
    char folder[] = "/tmp/kwbfuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        abort();
    plat_setRoot(folder);
    lstrcpy(oglobals_getAppName(), "Lattimer");
    return folder;
}

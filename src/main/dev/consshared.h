// What "Add Console" reads of the "List Consoles" that is open.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

struct ConsoleList {
    tagHOPSYS* opsys;
    // Every definition of the configuration, by device number.
    OCL definitions;
    int32_t changed = 0;
    // The definitions of the consoles listed, in their order.
    std::vector<const tagHDEVOS*> consoles;
};

// Null while no list is open.
const ConsoleList* console_openList();

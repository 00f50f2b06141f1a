// Class-specific allocation from the object store, for the classes of a
// library that share the process with the Java machine and so replace no
// global operator. A class derives from it to have its objects in the store;
// an allocation failure ends in the store's out-of-memory stop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/op.h"

struct StoreAllocated {
    static void* operator new(std::size_t bytes) { return op_allocMemNZ(static_cast<uint32_t>(bytes)); }
    static void operator delete(void* block) { op_freeMem(block); }
};

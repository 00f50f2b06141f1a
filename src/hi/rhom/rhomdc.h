// The session library's field converters, which every record and request
// block conversion goes through. The request library does not link the
// session library; it finds the converters in it by name, once.
#pragma once

#include <cstdint>

struct RH0FIELDCONV {
    void* (*i16)(void* field);
    void* (*i32)(void* field);
    int32_t (*sna)(char* field, int32_t length); // host to local
    int32_t (*sne)(char* field, int32_t length); // local to host
};

// The converters; a session library that cannot be loaded or lacks one of
// them is an internal failure.
const RH0FIELDCONV& rhomFieldConv();

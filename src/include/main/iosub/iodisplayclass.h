// The display classes a subsystem is shown under: ten names with the class
// code a controller or subsystem type carries and the device-class mask the
// host's prompt list of control-unit types takes.
#pragma once

#include <cstdint>

struct IODisplayClass {
    const char* name;
    uint32_t code;
    const char* mask;
};

constexpr int32_t IODISPLAYCLASS_COUNT = 10;
// The class the page's lists take by default, and the one they never offer.
constexpr int32_t IODISPLAYCLASS_ALL = 0;
constexpr int32_t IODISPLAYCLASS_TAMBO_CTC = 8;
constexpr int32_t IODISPLAYCLASS_OTHER = 9;

// An index outside the table is an internal failure.
const IODisplayClass& ioDisplayClass_at(int32_t index);
// The first entry of the code (so 128 is "All", never "Other"); -1 when
// none has it.
int32_t ioDisplayClass_indexOfCode(uint32_t code);

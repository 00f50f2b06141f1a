/*
 * Keeps a fixed table of display classes, reached by a checked index or searched by numeric code.
 */
#include "main/iosub/iodisplayclass.h"

#include <iterator>

#include "objs/fatal.h"

namespace {

constexpr IODisplayClass kClasses[IODISPLAYCLASS_COUNT] = {
    {"All", 128, "0"},
    {"DASD", 1, "80000000"},
    {"Tape", 2, "40000000"},
    {"Terminal", 4, "20000000"},
    {"Unit record", 8, "02000000"},
    {"Telecommunications", 16, "10000000"},
    {"MICR/OCR", 32, "08000000"},
    {"Graphics", 64, "04000000"},
    {"Tambo CTC", 256, "01000000"},
    {"Other", 128, "01000000"},
};

} // namespace

const IODisplayClass& ioDisplayClass_at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < IODISPLAYCLASS_COUNT);
    return kClasses[index];
}

int32_t ioDisplayClass_indexOfCode(uint32_t code)
{
    // The first match wins: 128 stands in the first and the last entry and gives index 0. A code
    // not in the table gives -1.
    for (int32_t i = 0; i < IODISPLAYCLASS_COUNT; ++i)
        if (kClasses[i].code == code)
            return i;
    return -1;
}

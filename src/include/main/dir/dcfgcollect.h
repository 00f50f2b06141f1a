// Records gathered into vectors for the switch configuration dialogs: all
// of one pool's type, or all of a record's variable-length array.
#pragma once

#include <cstdint>
#include <vector>

#include "di/connect.h"
#include "objs/vla.h"

// Appends every live record of the type in pool order; the vector's length.
template <typename Record> int32_t collectObjectsOfType(OBJTYPEID type, std::vector<Record*>& objects)
{
    std::vector<tagHEADER*> records;
    getAllObjectsOfType(type, records);
    for (tagHEADER* record : records)
        objects.push_back(reinterpret_cast<Record*>(record));
    return static_cast<int32_t>(objects.size());
}

// Appends every element of the array; none for an array not made yet.
template <typename Record> void copyVlaToVector(const tagVLA* array, std::vector<Record*>& objects)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        objects.push_back(reinterpret_cast<Record*>(vla_get(array, i)));
}

// The rows of UNITS_DEVICES: each unit of a string, then its devices by
// number, a device of a Mult or Group set followed by a row of its own; the
// text each row is drawn with, in tab-separated columns.
#pragma once

#include <string>
#include <vector>

#include "objs/records.h"

struct UnitRow {
    tagUNIT* unit = nullptr;
    // Of a device row, and of the row below a Mult or Group device.
    tagDEVICE* device = nullptr;
    bool extra = false;
    // What the list keeps as item data: none for the extra row.
    const void* object() const
    {
        return extra ? nullptr : unit != nullptr ? static_cast<const void*>(unit) : static_cast<const void*>(device);
    }
};

std::vector<UnitRow> unitrows_build(const tagHOS* hos);
// The unit's short name, or Dev#, Type and serial number; the extra row's
// "   Mult" or "   Group" with its members' numbers, in the Dev# column.
std::string unitrows_text(const UnitRow& row);
// The devices of the rows picked (an extra row's is the device above it),
// each once, in row order; unit rows give none.
std::vector<tagDEVICE*> unitrows_devicesOf(const std::vector<UnitRow>& rows, const std::vector<int>& picked);

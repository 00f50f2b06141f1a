// The controller classes of the diagram's view: the class boxes of "Change
// View Attributes" and the classes exceptions are counted in.
#pragma once

#include <cstdint>

struct DevClass {
    int boxId;
    uint16_t bit;
    const char* label;
};

// The boxes of the classes, "CTC Connnections" (as the catalogue writes it)
// last.
constexpr DevClass DEVCLASS_BOXES[] = {
    {3040, 0x001, "DASD"},
    {3041, 0x002, "Tape"},
    {3042, 0x004, "Terminal"},
    {3043, 0x008, "Unit record"},
    {3044, 0x010, "Telecommunications"},
    {3045, 0x020, "MICR/OCR"},
    {3046, 0x040, "Graphics"},
    {3047, 0x080, "Other"},
    {3048, 0x100, "CTC Connnections"},
};
// The classes "Include/Exclude Controllers" offers: all but CTC.
constexpr int DEVCLASS_CHOSEN = 8;

// Lookup tables of values by text, as the dialogs define them.
#pragma once

#include <cstdint>

#include <plat/core.h>

// One entry: a value and its text (at most 19 characters, terminated).
struct tagVALUETEXT {
    uint32_t ulValue;
    char szText[20];
};
typedef tagVALUETEXT VALUETEXT;

// The value of the first entry whose text equals the text exactly
// (case-sensitive) into *value, and 1; else 0 with *value unchanged.
int32_t convert_szValue2ulValue(const VALUETEXT* table, int32_t count, LPCSTR text, uint32_t* value);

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

// The text of the first entry of the value copied into text (of at least 20
// characters), and its length; 0 with text unchanged when none has it.
int32_t convert_ulValue2szValue(const VALUETEXT* table, int32_t count, uint32_t value, LPSTR text);
// The value of the first entry whose text equals the text exactly
// (case-sensitive) into *value, and 1; else 0 with *value unchanged.
int32_t convert_szValue2ulValue(const VALUETEXT* table, int32_t count, LPCSTR text, uint32_t* value);

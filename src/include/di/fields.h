// The checks of the import's fields: each reads its field's column of the
// current record (di/iefile.h), applies the field's kind ("Key" and
// "Required" refuse an empty value, "optional" and "IO" take the default,
// "EO" keeps it empty; compared ignoring case), checks the value and
// stores it in the field's value slot with its given flag and, for a key,
// in the record's key text. Each returns 0 when the value was taken and 1
// when it was refused, the refusal reported as the line's error.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <plat/core.h>

#include "di/tmgr.h"

constexpr int32_t IE_FIELD_BUFFER = 255;

// Reads the column into buffer (IE_FIELD_BUFFER characters) and applies
// the kind; *defaulted tells whether the default replaced an empty value.
int32_t ieFieldValue(LPSTR buffer, LPCSTR kind, LPCSTR defaultText, BOOL* defaulted, LPCSTR fieldName, int32_t column,
                     int32_t fileIndex, int32_t line);

// keyText holds IE_KEY_TEXT_WIDTH + 1 characters. A key wider than it is
// cut to it when its field is (TITLE's), else refused.
int32_t ieCheckText(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText, LPCSTR kind,
                    int32_t width, LPSTR value, int32_t* given, LPSTR keyText, BOOL present);
// One of the words, ignoring case, stored as the file has it; an empty word
// matches an empty value. The message lists the words in their order.
int32_t ieCheckList(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText, LPCSTR kind,
                    int32_t width, std::span<const LPCSTR> words, LPSTR value, int32_t* given);
// The lists of 2 to 9 words, each length one instance.
template <class... Words>
int32_t ieCheckListOf(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText,
                      LPCSTR kind, int32_t width, LPSTR value, int32_t* given, Words... words)
{
    static_assert(sizeof...(Words) >= 2 && sizeof...(Words) <= 9);
    const std::array<LPCSTR, sizeof...(Words)> list{words...};
    return ieCheckList(fieldName, column, fileIndex, line, defaultText, kind, width, list, value, given);
}
// Yes, Y or 1 store 1; No, N or 0 store 0 (any case).
int32_t ieCheckYesNo(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText, LPCSTR kind,
                     int32_t* value, int32_t* given);
// Decimal digits only; hexadecimal of 1 to 8 significant digits; either
// within the inclusive bounds.
int32_t ieCheckDecimal(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText,
                       LPCSTR kind, int32_t low, int32_t high, int32_t* value, int32_t* given, LPSTR keyText);
int32_t ieCheckHex(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText, LPCSTR kind,
                   int32_t low, int32_t high, int32_t* value, int32_t* given, LPSTR keyText);
// A decimal number (as gen_validateFloat takes it) within the bounds.
int32_t ieCheckFloat(LPCSTR fieldName, int32_t column, int32_t fileIndex, int32_t line, LPCSTR defaultText, LPCSTR kind,
                     float low, float high, float* value, int32_t* given, LPSTR keyText);

// The import handler of a catalogue field: it checks the field's column of
// the current record with the field's constants. `present` is false for a
// field the header did not name (its value then reads empty).
using ieImportHandler = int32_t (*)(ieTableRecord* record, int32_t column, BOOL present);
ieImportHandler ieHandlerOf(int32_t field);

// Saved strings: one text of at most 255 characters in a pooled record of one
// of five length classes. Model records refer to their names, descriptions
// and user fields through them. Also the small hexadecimal and base-36
// conversions of the dialogs.
#pragma once

#include <cstdint>

#include "objs/objhdr.h"

struct tagPSTR {
    tagHEADER hdr;
    // the text and its terminating zero follow
};

inline char* string_text(tagPSTR* s)
{
    return reinterpret_cast<char*>(s + 1);
}

inline const char* string_text(const tagPSTR* s)
{
    return reinterpret_cast<const char*>(s + 1);
}

constexpr int PSTR_CLASS_COUNT = 5;
inline constexpr uint32_t pstrRoom[PSTR_CLASS_COUNT] = {16, 32, 64, 128, 256};
constexpr uint32_t STRING_MAXLEN = 255;

constexpr bool pstrIsClassCode(uint32_t type)
{
    return type >= TYPE_PSTR___16 && type <= TYPE_PSTR__256;
}

constexpr uint32_t pstrImageSize(int cls)
{
    return OBJHDR_IMAGE_SIZE + pstrRoom[cls];
}

constexpr uint32_t pstrRecordSize(int cls)
{
    return sizeof(tagPSTR) + pstrRoom[cls];
}

// Cuts the trailing blanks of text in place (each becomes a zero byte) and
// saves the rest. More than 255 characters left is an internal failure: a
// caller with user or imported text cuts it first (string_saveAndAddCut).
tagPSTR* string_saveAndAdd(char* text);

// Saves at most the first 255 characters of text, trailing blanks cut; the
// caller's text is left as it is.
tagPSTR* string_saveAndAddCut(const char* text);

// Deletes the saved string *holder (logged) and sets *holder to null.
void string_saveAndDelete(tagPSTR** holder);

// Bytes in use in memory: header, text and its zero; never past the slot.
uint32_t string_size(const tagPSTR* s);

// Hexadecimal texts (either case). aToLong: 1 to 4 digits, else -1.
// aToUnsignedLong: 1 to 8 digits, else 0xFFFFFFFF. convert_toInt: 1 to 4
// digits, else 0.
int32_t aToLong(const char* text);
uint32_t aToUnsignedLong(const char* text);
uint16_t convert_toInt(const char* text);

// The short base-36 name of v (v >= 0) into destination (at least 16 bytes):
// one digit below 36, else the digits of v / 36 + 9 then those of
// v % 36 + 10. Returns destination.
char* iToBase36(int32_t v, char* destination);

// The single-byte code page of the system's texts (Windows-1252) against
// UTF-16, for texts that cross to the Java side. The five bytes that the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control characters of the same value, so every byte has one character
// and a text survives the way there and back unchanged.
#pragma once

#include <cstdint>

// The character of the byte.
char16_t cp1252_toUtf16(uint8_t byte);
// The byte of the character, or '?' when the code page has none for it.
uint8_t cp1252_fromUtf16(char16_t ch);

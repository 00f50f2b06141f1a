// The single-byte code page of the system's texts (Windows-1252): its bytes
// as Unicode code points and back.
#pragma once

#include <cstdint>
#include <string>

// The code point of a byte; 0 for the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D). Bytes below 0x80 and from 0xA0
// on are their own code points.
uint32_t plat_codePageToUnicode(unsigned char byte);
// The byte of a code point; false when the code page lacks it.
bool plat_unicodeToCodePage(uint32_t code, unsigned char& byte);
// A text of the code page as UTF-8; undefined bytes become blanks, and so do
// control characters when `blankControls` (a title) rather than kept (a
// clipboard's lines and tabs).
std::string plat_codePageToUtf8(const std::string& text, bool blankControls);
// UTF-8 as a text of the code page. A character the code page lacks, or a
// broken sequence, becomes `lackingAs` (left out when it is 0), and
// `lacking` (when given) tells of it.
std::string plat_utf8ToCodePage(const std::string& utf8, char lackingAs, bool* lacking = nullptr);

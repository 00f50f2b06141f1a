// Windows-1252: Latin-1 with printable characters in 0x80 .. 0x9F.
#include "plat/codepage.h"

namespace {

// 0x80 .. 0x9F; 0 where the code page defines nothing.
constexpr uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough here, because the codes passed in come from one code page byte or are a
// space, so none exceeds 0xFFFF. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// Returns 0 for an undefined byte such as 0x81 as well as for byte 0, so a caller has to look at
// the byte to tell them apart.
uint32_t plat_codePageToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

bool plat_unicodeToCodePage(uint32_t code, unsigned char& byte)
{
    // Codes 0x80 to 0x9F are left out: they fall through to the table, match nothing there and are
    // refused. byte is then left unchanged.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        byte = static_cast<unsigned char>(code);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] && kHighControls[i] == code) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
}

std::string plat_codePageToUtf8(const std::string& text, bool blankControls)
{
    std::string out;
    for (unsigned char ch : text) {
        uint32_t code = plat_codePageToUnicode(ch);
        bool control = code < 0x20 || code == 0x7F;
        // An undefined byte becomes a space, while a real zero byte stays zero unless
        // blankControls is set. Tabs and line breaks count as controls too.
        appendUtf8(out, (ch && !code) || (control && blankControls) ? ' ' : code);
    }
    return out;
}

std::string plat_utf8ToCodePage(const std::string& utf8, char lackingAs, bool* lacking)
{
    std::string out;
    bool lacks = false;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.c_str());
    const auto* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            out += static_cast<char>(*p++);
            continue;
        }
        // A stray continuation byte, or one from 0xF8 up, gets 0 and is skipped alone as broken.
        int extra = (*p & 0xE0) == 0xC0 ? 1 : (*p & 0xF0) == 0xE0 ? 2 : (*p & 0xF8) == 0xF0 ? 3 : 0;
        uint32_t code = *p & (0x3F >> extra);
        ++p;
        bool whole = extra > 0;
        for (int i = 0; i < extra; ++i, ++p) {
            // The byte that breaks a sequence is not consumed, so E2 41 gives one lacking
            // character and then 'A'.
            if (p == end || (*p & 0xC0) != 0x80) {
                whole = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        // An overlong form is broken, not the character it spells.
        constexpr uint32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
        whole = whole && code >= kShortest[extra];
        unsigned char byte = 0;
        if (whole && plat_unicodeToCodePage(code, byte)) {
            out += static_cast<char>(byte);
        } else {
            lacks = true;
            // With lackingAs zero the character is dropped, but still reported through lacking.
            if (lackingAs)
                out += lackingAs;
        }
    }
    if (lacking)
        *lacking = lacks;
    return out;
}

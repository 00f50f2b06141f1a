/*
 * Keeps terminated strings in pooled records whose class is chosen by length, and converts between
 * numbers and short texts. Both ways of adding a string end in string_saveAndAdd, and the undo log
 * is told of each creation and deletion. The conversions do not touch the pool: those that read
 * hexadecimal share parseHex and differ in digit limit and failure value.
 */
#include "objs/pstring.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace {

int classForLength(size_t length)
{
    for (int c = 0; c < PSTR_CLASS_COUNT; ++c) {
        // The strict comparison leaves a byte for the terminator: a room of 16 takes at most 15
        // characters.
        if (length < pstrRoom[c])
            return c;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of 1 to maxDigits hexadecimal digits; false for anything else.
bool parseHex(const char* text, size_t maxDigits, uint32_t& value)
{
    size_t length = std::strlen(text);
    if (length == 0 || length > maxDigits)
        return false;
    value = 0;
    for (size_t i = 0; i < length; ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0)
            return false;
        // Each digit adds four bits, so "1F" gives 1 * 16 + 15 = 31. Eight digits fill the value,
        // so maxDigits must not exceed 8.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

char* writeBase36(uint32_t v, char* out)
{
    // The recursion writes the higher digits first, so 36 gives "10". No terminator is written;
    // the caller adds it at the returned end.
    if (v >= 36)
        out = writeBase36(v / 36, out);
    *out++ = "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
    return out;
}

} // namespace

tagPSTR* string_saveAndAdd(char* text)
{
    LOCALASSERT(text != nullptr);
    size_t length = std::strlen(text);
    // Trailing blanks are cut in the caller's own buffer, which must be writable. A text of blanks
    // alone becomes an empty string.
    while (length > 0 && text[length - 1] == ' ')
        text[--length] = '\0';
    LOCALASSERT(length <= STRING_MAXLEN);
    auto* s = reinterpret_cast<tagPSTR*>(undo_saveNew(static_cast<OBJTYPEID>(TYPE_PSTR___16 + classForLength(length))));
    std::memcpy(string_text(s), text, length + 1);
    return s;
}

tagPSTR* string_saveAndAddCut(const char* text)
{
    LOCALASSERT(text != nullptr);
    char cut[STRING_MAXLEN + 1];
    // The cut comes before the trimming, so blanks left at the end by the cut go too. Working on a
    // copy leaves the caller's text as it was.
    size_t length = strnlen(text, STRING_MAXLEN);
    std::memcpy(cut, text, length);
    cut[length] = '\0';
    return string_saveAndAdd(cut);
}

void string_saveAndDelete(tagPSTR** holder)
{
    LOCALASSERT(holder != nullptr && *holder != nullptr);
    tagPSTR* s = *holder;
    LOCALASSERT(pstrIsClassCode(s->hdr.type));
    undo_save(&s->hdr);
    op_delete(&s->hdr);
    *holder = nullptr;
}

uint32_t string_size(const tagPSTR* s)
{
    // Counting only what the slot holds keeps undo and compare copies inside it.
    size_t room = s->hdr.block->recordSize - sizeof(tagPSTR);
    // With a room of 16 the scan stops after 15 characters, so the size never exceeds the record.
    return static_cast<uint32_t>(sizeof(tagPSTR) + strnlen(string_text(s), room - 1) + 1);
}

int32_t aToLong(const char* text)
{
    uint32_t value;
    // Four digits reach 65535 at most, so -1 can only mean failure.
    return parseHex(text, 4, value) ? static_cast<int32_t>(value) : -1;
}

uint32_t aToUnsignedLong(const char* text)
{
    uint32_t value;
    return parseHex(text, 8, value) ? value : 0xFFFFFFFFu;
}

uint16_t convert_toInt(const char* text)
{
    uint32_t value;
    return parseHex(text, 4, value) ? static_cast<uint16_t>(value) : 0;
}

char* iToBase36(int32_t v, char* destination)
{
    LOCALASSERT(v >= 0 && destination != nullptr);
    char* end = destination;
    if (v < 36) {
        end = writeBase36(static_cast<uint32_t>(v), end);
    } else {
        end = writeBase36(static_cast<uint32_t>(v / 36 + 9), end);
        end = writeBase36(static_cast<uint32_t>(v % 36 + 10), end);
    }
    *end = '\0';
    return destination;
}

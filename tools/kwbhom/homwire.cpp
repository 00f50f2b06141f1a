/*
 * Builds the binary records the server sends, and converts between blank-padded fields and
 * strings. A record starts with a four-byte type and its own total length, with fields at fixed
 * offsets behind them. The implied-change and attachment builders start from a zeroed blankRecord
 * and overwrite single fields, so what they leave alone stays zero. No state is kept between
 * calls, so their order does not matter.
 */
#include "homwire.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hi/rhhrb.h"
#include "homserver.h"

namespace homwire {

namespace {

constexpr uint32_t IDI_LENGTH = 124;
constexpr uint32_t CAI_SIZE = 156;
constexpr uint32_t DAI_SIZE = 72;
constexpr uint32_t MSI_TEXT = 72;
constexpr uint32_t MSI_MIN = 76;
// Longer message texts are cut.
constexpr uint32_t MSI_TEXT_MAX = 1024;

} // namespace

std::string trimmedText(const uint8_t* field, uint32_t width)
{
    std::string s(reinterpret_cast<const char*>(field), width);
    // The explicit length 2 keeps the zero byte in the set; as a plain C string it would end after
    // the blank. Blanks inside the text survive: "A B  " gives "A B".
    const size_t end = s.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string line(const char* pattern, uint32_t a, uint32_t b)
{
    char text[200];
    // Output beyond 199 characters is cut, and a pattern that uses only `a` simply ignores `b`.
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

HomRecord blankRecord(const char* type, uint32_t size)
{
    // The size must be at least 8, because type and length are written unchecked.
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    return r;
}

HomRecord impliedDelete(uint32_t object, uint32_t number)
{
    return impliedChange(HRB_DELETE, object, number);
}

HomRecord impliedChange(uint32_t function, uint32_t object, uint32_t number)
{
    HomRecord idi = blankRecord("IDI ", IDI_LENGTH);
    le_put32(idi.data() + 8, function);
    le_put32(idi.data() + 12, object);
    std::memset(idi.data() + 16, ' ', HRB_NAME_LEN);
    le_put32(idi.data() + 24, number);
    return idi;
}

HomRecord messageRecord(const std::string& message, uint32_t number, uint32_t severity, const std::string& field)
{
    const auto length = static_cast<uint32_t>(std::min<size_t>(message.size(), MSI_TEXT_MAX));
    // Rounds up to a multiple of four: 5 text bytes give 80, while an empty text would give 72 and
    // is raised to 76.
    const uint32_t size = std::max(MSI_MIN, (MSI_TEXT + length + 3) & ~3u);
    HomRecord r(size, 0);
    std::memcpy(r.data(), "MSI ", 4);
    le_put32(r.data() + 4, size);
    char id[16];
    // The modulo keeps the id at exactly eight characters: 1234 at an error severity becomes
    // KWBH234E.
    std::snprintf(id, sizeof id, "KWBH%03u%c", number % 1000, severity >= HOM_FAILED ? 'E' : 'I');
    rhCopyBlankPadded(reinterpret_cast<char*>(r.data() + 8), id, 8);
    le_put32(r.data() + 16, severity);
    rhCopyBlankPadded(reinterpret_cast<char*>(r.data() + 20), field.empty() ? "KWBHOM" : field.c_str(), 8);
    rhCopyBlankPadded(reinterpret_cast<char*>(r.data() + 40), "", 8);
    // The text's own length, without the padding, so a reader can tell where it ends.
    le_put32(r.data() + 68, length);
    std::memcpy(r.data() + MSI_TEXT, message.data(), length);
    return r;
}

HomRecord unitAttachment(const std::string& proc, uint32_t css, uint32_t cu, uint32_t firstUnitAddress,
                         uint32_t rangeValue, uint32_t cuAddress, uint8_t cuAddressGiven)
{
    HomRecord r = blankRecord("CAI ", CAI_SIZE);
    le_put32(r.data() + 8, cu);
    putText(r, 12, HRB_NAME_LEN, proc);
    le_put32(r.data() + 20, css);
    le_put32(r.data() + 28, 1);
    le_put32(r.data() + 32, 1);
    le_put32(r.data() + 36, firstUnitAddress);
    le_put32(r.data() + 40, rangeValue);
    le_put32(r.data() + 100, cuAddress);
    r[116] = cuAddressGiven;
    return r;
}

HomRecord deviceAttachment(const std::string& proc, uint32_t css, uint32_t key, uint32_t unitAddress)
{
    HomRecord r = blankRecord("DAI ", DAI_SIZE);
    le_put32(r.data() + 8, key);
    putText(r, 12, HRB_NAME_LEN, proc);
    le_put32(r.data() + 20, unitAddress);
    le_put32(r.data() + 40, css);
    return r;
}

} // namespace homwire

/*
 * Reads settings from the trace section of the profile, as text of whatever length or as a bounded
 * whole number.
 */
#include "main/compare/settings.h"

#include "objs/kwbctype.h"
#include "objs/profile.h"
#include "plat/ini.h"

namespace {

constexpr size_t KCOMP_SETTING_FIRST = 512;
constexpr int32_t KCOMP_SETTING_INT_MAX = 1000000;

} // namespace

std::string KComp_TraceSetting(const char* key)
{
    std::string value(KCOMP_SETTING_FIRST, '\0');
    for (;;) {
        const DWORD got = GetPrivateProfileString(PROFILE_TRACE_SECTION, key, "", value.data(),
                                                  static_cast<DWORD>(value.size()), getProfileName());
        // A cut-off value fills the buffer up to size - 1. With 512 bytes, 510 characters are
        // accepted, while 511 could be a cut value and lead to another read with 1024.
        if (static_cast<size_t>(got) + 1 < value.size()) {
            value.resize(got);
            return value;
        }
        value.resize(value.size() * 2);
    }
}

int32_t KComp_TraceInt(const char* key, int32_t def)
{
    const std::string text = KComp_TraceSetting(key);
    if (text.empty())
        return def;
    size_t at = 0;
    while (at < text.size() && kwb_isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+'))
        ++at;
    int32_t number = 0;
    // Digits stop counting once the number reaches the limit, so "12345678" gives 1234567 and
    // int32_t can't overflow. Reading ends at the first other character: "12ab" gives 12, and "ab"
    // gives 0, not def.
    for (; at < text.size() && kwb_isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (number < KCOMP_SETTING_INT_MAX)
            number = number * 10 + (text[at] - '0');
    return negative ? -number : number;
}

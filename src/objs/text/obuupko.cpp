#include "objs/obuupko.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "objs/profile.h"
#include "objs/util.h"

namespace {

constexpr size_t HOLLO_WORD = 8;
constexpr uint32_t TOKEN_BYTES = 16;

bool isSpace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const char* skipSpace(const char* p)
{
    while (isSpace(*p))
        ++p;
    return p;
}

// The word at p (which may be empty); p moves behind it.
std::string_view word(const char*& p)
{
    const char* start = p;
    while (*p != 0 && !isSpace(*p))
        ++p;
    return {start, static_cast<size_t>(p - start)};
}

// A word in a hypervisor field: cut at 8, blank-padded, terminated.
void holloField(char* out, std::string_view w)
{
    size_t n = std::min(w.size(), HOLLO_WORD);
    std::memcpy(out, w.data(), n);
    std::memset(out + n, ' ', HOLLO_WORD - n);
    out[HOLLO_WORD] = 0;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The host name for a tag: all of it, or up to its first "."; ":" becomes "_".
std::string hostPart(std::string_view host, bool shortName)
{
    if (shortName)
        host = host.substr(0, host.find('.'));
    std::string h(host);
    for (char& c : h)
        if (c == ':')
            c = '_';
    return obuSafeFileNamePart(h);
}

// The base name of a UPKO name: the hypervisor form with a "." for each run
// of blanks, else the data set name, the prefix standing in front of a short
// or bare "upko" name.
std::string baseName(const char* upkoName, const char* prefix)
{
    std::string_view name(upkoName);
    std::string base;
    if (name.find(' ') != std::string_view::npos) {
        for (size_t i = 0; i < name.size(); ++i)
            if (name[i] != ' ')
                base += name[i];
            else if (i == 0 || name[i - 1] != ' ')
                base += '.';
        return base;
    }
    std::string_view start = name;
    std::string_view second;
    bool hasSecond = false;
    bool upkoLike = name.size() >= 7 && lowerCase(name.substr(0, 4)) == "upko" && name[6] == '.';
    if (!name.empty() && name[0] == '\'') {
        start = name.substr(1);
    } else if (name.size() < 7 || upkoLike) {
        start = prefix;
        second = name;
        hasSecond = true;
    }
    size_t dot = start.find('.');
    base = start.substr(0, dot);
    if (dot != std::string_view::npos) {
        second = start.substr(dot + 1);
        hasSecond = true;
    }
    if (!hasSecond)
        return base;
    if (!base.empty())
        base += '.';
    base += second.substr(0, second.find('\''));
    return base;
}

uint32_t bcd(uint8_t b)
{
    return (b >> 4) * 10u + (b & 15u);
}

} // namespace

std::string obuSafeFileNamePart(std::string_view text)
{
    std::string kept;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c != '/' && c != '\\' && c != ':' && u >= 32 && u != 127)
            kept += c;
    }
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '.' && i + 1 < kept.size() && kept[i + 1] == '.')
            ++i;
        else
            out += kept[i];
    }
    return out;
}

bool isHolloUpkoName(const char* name)
{
    const char* p = skipSpace(name);
    word(p);
    return *skipSpace(p) != 0;
}

void splitHolloUpkoName(const char* name, char* fileName, char* fileType, char* fileMode)
{
    const char* p = skipSpace(name);
    holloField(fileName, word(p));
    p = skipSpace(p);
    holloField(fileType, word(p));
    *fileMode = *skipSpace(p);
}

int32_t ValidateHolloFilename(const char* name, char* errorText)
{
    const char* tooLong = "%s must not be longer than %d characters";
    const char* p = name;
    if (*p == ' ') {
        std::snprintf(errorText, OBU_HOLLO_ERROR_MAX, "filename must not start with a blank");
        return -1;
    }
    if (word(p).size() > HOLLO_WORD) {
        std::snprintf(errorText, OBU_HOLLO_ERROR_MAX, tooLong, "filename", static_cast<int>(HOLLO_WORD));
        return -1;
    }
    p = skipSpace(p);
    std::string_view type = word(p);
    if (type.empty()) {
        std::snprintf(errorText, OBU_HOLLO_ERROR_MAX, "filetype expected");
        return -1;
    }
    if (type.size() > HOLLO_WORD) {
        std::snprintf(errorText, OBU_HOLLO_ERROR_MAX, tooLong, "filetype", static_cast<int>(HOLLO_WORD));
        return -1;
    }
    p = skipSpace(p);
    if (*p != 0 && !isLetter(*p)) {
        std::snprintf(errorText, OBU_HOLLO_ERROR_MAX, "filemode: letter expected");
        return -1;
    }
    return 0;
}

char* obuBFI_BuildFilename(char* out, uint32_t size, const char* upkoName, const char* pattern, const char* prefix,
                           const char* hostName)
{
    std::string base = obuSafeFileNamePart(baseName(upkoName, prefix));
    std::string lower = lowerCase(base);
    const struct {
        std::string_view tag;
        std::string text;
    } tags[] = {
        {"[h0]", hostPart(hostName, true)},
        {"[h]", hostPart(hostName, false)},
        {"[i]", lower},
        {"[I]", base},
    };
    std::string name;
    std::string_view rest(pattern);
    while (!rest.empty()) {
        if (rest[0] != '[') {
            name += rest[0];
            rest.remove_prefix(1);
            continue;
        }
        bool known = false;
        for (const auto& t : tags) {
            if (rest.substr(0, t.tag.size()) == t.tag) {
                name += t.text;
                rest.remove_prefix(t.tag.size());
                known = true;
                break;
            }
        }
        if (!known) {
            size_t close = rest.find(']');
            rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
        }
    }
    if (size > 0) {
        size_t n = std::min<size_t>(name.size(), size - 1);
        std::memcpy(out, name.data(), n);
        out[n] = 0;
    }
    return out;
}

char* obuBFI_BuildFilenameFromUpkoName(char* out, uint32_t size, const char* upkoName, const char* pattern,
                                       const char* prefix)
{
    return obuBFI_BuildFilename(out, size, upkoName, pattern, prefix, util_getPrivateProfileString("TCPIPHOST", ""));
}

char* obuFmtIOITTOD(char* out, const uint8_t* token)
{
    int year = token[4] * 100 + token[5] + 1900;
    uint32_t day = bcd(token[6]) * 10 + (token[7] >> 4);
    std::snprintf(out, OBU_TOKEN_TEXT_MAX, "%04d-%03u %02x:%02x:%02x.%02x", year, day, token[0], token[1], token[2],
                  token[3]);
    return out;
}

char* obuFmtUPKOTOK(char* out, const uint8_t* token)
{
    char time[OBU_TOKEN_TEXT_MAX];
    char hex[9 + 4 * TOKEN_BYTES];
    std::snprintf(out, OBU_TOKEN_TEXT_MAX, ", IOITTOD = %s, IOITOKEN = %s", obuFmtIOITTOD(time, token),
                  obuStrHex(hex, token, TOKEN_BYTES));
    return out;
}

char* obuFmtPTOK(char* out, const uint8_t* token)
{
    if (token == nullptr) {
        std::snprintf(out, OBU_TOKEN_TEXT_MAX, "(null pointer)");
        return out;
    }
    if (obuIsNullToken(token)) {
        std::snprintf(out, OBU_TOKEN_TEXT_MAX, "(null token)");
        return out;
    }
    // The count takes at most 14 bytes; the token's text is cut to the rest.
    auto n = static_cast<size_t>(std::snprintf(out, OBU_TOKEN_TEXT_MAX, "IOIPHCNT=%u", obuGetPTOKphcnt(token)));
    char text[OBU_TOKEN_TEXT_MAX];
    size_t length = std::min(strlen(obuFmtUPKOTOK(text, token)), OBU_TOKEN_TEXT_MAX - 1 - n);
    memcpy(out + n, text, length);
    out[n + length] = '\0';
    return out;
}

uint32_t obuGetPTOKphcnt(const uint8_t* token)
{
    return token != nullptr ? static_cast<uint32_t>(token[16] | token[17] << 8) : 0;
}

bool obuIsNullToken(const uint8_t* token)
{
    if (token == nullptr)
        return true;
    for (uint32_t i = 0; i < TOKEN_BYTES; ++i)
        if (token[i] != 0)
            return false;
    return true;
}

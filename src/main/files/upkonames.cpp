#include "main/upkonames.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "objs/obuupko.h"

namespace {

constexpr uint32_t UNQUOTE_SIZE = 256;
constexpr char PROD_SUFFIX[] = ".PROD";
constexpr char WORK_SUFFIX[] = ".WORK";
constexpr uint32_t PROD_QUALIFIER_MAX = 8;
constexpr uint32_t PROD_LAST_QUALIFIER = 6;
constexpr int32_t BLOCKS_WITHOUT_SOURCE = 1024;
constexpr int32_t BLOCKS_MIN = 16;
constexpr size_t HOLLO_PART_MAX = 8;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The three words of a hypervisor name, each without its padding.
std::string holloName(const std::string& text)
{
    char fileName[9] = {};
    char fileType[9] = {};
    char fileMode = 0;
    splitHolloUpkoName(text.c_str(), fileName, fileType, &fileMode);
    std::string name = trimmed(fileName);
    if (const std::string type = trimmed(fileType); !type.empty())
        name += " " + type;
    if (fileMode != 0)
        name += std::string(" ") + fileMode;
    return name;
}

// The complaint about a hypervisor file name or type longer than the host
// keeps, which the split would otherwise cut without a word; empty when
// both fit.
std::string holloPartComplaint(const std::string& text)
{
    const char* parts[] = {"filename", "filetype"};
    size_t at = 0;
    for (const char* part : parts) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            break;
        const size_t end = std::min(text.find_first_of(" \t", at), text.size());
        if (end - at > HOLLO_PART_MAX)
            return std::string(part) + " must not be longer than " + std::to_string(HOLLO_PART_MAX) + " characters";
        at = end;
    }
    return {};
}

} // namespace

const char* filedlg_unquote(const char* name)
{
    static char unquoted[UNQUOTE_SIZE];
    const char* from = name[0] == '\'' ? name + 1 : name;
    size_t n = strnlen(from, UNQUOTE_SIZE - 1);
    if (name[0] == '\'')
        if (const void* quote = std::memchr(from, '\'', n); quote != nullptr)
            n = static_cast<size_t>(static_cast<const char*>(quote) - from);
    std::memcpy(unquoted, from, n);
    unquoted[n] = 0;
    return unquoted;
}

UpkoNameCompletion filedlg_completeName(const char* typed, const char* userName, bool hollo, std::string* out)
{
    out->clear();
    const std::string text = trimmed(typed);
    std::string name;
    if (!text.empty() && text[0] == '\'')
        name = trimmed(filedlg_unquote(text.c_str()));
    else if (hollo) {
        if (std::string complaint = holloPartComplaint(text); !complaint.empty()) {
            *out = complaint;
            return UpkoNameCompletion::partTooLong;
        }
        name = holloName(text);
    } else if (!text.empty())
        name = std::string(userName) + "." + text;
    if (name.empty())
        return UpkoNameCompletion::empty;
    if (name.size() > UPKO_NAME_MAX)
        return UpkoNameCompletion::tooLong;
    *out = name;
    return UpkoNameCompletion::ok;
}

void filedlg_workUPKOName(char* out, const char* production, uint32_t size)
{
    std::string name(production, strnlen(production, size - 1));
    const size_t suffix = sizeof PROD_SUFFIX - 1;
    const size_t tail = name.size() < suffix ? 0 : name.size() - suffix;
    if (strcasecmp(name.c_str() + tail, PROD_SUFFIX) == 0)
        name.erase(tail);
    name += WORK_SUFFIX;
    const size_t n = name.size() < size - 1 ? name.size() : size - 1;
    std::memcpy(out, name.data(), n);
    out[n] = 0;
}

bool filedlg_isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool filedlg_checkProdUPKOName(const char* name)
{
    const char* period = std::strchr(name, '.');
    if (period == nullptr || std::strchr(period + 1, '.') != nullptr)
        return false;
    const size_t before = static_cast<size_t>(period - name);
    const char* last = period + 1;
    return before <= PROD_QUALIFIER_MAX && std::strlen(last) == PROD_LAST_QUALIFIER &&
           strncasecmp(last, "UPKO", 4) == 0 && filedlg_isHexDigit(last[4]) && filedlg_isHexDigit(last[5]);
}

int32_t filedlg_proposedBlocks(bool hasSource, int32_t allocated)
{
    if (!hasSource)
        return BLOCKS_WITHOUT_SOURCE;
    return allocated < BLOCKS_MIN ? BLOCKS_MIN : allocated;
}

std::string filedlg_listedUPKOName(const LHIOI& record)
{
    return std::string(record.szUpkoName, strnlen(record.szUpkoName, sizeof record.szUpkoName));
}

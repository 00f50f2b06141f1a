// The command line into the logon record.
#include "marlock.h"

#include <cstring>
#include <string_view>
#include <vector>

#include <plat/entry.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "objs/oglobals.h"

namespace {

constexpr size_t kMaxWords = 19;
constexpr char kSyntaxError[] =
    "Invalid combination or syntax of command line arguments, or maximum number of arguments exceeded.";

enum Keyword { KW_DEST, KW_ID, KW_PASSWORD, KW_TRACE, KW_COUNT };
constexpr std::string_view kKeywords[KW_COUNT] = {"DEST=", "ID=", "PASSWORD=", "TRACE="};

// Copies a value that fits its field; false for one that does not, which
// is a syntax error and leaves the field as it was.
bool copyField(char* field, size_t size, std::string_view value)
{
    if (value.size() >= size)
        return false;
    std::memcpy(field, value.data(), value.size());
    field[value.size()] = '\0';
    return true;
}

// The walk over the words; false on a syntax error (the fields filled
// before it stay).
bool parseWords(char* line, LogonData& logon)
{
    std::vector<std::string_view> words;
    for (char* p = line; *p;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        char* start = p;
        while (*p && *p != ' ' && *p != '\t')
            ++p;
        if (p > start)
            words.emplace_back(start, static_cast<size_t>(p - start));
        if (words.size() > kMaxWords)
            return false;
    }
    bool met[KW_COUNT] = {};
    bool unmatched = false;
    for (std::string_view word : words) {
        int kw = 0;
        while (kw < KW_COUNT && word.substr(0, kKeywords[kw].size()) != kKeywords[kw])
            ++kw;
        if (kw == KW_COUNT) {
            unmatched = true;
            continue;
        }
        if (met[kw])
            return false;
        met[kw] = true;
        std::string_view value = word.substr(kKeywords[kw].size());
        switch (kw) {
        case KW_DEST:
            if (!copyField(logon.destination, sizeof logon.destination, value))
                return false;
            break;
        case KW_ID:
            if (!copyField(logon.userId, sizeof logon.userId, value))
                return false;
            break;
        case KW_PASSWORD:
            if (!copyField(logon.password, sizeof logon.password, value))
                return false;
            break;
        default: {
            // At most the first three characters count: OFFLINE is OFF, ONE
            // is no value.
            char first[4] = {};
            std::memcpy(first, value.data(), std::min<size_t>(value.size(), 3));
            if (std::strcmp(first, "OFF") == 0)
                logon.traceOn = 0;
            else if (std::strcmp(first, "ON") == 0)
                logon.traceOn = 1;
            else
                return false;
            logon.traceGiven = 1;
            break;
        }
        }
    }
    return !unmatched;
}

bool parse(LPSTR line, LogonData& logon)
{
    const size_t length = std::strlen(line);
    if (length == 0)
        return true;
    if (GetFileAttributes(line) != INVALID_FILE_ATTRIBUTES)
        return copyField(logon.configFileName, sizeof logon.configFileName, line);
    if (length >= 2 && line[0] == '"' && line[length - 1] == '"')
        return copyField(logon.configFileName, sizeof logon.configFileName, std::string_view(line + 1, length - 2));
    CharUpper(line);
    return parseWords(line, logon);
}

} // namespace

int32_t marlock_parseCommandLine(LPSTR commandLine, LogonData* logon)
{
    if (parse(commandLine, *logon))
        return 1;
    if (!getInHouse())
        return 1;
    MessageBox(nullptr, kSyntaxError, oglobals_getAppName(), MB_OK | MB_ICONWARNING);
    return 0;
}

int32_t marlock_initLogonData(LogonData* logon, LPSTR commandLine)
{
    std::memset(logon, 0, sizeof *logon);
    const int32_t result = marlock_parseCommandLine(commandLine, logon);
    // A password given on the command line stays nowhere but in the record.
    std::memset(commandLine, 0, std::strlen(commandLine));
    plat_wipeArguments();
    if (!result)
        return 0;
    if (!logon->destination[0] || !logon->userId[0] || !logon->password[0])
        marlock_showAbout(nullptr);
    return 1;
}

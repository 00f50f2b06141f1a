#include "yuidpw.h"

#include <crypt.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Longer lines are no entries: the rest of such a line is skipped.
constexpr size_t lineSize = 1024;

struct CryptWork {
    ~CryptWork() { explicit_bzero(&data, sizeof data); }
    crypt_data data = {};
};

} // namespace

// Every byte of the longer text is looked at, so that the time does not
// tell where the two differ.
bool yuidpw_sameText(const char* a, const char* b)
{
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    const size_t n = la > lb ? la : lb;
    unsigned char difference = la == lb ? 0 : 1;
    for (size_t i = 0; i < n; ++i)
        difference |= static_cast<unsigned char>((i < la ? a[i] : 0) ^ (i < lb ? b[i] : 0));
    return difference == 0;
}

bool yuidpw_matches(const char* password, const char* hash)
{
    auto work = std::make_unique<CryptWork>();
    const char* made = crypt_r(password, hash, &work->data);
    // A hash that crypt cannot read fails with a text starting with '*'.
    return made && made[0] != '*' && yuidpw_sameText(made, hash);
}

namespace {

// The entry's hash for the user, into hash; false when the file has none,
// and then the first entry's hash, for the same work, when there is one.
bool findEntry(FILE* file, const char* userId, char (&hash)[lineSize])
{
    hash[0] = 0;
    char line[lineSize];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file)) {
        const size_t n = std::strlen(line);
        if (n && line[n - 1] != '\n' && !std::feof(file)) {
            for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
            }
            continue;
        }
        line[std::strcspn(line, "\r\n")] = 0;
        char* colon = std::strchr(line, ':');
        if (line[0] == '#' || !colon)
            continue;
        *colon = 0;
        found = ::strcasecmp(line, userId) == 0;
        if (found || !hash[0])
            std::snprintf(hash, sizeof hash, "%s", colon + 1);
    }
    explicit_bzero(line, sizeof line);
    return found;
}

} // namespace

int32_t yuidpw_check(const std::string& usersFile, const char* userId, const char* password)
{
    if (usersFile.empty())
        return yuidpwNoFile;
    FILE* file = std::fopen(usersFile.c_str(), "r");
    if (!file)
        return yuidpwNoFile;
    char hash[lineSize] = {};
    const bool found = userId && userId[0] && findEntry(file, userId, hash);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return yuidpwNoFile;
    if (!found) {
        // As long as for a known user.
        yuidpw_matches(password ? password : "", hash[0] == '!' ? hash + 1 : hash);
        explicit_bzero(hash, sizeof hash);
        return yuidpwUnknownUser;
    }
    const int32_t result = hash[0] == '!' ? yuidpwLocked
                           : yuidpw_matches(password ? password : "", hash) ? yuidpwValid
                                                                            : yuidpwWrongPassword;
    explicit_bzero(hash, sizeof hash);
    return result;
}

std::string yuidpw_hash(const char* password, const char* method)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(method, 0, nullptr, 0, setting, sizeof setting))
        return std::string();
    auto work = std::make_unique<CryptWork>();
    const char* made = crypt_r(password ? password : "", setting, &work->data);
    return made && made[0] != '*' ? std::string(made) : std::string();
}

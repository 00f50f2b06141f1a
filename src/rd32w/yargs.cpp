#include "yargs.h"

#include <strings.h>

#include <cstring>

namespace {

bool keyValue(const char* arg)
{
    const char* eq = std::strchr(arg, '=');
    if (!eq)
        return false;
    int slashes = 0;
    for (const char* p = eq; p > arg && p[-1] == '\\'; --p)
        ++slashes;
    return slashes % 2 == 0;
}

bool same(const char* a, const char* b, size_t n, bool ignoreCase)
{
    return ignoreCase ? strncasecmp(a, b, n) == 0 : std::strncmp(a, b, n) == 0;
}

// The index of the argument holding the n-th occurrence of key, and where
// its value starts; 0 when there is none.
int findValue(int argc, const char* const* argv, const char* key, int n, bool ignoreCase, const char** value)
{
    const size_t k = std::strlen(key);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!std::strchr(arg, '=') || std::strlen(arg) <= k || !same(arg, key, k, ignoreCase))
            continue;
        const char* p = arg + k;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p != '=' || --n > 0)
            continue;
        *value = p + 1;
        return i;
    }
    return 0;
}

} // namespace

const char* yarg_positional(int argc, const char* const* argv, int n)
{
    if (n < 1 || n > argc - 1)
        return nullptr;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' && !keyValue(argv[i]) && --n == 0)
            return argv[i];
    return nullptr;
}

const char* yarg_value(int argc, const char* const* argv, const char* key, int n, bool ignoreCase)
{
    const char* value = nullptr;
    return findValue(argc, argv, key, n, ignoreCase, &value) ? value : nullptr;
}

bool yarg_copy(int argc, const char* const* argv, const char* key, int n, bool ignoreCase, std::string& value)
{
    const char* start = nullptr;
    int i = findValue(argc, argv, key, n, ignoreCase, &start);
    if (!i)
        return false;
    if (!*start) {
        value = i + 1 < argc ? argv[i + 1] : "";
        return true;
    }
    value = start;
    const char quote = start[0];
    if (quote != '"' && quote != '\'')
        return true;
    std::string joined = start + 1;
    for (int j = i;; ++j) {
        const size_t len = std::strlen(argv[j]);
        if (len > 0 && (j > i || len > static_cast<size_t>(start + 1 - argv[j])) && argv[j][len - 1] == quote) {
            joined.pop_back();
            value = joined;
            return true;
        }
        if (j + 1 >= argc)
            return true;
        joined += std::string(" ") + argv[j + 1];
    }
}

bool yarg_option(int argc, const char* const* argv, const char* name, bool ignoreCase)
{
    const size_t k = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && std::strlen(argv[i] + 1) == k && same(argv[i] + 1, name, k, ignoreCase))
            return true;
    return false;
}

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kernel_internal.h"
#include "plat/kernel.h"

extern char** environ;

namespace {

// The name as the environment spells it: exactly, else ignoring case, else
// as given (not set).
std::string spelling(const char* name)
{
    if (std::getenv(name))
        return name;
    size_t n = std::strlen(name);
    for (char** e = environ; e && *e; ++e)
        if (::strncasecmp(*e, name, n) == 0 && (*e)[n] == '=')
            return std::string(*e, n);
    return name;
}

bool validName(LPCSTR name)
{
    return name && *name && !std::strchr(name, '=');
}

} // namespace

DWORD GetEnvironmentVariable(LPCSTR name, LPSTR out, DWORD size)
{
    const char* value = validName(name) ? std::getenv(spelling(name).c_str()) : nullptr;
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    return plat::copyOut(value, out, size);
}

BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value)
{
    if (!validName(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string actual = spelling(name);
    int rc = value ? ::setenv(actual.c_str(), value, 1) : ::unsetenv(actual.c_str());
    if (rc != 0) {
        plat::setErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

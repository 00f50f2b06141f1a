// The shell's "open" of a URL, recorded: there is no browser here.
#include "plat/shell.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "plat/driver.h"
#include "transcript.h"

namespace {

constexpr INT_PTR shellOpened = 42;

// A URL as one argument: the scheme the system opens, and nothing that
// would split it or end it early on its way to a browser.
bool isOpenableUrl(const char* url)
{
    if (std::strncmp(url, "http://", 7) != 0 || url[7] == '\0')
        return false;
    for (const char* p = url; *p != '\0'; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        if (byte <= ' ' || byte == 0x7F)
            return false;
    }
    return true;
}

} // namespace

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR, INT)
{
    bool opens = verb != nullptr && std::strcmp(verb, "open") == 0 && file != nullptr && isOpenableUrl(file) &&
                 (parameters == nullptr || *parameters == '\0');
    if (!opens)
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    std::string line = "shell open " + plat_quote(file);
    if (plat::transcript_on())
        plat::transcript_line(line);
    else
        std::fprintf(stderr, "kwbplat: %s\n", line.c_str());
    return reinterpret_cast<HINSTANCE>(shellOpened);
}

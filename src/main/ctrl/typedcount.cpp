#include "typedcount.h"

#include <cerrno>
#include <cstdlib>

#include <plat/dlg.h>

namespace {

constexpr int COUNT_TEXT_SIZE = 16;

} // namespace

uint32_t typedcount_parse(const char* text)
{
    while (*text == ' ')
        ++text;
    if (*text < '0' || *text > '9')
        return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        return 0;
    return errno == ERANGE || value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

uint32_t typedcount_read(HWND dialog, int id)
{
    char text[COUNT_TEXT_SIZE + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return typedcount_parse(text);
}

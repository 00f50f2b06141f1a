#include "di/objname.h"

#include <cstring>

#include <plat/text.h>

#include "objs/obuname.h"

namespace {

int32_t copyName(LPSTR buffer, const char* text)
{
    const size_t length = std::strlen(text);
    std::memcpy(buffer, text, length + 1);
    return static_cast<int32_t>(length);
}

} // namespace

int32_t nameObjectBarText(const void* object, LPSTR buffer)
{
    char name[OBU_NAME_MAX];
    return copyName(buffer, obuGetObjectName(name, object));
}

int32_t shortNameObjectBarText(const void* object, LPSTR buffer)
{
    char name[OBU_NAME_MAX];
    const char* text = obuGetObjectName(name, object);
    const char* key = std::strchr(text, ':');
    return copyName(buffer, key != nullptr ? key + 1 : text);
}

int32_t diGetSystemName(const void*, LPSTR buffer, int32_t)
{
    buffer[0] = '\0';
    return 0;
}

int32_t spanCHPIDtext_vertical(const tagHCHPID* chpid, LPSTR buffer)
{
    int32_t length = wsprintf(buffer, "%s.[", chpid->lpChpidProc->szProcId);
    uint32_t written = 0;
    for (uint32_t css = 0; css < 8; ++css) {
        if ((chpid->bCssMask >> (7 - css) & 1) == 0)
            continue;
        length += wsprintf(buffer + length, "%1X", css);
        if (++written < chpid->ulSpannedCount)
            buffer[length++] = '/';
    }
    buffer[length++] = ']';
    buffer[length] = '\0';
    return length;
}

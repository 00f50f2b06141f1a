#include "di/objbar.h"

#include <plat/text.h>

#include "di/objname.h"

int32_t fullObjectBarText(const void* object, LPSTR buffer)
{
    const int32_t length = nameObjectBarText(object, buffer);
    return length + wsprintf(buffer + length, " [full]");
}

int32_t objectBarText(const void* object, LPSTR buffer, uint16_t flags)
{
    const int32_t length = nameObjectBarText(object, buffer);
    return length + wsprintf(buffer + length, " [%u]", static_cast<uint32_t>(flags));
}

int32_t connectionText(const void* object, LPSTR buffer)
{
    const int32_t length = nameObjectBarText(object, buffer);
    return length + wsprintf(buffer + length, " [connection]");
}

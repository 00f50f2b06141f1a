#include "objsmsg.h"

#include <cstdarg>

#include <plat/text.h>

#include "objs/msgcat.h"

LPCSTR objsmsg_text(int32_t id, ...)
{
    LPCSTR format = RingString(id);
    LPSTR text = RingString(0);
    va_list args;
    va_start(args, id);
    wvsprintf(text, format, args);
    va_end(args);
    return text;
}

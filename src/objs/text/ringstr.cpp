#include "objs/msgcat.h"

#include <cstdio>

#include "objs/objsres.h"
#include "plat/res.h"
#include "plat/text.h"

namespace {

// One static area, so that even the out-of-memory path can format its text.
char g_ring[RINGSTRING_COUNT][RINGSTRING_SIZE];
int32_t g_position = 0;

} // namespace

LPSTR RingString(int32_t id)
{
    g_position = (g_position + 1) % RINGSTRING_COUNT;
    LPSTR buffer = g_ring[g_position];
    buffer[0] = '\0';
    if (id != 0 && LoadString(objs_registerResources(), static_cast<UINT>(id), buffer, RINGSTRING_SIZE) == 0)
        wsprintf(buffer, "-message #%d- text missing", id);
    return buffer;
}

std::string RingStringFilled(int32_t id, const char* value)
{
    char text[RINGSTRING_SIZE];
    std::snprintf(text, sizeof text, RingString(id), value);
    return text;
}

/*
 * Looks up a catalogue text, asserts that it exists, and formats the arguments into the string
 * scratch_next hands out.
 */
#include "objsmsg.h"

#include <cstdarg>

#include <plat/text.h>

#include "catalogue.h"
#include "objs/fatal.h"
#include "scratch.h"

LPCSTR objsmsg_text(int32_t id, ...)
{
    LPCSTR format = catalogue_text(id);
    LOCALASSERT(format != nullptr);
    LPSTR text = scratch_next();
    va_list args;
    va_start(args, id);
    wvsprintf(text, format, args);
    va_end(args);
    return text;
}

/*
 * Bounded copying and appending for C strings, where the size counts the whole destination
 * including its terminator. The public calls differ in the operation and in whether a cut text is
 * reported. Appending measures the text already there and then copies into the room left.
 */
#include "objs/safestr.h"

#include <cstring>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"

namespace {

void warnCut()
{
    if (!getInHouse())
        return;
    util_appMessageBox("INHOUSE-ONLY WARNING:\n_safe_lstrcat just truncated some string.Use safe_lstrcatWithTrunc if "
                       "trunc intended. DebugBreak follows (if in debugger)",
                       MB_OK | MB_ICONINFORMATION);
    DebugBreak();
}

LPSTR copyBounded(LPSTR to, LPCSTR from, int32_t size, bool warn)
{
    LOCALASSERT(size >= 1 && to && from);
    size_t n = std::strlen(from);
    // With size 5, "abcdef" is cut to n = 4 and the NUL goes to to[4].
    if (n > static_cast<size_t>(size - 1)) {
        if (warn)
            warnCut();
        n = static_cast<size_t>(size - 1);
    }
    // Source and destination may overlap, which memcpy would not allow.
    std::memmove(to, from, n);
    to[n] = '\0';
    return to;
}

LPSTR appendBounded(LPSTR to, LPCSTR from, int32_t size, bool warn)
{
    LOCALASSERT(size >= 1 && to && from);
    size_t have = strnlen(to, static_cast<size_t>(size));
    // No terminator within size means there is no room, so nothing is appended.
    if (have == static_cast<size_t>(size))
        return to;
    copyBounded(to + have, from, size - static_cast<int32_t>(have), warn);
    return to;
}

} // namespace

LPSTR safe_lstrcpy(LPSTR to, LPCSTR from, int32_t size)
{
    return copyBounded(to, from, size, true);
}

LPSTR safe_lstrcpyWithTrunc(LPSTR to, LPCSTR from, int32_t size)
{
    return copyBounded(to, from, size, false);
}

LPSTR safe_lstrcat(LPSTR to, LPCSTR from, int32_t size)
{
    return appendBounded(to, from, size, true);
}

LPSTR safe_lstrcatWithTrunc(LPSTR to, LPCSTR from, int32_t size)
{
    return appendBounded(to, from, size, false);
}

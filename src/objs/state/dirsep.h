// A folder ends in a separator before a file name is appended to it: '/'
// for a host path, the system's backslash for any other.
#pragma once

#include <plat/text.h>

// Appends the separator unless the folder ends in one already; false, with
// the folder unchanged, when the result would not fit in `size` characters
// with its terminator.
inline bool dirsep_append(LPSTR folder, int size)
{
    int length = lstrlen(folder);
    if (length > 0 && (folder[length - 1] == '\\' || folder[length - 1] == '/'))
        return true;
    if (length + 2 > size)
        return false;
    folder[length] = folder[0] == '/' ? '/' : '\\';
    folder[length + 1] = '\0';
    return true;
}

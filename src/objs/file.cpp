/*
 * Passes file operations straight to the Windows file calls, except that the size is found by
 * seeking.
 */
#include "objs/file.h"

#include <plat/kernel.h>

HFILE file_OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    return OpenFile(name, info, mode);
}

UINT file_lread(HFILE file, LPVOID buffer, UINT count)
{
    return _lread(file, buffer, count);
}

UINT file_lwrite(HFILE file, LPCSTR buffer, UINT count)
{
    return _lwrite(file, buffer, count);
}

HFILE file_lclose(HFILE file)
{
    return _lclose(file);
}

// Moves the file position to the start, wherever it was before. Returns -1 if either seek fails.
LONG file_getFileSize(HFILE file)
{
    LONG size = _llseek(file, 0, FILE_END);
    if (size == HFILE_ERROR || _llseek(file, 0, FILE_BEGIN) == HFILE_ERROR)
        return -1;
    return size;
}

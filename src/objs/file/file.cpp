/*
 * Lets callers use one set of file calls for plain and compressed files alike. Opening tries the
 * compressed way first; after that each call asks kwbfile_isHandle whose handle it holds, and
 * passes it to the kwbfile functions or to the platform's own.
 */
#include "objs/file.h"

#include <plat/kernel.h>

#include "objs/kwbfile.h"

HFILE file_OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    // A compressed attempt that fails leaves the answer, and its error, to
    // the plain open.
    HFILE file = kwbfile_open(name, mode);
    return file != HFILE_ERROR ? file : OpenFile(name, info, mode);
}

UINT file_lread(HFILE file, LPVOID buffer, UINT count)
{
    return kwbfile_isHandle(file) ? kwbfile_read(file, buffer, count) : _lread(file, buffer, count);
}

UINT file_lwrite(HFILE file, LPCSTR buffer, UINT count)
{
    return kwbfile_isHandle(file) ? kwbfile_write(file, buffer, count) : _lwrite(file, buffer, count);
}

HFILE file_lclose(HFILE file)
{
    return kwbfile_isHandle(file) ? kwbfile_close(file) : _lclose(file);
}

DWORD file_causeOfFailure(BOOL compressed)
{
    // GetLastError speaks for the platform's calls, not for the Java side, so a compressed failure
    // reports no system error.
    return compressed ? ERROR_SUCCESS : GetLastError();
}

LONG file_getFileSize(HFILE file)
{
    if (kwbfile_isHandle(file))
        return kwbfile_getSize(file);
    // Measuring moves the file position, and it is put back to the start, not to where it was: ask
    // for the size before reading.
    LONG size = _llseek(file, 0, FILE_END);
    if (size == HFILE_ERROR || _llseek(file, 0, FILE_BEGIN) == HFILE_ERROR)
        return -1;
    return size;
}

LONG file_getPosition(HFILE file)
{
    return kwbfile_isHandle(file) ? kwbfile_getPosition(file) : _llseek(file, 0, FILE_CURRENT);
}

LONG file_setPosition(HFILE file, LONG position)
{
    return kwbfile_isHandle(file) ? kwbfile_setPosition(file, position) : _llseek(file, position, FILE_BEGIN);
}

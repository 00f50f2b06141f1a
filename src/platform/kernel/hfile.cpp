/*
 * Carries the older HFILE calls over to CreateFile, ReadFile and the other handle calls. An HFILE
 * is the handle's own value in another type, converted at each call, so both families work on the
 * same open file. Failures come back as HFILE_ERROR, and OpenFile also records the path and error
 * in the caller's OFSTRUCT.
 */
#include "kernel_internal.h"
#include "plat/kernel.h"
#include "plat/text.h"

namespace {

DWORD accessOf(UINT mode)
{
    // The low two bits hold the access; the value 3 names none and falls to reading.
    switch (mode & 3) {
    case OF_WRITE:
        return GENERIC_WRITE;
    case OF_READWRITE:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

} // namespace

HFILE _lopen(LPCSTR path, int mode)
{
    HANDLE h = CreateFile(path, accessOf(static_cast<UINT>(mode)), FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return plat::hfileOfHandle(h);
}

HFILE _lcreat(LPCSTR path, int)
{
    // Empties a file that exists. The share mode of 0 asks that nobody else open it meanwhile, and
    // the attribute argument is ignored.
    HANDLE h =
        CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return plat::hfileOfHandle(h);
}

UINT _lread(HFILE file, LPVOID buffer, UINT count)
{
    DWORD read = 0;
    // The error is the largest UINT, which keeps it apart from 0, the end of the file.
    if (!ReadFile(plat::handleOfHfile(file), buffer, count, &read, nullptr))
        return static_cast<UINT>(HFILE_ERROR);
    return read;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count)
{
    DWORD written = 0;
    if (!WriteFile(plat::handleOfHfile(file), buffer, count, &written, nullptr))
        return static_cast<UINT>(HFILE_ERROR);
    return written;
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    DWORD pos = SetFilePointer(plat::handleOfHfile(file), offset, nullptr, static_cast<DWORD>(origin));
    if (pos == INVALID_SET_FILE_POINTER)
        return HFILE_ERROR;
    return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file)
{
    HANDLE h = plat::handleOfHfile(file);
    // CloseHandle also closes objects that are not files, so the type is checked first.
    return plat::handleAs<plat::FileObject>(h) && CloseHandle(h) ? 0 : HFILE_ERROR;
}

HFILE OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style)
{
    info->cBytes = sizeof(OFSTRUCT);
    info->fFixedDisk = 1;
    info->nErrCode = 0;
    info->szPathName[0] = 0;
    auto fullPath = [&] {
        char full[MAX_PATH];
        DWORD n = GetFullPathName(path, sizeof full, full, nullptr);
        // A path that failed or did not fit the local buffer leaves szPathName empty.
        if (n > 0 && n < sizeof full)
            lstrcpyn(info->szPathName, full, OFS_MAXPATHNAME);
    };
    // Tested first, so it wins over the other styles: nothing is opened and 0 comes back.
    if (style & OF_PARSE) {
        fullPath();
        return 0;
    }
    if (style & OF_DELETE) {
        fullPath();
        // The path is written before the delete, so the error read below is DeleteFile's. The 1
        // returned for success is no handle, as handle values are multiples of 4.
        if (DeleteFile(path))
            return 1;
        info->nErrCode = static_cast<WORD>(GetLastError());
        return HFILE_ERROR;
    }
    bool create = style & OF_CREATE;
    DWORD share = style & OF_SHARE_EXCLUSIVE ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE h = CreateFile(path, create ? GENERIC_READ | GENERIC_WRITE : accessOf(style), share, nullptr,
                          create ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Taken at once, since fullPath and _lclose can set errors of their own; it is put back after
    // each of them.
    DWORD error = GetLastError();
    // The old call reports a file held by another open as access denied.
    if (error == ERROR_SHARING_VIOLATION)
        error = ERROR_ACCESS_DENIED;
    if (h == INVALID_HANDLE_VALUE)
        info->nErrCode = static_cast<WORD>(error);
    else
        fullPath();
    SetLastError(error);
    HFILE file = plat::hfileOfHandle(h);
    // Only tells whether the file opens: the handle is closed again.
    if (file != HFILE_ERROR && (style & OF_EXIST)) {
        _lclose(file);
        SetLastError(error);
    }
    return file;
}

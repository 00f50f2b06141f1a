#include "objs/savefile.h"

#include <cstdint>

#include <plat/kernel.h>

#include "objs/file.h"
#include "objs/kwbfile.h"

HFILE SaveFile::open(LPCSTR name, LPOFSTRUCT info, UINT mode)
{
    release();
    if (file_isCompressionOn()) {
        held_ = CreateFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
        // A file that cannot be held could not be put on disk either.
        if (held_ == INVALID_HANDLE_VALUE)
            return HFILE_ERROR;
    }
    HFILE file = file_OpenFile(name, info, mode);
    if (file != HFILE_ERROR && !kwbfile_isHandle(file))
        release();
    if (file == HFILE_ERROR && held_ != INVALID_HANDLE_VALUE) {
        // The plain open that stands in for the compressed one may ask to
        // take the file alone.
        release();
        file = file_OpenFile(name, info, mode);
    }
    return file;
}

bool SaveFile::close(HFILE file, bool written, DWORD* error)
{
    const BOOL compressed = kwbfile_isHandle(file);
    // Each step's cause is taken before the next call changes the last error.
    bool stored = written && (compressed || FlushFileBuffers(reinterpret_cast<HANDLE>(static_cast<intptr_t>(file))));
    *error = GetLastError();
    if (file_lclose(file) != 0 && stored) {
        stored = false;
        *error = file_causeOfFailure(compressed);
    }
    if (stored && compressed && !FlushFileBuffers(held_)) {
        stored = false;
        *error = GetLastError();
    }
    return stored;
}

void SaveFile::release()
{
    if (held_ != INVALID_HANDLE_VALUE)
        CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
}

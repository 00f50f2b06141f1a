// The file a save writes, from its open to the moment it is under its name.
// A compressed file is written by the Java machine, which holds no lock of
// the platform's: a shared hold of our own stands for the writer from before
// the machine opens the file until it is in place, so that no open or save
// beside takes it for one a killed save left, and the closed file is put on
// disk through that hold, with the system's reason when that fails.
#pragma once

#include <plat/core.h>

class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile() { release(); }
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Opens the file for writing as file_OpenFile does with `mode`; a plain
    // open that stands in for a failed compressed one takes the file as
    // `mode` asks, without the hold. HFILE_ERROR with the system's cause as
    // the last error.
    HFILE open(LPCSTR name, LPOFSTRUCT info, UINT mode);
    // Closes the file the writer wrote (`written`: all of it) and, when all
    // was written, puts it on disk: a plain file through its own handle
    // before the close, a compressed one through the hold after the machine
    // closed it. False when a step failed; *error is then its cause
    // (ERROR_SUCCESS where the machine gives none). Closed on every way.
    bool close(HFILE file, bool written, DWORD* error);
    // Lets the file go, once it is under its name or given up.
    void release();

private:
    HANDLE held_ = INVALID_HANDLE_VALUE;
};

/*
 * Writes a file by way of a temporary one in the same folder, so the target is replaced in one
 * move when the content is complete. The calls go create, write, close, place; without a
 * successful place the destructor deletes the temporary file.
 */
#include "main/filetarget.h"

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/text.h>

#include "main/mainlib.h"
#include "objs/util.h"
#include "objs/utilwin.h"

namespace {
constexpr char kCantOpen[] = "can't open file %s";
constexpr char kCloseError[] = "error closing file %s";
} // namespace

void filetarget_error(LPCSTR format, LPCSTR name)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, name);
    util_appMessageBox(text, MB_OK | MB_ICONSTOP);
}

FileTarget::FileTarget(LPCSTR path) : path_(path) {}

FileTarget::~FileTarget()
{
    if (file_ != HFILE_ERROR)
        _lclose(file_);
    if (temporary_[0] != 0 && !placed_)
        DeleteFile(temporary_);
}

bool FileTarget::create()
{
    const std::string folder = extractPathParts(path_.c_str(), EPP_DRIVE | EPP_DIR);
    if (GetTempFileName(folder.empty() ? "." : folder.c_str(), main_getProgName(), 0, temporary_) != 0)
        file_ = _lcreat(temporary_, 0);
    if (file_ == HFILE_ERROR) {
        filetarget_error(kCantOpen, path_.c_str());
        return false;
    }
    return true;
}

bool FileTarget::close()
{
    // The handle is forgotten even if closing fails, so the destructor does not close it twice.
    const bool closed = _lclose(file_) == 0;
    file_ = HFILE_ERROR;
    if (!closed)
        filetarget_error(kCloseError, path_.c_str());
    return closed;
}

bool FileTarget::place(LPCSTR name)
{
    // An open file is refused. Without MOVEFILE_COPY_ALLOWED the move fails across volumes, so
    // name belongs on the target's volume.
    placed_ = file_ == HFILE_ERROR && MoveFileEx(temporary_, name, MOVEFILE_REPLACE_EXISTING);
    return placed_;
}

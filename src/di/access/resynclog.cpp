/*
 * Writes formatted lines to a log file in the user's application directory; until open() has
 * succeeded, write() drops its text, so callers need no check of their own.
 */
#include "di/resynclog.h"

#include <cstdarg>

#include <plat/kernel.h>
#include <plat/text.h>

#include "di/resynclinks.h"
#include "objs/profile.h"

bool ResyncLog::open()
{
    close();
    char path[MAX_PATH + sizeof RESYNC_LOG_NAME] = {};
    if (!getUserSpecificApplicationDirectory(path, TRUE))
        return false;
    lstrcat(path, RESYNC_LOG_NAME);
    // "n": a link planted under the log's name is not followed.
    file_ = plat_fopen(path, "wn");
    return file_ != nullptr;
}

void ResyncLog::write(LPCSTR format, ...)
{
    if (file_ == nullptr)
        return;
    char line[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    std::fputs(line, file_);
}

void ResyncLog::close()
{
    if (file_ != nullptr)
        std::fclose(file_);
    // Clearing the pointer makes a second close() do nothing and silences later writes.
    file_ = nullptr;
}

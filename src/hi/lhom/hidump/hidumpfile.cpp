/*
 * Writes dump text to one file, handing each piece to the system at once. open has to succeed
 * before put has any effect; it first closes a file still open, then maps the path and makes
 * missing folders. put formats one piece of text and turns each line feed into CR LF. close does
 * nothing on a closed file, so the destructor can call it in any state.
 */
#include "hidumpfile.h"

#include <cstdarg>
#include <filesystem>
#include <system_error>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/root.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "hi/hiframe.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"

void hidump_trace(int line, const char* text)
{
    if (objs_getGdwTraceClassesEnabled() & HIDUMP_TRACE_CLASS)
        TRACEFUNC(__FILE_NAME__, line, HIDUMP_TRACE_CLASS, text);
}

bool HiDumpFile::open(const char* path, bool append)
{
    close();
    std::string host;
    if (path == nullptr || !plat_mapPath(path, host)) {
        hidump_trace(__LINE__, TRACESTRING("Dump file %s refused.", path ? path : "(null)"));
        return false;
    }
    // "C:\TEMP" need not exist under a fresh platform root.
    std::error_code ignored;
    // The result is dropped because CreateFile then fails for a folder that is still missing.
    std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ignored);
    handle_ = CreateFile(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, append ? OPEN_EXISTING : CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) {
        hidump_trace(__LINE__, TRACESTRING("Dump file %s cannot be opened (error %lu).", path, GetLastError()));
        return false;
    }
    if (append)
        SetFilePointer(handle_, 0, nullptr, FILE_END);
    return true;
}

void HiDumpFile::put(const char* format, ...)
{
    if (!isOpen())
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    // Twice the line size covers the worst case, a line of nothing but line feeds.
    char text[2 * sizeof line];
    DWORD used = 0;
    for (const char* c = line; *c != '\0'; ++c) {
        if (*c == '\n')
            text[used++] = '\r';
        text[used++] = *c;
    }
    DWORD written = 0;
    WriteFile(handle_, text, used, &written, nullptr);
}

void HiDumpFile::close()
{
    if (!isOpen())
        return;
    const BOOL closed = CloseHandle(handle_);
    // Marked closed before the message is built, so a failed close is not tried again by the
    // destructor or a second call.
    handle_ = INVALID_HANDLE_VALUE;
    if (closed)
        return;
    char system[256];
    if (FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, system,
                      sizeof system, nullptr) == 0)
        system[0] = '\0';
    char text[512];
    wsprintf(text, "Error closing diagnostic dump file in C:\\TEMP.\n(Disk full?)\nSystem error msg:%s", system);
    const int shown =
        MessageBox(GetLastActivePopup(hi_mainWindow()), text, "File Close Problem", MB_OK | MB_ICONWARNING);
    LOCALASSERT(shown != 0);
}

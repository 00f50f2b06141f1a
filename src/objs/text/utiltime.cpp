/*
 * Formats local dates and times, taken from the clock, a time_t or a file's last write. Where a
 * caller passes an output buffer, it must be large enough, as no size is given.
 */
#include "objs/obufile.h"
#include "objs/util.h"

#include "plat/clock.h"
#include "plat/kernel.h"
#include "plat/text.h"

namespace {

int dayOfYear(const SYSTEMTIME& t)
{
    // Days before each month in a common year. In a leap year 1 March is 59 + 1 + 1 = 61.
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
    return before[(t.wMonth - 1) % 12] + t.wDay + (leap && t.wMonth > 2 ? 1 : 0);
}

LPSTR formatTimestamp(LPSTR out, const SYSTEMTIME& t)
{
    static const char* const days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    wsprintf(out, "%s %04d-%02d-%02d %02d:%02d:%02d (day-of-year=%03d)", days[t.wDayOfWeek % 7], t.wYear, t.wMonth,
             t.wDay, t.wHour, t.wMinute, t.wSecond, dayOfYear(t));
    return out;
}

} // namespace

int32_t util_getDateStamp(LPSTR out)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return wsprintf(out, "%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
}

std::string util_getTimeStamp(time_t t)
{
    // Zero stands for the present moment; the clock's count is divided down to seconds.
    if (t == 0)
        t = static_cast<time_t>(plat_wallClockNow() / 1000);
    struct tm local;
    char text[32] = "";
    // If the conversion fails, the text stays empty.
    if (localtime_r(&t, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

LPSTR obuGetCurrentTimestamp(LPSTR out)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return formatTimestamp(out, now);
}

LPSTR obuGetModTimestamp(LPSTR out, LPCSTR file)
{
    out[0] = '\0';
    HANDLE h = CreateFile(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return nullptr;
    FILETIME written, local;
    SYSTEMTIME t;
    // Stops at the first step that fails; the handle is closed either way, and the caller gets
    // null with an empty buffer.
    bool ok = GetFileTime(h, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
              FileTimeToSystemTime(&local, &t);
    CloseHandle(h);
    return ok ? formatTimestamp(out, t) : nullptr;
}

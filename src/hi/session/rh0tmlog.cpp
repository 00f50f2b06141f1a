/*
 * Times each request between rh0tm_entry and rh0tm_exit, which must be called in pairs: entry
 * opens the log and notes the start, exit writes the elapsed time and closes it. The open file,
 * request number and start time are process-wide, so requests must not overlap.
 */
#include "rh0tmlog.h"

#include <cstdio>

#include "plat/clock.h"
#include "plat/kernel.h"

namespace {

constexpr const char* kTimingLog = "rhomtm.log";
constexpr const char* kProbeLog = "_x.log";
constexpr int kProbeWrites = 10;

// False until the first successful open: that one starts the file afresh, later ones append.
bool g_used = false;
FILE* g_log = nullptr;
uint32_t g_requests = 0;
DWORD g_start = 0;

// The local date and time as a 24-character text ("Thu Dec 17 05:53:22 2026").
void writeDate(FILE* out)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The month shift turns 1 to 12 into 0 to 11: January gives 12 % 12 = 0, December 23 % 12 =
    // 11.
    std::fprintf(out, "%s %s %2u %02u:%02u:%02u %4u\n", days[now.wDayOfWeek % 7], months[(now.wMonth + 11) % 12],
                 now.wDay, now.wHour, now.wMinute, now.wSecond, now.wYear);
}

// What one open, append and close of a log costs, in milliseconds.
DWORD writeCost()
{
    // Creates the probe file first, so that the timed loop measures appends alone.
    if (FILE* probe = plat_fopen(kProbeLog, "w")) {
        std::fputs("\n", probe);
        std::fclose(probe);
    }
    const DWORD start = GetTickCount();
    for (int i = 0; i < kProbeWrites; ++i)
        if (FILE* probe = plat_fopen(kProbeLog, "a")) {
            std::fputs("\n", probe);
            std::fclose(probe);
        }
    // A whole-number average: 47 ms for ten writes reports 4.
    return (GetTickCount() - start) / kProbeWrites;
}

} // namespace

void rh0tm_entry(const char* function)
{
    g_log = plat_fopen(kTimingLog, g_used ? "a" : "w");
    if (!g_log)
        return;
    if (!g_used) {
        g_used = true;
        std::fputs("RHOM start at ", g_log);
        writeDate(g_log);
        std::fprintf(g_log, "overhead for file open/close per HOM call: %lu msec\n",
                     static_cast<unsigned long>(writeCost()));
        std::fputs("\n", g_log);
    }
    std::fputs("\n", g_log);
    ++g_requests;
    std::fprintf(g_log, "request %4u entry: %s\n", g_requests, function);
    // Taken last, so that writing the entry lines is not counted.
    g_start = GetTickCount();
}

void rh0tm_exit()
{
    if (!g_log)
        return;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    std::fprintf(g_log, "request %4u exit : %lu msec elapsed\n", g_requests,
                 static_cast<unsigned long>(GetTickCount() - g_start));
    std::fclose(g_log);
    g_log = nullptr;
}

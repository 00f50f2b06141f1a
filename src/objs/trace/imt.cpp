/*
 * Keeps a process-wide log of timed text lines in memory as a linked list, oldest first, and drops
 * entries from the old end when a new one would reach the size limit. A trace call first gives the
 * calling thread's hook the chance to take it, then makes sure the start time is set, reads the
 * tick and hands the text to imt_record. That call appends the entry and, while an immediate file
 * is open, writes the same line there at once. imt_write prints the list to a file and leaves it
 * as it was. The options may be read or changed at any time and act on later records.
 */
#include "objs/imt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "imtstate.h"
#include "objs/imthook.h"
#include "objs/objs.h"
#include "objs/profile.h"
#include "plat/clock.h"
#include "plat/ini.h"
#include "plat/kernel.h"

namespace {

constexpr uint32_t kEntryOverhead = 16;
constexpr uint32_t kUnit = 1024;

// One heap block per entry; the text follows the head.
struct Entry {
    uint32_t length;
    uint32_t ms; // since the start tick
    Entry* next;
};
static_assert(sizeof(Entry) == kEntryOverhead, "an entry's head is what it is counted with");

// The list ends are both null or both set. The limit counts units of 1024 bytes, while bytesUsed
// counts bytes: each entry's text without its terminator, plus 16 for its head.
struct Trace {
    bool initialised;
    bool disabled;
    DWORD startTick;
    time_t startTime;
    uint32_t limit;
    uint64_t bytesUsed;
    uint32_t written;
    uint32_t discarded;
    Entry* oldest;
    Entry* newest;
    FILE* immediate;
    int32_t excluded[IMT_MAX_EXCLUDED];
    int32_t excludedCount;
};

Trace g_trace;

thread_local TraceHook t_traceHook = nullptr;

char* textOf(Entry* e)
{
    return reinterpret_cast<char*>(e + 1);
}

void discardOldest()
{
    Entry* e = g_trace.oldest;
    g_trace.oldest = e->next;
    // With the last entry gone the new end must go too, or imt_record would link the next entry to
    // a freed block.
    if (!g_trace.oldest)
        g_trace.newest = nullptr;
    // The subtraction is capped at the current sum, so the unsigned count stops at 0 and cannot
    // wrap.
    g_trace.bytesUsed -= std::min<uint64_t>(g_trace.bytesUsed, e->length + kEntryOverhead);
    ++g_trace.discarded;
    std::free(e);
}

void writeLine(FILE* file, Entry* e)
{
    // An entry at 61234 ms lies 61 seconds after the start time and prints ".234" after the clock.
    time_t when = g_trace.startTime + static_cast<time_t>(e->ms / 1000);
    struct tm local;
    char clock[16] = "";
    if (localtime_r(&when, &local))
        std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    std::fprintf(file, "%s.%03lu: %.*s\n", clock, static_cast<unsigned long>(e->ms % 1000), static_cast<int>(e->length),
                 textOf(e));
}

// Every run of decimal digits is one number.
void readExclusions(const char* value)
{
    g_trace.excludedCount = 0;
    for (const char* p = value; *p && g_trace.excludedCount < IMT_MAX_EXCLUDED;) {
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        int64_t number = 0;
        // Capping after each digit keeps the product far inside 64 bits; a run too long for an
        // int32_t is stored as INT32_MAX.
        for (; *p >= '0' && *p <= '9'; ++p)
            number = std::min<int64_t>(number * 10 + (*p - '0'), INT32_MAX);
        g_trace.excluded[g_trace.excludedCount++] = static_cast<int32_t>(number);
    }
}

// The former file is closed first, so reading the options again can switch files; an empty name
// turns immediate output off.
void openImmediate(const char* name)
{
    if (g_trace.immediate)
        std::fclose(g_trace.immediate);
    g_trace.immediate = name[0] ? plat_fopen(name, "w") : nullptr;
}

} // namespace

// Returns the hook that was set before, so a caller can put it back afterwards; null ends hooking
// for this thread.
TraceHook imt_setThreadTraceHook(TraceHook hook)
{
    const TraceHook before = t_traceHook;
    t_traceHook = hook;
    return before;
}

bool imt_hooked()
{
    if (t_traceHook == nullptr)
        return false;
    t_traceHook();
    return true;
}

// The tick and the wall clock are read together, because writeLine later adds tick differences to
// this wall time. Later calls change nothing.
bool imt_begin()
{
    if (g_trace.initialised)
        return false;
    g_trace.initialised = true;
    g_trace.startTick = timeGetTime();
    g_trace.startTime = static_cast<time_t>(plat_wallClockNow() / 1000);
    g_trace.limit = IMT_DEFAULT_LIMIT;
    return true;
}

void imt_record(const char* text, DWORD tick)
{
    if (g_trace.disabled)
        return;
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    uint64_t size = static_cast<uint64_t>(length) + kEntryOverhead;
    // The division rounds down: with a limit of 1, a total of 1023 bytes still fits. At 1000 bytes
    // used, a text of 10 characters needs 26, and 1026 / 1024 reaches 1, so the oldest entry goes.
    while ((g_trace.bytesUsed + size) / kUnit >= g_trace.limit) {
        // By this point the list has been emptied. A limit of 0 brings every record here.
        if (!g_trace.oldest)
            return; // larger than the whole trace
        discardOldest();
    }
    // Never the pools' allocator: the trace also runs on the way to the
    // out-of-memory stop, and a failure here only drops the entry.
    auto* e = static_cast<Entry*>(std::malloc(size + 1));
    if (!e)
        return;
    e->length = length;
    // Unsigned subtraction gives the right distance even when the tick counter has wrapped since
    // the start.
    e->ms = tick - g_trace.startTick;
    e->next = nullptr;
    std::memcpy(textOf(e), text, length + 1);
    if (g_trace.newest)
        g_trace.newest->next = e;
    else
        g_trace.oldest = e;
    g_trace.newest = e;
    g_trace.bytesUsed += size;
    ++g_trace.written;
    if (g_trace.immediate) {
        writeLine(g_trace.immediate, e);
        // Flushed per line, so that the lines are out of the process's buffer if it ends abruptly.
        std::fflush(g_trace.immediate);
    }
}

bool imt_isExcluded(int32_t number)
{
    imt_begin();
    return std::find(g_trace.excluded, g_trace.excluded + g_trace.excludedCount, number) !=
           g_trace.excluded + g_trace.excludedCount;
}

void imt_set_options()
{
    imt_begin();
    LPCSTR file = getProfileName();
    // A negative setting becomes 0. Lowering the limit frees nothing here; the next record does
    // that.
    g_trace.limit = static_cast<uint32_t>(
        std::max(0, static_cast<INT>(GetPrivateProfileInt("qavtrace", "IMTCapLimit", IMT_DEFAULT_LIMIT, file))));
    g_trace.disabled = GetProfileBoolean("qavtrace", "IMTDisabled");
    char value[1024];
    GetPrivateProfileString("qavtrace", "excludeTID", "", value, sizeof value, file);
    readExclusions(value);
    char immediate[MAX_PATH];
    GetPrivateProfileString("qavtrace", "IMTImmediate", "", immediate, sizeof immediate, file);
    openImmediate(immediate);
}

int32_t imt_setlim(int32_t limit)
{
    imt_begin();
    g_trace.limit = static_cast<uint32_t>(std::max(0, limit));
    return limit;
}

void imt_trace(LPCSTR text)
{
    if (imt_hooked())
        return;
    imt_begin();
    imt_record(text, timeGetTime());
}

void imt_printf(LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    imt_vprintf(format, args);
    va_end(args);
}

// The tick is read before formatting, so the entry carries the time of the call. A longer result
// is cut to IMT_PRINTF_MAX - 1 characters.
void imt_vprintf(LPCSTR format, va_list args)
{
    if (imt_hooked())
        return;
    imt_begin();
    DWORD tick = timeGetTime();
    char text[IMT_PRINTF_MAX];
    std::vsnprintf(text, sizeof text, format, args);
    imt_record(text, tick);
}

// Returns 0 without touching the file while the trace is disabled, -1 when the file cannot be
// opened, and otherwise the result of closing it. A second call writes the same entries again.
int imt_write(LPCSTR file, LPCSTR mode)
{
    imt_begin();
    if (g_trace.disabled)
        return 0;
    FILE* out = plat_fopen(file, mode);
    if (!out)
        return -1;
    struct tm start {};
    localtime_r(&g_trace.startTime, &start);
    std::fprintf(out, "\ntrace started on: %04d-%02d-%02d %02d:%02d:%02d\n", start.tm_year + 1900, start.tm_mon + 1,
                 start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec);
    std::fprintf(out, "number of trace entries written  : %6lu\n", static_cast<unsigned long>(g_trace.written));
    std::fprintf(out, "number of trace entries discarded: %6lu\n", static_cast<unsigned long>(g_trace.discarded));
    std::fprintf(out, "number of bytes used by trace    : %6lu\n", static_cast<unsigned long>(g_trace.bytesUsed));
    for (Entry* e = g_trace.oldest; e; e = e->next)
        writeLine(out, e);
    return std::fclose(out);
}

// A null key means no condition; otherwise the named profile switch must be on.
int imt_WriteOnCondition(LPCSTR key, LPCSTR file, LPCSTR mode)
{
    if (key && !GetProfileBoolean("qavtrace", key))
        return 0;
    return imt_write(file, mode);
}

DWORD imt_timerstart(DWORD* tick)
{
    *tick = timeGetTime();
    return *tick;
}

// The difference is unsigned, so one wrap of the counter between start and now does no harm.
DWORD imt_elapsed(DWORD tick)
{
    return timeGetTime() - tick;
}

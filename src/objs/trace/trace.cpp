/*
 * Appends diagnostic lines to a text file named after the program, opening and closing it around
 * each line. The first successful open of a run empties the file and writes two heading lines;
 * later ones append. TRACESTRING formats a message that can then be passed to TRACEFUNC.
 */
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include <plat/windows.h>

#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"

namespace {

bool g_traceCreated = false;
bool g_traceFailureNoted = false;

FILE* openTraceFile()
{
    char name[OBJS_PROG_NAME_SIZE + 8];
    wsprintf(name, "%s.TRC", oglobals_getProgName());
    if (g_traceCreated)
        return plat_fopen(name, "a");
    FILE* out = plat_fopen(name, "w");
    if (!out)
        return nullptr;
    // Set only once the file is open, so after a failure the next call tries to create it again.
    g_traceCreated = true;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    // Every line starts with "Error": the formatting tool that reads the
    // file expects it.
    std::fprintf(out, "Error MARLOCK\\MARLOCK.C 1: Trace created with version %s at %s\n", getShortNameCurrentVersion(),
                 date);
    std::fprintf(out, "Error Ignore the \"Error\" on each line, it is a requirement of the formatting tool.\n");
    return out;
}

} // namespace

void TRACEFUNC(LPCSTR sourceFile, int line, uint32_t classValue, LPCSTR message)
{
    // A null message becomes an empty text, and the copy is cut to fit TRACE_MAX.
    LPSTR text = RingString(0);
    safe_lstrcpyWithTrunc(text, message ? message : "", TRACE_MAX);
    FILE* out = openTraceFile();
    if (!out) {
        // Tracing is a diagnostic aid; a folder that cannot take the file
        // must not end the program.
        if (!g_traceFailureNoted)
            imt_printf("trace file %s.TRC cannot be written; tracing goes on without it", oglobals_getProgName());
        // Keeps the note in the memory trace to one per run, however many calls fail.
        g_traceFailureNoted = true;
        return;
    }
    char classText[16];
    if (classValue == TC_SNAKE1)
        lstrcpy(classText, "TC_SNAKE1");
    else
        wsprintf(classText, "TC=%lX", classValue);
    std::fprintf(out, "Error %s %d: %s %s\n", sourceFile ? sourceFile : "", line, classText, text);
    std::fclose(out);
}

LPSTR TRACESTRING(LPCSTR format, ...)
{
    // The caller gets the ring buffer itself, not a copy of its own.
    LPSTR text = RingString(0);
    va_list args;
    va_start(args, format);
    wvsprintf(text, format, args);
    va_end(args);
    return text;
}

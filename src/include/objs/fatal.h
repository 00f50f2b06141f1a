// Internal failures and the other fatal exits, the error dump KWBERR.LOG and
// the trace file KWB.TRC. The exits end the program; how it ends is
// replaceable, so that tests can turn an internal failure into an exception
// and check for it. User-interface thread only.
#pragma once

#include <cstdint>

#include "plat/core.h"

enum FATALEND {
    FATALEND_ASSERT = 1,      // LocalAssertFail
    FATALEND_OUTOFMEMORY = 2, // fatalErrOutOfMemory
};

// Called by the assertion and the out-of-memory stop once the fatal-error
// flag is set and before anything is written, shown or logged off: a hook
// that throws leaves no dump, box or logoff behind. After a hook that
// returns the exit goes on and ends in abort(). file and line name the
// failed check (null and 0 for out of memory).
typedef void (*FatalEndHook)(FATALEND kind, const char* file, int line);

// Installs hook (null: none); returns the previous one.
FatalEndHook objs_setFatalEndHook(FatalEndHook hook);
// For the calling thread alone, a hook called first, before anything of the
// exit is done, which must not return (it throws): a worker thread hands the
// failure to the thread that started its work. Returns the previous one.
FatalEndHook objs_setThreadFatalEndHook(FatalEndHook hook);
// The failed check of the last internal failure, "<file>\\<line>"; empty
// before the first. Set before the hook runs, so that code catching what a
// test's hook throws can say what broke.
LPCSTR objs_lastInternalFailure();

// Writes the error dump and the in-memory trace after it, shows the
// controlled-exit box, logs the host session off and ends abnormally.
[[noreturn]] void LocalAssertFail(const char* file, int line);

// Gives back the pools' last-resort reserve first, so that the stop can
// still be shown, then ends abnormally.
[[noreturn]] void fatalErrOutOfMemory();

// Sets the cannot-continue flag, has the main window close itself and ends
// the process with exit code 0.
[[noreturn]] void cleanupAndExitImmediately();

// The immediate exit has begun (the program is closing its windows and will
// end): lists are no longer freed. Set by the immediate exit; tests set it
// directly.
int32_t getCannotContinue();
int32_t setCannotContinue(int32_t on);

// The session library the fatal path logs off through, by its module name,
// and its logoff export, called with the address of the conversation handle.
constexpr char FATAL_SESSION_MODULE[] = "qavrhm32";
constexpr char FATAL_SESSION_LOGOFF[] = "rh0_logoff";
typedef int32_t (*RH0LOGOFF)(HANDLE* conversation);

// The error dump: "KWBERR.LOG" in the folder of "ERRLOGDIR" when that has a
// drive and a folder, else beside this library's file. A file that does not
// begin with "STARTDUMP" is left as it is. Returns the dump's path (empty
// when the library's file is not known).
constexpr char FATAL_DUMP_FILE[] = "KWBERR.LOG";
LPCSTR dumpStack(LPCSTR text);

// Appends one line "Error <file> <line>: <class> <message>" to the trace
// file <short program name>.TRC in the current folder, creating it afresh
// with two header lines at the first call of the process. The caller tests
// the class mask first. A file that cannot be written is noted once in the
// in-memory trace and otherwise ignored.
constexpr int32_t TRACE_MAX = 1024;
constexpr uint32_t TC_SNAKE1 = 1; // diagram layout
void TRACEFUNC(LPCSTR sourceFile, int line, uint32_t classValue, LPCSTR message);
// Formats as wsprintf does into a scratch string, cut to TRACE_MAX - 1
// characters.
LPSTR TRACESTRING(LPCSTR format, ...);

// Checks a condition that only a fault of the program can break.
#define LOCALASSERT(cond)                                                                                              \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            LocalAssertFail(__FILE_NAME__, __LINE__);                                                                  \
    } while (0)

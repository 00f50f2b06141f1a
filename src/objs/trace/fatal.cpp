/*
 * Ends the process after a failed assertion or when memory runs out. The calling thread's hook
 * comes first, then beginFatalExit with the process-wide hook, then the message box, and last the
 * abort. A hook that returns lets the exit go on. An assertion also writes the dump, logs off the
 * host session and closes the tracked files before it aborts.
 */
#include "objs/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "dumpstack.h"

#include <plat/windows.h>

#include "objs/filetrack.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/undocheck.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_CONTROLLED_EXIT = 3340;
constexpr int32_t MSG_MORE_INFO_IN = 5878;
constexpr int32_t MSG_IF_PRESENT = 5879;
constexpr int32_t MSG_OUT_OF_MEMORY = 5880;
constexpr int32_t FATAL_MESSAGE_SIZE = 512;

FatalEndHook g_fatalEnd = nullptr;
// A thread other than the user interface's hands its exits to the thread
// that started its work, which ends the program as it would have.
thread_local FatalEndHook t_handOver = nullptr;
int32_t g_cannotContinue = 0;
char g_message[FATAL_MESSAGE_SIZE];
char g_lastFailure[FATAL_MESSAGE_SIZE];
bool g_inFatalExit = false;

void beginFatalExit(FATALEND kind, const char* file, int line)
{
    setFatalErr(1);
    // Runs before the test for a nested exit, so a hook that leaves without returning does not
    // mark the exit as begun.
    if (g_fatalEnd)
        g_fatalEnd(kind, file, line);
    // A failure inside the exit itself ends the process at once rather than
    // running the exit again.
    if (g_inFatalExit)
        std::abort();
    g_inFatalExit = true;
}

// The boxes of the fatal exits: system-modal, over whatever has the focus.
void showFatalBox(LPCSTR text)
{
    MessageBox(GetFocus(), text, oglobals_getAppName(), MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
}

void showFatalMessage(LPCSTR text)
{
    showFatalBox(text);
    if (getAutoUndoCheckInProgress())
        showFatalBox("Auto undo checking was in progress");
    if (getInHouse())
        DebugBreak();
}

// Logs the host session off through the session library's own export, when
// there is a session and the library is loaded, and unloads the library.
void logOffHost()
{
    // The logoff needs both a conversation and a loaded library, but the library is released even
    // without a conversation.
    HANDLE conversation = getConvHandle();
    HMODULE session = objs_getQAVRHOMWInst();
    if (conversation && session) {
        // Takes a second reference to the library, given back below apart from the one held in
        // session.
        HMODULE module = LoadLibrary(FATAL_SESSION_MODULE);
        auto logoff = module ? reinterpret_cast<RH0LOGOFF>(GetProcAddress(module, FATAL_SESSION_LOGOFF)) : nullptr;
        if (logoff)
            logoff(&conversation);
        else if (getInHouse())
            LOCALASSERT(util_appMessageBox("in-house msg: assert couldn't load rh0_logoff function",
                                           MB_ICONEXCLAMATION | MB_TASKMODAL) != 0);
        if (module)
            FreeLibrary(module);
    }
    if (session) {
        FreeLibrary(session);
        // Cleared so that nobody uses the handle after the unload.
        objs_setQAVRHOMWInst(nullptr);
    }
}

} // namespace

FatalEndHook objs_setFatalEndHook(FatalEndHook hook)
{
    // The previous hook is returned so that the caller can put it back.
    FatalEndHook previous = g_fatalEnd;
    g_fatalEnd = hook;
    return previous;
}

LPCSTR objs_lastInternalFailure()
{
    return g_lastFailure;
}

FatalEndHook objs_setThreadFatalEndHook(FatalEndHook hook)
{
    FatalEndHook previous = t_handOver;
    t_handOver = hook;
    return previous;
}

void LocalAssertFail(const char* file, int line)
{
    // Comes before any of the shared buffers is written, so a worker whose hook does not return
    // leaves them untouched.
    if (t_handOver != nullptr)
        t_handOver(FATALEND_ASSERT, file, line);
    // Has its own buffer because g_message is reused for the box, and is filled first so that the
    // hook can already read it.
    std::snprintf(g_lastFailure, sizeof g_lastFailure, "%s\\%d", file ? file : "", line);
    beginFatalExit(FATALEND_ASSERT, file, line);
    if (!file)
        file = "";
    wsprintf(g_message, "%s\\%d", file, line);
    char dumpPath[MAX_PATH];
    // Copied out of dumpStack's static buffer, which another dump would overwrite.
    lstrcpyn(dumpPath, dumpStack(g_message), sizeof dumpPath);
    // Asked again because dumpStack returns the path even when the file begins with something else
    // and was left alone.
    if (dumpPath[0] && dumpStack_mayWrite(dumpPath))
        imt_write(dumpPath, "a");
    // The catalogue text is the format and must take two strings and a number, in this order.
    wsprintf(g_message, RingString(MSG_CONTROLLED_EXIT), getShortNameCurrentVersion(), file, line);
    if (dumpPath[0]) {
        // The variant that cuts silently, since the plain one could put up a warning box in the
        // middle of the exit.
        safe_lstrcatWithTrunc(g_message, "\r\n\r\n", FATAL_MESSAGE_SIZE);
        safe_lstrcatWithTrunc(g_message, RingString(MSG_MORE_INFO_IN), FATAL_MESSAGE_SIZE);
        safe_lstrcatWithTrunc(g_message, dumpPath, FATAL_MESSAGE_SIZE);
        safe_lstrcatWithTrunc(g_message, RingString(MSG_IF_PRESENT), FATAL_MESSAGE_SIZE);
    }
    showFatalMessage(g_message);
    logOffHost();
    // Must come before abort, which runs no destructors.
    filetrack_closeAll();
    std::abort();
}

void fatalErrOutOfMemory()
{
    if (t_handOver != nullptr)
        t_handOver(FATALEND_OUTOFMEMORY, nullptr, 0);
    op_freeLastResortMem();
    beginFatalExit(FATALEND_OUTOFMEMORY, nullptr, 0);
    // RingString writes into a ring that already exists, so the text needs no new buffer.
    showFatalMessage(RingString(MSG_OUT_OF_MEMORY));
    std::abort();
}

void cleanupAndExitImmediately()
{
    // Set before WM_CLOSE, so that code handling the message can already see it.
    setCannotContinue(1);
    if (HWND main = objs_getMainHwnd())
        SendMessage(main, WM_CLOSE, 0, 0);
    // Unlike abort, this runs the atexit handlers and the static destructors.
    std::exit(0);
}

int32_t getCannotContinue()
{
    return g_cannotContinue;
}

// Returns the value just set, not the previous one as the hook setters do.
int32_t setCannotContinue(int32_t on)
{
    g_cannotContinue = on;
    return on;
}

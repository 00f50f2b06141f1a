/*
 * Starts and ends the library and keeps the state its user interface helpers share: window,
 * caption, program name and two callbacks. hi_Init must run first, since it fills that state and
 * sets up the host calls, caches and undo unit; hi_Term takes these down again but leaves the
 * window and texts in place. The remaining functions forward to the rh layer, check state between
 * commands, or show messages with the stored caption and window.
 */
#include "hi/hiframe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hihostcalls.h"
#include "hi/hiprod.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "hi/lhcache.h"
#include "hi/rhomconv.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MSG_CANNOT_CONTINUE = 6931;
constexpr uint32_t HI_FILEIO_TEXT_SIZE = 255;
constexpr uint32_t HI_CONCAT_SIZE = 200;

struct Frame {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    char caption[HI_CAPTION_SIZE] = {};
    char progName[HI_PROGNAME_SIZE] = {};
    RHDISPLAYHIERROR display = nullptr;
    HIVOLSERCOPY volserCopy = nullptr;
};

// The function-local static is built on first use, so a callback can be registered before hi_Init
// has run.
Frame& frame()
{
    static Frame f;
    return f;
}

HWND boxOwner()
{
    // An open dialog becomes the owner in place of the main window, so the message box appears
    // above that dialog and blocks it. Without a main window the box has no owner.
    return frame().mainWindow != nullptr ? GetLastActivePopup(frame().mainWindow) : nullptr;
}

} // namespace

int32_t hi_Init(HINSTANCE instance, HWND mainWindow)
{
    Frame& f = frame();
    f.instance = instance;
    f.mainWindow = mainWindow;
    LOCALASSERT(getCurrentVersion() == HI_FILE_VERSION);
    LOCALASSERT(getCurrentMinorVersion() == HI_FILE_MINOR_VERSION);
    // lstrcpyn cuts a long name to fit and still terminates it.
    lstrcpyn(f.caption, oglobals_getAppName(), sizeof f.caption);
    lstrcpyn(f.progName, oglobals_getProgName(), sizeof f.progName);
    hi_setHostState(HISTATE_IDLE);
    // Must start out null, because hiDoBetweenCommandActions asserts that no updates are pending.
    GstaHiUpdates = nullptr;
    hi_setDataSetUpdated(0);
    hi_newDevTypeChanges();
    lh_initCaches();
    // A backend that a test installed before start-up stays in place.
    if (RHHostCalls* installed = rh_installHostCalls(&hi_hostCalls()))
        rh_installHostCalls(installed);
    rh_Init(instance, mainWindow);
    // The rh layer receives lh_clearCaches as a callback. The caches are initialised earlier in
    // this function, so the callback has something valid to clear.
    rh_setPtrToHIlhReset(lh_clearCaches);
    undo_initUOW();
    chpidTypeSet_createBuiltIn();
    return 1;
}

int32_t hi_Term()
{
    hitable_destroy();
    rhTerm();
    // Installing null hands back the current backend. If that is not this library's own object,
    // someone else installed it, and it is put back, matching what hi_Init does.
    if (RHHostCalls* installed = rh_installHostCalls(nullptr); installed != &hi_hostCalls())
        rh_installHostCalls(installed);
    lh_termCaches();
    if (GstaHiDevTypeChanges != nullptr)
        GstaHiDevTypeChanges = sta_del(GstaHiDevTypeChanges);
    hi_freeStringArrays();
    return 1;
}

void hi_initConfig()
{
    hiReleaseProdFileResources();
    hiReinitCacheToSmallAndEmpty();
    hifind_resetLookupTables();
}

HWND hi_mainWindow()
{
    return frame().mainWindow;
}

LPCSTR hi_caption()
{
    return frame().caption;
}

LPCSTR hi_progName()
{
    return frame().progName;
}

int32_t hirh_setGdwTraceClassesEnabled(uint32_t mask)
{
    return rh_setGdwTraceClassesEnabled(mask);
}

char* hi_rhCvtASCIItoEBCDIC(char* text)
{
    return rhCvtASCIItoEBCDIC(text);
}

char* hi_rhCvtEBCDICtoASCII(char* text)
{
    return rhCvtEBCDICtoASCII(text);
}

int32_t hi_rhomSupports(int32_t level)
{
    // Turns a yes/no answer into a return code: supported becomes 0, so callers must not test the
    // result as a boolean.
    return rhomSupports(level) ? 0 : RH_RC_NOT_SUPPORTED;
}

int32_t hiHostEnhancedForVOLSERs()
{
    return rhHostEnhancedForVOLSERs();
}

int32_t hiSetNLTTrace(int32_t value)
{
    return rhSetNLTTrace(value);
}

int32_t hiGetNLTTrace()
{
    return rhGetNLTTrace();
}

int32_t hiDoBetweenCommandActions()
{
    // A command must leave no pending updates and an empty device type change list; a list that
    // exists with size 0 is fine.
    LOCALASSERT(GstaHiUpdates == nullptr);
    LOCALASSERT(GstaHiDevTypeChanges == nullptr || sta_size(GstaHiDevTypeChanges) == 0);
    return 0;
}

void hi_setPtrToDiDisplayHIError(RHDISPLAYHIERROR display)
{
    frame().display = display;
    rh_setPtrToDiDisplayHIError(display);
}

HIVOLSERCOPY hi_setPtrToDiVOLSER_copyToPhysical(HIVOLSERCOPY copy)
{
    LOCALASSERT(copy != nullptr);
    frame().volserCopy = copy;
    return copy;
}

HIVOLSERCOPY hi_ptrToDiVOLSER_copyToPhysical()
{
    return frame().volserCopy;
}

void hi_resetPtrToDiVOLSER_copyToPhysical()
{
    frame().volserCopy = nullptr;
}

void hiDisplayHIRCAndKeepAlive(int32_t code)
{
    // With no callback registered the code is dropped silently, unlike hiDisplayHIRCAndDie, which
    // asserts that there is one.
    if (frame().display != nullptr)
        frame().display(nullptr, code);
}

void hiShowInformation(LPCSTR text)
{
    HCURSOR cursor = GetCursor();
    MessageBeep(0);
    // MessageBox returns 0 when it could not be shown, which is treated here as running out of
    // memory. The cursor is restored before that check.
    const int shown = MessageBox(boxOwner(), text, frame().caption, MB_OK | MB_ICONINFORMATION);
    SetCursor(cursor);
    if (shown == 0)
        fatalErrOutOfMemory();
}

void hiDisplayHIRCAndDie(int32_t code)
{
    LOCALASSERT(frame().display != nullptr);
    frame().display(nullptr, code);
    hiShowInformation(RingString(MSG_CANNOT_CONTINUE));
    cleanupAndExitImmediately();
}

void hiFileIOProblem(LPCSTR description, LPCSTR fileName)
{
    // errno is read here, before the message box call can change it. Callers must likewise call
    // this directly after the failed operation.
    const char* parts[] = {"File: ", fileName, "\n\n", description, "\n\n", std::strerror(errno)};
    char text[HI_FILEIO_TEXT_SIZE] = {};
    size_t used = 0;
    for (const char* part : parts) {
        // One byte stays reserved for the terminator, so at most 254 characters are used. With a
        // 300 character file name, "File: " takes 6, the name is cut to 248, and the later parts
        // add nothing.
        const size_t room = sizeof text - 1 - used;
        const size_t length = std::min(std::strlen(part), room);
        std::memcpy(text + used, part, length);
        used += length;
    }
    MessageBox(boxOwner(), text, "File I/O Problem", MB_OK | MB_ICONWARNING);
}

LPSTR hiConcatToStatic(LPCSTR first, LPCSTR second)
{
    // The buffer is shared by all calls, so a result lasts only until the next call, and neither
    // argument may be an earlier result.
    static char joined[HI_CONCAT_SIZE];
    const size_t a = std::strlen(first), b = std::strlen(second);
    LOCALASSERT(a + b <= HI_CONCAT_SIZE - 1);
    std::memcpy(joined, first, a);
    // Copying b + 1 bytes brings the terminator along. That is why the lengths may add up to 199
    // in a buffer of 200.
    std::memcpy(joined + a, second, b + 1);
    return joined;
}

// The host call path: the guards against states in which the host must not
// be touched, the pending-change marks, the watchdog around the exchange,
// the judgement of the host's return code, the last call's state and its
// host messages, the failed exchanges that fail the call (and end a session
// whose conversation is gone), and the host's answers after which its state
// is unknown and the program ends.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hi/rh0.h"
#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhdaicount.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhmcf.h"
#include "hi/rhomconv.h"
#include "hi/rhsession.h"
#include "hi/rhwatchdog.h"
#include "objs/bebytes.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/objs.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/status.h"
#include "objs/util.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/wm.h"
#include "rhbind.h"

namespace {

constexpr int32_t MSG_CONVERSION_FAILED = 3341; // 3341 to 3343 for 991 to 993
constexpr int32_t MSG_HOST_RC16 = 3344;
constexpr int32_t MSG_HOST_ABEND = 3086;
constexpr int32_t MSG_HOST_ABEND_MORE = 3087;
constexpr int32_t MSG_UPDATE_IN_RESYNC = 5148;
constexpr uint32_t MESSAGE_TEXT_SIZE = 1024;
constexpr uint32_t REMOTE_MESSAGE_SIZE = 256;
constexpr int32_t TRACE_CALL_PATH = 40000;

struct LastCall {
    uint32_t returnCode = 0;
    uint32_t reasonCode = 0;
    uint32_t messageCount = 0;
    uint32_t messageSize = 0;
};

LastCall g_last;
RHExchangeCount g_exchanges{};
uint8_t* g_pendingMessages = nullptr;
int32_t g_showAll = 1;
int32_t g_promptOnly = 0;
int32_t g_recursiveOnly = 0;
int32_t g_shownOnce = 0;
int32_t g_keepOutput = 0;
bool g_exchangeFailed = false; // the last exchange brought no reply
int32_t g_nltTrace = 0;
RHDISPLAYHIERROR g_display = nullptr;
RHLHRESET g_lhReset = nullptr;

// The category of a failed request by its function.
uint32_t categoryOf(uint32_t function)
{
    switch (function) {
    case HRB_DEFINE:
    case HRB_COPY:
    case HRB_IDELETE:
    case HRB_ADD:
    case HRB_UPDATE:
    case HRB_DELETE:
    case HRB_CONNECT:
    case HRB_DISCONNECT:
        return 0x40000000;
    case HRB_INITCHANGE:
    case HRB_COMMIT:
    case HRB_BACKOUT:
        return 0x10000000;
    default:
        return 0x20000000;
    }
}

void showTaskModal(LPCSTR text, UINT icon)
{
    MessageBox(objs_getMainHwnd(), text, oglobals_getAppName(), icon | MB_TASKMODAL);
}

// Marks the request for a pending change or trace; true when it is a commit.
bool markRequest(uint8_t* hrb)
{
    bool commit = le_get32(hrb + HRB_FUNCTION) == HRB_COMMIT;
    switch (rhTakePendingChangeMark()) {
    case 2:
        hrb[HRB_COMMIT_INITCHANGE] = 'Y';
        commit = true;
        break;
    case 1:
        hrb[HRB_INITCHANGE_FLAG] = 'Y';
        break;
    default:
        break;
    }
    if (g_nltTrace)
        hrb[HRB_TRACE_FLAG] = 'Y';
    return commit;
}

// The DAI fields travel in host order; the count of a reply that has one
// is recorded for the attachment check.
void takeDAICount(uint8_t* hrb)
{
    const uint32_t defined = be_get32(hrb + HRB_DAI_DEFINED);
    const uint32_t count = be_get32(hrb + HRB_DAI_COUNT);
    le_put32(hrb + HRB_DAI_DEFINED, defined);
    le_put32(hrb + HRB_DAI_COUNT, count);
    if (static_cast<int32_t>(defined) <= 0)
        return;
    char line[80];
    std::snprintf(line, sizeof line, "rhomCall: DAI count received: %lu", static_cast<unsigned long>(count));
    imt_trace(line);
    rhSetDAICount(count);
}

void afterSuccess(uint8_t* hrb, int32_t update, bool commit, const char* name)
{
    if (update) {
        LOCALASSERT(!getConfigIsProd());
        rhResetLocalCache();
    }
    if (commit) {
        setHOMCommitSucceeded(1);
        if (rh_getMCFenabled() && !rh_isNullToken(hrb + HRB_PTOK))
            rh_setPTOK(hrb + HRB_PTOK, 0);
    }
    char value[8];
    if (getInHouse() && GetEnvironmentVariable("RHTRACE", value, sizeof value) > 0) {
        char text[MESSAGE_TEXT_SIZE];
        std::snprintf(text, sizeof text, "RHTRACE...\nRH call = '%s'\n", name);
        MessageBox(objs_getMainHwnd(), text, oglobals_getAppName(), MB_OK);
    }
    takeDAICount(hrb);
}

// Set when a transport failure ended the session, for the rest of the
// command that met it: its later requests fail as the first did, and are
// not told again.
bool g_sessionLost = false;

// The session ends as a logoff ends it: the conversation closed and the
// program standalone from here on, as the status bar says.
void endLostSession()
{
    rhInitHOM_cleanUp(1);
    g_sessionLost = true;
    setKWBMode(KWBMODE_STANDALONE);
    status_setFieldText(1, RingString(MSGID_STANDALONE));
}

void showMessagesOfSuccess(uint32_t returnCode)
{
    if (!g_showAll || !(returnCode == 4 || (returnCode == 0 && g_last.messageCount > 0)))
        return;
    if (!g_promptOnly) {
        rhDisplayLastError();
    } else if (!g_shownOnce) {
        rhDisplayLastError();
        g_shownOnce = 1;
    }
}

} // namespace

void rhShowSessionError(int32_t code)
{
    if (getRunningStandalone() || rhSessionLibraryMissing())
        return;
    if (code >= static_cast<int32_t>(RHOM_CONV_UNKNOWN_TYPE) && code <= static_cast<int32_t>(RHOM_CONV_BAD_LENGTH)) {
        MessageBox(objs_getMainHwnd(), RingString(MSG_CONVERSION_FAILED + code - RHOM_CONV_UNKNOWN_TYPE),
                   oglobals_getAppName(), MB_ICONEXCLAMATION);
        return;
    }
    std::vector<char> text(MESSAGE_TEXT_SIZE);
    const int32_t length = rh0_message(code, text.data(), static_cast<int32_t>(text.size()));
    if (length >= static_cast<int32_t>(text.size())) {
        text.assign(static_cast<size_t>(length) + 1, '\0');
        rh0_message(code, text.data(), static_cast<int32_t>(text.size()));
    }
    MessageBox(objs_getMainHwnd(), text.data(), oglobals_getAppName(), MB_ICONEXCLAMATION);
}

uint32_t rhExchangeWaiting(uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity)
{
    HWND main = objs_getMainHwnd();
    if (main != nullptr)
        SetCapture(main);
    // The system's wait cursor stands for the library's own, as the
    // platform has no cursor resources.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    char message[REMOTE_MESSAGE_SIZE] = {};
    rhWatchdogStart();
    void* session = rhSessionHandle();
    const uint32_t rc = rhomExchange(session, request, parameterLength, reply, capacity, 0, message);
    // A transport failure is no answer of the host's.
    rhWatchdogStop(!rh0_isTransportCode(static_cast<int32_t>(rc)));
    if (main != nullptr)
        ReleaseCapture();
    SetCursor(previous);
    if (rc == 0)
        return 0;
    if (getCannotContinue())
        return RH_CANNOT_CONTINUE;
    // A reply the record conversion refuses is the host's bad data: the call
    // fails and the caller shows it; the conversation itself is in step.
    if (rc >= RHOM_CONV_UNKNOWN_TYPE && rc <= RHOM_CONV_BAD_LENGTH) {
        obuTrace(TRACE_CALL_PATH, __FILE__, __LINE__, "the record conversion refuses the reply (%lu)",
                 static_cast<unsigned long>(rc));
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    rhShowSessionError(static_cast<int32_t>(rc));
    // The host's server answered with a code of its own and did nothing: the
    // conversation stays in step and the session serves on. A rejection is
    // no conversation of ours, and after a transport failure there is none:
    // the session ends, as a logoff would end it.
    const auto code = static_cast<int32_t>(rc);
    if (rh0_isTransportCode(code) || code == RFHOM_E_REJECTED ||
        (code >= RH0_E_NO_CONVERSATION && code <= RH0_E_HOSTNAME)) {
        obuTrace(TRACE_CALL_PATH, __FILE__, __LINE__, "session failure %ld: the session ends", static_cast<long>(code));
        if (session != nullptr)
            endLostSession();
        else
            rhInitHOM_cleanUp(1);
    }
    return RH_SESSION_FAILED;
}

void rhClearSessionLoss()
{
    g_sessionLost = false;
}

RHExchangeCount rhCallPath_exchangeCount()
{
    return g_exchanges;
}

uint32_t rhCallHOM(uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity, int32_t update)
{
    LOCALASSERT(request != nullptr && reply != nullptr);
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    char name[HRB_APPLICATION_LEN + 1] = {};
    std::memcpy(name, hrb + HRB_APPLICATION, HRB_APPLICATION_LEN);
    util_trimTrailWS(name);

    if ((update || le_get32(hrb + HRB_FUNCTION) == HRB_INITCHANGE) && getResyncInProgress()) {
        char text[MESSAGE_TEXT_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_UPDATE_IN_RESYNC), name);
        showTaskModal(text, MB_ICONEXCLAMATION);
        cleanupAndExitImmediately();
    }
    LOCALASSERT(update == 0 || update == 1);
    if (getRunningStandalone())
        return g_sessionLost ? RH_SESSION_FAILED : static_cast<uint32_t>(RH_RC_STANDALONE);
    // Online again: a new logon put the program back.
    g_sessionLost = false;
    if (update && getConfigIsProd())
        return static_cast<uint32_t>(RH_RC_PROD_FILE);
    if (rhGroupActionQueues()) {
        rhGroupActionQueue(request, parameterLength);
        if (update)
            rhResetLocalCache();
        return RH_QUEUED;
    }

    g_last = LastCall{};
    rhFreePendingMessages();
    const bool commit = markRequest(hrb);

    g_exchangeFailed = false;
    if (const uint32_t rc = rhExchangeWaiting(request, parameterLength, reply, capacity)) {
        g_exchangeFailed = true;
        return rc;
    }

    uint8_t* out = reply + IOBUF_HRB_OFFSET;
    ++g_exchanges.requests;
    g_exchanges.replyBytes += std::min(le_get32(out + HRB_DATA_SIZE), capacity);
    LOCALASSERT(rhMemEqual(out + HRB_ID, "HRB ", 4));
    if (hrb[HRB_OUTPUT_FLAG] != 'Y' && le_get32(out + HRB_DATA_SIZE) > capacity && getAutoValidate()) {
        char text[MESSAGE_TEXT_SIZE];
        std::snprintf(text, sizeof text, "%s... %s", name,
                      "AUTOVALIDATE WARNING: Size of data returned by HOM call exceeds size of provided buffer.  "
                      "Ignoring....");
        showTaskModal(text, MB_ICONEXCLAMATION);
    }
    const uint32_t returnCode = le_get32(out + HRB_RETURN_CODE);
    if (returnCode == 16) {
        MessageBox(objs_getMainHwnd(), RingString(MSG_HOST_RC16), oglobals_getAppName(), MB_ICONEXCLAMATION);
        cleanupAndExitImmediately();
    }
    // The host answers 0, 4, 8 or 12; any other code is no success either.
    const bool failed = returnCode != 0 && returnCode != 4;
    if (failed && returnCode != 8 && returnCode != 12)
        obuTrace(TRACE_CALL_PATH, __FILE__, __LINE__, "%s: unexpected host return code %lu", name,
                 static_cast<unsigned long>(returnCode));
    if (failed) {
        g_last.returnCode = 0x80000000u + categoryOf(le_get32(out + HRB_FUNCTION)) + (returnCode & 0xFFFF);
        g_last.reasonCode = le_get32(out + HRB_REASON_CODE);
    } else {
        afterSuccess(out, update, commit, name);
    }
    g_last.messageCount = le_get32(out + HRB_MSG_NR);
    g_last.messageSize = le_get32(out + HRB_MSG_SIZE);
    showMessagesOfSuccess(returnCode);
    if (failed && g_last.reasonCode == HRB_REASON_ABEND) {
        rhDisplayLastError();
        char text[MESSAGE_TEXT_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_HOST_ABEND), oglobals_getAppName());
        showTaskModal(text, MB_ICONEXCLAMATION);
        showTaskModal(RingString(MSG_HOST_ABEND_MORE), MB_ICONEXCLAMATION);
        cleanupAndExitImmediately();
    }
    return g_last.returnCode;
}

uint32_t rhCallHOMWithOutput(uint8_t* request, uint32_t parameterLength, uint8_t** output, int32_t update,
                             uint32_t* capacity)
{
    LOCALASSERT(output != nullptr && *output == nullptr);
    auto* buffer = static_cast<uint8_t*>(op_allocMem(RH_STANDARD_OUTPUT + IOBUF_OVERHEAD));
    rhomSetLargeOutputPending(1);
    request[IOBUF_HRB_OFFSET + HRB_OUTPUT_FLAG] = 'Y';
    uint32_t rc = rhCallHOM(request, parameterLength, buffer, RH_STANDARD_OUTPUT, update);
    rhomSetLargeOutputPending(0);
    // A request queued in an open group action has no reply yet.
    if (rc == RH_QUEUED) {
        op_freeMem(buffer);
        if (capacity != nullptr)
            *capacity = 0;
        return rc;
    }
    const uint32_t size = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE);
    uint32_t held = RH_STANDARD_OUTPUT;
    // The host's size is checked before it sizes anything: a reply larger
    // than a session frame carries is a bad reply, and the session serves on.
    if (!rh_failed(static_cast<int32_t>(rc)) && size > RH0_MAX_REPLY) {
        char line[96];
        std::snprintf(line, sizeof line, "HRB_DATA_SIZE %lu exceeds the largest reply of %lu bytes",
                      static_cast<unsigned long>(size), static_cast<unsigned long>(RH0_MAX_REPLY));
        imt_trace(line);
        g_last.returnCode = static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        rc = g_last.returnCode;
    } else if (!rh_failed(static_cast<int32_t>(rc)) && size > RH_STANDARD_OUTPUT) {
        held = size;
        op_freeMem(buffer);
        buffer = static_cast<uint8_t*>(op_allocMem(size + IOBUF_OVERHEAD));
        uint8_t get[IOBUF_OVERHEAD] = {};
        rhInitHRB(get + IOBUF_HRB_OFFSET, HRB_DGET, HRB_DATA);
        rhCopyBlankPadded(reinterpret_cast<char*>(get + IOBUF_HRB_OFFSET + HRB_APPLICATION), "HRB_DGET",
                          HRB_APPLICATION_LEN);
        char line[80];
        std::snprintf(line, sizeof line, "HRB_DGET call, data size = %lu bytes", static_cast<unsigned long>(size));
        imt_trace(line);
        rc = rhCallHOM(get, 0, buffer, size, update);
    }
    // After a failed exchange the buffer holds no reply to read.
    if (rh_failed(static_cast<int32_t>(rc)) && (!g_keepOutput || g_exchangeFailed)) {
        op_freeMem(buffer);
        buffer = nullptr;
    }
    // A buffer handed out states no more data than it holds, so that its
    // holders can walk it by its own HRB_DATA_SIZE.
    if (buffer != nullptr && le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE) > held)
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, held);
    g_keepOutput = 0;
    *output = buffer;
    if (capacity != nullptr)
        *capacity = buffer != nullptr ? held : 0;
    return rc;
}

void rhKeepOutputOnError()
{
    g_keepOutput = 1;
}

uint32_t rhLastReturnCode()
{
    return g_last.returnCode;
}
uint32_t rhLastReasonCode()
{
    return g_last.reasonCode;
}
uint32_t rhLastMessageCount()
{
    return g_last.messageCount;
}
uint32_t rhLastMessageSize()
{
    return g_last.messageSize;
}
void rhSetLastMessageSize(uint32_t size)
{
    g_last.messageSize = size;
}
void rhTakeMessage()
{
    LOCALASSERT(g_last.messageCount > 0);
    --g_last.messageCount;
}

void rhDisplayLastError()
{
    // The display may itself fetch the messages through the host; the
    // state of the call being reported must survive that.
    const LastCall kept = g_last;
    rh_callDiDisplayHIError(static_cast<int32_t>(kept.returnCode));
    g_last = kept;
}

int32_t setShowAllMsgs(int32_t on)
{
    g_showAll = on;
    g_shownOnce = 0;
    return on;
}
int32_t getShowAllMsgs()
{
    return g_showAll;
}
int32_t setShowOneMsgPromptOnly(int32_t on)
{
    return g_promptOnly = on;
}
int32_t getShowOneMsgPromptOnly()
{
    return g_promptOnly;
}
int32_t setShowOneRecursiveMsgOnly(int32_t on)
{
    return g_recursiveOnly = on;
}
int32_t rhGetShowOneRecursiveMsgOnly()
{
    return g_recursiveOnly;
}

void rhRegisterDisplayHIError(RHDISPLAYHIERROR display)
{
    LOCALASSERT(display != nullptr);
    g_display = display;
}
void rhRegisterHIlhReset(RHLHRESET reset)
{
    LOCALASSERT(reset != nullptr);
    g_lhReset = reset;
}
// Before the host-object library registers its reset (the session start)
// there is no local cache to empty.
void rhResetLocalCache()
{
    if (g_lhReset != nullptr)
        g_lhReset();
}
// Without the data interface (the call layer's own programs and tests)
// nobody registers a display, and there is nobody to show the messages to.
void rh_callDiDisplayHIError(int32_t code)
{
    if (g_display != nullptr)
        g_display(nullptr, code);
}

uint8_t* rhPendingMessages()
{
    return g_pendingMessages;
}
void rhSetPendingMessages(uint8_t* buffer)
{
    g_pendingMessages = buffer;
}
void rhFreePendingMessages()
{
    op_freeMem(g_pendingMessages);
    g_pendingMessages = nullptr;
}

int32_t rhNLTTraceOn()
{
    return g_nltTrace;
}
void rhSetNLTTraceOn(int32_t on)
{
    g_nltTrace = on;
}

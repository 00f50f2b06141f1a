// The host call path as far as the session start needs it: the stand-alone
// guard, the exchange, the session failures that end the program, and the
// judgement of the host's return code. The group actions, the watchdog,
// the pending-change marks, the host messages and the last-call state come
// with the rest of the call path.
#include <cstring>
#include <vector>

#include "hi/rh0.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "plat/msgbox.h"
#include "rhbind.h"

namespace {

constexpr int32_t MSG_CONVERSION_FAILED = 3341; // 3341 to 3343 for 991 to 993
constexpr uint32_t MESSAGE_TEXT_SIZE = 1024;
constexpr uint32_t REMOTE_MESSAGE_SIZE = 256;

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

uint32_t rhCallHOM(uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity, int32_t update)
{
    LOCALASSERT(request != nullptr && reply != nullptr);
    LOCALASSERT(update == 0 || update == 1);
    if (getRunningStandalone())
        return static_cast<uint32_t>(RH_RC_STANDALONE);
    char message[REMOTE_MESSAGE_SIZE] = {};
    const uint32_t rc = rhomExchange(rhSessionHandle(), request, parameterLength, reply, capacity, 0, message);
    if (rc != 0) {
        if (getCannotContinue())
            return RH_CANNOT_CONTINUE;
        rhShowSessionError(static_cast<int32_t>(rc));
        cleanupAndExitImmediately();
    }
    const uint8_t* hrb = reply + IOBUF_HRB_OFFSET;
    LOCALASSERT(rhMemEqual(hrb + HRB_ID, "HRB ", 4));
    const uint32_t returnCode = le_get32(hrb + HRB_RETURN_CODE);
    if (returnCode == 0 || returnCode == 4)
        return 0;
    LOCALASSERT(returnCode == 8 || returnCode == 12);
    return 0x80000000u + categoryOf(le_get32(hrb + HRB_FUNCTION)) + (returnCode & 0xFFFF);
}

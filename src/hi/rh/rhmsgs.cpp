// The host messages of the last call, one per request of the error display.
#include <algorithm>
#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhwatchdog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "plat/wm.h"

namespace {

constexpr uint32_t MSGREC_ID = 8;
constexpr uint32_t MSGREC_SEVERITY = 16;
constexpr uint32_t MSGREC_FIELD1 = 20;
constexpr uint32_t MSGREC_FIELD2 = 40;
constexpr uint32_t MSGREC_TEXT_LENGTH = 68;
constexpr uint32_t MSGREC_TEXT = 72;

constexpr int32_t TRACE_HOST_MESSAGES = 40000;

uint8_t* g_cursor = nullptr;

// The host's message reply cannot be read on: its messages are dropped,
// traced, and the caller told the host's data is bad.
uint32_t dropMessages(const char* why)
{
    obuTrace(TRACE_HOST_MESSAGES, __FILE__, __LINE__, "host messages dropped: %s", why);
    while (rhLastMessageCount() > 0)
        rhTakeMessage();
    rhFreePendingMessages();
    rhSetLastMessageSize(0);
    g_cursor = nullptr;
    return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
}

char severityLetter(uint32_t severity)
{
    switch (severity) {
    case 4:
        return 'I';
    case 8:
        return 'W';
    case 10:
        return 'S';
    case 12:
        return 'E';
    case 16:
        return 'T';
    default:
        return '?';
    }
}

// Fetches the waiting messages outside the call path, so that the last
// call's state stays that of the call being reported.
uint32_t fetchMessages()
{
    uint8_t request[IOBUF_OVERHEAD] = {};
    rhInitHRB(request + IOBUF_HRB_OFFSET, HRB_MGET, HRB_MSG);
    rhCopyBlankPadded(reinterpret_cast<char*>(request + IOBUF_HRB_OFFSET + HRB_APPLICATION), "HRB_MGET",
                      HRB_APPLICATION_LEN);
    const uint32_t size = rhLastMessageSize();
    auto* buffer = static_cast<uint8_t*>(op_allocMem(size + IOBUF_OVERHEAD));
    rhSetPendingMessages(buffer);
    if (const uint32_t rc = rhExchangeWaiting(request, 0, buffer, size))
        return rc;
    if (le_get32(buffer + IOBUF_HRB_OFFSET + HRB_RETURN_CODE) != 0)
        return dropMessages("the message get failed");
    g_cursor = buffer + IOBUF_RECORDS_OFFSET;
    return 0;
}

// Copies at most `width` characters of a host field and cuts its blanks.
void copyField(char* to, const uint8_t* from, uint32_t width)
{
    std::memcpy(to, from, width);
    to[width] = '\0';
    rhTrimTrailingBlanks(to);
}

} // namespace

int32_t rhErrMsgCount(uint32_t* count, uint32_t* reason)
{
    *count = rhLastMessageCount();
    *reason = rhLastReasonCode();
    return 0;
}

uint32_t rhNextErrMsg(char* text, char* severity, char* field1, char* field2)
{
    LOCALASSERT(!getRunningStandalone() && rhLastMessageCount() > 0 && rhLastMessageSize() > 0);
    if (rhPendingMessages() == nullptr) {
        if (const uint32_t rc = fetchMessages())
            return rc;
    }
    // The host's lengths are checked against the reply and the caller's
    // buffer rather than trusted: a reply of fewer records than the call
    // counted leaves no room for the next one's header.
    const uint8_t* buffer = rhPendingMessages();
    const uint32_t end = IOBUF_RECORDS_OFFSET + rhLastMessageSize();
    const auto at = static_cast<uint32_t>(g_cursor - buffer);
    if (at + HOMREC_HEADER > end)
        return dropMessages("fewer records than the call counted");
    const uint32_t length = rhHOMRecLength(g_cursor);
    if (length < MSGREC_TEXT || length > end - at)
        return dropMessages("a missing message record or one of a bad length");
    uint8_t* record = g_cursor;
    const uint32_t textLength = std::min(le_get32(record + MSGREC_TEXT_LENGTH), length - MSGREC_TEXT);
    copyField(text, record + MSGREC_ID, 8);
    const size_t idLength = std::strlen(text);
    text[idLength] = ' ';
    const size_t room = RH_MESSAGE_TEXT_SIZE - idLength - 2;
    const size_t taken = std::min<size_t>(textLength, room);
    std::memcpy(text + idLength + 1, record + MSGREC_TEXT, taken);
    text[idLength + 1 + taken] = '\0';
    *severity = severityLetter(le_get32(record + MSGREC_SEVERITY));
    copyField(field1, record + MSGREC_FIELD1, RH_MESSAGE_FIELD_SIZE - 1);
    copyField(field2, record + MSGREC_FIELD2, RH_MESSAGE_FIELD_SIZE - 1);

    rhTakeMessage();
    if (rhLastMessageCount() == 0) {
        rhFreePendingMessages();
        rhSetLastMessageSize(0);
        g_cursor = nullptr;
    } else {
        g_cursor = rhNextHOMRec(record);
    }
    return 0;
}

// The last step of every host request: the request is stamped with the
// workstation's version, converted to host form and exchanged through the
// session library, or in in-house mode captured to or replayed from a HOM
// stream; the reply comes back converted to local form.
#include <cstring>

#include "hi/rh0.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/thorntree.h"
#include "plat/text.h"
#include "rhbind.h"

namespace {

constexpr int32_t TRACE_EXCHANGE = 40000;
constexpr uint32_t HRB_FLAG_551 = 551;

int32_t g_largeOutputPending = 0;

char yesNo(const uint8_t* hrb, uint32_t offset)
{
    return hrb[offset] == 'Y' ? 'y' : 'n';
}

void traceCall(const uint8_t* hrb)
{
    const char flags[4] = {yesNo(hrb, HRB_INITCHANGE_FLAG), yesNo(hrb, HRB_COMMIT_INITCHANGE), yesNo(hrb, HRB_FLAG_551),
                           '\0'};
    char application[HRB_APPLICATION_LEN + 1];
    std::memcpy(application, hrb + HRB_APPLICATION, HRB_APPLICATION_LEN);
    rhTerminateField(application, HRB_APPLICATION_LEN);
    rhTrimTrailingBlanks(application);
    obuTrace(TRACE_EXCHANGE, __FILE__, __LINE__, "HOM call, flags=%s, HRB_FUNCTION = %2lu, HRB_APPLICATION = %s", flags,
             le_get32(hrb + HRB_FUNCTION), application);
}

int32_t homCall(void* session, uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity,
                uint8_t flags, char* message)
{
    return callSessionExport<decltype(&rh0_hom)>("_rh0_hom@28", session, static_cast<void*>(request), parameterLength,
                                                 static_cast<void*>(reply), capacity, flags, message);
}

// The exchange by the HOM-stream mode; the reply's capacity may change to
// that of a replayed block.
int32_t exchange(void* session, uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t* capacity,
                 uint8_t flags, char* message)
{
    if (!objs_thorntree_getHOMStreamsAllowed())
        return homCall(session, request, parameterLength, reply, *capacity, flags, message);
    if (objs_thorntree_getHOMStreamRedirectedToDisk()) {
        const int32_t rc = homCall(session, request, parameterLength, reply, *capacity, flags, message);
        if (rc == 0)
            rhomCaptureReply(reply, *capacity);
        return rc;
    }
    if (rhomReplayReply(reply, capacity))
        return 0;
    return homCall(session, request, parameterLength, reply, *capacity, flags, message);
}

// The records of a converted stream, which holds local lengths of at least
// a header each.
uint32_t countRecords(const uint8_t* stream, uint32_t length)
{
    uint32_t n = 0;
    for (uint32_t at = 0; at < length; at += le_get32(stream + at + HOMREC_LENGTH))
        ++n;
    return n;
}

} // namespace

void rhomSetLargeOutputPending(int32_t pending)
{
    g_largeOutputPending = pending;
}

int32_t rhomLargeOutputPending()
{
    return g_largeOutputPending;
}

void rhomCaptureReply(const uint8_t* reply, uint32_t capacity)
{
    LOCALASSERT(getInHouse());
    objs_thorntree_writeRecord(reply, capacity + RH0_BUFFER_OVERHEAD);
}

int32_t rhomReplayReply(uint8_t* reply, uint32_t* capacity)
{
    LOCALASSERT(getInHouse());
    // A block longer than the reply buffer is refused by the read, which then
    // ends the replay; one too short for a frame and a block is refused here.
    const int32_t length = objs_thorntree_readRecord(reply, *capacity + RH0_BUFFER_OVERHEAD);
    if (length < 0)
        return 0;
    if (static_cast<uint32_t>(length) < RH0_BUFFER_OVERHEAD) {
        objs_thorntree_close();
        return 0;
    }
    *capacity = static_cast<uint32_t>(length) - RH0_BUFFER_OVERHEAD;
    return 1;
}

uint32_t rhomExchange(void* session, uint8_t* request, uint32_t parameterLength, uint8_t* reply, uint32_t capacity,
                      uint8_t flags, char* message)
{
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    le_put32(hrb + HRB_WS_VERSION, static_cast<uint32_t>(getCurrentVersion()));
    le_put32(hrb + HRB_WS_MINOR, static_cast<uint32_t>(getCurrentMinorVersion()));
    traceCall(hrb);
    rhomConvertHRB(hrb, RHOM_TO_HOST);
    uint32_t rc = rhomConvertRecords(request + IOBUF_RECORDS_OFFSET, parameterLength, RHOM_TO_HOST);
    if (rc != RHOM_CONV_OK)
        return rc;

    // A reply cut short leaves the buffer as it was: without the identifier
    // there it is not taken for a request block.
    uint8_t* out = reply + IOBUF_HRB_OFFSET;
    std::memset(out + HRB_ID, 0, 4);
    const int32_t sent = exchange(session, request, parameterLength, reply, &capacity, flags, message);
    if (sent != 0)
        return static_cast<uint32_t>(sent);

    rhomConvertHRB(out, RHOM_TO_LOCAL);
    if (!rhMemEqual(out + HRB_ID, "HRB ", 4))
        return RHOM_CONV_BAD_LENGTH;
    const uint32_t function = le_get32(out + HRB_FUNCTION);
    const uint32_t returnCode = le_get32(out + HRB_RETURN_CODE);
    obuTrace(TRACE_EXCHANGE, __FILE__, __LINE__,
             "HOM return, HRB_FUNCTION = %2lu, HRB_RETURN_CODE = %2lu, "
             "HRB_REASON_CODE = %2lu",
             function, returnCode, le_get32(out + HRB_REASON_CODE));
    const uint32_t dataSize = le_get32(out + (function == HRB_MGET ? HRB_MSG_SIZE : HRB_DATA_SIZE));
    if (g_largeOutputPending) {
        g_largeOutputPending = 0;
        if (dataSize > RH_STANDARD_OUTPUT)
            return 0;
    }
    // Only what the buffer holds is converted; a record reaching beyond it is
    // refused by the conversion (993) rather than read past the buffer. A
    // reply that fits whole must hold exactly the records it counts, for the
    // callers walk them by that count and size their tables by it.
    const uint32_t converted = dataSize < capacity ? dataSize : capacity;
    rc = rhomConvertRecords(reply + IOBUF_RECORDS_OFFSET, converted, RHOM_TO_LOCAL);
    const uint32_t counted = le_get32(out + (function == HRB_MGET ? HRB_MSG_NR : HRB_DATA_NR));
    if (rc == RHOM_CONV_OK && dataSize <= capacity && countRecords(reply + IOBUF_RECORDS_OFFSET, converted) != counted)
        rc = RHOM_CONV_BAD_LENGTH;
    if ((rc == RHOM_CONV_UNKNOWN_TYPE || rc == RHOM_CONV_BAD_LENGTH) && returnCode > 0)
        return 0;
    return rc;
}

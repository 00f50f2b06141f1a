#include <cstdio>
#include <cstring>

#include "hi/rh0.h"
#include "objs/bebytes.h"
#include "rd32w/ebcdic.h"
#include "rh0log.h"
#include "rh0session.h"
#include "rh0tmlog.h"

namespace {

constexpr const char* kFunction = "rh0_hom";
constexpr uint8_t kHomRequest = 6;
constexpr uint8_t kFlagForcelog = 1;
constexpr uint8_t kFlagTcpIp = 2;
constexpr uint8_t kFlagNoApf = 4;
constexpr uint32_t kFrameKey = 12;
constexpr uint32_t kReplyKey = 4;
// The request block's function code, and the field of the session-setup
// record that says whether the session is a TCP/IP one.
constexpr uint32_t kFunctionCode = 256 + 56;
constexpr uint32_t HRB_SETUP = 1;
constexpr uint32_t kHsiCaut = RH0_RECORDS_OFFSET + 18;

void fillFrame(const rh0Session& session, uint8_t* request, uint32_t parameterLength, uint32_t outputLength,
               uint8_t flags)
{
    request[0] = kHomRequest;
    request[1] = static_cast<uint8_t>(flags | (session.forcelog ? kFlagForcelog : 0) |
                                      (session.tcpip ? kFlagTcpIp : 0) | (session.noapf ? kFlagNoApf : 0));
    request[2] = 0;
    request[3] = 0;
    be_put32(request + 4, parameterLength);
    be_put32(request + 8, outputLength);
    std::memcpy(request + kFrameKey, session.sessionKey, sizeof session.sessionKey);
}

bool hasKey(const rh0Session& session)
{
    static const uint8_t none[sizeof session.sessionKey] = {};
    return std::memcmp(session.sessionKey, none, sizeof none) != 0;
}

int32_t finish(rh0Session& session, int32_t rc)
{
    rh0log_exit(session, kFunction, rc);
    return rc;
}

} // namespace

void rh0_remoteMessage(const uint8_t* reply, char* text)
{
    const auto* message = reply + RH0_FRAME_REMOTE_MESSAGE;
    size_t length = 0;
    while (length < RH0_REMOTE_MESSAGE_SIZE && message[length] != 0) {
        text[length] = static_cast<char>(ascii(message[length]));
        ++length;
    }
    text[length] = '\0';
}

int32_t rh0_hom(void* handle, void* requestBuffer, uint32_t parameterLength, void* replyBuffer, uint32_t outputLength,
                uint8_t flags, char* message)
{
    if (message)
        message[0] = '\0';
    if (!handle)
        return RH0_E_NO_CONVERSATION;
    rh0Session& session = *static_cast<rh0Session*>(handle);
    auto* request = static_cast<uint8_t*>(requestBuffer);
    auto* reply = static_cast<uint8_t*>(replyBuffer);
    char scratch[48];
    const uint32_t code = request ? be_get32(request + kFunctionCode) : 0;
    const char* name = request ? rh0_functionName(code, scratch, sizeof scratch) : "(null)";
    char text[128];
    std::snprintf(text, sizeof text, "ibl = %u, obl = %u, hom = %s", parameterLength, outputLength, name);
    rh0log_entry(session, kFunction, text);
    if (!request)
        return finish(session, RH0_E_NO_IBUF);
    if (!reply)
        return finish(session, RH0_E_NO_OBUF);

    fillFrame(session, request, parameterLength, outputLength, flags);
    rh0_setRejected(false);
    STUIF3SNDT& send = session.send;
    send.hpInputBuf = request;
    send.ulInputBufLen = parameterLength + RH0_BUFFER_OVERHEAD;
    send.hpOutputBuf = reply;
    send.ulOutputBufLen = outputLength + RH0_BUFFER_OVERHEAD;
    reply[RH0_FRAME_REMOTE_MESSAGE] = 0;
    if (session.timestamps)
        rh0tm_entry(name);
    // The setup record is there only when the request carries it.
    if (code == HRB_SETUP && parameterLength > kHsiCaut - RH0_RECORDS_OFFSET) {
        const char caut = session.tcpip ? 'Y' : 'N';
        request[kHsiCaut] = static_cast<uint8_t>(ebcdic(caut));
        rh0log_msg(session, kFunction, "HSICAUT set to ebcdic('%c')", caut);
    }
    const int32_t transport = BusC3Snd(&send);
    int32_t rc = rh0_mapTransportCode(transport);
    rh0_keepMessageArea(transport, send.error);
    if (session.timestamps)
        rh0tm_exit();
    if (rc != 0) {
        rh0log_msg(session, kFunction, "BusC3Snd returns %d", transport);
        return finish(session, rc);
    }
    char remote[RH0_REMOTE_MESSAGE_SIZE + 1];
    rh0_remoteMessage(reply, remote);
    if (remote[0]) {
        if (message)
            std::memcpy(message, remote, std::strlen(remote) + 1);
        rh0log_msg(session, kFunction, "remote message: %s", remote);
    }
    rc = send.lXmitServRC;
    if (rc != 0)
        rh0log_msg(session, kFunction, "remote function returns %d", rc);
    if (rc == RFHOM_E_REJECTED) {
        rh0log_msg(session, kFunction, "setting flag f_rejected");
        rh0_setRejected(true);
    }
    if (rc == 0 && !hasKey(session)) {
        std::memcpy(session.sessionKey, reply + kReplyKey, sizeof session.sessionKey);
        rh0log_msg(session, kFunction, "KWB session key %u received", be_get32(reply + kReplyKey));
    }
    if (rc == 0)
        rh0log_hrb(session, reply);
    return finish(session, rc);
}

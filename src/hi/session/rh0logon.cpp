/*
 * Opens, uses and closes host conversations through the BusC3 transport. Both logon calls fill a
 * LogonTarget and meet in logon(), which allocates the session block, opens the conversation, sets
 * the remote function and runs a transfer test before the caller gets a handle. The handle is the
 * session block itself, and its send member carries the conversation from call to call. Logoff
 * frees the block and nulls the caller's handle, so copies of the handle must not be used
 * afterwards.
 */
#include <cstdio>
#include <cstring>
#include <new>

#include "hi/rh0.h"
#include "plat/text.h"
#include "rd32w/ebcdic.h"
#include "rh0log.h"
#include "rh0session.h"

namespace {

constexpr const char* kTcpIpDestination = "TCP-IP";
constexpr const char* kXmitLib = "TXWQRHRF";
constexpr const char* kFirstTransferTest = "32 32";
constexpr int32_t kDefaultTimeout = 2000;
// Names of up to 255 characters pass; 256 or more are refused.
constexpr size_t kHostNameLimit = 256;

// Advances for every session block allocated, so a logon that fails later still uses up a number.
uint32_t g_sessionCounter = 0;

// What a logon asks of the transport's open, beside user id and password.
struct LogonTarget {
    const char* function;
    bool tcpip;
    const char* destination; // destination logon
    const char* host;        // TCP/IP: the caller's, may be null
    uint16_t port;
    const char* jobSkeleton;
};

void copyField(char* field, size_t size, const char* text)
{
    lstrcpyn(field, text ? text : "", static_cast<int>(size));
}

// The block starts zeroed. A missing line buffer does not fail the logon: logLineSize then stays
// 0. The rhomlog switch is read here because logon() writes its entry line before it reads the
// other switches.
rh0Session* newSession(bool tcpip)
{
    auto* session = new (std::nothrow) rh0Session{};
    if (!session)
        return nullptr;
    session->sessionNumber = g_sessionCounter++;
    session->tcpip = tcpip ? 1 : 0;
    session->logLine = new (std::nothrow) char[RH0_LOG_LINE_SIZE];
    session->logLineSize = session->logLine ? RH0_LOG_LINE_SIZE : 0;
    session->rhomlog = rh0_iniInt("rhomlog", 0);
    return session;
}

void freeSession(rh0Session* session)
{
    // Must come before the wipe, which also zeroes the logLine pointer.
    delete[] session->logLine;
    ::explicit_bzero(session, sizeof *session);
    delete session;
}

// Fills the open block's target fields; false with 1005 for a missing or too
// long host name.
int32_t fillTarget(const LogonTarget& target, BusC3Parms& block)
{
    block.logonTimeout = static_cast<uint32_t>(rh0_iniInt("LogonTimeout", kDefaultTimeout));
    if (!target.tcpip) {
        copyField(block.destination, sizeof block.destination, target.destination);
        rh0_iniString("TPname", "_$USE_SI", block.tpName, sizeof block.tpName);
        return 0;
    }
    // Two bytes above the limit, so that an overlong name is still seen as overlong after the copy
    // cuts it: 300 characters become 257, which the length check refuses.
    char host[kHostNameLimit + 2];
    if (target.host && *target.host)
        copyField(host, sizeof host, target.host);
    else
        rh0_iniString("TcpIpHostname", "", host, sizeof host);
    if (host[0] == '\0' || std::strlen(host) >= kHostNameLimit)
        return RH0_E_HOSTNAME;
    // The caller's port wins, then the INI file's tcpipport. If both are 0, the block carries a
    // job skeleton instead: the caller's, or the one set for this host.
    block.port = target.port ? target.port : static_cast<uint16_t>(rh0_iniInt("tcpipport", 0));
    if (block.port == 0) {
        if (target.jobSkeleton && *target.jobSkeleton)
            copyField(block.jobSkeleton, sizeof block.jobSkeleton, target.jobSkeleton);
        else
            rh0_jobSkeletonOf(host, block.jobSkeleton, sizeof block.jobSkeleton);
    }
    copyField(block.hostName, sizeof block.hostName, host);
    return 0;
}

// Opens the conversation; the open block, password included, is wiped as
// soon as the transport is done with it.
int32_t openConversation(rh0Session& session, const LogonTarget& target, const char* userId, const char* password)
{
    BusC3Parms block{};
    int32_t rc = fillTarget(target, block);
    if (rc == 0) {
        copyField(block.userId, sizeof block.userId, userId);
        copyField(block.password, sizeof block.password, password);
        const int32_t transport = BusC3Opn(&block);
        // The mapped code goes to the caller, but rh0_keepMessageArea needs the transport's own
        // code, since it compares against BUSC3_FAILED.
        rc = rh0_mapTransportCode(transport);
        rh0_keepMessageArea(transport, block.error);
        if (rc == 0) {
            // The open block is wiped below, so the conversation has to move into the send block,
            // where later sends and the close find it.
            session.send.conversation = block.conversation;
            std::memcpy(&session.send.error, &block.error, sizeof block.error);
        }
    }
    ::explicit_bzero(&block, sizeof block);
    return rc;
}

// Logs the exit before freeing, because the log works from the session block. An open conversation
// must already be closed, as its handle is lost with the block.
void failLogon(rh0Session* session, const char* function, int32_t rc, void** handle)
{
    rh0log_exit(*session, function, rc);
    freeSession(session);
    *handle = nullptr;
}

// On any failure *handle is null and nothing stays allocated; it receives the session only after
// the first transfer test has passed.
int32_t logon(const LogonTarget& target, const char* userId, const char* password, void** handle)
{
    if (!handle)
        return RH0_E_NO_CONVERSATION;
    *handle = nullptr;
    rh0Session* session = newSession(target.tcpip);
    if (!session)
        return RH0_E_ALLOC;
    char text[RH0_LOG_LINE_SIZE];
    // Shows what the caller passed, not what the settings supply: a logon to "TCP-IP" through
    // rh0_logon logs "(null)" even when the INI file names a host.
    const char* where = target.tcpip ? target.host : target.destination;
    std::snprintf(text, sizeof text, "destination = %s, id = %s", where ? where : "(null)", userId ? userId : "(null)");
    rh0log_entry(*session, target.function, text, true);
    session->noapf = rh0_iniInt("noapf", 0);
    session->exitLog = rh0_iniInt("rhom_exit_log", 0);

    int32_t rc = openConversation(*session, target, userId, password);
    if (rc != 0) {
        failLogon(session, target.function, rc, handle);
        return rc;
    }
    // Sized like the field, so the INI text is cut to what the field can hold. The remote
    // function, value and forcelog must be set before the first transfer test, which sends this
    // same block and puts forcelog into its request.
    char remoteFunction[sizeof session->send.remoteFunction];
    rh0_iniString("RemoteFunction", "txwqrhom", remoteFunction, sizeof remoteFunction);
    aestrcpy(session->send.remoteFunction, remoteFunction);
    copyField(session->send.achXmitLib, sizeof session->send.achXmitLib, kXmitLib);
    session->send.value = 1;
    session->forcelog = rh0_iniInt("forcelog", 0);
    session->timestamps = rh0_iniInt("timestamps", 0);

    // This test decides the logon: on failure the conversation is closed and the test's code is
    // returned, whatever the close gives.
    rc = rh0_xfertest(session, kFirstTransferTest);
    if (rc != 0) {
        rh0_closeConversation(*session);
        failLogon(session, target.function, rc, handle);
        return rc;
    }
    char sizes[64];
    // A second test with sizes from the INI file runs only when XferTest is set. Its result is
    // ignored, so the logon succeeds even if this test fails.
    rh0_iniString("XferTest", "", sizes, sizeof sizes);
    if (sizes[0] != '\0')
        rh0_xfertest(session, sizes);
    rh0log_exit(*session, target.function, 0);
    *handle = session;
    return 0;
}

} // namespace

int32_t rh0_closeConversation(rh0Session& session)
{
    BusC3ClsParms block{};
    block.conversation = session.send.conversation;
    const int32_t transport = BusC3Cls(&block);
    rh0_keepMessageArea(transport, block.error);
    return rh0_mapTransportCode(transport);
}

// A null or empty host and a port of 0 are taken from the INI file by fillTarget.
int32_t rh0_tlogon(const char* host, uint16_t port, const char* userId, const char* password, const char* jobSkeleton,
                   void** session)
{
    return logon(LogonTarget{"rh0_tlogon", true, nullptr, host, port, jobSkeleton}, userId, password, session);
}

int32_t rh0_logon(const char* destination, const char* userId, const char* password, void** session)
{
    // The name is compared regardless of case, so "tcp-ip" also leads to a TCP/IP logon, with
    // host, port and job skeleton all left to the settings.
    if (destination && lstrcmpi(destination, kTcpIpDestination) == 0)
        return rh0_tlogon(nullptr, 0, userId, password, nullptr, session);
    if (!destination || !*destination) {
        // logon() is not reached on this path, so the caller's handle has to be cleared here.
        if (session)
            *session = nullptr;
        return RH0_E_HOSTNAME;
    }
    return logon(LogonTarget{"rh0_logon", false, destination, nullptr, 0, nullptr}, userId, password, session);
}

// A null handle counts as already logged off and gives 0, so a second call on the same variable
// does nothing. The session is freed even when closing the conversation fails; the close's code is
// still returned.
int32_t rh0_logoff(void** handle)
{
    if (!handle || !*handle)
        return 0;
    auto* session = static_cast<rh0Session*>(*handle);
    constexpr const char* function = "rh0_logoff";
    rh0log_entry(*session, function, nullptr);
    int32_t rc = 0;
    // The flag is process-wide, not per session. While it is set, the transport's close is skipped
    // and the logoff returns 0.
    if (rh0_rejected())
        rh0log_msg(*session, function, "f_rejected is set - will NOT call BusC3Cls");
    else
        rc = rh0_closeConversation(*session);
    rh0log_exit(*session, function, rc);
    freeSession(session);
    *handle = nullptr;
    return rc;
}

// Replaces the remote function and value that the logon set, for all later sends of this session.
// A null name becomes an empty one.
int32_t rh0_setrf(void* handle, const char* remoteFunction, uint16_t value)
{
    if (!handle)
        return RH0_E_NO_CONVERSATION;
    auto* session = static_cast<rh0Session*>(handle);
    copyField(session->send.remoteFunction, sizeof session->send.remoteFunction, remoteFunction);
    aestrcpy(session->send.remoteFunction, session->send.remoteFunction);
    session->send.value = value;
    return 0;
}

// Transport failures come first, as mapped codes; only when the transport gives 0 does the caller
// see the remote side's own return code, unmapped. The buffers are passed by pointer and must stay
// valid during the call.
int32_t rh0_send(void* handle, const void* input, uint32_t inputLength, void* output, uint32_t outputLength)
{
    if (!handle)
        return RH0_E_NO_CONVERSATION;
    STUIF3SNDT& send = static_cast<rh0Session*>(handle)->send;
    send.hpInputBuf = input;
    send.ulInputBufLen = inputLength;
    send.hpOutputBuf = output;
    send.ulOutputBufLen = outputLength;
    const int32_t transport = BusC3Snd(&send);
    rh0_keepMessageArea(transport, send.error);
    const int32_t rc = rh0_mapTransportCode(transport);
    return rc != 0 ? rc : send.lXmitServRC;
}

// Reports the fixed pair 10 and 100; either pointer may be null.
int32_t rh0_suppLevel(int32_t* first, int32_t* second)
{
    if (first)
        *first = 10;
    if (second)
        *second = 100;
    return 0;
}

// The transport's exports: one conversation with the host's remote function
// per open, named to the caller by a handle into the table of open
// conversations.
#include "rd32w/busc3.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/uio.h>
#include <unistd.h>

#include <plat/ini.h>

#include "objs/profile.h"
#include "yaparms.h"
#include "ycagnt.h"
#include "ycalllog.h"
#include "ycdis.h"
#include "yerrblk.h"
#include "yexplain.h"

namespace {

// Opens, uses and closes conversations with a function on a remote host for callers that hold only
// a number. An open takes two hops: the dispatcher starts an agent and replies with a port and a
// key, then a second connection goes to that agent and logs on with the names of the library and
// function to run. The connected agent object is stored in the conversations table, where send and
// close find it by handle. Each of these calls lends the agent a log of its own for its duration.
// Failed steps are pushed on the connection's error stack, copied to the caller's error block and
// reported as BUSC3_FAILED.
const char busc3Module[] = "busc3.cpp 1.0";
const char busc3Version[] = "1.0";
constexpr const char* dispatcherSection = t_aparms::dispatcherSection;
constexpr const char* agentSection = t_aparms::agentSection;

// The open writes one of these into the conversation reference, and send and close check it before
// they look at the handle.
constexpr uint8_t kindAppc = 1;
constexpr uint8_t kindTcpIp = 2;
constexpr int32_t defaultDispatcherPort = 51107;
// The error-stack layer of the entries the exports push.
constexpr int32_t busc3Layer = 0;

// Open conversations by handle - 1; a closed one leaves its slot empty, so
// that its handle never names another.
std::vector<t_yc_agnt*> conversations;

// Handles start at 1, so 0 means none: handle 1 is slot 0, and with three slots handle 4 is out of
// range. The slot of a closed conversation holds null, so callers need just one test for unknown
// and closed handles. The table keeps ownership.
t_yc_agnt* conversationOf(const BusC3ConvRef& ref)
{
    if (ref.handle == 0 || ref.handle > conversations.size())
        return nullptr;
    return conversations[ref.handle - 1];
}

// What an open conversation holds between calls: a log that writes nothing.
t_ylog& detachedLog()
{
    // Static, because conversations keep a pointer to it after the call that set it has returned.
    static t_ylog quiet(nullptr, false);
    return quiet;
}

// The profile call returns an unsigned number; the cast turns a default of -1 back into -1, which
// the port lookup in openOn relies on to tell a missing entry.
int32_t iniInt(const char* section, const char* key, int32_t def)
{
    return static_cast<int32_t>(GetPrivateProfileInt(section, key, def, getProfileName()));
}

// The limit counts characters without the terminator, and the buffer caps it: 31 asks for 32
// bytes, while 255 would need 256, which is no longer below the buffer size, so the whole buffer
// is used. Longer entries are cut.
std::string iniText(const char* section, const char* key, const char* def, uint32_t limit)
{
    char text[256] = {};
    GetPrivateProfileString(section, key, def, text, limit + 1 < sizeof text ? limit + 1 : sizeof text,
                            getProfileName());
    return text;
}

// The transport log of one call, on the call-log file.
std::unique_ptr<t_ylog> callLog()
{
    // The settings are looked up for each call, not kept from the open, so one conversation may
    // log under different masks over its life.
    const std::string mask = iniText(agentSection, "CLOGMASK", "EFIX", 31);
    std::string prefix = iniText(agentSection, "CMGSPFX", "", 255);
    if (prefix.empty())
        prefix = t_ylog::defaultPrefix;
    auto log = std::make_unique<t_ylog>(ycalllog_open(), true, prefix.c_str());
    log->setMaskLetters(mask.c_str());
    return log;
}

// The line comes from the caller, so that the entry points to the step that failed and not to this
// helper. The text passes through "%s" so that a percent sign in it is not read as a format.
void push(t_yc0& conversation, int32_t code, const char* function, int32_t line, const char* text)
{
    conversation.getErrorStack()->push(busc3Layer, code, function, __FILE__, line, busc3Module, "%s", text);
}

// Whether the caller's bytes can be read, and written back unchanged, found
// through the kernel, which refuses a bad address instead of faulting. Where
// the kernel does not offer the calls the bytes pass.
bool accessible(void* bytes, size_t n, bool writable)
{
    std::vector<uint8_t> copy(n);
    iovec local{copy.data(), n};
    iovec remote{bytes, n};
    // For 400 bytes, a result of 400 passes and a shorter count fails. An error of EFAULT fails
    // too, but any other error, such as ENOSYS, says nothing about the address and passes.
    const auto moved = [n](ssize_t r) { return r == static_cast<ssize_t>(n) || (r < 0 && errno != EFAULT); };
    if (!moved(::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0)))
        return false;
    return !writable || moved(::process_vm_writev(::getpid(), &local, 1, &remote, 1, 0));
}

// The checks of the send block; a failure is only warned about.
void checkSendBlock(STUIF3SNDT* psend)
{
    static const char check[] = "chk_BusC3Snd";
    bool passed = true;
    // The order matters: the block must be readable before its fields are looked at, and strnlen
    // has to find a terminator inside the field before strlen may run on it. A name of 8
    // characters passes, one of 9 is reported.
    if (!psend || !accessible(psend, sizeof *psend, true)) {
        ycalllog_write("%s -- STUIF3SNDT structure not accessible for %u bytes\n", check,
                       static_cast<unsigned>(sizeof *psend));
        passed = false;
    } else if (strnlen(psend->achXmitLib, sizeof psend->achXmitLib) == sizeof psend->achXmitLib) {
        ycalllog_write("%s -- psend->achXmitLib is not a valid string\n", check);
        passed = false;
    } else if (const size_t n = std::strlen(psend->achXmitLib); n > 8) {
        ycalllog_write("%s -- psend->achXmitLib is %d characters long\n", check, static_cast<int>(n));
        ycalllog_write("%s -- psend->achXmitLib = %.15s...\n", check, psend->achXmitLib);
        passed = false;
    }
    if (passed)
        ycalllog_write("%s -- all tests passed\n", check);
    else
        ycalllog_write("%s -- warning: parameter validation failed!\n", check);
}

// Written as the operand of a return, so that the exit line and the result cannot differ by path.
// The log shows only the low 16 bits: a result of -1 is logged as 65535 but returned as -1.
int32_t exitWith(const char* exportName, int32_t result)
{
    ycalllog_write("%s -- exit, rc=%hu\n\n", exportName, static_cast<unsigned short>(result));
    return result;
}

// An unknown or closed handle: the block says "not connected".
int32_t notConnected(BusC3Error& error, const BusC3ConvRef& ref, const char* function, const char* location,
                     const char* operation, t_ylog& log)
{
    // With no conversation there is no error stack to take the entry from, so a local one is built
    // just to fill the block.
    t_yestk stack;
    stack.push(ycagntLayer, ycagntNotConnected, function, __FILE__, __LINE__, busc3Module,
               "conversation handle %08X is not open", ref.handle);
    log.error(function, __FILE__, __LINE__, "conversation handle %08X is not open", ref.handle);
    yerrblk_fill(error, ycagntNotConnected, location, operation, &stack);
    return BUSC3_FAILED;
}

// The open's steps on the per-call log; the dispatcher conversation lives
// only here.
int32_t openOn(BusC3Parms& block, t_ylog& log)
{
    static const char function[] = "BusC3Opn";
    const std::string host = yblockText(block.hostName);
    t_yexplainArgs explain;
    // The explanation arguments hold bare pointers into host, and later into userId and jobOutput,
    // so these strings must live until the last yexplain_add.
    explain.hostName = host.c_str();
    explain.dispatcherTimeout = iniInt(dispatcherSection, "rtimeout", 90);
    explain.agentTimeout = iniInt(agentSection, "RTIMEOUT", 600);

    t_yc_cdis dispatcher(&log);
    dispatcher.setReceiveTimeout(static_cast<uint32_t>(explain.dispatcherTimeout));
    dispatcher.setSendTimeout(static_cast<uint32_t>(iniInt(dispatcherSection, "stimeout", 60)));
    // A profile entry wins over the caller's port, and 0 from either source means the default.
    // Without an entry a block port of 0 gives 51107; with dport=0 the block's port is not
    // consulted and the result is 51107 as well.
    int32_t port = iniInt(dispatcherSection, "dport", -1);
    if (port == -1)
        port = block.port;
    if (port == 0)
        port = defaultDispatcherPort;
    explain.dispatcherPort = port;

    if (const char* notice = BusC3KeyNotice())
        log.information(function, __FILE__, __LINE__, "%s", notice);
    log.information(function, __FILE__, __LINE__, "connecting to dispatcher %s, port %d", host.c_str(), port);
    int32_t rc = 0;
    try {
        rc = dispatcher.call(host.c_str(), port);
    } catch (...) {
        // A host text that the name lookup refuses (empty, too long).
        dispatcher.getErrorStack()->clearAndPush(yc0Layer, yc0UnknownHost, "t_yc0::call", __FILE__, __LINE__,
                                                 busc3Module, "host name not accepted: %.64s", host.c_str());
        // The throw left rc at 0, which the test below would take for a connection.
        rc = yc0UnknownHost;
    }
    if (rc) {
        // Pushed before the block is filled, because yerrblk_fill works from this stack.
        push(dispatcher, BUSC3_FAILED, function, __LINE__, "can't connect to KWB dispatcher");
        log.error(function, __FILE__, __LINE__, "rc = %d from call-dispatcher", rc);
        yerrblk_fill(block.error, rc, "DisC3Opn", "t_yc_cdis::call", dispatcher.getErrorStack());
        yexplain_add(block.error, t_ystep::connectDispatcher, explain);
        return BUSC3_FAILED;
    }
    log.information(function, __FILE__, __LINE__, "connected  to dispatcher %s, port %d", host.c_str(), port);

    t_aparms parms;
    {
        // This copy lives only in the inner scope and is wiped before its memory is released. The
        // block's copy goes right after it, so that the request in parms carries the password from
        // there until parms.wipe().
        std::string password = yblockText(block.password);
        parms.fill(yblockText(block.userId).c_str(), password.c_str(), host.c_str(), getProfileName(), &log);
        ::explicit_bzero(password.data(), password.size());
    }
    ::explicit_bzero(block.password, sizeof block.password);
    // Read back from the filled request rather than from the caller's block, so that the agent
    // logon and the explanations name the values that were sent.
    const std::string userId = parms.text(t_aparms::userId);
    const std::string jobOutput = parms.text(t_aparms::jobOutput);
    explain.userId = userId.c_str();
    explain.jobOutput = jobOutput.c_str();
    explain.dispatcherWait = static_cast<int32_t>(parms.word(t_aparms::dispatcherWait));
    t_agentreply reply;
    // A throw leaves rc at the 0 of the successful connect, so a flag of its own is needed to tell
    // it from success.
    bool threw = false;
    try {
        rc = dispatcher.snd_start_agent(parms, reply);
    } catch (...) {
        threw = true;
        push(dispatcher, 0, function, __LINE__, "exception during the start-agent request");
    }
    // Placed ahead of the test so that success, refusal and exception all clear the request.
    parms.wipe();
    if (rc || threw) {
        push(dispatcher, BUSC3_FAILED, function, __LINE__, "start of KWB agent failed");
        log.error(function, __FILE__, __LINE__, "rc = %d from start-agent request", rc);
        yerrblk_fill(block.error, rc, "DisC3Opn", "t_yc_cdis::snd_start_agent", dispatcher.getErrorStack());
        yexplain_add(block.error, t_ystep::startAgent, explain);
        ::explicit_bzero(reply.key, sizeof reply.key);
        return BUSC3_FAILED;
    }
    // The reply already holds the port and key, so nothing more is needed from the dispatcher.
    dispatcher.reset();

    // The key has to be handed over here, since the reply's copy is wiped on the next line. Until
    // the table takes over, the unique_ptr frees the agent on each failure return.
    auto agent = std::make_unique<t_yc_agnt>(userId.c_str(), reply.key, &log);
    ::explicit_bzero(reply.key, sizeof reply.key);
    agent->setReceiveTimeout(static_cast<uint32_t>(explain.agentTimeout));
    agent->setSendTimeout(static_cast<uint32_t>(iniInt(agentSection, "STIMEOUT", 60)));
    const auto agentPort = static_cast<int32_t>(reply.port);
    log.information(function, __FILE__, __LINE__, "connecting to KWB agent %s, port %d", host.c_str(), agentPort);
    try {
        // The agent is reached on the dispatcher's host, at the port the dispatcher's reply gave.
        rc = agent->call(host.c_str(), agentPort);
    } catch (...) {
        agent->getErrorStack()->clearAndPush(yc0Layer, yc0IoError, "t_yc0::call", __FILE__, __LINE__, busc3Module,
                                             "exception connecting to port %d", agentPort);
        // As with the dispatcher, a throw must set rc, or the open would go on to log on over a
        // connection that was not made.
        rc = yc0IoError;
    }
    if (rc) {
        push(*agent, BUSC3_FAILED, function, __LINE__, "can't connect to KWB agent");
        yerrblk_fill(block.error, rc, "DisC3Opn", "t_yc_agnt::call", agent->getErrorStack());
        return BUSC3_FAILED;
    }
    log.information(function, __FILE__, __LINE__, "connected  to KWB agent %s, port %d", host.c_str(), agentPort);

    // Two zero-filled fields, the library at byte 0 and the function at byte 32. The limit of 31
    // characters keeps a zero at the end of each: "TXWQRHRF" takes bytes 0 to 7 and leaves 8 to 31
    // zero.
    uint8_t names[t_ypkg_clogon::namesSize] = {};
    const std::string library = iniText(agentSection, "RFDLL", "TXWQRHRF", 31);
    const std::string remoteFunction = iniText(agentSection, "RFNAM", "TXWQRHOM", 31);
    std::memcpy(names, library.data(), library.size());
    std::memcpy(names + 32, remoteFunction.data(), remoteFunction.size());
    log.information(function, __FILE__, __LINE__, "sending client logon request to KWB agent");
    try {
        rc = agent->snd_clogon(names);
    } catch (...) {
        threw = true;
        push(*agent, 0, function, __LINE__, "exception during the client logon");
    }
    if (rc || threw) {
        push(*agent, BUSC3_FAILED, function, __LINE__, "logon to KWB agent failed");
        log.error(function, __FILE__, __LINE__, "rc = %d during client logon", rc);
        yerrblk_fill(block.error, rc, "DisC3Opn", "t_yc_agnt::snd_clogon", agent->getErrorStack());
        yexplain_add(block.error, t_ystep::clientLogon, explain);
        agent->reset();
        return BUSC3_FAILED;
    }

    // Added to the table while the unique_ptr still owns it, so that the agent is freed if the
    // table cannot grow. The size after the push is the slot index plus one, which is the handle.
    conversations.push_back(agent.get());
    block.conversation.handle = static_cast<uint32_t>(conversations.size());
    log.information(function, __FILE__, __LINE__, "returning conversation handle %08X\n", block.conversation.handle);
    // Ownership passes to the table here. The per-call log ends when BusC3Opn leaves its inner
    // scope, so the agent must stop pointing at it first.
    agent.release()->setLog(&detachedLog());
    return 0;
}

} // namespace

extern "C" {

// Wraps openOn with the entry and exit lines, the choice of transport and the wiping of the
// caller's password, which is done on each path that has a block.
int32_t BusC3Opn(BusC3Parms* block)
{
    static const char function[] = "BusC3Opn";
    ycalllog_write("%s, version %s -- entry\n", function, busc3Version);
    if (!block)
        return exitWith(function, BUSC3_FAILED);
    // Set before the destination is tested: a block refused for naming one keeps this kind, and a
    // later send or close with it stops at the kind check.
    block->conversation.kind = kindAppc;
    if (block->destination[0] != '\0') {
        ycalllog_write("%s -- logon via APPC no longer supported\n", function);
        ::explicit_bzero(block->password, sizeof block->password);
        return exitWith(function, BUSC3_FAILED);
    }
    block->conversation.kind = kindTcpIp;
    int32_t result = BUSC3_FAILED;
    {
        // The inner scope ends the per-call log before the exit line is written.
        const std::unique_ptr<t_ylog> log = callLog();
        result = openOn(*block, *log);
    }
    ::explicit_bzero(block->password, sizeof block->password);
    return exitWith(function, result);
}

// Null means there is nothing to report, so the result has to be tested before it is printed.
const char* BusC3KeyNotice()
{
    // The stand-in peers speak the built-in key, so it stays the default;
    // but anyone holding the program can read a conversation's keys.
    return t_ypkg_ap::builtInTransportKey()
               ? "the built-in transport key is in use; set QAVKWB_TRANSPORT_KEYFILE to a key file of your own"
               : nullptr;
}

// Runs one request and reply on an open conversation. The return value covers the transport only:
// when the remote function itself reports an error, this still returns 0 and the code is in
// lXmitServRC. The output length is both input and result, so a caller that reuses the block must
// set it to the buffer size again before each send.
int32_t BusC3Snd(STUIF3SNDT* psend)
{
    static const char function[] = "BusC3Snd";
    ycalllog_write("%s -- entry\n", function);
    checkSendBlock(psend);
    // The check above only logs, so a null block still has to be stopped here.
    if (!psend)
        return exitWith(function, BUSC3_FAILED);
    if (psend->conversation.kind != kindTcpIp) {
        ycalllog_write("%s -- logon via APPC no longer supported\n", function);
        return exitWith(function, BUSC3_FAILED);
    }
    int32_t result = 0;
    {
        const std::unique_ptr<t_ylog> log = callLog();
        t_yc_agnt* agent = conversationOf(psend->conversation);
        if (!agent)
            return exitWith(function, notConnected(psend->error, psend->conversation, function, "DisC3Snd",
                                                   "t_yc_agnt::snd_rfcall", *log));
        // Lent for this call only; the agent gets the detached log back below, before this one is
        // destroyed.
        agent->setLog(log.get());
        int32_t remoteRc = 0;
        uint32_t outputSize = 0;
        int32_t rc = 0;
        bool threw = false;
        try {
            rc = agent->snd_rfcall(psend->hpInputBuf, psend->ulInputBufLen, psend->hpOutputBuf, psend->ulOutputBufLen,
                                   &remoteRc, &outputSize);
        } catch (...) {
            threw = true;
            push(*agent, 0, function, __LINE__, "exception during the remote function call");
        }
        if (rc || threw) {
            push(*agent, BUSC3_FAILED, function, __LINE__, "remote function call failed");
            log->error(function, __FILE__, __LINE__, "rc = %d during remote function call", rc);
            yerrblk_fill(psend->error, rc, "DisC3Snd", "t_yc_agnt::snd_rfcall", agent->getErrorStack());
            t_yexplainArgs explain;
            // Taken from the agent and not from the profile, which may have changed since the open
            // set them.
            explain.agentTimeout = static_cast<int32_t>(agent->getReceiveTimeout());
            explain.agentSendTimeout = static_cast<int32_t>(agent->getSendTimeout());
            yexplain_add(psend->error, rc == yc1SndTimeout ? t_ystep::remoteSend : t_ystep::remoteCall, explain);
            // A send or receive that failed may stop inside a package:
            // nothing more can be said on that stream, so the connection
            // goes and the close only frees. A refusal the agent sent
            // leaves the stream whole.
            if (threw || (rc >= yc1Layer && rc <= yc1WrongAck))
                agent->reset();
            result = BUSC3_FAILED;
        } else {
            log->information(function, __FILE__, __LINE__, "remote return code   = %d", remoteRc);
            log->information(function, __FILE__, __LINE__, "remote output length = %u", outputSize);
            // The length is only ever lowered: with a buffer of 4096 bytes, 100 bytes returned
            // make it 100, and 4096 returned leave it alone.
            if (outputSize < psend->ulOutputBufLen)
                psend->ulOutputBufLen = outputSize;
            psend->lXmitServRC = remoteRc;
        }
        // Cleared after the block was filled, so that the next call's error block does not repeat
        // entries from this one.
        agent->getErrorStack()->clear();
        agent->setLog(&detachedLog());
    }
    // Runs after the reply's length and return code were stored in the block, so the dump covers
    // the bytes that came back and not the whole buffer.
    if (result == 0)
        ycalllog_dumpRequest(psend->ulOutputBufLen, psend->lXmitServRC, psend->hpOutputBuf);
    return exitWith(function, result);
}

// Frees the conversation whatever the logoff returns: after BUSC3_FAILED from a failed logoff the
// handle is gone too, and a second close reports it as not open.
int32_t BusC3Cls(BusC3ClsParms* block)
{
    static const char function[] = "BusC3Cls";
    ycalllog_write("%s -- entry\n", function);
    if (!block)
        return exitWith(function, BUSC3_FAILED);
    if (block->conversation.kind != kindTcpIp) {
        ycalllog_write("%s -- logon via APPC no longer supported\n", function);
        return exitWith(function, BUSC3_FAILED);
    }
    int32_t result = 0;
    {
        // Declared before the agent so that it is destroyed after it, as the agent still points at
        // this log when it goes on the normal path.
        const std::unique_ptr<t_ylog> log = callLog();
        std::unique_ptr<t_yc_agnt> agent(conversationOf(block->conversation));
        if (!agent)
            return exitWith(function, notConnected(block->error, block->conversation, function, "DisC3Cls",
                                                   "t_yc_agnt::snd_clogoff", *log));
        // The unique_ptr above now owns the agent, so the slot is emptied before any step that can
        // fail; otherwise the table would keep a pointer to freed memory. The table is not
        // shortened, which keeps the other handles in place.
        conversations[block->conversation.handle - 1] = nullptr;
        agent->setLog(log.get());
        // BusC3Snd drops the connection when a failure may have left the stream inside a package.
        // There is no one to log off from then, so the close just frees the agent and succeeds.
        if (!agent->isConnected()) {
            log->information(function, __FILE__, __LINE__, "connection already closed after a failed call");
            agent->setLog(&detachedLog());
            return exitWith(function, 0);
        }
        int32_t rc = 0;
        bool threw = false;
        try {
            rc = agent->snd_clogoff();
        } catch (...) {
            threw = true;
            push(*agent, 0, function, __LINE__, "exception during the client logoff");
        }
        if (rc || threw) {
            push(*agent, BUSC3_FAILED, function, __LINE__, "logoff from KWB agent failed");
            log->error(function, __FILE__, __LINE__, "rc = %d during KWB client logoff", rc);
            yerrblk_fill(block->error, rc, "DisC3Cls", "t_yc_agnt::snd_clogoff", agent->getErrorStack());
            result = BUSC3_FAILED;
        }
        // Reached after a good and a failed logoff alike, so the connection ends in both cases.
        agent->reset();
    }
    return exitWith(function, result);
}

// Works from the code and error block alone: it needs no open conversation and writes no entry or
// exit line.
int32_t BusC3Message(int32_t code, char* buffer, int32_t bufferLength, BusC3Error* error)
{
    return yerrblk_message(code, buffer, bufferLength, error);
}
}

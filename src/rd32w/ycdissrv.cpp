// The dispatcher conversation, serving half: the server loop, the start-agent
// request's steps but the job generation, and the debug requests.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <plat/clock.h>
#include <plat/kernel.h>

#include "ycdis.h"
#include "ypkgs.h"
#include "yuidpw.h"

namespace {

const char srvModule[] = "ycdissrv.cpp 1.0";

// Added to the time for the agent key's seed; not the client's.
constexpr unsigned agentSeedOffset = 0x5444;
// An operator line's text is cut there.
constexpr int operatorWidth = 249;
// Nothing the dispatcher is sent is larger than a debug request with its
// argument; a peer does not make it allocate more.
constexpr uint32_t servedMaxPackage = 64u << 10;
constexpr uint32_t agentMaxPackage = 4096;

// The agent key, made before the agent starts: the agent takes its
// initialisation only from the holder of this key.
void newAgentKey(uint32_t (&key)[8])
{
    t_crypt keyMaker;
    keyMaker.generateKey(static_cast<unsigned>(std::time(nullptr)) + agentSeedOffset);
    keyMaker.truncateKey();
    keyMaker.getKey(key);
}

// The key for the agent, in a file that only the dispatcher's user can
// read (an argument or the environment would show it to anyone); false
// when it cannot be written.
bool writeAgentKey(const std::string& file, const uint32_t (&key)[8])
{
    std::remove(file.c_str());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    char text[t_crypt::keyTextSize];
    t_crypt(key).keyText(text);
    const auto n = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(fd, text, static_cast<size_t>(n)) == n && ::write(fd, "\n", 1) == 1;
    explicit_bzero(text, sizeof text);
    return ::close(fd) == 0 && written;
}

const char* apImpText(int32_t code)
{
    if (code == ypkgImpBadSize)
        return "c_imp_bad_pkg_size";
    if (code == ypkgImpTooSmall)
        return "c_imp_uid_too_long";
    return ypkgImpText(code);
}

} // namespace

t_ydisstate::t_ydisstate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::memset(startTime, 0, sizeof startTime);
    std::strftime(startTime, sizeof startTime, "%Y-%m-%d %H:%M:%S", &local);
}

t_yc_cdis::~t_yc_cdis()
{
    if (consoleLog_)
        log_->setCallback(nullptr, nullptr);
    explicit_bzero(subst_, sizeof subst_);
}

void t_yc_cdis::setDispatcher(const t_ydiscfg& cfg, t_ydisstate* state)
{
    cfg_ = cfg;
    state_ = state ? state : &ownState_;
    setMaxPackageLength(servedMaxPackage);
}

void t_yc_cdis::operatorMessage(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    text[operatorWidth] = 0;
    if (cfg_.operatorSink) {
        cfg_.operatorSink(text);
        return;
    }
    std::fprintf(stderr, "WTO: %s\n", text);
}

int32_t t_yc_cdis::notify(int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                          const char* format, ...)
{
    char text[t_ypkg_err::textSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    failIn(ycdisLayer, srvModule, code, functionName, sourceFile, line, "%s", text);
    snd_err(code, "%s", text);
    return code;
}

int32_t t_yc_cdis::srvloop()
{
    static const char function[] = "t_yc_cdis::srvloop";
    t_ypkg pkg(0u);
    for (;;) {
        if (!isConnected()) {
            log_->information(function, __FILE__, __LINE__, "not connected");
            return 0;
        }
        if (const int32_t rc = rcvp(pkg))
            return rc;
        const bool startAgent = pkg.getType() == ypkgStartAgent;
        // A client is here to start an agent; only the holder of the debug
        // key, where there is one, may ask something else first. Anything
        // else would only hold the connection.
        const bool debugServed = pkg.getType() == ypkgDebug && !getServing().debugKeyFile.empty();
        if (!startAgent && !debugServed) {
            failIn(ycdisLayer, srvModule, yc1BadType, function, __FILE__, __LINE__,
                   "package type %u instead of a start-agent request, connection dropped", pkg.getType());
            reset();
            return yc1BadType;
        }
        if (const int32_t rc = dispatch(pkg))
            return rc;
        if (startAgent) {
            reset();
            return 0;
        }
    }
}

int32_t t_yc_cdis::dispatch(t_ypkg& received)
{
    errorStack_->clear();
    if (received.getType() != ypkgStartAgent)
        return t_yc1::dispatch(received);
    srv_start_agent(received);
    return 0;
}

void t_yc_cdis::srv_start_agent(t_ypkg& received)
{
    static const char function[] = "t_yc_cdis::srv_start_agent";
    uint32_t clientKey[8];
    if (const int32_t rc = get_aparms(received, parms_, clientKey)) {
        log_->information(function, __FILE__, __LINE__, "start-agent request package is invalid, rc = %d", rc);
        return;
    }
    const char* user = parms_.text(t_aparms::userId);
    log_->information(function, __FILE__, __LINE__, "TXWG983I TXWQTDIS -- start-agent request for user %s received",
                      user);
    operatorMessage("TXWG983I TXWQTDIS -- start-agent request for user %s received", user);
    t_crypt replyCipher(clientKey);
    explicit_bzero(clientKey, sizeof clientKey);
    if (const int32_t rc = client_uidpw(parms_)) {
        parms_.clearPassword();
        log_->information(function, __FILE__, __LINE__, "rc = %d from client_uidpw", rc);
        return;
    }
    {
        // The port found is the last agent port once the job is generated:
        // a request served at the same time starts its search behind it.
        const std::lock_guard<std::mutex> hold(state_->lock);
        if (const int32_t rc = find_agent_port(parms_)) {
            parms_.clearPassword();
            log_->information(function, __FILE__, __LINE__, "rc = %d from find_agent_port", rc);
            return;
        }
        if (const int32_t rc = gen_agent_jcl(parms_)) {
            log_->information(function, __FILE__, __LINE__, "rc = %d from gen_agent_jcl", rc);
            return;
        }
    }
    log_->information(function, __FILE__, __LINE__, "ACEE deleted");
    uint32_t agentKey[8];
    newAgentKey(agentKey);
    const std::string keyFile = jobFile_ + "." + std::to_string(parms_.word(t_aparms::agentPort)) + ".key";
    if (!writeAgentKey(keyFile, agentKey)) {
        removeJob();
        explicit_bzero(agentKey, sizeof agentKey);
        notify(ycdisAgentStart, function, __FILE__, __LINE__, "the agent key cannot be written to %s", keyFile.c_str());
        return;
    }
    if (const int32_t rc = start_agent(parms_, keyFile)) {
        removeJob();
        std::remove(keyFile.c_str());
        explicit_bzero(agentKey, sizeof agentKey);
        log_->information(function, __FILE__, __LINE__, "rc = %d from start_agent", rc);
        return;
    }
    const int32_t waited = wait_agent(parms_, agentKey);
    removeJob();
    // The agent removes it once read; one that never came leaves it here.
    std::remove(keyFile.c_str());
    if (waited) {
        explicit_bzero(agentKey, sizeof agentKey);
        log_->information(function, __FILE__, __LINE__, "rc = %d from wait_agent", waited);
        return;
    }
    const uint32_t port = parms_.word(t_aparms::agentPort);
    log_->information(function, __FILE__, __LINE__, "TXWG984I TXWQTDIS -- KWB agent started for user %s, port %d", user,
                      static_cast<int>(port));
    operatorMessage("TXWG984I TXWQTDIS -- KWB agent started for user %s, port %d", user, static_cast<int>(port));
    log_->information(function, __FILE__, __LINE__, "sending agent-started reply to client");
    t_ypkg_agent_started started(port, agentKey);
    explicit_bzero(agentKey, sizeof agentKey);
    started.exp();
    replyCipher.encipher(started.body(), static_cast<int>(t_ypkg_agent_started::bodySize));
    if (const int32_t rc = sndp(started, false))
        log_->information(function, __FILE__, __LINE__, "rc = %d from sndp", rc);
}

int32_t t_yc_cdis::get_aparms(t_ypkg& received, t_aparms& parms, uint32_t (&clientKey)[8])
{
    static const char function[] = "t_yc_cdis::get_aparms";
    t_ypkg_ap request(received);
    const int32_t c = request.imp();
    if (c == 0) {
        request.getKey(clientKey);
        parms.assign(request.params());
    }
    // Deciphered in place, the password stood in the received body.
    if (request.body())
        explicit_bzero(request.body(), t_ypkg_ap::bodySize);
    if (c) {
        const char* name = apImpText(c);
        failIn(ycdisLayer, srvModule, ycdisBadRequest, function, __FILE__, __LINE__,
               "rc = %s importing received package", name);
        snd_err(ycdisBadRequest, "rc = %s importing received package", name);
        return ycdisBadRequest;
    }
    const std::lock_guard<std::mutex> hold(state_->lock);
    std::vector<uint8_t>& history = state_->history;
    if (history.empty())
        history.assign(t_ydisstate::historyCapacity * t_aparms::size, 0);
    t_aparms entry;
    entry.assign(parms.bytes());
    entry.clearPassword();
    std::memcpy(history.data() + state_->nextHistory * t_aparms::size, entry.bytes(), t_aparms::size);
    state_->nextHistory = (state_->nextHistory + 1) % t_ydisstate::historyCapacity;
    return 0;
}

int32_t t_yc_cdis::client_uidpw(const t_aparms& parms)
{
    static const char function[] = "t_yc_cdis::client_uidpw";
    const char* user = parms.text(t_aparms::userId);
    const char* password = parms.text(t_aparms::password)[0] ? parms.text(t_aparms::password) : parms.passPhrase();
    // A guesser gets ever slower answers for the id, on every connection;
    // the right password is answered at once.
    if (state_->logons.refusesNow(user, plat_clockNow())) {
        log_->information(function, __FILE__, __LINE__, "user <%s> failed validation repeatedly, refused unchecked",
                          user);
        return notify(ycdisBusy, function, __FILE__, __LINE__,
                      "user <%s> failed validation repeatedly, please retry later", user);
    }
    const int32_t result = yuidpw_check(cfg_.usersFile, user, password);
    int32_t code = 0;
    switch (result) {
    case yuidpwValid:
        state_->logons.succeeded(user);
        log_->information(function, __FILE__, __LINE__, "uid/pw validation for user <%s> successful", user);
        return 0;
    case yuidpwUnknownUser:
    case yuidpwWrongPassword:
        // One refusal for both, so that it does not tell which user ids
        // exist.
        if (const uint32_t wait = state_->logons.failed(user, plat_clockNow())) {
            log_->information(function, __FILE__, __LINE__,
                              "user <%s> failed validation repeatedly, answering in %u ms", user, wait);
            Sleep(wait);
        }
        code = notify(ycdisWrongPassword, function, __FILE__, __LINE__,
                      "client password for user <%s> appears invalid (rc=%d)", user,
                      static_cast<int>(yuidpwWrongPassword));
        break;
    case yuidpwNoFile:
        code = notify(ycdisNotAuthorised, function, __FILE__, __LINE__,
                      "VOSKA call caused SIGABND, probably running non-authorized");
        break;
    default:
        code = notify(ycdisValidationFailed, function, __FILE__, __LINE__,
                      "uid/pw validation for user <%s> failed with rc = %d", user, result);
        break;
    }
    operatorMessage("TXWG985I TXWQTDIS -- KWB validation for client user id <%s> failed", user);
    return code;
}

int32_t t_yc_cdis::find_agent_port(t_aparms& parms)
{
    static const char function[] = "t_yc_cdis::find_agent_port";
    const uint32_t low = parms.word(t_aparms::portMin) ? parms.word(t_aparms::portMin) : cfg_.portMin;
    const uint32_t high = parms.word(t_aparms::portMax) ? parms.word(t_aparms::portMax) : cfg_.portMax;
    uint32_t found = 0;
    // A range outside the ports is no range: nothing to try.
    if (low >= 1 && low <= high && high <= 65535) {
        const uint32_t last = state_->lastAgentPort;
        for (uint32_t port = std::max(last + 1, low); port <= high && !found; ++port)
            if (probePort(static_cast<int32_t>(port)) == 0)
                found = port;
        for (uint32_t port = low; port <= std::min(last, high) && !found; ++port)
            if (probePort(static_cast<int32_t>(port)) == 0)
                found = port;
    }
    if (!found)
        return notify(ycdisNoPort, function, __FILE__, __LINE__, "no KWB agent port available in the range %d..%d",
                      static_cast<int>(low), static_cast<int>(high));
    log_->information(function, __FILE__, __LINE__, "KWB agent port is %d", static_cast<int>(found));
    parms.setWord(t_aparms::agentPort, found);
    return 0;
}

int32_t t_yc_cdis::start_agent(const t_aparms& parms, const std::string& keyFile)
{
    static const char function[] = "t_yc_cdis::start_agent";
    log_->information(function, __FILE__, __LINE__, "start KWB agent for user %s, maxwait=%d...",
                      parms.text(t_aparms::userId), static_cast<int>(parms.word(t_aparms::agentTimeout)));
    if (parms.word(t_aparms::flags) & t_aparms::flagDebug)
        log_->information(function, __FILE__, __LINE__,
                          cfg_.allowDebugFlag ? "debug flag set: the agent is started as usual, without a debugger"
                                              : "debug flag ignored: not allowed by the dispatcher");
    // Arguments, never a command line: no command processor reads them.
    const std::vector<std::string> argv = {
        ycdisAgentName,
        "p=" + std::to_string(parms.word(t_aparms::agentPort)),
        "t=" + std::to_string(parms.word(t_aparms::agentTimeout)),
        std::string("l=") + parms.text(t_aparms::logDataSet),
        std::string("mp=\"") + parms.text(t_aparms::messagePrefix) + "\"",
        std::string("m=") + parms.text(t_aparms::logMask),
    };
    // Before the values that may be empty: an empty one takes the next
    // argument as its value.
    std::vector<std::string> started = argv;
    if (!keyFile.empty())
        started.insert(started.begin() + 3, "k=" + keyFile);
    std::string shown;
    for (const std::string& a : argv)
        shown += (shown.empty() ? "" : " ") + a;
    log_->information(function, __FILE__, __LINE__, "syscmd: %s", shown.c_str());
    PROCESS_INFORMATION info;
    if (!plat_startProgram(cfg_.agentProgram, started, nullptr, &info))
        return notify(ycdisAgentStart, function, __FILE__, __LINE__, "rc = %d from system(%s)",
                      static_cast<int>(GetLastError()), shown.c_str());
    // Not waited for: the platform reaps it when it ends.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 0;
}

int32_t t_yc_cdis::wait_agent(const t_aparms& parms, const uint32_t (&agentKey)[8])
{
    static const char function[] = "t_yc_cdis::wait_agent";
    const uint32_t port = parms.word(t_aparms::agentPort);
    // At least one attempt, and no longer than the dispatcher allows.
    const auto n = static_cast<int32_t>(
        std::clamp<uint32_t>(parms.word(t_aparms::dispatcherWait), 1, std::max<uint32_t>(cfg_.maxAgentWait, 1)));
    log_->information(function, __FILE__, __LINE__, "connecting to new KWB agent on port %u...", port);
    t_ylog agentLog(log_->getFile(), false);
    agentLog.setMask(waitTrace_ ? log_->getMask() : log_->getMask() & ylogExceptionDebug);
    t_yc1 agent(&agentLog);
    agent.setReceiveTimeout(static_cast<uint32_t>(n));
    agent.setSendTimeout(static_cast<uint32_t>(n));
    agent.setMaxPackageLength(agentMaxPackage);
    char loopback[16];
    loopbackText(loopback);
    std::string address = getListenAddress().empty() ? std::string(loopback) : getListenAddress();
    if (loopback_) {
        address = loopback;
        log_->information(function, __FILE__, __LINE__, "connects use loopback address %s", loopback);
    } else {
        log_->information(function, __FILE__, __LINE__, "connects use the dispatcher's address %s", address.c_str());
    }
    // As many attempts as fit into the n seconds at the retry interval.
    const uint32_t retryMs = std::clamp<uint32_t>(cfg_.connectRetryMs, 1, 1000);
    const auto attempts = static_cast<int32_t>(static_cast<uint32_t>(n) * (1000 / retryMs));
    bool connected = false;
    for (int32_t attempt = 1; attempt <= attempts && !connected; ++attempt) {
        connected = agent.call(address.c_str(), static_cast<int32_t>(port)) == 0;
        if (!connected) {
            log_->information(function, __FILE__, __LINE__, "connect attempt # %2d failed...", attempt);
            Sleep(retryMs);
        }
    }
    if (!connected)
        return notify(ycdisNoAgent, function, __FILE__, __LINE__,
                      "no connection to new KWB agent on port %u after %d seconds", port, n);
    log_->information(function, __FILE__, __LINE__, "connection established to new KWB agent on port %u", port);
    {
        t_ypkg_ap init(ypkgAgentInit);
        init.setKey(agentKey);
        std::memcpy(init.params(), parms.bytes(), t_aparms::size);
        log_->information(function, __FILE__, __LINE__, "sending agent init package...");
        init.exp();
        if (const int32_t rc = agent.sndp(init, false))
            return notify(ycdisAgentInit, function, __FILE__, __LINE__, "rc = %d sending agent init package", rc);
    }
    t_ypkg ready(0u);
    if (const int32_t rc = agent.rcvp(ready))
        return notify(ycdisAgentInit, function, __FILE__, __LINE__,
                      "rc = %d receiving ready notification from new KWB agent", rc);
    if (ready.getType() != ypkgAgentReady)
        return notify(ycdisAgentInit, function, __FILE__, __LINE__,
                      "unexpected package type %u received from new KWB agent", ready.getType());
    log_->information(function, __FILE__, __LINE__, "ready notification received from new KWB agent");
    return 0;
}

void t_yc_cdis::consoleCallback(void* self, t_ylog* log, uint32_t messageClass, const char*, const char*, int32_t,
                                const char* format, va_list args)
{
    if (!log->isEnabled(messageClass))
        return;
    char text[512];
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    static_cast<t_yc_cdis*>(self)->operatorMessage("TDIS -- %s", text);
}

int32_t t_yc_cdis::dbgreq(uint32_t request, const uint8_t* args, uint32_t argLength, const uint8_t** reply,
                          uint32_t* replyLength, int32_t* freeReply)
{
    *reply = nullptr;
    *replyLength = 0;
    *freeReply = 0;
    switch (request) {
    case ydbgNothing:
    case ydbgNothingToo:
        return 0;
    case ydbgStartTime:
        *reply = reinterpret_cast<const uint8_t*>(state_->startTime);
        *replyLength = sizeof state_->startTime;
        return 0;
    case ydbgLogToConsole:
        log_->setCallback(consoleCallback, this);
        consoleLog_ = true;
        replyText(reply, replyLength, "dispatcher log directed to console");
        return 0;
    case ydbgLogNotToConsole:
        log_->setCallback(nullptr, nullptr);
        consoleLog_ = false;
        replyText(reply, replyLength, "dispatcher log un-directed");
        return 0;
    case ydbgHere:
        operatorMessage("TXWQTDIS -- Yes, I'm here");
        return 0;
    case ydbgLoadCopy:
    case ydbgCallCopy:
        // There is no copy utility here: its load reports 1.
        replyText(reply, replyLength, "rc = 1 loading the copy utility");
        return 0;
    case ydbgSampleJob: {
        static const char mode[] = "w, recfm=FB, lrecl=80";
        const std::string path = servedName("DD:JCLOUT", cfg_.output, cfg_.outputFolder, "job output");
        FILE* out = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
        if (out) {
            std::fputs("//TXWQ0004 JOB ,'ZAQ',CLASS=A,REGION=128M,\n", out);
            std::fputs("//         MSGCLASS=H,TIME=NOLIMIT,\n", out);
            std::fputs("//         USER=ZAQ,PASSWORD=**\n", out);
            std::fclose(out);
        }
        replyText(reply, replyLength, out ? "fopen(%s,%s) succeeded" : "fopen(%s,%s) failed", "DD:JCLOUT", mode);
        return 0;
    }
    case ydbgHistory:
        if (state_->history.empty()) {
            replyText(reply, replyLength, "%% no agent history available");
            return 0;
        }
        *reply = state_->history.data();
        *replyLength = static_cast<uint32_t>(state_->history.size());
        return 0;
    default:
        return t_yc1::dbgreq(request, args, argLength, reply, replyLength, freeReply);
    }
}

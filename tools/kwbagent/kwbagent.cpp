// kwbagent: the agent stand-in, started by the dispatcher with
//   p=PORT t=SECONDS l=LOGFILE mp="PREFIX" m=MASK k=KEYFILE
// KEYFILE holds the agent key that the dispatcher made for this agent; the
// agent reads and removes it, and takes the initialisation (the user id
// and the agent key) on the port only from a peer that sends this key:
// others are dropped and the agent waits on. It answers the initialisation
// ready, then serves the client's one connection on the same port: the
// first whose first package, within the first-package deadline, is a logon
// that this agent's key deciphers; others are dropped and the next one is
// awaited. Then it makes the termination call and ends. Its configuration
// is the INI file that the setting KWB_AGENT_CONFIG names:
//   [serving]  as for kwbypeer (bindAddress=, ...)
//   [agent]    libraries=NAME=MODULE;...  the remote libraries a client may
//              name (default TXWQRHRF)
//              functions=NAME=FUNCTION,...;...  the functions that may be
//              called in each (default TXWQRHOM)
//              portShift=N  listens on PORT+N, for a proxy in between
//              firstPackageTimeout=S  seconds a client connection has for
//              its logon (10)
// The log goes to LOGFILE, else to standard error; l=NOLOG: none. Exit code 0 after the
// client's connection, 1 when the dispatcher or the client did not come, 2
// for bad arguments or files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include <plat/ini.h>

#include "iexception.h"
#include "servecfg.h"
#include "yaparms.h"
#include "yargs.h"
#include "ycagnt.h"
#include "ycrypt.h"
#include "ypkgs.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbagent p=PORT t=SECONDS k=KEYFILE [l=LOGFILE] [mp=\"PREFIX\"] [m=MASK]\n");
    return 2;
}

// A whole number from first to last, else -1.
long number(const char* text, long first, long last)
{
    if (!text || !*text)
        return -1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end || v < first || v > last ? -1 : v;
}

struct AgentConfig {
    t_yservecfg serving;
    t_yagntcfg agent;
    long portShift = 0;
    long firstPackageTimeout = 10;
};

bool fail(std::string& error, const char* file, const char* what)
{
    error = std::string(file) + ": " + what;
    return false;
}

// Each NAME=VALUE entry of a ';' list, the name in upper case; false at the
// first entry of another form.
template <typename Take> bool forEntries(char* list, Take take)
{
    char* rest = list;
    for (char* entry = strtok_r(list, ";", &rest); entry; entry = strtok_r(nullptr, ";", &rest)) {
        char* eq = std::strchr(entry, '=');
        if (!eq || eq == entry || !eq[1])
            return false;
        *eq = 0;
        std::string name(entry);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        take(name, eq + 1);
    }
    return true;
}

bool readConfig(const char* file, AgentConfig& cfg, std::string& error)
{
    if (!file || !*file)
        return true;
    if (!readServeCfg(file, cfg.serving, error))
        return false;
    char value[2048];
    GetPrivateProfileString("agent", "portShift", "0", value, sizeof value, file);
    cfg.portShift = number(value, 0, 1000);
    if (cfg.portShift < 0) {
        error = std::string(file) + ": portShift must be a number from 0 to 1000";
        return false;
    }
    GetPrivateProfileString("agent", "firstPackageTimeout", "10", value, sizeof value, file);
    cfg.firstPackageTimeout = number(value, 1, 3600);
    if (cfg.firstPackageTimeout < 0) {
        error = std::string(file) + ": firstPackageTimeout must be a number from 1 to 3600";
        return false;
    }
    GetPrivateProfileString("agent", "libraries", "", value, sizeof value, file);
    if (*value) {
        cfg.agent.libraries.clear();
        if (!forEntries(value,
                        [&](const std::string& name, char* module) { cfg.agent.libraries[name].module = module; }))
            return fail(error, file, "libraries must be NAME=MODULE;...");
    }
    GetPrivateProfileString("agent", "functions", "", value, sizeof value, file);
    bool known = true;
    if (!forEntries(value, [&](const std::string& name, char* list) {
            const auto library = cfg.agent.libraries.find(name);
            if (library == cfg.agent.libraries.end()) {
                known = false;
                return;
            }
            library->second.functions.clear();
            for (char* f = strtok_r(list, ",", &list); f; f = strtok_r(nullptr, ",", &list))
                library->second.functions.insert(f);
        }))
        return fail(error, file, "functions must be NAME=FUNCTION,...;...");
    if (!known)
        return fail(error, file, "functions names a library that libraries does not list");
    return true;
}

// The initialisation package of one peer on the port: 0 with the user id
// when it carries the expected key, else the failing code (yc1BadType for
// a peer without the key).
int32_t takeInitialisation(t_yc1& dispatcher, t_ylog& log, const uint32_t (&expected)[8], char (&user)[32])
{
    static const char function[] = "kwbagent";
    t_ypkg received(0u);
    if (const int32_t rc = dispatcher.rcvp(received))
        return rc;
    if (received.getType() != ypkgAgentInit) {
        log.information(function, __FILE__, __LINE__, "unexpected package type %u instead of the agent init",
                        received.getType());
        return yc1BadType;
    }
    t_ypkg_ap init(received);
    if (const int32_t c = init.imp()) {
        log.information(function, __FILE__, __LINE__, "rc = %s importing agent init package", ypkgImpText(c));
        return c;
    }
    uint32_t key[8];
    init.getKey(key);
    unsigned difference = 0;
    for (int i = 0; i < 8; ++i)
        difference |= key[i] ^ expected[i];
    explicit_bzero(key, sizeof key);
    t_aparms parms;
    parms.assign(init.params());
    explicit_bzero(init.body(), t_ypkg_ap::bodySize);
    parms.clearPassword();
    if (difference) {
        log.information(function, __FILE__, __LINE__, "agent init from a peer without this agent's key dropped");
        return yc1BadType;
    }
    std::snprintf(user, sizeof user, "%s", parms.text(t_aparms::userId));
    return 0;
}

// The dispatcher's initialisation on the port, answered ready: the user id
// for the client's conversation. Peers without the agent's key are
// dropped and the next one is awaited, all within the time-out. 0 or the
// failing code.
int32_t initialise(const AgentConfig& cfg, int32_t port, int32_t timeout, t_ylog& log, const uint32_t (&key)[8],
                   char (&user)[32])
{
    t_yc1 dispatcher(&log);
    dispatcher.setServing(cfg.serving);
    dispatcher.setReceiveTimeout(static_cast<uint32_t>(timeout));
    dispatcher.setSendTimeout(static_cast<uint32_t>(timeout));
    // Nothing the dispatcher sends is larger than the initialisation.
    dispatcher.setMaxPackageLength(4096);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now());
        if (const int32_t rc = dispatcher.listen(port, static_cast<int32_t>(std::max<long>(left.count(), 1))))
            return rc;
        // The peer's whole package within the time left.
        dispatcher.setDeadline(static_cast<int32_t>(std::max<long>(left.count(), 1) * 1000));
        const int32_t rc = takeInitialisation(dispatcher, log, key, user);
        dispatcher.setDeadline(0);
        if (rc == 0)
            break;
        dispatcher.close();
        if (std::chrono::steady_clock::now() >= end)
            return rc;
    }
    t_ypkg1 ready(ypkgAgentReady);
    ready.exp();
    const int32_t rc = dispatcher.sndp(ready, false);
    dispatcher.close();
    return rc;
}

// A client's conversation: its first package, within the first-package
// deadline, must be a logon; a connection that sends anything else, or
// nothing in time, is dropped unanswered.
class ClientConversation : public t_yc_agnt {
public:
    using t_yc_agnt::t_yc_agnt;
    int32_t dispatch(t_ypkg& received) override
    {
        if (first_) {
            first_ = false;
            setDeadline(0);
            if (received.getType() != ypkgLogon) {
                log_->information("kwbagent", __FILE__, __LINE__,
                                  "package type %u instead of a logon, connection dropped", received.getType());
                return yc1BadType;
            }
        }
        return t_yc_agnt::dispatch(received);
    }

private:
    bool first_ = true;
};

// The agent key from the dispatcher's file, which is removed once read;
// false when there is none.
bool readAgentKey(const std::string& file, uint32_t (&key)[8])
{
    FILE* in = file.empty() ? nullptr : std::fopen(file.c_str(), "r");
    if (!in)
        return false;
    std::fclose(in);
    t_crypt reader;
    reader.keyFromFile(file.c_str());
    std::remove(file.c_str());
    reader.getKey(key);
    unsigned any = 0;
    for (uint32_t w : key)
        any |= w;
    return any != 0;
}

// A size of the process's address space, from its status: KiB, 0 when
// it cannot be read.
long memoryKiB(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kib = std::atol(line + std::strlen(field));
    if (status)
        std::fclose(status);
    return kib;
}

} // namespace

int main(int argc, char** argv)
{
    const char* const* args = argv;
    const long port = number(yarg_value(argc, args, "p", 1, true), 1, 65535);
    const long timeout = number(yarg_value(argc, args, "t", 1, true), 0, 86400);
    if (port < 0 || timeout < 0)
        return usage();
    std::string logFile;
    std::string prefix;
    std::string mask;
    yarg_copy(argc, args, "l", 1, true, logFile);
    yarg_copy(argc, args, "mp", 1, true, prefix);
    yarg_copy(argc, args, "m", 1, true, mask);
    std::string keyFile;
    yarg_copy(argc, args, "k", 1, true, keyFile);
    uint32_t key[8] = {};
    if (!readAgentKey(keyFile, key)) {
        std::fprintf(stderr, "kwbagent: no agent key from the dispatcher (k=%s)\n", keyFile.c_str());
        return usage();
    }
    AgentConfig cfg;
    std::string error;
    if (!readConfig(std::getenv("KWB_AGENT_CONFIG"), cfg, error)) {
        std::fprintf(stderr, "kwbagent: %s\n", error.c_str());
        return 2;
    }
    // "NOLOG": the client asked for no agent log.
    const bool noLog = strcasecmp(logFile.c_str(), "NOLOG") == 0;
    FILE* logOut = noLog ? nullptr : logFile.empty() ? stderr : std::fopen(logFile.c_str(), "a");
    if (!logOut && !noLog) {
        std::fprintf(stderr, "kwbagent: %s: cannot be written\n", logFile.c_str());
        return 2;
    }
    t_ylog log(logOut, logOut && logOut != stderr);
    if (!mask.empty())
        log.setMaskLetters(mask.c_str());
    const auto listenPort = static_cast<int32_t>(port + cfg.portShift);
    log.information("kwbagent", __FILE__, __LINE__, "%s KWB agent on port %d", prefix.c_str(), listenPort);
    char user[32] = {};
    if (const int32_t rc = initialise(cfg, listenPort, static_cast<int32_t>(timeout), log, key, user)) {
        log.information("kwbagent", __FILE__, __LINE__, "no agent initialisation, rc = %d", rc);
        return 1;
    }
    std::unique_ptr<t_ylistener> listener;
    try {
        listener = std::make_unique<t_ylistener>(listenPort, cfg.serving.bindAddress);
    } catch (const IException&) {
        log.information("kwbagent", __FILE__, __LINE__, "no client connection on port %d", listenPort);
        return 1;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    for (;;) {
        ClientConversation conv(user, key, &log);
        conv.setServing(cfg.serving);
        conv.setAgent(cfg.agent);
        conv.setReceiveTimeout(static_cast<uint32_t>(timeout));
        conv.setSendTimeout(static_cast<uint32_t>(timeout));
        // 0: as long as it takes.
        const long left =
            timeout == 0
                ? 0
                : std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now()).count();
        if ((timeout != 0 && left <= 0) || conv.accept(*listener, static_cast<int32_t>(left)) != 0) {
            log.information("kwbagent", __FILE__, __LINE__, "no client connection within %ld seconds", timeout);
            explicit_bzero(key, sizeof key);
            return 1;
        }
        conv.setDeadline(static_cast<int32_t>(
            (timeout == 0 ? cfg.firstPackageTimeout : std::min(cfg.firstPackageTimeout, left)) * 1000));
        const long startSize = memoryKiB("VmSize:");
        const int32_t rc = conv.srvloop();
        if (!conv.clientValidated()) {
            log.information("kwbagent", __FILE__, __LINE__, "a connection without this agent's logon dropped (rc = %d)",
                            rc);
            conv.close();
            continue;
        }
        explicit_bzero(key, sizeof key);
        // What the peer made the agent take at most, for a look at the log.
        log.information("kwbagent", __FILE__, __LINE__, "server loop ended with %d, memory grown by %ld KiB at most",
                        rc, memoryKiB("VmPeak:") - startSize);
        conv.agnt_termRF();
        conv.close();
        break;
    }
    return 0;
}

// Writes the seeds of the transport's fuzz target into the folder given:
// what the client halves send to the dispatcher and to the agent, and what
// these reply, built with the package kinds as each end builds them, one
// connection's stream per file (see ypkg_fuzz.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "yaparms.h"
#include "ycdis.h"
#include "ycrypt.h"
#include "ypkg_fuzz.h"
#include "ypkgs.h"

namespace {

class Stream {
public:
    explicit Stream(uint8_t mode) : bytes_{mode} {}

    // As the package exchange sends it: numbered, acknowledgement asked
    // for or not, the header summed.
    Stream& add(t_ypkg& pkg, bool ackWanted = false)
    {
        if (pkg.getState() != t_ypkg::exported)
            pkg.exp();
        pkg.setSeqNo(next_++);
        pkg.setFlags(ackWanted ? t_yhdr::flagAck : 0);
        pkg.setChecksum();
        bytes_.insert(bytes_.end(), pkg.header(), pkg.header() + t_yhdr::size);
        pkg.forEachSegment(gather, &bytes_, pkg.getLength());
        return *this;
    }

    // The agent's requests: the identity block enciphered under the agent
    // key, by one cipher over the whole conversation.
    Stream& request(t_ypkg_ident& pkg)
    {
        pkg.exp();
        cipher_.encipher(pkg.body(), static_cast<int>(identitySize));
        return add(pkg);
    }

    Stream& debug(uint32_t request, const void* args = nullptr, uint32_t length = 0)
    {
        t_crypt key;
        key.keyFromText(ypkgfuzz::debugKeyText);
        uint32_t words[8];
        key.getKey(words);
        t_ypkg_dbg pkg(length);
        pkg.setKey(words);
        pkg.setRequest(request);
        if (length)
            std::memcpy(pkg.data(), args, length);
        return add(pkg);
    }

    Stream& generic(uint32_t type, const char* text, bool ackWanted = false)
    {
        t_ypkg1 pkg(type);
        pkg.setText(text);
        return add(pkg, ackWanted);
    }

    void write(const std::string& path) const
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(bytes_.data(), 1, bytes_.size(), f) != bytes_.size() || std::fclose(f) != 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
    }

    uint8_t identity[identitySize] = {};

private:
    static int gather(void* context, uint8_t* bytes, uint32_t count)
    {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), bytes, bytes + count);
        return 0;
    }

    std::vector<uint8_t> bytes_;
    uint32_t next_ = 0;
    t_crypt cipher_{ypkgfuzz::agentKey};
};

// The identity block as the agent's client starts it.
void identityOf(Stream& stream, const char* user)
{
    yput32(stream.identity + 4, ~0u);
    std::strncpy(reinterpret_cast<char*>(stream.identity + 8), user, 31);
}

void startAgent(Stream& stream, const char* user, const char* password)
{
    t_aparms parms;
    parms.fill(user, password, "host.example", "/nonexistent/kwb.ini", nullptr);
    t_ypkg_ap pkg(ypkgStartAgent);
    const uint32_t clientKey[8] = {0x01020304, 0x05060708, 0, 0, 0, 0, 0, 0};
    pkg.setKey(clientKey);
    std::memcpy(pkg.params(), parms.bytes(), t_aparms::size);
    stream.add(pkg);
}

void logon(Stream& stream, const char* libraryName, const char* functionName)
{
    uint8_t names[t_ypkg_clogon::namesSize] = {};
    std::strncpy(reinterpret_cast<char*>(names), libraryName, 31);
    std::strncpy(reinterpret_cast<char*>(names) + 32, functionName, 31);
    t_ypkg_clogon pkg(stream.identity, names);
    stream.request(pkg);
}

void call(Stream& stream, const char* input)
{
    t_ypkg_rfcall pkg(stream.identity, input, static_cast<uint32_t>(std::strlen(input)));
    stream.request(pkg);
}

void logoff(Stream& stream)
{
    t_ypkg_clogoff pkg(stream.identity);
    stream.request(pkg);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ypkg_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];

    Stream wrongPassword(ypkgfuzz::toDispatcher);
    startAgent(wrongPassword, ypkgfuzz::user, "wrong");
    wrongPassword.write(folder + "/dispatcher-start-agent");

    Stream unknownUser(ypkgfuzz::toDispatcher);
    startAgent(unknownUser, "NOBODY", "a pass phrase longer than eight");
    unknownUser.write(folder + "/dispatcher-unknown-user");

    // Every debug request, each with the argument it reads, and the
    // generic kinds behind them.
    Stream debug(ypkgfuzz::toDispatcher);
    uint8_t one[4];
    yput32(one, 1);
    static const char file[] = "notes.txt\0r";
    debug.debug(ydbgNothing).debug(ydbgStartTime).debug(ydbgLogToConsole).debug(ydbgLogNotToConsole);
    debug.debug(ydbgHere).debug(ydbgLoadCopy).debug(ydbgSampleJob).debug(ydbgHistory);
    debug.debug(ydbgSetRcvTimeout, one, sizeof one).debug(ydbgSkipMessages, one, sizeof one);
    debug.debug(ydbgFopen, file, sizeof file).debug(ydbgFgets, one, sizeof one).debug(ydbgFclose, one, sizeof one);
    debug.debug(ydbgRcvTimeout).debug(ydbgEcho, "echo", 5).debug(ydbgMessageMask, "XIE", 4);
    debug.generic(ypkgMessage, "a message", true).generic(ypkgSysCmd, "true").generic(ypkgAck, "");
    t_ypkg_err error(7);
    debug.add(error);
    debug.debug(ydbgClose);
    debug.write(folder + "/dispatcher-debug");

    Stream exitRequest(ypkgfuzz::toAgent);
    exitRequest.generic(ypkgExit, "");
    exitRequest.write(folder + "/agent-exit");

    // A whole agent conversation: logon, calls (one with a negative output
    // length, one without input), logoff.
    Stream agent(ypkgfuzz::toAgent);
    identityOf(agent, "zaq");
    logon(agent, "txwqrhrf", ypkgfuzz::function);
    call(agent, "hello");
    call(agent, "neg:");
    call(agent, "");
    agent.debug(ydbgEcho, "echo", 5);
    logoff(agent);
    agent.write(folder + "/agent-calls");

    Stream refused(ypkgfuzz::toAgent);
    identityOf(refused, ypkgfuzz::user);
    logon(refused, "OTHERLIB", ypkgfuzz::function);
    refused.write(folder + "/agent-unknown-library");

    Stream noFunction(ypkgfuzz::toAgent);
    identityOf(noFunction, ypkgfuzz::user);
    logon(noFunction, ypkgfuzz::library, "NOSUCHFN");
    noFunction.write(folder + "/agent-unknown-function");

    Stream stranger(ypkgfuzz::toAgent);
    identityOf(stranger, "SOMEONE");
    call(stranger, "hello");
    stranger.write(folder + "/agent-wrong-user");

    // The dispatcher acknowledges the request, then replies with the new
    // agent's port and key (under a client key that differs in every run),
    // or refuses.
    uint32_t agentPort = 10001;
    t_ypkg1 ack(ypkgAck);
    Stream started(ypkgfuzz::fromDispatcher);
    started.add(ack);
    t_ypkg_agent_started reply(agentPort, ypkgfuzz::agentKey);
    started.add(reply);
    started.write(folder + "/dispatcher-agent-started");
    Stream refusal(ypkgfuzz::fromDispatcher);
    t_ypkg1 ackAgain(ypkgAck);
    refusal.add(ackAgain);
    t_ypkg_err refused401(ycdisUnknownUser);
    std::snprintf(refused401.textField(), t_ypkg_err::textSize, "client user id <ZAQ> appears invalid (rc=1)");
    refusal.add(refused401);
    refusal.write(folder + "/dispatcher-refusal");

    // The agent takes the logon, answers both calls with the output behind
    // the reply (the second one larger than the caller takes), then the
    // logoff.
    Stream replies(ypkgfuzz::fromAgent);
    t_ypkg_err loggedOn(0);
    replies.add(loggedOn);
    static char output[ypkgfuzz::callOutputSize] = "hello";
    t_ypkg_rfreply first(1, 5);
    t_ypkg_rfout firstOutput(output, 5);
    replies.add(first).add(firstOutput);
    t_ypkg_rfreply second(2, sizeof output);
    t_ypkg_rfout secondOutput(output, sizeof output);
    replies.add(second).add(secondOutput);
    t_ypkg_err loggedOff(0);
    replies.add(loggedOff);
    replies.write(folder + "/agent-replies");
    Stream callRefused(ypkgfuzz::fromAgent);
    t_ypkg_err noLibrary(1104);
    callRefused.add(noLibrary);
    callRefused.write(folder + "/agent-refusal");
    return 0;
}

// Fuzz target of the transport packages: those the dispatcher and the agent
// serve, and the replies the workstation's conversations with them read.
// Each input is what the other end sends on one connection (see
// ypkg_fuzz.h): a fresh conversation calls a loopback port and runs over the
// bytes, serving as the dispatcher and agent programs do or calling as the
// workstation does, while this side sends them and reads away what comes
// back. A crash, a sanitizer report, an exception out of the conversation
// or a conversation that does not end is a finding.
//
// Nothing the conversations may do for a peer reaches outside the fuzzer's
// folder: exit requests and system commands are refused, the users file
// holds no password any input knows, debug requests read no folder, and the
// agent loads only the echo library.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "fuzz_root.h"
#include "ycagnt.h"
#include "ycdis.h"
#include "ylog.h"
#include "ypkg_fuzz.h"
#include "yuidpw.h"

namespace {

// Long enough for a loaded machine; a loop that waits longer is stuck.
constexpr uint32_t kTimeoutSeconds = 10;

int g_listener = -1;
int32_t g_port = 0;
FILE* g_logFile = nullptr;
t_ydiscfg g_dispatcher;
t_yservecfg g_serving;
t_yagntcfg g_agent;

void writeFile(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr || std::fputs(text.c_str(), f) < 0 || std::fclose(f) != 0)
        abort();
}

void listenOnLoopback()
{
    g_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (g_listener < 0 || bind(g_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(g_listener, 1) != 0 || getsockname(g_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        abort();
    g_port = ntohs(address.sin_port);
}

// Sends the bytes, then the end of the stream, and reads whatever comes
// back until the conversation closes the connection.
void exchange(int peer, const uint8_t* data, size_t size)
{
    size_t sent = 0;
    bool open = true;
    char replies[4096];
    for (;;) {
        if (sent == size && open) {
            shutdown(peer, SHUT_WR);
            open = false;
        }
        pollfd wait{peer, static_cast<short>(POLLIN | (sent < size ? POLLOUT : 0)), 0};
        if (poll(&wait, 1, -1) < 0)
            abort();
        if (wait.revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = recv(peer, replies, sizeof replies, 0);
            if (n <= 0)
                return;
        }
        if (sent < size && (wait.revents & POLLOUT)) {
            const ssize_t n = send(peer, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }
}

// The other end of each connection, on one thread for the whole run (a
// thread started per input costs more than the input): it accepts the
// conversation's call, then sends the input and reads the replies.
class Peer {
public:
    Peer() : thread_([this] { serve(); }) {}

    void startAccepting(const uint8_t* data, size_t size)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        data_ = data;
        size_ = size;
        busy_ = true;
        changed_.notify_all();
    }

    void finish()
    {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return !busy_; });
    }

private:
    [[noreturn]] void serve()
    {
        for (;;) {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return busy_; });
            hold.unlock();
            const int peer = accept(g_listener, nullptr, nullptr);
            if (peer < 0)
                abort();
            exchange(peer, data_, size_);
            close(peer);
            hold.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool busy_ = false;
    std::thread thread_;
};

Peer* g_peer = nullptr;

// Serving or calling, the conversation's time-outs are those of a loaded
// machine.
template <class Conversation> Conversation& prepared(Conversation& conversation)
{
    conversation.setReceiveTimeout(kTimeoutSeconds);
    conversation.setSendTimeout(kTimeoutSeconds);
    if (conversation.call("127.0.0.1", g_port) != 0)
        abort();
    return conversation;
}

void serveAsDispatcher(t_ylog* log)
{
    t_yc_cdis dispatcher(log);
    dispatcher.setDispatcher(g_dispatcher, nullptr);
    dispatcher.setServing(g_serving);
    prepared(dispatcher).srvloop();
}

void serveAsAgent(t_ylog* log)
{
    t_yc_agnt agent(ypkgfuzz::user, ypkgfuzz::agentKey, log);
    agent.setAgent(g_agent);
    agent.setServing(g_serving);
    prepared(agent).srvloop();
}

// The workstation's side: a start-agent request, the reply read.
void callDispatcher(t_ylog* log)
{
    t_yc_cdis client(log);
    t_aparms parms;
    parms.fill(ypkgfuzz::user, "secret", "host.example", "/nonexistent/kwb.ini", nullptr);
    t_agentreply reply;
    prepared(client).snd_start_agent(parms, reply);
}

// Logon, a call whose output fits and one whose output is cut, logoff; up
// to the first step that fails, as the session does.
void callAgent(t_ylog* log)
{
    t_yc_agnt client(ypkgfuzz::user, ypkgfuzz::agentKey, log);
    uint8_t names[t_ypkg_clogon::namesSize] = {};
    std::memcpy(names, ypkgfuzz::library, sizeof ypkgfuzz::library);
    std::memcpy(names + 32, ypkgfuzz::function, sizeof ypkgfuzz::function);
    uint8_t output[ypkgfuzz::callOutputSize];
    int32_t rc = 0;
    uint32_t size = 0;
    if (prepared(client).snd_clogon(names) == 0 &&
        client.snd_rfcall("hello", 5, output, sizeof output, &rc, &size) == 0 &&
        client.snd_rfcall("hello", 5, output, 2, &rc, &size) == 0)
        client.snd_clogoff();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string folder = fuzz_startRoot();
    // No input carries this password.
    writeFile(folder + "/users", std::string(ypkgfuzz::user) + ":" + yuidpw_hash("not in any seed", "$5$") + "\n");
    writeFile(folder + "/debug.key", std::string(ypkgfuzz::debugKeyText) + "\n");
    g_dispatcher.usersFile = folder + "/users";
    g_dispatcher.agentProgram = folder + "/no-agent";
    g_dispatcher.operatorSink = [](const std::string&) {};
    g_serving.bindAddress = "127.0.0.1";
    g_serving.debugKeyFile = folder + "/debug.key";
    g_agent.libraries = {{ypkgfuzz::library, t_yagntlib{KWB_FUZZ_ECHORF, {ypkgfuzz::function}}}};
    // Loaded once for the whole run, so that a logoff's unload keeps it.
    if (dlopen(KWB_FUZZ_ECHORF, RTLD_NOW) == nullptr)
        abort();
    g_logFile = std::fopen("/dev/null", "w");
    listenOnLoopback();
    g_peer = new Peer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static void (*const conversations[])(t_ylog*) = {serveAsDispatcher, serveAsAgent, callDispatcher, callAgent};
    if (size < 1)
        return 0;
    t_ylog log(g_logFile, false);
    g_peer->startAccepting(data + 1, size - 1);
    conversations[data[0] & 3](&log);
    g_peer->finish();
    return 0;
}

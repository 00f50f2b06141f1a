// Fuzz target of the transport packages that the dispatcher and the agent
// serve. Each input is what a client sends on one connection (see
// ypkg_fuzz.h): a fresh serving conversation takes the connection on a
// loopback port and runs its server loop over the bytes, as the dispatcher
// and agent programs do, while this side sends them and reads away the
// replies. The loop ends when the conversation ends it or the bytes run
// out. A crash, a sanitizer report, an exception out of the loop or a loop
// that does not end is a finding.
//
// Nothing the conversations may do for a client reaches outside the
// fuzzer's folder: exit requests and system commands are refused, the
// users file holds no password any input knows, debug requests read no
// folder, and the agent loads only the echo library.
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
#include <memory>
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

// The client's side: sends the bytes, then the end of the stream, and reads
// whatever comes back until the conversation closes the connection.
void client(int peer, const uint8_t* data, size_t size)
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

// The client runs on one thread for the whole run: a thread started per
// input costs more than the input.
class Client {
public:
    Client() : thread_([this] { serve(); }) {}

    void start(int peer, const uint8_t* data, size_t size)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        peer_ = peer;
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
            client(peer_, data_, size_);
            hold.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    int peer_ = -1;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool busy_ = false;
    std::thread thread_;
};

Client* g_client = nullptr;

std::unique_ptr<t_yc1> servingConversation(uint8_t mode, t_ylog* log)
{
    std::unique_ptr<t_yc1> conversation;
    if (mode == ypkgfuzz::toAgent) {
        auto agent = std::make_unique<t_yc_agnt>(ypkgfuzz::user, ypkgfuzz::agentKey, log);
        agent->setAgent(g_agent);
        conversation = std::move(agent);
    } else {
        auto dispatcher = std::make_unique<t_yc_cdis>(log);
        dispatcher->setDispatcher(g_dispatcher, nullptr);
        conversation = std::move(dispatcher);
    }
    conversation->setServing(g_serving);
    conversation->setReceiveTimeout(kTimeoutSeconds);
    conversation->setSendTimeout(kTimeoutSeconds);
    return conversation;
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
    g_agent.libraries = {{ypkgfuzz::library, KWB_FUZZ_ECHORF}};
    // Loaded once for the whole run, so that a logoff's unload keeps it.
    if (dlopen(KWB_FUZZ_ECHORF, RTLD_NOW) == nullptr)
        abort();
    g_logFile = std::fopen("/dev/null", "w");
    listenOnLoopback();
    g_client = new Client;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    t_ylog log(g_logFile, false);
    std::unique_ptr<t_yc1> conversation = servingConversation(data[0] & 1, &log);
    if (conversation->call("127.0.0.1", g_port) != 0)
        abort();
    const int peer = accept(g_listener, nullptr, nullptr);
    if (peer < 0)
        abort();
    g_client->start(peer, data + 1, size - 1);
    conversation->srvloop();
    conversation->close();
    g_client->finish();
    close(peer);
    return 0;
}

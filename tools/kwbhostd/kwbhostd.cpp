// kwbhostd: the dispatcher stand-in. Listens on its configured port and
// address (loopback unless configured), prints the port as the first line
// of its output, and serves each connection on a thread of its own, as many
// at once as configured: a start-agent request each, for which it validates
// the user, finds an agent port, writes the agent's job and starts the
// agent program. A connection beyond that number gets the busy reply to its
// request. The
// log goes to standard error. Exit code 0 after the connections asked for,
// 1 when the port cannot be had, 2 for bad arguments or files.
//
//   kwbhostd --config FILE [--connections N]
//   kwbhostd --hash       a users-file hash for the password on standard input
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hostdcfg.h"
#include "iexception.h"
#include "ycdis.h"
#include "yuidpw.h"

namespace {

// Connects that may wait while every serving thread is busy.
constexpr int32_t backlog = 200;

int usage()
{
    std::fprintf(stderr, "usage: kwbhostd --config FILE [--connections N] | kwbhostd --hash\n");
    return 2;
}

// A password line from standard input, its hash on standard output.
int printHash()
{
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return usage();
    line[std::strcspn(line, "\r\n")] = 0;
    const std::string hash = yuidpw_hash(line);
    explicit_bzero(line, sizeof line);
    if (hash.empty()) {
        std::fprintf(stderr, "kwbhostd: no hash could be made\n");
        return 2;
    }
    std::printf("%s\n", hash.c_str());
    return 0;
}

// One accepted connection with a log of its own: a log's prefix is built
// in the log, so two threads must not write through one.
struct Served {
    explicit Served(const t_hostdcfg& cfg, t_ydisstate* state) : log(stderr, false), conv(&log)
    {
        log.setMaskLetters(cfg.logMask.c_str());
        conv.setServing(cfg.serving);
        conv.setDispatcher(cfg.dispatcher, state);
        conv.setReceiveTimeout(cfg.receiveTimeout);
        conv.setSendTimeout(cfg.receiveTimeout);
    }
    t_ylog log;
    t_yc_cdis conv;
};

// The serving threads running, and the wait for them to end.
class Serving {
public:
    bool enter(int32_t most)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (running_ >= most)
            return false;
        ++running_;
        return true;
    }
    void leave()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        --running_;
        ended_.notify_all();
    }
    int32_t running()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        return running_;
    }
    void awaitAll()
    {
        std::unique_lock<std::mutex> hold(lock_);
        ended_.wait(hold, [this] { return running_ == 0; });
    }

private:
    std::mutex lock_;
    std::condition_variable ended_;
    int32_t running_ = 0;
};

void serve(std::unique_ptr<Served> served, Serving& serving)
{
    const int32_t rc = served->conv.srvloop();
    served->log.information("kwbhostd", __FILE__, __LINE__, "server loop ended with %d", rc);
    served.reset();
    serving.leave();
}

// The busy reply, once the client's request is in: closed before, the
// connection would be reset under the reply.
void refuse(std::unique_ptr<Served> served, Serving& refusing, int32_t running)
{
    t_ypkg request(0u);
    if (served->conv.rcvp(request) == 0)
        served->conv.snd_err(ycdisBusy, "KWB dispatcher busy: %d clients are being served, please retry",
                             static_cast<int>(running));
    served.reset();
    refusing.leave();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--hash") == 0)
        return printHash();
    const char* configFile = nullptr;
    long connections = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--config") == 0) {
            configFile = argv[i + 1];
        } else if (std::strcmp(argv[i], "--connections") == 0) {
            char* end = nullptr;
            connections = std::strtol(argv[i + 1], &end, 10);
            if (*end || connections < 1)
                return usage();
        } else {
            return usage();
        }
    }
    if (argc % 2 == 0 || !configFile)
        return usage();
    t_hostdcfg cfg;
    std::string error;
    if (!readHostdCfg(configFile, cfg, error)) {
        std::fprintf(stderr, "kwbhostd: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<t_ylistener> listener;
    try {
        listener = std::make_unique<t_ylistener>(cfg.port, cfg.serving.bindAddress, backlog);
    } catch (const IException& x) {
        std::fprintf(stderr, "kwbhostd: no connection on port %d: %s\n", cfg.port, x.className());
        return 1;
    }
    std::printf("%d\n", listener->serverSocket()->getImpl()->localPort());
    std::fflush(stdout);
    t_ydisstate state;
    Serving serving;
    Serving refusing;
    for (long accepted = 0; connections == 0 || accepted < connections; ++accepted) {
        auto served = std::make_unique<Served>(cfg, &state);
        // Waits for the next client as long as it takes.
        if (const int32_t rc = served->conv.accept(*listener, 0)) {
            std::fprintf(stderr, "kwbhostd: no connection on port %d (rc = %d)\n", cfg.port, rc);
            serving.awaitAll();
            refusing.awaitAll();
            return 1;
        }
        if (!serving.enter(cfg.maxClients)) {
            // As many refusals at once as clients served; past that the
            // connection is closed unanswered.
            if (refusing.enter(cfg.maxClients))
                std::thread(refuse, std::move(served), std::ref(refusing), serving.running()).detach();
            continue;
        }
        std::thread(serve, std::move(served), std::ref(serving)).detach();
    }
    serving.awaitAll();
    refusing.awaitAll();
    return 0;
}

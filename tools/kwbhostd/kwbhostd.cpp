// kwbhostd: the dispatcher stand-in. Listens on its configured port and
// address (loopback unless configured), prints the port as the first line
// of its output, and serves each connection on a thread of its own, as many
// at once as configured: a start-agent request each, for which it validates
// the user, finds an agent port, writes the agent's job and starts the
// agent program. A connection counts as served once its first whole package
// is in, within a short deadline; one beyond that number gets the busy
// reply to its request. The log goes to standard error. Exit code 0 after the connections asked for,
// 1 when the port cannot be had, 2 for bad arguments or files.
//
//   kwbhostd --config FILE [--connections N]
//   kwbhostd --hash       a users-file hash for the password on standard input
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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

// The connections waiting for their first package, in all and per peer
// address: a peer that opens many and sends nothing fills its own share.
class Waiting {
public:
    Waiting(int32_t most, int32_t mostPerPeer) : most_(most), mostPerPeer_(mostPerPeer) {}
    bool enter(const std::string& peer)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        int32_t& fromPeer = perPeer_[peer];
        if (total_ >= most_ || fromPeer >= mostPerPeer_) {
            if (fromPeer == 0)
                perPeer_.erase(peer);
            return false;
        }
        ++fromPeer;
        ++total_;
        return true;
    }
    void leave(const std::string& peer)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        --total_;
        if (--perPeer_[peer] == 0)
            perPeer_.erase(peer);
    }

private:
    std::mutex lock_;
    std::map<std::string, int32_t> perPeer_;
    int32_t total_ = 0;
    const int32_t most_;
    const int32_t mostPerPeer_;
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

private:
    std::mutex lock_;
    std::condition_variable ended_;
    int32_t running_ = 0;
};

// One accepted connection, with a log of its own (a log's prefix is built
// in the log, so two threads must not write through one). Its first whole
// package must come within the first-package deadline; only then does it
// take a serving place, or, with none free, get the busy reply to it.
struct OwnLog {
    t_ylog ownLog{stderr, false};
};

class Connection : private OwnLog, public t_yc_cdis {
public:
    Connection(const t_hostdcfg& cfg, t_ydisstate* state, Waiting& waiting, Serving& serving)
        : t_yc_cdis(&ownLog), cfg_(cfg), waiting_(waiting), serving_(serving)
    {
        ownLog.setMaskLetters(cfg.logMask.c_str());
        setServing(cfg.serving);
        setDispatcher(cfg.dispatcher, state);
        setReceiveTimeout(cfg.receiveTimeout);
        setSendTimeout(cfg.receiveTimeout);
    }
    ~Connection() override
    {
        if (waitingAs_)
            waiting_.leave(peer_);
        if (served_)
            serving_.leave();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Counted among the waiting ones, or refused a place there.
    bool wait()
    {
        peer_ = peerAddress();
        waitingAs_ = waiting_.enter(peer_);
        return waitingAs_;
    }
    void serve()
    {
        setDeadline(static_cast<int32_t>(cfg_.firstPackageTimeout * 1000));
        const int32_t rc = srvloop();
        ownLog.information("kwbhostd", __FILE__, __LINE__, "server loop ended with %d", rc);
    }
    int32_t dispatch(t_ypkg& received) override
    {
        if (!waitingAs_ || served_)
            return t_yc_cdis::dispatch(received);
        setDeadline(0);
        waiting_.leave(peer_);
        waitingAs_ = false;
        if (!serving_.enter(cfg_.maxClients)) {
            snd_err(ycdisBusy, "KWB dispatcher busy: %d clients are being served, please retry",
                    static_cast<int>(serving_.running()));
            return ycdisBusy;
        }
        served_ = true;
        return t_yc_cdis::dispatch(received);
    }

    t_ylog& log() { return ownLog; }

private:
    const t_hostdcfg& cfg_;
    Waiting& waiting_;
    Serving& serving_;
    std::string peer_;
    bool waitingAs_ = false;
    bool served_ = false;
};

// The connection threads running, and the wait for them to end.
class Threads {
public:
    void started()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        ++running_;
    }
    void ended()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        --running_;
        ended_.notify_all();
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

void serve(std::unique_ptr<Connection> connection, Threads& threads)
{
    connection->serve();
    connection.reset();
    threads.ended();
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
    Waiting waiting(cfg.maxWaiting, cfg.maxWaitingPerPeer);
    Serving serving;
    Threads threads;
    for (long accepted = 0; connections == 0 || accepted < connections; ++accepted) {
        auto connection = std::make_unique<Connection>(cfg, &state, waiting, serving);
        // Waits for the next client as long as it takes.
        if (const int32_t rc = connection->accept(*listener, 0)) {
            std::fprintf(stderr, "kwbhostd: no connection on port %d (rc = %d)\n", cfg.port, rc);
            threads.awaitAll();
            return 1;
        }
        if (!connection->wait()) {
            connection->log().information("kwbhostd", __FILE__, __LINE__,
                                          "too many connections waiting for their first package, closed");
            continue;
        }
        threads.started();
        std::thread(serve, std::move(connection), std::ref(threads)).detach();
    }
    threads.awaitAll();
    return 0;
}

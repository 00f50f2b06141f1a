// The transport's exports against the dispatcher and agent programs on
// loopback: opens (each starts an agent), echo calls of 1 KiB and of
// 16 MiB through BusC3Snd, beside a raw loopback connection that echoes the
// same bytes in the same run.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <plat/ini.h>

#include "busc3_session.h"
#include "host_agent.h"
#include "objs/profile.h"
#include "support/objs_start.h"

namespace {

// Points at main's local and is not owned; main sets it before the benchmarks run, because host()
// dereferences it without a check.
kwbtest::PlatformRoot* root = nullptr;

// The dispatcher with the agent, for the whole run.
kwbtest::ToolProcess& host()
{
    // Started by the first open and kept in a static, so later opens meet a running dispatcher,
    // and a run filtered to the raw benchmarks starts none.
    static std::unique_ptr<kwbtest::ToolProcess> hostd = kwbtest::startHostAndAgent(root->path());
    return *hostd;
}

bool open(kwbtest::ExportSession& session)
{
    return session.open("127.0.0.1", static_cast<uint16_t>(host().port())) == 0;
}

void Opens(benchmark::State& state)
{
    for (auto _ : state) {
        kwbtest::ExportSession session;
        // The short circuit skips the close when the open failed; a good pass times both.
        if (!open(session) || session.close() != 0) {
            state.SkipWithError("the open or the close failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// With size 1024 and 1000 iterations this reports 2,048,000 bytes and 1000 items; Calls and
// RawEcho share it so that their rates compare directly.
void report(benchmark::State& state, int64_t size)
{
    // Each call's bytes go there and back.
    state.SetBytesProcessed(state.iterations() * size * 2);
    state.SetItemsProcessed(state.iterations());
}

void Calls(benchmark::State& state)
{
    const auto size = static_cast<uint32_t>(state.range(0));
    kwbtest::ExportSession session;
    if (!open(session)) {
        state.SkipWithError("the open failed");
        return;
    }
    std::vector<uint8_t> input(size, 0x5A), output(size);
    for (auto _ : state)
        if (session.send(input, output) != 0) {
            state.SkipWithError("the call failed");
            break;
        }
    // Reached after a failed call too, since the break leaves just the loop. The open and this
    // close lie outside the timing.
    session.close();
    report(state, size);
}

// Plain sockets of the system, the baseline.
struct RawListener {
    // The port stays 0, so the system picks a free one; getsockname reads it back for connect() to
    // use.
    RawListener()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 8);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        address = a;
    }
    ~RawListener() { ::close(fd); }
    int connect() const
    {
        const int c = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(c, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return c;
    }

    // Initialised before the constructor's body runs, which binds this socket.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
};

// Moves exactly n bytes, looping because one send or recv may move fewer. False means an error or,
// when receiving, that the far end closed. MSG_NOSIGNAL turns a send to a closed peer into an
// error instead of a process-ending signal.
bool moveAll(int fd, char* bytes, size_t n, bool sending)
{
    while (n > 0) {
        const ssize_t done = sending ? ::send(fd, bytes, n, MSG_NOSIGNAL) : ::recv(fd, bytes, n, 0);
        if (done <= 0)
            return false;
        bytes += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

// A loopback connection whose far end sends back each `size` bytes.
void RawEcho(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    RawListener listener;
    const int client = listener.connect();
    // One thread can connect and then accept, because the listen backlog completes the connection
    // before accept is called.
    const int peer = ::accept(listener.fd, nullptr, nullptr);
    // The echo needs its own thread: the client sends a whole message before it reads, and 16 MiB
    // could fill the socket buffers and block a single thread for good.
    std::thread echoing([&] {
        std::string in(size, '\0');
        while (moveAll(peer, in.data(), size, false) && moveAll(peer, in.data(), size, true)) {
        }
    });
    std::string out(size, 'x'), back(size, '\0');
    for (auto _ : state)
        if (!moveAll(client, out.data(), size, true) || !moveAll(client, back.data(), size, false)) {
            state.SkipWithError("the raw echo failed");
            break;
        }
    ::shutdown(client, SHUT_RDWR);
    // The shutdown makes the peer's recv return 0, which ends the echo loop. The join comes before
    // the closes and the end of the scope, as the thread uses peer and size by reference.
    echoing.join();
    ::close(client);
    ::close(peer);
    report(state, static_cast<int64_t>(size));
}

// The raw counterpart of an open: a loopback connection made and ended.
void RawConnects(benchmark::State& state)
{
    RawListener listener;
    for (auto _ : state) {
        const int client = listener.connect();
        const int peer = ::accept(listener.fd, nullptr, nullptr);
        ::close(client);
        ::close(peer);
    }
    state.SetItemsProcessed(state.iterations());
}

// Real time, because much of the work happens in other processes or threads, which the benchmark
// thread's CPU time would leave out.
BENCHMARK(Opens)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawConnects)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Calls)->Arg(1 << 10)->Arg(16 << 20)->UseRealTime();
BENCHMARK(RawEcho)->Arg(1 << 10)->Arg(16 << 20)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot platformRoot;
    root = &platformRoot;
    kwbtest::startObjs();
    // Both entries are written before the benchmarks run, and so before host() starts the
    // programs.
    WritePrivateProfileString("TXWQTDIS", "rtimeout", "60", getProfileName());
    WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "60", getProfileName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

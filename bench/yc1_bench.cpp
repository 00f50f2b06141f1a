// The package exchange over loopback: sndp to a receiving rcvp loop on its
// own thread, with and without acknowledgement, against a raw socket copy of
// the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "inetaddress.h"
#include "plat/winsock.h"
#include "socket.h"
#include "yc1.h"

namespace {

// A conversation over a connection made elsewhere.
class Adopting : public t_yc1 {
public:
    // Takes over an already connected socket by setting the inherited member directly, so the
    // conversation never connects by itself.
    Adopting(t_ylog* log, Socket* connected) : t_yc1(log) { socket_ = connected; }
};

// Two connected ends on an ephemeral loopback port.
struct Connection {
    // Port 0 lets the system choose a free port, which is read back for the client. One thread can
    // do both ends: the connect completes against the listening socket's backlog before accept is
    // called.
    Connection()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        address.reset(InetAddress::getByName("127.0.0.1"));
        server = std::make_unique<ServerSocket>(0, 1, address.get());
        client = std::make_unique<Socket>("127.0.0.1", server->getImpl()->localPort());
        peer.reset(server->accept());
    }
    ~Connection() { WSACleanup(); }

    std::unique_ptr<InetAddress> address;
    std::unique_ptr<ServerSocket> server;
    std::unique_ptr<Socket> client;
    std::unique_ptr<Socket> peer;
};

void report(benchmark::State& state, int64_t size)
{
    state.SetBytesProcessed(state.iterations() * size);
    state.SetItemsProcessed(state.iterations());
}

void Packages(benchmark::State& state, bool ack)
{
    const auto size = static_cast<uint32_t>(state.range(0));
    Connection c;
    t_ylog quiet(std::fopen("/dev/null", "w"), true);
    // release() gives up the Connection's ownership, so its destructor no longer deletes the two
    // sockets.
    Adopting sender(&quiet, c.client.release());
    Adopting receiver(&quiet, c.peer.release());
    for (t_yc1* end : {static_cast<t_yc1*>(&sender), static_cast<t_yc1*>(&receiver)}) {
        end->setReceiveTimeout(60);
        end->setSendTimeout(60);
    }
    // Takes packages until rcvp returns nonzero, which the sender's close brings about after the
    // timed loop.
    std::thread receiving([&] {
        for (;;) {
            t_ypkg pkg(0u);
            if (receiver.rcvp(pkg) != 0)
                return;
        }
    });
    t_ypkg pkg(size);
    pkg.setType(103);
    pkg.exp();
    for (auto _ : state)
        if (sender.sndp(pkg, ack) != 0) {
            state.SkipWithError("sndp failed");
            break;
        }
    // Closing must come before the join, as the receiving thread leaves its loop only when rcvp
    // fails.
    sender.close();
    receiving.join();
    report(state, size);
}

void Raw(benchmark::State& state)
{
    const auto size = static_cast<int>(state.range(0));
    Connection c;
    std::string bytes(static_cast<size_t>(size), 'x');
    std::thread receiving([&] {
        // The catch ends the loop once the client has closed; an exception leaving the thread
        // function would terminate the program.
        std::string in(bytes.size(), '\0');
        try {
            for (;;)
                c.peer->receive(in.data(), size, true);
        } catch (...) {
        }
    });
    // Timing covers send alone: the last bytes may still be on their way when it stops.
    for (auto _ : state)
        c.client->send(bytes.data(), size);
    c.client->close();
    receiving.join();
    report(state, size);
}

void Acknowledged(benchmark::State& state)
{
    Packages(state, true);
}
void Unacknowledged(benchmark::State& state)
{
    Packages(state, false);
}

void sizes(benchmark::internal::Benchmark* b)
{
    // Gives 1 KiB, then the powers of 8 from 4 KiB to 16 MiB, then 60 MiB. Rates use wall time,
    // since half the work runs on the other thread.
    b->RangeMultiplier(8)->Range(1 << 10, 60 << 20)->UseRealTime();
}

BENCHMARK(Acknowledged)->Apply(sizes);
BENCHMARK(Unacknowledged)->Apply(sizes);
BENCHMARK(Raw)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();

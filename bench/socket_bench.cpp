// Loopback throughput of the stream socket classes against a plain POSIX
// socket pair in the same run: each iteration sends one message and the
// peer receives it exactly, then answers with one byte. The send limit is
// read once per process, so the program runs once per QAVKWB_MAX_SEND_MB
// value; the label names the value in effect.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "iexception.h"
#include "socket.h"

namespace {

std::string limitLabel()
{
    const char* value = std::getenv("QAVKWB_MAX_SEND_MB");
    return std::string("QAVKWB_MAX_SEND_MB=") + (value ? value : "unset");
}

void SocketClasses(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    // Port 0 lets the system pick a free port; the client then asks the server socket which one it
    // got.
    ServerSocket server(0, 1, loopback.get());
    Socket client("127.0.0.1", server.getImpl()->localPort());
    std::unique_ptr<Socket> peer(server.accept());
    // The peer needs a thread of its own: a message larger than the socket buffers blocks the
    // sender until someone reads.
    std::thread receiver([&] {
        std::vector<char> in(static_cast<size_t>(size));
        try {
            for (;;) {
                peer->receive(in.data(), size, true);
                peer->send("k", 1);
            }
        } catch (const IException&) {
            // The sender closed: the run is over.
        }
    });
    const std::vector<char> out(static_cast<size_t>(size), 'x');
    char ack;
    for (auto _ : state) {
        client.send(out.data(), size);
        client.receive(&ack, 1, true);
    }
    // Closing comes before the join: it makes the peer's receive throw, which is the receiver's
    // way out of its endless loop.
    client.close();
    receiver.join();
    state.SetBytesProcessed(state.iterations() * size);
    state.SetLabel(limitLabel());
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE.
void sendAll(int s, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::send(s, data, length, MSG_NOSIGNAL);
        if (n <= 0)
            std::abort();
        data += n;
        length -= static_cast<size_t>(n);
    }
}

// Returns false on an error or when the peer closes, even halfway through a message; RawPosix's
// receiver ends on that.
bool receiveAll(int s, char* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::recv(s, data, length, 0);
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

void RawPosix(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at zero, so bind picks one and getsockname writes it back into address,
    // which connect then uses.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        std::abort();
    const int peer = ::accept(listener, nullptr, nullptr);
    // Without TCP_NODELAY small sends could be held back while earlier data is unacknowledged.
    const int on = 1;
    for (const int s : {client, peer})
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::thread receiver([&] {
        std::vector<char> in(size);
        while (receiveAll(peer, in.data(), size))
            sendAll(peer, "k", 1);
    });
    const std::vector<char> out(size, 'x');
    char ack;
    for (auto _ : state) {
        sendAll(client, out.data(), size);
        receiveAll(client, &ack, 1);
    }
    ::shutdown(client, SHUT_RDWR);
    // The shutdown ends the receiver's recv, so the join returns; the descriptors are closed only
    // after that, when no thread uses them.
    receiver.join();
    for (const int s : {client, peer, listener})
        ::close(s);
    // Only the message bytes count, not the one-byte answers.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

} // namespace

// The sizes are 1 KiB, the powers of 8 from 4 KiB to 16 MiB, and 64 MiB. Real time is used because
// part of the work is done in the receiver thread.
BENCHMARK(SocketClasses)->RangeMultiplier(8)->Range(1 << 10, 64 << 20)->UseRealTime();
BENCHMARK(RawPosix)->RangeMultiplier(8)->Range(1 << 10, 64 << 20)->UseRealTime();

BENCHMARK_MAIN();

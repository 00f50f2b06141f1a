#include "socket.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "iexception.h"
#include "plat/sendhook.h"

namespace {

std::vector<int> pieces;

void countPiece(plat_ws::SOCKET, int length)
{
    pieces.push_back(length);
}

// Sends `total` bytes over loopback with QAVKWB_MAX_SEND_MB as given (null:
// unset), a second thread draining the other end, and prints what the
// platform was handed: the first and largest piece and the sum.
void sendAndReport(const char* limit, int64_t total)
{
    alarm(120); // a stuck transfer ends the child, never the run
    if (limit)
        setenv("QAVKWB_MAX_SEND_MB", limit, 1);
    else
        unsetenv("QAVKWB_MAX_SEND_MB");
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    ServerSocket server(0, 1, loopback.get());
    Socket client("127.0.0.1", server.getImpl()->localPort());
    std::unique_ptr<Socket> peer(server.accept());
    peer->setSoTimeout(30000);
    // Untouched anonymous pages cost no memory, even for 2 GiB.
    void* data =
        mmap(nullptr, static_cast<size_t>(total), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (data == MAP_FAILED)
        std::exit(2);
    std::thread drain([&] {
        std::vector<char> buffer(1 << 20);
        for (int64_t got = 0; got < total;)
            got += peer->receive(buffer.data(), static_cast<int>(buffer.size()), false);
    });
    plat_setSendHook(countPiece);
    client.send(data, static_cast<int>(total));
    plat_setSendHook(nullptr);
    drain.join();
    int largest = 0;
    int64_t sum = 0;
    for (const int p : pieces) {
        largest = p > largest ? p : largest;
        sum += p;
    }
    std::fprintf(stderr, "first=%d largest=%d sum=%lld\n", pieces.empty() ? 0 : pieces[0], largest,
                 static_cast<long long>(sum));
    std::exit(0);
}

struct LimitCase {
    const char* value;
    int64_t total;
    const char* report;
};

// The limit is read once per process, so each value runs in a child
// process of its own, started afresh.
TEST(SendLimit, PiecesHandedToThePlatform)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int64_t mib = 1048576;
    const LimitCase cases[] = {
        {nullptr, 40 * mib, "first=33554432 largest=33554432 sum=41943040"},
        {"1", 40 * mib, "first=1048576 largest=1048576 sum=41943040"},
        {"2047", 2047 * mib + 1, "first=2146435072 largest=2146435072 sum=2146435073"},
        {"2048", 40 * mib, "first=41943040 largest=41943040 sum=41943040"},
        {"0", 40 * mib, "first=41943040 largest=41943040 sum=41943040"},
        {"-1", 40 * mib, "first=41943040 largest=41943040 sum=41943040"},
        {"abc", 40 * mib, "first=41943040 largest=41943040 sum=41943040"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        EXPECT_EXIT(sendAndReport(c.value, c.total), ::testing::ExitedWithCode(0), c.report);
    }
}

} // namespace

// Many requests over the kept connection while the server closes it now and
// then: every request is answered, every close costs one new connection,
// and no descriptor is left behind. Untimed.
#include "perf/dxrquery.h"

#include <dirent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "loadrun.h"
#include "perfserver.h"

namespace {

int openDescriptors()
{
    int count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder) != nullptr)
            ++count;
        ::closedir(folder);
    }
    return count;
}

TEST(DxrQueryLoad, TenThousandRequestsWithEverySeventhReplyClosingTheConnection)
{
    constexpr int calls = 100;
    constexpr int perCall = 100;
    kwbperfd::PerfServer server(kwbperfd::closingTable());
    int before = openDescriptors();
    DxrConnect connect{};
    std::strcpy(connect.host, "127.0.0.1");
    connect.port = server.port();
    EXPECT_EQ(kwbperfd::runClosingLoad(connect, calls, perCall, 7), calls * perCall);
    dxrCloseConnection(&connect);
    EXPECT_EQ(server.closedByPolicy(), calls * perCall / 7);
    EXPECT_EQ(server.accepts(), 1 + server.closedByPolicy());
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(calls * perCall));
    // The server closes its end once it sees the client's close.
    for (int i = 0; i < 500 && server.openConnections() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace

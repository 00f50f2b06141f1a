// Many requests over the kept connection while the server closes it now and
// then: every request is answered, every close costs one new connection,
// and no descriptor is left behind. Untimed.
#include "perf/dxrquery.h"

#include <dirent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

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
    kwbperfd::Reply closing;
    closing.content = "closing\r\n";
    closing.policy = kwbperfd::Reply::Policy::closeAfter;
    kwbperfd::ReplyTable table;
    table.answer("/dxr/config/contained.txt", "resource=C", closing);
    kwbperfd::PerfServer server(table);
    int before = openDescriptors();

    DxrConnect connect{};
    std::strcpy(connect.host, "127.0.0.1");
    connect.port = server.port();
    std::vector<DxrRequest> requests(perCall);
    std::vector<DxrResponse> responses(perCall);
    std::vector<std::vector<char>> buffers(perCall, std::vector<char>(64));
    int answered = 0;
    for (int call = 0; call < calls; ++call) {
        for (int i = 0; i < perCall; ++i) {
            requests[static_cast<size_t>(i)] = DxrRequest{};
            requests[static_cast<size_t>(i)].pathIndex = 22;
            requests[static_cast<size_t>(i)].resource = (call * perCall + i) % 7 == 6 ? "C" : "K";
            responses[static_cast<size_t>(i)] = DxrResponse{-1, 64, buffers[static_cast<size_t>(i)].data()};
        }
        ASSERT_EQ(dxrQuery(&connect, requests.data(), responses.data(), perCall), 0) << "call " << call;
        for (const DxrResponse& r : responses)
            answered += r.status == DXR_OK;
    }
    dxrCloseConnection(&connect);
    EXPECT_EQ(answered, calls * perCall);
    EXPECT_EQ(server.closedByPolicy(), calls * perCall / 7);
    EXPECT_EQ(server.accepts(), 1 + server.closedByPolicy());
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(calls * perCall));
    // The server closes its end once it sees the client's close.
    for (int i = 0; i < 500 && server.openConnections() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace

/*
 * Sends dxrQuery batches of small text requests and counts the responses whose status is DXR_OK.
 * closingTable scripts the reply for the resource that ends its connection, and runClosingLoad
 * spreads that resource evenly over the run.
 */
#include "loadrun.h"

#include <vector>

#include "perf/dxrquery.h"

namespace kwbperfd {

ReplyTable closingTable()
{
    Reply closing;
    closing.content = "closing\r\n";
    closing.policy = Reply::Policy::closeAfter;
    ReplyTable table;
    table.answer("/dxr/config/contained.txt", "resource=C", closing);
    return table;
}

int runClosingLoad(DxrConnect& connect, int calls, int perCall, int closeEvery)
{
    auto count = static_cast<size_t>(perCall);
    std::vector<DxrRequest> requests(count);
    std::vector<DxrResponse> responses(count);
    std::vector<std::vector<char>> buffers(count, std::vector<char>(64));
    int answered = 0;
    for (int call = 0; call < calls; ++call) {
        for (size_t i = 0; i < count; ++i) {
            int number = call * perCall + static_cast<int>(i);
            requests[i] = DxrRequest{};
            requests[i].pathIndex = 22;
            // Numbers run on across calls: with perCall 10 and closeEvery 4, the first call asks
            // for "C" at 3 and 7, the second at 11, 15 and 19. closeEvery must be at least 1.
            requests[i].resource = number % closeEvery == closeEvery - 1 ? "C" : "K";
            // Status -1 keeps an unfilled response out of the count.
            responses[i] = DxrResponse{-1, 64, buffers[i].data()};
        }
        if (dxrQuery(&connect, requests.data(), responses.data(), perCall) != 0)
            return answered;
        for (const DxrResponse& r : responses)
            answered += r.status == DXR_OK;
    }
    return answered;
}

} // namespace kwbperfd

#include "perf/dxrquery.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "inetaddress.h"
#include "perf_server.h"
#include "socket.h"
#include "socketimpl.h"

namespace {

const char user[] = "perfuser";
const char password[] = "s3cret-Pw";

// A client's connect record against a server of our own; the client's
// connection closes before the server stops.
class DxrQuery : public ::testing::Test {
protected:
    DxrQuery() : server(user, password)
    {
        std::memset(&connect, 0, sizeof connect);
        std::strcpy(connect.host, "127.0.0.1");
        connect.port = server.port();
        connect.user = user;
        connect.password = password;
    }
    ~DxrQuery() override
    {
        delete connect.socket;
    }

    static DxrRequest request(int pathIndex, const char* resource = nullptr, const char* id = nullptr)
    {
        DxrRequest r{};
        r.pathIndex = pathIndex;
        r.resource = resource;
        r.id = id;
        return r;
    }

    // One response with a buffer of `size` bytes per request.
    int32_t query(std::vector<DxrRequest>& requests, int size = 4096)
    {
        buffers.assign(requests.size(), std::vector<char>(static_cast<size_t>(size), 'X'));
        responses.assign(requests.size(), DxrResponse{-1, size, nullptr});
        for (size_t i = 0; i < requests.size(); ++i)
            responses[i].buffer = buffers[i].data();
        return dxrQuery(&connect, requests.data(), responses.data(), static_cast<int32_t>(requests.size()));
    }

    std::string text(size_t i) const { return buffers[i].data(); }

    perftest::PerfServer server;
    DxrConnect connect;
    std::vector<std::vector<char>> buffers;
    std::vector<DxrResponse> responses;
};

TEST_F(DxrQuery, SendsAnAuthorisedKeptGetAndReadsTheTextReply)
{
    std::vector<DxrRequest> requests{request(0, "X")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].size(), 5u);
    EXPECT_EQ(seen[0][0], "GET /dxr/root.xml?resource=X HTTP/1.1");
    EXPECT_EQ(seen[0][1], "Authorization: BASIC cGVyZnVzZXI6czNjcmV0LVB3");
    EXPECT_EQ(seen[0][2], "Connection: keep-alive");
    EXPECT_EQ(seen[0][3], "Host: 127.0.0.1");
    EXPECT_EQ(seen[0][4].rfind("Date: ", 0), 0u);
    EXPECT_NE(connect.socket, nullptr);

    requests = {request(22, "R1")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(text(0), "RESOURCE,R1,/dxr/config/contained.txt\n");
    EXPECT_EQ(responses[0].size, static_cast<int32_t>(std::strlen("RESOURCE,R1,/dxr/config/contained.txt\r\n")));
    EXPECT_EQ(server.connections(), 1) << "the kept connection serves the second call";
}

TEST_F(DxrQuery, AReportIdGoesIntoThePathInCapitals)
{
    char id[] = "abc";
    std::vector<DxrRequest> requests{request(10, "R", id)};
    EXPECT_EQ(query(requests), 0);
    EXPECT_STREQ(id, "ABC");
    EXPECT_EQ(server.requests().at(0).at(0), "GET /dxr/reports/ABC.xml?resource=R HTTP/1.1");
}

TEST_F(DxrQuery, ValuesAreEscapedSoThatTheyCannotAddParameters)
{
    std::vector<DxrRequest> requests{request(9, "A&id=x", "1 2")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(server.requests().at(0).at(0), "GET /dxr/perform.xml?resource=A%26id%3Dx&id=1+2 HTTP/1.1");
}

TEST_F(DxrQuery, ResponseStatusesFollowTheReplyAndItsWarning)
{
    server.answer("W1", {200, "w1", "199 " + std::string(28, 'x') + "2        1 one"});
    server.answer("W2", {200, "w2", "199 " + std::string(28, 'x') + "1        3"});
    server.answer("W3", {200, "w3", "199 " + std::string(28, 'x') + "3"});
    server.answer("WS", {200, "ws", "short"});
    server.answer("NF", {404, "not here", ""});
    server.answer("BR", {400, "bad", ""});
    struct Case {
        const char* resource;
        int32_t status;
        const char* text;
    } cases[] = {
        {"OK", DXR_OK, "<dxr path=\"/dxr/contained.xml\"/>\n"},
        {"W1", DXR_WARNING_ONE, "w1"},
        {"W2", DXR_WARNING, "w2"},
        {"W3", DXR_WARNING_ERROR, "w3"},
        {"WS", DXR_WARNING, "ws"},
        {"NF", DXR_NOT_FOUND, "not here"},
        {"BR", DXR_NOT_FOUND, "bad"},
    };
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests{request(2, c.resource)};
        query(requests);
        EXPECT_EQ(responses[0].status, c.status) << c.resource;
        EXPECT_EQ(text(0), c.text) << c.resource;
    }
}

TEST_F(DxrQuery, ReturnCodesSumTheRequests)
{
    server.answer("NF", {404, "", ""});
    server.answer("W", {200, "", "199 " + std::string(28, 'x') + "1"});
    server.answer("E", {200, "", "199 " + std::string(28, 'x') + "3"});
    struct Case {
        std::vector<const char*> resources;
        int32_t code;
    } cases[] = {
        {{"A", "B"}, 0},
        {{"A", "W"}, 4},
        {{"NF", "A"}, 8},
        {{"W", "E"}, 8},
        {{"NF", "E"}, 12},
    };
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests;
        for (const char* r : c.resources)
            requests.push_back(request(3, r));
        EXPECT_EQ(query(requests), c.code) << c.resources[0] << " " << c.resources[1];
    }
}

TEST_F(DxrQuery, AMissingParameterIsAnErrorAndNothingIsSent)
{
    struct Case {
        DxrRequest request;
    } cases[] = {
        {request(9, nullptr, "id")},
        {request(9, "R")},
        {request(6, "CLOWDER.ONLY")},
        {request(5, "R")},
        {request(26, "R")},
        {request(27, "R")},
    };
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests{c.request};
        EXPECT_EQ(query(requests), 12);
        EXPECT_EQ(responses[0].status, DXR_MISSING_PARAMETER);
    }
    std::vector<DxrRequest> requests{request(16, "CLOWDER/KRQ_IMAGE")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DxrQuery, AReplyThatDoesNotFitGivesItsSizeAndACopyOnceTheBufferIsLarger)
{
    std::string big(5000, 'a');
    server.answer("BIG", {200, big, ""});
    std::vector<DxrRequest> requests{request(4, "BIG")};
    EXPECT_EQ(query(requests, 4096), 0);
    EXPECT_EQ(responses[0].status, DXR_TOO_SMALL);
    EXPECT_EQ(responses[0].size, 5000);
    EXPECT_EQ(buffers[0][0], 'X');
    EXPECT_EQ(query(requests, 5000), 0);
    EXPECT_EQ(responses[0].status, DXR_TOO_SMALL);
    EXPECT_EQ(query(requests, 5001), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    EXPECT_EQ(text(0), big);
}

TEST_F(DxrQuery, CarriageReturnsLeaveTheCopiedText)
{
    server.answer("CR", {200, "a\r\nb\r\n", ""});
    std::vector<DxrRequest> requests{request(24, "CR")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(std::string(buffers[0].data(), 5), std::string("a\nb\n\0", 5));
    EXPECT_EQ(responses[0].size, 6);
}

TEST_F(DxrQuery, NotAuthorisedStopsWith16AndLeavesTheResponse)
{
    connect.password = "wrong";
    std::vector<DxrRequest> requests{request(1), request(1)};
    EXPECT_EQ(query(requests), 16);
    EXPECT_EQ(responses[0].status, -1);
    EXPECT_EQ(responses[0].size, 4096);
    EXPECT_EQ(connect.socket, nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(DxrQuery, AnUnexpectedStatusStopsWith20AndClosesTheConnection)
{
    server.answer("MOVED", {302, "", ""});
    std::vector<DxrRequest> requests{request(2, "MOVED"), request(2, "A")};
    EXPECT_EQ(query(requests), 20);
    EXPECT_EQ(responses[0].status, DXR_UNEXPECTED_STATUS);
    EXPECT_EQ(responses[1].status, -1);
    EXPECT_EQ(connect.socket, nullptr);
}

TEST_F(DxrQuery, ADroppedConnectionIsRetriedOnceOnANewOne)
{
    std::vector<DxrRequest> requests{request(21)};
    server.dropAfterNextReply();
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    EXPECT_EQ(server.connections(), 2);
}

TEST(DxrQueryTransport, AnUnreachableServerFailsTwiceAndNamesTheException)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    int port = 0;
    {
        ServerSocket probe(0, 1, loopback.get());
        port = probe.getImpl()->localPort();
    }
    DxrConnect connect{};
    std::strcpy(connect.host, "127.0.0.1");
    connect.port = port;
    DxrRequest request{};
    char buffer[16];
    DxrResponse response{-1, sizeof buffer, buffer};
    EXPECT_EQ(dxrQuery(&connect, &request, &response, 1), 20);
    EXPECT_STREQ(connect.errorName, "IOException");
    EXPECT_NE(connect.errorText[0], '\0');
    EXPECT_EQ(connect.socket, nullptr);
    EXPECT_EQ(response.status, -1);
}

TEST(DxrQueryArguments, AMissingRecordOrCountIs24WithItsText)
{
    DxrConnect connect{};
    DxrRequest request{};
    DxrResponse response{};
    struct Case {
        DxrConnect* connect;
        DxrRequest* request;
        DxrResponse* response;
        int32_t count;
        const char* text;
    } cases[] = {
        {nullptr, &request, &response, 1, "*** DXRQUERY error *** Connect structure missing\n"},
        {&connect, nullptr, &response, 1, "*** DXRQUERY error *** Request structure missing\n"},
        {&connect, &request, nullptr, 1, "*** DXRQUERY error *** Response structure missing\n"},
        {&connect, &request, &response, 0, "*** DXRQUERY error *** Request count is zero\n"},
        {nullptr, nullptr, nullptr, -1, "*** DXRQUERY error *** Connect structure missing\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(dxrQuery(c.connect, c.request, c.response, c.count), 24);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
    }
    EXPECT_EQ(connect.socket, nullptr);
}

TEST_F(DxrQuery, AnUnknownPathIsSkippedWithItsTextAndTheResponseUntouched)
{
    std::vector<DxrRequest> requests{request(29), request(1)};
    testing::internal::CaptureStdout();
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Unknown Request Type ***\n");
    EXPECT_EQ(responses[0].status, -1);
    EXPECT_EQ(responses[1].status, DXR_OK);
    // The skipped request left no second "Authorization:" line behind.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].size(), 5u);
}

TEST_F(DxrQuery, ThePasswordAppearsOnlyInTheAuthorizationHeader)
{
    server.answer("NF", {404, "", ""});
    std::vector<DxrRequest> requests{request(2, "A"), request(2, "NF"), request(99)};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    query(requests);
    std::string written = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find(password), std::string::npos);
    EXPECT_EQ(written.find("czNjcmV0"), std::string::npos);
    for (const auto& seen : server.requests()) {
        for (size_t i = 1; i < seen.size(); ++i) {
            if (seen[i].rfind("Authorization: ", 0) != 0) {
                EXPECT_EQ(seen[i].find("czNjcmV0LVB3"), std::string::npos) << seen[i];
            }
        }
    }
    for (size_t i = 0; i < buffers.size(); ++i)
        EXPECT_EQ(std::string(buffers[i].data(), buffers[i].size()).find(password), std::string::npos);
    EXPECT_EQ(std::string(connect.errorText).find(password), std::string::npos);
}

} // namespace

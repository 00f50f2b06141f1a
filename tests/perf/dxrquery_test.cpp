/*
 * Runs dxrQuery over real loopback sockets against a PerfServer living in the same process, then
 * compares the caller's records with what that server logged. The fixture builds the server first
 * and a connect record that points at it. query() gives the requests fresh buffers and responses
 * and makes the call, and text() and seen() read back the two sides. The connection stays in the
 * connect record between calls, so a test that queries twice also tests whether it was kept,
 * dropped or replaced. Tests of bad arguments and of an unreachable port do without the fixture
 * and build their own records.
 */
#include "perf/dxrquery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "credentials.h"
#include "iexception.h"
#include "inetaddress.h"
#include "perfserver.h"
#include "socket.h"
#include "socketimpl.h"

namespace {

using kwbperfd::Reply;

using perftest::password;
using perftest::user;

// Gives a reply table that demands this name and password. Returning it as a value lets the
// fixture build its server in the initialiser list.
kwbperfd::ReplyTable credentials(const char* name, const char* secret)
{
    kwbperfd::ReplyTable table;
    table.requireCredentials(name, secret);
    return table;
}

// Builds a canned reply. A warning text becomes a Warning header, and without one no such header
// is added, so the same helper serves plain and warned replies.
Reply reply(int status, const std::string& content, const std::string& warning = "")
{
    Reply r;
    r.status = status;
    r.content = content;
    if (!warning.empty())
        r.headers.push_back("Warning: " + warning);
    return r;
}

// A client's connect record against a server of our own; the client's
// connection closes before the server stops.
class DxrQuery : public ::testing::Test {
protected:
    // The server must be running before the body asks it for its port. Clearing the record leaves
    // the socket null, which makes the first query open a connection.
    DxrQuery() : server(credentials(user, password))
    {
        std::memset(&connect, 0, sizeof connect);
        std::strcpy(connect.host, "127.0.0.1");
        connect.port = server.port();
        connect.user = user;
        connect.password = password;
    }
    // The body of a destructor runs before the members are destroyed, so the socket goes while the
    // server still exists. Deleting a null socket, as left by the failing tests, does nothing.
    ~DxrQuery() override { delete connect.socket; }

    // The fields not named here stay null and so count as parameters that were not given.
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
        // The fill of X and the status of -1 are marks: where they survive the call, dxrQuery
        // wrote nothing. Both vectors get their final length before the pointers are taken, since
        // a later resize could leave the responses pointing at freed memory.
        buffers.assign(requests.size(), std::vector<char>(static_cast<size_t>(size), 'X'));
        responses.assign(requests.size(), DxrResponse{-1, size, nullptr});
        for (size_t i = 0; i < requests.size(); ++i)
            responses[i].buffer = buffers[i].data();
        return dxrQuery(&connect, requests.data(), responses.data(), static_cast<int32_t>(requests.size()));
    }

    // Reads up to the first zero byte, so it may be used only after a reply was copied. A buffer
    // still full of X has no terminator.
    std::string text(size_t i) const { return buffers[i].data(); }

    // The start line and the header lines of the n-th request.
    std::vector<std::string> seen(size_t n) const
    {
        // at() throws when fewer requests were logged, which fails the test instead of reading
        // past the end.
        auto logged = server.requests().at(n);
        std::vector<std::string> lines{logged.line};
        lines.insert(lines.end(), logged.headers.begin(), logged.headers.end());
        return lines;
    }

    kwbperfd::PerfServer server;
    DxrConnect connect;
    std::vector<std::vector<char>> buffers;
    std::vector<DxrResponse> responses;
};

TEST_F(DxrQuery, SendsAnAuthorisedKeptGetAndReadsTheTextReply)
{
    std::vector<DxrRequest> requests{request(0, "X")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    ASSERT_EQ(server.requests().size(), 1u);
    auto lines = seen(0);
    // The start line and four header lines, with nothing else sent. The log notes that an
    // Authorization line was there but not its value.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "GET /dxr/root.xml?resource=X HTTP/1.1");
    EXPECT_EQ(lines[1], "Authorization: present");
    EXPECT_EQ(lines[2], "Connection: keep-alive");
    EXPECT_EQ(lines[3], "Host: 127.0.0.1");
    EXPECT_EQ(lines[4].rfind("Date: ", 0), 0u);
    EXPECT_NE(connect.socket, nullptr);

    requests = {request(22, "R1")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(text(0), "RESOURCE,R1,/dxr/config/contained.txt\n");
    // The size counts the bytes of the reply as sent, 39 with the carriage return, while the
    // copied text has 38 characters because that carriage return is dropped.
    EXPECT_EQ(responses[0].size, static_cast<int32_t>(std::strlen("RESOURCE,R1,/dxr/config/contained.txt\r\n")));
    EXPECT_EQ(server.accepts(), 1) << "the kept connection serves the second call";
}

// The id is raised to capitals for the path, which needs a copy because the caller's string may be
// read-only. Indexes 10 and 20 both put the id in the path and so send no id parameter.
TEST_F(DxrQuery, AReportIdGoesIntoThePathInCapitalsAndTheCallersTextStays)
{
    struct Case {
        int pathIndex;
        const char* expected;
    } cases[] = {
        {10, "GET /dxr/reports/ABC.xml?resource=R HTTP/1.1"},
        {20, "GET /dxr/perform/reports/ABC.xml?resource=R HTTP/1.1"},
    };
    for (const Case& c : cases) {
        // A literal: writing through it would crash.
        std::vector<DxrRequest> requests{request(c.pathIndex, "R", "abc")};
        EXPECT_EQ(query(requests), 0);
        EXPECT_STREQ(requests[0].id, "abc");
        EXPECT_EQ(server.requests().back().line, c.expected);
    }
}

TEST_F(DxrQuery, ValuesAreEscapedSoThatTheyCannotAddParametersAndArriveWhole)
{
    // In a query value a blank becomes a plus sign, and the characters that would split or end the
    // query are written as hex: & as %26, = as %3D, # as %23. The comma and the marks in the third
    // id go unchanged.
    std::vector<DxrRequest> requests{request(9, "A&id=x", "1 2"), request(9, "a b&c#d", "SYS1,CPU1,PROCESSOR"),
                                     request(9, "../up/x?y", "~*:@!$'()_-.")};
    EXPECT_EQ(query(requests), 0);
    auto logged = server.requests();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].line, "GET /dxr/perform.xml?resource=A%26id%3Dx&id=1+2 HTTP/1.1");
    EXPECT_EQ(logged[1].line, "GET /dxr/perform.xml?resource=a+b%26c%23d&id=SYS1,CPU1,PROCESSOR HTTP/1.1");
    EXPECT_EQ(logged[2].line, "GET /dxr/perform.xml?resource=..%2Fup%2Fx%3Fy&id=~*:@!$'()_-. HTTP/1.1");
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // The parameters as the server decoded them. An unescaped & in the first resource would have
    // given a second id here.
    EXPECT_EQ(logged[0].parameters, (Parameters{{"resource", "A&id=x"}, {"id", "1 2"}}));
    EXPECT_EQ(logged[1].parameters, (Parameters{{"resource", "a b&c#d"}, {"id", "SYS1,CPU1,PROCESSOR"}}));
    EXPECT_EQ(logged[2].parameters, (Parameters{{"resource", "../up/x?y"}, {"id", "~*:@!$'()_-."}}));
}

// A path follows other rules than a query value: the blank is %20, as a plus sign would stay a
// plus there, and the colon, plain in a query value, becomes %3A. With its slash as %2F the id
// remains one path segment, so the two dots lead nowhere.
TEST_F(DxrQuery, AReportIdCannotClimbThePathAndABlankStaysABlank)
{
    std::vector<DxrRequest> requests{request(20, "R", "../a b:c")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(server.requests().at(0).line, "GET /dxr/perform/reports/..%2FA%20B%3AC.xml?resource=R HTTP/1.1");
}

TEST_F(DxrQuery, TheParametersGoInTheirOrderAndWithoutAResourceTheQueryBeginsWithAnAmpersand)
{
    // A different letter in each field, so that two fields swapped in the query would show.
    DxrRequest all{0, "r", "i", "g", "f", "w", "n", "l", "t", "d"};
    DxrRequest noResource = all;
    noResource.resource = nullptr;
    std::vector<DxrRequest> requests{all, noResource};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(server.requests().at(0).line,
              "GET /dxr/root.xml?resource=r&id=i&range=g&filter=f&workscope=w&name=n&listtype=l&type=t&dsn=d HTTP/1.1");
    EXPECT_EQ(server.requests().at(1).line,
              "GET /dxr/root.xml?&id=i&range=g&filter=f&workscope=w&name=n&listtype=l&type=t&dsn=d HTTP/1.1");
}

// The status comes from digits at fixed places in the warning text, so the cases build texts with
// an exact number of characters in front of them.
TEST_F(DxrQuery, ResponseStatusesFollowTheReplyAndItsWarning)
{
    auto warning = [](const char* first, const char* second) {
        // The prefix is 4 + 28 = 32 characters, so the first digit stands at offset 32. Eight
        // blanks follow it, which puts the second text at offset 41.
        return "199 " + std::string(28, 'x') + first + "        " + second;
    };
    const char path[] = "/dxr/contained.xml";
    // First digit 2 with a second text starting with 1 gives DXR_WARNING_ONE. In W2 the 3 stands
    // in the second place and does not make an error, while in W3 it stands in the first place and
    // does, even with nothing after it. WS is too short to reach either place and still counts as
    // a warning.
    server.answer(path, "resource=W1", reply(200, "w1", warning("2", "1 one")));
    server.answer(path, "resource=W2", reply(200, "w2", warning("1", "3")));
    server.answer(path, "resource=W3", reply(200, "w3", "199 " + std::string(28, 'x') + "3"));
    server.answer(path, "resource=WS", reply(200, "ws", "short"));
    server.answer(path, "resource=NF", reply(404, "not here"));
    server.answer(path, "resource=BR", reply(400, "bad"));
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
    // The body is copied for 404 and 400 too, so a caller can show the server's own message.
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests{request(2, c.resource)};
        query(requests);
        EXPECT_EQ(responses[0].status, c.status) << c.resource;
        EXPECT_EQ(text(0), c.text) << c.resource;
    }
}

// The code grades the whole call and is no sum of numbers: 0 when the requests went well, 4 when
// there were warnings but no failure, 8 when some failed and some did not, 12 when none succeeded.
// A warning of grade 3 counts as a failure, so W with E gives 8 and NF with E gives 12.
TEST_F(DxrQuery, ReturnCodesSumTheRequests)
{
    const char path[] = "/dxr/listmetrics.xml";
    server.answer(path, "resource=NF", reply(404, ""));
    server.answer(path, "resource=W", reply(200, "", "199 " + std::string(28, 'x') + "1"));
    server.answer(path, "resource=E", reply(200, "", "199 " + std::string(28, 'x') + "3"));
    struct Case {
        std::vector<const char*> resources;
        int32_t code;
    } cases[] = {
        {{"A", "B"}, 0}, {{"A", "W"}, 4}, {{"NF", "A"}, 8}, {{"W", "E"}, 8}, {{"NF", "E"}, 12},
    };
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests;
        for (const char* r : c.resources)
            requests.push_back(request(3, r));
        EXPECT_EQ(query(requests), c.code) << c.resources[0] << " " << c.resources[1];
    }
}

// The check comes before sending. Index 9 needs both a resource and an id, and the remaining four
// cases show that a resource alone is not enough for those paths.
TEST_F(DxrQuery, AMissingParameterIsAnErrorAndNothingIsSent)
{
    struct Case {
        DxrRequest request;
    } cases[] = {
        {request(9, nullptr, "id")}, {request(9, "R")},  {request(6, "CLOWDER.ONLY")},
        {request(5, "R")},           {request(26, "R")}, {request(27, "R")},
    };
    for (const Case& c : cases) {
        std::vector<DxrRequest> requests{c.request};
        EXPECT_EQ(query(requests), 12);
        EXPECT_EQ(responses[0].status, DXR_MISSING_PARAMETER);
    }
    std::vector<DxrRequest> requests{request(16, "CLOWDER/KRQ_IMAGE")};
    EXPECT_EQ(query(requests), 0);
    // The one logged request is the valid one just made, which proves that the six before it sent
    // nothing.
    EXPECT_EQ(server.requests().size(), 1u);
}

// The text needs one byte more than its length for the terminator: 5000 bytes fail in a buffer of
// 5000 and fit in 5001. The size reported with DXR_TOO_SMALL leaves that byte out, so a caller
// must add one before trying again. The return code is 0 even so, which means the status has to be
// looked at.
TEST_F(DxrQuery, AReplyThatDoesNotFitGivesItsSizeAndACopyOnceTheBufferIsLarger)
{
    std::string big(5000, 'a');
    server.answer("/dxr/details.xml", "resource=BIG", reply(200, big));
    std::vector<DxrRequest> requests{request(4, "BIG")};
    EXPECT_EQ(query(requests, 4096), 0);
    EXPECT_EQ(responses[0].status, DXR_TOO_SMALL);
    EXPECT_EQ(responses[0].size, 5000);
    // The buffer is left alone, with no cut-off text in it.
    EXPECT_EQ(buffers[0][0], 'X');
    EXPECT_EQ(query(requests, 5000), 0);
    EXPECT_EQ(responses[0].status, DXR_TOO_SMALL);
    EXPECT_EQ(query(requests, 5001), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    EXPECT_EQ(text(0), big);
}

TEST_F(DxrQuery, CarriageReturnsLeaveTheCopiedText)
{
    server.answer("/dxr/config/details.txt", "resource=CR", reply(200, "a\r\nb\r\n"));
    std::vector<DxrRequest> requests{request(24, "CR")};
    EXPECT_EQ(query(requests), 0);
    // Compares five bytes, the last being the terminator, to show that it directly follows the
    // shortened text. The reported size remains the 6 bytes received.
    EXPECT_EQ(std::string(buffers[0].data(), 5), std::string("a\nb\n\0", 5));
    EXPECT_EQ(responses[0].size, 6);
}

// A refused log-on ends the call at once: of two requests the server saw one. Status and size keep
// the values the caller put in, so only the return code tells what happened.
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

// The request that met the odd status is marked, and the one after it is not tried and keeps its
// -1.
TEST_F(DxrQuery, AnUnexpectedStatusStopsWith20AndClosesTheConnection)
{
    server.answer("/dxr/contained.xml", "resource=MOVED", reply(302, ""));
    std::vector<DxrRequest> requests{request(2, "MOVED"), request(2, "A")};
    EXPECT_EQ(query(requests), 20);
    EXPECT_EQ(responses[0].status, DXR_UNEXPECTED_STATUS);
    EXPECT_EQ(responses[1].status, -1);
    EXPECT_EQ(connect.socket, nullptr);
}

TEST_F(DxrQuery, AConnectionTheServerClosedIsRetriedOnceOnANewOne)
{
    Reply closing = reply(200, "first");
    // The server answers the first request and then closes, so the second one meets a dead
    // connection that the client still holds.
    closing.policy = Reply::Policy::closeAfter;
    server.answer("/dxr/config/contained.txt", "resource=C", closing);
    std::vector<DxrRequest> requests{request(22, "C"), request(22, "A"), request(22, "B")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(text(0), "first");
    EXPECT_EQ(text(2), "RESOURCE,B,/dxr/config/contained.txt\n");
    // One connection for the first request and one for the other two: the replacement is kept in
    // its turn.
    EXPECT_EQ(server.accepts(), 2);
    auto logged = server.requests();
    ASSERT_EQ(logged.size(), 3u) << "the first request went once";
    EXPECT_EQ(logged[0].connection, 1);
    EXPECT_EQ(logged[1].connection, 2);
}

// Surplus bytes left on the connection would be read as the start of the next reply. The client
// therefore takes the declared five bytes, reports success and drops the connection, and the next
// call opens another.
TEST_F(DxrQuery, BytesBeyondTheDeclaredLengthEndTheConnectionAfterTheirRequest)
{
    Reply long_ = reply(200, "12345");
    long_.extraBytes = "EXTRA";
    server.answer("/dxr/config/contained.txt", "resource=L", long_);
    std::vector<DxrRequest> requests{request(22, "L")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(text(0), "12345");
    EXPECT_EQ(connect.socket, nullptr);
    requests = {request(22, "A")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(text(0), "RESOURCE,A,/dxr/config/contained.txt\n");
    EXPECT_EQ(server.accepts(), 2);
    EXPECT_EQ(server.requests().back().connection, 2);
}

// A null password must act like an empty one, so this server asks for the same user with no
// password.
TEST_F(DxrQuery, ANullPasswordAuthorisesAsTheUserAndAColon)
{
    kwbperfd::PerfServer open(credentials(user, ""));
    connect.port = open.port();
    connect.password = nullptr;
    std::vector<DxrRequest> requests{request(1)};
    EXPECT_EQ(query(requests), 0) << "the stand-in takes only base64 of \"perfuser:\"";
    // This server is local to the test and stops before the fixture's destructor runs, so the
    // connection to it is closed here first. The further calls show that closing twice and closing
    // a null record are allowed.
    dxrCloseConnection(&connect);
    EXPECT_EQ(connect.socket, nullptr);
    dxrCloseConnection(&connect);
    dxrCloseConnection(nullptr);
}

TEST_F(DxrQuery, TheForwardingFunctionIsTheQuery)
{
    DxrRequest one = request(1);
    char buffer[64];
    DxrResponse response{-1, sizeof buffer, buffer};
    EXPECT_EQ(DXRQUERY(&connect, &one, &response, 1), 0);
    EXPECT_EQ(response.status, DXR_OK);
}

TEST(DxrQueryTransport, AnUnreachableServerFailsTwiceAndNamesTheException)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    int port = 0;
    {
        // Port 0 lets the system choose a free port. The probe closes at the end of this block,
        // which leaves a port number on which it no longer listens.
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
    // No reply arrived, so the response is untouched and the reason is found in the connect record
    // alone.
    EXPECT_EQ(response.status, -1);
}

// The arguments are checked in the order connect, request, response, count, and the first fault
// ends the check. The last case has all four wrong and prints just the text for the connect
// record.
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

// An unknown index spoils its own request but not the call: the next one is still sent, and one
// failure out of two gives 8. Alone, as with -1 below, it gives 12.
TEST_F(DxrQuery, AnUnknownPathIsAMissingParameterWithItsText)
{
    std::vector<DxrRequest> requests{request(29), request(1)};
    testing::internal::CaptureStdout();
    EXPECT_EQ(query(requests), 8);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Unknown Request Type ***\n");
    EXPECT_EQ(responses[0].status, DXR_MISSING_PARAMETER);
    EXPECT_EQ(responses[1].status, DXR_OK);
    // The skipped request left no second "Authorization:" line behind.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(seen(0).size(), 5u);

    requests = {request(-1)};
    testing::internal::CaptureStdout();
    EXPECT_EQ(query(requests), 12);
    // Ends the capture and drops the text, since the status is what counts here.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(responses[0].status, DXR_MISSING_PARAMETER);
}

TEST_F(DxrQuery, ThePasswordAppearsNowhereButOnTheWire)
{
    server.answer("/dxr/contained.xml", "resource=NF", reply(404, ""));
    // A good reply, a 404 and an unknown path, to pass through the branches that write different
    // messages.
    std::vector<DxrRequest> requests{request(2, "A"), request(2, "NF"), request(99)};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    query(requests);
    // The captures end before the checks, so that a failing check can print its own message.
    std::string written = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find(password), std::string::npos);
    EXPECT_EQ(written.find("czNjcmV0"), std::string::npos);
    // Building the string from the full buffer size searches the bytes behind the terminator as
    // well.
    for (size_t i = 0; i < buffers.size(); ++i)
        EXPECT_EQ(std::string(buffers[i].data(), buffers[i].size()).find(password), std::string::npos);
    EXPECT_EQ(std::string(connect.errorText).find(password), std::string::npos);
}

// Each connection is served on its own: one that connects and stays silent
// holds up no other, and a kept-alive connection is closed once idle.
TEST_F(DxrQuery, ASilentConnectionHoldsUpNoOtherAndIdleOnesAreClosed)
{
    // The first limit is for receiving a request, the second for an idle connection, both in
    // milliseconds.
    server.setTimeLimits(10000, 200);
    const std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    Socket silent(loopback.get(), server.port());
    std::vector<DxrRequest> requests{request(0, "X")};
    EXPECT_EQ(query(requests), 0);
    EXPECT_EQ(responses[0].status, DXR_OK);
    int open = server.openConnections();
    // Waits about 5 s at most for both connections to go. That is well short of the 10 s request
    // limit, so it must be the idle limit of 200 ms that closes them.
    for (int i = 0; i < 500 && open > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        open = server.openConnections();
    }
    EXPECT_EQ(open, 0);
}

// A request whose bytes trickle in ends at the request's time, however
// often a byte comes.
TEST_F(DxrQuery, ARequestTricklingInEndsAtItsTime)
{
    // The limits are the other way round here: with 10 s of idle time, the 300 ms for a request
    // must be what ends the connection.
    server.setTimeLimits(300, 10000);
    const std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    Socket slow(loopback.get(), server.port());
    const std::string start = "GET /dxr/root.xml HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 500 && server.openConnections() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Without this wait the loop below could find no open connection, stop at once with nothing
    // sent and let the test pass for no reason.
    ASSERT_EQ(server.openConnections(), 1);
    int sent = 0;
    // Never done: a header line every 100 ms, for at most ten seconds.
    for (; sent < 100 && server.openConnections() > 0; ++sent) {
        // The server may close between the check of the loop and this send. The exception then
        // means the same as a count of zero.
        try {
            const std::string piece = sent == 0 ? start : "X-Slow: " + std::to_string(sent) + "\r\n";
            slow.send(piece.data(), static_cast<int>(piece.size()));
        } catch (const IException&) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(sent, 100);
    // A request enters the log once it is complete, and this one never sent the blank line that
    // ends its headers.
    EXPECT_TRUE(server.requests().empty());
}

// Five wrong passwords in a row for an id: the next wrong answer to it
// waits; the right password is answered at once, never slowed by guesses.
TEST_F(DxrQuery, FiveWrongPasswordsInARowSlowTheNextWrongAnswerNotTheRightOne)
{
    // A refusal closes the connection, so each guess comes on a new one. The server must count by
    // user id and not by connection for the sixth to be slow.
    connect.password = "wrong";
    const auto wrongAnswer = [&] {
        std::vector<DxrRequest> requests{request(1)};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(query(requests), 16);
        return std::chrono::steady_clock::now() - start;
    };
    for (int i = 0; i < 5; ++i)
        wrongAnswer();
    // At least the first wait, however fast the machine.
    EXPECT_GE(wrongAnswer(), std::chrono::milliseconds(1000));
    // Asked straight after the slowed answer, while the count of wrong guesses is still high; a
    // success earlier on would not test this.
    connect.password = password;
    std::vector<DxrRequest> requests{request(1)};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(query(requests), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

} // namespace

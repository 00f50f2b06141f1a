// The query function against the stand-in server started as a program on
// loopback, and the stand-in's reply table files.
#include "perf/dxrquery.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "credentials.h"
#include "freed_memory.h"
#include "perfd_process.h"
#include "replytable.h"
#include "yuidpw.h"

namespace {

using perftest::password;
using perftest::user;
// Base64 of "perfuser:s3cret-Pw".
const char encoded[] = "cGVyZnVzZXI6czNjcmV0LVB3";

// Within the header's value the first number begins at offset 32 (four characters of "199 " and 28
// fillers) and the second, after eight blanks, at offset 41 when the first has one digit. The
// end-to-end cases use one digit for both.
std::string warningLine(int first, int second)
{
    return "header Warning: 199 " + std::string(28, 'x') + std::to_string(first) + "        " + std::to_string(second) +
           "\n";
}

// Each resource is named after the outcome it brings about. The server gets only the hash of the
// password, so the test also covers the check of a clear password against it.
const std::string table =
    std::string("# the end-to-end table\n") + "user " + user + "\nhash " + yuidpw_hash(password, "$6$") +
    "\n"
    "[/dxr/config/contained.txt?resource=OK]\nline OK,1\n"
    "[/dxr/config/contained.txt?resource=W1]\n" +
    warningLine(2, 1) + "line W1\n" + "[/dxr/config/contained.txt?resource=W2]\n" + warningLine(1, 3) + "line W2\n" +
    "[/dxr/config/contained.txt?resource=W3]\n" + warningLine(3, 0) + "line W3\n" +
    "[/dxr/config/contained.txt?resource=NF]\nstatus 404\nline DXR0404E not here\n"
    "[/dxr/config/contained.txt?resource=MOVED]\nstatus 302\n"
    "[/dxr/config/contained.txt?resource=BIG]\nline " +
    std::string(200, 'b') +
    "\n"
    "[/dxr/config/contained.txt?resource=CLOSE]\npolicy close-after\nline closing\n";

// Gives each test a server process of its own and one connection record that is kept over its
// calls. The server is the first member, so it is started, and its port known, before the
// constructor's body fills in the connection.
class PerfdEndToEnd : public ::testing::Test {
protected:
    explicit PerfdEndToEnd(int logLevel = 1) : server(table, logLevel)
    {
        std::strcpy(connect.host, "127.0.0.1");
        connect.port = server.port();
        connect.user = user;
        connect.password = password;
    }
    // This body runs before the members are destroyed, so the connection is closed while the
    // server process still exists.
    ~PerfdEndToEnd() override { dxrCloseConnection(&connect); }

    // One request of path 22 for `resource`, into a buffer of `size` bytes.
    int32_t ask(const char* resource, int size = 128)
    {
        request = DxrRequest{};
        // A null resource is asked of path 9 instead, the case that has to end in
        // DXR_MISSING_PARAMETER.
        request.pathIndex = resource != nullptr ? 22 : 9;
        request.resource = resource;
        buffer.assign(static_cast<size_t>(size), '\0');
        // The status starts at -1, which a refused password must leave to be read, and the buffer
        // is all zeros, so a query that writes no text reads as "".
        response = DxrResponse{-1, size, buffer.data()};
        return dxrQuery(&connect, &request, &response, 1);
    }

    // Counts connections from the server's side, by the lines in its log, so a reconnection inside
    // the query function shows up too.
    int accepts() const
    {
        std::string log = server.log();
        int count = 0;
        for (size_t at = log.find("kwbperfd: accept "); at != std::string::npos;
             at = log.find("kwbperfd: accept ", at + 1))
            ++count;
        return count;
    }

    perftest::PerfdProcess server;
    DxrConnect connect{};
    DxrRequest request{};
    DxrResponse response{};
    std::vector<char> buffer;
};

// The return code is coarser than the status: 0 also goes with DXR_TOO_SMALL, 4 covers two kinds
// of warning, and 12 stands for a warning that counts as an error, for a resource not found and
// for a missing parameter.
TEST_F(PerfdEndToEnd, EveryResponseStatusAndReturnCode)
{
    struct Case {
        const char* resource;
        int size;
        int32_t code;
        int32_t status;
        const char* text;
    } cases[] = {
        {"OK", 128, 0, DXR_OK, "OK,1\n"},
        {"W1", 128, 4, DXR_WARNING_ONE, "W1\n"},
        {"W2", 128, 4, DXR_WARNING, "W2\n"},
        {"W3", 128, 12, DXR_WARNING_ERROR, "W3\n"},
        {"NF", 128, 12, DXR_NOT_FOUND, "DXR0404E not here\n"},
        {nullptr, 128, 12, DXR_MISSING_PARAMETER, ""},
        {"BIG", 128, 0, DXR_TOO_SMALL, ""},
        {"MOVED", 128, 20, DXR_UNEXPECTED_STATUS, ""},
    };
    // All cases share one connection record. MOVED has to stay last, because the check after the
    // loop looks at the socket as that case left it.
    for (const Case& c : cases) {
        EXPECT_EQ(ask(c.resource, c.size), c.code) << (c.resource ? c.resource : "none");
        EXPECT_EQ(response.status, c.status) << (c.resource ? c.resource : "none");
        EXPECT_STREQ(buffer.data(), c.text) << (c.resource ? c.resource : "none");
    }
    EXPECT_EQ(connect.socket, nullptr) << "the 302 closed the connection";
    // The line of 200 letters did not fit into 128 bytes above; with 203 it does, and the size is
    // then set to 202.
    EXPECT_EQ(ask("BIG", 203), 0);
    EXPECT_EQ(response.status, DXR_OK);
    EXPECT_EQ(response.size, 202);

    connect.password = "wrong";
    EXPECT_EQ(ask("OK"), 16);
    EXPECT_EQ(response.status, -1);
    EXPECT_EQ(connect.socket, nullptr);
}

// OK, W1 and CLOSE share the first accepted connection. The server closes it after the reply to
// CLOSE, so the last OK has to open the second one without the caller noticing a failure.
TEST_F(PerfdEndToEnd, TheConnectionIsKeptOverCallsUntilTheServerCloses)
{
    EXPECT_EQ(ask("OK"), 0);
    EXPECT_EQ(ask("W1"), 4);
    EXPECT_EQ(accepts(), 1);
    EXPECT_EQ(ask("CLOSE"), 0);
    EXPECT_STREQ(buffer.data(), "closing\n");
    EXPECT_EQ(ask("OK"), 0) << "one failure on the closed connection, then a new one";
    EXPECT_EQ(accepts(), 2);
}

// Raises the log level to 3, at which the test expects headers and parameters to be named in the
// log, so that there is something to search.
class PerfdSecrets : public PerfdEndToEnd {
protected:
    PerfdSecrets() : PerfdEndToEnd(3) {}
};

TEST_F(PerfdSecrets, NoLogLineAndNoFreedBlockHoldsTheCredentials)
{
    const char plain[] = "perfuser:s3cret-Pw";
    {
        // The watch covers a kept connection, an explicit close, a close by the server and a
        // refused password, and ends with this block, before the log is read.
        perftest::FreedMemoryWatch watch{plain, encoded, password};
        EXPECT_EQ(ask("OK"), 0);
        EXPECT_EQ(ask("NF"), 12);
        dxrCloseConnection(&connect);
        EXPECT_EQ(ask("CLOSE"), 0);
        EXPECT_EQ(ask("OK"), 0);
        connect.password = "wrong";
        EXPECT_EQ(ask("OK"), 16);
        // Without any freed block seen, a count of zero hits would prove nothing.
        EXPECT_GT(watch.blocks(), 0);
        EXPECT_EQ(watch.hits(), 0);
    }
    std::string log = server.log();
    // These two lines must be present, or an empty log would pass the searches that follow.
    EXPECT_NE(log.find("header Authorization: present"), std::string::npos) << log;
    EXPECT_NE(log.find("parameter resource=OK"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find(encoded), std::string::npos);
    EXPECT_EQ(log.find("d3Jvbmc"), std::string::npos) << "nor the wrong one";
}

TEST(PerfdReplyTable, AFaultyFileIsRefusedWithItsLine)
{
    struct Case {
        const char* text;
        const char* error; // the end of the message
    } cases[] = {
        {"[/a]\nstatus 99\n", "line 2: the status is a number from 100 to 999"},
        {"[/a]\nstatus 2x0\n", "line 2: the status is a number from 100 to 999"},
        {"[a]\n", "line 1: a reply begins with [/path] or [/path?query]"},
        {"[/a\n", "line 1: a reply begins with [/path] or [/path?query]"},
        {"status 200\n", "line 1: before the first reply only \"user\" and then \"hash\" may stand"},
        {"user u\n", ": the user has no \"hash\" line"},
        // No password stands in the table in clear.
        {"user u\npassword p\n", "line 2: a password stands here only as its hash: \"hash\" and what kwbhostd --hash "
                                 "makes of it"},
        {"[/a]\npolicy stall\n", "line 2: the policy is keep, close-after, close-before, stall N or cut N"},
        {"[/a]\nheader NoColon\n", "line 2: a header is NAME: VALUE"},
        {"[/a]\nfoo bar\n", "line 2: unknown word \"foo\""},
        {"[/a]\ngrow 1\n", "line 2: a reply grows by a number of at least 2 bytes"},
    };
    // The process id in the name keeps test processes that run at the same time out of each
    // other's file.
    std::string file = ::testing::TempDir() + "perfd-table-" + std::to_string(::getpid()) + ".txt";
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so load finds the whole
        // text in the file.
        std::ofstream(file, std::ios::binary) << c.text;
        kwbperfd::ReplyTable replies;
        std::string error;
        EXPECT_FALSE(replies.load(file, error)) << c.text;
        // The length is compared first: for a message shorter than the expected end the
        // subtraction would wrap round and compare would throw.
        EXPECT_TRUE(error.size() >= std::strlen(c.error) &&
                    error.compare(error.size() - std::strlen(c.error), std::string::npos, c.error) == 0)
            << error;
    }
    const std::string hash = yuidpw_hash("p w", "$6$");
    // The first line ends in CR LF and the second in LF alone; both must come out with CR LF in
    // the content. The bare [/a] entry sets nothing, so it shows the defaults.
    std::ofstream(file, std::ios::binary) << "user u\nhash " + hash +
                                                 "\n[/a?x=1]\nstatus 201\nline a\r\nline b\n"
                                                 "policy stall 20\nextra zz\n[/a]\n";
    kwbperfd::ReplyTable replies;
    std::string error;
    ASSERT_TRUE(replies.load(file, error)) << error;
    EXPECT_TRUE(replies.checksCredentials());
    EXPECT_EQ(replies.passwordHash(), hash);
    const kwbperfd::Reply* exact = replies.find("/a", "x=1");
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->status, 201);
    EXPECT_EQ(exact->content, "a\r\nb\r\n");
    EXPECT_EQ(exact->policy, kwbperfd::Reply::Policy::stall);
    EXPECT_EQ(exact->stallMs, 20);
    EXPECT_EQ(exact->extraBytes, "zz");
    // A query without an entry of its own falls back to the entry of the path alone, here with
    // status 200, while another path finds nothing.
    ASSERT_NE(replies.find("/a", "y=2"), nullptr);
    EXPECT_EQ(replies.find("/a", "y=2")->status, 200);
    EXPECT_EQ(replies.find("/b", "x=1"), nullptr);

    // A growing reply is served as it stands, and longer the next time.
    std::ofstream(file, std::ios::binary) << "[/g]\nline a\ngrow 4\n";
    ASSERT_TRUE(replies.load(file, error)) << error;
    kwbperfd::Reply served;
    ASSERT_TRUE(replies.serve("/g", "q=1", served));
    EXPECT_EQ(served.content, "a\r\n");
    ASSERT_TRUE(replies.serve("/g", "q=1", served));
    // "grow 4" adds four bytes, two letters and the CR LF, which fits the minimum of 2 demanded
    // above.
    EXPECT_EQ(served.content, "a\r\ngg\r\n");
    EXPECT_FALSE(replies.serve("/h", "", served));
    std::remove(file.c_str());
    EXPECT_FALSE(replies.load(file, error));
}

} // namespace

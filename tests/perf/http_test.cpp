/*
 * Tests the HTTP request and response messages over a real loopback connection, in both roles. The
 * base fixture holds the two ends: a test writes raw bytes into one and lets a message parse them
 * from the other, or sends a message and checks what arrives. A test that needs a fresh connection
 * halfway calls SetUp again. The derived fixture turns the ends round, so that the message under
 * test is the server's. Tests that touch only headers, content or the role check pass a null
 * socket.
 */
#include "dxrbahtp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "dxrbaurl.h"
#include "freed_memory.h"
#include "iexception.h"
#include "inetaddress.h"
#include "plat/clock.h"
#include "send_recorder.h"
#include "socket.h"
#include "socketimpl.h"
#include "support/fixed_zone.h"

namespace {

// A client message on one end of a loopback connection; the test writes the
// peer's bytes by hand.
class HttpWire : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port, which the client then asks of the listener. The
    // connect finishes in the listener's backlog, so one thread can connect first and accept
    // afterwards. A second call replaces and deletes the old sockets, so a message built on the
    // earlier client must not read or send after it.
    void SetUp() override
    {
        address.reset(InetAddress::getByName("127.0.0.1"));
        server = std::make_unique<ServerSocket>(0, 1, address.get());
        client = std::make_unique<Socket>("127.0.0.1", server->getImpl()->localPort());
        peer.reset(server->accept());
    }

    // When a test sends before it starts to read on the same thread, the bytes have to fit into
    // the connection's buffers.
    void peerSends(const std::string& bytes) { peer->send(bytes.data(), static_cast<int>(bytes.size())); }

    // What the peer has received so far, up to `length` bytes, waiting at
    // most a second for the first.
    std::string peerReceives(int length)
    {
        std::string bytes(static_cast<size_t>(length), '\0');
        peer->setSoTimeout(1000);
        int got = peer->receive(bytes.data(), length, false);
        // Cuts the string to what came, which can be less than the length asked for.
        bytes.resize(static_cast<size_t>(got));
        return bytes;
    }

    std::unique_ptr<InetAddress> address;
    std::unique_ptr<ServerSocket> server;
    std::unique_ptr<Socket> client;
    std::unique_ptr<Socket> peer;
};

TEST_F(HttpWire, ReadsHeadersAndExactlyTheDeclaredContent)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    // The content is split over two sends, 4 bytes and then 6 with "extra" behind them, so the
    // reader must go on after the first piece and stop at 10. The reason keeps its inner blanks
    // but loses those around it, and header names and the keep-alive value match in any case.
    peerSends(
        "HTTP/1.1 404  Not   Found \r\nWARNING:    abc\r\nConnection: KEEP-Alive\r\nContent-Length: 10\r\n\r\n0123");
    peerSends("456789extra");
    ASSERT_EQ(response.receiveResponse(), 1);
    EXPECT_EQ(response.getStatusCode(), 404);
    EXPECT_STREQ(response.getReason(), "Not   Found");
    EXPECT_STREQ(response.getVersion(), "HTTP/1.1");
    EXPECT_EQ(response.getHeaderCount(), 3);
    EXPECT_STREQ(response.getHeaderValue("Warning:"), "abc");
    EXPECT_STREQ(response.getHeaderLine(2), "Content-Length: 10");
    // Three header lines have the indexes 0 to 2, and one past the last gives null.
    EXPECT_EQ(response.getHeaderLine(3), nullptr);
    EXPECT_EQ(response.isKeepAlive(), 1);
    ASSERT_EQ(response.getContentLength(), 10);
    EXPECT_EQ(std::string(response.getContent(), 10), "0123456789");
}

TEST_F(HttpWire, WithoutContentLengthThereIsNoContent)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    peerSends("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nwhatever follows");
    ASSERT_EQ(response.receiveResponse(), 1);
    // No length means zero bytes and a null content pointer, even though more bytes follow the
    // blank line.
    EXPECT_EQ(response.getContentLength(), 0);
    EXPECT_EQ(response.getContent(), nullptr);
    EXPECT_EQ(response.isKeepAlive(), 0);
}

TEST_F(HttpWire, ATruncatedOrOversizedReplyFailsWithoutReadingPastIt)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"content shorter than declared", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"},
        {"header without its blank line", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n"},
        {"line without its end", "HTTP/1.1 200 OK"},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n"},
        {"length beyond an int", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n"},
        {"length beyond the limit", "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n"},
    };
    // The last three cases fail on the number itself: -5 is below zero, 99999999999 is above the
    // int maximum of 2147483647, and 2000000000 fits an int but not the limit set on content.
    for (const Case& c : cases) {
        SetUp();
        DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
        peerSends(c.bytes);
        // Closing the peer ends the stream, so a reader that still waits for missing bytes gets
        // the end instead of blocking. That is also why each case starts with a new connection.
        peer.reset();
        EXPECT_EQ(response.receiveResponse(), 0) << c.name;
    }
}

TEST_F(HttpWire, AHeaderBlockStopsAtItsLimit)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    std::string line = "X-Filler: " + std::string(500, 'f') + "\r\n";
    std::string header = "HTTP/1.1 200 OK\r\n";
    // Each filler line has 10 + 500 + 2 = 512 bytes. The loop passes the limit by at least 1000
    // bytes, and no blank line is ever sent.
    while (header.size() < DxrHttpBase::maxHeaderBytes + 1000)
        header += line;
    // The peer keeps the connection open: only the limit ends the read.
    peerSends(header);
    EXPECT_EQ(response.receiveResponse(), 0);

    // A large header that ends in time is read whole.
    SetUp();
    DxrHttpResponse second(client.get(), DxrHttpBase::roleClient);
    std::string big = "HTTP/1.1 200 OK\r\n";
    // The 17 bytes of the start line and 118 lines of 512 bytes make 60433 bytes, the first size
    // not below 60000. This must stay under the header limit.
    while (big.size() < 60000)
        big += line;
    peerSends(big + "\r\n");
    ASSERT_EQ(second.receiveResponse(), 1);
    EXPECT_GT(second.getHeaderCount(), 100);
}

TEST_F(HttpWire, ARequestCarriesTheCallersHeadersFirstAndReplacesByName)
{
    DxrHttpRequest request(client.get(), DxrHttpBase::roleClient);
    request.setKeepAlive(0);
    request.addHeader("Authorization:", "BASIC abc\r\nInjected: yes", 0);
    request.addHeader("X-A:", "1", 0);
    // With 1 as the last argument the line replaces the one of the same name, in any case, and
    // keeps its place; with 0 it is added even if the name is there. So the count stays at 2 here
    // and becomes 3 with the next call.
    request.addHeader("x-a:", "2", 1);
    EXPECT_EQ(request.getHeaderCount(), 2);
    request.addHeader("X-A:", "3", 0);
    EXPECT_EQ(request.getHeaderCount(), 3);
    URL url("http://srv:8803/dxr/index.xml?a=1");
    ASSERT_EQ(request.sendRequest(&url, nullptr, 1), 1);
    // Sending uses up the headers, so the next request on this object starts without them.
    EXPECT_EQ(request.getHeaderCount(), 0);

    DxrHttpRequest received(peer.get(), DxrHttpBase::roleServer);
    ASSERT_EQ(received.receiveRequest(), 1);
    EXPECT_STREQ(received.getMethod(), "GET");
    EXPECT_STREQ(received.getTarget(), "/dxr/index.xml?a=1");
    // The caller's three lines come first, then Connection and Host from the send. The sixth line
    // is covered by the count only.
    ASSERT_EQ(received.getHeaderCount(), 6);
    EXPECT_STREQ(received.getHeaderLine(0), "Authorization: BASIC abc");
    EXPECT_STREQ(received.getHeaderLine(1), "x-a: 2"); // the replacing line brings its own name
    EXPECT_STREQ(received.getHeaderLine(2), "X-A: 3");
    EXPECT_STREQ(received.getHeaderLine(3), "Connection: close");
    EXPECT_STREQ(received.getHeaderLine(4), "Host: srv:8803");
    ASSERT_NE(received.getURL(), nullptr);
    // The target holds only path and query; server and port come from the Host line.
    EXPECT_STREQ(received.getURL()->toString(), "http://srv:8803/dxr/index.xml?a=1");
    EXPECT_EQ(request.getBytesSent(), received.getBytesReceived());
}

TEST_F(HttpWire, ARequestGoesAsItsStartLineAndThenItsHeaderLinesDatedByThePlatformClock)
{
    kwbtest::FixedZone zone("UTC0");
    // The clock starts at 1700000000.999 seconds. After 60 more the reset sees 1700000060.999, and
    // the date shows 1700000060: the fraction is cut, not rounded. The 5 seconds added after the
    // reset must not show.
    plat_setVirtualWallClock(int64_t{1700000000} * 1000 + 999);
    DxrHttpRequest request(client.get(), DxrHttpBase::roleClient);
    plat_advanceClock(60000);
    request.reset();
    plat_advanceClock(5000); // the date is the last reset's, not the send's
    request.setKeepAlive(1);
    URL url("http://srv/dxr/index.xml");
    // The recorder has to exist before the request is sent. It then sees two sends, the start line
    // alone and all header lines together with the blank line.
    perftest::SendRecorder recorder;
    ASSERT_EQ(request.sendRequest(&url, nullptr, 0), 1);
    char date[httpDateSize];
    formatHttpDate(1700000060, date);
    auto sends = recorder.sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0], "GET /dxr/index.xml HTTP/1.1\r\n");
    EXPECT_EQ(sends[1], "Connection: keep-alive\r\nHost: srv\r\nDate: " + std::string(date) + "\r\n\r\n");
}

TEST_F(HttpWire, GrowingHeaderLinesStayReadable)
{
    DxrHttpRequest request(client.get(), DxrHttpBase::roleClient);
    std::vector<std::string> values;
    for (int i = 0; i < 70; ++i) {
        // The last value has 2 digits and 69 * 7 = 483 filler characters. The lines are compared
        // only after all 70 are in, so the early ones must have survived every growth of the
        // storage.
        values.push_back(std::to_string(i) + std::string(static_cast<size_t>(i * 7), 'v'));
        request.addHeader(("X-" + std::to_string(i) + ":").c_str(), values.back().c_str(), 0);
    }
    ASSERT_EQ(request.getHeaderCount(), 70);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(request.getHeaderLine(i), "X-" + std::to_string(i) + ": " + values[static_cast<size_t>(i)]) << i;
}

TEST_F(HttpWire, AHeaderValueEndsAtItsFirstLineBreakOfEitherKind)
{
    DxrHttpRequest request(client.get(), DxrHttpBase::roleClient);
    // The value is cut at the break and the rest is dropped, so "Injected" can't become a header
    // line of its own.
    request.addHeader("A:", "1\nInjected: lf", 0);
    request.addHeader("B:", "2\rInjected: cr", 0);
    request.addHeader("C:", "3\r\nInjected: crlf", 0);
    EXPECT_STREQ(request.getHeaderLine(0), "A: 1");
    EXPECT_STREQ(request.getHeaderLine(1), "B: 2");
    EXPECT_STREQ(request.getHeaderLine(2), "C: 3");
}

TEST_F(HttpWire, APathOrQueryThatWouldSplitTheRequestLineIsNotSent)
{
    DxrHttpRequest request(client.get(), DxrHttpBase::roleClient);
    // A blank, a line break, a tab, the delete character 0x7F and a byte above ASCII are each
    // refused in the query.
    const char* refused[] = {"http://h/p?a b", "http://h/p?a\r\nX: y", "http://h/p?a\tb", "http://h/p?\x7f",
                             "http://h/p?caf\xe9"};
    for (const char* text : refused) {
        URL url(text);
        EXPECT_EQ(request.sendRequest(&url, nullptr, 1), 0) << text;
        EXPECT_EQ(request.getHeaderCount(), 0) << "the reset runs all the same";
    }
    EXPECT_EQ(request.getBytesSent(), 0);
    // '!' is 0x21 and '~' is 0x7E, the two ends of the printable range without the blank, so both
    // must still be accepted.
    URL good("http://h/p?~!");
    ASSERT_EQ(request.sendRequest(&good, nullptr, 1), 1);
    // 18 bytes are the start line without its break. They are the first the peer gets, which shows
    // that no part of a refused request went out.
    EXPECT_EQ(peerReceives(18), "GET /p?~! HTTP/1.1");
}

TEST_F(HttpWire, AReplyReadByteByByteIsTheReplyReadWhole)
{
    // The content has a line break of its own: 5 + 2 + 5 = 12 bytes. The reader must take it by
    // length and not by lines.
    const std::string bytes = "HTTP/1.1 200 OK\r\nWarning: 199 x\r\nConnection: keep-alive\r\n"
                              "Content-Length: 12\r\n\r\nhello\r\nworld";
    auto read = [&](bool byteByByte) {
        SetUp();
        DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
        // The sender needs its own thread, so that the message is already reading while the bytes
        // arrive one at a time.
        std::thread sender([&] {
            if (!byteByByte)
                return peerSends(bytes);
            for (char c : bytes) {
                peerSends(std::string(1, c));
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
        });
        int result = response.receiveResponse();
        // The thread uses this call's locals and the fixture's sockets by reference, so it must
        // end before the function returns or SetUp replaces them.
        sender.join();
        std::string seen = std::to_string(result) + "|" + std::to_string(response.getStatusCode()) + "|" +
                           response.getReason() + "|" + std::to_string(response.isKeepAlive()) + "|" +
                           std::to_string(response.getHeaderCount());
        for (int i = 0; i < response.getHeaderCount(); ++i)
            seen += std::string("|") + response.getHeaderLine(i);
        return seen + "|" + std::string(response.getContent(), 12) + "|" + std::to_string(response.getBytesReceived());
    };
    std::string whole = read(false);
    // The fields are result, status, reason, keep-alive and header count. Checking them here keeps
    // two equally wrong readings from passing as equal.
    EXPECT_EQ(whole.rfind("1|200|OK|1|3|", 0), 0u) << whole;
    EXPECT_EQ(read(true), whole);
}

TEST_F(HttpWire, TheLinesBeforeTheEmptyLineStayBelowTheLimitHoweverTheyArrive)
{
    // The empty line's own two bytes don't count: lines of one byte less than the limit are
    // accepted, and lines of exactly the limit are refused.
    struct Case {
        int before; // bytes of the lines before the empty one
        int result;
    } cases[] = {{DxrHttpBase::maxHeaderBytes - 1, 1}, {DxrHttpBase::maxHeaderBytes, 0}};
    for (const Case& c : cases) {
        std::string header = "HTTP/1.1 200 OK\r\n";
        std::string filler = "X-Filler: ";
        // The start line takes 17 bytes, the name 10 and the line break 2, so the filler is the
        // wanted size less 29.
        std::string line = filler + std::string(c.before - header.size() - filler.size() - 2, 'f') + "\r\n";
        header += line;
        ASSERT_EQ(static_cast<int>(header.size()), c.before);
        // In one piece, and cut just before and inside the empty line.
        std::string all = header + "\r\n";
        for (bool inPieces : {false, true}) {
            SetUp();
            DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
            std::thread sender([&] {
                if (!inPieces)
                    return peerSends(all);
                // The first piece ends after the filler line's carriage return. The second brings
                // its line feed and the next carriage return, the third the final line feed, so
                // the end of the header is spread over three reads.
                peerSends(all.substr(0, all.size() - 3));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                peerSends(all.substr(all.size() - 3, 2));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                peerSends(all.substr(all.size() - 1));
            });
            EXPECT_EQ(response.receiveResponse(), c.result) << c.before << (inPieces ? " in pieces" : " whole");
            sender.join();
        }
    }
}

TEST_F(HttpWire, BytesBeyondTheDeclaredLengthMakeTheConnectionUnfitForMore)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    peerSends("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    ASSERT_EQ(response.receiveResponse(), 1);
    EXPECT_EQ(response.isReusable(), 1);
    // Sent only after the first reply has been read; otherwise these bytes would count as surplus
    // to that reply.
    peerSends("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiEXTRA");
    ASSERT_EQ(response.receiveResponse(), 1);
    EXPECT_EQ(std::string(response.getContent(), 2), "hi");
    EXPECT_EQ(response.isReusable(), 0);
    // The reset forgets the surplus, and the message reports itself reusable again.
    response.reset();
    EXPECT_EQ(response.isReusable(), 1);
}

TEST_F(HttpWire, TheDestructorsLeaveNoAuthorizationInTheFreedBuffers)
{
    const std::string secret = "QUJDREVGR0hJSktMTU5PUA";
    // The content repeats the secret, so the content buffers are put to the test as well as the
    // header buffers.
    const std::string content = "Authorization: BASIC " + secret + std::string(3000, '.');
    std::string header;
    for (int i = 0; i < 40; ++i)
        header += "X-" + std::to_string(i) + ": " + std::string(40, 'x') + "\r\n";
    std::string message = "GET /p HTTP/1.1\r\nAuthorization: BASIC " + secret + "\r\n" + header +
                          "Content-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content;
    {
        auto received = std::make_unique<DxrHttpRequest>(peer.get(), DxrHttpBase::roleServer);
        auto built = std::make_unique<DxrHttpRequest>(client.get(), DxrHttpBase::roleClient);
        auto reply = std::make_unique<DxrHttpResponse>(client.get(), DxrHttpBase::roleClient);
        built->addHeader("Authorization:", ("BASIC " + secret).c_str(), 0);
        for (int i = 0; i < 40; ++i)
            built->addHeader("X:", std::string(40, 'x').c_str(), 0);
        client->send(message.data(), static_cast<int>(message.size()));
        ASSERT_EQ(received->receiveRequest(), 1);
        peerSends("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content);
        ASSERT_EQ(reply->receiveResponse(), 1);
        // The watch starts once all three messages are filled, so it sees the blocks their
        // destructors free and not the temporary strings from before. The secret is declared
        // outside this block and outlives the watch, as the watch requires.
        perftest::FreedMemoryWatch watch{secret.c_str()};
        received.reset();
        built.reset();
        reply.reset();
        // Three buffers in each of three messages make 9. Without this check, no hits could also
        // mean that nothing was looked at.
        EXPECT_GE(watch.blocks(), 9) << "the header, content and offset buffers of three messages";
        EXPECT_EQ(watch.hits(), 0);
    }
}

TEST_F(HttpWire, ServerAndClientOperationsRefuseTheOtherRole)
{
    // These locals hide the fixture's sockets of the same names. The null socket shows that the
    // role is checked before the connection is used.
    DxrHttpRequest client(nullptr, DxrHttpBase::roleClient);
    DxrHttpResponse server(nullptr, DxrHttpBase::roleServer);
    EXPECT_THROW(client.receiveRequest(), IException);
    EXPECT_THROW(server.receiveResponse(), IException);
    try {
        // A response takes headers only in the server role, while a request takes them in the
        // client role too.
        DxrHttpResponse(nullptr, DxrHttpBase::roleClient).addHeader("A:", "b", 0);
        ADD_FAILURE();
    } catch (const IException& e) {
        EXPECT_STREQ(e.text(), "Function not supported, if non-server");
        EXPECT_EQ(e.errorId(), 9999);
    }
}

TEST(HttpResponse, CookiesAndContentForTheServerRole)
{
    DxrHttpResponse response(nullptr, DxrHttpBase::roleServer);
    response.setCookie("a", "1", 0, "/");
    // The third argument is a time in seconds since 1970, not a lifetime: 86400 is the start of 2
    // January 1970. A zero leaves the expiry blank.
    response.setCookie("b", "2", 86400, "/x");
    EXPECT_EQ(response.getHeaderCount(), 2);
    EXPECT_STREQ(response.getHeaderLine(0), "Set-Cookie: a=1; path=/; expires= ");
    EXPECT_STREQ(response.getHeaderLine(1), "Set-Cookie: b=2; path=/x; expires=Fri, 02-Jan-1970 00:00:00 GMT");
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        // 50 pieces of 97 bytes make 4850. The letter changes with each piece, so a lost or
        // misplaced piece shows up in the comparison.
        std::string piece(97, static_cast<char>('a' + i % 26));
        response.appendContent(piece.data(), static_cast<int>(piece.size()));
        expected += piece;
    }
    ASSERT_EQ(response.getContentLength(), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(response.getContent(), expected.size()), expected);
}

} // namespace

namespace {

// Server-role messages on the peer's end; the test writes the client's
// bytes by hand.
class HttpServerRole : public HttpWire {
protected:
    void clientSends(const std::string& bytes) { client->send(bytes.data(), static_cast<int>(bytes.size())); }
    std::string clientReceives()
    {
        std::string bytes(4096, '\0');
        client->setSoTimeout(1000);
        int got = client->receive(bytes.data(), static_cast<int>(bytes.size()), false);
        bytes.resize(static_cast<size_t>(got));
        return bytes;
    }
};

TEST_F(HttpServerRole, TheTargetMakesTheRequestsURL)
{
    const InetAddress* local = InetAddress::getLocalHost();
    ASSERT_NE(local, nullptr);
    // With neither a full URL in the target nor a Host line, the server's own name, or its numeric
    // address if it has none, and the connection's local port fill the gap.
    std::string localName = local->getHostName() != nullptr ? local->getHostName() : local->getNumericAddress();
    std::string localURL = "http://" + localName + ":" + std::to_string(peer->getImpl()->localPort()) + "/p?q=1";
    struct Case {
        const char* target;
        const char* host; // a "Host:" line's value, or none
        const char* url;  // null: no URL
    } cases[] = {
        {"HTTP://o/p", "ignored", "http://o/p"},
        {"*", "h", nullptr},
        {"/a<b>", "h", nullptr},
        {"/x", "srv:8803", "http://srv:8803/x"},
        {"/p?q=1", nullptr, localURL.c_str()},
    };
    // The cases cover the order of choice: a full URL in the target wins over Host, then Host,
    // then the local name. "*" and a path with angle brackets are still received with result 1,
    // but give no URL. None of the requests has content, so all can follow each other on one
    // connection.
    for (const Case& c : cases) {
        DxrHttpRequest request(peer.get(), DxrHttpBase::roleServer);
        std::string host = c.host != nullptr ? std::string("Host: ") + c.host + "\r\n" : "";
        clientSends(std::string("GET ") + c.target + " HTTP/1.1\r\n" + host + "\r\n");
        ASSERT_EQ(request.receiveRequest(), 1) << c.target;
        if (c.url == nullptr) {
            EXPECT_EQ(request.getURL(), nullptr) << c.target;
        } else {
            ASSERT_NE(request.getURL(), nullptr) << c.target;
            EXPECT_STREQ(request.getURL()->toString(), c.url);
        }
    }
}

TEST_F(HttpServerRole, TheUserAgentTellsTheBrowserAndItsVersion)
{
    struct Case {
        const char* agent;
        int msie, netscape, atLeast55, atLeast7;
    } cases[] = {
        {"Mozilla/4.0 (compatible; MSIE 6.0)", 1, 0, 1, 0},
        {"Mozilla/5.0", 0, 1, 0, 0},
        {"Mozilla/7.1 (X11)", 0, 1, 1, 1},
        {"curl/8", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        DxrHttpRequest request(peer.get(), DxrHttpBase::roleServer);
        clientSends(std::string("GET / HTTP/1.1\r\nUser-Agent:   ") + c.agent + "  \r\n\r\n");
        ASSERT_EQ(request.receiveRequest(), 1);
        EXPECT_EQ(request.isMSIE(), c.msie) << c.agent;
        EXPECT_EQ(request.isNetscape(), c.netscape) << c.agent;
        EXPECT_EQ(request.isBrowserVersionAtLeast("5.5"), c.atLeast55) << c.agent;
        EXPECT_EQ(request.isBrowserVersionAtLeast("7"), c.atLeast7) << c.agent;
    }
    // A request that has received nothing answers 0 to all three questions.
    DxrHttpRequest none(peer.get(), DxrHttpBase::roleServer);
    EXPECT_EQ(none.isMSIE() + none.isNetscape() + none.isBrowserVersionAtLeast("1"), 0);
}

TEST_F(HttpServerRole, AResponseCarriesItsServerConnectionAndLength)
{
    DxrHttpResponse response(peer.get(), DxrHttpBase::roleServer);
    response.appendContent("hi", 2);
    ASSERT_EQ(response.sendResponse(200, "OK"), 1);
    EXPECT_EQ(clientReceives(),
              "HTTP/1.1 200 OK\r\nServer: unknown\r\nConnection: close\r\nContent-Length: 2\r\n\r\nhi");

    response.setContentType("text/plain");
    response.appendContent("hi", 2);
    response.setKeepAlive(1);
    ASSERT_EQ(response.sendResponse(404, "Not Found"), 1);
    EXPECT_EQ(clientReceives(), "HTTP/1.1 404 Not Found\r\nServer: unknown\r\nConnection: keep-alive\r\n"
                                "Content-Length: 2\r\nContent-Type: text/plain\r\n\r\nhi");

    // Each send clears the content and the keep-alive choice, so this reply says close and length
    // 0 although the one before it was kept alive. The content type is left out when there is no
    // content.
    response.setContentType("text/plain");
    ASSERT_EQ(response.sendResponse(200, "OK"), 1);
    EXPECT_EQ(clientReceives(), "HTTP/1.1 200 OK\r\nServer: unknown\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
}

TEST(HttpCookie, TheLastSecondOfTheThirtyTwoBitClock)
{
    DxrHttpResponse response(nullptr, DxrHttpBase::roleServer);
    // 0x7FFFFFFF is 2147483647, the largest signed 32-bit number of seconds.
    response.setCookie("k", "v", 0x7FFFFFFF, "/");
    EXPECT_STREQ(response.getHeaderLine(0), "Set-Cookie: k=v; path=/; expires=Tue, 19-Jan-2038 03:14:07 GMT");
}

} // namespace

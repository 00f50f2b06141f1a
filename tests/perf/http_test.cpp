#include "dxrbahtp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dxrbaurl.h"
#include "iexception.h"
#include "inetaddress.h"
#include "socket.h"
#include "socketimpl.h"

namespace {

// A client message on one end of a loopback connection; the test writes the
// peer's bytes by hand.
class HttpWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        address.reset(InetAddress::getByName("127.0.0.1"));
        server = std::make_unique<ServerSocket>(0, 1, address.get());
        client = std::make_unique<Socket>("127.0.0.1", server->getImpl()->localPort());
        peer.reset(server->accept());
    }

    void peerSends(const std::string& bytes) { peer->send(bytes.data(), static_cast<int>(bytes.size())); }

    std::unique_ptr<InetAddress> address;
    std::unique_ptr<ServerSocket> server;
    std::unique_ptr<Socket> client;
    std::unique_ptr<Socket> peer;
};

TEST_F(HttpWire, ReadsHeadersAndExactlyTheDeclaredContent)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    peerSends("HTTP/1.1 404  Not   Found \r\nWARNING:    abc\r\nConnection: KEEP-Alive\r\nContent-Length: 10\r\n\r\n0123");
    peerSends("456789extra");
    ASSERT_EQ(response.receiveResponse(), 1);
    EXPECT_EQ(response.getStatusCode(), 404);
    EXPECT_STREQ(response.getReason(), "Not   Found");
    EXPECT_STREQ(response.getVersion(), "HTTP/1.1");
    EXPECT_EQ(response.getHeaderCount(), 3);
    EXPECT_STREQ(response.getHeaderValue("Warning:"), "abc");
    EXPECT_STREQ(response.getHeaderLine(2), "Content-Length: 10");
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
    for (const Case& c : cases) {
        SetUp();
        DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
        peerSends(c.bytes);
        peer.reset();
        EXPECT_EQ(response.receiveResponse(), 0) << c.name;
    }
}

TEST_F(HttpWire, AHeaderBlockStopsAtItsLimit)
{
    DxrHttpResponse response(client.get(), DxrHttpBase::roleClient);
    std::string line = "X-Filler: " + std::string(500, 'f') + "\r\n";
    std::string header = "HTTP/1.1 200 OK\r\n";
    while (header.size() < DxrHttpBase::maxHeaderBytes + 1000)
        header += line;
    // The peer keeps the connection open: only the limit ends the read.
    peerSends(header);
    EXPECT_EQ(response.receiveResponse(), 0);

    // A large header that ends in time is read whole.
    SetUp();
    DxrHttpResponse second(client.get(), DxrHttpBase::roleClient);
    std::string big = "HTTP/1.1 200 OK\r\n";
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
    request.addHeader("x-a:", "2", 1);
    EXPECT_EQ(request.getHeaderCount(), 2);
    request.addHeader("X-A:", "3", 0);
    EXPECT_EQ(request.getHeaderCount(), 3);
    URL url("http://srv:8803/dxr/index.xml?a=1");
    ASSERT_EQ(request.sendRequest(&url, nullptr, 1), 1);
    EXPECT_EQ(request.getHeaderCount(), 0);

    DxrHttpRequest received(peer.get(), DxrHttpBase::roleServer);
    ASSERT_EQ(received.receiveRequest(), 1);
    EXPECT_STREQ(received.getMethod(), "GET");
    EXPECT_STREQ(received.getTarget(), "/dxr/index.xml?a=1");
    ASSERT_EQ(received.getHeaderCount(), 6);
    EXPECT_STREQ(received.getHeaderLine(0), "Authorization: BASIC abc");
    EXPECT_STREQ(received.getHeaderLine(1), "x-a: 2"); // the replacing line brings its own name
    EXPECT_STREQ(received.getHeaderLine(2), "X-A: 3");
    EXPECT_STREQ(received.getHeaderLine(3), "Connection: close");
    EXPECT_STREQ(received.getHeaderLine(4), "Host: srv:8803");
    ASSERT_NE(received.getURL(), nullptr);
    EXPECT_STREQ(received.getURL()->toString(), "http://srv:8803/dxr/index.xml?a=1");
    EXPECT_EQ(request.getBytesSent(), received.getBytesReceived());
}

TEST_F(HttpWire, ServerAndClientOperationsRefuseTheOtherRole)
{
    DxrHttpRequest client(nullptr, DxrHttpBase::roleClient);
    DxrHttpResponse server(nullptr, DxrHttpBase::roleServer);
    EXPECT_THROW(client.receiveRequest(), IException);
    EXPECT_THROW(server.receiveResponse(), IException);
    try {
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
    response.setCookie("b", "2", 86400, "/x");
    EXPECT_EQ(response.getHeaderCount(), 2);
    EXPECT_STREQ(response.getHeaderLine(0), "Set-Cookie: a=1; path=/; expires= ");
    EXPECT_STREQ(response.getHeaderLine(1), "Set-Cookie: b=2; path=/x; expires=Fri, 02-Jan-1970 00:00:00 GMT");
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        std::string piece(97, static_cast<char>('a' + i % 26));
        response.appendContent(piece.data(), static_cast<int>(piece.size()));
        expected += piece;
    }
    ASSERT_EQ(response.getContentLength(), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(response.getContent(), expected.size()), expected);
}

} // namespace

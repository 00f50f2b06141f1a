/*
 * Checks the socket layer on loopback against what Winsock callers expect: return values, WSA
 * error codes and address sizes. The fixture starts the layer before each test and requires a
 * successful stop afterwards; the one test outside it covers calls made before a start. Sockets
 * are bound to port 0 and asked which port they got, so no fixed port is needed. Each test runs on
 * a single thread and relies on the backlog and the socket buffers to hold connections and data
 * until the other end asks for them.
 */
#include "plat/winsock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The layer started for each test and stopped after it.
class Winsock : public ::testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    }
    void TearDown() override { EXPECT_EQ(WSACleanup(), 0); }

    // Port and address go in network byte order. Port 0 asks bind to choose a free one, which
    // boundPort then reads back.
    static sockaddr_in loopback(USHORT port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    static USHORT boundPort(SOCKET s) {
        sockaddr_in a{};
        // getsockname takes the room available and hands back the length used, which has to be
        // that of an IPv4 address.
        int length = sizeof a;
        EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&a), &length), 0);
        EXPECT_EQ(length, static_cast<int>(sizeof a));
        return ntohs(a.sin_port);
    }
};

// A plain TEST, because the fixture would have started the layer already.
TEST(WinsockStart, CallsFailUntilStarted) {
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    WSADATA data;
    // MAKEWORD takes the major version first: 0.9 is too old and refused, while 3.0 is newer than
    // the layer and is settled at 2.2.
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
    ASSERT_EQ(WSAStartup(MAKEWORD(3, 0), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSACleanup(), 0);
}

TEST_F(Winsock, StreamOverLoopback) {
    const SOCKET server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(server, INVALID_SOCKET);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(server, 1), 0);
    const USHORT port = boundPort(server);
    ASSERT_NE(port, 0);

    const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to = loopback(port);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    sockaddr_in peerAddress{};
    int peerLength = sizeof peerAddress;
    const SOCKET peer = accept(server, reinterpret_cast<sockaddr*>(&peerAddress), &peerLength);
    ASSERT_NE(peer, INVALID_SOCKET);
    EXPECT_EQ(peerAddress.sin_family, AF_INET);
    EXPECT_EQ(ntohs(peerAddress.sin_port), boundPort(client));

    EXPECT_EQ(send(client, "ping", 4, 0), 4);
    WSAPOLLFD wait{peer, static_cast<SHORT>(POLLRDNORM), 0};
    // Waits for the data to arrive, or the FIONREAD count below could be read too early.
    EXPECT_EQ(WSAPoll(&wait, 1, 1000), 1);
    EXPECT_TRUE(wait.revents & POLLRDNORM);
    ULONG waiting = 0;
    EXPECT_EQ(ioctlsocket(peer, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 4u);
    // Eight zeroed bytes keep a terminator after the four received, which the string comparison
    // needs.
    char got[8] = {};
    EXPECT_EQ(recv(peer, got, sizeof got, 0), 4);
    EXPECT_STREQ(got, "ping");

    // A closed peer reads as the end, and a send to it fails instead of
    // raising a signal.
    EXPECT_EQ(shutdown(client, SD_BOTH), 0);
    EXPECT_EQ(closesocket(client), 0);
    EXPECT_EQ(recv(peer, got, sizeof got, 0), 0);
    int result = 0;
    // The first sends may still succeed, since the refusal from the closed end arrives later; the
    // loop goes on until one fails, 100 times at most.
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i)
        result = send(peer, got, sizeof got, 0);
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_TRUE(WSAGetLastError() == WSAECONNRESET || WSAGetLastError() == WSAECONNABORTED) << WSAGetLastError();
    closesocket(peer);
    closesocket(server);
}

TEST_F(Winsock, PollTimesOut) {
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    WSAPOLLFD wait{s, static_cast<SHORT>(POLLRDNORM), 0};
    // Nothing sends to this socket, so the poll ends by its 20 ms timeout; that is 0, not an
    // error.
    EXPECT_EQ(WSAPoll(&wait, 1, 20), 0);
    closesocket(s);
}

TEST_F(Winsock, ErrorsAsWsaCodesWithErrnoKept) {
    const SOCKET server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(server, 1), 0);
    sockaddr_in same = loopback(boundPort(server));
    const SOCKET second = socket(AF_INET, SOCK_STREAM, 0);
    const int exclusive = 1;
    EXPECT_EQ(setsockopt(second, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                         sizeof exclusive),
              0);
    EXPECT_EQ(bind(second, reinterpret_cast<sockaddr*>(&same), sizeof same), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    EXPECT_EQ(errno, EADDRINUSE);
    // Frees the port. The failed bind left the second socket unbound, so it can serve for the
    // refused connect.
    closesocket(server);

    // Nobody listens on the port now.
    EXPECT_EQ(connect(second, reinterpret_cast<sockaddr*>(&same), sizeof same), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    closesocket(second);

    EXPECT_EQ(socket(12345, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    const int on = 1;
    // The unknown option is reported ahead of the bad handle; recv below, with the handle as its
    // one fault, gives WSAENOTSOCK.
    EXPECT_EQ(setsockopt(INVALID_SOCKET, SOL_SOCKET, 0x7777, reinterpret_cast<const char*>(&on), sizeof on),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    char buffer[4];
    EXPECT_EQ(recv(INVALID_SOCKET, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Winsock, DatagramsCarryTheirSource) {
    const SOCKET a = socket(AF_INET, SOCK_DGRAM, 0);
    const SOCKET b = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(a, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(bind(b, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    sockaddr_in to = loopback(boundPort(b));
    EXPECT_EQ(sendto(a, "dg", 2, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 2);
    char got[8] = {};
    // Larger than an IPv4 address, so recvfrom has to lower the length from 28 to the 16 bytes it
    // filled in.
    sockaddr_in6 from{};
    int fromLength = sizeof from;
    EXPECT_EQ(recvfrom(b, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 2);
    EXPECT_EQ(fromLength, static_cast<int>(sizeof(sockaddr_in)));
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&from)->sin_port), boundPort(a));
    closesocket(a);
    closesocket(b);
}

TEST_F(Winsock, IPv6AddressesUseTheWindowsFamily) {
    addrinfo* list = nullptr;
    ASSERT_EQ(getaddrinfo("::1", nullptr, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ai_family, AF_INET6);
    EXPECT_EQ(list->ai_addrlen, sizeof(sockaddr_in6));
    EXPECT_EQ(list->ai_addr->sa_family, AF_INET6);
    char numeric[NI_MAXHOST];
    ASSERT_EQ(getnameinfo(list->ai_addr, static_cast<int>(list->ai_addrlen), numeric, sizeof numeric, nullptr, 0,
                          NI_NUMERICHOST),
              0);
    EXPECT_STREQ(numeric, "::1");
    freeaddrinfo(list);
}

TEST_F(Winsock, NamesResolveAndFail) {
    char host[256];
    ASSERT_EQ(gethostname(host, static_cast<int>(sizeof host)), 0);
    EXPECT_GT(std::strlen(host), 0u);
    // One byte has room for the terminator alone, and the check above shows that the name is not
    // empty.
    char tiny[1];
    EXPECT_EQ(gethostname(tiny, static_cast<int>(sizeof tiny)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);

    addrinfo* list = nullptr;
    const int code = getaddrinfo("no-such-host.invalid", nullptr, nullptr, &list);
    // The .invalid domain is reserved and does not resolve; the code depends on the resolver and
    // on whether there is a network.
    EXPECT_TRUE(code == EAI_NONAME || code == EAI_AGAIN || code == EAI_FAIL) << code;
    EXPECT_EQ(list, nullptr);

    sockaddr_in four = loopback(0);
    char numeric[NI_MAXHOST];
    ASSERT_EQ(getnameinfo(reinterpret_cast<sockaddr*>(&four), sizeof four, numeric, sizeof numeric, nullptr, 0,
                          NI_NUMERICHOST),
              0);
    EXPECT_STREQ(numeric, "127.0.0.1");
    // A zeroed address has family 0, which getnameinfo refuses even though the length is that of
    // an IPv4 address.
    sockaddr none{};
    EXPECT_EQ(getnameinfo(&none, sizeof(sockaddr_in), numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST), EAI_FAMILY);
}

} // namespace

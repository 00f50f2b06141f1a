/*
 * Exercises the Winsock calls over real loopback sockets, from startup through streams, datagrams,
 * polling and name lookup to closing. Tests mostly bind to port 0, let the system pick a free port
 * and read it back with the fixture's boundPort. The large transfers need a second thread, because
 * a sender can block until the other side reads. Failures are judged by the code that
 * WSAGetLastError gives right after the call.
 */
#include "plat/winsock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "winsock_fixture.h"

namespace {

using kwbtest::Winsock;

// A plain test without the fixture, because it needs the library not yet started.
TEST(WinsockStart, CallsFailUntilStarted)
{
    EXPECT_EQ(socket(AF_INET, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
    EXPECT_EQ(WSACleanup(), SOCKET_ERROR);
    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
    // MAKEWORD takes the major version first, so this asks for 3.0. A version higher than the one
    // offered is accepted and answered with 2.2, whereas 0.9 is refused.
    ASSERT_EQ(WSAStartup(MAKEWORD(3, 0), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(data.wHighVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSACleanup(), 0);
}

TEST_F(Winsock, StreamOverLoopback)
{
    const SOCKET server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(server, INVALID_SOCKET);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(server, 1), 0);
    const USHORT port = boundPort(server);
    ASSERT_NE(port, 0);

    const SOCKET client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to = loopback(port);
    // This works on one thread because the system completes the connection into the listen queue
    // before accept is called.
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    sockaddr_in peerAddress{};
    int peerLength = sizeof peerAddress;
    const SOCKET peer = accept(server, reinterpret_cast<sockaddr*>(&peerAddress), &peerLength);
    ASSERT_NE(peer, INVALID_SOCKET);
    EXPECT_EQ(peerAddress.sin_family, AF_INET);
    // The address given by accept must be the client's own end, whose port the system chose during
    // connect.
    EXPECT_EQ(ntohs(peerAddress.sin_port), boundPort(client));

    EXPECT_EQ(send(client, "ping", 4, 0), 4);
    WSAPOLLFD wait{peer, static_cast<SHORT>(POLLRDNORM), 0};
    // Waits for the data to arrive; FIONREAD doesn't wait and could report 0 if asked too early.
    EXPECT_EQ(WSAPoll(&wait, 1, 1000), 1);
    EXPECT_TRUE(wait.revents & POLLRDNORM);
    ULONG waiting = 0;
    EXPECT_EQ(ioctlsocket(peer, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 4u);
    char got[8] = {};
    EXPECT_EQ(recv(peer, got, sizeof got, 0), 4);
    EXPECT_STREQ(got, "ping");

    // A closed peer reads as the end, and a send to it fails instead of
    // raising a signal.
    EXPECT_EQ(shutdown(client, SD_BOTH), 0);
    EXPECT_EQ(closesocket(client), 0);
    EXPECT_EQ(recv(peer, got, sizeof got, 0), 0);
    int result = 0;
    // The first sends may still succeed, since the failure shows only once the other side's reset
    // has come back. The loop therefore repeats up to 100 times.
    for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i)
        result = send(peer, got, sizeof got, 0);
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_TRUE(WSAGetLastError() == WSAECONNRESET || WSAGetLastError() == WSAECONNABORTED) << WSAGetLastError();
    closesocket(peer);
    closesocket(server);
}

TEST_F(Winsock, PollTimesOut)
{
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    WSAPOLLFD wait{s, static_cast<SHORT>(POLLRDNORM), 0};
    // Nothing is ever sent to this socket, so the 20 ms pass and 0 means that no socket became
    // ready.
    EXPECT_EQ(WSAPoll(&wait, 1, 20), 0);
    closesocket(s);
}

TEST_F(Winsock, ErrorsAsWsaCodesWithErrnoKept)
{
    const SOCKET server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(server, 1), 0);
    // The same port serves two checks: it is taken while the listener is open, and it refuses
    // connections once that is closed.
    sockaddr_in same = loopback(boundPort(server));
    const SOCKET second = socket(AF_INET, SOCK_STREAM, 0);
    const int exclusive = 1;
    // Set before bind, because the option governs how the address is claimed.
    EXPECT_EQ(setsockopt(second, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
                         sizeof exclusive),
              0);
    EXPECT_EQ(bind(second, reinterpret_cast<sockaddr*>(&same), sizeof same), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEADDRINUSE);
    // Callers may look at either code, so translating the error for WSAGetLastError must leave
    // errno as the system set it.
    EXPECT_EQ(errno, EADDRINUSE);
    closesocket(server);

    // Nobody listens on the port now.
    EXPECT_EQ(connect(second, reinterpret_cast<sockaddr*>(&same), sizeof same), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
    closesocket(second);

    EXPECT_EQ(socket(12345, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
    const int on = 1;
    // Both the socket and the option are bad here, and the option's error is the one reported. The
    // recv below, with only the socket at fault, gives WSAENOTSOCK.
    EXPECT_EQ(setsockopt(INVALID_SOCKET, SOL_SOCKET, 0x7777, reinterpret_cast<const char*>(&on), sizeof on),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    char buffer[4];
    EXPECT_EQ(recv(INVALID_SOCKET, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(Winsock, DatagramsCarryTheirSource)
{
    const SOCKET a = socket(AF_INET, SOCK_DGRAM, 0);
    const SOCKET b = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in any = loopback(0);
    ASSERT_EQ(bind(a, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    // The address can be used twice because its port is still 0, so each socket gets a port of its
    // own.
    ASSERT_EQ(bind(b, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    sockaddr_in to = loopback(boundPort(b));
    EXPECT_EQ(sendto(a, "dg", 2, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 2);
    char got[8] = {};
    // Larger than an IPv4 address on purpose: the length passed in must come back reduced to the
    // size of the address actually written.
    sockaddr_in6 from{};
    int fromLength = sizeof from;
    EXPECT_EQ(recvfrom(b, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 2);
    EXPECT_EQ(fromLength, static_cast<int>(sizeof(sockaddr_in)));
    EXPECT_EQ(ntohs(reinterpret_cast<sockaddr_in*>(&from)->sin_port), boundPort(a));
    closesocket(a);
    closesocket(b);
}

TEST_F(Winsock, IPv6AddressesUseTheWindowsFamily)
{
    addrinfo* list = nullptr;
    // A numeric address, so no name server is involved.
    ASSERT_EQ(getaddrinfo("::1", nullptr, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    // The number behind AF_INET6 differs between Windows and other systems, so both the list entry
    // and the address it points to must carry the one from these headers.
    EXPECT_EQ(list->ai_family, AF_INET6);
    EXPECT_EQ(list->ai_addrlen, sizeof(sockaddr_in6));
    EXPECT_EQ(list->ai_addr->sa_family, AF_INET6);
    char numeric[NI_MAXHOST];
    // The reverse call has to accept that same family number, which makes this a round trip.
    ASSERT_EQ(getnameinfo(list->ai_addr, static_cast<int>(list->ai_addrlen), numeric, sizeof numeric, nullptr, 0,
                          NI_NUMERICHOST),
              0);
    EXPECT_STREQ(numeric, "::1");
    // Comes last, since ai_addr belongs to the list and is freed with it.
    freeaddrinfo(list);
}

TEST_F(Winsock, NamesResolveAndFail)
{
    char host[256];
    ASSERT_EQ(gethostname(host, static_cast<int>(sizeof host)), 0);
    EXPECT_GT(std::strlen(host), 0u);
    char tiny[1];
    // One byte can't hold even the shortest name and its NUL.
    EXPECT_EQ(gethostname(tiny, static_cast<int>(sizeof tiny)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);

    addrinfo* list = nullptr;
    const int code = getaddrinfo("no-such-host.invalid", nullptr, nullptr, &list);
    // The ".invalid" domain is reserved never to resolve, but which error comes back depends on
    // the machine's resolver and on whether it has a network.
    EXPECT_TRUE(code == EAI_NONAME || code == EAI_AGAIN || code == EAI_FAIL) << code;
    EXPECT_EQ(list, nullptr);

    sockaddr_in four = loopback(0);
    char numeric[NI_MAXHOST];
    ASSERT_EQ(getnameinfo(reinterpret_cast<sockaddr*>(&four), sizeof four, numeric, sizeof numeric, nullptr, 0,
                          NI_NUMERICHOST),
              0);
    EXPECT_STREQ(numeric, "127.0.0.1");
    sockaddr none{};
    // The length is that of a valid IPv4 address, so only the zero family can cause the error.
    EXPECT_EQ(getnameinfo(&none, sizeof(sockaddr_in), numeric, sizeof numeric, nullptr, 0, NI_NUMERICHOST), EAI_FAMILY);
}

// Single bytes and large pieces arrive whole and in order over ::1.
TEST_F(Winsock, IPv6LoopbackPairCarriesSmallAndLargePieces)
{
    const SOCKET server = socket(AF_INET6, SOCK_STREAM, 0);
    if (server == INVALID_SOCKET)
        GTEST_SKIP() << "this machine has no IPv6 sockets (error " << WSAGetLastError() << ")";
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    // Setting the last of the 16 bytes to 1 makes the address ::1.
    any.sin6_addr.s6_addr[15] = 1;
    if (bind(server, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
        // Kept before closesocket, which could replace the last error.
        const int error = WSAGetLastError();
        closesocket(server);
        GTEST_SKIP() << "this machine has no IPv6 loopback address (error " << error << ")";
    }
    ASSERT_EQ(listen(server, 1), 0);
    sockaddr_in6 bound{};
    int length = sizeof bound;
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(length, static_cast<int>(sizeof bound));
    EXPECT_EQ(bound.sin6_family, AF_INET6);
    ASSERT_NE(ntohs(bound.sin6_port), 0);

    const SOCKET client = socket(AF_INET6, SOCK_STREAM, 0);
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    const SOCKET peer = accept(server, nullptr, nullptr);
    ASSERT_NE(peer, INVALID_SOCKET);

    constexpr int singles = 1000;
    constexpr int piece = 1 << 20;
    std::string data(singles + 4 * piece, '\0');
    // i * 131 alone repeats every 256 bytes; the i / 7 term keeps shifting the pattern, so that
    // lost, doubled or swapped pieces show up in the comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 131 + i / 7);
    int sent = 0;
    // Sending about 4 MiB on the thread that also receives could block forever once the socket
    // buffers are full. `sent` needs no lock, as it is read only after the join.
    std::thread sender([&] {
        for (int i = 0; i < singles; ++i)
            sent += send(client, data.data() + i, 1, 0);
        for (int i = 0; i < 4; ++i)
            sent += send(client, data.data() + singles + i * piece, piece, 0);
    });
    std::string got(data.size(), '\0');
    EXPECT_TRUE(receiveAll(peer, got.data(), static_cast<int>(got.size())));
    // A sender still blocked on a full buffer fails once the peer is gone.
    closesocket(peer);
    sender.join();
    EXPECT_EQ(sent, static_cast<int>(data.size()));
    // A plain comparison, so that a failure doesn't print megabytes of data.
    EXPECT_TRUE(got == data);
    closesocket(client);
    closesocket(server);
}

// Without a connection nothing holds the port once its listener is closed.
TEST_F(Winsock, ListenerBindsAgainOnItsPort)
{
    const int exclusive = 1;
    USHORT port = 0;
    for (int round = 0; round < 3; ++round) {
        const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(
            setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive),
            0);
        // Port 0 in the first round lets the system choose; the later rounds must get that same
        // port again.
        sockaddr_in at = loopback(port);
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0)
            << "round " << round << ", error " << WSAGetLastError();
        ASSERT_EQ(listen(s, 1), 0);
        if (round == 0)
            port = boundPort(s);
        EXPECT_EQ(boundPort(s), port);
        EXPECT_EQ(closesocket(s), 0);
    }
}

int openDescriptors()
{
    int n = 0;
    // The iterator holds a descriptor of its own while it runs. It is counted in every call, so it
    // cancels out when two counts are compared.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST_F(Winsock, ConnectionsLeaveNoDescriptorBehind)
{
    constexpr int count = 200;
    constexpr int size = 1 << 20;
    // Counted before the listener opens and compared after it closes, so the listener's own
    // descriptor doesn't count as left over.
    const int before = openDescriptors();
    const SOCKET server = listener(8);
    const USHORT port = boundPort(server);
    int served = 0;
    // Echoes each connection's bytes back and closes it.
    std::thread echo([&] {
        std::string buffer(size, '\0');
        for (int i = 0; i < count; ++i) {
            WSAPOLLFD wait{server, static_cast<SHORT>(POLLRDNORM), 0};
            // With a time limit, the thread ends by itself when the client loop stops early; a
            // bare accept would wait forever and so would the join.
            if (WSAPoll(&wait, 1, 10000) != 1)
                return;
            const SOCKET c = accept(server, nullptr, nullptr);
            if (c == INVALID_SOCKET)
                return;
            // Reads the whole piece before answering. The client likewise sends everything before
            // it reads, so echoing part by part could leave both sides blocked in send.
            const bool ok = receiveAll(c, buffer.data(), size) && send(c, buffer.data(), size, 0) == size;
            closesocket(c);
            if (!ok)
                return;
            ++served;
        }
    });
    std::string out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>(i % 251);
    std::string in(size, '\0');
    int done = 0;
    for (; done < count; ++done) {
        // Makes each round's data different, since `in` still holds the previous answer and would
        // otherwise match without anything received. All 200 values fit in one byte.
        out[0] = static_cast<char>(done);
        const SOCKET c = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to = loopback(port);
        const bool ok = connect(c, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
                        send(c, out.data(), size, 0) == size && receiveAll(c, in.data(), size) && in == out;
        // Closed before the result is looked at, so that a failed round leaves no descriptor
        // either.
        closesocket(c);
        if (!ok)
            break;
    }
    // After the join, `served` can be read without a lock and the echo thread no longer holds a
    // socket.
    echo.join();
    EXPECT_EQ(done, count);
    EXPECT_EQ(served, count);
    closesocket(server);
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace

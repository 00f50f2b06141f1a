// The socket layer started for each test and stopped after it, with the
// loopback addresses and ports the tests use.
#pragma once

#include <gtest/gtest.h>

#include "plat/winsock.h"

namespace kwbtest {

class Winsock : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    }
    void TearDown() override { EXPECT_EQ(WSACleanup(), 0); }

    static sockaddr_in loopback(USHORT port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    static USHORT boundPort(SOCKET s)
    {
        sockaddr_in a{};
        int length = sizeof a;
        EXPECT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&a), &length), 0);
        EXPECT_EQ(length, static_cast<int>(sizeof a));
        return ntohs(a.sin_port);
    }

    // A listener on an ephemeral loopback port.
    static SOCKET listener(int backlog = 1)
    {
        const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in any = loopback(0);
        EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
        EXPECT_EQ(listen(s, backlog), 0);
        return s;
    }

    // Receives exactly `n` bytes, each piece waited for at most 10 s, so that
    // a peer gone quiet fails the test instead of hanging it. False when the
    // peer closed, the call failed or nothing came.
    static bool receiveAll(SOCKET s, char* into, int n)
    {
        for (int got = 0; got < n;) {
            WSAPOLLFD wait{s, static_cast<SHORT>(POLLRDNORM), 0};
            if (WSAPoll(&wait, 1, 10000) != 1)
                return false;
            const int r = recv(s, into + got, n - got, 0);
            if (r <= 0)
                return false;
            got += r;
        }
        return true;
    }
};

} // namespace kwbtest

#include "inetaddress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "iexception.h"
#include "socket.h"

namespace {

TEST(InetAddressLocalHost, MadeAtLoad)
{
    ASSERT_GE(InetAddress::getIpSupportState(), 2);
    const InetAddress* local = InetAddress::getLocalHost();
    ASSERT_NE(local, nullptr);
    EXPECT_STRNE(local->getNumericAddress(), "");
    EXPECT_STRNE(local->getHostName(), "");
    EXPECT_EQ(std::string(local->getDescription()).rfind("InetAddress<type=IPV", 0), 0u);
}

TEST(InetAddressGetByName, NumericIPv4)
{
    std::unique_ptr<InetAddress> a(InetAddress::getByName("127.0.0.1"));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getNumericAddress(), "127.0.0.1");
    EXPECT_EQ(a->getFamily(), InetAddress::Family::IPv4);
    const std::string description = a->getDescription();
    EXPECT_EQ(description, "InetAddress<type=IPV4 name=" + std::string(a->getHostName()) + ",ipaddress=127.0.0.1>");
    std::unique_ptr<InetAddress> again(InetAddress::getByName("127.0.0.1"));
    EXPECT_TRUE(*a == *again);
    const InetAddress copy(*a);
    EXPECT_TRUE(copy == *a);
    EXPECT_STREQ(copy.getHostName(), a->getHostName());
}

TEST(InetAddressGetByName, BracketedIPv6)
{
    std::unique_ptr<InetAddress> a(InetAddress::getByName("[::1]"));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getNumericAddress(), "::1");
    EXPECT_EQ(a->getFamily(), InetAddress::Family::IPv6);
}

TEST(InetAddressGetByName, UnresolvedReverseNameKeepsTheText)
{
    // A documentation address: no reverse name, so the record is named by
    // the text that was asked for.
    std::unique_ptr<InetAddress> a(InetAddress::getByName("192.0.2.1"));
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getHostName(), "192.0.2.1");
}

TEST(InetAddressGetByName, RefusedTexts)
{
    struct Case {
        const char* name;
        std::string text;
        bool null;
        const char* message;
    };
    const Case cases[] = {
        {"null", "", true, "Name/Addr string==NULL"},
        {"empty", "", false, "Name/Addr string too long/short"},
        {"short bracket", "[a", false, "Name/Addr string too long/short"},
        {"256 characters", std::string(256, 'a'), false, "Name/Addr string too long/short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            delete InetAddress::getByName(c.null ? nullptr : c.text.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(e.errorId(), 7);
            EXPECT_STREQ(e.text(), c.message);
        }
    }
    // 255 characters pass the check and fail only as a name.
    EXPECT_THROW(delete InetAddress::getByName((std::string(251, 'a') + ".inv").c_str()), UnknownHostException);
}

TEST(InetAddressIsHostname, Table)
{
    struct Case {
        const char* text;
        bool host;
    };
    const Case cases[] = {
        {"10.1.2.3", false},    {"::1", false},   {"fe80::1:abcd", false}, {"[::1]", false},   {"", false},
        {"host.example", true}, {"h1.2.3", true}, {"10.1.2.x", true},      {"bad:name", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InetAddress::isHostname(c.text), c.host) << c.text;
    EXPECT_THROW(InetAddress::isHostname(nullptr), IllegalArgumentException);
}

TEST(InetAddressConstruction, NonInternetFamilyFails)
{
    SocketAddressBytes none;
    try {
        InetAddress a(none);
        FAIL();
    } catch (const IOException& e) {
        EXPECT_EQ(e.errorId(), 1);
        EXPECT_EQ(std::string(e.text()).rfind("Getnameinfo NI_NUMERICHOST failed", 0), 0u);
        EXPECT_STREQ(e.location(0).functionName, "InetAddress::InetAddress");
    }
}

// The sockets the process has open.
size_t openSockets()
{
    size_t n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        n += std::filesystem::read_symlink(fd.path(), ec).string().rfind("socket:", 0) == 0;
    return n;
}

TEST(InetAddressPorts, FreeAndHeld)
{
    std::unique_ptr<InetAddress> loopback(InetAddress::getByName("127.0.0.1"));
    int port;
    {
        ServerSocket held(0, 1, loopback.get());
        port = held.getImpl()->localPort();
        const size_t before = openSockets();
        EXPECT_FALSE(InetAddress::isLocalPortAvailable(port, true, loopback.get()));
        EXPECT_EQ(openSockets(), before);
    }
    const size_t before = openSockets();
    EXPECT_TRUE(InetAddress::isLocalPortAvailable(port, true, loopback.get()));
    EXPECT_TRUE(InetAddress::isLocalPortAvailable(0, false));
    EXPECT_EQ(openSockets(), before);
}

} // namespace

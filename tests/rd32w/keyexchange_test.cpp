// The transport key material between two conversation ends over a loopback
// socket: what travels, and what each end makes of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "inetaddress.h"
#include "socketimpl.h"
#include "yc1.h"
#include "ycrypt.h"
#include "ypkgs.h"

namespace {

constexpr uint32_t agentKey[8] = {0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F0E0D0C, 5, 6, 7, 8};

// A conversation that serves over a connection accepted elsewhere.
class Adopting : public t_yc1 {
public:
    Adopting(t_ylog* log, Socket* accepted) : t_yc1(log) { socket_ = accepted; }
};

// Both ends of one loopback connection, the logs thrown away.
class Ends : public ::testing::Test {
protected:
    void SetUp() override
    {
        loopback_.reset(InetAddress::getByName("127.0.0.1"));
        server_ = std::make_unique<ServerSocket>(0, 1, loopback_.get());
        sender_ = std::make_unique<t_yc1>(&log_);
        sender_->setSendTimeout(10);
        ASSERT_EQ(sender_->call("127.0.0.1", server_->getImpl()->localPort()), 0);
        receiver_ = std::make_unique<Adopting>(&log_, server_->accept());
        receiver_->setReceiveTimeout(10);
    }

    // Sends a start-agent request and takes it at the other end: the body
    // as it travelled, or empty when the request could not be made.
    std::vector<uint8_t> sendRequest(t_ypkg& received)
    {
        t_ypkg_ap sent(ypkgStartAgent);
        sent.setKey(agentKey);
        std::strcpy(reinterpret_cast<char*>(sent.params()), "USER7");
        sent.exp();
        if (sent.getState() != t_ypkg::exported)
            return {};
        EXPECT_EQ(sender_->sndp(sent, false), 0);
        EXPECT_EQ(receiver_->rcvp(received), 0);
        std::vector<uint8_t> body;
        for (uint32_t i = 0; i < received.getLength(); ++i)
            body.push_back(*received.byteAt(i));
        return body;
    }

    static void expectTheKey(t_ypkg& received)
    {
        t_ypkg_ap got(received);
        ASSERT_EQ(got.imp(), 0);
        uint32_t key[8];
        got.getKey(key);
        EXPECT_EQ(std::memcmp(key, agentKey, sizeof key), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(got.params()), "USER7");
    }

    t_ylog log_{nullptr, false};
    std::unique_ptr<InetAddress> loopback_;
    std::unique_ptr<ServerSocket> server_;
    std::unique_ptr<t_yc1> sender_;
    std::unique_ptr<Adopting> receiver_;
};

// The setting names the file while it lives; a name is read once, so each
// use has its own.
struct NamedKeyFile {
    NamedKeyFile(const std::string& name, const std::string& text)
        : path(std::filesystem::temp_directory_path() / ("keyexchange-" + name + "-" + std::to_string(getpid())))
    {
        if (!text.empty())
            std::ofstream(path) << text;
        ::setenv("QAVKWB_TRANSPORT_KEYFILE", path.c_str(), 1);
    }
    ~NamedKeyFile()
    {
        ::unsetenv("QAVKWB_TRANSPORT_KEYFILE");
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
};

// S-boxes S_k(i) = 5i + k (mod 16), a register and a transport key of
// their own.
std::string otherMaterial()
{
    std::string text = "key 89ABCDEF 01234567 76543210 FEDCBA98 3C2D1E0F 78695A4B B4A59687 F0E1D2C3\n";
    const char digits[] = "0123456789ABCDEF";
    for (int k = 0; k < 8; ++k) {
        text += "sbox";
        for (int i = 0; i < 16; ++i)
            text += std::string(" ") + digits[(5 * i + k) % 16];
        text += "\n";
    }
    return text + "register 99AABBCC DDEEFF00\n";
}

TEST_F(Ends, OneKeyFileAtBothEndsChangesTheBytesAndTheyStillTalk)
{
    t_ypkg builtIn(0u);
    const std::vector<uint8_t> builtInBody = sendRequest(builtIn);
    ASSERT_FALSE(builtInBody.empty());
    expectTheKey(builtIn);

    const NamedKeyFile file("other", otherMaterial());
    ASSERT_EQ(t_crypt::keyMaterial(), t_keyMaterial::fromFile);
    t_ypkg other(0u);
    const std::vector<uint8_t> otherBody = sendRequest(other);
    ASSERT_EQ(otherBody.size(), builtInBody.size());
    // The agent key and the parameters both travel otherwise enciphered.
    EXPECT_NE(std::vector<uint8_t>(otherBody.begin(), otherBody.begin() + 32),
              std::vector<uint8_t>(builtInBody.begin(), builtInBody.begin() + 32));
    EXPECT_NE(std::vector<uint8_t>(otherBody.begin() + 32, otherBody.end()),
              std::vector<uint8_t>(builtInBody.begin() + 32, builtInBody.end()));
    expectTheKey(other);
}

TEST_F(Ends, WithoutAKeyFileTheBytesAreThoseOfTheBuiltInMaterial)
{
    t_ypkg first(0u), second(0u);
    const std::vector<uint8_t> a = sendRequest(first);
    {
        const NamedKeyFile file("between", otherMaterial());
        ASSERT_EQ(t_crypt::keyMaterial(), t_keyMaterial::fromFile);
    }
    const std::vector<uint8_t> b = sendRequest(second);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    expectTheKey(second);
}

// The receiving end's named file cannot be read: it takes the bytes but
// refuses the request, and its side cannot make one either.
TEST_F(Ends, AnUnreadableKeyFileMakesTheImportFail)
{
    t_ypkg received(0u);
    ASSERT_FALSE(sendRequest(received).empty());
    const NamedKeyFile file("unreadable", "");
    ASSERT_EQ(t_crypt::keyMaterial(), t_keyMaterial::unusable);
    t_ypkg_ap got(received);
    EXPECT_EQ(got.imp(), ypkgImpNoTransportKey);
    t_ypkg none(0u);
    EXPECT_TRUE(sendRequest(none).empty());
}

} // namespace

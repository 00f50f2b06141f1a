// The transport's exports against the dispatcher and agent programs on
// loopback: echo calls byte-exact through the open conversation, and the
// refusals of the dispatcher and of the agent as the open reports them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/busc3.h"
#include "host_agent.h"
#include "objs/profile.h"
#include "support/objs_start.h"
#include "ycagnt.h"
#include "ycalllog.h"
#include "ycdis.h"

namespace {

class EndToEnd : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        ycalllog_reset();
        set("TXWQTDIS", "rtimeout", "20");
        set("TXWQAGNT", "RTIMEOUT", "20");
        hostd_ = kwbtest::startHostAndAgent(root());
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
    }
    void TearDown() override
    {
        if (open_.conversation.handle)
            close();
        ycalllog_reset();
    }
    static void set(const char* section, const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, getProfileName()));
    }
    int32_t open(const char* password = "secret", const char* user = "ZAQ", uint16_t port = 0)
    {
        std::memset(&open_, 0, sizeof open_);
        std::strcpy(open_.hostName, "127.0.0.1");
        open_.port = port ? port : static_cast<uint16_t>(hostd_->port());
        std::strcpy(open_.userId, user);
        std::strcpy(open_.password, password);
        return BusC3Opn(&open_);
    }
    int32_t send(const std::vector<uint8_t>& input, std::vector<uint8_t>& output)
    {
        std::memset(&send_, 0, sizeof send_);
        send_.conversation = open_.conversation;
        std::strcpy(send_.achXmitLib, "TXWQRHRF");
        send_.hpInputBuf = input.data();
        send_.ulInputBufLen = static_cast<uint32_t>(input.size());
        send_.hpOutputBuf = output.data();
        send_.ulOutputBufLen = static_cast<uint32_t>(output.size());
        return BusC3Snd(&send_);
    }
    int32_t close()
    {
        std::memset(&close_, 0, sizeof close_);
        close_.conversation = open_.conversation;
        const int32_t rc = BusC3Cls(&close_);
        open_.conversation.handle = 0;
        return rc;
    }
    static std::string message(BusC3Error* error)
    {
        char text[4096];
        BusC3Message(0, text, sizeof text, error);
        return text;
    }

    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    BusC3Parms open_{};
    STUIF3SNDT send_{};
    BusC3ClsParms close_{};
};

TEST_F(EndToEnd, EchoesAroundTheCapacityAndSixteenMebibytesByteExact)
{
    ASSERT_EQ(open(), 0) << message(&open_.error) << hostd_->log();
    constexpr uint32_t capacity = 1000;
    int32_t calls = 0;
    for (const uint32_t size : {0u, 1u, capacity - 1, capacity, capacity + 1, 16u << 20}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> input(size);
        for (uint32_t i = 0; i < size; ++i)
            input[i] = static_cast<uint8_t>(i ^ (i >> 9));
        std::vector<uint8_t> output(size > capacity && size < (16u << 20) ? capacity : size);
        ASSERT_EQ(send(input, output), 0) << message(&send_.error);
        EXPECT_EQ(send_.lXmitServRC, ++calls);
        EXPECT_EQ(send_.ulOutputBufLen, output.size());
        EXPECT_TRUE(std::equal(output.begin(), output.end(), input.begin()));
    }
    EXPECT_EQ(close(), 0) << message(&close_.error);
}

TEST_F(EndToEnd, AnInputPastTheAgentsReceiveCapFailsTheCall)
{
    ASSERT_EQ(open(), 0) << message(&open_.error) << hostd_->log();
    // The call's package is a header and the identity block more than the
    // cap: the agent refuses to take it and ends.
    std::vector<uint8_t> input(64u << 20);
    std::vector<uint8_t> output(16);
    EXPECT_EQ(send(input, output), BUSC3_FAILED);
    EXPECT_FALSE(message(&send_.error).empty());
    close();
}

struct OpenRefusal {
    const char* name;
    const char* user;
    const char* password;
    // 0: the dispatcher's port; else this one, where nothing listens.
    uint16_t port;
    int32_t code;
};

class EndToEndOpen : public EndToEnd, public ::testing::WithParamInterface<OpenRefusal> {};

TEST_P(EndToEndOpen, FailsWithTheCodeOfTheRefusal)
{
    const OpenRefusal& r = GetParam();
    EXPECT_EQ(open(r.password, r.user, r.port), BUSC3_FAILED);
    EXPECT_EQ(open_.error.code, r.code) << message(&open_.error);
    EXPECT_FALSE(message(&open_.error).empty());
    open_.conversation.handle = 0;
}

INSTANTIATE_TEST_SUITE_P(Rows, EndToEndOpen,
                         ::testing::Values(OpenRefusal{"UnknownUser", "NOBODY", "secret", 0, ycdisUnknownUser},
                                           OpenRefusal{"WrongPassword", "ZAQ", "wrong", 0, ycdisWrongPassword}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, ALibraryOffTheAgentsAllowListFailsTheOpen)
{
    set("TXWQAGNT", "RFDLL", "EVIL");
    EXPECT_EQ(open(), BUSC3_FAILED);
    EXPECT_EQ(open_.error.code, ycagntNoLibrary) << message(&open_.error);
    open_.conversation.handle = 0;
}

} // namespace

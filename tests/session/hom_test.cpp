#include "session_fixture.h"

namespace kwbtest {
namespace {

using HomTest = SessionTest;

TEST_F(HomTest, FrameCarriesTypeFlagsLengthsAndKey)
{
    struct Case {
        const char* forcelog;
        const char* noapf;
        uint8_t callerFlags;
        uint8_t flags;
    } cases[] = {{"0", "0", 0, 0x02}, {"1", "0", 0, 0x03}, {"0", "1", 0, 0x06}, {"1", "1", 0x80, 0x87}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        setting("forcelog", c.forcelog);
        setting("noapf", c.noapf);
        ASSERT_EQ(logon(), 0);
        std::vector<uint8_t> in = request(HRB_GET, 40), out = replyBuffer(300);
        in[20] = 0x5A;
        ASSERT_EQ(hom(in, 40, out, c.callerFlags), 0);
        const std::string& sent = host_.requests.back();
        ASSERT_EQ(sent.size(), 40u + 1007u);
        EXPECT_EQ(transport_.sendCalls().back().capacity, 300u + 1007u);
        EXPECT_EQ(sent.substr(0, 16), std::string("\x06", 1) + static_cast<char>(c.flags) +
                                          std::string("\0\0\0\0\0\x28\0\0\x01\x2C\0\0\0\0", 14));
        EXPECT_EQ(static_cast<uint8_t>(sent[20]), 0x5A);

        // The key of the first success goes with every later request.
        ASSERT_EQ(hom(in, 40, out), 0);
        EXPECT_EQ(host_.requests.back().substr(12, 4), std::string("\x00\xA1\xB2\xC3", 4));
        ASSERT_EQ(rh0_logoff(&session_), 0);
    }
}

TEST_F(HomTest, SetupRequestSaysTcpIpInHsiCaut)
{
    setting("rhomlog", "1");
    ASSERT_EQ(logon(), 0);
    std::vector<uint8_t> in = request(HRB_SETUP, 64), out = replyBuffer();
    ASSERT_EQ(hom(in, 64, out), 0);
    EXPECT_EQ(static_cast<uint8_t>(host_.requests.back()[1004 + 18]), 0xE8);
    std::vector<uint8_t> get = request(HRB_GET, 64);
    ASSERT_EQ(hom(get, 64, out), 0);
    EXPECT_EQ(host_.requests.back()[1004 + 18], '\0');
    const std::string log = onlyLog();
    EXPECT_NE(log.find("entry rh0_hom           ibl = 64, obl = 64, hom = HRB_SETUP\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("msg   rh0_hom           HSICAUT set to ebcdic('Y')\r\n"), std::string::npos);
    EXPECT_NE(log.find("msg   rh0_hom           KWB session key 10597059 received\r\n"), std::string::npos);
    EXPECT_EQ(log.find("session key", log.find("session key") + 1), std::string::npos);
}

TEST_F(HomTest, RejectedRequestTakesNoKeyAndLogoffSkipsClose)
{
    setting("rhomlog", "1");
    ASSERT_EQ(logon(), 0);
    host_.homResults = {RFHOM_E_REJECTED};
    std::vector<uint8_t> in = request(HRB_SETUP, 64), out = replyBuffer();
    EXPECT_EQ(hom(in, 64, out), RFHOM_E_REJECTED);
    EXPECT_EQ(host_.requests.back().substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(rh0_logoff(&session_), 0);
    EXPECT_EQ(session_, nullptr);
    EXPECT_EQ(transport_.closeCalls(), 0);
    const std::string log = onlyLog();
    EXPECT_NE(log.find("remote function returns 1107"), std::string::npos);
    EXPECT_NE(log.find("setting flag f_rejected"), std::string::npos);
    EXPECT_NE(log.find("f_rejected is set - will NOT call BusC3Cls"), std::string::npos);
    EXPECT_EQ(log.find("session key"), std::string::npos);
}

TEST_F(HomTest, FlagReflectsOnlyLatestExchange)
{
    ASSERT_EQ(logon(), 0);
    host_.homResults = {RFHOM_E_REJECTED, 0};
    std::vector<uint8_t> in = request(HRB_GET), out = replyBuffer();
    EXPECT_EQ(hom(in, 0, out), RFHOM_E_REJECTED);
    EXPECT_EQ(hom(in, 0, out), 0);
    EXPECT_EQ(host_.requests.back().substr(12, 4), std::string(4, '\0'));
    EXPECT_EQ(rh0_logoff(&session_), 0);
    EXPECT_EQ(transport_.closeCalls(), 1);
}

TEST_F(HomTest, NullArgumentsSendNothing)
{
    std::vector<uint8_t> in = request(HRB_GET), out = replyBuffer();
    char message[256] = "x";
    EXPECT_EQ(rh0_hom(nullptr, in.data(), 0, out.data(), 64, 0, message), RH0_E_NO_CONVERSATION);
    EXPECT_EQ(message[0], '\0');
    ASSERT_EQ(logon(), 0);
    const size_t sends = transport_.sendCalls().size();
    EXPECT_EQ(rh0_hom(session_, nullptr, 0, out.data(), 64, 0, message), RH0_E_NO_IBUF);
    EXPECT_EQ(rh0_hom(session_, in.data(), 0, nullptr, 64, 0, message), RH0_E_NO_OBUF);
    EXPECT_EQ(transport_.sendCalls().size(), sends);
}

TEST_F(HomTest, RemoteMessageIsBoundedAndTerminated)
{
    ASSERT_EQ(logon(), 0);
    struct Case {
        std::string remote;
        std::string want;
    } cases[] = {{"", ""}, {"HOST SAYS HELLO", "HOST SAYS HELLO"}, {std::string(300, 'M'), std::string(248, 'M')}};
    for (const Case& c : cases) {
        host_.remoteMessage = c.remote;
        std::vector<uint8_t> in = request(HRB_GET), out = replyBuffer();
        ASSERT_EQ(hom(in, 0, out), 0);
        EXPECT_EQ(std::string(message_), c.want);
    }
}

TEST_F(HomTest, TransportFailureGivesItsDescribedText)
{
    ASSERT_EQ(logon(), 0);
    transport_.scriptSend({5111, 501, "exception receiving KWB agent reply,\nKWB client-agent connection may be lost"});
    std::vector<uint8_t> in = request(HRB_GET), out = replyBuffer();
    EXPECT_EQ(hom(in, 0, out), RH0_E_TRANSPORT);
    char text[1024];
    const int32_t length = rh0_message(RH0_E_TRANSPORT, text, sizeof text);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(text)));
    EXPECT_EQ(std::string(text).rfind("QAVX501E: host communication error --\nexception receiving KWB agent reply,", 0),
              0u)
        << text;
    EXPECT_NE(std::string(text).find("location            = DisC3Snd"), std::string::npos);
}

} // namespace
} // namespace kwbtest

// The dispatcher conversation against the scripted dispatcher, and the agent
// parameters from the INI file.
#include "ycdis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/ini.h"
#include "scripted_peer.h"
#include "support/platform_root.h"
#include "ypkgs.h"

namespace {

using kwbtest::ScriptedPeer;

using kwbtest::errorNotification;

class AgentParameters : public ::testing::Test {
protected:
    void SetUp() override { ini_ = root_.path() + "/qavkwb.ini"; }

    void set(const char* section, const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, ini_.c_str()));
    }
    void fill(const char* user = "ZAQ", const char* password = "secret")
    {
        parms_.fill(user, password, "host.example", ini_.c_str(), &log_.log);
    }

    kwbtest::PlatformRoot root_;
    std::string ini_;
    kwbtest::MemoryLog log_;
    t_aparms parms_;
};

TEST_F(AgentParameters, DefaultsAndTheOpensValues)
{
    fill();
    const struct {
        t_aparms::Field field;
        const char* text;
    } texts[] = {
        {t_aparms::userId, "ZAQ"},
        {t_aparms::password, "secret"},
        {t_aparms::jobOutput, "DD:JCLOUT"},
        {t_aparms::programmer, "ZAQ"},
        {t_aparms::passwordClause, ",PASSWORD=%s"},
        {t_aparms::jobClass, "A"},
        {t_aparms::messageClass, "0"},
        {t_aparms::region, "128M"},
        {t_aparms::localSystem, "host.example"},
        {t_aparms::agentProgram, "TXWQAGNT"},
        {t_aparms::procedureName, "TXWQAGNT"},
        {t_aparms::profileLine, "//NLTPROF  DD DISP=SHR,DSN=&SYSUID..NLT.PROFILE"},
        {t_aparms::traceLine, "//NLTTRACE DD DISP=SHR,DSN=&SYSUID..KWB.TRACE"},
        {t_aparms::jobSkeleton, ""},
        {t_aparms::agentArguments, ""},
    };
    for (const auto& t : texts)
        EXPECT_STREQ(parms_.text(t.field), t.text) << t.field;
    EXPECT_EQ(parms_.word(t_aparms::agentTimeout), 60u);
    EXPECT_EQ(parms_.word(t_aparms::dispatcherWait), 60u);
    EXPECT_EQ(parms_.word(t_aparms::portMin), 0u);
    EXPECT_EQ(parms_.word(t_aparms::flags), 0u);
    EXPECT_EQ(t_aparms::offset(t_aparms::jobLine3) + t_aparms::width(t_aparms::jobLine3), t_aparms::size);
}

TEST_F(AgentParameters, KeysOfTheFileReplaceTheDefaults)
{
    set("TXWQTDIS", "CID", "OTHER");
    set("TXWQTDIS", "ATIMEOUT", "45");
    set("TXWQAGNT", "ATIMEOUT", "30");
    set("TXWQAGNT", "ALOCSYS", "SYSA");
    set("TXWQAGNT", "portmin", "4000");
    set("TXWQAGNT", "portmax", "4010");
    fill();
    // The programmer name follows the replaced user id.
    EXPECT_STREQ(parms_.text(t_aparms::userId), "OTHER");
    EXPECT_STREQ(parms_.text(t_aparms::programmer), "OTHER");
    EXPECT_STREQ(parms_.text(t_aparms::localSystem), "SYSA");
    EXPECT_EQ(parms_.word(t_aparms::dispatcherWait), 45u);
    EXPECT_EQ(parms_.word(t_aparms::agentTimeout), 30u);
    EXPECT_EQ(parms_.word(t_aparms::portMin), 4000u);
    EXPECT_EQ(parms_.word(t_aparms::portMax), 4010u);
}

TEST_F(AgentParameters, FlagsFromTheirKeys)
{
    const struct {
        const char* section;
        const char* key;
        uint32_t bit;
    } cases[] = {
        {"TXWQAGNT", "ADEBUGF", 0x0001},
        {"TXWQTDIS", "ZNVSUBMIT", 0x2000},
        {"TXWQTDIS", "ASCREF", 0x4000},
        {"TXWQTDIS", "DISPWCHK", 0x8000},
    };
    uint32_t all = 0;
    for (const auto& c : cases) {
        set(c.section, c.key, "1");
        fill();
        all |= c.bit;
        EXPECT_EQ(parms_.word(t_aparms::flags), all) << c.key;
    }
    set("TXWQTDIS", "DISPWCHK", "0");
    fill();
    EXPECT_EQ(parms_.word(t_aparms::flags), all & ~0x8000u);
}

TEST_F(AgentParameters, APassPhraseGoesBehindAZeroByteUnlessArgumentsAreSet)
{
    fill("ZAQ", "twelve chars");
    EXPECT_STREQ(parms_.text(t_aparms::password), "");
    EXPECT_STREQ(parms_.text(t_aparms::agentArguments), "");
    EXPECT_STREQ(parms_.text(t_aparms::agentArguments) + 1, "twelve chars");
    set("TXWQAGNT", "AGNTARGS", "TRACE=1");
    fill("ZAQ", "twelve chars");
    EXPECT_STREQ(parms_.text(t_aparms::agentArguments), "TRACE=1");
    EXPECT_EQ(std::string(parms_.text(t_aparms::agentArguments), 256).find("twelve"), std::string::npos);
}

// A password in the INI file would be one stored in the clear.
TEST_F(AgentParameters, APasswordOfTheFileIsIgnoredAndNotLogged)
{
    set("TXWQTDIS", "CPW", "filepw");
    fill("ZAQ", "logonpw");
    EXPECT_STREQ(parms_.text(t_aparms::password), "logonpw");
    const std::string logged = log_.text();
    EXPECT_NE(logged.find("CPW is ignored"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("filepw"), std::string::npos) << logged;
}

// A dispatcher conversation that has called the scripted dispatcher.
class Dispatcher : public ::testing::Test {
protected:
    void start(const std::string& script)
    {
        peer_ = std::make_unique<ScriptedPeer>(script);
        conv_ = std::make_unique<t_yc_cdis>(&log_.log);
        conv_->setReceiveTimeout(10);
        conv_->setSendTimeout(10);
        ASSERT_EQ(conv_->call(ScriptedPeer::address, peer_->port()), 0);
    }
    void TearDown() override
    {
        conv_.reset();
        if (peer_)
            peer_->finish();
    }
    int32_t startAgent(t_agentreply& reply)
    {
        t_aparms parms;
        parms.fill("ZAQ", "secret", "host.example", (root_.path() + "/none.ini").c_str(), nullptr);
        return conv_->snd_start_agent(parms, reply);
    }

    kwbtest::PlatformRoot root_;
    kwbtest::MemoryLog log_;
    std::unique_ptr<ScriptedPeer> peer_;
    std::unique_ptr<t_yc_cdis> conv_;
};

using kwbtest::scriptAgentKeyText;

TEST_F(Dispatcher, TheRequestTravelsAsSpecifiedAndTheStartedReplyGivesPortAndKey)
{
    // The peer's receive acknowledges the request as the exchange asks.
    start(std::string("expect 200\nstarted 1 4711 ") + scriptAgentKeyText + "\n");
    t_agentreply reply;
    ASSERT_EQ(startAgent(reply), 0) << log_.text();
    EXPECT_EQ(reply.port, 4711u);
    const uint32_t key[8] = {0x0BADF00D, 0x12345678, 0x9ABCDEF0, 0x0F0E0D0C, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(reply.key, key, sizeof key), 0);
    ASSERT_EQ(peer_->finish(), 0) << peer_->error();
    ASSERT_EQ(peer_->received().size(), 1u);
    const auto& request = peer_->received()[0];
    std::vector<uint8_t> header = {0x7A, 0x76, 0x74, 0x71, 0x08, 0x08, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00,
                                   0x01, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    header.resize(t_yhdr::size, 0);
    EXPECT_EQ(request.header, header);
    ASSERT_EQ(request.body.size(), 1800u);
    // Deciphered by the peer with the shared transport key: the parameters.
    EXPECT_STREQ(reinterpret_cast<const char*>(request.body.data() + 32), "ZAQ");
    EXPECT_NE(log_.text().find("agent started: port = 4711"), std::string::npos) << log_.text();
}

// The peer's acknowledgement of a start-agent request, byte for byte: type
// 100, total 520, sequence 0, acknowledging package 0.
TEST_F(Dispatcher, TheRequestIsAcknowledgedAsSpecified)
{
    start("expect 200\n");
    const std::vector<uint8_t> request =
        peerPackageBytes(ypkgStartAgent, t_yhdr::flagAck, 0, std::vector<uint8_t>(t_ypkg_ap::bodySize, 0));
    conv_->snd(request.data(), static_cast<int32_t>(request.size()), 10);
    std::vector<uint8_t> ack(t_yhdr::size + t_ypkg1::bodySize);
    conv_->rcv(ack.data(), static_cast<int32_t>(ack.size()), 10);
    const std::vector<uint8_t> header = {0x7A, 0x76, 0x74, 0x71, 0x08, 0x02, 0x00, 0x00, 0xBD, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(ack.begin(), ack.begin() + 24), header);
}

TEST_F(Dispatcher, RepliesOtherThanAgentStartedGiveTheirCodes)
{
    const struct {
        const char* name;
        std::string reply;
        int32_t rc;
    } cases[] = {
        {"refusal", errorNotification(1, 402, "client password for user <ZAQ> appears invalid (rc=8)"), 402},
        {"a text that fills its field without an end", errorNotification(1, 403, std::string(256, 'x')), 403},
        {"another kind", "send 103 0 1 " + std::string(2 * 264, '0') + "\n", ycdisUnexpectedReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("expect 200\n" + c.reply);
        t_agentreply reply;
        EXPECT_EQ(startAgent(reply), c.rc);
        const t_yerr* first = conv_->getErrorStack()->first();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->code, c.rc);
        TearDown();
    }
    EXPECT_NE(log_.text().find("dispatcher error: client password for user <ZAQ> appears invalid (rc=8)"),
              std::string::npos);
}

// The peer cuts its answer after k bytes: every receive of the exchange
// ends with the connection base's code, never hangs.
TEST_F(Dispatcher, AnAnswerCutAnywhereEndsTheRequestWithItsCode)
{
    std::vector<uint32_t> cuts;
    for (uint32_t k = 0; k < t_yhdr::size; ++k)
        cuts.push_back(k);
    for (uint32_t i = 0; i < 8; ++i)
        cuts.push_back(t_yhdr::size + t_ypkg_agent_started::bodySize * i / 8);
    for (uint32_t k : cuts) {
        SCOPED_TRACE(k);
        start("expect 200\ncloseafter " + std::to_string(k) + "\nstarted 1 4711 " + scriptAgentKeyText + "\n");
        t_agentreply reply;
        EXPECT_EQ(startAgent(reply), yc1RcvIo);
        TearDown();
    }
}

// The client takes from the dispatcher only packages of the sizes its
// replies have: a larger one is refused by its header, nothing of its size
// allocated.
TEST_F(Dispatcher, AReplyLargerThanAnyTheDispatcherSendsIsRefused)
{
    start("expect 200\nsend 102 0 1 " + std::string(2 * (t_ypkg1::bodySize + 1), '4') + "\n");
    t_agentreply reply;
    EXPECT_EQ(startAgent(reply), yc1BadLength) << log_.text();
    EXPECT_NE(log_.text().find("received package length 521 > max package length = 520"), std::string::npos)
        << log_.text();
}

} // namespace

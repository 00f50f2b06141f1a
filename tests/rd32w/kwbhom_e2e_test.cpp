// The HOM server stand-in as the agent program loads it: the dispatcher and
// the agent on loopback with kwbhom on the agent's allow-list, and the
// transport's exports speaking host-form request buffers to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "host_agent.h"
#include "objs/bebytes.h"
#include "objs/profile.h"
#include "rd32w/busc3.h"
#include "rd32w/ebcdic.h"
#include "support/objs_start_fixture.h"

namespace {

class HomEndToEnd : public kwbtest::ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "20", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "20", getProfileName());
        const std::string config = root() + "/hom.ini";
        kwbtest::PlatformRoot::writeFile(config,
                                         "[hom]\nmessage=KWB stand-in host\nhostKind=2\nlog=" + root() + "/hom.log\n");
        ::setenv("KWB_HOM_CONFIG", config.c_str(), 1);
        hostd_ = kwbtest::startHostAndAgent(root());
        ASSERT_GT(hostd_->port(), 0) << hostd_->log();
        // The same host, with the stand-in in place of the echo library.
        ASSERT_TRUE(WritePrivateProfileString("agent", "libraries", "TXWQRHRF=" KWB_HOM ";TXWQRHOM=" KWB_HOM,
                                              (root() + "/hostd.ini").c_str()));
        std::strcpy(open_.hostName, "127.0.0.1");
        open_.port = static_cast<uint16_t>(hostd_->port());
        std::strcpy(open_.userId, "ZAQ");
        std::strcpy(open_.password, "secret");
        ASSERT_EQ(BusC3Opn(&open_), 0) << hostd_->log();
    }
    void TearDown() override
    {
        BusC3ClsParms close{};
        close.conversation = open_.conversation;
        EXPECT_EQ(BusC3Cls(&close), 0);
        ::unsetenv("KWB_HOM_CONFIG");
    }

    int32_t send(std::vector<uint8_t>& input, std::vector<uint8_t>& output)
    {
        STUIF3SNDT send{};
        send.conversation = open_.conversation;
        std::strcpy(send.achXmitLib, "TXWQRHRF");
        send.hpInputBuf = input.data();
        send.ulInputBufLen = static_cast<uint32_t>(input.size());
        send.hpOutputBuf = output.data();
        send.ulOutputBufLen = static_cast<uint32_t>(output.size());
        EXPECT_EQ(BusC3Snd(&send), 0);
        output.resize(send.ulOutputBufLen);
        return send.lXmitServRC;
    }

    static void putText(std::vector<uint8_t>& buffer, size_t at, const char* text)
    {
        for (size_t i = 0; text[i]; ++i)
            buffer[at + i] = static_cast<uint8_t>(ebcdic(static_cast<uint8_t>(text[i])));
    }

    // A HOM request in host form: the frame, a request block with its codes
    // and the records given.
    std::vector<uint8_t> request(uint32_t function, uint32_t object, const std::vector<uint8_t>& records = {})
    {
        std::vector<uint8_t> in(1004, 0);
        in.insert(in.end(), records.begin(), records.end());
        in.resize(in.size() + 3, 0);
        in[0] = 6;
        be_put32(in.data() + 4, static_cast<uint32_t>(records.size()));
        be_put32(in.data() + 8, 4096);
        be_put32(in.data() + 12, key_);
        putText(in, 256, "HRB ");
        be_put32(in.data() + 256 + 4, 748);
        be_put32(in.data() + 256 + 56, function);
        be_put32(in.data() + 256 + 64, object);
        return in;
    }

    std::unique_ptr<kwbtest::ToolProcess> hostd_;
    BusC3Parms open_{};
    uint32_t key_ = 0;
};

TEST_F(HomEndToEnd, TransferTestSetupAndMessagesThroughTheAgent)
{
    std::vector<uint8_t> test(32 + 1007, 0x89);
    std::fill(test.begin(), test.begin() + 1004, 0);
    test[0] = 7;
    be_put32(test.data() + 4, 32);
    be_put32(test.data() + 8, 32);
    std::vector<uint8_t> out(32 + 1007, 0xEE);
    ASSERT_EQ(send(test, out), 0) << hostd_->log();
    ASSERT_EQ(out.size(), 32u + 1007u);
    EXPECT_EQ(out[8], ebcdic('K'));
    EXPECT_EQ(std::count(out.begin() + 1004, out.end(), 0x96), 35);

    std::vector<uint8_t> hsi(64, 0);
    putText(hsi, 0, "HSI E");
    be_put32(hsi.data() + 4, 64);
    hsi[18] = 0xE8;
    hsi[40] = 0xDC;
    std::vector<uint8_t> setup = request(1, 1, hsi);
    out.assign(4096 + 1007, 0);
    ASSERT_EQ(send(setup, out), 0);
    ASSERT_EQ(out.size(), 1004u + 64u);
    key_ = be_get32(out.data() + 4);
    EXPECT_NE(key_, 0u);
    EXPECT_EQ(be_get32(out.data() + 256 + 728), 0u); // HRB_RETURN_CODE
    EXPECT_EQ(be_get32(out.data() + 256 + 684), 1u); // HRB_DATA_NR
    EXPECT_EQ(out[1004 + 16], ebcdic('E'));
    EXPECT_EQ(be_get32(out.data() + 1004 + 20), 2u); // the configured host kind

    // An open of no UPKO fails with a message waiting.
    std::vector<uint8_t> open = request(5, 2);
    out.assign(4096 + 1007, 0);
    ASSERT_EQ(send(open, out), 0);
    EXPECT_EQ(be_get32(out.data() + 256 + 728), 8u);
    EXPECT_EQ(be_get32(out.data() + 256 + 696), 1u); // HRB_MSG_NR
    std::vector<uint8_t> mget = request(12, 4);
    out.assign(4096 + 1007, 0);
    ASSERT_EQ(send(mget, out), 0);
    EXPECT_EQ(be_get32(out.data() + 256 + 684), 1u);
    EXPECT_EQ(out[1004], ebcdic('M'));

    // A request under another key is refused; the session's own key goes on.
    std::vector<uint8_t> wrong = request(12, 4);
    be_put32(wrong.data() + 12, key_ ^ 1);
    out.assign(4096 + 1007, 0);
    EXPECT_EQ(send(wrong, out), 1100);
    std::vector<uint8_t> terminate = request(2, 1);
    out.assign(4096 + 1007, 0);
    EXPECT_EQ(send(terminate, out), 0);
    EXPECT_EQ(be_get32(out.data() + 256 + 728), 0u);
    const std::string log = readFile(root() + "/hom.log");
    EXPECT_NE(log.find("type 6 function 1 object 1 application \"\" records 1: remote rc 0, rc 0"), std::string::npos)
        << log;
    EXPECT_NE(log.find("type 6 function 0 object 0 application \"\" records 0: remote rc 1100"), std::string::npos);
}

} // namespace

// The stand-in behind the session library: the logon's transfer test, the
// setup and the session key as rh0_hom frames them, over the scripted
// transport in-process.
#include "hom_fixture.h"
#include "session/session_fixture.h"

namespace kwbtest {
namespace {

// The session tests' own fixture, with the stand-in as the host.
class HomSessionTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        UpkoBuilder(server_.store(), "SYS1.IODF01").processor("PROC1");
        transport_.setRemoteFunction([this](const std::string& input, std::string& output) {
            const uint8_t* out = nullptr;
            int32_t outLength = 0;
            const int32_t rc = server_.call(reinterpret_cast<const uint8_t*>(input.data()),
                                            static_cast<uint32_t>(input.size()), &out, &outLength);
            output.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(outLength));
            return rc;
        });
    }

    // One exchange through the session library; the reply's block in
    // `answer`.
    int32_t call(uint32_t function, uint32_t object, const std::vector<HomRecord>& records, HomAnswer& answer)
    {
        std::vector<uint8_t> in = client_.request(function, object, records);
        std::vector<uint8_t> out = replyBuffer(0x1000);
        const int32_t rc = hom(in, static_cast<uint32_t>(in.size() - 1007), out);
        answer.bytes = out;
        answer.hrb.assign(out.begin() + 256, out.begin() + 1004);
        rhomConvertHRB(answer.hrb.data(), RHOM_TO_LOCAL);
        return rc;
    }

    HomServer server_;
    HomClient client_{server_};
};

TEST_F(HomSessionTest, LogonsTransferTestIsAnsweredAndTheRemoteMessageLogged)
{
    setting("rhomlog", "1");
    server_.settings().remoteMessage = "KWB stand-in host";
    ASSERT_EQ(logon(), 0);
    ASSERT_EQ(server_.requests().size(), 1u);
    const HomLoggedRequest& test = server_.requests()[0];
    EXPECT_EQ(test.type, 7);
    EXPECT_EQ(test.inputLength, 32u);
    EXPECT_EQ(test.outputLength, 32u);
    EXPECT_NE(onlyLog().find("remote message: KWB stand-in host"), std::string::npos) << onlyLog();
}

TEST_F(HomSessionTest, SetupKeyAndSecondSetupThroughTheSessionLibrary)
{
    setting("rhomlog", "1");
    ASSERT_EQ(logon(), 0);
    HomAnswer a;
    ASSERT_EQ(call(HRB_SETUP, HRB_SESSION, {HomClient::hsi()}, a), 0);
    EXPECT_EQ(a.returnCode(), 0u);
    // The session library said TCP/IP in the setup record.
    EXPECT_EQ(server_.requests().back().records.at(0)[18], 'Y');
    EXPECT_EQ(a.key(), server_.sessionKey());

    // Later requests carry the key that the session library took.
    ASSERT_EQ(call(HRB_OPEN, HRB_UPKO, {}, a), 0);
    EXPECT_EQ(server_.requests().back().sessionKey, server_.sessionKey());
    EXPECT_EQ(call(HRB_SETUP, HRB_SESSION, {HomClient::hsi()}, a), RFHOM_E_REJECTED);
    EXPECT_NE(onlyLog().find("setting flag f_rejected"), std::string::npos);
    ASSERT_EQ(call(HRB_TERMINATE, HRB_SESSION, {}, a), 0);
    EXPECT_FALSE(server_.sessionUp());
}

} // namespace
} // namespace kwbtest

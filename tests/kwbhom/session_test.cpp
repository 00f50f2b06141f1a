// The stand-in behind the session library: the logon's transfer test, the
// setup and the session key as rh0_hom frames them, over the scripted
// transport in-process.
#include <unistd.h>

#include <filesystem>

#include "hom_fixture.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "support/scripted_transport.h"

namespace kwbtest {
namespace {

class HomSessionTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        previousFolder_ = std::filesystem::current_path().string();
        ASSERT_EQ(::chdir(root().c_str()), 0);
        setting("TcpIpHostname", "host.example");
        transport_.setRemoteFunction([this](const std::string& input, std::string& output) {
            const uint8_t* out = nullptr;
            int32_t outLength = 0;
            const int32_t rc = server_.call(reinterpret_cast<const uint8_t*>(input.data()),
                                            static_cast<uint32_t>(input.size()), &out, &outLength);
            output.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(outLength));
            return rc;
        });
    }

    void TearDown() override
    {
        if (session_)
            rh0_logoff(&session_);
        EXPECT_EQ(::chdir(previousFolder_.c_str()), 0);
    }

    static void setting(const char* key, const char* value)
    {
        WritePrivateProfileString("comrhom", key, value, getProfileName());
    }

    // One exchange through the session library; the reply in `answer`.
    int32_t hom(uint32_t function, uint32_t object, const std::vector<HomRecord>& records, HomAnswer& answer)
    {
        std::vector<uint8_t> in = client_.request(function, object, records);
        std::vector<uint8_t> out(0x1000 + 1008, 0);
        char message[256];
        const auto params = static_cast<uint32_t>(in.size() - 1007);
        const int32_t rc = rh0_hom(session_, in.data(), params, out.data(), 0x1000, 0, message);
        answer.bytes = out;
        answer.hrb.assign(out.begin() + 256, out.begin() + 1004);
        rhomConvertHRB(answer.hrb.data(), RHOM_TO_LOCAL);
        return rc;
    }

    static std::string sessionLog()
    {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind("_rhom", 0) == 0)
                return readFile(entry.path().string());
        return {};
    }

    ScriptedTransport transport_;
    void* session_ = nullptr;

private:
    std::string previousFolder_;
};

TEST_F(HomSessionTest, LogonsTransferTestIsAnsweredAndTheRemoteMessageLogged)
{
    setting("rhomlog", "1");
    server_.settings().remoteMessage = "KWB stand-in host";
    ASSERT_EQ(rh0_tlogon(nullptr, 0, "ZAQ", "pw", nullptr, &session_), 0);
    ASSERT_EQ(server_.requests().size(), 1u);
    const HomLoggedRequest& test = server_.requests()[0];
    EXPECT_EQ(test.type, 7);
    EXPECT_EQ(test.inputLength, 32u);
    EXPECT_EQ(test.outputLength, 32u);
    EXPECT_NE(sessionLog().find("remote message: KWB stand-in host"), std::string::npos) << sessionLog();
}

TEST_F(HomSessionTest, SetupKeyAndSecondSetupThroughTheSessionLibrary)
{
    setting("rhomlog", "1");
    ASSERT_EQ(rh0_tlogon(nullptr, 0, "ZAQ", "pw", nullptr, &session_), 0);
    HomAnswer a;
    ASSERT_EQ(hom(HRB_SETUP, HRB_SESSION, {HomClient::hsi()}, a), 0);
    EXPECT_EQ(a.returnCode(), 0u);
    // The session library said TCP/IP in the setup record.
    EXPECT_EQ(server_.requests().back().records.at(0)[18], 'Y');
    EXPECT_EQ(a.key(), server_.sessionKey());

    // Later requests carry the key that the session library took.
    ASSERT_EQ(hom(HRB_OPEN, HRB_UPKO, {}, a), 0);
    EXPECT_EQ(server_.requests().back().sessionKey, server_.sessionKey());
    EXPECT_EQ(hom(HRB_SETUP, HRB_SESSION, {HomClient::hsi()}, a), RFHOM_E_REJECTED);
    EXPECT_NE(sessionLog().find("setting flag f_rejected"), std::string::npos);
    ASSERT_EQ(hom(HRB_TERMINATE, HRB_SESSION, {}, a), 0);
    EXPECT_FALSE(server_.sessionUp());
}

} // namespace
} // namespace kwbtest

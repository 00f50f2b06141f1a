// The session start against the HOM server stand-in in-process: the setup's
// HSI record, the host's answers that the setup refuses, the second setup
// that the host rejects, the end of the session; and the binding to session
// libraries that cannot be used. Built with KWB_OVER_LOOPBACK the session
// runs instead through the real transport against the dispatcher and agent
// programs with the stand-in, and the tests that script the transport or
// read its records are left out.
#include <cstring>
#include <memory>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/msgcat.h"
#include "plat/kernel.h"
#include "plat/text.h"
#ifdef KWB_OVER_LOOPBACK
#include <cstdio>

#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "homserver.h"
#include "loopback_hom.h"
#include "objs/oglobals.h"
#include "support/objs_start_fixture.h"
#else
#include "rh_session_fixture.h"
#endif
#include "support/scripted_user.h"

namespace kwbtest {
namespace {

class SessionStartTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        host();
#ifdef KWB_OVER_LOOPBACK
        loopback_ = std::make_unique<LoopbackHom>(root());
#else
        transport_.setRemoteFunction(
            [this](const std::string& input, std::string& output) { return serveRequest(*server_, input, output); });
#endif
    }
    void TearDown() override
    {
        rhInitHOM_cleanUp(1);
        setCannotContinue(0);
        objs_setCurrentHOMVersion(0);
    }

    // A fresh host of version 2.7 with every feature.
    HomSettings& host()
    {
#ifdef KWB_OVER_LOOPBACK
        settings_ = HomSettings{};
        settings_.minorVersion = 7;
        return settings_;
#else
        server_ = std::make_unique<HomServer>();
        server_->settings().minorVersion = 7;
        return server_->settings();
#endif
    }

    uint32_t start()
    {
        int32_t messages = -1;
#ifdef KWB_OVER_LOOPBACK
        char features[16];
        std::snprintf(features, sizeof features, "0x%X", settings_.features);
        loopback_->config(std::string("environment=") + settings_.environment + "\nhostKind=" +
                          std::to_string(settings_.hostKind) + "\nmajor=" + std::to_string(settings_.majorVersion) +
                          "\nminor=" + std::to_string(settings_.minorVersion) + "\nfeatures=" + features + "\n");
        const uint32_t rc = rhInitHOM_TCPIP("127.0.0.1", loopback_->port(), "ZAQ", "secret", nullptr, &messages);
#else
        const uint32_t rc = rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages);
#endif
        EXPECT_EQ(messages, 0);
        return rc;
    }

#ifdef KWB_OVER_LOOPBACK
    std::unique_ptr<LoopbackHom> loopback_;
    HomSettings settings_;
};
#else
    // The setup request as it went to the host, in host form.
    std::string setupSent() const
    {
        for (const auto& call : transport_.sendCalls())
            if (static_cast<uint8_t>(call.input[0]) == 6)
                return call.input;
        return std::string();
    }

    ScriptedTransport transport_;
    std::unique_ptr<HomServer> server_;
};
#endif

TEST_F(SessionStartTest, HostsThatTheSetupRefuses)
{
    struct Case {
        const char* what;
        void (*change)(HomSettings&);
        uint32_t rc;
        int32_t version; // left set afterwards
    } cases[] = {
        {"another environment", [](HomSettings& s) { s.environment = 'X'; }, RH_WRONG_ENVIRONMENT, 0},
        {"a host kind of 3", [](HomSettings& s) { s.hostKind = 3; }, RH_WRONG_HOST_KIND, 0},
        {"a host too old", [](HomSettings& s) { s.minorVersion = 6; }, RH_HOST_TOO_OLD, 2 << 16 | 6},
        {"a host not aware of several users", [](HomSettings& s) { s.features = ~0x800u; }, RH_HOST_NOT_MUA_AWARE,
         2 << 16 | 7},
        {"a session record without feature bit 0", [](HomSettings& s) { s.features = ~1u; },
         static_cast<uint32_t>(RH_RC_BAD_HOST_DATA), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(host());
        EXPECT_EQ(start(), c.rc);
        EXPECT_EQ(objs_getCurrentHOMVersion(), c.version);
        rhInitHOM_cleanUp(1);
    }
}

// These script the transport or read what it and the host received.
#ifndef KWB_OVER_LOOPBACK

TEST_F(SessionStartTest, TheSetupSendsOurRecordAndKeepsTheHostsUntilLogoff)
{
    for (uint32_t kind : {1u, 2u}) {
        SCOPED_TRACE(kind);
        host().hostKind = kind;
        ASSERT_EQ(start(), 0u);
        const std::string sent = setupSent();
        ASSERT_GE(sent.size(), 1004u + 64u);
        EXPECT_EQ(static_cast<uint8_t>(sent[1004 + 18]), 0xE8); // 'Y' in host form, set by the session library
        EXPECT_EQ(static_cast<uint8_t>(sent[1004 + 40]), 0xDC);
        EXPECT_EQ(static_cast<uint8_t>(sent[1004 + 16]), 0xC5); // 'E'
        EXPECT_EQ(rhValidHOMSession(), 1);
        EXPECT_EQ(rh_getGlpHSI()[0], 'H');
        EXPECT_EQ(rh_sizeofHSI(), 64u);
        EXPECT_EQ(objs_getCurrentHOMVersion(), 2 << 16 | 7);
        EXPECT_EQ(rh_HostIsHollo(), kind == 2 ? 1 : 0);
        EXPECT_EQ(getConvHandle(), rhSessionHandle());
        EXPECT_EQ(rhInitHOM_cleanUp(1), 0);
        EXPECT_EQ(rhValidHOMSession(), 0);
        EXPECT_EQ(rh_HostIsHollo(), 0);
        EXPECT_EQ(getConvHandle(), nullptr);
        EXPECT_EQ(transport_.openConversations(), 0);
    }
}

TEST_F(SessionStartTest, ASetupAnsweredWithoutTheSessionsRecordIsTheHostsBadDataAndKeepsNone)
{
    HomRecord notHsi(48, 0);
    std::memcpy(notHsi.data(), "CHI ", 4);
    le_put32(notHsi.data() + 4, 48);
    for (const std::vector<HomRecord>& records : {std::vector<HomRecord>{}, std::vector<HomRecord>{notHsi}}) {
        SCOPED_TRACE(records.size());
        host();
        HomCanned canned;
        canned.match.function = HRB_SETUP;
        canned.records = records;
        server_->can(std::move(canned));
        EXPECT_EQ(start(), static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        EXPECT_EQ(rhValidHOMSession(), 0);
        EXPECT_EQ(objs_getCurrentHOMVersion(), 0);
        rhInitHOM_cleanUp(1);
    }
}

TEST_F(SessionStartTest, ASecondSetupIsRejectedWithItsTextAndEndsTheSessionNotTheProgram)
{
    ASSERT_EQ(start(), 0u);
    ScriptedUser user;
    user.answerBox(IDOK, {"QAV1107E: RFHOM_E_REJECTED -\nHRB_SETUP request rejected by NLT server\nNLT server is "
                          "already in use",
                          {},
                          MB_ICONEXCLAMATION});
    int32_t messages = 0;
    const int closes = transport_.closeCalls();
    EXPECT_EQ(rhSetupHOM(0, &messages), RH_SESSION_FAILED);
    EXPECT_EQ(user.pending(), 0u);
    // The host is not asked to close a conversation it has rejected.
    EXPECT_EQ(rhValidHOMSession(), 0);
    EXPECT_EQ(rhSessionHandle(), nullptr);
    EXPECT_EQ(transport_.closeCalls(), closes);
    // The program runs standalone, as after a logoff. A new conversation,
    // served by a new agent, tried online as the logon dialog tries it.
    EXPECT_EQ(getRunningStandalone(), 1);
    setKWBMode(KWBMODE_NORMAL);
    host();
    EXPECT_EQ(start(), 0u);
    EXPECT_EQ(rhValidHOMSession(), 1);
}

TEST_F(SessionStartTest, ALogonThatFailsShowsItsTextAndAsksForMessages)
{
    transport_.scriptOpen({5111, 402, "the host is down"});
    ScriptedUser user;
    user.answerBox(IDOK, {{}, {}, MB_ICONEXCLAMATION});
    int32_t messages = 0;
    EXPECT_EQ(rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages), RH_LOGON_FAILED);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(rhSessionHandle(), nullptr);
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(SessionStartTest, TheEndTerminatesAndLogsOffOnceButStandAloneTouchesNoHost)
{
    ASSERT_EQ(start(), 0u);
    EXPECT_EQ(rhTerm(), 0);
    EXPECT_EQ(server_->requests().back().function, static_cast<uint32_t>(HRB_TERMINATE));
    EXPECT_EQ(rhValidHOMSession(), 0);
    EXPECT_EQ(transport_.openConversations(), 0);
    // Called again after the logoff, the end has no conversation to
    // terminate and sends nothing.
    const size_t sends = transport_.sendCalls().size();
    const int closes = transport_.closeCalls();
    EXPECT_EQ(rhTerm(), 0);
    EXPECT_EQ(transport_.sendCalls().size(), sends);
    EXPECT_EQ(transport_.closeCalls(), closes);

    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_EQ(rhTerm(), 0);
    int32_t messages = -1;
    EXPECT_EQ(rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages),
              static_cast<uint32_t>(RH_RC_STANDALONE));
    EXPECT_EQ(transport_.sendCalls().size(), sends);
    EXPECT_EQ(transport_.openConversations(), 0);
}

#endif

// Session libraries that the binding refuses, each in a child process: the
// refusal lasts for the process.
class SessionBinding : public SessionStartTest {
protected:
    // Forgets the library bound so far and has the search find the stand-in
    // first.
    static void useStub(const char* kind)
    {
        setKWBMode(KWBMODE_STANDALONE);
        rhTerm();
        setKWBMode(KWBMODE_NORMAL);
        plat_addModuleFolder(std::string(KWB_RHSTUB_DIR) + kind);
    }
};

TEST_F(SessionBinding, WithoutALoadableLibraryOneMessageThenNoHost)
{
    EXPECT_EXIT(
        {
            useStub("no_hom");
            rhSetSessionLibraryName("QAVRHNONE.DLL");
            ScriptedUser user;
            user.onFailure([](const std::string&) { std::exit(2); });
            user.answerBox(IDOK, {std::string(RingString(4267)), {}, MB_ICONSTOP | MB_TASKMODAL});
            int32_t messages = 0;
            bool refused = rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages) == RH_LOGON_FAILED;
            std::vector<uint8_t> request(IOBUF_OVERHEAD, 0);
            std::vector<uint8_t> reply(IOBUF_OVERHEAD, 0);
            rhInitHRB(request.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PROC);
            refused = refused && rhomExchange(nullptr, request.data(), 0, reply.data(), 0, 0, nullptr) == 10007;
            std::exit(refused && user.pending() == 0 && rhSessionLibraryMissing() == 1 ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(SessionBinding, AMissingExportIsNamed)
{
    EXPECT_EXIT(
        {
            useStub("no_hom");
            ScriptedUser user;
            user.onFailure([](const std::string&) { std::exit(2); });
            char expected[256];
            wsprintf(expected, RingString(4268), "_rh0_hom@28");
            user.answerBox(IDOK, {std::string(expected), {}, MB_ICONSTOP | MB_TASKMODAL});
            int32_t messages = 0;
            const bool refused =
                rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages) == RH_LOGON_FAILED &&
                objs_getQAVRHOMWInst() == nullptr;
            std::exit(refused && user.pending() == 0 ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(SessionBinding, ALibraryOfTooLowALevelEndsTheProgram)
{
    EXPECT_EXIT(
        {
            useStub("level9");
            int32_t messages = 0;
            rhInitHOM_TCPIP("host.example", 1, "ZAQ", "pw", nullptr, &messages);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "is of a level that this KWB cannot use");
}

} // namespace
} // namespace kwbtest

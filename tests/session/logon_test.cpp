#include "session_fixture.h"
#ifndef KWB_OVER_LOOPBACK
#include "support/transport_contract.h"
#endif

namespace kwbtest {
namespace {

using LogonTest = SessionTest;

TEST_F(LogonTest, SecondLogonWritesNextNumberedLog)
{
    setting("rhomlog", "1");
    ASSERT_EQ(logon(), 0);
    ASSERT_EQ(rh0_logoff(&session_), 0);
    ASSERT_EQ(logon(), 0);
    ASSERT_EQ(rh0_logoff(&session_), 0);
    const std::vector<std::string> logs = sessionLogs();
    ASSERT_EQ(logs.size(), 2u);
    const int first = std::stoi(logs[0].substr(5, 3));
    EXPECT_EQ(logs[1], "_rhom" + std::string(first + 1 < 100 ? "0" : "") + std::string(first + 1 < 10 ? "0" : "") +
                           std::to_string(first + 1) + ".log");
    const std::string text = readFile(logs[1]);
    EXPECT_EQ(text.find("\r\nentry rh0_tlogon        destination = (null), id = ZAQ\r\n"), 0u) << text;
    EXPECT_NE(text.find("exit  rh0_logoff        rc = 0"), std::string::npos);
}

// The rest script the transport or read what it received.
#ifndef KWB_OVER_LOOPBACK

// The same checks run against the transport library in its own tests.
TEST_F(LogonTest, TheScriptedTransportKeepsTheTransportsContract)
{
    checkTransportContract();
}

TEST_F(LogonTest, TcpIpDestinationWithoutHostNameGives1005AndNoSession)
{
    WritePrivateProfileString("comrhom", "TcpIpHostname", nullptr, getProfileName());
    void* handle = reinterpret_cast<void*>(1);
    EXPECT_EQ(rh0_logon("TCP-IP", "ZAQ", "pw", &handle), RH0_E_HOSTNAME);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(transport_.openCalls().empty());
}

TEST_F(LogonTest, HostNameOf256CharactersGives1005And255Open)
{
    const std::string longest(255, 'h');
    EXPECT_EQ(rh0_tlogon(std::string(256, 'h').c_str(), 4000, "ZAQ", "pw", nullptr, &session_), RH0_E_HOSTNAME);
    EXPECT_EQ(session_, nullptr);
    ASSERT_EQ(rh0_tlogon(longest.c_str(), 4000, "ZAQ", "pw", nullptr, &session_), 0);
    ASSERT_EQ(transport_.openCalls().size(), 1u);
    EXPECT_EQ(transport_.openCalls()[0].host, longest);
}

TEST_F(LogonTest, OpenBlockCarriesCallerValuesOrSettings)
{
    setting("LogonTimeout", "");
    WritePrivateProfileString("COMJCL", "host.example", "HOST.JCL(AGENT)", getProfileName());
    WritePrivateProfileString("COMJCL", "other.example", "", getProfileName());
    struct Case {
        const char* host;
        uint16_t port;
        const char* skeleton;
        const char* tcpipport;
        const char* wantHost;
        uint16_t wantPort;
        const char* wantSkeleton;
    } cases[] = {
        {nullptr, 0, nullptr, nullptr, "host.example", 0, "HOST.JCL(AGENT)"},
        {"other.example", 0, nullptr, nullptr, "other.example", 0, "qavdxr.jcl"},
        {"third.example", 0, nullptr, nullptr, "third.example", 0, "qavdxr.jcl"},
        {"third.example", 0, "MY.JCL", nullptr, "third.example", 0, "MY.JCL"},
        {"third.example", 4000, "MY.JCL", nullptr, "third.example", 4000, ""},
        {nullptr, 0, nullptr, "5000", "host.example", 5000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantHost + std::string(" ") + c.wantSkeleton);
        setting("tcpipport", c.tcpipport);
        ASSERT_EQ(rh0_tlogon(c.host, c.port, "ZAQ", "secret", c.skeleton, &session_), 0);
        const ScriptedTransport::OpenCall& open = transport_.openCalls().back();
        EXPECT_EQ(open.destination, "");
        EXPECT_EQ(open.host, c.wantHost);
        EXPECT_EQ(open.port, c.wantPort);
        EXPECT_EQ(open.jobSkeleton, c.wantSkeleton);
        EXPECT_EQ(open.userId, "ZAQ");
        EXPECT_EQ(open.password, "secret");
        EXPECT_EQ(open.logonTimeout, 2000u);
        EXPECT_EQ(rh0_logoff(&session_), 0);
    }
    setting("LogonTimeout", "90");
    ASSERT_EQ(logon(), 0);
    EXPECT_EQ(transport_.openCalls().back().logonTimeout, 90u);
}

TEST_F(LogonTest, SendBlockNamesTransferLibraryAndRemoteFunctionInEbcdic)
{
    ASSERT_EQ(logon(), 0);
    EXPECT_EQ(transport_.sendCalls().back().achXmitLib, "TXWQRHRF");
    EXPECT_EQ(transport_.sendCalls().back().remoteFunction, toEbcdic("txwqrhom"));
    ASSERT_EQ(rh0_logoff(&session_), 0);

    setting("RemoteFunction", "MYHOMFN");
    ASSERT_EQ(logon(), 0);
    EXPECT_EQ(transport_.sendCalls().back().remoteFunction, toEbcdic("MYHOMFN"));
    EXPECT_EQ(rh0_setrf(session_, std::string(40, 'r').c_str(), 3), 0);
    EXPECT_EQ(rh0_setrf(nullptr, "x", 1), RH0_E_NO_CONVERSATION);
    std::vector<uint8_t> in = request(16), out = replyBuffer();
    ASSERT_EQ(hom(in, 0, out), 0);
    EXPECT_EQ(transport_.sendCalls().back().remoteFunction, toEbcdic(std::string(32, 'r')));
}

TEST_F(LogonTest, TransferTestFrameAndFill)
{
    for (const char* forcelog : {"0", "1"}) {
        setting("forcelog", forcelog);
        ASSERT_EQ(logon(), 0);
        const ScriptedTransport::SendCall& test = transport_.sendCalls().back();
        ASSERT_EQ(test.input.size(), 32u + 1007u);
        EXPECT_EQ(test.capacity, 32u + 1007u);
        const std::string frame = std::string("\x07", 1) + (forcelog[0] == '1' ? '\x01' : '\x00') +
                                  std::string("\x00\x00\x00\x00\x00\x20\x00\x00\x00\x20", 10);
        EXPECT_EQ(test.input.substr(0, 12), frame);
        EXPECT_EQ(test.input.substr(12, 1004 - 12), std::string(1004 - 12, '\0'));
        EXPECT_EQ(test.input.substr(1004, 32), std::string(32, '\x89'));
        ASSERT_EQ(rh0_logoff(&session_), 0);
    }
}

TEST_F(LogonTest, XferTestRunsSecondTestWhoseFailureDoesNotFailLogon)
{
    setting("XferTest", "64 128");
    host_.transferResults = {0, 1106};
    ASSERT_EQ(logon(), 0);
    ASSERT_NE(session_, nullptr);
    ASSERT_EQ(transport_.sendCalls().size(), 2u);
    EXPECT_EQ(transport_.sendCalls()[1].input.size(), 64u + 1007u);
    EXPECT_EQ(transport_.sendCalls()[1].capacity, 128u + 1007u);
    EXPECT_EQ(transport_.sendCalls()[1].input.substr(4, 8), std::string("\0\0\0\x40\0\0\0\x80", 8));
}

TEST_F(LogonTest, OversizedXferTestIsRefusedWithoutAllocating)
{
    setting("rhomlog", "1");
    setting("XferTest", "4294967295 1");
    ASSERT_EQ(logon(), 0);
    EXPECT_EQ(transport_.sendCalls().size(), 1u);
    EXPECT_NE(onlyLog().find("ibuf(4294967295) : xalloc("), std::string::npos);
}

TEST_F(LogonTest, FailedTransferTestClosesConversationAndLeavesNoSession)
{
    host_.transferResults = {1103};
    EXPECT_EQ(logon(), 1103);
    EXPECT_EQ(session_, nullptr);
    EXPECT_EQ(transport_.closeCalls(), 1);
    EXPECT_EQ(transport_.openConversations(), 0);
}

TEST_F(LogonTest, TransportCodesOfOpenAreMapped)
{
    struct Case {
        int32_t transport;
        int32_t session;
    } cases[] = {{5111, 1211}, {5105, 1205}, {5100, 1200}, {1310, 1310}, {1401, 1401}, {0x10000 | 5111, 1211}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transport);
        transport_.scriptOpen({c.transport, 102, "The hostname host.example is unknown"});
        EXPECT_EQ(logon(), c.session);
        EXPECT_EQ(session_, nullptr);
    }
    EXPECT_EQ(transport_.openConversations(), 0);
}

TEST_F(LogonTest, DestinationLogonIsRefusedByTransportAsTransportFailure)
{
    setting("TPname", "MYTP");
    EXPECT_EQ(rh0_logon("LU62DEST", "ZAQ", "pw", &session_), RH0_E_TRANSPORT);
    EXPECT_EQ(session_, nullptr);
    ASSERT_EQ(transport_.openCalls().size(), 1u);
    EXPECT_EQ(transport_.openCalls()[0].destination, "LU62DEST");
    EXPECT_EQ(transport_.openCalls()[0].tpName, "MYTP");
    EXPECT_EQ(transport_.openCalls()[0].host, "");
    EXPECT_EQ(rh0_logon("", "ZAQ", "pw", &session_), RH0_E_HOSTNAME);
    EXPECT_EQ(transport_.openCalls().size(), 1u);
}

TEST_F(LogonTest, LogoffClosesConversationAndNullHandleReturnsZero)
{
    ASSERT_EQ(logon(), 0);
    EXPECT_EQ(transport_.openConversations(), 1);
    EXPECT_EQ(rh0_logoff(&session_), 0);
    EXPECT_EQ(session_, nullptr);
    EXPECT_EQ(transport_.openConversations(), 0);
    EXPECT_EQ(rh0_logoff(&session_), 0);
    EXPECT_EQ(transport_.closeCalls(), 1);

    ASSERT_EQ(logon(), 0);
    transport_.scriptClose({5111, 503, ""});
    EXPECT_EQ(rh0_logoff(&session_), RH0_E_TRANSPORT);
    EXPECT_EQ(session_, nullptr);
}

TEST_F(LogonTest, SendPassesBuffersUnframedAndReturnsRemoteCode)
{
    ASSERT_EQ(logon(), 0);
    host_.transferResults = {1104};
    std::string in = "\x07 raw bytes", out(16, '\0');
    EXPECT_EQ(rh0_send(session_, in.data(), static_cast<uint32_t>(in.size()), out.data(), 16), 1104);
    EXPECT_EQ(transport_.sendCalls().back().input, in);
    EXPECT_EQ(transport_.sendCalls().back().capacity, 16u);
    transport_.scriptSend({5111, 501, ""});
    EXPECT_EQ(rh0_send(session_, in.data(), 1, out.data(), 16), RH0_E_TRANSPORT);
    EXPECT_EQ(rh0_send(nullptr, in.data(), 1, out.data(), 16), RH0_E_NO_CONVERSATION);
    int32_t first = 0, second = 0;
    EXPECT_EQ(rh0_suppLevel(&first, &second), 0);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 100);
}

#endif

} // namespace
} // namespace kwbtest

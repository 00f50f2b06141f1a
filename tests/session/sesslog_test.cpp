/*
 * Logs on with chosen settings, sends HOM requests and reads back the log files left in the
 * current folder. The scripted host echoes the request block into its reply, so what a test puts
 * into a request is what the dump of the reply must show. Settings are written before logon.
 * onlyLog gives an empty text unless there is exactly one session log, so the test with two
 * sessions reads the files itself.
 */
#include "session_fixture.h"

namespace kwbtest {
namespace {

using SessionLogTest = SessionTest;

// A reply block (in host form) as the host echoes the request's.
std::vector<uint8_t> dumpRequest(const std::string& objName)
{
    std::vector<uint8_t> in(1008, 0);
    uint8_t* hrb = in.data() + 256;
    be_put32(hrb + 56, HRB_GET);
    be_put32(hrb + 64, 5);
    const std::string upko = toEbcdic("SYS1.IODF01");
    std::memcpy(hrb + 8, upko.data(), upko.size());
    // The name comes in host bytes already, unlike the two texts converted here, so a caller can
    // also pass bytes that are no text.
    std::memcpy(hrb + 68, objName.data(), std::min<size_t>(objName.size(), 8));
    const std::string application = toEbcdic("HRB_GET(all PRIs)");
    std::memcpy(hrb + 480, application.data(), application.size());
    be_put32(hrb + 684, 3);
    // This is the block's own return code; the tests still expect rh0_hom to return 0.
    be_put32(hrb + 728, 4);
    return in;
}

TEST_F(SessionLogTest, NoFileWithoutRhomlogEvenWithExitLog)
{
    setting("rhom_exit_log", "1");
    ASSERT_EQ(logon(), 0);
    std::vector<uint8_t> in = dumpRequest(toEbcdic("PROC1")), out = replyBuffer();
    ASSERT_EQ(hom(in, 0, out), 0);
    // Logging off before the check lets a file written only at logoff be noticed too.
    ASSERT_EQ(rh0_logoff(&session_), 0);
    EXPECT_TRUE(sessionLogs().empty());
}

TEST_F(SessionLogTest, ReplyBlockDumpShowsTextsQuotedAndBinaryAsHex)
{
    setting("rhomlog", "1");
    setting("rhom_exit_log", "1");
    ASSERT_EQ(logon(), 0);
    std::vector<uint8_t> in = dumpRequest(toEbcdic("PROC1   ")), out = replyBuffer();
    ASSERT_EQ(hom(in, 0, out), 0);
    // The hex is taken after conversion: C1, an EBCDIC A, appears as 41. The zero bytes that fill
    // up the field are left out, while the trailing blanks of PROC1 above are kept.
    std::vector<uint8_t> binary = dumpRequest(std::string("\xC1\x01\xFF", 3));
    ASSERT_EQ(hom(binary, 0, out), 0);
    const std::string log = onlyLog();
    const char* lines[] = {
        "homx  HRB_FUNCTION    = HRB_GET\r\n",
        "homx  HRB_USE_UPKO    = \"SYS1.IODF01\"\r\n",
        "homx  HRB_OBJ_NAME    = \"PROC1   \"\r\n",
        "homx  HRB_SOBJ_NAME   = \"\"\r\n",
        "homx  HRB_APPLICATION = \"HRB_GET(all PRIs)\"\r\n",
        "homx  HRB_OBJ_CODE    = 5\r\n",
        "homx  HRB_DATA_NR     = 3\r\n",
        "homx  HRB_RETURN_CODE = 4\r\n",
        "homx  HRB_REASON_CODE = 0\r\n",
        "homx  HRB_OBJ_NAME    = X'41 01 FF'\r\n",
    };
    for (const char* line : lines)
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_LT(log.find("HRB_FUNCTION"), log.find("HRB_USE_UPKO"));
    EXPECT_LT(log.find("HRB_APPLICATION"), log.find("HRB_OBJ_CODE"));
    // HRB_MSG_MAXS is not among the lines checked above; if it were missing, find would give npos,
    // the largest value, and this comparison would fail.
    EXPECT_LT(log.find("HRB_MSG_MAXS"), log.find("HRB_RETURN_CODE"));
}

TEST_F(SessionLogTest, FunctionNamesOfDump)
{
    setting("rhomlog", "1");
    ASSERT_EQ(logon(), 0);
    struct Case {
        uint32_t code;
        const char* name;
    } cases[] = {{1, "HRB_SETUP"},    {46, "HRB_SAVE"}, {47, "unknown HRB_FUNCTION: 47"},
                 {52, "HRB_QRY_OCF"}, {57, "HRB_SET"},  {60, "unknown HRB_FUNCTION: 60"}};
    for (const Case& c : cases) {
        std::vector<uint8_t> in = request(c.code), out = replyBuffer();
        ASSERT_EQ(hom(in, 0, out), 0);
        // The cases share one growing log, so the line end matters: without it HRB_SET would match
        // the HRB_SETUP line of the first case.
        EXPECT_NE(onlyLog().find(std::string("hom = ") + c.name + "\r\n"), std::string::npos) << c.name;
    }
}

TEST_F(SessionLogTest, TransferTestAndTransportFailureAreLogged)
{
    setting("rhomlog", "1");
    host_.remoteMessage = "AGENT READY";
    ASSERT_EQ(logon(), 0);
    // Scripted only after logon, so that the HOM request's send is the one that fails. The log
    // must keep both numbers, the transport's 5111 and the 1211 returned to the caller.
    transport_.scriptSend({5111, 501, ""});
    std::vector<uint8_t> in = request(HRB_GET), out = replyBuffer();
    EXPECT_EQ(hom(in, 0, out), RH0_E_TRANSPORT);
    const std::string log = onlyLog();
    for (const char* line :
         {"msg   rh0_xfertest      entry: nu = 32, nd = 32\r\n", "msg   rh0_xfertest      normal exit\r\n",
          "exit  rh0_tlogon        rc = 0\r\n", "msg   rh0_hom           BusC3Snd returns 5111\r\n",
          "exit  rh0_hom           rc = 1211\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
}

TEST_F(SessionLogTest, NoLogLineHoldsThePassword)
{
    const std::string password = "Pa55phrase-of-many-words";
    setting("rhomlog", "1");
    setting("rhom_exit_log", "1");
    ASSERT_EQ(logon(password.c_str()), 0);
    // Proves that the password did reach the transport, so its absence from the files is not
    // because it was never passed on.
    EXPECT_EQ(transport_.openCalls().back().password, password);
    std::vector<uint8_t> in = dumpRequest(toEbcdic("PROC1")), out = replyBuffer();
    ASSERT_EQ(hom(in, 0, out), 0);
    ASSERT_EQ(rh0_logoff(&session_), 0);
    transport_.scriptOpen({5111, 402, "security validation failed"});
    EXPECT_EQ(logon(password.c_str()), RH0_E_TRANSPORT);
    // The failed logon leaves a log as well; without this count the loop could pass with no log to
    // search.
    ASSERT_EQ(sessionLogs().size(), 2u);
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = readFile(entry.path().string());
        EXPECT_EQ(text.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(toEbcdic(password)), std::string::npos) << entry.path();
    }
}

// The only test that turns the timing log on: its request counter belongs to
// the process.
TEST_F(SessionLogTest, TimingLogCountsRequestsOfProcess)
{
    setting("timestamps", "1");
    ASSERT_EQ(logon(), 0);
    std::vector<uint8_t> in = request(HRB_SETUP, 64), out = replyBuffer();
    ASSERT_EQ(hom(in, 64, out), 0);
    std::vector<uint8_t> get = request(HRB_GET);
    ASSERT_EQ(hom(get, 0, out), 0);
    const std::string log = readFile("rhomtm.log");
    EXPECT_EQ(log.rfind("RHOM start at ", 0), 0u) << log;
    EXPECT_NE(log.find("overhead for file open/close per HOM call: "), std::string::npos);
    // The logon takes no number, so the setup request is number 1. Another test with timestamps
    // on, run earlier in the same process, would shift these numbers.
    const size_t first = log.find("request    1 entry: HRB_SETUP\r\n");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_LT(first, log.find("request    1 exit : "));
    EXPECT_LT(log.find("request    1 exit : "), log.find("request    2 entry: HRB_GET\r\n"));
    EXPECT_NE(log.find("request    2 exit : "), std::string::npos);
}

} // namespace
} // namespace kwbtest

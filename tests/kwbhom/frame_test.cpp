// The frame: the transfer test, the request types, the session setup with
// its record and key, the key checked on every later request, the remote
// message, and the end of the session.
#include "hom_fixture.h"

namespace kwbtest {
namespace {

using FrameTest = HomTest;

std::vector<uint8_t> transferTest(uint32_t in, uint32_t out)
{
    std::vector<uint8_t> buffer(in + 1007, 0);
    buffer[0] = 7;
    be_put32(buffer.data() + 4, in);
    be_put32(buffer.data() + 8, out);
    std::fill(buffer.begin() + 1004, buffer.end(), 0x89);
    return buffer;
}

TEST_F(FrameTest, TransferTestAnswersZerosThenTheFillOfTheSizeAsked)
{
    const HomAnswer a = client_.send(transferTest(32, 32));
    EXPECT_EQ(a.rc, 0);
    ASSERT_EQ(a.bytes.size(), 32u + 1007u);
    EXPECT_EQ(std::count(a.bytes.begin(), a.bytes.begin() + 1004, 0), 1004);
    EXPECT_EQ(std::count(a.bytes.begin() + 1004, a.bytes.end(), 0x96), 35);

    server_.settings().remoteMessage = "hello from kwbhom";
    const HomAnswer b = client_.send(transferTest(0, 100));
    ASSERT_EQ(b.bytes.size(), 1107u);
    EXPECT_EQ(b.message(), "hello from kwbhom");
}

TEST_F(FrameTest, TransferTestWhoseLengthsDisagreeIsRefused)
{
    std::vector<uint8_t> in = transferTest(32, 32);
    in.resize(in.size() - 1);
    EXPECT_EQ(client_.send(in).rc, HOM_RC_BAD_REQUEST);
    std::vector<uint8_t> huge = transferTest(0, 0);
    be_put32(huge.data() + 8, 0xFFFFFFF0u);
    const HomAnswer a = client_.send(huge);
    EXPECT_EQ(a.rc, HOM_RC_BAD_REQUEST);
    EXPECT_EQ(a.bytes.size(), 1004u);
}

TEST_F(FrameTest, OtherRequestTypesAndShortRequestsGiveRemoteRc1100)
{
    std::vector<uint8_t> in = client_.request(HRB_SETUP, HRB_SESSION, {HomClient::hsi()});
    in[0] = 5;
    const HomAnswer a = client_.send(in);
    EXPECT_EQ(a.rc, HOM_RC_BAD_REQUEST);
    EXPECT_EQ(a.message(), "request type 5 is not known");
    EXPECT_EQ(client_.send(std::vector<uint8_t>(15, 6)).rc, HOM_RC_BAD_REQUEST);
    EXPECT_EQ(client_.send(std::vector<uint8_t>(1003, 6)).rc, HOM_RC_BAD_REQUEST);
    // The termination call ends nothing that was not there.
    int32_t outLength = 5;
    EXPECT_EQ(server_.call(reinterpret_cast<const uint8_t*>("x"), 1, nullptr, &outLength), 0);
    EXPECT_EQ(outLength, 0);
}

TEST_F(FrameTest, SetupAnswersOneHsiRecordAndANewKey)
{
    server_.settings().hostKind = 2;
    server_.settings().majorVersion = 3;
    server_.settings().minorVersion = 9;
    server_.settings().features = 0x12345;
    const std::vector<uint8_t> in = client_.request(HRB_SETUP, HRB_SESSION, {HomClient::hsi()});
    // What the session library puts there for a TCP/IP session.
    std::vector<uint8_t> sent = in;
    sent[1004 + 18] = 0xE8;
    EXPECT_EQ(sent[1004 + 40], 0xDC);
    const HomAnswer a = client_.send(sent);
    ASSERT_EQ(a.rc, 0);
    EXPECT_EQ(a.returnCode(), 0u);
    EXPECT_EQ(a.field(HRB_DATA_NR), 1u);
    ASSERT_EQ(a.records.size(), 1u);
    const HomRecord& hsi = a.records[0];
    ASSERT_EQ(hsi.size(), 64u);
    EXPECT_EQ(std::string(hsi.begin(), hsi.begin() + 4), "HSI ");
    EXPECT_EQ(hsi[16], 'E');
    EXPECT_EQ(hsi[18], 'Y');
    EXPECT_EQ(le_get32(hsi.data() + 20), 2u);
    EXPECT_EQ(le_get32(hsi.data() + 24), 3u);
    EXPECT_EQ(le_get32(hsi.data() + 28), 9u);
    EXPECT_EQ(le_get32(hsi.data() + 32), 0x12345u);
    EXPECT_NE(a.key(), 0u);
    EXPECT_EQ(server_.requests().back().records[0][18], 'Y');

    // The key stays for the session; the next session has another.
    const uint32_t first = a.key();
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).key(), first);
    EXPECT_EQ(client_.call(HRB_TERMINATE, HRB_SESSION).returnCode(), 0u);
    EXPECT_FALSE(server_.sessionUp());
    client_.key = 0;
    setUp();
    EXPECT_NE(client_.key, first);
}

TEST_F(FrameTest, SecondSetupIsRejected)
{
    setUp();
    const HomAnswer a = client_.setup();
    EXPECT_EQ(a.rc, HOM_RC_REJECTED);
    EXPECT_EQ(a.message(), "the session is set up already");
    // The session goes on.
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).rc, 0);
}

TEST_F(FrameTest, SetupWithoutHsiAnswersRc12)
{
    const HomAnswer a = client_.call(HRB_SETUP, HRB_SESSION);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.returnCode(), HOM_BAD_INPUT);
    EXPECT_FALSE(server_.sessionUp());
}

TEST_F(FrameTest, RequestsUnderAnotherKeyOrBeforeSetupAreRefused)
{
    EXPECT_EQ(client_.call(HRB_GET, HRB_PROC).rc, HOM_RC_BAD_REQUEST);
    setUp();
    const uint32_t key = client_.key;
    for (uint32_t wrong : {0u, key ^ 1u, ~key}) {
        SCOPED_TRACE(wrong);
        client_.key = wrong;
        const HomAnswer a = client_.call(HRB_GET, HRB_PROC);
        EXPECT_EQ(a.rc, HOM_RC_BAD_REQUEST);
        EXPECT_EQ(a.message(), "the session key does not match");
    }
    client_.key = key;
    EXPECT_EQ(client_.openUpko("SYS1.IODF01").rc, 0);
}

TEST_F(FrameTest, RemoteMessageIsEbcdicAndCutAt247Characters)
{
    server_.settings().remoteMessage = std::string(300, 'M');
    const HomAnswer a = client_.setup();
    EXPECT_EQ(a.bytes[8], 0xD4); // 'M'
    EXPECT_EQ(a.message(), std::string(247, 'M'));
    EXPECT_EQ(a.bytes[8 + 247], 0);
}

TEST_F(FrameTest, RequestLogHoldsFrameBlockAndRecordsInLocalForm)
{
    setUp();
    const HomRecord cu = [] {
        HomRecord r = UpkoBuilder::record("CUI ", 124);
        UpkoBuilder::number(r, 8, 0x3000);
        UpkoBuilder::text(r, 12, 8, "3990");
        return r;
    }();
    client_.openUpko("SYS1.IODF01", true);
    client_.call(HRB_ADD, HRB_PCU, {cu}, [](uint8_t* hrb) {
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "HRB_ADD(CUI)", HRB_APPLICATION_LEN);
    });
    const HomLoggedRequest& r = server_.requests().back();
    EXPECT_EQ(r.type, 6);
    EXPECT_EQ(r.inputLength, 124u);
    EXPECT_EQ(r.sessionKey, client_.key);
    EXPECT_EQ(r.function, HRB_ADD);
    EXPECT_EQ(r.object, HRB_PCU);
    EXPECT_EQ(r.application, "HRB_ADD(CUI)");
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0], cu);
    EXPECT_EQ(r.returnCode, 0u);
}

} // namespace
} // namespace kwbtest

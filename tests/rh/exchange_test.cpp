// The HOM exchange through the session library and the scripted transport:
// what is converted and sent, what comes back converted, and what is
// refused before or after the send.
#include <filesystem>
#include <fstream>

#include "objs/thorntree.h"
#include "rd32w/ebcdic.h"
#include "rh_session_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace kwbtest {
namespace {

// A record header in host form, as no converter would write it.
std::vector<uint8_t> wireRecord(const char* type, uint32_t length)
{
    std::vector<uint8_t> r(length < 8 ? 8 : length, 0);
    for (int i = 0; i < 4; ++i)
        r[i] = ebcdic(static_cast<uint8_t>(type[i]));
    be_put32(r.data() + 4, length);
    return r;
}

HomRecord hsiRecord()
{
    HomRecord r = homRecord("HSI ", 64);
    std::memcpy(r.data() + 8, "KWBHOST1", 8);
    r[16] = 'E';
    le_put32(r.data() + 20, 2);
    le_put32(r.data() + 24, 2);
    le_put32(r.data() + 28, 7);
    return r;
}

// The HRB of a request as the host saw it, back in local form.
std::vector<uint8_t> sentHRB(const std::string& request)
{
    std::vector<uint8_t> hrb(request.begin() + IOBUF_HRB_OFFSET, request.begin() + IOBUF_RECORDS_OFFSET);
    rhomConvertHRB(hrb.data(), RHOM_TO_LOCAL);
    return hrb;
}

// The lookup is a binary search over byte order, not over the order of
// names with blanks.
TEST(ConverterOrder, TypesSortByTheirBytes)
{
    const auto at = [](const char* type) {
        const HOMRecordFormat* found = nullptr;
        EXPECT_EQ(rhomFindConverter(reinterpret_cast<const uint8_t*>(type), &found), 0) << type;
        return found - rhomConverterTable;
    };
    EXPECT_LT(at("CLGI"), at("CLI "));
    EXPECT_LT(at("CSI "), at("CSSI"));
}

TEST_F(ExchangeTest, ARequestGoesStampedInHostFormAndItsReplyComesBackLocal)
{
    CraftedReply reply;
    reply.records = {hsiRecord()};
    host_.replies.push_back(reply);
    std::vector<uint8_t> in = request(HRB_GET, {hsiRecord()});
    std::vector<uint8_t> out;
    ASSERT_EQ(exchange(in, out), 0u);
    ASSERT_EQ(host_.requests.size(), 1u);
    const std::vector<uint8_t> hrb = sentHRB(host_.requests[0]);
    EXPECT_EQ(le_get32(hrb.data() + HRB_WS_VERSION), 185u);
    EXPECT_EQ(le_get32(hrb.data() + HRB_WS_MINOR), 4550u);
    EXPECT_EQ(le_get32(hrb.data() + HRB_FUNCTION), static_cast<uint32_t>(HRB_GET));
    std::vector<uint8_t> sent(host_.requests[0].begin() + IOBUF_RECORDS_OFFSET,
                              host_.requests[0].begin() + IOBUF_RECORDS_OFFSET + 64);
    EXPECT_EQ(sent[0], ebcdic('H'));
    ASSERT_EQ(rhomServeRecords(sent.data(), 64, RHOM_TO_LOCAL), RHOM_CONV_OK);
    EXPECT_EQ(sent, hsiRecord());
    EXPECT_EQ(replyField(out, HRB_DATA_NR), 1u);
    EXPECT_EQ(replyRecords(out, 64), hsiRecord());
}

TEST_F(ExchangeTest, WithoutParametersOnlyTheRequestBlockIsConverted)
{
    std::vector<uint8_t> in = request(HRB_GET);
    std::memcpy(in.data() + IOBUF_RECORDS_OFFSET, "HSI ", 4);
    std::vector<uint8_t> out;
    ASSERT_EQ(exchange(in, out), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.data()) + IOBUF_RECORDS_OFFSET, 4), "HSI ");
    EXPECT_EQ(in[IOBUF_HRB_OFFSET], ebcdic('H'));
}

TEST_F(ExchangeTest, RequestsThatCannotBeConvertedAreNotSent)
{
    HomRecord empty = homRecord("HSI ", 8);
    le_put32(empty.data() + 4, 0);
    struct Case {
        const char* what;
        std::vector<HomRecord> records;
        uint32_t rc;
    } cases[] = {
        {"a second record of length 0", {hsiRecord(), empty}, RHOM_CONV_BAD_LENGTH},
        {"a type that only comes from the host", {homRecord("CTP ", 240)}, RHOM_CONV_NO_CONVERTER},
        {"a type of no table", {homRecord("ZZZZ", 16)}, RHOM_CONV_UNKNOWN_TYPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> in = request(HRB_ADD, c.records);
        std::vector<uint8_t> out;
        EXPECT_EQ(exchange(in, out), c.rc);
        EXPECT_TRUE(host_.requests.empty());
    }
    // The first record was converted before the second was refused.
    std::vector<uint8_t> in = request(HRB_ADD, {hsiRecord(), empty});
    std::vector<uint8_t> out;
    exchange(in, out);
    EXPECT_EQ(in[IOBUF_RECORDS_OFFSET], ebcdic('H'));
    EXPECT_EQ(be_get32(in.data() + IOBUF_RECORDS_OFFSET + 4), 64u);
}

TEST_F(ExchangeTest, RepliesThatCannotBeConvertedAndWhenTheHostsFailureExcusesThem)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> wire;
        uint32_t returnCode;
        std::optional<uint32_t> dataNr;
        uint32_t capacity;
        uint32_t rc;
    } cases[] = {
        {"a type that only goes to the host", wireRecord("EXI ", 52), 0, {}, 4096, RHOM_CONV_NO_CONVERTER},
        {"the same beside the host's failure", wireRecord("EXI ", 52), 8, {}, 4096, RHOM_CONV_NO_CONVERTER},
        {"a type of no table", wireRecord("ZZZZ", 16), 0, {}, 4096, RHOM_CONV_UNKNOWN_TYPE},
        {"the same beside the host's failure", wireRecord("ZZZZ", 16), 8, {}, 4096, 0},
        {"a length below the header", wireRecord("HSI ", 4), 0, {}, 4096, RHOM_CONV_BAD_LENGTH},
        {"a length of 0", wireRecord("HSI ", 0), 0, {}, 4096, RHOM_CONV_BAD_LENGTH},
        {"a length of 0 beside the host's failure", wireRecord("HSI ", 0), 8, {}, 4096, 0},
        {"a record ending beyond the buffer", wireRecord("HSI ", 128), 0, {}, 100, RHOM_CONV_BAD_LENGTH},
        {"more records counted than sent", {}, 0, 3u, 4096, RHOM_CONV_BAD_LENGTH},
        {"fewer records counted than sent", wireRecord("HSI ", 64), 0, 1u, 4096, RHOM_CONV_BAD_LENGTH},
        {"no record counted of one sent", {}, 0, 0u, 4096, RHOM_CONV_BAD_LENGTH},
        {"more records counted than fit, the rest waiting on the host", wireRecord("HSI ", 64), 0, 3u, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CraftedReply reply;
        reply.records = {hsiRecord()};
        reply.wire = c.wire;
        reply.returnCode = c.returnCode;
        reply.dataNr = c.dataNr;
        host_.replies.push_back(reply);
        std::vector<uint8_t> in = request(HRB_GET);
        std::vector<uint8_t> out;
        EXPECT_EQ(exchange(in, out, c.capacity), c.rc);
    }
}

TEST_F(ExchangeTest, ALargeOutputIsLeftForTheCallerOnlyWhenItDoesNotFitTheStandardBuffer)
{
    for (uint32_t size : {400000u, 262144u}) {
        SCOPED_TRACE(size);
        CraftedReply reply;
        reply.records = {hsiRecord()};
        reply.dataSize = size;
        host_.replies.push_back(reply);
        rhomSetLargeOutputPending(1);
        std::vector<uint8_t> in = request(HRB_GET);
        std::vector<uint8_t> out;
        EXPECT_EQ(exchange(in, out, 64), 0u);
        EXPECT_EQ(rhomLargeOutputPending(), 0);
        EXPECT_EQ(replyField(out, HRB_DATA_SIZE), size);
        EXPECT_EQ(out[IOBUF_RECORDS_OFFSET], size > 262144 ? ebcdic('H') : 'H');
    }
}

TEST_F(ExchangeTest, AMessageGetConvertsTheMessageSize)
{
    struct Case {
        uint32_t dataSize, messageSize;
        bool converted;
    } cases[] = {{0, 64, true}, {64, 0, false}};
    for (const Case& c : cases) {
        CraftedReply reply;
        reply.records = {hsiRecord()};
        reply.function = HRB_MGET;
        reply.dataSize = c.dataSize;
        reply.messageSize = c.messageSize;
        reply.messageNr = c.converted ? 1 : 0;
        reply.dataNr = 0;
        host_.replies.push_back(reply);
        std::vector<uint8_t> in = request(HRB_MGET);
        std::vector<uint8_t> out;
        EXPECT_EQ(exchange(in, out), 0u);
        EXPECT_EQ(out[IOBUF_RECORDS_OFFSET], c.converted ? 'H' : ebcdic('H')) << c.messageSize;
    }
}

TEST_F(ExchangeTest, ARecordBeyond64KiBConvertsAsInPlace)
{
    // A change-log record of 70000 bytes whose embedded stream holds channel
    // records and one session record.
    HomRecord log = homRecord("CLGI", 70000);
    uint32_t at = 144;
    while (at + 48 + 64 <= 70000) {
        HomRecord chi = homRecord("CHI ", 48);
        le_put32(chi.data() + 8, at);
        std::copy(chi.begin(), chi.end(), log.begin() + at);
        at += 48;
    }
    const HomRecord hsi = hsiRecord();
    std::copy(hsi.begin(), hsi.end(), log.begin() + at);
    ASSERT_EQ(at + 64, 70000u);
    CraftedReply reply;
    reply.records = {log};
    host_.replies.push_back(reply);
    std::vector<uint8_t> in = request(HRB_GET);
    std::vector<uint8_t> out;
    ASSERT_EQ(exchange(in, out, 70000), 0u);
    EXPECT_EQ(replyRecords(out, 70000), log);
}

// In-house mode with the stream menu on a window: a capture or a replay of
// the file in the test's root.
class StreamExchangeTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        window_ = makeTestWindow("Lattimer");
        setInHouse(1);
        HMENU bar = CreateMenu();
        for (int i = 0; i < 9; ++i)
            AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Menu");
        SetMenu(window_, bar);
        objs_thorntree_menu(window_);
    }
    void TearDown() override
    {
        objs_thorntree_menu(window_);
        DestroyWindow(window_);
        ExchangeTest::TearDown();
    }
    void start(UINT command)
    {
        user_.answerFileDialog(FileAnswer::path(streamPath()));
        ASSERT_EQ(objs_thorntree_menuCommand(window_, command), 1);
    }
    std::string streamPath() const { return root() + "/capture.IOS"; }
    void writeStream(const std::string& bytes) const { std::ofstream(streamPath(), std::ios::binary) << bytes; }

    HWND window_ = nullptr;
    ScriptedUser user_;
};

TEST_F(StreamExchangeTest, ACaptureBlockIsTheReplyBehindItsLength)
{
    start(IDM_THRN_CAPTURE);
    CraftedReply reply;
    reply.records = {hsiRecord()};
    host_.replies.push_back(reply);
    std::vector<uint8_t> in = request(HRB_GET);
    std::vector<uint8_t> out;
    ASSERT_EQ(exchange(in, out, 64), 0u);
    const std::string stream = readFile(streamPath());
    ASSERT_EQ(stream.size(), 4u + 64 + 1007);
    EXPECT_EQ(le_get32(reinterpret_cast<const uint8_t*>(stream.data())), 64u + 1007);
    // The reply as it came, in host form.
    EXPECT_EQ(static_cast<uint8_t>(stream[4 + IOBUF_HRB_OFFSET]), ebcdic('H'));
    EXPECT_EQ(static_cast<uint8_t>(stream[4 + IOBUF_RECORDS_OFFSET]), ebcdic('H'));
    objs_thorntree_menuCommand(window_, IDM_THRN_END_CAPTURE);

    // Replayed, the block answers without the host; then the stream is
    // exhausted and the next request goes to the host.
    start(IDM_THRN_OPEN);
    host_.requests.clear();
    ASSERT_EQ(exchange(in = request(HRB_GET), out, 64), 0u);
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_EQ(replyRecords(out, 64), hsiRecord());
    EXPECT_TRUE(objs_thorntree_getHOMStreamsAllowed());
    ASSERT_EQ(exchange(in = request(HRB_GET), out, 64), 0u);
    EXPECT_EQ(host_.requests.size(), 1u);
    EXPECT_FALSE(objs_thorntree_getHOMStreamsAllowed());
}

TEST_F(StreamExchangeTest, AReplayThatCannotAnswerEndsAndTheHostAnswers)
{
    std::string tooLong(4, '\0');
    le_put32(reinterpret_cast<uint8_t*>(tooLong.data()), 64 + 1007 + 1);
    tooLong.append(64 + 1007 + 1, '\0');
    std::string tooShort(4, '\0');
    le_put32(reinterpret_cast<uint8_t*>(tooShort.data()), 1000);
    tooShort.append(1000, '\0');
    for (const std::string& stream : {std::string(), tooLong, tooShort}) {
        SCOPED_TRACE(stream.size());
        writeStream(stream);
        start(IDM_THRN_OPEN);
        host_.requests.clear();
        CraftedReply reply;
        reply.records = {hsiRecord()};
        host_.replies.push_back(reply);
        std::vector<uint8_t> in = request(HRB_GET);
        std::vector<uint8_t> out;
        ASSERT_EQ(exchange(in, out, 64), 0u);
        EXPECT_EQ(host_.requests.size(), 1u);
        EXPECT_EQ(replyRecords(out, 64), hsiRecord());
        EXPECT_FALSE(objs_thorntree_getHOMStreamsAllowed());
    }
}

} // namespace
} // namespace kwbtest

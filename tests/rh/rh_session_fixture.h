// The request library's session against a host in-process, through the
// session library and the scripted transport: a crafted host whose replies
// the test builds in local form, and the HOM server stand-in.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hi/rh0.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "hi/rhsession.h"
#include "homserver.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "support/objs_start_fixture.h"
#include "support/scripted_transport.h"

namespace kwbtest {

// A record in local form: its type, its length, zeros.
inline HomRecord homRecord(const char* type, uint32_t length)
{
    HomRecord r(length, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + HOMREC_LENGTH, length);
    return r;
}

// The stand-in's answer to one request as the transport carries it.
inline int32_t serveRequest(HomServer& server, const std::string& input, std::string& output)
{
    const uint8_t* out = nullptr;
    int32_t outLength = 0;
    const int32_t rc = server.call(reinterpret_cast<const uint8_t*>(input.data()), static_cast<uint32_t>(input.size()),
                                   &out, &outLength);
    output.assign(reinterpret_cast<const char*>(out), static_cast<size_t>(outLength));
    return rc;
}

// A reply as the host sends it, described in local form.
struct CraftedReply {
    uint32_t returnCode = 0;
    std::vector<HomRecord> records;   // put into host form as the host does
    std::vector<uint8_t> wire;        // bytes after them as they are
    std::optional<uint32_t> dataNr;   // else the count of `records`
    std::optional<uint32_t> dataSize; // else the bytes of records and wire
    std::optional<uint32_t> function; // else the request's
    std::optional<uint32_t> messageSize;
    uint32_t messageNr = 0;
    int32_t remoteRc = 0;
};

// Answers the logon's transfer test with an empty frame and every HOM
// request with the next crafted reply (an empty success without one).
struct CraftedHost {
    std::deque<CraftedReply> replies;
    std::vector<std::string> requests; // the HOM requests, in host form

    int32_t answer(const std::string& input, std::string& output)
    {
        output.assign(RH0_RECORDS_OFFSET, '\0');
        if (static_cast<uint8_t>(input[0]) == 7)
            return 0;
        requests.push_back(input);
        CraftedReply reply;
        if (!replies.empty()) {
            reply = std::move(replies.front());
            replies.pop_front();
        }
        auto* out = reinterpret_cast<uint8_t*>(output.data());
        be_put32(out + 4, 0x1234);
        std::vector<uint8_t> records;
        for (const HomRecord& r : reply.records)
            records.insert(records.end(), r.begin(), r.end());
        EXPECT_EQ(rhomServeRecords(records.data(), static_cast<uint32_t>(records.size()), RHOM_TO_HOST), RHOM_CONV_OK);
        records.insert(records.end(), reply.wire.begin(), reply.wire.end());
        uint8_t* hrb = out + IOBUF_HRB_OFFSET;
        rhInitHRB(hrb, reply.function.value_or(be_get32(reinterpret_cast<const uint8_t*>(input.data()) + 256 + 56)), 0);
        le_put32(hrb + HRB_RETURN_CODE, reply.returnCode);
        le_put32(hrb + HRB_DATA_NR, reply.dataNr.value_or(static_cast<uint32_t>(reply.records.size())));
        le_put32(hrb + HRB_DATA_SIZE, reply.dataSize.value_or(static_cast<uint32_t>(records.size())));
        le_put32(hrb + HRB_MSG_SIZE, reply.messageSize.value_or(0));
        le_put32(hrb + HRB_MSG_NR, reply.messageNr);
        rhomConvertHRB(hrb, RHOM_TO_HOST);
        output.append(records.begin(), records.end());
        return reply.remoteRc;
    }
};

// The base library in normal mode, not in-house, with a session of its own.
class ExchangeTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        setInHouse(0);
        transport_.setRemoteFunction(
            [this](const std::string& input, std::string& output) { return host_.answer(input, output); });
        ASSERT_EQ(rh0_tlogon("host.example", 1, "ZAQ", "pw", nullptr, &session_), 0);
    }
    void TearDown() override
    {
        rh0_logoff(&session_);
        rhomSetLargeOutputPending(0);
        setInHouse(0);
    }

    // A request buffer of these local records, with room for the frame's
    // trailer, and a reply buffer of `capacity` record bytes.
    static std::vector<uint8_t> request(uint32_t function, const std::vector<HomRecord>& records = {})
    {
        std::vector<uint8_t> in(IOBUF_RECORDS_OFFSET, 0);
        for (const HomRecord& r : records)
            in.insert(in.end(), r.begin(), r.end());
        in.resize(in.size() + IOBUF_OVERHEAD - IOBUF_RECORDS_OFFSET, 0);
        rhInitHRB(in.data() + IOBUF_HRB_OFFSET, function, HRB_PROC);
        rhCopyBlankPadded(reinterpret_cast<char*>(in.data() + IOBUF_HRB_OFFSET + HRB_APPLICATION), "exchange test",
                          HRB_APPLICATION_LEN);
        return in;
    }

    uint32_t exchange(std::vector<uint8_t>& in, std::vector<uint8_t>& out, uint32_t capacity = 4096)
    {
        out.assign(capacity + IOBUF_OVERHEAD, 0xEE);
        const auto params = static_cast<uint32_t>(in.size() - IOBUF_OVERHEAD);
        return rhomExchange(session_, in.data(), params, out.data(), capacity, 0, message_);
    }

    static uint32_t replyField(const std::vector<uint8_t>& out, uint32_t offset)
    {
        return le_get32(out.data() + IOBUF_HRB_OFFSET + offset);
    }
    static std::vector<uint8_t> replyRecords(const std::vector<uint8_t>& out, uint32_t length)
    {
        return std::vector<uint8_t>(out.begin() + IOBUF_RECORDS_OFFSET, out.begin() + IOBUF_RECORDS_OFFSET + length);
    }

    ScriptedTransport transport_;
    CraftedHost host_;
    void* session_ = nullptr;
    char message_[256] = {};
};

} // namespace kwbtest

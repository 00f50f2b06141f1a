// The HOM server stand-in in-process under a client that speaks to it as
// the call layer and the session library do: requests built in local form,
// converted to host form by the call layer's table and framed with the
// session key; replies converted back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hi/rh0.h"
#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "homserver.h"
#include "objs/bebytes.h"
#include "objs/lebytes.h"
#include "rd32w/ebcdic.h"
#include "support/objs_start_fixture.h"
#include "support/upko_builder.h"

namespace kwbtest {

struct HomAnswer {
    int32_t rc = 0;
    std::vector<uint8_t> bytes;         // as the server sent them
    std::vector<uint8_t> hrb;           // local form
    std::vector<HomRecord> records;     // local form
    uint32_t conversion = RHOM_CONV_OK; // of the records that came
    uint32_t field(uint32_t offset) const { return hrb.size() == HRB_SIZE ? le_get32(hrb.data() + offset) : ~0u; }
    uint32_t returnCode() const { return field(HRB_RETURN_CODE); }
    uint32_t reason() const { return field(HRB_REASON_CODE); }
    uint32_t key() const { return bytes.size() >= 8 ? be_get32(bytes.data() + 4) : 0; }
    // The remote message in the frame, in ASCII.
    std::string message() const
    {
        std::string text;
        for (size_t i = 8; i < bytes.size() && i < 256 && bytes[i]; ++i)
            text += static_cast<char>(asciiOf(bytes[i]));
        return text;
    }
    static uint8_t asciiOf(uint8_t e)
    {
        for (int c = 0; c < 256; ++c)
            if (ebcdic(c) == e)
                return static_cast<uint8_t>(c);
        return '?';
    }
};

using HrbFill = std::function<void(uint8_t* hrb)>;

inline void setQualifier(uint8_t* hrb, uint32_t entry, uint32_t code)
{
    le_put32(hrb + HRB_QUAL + entry * HRB_ENTRY_SIZE + HRB_QUAL_CODE, code);
}

// A record's bytes as text.
inline std::string textAt(const HomRecord& r, uint32_t at, uint32_t width)
{
    return std::string(reinterpret_cast<const char*>(r.data() + at), width);
}

inline void setUpko(uint8_t* hrb, const char* name)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), name, HRB_USE_UPKO_LEN);
}

class HomClient {
public:
    explicit HomClient(HomServer& server) : server_(server) {}

    uint32_t key = 0;

    // A request buffer in host form, framed.
    std::vector<uint8_t> request(uint32_t function, uint32_t object, const std::vector<HomRecord>& records = {},
                                 const HrbFill& fill = {}, uint32_t capacity = 0x10000) const
    {
        std::vector<uint8_t> in(IOBUF_RECORDS_OFFSET, 0);
        for (const HomRecord& r : records)
            in.insert(in.end(), r.begin(), r.end());
        const auto params = static_cast<uint32_t>(in.size() - IOBUF_RECORDS_OFFSET);
        in.resize(in.size() + 3, 0);
        uint8_t* hrb = in.data() + IOBUF_HRB_OFFSET;
        rhInitHRB(hrb, function, object);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "kwbhom test", HRB_APPLICATION_LEN);
        if (fill)
            fill(hrb);
        rhomConvertHRB(hrb, RHOM_TO_HOST);
        EXPECT_EQ(rhomConvertRecords(in.data() + IOBUF_RECORDS_OFFSET, params, RHOM_TO_HOST), RHOM_CONV_OK);
        in[0] = 6;
        be_put32(in.data() + 4, params);
        be_put32(in.data() + 8, capacity);
        be_put32(in.data() + 12, key);
        return in;
    }

    HomAnswer send(const std::vector<uint8_t>& in)
    {
        HomAnswer a;
        const uint8_t* out = nullptr;
        int32_t outLength = 0;
        a.rc = server_.call(in.data(), static_cast<uint32_t>(in.size()), &out, &outLength);
        if (out && outLength > 0)
            a.bytes.assign(out, out + outLength);
        if (a.bytes.size() < IOBUF_RECORDS_OFFSET)
            return a;
        a.hrb.assign(a.bytes.begin() + IOBUF_HRB_OFFSET, a.bytes.begin() + IOBUF_RECORDS_OFFSET);
        rhomConvertHRB(a.hrb.data(), RHOM_TO_LOCAL);
        std::vector<uint8_t> records(a.bytes.begin() + IOBUF_RECORDS_OFFSET, a.bytes.end());
        a.conversion = rhomConvertRecords(records.data(), static_cast<uint32_t>(records.size()), RHOM_TO_LOCAL);
        if (a.conversion == RHOM_CONV_OK)
            for (size_t at = 0; at < records.size(); at += le_get32(records.data() + at + 4))
                a.records.emplace_back(records.begin() + at, records.begin() + at + le_get32(records.data() + at + 4));
        if (a.rc == 0 && key == 0)
            key = a.key();
        return a;
    }

    HomAnswer call(uint32_t function, uint32_t object, const std::vector<HomRecord>& records = {},
                   const HrbFill& fill = {}, uint32_t capacity = 0x10000)
    {
        return send(request(function, object, records, fill, capacity));
    }

    // The session information record that the call layer's setup sends.
    static HomRecord hsi()
    {
        HomRecord r = UpkoBuilder::record("HSI ", 64);
        r[16] = 'E';
        r[17] = 'Y';
        r[40] = 0xDC;
        return r;
    }

    HomAnswer setup() { return call(HRB_SETUP, HRB_SESSION, {hsi()}); }

    HomAnswer openUpko(const char* name, bool change = false)
    {
        return call(HRB_OPEN, HRB_UPKO, {}, [&](uint8_t* hrb) {
            setUpko(hrb, name);
            if (change)
                hrb[HRB_INITCHANGE_FLAG] = 'Y';
        });
    }

private:
    HomServer& server_;
};

// A server with a small UPKO "SYS1.IODF01" and a client with a session.
class HomTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        UpkoBuilder(server_.store(), "SYS1.IODF01")
            .processor("PROC1")
            .css("PROC1", 0)
            .partition("PROC1", 0, "LP01", 1)
            .chpid("PROC1", 0, 0x40)
            .controlUnit(0x1000)
            .devices(0x2000, 4)
            .opsys("OS1")
            .switchUnit(0x10);
    }

    void setUp()
    {
        const HomAnswer a = client_.setup();
        ASSERT_EQ(a.rc, 0) << a.message();
        ASSERT_EQ(a.returnCode(), 0u);
    }

    // Messages waiting on the host, fetched with a message get.
    std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const HomRecord& r : client_.call(HRB_MGET, HRB_MSG).records)
            texts.emplace_back(reinterpret_cast<const char*>(r.data() + 72), le_get32(r.data() + 68));
        return texts;
    }

    HomServer server_;
    HomClient client_{server_};
};

} // namespace kwbtest

// Request builders against the HOM server stand-in with a UPKO open for
// update: records kept in its store, replies canned for the next request,
// the requests as the stand-in read them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "standin_host.h"

namespace kwbtest {

// A record of `type` with a number at 8.
inline HomRecord numberedRecord(const char* type, uint32_t size, uint32_t number)
{
    HomRecord r = homRecord(type, size);
    le_put32(r.data() + 8, number);
    return r;
}
inline void padText(HomRecord& r, uint32_t offset, const std::string& value, uint32_t width = HRB_NAME_LEN)
{
    std::memset(r.data() + offset, ' ', width);
    std::memcpy(r.data() + offset, value.data(), value.size());
}
inline HomRecord impliedRecord(uint32_t object, uint32_t number)
{
    HomRecord idi = numberedRecord("IDI ", 124, HRB_DELETE);
    le_put32(idi.data() + 12, object);
    le_put32(idi.data() + 24, number);
    return idi;
}

class StandInRequests : public ::testing::Test {
protected:
    void SetUp() override { host_.openForUpdate("USER1.UPKO01.WORK"); }

    void put(const HomRecord& record) { host_.put(record); }
    // The next request of `function` answered with these records.
    void can(uint32_t function, std::vector<HomRecord> records) { host_.can(function, std::move(records)); }
    const std::vector<HomLoggedRequest>& requests() { return host_.server().requests(); }
    const HomLoggedRequest& last() { return requests().back(); }
    HomUpko& upko() { return *host_.server().openUpko(); }
    static uint32_t field(const HomLoggedRequest& r, uint32_t offset) { return le_get32(r.hrb.data() + offset); }
    static uint32_t qualifier(const HomLoggedRequest& r, uint32_t entry)
    {
        return field(r, HRB_QUAL + entry * HRB_ENTRY_SIZE + HRB_QUAL_CODE);
    }
    static std::string name(const HomLoggedRequest& r, uint32_t offset)
    {
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + offset, HRB_NAME_LEN);
    }

    StandInHost host_;
};

} // namespace kwbtest

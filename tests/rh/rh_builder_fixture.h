// The request builders over the HOM server stand-in: a UPKO open for update,
// records of the stand-in's store and canned replies in local form, and the
// request the stand-in read last. Every family's reply is released after
// each test, whatever the test left held.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "hi/rhprompt.h"
#include "objs/lebytes.h"
#include "standin_host.h"
#include "support/assert_hook.h"

namespace kwbtest {

// A record of the type and size with a text and a number where given.
inline HomRecord builderRecord(const char* type, uint32_t size)
{
    HomRecord r(size, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + 4, size);
    return r;
}
inline void builderText(HomRecord& r, uint32_t at, const char* text, uint32_t width = 8)
{
    std::memset(r.data() + at, ' ', width);
    std::memcpy(r.data() + at, text, std::min<size_t>(std::strlen(text), width));
}

inline HomRecord processorRecord(const char* id, uint32_t size = RH_PRI_SIZE)
{
    HomRecord r = builderRecord("PRI ", size);
    builderText(r, 8, id);
    return r;
}
inline HomRecord cssRecordOf(const char* proc, uint32_t css)
{
    HomRecord r = builderRecord("CSSI", RH_CSSI_SIZE);
    le_put32(r.data() + 8, css);
    builderText(r, 12, proc);
    return r;
}
inline HomRecord partitionRecord(const char* proc, uint32_t css, const char* name)
{
    HomRecord r = builderRecord("PAI ", RH_PAI_SIZE);
    builderText(r, 8, name);
    builderText(r, 16, proc);
    le_put32(r.data() + 84, css);
    return r;
}
inline HomRecord chpidRecord(const char* proc, uint32_t css, uint32_t chpid)
{
    HomRecord r = builderRecord("CPI ", RH_CPI_SIZE);
    le_put32(r.data() + 8, chpid);
    builderText(r, 12, proc);
    le_put32(r.data() + 108, css);
    return r;
}
inline HomRecord processorTypeRecord(const char* type, const char* model)
{
    HomRecord r = builderRecord("PRQ ", RH_PRQ_SIZE);
    builderText(r, 8, type);
    builderText(r, 16, model);
    return r;
}
// A list record of `entries` entries behind a header of `head` bytes.
inline HomRecord listRecord(const char* type, uint32_t head, uint32_t countAt, uint32_t entries)
{
    HomRecord r = builderRecord(type, head + 12 * entries);
    le_put32(r.data() + countAt, entries);
    return r;
}
inline HomRecord impliedRecord()
{
    HomRecord r = builderRecord("IDI ", 124);
    le_put32(r.data() + 8, HRB_DELETE);
    return r;
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override { host_.openForUpdate("USER1.UPKO01.WORK"); }
    void TearDown() override
    {
        rhPRI_release();
        rhCSS_release();
        rhPAI_release();
        rhPRQ_release();
        rhCPI_release();
        rhPrompt_release();
        rhMTQ_release();
        rhIDI_release();
    }
    void put(const HomRecord& record) { host_.put(record); }
    // The next request of the function answered with these records.
    void can(uint32_t function, std::vector<HomRecord> records, uint32_t returnCode = HOM_OK)
    {
        HomCanned canned;
        canned.match.function = function;
        canned.records = std::move(records);
        canned.returnCode = returnCode;
        if (returnCode >= HOM_FAILED)
            canned.messages.push_back("the request failed");
        canned.uses = 1;
        host_.server().can(std::move(canned));
    }
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    size_t sent() { return host_.server().requests().size(); }
    static uint32_t field(const HomLoggedRequest& r, uint32_t offset) { return le_get32(r.hrb.data() + offset); }
    static uint32_t qualifier(const HomLoggedRequest& r, uint32_t entry)
    {
        return field(r, HRB_QUAL + entry * HRB_ENTRY_SIZE);
    }
    static std::string text(const HomLoggedRequest& r, uint32_t offset, uint32_t width = HRB_NAME_LEN)
    {
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + offset, width);
    }

    StandInHost host_;
};

} // namespace kwbtest

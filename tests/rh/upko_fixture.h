// The whole-UPKO requests against the HOM server stand-in: canned replies
// built in local form, the requests as the stand-in logged them, and a host
// error display that counts what it was asked to show.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "standin_host.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class UpkoRequestTest : public ::testing::Test {
protected:
    static constexpr const char* UPKO = "USER1.UPKO01.WORK";

    void SetUp() override
    {
        shown_.clear();
        rhRegisterDisplayHIError([](HWND, int32_t code) { shown_.push_back(code); });
        host_.server().store().define(UPKO);
    }
    void TearDown() override
    {
        if (reply_ != nullptr)
            op_freeMem(reply_);
    }

    // The next request of `function` answered with these records, codes
    // and messages.
    static HomCanned canned(uint32_t function, std::vector<HomRecord> records = {}, uint32_t returnCode = 0,
                            std::vector<std::string> messages = {})
    {
        HomCanned c;
        c.match.function = function;
        c.records = std::move(records);
        c.returnCode = returnCode;
        c.messages = std::move(messages);
        c.uses = 1;
        return c;
    }
    void can(HomCanned c) { host_.server().can(std::move(c)); }

    const std::vector<HomLoggedRequest>& sent() { return host_.server().requests(); }
    const HomLoggedRequest& last() { return host_.server().requests().back(); }
    static uint32_t hrbWord(const HomLoggedRequest& r, uint32_t offset) { return le_get32(r.hrb.data() + offset); }
    static std::string hrbText(const HomLoggedRequest& r, uint32_t offset, uint32_t width)
    {
        return std::string(reinterpret_cast<const char*>(r.hrb.data()) + offset, width);
    }
    static uint32_t qualifier(const HomLoggedRequest& r, uint32_t entry)
    {
        return hrbWord(r, HRB_QUAL + entry * HRB_ENTRY_SIZE + HRB_QUAL_CODE);
    }
    static std::string padded(const std::string& text, size_t width)
    {
        std::string s = text.substr(0, width);
        s.resize(width, ' ');
        return s;
    }

    // Opens the UPKO on the stand-in, with a change open.
    void openForUpdate() { host_.openForUpdate(UPKO); }

    static inline std::vector<int32_t> shown_;
    StandInHost host_;
    // A reply or block a request handed out, freed after the test.
    uint8_t* reply_ = nullptr;
};

// Fresh pools with a null unit of work in progress, for tests that make the
// host records a request names, as the program makes its records.
class RecordsInNullUnit {
public:
    RecordsInNullUnit()
    {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    ~RecordsInNullUnit()
    {
        PoolsTest::dropUnits();
        op_freePools();
    }
    RecordsInNullUnit(const RecordsInNullUnit&) = delete;
    RecordsInNullUnit& operator=(const RecordsInNullUnit&) = delete;

    template <typename T> static T* make(OBJTYPEID type) { return reinterpret_cast<T*>(undo_saveNew(type)); }
};

// A TXTI record of n lines of w characters ('a', 'b', ...), `extra` bytes
// of 'z' behind them inside the record.
inline HomRecord txtiRecord(uint32_t lines, uint32_t width, uint32_t extra = 0)
{
    HomRecord r = homRecord("TXTI", 32 + lines * width + extra);
    r[8] = 'F';
    r[9] = ' ';
    r[10] = 'N';
    le_put32(r.data() + 12, width);
    le_put32(r.data() + 16, lines);
    for (uint32_t i = 0; i < lines; ++i)
        std::memset(r.data() + 32 + i * width, 'a' + static_cast<int>(i % 26), width);
    std::memset(r.data() + 32 + lines * width, 'z', extra);
    return r;
}

} // namespace kwbtest

// Implied changes over the fake host: an open change (GstaHiUpdates made,
// state kept idle until the reader sets it) and a reply of implied-change
// records, built as the host sends them, held for rhIDI_next.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hi/hiframe.h"
#include "hi/hiimpupd.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/sta.h"
#include "lh_fixture.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace hitest {

// One implied-change record as the host sends it.
struct HostIdi {
    uint32_t function; // 19 delete
    uint32_t object;
    std::string name;
    uint32_t number;
    struct Qualifier {
        uint32_t object;
        std::string name;
        uint32_t number;
    };
    // Qualifiers lie behind the 28 bytes of the fixed part, 16 bytes each, so number k starts at
    // 28 + 16 * k. The record's size leaves room for six: 28 + 6 * 16 = 124.
    std::vector<Qualifier> qualifiers;
};

constexpr uint32_t kAdd = 17;
constexpr uint32_t kDelete = 19;
// Serves as the length written into each record and as the distance to the next one; the two must
// agree for a reader to step through the reply.
constexpr uint32_t kIdiSize = 124;
constexpr int32_t kImplied = static_cast<int32_t>(HI_RC_IMPLIED_CHANGES);

class ImpliedTest : public LHTest {
protected:
    void SetUp() override
    {
        LHTest::SetUp();
        // Made after the base set-up and taken down before the base goes, so the open change lies
        // wholly inside the life of the fake host.
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
    }
    void TearDown() override
    {
        rhIDI_release();
        hiImpUpd_setRangeAddContext(nullptr, 0);
        // The pointer may already be null when the test ends, so it is checked first; otherwise
        // the global takes what sta_del returns.
        if (GstaHiUpdates != nullptr)
            GstaHiUpdates = sta_del(GstaHiUpdates);
        LHTest::TearDown();
    }

    static void text(uint8_t* at, const std::string& value)
    {
        // Host names are padded with blanks and have no terminator: "LP1" becomes LP1 and five
        // blanks, and a name longer than 8 is cut.
        std::memset(at, ' ', 8);
        std::memcpy(at, value.data(), std::min<size_t>(value.size(), 8));
    }
    // The reply of the last request: the records behind the request block.
    static void hold(const std::vector<HostIdi>& records)
    {
        const auto size = static_cast<uint32_t>(records.size() * kIdiSize);
        auto* buffer = static_cast<uint8_t*>(op_allocMem(IOBUF_RECORDS_OFFSET + size + 1));
        // The count and the byte size describe the same records, so two records give 2 and 248.
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
        le_put32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
        uint8_t* r = buffer + IOBUF_RECORDS_OFFSET;
        for (const HostIdi& idi : records) {
            std::memcpy(r, "IDI ", 4);
            le_put32(r + 4, kIdiSize);
            le_put32(r + 8, idi.function);
            le_put32(r + 12, idi.object);
            text(r + 16, idi.name);
            le_put32(r + 24, idi.number);
            for (size_t k = 0; k < idi.qualifiers.size(); ++k) {
                uint8_t* q = r + 28 + 16 * k;
                le_put32(q, idi.qualifiers[k].object);
                text(q + 4, idi.qualifiers[k].name);
                le_put32(q + 12, idi.qualifiers[k].number);
            }
            r += kIdiSize;
        }
        // The buffer is handed over here and not freed by this helper.
        rhFamily_holdImplied(buffer, IOBUF_RECORDS_OFFSET + size, static_cast<uint32_t>(records.size()));
    }
    // Holds the records and processes them at once, with the same count given to both steps.
    static int32_t process(const std::vector<HostIdi>& records)
    {
        hold(records);
        return hiImpUpd_processRecords(static_cast<uint32_t>(records.size()));
    }
    static std::vector<void*> updates()
    {
        // A change that is already closed has no set, and the result is then simply empty.
        std::vector<void*> all;
        for (uint32_t i = 0; GstaHiUpdates != nullptr && i < sta_size(GstaHiUpdates); ++i)
            all.push_back(sta_at(GstaHiUpdates, i));
        return all;
    }
    static bool marked(const void* object)
    {
        // Both bits must be set; an object with just one of them does not count as marked.
        return (HObj_check(object)->wStatus & (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK)) ==
               (HOBJS_DELETED | HOBJS_DELETE_PENDING_DI_ACK);
    }
};

} // namespace hitest

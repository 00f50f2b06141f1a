// Proposal areas as the host call layer hands them over, built record by
// record for the tests of the discovery context: a pooled buffer with the
// request block's counts and the records from its record offset.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "main/nubo/nuborecords.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace nubotest {

using Record = std::vector<uint8_t>;

inline Record record(const char* type, uint32_t length)
{
    Record r(length, 0);
    std::memcpy(r.data(), type, 4);
    le_put32(r.data() + NUBOREC_LENGTH, length);
    return r;
}

inline void text(Record& r, uint32_t at, uint32_t width, const std::string& value)
{
    nuboRec_put(r.data() + at, width, value.c_str());
}

// An LSHI for `units` LSRI/LSCI pairs and the switch connections given as
// switch * 256 + port.
inline Record lshi(uint32_t units, const std::vector<uint32_t>& switchPorts = {})
{
    Record r = record("LSHI", LSHI_SWITCHES + LSHI_SWITCH_SIZE * static_cast<uint32_t>(switchPorts.size()));
    le_put32(r.data() + LSHI_NLSS, units);
    le_put32(r.data() + LSHI_NSWCONN, static_cast<uint32_t>(switchPorts.size()));
    for (size_t k = 0; k < switchPorts.size(); ++k) {
        r[LSHI_SWITCHES + k * LSHI_SWITCH_SIZE + 1] = static_cast<uint8_t>(switchPorts[k] >> 8);
        r[LSHI_SWITCHES + k * LSHI_SWITCH_SIZE + 2] = static_cast<uint8_t>(switchPorts[k]);
    }
    return r;
}

struct Range {
    uint16_t number;
    uint16_t count;
    uint8_t unitAddress;
    uint8_t status = NUBO_PROPOSE;
    std::string type = "3390";
};

inline Record lsri(uint16_t cu, const std::vector<Range>& ranges = {}, uint8_t status = NUBO_PROPOSE)
{
    Record r = record("LSRI", LSRI_RANGES + LSRI_RANGE_SIZE * static_cast<uint32_t>(ranges.size()));
    le_put16(r.data() + LSRI_CUID, cu);
    text(r, LSRI_CU_TYPE, LSRI_CU_TYPE_LEN, "2107");
    text(r, LSRI_CU_DESC, LSRI_DESC_LEN, "");
    text(r, LSRI_LACCESS, LSRI_ACCESS_LEN, "LPALL");
    text(r, LSRI_OACCESS, LSRI_ACCESS_LEN, "OSALL");
    le_put16(r.data() + LSRI_NDEV, static_cast<uint16_t>(ranges.size()));
    r[LSRI_CU_STATUS] = status;
    for (size_t k = 0; k < ranges.size(); ++k) {
        uint8_t* at = r.data() + LSRI_RANGES + k * LSRI_RANGE_SIZE;
        le_put16(at + LSRI_START_DEVN, ranges[k].number);
        le_put16(at + LSRI_DEV_CNT, ranges[k].count);
        at[LSRI_START_UA] = ranges[k].unitAddress;
        at[LSRI_DV_STATUS] = ranges[k].status;
        nuboRec_put(at + LSRI_DEV_TYPE, 13, ranges[k].type.c_str());
        nuboRec_put(at + LSRI_DEV_DESC, LSRI_DESC_LEN, "");
    }
    return r;
}

inline Record lsci()
{
    return record("LSCI", 48);
}

// A pooled area holding the records (HRB_DATA_NR of them unless given),
// for op_freeMem.
inline uint8_t* area(const std::vector<Record>& records, int64_t dataNr = -1)
{
    uint32_t size = 0;
    for (const Record& r : records)
        size += static_cast<uint32_t>(r.size());
    auto* a = static_cast<uint8_t*>(op_allocMem(IOBUF_RECORDS_OFFSET + size + 4));
    uint32_t at = IOBUF_RECORDS_OFFSET;
    for (const Record& r : records) {
        std::memcpy(a + at, r.data(), r.size());
        at += static_cast<uint32_t>(r.size());
    }
    le_put32(a + IOBUF_HRB_OFFSET + HRB_DATA_NR,
             dataNr < 0 ? static_cast<uint32_t>(records.size()) : static_cast<uint32_t>(dataNr));
    le_put32(a + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, size);
    return a;
}

} // namespace nubotest

// Host records of a loader's reply, written from LH records the way the host
// sends them (local form: type code, length, fields), and the reply buffers
// that carry them: a result context's, the discovery area's.
#pragma once

#include <cstring>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace kwbtest {

using HostRecord = std::vector<uint8_t>;

template <typename LH>
HostRecord hostRecord(const char* code, uint32_t size, const LH& lh, void (*translate)(const LH*, uint8_t*))
{
    HostRecord r(size, 0);
    std::memcpy(r.data(), code, 4);
    le_put32(r.data() + 4, size);
    translate(&lh, r.data());
    return r;
}

// A list of numbers or of names and numbers: count at 12 (CII) or 24 (CXI),
// entries of a blank-padded name of 8 and a number behind it.
struct ListEntry {
    const char* name;
    uint32_t number;
};
inline HostRecord listRecord(const char* code, int32_t objectCode, const char* key, uint32_t keyNumber,
                             const std::vector<ListEntry>& entries)
{
    const bool named = std::strcmp(code, "CXI ") == 0;
    const uint32_t first = named ? 28 : 16;
    HostRecord r(first + 12 * entries.size(), 0);
    std::memcpy(r.data(), code, 4);
    le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
    le_put32(r.data() + 8, static_cast<uint32_t>(objectCode));
    if (named) {
        std::memset(r.data() + 12, ' ', 8);
        std::memcpy(r.data() + 12, key, strnlen(key, 8));
        le_put32(r.data() + 20, keyNumber);
    }
    le_put32(r.data() + first - 4, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = r.data() + first + 12 * i;
        std::memset(e, ' ', 8);
        std::memcpy(e, entries[i].name, strnlen(entries[i].name, 8));
        le_put32(e + 8, entries[i].number);
    }
    return r;
}

// A record of a type that has no LH type: it does not convert.
inline HostRecord unconvertible()
{
    HostRecord r(16, 0);
    std::memcpy(r.data(), "ZZZ ", 4);
    le_put32(r.data() + 4, 16);
    return r;
}

// A reply buffer (op_allocMem) with the records behind its request block.
inline uint8_t* replyBuffer(const std::vector<HostRecord>& records, size_t* size = nullptr)
{
    std::vector<uint8_t> out(IOBUF_RECORDS_OFFSET, 0);
    for (const HostRecord& r : records)
        out.insert(out.end(), r.begin(), r.end());
    rhInitHRB(out.data() + IOBUF_HRB_OFFSET, HRB_GET, HRB_PCU);
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, static_cast<uint32_t>(records.size()));
    le_put32(out.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE, static_cast<uint32_t>(out.size() - IOBUF_RECORDS_OFFSET));
    auto* buffer = static_cast<uint8_t*>(op_allocMem(static_cast<uint32_t>(out.size())));
    std::memcpy(buffer, out.data(), out.size());
    if (size != nullptr)
        *size = out.size();
    return buffer;
}

} // namespace kwbtest

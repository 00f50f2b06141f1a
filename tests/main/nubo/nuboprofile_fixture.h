// Profile keywords as the host sends them: a "PRFI" record made from a
// keyword's fields, and a reply buffer holding records as a profile query
// answers them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hi/rhhrb.h"
#include "objs/lebytes.h"

namespace maintest {

struct PrfiFields {
    std::string keyword;
    char kind = 'H';
    std::string defaultValue; // empty: the default flag 'N'
    std::string value;
    std::string description;
    std::vector<std::string> allowed;
    uint8_t keyGroup = 2;
    std::string explanation = "an explanation";
    std::string messageId = "TXWH304";
};

inline void prfiText(std::vector<uint8_t>& r, size_t at, size_t width, const std::string& text)
{
    std::memset(r.data() + at, ' ', width);
    std::memcpy(r.data() + at, text.data(), std::min(text.size(), width));
}

inline std::vector<uint8_t> prfiRecord(const PrfiFields& f)
{
    const auto size = static_cast<uint32_t>(328 + 16 * std::max<size_t>(f.allowed.size(), 1));
    std::vector<uint8_t> r(size, 0);
    std::memcpy(r.data(), "PRFI", 4);
    le_put32(r.data() + 4, size);
    prfiText(r, 8, 24, f.keyword);
    prfiText(r, 32, 32, "");
    prfiText(r, 64, 52, f.explanation);
    prfiText(r, 116, 8, f.messageId);
    r[124] = f.keyGroup;
    r[126] = f.defaultValue.empty() ? 'N' : 'Y';
    r[132] = static_cast<uint8_t>(f.kind);
    r[134] = static_cast<uint8_t>(f.value.size());
    r[135] = static_cast<uint8_t>(f.defaultValue.size());
    prfiText(r, 136, 64, f.value);
    prfiText(r, 200, 64, f.defaultValue);
    prfiText(r, 264, 32, f.description);
    r[312] = static_cast<uint8_t>(f.allowed.size());
    for (size_t k = 0; k < f.allowed.size(); ++k)
        prfiText(r, 328 + 16 * k, 16, f.allowed[k]);
    return r;
}

// A reply buffer with the records behind its request block; `count` is its
// data count as the host states it.
inline std::vector<uint8_t> profileReply(const std::vector<std::vector<uint8_t>>& records, uint32_t count)
{
    std::vector<uint8_t> reply(IOBUF_RECORDS_OFFSET, 0);
    for (const auto& r : records)
        reply.insert(reply.end(), r.begin(), r.end());
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR, count);
    le_put32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE,
             static_cast<uint32_t>(reply.size() - IOBUF_RECORDS_OFFSET));
    return reply;
}

} // namespace maintest

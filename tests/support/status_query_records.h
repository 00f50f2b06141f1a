// Reply records of the CHPID status query ("ICHQ") and the port status
// query ("ISIQ") with any number of entries: in local form, as the call
// layer hands them on (little-endian, ASCII, blank-padded), and in host
// form, as the host sends them, also cut short.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hi/rhomconv.h"
#include "objs/bebytes.h"
#include "support/status_records.h"

namespace kwbtest {

using NodeBytes = std::array<uint8_t, 32>;

// A descriptor the host has not sensed: its identifier blank.
inline NodeBytes unsensedDescriptor()
{
    NodeBytes d{};
    std::fill(d.begin() + 4, d.begin() + 30, ' ');
    return d;
}

struct ChpidEntry {
    uint32_t chpid = 0;
    uint32_t type = 0;
    uint32_t txrx = 0;
    uint32_t configStatus = 0;
    uint32_t errorStatus = 0;
    std::string typeText = {};
    std::string description = {};
    NodeBytes physicalData = unsensedDescriptor();
    NodeBytes physicalPathTo = unsensedDescriptor();
};

struct PortEntry {
    uint32_t port = 0;
    uint32_t address = 0;
    uint32_t chainFlags = 0;
    uint32_t status = 0;
    uint32_t connectedPort = 0;
    uint32_t type = 0;
    std::string name = {};
    NodeBytes physicalData = unsensedDescriptor();
    NodeBytes physicalPathTo = unsensedDescriptor();
};

// A query record: a 32-byte header with room for four entries at least;
// `count` overrides the entry count written at offset 8.
inline std::vector<uint8_t> queryRecord(const char* type, const std::string& appl, uint32_t stride, size_t entries,
                                        int64_t count)
{
    std::vector<uint8_t> r = statusRecord(type, static_cast<uint32_t>(32 + stride * std::max<size_t>(entries, 4)));
    le_put32(r.data() + 8, static_cast<uint32_t>(count >= 0 ? count : static_cast<int64_t>(entries)));
    putText(r, 16, appl, 8);
    return r;
}

inline std::vector<uint8_t> ichqRecord(const std::string& appl, const std::vector<ChpidEntry>& entries,
                                       int64_t count = -1)
{
    std::vector<uint8_t> r = queryRecord("ICHQ", appl, 144, entries.size(), count);
    for (size_t k = 0; k < entries.size(); ++k) {
        const ChpidEntry& e = entries[k];
        uint8_t* at = r.data() + 32 + 144 * k;
        le_put32(at, e.chpid);
        le_put32(at + 8, e.type);
        le_put32(at + 12, e.txrx);
        le_put32(at + 16, e.configStatus);
        le_put32(at + 20, e.errorStatus);
        putText(r, 32 + 144 * k + 24, e.typeText, 5);
        std::copy(e.physicalData.begin(), e.physicalData.end(), at + 32);
        std::copy(e.physicalPathTo.begin(), e.physicalPathTo.end(), at + 64);
        putText(r, 32 + 144 * k + 96, e.description, 32);
    }
    return r;
}

inline std::vector<uint8_t> isiqRecord(const std::string& appl, uint32_t deviceKey,
                                       const std::vector<PortEntry>& entries, int64_t count = -1)
{
    std::vector<uint8_t> r = queryRecord("ISIQ", appl, 160, entries.size(), count);
    le_put32(r.data() + 24, deviceKey);
    for (size_t k = 0; k < entries.size(); ++k) {
        const PortEntry& e = entries[k];
        uint8_t* at = r.data() + 32 + 160 * k;
        le_put32(at, e.port);
        le_put32(at + 4, e.address);
        le_put32(at + 8, e.chainFlags);
        le_put32(at + 12, e.status);
        le_put32(at + 16, e.connectedPort);
        le_put32(at + 20, e.type);
        putText(r, 32 + 160 * k + 24, e.name, 24);
        putText(r, 32 + 160 * k + 48, "", 32);
        std::copy(e.physicalData.begin(), e.physicalData.end(), at + 80);
        std::copy(e.physicalPathTo.begin(), e.physicalPathTo.end(), at + 112);
    }
    return r;
}

// The record in host form; with `keep` only its first `keep` bytes, its
// length saying so. Empty when the record does not convert.
inline std::vector<uint8_t> hostForm(std::vector<uint8_t> local, uint32_t keep = 0)
{
    if (rhomServeRecords(local.data(), static_cast<uint32_t>(local.size()), RHOM_TO_HOST) != 0)
        return {};
    if (keep != 0 && keep < local.size()) {
        local.resize(keep);
        be_put32(local.data() + 4, keep);
    }
    return local;
}

} // namespace kwbtest

// Reply records of the CHPID, port, device, device-relation and switch
// status queries ("ICHQ", "ISIQ", "IDDQ", "IDRQ", "ISEQ") with any number
// of entries: in local form, as the call layer hands them on
// (little-endian, ASCII, blank-padded), and in host form, as the host sends
// them, also cut short.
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
    // Only bytes 4 to 29 are blank; the first four and the last two stay zero.
    NodeBytes d{};
    std::fill(d.begin() + 4, d.begin() + 30, ' ');
    return d;
}

// One entry of an ICHQ record. Strings are cut or blank-padded to their fields when written: 5
// bytes for `typeText`, 32 for `description`.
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

// One entry of an ISIQ record; `name` fills a field of 24 bytes.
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
    // With a stride of 144, one entry gives 32 + 4 * 144 = 608 bytes and six give 896. Slots
    // without an entry stay zero.
    std::vector<uint8_t> r = statusRecord(type, static_cast<uint32_t>(32 + stride * std::max<size_t>(entries, 4)));
    // Any negative `count` means the real number of entries. Zero is written as given, and a count
    // larger than the entries makes a record that claims more than it was filled with.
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
        // The pointer stays valid through the loop because putText writes in place and never
        // resizes the record.
        uint8_t* at = r.data() + 32 + 144 * k;
        le_put32(at, e.chpid);
        le_put32(at + 8, e.type);
        le_put32(at + 12, e.txrx);
        le_put32(at + 16, e.configStatus);
        le_put32(at + 20, e.errorStatus);
        // putText takes an offset from the start of the record, not a pointer, so the entry's
        // position is worked out again here.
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
    // The key lies in the header, right behind the application name at 16 to 23, and applies to
    // the record as a whole.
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
        // No entry value goes here, but the field is text and must hold blanks; the new record
        // holds zeros.
        putText(r, 32 + 160 * k + 48, "", 32);
        std::copy(e.physicalData.begin(), e.physicalData.end(), at + 80);
        std::copy(e.physicalPathTo.begin(), e.physicalPathTo.end(), at + 112);
    }
    return r;
}

// One entry of an IDDQ record. The text fields take 6 bytes for `volser`, 8 for `type`, 4 for
// `model` and 32 for `description`; longer values are cut.
struct DeviceEntry {
    uint32_t key = 0;
    uint32_t scpState = 0;
    uint32_t group = 0;
    std::string volser = {};
    std::string type = {};
    std::string model = {};
    std::string description = {};
    NodeBytes physicalData = unsensedDescriptor();
};

// One entry of an IDRQ record; `reporter` is written to two places in it.
struct PathEntry {
    std::string reporter;
    uint32_t chpid = 0;
    uint32_t pathStatus = 0;
    uint32_t scpPathState = 0;
    uint32_t lpeBits = 0;
};

// One entry of an ISEQ record; its single descriptor is written twice.
struct SwitchEntry {
    uint32_t key = 0;
    uint32_t switchId = 0;
    uint32_t opStatus = 0;
    uint32_t scpState = 0;
    uint32_t installedPorts = 0;
    std::string description = {};
    std::string ecLevel = {};
    NodeBytes physicalData = unsensedDescriptor();
};

inline std::vector<uint8_t> iddqRecord(const std::string& appl, const std::vector<DeviceEntry>& entries,
                                       int64_t count = -1)
{
    std::vector<uint8_t> r = queryRecord("IDDQ", appl, 96, entries.size(), count);
    for (size_t k = 0; k < entries.size(); ++k) {
        const DeviceEntry& e = entries[k];
        const size_t at = 32 + 96 * k;
        le_put32(r.data() + at, e.key);
        le_put32(r.data() + at + 4, e.scpState);
        std::copy(e.physicalData.begin(), e.physicalData.end(), r.data() + at + 8);
        // Six bytes end at 45, so bytes 46 and 47 stay zero before the group number at 48.
        putText(r, at + 40, e.volser, 6);
        le_put32(r.data() + at + 48, e.group);
        putText(r, at + 52, e.type, 8);
        putText(r, at + 60, e.model, 4);
        // This field ends exactly at the stride, 64 + 32 = 96. A wider one would overwrite the
        // start of the next entry or, in the last slot, run past the record.
        putText(r, at + 64, e.description, 32);
    }
    return r;
}

// The relation record: an 80-byte header, the count at offset 12, room
// for four entries at least; `count` overrides the count written.
inline std::vector<uint8_t> idrqRecord(const std::vector<PathEntry>& entries, int64_t count = -1)
{
    // queryRecord does not fit here, since it assumes a 32-byte header with the count at offset 8.
    // One entry gives 80 + 4 * 152 = 688 bytes.
    std::vector<uint8_t> r =
        statusRecord("IDRQ", static_cast<uint32_t>(80 + 152 * std::max<size_t>(entries.size(), 4)));
    le_put32(r.data() + 12, static_cast<uint32_t>(count >= 0 ? count : static_cast<int64_t>(entries.size())));
    // These two header fields, bytes 28 to 55 together, are text without a value and so are
    // blanked.
    putText(r, 28, "", 4);
    putText(r, 32, "", 24);
    for (size_t k = 0; k < entries.size(); ++k) {
        const PathEntry& e = entries[k];
        const size_t at = 80 + 152 * k;
        putText(r, at, e.reporter, 8);
        le_put32(r.data() + at + 8, e.chpid);
        putText(r, at + 40, e.reporter, 8);
        le_put32(r.data() + at + 48, e.pathStatus);
        le_put32(r.data() + at + 52, e.scpPathState);
        le_put32(r.data() + at + 56, e.lpeBits);
        // Blanks bytes 64 to 134 of the entry; the remaining 17 up to the stride of 152 stay zero.
        putText(r, at + 64, "", 71);
    }
    return r;
}

inline std::vector<uint8_t> iseqRecord(const std::string& appl, const std::vector<SwitchEntry>& entries,
                                       int64_t count = -1)
{
    std::vector<uint8_t> r = queryRecord("ISEQ", appl, 192, entries.size(), count);
    for (size_t k = 0; k < entries.size(); ++k) {
        const SwitchEntry& e = entries[k];
        const size_t at = 32 + 192 * k;
        le_put32(r.data() + at, e.key);
        le_put32(r.data() + at + 8, e.switchId);
        le_put32(r.data() + at + 12, e.opStatus);
        le_put32(r.data() + at + 16, e.scpState);
        le_put32(r.data() + at + 24, e.installedPorts);
        std::copy(e.physicalData.begin(), e.physicalData.end(), r.data() + at + 32);
        // Both descriptor fields get the same bytes, so a test cannot make them differ through
        // SwitchEntry.
        std::copy(e.physicalData.begin(), e.physicalData.end(), r.data() + at + 64);
        putText(r, at + 96, e.description, 32);
        // The description ends at byte 127 and this field starts at 129; byte 128 between them
        // stays zero.
        putText(r, at + 129, e.ecLevel, 7);
    }
    return r;
}

// The record in host form; with `keep` only its first `keep` bytes, its
// length saying so. Empty when the record does not convert.
inline std::vector<uint8_t> hostForm(std::vector<uint8_t> local, uint32_t keep = 0)
{
    // The conversion works in place on the by-value copy, so the caller's record keeps its local
    // form. It comes before the cut, so the converter gets the record at its full length.
    if (rhomServeRecords(local.data(), static_cast<uint32_t>(local.size()), RHOM_TO_HOST) != 0)
        return {};
    // A `keep` of zero, or one not below the record's size, leaves the record whole.
    if (keep != 0 && keep < local.size()) {
        local.resize(keep);
        // The length at offset 4 is big-endian now, unlike in the builders above. `keep` must be
        // at least 8 for this field to lie within what is left; with 40, the record is 40 bytes
        // long and says 40.
        be_put32(local.data() + 4, keep);
    }
    return local;
}

} // namespace kwbtest

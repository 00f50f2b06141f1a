/*
 * Decodes a mapping record in one pass: the header's two counts must account for its exact size
 * before a cursor walks the partition entries and the CHPID entries behind them.
 */
#include "homcopymap.h"

#include <cstring>

#include "homwire.h"
#include "objs/lebytes.h"

namespace homcopymap {

constexpr uint32_t HEADER_SIZE = 104;
constexpr uint32_t CHPID_COUNT = 92;
constexpr uint32_t PART_COUNT = 96;
constexpr uint32_t PART_ENTRY = 16;
constexpr uint32_t CHPID_ENTRY = 9;
constexpr uint32_t NAME_WIDTH = 8;

} // namespace homcopymap

using namespace homcopymap;

std::optional<HomCopyMap> homReadCopyMap(const HomRecord& record, std::string& error)
{
    if (record.size() < HEADER_SIZE || std::memcmp(record.data(), "SMI ", 4) != 0) {
        error = "the copy's mapping record is too short";
        return std::nullopt;
    }
    // Held in 64 bits so the size sum cannot wrap: 0x10000000 partitions of 16 bytes would come to
    // 0 in 32 bits.
    const uint64_t chpids = le_get32(record.data() + CHPID_COUNT);
    const uint64_t parts = le_get32(record.data() + PART_COUNT);
    // Two partitions and three CHPIDs make 104 + 32 + 27 = 163 bytes.
    if (le_get32(record.data() + 4) != record.size() ||
        HEADER_SIZE + PART_ENTRY * parts + CHPID_ENTRY * chpids != record.size()) {
        error = "the copy's mapping record does not hold the entries it counts";
        return std::nullopt;
    }
    HomCopyMap map;
    const uint8_t* at = record.data() + HEADER_SIZE;
    for (uint64_t i = 0; i < parts; ++i, at += PART_ENTRY)
        map.partitions[trimmedText(at, NAME_WIDTH)] = trimmedText(at + NAME_WIDTH, NAME_WIDTH);
    // The cursor already stands behind the last partition entry; a source CHPID listed twice keeps
    // its later entry.
    for (uint64_t i = 0; i < chpids; ++i, at += CHPID_ENTRY)
        map.chpids[{at[6], at[0]}] = HomCopiedChpid{at[1], at[7] == 'Y', at[3], at[5]};
    return map;
}

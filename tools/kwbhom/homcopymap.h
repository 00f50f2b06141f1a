// A copy's mapping record ("SMI "), as the host reads it: which source
// partitions become which names and which source CHPIDs become which
// numbers in the copy; a CHPID without an entry is not copied.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "homstore.h"

struct HomCopyMap {
    std::map<std::string, std::string> partitions;
    // (channel subsystem, number) of a source CHPID to its new number.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> chpids;
};

// The record read and checked against its own sizes; nothing, with the
// reason in error, when it does not hold what its header says.
std::optional<HomCopyMap> homReadCopyMap(const HomRecord& record, std::string& error);

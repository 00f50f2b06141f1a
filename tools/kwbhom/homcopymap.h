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

// A copied CHPID's new number and, when it has one, its switch port.
struct HomCopiedChpid {
    uint32_t number = 0;
    bool onPort = false;
    uint32_t switchNum = 0;
    uint32_t port = 0;
};

struct HomCopyMap {
    std::map<std::string, std::string> partitions;
    // (channel subsystem, number) of a source CHPID to what it becomes.
    std::map<std::pair<uint32_t, uint32_t>, HomCopiedChpid> chpids;
};

// The record read and checked against its own sizes; nothing, with the
// reason in error, when it does not hold what its header says.
std::optional<HomCopyMap> homReadCopyMap(const HomRecord& record, std::string& error);

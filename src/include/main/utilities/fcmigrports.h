// What the FC port conversion asks of a switch's ports: the host's port
// ranges for a CHPID type, kept within the port addresses a switch has,
// and the CHPID a port is connected to.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct tagHCHPID;
struct tagHPORT;
struct tagHSWITCH;

// The code with which the host says that it has no entries to list.
constexpr int32_t FCMIGR_NO_ENTRIES = static_cast<int32_t>(0xa0000008u);

// The ranges (first port, number of ports) of the CHPID type on the switch,
// each within port addresses 00-FF: an empty range, or one that starts
// beyond FF, is left out and one that runs beyond FF is cut there, with a
// trace. No entries is no range; another host code comes back with the
// ranges read before it.
int32_t fcmigr_portRanges(tagHSWITCH* hswitch, const char* chpidType,
                          std::vector<std::pair<uint32_t, uint32_t>>& ranges);
// The port's socket is a director port whose logical upper end is a
// channel path with a host CHPID: that CHPID; else null.
tagHCHPID* fcmigr_chpidOfPort(const tagHPORT* port);

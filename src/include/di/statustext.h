// Texts of the live status codes that the host reports for CHPIDs, devices
// and switches, from the message catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A CHPID's configuration status: the value shifted right by 5 selects it.
std::string configStatus_getString(uint32_t configStatus);
// A CHPID's (or a path's) error status: category in bits 16-23, reason in
// bits 8-15.
std::string errorStatus_getString(uint32_t errorStatus);
// The texts of the set switch-control-program state bits, from bit 31 down
// (bits 0 to 10 have none).
std::vector<std::string> SCPState_getStrings(uint32_t scpState);
// A switch's operational status: the code in bits 24-31, the rest clear.
std::string HSwitchOpStatus_getString(uint32_t opStatus);

// The live status of one host switch port as each Skelda host that has the
// port's switch reports it, and the texts of a port's status words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/nodedesc.h"
#include "objs/records.h"

// Bits of a port's status word besides its status code.
constexpr uint32_t PORTSTATUS_TXRX_MASK = 0x07000000u;
constexpr uint32_t PORTSTATUS_TXRX_SHIFT = 24;
constexpr uint32_t PORTSTATUS_CONNECTED = 0x10000000u;
constexpr uint32_t PORTSTATUS_BLOCKED = 0x40000000u;
// The bit of the chain flag word of a chained port.
constexpr uint32_t PORTSTATUS_CHAINED = 0x20000000u;

struct HPortStatusInfo {
    std::string applName;      // of the host that answered
    uint32_t switchDevice = 0; // the device number in the upper 16 bits
    uint32_t portNumber = 0;
    uint32_t portAddress = 0;
    uint32_t connectedPort = 0; // with the connected bit of `status`
    uint32_t chainFlags = 0;
    uint32_t status = 0;
    uint32_t portType = 0;
    std::string portName;
    BaseDescriptor physicalData{};
    BaseDescriptor physicalPathTo{};

    std::vector<std::string> getStatusStrings() const;
    // "LED", "LASER" or a single blank.
    std::string getstrTXRXType() const;
    std::string getstrType() const;
};

// Asks every Skelda host that reaches the port's switch; appends one record
// per port entry received and sorts the whole vector by the display name of
// the answering host. False after the failure has been shown (the records
// appended so far stay, unsorted). A port that is not a host port of a host
// switch is an internal failure.
bool HPort_getStatusInfo(tagHPORT* hport, std::vector<HPortStatusInfo>& infos, HWND owner);
// The status-code text, "Blocked", "Chained" and "Connected to NN" in this
// order where they apply, else "Operational" alone.
std::vector<std::string> status_getStrings(uint32_t status, uint32_t chainFlags, uint32_t connectedPort);

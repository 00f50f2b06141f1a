// The records of the discovery wizard's three lists: a discovered
// controller, a proposed control unit, a proposed device range, and a
// switch port the controller is connected to. The discovery context builds
// and owns them; the list columns read them here.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"

struct s_NuboController;

// One proposed control unit.
struct s_NuboCu {
    char selected[2] = "Y"; // "Y" accepted, "N" rejected
    char cuadd[3] = "";     // two uppercase hexadecimal digits
    unsigned int number = 0;
    char type[14] = "";
    char serial[13] = "";
    char deviceCount[6] = ""; // decimal text, up to 65535
    char lparAccess[9] = "";  // LP group
    char isNew[2] = "Y";      // "N": it exists in the UPKO already
    char description[33] = "";
    s_NuboController* controller = nullptr;
};

// One proposed device range.
struct s_NuboDevice {
    char selected[2] = "Y";
    // Start device number shifted left 16 bits plus the start suffix, as
    // the host device records are keyed.
    unsigned int key = 0;
    unsigned int number = 0; // start device number
    unsigned int count = 0;
    unsigned int unitAddress = 0; // identifies the range within its CU
    char type[9] = "";
    // Hexadecimal text, or "*" when the host could not assign the set by
    // policy (subchannelSetChanged then true).
    char subchannelSet[3] = "";
    unsigned int cuNumber = 0;
    char osAccess[9] = ""; // OS group
    char isNew[2] = "Y";
    char description[33] = "";
    int subchannelSetChanged = 0;
    s_NuboCu* cu = nullptr; // none when the controller holds no CU cuNumber
};

// A switch port connected to the controller, shown "%02lX.%02lX".
struct s_NuboPort {
    int switchAddress = 0;
    int port = 0;
};

// One discovered controller; it owns its records, its proposal area and
// its lists.
struct s_NuboController {
    s_NuboController() = default;
    s_NuboController(const s_NuboController&) = delete;
    s_NuboController& operator=(const s_NuboController&) = delete;
    // Its records, its proposal area, its lists and their move entries.
    ~s_NuboController();

    char selected[2] = "N"; // "Y" included for configuration
    char type[7] = "";
    char model[4] = "";
    char manufacturer[4] = "";
    char plant[3] = "";
    char serial[13] = "";               // the controller's name in every message
    char isNew[2] = "";                 // the host's flag as sent
    char state[2] = "N";                // "N" not attempted, "Y" autoconfigured, "F" failed
    int index = 0;                      // 1-based position in the discovery reply
    std::vector<s_NuboCu*> cus;         // owning
    std::vector<s_NuboDevice*> devices; // owning
    std::vector<s_NuboPort*> ports;     // owning
    // The current proposal (a pooled host reply buffer), or none.
    uint8_t* proposalArea = nullptr;
    OCL serialCus = nullptr;  // host CUs of the serial update
    OCL moves = nullptr;      // NuboMove entries (di/nubo.h)
    OCL appliedCus = nullptr; // host CUs of the control-unit update
    char savedState = 'N';    // state before the current configuration run
};

// Deletes each record of an owning list and empties it.
template <typename T> void nubo_deleteAll(std::vector<T*>& records)
{
    for (T* record : records)
        delete record;
    records.clear();
}

// Keys of the records that no host key names: a switch configuration under
// its switch, a port configuration under its switch and configuration, a
// generic under its configuration and EDT, and the host's type lists: a
// CHPID type by its name and code, a switch or control-unit type by its
// type and model, a supported device type under the control-unit type it
// names at 20 (so that it follows its owner in key order); and the
// stand-in's own links of a device to a control unit ("DCU ": the device
// at 8, the unit at 12) and to a candidate partition ("DPL ": the device
// at 8, processor, CSS and partition name behind it); a discovery's LP or
// OS group ("DAGI") by its kind and name, a profile keyword ("PRFI") by
// its name, a processor support level ("PRQ ") by its type, model and
// level, a SCSI device ("OII ") by its name, a configuration package
// ("DPI ") by its name and its members ("DOI ", "DCI ") by package and
// member name, and the last transmit request of a package ("PXI ") by the
// package's name. The stand-in keeps them in its store by these.
#include <cstring>

#include "homstore.h"
#include "objs/lebytes.h"

namespace {

struct LocalKey {
    char type[5];
    uint32_t needed;
    // Fields of the key: offset and width (4 for a number).
    uint32_t fields[3][2];
};

constexpr LocalKey LOCAL_KEYS[] = {
    {"SCI ", 20, {{16, 4}, {8, 8}, {0, 0}}},   {"PCI ", 24, {{12, 4}, {16, 8}, {8, 4}}},
    {"GGI ", 26, {{16, 8}, {24, 2}, {8, 8}}},  {"CTQ ", 20, {{8, 5}, {16, 4}, {0, 0}}},
    {"SWQ ", 20, {{8, 8}, {16, 4}, {0, 0}}},   {"CUQ ", 20, {{8, 8}, {16, 4}, {0, 0}}},
    {"SDQ ", 28, {{20, 8}, {8, 8}, {16, 4}}},  {"DCU ", 16, {{12, 4}, {8, 4}, {0, 0}}},
    {"DPL ", 32, {{8, 4}, {12, 12}, {24, 8}}}, {"DAGI", 52, {{48, 4}, {8, 8}, {0, 0}}},
    {"PRFI", 32, {{8, 24}, {0, 0}, {0, 0}}},   {"PRQ ", 88, {{8, 8}, {16, 8}, {24, 64}}},
    {"OII ", 24, {{8, 16}, {0, 0}, {0, 0}}},   {"DPI ", 16, {{8, 8}, {0, 0}, {0, 0}}},
    {"DOI ", 56, {{48, 8}, {8, 8}, {0, 0}}},   {"DCI ", 56, {{48, 8}, {8, 8}, {0, 0}}},
    {"PXI ", 40, {{32, 8}, {0, 0}, {0, 0}}},
};

} // namespace

bool homLocalKeyOf(const uint8_t* record, uint32_t length, std::string& key)
{
    if (length < 8)
        return false;
    for (const LocalKey& k : LOCAL_KEYS) {
        if (std::memcmp(record, k.type, 4) != 0)
            continue;
        if (length < k.needed)
            return false;
        key.assign(k.type, 4);
        for (const auto& [offset, width] : k.fields)
            key.append(reinterpret_cast<const char*>(record + offset), width);
        return true;
    }
    return false;
}

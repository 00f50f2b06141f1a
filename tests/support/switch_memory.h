// A switch's own memory in the HOM server stand-in for tests: its active
// matrix over the given ports, matrix files, and the records of both in
// local form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "homstore.h"
#include "support/upko_builder.h"

namespace kwbtest {

// The layouts the tests read back.
constexpr uint32_t IFSI_SWITCH = 8, IFSI_DEVICE = 16, IFSI_DESCRIPTION = 64, IFSI_DATE = 96;
constexpr uint32_t ISCI_PORT_AT = 8, ISCI_PARTNER_AT = 16, ISCI_FLAGS_AT = 20, ISCI_MASK_AT = 48, ISCI_NAME_AT = 80;

// A port of a matrix: allowed to every port but the prohibited ones.
inline HomRecord isciRecord(uint32_t port, const char* name, std::initializer_list<uint32_t> prohibited = {})
{
    HomRecord r = UpkoBuilder::record("ISCI", HOM_ISCI_SIZE);
    UpkoBuilder::number(r, ISCI_PORT_AT, port);
    UpkoBuilder::text(r, ISCI_NAME_AT, 24, name);
    for (uint32_t j : prohibited)
        r[ISCI_MASK_AT + j / 8] |= static_cast<uint8_t>(0x80u >> (j % 8));
    return r;
}

// A matrix file's description; the date is month, day, year, hour, minute,
// second.
inline HomRecord ifsiRecord(uint32_t switchNum, uint32_t device, const char* id, const char* description,
                            std::vector<uint32_t> date = {1, 2, 2024, 13, 14, 15})
{
    HomRecord r = UpkoBuilder::record("IFSI", HOM_IFSI_SIZE);
    UpkoBuilder::number(r, IFSI_SWITCH, switchNum);
    UpkoBuilder::number(r, IFSI_DEVICE, device);
    UpkoBuilder::text(r, HOM_IFSI_ID, HOM_MATRIX_ID_LEN, id);
    UpkoBuilder::text(r, IFSI_DESCRIPTION, 24, description);
    for (size_t i = 0; i < date.size(); ++i)
        UpkoBuilder::number(r, IFSI_DATE + 4 * static_cast<uint32_t>(i), date[i]);
    return r;
}

// A switch reached through `device`, its active matrix the given ports
// with every pair allowed and no names.
inline HomSwitchMemory& switchMemory(HomStore& store, uint32_t switchNum, uint32_t device,
                                     std::initializer_list<uint32_t> ports)
{
    HomSwitchMemory& memory = store.switches()[switchNum];
    memory.device = device;
    memory.active.clear();
    for (uint32_t p : ports)
        memory.active.push_back(isciRecord(p, ""));
    return memory;
}

// A matrix file of the memory: the active matrix's ports, as given.
inline void addMatrixFile(HomSwitchMemory& memory, uint32_t switchNum, const char* id, const char* description,
                          std::vector<HomRecord> ports)
{
    memory.files.push_back({ifsiRecord(switchNum, memory.device, id, description), std::move(ports)});
}

} // namespace kwbtest

// Builds UPKOs of the HOM server stand-in for tests: processors, channel
// subsystems, partitions, CHPIDs, control units, devices in groups,
// operating-system configurations and switches, and the host's CHPID,
// switch and control-unit types, as records in local form with their key
// fields where the host keys read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "homstore.h"

namespace kwbtest {

class UpkoBuilder {
public:
    UpkoBuilder(HomStore& store, const std::string& upko);

    UpkoBuilder& processor(const char* id, const char* type = "2964");
    UpkoBuilder& css(const char* procId, uint32_t cssId);
    UpkoBuilder& partition(const char* procId, uint32_t cssId, const char* name, uint32_t number);
    UpkoBuilder& chpid(const char* procId, uint32_t cssId, uint32_t chpid, const char* description = "");
    UpkoBuilder& controlUnit(uint32_t number, const char* type = "2107");
    // `count` devices from number `first` on.
    UpkoBuilder& devices(uint32_t first, uint32_t count, const char* type = "3390");
    UpkoBuilder& opsys(const char* id, const char* type = "MVS");
    UpkoBuilder& switchUnit(uint32_t number, const char* type = "2032");
    // A port of a switch, a CHPID connected to one, a CHPID in a
    // partition's list (link type 1: candidate list), and two CHPIDs
    // coupled to each other (as partners only, with no coupling unit); the
    // CHPIDs must be there.
    UpkoBuilder& port(uint32_t switchNum, uint32_t port);
    UpkoBuilder& chpidOnPort(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t switchNum, uint32_t port);
    UpkoBuilder& chpidPartition(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName,
                                uint32_t linkType = 1);
    UpkoBuilder& coupled(const char* procA, uint32_t cssA, uint32_t chpidA, const char* procB, uint32_t cssB,
                         uint32_t chpidB);
    // A CHPID's dynamic switch, and a switch's address; both must be there.
    UpkoBuilder& chpidEntering(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t switchNum);
    UpkoBuilder& switchAddress(uint32_t switchNum, uint32_t address);
    // A control unit's one-byte link to a CHPID (link address 0: none) and
    // its attachment to a processor (one range of 16 unit addresses from 0,
    // protocol 1, concurrency level 2); the objects must be there.
    UpkoBuilder& cuChpid(uint32_t cu, const char* procId, uint32_t chpid, uint32_t linkAddress = 0);
    UpkoBuilder& cuProc(uint32_t cu, const char* procId, uint32_t cuAddr, uint32_t managed = 0,
                        uint8_t cuAddrGiven = 0xD5);
    // A device (by number) on a control unit; both must be there.
    UpkoBuilder& deviceOnCu(uint32_t device, uint32_t cu);
    // The host's types: a CHPID type of a name (5 characters at most) and
    // code; a switch type and model with its port range; a control-unit
    // type and model with its supported device types ("3390" or "3390-A").
    UpkoBuilder& chpidType(const char* name, uint32_t code);
    // A processor type and model (empty: none) at a support level.
    UpkoBuilder& processorType(const char* type, const char* model, const char* level);
    UpkoBuilder& switchType(const char* type, const char* model, uint32_t lowPort, uint32_t highPort);
    UpkoBuilder& cuType(const char* type, const char* model, const std::vector<std::string>& deviceTypes);

    // A record of the type with its envelope, zero otherwise, and its fields.
    static HomRecord record(const char* type, uint32_t size);
    static void text(HomRecord& r, uint32_t offset, uint32_t width, const char* value);
    static void number(HomRecord& r, uint32_t offset, uint32_t value);
    // The n-th of many devices: numbers wrap at 16 bits, the ids staying
    // distinct.
    static uint32_t manyDeviceId(uint32_t n) { return (n & 0xFFFF) << 16 | n >> 16; }

    HomUpko& upko() { return upko_; }

private:
    void keep(const HomRecord& r);
    HomRecord& storedChpid(const char* procId, uint32_t cssId, uint32_t chpid);
    // A record whose number at 8 is its key and whose type text is at 12.
    UpkoBuilder& numbered(const char* recordType, uint32_t size, uint32_t number, const char* type);
    HomUpko& upko_;
};

} // namespace kwbtest

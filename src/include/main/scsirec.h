// The SCSI device records of the host test dialogs, read and built in one
// place: a record from the host is read through its own lengths and
// counts, each checked against the record before anything behind it is
// read; a record is built only when its 16-bit parameter lengths and 8-bit
// value counts can hold what the editors made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hi/lhrec.h"

constexpr uint32_t SCSIREC_HEAD = sizeof(LHOII);
constexpr uint32_t SCSIREC_PARM_HEAD = sizeof(LHOIIPARM);
// A value's 16-bit length before it and its zero byte after it.
constexpr uint32_t SCSIREC_VALUE_EXTRA = 3;
constexpr uint32_t SCSIREC_PARM_MAX = 65535;
constexpr uint32_t SCSIREC_VALUES_MAX = 255;
constexpr uint8_t SCSIREC_TYPE_COMPOUND = 7;

struct ScsiParm {
    std::string name;
    uint8_t id = 0;
    uint8_t parent = 0;
    uint8_t type = 0;
    char compound = 0;
    uint16_t length = SCSIREC_PARM_HEAD; // as the record states it
    uint8_t count = 0;                   // as the record states it
    uint8_t level = 0;
    std::vector<std::string> values;
};

struct ScsiDevice {
    uint32_t length = SCSIREC_HEAD; // as the record states it
    std::string name, description, unit;
    std::vector<ScsiParm> parms;
};

// The device of the record. False with *error saying what did not fit
// (a record shorter than its head, a parameter or a value beyond where it
// must end); what was read before it is kept.
bool scsirec_read(const LHOII* record, ScsiDevice& device, std::string& error);
// The bytes the parameter takes in a record: its head and each value with
// its length and zero byte.
uint32_t scsirec_parmLength(const ScsiParm& parm);
// The bytes of a record of the device.
uint32_t scsirec_deviceLength(const ScsiDevice& device);
// Whether the parameter with one more value of `extra` bytes (none: 0 and
// `adding` false) stays within its 16-bit length and 8-bit count; else
// false with *error naming the limit.
bool scsirec_fits(const ScsiParm& parm, bool adding, size_t extra, std::string& error);
// The record (op_allocMem; the caller frees it) of the device, its
// parameters' lengths and counts computed; null with *error naming the
// limit a parameter passes.
LHOII* scsirec_build(const ScsiDevice& device, std::string& error);

// The control-unit types that the host's configuration component knows,
// each with the device types it supports: one list per process, filled from
// the host by one query on first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One control-unit type record as the host sends it, in local form. Texts
// are blank-padded.
struct CUQ {
    char eyeCatcher[4];     // 0 "CUQ "
    uint32_t ulLength;      // 4
    char szType[8];         // 8
    char szModel[4];        // 16
    char dcInterlock;       // 20 'Y' or 'N'
    char dataStreaming;     // 21
    char dataStreaming45;   // 22
    uint8_t abUnused23[17]; // 23
    uint32_t aulLimits[2];  // 40
    char classFlags[8];     // 48 'Y' or 'N' each
    uint32_t ulSDQCount;    // 56 supported-device-type records that follow
    uint8_t abUnused60[32]; // 60
    char szDescription[64]; // 92
};
static_assert(sizeof(CUQ) == 156);

// "TYPE", or "TYPE-MODEL" when the model is not blank.
std::string CUQ_typeName(const CUQ* type);

class CUQList {
public:
    // The list, filled from the host on the first call; a fill that failed
    // (or found no host) is tried again on the next call.
    static CUQList* getInstance();

    CUQList() = default;
    ~CUQList();
    CUQList(const CUQList&) = delete;
    CUQList& operator=(const CUQList&) = delete;

    int32_t getCUQCount() const { return count_; }
    // Record i, for i below the count.
    const CUQ* getCUQ(int32_t i) const;
    // The first record whose type name is exactly this, or null.
    const CUQ* findCUQ(const std::string& typeName) const;
    // The type names of the device types the record supports, in the host's
    // order; empty for a record of no list.
    static std::vector<std::string> getSupportedDeviceTypes(const CUQ* type);

    // Empties the list and fills it from the host; 0 or the failing code,
    // the list left empty after a failure. getInstance fills the process's
    // list through it.
    uint32_t refresh();

private:
    void clear();

    CUQ* records_ = nullptr;
    int32_t count_ = 0;
};

// The CII list of the second to last device of a list, for the host
// requests in which the first device travels apart.
#pragma once

#include <cstdint>
#include <vector>

#include "hi/lhrec.h"
#include "objs/ocl.h"
#include "objs/records.h"

class HDevOthersList {
public:
    // `devices` holds at least one device (type 23 asserted for each).
    explicit HDevOthersList(OCL devices);
    LHCII* get() { return reinterpret_cast<LHCII*>(bytes_.data()); }
    // The device id of the first device, which the list leaves out.
    uint32_t firstId() const { return firstId_; }

    static const tagHDEV* deviceAt(OCL devices, int32_t i);

private:
    std::vector<uint8_t> bytes_;
    uint32_t firstId_ = 0;
};

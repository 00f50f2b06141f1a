// A coupling-facility connection between two CHPIDs as the host sees it:
// per side the CF control unit and devices that the host names for a new
// connection, filled by the host query and sent by the connect.
#pragma once

#include <cstdint>

#include "objs/records.h"

// One end of the connection.
struct HiCFSide {
    tagHCHPID* chpid = nullptr;
    bool hasCu = false;
    uint32_t cuNumber = 0; // 0xFFFF when the host names none
    uint32_t firstDevNum = 0;
    uint32_t devCount = 0;
    // No host control unit has the CU number yet.
    bool canChangeCuNum = false;
};

class HiCFConnectionInfo {
public:
    // The CHPIDs and the ZTK link mode (1: a timing-only link); the rest 0.
    HiCFConnectionInfo(tagHCHPID* source, tagHCHPID* destination, int32_t ztkLinkMode);

    tagHCHPID* getSrcChpid() const { return source_.chpid; }
    tagHCHPID* getDstChpid() const { return destination_.chpid; }
    // For the side of the CHPID; any other CHPID is an internal failure.
    bool hasCu(const tagHCHPID* chpid) const { return side(chpid).hasCu; }
    uint32_t getCuNum(const tagHCHPID* chpid) const { return side(chpid).cuNumber; }
    bool canChangeCuNum(const tagHCHPID* chpid) const { return side(chpid).canChangeCuNum; }
    uint32_t getDevNum(const tagHCHPID* chpid) const { return side(chpid).firstDevNum; }
    uint32_t getDevCount(const tagHCHPID* chpid) const { return side(chpid).devCount; }
    int32_t getZTKLinkM() const { return ztkLinkMode_; }

protected:
    // The host query of the pair: both sides filled; the host code.
    int32_t issueQuery();
    // One connect request with both sides; the host code. On success the
    // host objects of the connection exist and the CHPIDs are partners.
    int32_t connect();

    const HiCFSide& side(const tagHCHPID* chpid) const;
    HiCFSide& side(const tagHCHPID* chpid);

private:
    HiCFSide source_;
    HiCFSide destination_;
    int32_t ztkLinkMode_;
};

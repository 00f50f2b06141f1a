// A coupling-facility connection between two CHPIDs as the host sees it:
// per side the CF control unit and devices that the host names for a new
// connection, filled by the host query and sent by the connect.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/records.h"

// The CU number of a side for which the host names no control unit.
constexpr uint32_t HI_CF_NO_CU = 0xFFFF;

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

// The host's side of the class and of the disconnect, behind the seam
// entries of the online backend (hi/rhcalls.h). Each answers 0, the host
// code, or HI_RC_UNEXPECTED_OUTPUT for a reply of the wrong shape.
int32_t HiCFConnectionInfo_issueQueryOnHost(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode);
int32_t HiCFConnectionInfo_connectOnHost(const HiCFSide* source, const HiCFSide* destination, int32_t ztkLinkMode);
// Breaks the connection of the CHPID and its partner on the host and marks
// what went with it for implied delete; bit 0x800000 set while that change
// stays open for the caller to process and clean up.
int32_t hiCFDisconnectOnHost(tagHCHPID* chpid);
// Loads one side of a made connection from the connect's reply records:
// the control unit (new from its reply record, or the local one), its CU-CHPID
// connections for the CHPID or each instance of a spanned one, and the
// `count` device records from `start` on, linked to the unit and the
// CHPID's instances. 0 or the failing code.
int32_t hiCF_loadConnectSide(tagHCHPID* chpid, uint32_t cuNumber, const std::vector<const uint8_t*>& cus,
                             const std::vector<const uint8_t*>& devices, uint32_t start, uint32_t count);

// A host copy gave the CHPID another coupling partner: the old pair is
// taken apart locally, without a request, in as many of the two directions
// (CHPID to partner, then back) as asked; devices no other live coupling
// path reaches are marked for implied delete in the copy's open change.
void hiCFDisconnectInConflict(tagHCHPID* chpid, int32_t directions);
// The CF sender and receiver that the coupling-facility device belongs to;
// both null, traced, for a device not on one live control unit, held by none
// of its CHPIDs or whose CHPID has no partner.
void hiCFSourceAndTarget(tagHDEV* device, tagHCHPID** source, tagHCHPID** target);

// The control unit's CU-CHPID connections not marked deleted.
int32_t hiHCu_liveCuChpidCount(const tagHCU* cu);
// A live connection of the live control unit has a CHPID whose CF devices
// hold the device.
bool hiHCu_reachesCFDevice(const tagHDEV* device, const tagHCU* cu);
// One of the device's control units reaches it so.
bool hiHDev_isReachedByCFLink(const tagHDEV* device);

// A coupling-facility connection to be made between two CHPIDs: the host's
// proposal for its control units and devices, the numbers the user chose,
// and the connect that makes it physically and logically at once.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "hi/hicf.h"

class CFConnectionInfo : public HiCFConnectionInfo {
public:
    CFConnectionInfo(tagHCHPID* source, tagHCHPID* destination, int32_t ztkLinkMode)
        : HiCFConnectionInfo(source, destination, ztkLinkMode)
    {
    }

    // Asks the host for the CU and devices of both sides; a host error is
    // shown, owned by the window, and gives false.
    bool issueQuery(HWND window);
    // True for a timing-only (ZTK) link.
    bool getZTKLink(HWND window) const;
    // Whether the side of the CHPID gets a control unit, and whether that
    // unit is new, for a request built without the host query.
    void setHasCu(const tagHCHPID* chpid, bool hasCu) { side(chpid).hasCu = hasCu; }
    void setCanChangeCuNum(const tagHCHPID* chpid, bool isNew) { side(chpid).canChangeCuNum = isNew; }
    // The numbers the user chose for the side of the CHPID, sent by connect.
    void setCuNum(const tagHCHPID* chpid, uint32_t cuNumber) { side(chpid).cuNumber = cuNumber; }
    void setDevNum(const tagHCHPID* chpid, uint32_t firstDevNum) { side(chpid).firstDevNum = firstDevNum; }
    void setDevCount(const tagHCHPID* chpid, uint32_t count) { side(chpid).devCount = count; }
    // Joins the two paths where they are not joined and makes the
    // connection on the host where it does not exist, then places the new
    // host control units and devices. False, changing nothing, when a CHPID
    // has no channel path (message 7320) or the pair is already fully
    // connected (message 7321); false when the physical model refuses the
    // join or the host fails (shown, owned by the window).
    bool connect(HWND window);
};

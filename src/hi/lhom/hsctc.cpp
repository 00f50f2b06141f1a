/*
 * Tells whether control units, devices and their attachments are of the channel-to-channel kind by
 * comparing unit type texts with two fixed lists. The text tests decide; the object tests check
 * the object's type and hand on its unit text, and the attachment tests follow their pointer into
 * the object tests.
 */
#include "hi/hsctc.h"

#include <cstddef>
#include <cstring>

#include "hi/chpidtype.h"
#include "hi/hobj.h"

namespace {

template <size_t N> bool isOneOf(const char* text, const char* const (&types)[N])
{
    // Bytes alike, as the collating compare finds them: asked for every
    // device an import updates.
    for (const char* t : types) {
        if (std::strcmp(text, t) == 0)
            return true;
    }
    return false;
}

constexpr const char* kCuCTCTypes[] = {"SCTC", "FCTC"};
// BCTC is listed for devices only, so HDevType_isSCTC("BCTC") is true while HCuType_isCTC("BCTC")
// is false.
constexpr const char* kDevCTCTypes[] = {"SCTC", "BCTC", "FCTC"};

} // namespace

bool HCuType_isCTC(const char* type)
{
    return isOneOf(type, kCuCTCTypes);
}

bool HDevType_isSCTC(const char* type)
{
    return isOneOf(type, kDevCTCTypes);
}

bool HCu_isCTC(const tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    return HCuType_isCTC(cu->szCuUnit);
}

const char* HChpidType_getDefaultCTCDeviceType(uint32_t chpidType)
{
    return chpidType == CHPID_TYPE_LURKE ? "FCTC" : "SCTC";
}

bool HDev_isSCTC(const tagHDEV* device)
{
    HObj_check(device, TYPE_HDEV);
    return HDevType_isSCTC(device->szDevUnit);
}

bool HDevProc_pertainsToSCTC(const tagHDEVPROC* attachment)
{
    HObj_check(attachment, TYPE_HDEVPROC);
    // An attachment without a device answers false; the null test has to come before HDev_isSCTC
    // reads the device.
    return attachment->lpHDev != nullptr && HDev_isSCTC(attachment->lpHDev);
}

bool HCuProc_pertainsToSCTC(const tagHCUPROC* attachment)
{
    HObj_check(attachment, TYPE_HCUPROC);
    return attachment->lpHCu != nullptr && HCu_isCTC(attachment->lpHCu);
}

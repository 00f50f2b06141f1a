#include "main/validat.h"

#include <plat/msgbox.h>

#include "di/hiterat.h"
#include "di/hos.h"
#include "hi/hsctc.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"

namespace {

// Whether every host device of the string passes; otherwise the text, when
// wanted.
bool allHDevs(const tagHOS* hos, bool (*passes)(const tagHDEV*), bool showMessages, const char* text)
{
    OclTemplate<tagHDEV> devices(16);
    hos_HDevSet(hos, devices.getOclRef());
    for (tagHDEV* device : devices.toVector()) {
        if (passes(device))
            continue;
        if (showMessages)
            util_appMessageBox(text, MB_OK);
        return false;
    }
    return true;
}

} // namespace

bool validate_hosContainsCFOnly(const tagHOS* hos, bool showMessages)
{
    return allHDevs(
        hos, [](const tagHDEV* device) { return device->eCFFlag == 'Y'; }, showMessages,
        "validate_hosContainsCFOnly: A string was found to contain a mixture of CF and non-CFdevices, or the number "
        "of devices in the container stringwas not the expected value of 2.");
}

bool validate_hosContainsXCTCOnly(const tagHOS* hos, bool showMessages)
{
    return allHDevs(
        hos, [](const tagHDEV* device) { return HDev_isSCTC(device); }, showMessages,
        "validate_hosContainsXCTCOnly: A string was found to contain a mixture of xCTC and non-xCTC devices.");
}

bool validat_stringsConsistent(bool showMessages)
{
    OclTemplate<tagHOS> strings(64);
    hos_allSet(strings.getOclRef());
    bool consistent = true;
    for (tagHOS* hos : strings.toVector()) {
        if (hos_containsAnyCF(hos) && !validate_hosContainsCFOnly(hos, showMessages))
            consistent = false;
        if (hos_containsAnySCTC(hos) && !validate_hosContainsXCTCOnly(hos, showMessages))
            consistent = false;
    }
    return consistent;
}

/*
 * Gives a unit without a serial number the first one found on the host devices of its devices.
 */
#include "di/unit.h"

#include <plat/text.h>

#include "hi/hsctc.h"
#include "physrec.h"

namespace {

// Length without trailing blanks.
int32_t trimmedLength(const char* text)
{
    int32_t length = lstrlen(text);
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

} // namespace

// Returns the length of the number in force, without trailing blanks, or 0 for none; an SCTC
// device ends the search with 0.
int32_t unit_assignDefaultSerialNumber(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    int32_t own = trimmedLength(unit->szSerial);
    if (own > 0)
        return own;
    for (int32_t i = 0; i < vla_size(unit->vlaDevices); ++i) {
        const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, i));
        const tagHDEV* hdev = device->lpHDev;
        if (hdev == nullptr)
            continue;
        if (HDev_isSCTC(hdev))
            return 0;
        int32_t length = trimmedLength(hdev->szSerial);
        if (length > 0) {
            physrec_save(unit);
            // lstrcpyn counts the terminator: for "AB12  " the length is 4, and 5 copies just
            // AB12.
            lstrcpyn(unit->szSerial, hdev->szSerial, length + 1);
            return length;
        }
    }
    return 0;
}

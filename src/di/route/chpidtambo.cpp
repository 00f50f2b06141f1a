/*
 * Tells by the CHPID's ulType alone, which must be 3, 4, 14 or 15.
 */
#include "di/chpidtambo.h"

#include "physrec.h"

bool HChpid_isTambo(const tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    switch (chpid->ulType) {
    case 3:
    case 4:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

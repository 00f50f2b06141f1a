/*
 * Formats fields of several record types as text, in a buffer that each function takes from
 * RingString and returns to its caller.
 */
#include "di/hitext.h"

#include <cstdio>

#include "di/dienum.h"
#include "objs/msgcat.h"
#include "physrec.h"

const char* HChpid_szType(const tagHCHPID* hchpid)
{
    PHYSREC_CHECK(hchpid, TYPE_HCHPID);
    char* text = RingString(0);
    diHChpidType_uLongToString(text, RINGSTRING_SIZE, hchpid->ulType);
    return text;
}

const char* HChpid_szAccessMode(const tagHCHPID* hchpid)
{
    PHYSREC_CHECK(hchpid, TYPE_HCHPID);
    static const char* const names[] = {"DED", "REC", "SHR", "SPAN"};
    char* text = RingString(0);
    uint32_t mode = hchpid->ulAccessMode;
    // Modes count from 1, so 1 gives DED and 4 gives SPAN. The check has to precede the table
    // access, as 0 would wrap to a huge unsigned index.
    LOCALASSERT(mode >= 1 && mode <= 4);
    lstrcpy(text, names[mode - 1]);
    return text;
}

const char* HPart_szImageNum(const tagHPART* hpart)
{
    PHYSREC_CHECK(hpart, TYPE_HPART);
    char* text = RingString(0);
    if (hpart->eImageNumPresent == 'Y')
        std::snprintf(text, RINGSTRING_SIZE, "%X", hpart->ulImageNum);
    return text;
}

const char* HProc_szTypeAndModel(const tagHPROC* hproc)
{
    PHYSREC_CHECK(hproc, TYPE_HPROC);
    char* text = RingString(0);
    // An empty model drops the hyphen too, leaving the unit alone.
    if (hproc->szProcModel[0] != '\0')
        std::snprintf(text, RINGSTRING_SIZE, "%s-%s", hproc->szProcUnit, hproc->szProcModel);
    else
        std::snprintf(text, RINGSTRING_SIZE, "%s", hproc->szProcUnit);
    return text;
}

#include "di/pathtext.h"

#include <plat/text.h>

#include "objs/msgcat.h"
#include "objs/records.h"

const char* path_szPhysicalNumber(const tagPATH* path)
{
    LPSTR text = RingString(0);
    wsprintf(text, "%02.2X", static_cast<unsigned>(path->lNumber));
    return text;
}

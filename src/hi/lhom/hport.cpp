#include "hi/hport.h"

#include "hi/hilink.h"
#include "hi/hobj.h"

int32_t HPort_unlinkHChpid(tagHPORT* port, tagHCHPID* chpid)
{
    HObj_check(port, TYPE_HPORT);
    HObj_check(chpid, TYPE_HCHPID);
    return HObjs_unlink(port, chpid);
}

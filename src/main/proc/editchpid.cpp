// The Edit CHPID dialog's shared pieces.
#include "main/editchpid.h"

#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/records.h"
#include "objs/status.h"

int32_t editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid)
{
    LOCALASSERT(chpid != nullptr && chpid->hdr.type == TYPE_HCHPID);
    if (HProc_isXMP(chpid->lpChpidProc))
        msgstack_popMessage();
    return 0;
}

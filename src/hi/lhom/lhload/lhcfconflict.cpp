// A CHPID whose copy brings a coupling partner loses the connection it had
// to another one first, so that no CHPID keeps two partners.
#include "hi/chpidtype.h"
#include "hi/hicf.h"
#include "hi/hobj.h"
#include "hi/lhload.h"

void LHOBJ_resolveCFConflict(tagHCHPID* owner, tagHCHPID* chpid)
{
    HObj_check(owner, TYPE_HCHPID);
    HObj_check(chpid, TYPE_HCHPID);
    tagHCHPID* partner = chpid->lpHChpidCF;
    if (partner == nullptr || partner == owner)
        return;
    // The old pair is disconnected from its sender's side.
    hiCFDisconnectInConflict(HChpid_isCFreceiverType(chpid) ? partner : chpid, 2);
}

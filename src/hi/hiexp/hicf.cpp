#include "hi/hicf.h"

#include "hi/rhcalls.h"
#include "objs/fatal.h"

HiCFConnectionInfo::HiCFConnectionInfo(tagHCHPID* source, tagHCHPID* destination, int32_t ztkLinkMode)
    : ztkLinkMode_(ztkLinkMode)
{
    source_.chpid = source;
    destination_.chpid = destination;
}

int32_t HiCFConnectionInfo::issueQuery()
{
    return HiCFConnectionInfo_issueQuery(&source_, &destination_, ztkLinkMode_);
}

int32_t HiCFConnectionInfo::connect()
{
    return HiCFConnectionInfo_connect(&source_, &destination_, ztkLinkMode_);
}

const HiCFSide& HiCFConnectionInfo::side(const tagHCHPID* chpid) const
{
    LOCALASSERT(chpid != nullptr && (chpid == source_.chpid || chpid == destination_.chpid));
    return chpid == source_.chpid ? source_ : destination_;
}

HiCFSide& HiCFConnectionInfo::side(const tagHCHPID* chpid)
{
    return const_cast<HiCFSide&>(static_cast<const HiCFConnectionInfo*>(this)->side(chpid));
}

/*
 * Finds objects by their identifying names and numbers. Each finder builds an RHKey with the
 * builder for its object kind, passes it to HFind and returns the result as a typed pointer;
 * hi_noRHOM just forwards to rh_noRHOM.
 */
#include "hi/hifind.h"

#include "hi/rhcalls.h"
#include "hi/rhkey.h"

namespace {

// The cast is unchecked, so T must be the object type that belongs to the key builder used just
// before.
template <typename T> T* found(const RHKey& key)
{
    return reinterpret_cast<T*>(HFind(key));
}

} // namespace

tagHPROC* hiHProc_find(const char* procId)
{
    RHKey key;
    RHKey_proc(key, procId);
    return found<tagHPROC>(key);
}

tagHCS* hiHCS_find(const char* procId, uint32_t cssId)
{
    RHKey key;
    RHKey_cs(key, procId, cssId);
    return found<tagHCS>(key);
}

tagHPART* hiHPart_find(const char* procId, uint32_t cssId, const char* partName, uint32_t partNumber)
{
    RHKey key;
    RHKey_part(key, procId, partName, cssId, partNumber);
    return found<tagHPART>(key);
}

tagHCHPID* hiHChpid_find(const char* procId, uint32_t cssId, uint32_t chpid)
{
    RHKey key;
    // The builder takes chpid before cssId, the reverse of this function's parameters. Both are
    // uint32_t, so the compiler would accept them swapped.
    RHKey_chpid(key, procId, chpid, cssId);
    return found<tagHCHPID>(key);
}

tagHSWITCH* hiHSwitch_find(uint32_t switchNum)
{
    RHKey key;
    RHKey_switch(key, switchNum);
    return found<tagHSWITCH>(key);
}

tagHCU* hiHCu_find(uint32_t cuNumber)
{
    RHKey key;
    RHKey_cu(key, cuNumber);
    return found<tagHCU>(key);
}

tagHOPSYS* hiHOpsys_find(const char* opsysId)
{
    RHKey key;
    RHKey_opsys(key, opsysId);
    return found<tagHOPSYS>(key);
}

tagHEDT* hiHEDT_find(const char* opsysId, const char* edtId)
{
    RHKey key;
    RHKey_edt(key, opsysId, edtId);
    return found<tagHEDT>(key);
}

int32_t hi_noRHOM()
{
    return rh_noRHOM();
}

/*
 * Reads the processor-related data of a CTC control unit's devices from the host, one range read
 * per container with that container's processor id and CS id, and stops at the first failure; a
 * unit without devices causes no read.
 */
#include "hi/hsctc.h"

#include "hi/hdev.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"

int32_t hiFetchHDevProcSemilite(OCL containers, tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(HCu_isCTC(cu));
    int32_t rc = 0;
    for (int32_t c = 0, m = ocl_size(containers); c < m && !rh_failed(rc); ++c) {
        OCL devices = ocl_new(8);
        if (HCu_HDevSet(cu, &devices) > 0) {
            auto* container = reinterpret_cast<tagHCP*>(ocl_at(containers, c));
            rc = HDevProcs_readRangeFromHost(HCP_getHProc(container)->szProcId, HCP_getCSId(container), devices, true);
        }
        ocl_del(devices);
    }
    return rc;
}

// The connect of two coupling CHPIDs from values kept by the caller.
#include "main/ctc/cfdlgs.h"

#include "di/cfconninfo.h"

namespace {

// An end that needs no control unit gets CF_NO_CU whatever cuNumber holds, so a stale number kept
// by the caller cannot reach the request.
void setEnd(CFConnectionInfo& request, const CFEndValues& end)
{
    request.setHasCu(end.chpid, end.needsCu);
    request.setCuNum(end.chpid, end.needsCu ? end.cuNumber : CF_NO_CU);
    request.setDevNum(end.chpid, end.deviceNumber);
    request.setDevCount(end.chpid, end.deviceCount);
    request.setCanChangeCuNum(end.chpid, end.newCu);
}

} // namespace

// Opens no dialog and starts no unit of work of its own, unlike cfunits_connectInUnit, so a failed
// connect is not backed out here.
bool cfdlgs_connectCFChpids(HWND window, const CFEndValues& first, const CFEndValues& second, bool timingOnly)
{
    CFConnectionInfo request(first.chpid, second.chpid, timingOnly ? 1 : 0);
    setEnd(request, first);
    setEnd(request, second);
    return request.connect(window);
}

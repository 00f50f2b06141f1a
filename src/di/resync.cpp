#include "di/resync.h"

namespace {

std::vector<ResyncComGroupCall>& callLog()
{
    static std::vector<ResyncComGroupCall> calls;
    return calls;
}

} // namespace

void resync_comGroupCableAdjust(OCL controllers, tagSUBSYSTEM* subsystem)
{
    ResyncComGroupCall call{subsystem, {}};
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        call.controllers.push_back(reinterpret_cast<tagCONTROLLER*>(ocl_at(controllers, i)));
    callLog().push_back(std::move(call));
}

const std::vector<ResyncComGroupCall>& resync_comGroupCableAdjustLog()
{
    return callLog();
}

void resync_clearComGroupCableAdjustLog()
{
    callLog().clear();
}

/*
 * A copy request only appends the host device's pointer to one shared list and returns null; the
 * list grows until it is cleared.
 */
#include "di/volser.h"

namespace {

std::vector<tagHDEV*>& volserCopyCalls()
{
    static std::vector<tagHDEV*> calls;
    return calls;
}

} // namespace

tagDEVICE* diVOLSER_copyToPhysical(tagHDEV* device)
{
    volserCopyCalls().push_back(device);
    return nullptr;
}

const std::vector<tagHDEV*>& diVOLSER_copyToPhysicalLog()
{
    return volserCopyCalls();
}

void diVOLSER_clearCopyToPhysicalLog()
{
    volserCopyCalls().clear();
}

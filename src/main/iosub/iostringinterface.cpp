#include "main/iosub/iostringinterface.h"

void IOStringInterface::addDeviceInterface(const IODeviceInterface& interface, int32_t position,
                                           int32_t controllerIndex, int32_t segmentIndex)
{
    ioInsertAt(deviceInterfaces_, interface, position);
    controllerIndex_ = controllerIndex;
    segmentIndex_ = segmentIndex;
}

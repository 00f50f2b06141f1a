/*
 * Logs the crop mode and returns null whatever the mode.
 */
#include "graf/crop.h"

#include <string>

#include "objs/calllog.h"

void* crop(int32_t mode)
{
    calllog_record("crop " + std::to_string(mode));
    return nullptr;
}

#include "di/hdevupdate.h"

#include <string>

#include "objs/calllog.h"
#include "objs/fatal.h"

int32_t HDev_updateGroup(OCL hostDevices, const char* description, HWND /*window*/)
{
    LOCALASSERT(ocl_size(hostDevices) > 0 && description != nullptr);
    calllog_record("HDev_updateGroup(" + std::to_string(ocl_size(hostDevices)) + ",\"" + description + "\")");
    return 1;
}

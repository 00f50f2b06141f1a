// Stand-in of the device to OS configuration list that the device lists
// open; building the real one deletes it here.
#include "main/devos.h"

#include <cstdio>
#include <string>

#include "objs/calllog.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

int32_t g_devosResult = 0;

} // namespace

void standins_setDevosAnswer(int32_t result)
{
    g_devosResult = result;
}

int32_t devos_listDeviceOsConfigs(HWND /*owner*/, OCL devices)
{
    std::string line = "devos_listDeviceOsConfigs";
    for (tagHDEV* device : ocl_records<tagHDEV>(devices)) {
        char number[8] = {};
        std::snprintf(number, sizeof number, " %04X", static_cast<unsigned>(device->ulDevId >> 16));
        line += number;
    }
    calllog_record(line);
    return g_devosResult;
}

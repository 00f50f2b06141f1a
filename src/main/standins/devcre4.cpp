// Stand-ins of the connection of a string's devices to control units and
// of the pending string-interface connection, which the string interface
// dialogs build; building the real ones deletes them here.
#include "main/devcre4.h"

#include <cstdio>
#include <string>

#include "objs/calllog.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

int32_t g_connectResult = 0;
tagHOSINT* g_pending = nullptr;

} // namespace

void standins_setDevcre4Answer(int32_t result, tagHOSINT* pending)
{
    g_connectResult = result;
    g_pending = pending;
}

int32_t devcre4_connectDevicesToCUs(tagHOS* /*hos*/, OCL devices, tagDEVINT* /*devInt*/, const char* unitText,
                                    void* /*repopulation*/, HWND /*owner*/)
{
    std::string line = std::string("devcre4_connectDevicesToCUs \"") + unitText + "\"";
    for (tagHDEV* device : ocl_records<tagHDEV>(devices)) {
        char number[8] = {};
        std::snprintf(number, sizeof number, " %04X", static_cast<unsigned>(device->ulDevId >> 16));
        line += number;
    }
    calllog_record(line);
    return g_connectResult;
}

tagHOSINT* devcre4_pendingStringInterface()
{
    return g_pending;
}

void devcre4_clearPendingConnection()
{
    calllog_record("devcre4_clearPendingConnection");
    g_pending = nullptr;
}

// Stand-in of the attachment of an internal switch string's new devices to
// the switch's internal control units; building the real one deletes it
// here.
#include "main/devcre6.h"

#include <string>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

int32_t g_devcre6Result = 1;

} // namespace

void standins_setDevcre6Answer(int32_t result)
{
    g_devcre6Result = result;
}

int32_t devcre6_connectInternalSwitchDevices(HWND /*owner*/, OCL devices, char* uowText, size_t /*size*/)
{
    calllog_record("devcre6_connectInternalSwitchDevices " + std::to_string(ocl_size(devices)) + " " +
                   std::string(uowText));
    return g_devcre6Result;
}

// Stand-in of the device list of a serial CTC connection's control unit
// that the CTC connection dialog opens; building the real one deletes it
// here.
#include "main/devcre1.h"

#include <plat/text.h>

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

int32_t g_devcre1Result = 0;
bool g_devcre1Cancels = false;

} // namespace

void standins_setDevcre1Answer(int32_t result, bool cancels)
{
    g_devcre1Result = result;
    g_devcre1Cancels = cancels;
}

int32_t devcre1_runSctcDeviceList(HWND /*owner*/, tagSCTCCPINFO* /*connection*/, tagHCU* cu, int32_t* cancelled)
{
    char number[8] = {};
    wsprintf(number, "%04.4lX", cu != nullptr ? cu->ulCuNumber : 0);
    calllog_record(std::string("devcre1_runSctcDeviceList ") + number);
    if (cancelled != nullptr)
        *cancelled = g_devcre1Cancels ? 1 : 0;
    return g_devcre1Result;
}

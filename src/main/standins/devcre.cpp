// Stand-in of the control unit's device list that the device dialogs
// build; building the real one deletes it here.
#include "main/devcre.h"

#include <string>

#include "main/connect/conntexts.h"
#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

bool g_devicesChanged = false;

} // namespace

void standins_setDevcreAnswer(bool changed)
{
    g_devicesChanged = changed;
}

bool devcre_listControlUnitDevices(HWND /*owner*/, tagHCU* hcu)
{
    calllog_record("devcre_listControlUnitDevices " + conntexts_hex("%04.4X", hcu->ulCuNumber));
    return g_devicesChanged;
}

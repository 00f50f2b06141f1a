// Stand-ins of the live status dialogs; building the real ones deletes them
// here.
#include "main/iostatus.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

// Read by iostatus_showControlUnitStatus alone; the other status calls have no preset answer.
bool g_statusReload = false;

} // namespace

void standins_setIostatusAnswer(bool reload)
{
    g_statusReload = reload;
}

// The type is read through a cast to tagHEADER, so object must be null or point to a record that
// begins with that header. The result is 0 in either case.
int32_t iostatus_showSystemStatus(HWND /*owner*/, void* object)
{
    const auto* header = static_cast<const tagHEADER*>(object);
    calllog_record("iostatus_showSystemStatus(" +
                   (header == nullptr ? std::string("none") : std::to_string(header->type)) + ")");
    return 0;
}

void iostatus_showChpidStatus(HWND /*owner*/, tagHCHPID* chpid)
{
    calllog_record("iostatus_showChpidStatus(" +
                   (chpid == nullptr ? std::string("none") : std::to_string(chpid->ulChpid)) + ")");
}

bool iostatus_showControlUnitStatus(HWND /*owner*/, tagHCU* hcu)
{
    calllog_record("iostatus_showControlUnitStatus(" +
                   (hcu == nullptr ? std::string("none") : std::to_string(hcu->ulCuNumber)) + ")");
    return g_statusReload;
}

void iostatus_showDeviceStatus(HWND /*owner*/, tagHDEV* device)
{
    // The upper 16 bits of ulDevId are logged, in decimal: 0x01900000 appears as 400.
    calllog_record("iostatus_showDeviceStatus(" +
                   (device == nullptr ? std::string("none") : std::to_string(device->ulDevId >> 16)) + ")");
}

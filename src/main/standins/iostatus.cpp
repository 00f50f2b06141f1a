// Stand-ins of the live status dialogs; building the real ones deletes them
// here.
#include "main/iostatus.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records.h"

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

// Stand-ins of the device lists of an OS configuration and of an esoteric
// group that the OS configurations dialog opens; building the real ones
// deletes them here.
#include "main/opsys/osdevlst.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

bool g_osdevlstChanged = false;

} // namespace

void standins_setOsdevlstAnswer(bool changed)
{
    g_osdevlstChanged = changed;
}

bool osdevlst_listOsDevices(HWND /*owner*/, tagHOPSYS* opsys)
{
    calllog_record(std::string("osdevlst_listOsDevices ") + opsys->szId);
    return g_osdevlstChanged;
}

bool osdevlst_listEsotericDevices(HWND /*owner*/, tagHESOTERIC* esoteric)
{
    calllog_record(std::string("osdevlst_listEsotericDevices ") + esoteric->szName);
    return g_osdevlstChanged;
}

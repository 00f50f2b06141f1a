// Stand-ins of the unit dialogs that EDIT_STRING opens; building the real
// ones deletes them here.
#include "main/ctrl/unitdialogs.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_phys.h"
#include "standin_answers.h"

namespace {

int32_t g_unitResult = 0;

int32_t recorded(const char* call, const char* name)
{
    calllog_record(std::string(call) + " " + name);
    return g_unitResult;
}

} // namespace

void standins_setStrunitsAnswer(int32_t result)
{
    g_unitResult = result;
}

int32_t devcre_createUnit(HWND /*owner*/, tagHOS* hos)
{
    return recorded("devcre_createUnit", hos->szName);
}

int32_t devcre_editUnit(HWND /*owner*/, tagUNIT* unit)
{
    return recorded("devcre_editUnit", unit->szName);
}

int32_t devcre_showUnitsDevices(HWND /*owner*/, tagHOS* hos)
{
    return recorded("devcre_showUnitsDevices", hos->szName);
}

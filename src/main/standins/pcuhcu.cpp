// Stand-in of the CU-to-processor definition dialog of the controller
// dialogs; building the real one deletes it here.
#include <cstdio>
#include <string>

#include "di/hcuchpidlist.h"
#include "di/objname.h"
#include "main/pcuhcu.h"
#include "objs/calllog.h"
#include "objs/records.h"
#include "standin_answers.h"

namespace {

int32_t g_confirmed = 1;

} // namespace

void standins_setPcuhcuAnswer(int32_t confirmed)
{
    g_confirmed = confirmed;
}

int32_t pcuhcu_editPendingCuProcAttrs(HWND /*owner*/, HCuChpidList& list, const std::vector<tagHCU*>& cus,
                                      const std::vector<tagHCP*>& hcps, int32_t /*flag*/, LPCSTR templateName,
                                      int32_t helpId)
{
    char cu[8];
    std::snprintf(cu, sizeof cu, "%04X", cus.empty() ? 0u : static_cast<unsigned>(cus.front()->ulCuNumber));
    std::string line = std::string("pcuhcu_editPendingCuProcAttrs(") + templateName + ", " + std::to_string(helpId) +
                       ", " + cu + " of " + std::to_string(cus.size()) + ", " +
                       (hcps.empty() ? "none" : HCP_getId(hcps.front())) + " of " + std::to_string(hcps.size());
    if (list.getPendingChpid() != nullptr)
        line += std::string(", pending ") + nameObjectBarTextPtr(list.getPendingChpid());
    calllog_record(line + ")");
    return g_confirmed;
}

// Stand-ins of the CHPID access and candidate list dialog and the device
// explicit candidate list dialog; building the real ones deletes them here.
#include "main/partlists.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

bool g_chpidListsOK = true;
bool g_deviceListsOK = true;

std::string partitionNameOf(const tagHPART* part)
{
    return part == nullptr ? "none" : part->szName;
}

} // namespace

bool macpart_updateChpidAccessCandLists(HWND /*owner*/, tagHCP* /*hcp*/, tagHPART* part)
{
    calllog_record("macpart_updateChpidAccessCandLists(" + partitionNameOf(part) + ")");
    return g_chpidListsOK;
}

int32_t devcre1_runExplicitCandidateList(HWND /*owner*/, tagHPART* part)
{
    calllog_record("devcre1_runExplicitCandidateList(" + partitionNameOf(part) + ")");
    return g_deviceListsOK ? 1 : 0;
}

void standins_setPartlistsAnswer(bool chpidListsOK, bool deviceListsOK)
{
    g_chpidListsOK = chpidListsOK;
    g_deviceListsOK = deviceListsOK;
}

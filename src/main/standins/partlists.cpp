// Stand-in of the CHPID access and candidate list dialog; building the real
// one deletes it here.
#include "main/partlists.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

bool g_chpidListsOK = true;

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

void standins_setPartlistsAnswer(bool chpidListsOK)
{
    g_chpidListsOK = chpidListsOK;
}

/*
 * The s_NuboController destructor releases the controller's lists and proposal area; the entries
 * of moves go before the list that holds them.
 */
#include "di/nuborows.h"

#include "di/nubo.h"
#include "objs/op.h"

namespace {

void nuborows_deleteList(OCL& list)
{
    if (list != nullptr)
        list = ocl_del(list);
}

} // namespace

s_NuboController::~s_NuboController()
{
    nubo_deleteAll(devices);
    nubo_deleteAll(cus);
    nubo_deleteAll(ports);
    op_freeMem(proposalArea);
    nuborows_deleteList(serialCus);
    nuborows_deleteList(appliedCus);
    if (moves != nullptr)
        Nubo_RecordDeleteEntries(moves);
    nuborows_deleteList(moves);
}

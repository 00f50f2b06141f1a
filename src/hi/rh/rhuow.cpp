// The units of work as far as the call path marks them: the pending new
// change or commit-with-new-change, and the group actions' queue.
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"

namespace {

int32_t g_pendingMark = 0;
bool g_groupOpen = false;
std::vector<std::vector<uint8_t>> g_groupQueue;

} // namespace

void rhSetInitchange()
{
    g_pendingMark = 1;
}

void rhSetCommitInitchange()
{
    g_pendingMark = 2;
}

int32_t rhTakePendingChangeMark()
{
    const int32_t mark = g_pendingMark;
    g_pendingMark = 0;
    return mark;
}

int32_t rhGroupActionIsOpen()
{
    return g_groupOpen ? 1 : 0;
}

void rhGroupActionBegin()
{
    LOCALASSERT(!g_groupOpen);
    g_groupOpen = true;
}

void rhGroupActionQueue(const uint8_t* request, uint32_t parameterLength)
{
    LOCALASSERT(g_groupOpen);
    g_groupQueue.emplace_back(request, request + IOBUF_OVERHEAD + parameterLength);
}

uint32_t rhGroupActionQueued()
{
    return static_cast<uint32_t>(g_groupQueue.size());
}

void rhGroupActionEnd()
{
    LOCALASSERT(g_groupOpen);
    g_groupOpen = false;
    // Sending a queued group is not built: nothing may have been queued.
    const bool empty = g_groupQueue.empty();
    g_groupQueue.clear();
    LOCALASSERT(empty);
}

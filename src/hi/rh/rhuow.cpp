// The units of work: the host change of the configuration's data set, the
// pending new change or commit-with-new-change that the call path marks on
// the next request, and the group actions' queue.
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace {

constexpr uint32_t GROUP_MIN_ROOM = 32;

int32_t g_pendingMark = 0;
bool g_groupOpen = false;
int32_t g_sendAtOnce = 0;
std::vector<std::vector<uint8_t>> g_groupQueue;

uint32_t sendChange(uint32_t function, const char* name, uint32_t capacity)
{
    std::vector<uint8_t> request(IOBUF_OVERHEAD, 0);
    rhInitHRB(request.data() + IOBUF_HRB_OFFSET, function, HRB_UPKO);
    rhCopyBlankPadded(reinterpret_cast<char*>(request.data() + IOBUF_HRB_OFFSET + HRB_APPLICATION), name,
                      HRB_APPLICATION_LEN);
    std::vector<uint8_t> reply(capacity + IOBUF_OVERHEAD, 0);
    return rhCallHOM(request.data(), 0, reply.data(), capacity, 0);
}

} // namespace

uint32_t rhInitChange()
{
    g_pendingMark = 0;
    if (getConfigIsProd())
        return static_cast<uint32_t>(RH_RC_PROD_FILE);
    if (getTreatPWSAsReadOnly())
        return RH_RC_READ_ONLY;
    // A UPKO open to several users takes a host change of its own only
    // from automatic configuration.
    if (!getInAutoconfig() && rhIOI_isMuaEnabled(fMgmt_getUPKOName()))
        return RH_RC_MUA_ENABLED;
    return sendChange(HRB_INITCHANGE, "HRB_INITCHANGE", RH_IOI_SIZE);
}

uint32_t rhCommit()
{
    if (g_pendingMark == 2)
        g_pendingMark = 0;
    return sendChange(HRB_COMMIT, "HRB_COMMIT", RH_IOI_SIZE);
}

uint32_t rhBackout()
{
    if (g_pendingMark == 2)
        g_pendingMark = 0;
    // A production file's unit began no host change and sent no update (the
    // call path refuses them), and its cache is the file's own: a refused
    // unit has nothing to back out on the host.
    if (getConfigIsProd())
        return 0;
    rhResetLocalCache();
    return sendChange(HRB_BACKOUT, "HRB_BACKOUT", RH_IOI_SIZE);
}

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

RhSendAtOnce::RhSendAtOnce()
{
    ++g_sendAtOnce;
}

RhSendAtOnce::~RhSendAtOnce()
{
    --g_sendAtOnce;
}

int32_t rhGroupActionQueues()
{
    return g_groupOpen && g_sendAtOnce == 0 ? 1 : 0;
}

int32_t rhGroupActionStart(uint32_t expected)
{
    LOCALASSERT(!g_groupOpen && g_groupQueue.empty());
    g_groupOpen = true;
    g_groupQueue.reserve(expected > GROUP_MIN_ROOM ? expected : GROUP_MIN_ROOM);
    return 0;
}

uint32_t rhGroupActionQueue(const uint8_t* request, uint32_t parameterLength)
{
    LOCALASSERT(g_groupOpen);
    g_groupQueue.emplace_back(request, request + IOBUF_RECORDS_OFFSET + parameterLength);
    return RH_QUEUED;
}

uint32_t rhGroupActionQueued()
{
    return static_cast<uint32_t>(g_groupQueue.size());
}

int32_t rhGroupActionEnd(uint32_t* count)
{
    LOCALASSERT(g_groupOpen);
    g_groupOpen = false;
    *count = 0;
    // Sending a queued group is not built, as no caller queues one yet.
    const bool empty = g_groupQueue.empty();
    g_groupQueue.clear();
    LOCALASSERT(empty);
    return 0;
}

int32_t rhIDIFunc_isDelete(uint32_t function)
{
    return function == HRB_DELETE ? 1 : 0;
}

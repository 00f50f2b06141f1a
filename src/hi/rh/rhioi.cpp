#include "hi/rhioi.h"

#include <cstring>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

constexpr uint32_t IOI_MUA_FLAG = 448;

} // namespace

int32_t rhIOI_isMuaEnabled(const char* name)
{
    LOCALASSERT(name != nullptr);
    std::vector<uint8_t> request(IOBUF_OVERHEAD, 0);
    uint8_t* hrb = request.data() + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_IVIEW, HRB_UPKO);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "HRB_IVIEW(named UPKO)", HRB_APPLICATION_LEN);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), name, HRB_USE_UPKO_LEN);
    std::vector<uint8_t> reply(RH_IOI_SIZE + IOBUF_OVERHEAD, 0);
    if (rh_failed(static_cast<int32_t>(rhCallHOM(request.data(), 0, reply.data(), RH_IOI_SIZE, 0))))
        return 0;
    // A reply without the whole record tells nothing of the flag.
    const uint8_t* record = reply.data() + IOBUF_RECORDS_OFFSET;
    if (le_get32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_NR) == 0 || !rhMemEqual(record, "IOI ", 4) ||
        rhHOMRecLength(record) < RH_IOI_SIZE)
        return 0;
    return record[IOI_MUA_FLAG] == 'Y' ? 1 : 0;
}

uint32_t rhIOI_callWithReply(uint8_t* request, uint32_t parameterLength, uint8_t** holder)
{
    LOCALASSERT(request != nullptr && holder != nullptr);
    const int32_t display = getShowAllMsgs();
    setShowAllMsgs(0);
    rhKeepOutputOnError();
    *holder = nullptr;
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, holder, 0);
    setShowAllMsgs(display);
    if (*holder != nullptr) {
        const uint8_t* hrb = *holder + IOBUF_HRB_OFFSET;
        const uint32_t returnCode = le_get32(hrb + HRB_RETURN_CODE);
        if (le_get32(hrb + HRB_MSG_NR) != 0 && (returnCode == 0 || returnCode == 4))
            rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    }
    return rc;
}

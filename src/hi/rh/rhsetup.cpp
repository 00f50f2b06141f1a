// The host session's start and end: logon through the session library, the
// setup exchange that brings back the host's session information record
// (HSI), the version check, and the termination.
#include <cstring>
#include <vector>

#include "hi/rh0.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "rhbind.h"

namespace {

void* g_session = nullptr;

constexpr int32_t TRACE_SETUP = 40001;
constexpr int32_t FEATURE_IQD_CHANNELS = 33;

// A request buffer for `records` bytes of records, its HRB filled.
std::vector<uint8_t> requestBuffer(uint32_t records, uint32_t function, const char* application)
{
    std::vector<uint8_t> buffer(records + IOBUF_OVERHEAD, 0);
    uint8_t* hrb = buffer.data() + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, HRB_SESSION);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), application, HRB_APPLICATION_LEN);
    return buffer;
}

// The setup's own session information record.
void fillHSI(uint8_t* hsi)
{
    std::memcpy(hsi, "HSI ", 4);
    le_put32(hsi + HOMREC_LENGTH, HSI_SIZE);
    hsi[HSI_ENVIRONMENT] = 'E';
    hsi[HSI_REQUEST_FLAG] = 'Y';
    hsi[HSI_CAPABILITIES] = HSI_OUR_CAPABILITIES;
}

// The HSI record of a successful setup reply becomes the session's; false
// (traced, nothing kept) for a reply without one: the host's bad data.
bool keepHSI(const uint8_t* reply)
{
    const uint8_t* hrb = reply + IOBUF_HRB_OFFSET;
    const uint8_t* hsi = reply + IOBUF_RECORDS_OFFSET;
    if (le_get32(hrb + HRB_DATA_NR) < 1 || !rhHOMRecTypeIs(hsi, "HSI ") || le_get32(hsi + HOMREC_LENGTH) < HSI_SIZE) {
        obuTrace(TRACE_SETUP, __FILE__, __LINE__, "a setup reply of %lu records without the session's record",
                 static_cast<unsigned long>(le_get32(hrb + HRB_DATA_NR)));
        return false;
    }
    rhStoreSessionHSI(hsi);
    const uint32_t major = le_get32(hsi + HSI_MAJOR) & 0xFFFF;
    const uint32_t minor = le_get32(hsi + HSI_MINOR) & 0xFFFF;
    objs_setCurrentHOMVersion(static_cast<int32_t>(rhPackVersion(major, minor)));
    return true;
}

} // namespace

void* rhSessionHandle()
{
    return g_session;
}

uint32_t rhInitHOM_TCPIP(const char* host, uint16_t port, const char* userId, const char* password,
                         const char* jobSkeleton, int32_t* messages)
{
    *messages = 0;
    if (getRunningStandalone())
        return static_cast<uint32_t>(RH_RC_STANDALONE);
    rhClearSessionLoss();
    const int32_t rc = rh0_tlogon(host, port, userId, password, jobSkeleton, &g_session);
    return rhSetupHOM(rc, messages);
}

uint32_t rhSetupHOM(int32_t logonResult, int32_t* messages)
{
    if (logonResult != 0) {
        rhShowSessionError(logonResult);
        *messages = 1;
        return RH_LOGON_FAILED;
    }
    setConvHandle(g_session);
    std::vector<uint8_t> request = requestBuffer(HSI_SIZE, HRB_SETUP, "HRB_SETUP");
    fillHSI(request.data() + IOBUF_RECORDS_OFFSET);
    std::vector<uint8_t> reply(HSI_SIZE + IOBUF_OVERHEAD, 0);
    const uint32_t rc = rhCallHOM(request.data(), HSI_SIZE, reply.data(), HSI_SIZE, 1);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    if (!keepHSI(reply.data()))
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    const uint32_t checked = rhCheckHOMVersion();
    if (checked == static_cast<uint32_t>(RH_RC_BAD_HOST_DATA)) {
        objs_setCurrentHOMVersion(0);
        return checked;
    }
    if ((checked & 0xFFFF) == 0) {
        const uint8_t* hsi = rh_getGlpHSI();
        const uint32_t kind = le_get32(hsi + HSI_HOST_KIND);
        const uint32_t refused = hsi[HSI_ENVIRONMENT] != 'E' ? RH_WRONG_ENVIRONMENT
                                 : kind != 1 && kind != 2    ? RH_WRONG_HOST_KIND
                                                             : 0;
        if (refused) {
            objs_setCurrentHOMVersion(0);
            return refused;
        }
    }
    setNLTHandlesIQDx(rhomSupports(FEATURE_IQD_CHANNELS));
    return checked ? checked : rc;
}

int32_t rhInitHOM_cleanUp(int32_t flag)
{
    return flag ? rh0_logoff(&g_session) : 0;
}

uint32_t rhTerminateHOM()
{
    rhClearSessionHSI();
    std::vector<uint8_t> request = requestBuffer(0, HRB_TERMINATE, "HRB_TERMINATE [rhTerminateHOM()]");
    std::vector<uint8_t> reply(IOBUF_OVERHEAD, 0);
    const uint32_t rc = rhCallHOM(request.data(), 0, reply.data(), 0, 1);
    setNLTHandlesIQDx(1);
    return rc;
}

int32_t rhTermHOM()
{
    uint32_t rc = 0;
    // After a logoff there is no conversation left to terminate.
    if (!getRunningStandalone() && g_session != nullptr) {
        if (!getCannotContinue())
            rc = rhTerminateHOM();
        const int32_t logoff = rh0_logoff(&g_session);
        if (rc == 0)
            rc = static_cast<uint32_t>(logoff);
    }
    rhUnbindSessionLibrary();
    return static_cast<int32_t>(rc != 0 ? rc | 0x80000000u : 0);
}

#include "hi/hilogon.h"

#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "hi/hiupko.h"
#include "hi/rh0.h"
#include "hi/rhsession.h"
#include "hi/swqinfo.h"
#include "objs/oglobals.h"
#include "objs/status.h"

namespace {

// The first host level whose CHPID types come from the host.
constexpr int32_t FEATURE_HOST_CHPID_TYPES = 12;

uint32_t loadHostTables()
{
    if (hi_rhomSupports(FEATURE_HOST_CHPID_TYPES) == 0) {
        if (const int32_t rc = chpidTypeSet_createFromHOST(); rh_failed(rc))
            return static_cast<uint32_t>(rc);
    }
    return static_cast<uint32_t>(SWQInfo::refreshAll());
}

// The transport's word on the key it speaks with, shown once on the status
// line after the logon: the user should know when a conversation could be
// read by anyone holding the program.
void showKeyNotice()
{
    char notice[512];
    if (rh0_keyNotice(notice, sizeof notice) > 0)
        msgstack_showNotice(notice);
}

} // namespace

uint32_t hiLogon_TCPIP(const char* host, uint16_t port, const char* userId, const char* password,
                       const char* jobSkeleton, int32_t* messages)
{
    const uint32_t rc = rhInitHOM_TCPIP(host, port, userId, password, jobSkeleton, messages);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    // A new session has no UPKO open yet.
    hiUPKO_reset();
    // After the tables, whose own status messages would take the notice away.
    const uint32_t loaded = loadHostTables();
    if (!rh_failed(static_cast<int32_t>(loaded)))
        showKeyNotice();
    return loaded;
}

uint32_t hiLogon_APPC(const char*, const char*, const char*, int32_t* messages)
{
    *messages = 0;
    if (getRunningStandalone())
        return static_cast<uint32_t>(RH_RC_STANDALONE);
    return RH_LOGON_FAILED;
}

int32_t hiLogon_cleanUp(uint32_t code)
{
    if (!rh_failed(static_cast<int32_t>(code)))
        return 0;
    return rhInitHOM_cleanUp(1);
}

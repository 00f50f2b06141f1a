// The entry to the performance data: the client made on first use with the
// credentials question installed, the object mapped to its resource, and
// the request's page opened in the browser.
#include "main/perf/tpxc.h"

#include <memory>

#include "di/gen.h"
#include "di/osystem.h"
#include "di/tpxclient.h"
#include "di/tpxrequest.h"
#include "di/tpxres.h"
#include "main/perf/tpxcred.h"
#include "main/perf/tpxmap.h"
#include "objs/fmgmt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"

bool tpxc_isPerformanceDataAvailable()
{
    return getRunningStandalone() == 0 && fMgmt_getFilesOpen() && OSystem::isSASIDataAvailable();
}

HINSTANCE tpxc_showPerformanceData(HWND owner, void* object)
{
    // A command that reached here while its item is grey opens nothing.
    if (!tpxc_isPerformanceDataAvailable())
        return nullptr;
    TpxClient* client = TpxClient::getInstance();
    if (client == nullptr) {
        gen_messageWarning(RingString(MSGID_KWB_IS_NOT_ABLE_TO));
        return nullptr;
    }
    if (client->getUsernamePasswordQuery() == nullptr)
        client->setUsernamePasswordQuery(new TpxUsernamePasswordQuery());
    std::unique_ptr<TpxResourceIdentifier> identifier;
    const TpxRequestType* type = &TpxRequestType::ROOT;
    if (object != nullptr) {
        const std::unique_ptr<TpxMapper> mapper(tpxmap_createMapper(owner, client, object));
        identifier.reset(mapper->getResourceIdentifier());
        if (!identifier)
            return nullptr;
        type = &TpxRequestType::LISTMETRICS;
    }
    const std::unique_ptr<TpxRequest> request(TpxRequest::newRequest(identifier.get(), *type));
    return client->launchRequest(owner, request.get());
}

void tpxc_reset()
{
    TpxResource::resetCache();
    TpxClient::reset();
}

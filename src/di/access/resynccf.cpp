// The refresh's new coupling-facility CHPID pairs cabled to each other.
#include <utility>

#include "di/connect.h"
#include "di/path.h"
#include "di/resynclinks.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hirefresh.h"
#include "objs/imt.h"
#include "objs/status.h"

namespace resynccf {
namespace {

constexpr int32_t kResyncCFTrace = 1329;

} // namespace
} // namespace resynccf

// Works through the new pairs and cables those with both ends bound to channel paths. An
// unsuitable pair is passed over silently; only a refusal at the final connect is traced.
void resync_connectCFChpids()
{
    OCL pairs = nullptr;
    const int32_t total = hiNewCFHChpidHChpidLinkSet(&pairs);
    startProgressIndicator("UPKO resynchronization: CF CHPID to CHPID connection", 0, PROGRESS_COUNT, 1);
    for (int32_t i = 0; i < total; ++i) {
        // Updated before the checks, so that skipped pairs move the indicator too.
        updateProgressIndicator(static_cast<uint32_t>(i + 1));
        const auto* link = reinterpret_cast<const HObjLinkTriple*>(ocl_at(pairs, i));
        if (!resync_linkJoins(link, TYPE_HCHPID, TYPE_HCHPID))
            continue;
        auto* sender = static_cast<tagHCHPID*>(link->first);
        auto* receiver = static_cast<tagHCHPID*>(link->second);
        // One end in the current view is enough; the pair is dropped only when both lie outside
        // it.
        if (!HChpid_inCurrentView(sender) && !HChpid_inCurrentView(receiver))
            continue;
        // The host may list a pair in either order, while path_connectCFPath is given the sender
        // first. A pair listed as receiver, sender is turned round here.
        if (HChpid_isCFreceiverType(sender))
            std::swap(sender, receiver);
        // The null tests come first because canConnectPaths is handed both paths.
        if (sender->lpPath == nullptr || receiver->lpPath == nullptr ||
            !canConnectPaths(sender->lpPath, receiver->lpPath, nullptr))
            continue;
        // The host's pair and the plant disagree: the pair stays uncabled.
        if (!path_connectCFPath(sender->lpPath, receiver->lpPath))
            obuTrace(resynccf::kResyncCFTrace, __FILE__, __LINE__, "CF pair %02lX and %02lX not connected",
                     static_cast<unsigned long>(sender->ulChpid), static_cast<unsigned long>(receiver->ulChpid));
    }
    endProgressIndicator();
}

// The crossbar switch report limiter, shared by the printed and the
// structured crossbar switch report.
#include "graf/crossbarreportlimiter.h"

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/machine.h"
#include "graf/reportoptions.h"
#include "graf/rptsw.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

namespace {

// Decides whether a crossbar switch belongs in a limited report by following its cabling both
// ways. accepts() walks up from the ports and down from the links, and the objects found there add
// bits to matchedKinds_ if the limits list them. The switch's own listing is added last, and the
// bits together with the unrestricted kinds have to be complete. Since the helpers only add bits,
// accepts() clears them before each walk.
constexpr int32_t CROSSBAR_ALL_KINDS = 0x1f;

} // namespace

CrossbarReportLimiter::CrossbarReportLimiter(ReportOptions* options) : ReportLimiter(options, CROSSBAR_LIMITER_KINDS) {}

bool CrossbarReportLimiter::accepts(const void* object)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    const auto* crossbar = static_cast<const tagSWITCH*>(object);
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    matchedKinds_ = 0;
    for (int32_t i = 0; i < rpt_sw_portCount(crossbar); ++i)
        walkChannelInterface(crossbar->lpPorts[i]);
    for (int32_t j = 0; j < rpt_sw_linkCount(crossbar); ++j)
        walkControlUnitInterface(crossbar->lpLinks[j]);
    matchedKinds_ |= isListed(options->limitObjects[LIMIT_CROSSBARS], crossbar, LIMIT_BIT_CROSSBARS);
    // With unrestrictedKinds 0x17 the switch must match bit 0x08, as 0x17 | 0x08 is 0x1f.
    return (matchedKinds_ | unrestrictedKinds) == CROSSBAR_ALL_KINDS;
}

void CrossbarReportLimiter::markObject(const void* object)
{
    const auto* record = static_cast<const tagHEADER*>(object);
    switch (record->type) {
    case TYPE_CONTROLLER:
        matchedKinds_ |= isListed(options->limitObjects[LIMIT_CONTROLLERS], object, LIMIT_BIT_CONTROLLERS);
        return;
    case TYPE_DIRLINK:
        // The limits list whole switches, so the link is followed through its socket to the
        // director before the lookup.
        matchedKinds_ |= isListed(options->limitObjects[LIMIT_SWITCHES],
                                  static_cast<const tagDIRLINK*>(object)->lpDirSoc->lpDir, LIMIT_BIT_SWITCHES);
        return;
    case TYPE_HPROC:
        matchedKinds_ |= isListed(options->limitObjects[LIMIT_PROCESSORS], object, LIMIT_BIT_PROCESSORS);
        return;
    default:
        return;
    }
}

// Turns a cable end into the object that the limits can list: an interface into its controller, a
// path into a current processor of its machine. A machine with no current processor adds nothing.
void CrossbarReportLimiter::markUpperEnd(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CUINT:
        markObject(cuInt_getController(reinterpret_cast<const tagCUINT*>(object)));
        return;
    case TYPE_DIRLINK:
        markObject(object);
        return;
    case TYPE_PATH:
        if (const tagHPROC* processor = machine_firstCurrentHProc(reinterpret_cast<const tagPATH*>(object)->lpMachine))
            markObject(processor);
        return;
    default:
        // A crossbar link or port, or whatever else a file cables there:
        // nothing the limiter lists.
        return;
    }
}

void CrossbarReportLimiter::walkChannelInterface(const tagPORT* port)
{
    const tagHEADER* from = cable_cameFrom(port);
    if (from == nullptr)
        return;
    // The logical upper object and the physical cabling are both marked, as they can lead to
    // different objects. A repeated mark does no harm, since the bits are ORed.
    if (const tagHEADER* upper = rpt_sw_upperObject(port))
        markUpperEnd(upper);
    if (from->type != TYPE_CONNECTOR) {
        markUpperEnd(from);
        return;
    }
    // The chain is climbed only if the connector's lower side is this port; otherwise the logical
    // mark above is all the port adds.
    if (reinterpret_cast<const tagCONNECTOR*>(from)->lpLower != reinterpret_cast<const tagHEADER*>(port))
        return;
    CmIntWalk walk("CrossbarReportLimiter::walkChannelInterface");
    // Connectors are passed over without a mark; the first other object above them is marked after
    // the loop.
    while (from != nullptr && from->type == TYPE_CONNECTOR) {
        walk.step();
        from = reinterpret_cast<const tagCONNECTOR*>(from)->lpUpper;
    }
    if (from != nullptr)
        markUpperEnd(from);
}

void CrossbarReportLimiter::walkControlUnitInterface(const tagLINK* link)
{
    for (int32_t e = 0; e < rpt_sw_linkedEndCount(link); ++e) {
        // The logical object below the end counts, not the end itself, and just when it is a
        // control unit interface.
        const tagHEADER* below = cmInt_logSub(rpt_sw_linkedEnd(link, e));
        if (below == nullptr || below->type != TYPE_CUINT)
            continue;
        markObject(cuInt_getController(reinterpret_cast<const tagCUINT*>(below)));
    }
}

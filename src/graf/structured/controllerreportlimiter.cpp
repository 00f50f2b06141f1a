// The controller report limiter, shared by the printed and the structured
// controller report.
#include "graf/controllerreportlimiter.h"

#include "di/cable.h"
#include "di/hiterat.h"
#include "di/view.h"
#include "graf/reportoptions.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

// Decides whether a controller belongs in a limited report by collecting one bit for each kind of
// limit it meets. accepts() walks the segments, marks what is cabled above their channel
// interfaces and the processors their control units attach to, and adds the controller's own
// match. All the helpers add to matchedKinds_, so it has to be cleared before each walk.
constexpr int32_t CONTROLLER_ALL_KINDS = 0x1f;

int32_t limiter_count(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

} // namespace

ControllerReportLimiter::ControllerReportLimiter(ReportOptions* options)
    : ReportLimiter(options, CONTROLLER_LIMITER_KINDS)
{
}

bool ControllerReportLimiter::accepts(const void* object)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    const auto* controller = static_cast<const tagCONTROLLER*>(object);
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    matchedKinds_ = 0;
    for (int32_t s = 0; s < limiter_count(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        for (int32_t a = 0; a < limiter_count(segment->vlaCAs); ++a) {
            const auto* adapter = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, a));
            for (int32_t i = 0; i < limiter_count(adapter->vlaCuInts); ++i)
                markCableOrigin(reinterpret_cast<const tagCUINT*>(vla_get(adapter->vlaCuInts, i)));
        }
        markSegmentProcessors(segment);
    }
    matchedKinds_ |= limitationMatch(controller);
    // With unrestrictedKinds 0x1D the controller must match bit 0x02, as 0x1D | 0x02 is 0x1f.
    return (matchedKinds_ | unrestrictedKinds) == CONTROLLER_ALL_KINDS;
}

// Other types leave the bits as they are, so markCableOrigin can pass on whatever it finds at the
// end of a cable.
void ControllerReportLimiter::markObject(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PORT:
        matchedKinds_ |= limitationMatch(object);
        return;
    default:
        return;
    }
}

void ControllerReportLimiter::markCableOrigin(const tagCUINT* interface)
{
    const tagHEADER* origin = cable_cameFrom(interface);
    if (origin == nullptr)
        return;
    // The climb starts when the connector's lower side is this interface. For connector A below
    // connector B below port P, it marks A and B, and P is marked after the loop. A connector that
    // names another lower object is marked alone.
    if (origin->type == TYPE_CONNECTOR &&
        reinterpret_cast<const tagCONNECTOR*>(origin)->lpLower == reinterpret_cast<const tagHEADER*>(interface)) {
        while (origin != nullptr && origin->type == TYPE_CONNECTOR) {
            markObject(origin);
            origin = reinterpret_cast<const tagCONNECTOR*>(origin)->lpUpper;
        }
    }
    if (origin != nullptr)
        markObject(origin);
}

void ControllerReportLimiter::markSegmentProcessors(const tagSEGMENT* segment)
{
    OclTemplate<tagHCU> units(8);
    segment_HCuSet(segment, units.getOclRef());
    for (int32_t i = 0; i < units.size(); ++i) {
        const tagHCU* unit = units.at(i);
        for (int32_t p = 0; p < limiter_count(unit->vlaHCuProcs); ++p) {
            const auto* attachment = reinterpret_cast<const tagHCUPROC*>(vla_get(unit->vlaHCuProcs, p));
            // A processor outside the current view does not count, even if it is listed in the
            // limits.
            if (attachment->lpHProc != nullptr && HProc_inCurrentView(attachment->lpHProc))
                matchedKinds_ |= limitationMatch(attachment->lpHProc);
        }
    }
}

// The string report limiter, shared by the printed and the structured
// string report.
#include "graf/hosreportlimiter.h"

#include "di/find.h"
#include "di/hiterat.h"
#include "graf/reportoptions.h"
#include "hi/hdev.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"

namespace {

// Compared for equality, so a mask that lacks one of the five low bits still leads to the device
// walk.
constexpr int32_t HOS_ALL_KINDS = 0x1f;

} // namespace

HosReportLimiter::HosReportLimiter(ReportOptions* options) : ReportLimiter(options, HOS_LIMITER_KINDS) {}

// Under a limited scope, goes from the string to its devices, their control units and the
// controllers found for those. The first controller that matches accepts the string; a string
// without devices is rejected.
bool HosReportLimiter::accepts(const void* object)
{
    if (options->scope != REPORT_SCOPE_LIMITED || unrestrictedKinds == HOS_ALL_KINDS)
        return true;
    const auto* string = static_cast<const tagHOS*>(object);
    RECORD_CHECK(string, TYPE_HOS);
    OclTemplate<tagHDEV> devices(64);
    hos_HDevSet(string, devices.getOclRef());
    for (int32_t d = 0; d < devices.size(); ++d) {
        OclTemplate<tagHCU> units(8);
        hiHDev_HCuSet(devices.at(d), units.getOclRef());
        for (int32_t u = 0; u < units.size(); ++u) {
            // A control unit may have no controller; it is passed over and the search goes on.
            const tagCONTROLLER* controller = HCu_findController(units.at(u));
            if (controller != nullptr && limitationMatch(controller) != 0)
                return true;
        }
    }
    return false;
}

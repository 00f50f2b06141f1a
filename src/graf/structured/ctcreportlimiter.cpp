// The CTC report limiter, shared by the printed and the structured report.
#include "graf/ctcreportlimiter.h"

#include "di/sctcinfo.h"
#include "graf/reportoptions.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t CTC_ALL_KINDS = 0x1f;

} // namespace

CtcReportLimiter::CtcReportLimiter(ReportOptions* options) : ReportLimiter(options, CTC_LIMITER_KINDS) {}

// One end is enough: a connection is accepted when the processor of either channel path matches
// the limitation. Outside the limited scope, or with all five bits of unrestrictedKinds set,
// nothing is compared and the connection is not even looked at.
bool CtcReportLimiter::accepts(const void* connection)
{
    if (options->scope != REPORT_SCOPE_LIMITED || unrestrictedKinds == CTC_ALL_KINDS)
        return true;
    const auto* info = static_cast<const tagSCTCCPINFO*>(connection);
    LOCALASSERT(info != nullptr);
    return limitationMatch(SCTCCPInfo_getCTCChpid(info)->lpChpidProc) != 0 ||
           limitationMatch(SCTCCPInfo_getCNCChpid(info)->lpChpidProc) != 0;
}

// The cabinet report limiter, shared by the printed and the structured
// cabinet report.
#include "graf/cabinetreportlimiter.h"

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/panel.h"
#include "graf/reportoptions.h"
#include "graf/rptpan.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"

namespace {

// Five bits, which must all be covered for a cabinet to be accepted.
constexpr int32_t CABINET_ALL_KINDS = 0x1f;

} // namespace

CabinetReportLimiter::CabinetReportLimiter(ReportOptions* options) : ReportLimiter(options, CABINET_LIMITER_KINDS) {}

bool CabinetReportLimiter::accepts(const void* object)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    const auto* cabinet = static_cast<const tagCABINET*>(object);
    RECORD_CHECK(cabinet, TYPE_CABINET);
    // Cleared for each cabinet; otherwise matches from the one before would carry over.
    matchedKinds_ = 0;
    for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p) {
        const tagPANEL* panel = cabinet_getPanel(cabinet, p);
        // Covers the patchports of every panel, without asking whether the panel is installed.
        for (int32_t i = 0; i < panel_getPatchportCount(panel); ++i)
            walkPatchport(panel_getPatchportByIndex(panel, i));
    }
    matchedKinds_ |= limitationMatch(cabinet);
    // Kinds without a restriction count as matched. Matches of 0x03 with 0x1c unrestricted give
    // 0x1f and pass; with 0x18 they give 0x1b and the cabinet is refused.
    return (matchedKinds_ | unrestrictedKinds) == CABINET_ALL_KINDS;
}

void CabinetReportLimiter::markObject(const tagHEADER* object)
{
    // Other types on the chain, such as further patchports, are passed over.
    switch (object->type) {
    case TYPE_CUINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_LINK:
    case TYPE_PATH:
    case TYPE_PORT:
        matchedKinds_ |= limitationMatch(object);
        return;
    default:
        return;
    }
}

// Looks at the end directly below and at everything above; the patchport itself is not matched.
void CabinetReportLimiter::walkPatchport(const tagCONNECTOR* patchport)
{
    markObject(cmInt_logSubOrPatchport(patchport));
    rpt_pan_forEachAbove(cmInt_superObj(patchport), [this](const tagHEADER* object) { markObject(object); });
}

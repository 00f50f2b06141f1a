// The fibre link report limiter, shared by the printed and the structured
// fibre link report.
#include "graf/tamboreportlimiter.h"

#include "fiberlinkwalk.h"
#include "graf/reportoptions.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"

namespace {

constexpr int32_t TAMBO_ALL_KINDS = 0x1f;

// The objects of a link whose diagram place and marks the scopes read.
bool isLinkObjectKind(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_PATH:
        return true;
    default:
        return false;
    }
}

const DIAGPLACE& placeOf(const tagHEADER* object)
{
    return reinterpret_cast<const tagPHYSOBJ*>(object)->place;
}

// The selected set, not the marks, which are on only while painting.
bool isSelected(const tagHEADER* object)
{
    OCL selected = getOCLSelected();
    return selected != nullptr && ocl_getIndex(selected, reinterpret_cast<intptr_t>(object)) >= 0;
}

} // namespace

TamboReportLimiter::TamboReportLimiter(ReportOptions* options) : ReportLimiter(options, TAMBO_LIMITER_KINDS) {}

bool TamboReportLimiter::accepts(const void* object)
{
    FiberLinkStart start;
    if (!fiberlink_startOf(static_cast<const tagHEADER*>(object), &start))
        return true;
    return start.downwards ? walkDownwards(start.start) : walkUpwards(start.start);
}

bool TamboReportLimiter::walkDownwards(const tagHEADER* start)
{
    return walkLink({start, true});
}

bool TamboReportLimiter::walkUpwards(const tagHEADER* end)
{
    return walkLink({end, false});
}

bool TamboReportLimiter::walkLink(const FiberLinkStart& start)
{
    linkState_ = 0;
    if (options->scope == REPORT_SCOPE_ALL)
        return true;
    for (const FiberLinkStep& step : fiberlink_walk(start).steps) {
        if (step.named != nullptr)
            markObject(step.named);
        if (step.reached != nullptr)
            markObject(step.reached);
    }
    return decide();
}

void TamboReportLimiter::markObject(const tagHEADER* object)
{
    switch (options->scope) {
    case REPORT_SCOPE_VISIBLE:
        // A record the diagram does not show has no place in it.
        if (isLinkObjectKind(object) && placeOf(object).rc.right == 0)
            linkState_ |= 1;
        return;
    case REPORT_SCOPE_SELECTED:
        if (isLinkObjectKind(object) && isSelected(object))
            linkState_ = 1;
        return;
    case REPORT_SCOPE_LIMITED: {
        const tagHEADER* named = fiberlink_namedObject(object);
        if (isLinkObjectKind(named))
            linkState_ |= limitationMatch(named);
        return;
    }
    default:
        return;
    }
}

bool TamboReportLimiter::decide() const
{
    switch (options->scope) {
    case REPORT_SCOPE_VISIBLE:
        return linkState_ == 0;
    case REPORT_SCOPE_SELECTED:
        return linkState_ != 0;
    case REPORT_SCOPE_LIMITED:
        return (linkState_ | unrestrictedKinds) == TAMBO_ALL_KINDS;
    default:
        return true;
    }
}

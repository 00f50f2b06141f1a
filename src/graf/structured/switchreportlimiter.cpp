// The switch report limiter, shared by the printed and the structured
// switch report.
#include "graf/switchreportlimiter.h"

#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/relsets.h"
#include "graf/reportoptions.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "switchwalk.h"

namespace {

constexpr int32_t SWITCH_ALL_KINDS = 0x1f;

} // namespace

SwitchReportLimiter::SwitchReportLimiter(ReportOptions* options) : ReportLimiter(options, SWITCH_LIMITER_KINDS) {}

bool SwitchReportLimiter::accepts(const void* object)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    const auto* director = static_cast<const tagDIR*>(object);
    RECORD_CHECK(director, TYPE_DIR);
    matchedKinds_ = 0;
    OclTemplate<tagDIRPORT> ports(64);
    dir_dirPortSet(director, ports.getOclRef());
    for (const tagDIRPORT* port : ports.toVector()) {
        const tagHEADER* farEnd = switchwalk_farEnd(port);
        if (farEnd == nullptr)
            continue;
        if (dirPort_findChainedDirPort(port) != nullptr)
            walkInterSwitchPort(farEnd, port);
        else
            walkProcessorPort(port, farEnd);
    }
    OclTemplate<tagDIRLINK> links(64);
    dir_dirLinkSet(director, links.getOclRef());
    for (const tagDIRLINK* link : links.toVector())
        if (switchwalk_reportsLink(link))
            walkControllerPort(link, switchwalk_linkedCount(link));
    matchedKinds_ |= isListed(options->limitObjects[LIMIT_SWITCHES], director, LIMIT_BIT_SWITCHES);
    return (matchedKinds_ | unrestrictedKinds) == SWITCH_ALL_KINDS;
}

void SwitchReportLimiter::markObject(const tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONNECTOR:
    case TYPE_CONTROLLER:
    case TYPE_HPROC:
    case TYPE_PORT:
        matchedKinds_ |= limitationMatch(object);
        return;
    default:
        return;
    }
}

void SwitchReportLimiter::walkProcessorPort(const tagDIRPORT* port, const tagHEADER* farEnd)
{
    RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
    const tagHEADER* current = farEnd;
    if (current->type != TYPE_PATH)
        markObject(current);
    CmIntWalk walk("switch report processor port");
    while (current != nullptr && current->type == TYPE_CONNECTOR) {
        walk.step();
        current = reinterpret_cast<const tagCONNECTOR*>(current)->lpUpper;
        if (current == nullptr || current->type == TYPE_PATH)
            break;
        markObject(current);
    }
    if (current == nullptr || current->type != TYPE_PATH)
        return;
    if (const tagHPROC* processor = machine_firstCurrentHProc(path_machine(reinterpret_cast<const tagPATH*>(current))))
        markObject(&processor->hdr);
}

void SwitchReportLimiter::walkControllerPort(const tagDIRLINK* link, int32_t count)
{
    RECORD_CHECK(link->lpDirSoc, TYPE_DIRSOC);
    for (int32_t i = 0; i < count; ++i) {
        const tagHEADER* current = switchwalk_linkedObject(link, i);
        if (current->type != TYPE_CUINT)
            markObject(current);
        CmIntWalk walk("switch report controller port");
        while (current != nullptr && current->type == TYPE_CONNECTOR) {
            walk.step();
            current = reinterpret_cast<const tagCONNECTOR*>(current)->lpLower;
            if (current != nullptr && (current->type == TYPE_CONNECTOR || current->type == TYPE_PORT))
                markObject(current);
        }
        if (current != nullptr && current->type == TYPE_CUINT)
            markObject(&cuInt_getController(reinterpret_cast<const tagCUINT*>(current))->hdr);
    }
}

void SwitchReportLimiter::walkInterSwitchPort(const tagHEADER* farEnd, const tagDIRPORT* port)
{
    RECORD_CHECK(port->lpDirSoc, TYPE_DIRSOC);
    const bool upwards = port->cm.lpTamboLink != nullptr;
    CmIntWalk walk("switch report inter-switch port");
    for (const tagHEADER* current = farEnd; current != nullptr;) {
        walk.step();
        if (current->type != TYPE_DIRPORT)
            markObject(current);
        if (current->type != TYPE_CONNECTOR)
            return;
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(current);
        current = upwards ? connector->lpUpper : connector->lpLower;
    }
}

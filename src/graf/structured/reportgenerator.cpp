#include "graf/reportgenerator.h"

#include <algorithm>

#include "di/cuint.h"
#include "di/find.h"
#include "di/objname.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "objs/records.h"

namespace {

constexpr char XML_SCHEMA_INSTANCE[] = "http://www.w3.org/2001/XMLSchema-instance";

// What a limitation looks up for an object: the object standing for it and
// the kind whose list holds such objects; kind 0 when nothing stands for it.
struct LimitedBy {
    const void* object;
    ReportLimitKind kind;
    int32_t bit;
};

constexpr LimitedBy NOT_LIMITED{nullptr, LIMIT_PROCESSORS, 0};

LimitedBy limitedBy(const void* object)
{
    switch (static_cast<const tagHEADER*>(object)->type) {
    case TYPE_CONNECTOR: {
        const tagPANEL* panel = static_cast<const tagCONNECTOR*>(object)->lpPanel;
        if (panel == nullptr)
            return NOT_LIMITED;
        return {panel->lpCabinet, LIMIT_CABINETS, LIMIT_BIT_CABINETS};
    }
    case TYPE_CONTROLLER:
        return {object, LIMIT_CONTROLLERS, LIMIT_BIT_CONTROLLERS};
    case TYPE_CUINT:
        return {cuInt_getController(static_cast<const tagCUINT*>(object)), LIMIT_CONTROLLERS, LIMIT_BIT_CONTROLLERS};
    case TYPE_DEVINT:
        return {static_cast<const tagDEVINT*>(object)->lpDevIntDA->lpDASegment->lpController, LIMIT_CONTROLLERS,
                LIMIT_BIT_CONTROLLERS};
    case TYPE_DIRLINK:
        return {static_cast<const tagDIRLINK*>(object)->lpDirSoc->lpDir, LIMIT_SWITCHES, LIMIT_BIT_SWITCHES};
    case TYPE_DIRPORT:
        return {static_cast<const tagDIRPORT*>(object)->lpDirSoc->lpDir, LIMIT_SWITCHES, LIMIT_BIT_SWITCHES};
    case TYPE_HPROC:
        return {object, LIMIT_PROCESSORS, LIMIT_BIT_PROCESSORS};
    case TYPE_LINK:
        return {static_cast<const tagLINK*>(object)->lpSwitch, LIMIT_CROSSBARS, LIMIT_BIT_CROSSBARS};
    case TYPE_PATH: {
        const tagHCHPID* chpid = path_findHChpid(static_cast<const tagPATH*>(object));
        if (chpid == nullptr)
            return NOT_LIMITED;
        return {chpid->lpChpidProc, LIMIT_PROCESSORS, LIMIT_BIT_PROCESSORS};
    }
    case TYPE_PORT:
        return {static_cast<const tagPORT*>(object)->lpSwitch, LIMIT_CROSSBARS, LIMIT_BIT_CROSSBARS};
    case TYPE_CABINET:
        return {object, LIMIT_CABINETS, LIMIT_BIT_CABINETS};
    default:
        return NOT_LIMITED;
    }
}

} // namespace

GeneratedReport::~GeneratedReport()
{
    delete root;
}

ReportLimiter::ReportLimiter(ReportOptions* limiterOptions, int32_t addedKinds)
    : unrestrictedKinds(addedKinds), options(limiterOptions)
{
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
        if (options->notLimited[kind])
            unrestrictedKinds |= 1 << kind;
}

bool ReportLimiter::accepts(const void*)
{
    return true;
}

int32_t ReportLimiter::limitationMatch(const void* object) const
{
    const LimitedBy by = limitedBy(object);
    if (by.bit == 0)
        return 0;
    return isListed(options->limitObjects[by.kind], by.object, by.bit);
}

int32_t ReportLimiter::isListed(const std::vector<tagHEADER*>& list, const void* object, int32_t kind) const
{
    if ((unrestrictedKinds & kind) != 0)
        return kind;
    return std::find(list.begin(), list.end(), object) != list.end() ? kind : 0;
}

ReportGenerator::ReportGenerator(ReportLimiter* generatorLimiter)
    : scope(static_cast<int16_t>(generatorLimiter->options->scope == REPORT_SCOPE_LIMITED
                                     ? REPORT_SCOPE_ALL
                                     : generatorLimiter->options->scope)),
      result(new GeneratedReport), limiter(generatorLimiter)
{
}

bool ReportGenerator::query(int32_t)
{
    return false;
}

ReportNode* ReportGenerator::createReportRoot(const char* reportName, const char* rootElement, const char* schema)
{
    result->reportName = reportName;
    auto* root = new ReportNode(rootElement, "");
    root->addAttribute("xmlns:xsi", XML_SCHEMA_INSTANCE);
    root->addAttribute("xsi:noNamespaceSchemaLocation", schema);
    return root;
}

const std::string& ReportGenerator::objectBarName(const void* object)
{
    buffer.assign(256, '\0');
    const int32_t length = nameObjectBarText(object, buffer.data(), buffer.size());
    buffer.resize(static_cast<size_t>(std::max(length, 0)));
    return buffer;
}

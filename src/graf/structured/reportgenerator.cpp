#include "graf/reportgenerator.h"

#include "graf/reportnode.h"
#include "graf/reportoptions.h"

GeneratedReport::~GeneratedReport()
{
    delete root;
}

ReportLimiter::ReportLimiter(ReportOptions* limiterOptions) : unrestrictedKinds(0), options(limiterOptions)
{
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
        if (options->notLimited[kind])
            unrestrictedKinds |= 1 << kind;
}

bool ReportLimiter::accepts(const void*)
{
    return true;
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

// Whether a processor belongs in a processor summary or CHPID report of
// scope Limited: it is listed (or processors are unrestricted) and, when
// controllers are limited, one of its CHPIDs reaches a control unit of a
// listed controller other than a coupling-facility control unit. The
// switch, cabinet and crossbar lists never restrict it.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class ProcReportLimiter : public ReportLimiter {
public:
    explicit ProcReportLimiter(ReportOptions* options);

    // The host processor: true when its processor belongs in the report.
    bool accepts(const void* hostProcessor) override;

private:
    void markControllersOfPath(const tagPATH* path);

    // The kinds matched on the processor being asked about.
    int32_t matchedKinds_ = 0;
};

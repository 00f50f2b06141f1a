// Whether a string belongs in a string report of scope Limited: one of its
// devices is defined to a control unit of a listed controller, or
// controllers are unrestricted. The other lists never restrict it.
#pragma once

#include "graf/reportgenerator.h"

class HosReportLimiter : public ReportLimiter {
public:
    explicit HosReportLimiter(ReportOptions* options);

    // The string.
    bool accepts(const void* string) override;
};

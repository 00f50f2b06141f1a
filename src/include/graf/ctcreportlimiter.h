// Whether a serial CTC connection belongs in a CTC report of scope Limited:
// one of its two CHPIDs' processors is listed, or processors are
// unrestricted. The other lists never restrict it. Shared by the printed and
// the structured CTC report.
#pragma once

#include "graf/reportgenerator.h"

class CtcReportLimiter : public ReportLimiter {
public:
    explicit CtcReportLimiter(ReportOptions* options);

    // The connection record (di/sctcinfo.h).
    bool accepts(const void* connection) override;
};

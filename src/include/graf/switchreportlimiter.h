// Whether a director belongs in a switch report of scope Limited: it is
// listed, and every other limited kind is matched by what its ports and
// links lead to (patchports of cabinets, controllers, processors, crossbar
// switches). Shared by the printed and the structured switch report.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class SwitchReportLimiter : public ReportLimiter {
public:
    explicit SwitchReportLimiter(ReportOptions* options);

    // The director.
    bool accepts(const void* director) override;

private:
    void markObject(const tagHEADER* object);
    void walkProcessorPort(const tagDIRPORT* port, const tagHEADER* farEnd);
    void walkControllerPort(const tagDIRLINK* link, int32_t count);
    void walkInterSwitchPort(const tagHEADER* farEnd, const tagDIRPORT* port);

    // The kinds matched on the director being asked about.
    int32_t matchedKinds_ = 0;
};

// Whether a cabinet belongs in a cabinet report of scope Limited: the
// cabinet is listed, and the other limited kinds are matched by what its
// patchports connect, in every panel, installed or not. Shared by the
// printed and the structured cabinet report.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class CabinetReportLimiter : public ReportLimiter {
public:
    explicit CabinetReportLimiter(ReportOptions* options);

    // The cabinet.
    bool accepts(const void* cabinet) override;

private:
    void markObject(const tagHEADER* object);
    void walkPatchport(const tagCONNECTOR* patchport);

    // The kinds matched on the cabinet being asked about.
    int32_t matchedKinds_ = 0;
};

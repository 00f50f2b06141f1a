// Whether a controller belongs in a controller report of scope Limited:
// every limited kind is matched, the controller by being listed, processors
// by a control unit defined to a listed processor of the current view, and
// cabinets, switches and crossbar switches by what lies on the cable routes
// of its channel interfaces.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class ControllerReportLimiter : public ReportLimiter {
public:
    explicit ControllerReportLimiter(ReportOptions* options);

    // The controller.
    bool accepts(const void* controller) override;

private:
    void markObject(const tagHEADER* object);
    void markCableOrigin(const tagCUINT* interface);
    void markSegmentProcessors(const tagSEGMENT* segment);

    // The kinds matched on the controller being asked about.
    int32_t matchedKinds_ = 0;
};

// The cable reports ("cable-report", schema "./cable.xsd"): the used cables
// of the report scope, each with the objects at its two ends, written as
// "used-cable-report"; and every unused cable with its last use, written
// as "unused-cable-report", whatever the scope.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

// Whether a used cable belongs in a report of scope Limited: its logical
// ends, its origin and the cable end itself together reach every
// restricted kind.
class CableReportLimiter : public ReportLimiter {
public:
    explicit CableReportLimiter(ReportOptions* options);

    // The cable end of a used cable.
    bool accepts(const void* cableEnd) override;

private:
    void markObject(const void* object, bool includeConnectors);

    // The kinds matched on the cable end being asked about.
    int32_t matchedKinds_ = 0;
};

class CableReportGenerator : public ReportGenerator {
public:
    explicit CableReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();
};

// Run with a base limiter, which it never asks.
class UnusedCableReportGenerator : public ReportGenerator {
public:
    explicit UnusedCableReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    void generate();
};

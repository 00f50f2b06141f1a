// The string report ("string-report", schema "./string.xsd"): every string
// of the scope with its logical devices, its interfaces with the cables on
// each side, and its units with their device-number ranges and groups.
#pragma once

#include "graf/reportgenerator.h"

class HosReportGenerator : public ReportGenerator {
public:
    explicit HosReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addString(const tagHOS* string, ReportNode* stringNode);
    // Runs of consecutive device numbers without a volume serial; a device
    // with one stands alone with it.
    void addUnitDeviceGroups(const tagUNIT* unit, ReportNode* deviceGroups);
};

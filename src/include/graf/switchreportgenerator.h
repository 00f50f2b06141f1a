// The switch report ("switch-report", schema "./switch.xsd"): every director
// of the scope with its switch details, its internal control units and
// devices, the ports towards processors with the cable chain up to the
// CHPID, the ports towards controllers with the chain down to the
// interfaces and the strings they reach, the ports chained to other
// directors with the port they reach, and its user fields.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class SwitchReportGenerator : public ReportGenerator {
public:
    explicit SwitchReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addInternalControlUnit(const tagDIRLINK* link, ReportNode* switchNode);
    void addPortProperties(const tagDIRSOC* socket, ReportNode* node);
    ReportNode* createProcessorPort(const tagDIRPORT* port, const tagHEADER* farEnd);
    ReportNode* createControllerPort(const tagDIRLINK* link, int32_t count);
    ReportNode* createInterSwitchPort(const tagHEADER* farEnd, const tagDIRPORT* port);
};

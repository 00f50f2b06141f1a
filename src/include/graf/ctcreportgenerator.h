// The CTC report ("ctc-connection-report", schema "./ctc.xsd"): every
// serial CTC connection of the scope with its two CHPIDs, its route and the
// details that pair the images of both sides.
#pragma once

#include <cstdint>

#include "di/sctcinfo.h"
#include "graf/reportgenerator.h"

class CtcReportGenerator : public ReportGenerator {
public:
    explicit CtcReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

    // The "route" and "details" of one connection.
    void addRoute(const tagSCTCCPINFO* info, ReportNode* route);
    void addDetails(const tagSCTCCPINFO* info, ReportNode* details);

private:
    void addSide(const tagHEADER* image, tagHCHPID* chpid, const tagHCU* controlUnit, const tagHDEV* device,
                 int32_t count, ReportNode* side);
    // An "entry-port" or "exit-port" of the port, left out when the host's
    // records lack the port.
    static void addPort(const tagHPORT* port, const char* elementName, ReportNode* route);
};

// The crossbar switch report ("crossbar-switch-report", schema
// "./crossbar-switch.xsd"): every crossbar switch of the scope with its
// channel interfaces and the cable chain that reaches each, its
// control-unit interfaces and what each reaches, its configurations with
// their connections, and its user fields.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class CrossbarReportGenerator : public ReportGenerator {
public:
    explicit CrossbarReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addSwitchProperties(const tagSWITCH* crossbar, ReportNode* node);
    void addChannelInterface(const tagPORT* port, ReportNode* parent);
    void addControlUnitInterface(const tagLINK* link, ReportNode* parent);
    void addConfigurationConnections(const tagSWITCH* crossbar, int32_t config, ReportNode* configuration);
};

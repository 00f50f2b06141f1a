// The controller report ("controller-report", schema "./controller.xsd"):
// every controller of the scope with its segments, their channel interfaces
// and the cable route above each, their device interfaces with the strings
// cabled to them, their control units, and a controller's integrated
// devices.
#pragma once

#include "graf/reportgenerator.h"

class ControllerReportGenerator : public ReportGenerator {
public:
    explicit ControllerReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addChannelAdapters(const tagSEGMENT* segment, ReportNode* channelAdapters);
    void addChannelInterface(tagCUINT* interface, ReportNode* channelInterface);
    void addDeviceAdapters(const tagSEGMENT* segment, ReportNode* deviceAdapters);
    void addDeviceInterface(const tagDEVINT* interface, ReportNode* deviceInterface);
};

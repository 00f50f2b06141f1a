// The CHPID report ("chpid-report", schema "./chpid.xsd"): each processor's
// channel paths with their cable route and what it reaches. Its runner
// gives it the processor report's limiter.
#pragma once

#include "graf/reportgenerator.h"
#include "objs/ocl.h"

class PathReportGenerator : public ReportGenerator {
public:
    explicit PathReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addChpidRoutes(ReportNode* parent, OCL paths);
    // One connection of the path: its cables and connectors into the link,
    // what it reaches beside the link into the CHPID's element.
    void addConnection(const tagPATH* path, const tagHEADER* connection, ReportNode* link, ReportNode* chpid);
    void addControllerInterface(const tagCUINT* interface, const tagCONTROLLER* controller, ReportNode* chpid);
};

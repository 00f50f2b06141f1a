// The processor summary report ("proc-summary-report", schema
// "./processor.xsd"): every processor of the scope with its channel
// subsystems, partitions and CHPIDs.
#pragma once

#include "graf/reportgenerator.h"
#include "objs/ocl.h"

class ProcReportGenerator : public ReportGenerator {
public:
    explicit ProcReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    // The distinct host partitions bound to the partitions of a machine or
    // a physical channel subsystem, first seen first; the caller frees it.
    static OCL collectHostPartitions(const tagHEADER* owner);
    void addHostPartitions(ReportNode* partitions, OCL hostPartitions);
    void addChpids(ReportNode* parent, OCL paths);
};

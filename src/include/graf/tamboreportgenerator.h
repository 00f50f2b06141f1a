// The fibre link report ("fiber-link-report", schema "./fiber-link.xsd"):
// every serial link of the configuration as the objects and cables it runs
// through, with its transmit and receive loss, in four sections that meet
// the links at channel paths, director plugs, control-unit interfaces and
// converters. A link met by two sections is written and counted in both.
#pragma once

#include <vector>

#include "graf/reportgenerator.h"

struct FiberLinkStart;

class TamboReportGenerator : public ReportGenerator {
public:
    explicit TamboReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    void addChpidSection(ReportNode* section);
    void addSwitchSection(ReportNode* section);
    void addControllerSection(ReportNode* section);
    void addConverterSection(ReportNode* section);
    void addSectionLinks(const std::vector<const tagHEADER*>& objects, ReportNode* section);
    void writeLinkDownwards(const tagHEADER* start, ReportNode* section);
    void writeLinkUpwards(const tagHEADER* end, ReportNode* section);
    // Nothing for a link without its serial link record.
    void writeLink(const FiberLinkStart& start, ReportNode* section);
    void addFiberInterface(const tagHEADER* object, ReportNode* linkNode);
    void addLinkCable(const tagHEADER* cableHolder, const tagHEADER* next, ReportNode* linkNode);
};

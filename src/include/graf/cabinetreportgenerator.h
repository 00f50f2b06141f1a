// The cabinet report ("cabinet-report", schema "./cabinet.xsd"): every
// cabinet and general box of the scope with its installed panels and, for
// each patchport, its label, state, diagram position and the cables and
// objects on its two sides.
#pragma once

#include <deque>
#include <string>

#include "graf/reportgenerator.h"

class CabinetReportGenerator : public ReportGenerator {
public:
    explicit CabinetReportGenerator(ReportLimiter* limiter) : ReportGenerator(limiter) {}

    // Builds the whole tree into the result record, once.
    void generate();

private:
    using Chain = std::deque<const tagHEADER*>;

    void addPatchport(const tagCONNECTOR* patchport, ReportNode* panelNode);
    // From the start upwards to the object the chain hangs from.
    void collectConnectionChain(const tagHEADER* start, Chain& chain);
    static std::string cableName(const void* cableEnd);
    static std::string objectName(const void* object);
};

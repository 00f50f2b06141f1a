// Whether a crossbar switch belongs in a crossbar switch report of scope
// Limited: the switch is listed, and the other limited kinds are matched by
// what its interfaces lead to, the controllers below its control-unit
// interfaces and the objects its channel interfaces hang below. A cabinet
// limitation never excludes a crossbar switch. Shared by the printed and
// the structured crossbar switch report.
#pragma once

#include <cstdint>

#include "graf/reportgenerator.h"

class CrossbarReportLimiter : public ReportLimiter {
public:
    explicit CrossbarReportLimiter(ReportOptions* options);

    // The crossbar switch.
    bool accepts(const void* crossbarSwitch) override;

private:
    // A controller, a director link (its director) or a host processor.
    void markObject(const void* object);
    // What an object a channel interface hangs below stands for.
    void markUpperEnd(const tagHEADER* object);
    void walkChannelInterface(const tagPORT* port);
    void walkControlUnitInterface(const tagLINK* link);

    // The kinds matched on the switch being asked about.
    int32_t matchedKinds_ = 0;
};

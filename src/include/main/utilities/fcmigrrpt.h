// What a conversion of a Tambo port card to FC does: the preview written
// before it (the target CHPID's type change, the CHPIDs aggregated with it,
// those disconnected, the connections moved) and the report of what changed
// after it (the type, the aggregation, the switch ports' connections and
// settings, the ports uninstalled). Texts are appended to a growing string;
// each writer returns the number of characters it appended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "di/portmove.h"
#include "main/connect/pmreport.h"
#include "main/utilities/chpagrpt.h"

struct tagDIRSOC;
struct tagHCHPID;

// The CHPID type the target becomes.
constexpr uint32_t FCMIGR_FCV = 15;

// The rows point into the records: write the report in the same step that
// recorded it.
class FCMigrationReport {
public:
    void recordBefore(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen, const DirSocPairSet& pairs,
                      const std::vector<tagDIRSOC*>& displaced);
    void recordAfter(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen, const DirSocPairSet& pairs);

    static int32_t writePreview(std::string& text, tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                const std::vector<tagDIRSOC*>& disconnect, const DirSocPairSet& pairs, bool moveNames);
    int32_t write(std::string& text);

private:
    // The pairs' sources (or their targets, after), then the target's and
    // the chosen CHPIDs' sockets not yet listed.
    static std::vector<tagDIRSOC*> socketsOf(tagHCHPID* target, const std::vector<tagHCHPID*>& chosen,
                                             const DirSocPairSet& pairs, bool after);

    tagHCHPID* target_ = nullptr;
    uint32_t typeBefore_ = 0;
    std::vector<tagDIRSOC*> uninstall_;
    ChangeReportData changes_;
    ChpidAggregationReport aggregation_;
};

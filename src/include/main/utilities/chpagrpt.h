// What an aggregation of CHPIDs did to the control units: their CU-CHPID
// links before and after it, the devices of the sources' control units that
// get an explicit candidate list, and the texts the summary pages show. The
// texts are fixed-pitch with "\r\n" line ends, appended to a growing string;
// each writer returns the number of characters it appended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tagHCHPID;
struct tagHCU;
struct tagHDEV;

constexpr int32_t CHPAGRPT_BEFORE = 1;
constexpr int32_t CHPAGRPT_AFTER = 2;

// One CU-CHPID link at one moment.
struct ChpidConnectionRow {
    int32_t moment;
    tagHCHPID* chpid;
    tagHCU* cu;
};

// The rows point into the host records: write the report in the same step
// that recorded it.
class ChpidAggregationReport {
public:
    // The links, then the devices that have no explicit candidate list for
    // their source's channel subsystem yet.
    void recordBefore(tagHCHPID* target, const std::vector<tagHCHPID*>& sources);
    void recordAfter(tagHCHPID* target, const std::vector<tagHCHPID*>& sources);
    // A row per CU-CHPID link of the target, then of each source in order.
    void recordConnections(int32_t moment, tagHCHPID* target, const std::vector<tagHCHPID*>& sources);
    // Per source, the devices of its control units (each once) whose
    // explicit candidate list holds no partition of its channel subsystem.
    void recordImplicitCandidateDevices(const std::vector<tagHCHPID*>& sources);

    // "The following CHPIDs will be aggregated with ...", the sources, a
    // blank line; nothing without sources.
    static int32_t writeChosenChpids(std::string& text, tagHCHPID* target, const std::vector<tagHCHPID*>& sources);
    // The control-unit section, the device section and the closing line.
    int32_t write(std::string& text) const;

    const std::vector<ChpidConnectionRow>& rows() const { return rows_; }

private:
    int32_t writeControlUnitSection(std::string& text) const;
    int32_t writeDeviceSection(std::string& text) const;

    std::vector<ChpidConnectionRow> rows_;
    std::vector<tagHCHPID*> sources_;
    std::vector<std::vector<tagHDEV*>> deviceLists_;
};

// Some partition of the device's explicit candidate list belongs to the
// CHPID's channel subsystem (its processor and CSS id).
bool chpagrpt_hasCandidateListFor(const tagHDEV* device, const tagHCHPID* chpid);
// The names of the device's candidate-list partitions joined by ", ".
std::string chpagrpt_candidateListText(const tagHDEV* device);

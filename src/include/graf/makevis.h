// Making objects visible in the diagram: per object, the view settings that
// hide it or the objects that give it meaning (its processor and
// partitions, the controllers behind it) are collected and then changed,
// never hiding anything, and the object is selected. The caller rebuilds.
// User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

#include "objs/ocl.h"
#include "objs/records.h"

// Selects every object of the list in order and shows what hides it; 1
// when the view changed so that the diagram must be rebuilt, else 0. Some
// changes (patchports, processors, the CTC class of a linkage controller,
// the unconnected objects of an orphan crossbar switch) take effect at
// once with a rebuild of their own.
int32_t graf_makeVisibleAndSelect(OCL objects);

// The changes of one call, collected before any is applied.
class MakeVisibleState {
public:
    // Starts from the view flags as they stand.
    MakeVisibleState();

    void addClasses(uint16_t classes) { classes_ = static_cast<uint16_t>(classes_ | classes); }
    void addProcessor(tagMACHINE* machine);
    void addPartition(tagLPAR* lpar);
    void addSubsystem(tagSUBSYSTEM* subsystem);
    // The value the view flag (1000 to 1007) is to have.
    void setFlag(int32_t code, bool on);
    bool flag(int32_t code) const;

    // Shows the classes, processors and partitions, includes the
    // subsystems, and of the view flags turns only "only connected CHPIDs"
    // (1002) and "processors hidden" (1005) off and the others on.
    void apply() const;

private:
    uint16_t classes_ = 0;
    std::unordered_set<tagMACHINE*> processors_;
    std::unordered_set<tagLPAR*> partitions_;
    std::unordered_set<tagSUBSYSTEM*> subsystems_;
    std::array<bool, 8> flags_{};
};

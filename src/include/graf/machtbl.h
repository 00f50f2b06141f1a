// The processors the diagram shows, with their channel subsystems,
// partitions and channel paths grouped and ordered as they are drawn. One
// table per placement run, made when it groups the diagram's objects and
// kept after it, so that the processor boxes, the placer, the lane passes,
// the vertical layout and the painters all see the same lists in the same
// order. It
// points into the model and owns none of it. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "objs/records.h"

class MachineTable {
public:
    // The table, built on the first call after a reset.
    static MachineTable& get();
    // Destroys the table; the next get builds it again.
    static void reset();

    // Every shown processor, in the order of the processor list.
    const std::vector<tagMACHINE*>& machines() const { return machines_; }
    // A key that is not there yields an empty vector (added for it); the
    // vectors stay valid until the next reset.
    // Multi-CSS processors: the CSSs with a taken partition or an included
    // path, in CSS order.
    std::vector<tagPCS*>& cssOfMachine(const tagMACHINE* machine) { return cssOfMachine_[machine]; }
    // Single-CSS processors: the taken partitions and the included paths.
    std::vector<tagLPAR*>& partitionsOfMachine(const tagMACHINE* machine) { return partitionsOfMachine_[machine]; }
    std::vector<tagPATH*>& pathsOfMachine(const tagMACHINE* machine) { return pathsOfMachine_[machine]; }
    // Multi-CSS processors in the vertical view: every included path once,
    // a spanned CHPID only through its instance in its first CSS.
    std::vector<tagPATH*>& spannedPathsOfMachine(const tagMACHINE* machine) { return spannedPathsOfMachine_[machine]; }
    std::vector<tagLPAR*>& partitionsOfCss(const tagPCS* css) { return partitionsOfCss_[css]; }
    std::vector<tagPATH*>& pathsOfCss(const tagPCS* css) { return pathsOfCss_[css]; }

    // Append the partitions (paths) of each of the processor's CSSs in CSS
    // order, then its own; the size of out.
    int32_t allPartitions(const tagMACHINE* machine, std::vector<tagLPAR*>& out);
    int32_t allPaths(const tagMACHINE* machine, std::vector<tagPATH*>& out);
    // Appends the spanned-path vector; the size of out.
    int32_t appendSpannedPaths(const tagMACHINE* machine, std::vector<tagPATH*>& out);

    MachineTable(const MachineTable&) = delete;
    MachineTable& operator=(const MachineTable&) = delete;

private:
    MachineTable() = default;
    void build();
    void addMachine(tagMACHINE* machine);

    std::vector<tagMACHINE*> machines_;
    std::unordered_map<const tagMACHINE*, std::vector<tagPCS*>> cssOfMachine_;
    std::unordered_map<const tagMACHINE*, std::vector<tagLPAR*>> partitionsOfMachine_;
    std::unordered_map<const tagMACHINE*, std::vector<tagPATH*>> pathsOfMachine_;
    std::unordered_map<const tagMACHINE*, std::vector<tagPATH*>> spannedPathsOfMachine_;
    std::unordered_map<const tagPCS*, std::vector<tagLPAR*>> partitionsOfCss_;
    std::unordered_map<const tagPCS*, std::vector<tagPATH*>> pathsOfCss_;
};

// The channel paths the table took in, counted from 0 at every build of the
// table; the lane passes size their pair lists by it.
extern int32_t machtbl_nIncludedPaths;

// The orders of a processor's paths: by physical channel number, or the
// CHPID number for a path without one; the vertical view breaks ties by the
// CSS number.
int32_t machtbl_comparePathsHorizontal(intptr_t a, intptr_t b);
int32_t machtbl_comparePathsVertical(intptr_t a, intptr_t b);

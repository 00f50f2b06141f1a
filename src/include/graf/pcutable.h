// The interface table of a controller or of one of its segments: its
// channel adapters (the upper row, the channel side) and its device
// adapters (the lower row, the device side) in the order they are drawn,
// with the spacing that gives each row's interfaces their widths. The
// layout fills it to place a controller, the controller painter fills it
// again to draw one; both through the functions below.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/records.h"

// Preference 20: adapters are drawn grouped by segment.
constexpr int32_t PREF_ADAPTERS_BY_SEGMENT = 20;

struct PcuInterfaceTable {
    // The slots in drawing order; an empty slot (null) holds the place of
    // a segment with fewer adapters when segments are interleaved.
    std::vector<tagCA*> upper;
    std::vector<tagDA*> lower;
    // The most interfaces on one adapter of each row.
    int32_t upperMaxInterfaces = 0;
    int32_t lowerMaxInterfaces = 0;
    // Interface pitches per interface of each row (0 for a row without
    // interfaces); below 2 a row is too narrow to show its interfaces one
    // by one.
    int32_t upperSpacing = 0;
    int32_t lowerSpacing = 0;
};

// The adapters of every segment of the controller interleaved: slot
// i * s + j of a row holds the i-th adapter of segment j of s (empty where
// that segment has fewer). Asking for it while adapters are grouped by
// segment (preference 20) is an internal failure.
void PcuInterfaceTable_fillFromController(const tagCONTROLLER* controller, PcuInterfaceTable& table);
// The segment's adapters in order.
void PcuInterfaceTable_fillFromSegment(const tagSEGMENT* segment, PcuInterfaceTable& table);
// Sets the largest interface counts and the spacing of both rows; returns
// the width of the wider row: as many interface pitches as the row with
// more interfaces has interfaces, at least 2 (3 in a compressed diagram).
int32_t PcuInterfaceTable_computeSpacing(PcuInterfaceTable& table);

// The lane passes that follow the placer: the lanes of the crossbar links,
// the lane links, the linkage paths and the strings, and the pair lanes of
// the daisy chains. The lane counts they leave size the lane bands of the
// vertical layout.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Lane counts of the last build.
extern int32_t gnCrossbarLinkLaneCount;
extern int32_t gnCrossbarPortLaneCount;
extern int32_t gnCuChainLaneCount;
extern int32_t gnLinkageLaneCount;
extern int32_t gnDirectorPortLaneCount;
extern int32_t gnStringLaneCount;
// Crossbar links sent to a lane link only because their target lies at or
// beyond the next-left edge before the rightmost switch.
extern int32_t gnFarEdgeLaneLinks;

// Crossbar-link draw flag: its line ends at a crossbar port.
constexpr uint16_t LINK_LINE_TO_XPORT = 0x10;
// Cable-end draw flags: the first placed linked end of a crossbar link (the
// link draws the line); an end of a linkage pair.
constexpr uint16_t CMINT_FIRST_LINKED_END = 0x100;
constexpr uint16_t CMINT_LINKAGE_END = 0x200;

// The remaining lines' lanes, at the end of the placer's last step.
void runLanePasses();

// The passes, in the driver's order.
void assignStringLanes();
void routeCrossbarLinks();
void routeLinkagePaths();
// The crossbar link's line over a lane of its own; false when it is
// deferred because its target lies left of its slot.
bool routeLaneLink(tagLINK* link, int32_t& laneCounter);
void routeDeferredLaneLink(tagLINK* link, int32_t& laneCounter);
// By slot x, ascending.
void sortLaneLinks(tagLINK** links, int32_t count);

// Pair lanes: the U-shaped lines between two neighbouring cable ends of one
// family of pairs, packed into as few lanes as possible with enclosing pairs
// outside the pairs they enclose; each line is written into the first end.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Cable-end drawing flags of a pair line.
constexpr uint16_t PAIR_TO_XPORT = 0x20;
constexpr uint16_t PAIR_TO_CUINT = 0x40;
constexpr uint16_t PAIR_TO_CONNECTOR = 0x1000;
constexpr uint16_t PAIR_PREV_NOT_TARGET = 0x2000;
constexpr uint16_t PAIR_FLAGS_KEPT = 0xe21f;

// Packs the current pair lists (not empty) and writes their lines; the
// number of lanes used.
int32_t assignPairLanes();
void writePairLine(void* source, void* target, int32_t lane);
void writeDirectorPortPairLine(tagDIRPORT* source, tagDIRPORT* target, int32_t lane);
void notePortLinkLane(tagPORT* port, tagLINK* link, int32_t lane);

// Where a connector stands in the diagram, as the PATCHPRT table gives it:
// near the processor (3042), above the switch (3043), below the switch
// (3044) or near the device (3045).
#pragma once

#include <cstdint>
#include <vector>

#include "objs/records.h"

constexpr int32_t CONNPOS_NEAR_PROCESSOR = 3042;
constexpr int32_t CONNPOS_ABOVE_SWITCH = 3043;
constexpr int32_t CONNPOS_BELOW_SWITCH = 3044;
constexpr int32_t CONNPOS_NEAR_DEVICE = 3045;

// The chain facts that decide the positions: the logical objects at both
// ends of the connector's chain with their type codes, and the lanes of the
// nearest converters above (0 without one) and below (114 without one).
void getSuperAndSub(const tagCONNECTOR* connector, tagHEADER** sub, uint16_t* subType, tagHEADER** super,
                    uint16_t* superType, int32_t* upperConverterLane, int32_t* lowerConverterLane);
// The positions the connector can take, ascending.
std::vector<int32_t> getPossiblePositionCtrlIds(const tagCONNECTOR* connector);
// The position the connector takes, -1 when it has none.
int32_t getPossiblePositions(const tagCONNECTOR* connector);

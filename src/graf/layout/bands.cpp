/*
 * Holds the vertical positions of the diagram's bands, rows and lanes, with a few sizes, as
 * globals shared by the layout. bands_stringLaneY turns an interface's lane number into a position
 * from the lane tables. bands_reset returns every value to its initial state, so that nothing from
 * one layout carries into the next.
 */
#include "graf/bands.h"

#include <cstring>

#include "objs/records.h"

int32_t processorTop = 0;
int32_t processorBottom = 0;
int32_t pathLaneTop = 0;
int32_t pathLaneBottom = 0;
int32_t directorPortLaneTop = 0;
int32_t directorPortLaneBottom = 0;
int32_t gnSwitchBandY = 0;
int32_t crossbarRowY = 0;
int32_t cuInterfaceRowY = 0;
int32_t controllerTop = 0;
int32_t deviceInterfaceRowY = 0;
int32_t stringInterfaceRowY = 0;
int32_t diagramBottom = 0;
int32_t directorLinkLaneTop = 0;
int32_t directorLinkLaneBottom = 0;
int32_t crossbarPortLaneTop = 0;
int32_t crossbarPortLaneBottom = 0;
int32_t crossbarLinkRowY = 0;
int32_t crossbarLinkLaneTop = 0;
int32_t cuChainLaneTop = 0;
int32_t cuChainLaneBottom = 0;
int32_t stringLaneTop = 0;
int32_t stringLaneBottom = 0;
int32_t stringChainLaneTop = 0;
int32_t stringChainLaneBottom = 0;
int32_t cabinetRowY[3] = {};
int32_t titleY = 0;
int32_t footerTop = 0;
// These nonzero defaults are repeated in bands_reset; a change must be made in both places.
int32_t gnUnit = 5;
int32_t gnDoubleUnit = 10;
int32_t gnCableDescHeight = 0;
int32_t gnConverterWidth = 7;
int32_t gbDiagonalLines = 0;
int32_t controllerLanesTop = 0;
int32_t stringLanesBottom = 0;
// The first index is the lane set, 1 for interfaces flagged HOSINT_SECOND_LANE_SET and 0 for the
// others; the second is the lane.
int32_t stringLaneY[2][STRING_LANE_SLOTS] = {};
int32_t stringLaneCount[2] = {};
int32_t unconnectedStringIntY = 0;

int32_t bands_stringLaneY(const tagHOSINT* hosInt)
{
    const int set = (hosInt->cm.wDrawFlags & HOSINT_SECOND_LANE_SET) ? 1 : 0;
    const int32_t lane = hosInt->cm.lLane;
    // Both limits are needed, as the count is not itself held to the table's size. With a count of
    // 3, lanes 0 to 2 have a position, while -1 and 3 fall back to the unconnected one.
    if (lane < 0 || lane >= stringLaneCount[set] || lane >= STRING_LANE_SLOTS)
        return unconnectedStringIntY;
    return stringLaneY[set][lane];
}

void bands_reset()
{
    processorTop = processorBottom = 0;
    pathLaneTop = pathLaneBottom = 0;
    directorPortLaneTop = directorPortLaneBottom = 0;
    gnSwitchBandY = crossbarRowY = 0;
    cuInterfaceRowY = controllerTop = deviceInterfaceRowY = 0;
    stringInterfaceRowY = diagramBottom = 0;
    directorLinkLaneTop = directorLinkLaneBottom = 0;
    crossbarPortLaneTop = crossbarPortLaneBottom = crossbarLinkRowY = crossbarLinkLaneTop = 0;
    cuChainLaneTop = cuChainLaneBottom = 0;
    stringLaneTop = stringLaneBottom = stringChainLaneTop = stringChainLaneBottom = 0;
    // sizeof covers the whole table only because cabinetRowY is an array here, not a pointer.
    std::memset(cabinetRowY, 0, sizeof cabinetRowY);
    titleY = footerTop = 0;
    gnUnit = 5;
    gnDoubleUnit = 10;
    gnCableDescHeight = 0;
    gnConverterWidth = 7;
    gbDiagonalLines = 0;
    controllerLanesTop = stringLanesBottom = unconnectedStringIntY = 0;
    std::memset(stringLaneY, 0, sizeof stringLaneY);
    std::memset(stringLaneCount, 0, sizeof stringLaneCount);
}

// The band values and spacings that every diagram build leaves for the
// painters, the hit test and the printing, in diagram units. Plain values:
// the vertical layout computes them, test fixtures set them by hand.
//
// The painters' names for them, and the value each stands for:
//   procBandTop              processorTop
//   procBandBottom           processorBottom
//   upperLanesTop, ...Bottom pathLaneTop, pathLaneBottom
//   directorBandTop          directorPortLaneTop
//   director band centre     gnSwitchBandY
//   crossbarTop              crossbarRowY
//   crossbarPortsTop         crossbarRowY + gnUnit
//   controllerBandTop        cuInterfaceRowY
//   controllerBodyTop        controllerTop (cuInterfaceRowY + 9)
//   controllerBandBottom     deviceInterfaceRowY (cuInterfaceRowY + 34)
//   stringBandTop            stringInterfaceRowY
//   stringBoxTop             stringInterfaceRowY + gnUnit
//   unitRowsTop              stringInterfaceRowY + gnUnit + gnDoubleUnit
//   footerTop                footerTop
//   titleY                   titleY
//   rowSpacing               gnUnit
//   cableLabelRowHeight      gnCableDescHeight
//   diagonalLines            gbDiagonalLines
#pragma once

#include <cstdint>

struct tagHOSINT;

extern int32_t processorTop;
extern int32_t processorBottom;
extern int32_t pathLaneTop;
extern int32_t pathLaneBottom;
extern int32_t directorPortLaneTop;
extern int32_t directorPortLaneBottom;
extern int32_t gnSwitchBandY;
extern int32_t crossbarRowY;
extern int32_t cuInterfaceRowY;
extern int32_t controllerTop;
extern int32_t deviceInterfaceRowY;
extern int32_t stringInterfaceRowY;
extern int32_t diagramBottom;
extern int32_t directorLinkLaneTop;
extern int32_t directorLinkLaneBottom;
extern int32_t crossbarPortLaneTop;
extern int32_t crossbarPortLaneBottom;
extern int32_t crossbarLinkRowY;
extern int32_t crossbarLinkLaneTop;
extern int32_t cuChainLaneTop;
extern int32_t cuChainLaneBottom;
extern int32_t stringLaneTop;
extern int32_t stringLaneBottom;
extern int32_t stringChainLaneTop;
extern int32_t stringChainLaneBottom;
// The y of cabinet rows 0 (near the processors), 1 and 2 (near the devices).
extern int32_t cabinetRowY[3];
// Where the title is written and where the footers begin.
extern int32_t titleY;
extern int32_t footerTop;

// Spacings of the build.
extern int32_t gnUnit;            // 5
extern int32_t gnDoubleUnit;      // 10
extern int32_t gnCableDescHeight; // 8 with cable descriptions shown, else 0
// Width of a converter's shape: 7, or 3 when the diagram is compressed.
extern int32_t gnConverterWidth;
// Connection lines run diagonally; their coordinates are then not clamped.
extern int32_t gbDiagonalLines;

// The lanes of the string connections: the lanes' top above the
// controllers, the bottom of the lanes above the strings, and the lane y by
// lane index of the two lane sets (lines that start at the controllers'
// bottom, lines that start at the strings' top), with the y of string
// interfaces without a connection.
inline constexpr int32_t STRING_LANE_SLOTS = 64;
extern int32_t controllerLanesTop;
extern int32_t stringLanesBottom;
extern int32_t stringLaneY[2][STRING_LANE_SLOTS];
extern int32_t stringLaneCount[2];
extern int32_t unconnectedStringIntY;
// The layout's mark on a string interface whose line runs in the second
// lane set (cable-end draw flags).
inline constexpr uint16_t HOSINT_SECOND_LANE_SET = 0x4000;
// The lane y of the string interface's lane; the unconnected y when its
// lane lies outside its set.
int32_t bands_stringLaneY(const tagHOSINT* hosInt);

// The values that follow from the others.
inline int32_t crossbarPortsTop()
{
    return crossbarRowY + gnUnit;
}
inline int32_t controllerBodyBottom()
{
    return deviceInterfaceRowY - gnUnit;
}
inline int32_t segmentRowHeight()
{
    return gnUnit;
}
inline int32_t stringBoxTop()
{
    return stringInterfaceRowY + gnUnit;
}
inline int32_t unitRowsTop()
{
    return stringInterfaceRowY + gnUnit + gnDoubleUnit;
}

// Every value back to its start, as before the first build.
void bands_reset();

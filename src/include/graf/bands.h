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

// Every value back to its start, as before the first build.
void bands_reset();

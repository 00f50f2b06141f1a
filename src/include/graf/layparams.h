// The layout's spacing parameters, in diagram units: one set assigned at the
// start of every build attempt, normal or compressed, and read by the
// placement, lane and box steps. Nothing but the build writes them.
#pragma once

#include <cstdint>

struct LayoutParams {
    int32_t gnUnit;
    int32_t gnMachineMargin;
    int32_t gnBandEdgeGap;
    int32_t gnInterfacePitch;
    int32_t gnInterfaceCellWidth;
    int32_t gnInterfaceCellWidthWide;
    int32_t gnDoubleUnit;
    int32_t gnVolserRowHeight;
    int32_t gnBandSeparation;
    int32_t gnConverterPointDepth;
    int32_t gnConverterConnectorWidth;
    int32_t gnCableLabelLineHeight;
    int32_t gnConnectorWidth;
    int32_t gnCabinetBandHeight;
    int32_t gnPanelWidth;
    int32_t gnStubHeight;
    int32_t gnPartitionRowHeight;
    int32_t gnColumnGap;
    int32_t gnWideColumnGap;
    int32_t gnLaneOffset;
    int32_t gnLanePitch;
    int32_t gnChpidPitch;
    int32_t gnChpidInset;
    int32_t gnCableDescHeight;
    int32_t gnCableLabelBlockHeight;
    bool gbDiagonalLines;
};

// The parameters of the last attempt (all 0 before the first build).
const LayoutParams& layoutParams();
// Assigns the parameters of an attempt from the preferences, the view flags
// and the processor view.
void layparams_assign(bool compressed);
// Flips the diagonal-line switch until the next build assigns it anew.
void toggleDiagonal();

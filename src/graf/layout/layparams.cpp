/*
 * Computes the spacing constants of the layout from the compressed setting, the preferences and
 * the view, and keeps them in one shared structure. Some values are also copied to globals, so
 * code that changes one of those must write both places.
 */
#include "graf/layparams.h"

#include "di/diview.h"
#include "graf/bands.h"
#include "graf/graf.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t PREF_CABLE_DESCRIPTIONS = 17;
constexpr int32_t PREF_PENTAGON_CONVERTERS = 22;
constexpr int32_t PREF_DIAGONAL_LINES = 33;

LayoutParams g_params{};

} // namespace

// Returns a reference to the shared structure, so a holder sees later changes; before the first
// assignment every value is zero.
const LayoutParams& layoutParams()
{
    return g_params;
}

// Order matters: gnUnit and gnInterfacePitch come first because later values are multiples of
// them.
void layparams_assign(bool compressed)
{
    LayoutParams& p = g_params;
    p.gnUnit = 5;
    p.gnMachineMargin = 3 * p.gnUnit;
    p.gnBandEdgeGap = 5;
    p.gnInterfacePitch = compressed ? 6 : 12;
    p.gnInterfaceCellWidth = (compressed ? 3 : 2) * p.gnInterfacePitch;
    // Compressed gives 18 + 9 = 27, otherwise 24 + 18 = 42.
    p.gnInterfaceCellWidthWide = p.gnInterfaceCellWidth + p.gnInterfacePitch * 3 / 2;
    p.gnDoubleUnit = 2 * p.gnUnit;
    p.gnVolserRowHeight = 14;
    p.gnBandSeparation = 5 * p.gnUnit;
    p.gnConverterPointDepth = getGlobalFlag(PREF_PENTAGON_CONVERTERS) ? 7 : 14;
    p.gnConverterConnectorWidth = compressed ? 3 : 7;
    p.gnCableLabelLineHeight = 6;
    p.gnConnectorWidth = compressed ? 4 : 8;
    p.gnCabinetBandHeight = 30;
    p.gnPanelWidth = compressed ? 20 : 40;
    p.gnStubHeight = p.gnUnit;
    p.gnPartitionRowHeight = 12;
    p.gnColumnGap = 2 * p.gnInterfacePitch;
    p.gnWideColumnGap = 4 * p.gnInterfacePitch;
    p.gnLaneOffset = 6;
    p.gnLanePitch = 4;
    p.gnChpidPitch = isVerticalViewMode() ? 12 : 10;
    p.gnChpidInset = p.gnChpidPitch - 8;
    p.gnCableDescHeight = getGlobalFlag(PREF_CABLE_DESCRIPTIONS) && getViewFlag(VIEWFLAG_PATCHPORTS) ? 8 : 0;
    const int32_t levels = getGnStaggerLevels();
    // With two levels this is (6 + 4) * 2 + 4 = 24; descriptions of height 8 add 8 * 2 + 4, making
    // 44.
    p.gnCableLabelBlockHeight = (p.gnCableLabelLineHeight + 4) * levels + 4;
    if (p.gnCableDescHeight > 0)
        p.gnCableLabelBlockHeight += p.gnCableDescHeight * levels + 4;
    p.gbDiagonalLines = bWindowsNT() == 1 && getGlobalFlag(PREF_DIAGONAL_LINES);

    // The painters read their copies of these.
    gnUnit = p.gnUnit;
    gnDoubleUnit = p.gnDoubleUnit;
    gnCableDescHeight = p.gnCableDescHeight;
    gnConverterWidth = p.gnConverterConnectorWidth;
    gbDiagonalLines = p.gbDiagonalLines ? 1 : 0;
}

// Flips the setting without touching the preference, so the next layparams_assign overrides it.
void toggleDiagonal()
{
    g_params.gbDiagonalLines = !g_params.gbDiagonalLines;
    gbDiagonalLines = g_params.gbDiagonalLines ? 1 : 0;
}

// Named view of the diagram: a saved snapshot of the view settings.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/recblocks.h"

// Named view of the diagram.
struct tagNAMEDVIEW {
    HEADER hdr;                 // 0
    char szName[33];            // 12
    uint8_t abReserved45[1];    // 45
    uint16_t wCtrlClasses;      // 46
    int32_t alViewFlags[6];     // 48
    uint8_t abPad72[4];         // alignment in memory only
    tagVLA* vlaSubsExcept1;     // 72
    tagVLA* vlaSubsExcept2;     // 76
    tagVLA* vlaMachines;        // 80
    tagVLA* vlaLpars;           // 84
    int32_t lLastUse;           // 88
    int32_t lInitial;           // 92
    int32_t lPrevious;          // 96
    int32_t lViewFlag1006;      // 100
    int32_t lViewFlag1007;      // 104
    int32_t lExplicitLists;     // 108
    int32_t lZoom;              // 112
    int32_t lHPage;             // 116
    int32_t lVPage;             // 120
    uint8_t abPad124[4];        // alignment in memory only
    tagVLA* vlaExplicit1;       // 124
    int32_t lExplicit2;         // 128
    uint8_t abPad132[4];        // alignment in memory only
    tagVLA* vlaExplicit2;       // 132
    uint8_t abReserved136[252]; // 136
    uint8_t abPad388[4];        // alignment in memory only
};
typedef tagNAMEDVIEW NAMEDVIEW;
static_assert(sizeof(tagNAMEDVIEW) == 432);

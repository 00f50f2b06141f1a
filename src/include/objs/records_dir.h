// Director records: directors, their sockets, the plugs in the sockets (director
// ports and director links) and the associations between sockets.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/recblocks.h"

// Director.
struct tagDIR {
    HEADER hdr;                           // 0
    DIAGPLACE place;                      // 12
    uint16_t wFlags;                      // 44
    uint8_t abReserved46[2];              // 46
    uint8_t abPad48[4];                   // alignment in memory only
    tagHEADER* lpUserFields[20];          // 48
    uint8_t abReserved128[80];            // 128
    tagVLA* vlaDirSocs;                   // 208
    tagHSWITCH* lpHSwitch;                // 212
    int32_t lHalfWidth;                   // 216
    int32_t lHalfHeight;                  // 220
    uint8_t abReserved224[4];             // 224
    uint8_t abPad228[4];                  // alignment in memory only
    tagHSWITCHCONFIG* lpVisConfig;        // 228
    tagPORTCONFIGSET* lpVisPortConfigSet; // 232
    uint8_t abReserved236[36];            // 236
    uint8_t abPad272[4];                  // alignment in memory only
};
typedef tagDIR DIR;
static_assert(sizeof(tagDIR) == 384);

// Association between two director sockets.
struct tagDIRASSOC {
    HEADER hdr;              // 0
    uint16_t wFlags;         // 12: 0x1 on a marked route, 0x4 a static connection
    uint8_t abReserved14[2]; // 14
    uint8_t abPad16[4];      // alignment in memory only
    tagDIRSOC* lpDirSoc1;    // 16
    tagDIRSOC* lpDirSoc2;    // 20
    uint8_t abReserved24[4]; // 24
    uint8_t abPad28[4];      // alignment in memory only
};
typedef tagDIRASSOC DIRASSOC;
static_assert(sizeof(tagDIRASSOC) == 48);

// Director link plug: a cable source.
struct tagDIRLINK {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12
    uint16_t wFlags;          // 44
    uint8_t abReserved46[2];  // 46
    uint8_t abPad48[4];       // alignment in memory only
    tagDIRSOC* lpDirSoc;      // 48
    tagVLA* vlaSubs;          // 52
    LINEBLOCK line;           // 56
    uint8_t abReserved136[4]; // 136
    int32_t lConnHidden;      // 140
    uint8_t abReserved144[4]; // 144
    uint8_t abPad148[4];      // alignment in memory only
};
typedef tagDIRLINK DIRLINK;
static_assert(sizeof(tagDIRLINK) == 176);

// Director port plug; a cable end.
struct tagDIRPORT {
    tagCMINT cm;              // 0
    tagDIRSOC* lpDirSoc;      // 156
    tagHEADER* lpSuper;       // 160
    int32_t lConnHidden;      // 164
    int32_t lConnShown;       // 168
    uint8_t abReserved172[4]; // 172
    uint8_t abPad176[4];      // alignment in memory only
};
typedef tagDIRPORT DIRPORT;
static_assert(sizeof(tagDIRPORT) == 208);

// Director socket: one port position of a director.
struct tagDIRSOC {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12
    uint16_t wFlags;          // 44
    uint8_t abReserved46[2];  // 46
    uint8_t abPad48[4];       // alignment in memory only
    tagDIR* lpDir;            // 48
    tagHEADER* lpDirPL;       // 52
    tagHPORT* lpHPort;        // 56
    int32_t lPortNum;         // 60
    uint32_t ulSocValue;      // 64
    int32_t lHotX;            // 68
    uint8_t abReserved72[12]; // 72
    tag_OCLObj* lpAssocSet;   // 84
    uint8_t abReserved88[4];  // 88
    uint8_t abPad92[4];       // alignment in memory only
};
typedef tagDIRSOC DIRSOC;
static_assert(sizeof(tagDIRSOC) == 120);

// Socket flag: the socket carries an internal director link.
constexpr uint16_t DIRSOC_INTERNAL = 0x20;
// Socket flag: a laser interface (clear: an LED one).
constexpr uint16_t DIRSOC_LASER = 0x8;

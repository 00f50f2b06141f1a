// Blocks of fields that several record types share, the common views of the
// records that begin with them, and the names of all record structs.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/objhdr.h"

struct tagCA;
struct tagCABINET;
struct tagCABLE;
struct tagCMINT;
struct tagCONNECTOR;
struct tagCONTROLLER;
struct tagCTRLUNIT;
struct tagCUINT;
struct tagCUINTCU;
struct tagDA;
struct tagDEVICE;
struct tagDEVINT;
struct tagDIR;
struct tagDIRASSOC;
struct tagDIRLINK;
struct tagDIRPORT;
struct tagDIRSOC;
struct tagDOMAIN;
struct tagHCHPID;
struct tagHCHPIDPART;
struct tagHCHPIDTYPE;
struct tagHCS;
struct tagHCU;
struct tagHCUCHPID;
struct tagHCUPROC;
struct tagHDEV;
struct tagHDEVOS;
struct tagHDEVOSPARM;
struct tagHDEVOSTEMP;
struct tagHDEVPROC;
struct tagHEDT;
struct tagHESOTERIC;
struct tagHOPSYS;
struct tagHOS;
struct tagHOSINT;
struct tagHPART;
struct tagHPORT;
struct tagHPROC;
struct tagHSWITCH;
struct tagHSWITCHCONFIG;
struct tagHUPKO;
struct tagLINK;
struct tagLPAR;
struct tagMACHINE;
struct tagMATRIXSET;
struct tagNAMEDVIEW;
struct tagOLDPANEL;
struct tagPANEL;
struct tagPATH;
struct tagPCS;
struct tagPORT;
struct tagPORTCONFIGSET;
struct tagPSC;
struct tagSEGMENT;
struct tagSTRINGTYPE;
struct tagSUBSYSTEM;
struct tagSUBSYSTYPE;
struct tagSWITCH;
struct tagTAMBOLINK;
struct tagUNIT;
struct tagVIEW;
struct tagVLA;
struct tag_OCLObj;
struct PscElemDesc;

// Diagram placement block of every record that the diagram places. The diagram
// layout and painting write it; a right edge of 0 means the record is not placed.
struct DIAGPLACE {
    uint16_t wMarks;       // 0: 0x1 selected; the other bits are marks of the painting
    uint16_t wVisWarnings; // 2: one bit per kind of visual warning
    RECT rc;               // 4: the record's rectangle in the diagram
    int32_t lTextX;        // 20: x at which the record's texts are written
    int32_t lLeftX;        // 24: leftmost x of the record with its connection line
    int32_t lRightX;       // 28: rightmost x of the record with its connection line
};
static_assert(sizeof(DIAGPLACE) == 32);

// Line block of a connection line in the diagram.
struct LINEBLOCK {
    int32_t lPointCount;   // 0: 0 to 6
    POINT aPoints[6];      // 4
    int32_t alSegments[6]; // 52: segment values of the line router
    uint8_t abPad76[4];    // alignment in memory only
    tagHEADER* lpLineEnd;  // 76: the record at which the line ends (working memory)
};
static_assert(sizeof(LINEBLOCK) == 88);

// Cable-end block: the common view of the five cable-end records (connector,
// CU interface, director port, string interface, crossbar port), which all
// begin with it.
struct tagCMINT {
    HEADER hdr;                // 0
    DIAGPLACE place;           // 12
    uint16_t wDrawFlags;       // 44: 0x200 and 0x8000 are model data, the rest diagram state
    uint16_t wCmIntFlags;      // 46: 0x8 the connection at this end is permanent
    int32_t lInterfaceType;    // 48: INTTYPE
    tagCABLE* lpCable;         // 52: the cable that reaches this end from above, or null
    tagTAMBOLINK* lpTamboLink; // 56: the serial link owned by this end, or null
    LINEBLOCK line;            // 60: the connection line above this end
    int32_t lHotX;             // 140: x at which the line meets this end
    int32_t lHotXSource;       // 144: x at which the line leaves towards its source
    int32_t lHotXOther;        // 148: x at which the line meets the end at its other side
    int32_t lLane;             // 152: lane value derived from both ends
};
static_assert(sizeof(tagCMINT) == 176);

// Common view of the records that begin with the diagram placement block.
struct tagPHYSOBJ {
    HEADER hdr;
    DIAGPLACE place;
};
static_assert(sizeof(tagPHYSOBJ) == 48);

// Status bits of a host object (the word at image offset 12 of every host record).
enum : uint16_t {
    HOBJS_INIT = 0x8000,
    HOBJS_DELETED = 0x01,
    HOBJS_DELETE_PENDING_DI_ACK = 0x02,
    HOBJS_ADDED = 0x04,
    HOBJS_ADD_PENDING_DI_ACK = 0x08,
    HOBJS_ACCESSED_FOR_UPDATE = 0x10,
    HOBJS_STATUS_UNKNOWN = 0x4000,
};

// Common view of the host-object records, which all begin with the header and
// the status word. The pad only rounds the view up; it overlaps each family's
// own first field and is never accessed.
struct tagHOBJ {
    HEADER hdr;
    uint16_t wStatus;
    uint8_t abPad[6];
};
static_assert(sizeof(tagHOBJ) == 24);

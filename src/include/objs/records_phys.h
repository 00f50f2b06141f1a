// Records of the physical model: channel and device adapters, cables and cable
// ends, controllers and their types, strings and units, machines, partitions
// and channel paths, crossbar switches, cabinets and panels, matrix sets.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/recblocks.h"

// Unit table entry of a string type.
struct STRTYPEUNIT {
    char szLabel[8];  // 0
    int32_t lDevices; // 8
};
static_assert(sizeof(STRTYPEUNIT) == 12);

// Interface table entry of a string or controller type.
struct TYPELABEL {
    char szLabel[8];  // 0
    int32_t lAllowed; // 8
};
static_assert(sizeof(TYPELABEL) == 12);

// Controller, channel-adapter or device-adapter table entry of a controller type: the allowed flag and the range of the
// next level.
struct TYPEGROUP {
    char szLabel[8];  // 0
    int32_t lAllowed; // 8
    int32_t lFirst;   // 12
    int32_t lCount;   // 16
    int32_t lDefault; // 20
};
static_assert(sizeof(TYPEGROUP) == 24);

// Segment table entry of a controller type.
struct TYPESEG {
    char szLabel[8];     // 0
    int32_t lCAImplicit; // 8
    int32_t lDAImplicit; // 12
    int32_t lAllowed;    // 16
    int32_t lFirstCA;    // 20
    int32_t lCACount;    // 24
    int32_t lDefaultCAs; // 28
    int32_t lFirstDA;    // 32
    int32_t lDACount;    // 36
    int32_t lDefaultDAs; // 40
};
static_assert(sizeof(TYPESEG) == 44);

// Channel adapter of a controller segment; holds its CU interfaces.
struct tagCA {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12
    uint16_t wFlags;          // 44
    char szName[17];          // 46
    uint8_t abReserved63[1];  // 63
    uint8_t abPad64[4];       // alignment in memory only
    tagSEGMENT* lpCASegment;  // 64
    tagVLA* vlaCuInts;        // 68
    uint8_t abReserved72[20]; // 72
    uint8_t abPad92[4];       // alignment in memory only
};
typedef tagCA CA;
static_assert(sizeof(tagCA) == 112);

// Cable.
struct tagCABLE {
    HEADER hdr;                  // 0
    char szName[17];             // 12
    uint8_t abReserved29[1];     // 29
    int16_t sCableType;          // 30
    char szLength[6];            // 32
    uint8_t abReserved38[2];     // 38
    float fLossA;                // 40
    float fLossB;                // 44
    uint8_t abPad48[4];          // alignment in memory only
    tagHEADER* lpLastConnection; // 48
    int32_t lTimeStamp;          // 52
    char szComment[33];          // 56
    uint8_t abReserved89[7];     // 89
    uint8_t abPad96[4];          // alignment in memory only
};
typedef tagCABLE CABLE;
static_assert(sizeof(tagCABLE) == 112);

// Connector: a patchport or a converter; a cable end.
struct tagCONNECTOR {
    tagCMINT cm;                 // 0
    uint16_t wFlags;             // 156
    uint16_t wKind;              // 158
    uint16_t wOrientation;       // 160
    char szName[17];             // 162
    char szSerial[17];           // 179
    tagHEADER* lpUserFields[20]; // 196
    uint8_t abReserved276[80];   // 276
    tagPANEL* lpPanel;           // 356
    tagHEADER* lpUpper;          // 360
    tagHEADER* lpLower;          // 364
    int32_t lLogicalPos;         // 368
    uint8_t abPad372[4];         // alignment in memory only
    tagCMINT* lpZoneOwner;       // 372
    int16_t sZone;               // 376
    int16_t sZonePos;            // 378
    uint8_t abPad380[4];         // alignment in memory only
    LINEBLOCK ownLine;           // 380
    uint8_t abReserved460[8];    // 460
    int32_t lConnHidden;         // 468
    uint8_t abReserved472[4];    // 472
};
typedef tagCONNECTOR CONNECTOR;
static_assert(sizeof(tagCONNECTOR) == 608);

// Physical controller.
struct tagCONTROLLER {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    char szSerial[17];           // 63
    uint8_t abPad80[4];          // alignment in memory only
    tagHEADER* lpUserFields[20]; // 80
    uint8_t abReserved160[80];   // 160
    tagSUBSYSTEM* lpSubsystem;   // 240
    tagVLA* vlaSegments;         // 244
    uint16_t wClass;             // 248
    char szDevType[15];          // 250
    uint8_t abReserved265[35];   // 265
    uint8_t abPad300[4];         // alignment in memory only
};
typedef tagCONTROLLER CONTROLLER;
static_assert(sizeof(tagCONTROLLER) == 400);

// Physical control unit: binds a segment to a host control unit.
struct tagCTRLUNIT {
    HEADER hdr;                    // 0
    tagSEGMENT* lpCtrlunitSegment; // 12
    tagHCU* lpHCu;                 // 16
    tagVLA* vlaCuCuIntLinks;       // 20
    tagVLA* vlaCuCuIntLinksSrc;    // 24
    uint8_t abReserved28[12];      // 28
    uint8_t abPad40[4];            // alignment in memory only
};
typedef tagCTRLUNIT CTRLUNIT;
static_assert(sizeof(tagCTRLUNIT) == 64);

// Control-unit interface of a channel adapter; a cable end.
struct tagCUINT {
    tagCMINT cm;               // 0
    char szName[17];           // 156
    uint8_t abReserved173[3];  // 173
    uint8_t abPad176[4];       // alignment in memory only
    tagCA* lpCuIntCA;          // 176
    tagHEADER* lpSuper;        // 180
    tagVLA* vlaCuIntCuLinks;   // 184
    int32_t lSAID;             // 188
    int32_t lConnHidden;       // 192
    uint8_t abReserved196[20]; // 196
    uint8_t abPad216[4];       // alignment in memory only
};
typedef tagCUINT CUINT;
static_assert(sizeof(tagCUINT) == 256);

// Device adapter of a controller segment; holds its device interfaces.
struct tagDA {
    HEADER hdr;              // 0
    DIAGPLACE place;         // 12
    uint16_t wFlags;         // 44
    char szName[17];         // 46
    uint8_t abReserved63[1]; // 63
    uint8_t abPad64[4];      // alignment in memory only
    tagSEGMENT* lpDASegment; // 64
    tagVLA* vlaDevInts;      // 68
    uint8_t abReserved72[4]; // 72
    uint8_t abPad76[4];      // alignment in memory only
};
typedef tagDA DA;
static_assert(sizeof(tagDA) == 96);

// Physical device of a unit.
struct tagDEVICE {
    HEADER hdr;              // 0
    char szVOLSER[7];        // 12
    uint8_t abReserved19[1]; // 19
    tagUNIT* lpUnit;         // 20
    tagHDEV* lpHDev;         // 24
    uint8_t abReserved28[4]; // 28
    uint8_t abPad32[4];      // alignment in memory only
};
typedef tagDEVICE DEVICE;
static_assert(sizeof(tagDEVICE) == 48);

// Device interface of a device adapter; heads of the string-interface chains below it.
struct tagDEVINT {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12
    uint16_t wFlags;          // 44
    char szName[17];          // 46
    uint8_t abReserved63[1];  // 63
    uint8_t abPad64[4];       // alignment in memory only
    tagDA* lpDevIntDA;        // 64
    tagVLA* vlaHosInts;       // 68
    uint8_t abReserved72[12]; // 72
    uint8_t abPad84[4];       // alignment in memory only
};
typedef tagDEVINT DEVINT;
static_assert(sizeof(tagDEVINT) == 104);

// Domain: groups the views of a machine.
struct tagDOMAIN {
    HEADER hdr;              // 0
    tagMACHINE* lpMachine;   // 12
    int32_t lCurrentView;    // 16
    uint8_t abPad20[4];      // alignment in memory only
    tagVLA* vlaViews;        // 20
    uint8_t abReserved24[4]; // 24
    uint8_t abPad28[4];      // alignment in memory only
};
typedef tagDOMAIN DOMAIN;
static_assert(sizeof(tagDOMAIN) == 48);

// Serial link along a connection through patchports.
struct tagTAMBOLINK {
    HEADER hdr;              // 0
    tagVLA* vlaMembers;      // 12
    float fXmitLoss;         // 16
    float fRecvLoss;         // 20
    uint8_t abReserved24[4]; // 24
    uint8_t abPad28[4];      // alignment in memory only
};
typedef tagTAMBOLINK TAMBOLINK;
static_assert(sizeof(tagTAMBOLINK) == 40);

// String of devices.
struct tagHOS {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    uint8_t abReserved63[1];     // 63
    uint8_t abPad64[4];          // alignment in memory only
    tagHEADER* lpUserFields[20]; // 64
    uint8_t abReserved144[80];   // 144
    tagSTRINGTYPE* lpStringType; // 224
    tagVLA* vlaHosInts;          // 228
    tagVLA* vlaUnits;            // 232
    int32_t alLayout[3];         // 236
    uint32_t ulMachineMask;      // 248
    int32_t lStatusToken;        // 252: diagram status token its devices were refreshed with
    uint8_t abReserved256[12];   // 256
};
typedef tagHOS HOS;
static_assert(sizeof(tagHOS) == 368);

// String interface; a cable end.
struct tagHOSINT {
    tagCMINT cm;              // 0
    char szName[17];          // 156
    uint8_t abReserved173[3]; // 173
    uint8_t abPad176[4];      // alignment in memory only
    tagDEVINT* lpDevInt;      // 176
    tagHOS* lpHos;            // 180
    uint8_t abReserved184[4]; // 184
    uint8_t abPad188[4];      // alignment in memory only
};
typedef tagHOSINT HOSINT;
static_assert(sizeof(tagHOSINT) == 224);

// Crossbar link.
struct tagLINK {
    HEADER hdr;                // 0
    DIAGPLACE place;           // 12
    uint16_t wFlags;           // 44
    char szName[17];           // 46
    uint8_t abReserved63[1];   // 63
    uint8_t abPad64[4];        // alignment in memory only
    tagSWITCH* lpSwitch;       // 64
    int32_t lPortCount;        // 68
    uint8_t abPad72[4];        // alignment in memory only
    tagPORT* lpPorts[32];      // 72
    int32_t lSubCount;         // 200
    uint8_t abPad204[4];       // alignment in memory only
    tagHEADER* lpSubs[64];     // 204
    uint32_t aulConnMasks[15]; // 460
    uint8_t abPad520[4];       // alignment in memory only
    LINEBLOCK line;            // 520
    int32_t lLane;             // 600
    uint8_t abReserved604[4];  // 604
};
typedef tagLINK LINK;
static_assert(sizeof(tagLINK) == 1024);

// Partition of a machine.
struct tagLPAR {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    tagHEADER* lpUserFields[20]; // 44
    uint8_t abReserved124[80];   // 124
    tagVIEW* lpView;             // 204
    tagHPART* lpHPart;           // 208
    int32_t lVisible;            // 212
    char szClusterName[9];       // 216: I/O cluster of a pseudo-partition
    uint8_t abReserved225[3];    // 225
    uint32_t ulCssId;            // 228: channel subsystem of a pseudo-partition
    uint8_t abReserved232[36];   // 232
};
typedef tagLPAR LPAR;
static_assert(sizeof(tagLPAR) == 360);

// Machine.
struct tagMACHINE {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12
    uint16_t wStyle;          // 44
    char szAbbrev[4];         // 46
    uint8_t abReserved50[2];  // 50
    tagVLA* vlaDomains;       // 52
    tagVLA* vlaPaths;         // 56
    tagVLA* vlaFloatingPaths; // 60
    int32_t lVisible;         // 64
    uint8_t abReserved68[44]; // 68
};
typedef tagMACHINE MACHINE;
static_assert(sizeof(tagMACHINE) == 128);

// Patch panel of the older form (only in files of older releases).
struct tagOLDPANEL {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    char szShortName[4];         // 63
    char szModel[65];            // 67
    char szSerial[17];           // 132
    char szDescription[33];      // 149
    uint8_t abReserved182[2];    // 182
    uint8_t abPad184[4];         // alignment in memory only
    tagHEADER* lpUserFields[20]; // 184
    uint8_t abReserved264[80];   // 264
    tagVLA* vlaConnectors;       // 344
    int32_t lGraphPos;           // 348
    uint8_t abReserved352[4];    // 352
    int32_t lShelves;            // 356
    int32_t lGroups;             // 360
    int32_t lChannels;           // 364
    uint8_t bFormatLead;         // 368
    char szFormat[80];           // 369
    uint8_t abReserved449[27];   // 449
};
typedef tagOLDPANEL OLDPANEL;
static_assert(sizeof(tagOLDPANEL) == 568);

// Physical channel path.
struct tagPATH {
    HEADER hdr;                // 0
    DIAGPLACE place;           // 12
    uint16_t wFlags;           // 44
    uint8_t abReserved46[2];   // 46
    int32_t lInterfaceType;    // 48
    tagMACHINE* lpMachine;     // 52
    tagVLA* vlaPathHChpids;    // 56
    int32_t lConnCount;        // 60
    uint8_t abPad64[4];        // alignment in memory only
    tagHEADER* lpSubs[64];     // 64
    int32_t lNumber;           // 320
    uint8_t abPad324[4];       // alignment in memory only
    LINEBLOCK line;            // 324
    int32_t lLayoutMark;       // 404
    int32_t lCssId;            // 408
    uint8_t abReserved412[12]; // 412
    uint8_t abPad424[4];       // alignment in memory only
};
typedef tagPATH PATH;
static_assert(sizeof(tagPATH) == 712);

// Crossbar port; a cable end.
struct tagPORT {
    tagCMINT cm;              // 0
    char szName[17];          // 156
    uint8_t abReserved173[3]; // 173
    uint8_t abPad176[4];      // alignment in memory only
    tagSWITCH* lpSwitch;      // 176
    tagHEADER* lpSuper;       // 180
    int32_t lLinkCount;       // 184
    uint8_t abPad188[4];      // alignment in memory only
    tagLINK* lpLinks[32];     // 188
    int32_t lLineEnd;         // 316
    uint8_t abReserved320[4]; // 320
};
typedef tagPORT PORT;
static_assert(sizeof(tagPORT) == 488);

// Controller segment.
struct tagSEGMENT {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    uint8_t abReserved63[1];     // 63
    uint8_t abPad64[4];          // alignment in memory only
    tagCONTROLLER* lpController; // 64
    tagVLA* vlaCAs;              // 68
    tagVLA* vlaDAs;              // 72
    tagVLA* vlaCtrlunits;        // 76
    uint8_t abReserved80[20];    // 80
    uint8_t abPad100[4];         // alignment in memory only
};
typedef tagSEGMENT SEGMENT;
static_assert(sizeof(tagSEGMENT) == 128);

// String type from a physical description file.
struct tagSTRINGTYPE {
    HEADER hdr;                 // 0
    char szName[65];            // 12
    char szUnitType[14];        // 77
    uint8_t abReserved91[1];    // 91
    int32_t lRank;              // 92
    int32_t lDefined;           // 96
    int32_t lTwoHeaded;         // 100
    int32_t lReservedWord;      // 104
    int32_t lExactly;           // 108
    int32_t lColumns;           // 112
    uint8_t abReserved116[32];  // 116
    int32_t lUnitCount;         // 148
    int32_t lDefaultUnits;      // 152
    STRTYPEUNIT aUnits[32];     // 156
    int32_t lIntCount;          // 540
    int32_t lDefaultInts;       // 544
    TYPELABEL aInts[32];        // 548
    int32_t alDevUnit[256];     // 932
    char szAbbrev[9];           // 1956
    uint8_t abReserved1965[19]; // 1965
    uint8_t abPad1984[4];       // alignment in memory only
};
typedef tagSTRINGTYPE STRINGTYPE;
static_assert(sizeof(tagSTRINGTYPE) == 1992);

// Subsystem: the controllers of one controller type.
struct tagSUBSYSTEM {
    HEADER hdr;                  // 0
    tagSUBSYSTYPE* lpSubsysType; // 12
    tagVLA* vlaControllers;      // 16
    int32_t lInclude;            // 20
    int32_t lExclude;            // 24
    uint8_t abReserved28[20];    // 28
    uint8_t abPad48[4];          // alignment in memory only
};
typedef tagSUBSYSTEM SUBSYSTEM;
static_assert(sizeof(tagSUBSYSTEM) == 64);

// Controller (subsystem) type from a physical description file.
struct tagSUBSYSTYPE {
    HEADER hdr;                 // 0
    char szName[65];            // 12
    char szUnitType[14];        // 77
    uint8_t abReserved91[1];    // 91
    int32_t lRank;              // 92
    int32_t lDefined;           // 96
    uint16_t wClass;            // 100
    uint8_t abReserved102[2];   // 102
    int32_t lComGroup;          // 104
    int32_t lCanGroupAdapters;  // 108
    int32_t lOwnsAllDevices;    // 112
    int32_t lIntegratedGiven;   // 116
    int32_t lIntegrated;        // 120
    uint8_t abReserved124[28];  // 124
    int32_t lCtrlCount;         // 152
    int32_t lDefaultCtrls;      // 156
    TYPEGROUP aCtrls[8];        // 160
    TYPESEG aSegs[16];          // 352
    TYPEGROUP aCAs[64];         // 1056
    TYPELABEL aCuInts[128];     // 2592
    TYPEGROUP aDAs[32];         // 4128
    TYPELABEL aDevInts[64];     // 4896
    char szAbbrev[9];           // 5664
    char szDevType[15];         // 5673
    int32_t alSAIDs[128];       // 5688
    uint8_t abReserved6200[20]; // 6200
};
typedef tagSUBSYSTYPE SUBSYSTYPE;
static_assert(sizeof(tagSUBSYSTYPE) == 6224);

// Crossbar switch.
struct tagSWITCH {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    char szShortName[4];         // 63
    char szSerial[17];           // 67
    tagHEADER* lpUserFields[20]; // 84
    uint8_t abReserved164[80];   // 164
    int32_t lPortCount;          // 244
    uint8_t abPad248[4];         // alignment in memory only
    tagPORT* lpPorts[32];        // 248
    int32_t lLinkCount;          // 376
    uint8_t abPad380[4];         // alignment in memory only
    tagLINK* lpLinks[32];        // 380
    int32_t lConfigCount;        // 508
    char aszConfigNames[15][32]; // 512
    int32_t lDefaultConfig;      // 992
    int32_t lShownConfig;        // 996
    uint32_t aulSelectMasks[32]; // 1000
    uint8_t abReserved1128[4];   // 1128
};
typedef tagSWITCH SWITCH;
static_assert(sizeof(tagSWITCH) == 1480);

// Unit of a string.
struct tagUNIT {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    uint16_t wFlags;             // 44
    char szName[17];             // 46
    char szSerial[17];           // 63
    uint8_t abPad80[4];          // alignment in memory only
    tagHEADER* lpUserFields[20]; // 80
    uint8_t abReserved160[80];   // 160
    tagHOS* lpHos;               // 240
    tagVLA* vlaDevices;          // 244
    uint8_t abReserved248[4];    // 248
    uint8_t abPad252[4];         // alignment in memory only
};
typedef tagUNIT UNIT;
static_assert(sizeof(tagUNIT) == 352);

// View of a machine bound to a host processor.
struct tagVIEW {
    HEADER hdr;                  // 0
    tagHEADER* lpUserFields[20]; // 12
    uint8_t abReserved92[80];    // 92
    tagDOMAIN* lpDomain;         // 172
    tagHPROC* lpHProc;           // 176
    tagVLA* vlaLpars;            // 180
    int32_t alChpidMap[256];     // 184
    uint8_t abReserved1208[36];  // 1208
    uint8_t abPad1244[4];        // alignment in memory only
};
typedef tagVIEW VIEW;
static_assert(sizeof(tagVIEW) == 1344);

// Matrix set of switches and switch configurations.
struct tagMATRIXSET {
    HEADER hdr;               // 0
    char szName[33];          // 12
    uint8_t abReserved45[3];  // 45
    uint8_t abPad48[4];       // alignment in memory only
    tagVLA* vlaConfigs;       // 48
    tagVLA* vlaSwitches;      // 52
    tagVLA* vlaConfigIndexes; // 56
    int32_t lTimeStamp;       // 60
    uint8_t abPad64[4];       // alignment in memory only
};
typedef tagMATRIXSET MATRIXSET;
static_assert(sizeof(tagMATRIXSET) == 88);

// Cabinet or general box.
struct tagCABINET {
    HEADER hdr;                  // 0
    DIAGPLACE place;             // 12
    char szName[17];             // 44
    char szShortName[4];         // 61
    char szModel[65];            // 65
    char szSerial[17];           // 130
    uint8_t abReserved147[1];    // 147
    tagHEADER* lpUserFields[20]; // 148
    uint8_t abReserved228[80];   // 228
    int32_t lGraphPos;           // 308
    uint8_t abReserved312[4];    // 312
    tagVLA* vlaPanels;           // 316
    char szId[17];               // 320
    char szDescription[33];      // 337
    uint8_t abReserved370[2];    // 370
    int32_t lGeneralBox;         // 372
    uint8_t abReserved376[33];   // 376
    char szComments[255];        // 409
    uint8_t abReserved664[4];    // 664
    uint8_t abPad668[4];         // alignment in memory only
};
typedef tagCABINET CABINET;
static_assert(sizeof(tagCABINET) == 760);

// Panel of a cabinet.
struct tagPANEL {
    HEADER hdr;                // 0
    DIAGPLACE place;           // 12
    uint16_t wFlags;           // 44
    char szId[3];              // 46
    char szDescription[33];    // 49
    uint8_t abReserved82[2];   // 82
    tagCABINET* lpCabinet;     // 84
    tagVLA* vlaConnectors;     // 88
    int32_t lColumns;          // 92
    char szFormat[80];         // 96
    uint8_t abReserved176[36]; // 176
};
typedef tagPANEL PANEL;
static_assert(sizeof(tagPANEL) == 224);

// Remote-copy link from a control-unit interface to a physical control unit.
struct tagCUINTCU {
    HEADER hdr;                 // 0
    tagCUINT* lpCuInt;          // 12
    tagCTRLUNIT* lpCtrlunit;    // 16
    tagCTRLUNIT* lpCtrlunitSrc; // 20
    int32_t lDLA;               // 24
    int32_t lCUADD;             // 28
    char szDescription[81];     // 32
    uint8_t abReserved113[3];   // 113
    int32_t lDEVN;              // 116
    uint8_t abReserved120[8];   // 120
};
typedef tagCUINTCU CUINTCU;
static_assert(sizeof(tagCUINTCU) == 144);

// Physical channel subsystem.
struct tagPCS {
    HEADER hdr;               // 0
    DIAGPLACE place;          // 12: the CSS box of a multi-CSS processor
    tagHCS* lpHCs;            // 44
    uint8_t abReserved48[44]; // 48
    uint8_t abPad92[4];       // alignment in memory only
};
typedef tagPCS PCS;
static_assert(sizeof(tagPCS) == 104);

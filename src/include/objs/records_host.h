// Host-object records: the logical configuration as the host holds it, the
// configuration's UPKO record and the CHPID type objects. Fields that no part
// of the system names yet are kept as reserved bytes.
// Each member's comment gives its offset in the record's file image.
#pragma once

#include <cstdint>

#include "objs/recblocks.h"

// Port-configuration set of a switch configuration.
struct tagPORTCONFIGSET {
    // Only 32-bit words and no record references make up this struct, so its memory and file
    // layouts are the same. It has no header of its own: tagHSWITCHCONFIG embeds a set by value
    // and tagDIR holds a pointer to one.
    uint32_t ulDefaultState;      // 0
    // Each of the 256 rows is a set of 8 * 32 = 256 bits, so a row has one bit for every row
    // index. The array takes 256 * 8 * 4 = 8192 bytes, which puts aulProhibit at 4 + 8192 = 8196.
    uint32_t aulAllow[256][8];    // 4
    uint32_t aulProhibit[256][8]; // 8196
    // One set of 256 bits, as wide as a single row of the two matrices above.
    uint32_t aulBlocked[8];       // 16388
    // Signed, unlike the bit sets before it, with one element per row index of the matrices.
    int32_t alPartners[256];      // 16420
};
// The size also places what follows an embedded set: in tagHSWITCHCONFIG, 64 + 17444 = 17508 is
// the offset of ulLocation.
static_assert(sizeof(tagPORTCONFIGSET) == 17444);

// Host CHPID.
struct tagHCHPID {
    HEADER hdr;                           // 0
    // Must stay directly behind the header in every host record, because tagHOBJ reads the word
    // there whatever the record's type is. It takes the HOBJS_ bits. The image code has the
    // outcome RECIMG_STATUS for a word that is not exactly HOBJS_INIT (0x8000), so 0x8004, with
    // HOBJS_ADDED set as well, does not pass as 0x8000.
    uint16_t wStatus;                     // 12
    // Reserved bytes are part of the file image and count in its offsets, whereas abPad bytes
    // exist in memory only. Resizing a reserved array would therefore shift every later field of
    // the file.
    uint8_t abReserved14[2];              // 14
    uint32_t ulChpid;                     // 16
    // A pointer takes 8 bytes in memory and 4 in the image, so the two layouts drift apart from
    // here on: after the seven pointers that end with vlaCFHDevs, ulType is at 80 in memory but at
    // 48 in the file. Use the offsets in these comments for images, never for the struct.
    tagPATH* lpPath;                      // 20
    tagHPROC* lpChpidProc;                // 24
    // The type tagVLA does not say what the elements are; code that walks such a list has to know
    // their record type from elsewhere.
    tagVLA* vlaHChpidParts;               // 28
    tagVLA* vlaHCuChpids;                 // 32
    tagHPORT* lpHPort;                    // 36
    tagHCHPID* lpHChpidCF;                // 40
    tagVLA* vlaCFHDevs;                   // 44
    uint32_t ulType;                      // 48
    uint32_t ulAccessMode;                // 52
    uint32_t eDynamicSwIdPresent;         // 56
    uint32_t ulDynamicSwId;               // 60
    char szLocation[33];                  // 64
    // Begins at an odd offset, directly behind the 33 characters of the location, so it has to be
    // handled as bytes; access through a wider type would be misaligned.
    uint8_t abNodeDescriptor[32];         // 97
    uint8_t abReserved129[3];             // 129
    uint32_t eManaged;                    // 132
    char szIOCluster[9];                  // 136
    uint8_t abReserved145[3];             // 145
    uint32_t ulMFS;                       // 148
    // Token, state and status words belong together. The status words are an answer only while
    // wStatusState is 0; with 0x1 or 0x2 set, a zero in ulConfigStatus or ulErrorStatus must not
    // be taken for a reported status.
    int32_t lStatusToken;                 // 152: diagram status token of the status below
    uint16_t wStatusState;                // 156: 0 answered, bit 0 not asked, bit 1 no answer
    uint8_t abReserved158[2];             // 158
    uint32_t ulConfigStatus;              // 160
    uint32_t ulErrorStatus;               // 164
    uint8_t abAttachedNodeDescriptor[32]; // 168: sensed descriptor of the attached node
    uint32_t ulCssId;                     // 200
    uint32_t ePCHIDPresent;               // 204
    uint32_t ulPCHID;                     // 208
    // Not usable directly as a number of subsystems: a CHPID that is in just one has 0 here, not
    // 1.
    uint32_t ulSpannedCount;              // 212: channel subsystems spanned into, 0 unless 2 or more
    // One byte gives the mask room for bits 0 to 7 only.
    uint8_t bCssMask;                     // 216
    uint8_t abReserved217[3];             // 217
    uint32_t eOSDPrio;                    // 220
    uint32_t eOccupied;                   // 224
    uint32_t eHCAPresent;                 // 228
    uint32_t ulAdapterId;                 // 232
    uint32_t ulAdapterPort;               // 236
    uint32_t ulIQDFunction;               // 240
    uint8_t abReserved244[20];            // 244
};
typedef tagHCHPID HCHPID;
// The image ends at 264; 4 more bytes for the header and 7 * 4 for the pointers give 296. That is
// a multiple of 8 already, so no pad is needed at the end.
static_assert(sizeof(tagHCHPID) == 296);

// CHPID-partition link: an entry of a candidate or access list.
struct tagHCHPIDPART {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    uint8_t abReserved14[2]; // 14
    // In memory the header takes 16 bytes and the next two fields end at 20, but a pointer needs
    // an offset divisible by 8. This pad makes the gap explicit, while the image goes straight on
    // at 16.
    uint8_t abPad16[4];      // alignment in memory only
    // One record ties one CHPID to one partition, so a CHPID linked to three partitions takes
    // three records.
    tagHCHPID* lpHChpid;     // 16
    tagHPART* lpHPart;       // 20
    uint32_t ulLinkType;     // 24
    uint8_t abReserved28[8]; // 28
    // The image ends at 36. In memory the fields end at 52, and the pad rounds the struct up to 56
    // so that the pointers stay aligned in an array of records.
    uint8_t abPad36[4];      // alignment in memory only
};
typedef tagHCHPIDPART HCHPIDPART;
static_assert(sizeof(tagHCHPIDPART) == 56);

// Host control unit.
struct tagHCU {
    HEADER hdr;                   // 0
    uint16_t wStatus;             // 12
    uint8_t abReserved14[2];      // 14
    uint32_t ulCuNumber;          // 16
    tagCTRLUNIT* lpCtrlunit;      // 20
    tagVLA* vlaHCuProcs;          // 24
    tagVLA* vlaHCuChpids;         // 28
    tagVLA* vlaHDevs;             // 32
    tagVLA* vlaHPorts;            // 36
    // The flags from here to eCuGOtherFlag are separate words, not values of one field, so the
    // struct itself does not keep two of them from being set together.
    uint32_t eDASDFlag;           // 40
    uint32_t eCuGTapeFlag;        // 44
    uint32_t eCuGClusterFlag;     // 48
    uint32_t eCuGUnitFlag;        // 52
    uint32_t eCuGCommFlag;        // 56
    uint32_t eCuGMicroFlag;       // 60
    uint32_t eCuGGraphicsFlag;    // 64
    uint32_t eCuGOtherFlag;       // 68
    // Unit, model, serial and location have the sizes 9, 5, 11 and 33 in the device and switch
    // records too, but those put the location before the serial. Copy the texts field by field,
    // not as one block.
    char szCuUnit[9];             // 72
    char szCuModel[5];            // 81
    char szCuSerial[11];          // 86
    char szLocation[33];          // 97
    uint8_t abReserved130[2];     // 130
    uint32_t eCFFlag;             // 132
    uint32_t ulDefaultCuAddr;     // 136
    int32_t lSSID;                // 140
    // A single char, not a 32-bit flag like those above, which is why the descriptor behind it
    // starts at the odd offset 145.
    char chCuAddrGiven;           // 144
    uint8_t abNodeDescriptor[32]; // 145: sensed node descriptor
    uint8_t abReserved177[67];    // 177
    uint8_t abPad244[4];          // alignment in memory only
};
typedef tagHCU HCU;
static_assert(sizeof(tagHCU) == 272);

// Control-unit-to-CHPID attachment.
struct tagHCUCHPID {
    HEADER hdr;               // 0
    uint16_t wStatus;         // 12
    uint8_t abReserved14[2];  // 14
    uint8_t abPad16[4];       // alignment in memory only
    // What holds for one pair of control unit and CHPID is kept in this record, as either side can
    // have several attachments.
    tagHCU* lpHCu;            // 16
    tagHCHPID* lpHChpid;      // 20
    uint32_t eDLAFlg;         // 24
    uint32_t ulDLA;           // 28
    uint32_t eDLA2ByteFlg;    // 32
    uint8_t abReserved36[20]; // 36
};
typedef tagHCUCHPID HCUCHPID;
static_assert(sizeof(tagHCUCHPID) == 72);

// Control-unit-to-processor attachment.
struct tagHCUPROC {
    HEADER hdr;                  // 0
    uint16_t wStatus;            // 12
    uint8_t abReserved14[2];     // 14
    uint8_t abPad16[4];          // alignment in memory only
    tagHCU* lpHCu;               // 16
    tagHPROC* lpHProc;           // 20
    uint32_t ulMngdChpidCount;   // 24
    uint32_t ulCuAddr;           // 28
    uint32_t ulUnitAddrNum;      // 32
    // Runs parallel to ulUnitAddrRange, entry i of one belonging to entry i of the other. Both
    // have 8 entries, so a walk counted by ulUnitAddrNum must not go beyond 8.
    uint32_t ulUnitAddr[8];      // 36
    uint32_t ulUnitAddrRange[8]; // 68
    uint32_t ulCssId;            // 100
    uint8_t bCuAddrGiven;        // 104
    uint8_t abReserved105[19];   // 105
    uint8_t abPad124[4];         // alignment in memory only
};
typedef tagHCUPROC HCUPROC;
static_assert(sizeof(tagHCUPROC) == 144);

// Host device.
struct tagHDEV {
    HEADER hdr;                   // 0
    uint16_t wStatus;             // 12
    uint8_t abReserved14[2];      // 14
    uint32_t ulDevId;             // 16
    tagDEVICE* lpDevice;          // 20
    tagVLA* vlaHDevProcs;         // 24
    tagVLA* vlaHParts;            // 28
    tagVLA* vlaHCus;              // 32
    tagVLA* vlaDevOpsysLinks;     // 36
    tagVLA* vlaHEsoterics;        // 40
    char szDevUnit[9];            // 44
    char szDevModel[5];           // 53
    char szLocation[33];          // 58
    char szSerial[11];            // 91
    uint8_t abReserved102[2];     // 102
    uint32_t eMultExpFlag;        // 104
    uint32_t eGroupDevFlag;       // 108
    uint32_t ulCategoryGroup;     // 112
    uint32_t eCFFlag;             // 116
    // A pad in mid-record: eCFFlag ends at 148 in memory and the next pointer needs 152. In the
    // file the list follows directly, at 116 + 4 = 120.
    uint8_t abPad120[4];          // alignment in memory only
    tagVLA* vlaExposures;         // 120
    uint16_t wHDevFlags;          // 124
    // Room for 6 characters and the NUL.
    char szVOLSER[7];             // 126
    uint8_t abReserved133[1];     // 133
    uint16_t wHostIndicators;     // 134
    // Room for one character and its NUL.
    char szAttr[2];               // 136
    uint8_t abNodeDescriptor[32]; // 138: sensed node-element descriptor
    uint8_t abReserved170[2];     // 170
    int32_t lStatusToken;         // 172: diagram status token of the status below
    // Belongs to ulSCPState as the state word of tagHCHPID belongs to its status words; read it
    // before relying on the status.
    uint16_t wStatusState;        // 176
    uint8_t abReserved178[2];     // 178
    uint32_t ulSCPState;          // 180
    uint8_t abReserved184[20];    // 184
};
typedef tagHDEV HDEV;
static_assert(sizeof(tagHDEV) == 240);

// Device-to-operating-system attachment.
struct tagHDEVOS {
    HEADER hdr;                  // 0
    uint16_t wStatus;            // 12
    uint8_t abReserved14[2];     // 14
    uint8_t abPad16[4];          // alignment in memory only
    tagHDEV* lpHDev;             // 16
    tagHOPSYS* lpHOpsys;         // 20
    // Several attachments may point at the same template, so a change made to it through one of
    // them shows in all the others.
    tagHDEVOSTEMP* lpHDevOSTemp; // 24
    uint32_t eConsole;           // 28
    uint8_t abReserved32[8];     // 32
    uint8_t abPad40[4];          // alignment in memory only
};
typedef tagHDEVOS HDEVOS;
static_assert(sizeof(tagHDEVOS) == 64);

// Parameter of a device-to-operating-system attribute template.
struct tagHDEVOSPARM {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    // Without pointers outside the header, memory offsets in this record are the file offsets plus
    // 4: the value is at 18 in memory. It comes before the name it belongs to.
    char szParmValue[17];    // 14
    char szParmName[11];     // 31
    uint8_t abReserved42[2]; // 42
};
typedef tagHDEVOSPARM HDEVOSPARM;
static_assert(sizeof(tagHDEVOSPARM) == 48);

// Shared attribute template of device-to-operating-system attachments.
struct tagHDEVOSTEMP {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    char szDevUnit[9];       // 14
    char szDevModel[5];      // 23
    char szGenericId[9];     // 28
    uint8_t abReserved37[3]; // 37
    // Goes with the sharing of the template: attaching or detaching a user without adjusting it
    // would leave the count wrong for the remaining ones.
    uint32_t ulRefCount;     // 40
    uint32_t ulChecksum;     // 44
    uint8_t abPad48[4];      // alignment in memory only
    tagVLA* vlaHDevOSParms;  // 48
    uint32_t ulSCHS;         // 52
    uint8_t abReserved56[4]; // 56
};
typedef tagHDEVOSTEMP HDEVOSTEMP;
static_assert(sizeof(tagHDEVOSTEMP) == 72);

// Eligible device table.
struct tagHEDT {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    // Three bytes here and three reserved ones end at 24 in memory, so the pointer behind them is
    // aligned without the pad that tagHESOTERIC needs after its longer name.
    char szId[3];            // 14
    uint8_t abReserved17[3]; // 17
    tagHOPSYS* lpHOpsys;     // 20
    tagVLA* vlaHEsoterics;   // 24
    char szDescription[33];  // 28
    uint8_t abReserved61[3]; // 61
    uint8_t abPad64[4];      // alignment in memory only
};
typedef tagHEDT HEDT;
static_assert(sizeof(tagHEDT) == 80);

// Esoteric device group.
struct tagHESOTERIC {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    char szName[9];          // 14
    uint8_t abReserved23[1]; // 23
    uint8_t abPad24[4];      // alignment in memory only
    tagHEDT* lpHEDT;         // 24
    // tagHDEV has a list for the opposite direction, vlaHEsoterics, so a change of membership
    // concerns both records.
    tagVLA* vlaHDevs;        // 28
    tagVLA* vlaHDevs2;       // 32
    uint8_t abReserved36[4]; // 36
    uint8_t abPad40[4];      // alignment in memory only
};
typedef tagHESOTERIC HESOTERIC;
static_assert(sizeof(tagHESOTERIC) == 64);

// Operating-system configuration.
struct tagHOPSYS {
    HEADER hdr;               // 0
    uint16_t wStatus;         // 12
    char szId[9];             // 14
    uint8_t abReserved23[1];  // 23
    uint8_t abPad24[4];       // alignment in memory only
    tagVLA* vlaHEDTs;         // 24
    tagVLA* vlaHDevOSs;       // 28
    tagVLA* vlaHDevOSs2;      // 32
    char szDescription[33];   // 36
    uint8_t abReserved69[3];  // 69
    uint32_t ulType;          // 72
    uint8_t abReserved76[12]; // 76
    uint8_t abPad88[4];       // alignment in memory only
};
typedef tagHOPSYS HOPSYS;
static_assert(sizeof(tagHOPSYS) == 112);

// Device-to-processor attachment.
struct tagHDEVPROC {
    HEADER hdr;              // 0
    uint16_t wStatus;        // 12
    uint8_t abReserved14[2]; // 14
    uint8_t abPad16[4];      // alignment in memory only
    tagHDEV* lpHDev;         // 16
    tagHPROC* lpHProc;       // 20
    uint32_t ulLiteData;     // 24
    uint32_t ulUnitAddr;     // 28
    uint32_t ulCssId;        // 32
    uint8_t abReserved36[8]; // 36
    uint8_t abPad44[4];      // alignment in memory only
};
typedef tagHDEVPROC HDEVPROC;
static_assert(sizeof(tagHDEVPROC) == 64);

// The configuration's UPKO record (one per configuration).
struct tagHUPKO {
    HEADER hdr;                     // 0
    uint16_t wStatus;               // 12
    // Room for 44 characters and the NUL, the same as szBackup.
    char szUpkoName[45];            // 14
    // Plain bytes with no room set aside for a NUL; compare all 16 and do not treat them as text.
    uint8_t abUpkoToken[16];        // 59
    uint8_t abReserved75[5];        // 75
    // Concerns the stored details that follow, which are a copy and can be older than what the
    // host holds.
    int32_t lDetailsNeedRefreshing; // 80
    // The UPKO's details as the host last gave them, for standalone work.
    char szDescription[129];   // 84
    char szVolume[9];          // 213
    char szBackup[45];         // 222
    uint8_t abReserved267[1];  // 267
    int32_t lBlocksUsed;       // 268
    int32_t lBlocksAllocated;  // 272
    char szDate76[11];         // 276
    char szDate45[11];         // 287
    char szTime[9];            // 298
    char chType;               // 307
    char chMode;               // 308
    char chCode184;            // 309: 'Y' for a validated work UPKO
    uint8_t abReserved310[2];  // 310
    int32_t lActLogging;       // 312
    // Fixed-length bytes like abUpkoToken, not a string: all 18 count.
    uint8_t abMcfToken[18];    // 316: the master configuration file token
    char chLCFlag;             // 334
    uint8_t abReserved335[49]; // 335
    uint8_t abPad384[4];       // alignment in memory only
};
typedef tagHUPKO HUPKO;
// As in tagHDEVOSPARM, the header is the only source of difference: 384 image bytes plus 4 make
// 388, rounded up to 392.
static_assert(sizeof(tagHUPKO) == 392);

// Host partition.
struct tagHPART {
    HEADER hdr;                // 0
    uint16_t wStatus;          // 12
    char szName[9];            // 14
    uint8_t abReserved23[1];   // 23
    uint8_t abPad24[4];        // alignment in memory only
    tagLPAR* lpLpar;           // 24
    tagHPROC* lpHProc;         // 28
    tagVLA* vlaHChpidParts;    // 32
    tagVLA* vlaHDevs;          // 36
    tagVLA* vlaHDevs2;         // 40
    // Presence is kept apart from the number, so that an image number of 0 need not stand for a
    // missing one.
    uint32_t eImageNumPresent; // 44
    uint32_t ulImageNum;       // 48
    char szUsage[9];           // 52
    char szDescription[33];    // 61
    uint8_t abReserved94[2];   // 94
    uint32_t ulCssId;          // 96
    uint8_t abReserved100[36]; // 100
    uint8_t abPad136[4];       // alignment in memory only
};
typedef tagHPART HPART;
static_assert(sizeof(tagHPART) == 168);

// Host switch port.
struct tagHPORT {
    HEADER hdr;                           // 0
    uint16_t wStatus;                     // 12
    uint8_t abReserved14[2];              // 14
    uint32_t ulPortNum;                   // 16
    tagDIRSOC* lpDirSoc;                  // 20
    tagHSWITCH* lpHSwitch;                // 24
    tagVLA* vlaHChpids;                   // 28
    // Refers to another record of this same type. Nothing in the struct forces the partner to
    // point back, so code that changes one side has to look after the other.
    tagHPORT* lpHPortPartner;             // 32
    tagVLA* vlaHCus;                      // 36
    uint32_t eInstalled;                  // 40
    char szName[25];                      // 44
    uint8_t abReserved69[3];              // 69
    uint32_t eOccupied;                   // 72
    uint8_t abNodeDescriptor[32];         // 76: sensed descriptor of the port
    uint8_t abAttachedNodeDescriptor[32]; // 108: and of the node attached to it
    // Same size as szName, so the configured and the reported name can be compared or copied
    // without truncation.
    char szSensedName[25];                // 140: the name the port reports of itself
    uint8_t abReserved165[19];            // 165
};
typedef tagHPORT HPORT;
static_assert(sizeof(tagHPORT) == 208);

// Host processor.
struct tagHPROC {
    HEADER hdr;                   // 0
    uint16_t wStatus;             // 12
    char szProcId[9];             // 14
    uint8_t abReserved23[1];      // 23
    uint8_t abPad24[4];           // alignment in memory only
    tagVIEW* lpView;              // 24
    tagVLA* vlaHParts;            // 28
    tagVLA* vlaHChpids;           // 32
    tagVLA* vlaHCuProcs;          // 36
    tagVLA* vlaHDevProcs;         // 40
    tagVLA* vlaHDevProcs2;        // 44
    uint32_t ulConfigMode;        // 48
    char szProcUnit[9];           // 52
    // Has room for 8 characters, against 4 in the model fields of control units, devices and
    // switches; a processor model may not fit into those.
    char szProcModel[9];          // 61
    char szSupportLevel[65];      // 70
    char szLocation[33];          // 135
    char szSerial[11];            // 168
    char szNetwork[9];            // 179
    char szSystem[9];             // 188
    uint8_t abReserved197[3];     // 197
    uint32_t ulOXIM;              // 200
    uint32_t ulOXIMKnown;         // 204
    uint8_t abNodeDescriptor[32]; // 208: sensed node descriptor
    // Needs no pad: 240 in the file is 272 in memory, which is divisible by 8.
    tagVLA* vlaHCSs;              // 240
    uint32_t eMultiCSS;           // 244
    char szLocalSystem[9];        // 248
    uint8_t abReserved257[67];    // 257
};
typedef tagHPROC HPROC;
static_assert(sizeof(tagHPROC) == 360);

// Host switch.
struct tagHSWITCH {
    HEADER hdr;                   // 0
    uint16_t wStatus;             // 12
    uint8_t abReserved14[2];      // 14
    uint32_t ulSwitchNum;         // 16
    tagDIR* lpDir;                // 20
    tagVLA* vlaHPorts;            // 24
    // Text, as are the three fields after it: each is a character array to be compared as a
    // string, not a number.
    char ulSwitchUnit[9];         // 28
    char ulSwitchModel[5];        // 37
    char ulSwitchLocation[33];    // 42
    char ulSwitchSerial[11];      // 75
    uint8_t abReserved86[2];      // 86
    uint8_t abPad88[4];           // alignment in memory only
    tagVLA* vlaHSwitchConfigs;    // 88
    // An untyped pointer, and a different field from the 32-bit lStatusToken further down, which
    // goes with the status words behind it.
    void* lpStatusToken;          // 92
    uint16_t wOpStatus;           // 96
    uint8_t abReserved98[2];      // 98
    uint32_t ulStatus1;           // 100
    uint32_t ulStatus2;           // 104
    uint32_t eSwitchAddrPresent;  // 108
    uint32_t ulSwitchAddr;        // 112
    uint8_t abNodeDescriptor[32]; // 116: sensed node descriptor
    int32_t lStatusToken;         // 148: diagram status token of the status below
    // Applies to the two status words below, not to wOpStatus, ulStatus1 and ulStatus2, which
    // stand before the token.
    uint16_t wStatusState;        // 152
    uint8_t abReserved154[2];     // 154
    uint32_t ulOpStatus;          // 156
    uint32_t ulSCPState;          // 160
    uint8_t abReserved164[8];     // 164
    uint8_t abPad172[4];          // alignment in memory only
};
typedef tagHSWITCH HSWITCH;
static_assert(sizeof(tagHSWITCH) == 200);

// Host switch configuration.
struct tagHSWITCHCONFIG {
    HEADER hdr;                     // 0
    uint16_t wStatus;               // 12
    char szId[9];                   // 14
    uint8_t abReserved23[1];        // 23
    uint8_t abPad24[4];             // alignment in memory only
    tagHSWITCH* lpHSwitch;          // 24
    char szDescription[33];         // 28
    uint8_t abReserved61[3];        // 61
    // Embedded by value, so it lives and moves with this record. A set begins with ulDefaultState
    // and not with a header, so its address must not be passed where a record is expected.
    tagPORTCONFIGSET portConfigSet; // 64
    uint32_t ulLocation;            // 17508
    uint32_t ulTimeStamp;           // 17512
    uint8_t abReserved17516[12];    // 17516
    uint8_t abPad17528[4];          // alignment in memory only
};
typedef tagHSWITCHCONFIG HSWITCHCONFIG;
static_assert(sizeof(tagHSWITCHCONFIG) == 17544);

// Host CHPID type.
struct tagHCHPIDTYPE {
    HEADER hdr;                    // 0
    uint16_t wStatus;              // 12
    char szName[5];                // 14
    uint8_t abReserved19[5];       // 19
    uint32_t ulCode;               // 24
    uint32_t ulFlags;              // 28
    uint32_t ulCouplingCount;      // 32
    uint32_t ulCTCCount;           // 36
    uint8_t abReserved40[24];      // 40
    uint8_t abPad64[4];            // alignment in memory only
    // Not one of the squeezed arrays: the image holds all 32 references whatever number is in use.
    // That makes 64 + 32 * 4 = 192 the fixed file offset of ulDefaultMFS, against 72 + 32 * 8 =
    // 328 in memory.
    tagHCHPIDTYPE* lpPartners[32]; // 64
    uint32_t ulDefaultMFS;         // 192
    uint8_t abReserved196[4];      // 196
};
typedef tagHCHPIDTYPE HChpidType;
static_assert(sizeof(tagHCHPIDTYPE) == 336);

// Host channel subsystem.
struct tagHCS {
    HEADER hdr;                // 0
    uint16_t wStatus;          // 12
    uint8_t abReserved14[2];   // 14
    uint32_t ulCssId;          // 16
    tagPCS* lpPcs;             // 20
    tagHPROC* lpHProc;         // 24
    char szDescription[33];    // 28
    uint8_t abReserved61[3];   // 61
    // Has 8 entries while aulDevCounts has 3, so an index that is valid here can run past the
    // counts; only 0 to 2 fit both.
    uint32_t aulDevLimits[8];  // 64
    uint32_t aulDevCounts[3];  // 96: devices defined in subchannel sets 0 to 2
    uint8_t abReserved108[56]; // 108
};
typedef tagHCS HCS;
// 164 image bytes, 4 more for the header and 4 for each of the two pointers give 176, with no pad
// needed anywhere.
static_assert(sizeof(tagHCS) == 176);

// Local host (LH) records: the workstation's form of the host's records,
// plain data in the workstation's byte order with terminated texts. Numbers
// are 32-bit and aligned to 4 bytes; a one-byte host flag becomes a 32-bit
// field of its own; Y/N indicators stay the characters 'Y' and 'N'. The
// records are copied and stored byte for byte, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/lhcx2.h"

// LH record type numbers, one per host record code.
enum LHTYPE : int32_t {
    LHT_IOI = 1,
    LHT_PRI = 2,
    LHT_PAI = 3,
    LHT_CPI = 4,
    LHT_CHI = 5,
    LHT_IDI = 6,
    LHT_PRQ = 7,
    LHT_DVI = 8,
    LHT_SWI = 9,
    LHT_SCI = 10,
    LHT_POI = 11,
    LHT_PCI = 12,
    LHT_CUI = 13,
    LHT_LCI = 14,
    LHT_OSI = 15,
    LHT_EDI = 16,
    LHT_EGI = 17,
    LHT_GGI = 18,
    LHT_CAI = 19,
    LHT_DAI = 20,
    LHT_COI = 21,
    LHT_ODI = 22,
    LHT_CII = 23,
    LHT_CXI = 24,
    LHT_PLI = 25,
    LHT_CTC = 26,
    LHT_PRF = 27,
    LHT_CUF = 28,
    LHT_DVF = 29,
    LHT_CSS = 30,
    LHT_CX2 = 31,
    LHT_PL2 = 32,
};
constexpr int32_t LHT_COUNT = 32;
// The type of a record code that has no LH record.
constexpr uint32_t LHT_NONE = 0xFFFFFFFFu;

struct LHPRI {
    char szProcId[9];        // 0
    uint8_t abPad9[3];       // 9
    int32_t ulConfigMode;    // 12: 1 BASIC, 2 LPAR, 3 Hollo
    char szProcUnit[9];      // 16
    char szProcModel[9];     // 25
    char szECLevel[9];       // 34
    char szDescription[33];  // 43
    char szSerial[11];       // 76
    char szField87[9];       // 87
    char szNetwork[9];       // 96
    char szSystem[9];        // 105
    char szNewProcId[9];     // 114
    char szSupportLevel[65]; // 123
    int32_t lXMP188;         // 188
    int32_t ulNumCSS;        // 192
    int32_t lXMP196;         // 196
    int32_t lXMP200;         // 200
    char szLocalSystem[9];   // 204
    uint8_t abPad213[3];     // 213
};
static_assert(sizeof(LHPRI) == 216 && offsetof(LHPRI, ulNumCSS) == 192 && offsetof(LHPRI, szLocalSystem) == 204);

struct LHCSSI {
    int32_t ulCssId;        // 0
    char szProcId[9];       // 4
    char szDescription[33]; // 13
    uint8_t abPad46[2];     // 46
    int32_t aulMaxDevs[4];  // 48: subchannel sets 0 to 3
    int32_t alField64[3];   // 64
    int32_t lField76;       // 76
};
static_assert(sizeof(LHCSSI) == 80 && offsetof(LHCSSI, aulMaxDevs) == 48);

struct LHPAI {
    char szName[9];           // 0
    char szProcId[9];         // 9
    uint8_t abPad18[2];       // 18
    int32_t eImageNumPresent; // 20
    int32_t ulImageNum;       // 24
    char szUsage[9];          // 28
    char szDescription[33];   // 37
    char szNewName[9];        // 70
    uint8_t abPad79[1];       // 79
    int32_t ulCssId;          // 80
};
static_assert(sizeof(LHPAI) == 84 && offsetof(LHPAI, szNewName) == 70 && offsetof(LHPAI, ulCssId) == 80);

struct LHCHI {
    int32_t ulChpid;    // 0
    char szProcId[9];   // 4
    char szPartName[9]; // 13
    uint8_t abPad22[2]; // 22
    int32_t ulLinkType; // 24: 1 candidate list, 2 access list
    int32_t ulCssId;    // 28
};
static_assert(sizeof(LHCHI) == 32 && offsetof(LHCHI, ulCssId) == 28);

struct LHCPI {
    int32_t ulChpid;             // 0
    char szProcId[9];            // 4
    uint8_t abPad13[3];          // 13
    int32_t ulType;              // 16
    int32_t ulAccessMode;        // 20
    int32_t eDynamicSwIdPresent; // 24
    int32_t ulDynamicSwId;       // 28
    char szDescription[33];      // 32
    uint8_t abPad65[3];          // 65
    int32_t ulNewChpid;          // 68
    int32_t lField72;            // 72
    int32_t lField76;            // 76
    int32_t eManaged;            // 80
    int32_t eIOClusterPresent;   // 84
    char szIOCluster[9];         // 88
    uint8_t abPad97[3];          // 97
    int32_t ulMFS;               // 100
    int32_t ulCssId;             // 104
    int32_t ePCHIDPresent;       // 108
    int32_t ulPCHID;             // 112
    int32_t ulSpannedCount;      // 116
    uint8_t bCssMask;            // 120
    uint8_t abPad121[3];         // 121
    int32_t eOSDPrio;            // 124
    int32_t eOccupied;           // 128
    int32_t eHCAPresent;         // 132
    int32_t ulAdapterId;         // 136
    int32_t ulAdapterPort;       // 140
    int32_t ulIQDFunction;       // 144
};
static_assert(sizeof(LHCPI) == 148 && offsetof(LHCPI, ulCssId) == 104 && offsetof(LHCPI, bCssMask) == 120);

struct LHSWI {
    int32_t ulSwitchNum;    // 0
    char szUnit[9];         // 4
    char szModel[5];        // 13
    char szDescription[33]; // 18
    char szSerial[11];      // 51
    uint8_t abPad62[2];     // 62
    int32_t alField64[6];   // 64
};
static_assert(sizeof(LHSWI) == 88);

struct LHPOI {
    int32_t ulPortNum;   // 0: port address
    int32_t ulSwitchNum; // 4
    int32_t alField8[5]; // 8
    char szName[25];     // 28
    uint8_t abPad53[3];  // 53
};
static_assert(sizeof(LHPOI) == 56);

struct LHCUI {
    int32_t ulCuNumber;     // 0
    int32_t alFlags4[8];    // 4: the eight group indicators, in the host object's order
    char szCuUnit[9];       // 36
    char szCuModel[5];      // 45
    char szDescription[33]; // 50
    char szSerial[11];      // 83
    uint8_t abPad94[2];     // 94
    int32_t eCFFlag;        // 96
    int32_t ulNewCuNumber;  // 100
    int32_t lField104;      // 104
};
static_assert(sizeof(LHCUI) == 108 && offsetof(LHCUI, ulNewCuNumber) == 100);

struct LHCOI {
    int32_t ulChpid;      // 0
    char szProcId[9];     // 4
    uint8_t abPad13[3];   // 13
    int32_t ulCuNumber;   // 16
    int32_t eDLAFlg;      // 20
    int32_t ulDLA;        // 24
    int32_t lField28;     // 28
    int32_t eDLA2ByteFlg; // 32
    int32_t ulCssId;      // 36
};
static_assert(sizeof(LHCOI) == 40 && offsetof(LHCOI, ulCssId) == 36);

// Unit-address ranges of an attachment.
constexpr int32_t LHCAI_RANGES = 8;

struct LHCAI {
    int32_t ulCuNumber;                // 0
    char szProcId[9];                  // 4
    uint8_t abPad13[3];                // 13
    int32_t ulCuAddr;                  // 16
    int32_t ulProtocol;                // 20
    int32_t ulRangeCount;              // 24: pairs in use; the host's count, not checked
    int32_t alRanges[LHCAI_RANGES][2]; // 28: starting unit address, range value
    int32_t ulConcurrency;             // 92
    int32_t ulMngdChpidCount;          // 96
    int32_t lField100;                 // 100
    int32_t ulCssId;                   // 104
    uint8_t bCuAddrGiven;              // 108: the host's EBCDIC 'Y' (0xE8) or 'N' (0xD5)
    uint8_t abPad109[3];               // 109
};
static_assert(sizeof(LHCAI) == 112 && offsetof(LHCAI, ulCssId) == 104);

struct LHOSI {
    char szId[9];           // 0
    char szField9[9];       // 9
    char szDescription[33]; // 18
    uint8_t abPad51[1];     // 51
    int32_t ulType;         // 52
    char szDRSite[9];       // 56
    char szGenerated[2];    // 65: 'Y' once generated
    uint8_t abPad67[1];     // 67
};
static_assert(sizeof(LHOSI) == 68 && offsetof(LHOSI, ulType) == 52);

struct LHEDI {
    char szId[3];           // 0
    char szOpsysId[9];      // 3
    char szUserId[9];       // 12: who updated it last
    char szLastUpdate[11];  // 21: when
    char szDescription[33]; // 32
};
static_assert(sizeof(LHEDI) == 65);

struct LHEGI {
    char szName[9];        // 0
    char szOpsysId[9];     // 9
    char szEDTId[3];       // 18
    uint8_t abPad21[3];    // 21
    int32_t eVIO;          // 24
    int32_t eTokenPresent; // 28
    int32_t lState;        // 32: 1 no devices .. 4 no EDT
    int32_t ulToken;       // 36
};
static_assert(sizeof(LHEGI) == 40 && offsetof(LHEGI, eVIO) == 24);

struct LHDAI {
    int32_t ulDevId;      // 0
    char szProcId[9];     // 4
    uint8_t abPad13[3];   // 13
    int32_t alField16[6]; // 16
    int32_t lField40;     // 40
    int32_t lField44;     // 44
    int32_t ulCssId;      // 48
    int32_t ulSCHS;       // 52: subchannel set, host 44
    int32_t lField56;     // 56
};
static_assert(sizeof(LHDAI) == 60 && offsetof(LHDAI, ulCssId) == 48 && offsetof(LHDAI, ulSCHS) == 52);

struct LHDVI {
    int32_t ulDevId;         // 0
    char szDevUnit[9];       // 4
    char szDevModel[5];      // 13
    char szDescription[33];  // 18
    char szSerial[11];       // 51
    uint8_t abPad62[2];      // 62
    int32_t eMultExpFlag;    // 64
    int32_t lField68;        // 68
    int32_t eGroupDevFlag;   // 72
    char chTwilUsage;        // 76
    uint8_t abPad77[3];      // 77
    int32_t ulCategoryGroup; // 80
    int32_t ulBaseDevId;     // 84
    int32_t eCFFlag;         // 88: coupling-facility device
    char szField92[9];       // 92
    uint8_t abPad101[3];     // 101
    int32_t lField104;       // 104
    char szVOLSER[7];        // 108
    uint8_t abPad115[1];     // 115
    int32_t alField116[3];   // 116
};
static_assert(sizeof(LHDVI) == 128 && offsetof(LHDVI, szVOLSER) == 108 && offsetof(LHDVI, ulBaseDevId) == 84);

struct LHODIENTRY {
    char szParmName[11];        // 0
    char szParmValue[17];       // 11
    int32_t eValueList;         // 28
    int32_t eRequired;          // 32
    int32_t eFeature;           // 36
    int32_t eYesNo;             // 40
    int32_t eUnchanged;         // 44: 'N' when the entry is to be set
    char szParmDescription[45]; // 48
    uint8_t abPad93[3];         // 93
    int32_t lField96;           // 96
    char szHelpPanelId[9];      // 100
    uint8_t abPad109[3];        // 109
    int32_t lField112;          // 112
};
static_assert(sizeof(LHODIENTRY) == 116);

constexpr uint32_t LHODI_MAX_ENTRIES = 128;

struct LHODI {
    int32_t ulDevId;                        // 0
    char szOpsysId[9];                      // 4
    uint8_t abPad13[3];                     // 13
    int32_t eMultExpFlag;                   // 16
    int32_t eBaseFlag;                      // 20: 'Y' when 16 or 24 is
    int32_t eGroupDevFlag;                  // 24
    char szDevUnit[9];                      // 28
    char szDevModel[5];                     // 37
    uint8_t abPad42[2];                     // 42
    int32_t ulDevClass;                     // 44
    char szField48[9];                      // 48
    char szGenericId[9];                    // 57
    uint8_t abPad66[2];                     // 66
    int32_t eConsole;                       // 68
    int32_t eSCHSUnchanged;                 // 72: 'N' when the subchannel set is to be changed
    int32_t ulConsoleOrder;                 // 76
    int32_t ulErrorParm;                    // 80: the entry the host rejected
    int32_t ulEntryCount;                   // 84
    int32_t ulSCHS;                         // 88
    LHODIENTRY aEntries[LHODI_MAX_ENTRIES]; // 92
};
static_assert(sizeof(LHODI) == 14940 && offsetof(LHODI, aEntries) == 92);

struct LHSCI {
    char szId[9];           // 0
    uint8_t abPad9[3];      // 9
    int32_t ulSwitchNum;    // 12
    int32_t ulDefaultState; // 16: 'A' or 'P'; every such record is of the UPKO
    char szDescription[33]; // 20
    uint8_t abPad53[3];     // 53
};
static_assert(sizeof(LHSCI) == 56);

struct LHPCI {
    int32_t lField0;      // 0
    int32_t lField4;      // 4
    char szConfigId[9];   // 8
    uint8_t abPad17[3];   // 17
    int32_t lField20;     // 20
    int32_t lField24;     // 24
    int32_t lField28;     // 28
    int32_t alPorts[256]; // 32: one per port address
};
static_assert(sizeof(LHPCI) == 1056 && offsetof(LHPCI, szConfigId) == 8 && offsetof(LHPCI, alPorts) == 32);

struct LHGGI {
    char szName[9];       // 0
    char szOpsysId[9];    // 9
    char szEDTId[3];      // 18: empty for a generic of the whole OS configuration
    uint8_t abPad21[3];   // 21
    int32_t alField24[4]; // 24
};
static_assert(sizeof(LHGGI) == 40 && offsetof(LHGGI, szEDTId) == 18 && offsetof(LHGGI, alField24) == 24);

// The list records: a header, the entry count, then entries of the layout
// of LHCX2ENTRY, four of them in the declared size; a record of more
// entries is allocated 16 bytes longer for each further one.
struct LHCII {
    char szType[8];         // 0: "CII"
    int32_t lObjCode;       // 8: host object code of the entries
    uint32_t ulCount;       // 12
    LHCX2ENTRY aEntries[4]; // 16
};
static_assert(sizeof(LHCII) == 80 && offsetof(LHCII, aEntries) == 16);

struct LHCXI {
    char szType[8];         // 0: "CXI"
    int32_t lObjCode;       // 8
    char szKey[9];          // 12
    uint8_t abPad21[3];     // 21
    uint32_t ulKeyNr;       // 24
    uint32_t ulCount;       // 28
    LHCX2ENTRY aEntries[4]; // 32
};
static_assert(sizeof(LHCXI) == 96 && offsetof(LHCXI, ulKeyNr) == 24 && offsetof(LHCXI, aEntries) == 32);

// The records that no cache keeps: their fields lie in the order of the
// host fields that feed them, each text n + 1 bytes, numbers aligned.
struct LHIOI {
    char szUpkoName[45];     // 0
    char szField45[11];      // 45
    char szField56[9];       // 56
    uint8_t abPad65[3];      // 65
    int32_t alField68[2];    // 68
    char szField76[11];      // 76
    uint8_t abPad87[1];      // 87
    int32_t alField88[2];    // 88
    char szField96[45];      // 96
    char szField141[9];      // 141
    char szField150[9];      // 150
    char szField159[9];      // 159
    int32_t alField168[5];   // 168
    uint8_t abField188[16];  // 188
    uint8_t abField204[16];  // 204
    uint8_t abField220[18];  // 220
    char chMUA;              // 238: 'Y' when the UPKO is open to several users
    char szDescription[129]; // 239: the host's 128 characters
};
static_assert(sizeof(LHIOI) == 368 && offsetof(LHIOI, chMUA) == 238 && offsetof(LHIOI, szDescription) == 239);

struct LHPATHGROUP {
    int32_t lCode;      // 0
    char szName[9];     // 4
    uint8_t abPad13[3]; // 13
    int32_t lNumber;    // 16
};
static_assert(sizeof(LHPATHGROUP) == 20);

struct LHIDI {
    int32_t alField0[3];    // 0
    char szField12[9];      // 12
    uint8_t abPad21[3];     // 21
    int32_t lField24;       // 24
    LHPATHGROUP aGroups[5]; // 28
};
static_assert(sizeof(LHIDI) == 128 && offsetof(LHIDI, aGroups) == 28);

struct LHPRQ {
    char szField0[9];       // 0
    char szField9[9];       // 9
    char szField18[65];     // 18
    char szField83[9];      // 83
    int32_t alField92[6];   // 92
    int32_t alPairs[15][2]; // 116
    char chField236;        // 236
    char chField237;        // 237
    uint8_t abPad238[2];    // 238
    int32_t alField240[6];  // 240
};
static_assert(sizeof(LHPRQ) == 264 && offsetof(LHPRQ, alPairs) == 116 && offsetof(LHPRQ, alField240) == 240);

struct LHLCI {
    int32_t lField0;    // 0
    char szField4[9];   // 4
    uint8_t abPad13[3]; // 13
};
static_assert(sizeof(LHLCI) == 16);

// One image of a channel-to-channel connection.
struct LHCTC {
    int32_t lField0;       // 0
    char szField4[9];      // 4
    char szField13[9];     // 13
    uint8_t abPad22[2];    // 22
    int32_t alField24[3];  // 24
    char szField36[11];    // 36
    char szField47[33];    // 47
    int32_t lField80;      // 80
    char szField84[9];     // 84
    char szField93[9];     // 93
    uint8_t abPad102[2];   // 102
    int32_t alField104[3]; // 104
    char szField116[11];   // 116
    char szField127[33];   // 127
    int32_t alField160[4]; // 160
    char szField176[9];    // 176
    char szField185[5];    // 185
    uint8_t abPad190[2];   // 190
    int32_t lField192;     // 192
};
static_assert(sizeof(LHCTC) == 196 && offsetof(LHCTC, alField160) == 160 && offsetof(LHCTC, lField192) == 192);

struct LHPRF {
    char szField0[9];       // 0
    char szField9[9];       // 9
    char szField18[9];      // 18
    char szField27[11];     // 27
    char szDescription[33]; // 38
};
static_assert(sizeof(LHPRF) == 71);

// The filters of control units and devices.
struct LHCUF {
    char szUnit[9];         // 0
    char szModel[5];        // 9
    char szSerial[11];      // 14
    char szDescription[33]; // 25
};
static_assert(sizeof(LHCUF) == 58);

struct LHDVF {
    char szUnit[9];         // 0
    char szModel[5];        // 9
    char szField14[9];      // 14
    char szSerial[11];      // 23
    char szDescription[33]; // 34
};
static_assert(sizeof(LHDVF) == 67);

struct LHHIQ {
    char szType[5];     // 0
    uint8_t abPad5[3];  // 5
    int32_t lLength;    // 8
    char szField12[13]; // 12
    char szField25[9];  // 25
    char szField34[9];  // 34
    char szField43[21]; // 43
};
static_assert(sizeof(LHHIQ) == 64);

// The name lists: a header, the count, then names of 9 bytes, four of them
// in the declared size; a record of more names is allocated longer.
struct LHPLI {
    char szKey[9];       // 0
    uint8_t abPad9[3];   // 9
    uint32_t ulCount;    // 12
    char aszNames[4][9]; // 16
};
static_assert(sizeof(LHPLI) == 52);

struct LHPL2 {
    char szKey[9];          // 0
    uint8_t abPad9[3];      // 9
    LHPATHGROUP aGroups[5]; // 12: path groups
    uint32_t ulCount;       // 112
    char aszNames[4][9];    // 116
};
static_assert(sizeof(LHPL2) == 152 && offsetof(LHPL2, ulCount) == 112);

constexpr uint32_t LHCTQ_MAX_PARTNERS = 32;

// A CHPID type description, the local form of the host's CHPID-type record.
struct LHCTQ {
    char szName[8];
    uint32_t ulCode;
    uint32_t ulFlags;
    uint32_t ulCouplingCount;                 // coupling partner types
    uint32_t ulCTCCount;                      // channel-to-channel partner types
    uint32_t aulPartners[LHCTQ_MAX_PARTNERS]; // coupling partners first
};
static_assert(sizeof(LHCTQ) == 152);

// The SCSI records, each allocated to the size it states first. An LHOII
// is its head and behind it the parameters, each an LHOIIPARM and its
// values (a 16-bit length, the characters, a zero).
struct LHOII {
    int32_t lLength;        // 0: bytes of the whole record
    char szDevName[17];     // 4
    char szDescription[33]; // 21
    char szUnit[9];         // 54
    uint8_t abPad63[1];     // 63
};
static_assert(sizeof(LHOII) == 64);

struct LHOIIPARM {
    char szName[17];     // 0
    uint8_t bId;         // 17
    uint8_t bPar;        // 18
    uint8_t bType;       // 19: 7 has no values
    char chCompound;     // 20: 'Y' or 'N'
    uint8_t abLength[2]; // 21: 16-bit bytes of the parameter with its values
    uint8_t bCount;      // 23: values
    uint8_t bLevel;      // 24
    uint8_t abPad25[1];  // 25
};
static_assert(sizeof(LHOIIPARM) == 26);

// An LHOUI is its head, the entries, then each entry's default value and,
// for a list type, its values (a length byte, the characters, a zero).
struct LHOUIENTRY {
    char szName[17];          // 0
    char szHelp[9];           // 17
    uint16_t usId;            // 26
    char szText[17];          // 28
    char achFlags[7];         // 45: 'Y'/'N' of bits 31, 30, 29, 23, 22, 1 and 0
    uint8_t bKind;            // 52: 6 for a list type
    uint8_t abPad53[1];       // 53
    uint16_t ausRange[5];     // 54
    char szCheckName[9];      // 64
    uint8_t abPad73[3];       // 73
    int32_t lField76;         // 76
    uint8_t bLongTextLength;  // 80
    uint8_t abPad81[3];       // 81
    int32_t lField84;         // 84
    int32_t lField88;         // 88
    char szLongText[45];      // 92
    uint8_t abPad137[1];      // 137
    uint16_t usDefaultLength; // 138
    int32_t lField140;        // 140
    int32_t lValueCount;      // 144
    int32_t lDefaultOffset;   // 148: from the record's start, 0 for none
    int32_t lValueListOffset; // 152: from the record's start, 0 for none
};
static_assert(sizeof(LHOUIENTRY) == 156 && offsetof(LHOUIENTRY, usDefaultLength) == 138);

struct LHOUI {
    int32_t lLength;        // 0: bytes of the whole record
    char szName[9];         // 4
    char szDescription[61]; // 13
    uint8_t abPad74[2];     // 74
    int32_t lEntryCount;    // 76
};
static_assert(sizeof(LHOUI) == 80);

// The offsets that the cache section of the configuration file and the key
// matching of the caches rely on.
static_assert(offsetof(LHPRI, ulConfigMode) == 12 && offsetof(LHPRI, szProcUnit) == 16 &&
              offsetof(LHPRI, szProcModel) == 25 && offsetof(LHPRI, szECLevel) == 34 &&
              offsetof(LHPRI, szDescription) == 43 && offsetof(LHPRI, szSerial) == 76 &&
              offsetof(LHPRI, szNetwork) == 96 && offsetof(LHPRI, szSystem) == 105 &&
              offsetof(LHPRI, szNewProcId) == 114 && offsetof(LHPRI, szSupportLevel) == 123 &&
              offsetof(LHPRI, lXMP188) == 188 && offsetof(LHPRI, lXMP196) == 196 && offsetof(LHPRI, lXMP200) == 200);
static_assert(offsetof(LHCSSI, szProcId) == 4 && offsetof(LHCSSI, szDescription) == 13 &&
              offsetof(LHCSSI, alField64) == 64);
static_assert(offsetof(LHPAI, szProcId) == 9 && offsetof(LHPAI, eImageNumPresent) == 20 &&
              offsetof(LHPAI, ulImageNum) == 24 && offsetof(LHPAI, szUsage) == 28 &&
              offsetof(LHPAI, szDescription) == 37);
static_assert(offsetof(LHCHI, szProcId) == 4 && offsetof(LHCHI, szPartName) == 13 && offsetof(LHCHI, ulLinkType) == 24);
static_assert(offsetof(LHCPI, szProcId) == 4 && offsetof(LHCPI, ulType) == 16 && offsetof(LHCPI, ulAccessMode) == 20 &&
              offsetof(LHCPI, eDynamicSwIdPresent) == 24 && offsetof(LHCPI, ulDynamicSwId) == 28 &&
              offsetof(LHCPI, szDescription) == 32 && offsetof(LHCPI, ulNewChpid) == 68 &&
              offsetof(LHCPI, eManaged) == 80 && offsetof(LHCPI, eIOClusterPresent) == 84 &&
              offsetof(LHCPI, szIOCluster) == 88 && offsetof(LHCPI, ulMFS) == 100 &&
              offsetof(LHCPI, ePCHIDPresent) == 108 && offsetof(LHCPI, ulPCHID) == 112 &&
              offsetof(LHCPI, ulSpannedCount) == 116 && offsetof(LHCPI, eOSDPrio) == 124 &&
              offsetof(LHCPI, eOccupied) == 128 && offsetof(LHCPI, eHCAPresent) == 132 &&
              offsetof(LHCPI, ulAdapterId) == 136 && offsetof(LHCPI, ulAdapterPort) == 140 &&
              offsetof(LHCPI, ulIQDFunction) == 144);
static_assert(offsetof(LHSWI, szUnit) == 4 && offsetof(LHSWI, szModel) == 13 && offsetof(LHSWI, szDescription) == 18 &&
              offsetof(LHSWI, szSerial) == 51 && offsetof(LHSWI, alField64) == 64);
static_assert(offsetof(LHPOI, ulSwitchNum) == 4 && offsetof(LHPOI, alField8) == 8 && offsetof(LHPOI, szName) == 28);
static_assert(offsetof(LHCUI, alFlags4) == 4 && offsetof(LHCUI, szCuUnit) == 36 && offsetof(LHCUI, szCuModel) == 45 &&
              offsetof(LHCUI, szDescription) == 50 && offsetof(LHCUI, szSerial) == 83 &&
              offsetof(LHCUI, eCFFlag) == 96);
static_assert(offsetof(LHCOI, szProcId) == 4 && offsetof(LHCOI, ulCuNumber) == 16 && offsetof(LHCOI, eDLAFlg) == 20 &&
              offsetof(LHCOI, ulDLA) == 24 && offsetof(LHCOI, eDLA2ByteFlg) == 32);
static_assert(offsetof(LHCAI, szProcId) == 4 && offsetof(LHCAI, ulCuAddr) == 16 && offsetof(LHCAI, alRanges) == 28 &&
              offsetof(LHCAI, ulConcurrency) == 92 && offsetof(LHCAI, ulMngdChpidCount) == 96 &&
              offsetof(LHCAI, bCuAddrGiven) == 108);
static_assert(offsetof(LHOSI, szField9) == 9 && offsetof(LHOSI, szDescription) == 18 &&
              offsetof(LHOSI, szDRSite) == 56 && offsetof(LHOSI, szGenerated) == 65);
static_assert(offsetof(LHEDI, szOpsysId) == 3 && offsetof(LHEDI, szUserId) == 12 &&
              offsetof(LHEDI, szLastUpdate) == 21 && offsetof(LHEDI, szDescription) == 32);
static_assert(offsetof(LHEGI, szOpsysId) == 9 && offsetof(LHEGI, szEDTId) == 18 &&
              offsetof(LHEGI, eTokenPresent) == 28 && offsetof(LHEGI, lState) == 32 && offsetof(LHEGI, ulToken) == 36);
static_assert(offsetof(LHGGI, szOpsysId) == 9);
static_assert(offsetof(LHDAI, szProcId) == 4 && offsetof(LHDAI, alField16) == 16 && offsetof(LHDAI, lField40) == 40 &&
              offsetof(LHDAI, lField44) == 44 && offsetof(LHDAI, lField56) == 56);
static_assert(offsetof(LHDVI, szDevUnit) == 4 && offsetof(LHDVI, szDevModel) == 13 &&
              offsetof(LHDVI, szDescription) == 18 && offsetof(LHDVI, szSerial) == 51 &&
              offsetof(LHDVI, eMultExpFlag) == 64 && offsetof(LHDVI, lField68) == 68 &&
              offsetof(LHDVI, eGroupDevFlag) == 72 && offsetof(LHDVI, chTwilUsage) == 76 &&
              offsetof(LHDVI, ulCategoryGroup) == 80 && offsetof(LHDVI, eCFFlag) == 88 &&
              offsetof(LHDVI, szField92) == 92 && offsetof(LHDVI, lField104) == 104 &&
              offsetof(LHDVI, alField116) == 116);
static_assert(offsetof(LHODI, szOpsysId) == 4 && offsetof(LHODI, eMultExpFlag) == 16 &&
              offsetof(LHODI, eBaseFlag) == 20 && offsetof(LHODI, eGroupDevFlag) == 24 &&
              offsetof(LHODI, szDevUnit) == 28 && offsetof(LHODI, szDevModel) == 37 &&
              offsetof(LHODI, ulDevClass) == 44 && offsetof(LHODI, szField48) == 48 &&
              offsetof(LHODI, szGenericId) == 57 && offsetof(LHODI, eConsole) == 68 &&
              offsetof(LHODI, eSCHSUnchanged) == 72 && offsetof(LHODI, ulConsoleOrder) == 76 &&
              offsetof(LHODI, ulErrorParm) == 80 && offsetof(LHODI, ulEntryCount) == 84 &&
              offsetof(LHODI, ulSCHS) == 88);
static_assert(offsetof(LHODIENTRY, szParmValue) == 11 && offsetof(LHODIENTRY, eValueList) == 28 &&
              offsetof(LHODIENTRY, eUnchanged) == 44 && offsetof(LHODIENTRY, szParmDescription) == 48 &&
              offsetof(LHODIENTRY, lField96) == 96 && offsetof(LHODIENTRY, szHelpPanelId) == 100 &&
              offsetof(LHODIENTRY, lField112) == 112);
static_assert(offsetof(LHSCI, ulSwitchNum) == 12 && offsetof(LHSCI, ulDefaultState) == 16 &&
              offsetof(LHSCI, szDescription) == 20);
static_assert(offsetof(LHPCI, lField4) == 4 && offsetof(LHPCI, lField20) == 20 && offsetof(LHPCI, lField24) == 24 &&
              offsetof(LHPCI, lField28) == 28);

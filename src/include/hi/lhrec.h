// Local host (LH) records: the workstation's form of the host's records,
// plain data in the workstation's byte order with terminated texts. Numbers
// are 32-bit and aligned to 4 bytes; a one-byte host flag becomes a 32-bit
// field of its own; Y/N indicators stay the characters 'Y' and 'N'. The
// records are copied and stored byte for byte, so their layouts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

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
    int32_t ulCssId;         // 0
    char szProcId[9];        // 4
    char szDescription[33];  // 13
    uint8_t abPad46[2];      // 46
    int32_t aulMaxDevs[4];   // 48: subchannel sets 0 to 3
    int32_t alField64[3];    // 64
    int32_t lField76;        // 76
};
static_assert(sizeof(LHCSSI) == 80 && offsetof(LHCSSI, aulMaxDevs) == 48);

struct LHPAI {
    char szName[9];            // 0
    char szProcId[9];          // 9
    uint8_t abPad18[2];        // 18
    int32_t eImageNumPresent;  // 20
    int32_t ulImageNum;        // 24
    char szUsage[9];           // 28
    char szDescription[33];    // 37
    char szNewName[9];         // 70
    uint8_t abPad79[1];        // 79
    int32_t ulCssId;           // 80
};
static_assert(sizeof(LHPAI) == 84 && offsetof(LHPAI, szNewName) == 70 && offsetof(LHPAI, ulCssId) == 80);

struct LHCHI {
    int32_t ulChpid;     // 0
    char szProcId[9];    // 4
    char szPartName[9];  // 13
    uint8_t abPad22[2];  // 22
    int32_t ulLinkType;  // 24: 1 candidate list, 2 access list
    int32_t ulCssId;     // 28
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
    int32_t ulSwitchNum;     // 0
    char szUnit[9];          // 4
    char szModel[5];         // 13
    char szDescription[33];  // 18
    char szSerial[11];       // 51
    uint8_t abPad62[2];      // 62
    int32_t alField64[6];    // 64
};
static_assert(sizeof(LHSWI) == 88);

struct LHPOI {
    int32_t ulPortNum;       // 0: port address
    int32_t ulSwitchNum;     // 4
    int32_t alField8[5];     // 8
    char szName[25];         // 28
    uint8_t abPad53[3];      // 53
};
static_assert(sizeof(LHPOI) == 56);

struct LHCUI {
    int32_t ulCuNumber;      // 0
    int32_t alFlags4[8];     // 4
    char szCuUnit[9];        // 36
    char szCuModel[5];       // 45
    char szDescription[33];  // 50
    char szSerial[11];       // 83
    uint8_t abPad94[2];      // 94
    int32_t lField96;        // 96
    int32_t ulNewCuNumber;   // 100
    int32_t lField104;       // 104
};
static_assert(sizeof(LHCUI) == 108 && offsetof(LHCUI, ulNewCuNumber) == 100);

struct LHCOI {
    int32_t ulChpid;         // 0
    char szProcId[9];        // 4
    uint8_t abPad13[3];      // 13
    int32_t ulCuNumber;      // 16
    int32_t alField20[4];    // 20
    int32_t ulCssId;         // 36
};
static_assert(sizeof(LHCOI) == 40 && offsetof(LHCOI, ulCssId) == 36);

struct LHCAI {
    int32_t ulCuNumber;      // 0
    char szProcId[9];        // 4
    uint8_t abPad13[3];      // 13
    int32_t alField16[3];    // 16
    int32_t alPaths[8][2];   // 28: one pair per path
    int32_t alField92[3];    // 92
    int32_t ulCssId;         // 104
    int32_t lField108;       // 108
};
static_assert(sizeof(LHCAI) == 112 && offsetof(LHCAI, ulCssId) == 104);

struct LHOSI {
    char szId[9];            // 0
    char szField9[9];        // 9
    char szDescription[33];  // 18
    uint8_t abPad51[1];      // 51
    int32_t ulType;          // 52
    char szDRSite[9];        // 56
    char szField65[2];       // 65
    uint8_t abPad67[1];      // 67
};
static_assert(sizeof(LHOSI) == 68 && offsetof(LHOSI, ulType) == 52);

struct LHEDI {
    char szId[3];            // 0
    char szOpsysId[9];       // 3
    char szField12[9];       // 12
    char szField21[11];      // 21
    char szDescription[33];  // 32
};
static_assert(sizeof(LHEDI) == 65);

struct LHEGI {
    char szName[9];          // 0
    char szOpsysId[9];       // 9
    char szEDTId[3];         // 18
    uint8_t abPad21[3];      // 21
    int32_t eVIO;            // 24
    int32_t eTokenPresent;   // 28
    int32_t lField32;        // 32
    int32_t ulToken;         // 36
};
static_assert(sizeof(LHEGI) == 40 && offsetof(LHEGI, eVIO) == 24);

struct LHDAI {
    int32_t ulDevId;         // 0
    char szProcId[9];        // 4
    uint8_t abPad13[3];      // 13
    int32_t alField16[6];    // 16
    int32_t lField40;        // 40
    int32_t lField44;        // 44
    int32_t ulCssId;         // 48
    int32_t alField52[2];    // 52
};
static_assert(sizeof(LHDAI) == 60 && offsetof(LHDAI, ulCssId) == 48);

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
    int32_t lField80;        // 80
    int32_t ulBaseDevId;     // 84
    int32_t lField88;        // 88
    char szField92[9];       // 92
    uint8_t abPad101[3];     // 101
    int32_t lField104;       // 104
    char szVOLSER[7];        // 108
    uint8_t abPad115[1];     // 115
    int32_t alField116[3];   // 116
};
static_assert(sizeof(LHDVI) == 128 && offsetof(LHDVI, szVOLSER) == 108 && offsetof(LHDVI, ulBaseDevId) == 84);

struct LHODIENTRY {
    char szField0[11];       // 0
    char szField11[17];      // 11
    int32_t alField28[5];    // 28
    char szField48[45];      // 48
    uint8_t abPad93[3];      // 93
    int32_t lField96;        // 96
    char szField100[9];      // 100
    uint8_t abPad109[3];     // 109
    int32_t lField112;       // 112
};
static_assert(sizeof(LHODIENTRY) == 116);

constexpr uint32_t LHODI_MAX_ENTRIES = 128;

struct LHODI {
    int32_t ulDevId;         // 0
    char szOpsysId[9];       // 4
    uint8_t abPad13[3];      // 13
    int32_t alField16[3];    // 16
    char szField28[9];       // 28
    char szField37[5];       // 37
    uint8_t abPad42[2];      // 42
    int32_t lField44;        // 44
    char szField48[9];       // 48
    char szField57[9];       // 57
    uint8_t abPad66[2];      // 66
    int32_t eConsole;        // 68
    int32_t lField72;        // 72
    int32_t ulConsoleOrder;  // 76
    int32_t lField80;        // 80
    int32_t ulEntryCount;    // 84
    int32_t lField88;        // 88
    LHODIENTRY aEntries[LHODI_MAX_ENTRIES]; // 92
};
static_assert(sizeof(LHODI) == 14940 && offsetof(LHODI, aEntries) == 92);

struct LHSCI {
    char szId[9];            // 0
    uint8_t abPad9[3];       // 9
    int32_t ulSwitchNum;     // 12
    int32_t ulLocation;      // 16: 'I' in the UPKO, 'S' on the switch
    char szDescription[33];  // 20
    uint8_t abPad53[3];      // 53
};
static_assert(sizeof(LHSCI) == 56);

struct LHPCI {
    int32_t lField0;         // 0
    int32_t lField4;         // 4
    char szConfigId[9];      // 8
    uint8_t abPad17[3];      // 17
    int32_t lField20;        // 20
    int32_t lField24;        // 24
    int32_t lField28;        // 28
    int32_t alPorts[256];    // 32: one per port address
};
static_assert(sizeof(LHPCI) == 1056 && offsetof(LHPCI, szConfigId) == 8 && offsetof(LHPCI, alPorts) == 32);

struct LHGGI {
    char szName[9];          // 0
    char szOpsysId[9];       // 9
    char szEDTId[3];         // 18: empty for a generic of the whole OS configuration
    uint8_t abPad21[3];      // 21
    int32_t alField24[4];    // 24
};
static_assert(sizeof(LHGGI) == 40 && offsetof(LHGGI, szEDTId) == 18 && offsetof(LHGGI, alField24) == 24);

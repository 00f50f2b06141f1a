// The texts and lists the host dialogs show: a host report, the objects a
// report can be limited to, and the change log of the UPKO in use since a
// token. Every block handed out is the caller's; nothing is written to a
// file here.
#pragma once

#include <cstdint>

#include "hi/rhtxti.h"

// Room for the channel-subsystem ids of one processor.
constexpr uint32_t RH_LIMIT_CSS_MAX = 8;
// A name of 8 characters and its terminator.
constexpr uint32_t RH_LIMIT_NAME_SIZE = 9;
constexpr uint32_t RH_CLI_SIZE = 48;
constexpr uint32_t RH_CLGI_FIXED = 144;

struct rhReportLimitProc {
    char szProcId[RH_LIMIT_NAME_SIZE];
    uint8_t abPad9[3];
    uint32_t ulPartCount;
    char (*pPartNames)[RH_LIMIT_NAME_SIZE]; // null when there are none
    uint32_t ulCssCount;                    // at most RH_LIMIT_CSS_MAX
    uint32_t aulCssIds[RH_LIMIT_CSS_MAX];
};

struct rhReportLimitObjects {
    char szUpkoName[48];
    uint32_t ulProcCount;
    uint32_t ulSwitchCount;
    uint32_t ulOsCount;
    rhReportLimitProc* pProcs; // each null when its count is 0
    uint32_t* pSwitches;
    char (*pOsIds)[RH_LIMIT_NAME_SIZE];
};

// The text of the report that the request record ("REI ", "CMI " or "CSI ",
// its length in its length word) asks for: *text a new LHTXTI block of
// TXTILGTH bytes, or null.
uint32_t rhIOI_get_report(const uint8_t* record, LHTXTI** text);
// Opens the UPKO and reads its processors with their partitions and channel
// subsystems, its switches and OS configurations. With closeAfter the UPKO
// is closed again and the code is that of the view of the configuration's
// own UPKO; without, it stays open and the code is 0.
uint32_t rhIOI_getReportLimitObjects(const char* name, rhReportLimitObjects** limits, int32_t closeAfter);
void rhIOI_freeReportLimitObjects(rhReportLimitObjects* limits);
// The change log since the 16-byte token: a new block of the reply's
// records (CLGI records) and its length, or null and 0. A reply with data
// is handed back whatever its return code.
uint32_t rhIOI_get_chglog(const uint8_t* token, uint8_t** area, uint32_t* length);
// Traces one CLGI record (its length checked by the caller).
void rhIOI_traceCLGI(const uint8_t* record);

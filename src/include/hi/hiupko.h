// The UPKO as a whole: the UPKO that the host session has open with its
// open-time time stamp and activity-logging switch, the configuration's
// UPKO name and time stamp kept in step with the host, listing, viewing,
// defining, copying, deleting and making production UPKOs, the activity
// log, NLT's check, report and change log, the data-set check, and the
// group operations of the discovery policy. Codes are host-interface codes
// (low 16 bits the error); host failures are returned unchanged. Broken
// preconditions (a session UPKO already open or none, a listing in progress
// or not) are the caller's bug and internal failures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "hi/rhtxti.h"
#include "objs/ocl.h"

constexpr uint32_t HI_TIMESTAMP_SIZE = 16;
// The readable form "00YYDDD-HHMMSShh" and its terminating zero.
constexpr uint32_t HI_TIMESTAMP_TEXT_SIZE = 17;
// The longest UPKO description the local record holds.
constexpr uint32_t HI_UPKO_DESCRIPTION_MAX = sizeof(LHIOI::szDescription) - 1;

// What timestamp_compare answers.
constexpr int32_t HI_TS_IDENTICAL = 1;
constexpr int32_t HI_TS_EARLIER = 2;
constexpr int32_t HI_TS_LATER = 3;
constexpr int32_t HI_TS_SAME_READING = 4;

// The UPKO's information as the user interface shows it (hiUPKOGetInfo).
struct HIUPKOINFO {
    uint8_t abTimestamp[16];  // 0
    char szName[45];          // 16
    char szDescription[129];  // 61
    char szVolume[9];         // 190
    char szBackup[45];        // 199
    int32_t lBlocksUsed;      // 244
    int32_t lBlocksAllocated; // 248
    char szDate76[11];        // 252
    char szDate45[11];        // 263
    char szTime[9];           // 274
    char chType;              // 283
    char chMode;              // 284
    uint8_t abPad285[3];      // 285
    int32_t lActLogging;      // 288: 1 when the record says 'Y'
    char chCode184;           // 292
    char chMUA;               // 293
    uint8_t abStatus[18];     // 294
};
static_assert(sizeof(HIUPKOINFO) == 312 && offsetof(HIUPKOINFO, lBlocksUsed) == 244 &&
              offsetof(HIUPKOINFO, lActLogging) == 288 && offsetof(HIUPKOINFO, abStatus) == 294);

// Bytes 8 to 15 of the time stamp as 16 upper-case hexadecimal digits, the
// eighth replaced by "-", into HI_TIMESTAMP_TEXT_SIZE bytes.
void hi_timestampText(const uint8_t* timestamp, char* text);
// HI_TS_IDENTICAL for the same 16 bytes; otherwise the readable forms
// compared: a earlier, later, or reading the same.
int32_t timestamp_compare(const uint8_t* a, const uint8_t* b);

// Opening and closing the session's UPKO; `raw`, when given, gets the 720
// bytes of the host's record. Standalone the open does nothing but forget
// the session UPKO, and the close nothing at all.
int32_t hiUPKOOpenSession(const char* name, uint8_t* raw);
int32_t hiUPKOCloseSession(uint8_t* raw);
// The same without the configuration's UPKO record: open and close only.
int32_t hiUPKOOpen(const char* name);
int32_t hiUPKOClose();
// The name of the session UPKO, empty when none is open.
const char* hiUPKO_sessionName();

// The open-time time stamp against the configuration's (HI_TS_*; 1
// standalone). Returns 0.
int32_t hiUPKOCompareTimestamps(int32_t* result);
// After a commit: the configuration's UPKO time stamp from the host.
int32_t hiUPKOUpdateTimestampInLocalUPKO();
// After a refresh: the configuration's UPKO time stamp from the session's
// open-time one (saved for undo while a unit records).
void hiUPKOStampOpenTimestamp();
// Writes the session UPKO's name into the configuration's UPKO record.
int32_t hiUPKOSetName();
// The UPKO name the configuration records (empty when it has no UPKO
// record) into HI_UPKO_NAME_SIZE bytes. Returns 0.
int32_t hiUPKOGetName(char* name);

int32_t hiUPKOGetInfo(const char* name, HIUPKOINFO* info);
// At most HI_UPKO_DESCRIPTION_MAX characters of the text are kept.
int32_t hiUPKOUpdateDescription(const char* text);
int32_t hiUPKOCopy(const char* target, const char* source, int32_t option, uint8_t* timestamp);
int32_t hiMakeProdUPKO(const char* production, const char* work, char* volume, const char* descriptor1,
                       const char* descriptor2, uint8_t* timestamp);
int32_t hiUPKODefine(char* volume, const char* name, const char* descriptor1, const char* descriptor2, int32_t blocks,
                     int32_t activityLogging, int32_t multiUser);
int32_t hiUPKODel(const char* name);
int32_t hiUPKOPrepare(const char* name);
// Standalone a UPKO always exists.
int32_t hiUPKOExists(const char* name, int32_t* exists);
// The UPKOs of a qualifier: their count, then that many records, after
// the last of which the listing is released; a record that cannot be
// fetched releases it too, and its code is returned.
int32_t hiUPKODescripCount(const char* qualifier, int32_t* count);
int32_t hiNextUPKODescrip(LHIOI* out);

int32_t hiIsActLoggingEnabled();
int32_t hiAddActLog(uint32_t count, const char* entries);
int32_t hi_check_upko(int32_t repair, uint32_t* returnCode, uint32_t* reasonCode, uint32_t* messages);
int32_t hi_get_NLT_report(const uint8_t* record, LHTXTI** text);
// The change log since the configuration's UPKO time stamp.
int32_t hi_get_NLT_chglog(uint8_t** area, uint32_t* length);
void* hi_translateHOMRecToLHObj(const uint8_t* record, int32_t* type);
int32_t hiDataSetExists(const char* name, uint8_t* record, int32_t* exists);
// Whether a change operation started a host change since the session
// UPKO was opened.
int32_t hiWasUPKOUpdated();
// Told by the unit of work whenever a change operation opens its host
// change.
void hiUPKO_noteHostChange();

int32_t hi_recalc_propose(uint8_t* buffer, int32_t c, int32_t d, int32_t n, int32_t startChange, uint8_t** result);
// `kind`: HRB_LPGROUP or HRB_OSGROUP.
int32_t hi_addGroup(const char* name, const char* description, uint32_t kind);
int32_t hi_delGroup(const char* name, uint32_t kind);
int32_t hi_connectGroup(const char* name, OCL members, uint32_t kind, int32_t disconnect);
int32_t hi_updateGroup(const char* name, const char* description, uint32_t value, uint32_t kind);

// Forgets the session UPKO, the listing and the flags (a new host session).
void hiUPKO_reset();

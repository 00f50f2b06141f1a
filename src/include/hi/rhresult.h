// The replies that callers read record by record: the copy result of the
// copy and repeat requests (rhCpy_*) and the discovery area (rhNubo_*).
// The system's rhCpy_next and rhCpy_release are host calls (hi/rhcalls.h)
// and read the copy result through rhCpyResultNext and rhCpyResultRelease.
#pragma once

#include <cstdint>

// Sends a copy or repeat request with the host messages of its success
// shown; the reply stays as the copy result, read from its first record.
// The copy result must have been released.
uint32_t rhCpy_call(uint8_t* request, uint32_t parameterLength);
// Reads the copy result from its first record again.
void rhCpy_resetHOBOffset();
// The next record of the copy result into `record` (`size` bytes): 0 with
// its LH type in *result; -2 for a record of no LH type (traced); -1 at the
// end, with *result 0 and -1 in the record's first word; RH_RC_BAD_HOST_DATA
// for a record not whole within the data (traced), after which the result
// is at its end.
int32_t rhCpyResultNext(int32_t* result, void* record, uint32_t size);
void rhCpyResultRelease();

// Reads the output buffer *area, which stays the caller's, as the discovery
// area from the start, until rhNubo_ClearHOMArea.
void rhNubo_SetHOMArea(uint8_t** area);
// The discovery area forgotten before its owner frees it: reads answer its
// end until the next rhNubo_SetHOMArea.
void rhNubo_ClearHOMArea();
// Reads the discovery area from its first record after the leading "LSHI",
// "LSRI" and "LSCI" records.
void rhNubo_ResetHOMArea();
// As rhCpyResultNext, on the discovery area.
int32_t rhNubo_NextHOMRecord(int32_t* result, void* record, uint32_t size);

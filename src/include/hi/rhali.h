// The activity log of the UPKO (fetched as one text record, appended to
// line by line) and the configuration packages: named sets of processors
// and OS configurations that the host transmits to another system. Package
// records travel in host-record form (local byte order); none of these
// requests waits in a group action.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "objs/objhdr.h"
#include "objs/ocl.h"

constexpr uint32_t RH_ALI_LINE = 72;
constexpr uint32_t RH_ALI_BASE = 44;
constexpr uint32_t RH_DPI_SIZE = 196;
constexpr uint32_t RH_PXI_SIZE = 1480;
constexpr uint32_t RH_CNFG_CII_SIZE = 64;
constexpr uint32_t RH_DPI_NAME = 8;
constexpr uint32_t RH_DPI_SIZE_FIELD = 160;
constexpr uint32_t RH_DOI_PACKAGE = 48;
constexpr uint32_t RH_PXI_PACKAGE = 32;
// HRB words of the package requests: the kind of a query, and the count and
// place (the offset in the request buffer) of the list records of a
// connect or disconnect.
constexpr uint32_t HRB_DPI_QUERY_KIND = 572;
constexpr uint32_t HRB_CII_COUNT = 552;
constexpr uint32_t HRB_CII_OFFSET = 556;

// The reply buffer (one TXTI at 1004) in *reply, or null.
uint32_t rhALI_getActlog(uint8_t** reply);
// Appends `count` lines, each the caller's block of 72 characters (or
// fewer, ended by a zero).
uint32_t rhALI_append(uint32_t count, const char* lines);

// Every package with its objects (DOI) and contents (DCI): pointers into
// the reply appended to the caller's lists, valid until the caller frees
// *reply (which must be null on entry).
uint32_t rhDPI_getAll(uint8_t** reply, OCL* packages, OCL* objects, OCL* contents);
// Sends a copy of *record; on success an add puts a new 196-byte block in
// *record (the caller keeps its old one), an update overwrites it; either
// then holds the host's record.
uint32_t rhDPI_add_or_update(uint8_t** record, int32_t update);
// Deletes the package, and those of `list` when given.
uint32_t rhDPI_delete(const uint8_t* record, const LHCII* list);
uint32_t rhDPI_querySize(const char* name, uint32_t* size);
// Sends the package of the PXI record to its target; the host's DPI record
// into `dpi` (196 bytes).
uint32_t rhPXI_transmit(const uint8_t* pxi, uint8_t* dpi);
// `first` is a host processor or OS configuration; `list` holds `count` LH
// lists of one object each, or is null with a count of 0.
uint32_t rhCnfg_connect(const char* package, const tagHEADER* first, const LHCII* list, uint32_t count);
uint32_t rhCnfg_disconnect(const char* package, const tagHEADER* first, const LHCII* list, uint32_t count);

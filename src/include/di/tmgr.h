// The record stores of the import: one store per stored table that keeps
// the table's records, numbered in input order, in pages of 64 KB of slots:
// fixed slots, or for the tables of wide records (those with user fields)
// the records packed as a spill file holds them, each handed out unpacked
// into a slot of the store's own. The stores keep every page in memory
// while all their pages fit the budget of the setting "IEMEMORYMB"
// (megabytes, default 256; 0 keeps one page per store). A store whose next
// page would pass the budget sends its pages to a spill file of its own in
// the temporary folder ("kwb" and six random characters, made for this user
// alone) and from then on keeps one page of them; one spill file is open at
// a time. A spill file holds its pages packed: each record's values without
// the unused rest of its slot, so that it takes about the bytes of the
// input. A record's bytes outside its values (past a text's zero, between
// fields) are not kept.
//
// Lifecycle: tmgrInitTables (loading phase) -> per record tmgr_beginAdd,
// filling, then tmgr_commitAdd or tmgr_abandonAdd -> tmgrEndLoading ->
// tmgr_recordCount and tmgr_getRecord -> tmgrFreeTables. A table id without
// a store (CUCHPID, DEVCU, DEVIMAGE, or any before tmgrInitTables), a
// commit or abandon without a begin and an index out of bounds are internal
// failures.
#pragma once

#include <cstdint>
#include <memory>

#include <plat/core.h>

#include "di/ie.h"

// The header that every table record begins with; the table's fields follow
// in catalogue order (di/traccess.h reaches them).
struct ieTableRecord {
    int32_t tableId;
    // Of the captured input file (di/iefiles.h).
    int32_t fileIndex;
    // From 1, counting every line read, the header record too.
    int32_t lineNumber;
    // The value of the table's Key field; empty for a table without one.
    char keyText[IE_KEY_TEXT_WIDTH + 1];
};

constexpr int32_t TMGR_PAGE_SIZE = 65536;
constexpr int32_t TMGR_STORE_SLOTS = 32;

// Sets up the 27 stores, empty, and enters the loading phase; the stores
// must not be set up already.
void tmgrInitTables();
// Starts adding record number count of the table and hands out its slot,
// with the table id set in its header and the rest as it lies: the caller
// fills every value. False, with nothing started, when a page could not be
// written whole to the spill file; every record committed before stays.
bool tmgr_beginAdd(int32_t tableId, ieTableRecord** record);
// Keeps the record being added.
void tmgr_commitAdd(int32_t tableId);
// Drops it; its slot goes to the next record, so the numbers stay dense.
void tmgr_abandonAdd(int32_t tableId);
// Writes the pages still dirty of the stores that spilled, closes the open
// spill file and ends the loading phase. A page that cannot be written
// stays in memory and is written when it must make room.
void tmgrEndLoading();
int32_t tmgr_recordCount(int32_t tableId);
// The record of the index (0 to count - 1; during loading also the one being
// added). The pointer dies at the next call for the same table: a caller
// that needs two records of one table at once copies what it needs of the
// first. A spill file that cannot be read ends the program after message
// 7393, with the configuration marked unchanged and the spill files deleted.
ieTableRecord* tmgr_getRecord(int32_t tableId, int32_t index);
// The record's key text alone, as tmgr_getRecord's record holds it, without
// unpacking the record; it dies as that record's pointer does.
LPCSTR tmgr_getKey(int32_t tableId, int32_t index);
// Closes the open spill file, frees every page buffer and deletes every
// spill file; the stores are then no longer set up.
void tmgrFreeTables();

// The bytes the stores may keep in memory (the setting's).
int64_t tmgr_budgetBytes();

// The records of one input file read on a thread of its own while the
// stores load: kept in pages as the stores keep them, outside the budget,
// until the stores take them over in the file's turn. Made and taken on
// the thread that set the stores up; a batch not taken frees its pages.
struct tmgrBatch;
struct tmgrBatchFree {
    void operator()(tmgrBatch* batch) const;
};
using tmgrBatchPtr = std::unique_ptr<tmgrBatch, tmgrBatchFree>;
tmgrBatchPtr tmgr_newBatch();
// The batch's records of the table continue the store's at record number
// `records`, which the stores must then hold: they are the records a
// file's later lines would add after those of its earlier lines. Before
// any add of the table to the batch.
void tmgr_continueBatch(tmgrBatch& batch, int32_t tableId, int32_t records);
// The adds of the calling thread go into the batch (null: into the stores).
void tmgr_addInto(tmgrBatch* batch);
// Whether the stores can take the batch's records as those the file would
// have added in its turn: every table it added to still without a record
// (or with the records it continues), and its pages within the budget
// (else the file spills when read in turn).
bool tmgr_fitsBatch(const tmgrBatch& batch);
// The batch's pages and records become its tables'; the batch, empty, stays.
void tmgr_takeBatch(tmgrBatch& batch);

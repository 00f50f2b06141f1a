// The configuration file: writer and reader of the one file in which a
// whole configuration lives. The file is a sequence of numbered records
// (12-byte record header: u32 length, u32 sequence number, u16 type, u16 0;
// little-endian), in this order: the save header (objs/savehdr.h), per pool
// in use a pool record and the records of the pool, the machine list, the
// three orphan lists, the chart title and footers, the 20 user field titles
// and the end record. A production file carries the host-record cache
// section behind them.
//
// A file is outside input: the reader checks every length, count, record
// number and reference it reads, and refuses a bad file with the system's
// messages, leaving an empty store.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Record framing.
constexpr uint32_t RDWRT_RECHDR_SIZE = 12;
enum : uint16_t {
    RDWRT_REC_HEADER16 = 1, // save header of the 16-bit release
    RDWRT_REC_POOL = 2,
    RDWRT_REC_OBJECT = 3,
    RDWRT_REC_MACHINES = 4,
    RDWRT_REC_STRING = 5,
    RDWRT_REC_ORPHANS = 6,
    RDWRT_REC_CHARTTITLE = 7,
    RDWRT_REC_CHARTFOOT1 = 8,
    RDWRT_REC_CHARTFOOT2 = 9,
    RDWRT_REC_USERFIELD = 10,
    RDWRT_REC_HEADER = 11,
    RDWRT_REC_END = 99,
};
constexpr uint32_t RDWRT_POOLREC_SIZE = 20;
constexpr uint32_t RDWRT_MACHINEREC_SIZE = 32772; // the count and 8189 entries
constexpr uint32_t RDWRT_ORPHANREC_SIZE = 20;     // plus 4 bytes per element
// The size hint counts the pools' blocks on top of this.
constexpr uint32_t RDWRT_SIZEHINT_BASE = 32768;

// Prepares the configuration lists for a new or about-to-be-read
// configuration: no machines, new empty orphan lists and selection list,
// empty chart texts, the user field titles "User Field 01" to "User Field 20";
// ends the save header when one exists.
void rdwrt_init();

// Writes the whole configuration to an open file (creator "KWB/P" when
// production, else "MARLOCK"); fileName serves the failure message only. On
// success *bytesWritten is the logical end of the data, where a production
// file's cache section goes. A failure is shown (rdwrt_saveFailureText of
// the system's cause) and answers FALSE. A working save header must exist.
BOOL rdwrt_writeFile(HFILE file, LPCSTR fileName, BOOL production, uint32_t* bytesWritten);

// Writes what follows the data of a production file (the host-record cache
// section) on the file of a save, through the file operations (the file may
// be compressed); dataBytes is where the data ended. FALSE fails the save
// (the callee shows why).
typedef BOOL (*RDWRTAFTERDATA)(HFILE file, uint32_t dataBytes, void* context);

// The save: removes what saves that never ended left in the folder of path
// (rdwrt_removeLeftTemporaries), writes the configuration (and, when after
// is given, what follows it) into a new temporary file there, held locked,
// flushes and closes it and only then puts it in place of path. On any
// failure the temporary file is removed, path is left as it was and the
// cause is shown. A folder that cannot be put on disk after the move leaves
// the save made: it is shown (rdwrt_notSafeOnDiskText) and answers TRUE.
// *bytesWritten as for rdwrt_writeFile. With compression on the file is
// compressed, the configuration inside named after the name for save, or
// path when none is set.
BOOL rdwrt_saveFile(LPCSTR path, BOOL production, RDWRTAFTERDATA after, void* context, uint32_t* bytesWritten);

// The text of a save of fileName that the system refused with `error` (a
// last-error code): 4746 for a full disk (and for no cause given), 7673 for
// a read-only file, folder or disk, else 4755 with the system's text of the
// code. In a scratch string.
LPCSTR rdwrt_saveFailureText(LPCSTR fileName, DWORD error);
// The text of a save that put fileName in place but whose folder could not
// be put on disk (4752, with the system's text of `error`). In a scratch
// string.
LPCSTR rdwrt_notSafeOnDiskText(LPCSTR fileName, DWORD error);

// Removes from the folder of path the temporary files of saves that never
// ended: every "KWB????.TMP" that no process holds locked and that is empty,
// begins with a configuration's save header or is the zip archive of a
// compressed save (one entry, whose data begins with a save header; an
// archive cut short has no end record yet). Any other file stays. The saves
// and the open of a configuration call it.
void rdwrt_removeLeftTemporaries(LPCSTR path);

// Reads a whole configuration from an open file into the empty store that
// rdwrt_init prepared. On success *bytesRead is the end of the records (a
// production file's cache section lies behind it). A bad file is shown with
// the system's messages and answers FALSE; the store is then empty again,
// as rdwrt_init leaves it.
BOOL rdwrt_readFile(HFILE file, LPCSTR fileName, uint32_t* bytesRead);

// During rdwrt_readFile only: reads the next record into the record buffer
// with its framing checked (its sequence number, a length from the record
// header up to the buffer's size); FALSE when it is out of order or cut short.
BOOL rdwrt_readRecord();

// Closes the holes that a read left: in each pool with a hole or an empty
// last block, numbers the records in use, points every reference to them (of
// records, the machine list, the orphan lists) at the slot its number names,
// moves them there and frees the blocks left empty. Other pools keep their
// records, numbers and blocks. What the read saw of the size-class blocks
// (null: nothing) spares reading those that name no moving record.
struct RelabsElementsSeen;
void rdwrt_compactPools(const RelabsElementsSeen* seen = nullptr);

// Refuses a file that was read but whose data turn out not to make a
// configuration, with the reader's own box (4751).
void rdwrt_refuseInvalidFile();
// Refuses a file that was read but whose links the model cannot rely on,
// with the boxes the reader gives a file it refuses itself, 4751 and 4754
// (naming the file); the caller closes the configuration.
void rdwrt_refuseReadFile(LPCSTR fileName);

// Why the last read failed.
enum RDWRTREAD : uint32_t {
    RDWRTREAD_OK = 0,
    RDWRTREAD_IO,        // no file size, or the file could not be read
    RDWRTREAD_TRUNCATED, // a record cut short, or no end record
    RDWRTREAD_SEQUENCE,  // a sequence number out of order
    RDWRTREAD_LENGTH,    // a record length beyond what a record can be
    RDWRTREAD_HEADER,    // not a save header of a configuration (4751)
    RDWRTREAD_POISON,    // the poison check refused the file
    RDWRTREAD_NEWER,     // saved by a newer release
    RDWRTREAD_IQD,       // the extended-IQD warning was answered Close
    RDWRTREAD_RECTYPE,   // an unknown record type
    RDWRTREAD_ORDER,     // an orphan list missing after the machine list, or one elsewhere
    RDWRTREAD_POOL,      // a pool record out of order or of another record size
    RDWRTREAD_RECNO,     // a record number not above the last, or beyond the pool's room
    RDWRTREAD_IMAGE,     // a record image that does not match its pool or its fields
    RDWRTREAD_LIST,      // a machine or orphan list record of a wrong length or count
    RDWRTREAD_TEXT,      // a text record without its NUL at its end
    RDWRTREAD_REFERENCE, // a reference that names no record the field allows
    RDWRTREAD_UPKO,      // more than one UPKO record
    RDWRTREAD_OLDRECORD, // a record of the 16-bit release that does not convert (4751)
};
// The reason and a line that names what was wrong (empty after a good read).
RDWRTREAD rdwrt_getReadFailure(LPCSTR* detail);

// The poison check of a file being opened, on the header as read: TRUE when
// the file may be opened. Shows what a foreign poison calls for; a read-only
// answer sets setTreatPWSAsReadOnly.
BOOL rdwrt_checkPoisons(const uint8_t* readHeader);

// TRUE when the open must be refused: the file as read carries the extended
// IQD function, the connected host component cannot handle it and the user
// chose Close.
BOOL rdwrt_checkExtendedIQD();

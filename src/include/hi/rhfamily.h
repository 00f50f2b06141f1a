// What every request builder shares: the reply state of a family's "get
// all" request walked record by record (primary records, secondary records
// read on their own, groups of records behind each primary record), the
// single-record exchange with its queuing in an open group action and the
// in-house size check, the implied-change reply of updates and the
// multiple update answered in a result context. Every step through a reply
// stays inside the bytes received and on records of the type it expects;
// anything else is traced with a dump and is an internal failure.
#pragma once

#include <cstdint>

#include "hi/lhrec.h"
#include "hi/rhctxt.h"
#include "hi/rhhrb.h"

// Qualifiers several families ask for: the list records behind each record,
// the attachments behind each record.
inline constexpr uint32_t RH_QUAL_LINKS = 83;
inline constexpr uint32_t RH_QUAL_ATTACHMENTS = 92;
// The defaults switch of a getlink.
inline constexpr uint32_t RH_QUAL_DEFAULTS = 68;

// The request block of a request buffer.
inline uint8_t* rhFamily_hrb(uint8_t* request)
{
    return request + IOBUF_HRB_OFFSET;
}

// The request was queued in the open group action; nothing was sent.
constexpr uint32_t RH_STATUS_QUEUED = 0x00400000;
// Implied changes wait in the implied-change reply.
constexpr uint32_t RH_STATUS_IMPLIED = 0x00800000;

// The kinds of record that follow each primary record and belong to it.
constexpr uint32_t RH_FAMILY_GROUPS = 2;
constexpr uint32_t RH_GROUP_TYPES = 3;

// A family's record types: 4 characters each; null where it has none.
struct RHFamily {
    const char* primary;
    const char* secondary;
    const char* groups[RH_FAMILY_GROUPS][RH_GROUP_TYPES];
};

struct RHGroupWalk {
    uint32_t count;
    uint32_t index;
    const uint8_t* current;
};

struct rhFamilyReply {
    uint8_t* replyBuffer;
    uint32_t replyEnd; // offset just past the last byte received
    uint32_t recordCount;
    uint32_t nextIndex;
    const uint8_t* current;
    uint32_t recordsLeft;
    uint32_t secCount;
    uint32_t secIndex;
    const uint8_t* secCurrent;
    RHGroupWalk groups[RH_FAMILY_GROUPS];
};

// Host record (local form) into the caller's LH record.
using RHToLH = void (*)(const uint8_t* host, void* lh);
// The caller's LH record into a zeroed host record.
using RHToHost = void (*)(const void* lh, uint8_t* host);

// The offset just past the bytes a reply buffer of `capacity` record
// bytes received.
uint32_t rhFamily_replyEnd(const uint8_t* buffer, uint32_t capacity);
// The record at `offset`, which must lie wholly inside the bytes received
// and, when `type` is given, be of that type; else a traced, dumped
// internal failure.
const uint8_t* rhFamily_recordAt(const uint8_t* buffer, uint32_t end, uint64_t offset, const char* type);
// Whether rhFamily_recordAt would find the record there.
bool rhFamily_holdsRecordAt(const uint8_t* buffer, uint32_t end, uint64_t offset, const char* type);

// The steps from one reply record to the next that the walks have taken
// since the start: how often a walk touched a record, for tests and
// benchmarks.
uint64_t rhFamily_steps();

// A zeroed record of `size` bytes with its type and length.
void rhFamily_initRecord(uint8_t* record, const char* type, uint32_t size);

// The general "get all": sends the request, counts the primary and the
// secondary records, holds the reply when there is a primary record.
uint32_t rhFamily_all(rhFamilyReply* reply, const RHFamily& family, uint8_t* request, uint32_t parameterLength,
                      uint32_t* count, uint32_t* secCount);
// The part of the general "get all" after the reply (held or freed) came:
// for a family that changes the reply before it is walked.
void rhFamily_allReceived(rhFamilyReply* reply, const RHFamily& family, uint8_t* buffer, uint32_t capacity,
                          uint32_t* count, uint32_t* secCount);
// A "get all" under a qualifying object: every record counts as primary.
uint32_t rhFamily_allQualified(rhFamilyReply* reply, uint8_t* request, uint32_t* count);
// The same with parameter records in place: every record of the reply
// counts; held when there is one.
uint32_t rhFamily_allCounted(rhFamilyReply* reply, uint8_t* request, uint32_t parameterLength, uint32_t* count);
// Holds a reply already received and counts its primary records from the
// first; HRB_DATA_NR must be above 0 and one primary record there.
void rhFamily_hold(rhFamilyReply* reply, const RHFamily& family, uint8_t* buffer, uint32_t capacity);

// The next primary record into `lh`; false (traced, `lh` untouched) when the
// reply holds fewer of them than it counted: the host's bad data.
bool rhFamily_next(rhFamilyReply* reply, const RHFamily& family, RHToLH fill, void* lh);
// The same, then the records behind it counted per group into counts[].
void rhFamily_nextWithGroups(rhFamilyReply* reply, const RHFamily& family, RHToLH fill, void* lh, uint32_t* counts);
// The next record of a reply whose records all have the first one's
// length, found by that length: inside the bytes received, of `type` and of
// that length; else null, traced (a reply that mixes lengths breaks the
// protocol: the host's bad data), the walk a step on.
const uint8_t* rhFamily_nextFixed(rhFamilyReply* reply, const char* type);
// The next record of `type` after `from` inside the bytes received, or
// null when none follows.
const uint8_t* rhFamily_nextOfType(const rhFamilyReply* reply, const uint8_t* from, const char* type);
// The next record of group `group` of the current primary record.
const uint8_t* rhFamily_nextGroupRecord(rhFamilyReply* reply, const RHFamily& family, uint32_t group);
// The next secondary record of the reply.
const uint8_t* rhFamily_nextSecondary(rhFamilyReply* reply, const RHFamily& family);
// Frees the reply and clears every word; harmless with nothing held.
void rhFamily_release(rhFamilyReply* reply);

// A list record ("CII ", "CXI ", "CX2 ") of a reply as a new LH record
// (op_allocMem; the caller frees it).
void* rhFamily_expandList(const uint8_t* record);

// The request block of a request buffer with its codes, the object's
// number and the blank-padded application text.
uint8_t* rhFamily_initRequest(uint8_t* request, uint32_t function, uint32_t object, uint32_t number, const char* text);
// The same with the text as a terminated string, zeros after it.
uint8_t* rhFamily_initRequestPlain(uint8_t* request, uint32_t function, uint32_t object, uint32_t number,
                                   const char* text);
// Path entry `entry` of the path field at `field` (HRB_OBJ_PATH,
// HRB_SOBJ_PATH): its code, its name when given, its number.
void rhFamily_putPath(uint8_t* hrb, uint32_t field, uint32_t entry, uint32_t code, const char* name, uint32_t number);
void rhFamily_putQualifier(uint8_t* hrb, uint32_t entry, uint32_t code);
// Scope 1 with one object.
void rhFamily_scopeOne(uint8_t* hrb);
// The object's or the secondary object's name (HRB_OBJ_NAME,
// HRB_SOBJ_NAME), blank-padded.
void rhFamily_putName(uint8_t* hrb, uint32_t field, const char* name);

// Whether a reply record, whole within the bytes received, also holds the
// parts its own fields state (a count of entries, say).
using RHHoldsParts = bool (*)(const uint8_t* record);

// How a single-record request goes out.
struct RHSingle {
    const char* type;             // the record the reply carries, null for none
    uint32_t size;                // its size; the reply limit
    const char* sizeName;         // name in the in-house size warning, null: no check
    int32_t flag;                 // 1 for requests that change the UPKO
    bool queued;                  // kept while a group action is open
    RHHoldsParts parts = nullptr; // the reply record's own check, null for none
};
// Sends a single-record request whose parameter records (of
// `parameterLength` bytes) are in place; a reply record fills `lh`. The
// status; RH_STATUS_QUEUED with `lh` untouched while a group is open;
// RH_RC_BAD_HOST_DATA (traced, `lh` untouched) for a change answered without
// a record or a reply record that is not whole, of its type or of its parts.
uint32_t rhFamily_single(uint8_t* request, uint32_t parameterLength, const RHSingle& single, RHToLH fill, void* lh);

// The in-house warning on a reply's HRB_DATA_SIZE other than `expected`.
void rhFamily_checkSize(const uint8_t* reply, const char* name, uint32_t expected);
// The same warning on any size other than `expected`.
void rhFamily_warnSize(const char* name, uint32_t size, uint32_t expected);

// An update of a family whose updates can cause implied changes: the reply
// of the own record written back into `lh`, the IDI records behind it kept
// for rhIDI_next (records of other kinds among them passed over, traced);
// RH_STATUS_IMPLIED with their count, or the status. The
// implied-change reply must be free; queued while a group action is open.
// A reply that does not start with the own record (holding its `parts`,
// when given) is RH_RC_BAD_HOST_DATA, traced, with nothing kept.
uint32_t rhFamily_updateImplied(uint8_t* request, uint32_t parameterLength, const char* type, RHToLH fill, void* lh,
                                uint32_t* impliedCount, RHHoldsParts parts = nullptr);
// The implied-change reply of a builder that keeps its whole reply there:
// held from `first` (null: the reply's first record) with `count` "IDI "
// records among the others; `end` as rhFamily_replyEnd gives it.
bool rhFamily_impliedHeld();
const uint8_t* rhFamily_impliedBuffer();
void rhFamily_holdImplied(uint8_t* buffer, uint32_t end, uint32_t count);
// Takes a reply of an update as the implied-change reply, which must be
// free: its "IDI " records (they come after the others) are walked by
// rhIDI_next and rhIDI_release frees the buffer, whatever else other
// replies read in it until then. Returns the IDI count.
uint32_t rhFamily_adoptImplied(uint8_t* buffer, uint32_t capacity);
// A delete whose reply may report implied changes: sent at once, a reply
// with "IDI " records kept as the implied-change reply (which must be
// free) with their count in *impliedCount and RH_STATUS_IMPLIED added;
// any other reply freed.
uint32_t rhFamily_deleteImplied(uint8_t* request, uint32_t parameterLength, uint32_t* impliedCount);
// A reply of a change with "IDI " records kept as the implied-change
// reply (which must be free), their count in *impliedCount and
// RH_STATUS_IMPLIED added to `rc`; any other reply freed and `rc` as it is.
uint32_t rhFamily_keepImplied(uint8_t* buffer, uint32_t capacity, uint32_t rc, uint32_t* impliedCount);
// Of the n records from `from` (inside the `end` bytes received), those of
// `type`; each of another kind is traced as passed over. What a walk over
// them promises its caller.
uint32_t rhFamily_countOfType(const uint8_t* buffer, uint32_t end, const uint8_t* from, uint32_t n, const char* type);
// The implied-change records of the last update, one per call, passing
// over the records of other types between them; then released.
int32_t rhIDI_next(LHIDI* out);
int32_t rhIDI_release();

// The multiple update of a family: a positioned result context in *ctxt
// whatever happens; 0x80002715 without level 6; nothing sent for count 0.
struct RHMultiple {
    const char* name; // "CUI"
    uint32_t objectCode;
    const char* type; // "CUI "
    uint32_t hostSize;
    uint32_t lhSize;
    RHToHost toHost;
    uint32_t (*keyOf)(const void* lh);
    // Names the path of the first record in the HRB; null for none.
    void (*pathOf)(const void* lh, uint8_t* hrb);
};
uint32_t rhFamily_updateMultiple(rhCtxt** ctxt, const RHMultiple& multiple, const void* records, uint32_t count);

// Record `index` of a reply whose records all have the first one's length,
// inside the bytes received and of `type` and that length; else null,
// traced.
const uint8_t* rhFamily_recordAtIndex(const uint8_t* buffer, uint32_t end, uint32_t index, const char* type);

// A copy request: the request block of `request`, then the record of
// `type` made from `lh`, then the caller's "SMI " record as it is; sent
// with rhCpy_call, whose reply stays as the copy result.
uint32_t rhFamily_copy(const uint8_t* request, const char* type, uint32_t size, const void* lh, RHToHost toHost,
                       const uint8_t* smi);

// A result context over a reply buffer of the call path (null for none).
rhCtxt* rhFamily_context(uint8_t* reply, uint32_t capacity);

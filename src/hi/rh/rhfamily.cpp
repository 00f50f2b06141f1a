/*
 * Sends requests to the host, checks the replies and walks their records for the record families,
 * and builds parts of the requests. A list call such as rhFamily_all leaves the reply buffer in
 * the caller's rhFamilyReply; the "next" functions then move its cursors until nextIndex reaches
 * recordCount, and rhFamily_release frees it. Calls for a single record use a temporary reply that
 * is gone when they return. Implied changes ("IDI " records) wait in the one global g_implied, so
 * they must be read with rhIDI_next and dropped with rhIDI_release before another change that may
 * bring some. Positions are offsets from the start of the buffer, and records are checked against
 * the end of the bytes received before they are read.
 */
#include "hi/rhfamily.h"

#include <cstdio>
#include <cstring>

#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhresult.h"
#include "hi/rhsession.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t TRACE_FAMILY_WALK = 40001;
// Exclusive bound for the record count of a multiple update and for the byte length of an SMI
// record. With at most 999999 records the 32-bit size product holds for host records of up to 4294
// bytes.
constexpr uint32_t MULTIPLE_MAX = 1000000;

// The implied-change reply shared by the updates of several families.
struct ImpliedReply {
    // Owned here until rhIDI_release frees it; null when nothing is held.
    uint8_t* buffer;
    // Offset just past the bytes received, counted from the start of the buffer and not from the
    // first record.
    uint32_t end;
    // Number of "IDI " records, not of all records; it can be 0 for a moment while a buffer is
    // held.
    uint32_t count;
    uint32_t index;
    // Where the search for the next "IDI " record starts. It may stand on a record of another
    // type, and null means the first record of the reply.
    const uint8_t* current;
};
// One slot for the whole program: storing a second reply over a held one would lose the first
// buffer, so the functions that fill it assert that it is empty.
ImpliedReply g_implied;

// The number of records the host claims to have sent, of whatever type. It is only a claim: the
// walks also stop at the end of the bytes received.
uint32_t dataNr(const uint8_t* buffer)
{
    return le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
}

uint32_t receivedEnd(const uint8_t* buffer, uint32_t capacity)
{
    return rhFamily_replyEnd(buffer, capacity);
}

[[noreturn]] void badRecord(const uint8_t* buffer, uint32_t offset, uint32_t end, const char* expected)
{
    obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "reply record at %lu (of %lu bytes) is not a %s record", offset,
             end, expected != nullptr ? expected : "whole");
    // Dumps at most 64 bytes and stops at the end of the reply: offset 100 with end 130 shows 30
    // bytes, and an offset at the end shows none.
    const uint32_t shown = offset + 64 <= end ? 64 : (offset < end ? end - offset : 0);
    imt_hdump(buffer, offset, shown);
    LocalAssertFail(__FILE__, __LINE__);
}

const uint8_t* recordAt(const uint8_t* buffer, uint32_t end, uint32_t offset, const char* type = nullptr)
{
    return rhFamily_recordAt(buffer, end, offset, type);
}

uint32_t offsetOf(const uint8_t* buffer, const uint8_t* record)
{
    return static_cast<uint32_t>(record - buffer);
}

// Counts the steps from record to record over all replies; nothing here resets it, so a caller
// compares two readings of rhFamily_steps.
uint64_t g_steps = 0;

// The record after `record`, or null at the end of the bytes received.
const uint8_t* following(const uint8_t* buffer, uint32_t end, const uint8_t* record)
{
    ++g_steps;
    // The length is read unchecked, so `record` must already have passed recordAt. A record that
    // ends exactly at `end` gives null, while a few stray bytes behind it fail in recordAt as a
    // broken record.
    const uint32_t next = offsetOf(buffer, record) + rhHOMRecLength(record);
    return next < end ? recordAt(buffer, end, next) : nullptr;
}

bool isOneOf(const uint8_t* record, const char* const* types, uint32_t n)
{
    // A type list shorter than `n` ends at its first null entry.
    for (uint32_t i = 0; i < n && types[i] != nullptr; ++i)
        if (rhHOMRecTypeIs(record, types[i]))
            return true;
    return false;
}

// The next record of `type` after `from` (excluded), counting the steps
// off `left`; null when none is left.
const uint8_t* nextOfType(const uint8_t* buffer, uint32_t end, const uint8_t* from, const char* type, uint32_t* left)
{
    const uint8_t* record = from;
    // `left` still includes the record the walk stands on, so 1 means nothing follows. With P S P
    // and 3 left, the step to S leaves 2, and the step to the second P leaves 1 and returns it.
    while (*left > 1) {
        record = following(buffer, end, record);
        if (record == nullptr)
            return nullptr;
        --*left;
        if (rhHOMRecTypeIs(record, type))
            return record;
    }
    return nullptr;
}

const uint8_t* firstRecord(const rhFamilyReply* reply)
{
    return recordAt(reply->replyBuffer, reply->replyEnd, IOBUF_RECORDS_OFFSET);
}

// Whether the reply starts with a whole record of `type` that holds its
// `parts` (when given).
bool holdsOwnRecord(const uint8_t* buffer, uint32_t end, const char* type, RHHoldsParts parts)
{
    // The order matters: `parts` reads inside the record and may run only once the record is known
    // to be whole and of its type.
    return rhFamily_holdsRecordAt(buffer, end, IOBUF_RECORDS_OFFSET, type) &&
           (parts == nullptr || parts(buffer + IOBUF_RECORDS_OFFSET));
}

// The reply counted more records of the family than it holds: the host's
// bad data, traced.
bool fewerThanCounted(rhFamilyReply* reply, const RHFamily& family)
{
    obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "the reply counts %lu records and holds only %lu \"%s\" records",
             static_cast<unsigned long>(reply->recordCount), static_cast<unsigned long>(reply->nextIndex),
             family.primary);
    // With no current record and none left, a further rhFamily_next ends here again without
    // walking.
    reply->recordsLeft = 0;
    return false;
}

} // namespace

uint64_t rhFamily_steps()
{
    return g_steps;
}

uint32_t rhFamily_replyEnd(const uint8_t* buffer, uint32_t capacity)
{
    // The size comes from the host and is cut to the room there was for records: a size of 5000
    // with a capacity of 4096 ends 4096 bytes after the first record's offset.
    const uint32_t size = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE);
    return IOBUF_RECORDS_OFFSET + (size < capacity ? size : capacity);
}

bool rhFamily_holdsRecordAt(const uint8_t* buffer, uint32_t end, uint64_t offset, const char* type)
{
    // The offset is 64 bits wide so that a product of index and length arrives unwrapped. Testing
    // it against `end` first keeps the subtraction from going below zero.
    if (offset > end || end - offset < HOMREC_HEADER)
        return false;
    const auto at = static_cast<uint32_t>(offset);
    const uint32_t length = le_get32(buffer + at + HOMREC_LENGTH);
    // The minimum length makes each step of a walk move forward; a length of 0 would loop on the
    // spot. Comparing with the bytes that remain, not adding to the offset, also rejects huge
    // lengths without overflow.
    return length >= HOMREC_HEADER && length <= end - at && (type == nullptr || rhHOMRecTypeIs(buffer + at, type));
}

const uint8_t* rhFamily_recordAt(const uint8_t* buffer, uint32_t end, uint64_t offset, const char* type)
{
    // Cut to `end` only for the trace and the dump, which take 32 bits; the check below still sees
    // the full offset.
    const uint32_t at = offset < end ? static_cast<uint32_t>(offset) : end;
    if (!rhFamily_holdsRecordAt(buffer, end, offset, type))
        badRecord(buffer, at, end, type);
    return buffer + at;
}

// `size` covers the whole record with its header. The record is zeroed first, so this must run
// before the converter that fills in the fields.
void rhFamily_initRecord(uint8_t* record, const char* type, uint32_t size)
{
    std::memset(record, 0, size);
    std::memcpy(record + HOMREC_TYPE, type, 4);
    le_put32(record + HOMREC_LENGTH, size);
}

// Record pointers handed out from this reply are invalid afterwards. The reset structure is what
// rhFamily_all and rhFamily_allCounted assert on entry, and an already empty reply may be released
// again.
void rhFamily_release(rhFamilyReply* reply)
{
    LOCALASSERT(reply != nullptr);
    if (reply->replyBuffer != nullptr)
        op_freeMem(reply->replyBuffer);
    *reply = rhFamilyReply{};
}

// Takes over the buffer and counts the family's records in one pass, remembering the first of each
// kind. The counts are added to what is in `reply`, so it must come in empty, and the reply must
// count at least one record.
void rhFamily_hold(rhFamilyReply* reply, const RHFamily& family, uint8_t* buffer, uint32_t capacity)
{
    reply->replyBuffer = buffer;
    reply->replyEnd = receivedEnd(buffer, capacity);
    const uint32_t n = dataNr(buffer);
    LOCALASSERT(n > 0);
    const uint8_t* record = firstRecord(reply);
    for (uint32_t i = 0; i < n && record != nullptr; ++i) {
        if (rhHOMRecTypeIs(record, family.primary)) {
            if (reply->recordCount++ == 0)
                reply->current = record;
        } else if (family.secondary != nullptr && rhHOMRecTypeIs(record, family.secondary)) {
            if (reply->secCount++ == 0)
                reply->secCurrent = record;
        }
        // Steps only while the host counts another record, so bytes behind the last counted one
        // are never taken for a record.
        if (i + 1 < n)
            record = following(buffer, reply->replyEnd, record);
    }
    // recordsLeft runs from the current record, included, to the last one counted. For S P S P it
    // starts at 4 and drops to 3, as the walk will begin at the first P.
    reply->recordsLeft = n;
    if (reply->current != nullptr) {
        // Records before the first primary one are not walked again.
        for (const uint8_t* r = firstRecord(reply); r != reply->current; r = following(buffer, reply->replyEnd, r))
            --reply->recordsLeft;
    }
}

uint32_t rhFamily_all(rhFamilyReply* reply, const RHFamily& family, uint8_t* request, uint32_t parameterLength,
                      uint32_t* count, uint32_t* secCount)
{
    LOCALASSERT(reply != nullptr && count != nullptr);
    LOCALASSERT(reply->replyBuffer == nullptr && reply->recordCount == 0);
    *count = 0;
    if (secCount != nullptr)
        *secCount = 0;
    // The asserts cover just the buffer and the record count; this also clears nextIndex, the
    // secondary cursor and the groups of an earlier walk.
    rhFamily_release(reply);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, &buffer, 0, &capacity);
    // A good code without a buffer means that no records came: the counts stay 0 and the reply
    // stays empty.
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    rhFamily_allReceived(reply, family, buffer, capacity, count, secCount);
    return rc;
}

// The buffer belongs to this function from here on: it is freed when the reply has no records or
// none of the primary type, and otherwise stays in `reply` for the caller to release.
void rhFamily_allReceived(rhFamilyReply* reply, const RHFamily& family, uint8_t* buffer, uint32_t capacity,
                          uint32_t* count, uint32_t* secCount)
{
    if (dataNr(buffer) == 0) {
        op_freeMem(buffer);
        return;
    }
    rhFamily_hold(reply, family, buffer, capacity);
    *count = reply->recordCount;
    if (secCount != nullptr)
        *secCount = reply->secCount;
    if (reply->recordCount == 0)
        rhFamily_release(reply);
}

uint32_t rhFamily_allQualified(rhFamilyReply* reply, uint8_t* request, uint32_t* count)
{
    return rhFamily_allCounted(reply, request, 0, count);
}

// Takes the host's count as it is and does not look at the records, so records of other types are
// counted too. No current record is set; rhFamily_next finds the first primary one itself, and
// rhFamily_nextFixed goes by index.
uint32_t rhFamily_allCounted(rhFamilyReply* reply, uint8_t* request, uint32_t parameterLength, uint32_t* count)
{
    LOCALASSERT(reply != nullptr && count != nullptr);
    LOCALASSERT(reply->replyBuffer == nullptr && reply->recordCount == 0);
    *count = 0;
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, &buffer, 0, &capacity);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    const uint32_t n = dataNr(buffer);
    if (n == 0) {
        op_freeMem(buffer);
        return rc;
    }
    reply->replyBuffer = buffer;
    reply->replyEnd = receivedEnd(buffer, capacity);
    reply->recordCount = n;
    reply->recordsLeft = n;
    *count = n;
    return rc;
}

// Fills `lh` from the current primary record, then moves on to the next one. False means that the
// reply held fewer primary records than counted, and `lh` is left alone.
bool rhFamily_next(rhFamilyReply* reply, const RHFamily& family, RHToLH fill, void* lh)
{
    LOCALASSERT(reply != nullptr && lh != nullptr);
    LOCALASSERT(reply->replyBuffer != nullptr && reply->nextIndex < reply->recordCount);
    const uint8_t* buffer = reply->replyBuffer;
    // No record is current on the first call after rhFamily_allCounted, or once the walk has run
    // out of primary records.
    if (reply->current == nullptr) {
        const uint8_t* record = reply->recordsLeft > 0 ? firstRecord(reply) : nullptr;
        while (record != nullptr && !rhHOMRecTypeIs(record, family.primary)) {
            // The count drops even when the last record is rejected, so it reaches 0 together with
            // the null record.
            record = reply->recordsLeft > 1 ? following(buffer, reply->replyEnd, record) : nullptr;
            --reply->recordsLeft;
        }
        if (record == nullptr)
            return fewerThanCounted(reply, family);
        reply->current = record;
    }
    fill(recordAt(buffer, reply->replyEnd, offsetOf(buffer, reply->current), family.primary), lh);
    // After the last record the cursor stays where it is, and whatever follows in the reply is not
    // looked at.
    if (++reply->nextIndex == reply->recordCount)
        return true;
    // A count of every record of the reply may take in records of other
    // kinds: the walk ends at the next call.
    reply->current = nextOfType(buffer, reply->replyEnd, reply->current, family.primary, &reply->recordsLeft);
    // Without this, one record would still count as left, and the next call would start over at
    // the first record of the reply and deliver it twice.
    if (reply->current == nullptr)
        reply->recordsLeft = 0;
    return true;
}

// Delivers one primary record and counts the records behind it, up to the next primary one, by
// group. The group cursors set here serve rhFamily_nextGroupRecord until the next call resets
// them.
void rhFamily_nextWithGroups(rhFamilyReply* reply, const RHFamily& family, RHToLH fill, void* lh, uint32_t* counts)
{
    LOCALASSERT(reply != nullptr && lh != nullptr && counts != nullptr);
    LOCALASSERT(reply->replyBuffer != nullptr && reply->nextIndex < reply->recordCount);
    for (uint32_t g = 0; g < RH_FAMILY_GROUPS; ++g)
        counts[g] = 0;
    const uint8_t* buffer = reply->replyBuffer;
    if (reply->current == nullptr) {
        const uint8_t* record = firstRecord(reply);
        while (!rhHOMRecTypeIs(record, family.primary)) {
            LOCALASSERT(reply->recordsLeft > 1);
            record = following(buffer, reply->replyEnd, record);
            LOCALASSERT(record != nullptr);
            --reply->recordsLeft;
        }
        reply->current = record;
    }
    const uint8_t* primary = recordAt(buffer, reply->replyEnd, offsetOf(buffer, reply->current), family.primary);
    fill(primary, lh);
    for (RHGroupWalk& walk : reply->groups)
        walk = RHGroupWalk{};
    const uint8_t* record = primary;
    const uint8_t* nextPrimary = nullptr;
    // For P A A B P with 5 left, where A and B belong to different groups, the walk counts two A
    // and one B and stops on the second P with 1 left. The next call then finds no followers and
    // sets no current record.
    while (reply->recordsLeft > 1) {
        record = following(buffer, reply->replyEnd, record);
        if (record == nullptr)
            break;
        --reply->recordsLeft;
        if (rhHOMRecTypeIs(record, family.primary)) {
            nextPrimary = record;
            break;
        }
        // The first group that lists the type takes the record; a record in no group is passed
        // over uncounted.
        for (uint32_t g = 0; g < RH_FAMILY_GROUPS; ++g) {
            if (isOneOf(record, family.groups[g], RH_GROUP_TYPES)) {
                if (reply->groups[g].count++ == 0)
                    reply->groups[g].current = record;
                break;
            }
        }
    }
    for (uint32_t g = 0; g < RH_FAMILY_GROUPS; ++g)
        counts[g] = reply->groups[g].count;
    // A missing primary record is an assertion here, whereas rhFamily_next reports it by returning
    // false.
    if (++reply->nextIndex < reply->recordCount)
        LOCALASSERT(nextPrimary != nullptr);
    // After the last primary record none is current.
    reply->current = nextPrimary;
}

// Reaches the record by multiplication instead of walking, so it needs replies whose records share
// one type and length. The index moves on even when null is returned; a found record becomes
// current, which gives rhFamily_nextOfType a place to start.
const uint8_t* rhFamily_nextFixed(rhFamilyReply* reply, const char* type)
{
    LOCALASSERT(reply != nullptr && reply->replyBuffer != nullptr && reply->nextIndex < reply->recordCount);
    const uint8_t* record = rhFamily_recordAtIndex(reply->replyBuffer, reply->replyEnd, reply->nextIndex++, type);
    if (record != nullptr)
        reply->current = record;
    return record;
}

// Leaves the cursors of the reply alone and does not stop at a primary record, so the caller must
// notice when the search has left the current one. `from` must be a record of this same reply.
const uint8_t* rhFamily_nextOfType(const rhFamilyReply* reply, const uint8_t* from, const char* type)
{
    LOCALASSERT(reply != nullptr && reply->replyBuffer != nullptr && from != nullptr);
    for (const uint8_t* r = following(reply->replyBuffer, reply->replyEnd, from); r != nullptr;
         r = following(reply->replyBuffer, reply->replyEnd, r))
        if (rhHOMRecTypeIs(r, type))
            return r;
    return nullptr;
}

// Returns the record under the group's cursor and moves the cursor ahead. It may be called as
// often as the count that rhFamily_nextWithGroups gave for the group, and before its next call.
const uint8_t* rhFamily_nextGroupRecord(rhFamilyReply* reply, const RHFamily& family, uint32_t group)
{
    LOCALASSERT(reply != nullptr && group < RH_FAMILY_GROUPS && reply->replyBuffer != nullptr);
    RHGroupWalk& walk = reply->groups[group];
    LOCALASSERT(walk.index < walk.count && walk.current != nullptr);
    const uint8_t* buffer = reply->replyBuffer;
    const uint8_t* record = recordAt(buffer, reply->replyEnd, offsetOf(buffer, walk.current));
    if (!isOneOf(record, family.groups[group], RH_GROUP_TYPES))
        badRecord(buffer, offsetOf(buffer, record), reply->replyEnd, family.groups[group][0]);
    // The search runs only while the group has more records; after the last one it would run into
    // the next primary record. For A B A, the first call skips B and leaves the cursor on the
    // second A.
    if (++walk.index < walk.count) {
        const uint8_t* next = record;
        do {
            next = following(buffer, reply->replyEnd, next);
            LOCALASSERT(next != nullptr && !rhHOMRecTypeIs(next, family.primary));
        } while (!isOneOf(next, family.groups[group], RH_GROUP_TYPES));
        walk.current = next;
    }
    return record;
}

// Walks the secondary records of the whole reply, whichever primary record they follow, with a
// cursor of its own. rhFamily_hold sets that cursor, so replies from rhFamily_allCounted have
// none.
const uint8_t* rhFamily_nextSecondary(rhFamilyReply* reply, const RHFamily& family)
{
    LOCALASSERT(reply != nullptr && family.secondary != nullptr && reply->replyBuffer != nullptr);
    LOCALASSERT(reply->secIndex < reply->secCount && reply->secCurrent != nullptr);
    const uint8_t* buffer = reply->replyBuffer;
    const uint8_t* record = recordAt(buffer, reply->replyEnd, offsetOf(buffer, reply->secCurrent), family.secondary);
    if (++reply->secIndex < reply->secCount) {
        const uint8_t* next = record;
        do {
            next = following(buffer, reply->replyEnd, next);
            LOCALASSERT(next != nullptr);
        } while (!rhHOMRecTypeIs(next, family.secondary));
        reply->secCurrent = next;
    }
    return record;
}

void* rhFamily_expandList(const uint8_t* record)
{
    return rhExpandLinkRecord(record);
}

void rhFamily_checkSize(const uint8_t* reply, const char* name, uint32_t expected)
{
    if (!getInHouse())
        return;
    rhFamily_warnSize(name, le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_SIZE), expected);
}

void rhFamily_warnSize(const char* name, uint32_t size, uint32_t expected)
{
    // Tested again because callers may come here directly and not through rhFamily_checkSize.
    if (!getInHouse() || size == expected)
        return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "INHOUSE WARNING:\nUnexpected size of %s block: %ld (expected: %d).\n(Call to DebugBreak will "
                  "follow on OK.)",
                  name, static_cast<long>(size), static_cast<int>(expected));
    MessageBox(GetLastActivePopup(objs_getMainHwnd()), text, oglobals_getAppName(),
               MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    DebugBreak();
}

// Returns the HRB inside `request`, so callers can go on to add path, qualifier and name entries
// to it.
uint8_t* rhFamily_initRequest(uint8_t* request, uint32_t function, uint32_t object, uint32_t number, const char* text)
{
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, object);
    le_put32(hrb + HRB_OBJ_NR, number);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
    return hrb;
}

uint8_t* rhFamily_initRequestPlain(uint8_t* request, uint32_t function, uint32_t object, uint32_t number,
                                   const char* text)
{
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, object);
    le_put32(hrb + HRB_OBJ_NR, number);
    // Unlike rhFamily_initRequest, this pads with zero bytes instead of blanks. The last byte of
    // the field is not written and keeps what rhInitHRB left there.
    std::strncpy(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN - 1);
    return hrb;
}

// `field` is the offset of a path within the HRB and `entry` the place in it. A null name leaves
// the name bytes as they are, for entries given by number alone.
void rhFamily_putPath(uint8_t* hrb, uint32_t field, uint32_t entry, uint32_t code, const char* name, uint32_t number)
{
    LOCALASSERT(entry < HRB_PATH_ENTRIES);
    uint8_t* at = hrb + field + entry * HRB_ENTRY_SIZE;
    le_put32(at + HRB_PATH_CODE, code);
    if (name != nullptr)
        rhCopyBlankPadded(reinterpret_cast<char*>(at + HRB_PATH_NAME), name, HRB_NAME_LEN);
    le_put32(at + HRB_PATH_NR, number);
}

void rhFamily_putQualifier(uint8_t* hrb, uint32_t entry, uint32_t code)
{
    LOCALASSERT(entry < HRB_QUAL_ENTRIES);
    le_put32(hrb + HRB_QUAL + entry * HRB_ENTRY_SIZE + HRB_QUAL_CODE, code);
}

void rhFamily_scopeOne(uint8_t* hrb)
{
    le_put32(hrb + HRB_SCOPE, 1);
    le_put32(hrb + HRB_OBJ_COUNT, 1);
}

void rhFamily_putName(uint8_t* hrb, uint32_t field, const char* name)
{
    LOCALASSERT(name != nullptr);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + field), name, HRB_NAME_LEN);
}

// Sends one request and converts at most one record of the reply. If the request is queued in an
// open group action, `lh` is not filled, as there is no reply yet.
uint32_t rhFamily_single(uint8_t* request, uint32_t parameterLength, const RHSingle& single, RHToLH fill, void* lh)
{
    LOCALASSERT(request != nullptr);
    if (single.queued && rhGroupActionIsOpen())
        return rhGroupActionQueue(request, parameterLength);
    // Without a record type no room for records is asked for, and the reply is used for its return
    // code alone.
    const uint32_t capacity = single.type != nullptr ? single.size : 0;
    auto* reply = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + capacity));
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOM(request, parameterLength, reply, capacity, single.flag);
    if (!rh_failed(static_cast<int32_t>(rc)) && single.type != nullptr) {
        if (single.sizeName != nullptr)
            rhFamily_checkSize(reply, single.sizeName, single.size);
        // Adds and updates must be answered with their record, and a record
        // read must be whole and of its type: else the host's data is bad.
        const bool filled = dataNr(reply) > 0 && fill != nullptr && lh != nullptr;
        // With the flag set, an empty reply is an error; without it, an empty reply returns the
        // host's code and leaves `lh` untouched. A record that is to be converted must be whole in
        // either case.
        if ((single.flag && dataNr(reply) == 0) ||
            (filled && !holdsOwnRecord(reply, receivedEnd(reply, capacity), single.type, single.parts))) {
            obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "a reply of %lu records without its \"%s\" record",
                     static_cast<unsigned long>(dataNr(reply)), single.type);
            op_freeMem(reply);
            return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        }
        if (filled)
            fill(reply + IOBUF_RECORDS_OFFSET, lh);
    }
    // The reply ends here, so `fill` must not leave pointers into it in `lh`.
    op_freeMem(reply);
    return rc;
}

// Sends a change, fills `lh` from the record that answers it and keeps the reply if implied
// changes follow. RH_STATUS_IMPLIED in the result tells the caller to fetch them with rhIDI_next
// and then call rhIDI_release.
uint32_t rhFamily_updateImplied(uint8_t* request, uint32_t parameterLength, const char* type, RHToLH fill, void* lh,
                                uint32_t* impliedCount, RHHoldsParts parts)
{
    LOCALASSERT(request != nullptr && lh != nullptr && impliedCount != nullptr);
    LOCALASSERT(!rhFamily_impliedHeld());
    *impliedCount = 0;
    // A queued change has no answer yet: `lh` stays unfilled and the implied count stays 0.
    if (rhGroupActionIsOpen())
        return rhGroupActionQueue(request, parameterLength);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, &buffer, 1, &capacity);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    const uint32_t n = dataNr(buffer);
    const uint32_t end = receivedEnd(buffer, capacity);
    // The host answers a change with the record it made; a reply without it
    // is the host's bad data, and nothing of it is kept.
    if (n == 0 || !holdsOwnRecord(buffer, end, type, parts)) {
        obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "a change answered by %lu records without its \"%s\" first",
                 static_cast<unsigned long>(n), type);
        op_freeMem(buffer);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    const uint8_t* own = buffer + IOBUF_RECORDS_OFFSET;
    fill(own, lh);
    // The own record is the first of the n, so n - 1 lie behind it. For own, IDI, X, IDI the count
    // runs over three records and finds 2.
    const uint8_t* behind = n > 1 ? following(buffer, end, own) : nullptr;
    const uint32_t implied = behind != nullptr ? rhFamily_countOfType(buffer, end, behind, n - 1, "IDI ") : 0;
    if (implied == 0) {
        op_freeMem(buffer);
        return rc;
    }
    // The buffer passes to g_implied. Starting behind the own record spares rhIDI_next from
    // walking over it.
    g_implied = ImpliedReply{buffer, end, implied, 0, behind};
    *impliedCount = implied;
    return rc | RH_STATUS_IMPLIED;
}

// `n` includes `from` itself. Records of other types use up the count too and are traced, not
// treated as errors.
uint32_t rhFamily_countOfType(const uint8_t* buffer, uint32_t end, const uint8_t* from, uint32_t n, const char* type)
{
    uint32_t count = 0;
    const uint8_t* record = from;
    for (uint32_t i = 0; i < n && record != nullptr; ++i) {
        if (rhHOMRecTypeIs(record, type))
            ++count;
        else
            obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "a \"%.4s\" record among the \"%s\" records passed over",
                     record, type);
        if (i + 1 < n)
            record = following(buffer, end, record);
    }
    return count;
}

bool rhFamily_impliedHeld()
{
    return g_implied.buffer != nullptr || g_implied.count != 0;
}

const uint8_t* rhFamily_impliedBuffer()
{
    return g_implied.buffer;
}

// Takes over the buffer. The null current record makes rhIDI_next start at the first record, so
// the own record need not be known here.
void rhFamily_holdImplied(uint8_t* buffer, uint32_t end, uint32_t count)
{
    LOCALASSERT(buffer != nullptr && !rhFamily_impliedHeld());
    g_implied = ImpliedReply{buffer, end, count, 0, nullptr};
}

// Counts the implied changes from the first record on and holds the buffer even when there are
// none, so rhIDI_release is due in that case too.
uint32_t rhFamily_adoptImplied(uint8_t* buffer, uint32_t capacity)
{
    LOCALASSERT(buffer != nullptr);
    const uint32_t end = receivedEnd(buffer, capacity);
    const uint32_t n = dataNr(buffer);
    uint32_t count = 0;
    const uint8_t* record = n > 0 ? recordAt(buffer, end, IOBUF_RECORDS_OFFSET) : nullptr;
    for (uint32_t i = 0; i < n && record != nullptr; ++i) {
        if (rhHOMRecTypeIs(record, "IDI "))
            ++count;
        if (i + 1 < n)
            record = following(buffer, end, record);
    }
    rhFamily_holdImplied(buffer, end, count);
    return count;
}

// Unlike rhFamily_updateImplied, this expects no own record in the answer and does not queue into
// an open group action.
uint32_t rhFamily_deleteImplied(uint8_t* request, uint32_t parameterLength, uint32_t* impliedCount)
{
    LOCALASSERT(request != nullptr && impliedCount != nullptr && !rhFamily_impliedHeld());
    *impliedCount = 0;
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, &buffer, 1, &capacity);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    return rhFamily_keepImplied(buffer, capacity, rc, impliedCount);
}

uint32_t rhFamily_keepImplied(uint8_t* buffer, uint32_t capacity, uint32_t rc, uint32_t* impliedCount)
{
    *impliedCount = rhFamily_adoptImplied(buffer, capacity);
    // Nothing to fetch means the caller gets no RH_STATUS_IMPLIED and will not release, so the
    // buffer just adopted is dropped here.
    if (*impliedCount == 0) {
        rhIDI_release();
        return rc;
    }
    return rc | RH_STATUS_IMPLIED;
}

// Converts the next implied change. It may be called only as often as the count reported, and the
// buffer stays held after the last one until rhIDI_release.
int32_t rhIDI_next(LHIDI* out)
{
    LOCALASSERT(out != nullptr && g_implied.buffer != nullptr && g_implied.index < g_implied.count);
    const uint8_t* buffer = g_implied.buffer;
    const uint8_t* record = g_implied.current != nullptr
                                ? recordAt(buffer, g_implied.end, offsetOf(buffer, g_implied.current))
                                : recordAt(buffer, g_implied.end, IOBUF_RECORDS_OFFSET);
    // Other records of the reply (the own record, records the host changed
    // along with it) lie between the implied changes.
    while (!rhHOMRecTypeIs(record, "IDI ")) {
        record = following(buffer, g_implied.end, record);
        if (record == nullptr)
            badRecord(buffer, g_implied.end, g_implied.end, "IDI ");
    }
    rh2lh_IDI(record, out);
    // The cursor moves one record on, of whatever type; the loop above finds the next "IDI " from
    // there. After the last change it stays, since nothing may follow in the reply.
    if (++g_implied.index < g_implied.count) {
        g_implied.current = following(buffer, g_implied.end, record);
        LOCALASSERT(g_implied.current != nullptr);
    }
    return 0;
}

// Must follow each reply with implied changes, read to the end or not, as the next change asserts
// that none are held. It does nothing harmful when the slot is empty.
int32_t rhIDI_release()
{
    if (g_implied.buffer != nullptr)
        op_freeMem(g_implied.buffer);
    g_implied = ImpliedReply{};
    return 0;
}

const uint8_t* rhFamily_recordAtIndex(const uint8_t* buffer, uint32_t end, uint32_t index, const char* type)
{
    // The first record sets the stride; 0 marks a reply that does not begin with a whole record of
    // the type.
    const uint32_t length = rhFamily_holdsRecordAt(buffer, end, IOBUF_RECORDS_OFFSET, type)
                                ? rhHOMRecLength(buffer + IOBUF_RECORDS_OFFSET)
                                : 0;
    // With a stride of 80, index 3 lies 240 bytes behind the first record. The product is formed
    // in 64 bits, so a large index is rejected by the check below instead of wrapping back into
    // the buffer.
    const uint64_t at = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(index) * length;
    if (length == 0 || !rhFamily_holdsRecordAt(buffer, end, at, type) ||
        rhHOMRecLength(buffer + static_cast<uint32_t>(at)) != length) {
        // A reply that mixes lengths or types breaks the walk by index.
        obuTrace(TRACE_FAMILY_WALK, __FILE__, __LINE__, "no \"%s\" record of the first one's length at index %lu", type,
                 static_cast<unsigned long>(index));
        return nullptr;
    }
    return buffer + static_cast<uint32_t>(at);
}

// Builds a new request from the head of `request`, the converted `lh` record and the SMI record,
// in this order, and leaves `request` unchanged. The SMI record must be whole in memory, because
// its own length decides how much is copied.
uint32_t rhFamily_copy(const uint8_t* request, const char* type, uint32_t size, const void* lh, RHToHost toHost,
                       const uint8_t* smi)
{
    LOCALASSERT(request != nullptr && lh != nullptr && smi != nullptr && rhHOMRecTypeIs(smi, "SMI "));
    const uint32_t smiLength = rhHOMRecLength(smi);
    LOCALASSERT(smiLength >= HOMREC_HEADER && smiLength < MULTIPLE_MAX);
    auto* copy = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size + smiLength));
    std::memcpy(copy, request, IOBUF_RECORDS_OFFSET);
    uint8_t* record = copy + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, type, size);
    toHost(lh, record);
    std::memcpy(record + size, smi, smiLength);
    const uint32_t rc = rhCpy_call(copy, size + smiLength);
    op_freeMem(copy);
    return rc;
}

rhCtxt* rhFamily_context(uint8_t* reply, uint32_t capacity)
{
    return rhCtxt_create(reply, reply != nullptr ? receivedEnd(reply, capacity) : 0);
}

uint32_t rhFamily_updateMultiple(rhCtxt** ctxt, const RHMultiple& multiple, const void* records, uint32_t count)
{
    LOCALASSERT(ctxt != nullptr);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    uint32_t rc = 0;
    // On this path, as with a count of 0, nothing is sent: the reply stays null, and the context
    // is still made, with an end of 0.
    if (!rhomSupports(6)) {
        rc = static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    } else if (count > 0) {
        LOCALASSERT(records != nullptr && count < MULTIPLE_MAX);
        // The records lie back to back: three of 100 bytes make 300 bytes of parameters, with
        // slots at 0, 100 and 200.
        const uint32_t parameters = count * multiple.hostSize;
        auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
        uint8_t* hrb = request + IOBUF_HRB_OFFSET;
        rhInitHRB(hrb, HRB_UPDATE, multiple.objectCode);
        // The HRB has room for one object number, so the first record supplies the key and the
        // path for the whole request.
        le_put32(hrb + HRB_OBJ_NR, multiple.keyOf(records));
        if (multiple.pathOf != nullptr)
            multiple.pathOf(records, hrb);
        char text[HRB_APPLICATION_LEN + 1];
        std::snprintf(text, sizeof text, "rh%s_updateMultiple count=%lu", multiple.name,
                      static_cast<unsigned long>(count));
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
        const auto* lh = static_cast<const uint8_t*>(records);
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t* slot = request + IOBUF_RECORDS_OFFSET + i * multiple.hostSize;
            // Zeroes the slot and writes its header, so it has to come before the conversion,
            // which would otherwise be wiped out.
            rhFamily_initRecord(slot, multiple.type, multiple.hostSize);
            multiple.toHost(lh + i * multiple.lhSize, slot);
        }
        const RhSendAtOnce atOnce;
        rc = rhCallHOMWithOutput(request, parameters, &reply, 1, &capacity);
        // The request is done with once the call returns, whatever its code; the reply lives on
        // for the context.
        op_freeMem(request);
    }
    *ctxt = rhFamily_context(reply, capacity);
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}

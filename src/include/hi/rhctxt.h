// Result contexts: a reply walked record by record, each record handed out
// as its LH record. The context owns the reply buffer from its creation and
// the LH record last handed out; the caller owns the context and frees it
// with rhCtxt_free.
#pragma once

#include <cstddef>
#include <cstdint>

// The records of a reply buffer in order: at most its HRB_DATA_NR of them,
// and only records that lie wholly inside the buffer's `size` bytes with a
// length of at least their envelope; the first that does not ends the walk.
class ReplyRecords {
public:
    ReplyRecords(const uint8_t* reply, size_t size);
    // The next record, or null after the last.
    const uint8_t* next();
    // HRB_DATA_NR as the reply gives it (0 without a readable HRB).
    uint32_t count() const { return count_; }

private:
    const uint8_t* reply_;
    size_t size_;
    uint32_t count_ = 0;
    uint32_t index_ = 0;
    size_t at_;
};

struct rhCtxt;

// A context over a reply buffer of `size` bytes (op_allocMem) that it takes
// over; null gives a context without records.
rhCtxt* rhCtxt_create(uint8_t* reply, size_t size);
// To the first record: its LH type is looked up; the context is positioned.
void rhCtxt_seekToFirst(rhCtxt* ctxt);
// The LH type of the record that comes next: 1 to 32, -1 for a record
// without one, 0 after the last.
int32_t rhCtxt_lookahead(const rhCtxt* ctxt);
// 0 when every record has been handed out; else 1 with the record's LH type
// in *type, its LH record (none for type -1) held by the context until the
// next step, and the context on the next record.
int32_t rhCtxt_nextLHObj(rhCtxt* ctxt, int32_t* type);
// The LH record last handed out and its size; null when there is none.
const void* rhCtxt_LHObj(const rhCtxt* ctxt, uint32_t* size);
// The reply's HRB_DATA_NR, once positioned.
uint32_t rhCtxt_count(const rhCtxt* ctxt);
// The number of "IDI " records among the reply's records. When there are
// any, the reply buffer goes over to the implied-change reply (which must
// be free) for rhIDI_next, and the context is left without records.
uint32_t rhCtxt_handOverImplied(rhCtxt* ctxt);
// Frees the reply, the held LH record and the context, and clears *ctxt.
void rhCtxt_free(rhCtxt** ctxt);

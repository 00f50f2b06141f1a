/*
 * Walks the records of a host reply and hands them out one by one as translated objects.
 * ReplyRecords steps through the raw bytes, while rhCtxt owns the reply, one record read ahead and
 * the last object translated. rhCtxt_seekToFirst has to run before lookahead, count or next, which
 * assert it.
 */
#include "hi/rhctxt.h"

#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhlhtype.h"
#include "hi/rhtrans.h"
#include "objs/boundedread.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "rhlhmap.h"

ReplyRecords::ReplyRecords(const uint8_t* reply, size_t size) : reply_(reply), size_(size), at_(IOBUF_RECORDS_OFFSET)
{
    // A null reply is read as size 0, so the count cannot be fetched and the walk is empty.
    const BoundedReader reader(reply_, reply_ != nullptr ? size_ : 0);
    if (!reader.u32(IOBUF_HRB_OFFSET + HRB_DATA_NR, &count_))
        count_ = 0;
}

const uint8_t* ReplyRecords::next()
{
    if (index_ >= count_)
        return nullptr;
    const BoundedReader reader(reply_, size_);
    uint32_t length = 0;
    // A length below the header size is refused too, as a length of 0 would keep the walk on the
    // same record.
    if (!reader.u32(at_ + HOMREC_LENGTH, &length) || length < HOMREC_HEADER || !reader.fits(at_, length)) {
        obuTrace(TRACE_RECORD_WALK, __FILE__, __LINE__, "reply record %lu of %lu does not lie inside the reply",
                 index_ + 1, count_);
        // Ends the walk for good: later calls return null as well.
        index_ = count_;
        return nullptr;
    }
    const uint8_t* record = reply_ + at_;
    at_ += length;
    ++index_;
    return record;
}

struct rhCtxt {
    uint8_t* reply;
    size_t size;
    ReplyRecords records;
    bool positioned;
    const uint8_t* current;
    int32_t currentType;
    void* lhObj;
    uint32_t lhSize;
};

rhCtxt* rhCtxt_create(uint8_t* reply, size_t size)
{
    return new rhCtxt{reply, size, ReplyRecords(reply, size), false, nullptr, 0, nullptr, 0};
}

namespace {

void step(rhCtxt* ctxt)
{
    ctxt->current = ctxt->records.next();
    ctxt->currentType = ctxt->current != nullptr
                            ? static_cast<int32_t>(rhLHTypeOfHOMRec(reinterpret_cast<const char*>(ctxt->current)))
                            : 0;
}

} // namespace

void rhCtxt_seekToFirst(rhCtxt* ctxt)
{
    LOCALASSERT(ctxt != nullptr);
    ctxt->records = ReplyRecords(ctxt->reply, ctxt->size);
    step(ctxt);
    ctxt->positioned = true;
}

int32_t rhCtxt_lookahead(const rhCtxt* ctxt)
{
    LOCALASSERT(ctxt != nullptr && ctxt->positioned);
    return ctxt->currentType;
}

int32_t rhCtxt_nextLHObj(rhCtxt* ctxt, int32_t* type)
{
    LOCALASSERT(ctxt != nullptr && type != nullptr && ctxt->positioned);
    if (ctxt->current == nullptr)
        return 0;
    // The previous object dies here, so a pointer from rhCtxt_LHObj lasts only until the next
    // call.
    op_freeMem(ctxt->lhObj);
    ctxt->lhObj = nullptr;
    ctxt->lhSize = 0;
    *type = ctxt->currentType;
    // A record of type -1 is still consumed and returns 1, but with a null object and size 0.
    if (*type != -1) {
        ctxt->lhSize = rhLHObjSize(ctxt->current);
        ctxt->lhObj = rh_translateHOMRecToLHObj(ctxt->current, type);
    }
    step(ctxt);
    return 1;
}

const void* rhCtxt_LHObj(const rhCtxt* ctxt, uint32_t* size)
{
    LOCALASSERT(ctxt != nullptr);
    if (size != nullptr)
        *size = ctxt->lhSize;
    return ctxt->lhObj;
}

uint32_t rhCtxt_count(const rhCtxt* ctxt)
{
    LOCALASSERT(ctxt != nullptr && ctxt->positioned);
    return ctxt->records.count();
}

uint32_t rhCtxt_handOverImplied(rhCtxt* ctxt)
{
    LOCALASSERT(ctxt != nullptr);
    // Counted by the same walk as the records handed out, so rhIDI_next
    // never has to step past a record that is not whole.
    ReplyRecords records(ctxt->reply, ctxt->size);
    uint32_t count = 0;
    while (const uint8_t* record = records.next())
        if (rhHOMRecTypeIs(record, "IDI "))
            ++count;
    if (count == 0)
        return 0;
    // The reply now belongs to the holder of implied records. The context is emptied below so that
    // rhCtxt_free does not free it a second time; with a count of 0 it keeps everything.
    rhFamily_holdImplied(ctxt->reply, static_cast<uint32_t>(ctxt->size), count);
    op_freeMem(ctxt->lhObj);
    *ctxt = rhCtxt{nullptr, 0, ReplyRecords(nullptr, 0), ctxt->positioned, nullptr, 0, nullptr, 0};
    return count;
}

void rhCtxt_free(rhCtxt** ctxt)
{
    LOCALASSERT(ctxt != nullptr && *ctxt != nullptr);
    op_freeMem((*ctxt)->reply);
    op_freeMem((*ctxt)->lhObj);
    delete *ctxt;
    *ctxt = nullptr;
}

/*
 * Checks a host reply before its text records are used. rhReply_keepText decides whether a reply
 * is kept at all. rhTXTI_first looks at the first record in two steps: rhTXTI_expect makes sure
 * that a record of the wanted type lies wholly inside the reply, and rhTXTI_checkHeader that it is
 * long enough for the lines it declares. A failed step goes through rhTXTI_refuse, which prints
 * and dumps the reply. The record pointers handed out point into the reply buffer and last only as
 * long as it does.
 */
#include "hi/rhtxti.h"

#include <cstring>

#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/util.h"

namespace {

uint32_t hrbWord(const uint8_t* reply, uint32_t field)
{
    return le_get32(reply + IOBUF_HRB_OFFSET + field);
}

} // namespace

uint32_t rhReply_returnCode(const uint8_t* reply)
{
    return hrbWord(reply, HRB_RETURN_CODE);
}

uint32_t rhReply_messages(const uint8_t* reply)
{
    return hrbWord(reply, HRB_MSG_NR);
}

uint32_t rhReply_dataSize(const uint8_t* reply)
{
    return hrbWord(reply, HRB_DATA_SIZE);
}

// On false the reply has been freed and the caller's pointer is null, so the caller must not free
// it again. A return code of 4 with data is kept; a code of 5 or a data size of 0 is not.
bool rhReply_keepText(uint8_t** reply)
{
    if (*reply != nullptr && rhReply_dataSize(*reply) != 0 && rhReply_returnCode(*reply) <= 4)
        return true;
    if (*reply != nullptr)
        op_freeMem(*reply);
    *reply = nullptr;
    return false;
}

// The text in what is a format that takes name as its one argument; null means the reason has been
// printed already.
void rhTXTI_refuse(const uint8_t* reply, uint32_t capacity, const char* name, const char* what)
{
    if (what != nullptr)
        imt_printf(what, name);
    imt_printf("%s: dump HOM output area:", name);
    // The host's size may claim more than the buffer holds.
    const uint64_t claimed = static_cast<uint64_t>(rhReply_dataSize(reply)) + IOBUF_OVERHEAD;
    // Both sums are 64 bits wide because a claimed size of 0xFFFFFFFF would wrap in 32 bits.
    const uint64_t held = static_cast<uint64_t>(capacity) + IOBUF_OVERHEAD;
    imt_hdump(reply, 0, static_cast<uint32_t>(claimed < held ? claimed : held));
    imt_printf("%s: unsafe - refused", name);
}

const uint8_t* rhTXTI_expect(const uint8_t* reply, uint32_t capacity, uint32_t offset, const char* type,
                             const char* name, const char* what)
{
    const uint32_t end = rhFamily_replyEnd(reply, capacity);
    // The offset test must come first: with end 100 and offset 104 the unsigned difference would
    // wrap to 4294967292 and pass.
    if (offset > end || end - offset < HOMREC_HEADER) {
        rhTXTI_refuse(reply, capacity, name, what);
        return nullptr;
    }
    const uint8_t* record = reply + offset;
    const uint32_t length = rhHOMRecLength(record);
    if (!rhHOMRecTypeIs(record, type) || length < HOMREC_HEADER || length > end - offset) {
        rhTXTI_refuse(reply, capacity, name, what);
        return nullptr;
    }
    return record;
}

// Expects a record whose length has been checked against the reply, as rhTXTI_expect does, because
// the header fields are read on the strength of that length alone.
bool rhTXTI_checkHeader(const uint8_t* reply, uint32_t capacity, const uint8_t* txti, const char* name,
                        int32_t traceClass, bool withBinary)
{
    char hex[9 + 4 * 4];
    const uint32_t length = rhHOMRecLength(txti);
    // A record too short for its header cannot say how many lines it has.
    const uint32_t lines = length >= TXTI_HEADER ? le_get32(txti + TXTI_NORECS) : 0;
    const uint32_t width = length >= TXTI_HEADER ? le_get32(txti + TXTI_RECL) : 0;
    obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTISD     = %s", obuStrHex(hex, txti, 4));
    obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTILGTH   = %lu", length);
    if (length >= TXTI_HEADER) {
        obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTIRECF   = %c", txti[TXTI_RECF]);
        obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTIASA    = %c", txti[TXTI_ASA]);
        if (withBinary)
            obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTIBIN    = %c", txti[TXTI_BIN]);
        obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTIRECL   = %lu", width);
        obuTrace(traceClass, __FILE__, __LINE__, "pTXTI->TXTINORECS = %lu", lines);
    }
    // The product needs 64 bits: 65536 lines of 65536 bytes would come out as 0 in 32 bits and
    // pass. A record longer than its lines need is accepted.
    if (length < TXTI_HEADER || length < TXTI_HEADER + static_cast<uint64_t>(lines) * width) {
        imt_printf("%s: received TXTI has TXTILGTH   < %u + TXTINORECS * TXTIRECL...", name, TXTI_HEADER);
        rhTXTI_refuse(reply, capacity, name, nullptr);
        return false;
    }
    return true;
}

const uint8_t* rhTXTI_first(const uint8_t* reply, uint32_t capacity, const char* name, int32_t traceClass,
                            bool withBinary)
{
    const uint8_t* txti =
        rhTXTI_expect(reply, capacity, IOBUF_RECORDS_OFFSET, "TXTI", name, "%s: received output is not a TXTI!");
    return txti != nullptr && rhTXTI_checkHeader(reply, capacity, txti, name, traceClass, withBinary) ? txti : nullptr;
}

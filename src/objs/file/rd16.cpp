/*
 * Turns records packed by the 16-bit release into today's record images. The save header and the
 * typed objects are converted by tables of steps that an Unpacker runs over the packed body;
 * strings, machine lists and orphan lists are moved by hand. Apart from the header, which is
 * converted in place, each converter reads one buffer, writes another and puts the new record
 * header in front. The output counts only when RD16_OK comes back.
 */
#include "objs/rd16.h"

#include <cstring>
#include <vector>

#include "objs/fatal.h"
#include "objs/fieldtab.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "rd16ops.h"

namespace {

using namespace rd16ops;

// Must stay one below kTypeCodes in rd16types.cpp, whose table runs from 0 to this code.
constexpr uint32_t kMaxTypeCode = 80;

// The packed header, in reading order: offset in today's header, and how
// each field widens.
constexpr Rd16Op kHeader[] = {
    B(12, 0), // record header, unchanged
    I16(SAVEHDR_OFF_VERSION),
    B(4, SAVEHDR_OFF_SIZEHINT),
    B(SAVEHDR_CREATOR_SIZE, SAVEHDR_OFF_CREATOR),
    B(4, 36),                         // reserved word
    REP(SAVEHDR_OLDLIST_SLOTS, 4, 1), // version list of headers older than version 80
    I16(SAVEHDR_OFF_OLDLIST),
    I16(SAVEHDR_OFF_OLDCOUNT),
    I16(SAVEHDR_OFF_MINOR),
    I16(SAVEHDR_OFF_MODE),
    I16(SAVEHDR_OFF_HISTCOUNT),
    REP(SAVEHDR_HISTORY_SLOTS, SAVEHDR_HISTORY_ENTRY, 3), // version, minor, mode
    I16(SAVEHDR_OFF_HISTORY),
    I16(SAVEHDR_OFF_HISTORY + 4),
    I16(SAVEHDR_OFF_HISTORY + 8),
    U16(SAVEHDR_OFF_FLAGS),
    U16(SAVEHDR_OFF_FLAGS + 2),
    B(4, SAVEHDR_OFF_HOMVERSION),
    B(8, SAVEHDR_OFF_HOMVERSION + 4), // two reserved words
    I16(SAVEHDR_OFF_GENPOISON),
    B(SAVEHDR_OLDTEXT_SIZE, SAVEHDR_OFF_OLDTEXT),
    B(POISON_ARRAY_SIZE, SAVEHDR_OFF_POISON1),
    B(POISON_ARRAY_SIZE, SAVEHDR_OFF_POISON2),
    B(POISON_COUNT* POISON_TEXT_SIZE, SAVEHDR_OFF_POISONTEXTS),
    B(POISON_ARRAY_SIZE, SAVEHDR_OFF_POISON3),
    B(POISON_ARRAY_SIZE, SAVEHDR_OFF_POISON4),
};

// Runs the steps of a packed form over a packed body into an image. Every
// byte taken is within the body; every byte stored is within the image
// (a step that stores outside it is a fault of the steps, not of the file).
class Unpacker {
public:
    // The image must be zeroed by the caller, since gaps and fields without a step are not
    // written. The type serves only capacityAt, so steps without REFS, such as kHeader, can pass
    // 0.
    Unpacker(const uint8_t* body, uint32_t length, uint8_t* image, uint32_t size, uint32_t type)
        : body_(body), length_(length), image_(image), size_(size), type_(type)
    {
    }

    // The result of exec is dropped because the failing step has left its cause in err_. Packed
    // bytes left over after the last step are not an error.
    RD16 run(const Rd16Op* ops, uint32_t count)
    {
        exec(ops, count, 0);
        return err_;
    }

private:
    // Runs a repeat by calling itself on the steps behind it with a moved base. For REP(32, 12, 2)
    // before B(7, 156), the second pass has base 12 and stores at 168, the last has base 372 and
    // stores at 528.
    bool exec(const Rd16Op* ops, uint32_t count, uint32_t base)
    {
        for (uint32_t i = 0; i < count;) {
            const Rd16Op& op = ops[i];
            if (op.kind != RD16OP_REPEAT) {
                if (!step(op, base + op.dest))
                    return false;
                ++i;
                continue;
            }
            LOCALASSERT(i + 1 + op.ops <= count);
            for (uint32_t k = 0; k < op.times; ++k)
                if (!exec(ops + i + 1, op.ops, base + k * op.step))
                    return false;
            i += 1 + op.ops;
        }
        return true;
    }

    const uint8_t* take(uint32_t n)
    {
        // at_ never passes length_, so the subtraction cannot wrap, whereas at_ + n could.
        if (length_ - at_ < n) {
            err_ = RD16_SHORT;
            return nullptr;
        }
        const uint8_t* p = body_ + at_;
        at_ += n;
        return p;
    }

    uint8_t* room(uint32_t dest, uint32_t n)
    {
        LOCALASSERT(dest <= size_ && n <= size_ - dest);
        return image_ + dest;
    }

    bool refuse(RD16 err)
    {
        err_ = err;
        return false;
    }

    // How many references fit from dest to the end of the counted array there.
    uint32_t capacityAt(uint32_t dest) const
    {
        uint32_t fieldImg = 0;
        uint32_t fieldMem = 0;
        const RecField* f = fieldtab_fieldAt(type_, dest, &fieldImg, &fieldMem);
        LOCALASSERT(f != nullptr && f->kind == RFK_REFARRAY);
        // A dest inside the array leaves only the rest of it: a 128-byte array at 72 holds 32
        // references from 72, but 31 from 76.
        return (f->imgWidth - (dest - fieldImg)) / 4;
    }

    bool step(const Rd16Op& op, uint32_t dest)
    {
        if (op.kind == RD16OP_REST) {
            // Takes all that is left, so it has to be the last step. The take below cannot fail,
            // as n is exactly the remainder.
            uint32_t n = length_ - at_;
            if (n > size_ - dest)
                return refuse(RD16_COUNT);
            memcpy(room(dest, n), take(n), n);
            return true;
        }
        if (op.kind == RD16OP_REFS) {
            LOCALASSERT(count_ >= 0);
            uint32_t n = static_cast<uint32_t>(count_);
            // A count serves one REFS only; the next one needs its own N step before it, or the
            // assertion above fires.
            count_ = -1;
            if (n > capacityAt(dest))
                return refuse(RD16_COUNT);
            // A count is at most 32767, so 4 * n cannot overflow.
            const uint8_t* in = take(4 * n);
            if (in != nullptr)
                memcpy(room(dest, 4 * n), in, 4 * n);
            return in != nullptr;
        }
        const uint8_t* in = take(op.width);
        if (in == nullptr)
            return false;
        switch (op.kind) {
        case RD16OP_SKIP:
            return true;
        case RD16OP_U16:
            memcpy(room(dest, 2), in, 2);
            return true;
        case RD16OP_I16:
            // Widened with its sign: 0xFFFE becomes 0xFFFFFFFE, still -2, where W16 below makes it
            // 65534.
            le_put32(room(dest, 4), static_cast<uint32_t>(int32_t{static_cast<int16_t>(le_get16(in))}));
            return true;
        case RD16OP_W16:
            le_put32(room(dest, 4), le_get16(in));
            return true;
        case RD16OP_COPY:
            memcpy(room(dest, op.width), in, op.width);
            return true;
        case RD16OP_COUNT: {
            int16_t n = static_cast<int16_t>(le_get16(in));
            // Refused before it is stored, so that REFS can treat count_ as unsigned.
            if (n < 0)
                return refuse(RD16_COUNT);
            count_ = n;
            le_put32(room(dest, 4), static_cast<uint32_t>(n));
            return true;
        }
        case RD16OP_REFS:
        case RD16OP_REST:
        case RD16OP_REPEAT:
            break;
        }
        return true;
    }

    const uint8_t* body_;
    uint32_t length_;
    uint32_t at_ = 0;
    uint8_t* image_;
    uint32_t size_;
    uint32_t type_;
    // -1 means that no count is waiting for its references.
    int32_t count_ = -1;
    RD16 err_ = RD16_OK;
};

// Today's record header in front of a converted body of bodyLength bytes:
// the sequence number and record type of the packed record, the new length.
void putRecordHeader(uint8_t* out, const uint8_t* record, uint32_t bodyLength)
{
    le_put32(out, RDWRT_RECHDR_SIZE + bodyLength);
    // The bytes from 4 on lie at the same place in both forms. Callers have checked the record's
    // length before this reads it.
    memcpy(out + 4, record + 4, RDWRT_RECHDR_SIZE - 4);
}

// The i16 at offset at of a record, when the record holds it.
bool getI16(const uint8_t* record, uint32_t length, uint32_t at, int32_t* value)
{
    if (length < at + 2)
        return false;
    *value = static_cast<int16_t>(le_get16(record + at));
    return true;
}

} // namespace

const char* rd16_describe(RD16 err)
{
    switch (err) {
    case RD16_OK:
        return "converted";
    case RD16_TYPE:
        return "its type code has no 16-bit form";
    case RD16_SHORT:
        return "it ends before its fields";
    case RD16_COUNT:
        return "a count is negative or beyond its array";
    case RD16_LENGTH:
        return "its entries do not end at its end";
    }
    return "unknown";
}

void rd16_convertHeader(uint8_t* buffer)
{
    // The wider fields land on packed bytes not yet read, so the steps read from a copy. The
    // buffer must have room for SAVEHDR_SIZE bytes, not just the packed header.
    std::vector<uint8_t> packed(buffer, buffer + RD16_HEADER_SIZE);
    memset(buffer, 0, SAVEHDR_SIZE);
    RD16 err = Unpacker(packed.data(), RD16_HEADER_SIZE, buffer, SAVEHDR_SIZE, 0)
                   .run(kHeader, static_cast<uint32_t>(std::size(kHeader)));
    // Length and steps are both fixed and no step reads a count, so only a table that takes more
    // than RD16_HEADER_SIZE bytes can fail here.
    LOCALASSERT(err == RD16_OK);
}

RD16 rd16_convertObject(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity)
{
    if (length < RD16_OBJHDR_SIZE)
        return RD16_SHORT;
    uint32_t type = le_get16(record + 12);
    // Asked before the range check, which works because a code beyond the table yields null ops.
    Rd16Converter conv = rd16_converter(type);
    if (type < 1 || type > kMaxTypeCode || conv.ops == nullptr)
        return RD16_TYPE;
    uint32_t size = fieldtab_imageSize(type);
    LOCALASSERT(size != 0 && RDWRT_RECHDR_SIZE + size <= capacity);
    uint8_t* image = out + RDWRT_RECHDR_SIZE;
    // This comes before the record is read to its end, so out must not overlap record. Fields that
    // the packed form lacks stay zero.
    memset(image, 0, size);
    le_put32(image, type);
    le_put32(image + 4, le_get32(record + 14));
    RD16 err =
        Unpacker(record + RD16_OBJHDR_SIZE, length - RD16_OBJHDR_SIZE, image, size, type).run(conv.ops, conv.count);
    if (err == RD16_OK)
        putRecordHeader(out, record, size);
    return err;
}

RD16 rd16_convertString(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity)
{
    if (length < RD16_OBJHDR_SIZE)
        return RD16_SHORT;
    uint32_t text = length - RD16_OBJHDR_SIZE;
    uint32_t body = OBJHDR_IMAGE_SIZE + text;
    // An empty text is accepted; one too long for the output is refused before anything is
    // written.
    if (RDWRT_RECHDR_SIZE + body > capacity)
        return RD16_LENGTH;
    uint8_t* image = out + RDWRT_RECHDR_SIZE;
    le_put32(image, le_get16(record + 12));
    le_put32(image + 4, le_get32(record + 14));
    le_put32(image + 8, 0);
    memcpy(image + OBJHDR_IMAGE_SIZE, record + RD16_OBJHDR_SIZE, text);
    putRecordHeader(out, record, body);
    return RD16_OK;
}

RD16 rd16_convertMachineList(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity)
{
    LOCALASSERT(capacity >= RDWRT_MACHINEREC_SIZE);
    int32_t count = 0;
    if (!getI16(record, length, 12, &count))
        return RD16_SHORT;
    if (count < 0 || count > OBJS_MAX_MACHINES)
        return RD16_COUNT;
    uint32_t refs = 4 * static_cast<uint32_t>(count);
    // getI16 has proved at least 14 bytes, so the subtraction cannot wrap. Bytes beyond the
    // counted references are ignored.
    if (length - 14 < refs)
        return RD16_SHORT;
    putRecordHeader(out, record, RDWRT_MACHINEREC_SIZE - RDWRT_RECHDR_SIZE);
    memset(out + RDWRT_RECHDR_SIZE, 0, RDWRT_MACHINEREC_SIZE - RDWRT_RECHDR_SIZE);
    le_put32(out + 12, static_cast<uint32_t>(count));
    // The count grew from two bytes to four, so the references move from 14 to 16. The new record
    // has its full length whatever the count, with unused slots zero.
    memcpy(out + 16, record + 14, refs);
    return RD16_OK;
}

RD16 rd16_convertOrphanList(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity)
{
    int32_t absent = 0;
    if (!getI16(record, length, 12, &absent))
        return RD16_SHORT;
    int32_t count = 0;
    // An absent list may end right after its flag; its count is not read and stays 0.
    if (absent == 0 && !getI16(record, length, 14, &count))
        return RD16_SHORT;
    if (count < 0)
        return RD16_COUNT;
    uint32_t refs = 4 * static_cast<uint32_t>(count);
    // The references must end the record exactly: a count of 3 needs 16 + 12 = 28 bytes.
    if (absent == 0 && length - 16 != refs)
        return RD16_LENGTH;
    if (RDWRT_ORPHANREC_SIZE + refs > capacity)
        return RD16_COUNT;
    memcpy(out + RDWRT_ORPHANREC_SIZE, record + 16, refs);
    putRecordHeader(out, record, RDWRT_ORPHANREC_SIZE - RDWRT_RECHDR_SIZE + refs);
    // Any nonzero flag becomes 1, which keeps an absent list distinct from an empty one.
    le_put32(out + 12, absent != 0 ? 1 : 0);
    le_put32(out + 16, static_cast<uint32_t>(count));
    return RD16_OK;
}

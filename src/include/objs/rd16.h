// Files of the 16-bit release. They use the framing and record types of
// today's files, but their header is of record type 1 and their records are
// packed: no padding, 16-bit integers where today's are 32 bits, references
// in their 4-byte form. Each record is turned here into today's form, which
// the reader then checks and places as it does every record; an object
// record becomes today's full image (counted arrays at full width, nothing
// squeezed). Nothing here writes an old format.
//
// Conversions read only what the record holds: a body that ends before its
// fields, a count that is negative or beyond its array, or a type code
// without a packed form refuses the record instead of reading past it.
#pragma once

#include <cstdint>

// The packed header: a type-1 record of this length.
constexpr uint32_t RD16_HEADER_SIZE = 18365;
// An object or string record: u16 type code at 12, u32 record number at 14,
// the packed body from 18.
constexpr uint32_t RD16_OBJHDR_SIZE = 18;

enum RD16 : uint32_t {
    RD16_OK = 0,
    RD16_TYPE,   // a type code outside 1 to 80, or one without packed form
    RD16_SHORT,  // the record ends before the fields its type packs
    RD16_COUNT,  // a count below 0 or beyond what its array holds
    RD16_LENGTH, // a list record whose entries do not end at its end
};

// What went wrong, in a few words.
const char* rd16_describe(RD16 err);

// Converts the packed header at the start of buffer (at least
// RD16_HEADER_SIZE bytes) in place into today's header; buffer holds at
// least SAVEHDR_SIZE bytes. The record header is copied unchanged, so the
// type still reads 1; fields that the packed form lacks are zero.
void rd16_convertHeader(uint8_t* buffer);

// The record conversions write today's form of the record at out (capacity
// bytes, which must not overlap the packed record): its record header with
// the packed record's sequence number and type and the new length, then the
// converted body.

// A packed object record (type 3: u16 type code at 12, u32 record number at
// 14, the packed body from 18) becomes today's object record with the full
// image of its type. Bytes that the packed body does not fill are 0, as a
// new slot has them; a body longer than its fields is read no further.
RD16 rd16_convertObject(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity);

// A packed string record (type 5: type code and record number as above, the
// text and NUL from 18) becomes today's string record.
RD16 rd16_convertString(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity);

// A packed machine list (type 4: i16 count at 12, the references from 14)
// becomes today's machine list (RDWRT_MACHINEREC_SIZE bytes, zero behind the
// entries); a count above what today's record holds is refused.
RD16 rd16_convertMachineList(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity);

// A packed orphan list (type 6: i16 absent flag at 12, 0 when present; then
// i16 count at 14 and the references from 16, which must end at the record's
// end) becomes today's orphan list.
RD16 rd16_convertOrphanList(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t capacity);

// The packed form of a record type, as steps over its body: for tests and
// for the checks that each step fills a field of its width.
enum RD16OP : uint8_t {
    RD16OP_SKIP,   // width bytes of the body are skipped
    RD16OP_U16,    // 2 bytes into a 16-bit field
    RD16OP_I16,    // a signed 16-bit number widened into a 32-bit field
    RD16OP_W16,    // an unsigned 16-bit number widened into a 32-bit field
    RD16OP_COPY,   // width bytes copied: 32-bit numbers, references, texts, bytes
    RD16OP_COUNT,  // a signed 16-bit count into a 32-bit field; it counts the next RD16OP_REFS
    RD16OP_REFS,   // that many references, from dest on
    RD16OP_REST,   // the rest of the record, from dest on
    RD16OP_REPEAT, // the next `ops` steps, `times` times, dest advancing by `step` each time
};

struct Rd16Op {
    RD16OP kind;
    uint8_t ops;
    uint16_t width;
    uint16_t dest;
    uint16_t times;
    uint16_t step;
};

struct Rd16Converter {
    const Rd16Op* ops;
    uint32_t count;
};

// The packed form of a type code; ops null when it has none.
Rd16Converter rd16_converter(uint32_t type);

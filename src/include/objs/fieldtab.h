// Field tables of the pooled record types. One table per type lists every
// field of the record: where it lies in the record's 32-bit file image, where
// it lies in the in-memory struct, and what kind of field it is. Writing,
// reading, reference checks, compare and diagnostic names are all driven by
// these tables, so no code needs to know a record's layout by heart.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/objhdr.h"

enum RECFIELDKIND : uint8_t {
    RFK_HEADER, // object header: type code, record number, block link (file: 12 bytes, link written 0)
    RFK_U8,     // little-endian numbers; a field may hold an array of them
    RFK_U16,
    RFK_I16,
    RFK_U32,
    RFK_I32,
    RFK_F32,
    RFK_TEXT,       // char[n]; every byte kept, also those after the NUL
    RFK_BYTES,      // raw bytes
    RFK_RESERVED,   // bytes of no field; kept as read
    RFK_PAD,        // alignment filler of the struct; no bytes in the image
    RFK_REF,        // record reference: a pointer in memory, 32 bits in the file
    RFK_REFARRAY,   // counted array of references; the count words are other fields of the record
    RFK_USERFIELDS, // 20 references to saved strings, each may be null
    RFK_ADDR,       // working-memory pointer: written 0, not read back
    RFK_DERIVED,    // working-memory pointer recomputed from another reference after reading
    RFK_BLOCK,      // a shared block of fields (sub-table), possibly repeated
    RFK_ELEMKIND,   // element kind of a size-class block: a descriptor in memory, its index in the file
    RFK_ELEMS,      // elements of a size-class block
    RFK_STRTEXT,    // text of a saved string: the file holds it up to and with its NUL
};

// Field flags; the reference checks read them.
enum : uint16_t {
    RFF_NULLABLE = 0x01,        // the reference may be null
    RFF_ANYRECORD = 0x02,       // any record in use will do
    RFF_SOCKET_EXTERNAL = 0x10, // the target socket must not be internal
    RFF_SQUEEZED = 0x20,        // counted array: the image keeps only the entries in use
    RFF_HOBJ_STATUS = 0x40,     // host-object status word: must read HOBJS_INIT in every saved record
    RFF_VALUES = 0x80,          // array reference: the array holds plain 32-bit values, not records
};

// A set of record type codes.
struct TypeSet {
    uint64_t bits[2];

    constexpr bool has(uint32_t type) const { return type < 128 && ((bits[type / 64] >> (type % 64)) & 1) != 0; }
    constexpr bool empty() const { return bits[0] == 0 && bits[1] == 0; }
};

template <typename... Types> constexpr TypeSet typeSet(Types... types)
{
    TypeSet s{{0, 0}};
    ((s.bits[static_cast<uint32_t>(types) / 64] |= uint64_t{1} << (static_cast<uint32_t>(types) % 64)), ...);
    return s;
}

constexpr TypeSet typeRange(uint32_t first, uint32_t last)
{
    TypeSet s{{0, 0}};
    for (uint32_t t = first; t <= last; ++t)
        s.bits[t / 64] |= uint64_t{1} << (t % 64);
    return s;
}

struct RecTable;

struct RecField {
    const char* name; // diagnostic name: the struct member's name
    RECFIELDKIND kind;
    uint16_t flags;        // RFF_*
    uint32_t imgOff;       // offset in the image (relative to the enclosing block)
    uint32_t imgWidth;     // bytes in the full (not squeezed) image
    uint32_t memOff;       // offsetof the member (relative to the enclosing block)
    uint32_t memWidth;     // sizeof the member
    TypeSet targets;       // references: the allowed target types
    uint32_t countAt[2];   // counted arrays: memory offsets of the count words whose sum is the count;
                           // derived pointers: [0] the source reference, [1] the offset into its target
    const RecTable* block; // blocks: the block's own table
    TypeSet elements;      // array references: the types of the records the array's elements name
};

// A reference to a variable-length array whose elements the reader checks.
constexpr bool fieldtab_isArray(const RecField& f)
{
    return f.kind == RFK_REF && ((f.flags & RFF_VALUES) != 0 || !f.elements.empty());
}

// A record type's table, or a shared block's (type 0).
struct RecTable {
    const char* name; // "TYPE_CA", or the block's struct name
    uint32_t type;
    uint32_t imageSize; // bytes of the full image
    uint32_t memSize;   // sizeof the struct
    const RecField* fields;
    uint32_t fieldCount;
};

constexpr uint32_t RF_NO_COUNT = UINT32_MAX;

// The table of a record type; null for a code without record type.
const RecTable* fieldtab_get(uint32_t type);

// The full image size of a record type; 0 for a code without record type.
uint32_t fieldtab_imageSize(uint32_t type);

// The innermost field that holds the byte at image offset imgOff of a full
// image of the type, and the field's own image and memory offsets from the
// record's start; null when the type has no table or the offset lies outside.
const RecField* fieldtab_fieldAt(uint32_t type, uint32_t imgOff, uint32_t* fieldImgOff, uint32_t* fieldMemOff);

// Writes the diagnostic name of the field at image offset imgOff: the type's
// name, then the member path, e.g. "TYPE_CUINT.cm.lpCable". Returns out.
char* fieldtab_fieldName(uint32_t type, uint32_t imgOff, char* out, size_t size);

// Result of a reference check.
enum RECCHECK : uint32_t {
    RECCHECK_OK = 0,
    RECCHECK_NULL,   // a reference that must be set is null
    RECCHECK_TARGET, // the target is not in use or of a type the field does not allow
    RECCHECK_SOCKET, // the target socket is internal
};

// Checks a reference field's target (null allowed only where the field says
// so).
RECCHECK fieldtab_checkRef(const RecField& field, const tagHEADER* target);
// Whether a director socket is internal, for the check below.
bool fieldtab_socketIsInternal(const tagHEADER* socket);
// The same for a target whose type the caller knows: only a check that needs
// the target's contents loads it. Inline, as the reader checks every
// reference of a file with it.
inline RECCHECK fieldtab_checkRefOfType(const RecField& field, const tagHEADER* target, OBJTYPEID type)
{
    if (target == nullptr)
        return (field.flags & RFF_NULLABLE) != 0 ? RECCHECK_OK : RECCHECK_NULL;
    bool allowed =
        (field.flags & RFF_ANYRECORD) != 0 ? (type >= OBJTYPE_FIRST && type <= OBJTYPE_LAST) : field.targets.has(type);
    if (!allowed)
        return RECCHECK_TARGET;
    if ((field.flags & RFF_SOCKET_EXTERNAL) != 0 && fieldtab_socketIsInternal(target))
        return RECCHECK_SOCKET;
    return RECCHECK_OK;
}

// True when a table's fields lie back to back, in the image from 0 to
// imageSize and in memory from 0 to memSize: no field overlaps another and
// the struct has no implicit padding.
constexpr bool fieldtab_tiles(const RecTable& t)
{
    uint32_t img = 0;
    uint32_t mem = 0;
    for (uint32_t i = 0; i < t.fieldCount; ++i) {
        const RecField& f = t.fields[i];
        if (f.imgOff != img || f.memOff != mem)
            return false;
        if (f.kind == RFK_BLOCK) {
            if (!fieldtab_tiles(*f.block) || f.block->memSize == 0 || f.memWidth % f.block->memSize != 0 ||
                f.imgWidth != f.memWidth / f.block->memSize * f.block->imageSize)
                return false;
        }
        img += f.imgWidth;
        mem += f.memWidth;
    }
    return img == t.imageSize && mem == t.memSize;
}

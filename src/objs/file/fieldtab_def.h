// Building blocks of the field tables: one macro per field kind, each taking
// the struct, the field's image offset and the member, so that memory offsets
// and widths come from the struct itself; and the tables of the shared blocks.
#pragma once

#include <cstddef>
#include <iterator>

#include "objs/fieldtab.h"
#include "objs/recblocks.h"

// Expands to two initialisers, the memory offset and the memory width, so it fills two
// neighbouring members of RecField and must stand exactly where they are expected.
#define RF_MEMBER(T, m) static_cast<uint32_t>(offsetof(T, m)), static_cast<uint32_t>(sizeof(T::m))
// Fills the pair of count offsets for the field kinds that use neither.
#define RF_NOCOUNT                                                                                                     \
    {                                                                                                                  \
        RF_NO_COUNT, RF_NO_COUNT                                                                                       \
    }
// A reference takes 4 bytes in the image, whatever the size of a pointer in memory. An array of
// three pointers is 24 bytes in a 64-bit build, and 24 / 8 * 4 gives 12 image bytes.
#define RF_REFWIDTH(T, m) static_cast<uint32_t>(sizeof(T::m) / sizeof(void*) * 4)

// The header is at offset 0 in both the image and the struct, and the member must be called hdr. A
// record that begins with a block containing the header, as tagDIRPORT does, must not list it
// again.
#define RF_HDR(T)                                                                                                      \
    {                                                                                                                  \
        "hdr", RFK_HEADER, 0, 0, OBJHDR_IMAGE_SIZE, RF_MEMBER(T, hdr), TypeSet{}, RF_NOCOUNT, nullptr, TypeSet {}      \
    }
// The image width is taken from the struct member, so this suits only members that have the same
// size in both forms. The kind describes one element, and the member may be an array: rc in
// DIAGPLACE is RFK_I32 and fills image offsets 4 to 20, which is four values.
#define RF_VAL(T, kind, off, m)                                                                                        \
    {                                                                                                                  \
#m, kind, 0, off, static_cast < uint32_t>(sizeof(T::m)), RF_MEMBER(T, m),                                      \
            TypeSet{}, RF_NOCOUNT, nullptr, TypeSet                                                                    \
        {                                                                                                              \
        }                                                                                                              \
    }
// A 16-bit value marked with RFF_HOBJ_STATUS. Its image width is fixed at 2 and does not follow
// the member.
#define RF_STATUS(T, off, m)                                                                                           \
    {                                                                                                                  \
#m, RFK_U16, RFF_HOBJ_STATUS, off, 2, RF_MEMBER(T, m), TypeSet{}, RF_NOCOUNT, nullptr, TypeSet {}              \
    }
// Bytes that exist only in memory: the image width is 0, so the next field uses the same image
// offset. In tagDIR, abPad48 and lpUserFields both stand at 48.
#define RF_PAD(T, off, m)                                                                                              \
    {                                                                                                                  \
#m, RFK_PAD, 0, off, 0, RF_MEMBER(T, m), TypeSet{}, RF_NOCOUNT, nullptr, TypeSet {}                            \
    }
// One reference of 4 image bytes. targets lists the record types it may name, and flags carries
// exceptions such as RFF_NULLABLE.
#define RF_REF(T, off, m, flags, targets)                                                                              \
    {                                                                                                                  \
#m, RFK_REF, flags, off, 4, RF_MEMBER(T, m), targets, RF_NOCOUNT, nullptr, TypeSet {}                          \
    }
// A reference to an array of records of the given types / of plain values.
#define RF_VLA(T, off, m, flags, elements)                                                                             \
    {                                                                                                                  \
#m, RFK_REF, flags, off, 4, RF_MEMBER(T, m), typeSet(TYPE_VLA), RF_NOCOUNT, nullptr, elements                  \
    }
// An array of plain values has no element types to list, so the type set is empty and RFF_VALUES
// says so instead. The parentheses keep a combined flags argument together.
#define RF_VLAVALUES(T, off, m, flags) RF_VLA(T, off, m, (flags) | RFF_VALUES, TypeSet{})
// Several references in one member. count names another member of the same struct, and what is
// stored is its memory offset, not its image offset; the second count place stays RF_NO_COUNT.
#define RF_REFS(T, off, m, flags, targets, count)                                                                      \
    {                                                                                                                  \
#m, RFK_REFARRAY, flags, off, RF_REFWIDTH(T, m), RF_MEMBER(T, m), targets,                                     \
            {static_cast < uint32_t>(offsetof(T, count)), RF_NO_COUNT }, nullptr, TypeSet                              \
        {                                                                                                              \
        }                                                                                                              \
    }
// As RF_REFS, but two members of the record take part in the count, and the memory offsets of both
// are stored.
#define RF_REFS2(T, off, m, flags, targets, count1, count2)                                                            \
    {                                                                                                                  \
#m, RFK_REFARRAY, flags, off, RF_REFWIDTH(T, m), RF_MEMBER(T, m), targets,                                     \
            {static_cast < uint32_t>(offsetof(T, count1)), static_cast < uint32_t>(offsetof(T, count2)) }, nullptr,    \
             TypeSet                                                                                                   \
        {                                                                                                              \
        }                                                                                                              \
    }
// The image width is fixed at 80 bytes, so in tagDIR the field runs from 48 to 128, where the next
// one starts. The flags allow null entries and do not restrict the record type.
#define RF_USERFIELDS(T, off, m)                                                                                       \
    {                                                                                                                  \
#m, RFK_USERFIELDS, RFF_NULLABLE | RFF_ANYRECORD, off, 80, RF_MEMBER(T, m),                                    \
            TypeSet{}, RF_NOCOUNT, nullptr, TypeSet                                                                    \
        {                                                                                                              \
        }                                                                                                              \
    }
// A 4-byte address in the image for which the table names no target types, unlike RF_REF.
#define RF_ADDR(T, off, m)                                                                                             \
    {                                                                                                                  \
#m, RFK_ADDR, 0, off, 4, RF_MEMBER(T, m), TypeSet{}, RF_NOCOUNT, nullptr, TypeSet {}                           \
    }
// A pointer to the member tm of the record that the reference src names.
#define RF_DERIVED(T, off, m, src, TT, tm)                                                                             \
    {                                                                                                                  \
#m, RFK_DERIVED, 0, off, 4, RF_MEMBER(T, m),                                                                   \
            TypeSet{}, {static_cast < uint32_t>(offsetof(T, src)), static_cast < uint32_t>(offsetof(TT, tm)) },        \
                        nullptr, TypeSet                                                                               \
        {                                                                                                              \
        }                                                                                                              \
    }
// Embeds another table. The width is the number of elements times the block's image size: a member
// of two DIAGPLACE blocks would take 2 * 32 = 64 image bytes. The division comes first, so the
// member's size must be a multiple of memSize. The address of tab is stored, so tab needs static
// storage.
#define RF_BLOCK(T, off, m, tab)                                                                                       \
    {                                                                                                                  \
#m, RFK_BLOCK, 0, off, static_cast < uint32_t>(sizeof(T::m) / (tab).memSize * (tab).imageSize),                \
            RF_MEMBER(T, m), TypeSet{}, RF_NOCOUNT, &(tab), TypeSet                                                    \
        {                                                                                                              \
        }                                                                                                              \
    }

// Index of the first table whose fields do not tile it, or the count when all do.
template <size_t N> constexpr size_t fieldtab_firstUntiled(const RecTable (&tabs)[N])
{
    // N is not a valid index, so it can stand for success. Being constexpr, the function can be
    // used in a static_assert, which stops the build when a table fails.
    for (size_t i = 0; i < N; ++i)
        if (!fieldtab_tiles(tabs[i]))
            return i;
    return N;
}

// Index of the first table with a reference to an array that does not say
// what the array's elements are, or the count when none has.
template <size_t N> constexpr size_t fieldtab_firstUntypedArray(const RecTable (&tabs)[N])
{
    for (size_t i = 0; i < N; ++i)
        for (uint32_t k = 0; k < tabs[i].fieldCount; ++k) {
            // Looks only at the table's own fields and does not descend into the tables of its
            // blocks.
            const RecField& f = tabs[i].fields[k];
            // Only single references that may name a TYPE_VLA are examined; fields of kind
            // RFK_REFARRAY pass without a test.
            if (f.kind == RFK_REF && f.targets.has(TYPE_VLA) && !fieldtab_isArray(f))
                return i;
        }
    return N;
}

// The record tables of each family, in type-code order.
extern const RecTable fieldtab_phys[];
// The tables are declared without a bound, so other sources cannot take their size and need these
// counts. typeIndex passes each table with its count, and the two must belong together.
extern const uint32_t fieldtab_physCount;
extern const RecTable fieldtab_dir[];
extern const uint32_t fieldtab_dirCount;
extern const RecTable fieldtab_namedview[];
extern const uint32_t fieldtab_namedviewCount;
extern const RecTable fieldtab_host[];
extern const uint32_t fieldtab_hostCount;
extern const RecTable fieldtab_store[];
extern const uint32_t fieldtab_storeCount;

// Shared blocks.

inline constexpr RecField kDiagPlaceFields[] = {
    RF_VAL(DIAGPLACE, RFK_U16, 0, wMarks),  RF_VAL(DIAGPLACE, RFK_U16, 2, wVisWarnings),
    RF_VAL(DIAGPLACE, RFK_I32, 4, rc),      RF_VAL(DIAGPLACE, RFK_I32, 20, lTextX),
    RF_VAL(DIAGPLACE, RFK_I32, 24, lLeftX), RF_VAL(DIAGPLACE, RFK_I32, 28, lRightX),
};
// Type code 0 because a block is not a record of its own: it is reached only through a block
// field, not through the type index. The 32 is written by hand and must match the end of the last
// field, lRightX at 28 plus 4.
inline constexpr RecTable kDiagPlaceTab = {
    "DIAGPLACE", 0, 32, sizeof(DIAGPLACE), kDiagPlaceFields, std::size(kDiagPlaceFields)};

// The array widths come from the struct: aPoints runs from 4 to 52, so it takes 48 bytes, and
// alSegments from 52 to 76 takes 24. Changing either array in LINEBLOCK means moving the offsets
// after it and the image size of 80.
inline constexpr RecField kLineBlockFields[] = {
    RF_VAL(LINEBLOCK, RFK_I32, 0, lPointCount), RF_VAL(LINEBLOCK, RFK_I32, 4, aPoints),
    RF_VAL(LINEBLOCK, RFK_I32, 52, alSegments), RF_PAD(LINEBLOCK, 76, abPad76),
    RF_ADDR(LINEBLOCK, 76, lpLineEnd),
};
inline constexpr RecTable kLineBlockTab = {
    "LINEBLOCK", 0, 80, sizeof(LINEBLOCK), kLineBlockFields, std::size(kLineBlockFields)};

// Covers the header as well, so a record that starts with this block gets its header from here.
// The nested blocks set the offsets around them: place takes 12 to 44, and line takes 60 to 140.
inline constexpr RecField kCmIntFields[] = {
    RF_HDR(tagCMINT),
    RF_BLOCK(tagCMINT, 12, place, kDiagPlaceTab),
    RF_VAL(tagCMINT, RFK_U16, 44, wDrawFlags),
    RF_VAL(tagCMINT, RFK_U16, 46, wCmIntFlags),
    RF_VAL(tagCMINT, RFK_I32, 48, lInterfaceType),
    RF_REF(tagCMINT, 52, lpCable, RFF_NULLABLE, typeSet(TYPE_CABLE)),
    RF_REF(tagCMINT, 56, lpTamboLink, RFF_NULLABLE, typeSet(TYPE_TAMBOLINK)),
    RF_BLOCK(tagCMINT, 60, line, kLineBlockTab),
    RF_VAL(tagCMINT, RFK_I32, 140, lHotX),
    RF_VAL(tagCMINT, RFK_I32, 144, lHotXSource),
    RF_VAL(tagCMINT, RFK_I32, 148, lHotXOther),
    RF_VAL(tagCMINT, RFK_I32, 152, lLane),
};
// A record that embeds this block at offset 0 starts its own fields at 156, as tagDIRPORT does.
inline constexpr RecTable kCmIntTab = {"tagCMINT", 0, 156, sizeof(tagCMINT), kCmIntFields, std::size(kCmIntFields)};

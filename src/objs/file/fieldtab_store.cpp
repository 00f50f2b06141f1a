// Field tables of the store's own records: size-class blocks, saved strings
// and variable-length arrays.
#include "fieldtab_def.h"

#include "objs/records_store.h"

namespace {

// The head takes 20 image bytes: header to 12, element kind at 12, count at 16. The struct's
// reserved member sits at 20 and takes none.
constexpr RecField kPscHeadFields[] = {
    RF_HDR(tagPSC),
    {"lpElemKind", RFK_ELEMKIND, 0, 12, 4, RF_MEMBER(tagPSC, elemKind), TypeSet{}, RF_NOCOUNT, nullptr, TypeSet{}},
    RF_VAL(tagPSC, RFK_U32, 16, count),
    RF_PAD(tagPSC, 20, reserved),
};
// Type 0 marks a part nested in each block, not a record of its own.
constexpr RecTable kPscHeadTab = {"tagPSC", 0, 20, sizeof(tagPSC), kPscHeadFields, std::size(kPscHeadFields)};

// The elements' field knows where the block keeps its count and element kind.
template <uint32_t CAPACITY>
constexpr RecField kPscFields[] = {
    RF_BLOCK(tagPSCBLOCK<CAPACITY>, 0, head, kPscHeadTab),
    {"aElems",
     RFK_ELEMS,
     0,
     20,
     CAPACITY,
     RF_MEMBER(tagPSCBLOCK<CAPACITY>, aElems),
     TypeSet{},
     {static_cast<uint32_t>(offsetof(tagPSCBLOCK<CAPACITY>, head.count)),
      static_cast<uint32_t>(offsetof(tagPSCBLOCK<CAPACITY>, head.elemKind))},
     nullptr,
     TypeSet{}},
};

// The text area is ROOM bytes from 12 on, whatever the length of the string in it.
template <uint32_t ROOM>
constexpr RecField kPstrFields[] = {
    RF_HDR(tagPSTRSLOT<ROOM>),
    {"szText", RFK_STRTEXT, 0, 12, ROOM, RF_MEMBER(tagPSTRSLOT<ROOM>, szText), TypeSet{}, RF_NOCOUNT, nullptr,
     TypeSet{}},
};

// The array record holds one reference, to a block of any size class. The range relies on the
// block type ids lying in order from the smallest to the largest.
constexpr RecField kVLAFields[] = {
    RF_HDR(tagVLA),
    RF_REF(tagVLA, 12, lpPsc, 0, typeRange(TYPE_PSC____16, TYPE_PSC262144)),
};

// CAPACITY counts bytes, not elements, since it is added directly to the 20-byte head.
template <uint32_t CAPACITY> constexpr RecTable pscTable(const char* name, OBJTYPEID type)
{
    return {name,
            type,
            CAPACITY + 20,
            sizeof(tagPSCBLOCK<CAPACITY>),
            kPscFields<CAPACITY>,
            std::size(kPscFields<CAPACITY>)};
}

template <uint32_t ROOM> constexpr RecTable pstrTable(const char* name, OBJTYPEID type)
{
    // The field array is a variable template with static storage, so the pointer stays valid after
    // the return.
    return {name,
            type,
            OBJHDR_IMAGE_SIZE + ROOM,
            sizeof(tagPSTRSLOT<ROOM>),
            kPstrFields<ROOM>,
            std::size(kPstrFields<ROOM>)};
}

// Pins three entries of the size lists. 130880 bytes hold 32720 four-byte elements, so the number
// in TYPE_PSC_32768 is not its exact capacity.
static_assert(pscCapacity[11] == 130880 && pscCapacity[14] == 1047040 && pstrRoom[4] == 256);

} // namespace

// Index, name and type id must go up together; a shifted index would give a block the size of its
// neighbour. With a room of 256 the last string image is 268 bytes.
extern constexpr RecTable fieldtab_store[] = {
    pscTable<pscCapacity[0]>("TYPE_PSC____16", TYPE_PSC____16),
    pscTable<pscCapacity[1]>("TYPE_PSC____32", TYPE_PSC____32),
    pscTable<pscCapacity[2]>("TYPE_PSC____64", TYPE_PSC____64),
    pscTable<pscCapacity[3]>("TYPE_PSC___128", TYPE_PSC___128),
    pscTable<pscCapacity[4]>("TYPE_PSC___256", TYPE_PSC___256),
    pscTable<pscCapacity[5]>("TYPE_PSC___512", TYPE_PSC___512),
    pscTable<pscCapacity[6]>("TYPE_PSC__1024", TYPE_PSC__1024),
    pscTable<pscCapacity[7]>("TYPE_PSC__2048", TYPE_PSC__2048),
    pscTable<pscCapacity[8]>("TYPE_PSC__4096", TYPE_PSC__4096),
    pscTable<pscCapacity[9]>("TYPE_PSC__8192", TYPE_PSC__8192),
    pscTable<pscCapacity[10]>("TYPE_PSC_16384", TYPE_PSC_16384),
    pscTable<pscCapacity[11]>("TYPE_PSC_32768", TYPE_PSC_32768),
    pscTable<pscCapacity[12]>("TYPE_PSC_65536", TYPE_PSC_65536),
    pscTable<pscCapacity[13]>("TYPE_PSC131072", TYPE_PSC131072),
    pscTable<pscCapacity[14]>("TYPE_PSC262144", TYPE_PSC262144),
    pstrTable<pstrRoom[0]>("TYPE_PSTR___16", TYPE_PSTR___16),
    pstrTable<pstrRoom[1]>("TYPE_PSTR___32", TYPE_PSTR___32),
    pstrTable<pstrRoom[2]>("TYPE_PSTR___64", TYPE_PSTR___64),
    pstrTable<pstrRoom[3]>("TYPE_PSTR__128", TYPE_PSTR__128),
    pstrTable<pstrRoom[4]>("TYPE_PSTR__256", TYPE_PSTR__256),
    {"TYPE_VLA", TYPE_VLA, 16, sizeof(tagVLA), kVLAFields, std::size(kVLAFields)},
};
extern constexpr uint32_t fieldtab_storeCount = std::size(fieldtab_store);

// This also covers the template tables, each with its own capacity.
static_assert(fieldtab_firstUntiled(fieldtab_store) == std::size(fieldtab_store), "a table does not tile its record");

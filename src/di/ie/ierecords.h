// The table record layouts, derived at compile time from the catalogue:
// the header (di/tmgr.h), then per field of the table, in catalogue order,
// its value (a text of its greatest length plus the terminating zero, an
// int32 or a 32-bit real) and its given flag (int32). Records live only in
// this process (page buffers and spill files), so they are native structs.
#pragma once

#include <array>
#include <cstdint>

#include "di/tmgr.h"

#include "iecatalogue.h"

// Where one field lies in its table's record.
struct ieFieldSlot {
    int32_t valueOffset;
    int32_t givenOffset;
    // Bytes of the value: a text's width plus its zero, or 4.
    int32_t valueSize;
};

// The store slot's class by table id: 0 for the tables without a store,
// whose records the export alone builds, in a scratch record of the largest
// slot; a store of the classes from 2048 bytes on keeps its records packed,
// one of the smaller ones in fixed slots of the record's own bytes.
inline constexpr std::array<int32_t, IETABLE_COUNT> kIeSlotSizes = {
    8192, 256, 256,  512, 256, 512,  512, 8192, 8192, 256,  0,    0,   256, 0,   8192,
    512,  256, 8192, 256, 256, 8192, 256, 8192, 256,  8192, 8192, 512, 256, 256, 512,
};
constexpr int32_t IE_SCRATCH_RECORD_SIZE = 8192;

namespace ierec {

constexpr int32_t alignedTo4(int32_t bytes)
{
    return (bytes + 3) & ~3;
}

constexpr int32_t kHeaderSize = alignedTo4(static_cast<int32_t>(sizeof(ieTableRecord)));

constexpr std::array<ieFieldSlot, IE_FIELD_COUNT> fieldSlots()
{
    std::array<ieFieldSlot, IE_FIELD_COUNT> slots{};
    int32_t table = -1;
    int32_t next = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const ieCatalogueField& field = iecat::kCatalogue[i];
        if (field.tableId != table) {
            table = field.tableId;
            next = kHeaderSize;
        }
        const int32_t size = field.value == IeValue::Text ? field.width + 1 : 4;
        slots[i].valueOffset = next;
        slots[i].valueSize = size;
        slots[i].givenOffset = alignedTo4(next + size);
        next = slots[i].givenOffset + 4;
    }
    return slots;
}

inline constexpr std::array<ieFieldSlot, IE_FIELD_COUNT> kFieldSlots = fieldSlots();

constexpr std::array<int32_t, IETABLE_COUNT> recordSizes()
{
    std::array<int32_t, IETABLE_COUNT> sizes{};
    sizes.fill(kHeaderSize);
    for (size_t i = 0; i < kFieldSlots.size(); ++i)
        sizes[static_cast<size_t>(iecat::kCatalogue[i].tableId)] = kFieldSlots[i].givenOffset + 4;
    return sizes;
}

inline constexpr std::array<int32_t, IETABLE_COUNT> kRecordSizes = recordSizes();

} // namespace ierec

// The record of one table: its header and its fields' bytes.
template <int32_t Table> struct ieTableLayout {
    ieTableRecord header;
    unsigned char fields[ierec::kRecordSizes[Table] - ierec::kHeaderSize];
};

// Each layout fits its store slot, or, without a store, the scratch record.
#define IE_TABLE_LAYOUT(name, table)                                                                                   \
    using name = ieTableLayout<table>;                                                                                 \
    static_assert(sizeof(name) == ierec::kRecordSizes[table]);                                                         \
    static_assert(sizeof(name) <= (kIeSlotSizes[table] != 0 ? kIeSlotSizes[table] : IE_SCRATCH_RECORD_SIZE),           \
                  "a record is larger than its slot")

IE_TABLE_LAYOUT(cabintd, IETABLE_CABINET);
IE_TABLE_LAYOUT(cabletd, IETABLE_CABLE);
IE_TABLE_LAYOUT(ccitd, IETABLE_CUINT);
IE_TABLE_LAYOUT(twilltd, IETABLE_TWILLINK);
IE_TABLE_LAYOUT(cditd, IETABLE_CDI);
IE_TABLE_LAYOUT(chpidtd, IETABLE_CHPID);
IE_TABLE_LAYOUT(conntd, IETABLE_CONNECT);
IE_TABLE_LAYOUT(ctrltd, IETABLE_CONTROLLER);
IE_TABLE_LAYOUT(convtd, IETABLE_CONVERTER);
IE_TABLE_LAYOUT(cutd, IETABLE_CU);
IE_TABLE_LAYOUT(cuchptd, IETABLE_CUCHPID);
IE_TABLE_LAYOUT(devcutd, IETABLE_DEVCU);
IE_TABLE_LAYOUT(devicetd, IETABLE_DEVICE);
IE_TABLE_LAYOUT(devimgtd, IETABLE_DEVIMAGE);
IE_TABLE_LAYOUT(dirtd, IETABLE_SWITCH);
IE_TABLE_LAYOUT(loglinktd, IETABLE_LOGLINK);
IE_TABLE_LAYOUT(paneltd, IETABLE_PANEL);
IE_TABLE_LAYOUT(parttd, IETABLE_PARTITION);
IE_TABLE_LAYOUT(patchtd, IETABLE_PATCHPORT);
IE_TABLE_LAYOUT(porttd, IETABLE_PORT);
IE_TABLE_LAYOUT(proctd, IETABLE_PROCESSOR);
IE_TABLE_LAYOUT(sitd, IETABLE_SI);
IE_TABLE_LAYOUT(stringtd, IETABLE_STRING);
IE_TABLE_LAYOUT(ufinmtd, IETABLE_UFINM);
IE_TABLE_LAYOUT(unittd, IETABLE_UNIT);
IE_TABLE_LAYOUT(xbartd, IETABLE_XBAR);
IE_TABLE_LAYOUT(xbarcfgtd, IETABLE_XBARCFG);
IE_TABLE_LAYOUT(xcitd, IETABLE_XBARPORT);
IE_TABLE_LAYOUT(xcuitd, IETABLE_XCUI);
IE_TABLE_LAYOUT(titletd, IETABLE_TITLE);

#undef IE_TABLE_LAYOUT

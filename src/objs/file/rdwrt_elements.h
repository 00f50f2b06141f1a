// The elements of a read file's arrays, checked against their fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "objs/relabs.h"

// True when every array that a record's array field names holds what the
// field says: references to records in use of the field's element types (no
// null element), or plain values. Otherwise writes which record, field and
// element break the rule to why and returns false. References must have
// been resolved.
bool rdwrt_checkArrayElements(char* why, size_t size);

// The same rule, taken on the way while a read places its records: what
// each array field names and what each array's block holds, read from the
// record references of each record just decoded, while it is at hand. Once
// every reference has resolved, allHold() says whether every array holds
// what its field says without a second walk over the records and their
// arrays, which on a large store waits on memory at every array.
class RdwrtArrayNotes {
public:
    RdwrtArrayNotes();
    // Whether see() is to be given the records of the pool (its index).
    bool wants(uint32_t pool) const;
    // A record of the pool, of the pool's type, as decoded: its reference
    // cells hold the record references read. Pool by pool in pool order.
    void see(uint32_t pool, const tagHEADER* record);
    // True when every array holds what the field naming it says; false also
    // where the notes cannot tell (an array named by two fields), so that
    // rdwrt_checkArrayElements is then to decide and to say why. Only after
    // every reference has resolved.
    bool allHold();
    // Each slot of size-class pool p (by its index) whose block may name a
    // record of one of the types, and each slot not seen: every block but
    // those whose elements all name records of one type outside them, and
    // those that hold none or plain values. The blocks keep the numbers
    // they were read with.
    void eachMayName(uint32_t p, const TypeSet& types, RelabsElementsSeen::Visit visit, void* ctx) const;

private:
    struct ArrayField {
        uint32_t memOff;
        uint16_t field; // in fields_
    };

    // By array slot: what its block holds, and the field that names it.
    struct ArrayNote {
        uint16_t held;
        uint16_t namedBy; // in fields_; 0: none yet
    };

    struct Named {
        uint32_t array; // its slot
        uint16_t field; // in fields_
    };

    // A table by slot whose entries start at zero, grown as the slots come.
    // It grows through realloc, which moves a large table's pages instead of
    // copying them, and is zeroed only as far as it is used: a large read
    // touches each of its pages once.
    template <class T> class SlotTable {
    public:
        SlotTable() = default;
        ~SlotTable();
        SlotTable(const SlotTable&) = delete;
        SlotTable& operator=(const SlotTable&) = delete;
        size_t size() const { return size_; }
        // Null beyond the slots seen.
        const T* find(size_t n) const { return n < size_ ? data_ + n : nullptr; }
        T& at(size_t n)
        {
            if (n >= size_)
                grow(n + 1);
            return data_[n];
        }

    private:
        void grow(size_t need);
        T* data_ = nullptr;
        size_t size_ = 0;
        size_t room_ = 0;
    };

    // What the field tables say, the same for every file: taken once for
    // the process.
    struct Fields {
        std::vector<const RecField*> all;            // every array field; 0 is none
        std::vector<std::vector<ArrayField>> ofType; // by type: its array fields
    };
    static const Fields& arrayFields();
    void name(uint32_t array, uint16_t field);
    // Into the table, whatever the slot.
    void take(uint32_t array, uint16_t field);

    const Fields& fields_;
    uint32_t arrayPool_;
    SlotTable<ArrayNote> arrays_;
    // Arrays named far beyond the slots seen, settled at the end against
    // the arrays' pool: a reference read cannot make the table that large.
    std::vector<Named> far_;
    size_t names_ = 0; // names seen, far ones too
    std::array<SlotTable<uint16_t>, OBJ_POOL_COUNT>
        held_; // by pool index (size-class pools), then slot: what the block holds
    bool unsure_ = false;
};

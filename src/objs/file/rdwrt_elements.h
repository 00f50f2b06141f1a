// The elements of a read file's arrays, checked against their fields.
#pragma once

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
    bool allHold() const;

private:
    struct ArrayField {
        uint32_t memOff;
        uint16_t field; // in fields_
    };

    struct Named {
        uint32_t array; // its slot
        uint16_t field; // in fields_
    };

    // What the field tables say, the same for every file: taken once for
    // the process.
    struct Fields {
        std::vector<const RecField*> all;            // every array field; 0 is none
        std::vector<std::vector<ArrayField>> ofType; // by type: its array fields
    };
    static const Fields& arrayFields();

    const Fields& fields_;
    uint32_t arrayPool_;
    // Every array an array field names, in the order seen.
    std::vector<Named> named_;
    // By array slot: what its block holds.
    std::vector<uint16_t> heldBy_;
    std::vector<std::vector<uint16_t>> held_; // by pool index (size-class pools), then slot: what the block holds
    bool unsure_ = false;
};

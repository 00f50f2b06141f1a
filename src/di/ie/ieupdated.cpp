// The update register: the objects the table being applied has updated, with
// the file and line of the record that did it. The import asks it once or
// twice per record over tables of a million records, so the marks are held
// in a hash table: a sorted list merged again every few hundred marks cost
// time in the square of the marks, and a node per mark an allocation.
// Objects of every type are held side by side until the reset: one table's
// records may name objects of several types (a LOGLINK target is a CHPID, a
// port, a patchport or an interface), and a mark must not drop another
// type's marks. An object marked again keeps its first mark.
#include <cstdint>

#include "di/iehash.h"
#include "objs/addresstable.h"
#include "objs/fatal.h"

namespace {

struct ieUpdateEntry {
    int32_t fileIndex = 0;
    int32_t line = 0;
};

// A table far smaller than the one before gives the large slots back.
using ieUpdateRegister = AddressTable<ieUpdateEntry>;

ieUpdateRegister& ieUpdateHeld()
{
    static ieUpdateRegister held(ieUpdateRegister::Clearing::ShrinkWhenSparse);
    return held;
}

const ieUpdateEntry* ieUpdateFind(const void* object)
{
    LOCALASSERT(object != nullptr);
    return ieUpdateHeld().find(object);
}

const ieUpdateEntry& ieUpdateRequired(const void* object)
{
    const ieUpdateEntry* entry = ieUpdateFind(object);
    LOCALASSERT(entry != nullptr);
    return *entry;
}

} // namespace

void ieUpdated_mark(const void* object, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(object != nullptr);
    ieUpdateHeld().insert(object, {fileIndex, line});
}

bool ieUpdated_contains(const void* object)
{
    return ieUpdateFind(object) != nullptr;
}

int32_t ieUpdated_file(const void* object)
{
    return ieUpdateRequired(object).fileIndex;
}

int32_t ieUpdated_line(const void* object)
{
    return ieUpdateRequired(object).line;
}

void ieUpdated_reset()
{
    ieUpdateHeld().clear();
}

// The update register: the objects the table being applied has updated, with
// the file and line of the record that did it. The import asks it once or
// twice per record over tables of a million records. Whether an object was
// marked is a bit per record of each page that holds one: a table's records
// mostly name its objects in the order they lie in their pool, so most
// questions find the page of the question before in the cache, where a
// table keyed by the address put each question on a line of its own, one
// miss per record once the table outgrew the cache. The file and line are
// asked only when a record is refused or checked against its mark, so the
// marks are kept in their order and keyed by object only when first asked.
// Objects of every type are held side by side until the reset: one table's
// records may name objects of several types (a LOGLINK target is a CHPID, a
// port, a patchport or an interface), and a mark must not drop another
// type's marks. An object marked again keeps its first mark.
#include <cstdint>
#include <vector>

#include "di/iehash.h"
#include "objs/addresstable.h"
#include "objs/fatal.h"
#include "objs/recordset.h"

namespace {

struct ieUpdateEntry {
    int32_t fileIndex = 0;
    int32_t line = 0;
};

struct ieUpdateMark {
    const void* object;
    ieUpdateEntry entry;
};

// A table far smaller than the one before gives the large tables back.
struct ieUpdateRegister {
    RecordSet marked{SlotClearing::ShrinkWhenSparse};
    std::vector<ieUpdateMark> marks;
    AddressTable<ieUpdateEntry> byObject{SlotClearing::ShrinkWhenSparse};
    // How many of the marks byObject holds.
    size_t keyed = 0;
};

ieUpdateRegister& ieUpdateHeld()
{
    static ieUpdateRegister held;
    return held;
}

const ieUpdateEntry& ieUpdateRequired(const void* object)
{
    LOCALASSERT(object != nullptr);
    ieUpdateRegister& held = ieUpdateHeld();
    for (; held.keyed < held.marks.size(); ++held.keyed)
        held.byObject.insert(held.marks[held.keyed].object, held.marks[held.keyed].entry);
    const ieUpdateEntry* entry = held.byObject.find(object);
    LOCALASSERT(entry != nullptr);
    return *entry;
}

} // namespace

void ieUpdated_mark(const void* object, int32_t fileIndex, int32_t line)
{
    LOCALASSERT(object != nullptr);
    ieUpdateRegister& held = ieUpdateHeld();
    if (held.marked.insert(object))
        held.marks.push_back({object, {fileIndex, line}});
}

bool ieUpdated_contains(const void* object)
{
    LOCALASSERT(object != nullptr);
    return ieUpdateHeld().marked.contains(object);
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
    ieUpdateRegister& held = ieUpdateHeld();
    held.marked.clear();
    held.marks.clear();
    held.byObject.clear();
    held.keyed = 0;
}

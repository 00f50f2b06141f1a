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
#include <vector>

#include "di/iehash.h"
#include "objs/fatal.h"

namespace {

struct ieUpdateEntry {
    const void* object = nullptr;
    int32_t fileIndex = 0;
    int32_t line = 0;
};

// Open addressing over a power-of-two table, at most half full: a mark or a
// search touches one or two slots and allocates nothing, and a reset clears
// the slots it used.
class ieUpdateRegister {
public:
    const ieUpdateEntry* find(const void* object) const
    {
        if (used_ == 0)
            return nullptr;
        const ieUpdateEntry& slot = slots_[slotOf(object)];
        return slot.object != nullptr ? &slot : nullptr;
    }
    void mark(const void* object, int32_t fileIndex, int32_t line)
    {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        ieUpdateEntry& slot = slots_[slotOf(object)];
        if (slot.object != nullptr)
            return;
        slot = {object, fileIndex, line};
        ++used_;
    }
    // A table far smaller than the one before gives the large slots back.
    void clear()
    {
        if (used_ == 0)
            return;
        if (used_ * 8 < slots_.size())
            slots_ = {};
        else
            slots_.assign(slots_.size(), ieUpdateEntry{});
        used_ = 0;
    }

private:
    size_t slotOf(const void* object) const
    {
        const size_t mask = slots_.size() - 1;
        // Records lie some bytes apart: the multiply spreads the low bits.
        size_t at = static_cast<size_t>((reinterpret_cast<uintptr_t>(object) * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
        while (slots_[at].object != nullptr && slots_[at].object != object)
            at = (at + 1) & mask;
        return at;
    }
    void grow()
    {
        std::vector<ieUpdateEntry> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, ieUpdateEntry{});
        for (const ieUpdateEntry& entry : old)
            if (entry.object != nullptr)
                slots_[slotOf(entry.object)] = entry;
    }

    std::vector<ieUpdateEntry> slots_;
    size_t used_ = 0;
};

ieUpdateRegister& ieUpdateHeld()
{
    static ieUpdateRegister held;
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
    ieUpdateHeld().mark(object, fileIndex, line);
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

// A flat table keyed by record address, for the passes that ask once or
// more for each of thousands of records whether they met it already and
// what they noted then (the import's update marks, the director layout's
// socket points, the sets' membership indexes). Linear probing over a
// power-of-two table at most half full: no allocation per address, and one
// cache line read for most questions. An address entered again keeps its
// first value.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

// The home slot of a key in a power-of-two table by Fibonacci hashing, the
// top bits of the key times the golden ratio: records sit at multiples of
// their size, so the low bits alone would crowd a few slots.
class FibonacciSlots {
public:
    void sizeTo(size_t size)
    {
        shift_ = 64;
        for (; size > 1; size >>= 1)
            --shift_;
    }

    size_t of(uintptr_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_); }

private:
    unsigned shift_ = 64;
};

// What a clear does with a table's slots: a pass that follows one of its own
// kind keeps them; one whose rounds differ much in size gives a table far
// larger than its last round needed back.
enum class SlotClearing { KeepSize, ShrinkWhenSparse };

inline bool slotsGoBack(SlotClearing clearing, size_t used, size_t slots)
{
    return clearing == SlotClearing::ShrinkWhenSparse && used * 8 < slots;
}

// FirstSlots, a power of two, is the room of the first growth: a table that
// most often holds few addresses starts smaller.
template <class Value, size_t FirstSlots = 1024> class AddressTable {
    static_assert(std::is_trivially_copyable_v<Value>, "a clear writes the slots as bytes");
    static_assert(FirstSlots >= 2 && (FirstSlots & (FirstSlots - 1)) == 0, "the slots are a power of two");

public:
    using Clearing = SlotClearing;

    explicit AddressTable(Clearing clearing = Clearing::KeepSize) : clearing_(clearing) {}

    // The value entered with the address, or null when it is not held.
    const Value* find(const void* address) const
    {
        if (address == nullptr)
            return holdsNull_ ? &nullValue_ : nullptr;
        if (count_ == 0)
            return nullptr;
        const Slot& slot = slots_[slotOf(address)];
        return slot.address != nullptr ? &slot.value : nullptr;
    }

    // True when the address was not held yet.
    bool insert(const void* address, const Value& value = Value{})
    {
        bool entered = false;
        enter(address, value, entered);
        return entered;
    }

    // The value held for the address, entered as Value{} when it is not
    // held yet: for a pass that fills its records' values in place. The
    // reference lasts until the next address entered.
    Value& at(const void* address)
    {
        bool entered = false;
        return enter(address, Value{}, entered);
    }

    void clear()
    {
        holdsNull_ = false;
        if (count_ == 0)
            return;
        if (slotsGoBack(clearing_, count_, slots_.size())) {
            slots_ = {};
        } else {
            std::memset(static_cast<void*>(slots_.data()), 0, slots_.size() * sizeof(Slot));
        }
        count_ = 0;
    }

private:
    struct Slot {
        const void* address;
        Value value;
    };

    // The value held for the address, the given one when entered == true.
    Value& enter(const void* address, const Value& value, bool& entered)
    {
        if (address == nullptr) {
            entered = !holdsNull_;
            if (entered) {
                holdsNull_ = true;
                nullValue_ = value;
            }
            return nullValue_;
        }
        if (2 * (count_ + 1) > slots_.size())
            grow();
        Slot& slot = slots_[slotOf(address)];
        entered = slot.address == nullptr;
        if (entered) {
            slot.address = address;
            slot.value = value;
            ++count_;
        }
        return slot.value;
    }

    // The slot holding the address, or the free slot where it belongs.
    size_t slotOf(const void* address) const
    {
        const size_t mask = slots_.size() - 1;
        size_t at = home_.of(reinterpret_cast<uintptr_t>(address));
        while (slots_[at].address != nullptr && slots_[at].address != address)
            at = (at + 1) & mask;
        return at;
    }

    void grow()
    {
        std::vector<Slot> old(slots_.empty() ? FirstSlots : 2 * slots_.size(), Slot{});
        old.swap(slots_);
        home_.sizeTo(slots_.size());
        for (const Slot& slot : old)
            if (slot.address != nullptr)
                slots_[slotOf(slot.address)] = slot;
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    FibonacciSlots home_;
    Clearing clearing_;
    bool holdsNull_ = false;
    Value nullValue_{};
};

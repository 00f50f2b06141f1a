// The base every value of the storage-subsystem model shares: the object
// state that tells the save whether to leave, update, delete or create the
// object; the split of a type-model text ("6639-A") into its type and its
// model; and the one bounds-tested access to the model's sequences.
#pragma once

#include <cstdint>
#include <cstring>
#include <source_location>
#include <string>
#include <vector>

#include "objs/vla.h"

enum class ObjectState : int32_t {
    Unchanged = 0, // loaded and not touched: the save leaves it
    Changed = 1,   // loaded and changed: the save updates it
    Deleted = 2,   // loaded and removed: the save deletes it
    New = 3,       // added, or the whole model of a Create or Copy: the save creates it
};

// Plain values without virtual operations: copied whole into sequences.
class IOObject {
public:
    ObjectState getState() const { return state_; }
    void setState(ObjectState state) { state_ = state; }
    bool isNew() const { return state_ == ObjectState::New; }
    bool isDeleted() const { return state_ == ObjectState::Deleted; }
    bool isChanged() const { return state_ == ObjectState::Changed; }
    bool isUnchanged() const { return state_ == ObjectState::Unchanged; }

private:
    ObjectState state_ = ObjectState::Unchanged;
};

// Leading dashes skipped, then up to the next dash, blanks trimmed: "6639"
// of "6639 - A", "X" of "-X"; "" for "" and for dashes only.
std::string labelBeforeDash(const std::string& text);
// Everything after the dash that ends labelBeforeDash's part, further
// dashes included, blanks trimmed: "A" of "6639 - A", "B-C" of "A-B-C"; ""
// when that part ends the text.
std::string labelAfterDash(const std::string& text);
// The text in upper case (ASCII).
std::string ioUpper(std::string text);

// An index or position outside a sequence is a fault of the program,
// reported where the model was asked.
[[noreturn]] void ioObject_outOfBounds(const std::source_location& at);

template <class T>
T& ioAt(std::vector<T>& items, int32_t index, std::source_location at = std::source_location::current())
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        ioObject_outOfBounds(at);
    return items[static_cast<size_t>(index)];
}
template <class T>
const T& ioAt(const std::vector<T>& items, int32_t index, std::source_location at = std::source_location::current())
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        ioObject_outOfBounds(at);
    return items[static_cast<size_t>(index)];
}
// A copy goes in before the element at position; the size appends.
template <class T>
void ioInsertAt(std::vector<T>& items, const T& item, int32_t position,
                std::source_location at = std::source_location::current())
{
    if (position < 0 || static_cast<size_t>(position) > items.size())
        ioObject_outOfBounds(at);
    items.insert(items.begin() + position, item);
}
// The element at index leaves the sequence.
template <class T>
void ioRemoveAt(std::vector<T>& items, int32_t index, std::source_location at = std::source_location::current())
{
    ioAt(items, index, at);
    items.erase(items.begin() + index);
}
// The number of elements, as the model's 32-bit counts hold it.
template <class T> int32_t ioSize(const std::vector<T>& items)
{
    return static_cast<int32_t>(items.size());
}

// A text field of a record, read no further than its array.
template <size_t N> std::string ioField(const char (&text)[N])
{
    return std::string(text, strnlen(text, N));
}

// Each present user field of `from` copied into the same field of `to` as
// a new saved text, read no further than its slot and cut to the 255
// characters a saved text holds; a field that is not a saved text is passed
// over. The caller saves the record that holds `to` for undo first.
void ioCopyUserFields(tagHEADER* const (&from)[20], tagHEADER* (&to)[20]);

// The children of a record's array (which may not exist yet), in order,
// without empty slots.
template <class T> std::vector<T*> ioChildren(const tagVLA* array)
{
    std::vector<T*> children;
    const int32_t n = array != nullptr ? vla_size(array) : 0;
    for (int32_t i = 0; i < n; ++i)
        if (T* child = reinterpret_cast<T*>(vla_get(array, i)))
            children.push_back(child);
    return children;
}

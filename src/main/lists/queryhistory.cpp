/*
 * Keeps the latest query texts in a ring and steps through them. The slot at head_ is kept empty
 * and lies between the newest and the oldest text, so the ring holds at most QUERYHISTORY_SLOTS -
 * 1 texts and stepping stops there. A text remembered again moves to the newest place. The cursor
 * is shared: saving and stepping both move it.
 */
#include "main/queryhistory.h"

#include <cstring>

#include <plat/ini.h>
#include <plat/text.h>

#include "objs/fatal.h"

namespace {

std::string historyKey(const char* listName, int32_t n)
{
    char key[WSPRINTF_MAX];
    wsprintf(key, "%s filter %d", listName, n);
    return key;
}

} // namespace

void QueryHistory::clear()
{
    for (auto& slot : slots_)
        slot.reset();
    head_ = 0;
    cursor_ = 0;
}

void QueryHistory::add(const char* text)
{
    LOCALASSERT(text != nullptr);
    cursor_ = head_;
    const auto& newest = slots_[before(head_)];
    if (newest && *newest == text)
        return;
    slots_[head_] = text;
    head_ = after(head_);
    // In a full ring this drops the oldest text. With four slots and head_ 3, a new text goes to 3
    // and slot 0 becomes the empty one.
    slots_[head_].reset();
    cursor_ = head_;
}

void QueryHistory::remember(const char* text)
{
    LOCALASSERT(text != nullptr);
    for (int32_t slot = 0; slot < QUERYHISTORY_SLOTS; ++slot) {
        if (slots_[slot] && *slots_[slot] == text) {
            moveToNewest(slot);
            return;
        }
    }
    add(text);
}

void QueryHistory::moveToNewest(int32_t slot)
{
    LOCALASSERT(slot >= 0 && slot < QUERYHISTORY_SLOTS && slot != head_ && slots_[slot]);
    std::optional<std::string> text = std::move(slots_[slot]);
    // Slots above head_ hold older texts from before the wrap. They move up by one, the text takes
    // the old empty slot, and the empty slot moves on with head_.
    if (slot > head_) {
        for (int32_t i = slot; i > head_; --i)
            slots_[i] = std::move(slots_[i - 1]);
        slots_[head_] = std::move(text);
        head_ = after(head_);
        slots_[head_].reset();
    } else {
        // Here the newer texts close the gap and head_ stays: A, B, C with A moved becomes B, C,
        // A.
        for (int32_t i = slot; i < head_ - 1; ++i)
            slots_[i] = std::move(slots_[i + 1]);
        slots_[before(head_)] = std::move(text);
    }
}

const char* QueryHistory::previous()
{
    const int32_t slot = before(cursor_);
    if (!slots_[slot])
        return nullptr;
    cursor_ = slot;
    return slots_[slot]->c_str();
}

const char* QueryHistory::next()
{
    // On the empty slot there is nothing newer; going on would wrap to the oldest text.
    if (!slots_[cursor_])
        return nullptr;
    const int32_t slot = after(cursor_);
    if (!slots_[slot])
        return nullptr;
    cursor_ = slot;
    return slots_[slot]->c_str();
}

const char* QueryHistory::rewind()
{
    cursor_ = head_;
    return previous();
}

// The cursor is put back as it was: stepping back with next() would not
// return to the empty slot past the newest text.
bool QueryHistory::hasPrevious()
{
    const int32_t cursor = cursor_;
    const bool has = previous() != nullptr;
    cursor_ = cursor;
    return has;
}

bool QueryHistory::hasNext()
{
    const int32_t cursor = cursor_;
    const bool has = next() != nullptr;
    cursor_ = cursor;
    return has;
}

void QueryHistory::save(LPCSTR section, LPCSTR file, const char* listName)
{
    cursor_ = head_;
    int32_t n = 0;
    for (const char* text = previous(); text != nullptr; text = previous())
        WritePrivateProfileString(section, historyKey(listName, n++).c_str(), text, file);
}

void QueryHistory::load(LPCSTR section, LPCSTR file, const char* listName)
{
    clear();
    char text[LIST_PROFILE_BUFFER];
    // save numbers the newest text 0, so reading from the highest number down makes it the newest
    // again. Absent keys read as empty and are skipped.
    for (int32_t n = QUERYHISTORY_SLOTS - 1; n >= 0; --n) {
        GetPrivateProfileString(section, historyKey(listName, n).c_str(), "", text, sizeof text, file);
        if (text[0] != '\0')
            remember(text);
    }
}

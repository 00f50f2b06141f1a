/*
 * Keeps texts in large blocks that never move, so a returned pointer stays valid until release or
 * a new init. A hash index over the stored texts lets findOrAdd hand out one copy for equal texts,
 * while add always stores a new one. The index is brought up to date when a search needs it, not
 * when a text is added.
 */
#include "main/compare/strbuf.h"

#include <cstring>
#include <functional>

namespace {

// The three words of a block's header, as the sizing counts them.
constexpr size_t KCOMP_BLOCK_HEADER = 12;
constexpr size_t KCOMP_INDEX_FIRST_SLOTS = 1024;

// A handle is a C text: it ends at the first zero byte.
std::string_view cutAtZero(std::string_view text)
{
    const void* zero = std::memchr(text.data(), '\0', text.size());
    return zero != nullptr ? text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data())) : text;
}

uint64_t hashOf(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

} // namespace

void KComp_StringBuffer::init(size_t initialSize)
{
    release();
    initialSize_ = initialSize;
    newBlock(1);
}

size_t KComp_StringBuffer::freeBytes() const
{
    if (blocks_.empty())
        return 0;
    const Block& last = blocks_.back();
    // The last block alone takes new texts; space left at the end of earlier blocks is not used
    // again.
    return last.size - KCOMP_BLOCK_HEADER - last.used;
}

void KComp_StringBuffer::newBlock(size_t needed)
{
    // Doubles until the text fits. With an initial size of 1024 a block starts at 2048, which
    // leaves 2036 bytes; a need of 3000 doubles it to 4096.
    size_t size = initialSize_ * 2;
    while (needed >= size - KCOMP_BLOCK_HEADER)
        size *= 2;
    blocks_.push_back({std::make_unique<char[]>(size - KCOMP_BLOCK_HEADER), size, 0});
}

const char* KComp_StringBuffer::add(std::string_view text)
{
    text = cutAtZero(text);
    if (blocks_.empty())
        init(1024);
    // The comparison is >=, since the closing zero needs a byte too: 10 characters don't fit into
    // 10 free bytes.
    if (text.size() >= freeBytes())
        newBlock(text.size() + 1);
    Block& last = blocks_.back();
    char* copy = last.data.get() + last.used;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    last.used += text.size() + 1;
    return copy;
}

size_t KComp_StringBuffer::slotOf(std::string_view text, uint64_t hash) const
{
    // Works as a modulo because the number of slots is a power of two: 1024, then doubled.
    const size_t mask = index_.size() - 1;
    // Ends at the matching text or at the first empty slot. The index must never be full, or a
    // search for a missing text would not end.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = index_[at];
        if (slot.text == nullptr ||
            (slot.hash == hash && slot.length == text.size() && std::memcmp(slot.text, text.data(), text.size()) == 0))
            return at;
    }
}

// Slots depend on the table size, so the entries are placed anew; their stored hashes save reading
// the texts again.
void KComp_StringBuffer::growIndex()
{
    std::vector<Slot> old = std::move(index_);
    index_.assign(old.empty() ? KCOMP_INDEX_FIRST_SLOTS : old.size() * 2, Slot{0, nullptr, 0});
    for (const Slot& slot : old)
        if (slot.text != nullptr)
            index_[slotOf(std::string_view(slot.text, slot.length), slot.hash)] = slot;
}

// Goes on from where the last run stopped. Texts lie one after another, each with its closing
// zero, so strlen leads from one to the next.
void KComp_StringBuffer::indexNewTexts()
{
    if (blocks_.empty())
        return;
    for (;;) {
        const Block& block = blocks_[indexedBlock_];
        while (indexedUsed_ < block.used) {
            const char* text = block.data.get() + indexedUsed_;
            const size_t length = std::strlen(text);
            indexedUsed_ += length + 1;
            // Keeps the index at most half full: with 1024 slots, the 513th text makes it grow
            // first. Growing moves the slots, so it comes before the slot is looked up.
            if ((indexUsed_ + 1) * 2 > index_.size())
                growIndex();
            const std::string_view view(text, length);
            const uint64_t hash = hashOf(view);
            Slot& slot = index_[slotOf(view, hash)];
            // The first copy stays the one found.
            if (slot.text == nullptr) {
                slot = Slot{hash, text, length};
                ++indexUsed_;
            }
        }
        if (indexedBlock_ + 1 >= blocks_.size())
            return;
        ++indexedBlock_;
        indexedUsed_ = 0;
    }
}

const char* KComp_StringBuffer::lookup(std::string_view text)
{
    indexNewTexts();
    if (index_.empty())
        return nullptr;
    return index_[slotOf(text, hashOf(text))].text;
}

const char* KComp_StringBuffer::findOrAdd(std::string_view text)
{
    text = cutAtZero(text);
    indexNewTexts();
    if ((indexUsed_ + 1) * 2 > index_.size())
        growIndex();
    const uint64_t hash = hashOf(text);
    Slot& slot = index_[slotOf(text, hash)];
    if (slot.text != nullptr) {
        ++hits_;
        return slot.text;
    }
    ++misses_;
    const char* copy = add(text);
    // The copy goes straight into the slot its search ended on, and the
    // index stands at the end of the store again.
    slot = Slot{hash, copy, std::strlen(copy)};
    ++indexUsed_;
    // Older texts were indexed above and the new one just now, so nothing is skipped even if the
    // copy opened a new block.
    indexedBlock_ = blocks_.size() - 1;
    indexedUsed_ = blocks_.back().used;
    return copy;
}

void KComp_StringBuffer::release()
{
    // Frees the texts, so the index that points to them is emptied with them. The hit and miss
    // counts carry on.
    blocks_.clear();
    index_.clear();
    indexUsed_ = 0;
    indexedBlock_ = 0;
    indexedUsed_ = 0;
}

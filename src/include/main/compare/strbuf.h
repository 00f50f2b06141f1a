// The block text store of a record list and of the compare context: texts
// are copied one after the other into blocks that never move, so a stored
// text's address is its handle for as long as the store lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class KComp_StringBuffer {
public:
    KComp_StringBuffer() = default;
    KComp_StringBuffer(const KComp_StringBuffer&) = delete;
    KComp_StringBuffer& operator=(const KComp_StringBuffer&) = delete;

    // An empty chain, then a first block sized from `initialSize`.
    void init(size_t initialSize);
    // Stores a copy and gives its handle; never looks for an equal text.
    const char* add(std::string_view text);
    // The first stored text equal to it, byte for byte; none otherwise.
    const char* lookup(std::string_view text);
    // lookup, counting a hit, or add, counting a miss.
    const char* findOrAdd(std::string_view text);
    // Frees every block; every handle becomes invalid.
    void release();

    uint32_t hits() const { return hits_; }
    uint32_t misses() const { return misses_; }
    size_t numBlocks() const { return blocks_.size(); }
    size_t blockSize(size_t i) const { return blocks_[i].size; }
    // What is left of the last block for texts.
    size_t freeBytes() const;

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size;
        size_t used;
    };
    void newBlock(size_t needed);
    // Brings the index up to the last text stored.
    void indexNewTexts();
    // The index's slot of the text: where it stands, or the empty slot
    // where it would go.
    size_t slotOf(std::string_view text, uint64_t hash) const;
    void growIndex();

    std::vector<Block> blocks_;
    size_t initialSize_ = 0;
    uint32_t hits_ = 0;
    uint32_t misses_ = 0;
    // Text to its first handle, for the texts up to the mark below: stores
    // that are never searched pay nothing for it. Open addressing over a
    // power of two of slots, at most half of them used: one probe is one
    // slot read, not a walk through nodes all over the heap.
    struct Slot {
        uint64_t hash;
        const char* text;
        size_t length;
    };
    std::vector<Slot> index_;
    size_t indexUsed_ = 0;
    size_t indexedBlock_ = 0;
    size_t indexedUsed_ = 0;
};

#include "main/compare/strbuf.h"

#include <cstring>

namespace {

// The three words of a block's header, as the sizing counts them.
constexpr size_t KCOMP_BLOCK_HEADER = 12;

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
    return last.size - KCOMP_BLOCK_HEADER - last.used;
}

void KComp_StringBuffer::newBlock(size_t needed)
{
    size_t size = initialSize_ * 2;
    while (needed >= size - KCOMP_BLOCK_HEADER)
        size *= 2;
    blocks_.push_back({std::make_unique<char[]>(size - KCOMP_BLOCK_HEADER), size, 0});
}

const char* KComp_StringBuffer::add(std::string_view text)
{
    // A handle is a C text: it ends at the first zero byte.
    if (const void* zero = std::memchr(text.data(), '\0', text.size()))
        text = text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
    if (blocks_.empty())
        init(1024);
    if (text.size() >= freeBytes())
        newBlock(text.size() + 1);
    Block& last = blocks_.back();
    char* copy = last.data.get() + last.used;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    last.used += text.size() + 1;
    return copy;
}

void KComp_StringBuffer::indexNewTexts()
{
    if (blocks_.empty())
        return;
    for (;;) {
        const Block& block = blocks_[indexedBlock_];
        while (indexedUsed_ < block.used) {
            const char* text = block.data.get() + indexedUsed_;
            const size_t length = std::strlen(text);
            index_.emplace(std::string_view(text, length), text);
            indexedUsed_ += length + 1;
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
    const auto found = index_.find(text);
    return found != index_.end() ? found->second : nullptr;
}

const char* KComp_StringBuffer::findOrAdd(std::string_view text)
{
    if (const char* found = lookup(text)) {
        ++hits_;
        return found;
    }
    ++misses_;
    return add(text);
}

void KComp_StringBuffer::release()
{
    blocks_.clear();
    index_.clear();
    indexedBlock_ = 0;
    indexedUsed_ = 0;
}

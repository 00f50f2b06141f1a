#include "iereadparts.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <emmintrin.h>

namespace {

// The table's name of a part's first line is compared over at most this
// many bytes, the delimiter with them.
constexpr size_t MOST_NAME_BYTES = 48;

// Line feeds in the bytes, sixteen at a time: each equal byte of a compare
// is -1, taken off a byte counter at most 255 times before it is summed.
size_t lineFeeds(const char* bytes, size_t length)
{
    size_t count = 0;
    const __m128i lf = _mm_set1_epi8('\n');
    while (length >= 16) {
        const size_t blocks = std::min<size_t>(length / 16, 255);
        __m128i counters = _mm_setzero_si128();
        for (size_t b = 0; b < blocks; ++b, bytes += 16)
            counters =
                _mm_sub_epi8(counters, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), lf));
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
        length -= blocks * 16;
    }
    for (; length > 0; --length)
        count += *bytes++ == '\n' ? 1 : 0;
    return count;
}

// A walk over the file's bytes that counts the line feeds it passes.
class Walk {
public:
    explicit Walk(const ieFileChunks& chunks) : chunks_(chunks.chunks) {}

    // On to just after the first line feed from `offset` on (a byte offset
    // in the file, at or past the walk's place); false at the file's end.
    bool pastLineFeedFrom(size_t offset)
    {
        for (; chunk_ < chunks_.size(); ++chunk_, at_ = 0) {
            const ieFileChunks::Chunk& chunk = chunks_[chunk_];
            const size_t end = chunk.size;
            size_t from = at_;
            if (offset > start_ + at_)
                from = std::min(end, offset - start_);
            lines_ += static_cast<int32_t>(lineFeeds(chunk.bytes + at_, from - at_));
            at_ = from;
            const void* lf = from < end ? std::memchr(chunk.bytes + from, '\n', end - from) : nullptr;
            if (lf != nullptr) {
                at_ = static_cast<size_t>(static_cast<const char*>(lf) - chunk.bytes) + 1;
                ++lines_;
                return true;
            }
            start_ += end;
        }
        return false;
    }

    // The next `n` bytes from the walk's place, fewer at the file's end.
    std::string_view peek(char (&into)[MOST_NAME_BYTES], size_t n) const
    {
        size_t got = 0;
        size_t at = at_;
        for (size_t c = chunk_; c < chunks_.size() && got < n; ++c, at = 0) {
            const size_t take = std::min(n - got, chunks_[c].size - at);
            if (take > 0)
                std::memcpy(into + got, chunks_[c].bytes + at, take);
            got += take;
        }
        return {into, got};
    }

    ieChunkAt place() const { return {chunk_, at_}; }
    size_t offset() const { return start_ + at_; }
    int32_t lines() const { return lines_; }

private:
    const std::vector<ieFileChunks::Chunk>& chunks_;
    size_t chunk_ = 0;
    // The chunk's first byte in the file.
    size_t start_ = 0;
    size_t at_ = 0;
    int32_t lines_ = 0;
};

} // namespace

ieFileParts ieCutIntoParts(const ieFileChunks& chunks, size_t bytes, char delimiter)
{
    ieFileParts cut;
    cut.parts.push_back({{}, IE_CHUNKS_END, 0, chunks.bytes});
    if (!chunks.opened || !chunks.whole || chunks.failed || bytes == 0 || chunks.bytes <= bytes)
        return cut;
    // The first line's table name: as the first chunk holds it.
    const ieFileChunks::Chunk& first = chunks.chunks.front();
    std::string_view line(first.bytes, first.size);
    const size_t lineEnd = line.find('\n');
    if (lineEnd == std::string_view::npos)
        return cut;
    line = line.substr(0, lineEnd);
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    const size_t nameEnd = line.find(delimiter);
    if (nameEnd == std::string_view::npos || nameEnd + 1 > MOST_NAME_BYTES)
        return cut;
    const std::string_view name = line.substr(0, nameEnd + 1);
    Walk walk(chunks);
    walk.pastLineFeedFrom(0);
    cut.firstLine.to = walk.place();
    char peeked[MOST_NAME_BYTES];
    while (walk.pastLineFeedFrom(walk.offset() + bytes)) {
        // Nothing after it, or a line of another table: the part before
        // holds the rest.
        if (walk.peek(peeked, name.size()) != name)
            break;
        ieFilePart& before = cut.parts.back();
        before.to = walk.place();
        before.bytes -= chunks.bytes - walk.offset();
        cut.parts.push_back({walk.place(), IE_CHUNKS_END, walk.lines(), chunks.bytes - walk.offset()});
    }
    return cut;
}

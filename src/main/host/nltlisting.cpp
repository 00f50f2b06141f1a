#include "main/host/nltlisting.h"

#include <algorithm>

#include <plat/kernel.h>

namespace {

constexpr char MSG_OPEN[] = "can't open file %s";
constexpr char MSG_WRITE[] = "error writing to file %s";
constexpr char MSG_CLOSE[] = "can't close file %s";

const char* lineAt(const LHTXTI& listing, uint32_t index)
{
    return reinterpret_cast<const char*>(&listing) + TXTI_HEADER + static_cast<size_t>(index) * listing.ulLineLen;
}

bool blankOrZero(char c)
{
    return c == ' ' || c == '\0';
}

// The index lines of the listing from `from` on appended to `text` until
// it holds `limit` bytes or the lines end; the next line's index.
uint32_t appendIndexLines(const LHTXTI& listing, uint32_t from, uint32_t lines, std::string& text, size_t limit)
{
    uint32_t i = from;
    for (; i < lines && text.size() < limit; ++i) {
        const char* line = lineAt(listing, i);
        size_t length = listing.ulLineLen;
        while (length > 0 && blankOrZero(line[length - 1]))
            --length;
        if (listing.ulLineLen - length < 2) {
            text.append(line, listing.ulLineLen);
            continue;
        }
        text.append(line, length);
        text += "\r\n";
    }
    return i;
}

// A file written whole or not at all: a failed write or close deletes it.
class ListingFile {
public:
    explicit ListingFile(const char* path)
        : path_(path), file_(CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ListingFile(const ListingFile&) = delete;
    ListingFile& operator=(const ListingFile&) = delete;
    ~ListingFile()
    {
        if (file_ != INVALID_HANDLE_VALUE)
            close();
    }
    bool opened() const { return file_ != INVALID_HANDLE_VALUE; }
    bool write(const std::string& text)
    {
        for (size_t done = 0; written_ && done < text.size();) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
            DWORD n = 0;
            written_ = WriteFile(file_, text.data() + done, chunk, &n, nullptr) && n == chunk;
            done += n;
        }
        return written_;
    }
    // 0, or the message that says what failed.
    const char* close()
    {
        const bool closed = CloseHandle(file_) != FALSE;
        file_ = INVALID_HANDLE_VALUE;
        if (written_ && closed)
            return nullptr;
        DeleteFile(path_);
        return written_ ? MSG_CLOSE : MSG_WRITE;
    }

private:
    const char* path_;
    HANDLE file_;
    bool written_ = true;
};

// The index file is written in pieces of about this size, so that a large
// listing's index is never held whole.
constexpr size_t INDEX_PIECE = 1u << 20;

} // namespace

uint32_t nltlisting_lineCount(const LHTXTI& listing)
{
    if (listing.ulLineLen == 0 || listing.ulLength < TXTI_HEADER)
        return 0;
    return std::min(listing.ulLines, (listing.ulLength - TXTI_HEADER) / listing.ulLineLen);
}

std::string nltlisting_displayText(const LHTXTI& listing)
{
    const uint32_t lines = nltlisting_lineCount(listing);
    const size_t skip = listing.cAsa == 'Y' && listing.ulLineLen > 0 ? 1 : 0;
    std::string text;
    text.reserve(static_cast<size_t>(lines) * (listing.ulLineLen - skip + 2));
    for (uint32_t i = 0; i < lines; ++i) {
        const char* line = lineAt(listing, i) + skip;
        size_t length = listing.ulLineLen - skip;
        while (length > 0 && (blankOrZero(line[length - 1]) || line[length - 1] == '\t'))
            --length;
        const size_t start = text.size();
        text.append(line, length);
        std::replace(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), '\0', ' ');
        text += "\r\n";
    }
    return text;
}

const char* nltlisting_writeFile(const char* path, const std::string& text)
{
    ListingFile file(path);
    if (!file.opened())
        return MSG_OPEN;
    file.write(text);
    return file.close();
}

bool nltrep_writeIndexFile(const char* path, const LHTXTI& listing)
{
    ListingFile file(path);
    if (!file.opened())
        return false;
    const uint32_t lines = nltlisting_lineCount(listing);
    std::string piece;
    piece.reserve(INDEX_PIECE + listing.ulLineLen + 2);
    for (uint32_t next = 0; next < lines;) {
        piece.clear();
        next = appendIndexLines(listing, next, lines, piece, INDEX_PIECE);
        if (!file.write(piece))
            break;
    }
    return file.close() == nullptr;
}

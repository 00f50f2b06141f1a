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

std::string nltlisting_indexText(const LHTXTI& listing)
{
    const uint32_t lines = nltlisting_lineCount(listing);
    std::string text;
    text.reserve(static_cast<size_t>(lines) * (listing.ulLineLen + 2));
    for (uint32_t i = 0; i < lines; ++i) {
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
    return text;
}

const char* nltlisting_writeFile(const char* path, const std::string& text)
{
    HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return MSG_OPEN;
    size_t done = 0;
    bool written = true;
    while (written && done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
        DWORD n = 0;
        written = WriteFile(file, text.data() + done, chunk, &n, nullptr) && n == chunk;
        done += n;
    }
    const bool closed = CloseHandle(file) != FALSE;
    if (!written || !closed) {
        DeleteFile(path);
        return written ? MSG_CLOSE : MSG_WRITE;
    }
    return nullptr;
}

bool nltrep_writeIndexFile(const char* path, const LHTXTI& listing)
{
    return nltlisting_writeFile(path, nltlisting_indexText(listing)) == nullptr;
}

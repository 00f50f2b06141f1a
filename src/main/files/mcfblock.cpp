#include "main/mcfblock.h"

#include <cstddef>
#include <cstring>

#include "objs/lebytes.h"

namespace {

enum class Kind {
    Eye,        // fixed characters, checked on reading where `checked`
    Fixed,      // a fixed number, checked on reading where `checked`
    Bytes,      // a field of the header record, as it stands
    Number,     // a 32-bit number of the header record
    TextLength, // 32 + the file size
    FileSize,
};

struct Field {
    uint32_t offset;
    uint32_t width;
    Kind kind;
    const char* eye;
    uint32_t fixed;
    size_t member;
    bool checked;
};

constexpr uint32_t TEXT_LENGTH_OFFSET = 260;
constexpr uint32_t FILE_SIZE_OFFSET = 268;

// Every field of the block in front of the file; what is not named is zero.
constexpr Field kFields[] = {
    {0, 4, Kind::Eye, "MCFI", 0, 0, true},
    {4, 4, Kind::Fixed, nullptr, MCFBLOCK_HEADER_SIZE, 0, true},
    {8, 10, Kind::Bytes, nullptr, 0, offsetof(McfBlockHeader, upkoText), false},
    {20, 4, Kind::Number, nullptr, 0, offsetof(McfBlockHeader, upkoValue), false},
    {24, 16, Kind::Bytes, nullptr, 0, offsetof(McfBlockHeader, upkoToken), false},
    {40, MCFBLOCK_TOKEN_SIZE, Kind::Bytes, nullptr, 0, offsetof(McfBlockHeader, mcfToken), false},
    {100, MCFBLOCK_UPKO_NAME_SIZE, Kind::Bytes, nullptr, 0, offsetof(McfBlockHeader, upkoName), false},
    {144, MCFBLOCK_TOKEN_SIZE, Kind::Bytes, nullptr, 0, offsetof(McfBlockHeader, previousToken), false},
    {256, 4, Kind::Eye, "TXTI", 0, 0, true},
    {TEXT_LENGTH_OFFSET, 4, Kind::TextLength, nullptr, 0, 0, false},
    // Fixed-length records, no carriage control, binary.
    {264, 4, Kind::Eye, "F\0Y\0", 0, 0, false},
    {FILE_SIZE_OFFSET, 4, Kind::FileSize, nullptr, 0, 0, false},
    {272, 4, Kind::Fixed, nullptr, 1, 0, false},
};

uint8_t* memberOf(McfBlockHeader& header, const Field& field)
{
    return reinterpret_cast<uint8_t*>(&header) + field.member;
}

} // namespace

void mcfblock_build(uint8_t* out, const McfBlockHeader& header, uint32_t fileSize)
{
    std::memset(out, 0, MCFBLOCK_FILE_OFFSET);
    McfBlockHeader source = header;
    for (const Field& f : kFields) {
        uint8_t* at = out + f.offset;
        switch (f.kind) {
        case Kind::Eye:
            std::memcpy(at, f.eye, f.width);
            break;
        case Kind::Fixed:
            le_put32(at, f.fixed);
            break;
        case Kind::Bytes:
            std::memcpy(at, memberOf(source, f), f.width);
            break;
        case Kind::Number:
            le_put32(at, source.upkoValue);
            break;
        case Kind::TextLength:
            le_put32(at, MCFBLOCK_TEXT_HEADER_SIZE + fileSize);
            break;
        case Kind::FileSize:
            le_put32(at, fileSize);
            break;
        }
    }
}

bool mcfblock_read(const uint8_t* block, uint64_t available, McfBlockHeader* header, uint32_t* fileSize)
{
    if (available < MCFBLOCK_FILE_OFFSET)
        return false;
    McfBlockHeader read = {};
    for (const Field& f : kFields) {
        const uint8_t* at = block + f.offset;
        switch (f.kind) {
        case Kind::Eye:
            if (f.checked && std::memcmp(at, f.eye, f.width) != 0)
                return false;
            break;
        case Kind::Fixed:
            if (f.checked && le_get32(at) != f.fixed)
                return false;
            break;
        case Kind::Bytes:
            std::memcpy(memberOf(read, f), at, f.width);
            break;
        case Kind::Number:
            read.upkoValue = le_get32(at);
            break;
        case Kind::TextLength:
        case Kind::FileSize:
            break;
        }
    }
    const uint32_t textLength = le_get32(block + TEXT_LENGTH_OFFSET);
    if (textLength < MCFBLOCK_TEXT_HEADER_SIZE)
        return false;
    const uint32_t size = textLength - MCFBLOCK_TEXT_HEADER_SIZE;
    if (MCFBLOCK_FILE_OFFSET + static_cast<uint64_t>(size) > available || le_get32(block + FILE_SIZE_OFFSET) != size)
        return false;
    *header = read;
    *fileSize = size;
    return true;
}

void mcfblock_upkoName(const McfBlockHeader& header, char* out)
{
    size_t length = 0;
    for (uint8_t c : header.upkoName) {
        if (c == 0)
            break;
        if (c >= 0x20 && c < 0x7F)
            out[length++] = static_cast<char>(c);
    }
    while (length > 0 && out[length - 1] == ' ')
        --length;
    out[length] = '\0';
}

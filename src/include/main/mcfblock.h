// The master configuration file's block, as uploaded, downloaded and
// exported: an "MCFI" header of 256 bytes, a "TXTI" text header of 32
// bytes, then the configuration file byte for byte. Built and read through
// one field table; its numbers are 32-bit little-endian.
#pragma once

#include <cstdint>

constexpr uint32_t MCFBLOCK_HEADER_SIZE = 256;
constexpr uint32_t MCFBLOCK_TEXT_HEADER_SIZE = 32;
constexpr uint32_t MCFBLOCK_FILE_OFFSET = MCFBLOCK_HEADER_SIZE + MCFBLOCK_TEXT_HEADER_SIZE;
constexpr uint32_t MCFBLOCK_TOKEN_SIZE = 18;
constexpr uint32_t MCFBLOCK_UPKO_NAME_SIZE = 44;
// The longest configuration file a block can carry: its text length,
// 32 + the file size, is a 32-bit number.
constexpr uint32_t MCFBLOCK_FILE_MAX = UINT32_MAX - MCFBLOCK_TEXT_HEADER_SIZE;

// The header's variable fields.
struct McfBlockHeader {
    uint8_t upkoText[10];  // bytes 10 to 19 of the UPKO information record
    uint32_t upkoValue;    // its 32-bit value at 36
    uint8_t upkoToken[16]; // its UPKO token, bytes 164 to 179
    uint8_t mcfToken[MCFBLOCK_TOKEN_SIZE];
    // In a downloaded block the UPKO's name as the host sent it: 44 bytes,
    // not terminated (see mcfblock_upkoName).
    uint8_t upkoName[MCFBLOCK_UPKO_NAME_SIZE];
    uint8_t previousToken[MCFBLOCK_TOKEN_SIZE];
};

// Writes the header and the text header (MCFBLOCK_FILE_OFFSET bytes) for a
// configuration file of `fileSize` bytes (at most MCFBLOCK_FILE_MAX).
void mcfblock_build(uint8_t* out, const McfBlockHeader& header, uint32_t fileSize);
// Reads the header and text header of a block of which `available` bytes
// exist (a reply's records, a file's size): true when it begins with "MCFI"
// and a header length of 256, has "TXTI" at 256, a text length of at least
// 32 whose file part lies inside the available bytes, and a file size field
// equal to that part; then *header and *fileSize are set. `block` holds at
// least MCFBLOCK_FILE_OFFSET bytes, or `available` when fewer.
bool mcfblock_read(const uint8_t* block, uint64_t available, McfBlockHeader* header, uint32_t* fileSize);
// The UPKO name of a downloaded header made safe to keep: at most 44
// characters, up to the first NUL, printable ones only, without trailing
// blanks. `out` holds MCFBLOCK_UPKO_NAME_SIZE + 1 bytes.
void mcfblock_upkoName(const McfBlockHeader& header, char* out);

// The byte images of the cache section, little-endian, in the current and
// the packed (16-bit file) forms, and a reader over a buffer that refuses
// whatever would run past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hi/llcache.h"

namespace cachesec {

constexpr uint32_t MAX_RECORD_LENGTH = 1056768;
constexpr uint16_t FLAG_VARIABLE = 1;
constexpr uint16_t FLAG_LENGTH32 = 2;

// Where the fields of a section header, a cache header and a console entry
// stand in one form of the file.
struct SectionHeaderLayout {
    uint32_t size, nameOffset, nameWidth, length32Offset, length16Offset, flagsOffset, countOffset;
};
struct CacheHeaderLayout {
    uint32_t size, versionOffset, versionWidth, sectionsOffset, nameOffset, timestampOffset;
};
struct ConsoleLayout {
    uint32_t size, selectorOffset, selectorWidth, valueOffset;
};
constexpr uint32_t CONSOLE_ID_WIDTH = 9;
constexpr uint32_t UPKO_NAME_WIDTH = 45;
constexpr uint32_t TIMESTAMP_WIDTH = 16;

struct FileForm {
    SectionHeaderLayout header;
    CacheHeaderLayout cacheHeader;
    ConsoleLayout console;
};
const FileForm& currentForm();
const FileForm& packedForm();

struct SectionHeader {
    std::string name;
    uint32_t length = 0;
    uint16_t flags = 0;
    uint32_t count = 0;
};

struct CacheHeader {
    int32_t version = 0;
    uint32_t sections = 0;
    char upkoName[UPKO_NAME_WIDTH + 1] = {};
    uint8_t timestamp[TIMESTAMP_WIDTH] = {};
};

void putU16(uint8_t* at, uint16_t value);
void putU32(uint8_t* at, uint32_t value);
uint32_t getU16(const uint8_t* at);
uint32_t getU32(const uint8_t* at);

// The current 32-byte form with flag 2 and both lengths.
std::vector<uint8_t> encodeSectionHeader(const char* name, uint32_t length, uint32_t count);
std::vector<uint8_t> encodeCacheHeader(const CacheHeader& header);

// One saved cache's section: its cache, name and description, and how a
// packed record of the type is widened into the LH layout (empty: the
// record unchanged; no packed form: a 16-bit file may not hold one).
struct PackedField {
    uint32_t width; // 2 or 4: a number widened to 32 bits; else bytes copied
    uint32_t repeat;
    uint32_t placedAt;
};
struct CacheSection {
    LLCache* cache;
    const char* name;
    const char* description;
    std::vector<PackedField> packed;
    bool hasPackedForm;
};
const std::vector<CacheSection>& cacheSections();
const CacheSection* cacheSectionNamed(const std::string& name);
// The message of the catalogue with its one %s filled in.
std::string formattedMessage(int32_t id, const std::string& argument);

// The description of a section for the status line.
std::string sectionDescription(const std::string& name, bool inHouse);

// The packed record's size and its conversion into `lhSize` bytes.
uint32_t packedSize(const CacheSection& section, uint32_t lhSize);
void widenPacked(const CacheSection& section, const uint8_t* packed, uint8_t* record, uint32_t lhSize);

// A cursor over bytes read from the file; each take fails rather than read
// past the end.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t left() const { return size_ - position_; }
    size_t position() const { return position_; }
    const uint8_t* take(size_t count)
    {
        if (count > left())
            return nullptr;
        const uint8_t* at = data_ + position_;
        position_ += count;
        return at;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A section header in the form given; false when the bytes run out.
// `badLength` is set for a header length the form does not allow.
bool readSectionHeader(ByteReader& reader, const FileForm& form, SectionHeader* header, bool* badLength);
CacheHeader decodeCacheHeader(const uint8_t* record, const FileForm& form);

} // namespace cachesec

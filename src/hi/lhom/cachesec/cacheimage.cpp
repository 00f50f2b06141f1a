/*
 * Translates cache file headers and records between bytes and memory. Two layouts are described by
 * offset tables: headers are written in the current one only, while reading works with either.
 * Records of the packed layout are widened field by field, following the list kept with their
 * section. Numbers are put together byte by byte, low byte first, so the result does not depend on
 * the machine's byte order.
 */
#include "cacheimage.h"

#include <algorithm>
#include <cstdio>

#include "hi/lhcache.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"

namespace cachesec {

namespace {

// Offsets of the written form and of the packed form older files hold.
const FileForm kCurrent = {{32, 2, 18, 20, 24, 26, 28}, {76, 0, 4, 8, 12, 57}, {20, 12, 4, 16}};
// The packed section header is one byte shorter because its name field has 17 bytes instead of 18,
// which moves each later offset down by one, such as 20 to 19.
const FileForm kPacked = {{31, 2, 17, 19, 23, 25, 27}, {69, 0, 2, 4, 8, 53}, {15, 9, 2, 11}};

// Width 0 copies the rest of the LH record.
const std::vector<PackedField> kGroupPacked = {{21, 1, 0}, {2, 1, 24}, {2, 1, 28}, {4, 1, 32}, {4, 1, 36}};

const std::vector<CacheSection>& table()
{
    // Built on the first call and kept for the rest of the run, so pointers to its rows stay
    // valid. An empty field list means that the packed record equals the one in memory.
    static const std::vector<CacheSection> sections = {
        {&lhPRICache, "PRIs", "processors", {}, false},
        {&lhCSSCache, "CSSs", "channel subsystems", {}, false},
        {&lhPAICache, "PAIs", "partitions", {}, false},
        {&lhCHICache, "CHIs", "CHPID<->partition definitions", {}, false},
        {&lhCPICache, "CPIs", "CHPIDs", {}, false},
        {&lhSWICache, "SWIs", "directors ('switches')", {}, false},
        {&lhPOICache, "POIs", "ports", {}, false},
        {&lhCOICache, "COIs", "CU<->CHPID definitions", {}, false},
        {&lhCAICache, "CAIs", "CU<->processor definitions", {{4, 1, 0}, {9, 1, 4}, {0, 1, 16}}, true},
        {&lhCUICache, "CUIs", "CUs", {}, false},
        {&lhOSICache, "OSIs", "operating systems", {}, false},
        {&lhEDICache, "EDIs", "eligible device tables", {}, true},
        {&lhEGICache, "EGIs", "esoteric groups", kGroupPacked, true},
        {&lhODICache, "ODIs", "opsys<->device definitions", {}, false},
        {&lhDAICache,
         "DAIs",
         "device<->processor definitions",
         {{4, 1, 0}, {9, 1, 4}, {4, 1, 16}, {2, 4, 20}, {4, 1, 40}, {4, 1, 44}},
         true},
        {&lhDVICache, "DVIs", "devices", {}, false},
        {&lhSCICache, "SCIs", "switch configurations", {{9, 1, 0}, {4, 1, 12}, {2, 1, 16}, {33, 1, 20}}, true},
        {&lhPCICache,
         "PCIs",
         "port configurations",
         {{4, 1, 0}, {4, 1, 4}, {9, 1, 8}, {2, 1, 20}, {2, 1, 24}, {4, 1, 28}, {2, 256, 32}},
         true},
        {&lhGGICache, "GGIs", "generic groups", kGroupPacked, true},
    };
    return sections;
}

uint32_t fieldBytes(const PackedField& field, uint32_t lhSize)
{
    // The minimum keeps the unsigned subtraction from wrapping. With a field placed at 16, a
    // record of 40 bytes leaves 24 and one of 10 bytes leaves 0.
    return field.width == 0 ? lhSize - std::min(lhSize, field.placedAt) : field.width * field.repeat;
}

} // namespace

const FileForm& currentForm()
{
    return kCurrent;
}

// Pass this reference on and not a copy: readSectionHeader recognises the packed form by its
// address.
const FileForm& packedForm()
{
    return kPacked;
}

void putU16(uint8_t* at, uint16_t value)
{
    // 0x1234 is stored as 0x34, 0x12.
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void putU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t getU16(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8;
}

uint32_t getU32(const uint8_t* at)
{
    return getU16(at) | getU16(at + 2) << 16;
}

std::vector<uint8_t> encodeSectionHeader(const char* name, uint32_t length, uint32_t count)
{
    const SectionHeaderLayout& l = kCurrent.header;
    std::vector<uint8_t> bytes(l.size, 0);
    putU16(&bytes[0], static_cast<uint16_t>(l.size));
    // At most 17 characters, so that the name stays terminated.
    std::memcpy(&bytes[l.nameOffset], name, std::min<size_t>(std::strlen(name), l.nameWidth - 1));
    putU32(&bytes[l.length32Offset], length);
    // Keeps only the low 16 bits: a length of 70000 leaves 4464 here. The flag set next tells a
    // reader to use the 32-bit field instead.
    putU16(&bytes[l.length16Offset], static_cast<uint16_t>(length));
    putU16(&bytes[l.flagsOffset], FLAG_LENGTH32);
    putU32(&bytes[l.countOffset], count);
    return bytes;
}

std::vector<uint8_t> encodeCacheHeader(const CacheHeader& header)
{
    const CacheHeaderLayout& l = kCurrent.cacheHeader;
    std::vector<uint8_t> bytes(l.size, 0);
    putU32(&bytes[l.versionOffset], static_cast<uint32_t>(header.version));
    putU32(&bytes[l.sectionsOffset], header.sections);
    // Stops one short of the field's width, so the zero fill leaves at least one terminator.
    std::memcpy(&bytes[l.nameOffset], header.upkoName, strnlen(header.upkoName, UPKO_NAME_WIDTH - 1));
    std::memcpy(&bytes[l.timestampOffset], header.timestamp, TIMESTAMP_WIDTH);
    return bytes;
}

const std::vector<CacheSection>& cacheSections()
{
    return table();
}

// Null means that the name is not in the table; callers have to test for it.
const CacheSection* cacheSectionNamed(const std::string& name)
{
    for (const CacheSection& section : table()) {
        if (name == section.name)
            return &section;
    }
    return nullptr;
}

std::string formattedMessage(int32_t id, const std::string& argument)
{
    const char* format = RingString(id);
    // Enough for a format with a single %s, whose two characters give way to the argument: a
    // format of 10 and an argument of 5 get 16 bytes and use 14.
    std::vector<char> text(std::strlen(format) + argument.size() + 1);
    std::snprintf(text.data(), text.size(), format, argument.c_str());
    return text.data();
}

// Table names come first, then the two special ones. An unknown name is shown only in house, cut
// to 39 characters; otherwise it becomes a dash.
std::string sectionDescription(const std::string& name, bool inHouse)
{
    if (const CacheSection* section = cacheSectionNamed(name))
        return section->description;
    if (name == "Console List")
        return "consoles";
    if (name == "Cache Header" || !inHouse)
        return "-";
    return name.substr(0, 39);
}

// Uses the same fieldBytes as widenPacked, so the size is exactly what widening consumes. A group
// record takes 21 + 2 + 2 + 4 + 4 = 33 bytes.
uint32_t packedSize(const CacheSection& section, uint32_t lhSize)
{
    if (section.packed.empty())
        return lhSize;
    uint32_t size = 0;
    for (const PackedField& field : section.packed)
        size += fieldBytes(field, lhSize);
    return size;
}

// The packed input must hold packedSize bytes and the record lhSize bytes. Clearing first leaves
// zeros in the gaps between the placed fields.
void widenPacked(const CacheSection& section, const uint8_t* packed, uint8_t* record, uint32_t lhSize)
{
    std::memset(record, 0, lhSize);
    if (section.packed.empty()) {
        std::memcpy(record, packed, lhSize);
        return;
    }
    for (const PackedField& field : section.packed) {
        const uint32_t bytes = fieldBytes(field, lhSize);
        // Widths 2 and 4 mark numbers, which take four bytes each in the record; other widths are
        // copied as they are. The field {2, 256, 32} therefore reads 512 bytes but fills 1024,
        // ending at 1056.
        const bool number = field.width == 2 || field.width == 4;
        LOCALASSERT(field.placedAt + (number ? 4 * field.repeat : bytes) <= lhSize);
        if (number) {
            for (uint32_t i = 0; i < field.repeat; ++i, packed += field.width)
                putU32(record + field.placedAt + 4 * i, field.width == 2 ? getU16(packed) : getU32(packed));
        } else {
            std::memcpy(record + field.placedAt, packed, bytes);
            packed += bytes;
        }
    }
}

// False means that the input ran out. True with badLength set means that the stated length does
// not fit the form, and header is then left unfilled, so callers must look at both.
bool readSectionHeader(ByteReader& reader, const FileForm& form, SectionHeader* header, bool* badLength)
{
    const SectionHeaderLayout& l = form.header;
    *badLength = false;
    const uint8_t* bytes = reader.take(l.size);
    if (bytes == nullptr)
        return false;
    const uint32_t length = getU16(bytes);
    // The current form may grow; the packed one never did.
    if (&form == &kPacked ? length != l.size : length < l.size) {
        *badLength = true;
        return true;
    }
    // Steps over what a longer header adds: a stated length of 40 against a known size of 32 skips
    // 8 bytes.
    if (reader.take(length - l.size) == nullptr)
        return false;
    const char* name = reinterpret_cast<const char*>(bytes + l.nameOffset);
    // The bound matters when the name fills its field and has no terminator.
    header->name.assign(name, strnlen(name, l.nameWidth));
    header->flags = static_cast<uint16_t>(getU16(bytes + l.flagsOffset));
    header->length =
        (header->flags & FLAG_LENGTH32) != 0 ? getU32(bytes + l.length32Offset) : getU16(bytes + l.length16Offset);
    header->count = getU32(bytes + l.countOffset);
    return true;
}

// The record must hold the whole header of the given form. A two-byte version of 0xFFFF comes out
// as -1, just as 0xFFFFFFFF does in the four-byte form.
CacheHeader decodeCacheHeader(const uint8_t* record, const FileForm& form)
{
    const CacheHeaderLayout& l = form.cacheHeader;
    CacheHeader header;
    // The version compares as a signed number.
    header.version = l.versionWidth == 2 ? static_cast<int16_t>(getU16(record + l.versionOffset))
                                         : static_cast<int32_t>(getU32(record + l.versionOffset));
    header.sections = getU32(record + l.sectionsOffset);
    std::memcpy(header.upkoName, record + l.nameOffset, UPKO_NAME_WIDTH);
    // The name in the file may use its full width, so the terminator goes into the extra byte
    // behind it.
    header.upkoName[UPKO_NAME_WIDTH] = '\0';
    std::memcpy(header.timestamp, record + l.timestampOffset, TIMESTAMP_WIDTH);
    return header;
}

} // namespace cachesec

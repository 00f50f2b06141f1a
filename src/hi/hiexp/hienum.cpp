/*
 * Maps coded attribute values to display texts and back, using constant tables held in this
 * translation unit. A table is chosen by the pair of object type and attribute number, and each
 * lookup starts with entryOf, which treats an unlisted pair as an assertion failure. Callers can
 * walk a table by index, with the count as the upper bound, or translate a single value or text
 * directly. The returned texts are string literals, so they stay valid for the whole run and must
 * not be freed.
 */
#include "hi/hienum.h"

#include <iterator>

#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/objhdr.h"

namespace {

struct EnumPair {
    uint32_t value;
    const char* text;
};

struct EnumEntry {
    uint32_t type;
    uint32_t attribute;
    const EnumPair* pairs;
    uint32_t count;
};

constexpr EnumPair kConfigMode[] = {{1, "BASIC"}, {2, "LPAR"}};
constexpr EnumPair kOperationMode[] = {{1, "DED"}, {2, "REC"}, {3, "SHR"}, {4, "SPAN"}};
// The index-based readers return this order, which is not numeric.
constexpr EnumPair kDeviceClass[] = {
    {1, "DASD"},
    {2, "Tape"},
    {7, "Print"},
    {8, "Card reader/punch"},
    {5, "MICR/OCR"},
    {3, "Cluster controller"},
    {9, "Display station"},
    {10, "Terminal printer"},
    {4, "Telecommunications"},
    {6, "Graphics"},
    {255, "Other"},
};
constexpr EnumPair kConcurrency[] = {{1, "1"}, {2, "2"}, {3, "3"}};
constexpr EnumPair kProtocol[] = {{1, "D"}, {2, "S"}, {3, "S4"}};

constexpr EnumEntry kEnums[] = {
    {TYPE_HPROC, 48, kConfigMode, std::size(kConfigMode)},
    {TYPE_HCHPID, 52, kOperationMode, std::size(kOperationMode)},
    {TYPE_HDEV, 112, kDeviceClass, std::size(kDeviceClass)},
    {TYPE_HCUPROC, 44, kConcurrency, std::size(kConcurrency)},
    {TYPE_HCUPROC, 40, kProtocol, std::size(kProtocol)},
};

// Both fields must match because a type alone is not unique: TYPE_HCUPROC has one table for
// attribute 44 and another for 40.
const EnumEntry& entryOf(uint32_t type, uint32_t attribute)
{
    for (const EnumEntry& e : kEnums) {
        if (e.type == type && e.attribute == attribute)
            return e;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

const EnumPair& pairAt(uint32_t type, uint32_t attribute, uint32_t index)
{
    const EnumEntry& e = entryOf(type, attribute);
    // Indexes start at zero. The device class table has 11 pairs, so 10 is the last valid index,
    // and index 2 yields value 7, "Print".
    LOCALASSERT(index < e.count);
    return e.pairs[index];
}

} // namespace

uint32_t hiEnum_getValueCount(uint32_t type, uint32_t attribute)
{
    return entryOf(type, attribute).count;
}

uint32_t hiEnum_getULongByIndex(uint32_t type, uint32_t attribute, uint32_t index)
{
    return pairAt(type, attribute, index).value;
}

const char* hiEnum_getStringByIndex(uint32_t type, uint32_t attribute, uint32_t index)
{
    return pairAt(type, attribute, index).text;
}

const char* hiEnum_uLongToString(uint32_t type, uint32_t attribute, uint32_t value)
{
    const EnumEntry& e = entryOf(type, attribute);
    for (uint32_t i = 0; i < e.count; ++i) {
        if (e.pairs[i].value == value)
            return e.pairs[i].text;
    }
    // An unlisted value gives an empty text and not null, so the result can be used as a string
    // without a check.
    return "";
}

uint32_t hiEnum_stringToULong(uint32_t type, uint32_t attribute, const char* text)
{
    const EnumEntry& e = entryOf(type, attribute);
    for (uint32_t i = 0; i < e.count; ++i) {
        // The comparison ignores case, so "tape" finds the device class value 2.
        if (lstrcmpi(e.pairs[i].text, text) == 0)
            return e.pairs[i].value;
    }
    return HIENUM_NOT_FOUND;
}

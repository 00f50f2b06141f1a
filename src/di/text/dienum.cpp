/*
 * Answers questions about enumeration values (how many there are, the value or text at an index,
 * and conversion both ways) from constant tables kept here. The public diEnum functions first ask
 * pairsOf whether the (type, field) pair has a table; a null answer sends the call unchanged to
 * the hiEnum function of the same name. The tables are read-only, so no call depends on an earlier
 * one. The last function turns a CHPID type into text through chpidtype_ultoa instead of a table.
 */
#include "di/dienum.h"

#include <algorithm>
#include <iterator>
#include <span>

#include <plat/text.h>

#include "hi/chpidtype.h"
#include "hi/hienum.h"
#include "objs/fatal.h"
#include "objs/objhdr.h"

namespace {

struct Pair {
    uint32_t value;
    const char* text;
};

struct Enumeration {
    uint32_t type;
    uint32_t field;
    std::span<const Pair> pairs;
};

// The order here is the order callers see by index: 256 stands before 128, so index 7 gives 256
// and index 8 gives 128.
constexpr Pair kControllerClass[] = {
    {1, "DASD"},      {2, "Tape"},      {4, "Terminal"},    {8, "Unit record"}, {16, "Telecommunications"},
    {32, "MICR/OCR"}, {64, "Graphics"}, {256, "Tambo CTC"}, {128, "Other"}};
constexpr Pair kPathInterface[] = {{1, "P"}, {2, "S"}, {4, "I"}, {5, "Y"}};
constexpr Pair kConnectorKind[] = {{6537, "S->P"}, {6538, "P->S"}};
constexpr Pair kCableType[] = {{5, "GFP"},  {6, "GPP"},  {7, "BFP"}, {8, "BPP"}, {9, "BDI"},
                               {10, "SMJ"}, {12, "SMT"}, {3, "MMJ"}, {11, "MMT"}};

constexpr Enumeration kEnumerations[] = {
    {TYPE_CONTROLLER, 248, kControllerClass},
    {TYPE_PATH, 48, kPathInterface},
    {TYPE_CONNECTOR, 158, kConnectorKind},
    {TYPE_CABLE, 30, kCableType},
};

// The table's pairs for (type, field); null for a pair the host answers.
const std::span<const Pair>* pairsOf(uint32_t type, uint32_t field)
{
    for (const Enumeration& e : kEnumerations) {
        if (e.type == type && e.field == field)
            return &e.pairs;
    }
    return nullptr;
}

const Pair& pairAt(std::span<const Pair> pairs, uint32_t index)
{
    // Valid indices run from 0 to size - 1, for example 0 to 3 for kPathInterface; the host
    // answers for its own indices.
    LOCALASSERT(index < pairs.size());
    return pairs[index];
}

} // namespace

uint32_t diEnum_getValueCount(uint32_t type, uint32_t field)
{
    const auto* pairs = pairsOf(type, field);
    return pairs ? static_cast<uint32_t>(pairs->size()) : hiEnum_getValueCount(type, field);
}

uint32_t diEnum_getULongByIndex(uint32_t type, uint32_t field, uint32_t index)
{
    const auto* pairs = pairsOf(type, field);
    return pairs ? pairAt(*pairs, index).value : hiEnum_getULongByIndex(type, field, index);
}

const char* diEnum_getStringByIndex(uint32_t type, uint32_t field, uint32_t index)
{
    const auto* pairs = pairsOf(type, field);
    return pairs ? pairAt(*pairs, index).text : hiEnum_getStringByIndex(type, field, index);
}

const char* diEnum_uLongToString(uint32_t type, uint32_t field, uint32_t value)
{
    const auto* pairs = pairsOf(type, field);
    if (pairs == nullptr)
        return hiEnum_uLongToString(type, field, value);
    // A value without a pair gives an empty text, not null.
    auto it = std::ranges::find(*pairs, value, &Pair::value);
    return it != pairs->end() ? it->text : "";
}

uint32_t diEnum_stringToULong(uint32_t type, uint32_t field, const char* text)
{
    const auto* pairs = pairsOf(type, field);
    if (pairs == nullptr)
        return hiEnum_stringToULong(type, field, text);
    // The comparison ignores case, so "dasd" gives 1 just as "DASD" does.
    auto it = std::ranges::find_if(*pairs, [text](const Pair& p) { return lstrcmpi(p.text, text) == 0; });
    return it != pairs->end() ? it->value : DIENUM_NOT_FOUND;
}

int32_t diHChpidType_uLongToString(char* out, int32_t size, uint32_t chpidType)
{
    LOCALASSERT(out != nullptr && size > 0);
    const char* name = chpidtype_ultoa(chpidType);
    lstrcpyn(out, *name != '\0' ? name : "???", size);
    return lstrlen(out);
}

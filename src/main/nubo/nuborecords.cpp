/*
 * Reads and writes the host's proposal area, a byte buffer of length-prefixed records that starts
 * with an LSHI and goes on with pairs of LSRI and LSCI. Each record is checked against the area's
 * end before its fields are used; nuboArea_record does this, and nuboArea_resources builds its
 * walk on it. The count, index and number lookups all go through that walk, so they agree on which
 * control units exist. The pointers they return lie inside the area and last as long as it does.
 */
#include "main/nubo/nuborecords.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "di/nubo.h"
#include "hi/rhhrb.h"
#include "main/nubo/nubocontext.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// The four bytes a copy holds beyond the records.
constexpr uint32_t COPY_SLACK = 4;

// The offset of a record from the area's LSHI, as the trace names it.
unsigned fromHeader(uint64_t at)
{
    return static_cast<unsigned>(at - IOBUF_RECORDS_OFFSET);
}

// The record expected at `at`: null, traced, when another descriptor stands
// there or the record is not whole in the area.
uint8_t* expected(const uint8_t* area, uint64_t at, const char* type, uint32_t minimum)
{
    const uint8_t* record = nullptr;
    // The type is compared only when a whole header lies inside the area. Otherwise the bytes may
    // not be there to read, and the length check below reports the record instead.
    if (at + NUBOREC_HEADER <= nuboArea_end(area) && !nuboRec_is(area + at, type)) {
        nuboTrace("storage descriptor %s expected at LSHI + 0x%04X", type, fromHeader(at));
        return nullptr;
    }
    if ((record = nuboArea_record(area, at, minimum)) == nullptr) {
        nuboTrace("%s at LSHI + 0x%04X is not whole in the area", type, fromHeader(at));
        return nullptr;
    }
    return const_cast<uint8_t*>(record);
}

} // namespace

void nuboTrace(const char* format, ...)
{
    // Formatted here first and passed on as an argument of "%s", so a percent sign in the finished
    // text is not read as a format again. Longer texts are cut to the buffer.
    char text[OBUTRACE_MAX];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "%s", text);
}

uint32_t nuboArea_field(const uint8_t* area, uint32_t field)
{
    return le_get32(area + IOBUF_HRB_OFFSET + field);
}

// The end as an offset from the start of the area, not as a pointer; the size field counts the
// bytes from the first record on.
uint32_t nuboArea_end(const uint8_t* area)
{
    return IOBUF_RECORDS_OFFSET + nuboArea_field(area, HRB_DATA_SIZE);
}

// Copies the used part, not the whole buffer the area may sit in. The caller owns the result and
// releases it with op_freeMem.
uint8_t* nuboArea_copy(const uint8_t* area)
{
    const uint32_t used = nuboArea_end(area);
    auto* copy = static_cast<uint8_t*>(op_allocMem(used + COPY_SLACK));
    std::memcpy(copy, area, used);
    return copy;
}

const uint8_t* nuboArea_record(const uint8_t* area, uint64_t offset, uint32_t minimum)
{
    const uint32_t end = nuboArea_end(area);
    if (offset + NUBOREC_HEADER > end)
        return nullptr;
    // The length may be read now that the header is known to be inside. A length below the header
    // size is refused because a walk adding it up could stand still, and end - offset cannot go
    // below zero after the first test.
    const uint32_t length = le_get32(area + offset + NUBOREC_LENGTH);
    if (length < NUBOREC_HEADER || length < minimum || length > end - offset)
        return nullptr;
    return area + offset;
}

bool nuboRec_is(const uint8_t* record, const char* type)
{
    return std::memcmp(record, type, 4) == 0;
}

uint32_t nuboLsri_rangeCount(const uint8_t* lsri)
{
    return le_get16(lsri + LSRI_NDEV);
}

uint8_t* nuboLsri_range(uint8_t* lsri, uint32_t i)
{
    return lsri + LSRI_RANGES + i * LSRI_RANGE_SIZE;
}

// Collects the LSRIs whose ranges fit in their own length. At the first bad record the walk stops
// and keeps what it has, since the place of the next record depends on the length of this one.
std::vector<uint8_t*> nuboArea_resources(const uint8_t* area)
{
    std::vector<uint8_t*> out;
    const uint8_t* header = NuboContext::headerRecord(area);
    if (header == nullptr)
        return out;
    const uint32_t count = le_get32(header + LSHI_NLSS);
    uint64_t at = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(le_get32(header + LSHILGTH));
    // Every record takes at least its header, so the area bounds the walk
    // whatever count the host names.
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t* lsri = expected(area, at, "LSRI", LSRI_RANGES);
        if (lsri == nullptr)
            break;
        const uint32_t length = le_get32(lsri + NUBOREC_LENGTH);
        // Computed in 64 bits and checked here once, so that later loops up to nuboLsri_rangeCount
        // stay inside the record.
        if (LSRI_RANGES + static_cast<uint64_t>(nuboLsri_rangeCount(lsri)) * LSRI_RANGE_SIZE > length) {
            nuboTrace("LSRI at LSHI + 0x%04X names %u device ranges, more than it holds", fromHeader(at),
                      nuboLsri_rangeCount(lsri));
            break;
        }
        // Kept before its LSCI is looked at: a damaged LSCI ends the walk but does not cost the
        // control unit in front of it.
        out.push_back(lsri);
        at += length;
        const uint8_t* lsci = expected(area, at, "LSCI", NUBOREC_HEADER);
        if (lsci == nullptr)
            break;
        at += le_get32(lsci + NUBOREC_LENGTH);
    }
    return out;
}

// Turns a fixed-width field into a C string: it ends at the first null byte or at the width, and
// loses trailing blanks. With keep set, leading zeros go until keep characters are left, so
// "00012" with keep 4 becomes "0012".
void nuboRec_text(char* out, size_t size, const uint8_t* field, size_t width, size_t keep)
{
    std::string text(reinterpret_cast<const char*>(field), width);
    text.resize(std::strlen(text.c_str()));
    // For a field of blanks, find_last_not_of gives npos; adding 1 makes it 0, and the text
    // becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    if (keep > 0) {
        size_t zeros = 0;
        while (text.size() - zeros > keep && text[zeros] == '0')
            ++zeros;
        text.erase(0, zeros);
    }
    if (size == 0)
        return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The field gets no terminating null: a shorter text is filled up with blanks, a longer one is cut
// at the width.
void nuboRec_put(uint8_t* field, size_t width, const char* text)
{
    const size_t n = std::min(std::strlen(text), width);
    std::memcpy(field, text, n);
    std::memset(field + n, ' ', width - n);
}

uint8_t* NuboContext::headerRecord(const uint8_t* area)
{
    if (area == nullptr || nuboArea_field(area, HRB_DATA_NR) < 1)
        return nullptr;
    // Asked first with the smallest length, so that an area starting with another record is turned
    // down quietly; an LSHI that is too short is traced below.
    const uint8_t* first = nuboArea_record(area, IOBUF_RECORDS_OFFSET, NUBOREC_HEADER);
    if (first == nullptr || !nuboRec_is(first, "LSHI"))
        return nullptr;
    if (nuboArea_record(area, IOBUF_RECORDS_OFFSET, LSHI_SWITCHES) == nullptr) {
        nuboTrace("LSHI is not whole in the area");
        return nullptr;
    }
    return const_cast<uint8_t*>(first);
}

int NuboContext::resourceCount(const uint8_t* area)
{
    // The head's count is the host's: a page loops over what it answers.
    return static_cast<int>(nuboArea_resources(area).size());
}

// Walks the area anew on each call, as resourceCount does. An index outside the list gives null.
uint8_t* NuboContext::resourceRecord(const uint8_t* area, int index)
{
    if (index < 0)
        return nullptr;
    const std::vector<uint8_t*> resources = nuboArea_resources(area);
    return static_cast<size_t>(index) < resources.size() ? resources[index] : nullptr;
}

uint8_t* NuboContext::findResource(const uint8_t* area, const s_NuboCu* cu)
{
    return findResourceByNumber(area, cu->number);
}

uint8_t* NuboContext::findResourceByNumber(const uint8_t* area, unsigned int number)
{
    for (uint8_t* lsri : nuboArea_resources(area))
        if (le_get16(lsri + LSRI_CUID) == number)
            return lsri;
    return nullptr;
}

// Within one control unit the starting unit address identifies the range; the device number and
// count are not compared.
uint8_t* NuboContext::findRange(const uint8_t* lsri, const s_NuboDevice* device)
{
    auto* record = const_cast<uint8_t*>(lsri);
    for (uint32_t i = 0; i < nuboLsri_rangeCount(lsri); ++i) {
        uint8_t* range = nuboLsri_range(record, i);
        if (range[LSRI_START_UA] == device->unitAddress)
            return range;
    }
    return nullptr;
}

s_NuboCu* NuboContext::findCuOfResource(const s_NuboController* controller, const uint8_t* lsri)
{
    const unsigned int number = le_get16(lsri + LSRI_CUID);
    for (s_NuboCu* cu : controller->cus)
        if (cu->number == number)
            return cu;
    return nullptr;
}

s_NuboCu* NuboContext::findCuOfDevice(const s_NuboController* controller, const s_NuboDevice* device)
{
    for (s_NuboCu* cu : controller->cus)
        if (cu->number == device->cuNumber)
            return cu;
    return nullptr;
}

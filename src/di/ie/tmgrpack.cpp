#include "tmgrpack.h"

#include <array>
#include <cstring>

#include "di/tmgr.h"
#include "objs/fatal.h"

#include "ierecords.h"

namespace {

// The catalogue's fields of each table, which it keeps together: [first, end).
struct tmgrPackFields {
    int32_t first = 0;
    int32_t end = 0;
};

constexpr std::array<tmgrPackFields, IETABLE_COUNT> tmgrPackFieldRanges()
{
    std::array<tmgrPackFields, IETABLE_COUNT> ranges{};
    for (int32_t i = IE_FIELD_COUNT - 1; i >= 0; --i) {
        tmgrPackFields& range = ranges[static_cast<size_t>(iecat::kCatalogue[static_cast<size_t>(i)].tableId)];
        if (range.end == 0)
            range.end = i + 1;
        range.first = i;
    }
    return ranges;
}

constexpr std::array<tmgrPackFields, IETABLE_COUNT> kTmgrPackFields = tmgrPackFieldRanges();

// Given flags that are all 0 or 1 go as bits; any other as numbers.
constexpr unsigned char GIVEN_BITS = 0;
constexpr unsigned char GIVEN_NUMBERS = 1;

uint32_t tmgrPackZigzag(int32_t value)
{
    return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
}

int32_t tmgrPackUnzigzag(uint32_t value)
{
    return static_cast<int32_t>((value >> 1) ^ (0u - (value & 1u)));
}

void tmgrPackNumber(std::vector<unsigned char>& out, int32_t value)
{
    uint32_t rest = tmgrPackZigzag(value);
    while (rest >= 0x80) {
        out.push_back(static_cast<unsigned char>(rest | 0x80));
        rest >>= 7;
    }
    out.push_back(static_cast<unsigned char>(rest));
}

// A text of at most `limit` characters before its zero; one that has none
// within its slot is cut there, as its reader would have run past it.
void tmgrPackText(std::vector<unsigned char>& out, const unsigned char* text, size_t limit)
{
    const size_t length = strnlen(reinterpret_cast<const char*>(text), limit);
    out.insert(out.end(), text, text + length);
    out.push_back(0);
}

int32_t tmgrPackInt(const unsigned char* record, int32_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

void tmgrPackRecord(std::vector<unsigned char>& out, const unsigned char* record, const tmgrPackFields& fields)
{
    const auto* header = reinterpret_cast<const ieTableRecord*>(record);
    tmgrPackNumber(out, header->fileIndex);
    tmgrPackNumber(out, header->lineNumber);
    tmgrPackText(out, reinterpret_cast<const unsigned char*>(header->keyText), IE_KEY_TEXT_WIDTH);
    bool bits = true;
    for (int32_t f = fields.first; f < fields.end && bits; ++f) {
        const int32_t given = tmgrPackInt(record, ierec::kFieldSlots[static_cast<size_t>(f)].givenOffset);
        bits = given == 0 || given == 1;
    }
    out.push_back(bits ? GIVEN_BITS : GIVEN_NUMBERS);
    unsigned char byte = 0;
    for (int32_t f = fields.first; f < fields.end; ++f) {
        const int32_t given = tmgrPackInt(record, ierec::kFieldSlots[static_cast<size_t>(f)].givenOffset);
        if (!bits) {
            tmgrPackNumber(out, given);
            continue;
        }
        const int32_t bit = (f - fields.first) % 8;
        byte = static_cast<unsigned char>(byte | (given << bit));
        if (bit == 7 || f + 1 == fields.end) {
            out.push_back(byte);
            byte = 0;
        }
    }
    for (int32_t f = fields.first; f < fields.end; ++f) {
        const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(f)];
        switch (iecat::kCatalogue[static_cast<size_t>(f)].value) {
        case IeValue::Text:
            tmgrPackText(out, record + slot.valueOffset, static_cast<size_t>(slot.valueSize) - 1);
            break;
        case IeValue::Int32:
            tmgrPackNumber(out, tmgrPackInt(record, slot.valueOffset));
            break;
        case IeValue::Real32:
            out.insert(out.end(), record + slot.valueOffset, record + slot.valueOffset + slot.valueSize);
            break;
        }
    }
}

// Reads packed bytes in order; any read past their end fails the rest.
class tmgrPackReader {
public:
    tmgrPackReader(const unsigned char* bytes, size_t length) : at_(bytes), end_(bytes + length) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }

    unsigned char byte()
    {
        if (at_ == end_) {
            ok_ = false;
            return 0;
        }
        return *at_++;
    }

    int32_t number()
    {
        uint32_t value = 0;
        for (int32_t shift = 0; shift < 35 && ok_; shift += 7) {
            const unsigned char next = byte();
            value |= static_cast<uint32_t>(next & 0x7F) << shift;
            if ((next & 0x80) == 0)
                return tmgrPackUnzigzag(value);
        }
        ok_ = false;
        return 0;
    }

    // A text of fewer than `size` characters and its zero into `to`.
    void text(unsigned char* to, size_t size)
    {
        const void* zero = at_ != end_ ? std::memchr(at_, 0, static_cast<size_t>(end_ - at_)) : nullptr;
        const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - at_) : 0;
        if (zero == nullptr || length >= size) {
            ok_ = false;
            return;
        }
        std::memcpy(to, at_, length + 1);
        at_ += length + 1;
    }

    void raw(unsigned char* to, size_t size)
    {
        if (static_cast<size_t>(end_ - at_) < size) {
            ok_ = false;
            return;
        }
        std::memcpy(to, at_, size);
        at_ += size;
    }

private:
    const unsigned char* at_;
    const unsigned char* end_;
    bool ok_ = true;
};

void tmgrPackSetInt(unsigned char* record, int32_t offset, int32_t value)
{
    std::memcpy(record + offset, &value, sizeof value);
}

bool tmgrUnpackRecord(tmgrPackReader& in, unsigned char* record, int32_t tableId, const tmgrPackFields& fields)
{
    std::memset(record, 0, static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(tableId)]));
    auto* header = reinterpret_cast<ieTableRecord*>(record);
    header->tableId = tableId;
    header->fileIndex = in.number();
    header->lineNumber = in.number();
    in.text(reinterpret_cast<unsigned char*>(header->keyText), sizeof header->keyText);
    const unsigned char givens = in.byte();
    if (givens != GIVEN_BITS && givens != GIVEN_NUMBERS)
        return false;
    unsigned char byte = 0;
    for (int32_t f = fields.first; f < fields.end && in.ok(); ++f) {
        const int32_t offset = ierec::kFieldSlots[static_cast<size_t>(f)].givenOffset;
        if (givens == GIVEN_NUMBERS) {
            tmgrPackSetInt(record, offset, in.number());
            continue;
        }
        const int32_t bit = (f - fields.first) % 8;
        if (bit == 0)
            byte = in.byte();
        tmgrPackSetInt(record, offset, (byte >> bit) & 1);
    }
    for (int32_t f = fields.first; f < fields.end && in.ok(); ++f) {
        const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(f)];
        switch (iecat::kCatalogue[static_cast<size_t>(f)].value) {
        case IeValue::Text:
            in.text(record + slot.valueOffset, static_cast<size_t>(slot.valueSize));
            break;
        case IeValue::Int32:
            tmgrPackSetInt(record, slot.valueOffset, in.number());
            break;
        case IeValue::Real32:
            in.raw(record + slot.valueOffset, static_cast<size_t>(slot.valueSize));
            break;
        }
    }
    return in.ok();
}

} // namespace

void tmgrPack_write(int32_t tableId, const unsigned char* page, int32_t slotSize, int32_t records,
                    std::vector<unsigned char>& out)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && page != nullptr && records >= 0);
    const tmgrPackFields& fields = kTmgrPackFields[static_cast<size_t>(tableId)];
    tmgrPackNumber(out, records);
    for (int32_t r = 0; r < records; ++r)
        tmgrPackRecord(out, page + static_cast<size_t>(r) * static_cast<size_t>(slotSize), fields);
}

int32_t tmgrPack_read(int32_t tableId, const unsigned char* bytes, size_t length, unsigned char* page, int32_t slotSize,
                      int32_t maxRecords)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && page != nullptr);
    LOCALASSERT(ierec::kRecordSizes[static_cast<size_t>(tableId)] <= slotSize);
    const tmgrPackFields& fields = kTmgrPackFields[static_cast<size_t>(tableId)];
    tmgrPackReader in(bytes, length);
    const int32_t records = in.number();
    if (!in.ok() || records < 0 || records > maxRecords)
        return -1;
    for (int32_t r = 0; r < records; ++r)
        if (!tmgrUnpackRecord(in, page + static_cast<size_t>(r) * static_cast<size_t>(slotSize), tableId, fields))
            return -1;
    return in.atEnd() ? records : -1;
}

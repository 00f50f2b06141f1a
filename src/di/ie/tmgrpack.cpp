/*
 * Turns fixed-layout table records into a compact byte stream and back. A packed record is its
 * file index, line number and key text, then one byte telling how the given flags are stored, the
 * flags, and the values in catalogue order. The table id is not in the stream, so the reader has
 * to be told the same id the writer used. Packing goes through a per-thread scratch buffer sized
 * at compile time from the catalogue; unpacking goes through a bounds-checked reader whose failure
 * sticks. Because both directions walk the same catalogue ranges, a change to the catalogue's
 * fields or their order changes the byte format.
 */
#include "tmgrpack.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "di/tmgr.h"
#include "objs/fatal.h"

#include "ierecords.h"

namespace {

// The catalogue's fields of each table, which it keeps together: [first, end).
struct tmgrPackFields {
    // Both zero means a table with no fields; the loops over the range then do nothing.
    int32_t first = 0;
    int32_t end = 0;
};

// Walks the catalogue backwards, so the first field met for a table sets its end and each later
// one lowers its first. With a table's fields at 5, 6 and 7, index 7 gives end 8, and first goes
// 7, 6, 5. Were a table's fields not adjacent, its range would take in fields of other tables.
constexpr std::array<tmgrPackFields, IETABLE_COUNT> tmgrPackFieldRanges()
{
    std::array<tmgrPackFields, IETABLE_COUNT> ranges{};
    for (int32_t i = IE_FIELD_COUNT - 1; i >= 0; --i) {
        // Also the test for "not met yet": end is at least 1 once set, so 0 can't be a real end.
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

// Moves the sign to the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. Without it -1 would have all 32 bits set and take five bytes.
uint32_t tmgrPackZigzag(int32_t value)
{
    return (static_cast<uint32_t>(value) << 1) ^ static_cast<uint32_t>(value >> 31);
}

int32_t tmgrPackUnzigzag(uint32_t value)
{
    // The low bit picks the mask: 0u - 1 is all ones and flips the rest, 0 leaves it. So 3 gives 1
    // ^ 0xFFFFFFFF, which is -2.
    return static_cast<int32_t>((value >> 1) ^ (0u - (value & 1u)));
}

// Seven bits a byte, lowest first, with the high bit set on all but the last byte. 300 zigzags to
// 600 and is written as 0xD8 0x04. A full 32-bit value needs five bytes, which is what
// kNumberBytes counts on; the caller provides the room.
unsigned char* tmgrPackNumber(unsigned char* out, int32_t value)
{
    uint32_t rest = tmgrPackZigzag(value);
    while (rest >= 0x80) {
        *out++ = static_cast<unsigned char>(rest | 0x80);
        rest >>= 7;
    }
    *out++ = static_cast<unsigned char>(rest);
    return out;
}

// A text of at most `limit` characters before its zero; one that has none
// within its slot is cut there, as its reader would have run past it.
unsigned char* tmgrPackText(unsigned char* out, const unsigned char* text, size_t limit)
{
    // strnlen never looks past the slot, so a text filling it without a zero is still read within
    // bounds. The output may need limit + 1 bytes.
    const size_t length = strnlen(reinterpret_cast<const char*>(text), limit);
    std::memcpy(out, text, length);
    out[length] = 0;
    return out + length + 1;
}

int32_t tmgrPackInt(const unsigned char* record, int32_t offset)
{
    int32_t value = 0;
    // Copied rather than read through an int pointer, so the offset needs no particular alignment.
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// The most bytes a record of the table packs into: five for a number or a
// given flag, a text's width and its zero, four for a real.
constexpr size_t kNumberBytes = 5;
constexpr std::array<size_t, IETABLE_COUNT> tmgrPackBounds()
{
    std::array<size_t, IETABLE_COUNT> bounds{};
    // The header's share: two numbers, the key text with its zero, and the byte that tells how the
    // flags are stored.
    bounds.fill(2 * kNumberBytes + IE_KEY_TEXT_WIDTH + 1 + 1);
    for (size_t f = 0; f < iecat::kCatalogue.size(); ++f) {
        const ieCatalogueField& field = iecat::kCatalogue[f];
        // Flags are counted as numbers, the larger form, since which form is used depends on the
        // record. The text part holds only while a slot's valueSize is no more than the catalogue
        // width plus one.
        bounds[static_cast<size_t>(field.tableId)] +=
            kNumberBytes + (field.value == IeValue::Text ? static_cast<size_t>(field.width) + 1 : kNumberBytes);
    }
    return bounds;
}
constexpr std::array<size_t, IETABLE_COUNT> kTmgrPackBounds = tmgrPackBounds();

// Packs into room of the table's bound; the end of what it wrote.
unsigned char* tmgrPackRecord(unsigned char* out, const unsigned char* record, const tmgrPackFields& fields)
{
    // The write order here must match the read order in tmgrUnpackRecord step for step, as nothing
    // in the bytes names a field.
    const auto* header = reinterpret_cast<const ieTableRecord*>(record);
    out = tmgrPackNumber(out, header->fileIndex);
    out = tmgrPackNumber(out, header->lineNumber);
    out = tmgrPackText(out, reinterpret_cast<const unsigned char*>(header->keyText), IE_KEY_TEXT_WIDTH);
    bool bits = true;
    // A first pass decides the form for the whole record: one flag other than 0 or 1 switches all
    // of them to numbers, so no flag value is lost.
    for (int32_t f = fields.first; f < fields.end && bits; ++f) {
        const int32_t given = tmgrPackInt(record, ierec::kFieldSlots[static_cast<size_t>(f)].givenOffset);
        bits = given == 0 || given == 1;
    }
    *out++ = bits ? GIVEN_BITS : GIVEN_NUMBERS;
    unsigned char byte = 0;
    for (int32_t f = fields.first; f < fields.end; ++f) {
        const int32_t given = tmgrPackInt(record, ierec::kFieldSlots[static_cast<size_t>(f)].givenOffset);
        if (!bits) {
            out = tmgrPackNumber(out, given);
            continue;
        }
        const int32_t bit = (f - fields.first) % 8;
        byte = static_cast<unsigned char>(byte | (given << bit));
        // A byte goes out when full or at the last field. Ten fields take two bytes, the tenth
        // flag sitting in bit 1 of the second, with the unused high bits left 0.
        if (bit == 7 || f + 1 == fields.end) {
            *out++ = byte;
            byte = 0;
        }
    }
    for (int32_t f = fields.first; f < fields.end; ++f) {
        const ieFieldSlot& slot = ierec::kFieldSlots[static_cast<size_t>(f)];
        switch (iecat::kCatalogue[static_cast<size_t>(f)].value) {
        case IeValue::Text:
            // valueSize counts the closing zero, so the text itself may take one less; the reader
            // accepts exactly that much.
            out = tmgrPackText(out, record + slot.valueOffset, static_cast<size_t>(slot.valueSize) - 1);
            break;
        case IeValue::Int32:
            out = tmgrPackNumber(out, tmgrPackInt(record, slot.valueOffset));
            break;
        case IeValue::Real32:
            // The float's bytes go as they lie in memory, so the value returns bit for bit, but in
            // the byte order of the machine that wrote it.
            std::memcpy(out, record + slot.valueOffset, static_cast<size_t>(slot.valueSize));
            out += slot.valueSize;
            break;
        }
    }
    return out;
}

// One size that fits a record of any table, so the scratch buffer need not depend on the table id.
constexpr size_t kTmgrPackMostBytes = *std::max_element(kTmgrPackBounds.begin(), kTmgrPackBounds.end());

// Appends the record packed: written into room of the largest bound first,
// then copied, so that the bound's bytes are not cleared for each record.
void tmgrPackAppend(std::vector<unsigned char>& out, int32_t tableId, const unsigned char* record)
{
    // Each thread that reads files packs its own records.
    thread_local std::array<unsigned char, kTmgrPackMostBytes> packed;
    const unsigned char* end = tmgrPackRecord(packed.data(), record, kTmgrPackFields[static_cast<size_t>(tableId)]);
    out.insert(out.end(), static_cast<const unsigned char*>(packed.data()), end);
}

// Reads packed bytes in order; any read past their end fails the rest.
class tmgrPackReader {
public:
    tmgrPackReader(const unsigned char* bytes, size_t length) : at_(bytes), end_(bytes + length) {}

    // Once false it stays false, so a caller may make several reads and test once; what those
    // reads returned is meaningless until this has been checked.
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - at_); }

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
        // At most five bytes, at shifts 0 to 28. A fifth byte that still has its high bit set
        // falls out of the loop and counts as a failure. If the bytes run out midway, byte()
        // returns 0, which ends the number but leaves ok_ false.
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
        // The zero must lie within the remaining bytes and the text with its zero must fit in
        // size. On failure nothing is copied and the position stays put.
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

// Every value of the record, and its header; what lies past a text's zero
// or between fields keeps what it held.
bool tmgrUnpackRecord(tmgrPackReader& in, unsigned char* record, int32_t tableId, const tmgrPackFields& fields)
{
    // Returns false on malformed or short input, by which time the record may already be partly
    // overwritten.
    auto* header = reinterpret_cast<ieTableRecord*>(record);
    header->tableId = tableId;
    header->fileIndex = in.number();
    header->lineNumber = in.number();
    in.text(reinterpret_cast<unsigned char*>(header->keyText), sizeof header->keyText);
    const unsigned char givens = in.byte();
    // A read past the end gives 0 here, which passes as GIVEN_BITS; the in.ok() tests below still
    // turn that into a failure.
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
        // Fetches a new byte at every eighth field, mirroring how the packer flushes them.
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

// Appends the count and then the records, slotSize bytes apart in the page; bytes already in out
// are kept.
void tmgrPack_write(int32_t tableId, const unsigned char* page, int32_t slotSize, int32_t records,
                    std::vector<unsigned char>& out)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && page != nullptr && records >= 0);
    tmgrPack_count(records, out);
    for (int32_t r = 0; r < records; ++r)
        tmgrPackAppend(out, tableId, page + static_cast<size_t>(r) * static_cast<size_t>(slotSize));
}

// Returns the number of records, or -1 if the input is malformed, holds more than maxRecords, or
// has bytes left over. An empty table gives 0, so test for negative. After -1 the page may hold
// some unpacked records.
int32_t tmgrPack_read(int32_t tableId, const unsigned char* bytes, size_t length, unsigned char* page, int32_t slotSize,
                      int32_t maxRecords)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && page != nullptr);
    LOCALASSERT(ierec::kRecordSizes[static_cast<size_t>(tableId)] <= slotSize);
    const tmgrPackFields& fields = kTmgrPackFields[static_cast<size_t>(tableId)];
    tmgrPackReader in(bytes, length);
    const int32_t records = in.number();
    // Checked before any slot is touched, since the count comes from the input and decides how far
    // into the page the loop writes.
    if (!in.ok() || records < 0 || records > maxRecords)
        return -1;
    for (int32_t r = 0; r < records; ++r) {
        unsigned char* slot = page + static_cast<size_t>(r) * static_cast<size_t>(slotSize);
        // Unpacking leaves the bytes after a text's zero and between fields alone, so without this
        // they would keep what the slot held before. Slot bytes beyond the record's size are not
        // cleared.
        std::memset(slot, 0, static_cast<size_t>(ierec::kRecordSizes[static_cast<size_t>(tableId)]));
        if (!tmgrUnpackRecord(in, slot, tableId, fields))
            return -1;
    }
    return in.atEnd() ? records : -1;
}

void tmgrPack_count(int32_t records, std::vector<unsigned char>& out)
{
    LOCALASSERT(records >= 0);
    // Grows by the longest possible number, writes in place, then trims to what was used: a count
    // of 3 takes one byte, so four of the five are dropped again.
    const size_t at = out.size();
    out.resize(at + kNumberBytes);
    out.resize(static_cast<size_t>(tmgrPackNumber(out.data() + at, records) - out.data()));
}

void tmgrPack_record(int32_t tableId, const unsigned char* record, std::vector<unsigned char>& out)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && record != nullptr);
    tmgrPackAppend(out, tableId, record);
}

// Returns how many bytes the count took, which is where the first record starts. 0 means failure,
// as a valid count takes at least one byte; *records is written even then.
size_t tmgrPack_readCount(const unsigned char* bytes, size_t length, int32_t* records)
{
    tmgrPackReader in(bytes, length);
    *records = in.number();
    return in.ok() && *records >= 0 ? length - in.left() : 0;
}

// Returns the bytes used, so a caller can step from record to record; bytes after the record are
// allowed. 0 means failure, since any packed record has bytes. Unlike tmgrPack_read, it does not
// clear the record first.
size_t tmgrPack_unpackRecord(int32_t tableId, const unsigned char* bytes, size_t length, unsigned char* record)
{
    LOCALASSERT(tableId >= 0 && tableId < IETABLE_COUNT && record != nullptr);
    tmgrPackReader in(bytes, length);
    if (!tmgrUnpackRecord(in, record, tableId, kTmgrPackFields[static_cast<size_t>(tableId)]))
        return 0;
    return length - in.left();
}

// Gives the key without unpacking the record, by skipping the two numbers before it. The pointer
// leads into bytes itself, so it is good only while that buffer stays alive and unmoved. bytes
// must be at the start of a packed record.
const char* tmgrPack_key(const unsigned char* bytes, size_t length)
{
    tmgrPackReader in(bytes, length);
    in.number();
    in.number();
    const auto* key = reinterpret_cast<const char*>(bytes + (length - in.left()));
    LOCALASSERT(in.ok() && std::memchr(key, 0, in.left()) != nullptr);
    return key;
}

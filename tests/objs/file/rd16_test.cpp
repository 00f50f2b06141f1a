/*
 * Tests the converters that turn records and the file header of the 16-bit packed layout into
 * today's layout. Most tests follow one path: a packed record is built in memory, convert() runs
 * one converter on it, and the result is checked for error code, stored length and bytes. For
 * objects, the packed body and the expected image come from the same step description, so the
 * converters are checked against the notation and not against hand-written bytes. Another test
 * holds that notation against the field table.
 */
#include "objs/rd16.h"

#include <gtest/gtest.h>

#include <vector>

#include "objs/fieldtab.h"
#include "objs/lebytes.h"
#include "objs/rdwrt.h"
#include "objs/savehdr.h"
#include "rd16_notation.h"
#include "rdwrt_format.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::rd16FormOf;
using kwbtest::rd16ObjectRecord;
using kwbtest::rd16Sample;

constexpr uint32_t kOut = rdwrtRecordBufferSize();

// The buffer keeps its full capacity after a conversion, so length() reads the record's own first
// four bytes instead of asking the vector. body() relies on that length lying between the record
// header size and the capacity, so look at err before calling either.
struct Converted {
    RD16 err;
    std::vector<uint8_t> out;
    uint32_t length() const { return le_get32(out.data()); }
    std::vector<uint8_t> body() const { return {out.begin() + RDWRT_RECHDR_SIZE, out.begin() + length()}; }
};

Converted convert(RD16 (*fn)(const uint8_t*, uint32_t, uint8_t*, uint32_t), const std::vector<uint8_t>& record)
{
    // The 0xEE fill makes a byte that a converter leaves unwritten differ from the zero the tests
    // expect there.
    Converted c{RD16_OK, std::vector<uint8_t>(kOut, 0xEE)};
    c.err = fn(record.data(), static_cast<uint32_t>(record.size()), c.out.data(), kOut);
    return c;
}

// The image needs at least 12 bytes, since the first 12 are overwritten with type, record number
// and zero. It is taken by value, so the caller's sample stays as built.
std::vector<uint8_t> withHeader(std::vector<uint8_t> image, uint32_t type, uint32_t recno)
{
    le_put32(image.data(), type);
    le_put32(image.data() + 4, recno);
    le_put32(image.data() + 8, 0);
    return image;
}

TEST(Rd16, EveryPackedFormConvertsToTheImageItsDescriptionGives)
{
    for (uint32_t type = 1; type <= 80; ++type) {
        SCOPED_TRACE(testing::Message() << "type code " << type);
        // A type code without packed form must have no converter steps either, so the two tables
        // have to agree in both directions.
        if (rd16FormOf(type).empty()) {
            EXPECT_EQ(rd16_converter(type).ops, nullptr);
            continue;
        }
        uint32_t size = fieldtab_imageSize(type);
        ASSERT_NE(size, 0u);
        kwbtest::Rd16Sample s = rd16Sample(type, size, {2, 3});
        // The 7 must come back at offset 4 of the record header, while 0x00010203 goes into the
        // object header. Its four different bytes would show a wrong byte order.
        Converted c = convert(rd16_convertObject, rd16ObjectRecord(7, type, 0x00010203, s.body));
        ASSERT_EQ(c.err, RD16_OK) << rd16_describe(c.err);
        EXPECT_EQ(c.length(), RDWRT_RECHDR_SIZE + size);
        EXPECT_EQ(le_get32(c.out.data() + 4), 7u);
        EXPECT_EQ(le_get16(c.out.data() + 8), RDWRT_REC_OBJECT);
        EXPECT_EQ(c.body(), withHeader(s.image, type, 0x00010203));
    }
}

// Each step of a packed form fills one field of today's record, of the
// width the step writes: the packed forms and the record layouts agree.
TEST(Rd16, EveryStepLandsInAFieldOfItsWidth)
{
    for (uint32_t type = 1; type <= 80; ++type) {
        for (const kwbtest::Rd16Step& st : kwbtest::rd16Steps(rd16FormOf(type))) {
            if (st.kind == "s" || st.kind == "rest")
                continue;
            SCOPED_TRACE(testing::Message() << "type code " << type << ", " << st.kind << " at " << st.dest);
            uint32_t fieldImg = 0;
            uint32_t fieldMem = 0;
            const RecField* f = fieldtab_fieldAt(type, st.dest, &fieldImg, &fieldMem);
            ASSERT_NE(f, nullptr);
            // This is the width in today's record, not in the packed one: an i16 takes two bytes
            // packed but is widened to four, while a u16 stays at two.
            uint32_t width = st.kind == "u16" ? 2 : st.kind == "b" || st.kind == "uf5" ? st.width : 4;
            if (st.kind == "nr") {
                EXPECT_EQ(f->kind, RFK_REFARRAY);
                continue;
            }
            // A step may start inside a field, as for one element of an array, so its end is
            // compared with the field's end. In a field at 16 of width 8, a four-byte step at 20
            // ends at 24 and just fits.
            EXPECT_LE(st.dest + width, fieldImg + f->imgWidth) << "runs past " << f->name;
            if (st.kind == "r") {
                EXPECT_TRUE(f->kind == RFK_REF || f->kind == RFK_REFARRAY) << f->name;
            } else if (st.kind == "uf5") {
                EXPECT_EQ(f->kind, RFK_USERFIELDS);
            } else if (st.kind == "u16") {
                EXPECT_TRUE(f->kind == RFK_U16 || f->kind == RFK_I16) << f->name;
            } else if (st.kind == "i16" || st.kind == "n" || st.kind == "u32") {
                EXPECT_TRUE(f->kind == RFK_I32 || f->kind == RFK_U32 || f->kind == RFK_RESERVED) << f->name;
            }
        }
    }
}

TEST(Rd16, MalformedObjectRecordsAreRefusedWithoutReadingPastThem)
{
    kwbtest::Rd16Sample link = rd16Sample(TYPE_LINK, fieldtab_imageSize(TYPE_LINK), {2, 0});
    std::vector<uint8_t> cut = link.body;
    cut.pop_back();
    // The expected result is RD16_COUNT and not RD16_SHORT: the count of 33 itself must stop the
    // conversion.
    kwbtest::Rd16Sample tooMany = rd16Sample(TYPE_LINK, fieldtab_imageSize(TYPE_LINK) + 8, {33, 0});
    std::vector<uint8_t> negative = link.body;
    // The sum is offset 41 in the packed body, and 0xFFFF there reads as -1 in a signed 16-bit
    // count. The offset depends on the packed form of TYPE_LINK and must follow any change to it.
    le_put16(negative.data() + 18 + 2 + 17 + 4, 0xFFFF); // the first count
    uint32_t pscSize = fieldtab_imageSize(TYPE_PSC____16);
    kwbtest::Rd16Sample psc = rd16Sample(TYPE_PSC____16, pscSize + 64, {}, pscSize - 20 + 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        RD16 err;
    } cases[] = {
        {"a record shorter than its object header", std::vector<uint8_t>(17, 0), RD16_SHORT},
        {"type code 0", rd16ObjectRecord(1, 0, 0, {}), RD16_TYPE},
        {"a type code without packed form", rd16ObjectRecord(1, TYPE_DIRASSOC, 0, std::vector<uint8_t>(40)), RD16_TYPE},
        {"type code 81", rd16ObjectRecord(1, 81, 0, std::vector<uint8_t>(40)), RD16_TYPE},
        {"type code 65535", rd16ObjectRecord(1, 65535, 0, std::vector<uint8_t>(40)), RD16_TYPE},
        {"a body one byte short", rd16ObjectRecord(1, TYPE_LINK, 0, cut), RD16_SHORT},
        {"an empty body", rd16ObjectRecord(1, TYPE_CA, 0, {}), RD16_SHORT},
        {"a count beyond its array", rd16ObjectRecord(1, TYPE_LINK, 0, tooMany.body), RD16_COUNT},
        {"a negative count", rd16ObjectRecord(1, TYPE_LINK, 0, negative), RD16_COUNT},
        {"more elements than a block holds", rd16ObjectRecord(1, TYPE_PSC____16, 0, psc.body), RD16_COUNT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert(rd16_convertObject, c.record).err, c.err) << c.what;
}

TEST(Rd16, ABodyLongerThanItsFieldsIsReadNoFurther)
{
    kwbtest::Rd16Sample view = rd16Sample(TYPE_NAMEDVIEW, fieldtab_imageSize(TYPE_NAMEDVIEW), {});
    std::vector<uint8_t> longer = view.body;
    longer.insert(longer.end(), 8, 0x77); // two further references some files may carry
    Converted c = convert(rd16_convertObject, rd16ObjectRecord(3, TYPE_NAMEDVIEW, 1, longer));
    ASSERT_EQ(c.err, RD16_OK);
    // The image was made before the extra bytes were appended, and comparing the vectors also
    // compares their lengths, so the trailing 0x77 bytes may neither appear nor lengthen the
    // record.
    EXPECT_EQ(c.body(), withHeader(view.image, TYPE_NAMEDVIEW, 1));
}

TEST(Rd16, TheHeaderConvertsToTodaysOffsets)
{
    // A group repeats with a stride in the destination: 50*4(i16>40) fills 40, 44 and so on up to
    // 236, and the next step starts at 240. Bytes that no step names, such as 33 to 35, are
    // expected to be zero.
    const char header[] = "b12>0, i16>12, b4>16, b13>20, b4>36, 50*4(i16>40), i16>240, i16>244, i16>248, i16>252, "
                          "250*12(i16>256, i16>260, i16>264), u16>3256, u16>3258, b4>3260, b4>3264, b4>3268, "
                          "i16>3272, b256>3276, b16>3532, b16>3548, b16384>3564, b16>19948, b16>19964";
    std::vector<uint8_t> body;
    std::vector<uint8_t> image(SAVEHDR_SIZE, 0);
    {
        uint8_t next = 0;
        bool negative = false;
        for (const kwbtest::Rd16Step& st : kwbtest::rd16Steps(header)) {
            if (st.kind == "i16" || st.kind == "u16") {
                // Every second 16-bit value gets its top bit set, to test sign extension. The
                // first in the group at 40 is 0x8023: packed as 23 80, expected as 23 80 FF FF. A
                // u16 keeps its two bytes.
                uint16_t v = static_cast<uint16_t>(++next | (negative ? 0x8000 : 0));
                negative = !negative;
                body.push_back(static_cast<uint8_t>(v));
                body.push_back(static_cast<uint8_t>(v >> 8));
                if (st.kind == "i16")
                    le_put32(image.data() + st.dest, static_cast<uint32_t>(int32_t{static_cast<int16_t>(v)}));
                else
                    le_put16(image.data() + st.dest, v);
                continue;
            }
            for (uint32_t k = 0; k < st.width; ++k) {
                body.push_back(++next);
                image[st.dest + k] = next;
            }
        }
    }
    ASSERT_EQ(body.size(), RD16_HEADER_SIZE);
    std::vector<uint8_t> buffer(SAVEHDR_SIZE, 0xEE);
    std::copy(body.begin(), body.end(), buffer.begin());
    // The conversion works in place: the packed header lies at the start of the buffer that
    // receives the larger one, so source bytes must be read before widened fields overwrite them.
    rd16_convertHeader(buffer.data());
    for (uint32_t at = 0; at < SAVEHDR_SIZE; ++at)
        ASSERT_EQ(buffer[at], image[at]) << "at " << at;
}

// Builds a 12-byte record header, then 16-bit words, then four-byte references. With words {2} and
// two references that is 22 bytes, the references at 14 and 18. The words are not checked against
// refs, so a case can state a count that its entries don't match.
std::vector<uint8_t> listRecord(uint16_t type, const std::vector<int16_t>& words, uint32_t refs)
{
    std::vector<uint8_t> rec(12 + 2 * words.size() + 4 * refs);
    le_put32(rec.data(), static_cast<uint32_t>(rec.size()));
    le_put32(rec.data() + 4, 9);
    le_put16(rec.data() + 8, type);
    for (size_t i = 0; i < words.size(); ++i)
        le_put16(rec.data() + 12 + 2 * i, static_cast<uint16_t>(words[i]));
    for (uint32_t i = 0; i < refs; ++i)
        le_put32(rec.data() + 12 + 2 * words.size() + 4 * i, 0x80000100u + i);
    return rec;
}

TEST(Rd16, TheMachineListBecomesTodaysFixedRecord)
{
    Converted c = convert(rd16_convertMachineList, listRecord(RDWRT_REC_MACHINES, {2}, 2));
    ASSERT_EQ(c.err, RD16_OK);
    ASSERT_EQ(c.length(), RDWRT_MACHINEREC_SIZE);
    EXPECT_EQ(le_get32(c.out.data() + 4), 9u);
    EXPECT_EQ(le_get16(c.out.data() + 8), RDWRT_REC_MACHINES);
    EXPECT_EQ(le_get32(c.out.data() + 12), 2u);
    EXPECT_EQ(le_get32(c.out.data() + 16), 0x80000100u);
    EXPECT_EQ(le_get32(c.out.data() + 20), 0x80000101u);
    // The record has its full size whatever the count, and the unused entries must be cleared
    // rather than keep the 0xEE fill.
    for (uint32_t at = 24; at < RDWRT_MACHINEREC_SIZE; ++at)
        ASSERT_EQ(c.out[at], 0) << "at " << at;

    // The last case really carries its 8190 entries, so it can only fail on the limit and not for
    // missing data.
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        RD16 err;
    } cases[] = {
        {"no count", listRecord(RDWRT_REC_MACHINES, {}, 0), RD16_SHORT},
        {"fewer entries than counted", listRecord(RDWRT_REC_MACHINES, {3}, 2), RD16_SHORT},
        {"a negative count", listRecord(RDWRT_REC_MACHINES, {-1}, 0), RD16_COUNT},
        {"more machines than a file keeps", listRecord(RDWRT_REC_MACHINES, {8190}, 8190), RD16_COUNT},
    };
    for (const Case& k : cases)
        EXPECT_EQ(convert(rd16_convertMachineList, k.record).err, k.err) << k.what;
}

TEST(Rd16, OrphanListsMustEndWithTheirEntries)
{
    // The first word is 0 when a list is present, and a count then follows. Both words widen to
    // four bytes, which moves the references from 16 and 20 to 20 and 24.
    Converted present = convert(rd16_convertOrphanList, listRecord(RDWRT_REC_ORPHANS, {0, 2}, 2));
    ASSERT_EQ(present.err, RD16_OK);
    ASSERT_EQ(present.length(), RDWRT_ORPHANREC_SIZE + 8);
    EXPECT_EQ(le_get32(present.out.data() + 12), 0u);
    EXPECT_EQ(le_get32(present.out.data() + 16), 2u);
    EXPECT_EQ(le_get32(present.out.data() + 24), 0x80000101u);

    // A first word of 1 means no list, and the packed record ends right there, after 14 bytes.
    // Today's record still has a count, which must be written as 0.
    Converted absent = convert(rd16_convertOrphanList, listRecord(RDWRT_REC_ORPHANS, {1}, 0));
    ASSERT_EQ(absent.err, RD16_OK);
    ASSERT_EQ(absent.length(), RDWRT_ORPHANREC_SIZE);
    EXPECT_EQ(le_get32(absent.out.data() + 12), 1u);
    EXPECT_EQ(le_get32(absent.out.data() + 16), 0u);

    // Here the entries must fill the record exactly, so too many and too few both give
    // RD16_LENGTH, whereas the machine list reports too few as RD16_SHORT. RD16_SHORT remains for
    // a missing flag or count.
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        RD16 err;
    } cases[] = {
        {"no flag", listRecord(RDWRT_REC_ORPHANS, {}, 0), RD16_SHORT},
        {"present without count", listRecord(RDWRT_REC_ORPHANS, {0}, 0), RD16_SHORT},
        {"entries beyond the count", listRecord(RDWRT_REC_ORPHANS, {0, 1}, 2), RD16_LENGTH},
        {"fewer entries than counted", listRecord(RDWRT_REC_ORPHANS, {0, 3}, 2), RD16_LENGTH},
        {"a negative count", listRecord(RDWRT_REC_ORPHANS, {0, -2}, 0), RD16_COUNT},
    };
    for (const Case& k : cases)
        EXPECT_EQ(convert(rd16_convertOrphanList, k.record).err, k.err) << k.what;
}

TEST(Rd16, AStringKeepsItsTextBehindTodaysHeader)
{
    std::vector<uint8_t> rec = rd16ObjectRecord(4, TYPE_PSTR___16, 6, {'V', 'O', 'L', '1', 0});
    // The string shares the object record's layout, so the object builder serves here and only the
    // record type is replaced.
    le_put16(rec.data() + 8, RDWRT_REC_STRING);
    Converted c = convert(rd16_convertString, rec);
    ASSERT_EQ(c.err, RD16_OK);
    EXPECT_EQ(c.length(), RDWRT_RECHDR_SIZE + 12 + 5);
    EXPECT_EQ(le_get16(c.out.data() + 8), RDWRT_REC_STRING);
    // The 17 bytes are the 12-byte object header and the five text bytes, with the terminating
    // zero counted as text.
    std::vector<uint8_t> expected = withHeader(std::vector<uint8_t>(17, 0), TYPE_PSTR___16, 6);
    std::copy_n("VOL1", 5, expected.begin() + 12);
    EXPECT_EQ(c.body(), expected);
    EXPECT_EQ(convert(rd16_convertString, std::vector<uint8_t>(17, 0)).err, RD16_SHORT);
}

} // namespace

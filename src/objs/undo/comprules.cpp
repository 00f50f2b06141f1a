/*
 * Holds, per record type, the fields whose change counts as a change of the model. The rules are
 * written with file-image offsets; on first use the builders turn these into memory offsets
 * through the field tables, and the result is kept in a table indexed by type. comprules_of looks
 * a rule up, and comprules_agree then walks its fields over two slots until one differs.
 */
#include "comprules.h"

#include <cstring>
#include <vector>

#include "objs/fatal.h"
#include "objs/fieldtab.h"
#include "objs/objhdr.h"

namespace {

enum CompKind : uint8_t {
    CK_BYTES,  // byte for byte
    CK_TEXT,   // up to the terminator, within the field
    CK_MASKED, // 16-bit word under a mask
};

// A field in memory. The rules name fields by their offsets in the record's
// file image; the field tables say where those bytes lie in memory, where a
// reference takes 8 bytes for its 4.
struct CompField {
    CompKind kind;
    // Used by CK_MASKED alone; the other kinds store 0.
    uint16_t mask;
    uint32_t offset;
    uint32_t width;
};

struct Place {
    uint32_t offset; // of the memory unit that holds the image byte
    uint32_t width;  // of that unit: 1 byte, or 8 for a reference's 4 image bytes
    uint32_t fieldEnd;
};

// Finds where an image byte lies in memory. Plain fields map byte for byte, references in units of
// 4 image bytes to 8 in memory. If a reference array starts at image offset 48 and memory offset
// 56, image offset 53 falls in element (53 - 48) / 4 = 1, so the place is offset 64 with width 8.
Place placeOf(uint32_t type, uint32_t imgOff)
{
    uint32_t fieldImg = 0;
    uint32_t fieldMem = 0;
    const RecField* f = fieldtab_fieldAt(type, imgOff, &fieldImg, &fieldMem);
    LOCALASSERT(f != nullptr && f->imgWidth > 0 && f->memWidth % f->imgWidth == 0);
    uint32_t scale = f->memWidth / f->imgWidth;
    LOCALASSERT(scale == 1 || scale == 2);
    uint32_t unit = scale == 1 ? 1 : 4;
    uint32_t element = (imgOff - fieldImg) / unit;
    return {fieldMem + element * unit * scale, unit * scale, fieldMem + f->memWidth};
}

// Builds a rule from image offsets.
struct RuleBuilder {
    RuleBuilder(uint32_t type, int32_t message) : type_(type), message_(message) {}

    // The width of 2 matches what word16 reads. A bit left out of the mask may differ freely.
    RuleBuilder& flags(uint32_t at, uint16_t mask)
    {
        fields_.push_back({CK_MASKED, mask, placeOf(type_, at).offset, 2});
        return *this;
    }
    RuleBuilder& flags(uint16_t mask) { return flags(44, mask); }
    // Runs from the given offset to the end of its field, so the comparison cannot reach into the
    // next one.
    RuleBuilder& text(uint32_t at)
    {
        Place p = placeOf(type_, at);
        fields_.push_back({CK_TEXT, 0, p.offset, p.fieldEnd - p.offset});
        return *this;
    }
    // Both ends are included and widened to whole units: word(48) on a reference spans image bytes
    // 48 to 51 and compares all 8 memory bytes. Whatever lies between the two ends in memory is
    // compared too, so the first must not lie behind the last.
    RuleBuilder& range(uint32_t first, uint32_t last)
    {
        Place from = placeOf(type_, first);
        Place to = placeOf(type_, last);
        fields_.push_back({CK_BYTES, 0, from.offset, to.offset + to.width - from.offset});
        return *this;
    }
    RuleBuilder& word(uint32_t at) { return range(at, at + 3); }
    RuleBuilder& half(uint32_t at) { return range(at, at + 1); }
    RuleBuilder& byte(uint32_t at) { return range(at, at); }
    // The comma fold calls text once per offset, in order, and needs at least one offset.
    template <typename... Offsets> RuleBuilder& texts(Offsets... at) { return (text(at), ...); }
    template <typename... Offsets> RuleBuilder& words(Offsets... at) { return (word(at), ...); }
    // The fields that the five cable-end records share.
    RuleBuilder& cableEnd() { return flags(44, 0x8200).half(46).words(48, 52, 56); }

    uint32_t type_;
    int32_t message_;
    std::vector<CompField> fields_;
};

} // namespace

struct CompRule {
    int32_t message;
    std::vector<CompField> fields;
};

namespace {

std::vector<RuleBuilder> ruleBuilders()
{
    std::vector<RuleBuilder> r;
    // The reference holds only until the next add, which may move the vector's elements. Each rule
    // is therefore finished before the next one is begun.
    auto add = [&](uint32_t type, int32_t message) -> RuleBuilder& { return r.emplace_back(type, message); };
    add(TYPE_CA, 2667).flags(0xFFFC).text(46).words(64, 68);
    add(TYPE_CONNECTOR, 2673).cableEnd().flags(156, 0xFFF3).range(158, 371);
    add(TYPE_CONTROLLER, 2664).flags(0xDFFF).texts(46, 63).words(240, 244).half(248).range(80, 159);
    add(TYPE_CUINT, 2669).cableEnd().text(156).words(176, 180);
    add(TYPE_DA, 2668).flags(0xFFFC).text(46).words(64, 68);
    add(TYPE_DEVINT, 2666).flags(0xFFFC).text(46).words(64, 68);
    add(TYPE_DIR, 2657).flags(0xFFFF).words(208, 212).range(48, 127);
    add(TYPE_DIRLINK, 2659).flags(0xFFFC).words(48, 52);
    add(TYPE_DIRPORT, 2660).cableEnd().words(156, 160);
    add(TYPE_DIRSOC, 2658).flags(0xE7FE).words(48, 52, 56, 60, 64);
    add(TYPE_HOS, 2670).flags(0xFFFD).text(46).words(224, 228, 232).range(64, 143);
    add(TYPE_HOSINT, 2671).cableEnd().text(156).words(176, 180);
    add(TYPE_LINK, 2662).flags(0xFFE1).text(46).words(64, 68, 200).range(72, 199).range(204, 459).range(460, 519);
    add(TYPE_LPAR, 2655).words(204, 208).range(44, 123);
    add(TYPE_MACHINE, 2653).flags(0x7FFF).text(46).byte(49).words(52, 56, 60);
    add(TYPE_PATH, 2656).flags(0xC77F).words(48, 52, 56, 60, 320).range(64, 319);
    add(TYPE_PORT, 2661).cableEnd().text(156).words(176, 180, 184).range(188, 315);
    add(TYPE_SEGMENT, 2665).flags(0xEFFF).text(46).words(64, 68, 72, 76);
    add(TYPE_SUBSYSTEM, 2664).words(12, 16);
    RuleBuilder& sw = add(TYPE_SWITCH, 2676).flags(0xFFFD).texts(46, 63, 67);
    // Adds 15 texts 32 bytes apart, at image offsets 512, 544 and so on up to 960.
    for (uint32_t i = 0; i < 15; ++i)
        sw.text(512 + 32 * i);
    sw.words(244, 376, 508, 992).range(84, 163).range(248, 375).range(380, 507);
    add(TYPE_UNIT, 2672).flags(0xFFFF).texts(46, 63).words(240, 244).range(80, 159);
    return r;
}

// The flags tell a type without a rule from one whose slot in the array is merely default-made.
struct RuleTable {
    CompRule byType[OBJTYPE_LAST + 1];
    bool has[OBJTYPE_LAST + 1] = {};
};

const RuleTable& rules()
{
    // Built once, on the first call, and kept until the program ends, so pointers from
    // comprules_of stay valid.
    static const RuleTable table = [] {
        RuleTable t;
        for (RuleBuilder& b : ruleBuilders()) {
            t.byType[b.type_] = {b.message_, std::move(b.fields_)};
            t.has[b.type_] = true;
        }
        return t;
    }();
    return table;
}

uint16_t word16(const uint8_t* at)
{
    uint16_t w;
    // Copied rather than read through a cast, so the word's address need not be aligned.
    std::memcpy(&w, at, sizeof w);
    return w;
}

bool fieldAgrees(const CompField& f, const uint8_t* live, const uint8_t* noted)
{
    const uint8_t* a = live + f.offset;
    const uint8_t* b = noted + f.offset;
    switch (f.kind) {
    case CK_BYTES:
        return std::memcmp(a, b, f.width) == 0;
    case CK_TEXT:
        // Bytes behind the terminator are ignored, so remains of a longer old text make no
        // difference.
        return std::strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), f.width) == 0;
    case CK_MASKED:
        // XOR leaves the differing bits and the mask picks those that count: 0x0013 and 0x0010
        // differ in 0x0003, which a mask of 0xFFFC drops, so they agree.
        return ((word16(a) ^ word16(b)) & f.mask) == 0;
    }
    return false;
}

} // namespace

const CompRule* comprules_of(uint32_t type)
{
    const RuleTable& t = rules();
    // The range is checked before the type is used as an index; a larger value gets null like any
    // type without a rule.
    return type <= OBJTYPE_LAST && t.has[type] ? &t.byType[type] : nullptr;
}

bool comprules_agree(const CompRule& rule, const uint8_t* live, const uint8_t* noted)
{
    // The rule was chosen by the live type, so its offsets mean nothing in a noted slot of another
    // type, and that slot fails at once.
    if (reinterpret_cast<const tagHEADER*>(live)->type != reinterpret_cast<const tagHEADER*>(noted)->type)
        return false;
    for (const CompField& f : rule.fields) {
        if (!fieldAgrees(f, live, noted))
            return false;
    }
    return true;
}

int32_t comprules_message(const CompRule& rule)
{
    return rule.message;
}

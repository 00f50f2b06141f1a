#include "objs/recimage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/psc.h"

// One step of a record type's field walk (ImagePlan).
struct ImageStep {
    const RecField* field; // null for a copy
    uint32_t base;         // memory offset of the struct that holds the field
    uint32_t img;          // offset in the full image
    uint32_t mem;          // a copy: memory offset and bytes
    uint32_t width;
    uint32_t first; // a copy: its fields, leaves[first] to leaves[last - 1]
    uint32_t last;
    bool oneRef = false; // a field of one reference, the commonest step, taken without the field's switch
    bool pad = false;    // memory-only padding, which a decode clears, likewise
    bool header = false; // the record header, which a decode only checks is there, likewise
};

// A record type's fields in image order, flattened once for the walks that
// run for every record of a file: blocks unrolled, and plain values that lie
// back to back alike in memory and in the image merged into one copy (the
// image is little-endian, as this machine is).
struct ImagePlan {
    std::vector<ImageStep> leaves; // every field
    std::vector<ImageStep> steps;  // the fields with their copies merged
    std::vector<ImageStep> fills;  // the steps but the paddings, for a slot that is zero already
    std::vector<ImageStep> refs;   // the fields that hold references or derived pointers
    bool squeezes = false;         // a counted array keeps only its entries in use
    bool text = false;             // a saved string's text ends the image

    // The fills of a full image into a zero slot, by kind: every copy, then
    // every single reference, then the other fields in their order.
    struct Copy {
        uint32_t mem;
        uint32_t img;
        uint32_t width;
    };
    struct Ref {
        uint32_t mem;
        uint32_t img;
        const RecField* field;
    };
    std::vector<Copy> copies;
    std::vector<Ref> cells;
    std::vector<ImageStep> others;
    std::vector<uint32_t> headers; // their image offsets
    // Records whose images all have the full size, encoded in runs by the
    // grouped fills, the run's references looked up in one call: as many
    // as a batch holds the references of, at most RecEncoder::MAX_RUN; 0
    // for any other type.
    uint32_t run = 0;
};

namespace {

uint16_t load16(const uint8_t* m)
{
    uint16_t v;
    memcpy(&v, m, sizeof v);
    return v;
}

void store16(uint8_t* m, uint16_t v)
{
    memcpy(m, &v, sizeof v);
}

uint32_t load32(const uint8_t* m)
{
    uint32_t v;
    memcpy(&v, m, sizeof v);
    return v;
}

void store32(uint8_t* m, uint32_t v)
{
    memcpy(m, &v, sizeof v);
}

// A pointer-sized cell: a pointer field, or the raw reference a decode left in it.
uintptr_t loadCell(const uint8_t* m)
{
    uintptr_t v;
    memcpy(&v, m, sizeof v);
    return v;
}

void storeCell(uint8_t* m, uintptr_t v)
{
    memcpy(m, &v, sizeof v);
}

tagHEADER* loadPtr(const uint8_t* m)
{
    return reinterpret_cast<tagHEADER*>(loadCell(m));
}

void storePtr(uint8_t* m, const void* p)
{
    storeCell(m, reinterpret_cast<uintptr_t>(p));
}

constexpr uint32_t CELL = sizeof(uintptr_t);

// The most references a batch holds: a run of records is as long as its
// references fit (a record that holds more, a large size-class block, is
// encoded reference by reference).
constexpr uint32_t BATCH_REFS = 512;

// A size-class block names its element kind by the address of the kind's
// cell; the file keeps the cell's index.
const void* const pscKindCell[2] = {&pscElemKinds[PSC_KIND_POINTER], &pscElemKinds[PSC_KIND_LONG]};

// Whether a size-class block holds record pointers (pointer-sized cells) or
// plain 32-bit values (packed as psc.h keeps them); elems is its elements' field.
bool holdsRefs(const RecField& elems, const uint8_t* base)
{
    return loadPtr(base + elems.countAt[1]) == static_cast<const void*>(pscKindCell[0]);
}

// The element count of a counted array: the sum of its count words.
uint64_t countOf(const RecField& f, const uint8_t* base)
{
    uint64_t n = load32(base + f.countAt[0]);
    if (f.countAt[1] != RF_NO_COUNT)
        n += load32(base + f.countAt[1]);
    return n;
}

// The check of every element of a size-class block of references: null or
// any record. A failure names the block's elements field itself.
const RecField& elementRule()
{
    static const RecField rule = [] {
        RecField f{};
        f.flags = RFF_NULLABLE | RFF_ANYRECORD;
        return f;
    }();
    return rule;
}

RECIMG fromCheck(RECCHECK c)
{
    switch (c) {
    case RECCHECK_OK:
        return RECIMG_OK;
    case RECCHECK_NULL:
        return RECIMG_NULL;
    case RECCHECK_SOCKET:
        return RECIMG_SOCKET;
    case RECCHECK_TARGET:
        break;
    }
    return RECIMG_TARGET;
}

RecImageResult failure(RECIMG err, uint32_t imgOff, const RecField* f)
{
    return {err, 0, imgOff, f};
}

// The record reference of a field's target, checked as the field demands:
// 0 for null.
RECIMG referenceOf(const RecField& f, const tagHEADER* target, const RecRefMap& map, uint32_t* r)
{
    OBJTYPEID type = TYPE_FREE;
    *r = 0;
    if (target != nullptr && map.toRefsIndexed != nullptr)
        map.toRefsIndexed(map.ctx, &target, 1, r, &type);
    RECIMG err = fromCheck(*r != 0 ? fieldtab_checkRefOfType(f, target, type) : fieldtab_checkRef(f, target));
    if (err != RECIMG_OK)
        return err;
    if (target != nullptr && *r == 0 && (*r = map.toRef(map.ctx, target)) == 0)
        return RECIMG_UNNUMBERED;
    return RECIMG_OK;
}

static_assert(std::endian::native == std::endian::little, "copies of plain values need a little-endian machine");

// Whether the field's image is its memory bytes.
bool copiesAsIs(const RecField& f)
{
    if (f.memWidth != f.imgWidth || f.imgWidth == 0)
        return false;
    switch (f.kind) {
    case RFK_U8:
    case RFK_TEXT:
    case RFK_BYTES:
    case RFK_RESERVED:
        return true;
    case RFK_U16:
    case RFK_I16:
        return (f.flags & RFF_HOBJ_STATUS) == 0 && f.imgWidth % 2 == 0;
    case RFK_U32:
    case RFK_I32:
    case RFK_F32:
        return f.imgWidth % 4 == 0;
    default:
        return false;
    }
}

bool holdsRefCells(const RecField& f)
{
    return f.kind == RFK_REF || f.kind == RFK_USERFIELDS || f.kind == RFK_REFARRAY || f.kind == RFK_ELEMS ||
           f.kind == RFK_DERIVED;
}

void unroll(const RecTable& t, uint32_t base, uint32_t img, std::vector<ImageStep>& leaves)
{
    for (uint32_t i = 0; i < t.fieldCount; ++i) {
        const RecField& f = t.fields[i];
        if (f.kind != RFK_BLOCK) {
            leaves.push_back({&f, base, img + f.imgOff, base + f.memOff, f.memWidth, 0, 0});
            leaves.back().oneRef = f.kind == RFK_REF && f.memWidth == CELL && f.imgWidth == 4;
            leaves.back().pad = f.kind == RFK_PAD;
            leaves.back().header = f.kind == RFK_HEADER;
            continue;
        }
        uint32_t entries = f.memWidth / f.block->memSize;
        for (uint32_t k = 0; k < entries; ++k)
            unroll(*f.block, base + f.memOff + k * f.block->memSize, img + f.imgOff + k * f.block->imageSize, leaves);
    }
}

// The memory that a field's decode reads besides its image: the count
// words of a counted array, the count and the kind of a size-class block.
std::vector<uint32_t> cellsRead(const ImageStep& step)
{
    const RecField& f = *step.field;
    std::vector<uint32_t> read;
    if (f.kind == RFK_REFARRAY || f.kind == RFK_ELEMS)
        for (uint32_t at : f.countAt)
            if (at != RF_NO_COUNT)
                read.push_back(step.base + at);
    return read;
}

bool writes(const ImageStep& step, uint32_t at)
{
    const uint32_t mem = step.field == nullptr ? step.mem : step.base + step.field->memOff;
    const uint32_t width = step.field == nullptr ? step.width : step.field->memWidth;
    return at >= mem && at < mem + width;
}

// The other fields read no count or kind that a copy behind them writes,
// so taking every copy first changes nothing (a table that broke this
// would be an internal failure at its first decode).
void group(ImagePlan& plan)
{
    const std::vector<ImageStep>& fills = plan.fills;
    for (size_t i = 0; i < fills.size(); ++i) {
        const ImageStep& step = fills[i];
        if (step.header) {
            plan.headers.push_back(step.img);
            continue;
        }
        if (step.field == nullptr) {
            plan.copies.push_back({step.mem, step.img, step.width});
        } else if (step.oneRef) {
            plan.cells.push_back({step.mem, step.img, step.field});
        } else {
            plan.others.push_back(step);
            for (uint32_t at : cellsRead(step))
                for (size_t k = i + 1; k < fills.size(); ++k)
                    LOCALASSERT(!((fills[k].field == nullptr || fills[k].oneRef) && writes(fills[k], at)));
        }
    }
}

// The most references a field holds.
uint32_t refCapacity(const RecField& f)
{
    switch (f.kind) {
    case RFK_REF:
    case RFK_USERFIELDS:
    case RFK_REFARRAY:
        return f.memWidth / CELL;
    case RFK_ELEMS:
        return f.imgWidth / 4;
    default:
        return 0;
    }
}

ImagePlan planFor(const RecTable& t)
{
    ImagePlan plan;
    unroll(t, 0, 0, plan.leaves);
    for (uint32_t i = 0; i < plan.leaves.size(); ++i) {
        const ImageStep& leaf = plan.leaves[i];
        if (holdsRefCells(*leaf.field))
            plan.refs.push_back(leaf);
        if (!copiesAsIs(*leaf.field)) {
            plan.steps.push_back(leaf);
            continue;
        }
        ImageStep* copy = plan.steps.empty() ? nullptr : &plan.steps.back();
        if (copy != nullptr && copy->field == nullptr && copy->mem + copy->width == leaf.mem &&
            copy->img + copy->width == leaf.img) {
            copy->width += leaf.width;
            copy->last = i + 1;
        } else {
            plan.steps.push_back({nullptr, 0, leaf.img, leaf.mem, leaf.width, i, i + 1});
        }
    }
    std::copy_if(plan.steps.begin(), plan.steps.end(), std::back_inserter(plan.fills),
                 [](const ImageStep& step) { return !step.pad; });
    group(plan);
    uint64_t refs = 0;
    for (const ImageStep& leaf : plan.leaves) {
        plan.squeezes = plan.squeezes || (leaf.field->flags & RFF_SQUEEZED) != 0;
        plan.text = plan.text || leaf.field->kind == RFK_STRTEXT;
        refs += refCapacity(*leaf.field);
    }
    if (!plan.squeezes && !plan.text && refs <= BATCH_REFS)
        plan.run =
            static_cast<uint32_t>(std::min<uint64_t>(RecEncoder::MAX_RUN, BATCH_REFS / std::max<uint64_t>(refs, 1)));
    return plan;
}

const ImagePlan& planOf(const RecTable& t)
{
    static const std::vector<ImagePlan> plans = [] {
        std::vector<ImagePlan> all(OBJTYPE_LAST + 1);
        for (uint32_t type = 0; type <= OBJTYPE_LAST; ++type)
            if (const RecTable* table = fieldtab_get(type))
                all[type] = planFor(*table);
        return all;
    }();
    return plans[t.type];
}

// Visits the steps over a record: op.field gets each field, the base of the
// struct that holds it and the field's offset in the full image; op.copy
// gets each copy, op.oneRef each field of one reference, op.pad each
// padding and op.header the record header (as op.field would).
template <typename Mem, typename Op> bool walk(const std::vector<ImageStep>& steps, Mem* rec, Op& op)
{
    for (const ImageStep& s : steps) {
        bool ok = s.field == nullptr ? op.copy(s, rec)
                  : s.oneRef         ? op.oneRef(s, rec)
                  : s.pad            ? op.pad(s, rec)
                  : s.header         ? op.header(s, rec)
                                     : op.field(*s.field, rec + s.base, s.img);
        if (!ok)
            return false;
    }
    return true;
}

// Copies n bytes, sizeof(T) to twice as many, as the first and the last
// sizeof(T), which may overlap.
template <typename T> void copyEnds(uint8_t* to, const uint8_t* from, uint32_t n)
{
    T first;
    T last;
    memcpy(&first, from, sizeof first);
    memcpy(&last, from + n - sizeof last, sizeof last);
    memcpy(to, &first, sizeof first);
    memcpy(to + n - sizeof last, &last, sizeof last);
}

// Copies a field's bytes: a few loads and stores for the short widths of
// most fields, where a call to memcpy costs more than the copy.
void copyBytes(uint8_t* to, const uint8_t* from, uint32_t n)
{
    if (n >= 8 && n <= 16)
        copyEnds<uint64_t>(to, from, n);
    else if (n >= 4 && n < 8)
        copyEnds<uint32_t>(to, from, n);
    else
        memcpy(to, from, n);
}

// The references of a run of records gathered for one look-up, and where
// their images go; only the first n entries are ever set or read.
struct RefBatch {
    uint32_t n = 0;
    const tagHEADER* targets[BATCH_REFS];
    const RecField* fields[BATCH_REFS];
    uint8_t* outs[BATCH_REFS];
    uint32_t refs[BATCH_REFS];
    OBJTYPEID types[BATCH_REFS];

    // Looks the references up and writes them; false at a target that is
    // refused or that the index does not know, which the walk in field
    // order then names.
    bool settle(const RecRefMap& map)
    {
        map.toRefsIndexed(map.ctx, targets, n, refs, types);
        for (uint32_t i = 0; i < n; ++i) {
            const tagHEADER* target = targets[i];
            if ((target != nullptr && refs[i] == 0) ||
                fieldtab_checkRefOfType(*fields[i], target, types[i]) != RECCHECK_OK)
                return false;
            le_put32(outs[i], refs[i]);
        }
        return true;
    }
};

// Gathers: references are taken into a batch (but those whose check needs
// the target's contents) and written when it settles; otherwise each is
// looked up as it comes.
template <bool Gathers> struct Encoder {
    const tagHEADER* rec;
    const RecRefMap& map;
    uint8_t* image;
    uint32_t shift = 0; // bytes that squeezed arrays left out so far
    uint32_t end = 0;   // set by a saved string's text, which ends the image
    RecImageResult res{};
    struct NoBatch {};
    [[no_unique_address]] std::conditional_t<Gathers, RefBatch*, NoBatch> batch{};

    bool fail(RECIMG err, uint32_t off, const RecField& f)
    {
        res = failure(err, off, &f);
        return false;
    }

    bool ref(const RecField& f, const tagHEADER* target, uint8_t* out, uint32_t off)
    {
        if constexpr (Gathers) {
            if ((f.flags & RFF_SOCKET_EXTERNAL) == 0) {
                RefBatch& b = *batch;
                b.targets[b.n] = target;
                b.fields[b.n] = &f;
                b.outs[b.n++] = out;
                return true;
            }
        }
        uint32_t r = 0;
        RECIMG err = referenceOf(f, target, map, &r);
        if (err != RECIMG_OK)
            return fail(err, off, f);
        le_put32(out, r);
        return true;
    }

    bool copy(const ImageStep& s, const uint8_t* rec)
    {
        memcpy(image + s.img - shift, rec + s.mem, s.width);
        return true;
    }

    bool oneRef(const ImageStep& s, const uint8_t* rec)
    {
        return ref(*s.field, loadPtr(rec + s.mem), image + s.img - shift, s.img);
    }

    bool pad(const ImageStep&, const uint8_t*) { return true; }

    bool header(const ImageStep& s, const uint8_t*)
    {
        putHeader(image + s.img - shift);
        return true;
    }

    void putHeader(uint8_t* out) const
    {
        le_put32(out, rec->type);
        le_put32(out + 4, rec->recno);
        le_put32(out + 8, 0);
    }

    bool field(const RecField& f, const uint8_t* base, uint32_t off)
    {
        uint8_t* out = image + off - shift;
        const uint8_t* m = base + f.memOff;
        switch (f.kind) {
        case RFK_PAD:
        case RFK_BLOCK:
            return true;
        case RFK_HEADER:
            putHeader(out);
            return true;
        case RFK_U8:
        case RFK_TEXT:
        case RFK_BYTES:
        case RFK_RESERVED:
            memcpy(out, m, f.imgWidth);
            return true;
        case RFK_U16:
        case RFK_I16:
            if ((f.flags & RFF_HOBJ_STATUS) != 0 && load16(m) != HOBJS_INIT)
                return fail(RECIMG_STATUS, off, f);
            for (uint32_t i = 0; i < f.imgWidth; i += 2)
                le_put16(out + i, load16(m + i));
            return true;
        case RFK_U32:
        case RFK_I32:
        case RFK_F32:
            for (uint32_t i = 0; i < f.imgWidth; i += 4)
                le_put32(out + i, load32(m + i));
            return true;
        case RFK_REF:
            return ref(f, loadPtr(m), out, off);
        case RFK_USERFIELDS:
            for (uint32_t i = 0; i < f.memWidth / CELL; ++i)
                if (!ref(f, loadPtr(m + i * CELL), out + 4 * i, off + 4 * i))
                    return false;
            return true;
        case RFK_REFARRAY: {
            uint32_t cap = f.memWidth / CELL;
            uint64_t n = countOf(f, base);
            if (n > cap)
                return fail(RECIMG_COUNT, off, f);
            for (uint32_t i = 0; i < n; ++i)
                if (!ref(f, loadPtr(m + i * CELL), out + 4 * i, off + 4 * i))
                    return false;
            if ((f.flags & RFF_SQUEEZED) != 0)
                shift += 4 * (cap - static_cast<uint32_t>(n));
            else
                memset(out + 4 * n, 0, 4 * (cap - n));
            return true;
        }
        case RFK_ADDR:
        case RFK_DERIVED:
            le_put32(out, 0);
            return true;
        case RFK_ELEMKIND: {
            const void* kind = loadPtr(m);
            if (kind != pscKindCell[0] && kind != pscKindCell[1])
                return fail(RECIMG_ELEMKIND, off, f);
            le_put32(out, kind == pscKindCell[0] ? 0 : 1);
            return true;
        }
        case RFK_ELEMS: {
            uint32_t cap = f.imgWidth / 4;
            uint32_t n = load32(base + f.countAt[0]);
            if (n > cap)
                return fail(RECIMG_COUNT, off, f);
            bool refs = holdsRefs(f, base);
            for (uint32_t i = 0; i < n; ++i) {
                if (!refs)
                    le_put32(out + 4 * i, load32(m + 4 * i));
                else if (!ref(elementRule(), loadPtr(m + i * CELL), out + 4 * i, off + 4 * i))
                    return fail(res.err, res.imgOff, f);
            }
            memset(out + 4 * n, 0, 4 * (cap - n));
            return true;
        }
        case RFK_STRTEXT: {
            size_t len = strnlen(reinterpret_cast<const char*>(m), f.imgWidth);
            if (len == f.imgWidth)
                return fail(RECIMG_TEXT, off, f);
            memcpy(out, m, len + 1);
            end = off + static_cast<uint32_t>(len) + 1;
            return true;
        }
        }
        return true;
    }
};

// Trusted: the image is known to hold every field (a full image of a type
// whose images have one size), so no field's bytes are checked for.
template <bool Trusted> struct Decoder {
    const ImagePlan& plan;
    const uint8_t* image;
    uint32_t length;
    const RecRefMap& map;
    bool squeezed;
    // The slot is zero already: what the image does not set need not be cleared.
    bool zeroed = false;
    uint32_t shift = 0;
    uint32_t end = 0;
    RecImageResult res{};

    bool fail(RECIMG err, uint32_t off, const RecField& f)
    {
        res = failure(err, off, &f);
        return false;
    }

    // The image bytes of a field, or null when the image ends before them.
    const uint8_t* take(uint32_t off, uint64_t width) const
    {
        uint64_t at = off - shift;
        if constexpr (Trusted)
            return image + at;
        return at + width <= length ? image + at : nullptr;
    }

    // A copy that the image does not hold whole fails at the field the
    // image ends in.
    bool copy(const ImageStep& s, uint8_t* rec)
    {
        const uint8_t* in = take(s.img, s.width);
        if (in == nullptr) {
            const std::vector<ImageStep>& leaves = plan.leaves;
            for (uint32_t i = s.first; i < s.last; ++i)
                if (!field(*leaves[i].field, rec + leaves[i].base, leaves[i].img))
                    return false;
            return true;
        }
        copyBytes(rec + s.mem, in, s.width);
        return true;
    }

    bool oneRef(const ImageStep& s, uint8_t* rec)
    {
        const uint8_t* in = take(s.img, 4);
        if (in == nullptr)
            return fail(RECIMG_LENGTH, s.img, *s.field);
        storeCell(rec + s.mem, le_get32(in));
        return true;
    }

    bool pad(const ImageStep& s, uint8_t* rec)
    {
        memset(rec + s.mem, 0, s.width);
        return true;
    }

    // The reader sets the slot's own header; the image need only hold it.
    bool header(const ImageStep& s, uint8_t*)
    {
        return take(s.img, s.field->imgWidth) != nullptr || fail(RECIMG_LENGTH, s.img, *s.field);
    }

    bool field(const RecField& f, uint8_t* base, uint32_t off)
    {
        uint8_t* m = base + f.memOff;
        if (f.kind == RFK_PAD) {
            memset(m, 0, f.memWidth);
            return true;
        }
        if (f.kind == RFK_STRTEXT)
            return text(f, m, off);
        uint64_t width = f.imgWidth;
        uint64_t n = 0;
        if (f.kind == RFK_REFARRAY) {
            n = countOf(f, base);
            if (n > f.memWidth / CELL)
                return fail(RECIMG_COUNT, off, f);
            if (squeezed && (f.flags & RFF_SQUEEZED) != 0)
                width = 4 * n;
        }
        const uint8_t* in = take(off, width);
        if (in == nullptr)
            return fail(RECIMG_LENGTH, off, f);
        switch (f.kind) {
        case RFK_PAD:
        case RFK_BLOCK:
        case RFK_HEADER:
        case RFK_STRTEXT:
            return true;
        case RFK_U8:
        case RFK_TEXT:
        case RFK_BYTES:
        case RFK_RESERVED:
            memcpy(m, in, f.imgWidth);
            return true;
        case RFK_U16:
        case RFK_I16:
            for (uint32_t i = 0; i < f.imgWidth; i += 2)
                store16(m + i, le_get16(in + i));
            if ((f.flags & RFF_HOBJ_STATUS) != 0 && load16(m) != HOBJS_INIT)
                return fail(RECIMG_STATUS, off, f);
            return true;
        case RFK_U32:
        case RFK_I32:
        case RFK_F32:
            for (uint32_t i = 0; i < f.imgWidth; i += 4)
                store32(m + i, le_get32(in + i));
            return true;
        case RFK_REF:
        case RFK_USERFIELDS:
            for (uint32_t i = 0; i < f.memWidth / CELL; ++i)
                storeCell(m + i * CELL, le_get32(in + 4 * i));
            return true;
        case RFK_REFARRAY: {
            uint32_t cap = f.memWidth / CELL;
            for (uint32_t i = 0; i < cap; ++i)
                storeCell(m + i * CELL, i < n ? le_get32(in + 4 * i) : 0);
            if (squeezed && (f.flags & RFF_SQUEEZED) != 0)
                shift += 4 * (cap - static_cast<uint32_t>(n));
            return true;
        }
        case RFK_ADDR:
        case RFK_DERIVED:
            storePtr(m, nullptr);
            return true;
        case RFK_ELEMKIND: {
            uint32_t index = le_get32(in);
            if (index > 1)
                return fail(RECIMG_ELEMKIND, off, f);
            storePtr(m, pscKindCell[index]);
            return true;
        }
        case RFK_ELEMS: {
            uint32_t cap = f.imgWidth / 4;
            uint32_t count = load32(base + f.countAt[0]);
            if (count > cap)
                return fail(RECIMG_COUNT, off, f);
            if (!zeroed)
                memset(m, 0, f.memWidth);
            bool refs = holdsRefs(f, base);
            for (uint32_t i = 0; i < count; ++i) {
                if (refs)
                    storeCell(m + i * CELL, le_get32(in + 4 * i));
                else
                    store32(m + 4 * i, le_get32(in + 4 * i));
            }
            return true;
        }
        }
        return true;
    }

    // A saved string's text runs to the end of the image and ends with its NUL.
    bool text(const RecField& f, uint8_t* m, uint32_t off)
    {
        uint32_t at = off - shift;
        if (length <= at || length - at > f.imgWidth || image[length - 1] != 0)
            return fail(RECIMG_TEXT, off, f);
        memcpy(m, image + at, length - at);
        end = length;
        return true;
    }
};

// Visits the reference cells of a record in memory and binds each through
// Cell::bind, which returns RECIMG_OK or why it refused the cell; derived
// pointers are recomputed from their (already bound) source when the cells
// end as addresses (Cell::DERIVES), and left alone otherwise.
template <typename Cell> struct RefCells {
    Cell cell;
    RecImageResult res{};

    bool fail(RECIMG err, uint32_t off, const RecField& f)
    {
        res = failure(err, off, &f);
        return false;
    }

    bool refs(const RecField& f, uint8_t* m, uint64_t n, uint64_t cap, uint32_t off)
    {
        if (n > cap)
            return fail(RECIMG_COUNT, off, f);
        for (uint32_t i = 0; i < n; ++i) {
            RECIMG err = cell.bind(f, m + i * CELL);
            if (err != RECIMG_OK)
                return fail(err, off + 4 * i, f);
        }
        return true;
    }

    // Its steps are the fields with references alone.
    bool copy(const ImageStep&, uint8_t*) { return true; }
    bool pad(const ImageStep&, uint8_t*) { return true; }
    bool header(const ImageStep&, uint8_t*) { return true; }

    bool oneRef(const ImageStep& s, uint8_t* rec)
    {
        RECIMG err = cell.bind(*s.field, rec + s.mem);
        return err == RECIMG_OK || fail(err, s.img, *s.field);
    }

    bool field(const RecField& f, uint8_t* base, uint32_t off)
    {
        uint8_t* m = base + f.memOff;
        switch (f.kind) {
        case RFK_REF:
        case RFK_USERFIELDS:
            return refs(f, m, f.memWidth / CELL, f.memWidth / CELL, off);
        case RFK_REFARRAY:
            return refs(f, m, countOf(f, base), f.memWidth / CELL, off);
        case RFK_ELEMS:
            if (!holdsRefs(f, base))
                return true;
            return refs(elementRule(), m, load32(base + f.countAt[0]), f.imgWidth / 4, off) ||
                   fail(res.err, res.imgOff, f);
        case RFK_DERIVED: {
            if (!Cell::DERIVES)
                return true;
            uint8_t* source = reinterpret_cast<uint8_t*>(loadPtr(base + f.countAt[0]));
            storePtr(m, source != nullptr ? source + f.countAt[1] : nullptr);
            return true;
        }
        default:
            return true;
        }
    }
};

// Turns the raw record reference a decode left in a cell into its record.
struct ResolveCell {
    static constexpr bool DERIVES = true;
    const RecRefMap& map;

    RECIMG bind(const RecField& f, uint8_t* cell) const
    {
        uint32_t raw = static_cast<uint32_t>(loadCell(cell));
        tagHEADER* target = nullptr;
        OBJTYPEID type = TYPE_FREE;
        if (raw != 0 && (target = map.fromRef(map.ctx, raw, &type)) == nullptr)
            return RECIMG_BADREF;
        RECIMG err = fromCheck(fieldtab_checkRefOfType(f, target, type));
        if (err == RECIMG_OK)
            storePtr(cell, target);
        return err;
    }
};

// Turns the address in a cell into its target's record reference, which
// the cell keeps until it is resolved again.
struct RelativeCell {
    static constexpr bool DERIVES = false;
    const RecRefMap& map;

    RECIMG bind(const RecField& f, uint8_t* cell) const
    {
        uint32_t r = 0;
        RECIMG err = referenceOf(f, loadPtr(cell), map, &r);
        if (err == RECIMG_OK)
            storeCell(cell, r);
        return err;
    }
};

// Points the address in a cell at where its target moves to; a target
// outside the moving span is not read (on a large store a cache miss per
// reference).
struct MovedCell {
    static constexpr bool DERIVES = true;
    const RecMoves& moves;

    RECIMG bind(const RecField&, uint8_t* cell) const
    {
        move(cell);
        return RECIMG_OK;
    }

    void move(uint8_t* cell) const
    {
        // Null lies below every span.
        if (uintptr_t target = loadCell(cell); target - moves.first < moves.end - moves.first)
            storePtr(cell, moves.moved(moves.ctx, reinterpret_cast<const tagHEADER*>(target)));
    }
};

// The type's plan, or null for a type without a table.
const ImagePlan* planOrNull(const RecTable* t)
{
    return t != nullptr ? &planOf(*t) : nullptr;
}

template <typename Cell> RecImageResult bindCells(const ImagePlan* plan, tagHEADER* rec, const Cell& cell)
{
    if (plan == nullptr)
        return failure(RECIMG_NOTABLE, 0, nullptr);
    RefCells<Cell> cells{cell};
    if (!walk(plan->refs, reinterpret_cast<uint8_t*>(rec), cells))
        return cells.res;
    return {RECIMG_OK, 0, 0, nullptr};
}

} // namespace

bool recimage_refLayout(uint32_t type, RecRefLayout* layout)
{
    const ImagePlan* plan = planOrNull(fieldtab_get(type));
    if (plan == nullptr)
        return false;
    *layout = {};
    for (const ImageStep& step : plan->refs) {
        const RecField& f = *step.field;
        if (f.kind == RFK_ELEMS && !layout->elements) {
            *layout = {layout->cells, true, step.mem, step.base + f.countAt[0], step.base + f.countAt[1],
                       f.imgWidth / 4};
            continue;
        }
        if (!step.oneRef || (f.flags & RFF_SOCKET_EXTERNAL) != 0)
            return false;
        layout->cells.push_back({step.mem, &f});
    }
    return true;
}

RecImageResult recimage_encode(const tagHEADER* rec, const RecRefMap& map, uint8_t* image, uint32_t capacity)
{
    return RecEncoder(rec->type, map).encode(rec, image, capacity);
}

RecEncoder::RecEncoder(uint32_t type, const RecRefMap& map)
    : table_(fieldtab_get(type)), plan_(planOrNull(table_)), map_(map)
{
}

RecImageResult RecEncoder::encode(const tagHEADER* rec, uint8_t* image, uint32_t capacity) const
{
    if (table_ == nullptr)
        return failure(RECIMG_NOTABLE, 0, nullptr);
    if (capacity < table_->imageSize)
        return failure(RECIMG_SPACE, 0, nullptr);
    if (runLength() != 0 && encodeRun(&rec, 1, image, 0))
        return {RECIMG_OK, table_->imageSize, 0, nullptr};
    // In field order, which names the first field at fault.
    Encoder<false> enc{rec, map_, image};
    if (!walk(plan_->steps, reinterpret_cast<const uint8_t*>(rec), enc))
        return enc.res;
    return {RECIMG_OK, enc.end != 0 ? enc.end : table_->imageSize - enc.shift, 0, nullptr};
}

uint32_t RecEncoder::runLength() const
{
    return plan_ != nullptr && map_.toRefsIndexed != nullptr ? plan_->run : 0;
}

// As the walk does, by field kind: for each record the copies, the headers,
// the single references and the other fields; then the run's references.
bool RecEncoder::encodeRun(const tagHEADER* const* recs, uint32_t n, uint8_t* out, size_t stride) const
{
    LOCALASSERT(n <= runLength());
    RefBatch batch;
    for (uint32_t i = 0; i < n; ++i) {
        const auto* memory = reinterpret_cast<const uint8_t*>(recs[i]);
        uint8_t* image = out + i * stride;
        Encoder<true> enc{.rec = recs[i], .map = map_, .image = image, .batch = &batch};
        for (const ImagePlan::Copy& c : plan_->copies)
            copyBytes(image + c.img, memory + c.mem, c.width);
        for (uint32_t at : plan_->headers)
            enc.putHeader(image + at);
        for (const ImagePlan::Ref& c : plan_->cells)
            if (!enc.ref(*c.field, loadPtr(memory + c.mem), image + c.img, c.img))
                return false;
        for (const ImageStep& s : plan_->others)
            if (!enc.field(*s.field, memory + s.base, s.img))
                return false;
    }
    return batch.settle(map_);
}

RecImageResult recimage_decode(tagHEADER* rec, const uint8_t* image, uint32_t length, const RecRefMap& map,
                               bool squeezed)
{
    return RecDecoder(rec->type, map, squeezed).decode(rec, image, length);
}

RecDecoder::RecDecoder(uint32_t type, const RecRefMap& map, bool squeezed, bool zeroed)
    : table_(fieldtab_get(type)), plan_(planOrNull(table_)), map_(map), squeezed_(squeezed), zeroed_(zeroed)
{
}

RecImageResult RecDecoder::decode(tagHEADER* rec, const uint8_t* image, uint32_t length) const
{
    if (table_ == nullptr)
        return failure(RECIMG_NOTABLE, 0, nullptr);
    uint32_t type = 0;
    uint32_t recno = 0;
    if (!recimage_header(image, length, &type, &recno))
        return failure(RECIMG_LENGTH, 0, nullptr);
    if (type != rec->type)
        return failure(RECIMG_TYPE, 0, nullptr);
    const std::vector<ImageStep>& steps = zeroed_ ? plan_->fills : plan_->steps;
    auto* memory = reinterpret_cast<uint8_t*>(rec);
    // Most images are of a type whose images all have its full size.
    if (length == table_->imageSize && !plan_->text && !(squeezed_ && plan_->squeezes)) {
        Decoder<true> dec{*plan_, image, length, map_, squeezed_, zeroed_};
        if (!zeroed_)
            return walk(steps, memory, dec) ? RecImageResult{RECIMG_OK, length, 0, nullptr} : dec.res;
        // A fresh slot, most of a large read: the copies and cells in tight
        // loops, without a branch per step on its kind.
        for (const ImagePlan::Copy& c : plan_->copies)
            copyBytes(memory + c.mem, image + c.img, c.width);
        for (const ImagePlan::Ref& c : plan_->cells)
            storeCell(memory + c.mem, le_get32(image + c.img));
        for (const ImageStep& s : plan_->others)
            if (!dec.field(*s.field, memory + s.base, s.img))
                return dec.res;
        return {RECIMG_OK, length, 0, nullptr};
    }
    Decoder<false> dec{*plan_, image, length, map_, squeezed_, zeroed_};
    if (!walk(steps, memory, dec))
        return dec.res;
    uint32_t used = dec.end != 0 ? dec.end : table_->imageSize - dec.shift;
    if (used != length)
        return failure(RECIMG_LENGTH, used, nullptr);
    return {RECIMG_OK, length, 0, nullptr};
}

RecImageResult recimage_resolve(tagHEADER* rec, const RecRefMap& map)
{
    return RecResolver(rec->type, map).resolve(rec);
}

RecResolver::RecResolver(uint32_t type, const RecRefMap& map) : plan_(planOrNull(fieldtab_get(type))), map_(map) {}

RecImageResult RecResolver::resolve(tagHEADER* rec) const
{
    return bindCells(plan_, rec, ResolveCell{map_});
}

RecRelativizer::RecRelativizer(uint32_t type, const RecRefMap& map) : plan_(planOrNull(fieldtab_get(type))), map_(map)
{
}

RecImageResult RecRelativizer::makeRelative(tagHEADER* rec) const
{
    return bindCells(plan_, rec, RelativeCell{map_});
}

RecRelocator::RecRelocator(uint32_t type, const RecMoves& moves)
    : plan_(planOrNull(fieldtab_get(type))), moves_(moves), reaches_(false),
      cellsOnly_(recimage_refLayout(type, &layout_))
{
    const TypeSet& moving = moves.types;
    for (size_t i = 0; plan_ != nullptr && i < plan_->refs.size() && !reaches_; ++i) {
        const ImageStep& step = plan_->refs[i];
        // A derived pointer follows its source, a reference of the record's own.
        if (step.field == nullptr || step.field->kind == RFK_DERIVED)
            continue;
        const RecField& f = *step.field;
        // The elements of a size-class block may name any record.
        if (f.kind == RFK_ELEMS || (f.flags & RFF_ANYRECORD) != 0)
            reaches_ = !moving.empty();
        else
            reaches_ = ((f.targets.bits[0] & moving.bits[0]) | (f.targets.bits[1] & moving.bits[1])) != 0;
    }
}

void RecRelocator::relocate(tagHEADER* rec) const
{
    if (!reaches_)
        return;
    const MovedCell cell{moves_};
    if (!cellsOnly_) {
        bindCells(plan_, rec, cell);
        return;
    }
    auto* base = reinterpret_cast<uint8_t*>(rec);
    for (const RecRefLayout::Cell& c : layout_.cells)
        cell.move(base + c.memOff);
    if (!layout_.elements || loadPtr(base + layout_.kindAt) != pscKindCell[0])
        return;
    const uint32_t count = load32(base + layout_.countAt);
    for (uint32_t i = 0; i < count; ++i)
        cell.move(base + layout_.elementsAt + size_t{i} * CELL);
}

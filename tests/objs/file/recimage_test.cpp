/*
 * Checks the conversion of model records to file images and back, with GoogleTest. Each test owns
 * a Store, which hands out zeroed records and also acts as the reference map between record
 * pointers and 32-bit file references. Records go through encode to bytes, and read takes bytes
 * back in two steps: decoding, then resolving the references against the same store. Round trips
 * compare memory and images, layout tests pin byte offsets, and refusal tests expect a particular
 * error code and often the image offset of the field at fault. Records point at one another by raw
 * address, so the store has to outlive the records and encoded references a test uses.
 */
#include "objs/recimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "objs/records.h"
#include "record_filler.h"

namespace {

// The element kind cells of size-class blocks, as a block stores them.
PSCELEMKIND cell(int i)
{
    // A block holds the address of the table entry, whereas its image holds the index, so tests
    // compare pointers in memory and the numbers 0 or 1 in the bytes.
    return &pscElemKinds[i];
}

// Records of a test, zero-filled like fresh pool slots, numbered in creation
// order. A reference is bit 31, the type code in bits 24-30 and the number.
class Store {
public:
    // The record number is the index in slots_, which fromRef relies on to find a record again, so
    // slots are never removed or reordered. Each slot is its own allocation, so the pointers
    // handed out stay valid while the vector grows.
    tagHEADER* make(uint32_t type)
    {
        const RecTable* t = fieldtab_get(type);
        // Allocating 64-bit words aligns the records for their pointers, and the extra word covers
        // a size that is no multiple of 8: 92 bytes would give 11 + 1 words, that is 96 bytes.
        // make_unique zeroes the array.
        slots_.push_back(std::make_unique<uint64_t[]>(t->memSize / 8 + 1));
        auto* rec = reinterpret_cast<tagHEADER*>(slots_.back().get());
        rec->type = static_cast<OBJTYPEID>(type);
        rec->recno = static_cast<uint32_t>(slots_.size() - 1);
        rec->block = reinterpret_cast<PoolBlock*>(rec); // any non-null link: it is never written
        return rec;
    }

    template <typename T> T* make(uint32_t type) { return reinterpret_cast<T*>(make(type)); }

    // Refuses the record numbered refuseNo, standing for a free slot.
    uint32_t refuseNo = UINT32_MAX;

    // The map carries this store as its context pointer, so it must not be used after the store is
    // gone.
    RecRefMap map() { return {&Store::toRef, &Store::fromRef, this}; }
    // With an index of the targets, as a save has one: a record's references
    // are then looked up in one batch.
    RecRefMap indexedMap()
    {
        RecRefMap m = map();
        m.toRefsIndexed = &Store::toRefs;
        return m;
    }

private:
    // A record of type 7 with number 345 (0x159) becomes 0x87000159. A real reference has bit 31
    // set, so 0 is free to mean that the target has no number.
    static uint32_t toRef(void* ctx, const tagHEADER* target)
    {
        auto* self = static_cast<Store*>(ctx);
        if (target->recno == self->refuseNo)
            return 0;
        return 0x80000000u | target->type << 24 | target->recno;
    }

    // Like a save's index, it knows no free slot.
    static void toRefs(void* ctx, const tagHEADER* const* targets, uint32_t n, uint32_t* refs, OBJTYPEID* types)
    {
        // Entries are answered in the order asked, with a null or free target giving 0 and
        // TYPE_FREE. A record refused by refuseNo also gets 0 but keeps its real type, which lets
        // the encoder tell an unnumbered target from one of a wrong type.
        for (uint32_t i = 0; i < n; ++i) {
            const tagHEADER* t = targets[i];
            const bool known = t != nullptr && t->type != TYPE_FREE;
            refs[i] = known ? toRef(ctx, t) : 0;
            types[i] = known ? t->type : TYPE_FREE;
        }
    }

    static tagHEADER* fromRef(void* ctx, uint32_t ref, OBJTYPEID* type)
    {
        auto* self = static_cast<Store*>(ctx);
        uint32_t no = ref & 0xFFFFFF;
        // The bounds are tested before the slot is touched, since tests pass references made up on
        // purpose, such as 0x80FFFFFF, whose number lies far beyond the slots.
        if ((ref & 0x80000000u) == 0 || no >= self->slots_.size() || no == self->refuseNo)
            return nullptr;
        auto* rec = reinterpret_cast<tagHEADER*>(self->slots_[no].get());
        *type = rec->type;
        // The type code inside the reference must agree with the record found. On a mismatch the
        // caller gets null, although *type already tells what the slot really holds.
        return (ref >> 24 & 0x7F) == rec->type ? rec : nullptr;
    }

    std::vector<std::unique_ptr<uint64_t[]>> slots_;
};

// An image apart from its record number, which a test's reading does not keep.
std::vector<uint8_t> body(std::vector<uint8_t> img)
{
    // Bytes 4 to 7 hold the record number. An image shorter than that, such as the empty one that
    // encode returns after a refusal, passes through unchanged.
    if (img.size() >= 8)
        memset(img.data() + 4, 0, 4);
    return img;
}

uint32_t refOf(const tagHEADER* rec)
{
    return 0x80000000u | rec->type << 24 | rec->recno;
}
uint32_t get32(const std::vector<uint8_t>& img, uint32_t off)
{
    // The bytes are little-endian. The top byte is widened to unsigned before its shift, because
    // references have bit 31 set and a plain int would be shifted into its sign bit.
    return img[off] | img[off + 1] << 8 | img[off + 2] << 16 | static_cast<uint32_t>(img[off + 3]) << 24;
}
void put32(std::vector<uint8_t>& img, uint32_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        img[off + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Encodes a record and expects the given result, returning the image cut to the length reported,
// or an empty one on a refusal. Callers that index into the image without checking its size rely
// on the encoding having succeeded.
std::vector<uint8_t> encode(Store& store, const void* rec, RECIMG expected = RECIMG_OK, bool indexed = false)
{
    const auto* hdr = static_cast<const tagHEADER*>(rec);
    // The buffer gets the full image size of the type, which shortened images do not use up. The
    // 0xEE filling exposes a byte that the encoder skips, where a zeroed buffer would hide it.
    std::vector<uint8_t> img(fieldtab_imageSize(hdr->type), 0xEE);
    RecImageResult r =
        recimage_encode(hdr, indexed ? store.indexedMap() : store.map(), img.data(), static_cast<uint32_t>(img.size()));
    EXPECT_EQ(r.err, expected);
    img.resize(r.err == RECIMG_OK ? r.length : 0);
    return img;
}

// Decodes and resolves an image into a new record of the store; with
// fresh, as a reader decodes into a slot it knows is zero.
tagHEADER* read(Store& store, const std::vector<uint8_t>& img, bool fresh = false)
{
    // The new record takes its type from the first four bytes of the image, so these must name a
    // type that has a table. Tests with spoiled images therefore call recimage_decode on a slot of
    // their own.
    tagHEADER* rec = store.make(get32(img, 0));
    const RecDecoder decoder(rec->type, store.map(), true, fresh);
    EXPECT_EQ(decoder.decode(rec, img.data(), static_cast<uint32_t>(img.size())).err, RECIMG_OK);
    // Decoding leaves the references to be turned into pointers, so resolving has to follow before
    // a test looks at a pointer field. It uses the same store because the references are numbers
    // of its slots.
    EXPECT_EQ(recimage_resolve(rec, store.map()).err, RECIMG_OK);
    return rec;
}

// Fills a record at random, its targets new records of the store.
class Filler : public kwbtest::RecordFiller {
public:
    // The callback keeps a reference to the store, so the filler must not outlive it. The targets
    // it creates take the record numbers after that of the record being filled.
    Filler(Store& store, uint32_t seed) : RecordFiller([&store](uint32_t type) { return store.make(type); }, seed) {}
};

// Into a slot that may hold anything, and into a fresh one, which the
// decoder fills by field kind rather than in field order.
TEST(RecImage, EveryTypeSurvivesARoundTrip)
{
    for (bool fresh : {false, true}) {
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type) {
            for (uint32_t seed = 0; seed < 3; ++seed) {
                Store store;
                tagHEADER* rec = store.make(type);
                // With at most three seeds per type, type * 10 + seed differs for each pair, so no
                // two types are filled from the same seed and a failure can be repeated.
                Filler(store, type * 10 + seed).fill(rec);
                std::vector<uint8_t> img = encode(store, rec);
                const RecTable* t = fieldtab_get(type);
                ASSERT_FALSE(img.empty()) << t->name;
                tagHEADER* back = read(store, img, fresh);
                // The record comes back byte for byte, apart from the header the pool owns.
                EXPECT_EQ(memcmp(reinterpret_cast<uint8_t*>(rec) + sizeof(HEADER),
                                 reinterpret_cast<uint8_t*>(back) + sizeof(HEADER), t->memSize - sizeof(HEADER)),
                          0)
                    << t->name << (fresh ? " (fresh slot)" : "");
                // The copy has a record number of its own, hence the comparison through body. The
                // references do match, because both records point at the same targets in one
                // store.
                EXPECT_EQ(body(encode(store, back)), body(img)) << t->name;
            }
        }
    }
}

// With an index a run of records is taken field kind by field kind, its
// references looked up at once: each image is the one the walk in field
// order makes, every byte of it written and none beside it.
TEST(RecImage, EveryTypeEncodesAlikeInARunWithAnIndex)
{
    for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type) {
        const char* name = fieldtab_get(type)->name;
        Store store;
        std::vector<const tagHEADER*> recs;
        for (uint32_t seed = 0; seed < 3; ++seed) {
            tagHEADER* rec = store.make(type);
            Filler(store, type * 10 + seed).fill(rec);
            recs.push_back(rec);
            EXPECT_EQ(encode(store, rec, RECIMG_OK, true), encode(store, rec)) << name;
        }
        const RecRefMap map = store.indexedMap();
        const RecEncoder encoder(type, map);
        // Types whose images differ in length, or with many references, have no runs.
        if (encoder.runLength() < recs.size())
            continue;
        const uint32_t size = fieldtab_imageSize(type);
        // Four spare bytes after each image reveal a write past its end. For a type with 92-byte
        // images the stride is 96, so three images start at 0, 96 and 192, and bytes 92 to 95 must
        // still be 0xEE.
        const uint32_t stride = size + 4;
        std::vector<uint8_t> out(stride * recs.size(), 0xEE);
        ASSERT_TRUE(encoder.encodeRun(recs.data(), static_cast<uint32_t>(recs.size()), out.data(), stride)) << name;
        for (size_t i = 0; i < recs.size(); ++i) {
            auto image = out.begin() + static_cast<ptrdiff_t>(i * stride);
            // The record number is compared as well here, since both images are made from the same
            // record rather than from a copy.
            EXPECT_EQ(std::vector<uint8_t>(image, image + size), encode(store, recs[i])) << name << " record " << i;
            EXPECT_EQ(std::vector<uint8_t>(image + size, image + stride), std::vector<uint8_t>(4, 0xEE)) << name;
        }
    }
}

// A run with a record at fault is refused whole; that record alone then
// names its field.
TEST(RecImage, ARunWithARecordAtFaultIsRefused)
{
    Store store;
    std::vector<const tagHEADER*> recs;
    for (uint32_t seed = 0; seed < 3; ++seed) {
        tagHEADER* rec = store.make(TYPE_CA);
        Filler(store, seed).fill(rec);
        recs.push_back(rec);
    }
    // The list holds const pointers because the encoder asks for them, while the records
    // themselves are not const, so the cast is legal. The damage is done after filling, which
    // leaves this reference as the one fault.
    reinterpret_cast<tagCA*>(const_cast<tagHEADER*>(recs[1]))->lpCASegment = nullptr;
    const RecRefMap map = store.indexedMap();
    const RecEncoder encoder(TYPE_CA, map);
    ASSERT_GE(encoder.runLength(), recs.size());
    std::vector<uint8_t> out(fieldtab_imageSize(TYPE_CA) * recs.size());
    EXPECT_FALSE(encoder.encodeRun(recs.data(), 3, out.data(), fieldtab_imageSize(TYPE_CA)));
    // The run reports only success or failure, so the caller has to encode record by record to
    // learn the cause. Offset 64 is the place of lpCASegment in the image.
    RecImageResult r = encoder.encode(recs[1], out.data(), fieldtab_imageSize(TYPE_CA));
    EXPECT_EQ(r.err, RECIMG_NULL);
    EXPECT_EQ(r.imgOff, 64u);
    // A refusal leaves nothing behind in the encoder: the same object still takes a good record.
    EXPECT_EQ(encoder.encode(recs[0], out.data(), fieldtab_imageSize(TYPE_CA)).err, RECIMG_OK);
}

// Images as the file format describes them.

TEST(RecImage, NewCuInterfaceImagesMinusOneAt188AndZeroElsewhere)
{
    // As created, with the adapter that the writer requires.
    Store store;
    auto* cu = store.make<tagCUINT>(TYPE_CUINT);
    cu->cm.hdr.block = reinterpret_cast<PoolBlock*>(cu);
    cu->lSAID = -1;
    cu->lpCuIntCA = store.make<tagCA>(TYPE_CA);
    std::vector<uint8_t> img = encode(store, cu);
    ASSERT_EQ(img.size(), 216u);
    EXPECT_EQ(get32(img, 0), uint32_t{TYPE_CUINT});
    EXPECT_EQ(get32(img, 4), cu->cm.hdr.recno);
    EXPECT_EQ(get32(img, 176), refOf(&cu->lpCuIntCA->hdr));
    EXPECT_EQ(get32(img, 188), 0xFFFFFFFFu);
    // The check starts at 8, behind the type and the record number. Since encode fills its buffer
    // with 0xEE, a zero found here was written by the encoder and is no leftover.
    for (uint32_t b = 8; b < 216; ++b) {
        bool set = (b >= 176 && b < 180) || (b >= 188 && b < 192);
        ASSERT_TRUE(set || img[b] == 0) << b;
    }
}

TEST(RecImage, NewSwitchWithFullArraysIsNotShortened)
{
    Store store;
    auto* sw = store.make<tagSWITCH>(TYPE_SWITCH);
    strcpy(sw->aszConfigNames[0], "Normal");
    sw->lConfigCount = 1;
    sw->lPortCount = 32;
    sw->lLinkCount = 32;
    for (int i = 0; i < 32; ++i) {
        sw->lpPorts[i] = store.make<tagPORT>(TYPE_PORT);
        sw->lpLinks[i] = store.make<tagLINK>(TYPE_LINK);
    }
    std::vector<uint8_t> img = encode(store, sw);
    // With 32 ports and 32 links both arrays are full, so nothing is dropped and the later fields
    // keep their full-size offsets. The port references begin at 248, entry 31 lying at 372, and
    // the link references begin at 380, entry 31 lying at 504, directly before the configuration
    // count at 508.
    ASSERT_EQ(img.size(), 1132u);
    EXPECT_EQ(memcmp(img.data() + 512, "Normal", 7), 0);
    EXPECT_EQ(get32(img, 508), 1u);
    EXPECT_EQ(get32(img, 992), 0u);
    EXPECT_EQ(get32(img, 248 + 4 * 31), refOf(&sw->lpPorts[31]->cm.hdr));
    EXPECT_EQ(get32(img, 380), refOf(&sw->lpLinks[0]->hdr));
    EXPECT_EQ(get32(img, 380 + 4 * 31), refOf(&sw->lpLinks[31]->hdr));
}

TEST(RecImage, NewViewMapsEveryChpidToItself)
{
    Store store;
    auto* view = store.make<tagVIEW>(TYPE_VIEW);
    view->lpDomain = store.make<tagDOMAIN>(TYPE_DOMAIN);
    view->vlaLpars = store.make<tagVLA>(TYPE_VLA);
    for (int n = 0; n < 256; ++n)
        view->alChpidMap[n] = n;
    std::vector<uint8_t> img = encode(store, view);
    // The entries are four bytes each from offset 184, so entry 255 lies at 1204.
    for (uint32_t n = 0; n < 256; ++n)
        ASSERT_EQ(get32(img, 184 + 4 * n), n);
}

TEST(RecImage, LinkImageKeepsOnlyTheEntriesInUse)
{
    Store store;
    auto* link = store.make<tagLINK>(TYPE_LINK);
    link->lpSwitch = store.make<tagSWITCH>(TYPE_SWITCH);
    link->lPortCount = 2;
    link->lpPorts[0] = store.make<tagPORT>(TYPE_PORT);
    link->lpPorts[1] = store.make<tagPORT>(TYPE_PORT);
    link->lSubCount = 1;
    link->lpSubs[0] = store.make(TYPE_CUINT);
    link->aulConnMasks[0] = 0x11223344;
    link->line.lPointCount = 3;
    link->lLane = 7;
    std::vector<uint8_t> img = encode(store, link);
    // Unused array entries are left out and what follows moves up. Of 32 ports 2 are used,
    // dropping 30 * 4 = 120 bytes, and of 64 subs 1 is used, dropping 63 * 4 = 252. The image thus
    // has 236 bytes, and a field behind both arrays lies 372 bytes before its full-size offset,
    // such as the first mask at 88 instead of 460.
    ASSERT_EQ(img.size(), 608u - 120 - 252);
    EXPECT_EQ(get32(img, 68), 2u);
    EXPECT_EQ(get32(img, 76), refOf(&link->lpPorts[1]->cm.hdr));
    EXPECT_EQ(get32(img, 80), 1u);
    EXPECT_EQ(get32(img, 84), refOf(link->lpSubs[0]));
    EXPECT_EQ(get32(img, 460 - 372), 0x11223344u);
    EXPECT_EQ(get32(img, 520 - 372), 3u);
    EXPECT_EQ(get32(img, 600 - 372), 7u);

    auto* back = reinterpret_cast<tagLINK*>(read(store, img));
    EXPECT_EQ(back->lpPorts[1], link->lpPorts[1]);
    // Entry 2 has no bytes in the image, so the decoder must leave it null instead of taking the
    // sub count that follows the two ports.
    EXPECT_EQ(back->lpPorts[2], nullptr);
    EXPECT_EQ(back->lpSubs[0], link->lpSubs[0]);
    EXPECT_EQ(back->lpSubs[1], nullptr);
    EXPECT_EQ(back->aulConnMasks[0], 0x11223344u);
    EXPECT_EQ(back->lLane, 7);
}

TEST(RecImage, PathWithThreeCableEndsHasItsNumberAt76)
{
    Store store;
    auto* path = store.make<tagPATH>(TYPE_PATH);
    path->lpMachine = store.make<tagMACHINE>(TYPE_MACHINE);
    path->vlaPathHChpids = store.make<tagVLA>(TYPE_VLA);
    path->lConnCount = 3;
    for (int i = 0; i < 3; ++i)
        path->lpSubs[i] = store.make(TYPE_CONNECTOR);
    path->lNumber = 0x1A;
    path->line.lPointCount = 2;
    std::vector<uint8_t> img = encode(store, path);
    // Three of the 64 entries are used, so 61 * 4 = 244 bytes go and 180 remain. The entries fill
    // 64 to 75, which brings the number from 320 down to 76.
    ASSERT_EQ(img.size(), 424u - 4 * 61);
    EXPECT_EQ(get32(img, 72), refOf(path->lpSubs[2]));
    EXPECT_EQ(get32(img, 76), 0x1Au);
    EXPECT_EQ(get32(img, 80), 2u);
}

TEST(RecImage, TextsAndReservedBytesAreKeptWhole)
{
    Store store;
    auto* ca = store.make<tagCA>(TYPE_CA);
    ca->lpCASegment = store.make<tagSEGMENT>(TYPE_SEGMENT);
    ca->vlaCuInts = store.make<tagVLA>(TYPE_VLA);
    // Sixteen letters and the NUL fill bytes 46 to 62 exactly, so the reserved byte at 63 shows
    // whether the text runs over.
    memcpy(ca->szName, "ABCDEFGHIJKLMNOP", 17);
    ca->abReserved63[0] = 0x5A;
    ca->abReserved72[19] = 0xA5;
    std::vector<uint8_t> img = encode(store, ca);
    EXPECT_EQ(memcmp(img.data() + 46, "ABCDEFGHIJKLMNOP", 17), 0);
    EXPECT_EQ(img[63], 0x5A);
    EXPECT_EQ(img[91], 0xA5);

    // A file's bytes behind a text's NUL and in reserved ranges come back unchanged.
    memcpy(img.data() + 46, "AB\0junk", 7);
    for (uint32_t b = 72; b < 92; ++b)
        img[b] = static_cast<uint8_t>(b);
    // The spoiled bytes pass through a record in memory and out again, so a decoder that stopped
    // at the NUL or skipped the reserved ranges would fail here.
    EXPECT_EQ(body(encode(store, read(store, img))), body(img));
}

TEST(RecImage, ConnectorsReservedRangesSurviveARoundTrip)
{
    Store store;
    auto* con = store.make<tagCONNECTOR>(TYPE_CONNECTOR);
    std::vector<uint8_t> img = encode(store, con);
    // The first pair spells out its type so that the braces after it can take the same one. The
    // pattern b * 7, cut to a byte, differs between neighbours and is never zero in these ranges,
    // so lost or shifted bytes are noticed.
    for (auto [from, to] : {std::pair{276, 356}, {460, 468}, {472, 476}})
        for (int b = from; b < to; ++b)
            img[b] = static_cast<uint8_t>(b * 7);
    memcpy(img.data() + 162, "P1\0\x01\x02", 5);
    EXPECT_EQ(body(encode(store, read(store, img))), body(img));
}

TEST(RecImage, DirectorPortConfigurationIsRecomputedAfterReading)
{
    Store store;
    auto* dir = store.make<tagDIR>(TYPE_DIR);
    dir->vlaDirSocs = store.make<tagVLA>(TYPE_VLA);
    dir->lpHSwitch = store.make<tagHSWITCH>(TYPE_HSWITCH);
    std::vector<uint8_t> img = encode(store, dir);
    EXPECT_EQ(get32(img, 228), 0u);
    EXPECT_EQ(get32(img, 232), 0u);
    EXPECT_EQ(reinterpret_cast<tagDIR*>(read(store, img))->lpVisPortConfigSet, nullptr);

    dir->lpVisConfig = store.make<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
    // This pointer leads into the middle of another record, which a reference cannot express. The
    // image therefore keeps 0 at 232, and reading derives the pointer from lpVisConfig, giving
    // null when there is no configuration.
    dir->lpVisPortConfigSet = &dir->lpVisConfig->portConfigSet;
    img = encode(store, dir);
    EXPECT_EQ(get32(img, 228), refOf(&dir->lpVisConfig->hdr));
    EXPECT_EQ(get32(img, 232), 0u);
    auto* back = reinterpret_cast<tagDIR*>(read(store, img));
    EXPECT_EQ(back->lpVisConfig, dir->lpVisConfig);
    EXPECT_EQ(back->lpVisPortConfigSet, &dir->lpVisConfig->portConfigSet);
}

TEST(RecImage, FieldsLieWhereTheFileFormatPutsThem)
{
    // One row sets a single field and names the image offset, the width in bytes and the value
    // expected there.
    struct Case {
        const char* what;
        uint32_t type;
        std::function<void(tagHEADER*)> set;
        uint32_t off;
        uint32_t width;
        uint32_t value;
    };
    // Values are read as little-endian numbers, texts included: "*In" with its NUL is the bytes 2A
    // 49 6E 00 and so 0x006E492A. The last row sets nothing, because the filler itself must leave
    // the status at HOBJS_INIT.
    const Case cases[] = {
        {"hidden director port", TYPE_DIRPORT, [](tagHEADER* r) { reinterpret_cast<tagDIRPORT*>(r)->lConnHidden = 1; },
         164, 4, 1},
        {"initial named view", TYPE_NAMEDVIEW, [](tagHEADER* r) { reinterpret_cast<tagNAMEDVIEW*>(r)->lInitial = 1; },
         92, 4, 1},
        {"named view name", TYPE_NAMEDVIEW,
         [](tagHEADER* r) { strcpy(reinterpret_cast<tagNAMEDVIEW*>(r)->szName, "*In"); }, 12, 4, 0x006E492A},
        {"control-unit port socket", TYPE_DIRSOC, [](tagHEADER* r) { reinterpret_cast<tagDIRSOC*>(r)->wFlags = 0x4; },
         44, 2, 0x4},
        {"shown controller", TYPE_CONTROLLER,
         [](tagHEADER* r) { reinterpret_cast<tagCONTROLLER*>(r)->place.rc.right = 10; }, 24, 4, 10},
        {"CHPID number", TYPE_HCHPID, [](tagHEADER* r) { reinterpret_cast<tagHCHPID*>(r)->ulChpid = 0x1A; }, 16, 4,
         0x1A},
        {"CHPID type", TYPE_HCHPID, [](tagHEADER* r) { reinterpret_cast<tagHCHPID*>(r)->ulType = 14; }, 48, 4, 14},
        {"CHPID access mode", TYPE_HCHPID, [](tagHEADER* r) { reinterpret_cast<tagHCHPID*>(r)->ulAccessMode = 4; }, 52,
         4, 4},
        {"CHPID channel subsystem", TYPE_HCHPID, [](tagHEADER* r) { reinterpret_cast<tagHCHPID*>(r)->ulCssId = 1; },
         200, 4, 1},
        {"device id", TYPE_HDEV, [](tagHEADER* r) { reinterpret_cast<tagHDEV*>(r)->ulDevId = 0x01000000; }, 16, 4,
         0x01000000},
        {"several channel subsystems", TYPE_HPROC,
         [](tagHEADER* r) { reinterpret_cast<tagHPROC*>(r)->eMultiCSS = 'Y'; }, 244, 4, 89},
        {"UPKO details need refreshing", TYPE_HUPKO,
         [](tagHEADER* r) { reinterpret_cast<tagHUPKO*>(r)->lDetailsNeedRefreshing = 1; }, 80, 4, 1},
        {"UPKO LC flag", TYPE_HUPKO, [](tagHEADER* r) { reinterpret_cast<tagHUPKO*>(r)->chLCFlag = 'Y'; }, 334, 1, 'Y'},
        {"port-configuration set", TYPE_HSWITCHCONFIG,
         [](tagHEADER* r) { reinterpret_cast<tagHSWITCHCONFIG*>(r)->portConfigSet.ulDefaultState = 'A'; }, 64, 4, 'A'},
        {"host status word", TYPE_HCS, [](tagHEADER*) {}, 12, 2, HOBJS_INIT},
    };
    for (const Case& c : cases) {
        Store store;
        tagHEADER* rec = store.make(c.type);
        Filler(store, 1).fill(rec);
        // The field is set after the random filling, which would otherwise overwrite it. The
        // filling supplies the references that a record needs to be encoded at all.
        c.set(rec);
        std::vector<uint8_t> img = encode(store, rec);
        ASSERT_FALSE(img.empty()) << c.what;
        uint32_t got = 0;
        for (uint32_t i = 0; i < c.width; ++i)
            got |= static_cast<uint32_t>(img[c.off + i]) << (8 * i);
        EXPECT_EQ(got, c.value) << c.what;
    }
}

TEST(RecImage, SavedStringImageEndsWithItsText)
{
    Store store;
    auto* str = reinterpret_cast<tagPSTRSLOT<16>*>(store.make(TYPE_PSTR___16));
    strcpy(str->szText, "ABC");
    std::vector<uint8_t> img = encode(store, str);
    // The 12-byte header is followed by three letters and the NUL, not by the whole 16-byte room.
    ASSERT_EQ(img.size(), 16u);
    EXPECT_EQ(memcmp(img.data() + 12, "ABC", 4), 0);

    // Reading leaves the slot's bytes behind the text as they were.
    auto* slot = reinterpret_cast<tagPSTRSLOT<16>*>(store.make(TYPE_PSTR___16));
    memset(slot->szText, 'x', sizeof slot->szText);
    // The slot is decoded directly because read would supply a zeroed one, where it could not be
    // seen whether the tail was left alone.
    ASSERT_EQ(recimage_decode(&slot->hdr, img.data(), 16, store.map()).err, RECIMG_OK);
    EXPECT_EQ(memcmp(slot->szText, "ABC\0xxxx", 8), 0);
}

TEST(RecImage, SizeClassBlocksConvertOnlyReferenceElements)
{
    Store store;
    auto* values = reinterpret_cast<tagPSCBLOCK<16>*>(store.make(TYPE_PSC____16));
    values->head.elemKind = cell(1);
    values->head.count = 3;
    // Plain values lie packed, 4 bytes each, as the block's kind says.
    auto* packed = reinterpret_cast<uint32_t*>(values->aElems);
    packed[0] = 1;
    packed[1] = 0xFFFFFFFF;
    packed[2] = 2;
    packed[3] = 4; // behind the count: not significant
    std::vector<uint8_t> img = encode(store, values);
    // The elements start at 20, behind the kind at 12 and the count at 16, and the image keeps
    // room for four of them whatever the count. Element 3 at offset 32 lies behind the count of 3,
    // so its 4 is written as 0.
    ASSERT_EQ(img.size(), 36u);
    EXPECT_EQ(get32(img, 12), 1u);
    EXPECT_EQ(get32(img, 16), 3u);
    EXPECT_EQ(get32(img, 24), 0xFFFFFFFFu);
    EXPECT_EQ(get32(img, 32), 0u);

    auto* refs = reinterpret_cast<tagPSCBLOCK<32>*>(store.make(TYPE_PSC____32));
    refs->head.elemKind = cell(0);
    refs->head.count = 4;
    // Five elements are set but the count is 4: entry 3 must come out as a reference at 32, while
    // entry 4 at 36 is written as zero and comes back as null.
    for (int i = 0; i < 5; ++i)
        refs->aElems[i] = reinterpret_cast<uintptr_t>(store.make(TYPE_CABLE));
    img = encode(store, refs);
    EXPECT_EQ(get32(img, 12), 0u);
    EXPECT_EQ(get32(img, 20 + 12), refOf(reinterpret_cast<tagHEADER*>(refs->aElems[3])));
    EXPECT_EQ(get32(img, 20 + 16), 0u);
    auto* back = reinterpret_cast<tagPSCBLOCK<32>*>(read(store, img));
    EXPECT_EQ(back->head.elemKind, cell(0));
    EXPECT_EQ(back->aElems[3], refs->aElems[3]);
    EXPECT_EQ(back->aElems[4], 0u);
}

// Refusals.

TEST(RecImage, EncodingRefusesWhatTheModelMustNotHold)
{
    // Each row damages one well-filled record and gives the error together with the image offset
    // that the result must name. For a count beyond its array this is the offset of the array: the
    // port count of a link lies at 68, yet 72 is expected.
    struct Case {
        const char* what;
        uint32_t type;
        std::function<void(Store&, tagHEADER*)> set;
        RECIMG err;
        uint32_t off;
    };
    const Case cases[] = {
        {"disallowed target", TYPE_CA,
         [](Store& s, tagHEADER* r) { reinterpret_cast<tagCA*>(r)->lpCASegment = s.make<tagSEGMENT>(TYPE_DA); },
         RECIMG_TARGET, 64},
        {"required reference null", TYPE_CA,
         [](Store&, tagHEADER* r) { reinterpret_cast<tagCA*>(r)->lpCASegment = nullptr; }, RECIMG_NULL, 64},
        {"unnumbered target", TYPE_CA,
         [](Store& s, tagHEADER* r) { s.refuseNo = reinterpret_cast<tagCA*>(r)->vlaCuInts->hdr.recno; },
         RECIMG_UNNUMBERED, 68},
        {"user field on a free slot", TYPE_UNIT,
         [](Store& s, tagHEADER* r) {
             // Entry 3 lies 3 * 4 = 12 bytes into the array at 80. The target is created as a
             // cable and then marked free, so the pointer still leads to valid memory and its type
             // alone is the fault.
             reinterpret_cast<tagUNIT*>(r)->lpUserFields[3] = s.make(TYPE_CABLE);
             reinterpret_cast<tagUNIT*>(r)->lpUserFields[3]->type = TYPE_FREE;
         },
         RECIMG_TARGET, 80 + 12},
        {"cable end on a wrong cable", TYPE_PORT,
         [](Store& s, tagHEADER* r) { reinterpret_cast<tagPORT*>(r)->cm.lpCable = s.make<tagCABLE>(TYPE_DA); },
         RECIMG_TARGET, 52},
        {"host object with an update pending", TYPE_HCU,
         [](Store&, tagHEADER* r) { reinterpret_cast<tagHCU*>(r)->wStatus = HOBJS_INIT | HOBJS_ADDED; }, RECIMG_STATUS,
         12},
        {"count beyond its array", TYPE_LINK,
         [](Store&, tagHEADER* r) { reinterpret_cast<tagLINK*>(r)->lPortCount = 33; }, RECIMG_COUNT, 72},
        {"negative count", TYPE_PORT, [](Store&, tagHEADER* r) { reinterpret_cast<tagPORT*>(r)->lLinkCount = -1; },
         RECIMG_COUNT, 188},
        {"partner counts beyond the array", TYPE_HCHPIDTYPE,
         [](Store&, tagHEADER* r) {
             // The two counts are taken together, 20 + 13 = 33 entries, against one array.
             reinterpret_cast<tagHCHPIDTYPE*>(r)->ulCouplingCount = 20;
             reinterpret_cast<tagHCHPIDTYPE*>(r)->ulCTCCount = 13;
         },
         RECIMG_COUNT, 64},
        {"unknown element kind", TYPE_PSC____16,
         [](Store&, tagHEADER* r) { reinterpret_cast<tagPSC*>(r)->elemKind = nullptr; }, RECIMG_ELEMKIND, 12},
        {"saved string without NUL", TYPE_PSTR___16,
         [](Store&, tagHEADER* r) { memset(reinterpret_cast<tagPSTRSLOT<16>*>(r)->szText, 'a', 16); }, RECIMG_TEXT, 12},
    };
    // With an index too, whose batch of references is taken after the
    // other fields: the first field at fault is named all the same.
    for (bool indexed : {false, true}) {
        for (const Case& c : cases) {
            // A new store per case keeps a refuseNo set by one row from affecting the next.
            Store store;
            tagHEADER* rec = store.make(c.type);
            Filler(store, 2).fill(rec);
            c.set(store, rec);
            std::vector<uint8_t> img(fieldtab_imageSize(c.type));
            RecImageResult r = recimage_encode(rec, indexed ? store.indexedMap() : store.map(), img.data(),
                                               static_cast<uint32_t>(img.size()));
            EXPECT_EQ(r.err, c.err) << c.what << (indexed ? " (indexed)" : "");
            EXPECT_EQ(r.imgOff, c.off) << c.what << (indexed ? " (indexed)" : "");
        }
    }
}

TEST(RecImage, EncodingNeedsATypeAndRoom)
{
    Store store;
    tagHEADER* ca = store.make(TYPE_CA);
    uint8_t img[92];
    // The record is still all zero, without its required segment, yet the lack of room is what
    // gets reported: the size is checked before the fields. One byte less than the 92 of this type
    // is enough.
    EXPECT_EQ(recimage_encode(ca, store.map(), img, 91).err, RECIMG_SPACE);
    ca->type = static_cast<OBJTYPEID>(81);
    EXPECT_EQ(recimage_encode(ca, store.map(), img, 92).err, RECIMG_NOTABLE);
    ca->type = TYPE_FREE;
    EXPECT_EQ(recimage_encode(ca, store.map(), img, 92).err, RECIMG_NOTABLE);
}

// A bad file image is refused, never trusted: each case changes one valid image.
TEST(RecImage, DecodingRefusesBadImages)
{
    // Here the fault is put into the bytes of a valid image, and decoding alone has to find it,
    // without resolving.
    struct Case {
        const char* what;
        uint32_t type;
        std::function<void(std::vector<uint8_t>&)> spoil;
        RECIMG err;
    };
    // The limits differ by cause: 33 ports exceed the 32 entries of a link and are a count error,
    // whereas 64 ends fit the array of a path but not the bytes present, which is a length error.
    const Case cases[] = {
        {"other type code", TYPE_LINK, [](std::vector<uint8_t>& i) { put32(i, 0, TYPE_PORT); }, RECIMG_TYPE},
        {"shorter than a header", TYPE_LINK, [](std::vector<uint8_t>& i) { i.resize(8); }, RECIMG_LENGTH},
        {"cut short", TYPE_LINK, [](std::vector<uint8_t>& i) { i.pop_back(); }, RECIMG_LENGTH},
        {"too long", TYPE_LINK, [](std::vector<uint8_t>& i) { i.push_back(0); }, RECIMG_LENGTH},
        {"count beyond its array", TYPE_LINK, [](std::vector<uint8_t>& i) { put32(i, 68, 33); }, RECIMG_COUNT},
        {"count beyond the image", TYPE_PATH, [](std::vector<uint8_t>& i) { put32(i, 60, 64); }, RECIMG_LENGTH},
        {"negative count", TYPE_SWITCH, [](std::vector<uint8_t>& i) { put32(i, 244, 0xFFFFFFFF); }, RECIMG_COUNT},
        {"host object with an update pending", TYPE_HDEV, [](std::vector<uint8_t>& i) { i[12] = 0x04; }, RECIMG_STATUS},
        {"element kind 2", TYPE_PSC____64, [](std::vector<uint8_t>& i) { put32(i, 12, 2); }, RECIMG_ELEMKIND},
        {"more elements than room", TYPE_PSC____16, [](std::vector<uint8_t>& i) { put32(i, 16, 5); }, RECIMG_COUNT},
        {"saved string without NUL", TYPE_PSTR___16, [](std::vector<uint8_t>& i) { i.back() = 'a'; }, RECIMG_TEXT},
        {"saved string beyond its room", TYPE_PSTR___16,
         [](std::vector<uint8_t>& i) {
             // Sixteen letters and a NUL make 17 bytes, one more than the slot holds. The refill
             // also overwrites the type code, which is put back so that the text is what fails.
             i.assign(12 + 17, 'a');
             put32(i, 0, TYPE_PSTR___16);
             i.back() = 0;
         },
         RECIMG_TEXT},
        {"saved string without text", TYPE_PSTR___16, [](std::vector<uint8_t>& i) { i.resize(12); }, RECIMG_TEXT},
    };
    for (const Case& c : cases) {
        Store store;
        tagHEADER* rec = store.make(c.type);
        Filler(store, 3).fill(rec);
        std::vector<uint8_t> img = encode(store, rec);
        c.spoil(img);
        // The slot has the type the case names, not the one the image claims, which is how a
        // changed type code can be noticed.
        tagHEADER* slot = store.make(c.type);
        EXPECT_EQ(recimage_decode(slot, img.data(), static_cast<uint32_t>(img.size()), store.map()).err, c.err)
            << c.what;
    }
}

TEST(RecImage, ResolvingChecksEveryReferenceRead)
{
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t off;
        std::function<uint32_t(Store&)> ref;
        RECIMG err;
    };
    // Targets are created late, when a case runs, because each case has its own store and a
    // reference means something only there. The type is captured by value since the outer call has
    // returned by then.
    auto refTo = [](uint32_t type) { return [type](Store& s) { return refOf(s.make(type)); }; };
    // The target type is an allowed one for a link, so the refusal has to come from the socket's
    // flag, with an error code of its own.
    auto internalSocket = [](Store& s) {
        auto* soc = s.make<tagDIRSOC>(TYPE_DIRSOC);
        soc->wFlags = DIRSOC_INTERNAL;
        return refOf(&soc->hdr);
    };
    const Case cases[] = {
        {"disallowed target", TYPE_CA, 64, refTo(TYPE_DA), RECIMG_TARGET},
        {"required reference null", TYPE_CA, 64, [](Store&) { return 0u; }, RECIMG_NULL},
        {"reference to no record", TYPE_CA, 64, [](Store&) { return 0x80FFFFFFu; }, RECIMG_BADREF},
        {"reference without bit 31", TYPE_VLA, 12, [](Store&) { return 5u; }, RECIMG_BADREF},
        {"array of something else", TYPE_VLA, 12, refTo(TYPE_CABLE), RECIMG_TARGET},
        {"link on an internal socket", TYPE_DIRLINK, 48, internalSocket, RECIMG_SOCKET},
        {"processor without channel-subsystem list", TYPE_HPROC, 240, [](Store&) { return 0u; }, RECIMG_NULL},
        {"director configuration of another type", TYPE_DIR, 228, refTo(TYPE_HSWITCH), RECIMG_TARGET},
        {"squeezed array entry of wrong type", TYPE_SWITCH, 248, refTo(TYPE_LINK), RECIMG_TARGET},
    };
    for (const Case& c : cases) {
        Store store;
        tagHEADER* rec = store.make(c.type);
        Filler(store, 4).fill(rec);
        // Arrays are shortened to their count, so a count of 1 makes sure that offset 248 is port
        // entry 0, whatever count the filler chose.
        if (c.type == TYPE_SWITCH)
            reinterpret_cast<tagSWITCH*>(rec)->lPortCount = 1;
        std::vector<uint8_t> img = encode(store, rec, RECIMG_OK);
        put32(img, c.off, c.ref(store));
        tagHEADER* slot = store.make(c.type);
        // Decoding must accept the changed image, as it does not judge references. That is left to
        // recimage_resolve, which can run once the targets exist.
        ASSERT_EQ(recimage_decode(slot, img.data(), static_cast<uint32_t>(img.size()), store.map()).err, RECIMG_OK)
            << c.what;
        RecImageResult r = recimage_resolve(slot, store.map());
        EXPECT_EQ(r.err, c.err) << c.what;
        if (c.err != RECIMG_OK) {
            EXPECT_EQ(r.imgOff, c.off) << c.what;
            char name[64];
            // The table gives a dotted name, of which the result's field carries the last part, so
            // the comparison starts behind the last dot.
            EXPECT_STREQ(r.field->name, strrchr(fieldtab_fieldName(c.type, c.off, name, sizeof name), '.') + 1);
        }
    }
}

TEST(RecImage, HeaderOfAnImage)
{
    // The type is in bytes 0 to 3 and the record number in bytes 4 to 7, low byte first: 0x59 and
    // 0x01 give 0x159, which is 345. The last four bytes are not reported, but an image of 11
    // bytes is still refused as shorter than a header.
    uint8_t img[12] = {7, 0, 0, 0, 0x59, 0x01, 0, 0, 1, 2, 3, 4};
    uint32_t type = 0;
    uint32_t recno = 0;
    ASSERT_TRUE(recimage_header(img, 12, &type, &recno));
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(recno, 345u);
    EXPECT_FALSE(recimage_header(img, 11, &type, &recno));
}

} // namespace

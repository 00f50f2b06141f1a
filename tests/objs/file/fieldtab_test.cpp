#include "objs/fieldtab.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "objs/records.h"

namespace {

// Image size of every record type as the file format fixes it (record sizes of
// the relocation table; size-class blocks: payload capacity + 20; saved
// strings: header + text room).
const std::map<uint32_t, uint32_t> kImageSizes = {
    {TYPE_CA, 92},
    {TYPE_CABLE, 96},
    {TYPE_CONNECTOR, 476},
    {TYPE_CONTROLLER, 300},
    {TYPE_CTRLUNIT, 40},
    {TYPE_CUINT, 216},
    {TYPE_DA, 76},
    {TYPE_DEVICE, 32},
    {TYPE_DEVINT, 84},
    {TYPE_DIR, 272},
    {TYPE_DIRASSOC, 28},
    {TYPE_DIRLINK, 148},
    {TYPE_DIRPORT, 176},
    {TYPE_DIRSOC, 92},
    {TYPE_DOMAIN, 28},
    {TYPE_TAMBOLINK, 28},
    {TYPE_HCHPID, 264},
    {TYPE_HCHPIDPART, 36},
    {TYPE_HCU, 244},
    {TYPE_HCUCHPID, 56},
    {TYPE_HCUPROC, 124},
    {TYPE_HDEV, 204},
    {TYPE_HDEVOS, 40},
    {TYPE_HDEVOSPARM, 44},
    {TYPE_HDEVOSTEMP, 60},
    {TYPE_HDEVPROC, 44},
    {TYPE_HEDT, 64},
    {TYPE_HESOTERIC, 40},
    {TYPE_HUPKO, 384},
    {TYPE_HOPSYS, 88},
    {TYPE_HOS, 268},
    {TYPE_HOSINT, 188},
    {TYPE_HPART, 136},
    {TYPE_HPORT, 184},
    {TYPE_HPROC, 324},
    {TYPE_HSWITCH, 172},
    {TYPE_LINK, 608},
    {TYPE_LPAR, 268},
    {TYPE_MACHINE, 112},
    {TYPE_OLDPANEL, 476},
    {TYPE_PATH, 424},
    {TYPE_PORT, 324},
    {TYPE_PSC____16, 36},
    {TYPE_PSC____32, 52},
    {TYPE_PSC____64, 84},
    {TYPE_PSC___128, 148},
    {TYPE_PSC___256, 276},
    {TYPE_PSC___512, 532},
    {TYPE_PSC__1024, 1044},
    {TYPE_PSC__2048, 2068},
    {TYPE_PSC__4096, 4116},
    {TYPE_PSC__8192, 8212},
    {TYPE_PSC_16384, 16404},
    {TYPE_PSC_32768, 130900},
    {TYPE_PSC_65536, 261780},
    {TYPE_PSC131072, 523540},
    {TYPE_PSC262144, 1047060},
    {TYPE_PSTR___16, 28},
    {TYPE_PSTR___32, 44},
    {TYPE_PSTR___64, 76},
    {TYPE_PSTR__128, 140},
    {TYPE_PSTR__256, 268},
    {TYPE_SEGMENT, 100},
    {TYPE_STRINGTYPE, 1984},
    {TYPE_SUBSYSTEM, 48},
    {TYPE_SUBSYSTYPE, 6220},
    {TYPE_SWITCH, 1132},
    {TYPE_UNIT, 252},
    {TYPE_VIEW, 1244},
    {TYPE_VLA, 16},
    {TYPE_NAMEDVIEW, 388},
    {TYPE_HSWITCHCONFIG, 17528},
    {TYPE_MATRIXSET, 64},
    {TYPE_CABINET, 668},
    {TYPE_PANEL, 212},
    {TYPE_HCHPIDTYPE, 200},
    {TYPE_CUINTCU, 128},
    {TYPE_HCS, 164},
    {TYPE_PCS, 92},
};

std::vector<uint32_t> uf(uint32_t at)
{
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 20; ++i)
        v.push_back(at + 4 * i);
    return v;
}

std::vector<uint32_t> join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Image offsets of the reference fields of every type with references, as the
// relocation schema lists them: single references, each of the 20 user
// fields, and the first entry of each counted array. Cable ends add 52 and 56.
const std::vector<uint32_t> kCableEnd = {52, 56};
const std::map<uint32_t, std::vector<uint32_t>> kRefOffsets = {
    {TYPE_CA, {64, 68}},
    {TYPE_CABLE, {48}},
    {TYPE_CONNECTOR, join({kCableEnd, uf(196), {356, 360, 364}})},
    {TYPE_CONTROLLER, join({uf(80), {240, 244}})},
    {TYPE_CTRLUNIT, {12, 16, 20, 24}},
    {TYPE_CUINT, join({kCableEnd, {176, 180, 184}})},
    {TYPE_DA, {64, 68}},
    {TYPE_DEVICE, {20, 24}},
    {TYPE_DEVINT, {64, 68}},
    {TYPE_DIR, join({uf(48), {208, 212, 228}})},
    {TYPE_DIRASSOC, {16, 20}},
    {TYPE_DIRLINK, {48, 52}},
    {TYPE_DIRPORT, join({kCableEnd, {156, 160}})},
    {TYPE_DIRSOC, {48, 52, 56}},
    {TYPE_DOMAIN, {12, 20}},
    {TYPE_TAMBOLINK, {12}},
    {TYPE_HCHPID, {20, 24, 28, 32, 36, 40, 44}},
    {TYPE_HCHPIDPART, {16, 20}},
    {TYPE_HCU, {20, 24, 28, 32, 36}},
    {TYPE_HCUCHPID, {16, 20}},
    {TYPE_HCUPROC, {16, 20}},
    {TYPE_HDEV, {20, 24, 28, 32, 36, 40, 120}},
    {TYPE_HDEVOS, {16, 20, 24}},
    {TYPE_HDEVOSTEMP, {48}},
    {TYPE_HDEVPROC, {16, 20}},
    {TYPE_HEDT, {20, 24}},
    {TYPE_HESOTERIC, {24, 28, 32}},
    {TYPE_HOPSYS, {24, 28, 32}},
    {TYPE_HOS, join({uf(64), {224, 228, 232}})},
    {TYPE_HOSINT, join({kCableEnd, {176, 180}})},
    {TYPE_HPART, {24, 28, 32, 36, 40}},
    {TYPE_HPORT, {20, 24, 28, 32, 36}},
    {TYPE_HPROC, {24, 28, 32, 36, 40, 44, 240}},
    {TYPE_HSWITCH, {20, 24, 88}},
    {TYPE_LINK, {64, 72, 204}},
    {TYPE_LPAR, join({uf(44), {204, 208}})},
    {TYPE_MACHINE, {52, 56, 60}},
    {TYPE_OLDPANEL, join({uf(184), {344}})},
    {TYPE_PATH, {52, 56, 64}},
    {TYPE_PORT, join({kCableEnd, {176, 180, 188}})},
    {TYPE_SEGMENT, {64, 68, 72, 76}},
    {TYPE_SUBSYSTEM, {12, 16}},
    {TYPE_SWITCH, join({uf(84), {248, 380}})},
    {TYPE_UNIT, join({uf(80), {240, 244}})},
    {TYPE_VIEW, join({uf(12), {172, 176, 180}})},
    {TYPE_VLA, {12}},
    {TYPE_NAMEDVIEW, {72, 76, 80, 84, 124, 132}},
    {TYPE_HSWITCHCONFIG, {24}},
    {TYPE_MATRIXSET, {48, 52, 56}},
    {TYPE_CABINET, join({uf(148), {316}})},
    {TYPE_PANEL, {84, 88}},
    {TYPE_HCHPIDTYPE, {64}},
    {TYPE_CUINTCU, {12, 16, 20}},
    {TYPE_HCS, {20, 24}},
    {TYPE_PCS, {44}},
};

// A table's fields with blocks expanded; offsets from the record's start.
struct FlatField {
    const RecField* f;
    uint32_t imgOff;
};

void flatten(const RecTable& t, uint32_t base, std::vector<FlatField>& out)
{
    for (uint32_t i = 0; i < t.fieldCount; ++i) {
        const RecField& f = t.fields[i];
        if (f.kind != RFK_BLOCK) {
            out.push_back({&f, base + f.imgOff});
            continue;
        }
        for (uint32_t k = 0; k < f.imgWidth / f.block->imageSize; ++k)
            flatten(*f.block, base + f.imgOff + k * f.block->imageSize, out);
    }
}

std::vector<FlatField> flat(uint32_t type)
{
    std::vector<FlatField> v;
    flatten(*fieldtab_get(type), 0, v);
    return v;
}

TEST(FieldTab, EveryTypeHasATableOfItsImageSize)
{
    EXPECT_EQ(kImageSizes.size(), OBJTYPE_LAST - OBJTYPE_FIRST + 1);
    for (const auto& [type, size] : kImageSizes) {
        const RecTable* t = fieldtab_get(type);
        ASSERT_NE(t, nullptr) << type;
        EXPECT_EQ(t->type, type);
        EXPECT_EQ(t->imageSize, size) << t->name;
        EXPECT_EQ(fieldtab_imageSize(type), size);
    }
    for (uint32_t type : {0u, 1u, 81u, 200u}) {
        EXPECT_EQ(fieldtab_get(type), nullptr);
        EXPECT_EQ(fieldtab_imageSize(type), 0u);
    }
}

TEST(FieldTab, FieldsCoverTheImageExactlyOnce)
{
    for (const auto& [type, size] : kImageSizes) {
        std::vector<int> cover(size, 0);
        for (const FlatField& x : flat(type)) {
            ASSERT_LE(x.imgOff + x.f->imgWidth, size) << fieldtab_get(type)->name << "." << x.f->name;
            for (uint32_t b = x.imgOff; b < x.imgOff + x.f->imgWidth; ++b)
                ++cover[b];
        }
        for (uint32_t b = 0; b < size; ++b)
            ASSERT_EQ(cover[b], 1) << fieldtab_get(type)->name << " byte " << b;
    }
}

TEST(FieldTab, StructsHaveNoImplicitPadding)
{
    // Each struct's bytes are exactly its members' bytes, the alignment fillers included.
    for (const auto& [type, size] : kImageSizes) {
        const RecTable* t = fieldtab_get(type);
        EXPECT_TRUE(fieldtab_tiles(*t)) << t->name;
        EXPECT_EQ(t->memSize % 8, 0u) << t->name;
    }
}

TEST(FieldTab, ReferenceFieldsAreThoseOfTheRelocationSchema)
{
    for (const auto& [type, size] : kImageSizes) {
        std::vector<uint32_t> refs;
        for (const FlatField& x : flat(type)) {
            if (x.f->kind == RFK_REF || x.f->kind == RFK_REFARRAY)
                refs.push_back(x.imgOff);
            if (x.f->kind == RFK_USERFIELDS)
                for (uint32_t i = 0; i < 20; ++i)
                    refs.push_back(x.imgOff + 4 * i);
        }
        auto it = kRefOffsets.find(type);
        EXPECT_EQ(refs, it != kRefOffsets.end() ? it->second : std::vector<uint32_t>{}) << fieldtab_get(type)->name;
    }
}

TEST(FieldTab, HostObjectsCheckTheirStatusWord)
{
    for (uint32_t type : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34, 35, 36, 37, 73, 79}) {
        uint32_t img = 0;
        uint32_t mem = 0;
        const RecField* f = fieldtab_fieldAt(type, 12, &img, &mem);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->flags & RFF_HOBJ_STATUS, RFF_HOBJ_STATUS) << type;
        EXPECT_EQ(f->imgWidth, 2u);
    }
    uint32_t img = 0;
    uint32_t mem = 0;
    EXPECT_EQ(fieldtab_fieldAt(TYPE_HUPKO, 12, &img, &mem)->flags & RFF_HOBJ_STATUS, 0);
    EXPECT_EQ(fieldtab_fieldAt(TYPE_HCHPIDTYPE, 12, &img, &mem)->flags & RFF_HOBJ_STATUS, 0);
}

TEST(FieldTab, FieldAtFindsTheMemberBehindAnImageOffset)
{
    struct Case {
        uint32_t type;
        uint32_t imgOff;
        uint32_t fieldImgOff;
        size_t memOff;
    };
    const Case cases[] = {
        {TYPE_CONTROLLER, 24, 16, offsetof(tagCONTROLLER, place.rc)}, // the visible-object word
        {TYPE_CUINT, 53, 52, offsetof(tagCUINT, cm.lpCable)},
        {TYPE_PATH, 330, 328, offsetof(tagPATH, line.aPoints)},
        {TYPE_SUBSYSTYPE, 1056 + 24 * 3 + 9, 1056 + 24 * 3 + 8, offsetof(tagSUBSYSTYPE, aCAs[3].lAllowed)},
        {TYPE_HSWITCHCONFIG, 64, 64, offsetof(tagHSWITCHCONFIG, portConfigSet.ulDefaultState)},
        {TYPE_PSC____32, 16, 16, offsetof(tagPSCBLOCK<32>, head.count)},
    };
    for (const Case& c : cases) {
        uint32_t img = 0;
        uint32_t mem = 0;
        ASSERT_NE(fieldtab_fieldAt(c.type, c.imgOff, &img, &mem), nullptr) << c.type;
        EXPECT_EQ(img, c.fieldImgOff) << c.type;
        EXPECT_EQ(mem, c.memOff) << c.type;
    }
    uint32_t img = 0;
    uint32_t mem = 0;
    EXPECT_EQ(fieldtab_fieldAt(TYPE_CA, 92, &img, &mem), nullptr);
    EXPECT_EQ(fieldtab_fieldAt(81, 0, &img, &mem), nullptr);
}

TEST(FieldTab, DiagnosticNamesFollowTheMemberPath)
{
    char buf[80];
    EXPECT_STREQ(fieldtab_fieldName(TYPE_CUINT, 52, buf, sizeof buf), "TYPE_CUINT.cm.lpCable");
    EXPECT_STREQ(fieldtab_fieldName(TYPE_CA, 64, buf, sizeof buf), "TYPE_CA.lpCASegment");
    EXPECT_STREQ(fieldtab_fieldName(TYPE_SUBSYSTYPE, 1056 + 24 * 3, buf, sizeof buf),
                 "TYPE_SUBSYSTYPE.aCAs[3].szLabel");
    EXPECT_STREQ(fieldtab_fieldName(TYPE_HCHPID, 200, buf, sizeof buf), "TYPE_HCHPID.ulCssId");
    EXPECT_STREQ(fieldtab_fieldName(TYPE_CA, 500, buf, sizeof buf), "TYPE_CA+500");
    EXPECT_STREQ(fieldtab_fieldName(99, 0, buf, sizeof buf), "99 = unknown");
    EXPECT_STREQ(fieldtab_fieldName(TYPE_CUINT, 52, buf, 12), "TYPE_CUINT.");
}

const RecField& fieldAt(uint32_t type, uint32_t imgOff)
{
    uint32_t img = 0;
    uint32_t mem = 0;
    return *fieldtab_fieldAt(type, imgOff, &img, &mem);
}

TEST(FieldTab, ReferenceChecks)
{
    HEADER segment{TYPE_SEGMENT, 0, nullptr};
    HEADER da{TYPE_DA, 0, nullptr};
    HEADER freeSlot{TYPE_FREE, 0, nullptr};
    HEADER vla{TYPE_VLA, 0, nullptr};
    tagDIRSOC internal{};
    internal.hdr.type = TYPE_DIRSOC;
    internal.wFlags = DIRSOC_INTERNAL;
    tagDIRSOC external{};
    external.hdr.type = TYPE_DIRSOC;
    const auto* in = reinterpret_cast<const tagHEADER*>(&internal);
    const auto* ex = reinterpret_cast<const tagHEADER*>(&external);
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t imgOff;
        const tagHEADER* target;
        RECCHECK expected;
    };
    const Case cases[] = {
        {"allowed target", TYPE_CA, 64, &segment, RECCHECK_OK},
        {"disallowed target", TYPE_CA, 64, &da, RECCHECK_TARGET},
        {"required reference null", TYPE_CA, 64, nullptr, RECCHECK_NULL},
        {"any record", TYPE_CUINTCU, 12, &da, RECCHECK_OK},
        {"any record but a free slot", TYPE_CUINTCU, 12, &freeSlot, RECCHECK_TARGET},
        {"nullable", TYPE_CUINT, 180, nullptr, RECCHECK_OK},
        {"block field of a cable end", TYPE_PORT, 52, &da, RECCHECK_TARGET},
        {"user field", TYPE_UNIT, 80 + 4 * 19, &da, RECCHECK_OK},
        {"connector panel of wrong type", TYPE_CONNECTOR, 356, &da, RECCHECK_TARGET},
        {"old panel patchports of wrong type", TYPE_OLDPANEL, 344, &da, RECCHECK_TARGET},
        {"channel subsystems of a processor null", TYPE_HPROC, 240, nullptr, RECCHECK_NULL},
        {"channel subsystems", TYPE_HPROC, 240, &vla, RECCHECK_OK},
        {"director link on an internal socket", TYPE_DIRLINK, 48, in, RECCHECK_SOCKET},
        {"director link on an external socket", TYPE_DIRLINK, 48, ex, RECCHECK_OK},
        {"unbound physical device", TYPE_DEVICE, 24, nullptr, RECCHECK_OK},
        {"unbound view", TYPE_VIEW, 176, nullptr, RECCHECK_OK},
        {"named view that saved no selection", TYPE_NAMEDVIEW, 132, nullptr, RECCHECK_OK},
        {"named view without its machines", TYPE_NAMEDVIEW, 80, nullptr, RECCHECK_NULL},
        {"size-class block of an array", TYPE_VLA, 12, &segment, RECCHECK_TARGET},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldtab_checkRef(fieldAt(c.type, c.imgOff), c.target), c.expected) << c.what;
}

} // namespace

#include "objs/objtypes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "objs/fieldtab.h"

#include "support/pools_fixture.h"

namespace {

using kwbtest::PoolsTest;

// Code, enumerator, pool name, declared records per block, image record size
// and the slots per block the block rule gives, in pool order.
const char* const kTypeTable = R"(
2 TYPE_CA CA 4096 92 177
3 TYPE_CABLE Cable 1024 96 170
4 TYPE_CONNECTOR Connector 16384 476 34
5 TYPE_CONTROLLER Controller 512 300 54
6 TYPE_CTRLUNIT Ctrlunit 16384 40 408
7 TYPE_CUINT CuInt 8192 216 75
8 TYPE_DA DA 4096 76 215
9 TYPE_DEVICE Device 2048 32 511
10 TYPE_DEVINT DevInt 8192 84 194
11 TYPE_DIR Dir 64 272 60
12 TYPE_DIRASSOC DirAssoc 16384 28 584
13 TYPE_DIRLINK DirLink 16384 148 110
14 TYPE_DIRPORT DirPort 16384 176 92
15 TYPE_DIRSOC DirSoc 16384 92 177
16 TYPE_DOMAIN Domain 16384 28 584
17 TYPE_TAMBOLINK TamboLink 16384 28 584
18 TYPE_HCHPID HChpid 16384 264 61
19 TYPE_HCHPIDPART HChpidPart 16384 36 454
20 TYPE_HCU HCu 16384 244 67
21 TYPE_HCUCHPID HCuChpid 16384 56 292
22 TYPE_HCUPROC HCuProc 16384 124 131
23 TYPE_HDEV HDev 16384 204 80
24 TYPE_HDEVOS HDevOS 16384 40 408
25 TYPE_HDEVOSPARM HDevOSParm 192 44 192
26 TYPE_HDEVOSTEMP HDevOSTemp 64 60 64
30 TYPE_HDEVPROC HDevProc 16384 44 371
27 TYPE_HEDT HEDT 32 64 32
28 TYPE_HESOTERIC HEsoteric 64 40 64
31 TYPE_HUPKO HUpko 16 384 16
29 TYPE_HOPSYS HOpsys 16 88 16
32 TYPE_HOS Hos 512 268 61
33 TYPE_HOSINT HosInt 2048 188 86
34 TYPE_HPART HPart 16384 136 120
35 TYPE_HPORT HPort 2048 184 88
36 TYPE_HPROC HProc 16384 324 50
37 TYPE_HSWITCH HSwitch 64 172 64
38 TYPE_LINK Link 256 608 26
39 TYPE_LPAR Lpar 16384 268 61
40 TYPE_MACHINE Machine 16384 112 146
41 TYPE_OLDPANEL OldPanel 32 476 32
42 TYPE_PATH Path 16384 424 38
43 TYPE_PORT Port 256 324 50
44 TYPE_PSC____16 PSC____16 16384 36 454
45 TYPE_PSC____32 PSC____32 16384 52 314
46 TYPE_PSC____64 PSC____64 16384 84 194
47 TYPE_PSC___128 PSC___128 16384 148 110
48 TYPE_PSC___256 PSC___256 16384 276 59
49 TYPE_PSC___512 PSC___512 16384 532 30
50 TYPE_PSC__1024 PSC__1024 16384 1044 15
51 TYPE_PSC__2048 PSC__2048 16384 2068 7
52 TYPE_PSC__4096 PSC__4096 16384 4116 3
53 TYPE_PSC__8192 PSC__8192 16384 8212 1
54 TYPE_PSC_16384 PSC_16384 16384 16404 1
55 TYPE_PSC_32768 PSC_32768 16384 130900 1
56 TYPE_PSC_65536 PSC_65536 16384 261780 1
57 TYPE_PSC131072 PSC131072 16384 523540 1
58 TYPE_PSC262144 PSC262144 16384 1047060 1
59 TYPE_PSTR___16 PSTR___16 1024 28 584
60 TYPE_PSTR___32 PSTR___32 512 44 371
61 TYPE_PSTR___64 PSTR___64 256 76 215
62 TYPE_PSTR__128 PSTR__128 128 140 116
63 TYPE_PSTR__256 PSTR__256 64 268 61
64 TYPE_SEGMENT Segment 1024 100 163
65 TYPE_STRINGTYPE StringType 128 1984 8
66 TYPE_SUBSYSTEM Subsystem 512 48 340
67 TYPE_SUBSYSTYPE SubsysType 128 6220 2
68 TYPE_SWITCH Switch 32 1132 14
69 TYPE_UNIT Unit 1024 252 64
70 TYPE_VIEW View 16384 1244 13
71 TYPE_VLA Vla 16384 16 1022
72 TYPE_NAMEDVIEW NamedView 2 388 2
73 TYPE_HSWITCHCONFIG HSwitchConfig 256 17528 1
74 TYPE_MATRIXSET MatrixSet 2 64 2
75 TYPE_CABINET Cabinet 32 668 24
76 TYPE_PANEL Panel 256 212 77
77 TYPE_HCHPIDTYPE HChpidType 32 200 32
78 TYPE_CUINTCU CuIntCu 256 128 127
79 TYPE_HCS HCS 256 164 99
80 TYPE_PCS PCS 256 92 177
)";

class TypeTable : public PoolsTest {};

// The first record of each pool fixes its slots per block from the image
// size, so the table is read back after one record per pool.
TEST_F(TypeTable, EntriesAndBlockGeometryInPoolOrder)
{
    std::ostringstream got;
    got << '\n';
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        const PoolDesc& d = op_poolDescs[i];
        PoolHdr* pool = op_getPoolHdr(d.type);
        op_allocObject(pool);
        EXPECT_EQ(pool->index, i);
        EXPECT_EQ(pool->recordSize, d.recordSize);
        EXPECT_EQ(pool->imageSize, d.imageSize);
        got << d.type << ' ' << d.enumName << ' ' << d.poolName << ' ' << d.declaredPerBlock << ' ' << d.imageSize
            << ' ' << pool->recordsPerBlock << '\n';
    }
    EXPECT_EQ(got.str(), kTypeTable);
}

TEST(TypeTableSlots, InMemorySlotHoldsTheWiderHeaderAndStaysAligned)
{
    for (const PoolDesc& d : op_poolDescs) {
        SCOPED_TRACE(d.poolName);
        EXPECT_GE(d.recordSize, d.imageSize + (sizeof(tagHEADER) - OBJHDR_IMAGE_SIZE));
        EXPECT_EQ(d.recordSize % 8, 0u);
    }
}

// The pools and the field tables describe one record each way.
TEST(TypeTableSlots, AgreeWithTheFieldTables)
{
    for (const PoolDesc& d : op_poolDescs) {
        SCOPED_TRACE(d.poolName);
        const RecTable* table = fieldtab_get(d.type);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->imageSize, d.imageSize);
        EXPECT_EQ(table->memSize, d.recordSize);
    }
}

TEST(TypeTableSlots, SizeClassAndStringSlots)
{
    for (int c = 0; c < PSC_CLASS_COUNT; ++c) {
        const PoolDesc& d = op_poolDescs[op_poolIndexOfType(static_cast<OBJTYPEID>(TYPE_PSC____16 + c))];
        EXPECT_EQ(d.imageSize, pscCapacity[c] + 20);
        // Room for the whole capacity as native pointers.
        EXPECT_EQ(d.recordSize, sizeof(tagPSC) + pscCapacity[c] / 4 * sizeof(void*));
    }
    for (int c = 0; c < PSTR_CLASS_COUNT; ++c) {
        const PoolDesc& d = op_poolDescs[op_poolIndexOfType(static_cast<OBJTYPEID>(TYPE_PSTR___16 + c))];
        EXPECT_EQ(d.recordSize, sizeof(tagHEADER) + pstrRoom[c]);
    }
    EXPECT_EQ(op_maxRecordSize(), op_poolDescs[op_poolIndexOfType(TYPE_PSC262144)].recordSize);
}

class TypeLookup : public PoolsTest {};

TEST_F(TypeLookup, UnknownCodesAndIndexesAreInternalFailures)
{
    for (uint32_t code : {0u, 1u, 81u, 0xFFFFFFFFu})
        EXPECT_INTERNAL_FAILURE(op_poolIndexOfType(static_cast<OBJTYPEID>(code))) << code;
    for (int32_t index : {-1, 79})
        EXPECT_INTERNAL_FAILURE(op_typeOfPoolIndex(index)) << index;
    EXPECT_INTERNAL_FAILURE(op_poolName(79));
    EXPECT_INTERNAL_FAILURE(op_countObjs(TYPE_FREE));
}

TEST_F(TypeLookup, IndexAndCodeRoundTrip)
{
    for (int32_t i = 0; i < OBJ_POOL_COUNT; ++i) {
        EXPECT_EQ(op_poolIndexOfType(op_typeOfPoolIndex(i)), i);
        EXPECT_EQ(op_getPoolHdrType(op_getPoolHdr(op_typeOfPoolIndex(i))), op_typeOfPoolIndex(i));
    }
    EXPECT_STREQ(op_poolName(op_poolIndexOfType(TYPE_HSWITCHCONFIG)), "HSwitchConfig");
}

} // namespace

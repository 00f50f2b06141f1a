/*
 * Checks the table that describes the record types and the conversion of host texts into C
 * strings. A four-character code is looked up to get a type number, and the number then leads to
 * the row with size, host type and cache name. Both lookups have a defined answer for input they
 * don't know.
 */
#include "hi/rhlhtype.h"

#include <cstring>

#include <gtest/gtest.h>

#include "objs/objtypes.h"

namespace {

TEST(RHLHType, TheThirtyTwoRecordTypes)
{
    struct Row {
        const char* code;
        int32_t size;
        uint32_t hostType;
        const char* cache;
    };
    // The order matters: type numbers start at 1, so type n is compared with entry n - 1.
    const Row rows[LHT_COUNT] = {
        {"IOI ", 368, 0, ""},
        {"PRI ", 216, TYPE_HPROC, "PRI"},
        {"PAI ", 84, TYPE_HPART, "PAI"},
        {"CPI ", 148, TYPE_HCHPID, "CPI"},
        {"CHI ", 32, TYPE_HCHPIDPART, "CHI"},
        {"IDI ", 128, 0, ""},
        {"PRQ ", 264, 0, ""},
        {"DVI ", 128, TYPE_HDEV, "DVI"},
        {"SWI ", 88, TYPE_HSWITCH, "SWI"},
        {"SCI ", 56, TYPE_HSWITCHCONFIG, "SCI"},
        {"POI ", 56, TYPE_HPORT, "POI"},
        {"PCI ", 1056, 0, "PCI"},
        {"CUI ", 108, TYPE_HCU, "CUI"},
        {"LCI ", 16, 0, ""},
        {"OSI ", 68, TYPE_HOPSYS, "OSI"},
        {"EDI ", 65, TYPE_HEDT, "EDI"},
        {"EGI ", 40, TYPE_HESOTERIC, "EGI"},
        {"GGI ", 40, 0, "GGI"},
        {"CAI ", 112, TYPE_HCUPROC, "CAI"},
        {"DAI ", 60, TYPE_HDEVPROC, "DAI"},
        {"COI ", 40, TYPE_HCUCHPID, "COI"},
        {"ODI ", 14940, TYPE_HDEVOS, "ODI"},
        {"CII ", 0, 0, ""},
        {"CXI ", 0, 0, ""},
        {"PLI ", 52, 0, ""},
        {"CTC ", 196, 0, ""},
        {"PRF ", 71, 0, ""},
        {"CUF ", 58, 0, ""},
        {"DVF ", 67, 0, ""},
        {"CSSI", 80, 79, "CSS"},
        {"CX2 ", 0, 0, ""},
        {"PL2 ", 0, 0, ""},
    };
    for (uint32_t type = 1; type <= LHT_COUNT; ++type) {
        const Row& r = rows[type - 1];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(rhLHTypeOfHOMRec(r.code), type);
        const RHLHTYPEROW* row = rhLHTypeRow(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->size, r.size);
        EXPECT_EQ(row->hostType, r.hostType);
        EXPECT_STREQ(row->cache, r.cache);
    }
    EXPECT_EQ(rhLHTypeOfHOMRec("PL2 "), 32u);
    EXPECT_EQ(rhLHTypeRow(32)->size, 0);
    EXPECT_EQ(rhLHTypeOfHOMRec("XYZ "), LHT_NONE);
    // CSS is the cache name in the CSSI row, not a record code, so it is not found.
    EXPECT_EQ(rhLHTypeOfHOMRec("CSS "), LHT_NONE);
    // Numbers on both sides of the range 1 to 32 give null.
    EXPECT_EQ(rhLHTypeRow(0), nullptr);
    EXPECT_EQ(rhLHTypeRow(33), nullptr);
}

TEST(RHLHType, HostTextsBecomeTrimmedTerminatedTexts)
{
    struct Case {
        const char* host;
        uint32_t n;
        const char local[10];
    };
    // Only trailing blanks go: an inner or leading one stays, and a full field keeps all 8
    // characters.
    const Case cases[] = {
        {"ABC     ", 8, {'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0}},
        {"ABCDEFGH", 8, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0, 0}},
        {"A B     ", 8, {'A', ' ', 'B', 0, 0, 0, 0, 0, 0, 0}},
        {"        ", 8, {0}},
        {" X", 2, {' ', 'X', 0}},
    };
    for (const Case& c : cases) {
        // Holds the longest text, its terminator and one byte to guard.
        char local[10];
        std::memset(local, 0x55, sizeof local);
        rh_hostTextToLH(local, c.host, c.n);
        // Compares n + 1 bytes, so the rest of the field must be zeros too.
        EXPECT_EQ(std::memcmp(local, c.local, c.n + 1), 0) << c.host;
        EXPECT_EQ(static_cast<unsigned char>(local[c.n + 1]), 0x55u) << "past the text: " << c.host;
    }
}

} // namespace

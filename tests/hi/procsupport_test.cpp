// The processor support-level cache against the HOM server stand-in: when
// it asks the host, what the lookups answer from it, and the failures and
// short records that leave it as it was.
#include "hi/procsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "hi/rhproc.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/records_host.h"
#include "rh_builder_fixture.h"
#include "standin_fixture.h"
#include "support/assert_hook.h"

namespace procsupporttest {

using kwbtest::builderText;

// Host-form offsets of a PRQ record.
constexpr uint32_t LEVEL = 24, EC = 88, HELP_KEY = 96, NULL_CANDIDATES = 125, CASCADING = 127, PCHID = 165,
                   CSS_LIMIT = 166, EXTRA_SETS = 167, TYPE_FLAGS = 188, TYPE_STRIDE = 20, DEVICES_SET0 = 808,
                   DEVICES_SET1 = 820, PARTITIONS = 152;

struct Level {
    const char* type;
    const char* model;
    const char* level;
    const char* ec;
};

HomRecord record(const Level& l, uint32_t size = RH_PRQ_SIZE)
{
    HomRecord r = kwbtest::builderRecord("PRQ ", size);
    builderText(r, 8, l.type);
    builderText(r, 16, l.model);
    builderText(r, LEVEL, l.level, 64);
    builderText(r, EC, l.ec);
    builderText(r, HELP_KEY, (std::string("H") + l.level).c_str());
    r[CASCADING] = 'Y';
    r[PCHID] = 'N';
    // Only the second level allows null device candidate lists.
    r[NULL_CANDIDATES] = std::string(l.level) == "L2" ? 'Y' : 'N';
    r[CSS_LIMIT] = 4;
    r[EXTRA_SETS] = 2;
    le_put32(r.data() + DEVICES_SET0, 65280);
    le_put32(r.data() + DEVICES_SET1, 65535);
    le_put32(r.data() + PARTITIONS, 60);
    // CHPID type 3: time-out yes, status detection no.
    r[TYPE_FLAGS + 2 * TYPE_STRIDE] = 'Y';
    r[TYPE_FLAGS + 2 * TYPE_STRIDE + 1] = 'N';
    return r;
}

class SupportLevels : public hitest::StandInTest {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        host().openForUpdate("USER1.UPKO01.WORK");
        for (const Level& l : std::vector<Level>{{"2964", "N30", "L1", "EC1"},
                                                 {"2964", "N30", "L2", "EC2"},
                                                 {"2964", "N63", "L2", "EC3"},
                                                 {"3906", "M01", "L9", "EC9"}})
            server().openUpko()->families["PRQ "][std::string(l.type) + l.model + l.level] = record(l);
        hiProcSupport_discard();
        server().clearLog();
    }
    void TearDown() override
    {
        hiProcSupport_discard();
        setKWBMode(KWBMODE_NORMAL);
        StandInTest::TearDown();
    }
    size_t queries()
    {
        size_t n = 0;
        for (const HomLoggedRequest& r : server().requests())
            n += r.function == HRB_QUERY && r.object == HRB_PROC ? 1 : 0;
        return n;
    }
    static std::string ec(const char* type, const char* model, const char* level)
    {
        char text[9] = "x";
        EXPECT_EQ(hiSupportLevelToECLevel(type, model, level, text), 0);
        return text;
    }
};

TEST_F(SupportLevels, TheHostIsAskedOncePerTypeModelAndNeverAfterAllProcessors)
{
    EXPECT_EQ(ec("2964", "N30", "L2"), "EC2");
    char level[HI_SUPPORT_LEVEL_SIZE];
    EXPECT_EQ(hiECLevelToSupportLevel("2964", "N30", "EC1", level), 0);
    EXPECT_STREQ(level, "L1");
    EXPECT_EQ(queries(), 1u);
    EXPECT_EQ(ec("2964", "N63", "L2"), "EC3");
    EXPECT_EQ(queries(), 2u);
    // An empty model asks for every processor, after which nothing is asked.
    EXPECT_EQ(ec("2964", "", "L1"), "");
    EXPECT_EQ(queries(), 3u);
    EXPECT_EQ(ec("3906", "M01", "L9"), "EC9");
    EXPECT_EQ(queries(), 3u);
}

TEST_F(SupportLevels, TheLevelListAlwaysAsksAndListsASharedLevelOnce)
{
    EXPECT_EQ(ec("2964", "N30", "L1"), "EC1");
    int32_t count = 0;
    char key[HI_HELP_KEY_SIZE] = "";
    ASSERT_EQ(hiProcSupportLevelCount("2964", "N30", &count, key), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(queries(), 2u);
    EXPECT_STREQ(key, "HL2     ");
    std::vector<std::string> levels;
    for (int32_t i = 0; i < count; ++i) {
        char level[HI_SUPPORT_LEVEL_SIZE];
        hiNextProcSupportLevel(level);
        levels.emplace_back(level);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"L1", "L2"}));
    // Of every model of the type, L2 of two models once.
    ASSERT_EQ(hiProcSupportLevelCount("2964", "", &count, key), 0);
    EXPECT_EQ(count, 2);
    // A list not taken to its end is the caller's bug.
    EXPECT_INTERNAL_FAILURE(hiProcSupportLevelCount("2964", "", &count, key));
    for (int32_t i = 0; i < count; ++i) {
        char level[HI_SUPPORT_LEVEL_SIZE];
        hiNextProcSupportLevel(level);
    }
}

TEST_F(SupportLevels, AFailedQueryKeepsTheCacheAndTheNextLookupAsksAgain)
{
    EXPECT_EQ(ec("2964", "N30", "L1"), "EC1");
    answer(HRB_QUERY, HRB_PROC, {}, HOM_FAILED, {"CBDA100I one", "CBDA101I two"});
    char text[9] = "x";
    EXPECT_TRUE(rh_failed(hiSupportLevelToECLevel("2964", "N63", "L2", text)));
    EXPECT_EQ(ec("2964", "N63", "L2"), "EC3");
    EXPECT_EQ(queries(), 3u);
    EXPECT_EQ(ec("2964", "N30", "L1"), "EC1");
    EXPECT_EQ(queries(), 3u);
}

TEST_F(SupportLevels, AShortRecordIsRefusedAndTheCacheStaysAsItWas)
{
    EXPECT_EQ(ec("2964", "N30", "L1"), "EC1");
    // Every field the conversion knows, but 20 bytes short of the record.
    answer(HRB_QUERY, HRB_PROC, {record({"2964", "N63", "L2", "EC3"}, 840), record({"2964", "N63", "L3", "EC4"}, 840)});
    char text[9] = "x";
    EXPECT_EQ(static_cast<uint32_t>(hiSupportLevelToECLevel("2964", "N63", "L2", text)), HI_RC_UNEXPECTED_OUTPUT);
    EXPECT_STREQ(text, "");
    // Nothing of the refused reply was kept: the next lookup asks again.
    EXPECT_EQ(ec("2964", "N63", "L2"), "EC3");
    EXPECT_EQ(queries(), 3u);
}

TEST_F(SupportLevels, FlagsAndLimitsComeFromTheMatchingRecordOnly)
{
    bool yes = false;
    EXPECT_EQ(hiProcSupportsCascading("2964", "N30", "L1", &yes), 0);
    EXPECT_TRUE(yes);
    EXPECT_EQ(hiProcSupportsPCHID("2964", "N30", "L1", &yes), 0);
    EXPECT_FALSE(yes);
    yes = true;
    EXPECT_EQ(hiProcSupportsCascading("2964", "N30", "L7", &yes), 0);
    EXPECT_FALSE(yes);
    EXPECT_EQ(hiProcSupportsNullDevCandList("2964", "N30", "L1", &yes), 0);
    EXPECT_FALSE(yes);
    EXPECT_EQ(hiProcSupportsNullDevCandList("2964", "N30", "L2", &yes), 0);
    EXPECT_TRUE(yes);

    uint8_t css = 99;
    EXPECT_EQ(hiProcMaxCSSNum("2964", "N30", "", &css), 0);
    EXPECT_EQ(css, 4);
    css = 99;
    EXPECT_EQ(hiProcMaxCSSNum("2964", "N30", "L7", &css), 0);
    EXPECT_EQ(css, 99);

    int32_t partitions = -1;
    EXPECT_EQ(hiProcTypeModelLimitations("2964", "N30", "L1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         &partitions),
              0);
    EXPECT_EQ(partitions, 60);
    uint8_t sets = 0;
    int32_t set0 = 0, set1 = 0;
    EXPECT_EQ(hiProcTypeModelLimitations("2964", "N30", "L1", &css, &sets, &set0, &set1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(set0, 65280);
    EXPECT_EQ(set1, 65535);
    for (const Level& unknown :
         std::vector<Level>{{"9999", "N30", "L1", ""}, {"2964", "X99", "L1", ""}, {"2964", "N30", "L7", ""}}) {
        partitions = -1;
        EXPECT_EQ(hiProcTypeModelLimitations(unknown.type, unknown.model, unknown.level, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, &partitions),
                  HI_RC_NO_SUPPORT_LEVEL)
            << unknown.type << unknown.model << unknown.level;
        EXPECT_EQ(partitions, -1);
    }
}

TEST_F(SupportLevels, TheChpidFlagsComeSwappedAndAMissingRecordLeavesThemUntouched)
{
    tagHPROC* p = proc("PROC1");
    std::strcpy(p->szProcUnit, "2964");
    std::strcpy(p->szProcModel, "N30");
    std::strcpy(p->szSupportLevel, "L1");
    tagHCHPID* c = chpid(p, 0x10, 0);
    c->ulType = 3;
    bool stadet = true, timeout = false;
    EXPECT_EQ(hiChpid_getStadetTimeout(c, &stadet, &timeout), 0);
    EXPECT_FALSE(stadet);
    EXPECT_TRUE(timeout);

    std::strcpy(p->szSupportLevel, "L7");
    stadet = true;
    timeout = true;
    EXPECT_EQ(hiChpid_getStadetTimeout(c, &stadet, &timeout), HI_RC_NO_SUPPORT_LEVEL);
    EXPECT_TRUE(stadet);
    EXPECT_TRUE(timeout);
}

TEST_F(SupportLevels, StandaloneEveryLookupAnswersStandaloneAndSendsNothing)
{
    setKWBMode(KWBMODE_STANDALONE);
    char text[9] = "x";
    EXPECT_EQ(hiSupportLevelToECLevel("2964", "N30", "L1", text), RH_RC_STANDALONE);
    bool yes = true;
    EXPECT_EQ(hiProcSupportsFCTC("2964", "N30", "L1", &yes), RH_RC_STANDALONE);
    int32_t partitions = -1;
    EXPECT_EQ(hiProcTypeModelLimitations("2964", "N30", "L1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         &partitions),
              RH_RC_STANDALONE);
    EXPECT_EQ(partitions, -1);
    int32_t count = 5;
    EXPECT_EQ(hiProcSupportLevelCount("2964", "N30", &count, nullptr), RH_RC_STANDALONE);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(server().requests().empty());
    // The cache is as it was: online, the first lookup asks.
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(ec("2964", "N30", "L1"), "EC1");
    EXPECT_EQ(queries(), 1u);
}

} // namespace procsupporttest

// The processor copy wizard's context without a sheet, on host-object
// fixtures: the set-up per source, the target limits when the host names
// none, the partition and CHPID maps and the resets a change of target or
// scenario makes.
#include "main/copywiz/copycontext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hi/hilink.h"
#include "hi/hproc.h"
#include "hostdlg_fixture.h"
#include "objs/obuhcp.h"
#include "support/assert_hook.h"
#include "support/host_model.h"

namespace maintest {
namespace {

// The tests build host objects directly and hand one to initForSource, then read the context's
// fields. No wizard runs, so what a page would do is done here by calling the context's methods or
// setting its fields.
class CopyContextTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so uow_startNull and uow_end both run
        // while the base fixture is set up.
        HostDialogTest::SetUp();
        uow_startNull(__FILE_NAME__, __LINE__);
    }
    void TearDown() override
    {
        uow_end("");
        HostDialogTest::TearDown();
    }
    // Makes an XMP processor with the given channel subsystems. Tests that need an SMP processor
    // call model.proc without the flag.
    tagHPROC* xmp(const char* id, std::initializer_list<uint32_t> cssIds)
    {
        tagHPROC* p = model.proc(id, true);
        for (uint32_t css : cssIds)
            model.cs(p, css);
        return p;
    }
    // One text per entry in map order, such as "LPB1=LPB1/1" for source name, target name and
    // number. A single comparison thus checks order, names and numbers together.
    static std::vector<std::string> sourceNames(const CopyProcPartContext& c)
    {
        std::vector<std::string> names;
        for (const PartitionMapEntry& e : c.partitionMap)
            names.push_back(std::string(e.sourcePartName) + "=" + e.targetPartName + "/" +
                            std::to_string(e.partNumber));
        return names;
    }
    // Returns the sort keys and not the bare numbers. The key is the channel subsystem times 100
    // hex plus the CHPID: CHPID 05 of CSS 1 gives 0x105.
    static std::vector<int32_t> chpidNumbers(const CopyProcPartContext& c)
    {
        std::vector<int32_t> numbers;
        for (const CopyChpidMapEntry& e : c.chpidMap)
            numbers.push_back(e.sortKey);
        return numbers;
    }

    kwbtest::HostModel model;
};

TEST_F(CopyContextTest, AnXMPProcessorOffersNoTypeModelAndGetsEveryChannelSubsystemOfTheSource)
{
    tagHPROC* source = xmp("PROCB", {0, 1, 2});
    std::strcpy(source->szProcUnit, "6438");
    // Given in lower case, so that the expected 6438-T01 shows the conversion as well as the
    // joining of unit and model.
    std::strcpy(source->szProcModel, "t01");
    std::strcpy(source->szSupportLevel, "H1");
    std::strcpy(source->szNetwork, "NET1");
    source->ulConfigMode = 1;
    CopyProcPartContext c;
    c.initForSource(&source->hdr);
    EXPECT_TRUE(c.sourceIsXMPProcessor);
    // Exactly one of the four source flags may hold, since they tell the kinds of copy apart.
    EXPECT_FALSE(c.sourceIsSMPProcessor || c.sourceIsChannelSubsystem || c.sourceIsPartition);
    // A whole processor is copied, so there is no single source channel subsystem and the id is
    // -1.
    EXPECT_EQ(c.sourceCSSId, -1);
    EXPECT_STREQ(c.newProcessor.createdCSSText, "Channel subsystem ID(s) 0, 1, 2 will be created.");
    EXPECT_EQ(c.newProcessor.channelSubsystemCount, 3);
    EXPECT_STREQ(c.newProcessor.typeModel, "6438-T01") << "the source's, in upper case";
    EXPECT_STREQ(c.newProcessor.supportLevel, "H1");
    EXPECT_STREQ(c.newProcessor.networkName, "NET1");
    EXPECT_EQ(c.newProcessor.configurationMode, 1);
    EXPECT_STREQ(c.newProcessor.id, "") << "the user types the id";
    EXPECT_EQ(c.partitionCount, 0) << "no partition mapping for an XMP copy";
}

// The source is one of two channel subsystems, each with a partition, so the map shows whether the
// context keeps to CSS 1. The target starts with the source's device limits although no target is
// chosen yet.
TEST_F(CopyContextTest, AChannelSubsystemKeepsItsDeviceLimitsAndNamesItselfByProcessorAndId)
{
    tagHPROC* proc = xmp("PROCB", {0, 1});
    tagHCS* css1 = reinterpret_cast<tagHCS*>(HCP_getHCS(HProc_getHCP(proc, 1)));
    // A different value per subchannel set, 1000 to 1003, so that a limit copied to the wrong set
    // would show.
    for (uint32_t set = 0; set < 4; ++set)
        css1->aulDevLimits[set] = 1000 + set;
    model.part(proc, "LPB1", 1, 1);
    model.part(proc, "LPB0", 0, 1);
    CopyProcPartContext c;
    c.initForSource(&css1->hdr);
    EXPECT_TRUE(c.sourceIsChannelSubsystem);
    EXPECT_EQ(c.sourceCSSId, 1);
    EXPECT_EQ(c.sourceProcessor, proc);
    EXPECT_STREQ(c.sourceName, "PROCB.1");
    EXPECT_EQ(sourceNames(c), (std::vector<std::string>{"LPB1=LPB1/1"})) << "only its own partitions";
    EXPECT_TRUE(c.partitionNamesReset);
    EXPECT_EQ(c.targetCSSId, COPYCTX_NO_TARGET_CSS);
    EXPECT_EQ(c.targetCSSMaxDevices, (std::array<int32_t, 4>{1000, 1001, 1002, 1003}));
}

// The context is filled with values that could stem from an earlier target, then loadTargetLimits
// runs. What it replaces, clears and leaves alone can be told apart because none of the old values
// equals an expected new one, apart from the two that must stay.
TEST_F(CopyContextTest, WithoutLimitsFromTheHostTheTargetGetsEightChannelSubsystemsAndItsTypesSetZero)
{
    struct Case {
        const char* type;
        int32_t set0;
    };
    // The first four types have a set-0 limit of their own. 2964 is not one of them, so it keeps
    // the 777 the limits held before the call.
    const Case cases[] = {{"6436", 64512}, {"6438", 64512}, {"6445", 65280}, {"6447", 65280}, {"2964", 777}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        tagHPROC* target = xmp("XMP1", {0, 1});
        std::strcpy(target->szProcUnit, k.type);
        std::strcpy(target->szProcModel, "A01");
        tagHPROC* source = model.proc("SMP1");
        CopyProcPartContext c;
        c.initForSource(&source->hdr);
        c.targetProcessor = target;
        c.targetLimits.maxDevices = {777, 5, 6, 7};
        c.targetLimits.additionalSubchannelSets = 2;
        c.targetLimits.maxPartitions = 15;
        // A channel subsystem chosen under the old limits must not survive the new ones, so both
        // its id and its name have to be cleared.
        c.targetCSSId = 1;
        std::strcpy(c.targetName, "XMP1.1");
        c.loadTargetLimits();
        EXPECT_EQ(c.targetLimits.maxChannelSubsystems, 8) << "ids 0 to 7";
        EXPECT_EQ(c.targetLimits.additionalSubchannelSets, 0);
        EXPECT_EQ(c.targetLimits.maxDevices, (std::array<int32_t, 4>{k.set0, 0, 0, 0}));
        EXPECT_EQ(c.targetLimits.maxPartitions, 15) << "left as it was";
        EXPECT_EQ(c.targetCSSId, COPYCTX_NO_TARGET_CSS);
        EXPECT_STREQ(c.targetName, "");
        EXPECT_EQ(c.targetCSSMaxDevices, (std::array<int32_t, 4>{k.set0, 0, 0, 0}));
    }
}

// Numbers decide the order when every partition has one; a single 0 switches the whole map to name
// order. The names and numbers are chosen so that the two orders differ.
TEST_F(CopyContextTest, PartitionsAreMappedInNumberOrderUnlessOneHasNoNumber)
{
    tagHPROC* numbered = model.proc("P1");
    model.part(numbered, "ZED", 0, 1);
    model.part(numbered, "ALPHA", 0, 3);
    model.part(numbered, "MID", 0, 2);
    CopyProcPartContext byNumber;
    byNumber.initForSource(&numbered->hdr);
    EXPECT_EQ(sourceNames(byNumber), (std::vector<std::string>{"ZED=ZED/1", "MID=MID/2", "ALPHA=ALPHA/3"}));
    EXPECT_STREQ(byNumber.sourceName, "P1");

    tagHPROC* mixed = model.proc("P2");
    model.part(mixed, "ZED", 0, 1);
    model.part(mixed, "ALPHA", 0, 3);
    model.part(mixed, "*", 0, 0);
    CopyProcPartContext byName;
    byName.initForSource(&mixed->hdr);
    // By number, ZED/1 would come before ALPHA/3. By name the asterisk sorts ahead of the letters,
    // then ALPHA, then ZED.
    EXPECT_EQ(sourceNames(byName), (std::vector<std::string>{"*=*/0", "ALPHA=ALPHA/3", "ZED=ZED/1"}));
    EXPECT_EQ(byName.partitionCount, 3);
}

// The host numbers a processor's partitions from 1 to 15, but one that
// keeps more (a stand-in host, a file's cache) is copied whole.
TEST_F(CopyContextTest, ASourceOfMorePartitionsThanTheNumbersGiveIsMappedWhole)
{
    tagHPROC* proc = model.proc("P1");
    std::vector<std::string> expected;
    // With number 0 throughout, the map is in name order. The names are padded to two digits, LP00
    // to LP16, so that this is also the order of creation and `expected` needs no sorting.
    for (int i = 0; i < 17; ++i) {
        const std::string name = "LP" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        model.part(proc, name.c_str(), 0, 0);
        expected.push_back(name + "=" + name + "/0");
    }
    CopyProcPartContext c;
    c.initForSource(&proc->hdr);
    EXPECT_EQ(c.partitionCount, 17);
    EXPECT_EQ(sourceNames(c), expected);
}

// The same processor is read as three kinds of source: a channel subsystem takes its own CHPIDs,
// the processor takes all of them, and a partition takes those whose lists name it.
TEST_F(CopyContextTest, TheChpidMapTakesTheSourcesChpidsInKeyOrderWithTheirSwitchPorts)
{
    tagHPROC* proc = xmp("PROCB", {0, 1});
    tagHPART* lp = model.part(proc, "LPB1", 1, 1);
    // Created before CHPID 05, so the expected order comes from the key and not from the order of
    // creation.
    tagHCHPID* c11 = model.chpid(proc, 0x11, 1);
    tagHCHPID* c05 = model.chpid(proc, 0x05, 1, 17, 1, 0, false, 0x62);
    model.chpid(proc, 0x20, 0);
    tagHPORT* port = model.port(model.hswitch(0x61), 0xC4);
    ASSERT_EQ(HObjs_link(port, c05), 0);
    model.chpidPart(c11, lp, 2);
    model.chpidPart(c05, lp, 2);

    CopyProcPartContext css;
    css.initForSource(&HCP_getHCS(HProc_getHCP(proc, 1))->hdr);
    EXPECT_EQ(chpidNumbers(css), (std::vector<int32_t>{0x105, 0x111})) << "CSS 1's, keyed by CSS and number";
    const CopyChpidMapEntry& switched = css.chpidMap[0];
    EXPECT_EQ(switched.sourcePort, port);
    // The port's switch is 61 and the CHPID's dynamic switch is 62, so a mix-up of the two fields
    // would be seen.
    EXPECT_EQ(switched.switchId, 0x61);
    EXPECT_EQ(switched.portAddress, 0xC4);
    EXPECT_EQ(switched.dynamicSwitchId, 0x62);
    EXPECT_EQ(css.chpidMap[1].sourcePort, nullptr);
    EXPECT_EQ(css.chpidMap[1].switchId, COPYCTX_NONE);
    EXPECT_TRUE(css.chpidMapStale);
    // Minus one means not mapped yet, as 0 is a valid CHPID number.
    for (const CopyChpidMapEntry& e : css.chpidMap)
        EXPECT_EQ(e.targetChpid, -1);

    CopyProcPartContext whole;
    whole.initForSource(&proc->hdr);
    EXPECT_EQ(chpidNumbers(whole), (std::vector<int32_t>{0x020, 0x105, 0x111}));

    CopyProcPartContext partition;
    partition.initForSource(&lp->hdr);
    EXPECT_EQ(partition.sourceCSS, HCP_getHCS(HProc_getHCP(proc, 1)));
    EXPECT_EQ(partition.sourcePartitionNumber, 1);
    EXPECT_EQ(chpidNumbers(partition), (std::vector<int32_t>{0x105, 0x111})) << "those that list the partition";

    // LPB2 is in a channel subsystem that has CHPIDs, but none lists it, and BARE has no CHPID at
    // all. Both must give an empty map and no failure.
    tagHPART* unlisted = model.part(proc, "LPB2", 1, 2);
    tagHPROC* bare = model.proc("BARE");
    for (tagHEADER* source : {&unlisted->hdr, &bare->hdr}) {
        CopyProcPartContext empty;
        empty.initForSource(source);
        EXPECT_EQ(empty.chpidCount, 0);
        EXPECT_TRUE(empty.chpidMap.empty());
    }
}

// The rows run on one context, each starting from what the row before left, so their order
// matters: a repeated choice tests something just because the same choice precedes it.
TEST_F(CopyContextTest, AChangeOfTargetOrScenarioResetsWhatDependsOnIt)
{
    tagHPROC* proc = model.proc("P1");
    tagHCHPID* chpid = model.chpid(proc, 0x40, 0);
    // CHPID 40 is on a port and 41 is not, so an Upgrade has to set 'Y' for the first entry and
    // 'N' for the second.
    ASSERT_EQ(HObjs_link(model.port(model.hswitch(0x61), 0x10), chpid), 0);
    model.chpid(proc, 0x41, 0);
    CopyProcPartContext c;
    c.initForSource(&proc->hdr);
    ASSERT_EQ(c.chpidCount, 2);
    // Brings the context to where the user would have it after mapping the CHPIDs. Every field
    // that `cleared` looks at gets a value other than its reset one, except targetPort.
    const auto mapAll = [&c] {
        for (CopyChpidMapEntry& e : c.chpidMap) {
            e.targetChpid = e.chpidNumber + 1;
            std::strcpy(e.targetText, "4X");
            e.spanningMask = 0x80;
            e.spanOptions[0] = 0x80;
        }
        c.mappedChpidCount = c.chpidCount;
        c.targetChpidTable.assign(256, nullptr);
        c.scenario = COPYCTX_UPGRADE;
    };
    const auto cleared = [&c] {
        // The scenario must be back at Repeat too. The row for another target processor calls
        // clearChpidTargets alone, so that method has to reset the scenario by itself.
        bool all = c.mappedChpidCount == 0 && c.targetChpidTable.empty() && c.scenario == COPYCTX_REPEAT;
        for (const CopyChpidMapEntry& e : c.chpidMap)
            all = all && e.targetChpid == -1 && e.targetText[0] == '\0' && e.spanningMask == 0 &&
                  e.spanOptions == std::array<uint8_t, 8>{} && e.targetPort == nullptr;
        return all;
    };
    const auto upgraded = [&c] {
        // An Upgrade keeps the connections: the target's port, switch 61 and port address 10 are
        // those of the source.
        return c.connectionsSetForUpgrade && c.chpidMap[0].targetPort == c.chpidMap[0].sourcePort &&
               c.chpidMap[0].targetSwitchId == 0x61 && c.chpidMap[0].targetPortAddress == 0x10 &&
               c.chpidMap[0].targetHasSwitchConnection == 'Y' && c.chpidMap[1].targetHasSwitchConnection == 'N';
    };
    const auto repeated = [&c] {
        bool all = !c.connectionsSetForUpgrade;
        for (const CopyChpidMapEntry& e : c.chpidMap)
            all = all && e.targetPort == nullptr && e.targetSwitchId == 255 && e.targetPortAddress == 255 &&
                  e.targetHasSwitchConnection == 'N' && e.candidateIndex == -1;
        return all;
    };
    // Each row: what the user did, then what must hold.
    struct Row {
        const char* change;
        std::function<void()> act;
        std::function<bool()> holds;
    };
    // A page's default choice made since the last real change: a repeated
    // choice leaves it.
    const auto keepsDefaults = [&c] { return c.chpidMap[0].switchDefaultDone == 1; };
    const auto chosen = [&c](int32_t scenario) {
        return [&c, scenario] {
            c.chooseScenario(scenario);
            c.chpidMap[0].switchDefaultDone = 1;
        };
    };
    const auto again = [&c](int32_t scenario) { return [&c, scenario] { c.chooseScenario(scenario); }; };
    // Captures the two checks by value, because the combined check is called long after the
    // parameters are gone.
    const auto both = [](std::function<bool()> a, std::function<bool()> b) { return [a, b] { return a() && b(); }; };
    const std::vector<Row> rows = {
        {"another target CSS after mapping",
         [&] {
             mapAll();
             c.resetPartitionNames();
             c.chpidMapStale = true;
             c.clearChpidTargets();
             c.resetScenario();
         },
         cleared},
        {"another target processor after mapping",
         [&] {
             mapAll();
             c.clearChpidTargets();
         },
         cleared},
        {"Upgrade", chosen(COPYCTX_UPGRADE), upgraded},
        {"Upgrade once more: no change", again(COPYCTX_UPGRADE), both(upgraded, keepsDefaults)},
        {"Repeat", chosen(COPYCTX_REPEAT), repeated},
        {"Repeat once more: no change", again(COPYCTX_REPEAT), both(repeated, keepsDefaults)},
        {"Upgrade again", chosen(COPYCTX_UPGRADE), upgraded},
        {"Repeat again", chosen(COPYCTX_REPEAT), repeated},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        row.act();
        EXPECT_TRUE(row.holds());
    }
}

TEST_F(CopyContextTest, AnObjectOfAnotherTypeIsAnInternalFailure)
{
    // Must be alive during the call below: with it the internal failure is thrown, so the test can
    // catch it and go on.
    kwbtest::ThrowingFatalEnd throwing;
    tagHCHPID* chpid = model.chpid(model.proc("P1"), 0x40, 0);
    CopyProcPartContext c;
    EXPECT_INTERNAL_FAILURE(c.initForSource(&chpid->hdr));
}

} // namespace
} // namespace maintest

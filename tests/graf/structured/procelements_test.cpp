// The processor, channel-subsystem and partition elements on the sample's
// processors: PROCA of one channel subsystem, PROCB of two.
#include <cstring>

#include "di/hiterat.h"
#include "di/machine.h"
#include "di/phystext.h"
#include "di/relsets.h"
#include "elements_fixture.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhrec.h"
#include "hi/procsupport.h"
#include "hi/rhproc.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "rh_builder_fixture.h"

namespace kwbtest {
namespace {

class ProcessorElementTest : public ReportElementsTest {
protected:
    // Returns the live record and not a copy, so a change made through it shows in each node built
    // later.
    tagHPROC* proc(size_t machine) const { return machine_firstCurrentHProc(plant_.machines[machine]); }
    std::string processor(size_t machine, bool brief)
    {
        // The caller owns the returned node, so it is deleted once its text has been copied out.
        ReportNode* node = generator().createProcessorNode(plant_.machines[machine], brief);
        std::string text = dump(*node, true);
        delete node;
        return text;
    }
    // The physical channel subsystem of the CSS id on PROCB.
    const tagPCS* pcs(uint32_t cssId) const
    {
        OclTemplate<tagPCS> all(4);
        machine_PCSSet(plant_.machines[1], all.getOclRef());
        for (int32_t i = 0; i < all.size(); ++i)
            if (all.at(i)->lpHCs->ulCssId == cssId)
                return all.at(i);
        ADD_FAILURE() << "no CSS " << cssId;
        return nullptr;
    }
    std::string css(uint32_t cssId, bool brief)
    {
        // As with the processor node, the css node belongs to the caller and is deleted after the
        // dump.
        ReportNode* node = generator().createCssNode(pcs(cssId), brief);
        std::string text = dump(*node, true);
        delete node;
        return text;
    }
    // Device limits 65280, 65535 and 4096 in the CSS's three sets.
    void setLimits(uint32_t cssId) const
    {
        // The array index is the number of the subchannel set, as in max-devices-in-ssid-0 for
        // entry 0. Three different values make a mix-up of the sets visible.
        tagHCS* hcs = pcs(cssId)->lpHCs;
        hcs->aulDevLimits[0] = 65280;
        hcs->aulDevLimits[1] = 65535;
        hcs->aulDevLimits[2] = 4096;
    }
    std::string shortName(size_t machine) const { return machine_szAbbrev(plant_.machines[machine]); }
};

TEST_F(ProcessorElementTest, WithoutDescriptionAndModelTheFullStandaloneFormHasNoEcLevelAndAnEmptyMode)
{
    // A processor whose mode was never given.
    proc(0)->ulConfigMode = 0;
    EXPECT_EQ(processor(0, false), "processor @is-xmp=false\n"
                                   "  id \"PROCA\"\n"
                                   "  short-name \"" +
                                       shortName(0) +
                                       "\"\n"
                                       "  type \"2964\"\n"
                                       "  cpc-name \"SYSA\"\n"
                                       "  mode\n");
}

TEST_F(ProcessorElementTest, EveryTextOfAProcessorAndTheBriefFormEndingAfterTheSupportLevel)
{
    tagHPROC* b = proc(1);
    std::strcpy(b->szLocation, "Hall 2");
    std::strcpy(b->szProcModel, "N30");
    std::strcpy(b->szSerial, "0123456");
    std::strcpy(b->szSupportLevel, "L1");
    std::strcpy(b->szNetwork, "NETB");
    std::strcpy(b->szLocalSystem, "LOCB");
    // Mode 2 is reported as "LPAR" in the full form.
    b->ulConfigMode = 2;
    const std::string brief = "processor @is-xmp=true\n"
                              "  id \"PROCB\"\n"
                              "  short-name \"" +
                              shortName(1) +
                              "\"\n"
                              "  description \"Hall 2\"\n"
                              "  type \"2965\"\n"
                              "  model \"N30\"\n"
                              "  serial-number \"0123456\"\n"
                              "  support-level \"L1\"\n";
    // The brief text is a true prefix of the full one: the full form only appends network, CPC and
    // local system names and the mode.
    EXPECT_EQ(processor(1, true), brief);
    EXPECT_EQ(processor(1, false), brief + "  network-name \"NETB\"\n"
                                           "  cpc-name \"SYSB\"\n"
                                           "  local-system-name \"LOCB\"\n"
                                           "  mode \"LPAR\"\n");
}

TEST_F(ProcessorElementTest, ChannelSubsystemIdInHexadecimalAndTheBriefFormWithoutDeviceLimits)
{
    // From here on the subsystem can be found only as 0x1F, because pcs() searches by the id that
    // this line changes. The id is written in hexadecimal, so 0x1F becomes "1F".
    pcs(1)->lpHCs->ulCssId = 0x1F;
    std::strcpy(pcs(0x1F)->lpHCs->szDescription, "Second");
    EXPECT_EQ(css(0x1F, true), "css\n  id \"1F\"\n  description \"Second\"\n");
}

TEST_F(ProcessorElementTest, AFailingLimitationQueryWritesTheLimitsOfAllThreeSets)
{
    // No host is started in this fixture, so the support level cannot be queried. In that case no
    // limit is held back: all three are written.
    setLimits(0);
    EXPECT_EQ(css(0, false), "css\n"
                             "  id \"0\"\n"
                             "  max-devices-in-ssid-0 \"65280\"\n"
                             "  max-devices-in-ssid-1 \"65535\"\n"
                             "  max-devices-in-ssid-2 \"4096\"\n");
}

TEST_F(ProcessorElementTest, PartitionsOfTheAccessListAndAnEmptyCandidateList)
{
    const tagHCHPID* shared = chpid(0, 0x20);
    ReportNode access("access-list", "");
    generator().addPartitions(shared, HCHPIDPART_ACCESS, &access);
    // Without the second argument the dump shows only the children. Below it is true, so that the
    // element without children still gives a line of its own.
    EXPECT_EQ(dump(access), "partition \"PRODA\" @number=1\n"
                            "partition \"TESTA\" @number=2\n"
                            "partition \"DEVA\" @number=3\n");
    ReportNode candidates("candidate-list", "");
    generator().addPartitions(shared, 0xE0, &candidates);
    EXPECT_EQ(dump(candidates, true), "candidate-list\n");
}

// Online: the support levels and the EC level from the stand-in.
class ProcessorElementOnlineTest : public ProcessorElementTest {
protected:
    void SetUp() override
    {
        online_ = std::make_unique<StandInReports>();
        ProcessorElementTest::SetUp();
        online_->start(main_);
        lh_initCaches();
        online_->host().openForUpdate("SYS1.UPKO01.WORK");
        hiProcSupport_discard();
        // Model and support level must match the key under which supportLevel() files its record,
        // otherwise the query finds nothing.
        std::strcpy(proc(1)->szProcModel, "N30");
        std::strcpy(proc(1)->szSupportLevel, "L1");
    }
    void TearDown() override
    {
        hiProcSupport_discard();
        lh_termCaches();
        ProcessorElementTest::TearDown();
        online_.reset();
    }
    // PROCB's support level with the number of extra subchannel sets.
    void supportLevel(uint8_t extraSets)
    {
        // Byte positions within the record: the support level's text starts at 24, and the byte at
        // 167 holds the number of extra sets.
        constexpr uint32_t levelAt = 24, extraSetsAt = 167;
        HomRecord r = builderRecord("PRQ ", RH_PRQ_SIZE);
        builderText(r, 8, "2965");
        builderText(r, 16, "N30");
        builderText(r, levelAt, "L1", 64);
        r[extraSetsAt] = extraSets;
        // The key joins type, model and level: "2965", "N30" and "L1" give "2965N30L1". A later
        // call with the same key replaces the record of the earlier one.
        online_->host().server().openUpko()->families["PRQ "]["2965N30L1"] = r;
    }

    std::unique_ptr<StandInReports> online_;
};

TEST_F(ProcessorElementOnlineTest, TheSubchannelSetsThatTheProcessorsLevelSupports)
{
    // All three limits are filled in, so a set missing from the output is missing because of the
    // support level and not for lack of a value.
    setLimits(0);
    const std::string set0 = "css\n  id \"0\"\n  max-devices-in-ssid-0 \"65280\"\n";
    struct Case {
        uint8_t extraSets;
        std::string expected;
    };
    // Set 0 is always expected, and the number counts the sets beyond it: with 1, sets 0 and 1 are
    // written and set 2 is left out.
    const Case cases[] = {
        {0, set0},
        {1, set0 + "  max-devices-in-ssid-1 \"65535\"\n"},
        {2, set0 + "  max-devices-in-ssid-1 \"65535\"\n  max-devices-in-ssid-2 \"4096\"\n"},
    };
    for (const Case& c : cases) {
        supportLevel(c.extraSets);
        // Without this the query could still be answered from the previous case's record.
        hiProcSupport_discard();
        EXPECT_EQ(css(0, false), c.expected) << int(c.extraSets);
    }
}

TEST_F(ProcessorElementOnlineTest, TheEcLevelOfTheProcessorsHostRecordAndNoneWhenTheHostHasNone)
{
    const std::string upToCpc = "processor @is-xmp=false\n"
                                "  id \"PROCA\"\n"
                                "  short-name \"" +
                                shortName(0) +
                                "\"\n"
                                "  type \"2964\"\n"
                                "  cpc-name \"SYSA\"\n";
    // The host has no record for PROCA yet. Whatever the lookup writes to stderr is caught and
    // thrown away to keep the test log quiet.
    testing::internal::CaptureStderr();
    EXPECT_EQ(processor(0, false), upToCpc + "  mode \"LPAR\"\n");
    testing::internal::GetCapturedStderr();
    LHPRI record{};
    std::strcpy(record.szProcId, "PROCA");
    std::strcpy(record.szECLevel, "D27");
    // The record belongs to the processor through its id "PROCA". Once it is there, the ec-level
    // element appears between the CPC name and the mode.
    lh_addLHPRI(&record);
    EXPECT_EQ(processor(0, false), upToCpc + "  ec-level \"D27\"\n  mode \"LPAR\"\n");
}

} // namespace
} // namespace kwbtest

// The remote-copy path rules on the bundled sample: whether a source CU
// interface reaches a target one (serial, connected, straight or through a
// director with a link address), with and without its messages, and the
// reachable sources and candidate pairs of a pair of logical control units
// from the links of others.
#include "main/twil/twilpaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <plat/msgbox.h>

#include "twil_fixture.h"

namespace maintest {
namespace {

using TwilPathsTest = TwilTest;

TEST_F(TwilPathsTest, ASourceReachesATargetWhenSerialConnectedAndLinkedStraightOrThroughADirector)
{
    tagCUINT* loose = cuInt_addToCA(element<tagCA>(sampleSegment("DASD01", 0)->vlaCAs, 0), "C", -1, INTTYPE_SERIAL);
    tagCUINT* patched = cuInt_addToCA(element<tagCA>(sampleSegment("DASD01", 0)->vlaCAs, 0), "D", -1, INTTYPE_SERIAL);
    kwbtest::hangCableEnd(connector_saveNew(CONNECTOR_PATCHPORT), patched);
    // A point-to-point link: DASD01's interface E cabled to DASD02's E.
    tagCUINT* straight = cuInt_addToCA(element<tagCA>(sampleSegment("DASD01", 0)->vlaCAs, 0), "E", -1, INTTYPE_SERIAL);
    tagCUINT* straightTarget =
        cuInt_addToCA(element<tagCA>(sampleSegment("DASD02", 0)->vlaCAs, 0), "E", -1, INTTYPE_SERIAL);
    std::string refusal;
    ASSERT_TRUE(connectForImport(ConnectionInterface(straight), ConnectionInterface(straightTarget), -1, refusal))
        << refusal;
    ready();
    tagCUINT* dasd01A = sampleInterface("DASD01", 0, 0);
    tagCUINT* dasd02A = sampleInterface("DASD02", 0, 0);
    tagCUINT* dasd07A = sampleInterface("DASD07", 0, 0);
    const std::string notConnected =
        "' is not physically connected.\r\n\r\nTo use this interface in a TWIL connection, "
        "it must be connected to a switch or directly to the target subsystem.";
    struct Case {
        const char* what;
        tagCUINT* source;
        tagCUINT* target;
        std::string box; // empty: reachable
        UINT icon;
    };
    const Case cases[] = {
        {"a parallel source", sampleInterface("TAPE01", 0, 0), dasd02A,
         shortName(sampleInterface("TAPE01", 0, 0)) + " is not a serial interface, so it may not be used in TWIL "
                                                      "connections.",
         MB_ICONWARNING},
        {"an unconnected source", loose, dasd02A, "'" + shortName(loose) + notConnected, MB_ICONERROR},
        {"a source ending at a patchport", patched, dasd02A, "'" + shortName(patched) + notConnected, MB_ICONERROR},
        {"through director 61 with a link address", dasd01A, dasd02A, "", 0},
        {"cabled straight to the target", straight, straightTarget, "", 0},
        {"cabled straight to another interface", straight, dasd02A,
         "'" + shortName(dasd02A) + "' is not physically reachable by '" + shortName(straight) + "'.", MB_ICONERROR},
        {"a source cabled to a CHPID", dasd07A, dasd01A,
         "'" + shortName(dasd01A) + "' is not physically reachable by '" + shortName(dasd07A) + "'.", MB_ICONERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.box.empty())
            user.answerBox(IDOK, kwbtest::BoxMatch{c.box, std::nullopt, MB_OK | c.icon});
        EXPECT_EQ(twil_isReachable(c.source, c.target, true), c.box.empty());
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(twil_isReachable(c.source, c.target, false), c.box.empty()) << "without messages, no box";
    }
}

// Source LCU 1000 (DASD01's segment 0, interfaces A and B below directors 61
// and 62) and target LCU 1200 (DASD02's segment 0); control unit 1250 of its
// own in DASD02's segment 0 stands for another logical CU there.
class CandidatePairsTest : public TwilPathsTest {
protected:
    void SetUp() override
    {
        TwilPathsTest::SetUp();
        other = model.cu(0x1250);
        HCu_bindToCtrlUnit(other, ctrlunit_createInSegment(sampleSegment("DASD02", 0)));
        data.source = LCUInfo(sampleCu(0x1000));
        data.target = LCUInfo(sampleCu(0x1200));
        data.source.getCuInts(data.sourceInterfaces);
        data.target.getCuInts(data.targetInterfaces);
        ASSERT_EQ(data.sourceInterfaces.size(), 2u);
        ASSERT_EQ(data.targetInterfaces.size(), 2u);
    }

    kwbtest::HostModel model;
    tagHCU* other = nullptr;
    TWILWizardData data;
};

TEST_F(CandidatePairsTest, WithoutLinksEverySourceThatReachesIsKeptAndNothingIsProposed)
{
    ready();
    data.computePaths();
    EXPECT_EQ(data.reachableSources, (std::set<tagCUINT*>{data.sourceInterfaces[0], data.sourceInterfaces[1]}));
    EXPECT_TRUE(data.candidatePairs.empty());
}

TEST_F(CandidatePairsTest, PathsOtherLogicalCusUseAreProposedOnceUnlessThisPairUsesThemToo)
{
    tagCUINT* a = data.sourceInterfaces[0];
    tagCUINT* b = data.sourceInterfaces[1];
    tagHCU* source = sampleCu(0x1000);
    // A's path into DASD02's A twice by the other CU, once by 1200 itself;
    // B's into DASD02's B by the other CU alone; A's into CU 1300, which is
    // not the target's.
    link(a, source, other, 0x1A);
    link(a, source, other, 0x1A);
    link(a, source, sampleCu(0x1200), 0x1A);
    link(b, source, other, 0x1A);
    link(a, source, sampleCu(0x1300), 0x1B);
    ready();
    data.computePaths();
    ASSERT_EQ(data.candidatePairs.size(), 1u);
    EXPECT_EQ(data.candidatePairs[0].source, b);
    EXPECT_EQ(data.candidatePairs[0].target, data.targetInterfaces[1]);
}

} // namespace
} // namespace maintest

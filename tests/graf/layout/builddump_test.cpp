// The layout dump of whole builds of a small configuration with every kind
// of box: fixed text, and the same text however the records lie in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "di/cabinet.h"
#include "di/panel.h"
#include "di/pcuquery.h"
#include "di/switch.h"
#include "graf/cmarks.h"
#include "graf/compress.h"
#include "graf/diagram.h"
#include "graf/graf.h"
#include "graf/laydump.h"
#include "graf/lineys.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "placer_fixture.h"
#include "support/layout_dump.h"
#include "support/placed_model.h"

namespace {

constexpr int32_t VIEWFLAG_CABINETS = 1003;
constexpr uint32_t CHPID_PARALLEL = 1;
constexpr uint32_t CHPID_SERIAL = 17;

class BuildDumpTest : public kwbtest::PlacerTest {
protected:
    void SetUp() override
    {
        PlacerTest::SetUp();
        // A whole build makes its own work lists.
        placer_deleteWorkCollections();
        setOKToPaint(1);
        setWControllerClasses(CTRLCLASS_ALL | CTRLCLASS_CTC);
        setViewFlag(VIEWFLAG_PATCHPORTS, 1);
        setViewFlag(VIEWFLAG_CABINETS, 1);
        snake_clearCmInts();
    }
    void TearDown() override
    {
        snake_clearCmInts();
        snk_setWidthLimitForTest(0);
        snk_resetCompressionForTest();
        setViewFlag(VIEWFLAG_PATCHPORTS, 0);
        setViewFlag(VIEWFLAG_CABINETS, 0);
        setWControllerClasses(0);
        placer_newWorkCollections();
        PlacerTest::TearDown();
    }

    tagHCHPID* chpidOn(tagHPROC* proc, uint32_t number, uint32_t type, uint32_t dynamicSwitch = 0)
    {
        tagHCHPID* c = host.chpid(proc, number, 0, type, 1, 0, false, dynamicSwitch);
        path(c);
        return c;
    }
    tagHCU* hostCuOf(const tagCONTROLLER* c, int32_t segmentIndex = 0)
    {
        tagHCU* hostCu = host.cu(nextCu_++);
        HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(segment(c, segmentIndex)));
        return hostCu;
    }
    tagHCUCHPID* attach(tagHCU* hostCu, tagHCHPID* c, int32_t linkAddress = -1)
    {
        tagHCUCHPID* a = host.cuChpid(hostCu, c);
        a->eDLAFlg = linkAddress >= 0 ? 'Y' : 'N';
        a->ulDLA = linkAddress >= 0 ? static_cast<uint32_t>(linkAddress) : 0;
        a->eDLA2ByteFlg = 'N';
        return a;
    }
    // Hangs the head below the source through the patchports, in order.
    static void through(void* source, std::initializer_list<tagCONNECTOR*> patchports, void* head)
    {
        void* above = source;
        for (tagCONNECTOR* patchport : patchports) {
            patchport->cm.lInterfaceType = INTTYPE_SERIAL;
            hang(above, patchport);
            above = patchport;
        }
        hang(above, head);
    }

    // A processor with five channel paths: a serial one through a chain of
    // two patchports of a cabinet to a director, whose link carries a DASD
    // controller with its string; a parallel one through a crossbar switch
    // to two controllers, one cabled left of the switch; and two joined
    // through a channel-to-channel linkage.
    void buildConfiguration()
    {
        tagHPROC* proc = host.proc("P1");
        shownMachine(proc);
        tagDIR* dir = director(0x21, {0x10, 0x20});
        tagHCHPID* serial = chpidOn(proc, 0x10, CHPID_SERIAL, 0x21);
        tagCABINET* cabinet = cabinet_create("CAB1", "", "", "", 1);
        tagPANEL* panel = cabinet_addPanel(cabinet, "P1", 1, 4, CABINET_BUILTIN_FORMATS[0], "", true);
        through(serial->lpPath, {panel_getPatchportByIndex(panel, 0), panel_getPatchportByIndex(panel, 1)},
                dirPort(dir, 0x10));
        tagCONTROLLER* dasd = ctrl(subsystem(), 2);
        hang(dirLink(dir, 0x20), cuIntOf(dasd));
        tagHCU* dasdCu = hostCuOf(dasd);
        attach(dasdCu, serial, 0x20);
        tagHOS* hos = stringOn({devIntOf(dasd)});
        unitOf(hos, {{0x100, "VOL100"}, {0x101, "VOL101"}});

        tagSWITCH* crossbar = switch_saveNew(2, 2);
        tagHCHPID* parallel = chpidOn(proc, 0x20, CHPID_PARALLEL);
        hang(parallel->lpPath, crossbar->lpPorts[0]);
        // The DASD controller lies left of the switch: its link takes a lane.
        tagCONTROLLER* right = ctrl(subsystem("3880"));
        hang(crossbar->lpLinks[0], cuIntOf(dasd, 1));
        hang(crossbar->lpLinks[1], cuIntOf(right));
        attach(dasdCu, parallel);
        attach(hostCuOf(right), parallel);

        tagHCHPID* first = chpidOn(proc, 0x30, CHPID_SERIAL);
        tagHCHPID* second = chpidOn(proc, 0x31, CHPID_SERIAL);
        tagCONTROLLER* linkage = controller(subsystem("SCTC"), 2);
        linkage->wFlags |= CONTROLLER_LINKAGE;
        hang(first->lpPath, cuInt(segment(linkage, 0)));
        hang(second->lpPath, cuInt(segment(linkage, 1)));
        attach(hostCuOf(linkage, 0), first);
        attach(hostCuOf(linkage, 1), second);
    }

    // Records the diagram never shows, made first so that every record of
    // the configuration lies elsewhere in memory.
    void decoys()
    {
        for (int32_t i = 0; i < 5; ++i) {
            controller(subsystem(), 3);
            director(0x40 + static_cast<uint32_t>(i), {0x10, 0x20});
            switch_saveNew(4, 4);
        }
    }
    // The dump of a build outside a unit of work.
    static std::string buildAndDump()
    {
        kwbtest::PlacedModel::closeUnit();
        diagram_build();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        return laydump_text();
    }

private:
    uint32_t nextCu_ = 0x100;
};

// The crossbar link to the DASD controller, left of its switch, runs over a
// crossbar-link lane (5); the director link over a director-link lane (3);
// the linkage pair leaves one line on the second path over a linkage lane
// (8); the patchports hang in a chain from the serial path.
const char* const kConfigurationDump = R"(diagram: 316 x 659 units, 1 x 1 pages, 34 placed, 8 lines, 6 lanes
bands: processor 30 processor-bottom 47 path-lanes 94 path-lanes-bottom 108 director-port-lanes 108 director-port-lanes-bottom 108 switch-band 336 director-link-lanes 388 director-link-lanes-bottom 395 crossbar-port-lanes 395 crossbar-port-lanes-bottom 395 crossbar-row 447 crossbar-link-row 452 crossbar-link-lanes 473 cu-chain-lanes 479 cu-chain-lanes-bottom 480 cu-interface-row 531 controller 540 device-interface-row 565 string-lanes 586 string-lanes-bottom 593 string-chain-lanes 593 string-chain-lanes-bottom 593 string-interface-row 603 cabinet-rows 0 321 0 bottom 636
2 CA #0 "C.SEG.CA" rect 10 0 34 0 line-x 22 extent 0 0 flags 0x0000 warn 0x0000
2 CA #0 "C.SEG.CA" rect 134 0 158 0 line-x 146 extent 0 0 flags 0x0000 warn 0x0000
4 Connector #0 "CAB1P101" rect 193 182 201 188 line-x 0 extent 193 201 flags 0x0000 warn 0x0000
  own 2: (197,188)/0 (197,262)/0
4 Connector #0 "CAB1P102" rect 193 262 201 268 line-x 0 extent 193 201 flags 0x0000 warn 0x0000
  own 2: (197,268)/0 (197,324)/0
5 Controller #0 "C" rect 10 0 34 0 line-x 22 extent 0 0 flags 0x2008 warn 0x0000
5 Controller #0 "C" rect 134 0 158 0 line-x 146 extent 0 0 flags 0x2008 warn 0x0000
7 CuInt #0 "C.SEG.CA.A[00]" rect 10 0 22 0 line-x 16 extent 10 22 flags 0x4000 warn 0x0000
7 CuInt #0 "C.SEG.CA.A[00]" rect 22 0 34 0 line-x 28 extent 22 34 flags 0x4100 warn 0x0000
7 CuInt #0 "C.SEG.CA.A[00]" rect 134 0 158 0 line-x 146 extent 134 158 flags 0x4100 warn 0x0000
7 CuInt #0 "P1.31" rect 111 0 121 0 line-x 0 extent 111 131 flags 0x4000 warn 0x0000
7 CuInt #0 "P1.30" rect 121 0 131 0 line-x 0 extent 116 131 flags 0x4040 warn 0x0000
8 DA #0 "C.SEG.DA" rect 10 0 34 0 line-x 22 extent 0 0 flags 0x0000 warn 0x0000
8 DA #0 "C.SEG.DA" rect 134 0 158 0 line-x 146 extent 0 0 flags 0x0000 warn 0x0000
10 DevInt #0 "C.SEG.DA.D" rect 10 0 34 0 line-x 22 extent 10 34 flags 0x0000 warn 0x0000
10 DevInt #0 "C.SEG.DA.D" rect 134 0 158 0 line-x 146 extent 134 158 flags 0x0000 warn 0x0000
11 Dir #0 "SWCH_21" rect 182 324 212 348 line-x 0 extent 0 0 flags 0x0000 warn 0x0000
13 DirLink #0 "SWCH_21.20" rect 194 340 201 347 line-x 0 extent 16 201 flags 0x0000 warn 0x0000
  line 4: (197,348)/0 (197,392)/3 (16,392)/3 (16,531)/0
14 DirPort #0 "SWCH_21.10" rect 194 325 201 332 line-x 0 extent 0 0 flags 0x4000 warn 0x0000
32 Hos #0 "String 0100-0101" rect 10 0 34 0 line-x 22 extent 0 0 flags 0x0004 warn 0x0000
33 HosInt #0 "String 0100-0101.H" rect 10 0 34 0 line-x 0 extent 10 34 flags 0x0000 warn 0x0000
38 Link #0 "Crossbar.A1" rect 82 0 94 5 line-x 0 extent 28 100 flags 0x0000 warn 0x0000
  line 5: (94,454)/0 (100,454)/0 (100,476)/5 (28,476)/5 (28,531)/0
38 Link #0 "Crossbar.B2" rect 82 5 94 10 line-x 0 extent 82 146 flags 0x0000 warn 0x0000
  line 3: (94,459)/0 (146,459)/0 (146,531)/0
40 Machine #0 "P1" rect 91 30 131 47 line-x 126 extent 0 0 flags 0x0000 warn 0x0000
42 Path #0 "P1.10" rect 91 42 101 47 line-x 96 extent 91 197 flags 0x0010 warn 0x0000
  line 4: (96,47)/0 (96,105)/0 (197,105)/0 (197,182)/0
42 Path #0 "P1.20" rect 101 42 111 47 line-x 106 extent 62 111 flags 0x0090 warn 0x0000
  line 4: (106,47)/0 (106,98)/0 (62,98)/0 (62,447)/0
42 Path #0 "P1.30" rect 111 42 121 47 line-x 116 extent 111 131 flags 0x0050 warn 0x0000
  line 4: (126,47)/0 (126,91)/8 (116,91)/8 (116,47)/0
42 Path #0 "P1.31" rect 121 42 131 47 line-x 126 extent 111 131 flags 0x0050 warn 0x0000
43 Port #0 "Crossbar.1" rect 58 0 70 0 line-x 0 extent 58 70 flags 0x4000 warn 0x0000
43 Port #0 "Crossbar.2" rect 70 0 82 0 line-x 0 extent 70 82 flags 0x0200 warn 0x0000
64 Segment #0 "C.SEG" rect 10 0 34 0 line-x 22 extent 0 0 flags 0x0000 warn 0x0000
64 Segment #0 "C.SEG" rect 134 0 158 0 line-x 146 extent 0 0 flags 0x0000 warn 0x0000
68 Switch #0 "Crossbar" rect 58 0 94 15 line-x 70 extent 0 0 flags 0x0004 warn 0x0000
69 Unit #0 "String 0100-0101.U" rect 10 0 34 14 line-x 0 extent 0 0 flags 0x0000 warn 0x0000
75 Cabinet #0 "CAB1" rect 260 321 306 351 line-x 283 extent 0 0 flags 0x0000 warn 0x0000
)";

TEST_F(BuildDumpTest, AWholeBuildOfEveryKindOfBoxDumpsFixedTextAndARebuildTheSame)
{
    buildConfiguration();
    buildAndDump();
    EXPECT_TRUE(kwbtest::layoutDumpEquals(kConfigurationDump));
    EXPECT_EQ(buildAndDump(), kConfigurationDump);
}

// A director's plugs are laid out on its rim by the build: a line ends at
// the top of the box for a port and at its bottom for a link, at the
// middle of the rim where the director's one port and one link lie.
TEST_F(BuildDumpTest, TheLinesOfADirectorsPortAndLinkEndOnItsRim)
{
    buildConfiguration();
    buildAndDump();
    tagDIR* dir = nullptr;
    for (tagHEADER* record : op_recordsOf(TYPE_DIR))
        dir = reinterpret_cast<tagDIR*>(record);
    ASSERT_NE(dir, nullptr);
    const RECT box = dir->place.rc;
    ASSERT_GT(box.bottom, box.top);
    EXPECT_EQ(lineEndY(hdr(dirPort(dir, 0x10))), box.top);
    EXPECT_EQ(lineEndY(hdr(dirLink(dir, 0x20))), box.bottom);
}

// A build too wide for its limit places everything again compressed; the
// second attempt's placer keeps its own lane pair lists and machine table.
TEST_F(BuildDumpTest, ACompressedBuildPlacesItsSecondAttemptWithItsOwnPlacer)
{
    buildConfiguration();
    snk_setWidthLimitForTest(100);
    buildAndDump();
    EXPECT_TRUE(snk_compressed());
    EXPECT_EQ(std::count(diagram_lastBuildSteps().begin(), diagram_lastBuildSteps().end(), "snk_computeVisibility(0)"),
              2);
    EXPECT_EQ(laydump_summary(), "diagram: 190 x 661 units, 1 x 1 pages, 34 placed, 8 lines, 8 lanes")
        << "narrower than the 316 units of the normal build";
}

// A print inside a unit of work with changes lays out a model the unit may
// still back out: the next build searches its routes again.
TEST_F(BuildDumpTest, APrintInsideAUnitWithChangesKeepsNoRoutesForTheNextBuild)
{
    buildConfiguration();
    buildAndDump();
    ASSERT_TRUE(snk_connectivityMarksValid());
    kwbtest::PlacedModel::closeUnit();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    undo_save(op_recordsOf(TYPE_CONTROLLER).front());
    ASSERT_FALSE(undo_inProgressIsEmpty());
    setGbPrinting(1);
    diagram_build();
    setGbPrinting(0);
    EXPECT_FALSE(snk_connectivityMarksValid());
    undo_redoInProgressPrivate();
    kwbtest::PlacedModel::closeUnit();
    const int64_t before = snk_routeSearchCount();
    buildAndDump();
    EXPECT_GT(snk_routeSearchCount(), before);
    EXPECT_EQ(laydump_text(), kConfigurationDump);
}

// Fresh pools, with records made first that the diagram never shows: every
// record of the configuration lies elsewhere, and the text is the same.
TEST_F(BuildDumpTest, TheDumpIsTheSameTextWhereverTheRecordsLie)
{
    buildConfiguration();
    const std::string first = buildAndDump();
    TearDown();
    SetUp();
    decoys();
    buildConfiguration();
    EXPECT_EQ(buildAndDump(), first);
}

} // namespace

// The additions of a resynchronisation: every kind of added object bound in
// its pass and in the passes' order, the CU-CHPID cabling rule with the
// units and CHPIDs it leaves alone, what host data leave without a
// counterpart skipped, and the steps that run also for an empty set: new
// links cabled, four-interface strings completed, spanned CHPIDs left
// connected on their lowest instance.
#include "di/resyncadd.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "di/connect.h"
#include "di/hos.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/resynclinks.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "objs/calllog.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "resync_fixture.h"

namespace {

constexpr uint32_t kCnc = 3;    // a Tambo CHPID type, on a serial path
constexpr uint32_t kFicon = 17; // a serial CHPID type that is not Tambo
// SetUp loads this type with 0xFE as its internal port, and TearDown empties the type table again.
constexpr char kInternalType[] = "9033";

class Additions : public kwbtest::ResyncTest {
protected:
    void SetUp() override
    {
        ResyncTest::SetUp();
        // passLines reads the call log, so entries from earlier work must not be left in it.
        calllog_clear();
        kwbtest::loadSwitchTypes({{kInternalType, "", 0xFE}});
        inView = host.proc("PA", true);
        // CSS 0 to 2 all exist on PA because the spanned CHPIDs below have instances on each of
        // them.
        for (uint32_t css = 0; css < 3; ++css)
            css_[css] = host.cs(inView, css);
        outOfView = host.proc("PB");
        // Both processors share one machine, but only PA's view is made current. That difference
        // decides the pass in which a partition or CHPID is bound and what kind of path the CHPID
        // gets.
        machine(MACHINE_STYLE_CORVELL, {inView, outOfView});
        setCurrentView(inView);
    }
    void TearDown() override
    {
        kwbtest::loadSwitchTypes({});
        ResyncTest::TearDown();
    }

    // A bound host CU in a controller of its own, the CHPID on its path in
    // the current view, and the link between them marked added.
    struct Cabling {
        tagHCU* cu;
        tagHCHPID* chpid;
        tagHCUCHPID* link;
    };
    // The defaults give the plain case, a link that is to be cabled. Each refused case changes one
    // thing, such as the unit type or the CHPID type with its dynamic switch. The unit is joined
    // to a segment and the CHPID given its path beforehand, so only the link itself is left for
    // the run to handle.
    Cabling cabling(uint32_t number, uint32_t chpidNumber, const char* unit = "3990", uint32_t type = kFicon,
                    uint32_t dynamicSwitch = 0)
    {
        tagHCU* cu = host.cu(number, unit);
        HCu_joinToSegment(cu, segment(controller(subsystem()), 0));
        tagHCHPID* chpid = host.chpid(inView, chpidNumber, 0, type, 1, 0, false, dynamicSwitch);
        path(chpid);
        tagHCUCHPID* link = host.cuChpid(cu, chpid);
        markAdded(link);
        return {cu, chpid, link};
    }
    // Tells whether the unit's segment leads to the CHPID's path, judged by the cables and not by
    // the host link. An unbound unit or CHPID counts as not reached, so the check can also be used
    // after a step that bound nothing.
    static bool reaches(const tagHCU* cu, const tagHCHPID* chpid)
    {
        if (cu->lpCtrlunit == nullptr || chpid->lpPath == nullptr)
            return false;
        OclTemplate<tagPATH> paths(8);
        segment_pathSet(cu->lpCtrlunit->lpCtrlunitSegment, paths.getOclRef());
        for (int32_t i = 0; i < paths.size(); ++i)
            if (paths.at(i) == chpid->lpPath)
                return true;
        return false;
    }
    static std::vector<std::string> passLines()
    {
        std::vector<std::string> lines;
        // A search limited to position 0 is a prefix test: "resync_processAdditions: TYPE_HPROC 2"
        // is kept as "TYPE_HPROC 2", and a line with the words further on is ignored.
        for (const std::string& line : calllog_entries())
            if (line.rfind("resync_processAdditions: ", 0) == 0)
                lines.push_back(line.substr(std::strlen("resync_processAdditions: ")));
        return lines;
    }
    // A port of a director cabled to the path.
    tagDIRPORT* cableToPath(tagDIR* dir, int32_t port, tagPATH* to)
    {
        tagDIRPORT* plug = dirPort(dir, port);
        EXPECT_TRUE(cmInt_connectPhysically(&plug->cm, reinterpret_cast<tagPHYSOBJ*>(to), -1, nullptr));
        return plug;
    }

    tagHPROC* inView = nullptr;
    tagHCS* css_[3] = {};
    tagHPROC* outOfView = nullptr;
};

// Each expectation is a named function, so one that fails is reported by its text and the rest are
// still checked.
struct Row {
    const char* what;
    std::function<bool()> holds;
};

TEST_F(Additions, EveryKindOfTheAddedSetIsBoundInItsPassAndEveryMarkCleared)
{
    // Both processors are marked, but of PA's three channel subsystems only CSS 0 and 1 are marked
    // below, hence the count of 2 for each of these kinds.
    for (tagHPROC* proc : {inView, outOfView})
        markAdded(proc);
    tagHCS* css0 = css_[0];
    tagHCS* css1 = css_[1];
    tagHPART* partIn = host.part(inView, "LPA", 0, 1);
    tagHPART* partOut = host.part(outOfView, "LPB", 0, 1);
    tagHCHPID* chpidIn = host.chpid(inView, 0x10, 0, kFicon);
    tagHCHPID* chpidOut = host.chpid(outOfView, 0x11, 0, kFicon);
    tagHSWITCH* hswitch = host.hswitch(0x21);
    tagHPORT* port = host.port(hswitch, 0x30);
    // The order of marking is mixed on purpose: parts and CHPIDs outside the view come before
    // those inside it, while the passes must still take the current view first.
    for (void* hobj : std::initializer_list<void*>{partOut, chpidOut, css0, css1, partIn, chpidIn, hswitch, port})
        markAdded(hobj);

    // CU-CHPID links: one to cable, and those only to clear.
    const Cabling plain = cabling(0x100, 0x20);
    // This unit and the next have the same CHPID type and dynamic switch. Only the link address
    // flag set on the second differs, and that flag alone moves the cabling over to the switch.
    const Cabling noLinkAddress = cabling(0x101, 0x21, "3990", kCnc, 0x21);
    const Cabling switched = cabling(0x102, 0x22, "3990", kCnc, 0x21);
    switched.link->eDLAFlg = 'Y';
    const Cabling coupling = cabling(0x103, 0x23);
    // The flag on the unit marks it as a coupling facility, so its link is acknowledged without a
    // cable. For the CTC unit after it the unit type does the same.
    coupling.cu->eCFFlag = 'Y';
    const Cabling ctc = cabling(0x104, 0x24, "SCTC");
    // A link to the CSS 1 instance of a CHPID spanned over CSS 0 and 1.
    tagHCHPID* lowest = host.chpid(inView, 0x27, 0, kFicon, CHPID_ACCESS_SPAN, 0xC0);
    tagHCHPID* upper = host.chpid(inView, 0x27, 1, kFicon, CHPID_ACCESS_SPAN, 0xC0);
    path(lowest);
    path(upper);
    tagHCU* spanned = host.cu(0x107);
    HCu_joinToSegment(spanned, segment(controller(subsystem()), 0));
    markAdded(host.cuChpid(spanned, upper));
    // Host data without the counterparts the rule needs.
    tagHCU* loose = host.cu(0x106);
    tagHCHPID* looseChpid = host.chpid(inView, 0x26, 0, kFicon);
    path(looseChpid);
    markAdded(host.cuChpid(loose, looseChpid));
    // No default string type is created in this test, so nothing can take the device and it stays
    // unbound.
    tagHDEV* homeless = host.dev(0x0B000000);
    markAdded(homeless);

    EXPECT_EQ(resync_processAdditions(), 1);

    const std::vector<Row> rows = {
        {"the channel subsystems have their physical records",
         [&] { return css0->lpPcs != nullptr && css1->lpPcs != nullptr; }},
        {"the current view's partition is in its view",
         [&] { return partIn->lpLpar != nullptr && partIn->lpLpar->lpView == HProc_view(inView); }},
        {"the other view's partition is in its processor's view",
         [&] { return partOut->lpLpar != nullptr && partOut->lpLpar->lpView == HProc_view(outOfView); }},
        {"the current view's CHPID has a path of its number and theoretical type",
         [&] {
             // The null test comes first in the chain, so a CHPID that was not bound fails the row
             // instead of crashing the test.
             return chpidIn->lpPath != nullptr && path_physicalNumber(chpidIn->lpPath) == 0x10 &&
                    chpidIn->lpPath->lInterfaceType == INTTYPE_SERIAL;
         }},
        {"the CHPID out of the view has an unnumbered path of no type",
         [&] {
             return chpidOut->lpPath != nullptr && path_isNAPath(chpidOut->lpPath) &&
                    chpidOut->lpPath->lInterfaceType == 0;
         }},
        {"the switch has a director", [&] { return hswitch->lpDir != nullptr; }},
        {"the port has a socket on that director",
         [&] { return port->lpDirSoc != nullptr && port->lpDirSoc->lpDir == hswitch->lpDir; }},
        {"a plain link cables the unit's segment to the path", [&] { return reaches(plain.cu, plain.chpid); }},
        {"a Tambo link without a link address is cabled",
         [&] { return reaches(noLinkAddress.cu, noLinkAddress.chpid); }},
        {"a Tambo link with a link address on a dynamic switch is left to the switch",
         [&] { return !reaches(switched.cu, switched.chpid) && switched.chpid->lpPath->lConnCount == 0; }},
        {"a coupling-facility unit's link is only cleared", [&] { return coupling.chpid->lpPath->lConnCount == 0; }},
        {"a CTC unit's link is only cleared", [&] { return ctc.chpid->lpPath->lConnCount == 0; }},
        {"a spanned CHPID's link is cabled on its lowest instance",
         [&] { return reaches(spanned, lowest) && upper->lpPath->lConnCount == 0; }},
        {"a link whose unit has no counterpart is skipped", [&] { return looseChpid->lpPath->lConnCount == 0; }},
        {"a device no string takes stays unbound", [&] { return homeless->lpDevice == nullptr; }},
        {"the change cleans up: every added object was acknowledged", [] { return hiImpUpdate_cleanup() == 0; }},
    };
    // The rows run in order, and the cleanup row stands last because it acts on the update set
    // while the others only read.
    for (const Row& row : rows)
        EXPECT_TRUE(row.holds()) << row.what;

    // The current view's partitions and CHPIDs come before the others.
    const std::vector<std::string> expected = {
        "TYPE_HPROC 2",  "TYPE_HCS 2",     "TYPE_HPART 1", "TYPE_HCHPID 1",   "TYPE_HPART 1",
        "TYPE_HCHPID 1", "TYPE_HSWITCH 1", "TYPE_HPORT 1", "TYPE_HCUCHPID 7", "TYPE_HDEV 1",
    };
    // Seven links are counted, including those only cleared or skipped: plain, without link
    // address, switched, coupling, CTC, spanned and loose. The partition and CHPID lines appear
    // twice, once for the current view and once for the other.
    EXPECT_EQ(passLines(), expected);
}

// The unit on the switch's internal port becomes its CUP's; the CHPID is
// cabled to the switch, never to the unit.
TEST_F(Additions, ASwitchInternalUnitsLinkIsOnlyCleared)
{
    subsystp_createDefault();
    stringtp_createDefault();
    tagDIR* dir = director(0x1A, {0x04, 0xFE}, kInternalType);
    const Cabling internal = cabling(0x105, 0x25);
    // The host link between the port on 0xFE and the unit is what makes it the switch's internal
    // unit. Without it the unit would look like the plain case and be cabled.
    ASSERT_EQ(HObjs_link(socketOf(dir, 0xFE)->lpHPort, internal.cu), 0);
    EXPECT_EQ(resync_processAdditions(), 1);
    EXPECT_EQ(internal.chpid->lpPath->lConnCount, 0);
    EXPECT_EQ(hiImpUpdate_cleanup(), 0) << "the link was acknowledged";
}

// Nothing is marked added, so no pass writes a line, yet the run must return 1 and carry out the
// steps that do not depend on the set.
TEST_F(Additions, AnEmptySetStillCablesNewLinksPlacesDevicesAndFixesSpannedChpids)
{
    // With the default types in place a string can take the unbound device, unlike the device in
    // the test of every kind, which had none to go to.
    subsystp_createDefault();
    stringtp_createDefault();
    tagHDEV* unplaced = host.dev(0x0C000000);
    tagDIR* dir = director(1, {0x10, 0x11, 0x12});
    tagHCHPID* chpid = host.chpid(inView, 0x40, 0, kCnc);
    path(chpid);
    // The socket needs a director port for the new link to be cabled from.
    dirPort(dir, 0x10);
    newLink(hiRefresh_newLinkSets().hportHChpid, socketOf(dir, 0x10)->lpHPort, chpid);
    // Spanned over CSS 1 and 2, connected in both.
    tagHCHPID* span[2];
    // The subsystem number picks both the slot and the port: CSS 1 goes to span[0] on 0x11 and CSS
    // 2 to span[1] on 0x12. The mask 0x60 is 0110 0000, which leaves CSS 0 out, so CSS 1 is the
    // lowest instance and the one to keep its cable.
    for (uint32_t css = 1; css < 3; ++css) {
        span[css - 1] = host.chpid(inView, 0x50, css, kCnc, CHPID_ACCESS_SPAN, 0x60);
        path(span[css - 1]);
        cableToPath(dir, 0x10 + static_cast<int32_t>(css), span[css - 1]->lpPath);
    }

    EXPECT_EQ(resync_processAdditions(), 1);
    EXPECT_TRUE(passLines().empty());
    EXPECT_EQ(chpid->lpPath->lConnCount, 1) << "the new port-CHPID link is cabled";
    EXPECT_NE(unplaced->lpDevice, nullptr) << "an unbound device is placed in a string";
    EXPECT_EQ(span[0]->lpPath->lConnCount, 1) << "CSS 1 keeps its connection";
    EXPECT_EQ(span[1]->lpPath->lConnCount, 0) << "CSS 2 is disconnected";
}

TEST_F(Additions, ASpannedChpidConnectedOnlyAboveItsLowestInstanceMovesThere)
{
    tagDIR* dir = director(1, {0x10});
    tagHCHPID* span[3];
    for (uint32_t css = 0; css < 3; ++css) {
        // The mask 0xE0 is 1110 0000, so the CHPID spans CSS 0, 1 and 2.
        span[css] = host.chpid(inView, 0x50, css, kCnc, CHPID_ACCESS_SPAN, 0xE0);
        path(span[css]);
    }
    // Only the highest instance is cabled. Dropping that cable would lose the connection, so it
    // has to be moved down.
    cableToPath(dir, 0x10, span[2]->lpPath);

    // The step is called directly, so no other part of the additions can be what moved the cable.
    resync_fixUpSpannedChpids();
    EXPECT_EQ(span[0]->lpPath->lConnCount, 1);
    EXPECT_EQ(span[2]->lpPath->lConnCount, 0);
    // The connection counts alone would not show where the cable leads; this shows that port 0x10
    // itself now ends at the CSS 0 path.
    EXPECT_EQ(ConnectionInterface(socketOf(dir, 0x10)).getLogicalConnection().getObject(),
              reinterpret_cast<void*>(span[0]->lpPath));
}

// The CU-interface type and whether to cable at all follow the path's
// interface kind and what already hangs on it.
struct KindCase {
    const char* what;
    int32_t kind;
    bool connected; // a director port already cabled to the path
    CuChpidCabling expected;
    int32_t cuIntType; // of the interface cabled, when one is
};

// Deriving from Additions gives each case a new plant with the same current view, so a cable made
// in one case cannot affect the next.
class CuChpidKinds : public Additions, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CuChpidKinds, ThePathsKindChoosesTheInterfaceOrLeavesIt)
{
    const KindCase& c = GetParam();
    const Cabling link = cabling(0x100, 0x20);
    // The kind is overwritten on the finished path, so all the cases share one CHPID type and only
    // the path's interface kind can make the difference.
    link.chpid->lpPath->lInterfaceType = c.kind;
    if (c.connected)
        cableToPath(director(1, {0x10}), 0x10, link.chpid->lpPath);
    // A path cabled to the director port already has a connection, so a refused link is checked
    // against the count before the call and not against zero.
    const int32_t before = link.chpid->lpPath->lConnCount;
    EXPECT_EQ(resync_cableHCuChpid(link.link), c.expected);
    // Left and Skipped both leave the path as it was. Left is expected for a path with no kind or
    // a serial one in use, Skipped for a kind that the rule does not know.
    if (c.expected != CuChpidCabling::Cabled) {
        EXPECT_EQ(link.chpid->lpPath->lConnCount, before);
        return;
    }
    OclTemplate<tagCUINT> cuInts(4);
    // The unit's interface is looked up from the path's side, which shows that the cable reaches
    // the path and that the interface took the path's kind.
    path_cuIntSet(link.chpid->lpPath, cuInts.getOclRef());
    ASSERT_EQ(cuInts.size(), 1);
    EXPECT_EQ(cuInts.at(0)->cm.lInterfaceType, c.cuIntType);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CuChpidKinds,
    ::testing::Values(KindCase{"no kind", 0, false, CuChpidCabling::Left, 0},
                      KindCase{"parallel", INTTYPE_PARALLEL, false, CuChpidCabling::Cabled, INTTYPE_PARALLEL},
                      KindCase{"serial, free", INTTYPE_SERIAL, false, CuChpidCabling::Cabled, INTTYPE_SERIAL},
                      KindCase{"serial, cabled elsewhere", INTTYPE_SERIAL, true, CuChpidCabling::Left, 0},
                      KindCase{"IOC, free", INTTYPE_IOC, false, CuChpidCabling::Cabled, INTTYPE_IOC},
                      KindCase{"a kind of its own", 7, false, CuChpidCabling::Skipped, 0}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "serial, free"
        // becomes "serial__free". Two cases must not end up with the same name. The cast is there
        // because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A string of four interfaces, the first two on the given device
// interfaces, no devices (so it counts as new).
class FourInterfaceStrings : public Additions {
protected:
    // Interfaces 2 and 3 are left unconnected, which is what the completing step looks for. The
    // device interfaces passed in decide whether it finds one controller or two.
    tagHOS* stringOn(tagDEVINT* first, tagDEVINT* second)
    {
        tagHOS* hos = hos_saveNew(stringtp_saveNew());
        for (const char* name : {"H0", "H1", "H2", "H3"})
            hosInt_addToHos(hos, name);
        hosInt_physConnect(interfaceOf(hos, 0), first);
        hosInt_physConnect(interfaceOf(hos, 1), second);
        return hos;
    }
    // The index is the position in the string, in the order in which H0 to H3 were added.
    static tagHOSINT* interfaceOf(const tagHOS* hos, int32_t i)
    {
        return reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, i));
    }
    // A controller of two segments, each with two device interfaces.
    std::vector<tagDEVINT*> fourDevInts()
    {
        tagCONTROLLER* c = controller(subsystem(), 2);
        // Each segment gets a further device interface on its first adapter, so the controller
        // offers four in all; the first test asserts that number before it indexes them.
        for (int s = 0; s < 2; ++s)
            devInt_addToDA(first<tagDA>(segment(c, s)->vlaDAs), "D");
        OclTemplate<tagDEVINT> devInts(4);
        controller_devIntSet(c, devInts.getOclRef());
        return devInts.toVector();
    }
};

TEST_F(FourInterfaceStrings, TheLastTwoFollowTheFirstTwoOntoTheirControllersPositions)
{
    const std::vector<tagDEVINT*> devInts = fourDevInts();
    ASSERT_EQ(devInts.size(), 4u);
    tagHOS* hos = stringOn(devInts[0], devInts[1]);
    // Nothing is marked added, so the strings are completed by a step that runs for an empty set
    // as well.
    resync_processAdditions();
    // Interfaces 0 and 1 must keep their places while 2 and 3 take the positions with the same
    // index, so H2 goes to devInts[2] and H3 to devInts[3].
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(interfaceOf(hos, i)->lpDevInt, devInts[static_cast<size_t>(i)]) << i;
}

TEST_F(FourInterfaceStrings, AStringOnTwoControllersIsNotChanged)
{
    const std::vector<tagDEVINT*> one = fourDevInts();
    const std::vector<tagDEVINT*> other = fourDevInts();
    // The positions 0 and 1 fit the pattern, but they belong to different controllers, so there is
    // no single controller from which to take positions 2 and 3.
    tagHOS* hos = stringOn(one[0], other[1]);
    resync_processAdditions();
    EXPECT_EQ(interfaceOf(hos, 2)->lpDevInt, nullptr);
    EXPECT_EQ(interfaceOf(hos, 3)->lpDevInt, nullptr);
}

} // namespace

// Making objects visible: what each kind needs shown, what changes at once
// with a rebuild of its own, and the state applied only ever showing.
#include "graf/makevis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "di/diview.h"
#include "di/newdel.h"
#include "graf/cmarks.h"
#include "objs/calllog.h"
#include "objs/oclcpp.h"
#include "select_fixture.h"
#include "support/assert_hook.h"
#include "support/placed_model.h"

namespace {

constexpr uint32_t CHPID_TAMBO = 4;

// Fixture for asking that objects be made visible and then reading back the view flags, the
// selection, the subsystems and the number of rebuilds. In these tests the request returns 0 for
// an object that is already drawn and 1 for one that still has to be.
class MakeVisible : public kwbtest::SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        // The rebuilds are counted, not run.
        okToPaint_ = getOKToPaint();
        // The previous value is kept in okToPaint_ and restored in TearDown, since the setting
        // outlives the test.
        setOKToPaint(0);
        // Zero does not mean hidden for every flag: VIEWFLAG_NOT_ALL_CHPIDS and
        // VIEWFLAG_PROCESSORS_HIDDEN hide when they are 1, so tests of those two first set them to
        // 1.
        for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code)
            setViewFlag(code, 0);
        // Only DASD is on, so a class that a request adds shows up as a new bit.
        setWControllerClasses(CTRLCLASS_DASD);
        // The connectivity marks of records an earlier test left behind.
        dgm_clearDrawFlags2();
        // Cleared last, so calls logged during the set-up are not counted by builds.
        calllog_clear();
    }
    void TearDown() override
    {
        setOKToPaint(okToPaint_);
        SelectTest::TearDown();
    }

    // Takes records of any mix of types and adds them to one list in argument order. The list is a
    // local that lives until the call has returned, so the handle from getOcl stays valid
    // throughout.
    template <class... T> static int32_t makeVisible(T*... records)
    {
        OclTemplate<tagHEADER> list(4);
        (list.add(h(records)), ...);
        return graf_makeVisibleAndSelect(list.getOcl());
    }
    static void placeAt(void* record) { kwbtest::PlacedModel::place(record, RECT{10, 10, 20, 20}); }
    // Counts since the last calllog_clear, so a test that loops over cases has to clear the log
    // before each request.
    static int64_t builds()
    {
        const std::vector<std::string>& log = calllog_entries();
        return std::count(log.begin(), log.end(), "diagram_build");
    }
    // A snapshot in code order, for comparing all flags at once.
    static std::vector<int32_t> viewFlags()
    {
        std::vector<int32_t> flags;
        for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code)
            flags.push_back(getViewFlag(code));
        return flags;
    }
    // Both fields have to agree. Tests spoil one of them beforehand, by setting lExclude or
    // clearing lInclude, to prove that the request repairs it.
    static bool included(const tagCONTROLLER* c)
    {
        return c->lpSubsystem->lInclude == 1 && c->lpSubsystem->lExclude == 0;
    }
    // A managed Tambo CHPID that floats to the target CU through a director
    // of its own, whose processor manages CHPIDs for the CU.
    tagHCHPID* floatingToTarget(uint32_t number)
    {
        // The CHPID enters the director at port 0x10 and the target hangs at port 0x20. The one
        // number serves the director, the CHPID and its dynamic switch id, so the CHPID names this
        // director; callers pass a new number for each one they build.
        tagDIR* dir = director(number, {0x10, 0x20});
        tagHCHPID* floating = managedChpid(proc, number, "PLEX");
        floating->ulType = CHPID_TAMBO;
        floating->eDynamicSwIdPresent = 'Y';
        floating->ulDynamicSwId = number;
        path(floating);
        entryOf(floating, dir, 0x10);
        linkToTarget(dir, 0x20);
        // Without this count the processor would not be recorded as managing CHPIDs for the
        // control unit, which is the other half of the floating connection.
        host.cuProc(cu, proc, 0)->ulMngdChpidCount = 1;
        return floating;
    }

    int32_t okToPaint_ = 1;
};

TEST_F(MakeVisible, AnEmptyListChangesNothing)
{
    OclTemplate<tagHEADER> none(1);
    const std::vector<int32_t> before = viewFlags();
    EXPECT_EQ(graf_makeVisibleAndSelect(none.getOcl()), 0);
    EXPECT_EQ(viewFlags(), before);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(builds(), 0);
}

TEST_F(MakeVisible, APlacedObjectIsOnlySelected)
{
    tagPATH* p = chpid(CHPID_CNC)->lpPath;
    tagHOS* hos = string({});
    const struct {
        const char* what;
        tagHEADER* object;
    } cases[] = {
        {"a processor", h(p->lpMachine)},    {"a partition", h(clusterLpar(proc, "ONE"))},   {"a channel path", h(p)},
        {"a cabinet", h(cabinet_saveNew())}, {"a crossbar switch", h(switch_saveNew(2, 2))}, {"a string", h(hos)},
    };
    for (const auto& c : cases) {
        placeAt(c.object);
        EXPECT_EQ(makeVisible(c.object), 0) << c.what;
        EXPECT_EQ(getCurSelection(), c.object) << c.what;
    }
    // The selection is never cleared between the cases, so it grows to hold all the objects while
    // the current one is the latest.
    EXPECT_EQ(selected().size(), std::size(cases));
    // The 8 is the number of view flags; a new flag code makes this comparison fail until it is
    // raised.
    EXPECT_EQ(viewFlags(), std::vector<int32_t>(8, 0));
    EXPECT_EQ(builds(), 0);
}

TEST_F(MakeVisible, APlacedDirectorCountsUntilItIsSized)
{
    // A director needs a size as well as a place: with lHalfWidth still unset the request returns
    // 1, and once it is 20 the same request returns 0.
    tagDIR* dir = director(1, {0x10});
    placeAt(dir);
    EXPECT_EQ(makeVisible(dir), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 1) << "nothing is connected to it";
    dir->lHalfWidth = 20;
    EXPECT_EQ(makeVisible(dir), 0);
}

TEST_F(MakeVisible, AnUnplacedCabinetCountsEvenWithCabinetsShown)
{
    setViewFlag(VIEWFLAG_BOXES, 1);
    tagCABINET* cabinet = cabinet_saveNew();
    // The flag was on already, so the result of 1 comes from the cabinet's own missing place and
    // not from a changed flag.
    EXPECT_EQ(makeVisible(cabinet), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_BOXES), 1);
    EXPECT_EQ(getCurSelection(), h(cabinet));
}

// A path that reaches no controller and has no partner: its cable ends
// routed, all channel paths are shown; one physically there but not routed
// shows the physical-only objects and the controller's subsystem instead.
TEST_F(MakeVisible, APathReachingNoControllerShowsAllChpidsOrItsPhysicalEnds)
{
    const struct {
        const char* what;
        bool cabled;
        bool routed;
        int32_t allChpidsHidden;
        int32_t physicalOnly;
        bool subsystem;
    } cases[] = {
        {"no cable", false, false, 0, 0, false},
        {"its end routed", true, true, 0, 0, false},
        {"its end not routed", true, false, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagPATH* p = chpid(CHPID_CNC)->lpPath;
        // Each round gets a new controller and subsystem, so an inclusion from an earlier round
        // cannot satisfy a later one.
        tagCONTROLLER* below = controller(subsystem(), 1);
        if (c.cabled)
            hang(p, cuInt(segment(below, 0)));
        // The mark is set even in the row without a cable, which shows that a connected interface
        // is ignored when the path does not lead to it.
        drawFlags2(h(cuInt(segment(below, 0)))) = c.routed ? CM_CONNECTED | CM_ROUTED : CM_CONNECTED;
        // Starting at 1, the hiding value, lets the test see whether the request clears it. Only
        // the cabled but unrouted end leaves it at 1.
        setViewFlag(VIEWFLAG_NOT_ALL_CHPIDS, 1);
        setViewFlag(VIEWFLAG_PHYSICAL_ONLY, 0);
        p->lpMachine->lVisible = 0;
        EXPECT_EQ(makeVisible(p), 1);
        EXPECT_EQ(getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS), c.allChpidsHidden);
        EXPECT_EQ(getViewFlag(VIEWFLAG_PHYSICAL_ONLY), c.physicalOnly);
        EXPECT_EQ(included(below), c.subsystem);
        EXPECT_EQ(p->lpMachine->lVisible, 1) << "its processor is shown";
    }
}

TEST_F(MakeVisible, APathBringsTheSubsystemsOfTheControlUnitsItReaches)
{
    // Defined attachments: the target and a coupling-facility container,
    // which is never brought in.
    tagHCHPID* defined = chpid(CHPID_CNC);
    attach(defined, cu);
    tagCONTROLLER* container = cfContainer();
    attach(defined, first<tagCTRLUNIT>(segment(container, 0)->vlaCtrlunits)->lpHCu);
    // The target starts excluded, so being reached must clear the exclusion as well as set the
    // inclusion.
    target->lpSubsystem->lExclude = 1;
    // The result is 1 although a subsystem is brought in too: the path asked for is counted, not
    // what comes along with it.
    EXPECT_EQ(makeVisible(defined->lpPath), 1);
    EXPECT_TRUE(included(target));
    EXPECT_FALSE(included(container));
}

TEST_F(MakeVisible, AManagedChpidBringsItsManagedControlUnitsOnly)
{
    const struct {
        uint32_t managed;
        uint32_t number;
    } cases[] = {{'Y', 0x50}, {'N', 0x51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        tagHCHPID* floating = floatingToTarget(c.number);
        // The CHPID is built as managed and then switched, so in the 'N' round its dynamic route
        // still leads to the target but must no longer count.
        floating->eManaged = c.managed;
        // A defined attachment counts only for a CHPID that is not managed.
        tagCONTROLLER* attached = controller(subsystem(), 1);
        attach(floating, boundCu(segment(attached, 0)));
        // The 'Y' round included the target, and the 'N' round expects it left out, so the
        // inclusion is reset here.
        target->lpSubsystem->lInclude = 0;
        EXPECT_EQ(makeVisible(floating->lpPath), 1);
        EXPECT_EQ(included(target), c.managed == 'Y');
        EXPECT_EQ(included(attached), c.managed != 'Y');
    }
}

TEST_F(MakeVisible, ACrossbarPortOrLinkSelectsItsSwitch)
{
    tagSWITCH* sw = switch_saveNew(2, 2);
    for (tagHEADER* part : {h(sw->lpPorts[1]), h(sw->lpLinks[0])}) {
        EXPECT_EQ(makeVisible(part), 1);
        EXPECT_EQ(getCurSelection(), h(sw));
    }
    // Both parts stand for the same switch, and selecting it twice leaves one entry.
    EXPECT_EQ(selected(), std::vector<tagHEADER*>{h(sw)});
    // Not an orphan: cabled below a path, but on no route.
    removeOCLSwitchOrphans(h(sw));
    hang(chpid(CHPID_CNC)->lpPath, sw->lpPorts[0]);
    EXPECT_EQ(makeVisible(sw), 1);
    EXPECT_EQ(getViewFlag(VIEWFLAG_PHYSICAL_ONLY), 1) << "a switch no route uses";
}

TEST_F(MakeVisible, AnUnplacedOrphanStringShowsTheUnconnectedObjects)
{
    tagHOS* hos = string({});
    addOCLHosOrphans(h(hos));
    // Unlike the parts of a switch, an interface or unit of a string is selected as itself, while
    // the string it belongs to decides what has to be shown.
    tagHEADER* through[] = {h(hos), h(first<tagHOSINT>(hos->vlaHosInts)), h(first<tagUNIT>(hos->vlaUnits))};
    for (tagHEADER* object : through) {
        setViewFlag(VIEWFLAG_UNCONNECTED, 0);
        EXPECT_EQ(makeVisible(object), 1);
        EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 1);
        EXPECT_EQ(getCurSelection(), object);
    }
    placeAt(hos);
    setViewFlag(VIEWFLAG_UNCONNECTED, 0);
    // The string is still on the orphan list, but having a place is enough: no flag is turned on.
    EXPECT_EQ(makeVisible(hos), 0) << "placed";
    EXPECT_EQ(getViewFlag(VIEWFLAG_UNCONNECTED), 0);
}

// The control unit of a director and the string on it are drawn as the
// director.
TEST_F(MakeVisible, WhatIsInsideADirectorSelectsTheDirector)
{
    constexpr int32_t kCupPort = 0x10;
    tagDIR* dir = director(1, {kCupPort}, "9032", kCupPort);
    tagCONTROLLER* internal = controller(subsystem(), 1);
    // Hanging the controller's interface below the director's own control unit port is what puts
    // it inside the director; the string then follows through its device interface.
    hang(dirLink(dir, kCupPort), cuInt(segment(internal, 0)));
    tagHOS* hos = string({}, devInt(segment(internal, 0)));
    for (tagHEADER* inside : {h(internal), h(devInt(segment(internal, 0))), h(hos)}) {
        // The three objects all lead to one director, so without clearing, a later round could
        // pass on the selection left by an earlier one.
        sel_clearSelections();
        EXPECT_EQ(makeVisible(inside), 1) << "the director is not placed";
        EXPECT_EQ(selected(), std::vector<tagHEADER*>{h(dir)});
    }
}

TEST_F(MakeVisible, ACuInterfaceLinkBringsBothControllersAndSelectsItsInterface)
{
    tagCONTROLLER* source = controller(subsystem(), 1);
    tagCUINTCU* link = cuIntCu_create(cuInt(segment(source, 0)), first<tagCTRLUNIT>(segment(target, 0)->vlaCtrlunits));
    EXPECT_EQ(makeVisible(link), 1);
    EXPECT_TRUE(included(source));
    EXPECT_TRUE(included(target));
    // The link itself is not selected, nor are the two controllers; the interface at its source
    // end stands for it.
    EXPECT_EQ(selected(), std::vector<tagHEADER*>{h(cuInt(segment(source, 0)))});
}

TEST_F(MakeVisible, AContainerStringIsAnInternalFailure)
{
    // Has to be in place before the first failing call and last to the end of the test: two
    // failures are expected in a row, so the first must return control here.
    kwbtest::ThrowingFatalEnd hook;
    tagHOS* hos = string({host.dev(0x100, "CFP", true)});
    EXPECT_INTERNAL_FAILURE(makeVisible(hos));
    EXPECT_INTERNAL_FAILURE(makeVisible(first<tagHOSINT>(hos->vlaHosInts)));
}

TEST_F(MakeVisible, TheImmediateChangesRebuildAtOnce)
{
    // Each row holds a step to run before the request and a check to run after it, both as lambdas
    // without captures so that they convert to plain function pointers. The partition returns 0
    // because it is placed, yet clearing the hidden processors still costs a rebuild.
    const struct {
        const char* what;
        void (*before)();
        tagHEADER* object;
        int32_t result;
        bool (*after)();
    } cases[] = {
        {"an unplaced patchport shows the patchports", [] {}, h(connector_saveNew(CONNECTOR_PATCHPORT)), 1,
         [] { return getViewFlag(VIEWFLAG_PATCHPORTS) == 1; }},
        {"a placed partition shows the processors", [] { setViewFlag(VIEWFLAG_PROCESSORS_HIDDEN, 1); },
         h(clusterLpar(proc, "ONE")), 0, [] { return getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) == 0; }},
        {"a linkage controller shows the CTC class", [] {}, h(linkage(chpid(CHPID_CNC)->lpPath, chpid(4)->lpPath)), 1,
         [] { return (getWControllerClasses() & CTRLCLASS_CTC) != 0; }},
        {"an orphan switch shows the unconnected objects", [] {}, h(switch_saveNew(1, 1)), 1,
         [] { return getViewFlag(VIEWFLAG_UNCONNECTED) == 1; }},
    };
    // These lines pick rows by position, so reordering the table means changing the indexes too.
    placeAt(cases[1].object);
    reinterpret_cast<tagCONTROLLER*>(cases[2].object)->wClass = CONTROLLER_CLASS_SCTC;
    addOCLSwitchOrphans(cases[3].object);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // Comes after the row's own preparation, so the one rebuild expected can only stem from
        // the request.
        calllog_clear();
        EXPECT_EQ(makeVisible(c.object), c.result);
        EXPECT_TRUE(c.after());
        EXPECT_EQ(builds(), 1);
    }
}

// Drives MakeVisibleState directly, which tests the applying apart from the deciding of what an
// object needs.
class MakeVisibleStateApply : public MakeVisible {};

// Applying only shows: "only connected CHPIDs" and "processors hidden" are
// only turned off, every other flag only on.
TEST_F(MakeVisibleStateApply, NeverTurnsAFlagTheHidingWay)
{
    for (int32_t start : {0, 1}) {
        SCOPED_TRACE(start);
        for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code)
            setViewFlag(code, start);
        MakeVisibleState state;
        // Every flag is asked to flip. From 0 all are asked to be 1, and the two hiding flags must
        // refuse; from 1 all are asked to be 0, and only those two may follow. Both rounds thus
        // end in the same state.
        for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code)
            state.setFlag(code, start == 0);
        state.apply();
        for (int32_t code = VIEWFLAG_FIRST; code <= VIEWFLAG_LAST; ++code) {
            const bool hiding = code == VIEWFLAG_NOT_ALL_CHPIDS || code == VIEWFLAG_PROCESSORS_HIDDEN;
            EXPECT_EQ(getViewFlag(code), hiding ? 0 : 1) << code;
        }
    }
}

TEST_F(MakeVisibleStateApply, ShowsTheCollectedRecords)
{
    tagPATH* p = chpid(CHPID_CNC)->lpPath;
    tagLPAR* lpar = clusterLpar(proc, "ONE");
    // The machine and the subsystem start hidden, so the checks after apply cannot pass on the
    // initial values.
    p->lpMachine->lVisible = 0;
    target->lpSubsystem->lExclude = 1;
    MakeVisibleState state;
    state.addClasses(CTRLCLASS_CTC);
    state.addProcessor(p->lpMachine);
    state.addPartition(lpar);
    state.addSubsystem(target->lpSubsystem);
    state.apply();
    // The collected class is added to those already shown and does not replace them.
    EXPECT_EQ(getWControllerClasses(), CTRLCLASS_DASD | CTRLCLASS_CTC);
    EXPECT_EQ(p->lpMachine->lVisible, 1);
    EXPECT_EQ(lpar->lVisible, 1);
    EXPECT_TRUE(included(target));
}

} // namespace

// The refresh of the diagram's live status over a small placed model: who is
// asked and in which order, when the token grows, the time stamp of status-
// bar field 4, and what the collectors gather. The focus host is the HOM
// server stand-in (its request log); one failure is scripted at the seam.
#include "di/diagstat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/bind.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/view.h"
#include "hi/hobj.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "plat/clock.h"
#include "statusquery_fixture.h"
#include "support/fixed_zone.h"

namespace {

using kwbtest::StatusBackend;

// 2026-05-01 14:03 UTC.
constexpr int64_t kNow = 1777644180000;

// The diagram shows CHPID 40, a string with device 1000 and switch 21, all on machine M. No focus
// host is set at the start, so a test that wants requests calls focus() itself.
class DiagramRefresh : public kwbtest::StatusQueryTest {
protected:
    void SetUp() override { begin(StatusBackend::StandIn); }
    // Kept apart from SetUp so that the fixture at the end can build the same diagram over the
    // other backend. The fixed clock makes the time stamp predictable, and the automatic refresh
    // setting is forgotten because it would otherwise carry over from an earlier test.
    void begin(StatusBackend backend)
    {
        start(backend);
        plat_setVirtualWallClock(kNow);
        diagramStatus_forgetAutoRefresh();
        diagramStatus_init();
        subsystemType = subsystp_createDefault();
        stringtp_createDefault();
        machine = machine_saveNew(1, "M");
        HProc_bindToMachine(p1, machine);
        show(machine->place);
        show(pathOf(chpid40)->place);
        tagHCU* cu = model.cu(0x100);
        model.cuChpid(cu, chpid40);
        dev1000 = model.dev(0x10000000);
        EXPECT_EQ(HObjs_link(cu, dev1000), 0);
        hos = string({dev1000});
        show(hos->place);
        switch21 = cupSwitch(0x21, 0xE10, {{0x0E100000, p1}}, chpid40);
        show(switch21->lpDir->place);
        image("SYSA", "APPLA", "P1", "LP1");
        if (backend == StatusBackend::StandIn)
            table("chpid APPLA P1 0 0x40 0x20 0x10500000 0 17\n"
                  "chpid APPLA P1 0 0x41 0x20 0 0 17\n"
                  "device APPLA 0x1000 0x84000000 0\n"
                  "switch APPLA 0x0E10 0x03000000 0\n");
    }
    // The focus host is released before the objects behind it go away. Machines are removed from
    // the last index down until none is left, and the base class takes down its model after that.
    void TearDown() override
    {
        OSystem::setFocusHost(nullptr);
        diagramStatus_forgetAutoRefresh();
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
        StatusQueryTest::TearDown();
    }

    // A place with a non-empty rectangle counts as shown, so no drawing is needed.
    static void show(DIAGPLACE& place) { place.rc = RECT{0, 0, 10, 10}; }
    // The CHPID has to be bound to its machine before its path is read and placed.
    static tagPATH* pathOf(tagHCHPID* chpid)
    {
        HChpid_bindToMachine(chpid, HChpid_machine(chpid), false);
        return chpid->lpPath;
    }
    // Builds a string with one unit and binds each device to a drawn device of its own in it. An
    // empty list gives a string that can be shown but has nothing to ask about.
    static tagHOS* string(std::initializer_list<tagHDEV*> devices)
    {
        tagHOS* made = hos_saveNew(stringtp_saveNew());
        tagUNIT* unit = unit_addToHos(made, "U");
        for (tagHDEV* device : devices)
            HDev_bindToDevice(device, device_createInUnit(unit));
        return made;
    }
    void focus() { OSystem::setFocusHost(OSystem::findSarnetAppl("APPLA")); }
    // The objects asked, by the object code of each request.
    std::vector<uint32_t> askedKinds() const
    {
        std::vector<uint32_t> kinds;
        for (const kwbtest::AskedRequest& request : asked())
            kinds.push_back(request.object);
        return kinds;
    }
    // The two backends log requests in different places, so the log to clear depends on which one
    // is running.
    void clearLog()
    {
        if (standIn())
            stand().server().clearLog();
        else
            host.homRequests.clear();
    }
    // A refresh asked for by the user, its requests forgotten.
    void refreshed()
    {
        // A full refresh makes three requests: CHPIDs, switches and devices. If the count is
        // wrong, ASSERT leaves just this helper; the log is then not cleared and the calling test
        // goes on.
        diagramStatus_refresh(true);
        ASSERT_EQ(asked().size(), 3u);
        clearLog();
    }
    bool current(int32_t statusToken) const { return statusToken == diagramStatus_getToken(); }

    // The expected stamps read 14:03, which is the UTC time of the fixed clock. In another time
    // zone they would come out shifted.
    kwbtest::FixedZone zone{"UTC0"};
    tagMACHINE* machine = nullptr;
    tagHDEV* dev1000 = nullptr;
    tagHOS* hos = nullptr;
    tagHSWITCH* switch21 = nullptr;
    tagSUBSYSTYPE* subsystemType = nullptr;
};

TEST_F(DiagramRefresh, StandaloneEveryBuildAsksNothingAndKeepsTheToken)
{
    // There is no focus host here, so even the automatic refresh has nobody to ask. The second
    // call shows that the first one left nothing pending.
    for (bool automatic : {false, true}) {
        diagramStatus_setAutoRefresh(automatic);
        const int32_t token = diagramStatus_getToken();
        diagramStatus_refresh(false);
        diagramStatus_refresh(false);
        EXPECT_EQ(diagramStatus_getToken(), token) << automatic;
    }
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(timeStamp(), "");
}

TEST_F(DiagramRefresh, AForcedRefreshStampsTheShownObjectsAndAsksChpidsSwitchesThenDevices)
{
    focus();
    const int32_t token = diagramStatus_getToken();
    diagramStatus_refresh(true);
    EXPECT_EQ(diagramStatus_getToken(), token + 1);
    EXPECT_EQ(askedKinds(), (std::vector<uint32_t>{HRB_CHPID, HRB_SWITCH, HRB_DEV}));
    EXPECT_EQ(asked()[2].lists.objects, (std::vector<uint32_t>{0x10000000})) << "the shown string's device";
    // The first 16 characters are the date and the time to the minute; whatever the stamp holds
    // after them is not checked here.
    EXPECT_EQ(timeStamp().substr(0, 16), "2026-05-01 14:03");
    for (int32_t stamp : {chpid40->lStatusToken, switch21->lStatusToken, hos->lStatusToken, dev1000->lStatusToken})
        EXPECT_TRUE(current(stamp));
    // These are the values of the table rows in begin(): 0x84000000 for the device, and
    // 0x03000000, which is 3 << 24, for the switch.
    EXPECT_EQ(dev1000->ulSCPState, 0x84000000u);
    EXPECT_EQ(switch21->ulOpStatus, 3u << 24);
}

TEST_F(DiagramRefresh, WithTheAutomaticRefreshTheSameShownObjectsAskNothing)
{
    focus();
    diagramStatus_setAutoRefresh(true);
    refreshed();
    const int32_t token = diagramStatus_getToken();
    diagramStatus_refresh(false);
    EXPECT_EQ(diagramStatus_getToken(), token);
    EXPECT_TRUE(asked().empty());
}

TEST_F(DiagramRefresh, WithTheAutomaticRefreshANewlyShownChpidHasEverythingAskedAgain)
{
    focus();
    diagramStatus_setAutoRefresh(true);
    refreshed();
    // Emptied so that the stamp checked below must come from the second refresh.
    setTimeStamp("");
    // The new CHPID does not carry the current token. One such object is enough to renew the
    // token, which makes the others stale too, so all three queries run again and the first one
    // names both CHPIDs.
    tagHCHPID* chpid41 = model.chpid(p1, 0x41, 0, 17, 3);
    model.chpidPart(chpid41, lp1, 2);
    show(pathOf(chpid41)->place);
    const int32_t token = diagramStatus_getToken();
    diagramStatus_refresh(false);
    EXPECT_EQ(diagramStatus_getToken(), token + 1);
    ASSERT_EQ(askedKinds(), (std::vector<uint32_t>{HRB_CHPID, HRB_SWITCH, HRB_DEV}));
    EXPECT_EQ(asked()[0].lists.objects.size(), 2u) << "the current CHPID too";
    EXPECT_EQ(timeStamp().substr(0, 16), "2026-05-01 14:03");
    EXPECT_TRUE(current(chpid41->lStatusToken));
}

TEST_F(DiagramRefresh, WithoutTheAutomaticRefreshANewlyShownStringMakesTheShownStatusStale)
{
    focus();
    refreshed();
    tagHOS* other = string({});
    show(other->place);
    const int32_t token = diagramStatus_getToken();
    // With the automatic refresh off, a stale object still renews the token but nobody is asked.
    // The old status is no longer valid for any shown object, so the time stamp goes as well.
    diagramStatus_refresh(false);
    EXPECT_EQ(diagramStatus_getToken(), token + 1);
    EXPECT_EQ(timeStamp(), "");
    EXPECT_TRUE(asked().empty());
    for (int32_t stamp : {chpid40->lStatusToken, switch21->lStatusToken, hos->lStatusToken, other->lStatusToken})
        EXPECT_FALSE(current(stamp));
    tagUNIT* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
    unit->place.wVisWarnings = 0;
    // The unit's string is stale at this point, so no warnings may be derived from the status
    // values its devices still hold.
    unit_setStatusWarnings(unit);
    EXPECT_EQ(unit->place.wVisWarnings, 0) << "no status shown";
}

TEST_F(DiagramRefresh, ClearingWithTheAutomaticRefreshAsksTheFocusHostAgain)
{
    focus();
    diagramStatus_setAutoRefresh(true);
    refreshed();
    const int32_t token = diagramStatus_getToken();
    diagramStatus_clear();
    // One step makes the status stale, as in the test without a focus host below; the second
    // belongs to the refresh that follows.
    EXPECT_EQ(diagramStatus_getToken(), token + 2);
    EXPECT_EQ(asked().size(), 3u);
}

TEST_F(DiagramRefresh, ClearingWithoutAFocusHostOnlyMakesTheStatusStale)
{
    focus();
    refreshed();
    OSystem::setFocusHost(nullptr);
    const int32_t token = diagramStatus_getToken();
    diagramStatus_clear();
    EXPECT_EQ(diagramStatus_getToken(), token + 1);
    EXPECT_FALSE(current(dev1000->lStatusToken));
    EXPECT_TRUE(asked().empty());
}

TEST_F(DiagramRefresh, AFailingSwitchRefreshSkipsTheDevicesAndMakesTheStatusStale)
{
    focus();
    HomCanned failure;
    // Scripts a failure for the switch query alone, so the CHPID query before it still succeeds.
    failure.match = {HRB_SCOPED_QUERY, HRB_SWITCH, {}, {}};
    failure.returnCode = HOM_FAILED;
    stand().server().can(std::move(failure));
    setTimeStamp("2026-05-01 13:00");
    expectHostError();
    const int32_t token = diagramStatus_getToken();
    diagramStatus_refresh(true);
    // The refresh takes the first new token, and the failure takes the second, which also makes
    // the CHPIDs already answered stale again. The preset time stamp is cleared along with them.
    EXPECT_EQ(diagramStatus_getToken(), token + 2);
    EXPECT_EQ(askedKinds(), (std::vector<uint32_t>{HRB_CHPID, HRB_SWITCH})) << "no device query";
    EXPECT_EQ(timeStamp(), "");
}

TEST_F(DiagramRefresh, TheStringsOfAShownIntegratedControllerThatAreNotShownAreStamped)
{
    focus();
    tagHDEV* dev2000 = model.dev(0x20000000);
    tagHCU* cu = model.cu(0x200);
    // CHPID 40 gives the focus host's partition a way to device 2000; a device it cannot reach
    // would be missing from the request.
    model.cuChpid(cu, chpid40);
    EXPECT_EQ(HObjs_link(cu, dev2000), 0);
    tagHOS* inner = string({dev2000});
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(subsystemType), "C", "S");
    tagSEGMENT* segment = segment_createInController(controller, "SEG");
    // Joins the string to the controller through a host interface and a device interface. The
    // string itself is not shown, so it can be found only by way of the controller, and only
    // because of the integrated flag set next.
    hosInt_joinToDevInt(hosInt_addToHos(inner, "H"), devInt_addToDA(DA_addToSegment(segment, "DA"), "D"), nullptr);
    controller->wFlags |= CONTROLLER_INTEGRATED;
    show(controller->place);
    diagramStatus_refresh(true);
    EXPECT_TRUE(current(inner->lStatusToken));
    ASSERT_EQ(asked().size(), 3u);
    EXPECT_EQ(asked()[2].lists.objects, (std::vector<uint32_t>{0x20000000, 0x10000000}))
        << "the integrated controller's strings before the shown ones";
}

TEST_F(DiagramRefresh, CheckModeStopsAtTheFirstStaleCollector)
{
    focus();
    refreshed();
    // A shown director without a host switch, which the switch collector
    // refuses, is not reached while the CHPIDs already make the status stale.
    show(dir_saveNew()->place);
    // With token 0 the CHPID is stale, so a check can stop at the first collector. The forced
    // refresh needs all collectors and therefore runs into the director that the switch collector
    // refuses.
    chpid40->lStatusToken = 0;
    kwbtest::ThrowingFatalEnd hook;
    const int32_t token = diagramStatus_getToken();
    EXPECT_EQ(kwbtest::fatalEndOf([] { diagramStatus_refresh(false); }), 0);
    EXPECT_EQ(diagramStatus_getToken(), token + 1);
    EXPECT_NE(kwbtest::fatalEndOf([] { diagramStatus_refresh(true); }), 0) << "marking visits every collector";
}

class DiagramRefreshSeam : public DiagramRefresh {
protected:
    void SetUp() override { begin(StatusBackend::Seam); }
};

TEST_F(DiagramRefreshSeam, AFailingSwitchRefreshSkipsTheDevicesAndMakesTheStatusStale)
{
    focus();
    reply({kwbtest::ichqRecord("APPLA", {{.chpid = 0x40, .configStatus = 0x20}})});
    // The query itself succeeds here, but the reply names switch 0E99, while the diagram shows
    // 0E10. An entry that was not asked for is refused with code 10013 and has the same effect as
    // a failed call: two token steps, no device query and an empty time stamp.
    reply({kwbtest::iseqRecord("APPLA", {{.key = 0x0E990000}})});
    expectHostError();
    const int32_t token = diagramStatus_getToken();
    diagramStatus_refresh(true);
    EXPECT_EQ(diagramStatus_getToken(), token + 2);
    EXPECT_EQ(askedKinds(), (std::vector<uint32_t>{HRB_CHPID, HRB_SWITCH}));
    EXPECT_EQ(shownCodes(), std::vector<uint32_t>{10013});
    EXPECT_EQ(timeStamp(), "");
}

} // namespace

// The sensing run against the fake host of the seam: the kinds in order,
// the total and its closing message, the wait cursor, a failure part way
// through, and a configuration without host objects.
#include "di/sense.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "hi/hilink.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "sense_fixture.h"

namespace {

using kwbtest::bytesOf;
using kwbtest::descriptor;
using kwbtest::DeviceEntry;
using kwbtest::entity;
using kwbtest::icuqRecord;
using kwbtest::NodeBytes;

constexpr char kPartial[] = "Sensing data was received for 7 of 10 object(s).\r\n\r\nThe others are either not "
                            "responding or not accessible by any of the Skelda hosts.";

// Control unit 300 on CHPIDs 40 and 50 with devices attached to P2, so that
// APPLA's image reaches them first.
class SensingRun : public kwbtest::Sensing {
protected:
    void SetUp() override
    {
        Sensing::SetUp();
        images();
        cu300 = model.cu(0x300);
        model.cuChpid(cu300, chpid40);
        model.cuChpid(cu300, chpid50);
        cu301 = model.cu(0x301);
        // The cursor at every call, beside the status line.
        host.onCall = [this](const std::string&) {
            recordStackTop();
            cursors.push_back(GetCursor());
        };
    }
    tagHDEV* device(uint32_t number)
    {
        tagHDEV* hdev = model.dev(number << 16);
        EXPECT_EQ(HObjs_link(cu300, hdev), 0);
        model.devProc(hdev, p2, 0);
        return hdev;
    }
    static DeviceEntry valid(uint32_t number, uint8_t tag)
    {
        return {.key = number << 16, .physicalData = descriptor(tag)};
    }
    int sense(const SenseObjects& objects)
    {
        total = -1;
        return sense_objects(mainWindow(), objects, &total);
    }
    tagHCU* cu300 = nullptr;
    tagHCU* cu301 = nullptr;
    std::vector<HCURSOR> cursors;
    int total = 0;
};

TEST_F(SensingRun, KindsRunInOrderAndTheTotalCountsEveryEntry)
{
    tagHDEV* d1 = device(0x3000);
    tagHDEV* d2 = device(0x3001);
    // Of 3 processors 2 receive, both CHPIDs, the null switch never, one
    // of two control units, both devices: 7 of 10.
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1), entity("APPLD", 2)})});
    reply({kwbtest::ichqRecord("APPLA", {{.chpid = 0x40, .physicalData = descriptor(3)}}),
           kwbtest::ichqRecord("APPLD", {{.chpid = 0x50, .physicalData = descriptor(4)}})});
    reply({icuqRecord({{0x300, descriptor(5)}})});
    reply({kwbtest::iddqRecord("APPLA", {valid(0x3000, 6), valid(0x3001, 7)})});
    user.answerBox(IDOK, {kPartial, "Kestrel Workbench", MB_OK});
    SenseObjects objects;
    objects.processors = {p1, p2, nullptr};
    objects.chpids = {chpid40, chpid50};
    objects.switches = {nullptr};
    objects.cus = {cu300, cu301, cu300};
    objects.devices = {d1, d2, d1};
    EXPECT_EQ(sense(objects), 1);
    EXPECT_EQ(total, 10);
    const std::vector<kwbtest::AskedRequest> requests = asked();
    ASSERT_EQ(requests.size(), 4u) << "the null switch asks nothing";
    EXPECT_EQ(requests[0].object, HRB_SCOPE_OBJ);
    EXPECT_EQ(requests[1].object, HRB_CHPID);
    EXPECT_EQ(requests[2].object, HRB_PCU);
    EXPECT_EQ(requests[2].lists.objects, (std::vector<uint32_t>{0x300, 0x301})) << "each control unit once";
    EXPECT_EQ(requests[3].object, HRB_DEV);
    EXPECT_EQ(bytesOf(p2->abNodeDescriptor), descriptor(2));
    EXPECT_EQ(bytesOf(d2->abNodeDescriptor), descriptor(7));
}

TEST_F(SensingRun, AllReceivedIsComplete)
{
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1)})});
    user.answerBox(IDOK, {"Sensing is complete.", {}, MB_OK});
    SenseObjects objects;
    objects.processors = {p1};
    EXPECT_EQ(sense(objects), 1);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(stackTops, std::vector<std::string>{"Retrieving sensed processor information..."});
}

// Sensing and clearing write the fields in place: backing out a unit of
// work around them restores nothing, and the configuration is not marked
// changed.
TEST_F(SensingRun, SensingAndClearingLeaveNoUndoEntryAndNoChangedMark)
{
    tagHDEV* d1 = device(0x3000);
    setChanged(0);
    undo_moveInProgressToMenu();
    undo_freeMenu();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1)})});
    reply({icuqRecord({{0x300, descriptor(5)}})});
    reply({kwbtest::iddqRecord("APPLA", {valid(0x3000, 6)})});
    user.answerBox(IDOK, {"Sensing is complete.", {}, MB_OK});
    SenseObjects objects;
    objects.processors = {p1};
    objects.cus = {cu300};
    objects.devices = {d1};
    EXPECT_EQ(sense(objects), 1);
    undo_redoInProgressPrivate();
    EXPECT_EQ(bytesOf(p1->abNodeDescriptor), descriptor(1)) << "the sensing was not logged";
    EXPECT_EQ(bytesOf(d1->abNodeDescriptor), descriptor(6));

    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    sense_clear();
    undo_redoInProgressPrivate();
    EXPECT_EQ(bytesOf(d1->abNodeDescriptor), NodeBytes{}) << "the clearing was not logged";
    EXPECT_EQ(bytesOf(cu300->abNodeDescriptor), NodeBytes{});
    EXPECT_EQ(getChanged(), 0);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

TEST_F(SensingRun, AFailingCallEndsTheRunAndKeepsWhatWasSensed)
{
    tagHDEV* d1 = device(0x3000);
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {entity("APPLA", 1)})});
    reply({kwbtest::ichqRecord("APPLA", {{.chpid = 0x40, .physicalData = descriptor(3)}})});
    reply({}, 8);
    expectHostError();
    SenseObjects objects;
    objects.processors = {p1};
    objects.chpids = {chpid40};
    objects.cus = {cu300};
    objects.devices = {d1};
    EXPECT_EQ(sense(objects), 0);
    EXPECT_EQ(asked().size(), 3u) << "the devices are not asked";
    EXPECT_EQ(shownCodes().size(), 1u);
    EXPECT_EQ(bytesOf(p1->abNodeDescriptor), descriptor(1));
    EXPECT_EQ(bytesOf(chpid40->abNodeDescriptor), descriptor(3));
    EXPECT_EQ(bytesOf(d1->abNodeDescriptor), NodeBytes{});
    // No closing message: the scripted user has no box left to answer.
}

TEST_F(SensingRun, AFailureTextEndsTheRunWithItsWarning)
{
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {})});
    reply({kwbtest::ichqRecord("SARX", {{.chpid = 0x40}})});
    expectWarning("Unexpected Sarnet appl SARX returned from HOM");
    SenseObjects objects;
    objects.processors = {p1};
    objects.chpids = {chpid40};
    EXPECT_EQ(sense(objects), 0);
    EXPECT_EQ(total, 2);
}

// The scopes as the menu runs them: the cursor of every call is the wait
// cursor, and the one before is back afterwards.
TEST_F(SensingRun, ScopesShowTheWaitCursorAndRestoreIt)
{
    const HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_ARROW));
    cursors.clear();
    // All objects of this model: every kind asks, nothing answers.
    reply({kwbtest::ihqRecord("PLEX1", "SYSA", {})});
    user.answerBox(IDOK, {{}, {}, MB_OK});
    EXPECT_EQ(sense_allObjects(mainWindow()), 1);
    ASSERT_FALSE(cursors.empty());
    for (const HCURSOR cursor : cursors)
        EXPECT_EQ(cursor, LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    SetCursor(before);
}

TEST_F(SensingRun, ScopesWithNothingToSenseWarnAndAskNothing)
{
    struct Case {
        int (*scope)(HWND);
        const char* warning;
    };
    // Nothing visible; selected only a cabinet and a partition.
    OCL selected = ocl_new(4);
    selected = ocl_add(selected, reinterpret_cast<intptr_t>(undo_saveNew(TYPE_CABINET)));
    selected = ocl_add(selected, reinterpret_cast<intptr_t>(undo_saveNew(TYPE_LPAR)));
    setOCLSelected(selected);
    for (const Case& c : {Case{sense_visibleObjects, "None of the visible objects can be sensed"},
                          Case{sense_selectedObjects, "None of the selected objects can be sensed"}}) {
        SCOPED_TRACE(c.warning);
        expectWarning(c.warning);
        EXPECT_EQ(c.scope(mainWindow()), 0);
    }
    EXPECT_TRUE(asked().empty());
}

// The data interface without a host object.
class SensingEmpty : public kwbtest::DiTest {
protected:
    kwbtest::ScriptedUser user;
};

TEST_F(SensingEmpty, AConfigurationWithoutHostObjectsAsksNothing)
{
    user.answerBox(IDOK, {"None of the objects in this configuration can be sensed", {}, MB_OK | MB_ICONWARNING});
    EXPECT_EQ(sense_allObjects(mainWindow()), 0);
    EXPECT_TRUE(host.homRequests.empty());
    EXPECT_EQ(user.pending(), 0u);
}

} // namespace
